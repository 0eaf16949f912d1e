#pragma once
// "Exportação para a DES - Versão 3.0": the period, the branch and the file of the municipal
// services declaration.
#include "Repositorio/forms/janela/Janela.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TSolicitante;

namespace fiscal {

class TExportacaoDESPBH : public TJanela {
    Q_OBJECT
public:
    explicit TExportacaoDESPBH(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // Writes the file of the options on screen and says so.
    void ExportarDES();

    QDateEdit *edtDataInicial = nullptr;
    QDateEdit *edtDataFinal = nullptr;
    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;
    QLineEdit *edtNomedoArquivo = nullptr;
    QPushButton *btnExportar = nullptr;
    QPushButton *Button2 = nullptr;

    void RestaurarMemorias() override;
    void GravarMemorias() override;
};

// Shows the dialog modally and exports on OK.
void AbrirExportacaoDESPBH(std::unique_ptr<TSolicitante> solicitante = {});

}
