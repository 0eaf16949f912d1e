#pragma once
#include "platform/db/Dataset.h"
#include "platform/settings/FormStorage.h"

#include <QImage>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Shows one stored DocImagem row: its title, description and picture (or the placeholder).
// The buttons close it with the result its caller acts on: Yes open in the viewer, No unlink,
// All choose another, Ok title or description saved, Cancel nothing.
class TImagemMostra : public QWidget {
    Q_OBJECT
public:
    explicit TImagemMostra(QWidget *dono = nullptr);
    ~TImagemMostra() override;

    QLineEdit *edtTitulo = nullptr;
    QPlainTextEdit *edtDescricao = nullptr;
    QWidget *pnlImgNaoDisp = nullptr;
    QLabel *edtImagem = nullptr;
    QPushButton *btnAlterar = nullptr, *btnLimpar = nullptr, *btnOk = nullptr, *btnCancelar = nullptr,
                *btnVisualizar = nullptr;
    db::Dataset qryDocImagem{QStringLiteral("qryDocImagem")};
    settings::FormStorage Memoria;

    void CarregarImagem(int id);
    void btnOkClick();
    // The picture now shown.
    QImage Figura() const { return figura_; }
    // Read-only look: only "Fechar" and "Abrir imagem".
    void SomenteLeitura();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Fechar(int resultado);
    void GravarMemorias();
    QImage figura_;
};

// The read-only look at one stored image; "Abrir imagem" opens it in the desktop's viewer.
void MostrarImagem(int id);
