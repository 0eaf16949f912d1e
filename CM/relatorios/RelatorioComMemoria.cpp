/*
 * Adds a second, registry-backed store of options to the report window, restored and saved right
 * after the base class's own.
 */
#include "CM/relatorios/RelatorioComMemoria.h"

#include "platform/settings/Storage.h"

TRelatorioFrpComMemoria::TRelatorioFrpComMemoria(QWidget *dono, bool inicializar, std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, inicializar, std::move(solicitante))
{
    MemoriaLocal.setStorage(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")));
}

void TRelatorioFrpComMemoria::RestaurarMemorias()
{
    TRelatorioFrp::RestaurarMemorias();
    // The name is set at each use, not in the constructor, because windows set their objectName
    // after this base is built.
    MemoriaLocal.setFormName(NomeDaMemoria());
    MemoriaLocal.restore();
}

void TRelatorioFrpComMemoria::GravarMemorias()
{
    TRelatorioFrp::GravarMemorias();
    MemoriaLocal.setFormName(NomeDaMemoria());
    MemoriaLocal.save();
}
