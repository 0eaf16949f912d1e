// The accounting "Consultas" menu: the T-account of an account typed by the operator, its opening
// balance told under the grid and each line's running balance in it; and the apportionment by
// cost centre of a period typed, previewed with a centre's months as columns.
#include "operador/Operador.h"
#include "../Repositorio/reports/ItensPreparados.h"

#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QAbstractItemView>
#include <QLabel>

using namespace operador;

namespace {

// Checks two accounting outputs, an on-screen query and a printed preview, against small ledgers
// written by SQL. Each test sets the account mask, the chart of accounts and balanced entries,
// switches to the accounting system and then types a period into the window. The figures are
// chosen so that movement before the period, or a month without movement, changes what is shown.
class RazonetePeloMenu : public SuiteConectada {};

TEST_F(RazonetePeloMenu, ContaDoPeriodoComSaldoInicial)
{
    Executar(QStringLiteral("update PEMPRESA set MASCPCONTA = 'X.X.XX'"));
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2025-01-01 00:00:00', 'X.X.XX')"));
    // Only the accounts of type 'A' receive entries below; those of type 'S' are the upper levels
    // of their codes. Caixa starts with 500 on the debit side.
    Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA, A01_SDOINI) values "
                            "(1, '1', 'Ativo', 'S', 'D', null), (1, '11', 'Circulante', 'S', 'D', null), "
                            "(1, '1101', 'Caixa', 'A', 'D', 500), (1, '3', 'Resultado', 'S', 'C', null), "
                            "(1, '31', 'Receitas', 'S', 'C', null), (1, '3101', 'Vendas', 'A', 'C', null)"));
    // One entry falls before the period typed later and one inside it, so the first can count only
    // towards the opening balance.
    Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo) values (1, '2025-01-10 00:00:00', 'Comum'), "
                            "(2, '2025-02-05 00:00:00', 'Comum')"));
    Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, A02_HISTOR) values "
                            "(1, '1101', 'D', 100, 1, 'Venda'), (1, '3101', 'C', 100, 1, 'Venda'), "
                            "(2, '1101', 'D', 40, 1, 'Venda'), (2, '3101', 'C', 40, 1, 'Venda')"));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QStringLiteral("Consultas"), QStringLiteral("Razonete")},
                            QStringLiteral("Razonete: Consulta"));
    ASSERT_TRUE(janela) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Conta"), QStringLiteral("1101"));
    DigitarData(janela, QStringLiteral("edtDataini"), QStringLiteral("01/02/2025"));
    DigitarData(janela, QStringLiteral("edtDatafin"), QStringLiteral("28/02/2025"));
    Clicar(janela, QStringLiteral("Consultar"));
    auto *rotulo = janela->findChild<QLabel *>(QStringLiteral("lblRelatorio"));
    ASSERT_TRUE(rotulo);
    // The opening balance is the account's initial 500 plus January's debit of 100, hence 600,00.
    // The mask X.X.XX turns the typed 1101 into 1.1.01. The trailing space belongs to the expected
    // text.
    EXPECT_EQ(rotulo->text(), QString::fromUtf8("Conta 1.1.01 é devedora e o saldo inicial em 01/02/2025 é de 600,00 DB "))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *grade = Grade(janela);
    ASSERT_TRUE(grade);
    // The first row is already February's debit: 600 plus 40 makes 640,00. Had January's entry
    // been listed, this row would show another balance.
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Saldo")), QStringLiteral("640,00 DB "));
    // The opposite account comes from the other leg of entry 2, the credit to 3101, shown through
    // the same mask.
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Contra Partida")), QStringLiteral("3.1.01"));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir();
}

TEST_F(RazonetePeloMenu, RateioDoPeriodoPorMes)
{
    Executar(QStringLiteral("update PEMPRESA set MASCPCONTA = 'X.X.XX'"));
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2025-01-01 00:00:00', 'X.X.XX')"));
    Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                            "(1, '1101', 'Caixa', 'A', 'D'), (1, '3101', 'Vendas', 'A', 'C')"));
    Executar(QString::fromUtf8("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração')"));
    // March and May have entries and April has none, though all three months lie in the period
    // typed below.
    Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, Tipo) values (1, '2025-03-10 00:00:00', 'Comum'), "
                            "(2, '2025-05-05 00:00:00', 'Comum')"));
    // Both legs of each entry carry centre 01, so the centre shows the debit and the credit of the
    // same amount.
    Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, A02_HISTOR, CONTACC) values "
                            "(1, '1101', 'D', 100, 1, 'Venda', '01'), (1, '3101', 'C', 100, 1, 'Venda', '01'), "
                            "(2, '1101', 'D', 40, 1, 'Venda', '01'), (2, '3101', 'C', 40, 1, 'Venda', '01')"));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QWidget *janela = AbrirNaArea(*principal, QString::fromUtf8("Relatório"), {QStringLiteral("Distribuido por centro de custo"), QStringLiteral("Rateio...")},
                                  QString::fromUtf8("Relatório de rateio por centro de custo"));
    ASSERT_TRUE(janela) << respostas.TextosMostrados().join(u'\n').toStdString();
    DigitarData(janela, QStringLiteral("edtDataini"), QStringLiteral("01/03/2025"));
    DigitarData(janela, QStringLiteral("edtDatafin"), QStringLiteral("31/05/2025"));
    Clicar(janela, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = PreviaMostrada();
    ASSERT_TRUE(previa) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The second month column is May, not April: a month without movement gets no column of its
    // own.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("ghdMes1")), QStringList{QStringLiteral("Maio/2025")});
    // Each month item is printed once per account, in the order 1101 then 3101. Debits come out
    // positive and credits negative, so March gives 100,00 and -100,00.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("mdtMes0")), (QStringList{"100,00", "-100,00"}));
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("mdtMes1")), (QStringList{"40,00", "-40,00"}));
    // The preview is closed before the window that opened it, with pending work finished after
    // each one.
    previa->close();
    respostas.Concluir();
    janela->close();
    respostas.Concluir();
}

}
