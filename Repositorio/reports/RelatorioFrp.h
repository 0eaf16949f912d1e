#pragma once
#include "Repositorio/reports/RelatorioBase.h"

// The report options window on FreeReport 2: models stored as "Fas", the Impressora tab with
// the printer and paper, the export to the file named on the Exportação tab.
class TRelatorioFrp : public TRelatorioBase {
    Q_OBJECT
public:
    explicit TRelatorioFrp(QWidget *dono = nullptr, bool inicializar = true,
                           std::unique_ptr<TSolicitante> solicitante = {});
    static const TGeracaoDoRelatorio &GeracaoFrp();
};
