#pragma once
// A purchase report window with options of its own kept for the operator: after the report
// window's stored choices, MemoriaLocal reads and writes the window's fields under
// "Software\QVR\Geral" and the window's name.
#include "Repositorio/reports/RelatorioFrp.h"
#include "platform/settings/FormStorage.h"

#include <QString>

#include <memory>

class TRelatorioFrpComMemoria : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioFrpComMemoria(QWidget *dono = nullptr, bool inicializar = true, std::unique_ptr<TSolicitante> solicitante = {});

    settings::FormStorage MemoriaLocal;

    void RestaurarMemorias() override;
    void GravarMemorias() override;

protected:
    // The name the options are kept under.
    virtual QString NomeDaMemoria() const { return objectName(); }
};
