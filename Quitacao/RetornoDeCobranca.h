#pragma once
// The settlement of the receivables a bank's collection return reports, one row at a time, each
// in its own transaction, without a window: paid, discounted at the bank, or written off after
// the customer paid the bank.
#include "Quitacao/Quitacao.h"

struct TRetornoDeCobranca {
    TChaveQuitacao Linha; // "DOCREC" with NUMINT or "DOCRECVC" with the instalment's ID
    int Modo = 0;         // 0 paid, 1 discounted, 2 written off
    QDate Data;
    int Conta = 0;           // the bank account the return belongs to
    QString CodigoDocumento; // the bank document code of the entry
    // What the return reports; only positive amounts count.
    double Acrescimo = 0, Desconto = 0, Outros = 0;
    double ValorPago = 0;
    QString Operador;
};

// Settles the row as the return says: in mode 0 a paid value that differs from the row's value
// and amounts goes to "Outros", rounded; in mode 1 the cost of the discount is what the bank
// kept of the value; mode 2 takes only the date. The transaction is committed, or rolled back
// and the error passed on.
TResultadoDaQuitacao QuitarPorRetornoDeCobranca(db::Connection &conexao, const TRetornoDeCobranca &retorno);
