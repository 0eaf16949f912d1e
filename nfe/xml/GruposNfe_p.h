#pragma once
// The builder's own group writers, registered in the layout's order.
#include "nfe/xml/ConstrutorNfe.h"

#include <span>

namespace nfe::grupos {

using Registrar = std::function<void(double, const QString &, EscritorDeGrupo)>;
void RegistrarGruposDoDocumento(const Registrar &registrar);
void RegistrarGruposDoItem(const Registrar &registrar);

}

namespace nfe::grupos {
// `imposto` opened with `vTotTrib`, and the item's whole `ICMS` element.
void AbrirImpostoEIcms(EstadoDoConstrutor &e);
// `ICMSUFDest`: the destination state's share of an interstate sale to a final consumer.
void IcmsDoDestino(EstadoDoConstrutor &e);
// IPI (NF-e only) and, for an import, `II`.
void IpiEImportacao(EstadoDoConstrutor &e);
// IBS and CBS of an item issued after 2025, and the item's total `vItem`.
void IbsECbs(EstadoDoConstrutor &e);
void TotalDoItem(EstadoDoConstrutor &e);
// PIS and COFINS by their CST.
void PisECofins(EstadoDoConstrutor &e);
// The kinds that write no `vTotTrib`.
bool TipoSemCargaTributaria(const QString &tipo);
}
