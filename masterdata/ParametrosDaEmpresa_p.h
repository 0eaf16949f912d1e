#pragma once
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Field.h"

#include <QString>

namespace masterdata {

// A company parameter flag, upper-cased; one the database doesn't have yet reads as off.
inline bool ParametroDaEmpresaLigado(const QString &nome)
{
    if (!ModuloDados)
        return false;
    if (!ModuloDados->ParametrosEmpresa.isActive())
        ModuloDados->ParametrosEmpresa.open();
    const db::Field *campo = ModuloDados->ParametrosEmpresa.findField(nome);
    return campo && campo->asString().trimmed().toUpper() == QLatin1String("S");
}

}
