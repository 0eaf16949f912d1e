#pragma once
// "Exportação para o EFD": the branch, period, purpose, accountant, file and options of one EFD
// ICMS/IPI file, remembered in the options memo "ExportacaoEFD", and the run behind them.
#include "fiscal/efd/ExportacaoEFD.h"

#include "Repositorio/forms/janela/Janela.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TSolicitante;

namespace fiscal::efd {

class TExportacaoEFD : public TJanela {
    Q_OBJECT
public:
    explicit TExportacaoEFD(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TOpcoesEFD Opcoes() const;
    void cbxBlocoKClick();
    // The eleven options as the memo keeps them (name=value, empty values left out), and back;
    // dates are written as yyyy-mm-dd and read also in the older dd/mm/yyyy form.
    QStringList TextoDasOpcoes() const;
    void AplicarOpcoes(const QStringList &linhas);
    void SalvarOpcoes(const QString &identificador);
    void RestaurarOpcoes(const QString &identificador);
    // The run after "Exportar": the refusals as errors, the progress window with its list, the
    // question when something was listed, the outcome as the progress window's last phase.
    void Exportar();

    QDateEdit *edtDataIni = nullptr;
    QDateEdit *edtDataFim = nullptr;
    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;
    QComboBox *cbxFinalidade = nullptr;
    QLineEdit *edtContabilista = nullptr;
    QComboBox *cbxContabilista = nullptr;
    QLineEdit *edtCRC = nullptr;
    QLineEdit *edtNomedoArquivo = nullptr;
    QLineEdit *edtFiltroPorGrupos = nullptr;
    QLineEdit *edtFiltroPorProdutos = nullptr;
    QCheckBox *cbxGerarInventario = nullptr;
    QCheckBox *cbxBlocoK = nullptr;
    QCheckBox *cbxK200 = nullptr;
    QCheckBox *cbxSubApuracao = nullptr;
    QPushButton *btnExportar = nullptr;
    QPushButton *Button2 = nullptr;

    void RestaurarMemorias() override;
    void GravarMemorias() override;
};

// Shows the window modally and runs the export when it closed with "Exportar".
void AbrirExportacaoEFD(std::unique_ptr<TSolicitante> solicitante = {});

}
