#pragma once
// Sets one company parameter, wherever the parameter tables keep it, and reopens the data
// module's row; null writes NULL. False when no parameter table has the column.
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Dataset.h"

#include <QString>

namespace sf_teste {

inline bool DefinirParametroDaEmpresa(const char *coluna, const char *valor)
{
    for (const char *tabela : {"PEMPRESA", "PARFN", "PARHIS"}) {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select * from %1 where 1=0").arg(QString::fromLatin1(tabela)));
        d.open();
        if (!d.findField(QString::fromUtf8(coluna)))
            continue;
        ModuloDados->EmpresaAdm.execute(QStringLiteral("update %1 set \"%2\" = %3")
                                            .arg(QString::fromLatin1(tabela), QString::fromUtf8(coluna),
                                                 valor ? QStringLiteral("'%1'").arg(QString::fromUtf8(valor)) : QStringLiteral("NULL")));
        ModuloDados->ReabrirParametrosEmpresa();
        return true;
    }
    return false;
}

} // namespace sf_teste
