#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TDBChave;
class TDBEdicao;
class TGradeEdicao;
namespace ui {
class FieldLink;
}

// The kinds of RELGER.VERSAO, as the editor offers them: shown text and stored value.
struct TTipoDeRelger {
    const char *legenda;
    const char *valor;
};
extern const TTipoDeRelger TiposDeRelger[4];

// A user's own report: its statement, the parameters the parameter window asks and the
// model it prints with. The statement runs for every operator who opens the report, so it
// must be exactly one SELECT that only reads.
class TEdicaoRelger : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoRelger(QWidget *dono = nullptr);

    QLabel *lblNumero = nullptr;
    TDBChave *chvNumero = nullptr;
    QLabel *lblTitulo = nullptr;
    TDBEdicao *edtTitulo = nullptr;
    QLabel *lblVersao = nullptr;
    QComboBox *edtVersao = nullptr;
    QTabWidget *pgcComplemento = nullptr;
    QWidget *tbsSQL = nullptr;
    QWidget *tbsParametros = nullptr;
    QPlainTextEdit *edtComandoSQL = nullptr;
    TGradeEdicao *grdRELGERParams = nullptr;
    QPushButton *lblEditarModelo = nullptr;

    db::Dataset qryRELGERParams{QStringLiteral("qryRELGERParams")};
    db::DataSource dtsRELGERParams{&qryRELGERParams};
    db::Dataset qryPrgAgr{QStringLiteral("qryPrgAgr")};
    db::DataSource dtsPrgAgr{&qryPrgAgr};
    db::Dataset qryTeste{QStringLiteral("qryTeste")};

    // The stored value of the kind chosen, empty when none.
    QString VersaoEscolhida() const;
    // Whether the "Parâmetros" tab is among the shown ones.
    bool AbaDeParametrosVisivel() const;

    // The number of the report last saved, 0 before any save.
    int NumeroGravado = 0;

    void AtualizarControles() override;
    void AntesDeGravarRegistro() override;
    void AposIncluir() override;
    void AposAlterar() override;
    // The designer on MODELO: plain for "Fastreport 3", on the statement's rows (its
    // parameters asked first) for the DBX kinds. The row keeps the model until it is saved.
    void lblEditarModeloClick();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void EscolherVersao(int indice);
    ui::FieldLink *ligacaoComando_ = nullptr;
    ui::FieldLink *ligacaoVersao_ = nullptr;
};

// Opens the report of the PrgAgr routine idPrgAgr (its Parametros pair "id"), or a new one;
// on OK the routine's "id" becomes the report's number. True when the operator confirmed.
bool EditarRelger(int idPrgAgr, QWidget *dono = nullptr);
