#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TPlanoIntervencao;
namespace ui {
class DatasetGrid;
}

// The plans of a model: the basic row ("Básico", no number) then its variant headers, each
// with the number of its items.
void PrepararListaDePlanos(db::Dataset &lista);

// "Planos de intervenções": the model's plans, one chosen for the frame it is bound to; variant
// headers made, changed and deleted here (the basic row is only chosen).
class TPlanoIntervencaoSelecao : public QDialog {
    Q_OBJECT
public:
    explicit TPlanoIntervencaoSelecao(QWidget *dono = nullptr);
    ~TPlanoIntervencaoSelecao() override;

    void Vincular(TPlanoIntervencao *frame);
    // 0 starts a new header.
    void EditarPlano(int numero);
    void btnOkClick();
    void btnExcluirClick();

    db::Dataset qryPlanoIntervMod{QStringLiteral("qryPlanoIntervMod")};
    db::DataSource dtsPlanoIntervMod{&qryPlanoIntervMod};
    ui::DatasetGrid *grdPlanoIntervMod = nullptr;
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr, *btnNovo = nullptr, *btnAlterar = nullptr, *btnExcluir = nullptr;

protected:
    void keyPressEvent(QKeyEvent *evento) override;

private:
    int NumeroDaLinha() const;
    void Reabrir(int numero);
    TPlanoIntervencao *frame_ = nullptr;
};

// "Plano": one variant header's year, environment and complement.
class TPlanoIntervencaoEdicao : public QDialog {
    Q_OBJECT
public:
    explicit TPlanoIntervencaoEdicao(QWidget *dono = nullptr);
    QLineEdit *edtAno = nullptr, *edtAmbiente = nullptr, *edtComplemento = nullptr;
    QCheckBox *chkCopiarItens = nullptr;
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
};

// "Selecionar modelo": the model and the plan whose items another model's basic plan receives.
class TSelecaoModelo : public QDialog {
    Q_OBJECT
public:
    explicit TSelecaoModelo(QWidget *dono = nullptr);
    ~TSelecaoModelo() override;
    QString Modelo() const;
    int Plano() const { return plano_; }

    db::Dataset qryModelos{QStringLiteral("qryModelos")};
    db::Dataset qryPlanoIntervMod{QStringLiteral("qryPlanoIntervMod")};
    db::DataSource dtsPlanoIntervMod{&qryPlanoIntervMod};
    QComboBox *cbxModelo = nullptr;
    ui::DatasetGrid *grdPlanoIntervMod = nullptr;
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr;

private:
    void edtModeloChange();
    int plano_ = 0;
};

// The frame's links: the plan selection, and the copy of another model's plan.
void SelecionarPlanoDeIntervencao(TPlanoIntervencao &frame);
void CopiarPlanoDeOutroModelo(TPlanoIntervencao &frame);
