#include "fleet/relatorios/CamposDaListagem.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"

namespace relatorios_da_frota {

void CamposDaListagem(db::Dataset &campos, QString sql)
{
    if (!ModuloDados)
        return;
    campos.setConnection(&ModuloDados->Empresa);
    sql.replace(QStringLiteral("/*WHERE*/"), QStringLiteral("where 1=0"));
    campos.setSql(sql);
    campos.open();
}

}
