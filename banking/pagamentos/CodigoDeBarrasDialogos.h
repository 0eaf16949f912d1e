#pragma once
// The bar code (or typed line) and the PIX QR code of a payable, typed or scanned in a small
// dialog and written into the document's row, which the electronic remittance reads.
#include <QDialog>

class QCheckBox;
class QLineEdit;
namespace db {
class Dataset;
}

// "Informar código de barras".
class TPedeCodigoDeBarras : public QDialog {
    Q_OBJECT
public:
    explicit TPedeCodigoDeBarras(QWidget *dono);
    QCheckBox *cbxCodDigitado = nullptr;
    QCheckBox *cbxTipoCodigoDeBarras = nullptr;
    QLineEdit *edtCodigo = nullptr;
};

// "Informar qrCode do PIX".
class TPedeqrCodePIX : public QDialog {
    Q_OBJECT
public:
    explicit TPedeqrCodePIX(QWidget *dono);
    QLineEdit *edtCodigo = nullptr;
};

// What the dialog returned, into the document's row: `CODBARRAS`, `CodBarraDigitado` ("N" for a
// code of 44 characters, a scanned bar code, else "S") and `TipoCodigoDeBarras` ("C" for a
// utility or tax bill, else "B"). An empty code changes nothing: the dialog cannot clear one.
// The row goes into edit only when a value differs. True when it was written.
bool AplicarCodigoDeBarras(db::Dataset &documento, const QString &codigo, bool concessionaria);
// `qrCodePIX`, unless empty or the same.
bool AplicarQrCodePIX(db::Dataset &documento, const QString &texto);

// The dialogs over the document's row, modally; what OK returned is applied.
void PedirCodigoDeBarras(QWidget *dono, db::Dataset &documento);
void PedirQrCodePIX(QWidget *dono, db::Dataset &documento);
