#pragma once
// The result statements' definitions as the table DEMONSTRATIVO keeps them: one row per line
// under the statement's title, the lines in the text order of their names.
#include "Repositorio/core/FiltroSQL.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

namespace demonstrativo {

// A line's type: what its value is and whether the statement prints it.
struct TTipoDeLinha {
    const char *codigo;
    const char *descricao;  // the item of the type's list, code first
    bool somaContas;        // its value is the sum of the accounts its expression selects
    bool formula;           // its value is its formula over the other lines
    bool impressa;          // the statement lists it with its value
};
// "S", "O", "F" and "T", in this order; any other code reads as "T".
const std::vector<TTipoDeLinha> &TiposDeLinha();
const TTipoDeLinha &TipoDaLinha(const QString &codigo);

// The indicator's three items; the column keeps the first letter.
const QStringList &ItensDoIndicador();

// The condition an account line's expression stands for over the account-code column: the text
// read as the search syntax of the filters with one field, "Conta" ("3.1%;-3.1.09%",
// "3.1.01:3.1.05", a comment after " - "), its values taken out into parameters named by the
// prefix. Empty when the expression names nothing.
TCondicaoParametrizada CondicaoDaSelecao(const QString &expressao, const QString &coluna,
                                         const QString &prefixo = QStringLiteral("Selecao"));

// The titles of the stored statements, in order.
QStringList TitulosDosDemonstrativos(db::Connection &conexao);

// A copy of every line of a statement, every column, under a new title, in one transaction.
// Refused when the new title is empty or already names a statement, or the statement has no
// lines.
void DuplicarDemonstrativo(db::Connection &conexao, const QString &titulo, const QString &novoTitulo);

// Every line of the statement; the number of lines removed.
int ExcluirDemonstrativo(db::Connection &conexao, const QString &titulo);

// The check of a line before it is written: a name, a known type, an indicator of the list, a
// name no other line of the title bears. The message, empty when the line may be written.
QString VerificarLinha(db::Connection &conexao, const QString &titulo, const QString &nome, const QString &tipo,
                       const QString &indicador, const QVariant &id);

}
