#pragma once
// A small HTTPS server on 127.0.0.1 for the tests: one thread, an ephemeral port, a
// self-signed certificate made at run time, one request per connection, loops bounded in
// count and time. It records every request and answers with the reply set for its path.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <memory>
#include <mutex>
#include <functional>
#include <thread>

namespace httptest {

struct Reply {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int delayMs = 0;  // before the reply is written
    bool withLength = true;  // without, the body ends when the connection closes
};

struct Request {
    QByteArray method;
    QByteArray target;  // as sent: the path and the query, still percent-encoded
    QByteArray path;    // the target without its query
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray clientCertificate;  // DER of the certificate the client presented; empty when none
    // The first header of that name, compared without case; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

struct Options {
    bool tls = true;
    int deadlineMs = 15000;   // a connection is dropped when it has not sent its request by then
    int maxConnections = 50;
    // Asks the client for its certificate during the handshake (any one is taken, none too) and
    // records it with the request.
    bool askClientCertificate = false;
};

class Server {
public:
    explicit Server(Options options = {});
    ~Server();  // stops and joins
    Server(const Server &) = delete;
    Server &operator=(const Server &) = delete;

    int port() const { return port_; }
    // "https://127.0.0.1:<port>" (or http without TLS), without a trailing slash.
    QString baseUrl() const;
    // The server's certificate (PEM), for the client to trust.
    QString caFile() const { return caFile_; }

    // The reply for requests whose path (encoded, without the query) is `path`; others get 404.
    void setReply(const QByteArray &path, const Reply &reply);
    // The reply made from each request to `path` (it runs on the server's thread); it stands
    // before a reply set for that path.
    void setHandler(const QByteArray &path, std::function<Reply(const Request &)> handler);
    // Requests read whole so far, in order of arrival.
    QList<Request> requests() const;
    // Connections accepted so far, including those whose TLS handshake failed.
    int connections() const { return connections_; }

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
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    QHash<QByteArray, Reply> replies_;
    QHash<QByteArray, std::function<Reply(const Request &)>> handlers_;
    QList<Request> requests_;
};

}
