#pragma once
// The builder's own group writers, registered in the layout's order.
#include "nfe/xml/ConstrutorNfe.h"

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
// The kinds that write no `vTotTrib`.
bool TipoSemCargaTributaria(const QString &tipo);
}
