/*
 * Runs a scripted SMTP server on a background thread and records what each client does. The
 * constructor prepares certificate and socket and starts run(), which accepts connections one
 * after another and hands each to serve(). There a Connection carries the lines, in clear or over
 * TLS, while the command loop fills a Session that is stored under the mutex at the end. wait()
 * joins the thread before returning the sessions. Deadlines on accepting and reading keep a stuck
 * client from blocking a test forever.
 */
#include "platform/mail/servidor/SmtpTestServer.h"

#include "platform/tlsteste/Loopback.h"
#include "platform/tlsteste/TlsTestIdentity.h"

#include <QFile>
#include <chrono>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace smtptest {

using Clock = std::chrono::steady_clock;

// Inside Server this name hides the namespace's Tls, which is why serve() spells out smtptest::Tls
// when it compares the mode.
struct Server::Tls {
    explicit Tls(const QString &pemFile) : identity(pemFile) {}
    tlstest::Identity identity;
};

namespace {

// Owns the accepted socket and, after startTls, the TLS state on top of it. The deadline is one
// fixed point in time for the whole connection, so a client sending in small bits cannot extend
// it.
class Connection {
public:
    Connection(int fd, Clock::time_point deadline) : fd_(fd), deadline_(deadline) {}
    ~Connection()
    {
        // TLS ends first because SSL_shutdown still needs the socket to send its closing alert.
        // SSL_free does not close a descriptor given through SSL_set_fd, so the close below is
        // needed.
        if (ssl_) {
            SSL_shutdown(ssl_);
            SSL_free(ssl_);
        }
        ::close(fd_);
    }
    bool tls() const { return ssl_ != nullptr; }

    bool startTls(SSL_CTX *ctx)
    {
        ssl_ = SSL_new(ctx);
        SSL_set_fd(ssl_, fd_);
        // SSL_accept may need several rounds; the loop retries while OpenSSL asks for more I/O and
        // the deadline allows it. After a failure ssl_ stays set and the destructor frees it.
        while (true) {
            const int rc = SSL_accept(ssl_);
            if (rc == 1)
                return true;
            const int err = SSL_get_error(ssl_, rc);
            if ((err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE) || !waitReadable())
                return false;
        }
    }

    // Appends the CRLF, so callers pass bare lines. Send results are ignored: a lost client shows
    // up at the next readLine. On a clear socket MSG_NOSIGNAL keeps a closed peer from raising
    // SIGPIPE and ending the test process.
    void write(const QByteArray &line)
    {
        const QByteArray out = line + "\r\n";
        if (ssl_)
            SSL_write(ssl_, out.constData(), int(out.size()));
        else
            (void)::send(fd_, out.constData(), size_t(out.size()), MSG_NOSIGNAL);
    }

    // A line without its CRLF; false at the end of the stream, on an error or at the deadline.
    bool readLine(QByteArray &line)
    {
        while (true) {
            // The buffer is searched before reading, since one read may bring several lines; what
            // follows the line stays for the next call.
            const int nl = buffer_.indexOf('\n');
            if (nl >= 0) {
                line = buffer_.left(nl);
                if (line.endsWith('\r'))
                    line.chop(1);
                buffer_.remove(0, nl + 1);
                return true;
            }
            // Gives up on a line that has no end after more than 1048576 bytes.
            if (buffer_.size() > 1 << 20)
                return false;
            char chunk[4096];
            int n;
            if (ssl_) {
                // Bytes OpenSSL has already decrypted are invisible to poll. A full record of
                // 16384 bytes leaves 12288 pending after one 4096-byte read, and polling then
                // could wait for data that is already here.
                if (SSL_pending(ssl_) == 0 && !waitReadable())
                    return false;
                n = SSL_read(ssl_, chunk, sizeof chunk);
                if (n <= 0) {
                    const int err = SSL_get_error(ssl_, n);
                    // Not an error: a whole record has not arrived yet, so the loop waits again.
                    if (err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE)
                        continue;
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
        }
    }

private:
    bool waitReadable()
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now()).count();
        // A negative timeout would make poll wait without limit, so an expired deadline must
        // return here. Less than a millisecond left rounds down to 0 and counts as expired.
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

}

Server::Server(Options options) : options_(std::move(options))
{
    caFile_ = dir_.filePath(QStringLiteral("servidor.pem"));
    tls_ = std::make_unique<Tls>(caFile_);

    listenFd_ = tlstest::ListenOnLoopback(4, port_);
    // Started last, because run() uses the options, the TLS identity and the listening socket at
    // once.
    thread_ = std::thread([this] { run(); });
}

Server::~Server()
{
    // run() checks the flag between accepts and serve() between commands; a read in progress still
    // lasts until data or its deadline. The socket is closed after the join, when the thread no
    // longer uses it.
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listenFd_ >= 0)
        ::close(listenFd_);
}

// Blocks until run() ends, by reaching maxConnections or the deadline, so the list is complete. A
// second call finds nothing to join and returns the same sessions.
QList<Session> Server::wait()
{
    if (thread_.joinable())
        thread_.join();
    std::lock_guard lock(mutex_);
    return sessions_;
}

void Server::run()
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(options_.deadlineMs);
    for (int served = 0; served < options_.maxConnections && !stop_ && Clock::now() < deadline;) {
        // The short wait of 100 ms lets the loop look at stop_ and the deadline regularly.
        // Timeouts do not count as served.
        const int fd = tlstest::AcceptWithin(listenFd_, 100);
        if (fd < 0)
            continue;
        ++served;
        serve(fd);
    }
}

void Server::serve(int fd)
{
    // Counted anew from the accept: with 1500 ms, a client arriving just before run()'s deadline
    // can keep the thread busy for nearly 3000 ms in all.
    const auto deadline = Clock::now() + std::chrono::milliseconds(options_.deadlineMs);
    Connection c(fd, deadline);
    Session s;
    Envelope envelope;
    // Runs on both ways out, so a connection whose handshake failed is recorded too. It reads c,
    // which must still be alive.
    const auto finish = [&] {
        s.tlsActive = c.tls();
        std::lock_guard lock(mutex_);
        sessions_ << s;
    };
    // With implicit TLS the handshake comes before the greeting.
    if (options_.tls == smtptest::Tls::Implicit && !c.startTls(tls_->identity.context()))
        return finish();
    c.write("220 127.0.0.1 ESMTP tessela-test");

    QByteArray line;
    for (int n = 0; n < options_.maxCommands && !stop_ && c.readLine(line); ++n) {
        // Recorded before it is handled, so refused and unknown commands show up in the tests as
        // well.
        s.commands << QString::fromUtf8(line);
        const qsizetype space = line.indexOf(' ');
        const QByteArray verb = (space >= 0 ? line.left(space) : line).toUpper();
        const QByteArray arg = space >= 0 ? line.mid(space + 1).trimmed() : QByteArray();
        if (verb == "EHLO" || verb == "HELO") {
            QList<QByteArray> caps{"127.0.0.1 greets you", "SIZE 10485760", "8BITMIME"};
            if (options_.tls == smtptest::Tls::StartTls && !c.tls())
                caps << "STARTTLS";
            // AUTH is offered on a clear connection too: the client must refuse it by itself.
            if (!options_.authMechanisms.isEmpty())
                caps << "AUTH " + options_.authMechanisms.join(u' ').toLatin1();
            // SMTP marks the last line of a reply with a space after the code and the earlier ones
            // with '-'. With five capabilities, four get "250-" and the fifth "250 ".
            for (int i = 0; i < caps.size(); ++i)
                c.write((i + 1 < caps.size() ? "250-" : "250 ") + caps[i]);
        } else if (verb == "STARTTLS" && options_.tls == smtptest::Tls::StartTls && !c.tls()) {
            c.write("220 2.0.0 Ready to start TLS");
            if (!c.startTls(tls_->identity.context()))
                break;
        } else if (verb == "AUTH") {
            // The slip is noted and the exchange goes on, so a test can see exactly what the
            // client gave away.
            if (!c.tls())
                s.authOnClear = true;
            const QList<QByteArray> words = arg.split(' ');
            const QByteArray mech = words.value(0).toUpper();
            QByteArray user, password;
            if (mech == "PLAIN") {
                // The credentials may follow on the AUTH line or come after an empty 334 prompt.
                // Decoded they read NUL, user, NUL, password, so the split puts the user at index
                // 1 and the password at 2; value() yields an empty array for a missing piece.
                QByteArray response = words.value(1);
                if (response.isEmpty()) {
                    c.write("334 ");
                    if (!c.readLine(response))
                        break;
                }
                const QList<QByteArray> pieces = QByteArray::fromBase64(response).split('\0');
                user = pieces.value(1);
                password = pieces.value(2);
            } else if (mech == "LOGIN") {
                // The user may already stand on the AUTH line; the password is always asked for.
                // If the client hangs up midway, break leaves the command loop and the session is
                // still recorded.
                QByteArray u = words.value(1), p;
                if (u.isEmpty()) {
                    c.write("334 VXNlcm5hbWU6");
                    if (!c.readLine(u))
                        break;
                }
                c.write("334 UGFzc3dvcmQ6");
                if (!c.readLine(p))
                    break;
                user = QByteArray::fromBase64(u);
                password = QByteArray::fromBase64(p);
            } else {
                c.write("504 5.5.4 Unrecognized authentication type");
                continue;
            }
            s.authUser = QString::fromUtf8(user);
            s.authPassword = QString::fromUtf8(password);
            if (s.authUser == options_.user && s.authPassword == options_.password) {
                s.authenticated = true;
                c.write("235 2.7.0 Authentication successful");
            } else {
                c.write("535 5.7.8 Authentication credentials invalid");
            }
        } else if (verb == "MAIL") {
            // A configured user makes login mandatory; an empty one turns the server into an open
            // relay for the test.
            if (!options_.user.isEmpty() && !s.authenticated) {
                c.write("530 5.7.0 Authentication required");
                continue;
            }
            s.mailFrom = QString::fromUtf8(arg.mid(arg.indexOf('<') + 1, arg.indexOf('>') - arg.indexOf('<') - 1));
            envelope = Envelope{s.mailFrom, {}, {}};
            c.write("250 2.1.0 OK");
        } else if (verb == "RCPT") {
            // The session's list grows over all messages of the connection, while the envelope's
            // list starts empty at each MAIL.
            s.rcptTo << QString::fromUtf8(arg.mid(arg.indexOf('<') + 1, arg.indexOf('>') - arg.indexOf('<') - 1));
            envelope.rcptTo << s.rcptTo.last();
            c.write("250 2.1.5 OK");
        } else if (verb == "DATA") {
            c.write("354 End data with <CR><LF>.<CR><LF>");
            QByteArray body;
            bool ended = false;
            for (int lines = 0; lines < 200000 && c.readLine(line); ++lines) {
                if (line == ".") {
                    ended = true;
                    break;
                }
                // Undoes the client's dot doubling: "..linha" becomes ".linha". The test for the
                // lone "." has to come first, or the end mark would be stripped to an empty line.
                if (line.startsWith('.'))
                    line.remove(0, 1);
                body += line + "\r\n";
            }
            // A message cut off before its final dot is not stored, so non-empty data in a session
            // means a complete message arrived.
            if (!ended)
                break;
            // data holds the latest message alone; messages keeps them all, each with its own
            // envelope.
            s.data = body;
            envelope.data = body;
            s.messages << envelope;
            c.write("250 2.0.0 OK queued");
        } else if (verb == "QUIT") {
            c.write("221 2.0.0 Bye");
            break;
        } else if (verb == "RSET" || verb == "NOOP") {
            c.write("250 2.0.0 OK");
        } else {
            c.write("502 5.5.2 Command not recognized");
        }
    }
    finish();
}

}
