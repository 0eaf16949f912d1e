#pragma once
// The CT-e issuing desk: the branch's transport documents of a period with the state of their
// CT-e, the branch's counter, and one command per step, each on or off by the selected row's
// status (`ControlesDaLinha`). The steps themselves are the widgetless ones of this folder.
#include "CTE/balcao/EnvioDoCTe.h"
#include "CTE/balcao/EstadosDoCTe.h"
#include "Repositorio/core/EMailDaFilial.h"
#include "Repositorio/forms/janela/Janela.h"
#include "nfe/balcao/BalcaoDoLote.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/settings/FormStorage.h"

#include <QDateTime>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTextEdit;
class TSolicitante;

namespace ui {
class DatasetGrid;
}

namespace cte {

class TMontarEnvioCTe : public nfe::TBalcaoDoLote {
    Q_OBJECT
public:
    explicit TMontarEnvioCTe(QWidget *dono, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarEnvioCTe() override;

    void AtualizarControles() override;
    // False when nothing was generated (refused or failed; the operator was told).
    bool Gerar(bool contingencia);
    void btnGerarClick();
    void btnEnviarClick();
    void btnBuscaResultadoClick();
    void btnConsultarCTeClick();
    void btnCancelarClick();
    void btnInutizacaoClick();
    void btnGerarCCeClick();
    void lblEmailXMLClick();
    void lblMontarProcCTeClick();
    void lblAjusteDuplicidadeClick();
    // Generates the selected CT-e in a contingency emission type; false when it did not.
    bool Contingencia();
    void lblConsultaStatusClick(bool scan);
    void lblCertificadoClick();
    void edtFilialExit();

    // The selected row as the controls' rule reads it.
    LinhaDoBalcao LinhaSelecionada() const;
    // The widget of each control of the rule, in its order.
    QWidget *WidgetDoControle(Controle c) const;

    QString TipoEmissao = QStringLiteral("1");
    qint64 ProximoNumero = 0, ProximoNumeroSCAN = 0;
    QString SerieSCAN;
    // The e-mail's certificates to trust and time limit (tests set them).
    TOpcoesEnvioDaFilial OpcoesDoEmail;
    QString JustificativaContingencia; // of the contingency step under way
    QDateTime DataContingencia;

    QComboBox *cbxFilial = nullptr;
    QLabel *lblCertificado = nullptr;
    QLineEdit *edtCertificado = nullptr;
    QCheckBox *cbxRegistro = nullptr;
    QSpinBox *edtPriNota = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFiltrar = nullptr;

    QPushButton *btnGerar = nullptr, *btnContigencia = nullptr, *btnEnviar = nullptr, *btnBuscaResultado = nullptr, *btnConsultarCTe = nullptr,
                *btnCancelar = nullptr, *btnCartaCorrecao = nullptr, *btnDacte = nullptr, *btnInutizacao = nullptr, *btnListarGrid = nullptr,
                *btnFechar = nullptr;
    QLabel *lblConsultaStatus = nullptr, *lblStatusSCAN = nullptr, *lblImprimirCCe = nullptr, *lblMontarProcCTe = nullptr,
           *lblConferirDACTE = nullptr, *lblEmailXML = nullptr, *lblAjusteDuplicidade = nullptr;



protected:
    QString SqlDaLista(const QString &condicao, const QString &ordem) const override;
    QString OrdemDaLista(const QString &coluna) const override;
    QString NomeDasOpcoes() const override { return QStringLiteral("MontarEnvioCTe"); }
    QString TituloDaListagem() const override;
    bool AgruparPelaOrdem() const override { return true; }
    bool GuardarLayoutDaGrade() const override { return true; }

private:
    // The step's request: the row's record, the branch's set of services, state, environment
    // and folders.
    PedidoDoPassoCTe PedidoDoPasso() const;
    // The component with the branch's certificate, opened with its password for this step.
    ServicoCTe Servico() const;
    void ExecutarPasso(const std::function<ResultadoDoPassoCTe()> &passo);
    void CarregarFilial();
};

// Opens a new desk owned by the main window, as the menu item does.
void AbrirMontarEnvioCTe(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace cte
