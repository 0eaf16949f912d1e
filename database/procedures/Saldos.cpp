#include "database/procedures/Saldos.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Dates.h"

#include <QDateTime>
#include <QStringList>
#include <algorithm>
#include <tuple>
#include <vector>
#include <mutex>
#include <optional>

namespace database {

namespace {

std::optional<QDateTime> dataDoSaldo(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return v.toDateTime();
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        if (const auto d = db::tsql::dateFromDays(v.toDouble()))
            return d->when;
        return std::nullopt;
    default:
        if (const auto d = db::tsql::parseDate(v.toString().trimmed()))
            return d->when;
        return std::nullopt;
    }
}

// The base balance plus the signed entries before the next day; money in is "E" or "C", and
// the reconciled balance counts the rows marked "S", "T" or "V". The day is compared as a date,
// not as the stored text: a row written by another tool as "2026-03-06" or as a number of days
// sorts as text before "2026-03-06 00:00:00" and would count a day early.
const char kSaldo[] =
    "select coalesce((select case when :Ticado = 'S' then SALDO_T else SALDO_N end from CONTA where CODCONTA = :Conta), 0)\n"
    "     + coalesce((select sum(case when D_C in ('E', 'C') then VALOR else -VALOR end) from DIARIO\n"
    "                 where CODCONTA = :Conta and datediff(day, DATALAN, :Limite) > 0\n"
    "                   and (:Ticado <> 'S' or TICADO in ('S', 'T', 'V'))), 0)";

QVariant obterSaldoConta(db::FunctionCall &c)
{
    const std::optional<QDateTime> data = dataDoSaldo(c.arguments.value(0));
    const QVariant conta = c.arguments.value(1);
    if (!data || !data->isValid() || conta.isNull() || !c.connection)
        return {};
    const QString ticado = c.arguments.value(2).toString().trimmed().toUpper() == u"S" ? QStringLiteral("S") : QStringLiteral("N");
    const QVariantMap valores{{QStringLiteral("Conta"), conta.toLongLong()},
                              {QStringLiteral("Ticado"), ticado},
                              {QStringLiteral("Limite"), QDateTime(data->date().addDays(1), QTime(0, 0))}};
    const db::ParamLookup parametros = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    const db::Result r = c.session.execute(*c.connection, QString::fromLatin1(kSaldo), parametros, 0);
    return r.rows.empty() ? QVariant(0.0) : QVariant(r.rows.front().value(0).toDouble());
}

void calcularSaldo(db::ProcedureCall &c)
{
    c.outputs.insert(QStringLiteral("Saldo"), 0.0);
    c.outputs.insert(QStringLiteral("SaldoTicado"), 0.0);
    db::Connection *conexao = c.session.current();
    if (!conexao)
        throw db::Error(QStringLiteral("Saldos: sem conexão com o banco de dados"));
    const QVariant data = c.input(QStringLiteral("Data")), conta = c.input(QStringLiteral("Conta"));
    const db::ParamLookup parametros = [&](const QString &nome) {
        return nome.compare(u"Data", Qt::CaseInsensitive) == 0 ? data : conta;
    };
    const db::Result r = c.session.execute(
        *conexao, QStringLiteral("select dbo.ObterSaldoConta(:Data, :Conta, 'N'), dbo.ObterSaldoConta(:Data, :Conta, 'S')"), parametros, 0);
    if (r.rows.empty())
        return;
    c.outputs.insert(QStringLiteral("Saldo"), r.rows.front().value(0).toDouble());
    c.outputs.insert(QStringLiteral("SaldoTicado"), r.rows.front().value(1).toDouble());
}

// The means of settlement of a bank entry: the distinct forms of payment of the documents it
// settled, by themselves or through an instalment, in alphabetical order, joined by ", ";
// null when none has one. At most 1000 characters, as the statement prints it.
const char kFormasDaQuitacao[] =
    "select distinct t.f from (\n"
    "  select rtrim(FormaDePagamento) as f from DOCREC where NUMLANBCO = :Numlan\n"
    "  union all select rtrim(d.FormaDePagamento) from DOCRECVC v join DOCREC d on d.NUMINT = v.NUMINT where v.NUMLANBCO = :Numlan\n"
    "  union all select rtrim(FormaDePagamento) from DOCPAG where NUMLANBCO = :Numlan\n"
    "  union all select rtrim(d.FormaDePagamento) from DOCPAGVC v join DOCPAG d on d.NUMINT = v.NUMINT where v.NUMLANBCO = :Numlan\n"
    ") t where t.f is not null and t.f <> ''";

db::ParamLookup UmParametro(const QString &nome, const QVariant &valor)
{
    return [nome, valor](const QString &n) { return n.compare(nome, Qt::CaseInsensitive) == 0 ? valor : QVariant(); };
}

QVariant obterFormaDeQuitacao(db::FunctionCall &c)
{
    const QVariant numlan = c.arguments.value(0);
    if (numlan.isNull() || !c.connection)
        return {};
    const db::Result r = c.session.execute(*c.connection, QString::fromLatin1(kFormasDaQuitacao),
                                           UmParametro(QStringLiteral("Numlan"), numlan.toLongLong()), 0);
    QStringList formas;
    for (const auto &linha : r.rows)
        formas << linha.value(0).toString();
    if (formas.isEmpty())
        return {};
    // by code point, as PostgreSQL's "C" collation orders them
    std::sort(formas.begin(), formas.end());
    return formas.join(QStringLiteral(", ")).left(1000);
}

// Money with two decimals and a comma, as both engines write it.
QString ValorDoHistorico(double v) { return QString::number(v, 'f', 2).replace(u'.', u','); }

// The categories and cost centres of a receivable or payable (an instalment's table names its
// document's): "Categorias: 3.01 = 100,00; 3.02 = 50,00. Centros de custo: 01 = 150,00", each
// part only when the document has lines; null for another table or no line.
QVariant montarHistoricoCatCC(db::FunctionCall &c)
{
    QString tabela = c.arguments.value(0).toString().trimmed().toUpper();
    const QVariant numint = c.arguments.value(1);
    if (tabela.endsWith(QStringLiteral("VC")))
        tabela.chop(2);
    if ((tabela != u"DOCREC" && tabela != u"DOCPAG") || numint.isNull() || !c.connection)
        return {};
    QStringList partes;
    for (const auto &[sufixo, coluna, titulo] : {std::tuple{"EV", "CONTAEV", "Categorias: "}, std::tuple{"CC", "CONTACC", "Centros de custo: "}}) {
        // the table is one of the two names above, never the caller's text
        const QString sql = QStringLiteral("select rtrim(%1) as c, sum(VALOR) as v from %2%3 where NUMDOC = :Numint and %1 is not null group by rtrim(%1)")
                                .arg(QLatin1String(coluna), tabela, QLatin1String(sufixo));
        const db::Result r = c.session.execute(*c.connection, sql, UmParametro(QStringLiteral("Numint"), numint.toLongLong()), 0);
        std::vector<std::pair<QString, double>> linhas;
        for (const auto &linha : r.rows)
            linhas.emplace_back(linha.value(0).toString(), linha.value(1).toDouble());
        std::sort(linhas.begin(), linhas.end());
        QStringList textos;
        for (const auto &[conta, valor] : linhas)
            textos << conta + QStringLiteral(" = ") + ValorDoHistorico(valor);
        if (!textos.isEmpty())
            partes << QLatin1String(titulo) + textos.join(QStringLiteral("; "));
    }
    if (partes.isEmpty())
        return {};
    return partes.join(QStringLiteral(". "));
}

// A cost centre's balance at the close of a day: its kept SALDO plus what moved it up to that day
// (MovimentoCentroCusto), so the balance at any date moves one for one with SALDO. The day is
// compared as a date, so a movement at any hour of the day counts and the next midnight does not.
const char kSaldoCentroCusto[] =
    "select coalesce((select SALDO from LCBA9 where CONTACC = :Conta), 0)\n"
    "     + coalesce((select sum(VALOR) from MovimentoCentroCusto where CONTACC = :Conta and datediff(day, DATA, :Limite) > 0), 0)";

void calcularSaldoCentroCusto(db::ProcedureCall &c)
{
    c.outputs.insert(QStringLiteral("Saldo"), 0.0);
    db::Connection *conexao = c.session.current();
    if (!conexao)
        throw db::Error(QStringLiteral("CalcularSaldoCentroCusto: sem conexão com o banco de dados"));
    const std::optional<QDateTime> data = dataDoSaldo(c.input(QStringLiteral("Data")));
    const QString conta = c.input(QStringLiteral("Conta")).toString().trimmed();
    if (!data || !data->isValid() || conta.isEmpty())
        return;
    const QVariantMap valores{{QStringLiteral("Conta"), conta}, {QStringLiteral("Limite"), QDateTime(data->date().addDays(1), QTime(0, 0))}};
    const db::ParamLookup parametros = [&](const QString &nome) { return valores.value(nome.compare(u"Conta", Qt::CaseInsensitive) == 0 ? QStringLiteral("Conta") : QStringLiteral("Limite")); };
    const db::Result r = c.session.execute(*conexao, QString::fromLatin1(kSaldoCentroCusto), parametros, 0);
    if (!r.rows.empty())
        c.outputs.insert(QStringLiteral("Saldo"), r.rows.front().value(0).toDouble());
}

// The statement of one cost centre (an empty Conta: of all) between two days, both whole: each
// movement with its document, history, number, person and signed value, ordered by date, and the
// balance before the first day (the kept balances plus what moved before it) on every row.
void extratoCentroCusto(db::ProcedureCall &c)
{
    db::Rowset linhas;
    linhas.columns = QStringList{QStringLiteral("Data"), QStringLiteral("Documento"), QString::fromUtf8("Histórico"), QString::fromUtf8("Número"),
                                 QStringLiteral("Pessoa"), QStringLiteral("Valor"), QStringLiteral("Saldo anterior"), QStringLiteral("Fluxo"),
                                 QStringLiteral("NUMINT")};
    db::Connection *conexao = c.session.current();
    if (!conexao)
        throw db::Error(QStringLiteral("ExtratoCentroCusto: sem conexão com o banco de dados"));
    // by name or by position (EXECUTE ExtratoCentroCusto :Conta, :DataInicial, :DataFinal)
    const auto entrada = [&c](const char *nome, const char *posicao) {
        const QVariant v = c.input(QLatin1String(nome));
        return v.isValid() ? v : c.input(QLatin1String(posicao));
    };
    const std::optional<QDateTime> inicio = dataDoSaldo(entrada("DataInicial", "2"));
    const std::optional<QDateTime> fim = dataDoSaldo(entrada("DataFinal", "3"));
    const QString conta = entrada("Conta", "1").toString().trimmed();
    if (!inicio || !fim || !inicio->isValid() || !fim->isValid()) {
        c.results.push_back(std::move(linhas));
        return;
    }
    const QVariantMap valores{{QStringLiteral("Conta"), conta},
                              {QStringLiteral("Inicio"), QDateTime(inicio->date(), QTime(0, 0))},
                              {QStringLiteral("Fim"), QDateTime(fim->date(), QTime(0, 0))}};
    const db::ParamLookup parametros = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    const QString doCentro = QStringLiteral("(:Conta = '' or CONTACC = :Conta)");
    const db::Result anterior = c.session.execute(
        *conexao,
        QStringLiteral("select coalesce((select sum(SALDO) from LCBA9 where %1), 0)\n"
                       "     + coalesce((select sum(VALOR) from MovimentoCentroCusto where %1 and datediff(day, DATA, :Inicio) > 0), 0)")
            .arg(doCentro),
        parametros, 0);
    const double saldoAnterior = anterior.rows.empty() ? 0.0 : anterior.rows.front().value(0).toDouble();
    const db::Result r = c.session.execute(
        *conexao,
        QStringLiteral("select m.DATA, m.CODDOC, m.HISTORICO, m.NUMDOC, p.NOMECAD, m.VALOR, m.FLUXO, m.NUMINT\n"
                       "from MovimentoCentroCusto m left join CADASTRO p on p.NUMCAD = m.NUMCAD\n"
                       "where %1 and datediff(day, :Inicio, m.DATA) >= 0 and datediff(day, m.DATA, :Fim) >= 0\n"
                       "order by m.DATA, m.TABELA, m.NUMINT, m.CONTACC")
            .arg(QStringLiteral("(:Conta = '' or m.CONTACC = :Conta)")),
        parametros, 0);
    for (const auto &l : r.rows) {
        const std::optional<QDateTime> data = dataDoSaldo(l.value(0));
        linhas.rows.push_back({data ? QVariant(*data) : QVariant(), l.value(1), l.value(2), l.value(3), l.value(4), l.value(5).toDouble(),
                               saldoAnterior, l.value(6), l.value(7).isNull() ? QVariant() : QVariant(l.value(7).toLongLong())});
    }
    c.results.push_back(std::move(linhas));
}

// Raised by the triggers of DIARIO for a row dated on or before the closing date.
QVariant movimentacaoBancariaFechada(db::FunctionCall &c)
{
    const QVariant valor = c.arguments.value(0);
    const std::optional<QDateTime> data = dataDoSaldo(valor);
    const std::optional<QDateTime> fechamento = dataDoSaldo(c.arguments.value(1));
    // A text no date reading makes of it could never be compared with the closing, so it would
    // slip past it; the server's engine refuses such a value at the column, and so does this.
    if (!valor.isNull() && (!data || !data->isValid()))
        throw db::Error(QStringLiteral("Data inválida no lançamento bancário: '%1'").arg(valor.toString().left(40)));
    if (data && fechamento && data->isValid() && fechamento->isValid() && data->date() <= fechamento->date())
        throw db::Error(QStringLiteral("Movimentação bancária fechada até %1").arg(fechamento->date().toString(QStringLiteral("dd/MM/yyyy"))));
    return 0;
}

}

void RegistrarFuncoesDosSaldos()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("ObterSaldoConta"), 3, obterSaldoConta);
        db::registerScalarFunction(QStringLiteral("MovimentacaoBancariaFechada"), 2, movimentacaoBancariaFechada);
        db::registerScalarFunction(QString::fromUtf8("ObterFormaDeQuitação"), 1, obterFormaDeQuitacao);
        db::registerScalarFunction(QStringLiteral("MontarHistoricoCatCC"), 2, montarHistoricoCatCC);
        db::registerProcedure(QStringLiteral("CalcularSaldo"), calcularSaldo);
        db::registerProcedure(QStringLiteral("CalcularSaldoCentroCusto"), calcularSaldoCentroCusto);
        db::registerProcedure(QStringLiteral("ExtratoCentroCusto"), extratoCentroCusto);
    });
}

}
