/*
 * Builds two kinds of consumption report from DOCCONSUMOGCLS: value per cost centre month by month
 * (12 months, or 5 with percentage changes), and quantity and value per product with a pair of
 * columns per ticked cost centre. Free functions write and bind the SQL, a preview class lays out
 * the bands, and an options form creates the preview and passes it the parameters. The number of
 * months, or the ordered list of centres, is fixed when the preview is built, and SQL, columns and
 * binding must agree on it. The product report also joins #CentrosDoConsumo, a temporary table
 * that must be filled before its statements run.
 */
#include "Sf/relatorios/ConsumoPorCentroDeCusto.h"

#include "Sf/relatorios/CentrosDeCusto.h"
#include "Sf/relatorios/FormaDosRelatorios.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/RotinasTexto.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace sf {

namespace {

// An invalid date becomes an empty text.
QString Curta(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// The locale is fixed, so the month's name comes out in Portuguese whatever the system's language,
// as in "março/2024".
QString MesAno(const QDate &d) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(d, QStringLiteral("MMMM/yyyy")); }
QDate PrimeiroDia(const QDate &d) { return QDate(d.year(), d.month(), 1); }

// Registers the field's date in the form's memory under "<objectName>.Date", so the object name
// must be set before this call. Both lambdas keep the raw pointer, so the field has to live for as
// long as the memory may call them.
void PeriodoGuardado(settings::FormStorage &memoria, QDateEdit *d)
{
    // ISO text keeps the stored value independent of the field's display format. A stored text
    // that is no date leaves the field as it was, with the default the constructor gave it.
    memoria.addText(d->objectName() + QStringLiteral(".Date"), [d] { return d->date().toString(Qt::ISODate); }, [d](const QString &v) {
        if (const QDate dia = QDate::fromString(v, Qt::ISODate); dia.isValid())
            d->setDate(dia);
    });
}

} // namespace

// Months count from 1: n = 1 is the starting month itself, and from 01/11/2024 n = 5 gives
// 01/03/2025.
QDate MesDoConsumo(const QDate &inicio, int n) { return inicio.addMonths(n - 1); }

// The statement takes meses + 1 parameters, :M0 to :M<meses>, which are month boundaries: month n
// runs from :M<n-1> inclusive to :M<n> exclusive. PassarMesesDoConsumo must be called with the
// same number of months.
QString SqlDoConsumoPorCentroDeCusto(int meses, bool variacao)
{
    // Filled by the same loop for three places: the conditional sums of the innermost select, the
    // columns shown, and the terms added up as Total. With variation, each month but the last is
    // followed by its change to the next, so 5 months bring 4 changes. A month of 200 followed by
    // one of 250 gives (250 / 200 - 1) * 100 = 25.
    QStringList somas, colunas, total;
    for (int n = 1; n <= meses; ++n) {
        somas << QString::fromUtf8(" sum(case when c.DATAEMI >= :M%1 and c.DATAEMI < :M%2 then c.VALOR else 0 end) as [Mês%3]")
                     .arg(n - 1)
                     .arg(n)
                     .arg(n);
        total << QString::fromUtf8("t.[Mês%1]").arg(n);
        colunas << QString::fromUtf8("t.[Mês%1]").arg(n);
        // a change from a month of nothing is 0, not infinite
        if (variacao && n < meses)
            colunas << QString::fromUtf8("case when t.[Mês%1] = 0 then 0 else (1.0 * t.[Mês%2] / t.[Mês%1] - 1) * 100 end as [Variação%1]").arg(n).arg(n + 1);
    }
    // The levels are nested because each needs names made by the one below: t has the monthly
    // sums, u adds the changes and Total, and the filter marker sits outside u, where all of these
    // can be used as columns. The test on Total has a level of its own, so the marker's level
    // carries no where. The left join keeps consumption whose centre is not in LCBA9, and
    // consumption with a null centre is gathered under the empty code. Centres whose total is zero
    // or negative are left out.
    return QString::fromUtf8("select * from (select * from (\n"
                             "select t.Contacc, t.A09_DESCST, %1, %2 as Total from (\n"
                             "select coalesce(c.CentroCusto, '') as Contacc, max(l.A09_DESCST) as A09_DESCST,\n%3\n"
                             "from DOCCONSUMOGCLS c left join LCBA9 l on l.CONTACC = c.CentroCusto\n"
                             "where c.DATAEMI >= :M0 and c.DATAEMI < :M%4\n"
                             "group by coalesce(c.CentroCusto, '')\n"
                             ") t\n"
                             ") u /*WHERE*/\n"
                             ") v where v.Total > 0\n")
               .arg(colunas.join(QStringLiteral(", ")), total.join(QStringLiteral(" + ")), somas.join(QStringLiteral(",\n")))
               .arg(meses)
           + QStringLiteral("order by 1");
}

// Binds the boundaries that SqlDoConsumoPorCentroDeCusto declares.
void PassarMesesDoConsumo(db::Dataset &consumo, const QDate &inicio, int meses)
{
    // Starting from day 1 keeps addMonths from shortening a date: from the 31st, the next boundary
    // could fall on the 30th or 28th and the months would no longer be whole.
    const QDate primeiro = PrimeiroDia(inicio);
    // The loop includes n = meses, since the last boundary closes the last month. For 11/2024 and
    // 5 months, :M0 is 01/11/2024 and :M5 is 01/04/2025, so the whole of March is counted and
    // nothing of April.
    for (int n = 0; n <= meses; ++n)
        consumo.paramByName(QStringLiteral("M%1").arg(n)).setValue(QDateTime(primeiro.addMonths(n), QTime(0, 0)));
}

// One row per product, with Qtde<i> and Valor<i> for the centre bound to :CC<i>, counted from 1.
// The centres are columns of the statement, so its text depends on how many were ticked and the
// preview needs the same number.
QString SqlDoTituloDoConsumo(int centros)
{
    // Each piece ends in a comma because the Total column follows them all in the select.
    QStringList celulas;
    for (int i = 1; i <= centros; ++i)
        celulas << QStringLiteral(" sum(case when c.CentroCusto = :CC%1 then coalesce(c.QTDE, 0) else 0 end) as Qtde%1,\n"
                                  " sum(case when c.CentroCusto = :CC%1 then coalesce(c.VALOR, 0) else 0 end) as Valor%1,\n")
                       .arg(i);
    // The inner join to #CentrosDoConsumo limits the rows to the ticked centres, so Total is the
    // sum of the Valor<i> columns as long as the table and the :CC<i> parameters hold the same
    // codes. A product without a row in TIPREF stays, with a null description. Ordering by TIPREF
    // first is what the report's group band relies on: unsorted rows would open the same group
    // several times.
    return QStringLiteral("select * from (\n"
                          "select r.TIPREF as TIPREF, g.DESCTIPO as DESCTIPO, r.NUMREF as NUMREF, r.IDENT as IDENT,\n%1"
                          " sum(coalesce(c.VALOR, 0)) as Total\n"
                          "from DOCCONSUMOGCLS c inner join #CentrosDoConsumo x on x.CONTACC = c.CentroCusto\n"
                          "inner join REF r on r.NUMREF = c.NUMREF left join TIPREF g on g.TIPREF = r.TIPREF\n"
                          "where c.DATAEMI >= :DATAINI and c.DATAEMI < :DATAFIM\n"
                          "group by r.TIPREF, g.DESCTIPO, r.NUMREF, r.IDENT\n"
                          ") t /*WHERE*/\n"
                          "order by t.TIPREF, t.NUMREF")
        .arg(celulas.join(QString()));
}

// Takes no parameters: the ticked centres come from #CentrosDoConsumo alone.
QString SqlDoCabecalhoDoConsumo()
{
    return QStringLiteral("select * from (select l.CONTACC as CONTACC, l.A09_DESCST as A09_DESCST from LCBA9 l\n"
                          "inner join #CentrosDoConsumo x on x.CONTACC = l.CONTACC) t /*WHERE*/\n"
                          "order by t.CONTACC");
}

// Consumption of a single product, one row per ticked centre. The zero rows of the second select
// are merged by the outer group by: with centres A and B ticked and 3 units consumed in A only,
// the result is A with 3 + 0 and B with 0. PassarPeriodoDoConsumo binds the dates only; :TIPREF
// and :NUMREF belong to the row of Titulo, to which the preview ties this query as its detail.
QString SqlDoConsumoPorProduto()
{
    // a zero row per ticked cost centre, so every column has its cell
    return QStringLiteral(
        "select c.TIPREF as TIPREF, c.NUMREF as NUMREF, c.CONTACC as CONTACC, sum(c.Qtde) as Qtde, sum(c.Valor) as Valor from (\n"
        "select r.TIPREF as TIPREF, c.NUMREF as NUMREF, c.CentroCusto as CONTACC, coalesce(c.QTDE, 0) as Qtde, coalesce(c.VALOR, 0) as Valor\n"
        "from DOCCONSUMOGCLS c inner join #CentrosDoConsumo x on x.CONTACC = c.CentroCusto inner join REF r on r.NUMREF = c.NUMREF\n"
        "where c.NUMREF = :NUMREF and c.DATAEMI >= :DATAINI and c.DATAEMI < :DATAFIM\n"
        "union all\n"
        "select :TIPREF, :NUMREF, x.CONTACC, 0, 0 from #CentrosDoConsumo x\n"
        ") c\n"
        "group by c.TIPREF, c.NUMREF, c.CONTACC\n"
        "order by c.TIPREF, c.NUMREF, c.CONTACC");
}

// Leaves #CentrosDoConsumo holding exactly the given codes. A # table belongs to the session that
// created it, so the statements that join it must run on this same connection. The codes must be
// distinct: a repeated one would match each consumption row twice and double the sums.
void PrepararCentrosDoConsumo(db::Connection &conexao, const QStringList &codigos)
{
    // object_id gives null when the session has no such table yet. Without this test, the second
    // run on the same connection would fail on create table.
    db::Dataset existe;
    existe.setConnection(&conexao);
    existe.setSql(QStringLiteral("select object_id('tempdb..#CentrosDoConsumo')"));
    existe.open();
    const bool criada = !existe.field(0).isNull();
    existe.close();
    if (!criada)
        conexao.execute(QStringLiteral("create table #CentrosDoConsumo (CONTACC varchar(20))"));
    // The table outlives a single report, so the centres of the previous run are removed before
    // the new ones go in.
    conexao.execute(QStringLiteral("delete from #CentrosDoConsumo"));
    // The codes travel as parameters, one insert each, exactly as they were read from LCBA9. An
    // empty list leaves the table empty, and the statements that join it then return no rows.
    for (const QString &c : codigos) {
        db::Dataset ins;
        ins.setConnection(&conexao);
        ins.setSql(QStringLiteral("insert into #CentrosDoConsumo (CONTACC) values (:C)"));
        ins.paramByName(QStringLiteral("C")).setValue(c);
        ins.execSQL();
    }
}

// Shared by the title statement, which has :CC<i> parameters, and the per-product one, which has
// none and is called without centros. The order of centros decides which column each code fills,
// so it must be the order in which the columns were laid out.
void PassarPeriodoDoConsumo(db::Dataset &consumo, const QDate &inicio, const QDate &fim, const QStringList &centros)
{
    consumo.paramByName(QStringLiteral("DATAINI")).setValue(QDateTime(inicio, QTime(0, 0)));
    // The final date is inclusive for the user while the SQL compares with "<", so the bound is
    // midnight of the following day: with 31/03 chosen, a document of 31/03 at 15:00 still counts.
    consumo.paramByName(QStringLiteral("DATAFIM")).setValue(QDateTime(fim.addDays(1), QTime(0, 0)));
    for (int i = 0; i < centros.size(); ++i)
        consumo.paramByName(QStringLiteral("CC%1").arg(i + 1)).setValue(centros[i]);
}

// ---------------------------------------------------------------------------------------------

TConsumoPorCentroDeCustoVisualizacao::TConsumoPorCentroDeCustoVisualizacao(int meses, QWidget *dono)
    : TVisualizacaoDeRelatorio(dono), Meses(meses)
{
    // The number of months alone selects the layout: 5 is the report with variation, and any other
    // number the plain one. The callers in the options form pass 5 or 12.
    const bool variacao = meses == 5;
    setObjectName(variacao ? QStringLiteral("ConsumoPorCentroDeCustoVariacaoVisualizacao") : QStringLiteral("ConsumoPorCentroDeCustoVisualizacao"));
    setWindowTitle(variacao ? QString::fromUtf8("Consumo por Centro de Custo com variação - Visualização")
                            : QString::fromUtf8("Consumo por Centro de Custo - Visualização"));
    ConsultaPrincipal(*this, Consumo, SqlDoConsumoPorCentroDeCusto(meses, variacao));
    const double largura = 1000;
    report::Page &pagina = PaginaComOpcoes(Relatorio, report::Orientation::Landscape,
                                           variacao ? QString::fromUtf8("Consumo por Centro de Custo com variação")
                                                    : QStringLiteral("Consumo por Centro de Custo"),
                                           largura, 34, 12);
    report::Band &cab = pagina.addBand(report::BandType::MasterHeader, QStringLiteral("bndCabecalho"), QRectF(0, 60, largura, 14));
    // The header names the months, so it is printed again on every page.
    cab.setRepeatOnEveryPage(true);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 78, largura, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    report::Band &geral = pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalGeral"), QRectF(0, 96, largura, 14));
    // The first column is wider with variation because fewer columns follow it. The plain report
    // has 12 months and the total, 13 * 58 = 754 after the 182 of the first column; with variation
    // there are 5 + 4 + 1 = 10 columns of 70, or 700 after 262. Both stay within the width of
    // 1000.
    const double primeira = variacao ? 260 : 180;
    cab.addMemo(QStringLiteral("cabCentro"), QRectF(0, 0, primeira, 12), QStringLiteral("Centro de custo"));
    dados.addMemo(QStringLiteral("detCentro"), QRectF(0, 0, primeira, 12), QStringLiteral("[frpCampos.\"Contacc\"] - [frpCampos.\"A09_DESCST\"]"));
    geral.addMemo(QStringLiteral("memTotalGeral"), QRectF(0, 0, primeira, 12), QStringLiteral("Total geral"));
    const double coluna = variacao ? 70 : 58;
    std::vector<TColunaDaBanda> colunas;
    // Queues one column: its heading, its cell and, when somar is true, its sum in the grand
    // total. The field name must equal the SQL alias, accents included ("Mês1", "Variação1"),
    // while the memo names go without accents.
    const auto valor = [&](const QString &nome, const QString &titulo, const QString &campo, bool somar) {
        colunas.push_back({nome, titulo, Moeda(QStringLiteral("[frpCampos.\"%1\"]").arg(campo)), coluna, true,
                           somar ? Moeda(QStringLiteral("SUM([frpCampos.\"%1\"], bndDados)").arg(campo)) : QString()});
    };
    for (int n = 1; n <= meses; ++n) {
        // The heading is the report variable MES<n>, not a fixed text; PrepararTelaDeVisualizacao
        // gives it the month's name.
        valor(QStringLiteral("Mes%1").arg(n), QStringLiteral("[MES%1]").arg(n), QString::fromUtf8("Mês%1").arg(n), true);
        // Changes are percentages, and adding them over the centres would mean nothing, so they
        // get no total. The condition is the same as in the SQL: a cell for the last month would
        // name a field that does not exist.
        if (variacao && n < meses)
            valor(QString::fromUtf8("Variacao%1").arg(n), QString::fromUtf8("Variação"), QString::fromUtf8("Variação%1").arg(n), false);
    }
    valor(QStringLiteral("Total"), QStringLiteral("Total"), QStringLiteral("Total"), true);
    Colunas({cab, 0, dados, &geral}, colunas, primeira + 2);
}

// Variacao decides the whole report: five months with their changes when true, twelve plain months
// when false. The memories are registered before RestaurarMemorias, which can only bring back what
// is already known to it.
TConsumoPorCentroDeCusto::TConsumoPorCentroDeCusto(bool variacao, QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Variacao(variacao)
{
    setObjectName(variacao ? QStringLiteral("ConsumoPorCentroDeCustoVariacao") : QStringLiteral("ConsumoPorCentroDeCusto"));
    setWindowTitle(variacao ? QString::fromUtf8("Consumo por Centro de Custo com variação") : QStringLiteral("Consumo por Centro de Custo"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoConsumo"));
    auto *l = new QGridLayout(painel);
    // a month and its year, typed as digits; the months are whole, so the day is the first
    edtDataIni = new QDateEdit(painel);
    edtDataIni->setObjectName(QStringLiteral("edtDataIni"));
    edtDataIni->setDisplayFormat(QStringLiteral("MM/yyyy"));
    // setDate inside the handler emits dateChanged again, now with day 1, and the test on the day
    // ends the recursion there. Connected before the first setDate, it covers restored dates too.
    connect(edtDataIni, &QDateEdit::dateChanged, edtDataIni, [e = edtDataIni](const QDate &d) {
        if (d.day() != 1)
            e->setDate(PrimeiroDia(d));
    });
    // The server's date is preferred, and the workstation's clock serves only when there is no
    // data module.
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataIni->setDate(PrimeiroDia(hoje));
    auto *rotulo = new QLabel(QStringLiteral("Data inicial"), painel);
    rotulo->setBuddy(edtDataIni);
    l->addWidget(rotulo, 0, 0);
    l->addWidget(edtDataIni, 0, 1);
    PeriodoGuardado(Memoria, edtDataIni);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    // "where 1 = 0" returns no rows, only the fields, under the names they have in the report's
    // statement.
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        Campos.setSql(QStringLiteral("select CONTACC as Contacc, A09_DESCST from LCBA9 where 1 = 0"));
        Campos.open();
    }
    Inicializar();
    RestaurarMemorias();
}

// The last month is counted inclusively: twelve months from January end in December, and five end
// in May.
QString TConsumoPorCentroDeCusto::DescricaoDasOpcoes()
{
    const QDate d = edtDataIni->date();
    return QStringLiteral("Período de ") + MesAno(d) + QString::fromUtf8(" até ") + MesAno(MesDoConsumo(d, Variacao ? 5 : 12));
}

TVisualizacaoDeRelatorio *TConsumoPorCentroDeCusto::CriarTelaDeVisualizacao()
{
    return new TConsumoPorCentroDeCustoVisualizacao(Variacao ? 5 : 12, ui::mainWindow());
}

// Fills the variables that the column headings refer to, from the same starting month that
// PassarParametros binds. Without this the headings [MES1], [MES2] and so on would have no value.
void TConsumoPorCentroDeCusto::PrepararTelaDeVisualizacao()
{
    auto *tela = qobject_cast<TConsumoPorCentroDeCustoVisualizacao *>(TelaDeVisualizacao);
    if (!tela)
        return;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (int n = 1; n <= tela->Meses; ++n)
        tela->Relatorio.variables().setValue(QStringLiteral("MES%1").arg(n), br.toString(MesDoConsumo(edtDataIni->date(), n), QStringLiteral("MMM/yy")));
}

// The number of months comes from the preview and not from Variacao, so it matches the statement
// that the preview was built with.
void TConsumoPorCentroDeCusto::PassarParametros()
{
    if (auto *tela = qobject_cast<TConsumoPorCentroDeCustoVisualizacao *>(TelaDeVisualizacao))
        PassarMesesDoConsumo(tela->Consumo, edtDataIni->date(), tela->Meses);
}

// ---------------------------------------------------------------------------------------------

TConsumoPorProdutoCentroDeCustoVisualizacao::TConsumoPorProdutoCentroDeCustoVisualizacao(const std::vector<TCentroDoConsumo> &centros,
                                                                                         QWidget *dono)
    : TVisualizacaoDeRelatorio(dono), Centros(centros)
{
    // Everything below depends on n, the number of centres: the title statement, the pairs of
    // columns and the totals. Changing Centros after construction would leave them out of step.
    setObjectName(QStringLiteral("ConsumoPorProdutoCentroDeCustoVisualizacao"));
    setWindowTitle(QString::fromUtf8("Consumo por produto por centro de custo - Visualização"));
    const int n = int(Centros.size());
    ConsultaPrincipal(*this, Titulo, SqlDoTituloDoConsumo(n));
    PrepararConsulta(Cabecalho, SqlDoCabecalhoDoConsumo());
    Relatorio.addDataset(QStringLiteral("Cabecalho"), Cabecalho);
    Consultas << &Cabecalho;
    PrepararConsulta(Consumo, SqlDoConsumoPorProduto());
    // Makes Consumo the detail of Titulo, whose current row supplies the product.
    Consumo.setMasterSource(&dtsTitulo);
    Relatorio.addDataset(QStringLiteral("Consumo"), Consumo);
    Consultas << &Consumo;

    // one column per ticked cost centre, its quantity and value side by side; the page turns
    // when the columns do not fit standing
    const double lProduto = 200, lTotal = 90, folga = 2;
    // Reckons 140 per centre. Three centres need 200 + 420 + 90 = 710 and stay upright; four need
    // 850 and turn the page.
    const bool deitada = lProduto + 140 * n + lTotal > 720;
    const double largura = deitada ? 1000 : 720;
    // The centres share whatever the product and total columns leave, so the table always spans
    // the page. With three, each gets (720 - 290) / 3 = 143.3; with four on the turned page, 710 /
    // 4 = 177.5. From six on they become narrower than 140, as the page grows no further. std::max
    // prevents a division by zero when there are no centres.
    const double coluna = (largura - lProduto - lTotal) / std::max(n, 1);
    // Quantity takes 40% rounded down and value the rest, so the two add up to the column exactly:
    // 177.5 splits into 71 and 106.5.
    const double lQtde = std::floor(coluna * 0.4), lValor = coluna - lQtde;
    const double xTotal = lProduto + coluna * n;
    report::Page &pagina = PaginaComOpcoes(Relatorio, deitada ? report::Orientation::Landscape : report::Orientation::Portrait,
                                           QStringLiteral("Consumo por produto por centro de custo"), largura, 34, 12);
    // Places one cell and leaves a gap of folga at its right, so that neighbouring texts do not
    // touch. The memo is returned for callers that change its alignment or font.
    const auto memo = [folga](report::Band &b, const QString &nome, double x, double top, double l, const QString &texto, bool direita) -> report::Memo & {
        report::Memo &m = b.addMemo(nome, QRectF(x, top, l - folga, 12), texto);
        if (direita)
            m.setAlignment(Qt::AlignRight | Qt::AlignTop);
        return m;
    };
    report::Band &cab = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndCabecalho"), QRectF(0, 60, largura, 42));
    cab.setRepeatOnEveryPage(true);
    memo(cab, QStringLiteral("cabProduto"), 0, 28, lProduto, QStringLiteral("Produto"), false);
    for (int i = 0; i < n; ++i) {
        const double x = lProduto + coluna * i;
        // code and description over both of the cost centre's cells
        memo(cab, QStringLiteral("cabCentro%1").arg(i + 1), x, 0, coluna, Centros[size_t(i)].Codigo, false).setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        memo(cab, QStringLiteral("cabDescricao%1").arg(i + 1), x, 14, coluna, Centros[size_t(i)].Descricao, false)
            .setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        memo(cab, QStringLiteral("cabQtde%1").arg(i + 1), x, 28, lQtde, QStringLiteral("Qtde"), true);
        memo(cab, QStringLiteral("cabValor%1").arg(i + 1), x + lQtde, 28, lValor, QStringLiteral("Valor"), true);
    }
    memo(cab, QStringLiteral("cabTotal"), xTotal, 28, lTotal, QStringLiteral("Total"), true);
    report::Band &grupo = pagina.addBand(report::BandType::GroupHeader, QStringLiteral("bndGrupo"), QRectF(0, 106, largura, 14));
    // A new group starts when TIPREF changes from one row to the next, which the statement's order
    // by makes happen once per group.
    grupo.setCondition(QStringLiteral("[frpCampos.\"TIPREF\"]"));
    report::Memo &nomeDoGrupo =
        memo(grupo, QStringLiteral("grpGrupo"), 0, 0, largura, QStringLiteral("[frpCampos.\"TIPREF\"] - [frpCampos.\"DESCTIPO\"]"), false);
    QFont negrito = nomeDoGrupo.font();
    negrito.setBold(true);
    nomeDoGrupo.setFont(negrito);
    report::Band &dados = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDados"), QRectF(0, 124, largura, 13));
    dados.setDataset(QStringLiteral("frpCampos"));
    // Indented by 10 under the group's name and narrowed by the same 10, so the cell still ends
    // where the product column ends.
    memo(dados, QStringLiteral("detProduto"), 10, 0, lProduto - 10, QStringLiteral("[frpCampos.\"NUMREF\"] - [frpCampos.\"IDENT\"]"), false);
    for (int i = 0; i < n; ++i) {
        const double x = lProduto + coluna * i;
        // Up to three decimals, shown only when present: 1234.5 has one and 12 has none.
        memo(dados, QStringLiteral("detQtde%1").arg(i + 1), x, 0, lQtde, QStringLiteral("[FORMATFLOAT('#,##0.###', [frpCampos.\"Qtde%1\"])]").arg(i + 1),
             true);
        memo(dados, QStringLiteral("detValor%1").arg(i + 1), x + lQtde, 0, lValor, Moeda(QStringLiteral("[frpCampos.\"Valor%1\"]").arg(i + 1)), true);
    }
    memo(dados, QStringLiteral("detTotal"), xTotal, 0, lTotal, Moeda(QStringLiteral("[frpCampos.\"Total\"]")), true);
    // each column's value summed per group and over all
    const auto totais = [&](report::Band &b, const QString &prefixo, const QString &rotulo) {
        memo(b, QStringLiteral("mem") + prefixo, 0, 0, lProduto, rotulo, false);
        for (int i = 0; i < n; ++i)
            memo(b, prefixo + QString::number(i + 1), lProduto + coluna * i + lQtde, 0, lValor,
                 Moeda(QStringLiteral("SUM([frpCampos.\"Valor%1\"], bndDados)").arg(i + 1)), true);
        memo(b, prefixo, xTotal, 0, lTotal, Moeda(QStringLiteral("SUM([frpCampos.\"Total\"], bndDados)")), true);
    };
    totais(pagina.addBand(report::BandType::GroupFooter, QStringLiteral("bndTotalGrupo"), QRectF(0, 141, largura, 14)), QStringLiteral("totGrupo"),
           QStringLiteral("Total do grupo [frpCampos.\"TIPREF\"]"));
    totais(pagina.addBand(report::BandType::ReportSummary, QStringLiteral("bndTotalGeral"), QRectF(0, 159, largura, 14)), QStringLiteral("totGeral"),
           QStringLiteral("Total Geral"));
}

// Lists the cost centres with their check boxes and the period, which starts as the first of the
// current month to today. The list must be filled before RestaurarMemorias, or there would be no
// items to tick again.
TConsumoPorProdutoCentroDeCusto::TConsumoPorProdutoCentroDeCusto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConsumoPorProdutoCentroDeCusto"));
    setWindowTitle(QStringLiteral("Consumo por produto por centro de custo"));
    auto *painel = new QWidget(pgnOpcoes);
    painel->setObjectName(QStringLiteral("pnlOpcoesDoConsumo"));
    auto *grade = new QGridLayout(painel);
    auto *grbPeriodo = new QGroupBox(QString::fromUtf8("Período"), painel);
    auto *lp = new QGridLayout(grbPeriodo);
    edtDataIni = modelos::CampoDeData(grbPeriodo, QStringLiteral("edtDataIni"));
    edtDataFim = modelos::CampoDeData(grbPeriodo, QStringLiteral("edtDataFim"));
    const QDate hoje = ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
    edtDataIni->setDate(PrimeiroDia(hoje));
    edtDataFim->setDate(hoje);
    lp->addWidget(new QLabel(QStringLiteral("De"), grbPeriodo), 0, 0);
    lp->addWidget(edtDataIni, 0, 1);
    lp->addWidget(new QLabel(QString::fromUtf8("Até"), grbPeriodo), 0, 2);
    lp->addWidget(edtDataFim, 0, 3);
    grade->addWidget(grbPeriodo, 0, 0);
    auto *grbCentros = new QGroupBox(QStringLiteral("Centros de Custos a reportar"), painel);
    auto *lc = new QVBoxLayout(grbCentros);
    clbCCusto = new QListWidget(grbCentros);
    clbCCusto->setObjectName(QStringLiteral("clbCCusto"));
    clbCCusto->setAccessibleName(QStringLiteral("Centros de Custos a reportar"));
    clbCCusto->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(clbCCusto, &QWidget::customContextMenuRequested, this, [this](const QPoint &pt) {
        // The menu's actions tick or untick every item of the list; marcar is copied into them,
        // and exec does not return until the menu closes.
        const auto marcar = [this](bool m) {
            for (int i = 0; i < clbCCusto->count(); ++i)
                clbCCusto->item(i)->setCheckState(m ? Qt::Checked : Qt::Unchecked);
        };
        QMenu menu(clbCCusto);
        menu.addAction(QStringLiteral("Marcar todas"), this, [marcar] { marcar(true); });
        menu.addAction(QStringLiteral("Desmarcar todas"), this, [marcar] { marcar(false); });
        menu.exec(clbCCusto->mapToGlobal(pt));
    });
    lc->addWidget(clbCCusto);
    grade->addWidget(grbCentros, 1, 0);
    PeriodoGuardado(Memoria, edtDataFim);
    PeriodoGuardado(Memoria, edtDataIni);
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(painel);
    if (ModuloDados) {
        db::Dataset centros;
        centros.setConnection(&ModuloDados->Empresa);
        centros.setSql(QStringLiteral("select CONTACC, A09_DESCST from LCBA9 order by CONTACC"));
        centros.open();
        const QString mascara = MascaraDosCentrosDeCusto();
        for (; !centros.eof(); centros.next()) {
            // Codigos keeps the code as the database gives it, for use in the SQL, while the item
            // shows it trimmed and masked. Codigos, Descricoes and the list are parallel: row i of
            // one is row i of the others, so the list must not be sorted or filtered on its own.
            const QString codigo = centros.field(0).asString();
            auto *item = new QListWidgetItem(AjustarEspacosAposPonto(CentroComMascara(codigo.trimmed(), mascara)) + u' '
                                                 + centros.field(1).asString().trimmed(),
                                             clbCCusto);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
            Codigos << codigo;
            Descricoes << centros.field(1).asString().trimmed();
        }
        Campos.setConnection(&ModuloDados->Empresa);
        Campos.setLockType(db::LockType::ReadOnly);
        Campos.setSql(QStringLiteral("select r.NUMREF, r.IDENT, r.TIPREF, g.DESCTIPO from REF r left join TIPREF g on g.TIPREF = r.TIPREF where 1 = 0"));
        Campos.open();
    }
    // Despite the key's name, the codes are stored and not the positions, so centres added to or
    // removed from LCBA9 do not shift the ticks. With "01" and "05" stored and a list of 01, 02,
    // 05, the first and third items are ticked. Stored codes no longer in the list are ignored,
    // and everything not stored is unticked.
    Memoria.addText(QStringLiteral("clbCCusto.CheckedIndex"), [this] { return CodigosMarcados().join(u'\n'); }, [this](const QString &v) {
        const QStringList marcados = v.split(u'\n', Qt::SkipEmptyParts);
        for (int i = 0; i < clbCCusto->count(); ++i)
            clbCCusto->item(i)->setCheckState(marcados.contains(Codigos.value(i)) ? Qt::Checked : Qt::Unchecked);
    });
    Inicializar();
    RestaurarMemorias();
    edtDataIni->setFocus();
}

// Codes in the order of the list, untrimmed, by the row they share with Codigos.
QStringList TConsumoPorProdutoCentroDeCusto::CodigosMarcados() const
{
    QStringList r;
    for (int i = 0; i < clbCCusto->count(); ++i)
        if (clbCCusto->item(i)->checkState() == Qt::Checked)
            r << Codigos.value(i);
    return r;
}

QString TConsumoPorProdutoCentroDeCusto::DescricaoDasOpcoes()
{
    return QStringLiteral("Período de ") + Curta(edtDataIni->date()) + QString::fromUtf8(" até ") + Curta(edtDataFim->date());
}

TVisualizacaoDeRelatorio *TConsumoPorProdutoCentroDeCusto::CriarTelaDeVisualizacao()
{
    // the statement needs at least one cost centre
    const QStringList marcados = CodigosMarcados();
    // Raised before the preview exists, so nothing has been prepared or opened yet.
    if (marcados.isEmpty())
        throw EErro(QStringLiteral("Marque ao menos um centro de custo em \"Centros de Custos a reportar\"."));
    // the columns in the order of the codes, as the heading's statement lists them
    std::vector<TCentroDoConsumo> centros;
    const QString mascara = MascaraDosCentrosDeCusto();
    for (int i = 0; i < clbCCusto->count(); ++i)
        if (clbCCusto->item(i)->checkState() == Qt::Checked)
            centros.push_back({Codigos.value(i), CentroComMascara(Codigos.value(i).trimmed(), mascara), Descricoes.value(i)});
    // This order becomes the column order: the preview keeps the vector, and PassarParametros
    // later reads :CC1, :CC2 and so on from it.
    std::sort(centros.begin(), centros.end(), [](const TCentroDoConsumo &a, const TCentroDoConsumo &b) { return a.Contacc < b.Contacc; });
    return new TConsumoPorProdutoCentroDeCustoVisualizacao(centros, ui::mainWindow());
}

// Fills the temporary table that all three statements of the preview join, so it has to run before
// they are opened.
void TConsumoPorProdutoCentroDeCusto::PrepararTelaDeVisualizacao()
{
    TAmpulheta ampulheta;
    PrepararCentrosDoConsumo(ModuloDados->Empresa, CodigosMarcados());
}

void TConsumoPorProdutoCentroDeCusto::PassarParametros()
{
    if (auto *tela = qobject_cast<TConsumoPorProdutoCentroDeCustoVisualizacao *>(TelaDeVisualizacao)) {
        // The codes are taken from the preview's Centros and not from the check boxes, so that
        // :CC<i> is the centre whose name stands over column i.
        QStringList codigos;
        for (const TCentroDoConsumo &c : tela->Centros)
            codigos << c.Contacc;
        PassarPeriodoDoConsumo(tela->Titulo, edtDataIni->date(), edtDataFim->date(), codigos);
        // No centres here: the per-product statement finds them in the temporary table.
        PassarPeriodoDoConsumo(tela->Consumo, edtDataIni->date(), edtDataFim->date());
    }
}

void AbrirConsumoPorCentroDeCusto(std::unique_ptr<TSolicitante> solicitante)
{
    // Lives until the function returns, so it covers the queries made by the form's constructor.
    TAmpulheta ampulheta;
    MostrarForm(new TConsumoPorCentroDeCusto(false, ui::mainWindow(), std::move(solicitante)));
}

// The same form as the plain report, with true selecting five months and their changes.
void AbrirConsumoPorCentroDeCustoVariacao(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TConsumoPorCentroDeCusto(true, ui::mainWindow(), std::move(solicitante)));
}

// The form's constructor reads the whole list of cost centres, which also happens while ampulheta
// is alive.
void AbrirConsumoPorProdutoCentroDeCusto(std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TConsumoPorProdutoCentroDeCusto(ui::mainWindow(), std::move(solicitante)));
}

} // namespace sf
