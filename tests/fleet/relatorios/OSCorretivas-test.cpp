// The corrective orders' totals and statistics on one fleet: corrective orders of two branches
// with normal, impeditive, compartment and subassembly items (and items with both, which no kind
// takes), pre-use and predictive subtypes, an order without place, a preventive order, orders
// closed months after their request (SQLite, and PostgreSQL in the _postgres run).
#include "Repositorio/core/Excecoes.h"
#include "fleet/os/FrotaDaOS.h"
#include "fleet/relatorios/OSCorretivas.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "support/PreviaPdfEPlanilha.h"
#include "support/ExportacaoDeTexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::textos;

namespace {

// Exercises the corrective-order totals, the monthly statistics and the check boxes that choose
// the kinds of items, from the tables up to preview, PDF and workbook. The fixture sets up two
// branches, two equipment groups and one machine in each group; tests add orders with Ordem and
// their items with Item, in that sequence. Marco sets the period and Marcar the kinds before a
// window is previewed. A derived fixture adds a fixed set of orders for the statistics, which are
// checked both through the functions that build and read them and through the window.
class OSCorretivas : public FrotaDaOS {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base set-up does not stop this function by itself, so the
        // state is tested before anything is inserted.
        FrotaDaOS::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        for (const char *sql : {
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz'), ('02', 'Obras')",
                 "insert into GRUPOEQSM (CODIGO, DESCRICAO) values ('CARG', 'Carregadeiras'), ('CAM', 'Caminhões')",
                 "insert into MODELOSM (CODIGO, DESCRICAO, Ativo, Grupo) values ('CMH', 'Caminhão', 'S', 'CAM')",
                 "insert into Veículo (Veículo, Descrição, MODELO, UnidadeMedidor, Local, Situação) values "
                 "(1, 'Carregadeira 1', 'CAT', 'H', 'PAT', 'Ativo'), (2, 'Caminhão 2', 'CMH', 'K', 'OF1', 'Ativo')",
                 "insert into EQUIPSM (Veículo, PREFIXO, MODELO, grupo) values (1, 'CR-01', 'CAT', 'CARG'), (2, 'CM-02', 'CMH', 'CAM')",
             })
            Sql(QString::fromUtf8(sql));
    }
    // Inserts one order. `tiposv` is 'C' for the corrective orders and 'P' for the preventive ones
    // used as counterexamples; `local`, `subtipo` and `fim` accept a null pointer, which is stored
    // as SQL null. An order with a null `fim` is still open.
    static void Ordem(const char *codigo, char tiposv, const char *equipamento, const char *local, const char *pedida, const char *subtipo,
                      const char *fim)
    {
        // Adds the quotes only around a real value, so a null pointer becomes the keyword null and
        // not the text 'null'. Quotes inside the value are not doubled, so the test data must not
        // contain any.
        const auto texto = [](const char *v) { return v ? QStringLiteral("'%1'").arg(QString::fromUtf8(v)) : QStringLiteral("null"); };
        Sql(QStringLiteral("insert into OSINTERNASM (CODOS, TIPOOS, TIPOSV, EQUIPAMENTO, Local, DATASOLIC, SUBTIPO, DATAFIM) "
                           "values ('%1', 'M', '%2', '%3', %4, '%5', %6, %7)")
                .arg(QLatin1String(codigo), QChar::fromLatin1(tiposv), QLatin1String(equipamento), texto(local), QLatin1String(pedida), texto(subtipo),
                     texto(fim)));
    }
    // An item: its compartment, subassembly, impeditive flag and realisation.
    static void Item(const char *ordem, const char *compartimento, const char *subconjunto, char impeditivo, const char *realizado = nullptr)
    {
        // The compartment and the date are quoted here, while the subassembly goes into the
        // statement bare, as a number.
        const auto texto = [](const char *v) { return v ? QStringLiteral("'%1'").arg(QLatin1String(v)) : QStringLiteral("null"); };
        // The order's key is looked up by its code. With an unknown code the select finds no row
        // and nothing is inserted, without an error, so the matching Ordem call must come first.
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, CODSERVICO, TIPO, COMPARTIMENTO, SUBCONJUNTO, ItemImpeditivo, DATAREAL) "
                           "select NUMOS, 'LB01', 'C', %1, %2, '%3', %4 from OSINTERNASM where CODOS = '%5'")
                .arg(texto(compartimento), subconjunto ? QLatin1String(subconjunto) : QLatin1String("null"), QChar::fromLatin1(impeditivo),
                     texto(realizado), QLatin1String(ordem)));
    }
    // Sets the period's two ends; the default is March 2026, into which most of the orders of the
    // totals test fall.
    static void Marco(QDateEdit *ini, QDateEdit *fim, const QDate &a = QDate(2026, 3, 1), const QDate &b = QDate(2026, 3, 31))
    {
        ini->setDate(a);
        fim->setDate(b);
    }
    static void Marcar(TCaixasDosTiposCorretivos &t, const QString &tipos)
    {
        // the parents first: a sub-option is enabled by its parent
        for (const auto &[letra, caixa] : {std::pair{u'N', t.cbxNormal}, std::pair{u'P', t.cbxPreuso}, std::pair{u'I', t.cbxImpeditivas},
                                           std::pair{u'C', t.cbxCompartimento}, std::pair{u'D', t.cbxPreditivas}, std::pair{u'S', t.cbxSubconjunto}})
            caixa->setChecked(false);
        // N comes before P and I, and C before D, because the parent's box has to be on before its
        // sub-options are set.
        for (const auto &[letra, caixa] : {std::pair{u'N', t.cbxNormal}, std::pair{u'P', t.cbxPreuso}, std::pair{u'I', t.cbxImpeditivas},
                                           std::pair{u'C', t.cbxCompartimento}, std::pair{u'D', t.cbxPreditivas}, std::pair{u'S', t.cbxSubconjunto}})
            if (tipos.contains(letra))
                caixa->setChecked(true);
    }
};

// Kinds, branch, place and group choose the items; an item with a compartment and a subassembly
// is never counted; "OS de Pré-uso" keeps only pre-use orders; an order without place counts under
// its equipment's.
TEST_F(OSCorretivas, TotaisPorTipo)
{
    // C1 is closed and has two plain items, one on a compartment, and one with both compartment
    // and subassembly that must not count. None of the items in this test has a realisation date,
    // so the realised column can only come from the order's own closing date.
    Ordem("C1", 'C', "CR-01", "PAT", "2026-03-05", nullptr, "2026-03-15");
    Item("C1", nullptr, nullptr, 'N');
    Item("C1", nullptr, nullptr, 'S');
    Item("C1", "MOT", nullptr, 'N');
    Item("C1", "MOT", "1", 'N');
    // C2 has no place of its own; the "N" case filtered by PAT still expects 4, which needs C2's
    // two items to be found through CR-01's place.
    Ordem("C2", 'C', "CR-01", nullptr, "2026-03-08", "Pré-uso", nullptr);
    Item("C2", nullptr, nullptr, 'S');
    Item("C2", nullptr, nullptr, 'N');
    Ordem("C3", 'C', "CM-02", "X2", "2026-03-20", "Preditiva", "2026-03-25");
    Item("C3", "MOT", nullptr, 'N');
    Item("C3", nullptr, "2", 'N');
    Item("C3", "TRA", "3", 'S');
    // P1 is preventive and C0 was requested on 27 February, before the period, so neither may add
    // to a total.
    Ordem("P1", 'P', "CR-01", "PAT", "2026-03-06", nullptr, nullptr);
    Item("P1", nullptr, nullptr, 'N');
    Ordem("C0", 'C', "CR-01", "PAT", "2026-02-27", nullptr, nullptr);
    Item("C0", nullptr, nullptr, 'N');
    TTotalizacaoDeOSC j;
    Marco(j.edtDataini, j.edtDatafim);
    struct Caso {
        const char *tipos, *filial, *local, *grupo, *linha;
    };
    // The line is total, realised and pending. "N" counts two plain items of C1 and two of C2,
    // giving 4|2|2 as only C1 is closed. "NCS" adds the compartment items of C1 and C3 and the
    // subassembly item of C3: 7|5|2. Branch 01 removes C3's two: 5|3|2. Without a matching item
    // the total prints 0 and the other two cells stay empty.
    for (const Caso &c : {Caso{"N", "", "", "", "4|2|2"}, Caso{"NP", "", "", "", "2|0|2"}, Caso{"NPI", "", "", "", "1|0|1"},
                          Caso{"C", "", "", "", "2|2|0"}, Caso{"CD", "", "", "", "1|1|0"}, Caso{"S", "", "", "", "1|1|0"},
                          Caso{"NCS", "", "", "", "7|5|2"}, Caso{"NCS", "01", "", "", "5|3|2"}, Caso{"N", "", "PAT", "", "4|2|2"},
                          Caso{"NCS", "", "", "CAM", "2|2|0"}, Caso{"N", "02", "", "", "0||"},
                          // a typed code reaches the statement as a value
                          Caso{"N", "0'1", "", "", "0||"}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(c.tipos), QLatin1String(c.filial), QLatin1String(c.local), QLatin1String(c.grupo)).toStdString());
        Marcar(j.Tipos, QLatin1String(c.tipos));
        j.edtFilial->setText(QLatin1String(c.filial));
        j.edtLocal->setText(QLatin1String(c.local));
        j.edtGrupo->setText(QLatin1String(c.grupo));
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        const QStringList t = textos(tela->Preparado(), QStringLiteral("DetTotal")), r = textos(tela->Preparado(), QStringLiteral("DetRealizadas")),
                          p = textos(tela->Preparado(), QStringLiteral("DetPendentes"));
        // The report must print one total line even when nothing matches; stopping here also
        // protects the t[0] access below.
        ASSERT_EQ(t.size(), 1);
        EXPECT_EQ(t[0] + u'|' + r.value(0) + u'|' + p.value(0), QLatin1String(c.linha));
    }
    // a branch lists only its places in the place list
    j.edtFilial->setText(QStringLiteral("02"));
    // The combo is reached by its object name, so renaming the widget in the window breaks this
    // test.
    QComboBox *locais = j.findChild<QComboBox *>(QStringLiteral("cbxLocal"));
    ASSERT_NE(locais, nullptr);
    // Two entries remain for branch 02, with X2 at index 1; clearing the branch brings the list
    // back to four, so it follows the text of the branch field as it changes.
    EXPECT_EQ(locais->count(), 2);
    EXPECT_EQ(locais->itemData(1).toString(), QStringLiteral("X2"));
    j.edtFilial->clear();
    EXPECT_EQ(locais->count(), 4);
    // the title and filter as printed
    Marcar(j.Tipos, QStringLiteral("NPICDS"));
    j.edtFilial->setText(QStringLiteral("01"));
    j.edtLocal->clear();
    j.edtGrupo->setText(QStringLiteral("CAM"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    // With all six kinds on, each sub-option's words follow those of its parent, and "e" joins the
    // three main kinds.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memTitulo")),
              QStringList{QString::fromUtf8("OS corretivas regulares de pré-uso impeditivas e em compartimento preditivas e em subconjunto")});
    // The filter names the branch and the group by description, not by the typed codes 01 and CAM,
    // and an empty place adds no line.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memFiltro")),
              QStringList{QString::fromUtf8("Período de análise: 01/03/2026 até 31/03/2026\r\nFilial: Matriz\r\nGrupo: Caminhões")});
}

// The kind boxes hang from each other; the checks stop the run before anything is read.
TEST_F(OSCorretivas, CaixasEVerificacoes)
{
    TTotalizacaoDeOSC j;
    TCaixasDosTiposCorretivos &t = j.Tipos;
    Marcar(t, {});
    // With both parents off, their sub-options cannot be chosen.
    EXPECT_FALSE(t.cbxPreditivas->isEnabled());
    EXPECT_FALSE(t.cbxPreuso->isEnabled());
    EXPECT_FALSE(t.cbxImpeditivas->isEnabled());
    Marcar(t, QStringLiteral("NPI"));
    EXPECT_TRUE(t.cbxImpeditivas->isChecked());
    // Unchecking the parent must also uncheck its sub-options, not just disable them; otherwise a
    // greyed box could still restrict the items.
    t.cbxNormal->setChecked(false);
    EXPECT_FALSE(t.cbxPreuso->isChecked());
    EXPECT_FALSE(t.cbxImpeditivas->isChecked());
    EXPECT_FALSE(t.cbxImpeditivas->isEnabled());
    // A single kind has no joining "e"; "CDS" shows that the predictive words stay with the
    // compartment, ahead of the subassembly.
    for (const auto &[tipos, titulo] : {std::pair{"N", "OS corretivas regulares"}, std::pair{"C", "OS corretivas em compartimento"},
                                        std::pair{"NS", "OS corretivas regulares e em subconjunto"},
                                        std::pair{"CDS", "OS corretivas em compartimento preditivas e em subconjunto"}}) {
        Marcar(t, QLatin1String(tipos));
        EXPECT_EQ(j.ObterTitulo(), QString::fromUtf8(titulo));
    }
    Marcar(t, {});
    try {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
        // Reached only if the preview opens without an error. FAIL records the failure and
        // returns; it does not throw, so the handler below cannot hide it.
        FAIL() << "sem tipo";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("É preciso informar pelo menos um tipo."));
    }
    // The statistics window needs a branch as well as a kind. One kind is checked here so that the
    // missing branch is the error that appears.
    TEstatisticasDeOSC e;
    Marcar(e.Tipos, QStringLiteral("N"));
    try {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(e.Visualizar());
        FAIL() << "sem filial";
    } catch (const EErro &erro) {
        EXPECT_EQ(QString::fromUtf8(erro.what()), QString::fromUtf8("É preciso informar a filial."));
    }
}

// The months' names and the explanations are the report's own texts; the percentage never
// divides by zero.
TEST_F(OSCorretivas, MesesExplicacoesEPercentual)
{
    QStringList meses;
    for (int m = 1; m <= 12; ++m)
        meses << NomeDoMes(QDate(2024, m, 17));
    EXPECT_EQ(meses.join(u' '), QStringLiteral("Jan/2024 Fev/2024 Mar/2024 Abr/2024 Mai/2024 Jun/2024 Jul/2024 Ago/2024 Set/2024 Out/2024 Nov/2024 Dez/2024"));
    // The position in this table is also the index used in the window's type box: the page test
    // selects index 1 and expects the explanation of entry 1.
    EXPECT_STREQ(kTiposDeEstatistica[0].nome, "Mensal por Abertura");
    EXPECT_STREQ(kTiposDeEstatistica[1].nome, "Período Geral");
    EXPECT_STREQ(kTiposDeEstatistica[2].nome, "Período Acumulado");
    // The closing words are held together by no-break spaces (U+00A0); ordinary spaces in the text
    // would make this comparison fail.
    EXPECT_TRUE(QString::fromUtf8(kTiposDeEstatistica[0].explicacao).endsWith(QString::fromUtf8("qualquer\u00a0mês\u00a0posterior.")));
    // Closed, opened and the expected percentage, rounded to two places: 1 of 3 gives 33.33 and 2
    // of 3 gives 66.67. With nothing opened, 3 closed gives 300, and 0 closed gives 0.
    for (const auto &[f, a, p] : {std::tuple{3.0, 0.0, 300.0}, std::tuple{1.0, 3.0, 33.33}, std::tuple{2.0, 3.0, 66.67}, std::tuple{0.0, 0.0, 0.0}})
        EXPECT_DOUBLE_EQ(PercentualFechado(f, a), p) << f << "/" << a;
}

// Adds six orders to the two-branch fleet, of which only E1, E2 and E3 should reach the figures
// for normal items in branch 01. The others each miss one condition, so a filter that stops
// working changes the expected numbers.
class EstatisticasDeOSC : public OSCorretivas {
protected:
    void SetUp() override
    {
        OSCorretivas::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // requested in March, closed in May
        Ordem("E1", 'C', "CR-01", "PAT", "2026-03-10", nullptr, "2026-05-20");
        Item("E1", nullptr, nullptr, 'N', "2026-05-18");
        // The earlier realisation is inserted after the later one, so an order's closing month has
        // to come from the latest date, May, and not from the last row inserted.
        Item("E1", nullptr, nullptr, 'N', "2026-04-02");
        Ordem("E2", 'C', "CM-02", "OF1", "2026-03-12", nullptr, nullptr);
        Item("E2", nullptr, nullptr, 'N');
        // requested before the period, closed in April
        Ordem("E3", 'C', "CR-01", "PAT", "2026-01-05", nullptr, "2026-04-11");
        Item("E3", nullptr, nullptr, 'N', "2026-04-10");
        // no kind: a compartment and a subassembly
        Ordem("E4", 'C', "CR-01", "PAT", "2026-03-15", nullptr, "2026-03-21");
        Item("E4", "MOT", "1", 'N', "2026-03-20");
        // another branch, and a preventive
        Ordem("E5", 'C', "CM-02", "X2", "2026-03-16", nullptr, nullptr);
        Item("E5", nullptr, nullptr, 'N');
        Ordem("E6", 'P', "CR-01", "PAT", "2026-03-16", nullptr, nullptr);
        Item("E6", nullptr, nullptr, 'N');
    }
    // "Mês Tipo Val" a row.
    static QStringList Figuras(const std::vector<TLinhaDaEstatistica> &linhas)
    {
        QStringList r;
        for (const TLinhaDaEstatistica &l : linhas)
            r << QStringLiteral("%1 %2 %3").arg(l.Mes, l.Tipo, QString::number(l.Val));
        return r;
    }
    // Builds the four expected rows of one month, in the order in which the statistics deliver
    // them: opened, closed, pending, percentage.
    static QStringList Mes(const char *mes, double a, double f, double p, double pc)
    {
        const QString m = QLatin1String(mes);
        return {m + QStringLiteral(" Abertos ") + QString::number(a), m + QStringLiteral(" Fechados ") + QString::number(f),
                m + QStringLiteral(" Pendentes ") + QString::number(p), m + QStringLiteral(" Percentual ") + QString::number(pc)};
    }
};

// Each kind of statistics over the same orders: "Mensal por Abertura" closes an order in its
// request month, "Período Geral" in its last realisation's; a month without opened orders gives
// the closed count times 100; "Período Acumulado" accumulates and has no total.
TEST_F(EstatisticasDeOSC, TresTipos)
{
    TTiposCorretivos normal;
    normal.Normal = true;
    db::Connection &c = ModuloDados->Empresa;
    const QDate ini(2026, 3, 1), fim(2026, 5, 31);
    MontarTabelaDeEstatisticas(c, TTipoDeEstatistica::MensalPorAbertura, normal, ini, fim, QStringLiteral("01"));
    // E1 and E2 were requested in March and E1 is closed, hence 2, 1, 1 and 50%. E3 is absent
    // because its request precedes the period, and E1's closing in May creates no row for May.
    EXPECT_EQ(Figuras(LerEstatisticas(c, TTipoDeEstatistica::MensalPorAbertura, fim)), Mes("Mar/2026", 2, 1, 1, 50) + Mes("Total", 2, 1, 1, 50));
    MontarTabelaDeEstatisticas(c, TTipoDeEstatistica::PeriodoGeral, normal, ini, fim, QStringLiteral("01"));
    const std::vector<TLinhaDaEstatistica> geral = LerEstatisticas(c, TTipoDeEstatistica::PeriodoGeral, fim);
    // March opens E1 and E2; April closes E3 and May closes E1. A month with a closing and no
    // opening has -1 pending and 100%. The total is 2 opened and 2 closed, so E3's closing counts
    // although its January request does not.
    EXPECT_EQ(Figuras(geral), Mes("Mar/2026", 2, 0, 2, 0) + Mes("Abr/2026", 0, 1, -1, 100) + Mes("Mai/2026", 0, 1, -1, 100) + Mes("Total", 2, 2, 0, 100));
    // the total after every month
    EXPECT_EQ(geral.back().Data, QDate(2026, 6, 1));
    MontarTabelaDeEstatisticas(c, TTipoDeEstatistica::PeriodoAcumulado, normal, ini, fim, QStringLiteral("01"));
    // The running sums are 2 opened throughout and 0, 1, 2 closed, so pending falls from 2 to 0
    // while the percentage rises from 0 to 50 and 100.
    EXPECT_EQ(Figuras(LerEstatisticas(c, TTipoDeEstatistica::PeriodoAcumulado, fim)),
              Mes("Mar/2026", 2, 0, 2, 0) + Mes("Abr/2026", 2, 1, 1, 50) + Mes("Mai/2026", 2, 2, 0, 100));
}

// The window end to end: its texts on the page and the month's figures.
TEST_F(EstatisticasDeOSC, Pagina)
{
    TEstatisticasDeOSC j;
    Marco(j.edtDataini, j.edtDatafim, QDate(2026, 3, 1), QDate(2026, 5, 31));
    j.edtFilial->setText(QStringLiteral("01"));
    // Index 1 is "Período Geral", the kind whose months include closings without openings.
    j.cbxTipo->setCurrentIndex(1);
    Marcar(j.Tipos, QStringLiteral("N"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(j.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memTitulo")),
              QStringList{QString::fromUtf8("OS corretivas regulares - Período de análise: 01/03/2026 até 31/05/2026 - Filial: Matriz")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memTipo")), QStringList{QString::fromUtf8("Estatísticas de OS Corretivas Período Geral")});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memExplicacao")), QStringList{QString::fromUtf8(kTiposDeEstatistica[1].explicacao)});
    // the months side by side with the total last, a line per figure
    QStringList meses;
    // Three months and the total fill four of the block's six header cells; the two left over must
    // still print, with empty text.
    for (int i = 0; i < TEstatisticasDeOSCVisualizacao::kMesesPorBloco; ++i)
        meses << textos(tela->Preparado(), QStringLiteral("CabMes%1").arg(i));
    EXPECT_EQ(meses, (QStringList{QStringLiteral("Mar/2026"), QStringLiteral("Abr/2026"), QStringLiteral("Mai/2026"), QStringLiteral("Total"), QString(), QString()}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetTipo")),
              (QStringList{QStringLiteral("Abertos"), QStringLiteral("Fechados"), QStringLiteral("Pendentes"), QStringLiteral("Percentual")}));
    // Column 1 is April, where only E3's closing falls; column 3, checked next, is the total.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetVal1")),
              (QStringList{QStringLiteral("0,00"), QStringLiteral("1,00"), QStringLiteral("-1,00"), QStringLiteral("100,00")}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetVal3")),
              (QStringList{QStringLiteral("2,00"), QStringLiteral("2,00"), QStringLiteral("0,00"), QStringLiteral("100,00")}));
}

// Eight months and the total: two blocks, the second with three months, each block with the
// four figures, each cell the figure of its own month and kind.
TEST_F(EstatisticasDeOSC, MesesEmBlocos)
{
    std::vector<TLinhaDaEstatistica> linhas;
    const char *nomes[] = {"Abertos", "Fechados", "Pendentes", "Percentual"};
    // Nine columns, the last being the total. Each value encodes its place as ten times the column
    // plus the kind: column 6, kind 1 gives 61, the "Abertos" figure of M7. A misplaced cell
    // therefore identifies itself.
    for (int m = 0; m < 9; ++m)
        for (int o = 1; o <= 4; ++o)
            linhas.push_back({o, QString::fromLatin1(nomes[o - 1]), m == 8 ? QStringLiteral("Total") : QStringLiteral("M%1").arg(m + 1),
                              QDate(2025, 1, 1).addMonths(m), double(m * 10 + o)});
    // given out of date order, as the statement may
    std::swap(linhas[0], linhas[4]);
    TEstatisticasDeOSCVisualizacao v;
    v.Preencher(linhas);
    QStringList lidas;
    for (v.Cruzada.first(); !v.Cruzada.eof(); v.Cruzada.next()) {
        QStringList l{v.Cruzada.fieldByName(QStringLiteral("Bloco")).asString(), v.Cruzada.fieldByName(QStringLiteral("Tipo")).asString()};
        for (int i = 0; i < TEstatisticasDeOSCVisualizacao::kMesesPorBloco; ++i) {
            const db::Field &val = v.Cruzada.fieldByName(QStringLiteral("V%1").arg(i));
            // A null value becomes empty text, unlike a real 0, so the three unused slots of the
            // second block read "=" with neither title nor number.
            l << v.Cruzada.fieldByName(QStringLiteral("T%1").arg(i)).asString() + u'=' + (val.isNull() ? QString() : QString::number(val.asFloat()));
        }
        lidas << l.join(u'|');
    }
    EXPECT_EQ(lidas, (QStringList{QStringLiteral("1|Abertos|M1=1|M2=11|M3=21|M4=31|M5=41|M6=51"), QStringLiteral("1|Fechados|M1=2|M2=12|M3=22|M4=32|M5=42|M6=52"),
                                  QStringLiteral("1|Pendentes|M1=3|M2=13|M3=23|M4=33|M5=43|M6=53"),
                                  QStringLiteral("1|Percentual|M1=4|M2=14|M3=24|M4=34|M5=44|M6=54"), QStringLiteral("2|Abertos|M7=61|M8=71|Total=81|=|=|="),
                                  QStringLiteral("2|Fechados|M7=62|M8=72|Total=82|=|=|="), QStringLiteral("2|Pendentes|M7=63|M8=73|Total=83|=|=|="),
                                  QStringLiteral("2|Percentual|M7=64|M8=74|Total=84|=|=|=")}));
}

// Two workstations run the statistics at once and the second fails half way: the first's rows
// are whole, each connection having its own.
TEST_F(EstatisticasDeOSC, DuasExecucoesAoMesmoTempo)
{
    TTiposCorretivos normal;
    normal.Normal = true;
    db::Connection &a = ModuloDados->Empresa;
    // A second connection stands for the other workstation; both work on the same orders.
    db::Connection &b = OutraEstacao();
    const QDate ini(2026, 3, 1), fim(2026, 5, 31);
    MontarTabelaDeEstatisticas(a, TTipoDeEstatistica::PeriodoGeral, normal, ini, fim, QStringLiteral("01"));
    const QStringList antes = Figuras(LerEstatisticas(a, TTipoDeEstatistica::PeriodoGeral, fim));
    // The last argument is a callback run during the build; throwing from it interrupts the second
    // run, and the error must reach the caller.
    EXPECT_THROW(MontarTabelaDeEstatisticas(b, TTipoDeEstatistica::MensalPorAbertura, normal, ini, fim, QStringLiteral("01"),
                                            [] { throw EErro(QStringLiteral("falha")); }),
                 EErro);
    EXPECT_EQ(Figuras(LerEstatisticas(a, TTipoDeEstatistica::PeriodoGeral, fim)), antes);
    // The first connection's rows are also readable as accumulated: three months of four figures
    // and no total make 12.
    EXPECT_EQ(Figuras(LerEstatisticas(a, TTipoDeEstatistica::PeriodoAcumulado, fim)).size(), 12);
    // and the second, run again, has its own rows beside the first's
    MontarTabelaDeEstatisticas(b, TTipoDeEstatistica::MensalPorAbertura, normal, ini, fim, QStringLiteral("01"));
    // By opening month there is only March and the total, four figures each, so 8 rows.
    EXPECT_EQ(Figuras(LerEstatisticas(b, TTipoDeEstatistica::MensalPorAbertura, fim)).size(), 8);
    EXPECT_EQ(Figuras(LerEstatisticas(a, TTipoDeEstatistica::PeriodoGeral, fim)), antes);
}

// The PDF and the workbook print the preview's figures.
TEST_F(EstatisticasDeOSC, PdfEPlanilhaComOsNumerosDaPrevia)
{
    TEstatisticasDeOSC j;
    Marco(j.edtDataini, j.edtDatafim, QDate(2026, 3, 1), QDate(2026, 5, 31));
    j.edtFilial->setText(QStringLiteral("01"));
    j.cbxTipo->setCurrentIndex(0);
    Marcar(j.Tipos, QStringLiteral("N"));
    // Removes the exported files when it goes out of scope, so it must outlive both exports.
    QTemporaryDir saida;
    const QString pdf = saida.filePath(QStringLiteral("e.pdf")), xlsx = saida.filePath(QStringLiteral("e.xlsx"));
    const QString texto = testsupport::TextoDoPdfExportado(j, pdf);
    // The patterns are regular expressions: " +" accepts any number of spaces between the label
    // and its figure, as the width of the gap in the extracted text is not fixed.
    for (const char *linha : {"Mar/2026", "Abertos +2,00", "Fechados +1,00", "Pendentes +1,00", "Percentual +50,00", "Total"})
        EXPECT_TRUE(texto.contains(QRegularExpression(QString::fromLatin1(linha)))) << linha << "\n" << texto.toStdString();
    const QString celulas = testsupport::CelulasDaPlanilhaExportada(j, xlsx);
    // The workbook is searched for "50", without the two decimals that the PDF prints.
    for (const char *v : {"Mar/2026", "Abertos", "Percentual", "Total", "50"})
        EXPECT_TRUE(celulas.contains(QString::fromLatin1(v))) << v;
}

// The cross table's month titles and every cell reach the PDF and the workbook as previewed.
TEST_F(EstatisticasDeOSC, TabelaCruzadaEmPdfEPlanilha)
{
    TEstatisticasDeOSC j;
    Marco(j.edtDataini, j.edtDatafim, QDate(2026, 3, 1), QDate(2026, 5, 31));
    j.edtFilial->setText(QStringLiteral("01"));
    j.cbxTipo->setCurrentIndex(1);
    Marcar(j.Tipos, QStringLiteral("N"));
    // Header 0 is March and header 3 the total; value columns 0 to 3 are the ones filled in this
    // period, including April and May with their negative pending figures.
    testsupport::ConferirPdfEPlanilhaComAPrevia(j, {QStringLiteral("CabMes0"), QStringLiteral("CabMes3"), QStringLiteral("DetTipo"), QStringLiteral("DetVal0"),
                                                    QStringLiteral("DetVal1"), QStringLiteral("DetVal2"), QStringLiteral("DetVal3")});
}

}
