#pragma once
// "Exportação de Sinco": the period and the work folder, kept under the window's name in the
// workstation's settings, and the run that writes the four files as one set.
#include "fiscal/ecd/GeracaoSinco.h"

#include "Repositorio/forms/janela/Janela.h"

#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;
class TSolicitante;

namespace fiscal::ecd {

class TExportacaoSinco : public TJanela {
    Q_OBJECT
public:
    explicit TExportacaoSinco(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TOpcoesSinco Opcoes() const;
    void Exportar();
    // The files, then "Arquivos gerados com sucesso!" or the reason none was written.
    TResultadoECD Executar();

    QDateEdit *edtDataInicial = nullptr;
    QDateEdit *edtDataFinal = nullptr;
    QLineEdit *edtPastaTrabalho = nullptr;
    QPushButton *btnPasta = nullptr;
    QPushButton *btnExportar = nullptr;
    QPushButton *btnCancelar = nullptr;
};

void AbrirExportacaoSinco(std::unique_ptr<TSolicitante> solicitante = {});

}
