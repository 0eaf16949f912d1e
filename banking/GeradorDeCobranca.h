#pragma once
// The collection file of an account's batch as its stored model lays it out: the model's header
// band over "frpCampos" (the file's header row), its detail band over "frpRegistro" (one row per
// receivable of the batch) and its trailer band over "frpTrailler" (count, sum and sequential),
// each printed band one line of the text the bank receives.
#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace db {
class Connection;
class Dataset;
}

// The trailer row of an account's batch: "Total de registros", "Valor total" and "Sequencial".
void AbrirTraillerDaConta(db::Dataset &trailler, db::Connection &conexao, int conta, const QDateTime &datager, int carteira = 0);

// Reads the batch on `conexao` (the generation's own transaction, so its bindings and raised
// sequence are seen), runs `modelo` over it and writes the text to `caminho`: CR LF after every
// line, the Windows code page, no page breaks. An empty model is refused. With `carteira`, the
// portfolio's file: only the rows sent with its codes, its settings and sequence.
void EscreverArquivoDeCobranca(db::Connection &conexao, int conta, const QDateTime &datager, const QByteArray &modelo,
                               const QString &caminho, int carteira = 0);
