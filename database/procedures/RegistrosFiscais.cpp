/*
 * Builds the rows of the table function FDocfinRegFisNova: fiscal lines drawn from the DOCPAG and
 * DOCREC documents of a period. One SQL template is filled in once per document table, both
 * results are joined and cached as a single query, and a call runs it with the two ends of the
 * period bound. The rows travel by position, so the column table, the select lists and the fixed
 * column indexes must agree in order. DESTORIG is the one value worked out in C++ after the query,
 * from the row's CFOP.
 */
#include "database/procedures/RegistrosFiscais.h"

#include "database/procedures/ConsultaComValores_p.h"
#include "database/procedures/MomentoDoArgumento_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"

#include <QDateTime>

#include <mutex>

namespace database {

namespace {

// Name and declared SQL type of one result column; its position in the array is also its position
// in the rows.
struct TColunaFiscal {
    const char *nome;
    const char *tipo;
};

// The rows' columns as the books, the fiscal files and the purchase reports read them.
const TColunaFiscal kColunasFiscais[] = {
    {"MOVIMENTO", "VARCHAR(10)"}, {"FILIAL", "VARCHAR(3)"}, {"Tabela", "VARCHAR(10)"}, {"Chave", "INT"}, {"NUMINT", "INT"},
    {"DATMOV", "DATETIME"}, {"DATAEMI", "DATETIME"}, {"CODDOC", "VARCHAR(3)"}, {"SERDOC", "VARCHAR(3)"}, {"NUMDOC", "INT"},
    {"Numfin", "INT"}, {"NUMCAD", "INT"}, {"ESTADO", "VARCHAR(2)"}, {"CODFIS", "VARCHAR(4)"}, {"AliqICMS", "NUMERIC(15,4)"},
    {"BASECALC", "NUMERIC(15,2)"}, {"ICM", "NUMERIC(15,2)"}, {"Isentas ICMS", "NUMERIC(15,2)"}, {"Outras ICMS", "NUMERIC(15,2)"},
    {"BASESTRIB", "NUMERIC(15,2)"}, {"ICMSSTRIB", "NUMERIC(15,2)"}, {"AliquotaDifAliq", "NUMERIC(15,4)"}, {"DIFALIQ", "NUMERIC(15,2)"},
    {"Valorlcto", "NUMERIC(15,2)"}, {"VALORCONTABILbloco", "NUMERIC(15,2)"}, {"VALORCONTABILTOTAL", "NUMERIC(15,2)"},
    {"TOTVALORTOTAL", "NUMERIC(15,2)"}, {"TOTITENS", "NUMERIC(15,2)"}, {"BaseIPI", "NUMERIC(15,2)"}, {"IPI", "NUMERIC(15,2)"},
    {"ISENTASIPI", "NUMERIC(15,2)"}, {"OUTRASIPI", "NUMERIC(15,2)"}, {"CODOBS", "VARCHAR(10)"}, {"ComplementoCodobs", "VARCHAR(250)"},
    {"CODOBSIPI", "VARCHAR(10)"}, {"Bloco", "VARCHAR(40)"}, {"Situação", "VARCHAR(10)"}, {"Tipo", "VARCHAR(40)"}, {"SITPGTO", "CHAR(1)"},
    {"DESTORIG", "CHAR(1)"}, {"GRUPO", "VARCHAR(20)"},
};
// Zero-based positions in kColunasFiscais. Inserting, removing or moving a column before either
// one means changing these numbers as well as both select lists in Membros.
constexpr int kColunaCodfis = 13;
constexpr int kColunaDestorig = 39;

// What differs between the two document tables. The fields are SQL text pasted into the template
// as it stands, and the expressions name the document by the alias d, so each place that uses them
// needs that alias in scope. A null TIPMOV falls on opposite sides: DOCPAG takes it as an entry,
// DOCREC as an exit.
struct TLado {
    const char *tabela, *itens, *pessoa, *data, *entrada, *substituicao, *difal, *cfop;
};
// The payables' side names the supplier and the date of entry; the receivables' the customer,
// the date of exit and, for a transfer, its own CFOP.
const TLado kLados[] = {
    {"DOCPAG", "DOCPAGIT", "FORNECEDOR", "coalesce(d.DATENT, d.DATAEMI)", "coalesce(d.TIPMOV, 'E') <> 'S'", "LF_SUBTRIB",
     "0", "d.CODFIS"},
    {"DOCREC", "DOCRECIT", "CLIENTE", "coalesce(d.DATSAI, d.DATAEMI)", "d.TIPMOV = 'E'", "LF_SUBSTRB", "0",
     "case when d.Tipo = 'Transferência' and d.CODFISTRF is not null then d.CODFISTRF else d.CODFIS end"},
};

// Gives one table's select: a row per document and item CFOP, plus a substitution row when
// BASESTRIB is above zero. A document of 1000 with items of 600 under 5101 and 400 under 5102
// gives two rows whose Valorlcto is 600 and 400, while VALORCONTABILTOTAL is 1000 on both, so that
// column must not be summed over rows. Tax is summed item by item but the rate is the group's
// highest: bases of 100 at 12% and 200 at 18% show 18 and a tax of 48.
QString Membros(const TLado &l)
{
    // The leading columns, MOVIMENTO to ESTADO, shared by both selects; CODFIS has to come right
    // after them.
    QString comum = QString::fromUtf8(
        "select case when %ENTRADA% then 'Entrada' else 'Saída' end as MOVIMENTO, coalesce(d.FILIAL, lo.FILIAL) as FILIAL,\n"
        "  '%TABELA%' as Tabela, d.NUMINT as Chave, d.NUMINT as NUMINT, %DATA% as DATMOV, d.DATAEMI as DATAEMI, d.CODDOC as CODDOC,\n"
        "  d.SERDOC as SERDOC, d.NUMDOC as NUMDOC, d.NUMINT as Numfin, d.%PESSOA% as NUMCAD, c.ESTADO as ESTADO,\n");
    // The trailing columns, from VALORCONTABILTOTAL on, and the joins. Cancelled documents stay in
    // the result, marked in Situação. DESTORIG is a null placeholder here, filled after the query.
    const QString fim = QString::fromUtf8(
        "  d.VALORLCTO as VALORCONTABILTOTAL, d.VALORLCTO as TOTVALORTOTAL, d.TOTITENS as TOTITENS,\n"
        "%IPI%"
        "  d.CODOBS as CODOBS, d.ComplementoCodobs as ComplementoCodobs, d.CODOBSIPI as CODOBSIPI, %BLOCO% as Bloco,\n"
        "  case when d.SITPGTO = 'C' then 'Cancelado' else 'Ativo' end as [Situação], d.Tipo as Tipo, d.SITPGTO as SITPGTO,\n"
        "  null as DESTORIG, null as GRUPO\n"
        "from %TABELA% d left join LOCAL lo on lo.LOCAL = d.LOCAL left join CADASTRO c on c.NUMCAD = d.%PESSOA%\n");
    // per document and CFOP of its items, of the period's documents only
    const QString itens = QString::fromUtf8(
        "left join (select e.NUMINT as NUMINT, e.CODFIS as CODFIS, max(e.ALIQICMS) as AliqICMS, sum(coalesce(e.BASECALC, 0)) as BASECALC,\n"
        "    sum(coalesce(e.BASECALC, 0) * coalesce(e.ALIQICMS, 0) / 100.0) as ICM,\n"
        "    sum(coalesce(e.LF_ISENCAO, 0) + coalesce(e.LF_NAOINCI, 0)) as Isentas,\n"
        "    sum(coalesce(e.LF_OUTRAS, 0) + coalesce(e.LF_DIFERIM, 0) + coalesce(e.LF_SUSPENS, 0) + coalesce(e.%SUBST%, 0)) as Outras,\n"
        "    max(e.AliquotaDifAliq) as AliquotaDifAliq,\n"
        // the aliquot difference of the items that owe it: the value at the difference of the aliquots
        "    sum(case when e.[DiferençaAlíquotaICMS] = 'S' and coalesce(e.AliquotaDifAliq, 0) > coalesce(e.ALIQICMS, 0)\n"
        "      then coalesce(e.QTDE, 0) * coalesce(e.VALOR, 0) * (e.AliquotaDifAliq - coalesce(e.ALIQICMS, 0)) / 100.0 else 0 end) as DIFALIQ,\n"
        "    sum(coalesce(e.BASEIPI, 0)) as BaseIPI, sum(coalesce(e.QTDE, 0) * coalesce(e.IPI, 0)) as IPI,\n"
        "    sum(coalesce(e.ISENTASIPI, 0)) as ISENTASIPI, sum(coalesce(e.OUTRASIPI, 0)) as OUTRASIPI,\n"
        "    sum(coalesce(e.QTDE, 0) * (coalesce(e.VALOR, 0) + coalesce(e.IPI, 0))) as Valor\n"
        "  from %ITENS% e inner join %TABELA% d on d.NUMINT = e.NUMINT\n"
        "  where coalesce(e.Componente, 'N') <> 'S' and %DATA% >= :Inicio and %DATA% < :Fim\n"
        "  group by e.NUMINT, e.CODFIS) i on i.NUMINT = d.NUMINT\n");
    // Half-open interval: Fim is the midnight after the last day, so a document dated 23:59 on
    // that day still counts.
    const QString periodo = QStringLiteral("where %DATA% >= :Inicio and %DATA% < :Fim");

    // the document's own values when it has no items
    QString normal = comum
        + QString::fromUtf8(
              "  coalesce(i.CODFIS, %CFOP%) as CODFIS,\n"
              "  case when i.NUMINT is null then coalesce(d.ALIQICMS, 0) else coalesce(i.AliqICMS, 0) end as AliqICMS,\n"
              "  case when i.NUMINT is null then coalesce(d.BASECALC, 0) else i.BASECALC end as BASECALC,\n"
              "  case when i.NUMINT is null then coalesce(d.ICM, 0) else i.ICM end as ICM,\n"
              "  case when i.NUMINT is null then coalesce(d.LF_ISENCAO, 0) + coalesce(d.LF_NAOINCI, 0) else i.Isentas end as [Isentas ICMS],\n"
              "  case when i.NUMINT is null then coalesce(d.LF_OUTRAS, 0) + coalesce(d.LF_DIFERIM, 0) + coalesce(d.LF_SUSPENS, 0)\n"
              "    + coalesce(d.%SUBST%, 0) else i.Outras end as [Outras ICMS],\n"
              "  0 as BASESTRIB, 0 as ICMSSTRIB, coalesce(i.AliquotaDifAliq, 0) as AliquotaDifAliq,\n"
              "  case when i.NUMINT is null then %DIFAL% else i.DIFALIQ end as DIFALIQ,\n"
              "  coalesce(i.Valor, d.VALORLCTO) as Valorlcto, coalesce(i.Valor, d.VALORLCTO) as VALORCONTABILbloco,\n")
        + fim + itens + periodo;
    // With items the IPI figures come from their sums, otherwise from the document. The
    // substitution select gets zeros instead, so adding up a document's rows does not count its
    // IPI twice.
    normal.replace(QStringLiteral("%IPI%"), QString::fromUtf8(
        "  case when i.NUMINT is null then coalesce(d.BASEIPI, 0) else i.BaseIPI end as BaseIPI,\n"
        "  case when i.NUMINT is null then coalesce(d.IPI, 0) else i.IPI end as IPI,\n"
        "  case when i.NUMINT is null then coalesce(d.ISENTASIPI, 0) else i.ISENTASIPI end as ISENTASIPI,\n"
        "  case when i.NUMINT is null then coalesce(d.OUTRASIPI, 0) else i.OUTRASIPI end as OUTRASIPI,\n"));
    normal.replace(QStringLiteral("%BLOCO%"), QStringLiteral("'%TABELA%'"));

    // the substitution block carries the document's substitution base and tax, under its first CFOP
    QString st = comum
        + QString::fromUtf8(
              "  coalesce((select min(e.CODFIS) from %ITENS% e where e.NUMINT = d.NUMINT), %CFOP%) as CODFIS,\n"
              "  coalesce(d.ALIQICMS, 0) as AliqICMS, 0 as BASECALC, 0 as ICM, 0 as [Isentas ICMS], 0 as [Outras ICMS],\n"
              "  d.BASESTRIB as BASESTRIB, coalesce(d.ICMSSTRIB, 0) as ICMSSTRIB, 0 as AliquotaDifAliq, 0 as DIFALIQ,\n"
              "  0 as Valorlcto, 0 as VALORCONTABILbloco,\n")
        + fim + periodo + QStringLiteral(" and coalesce(d.BASESTRIB, 0) > 0");
    st.replace(QStringLiteral("%IPI%"), QStringLiteral("  0 as BaseIPI, 0 as IPI, 0 as ISENTASIPI, 0 as OUTRASIPI,\n"));
    st.replace(QStringLiteral("%BLOCO%"),
               QString::fromUtf8("case when %ENTRADA% then 'ICMS ST %TABELA% ENTRADA' else 'ICMS ST %TABELA% SAÍDA' end"));

    // The shared placeholders are filled last because the text put in for %BLOCO% itself contains
    // %TABELA% and %ENTRADA%; replaced earlier, those would reach the server unresolved.
    QString sql = normal + QStringLiteral("\nunion all\n") + st;
    sql.replace(QStringLiteral("%ENTRADA%"), QString::fromUtf8(l.entrada));
    sql.replace(QStringLiteral("%TABELA%"), QString::fromUtf8(l.tabela));
    sql.replace(QStringLiteral("%ITENS%"), QString::fromUtf8(l.itens));
    sql.replace(QStringLiteral("%PESSOA%"), QString::fromUtf8(l.pessoa));
    sql.replace(QStringLiteral("%DATA%"), QString::fromUtf8(l.data));
    sql.replace(QStringLiteral("%SUBST%"), QString::fromUtf8(l.substituicao));
    sql.replace(QStringLiteral("%DIFAL%"), QString::fromUtf8(l.difal));
    sql.replace(QStringLiteral("%CFOP%"), QString::fromUtf8(l.cfop));
    return sql;
}

const QString &ConsultaDosRegistros()
{
    // Built once, on first use, since nothing in the text depends on the call; the period goes in
    // as bound values. The joined selects match columns by position, and the outer order by uses
    // the names given by the first one.
    static const QString sql = QStringLiteral("select * from (\n") + Membros(kLados[0]) + QStringLiteral("\nunion all\n") + Membros(kLados[1])
                               + QStringLiteral("\n) r order by DATMOV, NUMINT, CODFIS, Bloco");
    return sql;
}

// Same state, other states or abroad, by the CFOP's first digit.
QVariant DestinoOuOrigem(const QVariant &cfop)
{
    // 2102 gives O, 7101 gives E and 5102 gives P. A null, empty or non-numeric CFOP converts to 0
    // and so also ends as P.
    switch (cfop.toString().trimmed().left(1).toInt()) {
    case 2:
    case 6:
        return QStringLiteral("O");
    case 3:
    case 7:
        return QStringLiteral("E");
    default:
        return QStringLiteral("P");
    }
}

void ConstruirRegistrosFiscais(db::TableFunctionCall &chamada)
{
    const QDateTime inicio = MomentoDoArgumento(chamada.argument(QStringLiteral("DataIni")));
    const QDateTime fim = MomentoDoArgumento(chamada.argument(QStringLiteral("DataFim")));
    // Without both ends of the period the function leaves before querying and sets no rows.
    if (!inicio.isValid() || !fim.isValid())
        return;
    // The time of day is dropped from both arguments: a DataFim of 31 January 10:30 becomes 1
    // February 00:00, exclusive, which takes in the whole of the 31st.
    const QVariantMap valores{{QStringLiteral("Inicio"), QDateTime(inicio.date(), QTime(0, 0))},
                              {QStringLiteral("Fim"), QDateTime(fim.date().addDays(1), QTime(0, 0))}};
    db::Result r = ConsultarComValores(chamada.session, chamada.connection, ConsultaDosRegistros(), valores, QStringLiteral("FDocfinRegFisNova"));
    for (QVariantList &linha : r.rows) {
        // Makes the row exactly as long as the column table, so that writing at kColunaDestorig
        // stays within bounds.
        linha.resize(std::size(kColunasFiscais));
        linha[kColunaDestorig] = DestinoOuOrigem(linha[kColunaCodfis]);
    }
    chamada.rows = std::move(r.rows);
}

}

// Derived from kColunasFiscais, as the types are, so the two lists keep the same length and order.
const QStringList &ColunasDosRegistrosFiscais()
{
    static const QStringList colunas = [] {
        QStringList l;
        for (const TColunaFiscal &c : kColunasFiscais)
            l << QString::fromUtf8(c.nome);
        return l;
    }();
    return colunas;
}

const QStringList &TiposDosRegistrosFiscais()
{
    static const QStringList tipos = [] {
        QStringList l;
        for (const TColunaFiscal &c : kColunasFiscais)
            l << QString::fromUtf8(c.tipo);
        return l;
    }();
    return tipos;
}

void RegistrarRegistrosFiscais()
{
    // Repeated or concurrent calls register the function a single time.
    static std::once_flag feito;
    std::call_once(feito, [] {
        // The parameter names must stay the ones ConstruirRegistrosFiscais asks for, as it fetches
        // its arguments by name.
        db::registerTableFunction({QStringLiteral("FDocfinRegFisNova"), {QStringLiteral("DataIni"), QStringLiteral("DataFim")},
                                   ColunasDosRegistrosFiscais(), TiposDosRegistrosFiscais(), ConstruirRegistrosFiscais});
    });
}

}
