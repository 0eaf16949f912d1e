// "Tabela" > "Conta Corrente" > "Saldo...": the account found by its code, a date typed so the
// window shows the balance the account has then, the statement's balance typed over it and
// saved; the base balance stored is the one that gives the typed balance at that date.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"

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
