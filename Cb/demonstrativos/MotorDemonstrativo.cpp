/*
 * Computes a statement for the accounting book's J150 register: it reads the title's lines,
 * gathers account balances at each period date, sums them into account lines, evaluates the
 * formula lines over those sums and stores the rows in TempRegJ150. A run object takes a
 * database-wide lock before the computation and clears the temporary rows and the lock when it
 * goes out of scope. GerarDemonstrativoECD ties these together and copies the rows into the book's
 * table only after the run is marked complete. Balances are signed throughout, debit positive and
 * credit negative; the sign becomes letters only when a line's values are stored.
 */
#include "Cb/demonstrativos/MotorDemonstrativo.h"

#include "Cb/demonstrativos/Definicoes.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/script/Compilador.h"
#include "fiscal/ecd/OpcoesECD.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <QSysInfo>

#include <cmath>
#include <map>
#include <memory>

namespace demonstrativo {

namespace {

using TValores = std::vector<std::pair<QString, QVariant>>;

// Midnight at the start of the day. Upper limits are therefore passed as the following day and
// compared with "<", which keeps entries made at any hour of the last day.
QDateTime Momento(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

std::unique_ptr<db::Dataset> Consultar(db::Connection &c, const QString &sql, const TValores &valores = {})
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&c);
    d->setLockType(db::LockType::ReadOnly);
    d->setCommandTimeout(0);
    d->setSql(sql);
    // A value whose name the statement lacks is skipped without error. SaldosDoResultado relies on
    // this: it passes one list, SCP included, to statements that may have no :SCP.
    for (const auto &[nome, valor] : valores)
        if (db::Param *p = d->findParam(nome)) {
            // a text said as text: a pattern's comparison on the server depends on it
            if (valor.typeId() == QMetaType::QString)
                p->setType(db::FieldType::String);
            p->setValue(valor);
        }
    d->open();
    return d;
}

int ExecutarNoBanco(db::Connection &c, const QString &sql, const TValores &valores = {})
{
    db::Params p;
    // Unlike Consultar, this adds every value given, whether or not the statement names it, so the
    // list must fit the statement.
    for (const auto &[nome, valor] : valores)
        p.add(db::Param(nome)).setValue(valor);
    return c.execute(sql, p);
}

// The server's clock, when the data module is there, gives all workstations one time base, which
// the age test of the run lock needs. The local clock is the fallback.
QDateTime Agora()
{
    return ModuloDados ? ModuloDados->ObterDataHoraServidor() : QDateTime::currentDateTime();
}

// A line of the title as the engine sorts it.
struct TLinha {
    QString Nome, Descricao, Tipo, Indicador, Expressao, Pai;
    QVariant Nivel;
    // Lines with an expression that are neither formulas nor titles select accounts. The three
    // tests are not exclusive: an "S" line with an expression is both computed and stored, while
    // one without an expression is stored with no value.
    bool Conta() const { return !Expressao.isEmpty() && Tipo != u"F" && Tipo != u"T"; }
    bool Formula() const { return !Expressao.isEmpty() && Tipo == u"F"; }
    // A line of another type can still be computed and feed formulas by its name; it just gets no
    // row in the register.
    bool NoRegistro() const { return Tipo == u"S" || Tipo == u"O" || Tipo == u"F"; }
};

// A computed line's pair and letters at a period.
struct TValorDaLinha {
    bool calculado = false;
    double valor = 0, anterior = 0;
    TLetrasDoValor letras;
};

// Drops the sign of an amount, which the letters carry instead: -1234.50 becomes 1234.50. A
// negative value within the tolerance is returned as it is.
double Magnitude(double v)
{
    return v < -kTolerancia ? -v : v;
}

bool Numerico(const QVariant &v)
{
    // Tests the stored type and not convertibility, because QVariant would also turn a text such
    // as "12" or a boolean into a number.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

}

std::vector<TPeriodoDoDemonstrativo> PeriodosDoDemonstrativo(const QDate &fim, int apuracao)
{
    // The previous balance of a full-year statement, and of the first quarter, is the one at the
    // close of the year before.
    const QDate fimDoAnoAnterior(fim.year() - 1, 12, 31);
    // Mode 0 gives a single period ending on the date asked for; any other value gives the four
    // quarters of that date's year.
    if (apuracao == 0)
        return {{fim, fimDoAnoAnterior}};
    std::vector<TPeriodoDoDemonstrativo> p;
    QDate anterior = fimDoAnoAnterior;
    for (int mes : {3, 6, 9, 12}) {
        // First day of the month, one month on, one day back: 1 June becomes 1 July and then 30
        // June, so month lengths need no table. For 2023 the pairs are 31/03 against 31/12/2022,
        // 30/06 against 31/03, 30/09 against 30/06 and 31/12 against 30/09.
        const QDate d = QDate(fim.year(), mes, 1).addMonths(1).addDays(-1);
        p.push_back({d, anterior});
        anterior = d;
    }
    return p;
}

double Limiar(TLimiar limiar)
{
    for (const TLimiarDoDemonstrativo &l : kLimiares)
        if (l.limiar == limiar)
            return l.valor;
    // A threshold without a row in the table falls back to the general tolerance.
    return kTolerancia;
}

double LimiarDoAnterior(bool formula, int apuracao)
{
    // Only account lines of a full-year statement use the first threshold; formulas in any mode
    // and account lines by quarter share the other.
    return Limiar(!formula && apuracao == 0 ? TLimiar::AnteriorDasContasNoAno : TLimiar::AnteriorDosDemais);
}

TLetrasDoValor LetrasDoValor(double valor, double anterior, double limiarAnterior, bool positivo)
{
    // The booleans serve as indexes 0 and 1: first the sign convention asked for, then whether the
    // amount reaches the threshold. An amount exactly at the threshold counts as reaching it.
    const TLetrasDoLado &lado = kLetrasDoValor[positivo][valor >= Limiar(TLimiar::Valor)];
    TLetrasDoValor l;
    l.Sit = QChar::fromLatin1(lado.Sit);
    l.Ind = QChar::fromLatin1(lado.Ind);
    l.IndGrp = QChar::fromLatin1(lado.IndGrp);
    l.IndAnterior = QChar::fromLatin1(kLetraDoAnterior[positivo][anterior >= limiarAnterior]);
    return l;
}

// ---- the datasets ----

const std::vector<TConjuntoDoMotor> &ConjuntosDoMotor()
{
    using T = TTipoDoConjunto;
    // Entries with a null statement only carry a name and a kind, and SqlDoConjunto raises an
    // error for them. A "%1" in a text must be filled by the caller before the statement runs.
    static const std::vector<TConjuntoDoMotor> conjuntos = {
        {"qryDemonstrativo", T::Leitura,
         "select Nome, [Descrição] as Descricao, Tipo, IND_VL, [Expressão] as Expressao, NIVEL, PAI from DEMONSTRATIVO where Titulo = :Titulo "
         "order by Nome",
         nullptr},
        {"CriaTempContasDemonstrativo", T::Comando, nullptr, nullptr},
        {"InsereTempContasDemonstrativo", T::Comando, nullptr, nullptr},
        // %1: the line's selection
        {"ListaContasDemonstrativo", T::Leitura,
         "select A01_CODCTA from LCBA1 where A01_TIPCTA = 'A' and NUMPLC = :NUMPLC and (%1) order by A01_CODCTA", nullptr},
        {"DeletaTempContasDemonstrativo", T::Comando, nullptr, nullptr},
        {"CriaTempRegJ150", T::Comando, nullptr, nullptr},
        {"InsereTempRegJ150", T::Comando,
         "insert into TempRegJ150 (Rodada, Data, Nome, [Nível], [Descrição], Valor, Sit, Ind, IND_GRP, IND_COD_AGL, PAI, ValorAnterior, "
         "IndAnterior) values (:Rodada, :Data, :Nome, :Nivel, :Descricao, :Valor, :Sit, :Ind, :IndGrp, :IndCodAgl, :Pai, :ValorAnterior, "
         ":IndAnterior)",
         nullptr},
        // %1: the book's table; only a completed run is read
        {"RegJ150", T::Edicao,
         "insert into %1 (Data, Nome, [Nível], [Descrição], Valor, Sit, Ind, IND_GRP, IND_COD_AGL, PAI, ValorAnterior, IndAnterior) "
         "select t.Data, t.Nome, t.[Nível], t.[Descrição], t.Valor, t.Sit, t.Ind, t.IND_GRP, t.IND_COD_AGL, t.PAI, t.ValorAnterior, "
         "t.IndAnterior from TempRegJ150 t inner join RodadaRegJ150 r on r.Rodada = t.Rodada where t.Rodada = :Rodada and r.Concluida = 'S' "
         "order by t.Data, t.Nome",
         nullptr},
        {"DeletaTempRegJ150", T::Comando, "delete from TempRegJ150 where Rodada = :Rodada", nullptr},
        // %1: a column per date, the movement up to it
        {"SaldoRegJ100", T::Leitura,
         "select l.A02_CODCTA as Conta, %1\n"
         "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
         "where l.NUMPLC = :Plano and h.Data >= :Desde and h.Data < :Ate and coalesce(h.Fechamento, 'N') <> 'S'\n"
         "group by l.A02_CODCTA",
         "select l.A02_CODCTA as Conta, %1\n"
         "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
         "where l.NUMPLC = :Plano and h.Data >= :Desde and h.Data < :Ate and coalesce(h.Fechamento, 'N') <> 'S' and coalesce(h.SCP, 0) = :SCP\n"
         "group by l.A02_CODCTA"},
        {"qryContaCC", T::Leitura, "select CONTACC from LCBA9 /*WHERE*/ order by CONTACC", nullptr},
        {"CriaTempSaldoDemonstrativo", T::Comando, nullptr, nullptr},
        {"qrySaldoDemonstrativo", T::Edicao, nullptr, nullptr},
        {"DeletaTempSaldoDemonstrativo", T::Comando, nullptr, nullptr},
        {"ContasAnaliticas", T::Leitura,
         "select c.A01_CODCTA from LCBA1 c\n"
         "where c.A01_TIPCTA = 'A' and c.NUMPLC = :NUMPLC and c.NaturezaSPED = '04'\n"
         "  and exists (select 1 from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
         "              where l.A02_CODCTA = c.A01_CODCTA and l.NUMPLC = c.NUMPLC and h.Data >= :Abertura and h.Data < :Limite)\n"
         "order by c.A01_CODCTA",
         nullptr},
        {"SaldosRegJ150", T::Leitura, nullptr, nullptr},
        {"qryDemonstrativoAux", T::Leitura, nullptr, nullptr},
        {"SaldosRegJ150Aux", T::Leitura, nullptr, nullptr},
        {"SaldoRegJ100CC", T::Leitura,
         "select Conta, Saldo, SaldoAnterior from dbo.ListaSaldoContabilPorListaDeCC(:DATAINI, :DATAINIANTERIOR, :CONTACC, 'R')", nullptr},
    };
    return conjuntos;
}

QString SqlDoConjunto(const char *nome, bool daParceria)
{
    for (const TConjuntoDoMotor &c : ConjuntosDoMotor())
        if (qstrcmp(c.nome, nome) == 0 && c.sql)
            return QString::fromUtf8(daParceria && c.sqlDaParceria ? c.sqlDaParceria : c.sql);
    LevantarErro(QString::fromUtf8("O conjunto '%1' não tem instrução").arg(QString::fromUtf8(nome)));
}

// The results of the year as the database's functions give them, read set-based: per plan and
// year one opening rule, the plan's opening balances in one grouped read when the year needs
// them, and the movement of every account in one grouped statement whose columns are the dates.
QHash<QString, std::vector<double>> SaldosDoResultado(db::Connection &conexao, const std::vector<TDataDoSaldo> &datas, int scp,
                                                      QStringList *consultas)
{
    // The result holds, for each account, one slot per requested date in the order of `datas`,
    // whatever order the groups are read in.
    const size_t n = datas.size();
    QHash<QString, std::vector<double>> saldos;
    const auto somar = [&saldos, n](const QString &conta, size_t i, double v) {
        // Adds to the slot and never replaces it, since an opening balance and the movement both
        // land there. The resize creates the slots still missing as 0, so an account seen for one
        // date reads 0 at the others.
        auto &s = saldos[conta.trimmed()];
        s.resize(n);
        s[i] += v;
    };
    // the dates of each plan and year, each distinct date one column
    std::map<std::pair<int, int>, std::map<QDate, std::vector<size_t>>> grupos;
    // An invalid date joins no group and its slot stays 0. Equal dates of one plan share a column,
    // and the index list copies its value to each slot that asked for it.
    for (size_t i = 0; i < n; ++i)
        if (datas[i].Data.isValid())
            grupos[{datas[i].Plano, datas[i].Data.year()}][datas[i].Data].push_back(i);
    // Debits count as positive and credits as negative: a debit of 100 and a credit of 30 give 70.
    // Any other letter counts 0.
    const QString valor = QStringLiteral("case when l.A02_D_C = 'D' then l.A02_VALOR when l.A02_D_C = 'C' then -l.A02_VALOR else 0 end");
    for (const auto &[chave, dias] : grupos) {
        const int plano = chave.first;
        const QDate anoNovo(chave.second, 1, 1);
        auto d = Consultar(conexao, QStringLiteral("select dbo.ObterDataSaldoContabil(:Plano)"), {{QStringLiteral("Plano"), plano}});
        // No row or a null leaves an invalid date, which the test below treats as a plan without
        // an opening during the year.
        const QDate dataDoSaldo = d->isEmpty() || d->field(0).isNull() ? QDate() : d->field(0).asDateTime().date();
        // a plan opened during the year: its lines from the day after its opening-balance date,
        // and its opening balance at the dates after that day
        QDate desde = anoNovo;
        bool comAbertura = false;
        // With an opening date of 31/03 and balances asked at 31/03 and 30/06, lines count from
        // 01/04 and the opening balance is needed, as 31/03 comes before the last date. With an
        // opening date in an earlier year, lines count from 1 January and no opening balance is
        // added.
        if (dataDoSaldo.isValid() && dataDoSaldo >= anoNovo) {
            desde = dataDoSaldo.addDays(1);
            comAbertura = dataDoSaldo < dias.rbegin()->first;
        }
        // the company's own entries are those of partnership 0 or none
        TValores valores = {{QStringLiteral("Plano"), plano}, {QStringLiteral("SCP"), std::max(scp, 0)}};
        if (comAbertura) {
            // Only a positive partnership number reads the partnership's own balances; both 0 and
            // the negative "company only" marker read the chart's.
            const QString sql = scp > 0 ? QStringLiteral("select Conta, sum(Saldo) as Saldo from SaldoSCP where NUMPLC = :Plano and SCP = :SCP group by Conta")
                                        : QStringLiteral("select A01_CODCTA as Conta, sum(A01_SDOINI) as Saldo from LCBA1 where NUMPLC = :Plano group by A01_CODCTA");
            if (consultas)
                *consultas << sql;
            for (auto a = Consultar(conexao, sql, valores); !a->eof(); a->next()) {
                const double v = a->field(1).asFloat();
                // The opening balance reaches only dates after its own day: in the example above
                // 30/06 receives it and 31/03 does not.
                for (const auto &[dia, indices] : dias)
                    if (dataDoSaldo < dia)
                        for (size_t i : indices)
                            somar(a->field(0).asString(), i, v);
            }
        }
        QStringList colunas;
        int k = 0;
        for (const auto &[dia, indices] : dias) {
            // Each column accumulates from the common start up to its own date, so a later column
            // contains the earlier ones. For 31/03 and 30/06, Fim0 is 1 April and Fim1 is 1 July,
            // and Saldo1 includes what Saldo0 counted.
            colunas << QStringLiteral("sum(case when h.Data < :Fim%1 then %2 else 0 end) as Saldo%1").arg(k).arg(valor);
            // The counter advances only here, after the column has used it, which keeps the :Fim
            // number equal to the column's.
            valores.emplace_back(QStringLiteral("Fim%1").arg(k++), Momento(dia.addDays(1)));
        }
        valores.emplace_back(QStringLiteral("Desde"), Momento(desde));
        // The map is sorted, so its last key is the latest date, and one upper bound covers all
        // columns.
        valores.emplace_back(QStringLiteral("Ate"), Momento(dias.rbegin()->first.addDays(1)));
        // Three cases meet here: 0 takes entries of every partnership, a positive number takes
        // that partnership's, and a negative one takes those of partnership 0 or none, because the
        // value bound above was raised to 0.
        const QString sql = SqlDoConjunto("SaldoRegJ100", scp != 0).arg(colunas.join(QStringLiteral(", ")));
        if (consultas)
            *consultas << sql;
        for (auto m = Consultar(conexao, sql, valores); !m->eof(); m->next()) {
            // Field 0 is the account, and the balances follow in the order in which the columns
            // were built. Both loops walk the same unchanged map, and that is what matches a
            // column to its date.
            int coluna = 1;
            for (const auto &[dia, indices] : dias) {
                const double v = m->field(coluna++).asFloat();
                for (size_t i : indices)
                    somar(m->field(0).asString(), i, v);
            }
        }
    }
    // An account with neither an opening balance nor movement is absent from the result, so
    // callers must read a missing key as 0.
    return saldos;
}

// ---- the run and its lock ----

TRodadaDoDemonstrativo::TRodadaDoDemonstrativo(db::Connection &conexao) : conexao_(conexao)
{
    // Taken once, so the age limit and the start time recorded for this run come from the same
    // instant.
    const QDateTime agora = Agora();
    // a lock whose workstation stopped long ago is taken over, with what its run left
    const TValores abandonada = {{QStringLiteral("Limite"), agora.addSecs(-12 * 3600)}};
    // The rows must go before the lock, because they are found through the run number in the
    // lock's row. The limit is twelve hours: a run started at 07:00 can be taken over from just
    // after 19:00.
    ExecutarNoBanco(conexao_, QStringLiteral("delete from TempRegJ150 where Rodada in (select Rodada from RodadaRegJ150 where Trava = 1 and Inicio < :Limite)"),
             abandonada);
    ExecutarNoBanco(conexao_, QStringLiteral("delete from RodadaRegJ150 where Trava = 1 and Inicio < :Limite"), abandonada);
    const auto recusa = [this] {
        auto r = Consultar(conexao_, QStringLiteral("select Operador, Computador, Inicio from RodadaRegJ150 where Trava = 1"));
        // Returns quietly when nobody holds the lock; otherwise it throws and names the operator,
        // the workstation and the start time. It serves both before the insert and after a failed
        // one.
        if (r->isEmpty())
            return;
        throw EErro(QString::fromUtf8("O demonstrativo de resultados já está sendo calculado por %1 no computador %2 desde %3. "
                                      "Aguarde o fim desse cálculo e tente novamente.")
                        .arg(r->fieldByName(QStringLiteral("Operador")).asString().trimmed(),
                             r->fieldByName(QStringLiteral("Computador")).asString().trimmed(),
                             r->fieldByName(QStringLiteral("Inicio")).asDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"))));
    };
    recusa();
    const QString operador = ModuloDados ? ModuloDados->ObterNomeOperador() : QString();
    try {
        // The insert is what takes the lock; the look before it mainly gives a readable message.
        // The names are cut to 30 and 60 characters.
        ExecutarNoBanco(conexao_,
                 QStringLiteral("insert into RodadaRegJ150 (Trava, Operador, Computador, Inicio, Concluida) values (1, :Operador, :Computador, :Inicio, 'N')"),
                 {{QStringLiteral("Operador"), operador.left(30)},
                  {QStringLiteral("Computador"), QSysInfo::machineHostName().left(60)},
                  {QStringLiteral("Inicio"), agora}});
    } catch (const db::Error &) {
        // another run took the lock between the look and the insert
        recusa();
        // Reached only when no lock row explains the failure, so the database's own error goes on
        // to the caller.
        throw;
    }
    // The run number is read back through the lock, which identifies this run because only one row
    // is expected to hold Trava = 1.
    auto minha = Consultar(conexao_, QStringLiteral("select Rodada from RodadaRegJ150 where Trava = 1"));
    numero_ = minha->isEmpty() ? 0 : minha->field(0).asInteger();
    if (numero_ <= 0)
        throw EErro(QString::fromUtf8("Não foi possível reservar o cálculo do demonstrativo de resultados"));
}

TRodadaDoDemonstrativo::~TRodadaDoDemonstrativo()
{
    // An exception must not leave a destructor: during the unwinding of another error it would end
    // the program.
    try {
        // The temporary rows go first and the lock last, so another run cannot start while this
        // one's rows are still there.
        ExecutarNoBanco(conexao_, SqlDoConjunto("DeletaTempRegJ150"), {{QStringLiteral("Rodada"), numero_}});
        ExecutarNoBanco(conexao_, QStringLiteral("delete from RodadaRegJ150 where Rodada = :Rodada"), {{QStringLiteral("Rodada"), numero_}});
    } catch (...) {
        // the next run takes over what is left once the lock ages
    }
}

// ---- the computation ----

QString TMDDemonstrativo::CentrosDeCustoDoFiltro(const QString &filtro) const
{
    // Describes the one field the filter may name. The text then becomes a condition with its
    // values as parameters, which is placed in the cost-centre query.
    TInfoCampoFiltro campo;
    campo.Nome = QStringLiteral("Centro de custo");
    campo.NomeCompleto = QStringLiteral("LCBA9.CONTACC");
    campo.TipoDado = db::FieldType::String;
    campo.Tamanho = 21;
    const TCondicaoParametrizada c = ParametrizarCondicao(
        MontarFiltroSQL(QStringLiteral("Centro de custo: ") + filtro, std::vector<TInfoCampoFiltro>{campo}), QStringLiteral("FiltroCC"));
    TValores valores;
    for (const auto &[nome, valor] : c.valores)
        valores.emplace_back(nome, valor);
    // A condition that comes out empty drops the "where", so the query lists every cost centre.
    QStringList centros;
    for (auto d = Consultar(conexao_,
                            SqlDoConjunto("qryContaCC")
                                .replace(QStringLiteral("/*WHERE*/"),
                                         c.texto.trimmed().isEmpty() ? QString() : QStringLiteral("where ") + c.texto),
                            valores);
         !d->eof(); d->next())
        centros << d->field(0).asString().trimmed();
    // The codes travel as one comma-separated text, which the balance function receives in its
    // single :CONTACC parameter.
    return centros.join(u',');
}

TMDDemonstrativo::TMDDemonstrativo(db::Connection &conexao) : conexao_(conexao) {}

// The steps depend on each other: periods and plan, lines, balances, account lines, formulas, then
// storage. The caller must already hold the run whose number it passes, since the last step only
// updates that run's row. Errors before the transaction leave nothing stored.
void TMDDemonstrativo::CalcularDemonstrativo(const TPedidoDoDemonstrativo &pedido, int rodada)
{
    // Warnings and cost centres belong to one computation and would otherwise carry over when the
    // object is used again.
    avisos_.clear();
    centrosDeCusto_.clear();
    const QString titulo = pedido.Titulo.trimmed();
    // A blank filter and the word "Vazio" mean the same: no cost-centre restriction.
    const QString filtroCC = pedido.FiltroCC.trimmed().isEmpty() ? QStringLiteral("Vazio") : pedido.FiltroCC.trimmed();
    const std::vector<TPeriodoDoDemonstrativo> periodos = PeriodosDoDemonstrativo(pedido.Fim, pedido.Apuracao);
    const size_t nPeriodos = periodos.size();
    const auto planoDoDia = [this](const QDate &d) {
        auto p = Consultar(conexao_, QStringLiteral("select dbo.ObterNUMPLC(:Data)"), {{QStringLiteral("Data"), Momento(d)}});
        // Returns 0 when the date has no plan. For the end date that stops the run below; for a
        // previous date it is used as it comes.
        return p->isEmpty() || p->field(0).isNull() ? 0 : p->field(0).asInteger();
    };
    const int plano = planoDoDia(pedido.Fim);
    if (plano <= 0)
        throw EErro(QString::fromUtf8("Não há plano de contas em %1").arg(pedido.Fim.toString(QStringLiteral("dd/MM/yyyy"))));

    std::vector<TLinha> linhas;
    for (auto d = Consultar(conexao_,
                      SqlDoConjunto("qryDemonstrativo"),
                      {{QStringLiteral("Titulo"), titulo}});
         !d->eof(); d->next()) {
        TLinha l;
        l.Nome = d->fieldByName(QStringLiteral("Nome")).asString().trimmed();
        l.Descricao = d->fieldByName(QStringLiteral("Descricao")).asString().left(2000);
        l.Tipo = d->fieldByName(QStringLiteral("Tipo")).asString().trimmed().toUpper();
        l.Indicador = d->fieldByName(QStringLiteral("IND_VL")).asString().trimmed();
        l.Expressao = d->fieldByName(QStringLiteral("Expressao")).asString().trimmed();
        // Kept as a variant so that a null level reaches the register as null and not as 0.
        l.Nivel = d->fieldByName(QStringLiteral("NIVEL")).value();
        l.Pai = d->fieldByName(QStringLiteral("PAI")).asString().trimmed();
        linhas.push_back(std::move(l));
    }

    // The balances of the result accounts at every period date: without a cost-centre
    // restriction one call per account and date, the current and the previous balance together;
    // with one, one call per date for all accounts of the cost centres the text names.
    QHash<QString, std::vector<std::pair<double, double>>> saldos;
    const auto guardar = [&saldos, nPeriodos](const QString &conta, size_t i, double saldo, double anterior) {
        auto &porPeriodo = saldos[conta.trimmed()];
        porPeriodo.resize(nPeriodos);
        // Replaces the pair, unlike the sum in SaldosDoResultado, so each account and period must
        // arrive here with its final figures.
        porPeriodo[i] = {saldo, anterior};
    };
    if (filtroCC.compare(QStringLiteral("Vazio"), Qt::CaseInsensitive) != 0) {
        centrosDeCusto_ = CentrosDeCustoDoFiltro(filtroCC);
        consultaDeSaldos_ = SqlDoConjunto("SaldoRegJ100CC");
        for (size_t i = 0; i < nPeriodos; ++i)
            for (auto s = Consultar(conexao_, consultaDeSaldos_,
                                    {{QStringLiteral("DATAINI"), Momento(periodos[i].Data)},
                                     {QStringLiteral("DATAINIANTERIOR"), Momento(periodos[i].Anterior)},
                                     {QStringLiteral("CONTACC"), centrosDeCusto_}});
                 !s->eof(); s->next())
                guardar(s->fieldByName(QStringLiteral("Conta")).asString(), i, s->fieldByName(QStringLiteral("Saldo")).asFloat(),
                        s->fieldByName(QStringLiteral("SaldoAnterior")).asFloat());
    } else {
        // the result accounts of the run's plan with lines between the plan's opening and the end
        auto abertura = Consultar(conexao_, QStringLiteral("select dbo.ObterDataSaldoContabil(:Plano)"), {{QStringLiteral("Plano"), plano}});
        // A plan without an opening date is searched from 1900, which in practice takes in all its
        // entries.
        const QDate desde = abertura->isEmpty() || abertura->field(0).isNull() ? QDate(1900, 1, 1) : abertura->field(0).asDateTime().date();
        QStringList contas;
        for (auto c = Consultar(conexao_,
                                SqlDoConjunto("ContasAnaliticas"),
                                {{QStringLiteral("NUMPLC"), plano},
                                 {QStringLiteral("Abertura"), Momento(desde)},
                                 {QStringLiteral("Limite"), Momento(pedido.Fim.addDays(1))}});
             !c->eof(); c->next())
            contas << c->field(0).asString().trimmed();
        // every current balance under the run's plan, every previous one under its own date's
        std::vector<TDataDoSaldo> datas;
        // The list holds all current dates first and all previous dates after them, so period i
        // finds its previous balance at nPeriodos + i. By quarter that makes eight entries: the
        // second quarter reads slots 1 and 5, and slot 5 is 31/03, the same date as slot 0.
        for (const TPeriodoDoDemonstrativo &p : periodos)
            datas.push_back({p.Data, plano});
        for (const TPeriodoDoDemonstrativo &p : periodos)
            datas.push_back({p.Anterior, planoDoDia(p.Anterior)});
        QStringList consultas;
        // A partnership number wins over the company-only flag; with neither, entries of every
        // partnership count.
        const QHash<QString, std::vector<double>> nasDatas = SaldosDoResultado(conexao_, datas, pedido.SCP > 0 ? pedido.SCP : pedido.SoDaEmpresa ? kSoDaEmpresa : 0, &consultas);
        consultaDeSaldos_ = consultas.join(QStringLiteral(";\n"));
        // Only the result accounts selected above are kept, although the balances read cover every
        // account with entries. One without balances is stored as zeros.
        for (const QString &conta : contas) {
            const auto achado = nasDatas.constFind(conta);
            for (size_t i = 0; i < nPeriodos; ++i)
                guardar(conta, i, achado == nasDatas.constEnd() ? 0.0 : (*achado)[i],
                        achado == nasDatas.constEnd() ? 0.0 : (*achado)[nPeriodos + i]);
        }
    }

    // Account lines: the sums of the accounts their expressions select; an account without a
    // balance at a date counts 0 there.
    const double limiarDasContas = LimiarDoAnterior(false, pedido.Apuracao);
    QHash<QString, std::vector<TValorDaLinha>> valores;
    QHash<QString, std::vector<std::pair<double, double>>> somas;  // what formulas see by a line's name
    for (const TLinha &l : linhas) {
        if (!l.Conta())
            continue;
        std::vector<std::pair<double, double>> soma(nPeriodos, {0.0, 0.0});
        const TCondicaoParametrizada condicao = CondicaoDaSelecao(l.Expressao, QStringLiteral("A01_CODCTA"));
        // An expression that selects nothing is reported but does not stop the run: the line is
        // still computed, as 0, and formulas can use it.
        if (condicao.texto.isEmpty()) {
            avisos_ << QString::fromUtf8("A linha '%1' do demonstrativo '%2' não seleciona nenhuma conta: seu valor é 0").arg(l.Nome, titulo);
        } else {
            TValores v = {{QStringLiteral("NUMPLC"), plano}};
            for (const auto &[nome, valor] : condicao.valores)
                v.emplace_back(nome, valor);
            for (auto c = Consultar(conexao_,
                              SqlDoConjunto("ListaContasDemonstrativo")
                                  .arg(condicao.texto),
                              v);
                 !c->eof(); c->next()) {
                const auto achado = saldos.constFind(c->field(0).asString().trimmed());
                // The selection covers every analytic account of the plan, while the balances hold
                // only result accounts, so a missing one is normal and adds nothing.
                if (achado == saldos.constEnd())
                    continue;
                for (size_t i = 0; i < nPeriodos; ++i) {
                    soma[i].first += (*achado)[i].first;
                    soma[i].second += (*achado)[i].second;
                }
            }
        }
        // Results are keyed by line name, so a later line of the same name replaces the values of
        // an earlier one.
        auto &vs = valores[l.Nome];
        vs.resize(nPeriodos);
        for (size_t i = 0; i < nPeriodos; ++i) {
            vs[i].calculado = true;
            vs[i].valor = soma[i].first;
            vs[i].anterior = soma[i].second;
            vs[i].letras = LetrasDoValor(soma[i].first, soma[i].second, limiarDasContas, pedido.Positivo);
        }
        // Formulas get the signed, unrounded sums; dropping the sign and rounding to cents wait
        // until the rows are stored.
        somas[l.Nome] = soma;
    }

    // Formula lines, over the account lines' sums by name (a line without accounts is 0); a
    // formula line's own name stands for 0, never for its value.
    for (const TLinha &l : linhas) {
        if (!l.Formula())
            continue;
        auto &vs = valores[l.Nome];
        vs.resize(nPeriodos);
        for (size_t i = 0; i < nPeriodos; ++i) {
            // The formula runs twice per period, first over the current sums and then over the
            // previous ones, each time with a new compiler so that no variable carries over.
            double par[2] = {0, 0};
            for (int lado = 0; lado < 2; ++lado) {
                TCompilador compilador;
                for (const TLinha &outra : linhas)
                    if (outra.Tipo != u"T" && outra.Tipo != u"F")
                        compilador.DefinirVariavel(outra.Nome, 0);
                // Formula lines are known to each other only as 0, so a formula cannot build on
                // another's result and the order of evaluation does not matter.
                for (const TLinha &outra : linhas)
                    if (outra.Formula())
                        compilador.DefinirVariavel(outra.Nome, 0.0);
                // This must follow the two loops above: the real sums overwrite the zeros, and
                // names without a sum keep theirs.
                for (auto it = somas.cbegin(); it != somas.cend(); ++it)
                    compilador.DefinirVariavel(it.key(), lado == 0 ? it.value()[i].first : it.value()[i].second);
                QVariant r;
                try {
                    r = compilador.Calcular(l.Expressao);
                } catch (const std::exception &e) {
                    // The compiler's message alone would not say which line failed, so the line
                    // and the title are added.
                    throw EErro(QString::fromUtf8("A fórmula da linha '%1' do demonstrativo '%2' não pôde ser calculada: %3")
                                    .arg(l.Nome, titulo, MensagemDaExcecao(e)));
                }
                // an integer counts as much as a fraction; anything else is no amount
                if (!Numerico(r) || !std::isfinite(r.toDouble()))
                    throw EErro(QString::fromUtf8("A fórmula da linha '%1' do demonstrativo '%2' não resultou em um valor: '%3'")
                                    .arg(l.Nome, titulo, l.Expressao));
                par[lado] = r.toDouble();
            }
            vs[i].calculado = true;
            vs[i].valor = par[0];
            vs[i].anterior = par[1];
            vs[i].letras = LetrasDoValor(par[0], par[1], LimiarDoAnterior(true, pedido.Apuracao), pedido.Positivo);
        }
    }

    // The register rows and the run's completion mark, together or not at all.
    db::TransactionGuard transacao(conexao_);
    // A name is written once per period even if the title repeats it: the first such line gives
    // the description and level, and the values are those kept under the name.
    QSet<QString> escritas;
    for (const TLinha &l : linhas) {
        if (!l.NoRegistro() || escritas.contains(l.Nome))
            continue;
        escritas.insert(l.Nome);
        const auto achados = valores.constFind(l.Nome);
        for (size_t i = 0; i < nPeriodos; ++i) {
            // Null for a line that was never computed. Its amounts are then stored as null and Sit
            // takes the line's own indicator in place of a computed letter.
            const TValorDaLinha *v = achados != valores.constEnd() && (*achados)[i].calculado ? &(*achados)[i] : nullptr;
            // Each line gives one row per period. Amounts are stored without sign and rounded to
            // cents, so -1234.567 becomes 1234.57 and the direction survives only in the letters.
            ExecutarNoBanco(conexao_,
                     SqlDoConjunto("InsereTempRegJ150"),
                     {{QStringLiteral("Rodada"), rodada},
                      {QStringLiteral("Data"), Momento(periodos[i].Data)},
                      {QStringLiteral("Nome"), l.Nome},
                      {QStringLiteral("Nivel"), l.Nivel},
                      {QStringLiteral("Descricao"), l.Descricao},
                      {QStringLiteral("Valor"), v ? QVariant(std::round(Magnitude(v->valor) * 100) / 100) : QVariant()},
                      {QStringLiteral("Sit"), v ? v->letras.Sit : l.Indicador},
                      {QStringLiteral("Ind"), v ? v->letras.Ind : QString()},
                      {QStringLiteral("IndGrp"), v ? v->letras.IndGrp : QString()},
                      {QStringLiteral("IndCodAgl"), l.Indicador == u"S" ? QStringLiteral("T") : QStringLiteral("D")},
                      {QStringLiteral("Pai"), l.Pai},
                      {QStringLiteral("ValorAnterior"), v ? QVariant(std::round(Magnitude(v->anterior) * 100) / 100) : QVariant()},
                      {QStringLiteral("IndAnterior"), v ? v->letras.IndAnterior : QString()}});
        }
    }
    // The copy into the book requires this mark, so a run that stopped earlier contributes no
    // rows.
    ExecutarNoBanco(conexao_, QStringLiteral("update RodadaRegJ150 set Concluida = 'S' where Rodada = :Rodada"), {{QStringLiteral("Rodada"), rodada}});
    transacao.commit();
}

QStringList GerarDemonstrativoECD(db::Connection &conexao, const QString &tabela, const TPedidoDoDemonstrativo &pedido)
{
    // Declared first and therefore destroyed last: the lock and the temporary rows last through
    // the computation and the copy, and are cleared on leaving even when one of them throws.
    TRodadaDoDemonstrativo rodada(conexao);
    TMDDemonstrativo motor(conexao);
    motor.CalcularDemonstrativo(pedido, rodada.Numero());
    // the book reads only a run that completed
    ExecutarNoBanco(conexao,
             SqlDoConjunto("RegJ150")
                 .arg(tabela),
             {{QStringLiteral("Rodada"), rodada.Numero()}});
    // The warnings are copied out before the run object is destroyed, so the cleanup does not
    // affect them.
    return motor.Avisos();
}

void RegistrarMotorDoDemonstrativo()
{
    // Installs the engine in the book's hook, so this has to run before a book asks for its J150
    // rows. The lambda only translates the book's options into a request.
    fiscal::ecd::GerarDemonstrativoECD() = [](db::Connection &conexao, const QString &tabela, const fiscal::ecd::TOpcoesECD &o,
                                              const QString &filtro) {
        TPedidoDoDemonstrativo p;
        p.Fim = o.DataFim;
        p.FiltroCC = filtro;
        p.Titulo = o.Modelo;
        p.Apuracao = o.Apuracao;
        // the partnership of the newer generation's partnership book; any other book reads the
        // company's own entries, as its balances and its balance sheet do
        p.SCP = o.Geracao == fiscal::ecd::TGeracaoDoLivro::De2014 && o.TipoECD == u"2" ? o.CodigoSCP() : 0;
        // Without a partnership the flag is set, so the balances leave out entries of any
        // partnership instead of mixing them in.
        p.SoDaEmpresa = p.SCP <= 0;
        // The sign convention can be chosen only in the 2014 generation; other books use the first
        // row of the letter tables.
        p.Positivo = o.Geracao == fiscal::ecd::TGeracaoDoLivro::De2014 && o.Indicador;
        return GerarDemonstrativoECD(conexao, tabela, p);
    };
}

}
