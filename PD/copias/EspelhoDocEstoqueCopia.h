#pragma once
// The copy of purchase entry documents ('Entrada', 'Simples Faturamento', 'Entrada e Serviço'):
// one block per document with its items, instalments, categories, cost centres and works.
// With "Registrar impressão" the documents the print reached are marked printed at the end.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

#include <QList>

class QCheckBox;

class TEspelhoDocEstoqueCopiaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TEspelhoDocEstoqueCopiaVisualizacao(QWidget *dono = nullptr);

    // While true, each document the report's walk reaches is listed once.
    bool Coletando = false;
    QList<int> DocumentosImpressos;
    void RegistrarNumeracao();

    db::Dataset Documentos{QStringLiteral("Documentos")};
    db::DataSource dtsDocumentos{&Documentos};
    db::Dataset Itens{QStringLiteral("Itens")};
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset CentrosDeCusto{QStringLiteral("CentrosDeCusto")};
    db::Dataset Obra{QStringLiteral("Obra")};
};

class TEspelhoDocEstoqueCopia : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TEspelhoDocEstoqueCopia(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QCheckBox *cbxSoNaoImpresso = nullptr;
    QCheckBox *cbxRegistrarImpressao = nullptr;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AntesDeImprimir() override;
    // After a print that reached the printer, asks "Registrar a impressão dos documentos ?";
    // on Yes the printed documents still waiting ('I') become 'J' in one transaction.
    void AposImprimir(bool ok) override;

private:
    TEspelhoDocEstoqueCopiaVisualizacao *Tela() const;
};

void AbrirEspelhoDocEstoqueCopia(std::unique_ptr<TSolicitante> solicitante = {});

namespace pd {
void RegistrarEspelhoDocEstoqueCopia();
}
