// "Tabela" > "Conta Corrente" > "Saldo...": the account found by its code, a date typed so the
// window shows the balance the account has then, the statement's balance typed over it and
// saved; the base balance stored is the one that gives the typed balance at that date. The same
// for a cost centre's kept balance, audited by the database.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"

#include <QLineEdit>
#include <QTreeWidget>

using namespace operador;

namespace {

class SaldosPeloMenu : public SuiteConectada {
protected:
    // The amount a box shows, with or without the thousands separator.
    static double Numero(QLineEdit *caixa) { return QString(caixa->text()).remove(u'.').replace(u',', u'.').toDouble(); }
};

TEST_F(SaldosPeloMenu, SaldoDoExtratoNaDataAjustaABase)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, SALDO_N, SALDO_T) values (3, 'Banco Três', 1000, 1000)"));
    Executar(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO) values "
                            "('2026-01-10', 3, 'DEP', 'E', 500, 'Depósito', 'N')"));
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Conta Corrente"), QStringLiteral("Saldo...")},
                                  QString::fromUtf8("Saldos: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Código"), QStringLiteral("3"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    auto *nome = qobject_cast<QLineEdit *>(Campo(janela, QStringLiteral("Nome do Banco")));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text().trimmed(), QString::fromUtf8("Banco Três")) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Data"), QStringLiteral("31012026"));
    respostas.Concluir(300);
    auto *saldo = qobject_cast<QLineEdit *>(Campo(janela, QStringLiteral("Saldo")));
    ASSERT_NE(saldo, nullptr);
    EXPECT_EQ(Numero(saldo), 1500) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Saldo"), QStringLiteral("2000"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select SALDO_N from CONTA where CODCONTA = 3")).toDouble(), 1500)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // found again: the window shows the stored base
    EXPECT_EQ(Numero(saldo), 1500) << saldo->text().toStdString();
}

// "Tabela" > "Centro de custo" > "Saldo financeiro...": the cost centre found by its code, a date
// typed so the window shows the balance the cost centre has then, the balance wanted there typed
// over it and applied; the kept balance stored gives it at that date, and the database's audit
// row of the change carries the date, the balance found there and the operator's login.
TEST_F(SaldosPeloMenu, SaldoDoCentroDeCustoNaDataAjustaOGuardado)
{
    for (const char *sql : {"update PEMPRESA set UsarSaldoPorCentroCusto = 'S'",
                            "insert into LCBA9 (CONTACC, A09_DESCST, SALDO) values ('61', 'Obra Norte', 1000)",
                            "insert into EVENTO (CONTAEV, DESCEVENTO) values ('101', 'Vendas')",
                            "insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) values "
                            "(6101, 'Comum', 7, '2026-03-02', '2026-03-10', 750, 'Q', '2026-03-10 15:00:00', 750)",
                            "insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (6101, '101', '61', 750)"})
        Executar(QString::fromUtf8(sql));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Centro de custo"), QStringLiteral("Saldo financeiro...")},
                                  QString::fromUtf8("Saldo de centro de custo: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Código"), QStringLiteral("61"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    auto *descricao = qobject_cast<QLineEdit *>(Campo(janela, QString::fromUtf8("Descrição")));
    ASSERT_NE(descricao, nullptr);
    EXPECT_EQ(descricao->text().trimmed(), QStringLiteral("Obra Norte")) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Data"), QStringLiteral("31/03/2026"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    auto *saldo = qobject_cast<QLineEdit *>(Campo(janela, QStringLiteral("Saldo")));
    ASSERT_NE(saldo, nullptr);
    EXPECT_EQ(Numero(saldo), 1750) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Saldo"), QStringLiteral("2000"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // 1000 kept, 1750 at the date: 1000 - (1750 - 2000)
    EXPECT_EQ(Valor(QStringLiteral("select SALDO from LCBA9 where CONTACC = '61'")).toDouble(), 1250)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from SaldoCentroCustoAlteracao where CONTACC = '61' and SaldoAnterior = 1000 "
                                   "and SaldoNovo = 1250 and SaldoNaData = 1750 and DataDoSaldo is not null"))
                  .toInt(),
              1);
    // the login of the program's own connection, the road's operator
    db::Dataset quem;
    quem.setConnection(&ModuloDados->Empresa);
    quem.setSql(QStringLiteral("select suser_sname()"));
    quem.open();
    EXPECT_EQ(Valor(QStringLiteral("select Operador from SaldoCentroCustoAlteracao where CONTACC = '61' and DataDoSaldo is not null")).toString(),
              quem.field(0).asString());
}

// "Movimento" > "Consulta" > "Saldos": the balances at a typed date calculated for every account.
TEST_F(SaldosPeloMenu, SaldosCalculadosNaData)
{
    Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, SALDO_N, SALDO_T) values (4, 'Banco Quatro', 1000, 1000)"));
    Executar(QStringLiteral("insert into DIARIO (DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO, TICADO) values "
                            "('2026-01-10', 4, 'DEP', 'E', 250, 'Depósito', 'N')"));
    EscolherSistema(QStringLiteral("Tesouraria"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QStringLiteral("Consulta"), QStringLiteral("Saldos")},
                                  QString::fromUtf8("Saldo Bancário: Consulta"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Data"), QStringLiteral("31012026"));
    Clicar(janela, QStringLiteral("Calcular Saldos"));
    respostas.Concluir(300);
    auto *lista = janela->findChild<QTreeWidget *>(QStringLiteral("lstSaldos"));
    ASSERT_NE(lista, nullptr);
    QTreeWidgetItem *linha = nullptr;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        if (lista->topLevelItem(i)->text(3) == u"4")
            linha = lista->topLevelItem(i);
    ASSERT_NE(linha, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(linha->text(4), QStringLiteral("1.250,00"));
    EXPECT_EQ(linha->text(5), QStringLiteral("1.000,00"));
}

} // namespace
