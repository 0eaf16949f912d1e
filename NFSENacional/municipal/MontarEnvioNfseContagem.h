#pragma once
// The municipal NFS-e desk: the service invoices of a branch of the city, each turned into an
// ABRASF batch from its RPS record, sent, followed and, when denied, forced to issued by an
// operator with the desk's right. The controls follow ControlesMunicipaisDoStatus.
#include "NFSENacional/municipal/EstadosDaNFSeMunicipal.h"
#include "NFSENacional/municipal/ServicoNFSeMunicipal.h"
#include "nfe/balcao/BalcaoDoLote.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSolicitante;

namespace nfsenacional::municipal {

// The city's IBGE code: the only one whose branches this desk lists.
inline constexpr const char *kMunicipioDoBalcaoMunicipal = "3118601";

class TMontarEnvioNfseContagem : public nfe::TBalcaoDoLote {
    Q_OBJECT
public:
    explicit TMontarEnvioNfseContagem(QWidget *dono, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarEnvioNfseContagem() override;

    void AtualizarControles() override;
    void btnGerarClick();
    void btnEnviarClick();
    void btnBuscaResultadoClick();
    void lblAutorizacaoForcadaClick();
    void lblVisualizarXMLClick();

    QString StatusDaLinha() const;
    QWidget *WidgetDoControle(ControleMunicipal c) const;

    int TempoLimiteSegundos = 60;

    QComboBox *cbxFilial = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFiltrar = nullptr, *btnGerar = nullptr, *btnEnviar = nullptr, *btnBuscaResultado = nullptr,
                *btnConsultarNFe = nullptr, *btnCancelar = nullptr, *btnDanfe = nullptr, *btnListarGrid = nullptr, *btnFechar = nullptr;
    QLabel *lblConferirDANFE = nullptr, *lblVisualizarXML = nullptr, *lblAutorizacaoForcada = nullptr, *lblCertificado = nullptr;
    QLineEdit *edtCertificado = nullptr;

protected:
    QString SqlDaLista(const QString &condicao, const QString &ordem) const override;
    QString OrdemDaLista(const QString &coluna) const override;
    QString NomeDasOpcoes() const override { return QStringLiteral("MontarEnvioNfseContagem"); }
    QString TituloDaListagem() const override;
    QString RecusaDaFilial() override;

private:
    QString Filial(const char *campo) const;
    qint64 Numint() const;
    int Ambiente() const;
    ServicoNFSeMunicipal Servico() const;
};

void AbrirMontarEnvioNfseContagem(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace nfsenacional::municipal
