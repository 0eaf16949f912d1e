#pragma once
// The listing of the purchase suggestion: the suggestion window's own products and places, as
// it shows them, printed with the stored model or the built-in one, and its options window.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

class TMontarSugestaoCompra;

class TMontarSugestaoCompraVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    // The suggestion's datasets are published as they stand; moving along the products opens
    // each one's places again, which spreads its suggestion again.
    TMontarSugestaoCompraVisualizacao(QWidget *dono, db::Dataset &ressuprimento, db::Dataset &locais);
};

// The model of the listing: the stored one when there is one, else the built-in.
inline const QString IdentificadorDaListagemDaSugestao = QStringLiteral("MontarSugestaoCompra");
void CarregarModeloDaListagemDaSugestao(TMontarSugestaoCompraVisualizacao &tela);
// "Editar modelo": the stored model in the designer, made from the built-in one when missing.
void EditarModeloDaListagemDaSugestao(TMontarSugestaoCompraVisualizacao &tela);

class TMontarSugestaoCompraRelatorio : public TRelatorioFrp {
    Q_OBJECT
public:
    TMontarSugestaoCompraRelatorio(QWidget *dono, TMontarSugestaoCompra &sugestao);

    QString DescricaoDasOpcoes() override { return {}; }
    QString DescricaoDaOrdem() override { return {}; }
    QString ObterDescricaoDoFiltro() override { return {}; }
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    // the datasets stay as the suggestion window left them
    void AbrirDataSets() override {}
    void FecharDataSets() override {}
    void AplicarFiltroNaQueryPrincipal() override {}
    void AplicarOrdem() override {}

private:
    QPointer<TMontarSugestaoCompra> sugestao_;
};
