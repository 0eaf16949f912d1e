/*
 * Sends one e-mail through the outgoing account stored in a branch's FILIAL row. The row is read
 * first and turned into server settings, with the security mode chosen from two text columns and
 * the password opened from its stored form. The message's empty sender fields are then filled from
 * the same row, and only after that is the transport called. Each check made before the transport
 * raises EErro, so a bad account stops the sending before any connection is tried.
 */
#include "Repositorio/core/EMailDaFilial.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Segredos.h"
#include "Repositorio/core/SegredosDaFilial.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/mail/Error.h"
#include "platform/mail/Message.h"
#include "platform/mail/SmtpClient.h"

#include <QFileInfo>

mail::Security SegurancaDoServidorDaFilial(const QString &smtpTls, const QString &smtpSsl)
{
    // Only the first letter decides, after trimming and upper-casing: " explícita" and "E" both
    // give StartTls. An empty text yields a null QChar, which matches no case and falls through to
    // the SSL flag.
    const QString tls = smtpTls.trimmed().toUpper();
    const QChar inicial = tls.isEmpty() ? QChar() : tls.front();
    if (inicial == u'I')
        return mail::Security::ImplicitTls;
    if (inicial == u'E' || inicial == u'R')
        return mail::Security::StartTls;
    // Reached for "N", empty or unknown TLS texts, so an explicit TLS choice wins over the flag:
    // "E" with "S" is StartTls, while "N" with "S" is ImplicitTls.
    if (smtpSsl.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
        return mail::Security::ImplicitTls;
    return mail::Security::None;
}

void EnviarEMailDaFilial(db::Connection &empresa, const QString &filial, mail::Message mensagem,
                         const TOpcoesEnvioDaFilial &opcoes)
{
    db::Dataset q(QStringLiteral("qryContaDaFilial"));
    q.setConnection(&empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QStringLiteral("select SMTPHost,SMTPPorta,SMTPTLS,SMTPSSL,UsuarioLogonEmail,SenhaLogonEmail,Email,"
                            "NomeParaEmail from FILIAL where FILIAL=:FILIAL"));
    q.paramByName(QStringLiteral("FILIAL")).setValue(filial);
    q.open();
    if (q.isEmpty())
        throw EErro(QStringLiteral("Filial %1 não existe").arg(filial));
    const auto texto = [&q](const char *coluna) { return q.fieldByName(QString::fromLatin1(coluna)).asString().trimmed(); };

    mail::ServerSettings servidor;
    servidor.host = texto("SMTPHost");
    if (servidor.host.isEmpty())
        throw EErro(QStringLiteral("A filial %1 não tem servidor de saída (SMTP)").arg(filial));
    const db::Field &porta = q.fieldByName(QStringLiteral("SMTPPorta"));
    // A null, zero or negative port becomes 587, whatever security was chosen.
    servidor.port = porta.isNull() || porta.asInteger() <= 0 ? 587 : porta.asInteger();
    servidor.security = SegurancaDoServidorDaFilial(texto("SMTPTLS"), texto("SMTPSSL"));
    servidor.user = texto("UsuarioLogonEmail");
    // Unlike the other columns, the password is not trimmed, so blanks at its ends reach the
    // opening step intact. An empty one leaves the settings without a password.
    const QString guardada = q.fieldByName(QStringLiteral("SenhaLogonEmail")).asString();
    if (!guardada.isEmpty()) {
        // Without the key the password cannot be read: nothing goes out, and the operator is told why.
        if (EhSegredoCifrado(guardada) && !QFileInfo::exists(ArquivoDaChaveDeSegredos()))
            throw EErro(QStringLiteral("A chave dos segredos desta instalação (%1) não foi encontrada: a senha do e-mail "
                                       "da filial %2 não pode ser lida e nada foi enviado")
                            .arg(ArquivoDaChaveDeSegredos(), filial));
        try {
            servidor.password = AbrirSegredoDaFilial(QStringLiteral("SenhaLogonEmail"), guardada);
        } catch (const EErro &e) {
            throw EErro(e.Mensagem() + QStringLiteral("; nada foi enviado"));
        }
    }
    servidor.caFile = opcoes.ArquivoCertificados;
    servidor.timeoutSeconds = opcoes.TempoLimite;
    // The connection may take at most 30 seconds and never more than the whole sending: a limit of
    // 120 gives 30, a limit of 10 gives 10.
    servidor.connectTimeoutSeconds = qMin(30, opcoes.TempoLimite);

    // The message was received by value, so filling the sender here leaves the caller's copy
    // alone. The login user stands in when the branch has no Email.
    if (mensagem.from.address.isEmpty())
        mensagem.from.address = texto("Email").isEmpty() ? servidor.user : texto("Email");
    if (mensagem.from.name.isEmpty())
        mensagem.from.name = texto("NomeParaEmail");
    RegistrarLog(QStringLiteral("Enviando e-mail da filial %1 por %2:%3").arg(filial, servidor.host).arg(servidor.port));
    // Transport errors are rethrown as EErro, so callers handle one type for both account and
    // transport failures.
    try {
        mail::send(servidor, mensagem);
    } catch (const mail::Error &e) {
        if (e.kind() == mail::Error::Kind::InsecureAuth)
            throw EErro(QStringLiteral("O servidor %1 não usa conexão segura (TLS); a senha do e-mail da filial não é "
                                       "enviada sem criptografia")
                            .arg(servidor.host));
        throw EErro(e.message());
    }
}
