#pragma once
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

#include <QList>
#include <functional>

class QCheckBox;
namespace db {
class Connection;
}

// The copy of service contracts and RPAs: one block per document with its instalments,
// categories, cost centres and items. `RotinaDeRegistro` collects each document the report
// reaches while a registration is wanted.
class TEspelhoDocServicosCopiaVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TEspelhoDocServicosCopiaVisualizacao(QWidget *dono = nullptr);

    std::function<void(int numint, QList<int> &lista)> RotinaDeRegistro;
    QList<int> DocumentosImpressos;
    // The report's walk of the main query reached a row.
    void RegistrarNumeracao();

    db::Dataset Documentos{QStringLiteral("Documentos")};
    db::DataSource dtsDocumentos{&Documentos};
    db::Dataset Vencimentos{QStringLiteral("Vencimentos")};
    db::Dataset Categorias{QStringLiteral("Categorias")};
    db::Dataset CentrosDeCusto{QStringLiteral("CentrosDeCusto")};
    db::Dataset Itens{QStringLiteral("Itens")};
};

class TEspelhoDocServicosCopia : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TEspelhoDocServicosCopia(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QCheckBox *cbxSoNaoImpresso = nullptr;
    QCheckBox *cbxRegistrarImpressao = nullptr;

    static void AdicionarNumeroImpresso(int numint, QList<int> &lista);

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void AntesDeImprimir() override;
    void AposImprimir(bool ok) override;

private:
    TEspelhoDocServicosCopiaVisualizacao *Tela() const;
};

void AbrirEspelhoDocServicosCopia(std::unique_ptr<TSolicitante> solicitante = {});
