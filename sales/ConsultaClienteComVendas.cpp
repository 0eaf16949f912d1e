/*
 * Shows a three-level lookup: customers in the base grid, the current customer's latest
 * receivables below it, and the items of the current receivable at the bottom. The two details are
 * read-only datasets, each tied to the level above through a data source, so their parameters come
 * from the row under the cursor there. The constructor sets statements and links, runs the
 * initialisation and then opens the details from the top down. A guarded pointer remembers the
 * window the menu action created, so a second request raises it. From an item the user can go on
 * to the order or quote lookup at that number.
 */
#include "sales/ConsultaClienteComVendas.h"
#include "sales/ConsultasDeVendas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The base orders by the first column: the name.
const QString kClientesComVendas = QStringLiteral(
    "select cadastro.NOMECAD as Nome, cliente.CLIENTE as Numero, cadastro.IDENT as [Nome fantasia],\n"
    "cast(cliente.[Código da Operação] as varchar(10)) + '-' + coalesce(operacao.DESCOPE, '') as [Forma de pagamento],\n"
    "case when cliente.CLASSIFIC is null then null else cliente.CLASSIFIC + '-' +\n"
    "  (case cliente.CLASSIFIC when 'A' then 'Atacado' when 'B' then 'Varejo' else 'Tabela N' end) end as Tabela,\n"
    "cliente.Vendedor as [Número do vendedor], vendedor.NOMECAD as Vendedor\n"
    "from CLIENTE cliente inner join TabelasQVR..CADASTRO cadastro on cliente.CLIENTE = cadastro.NUMCAD\n"
    "left outer join TabelasQVR..CADASTRO vendedor on cliente.Vendedor = vendedor.NUMCAD\n"
    "left outer join OPERACAO operacao on operacao.OPERACAO = cliente.[Código da Operação]\n"
    "order by cadastro.NOMECAD");

// The parameter :Numero takes its value from the customer row's column of the same name, so it
// must stay equal to the alias in kClientesComVendas. NUMINT decides which receivables of the same
// DATAEMI make it into the three rows: the higher one comes first.
const QString kVendasDoCliente = QStringLiteral(
    "select top 3 DATAEMI as Data, VALORLCTO as [Valor total], DATAVENC as Vencimento,\n"
    "case SITPGTO when 'P' then 'Pendente' when 'Q' then 'Quitado' else SITPGTO end as [Situação], NUMINT\n"
    "from DOCREC where CLIENTE = :Numero order by DATAEMI desc, NUMINT desc");

// The order item an item came from: the one it names, or else the first of its order with its
// product and complement.
const QString kItensDaVenda = QStringLiteral(
    "select it.NUMREF as [Número], ref.IDENT as Produto, it.QTDE as Qtde, it.VALOR as Valor,\n"
    "round(coalesce(it.QTDE, 0) * coalesce(it.VALOR, 0), 2, 1) + round(coalesce(it.QTDE, 0) * coalesce(it.IPI, 0), 2, 1) as [Valor total],\n"
    "case when pv.Id_item is not null then pv.NUMPED else (select top 1 p.NUMPED from PEDVENDAIT p where p.NUMPED = it.PEDIDO\n"
    "  and p.NUMREF = it.NUMREF and coalesce(p.COMPLEMENT, '') = coalesce(it.COMPLEMENTO, '') order by p.Id_item) end as NUMPED,\n"
    "case when pv.Id_item is not null then pv.NUMORC else (select top 1 p.NUMORC from PEDVENDAIT p where p.NUMPED = it.PEDIDO\n"
    "  and p.NUMREF = it.NUMREF and coalesce(p.COMPLEMENT, '') = coalesce(it.COMPLEMENTO, '') order by p.Id_item) end as NUMORC,\n"
    "it.ID_ITEM as ID_ITEM\n"
    "from DOCRECIT it left outer join REF ref on ref.NUMREF = it.NUMREF\n"
    "left outer join PEDVENDAIT pv on pv.Id_item = it.PedVendaIt\n"
    "where it.NUMINT = :NUMINT order by it.ID_ITEM");

// Prepares a detail but leaves it closed. Without ModuloDados it gets its statement and master but
// no connection.
void ligarDetalhe(db::Dataset &d, const QString &sql, db::DataSource *mestre)
{
    if (ModuloDados) {
        d.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(d);
    }
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    d.setMasterSource(mestre);
}

// A column the result lacks is passed over, so renaming an alias in a statement without renaming
// it here drops the format with no error.
void formatar(db::Dataset &d, const QString &campo, const QString &mascara)
{
    if (db::Field *f = d.findField(campo))
        f->setDisplayFormat(mascara);
}

// QPointer turns null by itself when the window is destroyed, so the next request creates a new
// window instead of raising one that is gone.
QPointer<TConsultaClienteComVendas> &instancia()
{
    static QPointer<TConsultaClienteComVendas> i;
    return i;
}

}

// The order matters: statements and masters are set before Inicializar runs, and the details open
// after it, because each takes its parameter from a row of the level above.
TConsultaClienteComVendas::TConsultaClienteComVendas(QWidget *dono)
    : TConsultaTabela(dono, false)
{
    setObjectName(QStringLiteral("ConsultaClienteComVendas"));
    setWindowTitle(QStringLiteral("Consulta de clientes"));
    resize(820, 600);
    tblBase.setSql(kClientesComVendas);
    ligarDetalhe(qryVendas, kVendasDoCliente, &dtsBase);
    ligarDetalhe(qryItens, kItensDaVenda, &dtsVendas);
    // The formats are put on again after each open, on the fields found by their alias.
    qryVendas.afterOpen.chain([](db::Dataset &d) { formatar(d, QStringLiteral("Valor total"), QStringLiteral("#,0.00")); });
    qryItens.afterOpen.chain([](db::Dataset &d) {
        formatar(d, QStringLiteral("Qtde"), QStringLiteral("#,0.0000"));
        formatar(d, QStringLiteral("Valor"), QStringLiteral("#,0.0000"));
        formatar(d, QStringLiteral("Valor total"), QStringLiteral("#,0.00"));
    });
    dtsVendas.setDataset(&qryVendas);
    dtsItens.setDataset(&qryItens);

    // the sales and their items stand under the customers, above the buttons
    auto *detalhes = new QWidget(this);
    detalhes->setObjectName(QStringLiteral("pnlVendas"));
    ui::setAlign(detalhes, ui::Align::Bottom);
    // Of these 300 pixels the sales grid takes a fixed 150, and the items grid, which has the
    // stretch factor, gets the rest.
    ui::setHeight(detalhes, 300);
    ui::setTop(detalhes, ui::bounds(pnlInferior).top() - 300);
    auto *v = new QVBoxLayout(detalhes);
    v->setContentsMargins(0, 0, 0, 0);
    grdVendas = new ui::DatasetGrid(detalhes);
    grdVendas->setObjectName(QStringLiteral("grdVendas"));
    grdVendas->setUseDatasetFields(false);
    // Each entry holds the column, its width and its caption, parted by tabs. The column must be
    // an alias of the statement.
    grdVendas->setSelected({QStringLiteral("Data\t10\tData"), QStringLiteral("Valor total\t12\tValor total"),
                            QStringLiteral("Vencimento\t10\tVencimento"), QStringLiteral("Situação\t10\tSituação"),
                            QStringLiteral("NUMINT\t10\tNº interno")});
    grdVendas->setDataSource(&dtsVendas);
    grdVendas->setFixedHeight(150);
    grdItens = new ui::DatasetGrid(detalhes);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setUseDatasetFields(false);
    grdItens->setSelected({QStringLiteral("Número\t8\tNúmero"), QStringLiteral("Produto\t30\tProduto"),
                           QStringLiteral("Qtde\t10\tQtde"), QStringLiteral("Valor\t12\tValor"),
                           QStringLiteral("Valor total\t12\tValor total"), QStringLiteral("NUMPED\t10\tNº do pedido"),
                           QStringLiteral("NUMORC\t10\tNº do orçamento")});
    grdItens->setDataSource(&dtsItens);
    v->addWidget(grdVendas);
    v->addWidget(grdItens, 1);

    // the item's order or quote in its own lookup
    grdItens->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Adds one entry to the items grid's context menu. The handler keeps campo as a bare pointer,
    // so it must outlive the window, as the string literals passed below do.
    const auto consultar = [this](const char *nome, const QString &texto, const char *campo, bool pedido) {
        auto *a = new QAction(texto, grdItens);
        a->setObjectName(QString::fromLatin1(nome));
        grdItens->addAction(a);
        connect(a, &QAction::triggered, this, [this, campo, pedido] {
            // Without an item row the number is 0, and Preparar(0) leaves the lookup unfiltered
            // with its upper panel in place.
            const int numero = qryItens.isActive() && !qryItens.isEmpty() ? qryItens.fieldByName(QString::fromLatin1(campo)).asInteger() : 0;
            // The casts bring both branches to one type; the conditional operator cannot join
            // pointers to two sibling classes by itself.
            TConsultaDeVenda *janela = pedido ? static_cast<TConsultaDeVenda *>(new TPedVendaConsulta(this))
                                              : static_cast<TConsultaDeVenda *>(new TOrcamentoConsulta(this));
            // Preparar has to come before the window is shown: it sets the statement for the
            // number and runs the initialisation.
            janela->Preparar(numero);
            MostrarForm(janela);
        });
    };
    consultar("itmConsultarPedido", QStringLiteral("Consultar pedido"), "NUMPED", true);
    consultar("itmConsultarOrcamento", QString::fromUtf8("Consultar orçamento"), "NUMORC", false);

    Inicializar();
    btnCancelar->move(261, btnCancelar->y());
    // The sales open first, since the items take :NUMINT from the current sale.
    qryVendas.open();
    qryItens.open();
}

// Cuts the links while both ends still exist. Members are destroyed after this body, the data
// sources before the datasets declared ahead of them, and the grids, as child widgets, go later
// still, in the QWidget destructor.
TConsultaClienteComVendas::~TConsultaClienteComVendas()
{
    grdItens->setDataSource(nullptr);
    grdVendas->setDataSource(nullptr);
    qryItens.setMasterSource(nullptr);
    qryVendas.setMasterSource(nullptr);
}

// Points the search at the customer list before handing over to the base. The constructor calls it
// too, and there the call resolves to this class's own version.
void TConsultaClienteComVendas::Inicializar()
{
    ptrPesquisa = &tblBase;
    TConsultaTabela::Inicializar();
}

TConsultaClienteComVendas *TConsultaClienteComVendas::Instancia()
{
    return instancia();
}

namespace sales {

void AbrirConsultaClienteComVendas()
{
    // A window already open is raised with its rows and cursor as they stand; nothing is read
    // again.
    if (TConsultaClienteComVendas *aberta = instancia()) {
        ui::bringToFront(aberta);
        return;
    }
    // Lives to the end of the function, so it spans both the construction, with its queries, and
    // the showing.
    TAmpulheta ampulheta;
    instancia() = new TConsultaClienteComVendas(ui::mainWindow());
    MostrarForm(instancia());
}

// Ties the menu item to the opening function; the request passed by the menu is not used.
void RegistrarConsultaClienteComVendas()
{
    RegistrarAcoesDoModulo(QStringLiteral("sales"),
                           {{itm::immConsultaClientesComVendas, [](const TPedidoDoMenu &) { AbrirConsultaClienteComVendas(); }}});
}

} // namespace sales
