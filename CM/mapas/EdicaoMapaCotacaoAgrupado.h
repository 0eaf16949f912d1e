#pragma once
// "Mapa de cotação agrupado": a common quotation map worked from start to finish in three tabs.
// "Mapa de cotação" holds the products and the suppliers invited for each; "Coleta de preços"
// takes one supplier's answer at once, its prices typed per product and its seller, condition,
// index, freight, other costs and discount typed once for all its products; "Definição de
// vencedor" ranks the offers of each product and marks the winners, and hands the map to its
// orders, its release and its quote sheet. Every row goes through the map services.
#include "CM/mapas/ColetaDePrecos.h"
#include "CM/mapas/MapaCotacao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class TDBEdicao;
class TGradeEdicao;
class TCalculaVencimentos;

class TEdicaoMapaCotacaoAgrupado : public TJanela {
    Q_OBJECT
public:
    TEdicaoMapaCotacaoAgrupado(QWidget *dono, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoMapaCotacaoAgrupado() override;

    // The map shown, 0 while it is new and unsaved.
    int Mapa() const { return mapa_; }

    // header
    QLineEdit *edtNummap = nullptr, *edtData = nullptr, *edtLocal = nullptr, *edtObra = nullptr, *edtTaxa = nullptr,
              *edtPrevisao = nullptr, *edtObservacao = nullptr;
    QPushButton *lblLocal = nullptr, *lblObra = nullptr;
    QCheckBox *chkNaoParcelar = nullptr;
    QPushButton *btnSalvarMapa = nullptr;
    QTabWidget *pgcMapaCotacaoAgrupado = nullptr;
    QWidget *tbsMapa = nullptr, *tbsColeta = nullptr, *tbsVencedor = nullptr;
    // "Mapa de cotação"
    QTableWidget *grdMapcotIT = nullptr, *grdMapcotSI = nullptr;
    QLineEdit *edtProduto = nullptr, *edtQtde = nullptr, *edtFornecedor = nullptr;
    QPushButton *btnIncluirProduto = nullptr, *btnExcluirProduto = nullptr, *btnIncluirFornecedor = nullptr,
                *btnExcluirFornecedor = nullptr, *lblFornecedores = nullptr, *lblExcluiFornecedores = nullptr,
                *lblVinculoReqOs = nullptr;
    // "Coleta de preços"
    QTableWidget *grdMapcotSICol = nullptr, *grdMapcotITCol = nullptr, *grdMapcotSIVCCol = nullptr;
    QGroupBox *gbxCondicoes = nullptr;
    TDBEdicao *edtVendedor = nullptr, *edtValorTotal = nullptr, *edtOperacao = nullptr, *edtIndice = nullptr, *edtFrete = nullptr,
              *edtOutros = nullptr, *edtDesconto = nullptr, *edtPagar = nullptr;
    QPushButton *lblVencimentos = nullptr, *ipmEnviarEmailForncedores = nullptr;
    // "Definição de vencedor"
    TGradeEdicao *grdMapcotITVen = nullptr, *grdMapcotSIVen = nullptr;
    QPushButton *lblMarcarAutomaticamente = nullptr, *lblImprimirPlanilha = nullptr, *lblLiberar = nullptr;
    QAction *ipmFornecedorVencedor = nullptr;
    // window buttons
    QPushButton *btnFechar = nullptr, *btnAplicar = nullptr, *btnLimpar = nullptr, *btnLocalizar = nullptr, *btnHistorico = nullptr,
                *btnGerarPedidos = nullptr;

    db::Dataset qryMapcotSIAcm{QStringLiteral("qryMapcotSIAcm")};
    db::Dataset qryMapcotITVen{QStringLiteral("qryMapcotITVen")}, qryMapcotSIVen{QStringLiteral("qryMapcotSIVen")};

    void Ajustar();
    int ObterNumeroDoMapa();
    void CarregarMapa(int numero);
    void btnSalvarMapaClick();
    void btnLocalizarClick();
    void btnLimparClick();
    void btnAplicarClick();
    void btnGerarPedidosClick();
    void lblObraClick();
    void lblLocalClick();
    void lblMarcarAutomaticamenteClick();
    void ipmFornecedorVencedorClick();
    void lblVencimentosClick();
    // The supplier of the collection tab's list; false when the operator kept the current one.
    bool SelecionarFornecedorDaColeta(int linha);

    void AtualizarControles() override;

protected:
    void FormCloseQuery(bool &podeFechar) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void NumeroDigitado();
    void Novo();
    void LerItens(qint64 manter = 0);
    void LerPropostas(qint64 manter = 0);
    void IncluirProduto();
    void ExcluirProduto();
    void IncluirFornecedor();
    void ExcluirFornecedor();
    void IncluirFornecedorNoMapa();
    void ExcluirFornecedorDoMapa();
    void QtdeDoItemAlterada(QTableWidgetItem *celula);
    void MudouDeAba(int aba);
    // collection
    void LerFornecedoresDaColeta(int manter = 0);
    void LerItensDaColeta(qint64 manter = 0);
    void MontarCondicoesDoFornecedor();
    void LerVencimentosDaColeta();
    void CelulaDaColetaAlterada(QTableWidgetItem *celula);
    void CondicaoAlterada(const QString &campo);
    void HabilitarAplicar();
    int FornecedorDaColeta() const;
    qint64 PropostaDaColeta() const;
    cm::CondicoesDaColeta CondicoesDoRegistro() const;
    // winners
    void AbrirVencedores();
    void LiberarMapa();
    void AbrirOfertas();
    qint64 ItemAtual() const;
    qint64 PropostaAtual() const;

    int mapa_ = 0;
    cm::DadosDoMapa lido_;  // the header as the window read it
    bool inserindo_ = true, alterado_ = false;
    bool rastreando_ = false, montando_ = false, lendo_ = false, abrindoOfertas_ = false;
    int fornecedorDaColeta_ = 0;
    bool ajustarTodosVencimentos_ = false;
    cm::TMapaCotacao servico_;
    cm::TColetaDePrecos coleta_;
    std::unique_ptr<TCalculaVencimentos> calculo_;
    db::DataSource dtsMapcotSIAcm{&qryMapcotSIAcm}, dtsMapcotITVen{&qryMapcotITVen}, dtsMapcotSIVen{&qryMapcotSIVen};
};

void AbrirEdicaoMapaCotacaoAgrupado(std::unique_ptr<TSolicitante> solicitante = {});
QWidget *CriarEdicaoMapaCotacaoAgrupado();
