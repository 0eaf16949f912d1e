// The result statements on a real company database: the account selection as a table of
// expressions, the one name per line of a title, the duplicate and the delete, and the J150
// engine's rows at the dates, signs and options, its lock and a run that fails, alone
// and through the accounting book.
#include "Cb/demonstrativos/Definicoes.h"
#include "Cb/demonstrativos/Janelas.h"
#include "Cb/demonstrativos/MotorDemonstrativo.h"
#include "fiscal/ecd/GeracaoECD.h"
#include "mainwindow/servicos/Menu.h"
#include "support/ModuloConectado.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QComboBox>
#include <QFile>
#include <tuple>
#include <cmath>
#include <string>
#include <QTemporaryDir>

namespace teste_demonstrativos {

using namespace demonstrativo;

// These tests run an income statement from its account expressions to its printed and exported
// rows, and then an economic result built from payable and receivable documents. The database
// fixtures seed one small set of books, so the expected figures can be added up by hand from the
// seeded entries. Amounts are summed with debits positive and credits negative, and later steps
// turn that sign into letters, a printed sign or an absolute value. The register engine writes its
// rows under a run number in TempRegJ150 while a row of RodadaRegJ150 holds the lock, so one run
// object must end before the next begins. The month, year and cost-centre calculations return
// their lines in memory, which the tests read directly or pass to the data forms.
TEST(PeriodosDoDemonstrativo, AnualETrimestral)
{
    // Kind 0 gives one period that ends on the date asked and is compared with the last day of the
    // year before: 30/06/2015 is paired with 31/12/2014.
    const auto anual = PeriodosDoDemonstrativo(QDate(2015, 6, 30), 0);
    ASSERT_EQ(anual.size(), 1u);
    EXPECT_EQ(anual[0].Data, QDate(2015, 6, 30));
    EXPECT_EQ(anual[0].Anterior, QDate(2014, 12, 31));
    // Kind 1 takes just the year from the date. A request for 30/06/2015 still yields the quarters
    // that end in September and December, and the first quarter's comparison date falls in the
    // year before.
    const auto trimestral = PeriodosDoDemonstrativo(QDate(2015, 6, 30), 1);
    const std::pair<QDate, QDate> esperados[] = {{QDate(2015, 3, 31), QDate(2014, 12, 31)},
                                                 {QDate(2015, 6, 30), QDate(2015, 3, 31)},
                                                 {QDate(2015, 9, 30), QDate(2015, 6, 30)},
                                                 {QDate(2015, 12, 31), QDate(2015, 9, 30)}};
    // The size stops the test here on a mismatch, because the loop indexes both lists up to 4.
    ASSERT_EQ(trimestral.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(trimestral[i].Data, esperados[i].first) << i;
        EXPECT_EQ(trimestral[i].Anterior, esperados[i].second) << i;
    }
}

// The letters' two tables as the book's layout reads them, and their three thresholds: each
// threshold itself is on the positive side, the amount just under it on the other.
TEST(LetrasDoValor, TabelasELimiares)
{
    // The rows show one pattern: when the option and the side are equal the letters are PCR with C
    // for the previous amount, and when they differ they are NDD with D. Turning the option over
    // therefore swaps the whole set.
    const struct {
        bool opcao, positivo;
        const char *valor;  // Sit, Ind, IND_GRP
        char anterior;
    } linhas[] = {
        {true, true, "PCR", 'C'},
        {true, false, "NDD", 'D'},
        {false, true, "NDD", 'D'},
        {false, false, "PCR", 'C'},
    };
    // Both flags serve as array indexes, false as 0 and true as 1, so the order of the rows and
    // columns in the two tables is part of what is checked here.
    for (const auto &l : linhas) {
        const TLetrasDoLado &t = kLetrasDoValor[l.opcao][l.positivo];
        EXPECT_EQ((std::string{t.Sit, t.Ind, t.IndGrp}), l.valor) << l.opcao << l.positivo;
        EXPECT_EQ(kLetraDoAnterior[l.opcao][l.positivo], l.anterior) << l.opcao << l.positivo;
    }
    // The previous amount of an account line in the annual statement has a threshold of exactly 0,
    // while the value and the other previous amounts use 0.0000004. A previous amount of 0
    // therefore lands on the positive side in the first case and on the negative side in the
    // others.
    const struct {
        TLimiar limiar;
        double valor;
    } limiares[] = {{TLimiar::Valor, 0.0000004}, {TLimiar::AnteriorDasContasNoAno, 0}, {TLimiar::AnteriorDosDemais, 0.0000004}};
    // A threshold added to kLimiares without a row here fails at this line, before the loop could
    // pass over it.
    ASSERT_EQ(std::size(kLimiares), std::size(limiares));
    for (size_t i = 0; i < std::size(limiares); ++i) {
        EXPECT_EQ(kLimiares[i].limiar, limiares[i].limiar) << i;
        EXPECT_EQ(Limiar(limiares[i].limiar), limiares[i].valor) << i;
    }
    // The zero threshold needs both conditions, a line that is no formula and kind 0. A formula in
    // the annual statement, or an account line in the quarterly one, already gets the tolerance.
    EXPECT_EQ(LimiarDoAnterior(false, 0), 0.0);
    for (const auto &[formula, apuracao] : {std::pair{false, 1}, {true, 0}, {true, 2}})
        EXPECT_EQ(LimiarDoAnterior(formula, apuracao), kTolerancia) << formula << apuracao;
    // This is the largest double below the tolerance, so the next checks prove that the comparison
    // takes the threshold itself in, with no gap between the two sides.
    const double abaixo = std::nextafter(kTolerancia, 0.0);
    for (bool opcao : {false, true}) {
        // The value is measured against its own fixed threshold. The third argument applies to the
        // previous amount, which is why it can change in the inner loop without touching Sit.
        EXPECT_EQ(LetrasDoValor(kTolerancia, 0, kTolerancia, opcao).Sit, QChar::fromLatin1(kLetrasDoValor[opcao][1].Sit));
        EXPECT_EQ(LetrasDoValor(abaixo, 0, kTolerancia, opcao).Sit, QChar::fromLatin1(kLetrasDoValor[opcao][0].Sit));
        // Both thresholds a previous amount can have are tried, each at the exact limit and one
        // step below it. For 0 that step is the smallest negative double.
        for (double limiar : {0.0, kTolerancia}) {
            EXPECT_EQ(LetrasDoValor(0, limiar, limiar, opcao).IndAnterior, QChar::fromLatin1(kLetraDoAnterior[opcao][1])) << limiar;
            EXPECT_EQ(LetrasDoValor(0, std::nextafter(limiar, -1.0), limiar, opcao).IndAnterior, QChar::fromLatin1(kLetraDoAnterior[opcao][0]))
                << limiar;
        }
    }
}

TEST(LetrasDoValor, PelosSinaisEPelaOpcao)
{
    // The fifth and sixth rows differ in the threshold alone: a value of 0 stays NDD in both, but
    // the previous 0 reads C against 0 and D against the tolerance. In the seventh, 0.0000004
    // reaches the threshold and gives PCR, while 0.0000003 falls short and gives D.
    const struct {
        double valor, anterior, limiar;
        bool positivo;
        const char *letras;  // Sit, Ind, IND_GRP, IndAnterior
    } casos[] = {
        {-1234.56, 0, 0, true, "NDDC"},       {-1234.56, 0, 0, false, "PCRD"},
        {1234.56, 10, 0, true, "PCRC"},       {1234.56, -10, 0, false, "NDDC"},
        {0, 0, 0, true, "NDDC"},              {0, 0, kTolerancia, true, "NDDD"},
        {0.0000004, 0.0000003, kTolerancia, true, "PCRD"}, {0, 0, kTolerancia, false, "PCRC"},
    };
    for (const auto &c : casos) {
        const TLetrasDoValor l = LetrasDoValor(c.valor, c.anterior, c.limiar, c.positivo);
        EXPECT_EQ(l.Sit + l.Ind + l.IndGrp + l.IndAnterior, QString::fromLatin1(c.letras)) << c.valor << " " << c.anterior << " " << c.positivo;
    }
    EXPECT_EQ(TiposDeLinha().size(), 4u);
    // A code that is not in the table falls back to the title type T instead of failing, so a
    // caller has a type to work with for an unknown code.
    EXPECT_EQ(QString::fromLatin1(TipoDaLinha(QStringLiteral("x")).codigo), QStringLiteral("T"));
    EXPECT_EQ(ItensDoIndicador().size(), 3);
}

// The five windows as their table holds them, each on its menu row.
TEST(JanelasDoDemonstrativo, CincoJanelasESuasOpcoes)
{
    const auto &janelas = JanelasDoDemonstrativo();
    ASSERT_EQ(janelas.size(), 5u);
    // The option masks are compared as whole numbers, so an option added to or taken from a window
    // shows up here even when the window still opens.
    const struct {
        const char *classe, *item;
        TPeriodoDaJanela periodo;
        TFiltroDaJanela filtro;
        unsigned opcoes;
    } casos[] = {
        {"TDemonstrativo", "imDemonstrativoResultados", TPeriodoDaJanela::Mes, TFiltroDaJanela::Nenhum, 0x7f},
        {"TDemonstrativoCC", "imnDemonstrativoCC", TPeriodoDaJanela::Mes, TFiltroDaJanela::Opcional, 0x6b},
        {"TDemonstrativoMensal", "immDemonstrativoMensal", TPeriodoDaJanela::Ano, TFiltroDaJanela::Nenhum, 0x7b},
        {"TDemonstrativoPorCentroDeCusto", "imnDemonstrativoPorCentroDeCusto", TPeriodoDaJanela::Mes, TFiltroDaJanela::Opcional, 0x7b},
        {"TDemonstrativoPorCentroDeCustoMensal", "immDemonstrativoPorCentroDeCustoMensal", TPeriodoDaJanela::Ano, TFiltroDaJanela::Obrigatorio, 0x78},
    };
    // The position in the table counts as well as the content: the cases are matched by index, so
    // reordering the windows fails the test.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_STREQ(janelas[i].classe, casos[i].classe);
        EXPECT_STREQ(janelas[i].item, casos[i].item);
        EXPECT_EQ(janelas[i].periodo, casos[i].periodo) << casos[i].classe;
        EXPECT_EQ(janelas[i].filtro, casos[i].filtro) << casos[i].classe;
        EXPECT_EQ(janelas[i].opcoes, casos[i].opcoes) << casos[i].classe;
        // The mask must fit in kOpcoesDaJanela bits. 1u shifted by that count is the first number
        // that would need one bit more, and 0x7f, the largest mask here, needs seven.
        EXPECT_LT(janelas[i].opcoes, 1u << kOpcoesDaJanela);
        // The addresses are compared, so the lookup must return the row of the table itself and
        // not a copy that could drift from it.
        EXPECT_EQ(JanelaDoDemonstrativo(QLatin1String(casos[i].classe)), &janelas[i]);
        // on the accounting module's row of the menu, its caption the window's own
        const TItemDeMenu *item = LocalizarItemDoMenu(QLatin1String(janelas[i].item));
        ASSERT_NE(item, nullptr) << janelas[i].item;
        EXPECT_STREQ(item->Modulo, "Cb") << janelas[i].item;
        // The menu action is derived from the class name: the leading T is dropped and "Abrir" put
        // before the rest, so TDemonstrativoCC is opened by AbrirDemonstrativoCC. Renaming a class
        // without its action breaks this link.
        EXPECT_EQ(QString::fromLatin1(item->Acao), QStringLiteral("Abrir") + QString::fromLatin1(janelas[i].classe).mid(1)) << janelas[i].item;
    }
    // An unknown class gives a null pointer, which a caller must test before it reads the row.
    EXPECT_EQ(JanelaDoDemonstrativo(QStringLiteral("TOutra")), nullptr);
}

// Books of a company with one plan, six journal entries and the seven lines of the title DRE.
// Revenue of 2015 is 1000 + 50 + 184.56 = 1234.56 and the expense is 500, so the result is 734.56.
// The entries are spread over months, cost centres and one partnership so that each filter gives a
// different total. Changing a seeded amount changes expected figures in many tests below.
class Demonstrativos : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base fixture opens the connections, so it must run before the first statement below.
        ModuloConectado::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone.
        // Without this test the code would go on and use connections that may not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The slot is global and outlives the fixture. It is emptied before and after each test,
        // so an engine registered by one test cannot answer for another that expects none.
        fiscal::ecd::GerarDemonstrativoECD() = nullptr;
        // Each journal entry balances, for example entry 4 with debits of 500 and 100 against a
        // credit of 600. Entry 2 closes 2014 by taking the 800 of sales out again, so the previous
        // year shows 800 only if closing entries are left out. The line REC drops the return on
        // 3.1.09, and VAZ selects an account that exists but has no movement, unlike ZZ, which has
        // no expression.
        for (const char *sql : {
                 "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2014-01-01', 'X.X.XX')",
                 "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED) values "
                 "(1, '1', 'Ativo', 'D', 'S', '01'), (1, '1.1.01', 'Caixa', 'D', 'A', '01'), "
                 "(1, '2.2.01', 'Lucros acumulados', 'C', 'A', '03'), (1, '3', 'Resultado', 'C', 'S', '04'), "
                 "(1, '3.1', 'Receitas', 'C', 'S', '04'), (1, '3.1.01', 'Vendas', 'C', 'A', '04'), "
                 "(1, '3.1.02', 'Serviços', 'C', 'A', '04'), (1, '3.1.05', 'Juros', 'C', 'A', '04'), "
                 "(1, '3.1.06', 'Aluguéis', 'C', 'A', '04'), (1, '3.1.09', 'Devoluções', 'D', 'A', '04'), "
                 "(1, '3.1.09.01', 'Devoluções de vendas', 'D', 'A', '04'), (1, '3.10', 'Outras receitas', 'C', 'A', '04'), "
                 "(1, '3.2.01', 'Despesas gerais', 'D', 'A', '04'), (1, '3.9.01', 'Sem movimento', 'D', 'A', '04')",
                 // 2014's sale and its closing entry; 2015's sales (one of partnership 5), a
                 // return and an expense
                 "insert into LCBA2Hdr (NUMLCT, Data, SCP, Tipo, Fechamento) values "
                 "(1, '2014-10-10 00:00:00', NULL, 'Comum', 'N'), (2, '2014-12-31 00:00:00', NULL, 'Comum', 'S'), "
                 "(3, '2015-02-15 00:00:00', 0, 'Comum', 'N'), (4, '2015-03-20 00:00:00', NULL, 'Comum', NULL), "
                 "(5, '2015-04-01 00:00:00', 5, 'Comum', 'N'), (6, '2015-05-10 00:00:00', NULL, 'Comum', 'N')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração'), ('02', 'Vendas'), ('03', 'Parceria')",
                 "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC, CONTACC) values "
                 "(1, '1.1.01', 'D', 800, 'Venda', 1, NULL), (1, '3.1.01', 'C', 800, 'Venda', 1, '01'), "
                 "(2, '3.1.01', 'D', 800, 'Encerramento', 1, '01'), (2, '2.2.01', 'C', 800, 'Encerramento', 1, NULL), "
                 "(3, '1.1.01', 'D', 1000, 'Venda', 1, NULL), (3, '3.1.01', 'C', 1000, 'Venda', 1, '01'), "
                 "(4, '3.2.01', 'D', 500, 'Despesa', 1, '01'), (4, '3.1.09', 'D', 100, 'Devolução', 1, '02'), "
                 "(4, '1.1.01', 'C', 600, 'Pago', 1, NULL), "
                 "(5, '1.1.01', 'D', 50, 'Venda da parceria', 1, NULL), (5, '3.1.01', 'C', 50, 'Venda da parceria', 1, '03'), "
                 "(6, '1.1.01', 'D', 184.56, 'Venda', 1, NULL), (6, '3.1.01', 'C', 184.56, 'Venda', 1, '02')",
                 "insert into DEMONSTRATIVO (Titulo, Nome, [Descrição], Tipo, IND_VL, [Expressão], NIVEL, PAI) values "
                 "('DRE', 'A', 'Receitas', 'T', 'S', NULL, 1, NULL), "
                 "('DRE', 'REC', 'Receita líquida', 'S', 'R', '3.1%;-3.1.09% - sem as devoluções', 2, 'A'), "
                 "('DRE', 'DESP', 'Despesas', 'O', 'D', '3.2%', 2, 'A'), "
                 "('DRE', 'RES', 'Resultado', 'F', 'S', 'REC + DESP', 1, NULL), "
                 "('DRE', 'UM', 'Constante', 'F', 'S', '[1]', 1, NULL), "
                 "('DRE', 'VAZ', 'Sem contas', 'S', 'D', '3.9%', 2, 'A'), "
                 "('DRE', 'ZZ', 'Sem expressão', 'S', 'D', NULL, 2, 'A')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // The slot is cleared before the base fixture takes down the connections, so no registered
        // engine remains once they are gone.
        fiscal::ecd::GerarDemonstrativoECD() = nullptr;
        ModuloConectado::TearDown();
    }

    // Runs a selection against the analytic accounts of plan 1 and returns the codes taken, sorted
    // by code and not in the order of the expression. A selection that produces no condition
    // returns a marker, so it can be told from a condition that simply matches no account and
    // returns an empty list.
    static QStringList Codigos(const QString &expressao)
    {
        const TCondicaoParametrizada c = CondicaoDaSelecao(expressao, QStringLiteral("A01_CODCTA"));
        if (c.texto.isEmpty())
            return {QStringLiteral("<nenhuma condição>")};
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        // The condition is wrapped in parentheses because a selection can hold alternatives.
        // Without them an "or" inside it would escape the limits on plan and account type.
        d.setSql(QStringLiteral("select A01_CODCTA from LCBA1 where NUMPLC = 1 and A01_TIPCTA = 'A' and (%1) order by A01_CODCTA").arg(c.texto));
        // The text carries parameter names and the values travel apart, so they are handed over
        // after the statement is set and before it is opened.
        PassarValoresDoFiltro(d, c);
        d.open();
        QStringList r;
        for (; !d.eof(); d.next())
            r << d.field(0).asString();
        return r;
    }

    // Returns the first column of the first row as an integer, so it also serves to read an ID or
    // a position, not just a count. It reads through EmpresaAdm, the connection that creates the #
    // tables of these tests, while most of the data is written through Empresa.
    static qint64 Contar(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        d.open();
        return d.field(0).asLargeInt();
    }

    // The run's rows as "Data Nome Valor Sit Ind IND_GRP ValorAnterior IndAnterior".
    static QStringList Linhas(const QString &tabela)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        // The order by date and name fixes the sequence of the rows, which lets the tests compare
        // whole lists instead of searching for a row.
        d.setSql(QStringLiteral("select Data, Nome, Valor, Sit, Ind, IND_GRP, IND_COD_AGL, ValorAnterior, IndAnterior from %1 order by Data, Nome")
                     .arg(tabela));
        d.open();
        QStringList r;
        // A null prints as "null" and not as 0.00. The difference matters: a line without an
        // expression has no value at all, whereas a line whose accounts did not move has the value
        // 0.
        const auto valor = [&d](const char *c) {
            const db::Field &f = d.fieldByName(QString::fromLatin1(c));
            return f.isNull() ? QStringLiteral("null") : QString::number(f.asFloat(), 'f', 2);
        };
        // In "30/06 DESP 500.00 P C R D 0.00 C" the fourth letter is IND_COD_AGL, between IND_GRP
        // and the previous value. An empty field leaves its separator behind, which is why the row
        // of ZZ has three spaces between its two letters D and ends in a space.
        for (; !d.eof(); d.next())
            r << QStringList{d.fieldByName(QStringLiteral("Data")).asDateTime().date().toString(QStringLiteral("dd/MM")),
                             d.fieldByName(QStringLiteral("Nome")).asString(), valor("Valor"), d.fieldByName(QStringLiteral("Sit")).asString(),
                             d.fieldByName(QStringLiteral("Ind")).asString(), d.fieldByName(QStringLiteral("IND_GRP")).asString(),
                             d.fieldByName(QStringLiteral("IND_COD_AGL")).asString(), valor("ValorAnterior"),
                             d.fieldByName(QStringLiteral("IndAnterior")).asString()}
                     .join(u' ');
        return r;
    }

    // A run into a table of the test's own, as the book makes it.
    QStringList Rodar(const TPedidoDoDemonstrativo &p, QStringList *avisos = nullptr)
    {
        ModuloDados->EmpresaAdm.execute(QString::fromUtf8("create table #RegJ150Teste (Data datetime, Nome varchar(30), [Nível] int, "
                                                          "[Descrição] varchar(2000), Valor numeric(16,2), Sit varchar(1), Ind varchar(1), "
                                                          "IND_GRP varchar(1), IND_COD_AGL varchar(1), PAI varchar(30), "
                                                          "ValorAnterior numeric(16,2), IndAnterior varchar(1))"));
        // The drop sits in a destructor so that it also runs when the engine throws. Some tests
        // call this method several times on one connection, and a table left behind would make the
        // next create fail. On a normal return the rows are read before the destructor runs.
        struct Apagar {
            ~Apagar() { ModuloDados->EmpresaAdm.execute(QStringLiteral("drop table #RegJ150Teste")); }
        } apagar;
        const QStringList a = GerarDemonstrativoECD(ModuloDados->EmpresaAdm, QStringLiteral("#RegJ150Teste"), p);
        // The warnings are handed out only when the caller passed a list, so tests that do not
        // care about them can leave the argument out.
        if (avisos)
            *avisos = a;
        return Linhas(QStringLiteral("#RegJ150Teste"));
    }

    // The common request: title DRE up to 30/06/2015 with no cost-centre restriction, which the
    // word "Vazio" stands for. The kind is 0 for annual or 1 for quarterly, and partnership 0
    // means that entries of every partnership count together.
    static TPedidoDoDemonstrativo Pedido(int apuracao, bool positivo, int scp = 0)
    {
        TPedidoDoDemonstrativo p;
        p.Fim = QDate(2015, 6, 30);
        p.Titulo = QStringLiteral("DRE");
        p.Apuracao = apuracao;
        p.Positivo = positivo;
        p.SCP = scp;
        p.FiltroCC = QStringLiteral("Vazio");
        return p;
    }
};

// The selections: a pattern less another, a range compared as text, a comment.
TEST_F(Demonstrativos, SelecaoDasContas)
{
    // A minus at the start excludes, while a minus between spaces begins a comment, so "-3%" takes
    // everything outside 3 and " - só um comentário" takes nothing. Ranges compare text: "3.1.09:"
    // also reaches 3.10, because the dot sorts before the digit 0. The quote in "3.1.0'1" is part
    // of the value looked for, so it matches no account and breaks no statement.
    const std::pair<const char *, QStringList> casos[] = {
        {"3.1%;-3.1.09%", {"3.1.01", "3.1.02", "3.1.05", "3.1.06", "3.10"}},
        {"3.1.01:3.1.05", {"3.1.01", "3.1.02", "3.1.05"}},
        {"3.1.01:3.1.05 - as receitas operacionais", {"3.1.01", "3.1.02", "3.1.05"}},
        {"3.1%;-3.1.09% - sem as devoluções", {"3.1.01", "3.1.02", "3.1.05", "3.1.06", "3.10"}},
        {"3.2.01;3.1.06", {"3.1.06", "3.2.01"}},
        {"3.1.09:", {"3.1.09", "3.1.09.01", "3.10", "3.2.01", "3.9.01"}},
        {":1.1.01", {"1.1.01"}},
        {"-3%", {"1.1.01", "2.2.01"}},
        {"3.1.0'1", {}},
        {" - só um comentário", {"<nenhuma condição>"}},
        {"", {"<nenhuma condição>"}},
    };
    for (const auto &[expressao, esperados] : casos)
        EXPECT_EQ(Codigos(QString::fromUtf8(expressao)), esperados) << expressao;
    // the typed values reach the statement as parameters, never as its text
    EXPECT_FALSE(CondicaoDaSelecao(QStringLiteral("3.1.0'1"), QStringLiteral("A01_CODCTA")).texto.contains(QStringLiteral("3.1.0")));
}

// One name per line of a title on the database itself; the duplicate copies every column and is
// refused onto a title that exists; the delete takes every line of its title only.
TEST_F(Demonstrativos, NomesDuplicacaoEExclusao)
{
    // The database itself refuses a second REC in DRE, so the rule holds even for a writer that
    // does not call VerificarLinha first. VerificarLinha adds a message the user can read.
    EXPECT_THROW(ModuloDados->Empresa.execute(QStringLiteral("insert into DEMONSTRATIVO (Titulo, Nome, Tipo) values ('DRE', 'REC', 'S')")), db::Error);
    // An empty string means the line is accepted and any other text is the reason for the refusal.
    // The last argument is the key of the line being edited, and is null for a new line.
    EXPECT_EQ(VerificarLinha(ModuloDados->Empresa, QStringLiteral("DRE"), QStringLiteral("REC"), QStringLiteral("S"), QString(), QVariant()),
              QString::fromUtf8("Já existe a linha 'REC' no demonstrativo 'DRE'"));
    // Three refusals with one fault each: a blank name, a type outside the table and an indicator
    // outside the list. Their wording is left free, it just must not be empty.
    const QStringList recusas = {
        VerificarLinha(ModuloDados->Empresa, QStringLiteral("DRE"), QString(), QStringLiteral("S"), QString(), QVariant()),
        VerificarLinha(ModuloDados->Empresa, QStringLiteral("DRE"), QStringLiteral("NOVA"), QStringLiteral("X"), QString(), QVariant()),
        VerificarLinha(ModuloDados->Empresa, QStringLiteral("DRE"), QStringLiteral("NOVA"), QStringLiteral("S"), QStringLiteral("Q"), QVariant()),
    };
    for (const QString &r : recusas)
        EXPECT_FALSE(r.isEmpty());
    EXPECT_EQ(VerificarLinha(ModuloDados->Empresa, QStringLiteral("DRE"), QStringLiteral("NOVA"), QStringLiteral("F"), QStringLiteral("S"), QVariant()),
              QString());
    // the line itself, by its own key, is no other line
    const qint64 id = Contar(QStringLiteral("select ID from DEMONSTRATIVO where Titulo = 'DRE' and Nome = 'REC'"));
    // The same call as the refused one above, with the key of REC added. Without that exception no
    // existing line could be saved again under its own name.
    EXPECT_EQ(VerificarLinha(ModuloDados->Empresa, QStringLiteral("DRE"), QStringLiteral("REC"), QStringLiteral("S"), QString(), id), QString());
    // The seed leaves these columns null. Giving them values on one line lets the comparison below
    // notice a column that the duplicate forgot.
    ModuloDados->Empresa.execute(QString::fromUtf8("update DEMONSTRATIVO set Saldo = 12.5, [Mês] = 'Janeiro', OrdMes = 'A', Filial = '001', "
                                                   "DescFil = 'Matriz', Contacc = '01', a09_descst = 'Adm' where Titulo = 'DRE' and Nome = 'REC'"));

    DuplicarDemonstrativo(ModuloDados->Empresa, QStringLiteral("DRE"), QStringLiteral("DRE 2016"));
    const QString colunas = QString::fromUtf8("Nome, [Descrição], Tipo, IND_VL, [Expressão], NIVEL, PAI, Saldo, [Mês], OrdMes, Filial, DescFil, Contacc, a09_descst");
    // The intersect compares whole rows and treats two nulls as equal, so it counts 7 only if all
    // seven lines agree in each listed column. A plain join on the columns would lose the rows
    // that hold nulls.
    const QString iguais = QStringLiteral("select count(*) from (select %1 from DEMONSTRATIVO where Titulo = '%2' intersect "
                                          "select %1 from DEMONSTRATIVO where Titulo = '%3') x");
    EXPECT_EQ(Contar(iguais.arg(colunas, QStringLiteral("DRE"), QStringLiteral("DRE 2016"))), 7);
    // The intersect alone would not reveal extra rows in the copy, so the copy is counted on its
    // own as well.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DEMONSTRATIVO where Titulo = 'DRE 2016'")), 7);
    EXPECT_EQ(TitulosDosDemonstrativos(ModuloDados->Empresa), (QStringList{QStringLiteral("DRE"), QStringLiteral("DRE 2016")}));
    // onto a title that exists, or with a blank one: refused, nothing added
    EXPECT_THROW(DuplicarDemonstrativo(ModuloDados->Empresa, QStringLiteral("DRE"), QStringLiteral("dre 2016")), EErro);
    // A blank target is refused even though no title of that name exists, and the next call
    // refuses a source that has no lines. "dre 2016" above is refused too, so titles are compared
    // without regard to case.
    EXPECT_THROW(DuplicarDemonstrativo(ModuloDados->Empresa, QStringLiteral("DRE"), QStringLiteral("  ")), EErro);
    EXPECT_THROW(DuplicarDemonstrativo(ModuloDados->Empresa, QStringLiteral("Nenhum"), QStringLiteral("Outro")), EErro);
    // Seven original lines and seven copies. A refused duplicate that had already written a few
    // lines would raise this total.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from DEMONSTRATIVO")), 14);

    // The return value is the number of lines removed. A title that does not exist is no error and
    // gives 0.
    EXPECT_EQ(ExcluirDemonstrativo(ModuloDados->Empresa, QStringLiteral("DRE")), 7);
    EXPECT_EQ(ExcluirDemonstrativo(ModuloDados->Empresa, QStringLiteral("Nenhum")), 0);
    EXPECT_EQ(TitulosDosDemonstrativos(ModuloDados->Empresa), QStringList{QStringLiteral("DRE 2016")});
}

// The golden rows: -1234.56 with the option on and off, the line without accounts, the
// annual and the quarterly periods, the previous year's result before its closing entry.
TEST_F(Demonstrativos, RegistroJ150)
{
    QStringList avisos;
    // REC sums to -1234.56, which with the option on gives N D D and is written without its sign.
    // DESP is +500 and gives P C R. The previous 800 of REC is 2014's sale without its closing
    // entry. VAZ has a previous amount of 0 against a threshold of 0 and so reads C. The title
    // line A gets no row, and formulas carry T where account lines carry D.
    EXPECT_EQ(Rodar(Pedido(0, true), &avisos), (QStringList{
                                                 "30/06 DESP 500.00 P C R D 0.00 C",
                                                 "30/06 REC 1234.56 N D D D 800.00 D",
                                                 "30/06 RES 734.56 N D D T 800.00 D",
                                                 "30/06 UM 1.00 P C R T 1.00 C",
                                                 "30/06 VAZ 0.00 N D D D 0.00 C",
                                                 "30/06 ZZ null D   D null ",
                                             }));
    // VAZ selects account 3.9.01, which has no movement, and that is no reason for a warning. A
    // warning is due when the expression selects no account at all.
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'\n').toStdString();
    // Turning the option off swaps the letters of the lines that have a value and leaves the
    // amounts as they were. ZZ has no value and keeps the same row.
    EXPECT_EQ(Rodar(Pedido(0, false)), (QStringList{
                                           "30/06 DESP 500.00 N D D D 0.00 D",
                                           "30/06 REC 1234.56 P C R D 800.00 C",
                                           "30/06 RES 734.56 P C R T 800.00 C",
                                           "30/06 UM 1.00 N D D T 1.00 D",
                                           "30/06 VAZ 0.00 P C R D 0.00 D",
                                           "30/06 ZZ null D   D null ",
                                       }));
    // Four quarters of the six lines that get a row make 24. The two quarters after the date asked
    // are part of the result.
    const QStringList trimestral = Rodar(Pedido(1, true));
    ASSERT_EQ(trimestral.size(), 24) << trimestral.join(u'\n').toStdString();
    // A quarter's value runs from the start of the year and is not the movement of three months:
    // 1000 in March, then 1000 + 50 + 184.56 = 1234.56 in June, unchanged until December. The
    // previous amount is the value at the quarter before, and for March it is 2014's 800.
    EXPECT_EQ(trimestral.filter(QStringLiteral(" REC ")), (QStringList{
                                                               "31/03 REC 1000.00 N D D D 800.00 D",
                                                               "30/06 REC 1234.56 N D D D 1000.00 D",
                                                               "30/09 REC 1234.56 N D D D 1234.56 D",
                                                               "31/12 REC 1234.56 N D D D 1234.56 D",
                                                           }));
    // The previous 0 reads D here and C in the annual run above, because the quarterly kind
    // measures it against the tolerance and not against 0.
    EXPECT_EQ(trimestral.filter(QStringLiteral(" VAZ ")).first(), QStringLiteral("31/03 VAZ 0.00 N D D D 0.00 D"));
    // the run leaves nothing behind it
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from TempRegJ150")), 0);
    // The lock's row has to go along with the run's rows. If it stayed, the next run would be
    // refused.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from RodadaRegJ150")), 0);
}

// The run's balances read set-based give what the database's functions give account by account:
// a plan opened during the year (its opening balance after its opening day only), the
// partnership's own opening balance and lines, closing entries left out, dates of several plans
// and years asked together.
TEST_F(Demonstrativos, SaldosComoAsFuncoes)
{
    // Plan 2 opens on 01/07/2015 with opening balances of its own, and partnership 5 has a
    // separate one of -40. Three rows are there to be left out: the -9 of partnership 6, the
    // closing entry 8, and entry 9, which is dated before the plan's first day.
    for (const char *sql : {
             "insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (2, '2015-07-01', 'X.X.XX')",
             "insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA, NaturezaSPED, A01_SDOINI) values "
             "(2, '3.1.01', 'Vendas', 'C', 'A', '04', -1000), (2, '3.2.01', 'Despesas gerais', 'D', 'A', '04', 300), "
             "(2, '1.1.01', 'Caixa', 'D', 'A', '01', 700)",
             "insert into SaldoSCP (Conta, NUMPLC, SCP, Saldo) values ('3.1.01', 2, 5, -40), ('3.1.01', 2, 6, -9)",
             "insert into LCBA2Hdr (NUMLCT, Data, SCP, Tipo, Fechamento) values (7, '2015-08-10 00:00:00', 5, 'Comum', 'N'), "
             "(8, '2015-09-30 00:00:00', NULL, 'Comum', 'S'), (9, '2015-06-15 00:00:00', NULL, 'Comum', 'N')",
             "insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC) values "
             "(7, '3.1.01', 'C', 70, 'Venda da parceria', 2), (7, '1.1.01', 'D', 70, 'Venda da parceria', 2), "
             "(8, '3.2.01', 'C', 300, 'Encerramento', 2), (9, '3.1.01', 'C', 11, 'Antes do plano', 2)",
         })
        ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    // At 30/09/2015 plan 2 gives -1000 - 70 = -1070 in sales, and the expense keeps its opening
    // 300 because the closing entry is ignored. For partnership 5 it is -40 - 70 = -110. At
    // 30/06/2015 the plan is not open yet and gives 0. In March 2016 the result is 0 again, since
    // result balances start anew with the year.
    const struct {
        int scp;
        const char *data;
        int plano;
        double vendas, despesas;
    } casos[] = {
        {0, "2015-06-30", 1, -1234.56, 500},
        {0, "2014-12-31", 1, -800, 0},
        {0, "2015-06-30", 2, 0, 0},
        {0, "2015-09-30", 2, -1070, 300},
        {0, "2016-03-31", 2, 0, 0},
        {0, "2015-03-31", 1, -1000, 500},
        {5, "2015-06-30", 1, -50, 0},
        {5, "2015-09-30", 2, -110, 0},
        {5, "2015-06-30", 2, 0, 0},
        {5, "2014-12-31", 1, 0, 0},
        // the company's own: partnership 0 or none, without partnership 5's sales
        {kSoDaEmpresa, "2015-06-30", 1, -1184.56, 500},
        {kSoDaEmpresa, "2015-03-31", 1, -1000, 500},
        {kSoDaEmpresa, "2015-09-30", 2, -1000, 300},
        {kSoDaEmpresa, "2015-06-30", 2, 0, 0},
    };
    const QStringList contas = {QStringLiteral("3.1.01"), QStringLiteral("3.2.01"), QStringLiteral("3.1.09"), QStringLiteral("3.9.01"),
                                QStringLiteral("1.1.01")};
    // The balances are asked once per partnership with all its dates together, mixing plans and
    // years, so that one date's window cannot leak into another's.
    for (int scp : {0, 5, kSoDaEmpresa}) {
        // every date of the partnership asked at once, one twice
        std::vector<TDataDoSaldo> datas;
        // The dates go in by the order of the cases, which is what ties the position of a value in
        // the answer to its case.
        for (const auto &c : casos)
            if (c.scp == scp)
                datas.push_back({QDate::fromString(QString::fromLatin1(c.data), Qt::ISODate), c.plano});
        datas.push_back(datas.front());
        // The answer has one list per account, with one value for each date asked and in the same
        // order.
        const QHash<QString, std::vector<double>> saldos = SaldosDoResultado(ModuloDados->EmpresaAdm, datas, scp);
        size_t i = 0;
        for (const auto &c : casos) {
            if (c.scp != scp)
                continue;
            // An account without any balance is missing from the answer, which means 0 at every
            // date. Callers must look it up as here and not expect a list to be there.
            const auto saldo = [&](const QString &conta, size_t j) {
                const auto s = saldos.constFind(conta);
                return s == saldos.constEnd() ? 0.0 : (*s)[j];
            };
            EXPECT_NEAR(saldo(QStringLiteral("3.1.01"), i), c.vendas, 0.001) << scp << ' ' << c.data << ' ' << c.plano;
            EXPECT_NEAR(saldo(QStringLiteral("3.2.01"), i), c.despesas, 0.001) << scp << ' ' << c.data << ' ' << c.plano;
            // the database's functions have no company's own form
            for (const QString &conta : scp == kSoDaEmpresa ? QStringList() : contas) {
                db::Dataset f;
                f.setConnection(&ModuloDados->EmpresaAdm);
                // The partnership has a function of its own with one more parameter, so the
                // statement and the parameter below must follow the same condition.
                f.setSql(scp > 0 ? QStringLiteral("select dbo.FSaldoContaContabilDREECDSCP(:Conta, :SCP, :Data, :Plano)")
                                 : QStringLiteral("select dbo.FSaldoContaContabilDREECD(:Conta, :Data, :Plano)"));
                f.paramByName(QStringLiteral("Conta")).setType(db::FieldType::String);
                f.paramByName(QStringLiteral("Conta")).setValue(conta);
                if (scp > 0)
                    f.paramByName(QStringLiteral("SCP")).setValue(scp);
                f.paramByName(QStringLiteral("Data")).setValue(QDateTime(datas[i].Data, QTime(0, 0)));
                f.paramByName(QStringLiteral("Plano")).setValue(c.plano);
                f.open();
                // The set-based answer is compared with the database function for five accounts,
                // among them 3.9.01, which has no movement, and 1.1.01, which is no result
                // account. Both ways must treat these alike.
                EXPECT_NEAR(saldo(conta, i), f.field(0).asFloat(), 0.0001) << scp << ' ' << c.data << ' ' << c.plano << ' ' << conta.toStdString();
            }
            // The index moves on for the cases of this partnership alone. The skipped cases put no
            // date in the list, so counting them would shift each later comparison.
            ++i;
        }
        // The first date was asked a second time at the end of the list. It must get a value of
        // its own in the last position, not be merged with the first.
        EXPECT_EQ(saldos.value(QStringLiteral("3.1.01")).back(), saldos.value(QStringLiteral("3.1.01")).front());
    }
}

// The engine's nineteen datasets in their order and kinds, those the run keeps in memory without
// a statement; every statement of the table runs on the company database as the run gives it.
TEST_F(Demonstrativos, ConjuntosDoMotor)
{
    using T = TTipoDoConjunto;
    const struct {
        const char *nome;
        T tipo;
        bool emMemoria;
    } esperados[] = {
        {"qryDemonstrativo", T::Leitura, false},          {"CriaTempContasDemonstrativo", T::Comando, true},
        {"InsereTempContasDemonstrativo", T::Comando, true}, {"ListaContasDemonstrativo", T::Leitura, false},
        {"DeletaTempContasDemonstrativo", T::Comando, true}, {"CriaTempRegJ150", T::Comando, true},
        {"InsereTempRegJ150", T::Comando, false},         {"RegJ150", T::Edicao, false},
        {"DeletaTempRegJ150", T::Comando, false},         {"SaldoRegJ100", T::Leitura, false},
        {"qryContaCC", T::Leitura, false},                {"CriaTempSaldoDemonstrativo", T::Comando, true},
        {"qrySaldoDemonstrativo", T::Edicao, true},       {"DeletaTempSaldoDemonstrativo", T::Comando, true},
        {"ContasAnaliticas", T::Leitura, false},          {"SaldosRegJ150", T::Leitura, true},
        {"qryDemonstrativoAux", T::Leitura, true},        {"SaldosRegJ150Aux", T::Leitura, true},
        {"SaldoRegJ100CC", T::Leitura, false},
    };
    // The table is checked by position, so the order of the datasets is fixed along with their
    // kind.
    const auto &conjuntos = ConjuntosDoMotor();
    ASSERT_EQ(conjuntos.size(), std::size(esperados));
    for (size_t i = 0; i < conjuntos.size(); ++i) {
        EXPECT_STREQ(conjuntos[i].nome, esperados[i].nome) << i;
        EXPECT_EQ(conjuntos[i].tipo, esperados[i].tipo) << esperados[i].nome;
        // A dataset kept in memory has a null statement, and asking for its text throws. A caller
        // thus learns of the mistake at once instead of running an empty statement.
        EXPECT_EQ(conjuntos[i].sql == nullptr, esperados[i].emMemoria) << esperados[i].nome;
        if (esperados[i].emMemoria)
            EXPECT_THROW(SqlDoConjunto(esperados[i].nome), std::exception) << esperados[i].nome;
    }
    // The partnership flag changes the statement of the datasets that have a form for it and is
    // ignored by the others, so a caller may pass it for any of them.
    EXPECT_EQ(SqlDoConjunto("qryDemonstrativo", true), SqlDoConjunto("qryDemonstrativo"));
    EXPECT_NE(SqlDoConjunto("SaldoRegJ100", true), SqlDoConjunto("SaldoRegJ100"));

    // Dates are bound as midnight of the day, the form in which the seeded entries are stored.
    const auto dia = [](int a, int m, int d) { return QVariant(QDateTime(QDate(a, m, d), QTime(0, 0))); };
    // One column of the balance query, counting what lies before Fim0. The limit is exclusive: to
    // take in 30/06/2015 entirely, 01/07/2015 is passed.
    const QString colunas = QStringLiteral("sum(case when h.Data < :Fim0 then 1 else 0 end) as Saldo0");
    // The row counts follow from the seed. In 2015 four accounts moved, 1.1.01, 3.1.01, 3.1.09 and
    // 3.2.01, but for partnership 5 only the two of entry 5. The pattern 3.1% gives seven analytic
    // accounts, because the synthetic 3.1 itself is left out.
    const struct {
        const char *nome;
        bool daParceria;
        QString argumento;
        std::vector<std::pair<const char *, QVariant>> valores;
        int linhas;
    } leituras[] = {
        {"qryDemonstrativo", false, {}, {{"Titulo", QStringLiteral("DRE")}}, 7},
        {"ListaContasDemonstrativo", false, QStringLiteral("A01_CODCTA like '3.1%'"), {{"NUMPLC", 1}}, 7},
        {"qryContaCC", false, {}, {}, 3},
        {"ContasAnaliticas", false, {}, {{"NUMPLC", 1}, {"Abertura", dia(2013, 12, 31)}, {"Limite", dia(2015, 7, 1)}}, 3},
        {"SaldoRegJ100", false, colunas, {{"Plano", 1}, {"Desde", dia(2015, 1, 1)}, {"Ate", dia(2015, 7, 1)}, {"Fim0", dia(2015, 7, 1)}}, 4},
        {"SaldoRegJ100", true, colunas,
         {{"Plano", 1}, {"SCP", 5}, {"Desde", dia(2015, 1, 1)}, {"Ate", dia(2015, 7, 1)}, {"Fim0", dia(2015, 7, 1)}}, 2},
        {"SaldoRegJ100CC", false, {}, {{"DATAINI", dia(2015, 6, 30)}, {"DATAINIANTERIOR", dia(2014, 12, 31)}, {"CONTACC", QStringLiteral("01")}}, 2},
    };
    for (const auto &l : leituras) {
        QString sql = SqlDoConjunto(l.nome, l.daParceria);
        sql = l.argumento.isEmpty() ? sql.replace(QStringLiteral("/*WHERE*/"), QString()) : sql.arg(l.argumento);
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(sql);
        for (const auto &[nome, valor] : l.valores) {
            // The parameter is declared as text before its value is set, so codes such as '01'
            // keep their leading zero in the comparison.
            if (valor.typeId() == QMetaType::QString)
                d.paramByName(QLatin1String(nome)).setType(db::FieldType::String);
            d.paramByName(QLatin1String(nome)).setValue(valor);
        }
        d.open();
        EXPECT_EQ(d.recordCount(), l.linhas) << l.nome << ' ' << l.daParceria;
    }

    // the register's row written, read by the book once its run completed, and removed
    TRodadaDoDemonstrativo r(ModuloDados->EmpresaAdm);
    // The row is written by hand with the names the insert statement expects. A parameter renamed
    // in the statement and not here would fail when it is executed.
    db::Params p;
    for (const auto &[nome, valor] : std::vector<std::pair<const char *, QVariant>>{
             {"Rodada", r.Numero()}, {"Data", dia(2015, 6, 30)}, {"Nome", QStringLiteral("REC")}, {"Nivel", 2},
             {"Descricao", QStringLiteral("Receita")}, {"Valor", 10.5}, {"Sit", QStringLiteral("N")}, {"Ind", QStringLiteral("D")},
             {"IndGrp", QStringLiteral("D")}, {"IndCodAgl", QStringLiteral("D")}, {"Pai", QStringLiteral("A")}, {"ValorAnterior", 0.0},
             {"IndAnterior", QStringLiteral("C")}})
        p.add(db::Param(QLatin1String(nome))).setValue(valor);
    // The row goes to the shared table under the run's number. The number is what separates it
    // from the rows of other runs.
    ModuloDados->EmpresaAdm.execute(SqlDoConjunto("InsereTempRegJ150"), p);
    db::Params rodada;
    rodada.add(db::Param(QStringLiteral("Rodada"))).setValue(r.Numero());
    ModuloDados->EmpresaAdm.execute(QString::fromUtf8("create table #RegJ150Conjuntos (Data datetime, Nome varchar(30), [Nível] int, "
                                                      "[Descrição] varchar(2000), Valor numeric(16,2), Sit varchar(1), Ind varchar(1), "
                                                      "IND_GRP varchar(1), IND_COD_AGL varchar(1), PAI varchar(30), "
                                                      "ValorAnterior numeric(16,2), IndAnterior varchar(1))"));
    // The first copy brings no row because the run is not marked as complete. A reader therefore
    // cannot pick up a register that is half written.
    ModuloDados->EmpresaAdm.execute(SqlDoConjunto("RegJ150").arg(QStringLiteral("#RegJ150Conjuntos")), rodada);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from #RegJ150Conjuntos")), 0);
    // Setting the mark by hand stands in for the end of a calculation. The same copy statement now
    // finds the row, with nothing else changed.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update RodadaRegJ150 set Concluida = 'S' where Rodada = :Rodada"), rodada);
    ModuloDados->EmpresaAdm.execute(SqlDoConjunto("RegJ150").arg(QStringLiteral("#RegJ150Conjuntos")), rodada);
    EXPECT_EQ(Linhas(QStringLiteral("#RegJ150Conjuntos")), QStringList{QStringLiteral("30/06 REC 10.50 N D D D 0.00 C")});
    ModuloDados->EmpresaAdm.execute(QStringLiteral("drop table #RegJ150Conjuntos"));
    // The removal goes by run number, and it leaves the table empty since this was its single run.
    ModuloDados->EmpresaAdm.execute(SqlDoConjunto("DeletaTempRegJ150"), rodada);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from TempRegJ150")), 0);
}

// The partnership's function with its number; a line that selects nothing is 0 with a warning.
TEST_F(Demonstrativos, ParceriaEAvisos)
{
    {
        // The calculation is called directly here, without the copy into a table of the test, so
        // that the balance query can be read afterwards. The rows must be read while the run
        // object lives, and the block ends the run before the next one asks for the lock.
        TMDDemonstrativo m(ModuloDados->EmpresaAdm);
        TRodadaDoDemonstrativo r(ModuloDados->EmpresaAdm);
        m.CalcularDemonstrativo(Pedido(0, true, 5), r.Numero());
        EXPECT_TRUE(m.ConsultaDeSaldos().contains(QStringLiteral("coalesce(h.SCP, 0) = :SCP")));
        // Partnership 5 has just the sale of 50 from entry 5 and nothing in 2014. Its previous
        // amount is therefore 0 and reads C.
        EXPECT_EQ(Linhas(QStringLiteral("TempRegJ150")).filter(QStringLiteral(" REC ")), QStringList{QStringLiteral("30/06 REC 50.00 N D D D 0.00 C")});
    }
    // Zero and a negative number from a caller both mean no partnership, and the query then has no
    // trace of the column. Adding a condition for them would lose the entries that have a
    // partnership.
    for (int scp : {0, -3}) {
        TMDDemonstrativo m(ModuloDados->EmpresaAdm);
        TRodadaDoDemonstrativo r(ModuloDados->EmpresaAdm);
        m.CalcularDemonstrativo(Pedido(0, true, scp), r.Numero());
        EXPECT_FALSE(m.ConsultaDeSaldos().contains(QStringLiteral("SCP"))) << scp;
    }
    // the company's own: partnership 0 or none, as the book's registers read them
    {
        TMDDemonstrativo m(ModuloDados->EmpresaAdm);
        TRodadaDoDemonstrativo r(ModuloDados->EmpresaAdm);
        TPedidoDoDemonstrativo p = Pedido(0, true, 0);
        // Partnership 0 alone means everything, so the company's own entries need this separate
        // flag. The revenue becomes 1234.56 - 50 = 1184.56, and the 800 of 2014 stays because its
        // entry has no partnership.
        p.SoDaEmpresa = true;
        m.CalcularDemonstrativo(p, r.Numero());
        EXPECT_TRUE(m.ConsultaDeSaldos().contains(QStringLiteral("coalesce(h.SCP, 0) = :SCP")));
        // The opening balances by partnership belong to partnerships, so the company's own reading
        // leaves that table out.
        EXPECT_FALSE(m.ConsultaDeSaldos().contains(QStringLiteral("SaldoSCP")));
        EXPECT_EQ(Linhas(QStringLiteral("TempRegJ150")).filter(QStringLiteral(" REC ")), QStringList{QStringLiteral("30/06 REC 1184.56 N D D D 800.00 D")});
    }
    // an empty cost-centre text is "Vazio": no restriction, one call per account
    for (const char *vazio : {"", "  ", "vazio"}) {
        TPedidoDoDemonstrativo p = Pedido(0, true);
        // An empty text, blanks and the word in lower case all have to mean the same thing. Were
        // any of them read as a filter, it would name no cost centre and turn all lines to 0.
        p.FiltroCC = QLatin1String(vazio);
        TMDDemonstrativo m(ModuloDados->EmpresaAdm);
        TRodadaDoDemonstrativo r(ModuloDados->EmpresaAdm);
        m.CalcularDemonstrativo(p, r.Numero());
        // Without a filter the balances come from one query grouped by account, not from the
        // cost-centre function.
        EXPECT_TRUE(m.ConsultaDeSaldos().contains(QStringLiteral("group by l.A02_CODCTA"))) << vazio;
        EXPECT_FALSE(m.ConsultaDeSaldos().contains(QStringLiteral("ListaSaldoContabilPorListaDeCC"))) << vazio;
        EXPECT_TRUE(m.CentrosDeCusto().isEmpty()) << vazio;
        EXPECT_EQ(Linhas(QStringLiteral("TempRegJ150")).filter(QStringLiteral(" REC ")),
                  QStringList{QStringLiteral("30/06 REC 1234.56 N D D D 800.00 D")})
            << vazio;
    }
    // An expression that holds nothing but a comment selects no account. It differs from the
    // seeded 3.9%, which selects an account without movement and gives no warning.
    ModuloDados->Empresa.execute(QString::fromUtf8("update DEMONSTRATIVO set [Expressão] = ' - nada' where Nome = 'VAZ'"));
    QStringList avisos;
    const QStringList linhas = Rodar(Pedido(0, true), &avisos);
    EXPECT_EQ(linhas.filter(QStringLiteral(" VAZ ")), QStringList{QStringLiteral("30/06 VAZ 0.00 N D D D 0.00 C")});
    // There is one warning, for VAZ. ZZ, whose expression is null, gives none here, since a
    // missing expression is not the same as one that selects nothing.
    EXPECT_EQ(avisos, QStringList{QString::fromUtf8("A linha 'VAZ' do demonstrativo 'DRE' não seleciona nenhuma conta: seu valor é 0")});
}

// With a cost-centre text the balances are those of the cost centres it names, one call per date,
// the partnership ignored; a text that names none gives every line 0.
TEST_F(Demonstrativos, CentrosDeCusto)
{
    // The first row asks for partnership 5 and still gets 1000, cost centre 01's sale of
    // partnership 0. "02:" is an open range and reaches 03, so 184.56 + 50 = 234.56. The return of
    // 100 in cost centre 02 lies on 3.1.09, which REC excludes. "99" names no cost centre and
    // gives 0, not the unrestricted total.
    const struct {
        const char *filtro;
        int scp;
        const char *centros;
        QStringList rec, desp;
    } casos[] = {
        {"01", 5, "01", {"30/06 REC 1000.00 N D D D 800.00 D"}, {"30/06 DESP 500.00 P C R D 0.00 C"}},
        {"01;02 - as duas", 0, "01,02", {"30/06 REC 1184.56 N D D D 800.00 D"}, {"30/06 DESP 500.00 P C R D 0.00 C"}},
        {"02:", 0, "02,03", {"30/06 REC 234.56 N D D D 0.00 C"}, {"30/06 DESP 0.00 N D D D 0.00 C"}},
        {"99", 0, "", {"30/06 REC 0.00 N D D D 0.00 C"}, {"30/06 DESP 0.00 N D D D 0.00 C"}},
    };
    // The run object lives inside the loop, so each case releases the lock before the next one
    // asks for it.
    for (const auto &c : casos) {
        TPedidoDoDemonstrativo p = Pedido(0, true, c.scp);
        p.FiltroCC = QString::fromUtf8(c.filtro);
        TMDDemonstrativo m(ModuloDados->EmpresaAdm);
        TRodadaDoDemonstrativo r(ModuloDados->EmpresaAdm);
        m.CalcularDemonstrativo(p, r.Numero());
        EXPECT_EQ(m.CentrosDeCusto(), QString::fromLatin1(c.centros)) << c.filtro;
        // The cost-centre function is used even when the filter names no cost centre. Falling back
        // to the general query would show the whole company's figures under a filter that matched
        // nothing.
        EXPECT_TRUE(m.ConsultaDeSaldos().contains(QStringLiteral("ListaSaldoContabilPorListaDeCC"))) << c.filtro;
        const QStringList linhas = Linhas(QStringLiteral("TempRegJ150"));
        EXPECT_EQ(linhas.filter(QStringLiteral(" REC ")), c.rec) << c.filtro;
        EXPECT_EQ(linhas.filter(QStringLiteral(" DESP ")), c.desp) << c.filtro;
    }
    // quarterly: a quarter the cost centre did not move yet counts 0, not the quarter before's
    TPedidoDoDemonstrativo p = Pedido(1, true);
    p.FiltroCC = QStringLiteral("02");
    // Cost centre 02 earned its first revenue in May, so March has 0 and June 184.56. March's
    // previous 0 reads D, as in any quarterly run.
    EXPECT_EQ(Rodar(p).filter(QStringLiteral(" REC ")), (QStringList{
                                                            "31/03 REC 0.00 N D D D 0.00 D",
                                                            "30/06 REC 184.56 N D D D 0.00 D",
                                                            "30/09 REC 184.56 N D D D 184.56 D",
                                                            "31/12 REC 184.56 N D D D 184.56 D",
                                                        }));
}

// A second run while one holds the lock is refused and the first goes on whole; a formula that
// fails names its line and leaves no row and no lock.
TEST_F(Demonstrativos, TravaEFalha)
{
    {
        // The constructor takes the lock and the destructor gives it back, so the block decides
        // how long the lock is held.
        TRodadaDoDemonstrativo primeira(ModuloDados->EmpresaAdm);
        // another workstation: a connection of its own
        try {
            TRodadaDoDemonstrativo segunda(ModuloDados->Empresa);
            ADD_FAILURE() << "a second run took the lock";
        } catch (const EErro &e) {
            // Only the start of the message is compared, as the text goes on to say who holds the
            // lock and that depends on where the test runs.
            EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8("O demonstrativo de resultados já está sendo calculado por"))) << e.Mensagem().toStdString();
        }
        TMDDemonstrativo m(ModuloDados->EmpresaAdm);
        m.CalcularDemonstrativo(Pedido(0, true), primeira.Numero());
        // The join with the run's row counts rows of a completed run. Six means that the refused
        // attempt neither removed rows of the first run nor stopped it.
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from TempRegJ150 t inner join RodadaRegJ150 r on r.Rodada = t.Rodada "
                                        "where r.Concluida = 'S'")),
                  6);
        // A full run is refused as well while the first object lives, even though its calculation
        // is already finished. The lock follows the object and not the calculation.
        EXPECT_THROW(Rodar(Pedido(0, true)), EErro);
    }
    // The end of the block released the lock, with no call to do so.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from RodadaRegJ150")), 0);
    // The formula is broken in its text, so the failure comes up in the middle of a run that
    // already holds the lock and has its balances.
    ModuloDados->Empresa.execute(QString::fromUtf8("update DEMONSTRATIVO set [Expressão] = 'REC +* (' where Nome = 'RES'"));
    try {
        Rodar(Pedido(1, true));
        ADD_FAILURE() << "a failing formula was taken";
    } catch (const EErro &e) {
        // The user must be able to find the line to correct, so the message names both the line
        // and the title. What the evaluator reports after that is left free.
        EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8("A fórmula da linha 'RES' do demonstrativo 'DRE' não pôde ser calculada")))
            << e.Mensagem().toStdString();
    }
    // After SQL unescapes the quotes the formula is 'texto', which is valid but gives a text. A
    // result that is no number is refused just like a syntax error.
    ModuloDados->Empresa.execute(QString::fromUtf8("update DEMONSTRATIVO set [Expressão] = '''texto''' where Nome = 'RES'"));
    EXPECT_THROW(Rodar(Pedido(0, true)), EErro);
    // Two runs have failed by now, one quarterly and one annual. Neither may leave rows or a lock,
    // or the next user would be blocked by a run that is over.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from TempRegJ150")), 0);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from RodadaRegJ150")), 0);
    // a lock left by a workstation that stopped long ago is taken over
    ModuloDados->Empresa.execute(QStringLiteral("insert into RodadaRegJ150 (Trava, Operador, Computador, Inicio, Concluida) "
                                                "values (1, 'antigo', 'parado', '2001-01-01 08:00:00', 'N')"));
    // The temporary object takes the old lock over and releases it at the end of the statement.
    // Without the takeover a workstation that stopped in the middle of a run would block the
    // statement for good.
    EXPECT_NO_THROW(TRodadaDoDemonstrativo(ModuloDados->EmpresaAdm));
}

}

namespace teste_demonstrativos {

// The accounting book asks the engine for its statement: J150 of the run's lines, the line that
// selects nothing among the file's warnings, and a formula that fails leaves no file.
TEST_F(Demonstrativos, PeloLivroContabil)
{
    using namespace fiscal::ecd;
    // The two people are those the options below point to by number, 21 as the responsible and 22
    // as the accountant, and the town gives the company's address its code. They live in the
    // general database, not in the company's.
    for (const char *sql : {
             "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (21, 'Rui Responsável', '12345678909'), (22, 'Carla Contadora', '98765432100')",
             "insert into [Municípios] ([CódigoIBGE], Cidade, UF) values (3106200, 'Belo Horizonte', 'MG')",
         })
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral));
    ModuloDados->Empresa.execute(QString::fromUtf8("update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Tessela Ltda', ESTADO = 'MG', "
                                                   "INSCRICAO = '0623079040081', CIDADE = 'Belo Horizonte'"));
    // This puts a warning of the engine into the export, so that its way into the file's list of
    // occurrences can be checked.
    ModuloDados->Empresa.execute(QString::fromUtf8("update DEMONSTRATIVO set [Expressão] = ' - nada' where Nome = 'VAZ'"));
    // SetUp emptied the global slot, so the engine has to be registered before the export. The
    // export asks for the statement through that registration.
    RegistrarMotorDoDemonstrativo();
    QTemporaryDir pasta;
    TOpcoesECD o;
    o.DataIni = QDate(2015, 1, 1);
    o.DataFim = QDate(2015, 6, 30);
    o.Arquivo = pasta.filePath(QStringLiteral("ECD.TXT"));
    o.Natureza = QString::fromUtf8("Diário Geral");
    o.NIRE = QStringLiteral("31200012345");
    o.Ordem = 3;
    o.Arquivamento = QDate(2010, 5, 20);
    o.Encerramento = QDate(2015, 12, 31);
    o.Contabilista = QStringLiteral("22");
    o.CRC = QStringLiteral("MG-012345/O");
    o.UF = QStringLiteral("MG");
    o.Validade = QDate(2026, 12, 31);
    o.Sequencial = QStringLiteral("MG/2014/001");
    o.Responsavel = QStringLiteral("21");
    o.Tipo = QStringLiteral("205");
    o.DescTipo = QStringLiteral("Administrador");
    // These three settings carry the request on to the engine: make the statement, from the title
    // DRE, with the option on, which is why revenue shows N and the expense P below.
    o.GerarDemonstrativo = true;
    o.Modelo = QStringLiteral("DRE");
    o.Indicador = true;
    const TResultadoECD r = ExecutarExportacaoECD(ModuloDados->EmpresaAdm, o);
    // A warning changes the outcome but still produces the file. On failure the message and the
    // occurrences are printed, as they hold the reason for the refusal.
    ASSERT_EQ(r.desfecho, TDesfechoECD::GeradoComErros) << r.mensagem.toStdString() << r.ocorrencias.join(u'\n').toStdString();
    EXPECT_TRUE(r.ocorrencias.contains(QString::fromUtf8("A linha 'VAZ' do demonstrativo 'DRE' não seleciona nenhuma conta: seu valor é 0")));
    QFile f(o.Arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList j150;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("|J150|"))
            j150 << QString::fromLatin1(l).trimmed();  // the file is ANSI
    // Decimals use a comma and whole amounts have none, so 500 and 1184,56. RES is 1184.56 - 500 =
    // 684.56. ZZ has no value in the engine's rows and is written as 0 with the letter D. The
    // title line A does not appear.
    EXPECT_EQ(j150, (QStringList{
                        QStringLiteral("|J150|DESP|2|Despesas|500|P|||"),
                        // a book of the company (type 0) leaves partnership 5's sale out, as its I155 does
                        QString::fromUtf8("|J150|REC|2|Receita líquida|1184,56|N|||"),
                        QStringLiteral("|J150|RES|1|Resultado|684,56|N|||"),
                        QStringLiteral("|J150|UM|1|Constante|1|P|||"),
                        QString::fromUtf8("|J150|VAZ|2|Sem contas|0|N|||"),
                        QString::fromUtf8("|J150|ZZ|2|Sem expressão|0|D|||"),
                    }));
    f.close();

    ModuloDados->Empresa.execute(QString::fromUtf8("update DEMONSTRATIVO set [Expressão] = 'REC +* (' where Nome = 'RES'"));
    // A new file name is needed for the last check: the file of the first export still exists, so
    // its own name could not prove that nothing was written.
    o.Arquivo = pasta.filePath(QStringLiteral("ECD2.TXT"));
    const TResultadoECD falha = ExecutarExportacaoECD(ModuloDados->EmpresaAdm, o);
    EXPECT_EQ(falha.desfecho, TDesfechoECD::NaoGerado);
    // The engine's message is passed on inside the export's own, so the user of the book still
    // learns which line to correct.
    EXPECT_TRUE(falha.mensagem.contains(QString::fromUtf8("não foi gerado: A fórmula da linha 'RES'"))) << falha.mensagem.toStdString();
    EXPECT_FALSE(QFile::exists(o.Arquivo));
    // The engine was called from the export this time, and it must clean up after a failure in the
    // same way.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from TempRegJ150")), 0);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from RodadaRegJ150")), 0);
}

}

#include "Cb/demonstrativos/Calculo.h"

namespace teste_demonstrativos {

// The month's statement: the period's refusals, and each line's value equal to the sum the test
// reads of the journal itself, without and with accumulated balances, by partnership, branch and
// registration, and by the chart's tags.
TEST_F(Demonstrativos, CalculoDoMes)
{
    // Like the check of a line, this one returns the message itself, and an empty string when the
    // period is accepted.
    EXPECT_EQ(VerificarPeriodo(ModuloDados->Empresa, QDate()), QStringLiteral("Data deve ser informada"));
    // before the first plan the company's balance date holds
    ModuloDados->Empresa.execute(QStringLiteral("update PEMPRESA set DataSaldoContabil = '2013-12-31'"));
    // The whole month is judged and not the day: December 2013 ends on the balance date itself and
    // is not after it. The next call shows that any day of January 2014 will do.
    EXPECT_EQ(VerificarPeriodo(ModuloDados->Empresa, QDate(2013, 12, 15)),
              QString::fromUtf8("Mês deve ser maior que a data de fechamento dos saldos contábeis que é 31/12/2013"));
    EXPECT_EQ(VerificarPeriodo(ModuloDados->Empresa, QDate(2014, 1, 2)), QString());
    // These four updates give the cases below something to tell apart: entry 6 gets branch 002,
    // entry 3 registration 7, account 3.1.02 an opening balance of -25, and two accounts the tag
    // DESP.
    ModuloDados->Empresa.execute(QStringLiteral("update LCBA2Hdr set Filial = '002' where NUMLCT = 6"));
    ModuloDados->Empresa.execute(QStringLiteral("update LCBA2 set NUMCAD = 7 where A02_NUMLCT = 3"));
    ModuloDados->Empresa.execute(QStringLiteral("update LCBA1 set A01_SDOINI = -25 where A01_CODCTA = '3.1.02'"));
    ModuloDados->Empresa.execute(QStringLiteral("update LCBA1 set Demonstrativo = 'DESP' where A01_CODCTA in ('3.2.01', '3.1.09')"));
    // what the journal itself says of the revenue accounts of the line, closing entries aside
    const auto receita = [](const QString &condicao) {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        // The expected values are read from the journal by a statement of the test's own and not
        // from the engine. Credits count negative and debits positive, the same sign the
        // calculation uses.
        d.setSql(QStringLiteral("select coalesce(sum(case when l.A02_D_C = 'C' then -l.A02_VALOR else l.A02_VALOR end), 0) from LCBA2 l "
                                "inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT where l.A02_CODCTA like '3.1%' and l.A02_CODCTA not like '3.1.09%' "
                                "and coalesce(h.Fechamento, 'N') <> 'S' and ") + condicao);
        d.open();
        return d.field(0).asFloat();
    };
    // The accumulated cases add the opening -25 whatever the filter: partnership 5 gives -50 - 25
    // = -75, and branch 002 gives -184.56 - 25 = -209.56. In the last case the accounts' tags
    // replace the expressions, so DESP becomes 500 + 100 = 600 with the return included, and REC
    // is 0 because no account bears its tag.
    const struct {
        const char *caso;
        std::function<void(TOpcoesDoDemonstrativo &)> mudar;
        double rec, desp;
    } casos[] = {
        {"maio", [](TOpcoesDoDemonstrativo &) {}, receita(QStringLiteral("h.Data >= '2015-05-01' and h.Data < '2015-06-01'")), 0},
        {"acumulado", [](TOpcoesDoDemonstrativo &o) { o.SaldosAcumulados = true; },
         receita(QStringLiteral("h.Data >= '2014-01-01' and h.Data < '2015-06-01'")) - 25, 500},
        {"parceria 5", [](TOpcoesDoDemonstrativo &o) { o.SaldosAcumulados = true; o.SCP = 5; }, receita(QStringLiteral("h.SCP = 5")) - 25, 0},
        {"sem parceria", [](TOpcoesDoDemonstrativo &o) { o.SaldosAcumulados = true; o.SCP = 0; },
         receita(QStringLiteral("coalesce(h.SCP, 0) = 0")) - 25, 500},
        {"filial", [](TOpcoesDoDemonstrativo &o) { o.SaldosAcumulados = true; o.Filial = QStringLiteral("002"); }, -184.56 - 25, 0},
        {"cadastro", [](TOpcoesDoDemonstrativo &o) { o.SaldosAcumulados = true; o.Cadastro = 7; }, -1000 - 25, 0},
        {"plano", [](TOpcoesDoDemonstrativo &o) { o.SaldosAcumulados = true; o.Padrao = true; }, 0, 600},
    };
    for (const auto &c : casos) {
        // New options for each case, so a filter set by one does not stay on for the next.
        TOpcoesDoDemonstrativo o;
        o.Titulo = QStringLiteral("DRE");
        o.Data = QDate(2015, 5, 12);
        c.mudar(o);
        const TDemonstrativoCalculado r = CalcularDemonstrativoDoMes(ModuloDados->EmpresaAdm, o);
        // The date given is 12/05/2015, but the period runs to the end of that month. A movement
        // after the 12th would count.
        EXPECT_EQ(r.Fim, QDate(2015, 5, 31)) << c.caso;
        QHash<QString, QVariant> valores;
        QStringList nomes;
        for (const TLinhaCalculada &l : r.Linhas) {
            valores.insert(l.Nome, l.Saldo);
            nomes << l.Nome;
        }
        // the hidden line is offered to formulas, not listed
        EXPECT_EQ(nomes, (QStringList{"A", "REC", "RES", "UM", "VAZ", "ZZ"})) << c.caso;
        EXPECT_NEAR(valores.value(QStringLiteral("REC")).toDouble(), c.rec, 0.001) << c.caso;
        // The expected value of RES includes DESP, which is not among the lines listed. That shows
        // the hidden line was calculated and was there for the formula.
        EXPECT_NEAR(valores.value(QStringLiteral("RES")).toDouble(), c.rec + c.desp, 0.001) << c.caso;
        EXPECT_EQ(valores.value(QStringLiteral("UM")).toDouble(), 1.0) << c.caso;
        // A title line is null and not 0, so a report can leave its value blank.
        EXPECT_TRUE(valores.value(QStringLiteral("A")).isNull()) << c.caso;
    }
    ModuloDados->Empresa.execute(QString::fromUtf8("update DEMONSTRATIVO set [Expressão] = 'REC +* (' where Nome = 'RES'"));
    TOpcoesDoDemonstrativo o;
    o.Titulo = QStringLiteral("DRE");
    o.Data = QDate(2015, 5, 12);
    try {
        CalcularDemonstrativoDoMes(ModuloDados->EmpresaAdm, o);
        ADD_FAILURE() << "a failing formula was taken";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(QString::fromUtf8("A fórmula da linha 'RES'"))) << e.Mensagem().toStdString();
    }
    o.Data = QDate(2013, 12, 1);
    EXPECT_THROW(CalcularDemonstrativoDoMes(ModuloDados->EmpresaAdm, o), EErro);
}

}

namespace teste_demonstrativos {

// The year month by month: fourteen columns in order, each line's value in each column equal to
// the journal's own sum of the line's accounts in that column, without and with accumulated
// balances; the formula of each column over that column's values.
TEST_F(Demonstrativos, CalculoMensal)
{
    // The second argument is the day the opening column stops before. The columns are the opening,
    // the twelve months and the final balance, lettered from A to N.
    const std::vector<TColunaDoMes> colunas = ColunasDoAno(2015, QDate(2015, 1, 1));
    ASSERT_EQ(colunas.size(), 14u);
    EXPECT_EQ(colunas.front().Mes, QStringLiteral("0 Saldo"));
    EXPECT_EQ(colunas[1].Mes, QStringLiteral("01/2015"));
    EXPECT_EQ(colunas[12].OrdMes, QStringLiteral("M"));
    EXPECT_EQ(colunas[12].Fim, QDate(2015, 12, 31));
    EXPECT_EQ(colunas.back().OrdMes + colunas.back().Mes, QStringLiteral("NSaldo Final"));
    // Whoever sorts the columns by their label must get the same order as by letter. "0 Saldo"
    // comes before "01/2015" because the blank sorts before the digit 1, and "Saldo Final" follows
    // "12/2015" because a letter sorts after the digits.
    for (size_t i = 1; i < colunas.size(); ++i)
        EXPECT_LT(colunas[i - 1].Mes, colunas[i].Mes) << "the labels sort in column order";
    // Sums the journal between two days, both included. The upper limit is the day after with a
    // strict comparison, so an entry stored with a time on the last day is not lost.
    const auto soma = [](const char *contas, const QDate &de, const QDate &ate) {
        db::Dataset d;
        d.setConnection(&ModuloDados->EmpresaAdm);
        d.setSql(QStringLiteral("select coalesce(sum(case when l.A02_D_C = 'C' then -l.A02_VALOR else l.A02_VALOR end), 0) from LCBA2 l "
                                "inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT where %1 and coalesce(h.Fechamento, 'N') <> 'S' "
                                "and h.Data >= :De and h.Data < :Ate")
                     .arg(QLatin1String(contas)));
        d.paramByName(QStringLiteral("De")).setValue(QDateTime(de, QTime(0, 0)));
        d.paramByName(QStringLiteral("Ate")).setValue(QDateTime(ate.addDays(1), QTime(0, 0)));
        d.open();
        return d.field(0).asFloat();
    };
    const char *rec = "l.A02_CODCTA like '3.1%' and l.A02_CODCTA not like '3.1.09%'";
    const char *desp = "l.A02_CODCTA like '3.2%'";
    for (bool acumulados : {false, true}) {
        TOpcoesDoDemonstrativo o;
        o.Titulo = QStringLiteral("DRE");
        // A day in July is given on purpose: the calculation takes the year from it and still
        // fills all fourteen columns.
        o.Data = QDate(2015, 7, 4);
        o.SaldosAcumulados = acumulados;
        const TDemonstrativoCalculado r = CalcularDemonstrativoMensal(ModuloDados->EmpresaAdm, o);
        // With accumulated balances the reading starts with the plan on 01/01/2014, otherwise with
        // the year of the date.
        EXPECT_EQ(r.Inicio, acumulados ? QDate(2014, 1, 1) : QDate(2015, 1, 1));
        // The lines come column after column, six in each, so line n of column c is at c * 6 + n.
        // DESP is hidden and takes no place. The indexes below depend on this size.
        ASSERT_EQ(r.Linhas.size(), 14u * 6) << "six printed lines in every column";
        for (size_t c = 0; c < 14; ++c) {
            // The opening and the final column both sum from the start of the reading, while a
            // month sums from its own first day. The final column is thus the opening plus the
            // twelve months.
            const QDate de = c == 0 || c == 13 ? r.Inicio : colunas[c].Inicio;
            const QDate ate = colunas[c].Fim;
            QHash<QString, QVariant> valores;
            for (size_t i = c * 6; i < c * 6 + 6; ++i) {
                EXPECT_EQ(r.Linhas[i].OrdMes, colunas[c].OrdMes);
                valores.insert(r.Linhas[i].Nome, r.Linhas[i].Saldo);
            }
            // Without accumulated balances nothing comes before the year, so the opening column is
            // 0 and is not read from the journal.
            const double esperadoRec = c == 0 && !acumulados ? 0.0 : soma(rec, de, ate);
            EXPECT_NEAR(valores.value(QStringLiteral("REC")).toDouble(), esperadoRec, 0.001) << acumulados << " " << colunas[c].Mes.toStdString();
            // The formula is worked out in each column from that column's values. Here this equals
            // the sum of the two parts, as RES is REC + DESP.
            EXPECT_NEAR(valores.value(QStringLiteral("RES")).toDouble(), esperadoRec + (c == 0 && !acumulados ? 0.0 : soma(desp, de, ate)), 0.001)
                << acumulados << " " << colunas[c].Mes.toStdString();
            EXPECT_TRUE(valores.value(QStringLiteral("A")).isNull());
        }
    }
    // the year's figures by hand: February's sale, the year's revenue, 2014's kept out of it
    TOpcoesDoDemonstrativo o;
    o.Titulo = QStringLiteral("DRE");
    o.Data = QDate(2015, 1, 1);
    const TDemonstrativoCalculado r = CalcularDemonstrativoMensal(ModuloDados->EmpresaAdm, o);
    EXPECT_NEAR(r.Linhas[2 * 6 + 1].Saldo.toDouble(), -1000, 0.001) << r.Linhas[2 * 6 + 1].Mes.toStdString();
    EXPECT_NEAR(r.Linhas[13 * 6 + 1].Saldo.toDouble(), -1234.56, 0.001);
}

}

#include "Cb/demonstrativos/EdicaoModeloAPRE.h"

namespace teste_demonstrativos {

TEST(PosicoesDoSubgrupo, RecusadasForaDeOrdem)
{
    // Both positions or neither must be given, they count from 1, and the end may equal the start
    // but not precede it. That is why 4 to 4 is accepted while 0 to 3 and a lone 4 are refused.
    const struct {
        QVariant ini, fim;
        bool aceita;
    } casos[] = {
        {QVariant(), QVariant(), true}, {4, 6, true}, {4, 4, true}, {6, 4, false}, {0, 3, false}, {4, QVariant(), false}, {QVariant(), 4, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(demonstrativo::VerificarPosicoesDoSubgrupo(c.ini, c.fim).isEmpty(), c.aceita) << c.ini.toString().toStdString() << " "
                                                                                               << c.fim.toString().toStdString();
}

// A model and its lines saved together, the lines keyed by the model's new number; a line whose
// subgroup ends before it begins is refused and nothing of it is written.
TEST_F(Demonstrativos, ModeloAPREComSuasLinhas)
{
    auto *editor = new TEdicaoModeloAPRE();
    std::unique_ptr<TEdicaoModeloAPRE> dono(editor);
    // The new record is opened by the button, as a user would do it. The fields can be set only
    // once the dataset is inserting.
    editor->btnIncluir->click();
    editor->TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Resultado por obra"));
    // Adds one line to the model in the editor. The post runs the check of the positions, so a bad
    // pair is refused here and not when the model is saved.
    const auto linha = [editor](int ordem, const char *descricao, const char *categorias, QVariant ini, QVariant fim, const char *subgrupo) {
        db::Dataset &i = editor->qryItens;
        i.append();
        i.fieldByName(QStringLiteral("Ordem")).setValue(ordem);
        i.fieldByName(QString::fromUtf8("Descrição")).setValue(QString::fromUtf8(descricao));
        i.fieldByName(QStringLiteral("Categorias")).setValue(QString::fromLatin1(categorias));
        i.fieldByName(QStringLiteral("PosIni")).setValue(ini);
        i.fieldByName(QStringLiteral("PosFim")).setValue(fim);
        i.fieldByName(QStringLiteral("Subgrupo")).setValue(QString::fromLatin1(subgrupo));
        i.post();
    };
    linha(1, "Receitas", "1.01;1.02", QVariant(), QVariant(), "");
    linha(2, "Custos da obra", "2.01", 4, 6, "001");
    QString mensagem;
    // The model and its two lines are saved by this one call. It reports a refusal through the
    // message and not by throwing, so the message has to be looked at.
    editor->GravarRegistro(false, mensagem, nullptr, true);
    ASSERT_EQ(mensagem, QString()) << mensagem.toStdString();
    const qint64 modelo = Contar(QStringLiteral("select ID from ModeloAPRE where [Descrição] = 'Resultado por obra'"));
    EXPECT_GT(modelo, 0);
    // The lines were typed before the model had a number. Finding both under the new ID shows that
    // the key was passed on to them while saving.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from ModeloApreItens where IdModelo = %1").arg(modelo)), 2);
    EXPECT_EQ(Contar(QStringLiteral("select PosFim from ModeloApreItens where IdModelo = %1 and Ordem = 2").arg(modelo)), 6);
    // positions out of order are refused when the line is posted
    editor->qryItens.append();
    editor->qryItens.fieldByName(QStringLiteral("Ordem")).setValue(3);
    editor->qryItens.fieldByName(QStringLiteral("PosIni")).setValue(6);
    editor->qryItens.fieldByName(QStringLiteral("PosFim")).setValue(4);
    EXPECT_THROW(editor->qryItens.post(), EErro);
    // The refused post leaves the new line open in the dataset. It has to be cancelled, or a later
    // step could try to post it again.
    editor->qryItens.cancel();
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from ModeloApreItens")), 2);
}

}

#include "Cb/demonstrativos/JanelaDemonstrativo.h"

namespace teste_demonstrativos {

// The month's statement of the cost centres the filter names: each case's printed rows (the hidden
// one too) as "Nome=Saldo", the opening balances kept by cost centre only with accumulated
// balances and only of the cost centres named; a filter's text is a value, never a condition.
TEST_F(Demonstrativos, CalculoPorCentroDeCustoAgrupado)
{
    // The third row belongs to plan 2, which is not the plan in force here, so its -3 must not
    // appear in any total.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into SaldoContaCC (Conta, [Centro de custo], Saldo, NUMPLC) values "
                                                   "('3.1.02', '02', -25, 1), ('3.1.02', '01', -7, 1), ('3.1.05', '03', -3, 2)"));
    // Without a filter, REC is the journal's -2034.56 since 2014 with the openings -25 and -7, so
    // -2066.56. For 02 it is -184.56 - 25 = -209.56, and for 01 and 03 it is -1800 - 50 - 7 =
    // -1857. Without accumulated balances 02 keeps May's -184.56 alone. The quoted text names no
    // cost centre and gives 0.
    const struct {
        const char *filtro;
        bool acumulados;
        const char *linhas;
    } casos[] = {
        {"", true, "A= DESP=500.00 REC=-2066.56 RES=-1566.56 UM=1.00 VAZ=0.00 ZZ=0.00"},
        {"Centro de custo: 02", true, "A= DESP=0.00 REC=-209.56 RES=-209.56 UM=1.00 VAZ=0.00 ZZ=0.00"},
        {"Centro de custo: 01;03", true, "A= DESP=500.00 REC=-1857.00 RES=-1357.00 UM=1.00 VAZ=0.00 ZZ=0.00"},
        {"Centro de custo: 02", false, "A= DESP=0.00 REC=-184.56 RES=-184.56 UM=1.00 VAZ=0.00 ZZ=0.00"},
        {"Centro de custo: 01' or '1'='1", true, "A= DESP=0.00 REC=0.00 RES=0.00 UM=1.00 VAZ=0.00 ZZ=0.00"},
    };
    for (const auto &c : casos) {
        TOpcoesDoDemonstrativo o;
        o.Titulo = QStringLiteral("DRE");
        o.Data = QDate(2015, 5, 12);
        o.SaldosAcumulados = c.acumulados;
        o.FiltroCC = QString::fromUtf8(c.filtro);
        const TDemonstrativoCalculado r = CalcularDemonstrativoCC(ModuloDados->EmpresaAdm, o);
        QStringList linhas;
        for (const TLinhaCalculada &l : r.Linhas)
            linhas << l.Nome + u'=' + (l.Saldo.isNull() ? QString() : QString::number(l.Saldo.toDouble(), 'f', 2));
        EXPECT_EQ(linhas.join(u' '), QString::fromUtf8(c.linhas)) << c.filtro << " " << c.acumulados;
        // ZZ is the one line that gets a warning. It is shown as 0 here, so the warning is what
        // tells the reader that this 0 was not calculated.
        EXPECT_EQ(r.Avisos.size(), 1) << "the line without an expression";
    }
    // the month's own refusals hold here too
    TOpcoesDoDemonstrativo o;
    // The options have no date. The refusal is the same one VerificarPeriodo gives for the month's
    // statement, with the same words.
    o.Titulo = QStringLiteral("DRE");
    try {
        CalcularDemonstrativoCC(ModuloDados->EmpresaAdm, o);
        ADD_FAILURE() << "a statement without a date ran";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Data deve ser informada"));
    }
}

// The monthly statement as its data form prints it: one row per printed line, the fourteen
// columns side by side, each the value the computation gave that column, without its sign.
TEST_F(Demonstrativos, MensalNaTelaDeVisualizacao)
{
    TOpcoesDoDemonstrativo o;
    o.Titulo = QStringLiteral("DRE");
    o.Data = QDate(2015, 3, 1);
    // The year is given when the form is built, as its fourteen columns are named after the months
    // before any value arrives.
    TDemonstrativoMensalVisualizacao tela(nullptr, 2015);
    tela.Preencher(CalcularDemonstrativoMensal(ModuloDados->EmpresaAdm, o));
    QStringList linhas;
    // The loop starts where Preencher left the dataset, without moving to the first row, so the
    // form must hand it over standing there.
    for (db::Dataset &d = tela.Demonstrativo; !d.eof(); d.next()) {
        QStringList l{d.fieldByName(QStringLiteral("Nome")).asString()};
        // The fields are called Saldo plus the column's letter, from SaldoA for the opening to
        // SaldoN for the final balance.
        for (const TColunaDoMes &c : ColunasDoAno(2015, QDate(2015, 1, 1)))
            l << d.fieldByName(QStringLiteral("Saldo") + c.OrdMes).asString();
        linhas << l.join(u'|');
    }
    // REC has 1.000,00 in February, 50,00 in April and 184,56 in May. RES has 500,00 in March from
    // the expense, and its final 734,56 is -1234.56 + 500 without the sign. Within one row an
    // income and an expense therefore look alike.
    EXPECT_EQ(linhas, (QStringList{
                          "A||||||||||||||",
                          "REC|0,00|0,00|1.000,00|0,00|50,00|184,56|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1.234,56",
                          "RES|0,00|0,00|1.000,00|500,00|50,00|184,56|0,00|0,00|0,00|0,00|0,00|0,00|0,00|734,56",
                          "UM|1,00|1,00|1,00|1,00|1,00|1,00|1,00|1,00|1,00|1,00|1,00|1,00|1,00|1,00",
                          "VAZ|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
                          "ZZ|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00",
                      }));
}

}

namespace teste_demonstrativos {

namespace {

// Reads a form with columns as one text per line, the name first and then the value under each
// key. The form itself is asked for the field of a key, so this serves both month letters and
// cost-centre codes. Keys not passed in are not compared.
QStringList LinhasDaTela(TDemonstrativoEmColunas &tela, const QStringList &chaves)
{
    QStringList linhas;
    for (db::Dataset &d = tela.Demonstrativo; !d.eof(); d.next()) {
        QStringList l{d.fieldByName(QStringLiteral("Nome")).asString()};
        for (const QString &c : chaves)
            l << d.fieldByName(tela.CampoDaColuna(c)).asString();
        linhas << l.join(u'|');
    }
    return linhas;
}

}

// Cost centres in columns: the columns are the cost centres with movement in the month (with
// accumulated balances also those with a balance to carry), each line's value that cost centre's
// own, formulas over its own values; the filter keeps the columns it names. The balance carried
// is the database's balance of the pair at April's end: cost centre 01's 2014 sale was closed at
// 31/12/2014, so only 2015's sale and the plan's opening balance remain.
TEST_F(Demonstrativos, PorCentroDeCustoEmColunas)
{
    // The same openings as in the grouped test, with the one of plan 2 again there to be ignored:
    // cost centre 03 shows -50,00 and not -53,00.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into SaldoContaCC (Conta, [Centro de custo], Saldo, NUMPLC) values "
                                                   "('3.1.02', '02', -25, 1), ('3.1.02', '01', -7, 1), ('3.1.05', '03', -3, 2)"));
    // For cost centre 01 the sale of 1000 and the opening -7 make -1.007,00, and its expense of
    // 500 brings RES to -507,00. In May alone just 02 moved, so there is a single column. UM is
    // 1,00 in each column, as formulas are calculated per cost centre.
    const struct {
        const char *filtro;
        bool acumulados;
        QStringList centros, linhas;
    } casos[] = {
        {"", false, {"02"}, {"A|", "REC|-184,56", "RES|-184,56", "UM|1,00", "VAZ|0,00", "ZZ|0,00"}},
        {"", true, {"01", "02", "03"},
         {"A|||", "REC|-1.007,00|-209,56|-50,00", "RES|-507,00|-209,56|-50,00", "UM|1,00|1,00|1,00", "VAZ|0,00|0,00|0,00", "ZZ|0,00|0,00|0,00"}},
        {"Centro de custo: 01", true, {"01"}, {"A|", "REC|-1.007,00", "RES|-507,00", "UM|1,00", "VAZ|0,00", "ZZ|0,00"}},
    };
    for (const auto &c : casos) {
        TOpcoesDoDemonstrativo o;
        o.Titulo = QStringLiteral("DRE");
        o.Data = QDate(2015, 5, 12);
        o.SaldosAcumulados = c.acumulados;
        o.FiltroCC = QString::fromUtf8(c.filtro);
        const TDemonstrativoCalculado r = CalcularDemonstrativoPorCentroDeCusto(ModuloDados->EmpresaAdm, o);
        QStringList centros;
        // The cost centres are gathered in the order in which the lines bring them, so this also
        // checks that the columns come sorted by code.
        for (const TLinhaCalculada &l : r.Linhas)
            if (!centros.contains(l.Contacc))
                centros << l.Contacc;
        EXPECT_EQ(centros, c.centros) << c.filtro << " " << c.acumulados;
        if (!r.Linhas.empty())
            EXPECT_EQ(r.Linhas.front().DescCC, c.acumulados ? QString::fromUtf8("Administração") : QStringLiteral("Vendas"));
        // The form is built from the result and not from a year: which columns exist is known only
        // after the calculation.
        TDemonstrativoPorCentroDeCustoVisualizacao tela(nullptr, r);
        tela.Preencher(r);
        EXPECT_EQ(LinhasDaTela(tela, c.centros), c.linhas) << c.filtro << " " << c.acumulados;
    }
}

// The year of chosen cost centres: a filter is required; each column the sum over the cost centres
// named, the opening theirs, values with their sign.
TEST_F(Demonstrativos, PorCentroDeCustoMensal)
{
    // All three openings belong to plan 1 this time, so the -3 of cost centre 03 would enter the
    // sums if the filter did not hold.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into SaldoContaCC (Conta, [Centro de custo], Saldo, NUMPLC) values "
                                                   "('3.1.02', '02', -25, 1), ('3.1.02', '01', -7, 1), ('3.1.02', '03', -3, 1)"));
    TOpcoesDoDemonstrativo o;
    o.Titulo = QStringLiteral("DRE");
    o.Data = QDate(2015, 3, 1);
    // Blanks count as no filter. Without this refusal a blank text would give the figures of the
    // whole company under the title of chosen cost centres.
    for (const char *filtro : {"", "  "}) {
        o.FiltroCC = QString::fromUtf8(filtro);
        try {
            CalcularDemonstrativoPorCentroDeCustoMensal(ModuloDados->EmpresaAdm, o);
            ADD_FAILURE() << "ran without a cost-centre filter";
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QStringLiteral("Deve ser informado o filtro por centro de custo."));
        }
    }
    QStringList letras;
    for (const TColunaDoMes &c : ColunasDoAno(2015, QDate(2015, 1, 1)))
        letras << c.OrdMes;
    // Seven columns from June to December, in which neither cost centre moved.
    const QString zeros = QStringLiteral("|0,00").repeated(7);
    // With accumulated balances the opening is -800 - 25 - 7 = -832,00 and the final balance -832
    // - 1184.56 = -2.016,56. April stays 0,00 because its sale belongs to cost centre 03. The
    // values keep their sign, unlike those of the form for the whole company.
    const struct {
        bool acumulados;
        QStringList linhas;
    } casos[] = {
        {false,
         {"A||||||||||||||", "REC|0,00|0,00|-1.000,00|0,00|0,00|-184,56" + zeros + "|-1.184,56",
          "RES|0,00|0,00|-1.000,00|500,00|0,00|-184,56" + zeros + "|-684,56", "UM" + QStringLiteral("|1,00").repeated(14),
          "VAZ" + QStringLiteral("|0,00").repeated(14), "ZZ" + QStringLiteral("|0,00").repeated(14)}},
        {true,
         {"A||||||||||||||", "REC|-832,00|0,00|-1.000,00|0,00|0,00|-184,56" + zeros + "|-2.016,56",
          "RES|-832,00|0,00|-1.000,00|500,00|0,00|-184,56" + zeros + "|-1.516,56", "UM" + QStringLiteral("|1,00").repeated(14),
          "VAZ" + QStringLiteral("|0,00").repeated(14), "ZZ" + QStringLiteral("|0,00").repeated(14)}},
    };
    o.FiltroCC = QStringLiteral("Centro de custo: 01;02");
    for (const auto &c : casos) {
        o.SaldosAcumulados = c.acumulados;
        // A new form for each case, so the rows of the first cannot mix with those of the second.
        TDemonstrativoPorCentroDeCustoMensalVisualizacao tela(nullptr, 2015);
        tela.Preencher(CalcularDemonstrativoPorCentroDeCustoMensal(ModuloDados->EmpresaAdm, o));
        EXPECT_EQ(LinhasDaTela(tela, letras), c.linhas) << c.acumulados;
    }
}

}

#include "Cb/demonstrativos/APRE.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/report/outputs/ZipReader.h"
#include "support/ExportacaoDeTexto.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimeZone>

namespace teste_demonstrativos {

// The kinds the economic result leaves out, and how a model line's categories take a code.
TEST(APRE, TiposECategorias)
{
    // The list of kinds left out is one longer than the list taken in on the payable side, so a
    // kind that moves from one to the other changes both counts.
    EXPECT_EQ(TiposDoAPREAPagar().size(), 13);
    EXPECT_EQ(TiposDoAPREAReceber().size(), 7);
    EXPECT_EQ(TiposForaDoAPREAPagar().size(), 14);
    EXPECT_TRUE(TiposForaDoAPREAPagar().contains(QString::fromUtf8("RetençãoCOFINS")));
    EXPECT_TRUE(TiposForaDoAPREAPagar().contains(QStringLiteral("SESTSENAT")));
    EXPECT_FALSE(TiposForaDoAPREAPagar().contains(QString::fromUtf8("Nota de serviço")));
    EXPECT_EQ(TiposForaDoAPREAReceber(), (QStringList{QString::fromUtf8("Saída só fiscal"), QString::fromUtf8("Previsão"),
                                                      QStringLiteral("Adiantamento"), QString::fromUtf8("Padrão"), QStringLiteral("Simples remessa")}));
    // A code must match whole: 1.010 does not take 1.01, nor the other way round. A semicolon and
    // a comma both separate, and blanks around them are ignored. A range takes in both ends and
    // compares text, so 2.009 lies before 2.01 and stays out. An empty list or an empty code
    // matches nothing.
    const struct {
        const char *categorias, *codigo;
        bool toma;
    } casos[] = {
        {"1.010", "1.01", false}, {"1.01", "1.010", false}, {"1.01;1.02", "1.02", true}, {"1.01, 1.02", "1.02", true},
        {"2.01:2.05", "2.03", true}, {"2.01:2.05", "2.05", true}, {"2.01:2.05", "2.06", false}, {"2.01:2.05", "2.009", false},
        {"", "1.01", false},      {"1.01", "", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CategoriaDaLinha(QString::fromUtf8(c.categorias), QString::fromUtf8(c.codigo)), c.toma) << c.categorias << " / " << c.codigo;
}

// Each document's block by its side and kind: a service invoice by its gross value, a return
// raising the result, a retention or a forecast out, any other kind by its value.
TEST(APRE, BlocosDosDocumentos)
{
    // Block 0 means the document is left out. The side matters: INSS is out as a payable but an
    // ordinary receivable, and a return has a block of its own, 6, just on the receivable side.
    // Kinds compare without regard to case, and an empty one counts as ordinary.
    const struct {
        bool aPagar;
        const char *tipo;
        int bloco;
    } casos[] = {
        {true, "Normal", 2},   {true, "Nota de serviço", 3}, {true, "nota de serviço", 3}, {true, "INSS", 0},
        {true, "SESTSENAT", 0}, {true, "Devolução", 2},     {true, "", 2},                {false, "Normal", 4},
        {false, "Nota de serviço", 5}, {false, "Devolução", 6}, {false, "Previsão", 0},   {false, "INSS", 4},
    };
    for (const auto &c : casos)
        EXPECT_EQ(BlocoDoDocumento(c.aPagar, QString::fromUtf8(c.tipo)), c.bloco) << c.aPagar << " " << c.tipo;
    // six blocks in order; the first takes no document and lists the model's lines
    ASSERT_EQ(BlocosDoAPRE().size(), 6u);
    // The numbers run without a gap from 1, so a block can be found at its number less one.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(BlocosDoAPRE()[i].Numero, int(i) + 1);
    EXPECT_TRUE(BlocosDoAPRE()[0].LinhasDoModelo);
    EXPECT_EQ(BlocosDoAPRE()[0].Sinal, 0);
    for (const TBlocoDoAPRE &b : BlocosDoAPRE())
        if (!b.LinhasDoModelo)
            EXPECT_EQ(b.Sinal, b.APagar ? -1 : 1) << "payables lower the result, receivables raise it: block " << b.Numero;
}

// Adds documents around March 2026 and a model of five lines to the seeded books. Some documents
// are issued in one month and belong to another, so competence and issue date give different
// totals. Others are of kinds to be left out, with amounts such as 999 that would stand out in a
// sum.
class APRENoBanco : public Demonstrativos {
protected:
    void SetUp() override
    {
        // The parent fixture comes first, and its skip or failure must be tested again here, since
        // returning from it does not stop this method.
        Demonstrativos::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Service invoice 504 has items of 150, a discount of 10 and a posted value of 100, split
        // 60 and 40. Its gross value 140 is shared in that proportion, so the parts are 84 and 56.
        // Invoice 505 has a posted value of 0, so there is no proportion to share by, and it must
        // come out as 0.
        for (const char *sql : {
                 "insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor Sete'), (9, 'Cliente Nove')",
                 "insert into EVENTO (CONTAEV, DESCEVENTO) values ('1.01', 'Vendas'), ('1.010', 'Vendas a prazo'), ('2.01', 'Pessoal'), "
                 "('2.05', 'Aluguel'), ('2.09', 'Serviços')",
                 "insert into LCBA9 (CONTACC, A09_DESCST) values ('1.100.01', 'Loja norte'), ('1.200.01', 'Loja sul')",
                 // an expense issued in February of March's competence, two retentions, two service
                 // invoices (one without a net value)
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, SERDOC, HISTORICO, DATAEMI, DATACOMP, TOTITENS, VALORLCTO, DESCINC) values "
                 "(501, 'Normal', 7, 'NF', 11, '1', 'Folha e aluguel', '2026-02-20', '2026-03-05', 100, 100, NULL), "
                 "(502, 'INSS', 7, 'GPS', 12, NULL, 'INSS', '2026-03-10', '2026-03-10', 11, 11, NULL), "
                 "(503, 'RetençãoCOFINS', 7, 'DAR', 13, NULL, 'COFINS', '2026-03-10', '2026-03-10', 5, 5, NULL), "
                 "(504, 'Nota de serviço', 7, 'NFS', 14, 'A', 'Manutenção', '2026-03-12', '2026-03-12', 150, 100, 10), "
                 "(505, 'Nota de serviço', 7, 'NFS', 15, 'A', 'Sem valor', '2026-03-12', '2026-03-12', 10, 0, NULL)",
                 "insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (501, '2.01', '1.100.01', 60), (501, '2.05', '1.200.01', 40), "
                 "(502, '2.01', '1.100.01', 11), (503, '2.01', '1.100.01', 5), (504, '2.09', '1.100.01', 60), (504, '2.09', '1.200.01', 40), "
                 "(505, '2.09', '1.100.01', 0)",
                 // a sale issued in February of March's competence, a return, a forecast, a sale of
                 // 1.010, a sale issued in March of April's competence
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, CODDOC, NUMDOC, SERDOC, HISTORICO, DATAEMI, DATACOMP, TOTITENS, VALORLCTO) values "
                 "(601, 'Normal', 9, 'NF', 21, '1', 'Venda', '2026-02-25', '2026-03-02', 500, 500), "
                 "(602, 'Devolução', 9, 'NF', 22, '1', 'Devolução', '2026-03-15', '2026-03-15', 30, 30), "
                 "(603, 'Previsão', 9, NULL, NULL, NULL, 'Previsão', '2026-03-15', '2026-03-15', 999, 999), "
                 "(604, 'Normal', 9, 'NF', 24, '1', 'Venda a prazo', '2026-03-20', '2026-03-20', 70, 70), "
                 "(605, 'Normal', 9, 'NF', 25, '1', 'Venda de abril', '2026-03-10', '2026-04-02', 1000, 1000)",
                 "insert into DOCRECCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (601, '1.01', '1.100.01', 500), (602, '1.01', '1.100.01', 30), "
                 "(603, '1.01', '1.100.01', 999), (604, '1.010', '1.200.01', 70), (605, '1.01', '1.100.01', 1000)",
                 "insert into ModeloAPRE (ID, [Descrição]) values (1, 'Resultado')",
                 "insert into ModeloApreItens (IdModelo, Ordem, [Descrição], Categorias, PosIni, PosFim, Subgrupo) values "
                 "(1, 1, 'Receitas do norte', '1.01', 3, 5, '100'), (1, 2, 'Vendas a prazo', '1.010', NULL, NULL, NULL), "
                 "(1, 3, 'Despesas', '2.01:2.05', NULL, NULL, ''), (1, 4, 'Serviços', '2.09', NULL, NULL, NULL), "
                 "(1, 5, 'Sem documentos', '9.99', NULL, NULL, NULL)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }

    // The request for March 2026 with model 1, which leaves the kind of date and the cost-centre
    // filter to the caller.
    static TOpcoesDoAPRE Marco(bool competencia, const char *filtro = "")
    {
        TOpcoesDoAPRE o;
        o.Modelo = 1;
        o.Competencia = competencia;
        o.Inicio = QDate(2026, 3, 1);
        o.Fim = QDate(2026, 3, 31);
        o.FiltroCC = QString::fromUtf8(filtro);
        return o;
    }
};

// The totals by the model's lines: competence or issue date, the excluded kinds, the gross value
// of a service invoice, a return raising the result, a filter's text read as a value.
TEST_F(APRENoBanco, TotaisPorLinhaDoModelo)
{
    const struct {
        bool competencia;
        const char *filtro, *totais;
    } casos[] = {
        {true, "", "1 Receitas do norte=530.00|2 Vendas a prazo=70.00|3 Despesas=-100.00|4 Serviços=-140.00|5 Sem documentos=0.00"},
        {false, "", "1 Receitas do norte=1030.00|2 Vendas a prazo=70.00|3 Despesas=0.00|4 Serviços=-140.00|5 Sem documentos=0.00"},
        {true, "1.100%", "1 Receitas do norte=530.00|2 Vendas a prazo=0.00|3 Despesas=-60.00|4 Serviços=-84.00|5 Sem documentos=0.00"},
        {true, "1.200.01", "1 Receitas do norte=0.00|2 Vendas a prazo=70.00|3 Despesas=-40.00|4 Serviços=-56.00|5 Sem documentos=0.00"},
        {true, "1.100.01' or '1'='1", "1 Receitas do norte=0.00|2 Vendas a prazo=0.00|3 Despesas=0.00|4 Serviços=0.00|5 Sem documentos=0.00"},
    };
    for (const auto &c : casos) {
        // The totals come in the order of the model's lines, so the joined text also checks their
        // sequence.
        const TAPRECalculado r = CalcularAPRE(ModuloDados->Empresa, Marco(c.competencia, c.filtro));
        QStringList totais;
        for (const TTotalDoAPRE &t : r.Totais)
            totais << QStringLiteral("%1 %2=%3").arg(t.Ordem).arg(t.Descricao).arg(t.Valor, 0, 'f', 2);
        EXPECT_EQ(totais.join(u'|'), QString::fromUtf8(c.totais)) << c.competencia << " " << c.filtro;
        // each total is the sum of its document lines
        for (const TTotalDoAPRE &t : r.Totais) {
            // Totals and document lines are two views of the same result. Summing the second
            // guards against a document that counts in one of them only, or twice.
            double soma = 0;
            for (const TDetalheDoAPRE &d : r.Detalhes)
                if (d.Ordem == t.Ordem)
                    soma += d.Valor;
            EXPECT_NEAR(soma, t.Valor, 0.001) << t.Descricao.toStdString();
        }
    }
    // the document lines ("Subconta" the cost centre's 4th to 6th characters): the supplier of a payable, the customer of a receivable, in one column
    const TAPRECalculado r = CalcularAPRE(ModuloDados->Empresa, Marco(true));
    QStringList detalhes;
    // For cost centre 1.100.01 the fourth to sixth characters are "00.", which is what the second
    // field shows. This cut is fixed and separate from the positions 3 to 5 in the model's first
    // line, which give "100" and decide whether the line takes a document.
    for (const TDetalheDoAPRE &d : r.Detalhes)
        detalhes << QStringList{QString::number(d.Ordem), d.Subconta, d.Categoria, d.DescricaoCategoria, d.CentroDeCusto, d.DescricaoCentroDeCusto,
                                QString::number(d.Interno), d.Tipo, d.Documento, d.Numero.toString(), d.Serie, d.Cadastro.toString(), d.Nome,
                                d.Historico, QString::number(d.Valor, 'f', 2)}
                        .join(u';');
    // The lines are sorted by model line, category, cost centre and document, so invoice 504
    // appears twice with 505 between its two parts. Payables are negative, and the return 602 is
    // positive. Invoice 505 is listed although it is worth 0.
    EXPECT_EQ(detalhes, (QStringList{
                            QString::fromUtf8("1;00.;1.01;Vendas;1.100.01;Loja norte;601;Normal;NF;21;1;9;Cliente Nove;Venda;500.00"),
                            QString::fromUtf8("1;00.;1.01;Vendas;1.100.01;Loja norte;602;Devolução;NF;22;1;9;Cliente Nove;Devolução;30.00"),
                            QString::fromUtf8("2;00.;1.010;Vendas a prazo;1.200.01;Loja sul;604;Normal;NF;24;1;9;Cliente Nove;Venda a prazo;70.00"),
                            QString::fromUtf8("3;00.;2.01;Pessoal;1.100.01;Loja norte;501;Normal;NF;11;1;7;Fornecedor Sete;Folha e aluguel;-60.00"),
                            QString::fromUtf8("3;00.;2.05;Aluguel;1.200.01;Loja sul;501;Normal;NF;11;1;7;Fornecedor Sete;Folha e aluguel;-40.00"),
                            QString::fromUtf8("4;00.;2.09;Serviços;1.100.01;Loja norte;504;Nota de serviço;NFS;14;A;7;Fornecedor Sete;Manutenção;-84.00"),
                            QString::fromUtf8("4;00.;2.09;Serviços;1.100.01;Loja norte;505;Nota de serviço;NFS;15;A;7;Fornecedor Sete;Sem valor;0.00"),
                            QString::fromUtf8("4;00.;2.09;Serviços;1.200.01;Loja sul;504;Nota de serviço;NFS;14;A;7;Fornecedor Sete;Manutenção;-56.00"),
                        }));
    // the refusals, before any query
    for (const auto &[o, mensagem] : {std::pair{TOpcoesDoAPRE{}, "É preciso selecionar um modelo de APRE."},
                                      std::pair{TOpcoesDoAPRE{1, true, QDate(2026, 3, 1), QDate(), {}}, "É preciso selecionar um período."}}) {
        // Empty options are refused for the model first, before the missing period. With a model
        // given, a single missing end of the period is enough for a refusal.
        try {
            CalcularAPRE(ModuloDados->Empresa, o);
            ADD_FAILURE() << mensagem;
        } catch (const EErro &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(mensagem));
        }
    }
}

// The window: "Pesquisar" fills the grid the choice shows, "Exportar" writes that grid, its cells
// read back equal to the grid's; the same rows and date give the same bytes.
TEST_F(APRENoBanco, JanelaEPlanilha)
{
    TAPRE janela;
    // Typing the number must select the model in the list at once, as the next line reads the list
    // without any event in between.
    janela.edtModelo->setText(QStringLiteral("1"));
    EXPECT_EQ(janela.cbxModelo->currentText(), QStringLiteral("Resultado"));
    janela.edtDataIni->setDate(QDate(2026, 3, 1));
    janela.edtDataFim->setDate(QDate(2026, 3, 31));
    // Nothing can be exported before a search, because the export writes what the grid holds.
    EXPECT_FALSE(janela.btnExportar->isEnabled());
    janela.btnPesquisarClick();
    EXPECT_TRUE(janela.btnExportar->isEnabled());
    EXPECT_EQ(janela.qryTotais.recordCount(), 5);
    try {
        // The handler is called directly, so it has to check the file name on its own and not rely
        // on the state of the button.
        janela.btnExportarClick();
        ADD_FAILURE() << "exported without a file";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("É preciso informar o arquivo a ser gerado."));
    }
    QTemporaryDir dir;
    // The same window makes both exports in turn, which also shows that the second search replaces
    // the grid of the first.
    for (const bool detalhe : {false, true}) {
        janela.cbxDetalhe->setChecked(detalhe);
        janela.btnPesquisarClick();
        // The window is never shown in the test, so visibility is asked relative to the window. A
        // plain check would be false for both choices.
        EXPECT_EQ(janela.grdDetalhes->isVisibleTo(&janela), detalhe);
        const QString arquivo = dir.filePath(detalhe ? QStringLiteral("detalhe.xlsx") : QStringLiteral("totais.xlsx"));
        janela.edtFileName->setText(arquivo);
        janela.btnExportarClick();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A workbook in this format is a zip file. Texts are kept in one shared list and numbers
        // inside the cells of the sheet, so the two are read from different parts.
        const QMap<QString, QByteArray> zip = readZip(f.readAll());
        QStringList textos;
        const QRegularExpression t(QStringLiteral("<t[^>]*>([^<]*)</t>"));
        for (auto m = t.globalMatch(QString::fromUtf8(zip.value(QStringLiteral("xl/sharedStrings.xml")))); m.hasNext();)
            textos << m.next().captured(1);
        const QString folha = QString::fromUtf8(zip.value(QStringLiteral("xl/worksheets/sheet1.xml")));
        db::Dataset &d = detalhe ? janela.qryDetalhes : janela.qryTotais;
        // One row more than the dataset has, for the titles.
        EXPECT_EQ(folha.count(QStringLiteral("<row ")), d.recordCount() + 1);
        // every value of the grid's "Valor" column, row by row, in the last column
        const QString ultima = detalhe ? QStringLiteral("O") : QStringLiteral("B");
        // Row 1 holds the titles, so the first record is in row 2. The loop moves the dataset and
        // the row together and must start from the first record, as the export may have left it
        // elsewhere.
        int linha = 2;
        for (d.first(); !d.eof(); d.next(), ++linha) {
            // The cell is found by its address, such as B2, and its number is taken from the v
            // element. Matching by address keeps a value in the wrong row or column from passing.
            const QRegularExpression celula(QStringLiteral("<c r=\"%1%2\"[^>]*><v>([^<]*)</v>").arg(ultima).arg(linha));
            const QRegularExpressionMatch m = celula.match(folha);
            ASSERT_TRUE(m.hasMatch()) << ultima.toStdString() << linha;
            EXPECT_NEAR(m.captured(1).toDouble(), d.fieldByName(QStringLiteral("Valor")).asFloat(), 0.001);
            EXPECT_TRUE(textos.contains(d.fieldByName(QString::fromUtf8("Descrição")).asString()));
        }
        EXPECT_TRUE(textos.contains(detalhe ? QStringLiteral("Descrição Centro de Custo") : QStringLiteral("Valor")));
    }
    // byte for byte: the totals' workbook of a fixed date
    QStringList titulos;
    for (const TColunaDoAPRE &c : ColunasDosTotaisDoAPRE())
        titulos << QString::fromUtf8(c.titulo);
    std::vector<QVariantList> linhas;
    // The rows are built from the calculation and not from the window's grid, so the stored
    // workbook depends on the seed and the fixed moment alone.
    for (const TTotalDoAPRE &t : CalcularAPRE(ModuloDados->Empresa, Marco(true)).Totais)
        linhas.push_back({t.Descricao, t.Valor});
    const QString arquivo = dir.filePath(QStringLiteral("fixo.xlsx"));
    // The date is given from outside and in UTC. The file carries it, so taking the current time
    // or the local zone would make the bytes differ between runs and machines.
    GravarPlanilhaDoAPRE(titulos, linhas, arquivo, QDateTime(QDate(2026, 4, 1), QTime(8, 0), QTimeZone::utc()));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    testsupport::CompararComOEsperado(f.readAll(), QStringLiteral("Cb/demonstrativos/esperados/APRE-totais.xlsx"));
}

}

#include "Repositorio/reports/ItensPreparados.h"

namespace teste_demonstrativos {

// The month's data form: each computed line a report variable by its name, so a stored layout
// prints any line; a title line has no value, no variable, and prints on its highlight.
TEST_F(Demonstrativos, VariaveisEDestaqueDoMes)
{
    TOpcoesDoDemonstrativo o;
    o.Titulo = QStringLiteral("DRE");
    o.Data = QDate(2015, 5, 12);
    TDemonstrativoVisualizacao tela;
    // Filling the form also creates the report variables, so they can be looked up before the
    // report is prepared.
    tela.Preencher(CalcularDemonstrativoDoMes(ModuloDados->EmpresaAdm, o));
    const report::Variables &v = tela.Relatorio.variables();
    // each line's value as its text, as a stored layout prints it
    const struct {
        const char *nome;
        const char *valor;
    } casos[] = {{"REC", "-184,56"}, {"RES", "-184,56"}, {"UM", "1"}, {"VAZ", "0"}, {"ZZ", "0"}};
    // The value is a text with a decimal comma and without padding, so -184,56 but 1 and 0. A
    // stored layout prints it as it stands, and a number here would be formatted a second time.
    for (const auto &c : casos) {
        const report::Variable *var = v.find(QLatin1String(c.nome));
        ASSERT_NE(var, nullptr) << c.nome;
        EXPECT_EQ(var->value.typeId(), QMetaType::QString) << c.nome;
        EXPECT_EQ(var->value.toString(), QLatin1String(c.valor)) << c.nome;
        EXPECT_EQ(var->category, QStringLiteral("Demonstrativo"));
    }
    EXPECT_EQ(v.find(QStringLiteral("A")), nullptr) << "a title has no value";
    EXPECT_EQ(v.find(QStringLiteral("DESP")), nullptr) << "a hidden line is not listed";
    // The pages exist only after this call succeeds, so a failure ends the test before they are
    // read.
    ASSERT_TRUE(tela.Preparar());
    // A star marks each description printed on a fill, so one list checks both the order of the
    // lines and which of them are highlighted.
    QStringList destacados;
    for (const report::PreparedPage &p : tela.Preparado().pages)
        for (const auto &i : p.items)
            if (i.name == u"frpCamposDescricao")
                destacados << i.text() + (i.fill.isValid() ? QStringLiteral("*") : QString());
    EXPECT_EQ(destacados, (QStringList{"Receitas*", QString::fromUtf8("Receita líquida"), "Resultado", "Constante", "Sem contas", QString::fromUtf8("Sem expressão")}));
    // The first value printed belongs to the title Receitas. Its cell is there but empty, and the
    // values below stay level with their descriptions.
    EXPECT_EQ(testsupport::textos(tela.Preparado(), QStringLiteral("frpCamposSaldo")).value(0), QString());
}


// Each window's picker shows the month or the year it keeps a whole date of; the options text
// tells the accumulated balances but in the cost centres' columns window, whose title chooser
// alone offers the delete and the duplicate.
TEST_F(Demonstrativos, PeriodoOpcoesEMenuDasCincoJanelas)
{
    TDemonstrativo mes;
    TDemonstrativoCC agrupado;
    TDemonstrativoMensal mensal;
    TDemonstrativoPorCentroDeCusto colunas;
    TDemonstrativoPorCentroDeCustoMensal centrosMensal;
    // The table holds the five windows through their common base class, which also shows that the
    // calls below work on each of them.
    const struct {
        TDemonstrativo *janela;
        const char *formato, *mostrado;
        bool saldosNoTexto, menu;
    } casos[] = {
        {&mes, "MMMM/yyyy", "/2015", true, false},      {&agrupado, "MMMM/yyyy", "/2015", true, false},
        {&mensal, "yyyy", "2015", true, false},          {&colunas, "MMMM/yyyy", "/2015", false, true},
        {&centrosMensal, "yyyy", "2015", true, false},
    };
    for (const auto &c : casos) {
        const char *classe = c.janela->Janela.classe;
        c.janela->edtData->setDate(QDate(2015, 5, 12));
        c.janela->cbxSaldosAcumulados->setChecked(true);
        EXPECT_EQ(c.janela->edtData->displayFormat(), QLatin1String(c.formato)) << classe;
        // Just the end is compared, because the month's name in front depends on the language of
        // the system.
        EXPECT_TRUE(c.janela->edtData->text().endsWith(QLatin1String(c.mostrado))) << classe << " " << c.janela->edtData->text().toStdString();
        // A picker that shows only a month or a year might round the date to its first day. The
        // 12th must survive, even though it cannot be seen.
        EXPECT_EQ(c.janela->edtData->date(), QDate(2015, 5, 12)) << classe << ": the whole date is kept";
        const QString texto = c.janela->DescricaoDasOpcoes();
        // The text gives the last day of the month and not the day chosen, and it does so in the
        // windows of a whole year too.
        EXPECT_TRUE(texto.startsWith(QString::fromUtf8("Mês: 31/05/2015"))) << classe << " " << texto.toStdString();
        EXPECT_EQ(texto.endsWith(QStringLiteral("\r\nConsiderando saldos acumulados")), c.saldosNoTexto) << classe;
        auto *escolha = c.janela->findChild<QComboBox *>(QStringLiteral("edtTituloConfiguracao"));
        ASSERT_NE(escolha, nullptr) << classe;
        // The policy tells whether a right click asks the window for its own menu. In the other
        // four the field keeps its usual behaviour, so delete and duplicate cannot be reached
        // there by mistake.
        EXPECT_EQ(escolha->lineEdit()->contextMenuPolicy() == Qt::CustomContextMenu, c.menu) << classe;
    }
}

// The five default layouts as their table holds them, each built by its data form over the same
// lines: the rows' name for a stored model, the page's orientation, whether a hidden line prints,
// the title's highlight and how a negative value reads.
TEST_F(Demonstrativos, LeiautesDasCincoTelas)
{
    const struct {
        const char *visualizacao, *conjunto;
        TColunasDoLeiaute colunas;
        bool ocultas, destaque, paisagem;
        const char *valor;  // -1234.56 as printed; null: in the accounting format
    } esperados[] = {
        {"TDemonstrativoVisualizacao", "Demonstrativo", TColunasDoLeiaute::Nenhuma, false, true, false, nullptr},
        {"TDemonstrativoCCVisualizacao", "DemonstrativoCC", TColunasDoLeiaute::Nenhuma, true, true, false, nullptr},
        {"TDemonstrativoMensalVisualizacao", "frpCampos", TColunasDoLeiaute::Meses, false, false, true, "1.234,56"},
        {"TDemonstrativoPorCentroDeCustoMensalVisualizacao", "frpCampos", TColunasDoLeiaute::Meses, false, false, true, "-1.234,56"},
        {"TDemonstrativoPorCentroDeCustoVisualizacao", "Movimento", TColunasDoLeiaute::CentrosDeCusto, false, false, true, "-1.234,56"},
    };
    const auto &leiautes = LeiautesDoDemonstrativo();
    ASSERT_EQ(leiautes.size(), std::size(esperados));
    // a title, an account line, a hidden one and a formula, in the column "B" and cost centre "01"
    TDemonstrativoCalculado calculado;
    // One line of each type, with the values set by hand so that no database figure enters the
    // comparison. The title has no value, and the hidden line has an amount of its own to be
    // recognised by if it prints.
    for (const auto &[nome, tipo, saldo] : {std::tuple{"A", "T", QVariant()}, {"REC", "S", QVariant(-1234.56)},
                                            {"OCU", "O", QVariant(7.0)}, {"RES", "F", QVariant(-1234.56)}}) {
        TLinhaCalculada l;
        l.Nome = QLatin1String(nome);
        l.Descricao = QStringLiteral("Linha ") + l.Nome;
        l.Tipo = QLatin1String(tipo);
        l.Saldo = saldo;
        l.Mes = QStringLiteral("01/2015");
        l.OrdMes = QStringLiteral("B");
        l.Contacc = QStringLiteral("01");
        l.DescCC = QString::fromUtf8("Administração");
        calculado.Linhas.push_back(l);
    }
    // the cost centres' columns have no month
    TDemonstrativoCalculado dosCentros = calculado;
    for (TLinhaCalculada &l : dosCentros.Linhas)
        l.Mes = l.OrdMes = QString();
    // The layouts are matched by position, and the switch below relies on the same order when it
    // picks the form.
    for (size_t i = 0; i < leiautes.size(); ++i) {
        const auto &e = esperados[i];
        const TLeiauteDoDemonstrativo &l = leiautes[i];
        EXPECT_STREQ(l.visualizacao, e.visualizacao) << i;
        EXPECT_STREQ(l.conjunto, e.conjunto) << e.visualizacao;
        EXPECT_EQ(l.colunas, e.colunas) << e.visualizacao;
        // The lookup by name must return the row of the table, so the address is compared and not
        // a copy.
        EXPECT_EQ(&LeiauteDoDemonstrativo(e.visualizacao), &l);
        std::unique_ptr<TDemonstrativoVisualizacao> tela;
        QString campoDoValor = QStringLiteral("frpCamposSaldo");
        switch (i) {
        case 0: tela = std::make_unique<TDemonstrativoVisualizacao>(); break;
        case 1: tela = std::make_unique<TDemonstrativoCCVisualizacao>(); break;
        case 2: tela = std::make_unique<TDemonstrativoMensalVisualizacao>(nullptr, 2015); break;
        case 3: tela = std::make_unique<TDemonstrativoPorCentroDeCustoMensalVisualizacao>(nullptr, 2015); break;
        default: tela = std::make_unique<TDemonstrativoPorCentroDeCustoVisualizacao>(nullptr, dosCentros); break;
        }
        // Forms with columns have one value field per column, so the field to read is asked from
        // the form itself: column B for months, cost centre 01 otherwise. The cast gives null for
        // the two simple forms, which keep the common field.
        if (auto *colunas = dynamic_cast<TDemonstrativoEmColunas *>(tela.get()))
            campoDoValor = QStringLiteral("frpCampos") + colunas->CampoDaColuna(l.colunas == TColunasDoLeiaute::Meses ? QStringLiteral("B") : QStringLiteral("01"));
        // A form must use the layout listed for its own class. A derived form that kept its
        // parent's would still print, but with the wrong page or columns.
        EXPECT_EQ(&tela->Leiaute, &l);
        tela->Preencher(l.colunas == TColunasDoLeiaute::CentrosDeCusto ? dosCentros : calculado);
        // Stored layouts refer to the rows by this name, so changing it would leave a layout saved
        // earlier without data.
        EXPECT_NE(tela->Relatorio.findDataset(QLatin1String(e.conjunto)), nullptr) << e.visualizacao;
        ASSERT_EQ(tela->Relatorio.pageCount(), 1) << e.visualizacao;
        EXPECT_EQ(tela->Relatorio.pages().front()->orientation(),
                  e.paisagem ? report::Orientation::Landscape : report::Orientation::Portrait)
            << e.visualizacao;
        ASSERT_TRUE(tela->Preparar()) << e.visualizacao;
        QStringList descricoes;
        for (const report::PreparedPage &p : tela->Preparado().pages)
            for (const auto &item : p.items)
                if (item.name == u"frpCamposDescricao")
                    descricoes << item.text() + (item.fill.isValid() ? QStringLiteral("*") : QString());
        // The expected list is built from two flags of the table: the star for a highlighted
        // title, and the hidden line between REC and RES where the layout prints it.
        QStringList linhas = {e.destaque ? QStringLiteral("Linha A*") : QStringLiteral("Linha A"), QStringLiteral("Linha REC")};
        if (e.ocultas)
            linhas << QStringLiteral("Linha OCU");
        linhas << QStringLiteral("Linha RES");
        EXPECT_EQ(descricoes, linhas) << e.visualizacao;
        const QStringList valores = testsupport::textos(tela->Preparado(), campoDoValor);
        // One value for each description, the title's empty one included. The comparisons below
        // take values by position and would be off by a row otherwise.
        ASSERT_EQ(valores.size(), linhas.size()) << e.visualizacao;
        EXPECT_EQ(valores.value(0), QString()) << e.visualizacao;
        // The three layouts with columns print a plain number, the year's without its sign. The
        // other two use the accounting format, so the expected text comes from the same routine
        // and the next check looks at its ending, CR for a credit.
        EXPECT_EQ(valores.value(1), e.valor ? QString::fromUtf8(e.valor) : FormatarSaldoContabil(-1234.56, QString())) << e.visualizacao;
        if (!e.valor)
            EXPECT_TRUE(valores.value(1).endsWith(QStringLiteral(" CR"))) << e.visualizacao;
    }
}

}
