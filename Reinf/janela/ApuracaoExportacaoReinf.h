#pragma once
// "Apuração e Exportação do Reinf": the apurações of the head offices, one per month, their
// events prepared, sent and queried, and the taxpayer event on its own tab. Every message goes
// to the result box.
#include "Reinf/eventos/Contribuinte.h"
#include "Reinf/transmissao/Transmissao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <functional>
#include <memory>

class QComboBox;
class TDBChave;
class TDBDataHora;
class TEdicao;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QVBoxLayout;

// What "Imprimir" shows: the result box, one row of `Listagem` per line, under the title.
class TResultadoDoReinfVisualizacao : public TVisualizacaoDeRelatorio {
public:
    explicit TResultadoDoReinfVisualizacao(QWidget *dono = nullptr) : TVisualizacaoDeRelatorio(dono) { Listagem.setLocal(true); }
    db::Dataset Listagem{QStringLiteral("Listagem")};
};

class TApuracaoExportacaoReinf : public TJanela {
    Q_OBJECT
public:
    TApuracaoExportacaoReinf(QWidget *dono, int modo, std::unique_ptr<TSolicitante> solicitante = {});
    ~TApuracaoExportacaoReinf() override;

    // The transport every window makes for itself; the installation's HTTPS service unless set.
    static std::function<std::unique_ptr<reinf::TransporteReinf>()> &FabricaDeTransporte();
    // The pause between the queries of a batch in process, and how many at most.
    static int &EsperaEntreConsultasMs();
    static int &MaximoDeConsultas();

    int Modo = 2;
    QStringList ListaTx2;
    QString EventoPreparado;
    bool R1000Gerado = false;
    qint64 Interno = 0;  // the saved apuração shown; 0 for a new one

    // The apuração shown, which the key "Número" loads by its parameter CHAVE: empty at
    // opening, a new row when the key has no apuração. Its rows are never written through
    // it: the save checks the head office and month and stores them itself.
    db::Dataset qryApuracao{QStringLiteral("qryApuracao")};
    db::DataSource dtsApuracao{&qryApuracao};

    // The taxpayer's row (the first of Reinf_R1000), which "Válido desde" shows.
    db::Dataset R1000{QStringLiteral("R1000")};
    db::DataSource dtsR1000{&R1000};

    QTabWidget *pgcReinf = nullptr, *pgcRetencoes = nullptr;
    QWidget *tbsMovimento = nullptr, *tbsR1000 = nullptr, *tbsContPrev = nullptr, *tbsTF = nullptr;
    // The R-1000's new validity, in a row of its own that its month box edits.
    db::Dataset Cabecalho{QStringLiteral("Cabecalho")};
    db::DataSource dtsCabecalho{&Cabecalho};
    TDBChave *edtApuracao = nullptr;
    TDBDataHora *edtPerApur = nullptr;
    QComboBox *cbxMatrizMovimento = nullptr, *cbxMatrizR1000 = nullptr;
    // The head office's code typed beside each combo of the branches; F2 opens the branches' lookup.
    TEdicao *edtMatrizMovimento = nullptr, *edtMatrizR1000 = nullptr;
    QPushButton *btnSalvarApuracao = nullptr, *btnLocalizar = nullptr, *btnNovo = nullptr, *btnExcluir = nullptr, *btnFechar = nullptr;
    QTextEdit *edtResultado = nullptr;
    QPushButton *btnR2010 = nullptr, *btnR2020 = nullptr, *btnR2099 = nullptr, *btnR2098 = nullptr, *btnEnviarR2000 = nullptr,
                *btnConsultarR2000 = nullptr;
    QPushButton *btnR4020 = nullptr, *btnR4099Fecha = nullptr, *btnR4099Reabre = nullptr, *btnEnviarR4000 = nullptr, *btnConsultarR4000 = nullptr;
    // Created hidden: a customisation of the window shows them, and they stay as it leaves them.
    QPushButton *btnConsultarFechamentoR2000 = nullptr, *btnConsultarFechamentoR4000 = nullptr;
    QPushButton *btnImprimir = nullptr;
    // Every apuração for the lookup, ordered by period.
    db::Dataset qryLocalizarApuracao{QStringLiteral("qryLocalizarApuracao")};
    QLabel *lblStatusR2010 = nullptr, *lblStatusR2020 = nullptr, *lblStatusR2099 = nullptr, *lblStatusR4020 = nullptr, *lblStatusR4099 = nullptr;
    TDBDataHora *edtValidadeR1000 = nullptr;
    TDBDataHora *edtNovaValidadeR1000 = nullptr;
    QPushButton *btnGerarR1000 = nullptr, *btnEnviarR1000 = nullptr, *btnConsultarR1000 = nullptr, *btnExcluirDadosReceita = nullptr;
    QLabel *lblStatusR1000 = nullptr;

    void Ajustar();
    void btnSalvarApuracaoClick();
    void btnNovoClick();
    void btnLocalizarClick();
    void btnExcluirClick();
    void btnR2010Click();
    void btnR2020Click();
    void btnR2099Click();
    void btnR2098Click();
    void btnR4020Click();
    void btnR4099Click(bool fechamento);
    void btnGerarR1000Click();
    void btnExcluirDadosReceitaClick();
    void btnEnviarClick();
    void btnConsultarClick(bool contribuinte);
    void btnConsultarFechamentoClick(const QString &fechamento);
    void btnImprimirClick();
    void pgcReinfChange();
    // Fixed-size, with the system menu and the minimise button only, inside the area it is
    // shown in (the MDI area's frame, or the screen).
    void FixarMoldura();
    void FormCloseQuery(bool &podeFechar) override;
    // "Imprimir": the result box under the title "REINF" and the period, shown in a preview.
    TVisualizacaoDeRelatorio *ImprimirResultado();

private:
    void mostrar(const QStringList &linhas, bool limpar = true);
    void carregar(qint64 interno);
    // The apuração of the key's row, shown in the header once the key has loaded it.
    void seguirApuracao();
    void registroBuscado();
    // The head office of the key's row in the code edit and the combo; the operator's choice
    // written into the row.
    void mostrarFilial();
    void escreverFilial();
    // What was typed in a new apuração, kept over the fresh row the key starts.
    void guardarDigitado();
    void restaurarDigitado();
    void carregarPeloNumero();
    void moverResultado();
    void lerContribuinte();
    bool alterada() const;
    QDate periodoDigitado() const;
    reinf::ParametrosDoContribuinte parametros(const QString &filial) const;
    reinf::TransporteReinf &transporte();
    reinf::EsperaDoLote espera();
    void prepararServicos(reinf::LadoDosServicos lado);
    void mostrarPreparado(const reinf::TextoDoEvento &texto, QPushButton *enviar, QPushButton *consultar, const QString &envio,
                          const QString &consulta);

    db::SourceListener estadoDaApuracao_;
    QVBoxLayout *layoutMovimento_ = nullptr, *layoutR1000_ = nullptr;
    int posicaoNoMovimento_ = 0, posicaoNoR1000_ = 0;
    std::unique_ptr<reinf::TransporteReinf> transporte_;
    std::optional<reinf::ApuracaoReinf> apuracao_;
    reinf::TextoDoEvento preparado_;
    reinf::LoteEnviado loteDoContribuinte_;
    std::optional<reinf::LinhaDeValores> dadosDoR1000_;
    bool alteracaoEnviada_ = false;
    bool mostrandoFilial_ = false;
    struct Digitado {
        QVariant Filial, PerApur;
    };
    std::optional<Digitado> digitado_;
    QDate validadeEnviada_, novaValidadeEnviada_, validadeAtual_;
};

namespace reinf {
// The menu's "Geração...": the window in mode 2, shown in the MDI area.
void AbrirApuracaoExportacaoReinf(std::unique_ptr<TSolicitante> solicitante = {});
}
