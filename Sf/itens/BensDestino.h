#pragma once
// "Bens destino para este produto": the consuming assets of one item of a direct-consumption
// entry and the quantity each takes, kept in memory with the entry until it is saved (its output
// carries each item once per asset). The item's quantity becomes the sum of its destinations.
#include <QDialog>

#include <vector>

class QPushButton;
class QTableWidget;
class TEdicaoDocFinanceiro;

namespace sf {
struct DestinoDoBem;
}

class TEdicaoDocFinBensDestino : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoDocFinBensDestino(TEdicaoDocFinanceiro *editor);

    // The item's destinations in the grid or, without any and a starting quantity above the
    // tolerance, one new row with it.
    void Preparar(int idTemporario, double qtdeInicial);
    // The sum of that item's destination quantities (0: of every item).
    static double ObterTotalDoItem(const TEdicaoDocFinanceiro &e, int idTemporario);
    // The grid's rows as destinations; raises on an asset or quantity that is not a number above 0.
    std::vector<sf::DestinoDoBem> Destinos() const;

    void btnOKClick();
    void btnIncluirClick();
    void btnExcluirClick();

    QTableWidget *grdBens = nullptr;
    QPushButton *btnIncluir = nullptr, *btnExcluir = nullptr, *btnOK = nullptr, *btnCancelar = nullptr;

private:
    TEdicaoDocFinanceiro *editor_;
    int idTemporario_ = 0;
};

namespace sf {

// "Informar bens destino" of an item of a kind-8 entry asking for the consuming asset: the item
// gets a temporary id when it has none, its window starts from the item's quantity when the item
// names an order (0 otherwise), and on OK the item's quantity is the sum of its destinations.
// False when nothing was changed.
bool InformarBensDestino(TEdicaoDocFinanceiro &e);
// "Distribuir conforme bens" of the category tab (Sf/CentrosDeCustoDosBens.cpp does the work).
void lblDistCCBemClsClick(TEdicaoDocFinanceiro &e);
void LigarBensDestino(TEdicaoDocFinanceiro &e);

} // namespace sf
