#pragma once
// "Posição": the small window that floats beside the quote editor with the cost and margin of
// the current item and of the whole quote, and the stock of the item's product in the quote's
// place.
#include <QDialog>
#include <QVariant>

class QGroupBox;
class QLineEdit;

namespace sales {

// (1 - cost / price) x 100, 0 unless both are present.
double VariacaoSobreOCusto(double custo, double venda);

// The product's stock in a place, what the place's open sales orders still have to deliver of
// it, and what is left; all zero for an inactive or unknown product.
struct EstoqueDoItem {
    double Estoque = 0, Reserva = 0, Disponivel = 0;
};
EstoqueDoItem LerEstoqueDoItem(const QVariant &produto, const QVariant &local);

} // namespace sales

class TEdicaoOrcamentoPosicao : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoOrcamentoPosicao(QWidget *dono);

    // Only the stock shown, in the small window of option 31.
    void Compactar(bool soEstoque, const QString &tituloDoItem);
    void Mostrar(double custoItem, double variacaoItem, double custoOrcamento, double variacaoOrcamento,
                 const sales::EstoqueDoItem &estoque);

    QGroupBox *gbxItem = nullptr, *gbxOrcamento = nullptr, *gbxEstoque = nullptr;
    QLineEdit *edtCustoItem = nullptr, *edtVariacaoItem = nullptr, *edtCustoOrcamento = nullptr,
              *edtVariacaoOrcamento = nullptr, *edtEstoqueItem = nullptr, *edtReservaItem = nullptr,
              *edtDisponivelItem = nullptr;
};
