#pragma once
#include "platform/mail/Message.h"

#include <QString>
#include <memory>

namespace mail {

enum class Security {
    None,               // clear text; credentials are refused
    StartTlsIfOffered,  // STARTTLS when offered; required as soon as credentials are sent
    StartTls,           // STARTTLS required
    ImplicitTls,        // TLS from the first byte (smtps)
};

struct ServerSettings {
    QString host;
    int port = 587;
    Security security = Security::StartTls;
    QString user;
    QString password;          // no AUTH at all while empty
    QString authMechanism;     // "PLAIN", "LOGIN", ...; empty lets the client choose
    QString caFile;            // PEM file of the certificates to trust instead of the system's
    bool verifyPeer = true;    // the server's certificate and host name
    int connectTimeoutSeconds = 30;
    int timeoutSeconds = 120;  // the whole exchange of one message
};

// An SMTP client on libcurl. The connection opens with the first send and stays open for
// the next until disconnect (or destruction). Failures raise Error with the transport's
// message; the password never reaches a message.
class SmtpClient {
public:
    SmtpClient();
    ~SmtpClient();
    SmtpClient(const SmtpClient &) = delete;
    SmtpClient &operator=(const SmtpClient &) = delete;

    // Checks and keeps the settings; a change of settings drops an open connection.
    void setServer(const ServerSettings &settings);
    const ServerSettings &server() const { return settings_; }

    // Sends to every To, Cc and Bcc address, from `message.from`.
    void send(const Message &message);
    void disconnect();

private:
    struct Handle;
    ServerSettings settings_;
    std::unique_ptr<Handle> handle_;
};

// One message over a connection of its own.
void send(const ServerSettings &settings, const Message &message);

}
