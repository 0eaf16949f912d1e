#pragma once
// The computation the statement windows call: one options record in, the statement's lines with
// their values out. The service shapes its own statements; no window edits its text.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace demonstrativo {

// What a statement window hands over.
struct TOpcoesDoDemonstrativo {
    QString Titulo;
    QDate Data;                 // any day of the month (of the year, in the monthly windows)
    QString Filial;             // the branch's code; empty for every branch
    int Cadastro = 0;           // the registration; 0 for none
    std::optional<int> SCP;     // the partnership (0: entries without one); none for every entry
    bool SaldosAcumulados = false;
    bool Padrao = false;        // the accounts by the chart's tag (LCBA1.Demonstrativo = the line's name)
    QString FiltroCC;           // the filter's text over "Centro de custo"; empty for every cost centre
};

// The statement's report date: the last day of the month of the date picked.
QDate DataDoRelatorio(const QDate &data);
// The refusal of a period, empty when it may run: "Data deve ser informada", or a report date on
// or before the balance date of the plan valid at it.
QString VerificarPeriodo(db::Connection &conexao, const QDate &data);

// A line as the statement lists it; Saldo null on a line without value (a title).
struct TLinhaCalculada {
    QString Nome, Descricao, Expressao, Tipo;
    QVariant Saldo;
    QString Mes, OrdMes;  // the column of the monthly statements
    QString Contacc, DescCC;  // the cost centre of the statement in columns
};

// The fourteen columns of the monthly statements: letter and label of the year's opening
// ("A", "0 Saldo"), each month ("B" to "M", "01/" + year ...) and its end ("N", "Saldo Final").
struct TColunaDoMes {
    QString OrdMes, Mes;
    QDate Inicio, Fim;  // the movement's days; the opening and the end from the start of movement
};
std::vector<TColunaDoMes> ColunasDoAno(int ano, const QDate &inicioDoMovimento);
struct TDemonstrativoCalculado {
    std::vector<TLinhaCalculada> Linhas;  // in name order, hidden lines left out
    QStringList Avisos;                   // lines that select no account
    QDate Inicio, Fim;                    // the first and the last day whose entries count
    int Plano = 0;
};

// The statement of one month: every analytic account's movement from the start of movement (the
// first day of the month, or with accumulated balances the day after the plan's balance date,
// with the plan's opening balances) to the report date, under the branch, registration and
// partnership chosen, closing entries left out on every date; then the account lines, then the
// formula lines in name order over the values before them. Raises the period's refusal, and on a
// formula that fails, naming its line.
TDemonstrativoCalculado CalcularDemonstrativoDoMes(db::Connection &conexao, const TOpcoesDoDemonstrativo &opcoes);

// The month's statement of the cost centres the filter names (bound values; every cost centre
// without one): the movement of the journal lines of those cost centres, with accumulated balances
// the cost centres' opening balances of the plan (SaldoContaCC) before it, under the branch and
// registration chosen; no partnership and no chart's tags. Hidden lines are listed too, as its
// layout prints them. Raises as the month's statement, and on a filter that cannot be read.
TDemonstrativoCalculado CalcularDemonstrativoCC(db::Connection &conexao, const TOpcoesDoDemonstrativo &opcoes);

// Cost centres in columns: for each cost centre the filter names (every one without it) that has
// journal lines in the month, or with accumulated balances a balance before it, the statement's
// printed lines over that cost centre's accounts, cost centre by cost centre, formulas over its own
// values. An account's value is the month's movement in that cost centre (branch and registration
// as chosen), plus with accumulated balances its balance in the cost centre at the close of the
// month's eve, the database's FSaldoContaContabilComCentroDeCusto: the plan's opening balance in
// SaldoContaCC and every line since the plan's balance date, closing entries before the month
// included, as the accounting reports read a balance, of any branch. The chart's tags as chosen;
// no partnership.
TDemonstrativoCalculado CalcularDemonstrativoPorCentroDeCusto(db::Connection &conexao, const TOpcoesDoDemonstrativo &opcoes);

// The year month by month of the cost centres the filter names, which must name one ("Deve ser
// informado o filtro por centro de custo."): each line's value the sum over those cost centres,
// the opening balances theirs in SaldoContaCC. No branch, registration or partnership.
TDemonstrativoCalculado CalcularDemonstrativoPorCentroDeCustoMensal(db::Connection &conexao, const TOpcoesDoDemonstrativo &opcoes);

// The statement of a year month by month, one row per printed line and column in column order: the
// plan valid on 1 January, the start of movement 1 January (with accumulated balances the day after
// that plan's balance date, with its opening balances in "0 Saldo" and "Saldo Final"); the
// movement read once by account and month, closing entries left out; each column's formulas over
// that column's values. Raises as the month's statement.
TDemonstrativoCalculado CalcularDemonstrativoMensal(db::Connection &conexao, const TOpcoesDoDemonstrativo &opcoes);

}
