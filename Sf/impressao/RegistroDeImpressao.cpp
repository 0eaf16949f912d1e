/*
 * Builds one UPDATE text, runs it for each listed document inside a single transaction and adds up
 * the rows changed.
 */
#include "Sf/impressao/RegistroDeImpressao.h"

#include "platform/db/Connection.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace sf {

int RegistrarImpressao(db::Connection &conexao, const QString &tabela, const QList<int> &documentos, const QString &chave,
                       bool soOsAguardando)
{
    // An empty list opens no transaction.
    if (documentos.isEmpty())
        return 0;
    const QString sql = QStringLiteral("update %1 set SITIMP='J' where %2 = :NUMERO").arg(tabela, chave)
                        + (soOsAguardando ? QStringLiteral(" and SITIMP = 'I'") : QString());
    db::TransactionGuard transacao(conexao);
    int marcados = 0;
    for (int numero : documentos) {
        db::Params p;
        p.add(db::Param(QStringLiteral("NUMERO"))).setValue(numero);
        // With `soOsAguardando`, a document listed twice counts once, because the second UPDATE no
        // longer finds it at 'I'.
        marcados += conexao.execute(sql, p);
    }
    transacao.commit();
    return marcados;
}

} // namespace sf
