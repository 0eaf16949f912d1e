#pragma once
// The collection file of an account's batch as its stored model lays it out: the model's header
// band over "frpCampos" (the file's header row), its detail band over "frpRegistro" (one row per
// receivable of the batch) and its trailer band over "frpTrailler" (count, sum and sequential),
// each printed band one line of the text the bank receives.
#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <memory>

namespace db {
class Connection;
class Dataset;
}
namespace report {
class ReportDataset;
}

// The model a new account or portfolio starts from in the designer: a header line over
// "Header", one detail line per receivable over "Registro" and a trailer line over "Trailler"
// (the booklet: header, a band per customer over "Registro10" with its lines of "Registro12",
// trailer), in a fixed-pitch font at no margin so each band is one line of the file. It is a
// starting point for the bank's own layout, never sent as it stands: a remittance still needs
// a model saved with the account.
QByteArray ModeloPadraoDeCobranca(bool carne = false);

// The report dataset "frpDigitoNossoNumero" (alias "DigitoNossoNumero") over `registro`: for the
// detail row the file is on, its key (`numint`) and the bank number's check digit (`Digito`).
std::unique_ptr<report::ReportDataset> DigitoNossoNumeroDoRegistro(db::Dataset &registro);

// The trailer row of an account's batch: "Total de registros", "Valor total" and "Sequencial".
void AbrirTraillerDaConta(db::Dataset &trailler, db::Connection &conexao, int conta, const QDateTime &datager, int carteira = 0);

// Reads the batch on `conexao` (the generation's own transaction, so its bindings and raised
// sequence are seen), runs `modelo` over it and writes the text to `caminho`: CR LF after every
// line, the Windows code page, no page breaks. An empty model is refused. With `carteira`, the
// portfolio's file: only the rows sent with its codes, its settings and sequence.
void EscreverArquivoDeCobranca(db::Connection &conexao, int conta, const QDateTime &datager, const QByteArray &modelo,
                               const QString &caminho, int carteira = 0);

// The payment booklet of an account's batch (an account without portfolios): the model's header
// band over "frpCampos" (the header row with the account branch's address and "PARCELAS", the
// count of every booklet), one "frpRegistro10" row per customer (the customer's first receivable,
// its own fields blank, "Nomedosacado", "CNPJCPF", "Total das Parcelas") with the customer's
// lines of six pieces in "frpRegistro12" ("CNPJCPF", "LINHA"), and the trailer. A piece the bank
// couldn't read, more than 15 instalments or customers with different counts refuse the file.
void EscreverCarneDeCobranca(db::Connection &conexao, int conta, const QDateTime &datager, const QByteArray &modelo,
                             const QString &caminho);
