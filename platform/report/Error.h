#pragma once
#include <QString>
#include <stdexcept>

namespace report {

// Every failure of the report engine. The message is what an operator reads.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message);
    QString message() const { return message_; }

private:
    QString message_;
};

// A model text that cannot be read (our XML format, or a file of another engine).
class FormatError : public Error {
public:
    using Error::Error;
};

}
