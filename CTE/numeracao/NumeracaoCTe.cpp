/*
 * Gives a CT-e document its number and series and records both in NumeracaoCTe within one
 * transaction. NumerarCTe is the entry and only decides on repeating; numerarUmaVez makes one
 * complete attempt and calls tomar when a branch counter has to move. Refusals for the operator
 * leave as EErro, while other database errors keep their db::Error type so the entry can recognise
 * the one worth repeating. The counter moves before the document is written and the commit comes
 * last, so a refusal in between gives the counter back too.
 */
#include "CTE/numeracao/NumeracaoCTe.h"
#include "platform/db/NamedValues.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <initializer_list>
#include <utility>

namespace cte {

namespace {

using Valores = db::NamedValues;

// The counter moved by one in the database; the update holds the branch's row until the commit,
// so the value read back is this transaction's own.
qint64 tomar(db::Connection &c, const QString &coluna, const QString &seNulo, const QString &filial)
{
    // The counter holds the next free number: at 41 it becomes 42 and the caller gets 41. A null
    // counter starts from `seNulo`, so with "1" it becomes 2 and 1 is handed out. `coluna` and
    // `seNulo` are pasted in as SQL text and must stay constants of this code.
    const int n = c.execute(QStringLiteral("update FILIAL set %1 = coalesce(%1, %2) + 1 where FILIAL = :Filial").arg(coluna, seNulo),
                            db::namedParams({{"Filial", filial}}));
    if (n != 1)
        throw EErro(QStringLiteral("A filial %1 não foi encontrada para numerar o CT-e.").arg(filial));
    return db::firstRow(c, QStringLiteral("select %1 - 1 from FILIAL where FILIAL = :Filial").arg(coluna), {{"Filial", filial}}).value(0).toLongLong();
}

// How many times a numbering the server undid for another workstation's runs again.
constexpr int kRepeticoesDaSerializacao = 5;

ResultadoDaNumeracao numerarUmaVez(db::Connection &empresa, const PedidoDeNumeracao &pedido)
{
    ResultadoDaNumeracao r;
    const bool scan = pedido.TipoEmissao.trimmed() == u"3";
    db::TransactionGuard t(empresa);
    const QVariantList doc = db::firstRow(empresa, QStringLiteral("select coalesce(NUMDOC, 0) as Numero, SERDOC from DOCREC where NUMINT = :Numint"), {{"Numint", pedido.Numint}});
    if (doc.size() < 2)
        throw EErro(QStringLiteral("O documento %1 não foi encontrado.").arg(pedido.Numint));
    r.Numero = doc.at(0).toLongLong();
    if (r.Numero <= 0) {
        if (!pedido.NumerarNotas)
            throw EErro(QStringLiteral("O status atual desta CTe não permite que a geração do xml seja executada"));
        if (scan)
            r.Numero = tomar(empresa, QStringLiteral("NumeroNFESCAN"), QStringLiteral("1"), pedido.Filial);
        else if (!pedido.NumeracaoPorEstacao)
            r.Numero = tomar(empresa, QStringLiteral("NumeroNFE"), QStringLiteral("(select max(NumeroNFE) from PARFN), 1"), pedido.Filial);
        else
            r.Numero = pedido.PrimeiraNFE;
        if (r.Numero <= 0)
            throw EErro(QStringLiteral("O próximo número do CT-e não está definido (%1).").arg(r.Numero));
        // The zero test is repeated inside the update because the document was read without proof
        // that it stays unnumbered; when another desk got there first no row changes, and the
        // throw also drops the counter's move.
        if (empresa.execute(QStringLiteral("update DOCREC set NUMDOC = :Numero where NUMINT = :Numint and coalesce(NUMDOC, 0) = 0"),
                            db::namedParams({{"Numero", r.Numero}, {"Numint", pedido.Numint}})) != 1)
            throw EErro(QStringLiteral("Outra estação numerou este documento ao mesmo tempo. Pesquise novamente e gere o CT-e."));
        r.Numerado = true;
    }
    // Done even for a document that already had its number, so one reissued in contingency changes
    // series and keeps the number.
    if (scan)
        empresa.execute(QStringLiteral("update DOCREC set SERDOC = :Serie where NUMINT = :Numint"),
                        db::namedParams({{"Serie", pedido.SerieSCAN}, {"Numint", pedido.Numint}}));
    const QString serie = scan ? pedido.SerieSCAN.trimmed() : doc.at(1).toString().trimmed();
    r.Serie = serie.isEmpty() ? QStringLiteral("0") : serie;
    try {
        // The document's own earlier row goes first, so generating it again does not collide with
        // itself and the unique key can only point to another document.
        empresa.execute(QStringLiteral("delete from NumeracaoCTe where NUMINT = :Numint"), db::namedParams({{"Numint", pedido.Numint}}));
        empresa.execute(QString::fromUtf8("insert into NumeracaoCTe (NUMINT, FILIAL, Modelo, [Série], [Número]) values (:Numint, :Filial, '57', :Serie, :Numero)"),
                        db::namedParams({{"Numint", pedido.Numint}, {"Filial", pedido.Filial}, {"Serie", r.Serie}, {"Numero", r.Numero}}));
    } catch (const db::Error &e) {
        // Other errors go on unchanged, since NumerarCTe reads their category and number.
        if (e.category() != db::ErrorCategory::UniqueKey)
            throw;
        throw EErro(QStringLiteral("O número %1 da série %2 já pertence a outro CT-e da filial %3: o documento não foi numerado.")
                        .arg(r.Numero)
                        .arg(r.Serie, pedido.Filial));
    }
    if (pedido.AntesDoCommit)
        pedido.AntesDoCommit();
    t.commit();
    return r;
}

}

ResultadoDaNumeracao NumerarCTe(db::Connection &empresa, const PedidoDeNumeracao &pedido)
{
    // inside a caller's transaction a failure is the caller's to undo
    const bool propria = !empresa.inTransaction();
    // Attempts 0 to 4 may be repeated and the sixth failure is passed on.
    for (int tentativa = 0;; ++tentativa) {
        try {
            return numerarUmaVez(empresa, pedido);
        } catch (const db::Error &e) {
            // the server undid the whole step because another workstation numbered from the same
            // counter at that moment: nothing of it stays, so it runs again from the counter that
            // workstation committed
            if (propria && e.category() == db::ErrorCategory::Busy && e.number() == 1205 && tentativa < kRepeticoesDaSerializacao)
                continue;
            throw;
        }
    }
}

} // namespace cte
