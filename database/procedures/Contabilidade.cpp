// The accounting reports' balances, levels, parent accounts and counterparts.
#include "database/procedures/Contabilidade.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "database/procedures/DataDoValor_p.h"
#include "platform/db/Procedures.h"
#include "platform/db/TableFunctions.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>
#include <mutex>
#include <optional>

namespace database {

namespace {

// Largest difference at which two amounts count as equal, as binary fractions seldom match
// exactly. The PostgreSQL script below repeats the figure in its own `ObterContraPartida`.
constexpr double kToleranciaContabil = 0.0000004;

// Reduces a function argument to its calendar day, dropping the time. Null and anything that
// `DataDoValor` cannot turn into a valid date give no day, which the callers answer with null or
// with a fallback.
std::optional<QDate> diaDoArgumento(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    QVariant texto = v;
    // A 32-bit integer is widened first, so `DataDoValor` receives integers from here in their
    // 64-bit kind.
    if (v.typeId() == QMetaType::Int)
        texto = QVariant(qlonglong(v.toInt()));
    const std::optional<QDateTime> d = DataDoValor(texto);
    if (!d || !d->isValid())
        return std::nullopt;
    return d->date();
}

// `quem` is the name that appears in the error when the call has no connection.
db::Result consultar(db::FunctionCall &c, const QString &sql, const QVariantMap &valores, const char *quem)
{
    return ConsultarComValores(c.session, c.connection, sql, valores, QString::fromUtf8(quem));
}

// First cell of the first row. No row and a null cell look the same to the callers, and both mean
// "no value".
QVariant primeiro(const db::Result &r)
{
    return r.rows.empty() ? QVariant() : r.rows.front().value(0);
}

// The plan is asked for in SQL, so it comes from the database's own `ObterNUMPLC`. The day goes in
// as midnight.
QVariant planoDoDia(db::FunctionCall &c, const QDate &dia)
{
    return primeiro(consultar(c, QStringLiteral("select dbo.ObterNUMPLC(:Dia)"), {{QStringLiteral("Dia"), QDateTime(dia, QTime(0, 0))}},
                              "FSaldoContaContabil"));
}

// The day the plan's balances open on.
std::optional<QDate> dataDoSaldoDoPlano(db::FunctionCall &c, const QVariant &plano)
{
    // A plan with a start date opens on the day before it: one that starts on the 1st has its
    // opening balances on the last day of the previous month. The callers add the day back to find
    // the first day whose lines count.
    if (!plano.isNull()) {
        const QVariant inicio = primeiro(consultar(c, QStringLiteral("select Data from LCBA1Hdr where NUMPLC = :Plano"),
                                                   {{QStringLiteral("Plano"), plano.toLongLong()}}, "ObterDataSaldoContabil"));
        if (const auto d = diaDoArgumento(inicio))
            return d->addDays(-1);
    }
    // Reached without a plan or when the plan has no usable start date. The company's date is
    // already a balance date, so no day is taken off.
    return diaDoArgumento(primeiro(consultar(c, QStringLiteral("select DataSaldoContabil from PEMPRESA"), {}, "ObterDataSaldoContabil")));
}

QVariant obterDataSaldoContabil(db::FunctionCall &c)
{
    const QVariant plano = c.arguments.value(0);
    // The helper would answer a null plan with the company's date; the function itself gives null
    // for it.
    if (plano.isNull())
        return {};
    const std::optional<QDate> d = dataDoSaldoDoPlano(c, plano);
    return d ? QVariant(QDateTime(*d, QTime(0, 0))) : QVariant();
}

// Chooses where the opening balance is read and which lines are added to it. The PostgreSQL script
// passes the same four cases as the numbers 0 to 3 in this order, so the order matters to whoever
// compares or extends the two.
enum class TFonteDoSaldo { Conta, CentroDeCusto, Cadastro, CadastroECentro };

// The one opening rule: the plan of the next day, its own opening balance, and its lines from the
// day after its opening-balance date through the day.
QVariant saldoContabil(db::FunctionCall &c, TFonteDoSaldo fonte, const QVariant &conta, const QVariant &cadastro,
                       const QVariant &centro, const QVariant &data)
{
    const std::optional<QDate> dia = diaDoArgumento(data);
    // Null stands for a question that cannot be asked: no account, no readable day or no
    // connection. A day that belongs to no plan gives 0 instead, further down.
    if (conta.isNull() || !dia || !c.connection)
        return {};
    const QString codigo = conta.toString().trimmed();
    // Asking for the following day's plan makes the eve of a new plan come out as that plan's
    // opening balance. If the plan starts on the day after `dia`, `Desde` and `Limite` below are
    // both that start day, no line falls between them, and the opening balance alone remains.
    const QVariant plano = planoDoDia(c, dia->addDays(1));
    if (plano.isNull())
        return 0.0;
    const std::optional<QDate> dataDoSaldo = dataDoSaldoDoPlano(c, plano);
    // Accounts are matched by prefix: `11` also takes in `111` and `1125`, so a higher account
    // carries everything beneath it. An empty code has length 0 and matches the whole plan.
    // Without an opening date the lines count from 1900 on. `Limite` is the day after the
    // requested one and is itself left out.
    QVariantMap valores{{QStringLiteral("Plano"), plano.toLongLong()},
                        {QStringLiteral("Conta"), codigo},
                        {QStringLiteral("Tamanho"), int(codigo.size())},
                        {QStringLiteral("Desde"), QDateTime(dataDoSaldo ? dataDoSaldo->addDays(1) : QDate(1900, 1, 1), QTime(0, 0))},
                        {QStringLiteral("Limite"), QDateTime(dia->addDays(1), QTime(0, 0))}};
    QString abertura, condicao;
    const bool semCadastro = cadastro.isNull();
    // The conditions for a missing person do not mention `:Cadastro`, so it is bound just when
    // there is one.
    if (!semCadastro)
        valores.insert(QStringLiteral("Cadastro"), cadastro.toLongLong());
    // A null cost centre becomes an empty text and then matches rows whose centre is empty, not
    // rows where it is null.
    valores.insert(QStringLiteral("Centro"), centro.toString().trimmed());
    // `abertura` is a complete select for the opening balance and `condicao` an extra filter on
    // the lines. Both name the parameters bound above instead of carrying values in their text.
    switch (fonte) {
    case TFonteDoSaldo::Conta:
        // Because the prefix already reaches the accounts below, rows of type 'S' are left out of
        // the opening sum; an account without a type counts as 'A'. No extra filter is needed on
        // the lines.
        abertura = QStringLiteral("select sum(A01_SDOINI) from LCBA1 where NUMPLC = :Plano and left(A01_CODCTA, :Tamanho) = :Conta "
                                  "and coalesce(A01_TIPCTA, 'A') <> 'S'");
        break;
    case TFonteDoSaldo::CentroDeCusto:
        abertura = QStringLiteral("select sum(Saldo) from SaldoContaCC where NUMPLC = :Plano and left(Conta, :Tamanho) = :Conta "
                                  "and [Centro de custo] = :Centro");
        condicao = QStringLiteral(" and l.CONTACC = :Centro");
        break;
    case TFonteDoSaldo::Cadastro:
        // A null person does not mean "any person": it asks for the lines that name nobody. The
        // opening is then 0.
        abertura = semCadastro ? QStringLiteral("select 0")
                               : QStringLiteral("select sum(Saldo) from SaldoCadastro where NUMPLC = :Plano "
                                                "and left(Conta, :Tamanho) = :Conta and Cadastro = :Cadastro");
        condicao = semCadastro ? QStringLiteral(" and l.NUMCAD is null") : QStringLiteral(" and l.NUMCAD = :Cadastro");
        break;
    case TFonteDoSaldo::CadastroECentro:
        // no opening balance is kept by person and cost centre together
        abertura = QStringLiteral("select 0");
        // Person and centre must both match, and as the opening is 0 the result is just the
        // movement since the plan's opening date.
        condicao = (semCadastro ? QStringLiteral(" and l.NUMCAD is null") : QStringLiteral(" and l.NUMCAD = :Cadastro"))
                   + QStringLiteral(" and l.CONTACC = :Centro");
        break;
    }
    // Debits add and credits subtract: an opening of 100 with a debit of 50 and a credit of 30
    // gives 120. Each sum has its own `coalesce`, since a sum over no rows is null and would wipe
    // out the other one. `datediff` by day ignores the time in `h.Data`, so a line late on the
    // requested day is still included. The two texts are put in by one `arg` call, so nothing
    // inside the first is taken for a placeholder.
    const QString sql =
        QStringLiteral("select coalesce((%1), 0) + coalesce((select sum(case l.A02_D_C when 'D' then l.A02_VALOR when 'C' then -l.A02_VALOR else 0 end)\n"
                       "  from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                       "  where l.NUMPLC = :Plano and left(l.A02_CODCTA, :Tamanho) = :Conta\n"
                       "    and datediff(day, :Desde, h.Data) >= 0 and datediff(day, h.Data, :Limite) > 0%2), 0)")
            .arg(abertura, condicao);
    const QVariant saldo = primeiro(consultar(c, sql, valores, "FSaldoContaContabil"));
    return saldo.isNull() ? 0.0 : saldo.toDouble();
}

// The widths of the mask's levels, up to its last non-empty one.
QList<int> niveisDaMascara(const QString &mascara)
{
    QStringList partes = mascara.trimmed().split(u'.');
    while (!partes.isEmpty() && partes.last().trimmed().isEmpty())
        partes.removeLast();
    QList<int> larguras;
    for (const QString &p : partes)
        larguras << int(p.trimmed().size());
    return larguras;
}

QString mascaraDoPlano(db::FunctionCall &c, const QVariant &plano)
{
    // The plan's own mask comes first and the company's serves when that is blank. Both may be
    // blank; the result is then empty and every account falls on level 0.
    QString mascara = primeiro(consultar(c, QStringLiteral("select MASCPCONTA from LCBA1Hdr where NUMPLC = :Plano"),
                                         {{QStringLiteral("Plano"), plano.toLongLong()}}, "NivelContaContabil"))
                          .toString()
                          .trimmed();
    if (mascara.isEmpty())
        mascara = primeiro(consultar(c, QStringLiteral("select MASCPCONTA from PEMPRESA"), {}, "NivelContaContabil")).toString().trimmed();
    return mascara;
}

// Level n's code is the first sum(widths 1..n) characters; a code past the mask is of its last level.
int nivelDoCodigo(const QList<int> &larguras, int tamanho)
{
    // With widths 1, 1, 2 and 3 the levels end at 1, 2, 4 and 7 characters. A code of 4 characters
    // is of level 3, as is one of 3, which fills that level in part; one of 9 is of level 4. An
    // empty code is of level 0, and so is any code when there are no widths.
    if (tamanho <= 0)
        return 0;
    int soma = 0;
    for (int i = 0; i < larguras.size(); ++i) {
        soma += larguras[i];
        if (tamanho <= soma)
            return i + 1;
    }
    return int(larguras.size());
}

QVariant nivelContaContabil(db::FunctionCall &c)
{
    const QVariant conta = c.arguments.value(0), plano = c.arguments.value(1);
    if (conta.isNull() || plano.isNull())
        return {};
    // The length is taken without surrounding blanks and compared with widths that leave out the
    // mask's dots, so codes are expected to be stored without dots.
    const QString codigo = conta.toString().trimmed();
    return nivelDoCodigo(niveisDaMascara(mascaraDoPlano(c, plano)), int(codigo.size()));
}

// The nearest account of the plan above the code: its code and description.
std::optional<std::pair<QString, QVariant>> contaSuperior(db::FunctionCall &c)
{
    // The plan comes first here and the account second, the reverse of `nivelContaContabil`. Code
    // that builds a call for either has to keep to its order.
    const QVariant plano = c.arguments.value(0), conta = c.arguments.value(1);
    if (conta.isNull() || plano.isNull())
        return std::nullopt;
    const QString codigo = conta.toString().trimmed();
    const QList<int> larguras = niveisDaMascara(mascaraDoPlano(c, plano));
    int nivel = nivelDoCodigo(larguras, int(codigo.size()));
    // The decrement comes before the test, so the search starts one level above the account
    // itself. Accounts of level 1 or 0 have nothing above them and skip the loop.
    while (--nivel >= 1) {
        int tamanho = 0;
        for (int i = 0; i < nivel; ++i)
            tamanho += larguras[i];
        // With widths 1, 1, 2 and 3 the code `1112003` looks for `1112`, then `11`, then `1`.
        const QString pai = codigo.left(tamanho);
        const db::Result r = consultar(c, QStringLiteral("select A01_CODCTA, A01_DESCTA from LCBA1 where NUMPLC = :Plano and A01_CODCTA = :Conta"),
                                       {{QStringLiteral("Plano"), plano.toLongLong()}, {QStringLiteral("Conta"), pai}}, "ObterContaSuperior");
        // A level with no account in the plan is passed over and the search goes on upwards. The
        // description stays a `QVariant`, so a null one is still null for the caller.
        if (!r.rows.empty())
            return std::make_pair(r.rows.front().value(0).toString().trimmed(), r.rows.front().value(1));
    }
    return std::nullopt;
}

QVariant obterContraPartida(db::FunctionCall &c)
{
    const QVariant numero = c.arguments.value(0), valor = c.arguments.value(2);
    // Blanks and letter case in the side do not matter, but anything other than D or C has no
    // opposite and gives null.
    const QString lado = c.arguments.value(3).toString().trimmed().toUpper();
    if (numero.isNull() || (lado != u"D" && lado != u"C"))
        return {};
    // A debit looks for its counterpart among the entry's credits and a credit among its debits.
    // The order by ID gives the rows a fixed sequence.
    const db::Result r = consultar(c, QStringLiteral("select A02_CODCTA, A02_VALOR from LCBA2 where A02_NUMLCT = :Numero and A02_D_C = :Oposto order by ID"),
                                   {{QStringLiteral("Numero"), numero.toLongLong()}, {QStringLiteral("Oposto"), lado == u"D" ? QStringLiteral("C") : QStringLiteral("D")}},
                                   "ObterContraPartida");
    // One element per row, even for a null value, because the position found below is used as an
    // index into `r.rows`.
    std::vector<std::optional<double>> valores;
    for (const QVariantList &l : r.rows)
        valores.push_back(l.value(1).isNull() ? std::nullopt : std::optional<double>(l.value(1).toDouble()));
    const auto achada = ContraPartidaEntre(valores, valor.isNull() ? std::nullopt : std::optional<double>(valor.toDouble()));
    // The position leads back to the row, whose first cell is the account code. With no single
    // counterpart the answer is null.
    return achada ? r.rows[*achada].value(0) : QVariant();
}

}

// Picks a counterpart just when it is unambiguous, and returns its position. It works on plain
// values without a database, apart from the query that feeds it.
std::optional<size_t> ContraPartidaEntre(std::span<const std::optional<double>> oposto, std::optional<double> valor)
{
    // A single line on the other side is the counterpart whatever its value, even when no value
    // was given: an entry of one debit of 100 and several smaller credits leads each credit to
    // that debit.
    if (oposto.size() == 1)
        return 0;
    std::optional<size_t> achada;
    int iguais = 0;
    // Runs through to the end without stopping at the first match, because a second equal line
    // makes the choice ambiguous. A line without a value compares as 0, and without a `valor`
    // nothing matches.
    for (size_t i = 0; i < oposto.size(); ++i)
        if (valor && std::abs(oposto[i].value_or(0) - *valor) <= kToleranciaContabil) {
            ++iguais;
            achada = i;
        }
    // Looking for 50 among 100, 50 and 30 gives position 1; among 50, 50 and 30 it gives nothing,
    // as does an empty list.
    return iguais == 1 ? achada : std::nullopt;
}

void RegistrarFuncoesDaContabilidade()
{
    static std::once_flag feito;
    // The once flag makes repeated calls harmless. The number after each name is the count of
    // arguments, and the lambdas map those positions to the fixed parameters of `saldoContabil`.
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("ObterDataSaldoContabil"), 1, obterDataSaldoContabil);
        // Arguments: account, day. The empty person and centre are not looked at for this source.
        db::registerScalarFunction(QStringLiteral("FSaldoContaContabil"), 2, [](db::FunctionCall &c) {
            return saldoContabil(c, TFonteDoSaldo::Conta, c.arguments.value(0), {}, {}, c.arguments.value(1));
        });
        // Arguments: account, cost centre, day.
        db::registerScalarFunction(QStringLiteral("FSaldoContaContabilComCentroDeCusto"), 3, [](db::FunctionCall &c) {
            return saldoContabil(c, TFonteDoSaldo::CentroDeCusto, c.arguments.value(0), {}, c.arguments.value(1), c.arguments.value(2));
        });
        // Arguments: account, person, day. A null person is meaningful here and is passed on as it
        // is.
        db::registerScalarFunction(QStringLiteral("FSaldoContaContabilPorCadastro"), 3, [](db::FunctionCall &c) {
            return saldoContabil(c, TFonteDoSaldo::Cadastro, c.arguments.value(0), c.arguments.value(1), {}, c.arguments.value(2));
        });
        // Arguments: account, person, cost centre, day.
        db::registerScalarFunction(QStringLiteral("FSaldoContaContabilPorCadastroCC"), 4, [](db::FunctionCall &c) {
            return saldoContabil(c, TFonteDoSaldo::CadastroECentro, c.arguments.value(0), c.arguments.value(1), c.arguments.value(2),
                                 c.arguments.value(3));
        });
        db::registerScalarFunction(QStringLiteral("NivelContaContabil"), 2, nivelContaContabil);
        // the same level, asked plan first (the tax file's accounts)
        db::registerScalarFunction(QStringLiteral("ObterNivelDaConta"), 2, [](db::FunctionCall &c) {
            const QVariant plano = c.arguments.value(0), conta = c.arguments.value(1);
            if (conta.isNull() || plano.isNull())
                return QVariant();
            return QVariant(nivelDoCodigo(niveisDaMascara(mascaraDoPlano(c, plano)), int(conta.toString().trimmed().size())));
        });
        // This function and the next run the same search and differ in the half of the pair they
        // return. A statement that asks for both searches twice.
        db::registerScalarFunction(QStringLiteral("ObterContaSuperior"), 2, [](db::FunctionCall &c) {
            const auto s = contaSuperior(c);
            return s ? QVariant(s->first) : QVariant();
        });
        db::registerScalarFunction(QStringLiteral("ObterNomeContaSuperior"), 2, [](db::FunctionCall &c) {
            const auto s = contaSuperior(c);
            return s ? s->second : QVariant();
        });
        db::registerScalarFunction(QStringLiteral("ObterContraPartida"), 4, obterContraPartida);
        // the level and the parent of an account as one row, as the accounting book lists its chart
        db::registerTableFunction({QStringLiteral("ObterNivelContaContabil"),
                                   {QStringLiteral("Conta"), QStringLiteral("NUMPLC")},
                                   {QStringLiteral("Nivel"), QStringLiteral("Pai")},
                                   {QStringLiteral("INT"), QStringLiteral("VARCHAR(30)")},
                                   [](db::TableFunctionCall &t) {
                                       const QVariant conta = t.arguments.value(0), plano = t.arguments.value(1);
                                       // A null argument gives no row, whereas a top-level account
                                       // gives a row with its level and a null parent.
                                       if (conta.isNull() || plano.isNull())
                                           return;
                                       // The two helpers read the same pair in opposite order, so
                                       // each gets a call of its own with the arguments placed
                                       // accordingly.
                                       db::FunctionCall nivel{t.session, t.connection, {conta, plano}};
                                       db::FunctionCall superior{t.session, t.connection, {plano, conta}};
                                       const auto pai = contaSuperior(superior);
                                       t.rows.push_back({nivelContaContabil(nivel), pai ? QVariant(pai->first) : QVariant()});
                                   }});
        // The ledger procedures are registered here too, so callers need no second registration
        // for them.
        RegistrarProcedimentosDoRazonete();
    });
}

namespace {

// The same rules as PostgreSQL functions; a change to a rule above has to be made here as well.
// `SaldoContabilNaData` takes `fonte` 0 to 3 in the order of `TFonteDoSaldo`. The balance
// functions come in pairs, one for a timestamp and one for a date as text, which goes through
// `tsql_date_arg`. PostgreSQL checks the body of a `LANGUAGE sql` function when it is created, so
// helpers stand before the functions that call them, and `tsql_date_arg` has to exist before the
// script runs. `CREATE OR REPLACE` lets the script run again while the signatures and return types
// stay the same.
const char kContabilidadePostgres[] = R"sql(
-- the accounting reports' balances: the plan of the next day, its opening balance and its lines
-- after its opening-balance date through the day; sides 'D' and 'C' only
CREATE OR REPLACE FUNCTION public."ObterDataSaldoContabil"(plano numeric) RETURNS timestamp LANGUAGE plpgsql STABLE AS $$
DECLARE
    inicio timestamp;
BEGIN
    IF plano IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT "Data" FROM "LCBA1Hdr" WHERE "NUMPLC" = $1' INTO inicio USING plano;
    IF inicio IS NOT NULL THEN
        RETURN date_trunc('day', inicio) - INTERVAL '1 day';
    END IF;
    EXECUTE 'SELECT date_trunc(''day'', "DataSaldoContabil") FROM "PEMPRESA" LIMIT 1' INTO inicio;
    RETURN inicio;
END $$;
CREATE OR REPLACE FUNCTION public."SaldoContabilNaData"(fonte integer, conta text, cadastro numeric, centro text, data timestamp)
RETURNS double precision LANGUAGE plpgsql STABLE AS $$
DECLARE
    codigo text := btrim(conta);
    n integer := length(btrim(conta));
    plano integer;
    desde timestamp;
    abertura double precision := 0;
    movimento double precision;
    cc text := btrim(coalesce(centro, ''));
BEGIN
    IF conta IS NULL OR data IS NULL THEN
        RETURN NULL;
    END IF;
    plano := public."ObterNUMPLC"(date_trunc('day', data) + INTERVAL '1 day');
    IF plano IS NULL THEN
        RETURN 0;
    END IF;
    desde := coalesce(public."ObterDataSaldoContabil"(plano), TIMESTAMP '1899-12-31') + INTERVAL '1 day';
    IF fonte = 0 THEN
        EXECUTE 'SELECT sum("A01_SDOINI") FROM "LCBA1" WHERE "NUMPLC" = $1 AND left("A01_CODCTA", $2) = $3 '
                'AND coalesce("A01_TIPCTA", ''A'') <> ''S''' INTO abertura USING plano, n, codigo;
    ELSIF fonte = 1 THEN
        EXECUTE 'SELECT sum("Saldo") FROM "SaldoContaCC" WHERE "NUMPLC" = $1 AND left("Conta", $2) = $3 AND "Centro de custo" = $4'
            INTO abertura USING plano, n, codigo, cc;
    ELSIF fonte = 2 AND cadastro IS NOT NULL THEN
        EXECUTE 'SELECT sum("Saldo") FROM "SaldoCadastro" WHERE "NUMPLC" = $1 AND left("Conta", $2) = $3 AND "Cadastro" = $4'
            INTO abertura USING plano, n, codigo, cadastro;
    END IF;
    EXECUTE 'SELECT sum(CASE l."A02_D_C" WHEN ''D'' THEN l."A02_VALOR" WHEN ''C'' THEN -l."A02_VALOR" ELSE 0 END) '
            'FROM "LCBA2" l JOIN "LCBA2Hdr" h ON h."NUMLCT" = l."A02_NUMLCT" '
            'WHERE l."NUMPLC" = $1 AND left(l."A02_CODCTA", $2) = $3 AND h."Data" >= $4 AND h."Data" < $5 '
            'AND ($6 NOT IN (1, 3) OR l."CONTACC" = $7) '
            'AND ($6 NOT IN (2, 3) OR ($8::numeric IS NULL AND l."NUMCAD" IS NULL) OR l."NUMCAD" = $8)'
        INTO movimento USING plano, n, codigo, desde, date_trunc('day', data) + INTERVAL '1 day', fonte, cc, cadastro;
    RETURN coalesce(abertura, 0) + coalesce(movimento, 0);
END $$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabil"(conta text, data timestamp) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."SaldoContabilNaData"(0, conta, NULL, NULL, data)
$$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabil"(conta text, data text) RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."SaldoContabilNaData"(0, conta, NULL, NULL, public.tsql_date_arg(data))
$$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabilComCentroDeCusto"(conta text, centro text, data timestamp) RETURNS double precision
LANGUAGE sql STABLE AS $$
    SELECT public."SaldoContabilNaData"(1, conta, NULL, centro, data)
$$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabilComCentroDeCusto"(conta text, centro text, data text) RETURNS double precision
LANGUAGE sql STABLE AS $$
    SELECT public."SaldoContabilNaData"(1, conta, NULL, centro, public.tsql_date_arg(data))
$$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabilPorCadastro"(conta text, cadastro numeric, data timestamp) RETURNS double precision
LANGUAGE sql STABLE AS $$
    SELECT public."SaldoContabilNaData"(2, conta, cadastro, NULL, data)
$$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabilPorCadastro"(conta text, cadastro numeric, data text) RETURNS double precision
LANGUAGE sql STABLE AS $$
    SELECT public."SaldoContabilNaData"(2, conta, cadastro, NULL, public.tsql_date_arg(data))
$$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabilPorCadastroCC"(conta text, cadastro numeric, centro text, data timestamp)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."SaldoContabilNaData"(3, conta, cadastro, centro, data)
$$;
CREATE OR REPLACE FUNCTION public."FSaldoContaContabilPorCadastroCC"(conta text, cadastro numeric, centro text, data text)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT public."SaldoContabilNaData"(3, conta, cadastro, centro, public.tsql_date_arg(data))
$$;
-- the widths of a plan's mask (the company's when the plan has none), up to its last non-empty level
CREATE OR REPLACE FUNCTION public."LargurasDaMascaraContabil"(plano numeric) RETURNS integer[] LANGUAGE plpgsql STABLE AS $$
DECLARE
    mascara text;
    partes text[];
    larguras integer[] := '{}';
    i integer;
    ultimo integer := 0;
BEGIN
    EXECUTE 'SELECT btrim("MASCPCONTA") FROM "LCBA1Hdr" WHERE "NUMPLC" = $1' INTO mascara USING plano;
    IF coalesce(mascara, '') = '' THEN
        EXECUTE 'SELECT btrim("MASCPCONTA") FROM "PEMPRESA" LIMIT 1' INTO mascara;
    END IF;
    partes := string_to_array(coalesce(mascara, ''), '.');
    FOR i IN 1 .. coalesce(array_length(partes, 1), 0) LOOP
        IF btrim(partes[i]) <> '' THEN
            ultimo := i;
        END IF;
    END LOOP;
    FOR i IN 1 .. ultimo LOOP
        larguras := larguras || length(btrim(partes[i]));
    END LOOP;
    RETURN larguras;
END $$;
CREATE OR REPLACE FUNCTION public."NivelDoCodigoContabil"(larguras integer[], tamanho integer) RETURNS integer LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    soma integer := 0;
    i integer;
BEGIN
    IF coalesce(tamanho, 0) <= 0 THEN
        RETURN 0;
    END IF;
    FOR i IN 1 .. coalesce(array_length(larguras, 1), 0) LOOP
        soma := soma + larguras[i];
        IF tamanho <= soma THEN
            RETURN i;
        END IF;
    END LOOP;
    RETURN coalesce(array_length(larguras, 1), 0);
END $$;
CREATE OR REPLACE FUNCTION public."NivelContaContabil"(conta text, plano numeric) RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN conta IS NULL OR plano IS NULL THEN NULL
                ELSE public."NivelDoCodigoContabil"(public."LargurasDaMascaraContabil"(plano), length(btrim(conta))) END
$$;
CREATE OR REPLACE FUNCTION public."ObterNivelDaConta"(plano numeric, conta text) RETURNS integer LANGUAGE sql STABLE AS $$
    SELECT public."NivelContaContabil"(conta, plano)
$$;
-- the nearest account of the plan above the code
CREATE OR REPLACE FUNCTION public."ContaSuperiorContabil"(plano numeric, conta text, OUT codigo text, OUT descricao text)
LANGUAGE plpgsql STABLE AS $$
DECLARE
    larguras integer[];
    nivel integer;
    tamanho integer;
    i integer;
BEGIN
    IF conta IS NULL OR plano IS NULL THEN
        RETURN;
    END IF;
    larguras := public."LargurasDaMascaraContabil"(plano);
    nivel := public."NivelDoCodigoContabil"(larguras, length(btrim(conta))) - 1;
    WHILE nivel >= 1 LOOP
        tamanho := 0;
        FOR i IN 1 .. nivel LOOP
            tamanho := tamanho + larguras[i];
        END LOOP;
        EXECUTE 'SELECT btrim("A01_CODCTA"), "A01_DESCTA" FROM "LCBA1" WHERE "NUMPLC" = $1 AND "A01_CODCTA" = $2'
            INTO codigo, descricao USING plano, left(btrim(conta), tamanho);
        IF codigo IS NOT NULL THEN
            RETURN;
        END IF;
        nivel := nivel - 1;
    END LOOP;
END $$;
CREATE OR REPLACE FUNCTION public."ObterContaSuperior"(plano numeric, conta text) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT (public."ContaSuperiorContabil"(plano, conta)).codigo
$$;
CREATE OR REPLACE FUNCTION public."ObterNomeContaSuperior"(plano numeric, conta text) RETURNS text LANGUAGE sql STABLE AS $$
    SELECT (public."ContaSuperiorContabil"(plano, conta)).descricao
$$;
-- the account of the entry's one line on the other side; with several, of the one of them of
-- equal value; otherwise none
CREATE OR REPLACE FUNCTION public."ObterContraPartida"(numero numeric, conta text, valor double precision, lado text)
RETURNS text LANGUAGE plpgsql STABLE AS $$
DECLARE
    oposto text := CASE upper(btrim(coalesce(lado, ''))) WHEN 'D' THEN 'C' WHEN 'C' THEN 'D' END;
    linhas integer;
    iguais integer;
    achada text;
BEGIN
    IF numero IS NULL OR oposto IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT count(*) FROM "LCBA2" WHERE "A02_NUMLCT" = $1 AND "A02_D_C" = $2' INTO linhas USING numero, oposto;
    IF linhas = 1 THEN
        EXECUTE 'SELECT "A02_CODCTA" FROM "LCBA2" WHERE "A02_NUMLCT" = $1 AND "A02_D_C" = $2' INTO achada USING numero, oposto;
        RETURN achada;
    END IF;
    IF valor IS NULL THEN
        RETURN NULL;
    END IF;
    EXECUTE 'SELECT count(*), min("A02_CODCTA") FROM "LCBA2" WHERE "A02_NUMLCT" = $1 AND "A02_D_C" = $2 '
            'AND abs("A02_VALOR" - $3) <= 0.0000004' INTO iguais, achada USING numero, oposto, valor;
    RETURN CASE WHEN iguais = 1 THEN achada END;
END $$;
)sql";

}

// Hands the script over as one text holding many statements and runs nothing itself; whoever takes
// it has to execute it in the order written.
QString FuncoesDaContabilidadePostgres()
{
    return QString::fromUtf8(kContabilidadePostgres);
}

}
