#pragma once
#include <QString>

namespace db {
class Connection;
}
namespace mail {
struct Message;
enum class Security;
}

// The connection security of a branch's outgoing server from its SMTPTLS text ("Não",
// "Explícita", "Implícita" as the branch editor stores them, or the codes "N", "E", "I", "R")
// and its SMTPSSL flag: implicit TLS when asked for, or when SSL is on without TLS; STARTTLS
// required when explicit (credentials never cross a clear connection); none otherwise.
mail::Security SegurancaDoServidorDaFilial(const QString &smtpTls, const QString &smtpSsl = QString());

// What a sender may set apart from the branch's account.
struct TOpcoesEnvioDaFilial {
    QString ArquivoCertificados;  // certificates to trust instead of the system's
    int TempoLimite = 120;        // seconds for one sending
};

// Sends `mensagem` through the outgoing account of `filial` (host, port, TLS/SSL, user and the
// password read through LerSegredoDaFilial); the sender's address and name are the branch's
// when the message has none. Raises EErro, having sent nothing, when the branch has no server,
// when the secrets' key file is missing (the password cannot be read) or on any failure of
// the transport; the password never reaches a message or the log.
void EnviarEMailDaFilial(db::Connection &empresa, const QString &filial, mail::Message mensagem,
                         const TOpcoesEnvioDaFilial &opcoes = {});
