/*
 * Lists the orders that come from the winning bids of a quotation map and opens the selected one
 * in a window of its own. A single query supplies the existing orders and, unless the dialog is
 * only for consultation, rows with order 0 for suppliers who still have something to be ordered.
 * DefinirMapa has to run first, as it loads that list. The chosen row then decides whether an
 * order is consulted, edited, or created and filled from the map. When that window closes the list
 * is read again, so it reflects what was saved.
 */
#include "CM/mapas/CotacaoPedidos.h"

#include "CM/pedidos/EdicaoPedido.h"
#include "CM/mapas/MapaCotacao.h"
#include "CM/pedidos/PedidoConsulta.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

namespace cm {

// Gives one row per supplier and order. A supplier that won items 1 and 2, with only item 1
// ordered in order 50, gets two rows: order 50 and order 0. The order lines are summed per order
// and map item before the join, so that two lines for one item do not count the bid's value twice.
// In consultation mode autorizacaoDeCompra has no effect.
QString SqlDosPedidosDoMapa(bool autorizacaoDeCompra, bool consulta)
{
    // an order's lines count for the supplier whose order it is
    QString sql = QString::fromUtf8(
        "select Nome, Fornecedor, sum(coalesce(Pagar, 0)) as [Valor total], min(coalesce(DESCOPE, '')) as [Condições], Pedido,\n"
        "  sum(coalesce(Pedida, 0)) as [Qtde já pedida]\n"
        "from (\n"
        "  select c.NOMECAD as Nome, s.FORNECEDOR as Fornecedor, s.PAGAR as Pagar, o.DESCOPE, p.NUMPED as Pedido, p.QTDE as Pedida\n"
        "  from MapcotSI s\n"
        "  join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
        "  join CADASTRO c on c.NUMCAD = s.FORNECEDOR\n"
        "  left join OPERACAO o on o.OPERACAO = s.OPERACAO\n"
        "  join (select pi.NUMPED, pi.NUMMAPIT, pe.FORNECEDOR, sum(pi.QTDE) as QTDE from PEDIDOIT pi\n"
        "        join PEDIDO pe on pe.NUMPED = pi.NUMPED where pi.NUMMAPIT is not null\n"
        "        group by pi.NUMPED, pi.NUMMAPIT, pe.FORNECEDOR) p on p.NUMMAPIT = i.NUMMAPIT and p.FORNECEDOR = s.FORNECEDOR\n"
        "  where i.NUMMAP = :NUMMAP and s.VENCEDOR = 'S' and i.NUMREF is not null\n");
    // What is left to order is the smaller of the available and the requested quantity, less what
    // this supplier's orders already hold. Requested 10, available 8 and ordered 5 leave 3, so the
    // row appears; with 8 ordered nothing is left and it does not. A null available quantity
    // counts as zero, and the small threshold absorbs rounding residue.
    if (!consulta) {
        sql += QString::fromUtf8(
            "  union all\n"
            "  select c.NOMECAD, s.FORNECEDOR, s.PAGAR, o.DESCOPE, 0, 0\n"
            "  from MapcotSI s\n"
            "  join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
            "  join CADASTRO c on c.NUMCAD = s.FORNECEDOR\n"
            "  left join OPERACAO o on o.OPERACAO = s.OPERACAO\n"
            "  where i.NUMMAP = :NUMMAP and s.VENCEDOR = 'S' and i.NUMREF is not null\n"
            "    and case when coalesce(s.[Qtde disponível], 0) < i.QTDE then coalesce(s.[Qtde disponível], 0) else i.QTDE end\n"
            "      - coalesce((select sum(pi.QTDE) from PEDIDOIT pi join PEDIDO pe on pe.NUMPED = pi.NUMPED\n"
            "                  where pi.NUMMAPIT = i.NUMMAPIT and pe.FORNECEDOR = s.FORNECEDOR), 0) > 0.0000004\n");
        // Restricts only what is still to be ordered; orders that already exist stay listed
        // whatever the item's authorisation state.
        if (autorizacaoDeCompra)
            sql += QStringLiteral("    and i.SITAUT in ('P', 'L')\n");
    }
    return sql + QStringLiteral(") x\ngroup by Pedido, Fornecedor, Nome\norder by Nome, Fornecedor, Pedido");
}

namespace {

// Calls edit only from Browse, so a record being inserted or edited simply goes on receiving
// values. Names are read as UTF-8 because some columns have accents, such as "NãoParcelar".
void Definir(db::Dataset &d, const char *campo, const QVariant &v)
{
    if (d.state() == db::DatasetState::Browse)
        d.edit();
    d.fieldByName(QString::fromUtf8(campo)).setValue(v);
}

// No parameter row, or a null in it, means no classification.
bool GerarClassificacao()
{
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QString::fromUtf8("select [GerarClassificaçãoGerarPedido] from PARFN"));
    q.open();
    return !q.isEmpty() && q.field(0).asString().trimmed().toUpper() == u"S";
}

}

// Expects an editor that has already started a new order, as PrepararJanelaDoPedido arranges with
// btnIncluirClick. The order of the steps is header, items, amounts, instalments, then
// classification, which uses weights gathered in the item loop. The item and instalment rows are
// posted here, but this function does not itself post the header.
void PreencherPedidoDoMapa(TEdicaoPedido &e, int mapa, int fornecedor)
{
    const PedidoDoMapa p = MontarPedidoDoMapa(ModuloDados->Empresa, mapa, fornecedor, UsarAutorizacaoCompra());
    // Checked before the first field is written, so a supplier with nothing to order leaves the
    // new record as it was.
    if (p.Itens.empty())
        throw EErro(QString::fromUtf8("Não há itens a pedir deste fornecedor neste mapa"));
    db::Dataset &t = e.TabelaEdicao;
    Definir(t, "DATAEMI", ModuloDados->ObterDataServidor().startOfDay());
    // Empty texts are stored as null, here and in the fields below.
    Definir(t, "LOCAL", p.Local.isEmpty() ? QVariant() : QVariant(p.Local));
    Definir(t, "Obra", p.Obra);
    Definir(t, "OPERACAO", p.Operacao.isEmpty() ? QVariant() : QVariant(p.Operacao));
    Definir(t, "FORNECEDOR", fornecedor);
    Definir(t, "INDEBASE", p.Indice.isEmpty() ? QVariant() : QVariant(p.Indice));
    Definir(t, "VENDEDOR", p.Vendedor.isEmpty() ? QVariant() : QVariant(p.Vendedor));
    Definir(t, "OBS", p.Observacao.isEmpty() ? QVariant() : QVariant(p.Observacao));
    Definir(t, "NãoParcelar", p.NaoParcelar ? QStringLiteral("S") : QStringLiteral("N"));
    // the map's prices stay: no purchase price is looked up from here on
    e.PreenchendoPeloMapa = true;

    db::Dataset &itens = e.qryPedidoIT;
    // the weight of each line in the classification
    std::map<QString, double> porCategoria;
    std::map<std::pair<QString, QString>, double> porCentro;
    for (const ItemDoPedidoDoMapa &i : p.Itens) {
        itens.append();
        // The two Executar calls bracket each item: this one after the append and before the first
        // value, the other after the post.
        e.ExecutarAntesDeAlterarItem();
        Definir(itens, "NUMMAPIT", i.MapaItem);
        Definir(itens, "NUMREF", i.Produto);
        Definir(itens, "QTDE", i.Qtde);
        Definir(itens, "VALOR", i.Valor);
        Definir(itens, "IPI", i.IPI);
        Definir(itens, "COMPLEMENT", i.Complemento.isEmpty() ? QVariant() : QVariant(i.Complemento));
        Definir(itens, "LOCALIT", i.LocalItem.isEmpty() ? QVariant() : QVariant(i.LocalItem));
        // An item may come without a delivery date; the field then stops being required so that
        // the post can go through.
        if (!i.Entrega.isNull())
            Definir(itens, "ENTREGA", i.Entrega);
        else if (db::Field *f = itens.findField(QStringLiteral("ENTREGA")))
            f->setRequired(false);
        itens.post();
        e.ExecutarDepoisDeAlterarItem();
        // IPI is added to the unit price before multiplying: 10 units at 5.00 with 0.50 of IPI
        // weigh 55. An item without a category has no weight anywhere, and one with a category but
        // no cost centre counts only in the category.
        const double peso = i.Qtde * (i.Valor.toDouble() + i.IPI.toDouble());
        if (!i.Categoria.isEmpty() && peso > 0.0000004) {
            porCategoria[i.Categoria] += peso;
            if (!i.CentroDeCusto.isEmpty())
                porCentro[{i.Categoria, i.CentroDeCusto}] += peso;
        }
    }
    // Zero, negative and negligible amounts become null instead of 0.
    const auto montante = [](double v) { return v > 0.0000004 ? QVariant(v) : QVariant(); };
    Definir(t, "FRETE", montante(p.Frete));
    Definir(t, "OUTROS", montante(p.Outros));
    Definir(t, "DESCONTO", montante(p.Desconto));
    if (!p.Entrega.isNull())
        Definir(t, "ENTREGA", p.Entrega);

    db::Dataset &vc = e.qryPedidoVC;
    // There is no step in this loop: each remove shortens the set until it is empty, leaving only
    // the map's instalments to be added.
    for (vc.first(); !vc.isEmpty();)
        vc.remove();
    // The first instalment lives in the header and the others in qryPedidoVC. Of three
    // instalments, the header takes the first and k = 1 and 2 become rows.
    if (!p.Parcelas.empty()) {
        Definir(t, "VALOR", p.Parcelas.front().Valor);
        Definir(t, "DATAVENC", p.Parcelas.front().Data.startOfDay());
        for (size_t k = 1; k < p.Parcelas.size(); ++k) {
            vc.append();
            vc.fieldByName(QStringLiteral("DATAVENC")).setValue(p.Parcelas[k].Data.startOfDay());
            vc.fieldByName(QStringLiteral("VALOR")).setValue(p.Parcelas[k].Valor);
            vc.post();
        }
    }
    // Called only once the amounts and the instalments are all in place.
    e.TabelaEdicaoPAGARChange();

    if (!GerarClassificacao())
        return;
    // the order's own lines classified, then brought to the value to pay with the instalments
    bool escreveu = false;
    // Classification lines already present are kept; the map's are added only to an empty set. Two
    // items of one category weighing 55 and 45 give a single line of 100.
    if (e.qryPedidoEV.isEmpty())
        for (const auto &[categoria, v] : porCategoria) {
            e.qryPedidoEV.append();
            e.qryPedidoEV.fieldByName(QStringLiteral("CONTAEV")).setValue(categoria);
            e.qryPedidoEV.fieldByName(QStringLiteral("VALOR")).setValue(v);
            e.qryPedidoEV.post();
            escreveu = true;
        }
    if (e.qryPedidoCC.isEmpty())
        for (const auto &[chave, v] : porCentro) {
            e.qryPedidoCC.append();
            // The map's key is category first, cost centre second, so the account fields take its
            // parts in reverse.
            e.qryPedidoCC.fieldByName(QStringLiteral("CONTACC")).setValue(chave.second);
            e.qryPedidoCC.fieldByName(QStringLiteral("CONTAEV")).setValue(chave.first);
            e.qryPedidoCC.fieldByName(QStringLiteral("VALOR")).setValue(v);
            e.qryPedidoCC.post();
            escreveu = true;
        }
    // The weights written leave out freight, other costs and discount, hence this second call
    // after the lines exist.
    if (escreveu)
        e.TabelaEdicaoPAGARChange();
}

}

namespace {

// The order's items may be changed but neither added nor taken away.
class SemIncluirNemExcluir : public QObject {
public:
    using QObject::QObject;
    // Returning true swallows the key before the grid sees it. Insert is stopped with any
    // modifier, Delete only together with Ctrl, so a plain Delete still reaches the grid. Rows
    // appended by code are not affected.
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(evento);
        return k->key() == Qt::Key_Insert || (k->key() == Qt::Key_Delete && k->modifiers() == Qt::ControlModifier);
    }
};

}

// Builds the window without loading anything. fonte_ is made from the pointer held by pedidos_, so
// pedidos_ must be declared before it in the class.
TCotacaoPedidos::TCotacaoPedidos(QWidget *dono, bool consulta)
    : QDialog(dono), consulta_(consulta), pedidos_(std::make_unique<db::Dataset>(QStringLiteral("qryPedidos"))),
      fonte_(std::make_unique<db::DataSource>(pedidos_.get()))
{
    setObjectName(QStringLiteral("CotacaoPedidos"));
    setWindowTitle(QString::fromUtf8("Pedidos do mapa de cotação número"));
    pedidos_->setConnection(&ModuloDados->Empresa);
    pedidos_->setLockType(db::LockType::ReadOnly);
    auto *layout = new QVBoxLayout(this);
    grdPedidos = new TGradeEdicao(this);
    grdPedidos->setObjectName(QStringLiteral("grdPedidos"));
    grdPedidos->setUseDatasetFields(false);
    // The field names here must match the column aliases of SqlDosPedidosDoMapa, accents included.
    grdPedidos->setSelected({QStringLiteral("Nome\t35\tNome\tT"), QStringLiteral("Fornecedor\t8\tFornecedor\tT"),
                             QStringLiteral("Valor total\t12\tValor total\tT"), QString::fromUtf8("Condições\t25\tCondições\tT"),
                             QStringLiteral("Pedido\t8\tPedido\tT"), QString::fromUtf8("Qtde já pedida\t10\tQtde já pedida\tT")});
    grdPedidos->setDataSource(fonte_.get());
    grdPedidos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPedidos->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(grdPedidos, 1);
    auto *botoes = new QHBoxLayout;
    btnEditarPedido = new QPushButton(consulta ? QStringLiteral("Consultar...") : QStringLiteral("Editar..."), this);
    btnEditarPedido->setObjectName(QStringLiteral("btnEditarPedido"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addStretch(1);
    botoes->addWidget(btnEditarPedido);
    botoes->addWidget(btnFechar);
    layout->addLayout(botoes);
    resize(760, 360);

    // btnEditarPedidoClick deletes the window as soon as this returns, so any replacement must
    // also wait until the operator has finished.
    MostrarJanela = [](QWidget *w) { ui::runModal(w); };
    // The formats are applied after each open, so they also hold when the list is closed and read
    // again.
    pedidos_->afterOpen.chain([](db::Dataset &d) {
        if (db::Field *f = d.findField(QStringLiteral("Valor total")))
            f->setDisplayFormat(QStringLiteral(",#0.00"));
        if (db::Field *f = d.findField(QStringLiteral("Pedido")))
            f->setDisplayFormat(QStringLiteral("#"));
    });
    pedidos_->afterScroll.chain([this](db::Dataset &) { grdPedidosRowChanged(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    const auto editar = Protegido(this, QStringLiteral("TCotacaoPedidos::btnEditarPedidoClick"), [this] { btnEditarPedidoClick(); });
    connect(btnEditarPedido, &QPushButton::clicked, this, editar);
    connect(grdPedidos, &QAbstractItemView::doubleClicked, this, editar);
}

TCotacaoPedidos::~TCotacaoPedidos()
{
    // The grid is a child widget, destroyed by the base class after the members pedidos_ and
    // fonte_ are gone. Detaching it here keeps it from reaching a dead source.
    grdPedidos->setDataSource(nullptr);
}

// Throws when the list comes out empty, with a message that depends on the mode, so the caller
// should call this before showing the window.
void TCotacaoPedidos::DefinirMapa(int mapa)
{
    mapa_ = mapa;
    setWindowTitle(windowTitle() + u' ' + QString::number(mapa));
    const bool autorizacao = cm::UsarAutorizacaoCompra();
    pedidos_->close();
    pedidos_->setSql(cm::SqlDosPedidosDoMapa(autorizacao, consulta_));
    pedidos_->paramByName(QStringLiteral("NUMMAP")).setValue(mapa);
    pedidos_->open();
    if (pedidos_->isEmpty())
        throw EErro(consulta_      ? QString::fromUtf8("Não há pedido para este mapa")
                    : autorizacao ? QString::fromUtf8("Não há vencedor definido ou mapa ainda não foi autorizado")
                                  : QString::fromUtf8("Não há vencedor definido para este mapa"));
    grdPedidosRowChanged();
}

void TCotacaoPedidos::grdPedidosRowChanged()
{
    // In consultation mode the caption given by the constructor stays.
    if (consulta_ || !pedidos_->isActive() || pedidos_->isEmpty())
        return;
    btnEditarPedido->setText(pedidos_->fieldByName(QStringLiteral("Pedido")).asInteger() <= 0 ? QStringLiteral("Incluir...")
                                                                                                : QStringLiteral("Editar..."));
}

// Returns a window not yet shown, which the caller must delete, or null when there is no row to
// act on.
QWidget *TCotacaoPedidos::PrepararJanelaDoPedido()
{
    if (!pedidos_->isActive() || pedidos_->isEmpty())
        return nullptr;
    const int pedido = pedidos_->fieldByName(QStringLiteral("Pedido")).asInteger();
    if (consulta_) {
        auto *consulta = new TPedidoConsulta(this);
        consulta->Inicializar(pedido);
        return consulta;
    }
    // The main window is the parent, so an editor left behind by an error would live on with it.
    // The catch below therefore deletes it, for instance when PreencherPedidoDoMapa finds no
    // items.
    auto *e = new TEdicaoPedido(ui::mainWindow(), false, 1);
    try {
        // the editor stays on this one order
        if (e->btnLocalizar)
            e->btnLocalizar->hide();
        if (e->btnIncluir)
            e->btnIncluir->hide();
        if (pedido > 0) {
            e->DefinirTextoDaChave(QString::number(pedido));
            e->BuscarRegistroDaChave();
        } else {
            // The insertion has to come first, as the filling writes into the record it starts.
            e->btnIncluirClick();
            cm::PreencherPedidoDoMapa(*e, mapa_, pedidos_->fieldByName(QStringLiteral("Fornecedor")).asInteger());
        }
        if (e->edtNumped)
            e->edtNumped->setEnabled(false);
        if (e->pgcPaginas && e->pgcPaginas->isEnabled() && e->edtDataemi && e->edtDataemi->isEnabled()) {
            e->pgcPaginas->setCurrentWidget(e->tbsPrincipal);
            e->edtDataemi->setFocus();
        }
        e->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        // The filter is a child of the grid and is destroyed with it.
        e->grdItens->installEventFilter(new SemIncluirNemExcluir(e->grdItens));
    } catch (...) {
        delete e;
        throw;
    }
    return e;
}

void TCotacaoPedidos::btnEditarPedidoClick()
{
    QWidget *janela = nullptr;
    {
        // The inner scope ends the hourglass before the window opens, so it covers only the
        // preparation.
        TAmpulheta ampulheta;
        janela = PrepararJanelaDoPedido();
    }
    if (!janela)
        return;
    // The window may already have been destroyed when control returns; the guard is then null and
    // deleting it does nothing.
    QPointer<QWidget> guarda(janela);
    // Runs after an error too, since an order may have been saved before it, turning an order 0
    // row into a numbered one.
    const auto reler = [this] {
        TAmpulheta ampulheta;
        pedidos_->close();
        pedidos_->open();
        grdPedidosRowChanged();
    };
    try {
        MostrarJanela(janela);
    } catch (...) {
        delete guarda.data();
        reler();
        throw;
    }
    delete guarda.data();
    reler();
}
