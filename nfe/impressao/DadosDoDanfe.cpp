/*
 * Turns the stored XML of an NF-e into the rows the DANFE prints: one "Movimento", one row per
 * item and one per referenced document. The XML first becomes a tree of `No`, and its texts are
 * then copied by column name through `Texto`, which takes each column's type from the tables below
 * and drops names the chosen version lacks. Columns derived from others (bar code data, masks,
 * consumer's line) are filled last, because they read back what the row already holds. The
 * remaining functions are text helpers that keep no state, plus the ordering of the items.
 */
#include "nfe/impressao/DadosDoDanfe.h"

#include "nfe/xml/Decimal.h"
#include "nfe/xml/Registro.h"
#include "tributos/DigitoNFe.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>
#include <stdexcept>

namespace nfe {

namespace {

using db::FieldType;
// Short names for the tables below. `Texto` also compares against F and D to choose its
// conversion.
constexpr FieldType S = FieldType::String, F = FieldType::Float, D = FieldType::DateTime, B = FieldType::Blob;

// The text as a small tree: element names without prefix, their text and children.
struct No {
    // Each node owns its children, so the pointers returned by the searches live only as long as
    // the root from `Ler`.
    QString nome, texto;
    QXmlStreamAttributes atributos;
    std::vector<std::unique_ptr<No>> filhos;

    // Looks at direct children only, by exact name. When an element repeats, the first one wins,
    // so callers that need all of them walk `filhos` themselves.
    const No *filho(QStringView n) const
    {
        for (const auto &f : filhos)
            if (f->nome == n)
                return f.get();
        return nullptr;
    }
    // "a/b/c" from here; null when a step is missing.
    const No *caminho(QStringView c) const
    {
        // For "total/ICMSTot" this goes to the first `total`, then to the first `ICMSTot` inside
        // it. It doesn't go back to try a second `total`.
        const No *no = this;
        for (QStringView passo : c.split(u'/')) {
            no = no->filho(passo);
            if (!no)
                return nullptr;
        }
        return no;
    }
    // A missing element and an empty one both give an empty text, so callers can read optional
    // fields without testing for them.
    QString t(QStringView c) const
    {
        const No *no = caminho(c);
        return no ? no->texto : QString();
    }
    // The first descendant of that name, depth first.
    const No *procurar(QStringView n) const
    {
        // A child is compared before its own descendants and the node itself isn't compared, so
        // the search can start at the nameless root.
        for (const auto &f : filhos) {
            if (f->nome == n)
                return f.get();
            if (const No *a = f->procurar(n))
                return a;
        }
        return nullptr;
    }
    // The first child whose name begins so ("ICMS00", "ICMSSN102"...).
    const No *primeiroFilho() const { return filhos.empty() ? nullptr : filhos.front().get(); }
};

// Returns a nameless root whose child is the document element. `pilha` holds the open elements,
// with the innermost at the back; its raw pointers stay good when `filhos` grows, because the
// vector moves the owners and not the nodes.
std::unique_ptr<No> Ler(const QByteArray &xml)
{
    QXmlStreamReader r(xml);
    auto raiz = std::make_unique<No>();
    std::vector<No *> pilha{raiz.get()};
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            auto no = std::make_unique<No>();
            no->nome = r.name().toString();
            no->atributos = r.attributes();
            // The raw pointer is taken before the move, since `no` is null afterwards.
            No *p = no.get();
            pilha.back()->filhos.push_back(std::move(no));
            pilha.push_back(p);
        } else if (r.isEndElement()) {
            pilha.pop_back();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            // The reader may deliver one element's text in several pieces, as with CDATA, so they
            // are appended. Pieces made only of white space, such as indentation, are skipped.
            pilha.back()->texto += r.text();
        }
    }
    // `atEnd` is also true after an error, so the loop ends the same way for a complete text and a
    // broken one. This test tells them apart; an empty or cut text ends here too.
    if (r.hasError())
        throw std::runtime_error(QStringLiteral("O XML da nota não pôde ser lido (linha %1): %2")
                                     .arg(r.lineNumber())
                                     .arg(r.errorString())
                                     .toStdString());
    return raiz;
}

// An empty or unreadable amount becomes a null value and not 0, so a field absent from the XML
// stays distinct from a zero.
QVariant Numero(const QString &texto)
{
    if (texto.isEmpty())
        return QVariant();
    const Decimal d = Decimal::DeTexto(texto);
    return d.Valido() ? QVariant(d.ParaDouble()) : QVariant();
}

// "2025-03-05T14:07:09-03:00" as the local date-time it names.
QVariant DataHora(const QString &texto)
{
    // Ten characters are the least that can hold a date, "2025-03-05".
    if (texto.size() < 10)
        return QVariant();
    // Cutting at 19 characters drops the offset, so 14:07:09-03:00 stays 14:07:09 whatever the
    // machine's time zone. With the offset kept, the value would carry it along.
    QDateTime dt = QDateTime::fromString(texto.left(19), Qt::ISODate);
    // If the time part can't be read, the date alone is kept, at midnight. When that fails too the
    // result is null.
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(texto.left(10), Qt::ISODate), QTime(0, 0));
    return dt.isValid() ? QVariant(dt) : QVariant();
}

// Adds in `Decimal` and skips empty texts: "100.50" and "7.25" give "107.75", and a list of empty
// texts gives zero with two decimals.
QString Soma(std::initializer_list<QString> textos)
{
    Decimal s = Decimal::DeTexto(u"0");
    for (const QString &t : textos)
        if (!t.isEmpty())
            s = s + Decimal::DeTexto(t);
    return s.Texto(2);
}

// Name, type and, when true, a column that exists only in V3. `Texto` ignores any name not listed
// here, so a new field needs its entry in this table as well as the line that fills it; a misspelt
// name raises no error and simply leaves the column without a value.
const std::vector<ColunaDoDanfe> kMovimento = {
    // identification
    {"Movimento", S}, {"NUMDOC", S}, {"NumdocExt", S}, {"SérieExt", S}, {"dataemi", D}, {"datmov", D},
    // totals of the items
    {"Total Produtos", F}, {"Total Produtos com IPI", F}, {"Total Serviços", F}, {"BaseISS", F}, {"ISS", F},
    // ide
    {"cUF", S}, {"Ano", S}, {"cNF", S}, {"natOp", S}, {"mod", S}, {"serie", S}, {"nNF", S}, {"dEmi", S}, {"dSaiEnt", S},
    {"hSaiEnt", S}, {"tpNF", S}, {"cMunFG", S}, {"tpImp", S}, {"tpEmis", S}, {"tpAmb", S}, {"finNFe", S}, {"indFinal", S, true},
    // issuer
    {"CNPJ", S}, {"xNome", S}, {"xFant", S}, {"xLgr", S}, {"nro", S}, {"xCpl", S}, {"xBairro", S}, {"cMun", S}, {"xMun", S},
    {"UF", S}, {"CEP", S}, {"cPais", S}, {"xPais", S}, {"Fone", S}, {"IE", S}, {"IEST", S}, {"IM", S}, {"CNAE", S}, {"CRT", S},
    // recipient
    {"CNPJDest", S}, {"CPFDest", S}, {"idEstrangeiro", S}, {"xNomedest", S}, {"xLgrdest", S}, {"nrodest", S}, {"xCpldest", S},
    {"xBairrodest", S}, {"cMundest", S}, {"xMundest", S}, {"UFdest", S}, {"CEPdest", S}, {"cPaisdest", S}, {"xPaisdest", S},
    {"Fonedest", S}, {"indIEDest", S}, {"IEdest", S}, {"IMdest", S}, {"ISUF", S}, {"email", S},
    // delivery
    {"xLgrEnt", S}, {"nroEnt", S}, {"xCplEnt", S}, {"xBairroEnt", S}, {"cMunEnt", S}, {"xMunEnt", S}, {"UFEnt", S},
    {"xCepEnt", S}, {"xFoneEnt", S},
    // taxes and totals
    {"vBC", F}, {"vICMS", F}, {"vICMSDeson", F}, {"vFCP", F, true}, {"vBCST", F}, {"vST", F}, {"vFCPST", F, true}, {"vProd", F},
    {"vFrete", F}, {"vSeg", F}, {"vDesc", F}, {"vII", F}, {"vIPI", F}, {"vPIS", F}, {"vCOFINS", F}, {"vOutro", F}, {"vNF", F},
    {"vTotTrib", F}, {"vFCPUFDest", F, true}, {"vICMSUFDest", F, true}, {"vICMSUFRemet", F, true},
    // transport
    {"modFrete", S}, {"DescricaoModFrete", S}, {"CNPJTransp", S}, {"IETransp", S}, {"xNomeTransp", S}, {"xEnder", S},
    {"xMunTransp", S}, {"UFTransp", S}, {"placa", S}, {"UFPlaca", S}, {"TemVol", S}, {"qVol", F}, {"esp", S}, {"nVol", S},
    {"marca", S}, {"pesoL", F}, {"pesoB", F}, {"Lacre", S, true},
    // texts
    {"infAdFisco", S}, {"infCpl", S},
    // the access key in the text and the contingency bar code
    {"ChaveDoTexto", S}, {"DadosNFe", S}, {"DVDadosNFe", S},
    // the consumer's invoice: its QR code's text, the consultation address, the key in groups of
    // four and the consumer's line
    {"QrCode", S, true}, {"UrlChave", S, true}, {"ChaveEmGrupos", S, true}, {"LinhaDoConsumidor", S, true},
    // the numbers with the masks the built-in layouts print them with
    {"CNPJFormatado", S}, {"DocumentoDestFormatado", S}, {"CEPFormatado", S}, {"CEPdestFormatado", S}, {"NumdocFormatado", S},
};

// `ID_ITEM` is an integer, which `Texto` would store as text, so `Item` inserts it directly.
// `NUMESP` gets no value from `Item`.
const std::vector<ColunaDoDanfe> kItens = {
    {"nItem", S}, {"ID_ITEM", FieldType::Integer}, {"NUMESP", FieldType::Integer}, {"cProd", S}, {"cEAN", S}, {"cEANTrib", S}, {"xProd", S}, {"CFOP", S},
    {"NCM", S}, {"CEST", S, true}, {"EXTIPI", S}, {"uCom", S}, {"qCom", F}, {"vUnCom", F}, {"uTrib", S}, {"qTrib", F},
    {"vUnTrib", F}, {"vProd", F}, {"vFrete", F}, {"vSeg", F}, {"vDesc", F}, {"vOutro", F}, {"indTot", S}, {"xPed", S},
    {"nItemPed", S},
    {"origem", S}, {"codicms", S}, {"CST", S}, {"CSOSN", S}, {"modBC", S}, {"pRedBC", F}, {"vBC", F}, {"pICMS", F},
    {"vICMS", F}, {"modBCST", S}, {"pMVAST", F}, {"pRedBCST", F}, {"vBCST", F}, {"pICMSST", F}, {"vICMSST", F},
    {"pCredSN", F}, {"vCredICMSSN", F}, {"vBCSTRet", F}, {"vICMSSTRet", F},
    {"cEnq", S}, {"CSTIPI", S}, {"vBCIPI", F}, {"pIPI", F}, {"vIPI", F},
    {"CSTPIS", S}, {"vBCPIS", F}, {"pPIS", F}, {"vPIS", F}, {"CSTCOFINS", S}, {"vBCCOFINS", F}, {"pCOFINS", F}, {"vCOFINS", F},
    {"vBCISS", F}, {"vAliqISS", F}, {"vISSQN", F}, {"vTotTrib", F},
    {"vBCUFDest", F, true}, {"pFCPUFDest", F, true}, {"pICMSUFDest", F, true}, {"pICMSInter", F, true},
    {"pICMSInterPart", F, true}, {"vFCPUFDest", F, true}, {"vICMSUFDest", F, true}, {"vICMSUFRemet", F, true},
    {"infAdProd", S},
};

// No entry is limited to V3, so this list is returned unfiltered.
const std::vector<ColunaDoDanfe> kReferencias = {
    {"refNFE", S}, {"cUF", S}, {"AAMM", S}, {"CNPJ", S}, {"mod", S}, {"serie", S}, {"nNF", S}, {"nECF", S}, {"nCOO", S},
};

// Keeps the table's order. V3 takes every column; otherwise those marked `SoNaV3` are left out.
std::vector<ColunaDoDanfe> DaVersao(const std::vector<ColunaDoDanfe> &todas, VersaoDoDanfe versao)
{
    std::vector<ColunaDoDanfe> r;
    for (const ColunaDoDanfe &c : todas)
        if (versao == VersaoDoDanfe::V3 || !c.SoNaV3)
            r.push_back(c);
    return r;
}

// Column names and printed words such as "SérieExt" and "Saída" have accents, so they must be read
// as UTF-8. The `fromLatin1` calls in this code take plain ASCII names.
QString U(const char *s) { return QString::fromUtf8(s); }

// The text's columns: amounts as numbers, the rest as they stand.
void Texto(QVariantMap &linha, const std::vector<ColunaDoDanfe> &colunas, const char *coluna, const QString &texto)
{
    // The list passed in is already filtered by version, so a V3 column sent for V2 finds no match
    // and is dropped here. That lets callers send the same names for both versions.
    for (const ColunaDoDanfe &c : colunas)
        if (qstrcmp(c.Nome, coluna) == 0) {
            // The key is inserted even for an empty text, with a null value, and a second call for
            // the same column replaces the first.
            if (c.Tipo == F)
                linha.insert(U(coluna), Numero(texto));
            else if (c.Tipo == D)
                linha.insert(U(coluna), DataHora(texto));
            else
                linha.insert(U(coluna), texto.isEmpty() ? QVariant() : QVariant(texto));
            return;
        }
}

// Fills one row from a `det`. `c` has to be the item columns of the same `versao`, because it
// decides which of the texts sent are kept.
QVariantMap Item(const No &det, const std::vector<ColunaDoDanfe> &c, VersaoDoDanfe versao)
{
    QVariantMap i;
    auto t = [&](const char *coluna, const QString &texto) { Texto(i, c, coluna, texto); };
    const QString n = det.atributos.value(QStringLiteral("nItem")).toString();
    t("nItem", n);
    // Kept as a number so that `OrdenarItens` puts item 2 before item 10. A missing or non-numeric
    // `nItem` gives 0.
    i.insert(QStringLiteral("ID_ITEM"), n.toInt());
    // These elements have the same names as their columns, so one list serves for both. `CEST` is
    // dropped by `Texto` when the version isn't V3.
    if (const No *p = det.filho(u"prod"))
        for (const char *e : {"cProd", "cEAN", "cEANTrib", "xProd", "CFOP", "NCM", "CEST", "EXTIPI", "uCom", "qCom", "vUnCom", "uTrib",
                              "qTrib", "vUnTrib", "vProd", "vFrete", "vSeg", "vDesc", "vOutro", "indTot", "xPed", "nItemPed"})
            t(e, p->t(QString::fromLatin1(e)));
    t("infAdProd", det.t(u"infAdProd"));
    // Without taxes the row ends here, with no keys at all for the tax columns.
    const No *imp = det.filho(u"imposto");
    if (!imp)
        return i;
    t("vTotTrib", imp->t(u"vTotTrib"));
    // The group inside `ICMS` is named after the tax situation (ICMS00, ICMSSN102 and so on), so
    // it is taken by position, whatever its name.
    if (const No *g = imp->filho(u"ICMS") ? imp->filho(u"ICMS")->primeiroFilho() : nullptr) {
        t("origem", g->t(u"orig"));
        const QString cst = g->t(u"CST"), csosn = g->t(u"CSOSN");
        // Issuers under the Simples Nacional send `CSOSN` in place of `CST`. With CSOSN "102" and
        // no CST, `codicms`, `CST` and `CSOSN` all get "102"; with CST "00" the first two get "00"
        // and `CSOSN` is null.
        t("codicms", cst.isEmpty() ? csosn : cst);
        t("CST", cst.isEmpty() ? csosn : cst);
        t("CSOSN", csosn);
        for (const char *e : {"modBC", "pRedBC", "vBC", "pICMS", "vICMS", "modBCST", "pMVAST", "pRedBCST", "vBCST", "pICMSST", "vICMSST",
                              "pCredSN", "vCredICMSSN", "vBCSTRet", "vICMSSTRet"})
            t(e, g->t(QString::fromLatin1(e)));
    }
    if (const No *ipi = imp->filho(u"IPI")) {
        t("cEnq", ipi->t(u"cEnq"));
        // The IPI comes either as taxed (`IPITrib`) or as not taxed (`IPINT`). The latter carries
        // just the CST, so its amounts become null. Were both present, `IPINT` would overwrite the
        // first.
        for (const No *g : {ipi->filho(u"IPITrib"), ipi->filho(u"IPINT")})
            if (g) {
                t("CSTIPI", g->t(u"CST"));
                t("vBCIPI", g->t(u"vBC"));
                t("pIPI", g->t(u"pIPI"));
                t("vIPI", g->t(u"vIPI"));
            }
    }
    // As with the ICMS, the group's name varies with the situation and the first child is taken.
    // The COFINS below works the same way.
    if (const No *pis = imp->filho(u"PIS"); pis && pis->primeiroFilho()) {
        const No *g = pis->primeiroFilho();
        t("CSTPIS", g->t(u"CST"));
        t("vBCPIS", g->t(u"vBC"));
        t("pPIS", g->t(u"pPIS"));
        t("vPIS", g->t(u"vPIS"));
    }
    if (const No *cof = imp->filho(u"COFINS"); cof && cof->primeiroFilho()) {
        const No *g = cof->primeiroFilho();
        t("CSTCOFINS", g->t(u"CST"));
        t("vBCCOFINS", g->t(u"vBC"));
        t("pCOFINS", g->t(u"pCOFINS"));
        t("vCOFINS", g->t(u"vCOFINS"));
    }
    // The ISSQN has no inner group; its fields sit directly under the element.
    if (const No *iss = imp->filho(u"ISSQN")) {
        t("vBCISS", iss->t(u"vBC"));
        t("vAliqISS", iss->t(u"vAliq"));
        t("vISSQN", iss->t(u"vISSQN"));
    }
    // These columns exist only in V3. `Texto` would drop them for V2 anyway, so this test merely
    // avoids the search.
    if (versao == VersaoDoDanfe::V3)
        if (const No *d = imp->filho(u"ICMSUFDest"))
            for (const char *e : {"vBCUFDest", "pFCPUFDest", "pICMSUFDest", "pICMSInter", "pICMSInterPart", "vFCPUFDest", "vICMSUFDest",
                                  "vICMSUFRemet"})
                t(e, d->t(QString::fromLatin1(e)));
    return i;
}

// Makes one row from one `NFref`, trying the access key first, then the ECF coupon, then the paper
// invoices. Columns that the form found doesn't supply stay out of the row.
QVariantMap Referencia(const No &ref)
{
    QVariantMap r;
    auto t = [&](const char *coluna, const QString &texto) { Texto(r, kReferencias, coluna, texto); };
    if (const QString chave = ref.t(u"refNFe"); !chave.isEmpty()) {
        // the parts of the key: state, year and month, CNPJ, model, series, number
        t("refNFE", chave);
        // Offsets count from 0: state 0-1, year and month 2-5, CNPJ 6-19, model 20-21, series
        // 22-24, number 25-33. The remaining ten digits aren't split.
        t("cUF", chave.mid(0, 2));
        t("AAMM", chave.mid(2, 4));
        t("CNPJ", chave.mid(6, 14));
        t("mod", chave.mid(20, 2));
        // Passing through a number removes the leading zeros, as the XML writes these fields:
        // "001" becomes "1", and "000001234" in the next line becomes "1234".
        t("serie", QString::number(chave.mid(22, 3).toInt()));
        t("nNF", QString::number(chave.mid(25, 9).toLongLong()));
        return r;
    }
    if (const No *ecf = ref.filho(u"refECF")) {
        t("mod", ecf->t(u"mod"));
        t("nECF", ecf->t(u"nECF"));
        t("nCOO", ecf->t(u"nCOO"));
        return r;
    }
    // `refNFP`, the rural producer's invoice, may identify its issuer by CPF, so the `CNPJ` column
    // takes the CPF when there is no CNPJ.
    for (const No *g : {ref.filho(u"refNF"), ref.filho(u"refNFP")})
        if (g) {
            t("cUF", g->t(u"cUF"));
            t("AAMM", g->t(u"AAMM"));
            t("CNPJ", g->t(u"CNPJ").isEmpty() ? g->t(u"CPF") : g->t(u"CNPJ"));
            t("mod", g->t(u"mod"));
            t("serie", g->t(u"serie"));
            t("nNF", g->t(u"nNF"));
        }
    return r;
}

} // namespace

// `LerNotaParaDanfe` filters with this same function, so its row has no key outside the list
// returned here for the same version. A row may have fewer keys, since absent groups add none.
std::vector<ColunaDoDanfe> ColunasDoMovimento(VersaoDoDanfe versao) { return DaVersao(kMovimento, versao); }
std::vector<ColunaDoDanfe> ColunasDosItens(VersaoDoDanfe versao) { return DaVersao(kItens, versao); }
std::vector<ColunaDoDanfe> ColunasDasReferencias() { return kReferencias; }

// Throws `std::runtime_error` when the text isn't well-formed XML or holds no `infNFe` with an
// `ide`. Other groups are optional, and their columns are simply not filled when absent.
NotaParaDanfe LerNotaParaDanfe(const QByteArray &xml, VersaoDoDanfe versao)
{
    const auto raiz = Ler(xml);
    // Searched at any depth, so the bare `NFe` and one wrapped together with its protocol are both
    // accepted.
    const No *inf = raiz->procurar(u"infNFe");
    // `ide` is dereferenced below without another test, so it is required here.
    if (!inf || !inf->filho(u"ide"))
        throw std::runtime_error("O texto guardado da nota não é uma NF-e");
    const auto colunas = ColunasDoMovimento(versao);
    NotaParaDanfe nota;
    QVariantMap &m = nota.Movimento;
    // `m` refers to the row inside `nota`, so each call writes straight into the result.
    auto t = [&](const char *coluna, const QString &texto) { Texto(m, colunas, coluna, texto); };
    const No &ide = *inf->filho(u"ide");
    const QString tpNF = ide.t(u"tpNF");
    // Only "0" counts as an entry; any other value, even a missing one, prints as "Saída".
    t("Movimento", tpNF == u"0" ? U("Entrada") : U("Saída"));
    const QString nNF = ide.t(u"nNF"), serie = ide.t(u"serie");
    t("NUMDOC", nNF);
    // Number "1234" becomes "000001234". In the next line series "1" becomes "001" and a missing
    // series "000". Longer texts aren't cut.
    t("NumdocExt", nNF.rightJustified(9, u'0'));
    t("SérieExt", (serie.isEmpty() ? QStringLiteral("0") : serie).rightJustified(3, u'0'));
    const QString dhEmi = ide.t(u"dhEmi"), dhSaiEnt = ide.t(u"dhSaiEnt");
    // These two are date columns and go through `DataHora`, while `dEmi`, `dSaiEnt` and `hSaiEnt`
    // below keep pieces of the same texts as strings.
    t("dataemi", dhEmi);
    t("datmov", dhSaiEnt);
    for (const char *e : {"cUF", "cNF", "natOp", "mod", "serie", "nNF", "tpNF", "cMunFG", "tpImp", "tpEmis", "tpAmb", "finNFe", "indFinal"})
        t(e, ide.t(QString::fromLatin1(e)));
    const QString id = inf->atributos.value(QStringLiteral("Id")).toString();
    // The `Id` attribute is the access key with "NFe" in front; the prefix must go before the key
    // is cut by position.
    const QString chave = id.startsWith(u"NFe") ? id.mid(3) : id;
    t("ChaveDoTexto", chave);
    // The key's third and fourth digits: "25" for 2025.
    t("Ano", chave.mid(2, 2));
    t("dEmi", dhEmi.left(10));
    t("dSaiEnt", dhSaiEnt.left(10));
    // In "2025-03-05T14:07:09-03:00" the time starts at position 11 and takes 8 characters:
    // "14:07:09".
    t("hSaiEnt", dhSaiEnt.mid(11, 8));

    if (const No *emitente = inf->filho(u"emit")) {
        // An issuer identified by CPF fills the same column. The bar code data and `CNPJFormatado`
        // read it back from the row later, so this has to come first.
        t("CNPJ", emitente->t(u"CNPJ").isEmpty() ? emitente->t(u"CPF") : emitente->t(u"CNPJ"));
        for (const char *e : {"xNome", "xFant", "IE", "IEST", "IM", "CNAE", "CRT"})
            t(e, emitente->t(QString::fromLatin1(e)));
        if (const No *end = emitente->filho(u"enderEmit")) {
            for (const char *e : {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "UF", "CEP", "cPais", "xPais"})
                t(e, end->t(QString::fromLatin1(e)));
            t("Fone", end->t(u"fone"));
        }
    }
    if (const No *dest = inf->filho(u"dest")) {
        // Unlike the issuer's, the recipient's CNPJ and CPF keep separate columns;
        // `LinhaDoConsumidor` and `DocumentoDestFormatado` choose between them.
        t("CNPJDest", dest->t(u"CNPJ"));
        t("CPFDest", dest->t(u"CPF"));
        t("idEstrangeiro", dest->t(u"idEstrangeiro"));
        t("xNomedest", dest->t(u"xNome"));
        t("indIEDest", dest->t(u"indIEDest"));
        t("IEdest", dest->t(u"IE"));
        t("IMdest", dest->t(u"IM"));
        t("ISUF", dest->t(u"ISUF"));
        t("email", dest->t(u"email"));
        if (const No *end = dest->filho(u"enderDest")) {
            // Column first, element second: the plain names already belong to the issuer's
            // address, so the recipient's columns carry a suffix.
            static const std::pair<const char *, const char *> enderecos[] = {
                {"xLgrdest", "xLgr"}, {"nrodest", "nro"}, {"xCpldest", "xCpl"}, {"xBairrodest", "xBairro"}, {"cMundest", "cMun"},
                {"xMundest", "xMun"}, {"UFdest", "UF"}, {"CEPdest", "CEP"}, {"cPaisdest", "cPais"}, {"xPaisdest", "xPais"},
                {"Fonedest", "fone"}};
            for (const auto &[coluna, e] : enderecos)
                t(coluna, end->t(QString::fromLatin1(e)));
        }
    }
    if (const No *ent = inf->filho(u"entrega")) {
        static const std::pair<const char *, const char *> entrega[] = {
            {"xLgrEnt", "xLgr"}, {"nroEnt", "nro"}, {"xCplEnt", "xCpl"}, {"xBairroEnt", "xBairro"}, {"cMunEnt", "cMun"},
            {"xMunEnt", "xMun"}, {"UFEnt", "UF"}, {"xCepEnt", "CEP"}, {"xFoneEnt", "fone"}};
        for (const auto &[coluna, e] : entrega)
            t(coluna, ent->t(QString::fromLatin1(e)));
    }
    // Kept in a variable because the contingency data further down also depends on these totals
    // being present.
    const No *tot = inf->caminho(u"total/ICMSTot");
    if (tot) {
        for (const char *e : {"vBC", "vICMS", "vICMSDeson", "vFCP", "vBCST", "vST", "vFCPST", "vProd", "vFrete", "vSeg", "vDesc", "vII",
                              "vIPI", "vPIS", "vCOFINS", "vOutro", "vNF", "vTotTrib", "vFCPUFDest", "vICMSUFDest", "vICMSUFRemet"})
            t(e, tot->t(QString::fromLatin1(e)));
        t("Total Produtos", tot->t(u"vProd"));
        // With products of "100.00" and no IPI, this still gives 100, as `Soma` skips the empty
        // text.
        t("Total Produtos com IPI", Soma({tot->t(u"vProd"), tot->t(u"vIPI")}));
    }
    if (const No *iss = inf->caminho(u"total/ISSQNtot")) {
        t("Total Serviços", iss->t(u"vServ"));
        t("BaseISS", iss->t(u"vBC"));
        t("ISS", iss->t(u"vISS"));
    }
    if (const No *tr = inf->filho(u"transp")) {
        const QString mod = tr->t(u"modFrete");
        t("modFrete", mod);
        t("DescricaoModFrete", DescricaoModFrete(versao, mod));
        if (const No *tp = tr->filho(u"transporta")) {
            t("CNPJTransp", tp->t(u"CNPJ").isEmpty() ? tp->t(u"CPF") : tp->t(u"CNPJ"));
            t("IETransp", tp->t(u"IE"));
            t("xNomeTransp", tp->t(u"xNome"));
            t("xEnder", tp->t(u"xEnder"));
            t("xMunTransp", tp->t(u"xMun"));
            t("UFTransp", tp->t(u"UF"));
        }
        if (const No *v = tr->filho(u"veicTransp")) {
            t("placa", v->t(u"placa"));
            t("UFPlaca", v->t(u"UF"));
        }
        // Only the first `vol` is printed, and only its first seal. `TemVol` says "S" or "N" when
        // there is a `transp` group; without one it isn't filled.
        if (const No *vol = tr->filho(u"vol")) {
            t("TemVol", QStringLiteral("S"));
            for (const char *e : {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"})
                t(e, vol->t(QString::fromLatin1(e)));
            t("Lacre", vol->t(u"lacres/nLacre"));
        } else {
            t("TemVol", QStringLiteral("N"));
        }
    }
    t("infAdFisco", inf->t(u"infAdic/infAdFisco"));
    t("infCpl", inf->t(u"infAdic/infCpl"));
    if (tot) {
        // Only the day of the month is used. If the issue date can't be read, `day()` of the
        // invalid date is 0 and the data ends in "00".
        const QDateTime emissao = DataHora(dhEmi).toDateTime();
        // The issue type comes from the key's 35th digit (position 34), not from `ide`. The
        // issuer's document is read from the row, so this must run after the `emit` block.
        const QString dados = DadosNFeDeContingencia(ide.t(u"cUF"), chave.mid(34, 1), m.value(QStringLiteral("CNPJ")).toString(),
                                                     tot->t(u"vNF"), tot->t(u"vICMS"), tot->t(u"vST"), emissao.date().day());
        t("DadosNFe", dados);
        const int dv = DigitoDosDadosNFe(dados);
        // A negative digit means the data was empty or held something other than digits; the
        // column is then null.
        t("DVDadosNFe", dv < 0 ? QString() : QString::number(dv));
    }

    const auto colunasItens = ColunasDosItens(versao);
    // `filho` would return just the first `det`, so the children are walked. The rows keep the
    // XML's order until `OrdenarItens` is called. `NFref` below is handled the same way.
    for (const auto &f : inf->filhos)
        if (f->nome == u"det")
            nota.Itens.push_back(Item(*f, colunasItens, versao));
    for (const auto &f : ide.filhos)
        if (f->nome == u"NFref")
            nota.Referencias.push_back(Referencia(*f));
    // `infNFeSupl` stands beside `infNFe`, not inside it, hence the search from the root. The two
    // texts are trimmed of the line breaks that may surround them.
    if (const No *supl = raiz->procurar(u"infNFeSupl")) {
        nota.QrCode = supl->t(u"qrCode").trimmed();
        nota.UrlChave = supl->t(u"urlChave").trimmed();
    }
    // Reads back columns already filled, so the masks below must come after the issuer's and
    // recipient's blocks.
    auto v = [&](const char *c) { return m.value(QString::fromLatin1(c)).toString(); };
    t("CNPJFormatado", Mascarado(v("CNPJ")));
    t("DocumentoDestFormatado", Mascarado(v("CNPJDest").isEmpty() ? v("CPFDest") : v("CNPJDest")));
    t("CEPFormatado", Mascarado(v("CEP"), true));
    t("CEPdestFormatado", Mascarado(v("CEPdest"), true));
    t("NumdocFormatado", Mascarado(v("NumdocExt")));
    // `nota.QrCode` and `nota.UrlChave` are set for both versions; only the row's columns are
    // limited to V3.
    if (versao == VersaoDoDanfe::V3) {
        t("QrCode", nota.QrCode);
        t("UrlChave", nota.UrlChave);
        t("ChaveEmGrupos", ChaveEmGrupos(chave));
        t("LinhaDoConsumidor", LinhaDoConsumidor(m));
    }
    return nota;
}

void OrdenarItens(std::vector<QVariantMap> &itens, bool alfabetica)
{
    // Both orders use a stable sort, so items with the same description or the same number keep
    // their relative order. The alphabetical one compares the texts after `Registro::Normalizar`,
    // not as written.
    const QString xProd = QStringLiteral("xProd"), id = QStringLiteral("ID_ITEM");
    if (alfabetica)
        std::stable_sort(itens.begin(), itens.end(), [&](const QVariantMap &a, const QVariantMap &b) {
            return Registro::Normalizar(a.value(xProd).toString()) < Registro::Normalizar(b.value(xProd).toString());
        });
    else
        std::stable_sort(itens.begin(), itens.end(),
                         [&](const QVariantMap &a, const QVariantMap &b) { return a.value(id).toInt() < b.value(id).toInt(); });
}

// Builds 35 digits when every part is present: state 2, issue type 1, CNPJ 14, value 14, ICMS flag
// 1, ST flag 1, day 2. `DigitoDosDadosNFe` then computes the check digit over them, so widths and
// order must not change.
QString DadosNFeDeContingencia(const QString &cUF, const QString &tpEmis, const QString &cnpj, const QString &vNF,
                               const QString &vICMS, const QString &vST, int dia)
{
    // The value in cents, without separator or sign: "1234.50" becomes "123450", then
    // "00000000123450" once padded to 14. An empty value counts as zero.
    const QString valor = Decimal::DeTexto(vNF.isEmpty() ? QStringLiteral("0") : vNF).Texto(2).remove(u'.').remove(u'-');
    // "1" when the amount is above zero, "2" when it is zero, negative or missing.
    auto positivo = [](const QString &t) { return !t.isEmpty() && Decimal::DeTexto(t).Positivo() ? QStringLiteral("1") : QStringLiteral("2"); };
    return cUF.rightJustified(2, u'0', true) + tpEmis.left(1) + cnpj.rightJustified(14, u'0', true) + valor.rightJustified(14, u'0', true)
        + positivo(vICMS) + positivo(vST) + QString::number(dia).rightJustified(2, u'0');
}

// Modulo 11 from right to left with weights 2 to 9. For "123": 3×2 + 2×3 + 1×4 = 16, remainder 5,
// digit 11 - 5 = 6. Returns -1 for an empty text or one with a non-digit.
int DigitoDosDadosNFe(const QString &dados)
{
    if (dados.isEmpty())
        return -1;
    int soma = 0, peso = 2;
    for (qsizetype i = dados.size() - 1; i >= 0; --i) {
        if (!dados[i].isDigit())
            return -1;
        soma += dados[i].digitValue() * peso;
        // After 9 the weight returns to 2, so the ninth digit from the right weighs the same as
        // the first.
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which don't fit in one digit, so both become 0.
    return resto < 2 ? 0 : 11 - resto;
}

QString TipoParaImpressao(bool receber, const QString &tipo, bool temSaidaEstornada, const QString &codfis)
{
    // Only received documents of this exact type are renamed. The reversed exit is tested first
    // and so wins over CFOP 5929; everything else prints its own type.
    if (receber && tipo == u"Simples faturamento") {
        if (temSaidaEstornada)
            return QStringLiteral("Nota complementar de valor");
        if (codfis == u"5929")
            return QStringLiteral("NF vinculada a ECF");
    }
    return tipo;
}

// The same code can read differently by version: "3" is the sender's own transport in V3 and "Sem
// cobrança de frete" in V2, while "9" has a text only in V3. A code outside the version's list
// gives an empty text.
QString DescricaoModFrete(VersaoDoDanfe versao, const QString &modFrete)
{
    static const std::pair<const char *, const char *> v3[] = {
        {"0", "Contratação por conta do Remetente (CIF)"}, {"1", "Contratação por conta do Destinatário (FOB)"},
        {"2", "Contratação por conta de Terceiros"},       {"3", "Transporte Próprio por conta do Remetente"},
        {"4", "Transporte Próprio por conta do Destinatário"}, {"9", "Sem Ocorrência de Transporte"}};
    static const std::pair<const char *, const char *> v2[] = {
        {"0", "Por conta do emitente"}, {"1", "Por conta do destinatário/remetente"}, {"2", "Por conta de terceiros"},
        {"3", "Sem cobrança de frete"}};
    if (versao == VersaoDoDanfe::V3) {
        for (const auto &[c, texto] : v3)
            if (modFrete == QLatin1String(c))
                return QString::fromUtf8(texto);
    } else {
        for (const auto &[c, texto] : v2)
            if (modFrete == QLatin1String(c))
                return QString::fromUtf8(texto);
    }
    return {};
}

// A 44-digit key gives 11 groups and 10 spaces, 54 characters. Another length just leaves a
// shorter last group, and an empty key gives an empty text.
QString ChaveEmGrupos(const QString &chave44)
{
    QStringList grupos;
    for (qsizetype i = 0; i < chave44.size(); i += 4)
        grupos << chave44.mid(i, 4);
    return grupos.join(u' ');
}

// The mask is chosen by length alone, so any text of 14, 11 or 9 characters is masked. Eight
// characters are masked only when `cep` is set, as no other number here has a mask of that length.
QString Mascarado(const QString &numero, bool cep)
{
    // Each '0' in the mask takes the next character and anything else is copied: "01310100"
    // becomes "01.310-100". The mask must have exactly as many zeros as the length tested, or
    // `numero` would be read past its end.
    auto aplicar = [&](const char *mascara) {
        QString r;
        qsizetype i = 0;
        for (const char *c = mascara; *c; ++c)
            r += *c == '0' ? numero[i++] : QChar::fromLatin1(*c);
        return r;
    };
    if (cep && numero.size() == 8)
        return aplicar("00.000-000");
    if (numero.size() == 14)
        return aplicar("00.000.000/0000-00");
    if (numero.size() == 11)
        return aplicar("000.000.000-00");
    if (numero.size() == 9)
        return aplicar("000.000.000");
    // Other lengths, including empty, are returned unchanged.
    return numero;
}

// Expects a row whose recipient columns are already filled; `LerNotaParaDanfe` therefore calls it
// last.
QString LinhaDoConsumidor(const QVariantMap &m)
{
    const QString cnpj = m.value(QStringLiteral("CNPJDest")).toString(), cpf = m.value(QStringLiteral("CPFDest")).toString();
    if (cnpj.isEmpty() && cpf.isEmpty())
        return QString::fromUtf8("CONSUMIDOR NÃO IDENTIFICADO");
    // A 14-character CNPJ comes first, then an 11-character CPF. If neither has its proper length,
    // whichever is present is printed unmasked, with the CNPJ preferred.
    const QString documento = !cnpj.isEmpty() && cnpj.size() == 14
        ? cnpj.left(2) + u'.' + cnpj.mid(2, 3) + u'.' + cnpj.mid(5, 3) + u'/' + cnpj.mid(8, 4) + u'-' + cnpj.mid(12, 2)
        : cpf.size() == 11 ? cpf.left(3) + u'.' + cpf.mid(3, 3) + u'.' + cpf.mid(6, 3) + u'-' + cpf.mid(9, 2)
                           : (cnpj.isEmpty() ? cpf : cnpj);
    auto v = [&](const char *c) { return m.value(QString::fromLatin1(c)).toString(); };
    QString endereco = v("xLgrdest");
    // Without a street the whole address is left out, even if the city is known. With one it reads
    // like "Rua A 10 sala 2 - Centro Campinas-SP".
    if (!endereco.isEmpty()) {
        endereco += u' ' + v("nrodest");
        if (!v("xCpldest").isEmpty())
            endereco += u' ' + v("xCpldest");
        endereco += QStringLiteral(" - ") + v("xBairrodest") + u' ' + v("xMundest") + u'-' + v("UFdest");
    }
    // Trimming removes the space left at the end when there is no address.
    return (QStringLiteral("CONSUMIDOR ") + documento + u' ' + endereco).trimmed();
}

QString ChaveFormatada(const QString &chave44)
{
    // the groups of the mask, in digits
    static const int grupos[] = {2, 2, 2, 2, 2, 3, 3, 4, 2, 3, 3, 3, 3, 3, 3, 3, 1};
    // One separator fewer than the groups: 16 for 17, each placed before the group that follows
    // it. The group sizes add up to 44, giving
    // 00.00.00.00.00.000.000/0000-00-000.000.000-000-000.000.000-0, 60 characters in all.
    static const char separadores[] = "....../--..--..-";
    // The groups cover exactly 44 characters, so a key of another length is returned as it came.
    if (chave44.size() != 44)
        return chave44;
    QString r;
    int pos = 0;
    // The bound repeats the number of entries in `grupos`; a change to the groups must keep this
    // bound and the separators in step.
    for (int g = 0; g < 17; ++g) {
        if (g > 0)
            r += QLatin1Char(separadores[g - 1]);
        r += chave44.mid(pos, grupos[g]);
        pos += grupos[g];
    }
    return r;
}

// Descriptive text only: the differences themselves come from the `SoNaV3` marks and the tests on
// `versao`, so a change there has to be written here by hand. The list is built on the first call
// and the reference stays valid afterwards.
const std::vector<DiferencaDoDanfe> &DiferencasV2V3()
{
    static const std::vector<DiferencaDoDanfe> d = {
        {"legenda, identificador", "\"DanfeV3\", DanfeV3", "\"DanfeV2\", DanfeV2"},
        {"ordem dos itens", "\"Itens em ordem alfabética\" (xProd) ou a chave do item", "sempre a chave do item"},
        {"Movimento", "indFinal, Lacre, vFCP, vFCPST e as partilhas do ICMS ao destino",
         "sem indFinal, Lacre, vFCP, vFCPST nem as partilhas"},
        {"DescricaoModFrete", "seis textos (0 a 4 e 9)", "quatro textos (0 a 3)"},
        {"Itens", "CEST e as colunas do ICMS ao destino", "sem CEST nem as colunas do ICMS ao destino"},
        {"leiaute, demais conjuntos, operações", "os mesmos", "os mesmos"},
    };
    return d;
}

}
