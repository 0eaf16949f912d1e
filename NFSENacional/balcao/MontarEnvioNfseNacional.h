#pragma once
// The national NFS-e desk: the branch's service invoices of a period with the state of their
// NFS-e, and one command per step, each on or off by the selected row's status
// (`ControlesDoStatus`). The steps themselves are the widgetless ones of this folder; the
// DANFSe is the notes' print.
#include "NFSENacional/balcao/PassosDoBalcao.h"
#include "nfe/DialogosNfe.h"
#include "nfe/balcao/BalcaoDoLote.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class TSolicitante;

namespace nfsenacional {

// The branch's city: the only one whose service invoices this desk lists.
inline constexpr const char *kMunicipioDoBalcao = "3106200";
// The branch's certificate file is not the one its thumbprint names.
inline constexpr const char *kCertificadoDeOutraImpressaoDigital =
    "O certificado digital da filial não tem a impressão digital informada no cadastro da filial";

// "Dados para o cancelamento": the motive (its text counts) and the justification.
class TJustificativaCancelamentoNfseNacional : public nfe::TDialogoDeEventoNfe {
    Q_OBJECT
public:
    explicit TJustificativaCancelamentoNfseNacional(QWidget *dono);
    QComboBox *edtMotivo = nullptr;
    QLineEdit *edtJustificativa = nullptr;

protected:
    QString Verificar() const override;
};

class TMontarEnvioNfseNacional : public nfe::TBalcaoDoLote {
    Q_OBJECT
public:
    explicit TMontarEnvioNfseNacional(QWidget *dono, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarEnvioNfseNacional() override;

    void AtualizarControles() override;
    void AtualizarAmbiente();
    void edtFilialExit();
    void btnGerarClick();
    void btnEnviarClick();
    void btnConsultarNFeClick();
    void btnCancelarClick();
    void btnDanfeClick();
    void lblVisualizarXMLClick();
    void lblConferirDANFEClick();

    QString StatusDaLinha() const;
    QWidget *WidgetDoControle(Controle c) const;

    int TempoLimiteSegundos = 60; // of each call of the national system

    QComboBox *cbxFilial = nullptr;
    QLabel *lblHomologacao = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFiltrar = nullptr, *btnGerar = nullptr, *btnEnviar = nullptr, *btnConsultarNFe = nullptr,
                *btnCancelar = nullptr, *btnDanfe = nullptr, *btnListarGrid = nullptr, *btnFechar = nullptr;
    QLabel *lblVisualizarXML = nullptr, *lblConferirDANFE = nullptr;

protected:
    QString SqlDaLista(const QString &condicao, const QString &ordem) const override;
    QString OrdemDaLista(const QString &coluna) const override;
    QString NomeDasOpcoes() const override { return QStringLiteral("MontarEnvioNfseNacional"); }
    QString TituloDaListagem() const override;
    QString RecusaDaFilial() override;
    void AoRestaurarFilial() override { AtualizarAmbiente(); }

private:
    QString Filial(const char *campo) const;
    qint64 Numint() const;
    // The component with the branch's certificate, opened with its password for this step.
    ServicoNFSeNacional Servico() const;
    // A step's refusal (EErro) is an error box after the list is read again.
};

// Opens a new desk owned by the main window, as the menu item does.
void AbrirMontarEnvioNfseNacional(std::unique_ptr<TSolicitante> solicitante = {});

// The DANFSe of one document on a model kept in `PARFN` (`coluna`), else the built-in layout,
// prepared and shown in the preview, modal; the municipal print's data form when `municipal`.
void ConferirDanfse(qint64 numint, const QString &coluna, bool municipal = false);

} // namespace nfsenacional
