/*
 * Builds the D records of the PIS/COFINS file (D010, D100, D200, D500 and their children) and the
 * C records for consumer notes, purchases on coupons, fiscal printers and consumption bills (C380
 * to C509). Rows come in through g.Consulta, money is turned into whole cents, and records leave
 * through g.Linhas().Registro in the order of the calls, so a parent has to be written before its
 * children. On the way the branch's collector gathers the participants, items and observation
 * codes that the records mention. BlocoD hands out the branch list and the writer of the D
 * records; FiliaisDasContasDeConsumo and EscreverContasDeConsumo play those two parts for the C
 * records.
 */
#include "fiscal/contribuicoes/BlocosContribuicoes.h"
#include "fiscal/contribuicoes/DocumentosContribuicoes.h"
#include "fiscal/contribuicoes/CamposContribuicoes.h"
#include "fiscal/contribuicoes/TabelasContribuicoes.h"
#include "fiscal/efd/TabelasEFD.h"

#include <QDateTime>

#include <algorithm>
#include <map>
#include <tuple>

namespace fiscal::contribuicoes {

namespace {

using namespace campos;
using sped::Centavos;
using sped::EmCentavos;

// Quoted and separated by commas, so that the text fits as it stands inside an SQL in (...) list.
// EstabelecimentosD and the D writers share these lists, so a model added here changes both the
// branches found and the records written.
const char *const modelosTransporte = "'07', '08', '8B', '09', '10', '11', '26', '27', '57'";
const char *const modelosComunicacao = "'21', '22'";

// What differs between purchases and sales, as SQL text: with it one function can read either
// side. The names go into the queries unchanged, so they have to match the database.
struct LadoD {
    const char *tabela, *itens, *data, *saida, *pessoa;
};
// EscreverComunicacoes recognises the purchase side by the address of this object, so hand it on
// by reference or pointer; a copy would be taken for the sales side. EscreverProcessos goes by the
// table name instead.
const LadoD ladoPagar = {"DOCPAG", "DOCPAGIT", "coalesce(d.DATENT, d.DATAEMI)", "d.TIPMOV = 'S'", "FORNECEDOR"};
const LadoD ladoReceber = {"DOCREC", "DOCRECIT", "coalesce(d.DATSAI, d.DATAEMI)", "coalesce(d.TIPMOV, 'S') <> 'E'", "CLIENTE"};

// The run's documents of the given models (cancelled ones stay, so that they carry their
// situation code).
QString Documentos(TGeracaoContribuicoes &g, const LadoD &l, const char *modelos, bool porFilial)
{
    return DocumentosDoPeriodo(g.Documentos(), l.tabela, modelos, QString(), porFilial);
}

// The transport documents the company issued, of one branch and the period by calendar day, not
// cancelled, in the order of the daily summary.
QString Conhecimentos(bool porFilial)
{
    // A document without a branch of its own takes the branch of its LOCAL. The coalesce on
    // SITPGTO keeps documents whose status is null, since a bare comparison of null with 'C' would
    // drop them. The left join to DOCUMENT does not keep documents without a type, because the
    // test on MODFISCAL discards them.
    QString sql = QString::fromUtf8(
        "select d.*, t.MODFISCAL as MODELO, coalesce(d.FILIAL, lo.FILIAL) as FILIALDOC from DOCREC d "
        "left join LOCAL lo on lo.LOCAL = d.LOCAL left join DOCUMENT t on t.CODDOC = d.CODDOC "
        "where d.DATAEMI >= :Inicio and d.DATAEMI < :Fim and t.MODFISCAL in (%1) and d.Tipo = 'Conhecimento de Transporte' "
        "and coalesce(d.SITPGTO, '') <> 'C' ")
                      .arg(QString::fromUtf8(modelosTransporte));
    // The :Filial parameter exists in the text only in this case, so porFilial has to agree with
    // whether PeriodoD was given a branch.
    if (porFilial)
        sql += QStringLiteral("and coalesce(d.FILIAL, lo.FILIAL) = :Filial ");
    // NUMINT comes last to settle ties; the stable sort in ResumoDiario then keeps that order
    // between documents that are equal in its own keys.
    return sql + QStringLiteral("order by d.DATAEMI, d.CODFIS, t.MODFISCAL, d.NUMDOC, d.NUMINT");
}

// The parameters shared by the queries of the period, with the branch added when one is given.
std::vector<std::pair<QString, QVariant>> PeriodoD(const TGeracaoContribuicoes &g, const QString &filial = {})
{
    // Fim is midnight of the day after the last one and is compared with "<". For a period of 1 to
    // 31 March the bounds are 1 March 00:00 and 1 April 00:00, so a document of 31 March at 18:30
    // is still in.
    std::vector<std::pair<QString, QVariant>> p = {{QStringLiteral("Inicio"), QDateTime(g.Opcoes().DataIni, QTime(0, 0))},
                                                   {QStringLiteral("Fim"), QDateTime(g.Opcoes().DataFim.addDays(1), QTime(0, 0))}};
    // The test is for a null string, the default argument. An empty string that is not null still
    // binds :Filial, and so selects the empty branch instead of all of them.
    if (!filial.isNull())
        p.emplace_back(QStringLiteral("Filial"), filial);
    return p;
}

// Looks for branches on both sides and in both model lists, the same ones the D writers read. The
// distinct works within one query, so a branch with purchases and sales comes up more than once in
// the list.
QStringList EstabelecimentosD(TGeracaoContribuicoes &g)
{
    QStringList l;
    const auto juntar = [&](const QString &sql) {
        // The document query becomes a subquery so that its computed FILIALDOC can be selected by
        // name. No branch is bound, matching the false passed as porFilial below.
        for (auto d = g.Consulta(QStringLiteral("select distinct x.FILIALDOC from (") + sql + QStringLiteral(") x"), PeriodoD(g)); !d->eof(); d->next())
            l << d->field(0).asString();
    };
    juntar(Documentos(g, ladoPagar, modelosTransporte, false));
    juntar(Documentos(g, ladoReceber, modelosTransporte, false));
    juntar(Documentos(g, ladoPagar, modelosComunicacao, false));
    juntar(Documentos(g, ladoReceber, modelosComunicacao, false));
    return l;
}

// PIS or COFINS lines of a document: its items grouped by nature of freight, CST, credit base
// and rate, or, for a document without items (a plain one), the document itself. Item money is
// per unit: value, base and tax are the quantity times the unit amounts.
struct LinhaImposto {
    // The strings and the rate are the key of a line; the amounts are running totals in cents. The
    // key has to stay in step with the comparison in LinhasDeImposto.
    QString natureza, cst, credito, regra, centro;
    double aliquota = 0;
    qint64 valor = 0, base = 0, imposto = 0;
};

// Gives the lines of one tax, chosen by cofins, in the order in which their keys first turn up. A
// document that is not plain and has no items yields an empty list, and so no tax records.
std::vector<LinhaImposto> LinhasDeImposto(TGeracaoContribuicoes &g, const LadoD &l, const db::Dataset &doc, bool cofins, bool comNatureza)
{
    const char *cst = cofins ? "CST_COFINS" : "CST_PIS";
    // These are the base columns of the item tables. The document's own PIS base is spelled
    // differently, which is why somar takes the value and base columns as arguments, while CST,
    // rate and tax columns have the same name in both places.
    const char *base = cofins ? "BASECOFINS" : "BasePIS";
    const char *aliquota = cofins ? "AlíquotaCOFINS" : "AlíquotaPIS";
    const char *imposto = cofins ? "COFINS" : "PIS";
    std::vector<LinhaImposto> linhas;
    // Adds one row to the line with the same key, opening that line if there is none yet. The row
    // may be an item or the document itself; q turns unit amounts into totals.
    const auto somar = [&](const db::Dataset &d, double q, const char *colunaValor, const char *colunaBase) {
        // an item's account: its category's, else its product's cost category's
        QString regra = g.RegraDaCategoria(T(d, "CategoriaIT"));
        if (regra.isEmpty())
            regra = g.RegraDaCategoria(T(d, "CATEGORIAREF"));
        // Without comNatureza the nature is left blank, so that items differing in nothing else do
        // not split into lines that would print alike.
        LinhaImposto x{comNatureza ? T(d, "IND_NAT_FRT") : QString(), T(d, cst), T(d, "NAT_BC_CRED"), regra, T(d, "CentroCustoIT"), N(d, aliquota)};
        // Rates are compared as whole ten-thousandths, the four decimals that are printed: 1.65
        // becomes 16500. Comparing the doubles directly could split a line over a difference
        // nobody would see in the file.
        auto it = std::find_if(linhas.begin(), linhas.end(), [&](const LinhaImposto &y) {
            return y.natureza == x.natureza && y.cst == x.cst && y.credito == x.credito && y.regra == x.regra && y.centro == x.centro
                   && std::llround(y.aliquota * 10000) == std::llround(x.aliquota * 10000);
        });
        if (it == linhas.end()) {
            // push_back may move the vector's storage, so the iterator is taken again before it is
            // used.
            linhas.push_back(x);
            it = linhas.end() - 1;
        }
        // Each row is turned into cents before it is added, so the total is a sum of cents with no
        // floating-point drift. A quantity of 4 with a unit value of 2.50 and a unit base of 2.00
        // adds 1000 and 800.
        it->valor += EmCentavos(q * N(d, colunaValor));
        it->base += EmCentavos(q * N(d, colunaBase));
        it->imposto += EmCentavos(q * N(d, imposto));
    };
    // A plain document carries its amounts and CST itself, so its items are not read.
    if (T(doc, "TIPODOC").compare(QStringLiteral("Comum"), Qt::CaseInsensitive) == 0) {
        // The amounts of the document are totals already, hence the quantity of 1. The list is
        // empty before this call, so it ends with exactly one line and back() below is valid.
        somar(doc, 1, "VALORLCTO", cofins ? "BASECOFINS" : "Base PIS");
        // a document without items takes the account of its provision
        linhas.back().regra = g.ContaDaProvisao(QString::fromUtf8(l.tabela), I(doc, "NUMINT"));
        return linhas;
    }
    // The left join keeps items whose product is not in REF; for those CATEGORIAREF is null and
    // the item's own category is the only source of an account. The order by ID_ITEM fixes the
    // order of the lines between runs.
    for (auto it = g.Consulta(QStringLiteral("select e.*, r.CategoriaDeCusto as CATEGORIAREF from %1 e left join REF r on r.NUMREF = e.NUMREF "
                                             "where e.NUMINT = :Numint order by e.ID_ITEM")
                                  .arg(QString::fromUtf8(l.itens)),
                              {{QStringLiteral("Numint"), I(doc, "NUMINT")}});
         !it->eof(); it->next())
        somar(*it, N(*it, "QTDE"), "VALOR", base);
    return linhas;
}

// Writes the tax lines under the document record written just before. The outer loop runs once per
// tax, so all the PIS lines come before the first COFINS line; pis and cofins are the record names
// to use.
void EscreverImpostos(TGeracaoContribuicoes &g, const LadoD &l, const db::Dataset &doc, const char *pis, const char *cofins, bool comNatureza)
{
    for (const bool c : {false, true})
        for (const LinhaImposto &x : LinhasDeImposto(g, l, doc, c, comNatureza)) {
            // The fields are positional: value and CST swap places between the two layouts, and
            // from the credit base onward both are the same.
            QStringList campos;
            // D101 and D105 open with the nature of the freight; D501 and D505 with the CST
            if (comNatureza)
                campos << x.natureza << Centavos(x.valor) << x.cst;
            else
                campos << x.cst << Centavos(x.valor);
            // the line's cost centre, else its document's
            campos << x.credito << Centavos(x.base) << sped::Numero(x.aliquota, 4) << Centavos(x.imposto)
                   << g.Conta(x.regra, x.centro.isEmpty() ? g.PrimeiroCentroDeCusto(QString::fromUtf8(l.tabela), I(doc, "NUMINT")) : x.centro);
            g.Linhas().Registro(QString::fromLatin1(c ? cofins : pis), campos);
        }
}

// A document's legal processes, each once.
void EscreverProcessos(TGeracaoContribuicoes &g, const LadoD &l, qint64 numint, const char *registro)
{
    // The side picks the table, ending in PAG or REC; QByteArray makes the comparison go by the
    // text and not by the pointer. Numbers that are null or blank are left out. Distinct applies
    // to the pair, so one number with two origins gives two records.
    for (auto p = g.Consulta(QString::fromUtf8("select distinct [Número] as NUMERO, Origem from ProcessoRefPISCOFINS%1 where NUMINT = :Numint "
                                               "and coalesce(ltrim(rtrim([Número])), '') <> '' order by 1, 2")
                                 .arg(QByteArray(l.tabela) == "DOCPAG" ? QStringLiteral("PAG") : QStringLiteral("REC")),
                             {{QStringLiteral("Numint"), numint}});
         !p->eof(); p->next())
        g.Linhas().Registro(QString::fromLatin1(registro), {T(*p, "NUMERO"), T(*p, "Origem")});
}

// Returns the participant's code for the record and registers it with the collector in the same
// step, so that a code written is also a code collected. Text that is not a number registers as 0.
// The callers that test for cancellation skip this call for a cancelled document and leave the
// field blank.
QString Participante(const LadoD &l, const db::Dataset &doc, TColetorContribuicoes &coletor)
{
    const QString p = T(doc, l.pessoa);
    coletor.Participante(p.toLongLong());
    return p;
}

// The account of freight bought: the category of its largest split line when the company posts no
// entries, else its provision's.
QString ContaDoFrete(const TGeracaoContribuicoes &g, qint64 numint)
{
    // A null setting counts as 'S', and a company table without rows falls through to the
    // provision as well.
    auto e = g.Consulta(QStringLiteral("select coalesce(PermitirLctoContabil, 'S') as PERMITE from PEMPRESA"));
    if (!e->isEmpty() && T(*e, "PERMITE") == u"N") {
        // The rows come with the largest value first and only the first is read; id settles ties,
        // so equal splits give the same account each time. Without split lines the account stays
        // empty and the provision is not tried.
        auto c = g.Consulta(QStringLiteral("select CONTAEV from DOCPAGCC where NUMDOC = :Numint order by VALOR desc, id"), {{QStringLiteral("Numint"), numint}});
        return c->isEmpty() ? QString() : g.RegraDaCategoria(T(*c, "CONTAEV"));
    }
    return g.ContaDaProvisao(QStringLiteral("DOCPAG"), numint);
}

// Writes a D100 for each transport document bought, followed by its D101 and D105 tax lines and
// its D111 processes.
void EscreverTransportesContratados(TGeracaoContribuicoes &g, const QString &filial, TColetorContribuicoes &coletor)
{
    for (auto d = g.Consulta(Documentos(g, ladoPagar, modelosTransporte, true), PeriodoD(g, filial)); !d->eof(); d->next()) {
        const bool cancelado = T(*d, "SITPGTO") == u"C";
        // These eight fields are filled for cancelled documents too, save the participant. Any
        // movement other than 'Saída' counts as an entry, 0.
        QStringList c = {T(*d, "MOVIMENTODOC") == QString::fromUtf8("Saída") ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("1"),
                         cancelado ? QString() : Participante(ladoPagar, *d, coletor), T(*d, "MODELO"),
                         cancelado ? QStringLiteral("02") : QStringLiteral("00"), T(*d, "SERDOC"), QString(), T(*d, "NUMDOC")};
        if (cancelado) {
            // Blanks for the fourteen fields that the other branch fills, so that a cancelled
            // document still gives a record of 22 fields. A field added below needs one more here.
            for (int i = 0; i < 14; ++i)
                c << QString();
        } else {
            // the ICMS ST retained on the freight is a payable of its own, part of the untaxed value
            auto st = g.Consulta(QStringLiteral("select sum(VALOR) from DOCPAG where Despesapag = :Numint and Tipo = 'ICMSSTCT'"),
                                 {{QStringLiteral("Numint"), I(*d, "NUMINT")}});
            // A sum over no rows still returns one row, holding null, so the field can be read
            // without testing for the end; null means nothing was retained.
            const double retido = st->field(0).isNull() ? 0.0 : st->field(0).asFloat();
            // The item total is used when the result has that column and it is not null; otherwise
            // the document's value stands in for it.
            const db::Field *itens = d->findField(QStringLiteral("TOTITENS"));
            // The untaxed value is the document's value less the ICMS base plus the ST retained.
            // With 1000.00, a base of 800.00 and 50.00 retained that is 100000 - 80000 + 5000 =
            // 25000 cents. The subtraction is done in cents to avoid floating-point remainders.
            c << T(*d, "ChaveNFE") << sped::Data(D(*d, "DATAEMI")) << sped::Data(D(*d, "DATAMOV")) << QString() << QString()
              << Centavos(EmCentavos(N(*d, "VALORLCTO"))) << Centavos(EmCentavos(N(*d, "DESCINC"))) << T(*d, "RESPFRETE")
              << Centavos(EmCentavos(itens && !itens->isNull() ? itens->asFloat() : N(*d, "VALORLCTO"))) << Centavos(EmCentavos(N(*d, "BASECALC")))
              << Centavos(EmCentavos(N(*d, "ICM")))
              << Centavos(EmCentavos(N(*d, "VALORLCTO")) - EmCentavos(N(*d, "BASECALC")) + EmCentavos(retido)) << T(*d, "CODOBS")
              << g.Conta(ContaDoFrete(g, I(*d, "NUMINT")), g.PrimeiroCentroDeCusto(QStringLiteral("DOCPAG"), I(*d, "NUMINT")));
            // Collects the code that the record has just used. The collector is told about
            // non-empty codes alone.
            if (!T(*d, "CODOBS").isEmpty())
                coletor.Observacoes.insert(T(*d, "CODOBS"));
        }
        g.Linhas().Registro(QStringLiteral("D100"), c);
        EscreverImpostos(g, ladoPagar, *d, "D101", "D105", true);
        EscreverProcessos(g, ladoPagar, I(*d, "NUMINT"), "D111");
    }
}

// The daily summary of the transport documents issued: read in the order of day, CFOP, model,
// series and number, a document joins the open group while its model, series, CFOP and day are the group's
// (gaps in the numbering do not split it); a document without CFOP is a group of its own.
struct GrupoD200 {
    QString modelo, serie, cfop;
    QDate dia;
    // First and last document number of the group, then its totals in cents.
    qint64 inicial = 0, final = 0, valor = 0, desconto = 0;
    QDateTime emissao;
};

// Reads the documents of the branch, sorts them so that the members of a group are neighbours, and
// merges them in one pass against the last group opened.
std::vector<GrupoD200> ResumoDiario(const TGeracaoContribuicoes &g, const QString &filial)
{
    struct Conhecimento {
        QString modelo, serie, cfop;
        QDate dia;
        qint64 numero, valor, desconto;
        QDateTime emissao;
    };
    std::vector<Conhecimento> lidos;
    // A document without a series is grouped and reported under series 0; the query in
    // EscreverResumoDiario uses the same 0 for a null series.
    for (auto d = g.Consulta(Conhecimentos(true), PeriodoD(g, filial)); !d->eof(); d->next())
        lidos.push_back({T(*d, "MODELO"), T(*d, "SERDOC").isEmpty() ? QStringLiteral("0") : T(*d, "SERDOC"), T(*d, "CODFIS"), D(*d, "DATAEMI"),
                         I(*d, "NUMDOC"), EmCentavos(N(*d, "VALORLCTO")), EmCentavos(N(*d, "DESCINC")),
                         d->fieldByName(QStringLiteral("DATAEMI")).asDateTime()});
    // the series is part of the order, so that two series of one day do not split each other
    std::stable_sort(lidos.begin(), lidos.end(), [](const Conhecimento &a, const Conhecimento &b) {
        // Compares key by key, the number last. With numbers 10 and 12 in series 1 and 11 in
        // series 2, all of one day, CFOP and model, this gives the groups 10 to 12 and 11 to 11;
        // by number before series it would give three.
        return std::tie(a.dia, a.cfop, a.modelo, a.serie, a.numero) < std::tie(b.dia, b.cfop, b.modelo, b.serie, b.numero);
    });
    std::vector<GrupoD200> grupos;
    for (const Conhecimento &c : lidos) {
        // Only the last group can still grow, which holds because the list is sorted by the
        // group's keys. Null here means that no group has been opened yet.
        GrupoD200 *atual = grupos.empty() ? nullptr : &grupos.back();
        if (atual && !c.cfop.isEmpty() && atual->modelo == c.modelo && atual->serie == c.serie && atual->cfop == c.cfop && atual->dia == c.dia) {
            // Numbers rise within a group, so the latest one read is the highest and no comparison
            // is needed.
            atual->final = c.numero;
        } else {
            // A new group starts and ends at this number, with zero totals because the additions
            // below serve both cases. The pointer is taken again afterwards, since push_back may
            // have moved the groups.
            grupos.push_back({c.modelo, c.serie, c.cfop, c.dia, c.numero, c.numero, 0, 0, c.emissao});
            atual = &grupos.back();
        }
        atual->valor += c.valor;
        atual->desconto += c.desconto;
    }
    // Groups go out by first number. The sort is stable, so groups starting at the same number
    // keep their order of day, CFOP, model and series.
    std::stable_sort(grupos.begin(), grupos.end(), [](const GrupoD200 &a, const GrupoD200 &b) { return a.inicial < b.inicial; });
    return grupos;
}

// For each group writes the D200, then its D201, D205 and D209. The taxes are not carried in the
// group: they are read again by a query that finds the documents through the group's keys.
void EscreverResumoDiario(TGeracaoContribuicoes &g, const QString &filial)
{
    for (const GrupoD200 &x : ResumoDiario(g, filial)) {
        g.Linhas().Registro(QStringLiteral("D200"), {x.modelo, QStringLiteral("00"), x.serie, QString(), QString::number(x.inicial),
                                                     QString::number(x.final), x.cfop, sped::Data(x.dia), Centavos(x.valor), Centavos(x.desconto)});
        // the group's documents, whatever their kind: the same model, series, numbers, day and CFOP
        auto p = PeriodoD(g, filial);
        // The day is a half-open range like the period, so the time of day in DATAEMI does not
        // matter.
        p.insert(p.end(), {{QStringLiteral("Modelo"), x.modelo}, {QStringLiteral("Serie"), x.serie}, {QStringLiteral("Inicial"), x.inicial},
                           {QStringLiteral("Final"), x.final}, {QStringLiteral("Cfop"), x.cfop},
                           {QStringLiteral("Dia"), QDateTime(x.dia, QTime(0, 0))}, {QStringLiteral("DiaSeguinte"), QDateTime(x.dia.addDays(1), QTime(0, 0))}});
        // The branch is filtered outside, on FILIALDOC, which is why the inner query is asked for
        // without one although p binds :Filial. The text is reused below for both taxes and for
        // the processes, so the three see the same documents.
        const QString grupo = QStringLiteral("select x.* from (") + Documentos(g, ladoReceber, modelosTransporte, false)
                              + QString::fromUtf8(") x where x.FILIALDOC = :Filial and x.MODELO = :Modelo and coalesce(x.SERDOC, '0') = :Serie "
                                                  "and x.NUMDOC between :Inicial and :Final and x.DATAEMI >= :Dia and x.DATAEMI < :DiaSeguinte "
                                                  "and x.CODFIS = :Cfop and coalesce(x.SITPGTO, '') <> 'C' ");
        for (const bool cofins : {false, true}) {
            // Unlike the other tax lines, these come from the documents' own amounts, summed by
            // the database. The brackets are needed for [Base PIS] because of the space. All five
            // texts go into a single arg call, so a percent sign followed by a digit inside the
            // subquery would not be taken for a place to fill.
            const QString sql = QString::fromUtf8("select y.%1 as CST, y.[%2] as ALIQUOTA, sum(y.VALORLCTO) as VALOR, sum(y.%3) as BASE, "
                                                  "sum(y.%4) as IMPOSTO from (%5) y group by y.%1, y.[%2] order by 1, 2")
                                    .arg(cofins ? QStringLiteral("CST_COFINS") : QStringLiteral("CST_PIS"),
                                         cofins ? QString::fromUtf8("AlíquotaCOFINS") : QString::fromUtf8("AlíquotaPIS"),
                                         cofins ? QStringLiteral("BaseCOFINS") : QStringLiteral("[Base PIS]"),
                                         cofins ? QStringLiteral("COFINS") : QStringLiteral("PIS"), grupo);
            for (auto r = g.Consulta(sql, p); !r->eof(); r->next())
                g.Linhas().Registro(cofins ? QStringLiteral("D205") : QStringLiteral("D201"),
                                    {T(*r, "CST"), Centavos(EmCentavos(N(*r, "VALOR"))), Centavos(EmCentavos(N(*r, "BASE"))),
                                     sped::Numero(N(*r, "ALIQUOTA"), 4), Centavos(EmCentavos(N(*r, "IMPOSTO"))), QString()});
        }
        // A process shared by several documents of the group is written once, because the distinct
        // covers the whole group.
        for (auto r = g.Consulta(QString::fromUtf8("select distinct pr.[Número] as NUMERO, pr.Origem from (%1) x "
                                                   "join ProcessoRefPISCOFINSREC pr on pr.NUMINT = x.NUMINT "
                                                   "where coalesce(ltrim(rtrim(pr.[Número])), '') <> '' order by 1, 2")
                                     .arg(grupo),
                                 p);
             !r->eof(); r->next())
            g.Linhas().Registro(QStringLiteral("D209"), {T(*r, "NUMERO"), T(*r, "Origem")});
    }
}

// Writes a D500 for each communication document, purchases first and then sales, each followed by
// its D501, D505 and D509.
void EscreverComunicacoes(TGeracaoContribuicoes &g, const QString &filial, TColetorContribuicoes &coletor)
{
    for (const LadoD *l : {&ladoPagar, &ladoReceber})
        for (auto d = g.Consulta(Documentos(g, *l, modelosComunicacao, true), PeriodoD(g, filial)); !d->eof(); d->next()) {
            // Compares addresses, not contents; it works because the loop goes over pointers to
            // the two constants themselves.
            const bool pagar = l == &ladoPagar;
            // Cancellation is tested first, so a cancelled complementary note gets 02 and not 06.
            const QString situacao = T(*d, "SITPGTO") == u"C"                                                      ? QStringLiteral("02")
                                     : T(*d, "TIPODOC").compare(QStringLiteral("Nota Complementar"), Qt::CaseInsensitive) == 0 ? QStringLiteral("06")
                                                                                                                  : QStringLiteral("00");
            const bool cancelado = situacao == u"02";
            QStringList c = {T(*d, "MOVIMENTODOC") == QString::fromUtf8("Saída") ? QStringLiteral("1") : QStringLiteral("0"),
                             pagar ? QStringLiteral("1") : QStringLiteral("0"), cancelado ? QString() : Participante(*l, *d, coletor), T(*d, "MODELO"),
                             situacao, T(*d, "SERDOC"), QString(), T(*d, "NUMDOC"), sped::Data(D(*d, "DATAEMI"))};
            if (cancelado) {
                // Thirteen blanks after the nine fields above make 22, the same as for a live
                // document. The issue date is among the nine, so here a cancelled document keeps
                // it.
                for (int i = 0; i < 13; ++i)
                    c << QString();
            } else {
                // the taxes at the branch's rates over the PIS base
                const auto aliquotas = AliquotasPISCOFINS(efd::PISCOFINSNaoCumulativo(T(*d, "CALCULOPISCOFINS")));
                // The PIS base serves both taxes. For a base of 200.00 and rates of 1.65 and 7.6
                // the results are 200 * 1.65 / 100 = 3.30 and 200 * 7.6 / 100 = 15.20.
                const double base = N(*d, "Base PIS");
                QString chave = T(*d, "ChaveNFE");
                // For a sale the key comes from LoteEnvioNFE, and the one on the document is not
                // used: without a row there the field is left empty.
                if (!pagar) {
                    auto nf = g.Consulta(QStringLiteral("select Chave from LoteEnvioNFE where ID_DadosNFE = :Id"),
                                         {{QStringLiteral("Id"), I(*d, "ID_DADOSNFE20")}});
                    chave = nf->isEmpty() ? QString() : T(*nf, "Chave");
                }
                const db::Field *itens = d->findField(QStringLiteral("TOTITENS"));
                // No ST is added to the untaxed value here, unlike in D100: 500.00 with an ICMS
                // base of 400.00 gives 50000 - 40000 = 10000 cents.
                c << sped::Data(D(*d, "DATAMOV")) << Centavos(EmCentavos(N(*d, "VALORLCTO"))) << Centavos(EmCentavos(N(*d, "DESCINC")))
                  << Centavos(EmCentavos(itens && !itens->isNull() ? itens->asFloat() : N(*d, "VALORLCTO")))
                  << Centavos(EmCentavos(N(*d, "VALORLCTO")) - EmCentavos(N(*d, "BASECALC"))) << QString() << QString()
                  << Centavos(EmCentavos(N(*d, "BASECALC"))) << Centavos(EmCentavos(N(*d, "ICM"))) << T(*d, "CODOBS")
                  << Centavos(EmCentavos(base * aliquotas.pis / 100)) << Centavos(EmCentavos(base * aliquotas.cofins / 100)) << chave;
                if (!T(*d, "CODOBS").isEmpty())
                    coletor.Observacoes.insert(T(*d, "CODOBS"));
            }
            g.Linhas().Registro(QStringLiteral("D500"), c);
            // The false selects the layout without the nature of freight, so these lines open with
            // the CST.
            EscreverImpostos(g, *l, *d, "D501", "D505", false);
            EscreverProcessos(g, *l, I(*d, "NUMINT"), "D509");
        }
}

// Read by the writer of the bills and by FiliaisDasContasDeConsumo, so that a branch is listed for
// the same models that are written for it.
const char *const modelosConsumo = "'06', '28', '29'";

// Writes a C500 for each bill received, followed, unless it is cancelled, by its C501, C505 and
// C509.
void EscreverContasDeConsumoDaFilial(TGeracaoContribuicoes &g, const QString &filial, TColetorContribuicoes &coletor)
{
    for (auto d = g.Consulta(Documentos(g, ladoPagar, modelosConsumo, true), PeriodoD(g, filial)); !d->eof(); d->next()) {
        // Documents that are not entries are passed over without any record.
        if (T(*d, "MOVIMENTODOC") != u"Entrada")
            continue;
        const bool cancelado = T(*d, "SITPGTO") == u"C";
        QStringList c = {cancelado ? QString() : Participante(ladoPagar, *d, coletor), T(*d, "MODELO"),
                         cancelado ? QStringLiteral("02") : QStringLiteral("00"), T(*d, "SERDOC"), QString(), T(*d, "NUMDOC"),
                         sped::Data(D(*d, "DATAEMI"))};
        if (cancelado) {
            // Six blanks, one for each field filled in the other branch; together with the seven
            // above both cases come to 13 fields.
            for (int i = 0; i < 6; ++i)
                c << QString();
        } else {
            // the taxes at the branch's rates over the PIS base
            const auto aliquotas = AliquotasPISCOFINS(efd::PISCOFINSNaoCumulativo(T(*d, "CALCULOPISCOFINS")));
            // As in D500, the PIS base is used for both taxes.
            const double base = N(*d, "Base PIS");
            const db::Field *itens = d->findField(QStringLiteral("TOTITENS"));
            c << sped::Data(D(*d, "DATAMOV")) << Centavos(EmCentavos(itens && !itens->isNull() ? itens->asFloat() : N(*d, "VALORLCTO")))
              << Centavos(EmCentavos(N(*d, "ICM"))) << T(*d, "CODOBS") << Centavos(EmCentavos(base * aliquotas.pis / 100))
              << Centavos(EmCentavos(base * aliquotas.cofins / 100));
            if (!T(*d, "CODOBS").isEmpty())
                coletor.Observacoes.insert(T(*d, "CODOBS"));
        }
        // the key of the electronic bill joined the record in 2020
        if (g.Opcoes().DataIni >= QDate(2020, 1, 1))
            c << T(*d, "ChaveNFE");
        // The key was appended after the two cases met, so cancelled bills have it too and the
        // record has 13 or 14 fields. What decides is the start of the period, not the date of the
        // bill: a period that starts in December 2019 goes without it.
        g.Linhas().Registro(QStringLiteral("C500"), c);
        // a cancelled bill gives no credit: no PIS, COFINS or process lines
        if (cancelado)
            continue;
        EscreverImpostos(g, ladoPagar, *d, "C501", "C505", false);
        EscreverProcessos(g, ladoPagar, I(*d, "NUMINT"), "C509");
    }
}

// Writes the D records of one branch. D010 opens them, and the three writers follow in rising
// order of record number.
void EscreverD(TGeracaoContribuicoes &g, const QString &filial)
{
    // The cross join puts the company's CGC beside the branch; only the first row is read.
    auto f = g.Consulta(QStringLiteral("select f.ESTAB, e.CGC from FILIAL f cross join PEMPRESA e where f.FILIAL = :Filial"),
                        {{QStringLiteral("Filial"), filial}});
    // The identifier is the first eight characters of the company's CGC followed by the branch's
    // ESTAB. Since left(8) counts characters, punctuation in CGC would shift the result. For a
    // branch not found the record is still written, with an empty field.
    g.Linhas().Registro(QStringLiteral("D010"), {f->isEmpty() ? QString() : T(*f, "CGC").left(8) + T(*f, "ESTAB")});
    // Kept as a reference: a copy would lose what the writers register.
    TColetorContribuicoes &coletor = g.Coletor(filial);
    EscreverTransportesContratados(g, filial, coletor);
    EscreverResumoDiario(g, filial);
    EscreverComunicacoes(g, filial, coletor);
}

}

// The models read for purchases. The printers' queries name the same four codes in a text of their
// own, so a change here does not reach them.
const char *const modelosCupons = "'02', '2D', '2E', '59'";

// Purchases on consumer notes and fiscal coupons with credit: C395 and one C396 per item (the
// rates the product's, 0 without base), or for a plain one the consumption product.
void EscreverCompras(TGeracaoContribuicoes &g, const QString &filial, TColetorContribuicoes &coletor)
{
    for (auto d = g.Consulta(Documentos(g, ladoPagar, modelosCupons, true), PeriodoD(g, filial)); !d->eof(); d->next()) {
        if (T(*d, "MOVIMENTODOC") != u"Entrada")
            continue;
        g.Linhas().Registro(QStringLiteral("C395"), {T(*d, "MODELO"), Participante(ladoPagar, *d, coletor), T(*d, "SERDOC"), QString(), T(*d, "NUMDOC"),
                                                     sped::Data(D(*d, "DATAEMI")), Centavos(EmCentavos(N(*d, "VALORLCTO")))});
        // Gives the rate with four decimals, or 0 when the base is not above zero, so that no rate
        // is shown without something to apply it to.
        const auto taxa = [](double base, const db::Dataset &r, const char *coluna) { return sped::Numero(base > 0 ? N(r, coluna) : 0, 4); };
        if (T(*d, "TIPODOC").compare(QStringLiteral("Comum"), Qt::CaseInsensitive) == 0) {
            // The plain document names no product, so the one set in PARFN takes its place. If
            // there is none, the C396 is still written, with an empty product and rates of 0, and
            // nothing is registered as an item.
            auto r = g.Consulta(QStringLiteral("select r.NUMREF, r.Unidade, r.PIS as ALIQPISREF, r.COFINS as ALIQCOFINSREF from PARFN p "
                                               "join REF r on r.NUMREF = p.ProdutoConsumo"));
            const QString numref = r->isEmpty() ? QString() : T(*r, "NUMREF");
            if (!r->isEmpty())
                coletor.Item(numref, T(*r, "Unidade"));
            const double base = N(*d, "Base PIS");
            g.Linhas().Registro(QStringLiteral("C396"),
                                {numref, Centavos(EmCentavos(N(*d, "VALORLCTO"))), Centavos(EmCentavos(N(*d, "DESCINC"))), T(*d, "NAT_BC_CRED"),
                                 T(*d, "CST_PIS"), Centavos(EmCentavos(base)), r->isEmpty() ? QStringLiteral("0") : taxa(base, *r, "ALIQPISREF"),
                                 Centavos(EmCentavos(N(*d, "PIS"))), T(*d, "CST_COFINS"), Centavos(EmCentavos(N(*d, "BASECOFINS"))),
                                 r->isEmpty() ? QStringLiteral("0") : taxa(base, *r, "ALIQCOFINSREF"), Centavos(EmCentavos(N(*d, "COFINS"))), QString()});
            // The single C396 stands for the whole document, so the item query below is skipped.
            continue;
        }
        // Rows marked as components are left out; a null mark counts as 'N', so unmarked rows
        // stay. The left join keeps items without a product in REF, whose rates then come out
        // null.
        for (auto it = g.Consulta(QStringLiteral("select e.*, r.Unidade as UNIDADEREF, r.PIS as ALIQPISREF, r.COFINS as ALIQCOFINSREF from DOCPAGIT e "
                                                 "left join REF r on r.NUMREF = e.NUMREF where e.NUMINT = :Numint "
                                                 "and coalesce(e.Componente, 'N') <> 'S' order by e.ID_ITEM"),
                                  {{QStringLiteral("Numint"), I(*d, "NUMINT")}});
             !it->eof(); it->next()) {
            // Item amounts are per unit, the discount included: a quantity of 3 at 10.00 with 0.50
            // off gives 3000 and 150 cents.
            const double q = N(*it, "QTDE");
            // Registers the product that the next record names, along with its unit.
            coletor.Item(T(*it, "NUMREF"), T(*it, "UNIDADEREF"));
            g.Linhas().Registro(QStringLiteral("C396"),
                                {T(*it, "NUMREF"), Centavos(EmCentavos(q * N(*it, "VALOR"))), Centavos(EmCentavos(q * N(*it, "DescontoItem"))),
                                 T(*it, "NAT_BC_CRED"), T(*it, "CST_PIS"), Centavos(EmCentavos(q * N(*it, "BasePIS"))),
                                 taxa(N(*it, "BasePIS"), *it, "ALIQPISREF"), Centavos(EmCentavos(q * N(*it, "PIS"))), T(*it, "CST_COFINS"),
                                 Centavos(EmCentavos(q * N(*it, "BASECOFINS"))), taxa(N(*it, "BASECOFINS"), *it, "ALIQCOFINSREF"),
                                 Centavos(EmCentavos(q * N(*it, "COFINS"))), QString()});
        }
    }
}

// The consumer notes of model 02 sold in the period, consolidated: C380 with the first and last
// number and day, the items of the live notes in VL_DOC and of the cancelled in VL_DOC_CANC, each
// note's items once; C381 and C385 by CST, product and rate of the live notes' items.
void EscreverNotasDeConsumidor(TGeracaoContribuicoes &g, const QString &filial, TColetorContribuicoes &coletor)
{
    // CST, product and rate identify a group; the amounts are its totals in cents.
    struct Grupo {
        QString cst, numref;
        double aliquota = 0;
        qint64 valor = 0, base = 0, imposto = 0;
    };
    // Index 0 holds the PIS groups and 1 the COFINS groups, the same numbering as c in the loops
    // below.
    std::vector<Grupo> grupos[2];
    // Tells whether a note has been seen. Without it the minimum would stick at the initial 0 and
    // the first day would be compared with an invalid date.
    bool algum = false;
    QDate primeiroDia, ultimoDia;
    qint64 primeiro = 0, ultimo = 0, valor = 0, cancelado = 0;
    for (auto d = g.Consulta(Documentos(g, ladoReceber, "'02'", true), PeriodoD(g, filial)); !d->eof(); d->next()) {
        if (T(*d, "MOVIMENTODOC") != QString::fromUtf8("Saída"))
            continue;
        const qint64 numero = I(*d, "NUMDOC");
        const QDate dia = D(*d, "DATAEMI");
        // Numbers and days are tracked separately, and cancelled notes count as well. Notes 120,
        // 118 and 125, in that order, give 118 as the first and 125 as the last.
        primeiro = algum ? std::min(primeiro, numero) : numero;
        ultimo = algum ? std::max(ultimo, numero) : numero;
        primeiroDia = algum ? std::min(primeiroDia, dia) : dia;
        ultimoDia = algum ? std::max(ultimoDia, dia) : dia;
        algum = true;
        const bool vivo = T(*d, "SITPGTO") != u"C";
        // An item with this CFOP, or with none of its own, goes into C381 and C385. One with a
        // different CFOP counts in the totals of C380 alone.
        const QString cfop = T(*d, "CODFIS");
        // Items are read for cancelled notes too, since the cancelled total of C380 is made from
        // them.
        for (auto it = g.Consulta(QStringLiteral("select e.*, r.Unidade as UNIDADEREF from DOCRECIT e left join REF r on r.NUMREF = e.NUMREF "
                                                 "where e.NUMINT = :Numint and coalesce(e.Componente, 'N') <> 'S' order by e.ID_ITEM"),
                                  {{QStringLiteral("Numint"), I(*d, "NUMINT")}});
             !it->eof(); it->next()) {
            // The conditional below yields one of the two totals itself, so the sum goes straight
            // into the live or the cancelled one.
            const double q = N(*it, "QTDE");
            (vivo ? valor : cancelado) += EmCentavos(q * N(*it, "VALOR"));
            // the PIS and COFINS of the live notes, items of the note's own CFOP
            if (!vivo || !(T(*it, "CODFIS").isEmpty() || T(*it, "CODFIS") == cfop))
                continue;
            // Reached by live items that enter the tax lines, so products found only on cancelled
            // notes are not registered here.
            coletor.Item(T(*it, "NUMREF"), T(*it, "UNIDADEREF"));
            for (const int c : {0, 1}) {
                const QString cst = T(*it, c ? "CST_COFINS" : "CST_PIS");
                const double aliquota = N(*it, c ? "AlíquotaCOFINS" : "AlíquotaPIS");
                // The rate is matched at four decimals, as in LinhasDeImposto.
                auto gr = std::find_if(grupos[c].begin(), grupos[c].end(), [&](const Grupo &x) {
                    return x.cst == cst && x.numref == T(*it, "NUMREF") && std::llround(x.aliquota * 10000) == std::llround(aliquota * 10000);
                });
                if (gr == grupos[c].end()) {
                    grupos[c].push_back({cst, T(*it, "NUMREF"), aliquota});
                    gr = grupos[c].end() - 1;
                }
                // The IPI, also per unit, is part of the value of the line: 2 units at 10.00 with
                // 1.00 of IPI each add 2000 + 200 = 2200 cents.
                gr->valor += EmCentavos(q * N(*it, "VALOR")) + EmCentavos(q * N(*it, "IPI"));
                gr->base += EmCentavos(q * N(*it, c ? "BASECOFINS" : "BasePIS"));
                gr->imposto += EmCentavos(q * N(*it, c ? "COFINS" : "PIS"));
            }
        }
    }
    // Without notes no C380 is written. If all of them are cancelled there is one, with a live
    // total of zero and no children.
    if (!algum)
        return;
    g.Linhas().Registro(QStringLiteral("C380"), {QStringLiteral("02"), sped::Data(primeiroDia), sped::Data(ultimoDia), QString::number(primeiro),
                                                 QString::number(ultimo), Centavos(valor), Centavos(cancelado)});
    // All the C381 lines go out before the first C385.
    for (const int c : {0, 1})
        for (const Grupo &x : grupos[c])
            g.Linhas().Registro(c ? QStringLiteral("C385") : QStringLiteral("C381"), {x.cst, x.numref, Centavos(x.valor), Centavos(x.base),
                                                                                      sped::Numero(x.aliquota, 4), QString(), QString(),
                                                                                      Centavos(x.imposto), QString()});
}

// The coupons of a printer sold on one day of the branch (the day of the fiscal book), or on any
// day of the period without one.
QString CuponsDoDia(TGeracaoContribuicoes &g, bool porDia)
{
    // The text needs :Filial and :Coddoc bound besides the period, and :Dia and :DiaSeguinte when
    // porDia is set. The day is matched on DATAMOV, not on the issue date.
    return QStringLiteral("select x.* from (") + Documentos(g, ladoReceber, "'2D', '02', '2E', '59'", false)
           + QString::fromUtf8(") x where x.FILIALDOC = :Filial and x.CODDOC = :Coddoc and x.MOVIMENTODOC = 'Saída' and coalesce(x.SITPGTO, '') <> 'C' ")
           + (porDia ? QStringLiteral("and x.DATAMOV >= :Dia and x.DATAMOV < :DiaSeguinte ") : QString());
}

// The fiscal printers of the branch with their day reductions of the period: C400, each C405 with
// the PIS (C481) and COFINS (C485) of that day's coupons by CST, product, rate and account, and
// after the last reduction the processes of the printer's coupons of the period (C489).
void EscreverImpressoras(TGeracaoContribuicoes &g, const QString &filial, TColetorContribuicoes &coletor)
{
    // The printers are found through their reductions, so one without a reduction in the period
    // gets no C400, even if it has coupons.
    auto ecf = g.Consulta(QString::fromUtf8("select distinct r.Coddoc as CODIGO, t.MODFISCAL, t.ECF_Modelo, t.[ECF_Série] as ECFSERIE, t.ECF_Caixa "
                                            "from Registro60M r join DOCUMENT t on t.CODDOC = r.Coddoc where r.Filial = :Filial "
                                            "and r.[Emissão] >= :Inicio and r.[Emissão] < :Fim order by 1"),
                          PeriodoD(g, filial));
    for (; !ecf->eof(); ecf->next()) {
        const QString coddoc = T(*ecf, "CODIGO");
        g.Linhas().Registro(QStringLiteral("C400"), {T(*ecf, "MODFISCAL"), T(*ecf, "ECF_Modelo"), T(*ecf, "ECFSERIE"), T(*ecf, "ECF_Caixa")});
        auto p = PeriodoD(g, filial);
        p.emplace_back(QStringLiteral("Coddoc"), coddoc);
        // One C405 follows for each reduction, in order of date.
        for (auto z = g.Consulta(QString::fromUtf8("select * from Registro60M where Filial = :Filial and Coddoc = :Coddoc and [Emissão] >= :Inicio "
                                                   "and [Emissão] < :Fim order by [Emissão]"),
                                 p);
             !z->eof(); z->next()) {
            const QDate dia = D(*z, "Emissão");
            g.Linhas().Registro(QStringLiteral("C405"), {sped::Data(dia), T(*z, "ContadorRO"), T(*z, "ContadorRZ"), T(*z, "ContadorFimDia"),
                                                         Centavos(EmCentavos(N(*z, "TotalizadorGeral"))), Centavos(EmCentavos(N(*z, "VendaBruta")))});
            // Differs from the group of the consumer notes by the account rule: the same product,
            // CST and rate under two accounts make two lines.
            struct Grupo {
                QString cst, numref, regra;
                double aliquota = 0;
                qint64 valor = 0, base = 0, imposto = 0;
            };
            std::vector<Grupo> grupos[2];
            // A copy, so that p stays without a day for the next reduction and for the processes
            // after the loop.
            auto pd = p;
            pd.insert(pd.end(), {{QStringLiteral("Dia"), QDateTime(dia, QTime(0, 0))}, {QStringLiteral("DiaSeguinte"), QDateTime(dia.addDays(1), QTime(0, 0))}});
            for (auto d = g.Consulta(CuponsDoDia(g, true), pd); !d->eof(); d->next())
                for (auto it = g.Consulta(QStringLiteral("select e.*, r.Unidade as UNIDADEREF, r.CONTAEV as CATEGORIAREF from DOCRECIT e "
                                                         "left join REF r on r.NUMREF = e.NUMREF where e.NUMINT = :Numint "
                                                         "and coalesce(e.Componente, 'N') <> 'S' order by e.ID_ITEM"),
                                          {{QStringLiteral("Numint"), I(*d, "NUMINT")}});
                     !it->eof(); it->next()) {
                    // Items with a CFOP other than the coupon's are left out of the lines; those
                    // without one are taken as having the coupon's.
                    if (!(T(*it, "CODFIS").isEmpty() || T(*it, "CODFIS") == T(*d, "CODFIS")))
                        continue;
                    const double q = N(*it, "QTDE");
                    coletor.Item(T(*it, "NUMREF"), T(*it, "UNIDADEREF"));
                    // The account comes from the product's category alone; an item without a
                    // product in REF has none to look up.
                    const QString regra = g.RegraDaCategoria(T(*it, "CATEGORIAREF"));
                    for (const int c : {0, 1}) {
                        const QString cst = T(*it, c ? "CST_COFINS" : "CST_PIS");
                        const double aliquota = N(*it, c ? "AlíquotaCOFINS" : "AlíquotaPIS");
                        auto gr = std::find_if(grupos[c].begin(), grupos[c].end(), [&](const Grupo &x) {
                            return x.cst == cst && x.numref == T(*it, "NUMREF") && x.regra == regra
                                   && std::llround(x.aliquota * 10000) == std::llround(aliquota * 10000);
                        });
                        if (gr == grupos[c].end()) {
                            grupos[c].push_back({cst, T(*it, "NUMREF"), regra, aliquota});
                            gr = grupos[c].end() - 1;
                        }
                        // The value includes the IPI, as in C381, and is the same in the PIS and
                        // the COFINS group; only base and tax differ.
                        gr->valor += EmCentavos(q * N(*it, "VALOR")) + EmCentavos(q * N(*it, "IPI"));
                        gr->base += EmCentavos(q * N(*it, c ? "BASECOFINS" : "BasePIS"));
                        gr->imposto += EmCentavos(q * N(*it, c ? "COFINS" : "PIS"));
                    }
                }
            // Written once the day's coupons have all been read, since a later coupon may still
            // add to an earlier group. PIS goes before COFINS, and the account is asked for with
            // an empty cost centre.
            for (const int c : {0, 1})
                for (const Grupo &x : grupos[c])
                    g.Linhas().Registro(c ? QStringLiteral("C485") : QStringLiteral("C481"),
                                        {x.cst, Centavos(x.valor), Centavos(x.base), sped::Numero(x.aliquota, 4), QString(), QString(),
                                         Centavos(x.imposto), x.numref, g.Conta(x.regra, QString())});
        }
        // Uses the query without the day and so takes in the printer's coupons of the whole
        // period, even those of days without a reduction.
        for (auto r = g.Consulta(QString::fromUtf8("select distinct pr.[Número] as NUMERO, pr.Origem from (%1) x "
                                                   "join ProcessoRefPISCOFINSREC pr on pr.NUMINT = x.NUMINT "
                                                   "where coalesce(ltrim(rtrim(pr.[Número])), '') <> '' order by 1, 2")
                                     .arg(CuponsDoDia(g, false)),
                                 p);
             !r->eof(); r->next())
            g.Linhas().Registro(QStringLiteral("C489"), {T(*r, "NUMERO"), T(*r, "Origem")});
    }
}

// Lists the branches that have something to write, with conditions that mirror those of the four
// writers. A condition changed in a writer has to be changed here too, or a branch may be missed.
// A branch may appear more than once.
QStringList FiliaisDasContasDeConsumo(TGeracaoContribuicoes &g)
{
    QStringList l;
    // the branches whose printers' coupons of the period have a reduction
    for (auto d = g.Consulta(QStringLiteral("select distinct x.FILIALDOC from (") + Documentos(g, ladoReceber, "'2D', '02', '2E', '59'", false)
                                 + QString::fromUtf8(") x where x.MOVIMENTODOC = 'Saída' and exists (select 1 from Registro60M z where z.Filial = x.FILIALDOC "
                                                     "and z.Coddoc = x.CODDOC and z.[Emissão] >= :Inicio and z.[Emissão] < :Fim)"),
                             PeriodoD(g));
         !d->eof(); d->next())
        l << d->field(0).asString();
    // Model 02 sales are looked up again without asking for a reduction, because C380 does not
    // depend on a printer.
    for (auto d = g.Consulta(QStringLiteral("select distinct x.FILIALDOC from (") + Documentos(g, ladoReceber, "'02'", false)
                                 + QString::fromUtf8(") x where x.MOVIMENTODOC = 'Saída'"),
                             PeriodoD(g));
         !d->eof(); d->next())
        l << d->field(0).asString();
    // Purchases count only as entries, the same test that EscreverCompras and
    // EscreverContasDeConsumoDaFilial apply row by row.
    for (const char *modelos : {modelosConsumo, modelosCupons})
        for (auto d = g.Consulta(QStringLiteral("select distinct x.FILIALDOC from (") + Documentos(g, ladoPagar, modelos, false)
                                     + QString::fromUtf8(") x where x.MOVIMENTODOC = 'Entrada'"),
                                 PeriodoD(g));
             !d->eof(); d->next())
            l << d->field(0).asString();
    return l;
}

void EscreverContasDeConsumo(TGeracaoContribuicoes &g, const QString &filial)
{
    // The order of these calls is the order in the file: C380, C395, C400 and C500 with their
    // children. Swapping them would put the records out of sequence.
    EscreverNotasDeConsumidor(g, filial, g.Coletor(filial));
    EscreverCompras(g, filial, g.Coletor(filial));
    EscreverImpressoras(g, filial, g.Coletor(filial));
    EscreverContasDeConsumoDaFilial(g, filial, g.Coletor(filial));
}

// Pairs the letter of the block with two functions: the first finds the branches, the second
// writes one of them.
BlocoContribuicoes BlocoD()
{
    return {QStringLiteral("D"), EstabelecimentosD, EscreverD};
}

}
