#pragma once
#include <QString>
#include <source_location>
#include <stdexcept>

namespace db {

// Every failure of the database layer. The message is what an operator reads.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message, std::source_location where = std::source_location::current());
    QString message() const { return message_; }
    const std::source_location &where() const { return where_; }

private:
    QString message_;
    std::source_location where_;
};

// A login refused by the server: wrong user or password, or no access to the database.
class LoginError : public Error {
public:
    using Error::Error;
};

}
