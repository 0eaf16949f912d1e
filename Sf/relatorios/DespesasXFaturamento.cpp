/*
 * Builds the cash-flow report that sets expenses, by category and month, against billing, receipts
 * and overdue amounts. The form gathers period, mode, level, currency and filters into
 * `TOpcoesDespesas`; `LerDespesasXFaturamento` runs one grouped statement per line of the mode and
 * returns everything in memory; the preview then writes that result as table rows, as datasets for
 * stored models and, if asked, as a pie chart. Billing has to be read before any percentage is
 * taken, since every percentage is relative to its total. The mask's level must be turned into a
 * code length, and the currency into a value, before the reading starts.
 */
#include "Sf/relatorios/DespesasXFaturamento.h"

#include "Sf/relatorios/FormaDosRelatorios.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mascaras.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/RotinasTexto.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "Sf/fluxo/ListasDoFluxo.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QDateEdit>
#include <QGridLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace sf {

namespace {

// These are SQL expressions, not just column names: the chosen one is pasted into the select list,
// the period condition and the grouping of the same statement. The last takes the payment date
// when there is one and the due date otherwise.
const char *const kPago = "DATAPGTO", *const kVencimento = "DATAVENC", *const kEmissao = "DATAEMI",
                  *const kPagoOuVencimento = "coalesce(DATAPGTO, DATAVENC)";

// The settled, pending and forecast modes of the six statements.
const TConsultaDoModo kModos[3][kConsultasDoModo] = {
    {{"qryOrigemDespesas", "-", "Q", kPago, ""},
     {"qryDespesas", "-", "Q", kPago, ""},
     {"qryDespesasTotal", "-", "Q", kPago, ""},
     {"qryFaturamento", "+", "", kEmissao, "'Previsão','Padrão'"},
     {"qryRecebimentos", "+", "Q", kPago, ""},
     {"qryInadimplencia", "+", "P", kVencimento, "'Padrão','Previsão'"}},
    {{"qryOrigemDespesas", "-", "P", kVencimento, ""},
     {"qryDespesas", "-", "P", kVencimento, ""},
     {"qryDespesasTotal", "-", "P", kVencimento, ""},
     {"qryFaturamento", "+", "", kEmissao, "'Padrão','Previsão'"},
     {"qryRecebimentos", "+", "Q", kVencimento, ""},
     {"qryInadimplencia", "+", "P", kVencimento, "'Padrão','Previsão'"}},
    {{"qryOrigemDespesas", "-", "", kPagoOuVencimento, ""},
     {"qryDespesas", "-", "", kPagoOuVencimento, ""},
     {"qryDespesasTotal", "-", "", kPagoOuVencimento, ""},
     {"qryFaturamento", "+", "", kEmissao, "'Padrão'"},
     {"qryRecebimentos", "+", "Q", kPagoOuVencimento, ""},
     {"qryInadimplencia", "+", "P", kVencimento, "'Padrão'"}},
};

// A divisor of practically zero gives 0, so a period without billing shows 0 % and a currency
// without value shows zero amounts instead of infinities.
double Dividir(double a, double b) { return std::fabs(b) < 0.0000001 ? 0 : a / b; }

} // namespace

// `modo` is used directly as the row of `kModos`, so the order of the enum and of the table must
// agree. `consulta` is the position within the row, from 0 to 5, and is not checked.
const TConsultaDoModo &ConsultaDoModo(ModoDespesas modo, int consulta) { return kModos[int(modo)][consulta]; }

// Turns a level of the mask into the number of code characters up to it, separators not counted.
// With "X.XX.XXX", level 1 gives 1, level 2 gives 3, and level 3 or more runs to the end and gives
// 6. Level 0 stops after the first character and gives 1; an empty mask gives 0.
int ComprimentoDoNivel(const QString &mascara, int nivel)
{
    // after each character the walk stops once the separators met equal the level
    int digitos = 0, separadores = 0;
    for (const QChar c : mascara) {
        if (c.toUpper() == u'X')
            ++digitos;
        else
            ++separadores;
        if (separadores == nivel)
            break;
    }
    return digitos;
}

// Lists the first day of each month the period touches: 15/01 to 10/03 gives January, February and
// March. Starting from day 1 is what keeps the last month in when the final day comes earlier in
// its month than the initial one. An invalid date, or a final date before the initial month, gives
// an empty list.
QList<QDate> MesesDoPeriodo(const QDate &de, const QDate &ate)
{
    QList<QDate> meses;
    if (!de.isValid() || !ate.isValid())
        return meses;
    for (QDate m(de.year(), de.month(), 1); m <= ate; m = m.addMonths(1))
        meses << m;
    return meses;
}

// The months become the columns, and each line holds one value per column in that same order.
// Categories are totalled here from the expense rows already read, so the category list costs one
// more statement and not one per category.
TDespesasXFaturamento LerDespesasXFaturamento(db::Connection &conexao, const TOpcoesDespesas &o)
{
    TDespesasXFaturamento r;
    r.Meses = MesesDoPeriodo(o.DataInicial, o.DataFinal);
    const int n = int(r.Meses.size());
    // a period of no month reads nothing: its lines are there, of no column
    const bool vazio = n == 0;
    // Gives the column of a year and month, or -1 when the period does not have it; the caller
    // skips such rows.
    const auto coluna = [&](int ano, int mes) {
        for (int i = 0; i < n; ++i)
            if (r.Meses[i].year() == ano && r.Meses[i].month() == mes)
                return i;
        return -1;
    };
    // one grouped statement per line of the mode, the period's dates bound
    const auto ler = [&](const TConsultaDoModo &c, bool porCategoria) {
        QMap<QString, QVector<double>> valores;
        if (vazio)
            return valores;
        // forecast mode reads the forecasts alone
        QString sql = QStringLiteral("select %1 as Chave, year(%2) as Ano, month(%2) as Mes, sum(VALOR) as Valor from %4 "
                                     "where FLUXO = '%3' and %2 >= :DATAINI and %2 < :DATAATE")
                          .arg(porCategoria ? QStringLiteral("CONTAEV") : QStringLiteral("''"), QLatin1String(c.Data), QLatin1String(c.Fluxo),
                               o.Modo == ModoDespesas::Previsoes ? QStringLiteral("DOCPREVGCLS") : QStringLiteral("DocfinGCls"));
        // An empty `Situacao` or `Excluir` in the table of modes means no such condition. In the
        // second, the coalesce keeps documents with a null TIPO, because in SQL a null compared by
        // "not in" would drop the row.
        if (*c.Situacao)
            sql += QStringLiteral(" and SITPGTO = '%1'").arg(QLatin1String(c.Situacao));
        if (*c.Excluir)
            sql += QStringLiteral(" and coalesce(TIPO, '') not in (%1)").arg(QString::fromUtf8(c.Excluir));
        // Expenses whose category is missing from EVENTO are left out here, and so also from the
        // totals line, which is summed from these same rows.
        if (porCategoria)
            sql += QStringLiteral(" and CONTAEV in (select CONTAEV from EVENTO)");
        // The category filter goes into the expense statements alone. Each condition is formatted
        // by itself and then appended, so a percent sign typed by the operator is not taken for a
        // placeholder of the main text.
        const bool despesa = QLatin1String(c.Fluxo) == u"-";
        for (const TCondicaoParametrizada *f : {&o.FiltroGeral, despesa ? &o.FiltroDaCategoria : nullptr})
            if (f && !f->texto.isEmpty())
                sql += QStringLiteral(" and (%1)").arg(f->texto);
        // Without categories the key is a constant empty string and stays out of the grouping, so
        // the whole line comes back under one key, a row per month.
        sql += QStringLiteral(" group by %1year(%2), month(%2)").arg(porCategoria ? QStringLiteral("CONTAEV, ") : QString(), QLatin1String(c.Data));
        db::Dataset q(QString::fromLatin1(c.Consulta));
        q.setConnection(&conexao);
        q.setLockType(db::LockType::ReadOnly);
        q.setCommandTimeout(0);
        q.setSql(sql);
        q.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(o.DataInicial, QTime(0, 0)));
        // The upper bound is the day after the final date, compared with "<", so documents
        // carrying a time on the last day are still counted.
        q.paramByName(QStringLiteral("DATAATE")).setValue(QDateTime(o.DataFinal.addDays(1), QTime(0, 0)));
        PassarValoresDoFiltro(q, o.FiltroGeral);
        // Same condition as when the text was added: only an expense statement contains the
        // parameters of the category filter.
        if (despesa)
            PassarValoresDoFiltro(q, o.FiltroDaCategoria);
        q.open();
        for (; !q.eof(); q.next()) {
            const int i = coluna(q.fieldByName(QStringLiteral("Ano")).asInteger(), q.fieldByName(QStringLiteral("Mes")).asInteger());
            if (i < 0)
                continue;
            QVector<double> &v = valores[q.fieldByName(QStringLiteral("Chave")).asString().trimmed()];
            // A key seen for the first time has an empty vector, which the resize fills with
            // zeros; for a known key it changes nothing. The amount is added, not assigned,
            // because codes that differ only in surrounding blanks meet in one key after the trim.
            // An amount of 1000 with a currency worth 5 adds 200.
            v.resize(n);
            v[i] += Dividir(q.fieldByName(QStringLiteral("Valor")).asFloat(), o.ValorMoeda);
        }
        return valores;
    };
    // Sums all keys of a map into one line, month by month, and then its total. An empty map gives
    // a line of zeros with every column present. Code and percentage are left for the caller.
    const auto linha = [&](const QString &descricao, const QMap<QString, QVector<double>> &valores) {
        TLinhaDespesas l;
        l.Descricao = descricao;
        l.Meses = QVector<double>(n, 0.0);
        for (const QVector<double> &v : valores)
            for (int i = 0; i < v.size(); ++i)
                l.Meses[i] += v[i];
        for (double v : l.Meses)
            l.Total += v;
        return l;
    };
    const ModoDespesas m = o.Modo;
    const auto despesas = ler(ConsultaDoModo(m, 1), true);
    r.Faturamento = linha(QStringLiteral("Faturamento"), ler(ConsultaDoModo(m, 3), false));
    r.Recebimento = linha(QStringLiteral("Recebimento"), ler(ConsultaDoModo(m, 4), false));
    r.Inadimplencia = linha(QString::fromUtf8("Inadimplência"), ler(ConsultaDoModo(m, 5), false));
    // The total comes from the expense rows, not from the category lines below. With upper levels
    // those lines repeat amounts, and an expense posted on a code shorter than the level falls
    // under none of them, yet both cases are counted once here.
    r.Totais = linha(QStringLiteral("Totais"), despesas);
    r.Totais.Percentual = Dividir(r.Totais.Total * 100, r.Faturamento.Total);
    // the categories of the level (and above, when asked) that some expense row falls under
    db::Dataset eventos(QStringLiteral("qryOrigemDespesas"));
    eventos.setConnection(&conexao);
    eventos.setLockType(db::LockType::ReadOnly);
    eventos.setSql(QStringLiteral("select CONTAEV, DESCEVENTO from EVENTO order by CONTAEV"));
    eventos.open();
    for (; !eventos.eof(); eventos.next()) {
        const QString codigo = eventos.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed();
        // Stored codes carry no separators, so their length tells their level. With a length of 3,
        // only codes such as "101" are listed; with upper levels, "1" is listed too.
        if (codigo.isEmpty() || (o.NiveisSuperiores ? codigo.size() > o.Nivel : codigo.size() != o.Nivel))
            continue;
        QMap<QString, QVector<double>> dela;
        // A category gathers its own rows and those of all codes beginning with its own: "101"
        // takes "101" and "101002" but not "102001". One without any expense row gets no line,
        // while one whose amounts add up to zero does.
        for (auto it = despesas.cbegin(); it != despesas.cend(); ++it)
            if (it.key().startsWith(codigo))
                dela.insert(it.key(), it.value());
        if (dela.isEmpty())
            continue;
        TLinhaDespesas l = linha(eventos.fieldByName(QStringLiteral("DESCEVENTO")).asString().trimmed(), dela);
        l.Codigo = codigo;
        l.Percentual = Dividir(l.Total * 100, r.Faturamento.Total);
        r.Categorias.push_back(std::move(l));
    }
    return r;
}

// ---------------------------------------------------------------------------------------------

TFluxoDespesasXFaturamentoVisualizacao::TFluxoDespesasXFaturamentoVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("FluxoDespesasXFaturamentoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Fluxo de Caixa Despesas X Faturamento - Visualização"));
    Linhas.setLocal(true);
    Fatias.setLocal(true);
    Fatias.addField(QStringLiteral("Rotulo"), db::FieldType::String, 100);
    Fatias.addField(QStringLiteral("Percentual"), db::FieldType::Float);
    Relatorio.addDataset(Fatias.name(), Fatias);
}

// Gives one slice per category, sized by its share of the billing, with the remainder up to 100 as
// a last slice: 45 and 30 leave 25. Shares that reach 100 or more add no remainder, and without
// billing there are no slices. The shares are simply summed, so the lines must not include a
// category together with its parent.
std::vector<TFatiaDoGrafico> FatiasDoGrafico(const TDespesasXFaturamento &d)
{
    std::vector<TFatiaDoGrafico> fatias;
    if (std::fabs(d.Faturamento.Total) < 0.005)
        return fatias;
    double soma = 0;
    for (const TLinhaDespesas &l : d.Categorias) {
        fatias.push_back({l.Descricao, l.Percentual});
        soma += l.Percentual;
    }
    if (soma < 100 - 0.005)
        fatias.push_back({QStringLiteral("Outras Despesas"), 100 - soma});
    return fatias;
}


// Offers the same figures to stored models as separate datasets, each amount with its month and
// year beside it. They are filled from the result in memory, so they match the printed table and
// nothing is read again.
void TFluxoDespesasXFaturamentoVisualizacao::PublicarConsultas(const TDespesasXFaturamento &d)
{
    const std::vector<TCampoDoConjunto> mes{{QString::fromUtf8("Mês"), db::FieldType::Integer}, {QStringLiteral("Ano"), db::FieldType::Integer}};
    PublicarConjunto(Relatorio, qryMeses, mes);
    for (const QDate &m : d.Meses)
        AcrescentarValores(qryMeses, {m.month(), m.year()});
    qryMeses.first();
    PublicarConjunto(Relatorio, qryOrigemDespesas,
                     {{QStringLiteral("contaev"), db::FieldType::String, 20}, {QStringLiteral("descevento"), db::FieldType::String, 100}});
    // The expenses by month are a detail of the category dataset, linked by `contaev`, so the link
    // value given to each row must be the code written to the master.
    auto despesas = std::make_unique<TDetalheEmMemoria>(QStringLiteral("qryDespesas"), qryOrigemDespesas, QStringLiteral("contaev"),
                                                        QStringList{QStringLiteral("Valor"), QString::fromUtf8("Mês"), QStringLiteral("Ano")});
    for (const TLinhaDespesas &l : d.Categorias) {
        AcrescentarValores(qryOrigemDespesas, {l.Codigo, l.Descricao});
        for (int i = 0; i < d.Meses.size() && i < l.Meses.size(); ++i)
            despesas->Acrescentar(l.Codigo, {l.Meses[i], d.Meses[i].month(), d.Meses[i].year()});
    }
    qryOrigemDespesas.first();
    // Ownership passes to the report here, so the detail rows have to be added before this line;
    // the pointer is empty afterwards.
    Relatorio.addDataset(std::move(despesas));
    const std::pair<db::Dataset *, const TLinhaDespesas *> porMes[] = {
        {&qryDespesasTotal, &d.Totais}, {&qryFaturamento, &d.Faturamento}, {&qryRecebimentos, &d.Recebimento}, {&qryInadimplencia, &d.Inadimplencia}};
    for (const auto &[conjunto, linha] : porMes) {
        PublicarConjunto(Relatorio, *conjunto, {{QStringLiteral("Valor"), db::FieldType::Float}, mes[0], mes[1]});
        for (int i = 0; i < d.Meses.size() && i < linha->Meses.size(); ++i)
            AcrescentarValores(*conjunto, {linha->Meses[i], d.Meses[i].month(), d.Meses[i].year()});
        conjunto->first();
    }
}

// Writes the table rows, publishes the datasets and lays out the columns, then adds the chart when
// asked. The datasets are published before the early return, so a stored model finds them with or
// without the chart.
void TFluxoDespesasXFaturamentoVisualizacao::MontarRelatorio(const TDespesasXFaturamento &d, const QString &mascara, bool grafico)
{
    QStringList colunas{QStringLiteral("Categoria"), QString::fromUtf8("Descrição")};
    for (const QDate &m : d.Meses)
        colunas << m.toString(QStringLiteral("MM / yyyy"));
    colunas << QStringLiteral("Total") << QStringLiteral("%");
    Linhas.close();
    report::Page &p = PaginaDaTabela(Relatorio, Linhas, colunas, 60, report::Orientation::Landscape);
    Linhas.open();
    const QStringList niveis = ObterNiveis(mascara);
    // The values must follow the order of `colunas`: code, description, the months, total and
    // percentage. Lines without a code, such as billing, leave the first column blank, and without
    // a mask the code is printed as stored.
    const auto escrever = [&](const TLinhaDespesas &l, bool percentual) {
        QStringList valores{l.Codigo.isEmpty() || niveis.isEmpty() ? l.Codigo : AjustarEspacosAposPonto(DividirCodigo(niveis, l.Codigo)),
                            l.Descricao};
        for (double m : l.Meses)
            valores << Valor(m);
        valores << Valor(l.Total) << (percentual ? Valor(l.Percentual) : QString());
        AcrescentarLinha(Linhas, valores);
    };
    for (const TLinhaDespesas &l : d.Categorias)
        escrever(l, true);
    escrever(d.Faturamento, false);
    escrever(d.Recebimento, false);
    escrever(d.Inadimplencia, false);
    escrever(d.Totais, true);
    Linhas.first();
    PublicarConsultas(d);

    // Code and description have fixed widths and the other columns share what is left equally. For
    // two months there are six columns, so the rest is divided by 4.
    const double codigo = 60, descricao = 130, resto = (p.printableWidth() - codigo - descricao) / std::max<qsizetype>(1, colunas.size() - 2);
    std::vector<TColunaDeTexto> tabela;
    for (int i = 0; i < colunas.size(); ++i)
        tabela.push_back({colunas.at(i), i == 0 ? codigo : i == 1 ? descricao : resto, i >= 2});
    ColunasDaTabela(p, Linhas.name(), tabela, QStringLiteral("bndCabecalho"), QStringLiteral("bndLinhas"));
    Relatorio.variables().setValue(QStringLiteral("MostrarGrafico"), grafico ? QStringLiteral("1") : QStringLiteral("0"));
    if (!grafico)
        return;
    // the chart and its legend, as wide as the cross-tab
    const std::vector<TFatiaDoGrafico> fatias = FatiasDoGrafico(d);
    const double largura = p.printableWidth(), lado = 260;
    // The band grows with the legend, which takes 14 per slice: up to 18 slices the chart's 260
    // decides the height, while 20 slices need 280.
    report::Band &g = p.addBand(report::BandType::ReportSummary, QStringLiteral("bndGrafico"),
                                QRectF(0, 80, largura, 24 + std::max<double>(lado, 14.0 * double(fatias.size()))));
    g.addMemo(QStringLiteral("memTituloGrafico"), QRectF(0, 4, largura, 14), QString::fromUtf8("Despesas em relação ao faturamento"))
        .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Fatias.close();
    Fatias.open();
    for (const TFatiaDoGrafico &f : fatias) {
        Fatias.append();
        // Fields are filled by position, so this order depends on the constructor adding `Rotulo`
        // before `Percentual`.
        Fatias.field(0).setValue(f.Rotulo);
        Fatias.field(1).setValue(f.Percentual);
        Fatias.post();
    }
    Fatias.first();
    report::Chart &pizza = g.addChart(QStringLiteral("chtGrafico"), QRectF(0, 22, lado, lado));
    pizza.setChartType(report::Chart::Type::Pie);
    pizza.setDataset(Fatias.name());
    pizza.setLabelField(QStringLiteral("Rotulo"));
    pizza.setValueField(QStringLiteral("Percentual"));
    for (size_t i = 0; i < fatias.size(); ++i)
        g.addMemo(QStringLiteral("memFatia%1").arg(i), QRectF(lado + 20, 22 + 14.0 * double(i), largura - lado - 20, 12),
                  fatias[i].Rotulo + QStringLiteral(": ") + Valor(fatias[i].Percentual) + QStringLiteral(" %"));
}

// ---------------------------------------------------------------------------------------------

TFluxoDespesasXFaturamento::TFluxoDespesasXFaturamento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("FluxoDespesasXFaturamento"));
    setWindowTitle(QStringLiteral("Fluxo de Caixa - Despesas X Faturamento"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDasDespesas"));
    auto *grade = new QGridLayout(painel);
    const auto marca = [&](const QString &nome, const QString &texto, bool marcada) {
        auto *c = new QCheckBox(texto, painel);
        c->setObjectName(nome);
        c->setChecked(marcada);
        // Each option is registered under its object name, so renaming a control loses the value
        // remembered for it.
        Memoria.addBoolean(nome + QStringLiteral(".Checked"), [c] { return c->isChecked(); }, [c](bool v) { c->setChecked(v); });
        return c;
    };
    auto *grbPeriodo = new QGroupBox(QString::fromUtf8("Período"), painel);
    auto *lp = new QGridLayout(grbPeriodo);
    edtDataInicial = CriarDataOpcional(grbPeriodo, QStringLiteral("edtDataInicial"));
    edtDataFinal = CriarDataOpcional(grbPeriodo, QStringLiteral("edtDataFinal"));
    for (QDateEdit *d : {edtDataInicial, edtDataFinal})
        Memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
            // A remembered text that is not an ISO date leaves the control as it is.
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
    grade->addWidget(grbPeriodo, 0, 0, 1, 2);
    edtMoeda = new QLineEdit(painel);
    edtMoeda->setObjectName(QStringLiteral("edtMoeda"));
    edtMoeda->setMaxLength(5);
    Memoria.addText(QStringLiteral("edtMoeda.Text"), [this] { return edtMoeda->text(); }, [this](const QString &v) { edtMoeda->setText(v); });
    // `textEdited` fires for typing only, not for `setText`, so the change to upper case does not
    // call itself again.
    connect(edtMoeda, &QLineEdit::textEdited, this, [this](const QString &t) { edtMoeda->setText(t.toUpper()); });
    // the currencies and indexes of the general database, by description
    cbxMoeda = new QComboBox(painel);
    cbxMoeda->setObjectName(QStringLiteral("cbxMoeda"));
    auto *lblMoeda = new QLabel(QString::fromUtf8("Moeda para emissão:"), painel);
    lblMoeda->setBuddy(edtMoeda);
    auto *moeda = new QWidget(painel);
    auto *lm = new QHBoxLayout(moeda);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->addWidget(edtMoeda);
    lm->addWidget(cbxMoeda, 1);
    grade->addWidget(lblMoeda, 1, 0);
    grade->addWidget(moeda, 1, 1);
    edtNivel = new QSpinBox(painel);
    edtNivel->setObjectName(QStringLiteral("edtNivel"));
    edtNivel->setRange(0, 99);
    Memoria.addInteger(QStringLiteral("edtNivel.Value"), [this] { return edtNivel->value(); }, [this](int v) { edtNivel->setValue(v); });
    auto *lblNivel = new QLabel(QString::fromUtf8("Totalizar no nível "), painel);
    lblNivel->setBuddy(edtNivel);
    grade->addWidget(lblNivel, 2, 0);
    grade->addWidget(edtNivel, 2, 1);
    chkIncluirNiveisSuperiores = marca(QStringLiteral("chkIncluirNiveisSuperiores"), QString::fromUtf8("incluindo níveis superiores"), false);
    cbxExibirGrafico = marca(QStringLiteral("cbxExibirGrafico"), QString::fromUtf8("Exibir gráfico comparativo entre despesas e faturamento"), true);
    cbxPrevisoes = marca(QStringLiteral("cbxPrevisoes"), QString::fromUtf8("Considerar apenas previsões"), false);
    grade->addWidget(chkIncluirNiveisSuperiores, 3, 0, 1, 2);
    grade->addWidget(cbxExibirGrafico, 4, 0, 1, 2);
    grade->addWidget(cbxPrevisoes, 5, 0, 1, 2);
    auto *rdbSituacao = new QGroupBox(QString::fromUtf8("Situação"), painel);
    rdbSituacao->setObjectName(QStringLiteral("rdbSituacao"));
    auto *ls = new QVBoxLayout(rdbSituacao);
    rdbQuitados = new QRadioButton(QStringLiteral("Quitados"), rdbSituacao);
    rdbPendentes = new QRadioButton(QStringLiteral("Pendentes"), rdbSituacao);
    ls->addWidget(rdbQuitados);
    ls->addWidget(rdbPendentes);
    rdbQuitados->setChecked(true);
    Memoria.addInteger(QStringLiteral("rdbSituacao.ItemIndex"), [this] { return rdbPendentes->isChecked() ? 1 : 0; },
                       [this](int v) { (v == 1 ? rdbPendentes : rdbQuitados)->setChecked(true); });
    grade->addWidget(rdbSituacao, 0, 2, 3, 1);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // This report has a fixed order, so the base form's ordering controls are hidden.
    for (QWidget *w : {static_cast<QWidget *>(lblOrdem), static_cast<QWidget *>(clbCampos), static_cast<QWidget *>(pnlCampos)})
        if (w)
            w->hide();
    if (ModuloDados) {
        // the filter's fields: the documents' branch and place, the category and the cost centre
        ModuloDados->LigarDataSet(Campos);
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        // The condition is never true: the statement brings the field definitions for the filter
        // and no rows.
        Campos.setSql(QStringLiteral("select Filial, Local, CONTAEV, CONTACC from DocfinGCls where 1 = 0"));
        Campos.open();
        ListarMoedas(qryMoedaDescricao, ModuloDados->Geral, cbxMoeda);
    }
    const auto mostrarMoeda = LigarMoeda(this, edtMoeda, cbxMoeda);
    // `clicked` is used because `setChecked` does not emit it; `AtualizarControles` can therefore
    // change these boxes without being called again.
    for (QCheckBox *c : {chkIncluirNiveisSuperiores, cbxExibirGrafico, cbxPrevisoes})
        connect(c, &QCheckBox::clicked, this, [this] { AtualizarControles(); });
    Inicializar();
    // Restoring comes after every option has been registered and the currency list filled. Setting
    // the currency's text from code emits no `textEdited`, hence the explicit call that follows,
    // and the controls are adjusted last, over the restored values.
    RestaurarMemorias();
    mostrarMoeda();
    AtualizarControles();
}

// Keeps the options consistent. The chart and the upper levels exclude each other, since a parent
// category and its children in one pie would count the same expense twice; if both come checked,
// the chart wins. Forecasts have no settled or pending state, so that group is disabled and
// cleared.
void TFluxoDespesasXFaturamento::AtualizarControles()
{
    TRelatorioFrp::AtualizarControles();
    if (!cbxPrevisoes)
        return;
    if (cbxExibirGrafico->isChecked())
        chkIncluirNiveisSuperiores->setChecked(false);
    chkIncluirNiveisSuperiores->setEnabled(!cbxExibirGrafico->isChecked());
    if (chkIncluirNiveisSuperiores->isChecked())
        cbxExibirGrafico->setChecked(false);
    cbxExibirGrafico->setEnabled(!chkIncluirNiveisSuperiores->isChecked());
    const bool previsoes = cbxPrevisoes->isChecked();
    rdbQuitados->parentWidget()->setEnabled(!previsoes);
    if (previsoes) {
        // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
        // lifted while both are cleared and then put back.
        for (QRadioButton *r : {rdbQuitados, rdbPendentes})
            r->setAutoExclusive(false);
        rdbQuitados->setChecked(false);
        rdbPendentes->setChecked(false);
        for (QRadioButton *r : {rdbQuitados, rdbPendentes})
            r->setAutoExclusive(true);
    } else if (!rdbPendentes->isChecked()) {
        // When forecasts are turned off both buttons may be clear; settled is then chosen, while a
        // pending choice is kept.
        rdbQuitados->setChecked(true);
    }
}

QString TFluxoDespesasXFaturamento::DescricaoDasOpcoes()
{
    const auto curta = [](const QDateEdit *d) { return DataOpcional(d).isValid() ? DataOpcional(d).toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    QString s = QString::fromUtf8("Período: De ") + curta(edtDataInicial) + QStringLiteral(" a ") + curta(edtDataFinal);
    s += cbxPrevisoes->isChecked() ? QString::fromUtf8("\nApenas previsões")
                                   : QString::fromUtf8("\nSituação: ") + (rdbPendentes->isChecked() ? QStringLiteral("Pendentes") : QStringLiteral("Quitados"));
    if (!edtMoeda->text().trimmed().isEmpty())
        s += QStringLiteral("\nMoeda: ") + edtMoeda->text().trimmed();
    return s;
}

// Reads the form alone. The level's code length and the currency's value need the database and are
// filled in by `CriarTelaDeVisualizacao`.
TOpcoesDespesas TFluxoDespesasXFaturamento::Opcoes() const
{
    TOpcoesDespesas o;
    o.DataInicial = DataOpcional(edtDataInicial);
    o.DataFinal = DataOpcional(edtDataFinal);
    o.Modo = cbxPrevisoes->isChecked() ? ModoDespesas::Previsoes : rdbPendentes->isChecked() ? ModoDespesas::Pendentes : ModoDespesas::Quitados;
    o.NiveisSuperiores = chkIncluirNiveisSuperiores->isChecked();
    // the category's lines restrict the expenses alone, every other line all the lines
    if (const QString texto = TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked()); !texto.isEmpty()) {
        // The same filter text is built twice, over two separate sets of fields, so that each
        // condition can be applied to different statements. They get different parameter names
        // because an expense statement can hold both.
        std::vector<TInfoCampoFiltro> gerais, categoria;
        for (const TInfoCampoFiltro &c : CamposDoFiltroComExtras())
            (c.NomeCompleto.contains(QStringLiteral("CONTAEV"), Qt::CaseInsensitive) ? categoria : gerais).push_back(c);
        o.FiltroGeral = ParametrizarCondicao(MontarFiltroSQL(texto, gerais), QStringLiteral("FiltroGeral"));
        o.FiltroDaCategoria = ParametrizarCondicao(MontarFiltroSQL(texto, categoria), QStringLiteral("FiltroDaCategoria"));
    }
    return o;
}

// Reads everything before creating the screen, so a refusal at the question below leaves no window
// behind.
TVisualizacaoDeRelatorio *TFluxoDespesasXFaturamento::CriarTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    TOpcoesDespesas o = Opcoes();
    db::Dataset p(QStringLiteral("Parametros"));
    p.setConnection(&ModuloDados->Empresa);
    p.setSql(QStringLiteral("select MASCEVENTO from PEMPRESA"));
    p.open();
    const QString mascara = p.eof() ? QString() : p.field(0).asString().trimmed();
    // Without a mask the length is 0, which no category code matches, so the report shows only its
    // four summary lines.
    o.Nivel = ComprimentoDoNivel(mascara, edtNivel->value());
    if (const QString moeda = edtMoeda->text().trimmed(); !moeda.isEmpty()) {
        db::Dataset m(QStringLiteral("ValorMoeda"));
        m.setConnection(&ModuloDados->Empresa);
        m.setSql(QStringLiteral("select dbo.BuscarValorMoeda(:Moeda, :Data) as Valor"));
        m.paramByName(QStringLiteral("Moeda")).setValue(moeda);
        // The currency is valued at the server's date, one value for the whole period, and not at
        // each document's date.
        m.paramByName(QStringLiteral("Data")).setValue(QDateTime(ModuloDados->ObterDataServidor(), QTime(0, 0)));
        m.open();
        // a currency of no value makes every amount 0, not a division by 0
        o.ValorMoeda = m.eof() ? 0 : m.field(0).asFloat();
    }
    const TDespesasXFaturamento d = LerDespesasXFaturamento(ModuloDados->Empresa, o);
    // read in memory: a period where nothing moved asks the framework's question here
    bool vazio = d.Categorias.empty();
    for (const TLinhaDespesas *l : {&d.Faturamento, &d.Recebimento, &d.Inadimplencia, &d.Totais})
        for (double m : l->Meses)
            vazio = vazio && std::fabs(m) < 0.005;
    if (vazio && Perguntar(QStringLiteral("Nenhum registro foi selecionado. Continuar ?"), pbSimNao | pbSegundoBotaoPadrao) == rpNao)
        throw EAbort();
    auto *v = new TFluxoDespesasXFaturamentoVisualizacao(ui::mainWindow());
    v->MontarRelatorio(d, mascara, cbxExibirGrafico->isChecked());
    return v;
}

// Only the variable is refreshed here; the chart's band itself is added when the screen is built.
void TFluxoDespesasXFaturamento::PrepararTelaDeVisualizacao()
{
    if (auto *tela = ObterTelaDeVisualizacao())
        tela->Relatorio.variables().setValue(QStringLiteral("MostrarGrafico"), cbxExibirGrafico->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

// The rows were already written when the screen was created, so there is nothing to query, only
// the cursor to bring back to the first row.
void TFluxoDespesasXFaturamento::AbrirDataSets()
{
    auto *tela = qobject_cast<TFluxoDespesasXFaturamentoVisualizacao *>(ObterTelaDeVisualizacao());
    if (tela && tela->Linhas.isActive())
        tela->Linhas.first();
}

void AbrirFluxoDespesasXFaturamento(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TFluxoDespesasXFaturamento(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
