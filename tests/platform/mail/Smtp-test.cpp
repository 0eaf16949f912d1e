/*
 * Drives the mail client against an in-process SMTP server on the loopback and checks what really
 * crossed the wire. A typical test builds server options and matching client settings from the
 * helpers, changes one detail, sends a message and then calls wait(), which joins the server
 * thread and hands back the recorded sessions. Message bytes are read back with parseMime, so
 * encoding and decoding are checked against each other. Header encoding, address parsing, MIME
 * building and settings validation are tested without a server.
 */
#include "platform/mail/Error.h"
#include "platform/mail/Message.h"
#include "platform/mail/SmtpClient.h"
#include "platform/mail/servidor/MimeReader.h"
#include "platform/mail/servidor/SmtpTestServer.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// One address serves as login, From address and envelope sender, so the delivery test can compare
// the server's mailFrom with it.
const QString kUser = QStringLiteral("remetente@exemplo.com.br");
const QString kPassword = QStringLiteral("Senha-Muito#Secreta1");

// Client side of the shared setup: the port comes from the running server, so the server must be
// constructed first. caFile points at the server's own certificate file, which lets verification
// succeed; a test clears it to make verification fail.
mail::ServerSettings settingsFor(const smtptest::Server &server, mail::Security security)
{
    mail::ServerSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = server.port();
    s.security = security;
    s.user = kUser;
    s.password = kPassword;
    s.caFile = server.caFile();
    s.connectTimeoutSeconds = 5;
    s.timeoutSeconds = 10;
    return s;
}

// Server side of the shared setup, with the same credentials as settingsFor. A test that needs a
// mismatch changes one side after the call. The deadline bounds how long wait() can block when a
// client stalls or does not connect.
smtptest::Options serverOptions(smtptest::Tls tls)
{
    smtptest::Options o;
    o.tls = tls;
    o.user = kUser;
    o.password = kPassword;
    o.deadlineMs = 10000;
    return o;
}

// Smallest message the tests send: a non-ASCII display name with parentheses, a recipient without
// a name, and a non-ASCII body.
mail::Message simpleMessage()
{
    mail::Message m;
    m.from = {QStringLiteral("João (Construtora)"), kUser};
    m.to = {{{}, QStringLiteral("ana@exemplo.com.br")}};
    m.subject = QStringLiteral("Teste");
    m.text = QStringLiteral("Olá");
    return m;
}

// Looks at the recorded command lines, ignoring case. The server reads the later base64 answers of
// an AUTH exchange inside its AUTH branch, so those do not appear in commands; the opening AUTH
// line does.
bool sawAuth(const smtptest::Session &s)
{
    for (const QString &c : s.commands)
        if (c.startsWith(QStringLiteral("AUTH"), Qt::CaseInsensitive))
            return true;
    return false;
}

TEST(MailHeaders, EncodedWordsRoundTripAndStayShort)
{
    // The second text ends in 120 two-byte characters, 240 bytes of UTF-8, so it cannot fit on one
    // line and forces folding. The third carries a line break that must survive decoding without
    // appearing raw in the header.
    const QString cases[] = {
        QStringLiteral("Relatório de março"),
        QStringLiteral("Ação ✓ 😀 çãõéíú ") + QString(120, u'é'),
        QStringLiteral("Linha\r\nBcc: intruso@exemplo.com"),
    };
    for (const QString &text : cases) {
        const QByteArray encoded = mail::encodeHeaderText(text);
        // Unfolding leaves one space between neighbouring encoded words, and decodeWords drops it,
        // so the result must equal the input exactly.
        EXPECT_EQ(smtptest::decodeWords(QByteArray(encoded).replace("\r\n ", " ")), text);
        // Splitting at LF leaves the CR on folded lines, so the limit of 78 counts that CR too.
        for (const QByteArray &line : encoded.split('\n')) {
            EXPECT_LE(line.size(), 78) << line.constData();
        }
        // A line break in a value never starts a header of its own.
        EXPECT_FALSE(encoded.contains("\nBcc")) << encoded.constData();
    }
    // Plain ASCII text must pass through without being wrapped in an encoded word.
    EXPECT_EQ(mail::encodeHeaderText(QStringLiteral("Plain subject")), QByteArray("Plain subject"));
}

TEST(MailAddresses, ListsAndRefusals)
{
    // Both ';' and ',' separate entries, the comma inside the quotes belongs to the name, and the
    // blank entries at the end are dropped, so three addresses remain.
    const auto list = mail::parseAddressList(
        QStringLiteral("a@x.com; Ana Souza <ana@y.com.br>, \"Silva, J.\" <js@z.com> ,; "));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].address, QStringLiteral("a@x.com"));
    EXPECT_EQ(list[1].name, QStringLiteral("Ana Souza"));
    EXPECT_EQ(list[1].address, QStringLiteral("ana@y.com.br"));
    EXPECT_EQ(list[2].name, QStringLiteral("Silva, J."));
    EXPECT_EQ(list[2].address, QStringLiteral("js@z.com"));

    // In order: no '@', a line break that would smuggle in a second SMTP command, an unclosed '<',
    // a space inside the address, and nothing before the '@'.
    for (const char *bad : {"sem-arroba", "a@x.com\r\nRCPT TO:<b@y.com>", "Ana <ana@y.com", "a b@x.com", "@x.com"}) {
        EXPECT_THROW(mail::parseAddressList(QString::fromUtf8(bad)), mail::Error) << bad;
    }
}

TEST(SmtpClient, DeliversOverStartTlsWithAttachmentCopiesAndBlindCopies)
{
    smtptest::Server server(serverOptions(smtptest::Tls::StartTls));
    testsupport::PastaTemporaria tmp;
    const QString path = tmp.caminho(QStringLiteral("relatorio.bin"));
    // Since 7 and 256 share no factor, any 256 consecutive values of i yield every byte value
    // once, among them NUL, CR, LF and '.'. The attachment thus breaks if any step treats it as
    // text.
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += char(i * 7 % 256);
    {
        // The inner scope destroys the QFile, which flushes and closes it before send() reads the
        // path.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    mail::Message m = simpleMessage();
    m.to = mail::parseAddressList(QStringLiteral("Ana <ana@exemplo.com.br>, bia@exemplo.com.br"));
    m.cc = {{QStringLiteral("Cláudio"), QStringLiteral("claudio@exemplo.com.br")}};
    m.bcc = {{{}, QStringLiteral("oculto@exemplo.com.br")}};
    m.subject = QStringLiteral("Relatório de movimentação – março");
    // The second line starts with a dot, which SMTP requires the client to double. The server
    // removes one dot again, so a client that forgot the doubling would lose it.
    m.text = QStringLiteral("Segue o relatório.\n.linha com ponto\nAcentuação: ção");
    m.textDescription = QStringLiteral("Corpo da Mensagem");
    // The name shown to the recipient differs from the file name on disk and is not ASCII, so the
    // test sees which one is sent and how it is encoded.
    m.attachments = {{QStringLiteral("Balanço março.pdf"), path, {}, {}}};

    mail::send(settingsFor(server, mail::Security::StartTls), m);
    const auto sessions = server.wait();
    ASSERT_EQ(sessions.size(), 1);
    const smtptest::Session &s = sessions[0];
    EXPECT_TRUE(s.tlsActive);
    EXPECT_FALSE(s.authOnClear);
    EXPECT_TRUE(s.authenticated);
    EXPECT_EQ(s.mailFrom, kUser);
    // The envelope lists To, Cc and then Bcc. The blind recipient has to be here to get the mail,
    // although the message itself must not mention it.
    EXPECT_EQ(s.rcptTo, (QStringList{QStringLiteral("ana@exemplo.com.br"), QStringLiteral("bia@exemplo.com.br"),
                                     QStringLiteral("claudio@exemplo.com.br"), QStringLiteral("oculto@exemplo.com.br")}));

    const smtptest::MimePart mime = smtptest::parseMime(s.data);
    EXPECT_EQ(mime.header(QStringLiteral("subject")), m.subject);
    EXPECT_EQ(mime.header(QStringLiteral("from")).toStdString(), "João (Construtora) <remetente@exemplo.com.br>");
    EXPECT_TRUE(mime.header(QStringLiteral("to")).contains(QStringLiteral("bia@exemplo.com.br")));
    EXPECT_TRUE(mime.header(QStringLiteral("cc")).contains(QStringLiteral("Cláudio")));
    EXPECT_FALSE(s.data.contains("oculto")) << "a blind copy leaked into the message";
    EXPECT_TRUE(mime.header(QStringLiteral("content-type")).startsWith(QStringLiteral("multipart/mixed")));

    const auto leaves = mime.leaves();
    // One leaf for the text and one for the attachment, in that order. The ASSERT stops the test
    // before the indexing below could run past the end.
    ASSERT_EQ(leaves.size(), 2);
    // The bare LF line ends of the input arrive as CRLF, and no line end is left after the last
    // line.
    EXPECT_EQ(leaves[0]->body.toStdString(), "Segue o relatório.\r\n.linha com ponto\r\nAcentuação: ção");
    EXPECT_EQ(leaves[0]->header(QStringLiteral("content-description")), QStringLiteral("Corpo da Mensagem"));
    EXPECT_EQ(leaves[1]->param(QStringLiteral("content-disposition"), QStringLiteral("filename")),
              QStringLiteral("Balanço março.pdf"));
    // The name is expected in both headers, Content-Disposition and Content-Type.
    EXPECT_EQ(leaves[1]->param(QStringLiteral("content-type"), QStringLiteral("name")), QStringLiteral("Balanço março.pdf"));
    EXPECT_EQ(leaves[1]->body, bytes);
}

// Works on buildMime directly, with no server. The HTML has to be the second leaf because in
// multipart/alternative the last part is the preferred one.
TEST(SmtpClient, HtmlGoesAsAnAlternativeOfTheText)
{
    mail::Message m = simpleMessage();
    m.html = QStringLiteral("<p>Olá</p>");
    const smtptest::MimePart mime = smtptest::parseMime(mail::buildMime(m));
    EXPECT_TRUE(mime.header(QStringLiteral("content-type")).startsWith(QStringLiteral("multipart/alternative")));
    const auto leaves = mime.leaves();
    ASSERT_EQ(leaves.size(), 2);
    EXPECT_EQ(leaves[1]->body.toStdString(), "<p>Olá</p>");
}

// One row of the table below: what the server offers, what the client demands and which error must
// result. The name becomes part of the test name, so it must be unique and made of letters and
// digits.
struct ClearCase {
    const char *name;
    smtptest::Tls serverTls;
    mail::Security security;
    mail::Error::Kind kind;
};

class CredentialsNeverInClear : public ::testing::TestWithParam<ClearCase> {};

TEST_P(CredentialsNeverInClear, TheClientDoesNotSendAuth)
{
    const ClearCase c = GetParam();
    smtptest::Options o = serverOptions(c.serverTls);
    // With no connection to serve, the server thread runs until its deadline and wait() blocks
    // that long, so a short deadline keeps such a case near 1.5 seconds.
    o.deadlineMs = 1500;
    smtptest::Server server(o);
    try {
        mail::send(settingsFor(server, c.security), simpleMessage());
        // Reached when send() returns normally; FAIL() then leaves the test, and the server's
        // destructor joins its thread.
        FAIL() << "sent";
    } catch (const mail::Error &e) {
        EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
        EXPECT_FALSE(e.message().contains(kPassword));
    }
    // An empty list passes as well: a client that refuses before connecting leaves no session
    // behind. If it did connect, neither an AUTH command nor message data may have been recorded.
    for (const smtptest::Session &s : server.wait()) {
        EXPECT_FALSE(sawAuth(s)) << s.commands.join(u'|').toStdString();
        EXPECT_TRUE(s.authPassword.isEmpty());
        EXPECT_TRUE(s.data.isEmpty());
    }
}

// With no TLS requested, the password itself is the reason for refusal, hence InsecureAuth. In the
// other two rows the server does not offer STARTTLS, and the failure is reported as Transport.
INSTANTIATE_TEST_SUITE_P(
    Casos, CredentialsNeverInClear,
    ::testing::Values(
        ClearCase{"NoTls", smtptest::Tls::None, mail::Security::None, mail::Error::Kind::InsecureAuth},
        ClearCase{"IfOfferedButNotOffered", smtptest::Tls::None, mail::Security::StartTlsIfOffered,
                  mail::Error::Kind::Transport},
        ClearCase{"RequiredButNotOffered", smtptest::Tls::None, mail::Security::StartTls, mail::Error::Kind::Transport}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SmtpClient, WithoutCredentialsAClearRelayStillWorks)
{
    smtptest::Options o = serverOptions(smtptest::Tls::None);
    // An empty user makes the server accept MAIL without a prior login.
    o.user.clear();
    smtptest::Server server(o);
    // The same security mode fails in the table above when a password is set. With the password
    // cleared there is nothing to protect, so delivery in the clear must go through.
    mail::ServerSettings s = settingsFor(server, mail::Security::StartTlsIfOffered);
    s.password.clear();
    mail::send(s, simpleMessage());
    const auto sessions = server.wait();
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_FALSE(sawAuth(sessions[0]));
    EXPECT_FALSE(sessions[0].data.isEmpty());
}

TEST(SmtpClient, WrongPasswordIsAnErrorThatDoesNotShowThePassword)
{
    smtptest::Options o = serverOptions(smtptest::Tls::StartTls);
    // Only the server's password changes, so the client's correct-looking login is answered with
    // 535.
    o.password = QStringLiteral("outra");
    smtptest::Server server(o);
    try {
        mail::send(settingsFor(server, mail::Security::StartTls), simpleMessage());
        FAIL() << "sent";
    } catch (const mail::Error &e) {
        EXPECT_EQ(e.kind(), mail::Error::Kind::Transport);
        EXPECT_FALSE(e.message().isEmpty());
        EXPECT_FALSE(e.message().contains(kPassword)) << e.message().toStdString();
        // what() is checked apart from message(), because either text may end up in a log.
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(kPassword));
    }
    const auto sessions = server.wait();
    ASSERT_EQ(sessions.size(), 1);
    // The login was tried under TLS and refused, and the client must not go on to send the
    // message.
    EXPECT_TRUE(sessions[0].tlsActive);
    EXPECT_FALSE(sessions[0].authenticated);
    EXPECT_TRUE(sessions[0].data.isEmpty());
}

TEST(SmtpClient, AnUntrustedCertificateStopsBeforeAuth)
{
    smtptest::Options o = serverOptions(smtptest::Tls::StartTls);
    // Bounds the time wait() can take after the client has given up on the handshake.
    o.deadlineMs = 3000;
    smtptest::Server server(o);
    mail::ServerSettings s = settingsFor(server, mail::Security::StartTls);
    s.caFile.clear();  // the system's store does not know the test's certificate
    EXPECT_THROW(mail::send(s, simpleMessage()), mail::Error);
    for (const smtptest::Session &session : server.wait()) {
        EXPECT_FALSE(sawAuth(session));
        EXPECT_TRUE(session.authPassword.isEmpty());
    }
}

// The server offers LOGIN alone, so the client has to use that exchange. Finding a single session
// after two sends proves that the connection was reused.
TEST(SmtpClient, ImplicitTlsWithAuthLoginAndTwoMessagesOnOneConnection)
{
    smtptest::Options o = serverOptions(smtptest::Tls::Implicit);
    o.authMechanisms = {QStringLiteral("LOGIN")};
    smtptest::Server server(o);
    mail::SmtpClient client;
    client.setServer(settingsFor(server, mail::Security::ImplicitTls));
    mail::Message m = simpleMessage();
    client.send(m);
    m.subject = QStringLiteral("Segunda");
    client.send(m);
    // Sends QUIT, which ends the server's command loop. Without it the connection would stay open
    // and wait() would block until the session's deadline.
    client.disconnect();
    const auto sessions = server.wait();
    ASSERT_EQ(sessions.size(), 1);
    EXPECT_TRUE(sessions[0].tlsActive);
    EXPECT_TRUE(sessions[0].authenticated);
    // Each DATA replaces the session's data, so the second message is the one found here.
    EXPECT_EQ(smtptest::parseMime(sessions[0].data).header(QStringLiteral("subject")), QStringLiteral("Segunda"));
    EXPECT_TRUE(sessions[0].commands.contains(QStringLiteral("QUIT")));
}

TEST(SmtpClient, RefusesBadSettingsBeforeConnecting)
{
    mail::SmtpClient client;
    mail::ServerSettings s;
    // A valid port, so the host is the one thing that can be refused in the loop. Afterwards the
    // roles swap: a good host with port 0.
    s.port = 25;
    for (const char *host : {"", "smtp.x.com/evil", "a b", "user@host"}) {
        s.host = QString::fromUtf8(host);
        EXPECT_THROW(client.setServer(s), mail::Error) << host;
    }
    s.host = QStringLiteral("smtp.exemplo.com");
    s.port = 0;
    EXPECT_THROW(client.setServer(s), mail::Error);
}

}
