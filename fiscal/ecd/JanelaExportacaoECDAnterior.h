#pragma once
// "Exportação ECD" of the years before 2013 (layout 1.00): the period, the book's data, the
// options and the two signatories, remembered under "ExportacaoECD", and the run behind the
// progress window. "Gerar" closes the window; a refusal is shown and nothing runs.
#include "fiscal/ecd/GeracaoECD.h"

#include "Repositorio/forms/janela/Janela.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TSolicitante;

namespace fiscal::ecd {

class TExportacaoECDAnterior : public TJanela {
    Q_OBJECT
public:
    explicit TExportacaoECDAnterior(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TOpcoesECD Opcoes() const;
    // The options as the memo keeps them: the seventeen keys in their order, an empty value left out.
    QStringList TextoDasOpcoes() const;
    void AplicarOpcoes(const QStringList &linhas);
    // "Gerar": closes the window, accepted only when the options may run; a refusal is shown.
    void Gerar();
    TResultadoECD Executar();

    QDateEdit *edtDataInicial = nullptr;
    QDateEdit *edtDataFinal = nullptr;
    QLineEdit *edtContaCC = nullptr;
    QLineEdit *edtFinalidade = nullptr;
    QSpinBox *edtOrdem = nullptr;
    QDateEdit *edtArquivamento = nullptr;
    QLineEdit *edtNIRE = nullptr;
    QComboBox *cbxSituacao = nullptr;
    QComboBox *rdbApuracao = nullptr;
    QCheckBox *cbxBalanco = nullptr;
    QCheckBox *cbxDemonstrativo = nullptr;
    QComboBox *edtTituloConfiguracao = nullptr;
    QPushButton *btnEditarConfiguracao = nullptr;
    QLineEdit *edtContabilista = nullptr;
    QComboBox *cbxContabilista = nullptr;
    QLineEdit *edtCRC = nullptr;
    QLineEdit *edtResponsavel = nullptr;
    QComboBox *cbxResponsavel = nullptr;
    QLineEdit *edtTipo = nullptr;
    QComboBox *cbxTipo = nullptr;
    QLineEdit *edtNomedoArquivo = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnCancelar = nullptr;

    void RestaurarMemorias() override;
    void GravarMemorias() override;

private:
    void cbxDemonstrativoClick();
};

// Shows the window modally and runs the book when it closed with "Gerar".
void AbrirExportacaoECD(std::unique_ptr<TSolicitante> solicitante = {});

}
