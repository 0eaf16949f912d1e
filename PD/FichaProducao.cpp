/*
 * Prints production sheets and labels, one run of pages per order and stage. The window turns the
 * operator's filter, or one order number, into the condition of a master query; the visualization
 * owns that query and the detail datasets that follow its current row. When pages are prepared, a
 * stage with a model stored in its Etapa row is printed with that model and the others with the
 * program's layout, all gathered into one job. The sheet and the label share this path and differ
 * in names, in the model column and in the label's extra count.
 */
#include "PD/FichaProducao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "Repositorio/reports/OrdemEFiltro.h"
#include "platform/db/Field.h"
#include "platform/report/ReportDataset.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <map>

namespace {

// One row per production order and stage: the stages of its items' component rows that are not
// accessories, each found by the formula row of the item's product and colour naming that
// component (the same formula the sales order made the rows from: an item without a colour takes
// the formula without one); a formula row without a stage gives none.
QString EtapasDosPedidos(bool umPedido)
{
    return QStringList{
        QStringLiteral("select * from ("),
        QStringLiteral("select p.*, c.NOMECAD as NOMECAD, c.ESTADO as Estado, c.ENDERECO as endereco, c.NUMERO as numero,"),
        QStringLiteral("c.COMPLEMENTO as complemento, c.CIDADE as cidade, k.CLASSIFIC as classific, tr.NOMECAD as [Nome da transportadora],"),
        QStringLiteral("tr.TELEFONE as [Telefone da transportora], o.DESCOPE as [Descrição da operação], e.Nome as Etapa, e.[Descrição] as DescricaoEtapa"),
        QStringLiteral("from PEDVENDA p inner join (select distinct i.NUMPED as NUMPED, f.Etapa as Etapa"),
        QStringLiteral("from PEDVENDAIT i inner join PEDVENDAIT k on k.ComponenteDE = i.Id_item and coalesce(k.ACESSORIO, 'N') = 'N'"),
        QStringLiteral("inner join FORMULA f on f.NUMREF = i.NUMREF and coalesce(f.CORREF, '') = coalesce(i.COR, '') and f.Produto = k.NUMREF"),
        // the operator's filter chooses order items
        QStringLiteral("where i.ComponenteDE is null /*WHERE*/) s on s.NUMPED = p.NUMPED"),
        QStringLiteral("inner join Etapa e on e.Nome = s.Etapa"),
        QStringLiteral("left join TabelasQVR..CADASTRO c on c.NUMCAD = p.CLIENTE"),
        QStringLiteral("left join CLIENTE k on k.CLIENTE = p.CLIENTE"),
        QStringLiteral("left join TabelasQVR..CADASTRO tr on tr.NUMCAD = p.Transportadora"),
        QStringLiteral("left join OPERACAO o on o.OPERACAO = p.OPERACAO"),
        umPedido ? QStringLiteral("where p.Tipo = 'Produção' and p.NUMPED = :NUMPEDDIRETO) t")
                 : QStringLiteral("where p.Tipo = 'Produção') t"),
        QStringLiteral("order by NUMPED, Etapa"),
    }.join(u'\n');
}

// The order's product items that have a component row of the stage, not an accessory.
const char *const kItensDaEtapa =
    "select i.*, r.CODREF as CODREF, r.IDENT as IDENT, r.UNIDADE as UNIDADE, r.TIPREF as TIPREF, g.DESCTIPO as DESCTIPO,\n"
    "k.[Descrição] as [Descrição da cor], k.Linha as [Linha da cor], l.[Descrição] as [Descrição da Linha], e.Nome as Etapa\n"
    "from PEDVENDAIT i inner join Etapa e on e.Nome = :Etapa\n"
    "left join REF r on r.NUMREF = i.NUMREF left join TIPREF g on g.TIPREF = r.TIPREF\n"
    "left join COR k on k.[Código] = i.COR left join Linha l on l.[Código] = k.Linha\n"
    "where i.NUMPED = :NUMPED and i.ComponenteDE is null and exists (select 1 from PEDVENDAIT k inner join FORMULA f\n"
    "on f.NUMREF = i.NUMREF and coalesce(f.CORREF, '') = coalesce(i.COR, '') and f.Produto = k.NUMREF and f.Etapa = e.Nome\n"
    "where k.ComponenteDE = i.Id_item and coalesce(k.ACESSORIO, 'N') = 'N')\n"
    "order by i.Id_item";

// The item's stored components whose formula row names the stage; accessories are never printed.
const char *const kComponentesDaEtapa =
    "select c.*, r.CODREF as CODREF, r.IDENT as IDENT, r.UNIDADE as UNIDADE, r.TIPREF as TIPREF, g.DESCTIPO as DESCTIPO\n"
    "from PEDVENDAIT c inner join PEDVENDAIT i on i.Id_item = c.ComponenteDE\n"
    "left join REF r on r.NUMREF = c.NUMREF left join TIPREF g on g.TIPREF = r.TIPREF\n"
    "where c.ComponenteDE = :Id_item and coalesce(c.ACESSORIO, 'N') = 'N' and exists (select 1 from FORMULA f where f.NUMREF = i.NUMREF\n"
    "and coalesce(f.CORREF, '') = coalesce(i.COR, '') and f.Produto = c.NUMREF and f.Etapa = :Etapa)\n"
    "order by c.Id_item";

// The order's sellers.
const char *const kVendedoresDoPedido =
    "select v.NUMPED as NUMPED, v.Vendedor as Vendedor, c.NOMECAD as nomecad\n"
    "from PedVendaVnd v left join TabelasQVR..CADASTRO c on c.NUMCAD = v.Vendedor\n"
    "where v.NUMPED = :NUMPED order by v.Id_item";

// Over the order's product items that have component rows not accessories, the count of their
// formula rows (same product and colour) in the stage.
const char *const kTotalDeItensDaEtapa =
    "select i.NUMPED as numped, f.Etapa as etapa, count(*) as TotalItems\n"
    "from PEDVENDAIT i inner join FORMULA f on f.NUMREF = i.NUMREF and coalesce(f.CORREF, '') = coalesce(i.COR, '') and f.Etapa = :Etapa\n"
    "where i.NUMPED = :NUMPED and i.ComponenteDE is null\n"
    "and exists (select 1 from PEDVENDAIT k where k.ComponenteDE = i.Id_item and coalesce(k.ACESSORIO, 'N') = 'N')\n"
    "group by i.NUMPED, f.Etapa";

// The master's current row alone: a stage's own model prints one order and stage at a time,
// the details following that row.
class LinhaAtual : public report::DbReportDataset {
public:
    using DbReportDataset::DbReportDataset;
    // Rewinds the flag alone and leaves the underlying dataset where it is, so the report sees the
    // row that the loop in PrepararPaginas stands on.
    void first() override { fim_ = false; }
    // One step ends the data. Moving the real cursor here would make the report run into the next
    // order and stage.
    void next() override { fim_ = true; }
    bool prior() override { return false; }
    bool eof() const override { return fim_; }
    // Holds because an object of this class is put in use while the master stands on a row.
    bool isEmpty() const override { return false; }

private:
    bool fim_ = false;
};

// What the window gives its layout (identification, parameters, options), given to a stage's
// model too.
bool VariavelDaJanela(const report::Variable &v)
{
    // The leading space is part of the category names; the comparison is exact, so a name without
    // it would not match.
    return v.category == u" Identificação" || v.category == u" Parâmetros" || v.category == u" Opções";
}

} // namespace

// `coluna` names the column of Etapa that holds the stage's model and also decides whether the
// label's count is created; `documento` is the wording used in the error messages.
TProducaoPorEtapaVisualizacao::TProducaoPorEtapaVisualizacao(QWidget *dono, const QString &nome, const QString &modelo,
                                                             const QString &coluna, const QString &documento)
    : TVisualizacaoDeRelatorioFrp3(dono, nome, QString()), coluna_(coluna), documento_(documento)
{
    if (ModuloDados) {
        Etapas.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(Etapas);
    }
    Etapas.setLockType(db::LockType::ReadOnly);
    Etapas.setCommandTimeout(90);
    Etapas.setSql(EtapasDosPedidos(false));
    Consultas << &Etapas;
    // The name frpCampos is freed first and then given to the master query, so a layout that
    // refers to it reads the rows of order and stage.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Etapas);
    // The datasets form a chain: the items hang from the master and the components from the items.
    // The items' query repeats the stage's name as Etapa because the components' query asks for
    // :Etapa as well as :Id_item.
    Itens = &CriarDataSetFilho(&Etapas, QStringLiteral("Itens"), QString::fromUtf8(kItensDaEtapa));
    Componentes = &CriarDataSetFilho(Itens, QStringLiteral("Componentes"), QString::fromUtf8(kComponentesDaEtapa));
    Vendedores = &CriarDataSetFilho(&Etapas, QStringLiteral("Vendedor"), QString::fromUtf8(kVendedoresDoPedido));
    // the label's alone
    if (coluna == u"ModeloEtiquetaInt")
        TotItemEtapa = &CriarDataSetFilho(&Etapas, QStringLiteral("TotItemEtapa"), QString::fromUtf8(kTotalDeItensDaEtapa));
    // The null test is for TotItemEtapa, which is created for the label's column alone.
    if (ModuloDados)
        for (db::Dataset *d : {Itens, Componentes, Vendedores, TotItemEtapa})
            if (d)
                ModuloDados->LigarDataSet(*d);
    PrepararRelatorio();
    // the same data under the names a stage's model may know them by
    Relatorio.addDataset(QStringLiteral("Pedido"), Etapas);
    Relatorio.addDataset(QStringLiteral("Produto"), *Itens);
    Relatorio.addDataset(QStringLiteral("Componente"), *Componentes);
    CarregarModeloDoPrograma(modelo, Relatorio);
}

// Swaps the master query for the variant limited to one order. The dataset is closed before its
// text changes, and the value is set after it, since the parameter NUMPEDDIRETO exists in the new
// text alone.
void TProducaoPorEtapaVisualizacao::SelecionarPedido(int numero)
{
    Etapas.close();
    Etapas.setSql(EtapasDosPedidos(true));
    Etapas.paramByName(QStringLiteral("NUMPEDDIRETO")).setValue(numero);
}

// Prepares everything before sending anything: it reads the stage models, prepares one report per
// master row, joins the pages and then hands them to `destino`. False means that a preparation did
// not complete or that the destination refused to begin or to take a page; a model that cannot be
// used raises EErro.
bool TProducaoPorEtapaVisualizacao::PrepararPaginas(report::PageSink &destino)
{
    // the stored models of the stages, read for this run
    std::map<QString, QByteArray> modelos;
    if (ModuloDados) {
        db::Dataset d(QStringLiteral("qryModelosDasEtapas"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        // A column name cannot be a parameter, so it goes into the text; it comes from the
        // literals in the two derived constructors. Rows with a null model are left out, so being
        // in the map is what marks a stage as having its own.
        d.setSql(QStringLiteral("select Nome, %1 from Etapa where %1 is not null").arg(coluna_));
        d.open();
        for (; !d.eof(); d.next())
            modelos[d.field(0).asString()] = d.field(1).asBytes();
    }
    if (!Etapas.isActive())
        Etapas.open();
    // Looks ahead for one row whose stage has a model. The cursor may end up past the row found,
    // which does no harm because the loop below starts again from first(). With none found, the
    // base class prints all the rows with the common layout.
    bool algum = false;
    for (Etapas.first(); !algum && !Etapas.eof(); Etapas.next())
        algum = modelos.count(Etapas.fieldByName(QStringLiteral("Etapa")).asString()) > 0;
    if (!algum)
        return TVisualizacaoDeRelatorioFrp3::PrepararPaginas(destino);

    // one report per stage model, on this form's datasets, functions, hooks and the window's
    // variables
    struct RelatorioDaEtapa {
        // The order of the members matters: Funcoes is built on the report's functions, and
        // members are destroyed in reverse order, so it goes before the report does.
        std::unique_ptr<report::Report> Relatorio = std::make_unique<report::Report>();
        std::unique_ptr<TFuncFR3_QVR> Funcoes;
    };
    std::map<QString, RelatorioDaEtapa> daEtapa;
    const auto relatorioDaEtapa = [&](const QString &etapa) -> report::Report & {
        // A stage's report is built the first time it is met and reused afterwards: 50 rows over 3
        // stages with models load 3 reports. If the building throws, the unfinished entry dies
        // with the map as the exception leaves the method.
        auto [it, novo] = daEtapa.try_emplace(etapa);
        report::Report &r = *it->second.Relatorio;
        if (!novo)
            return r;
        try {
            CarregarModeloNoRelatorio(modelos[etapa], r);
        } catch (const std::exception &e) {
            throw EErro(QStringLiteral("O modelo de %1 da etapa \"%2\" não pôde ser lido: %3")
                            .arg(documento_, etapa, QString::fromUtf8(e.what())));
        }
        // A model can load and still have no pages; raising here keeps the stage from silently
        // vanishing from the job.
        if (r.pageCount() == 0)
            throw EErro(QStringLiteral("O modelo de %1 da etapa \"%2\" não tem páginas").arg(documento_, etapa));
        r.setName(Relatorio.name());
        r.setTitle(Relatorio.title());
        r.setFileName(etapa);
        it->second.Funcoes = std::make_unique<TFuncFR3_QVR>(r.functions());
        // The stage's report gets the same database datasets under the same names, not copies, so
        // its details follow the very cursor the loop moves. Datasets with no database dataset
        // behind them are passed over.
        for (const QString &nome : Relatorio.datasetNames())
            if (report::ReportDataset *d = Relatorio.findDataset(nome); d && d->dbDataset())
                r.addDataset(nome, *d->dbDataset());
        // The window's variables alone are carried over, and the model keeps its others. An
        // expression is passed as an expression, so that it is worked out in the stage's report
        // instead of being frozen as a value.
        for (const report::Variable &v : Relatorio.variables().all())
            if (VariavelDaJanela(v)) {
                if (v.isExpression)
                    r.variables().setExpression(v.name, v.expression, v.category);
                else
                    r.variables().setValue(v.name, v.value, v.category);
            }
        r.hooks() = Relatorio.hooks();
        return r;
    };

    report::PreparedReport paginas;
    bool pronto = true;
    // This loop, not the report, walks the master, one prepare() for each row. A false from
    // prepare() ends it, and the pages gathered so far are then dropped.
    for (Etapas.first(); pronto && !Etapas.eof(); Etapas.next()) {
        const QString etapa = Etapas.fieldByName(QStringLiteral("Etapa")).asString();
        // Once one stage has a model, rows of stages without one also come through here, printed
        // by Relatorio one at a time.
        report::Report &r = modelos.count(etapa) ? relatorioDaEtapa(etapa) : Relatorio;
        // Puts the full master back under both names after a row, whether it succeeded or threw.
        // Relatorio outlives this method, and without this it would keep seeing a single row in
        // later runs.
        const auto todasAsLinhas = [&] {
            r.addDataset(QStringLiteral("frpCampos"), Etapas);
            r.addDataset(QStringLiteral("Pedido"), Etapas);
        };
        // Both names have to be narrowed, as a model may use either of them for the master.
        r.addDataset(std::make_unique<LinhaAtual>(QStringLiteral("frpCampos"), Etapas));
        r.addDataset(std::make_unique<LinhaAtual>(QStringLiteral("Pedido"), Etapas));
        try {
            pronto = r.prepare();
        } catch (...) {
            todasAsLinhas();
            throw;
        }
        todasAsLinhas();
        // The pages are taken out of the report before its next use and appended in the master's
        // order. Rows giving 1, 2 and 1 pages make a job of 4.
        report::PreparedReport feitas = r.takePrepared();
        std::move(feitas.pages.begin(), feitas.pages.end(), std::back_inserter(paginas.pages));
    }
    // The finished pages live in `paginas`; Relatorio is left holding none from this run or an
    // earlier one.
    Relatorio.setPrepared({});
    if (!pronto)
        return false;
    // a printer that asks for the pages' count (its dialog, a range) counts them here
    if (destino.wantsFirstPass())
        for (const report::PreparedPage &p : paginas.pages)
            destino.firstPassPage(p);
    // The page count is final here because all the rows are already prepared.
    if (!destino.begin(paginas.pageCount()))
        return false;
    for (const report::PreparedPage &p : paginas.pages)
        if (!destino.page(p))
            return false;
    return true;
}

TFichaProducaoFr3Visualizacao::TFichaProducaoFr3Visualizacao(QWidget *dono)
    : TProducaoPorEtapaVisualizacao(dono, QStringLiteral("FichaProducaoFr3Visualizacao"), QStringLiteral("FichaProducao"),
                                    QStringLiteral("ModeloFichaInt"), QStringLiteral("ficha de produção"))
{
}

// The column ModeloEtiquetaInt is also what makes the base constructor create the TotItemEtapa
// dataset.
TEtiquetaProducaoFr3Visualizacao::TEtiquetaProducaoFr3Visualizacao(QWidget *dono)
    : TProducaoPorEtapaVisualizacao(dono, QStringLiteral("EtiquetaProducaoFr3Visualizacao"), QStringLiteral("EtiquetaProducao"),
                                    QStringLiteral("ModeloEtiquetaInt"), QStringLiteral("etiqueta de produção"))
{
}

// Builds the filter window over the fields of PEDVENDAIT. The query in Campos has a condition that
// is never true: it brings the columns and no rows.
TProducaoPorEtapa::TProducaoPorEtapa(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome,
                                     const QString &titulo)
    : TRelatorioFrp3(dono, false, std::move(solicitante))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // the filter chooses order items, normally by the order's number
    Campos.setSql(QStringLiteral("select NUMPED, NUMREF, COR, QTDE, ENTREGA, COMPLEMENT from PEDVENDAIT where 1=0"));
    Campos.open();
    Inicializar();
    // The filter lands in a select that joins PEDVENDAIT twice, so a bare NUMPED would be
    // ambiguous; it becomes i.NUMPED. This must run once per field list, as a second pass would
    // give i.i.NUMPED.
    for (TInfoCampoFiltro &c : CamposDoFiltro)
        c.NomeCompleto = QStringLiteral("i.") + c.NomeCompleto;
    RestaurarMemorias();
}

// The cast is unchecked and relies on CriarTelaDeVisualizacao returning a class derived from
// TProducaoPorEtapaVisualizacao, as both windows below do; a new derived window must keep to that.
void TProducaoPorEtapa::PrepararTelaDeVisualizacao()
{
    if (pedidoDireto_ > 0)
        static_cast<TProducaoPorEtapaVisualizacao *>(ObterTelaDeVisualizacao())->SelecionarPedido(pedidoDireto_);
}

void TProducaoPorEtapa::AplicarFiltroNaQueryPrincipal()
{
    db::Dataset &q = ObterQueryPrincipal();
    // one order printed by its number takes no other condition
    const QString texto = pedidoDireto_ > 0 ? QString() : TextoDoFiltro(memFiltro->toPlainText(), cbxIgnorarFiltro->isChecked());
    // Stays empty when there is no filter text, in which case the marker is simply removed and no
    // values are passed.
    TCondicaoParametrizada condicao;
    if (!texto.isEmpty())
        condicao = ParametrizarCondicao(MontarFiltroSQL(texto, CamposDoFiltroComExtras()));
    QString sql = q.sqlText();
    // The parentheses keep an "or" typed in the filter from undoing the condition that stands
    // before the marker: "a or b" becomes " and (a or b)". The marker is used up here, so the text
    // must hold it for a condition to take effect.
    sql.replace(QStringLiteral("/*WHERE*/"), condicao.texto.isEmpty() ? QString() : QStringLiteral(" and (%1)").arg(condicao.texto));
    q.close();
    q.setSql(sql);
    // Comes after setSql because the values belong to the parameters of the new text.
    if (!condicao.texto.isEmpty())
        PassarValoresDoFiltro(q, condicao);
}

QString TProducaoPorEtapa::ObterDescricaoDoFiltro()
{
    // The stored filter is not applied to a direct print, so the description gives the order's
    // number in its place.
    if (pedidoDireto_ > 0)
        return QStringLiteral("Nº pedido: %1").arg(pedidoDireto_);
    return TRelatorioFrp3::ObterDescricaoDoFiltro();
}

// Prints one order without the operator's filter. The number is set before the print and put back
// to 0 on both ways out, since the methods above take any number above 0 as direct printing and
// would otherwise keep ignoring the filter.
void TProducaoPorEtapa::ImprimirPedido(int numero)
{
    RestaurarMemorias();
    ImpressaoDireta = true;
    SelecionarPedido(numero);
    try {
        btnImprimirClick(false);
    } catch (...) {
        SelecionarPedido(0);
        throw;
    }
    SelecionarPedido(0);
}

TFichaProducao::TFichaProducao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TProducaoPorEtapa(dono, std::move(solicitante), QStringLiteral("FichaProducao"),
                        QStringLiteral("Emissão de ficha de produção"))
{
}

// The visualization hangs from the main window, not from this form.
TVisualizacaoDeRelatorio *TFichaProducao::CriarTelaDeVisualizacao()
{
    return new TFichaProducaoFr3Visualizacao(ui::mainWindow());
}

TEtiquetaProducao::TEtiquetaProducao(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TProducaoPorEtapa(dono, std::move(solicitante), QStringLiteral("EtiquetaProducao"),
                        QStringLiteral("Emissão de etiqueta de produção"))
{
}

TVisualizacaoDeRelatorio *TEtiquetaProducao::CriarTelaDeVisualizacao()
{
    return new TEtiquetaProducaoFr3Visualizacao(ui::mainWindow());
}

void AbrirFichaProducao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TFichaProducao(ui::mainWindow(), std::move(solicitante)));
}

void AbrirEtiquetaProducao(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEtiquetaProducao(ui::mainWindow(), std::move(solicitante)));
}

// The form lives on the stack and is not passed to MostrarForm; it is destroyed when the call
// returns, so the printing has to be done within ImprimirPedido. `numero` must be above 0: with 0
// the run would follow the window's filter instead of one order.
void ImprimirFichaProducao(int numero)
{
    TFichaProducao ficha(ui::mainWindow());
    ficha.ImprimirPedido(numero);
}
