#pragma once
#include <QString>
#include <stdexcept>

namespace mail {

// Every failure of the mail layer. The message is the transport's own (curl's) or ours, and
// never holds the password.
class Error : public std::runtime_error {
public:
    enum class Kind {
        Address,        // a malformed or missing address
        Attachment,     // an attachment that cannot be read
        Settings,       // host, port or security settings that cannot be used
        InsecureAuth,   // credentials would cross an unencrypted connection
        Transport,      // connection, TLS, authentication or sending
    };
    Error(Kind kind, const QString &message);
    Kind kind() const { return kind_; }
    QString message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

}
