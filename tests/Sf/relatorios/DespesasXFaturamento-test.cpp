// "Fluxo de Caixa - Despesas X Faturamento" on a real company: expenses split over categories,
// settled, pending and out of the period, billing, receipts and defaults; a forecast left out of
// the billing. The lines equal sums the test makes of the fixture, month by month.
#include "Sf/relatorios/DespesasXFaturamento.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Variables.h"
#include <QLocale>
#include <QPlainTextEdit>
#include "support/ModuloConectado.h"
#include "support/ModeloGuardado.h"
#include "support/PreviaPdfEPlanilha.h"
#include "Sf/relatorios/FormaDosRelatorios.h"
#include <QComboBox>
#include <QLineEdit>

#include <QCheckBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <cmath>

using namespace sf;

namespace despesas_teste {

// The parts of a fixture document add up to its valor, as 30 + 20 make the 50 of document 902.
// Soma adds parts and never valor, so a new row has to keep this balance or the billing and
// receipt checks lose their meaning.
struct Parte {
    const char *categoria;
    double valor;
};
// One row of DOCPAG or DOCREC, with its parts going to the matching CC table. receber picks the
// table, and numint links the two.
struct Documento {
    bool receber;
    int numint;
    // situacao is "Q" for a settled document and "P" for a pending one. tipo holds accented UTF-8
    // text, so it has to be converted with fromUtf8.
    const char *tipo, *situacao;
    // A pending document leaves pagamento as an invalid date, which SetUp stores as null and Soma
    // skips.
    QDate emissao, vencimento, pagamento;
    double valor;
    std::vector<Parte> partes;
};

// The month comes first, so D(3, 5) is 5 March. The year is fixed, which keeps the whole fixture
// in one year.
QDate D(int m, int d) { return QDate(2026, m, d); }

// Each row covers a case. 902 is split over two categories; 903 is the only pending expense. 904
// is paid on 15 March, in the last month of the period 15/01 to 10/03 but after its last day, and
// its 999 makes a leak obvious. 803 is a forecast issued inside the period, which would lift the
// billing from 600 to 900 if it were counted. The tests also hold literal totals taken from these
// rows, such as 150, 50 and 20, so a changed row means changing those too.
const std::vector<Documento> kDocumentos{
    {false, 901, "Comum", "Q", D(1, 2), D(1, 20), D(1, 25), 100, {{"201", 100}}},
    {false, 902, "Comum", "Q", D(1, 2), D(3, 1), D(3, 5), 50, {{"201", 30}, {"202", 20}}},
    {false, 903, "Comum", "P", D(1, 2), D(2, 10), {}, 70, {{"202", 70}}},
    {false, 904, "Comum", "Q", D(1, 2), D(3, 1), D(3, 15), 999, {{"201", 999}}},
    {true, 801, "Comum", "Q", D(1, 16), D(2, 1), D(2, 10), 400, {{"101", 400}}},
    {true, 802, "Comum", "P", D(2, 1), D(3, 1), {}, 200, {{"101", 200}}},
    {true, 803, "Previsão", "P", D(1, 20), D(2, 20), {}, 300, {{"101", 300}}},
};

// Fills the connected company with the fixture before each test and offers Soma as an independent
// calculation of what the report should read back.
class DespesasXFaturamentoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so it has to be checked
        // here before the connection is used. Without a data module there is nothing to fill, and
        // each test of this fixture makes the same check and returns.
        if (HasFatalFailure() || !ModuloDados)
            return;
        auto &e = ModuloDados->Empresa;
        // The mask gives category codes of one digit, then two more: "2" is the parent of "201"
        // and "202". The levels asked for in the tests depend on it.
        e.execute(QStringLiteral("update PEMPRESA set MASCEVENTO = 'X.XX'"));
        e.execute(QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('101', 'Vendas'), "
                                    "('2', 'Despesas'), ('201', 'Pessoal'), ('202', 'Aluguel')"));
        for (const Documento &d : kDocumentos) {
            // A table name can't be a bound parameter, so it is put into the SQL text, here and in
            // the name of the CC table below. The values themselves are bound.
            const QString t = d.receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
            db::Dataset ins;
            ins.setConnection(&e);
            ins.setSql(QStringLiteral("insert into %1 (NUMINT, Tipo, %2, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) "
                                      "values (:N, :T, 7, :E, :V, :VAL, :S, :P, :VP)")
                           .arg(t, d.receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")));
            ins.paramByName(QStringLiteral("N")).setValue(d.numint);
            ins.paramByName(QStringLiteral("T")).setValue(QString::fromUtf8(d.tipo));
            ins.paramByName(QStringLiteral("E")).setValue(QDateTime(d.emissao, QTime()));
            ins.paramByName(QStringLiteral("V")).setValue(QDateTime(d.vencimento, QTime()));
            ins.paramByName(QStringLiteral("VAL")).setValue(d.valor);
            ins.paramByName(QStringLiteral("S")).setValue(QString::fromLatin1(d.situacao));
            // Payments carry an hour, 14:00, while issue and due dates have none, so the report
            // has to place a payment by its day and not by the exact instant.
            ins.paramByName(QStringLiteral("P")).setValue(d.pagamento.isValid() ? QVariant(QDateTime(d.pagamento, QTime(14, 0))) : QVariant());
            // A settled document is paid in full, so paid and original amounts are equal and Soma
            // can use the same parts for either.
            ins.paramByName(QStringLiteral("VP")).setValue(d.pagamento.isValid() ? QVariant(d.valor) : QVariant());
            ins.execSQL();
            for (const Parte &p : d.partes) {
                db::Dataset cc;
                cc.setConnection(&e);
                // Every part goes to cost centre '01'. The filter test relies on this when it asks
                // for '02' and expects no amount at all.
                cc.setSql(QStringLiteral("insert into %1CC (NUMDOC, CONTAEV, CONTACC, VALOR) values (:N, :E, '01', :V)").arg(t));
                cc.paramByName(QStringLiteral("N")).setValue(d.numint);
                cc.paramByName(QStringLiteral("E")).setValue(QString::fromLatin1(p.categoria));
                cc.paramByName(QStringLiteral("V")).setValue(p.valor);
                cc.execSQL();
            }
        }
    }

    // The fixture's sum in a month: the rows of one side and category prefix that `conta` takes,
    // dated by the date it gives.
    template <typename Conta>
    static double Soma(bool receber, const QString &prefixo, const QDate &mes, const QDate &de, const QDate &ate, Conta conta)
    {
        double s = 0;
        for (const Documento &d : kDocumentos) {
            if (d.receber != receber)
                continue;
            // The callback both selects and dates a document: an invalid date means that it
            // doesn't count in this line of the report.
            const QDate dia = conta(d);
            // The month alone isn't enough. With the period ending on 10 March, document 904 has
            // the right month but is dropped by dia > ate. Both ends of the period are included.
            if (!dia.isValid() || dia < de || dia > ate || dia.year() != mes.year() || dia.month() != mes.month())
                continue;
            // An empty prefix matches every category, which gives the sum of a whole side. A
            // prefix of "2" would take "201" and "202" together.
            for (const Parte &p : d.partes)
                if (QString::fromLatin1(p.categoria).startsWith(prefixo))
                    s += p.valor;
        }
        return s;
    }
};

TEST(DespesasXFaturamento, NiveisEMesesInteiros)
{
    // The mask X.XX.XXX has code lengths 1, 3 and 6 without the dots. Level 0 counts as level 1,
    // and a level beyond the last, such as 5, stays at the full length of 6.
    for (const auto &[nivel, comprimento] : {std::pair{0, 1}, std::pair{1, 1}, std::pair{2, 3}, std::pair{3, 6}, std::pair{5, 6}})
        EXPECT_EQ(ComprimentoDoNivel(QStringLiteral("X.XX.XXX"), nivel), comprimento) << nivel;
    // Each month is given by its first day, even when the period starts in the middle of it.
    EXPECT_EQ(MesesDoPeriodo(D(1, 15), D(3, 10)), (QList<QDate>{D(1, 1), D(2, 1), D(3, 1)}));
    // A start on the 31st must neither skip the shorter February nor move into March.
    EXPECT_EQ(MesesDoPeriodo(D(1, 31), D(2, 28)), (QList<QDate>{D(1, 1), D(2, 1)}));
    // A reversed period gives no months rather than an error.
    EXPECT_TRUE(MesesDoPeriodo(D(3, 1), D(2, 1)).isEmpty());
    // the three modes' six statements: the expenses settled by payment, pending by due date,
    // forecasts by either; receipts always settled; billing never of forecasts but in forecast mode
    for (int c = 0; c < kConsultasDoModo; ++c)
        for (ModoDespesas m : {ModoDespesas::Quitados, ModoDespesas::Pendentes, ModoDespesas::Previsoes})
            EXPECT_EQ(QLatin1String(ConsultaDoModo(m, c).Fluxo), c < 3 ? u"-" : u"+");
    // Statement 1 belongs to the expenses and 4 to the receivables. An empty situation means that
    // the statement doesn't restrict by it.
    EXPECT_STREQ(ConsultaDoModo(ModoDespesas::Pendentes, 1).Situacao, "P");
    EXPECT_STREQ(ConsultaDoModo(ModoDespesas::Previsoes, 1).Situacao, "");
    EXPECT_STREQ(ConsultaDoModo(ModoDespesas::Previsoes, 4).Situacao, "Q");
}

// 15/01 to 10/03 has three columns, February's expenses 0; each category line, "Faturamento",
// "Recebimento", "Inadimplência" and "Totais" equal the fixture's sums; the shares of the billing.
TEST_F(DespesasXFaturamentoNoBanco, LinhasIguaisAsSomas)
{
    if (!ModuloDados)
        return;
    // Both ends fall inside a month, so the first and last columns are partial months.
    const QDate de = D(1, 15), ate = D(3, 10);
    for (ModoDespesas modo : {ModoDespesas::Quitados, ModoDespesas::Pendentes}) {
        SCOPED_TRACE(int(modo));
        TOpcoesDespesas o;
        o.DataInicial = de;
        o.DataFinal = ate;
        o.Modo = modo;
        // The mask has only two levels, so level 3 asks for the full three-digit codes.
        o.Nivel = 3;
        const TDespesasXFaturamento r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
        ASSERT_EQ(r.Meses.size(), 3);
        const bool quitados = modo == ModoDespesas::Quitados;
        const auto despesa = [&](const Documento &d) {
            // Settled mode takes 901 and 902, giving 100, 0 and 50 by month. Pending mode takes
            // 903 alone, giving 0, 70 and 0.
            return quitados ? (QLatin1String(d.situacao) == u"Q" ? d.pagamento : QDate()) : (QLatin1String(d.situacao) == u"P" ? d.vencimento : QDate());
        };
        // Billing goes by issue date whatever the situation: 400 in January from 801 and 200 in
        // February from 802.
        const auto faturado = [](const Documento &d) { return QLatin1String(d.tipo) == u"Comum" ? d.emissao : QDate(); };
        // Only settled receivables count in both modes, but the date changes with the mode. For
        // 801 that is 10 February by payment or 1 February by due date, so February shows 400
        // either way.
        const auto recebido = [&](const Documento &d) { return QLatin1String(d.situacao) == u"Q" ? (quitados ? d.pagamento : d.vencimento) : QDate(); };
        // The default line doesn't depend on the mode: 802, due on 1 March, gives 200 in March.
        // The forecast 803 is pending too but is left out by its type.
        const auto atrasado = [](const Documento &d) { return QLatin1String(d.situacao) == u"P" && QLatin1String(d.tipo) == u"Comum" ? d.vencimento : QDate(); };
        double faturamento = 0;
        // The divisor of every share is the billing of the whole period, 600, so it has to be
        // complete before the category lines are checked.
        for (const QDate &m : r.Meses)
            faturamento += Soma(true, QString(), m, de, ate, faturado);
        // A category without movement has no line. Pending mode lists only 202, because 903 has no
        // part in 201.
        ASSERT_EQ(r.Categorias.size(), quitados ? 2u : 1u);
        for (const TLinhaDespesas &l : r.Categorias) {
            double total = 0;
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR(l.Meses[i], Soma(false, l.Codigo, r.Meses[i], de, ate, despesa), 0.001) << l.Codigo.toStdString() << i;
                total += l.Meses[i];
            }
            EXPECT_NEAR(l.Total, total, 0.001);
            // In settled mode category 201 totals 100 + 0 + 30 = 130, a share of 130 * 100 / 600,
            // about 21.67.
            EXPECT_NEAR(l.Percentual, total * 100 / faturamento, 0.001);
        }
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(r.Faturamento.Meses[i], Soma(true, QString(), r.Meses[i], de, ate, faturado), 0.001) << i;
            EXPECT_NEAR(r.Recebimento.Meses[i], Soma(true, QString(), r.Meses[i], de, ate, recebido), 0.001) << i;
            EXPECT_NEAR(r.Inadimplencia.Meses[i], Soma(true, QString(), r.Meses[i], de, ate, atrasado), 0.001) << i;
            EXPECT_NEAR(r.Totais.Meses[i], Soma(false, QString(), r.Meses[i], de, ate, despesa), 0.001) << i;
        }
        EXPECT_NEAR(r.Faturamento.Total, faturamento, 0.001);
        if (quitados) {
            // nothing was paid in February: its column is 0 on every expense line
            EXPECT_EQ(r.Totais.Meses[1], 0);
            EXPECT_NEAR(r.Totais.Total, 150, 0.001);
        }
    }
}

// A stored model reads the statements as datasets: the categories listed with, under each, its
// value per month, and the billing per month, whose sum is the printed billing total. The
// currency is typed or chosen by its description.
namespace {
// Appends a page to the report that the window is building, standing in for a model saved by a
// user. Its bands read the datasets by name, so the test fails if a dataset or field is renamed.
class TDespesasComModelo : public TFluxoDespesasXFaturamento {
public:
    void AbrirDataSets() override
    {
        // The base call comes first so that the page is added to a report whose datasets are
        // already open.
        TFluxoDespesasXFaturamento::AbrirDataSets();
        report::Report &r = ObterTelaDeVisualizacao()->Relatorio;
        testsupport::AcrescentarPaginaDoModelo(r, {QStringLiteral("qryOrigemDespesas"),
                                                   {QStringLiteral("contaev"), QStringLiteral("descevento")},
                                                   {},
                                                   QStringLiteral("qryDespesas"),
                                                   {QStringLiteral("Valor"), QString::fromUtf8("Mês"), QStringLiteral("Ano")}});
        // The billing band goes on the last page of the report, where the helper has just put the
        // category and detail bands.
        report::Band &f = r.pages().back()->addBand(report::BandType::MasterData, QStringLiteral("mdlFaturamento"), QRectF(0, 80, 540, 13));
        f.setDataset(QStringLiteral("qryFaturamento"));
        f.addMemo(QStringLiteral("mdlMesFaturado"), QRectF(0, 0, 100, 12), QString::fromUtf8("[qryFaturamento.\"Mês\"]"));
        report::Band &t = r.pages().back()->addBand(report::BandType::ReportSummary, QStringLiteral("mdlTotais"), QRectF(0, 100, 540, 13));
        // SUM names the band it runs over, so its last argument has to match the name given to the
        // billing band above. The summary band prints after the data, when the sum is complete.
        t.addMemo(QStringLiteral("mdlFaturado"), QRectF(0, 0, 200, 12),
                  QStringLiteral("[FORMATFLOAT('#,##0.00', SUM([qryFaturamento.\"Valor\"], mdlFaturamento))]"));
    }
};
} // namespace

TEST_F(DespesasXFaturamentoNoBanco, ConsultasParaOModelo)
{
    if (!ModuloDados)
        return;
    TOpcoesDespesas o;
    o.DataInicial = D(1, 15);
    o.DataFinal = D(3, 10);
    o.Nivel = 3;
    // The report is read directly with the same period and level as the window below, and its
    // figures are the expected values for the printed page.
    const TDespesasXFaturamento r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    ASSERT_EQ(r.Categorias.size(), 2u);
    TDespesasComModelo janela;
    janela.edtDataInicial->setDate(o.DataInicial);
    janela.edtDataFinal->setDate(o.DataFinal);
    janela.edtNivel->setValue(3);
    janela.cbxExibirGrafico->setChecked(false);
    janela.rdbQuitados->setChecked(true);
    janela.cbxPrevisoes->setChecked(false);
    janela.edtMoeda->clear();
    // The caller owns the screen that Visualizar returns. Being declared after the window, it is
    // also destroyed before it.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    const auto &p = tela->Preparado();
    using testsupport::textos;
    QStringList codigos, valores;
    for (const TLinhaDespesas &l : r.Categorias) {
        // The expected values run category by category, then month by month: 100, 0, 30 for 201
        // and 0, 0, 20 for 202. Months of 0 are listed too.
        codigos << l.Codigo;
        for (double v : l.Meses)
            valores << QString::number(v);
    }
    EXPECT_EQ(textos(p, QStringLiteral("mdlCampo0")), codigos);
    QStringList lidos;
    // The printed text is turned back into a number and formatted like the expected list.
    // Replacing the comma is enough only while the amounts have no thousands separator.
    for (const QString &t : textos(p, QStringLiteral("mdlDetalhe0")))
        lidos << QString::number(QString(t).replace(u',', u'.').toDouble());
    EXPECT_EQ(lidos, valores);
    // The months start again under each category, which shows that the detail follows its master
    // row.
    EXPECT_EQ(textos(p, QStringLiteral("mdlDetalhe1")), (QStringList{"1", "2", "3", "1", "2", "3"}));
    EXPECT_EQ(textos(p, QStringLiteral("mdlMesFaturado")), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(textos(p, QStringLiteral("mdlFaturado")), QStringList{Valor(r.Faturamento.Total)});

    // The currencies are inserted before the window is created, in the opposite order to the one
    // expected, so the list is seen to be sorted by description.
    ModuloDados->Geral.execute(QString::fromUtf8("insert into LCBA4 (A04_CODMOE, A04_DESMOE) values ('XEU', 'Euro de teste'), ('XDO', 'Dólar de teste')"));
    TFluxoDespesasXFaturamento outra;
    QStringList moedas;
    for (int i = 0; i < outra.cbxMoeda->count(); ++i)
        if (outra.cbxMoeda->itemData(i).toString().startsWith(u'X'))
            moedas << outra.cbxMoeda->itemText(i);
    EXPECT_EQ(moedas, (QStringList{QString::fromUtf8("Dólar de teste"), QStringLiteral("Euro de teste")}));
    // The code box and the list follow each other: typing a code selects its description, and
    // choosing a description writes its code.
    outra.edtMoeda->setText(QStringLiteral("XEU"));
    EXPECT_EQ(outra.cbxMoeda->currentText(), QStringLiteral("Euro de teste"));
    outra.cbxMoeda->setCurrentIndex(outra.cbxMoeda->findData(QStringLiteral("XDO")));
    EXPECT_EQ(outra.edtMoeda->text(), QStringLiteral("XDO"));
    EXPECT_TRUE(outra.DescricaoDasOpcoes().endsWith(QStringLiteral("Moeda: XDO")));
}

// A period without billing gives shares of 0, not a division by 0; a currency of no value gives
// amounts of 0; the level alone, or with the levels above.
TEST_F(DespesasXFaturamentoNoBanco, DivisoresZeroENiveis)
{
    if (!ModuloDados)
        return;
    TOpcoesDespesas o;
    // No receivable was issued between 2 and 10 March, so the billing is 0, while 902, paid on 5
    // March, still gives expenses of 50.
    o.DataInicial = D(3, 2);
    o.DataFinal = D(3, 10);
    o.Nivel = 3;
    TDespesasXFaturamento r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    EXPECT_EQ(r.Faturamento.Total, 0);
    EXPECT_NEAR(r.Totais.Total, 50, 0.001);
    EXPECT_EQ(r.Totais.Percentual, 0);
    for (const TLinhaDespesas &l : r.Categorias)
        EXPECT_EQ(l.Percentual, 0);
    o.ValorMoeda = 0;
    r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    EXPECT_EQ(r.Totais.Total, 0);
    o.ValorMoeda = 1;
    // At level 1 the 30 of 201 and the 20 of 202 join in their parent "2".
    o.Nivel = 1;
    r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    ASSERT_EQ(r.Categorias.size(), 1u);
    EXPECT_EQ(r.Categorias[0].Codigo, QStringLiteral("2"));
    EXPECT_NEAR(r.Categorias[0].Total, 50, 0.001);
    o.Nivel = 3;
    // With the upper levels included, the parent "2" is listed along with 201 and 202, which makes
    // three lines.
    o.NiveisSuperiores = true;
    r = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    EXPECT_EQ(r.Categorias.size(), 3u);
}

// The chart's slices: each category's share of the billing and the rest as "Outras Despesas",
// none without billing.
TEST(DespesasXFaturamento, FatiasDoGrafico)
{
    TDespesasXFaturamento d;
    d.Faturamento.Total = 400;
    // The shares agree with the totals over a billing of 400: 100 is 25 % and 20 is 5 %. The rest
    // is 100 - 25 - 5 = 70.
    d.Categorias = {{QStringLiteral("201"), QStringLiteral("Pessoal"), {}, 100, 25}, {QStringLiteral("202"), QStringLiteral("Aluguel"), {}, 20, 5}};
    struct Caso {
        double faturamento;
        std::vector<std::pair<QString, double>> fatias;
    };
    // In the second case the categories keep their shares of 25 and 5, so it is the billing of 0
    // alone that empties the chart.
    for (const Caso &c : {Caso{400, {{QStringLiteral("Pessoal"), 25}, {QStringLiteral("Aluguel"), 5}, {QStringLiteral("Outras Despesas"), 70}}},
                          Caso{0, {}}}) {
        d.Faturamento.Total = c.faturamento;
        const auto fatias = FatiasDoGrafico(d);
        ASSERT_EQ(fatias.size(), c.fatias.size());
        for (size_t k = 0; k < fatias.size(); ++k) {
            EXPECT_EQ(fatias[k].Rotulo, c.fatias[k].first);
            EXPECT_NEAR(fatias[k].Percentual, c.fatias[k].second, 0.0001);
        }
    }
}

// The operator's filter: a category restricts the expense lines alone, a cost centre every line;
// the window builds both from the filter text over its fields.
TEST_F(DespesasXFaturamentoNoBanco, FiltroDaCategoriaEDoCentro)
{
    if (!ModuloDados)
        return;
    TOpcoesDespesas o;
    o.DataInicial = D(1, 1);
    o.DataFinal = D(3, 31);
    o.Nivel = 3;
    // The unfiltered reading is the reference for the lines that a category filter has to leave
    // unchanged.
    const TDespesasXFaturamento todos = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    // Only the 20 that 902 has in category 202 is left of the settled expenses.
    o.FiltroDaCategoria = ParametrizarCondicao(QStringLiteral("CONTAEV = '202'"), QStringLiteral("FiltroDaCategoria"));
    const TDespesasXFaturamento categoria = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    EXPECT_NEAR(categoria.Totais.Total, 20, 0.001);
    EXPECT_NEAR(categoria.Faturamento.Total, todos.Faturamento.Total, 0.001);
    EXPECT_NEAR(categoria.Recebimento.Total, todos.Recebimento.Total, 0.001);
    ASSERT_EQ(categoria.Categorias.size(), 1u);
    EXPECT_EQ(categoria.Categorias[0].Codigo, QStringLiteral("202"));
    // The category filter is cleared first, so the next reading shows the effect of the cost
    // centre alone.
    o.FiltroDaCategoria = {};
    o.FiltroGeral = ParametrizarCondicao(QStringLiteral("CONTACC = '02'"), QStringLiteral("FiltroGeral"));
    const TDespesasXFaturamento centro = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    EXPECT_EQ(centro.Totais.Total, 0);
    EXPECT_EQ(centro.Faturamento.Total, 0);
    EXPECT_TRUE(centro.Categorias.empty());

    TFluxoDespesasXFaturamento janela;
    QString rotulo;
    // The filter text uses the label shown to the operator, so the label is looked up by the
    // column behind it instead of being written here.
    for (const TInfoCampoFiltro &c : janela.CamposDoFiltro)
        if (c.NomeCompleto.contains(QStringLiteral("CONTAEV"), Qt::CaseInsensitive))
            rotulo = c.Nome;
    ASSERT_FALSE(rotulo.isEmpty());
    janela.memFiltro->setPlainText(rotulo + QStringLiteral(": 202"));
    const TOpcoesDespesas daJanela = janela.Opcoes();
    // A condition on the category must not reach the general filter, or it would restrict the
    // billing and receipts as well.
    EXPECT_TRUE(daJanela.FiltroGeral.texto.isEmpty());
    EXPECT_FALSE(daJanela.FiltroDaCategoria.texto.contains(QStringLiteral("202"))) << "the typed value is bound";
    o.FiltroGeral = {};
    // The condition built by the window has to read the same 20 as the one written by hand above.
    o.FiltroDaCategoria = daJanela.FiltroDaCategoria;
    EXPECT_NEAR(LerDespesasXFaturamento(ModuloDados->Empresa, o).Totais.Total, 20, 0.001);
}

// Preview, PDF and workbook give the same figures in each mode: every month's amount, the
// totals and the shares of the lines.
TEST_F(DespesasXFaturamentoNoBanco, PreviaPdfEPlanilhaComOsMesmosValores)
{
    if (!ModuloDados)
        return;
    struct Caso {
        const char *nome;
        bool pendentes, previsoes;
    };
    for (const Caso &c : {Caso{"quitados", false, false}, Caso{"pendentes", true, false}, Caso{"previsoes", false, true}}) {
        SCOPED_TRACE(c.nome);
        TFluxoDespesasXFaturamento janela;
        // Three whole months fill exactly the three month columns compared below. Another number
        // of months would shift the total and the share to other memos.
        janela.edtDataInicial->setDate(D(1, 1));
        janela.edtDataFinal->setDate(D(3, 31));
        janela.edtNivel->setValue(3);
        janela.cbxExibirGrafico->setChecked(false);
        (c.pendentes ? janela.rdbPendentes : janela.rdbQuitados)->setChecked(true);
        janela.cbxPrevisoes->setChecked(c.previsoes);
        // description, the three months, the total and the share
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("mdt1"), QStringLiteral("mdt2"), QStringLiteral("mdt3"), QStringLiteral("mdt4"),
                                                             QStringLiteral("mdt5"), QStringLiteral("mdt6")});
    }
}

// With the chart ticked the data form prints the band of the chart and its legend; without it,
// none.
TEST_F(DespesasXFaturamentoNoBanco, GraficoComparativo)
{
    if (!ModuloDados)
        return;
    TOpcoesDespesas o;
    o.DataInicial = D(1, 1);
    o.DataFinal = D(3, 31);
    o.Nivel = 3;
    const TDespesasXFaturamento d = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    for (bool grafico : {true, false}) {
        TFluxoDespesasXFaturamentoVisualizacao v;
        // The report is built straight from the data, without the window, so the chart flag is the
        // only difference between the two passes.
        v.MontarRelatorio(d, QStringLiteral("X.XX"), grafico);
        report::Band *banda = v.Relatorio.page(0)->findBand(QStringLiteral("bndGrafico"));
        ASSERT_EQ(banda != nullptr, grafico);
        // The variable exists in both cases and holds text, "1" or "0".
        EXPECT_EQ(v.Relatorio.variables().find(QStringLiteral("MostrarGrafico"))->value.toString(), grafico ? QStringLiteral("1") : QStringLiteral("0"));
        if (!banda)
            continue;
        QStringList textos;
        for (const auto &objeto : banda->objects())
            if (objeto->kind() == report::ObjectKind::Memo)
                textos << static_cast<const report::Memo &>(*objeto).text();
        const auto fatias = FatiasDoGrafico(d);
        ASSERT_FALSE(fatias.empty());
        EXPECT_EQ(textos.first(), QString::fromUtf8("Despesas em relação ao faturamento"));
        // The band has one memo for the title, which comes first, and one for each slice, in the
        // order of the slices.
        EXPECT_EQ(textos.size(), qsizetype(fatias.size()) + 1);
        EXPECT_EQ(textos.last(), fatias.back().Rotulo + QStringLiteral(": ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(fatias.back().Percentual, 'f', 2) + QStringLiteral(" %"));
        // the engine's pie over one row per slice
        const auto *grafico = dynamic_cast<const report::Chart *>(v.Relatorio.findObject(QStringLiteral("chtGrafico")));
        ASSERT_NE(grafico, nullptr);
        EXPECT_EQ(grafico->chartType(), report::Chart::Type::Pie);
        EXPECT_EQ(grafico->dataset(), v.Fatias.name());
        ASSERT_EQ(v.Fatias.recordCount(), int(fatias.size()));
        // Field values come from the current row, so the cursor has to move to the last one before
        // it is compared with the last slice.
        v.Fatias.last();
        EXPECT_EQ(v.Fatias.fieldByName(grafico->labelField()).asString(), fatias.back().Rotulo);
        EXPECT_NEAR(v.Fatias.fieldByName(grafico->valueField()).asFloat(), fatias.back().Percentual, 1e-9);
    }
}

} // namespace despesas_teste
