#pragma once
// "Arquivo DPMP para a ANP: Geração": the branch, the month and the file of a DPMP file.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/settings/FormStorage.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TSolicitante;

namespace fiscal {

class TArquivoDPMPDadosGeracao : public TJanela {
    Q_OBJECT
public:
    explicit TArquivoDPMPDadosGeracao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // Closes with OK when the branch, the month and the file are given; raises otherwise.
    void btnGerarClick();

    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;
    QDateEdit *edtMesReferencia = nullptr;
    QLineEdit *edtNomedoArquivo = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnCancelar = nullptr;

    settings::FormStorage MemoriaLocal;
    void RestaurarMemorias() override;
    void GravarMemorias() override;
};

// The menu's road: refused unless the company's parameters ask for the DPMP.
void AbrirArquivoDPMPDadosGeracao(std::unique_ptr<TSolicitante> solicitante = {});

}
