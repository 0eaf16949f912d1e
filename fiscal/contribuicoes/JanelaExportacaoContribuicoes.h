#pragma once
// "Exportação para o EFD do PIS/COFINS": the period, head office, purpose, receipt, special
// situation, incidence, accountant and file of one EFD-Contribuições file, remembered in the
// options memo "ExportacaoEFDPIS", and the run behind them.
#include "fiscal/contribuicoes/ExportacaoContribuicoes.h"

#include "Repositorio/forms/janela/Janela.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TSolicitante;

namespace fiscal::contribuicoes {

class TExportacaoEFDPIS : public TJanela {
    Q_OBJECT
public:
    explicit TExportacaoEFDPIS(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TOpcoesContribuicoes Opcoes() const;
    // The ten options as the memo keeps them (name=value; combos as their whole text, dates as
    // yyyy-mm-dd, read also as dd/mm/yyyy), and back; a stored empty date leaves the picker as it is.
    QStringList TextoDasOpcoes() const;
    void AplicarOpcoes(const QStringList &linhas);
    // The run after "Exportar": the refusal or the failure as an error, the success as information.
    void Exportar();

    QDateEdit *edtDataIni = nullptr;
    QDateEdit *edtDataFim = nullptr;
    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;
    QComboBox *cbxFinalidade = nullptr;
    QLineEdit *edtRecibo = nullptr;
    QComboBox *cbxSituacao = nullptr;
    QComboBox *cbxIncidencia = nullptr;
    QLineEdit *edtContabilista = nullptr;
    // the registrations by name, linked to the number typed
    QComboBox *cbxContabilista = nullptr;
    QLineEdit *edtCRC = nullptr;
    QLineEdit *edtNomedoArquivo = nullptr;
    QPushButton *btnExportar = nullptr;
    QPushButton *btnCancelar = nullptr;

    void RestaurarMemorias() override;
    void GravarMemorias() override;
};

// Shows the window modally and runs the export when it closed with "Exportar".
void AbrirExportacaoEFDPIS(std::unique_ptr<TSolicitante> solicitante = {});

}
