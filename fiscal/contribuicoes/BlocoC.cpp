/*
 * Writes block C, the goods documents of a period, for one branch at a time. Escrever opens the
 * branch with C010 and, for each of the two sides, has LerDaFilial read in a few statements what
 * the documents need, then passes the documents one by one to EscreverDocumento, which writes C100
 * and its dependents. Items go out one by one, as a single line of the consumption product, or
 * grouped for an NFC-e. The documents of a side share one forward-only cursor of items, so they
 * must come in ascending NUMINT. The consumption accounts close the branch.
 */
#include "fiscal/contribuicoes/BlocosContribuicoes.h"
#include "fiscal/contribuicoes/DocumentosContribuicoes.h"
#include "fiscal/contribuicoes/TabelasContribuicoes.h"
#include "fiscal/efd/TabelasEFD.h"

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace fiscal::contribuicoes {

namespace {

using sped::Centavos;
using sped::EmCentavos;

// A missing column and a null both read as empty, and the text is trimmed, so codes padded with
// blanks compare equal to the literals used below.
QString T(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

// Zero stands for a missing column, a null and a real zero alike. Where the difference matters, as
// with TOTITENS in EscreverDocumento, the field itself has to be examined.
double N(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asFloat() : 0.0;
}

// Gives the day without its time, or an invalid date when the column is missing or null.
QDate D(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? f->asDateTime().date() : QDate();
}

// An amount as the file writes it: rounded to cents, empty for a missing column.
QString Valor(const db::Dataset &d, const char *campo)
{
    // A null is left empty too, while a stored zero is written as an amount; this is how a field
    // can be blank or zero in the output.
    const db::Field *f = d.findField(QString::fromUtf8(campo));
    return f && !f->isNull() ? Centavos(EmCentavos(f->asFloat())) : QString();
}

// Item money is per unit: each amount of a line is its quantity times the unit amount, in cents.
QString PorQuantidade(double quantidade, const db::Dataset &d, const char *campo)
{
    // The product is rounded once, after multiplying: 3 units at 1.234 make 3.702 and are written
    // as 370 cents, while rounding the unit amount first would give 369. Unlike Valor, a missing
    // column here counts as zero and doesn't leave the field empty.
    return Centavos(EmCentavos(quantidade * N(d, campo)));
}

// One of the two document tables with the names that differ between them, put into the SQL as
// text. The side is the table, not the direction: either one can hold entries and exits, so the
// direction is read from each document. The functions below recognise receivables by comparing
// tabela with "DOCREC".
struct Lado {
    const char *tabela, *itens, *pessoa, *data, *saida, *icmsItem;
};
// The order counts: EscreverConsolidados takes the receivables as lados[1], and payables are
// written first.
const Lado lados[] = {
    {"DOCPAG", "DOCPAGIT", "FORNECEDOR", "coalesce(d.DATENT, d.DATAEMI)", "d.TIPMOV = 'S'", "ICMS"},
    {"DOCREC", "DOCRECIT", "CLIENTE", "coalesce(d.DATSAI, d.DATAEMI)", "coalesce(d.TIPMOV, 'S') <> 'E'", "ICM"},
};

// The documents of goods of block C (models 01, 1B, 04, 55 and 65) among the run's documents;
// an exit only with an item that carries a PIS CST.
QString Documentos(TGeracaoContribuicoes &g, const Lado &l, bool porFilial)
{
    // The alias f is the run's work table and d the document. An entry passes without any look at
    // its items; an exit whose items all lack a PIS CST is left out.
    return DocumentosDoPeriodo(g.Documentos(), l.tabela, "'01', '1B', '04', '55', '65'",
                               QStringLiteral("(f.MOVIMENTO = 'Entrada' or exists (select 1 from %1 i where i.NUMINT = d.NUMINT "
                                              "and coalesce(ltrim(rtrim(i.CST_PIS)), '') <> ''))")
                                   .arg(QString::fromUtf8(l.itens)),
                               porFilial);
}

std::vector<std::pair<QString, QVariant>> Periodo(const TGeracaoContribuicoes &g)
{
    // The upper limit is the midnight after the last day and is meant to be compared with "less
    // than", so that documents with a time on the last day are kept.
    return {{QStringLiteral("Inicio"), QDateTime(g.Opcoes().DataIni, QTime(0, 0))},
            {QStringLiteral("Fim"), QDateTime(g.Opcoes().DataFim.addDays(1), QTime(0, 0))}};
}

// Collects the branches of both sides. Each side gives distinct branches, but one with both
// purchases and sales appears twice in the list.
QStringList Estabelecimentos(TGeracaoContribuicoes &g)
{
    QStringList l;
    for (const Lado &lado : lados)
        for (auto d = g.Consulta(QStringLiteral("select distinct x.FILIALDOC from (") + Documentos(g, lado, false) + QStringLiteral(") x"), Periodo(g));
             !d->eof(); d->next())
            l << d->field(0).asString();
    // A branch that has nothing but consumption accounts must be listed as well, since Escrever is
    // what writes them.
    return l + FiliaisDasContasDeConsumo(g);
}

// What a branch's documents of one side read besides themselves, each by one statement for the
// whole branch: their items in key order, walked beside the documents, and their instalments.
struct Leituras {
    // Moved forward by NoDocumento and EscreverItens and not rewound, so it serves one pass over
    // the documents of one side.
    std::unique_ptr<db::Dataset> itens;
    // Number of instalments by NUMINT. A document without any has no entry and reads as zero.
    QHash<qint64, qint64> parcelas;
    // The documents with at least one item of any kind, components and items without a PIS CST
    // included. It is wider than the cursor above on purpose of the test in EscreverDocumento: a
    // document whose items were all filtered out doesn't count as one without items.
    QSet<qint64> comItens;
    // a sale's IPI situation for a customer that pays no IPI
    QHash<qint64, QString> cstDoCliente;
    // the consumption product of the financial parameters, which a document without items names
    std::unique_ptr<db::Dataset> consumo;
    // Chooses where the account of a document without items comes from.
    bool lancamentosPermitidos = true;
};

// Runs the branch's statements for one side. The parameters must include Filial. The returned
// object owns the open cursors, so it has to live as long as the documents are being written.
Leituras LerDaFilial(TGeracaoContribuicoes &g, const Lado &l, const std::vector<std::pair<QString, QVariant>> &p)
{
    const bool receber = QByteArray(l.tabela) == "DOCREC";
    // The order by NUMINT and then ID_ITEM is what lets NoDocumento walk the items beside the
    // documents; with another order, items would be skipped without notice. The left join keeps
    // items whose product isn't registered.
    QString sql = QString::fromUtf8("select e.*, r.ORIGEM as ORIGEMREF, r.Unidade as UNIDADEREF, r.EnquadramentoIPI as ENQUADRAMENTO, "
                                    "r.[IndicadorApuraçãoIPI] as APURACAOIPI, r.CST_IPIEntrada as CSTIPIENTRADA, r.[CST_IPISaída] as CSTIPISAIDA, "
                                    "r.%CATEGORIA% as CATEGORIAREF from %ITENS% e join %TRABALHO% f on f.NUMINT = e.NUMINT left join REF r on r.NUMREF = e.NUMREF "
                                    "where f.TABELA = '%TABELA%' and f.FILIAL = :Filial "
                                    "and coalesce(e.Componente, 'N') <> 'S' %CST% order by e.NUMINT, e.ID_ITEM");
    sql.replace(QStringLiteral("%ITENS%"), QString::fromUtf8(l.itens));
    sql.replace(QStringLiteral("%TABELA%"), QString::fromUtf8(l.tabela));
    sql.replace(QStringLiteral("%TRABALHO%"), g.Documentos());
    sql.replace(QStringLiteral("%CATEGORIA%"), receber ? QStringLiteral("CONTAEV") : QStringLiteral("CategoriaDeCusto"));
    // Receivable items need a PIS CST to be read; payable ones are read with or without it.
    sql.replace(QStringLiteral("%CST%"), receber ? QStringLiteral("and coalesce(ltrim(rtrim(e.CST_PIS)), '') <> ''") : QString());
    Leituras r;
    r.itens = g.Consulta(sql, p);
    // The instalment table is named after the document table: DOCREC gives DOCRECVC and DOCPAG
    // gives DOCPAGVC.
    for (auto v = g.Consulta(QStringLiteral("select v.NUMINT, count(*) from %1VC v join %2 f on f.NUMINT = v.NUMINT where f.TABELA = '%1' "
                                            "and f.FILIAL = :Filial group by v.NUMINT")
                                 .arg(QString::fromUtf8(l.tabela), g.Documentos()),
                             p);
         !v->eof(); v->next())
        r.parcelas.insert(v->field(0).asLargeInt(), v->field(1).asLargeInt());
    for (auto v = g.Consulta(QStringLiteral("select distinct e.NUMINT from %1 e join %2 f on f.NUMINT = e.NUMINT where f.TABELA = '%3' "
                                            "and f.FILIAL = :Filial")
                                 .arg(QString::fromUtf8(l.itens), g.Documentos(), QString::fromUtf8(l.tabela)),
                             p);
         !v->eof(); v->next())
        r.comItens.insert(v->field(0).asLargeInt());
    // Applies to sales alone. The customer's code is stored even when blank, and its mere presence
    // decides in EscreverItens.
    if (receber)
        for (auto v = g.Consulta(QStringLiteral("select d.NUMINT, c.CSTIPI from DOCREC d join %1 f on f.NUMINT = d.NUMINT join CLIENTE c on c.CLIENTE = d.CLIENTE "
                                                "where f.TABELA = 'DOCREC' and f.FILIAL = :Filial and c.ContribuinteIPI = 'N'")
                                     .arg(g.Documentos()),
                                 p);
             !v->eof(); v->next())
            r.cstDoCliente.insert(v->field(0).asLargeInt(), T(*v, "CSTIPI"));
    // The inner join gives no row when the parameters name no product or an unregistered one;
    // EscreverSemItens then leaves the product's fields empty.
    r.consumo = g.Consulta(QString::fromUtf8("select r.NUMREF, r.Unidade, r.ORIGEM, r.CODICMS, r.CategoriaDeCusto, r.[IndicadorApuraçãoIPI] as APURACAOIPI, "
                                             "r.EnquadramentoIPI, r.CST_IPIEntrada from PARFN p join REF r on r.NUMREF = p.ProdutoConsumo"));
    auto e = g.Consulta(QStringLiteral("select PermitirLctoContabil from PEMPRESA"));
    // Posting counts as permitted unless the company says "N": no company row, a null or a blank
    // all leave it permitted.
    r.lancamentosPermitidos = e->isEmpty() || T(*e, "PermitirLctoContabil") != u"N";
    return r;
}

// The items' cursor moved past the documents before `numint`; true while it stands on one of its items.
bool NoDocumento(db::Dataset &it, qint64 numint)
{
    // Passes over items that nobody consumed, such as those of cancelled documents and NFC-e. With
    // items of documents 10, 10, 12 and 15, asking for 12 skips both of 10 and stops at 12. Asking
    // for 11 also stops at 12 but answers false, leaving that item for its own document. It can't
    // go back, so a smaller number asked for later would find nothing.
    while (!it.eof() && it.fieldByName(QStringLiteral("NUMINT")).asLargeInt() < numint)
        it.next();
    return !it.eof() && it.fieldByName(QStringLiteral("NUMINT")).asLargeInt() == numint;
}

// An item's account rule: its category's, else its product's (the cost category of a purchase,
// the revenue category of a sale).
QString RegraDoItem(TGeracaoContribuicoes &g, const db::Dataset &it)
{
    // The product's category is looked up only when the item's own gives no rule.
    const QString regra = g.RegraDaCategoria(T(it, "CategoriaIT"));
    return regra.isEmpty() ? g.RegraDaCategoria(T(it, "CATEGORIAREF")) : regra;
}

// The account of a rule with the item's cost centre, else its document's (its posting's first
// one, read only when a rule needs it).
QString ContaDoItem(TGeracaoContribuicoes &g, const Lado &l, const QString &regra, const QString &centro, qint64 numint)
{
    // Without a rule there is no account, and returning here also spares the query for the cost
    // centre.
    if (regra.isEmpty())
        return {};
    return g.Conta(regra, centro.isEmpty() ? g.PrimeiroCentroDeCusto(QString::fromUtf8(l.tabela), numint) : centro);
}

// Writes a C170 line for each item of the document that the shared cursor holds. The cursor is
// left on the first item after this document, where the next one carries on.
void EscreverItens(TGeracaoContribuicoes &g, const Lado &l, const db::Dataset &doc, TColetorContribuicoes &coletor, Leituras &leituras)
{
    db::Dataset &itens = *leituras.itens;
    const bool receber = QByteArray(l.tabela) == "DOCREC";
    const qint64 numint = doc.fieldByName(QStringLiteral("NUMINT")).asLargeInt();
    // Points at the shared cursor and not at a copy, so the loop's next() is also what advances it
    // for the documents that follow.
    db::Dataset *it = &itens;
    // the expenses included in the base go once, to the first item with an ICMS base
    bool despesasPorSomar = true;
    // These two are totals of the document, so they are added as they are, not multiplied by an
    // item's quantity.
    const double baseDespesas = N(doc, "BaseICMSDespInc"), icmsDespesas = N(doc, "ICMSDespInc");
    // The number counts the lines written for this document from 1; it isn't the item's ID_ITEM.
    for (int numero = 1; NoDocumento(itens, numint); it->next(), ++numero) {
        const double q = N(*it, "QTDE");
        qint64 base = EmCentavos(q * N(*it, "BASECALC")), icms = EmCentavos(q * N(*it, l.icmsItem));
        // The tiny limit treats floating-point residue as zero. With item bases of 0, 100.00 and
        // 50.00 and included expenses of 20.00, the lines carry 0, 120.00 and 50.00: the first
        // item has no base to receive them, the second takes them and lowers the flag, and the
        // third stays as it was.
        if (despesasPorSomar && q * N(*it, "BASECALC") > 0.0000004) {
            despesasPorSomar = false;
            if (baseDespesas > 0.0000004) {
                base += EmCentavos(baseDespesas);
                icms += EmCentavos(icmsDespesas);
            }
        }
        // Still the amount for one unit. The item's own IPI code wins. Without it, a positive IPI
        // gives "50" on a receivable and "00" on a payable; with no IPI, the code is that of the
        // customer who pays none, else the product's exit or entry code.
        const double ipi = N(*it, "IPI");
        QString cstIPI = T(*it, "CST_IPI");
        if (cstIPI.isEmpty())
            cstIPI = ipi > 0                                       ? (receber ? QStringLiteral("50") : QStringLiteral("00"))
                     : receber && leituras.cstDoCliente.contains(numint) ? leituras.cstDoCliente.value(numint)
                                                                   : T(*it, receber ? "CSTIPISAIDA" : "CSTIPIENTRADA");
        // Codes 50 and 00 are the two that carry IPI amounts here; with any other code the base,
        // rate and amount are left empty.
        const bool comIPI = cstIPI == u"50" || cstIPI == u"00";
        // The IPI rate isn't stored but worked out from unit amounts: 10.00 of IPI on a price of
        // 200.00 gives 5.00 per cent, and 3 units give a base of 600.00. A price of zero leaves
        // the rate empty, which avoids the division.
        const double unitario = N(*it, "VALOR");
        const QString enquadramento = T(*it, "ENQUADRAMENTO");
        const QString numref = T(*it, "NUMREF");
        coletor.Item(numref, T(*it, "UNIDADEREF"));
        // Operation natures used by the lines are gathered in the branch's collector, as the items
        // are.
        if (!T(*it, "NaturezaOperaçãoEFD").isEmpty())
            coletor.Naturezas.insert(T(*it, "NaturezaOperaçãoEFD"));
        // The ICMS code is one origin digit, "0" when the product has none, followed by CODICMS:
        // no origin and "20" give "020". An item without a CFOP takes the document's. Tax
        // substitution is filled for receivables and is "0" for payables, and a framing code of
        // 999 is written as empty.
        g.Linhas().Registro(
            QStringLiteral("C170"),
            {QString::number(numero), numref, T(*it, "COMPLEMENTO"), sped::Numero(q, 5), T(*it, "UNIDADEREF"), PorQuantidade(q, *it, "VALOR"),
             PorQuantidade(q, *it, "DescontoItem"), QStringLiteral("0"),
             (T(*it, "ORIGEMREF").isEmpty() ? QStringLiteral("0") : T(*it, "ORIGEMREF").left(1)) + T(*it, "CODICMS"),
             T(*it, "CODFIS").isEmpty() ? T(doc, "CODFIS") : T(*it, "CODFIS"), T(*it, "NaturezaOperaçãoEFD"), Centavos(base),
             Valor(*it, "ALIQICMS"), Centavos(icms), receber ? PorQuantidade(q, *it, "BASESTRIB") : QStringLiteral("0"), QString(),
             receber ? PorQuantidade(q, *it, "ICMSSTINC") : QStringLiteral("0"), T(*it, "APURACAOIPI"), cstIPI,
             enquadramento == u"999" ? QString() : enquadramento, comIPI && ipi > 0 ? Centavos(EmCentavos(q * unitario)) : QString(),
             comIPI && ipi > 0 && unitario > 0 ? Centavos(EmCentavos(ipi / unitario * 100)) : QString(),
             comIPI ? PorQuantidade(q, *it, "IPI") : QString(), T(*it, "CST_PIS"), PorQuantidade(q, *it, "BasePIS"), Valor(*it, "AlíquotaPIS"),
             QString(), QString(), PorQuantidade(q, *it, "PIS"), T(*it, "CST_COFINS"), PorQuantidade(q, *it, "BaseCOFINS"),
             Valor(*it, "AlíquotaCOFINS"), QString(), QString(), PorQuantidade(q, *it, "COFINS"),
             ContaDoItem(g, l, RegraDoItem(g, *it), T(*it, "CentroCustoIT"), numint)});
    }
}

// A document without items: one line of the consumption product with the document's own
// amounts; its account is the product's cost category's when the company posts no journal, else
// the one of its provision.
void EscreverSemItens(TGeracaoContribuicoes &g, const Lado &l, const db::Dataset &doc, TColetorContribuicoes &coletor, Leituras &leituras)
{
    const bool receber = QByteArray(l.tabela) == "DOCREC";
    const qint64 numint = doc.fieldByName(QStringLiteral("NUMINT")).asLargeInt();
    // Null when no consumption product was found. The lambda below then gives empty text for every
    // column, so the line is written with its product fields blank.
    const db::Dataset *consumo = leituras.consumo && !leituras.consumo->isEmpty() ? leituras.consumo.get() : nullptr;
    const auto produto = [&](const char *coluna) { return consumo ? T(*consumo, coluna) : QString(); };
    coletor.Item(produto("NUMREF"), produto("Unidade"));
    // The document's columns are already totals, so they are rounded directly, with no quantity
    // involved.
    qint64 base = EmCentavos(N(doc, "BASECALC")), icms = EmCentavos(N(doc, "ICM"));
    // Expenses join only a base that exists: a base of 100.00 with expenses of 20.00 becomes
    // 120.00, while a base of zero stays zero and its ICMS unchanged.
    if (base > 0 && N(doc, "BaseICMSDespInc") > 0.0000004) {
        base += EmCentavos(N(doc, "BaseICMSDespInc"));
        icms += EmCentavos(N(doc, "ICMSDespInc"));
    }
    // The last two digits are the ICMS situation; a leading origin digit is dropped, so "060"
    // compares as "60".
    const QString cstICMS = T(doc, "CST_ICMS").right(2);
    const QString cfop = T(doc, "CODFIS");
    // A receivable needs just one of these codes for its tax substitution to be written; a payable
    // also needs CFOP 1603 or 2603. Code 60 counts here, while the C100 line of EscreverDocumento
    // doesn't include it.
    const bool comST = (cstICMS == u"10" || cstICMS == u"30" || cstICMS == u"60" || cstICMS == u"70")
                       && (receber || cfop == u"1603" || cfop == u"2603");
    const double ipi = N(doc, "IPI"), baseIPI = N(doc, "BASEIPI");
    QString cstIPI = T(doc, "CST_IPI");
    // The same choice as for an item, except that the last resort is the product's entry code on
    // both sides and the customer isn't consulted.
    if (cstIPI.isEmpty())
        cstIPI = ipi > 0 ? (receber ? QStringLiteral("50") : QStringLiteral("00")) : produto("CST_IPIEntrada");
    const bool comIPI = cstIPI == u"50" || cstIPI == u"00";
    const QString enquadramento = produto("EnquadramentoIPI");
    // Either way the result goes through ContaDoItem as a rule, with no cost centre of its own, so
    // the document's first one is used. The provision is looked up only when posting is permitted.
    const QString regra = leituras.lancamentosPermitidos ? g.ContaDaProvisao(QString::fromUtf8(l.tabela), numint)
                                                         : g.RegraDaCategoria(produto("CategoriaDeCusto"));
    // One unit with the whole document value. The IPI rate comes from the document's totals: 50.00
    // on a base of 500.00 is written as 10.00, and a base of zero leaves it empty.
    g.Linhas().Registro(
        QStringLiteral("C170"),
        {QStringLiteral("1"), produto("NUMREF"), QString(), QStringLiteral("1"), produto("Unidade"), Valor(doc, "VALORLCTO"), Valor(doc, "DESCINC"),
         QStringLiteral("0"), (produto("ORIGEM").isEmpty() ? QStringLiteral("0") : produto("ORIGEM").left(1)) + produto("CODICMS"), cfop, QString(),
         Centavos(base), Valor(doc, "ALIQICMS"), Centavos(icms), comST ? Valor(doc, "BASESTRIB") : QStringLiteral("0"), QString(),
         comST ? Valor(doc, "ICMSSTRIB") : QStringLiteral("0"), produto("APURACAOIPI"), cstIPI, enquadramento == u"999" ? QString() : enquadramento,
         comIPI && ipi > 0 ? Valor(doc, "BASEIPI") : QString(), comIPI && ipi > 0 && baseIPI > 0 ? Centavos(EmCentavos(ipi / baseIPI * 100)) : QString(),
         comIPI ? Valor(doc, "IPI") : QString(), T(doc, "CST_PIS"), Valor(doc, "Base PIS"), Valor(doc, "AlíquotaPIS"), QString(), QString(),
         Valor(doc, "PIS"), T(doc, "CST_COFINS"), Valor(doc, "BASECOFINS"), Valor(doc, "AlíquotaCOFINS"), QString(), QString(), Valor(doc, "COFINS"),
         ContaDoItem(g, l, regra, QString(), numint)});
}

// An NFC-e's items summed by CFOP, CSTs and rates (rates compared at four decimals), in CST order.
void EscreverConsolidados(TGeracaoContribuicoes &g, const db::Dataset &doc, TColetorContribuicoes &coletor)
{
    // One C175 line in the making. The first five fields are the key and the amounts are kept in
    // whole cents until they are written.
    struct Grupo {
        QString cfop, cstPIS, cstCOFINS;
        double aliqPIS = 0, aliqCOFINS = 0;
        qint64 valor = 0, desconto = 0, basePIS = 0, pis = 0, baseCOFINS = 0, cofins = 0;
        // Starts empty, which sorts below any rule, so an item without a rule can't displace one
        // already found.
        QString regra;
    };
    std::vector<Grupo> grupos;
    const qint64 numint = doc.fieldByName(QStringLiteral("NUMINT")).asLargeInt();
    // Reads the note's items with a query of its own and leaves the shared cursor alone;
    // NoDocumento passes over those items when a later document asks for its own.
    auto it = g.Consulta(QString::fromUtf8("select e.*, r.Unidade as UNIDADEREF, r.CONTAEV as CATEGORIAREF from DOCRECIT e "
                                           "left join REF r on r.NUMREF = e.NUMREF "
                                           "where e.NUMINT = :Numint and coalesce(e.Componente, 'N') <> 'S' and coalesce(ltrim(rtrim(e.CST_PIS)), '') <> '' "
                                           "order by e.ID_ITEM"),
                         {{QStringLiteral("Numint"), numint}});
    // Turns a rate into a whole number of ten-thousandths, so that stored values differing by
    // noise still match: 1.65 and 1.65000001 both give 16500.
    const auto quatro = [](double v) { return std::llround(v * 10000); };
    for (; !it->eof(); it->next()) {
        const double q = N(*it, "QTDE");
        const QString cfop = T(*it, "CODFIS").isEmpty() ? T(doc, "CODFIS") : T(*it, "CODFIS");
        const QString cstPIS = T(*it, "CST_PIS"), cstCOFINS = T(*it, "CST_COFINS");
        const double aPIS = N(*it, "AlíquotaPIS"), aCOFINS = N(*it, "AlíquotaCOFINS");
        coletor.Item(T(*it, "NUMREF"), T(*it, "UNIDADEREF"));
        // A linear search is enough for the few combinations a note has, and it keeps the groups
        // in the order in which they first appear.
        auto gr = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo &x) {
            return x.cfop == cfop && x.cstPIS == cstPIS && x.cstCOFINS == cstCOFINS && quatro(x.aliqPIS) == quatro(aPIS)
                   && quatro(x.aliqCOFINS) == quatro(aCOFINS);
        });
        // A new group keeps the rates of its first item. The iterator is taken again after
        // push_back, since growing the vector invalidates the old one.
        if (gr == grupos.end()) {
            grupos.push_back({cfop, cstPIS, cstCOFINS, aPIS, aCOFINS});
            gr = grupos.end() - 1;
        }
        // Each item is rounded before it is added, as the item lines of other models are: two
        // items of 0.004 each add up to 0 cents, not 1.
        gr->valor += EmCentavos(q * N(*it, "VALOR"));
        gr->desconto += EmCentavos(q * N(*it, "DescontoItem"));
        gr->basePIS += EmCentavos(q * N(*it, "BasePIS"));
        gr->pis += EmCentavos(q * N(*it, "PIS"));
        gr->baseCOFINS += EmCentavos(q * N(*it, "BaseCOFINS"));
        gr->cofins += EmCentavos(q * N(*it, "COFINS"));
        // the group's account is the largest of its items' rules
        gr->regra = std::max(gr->regra, RegraDoItem(g, *it));
    }
    // The sort is stable, so groups with the same PIS CST keep the order of their first items.
    std::stable_sort(grupos.begin(), grupos.end(), [](const Grupo &a, const Grupo &b) { return a.cstPIS < b.cstPIS; });
    for (const Grupo &x : grupos)
        g.Linhas().Registro(QStringLiteral("C175"), {x.cfop, Centavos(x.valor), Centavos(x.desconto), x.cstPIS, Centavos(x.basePIS),
                                                     sped::Numero(x.aliqPIS, 4), QString(), QString(), Centavos(x.pis), x.cstCOFINS,
                                                     Centavos(x.baseCOFINS), sped::Numero(x.aliqCOFINS, 4), QString(), QString(),
                                                     Centavos(x.cofins), ContaDoItem(g, lados[1], x.regra, QString(), numint), QString()});
}

// Writes one document: C100, then C110 with its C111 lines, C120, the item lines and C199. That
// order is the order in the output, so a step can't be moved without moving its lines. The shared
// readings must belong to the same branch and side as the document.
void EscreverDocumento(TGeracaoContribuicoes &g, const Lado &l, const db::Dataset &doc, TColetorContribuicoes &coletor, Leituras &leituras)
{
    const bool receber = QByteArray(l.tabela) == "DOCREC";
    const QString modelo = T(doc, "MODELO");
    const QString tipo = T(doc, "TIPODOC");
    const QString codSit = SituacaoDoDocumento({receber, T(doc, "SITPGTO"), tipo, modelo, T(doc, "SERDOC"), T(doc, "STATUSNFE"), T(doc, "CODFIS")});
    // Decided from the situation code; such a document gets a bare C100 and nothing below it.
    const bool semValor = CanceladoOuSemValor(codSit);
    const bool nfce = modelo == u"65";
    // The direction comes from the document and not from its table, since a return can stand as an
    // entry among the receivables.
    const bool saida = T(doc, "MOVIMENTODOC") == QString::fromUtf8("Saída");
    // entries are issued by the supplier, exits by the company
    const QString emitente = receber ? QStringLiteral("0") : QStringLiteral("1");
    // Stays empty for a cancelled-like document and for an NFC-e. The collector isn't told of the
    // participant either, so none is gathered that no line mentions.
    QString participante;
    if (!semValor && !nfce) {
        participante = T(doc, l.pessoa);
        coletor.Participante(participante.toLongLong());
    }
    const QString chave = receber ? T(doc, "CHAVELOTE") : T(doc, "ChaveNFE");
    // The first eight fields of C100. Both paths below add twenty more, making 28 in either case;
    // a field added to one path needs its counterpart in the other.
    QStringList c = {saida ? QStringLiteral("1") : QStringLiteral("0"), emitente, participante, modelo, codSit,
                     T(doc, "SERDOC").isEmpty() ? QStringLiteral("0") : T(doc, "SERDOC"), T(doc, "NUMDOC"), chave};
    if (semValor) {
        // a cancelled-like document keeps only its key: twenty empty fields
        for (int i = 0; i < 20; ++i)
            c << QString();
        // Leaving here doesn't touch the items; NoDocumento skips them when the next document asks
        // for its own.
        g.Linhas().Registro(QStringLiteral("C100"), c);
        return;
    }
    // TOTITENS is used whenever it is filled, even with zero. The document's value steps in only
    // when the column is missing or null, which N alone couldn't tell from zero.
    const double mercadorias = doc.findField(QStringLiteral("TOTITENS")) && !doc.fieldByName(QStringLiteral("TOTITENS")).isNull()
                                   ? N(doc, "TOTITENS")
                                   : N(doc, "VALORLCTO");
    // With goods of exactly zero, the document's value and the goods' value are both written as
    // "0", whatever the fiscal columns add up to.
    const bool zerado = mercadorias == 0;
    qint64 valorDoc = 0;
    // The document's value is the sum of its ICMS base and the other fiscal columns, each rounded
    // to cents first. The column for tax substitution has a different name in each table.
    for (const char *col : {"BASECALC", "LF_ISENCAO", "LF_NAOINCI", "LF_BASEREDUZIDA", "LF_OUTRAS", "LF_DIFERIM", receber ? "LF_SUBSTRB" : "LF_SUBTRIB",
                            "LF_SUSPENS"})
        valorDoc += EmCentavos(N(doc, col));
    const auto aliquotas = AliquotasPISCOFINS(efd::PISCOFINSNaoCumulativo(T(doc, "CALCULOPISCOFINS")));
    const double basePIS = N(doc, "Base PIS");
    // A positive stored amount is used as it is. Otherwise it is worked out from the base and the
    // rate of the document's regime: a base of 1000.00 at 1.65 gives 16.50.
    const double pis = N(doc, "PIS") > 0 ? N(doc, "PIS") : basePIS * aliquotas.pis / 100;
    const double cofins = N(doc, "COFINS") > 0 ? N(doc, "COFINS") : basePIS * aliquotas.cofins / 100;
    const QString cstICMS = T(doc, "CST_ICMS").right(2);
    const bool st = cstICMS == u"10" || cstICMS == u"30" || cstICMS == u"70";
    const QString cfop = T(doc, "CODFIS");
    QString baseST, icmsST;
    // On a payable, tax substitution is written only for codes 10, 30 and 70 with CFOP 1603 or
    // 2603; anything else gets "0" in both fields.
    if (!receber) {
        const bool devolvidaST = st && (cfop == u"1603" || cfop == u"2603");
        baseST = devolvidaST ? Valor(doc, "BASESTRIB") : QStringLiteral("0");
        icmsST = devolvidaST ? Valor(doc, "ICMSSTRIB") : QStringLiteral("0");
    } else {
        // On a receivable the two fields follow different tests. A return has "0" as its base, but
        // with code 10, 30 or 70 its tax is still ICMSSTRIB. Without those codes the tax is "0"
        // for a return and ICMSSTINC for other documents.
        const bool devolucao = tipo == QString::fromUtf8("Devolução");
        baseST = devolucao ? QStringLiteral("0") : Valor(doc, "BASESTRIB");
        icmsST = st ? Valor(doc, "ICMSSTRIB") : devolucao ? QStringLiteral("0") : Valor(doc, "ICMSSTINC");
    }
    // An invoice or at least one instalment makes the payment deferred, and this takes precedence
    // over a payment situation of "I".
    const bool aPrazo = !T(doc, "FATURA").isEmpty() || leituras.parcelas.value(doc.fieldByName(QStringLiteral("NUMINT")).asLargeInt()) > 0;
    // The goods' value is net of the IPI, except for the part that belongs to the expenses:
    // 1100.00 with IPI of 100.00, of which 20.00 on expenses, gives 1100.00 - 80.00 = 1020.00. An
    // NFC-e leaves the tax substitution and IPI fields empty, where other models write a value or
    // "0".
    c << sped::Data(D(doc, "DATAEMI")) << sped::Data(D(doc, "DATAMOV")) << (zerado ? QStringLiteral("0") : Centavos(valorDoc))
      << (aPrazo ? QStringLiteral("1") : T(doc, "SITPGTO") == u"I" ? QStringLiteral("2") : QStringLiteral("0")) << Valor(doc, "DESCINC")
      << Valor(doc, "DescontoNaoIncluso")
      << (zerado ? QStringLiteral("0") : Centavos(EmCentavos(mercadorias) - (EmCentavos(N(doc, "IPI")) - EmCentavos(N(doc, "IPIDESPINC")))))
      << T(doc, "RESPFRETE") << Valor(doc, "FRETE") << Valor(doc, "SEGURO") << Valor(doc, "DESPESAS") << Valor(doc, "BASECALC")
      << Valor(doc, "ICM") << (nfce ? QString() : baseST) << (nfce ? QString() : icmsST) << (nfce ? QString() : Valor(doc, "IPI"))
      << Centavos(EmCentavos(pis)) << Centavos(EmCentavos(cofins)) << QString() << QString();
    g.Linhas().Registro(QStringLiteral("C100"), c);
    // an NF-e of the company's own issue carries its observation in the note itself
    const bool nfePropria = emitente == u"0" && modelo == u"55";
    if (!T(doc, "CODOBS").isEmpty() && !nfePropria) {
        coletor.Observacoes.insert(T(doc, "CODOBS"));
        // The text is cut at 5000 characters. The C111 lines are written inside this condition, so
        // a document without an observation lists no processes.
        g.Linhas().Registro(QStringLiteral("C110"), {T(doc, "CODOBS"), T(doc, "ComplementoCodobs").left(5000)});
        // the processes the document refers to, each once (a model 04 note has none)
        if (modelo != u"04")
            for (auto p = g.Consulta(QString::fromUtf8("select distinct [Número] as NUMERO, Origem from ProcessoRefPISCOFINS%1 where NUMINT = :Numint "
                                                       "and coalesce(ltrim(rtrim([Número])), '') <> '' order by 1, 2")
                                         .arg(receber ? QStringLiteral("REC") : QStringLiteral("PAG")),
                                     {{QStringLiteral("Numint"), doc.fieldByName(QStringLiteral("NUMINT")).asLargeInt()}});
                 !p->eof(); p->next())
                g.Linhas().Registro(QStringLiteral("C111"), {T(*p, "NUMERO"), T(*p, "Origem")});
    }
    const QString importacao = T(doc, "DocumentoImportação");
    // An exit doesn't count as an import even if it has an import document filled in.
    const bool importada = !saida && !importacao.isEmpty();
    // Shared by C120 and C199, with the drawback act last so that C199 can drop it by taking the
    // first four.
    const QStringList dadosDaImportacao = {T(doc, "TipoDocImportação"), importacao, Valor(doc, "PISImportação"), Valor(doc, "COFINSImportação"),
                                           T(doc, "ACRDraw")};
    if (importada)
        g.Linhas().Registro(QStringLiteral("C120"), dadosDaImportacao);
    // Chooses the form of the detail. The test looks at items of any kind, so a document whose
    // items were all filtered out goes to EscreverItens, which writes no line, and doesn't receive
    // the consumption product's line.
    if (nfce)
        EscreverConsolidados(g, doc, coletor);
    else if (!leituras.comItens.contains(doc.fieldByName(QStringLiteral("NUMINT")).asLargeInt())) {
        // a receivable only with its own PIS CST
        if (!receber || !T(doc, "CST_PIS").isEmpty())
            EscreverSemItens(g, l, doc, coletor, leituras);
    } else
        EscreverItens(g, l, doc, coletor, leituras);
    // C199 comes after the item lines, and the company's own NF-e gets C120 without it.
    if (importada && !nfePropria) {
        // the drawback act joined the record after 2009
        g.Linhas().Registro(QStringLiteral("C199"), g.Opcoes().DataIni > QDate(2009, 12, 31) ? dadosDaImportacao : dadosDaImportacao.mid(0, 4));
    }
}

void Escrever(TGeracaoContribuicoes &g, const QString &filial)
{
    auto f = g.Consulta(QStringLiteral("select f.ESTAB, e.CGC from FILIAL f cross join PEMPRESA e where f.FILIAL = :Filial"),
                        {{QStringLiteral("Filial"), filial}});
    // C010 opens the branch and is written even if the branch isn't found, with its number empty.
    // The number is made of the first eight characters of the company's CGC and the branch's
    // ESTAB.
    g.Linhas().Registro(QStringLiteral("C010"), {f->isEmpty() ? QString() : T(*f, "CGC").left(8) + T(*f, "ESTAB"), QStringLiteral("2")});
    TColetorContribuicoes &coletor = g.Coletor(filial);
    auto p = Periodo(g);
    // The same list serves the readings and the documents, so both see the same branch.
    p.emplace_back(QStringLiteral("Filial"), filial);
    for (const Lado &l : lados) {
        // Read anew for each side, because the item cursor belongs to one table. It must be opened
        // before the documents are walked and must not be shared with a second pass over them.
        Leituras leituras = LerDaFilial(g, l, p);
        for (auto d = g.Consulta(Documentos(g, l, true), p); !d->eof(); d->next())
            EscreverDocumento(g, l, *d, coletor, leituras);
    }
    // Comes after both sides, so the consumption accounts stand at the end of the branch's lines,
    // still under its C010.
    EscreverContasDeConsumo(g, filial);
}

}

BlocoContribuicoes BlocoC()
{
    // The block's letter, the function that lists the branches and the one that writes a branch.
    // Escrever relies on being given branches one at a time.
    return {QStringLiteral("C"), Estabelecimentos, Escrever};
}

}
