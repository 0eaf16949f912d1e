/*
 * Builds cash flow figures as temporary tables on the company's connection, one per source of
 * movements, then sums up to five of them into a table called Valores. Reunir drives the run: the
 * helpers supply SQL fragments for key, date, sign and situation, the filter text is written in,
 * and Construir executes each statement and records the table it made. That list of tables is the
 * shared state: Tabela and Construidas read it and Largar empties it. Reunir has to run before a
 * table name can be asked for, and the tables last until Largar runs, which the next Reunir, a
 * failure and the destructor all cause.
 */
#include "Sf/fluxo/ValoresDoFluxoAgrupavel.h"

#include "platform/db/Dataset.h"
#include "platform/db/Param.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <atomic>

namespace sf {

namespace {

// A filter text that begins with this phrase is a message for the reader, not SQL, so
// AplicarFiltroNaConsulta treats it as empty.
const QString kSemFiltro = QStringLiteral("Não há nenhum filtro definido");

// Cost-centre runs have no date in their key, but their range is still cut by the day.
QString Unidade(AgrupamentoDoFluxo a)
{
    switch (a) {
    case AgrupamentoDoFluxo::Diario:
    case AgrupamentoDoFluxo::CentroDeCusto: return QStringLiteral("day");
    case AgrupamentoDoFluxo::Anual: return QStringLiteral("year");
    case AgrupamentoDoFluxo::Mensal: break;
    }
    return QStringLiteral("month");
}

// The key of a value's date, column by column.
QString ChaveDaData(AgrupamentoDoFluxo a, const QString &data)
{
    // Paired by index with ColunasDaChave, so both must stay in the order year, month, day. A
    // monthly run takes the first two: "datepart(year, X) as Ano, datepart(month, X) as [Mês]".
    static const char *const partes[] = {"year", "month", "day"};
    if (a == AgrupamentoDoFluxo::CentroDeCusto)
        return QStringLiteral("CONTACC as Contacc");
    QStringList s;
    const QStringList colunas = ColunasDaChave(a);
    for (qsizetype i = 0; i < colunas.size(); ++i)
        s << QStringLiteral("datepart(%1, %2) as %3").arg(QLatin1String(partes[i]), data, colunas[i]);
    return s.join(QStringLiteral(", "));
}

// The same number in every key column.
QString ChaveFixa(AgrupamentoDoFluxo a, const QString &valor)
{
    // The number is ignored here: the key is text, and the cast gives the null a text type.
    if (a == AgrupamentoDoFluxo::CentroDeCusto)
        return QStringLiteral("cast(null as varchar(20)) as Contacc");
    QStringList s;
    for (const QString &c : ColunasDaChave(a))
        s << valor + QStringLiteral(" as ") + c;
    return s.join(QStringLiteral(", "));
}

// A monthly or annual run covers the whole first and last month or year of its dates.
QString CondicaoDaData(AgrupamentoDoFluxo a)
{
    // datediff counts the unit boundaries crossed, not elapsed time. In a monthly run from 15
    // March to 10 May, a movement of 1 March gives 0 months and stays in, as does one of 31 May. A
    // row with a null Data fails the comparison and drops out.
    const QString u = Unidade(a);
    return QStringLiteral("datediff(%1, :DataIni, Data) >= 0 and datediff(%1, Data, :DataFim) >= 0").arg(u);
}

// With both flags or neither, both signs are taken; Reunir tests that at least one is set before
// it calls this.
QString Fluxo(bool pagar, bool receber)
{
    if (pagar && !receber)
        return QStringLiteral(" and FLUXO = '-'");
    if (receber && !pagar)
        return QStringLiteral(" and FLUXO = '+'");
    return QStringLiteral(" and FLUXO in ('+', '-')");
}

// Choosing neither situation means the same as choosing both.
QString Situacao(const OpcoesDoFluxoAgrupavel &o)
{
    if (o.Quitados && !o.Pendentes)
        return QStringLiteral("SITPGTO = 'Q'");
    if (o.Pendentes && !o.Quitados)
        return QStringLiteral("SITPGTO = 'P'");
    return QStringLiteral("SITPGTO in ('P', 'Q')");
}

// Open documents go by due date and settled ones by payment date. Under competence the competence
// date comes first, with those dates as fallback when it is null.
QString DataDoMovimento(const OpcoesDoFluxoAgrupavel &o)
{
    if (o.Competencia)
        return QStringLiteral("case when SITPGTO = 'P' then coalesce(DATACOMP, DATAVENC) else coalesce(DATACOMP, DATAPGTO) end");
    return QStringLiteral("case when SITPGTO = 'P' then DATAVENC else DATAPGTO end");
}

QString ValorDoMovimento(const OpcoesDoFluxoAgrupavel &o)
{
    // ValorOriginal counts only together with Competencia; otherwise a settled document enters by
    // the amount paid.
    if (o.Competencia && o.ValorOriginal)
        return QStringLiteral("VALOR");
    return QStringLiteral("case when SITPGTO = 'P' then VALOR else VALORPAGO end");
}

// Reads the source column FLUXO, so it belongs in the inner select.
const QString kTipo = QStringLiteral("case when FLUXO = '-' then 'Despesa' else 'Receita' end");
// Reads the aliases Tipo and Valor of the inner select, so it works only in the outer one. It
// turns expenses negative in Valor alone; [Valor Previsto] is summed as stored.
const QString kSinal = QStringLiteral("case when Tipo = 'Despesa' then -Valor else Valor end");
// TIPO here is the source's column, since a where clause cannot see the alias Tipo. Without the
// coalesce, rows with a null TIPO would compare as unknown and be lost.
const QString kNaoPrevisao = QString::fromUtf8(" and coalesce(TIPO, '') <> 'Previsão'");

} // namespace

// These names serve as inner aliases, grouping columns and the columns of the final union, so
// every source's table has to carry the same set.
QStringList ColunasDaChave(AgrupamentoDoFluxo a)
{
    switch (a) {
    case AgrupamentoDoFluxo::Diario: return {QStringLiteral("Ano"), QString::fromUtf8("[Mês]"), QStringLiteral("Dia")};
    case AgrupamentoDoFluxo::Anual: return {QStringLiteral("Ano")};
    case AgrupamentoDoFluxo::CentroDeCusto: return {QStringLiteral("Contacc")};
    case AgrupamentoDoFluxo::Mensal: break;
    }
    return {QStringLiteral("Ano"), QString::fromUtf8("[Mês]")};
}

// The marker must follow an existing condition, because the filter goes in starting with AND.
// Statements pass through here after their placeholders are filled, so a percent sign in the
// filter is not taken for one.
QString AplicarFiltroNaConsulta(const QString &sql, const QString &filtro, const QString &visao)
{
    static const QRegularExpression marca(QStringLiteral("/\\*WHERE\\*/"), QRegularExpression::CaseInsensitiveOption);
    if (filtro.trimmed().isEmpty() || filtro.trimmed().startsWith(kSemFiltro))
        return QString(sql).replace(marca, QString());
    QString c = filtro;
    // Only a column right after an opening parenthesis is qualified: "([CONTACC] = 5)" becomes
    // "([docfingcls].[CONTACC] = 5)". NUMCAD needs it because the supplier statement joins
    // CADASTRO, which has a column of that name too.
    c.replace(QRegularExpression(QStringLiteral("\\(\\[CONTACC\\]"), QRegularExpression::CaseInsensitiveOption),
              QStringLiteral("([%1].[CONTACC]").arg(visao));
    c.replace(QRegularExpression(QStringLiteral("\\(\\[NUMCAD\\]"), QRegularExpression::CaseInsensitiveOption),
              QStringLiteral("([%1].[Numcad]").arg(visao));
    return QString(sql).replace(marca, QStringLiteral(" AND (") + c + QStringLiteral(") "));
}

TValoresDoFluxoAgrupavel::TValoresDoFluxoAgrupavel(db::Connection *empresa) : empresa_(empresa)
{
    static std::atomic<quint32> execucoes{0};
    // The counter separates objects within the process and the six hex digits add a random part: 1
    // and 0xab give "1_0000ab", hence a table "#Docfin1_0000ab".
    sufixo_ = QStringLiteral("%1_%2").arg(++execucoes).arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
}

// The connection is still used here, so it must outlive this object. An exception leaving a
// destructor would end the program.
TValoresDoFluxoAgrupavel::~TValoresDoFluxoAgrupavel()
{
    try {
        Largar();
    } catch (...) {
    }
}

void TValoresDoFluxoAgrupavel::Largar()
{
    // a table the connection lost already is no error
    while (!tabelas_.empty()) {
        const QString nome = tabelas_.back().second;
        // Taken off the list before the drop, so a failing DROP is not tried again and the loop
        // still ends.
        tabelas_.pop_back();
        try {
            db::Dataset d(QStringLiteral("qryLargar"));
            d.setConnection(empresa_);
            d.setSql(QStringLiteral("DROP TABLE ") + nome);
            d.execSQL();
        } catch (...) {
        }
    }
}

// Returns an empty string for a source that was not built; Reunir relies on this to pick the parts
// of the union.
QString TValoresDoFluxoAgrupavel::Tabela(const QString &fonte) const
{
    for (const auto &[f, nome] : tabelas_)
        if (f == fonte)
            return nome;
    return {};
}

// Sources come in build order, so Valores is last after a successful Reunir.
QStringList TValoresDoFluxoAgrupavel::Construidas() const
{
    QStringList s;
    for (const auto &t : tabelas_)
        s << t.first;
    return s;
}

void TValoresDoFluxoAgrupavel::Construir(const QString &fonte, const QString &sql, const OpcoesDoFluxoAgrupavel &o, const QDate &inicio,
                                        const QDate &fim)
{
    const QString nome = QStringLiteral("#%1%2").arg(fonte, sufixo_);
    db::Dataset d(QStringLiteral("qry") + fonte);
    d.setConnection(empresa_);
    d.setCommandTimeout(0);
    d.setSql(QString(sql).replace(QStringLiteral("#Tabela"), nome));
    // Parameters are matched by name, so a statement may lack one, as the overdue one lacks
    // DataFim. The two dates take precedence over a filter parameter of the same name.
    for (db::Param &p : d.params()) {
        if (p.name() == u"DataIni")
            p.setValue(QDateTime(inicio, QTime(0, 0)));
        else if (p.name() == u"DataFim")
            p.setValue(QDateTime(fim, QTime(0, 0)));
        else if (o.ParametrosDoFiltro.contains(p.name()))
            p.setValue(o.ParametrosDoFiltro.value(p.name()));
    }
    d.execSQL();
    // Recorded only once the statement has succeeded, so Largar does not try to drop a table that
    // failed to build.
    tabelas_.emplace_back(fonte, nome);
}

void TValoresDoFluxoAgrupavel::Reunir(const OpcoesDoFluxoAgrupavel &o)
{
    // The suffix is fixed per object, so a second run reuses the same names and "select into"
    // would fail on tables left from the first.
    Largar();
    const AgrupamentoDoFluxo a = o.Agrupamento;
    const QString chaves = ColunasDaChave(a).join(QStringLiteral(", "));
    const QString data = DataDoMovimento(o);
    const QString docfin = QStringLiteral("docfingcls");
    const QString filtrar = o.Filtro;
    const auto filtro = [&](const QString &sql, const QString &visao) { return AplicarFiltroNaConsulta(sql, filtrar, visao); };
    // Inner rows of one view, the date condition and the grouping around them.
    const auto agrupado = [&](const QString &colunas, const QString &de, const QString &valor, const QString &agrupar) {
        // The inner select is needed because Data, Tipo and the key aliases cannot be used in the
        // where or group by of the level that defines them. The placeholders are filled in a
        // single call, so text inserted for one is not searched for others.
        return QStringLiteral("select Categoria, Tipo, %1, sum(%2) as Valor, sum([Valor Previsto]) as [Valor Previsto] into #Tabela "
                              "from (%3) d where %4 group by Categoria, Tipo, %1")
            .arg(agrupar, valor, colunas + de, CondicaoDaData(a));
    };
    try {
        if (o.ContasAPagar || o.ContasAReceber) {
            const QString linhas = QStringLiteral("select CONTAEV as Categoria, Obra, %1 as Tipo, %2 as Data, %3, %4 as Valor, "
                                                  "0.0 as [Valor Previsto] ")
                                       .arg(kTipo, data, ChaveDaData(a, data), ValorDoMovimento(o));
            const QString de = QStringLiteral("from docfingcls where %1%2%3 /*WHERE*/")
                                   .arg(Situacao(o), Fluxo(o.ContasAPagar, o.ContasAReceber), kNaoPrevisao);
            Construir(QStringLiteral("Docfin"), filtro(agrupado(linhas, de, kSinal, chaves), docfin), o, o.Inicio, o.Fim);
            if (o.Media && a == AgrupamentoDoFluxo::Mensal) {
                // Divides by the calendar months of the average's own range, including those
                // without movement: January to March gives 2 + 1 = 3, so a sum of 900 becomes 300.
                // The key columns are constants, which is why the grouping leaves them out.
                const QString media =
                    QStringLiteral("select Categoria, Tipo, %1, sum(%2) / (datediff(month, :DataIni, :DataFim) + 1) as Valor, "
                                   "0.0 as [Valor Previsto] into #Tabela from (select CONTAEV as Categoria, Obra, %3 as Tipo, "
                                   "%4 as Data, %5 as Valor %6) d where %7 group by Categoria, Tipo")
                        .arg(ChaveFixa(a, QString::number(kChaveMedia)), kSinal, kTipo, data, ValorDoMovimento(o), de,
                             CondicaoDaData(AgrupamentoDoFluxo::Mensal));
                Construir(QStringLiteral("Media"), filtro(media, docfin), o, o.InicioDaMedia, o.FimDaMedia);
            }
            if (a != AgrupamentoDoFluxo::CentroDeCusto) {
            // A breakdown of payments by supplier. It stays out of the union below, where its
            // documents would count a second time beside Docfin, and its amounts are not turned
            // negative.
            const QString fornecedores =
                QStringLiteral("select Categoria, Tipo, Fornecedor, Nome, %1, sum(Valor) as Valor, sum([Valor Previsto]) as "
                               "[Valor Previsto] into #Tabela from (select docfingcls.CONTAEV as Categoria, docfingcls.Obra as Obra, "
                               "'Despesa' as Tipo, docfingcls.NUMCAD as Fornecedor, CADASTRO.NomeCad as Nome, %2 as Data, %3, "
                               "%4 as Valor, 0.0 as [Valor Previsto] from docfingcls left join CADASTRO on CADASTRO.NUMCAD = "
                               "docfingcls.NUMCAD where %5 and FLUXO = '-' /*WHERE*/) d where %6 group by Categoria, Tipo, "
                               "Fornecedor, Nome, %1")
                    .arg(chaves, data, ChaveDaData(a, data), ValorDoMovimento(o), Situacao(o), CondicaoDaData(a));
            Construir(QStringLiteral("DocfinPorFornecedor"), filtro(fornecedores, docfin), o, o.Inicio, o.Fim);
            }
        }
        if (o.PedidosDeCompra || o.PedidosDeVenda) {
            // Orders fill only [Valor Previsto] and leave Valor at zero; they go by due date even
            // under competence.
            const QString linhas = QStringLiteral("select CONTAEV as Categoria, Obra, %1 as Tipo, DATAVENC as Data, %2, 0.0 as Valor, "
                                                  "VALOR as [Valor Previsto] ")
                                       .arg(kTipo, ChaveDaData(a, QStringLiteral("DATAVENC")));
            const QString de = QStringLiteral("from pedfingcls where SITPGTO = 'P'%1 /*WHERE*/").arg(Fluxo(o.PedidosDeCompra, o.PedidosDeVenda));
            Construir(QStringLiteral("Pedidos"), filtro(agrupado(linhas, de, kSinal, chaves), QStringLiteral("pedfingcls")), o, o.Inicio,
                      o.Fim);
        }
        if (o.VencidosAPagar || o.VencidosAReceber) {
            QStringList chave;
            // Overdue rows carry a fixed number in each key column instead of their date, one for
            // receipts and another for payments, so they group apart from the periods.
            const QString k = QStringLiteral("case when FLUXO = '+' then %1 else %2 end").arg(kChaveVencidosAReceber).arg(kChaveVencidosAPagar);
            for (const QString &c : ColunasDaChave(a))
                chave << k + QStringLiteral(" as ") + c;
            const QString vencidos =
                QStringLiteral("select Categoria, Tipo, %1, sum(%2) as Valor, sum([Valor Previsto]) as [Valor Previsto] into #Tabela "
                               "from (select CONTAEV as Categoria, Obra, %3, %4 as Tipo, VALOR as Valor, 0.0 as [Valor Previsto] "
                               "from docfingcls where SITPGTO = 'P'%5%6 and DATAVENC < :DataIni /*WHERE*/) d group by Categoria, Tipo, %1")
                    .arg(chaves, kSinal, chave.join(QStringLiteral(", ")), kTipo, kNaoPrevisao, Fluxo(o.VencidosAPagar, o.VencidosAReceber));
            Construir(QStringLiteral("Vencidos"), filtro(vencidos, docfin), o, o.Inicio, o.Fim);
        }
        if (o.PrevisoesDePagamentos || o.PrevisoesDeRecebimentos) {
            const QString linhas = QStringLiteral("select CONTAEV as Categoria, Obra, %1 as Tipo, DATAVENC as Data, %2, 0.0 as Valor, "
                                                  "VALPREV as [Valor Previsto] ")
                                       .arg(kTipo, ChaveDaData(a, QStringLiteral("DATAVENC")));
            // The counterpart of kNaoPrevisao: a forecast enters here and is kept out of Docfin,
            // so it does not count in both. The situation options do not apply.
            const QString de = QString::fromUtf8("from docfingcls where TIPO = 'Previsão'%1 /*WHERE*/")
                                   .arg(Fluxo(o.PrevisoesDePagamentos, o.PrevisoesDeRecebimentos));
            Construir(QStringLiteral("Previsoes"), filtro(agrupado(linhas, de, kSinal, chaves), docfin), o, o.Inicio, o.Fim);
        }
        QStringList partes;
        for (const char *f : {"Docfin", "Media", "Pedidos", "Vencidos", "Previsoes"})
            if (const QString t = Tabela(QString::fromLatin1(f)); !t.isEmpty())
                partes << QStringLiteral("select Categoria, Tipo, %1, Valor, [Valor Previsto] from %2").arg(chaves, t);
        // With no source chosen, an empty table with the same columns is still made, so Valores
        // exists after every successful run. Otherwise "union all" keeps equal rows of different
        // sources: two of 100 under one key must give 200, where a plain union would keep one.
        const QString valores = partes.isEmpty()
            ? QStringLiteral("select Categoria, Tipo, %1, Valor, [Valor Previsto] into #Tabela from (select cast(null as varchar(20)) as "
                             "Categoria, cast(null as varchar(10)) as Tipo, %2, 0.0 as Valor, 0.0 as [Valor Previsto]) v where 1 = 0")
                  .arg(chaves, ChaveFixa(a, QStringLiteral("0")))
            : QStringLiteral("select Categoria, Tipo, %1, sum(Valor) as Valor, sum([Valor Previsto]) as [Valor Previsto] into #Tabela "
                             "from (%2) v group by Categoria, Tipo, %1")
                  .arg(chaves, partes.join(QStringLiteral(" union all ")));
        Construir(QStringLiteral("Valores"), valores, o, o.Inicio, o.Fim);
    } catch (...) {
        // Drops what was built before the failure, so callers do not find a partial set, then
        // passes the error on.
        Largar();
        throw;
    }
}

} // namespace sf
