#pragma once
// "Exportação FCONT" and "Exportação FCONT 2010": the period, the book's data, the two
// signatories, the block M rows of the year or of each quarter, remembered under their own
// identifiers, and the run behind the progress window. "Gerar" closes the window; a refusal is
// shown and nothing runs.
#include "fiscal/ecd/GeracaoFCONT.h"

#include "Repositorio/forms/janela/Janela.h"

#include <array>
#include <memory>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class TEdicaoCalculadora;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TSolicitante;

namespace fiscal::ecd {

class TExportacaoFCONT : public TJanela {
    Q_OBJECT
public:
    explicit TExportacaoFCONT(TGeracaoDoFCONT geracao, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TGeracaoDoFCONT Geracao() const { return geracao_; }
    TOpcoesFCONT Opcoes() const;
    // The options as the memo keeps them, in the keys' order, an empty value left out.
    QStringList TextoDasOpcoes() const;
    void AplicarOpcoes(const QStringList &linhas);
    // "Anual:" and rows 2 to 4 greyed, or "1º Trimestre:" and all four rows.
    void AjustarApuracao();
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
    QComboBox *cbxInicio = nullptr;  // first generation only
    QLineEdit *edtContabilista = nullptr;
    QComboBox *cbxContabilista = nullptr;
    QLineEdit *edtCRC = nullptr;
    QLineEdit *edtResponsavel = nullptr;
    QComboBox *cbxResponsavel = nullptr;
    QLineEdit *edtTipo = nullptr;
    QComboBox *cbxTipo = nullptr;
    QRadioButton *rdgApuracaoAnual = nullptr;
    QRadioButton *rdgApuracaoTrimestral = nullptr;
    QLabel *lblAnualTrimestral = nullptr;
    std::array<QComboBox *, 4> edtEscrituracao{};
    std::array<QLineEdit *, 4> edtRecibo{};
    // the profit or loss as an amount, shown "1.234,50" while not being typed
    std::array<TEdicaoCalculadora *, 4> edtResultado{};
    std::array<QComboBox *, 4> edtIndicador{};
    QLineEdit *edtNomedoArquivo = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnCancelar = nullptr;

    void RestaurarMemorias() override;
    void GravarMemorias() override;

private:
    int IndiceDaApuracao() const;
    TGeracaoDoFCONT geracao_;
};

void AbrirExportacaoECDFCONT(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirExportacaoECDFCONT2010(std::unique_ptr<TSolicitante> solicitante = {});

}
