#pragma once
#include <QString>
#include <stdexcept>

namespace db::tsql {

// A statement the translator cannot turn into SQLite; the message names the construct.
class TranslationError : public std::runtime_error {
public:
    // number: the server's for that kind of error (102: a syntax error)
    explicit TranslationError(const QString &message, int number = 102)
        : std::runtime_error(message.toStdString()), message_(message), number_(number) {}
    QString message() const { return message_; }
    int number() const { return number_; }

    // The standard message for a construct SQLite has no form for.
    static TranslationError unsupported(const QString &construct)
    {
        return TranslationError(QStringLiteral("Construção de T-SQL não suportada pelo SQLite: ") + construct);
    }

private:
    QString message_;
    int number_ = 102;
};

}
