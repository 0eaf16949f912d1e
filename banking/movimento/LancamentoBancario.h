#pragma once
// The bank entries other modules write: a new entry in DIARIO with its number read back, an
// entry several settlements share, and the payment forms of an entry.
#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

struct TDadosLancamentoBancario {
    QDate Data;
    int Conta = 0;               // CODCONTA
    QString CodigoDocumento;     // CODDOC
    QString NumeroDocumento;     // NUMDOC, the cheque's number among them
    QString DebitoCredito;       // D_C: "E" money in, "S" money out
    double Valor = 0;
    QString Favorecido;
    QString Historico;
    QString ChequeBanco, ChequeAgencia, ChequeCompensacao;
};

struct TFormaDeQuitacao {
    QString Forma;
    double Valor = 0;
};

// Writes the entry and returns its NUMLAN; an entry the database did not number is refused
// ("Numeração automática do lançamento bancário não foi realizada").
int GravarLancamentoBancario(db::Connection &conexao, const TDadosLancamentoBancario &dados);

// The value of an entry grows (or, negative, shrinks) by `valor`, as one statement so that two
// settlements sharing the entry never lose each other's amount. A missing or reconciled entry
// is refused.
void SomarAoLancamentoBancario(db::Connection &conexao, int numlan, double valor);

// Whether the entry was marked as reconciled with the bank's statement (TICADO 'S').
bool LancamentoBancarioConciliado(db::Connection &conexao, int numlan);

// "Lançamento bancário nº <n> está conciliado", raised when it is.
void RecusarLancamentoConciliado(db::Connection &conexao, int numlan);

// The payment forms of an entry, each linked to it by NUMLANBCO.
void GravarFormasDeQuitacao(db::Connection &conexao, int numlan, const std::vector<TFormaDeQuitacao> &formas);

// Removes an entry with its categories and payment forms.
void ExcluirLancamentoBancario(db::Connection &conexao, int numlan);
