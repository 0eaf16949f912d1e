#pragma once
// "Estoque disponível": the small window that floats over the item grid of the document editor
// and of the sales order with the stock, resupply and orders to receive of the current item's
// product in its place. Its openers fill it; it keeps its position per user.
#include "platform/settings/FormStorage.h"
#include "platform/ui/Placement.h"

#include <QDialog>

class QLabel;
class QLineEdit;

class TEdicaoDocFinanceiroMostrarEstoque : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoDocFinanceiroMostrarEstoque(QWidget *dono);
    // Writes the three values, hides "Disponível" and shows the window when hidden.
    void Mostrar(double estoque, double ressuprimento, double pedidoPendente);

    QLineEdit *edtEstoque = nullptr;
    QLineEdit *edtRessuprimento = nullptr;
    QLineEdit *edtPedidoPendente = nullptr;
    QLineEdit *edtDisponivel = nullptr;
    QLabel *lblDisponivel = nullptr;

    settings::FormStorage Memoria;
    ui::FormPlacement Posicionamento{this, Memoria};

protected:
    void showEvent(QShowEvent *evento) override;
    void hideEvent(QHideEvent *evento) override;

private:
    bool restaurado_ = false;
};

// A quantity as the window shows it: thousands separated, three decimals.
QString TextoDaQuantidadeEmEstoque(double quantidade);
