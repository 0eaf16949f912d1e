#pragma once
#include <QByteArray>
#include <QString>
#include <exception>

namespace pascal {

// Every error of the interpreter: of the source, of a run, raised by the routine, its silent
// abort, or a limit. The message is the operator's text; the place is where it happened.
class Error : public std::exception {
public:
    enum class Kind {
        Syntax,  // the source does not parse; never reaches a try of the routine
        Runtime, // a fault while running, or an error raised by the host
        Raised,  // raise of the routine
        Abort,   // Abort: the silent abort, which the host swallows where it says so
        Limit,   // a step, time, depth or size limit, or the operator's interruption; no try catches it
    };

    Error(Kind kind, QString message, QString className = QString());

    Kind kind() const { return kind_; }
    const QString &message() const { return message_; }
    void setMessage(const QString &m);
    // The exception class a handler "on E: X do" matches: EConvertError, EDivByZero, EAbort, …
    const QString &className() const { return className_; }
    bool isAbort() const { return kind_ == Kind::Abort; }
    bool catchable() const { return kind_ == Kind::Runtime || kind_ == Kind::Raised || kind_ == Kind::Abort; }

    const QString &unit() const { return unit_; }
    const QString &routine() const { return routine_; }
    int line() const { return line_; }
    int column() const { return column_; }
    bool located() const { return line_ > 0; }
    void locate(const QString &unit, const QString &routine, int line, int column);

    // The message with its place: "Identificador não declarado: 'X' (unit 'U', linha 3, coluna 5)".
    QString text() const;
    const char *what() const noexcept override { return what_.constData(); }

private:
    void refresh();
    Kind kind_;
    QString message_, className_, unit_, routine_;
    int line_ = 0, column_ = 0;
    QByteArray what_;
};

} // namespace pascal
