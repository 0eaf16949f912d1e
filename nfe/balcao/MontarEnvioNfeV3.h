#pragma once
// The issuing desk of the NF-e (model 55) and the NFC-e (model 65): the branch's documents of a
// period with the state of their notes, the branch's counters and settings, and one command per
// step, enabled by the selected note's status.
#include "Repositorio/core/EMailDaFilial.h"
#include "nfe/balcao/BalcaoDoLote.h"
#include "Repositorio/forms/janela/Janela.h"
#include "nfe/geracao/GeracaoDaNota.h"
#include "nfe/servico/EnvioDaNota.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/settings/FormStorage.h"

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

namespace nfe {

class ServicoNFe;

class TMontarEnvioNfeV3 : public TBalcaoDoLote {
    Q_OBJECT
public:
    TMontarEnvioNfeV3(QWidget *dono, bool nfce, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarEnvioNfeV3() override;

    void AtualizarControles() override;
    void IndicarAmbiente();
    // False when the note was not generated (refused or failed; the operator was told).
    bool Gerar(bool contingencia);
    void btnEnviarClick();
    void btnBuscaResultadoClick();
    void btnConsultarNFeClick();
    void btnAssinarClick();
    void btnValidarClick();
    void lblCertificadoClick();
    void btnCancelarClick();
    void btnGerarCCeClick();
    void btnInutizacaoClick();
    void btnContigenciaClick();
    // Regenerates the selected note in a contingency emission type; false when it did not.
    bool Contingencia();
    void lblConsultaStatusClick(bool svcan);
    void lblMontarProcNFeClick();
    void lblAjusteDuplicidadeClick();

    void btnGerarClick();
    void edtFilialExit();
    void cbxProxyClick();
    void cbxRegistroClick();
    void grdDocumentosTitleClick(const QString &campo);

    bool NFCe() const { return balcao.NFCe; }
    // What the desk holds between commands: counters, emission type, contingency data.
    BalcaoDaNota balcao;
    QString ProxyEndereco, ProxyUsuario, ProxySenha;
    // The calls of the generation; a test replaces them.
    ChamadasDaGeracao Chamadas;
    // The e-mail of the note: the certificates to trust and the time limit (tests set them).
    TOpcoesEnvioDaFilial OpcoesDoEmail;

    QCheckBox *cbxHorarioDeVerao = nullptr;
    QComboBox *cbxFilial = nullptr;
    QLabel *lblCertificado = nullptr;
    QLineEdit *edtCertificado = nullptr;
    QCheckBox *cbxProxy = nullptr;
    QCheckBox *cbxRegistro = nullptr;
    QSpinBox *edtPriNota = nullptr;
    QPushButton *btnPesquisar = nullptr;
    QPushButton *btnFiltrar = nullptr;
    QLabel *lblHomologacao = nullptr;

    QPushButton *btnGerar = nullptr, *btnContigencia = nullptr, *btnEnviar = nullptr, *btnBuscaResultado = nullptr,
                *btnConsultarNFe = nullptr, *btnDanfe = nullptr, *btnGerarCCe = nullptr, *btnCancelar = nullptr,
                *btnInutizacao = nullptr, *btnListarGrid = nullptr, *btnFechar = nullptr, *btnAssinar = nullptr, *btnValidar = nullptr;
    QLabel *lblConsultaStatus = nullptr, *lblStatusSCAN = nullptr, *lblConferirDANFE = nullptr, *lblConferirDANFENFCe = nullptr,
           *lblEmailXML = nullptr, *lblMontarProcNFe = nullptr, *lblAjusteDuplicidade = nullptr, *lblImprimirCCe = nullptr;

    db::Dataset qryNumSerie{QStringLiteral("qryNumSerie")};

    // The selected row as the steps read it.
    LinhaDaLista LinhaSelecionada() const;

protected:
    QString SqlDaLista(const QString &condicao, const QString &ordem) const override;
    QString OrdemDaLista(const QString &coluna) const override;
    void ParametrosDaLista(db::Dataset &lista, bool vazia) override;
    QStringList ChaveDaLinha() const override { return {QStringLiteral("NUMINT"), QStringLiteral("Tabela")}; }
    QString NomeDasOpcoes() const override { return QStringLiteral("MontarEnvioNfeV3"); }
    QString TituloDaListagem() const override;
    QString CondicaoDoFiltro(const QString &filtro) override;
    void AoRestaurarFilial() override { IndicarAmbiente(); }

private:
    // The selected note's step request: the branch's service code, environment, folders and
    // certificate (opened with its password now), the desk's proxy.
    // The QR code's settings only for the steps that send the NFC-e itself.
    PedidoDoPasso PedidoDoPassoSelecionado(bool comQrCode = true);
    void MostrarPasso(const ResultadoDoPasso &r);
    template <typename Passo>
    void ExecutarPasso(Passo &&passo);
    void CarregarFilial();
    QWidget *ControleDaRegra(const QString &nome) const;
};

// The branch's authorisation service by its state ("SVRS", "SVAN", "SP3", ...).
QString SiglaDoServico(const QString &uf);

// Opens the desk for a model as the menu items do.
void AbrirMontarEnvioNfeV3Janela(bool nfce, std::unique_ptr<TSolicitante> solicitante);

} // namespace nfe
