/*
 * Compares forecast with realised amounts by category and side (revenue or expense) over a period.
 * The options form collects its choices into one options value, a reading function turns them into
 * SQL and returns lines with totals, and the viewing screen writes that result into two local row
 * sets, one of formatted text for the built-in page and one of plain numbers for stored models.
 * The data is read while the screen is being created, so opening the datasets later only moves
 * them back to their first row. Positions of the radio buttons double as indexes into the option
 * tables, so both must keep the same order.
 */
#include "Sf/relatorios/PrevistoXRealizado.h"

#include "Sf/relatorios/FormaDosRelatorios.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/Run.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QColor>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <map>

namespace sf {

namespace {

// Each entry holds a name and the SQL dates that place realised and forecast rows in the period.
// Under Caixa a pending document due on 10 March counts in March; once paid on 2 April it counts
// in April. Competência prefers DATACOMP and falls back on the same dates when it is null.
const TModalidade kModalidades[] = {
    {"Emissão", "DATAEMI", "DATAEMI"},
    {"Caixa", "case when SITPGTO = 'P' then DATAVENC else DATAPGTO end", "coalesce(DATAPGTO, DATAVENC)"},
    {"Competência", "case when SITPGTO = 'P' then coalesce(DATACOMP, DATAVENC) else coalesce(DATACOMP, DATAPGTO) end",
     "coalesce(DATACOMP, DATAPGTO, DATAVENC)"},
};

// The condition and the amount go together: a pending row counts with VALOR and a settled one with
// VALORPAGO. A document of 100 settled for 95 adds 95 under both Quitados and Ambas.
const TSituacaoRealizada kSituacoes[] = {
    {"Pendentes", "and SITPGTO = 'P'", "VALOR"},
    {"Quitados", "and SITPGTO = 'Q'", "VALORPAGO"},
    // pending and settled: a cancelled, written-off, renegotiated or grouped row realised nothing
    {"Ambas", "and SITPGTO in ('P', 'Q')", "case when SITPGTO = 'Q' then VALORPAGO else VALOR end"},
};

const char *const kOrigens[] = {"Receitas", "Despesas", "Ambas"};

// Percentage of a over b, so Razao(50, 200) is 25. A divisor within 0.0000001 of zero gives 0
// instead of a division by zero, which means that 0% can also stand for "nothing to compare with".
double Razao(double a, double b) { return std::fabs(b) < 0.0000001 ? 0 : a / b * 100; }

} // namespace

// An index out of range is brought to the nearest end, so -1 reads as Emissão and 7 as
// Competência.
const TModalidade &Modalidade(int i) { return kModalidades[std::clamp(i, 0, 2)]; }
const TSituacaoRealizada &SituacaoRealizada(int i) { return kSituacoes[std::clamp(i, 0, 2)]; }

// Works in three passes: sums from the database go into a map by side and category, the categories
// without movement are added on request, and a final walk computes differences, ratios and the
// totals of each side. Without two valid dates the movement is not read at all, so a caller with
// an open period must fill in its ends first.
TPrevistoXRealizado LerPrevistoXRealizado(db::Connection &conexao, const TOpcoesPrevisto &o)
{
    TPrevistoXRealizado r;
    const TModalidade &m = Modalidade(o.Modalidade);
    const TSituacaoRealizada &s = SituacaoRealizada(o.Situacao);
    // Origem 0 keeps the rows with '+', 1 those with '-', and any other value adds no clause, so
    // both sides are read.
    const QString fluxo = o.Origem == 0 ? QStringLiteral(" and FLUXO = '+'") : o.Origem == 1 ? QStringLiteral(" and FLUXO = '-'") : QString();
    // The end is exclusive: DATAATE is bound as the day after the last one, so rows with a time on
    // the last day still count.
    const QString periodo = QStringLiteral(" and %1 >= :DATAINI and %1 < :DATAATE");
    // realised and forecast by side and exact category, the dates bound
    // the filter on the view itself, so its columns are the view's; once per part, its values bound
    const TCondicaoParametrizada realizado = ParametrizarCondicao(o.Filtro, QStringLiteral("FiltroRealizado")),
                                 previsto = ParametrizarCondicao(o.Filtro, QStringLiteral("FiltroPrevisto"));
    // With a filter, the view is wrapped in a subselect so that the condition is resolved before
    // the join with EVENTO, where a bare CONTAEV would be ambiguous.
    const auto visao = [](const QString &nome, const TCondicaoParametrizada &c) {
        return c.texto.isEmpty() ? nome : QStringLiteral("(select * from %1 where %2)").arg(nome, c.texto);
    };
    // The first select yields realised sums with a zero forecast, the second the reverse. The
    // coalesce keeps rows with a null TIPO, which a plain <> would drop. The status condition goes
    // only into the realised part. All seven places are filled by a single arg call, so a percent
    // sign inside the filter text is not taken for another place.
    const QString sql =
        QString::fromUtf8("select case when FLUXO = '-' then 'Despesas' else 'Receitas' end as Origem, d.CONTAEV, "
                          "sum(%1) as VALOR, 0 as VALPREV from %6 d join EVENTO e on e.CONTAEV = d.CONTAEV "
                          "where coalesce(d.TIPO, '') <> 'Previsão' %2%3%4 "
                          "group by case when FLUXO = '-' then 'Despesas' else 'Receitas' end, d.CONTAEV "
                          "union all "
                          "select case when FLUXO = '-' then 'Despesas' else 'Receitas' end, d.CONTAEV, 0, sum(VALPREV) "
                          "from %7 d join EVENTO e on e.CONTAEV = d.CONTAEV where d.TIPO = 'Previsão'%3%5 "
                          "group by case when FLUXO = '-' then 'Despesas' else 'Receitas' end, d.CONTAEV")
            .arg(QLatin1String(s.Valor), QLatin1String(s.Condicao), fluxo, periodo.arg(QLatin1String(m.DataRealizada)),
                 periodo.arg(QLatin1String(m.DataPrevista)), visao(QStringLiteral("DocfinGCls"), realizado),
                 visao(QStringLiteral("DOCPREVGCLS"), previsto));
    std::map<std::pair<int, QString>, TLinhaPrevisto> linhas; // Receitas (0) before Despesas (1)
    // The number comes first in the key so that it decides the order before the category does; the
    // side's name alone would sort Despesas ahead of Receitas.
    const auto chave = [](const QString &origem, const QString &categoria) {
        return std::pair{origem == u"Receitas" ? 0 : 1, categoria};
    };
    if (o.DataInicial.isValid() && o.DataFinal.isValid()) {
        db::Dataset q(QStringLiteral("Movimento"));
        q.setConnection(&conexao);
        q.setLockType(db::LockType::ReadOnly);
        q.setCommandTimeout(0);
        q.setSql(sql);
        q.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(o.DataInicial, QTime(0, 0)));
        // For a period of 1 to 31 January the bounds become 1 January 00:00 and 1 February 00:00.
        q.paramByName(QStringLiteral("DATAATE")).setValue(QDateTime(o.DataFinal.addDays(1), QTime(0, 0)));
        // The filter occurs twice in the statement under two parameter prefixes, so its values
        // have to be passed once for each.
        PassarValoresDoFiltro(q, realizado);
        PassarValoresDoFiltro(q, previsto);
        q.open();
        for (; !q.eof(); q.next()) {
            const QString origem = q.fieldByName(QStringLiteral("Origem")).asString().trimmed();
            const QString categoria = q.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed();
            // The realised and the forecast row of a category meet in the same entry, which a
            // first access creates with zero amounts. Rows of (80, 0) and (0, 100) end as one line
            // with Realizado 80 and Previsto 100, hence the additions below.
            TLinhaPrevisto &l = linhas[chave(origem, categoria)];
            l.Origem = origem;
            l.Categoria = categoria;
            l.Realizado += q.fieldByName(QStringLiteral("VALOR")).asFloat();
            l.Previsto += q.fieldByName(QStringLiteral("VALPREV")).asFloat();
        }
    }
    db::Dataset eventos(QStringLiteral("qryEventos"));
    eventos.setConnection(&conexao);
    eventos.setLockType(db::LockType::ReadOnly);
    eventos.setSql(QStringLiteral("select CONTAEV, DESCEVENTO from EVENTO"));
    eventos.open();
    QMap<QString, QString> descricoes;
    // Length of the longest category code, used below to tell the last level. With the codes 1,
    // 101 and 10101 it ends as 5, and only 10101 qualifies. Codes are trimmed first so that
    // padding does not count.
    int ultimo = 0;
    for (; !eventos.eof(); eventos.next()) {
        const QString c = eventos.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed();
        descricoes.insert(c, eventos.fieldByName(QStringLiteral("DESCEVENTO")).asString().trimmed());
        ultimo = std::max(ultimo, int(c.size()));
    }
    if (o.TodasAsCategorias)
        for (auto it = descricoes.cbegin(); it != descricoes.cend(); ++it)
            if (it.key().size() == ultimo)
                for (const char *origem : {"Receitas", "Despesas"}) {
                    // A category that already has movement keeps its amounts, since the access
                    // finds the existing entry; a new one stays at zero.
                    TLinhaPrevisto &l = linhas[chave(QLatin1String(origem), it.key())];
                    l.Origem = QLatin1String(origem);
                    l.Categoria = it.key();
                }
    for (auto &[k, l] : linhas) {
        l.Descricao = descricoes.value(l.Categoria);
        // The sign is turned for expenses so that a negative difference is unfavourable on both
        // sides. Forecast 100 and realised 80 give -20 for revenue and 20 for an expense.
        l.Diferenca = k.first == 0 ? l.Realizado - l.Previsto : l.Previsto - l.Realizado;
        l.Porcentual = Razao(l.Realizado, l.Previsto);
        // The whole realised amount of a line goes to one total, depending on whether its category
        // had a forecast. With a forecast of 100 and 150 realised, all 150 count as Realizado; the
        // excess of 50 is not split off to NaoPrevisto.
        TResumoPrevisto &resumo = k.first == 0 ? r.Receitas : r.Despesas;
        resumo.Previsto += l.Previsto;
        (std::fabs(l.Previsto) < 0.0000001 ? resumo.NaoPrevisto : resumo.Realizado) += l.Realizado;
        r.Linhas.push_back(l);
    }
    return r;
}

// ---------------------------------------------------------------------------------------------

TRelatorioPrevistoXRealizadoVisualizacao::TRelatorioPrevistoXRealizadoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("RelatorioPrevistoXRealizadoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Relatório Previsto X Realizado - Visualização"));
    // The rows do not come from a query: MontarRelatorio writes them one by one.
    Linhas.setLocal(true);
    // The order matters in three places: the widths below follow it, the memos mdt4 and mdt5 are
    // found by position in it, and MontarRelatorio supplies its values in the same sequence.
    const QStringList colunas{QStringLiteral("Origem"), QStringLiteral("Categoria"), QStringLiteral("Previsto"),
                              QStringLiteral("Realizado"), QString::fromUtf8("Diferença"), QStringLiteral("Porcentual")};
    // "Moldura" is not printed: it tells a line of a box of ratios where it lies in the box
    // nor "Desfavoravel": a line whose side did worse than forecast
    report::Page &p = PaginaDaTabela(Relatorio, Linhas, colunas + QStringList{QStringLiteral("Moldura"), QString::fromUtf8("Desfavorável")}, 80);
    // Categoria takes what the other columns leave: on a printable width of 700 it gets 700 - 70 -
    // 320 = 310.
    const double larguras[] = {70, p.printableWidth() - 70 - 4 * 80, 80, 80, 80, 80};
    std::vector<TColunaDeTexto> tabela;
    for (int i = 0; i < colunas.size(); ++i)
        tabela.push_back({colunas.at(i), larguras[i], i >= 2});
    ColunasDaTabela(p, Linhas.name(), tabela, QStringLiteral("bndCabecalho"), QStringLiteral("bndMovimento"));
    // the box frames the caption and the value of its lines; the difference and the share of an
    // unfavourable line print highlighted
    if (report::Band *linhas = p.findBand(QStringLiteral("bndMovimento"))) {
        // An empty memo laid over the Categoria and Previsto columns, which hold the caption and
        // value of a summary line. It has no text and exists for its frame, whose sides are chosen
        // row by row in the hook below.
        linhas->addMemo(QStringLiteral("mdtMoldura"), QRectF(larguras[0] - 2, 0, larguras[1] + larguras[2], 13), QString());
        for (const QString &nome : {QStringLiteral("mdt4"), QStringLiteral("mdt5")})
            if (auto *m = dynamic_cast<report::Memo *>(linhas->findObject(nome))) {
                // The '1' is the text that MontarRelatorio stores for an unfavourable line; the
                // other lines store an empty text.
                m->setHighlightCondition(QString::fromUtf8("[frpCampos.\"Desfavorável\"] = '1'"));
                m->setHighlightColor(QColor(0xFF, 0xC8, 0xC8));
            }
    }
    // The hook already installed is captured and called first, so what it does is kept when this
    // one takes its place.
    Relatorio.hooks().beforeObject = [antes = Relatorio.hooks().beforeObject](report::Run &r, report::ReportObject &objeto) {
        if (antes)
            antes(r, objeto);
        if (objeto.name() != QStringLiteral("mdtMoldura"))
            return;
        // One memo object serves all the rows, so its sides are set again on each of them. On a
        // row outside the box they become none, which clears what the row before had left.
        report::Frame f = objeto.frame();
        f.sides = LadosDaMoldura(r.evaluate(QStringLiteral("[frpCampos.\"Moldura\"]")).toString());
        objeto.setFrame(f);
    };
}

// True when revenue fell short of its forecast or an expense went over it. With forecast 100 and
// realised 120 an expense is unfavourable and revenue is not; equal amounts are not unfavourable
// on either side.
bool LinhaDesfavoravel(const TLinhaPrevisto &l)
{
    return l.Origem == u"Despesas" ? l.Previsto < l.Realizado : l.Previsto > l.Realizado;
}

// Translates the position text of a row into frame sides. The rows of a box join into one
// rectangle because only Topo draws the upper edge and only Base the lower; any other text, the
// empty one included, draws nothing.
int LadosDaMoldura(const QString &moldura)
{
    using F = report::Frame;
    if (moldura == u"Topo")
        return F::Left | F::Top | F::Right;
    if (moldura == u"Meio")
        return F::Left | F::Right;
    if (moldura == u"Base")
        return F::Left | F::Right | F::Bottom;
    return F::None;
}

// Fills both row sets from the result already read, without going back to the database. Category
// lines come first, then a summary for each side that origem includes (0 revenue, 1 expense, 2
// both), and the result only when both sides are there.
void TRelatorioPrevistoXRealizadoVisualizacao::MontarRelatorio(const TPrevistoXRealizado &d, int origem)
{
    Linhas.close();
    Linhas.open();
    // Writes one row, leaving the trailing columns empty when they are not given. The sequence
    // must follow the table's columns, followed by Moldura and Desfavorável.
    const auto linha = [&](const QString &a, const QString &b, const QString &c = {}, const QString &dd = {}, const QString &e = {},
                           const QString &f = {}, const QString &moldura = {}, bool desfavoravel = false) {
        AcrescentarLinha(Linhas, QStringList{a, b, c, dd, e, f, moldura, desfavoravel ? QStringLiteral("1") : QString()});
    };
    for (const TLinhaPrevisto &l : d.Linhas)
        linha(l.Origem, l.Categoria + QStringLiteral(" - ") + l.Descricao, Valor(l.Previsto), Valor(l.Realizado), Valor(l.Diferenca),
              Valor(l.Porcentual) + QStringLiteral("%"), {}, LinhaDesfavoravel(l));
    // each side's captions as its summary has always printed them, then its box of ratios
    struct Legendas {
        // The captions are matched by position with the arrays valores and razoes in resumo, so
        // four and five entries are needed, in that order.
        const char *Titulo, *Valores[4], *Caixa, *Razoes[5];
    };
    static const Legendas kReceita{"Receita",
                                   {"Prevista: ", "Realizada: ", "Não prevista:", "Total:"},
                                   "Analise receita",
                                   {"Total X Prevista:", "Realizada X Prevista: ", "Realizada X Total:", "Não Prevista X Total:",
                                    "Não prevista X Prevista:"}};
    static const Legendas kDespesa{"Despesa",
                                   {"Prevista: ", "Realizada: ", "Não prevista: ", "Total: "},
                                   "Analise despesa",
                                   {"Total X Previsto:", "Realizada X Prevista: ", "Realizada X Total:", "Não Prevista X Total:",
                                    "Não prevista X Prevista:"}};
    static const Legendas kResultado{"Resultado",
                                     {"Previsto: ", "Realizado: ", "Não previsto:", "Total:"},
                                     "Analise resultado",
                                     {"Total X Previsto:", "Realizado X Previsto: ", "Realizado X Total:", "Não Previsto X Total:",
                                      "Não previsto X Previsto:"}};
    // Prints ten rows: four amounts, the caption of the box and five ratios. For forecast 100,
    // realised 80 and unforecast 20 the total is 100 and the ratios are 100%, 80%, 80%, 20% and
    // 20%.
    const auto resumo = [&](const Legendas &l, double previsto, double realizado, double naoPrevisto) {
        const double total = realizado + naoPrevisto;
        const QString titulo = QString::fromUtf8(l.Titulo);
        const auto legenda = [](const char *t) { return QString::fromUtf8(t); };
        const double valores[] = {previsto, realizado, naoPrevisto, total};
        for (int i = 0; i < 4; ++i)
            linha(titulo, legenda(l.Valores[i]), Valor(valores[i]));
        // The caption opens the box with Topo; of the five ratios the first four are Meio and the
        // last is Base, which closes it.
        linha(titulo, legenda(l.Caixa), {}, {}, {}, {}, QStringLiteral("Topo"));
        const double razoes[] = {Razao(total, previsto), Razao(realizado, previsto), Razao(realizado, total), Razao(naoPrevisto, total),
                                 Razao(naoPrevisto, previsto)};
        for (int i = 0; i < 5; ++i)
            linha(titulo, legenda(l.Razoes[i]), Valor(razoes[i]) + QStringLiteral("%"), {}, {}, {},
                  i == 4 ? QStringLiteral("Base") : QStringLiteral("Meio"));
    };
    if (origem != 1)
        resumo(kReceita, d.Receitas.Previsto, d.Receitas.Realizado, d.Receitas.NaoPrevisto);
    if (origem != 0)
        resumo(kDespesa, d.Despesas.Previsto, d.Despesas.Realizado, d.Despesas.NaoPrevisto);
    // The result is revenue less expense, term by term, and its ratios are worked out anew from
    // those differences. Forecasts of 500 and 300 with realised 450 and 330 give 200 and 120, so
    // Realizado X Previsto is 60%.
    if (origem == 2)
        resumo(kResultado, d.Receitas.Previsto - d.Despesas.Previsto, d.Receitas.Realizado - d.Despesas.Realizado,
               d.Receitas.NaoPrevisto - d.Despesas.NaoPrevisto);
    Linhas.first();
    // the statement's rows for a stored model
    PublicarConjunto(Relatorio, Movimento,
                     {{QStringLiteral("Origem"), db::FieldType::String, 10},
                      {QStringLiteral("CONTAEV"), db::FieldType::String, 20},
                      {QStringLiteral("DESCEVENTO"), db::FieldType::String, 100},
                      {QStringLiteral("VALPREV"), db::FieldType::Float},
                      {QStringLiteral("VALOR"), db::FieldType::Float},
                      {QString::fromUtf8("Diferença"), db::FieldType::Float},
                      {QStringLiteral("Porcentual"), db::FieldType::Float}});
    // Here the amounts stay numeric, unlike the formatted texts in Linhas, so a model can add them
    // up or format them. The values follow the field list above.
    for (const TLinhaPrevisto &l : d.Linhas)
        AcrescentarValores(Movimento, {l.Origem, l.Categoria, l.Descricao, l.Previsto, l.Realizado, l.Diferenca, l.Porcentual});
    Movimento.first();
}

// ---------------------------------------------------------------------------------------------

TRelatorioPrevistoXRealizado::TRelatorioPrevistoXRealizado(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("RelatorioPrevistoXRealizado"));
    setWindowTitle(QString::fromUtf8("Relatório Previsto X Realizado"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoPrevisto"));
    auto *grade = new QGridLayout(painel);
    auto *grbPeriodo = new QGroupBox(QString::fromUtf8("Período"), painel);
    auto *lp = new QGridLayout(grbPeriodo);
    edtDataInicial = CriarDataOpcional(grbPeriodo, QStringLiteral("edtDataInicial"));
    edtDataFinal = CriarDataOpcional(grbPeriodo, QStringLiteral("edtDataFinal"));
    // The date is stored as ISO text, which does not depend on the workstation's regional
    // settings. A stored text that is not a valid date leaves the control as it is.
    for (QDateEdit *d : {edtDataInicial, edtDataFinal})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
                d->setDate(dia);
        });
    auto *lblDe = new QLabel(QStringLiteral("De:"), grbPeriodo);
    lblDe->setBuddy(edtDataInicial);
    auto *lblAte = new QLabel(QString::fromUtf8("Até:"), grbPeriodo);
    lblAte->setBuddy(edtDataFinal);
    lp->addWidget(lblDe, 0, 0);
    lp->addWidget(edtDataInicial, 0, 1);
    lp->addWidget(lblAte, 0, 2);
    lp->addWidget(edtDataFinal, 0, 3);
    grade->addWidget(grbPeriodo, 0, 0, 1, 3);
    // Builds a group of three radio buttons, selects its default and registers the chosen position
    // in Memoria. The callbacks outlive this lambda, so they capture the pointer botoes by value;
    // it points to an array that belongs to the form.
    const auto grupo = [&](const char *nome, const char *titulo, QRadioButton **botoes, std::initializer_list<const char *> itens, int padrao,
                           int coluna) {
        auto *g = new QGroupBox(QString::fromUtf8(titulo), painel);
        g->setObjectName(QLatin1String(nome));
        auto *l = new QVBoxLayout(g);
        int i = 0;
        for (const char *item : itens) {
            botoes[i] = new QRadioButton(QString::fromUtf8(item), g);
            l->addWidget(botoes[i]);
            ++i;
        }
        botoes[padrao]->setChecked(true);
        Memoria.addInteger(QLatin1String(nome) + QStringLiteral(".ItemIndex"),
                           [botoes] {
                               for (int k = 0; k < 3; ++k)
                                   if (botoes[k] && botoes[k]->isChecked())
                                       return k;
                               return 0;
                           },
                           [botoes](int v) {
                               // A stored position is ignored when it is out of range or its
                               // button was hidden. The test is isHidden and not isVisible,
                               // because no button is visible yet while the form is under
                               // construction.
                               if (v >= 0 && v < 3 && botoes[v] && !botoes[v]->isHidden())
                                   botoes[v]->setChecked(true);
                           });
        grade->addWidget(g, 1, coluna);
    };
    // The buttons stand in the order of kModalidades, and those of rdbSituacao in the order of
    // kSituacoes. The last but one argument is the default: Emissão, Receitas and Ambas.
    grupo("rdbModalidades", "Modalidade", rdbModalidades, {"Emissão", "Caixa", "Competência"}, 0, 0);
    grupo("rdbOrigem", "Origem", rdbOrigem, {"Receitas", "Despesas", "Ambas"}, 0, 1);
    grupo("rdbSituacao", "Situação", rdbSituacao, {"Pendentes", "Quitados", "Ambas"}, 2, 2);
    // This has to happen before RestaurarMemorias. Where accrual dates are not in use, a
    // remembered choice of Competência is then refused and Emissão stays selected.
    rdbModalidades[2]->setVisible(UsaDataDeCompetencia());
    cbxCategorias = new QCheckBox(QStringLiteral("Mostrar todas as categorias"), painel);
    cbxCategorias->setObjectName(QStringLiteral("cbxCategorias"));
    Memoria.addBoolean(QStringLiteral("cbxCategorias.Checked"), [this] { return cbxCategorias->isChecked(); },
                       [this](bool v) { cbxCategorias->setChecked(v); });
    grade->addWidget(cbxCategorias, 2, 0, 1, 3);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    for (QWidget *w : {static_cast<QWidget *>(lblOrdem), static_cast<QWidget *>(clbCampos), static_cast<QWidget *>(pnlCampos)})
        if (w)
            w->hide();
    if (ModuloDados) {
        // the filter's fields: the documents' place and branch, the cost centre and the category
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // The condition 1 = 0 returns no rows; the query is opened for its column definitions
        // alone.
        Campos.setSql(QStringLiteral("select Local, Filial, CONTACC, CONTAEV from DocfinGCls where 1 = 0"));
        Campos.open();
    }
    Inicializar();
    // Stored choices are applied once all the controls are registered, and AtualizarControles
    // follows so that it sees the restored state.
    RestaurarMemorias();
    AtualizarControles();
}

// Reads the controls afresh on every call and keeps nothing. An end of the period left open comes
// back as an invalid date, which DescricaoDasOpcoes and CriarTelaDeVisualizacao each treat in
// their own way.
TOpcoesPrevisto TRelatorioPrevistoXRealizado::Opcoes() const
{
    const auto indice = [](QRadioButton *const *b) {
        for (int k = 0; k < 3; ++k)
            if (b[k]->isChecked())
                return k;
        return 0;
    };
    TOpcoesPrevisto o;
    o.DataInicial = DataOpcional(edtDataInicial);
    o.DataFinal = DataOpcional(edtDataFinal);
    o.Modalidade = indice(rdbModalidades);
    o.Origem = indice(rdbOrigem);
    o.Situacao = indice(rdbSituacao);
    o.TodasAsCategorias = cbxCategorias->isChecked();
    // The filter is turned into SQL only when there is text to apply; otherwise o.Filtro keeps its
    // default.
    if (const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked()); !texto.isEmpty())
        o.Filtro = MontarFiltroSQL(texto, CamposDoFiltroComExtras());
    return o;
}

QString TRelatorioPrevistoXRealizado::DescricaoDasOpcoes()
{
    const TOpcoesPrevisto o = Opcoes();
    // Both lists are indexed by the positions that Opcoes returns, 0 to 2, and so follow the order
    // of the buttons.
    const char *origens[] = {"Contas a Receber", "Contas a Pagar", "Contas a Receber e Contas a Pagar"};
    const char *situacoes[] = {"Pendentes", "Quitados", "Pendentes e Quitados"};
    QString s = QStringLiteral("Modalidade: ") + QString::fromUtf8(Modalidade(o.Modalidade).Nome) + QStringLiteral("\r\nOrigem: ")
                + QString::fromUtf8(origens[o.Origem]) + QString::fromUtf8("\r\nSituação: ") + QString::fromUtf8(situacoes[o.Situacao]);
    const auto curta = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    // The description shows the period as the user left it: an open end is worded as such, and the
    // far dates used for reading do not appear.
    if (o.DataInicial.isValid() && o.DataFinal.isValid())
        s += QString::fromUtf8("\r\nPeríodo: De ") + curta(o.DataInicial) + QStringLiteral(" a ") + curta(o.DataFinal);
    else if (o.DataInicial.isValid())
        s += QString::fromUtf8("\r\nPeríodo: A partir de ") + curta(o.DataInicial);
    else if (o.DataFinal.isValid())
        s += QString::fromUtf8("\r\nPeríodo: Até ") + curta(o.DataFinal);
    return s;
}

// Reads the data first and creates the screen afterwards, so declining the question about an empty
// result leaves no screen behind.
TVisualizacaoDeRelatorio *TRelatorioPrevistoXRealizado::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    TOpcoesPrevisto o = Opcoes();
    // an open end of the period reaches as far as any document can
    if (!o.DataInicial.isValid())
        o.DataInicial = QDate(1900, 1, 1);
    // The year 9998 leaves room for the day that is added when the period is bound: the bound
    // becomes 1 January 9999.
    if (!o.DataFinal.isValid())
        o.DataFinal = QDate(9998, 12, 31);
    const TPrevistoXRealizado d = LerPrevistoXRealizado(ModuloDados->Empresa, o);
    // A list with no lines is possible only when no category was added on request, so with all
    // categories shown the question normally does not come up.
    if (d.Linhas.empty() && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    auto *v = new TRelatorioPrevistoXRealizadoVisualizacao(ui::mainWindow());
    v->MontarRelatorio(d, o.Origem);
    return v;
}

void TRelatorioPrevistoXRealizado::PrepararTelaDeVisualizacao()
{
    // The origin is passed as text, "0", "1" or "2", under the name ORIGEM, where the report's
    // expressions can read it.
    if (auto *tela = ObterTelaDeVisualizacao())
        tela->Relatorio.variables().setValue(QStringLiteral("ORIGEM"), QString::number(Opcoes().Origem));
}

// Nothing is queried here, as the rows were written when the screen was created. Both sets are
// taken back to the first row so that a further run starts from the beginning.
void TRelatorioPrevistoXRealizado::AbrirDataSets()
{
    auto *tela = qobject_cast<TRelatorioPrevistoXRealizadoVisualizacao *>(ObterTelaDeVisualizacao());
    if (tela && tela->Linhas.isActive())
        tela->Linhas.first();
    if (tela && tela->Movimento.isActive())
        tela->Movimento.first();
}

void AbrirRelatorioPrevistoXRealizado(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TRelatorioPrevistoXRealizado(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
