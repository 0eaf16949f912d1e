#pragma once
#include <QString>
#include <stdexcept>

namespace db::tsql {

// A statement the translator cannot turn into SQLite; the message names the construct.
class TranslationError : public std::runtime_error {
public:
    explicit TranslationError(const QString &message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    QString message() const { return message_; }

    // The standard message for a construct SQLite has no form for.
    static TranslationError unsupported(const QString &construct)
    {
        return TranslationError(QStringLiteral("Construção de T-SQL não suportada pelo SQLite: ") + construct);
    }

private:
    QString message_;
};

}
