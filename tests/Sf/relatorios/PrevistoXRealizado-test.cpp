// "Relatório Previsto X Realizado" on a real company: forecasts and real documents of both sides,
// pending and settled, one category realised without forecast and one forecast without anything
// realised. Each line and summary equals the sums the test makes of the fixture.
#include "Sf/relatorios/PrevistoXRealizado.h"
#include "Sf/relatorios/EvolucaoDiaria.h"
#include "platform/db/Field.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/report/Objects.h"
#include "platform/report/Prepared.h"
#include "support/ModuloConectado.h"
#include "support/ModeloGuardado.h"
#include "support/PreviaPdfEPlanilha.h"
#include "Sf/relatorios/FormaDosRelatorios.h"

#include <QCheckBox>
#include <QPlainTextEdit>

#include <cmath>
#include <map>
#include <set>

using namespace sf;

namespace previsto_teste {

// One row feeds both the inserts in SetUp and the sums the tests compute, so a changed figure
// moves stored data and expectation together. Rows are filled by position, which makes the order
// of the fields part of the contract.
struct Documento {
    bool receber;
    int numint;
    // Held as UTF-8 bytes: SetUp stores tipo through fromUtf8, while the expectation compares it
    // as Latin-1 against the plain ASCII "Comum", so the accent of "Previsão" cannot affect that
    // test.
    const char *tipo, *situacao, *categoria;
    // An empty pagamento is an invalid date and marks a document as unpaid. A row with situacao
    // "Q" needs a valid one, since its month decides whether the payment falls in the period.
    QDate emissao, vencimento, pagamento;
    // A pending document counts by valor and a settled one by pago; 802 has 300 against 310, so
    // taking the wrong column shows. A previsto of 0 is stored as null.
    double valor, pago, previsto;
};

QDate D(int m, int d) { return QDate(2026, m, d); }

// In March by "Caixa", 101 has forecast 500 and realised 310, 102 realised 80 with no forecast,
// 201 forecast 200 and realised 40, and 202 a forecast of 90 alone. 902 falls due in April and 904
// was issued in February, so each is in or out depending on which date is used.
const std::vector<Documento> kDocumentos{
    {true, 801, "Previsão", "P", "101", D(3, 1), D(3, 10), {}, 500, 0, 500},
    {true, 802, "Comum", "Q", "101", D(3, 2), D(3, 12), D(3, 14), 300, 310, 0},
    {true, 803, "Comum", "P", "102", D(3, 3), D(3, 20), {}, 80, 0, 0},
    {false, 901, "Previsão", "P", "201", D(3, 1), D(3, 5), {}, 200, 0, 200},
    {false, 902, "Comum", "P", "201", D(3, 4), D(4, 5), {}, 150, 0, 0},
    {false, 903, "Previsão", "P", "202", D(3, 1), D(3, 5), {}, 90, 0, 90},
    {false, 904, "Comum", "Q", "201", D(2, 20), D(3, 1), D(3, 2), 40, 40, 0},
};

class PrevistoXRealizadoNoBanco : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Returning here does not stop a test body when nothing failed fatally, which is why each
        // database test checks ModuloDados again.
        if (HasFatalFailure() || !ModuloDados)
            return;
        auto &e = ModuloDados->Empresa;
        // '1' and '2' are parents; the other five are last-level categories. '203' gets no
        // document, so it can appear only when all categories are asked for.
        e.execute(QString::fromUtf8("insert into EVENTO (CONTAEV, DESCEVENTO) values ('1', 'Receitas'), ('101', 'Vendas'), "
                                    "('102', 'Serviços'), ('2', 'Despesas'), ('201', 'Pessoal'), ('202', 'Aluguel'), ('203', 'Frete')"));
        for (const Documento &d : kDocumentos) {
            const QString t = d.receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
            db::Dataset ins;
            ins.setConnection(&e);
            // Table and partner column are identifiers and cannot be bound, so they are put into
            // the text from fixed literals; the values go in as parameters.
            ins.setSql(QStringLiteral("insert into %1 (NUMINT, Tipo, %2, DATAEMI, DATAVENC, VALOR, SITPGTO, DATAPGTO, VALORPAGO, VALPREV) "
                                      "values (:N, :T, 7, :E, :V, :VAL, :S, :P, :VP, :PR)")
                           .arg(t, d.receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")));
            ins.paramByName(QStringLiteral("N")).setValue(d.numint);
            ins.paramByName(QStringLiteral("T")).setValue(QString::fromUtf8(d.tipo));
            // A valid date with an invalid QTime gives midnight, so issue and due dates carry no
            // time of day.
            ins.paramByName(QStringLiteral("E")).setValue(QDateTime(d.emissao, QTime()));
            ins.paramByName(QStringLiteral("V")).setValue(QDateTime(d.vencimento, QTime()));
            ins.paramByName(QStringLiteral("VAL")).setValue(d.valor);
            ins.paramByName(QStringLiteral("S")).setValue(QString::fromLatin1(d.situacao));
            // Payments are stored at 09:00, so the tests also cover payment dates that are not at
            // midnight. Unpaid rows pass an empty QVariant for both the date and the amount paid.
            ins.paramByName(QStringLiteral("P")).setValue(d.pagamento.isValid() ? QVariant(QDateTime(d.pagamento, QTime(9, 0))) : QVariant());
            ins.paramByName(QStringLiteral("VP")).setValue(d.pagamento.isValid() ? QVariant(d.pago) : QVariant());
            ins.paramByName(QStringLiteral("PR")).setValue(d.previsto > 0 ? QVariant(d.previsto) : QVariant());
            ins.execSQL();
            db::Dataset cc;
            cc.setConnection(&e);
            // One classification row takes the whole value, so each document of the fixture
            // belongs to a single category. For 802 that share is 300 while 310 is expected as
            // realised, so a settled share cannot simply be summed by its own VALOR.
            cc.setSql(QStringLiteral("insert into %1CC (NUMDOC, CONTAEV, CONTACC, VALOR) values (:N, :E, '01', :V)").arg(t));
            cc.paramByName(QStringLiteral("N")).setValue(d.numint);
            cc.paramByName(QStringLiteral("E")).setValue(QString::fromLatin1(d.categoria));
            cc.paramByName(QStringLiteral("V")).setValue(d.valor);
            cc.execSQL();
        }
    }
};

// Both sides by "Caixa", both situations, March: each line against the fixture; a category
// realised without forecast has 0 %; a forecast without realised value its whole difference;
// the summaries' totals.
TEST_F(PrevistoXRealizadoNoBanco, LinhasEResumosIguaisAsSomas)
{
    if (!ModuloDados)
        return;
    // 0 is pending, 1 settled and 2 both, as the condition on the realised sum below spells out.
    for (int situacao = 0; situacao < 3; ++situacao) {
        SCOPED_TRACE(situacao);
        TOpcoesPrevisto o;
        o.DataInicial = D(3, 1);
        o.DataFinal = D(3, 31);
        o.Modalidade = 1;
        o.Origem = 2;
        o.Situacao = situacao;
        const TPrevistoXRealizado r = LerPrevistoXRealizado(ModuloDados->Empresa, o);
        TResumoPrevisto receitas, despesas;
        std::map<std::pair<QString, QString>, std::pair<double, double>> esperado;
        for (const Documento &d : kDocumentos) {
            const bool previsao = QLatin1String(d.tipo) != u"Comum", quitado = QLatin1String(d.situacao) == u"Q";
            // By "Caixa" a settled document counts on its payment day and a pending one on its due
            // day: 904, paid on 2 March, is in, and 902, due on 5 April, is out.
            const QDate dia = quitado ? d.pagamento : d.vencimento;
            // Comparing the month is enough because D() fixes the year and the period is the whole
            // of March.
            if (dia.month() != 3)
                continue;
            const std::pair chave{d.receber ? QStringLiteral("Receitas") : QStringLiteral("Despesas"), QString::fromLatin1(d.categoria)};
            // Forecasts count in all three situations. Touching the key also creates the entry
            // with 0 realised, so 202 is expected as a line even though nothing was realised; with
            // situation 1, 102 has no entry at all and three lines remain.
            if (previsao)
                esperado[chave].first += d.previsto;
            else if ((situacao == 0 && !quitado) || (situacao == 1 && quitado) || situacao == 2)
                esperado[chave].second += quitado ? d.pago : d.valor;
        }
        // Fatal, because the loop looks up each line with at(), which throws for a side and
        // category that the fixture does not have.
        ASSERT_EQ(r.Linhas.size(), esperado.size()) << "lines";
        for (const TLinhaPrevisto &l : r.Linhas) {
            const auto [previsto, realizado] = esperado.at({l.Origem, l.Categoria});
            EXPECT_NEAR(l.Previsto, previsto, 0.001) << l.Categoria.toStdString();
            EXPECT_NEAR(l.Realizado, realizado, 0.001) << l.Categoria.toStdString();
            // Positive means better than planned on either side: receipts give 310 - 500 = -190,
            // expenses 200 - 40 = 160.
            EXPECT_NEAR(l.Diferenca, l.Origem == u"Receitas" ? realizado - previsto : previsto - realizado, 0.001);
            // 310 of 500 gives 62; without a forecast the division is avoided and the share is 0.
            EXPECT_NEAR(l.Porcentual, previsto == 0 ? 0 : realizado / previsto * 100, 0.001);
            // The summary splits what was realised by whether its category had a forecast: with
            // both situations, receipts become 500 forecast, 310 realised and 80 unforecast.
            TResumoPrevisto &s = l.Origem == u"Receitas" ? receitas : despesas;
            s.Previsto += previsto;
            (previsto == 0 ? s.NaoPrevisto : s.Realizado) += realizado;
        }
        EXPECT_EQ(r.Linhas.front().Origem, QStringLiteral("Receitas"));
        EXPECT_NEAR(r.Receitas.Previsto, receitas.Previsto, 0.001);
        EXPECT_NEAR(r.Receitas.Realizado, receitas.Realizado, 0.001);
        EXPECT_NEAR(r.Receitas.NaoPrevisto, receitas.NaoPrevisto, 0.001);
        EXPECT_NEAR(r.Despesas.Total(), despesas.Total(), 0.001);
    }
    // the realised "Serviços" without forecast: 0 %, all of it unforecast
    TOpcoesPrevisto o;
    o.DataInicial = D(3, 1);
    o.DataFinal = D(3, 31);
    o.Modalidade = 1;
    // Situacao keeps its default here. The checks expect both the settled 310 and the pending 80,
    // so that default has to take in both situations.
    o.Origem = 0;
    const TPrevistoXRealizado r = LerPrevistoXRealizado(ModuloDados->Empresa, o);
    ASSERT_EQ(r.Linhas.size(), 2u);
    // The position matters: within a side, 101 comes before 102.
    EXPECT_EQ(r.Linhas[1].Categoria, QStringLiteral("102"));
    EXPECT_EQ(r.Linhas[1].Porcentual, 0);
    EXPECT_NEAR(r.Receitas.NaoPrevisto, 80, 0.001);
    EXPECT_NEAR(r.Linhas[0].Porcentual, 310.0 / 500 * 100, 0.001);
}

// "Emissão" places the rows by their issue date; every last-level category of both sides with
// "Mostrar todas as categorias", even with one side chosen.
TEST_F(PrevistoXRealizadoNoBanco, ModalidadesETodasAsCategorias)
{
    if (!ModuloDados)
        return;
    TOpcoesPrevisto o;
    o.DataInicial = D(3, 1);
    o.DataFinal = D(3, 31);
    // Expenses only, with Modalidade left at its default, which must be the issue date for the sum
    // below to hold.
    o.Origem = 1;
    const TPrevistoXRealizado emissao = LerPrevistoXRealizado(ModuloDados->Empresa, o);
    // 904 was issued in February; 902 in March though due in April
    double realizado = 0;
    for (const TLinhaPrevisto &l : emissao.Linhas)
        realizado += l.Realizado;
    // Only 902 remains, with its full value of 150; by "Caixa" the same month would give 40 from
    // 904.
    EXPECT_NEAR(realizado, 150, 0.001);
    // The side chosen above stays set, yet both sides are expected: the five last-level
    // categories, '203' included, appear once under each, and the parents '1' and '2' do not.
    o.TodasAsCategorias = true;
    const TPrevistoXRealizado todas = LerPrevistoXRealizado(ModuloDados->Empresa, o);
    EXPECT_EQ(todas.Linhas.size(), 10u); // 5 last-level categories on each side
    EXPECT_STREQ(Modalidade(1).Nome, "Caixa");
    EXPECT_STREQ(SituacaoRealizada(1).Valor, "VALORPAGO");
}

// The forecast views: DOCPREVGCLS is DocfinGCls's rows of kind "Previsão", share by share, which
// this report and the monthly one read; DOCPREVG each forecast whole with its side, which the
// analytic daily report lists, a forecast split over two cost centres once.
TEST_F(PrevistoXRealizadoNoBanco, VisoesDasPrevisoes)
{
    if (!ModuloDados)
        return;
    auto &e = ModuloDados->Empresa;
    // Added for this test alone: a forecast of 100 shared as 60 and 40 between two categories and
    // cost centres, the case where a view by shares and a view by whole documents differ.
    e.execute(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, DATAEMI, DATAVENC, VALOR, SITPGTO, VALPREV) values "
                                "(905, 'Previsão', 7, '2026-03-01', '2026-03-08', 100, 'P', 100)"));
    e.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTAEV, CONTACC, VALOR) values (905, '201', '01', 60), (905, '202', '02', 40)"));
    // Turns each row into one text so that whole result sets can be compared. The multiset ignores
    // the order of the rows but keeps duplicates, and a null becomes "-" so that it differs from
    // an empty text.
    const auto ler = [&](const QString &sql) {
        std::multiset<QString> r;
        db::Dataset q;
        q.setConnection(&e);
        q.setSql(sql);
        q.open();
        for (; !q.eof(); q.next()) {
            QStringList l;
            for (int i = 0; i < q.fieldCount(); ++i)
                l << (q.field(i).isNull() ? QStringLiteral("-") : q.field(i).asString().trimmed());
            r.insert(l.join(u'|'));
        }
        return r;
    };
    // VALOR is rounded because the rows are compared as text, where a tiny floating-point
    // difference would count as a mismatch.
    const QString colunas = QStringLiteral("TABELA, NUMINT, FLUXO, CONTAEV, CONTACC, SITPGTO, DATAVENC, round(VALOR, 2), VALPREV, CODCONTA");
    const auto classificadas = ler(QStringLiteral("select %1 from DOCPREVGCLS").arg(colunas));
    EXPECT_EQ(classificadas, ler(QString::fromUtf8("select %1 from DocfinGCls where TIPO = 'Previsão'").arg(colunas)));
    // 801, 901 and 903 give one share each and 905 gives two. The count also keeps the comparison
    // above from passing on two empty results.
    EXPECT_EQ(classificadas.size(), 5u);
    // With a plain <> a null TIPO would drop out of the result unnoticed; coalesce makes it count
    // as a wrong row.
    EXPECT_EQ(ler(QString::fromUtf8("select TIPO from DOCPREVGCLS where coalesce(TIPO, '') <> 'Previsão'")).size(), 0u);

    // whole: one row per forecast, its value the sum of its shares
    std::map<qint64, std::pair<QString, double>> inteiras;
    {
        db::Dataset q;
        q.setConnection(&e);
        q.setSql(QStringLiteral("select NUMINT, FLUXO, VALOR from DOCPREVG"));
        q.open();
        for (; !q.eof(); q.next()) {
            // Checked before the assignment, since the map would otherwise quietly overwrite a
            // first row of 905 with its second.
            EXPECT_FALSE(inteiras.count(q.field(0).asLargeInt())) << q.field(0).asString().toStdString();
            inteiras[q.field(0).asLargeInt()] = {q.field(1).asString(), q.field(2).asFloat()};
        }
    }
    // 905 stands once with 60 + 40 = 100, and the "Comum" documents are absent.
    const std::map<qint64, std::pair<QString, double>> esperadas{
        {801, {QStringLiteral("+"), 500}}, {901, {QStringLiteral("-"), 200}}, {903, {QStringLiteral("-"), 90}}, {905, {QStringLiteral("-"), 100}}};
    EXPECT_EQ(inteiras, esperadas);

    // the analytic daily report lists exactly these, on their side
    TOpcoesEvolucao o;
    o.DataInicial = D(3, 1);
    o.DataFinal = D(3, 31);
    o.Previsoes = true;
    std::map<qint64, std::pair<QString, double>> listadas;
    // The list can hold other movements too, so it is narrowed by kind. The side is read from the
    // amounts: a nonzero Receber means "+", otherwise Pagar is taken as "-".
    for (const TMovimentoAnalitico &m : LerEvolucaoAnalitica(e, o))
        if (m.Tipo == QString::fromUtf8("Previsão"))
            listadas[m.Interno] = m.Receber ? std::pair{QStringLiteral("+"), m.Receber} : std::pair{QStringLiteral("-"), m.Pagar};
    EXPECT_EQ(listadas, esperadas);
}

// Preview, PDF and workbook give the same figures: every amount of the lines and summaries.
TEST_F(PrevistoXRealizadoNoBanco, PreviaPdfEPlanilhaComOsMesmosValores)
{
    if (!ModuloDados)
        return;
    TRelatorioPrevistoXRealizado janela;
    janela.edtDataInicial->setDate(D(3, 1));
    janela.edtDataFinal->setDate(D(3, 31));
    // The button indexes follow the option values used above: "Caixa", both sides and both
    // situations, so that lines and summaries of each side are printed.
    janela.rdbModalidades[1]->setChecked(true);
    janela.rdbOrigem[2]->setChecked(true);
    janela.rdbSituacao[2]->setChecked(true);
    testsupport::ConferirPdfEPlanilhaComAPrevia(janela, {QStringLiteral("mdt2"), QStringLiteral("mdt3"), QStringLiteral("mdt4"), QStringLiteral("mdt5")});
}

// A stored model reads `Movimento` by the statement's names, one row per side and category,
// the amounts as numbers: its sum of `VALOR` is the side's printed "Total:".
namespace {
// Adds a page to the report the window builds, standing in for a stored model that reads the
// window's own dataset.
class TPrevistoComModelo : public TRelatorioPrevistoXRealizado {
public:
    // Dataset name, fields to print and field to sum. The printed items are numbered by position
    // in the list, so mdlCampo1 is CONTAEV and mdlCampo3 is VALPREV; reordering the names breaks
    // the checks below.
    testsupport::TPaginaDoModelo Modelo{QStringLiteral("Movimento"),
                                        {QStringLiteral("Origem"), QStringLiteral("CONTAEV"), QStringLiteral("DESCEVENTO"), QStringLiteral("VALPREV"),
                                         QStringLiteral("VALOR"), QString::fromUtf8("Diferença"), QStringLiteral("Porcentual")},
                                        QStringLiteral("VALOR")};
    // The base step runs first, and the page is then appended to the report held by the preview
    // screen, in time for Visualizar() to return it prepared.
    void AbrirDataSets() override
    {
        TRelatorioPrevistoXRealizado::AbrirDataSets();
        testsupport::AcrescentarPaginaDoModelo(ObterTelaDeVisualizacao()->Relatorio, Modelo);
    }
};
} // namespace

TEST_F(PrevistoXRealizadoNoBanco, CamposDaConsultaParaOModelo)
{
    if (!ModuloDados)
        return;
    // These options must match the buttons set on the window below, because the direct reading is
    // the reference for what the page prints.
    TOpcoesPrevisto o;
    o.DataInicial = D(3, 1);
    o.DataFinal = D(3, 31);
    o.Modalidade = 1;
    o.Origem = 0;
    o.Situacao = 2;
    const TPrevistoXRealizado r = LerPrevistoXRealizado(ModuloDados->Empresa, o);
    // Without any line the comparisons of the lists would have nothing to compare.
    ASSERT_FALSE(r.Linhas.empty());
    TPrevistoComModelo janela;
    janela.edtDataInicial->setDate(D(3, 1));
    janela.edtDataFinal->setDate(D(3, 31));
    janela.rdbModalidades[1]->setChecked(true);
    janela.rdbOrigem[0]->setChecked(true);
    janela.rdbSituacao[2]->setChecked(true);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
    ASSERT_TRUE(tela);
    const auto &p = tela->Preparado();
    QStringList categorias, previstos;
    for (const TLinhaPrevisto &l : r.Linhas) {
        categorias << l.Categoria;
        previstos << QString::number(l.Previsto);
    }
    EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo0")), QStringList(int(r.Linhas.size()), QStringLiteral("Receitas")));
    EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlCampo1")), categorias);
    // The page prints decimals with a comma. Parsing and formatting again brings both sides to one
    // form, so a printed "500,00" matches the "500" made from the number.
    QStringList lidos;
    for (const QString &t : testsupport::textos(p, QStringLiteral("mdlCampo3")))
        lidos << QString::number(QString(t).replace(u',', u'.').toDouble());
    EXPECT_EQ(lidos, previstos);
    // 310 + 80 = 390, unforecast receipts included, so the model's sum has to cover both receipt
    // lines.
    EXPECT_EQ(testsupport::textos(p, QStringLiteral("mdlSoma")), QStringList{Valor(r.Receitas.Total())});
    EXPECT_TRUE(testsupport::textos(p, QStringLiteral("mdt2")).contains(Valor(r.Receitas.Total())));
}

// "Competência" is offered only when the company dates documents by competence.
TEST_F(PrevistoXRealizadoNoBanco, CompetenciaSoQuandoUsada)
{
    if (!ModuloDados)
        return;
    for (const char *uso : {"N", "S"}) {
        SCOPED_TRACE(uso);
        ModuloDados->Empresa.execute(QString::fromUtf8("update PARFN set [UsarDataDeCompetência] = '%1'").arg(QLatin1String(uso)));
        // Closes the company parameters so that the next window does not work from rows read
        // before the update.
        ModuloDados->ParametrosEmpresa.close();
        TRelatorioPrevistoXRealizado janela;
        EXPECT_EQ(janela.rdbModalidades[2]->text(), QString::fromUtf8("Competência"));
        // isHidden() tells whether the button itself was hidden. isVisible() would be false in
        // both rounds because the window is never shown.
        EXPECT_EQ(!janela.rdbModalidades[2]->isHidden(), QLatin1String(uso) == u"S");
    }
}

// The operator's filter restricts the realised part and the forecasts alike, typed in the
// window over its fields, its values bound.
TEST_F(PrevistoXRealizadoNoBanco, FiltroNasDuasPartes)
{
    if (!ModuloDados)
        return;
    TRelatorioPrevistoXRealizado janela;
    QString rotulo;
    // The filter is typed with the field's label rather than its column name, so the label is
    // looked up from the window's own list instead of being written here.
    for (const TInfoCampoFiltro &c : janela.CamposDoFiltro)
        if (c.NomeCompleto.contains(QStringLiteral("CONTAEV"), Qt::CaseInsensitive))
            rotulo = c.Nome;
    ASSERT_FALSE(rotulo.isEmpty());
    janela.memFiltro->setPlainText(rotulo + QStringLiteral(": 201"));
    TOpcoesPrevisto o = janela.Opcoes();
    // Confirms that the typed text became a condition; an empty filter would list all categories.
    ASSERT_FALSE(o.Filtro.isEmpty());
    o.DataInicial = D(3, 1);
    o.DataFinal = D(3, 31);
    o.Modalidade = 1;
    o.Origem = 2;
    o.Situacao = 2;
    const TPrevistoXRealizado r = LerPrevistoXRealizado(ModuloDados->Empresa, o);
    // Of category 201, 901 gives the forecast of 200 and 904 the realised 40, while 902 is due in
    // April. Forecasts 801 and 903 must vanish too, which shows that the filter reaches that part.
    ASSERT_EQ(r.Linhas.size(), 1u);
    EXPECT_EQ(r.Linhas[0].Categoria, QStringLiteral("201"));
    EXPECT_NEAR(r.Linhas[0].Previsto, 200, 0.001);
    EXPECT_NEAR(r.Linhas[0].Realizado, 40, 0.001);
    EXPECT_EQ(r.Receitas.Previsto, 0);
    // The text stays in the box; the check box alone has to empty the filter.
    janela.cbxIgnorarFiltro->setChecked(true);
    EXPECT_TRUE(janela.Opcoes().Filtro.isEmpty());
}

// The summaries under the lines: each side's values and its box of ratios, captioned as they
// have always printed; the result only when both sides are listed.
TEST(PrevistoXRealizado, ResumosDeCadaLado)
{
    TPrevistoXRealizado d;
    // In order: forecast, realised, unforecast. The total is the last two together, here 390.
    d.Receitas = {500, 310, 80};
    d.Despesas = {200, 150, 50};
    TRelatorioPrevistoXRealizadoVisualizacao tela;
    // The same screen is filled three times, so each call must replace the rows of the one before
    // for the exact lists to match.
    const auto ler = [&](int origem) {
        tela.MontarRelatorio(d, origem);
        QStringList r;
        for (tela.Linhas.first(); !tela.Linhas.eof(); tela.Linhas.next())
            r << tela.Linhas.field(0).asString() + u'|' + tela.Linhas.field(1).asString() + u'|' + tela.Linhas.field(2).asString();
        return r;
    };
    // From 500, 310 and 80: 390/500 = 78%, 310/500 = 62%, 310/390 = 79,49%, 80/390 = 20,51% and
    // 80/500 = 16%. Captions are compared exactly, including the trailing blanks that some have
    // and others lack.
    const QStringList receita = {
        "Receita|Prevista: |500,00", "Receita|Realizada: |310,00", "Receita|Não prevista:|80,00", "Receita|Total:|390,00",
        "Receita|Analise receita|", "Receita|Total X Prevista:|78,00%", "Receita|Realizada X Prevista: |62,00%",
        "Receita|Realizada X Total:|79,49%", "Receita|Não Prevista X Total:|20,51%", "Receita|Não prevista X Prevista:|16,00%"};
    const QStringList despesa = {
        "Despesa|Prevista: |200,00", "Despesa|Realizada: |150,00", "Despesa|Não prevista: |50,00", "Despesa|Total: |200,00",
        "Despesa|Analise despesa|", "Despesa|Total X Previsto:|100,00%", "Despesa|Realizada X Prevista: |75,00%",
        "Despesa|Realizada X Total:|75,00%", "Despesa|Não Prevista X Total:|25,00%", "Despesa|Não prevista X Prevista:|25,00%"};
    // Values are receipts less expenses: 500 - 200 = 300, 310 - 150 = 160 and 80 - 50 = 30. The
    // ratios come from these differences, as in 190/300 = 63,33%, not from subtracting the
    // percentages of the two sides.
    const QStringList resultado = {
        "Resultado|Previsto: |300,00", "Resultado|Realizado: |160,00", "Resultado|Não previsto:|30,00", "Resultado|Total:|190,00",
        "Resultado|Analise resultado|", "Resultado|Total X Previsto:|63,33%", "Resultado|Realizado X Previsto: |53,33%",
        "Resultado|Realizado X Total:|84,21%", "Resultado|Não Previsto X Total:|15,79%", "Resultado|Não previsto X Previsto:|10,00%"};
    EXPECT_EQ(ler(0), receita);
    EXPECT_EQ(ler(1), despesa);
    EXPECT_EQ(ler(2), receita + despesa + resultado);
}

// Each box of ratios prints framed: its caption's line open below, its ratios between the two
// sides, the last one closing it; the values above it and the category lines have no frame.
TEST(PrevistoXRealizado, CaixasDasRazoesEmolduradas)
{
    TPrevistoXRealizado d;
    d.Receitas = {500, 310, 80};
    d.Despesas = {200, 150, 50};
    // receipts below the forecast and expenses above it did worse than planned
    d.Linhas.push_back({QStringLiteral("Receitas"), QStringLiteral("101"), QStringLiteral("Vendas"), 500, 310, -190, 62});
    // A share of 0 with a difference of +80: this line must stay unmarked, so the mark cannot
    // follow from a low percentage alone.
    d.Linhas.push_back({QStringLiteral("Receitas"), QStringLiteral("102"), QString::fromUtf8("Serviços"), 0, 80, 80, 0});
    d.Linhas.push_back({QStringLiteral("Despesas"), QStringLiteral("201"), QStringLiteral("Pessoal"), 200, 150, 50, 75});
    // Also a share of 0, but with a difference of -50, so this one must be marked.
    d.Linhas.push_back({QStringLiteral("Despesas"), QStringLiteral("202"), QStringLiteral("Aluguel"), 0, 50, -50, 0});
    TRelatorioPrevistoXRealizadoVisualizacao tela;
    tela.MontarRelatorio(d, 2);
    ASSERT_TRUE(tela.Preparar());
    using F = report::Frame;
    std::vector<int> lados;
    QStringList legendas;
    // Index 0 collects mdt4, the difference, and index 1 mdt5, the share; the test on the final
    // '5' of the name picks the index.
    std::vector<bool> destacadas[2];
    for (const report::PreparedPage &p : tela.Preparado().pages)
        for (const auto &i : p.items) {
            if (i.name == QStringLiteral("mdtMoldura"))
                lados.push_back(i.frame.sides);
            // the frame lies on its line
            if (i.name == QStringLiteral("mdt1"))
                legendas << i.text();
            // An item without a fill has an invalid colour, so a valid one means the cell is
            // highlighted.
            if (i.name == QStringLiteral("mdt4") || i.name == QStringLiteral("mdt5"))
                destacadas[i.name.endsWith(u'5')].push_back(i.fill.isValid());
        }
    // The caption and its five ratios. Lines inside the box have no top or bottom edge, so the six
    // read as one frame.
    const std::vector<int> caixa{F::Left | F::Top | F::Right, F::Left | F::Right, F::Left | F::Right, F::Left | F::Right, F::Left | F::Right,
                                 F::Left | F::Right | F::Bottom};
    // The four category lines come first; then each of the three blocks adds four unframed values
    // and a box of six, 4 + 3 * 10 = 34 entries in print order.
    std::vector<int> esperado(4, F::None);
    for (int lado = 0; lado < 3; ++lado) {
        esperado.insert(esperado.end(), 4, F::None);
        esperado.insert(esperado.end(), caixa.begin(), caixa.end());
    }
    EXPECT_EQ(lados, esperado);
    // Fatal, because the fixed positions below need all 34 captions.
    ASSERT_EQ(legendas.size(), qsizetype(esperado.size()));
    // Position 8 follows four category lines and four values; the box runs to 13, and the last
    // box, that of the result, ends at 33. This ties the frames to the captions they belong to.
    EXPECT_EQ(legendas.at(8), QStringLiteral("Analise receita"));
    EXPECT_EQ(legendas.at(13), QString::fromUtf8("Não prevista X Prevista:"));
    EXPECT_EQ(legendas.at(33), QString::fromUtf8("Não previsto X Previsto:"));
    // the difference and the share of the lines that did worse, and of no summary line
    std::vector<bool> destaque{true, false, false, true};
    // Pads the four category lines with false for the 30 summary lines, so a highlight on one of
    // those fails as well.
    destaque.resize(esperado.size(), false);
    EXPECT_EQ(destacadas[0], destaque);
    EXPECT_EQ(destacadas[1], destaque);
}

} // namespace previsto_teste
