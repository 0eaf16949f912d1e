/*
 * Builds a browse window for receivable or payable documents, with a list on top and tabbed detail
 * pages below. One set of SQL written for receivables serves both sides, because the table and
 * column names are swapped by text before each statement is set. The constructor sets the list's
 * statement, ties the detail datasets to the list's row, builds the pages and only then connects
 * the page handler. From there the current page decides which detail datasets are open: changing
 * page closes the others' and opens its own. The invoice page also shows or hides its grids and a
 * notice, both on entry and as the list's cursor moves.
 */
#include "Sf/consultas/DocFinanceiroConsulta.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/consulta/PaginasDaConsulta.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The side's names in a statement written for the receivables.
QString DoLado(QString sql, bool receber)
{
    // Statements are written in receivables names, so this side gets its text back unchanged.
    if (receber)
        return sql;
    sql.replace(QStringLiteral("DOCRECVC"), QStringLiteral("DOCPAGVC"));
    sql.replace(QStringLiteral("DOCRECEV"), QStringLiteral("DOCPAGEV"));
    sql.replace(QStringLiteral("DOCRECCC"), QStringLiteral("DOCPAGCC"));
    sql.replace(QStringLiteral("DOCRECIT"), QStringLiteral("DOCPAGIT"));
    // The replacement is case-sensitive plain text over the whole statement, so "DOCREC d" becomes
    // "DOCPAG d" while "DespesaRec" needs its own rule below. A new table or column whose name
    // differs between the sides needs a rule here too, or the payables query will ask for the
    // receivables name.
    sql.replace(QStringLiteral("DOCREC"), QStringLiteral("DOCPAG"));
    // The "d." prefix is part of the match, so a statement must use the alias d for the document
    // table to have its customer and date columns swapped. Aliases such as Cadastro stay the same,
    // which lets the rest of the window use one set of names for both sides.
    sql.replace(QStringLiteral("d.CLIENTE"), QStringLiteral("d.FORNECEDOR"));
    sql.replace(QStringLiteral("d.DATSAI"), QStringLiteral("d.DATENT"));
    sql.replace(QStringLiteral("DespesaRec"), QStringLiteral("DespesaPag"));
    return sql;
}

// Prepares a detail dataset without opening it; pgcDocumentosChange does that later. The
// parameters in the statements, :NUMINT and :FATURA, are names of columns in the list, so both
// columns must stay in the list's select.
void Ligar(db::Dataset &d, const QString &sql, db::DataSource *mestre)
{
    // Without a data module the dataset still gets its statement and master, just no connection.
    if (ModuloDados) {
        d.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(d);
    }
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.setMasterSource(mestre);
}

} // namespace

// Picks the caption and row filter from the two flags. For example, receber false with movimentos
// true gives "Movimentos de entrada" and its three types, while movimentos false gives no filter
// on either side. The receivables movement case is tested first because the second test looks at
// movimentos alone.
VarianteDaConsulta VarianteDaConsultaDeDocumentos(bool receber, bool movimentos)
{
    if (receber && movimentos)
        return {QStringLiteral("Movimentações de estoque (exceto entradas)"),
                QStringLiteral("Tipo in ('Saída','Transferência','Ajuste','Devolução','Retorno','Venda','Simples remessa',"
                               "'Simples remessa não tributada')")};
    if (movimentos)
        return {QStringLiteral("Movimentos de entrada"), QStringLiteral("Tipo in ('Entrada','Simples remessa','Simples remessa não tributada')")};
    return {receber ? QStringLiteral("Contas a Receber") : QStringLiteral("Contas a pagar"), QString()};
}

TDocFinanceiroConsulta::TDocFinanceiroConsulta(QWidget *dono, bool receber, bool movimentos, std::unique_ptr<TSolicitante> solicitante)
    : TConsultaTabela(dono, false, std::move(solicitante)), Receber(receber), Movimentos(movimentos)
{
    setObjectName(QStringLiteral("DocFinanceiroConsulta"));
    const VarianteDaConsulta variante = VarianteDaConsultaDeDocumentos(receber, movimentos);
    setWindowTitle(variante.Legenda);
    resize(900, 600);
    // The header's columns come with the list, so the first page reads nothing as the cursor moves.
    QString lista = DoLado(QStringLiteral(
        "select * from (select d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, d.CLIENTE as Cadastro, d.HISTORICO, d.VALORLCTO,\n"
        "       d.DATAEMI, d.LOCAL, l.DESCLOC as [Descrição do local], d.OPERACAO, d.VALPREV, d.FATURA, d.DATAINC, d.SITIMP,\n"
        "       d.Tipo, d.CODFIS, d.NUMDESC, d.DATSAI as [Data do movimento], d.SITPGTO, c.NOMECAD, d.VALOR, d.DATAVENC,\n"
        "       d.VALORPAGO, d.DATAPGTO, d.DATASIT\n"
        "from DOCREC d left join LOCAL l on l.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = d.CLIENTE) T"), receber);
    // The list is wrapped as a subselect T so that this condition can name the plain column Tipo
    // after the joins. It is appended after DoLado has run, so its text is not translated and must
    // suit both sides as written.
    if (!variante.Condicao.isEmpty())
        lista += QStringLiteral("\nwhere ") + variante.Condicao;
    tblBase.setSql(lista);

    Ligar(qryVencimentos, DoLado(QStringLiteral("select v.DATAVENC, v.VALOR, v.SITPGTO, v.CODDOC, v.NUMDOC, v.DATAPGTO, v.VALORPAGO, "
                                                "v.Historico from DOCRECVC v where v.NUMINT = :NUMINT order by v.DATAVENC, v.Id"), receber),
          &dtsBase);
    Ligar(qryCategorias, DoLado(QStringLiteral("select e.CONTAEV, ev.DESCEVENTO, e.VALOR from DOCRECEV e\n"
                                               "left join EVENTO ev on ev.CONTAEV = e.CONTAEV where e.NUMDOC = :NUMINT order by e.id"), receber),
          &dtsBase);
    Ligar(qryCentrosDeCusto, DoLado(QStringLiteral("select c.CONTAEV, c.CONTACC, cc.A09_DESCST, c.VALOR from DOCRECCC c\n"
                                                   "left join LCBA9 cc on cc.CONTACC = c.CONTACC where c.NUMDOC = :NUMINT order by c.id"),
                                    receber),
          &dtsBase);
    // Only receivables have the component filter; a null Componente counts as 'N', so such items
    // stay listed. The filter has to be joined in before the "order by" part.
    Ligar(qryItens, DoLado(QStringLiteral("select i.NUMREF, r.IDENT, i.QTDE, i.VALOR, i.QTDE * i.VALOR as [Valor total] from DOCRECIT i\n"
                                          "left join REF r on r.NUMREF = i.NUMREF where i.NUMINT = :NUMINT") +
                               (receber ? QStringLiteral(" and coalesce(i.Componente, 'N') <> 'S'") : QString()) +
                               QStringLiteral(" order by i.ID_ITEM"),
                           receber),
          &dtsBase);
    // The documents gathered into the invoice are those transferred into it, in the row or an
    // instalment; the others of the invoice collect it.
    const QString transferido = QStringLiteral("(d.SITPGTO = 'T' or exists (select 1 from DOCRECVC v where v.NUMINT = d.NUMINT and v.SITPGTO = 'T'))");
    // The transfer test is concatenated inside the DoLado call, so its DOCRECVC is translated
    // along with the rest. A document with no invoice has a null FATURA, which equals nothing in
    // SQL, so both invoice queries then return no rows.
    Ligar(qryDocumentosOrigem, DoLado(QStringLiteral("select d.NUMINT, d.CODDOC, d.NUMDOC, d.DATAEMI, d.VALORLCTO from DOCREC d\n"
                                                     "where d.FATURA = :FATURA and ") + transferido + QStringLiteral(" order by d.NUMINT"),
                                      receber),
          &dtsBase);
    Ligar(qryDocumentosCobranca, DoLado(QStringLiteral("select d.NUMINT, d.CODDOC, d.NUMDOC, d.DATAEMI, d.VALORLCTO from DOCREC d\n"
                                                       "where d.FATURA = :FATURA and not ") + transferido + QStringLiteral(" order by d.NUMINT"),
                                        receber),
          &dtsBase);
    // Expenses are read from DOCPAG on both sides; only the linking column changes, DespesaRec for
    // a receivable and DespesaPag for a payable.
    Ligar(qryDespesas, DoLado(QStringLiteral("select d.NUMINT, d.Tipo, d.CODDOC, d.NUMDOC, d.DATAVENC, d.VALORLCTO, d.SITPGTO from DOCPAG d\n"
                                             "where d.DespesaRec = :NUMINT order by d.NUMINT"), receber),
          &dtsBase);
    dtsVencimentos.setDataset(&qryVencimentos);
    dtsCategorias.setDataset(&qryCategorias);
    dtsCentrosDeCusto.setDataset(&qryCentrosDeCusto);
    dtsItens.setDataset(&qryItens);
    dtsDocumentosOrigem.setDataset(&qryDocumentosOrigem);
    dtsDocumentosCobranca.setDataset(&qryDocumentosCobranca);
    dtsDespesas.setDataset(&qryDespesas);

    MontarPaginas();
    // the invoice's panel follows the row while its page is shown
    tblBase.afterScroll.chain([this](db::Dataset &) {
        // The notice and the grids' visibility depend on the row, so they are worked out again on
        // each scroll, but only while the invoice page is current.
        if (pgcDocumentos && pgcDocumentos->currentWidget() == tbsFaturamento)
            MostrarFaturamento();
    });
    connect(pgcDocumentos, &QTabWidget::currentChanged, this,
            Protegido(this, QStringLiteral("TDocFinanceiroConsulta::pgcDocumentosChange"), [this] { pgcDocumentosChange(); }));
    // Called from the constructor, so this class's own version runs, by which time the pages and
    // the list's statement are in place.
    Inicializar();
    {
        // Signals are blocked so that selecting the first page does not run the handler; the
        // explicit call below then runs it once, whichever page was current before.
        const QSignalBlocker b(pgcDocumentos);
        pgcDocumentos->setCurrentWidget(tbsPrincipal);
    }
    pgcDocumentosChange();
}

// The grids are child widgets, deleted by the base destructor after this class's datasets and data
// sources are already gone. They must therefore let go of their sources here, while both still
// exist. The detail datasets are likewise detached from the list's source.
TDocFinanceiroConsulta::~TDocFinanceiroConsulta()
{
    for (ui::DatasetGrid *g : grades_)
        g->setDataSource(nullptr);
    for (db::Dataset *d : {&qryVencimentos, &qryCategorias, &qryCentrosDeCusto, &qryItens, &qryDocumentosOrigem,
                           &qryDocumentosCobranca, &qryDespesas})
        d->setMasterSource(nullptr);
}

void TDocFinanceiroConsulta::Inicializar()
{
    // Set before the base routine runs, so that the list is already the search target when it
    // does.
    ptrPesquisa = &tblBase;
    TConsultaTabela::Inicializar();
}

void TDocFinanceiroConsulta::MontarPaginas()
{
    pgcDocumentos = MontarPaginasDaConsulta(this, pnlInferior, "pgcDocumentos", 260);
    tbsPrincipal = AcrescentarPaginaDaConsulta(pgcDocumentos, "tbsPrincipal", QStringLiteral("Principal"));
    tbsVencimentos = AcrescentarPaginaDaConsulta(pgcDocumentos, "tbsVencimentos", QStringLiteral("Vencimentos"));
    tbsClassificacao = AcrescentarPaginaDaConsulta(pgcDocumentos, "tbsClassificacao", QStringLiteral("Classificação"));
    tbsItens = AcrescentarPaginaDaConsulta(pgcDocumentos, "tbsItens", QStringLiteral("Itens"));
    tbsFaturamento = AcrescentarPaginaDaConsulta(pgcDocumentos, "tbsFaturamento", QStringLiteral("Faturamento"));
    tbsDespesas = AcrescentarPaginaDaConsulta(pgcDocumentos, "tbsDespesas", QStringLiteral("Despesas"));

    // These are columns of the list's own statement. NOMECAD serves both sides because the join
    // was translated, so only its label changes.
    const QList<std::pair<QString, QString>> campos = {
        {QStringLiteral("Histórico"), QStringLiteral("HISTORICO")},
        {Receber ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor"), QStringLiteral("NOMECAD")},
        {QStringLiteral("Documento"), QStringLiteral("CODDOC")},
        {QStringLiteral("Número"), QStringLiteral("NUMDOC")},
        {QStringLiteral("Série"), QStringLiteral("SERDOC")},
        {QStringLiteral("Local"), QStringLiteral("LOCAL")},
        {QStringLiteral("Valor"), QStringLiteral("VALOR")},
        {QStringLiteral("Vencimento"), QStringLiteral("DATAVENC")},
        {QStringLiteral("Valor final:"), QStringLiteral("VALORPAGO")},
        {QStringLiteral("Data da quitação:"), QStringLiteral("DATAPGTO")},
        {QStringLiteral("Situação"), QStringLiteral("SITPGTO")},
        {QStringLiteral("Data da situação"), QStringLiteral("DATASIT")},
    };
    MostrarCamposDaConsulta(tbsPrincipal, &dtsBase, campos, 6);

    const auto gradeDe = [this](QWidget *pagina, const char *nome, db::DataSource *fonte, QLayout *layout) {
        auto *g = new ui::DatasetGrid(pagina);
        g->setObjectName(QString::fromLatin1(nome));
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setDataSource(fonte);
        layout->addWidget(g);
        // The position in grades_ follows the order of the calls below: 0 instalments, 1
        // categories, 2 cost centres, 3 items, 4 origin documents, 5 collection documents, 6
        // expenses. MostrarFaturamento relies on positions 4 and 5, so a grid added before them
        // means changing those indexes.
        grades_.push_back(g);
        return g;
    };
    gradeDe(tbsVencimentos, "grdVencimentos", &dtsVencimentos, new QVBoxLayout(tbsVencimentos));
    auto *cls = new QHBoxLayout(tbsClassificacao);
    gradeDe(tbsClassificacao, "grdCategorias", &dtsCategorias, cls);
    gradeDe(tbsClassificacao, "grdCentrosDeCusto", &dtsCentrosDeCusto, cls);
    gradeDe(tbsItens, "grdItens", &dtsItens, new QVBoxLayout(tbsItens));
    auto *fat = new QVBoxLayout(tbsFaturamento);
    lblSemFatura = new QLabel(QStringLiteral("Este documento não está vinculado a nenhuma fatura"), tbsFaturamento);
    lblSemFatura->setObjectName(QStringLiteral("lblSemFatura"));
    fat->addWidget(lblSemFatura);
    auto *fatGrades = new QHBoxLayout;
    fat->addLayout(fatGrades);
    gradeDe(tbsFaturamento, "grdDocumentosOrigem", &dtsDocumentosOrigem, fatGrades);
    gradeDe(tbsFaturamento, "grdDocumentosCobranca", &dtsDocumentosCobranca, fatGrades);
    gradeDe(tbsDespesas, "grdDespesas", &dtsDespesas, new QVBoxLayout(tbsDespesas));
}

// Maps a page to pointers to this window's own datasets. The first page, a null or an unknown
// widget gives an empty list, so callers can loop without a special case.
std::vector<db::Dataset *> TDocFinanceiroConsulta::ConjuntosDaPagina(QWidget *pagina)
{
    if (pagina == tbsVencimentos)
        return {&qryVencimentos};
    if (pagina == tbsClassificacao)
        return {&qryCategorias, &qryCentrosDeCusto};
    if (pagina == tbsItens)
        return {&qryItens};
    if (pagina == tbsFaturamento)
        return {&qryDocumentosOrigem, &qryDocumentosCobranca};
    if (pagina == tbsDespesas)
        return {&qryDespesas};
    return {};
}

void TDocFinanceiroConsulta::pgcDocumentosChange()
{
    TAmpulheta ampulheta;
    QWidget *atual = pgcDocumentos->currentWidget();
    // Datasets of hidden pages are closed before the current page's are opened. On the first page
    // this closes all seven detail datasets and opens none.
    for (QWidget *p : {tbsVencimentos, tbsClassificacao, tbsItens, tbsFaturamento, tbsDespesas})
        if (p != atual)
            for (db::Dataset *d : ConjuntosDaPagina(p))
                d->close();
    // A dataset already open is left alone, so calling this twice on the same page does not open
    // it again.
    for (db::Dataset *d : ConjuntosDaPagina(atual))
        if (!d->isActive())
            d->open();
    // This has to follow the opening above, since it decides by whether the two invoice datasets
    // hold rows.
    if (atual == tbsFaturamento)
        MostrarFaturamento();
}

void TDocFinanceiroConsulta::MostrarFaturamento()
{
    // A closed dataset counts as empty. With three origin documents and no collection document,
    // the notice and grid 5 are hidden and grid 4 is shown; with neither, only the notice remains.
    const bool origem = qryDocumentosOrigem.isActive() && !qryDocumentosOrigem.isEmpty();
    const bool cobranca = qryDocumentosCobranca.isActive() && !qryDocumentosCobranca.isEmpty();
    lblSemFatura->setVisible(!origem && !cobranca);
    grades_[4]->setVisible(origem);
    grades_[5]->setVisible(cobranca);
}

// Ownership of the requester passes to the new window. The hourglass lasts until the function
// returns, so it covers building the window as well as showing it.
void AbrirDocFinanceiroConsulta(bool receber, bool movimentos, std::unique_ptr<TSolicitante> solicitante)
{
    TAmpulheta ampulheta;
    MostrarForm(new TDocFinanceiroConsulta(ui::mainWindow(), receber, movimentos, std::move(solicitante)));
}
