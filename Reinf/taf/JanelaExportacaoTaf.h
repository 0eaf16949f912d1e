#pragma once
// "Exportação para o Taf - Totvs": head office, contact, accountant, accounting office, CRC,
// period, origins and file of one TAF export, remembered in the options under "ExportacaoTaf",
// and the run behind them with its progress list and question.
#include "Reinf/taf/ExportacaoTaf.h"

#include "Repositorio/forms/janela/Janela.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TSolicitante;

namespace reinf::taf {

class TExportacaoTaf : public TJanela {
    Q_OBJECT
public:
    explicit TExportacaoTaf(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    OpcoesTaf Opcoes() const;
    // The ten option lines (name=value; dates as dd/mm/yyyy, empty when not given; the boxes
    // "true" or "false"), and back in their order: the dates only when stored, a box ticked by
    // "true" and left as it is by anything else, the texts as stored (empty when absent).
    QStringList TextoDasOpcoes() const;
    void AplicarOpcoes(const QStringList &linhas);
    // The run after "Exportar": a refusal or a failure as an error, the occurrences in the
    // progress list with the question, the outcome as the progress window's phase.
    ResultadoTaf Executar();

    QDateEdit *edtDataIni = nullptr;
    QDateEdit *edtDataFim = nullptr;
    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;
    QCheckBox *cbxProduto = nullptr;
    QCheckBox *cbxServico = nullptr;
    QLineEdit *edtContabilista = nullptr;
    QComboBox *cbxContabilista = nullptr;
    QLineEdit *edtContabilidade = nullptr;
    QComboBox *cbxContabilidade = nullptr;
    QLineEdit *edtCRC = nullptr;
    QLineEdit *edtContato = nullptr;
    QComboBox *cbxContato = nullptr;
    QLineEdit *edtNomedoArquivo = nullptr;
    QPushButton *btnExportar = nullptr;
    QPushButton *Button2 = nullptr;

    void RestaurarMemorias() override;
    void GravarMemorias() override;
};

// Shows the window modally and runs the export when it closed with "Exportar".
void AbrirExportacaoTaf(std::unique_ptr<TSolicitante> solicitante = {});

}
