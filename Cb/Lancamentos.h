#pragma once
// The journal entries the financial modules post: their lines checked, written under one
// header linked to the document (and instalment) they belong to, and removed again.
#include <QChar>
#include <QDate>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace db {
class Connection;
class Dataset;
}
namespace ctb {
struct TCabecalhoDoLancamento;
class TErrosDoLancamento;
}

// While one lives (a rebuild of an entry, a save with its transaction), the posting rules' and
// history templates' errors are collected, each once, and shown in one box "Erro" when it ends:
// after the save's commit or rollback, never a box per line from inside the transaction. One made
// inside another hands its errors on to that one.
class TErrosDoLancamentoNaTela {
public:
    TErrosDoLancamentoNaTela();
    ~TErrosDoLancamentoNaTela();
    TErrosDoLancamentoNaTela(const TErrosDoLancamentoNaTela &) = delete;
    TErrosDoLancamentoNaTela &operator=(const TErrosDoLancamentoNaTela &) = delete;
    QString Texto() const;

private:
    std::unique_ptr<ctb::TErrosDoLancamento> erros_;
};

struct TLinhaContabil {
    QString Conta;
    QChar DebitoCredito; // 'D' or 'C'
    double Valor = 0;
    QString Historico;
    QString Tipo; // what the line stands for ("Banco na quitação", "Categoria"...), named by the refusals
    QString CentroDeCusto; // empty when the line names none
    QString Observacoes;   // the operator's note on the line (A02_CODDOC)
    int Cadastro = 0;      // the person on the line (NUMCAD), 0 for none
    int Obra = 0;          // the works the line belongs to, 0 for none
    QString Filial;        // the branch the line is posted on; empty for its entry's
};

// The document and instalment a header belongs to (0 for none).
struct TChavesDoLancamento {
    int Docpag = 0, Docrec = 0, Docpagvc = 0, Docrecvc = 0;
};

// The one check of an entry before it is written: an undefined account (blank, or a mask still
// holding 'X'), an account the working plan lacks (when `plano` is asked), a negative value,
// debits that differ from credits and, when asked, credits that differ from `total` are refused,
// each message telling where the account is corrected.
void ValidarLancamento(const std::vector<TLinhaContabil> &linhas, double total, bool conferirTotal, bool plano = false);
// The same over an entry's lines dataset (LCBA2's columns), always against the working plan.
void ValidarLancamento(db::Dataset *linhas, double total, bool conferirTotal);
// The lines of a dataset of LCBA2's columns; `completas` also reads each line's cost centre,
// note, person, works and branch.
std::vector<TLinhaContabil> LinhasDoDataset(db::Dataset &linhas, bool completas = false);

// Appends the lines (those of no value left out) to a lines dataset of LCBA2's columns.
void LinhasNoDataset(const std::vector<TLinhaContabil> &linhas, db::Dataset &destino);

// The working plan's number: the chart in force's, else the shared lookup module's.
int PlanoDeTrabalho();
// The account is one of the active analytic accounts of `plano`.
bool ContaNoPlano(const QString &conta, int plano);
// Each side of an entry's lines (LCBA2's columns) brought to `total` in proportion to its lines,
// the rounding left on the side's first line; a side whose lines add up to nothing gets all of
// `total` on its first line. The engine's rescale (`ctb::TContabilizacao::AjustarValorTotal`).
void AjustarValorTotal(db::Dataset &linhas, double total);
// The chart plan in force at the date (the working plan without a date) on every line.
void AtribuirNUMPLC(db::Dataset &linhas, const QDate &data);
// An entry dated on or before the accounting closing date needs an authoriser; returns his name
// (empty when the operator may post there himself); a cancel ends the operation silently.
QString VerificarFechamentoContabil(const QDate &data);

// Writes the header of `tipo` and its lines; returns NUMLCT.
int GravarLancamentoContabil(db::Connection &conexao, const QString &tipo, const QDate &data, const QString &filial,
                             const TChavesDoLancamento &chaves, const std::vector<TLinhaContabil> &linhas);

// Writes an entry of these lines through the posting engine, inside the caller's transaction:
// its accounts held to the plan in force at the header's date, the header, its number and that
// plan on every line, the lines (those of no value left out) in one batch. Returns NUMLCT.
int GravarLancamentoContabil(db::Connection &conexao, const ctb::TCabecalhoDoLancamento &cabecalho, const std::vector<TLinhaContabil> &linhas,
                             double total, bool conferirTotal);

// Deletes the header of `tipo` of exactly these keys (an instalment's header never takes its
// document's, nor the reverse) with its lines; returns how many headers went.
int ExcluirLancamentoContabil(db::Connection &conexao, const QString &tipo, const TChavesDoLancamento &chaves);

// The day the accounts were closed on (PARFN.DatFecContabil); invalid when they were not.
QDate DataDoFechamentoContabil(db::Connection &conexao);

// An entry dated on or before the closing needs an authoriser, whose leave is written to the
// engine's closed-period log (`ctb::RegistrarLancamentoEmPeriodoFechado`), outside the caller's
// transaction, so it stays when the entry rolls back. An entry after the closing writes
// nothing. With no authoriser's name, the operator himself must hold the right (he confirmed
// for himself, logged with an empty "Autorizador="); otherwise the entry is refused.
void RegistrarLancamentoEmPeriodoFechado(db::Connection &conexao, const QDate &data, const QString &autorizador, const QString &tabela,
                                         int numint, const QString &operador);

