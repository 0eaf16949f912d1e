#pragma once
// The payment booklet's lines: a customer's instalments packed six to a line in pieces of 41
// characters, the bank's number (nosso número) of each inside its piece.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

struct TParcelaDoCarne {
    QString CNPJCPF;   // the customer the instalment belongs to
    qint64 Chave = 0;  // the receivable's key, the bank's number's last five digits
    QDate Vencimento;
    double Valor = 0;
};

struct TLinhaDoCarne {
    QString CNPJCPF;
    QString Linha;  // "12" and up to six pieces
};

struct TCarne {
    std::vector<TLinhaDoCarne> Linhas;
    int Parcelas = 0;  // per customer, the same for every customer of the file
};

// One 41-character piece. A piece the bank couldn't read (a key over 99999, an identification
// shorter than six characters, anything but digits, a negative value) refuses the generation
// naming the receivable, instead of a shorter piece that shifts the rest of the line.
QString PecaDoCarne(int numero, const TParcelaDoCarne &parcela, const QString &identificacao);

// One booklet per customer, in the order customers first appear; within it the instalments by
// due date (then key). At most 15 instalments, the same count for every customer.
TCarne MontarCarne(const std::vector<TParcelaDoCarne> &parcelas, const QString &identificacao);

// The trailer's record count: the detail rows plus header and trailer, right-aligned in six.
QString SequencialDoTrailler(qint64 registros);

namespace db {
class Connection;
}

// The receivables of one batch of an account (the rows bound to it with `datager`), read on the
// connection of the generation's own transaction, so the bindings it just wrote are seen.
std::vector<TParcelaDoCarne> ParcelasDoLote(db::Connection &conexao, int conta, const QDateTime &datager);

struct TTotaisDoLote {
    qint64 Registros = 0;
    double Valor = 0;
};
// With `carteira`, only the rows sent with that portfolio's three codes.
TTotaisDoLote TotaisDoLote(db::Connection &conexao, int conta, const QDateTime &datager, int carteira = 0);

namespace db {
class Dataset;
}

// The detail rows of an account's batch with the field names the stored models print
// ("Nome do sacado", "Conta Para Cobrança", ...). The customer's address comes whole from one
// side: the billing address when its street is filled, else the register's.
// With `carteira`, the rows sent with the portfolio's three codes, its settings in place of the
// account's where it has them.
void AbrirRegistroDaConta(db::Dataset &registro, db::Connection &conexao, int conta, const QDateTime &datager, int carteira = 0);

// The header row of an account's file; "Sequencial de geração" is read as the generation left it
// (already raised), "Data da gravação" is the batch value itself.
// With `carteira`, the portfolio's sequence.
void AbrirHeaderDaConta(db::Dataset &header, db::Connection &conexao, int conta, const QDateTime &datager, int carteira = 0);
