#pragma once
// The name of a file the bank windows write (collection remittances, bookkeeping payments), given
// by an expression of the account's configuration.
#include <QString>

#include <utility>
#include <vector>

namespace banking {

// The expression's result, with `Data` (the date as the file kind writes it), `Código` (the
// account in three digits, refused beyond 999) and the kind's own variables; the outer brackets
// are added when missing. Only a bare name is accepted: the folder is the account's, never the
// expression's.
QString NomeDoArquivoPelaExpressao(const QString &expressao, int conta, const QString &data,
                                   const std::vector<std::pair<QString, QString>> &outrasVariaveis = {});

} // namespace banking
