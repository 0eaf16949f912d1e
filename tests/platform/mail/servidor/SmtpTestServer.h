#pragma once
// A small SMTP server on 127.0.0.1 for the tests: one thread, an ephemeral port, a
// self-signed certificate made at run time, loops bounded in count and time.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace smtptest {

enum class Tls { None, StartTls, Implicit };

struct Options {
    Tls tls = Tls::StartTls;
    QStringList authMechanisms = {QStringLiteral("PLAIN"), QStringLiteral("LOGIN")};
    QString user, password;  // AUTH is required for MAIL FROM when user is set
    int maxConnections = 1;
    int deadlineMs = 15000;  // the server stops by itself after this
    int maxCommands = 200;   // per connection
};

// One message of a session: the envelope of its MAIL FROM and the data after it.
struct Envelope {
    QString mailFrom;
    QStringList rcptTo;
    QByteArray data;
};

struct Session {
    QStringList commands;        // every line received outside DATA, as received
    bool tlsActive = false;      // at the end of the session
    bool authOnClear = false;    // an AUTH came before TLS
    bool authenticated = false;
    QString authUser, authPassword;
    QString mailFrom;
    QStringList rcptTo;
    QByteArray data;             // the message, dot-unstuffed, CRLF lines (the last one)
    QList<Envelope> messages;    // every message, in order, when a connection sends several
};

class Server {
public:
    explicit Server(Options options);
    ~Server();  // stops and joins
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    int port() const { return port_; }
    // The server's certificate (PEM), for the client to trust.
    QString caFile() const { return caFile_; }
    // Waits until the thread ends (all connections served or the deadline) and returns the
    // sessions it saw.
    QList<Session> wait();

private:
    void run();
    void serve(int fd);

    Options options_;
    QTemporaryDir dir_;
    QString caFile_;
    int listenFd_ = -1;
    int port_ = 0;
    struct Tls;
    std::unique_ptr<Tls> tls_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    QList<Session> sessions_;
};

}
