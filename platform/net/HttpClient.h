#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace net {

using Header = QPair<QByteArray, QByteArray>;
using Headers = QList<Header>;

struct Request {
    QByteArray method = "GET";  // GET, POST, PUT, PATCH or DELETE
    QString url;
    Headers headers;            // an empty value is sent as an empty header, not dropped
    QByteArray body;
};

struct Response {
    int status = 0;
    Headers headers;            // of the last reply, names as received
    QByteArray body;
    bool ok() const { return status >= 200 && status < 300; }
    // The first header of that name, compared without case; empty when absent.
    QByteArray header(const QByteArray &name) const;
};

struct ClientSettings {
    QString caFile;                  // PEM file of the certificates to trust instead of the system's
    int connectTimeoutSeconds = 15;
    int timeoutSeconds = 60;         // the whole exchange
    qint64 maxResponseBytes = 8 << 20;
    int maxRedirects = 0;            // followed only to https addresses
    // Tests only: lets plain http through, and only to 127.0.0.1, ::1 or localhost.
    bool allowLoopbackHttp = false;
    // The client certificate presented to the peer: a PKCS#12 file's bytes and its password.
    QByteArray clientPkcs12;
    QByteArray clientPkcs12Password;
    // An HTTP proxy ("host:port") and its login; empty goes direct.
    QString proxy;
    QString proxyUser;
    QString proxyPassword;
};

// HTTPS on libcurl, one synchronous exchange per call. The peer's certificate and host name
// are always checked. A reply with any status is returned; Error is raised for what keeps a
// reply from arriving whole.
class HttpClient {
public:
    explicit HttpClient(ClientSettings settings = {});
    const ClientSettings &settings() const { return settings_; }
    void setSettings(const ClientSettings &settings) { settings_ = settings; }

    Response send(const Request &request) const;
    Response get(const QString &url, const Headers &headers = {}) const;
    Response post(const QString &url, const Headers &headers, const QByteArray &body) const;
    Response del(const QString &url, const Headers &headers = {}) const;

private:
    ClientSettings settings_;
};

using QueryItems = QList<QPair<QString, QString>>;

// `base` with each piece appended as one path segment, percent-encoded whole ("/", "?", "#",
// blanks and accents in UTF-8 included), then the query items, names and values encoded.
QString buildUrl(const QString &base, const QStringList &pieces, const QueryItems &query = {});

}
