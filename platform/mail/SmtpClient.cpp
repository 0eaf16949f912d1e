#include "platform/mail/SmtpClient.h"
#include "platform/net/Curl.h"
#include "platform/mail/Error.h"

#include <QSysInfo>
#include <QUrl>

namespace mail {

namespace {

// libcurl, loaded the first time a message goes out.
const net::Curl &api()
{
    if (const net::Curl *c = net::curl())
        return *c;
    throw Error(Error::Kind::Transport, QStringLiteral("cannot start the SMTP client: libcurl is not installed"));
}

struct Upload {
    const QByteArray *data;
    qsizetype offset = 0;
};

size_t readUpload(char *buffer, size_t size, size_t count, void *user)
{
    auto *u = static_cast<Upload *>(user);
    const qsizetype n = qMin<qsizetype>(qsizetype(size * count), u->data->size() - u->offset);
    memcpy(buffer, u->data->constData() + u->offset, size_t(n));
    u->offset += n;
    return size_t(n);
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

bool validHost(const QString &host)
{
    if (host.isEmpty())
        return false;
    for (QChar c : host)
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u':' || c == u'_') || c.unicode() > 0x7e)
            return false;
    return true;
}

// What a secret may look like inside a transport message: as typed and as SASL sends it.
QString scrub(QString message, const ServerSettings &s)
{
    if (s.password.isEmpty())
        return message;
    const QByteArray pw = s.password.toUtf8();
    const QList<QByteArray> forms = {
        pw,
        pw.toBase64(),
        (QByteArray(1, '\0') + s.user.toUtf8() + QByteArray(1, '\0') + pw).toBase64(),
    };
    for (const QByteArray &f : forms)
        message.replace(QString::fromUtf8(f), QStringLiteral("***"));
    return message;
}

}

struct SmtpClient::Handle {
    CURL *curl = nullptr;
    ~Handle()
    {
        if (curl)
            api().easy_cleanup(curl);
    }
};

SmtpClient::SmtpClient() = default;
SmtpClient::~SmtpClient() = default;

void SmtpClient::setServer(const ServerSettings &s)
{
    if (!validHost(s.host))
        throw Error(Error::Kind::Settings, QStringLiteral("invalid SMTP host: '%1'").arg(s.host.left(100)));
    if (s.port <= 0 || s.port > 65535)
        throw Error(Error::Kind::Settings, QStringLiteral("invalid SMTP port: %1").arg(s.port));
    if (s.security == Security::None && !s.password.isEmpty())
        throw Error(Error::Kind::InsecureAuth,
                    QStringLiteral("the connection to %1 is not encrypted; credentials are not sent in clear text")
                        .arg(s.host));
    disconnect();
    settings_ = s;
}

void SmtpClient::disconnect() { handle_.reset(); }

void SmtpClient::send(const Message &message)
{
    if (settings_.host.isEmpty())
        throw Error(Error::Kind::Settings, QStringLiteral("no SMTP server set"));
    checkAddress(message.from.address);
    const QByteArray data = buildMime(message);

    if (!handle_) {
        handle_ = std::make_unique<Handle>();
        handle_->curl = api().easy_init();
        if (!handle_->curl) {
            handle_.reset();
            throw Error(Error::Kind::Transport, QStringLiteral("cannot start the SMTP client"));
        }
    }
    CURL *c = handle_->curl;
    const ServerSettings &s = settings_;

    const bool implicit = s.security == Security::ImplicitTls;
    const QString host = s.host.contains(u':') ? u'[' + s.host + u']' : s.host;
    // The URL's path is the name the client gives in EHLO.
    QString ehlo = QSysInfo::machineHostName();
    if (ehlo.isEmpty())
        ehlo = QStringLiteral("localhost");
    const QByteArray url = (implicit ? QByteArrayLiteral("smtps://") : QByteArrayLiteral("smtp://")) +
                           host.toLatin1() + ':' + QByteArray::number(s.port) + '/' +
                           QUrl::toPercentEncoding(ehlo);

    const bool credentials = !s.password.isEmpty();
    long useSsl = CURLUSESSL_NONE;
    switch (s.security) {
    case Security::None: useSsl = CURLUSESSL_NONE; break;
    // Credentials never cross a clear connection: with them, STARTTLS is required.
    case Security::StartTlsIfOffered: useSsl = credentials ? CURLUSESSL_ALL : CURLUSESSL_TRY; break;
    case Security::StartTls:
    case Security::ImplicitTls: useSsl = CURLUSESSL_ALL; break;
    }
    if (credentials && useSsl != CURLUSESSL_ALL)
        throw Error(Error::Kind::InsecureAuth,
                    QStringLiteral("the connection to %1 is not encrypted; credentials are not sent in clear text")
                        .arg(s.host));

    SList rcpt;
    for (const QList<Address> *list : {&message.to, &message.cc, &message.bcc})
        for (const Address &a : *list)
            rcpt.add('<' + a.address.toLatin1() + '>');
    const QByteArray from = '<' + message.from.address.toLatin1() + '>';
    const QByteArray user = s.user.toUtf8(), password = s.password.toUtf8();
    const QByteArray caFile = s.caFile.toLocal8Bit();
    const QByteArray loginOptions =
        s.authMechanism.isEmpty() ? QByteArray() : "AUTH=" + s.authMechanism.toLatin1();

    char errorBuffer[CURL_ERROR_SIZE] = {};
    Upload upload{&data};

    api().easy_reset(c);
    api().easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    api().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    api().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    api().easy_setopt(c, CURLOPT_URL, url.constData());
    api().easy_setopt(c, CURLOPT_USE_SSL, useSsl);
    api().easy_setopt(c, CURLOPT_SSL_VERIFYPEER, s.verifyPeer ? 1L : 0L);
    api().easy_setopt(c, CURLOPT_SSL_VERIFYHOST, s.verifyPeer ? 2L : 0L);
    if (!caFile.isEmpty())
        api().easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
    if (credentials) {
        api().easy_setopt(c, CURLOPT_USERNAME, user.constData());
        api().easy_setopt(c, CURLOPT_PASSWORD, password.constData());
        if (!loginOptions.isEmpty())
            api().easy_setopt(c, CURLOPT_LOGIN_OPTIONS, loginOptions.constData());
    }
    api().easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    api().easy_setopt(c, CURLOPT_MAIL_RCPT, rcpt.list);
    api().easy_setopt(c, CURLOPT_UPLOAD, 1L);
    api().easy_setopt(c, CURLOPT_READFUNCTION, readUpload);
    api().easy_setopt(c, CURLOPT_READDATA, &upload);
    api().easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(data.size()));
    api().easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(qMax(1, s.connectTimeoutSeconds)));
    api().easy_setopt(c, CURLOPT_TIMEOUT, long(qMax(1, s.timeoutSeconds)));

    const CURLcode rc = api().easy_perform(c);
    // The buffers above die with this call; nothing of them may stay on the handle.
    api().easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);
    api().easy_setopt(c, CURLOPT_MAIL_RCPT, nullptr);
    api().easy_setopt(c, CURLOPT_READDATA, nullptr);
    if (rc != CURLE_OK) {
        QString text = QString::fromUtf8(api().easy_strerror(rc));
        const QString detail = QString::fromUtf8(errorBuffer).trimmed();
        if (!detail.isEmpty() && detail != text)
            text += QStringLiteral(": ") + detail;
        // A failed exchange leaves the connection in an unknown state.
        disconnect();
        throw Error(Error::Kind::Transport, scrub(text, s));
    }
}

void send(const ServerSettings &settings, const Message &message)
{
    SmtpClient client;
    client.setServer(settings);
    client.send(message);
    client.disconnect();
}

}
