#pragma once
// "Partida dobrada: Inclusão": the accountant types one debit and one credit account for one
// value; the entry is written by the posting engine and the window then shows its number, read
// only, until "&Novo".
#include "Repositorio/forms/janela/Janela.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

class TEdicaoPartidaDobrada : public TJanela {
    Q_OBJECT
public:
    explicit TEdicaoPartidaDobrada(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QLineEdit *edtNumlct = nullptr;
    QDateEdit *edtData = nullptr;
    QWidget *pnlFilial = nullptr, *pnlCadastro = nullptr, *pnlCentroDeCusto = nullptr, *pnlSCP = nullptr;
    QLineEdit *edtFilial = nullptr, *edtNumcad = nullptr, *edtCodctaD = nullptr, *edtCodctaC = nullptr, *edtValor = nullptr,
              *edtCoddoc = nullptr, *edtContaccD = nullptr, *edtContaccC = nullptr, *edtRateioD = nullptr, *edtRateioC = nullptr,
              *edtSCP = nullptr;
    QPlainTextEdit *edtHistorico = nullptr;
    QPushButton *btnAplicar = nullptr, *btnIncluir = nullptr, *btnFechar = nullptr;

    // Writes the entry; true when it was written (the fields are then read only).
    bool btnAplicarClick();
    void btnIncluirClick();

private:
    void DefinirSomenteLeitura(bool somenteLeitura);
};

void AbrirEdicaoPartidaDobrada(std::unique_ptr<TSolicitante> solicitante = {});
