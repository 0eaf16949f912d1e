#pragma once
#include "platform/settings/FormStorage.h"
#include "platform/ui/Placement.h"

#include <QDialog>
#include <memory>

class QPlainTextEdit;
class QPushButton;
class QWidget;
namespace db {
class Field;
}
namespace settings {
class RegistryStorage;
}

// Edits a text field in a memo. OK writes the memo into the field (putting its dataset in
// edit state) only when the text was changed; the window that owns the dataset saves it.
class TEdicaoCampoMemo : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoCampoMemo(QWidget *dono = nullptr);
    ~TEdicaoCampoMemo() override;

    // `texto`, when not empty, takes the place of the field's value.
    void Iniciar(db::Field *campo, const QString &texto);

    QPlainTextEdit *edtMemo = nullptr;
    QWidget *pnlInferior = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    // The placement, per user in the registry.
    settings::FormStorage Memoria;
    ui::FormPlacement Posicionamento;

    db::Field *Campo = nullptr;
    bool Modificado = false;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    void btnOkClick();
    bool iniciando_ = false;
    std::shared_ptr<settings::RegistryStorage> registro_;
};

// Edits `campo` in a TEdicaoCampoMemo shown modally.
void EditarCampoMemo(db::Field *campo, const QString &texto);
