// "Tesouraria" > "Movimento" > "Edição de lançamentos...": under the installation that keeps the
// window for transfers, a plain entry refused and the same entry saved once it is a transfer; and,
// with the finance posted, the accounts and cost centres of the "Contabilização" page picked
// from their cells' lists.
#include "operador/Operador.h"

#include "Repositorio/core/Personalizacao.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>

using namespace operador;

namespace {

class EdicaoDeLancamentos : public SuiteDoOperador {
protected:
    // The installation's options and the company's data, set before the login reads them.
    void Entrar(const std::function<void()> &antes)
    {
        Iniciar();
        Executar(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO) values (3, 'Banco Três'), (4, 'Banco Quatro')"));
        if (antes)
            antes();
        EntrarNaSuite();
        respostas.Concluir();
    }
    QWidget *AbrirLancamentos()
    {
        EscolherSistema(QStringLiteral("Tesouraria"));
        return AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Edição de lançamentos...")},
                           QString::fromUtf8("Lançamento Bancário: Edição"));
    }
    void TearDown() override
    {
        SuiteDoOperador::TearDown();
        DefinirPersonalizacaoCliente(11, false);
    }
};

TEST_F(EdicaoDeLancamentos, NaPersonalizacao11SoTransferenciasSeGravam)
{
    DefinirPersonalizacaoCliente(11, true);
    Entrar({});
    QWidget *janela = AbrirLancamentos();
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QStringLiteral("Data"), QStringLiteral("10032026")},
                              {QStringLiteral("Valor"), QStringLiteral("80,00")},
                              {QStringLiteral("Conta Corrente"), QStringLiteral("3")},
                              {QString::fromUtf8("Histórico"), QString::fromUtf8("Tarifa de manutenção")}});
    respostas.Mensagem(QString::fromUtf8("Nesta rotina só é permitido alterar lançamentos de transferência!"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO")).toInt(), 0) << respostas.TextosMostrados().join(u'\n').toStdString();

    // the same entry made a transfer to the other account saves, with its destination
    Clicar(janela, QString::fromUtf8("Transferência para"));
    respostas.Concluir(300);
    auto *destino = janela->findChild<QGroupBox *>(QStringLiteral("gbxTransferencia"));
    ASSERT_NE(destino, nullptr);
    ASSERT_TRUE(destino->isEnabled());
    Preencher(destino, QStringLiteral("Conta Corrente"), QStringLiteral("4"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where CODCONTA = 3 and TRANSF = 'S' and VALOR = 80")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DIARIO where CODCONTA = 4 and NUMLANORI is not null and VALOR = 80")).toInt(), 1);
}

// The items of the list a cell's editor opened with F4, as the operator reads them there.
QStringList ItensDaLista(QWidget *editor)
{
    QStringList itens;
    if (auto *lista = qobject_cast<QComboBox *>(editor))
        for (int i = 0; i < lista->count(); ++i)
            itens << lista->itemText(i);
    return itens;
}

// The line of the category, on the page "Contabilização": its account and its cost centre each
// opened with F2, their list dropped with F4, the item below the current one taken with Down and
// Enter (the centre's list, over an empty
// cell, opens on its first item), and Enter again to leave the cell; the lists hold only what may be picked, the cells keep
// the codes with their descriptions beside, and the save keeps what was picked.
TEST_F(EdicaoDeLancamentos, ContaECentroDaContabilizacaoEscolhidosNaLista)
{
    Entrar([this] {
        Executar(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'S', UsarCentroDeCustoNaCtb = 'S'"));
        Executar(QStringLiteral("update CONTA set CODCTA = '1.1.01' where CODCONTA = 3"));
        Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data) values (1, '2000-01-01')"));
        Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA) values (1, '1.1.01', 'Banco Três', 'A'), "
                                "(1, '3.1', 'Despesas', 'S'), (1, '3.1.01', 'Tarifas', 'A'), (1, '3.1.02', 'Juros pagos', 'A')"));
        Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('01', 'Administração', 'N'), "
                                   "('02', 'Antiga', 'S'), ('03', 'Obras', 'N')"));
        Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('0101', 'Tarifas', '3.1.01')"));
    });
    QWidget *janela = AbrirLancamentos();
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QStringLiteral("Data"), QStringLiteral("10032026")},
                              {QStringLiteral("Valor"), QStringLiteral("100,00")},
                              {QStringLiteral("Conta Corrente"), QStringLiteral("3")},
                              {QString::fromUtf8("Histórico"), QStringLiteral("Juros do mês")}});
    NovaLinha(Grade(janela, 0), QStringLiteral("Conta"), {QStringLiteral("0101"), QStringLiteral("100,00")});
    respostas.Concluir(300);
    Aba(janela, QString::fromUtf8("Contabilização"));
    respostas.Concluir(300);
    QAbstractItemView *linhas = Grade(janela, 0);
    ASSERT_NE(linhas, nullptr);
    ASSERT_EQ(linhas->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    ASSERT_EQ(TextoDaCelula(linhas, 1, QStringLiteral("Conta")), QStringLiteral("3.1.01"));

    const auto escolher = [&](const QString &coluna) {
        ClicarNaCelula(linhas, 1, coluna);
        Tecla(Qt::Key_F2);
        QWidget *editor = Foco();
        const QStringList itens = ItensDaLista(editor);
        Tecla(Qt::Key_F4);
        Tecla(Qt::Key_Down);
        Tecla(Qt::Key_Return);
        Tecla(Qt::Key_Return);
        // the cell takes the pick once its editor has closed
        Esperar([&] { return linhas->indexWidget(linhas->currentIndex()) == nullptr; }, 2000);
        respostas.Concluir(300);
        return itens;
    };
    EXPECT_EQ(escolher(QStringLiteral("Conta")), (QStringList{QStringLiteral("1.1.01 - Banco Três"), QStringLiteral("3.1.01 - Tarifas"),
                                                             QStringLiteral("3.1.02 - Juros pagos")}))
        << "the working plan's analytic accounts";
    EXPECT_EQ(TextoDaCelula(linhas, 1, QStringLiteral("Conta")), QStringLiteral("3.1.02"));
    EXPECT_EQ(TextoDaCelula(linhas, 1, QString::fromUtf8("Descrição")), QStringLiteral("Juros pagos"));
    EXPECT_EQ(escolher(QStringLiteral("Centro de custo")),
              (QStringList{QString::fromUtf8("01 - Administração"), QStringLiteral("03 - Obras")}))
        << "the active cost centres";
    EXPECT_EQ(TextoDaCelula(linhas, 1, QStringLiteral("Centro de custo")), QStringLiteral("03"));

    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(1000);
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT "
                                   "where h.ChaveDiario is not null and l.A02_CODCTA = '3.1.02' and l.CONTACC = '03' and l.A02_VALOR = 100"))
                  .toInt(),
              1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

} // namespace
