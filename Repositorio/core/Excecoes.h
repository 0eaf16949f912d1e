#pragma once
#include <QString>
#include <QStringList>
#include <source_location>
#include <stdexcept>

namespace db {
class Error;
}

// The silent abort: cancels an operation without a message. Never shown.
class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operação cancelada"; }
};

// A failure of the system's code with a Portuguese message for the operator and the place
// in our sources where it was raised.
class EErro : public std::runtime_error {
public:
    explicit EErro(const QString &mensagem, std::source_location onde = std::source_location::current())
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem), onde_(onde) {}
    QString Mensagem() const { return mensagem_; }
    const std::source_location &Onde() const { return onde_; }

private:
    QString mensagem_;
    std::source_location onde_;
};

// The message of any exception, as an operator reads it.
QString MensagemDaExcecao(const std::exception &e);

// A database error as the operator reads it: a required field left empty, a duplicate key, a
// reference or a rule the row breaks are told in Portuguese, naming the fields by their
// captions in the dictionary; any other keeps the layer's message. The server's wording stays
// in the error for support.
QString MensagemDoBanco(const db::Error &erro);

// A database error as support reads it, one entry of lines " Description: ", " Number: ",
// " Native: ", " Source: ", " State: " and, when known, " Statement: "; empty for any other
// exception.
QStringList DescreverErroDoBanco(const std::exception &e);
