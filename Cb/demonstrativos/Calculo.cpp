/*
 * Works out accounting statements from ledger balances: some lines sum the balances of selected
 * accounts, others are formulas over those lines. The public calculations share one path: fix the
 * period and the chart of accounts in force, read the balances into a hash by account, read the
 * title's lines and their accounts, then evaluate the lines over those balances. Debits count as
 * positive and credits as negative throughout. The monthly and per-cost-centre forms read the
 * database once and evaluate the same lines again for each column. Refusals and failed formulas
 * are thrown as EErro, while a line that selects no account only adds a warning.
 */
#include "Cb/demonstrativos/Calculo.h"

#include "Cb/demonstrativos/Definicoes.h"
#include "Cb/demonstrativos/MotorDemonstrativo.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/script/Compilador.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QHash>

#include <algorithm>
#include <array>

#include <cmath>
#include <functional>
#include <memory>

namespace demonstrativo {

namespace {

using TValoresDoCalculo = std::vector<std::pair<QString, QVariant>>;

// Opens a read-only query and hands the open dataset to the caller. The loops below keep it in
// their loop variable, so it lives until the last row is read.
std::unique_ptr<db::Dataset> LerDoCalculo(db::Connection &c, const QString &sql, const TValoresDoCalculo &valores = {})
{
    auto d = std::make_unique<db::Dataset>();
    d->setConnection(&c);
    d->setLockType(db::LockType::ReadOnly);
    d->setCommandTimeout(0);
    d->setSql(sql);
    // A value whose name does not occur in the SQL is skipped without an error, so the names in
    // the list must match the text exactly.
    for (const auto &[nome, valor] : valores)
        if (db::Param *p = d->findParam(nome)) {
            // Text has its parameter type set before the value; values of other types are passed
            // with no type set here.
            if (valor.typeId() == QMetaType::QString)
                p->setType(db::FieldType::String);
            p->setValue(valor);
        }
    d->open();
    return d;
}

// Midnight at the start of the day. Upper limits are therefore passed as the day after and
// compared with "<", which keeps entries that carry a time on the last day.
QDateTime Dia(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// The number of the chart of accounts in force on that day, or 0 when the database gives none; the
// calculations refuse 0 or less.
int PlanoNoDia(db::Connection &c, const QDate &d)
{
    auto p = LerDoCalculo(c, QStringLiteral("select dbo.ObterNUMPLC(:Dia)"), {{QStringLiteral("Dia"), Dia(d)}});
    return p->isEmpty() || p->field(0).isNull() ? 0 : p->field(0).asInteger();
}

// The plan's balance date: the day before its first day, else the company's DataSaldoContabil.
QDate DataDoSaldoDoPlano(db::Connection &c, int plano)
{
    auto d = LerDoCalculo(c, QStringLiteral("select dbo.ObterDataSaldoContabil(:Plano)"), {{QStringLiteral("Plano"), plano}});
    if (!d->isEmpty() && !d->field(0).isNull())
        return d->field(0).asDateTime().date();
    // Reached when the plan has no date of its own. If this is null too, the result is an invalid
    // date: VerificarPeriodo then sets no lower limit, and the calculations start their movement
    // in 1900.
    auto p = LerDoCalculo(c, QStringLiteral("select DataSaldoContabil from PEMPRESA"));
    return p->isEmpty() || p->field(0).isNull() ? QDate() : p->field(0).asDateTime().date();
}

// Tells whether a formula gave a usable number. Text such as "12" is refused although QVariant
// could convert it, and so are booleans, infinity and NaN.
bool NumeroDoCalculo(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return std::isfinite(v.toDouble());
    default:
        return false;
    }
}


// The lines of a title as stored, without values yet. Types are put in upper case because later
// steps compare them with "F", "T" and "O"; an unknown title gives an empty list.
std::vector<TLinhaCalculada> LinhasDoTitulo(db::Connection &conexao, const QString &titulo)
{
    std::vector<TLinhaCalculada> linhas;
    // The order by name matters beyond display: formulas are evaluated in this order, so the
    // formula of line B can use the result of formula A, but A runs before B has a value.
    for (auto d = LerDoCalculo(conexao,
                               QString::fromUtf8("select Nome, [Descrição] as Descricao, [Expressão] as Expressao, Tipo from DEMONSTRATIVO "
                                                 "where Titulo = :Titulo order by Nome"),
                               {{QStringLiteral("Titulo"), titulo}});
         !d->eof(); d->next()) {
        TLinhaCalculada l;
        l.Nome = d->fieldByName(QStringLiteral("Nome")).asString().trimmed();
        l.Descricao = d->fieldByName(QStringLiteral("Descricao")).asString();
        l.Expressao = d->fieldByName(QStringLiteral("Expressao")).asString().trimmed();
        l.Tipo = d->fieldByName(QStringLiteral("Tipo")).asString().trimmed().toUpper();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// The accounts of each account line, read once: by its expression, or by the chart's tag.
QHash<QString, QStringList> ContasDasLinhas(db::Connection &conexao, const QString &titulo, const std::vector<TLinhaCalculada> &linhas, int plano,
                                            bool padrao, QStringList &avisos)
{
    QHash<QString, QStringList> contas;
    for (const TLinhaCalculada &l : linhas) {
        // Accounts are kept by line name, so when two lines share a name the first one decides the
        // selection for both. "T" lines are left out here and in AvaliarComContas, whatever
        // TipoDaLinha says of them.
        if (!TipoDaLinha(l.Tipo).somaContas || l.Tipo == u"T" || contas.contains(l.Nome))
            continue;
        TCondicaoParametrizada condicao;
        // With the chart's tag, an account belongs to the line whose name it carries in
        // Demonstrativo and the line's expression is not read. That condition is never empty, so
        // the warning below arises only from expressions.
        if (padrao) {
            condicao.texto = QStringLiteral("Demonstrativo = :NomeDaLinha");
            condicao.valores.append({QStringLiteral("NomeDaLinha"), l.Nome});
        } else {
            condicao = CondicaoDaSelecao(l.Expressao, QStringLiteral("A01_CODCTA"));
        }
        // The entry is created before the empty test on purpose: the name then counts as read, and
        // a second line of the same name does not repeat the warning.
        QStringList &daLinha = contas[l.Nome];
        if (condicao.texto.isEmpty()) {
            avisos << QString::fromUtf8("A linha '%1' do demonstrativo '%2' não seleciona nenhuma conta: seu valor é 0").arg(l.Nome, titulo);
            continue;
        }
        // The condition's own values join the plan's in one list, as both are parameters of the
        // same query.
        TValoresDoCalculo v = {{QStringLiteral("Plano"), plano}};
        for (const auto &[nome, valor] : condicao.valores)
            v.emplace_back(nome, valor);
        // The parentheses around the condition keep an "or" inside it from escaping the tests on
        // plan and account type.
        for (auto c = LerDoCalculo(conexao,
                                   QStringLiteral("select A01_CODCTA from LCBA1 where A01_TIPCTA = 'A' and NUMPLC = :Plano and (%1)").arg(condicao.texto), v);
             !c->eof(); c->next())
            daLinha << c->field(0).asString().trimmed();
    }
    return contas;
}

// The lines' values over one set of account balances: account lines first, so a formula sees
// every account line whatever its name, then the formulas in name order; hidden lines left out.
std::vector<TLinhaCalculada> AvaliarComContas(const QString &titulo, std::vector<TLinhaCalculada> linhas, const QHash<QString, QStringList> &contas,
                                              const std::function<double(const QString &)> &saldo, bool comOcultas = false)
{
    // A new compiler for each call, so the variables of one month or cost centre cannot reach the
    // formulas of the next.
    TCompilador compilador;
    for (TLinhaCalculada &l : linhas) {
        if (!TipoDaLinha(l.Tipo).somaContas || l.Tipo == u"T")
            continue;
        double soma = 0;
        // A line without accounts gets an empty list here and so ends at 0, which is still defined
        // as a variable for the formulas.
        for (const QString &c : contas.value(l.Nome))
            soma += saldo(c);
        // Rounded to cents before the formulas see it, so that a total agrees with the printed
        // lines: two lines of 10.004 print as 10.00 each and add up to 20.00, where the raw sum
        // 20.008 would print as 20.01.
        soma = std::round(soma * 100) / 100;
        l.Saldo = soma;
        compilador.DefinirVariavel(l.Nome, soma);
    }
    // The second pass must follow the first whole: a formula may name an account line that comes
    // after it in name order.
    for (TLinhaCalculada &l : linhas) {
        if (l.Tipo != u"F")
            continue;
        QVariant v;
        try {
            v = compilador.Calcular(l.Expressao);
        } catch (const std::exception &e) {
            // One failing formula stops the whole statement; the message is rebuilt to name the
            // line and the title, which the compiler's own error does not receive.
            throw EErro(QString::fromUtf8("A fórmula da linha '%1' do demonstrativo '%2' não pôde ser calculada: %3")
                            .arg(l.Nome, titulo, MensagemDaExcecao(e)));
        }
        if (!NumeroDoCalculo(v))
            throw EErro(QString::fromUtf8("A fórmula da linha '%1' do demonstrativo '%2' não resultou em um valor: '%3'").arg(l.Nome, titulo, l.Expressao));
        // The rounded result becomes a variable too, so later formulas build on the figure shown
        // and not on hidden fractions.
        const double valor = std::round(v.toDouble() * 100) / 100;
        l.Saldo = valor;
        compilador.DefinirVariavel(l.Nome, valor);
    }
    std::vector<TLinhaCalculada> impressas;
    // Hidden "O" lines are dropped only after the formulas have run, so any value they defined was
    // available to them.
    for (TLinhaCalculada &l : linhas)
        if (comOcultas || l.Tipo != u"O")
            impressas.push_back(std::move(l));
    return impressas;
}

// The short way for a statement with a single set of balances. Callers with several columns call
// the two steps themselves, so that the accounts are read once.
std::vector<TLinhaCalculada> AvaliarLinhas(db::Connection &conexao, const QString &titulo, std::vector<TLinhaCalculada> linhas, int plano, bool padrao,
                                           const std::function<double(const QString &)> &saldo, QStringList &avisos)
{
    // Kept as a statement of its own because the lines are moved away in the next one.
    const QHash<QString, QStringList> contas = ContasDasLinhas(conexao, titulo, linhas, plano, padrao, avisos);
    return AvaliarComContas(titulo, std::move(linhas), contas, saldo);
}

}

// The last day of the date's month, by stepping to the next month's first day and back one:
// 10/02/2024 gives 01/02, 01/03, then 29/02/2024. An invalid date stays invalid.
QDate DataDoRelatorio(const QDate &data)
{
    return data.isValid() ? QDate(data.year(), data.month(), 1).addMonths(1).addDays(-1) : QDate();
}

// Returns the reason for refusing the date, or an empty text when the period can be reported. It
// throws nothing itself; the calculations turn the text into an EErro.
QString VerificarPeriodo(db::Connection &conexao, const QDate &data)
{
    if (!data.isValid())
        return QStringLiteral("Data deve ser informada");
    const QDate fim = DataDoRelatorio(data);
    const QDate saldo = DataDoSaldoDoPlano(conexao, PlanoNoDia(conexao, fim));
    // A month that ends on the closing date is refused as well: with balances closed at 31/01,
    // January is rejected and February is the first accepted.
    if (saldo.isValid() && fim <= saldo)
        return QString::fromUtf8("Mês deve ser maior que a data de fechamento dos saldos contábeis que é ") + saldo.toString(QStringLiteral("dd/MM/yyyy"));
    return {};
}

namespace {

// The month's report: its period checked, the plan in force at its end and the first day of its
// movement (the day after the plan's balances when they accumulate).
TDemonstrativoCalculado PeriodoDoMes(db::Connection &conexao, const TOpcoesDoDemonstrativo &o, bool acumulando)
{
    if (const QString recusa = VerificarPeriodo(conexao, o.Data); !recusa.isEmpty())
        throw EErro(recusa);
    TDemonstrativoCalculado r;
    r.Fim = DataDoRelatorio(o.Data);
    r.Plano = PlanoNoDia(conexao, r.Fim);
    // Without a plan there is nothing to select accounts from, and every later query filters by
    // its number.
    if (r.Plano <= 0)
        throw EErro(QString::fromUtf8("Não há plano de contas em %1").arg(r.Fim.toString(QStringLiteral("dd/MM/yyyy"))));
    // When accumulating, the movement starts right after the balances it is added to: balances of
    // 31/12/2023 and a report for June 2024 give 01/01/2024 to 30/06/2024. Otherwise it is June
    // alone.
    r.Inicio = acumulando ? DataDoSaldoDoPlano(conexao, r.Plano).addDays(1) : QDate(r.Fim.year(), r.Fim.month(), 1);
    // Only an accumulating report without any balance date gets here; the early date takes in the
    // plan's movement from 1900 on.
    if (!r.Inicio.isValid())
        r.Inicio = QDate(1900, 1, 1);
    return r;
}

// The branch and the registration chosen, as conditions on the entries with their values bound.
void CondicoesDaFilialEDoCadastro(const TOpcoesDoDemonstrativo &o, QString &condicoes, TValoresDoCalculo &valores)
{
    // Each condition starts with " and" to be spliced after an existing where clause, and relies
    // on the aliases h for the entry header and l for the entry line. A blank branch or a
    // registration of 0 adds nothing.
    if (!o.Filial.trimmed().isEmpty()) {
        condicoes += QStringLiteral(" and h.Filial = :Filial");
        valores.emplace_back(QStringLiteral("Filial"), o.Filial.trimmed());
    }
    if (o.Cadastro > 0) {
        condicoes += QStringLiteral(" and l.NUMCAD = :Cadastro");
        valores.emplace_back(QStringLiteral("Cadastro"), o.Cadastro);
    }
}

}

// One balance per account for the month, or accumulated to its end, then the lines evaluated once
// over them. Closing entries (Fechamento 'S') are left out; a null there counts as 'N'.
TDemonstrativoCalculado CalcularDemonstrativoDoMes(db::Connection &conexao, const TOpcoesDoDemonstrativo &o)
{
    TDemonstrativoCalculado r = PeriodoDoMes(conexao, o, o.SaldosAcumulados);
    const QString titulo = o.Titulo.trimmed();

    // every analytic account's balance, once
    QString condicoes;
    // Limite is the day after the period and is excluded: for June it is 01/07, so an entry of
    // 30/06 at 18:00 still counts.
    TValoresDoCalculo valores = {{QStringLiteral("Plano"), r.Plano}, {QStringLiteral("Inicio"), Dia(r.Inicio)}, {QStringLiteral("Limite"), Dia(r.Fim.addDays(1))}};
    CondicoesDaFilialEDoCadastro(o, condicoes, valores);
    // The test is for a chosen SCP, not for its value: a chosen 0 filters as well, and coalesce
    // makes entries with a null SCP match it.
    if (o.SCP) {
        condicoes += QStringLiteral(" and coalesce(h.SCP, 0) = :SCP");
        valores.emplace_back(QStringLiteral("SCP"), *o.SCP);
    }
    QHash<QString, double> saldos;
    for (auto s = LerDoCalculo(conexao,
                               QStringLiteral("select l.A02_CODCTA as Conta, sum(case when l.A02_D_C = 'C' then -l.A02_VALOR else l.A02_VALOR end) as Saldo\n"
                                              "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                                              "inner join LCBA1 c on c.NUMPLC = l.NUMPLC and c.A01_CODCTA = l.A02_CODCTA and c.A01_TIPCTA = 'A'\n"
                                              "where l.NUMPLC = :Plano and h.Data >= :Inicio and h.Data < :Limite\n"
                                              "  and coalesce(h.Fechamento, 'N') <> 'S'%1\n"
                                              "group by l.A02_CODCTA")
                                   .arg(condicoes),
                               valores);
         !s->eof(); s->next())
        saldos[s->field(0).asString().trimmed()] += s->field(1).asFloat();
    // Opening balances are added on top of the movement. An account that did not move in the
    // period has no entry yet and gets one here, so its opening balance is not lost.
    if (o.SaldosAcumulados)
        for (auto s = LerDoCalculo(conexao,
                                   QStringLiteral("select A01_CODCTA, A01_SDOINI from LCBA1 where NUMPLC = :Plano and A01_TIPCTA = 'A' and A01_SDOINI <> 0"),
                                   {{QStringLiteral("Plano"), r.Plano}});
             !s->eof(); s->next())
            saldos[s->field(0).asString().trimmed()] += s->field(1).asFloat();

    // An account absent from the hash reads as 0, so a line may select accounts that have neither
    // movement nor opening balance.
    for (TLinhaCalculada &l : AvaliarLinhas(conexao, titulo, LinhasDoTitulo(conexao, titulo), r.Plano, o.Padrao,
                                            [&saldos](const QString &conta) { return saldos.value(conta); }, r.Avisos))
        r.Linhas.push_back(std::move(l));
    return r;
}

namespace {

// The filter's cost centres as a condition over one column, its values as parameters.
TCondicaoParametrizada CondicaoDosCentros(const QString &filtro, const QString &coluna, const QString &prefixo)
{
    // A blank filter gives an empty condition, which most callers take as no restriction; Mensal
    // refuses it when it works by cost centre.
    if (filtro.trimmed().isEmpty())
        return {};
    TInfoCampoFiltro centro;
    centro.Nome = QStringLiteral("Centro de custo");
    centro.NomeCompleto = coluna;
    centro.TipoDado = db::FieldType::String;
    centro.Tamanho = 21;
    return ParametrizarCondicao(MontarFiltroSQL(filtro, std::vector<TInfoCampoFiltro>{centro}), prefixo);
}

}

// The month's statement over the chosen cost centres taken together, as one column. The movement
// and the opening balances live in different tables, so the same filter is built once for each,
// over that table's column.
TDemonstrativoCalculado CalcularDemonstrativoCC(db::Connection &conexao, const TOpcoesDoDemonstrativo &o)
{
    TDemonstrativoCalculado r = PeriodoDoMes(conexao, o, o.SaldosAcumulados);
    const QString titulo = o.Titulo.trimmed();

    QString condicoes;
    TValoresDoCalculo valores = {{QStringLiteral("Plano"), r.Plano}, {QStringLiteral("Inicio"), Dia(r.Inicio)}, {QStringLiteral("Limite"), Dia(r.Fim.addDays(1))}};
    CondicoesDaFilialEDoCadastro(o, condicoes, valores);
    const TCondicaoParametrizada doMovimento = CondicaoDosCentros(o.FiltroCC, QStringLiteral("l.CONTACC"), QStringLiteral("FiltroCC"));
    // The filter may hold alternatives, hence the parentheses when it is joined to the other
    // conditions.
    if (!doMovimento.texto.isEmpty()) {
        condicoes += QStringLiteral(" and (%1)").arg(doMovimento.texto);
        for (const auto &[nome, valor] : doMovimento.valores)
            valores.emplace_back(nome, valor);
    }
    QHash<QString, double> saldos;
    for (auto s = LerDoCalculo(conexao,
                               QStringLiteral("select l.A02_CODCTA as Conta, sum(case when l.A02_D_C = 'C' then -l.A02_VALOR else l.A02_VALOR end) as Saldo\n"
                                              "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                                              "inner join LCBA1 c on c.NUMPLC = l.NUMPLC and c.A01_CODCTA = l.A02_CODCTA and c.A01_TIPCTA = 'A'\n"
                                              "where l.NUMPLC = :Plano and h.Data >= :Inicio and h.Data < :Limite\n"
                                              "  and coalesce(h.Fechamento, 'N') <> 'S'%1\n"
                                              "group by l.A02_CODCTA")
                                   .arg(condicoes),
                               valores);
         !s->eof(); s->next())
        saldos[s->field(0).asString().trimmed()] += s->field(1).asFloat();
    if (o.SaldosAcumulados) {
        // the opening balances the plan keeps by cost centre, of the same cost centres
        const TCondicaoParametrizada daAbertura =
            CondicaoDosCentros(o.FiltroCC, QStringLiteral("s.[Centro de custo]"), QStringLiteral("FiltroSaldoCC"));
        TValoresDoCalculo v = {{QStringLiteral("Plano"), r.Plano}};
        for (const auto &[nome, valor] : daAbertura.valores)
            v.emplace_back(nome, valor);
        // The table holds a balance per account and cost centre, so it is summed by account;
        // without a filter, the sum covers every cost centre recorded for the plan.
        for (auto s = LerDoCalculo(conexao,
                                   QStringLiteral("select s.Conta, sum(s.Saldo) from SaldoContaCC s\n"
                                                  "inner join LCBA1 c on c.NUMPLC = s.NUMPLC and c.A01_CODCTA = s.Conta and c.A01_TIPCTA = 'A'\n"
                                                  "where s.NUMPLC = :Plano%1 group by s.Conta")
                                       .arg(daAbertura.texto.isEmpty() ? QString() : QStringLiteral(" and (%1)").arg(daAbertura.texto)),
                                   v);
             !s->eof(); s->next())
            saldos[s->field(0).asString().trimmed()] += s->field(1).asFloat();
    }
    const std::vector<TLinhaCalculada> linhas = LinhasDoTitulo(conexao, titulo);
    // Accounts are selected by the lines' expressions here, never by the chart's tag, whatever
    // o.Padrao holds.
    const QHash<QString, QStringList> contas = ContasDasLinhas(conexao, titulo, linhas, r.Plano, false, r.Avisos);
    // The last argument keeps the hidden "O" lines in this result, unlike the other calculations.
    r.Linhas = AvaliarComContas(titulo, linhas, contas, [&saldos](const QString &conta) { return saldos.value(conta); }, true);
    return r;
}

// The fourteen columns of a year: the balance before it, the twelve months and the final balance.
// The position in the list equals the month number, with 0 and 13 for the two balances, and Mensal
// depends on that.
std::vector<TColunaDoMes> ColunasDoAno(int ano, const QDate &inicioDoMovimento)
{
    std::vector<TColunaDoMes> colunas;
    // When the movement starts on 1 January, this span begins after it ends (01/01 to 31/12 of the
    // year before), which means that nothing precedes the year.
    colunas.push_back({QStringLiteral("A"), QStringLiteral("0 Saldo"), inicioDoMovimento, QDate(ano, 1, 1).addDays(-1)});
    for (int mes = 1; mes <= 12; ++mes) {
        const QDate primeiro(ano, mes, 1);
        // The letter keeps the columns in order when sorted as text: month 1 gives "B" and month
        // 12 gives "M", between "A" and "N".
        colunas.push_back({QString(QChar(u'A' + mes)), QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano), primeiro,
                           primeiro.addMonths(1).addDays(-1)});
    }
    colunas.push_back({QStringLiteral("N"), QStringLiteral("Saldo Final"), inicioDoMovimento, QDate(ano, 12, 31)});
    return colunas;
}

namespace {

// Shared body of the two monthly statements. It reads movement by account and month in one query,
// then evaluates all lines fourteen times over different slices of it.
TDemonstrativoCalculado Mensal(db::Connection &conexao, const TOpcoesDoDemonstrativo &o, bool porCentro)
{
    TCondicaoParametrizada doMovimento, daAbertura;
    if (porCentro) {
        doMovimento = CondicaoDosCentros(o.FiltroCC, QStringLiteral("l.CONTACC"), QStringLiteral("FiltroCC"));
        // Refused before any query is run, since this form has no meaning without chosen cost
        // centres.
        if (doMovimento.texto.isEmpty())
            throw EErro(QStringLiteral("Deve ser informado o filtro por centro de custo."));
        daAbertura = CondicaoDosCentros(o.FiltroCC, QStringLiteral("s.[Centro de custo]"), QStringLiteral("FiltroSaldoCC"));
    }
    if (const QString recusa = VerificarPeriodo(conexao, o.Data); !recusa.isEmpty())
        throw EErro(recusa);
    TDemonstrativoCalculado r;
    const int ano = o.Data.year();
    // The plan in force on 1 January serves the whole year. Beyond the check of its month above,
    // o.Data supplies only the year.
    r.Plano = PlanoNoDia(conexao, QDate(ano, 1, 1));
    if (r.Plano <= 0)
        throw EErro(QString::fromUtf8("Não há plano de contas em %1").arg(QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy"))));
    // the balance-transfer lines of the balance date are what the opening balances came from
    r.Inicio = o.SaldosAcumulados ? DataDoSaldoDoPlano(conexao, r.Plano).addDays(1) : QDate(ano, 1, 1);
    if (!r.Inicio.isValid())
        r.Inicio = QDate(1900, 1, 1);
    r.Fim = QDate(ano, 12, 31);
    const QString titulo = o.Titulo.trimmed();
    const std::vector<TColunaDoMes> colunas = ColunasDoAno(ano, r.Inicio);

    // every analytic account's movement by month (0: before the year), read once
    QString condicoes;
    TValoresDoCalculo valores = {{QStringLiteral("Plano"), r.Plano},
                                 {QStringLiteral("Inicio"), Dia(r.Inicio)},
                                 {QStringLiteral("Ano"), Dia(QDate(ano, 1, 1))},
                                 {QStringLiteral("Limite"), Dia(QDate(ano + 1, 1, 1))}};
    // Branch, registration and SCP restrict only the form without cost centres; the other one is
    // restricted by its cost-centre filter alone.
    if (!porCentro && !o.Filial.trimmed().isEmpty()) {
        condicoes += QStringLiteral(" and h.Filial = :Filial");
        valores.emplace_back(QStringLiteral("Filial"), o.Filial.trimmed());
    }
    if (!porCentro && o.Cadastro > 0) {
        condicoes += QStringLiteral(" and l.NUMCAD = :Cadastro");
        valores.emplace_back(QStringLiteral("Cadastro"), o.Cadastro);
    }
    if (!porCentro && o.SCP) {
        condicoes += QStringLiteral(" and coalesce(h.SCP, 0) = :SCP");
        valores.emplace_back(QStringLiteral("SCP"), *o.SCP);
    }
    if (porCentro) {
        condicoes += QStringLiteral(" and (%1)").arg(doMovimento.texto);
        for (const auto &[nome, valor] : doMovimento.valores)
            valores.emplace_back(nome, valor);
    }
    // Slot 0 holds the movement before the year and slots 1 to 12 the months. A new entry starts
    // with zeros, so months without movement need no handling.
    QHash<QString, std::array<double, 13>> movimento;
    for (auto s = LerDoCalculo(conexao,
                               QStringLiteral("select l.A02_CODCTA as Conta, case when h.Data < :Ano then 0 else month(h.Data) end as Mes,\n"
                                              "  sum(case when l.A02_D_C = 'C' then -l.A02_VALOR else l.A02_VALOR end) as Saldo\n"
                                              "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                                              "inner join LCBA1 c on c.NUMPLC = l.NUMPLC and c.A01_CODCTA = l.A02_CODCTA and c.A01_TIPCTA = 'A'\n"
                                              "where l.NUMPLC = :Plano and h.Data >= :Inicio and h.Data < :Limite\n"
                                              "  and coalesce(h.Fechamento, 'N') <> 'S'%1\n"
                                              "group by l.A02_CODCTA, case when h.Data < :Ano then 0 else month(h.Data) end")
                                   .arg(condicoes),
                               valores);
         !s->eof(); s->next()) {
        auto &m = movimento[s->field(0).asString().trimmed()];
        const int mes = s->field(1).asInteger();
        // Keeps the index inside the thirteen slots whatever the database returns.
        if (mes >= 0 && mes <= 12)
            m[size_t(mes)] += s->field(2).asFloat();
    }
    // Stays empty unless balances accumulate. In that case the movement also starts on 1 January,
    // so slot 0 is empty and the account lines of the first column are 0.
    QHash<QString, double> abertura;
    if (o.SaldosAcumulados && porCentro) {
        TValoresDoCalculo v = {{QStringLiteral("Plano"), r.Plano}};
        for (const auto &[nome, valor] : daAbertura.valores)
            v.emplace_back(nome, valor);
        for (auto s = LerDoCalculo(conexao,
                                   QStringLiteral("select s.Conta, sum(s.Saldo) from SaldoContaCC s\n"
                                                  "inner join LCBA1 c on c.NUMPLC = s.NUMPLC and c.A01_CODCTA = s.Conta and c.A01_TIPCTA = 'A'\n"
                                                  "where s.NUMPLC = :Plano and (%1) group by s.Conta")
                                       .arg(daAbertura.texto),
                                   v);
             !s->eof(); s->next())
            abertura[s->field(0).asString().trimmed()] += s->field(1).asFloat();
    } else if (o.SaldosAcumulados)
        for (auto s = LerDoCalculo(conexao,
                                   QStringLiteral("select A01_CODCTA, A01_SDOINI from LCBA1 where NUMPLC = :Plano and A01_TIPCTA = 'A' and A01_SDOINI <> 0"),
                                   {{QStringLiteral("Plano"), r.Plano}});
             !s->eof(); s->next())
            abertura[s->field(0).asString().trimmed()] += s->field(1).asFloat();

    const std::vector<TLinhaCalculada> linhas = LinhasDoTitulo(conexao, titulo);
    const QHash<QString, QStringList> contas = ContasDasLinhas(conexao, titulo, linhas, r.Plano, o.Padrao, r.Avisos);
    // With an opening balance of 100, 20 before the year, 30 in January and -10 in February, the
    // first column shows 120, January 30, February -10 and the final balance 140. The months show
    // movement only, not a running balance.
    for (size_t c = 0; c < colunas.size(); ++c) {
        const auto saldo = [&](const QString &conta) {
            const auto m = movimento.constFind(conta);
            double v = 0;
            if (c == 0 || c == 13) {
                v = abertura.value(conta);
                if (m != movimento.constEnd())
                    for (size_t mes = 0; mes <= (c == 0 ? 0u : 12u); ++mes)
                        v += (*m)[mes];
            } else if (m != movimento.constEnd()) {
                v = (*m)[c];
            }
            return v;
        };
        // Each column works on a fresh copy of the lines, and formulas are recalculated from that
        // column's figures. A ratio in the final column is thus the ratio of the final balances,
        // not the sum of the months' ratios.
        for (TLinhaCalculada &l : AvaliarComContas(titulo, linhas, contas, saldo)) {
            l.OrdMes = colunas[c].OrdMes;
            l.Mes = colunas[c].Mes;
            r.Linhas.push_back(std::move(l));
        }
    }
    return r;
}

}

// The year by month without regard to cost centre; o.FiltroCC is not read, and opening balances
// come from the chart of accounts.
TDemonstrativoCalculado CalcularDemonstrativoMensal(db::Connection &conexao, const TOpcoesDoDemonstrativo &o)
{
    return Mensal(conexao, o, false);
}

// The same year for the cost centres in o.FiltroCC, which must not be blank; opening balances come
// from SaldoContaCC.
TDemonstrativoCalculado CalcularDemonstrativoPorCentroDeCustoMensal(db::Connection &conexao, const TOpcoesDoDemonstrativo &o)
{
    return Mensal(conexao, o, true);
}

// One column per cost centre for the month. The period is always the month itself, even when
// balances accumulate, because the earlier part is then added as a balance at the eve of the
// month.
TDemonstrativoCalculado CalcularDemonstrativoPorCentroDeCusto(db::Connection &conexao, const TOpcoesDoDemonstrativo &o)
{
    TDemonstrativoCalculado r = PeriodoDoMes(conexao, o, false);
    const QString titulo = o.Titulo.trimmed();

    QString condicoes;
    // Holds just the values common to the query; the two dates are added by the lambda below for
    // the span it is given.
    TValoresDoCalculo valores = {{QStringLiteral("Plano"), r.Plano}};
    CondicoesDaFilialEDoCadastro(o, condicoes, valores);
    const TCondicaoParametrizada doMovimento = CondicaoDosCentros(o.FiltroCC, QStringLiteral("l.CONTACC"), QStringLiteral("FiltroCC"));
    if (!doMovimento.texto.isEmpty()) {
        condicoes += QStringLiteral(" and (%1)").arg(doMovimento.texto);
        for (const auto &[nome, valor] : doMovimento.valores)
            valores.emplace_back(nome, valor);
    }
    // (cost centre, account) -> value; the movement of a span of days
    QHash<QString, QHash<QString, double>> saldos;
    // Cost centres with entries in the month, kept apart from the balances because they get a
    // column even when their entries cancel out to zero.
    QStringList doMes;
    const auto movimento = [&](const QDate &de, const QDate &limite, bool noMes) {
        TValoresDoCalculo v = valores;
        v.emplace_back(QStringLiteral("Inicio"), Dia(de));
        v.emplace_back(QStringLiteral("Limite"), Dia(limite));
        for (auto s = LerDoCalculo(conexao,
                                   QStringLiteral("select l.CONTACC, l.A02_CODCTA, sum(case when l.A02_D_C = 'C' then -l.A02_VALOR else l.A02_VALOR end)\n"
                                                  "from LCBA2 l inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                                                  "inner join LCBA1 c on c.NUMPLC = l.NUMPLC and c.A01_CODCTA = l.A02_CODCTA and c.A01_TIPCTA = 'A'\n"
                                                  "where l.NUMPLC = :Plano and l.CONTACC is not null and h.Data >= :Inicio and h.Data < :Limite\n"
                                                  "  and coalesce(h.Fechamento, 'N') <> 'S'%1\n"
                                                  "group by l.CONTACC, l.A02_CODCTA")
                                       .arg(condicoes),
                                   v);
             !s->eof(); s->next()) {
            const QString centro = s->field(0).asString().trimmed();
            // The query already leaves out null cost centres; this drops those that hold only
            // blanks.
            if (centro.isEmpty())
                continue;
            saldos[centro][s->field(1).asString().trimmed()] += s->field(2).asFloat();
            if (noMes && !doMes.contains(centro))
                doMes << centro;
        }
    };
    movimento(r.Inicio, r.Fim.addDays(1), true);
    if (o.SaldosAcumulados) {
        // each pair's balance at the close of the month's eve, as the accounting reports read it:
        // the pairs the plan opened with (SaldoContaCC) or that moved before the month
        const TCondicaoParametrizada doPar = CondicaoDosCentros(o.FiltroCC, QStringLiteral("p.Centro"), QStringLiteral("FiltroDoPar"));
        // For June 2024, Inicio is 01/06 and Vespera 31/05: the pairs are those that moved before
        // June, and their balance is taken at the close of 31/05.
        TValoresDoCalculo v = {{QStringLiteral("Plano"), r.Plano}, {QStringLiteral("Inicio"), Dia(r.Inicio)},
                               {QStringLiteral("Vespera"), Dia(r.Inicio.addDays(-1))}};
        for (const auto &[nome, valor] : doPar.valores)
            v.emplace_back(nome, valor);
        // The plain union removes repeated pairs, so a pair that both opened with the plan and
        // moved later is carried once; "union all" would double its balance.
        for (auto s = LerDoCalculo(conexao,
                                   QStringLiteral("select p.Centro, p.Conta, dbo.FSaldoContaContabilComCentroDeCusto(p.Conta, p.Centro, cast(:Vespera as datetime)) as Saldo\n"
                                                  "from (select l.CONTACC as Centro, l.A02_CODCTA as Conta from LCBA2 l\n"
                                                  "      inner join LCBA2Hdr h on h.NUMLCT = l.A02_NUMLCT\n"
                                                  "      inner join LCBA1 c on c.NUMPLC = l.NUMPLC and c.A01_CODCTA = l.A02_CODCTA and c.A01_TIPCTA = 'A'\n"
                                                  "      where l.NUMPLC = :Plano and l.CONTACC is not null and h.Data < :Inicio\n"
                                                  "      union\n"
                                                  "      select s.[Centro de custo] as Centro, s.Conta as Conta from SaldoContaCC s\n"
                                                  "      inner join LCBA1 c on c.NUMPLC = s.NUMPLC and c.A01_CODCTA = s.Conta and c.A01_TIPCTA = 'A'\n"
                                                  "      where s.NUMPLC = :Plano) p%1")
                                       .arg(doPar.texto.isEmpty() ? QString() : QStringLiteral("\nwhere (%1)").arg(doPar.texto)),
                                   v);
             !s->eof(); s->next())
            if (const QString centro = s->field(0).asString().trimmed(); !centro.isEmpty())
                saldos[centro][s->field(1).asString().trimmed()] += s->field(2).asFloat();
    }
    // the columns: every cost centre with movement in the month, or a balance to carry
    QStringList centros = doMes;
    // A cost centre without movement in the month needs at least one account that shows as a cent
    // or more: 0.005 rounds to 0.01, while 0.004 would give a column of zeros. Accounts are tested
    // one by one, so 50 and -50 still earn a column.
    for (auto c = saldos.cbegin(); c != saldos.cend(); ++c)
        if (!centros.contains(c.key()))
            for (const double v : c.value())
                if (std::abs(v) >= 0.005) {
                    centros << c.key();
                    break;
                }
    // The hash yields its keys in no useful order, so sorting by code is what makes the column
    // order repeatable.
    std::sort(centros.begin(), centros.end());
    QHash<QString, QString> nomes;
    // Names for the column headings; a code without a row in LCBA9 is shown with an empty
    // description.
    for (auto s = LerDoCalculo(conexao, QStringLiteral("select CONTACC, A09_DESCST from LCBA9")); !s->eof(); s->next())
        nomes.insert(s->field(0).asString().trimmed(), s->field(1).asString().trimmed());

    const std::vector<TLinhaCalculada> linhas = LinhasDoTitulo(conexao, titulo);
    // Read once before the loop, so that a warning about a line appears once and not for every
    // cost centre.
    const QHash<QString, QStringList> contas = ContasDasLinhas(conexao, titulo, linhas, r.Plano, o.Padrao, r.Avisos);
    for (const QString &centro : centros) {
        // Every code in the list came from this hash, so the lookup adds no entry and the
        // reference stays valid while the lines are evaluated.
        const QHash<QString, double> &doCentro = saldos[centro];
        // Each cost centre receives the full set of visible lines, with 0 where it has no balance,
        // so the columns have the same rows.
        for (TLinhaCalculada &l : AvaliarComContas(titulo, linhas, contas, [&doCentro](const QString &conta) { return doCentro.value(conta); })) {
            l.Contacc = centro;
            l.DescCC = nomes.value(centro);
            r.Linhas.push_back(std::move(l));
        }
    }
    return r;
}

}
