/*
 * Shows purchase orders in a list and, in tabs below it, the details of the order the list stands
 * on. The constructor ties each detail dataset to the list through dtsBase, so its :NUMPED follows
 * the current row, and Grade records each dataset with its page in detalhes_. Changing tabs reads
 * detalhes_ to close the datasets of the other pages and open those of the page shown, so details
 * off screen cost no queries. Inicializar comes after construction and settles whether the list
 * holds one order or all of them, through pedido_, before the base class takes over.
 */
#include "CM/pedidos/PedidoConsulta.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/consulta/PaginasDaConsulta.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Being an SQL comment, the marker can stay in the statement: left unreplaced, it filters nothing.
const QString kMarcador = QStringLiteral("/*WHERE*/");

// The joins sit inside the derived table t so that a filter put at the marker can name a column
// such as NUMPED without its table. Only DESCLOC and NOMECAD come from the joined tables, since a
// derived table may not repeat a column name and LOCAL is in both PEDIDO and LOCAL. Left joins
// keep orders whose place or supplier isn't found.
const QString kLista = QString::fromUtf8(
    "select * from (select PEDIDO.*, LOCAL.DESCLOC, CADASTRO.NOMECAD from PEDIDO\n"
    "left join LOCAL on LOCAL.LOCAL = PEDIDO.LOCAL\n"
    "left join CADASTRO on CADASTRO.NUMCAD = PEDIDO.FORNECEDOR) t\n"
    "/*WHERE*/\n"
    "order by 1");

// The list's columns: field, title, width; the others stay out of the grid.
const struct {
    const char *campo, *titulo;
    int largura;
} kColunas[] = {
    {"NUMPED", "Número", 10},
    {"FORNECEDOR", "Fornecedor", 10},
    {"NOMECAD", "Nome do fornecedor", 45},
    {"DATAEMI", "Data de emissão", 18},
    {"ENTREGA", "Data de entrega", 18},
    {"Data baixa", "Data baixa", 18},
    {"PEDFOR", "No. no fornecedor", 8},
    {"DATAINC", "Data de inclusão", 18},
    {"Dataalt", "Data da última alteração", 18},
};

// The detail is only prepared here, not opened; pgcDocumentosChange opens it when its page is
// shown. The SQL has to call its parameter NUMPED, the name of the list's field, for the master to
// supply the value.
void LigarDetalhe(db::Dataset &d, const QString &sql, db::DataSource *mestre)
{
    if (ModuloDados) {
        d.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(d);
    }
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.setMasterSource(mestre);
}

}

TPedidoConsulta::TPedidoConsulta(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TConsultaTabela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("PedidoConsulta"));
    setWindowTitle(QStringLiteral("Pedido de compra"));
    resize(780, 600);
    tblBase.setSql(kLista);
    // The query brings every column of PEDIDO, so all fields are hidden first and then those of
    // kColunas are shown. This runs at each open, and a column the result lacks is passed over.
    tblBase.afterOpen.chain([](db::Dataset &d) {
        for (int i = 0; i < d.fieldCount(); ++i)
            d.field(i).setVisible(false);
        for (const auto &c : kColunas)
            if (db::Field *f = d.findField(QString::fromUtf8(c.campo))) {
                f->setVisible(true);
                f->setDisplayLabel(QString::fromUtf8(c.titulo));
                f->setDisplayWidth(c.largura);
            }
    });
    // the one order's number reaches the list as a parameter
    tblBase.beforeOpen.chain([this](db::Dataset &d) {
        // The parameter exists only when Inicializar put the one-order filter in the SQL; for the
        // whole list findParam gives null and nothing is set.
        if (db::Param *p = d.findParam(QStringLiteral("NUMPEDCONSULTA")))
            p->setValue(pedido_);
    });

    LigarDetalhe(qryVencimentos, QStringLiteral("select * from PEDIDOVC where NUMPED = :NUMPED order by DATAVENC"), &dtsBase);
    LigarDetalhe(qryCentroDeCustos,
            QStringLiteral("select c.CONTACC, LCBA9.A09_DESCST, c.VALOR, c.CONTAEV, EVENTO.DESCEVENTO from PEDIDOCC c\n"
                           "left join LCBA9 on LCBA9.CONTACC = c.CONTACC left join EVENTO on EVENTO.CONTAEV = c.CONTAEV\n"
                           "where c.NUMPED = :NUMPED"),
            &dtsBase);
    LigarDetalhe(qryCategorias,
            QStringLiteral("select e.CONTAEV, EVENTO.DESCEVENTO, e.VALOR from PEDIDOEV e left join EVENTO on EVENTO.CONTAEV = e.CONTAEV\n"
                           "where e.NUMPED = :NUMPED"),
            &dtsBase);
    LigarDetalhe(qryItens,
            QStringLiteral("select i.numref, REF.ident, i.qtde, i.valor, i.entrega, i.ipi, i.complement, i.id_item from PEDIDOIT i\n"
                           "left join REF on REF.NUMREF = i.NUMREF where i.NUMPED = :NUMPED"),
            &dtsBase);
    // Multiplying before dividing gives a percentage: 5 delivered of 20 ordered is 500 / 20 = 25,
    // shown as 25.0. With an ordered quantity of practically zero the case has no branch to take
    // and yields null, which avoids a division by zero. The plain join, unlike the left join of
    // the items, drops rows whose product is not in REF.
    LigarDetalhe(qryPedidoAtd,
            QString::fromUtf8("select a.*, REF.ident,\n"
                              "case when a.[Qtde pedida] > 0.0000004 then a.[Qtde entregue] * 100 / a.[Qtde pedida] end as [%]\n"
                              "from PEDIDOATD a join REF on REF.NUMREF = a.NUMREF where a.NUMPED = :NUMPED order by a.numref"),
            &dtsBase);
    // The order is linked item by item, through DOCPAGIT.PEDIDO, so one entry document appears
    // once for each of its items that belongs to this order. The parameter is still NUMPED,
    // because its name must match the list's field and not the column compared.
    LigarDetalhe(qryNotaEntrada,
            QStringLiteral("select e.numref, REF.ident, e.qtde, e.valor, d.numint, d.coddoc, d.numdoc, d.serdoc, d.datent\n"
                           "from DOCPAGIT e join REF on REF.NUMREF = e.NUMREF join DOCPAG d on d.NUMINT = e.NUMINT\n"
                           "where e.PEDIDO = :NUMPED order by e.numref"),
            &dtsBase);

    pgcDocumentos = MontarPaginasDaConsulta(this, pnlInferior, "pgcDocumentos", 300);
    const auto pagina = [this](const char *nome, const char *legenda) {
        return AcrescentarPaginaDaConsulta(pgcDocumentos, nome, QString::fromUtf8(legenda));
    };
    tbsPrincipal = pagina("tbsPrincipal", "Principal");
    tbsVencimentos = pagina("tbsVencimentos", "Vencimentos");
    tbsClassificacao = pagina("tbsClassificacao", "Classificação");
    tbsItens = pagina("tbsItens", "Itens");
    tbsAtendimento = pagina("tbsAtendimento", "Atendimento");
    tbsNotasDeEntrada = pagina("tbsNotasDeEntrada", "Notas de entrada");

    // These fields are read straight from the list's current row, so this page has no entry in
    // detalhes_ and no dataset to open.
    MostrarCamposDaConsulta(tbsPrincipal, &dtsBase,
                            {{"Situação", "SITPED"},     {"Histórico", "OBS"},          {"Local", "LOCAL"},         {"Descrição", "DESCLOC"},
                             {"Frete:", "FRETE"},         {"Descontos:", "DESCONTO"},    {"Outros:", "OUTROS"},      {"Valor total:", "PAGAR"},
                             {"Valor dos itens:", "TOTITENS"}, {"Operação", "OPERACAO"}, {"Índice base", "INDEBASE"}, {"Vendedor", "VENDEDOR"}},
                            6);
    // With no message for the empty case, this grid stays visible even without rows.
    grdVencimentos = Grade(tbsVencimentos, new QVBoxLayout(tbsVencimentos), "grdVencimentos", qryVencimentos,
                           {QStringLiteral("DATAVENC\t13\tData"), QStringLiteral("VALOR\t26\tValor")}, nullptr);
    {
        // A widget takes only one layout, so both grids of this page share it. Each has its own
        // dataset and message, and one can be empty while the other shows rows.
        auto *v = new QVBoxLayout(tbsClassificacao);
        grdCentroDeCustos = Grade(tbsClassificacao, v, "grdCentroDeCustos", qryCentroDeCustos,
                                  {QStringLiteral("CONTACC\t13\tCentro de Custo"), QString::fromUtf8("A09_DESCST\t50\tDescrição"),
                                   QStringLiteral("VALOR\t19\tValor"), QStringLiteral("CONTAEV\t10\tCategoria"),
                                   QString::fromUtf8("DESCEVENTO\t50\tDescrição da categoria")},
                                  "Este documento não possui Centros de Custos");
        grdCategorias = Grade(tbsClassificacao, v, "grdCategorias", qryCategorias,
                              {QStringLiteral("CONTAEV\t13\tCategoria"), QString::fromUtf8("DESCEVENTO\t50\tDescrição"),
                               QStringLiteral("VALOR\t19\tValor")},
                              "Este documento não possui Categorias");
    }
    grdItens = Grade(tbsItens, new QVBoxLayout(tbsItens), "grdItens", qryItens,
                     {QStringLiteral("numref\t8\tProduto"), QString::fromUtf8("ident\t40\tDescrição"), QStringLiteral("qtde\t10\tQtde"),
                      QStringLiteral("valor\t10\tValor")},
                     "Não há itens para este documento");
    grdPedidoAtd = Grade(tbsAtendimento, new QVBoxLayout(tbsAtendimento), "grdPedidoAtd", qryPedidoAtd,
                         {QStringLiteral("NUMREF\t8\tProduto"), QString::fromUtf8("ident\t18\tDescrição"),
                          QStringLiteral("Qtde pedida\t10\tQtde pedida"), QStringLiteral("Qtde entregue\t11\tQtde entregue"),
                          QStringLiteral("%\t9\t%"), QStringLiteral("Qtde a entregar\t12\tQtde a entregar"),
                          QStringLiteral("Qtde faturada\t10\tQtde faturada"), QStringLiteral("Qtde a faturar\t10\tQtde a faturar"),
                          QString::fromUtf8("Valor unitário\t10\tValor unitário"), QString::fromUtf8("IPI unitário\t10\tIPI unitário")},
                         nullptr);
    qryPedidoAtd.afterOpen.chain([](db::Dataset &d) {
        if (db::Field *f = d.findField(QStringLiteral("%")))
            f->setDisplayFormat(QStringLiteral("#0.0"));
    });
    grdNotaEntrada = Grade(tbsNotasDeEntrada, new QVBoxLayout(tbsNotasDeEntrada), "grdNotaEntrada", qryNotaEntrada,
                           {QStringLiteral("numref\t10\tProduto"), QString::fromUtf8("ident\t50\tDescrição"),
                            QStringLiteral("qtde\t10\tQuantidade"), QString::fromUtf8("valor\t10\tValor Unitário"),
                            QStringLiteral("numint\t10\tInterno"), QStringLiteral("coddoc\t3\tDocumento"),
                            QString::fromUtf8("numdoc\t10\tNúmero"), QString::fromUtf8("serdoc\t2\tSérie"),
                            QStringLiteral("datent\t18\tEntrada")},
                           "Não documentos de entrada para este pedido");
    // Connected last, so that a page change signalled while the tabs are being built cannot reach
    // the handler before detalhes_ is complete.
    connect(pgcDocumentos, &QTabWidget::currentChanged, this,
            Protegido(this, QStringLiteral("TPedidoConsulta::pgcDocumentosChange"), [this] { pgcDocumentosChange(); }));
}

TPedidoConsulta::~TPedidoConsulta()
{
    // Members are destroyed before the QWidget base deletes its child widgets, so the grids
    // outlive the sources in fontes_. Detaching them here keeps them from reaching a destroyed
    // source, and cutting the master link stops the details from following the list during
    // teardown.
    for (const Detalhe &d : detalhes_) {
        d.grade->setDataSource(nullptr);
        d.dataset->setMasterSource(nullptr);
    }
}

// Builds a read-only grid for d and registers it in detalhes_. Each entry of colunas is field,
// width and title parted by tabs, as in "VALOR\t26\tValor". When vazio is given, a label with that
// text takes the grid's place while the dataset has no rows.
ui::DatasetGrid *TPedidoConsulta::Grade(QWidget *pagina, QLayout *layout, const char *nome, db::Dataset &d, const QStringList &colunas,
                                        const char *vazio)
{
    auto *g = new ui::DatasetGrid(pagina);
    g->setObjectName(QString::fromLatin1(nome));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setUseDatasetFields(false);
    g->setSelected(colunas);
    // fontes_ owns the source and the grid holds a bare pointer to it; as each source is allocated
    // on its own, its address stays the same when fontes_ grows.
    fontes_.push_back(std::make_unique<db::DataSource>(&d));
    g->setDataSource(fontes_.back().get());
    QLabel *texto = nullptr;
    if (vazio) {
        texto = new QLabel(QString::fromUtf8(vazio), pagina);
        texto->setAlignment(Qt::AlignCenter);
        texto->hide();
        layout->addWidget(texto);
        d.afterOpen.chain([g, texto](db::Dataset &ds) {
            g->setVisible(!ds.isEmpty());
            texto->setVisible(ds.isEmpty());
        });
        // a move of the list reads the rows again without a new open of its own
        d.afterScroll.chain([g, texto](db::Dataset &ds) {
            g->setVisible(!ds.isEmpty());
            texto->setVisible(ds.isEmpty());
        });
    }
    layout->addWidget(g);
    // Without this entry the page change would never open or close the dataset, nor would the
    // destructor detach it.
    detalhes_.push_back({&d, pagina, g, texto});
    return g;
}

void TPedidoConsulta::Inicializar(int pedido)
{
    // Stored first because both Inicializar() and the list's beforeOpen handler read it.
    pedido_ = pedido;
    Inicializar();
    pgcDocumentos->setCurrentWidget(tbsPrincipal);
}

void TPedidoConsulta::Inicializar()
{
    // Zero or less means the whole list. For order 1234 the marker becomes a WHERE on
    // :NUMPEDCONSULTA, beforeOpen fills in 1234, and the upper panel is hidden. The replacement
    // works on a copy, leaving kLista intact for other windows.
    if (pedido_ > 0) {
        tblBase.setSql(QString(kLista).replace(kMarcador, QStringLiteral(" WHERE (NUMPED=:NUMPEDCONSULTA) ")));
        pnlSuperior->hide();
    }
    ptrPesquisa = &tblBase;
    TConsultaTabela::Inicializar();
    if (pedido_ > 0)
        grdBase->setFocus();
}

// The other pages' datasets are closed before the current one's are opened. A page may own
// several, as "Classificação" does with two, or none, as "Principal", where everything just
// closes. A dataset already active is left as it is.
void TPedidoConsulta::pgcDocumentosChange()
{
    TAmpulheta ampulheta;
    QWidget *atual = pgcDocumentos->currentWidget();
    for (const Detalhe &d : detalhes_)
        if (d.pagina != atual)
            d.dataset->close();
    for (const Detalhe &d : detalhes_)
        if (d.pagina == atual && !d.dataset->isActive())
            d.dataset->open();
}

void AbrirPedidoConsulta(std::unique_ptr<TSolicitante> solicitante)
{
    auto *janela = new TPedidoConsulta(ui::mainWindow(), std::move(solicitante));
    // Zero asks for the full list, and the window is set up before it is shown.
    janela->Inicializar(0);
    MostrarForm(janela);
}
