#pragma once
// The journal entries the financial modules post: their lines checked, written under one
// header linked to the document (and instalment) they belong to, and removed again.
#include <QChar>
#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

struct TLinhaContabil {
    QString Conta;
    QChar DebitoCredito; // 'D' or 'C'
    double Valor = 0;
    QString Historico;
};

// The document and instalment a header belongs to (0 for none).
struct TChavesDoLancamento {
    int Docpag = 0, Docrec = 0, Docpagvc = 0, Docrecvc = 0;
};

// A line without an account, a negative value, debits that differ from credits and, when
// asked, a side that differs from `total` are refused.
void ValidarLancamento(const std::vector<TLinhaContabil> &linhas, double total, bool conferirTotal);

// Writes the header of `tipo` and its lines; returns NUMLCT.
int GravarLancamentoContabil(db::Connection &conexao, const QString &tipo, const QDate &data, const QString &filial,
                             const TChavesDoLancamento &chaves, const std::vector<TLinhaContabil> &linhas);

// Deletes the header of `tipo` of exactly these keys (an instalment's header never takes its
// document's, nor the reverse) with its lines; returns how many headers went.
int ExcluirLancamentoContabil(db::Connection &conexao, const QString &tipo, const TChavesDoLancamento &chaves);

// The ledger account of a category (EVENTO.CODCTA), else the company parameter `padrao` of
// PEMPRESA; empty when neither has one.
QString ResolverConta(db::Connection &conexao, const QString &categoria, const QString &padrao);

// The day the accounts were closed on (PARFN.DatFecContabil); invalid when they were not.
QDate DataDoFechamentoContabil(db::Connection &conexao);

// An entry dated on or before the closing needs an authoriser, whose leave is written to the
// operations log inside the caller's transaction, so it goes with the entry or not at all. An
// entry after the closing writes nothing; one without an authoriser is refused.
void RegistrarLancamentoEmPeriodoFechado(db::Connection &conexao, const QDate &data, const QString &autorizador, const QString &tabela,
                                         int numint, const QString &operador);

// What the settlement of one row posts.
struct TDadosContabeisDaQuitacao {
    bool Receber = false;
    QDate Data;
    QString Filial;
    TChavesDoLancamento Chaves;
    QString ContaBanco;                                  // the bank account's ledger account
    std::vector<std::pair<QString, double>> Categorias;  // the document's category accounts and values
    double Valor = 0, Acrescimo = 0, Desconto = 0, Outros = 0, ValorPago = 0;
    QString ContaAcrescimo, ContaDesconto, ContaOutros;
    double Retido = 0;      // federal taxes retained from what was paid
    QString ContaRetencao;  // where the retained taxes go until paid
    QString Historico;
};

// The lines of a settlement: the categories' accounts take the row's value in their
// proportions (the rounding on the last), surcharge, discount and other amounts go to their
// accounts, and the bank's account takes what was paid. Empty when an account is missing.
std::vector<TLinhaContabil> LinhasDaQuitacao(const TDadosContabeisDaQuitacao &dados);

// Posts the settlement's entry ("Quitação"). Without lines nothing is written unless the
// entry is obligatory, which then refuses. Returns NUMLCT, or 0 when nothing was written.
int ContabilizarQuitacao(db::Connection &conexao, const TDadosContabeisDaQuitacao &dados, bool obrigatoria);
