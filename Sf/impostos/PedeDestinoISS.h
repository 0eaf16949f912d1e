#pragma once
// The register that receives a document's ISS (or a sale's DIFAL), chosen by number or by name
// among the suppliers.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TEdicaoDocFinanceiro;

class TPedeDestinoISS : public QDialog {
    Q_OBJECT
public:
    explicit TPedeDestinoISS(QWidget *dono);
    // The number typed, 0 when it is not one.
    int Destino() const;
    void DefinirDestino(int numero);
    // OK closes only on a positive number; otherwise "Destino não foi informado" and the dialog stays.
    void btnOKClick();

    QLineEdit *edtDestino = nullptr;
    QComboBox *cbxDestino = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;
};

namespace sf {

// "Alterar destino do ISS" and "Alterar destino do DIFAL": the dialog preset with the payable's
// receiver, else the one chosen before, else the default (the local's or the company's ISS
// receiver, the destination state's revenue office); a new choice marks the document changed.
// The receiver reaches the payable at save.
void lblDestinoISSClick(TEdicaoDocFinanceiro &e);
void lblDestinoDIFALClick(TEdicaoDocFinanceiro &e);
// Both links answer a click.
void LigarDestinosDasDespesas(TEdicaoDocFinanceiro &e);

} // namespace sf
