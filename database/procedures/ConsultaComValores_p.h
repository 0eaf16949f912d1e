#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <QVariantMap>

namespace database {

// A procedure's statement on the caller's connection, each parameter taken by its name, case
// aside, from `valores` (absent: null); `quem` names the procedure when there is no connection.
inline db::Result ConsultarComValores(db::Session &sessao, db::Connection *conexao, const QString &sql, const QVariantMap &valores,
                                      const QString &quem, int esperaEmSegundos = 0)
{
    if (!conexao)
        throw db::Error(quem + QStringLiteral(": sem conexão com o banco de dados"));
    const db::ParamLookup parametros = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    return sessao.execute(*conexao, sql, parametros, esperaEmSegundos);
}

}
