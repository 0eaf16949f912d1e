#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/Dataset.h"

class QGridLayout;
class QLabel;
class QPushButton;
class TDBEdicaoPesquisa;
class TEdicao;

// What the opening of a class and its reversal share: a class chosen by its code among the
// active classes, the action button and "Cancelar"; Enter moves to the next control.
class TSelecaoDeTurma : public TJanela {
    Q_OBJECT
public:
    TSelecaoDeTurma(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome, const QString &titulo,
                    const QString &acao);

    virtual void btnAbrirClick() = 0;
    void btnCancelarClick();
    // tecla: 13 Enter, cleared when consumed.
    void FormKeyPress(int &tecla);
    void DoBeforeOpen(db::Dataset &dataset);

    QLabel *lblTurma = nullptr;
    TEdicao *edtTurma = nullptr;
    TDBEdicaoPesquisa *cbxTurma = nullptr;
    QPushButton *btnAbrir = nullptr;
    QPushButton *btnCancelar = nullptr;
    db::Dataset qryTurmas{QStringLiteral("qryTurmas")};

protected:
    // Where the windows add their own rows, under the class.
    QGridLayout *Campos() const { return campos_; }
    // Opens the list and starts the customisation; the last step of a window's constructor.
    void Concluir();
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QGridLayout *campos_ = nullptr;
};
