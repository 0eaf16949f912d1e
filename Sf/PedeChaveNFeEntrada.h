#pragma once
// The key of an electronic note issued by a third party, typed for the document.
#include <QDialog>
#include <QPointer>

class QLineEdit;
class QLabel;
class QPushButton;

namespace db {
class Field;
}

class TPedeChaveNFeEntrada : public QDialog {
    Q_OBJECT
public:
    explicit TPedeChaveNFeEntrada(QWidget *dono);
    // The document the key is for: its XML link (written here when a note's file is
    // imported), its text and history as shown, and its key, which the edit starts from.
    void DefinirDocumento(db::Field *idDocXML, const QString &documento, const QString &historico,
                          db::Field *chaveNFe);
    QString Chave() const;

    QLineEdit *edtChaveNFe = nullptr;
    QLabel *lblDocumento = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;

private:
    db::Field *idDocXML_ = nullptr;
};
