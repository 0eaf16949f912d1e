#include "dfe/importacao/ImportacaoNFe.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace dfe {

QString RecusaDaNFeJaImportada(db::Connection &empresa, const QString &chave, qint64 exceto)
{
    db::Dataset d(QStringLiteral("qryNFeImportada"));
    d.setConnection(&empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select min(NUMINT) from DOCPAG where ChaveNFE = :Chave and NUMINT <> :Exceto"));
    d.paramByName(QStringLiteral("Chave")).setValue(chave.trimmed());
    d.paramByName(QStringLiteral("Exceto")).setValue(exceto);
    d.open();
    if (d.eof() || d.field(0).value().isNull())
        return {};
    return QStringLiteral("A NF-e %1 já foi importada no documento %2").arg(chave.trimmed()).arg(d.field(0).value().toLongLong());
}

} // namespace dfe
