#pragma once
// "Coleta de preços: Emissão": for each supplier invited to a quotation map, a form to be filled in
// by hand with its prices, freight, other costs, discount, conditions and delivery time.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

namespace cm {
// One row per (supplier, map) of every supplier with a bid on the map; the framework's filter
// goes in the marker.
QString InstrucaoDaColeta();
// The supplier's bids on the map's items, by product.
QString InstrucaoDosItensDaColeta();
// A CNPJ of 14 digits or a CPF of 11 in its mask; anything else as stored.
QString FormatarDocumentoDaColeta(const QString &documento);
QString FormatarCepDaColeta(const QString &cep);
}

class TColetaEmissaoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TColetaEmissaoVisualizacao(QWidget *dono);
    db::Dataset Fornecedor{QStringLiteral("Fornecedor")};
    db::Dataset *Itens = nullptr;

private:
    void ModeloPadrao();
};

class TColetaEmissao : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TColetaEmissao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    // The forms the filter text selects, written as PDF to `arquivo` through the export
    // options of the window; an error of the model, the data or the file raises.
    void ExportarColeta(const QString &filtro, const QString &arquivo);
};

void AbrirColetaEmissao(std::unique_ptr<TSolicitante> solicitante = {});
