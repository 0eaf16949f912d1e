#pragma once
// "Pedidos do mapa de cotação número": per winning supplier of one map, what is still to order
// and every order already made from it; a new order opens in the order editor filled with the
// supplier's winning items (what is left of each), instalments and classification, and only the
// editor's own save writes it.
#include <QDialog>

#include <functional>
#include <memory>

class QPushButton;
class TEdicaoPedido;
class TGradeEdicao;

namespace db {
class DataSource;
class Dataset;
}

namespace cm {
// The list: per (order or 0, supplier) the winning bids' value to pay, the smallest condition
// and the quantity ordered. An order's row holds only that supplier's lines; the row 0 holds the
// winning items the supplier still has to deliver, with purchase authorisation in use only the
// authorised ones ('P', 'L'); in consultation only orders.
QString SqlDosPedidosDoMapa(bool autorizacaoDeCompra, bool consulta);
// A new order of the editor filled from the map's winners of one supplier.
void PreencherPedidoDoMapa(TEdicaoPedido &editor, int mapa, int fornecedor);
}

class TCotacaoPedidos : public QDialog {
    Q_OBJECT
public:
    TCotacaoPedidos(QWidget *dono, bool consulta);
    ~TCotacaoPedidos() override;

    TGradeEdicao *grdPedidos = nullptr;
    QPushButton *btnEditarPedido = nullptr, *btnFechar = nullptr;
    db::Dataset &Pedidos() const { return *pedidos_; }
    int Mapa() const { return mapa_; }
    bool Consulta() const { return consulta_; }

    void DefinirMapa(int mapa);
    void grdPedidosRowChanged();
    // The editor or the query window of the current row, ready to be shown.
    QWidget *PrepararJanelaDoPedido();
    void btnEditarPedidoClick();
    // How the prepared window is shown: modally by default.
    std::function<void(QWidget *)> MostrarJanela;

private:
    int mapa_ = 0;
    bool consulta_ = false;
    std::unique_ptr<db::Dataset> pedidos_;
    std::unique_ptr<db::DataSource> fonte_;
};
