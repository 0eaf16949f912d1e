/*
 * Opens a listing's statement so that it yields its columns without rows, and builds the bracketed
 * field names and bold captions the layouts share.
 */
#include "fleet/relatorios/CamposDaListagem.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"

#include <QFont>

namespace relatorios_da_frota {

void CamposDaListagem(db::Dataset &campos, QString sql)
{
    if (!ModuloDados)
        return;
    campos.setConnection(&ModuloDados->Empresa);
    // If sql lacks the marker nothing is replaced, and open() runs the statement with its rows.
    sql.replace(QStringLiteral("/*WHERE*/"), QStringLiteral("where 1=0"));
    campos.setSql(sql);
    campos.open();
}

QString CampoDoRelatorio(const char *dataset, const char *campo)
{
    return QStringLiteral("[%1.\"%2\"]").arg(QLatin1String(dataset), QString::fromUtf8(campo));
}

report::Memo &EmNegrito(report::Memo &m)
{
    QFont f = m.font();
    f.setBold(true);
    m.setFont(f);
    return m;
}

report::Memo &RotuloEmNegrito(report::Band &b, const QString &nome, double x, double y, double largura, const char *texto)
{
    return EmNegrito(b.addMemo(nome, QRectF(x, y, largura, 12), QString::fromUtf8(texto)));
}

}
