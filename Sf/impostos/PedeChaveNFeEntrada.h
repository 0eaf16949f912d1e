#pragma once
// The key of an electronic note issued by a third party, typed for the document.
#include <QDialog>
#include <QByteArray>
#include <QPointer>
#include <functional>

class QLineEdit;
class QLabel;
class QPushButton;

namespace db {
class Field;
}

// Who opens the document's stored XML from "Importar XML" (the received notes' module): the
// document's XML link, its title and description for a new row and its key field. Without one
// the prompt reads the key of a file itself. The former one is returned.
using TAberturaDoXMLDoDocumento =
    std::function<void(QWidget *dono, db::Field *idDocXML, const QString &titulo, const QString &descricao, db::Field *chaveNFe)>;
TAberturaDoXMLDoDocumento DefinirAberturaDoXMLDoDocumento(TAberturaDoXMLDoDocumento abrir);

class TPedeChaveNFeEntrada : public QDialog {
    Q_OBJECT
public:
    explicit TPedeChaveNFeEntrada(QWidget *dono);
    // The document the key is for: its XML link (written here when a note's file is
    // imported), its text and history as shown, and its key, which the edit starts from.
    void DefinirDados(db::Field *idDocXML, const QString &documento, const QString &historico, db::Field *chaveNFe);
    QString Chave() const;
    // "OK": no key or one of 44 characters; any other length is refused and the prompt stays.
    void btnOKClick();
    // "Importar XML": the key of the NF-e in the file, into the edit; a file that is not an
    // NF-e is refused with the reason and leaves the edit as it was.
    bool ImportarXML(const QString &arquivo);
    // After OK: the imported file held for the document's save, which stores it in the company's
    // database and links it, when the key accepted is the file's; false when nothing was held.
    bool GuardarXML();

    QLineEdit *edtChaveNFe = nullptr;
    QLabel *lblDocumento = nullptr, *lblImportarXML = nullptr; // "Importar XML", a link
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;

    // "Importar XML": the stored-XML windows when registered, else a file's key.
    void lblImportarXMLClick();

private:
    db::Field *idDocXML_ = nullptr, *chaveNFe_ = nullptr;
    QString documento_, historico_;
    QByteArray xml_;
    QString arquivo_, chaveDoXML_;
};
