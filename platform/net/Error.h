#pragma once
#include <QString>
#include <stdexcept>

namespace net {

// Every failure of the network layer. The message names at most the host: an address's path
// and query and the values of headers may carry tokens, and never reach it.
class Error : public std::runtime_error {
public:
    enum class Kind {
        Settings,   // a malformed address, method or header
        Insecure,   // not HTTPS (or a redirect away from it)
        Transport,  // connection, TLS (the certificate among it), sending or receiving
        Timeout,    // the connection or the whole exchange took longer than allowed
        TooLarge,   // the reply passed the size limit
        Json,       // a reply body that is not the JSON object expected
    };
    Error(Kind kind, const QString &message);
    Kind kind() const { return kind_; }
    QString message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

}
