#pragma once
// The copy of purchase entry documents ('Entrada', 'Simples Faturamento', 'Entrada e Serviço'):
// one block per document with its items, instalments, categories, cost centres, accrual entry
// lines and works, through its layout or a text (FTO) model with items. With "Registrar
// impressão" the documents the print reached are marked printed at the end.
#include "Repositorio/reports/ImpressaoDeFTO.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

#include <QList>

#include <functional>
#include <memory>
#include <vector>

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
    // the lines of the document's accrual entry, with their accounts
    db::Dataset Contabil{QStringLiteral("Contabil")};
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

    // The text model: the documents as DOCFIN, the items as DOCFINIT, and the first nine rows
    // of the categories, cost centres, accrual lines and instalments as the numbered fields of
    // DOCFINEV, DOCFINCC, DOCFINCO and DOCFINVC.
    void PrepararFTO() override;
    // Each document whole, its items one by one; a cancel stops at once, leaving that document
    // unfinished and uncounted. Only finished documents are registered.
    void ImprimirRegistrosFTO() override;
    void FinalizarImpressaoFTO() override;
    // Asked after each item besides the progress window's button (tests).
    std::function<bool()> CancelarFTO;

private:
    std::vector<std::unique_ptr<CampoPadrao>> camposEV_, camposCC_, camposCO_, camposVC_;
    TEspelhoDocEstoqueCopiaVisualizacao *Tela() const;
};

void AbrirEspelhoDocEstoqueCopia(std::unique_ptr<TSolicitante> solicitante = {});

namespace pd {
void RegistrarEspelhoDocEstoqueCopia();
}
