#pragma once
// "Partida dobrada: Inclusão": the accountant types one debit and one credit account for one
// value; the entry is written by the posting engine and the window then shows its number, read
// only, until "&Novo".
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/Dataset.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TDBEdicaoPesquisa;
class TEdicao;

// "Centros de Custo do lançamento": the cost centre of each line, or a template splitting it.
class TEdicaoPartidaDobradaCC : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoPartidaDobradaCC(QWidget *dono);
    ~TEdicaoPartidaDobradaCC() override;
    TEdicao *edtContaccD = nullptr, *edtContaccC = nullptr;
    TDBEdicaoPesquisa *cbxContaccD = nullptr, *cbxContaccC = nullptr;
    QLineEdit *edtRateioD = nullptr, *edtRateioC = nullptr;
    QPushButton *Button1 = nullptr;
};

// "SCP do Lançamento": the entry's partnership, looked up or inserted from its menus.
class TEdicaoPartidaDobradaSCP : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoPartidaDobradaSCP(QWidget *dono);
    ~TEdicaoPartidaDobradaSCP() override;
    TEdicao *edtSCP = nullptr;
    TDBEdicaoPesquisa *cbxSCP = nullptr;
    QPushButton *Button1 = nullptr;
    db::Dataset qrySCP{QStringLiteral("qrySCP")};
};

class TEdicaoPartidaDobrada : public TJanela {
    Q_OBJECT
public:
    explicit TEdicaoPartidaDobrada(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    ~TEdicaoPartidaDobrada() override;

    QLineEdit *edtNumlct = nullptr;
    QDateEdit *edtData = nullptr;
    QWidget *pnlFilial = nullptr, *pnlCadastro = nullptr, *pnlCentroDeCusto = nullptr, *pnlSCP = nullptr;
    // The branch, the person and the accounts typed by code or picked in their lookups (the
    // accounts also by reduced code), on the shared lists of the working plan.
    TEdicao *edtFilial = nullptr, *edtNumcad = nullptr, *edtCodctaD = nullptr, *edtCodctaC = nullptr;
    TDBEdicaoPesquisa *cbxFilial = nullptr, *cbxNumcad = nullptr, *cbxCodctaD = nullptr, *cbxCodctaC = nullptr,
                      *cbxCodRedD = nullptr, *cbxCodRedC = nullptr, *cbxHistorico = nullptr;
    QLineEdit *edtValor = nullptr, *edtCoddoc = nullptr;
    QPlainTextEdit *edtHistorico = nullptr;
    QLabel *lblCentroDeCusto = nullptr, *lblSCP = nullptr;
    QPushButton *btnAplicar = nullptr, *btnIncluir = nullptr, *btnFechar = nullptr;
    // The two dialogs, made with the window (owned by it, not its children) and shown by their
    // links; what they hold is the entry's.
    TEdicaoPartidaDobradaCC *CentrosDeCusto = nullptr;
    TEdicaoPartidaDobradaSCP *SCP = nullptr;
    // The standard histories (LCBA3), whose text a pick puts in the history.
    db::Dataset qryHistorico{QStringLiteral("qryHistorico")};

    // Writes the entry; true when it was written (the fields are then read only).
    bool btnAplicarClick();
    void btnIncluirClick();
    void lblCentroDeCustoClick();
    void lblSCPClick();

private:
    void DefinirSomenteLeitura(bool somenteLeitura);
    QList<QLineEdit *> Edicoes() const;
};

void AbrirEdicaoPartidaDobrada(std::unique_ptr<TSolicitante> solicitante = {});

// The shared lookup module made when missing, with the working plan read again when none was in
// force when it was made, and its accounts and cost centres as they are now: the windows that
// type entries look codes up in them.
void AtualizarListasDoPlanoDeTrabalho();
