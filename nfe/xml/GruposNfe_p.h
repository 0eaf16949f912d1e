#pragma once
// The builder's own group writers, registered in the layout's order.
#include "nfe/xml/ConstrutorNfe.h"

namespace nfe::grupos {

using Registrar = std::function<void(double, const QString &, EscritorDeGrupo)>;
void RegistrarGruposDoDocumento(const Registrar &registrar);
void RegistrarGruposDoItem(const Registrar &registrar);

}
