#pragma once
#include "platform/settings/FormStorage.h"

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <functional>

class QLabel;
class QPushButton;
namespace db {
class Field;
}

// The picture held in a blob field of a record: look at it, replace it from a JPEG file,
// clear it, or open it in the desktop's viewer. Only a changed picture is written back,
// through the field, as a Windows bitmap; posting is the caller's business.
class TImagemEditar : public QDialog {
    Q_OBJECT
public:
    explicit TImagemEditar(QWidget *dono = nullptr);
    ~TImagemEditar() override;

    void Preparar(db::Field &campo);

    // Published handlers; they raise, the buttons show what they raise.
    void btnBuscarClick();
    void btnLimparClick();
    void btnOkClick();
    void btnVisualizarClick();

    // The file for the desktop viewer in the private QVR folder: one per field and table.
    QString NomeArquivoTemporario() const;

    bool Alterado() const { return alterado_; }
    bool TemFigura() const { return temFigura_; }
    const QImage &Figura() const { return figura_; }

    QLabel *edtImagem = nullptr;
    QPushButton *btnBuscar = nullptr;
    QPushButton *btnLimpar = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnVisualizar = nullptr;
    settings::FormStorage Memoria;

    // The picture open dialog ("Buscar foto"); tests replace it. Empty: nothing chosen.
    static std::function<QString(QWidget *dono)> &dlgImagem();
    // Opens a file in the desktop's viewer; tests replace it.
    static std::function<bool(const QString &arquivo)> &AbrirArquivo();

protected:
    void closeEvent(QCloseEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;
    void done(int resultado) override;

private:
    void AjustarBotoes();
    void CarregarFigura(const QByteArray &bytes);
    void MostrarFigura();
    void RemoverTemporario();

    db::Field *campo_ = nullptr;
    bool alterado_ = false;
    bool temFigura_ = false;
    bool somenteLeitura_ = false;
    QImage figura_;
    QByteArray bytes_;   // the picture as loaded, in its own format
    QString temporario_; // written for the viewer; removed with the window
};

// Opens the editor modally for a blob field; other fields are left alone. The field's
// dataset is left in edit mode with the new value when the operator confirmed a change.
void EditarImagemDoCampo(db::Field *campo);
