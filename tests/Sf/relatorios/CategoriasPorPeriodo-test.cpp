// "Categorias por período" and "Categoria por quinzena" on a real company: payables and
// receivables pending and settled around March, one receivable split over two categories. Each
// line equals the sums the test makes of the fixture.
#include "Sf/relatorios/CategoriasPorPeriodo.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Page.h"
#include "support/ModuloConectado.h"
#include "support/PreviaPdfEPlanilha.h"

#include "../../Repositorio/reports/ItensPreparados.h"

#include <QDateEdit>
#include <QRadioButton>
#include <map>

using namespace sf;
using testsupport::textos;

namespace categorias_por_periodo_teste {

// One document of the fixture, a receivable when receber is true and a payable otherwise. An open
// one has an invalid pagamento and pago at 0. The amounts in categorias must add up to valor,
// because Esperado uses them as shares of it.
struct Linha {
    bool receber;
    int numint;
    const char *situacao;
    QDateTime vencimento, pagamento;
    double valor, pago;
    std::vector<std::pair<const char *, double>> categorias;
};

// The hour defaults to midnight, so D(4, 1) is the first instant after March and D(3, 31, 23, 30)
// still belongs to its last day.
QDateTime D(int m, int d, int h = 0, int min = 0) { return QDateTime(QDate(2026, m, d), QTime(h, min)); }

// Changing a row changes the literal totals in the tests below. For March, category 201 gives 100
// + 210 = 310 and 202 gives 70 + 5 = 75, so expenses are 385; receivables are 1000 + 300 + 200 =
// 1500.
const std::vector<Linha> kLinhas{
    {false, 1001, "P", D(3, 10), {}, 100, 0, {{"201", 100}}},
    // settled late on the final day: counts at its payment date with what was paid
    {false, 1002, "Q", D(2, 20), D(3, 31, 23, 30), 200, 210, {{"201", 200}}},
    {false, 1003, "Q", D(3, 15), D(4, 2), 50, 50, {{"202", 50}}},
    // midnight after the final day
    {false, 1004, "P", D(4, 1), {}, 40, 0, {{"202", 40}}},
    {false, 1005, "P", D(3, 30, 18), {}, 70, 0, {{"202", 70}}},
    {false, 1006, "P", D(3, 1), {}, 5, 0, {{"202", 5}}},
    {true, 2001, "P", D(3, 12), {}, 1000, 0, {{"101", 1000}}},
    {true, 2002, "P", D(3, 20), {}, 500, 0, {{"101", 300}, {"102", 200}}},
};

class CategoriasNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The base set-up must come first, since the inserts below go through
        // ModuloDados->Empresa.
        ModuloConectado::SetUp();
        // A fatal failure in the base only leaves the base function, so it has to be checked here.
        // With no ModuloDados this returns without failing, and the test body still runs, which is
        // why each test repeats the null check.
        if (HasFatalFailure() || !ModuloDados)
            return;
        auto &e = ModuloDados->Empresa;
        e.execute(QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('101', 'Vendas'), ('102', 'Serviços'), "
                                    "('201', 'Pessoal'), ('202', 'Aluguel')"));
        for (const Linha &l : kLinhas) {
            // The table name also builds the name of the split table, DOCRECCC or DOCPAGCC, used
            // in the inner loop.
            const QString t = l.receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
            db::Dataset ins;
            ins.setConnection(&e);
            // The parameter V fills both DATAEMI and DATAVENC, so the issue date always equals the
            // due date in these rows.
            ins.setSql(QStringLiteral("insert into %1 (NUMINT, Tipo, %2, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO) "
                                      "values (:N, 'Comum', 7, :V, :V, :VAL, :S, :P, :VP)")
                           .arg(t, l.receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")));
            ins.paramByName(QStringLiteral("N")).setValue(l.numint);
            ins.paramByName(QStringLiteral("V")).setValue(l.vencimento);
            ins.paramByName(QStringLiteral("VAL")).setValue(l.valor);
            ins.paramByName(QStringLiteral("S")).setValue(QString::fromLatin1(l.situacao));
            // An open document gets null in both the payment date and the amount paid, rather than
            // an invalid date and a zero.
            ins.paramByName(QStringLiteral("P")).setValue(l.pagamento.isValid() ? QVariant(l.pagamento) : QVariant());
            ins.paramByName(QStringLiteral("VP")).setValue(l.pagamento.isValid() ? QVariant(l.pago) : QVariant());
            ins.execSQL();
            // One row per category, tied to its document by NUMDOC. Receivable 2002 gets two rows,
            // 300 and 200.
            for (const auto &[categoria, valor] : l.categorias) {
                db::Dataset cc;
                cc.setConnection(&e);
                cc.setSql(QStringLiteral("insert into %1CC (NUMDOC, CONTAEV, CONTACC, VALOR) values (:N, :E, '01', :V)").arg(t));
                cc.paramByName(QStringLiteral("N")).setValue(l.numint);
                cc.paramByName(QStringLiteral("E")).setValue(QString::fromLatin1(categoria));
                cc.paramByName(QStringLiteral("V")).setValue(valor);
                cc.execSQL();
            }
        }
    }

    // what the fixture gives each side and category between two days, both whole
    static std::map<std::pair<QString, QString>, double> Esperado(const QDate &de, const QDate &ate, bool soDespesas = false)
    {
        // The key is the side, "+" for receivables or "-" for payables, then the category code.
        // "+" sorts before "-".
        std::map<std::pair<QString, QString>, double> r;
        for (const Linha &l : kLinhas) {
            const bool quitado = QLatin1String(l.situacao) == u"Q";
            // Dropping the hour lets the payment of 31 March at 23:30 pass the test against ate,
            // with both end days included.
            const QDate dia = (quitado ? l.pagamento : l.vencimento).date();
            if (dia < de || dia > ate || (soDespesas && l.receber))
                continue;
            // The amount is shared among the categories in proportion to their part of valor.
            // Document 1002 gives 210 * 200 / 200 = 210, what was paid and not its face value;
            // 2002 gives 500 * 300 / 500 = 300 to 101. A document with valor 0 would divide by
            // zero.
            for (const auto &[categoria, valor] : l.categorias)
                r[{l.receber ? QStringLiteral("+") : QStringLiteral("-"), QString::fromLatin1(categoria)}] +=
                    (quitado ? l.pago : l.valor) * valor / l.valor;
        }
        return r;
    }

    // Runs a report query and returns its rows in the order the query gives them, so callers can
    // check sorting. The first two columns must be the side and the category, in that order,
    // because they are read by position; the amount is read by the name passed in valor.
    static std::vector<std::pair<std::pair<QString, QString>, double>> Ler(const QString &sql, const std::function<void(db::Dataset &)> &parametros,
                                                                           const char *valor)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        // The placeholder is replaced by nothing, so the query runs with no extra filter. The copy
        // is needed because replace changes the string in place and sql is const.
        q.setSql(QString(sql).replace(QStringLiteral("/*WHERE*/"), QString()));
        // Parameters have to be set after the SQL text and before open.
        parametros(q);
        q.open();
        std::vector<std::pair<std::pair<QString, QString>, double>> r;
        for (; !q.eof(); q.next())
            r.push_back({{q.field(0).asString(), q.field(1).asString()}, q.fieldByName(QLatin1String(valor)).asFloat()});
        return r;
    }
};

// Each side and origin against the fixture: a settled document on its payment date (any hour of
// the final day), an open one on its due date, midnight after left out; the order inside a side.
TEST_F(CategoriasNoBanco, CategoriasPorPeriodoIguaisAsSomas)
{
    if (!ModuloDados)
        return;
    const QDate de(2026, 3, 1), ate(2026, 3, 31);
    const auto esperado = Esperado(de, ate);
    // These two figures are worked out by hand, so a mistake in Esperado itself shows up before it
    // is used to judge the query.
    EXPECT_NEAR((esperado.at({QStringLiteral("-"), QStringLiteral("201")})), 310, 0.001);
    EXPECT_NEAR((esperado.at({QStringLiteral("-"), QStringLiteral("202")})), 75, 0.001);
    for (int origem = 0; origem < 3; ++origem)
        for (bool decrescente : {true, false}) {
            // The trace number tells which combination failed: 21 is origin 2 in decreasing order,
            // 10 is origin 1 in increasing order.
            SCOPED_TRACE(origem * 10 + decrescente);
            const auto linhas = Ler(SqlDasCategoriasPorPeriodo(origem, decrescente),
                                    [&](db::Dataset &q) { PassarPeriodoDasCategorias(q, de, ate); }, "Valor");
            size_t n = 0;
            // Counts the categories the origin should return: 0 takes the "-" side, 1 the "+" side
            // and 2 both. With this fixture that is 2, 2 and 4 rows.
            for (const auto &[chave, valor] : esperado)
                n += origem == 2 || (origem == 0) == (chave.first == u"-");
            ASSERT_EQ(linhas.size(), n);
            for (size_t i = 0; i < linhas.size(); ++i) {
                // A side and category that the fixture does not expect makes at throw, which also
                // fails the test.
                EXPECT_NEAR(linhas[i].second, esperado.at(linhas[i].first), 0.001) << linhas[i].first.second.toStdString();
                // Only neighbours on the same side are compared, since the order starts again when
                // the side changes. Equal amounts are accepted in both directions.
                if (i > 0 && linhas[i].first.first == linhas[i - 1].first.first)
                    EXPECT_TRUE(decrescente ? linhas[i].second <= linhas[i - 1].second : linhas[i].second >= linhas[i - 1].second);
            }
        }
}

// The window: "Despesas" alone prints no general result; "Ambas" prints revenues less expenses.
TEST_F(CategoriasNoBanco, ResultadoGeralSoComAmbas)
{
    if (!ModuloDados)
        return;
    TCategoriasPorPeriodo janela(nullptr);
    janela.edtDataIni->setDate(QDate(2026, 3, 1));
    janela.edtDataFim->setDate(QDate(2026, 3, 31));
    janela.rdbOrigem[0]->setChecked(true);
    {
        // The caller owns the preview that Visualizar returns. The inner block destroys it before
        // the second one is made.
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        EXPECT_TRUE(textos(tela->Preparado(), QStringLiteral("totResultado")).isEmpty());
        // Removing the dots drops thousands separators, so 1.500,00 and 1500,00 compare alike; the
        // decimal comma stays.
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("totValor")).join(u'|').remove(u'.'), QStringLiteral("385,00"));
        EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("grpLado")), QStringList{QStringLiteral("Despesas")});
    }
    janela.rdbOrigem[2]->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("totValor")).join(u'|').remove(u'.'), QStringLiteral("1500,00|385,00"));
    // 1500 of revenues less 385 of expenses.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("totResultado")).join(u'|').remove(u'.'), QStringLiteral("1115,00"));
}

// Base date the 16th: the earlier fortnight is the 1st to the 15th, the current one the 16th to
// the 30th; a category only in the earlier one has 0 now and its whole value in the total.
TEST_F(CategoriasNoBanco, QuinzenasDaDataBase)
{
    if (!ModuloDados)
        return;
    const QDate base(2026, 3, 16);
    // From the 16th, 15 days back is 1 March and 14 days ahead is 30 March. The payment of 31
    // March therefore falls outside both fortnights. The last argument keeps receivables out.
    const auto anterior = Esperado(base.addDays(-15), base.addDays(-1), true), atual = Esperado(base, base.addDays(14), true);
    // Holds the earlier amount in first and the current one in second. Indexing creates a pair of
    // zeros, so a category found in one fortnight has 0 in the other: 201 becomes (100, 0) and 202
    // becomes (5, 70).
    std::map<QString, std::pair<double, double>> esperado;
    for (const auto &[chave, valor] : anterior)
        esperado[chave.second].first += valor;
    for (const auto &[chave, valor] : atual)
        esperado[chave.second].second += valor;
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(SqlDaCategoriaPorQuinzena().replace(QStringLiteral("/*WHERE*/"), QString()));
    PassarDataBaseDaQuinzena(q, base);
    q.open();
    size_t n = 0;
    for (; !q.eof(); q.next(), ++n) {
        const QString categoria = q.fieldByName(QStringLiteral("CATEGORIA")).asString();
        const auto [a, b] = esperado.at(categoria);
        EXPECT_NEAR(q.fieldByName(QStringLiteral("Quinzena Anterior")).asFloat(), a, 0.001) << categoria.toStdString();
        EXPECT_NEAR(q.fieldByName(QStringLiteral("Quinzena Atual")).asFloat(), b, 0.001) << categoria.toStdString();
        EXPECT_NEAR(q.fieldByName(QStringLiteral("VALOR")).asFloat(), a + b, 0.001);
    }
    // The loop only checks rows that came back; this count catches a category that is missing.
    EXPECT_EQ(n, esperado.size());
    EXPECT_EQ(esperado.at(QStringLiteral("201")), std::make_pair(100.0, 0.0));

    TCategoriaPorQuinzena janela(nullptr);
    // Must run before the base date is filled in below: the window has to refuse with EErro. If a
    // preview is returned instead, it is deleted and the failure recorded.
    try {
        delete janela.Visualizar();
        ADD_FAILURE() << "sem data base";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("A data base deve ser informado!"));
    }
    janela.edtDataBase->setDate(base);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    // 100 + 5 from the earlier fortnight and 70 from the current one.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("totTotal")).join(u'|'), QStringLiteral("175,00"));
    // value(0) yields an empty string when the memo was not printed, so the comparison fails
    // instead of reading past the list.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("cabQuinzenas")).value(0), QStringLiteral("CATEGORIA   01/03/2026 a 15/03/2026 / 16/03/2026 a 30/03/2026"));
}

// The base date and both fortnights are text columns of every row, so a memo a stored model adds
// on the data band reads them as fields.
namespace {
// Stands in for a stored model by adding one memo to the data band after the base class has
// prepared the preview screen.
class TQuinzenaComMemosDoModelo : public TCategoriaPorQuinzena {
public:
    TQuinzenaComMemosDoModelo() : TCategoriaPorQuinzena(nullptr) {}
    void PrepararTelaDeVisualizacao() override
    {
        // The base call comes first because the code below needs TelaDeVisualizacao and its bands
        // to exist.
        TCategoriaPorQuinzena::PrepararTelaDeVisualizacao();
        auto *tela = qobject_cast<TCategoriaPorQuinzenaVisualizacao *>(TelaDeVisualizacao);
        // ASSERT_TRUE leaves only this function, so on failure the memo is not added but the
        // caller carries on.
        ASSERT_TRUE(tela);
        report::Band *dados = tela->Relatorio.pages().front()->findBand(QStringLiteral("bndDados"));
        ASSERT_TRUE(dados);
        // The three fields are joined by "|" to match the text the test builds from the query's
        // own columns.
        dados->addMemo(QStringLiteral("memDoModelo"), QRectF(0, 0, 540, 12),
                       QStringLiteral("[frpCampos.\"Data\"]|[frpCampos.\"Quinzena1\"]|[frpCampos.\"Quinzena2\"]"));
    }
};
} // namespace

TEST_F(CategoriasNoBanco, DatasDaQuinzenaComoColunas)
{
    if (!ModuloDados)
        return;
    const QString esperado = QStringLiteral("16/03/2026|01/03/2026 a 15/03/2026|16/03/2026 a 30/03/2026");
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(SqlDaCategoriaPorQuinzena().replace(QStringLiteral("/*WHERE*/"), QString()));
    PassarDataBaseDaQuinzena(q, QDate(2026, 3, 16));
    q.open();
    int linhas = 0;
    for (; !q.eof(); q.next(), ++linhas)
        EXPECT_EQ(q.fieldByName(QStringLiteral("Data")).asString() + u'|' + q.fieldByName(QStringLiteral("Quinzena1")).asString() + u'|' +
                      q.fieldByName(QStringLiteral("Quinzena2")).asString(),
                  esperado);
    // Without rows the loop would check nothing, and the list comparison at the end could match
    // two empty lists.
    ASSERT_GT(linhas, 0);

    TQuinzenaComMemosDoModelo janela;
    janela.edtDataBase->setDate(QDate(2026, 3, 16));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    // The memo is expected once per row of the query, with the same text each time, hence a list
    // of linhas copies.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memDoModelo")), QStringList(linhas, esperado));
}

// Preview, PDF and workbook give the same figures, by period with both sides and by fortnight:
// each category's amounts, the sides' totals and the result.
TEST_F(CategoriasNoBanco, PreviaPdfEPlanilhaComOsMesmosValores)
{
    if (!ModuloDados)
        return;
    {
        // The block ends this window's life before the fortnight window is created.
        TCategoriasPorPeriodo janela(nullptr);
        janela.edtDataIni->setDate(QDate(2026, 3, 1));
        janela.edtDataFim->setDate(QDate(2026, 3, 31));
        janela.rdbOrigem[2]->setChecked(true);
        // The names are the report memos whose printed values are compared.
        testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detCategoria"), QStringLiteral("detValor"), QStringLiteral("totValor"),
                                                             QStringLiteral("totResultado")});
    }
    TCategoriaPorQuinzena janela(nullptr);
    janela.edtDataBase->setDate(QDate(2026, 3, 16));
    testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("detCategoria"), QStringLiteral("detAnterior"), QStringLiteral("detAtual"),
                                                         QStringLiteral("detTotal"), QStringLiteral("totTotal")});
}

} // namespace categorias_por_periodo_teste
