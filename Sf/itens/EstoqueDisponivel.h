#pragma once
// "Estoque disponível": the small window that floats over the document editor with the stock,
// resupply and orders to receive of the current item's product in its local.
#include <QDialog>

class QLabel;
class QLineEdit;

class TEdicaoDocFinanceiroMostrarEstoque : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoDocFinanceiroMostrarEstoque(QWidget *dono);
    void Mostrar(double estoque, double ressuprimento, double pedidoPendente);

    QLineEdit *edtEstoque = nullptr;
    QLineEdit *edtRessuprimento = nullptr;
    QLineEdit *edtPedidoPendente = nullptr;
    QLineEdit *edtDisponivel = nullptr;
    QLabel *lblDisponivel = nullptr;
};

// A quantity as the window shows it: thousands separated, three decimals.
QString TextoDaQuantidadeEmEstoque(double quantidade);
