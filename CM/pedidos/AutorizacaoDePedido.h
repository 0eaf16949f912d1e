#pragma once
// "Autorização de pedidos de compra": the orders no entry has served yet, ticked or unticked in
// the window and written on "Aplicar", all in one transaction. An order an entry served after
// the search is left as it was and counted.
#include "Repositorio/forms/janela/Janela.h"

#include <QString>

#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TGradeEdicao;

namespace db {
class Dataset;
class DataSource;
}

namespace cm {
// The list's statement with the conditions the filter uses (each an "and ..." line).
QString SqlDaAutorizacaoDePedidos(bool de, bool ate, bool filial, bool local, bool autorizados);

// Writes the flag of each order whose stored flag (empty read as 'N') differs and that no entry
// item points to; returns how many differing orders were skipped because an entry served them.
struct TAutorizacaoDoPedido {
    int Pedido;
    QString Autorizado;
};
int AplicarAutorizacoes(const std::vector<TAutorizacaoDoPedido> &pedidos, const QString &autorizador);
}

class TMontarAutorizacaoDePedidoDeCompra : public TJanela {
    Q_OBJECT
public:
    explicit TMontarAutorizacaoDePedidoDeCompra(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarAutorizacaoDePedidoDeCompra() override;

    QDateEdit *edtDe = nullptr;
    QDateEdit *edtAte = nullptr;
    QLineEdit *edtFilial = nullptr;
    QLineEdit *edtLocal = nullptr;
    QRadioButton *rdgSim = nullptr;
    QRadioButton *rdgNao = nullptr;
    QRadioButton *rdgTodos = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *Autorizar = nullptr;
    QPushButton *Fechar = nullptr;
    TGradeEdicao *grdPedidos = nullptr;
    db::Dataset &Pedidos() const { return *pedidos_; }

    void btnPesquisarClick();
    void AutorizarClick();
    void impMarcarClick() { MarcarTodos(QStringLiteral("S")); }
    void ipmDesmarcarClick() { MarcarTodos(QStringLiteral("N")); }

private:
    void MarcarTodos(const QString &valor);
    std::unique_ptr<db::Dataset> pedidos_;
    std::unique_ptr<db::DataSource> fonte_;
};

void AbrirMontarAutorizacaoDePedidoDeCompra(std::unique_ptr<TSolicitante> solicitante = {});
