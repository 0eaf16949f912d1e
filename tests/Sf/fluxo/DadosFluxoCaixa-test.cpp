// The cash-flow engine: its columns, labels, conditions and hierarchy as tables of cases, and its
// runs on a real company: figures equal to the fixture's sums, a cancel that leaves no table, and
// two workstations that each see only their own result.
#include "Sf/fluxo/DadosFluxoCaixa.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Conexao.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <cmath>
#include <map>
#include <tuple>

using namespace sf;

namespace fluxo_teste {

QDate D(int a, int m, int d) { return QDate(a, m, d); }

// Periods are laid end to end from DataBase: days first, then weeks, months and years, each
// starting the day after the one before it ends. A week closes on its Friday, a month on its last
// day and a year on 31 December, so a unit can be cut short. From Wednesday 11/03, three days
// reach Friday 13, the weeks run 14 to 20 and 21 to 27, and the month keeps only 28 to 31.
TEST(PeriodosDoFluxo, ColunasERotulos)
{
    // colunas and rotulos run in parallel: entry i of one is the first and last day of a period,
    // entry i of the other is the heading expected for it. Both must have the same length, because
    // the loop below uses a single index for the two.
    struct Caso {
        QDate base;
        int dias, semanas, meses, anos;
        std::vector<std::pair<QDate, QDate>> colunas;
        QStringList rotulos;
    };
    // A heading gives only what the two ends don't share: a single day is a plain date, 14 to 20
    // March shares month and year, and 29/12/2026 to 01/01/2027 shares nothing. The month form
    // doesn't need a start on the 1st: 4 to 30 April reads "abr/2026", while the short 28 to 31
    // March is written as a range.
    const Caso casos[] = {
        // from a Wednesday in March: three days, two weeks to Friday, the rest of the month, the year
        {D(2026, 3, 11), 3, 2, 1, 1,
         {{D(2026, 3, 11), D(2026, 3, 11)}, {D(2026, 3, 12), D(2026, 3, 12)}, {D(2026, 3, 13), D(2026, 3, 13)},
          {D(2026, 3, 14), D(2026, 3, 20)}, {D(2026, 3, 21), D(2026, 3, 27)}, {D(2026, 3, 28), D(2026, 3, 31)},
          {D(2026, 4, 1), D(2026, 12, 31)}},
         {"11/03/2026", "12/03/2026", "13/03/2026", "De 14 a 20/03/2026", "De 21 a 27/03/2026", "De 28 a 31/03/2026", "2026"}},
        // a week across a month, a whole month
        {D(2026, 3, 28), 0, 1, 1, 0, {{D(2026, 3, 28), D(2026, 4, 3)}, {D(2026, 4, 4), D(2026, 4, 30)}},
         {"De 28/3 a 03/04/2026", "abr/2026"}},
        {D(2026, 3, 1), 0, 0, 1, 0, {{D(2026, 3, 1), D(2026, 3, 31)}}, {"mar/2026"}},
        // a week across the year end takes both short dates
        {D(2026, 12, 29), 0, 1, 0, 0, {{D(2026, 12, 29), D(2027, 1, 1)}}, {"De 29/12/2026 a 01/01/2027"}},
        // a Friday's week is the Friday alone
        {D(2026, 3, 13), 0, 1, 0, 0, {{D(2026, 3, 13), D(2026, 3, 13)}}, {"13/03/2026"}},
    };
    // The size check is an ASSERT because the indexing that follows would run past the shorter
    // vector if the counts differed. It leaves the whole test, so later cases don't run after a
    // wrong count; the EXPECTs on dates and headings let the rest go on.
    for (const Caso &c : casos) {
        TOpcoesFluxo o;
        o.DataBase = c.base;
        o.Dias = c.dias, o.Semanas = c.semanas, o.Meses = c.meses, o.Anos = c.anos;
        const auto colunas = MontarPeriodos(o);
        ASSERT_EQ(colunas.size(), c.colunas.size()) << c.base.toString().toStdString();
        for (size_t i = 0; i < colunas.size(); ++i) {
            EXPECT_EQ(colunas[i].Inicio, c.colunas[i].first) << i;
            EXPECT_EQ(colunas[i].Fim, c.colunas[i].second) << i;
            EXPECT_EQ(RotuloDoPeriodo(colunas[i]), c.rotulos[int(i)]) << i;
        }
    }
}

// The index returned counts the extra columns as well as the periods. With three days and a
// leading overdue column the days move from 0..2 to 1..3, which is why 12/03 gives 2. With overdue
// payables leading and overdue receivables trailing, the order is payables 0, days 1 to 3,
// receivables 4.
TEST(PeriodosDoFluxo, ColunaDeCadaMovimento)
{
    // vencidosReceber has three states (0 hidden, 1 before the periods, 2 after them), while
    // vencidosPagar is only on or off, and its column leads. origem is '1' for a receivable and
    // '2' for a payable; situacao is 'P' for pending and 'Q' for settled.
    struct Caso {
        int vencidosReceber;
        bool vencidosPagar, media;
        QDate data;
        const char *origem, *situacao;
        int coluna; // -1 dropped
    };
    // base 11/03/2026, three day columns
    const Caso casos[] = {
        {2, false, false, D(2026, 3, 1), "1", "P", 3},  // trailing overdue column
        {1, false, false, D(2026, 3, 1), "1", "P", 0},  // leading one
        {0, false, false, D(2026, 3, 1), "1", "P", -1}, // not shown
        {1, false, false, D(2026, 3, 1), "1", "Q", -1}, // settled: never overdue
        {2, false, false, D(2026, 3, 1), "1", "Q", -1},
        {1, false, false, D(2026, 3, 12), "1", "P", 2},
        {0, false, false, D(2026, 3, 14), "1", "P", -1}, // after the last period
        {1, false, true, D(2026, 3, 1), "1", "P", 1},    // "Média" first, then "Vencido"
        {1, false, true, QDate(1900, 1, 1), "1", "", 0}, // the average rows
        {1, false, false, D(2026, 3, 1), "2", "P", -1},  // an overdue payable without its option
        {2, true, false, D(2026, 3, 1), "2", "P", 0},
        {2, true, false, D(2026, 3, 1), "1", "P", 4},
    };
    for (const Caso &c : casos) {
        TOpcoesFluxo o;
        o.DataBase = D(2026, 3, 11);
        o.Dias = 3;
        o.VencidosReceber = c.vencidosReceber, o.VencidosPagar = c.vencidosPagar, o.Media = c.media;
        // A new engine for each case, so no columns from the previous options remain.
        // DefinirOpcoes has to come before ObterColuna, since the columns depend on the options;
        // no query is set and no run is made here.
        TdtmDadosFluxoCaixa motor;
        motor.DefinirOpcoes(o);
        EXPECT_EQ(motor.ObterColuna(c.data, QString::fromLatin1(c.origem), QString::fromLatin1(c.situacao), 0), c.coluna)
            << c.vencidosReceber << c.vencidosPagar << c.media << " " << c.data.toString().toStdString() << c.origem << c.situacao;
    }
}

// The comparison is of the full text, so spacing, parentheses and the order of the conditions all
// count, including the two spaces after the outer WHERE. A change in how AplicarCondicoes joins
// its pieces shows up here even when the SQL means the same.
TEST(CondicoesDoFluxo, PedacosPorOpcao)
{
    // The inner marker takes the conditions on origin, type and situation; the outer one takes
    // those on dates, item and value. Each marker is replaced by a WHERE of its own.
    const QString modelo = QStringLiteral("select * from (select * from M /*WHERE DE CONTAS*/) a /*WHERE DAS OPCOES*/");
    struct Caso {
        // R and P switch ordinary receivables and payables, FR and FP the forecasts of each side.
        // The last two choose the situations, and documentos is the text expected at the inner
        // marker.
        bool R, P, FR, FP, pendentes, quitados;
        const char *documentos;
    };
    // Each switch that is off adds a "not" piece, and a side with both of its switches off also
    // reduces the origin to the other side. With all four off, the origin must be null. Asking for
    // both situations adds nothing, and asking for neither requires a null one. Settled alone
    // still lets forecasts through while one of their switches is on: case three has FP and gets
    // "or Tipo='Previsão'", case four has neither and gets plain 'Q'.
    const Caso casos[] = {
        {true, false, true, false, true, true,
         "(Origem='1') and (not(Origem='2' and Tipo<>'Previsão')) and (not(Origem='2' and Tipo='Previsão'))"},
        {false, false, true, false, true, true,
         "(Origem='1') and (not(Origem='1' and Tipo<>'Previsão')) and (not(Origem='2' and Tipo<>'Previsão')) and "
         "(not(Origem='2' and Tipo='Previsão'))"},
        {true, true, false, true, false, true, "(not(Origem='1' and Tipo='Previsão')) and (Situação='Q' or Tipo='Previsão')"},
        {true, true, false, false, false, true,
         "(not(Origem='1' and Tipo='Previsão')) and (not(Origem='2' and Tipo='Previsão')) and (Situação='Q')"},
        {false, false, false, false, true, false, "(Origem is null) and (Situação='P')"},
        {true, true, true, true, false, false, "(Situação is null)"},
    };
    for (const Caso &c : casos) {
        TOpcoesFluxo o;
        // In mode 1 the movements come out one by one: the select list stays as the template has
        // it and only an "order by" is added. Mode 0, tested further down, sums and groups them
        // instead.
        o.Modo = 1;
        o.Linhas = Discriminacao::CentroDeCusto;
        o.Receber = c.R, o.Pagar = c.P, o.PrevisoesRecebimento = c.FR, o.PrevisoesPagamento = c.FP;
        o.Pendentes = c.pendentes, o.Quitados = c.quitados;
        // Linhas decides the second sort column, here CentroDeCusto. No date is set, so the outer
        // WHERE holds nothing but the test that drops zero values.
        EXPECT_EQ(AplicarCondicoes(o, modelo),
                  QStringLiteral("select * from (select * from M WHERE ") + QString::fromUtf8(c.documentos)
                      + QStringLiteral(") a WHERE  Valor <> 0\norder by Origem,CentroDeCusto,Data"));
    }
}

TEST(CondicoesDoFluxo, OpcoesDatasEModelo)
{
    TOpcoesFluxo o;
    o.Modo = 1;
    const QString modelo = QStringLiteral("select * from(select * from(\nselect * from M /*WHERE DE CONTAS*/) a) b /*WHERE DAS OPCOES*/");
    // a start date alone, an item with a quote in it
    o.DataInicial = D(2026, 1, 5);
    // The spaces around the code are there to be trimmed: the parameter below must come back as
    // 1'0, with the quote kept and not doubled, since it is bound and never pasted into the SQL.
    o.Item = QStringLiteral(" 1'0 ");
    const QString texto = AplicarCondicoes(o, modelo);
    EXPECT_TRUE(texto.contains(QStringLiteral("WHERE (Categoria=:Item) and (Data>=:DataInicial) and Valor <> 0"))) << texto.toStdString();
    // the typed item reaches the statement as a value, quote and all
    db::Dataset consulta;
    consulta.setSql(texto);
    // DefinirDatas fills the item parameter along with the dates, and needs the SQL to be set
    // first so that there are parameters to fill. The dataset has no connection and is never
    // opened; only its bound value is read.
    DefinirDatas(consulta, o);
    EXPECT_EQ(consulta.paramByName(QStringLiteral("Item")).value().toString(), QStringLiteral("1'0"));
    // mode 0 by category groups in the database, with the lower bounds by option
    struct Caso {
        bool media;
        int vencidosReceber;
        const char *piece;
    };
    // The base date is always one way in. The average option adds rows older than :DataDaMedia,
    // and either overdue position, 1 or 2, adds pending rows of any date. The position matters
    // only when columns are chosen, not to the query.
    const Caso casos[] = {{false, 0, "(Data>=:DataBase)"},
                          {false, 1, "(Data>=:DataBase or Situação='P')"},
                          {true, 0, "((Data>=:DataBase or Data < :DataDaMedia))"},
                          {true, 2, "(Data>=:DataBase or Data < :DataDaMedia or Situação='P')"}};
    for (const Caso &c : casos) {
        TOpcoesFluxo z;
        z.DataBase = D(2026, 3, 11);
        z.Media = c.media, z.VencidosReceber = c.vencidosReceber;
        const QStringList linhas = AplicarCondicoes(z, modelo).split(u'\n');
        EXPECT_EQ(linhas.first(), QStringLiteral("select Origem,Categoria,Data,Situação,Conta,sum(Valor) as Valor from(select * from("));
        // With the options left at their defaults both kinds of forecast are off, which is why two
        // "not" pieces appear although this case never touches those switches.
        EXPECT_EQ(linhas.value(1), QStringLiteral("select * from M WHERE (not(Origem='1' and Tipo='Previsão')) and "
                                                  "(not(Origem='2' and Tipo='Previsão'))) a) b WHERE ") + QString::fromUtf8(c.piece)
                                       + QStringLiteral(" and Valor <> 0"));
        EXPECT_EQ(linhas.mid(2), (QStringList{QStringLiteral("group by Origem,Categoria,Data,Situação,Conta"),
                                              QStringLiteral("order by Origem,Categoria,Data")}));
    }
    // a template without a marker the options need is refused, naming it
    o.Receber = false;
    // This template has the outer marker only, while leaving receivables out needs a condition at
    // the inner one. Silently skipping it would list documents the user had excluded, so an EErro
    // is expected, with the marker's text in its message.
    try {
        AplicarCondicoes(o, QStringLiteral("select * from M /*WHERE DAS OPCOES*/"));
        FAIL();
    } catch (const EErro &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("/*WHERE DE CONTAS*/")));
    }
}

TEST(HierarquiaDoFluxo, NiveisERateio)
{
    // The mask's groups are 1, 2 and 3 characters wide and codes are stored without the dots, so
    // levels 1, 2 and 3 are codes of 1, 3 and 6 characters. The superior of 101001 is its first
    // three characters, and a level 1 code has an empty superior.
    const QString mascara = QStringLiteral("X.XX.XXX");
    EXPECT_EQ(NivelDaConta(QStringLiteral("1"), mascara), 1);
    EXPECT_EQ(NivelDaConta(QStringLiteral("101"), mascara), 2);
    EXPECT_EQ(NivelDaConta(QStringLiteral("101001"), mascara), 3);
    EXPECT_EQ(ContaSuperior(QStringLiteral("101001"), mascara), QStringLiteral("101"));
    EXPECT_EQ(ContaSuperior(QStringLiteral("1"), mascara), QString());

    const QStringList plano{QStringLiteral("1"), QStringLiteral("101"), QStringLiteral("10101"), QStringLiteral("10102"),
                            QStringLiteral("10103"), QStringLiteral("102")};
    // Returns every code below the given one at any depth, not just its direct children, in the
    // order of the plan. For "1" that is five codes, although only 101 and 102 lie directly under
    // it.
    const TSubcodigos sub = [&](const QString &c) {
        QStringList r;
        for (const QString &x : plano)
            if (x.startsWith(c) && x != c)
                r << x;
        return r;
    };
    // The amount is halved or divided again at each step down, by the number of direct children:
    // 100 on 1 gives 50 to 101 and 50 to 102, and 101's 50 splits over its three children into
    // 16.67 each. Dividing by all five descendants would give 102 only 20.
    EXPECT_NEAR(CalcularRateio(QStringLiteral("1"), QStringLiteral("10101"), 100, sub), 100.0 / 2 / 3, 1e-9);
    EXPECT_NEAR(CalcularRateio(QStringLiteral("1"), QStringLiteral("102"), 100, sub), 50, 1e-9);
    // 102 has nothing below it in the plan, so 10201 can't be reached from it. That must be an
    // error: returning zero would lose the 100 without a trace.
    EXPECT_THROW(CalcularRateio(QStringLiteral("102"), QStringLiteral("10201"), 100, sub), EErro);

    // 90 on category 1 whose only leaves are 101 and 102
    const TSubcodigos folhas = [](const QString &c) {
        return c == u"1" ? QStringList{QStringLiteral("101"), QStringLiteral("102")} : QStringList{};
    };
    std::vector<TLinhaFluxo> linhas{{QStringLiteral("2"), QStringLiteral("1"), {90.0}, {90.0}}};
    // The shares are added as new lines, and the source line's total drops to 0 while its own
    // value stays at 90. The new lines have an empty Valores, since nothing was posted on them
    // directly.
    RatearValores(linhas, folhas);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].Totais[0], 0);
    EXPECT_EQ(linhas[0].Valores[0], 90);
    EXPECT_EQ(linhas[1].Item, QStringLiteral("101"));
    EXPECT_EQ(linhas[1].Totais[0], 45);
    EXPECT_TRUE(linhas[1].Valores.isEmpty());
    EXPECT_EQ(linhas[2].Totais[0], 45);
    // Completing the levels adds the children's totals to their ancestors: 0 + 45 + 45 gives
    // category 1 its 90 back. Had RatearValores left the 90 in place, the total would now be 180,
    // so the zeroing and this step depend on each other.
    CompletarNiveis(linhas, mascara);
    EXPECT_EQ(linhas[0].Totais[0], 90);
}

TEST(HierarquiaDoFluxo, NiveisCompletadosEFiltrados)
{
    const QString mascara = QStringLiteral("X.XX.XXX");
    struct Caso {
        bool superiores;
        std::vector<std::tuple<QString, double, double>> esperado; // item, total, own value (NaN: none)
    };
    // Stands for "no own value". NaN isn't equal even to itself, so the comparison below tests for
    // it with isnan and doesn't use EXPECT_EQ.
    const double nada = std::nan("");
    // the deeper line's own value goes to its ancestor at the level; the empty 201 goes
    const Caso casos[] = {
        {true, {{"1", 10, nada}, {"101", 10, 10}, {"2", 20, nada}, {"202", 20, 20}}},
        {false, {{"101", 10, 10}, {"202", 20, 20}}},
    };
    for (const Caso &c : casos) {
        std::vector<TLinhaFluxo> linhas{{QStringLiteral("1"), QStringLiteral("101001"), {10.0}, {10.0}},
                                        {QStringLiteral("1"), QStringLiteral("202"), {20.0}, {20.0}},
                                        {QStringLiteral("1"), QStringLiteral("201"), {0.0}, {0.0}}};
        // Levels are completed before they are filtered because the input has no line for 1, 101
        // or 2: they come into being here, with their totals. The filter at level 2 then keeps 101
        // with the 10 from 101001; filtering first would have left that amount without a line.
        CompletarNiveis(linhas, mascara);
        // With superiores on, the level 1 lines stay above the level asked for, with a total but
        // no own value; with it off, only level 2 is left.
        FiltrarNiveis(linhas, mascara, 2, c.superiores);
        std::vector<std::tuple<QString, double, double>> obtido;
        for (const auto &l : linhas)
            obtido.emplace_back(l.Item, l.Totais[0], l.Valores.isEmpty() ? nada : l.Valores[0]);
        const auto &esperado = c.esperado;
        ASSERT_EQ(obtido.size(), esperado.size()) << c.superiores;
        for (size_t i = 0; i < obtido.size(); ++i) {
            EXPECT_EQ(std::get<0>(obtido[i]), std::get<0>(esperado[i])) << i;
            EXPECT_EQ(std::get<1>(obtido[i]), std::get<1>(esperado[i])) << i;
            if (std::isnan(std::get<2>(esperado[i])))
                EXPECT_TRUE(std::isnan(std::get<2>(obtido[i]))) << i;
            else
                EXPECT_EQ(std::get<2>(obtido[i]), std::get<2>(esperado[i])) << i;
        }
    }
}

// ---------------------------------------------------------------------------------------------

struct Movimento {
    // Codes are written without the mask's dots. tipo can hold "Previsão", so it is read as UTF-8,
    // while the plain ASCII texts are read as Latin-1.
    const char *origem, *categoria, *centro;
    int cadastro;
    QDate data;
    double valor;
    const char *situacao, *tipo;
};

// Gives each engine test a company with masks, categories, cost centres and one table of known
// movements. Expected figures are worked out from the same list that fills the table, so changing
// a movement moves both sides of the Soma comparisons, but not the numbers written out by hand in
// other tests.
class MotorNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        auto &e = ModuloDados->Empresa;
        // Categories have levels of 1, 3 and 6 characters, cost centres of 2 and 4. The codes
        // inserted below must fit these widths, since the engine derives levels and superiors from
        // them.
        e.execute(QStringLiteral("update PEMPRESA set MASCEVENTO = 'X.XX.XXX', MASCCCUSTO = 'XX.XX'"));
        e.execute(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('101', 'Vendas'), "
                                 "('102', 'Serviços'), ('2', 'Despesas'), ('201', 'Pessoal'), ('202', 'Aluguel')"));
        e.execute(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração'), ('0101', 'Sede'), "
                                 "('0102', 'Filial'), ('02', 'Obras')"));
        e.execute(QStringLiteral("create table MovimentosDoFluxo (Origem CHAR(1), Categoria VARCHAR(20), CentroDeCusto VARCHAR(20), "
                                 "Cadastro INT, Data DATETIME, Valor MONEY, Situação CHAR(1), Conta INT, Tipo VARCHAR(20))"));
        for (const Movimento &m : movimentos) {
            db::Dataset ins;
            ins.setConnection(&e);
            // The values go in by position, so their order must follow the "create table" above;
            // the literal 0 is Conta. Adding or moving a column there means changing this line
            // too.
            ins.setSql(QStringLiteral("insert into MovimentosDoFluxo values (:O, :C, :CC, :N, :D, :V, :S, 0, :T)"));
            ins.paramByName(QStringLiteral("O")).setValue(QString::fromLatin1(m.origem));
            ins.paramByName(QStringLiteral("C")).setValue(QString::fromLatin1(m.categoria));
            ins.paramByName(QStringLiteral("CC")).setValue(QString::fromLatin1(m.centro));
            ins.paramByName(QStringLiteral("N")).setValue(m.cadastro);
            // A null QTime beside a valid date gives midnight, so a movement dated on the last day
            // of a column still falls inside it.
            ins.paramByName(QStringLiteral("D")).setValue(QDateTime(m.data, QTime()));
            ins.paramByName(QStringLiteral("V")).setValue(m.valor);
            ins.paramByName(QStringLiteral("S")).setValue(QString::fromLatin1(m.situacao));
            ins.paramByName(QStringLiteral("T")).setValue(QString::fromUtf8(m.tipo));
            ins.execSQL();
        }
    }

    void TearDown() override
    {
        // Read before the base class takes its environment down, so that the choice reflects the
        // engine the test ran on. The role is dropped afterwards because PostgreSQL refuses to
        // drop one that still owns objects or holds privileges in a database. Roles belong to the
        // whole server, hence the connection to the postgres database.
        const bool noServidor = !bancoPostgres.isEmpty();
        ModuloConectado::TearDown();
        if (noServidor && !loginDaOutra.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(loginDaOutra));
        }
    }
    // Empty unless a test created a second login; TearDown uses it to decide whether there is a
    // role to drop.
    QString loginDaOutra;

    static QString Modelo()
    {
        return QStringLiteral("select * from(select * from(\n"
                              "select * from MovimentosDoFluxo /*WHERE DE CONTAS*/\n"
                              ") a) b /*WHERE DAS OPCOES*/");
    }

    // Receivables and payables, settled and pending, forecasts, a zero and a negative movement.
    const std::vector<Movimento> movimentos{
        {"1", "101", "0101", 1, D(2026, 3, 2), 100.0, "P", "Comum"},      // overdue receivable
        {"1", "101", "0101", 1, D(2026, 3, 11), 200.0, "Q", "Comum"},
        {"1", "102", "0102", 2, D(2026, 3, 20), 50.0, "P", "Comum"},
        {"1", "1", "01", 2, D(2026, 4, 10), 90.0, "P", "Previsão"},      // on the upper code
        {"1", "102", "02", 1, D(2026, 5, 30), -30.0, "P", "Comum"},
        {"2", "201", "0101", 3, D(2026, 3, 1), 70.0, "Q", "Comum"},      // settled before the base
        {"2", "201", "0101", 3, D(2026, 3, 15), 40.0, "P", "Comum"},
        {"2", "202", "02", 3, D(2026, 4, 5), 25.0, "P", "Previsão"},
        {"2", "202", "02", 3, D(2026, 4, 6), 0.0, "P", "Comum"},
        {"2", "202", "0102", 4, D(2026, 7, 1), 80.0, "P", "Comum"},     // after the last column
    };

    // The result table as (origin, item, column) -> (total, own value or NaN).
    static std::map<std::tuple<QString, QString, int>, std::pair<double, double>> Ler(TdtmDadosFluxoCaixa &m, db::Connection *c)
    {
        // Has to use the connection that made the run, because on the server the result table is
        // visible to that connection alone. Works for both reports: one names its line column
        // Item, the other Categoria.
        db::Dataset d;
        d.setConnection(c);
        d.setSql(QStringLiteral("select * from ") + m.NomeTabelaResultado());
        d.open();
        std::map<std::tuple<QString, QString, int>, std::pair<double, double>> r;
        for (; !d.eof(); d.next()) {
            const QString item = d.findField(QStringLiteral("Item")) ? d.fieldByName(QStringLiteral("Item")).asString()
                                                                     : d.fieldByName(QStringLiteral("Categoria")).asString();
            r[{d.fieldByName(QStringLiteral("Origem")).asString(), item.trimmed(), d.fieldByName(QStringLiteral("Ordem")).asInteger()}] = {
                d.fieldByName(QStringLiteral("Valor totalizado")).asFloat(),
                d.fieldByName(QStringLiteral("Valor")).isNull() ? std::nan("") : d.fieldByName(QStringLiteral("Valor")).asFloat()};
        }
        return r;
    }

    static TOpcoesFluxo Opcoes()
    {
        // These options give four columns, numbered from 1 in the result: overdue receivables, 11
        // to 31 March, April and May. The tests below rely on that numbering. Forecasts of both
        // sides are on, so the 90 of April and the 25 of April count.
        TOpcoesFluxo o;
        o.DataBase = D(2026, 3, 11);
        o.Meses = 3;
        o.VencidosReceber = 1;
        o.PrevisoesPagamento = o.PrevisoesRecebimento = true;
        return o;
    }

    // What the fixture puts in a column, summed here from the movements.
    double Soma(const char *origem, const QString &prefixo, QDate de, QDate ate, bool vencidos = false) const
    {
        // The prefix does the work of the hierarchy, as a code begins with its superior's code:
        // "1" takes in 1, 101 and 102. With vencidos set, de and ate are ignored and pending
        // movements before the base date are summed. For "1" that is 100 overdue, then 250, 90 and
        // -30 in the three months.
        double s = 0;
        for (const Movimento &m : movimentos)
            if (QString::fromLatin1(m.origem) == QString::fromLatin1(origem) && QString::fromLatin1(m.categoria).startsWith(prefixo)
                && (vencidos ? (m.data < D(2026, 3, 11) && QString::fromLatin1(m.situacao) == u"P")
                             : (m.data >= de && m.data <= ate)))
                s += m.valor;
        return s;
    }
};

class Progresso : public TProgressoFluxo {
public:
    // Asked with the latest phase text each time the engine checks for a cancel. Left empty it
    // never cancels, and the test for emptiness is required, since calling an empty std::function
    // throws.
    std::function<bool(const QString &)> cancelarEm;
    QString ultima;
    void Fase(const QString &t) override { ultima = t; }
    bool Cancelado() override { return cancelarEm && cancelarEm(ultima); }
};

TEST_F(MotorNoBanco, FluxoPorCategoriaIgualAsSomas)
{
    // SetUp returns early when there is no data module, and without a fatal failure gtest still
    // runs the test body. The database tests therefore repeat this check before using the pointer.
    if (!ModuloDados)
        return;
    TdtmDadosFluxoCaixa motor;
    motor.qryBase = Modelo();
    ASSERT_TRUE(motor.GerarFluxo(Opcoes())) << presenter.texts().join(u'\n').toStdString();
    const auto r = Ler(motor, &ModuloDados->Empresa);
    // The first range starts at the base date, not on 1 March, so the 70 settled on 01/03 belongs
    // to no column: it is too early for March and, being settled, isn't overdue. The 80 of July
    // lies past the last range.
    const QDate meses[][2] = {{D(2026, 3, 11), D(2026, 3, 31)}, {D(2026, 4, 1), D(2026, 4, 30)}, {D(2026, 5, 1), D(2026, 5, 31)}};
    for (const char *origem : {"1", "2"})
        for (const char *item : {"1", "101", "102", "2", "201", "202"}) {
            const auto chave = [&](int col) { return std::make_tuple(QString::fromLatin1(origem), QString::fromLatin1(item), col); };
            // A category shows up only under the origin that has movements on it or below it, so
            // "1" with item 201 must have no row at all, not a row of zeros.
            if (QString::fromLatin1(item).left(1) != QString::fromLatin1(origem)) {
                EXPECT_EQ(r.count(chave(1)), 0u) << origem << item;
                continue;
            }
            const bool comLinha = r.count(chave(1)) > 0;
            // Checked before the r.at calls, which throw on a missing key. A line that exists must
            // have a row for every column, zeros included: payables have 0 in the overdue column.
            ASSERT_TRUE(comLinha) << origem << item;
            // column 1: overdue receivables only (payables have no overdue option here)
            EXPECT_NEAR(r.at(chave(1)).first, origem[0] == '1' ? Soma(origem, QString::fromLatin1(item), {}, {}, true) : 0, 1e-6)
                << origem << item;
            // Month c is result column c + 2, because numbering starts at 1 and the overdue column
            // comes first.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(r.at(chave(c + 2)).first, Soma(origem, QString::fromLatin1(item), meses[c][0], meses[c][1]), 1e-6)
                    << origem << item << c;
        }
    // the descriptions and labels of one line
    db::Dataset d;
    d.setConnection(&ModuloDados->Empresa);
    d.setSql(QStringLiteral("select Descrição, Período, Evoluir from ") + motor.NomeTabelaResultado()
             + QStringLiteral(" where Origem='1' and Item='101' order by Ordem"));
    d.open();
    QStringList lidas;
    for (; !d.eof(); d.next())
        lidas << d.field(0).asString() + u'|' + d.field(1).asString() + u'|' + d.field(2).asString();
    // The overdue column is marked N in Evoluir and the three periods S. March keeps its month
    // heading although it starts on the 11th.
    EXPECT_EQ(lidas, (QStringList{"Vendas|Vencido|N", "Vendas|mar/2026|S", "Vendas|abr/2026|S", "Vendas|mai/2026|S"}));
}

TEST_F(MotorNoBanco, RateioENivelNoBanco)
{
    if (!ModuloDados)
        return;
    TdtmDadosFluxoCaixa motor;
    motor.qryBase = Modelo();
    TOpcoesFluxo o = Opcoes();
    o.Ratear = true;
    o.Nivel = 1;
    // Forecast receipts stay on from Opcoes; they are needed here, as the 90 on category 1 is a
    // forecast and the only amount to apportion.
    o.Receber = true, o.Pagar = false, o.PrevisoesPagamento = false;
    ASSERT_TRUE(motor.GerarFluxo(o)) << presenter.texts().join(u'\n').toStdString();
    const auto r = Ler(motor, &ModuloDados->Empresa);
    // level 1 only: the one line of receipts, its own values including its descendants'
    ASSERT_EQ(r.size(), 4u);
    // The 90 is split into 45 for 101 and 45 for 102, then gathered again when those lines fold
    // into level 1, so apportioning must not change the total. In March the 200 on 101 and the 50
    // on 102 fold in the same way to 250.
    EXPECT_NEAR(r.at({"1", "1", 3}).first, 90, 1e-6);
    EXPECT_NEAR(r.at({"1", "1", 3}).second, 90, 1e-6);
    EXPECT_NEAR(r.at({"1", "1", 2}).first, 250, 1e-6);
    EXPECT_NEAR(r.at({"1", "1", 2}).second, 250, 1e-6);
}

TEST_F(MotorNoBanco, PorCentroDeCustoComRateio)
{
    if (!ModuloDados)
        return;
    TdtmDadosFluxoCaixa motor;
    motor.qryBase = Modelo();
    TOpcoesFluxo o = Opcoes();
    // The columns are these cost centres in this order, so the last part of the key is 1 for 01, 2
    // for 0101 and 3 for 0102. Centre 02 isn't listed, which leaves out the -30 receivable and the
    // 25 forecast posted on it.
    o.CentrosDeCusto = QStringList{QStringLiteral("01"), QStringLiteral("0101"), QStringLiteral("0102")};
    o.Ratear = true;
    ASSERT_TRUE(motor.GerarPorCentroDeCusto(o)) << presenter.texts().join(u'\n').toStdString();
    const auto r = Ler(motor, &ModuloDados->Empresa);
    // 01 takes what is posted on it and below; 90 on 01 splits into 45 and 45 below it, and the
    // category 1's own part again in halves to 101 and 102
    EXPECT_NEAR(r.at({"1", "101", 2}).first, 300 + 22.5, 1e-6);
    EXPECT_NEAR(r.at({"1", "102", 3}).first, 50 + 22.5, 1e-6);
    EXPECT_NEAR(r.at({"1", "1", 1}).first, 90 + 300 + 50, 1e-6);
    EXPECT_NEAR(r.at({"1", "1", 2}).first, 45 + 300, 1e-6);
    EXPECT_NEAR(r.at({"1", "1", 3}).first, 45 + 50, 1e-6);
    // No start or end date is set, so this report counts movements whatever their date: the 70
    // settled before the base date and the 80 of July are both in, and 70 + 40 + 80 gives 190.
    EXPECT_NEAR(r.at({"2", "2", 1}).first, 70 + 40 + 80, 1e-6);
}

TEST_F(MotorNoBanco, CancelarOuFalharNaoDeixaTabela)
{
    if (!ModuloDados)
        return;
    for (const QString fase : {QStringLiteral("Transferindo valores..."), QStringLiteral("Criando tabela temporária..."),
                               QStringLiteral("Analisando lançamentos...")}) {
        // The progress object is declared before the engine that keeps a pointer to it, so it is
        // destroyed after the engine.
        Progresso p;
        QString nome;
        TdtmDadosFluxoCaixa motor(&p);
        // Also notes the table's name while the run is going on, because the engine clears it when
        // it stops and there would be nothing left to look for. If the cancel comes before a table
        // is named, nome stays empty and the lookup below is skipped.
        p.cancelarEm = [&](const QString &ultima) {
            if (!motor.NomeTabelaResultado().isEmpty())
                nome = motor.NomeTabelaResultado();
            return ultima == fase;
        };
        motor.qryBase = Modelo();
        // Also fails if the engine never announces this exact phase text, since the run would then
        // finish and return true.
        EXPECT_FALSE(motor.GerarFluxo(Opcoes())) << fase.toStdString();
        EXPECT_TRUE(motor.NomeTabelaResultado().isEmpty());
        if (!nome.isEmpty()) {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QStringLiteral("select count(*) from ") + nome);
            EXPECT_ANY_THROW(d.open()) << nome.toStdString();
        }
    }
    // a missing rate stops the run with its message and leaves nothing
    TdtmDadosFluxoCaixa motor;
    motor.qryBase = Modelo();
    TOpcoesFluxo o = Opcoes();
    // With pending movements and forecasts off, the only movement left from the base date on is
    // the 200 settled on 11/03, which is why the message expected below names that day.
    o.Moeda = QStringLiteral("ZZZ");
    o.Pendentes = false;
    o.PrevisoesPagamento = o.PrevisoesRecebimento = false;
    EXPECT_FALSE(motor.GerarFluxo(o));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Valor não encontrado em 11/03/2026 para a moeda ZZZ")))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(motor.NomeTabelaResultado().isEmpty());
}

TEST_F(MotorNoBanco, DuasEstacoesCadaUmaComSeusValores)
{
    if (!ModuloDados)
        return;
    // the other workstation: a login of its own, so a connection of its own on either engine
    const QString login = QStringLiteral("fluxo_%1").arg(QCoreApplication::applicationPid());
    const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
    ModuloDados->ConcederAcessoBanco(login);
    // A copy of the company's connection string, in which only the user and password are replaced,
    // so both stations reach the same database. The password is the one CriarLogin returns, not
    // the one passed to it.
    QString conexao = ModuloDados->Empresa.connectionString();
    DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
    DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
    loginDaOutra = login;
    db::Connection outra(QStringLiteral("OutraEstacao"));
    outra.setConnectionString(conexao);
    outra.open();
    // The first engine uses the module's own connections, the second gets the other station's
    // company connection and shares the general one. outra is declared earlier, so it is still
    // alive when dali is destroyed.
    TdtmDadosFluxoCaixa daqui, dali(nullptr, &outra, &ModuloDados->Geral);
    daqui.qryBase = dali.qryBase = Modelo();
    TOpcoesFluxo receber = Opcoes(), pagar = Opcoes();
    // One station takes only receivables and the other only payables, so the origin in each row
    // tells which run wrote it and a mixed result can't go unnoticed.
    receber.Pagar = receber.PrevisoesPagamento = false;
    pagar.Receber = pagar.PrevisoesRecebimento = false;
    ASSERT_TRUE(daqui.GerarFluxo(receber)) << presenter.texts().join(u'\n').toStdString();
    ASSERT_TRUE(dali.GerarFluxo(pagar)) << presenter.texts().join(u'\n').toStdString();
    EXPECT_NE(daqui.NomeTabelaResultado(), dali.NomeTabelaResultado());
    const auto a = Ler(daqui, &ModuloDados->Empresa), b = Ler(dali, &outra);
    for (const auto &[k, v] : a)
        EXPECT_EQ(std::get<0>(k), QStringLiteral("1"));
    for (const auto &[k, v] : b)
        EXPECT_EQ(std::get<0>(k), QStringLiteral("2"));
    // The loops above pass on an empty map, so both results must also be shown to contain rows.
    EXPECT_FALSE(a.empty());
    EXPECT_FALSE(b.empty());
    // On the server neither connection sees the other's table (an SQLite company is one session per
    // process: there only the names keep two runs apart).
    if (!NoPostgres())
        return;
    db::Dataset d;
    d.setConnection(&outra);
    d.setSql(QStringLiteral("select count(*) from ") + daqui.NomeTabelaResultado());
    EXPECT_ANY_THROW(d.open());
}

} // namespace fluxo_teste

namespace fluxo_teste {

// The documents' movements as the view gives them, through the engine: a payable of two instalments
// split 60/40 over two categories, and a receivable without instalments or lines.
TEST_F(MotorNoBanco, DocumentosPelaVisao)
{
    if (!ModuloDados)
        return;
    auto &e = ModuloDados->Empresa;
    e.execute(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                             "values (901, 'Comum', 7, '2026-03-01', '2026-03-20', 300, 'P')"));
    // The instalments add up to the document's 300, and so do the category lines below: 180 and
    // 120, the 60/40 split. The second instalment fell due at 200 but was paid at 210, two days
    // late, so the figures show which value and date were used.
    e.execute(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (901, '2026-03-20', 100, 'P')"));
    e.execute(QStringLiteral("insert into DOCPAGVC (NUMINT, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) "
                             "values (901, '2026-04-20', 200, 'Q', '2026-04-22', 210)"));
    e.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (901, '201', '0101', 180), "
                             "(901, '202', '02', 120)"));
    // Issued before the base date but due on 05/05, so it lands in May only if the due date is the
    // one taken.
    e.execute(QStringLiteral("insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAVENC, VALOR, SITPGTO) "
                             "values (902, 'Comum', 8, '2026-03-01', '2026-05-05', 55, '')"));
    TdtmDadosFluxoCaixa motor;
    // Reads the view and not the fixture's table, so the fixture's movements play no part here.
    // The aliases are the names the engine's conditions and grouping refer to, and both markers
    // must be present. Settled rows take payment date and paid value; the others take the forecast
    // date and value when there are any, else the due ones.
    motor.qryBase = QStringLiteral(
        "select * from(select * from(\n"
        "select * from (select case when FLUXO='+' then '1' else '2' end as Origem, NUMCAD as Cadastro, CONTAEV as Categoria,\n"
        "CONTACC as CentroDeCusto, case when SITPGTO='Q' then DATAPGTO else coalesce(\"DataPrevisão\", DATAVENC) end as Data,\n"
        "case when SITPGTO='Q' then VALORPAGO else coalesce(\"ValorPrevisão\", VALOR) end as Valor, SITPGTO as Situação,\n"
        "CODCONTA as Conta, TIPO as Tipo from DocfinGCls) contas /*WHERE DE CONTAS*/\n"
        ") a) b /*WHERE DAS OPCOES*/");
    TOpcoesFluxo o = Opcoes();
    // Lines are now customers and suppliers, so the items below are 7, the supplier of the
    // payable, and 8, the customer of the receivable.
    o.Linhas = Discriminacao::Cadastro;
    ASSERT_TRUE(motor.GerarFluxo(o)) << presenter.texts().join(u'\n').toStdString();
    const auto r = Ler(motor, &ModuloDados->Empresa);
    EXPECT_NEAR(r.at({"2", "7", 2}).first, 100, 1e-6);
    EXPECT_NEAR(r.at({"2", "7", 3}).first, 210, 1e-6); // settled: paid value at the payment date
    EXPECT_NEAR(r.at({"1", "8", 4}).first, 55, 1e-6);  // a blank situation is pending
    o.Linhas = Discriminacao::Categoria;
    TdtmDadosFluxoCaixa porCategoria;
    porCategoria.qryBase = motor.qryBase;
    ASSERT_TRUE(porCategoria.GerarFluxo(o)) << presenter.texts().join(u'\n').toStdString();
    const auto c = Ler(porCategoria, &ModuloDados->Empresa);
    // Each instalment is divided by the document's 60/40 split: 100 into 60 and 40, and the paid
    // 210 into 126 and 84. Category 2 brings the two parts of April back to 210.
    EXPECT_NEAR(c.at({"2", "201", 2}).first, 60, 1e-6);
    EXPECT_NEAR(c.at({"2", "202", 2}).first, 40, 1e-6);
    EXPECT_NEAR(c.at({"2", "201", 3}).first, 126, 1e-6);
    EXPECT_NEAR(c.at({"2", "2", 3}).first, 210, 1e-6);
}

} // namespace fluxo_teste

namespace fluxo_teste {

// A settled movement counts in the currency's units at the last quotation up to its payment date.
TEST_F(MotorNoBanco, MoedaPelaUltimaCotacao)
{
    if (!ModuloDados)
        return;
    ModuloDados->Geral.execute(QStringLiteral("insert into LCBA5 (A05_CODMOE, A05_DATMOE, A05_VALDIA) values "
                                              "('USD', '2026-03-01', 5), ('USD', '2026-03-10', 4), ('USD', '2026-03-12', 0), "
                                              "('USD', '2026-03-20', 2)"));
    TdtmDadosFluxoCaixa motor;
    motor.qryBase = Modelo();
    TOpcoesFluxo o = Opcoes();
    o.Moeda = QStringLiteral("USD");
    o.Pendentes = false;
    o.PrevisoesPagamento = o.PrevisoesRecebimento = false;
    ASSERT_TRUE(motor.GerarFluxo(o)) << presenter.texts().join(u'\n').toStdString();
    const auto r = Ler(motor, &ModuloDados->Empresa);
    // 200 settled on 11/03 takes the quotation of 10/03, which is 4, and gives 50. The 5 is older
    // and the 2 comes after the payment.
    EXPECT_NEAR(r.at({"1", "101", 2}).first, 200.0 / 4, 1e-6);

    // The database's function takes the same quotation as the engine, and fails alike without one.
    const auto valor = [](const QString &moeda, const QString &dia) -> QString {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setSql(QStringLiteral("select dbo.BuscarValorMoeda(:M, :D) as Valor"));
        // An empty currency is bound as NULL, and the function then answers 1, which leaves a
        // value unchanged when divided by it.
        q.paramByName(QStringLiteral("M")).setValue(moeda.isEmpty() ? QVariant() : QVariant(moeda));
        q.paramByName(QStringLiteral("D")).setValue(QDateTime(QDate::fromString(dia, Qt::ISODate), QTime()));
        // An error comes back as its message, so values and failures can both be compared as text.
        // A failure in the table of cases then shows the message where a number was expected.
        try {
            q.open();
            return QString::number(q.field(0).asFloat());
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    };
    const std::vector<std::tuple<QString, QString, QString>> casos{
        {"USD", "2026-03-11", "4"},  // the last quotation up to the day
        {"USD", "2026-03-12", "4"},  // a zero quotation is no quotation
        {"USD", "2026-03-20", "2"},
        {"", "2026-03-20", "1"},     // no currency: the value as stored
    };
    for (const auto &[moeda, dia, esperado] : casos)
        EXPECT_EQ(valor(moeda, dia), esperado) << moeda.toStdString() << " " << dia.toStdString();
    EXPECT_TRUE(valor(QStringLiteral("USD"), QStringLiteral("2026-02-28")).contains(QString::fromUtf8("Valor não encontrado em 28/02/2026 para a moeda USD")))
        << valor(QStringLiteral("USD"), QStringLiteral("2026-02-28")).toStdString();

    // The engine stops the run on a movement without a quotation, naming its date.
    ModuloDados->Geral.execute(QStringLiteral("delete from LCBA5 where A05_CODMOE='USD' and A05_DATMOE<'2026-03-20'"));
    // Only the quotation of 20/03 is left, later than the 200 settled on 11/03. A later quotation
    // must not be used in its place, so the run has to stop and leave no result table.
    TdtmDadosFluxoCaixa semCotacao;
    semCotacao.qryBase = Modelo();
    EXPECT_FALSE(semCotacao.GerarFluxo(o));
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Valor não encontrado em ")))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(semCotacao.NomeTabelaResultado().isEmpty());
}

} // namespace fluxo_teste
