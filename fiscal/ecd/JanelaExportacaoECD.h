#pragma once
#include <functional>
// "Exportação ECD": the period, the book's data, the options and the signatories of one
// accounting book, remembered in the options memo of its generation, and the run behind the
// progress window. One window for both generations; the 2013 one has no book type, partnership,
// detail level or sign option, and has the audit's two fields.
#include "fiscal/ecd/GeracaoECD.h"

#include "Repositorio/forms/janela/Janela.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTabWidget;
class TSolicitante;

namespace fiscal::ecd {

class TExportacaoECD : public TJanela {
    Q_OBJECT
public:
    TExportacaoECD(TGeracaoDoLivro geracao, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TGeracaoDoLivro Geracao() const { return geracao_; }
    TOpcoesECD Opcoes() const;
    // The options as the memo keeps them (name=value, the keys of the generation), and back; a
    // stored empty date leaves the picker as it is.
    QStringList TextoDasOpcoes() const;
    void AplicarOpcoes(const QStringList &linhas);
    // The controls' rules: the finality's fields, the partnership against the cost-centre
    // filter and the book type, the statement's model, the balance sheet's level.
    void AtualizarControles();
    // "Gerar": the first refusal is shown and the window stays open (2013: it closes).
    void Gerar();
    // The run behind the progress window; its last text names the file and says how it went.
    TResultadoECD Executar();

    QDateEdit *edtDataInicial = nullptr;
    QDateEdit *edtDataFinal = nullptr;
    QTabWidget *paginas = nullptr;
    QLineEdit *edtFinalidade = nullptr;
    QComboBox *cbxFinalidade = nullptr;
    QLineEdit *edtHash = nullptr;
    QLineEdit *edtNIREOriginal = nullptr;
    QComboBox *cbxSitInicio = nullptr;
    QSpinBox *edtOrdem = nullptr;
    QDateEdit *edtArquivamento = nullptr;
    QLineEdit *edtNIRE = nullptr;
    QComboBox *cbxPorte = nullptr;
    QComboBox *cbxSituacao = nullptr;
    QComboBox *rdbApuracao = nullptr;
    QDateEdit *edtEncerramento = nullptr;
    QComboBox *edtTipoECD = nullptr;
    QLineEdit *edtAuditor = nullptr;
    QLineEdit *edtCVM = nullptr;
    QCheckBox *cbxBalanco = nullptr;
    QSpinBox *edtNivel = nullptr;
    QCheckBox *cbxDemonstrativo = nullptr;
    QComboBox *edtTituloConfiguracao = nullptr;
    QCheckBox *cbxIndicador = nullptr;
    QLineEdit *edtSCP = nullptr;
    QComboBox *cbxSCP = nullptr;
    QLineEdit *edtContaCC = nullptr;
    // the accountant and the legal responsible person: a registration's number typed, or chosen
    // by name in the list beside it
    QLineEdit *edtContabilista = nullptr;
    QComboBox *cbxContabilista = nullptr;
    QLineEdit *edtCRC = nullptr;
    QLineEdit *edtUF = nullptr;
    QDateEdit *edtValidade = nullptr;
    QLineEdit *edtSequencial = nullptr;
    QLineEdit *edtResponsavel = nullptr;
    QComboBox *cbxResponsavel = nullptr;
    // the responsible person's qualification: its code typed, or chosen by description
    QLineEdit *edtTipo = nullptr;
    QComboBox *cbxTipo = nullptr;
    QLineEdit *edtNomedoArquivo = nullptr;
    QPushButton *btnGerar = nullptr;
    QPushButton *btnCancelar = nullptr;

    // The other participants of the period shown: read again when the period changes, kept
    // under it when the grid is left and before the run.
    QTableWidget *grdParticipantes = nullptr;
    QPushButton *btnIncluirParticipante = nullptr;
    QPushButton *btnExcluirParticipante = nullptr;
    void LerParticipantes();
    void GravarParticipantes();
    void IncluirParticipante(const QStringList &valores = {});

    void RestaurarMemorias() override;
    void GravarMemorias() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    TGeracaoDoLivro geracao_;
};

// A run behind the progress window with its list, titled as the window; the last text names the
// file and says how it went. The second form runs any of the accounting files the same way.
TResultadoECD ExecutarNaEvolucao(const QString &titulo, const TOpcoesECD &opcoes);
TResultadoECD ExecutarNaEvolucao(const QString &titulo, const std::function<TResultadoECD(TAcompanhamentoECD *)> &executar);

// Shows the window modally and runs the book when it closed with "Gerar".
void AbrirExportacaoECD2015(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirExportacaoECD2013(std::unique_ptr<TSolicitante> solicitante = {});

// The menu's items of the accounting book.
void RegistrarFiscalECD();

}
