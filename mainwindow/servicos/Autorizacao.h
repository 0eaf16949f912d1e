#pragma once
#include <QString>

namespace db {
class Connection;
}

// The authoriser passwords of the operators and the log of the authorisations. The
// passwords are salted hashes in SenhaAutorizador, one row per operator and password
// column of OPERADOR it stands for ("SenhaCtbAntesFec", ...); those columns stay empty.

// Failed attempts of one prompt before it gives up, and failures of one authoriser, in the
// recent minutes, that keep him out of every prompt for a while.
inline constexpr int MaximoDeTentativasDoPedido = 3;
inline constexpr int MaximoDeFalhasDoAutorizador = 5;
inline constexpr int MinutosDeBloqueioDoAutorizador = 15;

void GravarSenhaDeAutorizador(db::Connection &conexao, int operador, const QString &coluna, const QString &senha);
bool ConferirSenhaDeAutorizador(db::Connection &conexao, int operador, const QString &coluna, const QString &senha);
bool ExisteSenhaDeAutorizador(db::Connection &conexao, int operador, const QString &coluna);

// One row of RegAutorizacao: the connected operator, who authorised (or tried to), what,
// whether it was granted and why not.
void RegistrarAutorizacao(db::Connection &conexao, const QString &operador, const QString &autorizador,
                          const QString &direito, bool autorizado, const QString &motivo);
// Refusals of this authoriser name since the last grant, within the blocking minutes.
int FalhasRecentesDoAutorizador(db::Connection &conexao, const QString &autorizador);
bool AutorizadorBloqueado(db::Connection &conexao, const QString &autorizador);
