#include "dbtools/ScriptSQL.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"

#include <QString>
#include <QStringList>

namespace dbtools {

void ExecutarScriptSQLDeDataset(db::Dataset &script, const QString &quem)
{
    if (!LoginAdministrador(quem))
        throw db::Error(QString::fromUtf8("Somente um administrador pode executar scripts no banco de dados"));
    db::Connection *conexao = script.connection();
    if (!conexao)
        throw db::Error(QString::fromUtf8("O script não tem conexão"));
    db::Dataset lote(QStringLiteral("qryAuxiliar"));
    lote.setConnection(conexao);
    lote.setCommandTimeout(script.commandTimeout());
    QStringList linhas;
    const auto executar = [&] {
        if (!linhas.join(u'\n').trimmed().isEmpty()) {
            lote.setSql(linhas);
            lote.execSQL();
        }
        linhas.clear();
    };
    conexao->beginTransaction();
    try {
        for (const QString &linha : script.sql()) {
            if (linha.toUpper() == u"GO") {
                executar();
                conexao->commit();
                conexao->beginTransaction();
            } else {
                linhas << linha;
            }
        }
        executar();
        conexao->commit();
    } catch (...) {
        if (conexao->inTransaction())
            conexao->rollback();
        throw;
    }
}

}
