// "Movimento" > "Saldo inicial" of the accounting: the account picked from the list of the working
// plan's accounts, its opening balance typed in the grid, and its cost centres' balances typed in
// the detail window, the centre's code checked against the cost centres' list; closing keeps them.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QComboBox>

using namespace operador;

namespace {

class SaldoInicialPeloMenu : public SuiteConectada {
protected:
    // The steps inside the modal window.
    void Percorrer(QWidget *janela)
    {
        QAbstractItemView *contas = Grade(janela, 0);
        ASSERT_NE(contas, nullptr);
        ASSERT_EQ(contas->model()->rowCount(), 2) << "the plan's analytic accounts";

        // the account found by its description in the list beside "Localizar esta conta:"
        auto *lista = janela->findChild<QComboBox *>(QStringLiteral("cbxConta"));
        ASSERT_NE(lista, nullptr);
        ClicarEm(lista);
        Tecla(Qt::Key_F4);
        QStringList itens;
        for (int i = 0; i < lista->count(); ++i)
            itens << lista->itemText(i);
        const qsizetype bancos = itens.indexOf(QStringLiteral("Bancos"));
        ASSERT_GE(bancos, 0) << itens.join(u'|').toStdString();
        for (qsizetype i = std::max(0, lista->currentIndex()); i < bancos; ++i)
            Tecla(Qt::Key_Down);
        Tecla(Qt::Key_Return);
        ASSERT_EQ(TextoDaCelula(contas, contas->currentIndex().row(), QStringLiteral("Conta")).remove(u'.'), QStringLiteral("1102"));

        // its opening balance typed in the grid
        const int linha = contas->currentIndex().row();
        ClicarNaCelula(contas, linha, QStringLiteral("Saldo Inicial"));
        Digitar(QStringLiteral("1500,00"));
        Tecla(Qt::Key_Return);
        // Enter on the last cell keeps the account
        EXPECT_EQ(contas->currentIndex().row(), linha);

        // the account's cost centres: the centre picked in the cell's list, its balance typed
        respostas.Quando(
            [](QWidget *detalhe) {
                EXPECT_TRUE(detalhe->windowTitle().startsWith(QStringLiteral("Saldo dos Centros de Custos da conta"))) << detalhe->windowTitle().toStdString();
                EXPECT_TRUE(detalhe->windowTitle().contains(QStringLiteral("Bancos")));
                QAbstractItemView *centros = Grade(detalhe, 0);
                ASSERT_NE(centros, nullptr);
                Ativar(detalhe);
                ClicarEm(centros);
                // the centre typed by its code, which the list knows: its description shows beside it
                NovaLinha(centros, QStringLiteral("Centro de custo"), {QStringLiteral("02")});
                EXPECT_EQ(TextoDaCelula(centros, 0, QString::fromUtf8("Descrição")), QStringLiteral("Obras"));
                ClicarNaCelula(centros, 0, QStringLiteral("Saldo"));
                Digitar(QStringLiteral("600,00"));
                Tecla(Qt::Key_Tab);
                Clicar(detalhe, QStringLiteral("Fechar"));
            },
            QStringLiteral("os centros de custo da conta"));
        Clicar(janela, QStringLiteral("Centros de Custos"));
    }
};

TEST_F(SaldoInicialPeloMenu, ContaEscolhidaNaListaECentrosDeCustoDaConta)
{
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01 00:00:00', 'X.X.XX')"));
    Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                            "(1, '1', 'Ativo', 'S', 'D'), (1, '11', 'Circulante', 'S', 'D'), (1, '1101', 'Caixa', 'A', 'D'), "
                            "(1, '1102', 'Bancos', 'A', 'D')"));
    Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST, Inativo) values ('01', 'Administração', 'N'), ('02', 'Obras', 'N')"));
    Executar(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb = 'S'"));
    EscolherSistema(QStringLiteral("Contabilidade"));
    respostas.Quando([](QWidget *selecao) { Clicar(selecao, QStringLiteral("Selecionar")); }, QString::fromUtf8("a seleção do plano"));
    Menu(*principal, QStringLiteral("Tabela"), {QStringLiteral("Plano de contas"), QString::fromUtf8("Seleção...")});
    respostas.Concluir();
    // the window is modal: the road runs while it shows
    respostas.Quando(
        [this](QWidget *janela) {
            EXPECT_EQ(janela->windowTitle(), QStringLiteral("Saldo do Plano de Contas: Edição"));
            Percorrer(janela);
            Clicar(janela, QStringLiteral("Fechar"));
        },
        QStringLiteral("o saldo inicial"));
    Menu(*principal, QStringLiteral("Movimento"), {QStringLiteral("Saldo inicial")});
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select A01_SDOINI from LCBA1 where NUMPLC = 1 and A01_CODCTA = '1102'")).toDouble(), 1500.0)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select Saldo from SaldoContaCC where NUMPLC = 1 and Conta = '1102' and \"Centro de custo\" = '02'")).toDouble(),
              600.0);
}

}
