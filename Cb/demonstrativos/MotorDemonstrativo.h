#pragma once
// The engine of the accounting book's statement register (J150): one statement title computed for
// an annual or quarterly period into TempRegJ150, under a run that holds the database's lock of
// the register until the book has read its rows.
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
}

namespace demonstrativo {

// The system's tolerance for amounts.
inline constexpr double kTolerancia = 0.0000004;

// The three thresholds of a computed line's letters: its value is positive from the first on;
// its previous value from the second on in the account lines of an annual run (a previous value
// of exactly zero is then positive), from the third on in those of a quarterly run and in every
// formula line.
enum class TLimiar { Valor, AnteriorDasContasNoAno, AnteriorDosDemais };
struct TLimiarDoDemonstrativo {
    TLimiar limiar;
    double valor;
};
inline constexpr TLimiarDoDemonstrativo kLimiares[] = {
    {TLimiar::Valor, kTolerancia},
    {TLimiar::AnteriorDasContasNoAno, 0.0},
    {TLimiar::AnteriorDosDemais, kTolerancia},
};
double Limiar(TLimiar limiar);
// The previous value's threshold of a line of a run (apuração 0 annual).
double LimiarDoAnterior(bool formula, int apuracao);

// The letters of a value by the book's "Indicador da situação positivo quando valor maior que
// zero" (first index: off, on) and by whether the value is positive (second index: no, yes).
struct TLetrasDoLado {
    char Sit, Ind, IndGrp;
};
inline constexpr TLetrasDoLado kLetrasDoValor[2][2] = {
    {{'P', 'C', 'R'}, {'N', 'D', 'D'}},  // off: a positive value reads as a debit
    {{'N', 'D', 'D'}, {'P', 'C', 'R'}},  // on
};
// IndAnterior, by the same option and whether the previous value is positive.
inline constexpr char kLetraDoAnterior[2][2] = {
    {'C', 'D'},
    {'D', 'C'},
};

// A period date of a run and the date its previous value is taken at.
struct TPeriodoDoDemonstrativo {
    QDate Data, Anterior;
};
// Annual (0): the end date, previous 31 December of the year before. Any other: the year's four
// quarter ends, each previous the quarter before (the first, 31 December of the year before).
std::vector<TPeriodoDoDemonstrativo> PeriodosDoDemonstrativo(const QDate &fim, int apuracao);

// The letters of a computed line: Sit 'P'/'N', Ind 'C'/'D', IND_GRP 'R'/'D', IndAnterior 'C'/'D'.
struct TLetrasDoValor {
    QString Sit, Ind, IndGrp, IndAnterior;
};
// The letters of the tables above: the value positive from its threshold on, the previous value
// from `limiarAnterior` on.
TLetrasDoValor LetrasDoValor(double valor, double anterior, double limiarAnterior, bool positivo);

// A date a result is asked at, and the plan it is asked under.
struct TDataDoSaldo {
    QDate Data;
    int Plano = 0;
};
// What the database's FSaldoContaContabilDREECD(conta, data, plano) gives each account at each
// date (with `scp` above 0, FSaldoContaContabilDREECDSCP(conta, scp, data, plano)), by trimmed
// code, one value per date in the order given: the result of the date's year through the day
// before closing, read by one grouped statement per plan and year (and the plan's opening
// balances when it opened during the year) rather than by a call per account and date. An
// account the result does not list is 0 at every date. `consultas` gets the statements run.
// `kSoDaEmpresa` takes the company's own entries only (of no partnership, or partnership 0) from
// the plan's own opening balances, as the book's own registers read them.
inline constexpr int kSoDaEmpresa = -1;
QHash<QString, std::vector<double>> SaldosDoResultado(db::Connection &conexao, const std::vector<TDataDoSaldo> &datas, int scp,
                                                      QStringList *consultas = nullptr);

// The engine's nineteen datasets, in their order, each with the statement the run gives it.
// The run keeps no shared work table: the lines' accounts, the balances and the sums stand in its
// memory, so the datasets that made, filled, read or dropped those tables have no statement, and
// the register's table is the schema's, each run's rows under its number.
enum class TTipoDoConjunto { Leitura, Comando, Edicao };
struct TConjuntoDoMotor {
    const char *nome;
    TTipoDoConjunto tipo;
    const char *sql;            // UTF-8; null when the run keeps it in memory
    const char *sqlDaParceria;  // the same with the partnership's number, where it differs
};
const std::vector<TConjuntoDoMotor> &ConjuntosDoMotor();
// The statement of a dataset of the table (with the partnership's number, its own when it has
// one); an internal error for a name the table lacks or a dataset without a statement.
QString SqlDoConjunto(const char *nome, bool daParceria = false);

// What the book asks of a run.
struct TPedidoDoDemonstrativo {
    QDate Fim;
    QString FiltroCC;  // the cost centres' search text; "Vazio" or empty for none
    QString Titulo;
    int Apuracao = 0;  // 0 annual, any other quarterly
    int SCP = 0;       // above 0, the partnership's balances only (without a cost-centre filter)
    bool SoDaEmpresa = false;  // without a partnership: the company's own entries only, not every one
    bool Positivo = false;
};

// A run of the register: the database-wide lock taken when made (a second run, from this or
// another workstation, is refused while one holds it; one left by a workstation that stopped
// for more than twelve hours is taken over), its rows and the lock removed when it goes.
class TRodadaDoDemonstrativo {
public:
    explicit TRodadaDoDemonstrativo(db::Connection &conexao);
    ~TRodadaDoDemonstrativo();
    TRodadaDoDemonstrativo(const TRodadaDoDemonstrativo &) = delete;
    TRodadaDoDemonstrativo &operator=(const TRodadaDoDemonstrativo &) = delete;

    int Numero() const { return numero_; }

private:
    db::Connection &conexao_;
    int numero_ = 0;
};

// One run's computation: the balances of the result accounts, the account lines, then the
// formula lines, written into TempRegJ150 under the run's number in one transaction with the
// run's completion mark. Raises on a database error and on a formula that fails, naming its
// line; nothing of the run is then left.
class TMDDemonstrativo {
public:
    explicit TMDDemonstrativo(db::Connection &conexao);

    void CalcularDemonstrativo(const TPedidoDoDemonstrativo &pedido, int rodada);
    // What the run found worth telling: lines that select no account.
    const QStringList &Avisos() const { return avisos_; }
    // The balance statement the run used (the plain or the partnership's function, or the cost
    // centres' list); with a cost-centre filter the partnership takes no part.
    const QString &ConsultaDeSaldos() const { return consultaDeSaldos_; }

    // The cost centres the run's filter named, joined by ","; empty without a filter or when it
    // names none.
    const QString &CentrosDeCusto() const { return centrosDeCusto_; }
    // The codes of the cost centres a search text ("Centro de custo" of the filters' syntax)
    // names, in code order, joined by ","; every cost centre when the text names no condition.
    QString CentrosDeCustoDoFiltro(const QString &filtro) const;

private:
    db::Connection &conexao_;
    QStringList avisos_;
    QString consultaDeSaldos_;
    QString centrosDeCusto_;
};

// The book's call: a run under the lock, its completed rows copied into the book's table
// `tabela` (on the same connection), then the run's rows and lock removed. The warnings.
QStringList GerarDemonstrativoECD(db::Connection &conexao, const QString &tabela, const TPedidoDoDemonstrativo &pedido);

// The engine set on the book's hook, which switches "Gerar demonstrativo" on.
void RegistrarMotorDoDemonstrativo();

}
