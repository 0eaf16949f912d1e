#pragma once
// "Emissão de romaneios": the romaneios waiting to be printed (or, with "Reimpressão", those
// printed) with their suppliers' invoices, the freight split and each item's ad valorem; after a
// job that printed, the offer to record them as printed ("J").
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QList>

class QCheckBox;

class TImpressaoRomaneioIMVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TImpressaoRomaneioIMVisualizacao(QWidget *dono = nullptr);
    db::Dataset Romaneios{QStringLiteral("Romaneios")};
    db::Dataset *Fornecedores = nullptr;
};

class TImpressaoRomaneioIM : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TImpressaoRomaneioIM(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QCheckBox *cbxReimpressao = nullptr;
    // The romaneios whose "detRomaneio" printed in the run; kept only when it is not a reprint.
    QList<int> NumerosImpressos;
    bool ListaDeImpressos = false;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void AntesDeImprimir() override;
    // Only after a job that printed and not a reprint: "Foram impressos <n> romaneios. ..." (0
    // asks too) and, on Yes, those still waiting become "J" in one transaction.
    void AposImprimir(bool ok) override;
};

namespace frete {
// The print's statements, for the tests: the romaneios of one state, and one romaneio's items.
QString SqlDosRomaneiosImpressos();
QString SqlDosFornecedoresImpressos();
void AbrirImpressaoRomaneioIM(std::unique_ptr<TSolicitante> solicitante = {});
}
