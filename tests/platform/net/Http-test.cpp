/*
 * Runs the HTTP client against small servers on the loopback and checks both ends: what the client
 * returned or raised, and what the server recorded. A typical test sets replies by path, builds
 * its settings with trusting() so the server's own certificate is accepted, makes the call, then
 * reads requests() or connections(). Expected failures go through failureOf(), which turns the
 * exception into a kind to compare and can hand over its message. The JSON and URL tests mostly
 * need no server, as they call parsing and encoding functions directly.
 */
#include "platform/net/Error.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Json.h"
#include "platform/net/servidor/HttpTestServer.h"

#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Sent as a header value and, in the message test, as a query value too; kPathToken travels inside
// the path. expectNoSecret() searches for both, so the words must be unlike any text an error
// message would hold by chance.
const QByteArray kToken = "Cliente-Token-Secreto-7731";
const QString kPathToken = QStringLiteral("TokenDaInstancia9921");

// The certificate is self-signed and differs for each server, so settings made for one server do
// not fit another. The two limits keep a stuck call from hanging the run.
net::ClientSettings trusting(const httptest::Server &server)
{
    net::ClientSettings s;
    s.caFile = server.caFile();
    s.connectTimeoutSeconds = 5;
    s.timeoutSeconds = 10;
    return s;
}

// Runs the call and gives back the kind of the net::Error it raised. Another type of exception
// passes through and fails the test by itself.
net::Error::Kind failureOf(const std::function<void()> &call, QString *message = nullptr)
{
    try {
        call();
    } catch (const net::Error &e) {
        if (message)
            *message = e.message();
        return e.kind();
    }
    // Settings is returned merely because a value is needed. A test that expects Settings still
    // fails when nothing was raised, since the failure is already recorded here.
    ADD_FAILURE() << "no error raised";
    return net::Error::Kind::Settings;
}

// Besides the two tokens it looks for a fixed word of the path and for the query key, so a message
// that quotes just a part of the URL is caught as well.
void expectNoSecret(const QString &message)
{
    EXPECT_FALSE(message.contains(QString::fromLatin1(kToken))) << message.toStdString();
    EXPECT_FALSE(message.contains(kPathToken)) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("instances"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("chave="))) << message.toStdString();
}

TEST(HttpExchange, GetPostAndDeleteReachTheServerWithHeadersAndBody)
{
    httptest::Server server;
    server.setReply("/instances/42/token/abc/status",
                    {200, {{"Content-Type", "application/json"}, {"X-Extra", "sim"}}, R"({"connected":true})"});
    server.setReply("/instances/42/token/abc/send-text", {201, {}, R"({"id":"m1"})"});
    server.setReply("/instances/42/token/abc/chats/55", {200, {}, {}});
    const net::HttpClient client(trusting(server));
    const QString base = server.baseUrl() + QStringLiteral("/instances/42/token/abc/");

    // The server looks replies up without the query, so status?x=1 finds the reply set for status.
    // The empty X-Vazio value is checked on the server's side below.
    const net::Response got = client.get(base + QStringLiteral("status?x=1"), {{"Client-Token", kToken}, {"X-Vazio", ""}});
    EXPECT_EQ(got.status, 200);
    EXPECT_TRUE(got.ok());
    EXPECT_EQ(got.body, R"({"connected":true})");
    // Both lookups use a different case from the one the server sent, as header names have no
    // case.
    EXPECT_EQ(got.header("content-type"), "application/json");
    EXPECT_EQ(got.header("X-EXTRA"), "sim");

    // The accented letters take two bytes each in UTF-8. A length counted in characters would cut
    // the body short, and the comparison with r[1].body would fail.
    const QByteArray body = R"({"phone":"5511999999999","message":"Olá, ação"})";
    const net::Response posted = client.post(base + QStringLiteral("send-text"),
                                             {{"Client-Token", kToken}, {"Content-Type", "application/json"}}, body);
    EXPECT_EQ(posted.status, 201);
    EXPECT_EQ(posted.body, R"({"id":"m1"})");

    EXPECT_EQ(client.del(base + QStringLiteral("chats/55"), {{"Client-Token", kToken}}).status, 200);
    EXPECT_EQ(client.get(server.baseUrl() + QStringLiteral("/nada")).status, 404);  // a status is no error

    const QList<httptest::Request> r = server.requests();
    // Fatal on purpose: the indexes below would run past the list if a request were lost. The four
    // entries follow the order of the calls, the 404 one last.
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].method, "GET");
    EXPECT_EQ(r[0].target, "/instances/42/token/abc/status?x=1");
    EXPECT_EQ(r[0].header("Client-Token"), kToken);
    EXPECT_TRUE(r[0].hasHeader("X-Vazio"));  // an empty header is sent, not dropped
    EXPECT_EQ(r[0].header("X-Vazio"), "");
    EXPECT_TRUE(r[0].body.isEmpty());
    EXPECT_EQ(r[1].method, "POST");
    EXPECT_EQ(r[1].header("Content-Type"), "application/json");
    EXPECT_EQ(r[1].body, body);
    // The test server never sends an interim 100 reply, so a client that announced Expect would
    // wait for an answer that does not come.
    EXPECT_FALSE(r[1].hasHeader("Expect"));
    EXPECT_EQ(r[2].method, "DELETE");
    EXPECT_EQ(r[2].path, "/instances/42/token/abc/chats/55");
    EXPECT_TRUE(r[2].body.isEmpty());
}

TEST(HttpExchange, RedirectsAreNotFollowedByDefault)
{
    httptest::Server server;
    server.setReply("/a", {302, {{"Location", (server.baseUrl() + QStringLiteral("/b")).toLatin1()}}, {}});
    server.setReply("/b", {200, {}, "b"});
    const net::Response r = net::HttpClient(trusting(server)).get(server.baseUrl() + QStringLiteral("/a"));
    EXPECT_EQ(r.status, 302);
    // One request means that /b was not fetched; with the redirect followed there would be two.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(HttpExchange, RedirectsWhenAskedForGoOnlyToHttps)
{
    httptest::Server server;
    server.setReply("/a", {302, {{"Location", (server.baseUrl() + QStringLiteral("/b")).toLatin1()}}, {}});
    server.setReply("/b", {200, {}, "b"});
    // Same host and port, with just the scheme changed to http, so the refusal can come from
    // nothing but the loss of TLS.
    server.setReply("/c", {302, {{"Location", QStringLiteral("http://127.0.0.1:%1/b").arg(server.port()).toLatin1()}}, {}});
    net::ClientSettings s = trusting(server);
    s.maxRedirects = 2;
    EXPECT_EQ(net::HttpClient(s).get(server.baseUrl() + QStringLiteral("/a")).body, "b");
    EXPECT_EQ(failureOf([&] { net::HttpClient(s).get(server.baseUrl() + QStringLiteral("/c")); }), net::Error::Kind::Insecure);
    // The first call makes two requests, /a and /b, and the second makes one, /c, whose redirect
    // is refused.
    EXPECT_EQ(server.requests().size(), 3);
}

TEST(HttpJson, ReplyParsedAndMembersReadAsText)
{
    httptest::Server server;
    server.setReply("/qr", {200, {}, R"({"value":"data:image/png;base64,AAA","connected":false,"ok":true,
        "count":12,"rate":1.5,"big":12345678901,"none":null,"list":[1,"a"],"inner":{"k":"v"}})"});
    const net::Response r = net::HttpClient(trusting(server)).get(server.baseUrl() + QStringLiteral("/qr"));
    const QJsonObject o = net::parseObject(r.body);
    // Null and a missing member both read as empty text. The value 12345678901 does not fit in 32
    // bits and must come out with all its digits, without an exponent; lists and objects come back
    // as compact JSON.
    const std::pair<const char *, const char *> cases[] = {
        {"value", "data:image/png;base64,AAA"}, {"connected", "false"}, {"ok", "true"},
        {"count", "12"}, {"rate", "1.5"}, {"big", "12345678901"}, {"none", ""},
        {"missing", ""}, {"list", R"([1,"a"])"}, {"inner", R"({"k":"v"})"},
    };
    for (const auto &[name, text] : cases)
        EXPECT_EQ(net::memberText(o, QString::fromLatin1(name)), QString::fromUtf8(text)) << name;
}

TEST(HttpJson, MalformedOrNonObjectRepliesGiveAClearError)
{
    // The first four bodies are not JSON at all: empty, cut short, HTML and a trailing comma. The
    // last two are valid JSON, but an array and a string, which parseObject() must refuse too.
    for (const QByteArray &body : {QByteArray(), QByteArray("{"), QByteArray("<html>erro</html>"),
                                  QByteArray(R"({"a":1,})"), QByteArray("[1,2]"), QByteArray("\"texto\"")}) {
        QString message;
        EXPECT_EQ(failureOf([&] { net::parseObject(body); }, &message), net::Error::Kind::Json) << body.constData();
        EXPECT_TRUE(message.contains(QStringLiteral("JSON"))) << message.toStdString();
    }
}

TEST(HttpUrl, PiecesAndQueryItemsArePercentEncoded)
{
    const QString base = QStringLiteral("https://api.exemplo.com/instances");
    // A piece is data, so characters with a meaning in a URL are encoded, the percent sign
    // included. Dots stay as they are in Az09-._~, but a piece that is just two dots becomes
    // %2E%2E, or it would read as a step up to the parent folder.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("a/b"), QStringLiteral("a%2Fb")},
        {QStringLiteral("que?sim"), QStringLiteral("que%3Fsim")},
        {QStringLiteral("n#1"), QStringLiteral("n%231")},
        {QStringLiteral("dois nomes"), QStringLiteral("dois%20nomes")},
        {QStringLiteral("ação"), QStringLiteral("a%C3%A7%C3%A3o")},
        {QStringLiteral("a&b=c+d%"), QStringLiteral("a%26b%3Dc%2Bd%25")},
        {QStringLiteral(".."), QStringLiteral("%2E%2E")},
        {QStringLiteral("Az09-._~"), QStringLiteral("Az09-._~")},
    };
    for (const auto &[piece, encoded] : cases)
        EXPECT_EQ(net::buildUrl(base, {piece}), base + u'/' + encoded) << piece.toStdString();

    // The slash at the end of the base is not doubled: the result has /1/token, not //1/token.
    EXPECT_EQ(net::buildUrl(base + u'/', {QStringLiteral("1"), QStringLiteral("token"), QStringLiteral("x y")}),
              base + QStringLiteral("/1/token/x%20y"));
    // In a query value the slash, the space and the ampersand are encoded, the space as %20 and
    // not as a plus. The ampersand between the two items stays bare, as it separates them.
    EXPECT_EQ(net::buildUrl(base, {QStringLiteral("consulta")},
                            {{QStringLiteral("cnpj"), QStringLiteral("12.345/0001-99")}, {QStringLiteral("nome"), QStringLiteral("São & Cia")}}),
              base + QStringLiteral("/consulta?cnpj=12.345%2F0001-99&nome=S%C3%A3o%20%26%20Cia"));
}

TEST(HttpUrl, EncodedPiecesReachTheServerAsOneSegmentEach)
{
    httptest::Server server;
    // Four pieces go in and four segments must arrive, though the pieces hold a slash, two dots, a
    // question mark and a hash. No reply is set for this path, and the 404 that comes back raises
    // nothing.
    const QString url = net::buildUrl(server.baseUrl(), {QStringLiteral("inst/1"), QStringLiteral(".."),
                                                         QStringLiteral("a?b#c d"), QStringLiteral("João")},
                                      {{QStringLiteral("q"), QStringLiteral("x&y")}});
    net::HttpClient(trusting(server)).get(url);
    const QList<httptest::Request> r = server.requests();
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].target, "/inst%2F1/%2E%2E/a%3Fb%23c%20d/Jo%C3%A3o?q=x%26y");
}

TEST(HttpSecurity, AnUntrustedCertificateIsRefusedBeforeAnyRequest)
{
    httptest::Server server, other;
    server.setReply("/status", {200, {}, "{}"});
    net::ClientSettings system;  // the system's store does not know the test certificate
    system.connectTimeoutSeconds = 5;
    system.timeoutSeconds = 10;
    net::ClientSettings wrongCa = system;
    // A valid certificate file, but of another server. This shows that the file given is what the
    // server is checked against, not just that some file was given.
    wrongCa.caFile = other.caFile();
    for (const net::ClientSettings &s : {system, wrongCa}) {
        QString message;
        const auto kind = failureOf([&] { net::HttpClient(s).get(server.baseUrl() + QStringLiteral("/status"), {{"Client-Token", kToken}}); },
                                    &message);
        EXPECT_EQ(kind, net::Error::Kind::Transport) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("certificate"), Qt::CaseInsensitive)) << message.toStdString();
    }
    // The server counts a connection when it accepts it, before the handshake, but records a
    // request once it has been read whole. Two connections or more with no request means the
    // Client-Token header never left the client.
    EXPECT_GE(server.connections(), 2);
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(HttpSecurity, PlainHttpIsRefusedUnlessLoopbackIsAllowedForTests)
{
    httptest::Server plain({.tls = false});
    plain.setReply("/x", {200, {}, "ok"});
    const QString url = plain.baseUrl() + QStringLiteral("/x");
    ASSERT_TRUE(url.startsWith(QStringLiteral("http://")));

    net::ClientSettings s = trusting(plain);
    EXPECT_EQ(failureOf([&] { net::HttpClient(s).get(url); }), net::Error::Kind::Insecure);
    EXPECT_EQ(failureOf([&] { net::HttpClient(s).get(QStringLiteral("ftp://127.0.0.1/x")); }), net::Error::Kind::Insecure);
    // Both refusals came from the URL alone, before a socket was opened to the server.
    EXPECT_EQ(plain.connections(), 0);

    s.allowLoopbackHttp = true;
    EXPECT_EQ(net::HttpClient(s).get(url).body, "ok");
    // Even so, never to another host.
    EXPECT_EQ(failureOf([&] { net::HttpClient(s).get(QStringLiteral("http://exemplo.com.br/x")); }), net::Error::Kind::Insecure);
}

TEST(HttpSecurity, MalformedRequestsAreRefusedBeforeConnecting)
{
    httptest::Server server;
    const net::HttpClient client(trusting(server));
    const QString url = server.baseUrl() + QStringLiteral("/x");
    // Each call breaks one rule: a line break in a value, which would start a second header; a
    // name with spaces; a method that is not accepted; a raw space in the URL; and a URL without a
    // host.
    const std::function<void()> calls[] = {
        [&] { client.get(url, {{"Client-Token", "abc\r\nX-Injetado: 1"}}); },
        [&] { client.get(url, {{"Nome Com Espaço", "1"}}); },
        [&] { client.send({"TRACE", url, {}, {}}); },
        [&] { client.get(server.baseUrl() + QStringLiteral("/a b")); },
        [&] { client.get(QStringLiteral("https:///sem-host")); },
    };
    for (const auto &call : calls)
        EXPECT_EQ(failureOf(call), net::Error::Kind::Settings);
    EXPECT_EQ(server.connections(), 0);
}

TEST(HttpLimits, TheTimeOutFires)
{
    httptest::Server server;
    // The reply waits 4000 ms and the client gives up after 1 s. A time below 3500 ms therefore
    // shows that the client stopped by itself and did not sit through the delay.
    server.setReply("/lento", {200, {}, "{}", 4000});
    net::ClientSettings s = trusting(server);
    s.timeoutSeconds = 1;
    QElapsedTimer clock;
    clock.start();
    QString message;
    EXPECT_EQ(failureOf([&] { net::HttpClient(s).get(server.baseUrl() + QStringLiteral("/lento")); }, &message),
              net::Error::Kind::Timeout);
    EXPECT_LT(clock.elapsed(), 3500);
    // The request is recorded before the server starts its delay, so it counts although its reply
    // was never read.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(HttpLimits, AReplyAboveTheSizeLimitIsRefused)
{
    httptest::Server server;
    // Exactly as long as the limit of 1000 bytes set below, which must still pass: the limit
    // itself is allowed.
    server.setReply("/cabe", {200, {}, QByteArray(1000, 'a')});
    server.setReply("/grande", {200, {}, QByteArray(5000, 'a')});
    // The false leaves out Content-Length. With /grande the client could refuse on the announced
    // size; here it has to count the bytes as they come.
    server.setReply("/grande-sem-tamanho", {200, {}, QByteArray(5000, 'a'), 0, false});
    net::ClientSettings s = trusting(server);
    s.maxResponseBytes = 1000;
    const net::HttpClient client(s);
    EXPECT_EQ(client.get(server.baseUrl() + QStringLiteral("/cabe")).body.size(), 1000);
    for (const char *path : {"/grande", "/grande-sem-tamanho"})
        EXPECT_EQ(failureOf([&] { client.get(server.baseUrl() + QString::fromLatin1(path)); }), net::Error::Kind::TooLarge) << path;
}

TEST(HttpSecurity, ErrorMessagesCarryNoTokenNorPath)
{
    httptest::Server server, other;
    server.setReply("/instances/" + kPathToken.toLatin1() + "/lento", {200, {}, "{}", 4000});
    const QString path = QStringLiteral("/instances/%1/lento?chave=%2").arg(kPathToken, QString::fromLatin1(kToken));
    const net::Headers headers{{"Client-Token", kToken}};

    net::ClientSettings untrusted = trusting(server);
    untrusted.caFile = other.caFile();
    net::ClientSettings slow = trusting(server);
    slow.timeoutSeconds = 1;
    net::ClientSettings small = trusting(server);
    small.maxResponseBytes = 1;
    // Seven bytes against a limit of one, so this reply fails for its size.
    server.setReply("/instances/" + kPathToken.toLatin1() + "/grande", {200, {}, "{\"a\":1}"});

    // One case for each way to fail: certificate, size, plain http, refused connection and
    // time-out. The messages come from different places, and each could quote the URL.
    const std::pair<net::ClientSettings, QString> cases[] = {
        {untrusted, server.baseUrl() + path},
        {small, server.baseUrl() + QStringLiteral("/instances/%1/grande?chave=%2").arg(kPathToken, QString::fromLatin1(kToken))},
        {trusting(server), QStringLiteral("http://exemplo.com.br") + path},
        {trusting(server), QStringLiteral("https://127.0.0.1:1") + path},  // nobody listens there
        {slow, server.baseUrl() + path},  // last: the server sleeps on it until it stops
    };
    for (const auto &[settings, url] : cases) {
        QString message;
        failureOf([&] { net::HttpClient(settings).get(url, headers); }, &message);
        // An empty message would pass expectNoSecret() without proving anything. The kind is not
        // compared here, but failureOf() still fails the test when no error is raised.
        EXPECT_FALSE(message.isEmpty());
        expectNoSecret(message);
    }
}

}
