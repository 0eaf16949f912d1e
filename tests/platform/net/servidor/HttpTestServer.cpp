/*
 * Accepts loopback connections on one thread and answers one request on each, over TLS or in the
 * clear. The constructor prepares the certificate and the socket and then starts run(), which
 * hands each accepted descriptor to serve(). There a Connection does the handshake and the
 * buffered reads, the request is recorded, and the reply is picked, delayed if asked and written.
 * The test's thread and the server's share the replies, handlers and requests under mutex_, while
 * stop_ and connections_ are atomic.
 */
#include "platform/net/servidor/HttpTestServer.h"

#include "platform/tlsteste/Loopback.h"
#include "platform/tlsteste/TlsTestIdentity.h"

#include <chrono>
#include <csignal>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace httptest {

using Clock = std::chrono::steady_clock;

struct Server::Tls {
    explicit Tls(const QString &pemFile) : identity(pemFile) {}
    tlstest::Identity identity;
};

// The first match wins when a name is repeated. An absent header and an empty one look the same
// here; hasHeader() tells them apart.
QByteArray Request::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

bool Request::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {

// Owns the descriptor and the TLS state and frees both when serve() returns, by whatever path. The
// deadline is one point in time for the whole connection, so a client that sends a byte now and
// then does not extend it.
class Connection {
public:
    Connection(int fd, Clock::time_point deadline) : fd_(fd), deadline_(deadline) {}
    ~Connection()
    {
        // The TLS goodbye is written to the socket, so it must come before the close. It also
        // marks the end of a body sent without a length.
        if (ssl_) {
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
        ::close(fd_);
    }

    bool startTls(SSL_CTX *ctx)
    {
        ssl_ = SSL_new(ctx);
        SSL_set_fd(ssl_, fd_);
        while (true) {
            const int rc = SSL_accept(ssl_);
            if (rc == 1)
                return true;
            const int err = SSL_get_error(ssl_, rc);
            if ((err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE) || !waitReadable())
                return false;
        }
    }

    SSL *ssl() const { return ssl_; }

    // SSL_write has no flag against SIGPIPE as send() does, so the TLS branch relies on the signal
    // being ignored, which the server's constructor sets up.
    void write(const QByteArray &data)
    {
        if (ssl_)
            SSL_write(ssl_, data.constData(), int(data.size()));
        else
            (void)::send(fd_, data.constData(), size_t(data.size()), MSG_NOSIGNAL);
    }

    // A line without its CRLF; false at the end of the stream, on an error or at the deadline.
    bool readLine(QByteArray &line)
    {
        while (true) {
            const qsizetype nl = buffer_.indexOf('\n');
            if (nl >= 0) {
                // What follows the line stays in buffer_ for the next read: from "GET /x
                // HTTP/1.1\r\nHost" the line is "GET /x HTTP/1.1" and "Host" remains.
                line = buffer_.left(nl);
                if (line.endsWith('\r'))
                    line.chop(1);
                buffer_.remove(0, nl + 1);
                return true;
            }
            // Gives up once more than 65536 bytes are held without a line end, so an endless line
            // cannot grow the buffer without bound.
            if (buffer_.size() > 1 << 16 || !fill())
                return false;
        }
    }

    // Uses up what readLine() left in the buffer before it reads more. With n at zero it succeeds
    // at once without touching the socket, which is what a GET without a body needs.
    bool readExact(qsizetype n, QByteArray &out)
    {
        while (buffer_.size() < n)
            if (!fill())
                return false;
        out = buffer_.left(n);
        buffer_.remove(0, n);
        return true;
    }

private:
    bool fill()
    {
        char chunk[4096];
        int n;
        if (ssl_) {
            while (true) {
                // OpenSSL may already hold decrypted bytes that poll() cannot see. Waiting on the
                // socket then could last until the deadline with the data at hand.
                if (SSL_pending(ssl_) == 0 && !waitReadable())
                    return false;
                n = SSL_read(ssl_, chunk, sizeof chunk);
                if (n > 0)
                    break;
                const int err = SSL_get_error(ssl_, n);
                if (err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE)
                    return false;
            }
        } else {
            if (!waitReadable())
                return false;
            n = int(::recv(fd_, chunk, sizeof chunk, 0));
            if (n <= 0)
                return false;
        }
        buffer_.append(chunk, n);
        return true;
    }

    bool waitReadable()
    {
        // Cut down to whole milliseconds, so less than one left counts as expired. This also keeps
        // a negative number from poll(), which would wait forever.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, int(left)) > 0;
    }

    int fd_;
    SSL *ssl_ = nullptr;
    Clock::time_point deadline_;
    QByteArray buffer_;
};

QByteArray reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

}

// The certificate, the TLS context and the listening socket are ready before the thread starts, so
// run() finds them complete and port() is valid as soon as the constructor returns.
Server::Server(Options options) : options_(options)
{
    // A client that hangs up mid-reply must not kill the test program.
    std::signal(SIGPIPE, SIG_IGN);
    caFile_ = dir_.filePath(QStringLiteral("servidor.pem"));
    tls_ = std::make_unique<Tls>(caFile_);
    // Asks for a certificate, and the callback accepts whichever one comes. Without the flag that
    // makes one mandatory, a client that has none still gets through.
    if (options_.askClientCertificate)
        SSL_CTX_set_verify(tls_->identity.context(), SSL_VERIFY_PEER, [](int, X509_STORE_CTX *) { return 1; });

    listenFd_ = tlstest::ListenOnLoopback(8, port_);
    thread_ = std::thread([this] { run(); });
}

// The socket is closed after the join because run() uses it until then. The join can wait for a
// connection still being read, at most until that connection's deadline.
Server::~Server()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listenFd_ >= 0)
        ::close(listenFd_);
}

QString Server::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(options_.tls ? u"https" : u"http").arg(port_);
}

void Server::setReply(const QByteArray &path, const Reply &reply)
{
    std::lock_guard lock(mutex_);
    replies_.insert(path, reply);
}

void Server::setHandler(const QByteArray &path, std::function<Reply(const Request &)> handler)
{
    std::lock_guard lock(mutex_);
    handlers_.insert(path, std::move(handler));
}

QList<Request> Server::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

void Server::run()
{
    // Accepts until the test ends it: a clock from the server's start would close it on a busy
    // machine before a slow fixture sends its first request.
    while (connections_ < options_.maxConnections && !stop_) {
        const int fd = tlstest::AcceptWithin(listenFd_, 50);
        if (fd < 0)
            continue;
        ++connections_;
        serve(fd);
    }
}

void Server::serve(int fd)
{
    // The option can shorten the time but not take it past 10 s: the default of 15000 gives 10000,
    // and 2000 stays 2000.
    Connection c(fd, Clock::now() + std::chrono::milliseconds(qMin(options_.deadlineMs, 10000)));
    if (options_.tls && !c.startTls(tls_->identity.context()))
        return;
    QByteArray line;
    if (!c.readLine(line))
        return;
    const QList<QByteArray> words = line.split(' ');
    // Method, target and version, split at single spaces. A target with a raw space gives four
    // words, and the connection is dropped without a reply.
    if (words.size() != 3)
        return;
    Request r;
    if (options_.tls && options_.askClientCertificate)
        if (X509 *peer = SSL_get1_peer_certificate(c.ssl())) {
            // Starting from null makes i2d_X509 allocate the buffer, hence the OPENSSL_free; the
            // certificate itself is a counted reference that X509_free gives back.
            unsigned char *der = nullptr;
            const int n = i2d_X509(peer, &der);
            if (n > 0)
                r.clientCertificate = QByteArray(reinterpret_cast<const char *>(der), n);
            OPENSSL_free(der);
            X509_free(peer);
        }
    r.method = words[0];
    r.target = words[1];
    // "/a?x=1" gives "/a". Nothing is decoded, so the paths given to setReply() must be in their
    // encoded form.
    r.path = r.target.left(r.target.indexOf('?') >= 0 ? r.target.indexOf('?') : r.target.size());
    qsizetype length = 0;
    for (int n = 0; n < 200; ++n) {
        if (!c.readLine(line))
            return;
        if (line.isEmpty())
            break;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return;
        r.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        if (r.headers.last().first.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = r.headers.last().second.toLongLong();
    }
    // A missing or unreadable Content-Length leaves zero, that is, an empty body. Above 1048576
    // bytes the request is dropped and not recorded.
    if (length < 0 || length > (1 << 20) || !c.readExact(length, r.body))
        return;

    Reply reply{404, {}, "not found", 0, true};
    std::function<Reply(const Request &)> handler;
    {
        // The reply and the handler are copied out so that the lock is free during the handler and
        // the delay. A handler may thus call setReply(), and the test can read the request while
        // its reply is still waiting.
        std::lock_guard lock(mutex_);
        requests_ << r;
        reply = replies_.value(r.path, reply);
        handler = handlers_.value(r.path);
    }
    if (handler)
        reply = handler(r);
    const auto until = Clock::now() + std::chrono::milliseconds(reply.delayMs);
    // Sleeps in short steps so that the destructor does not have to wait out a long delay; a reply
    // still pending at that point is not sent.
    while (!stop_ && Clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (stop_)
        return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    if (reply.withLength)
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    for (const auto &h : reply.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "\r\n" + reply.body;
    c.write(out);
}

}
