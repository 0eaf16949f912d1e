/*
 * Stores and checks the authorisers' password hashes and keeps the log from which a lockout is
 * worked out. Writing replaces the row of an operator and column; checking and the existence test
 * both read it back through lerHash. RegistrarAutorizacao adds to the log and AutorizadorBloqueado
 * counts the refusals found there, so callers have to log grants as well as refusals for the count
 * to hold. Nothing is kept in memory between calls: the state is in the database.
 */
#include "mainwindow/servicos/Autorizacao.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/PasswordHash.h"

#include <QDateTime>

namespace {
// The logged Hora and the Desde limit are both made here from this machine's clock, so the log
// query compares like with like.
QString agora(const QDateTime &hora)
{
    return hora.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}
}

void GravarSenhaDeAutorizador(db::Connection &conexao, int operador, const QString &coluna, const QString &senha)
{
    const db::PasswordHash h = db::hashPassword(senha);
    // The old row goes before the new one is inserted, so setting a password again leaves lerHash
    // no older hash to find.
    db::Dataset apagar;
    apagar.setConnection(&conexao);
    apagar.setSql(QStringLiteral("delete from SenhaAutorizador where Operador=:Operador and Coluna=:Coluna"));
    apagar.paramByName(QStringLiteral("Operador")).setValue(operador);
    apagar.paramByName(QStringLiteral("Coluna")).setValue(coluna);
    apagar.execSQL();
    db::Dataset gravar;
    gravar.setConnection(&conexao);
    gravar.setSql(QStringLiteral("insert into SenhaAutorizador (Operador, Coluna, Sal, Hash, Iteracoes) "
                                 "values (:Operador, :Coluna, :Sal, :Hash, :Iteracoes)"));
    gravar.paramByName(QStringLiteral("Operador")).setValue(operador);
    gravar.paramByName(QStringLiteral("Coluna")).setValue(coluna);
    gravar.paramByName(QStringLiteral("Sal")).setValue(h.salt);
    gravar.paramByName(QStringLiteral("Hash")).setValue(h.hash);
    gravar.paramByName(QStringLiteral("Iteracoes")).setValue(h.iterations);
    gravar.execSQL();
}

namespace {
// Without a row the hash comes back as default-constructed. With one, salt, hash and iterations
// are read together, since a password can only be verified with the same salt and iteration count
// its hash was made with.
db::PasswordHash lerHash(db::Connection &conexao, int operador, const QString &coluna)
{
    db::Dataset q;
    q.setConnection(&conexao);
    q.setSql(QStringLiteral("select Sal, Hash, Iteracoes from SenhaAutorizador where Operador=:Operador and Coluna=:Coluna"));
    q.paramByName(QStringLiteral("Operador")).setValue(operador);
    q.paramByName(QStringLiteral("Coluna")).setValue(coluna);
    q.open();
    db::PasswordHash h;
    if (!q.isEmpty()) {
        h.salt = q.fieldByName(QStringLiteral("Sal")).asString();
        h.hash = q.fieldByName(QStringLiteral("Hash")).asString();
        h.iterations = q.fieldByName(QStringLiteral("Iteracoes")).asInteger();
    }
    q.close();
    return h;
}
}

bool ConferirSenhaDeAutorizador(db::Connection &conexao, int operador, const QString &coluna, const QString &senha)
{
    // an operator without a stored password costs the same work and matches nothing
    return db::verifyPassword(senha, lerHash(conexao, operador, coluna));
}

bool ExisteSenhaDeAutorizador(db::Connection &conexao, int operador, const QString &coluna)
{
    return !lerHash(conexao, operador, coluna).hash.isEmpty();
}

void RegistrarAutorizacao(db::Connection &conexao, const QString &operador, const QString &autorizador,
                          const QString &direito, bool autorizado, const QString &motivo)
{
    db::Dataset q;
    q.setConnection(&conexao);
    // the operators may not write the log themselves: its procedure is their way in
    q.setSql(QStringLiteral("exec RegistrarAutorizacao @Hora = :Hora, @Operador = :Operador, @Autorizador = :Autorizador, "
                            "@Direito = :Direito, @Autorizado = :Autorizado, @Motivo = :Motivo"));
    q.paramByName(QStringLiteral("Hora")).setValue(agora(QDateTime::currentDateTime()));
    q.paramByName(QStringLiteral("Operador")).setValue(operador.left(128));
    // Trimmed here as in FalhasRecentesDoAutorizador: a name typed with outer spaces must land on
    // the same log rows the count looks up.
    q.paramByName(QStringLiteral("Autorizador")).setValue(autorizador.trimmed().left(128));
    q.paramByName(QStringLiteral("Direito")).setValue(direito.left(60));
    q.paramByName(QStringLiteral("Autorizado")).setValue(autorizado ? QStringLiteral("S") : QStringLiteral("N"));
    q.paramByName(QStringLiteral("Motivo")).setValue(motivo);
    q.execSQL();
}

int FalhasRecentesDoAutorizador(db::Connection &conexao, const QString &autorizador)
{
    db::Dataset q;
    q.setConnection(&conexao);
    q.setSql(QStringLiteral("select Hora, Autorizado from RegAutorizacao where Autorizador=:Autorizador and Hora>=:Desde "
                            "order by Hora"));
    q.paramByName(QStringLiteral("Autorizador")).setValue(autorizador.trimmed());
    q.paramByName(QStringLiteral("Desde"))
        .setValue(agora(QDateTime::currentDateTime().addSecs(-60 * MinutosDeBloqueioDoAutorizador)));
    q.open();
    int falhas = 0;
    // Rows come oldest first, so a grant sets the count back to zero: N, N, S, N gives 1, 2, 0, 1.
    // Anything but S counts as a refusal.
    for (q.first(); !q.eof(); q.next())
        falhas = q.fieldByName(QStringLiteral("Autorizado")).asString() == QLatin1String("S") ? 0 : falhas + 1;
    q.close();
    return falhas;
}

bool AutorizadorBloqueado(db::Connection &conexao, const QString &autorizador)
{
    // The fifth refusal already blocks. No flag has to be cleared later: refusals stop counting
    // once they are older than the 15 minutes.
    return FalhasRecentesDoAutorizador(conexao, autorizador) >= MaximoDeFalhasDoAutorizador;
}
