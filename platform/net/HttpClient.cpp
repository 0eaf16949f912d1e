#include "platform/net/HttpClient.h"
#include "platform/net/Curl.h"
#include "platform/net/Error.h"

#include <QUrl>
#include <algorithm>
#include <cctype>
#include <memory>

namespace net {

namespace {

// libcurl, loaded the first time a message goes out.
const net::Curl &api()
{
    if (const net::Curl *c = net::curl())
        return *c;
    throw Error(Error::Kind::Transport, QStringLiteral("cannot start the HTTP client: libcurl is not installed"));
}

struct SList {
    curl_slist *list = nullptr;
    ~SList() { api().slist_free_all(list); }
    void add(const QByteArray &item)
    {
        curl_slist *next = api().slist_append(list, item.constData());
        if (!next)
            throw std::bad_alloc();
        list = next;
    }
};

struct Received {
    qint64 limit = 0;
    bool tooLarge = false;
    QByteArray body;
    Headers headers;
};

size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *r = static_cast<Received *>(user);
    const size_t n = size * count;
    if (r->body.size() + qint64(n) > r->limit) {
        r->tooLarge = true;
        return 0;  // curl stops with a write error
    }
    r->body.append(data, qsizetype(n));
    return n;
}

size_t writeHeader(char *data, size_t size, size_t count, void *user)
{
    auto *r = static_cast<Received *>(user);
    const size_t n = size * count;
    const QByteArray line = QByteArray(data, qsizetype(n)).trimmed();
    // A new status line (an interim reply, a redirect) starts the headers over.
    if (line.startsWith("HTTP/")) {
        r->headers.clear();
    } else if (const qsizetype colon = line.indexOf(':'); colon > 0) {
        if (r->headers.size() < 500)
            r->headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return n;
}

bool hasControl(const QByteArray &text)
{
    for (char c : text)
        if (uchar(c) < 0x20 || uchar(c) == 0x7f)
            return true;
    return false;
}

bool validHeaderName(const QByteArray &name)
{
    if (name.isEmpty())
        return false;
    for (char c : name)
        if (!(std::isalnum(uchar(c)) || QByteArray("!#$%&'*+-.^_`|~").contains(c)))
            return false;
    return true;
}

bool isLoopback(const QString &host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1") ||
           host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

// Whatever of the address past the host, and the header values, that a transport message
// might repeat.
QString scrub(QString message, const QUrl &url, const Headers &headers)
{
    QStringList secrets;
    const QString path = url.path(QUrl::FullyEncoded), query = url.query(QUrl::FullyEncoded);
    secrets << url.toString(QUrl::FullyEncoded) << path + u'?' + query << path << query
            << url.path(QUrl::FullyDecoded) << url.query(QUrl::FullyDecoded);
    for (const QString &piece : path.split(u'/'))
        secrets << piece << QUrl::fromPercentEncoding(piece.toUtf8());
    for (const QString &item : query.split(u'&'))
        secrets << item << item.section(u'=', 1);
    for (const Header &h : headers)
        secrets << QString::fromUtf8(h.second);
    std::sort(secrets.begin(), secrets.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &s : secrets)
        if (s.size() >= 3)
            message.replace(s, QStringLiteral("***"));
    return message;
}

}

QByteArray Response::header(const QByteArray &name) const
{
    for (const Header &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

HttpClient::HttpClient(ClientSettings settings) : settings_(std::move(settings)) {}

Response HttpClient::get(const QString &url, const Headers &headers) const
{
    return send({"GET", url, headers, {}});
}

Response HttpClient::post(const QString &url, const Headers &headers, const QByteArray &body) const
{
    return send({"POST", url, headers, body});
}

Response HttpClient::del(const QString &url, const Headers &headers) const
{
    return send({"DELETE", url, headers, {}});
}

Response HttpClient::send(const Request &request) const
{
    const ClientSettings &s = settings_;
    const QByteArray method = request.method.toUpper();
    if (!QList<QByteArray>{"GET", "POST", "PUT", "PATCH", "DELETE"}.contains(method))
        throw Error(Error::Kind::Settings, QStringLiteral("unsupported HTTP method: %1").arg(QString::fromLatin1(method.left(20))));

    const QByteArray rawUrl = request.url.toUtf8();
    const QUrl url(request.url, QUrl::StrictMode);
    // Only an encoded address goes out: what curl sends is then what the caller built.
    const bool ascii = std::all_of(rawUrl.begin(), rawUrl.end(), [](char ch) { return uchar(ch) < 0x80; });
    if (!ascii || hasControl(rawUrl) || rawUrl.contains(' ') || !url.isValid() || url.host().isEmpty() ||
        !url.userName().isEmpty())
        throw Error(Error::Kind::Settings, QStringLiteral("malformed address"));
    const QString scheme = url.scheme().toLower();
    const QString host = url.host();
    if (scheme == QLatin1String("http")) {
        if (!(s.allowLoopbackHttp && isLoopback(host)))
            throw Error(Error::Kind::Insecure, QStringLiteral("the address of %1 is not HTTPS; plain http is refused").arg(host));
    } else if (scheme != QLatin1String("https")) {
        throw Error(Error::Kind::Insecure, QStringLiteral("the address of %1 is not HTTPS").arg(host));
    }

    SList headerList;
    for (const Header &h : request.headers) {
        if (!validHeaderName(h.first) || hasControl(h.second))
            throw Error(Error::Kind::Settings, QStringLiteral("malformed request header '%1'").arg(QString::fromLatin1(h.first.left(60))));
        // "Name;" is curl's way of sending a header with an empty value.
        headerList.add(h.second.isEmpty() ? h.first + ';' : h.first + ": " + h.second);
    }
    headerList.add("Expect:");

    CURL *c = api().easy_init();
    if (!c)
        throw Error(Error::Kind::Transport, QStringLiteral("cannot start the HTTP client"));
    const std::unique_ptr<CURL, void (*)(CURL *)> guard(c, api().easy_cleanup);

    char errorBuffer[CURL_ERROR_SIZE] = {};
    Received received;
    received.limit = qMax<qint64>(0, s.maxResponseBytes);
    const QByteArray caFile = s.caFile.toLocal8Bit();
    const char *protocols = s.allowLoopbackHttp ? "http,https" : "https";

    api().easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    api().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    api().easy_setopt(c, CURLOPT_PROTOCOLS_STR, protocols);
    api().easy_setopt(c, CURLOPT_URL, rawUrl.constData());
    api().easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    api().easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty())
        api().easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    // Loopback never goes through a proxy.
    api().easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    const QByteArray proxy = s.proxy.toUtf8(), proxyUser = s.proxyUser.toUtf8(), proxyPassword = s.proxyPassword.toUtf8();
    if (!proxy.isEmpty()) {
        api().easy_setopt(c, CURLOPT_PROXY, proxy.constData());
        if (!proxyUser.isEmpty()) {
            api().easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            api().easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
        }
    }
    curl_blob certificate{const_cast<char *>(s.clientPkcs12.constData()), size_t(s.clientPkcs12.size()), CURL_BLOB_NOCOPY};
    if (!s.clientPkcs12.isEmpty()) {
        api().easy_setopt(c, CURLOPT_SSLCERT_BLOB, &certificate);
        api().easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
        api().easy_setopt(c, CURLOPT_KEYPASSWD, s.clientPkcs12Password.constData());
    }
    if (s.maxRedirects > 0) {
        api().easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        api().easy_setopt(c, CURLOPT_MAXREDIRS, long(s.maxRedirects));
        api().easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    }
    api().easy_setopt(c, CURLOPT_HTTPHEADER, headerList.list);
    if (method == "GET") {
        api().easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        if (method != "POST")
            api().easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.constData());
        if (method == "POST" || !request.body.isEmpty()) {
            api().easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
            api().easy_setopt(c, CURLOPT_POSTFIELDS, request.body.constData());
        }
    }
    api().easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    api().easy_setopt(c, CURLOPT_WRITEDATA, &received);
    api().easy_setopt(c, CURLOPT_HEADERFUNCTION, writeHeader);
    api().easy_setopt(c, CURLOPT_HEADERDATA, &received);
    api().easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(received.limit));
    api().easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(qMax(1, s.connectTimeoutSeconds)));
    api().easy_setopt(c, CURLOPT_TIMEOUT, long(qMax(1, s.timeoutSeconds)));

    const CURLcode rc = api().easy_perform(c);
    if (rc != CURLE_OK) {
        if (received.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
            throw Error(Error::Kind::TooLarge, QStringLiteral("the reply of %1 is larger than %2 bytes").arg(host).arg(received.limit));
        QString text = QString::fromUtf8(api().easy_strerror(rc));
        const QString detail = QString::fromUtf8(errorBuffer).trimmed();
        if (!detail.isEmpty() && detail != text)
            text += QStringLiteral(": ") + detail;
        const Error::Kind kind = rc == CURLE_OPERATION_TIMEDOUT ? Error::Kind::Timeout
                               : rc == CURLE_UNSUPPORTED_PROTOCOL ? Error::Kind::Insecure
                                                                  : Error::Kind::Transport;
        throw Error(kind, QStringLiteral("HTTPS request to %1 failed: %2").arg(host, scrub(text, url, request.headers)));
    }
    Response response;
    long status = 0;
    api().easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    response.status = int(status);
    response.headers = std::move(received.headers);
    response.body = std::move(received.body);
    return response;
}

QString buildUrl(const QString &base, const QStringList &pieces, const QueryItems &query)
{
    QString url = base;
    for (const QString &piece : pieces) {
        if (!url.endsWith(u'/'))
            url += u'/';
        // A "." or ".." piece is a name, not a step up the path.
        if (piece == QLatin1String(".") || piece == QLatin1String(".."))
            url += QString(piece).replace(u'.', QLatin1String("%2E"));
        else
            url += QString::fromLatin1(QUrl::toPercentEncoding(piece));
    }
    for (qsizetype i = 0; i < query.size(); ++i) {
        url += (i == 0 && !url.contains(u'?')) ? u'?' : u'&';
        url += QString::fromLatin1(QUrl::toPercentEncoding(query[i].first)) + u'=' +
               QString::fromLatin1(QUrl::toPercentEncoding(query[i].second));
    }
    return url;
}

}
