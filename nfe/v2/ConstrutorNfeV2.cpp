// The layout 2.00 invoice text, one element a line: indentation of blanks, the tag, the value
// as the rows hold it, the closing tag; a group on lines of its own.
#include "nfe/v2/ConstrutorNfeV2.h"
#include "nfe/v2/TiposNfeV2.h"
#include "nfe/geracao/ValidacaoDaNota.h"

#include "tributos/DigitoNFe.h"

#include <QSet>
#include <cmath>

namespace nfe::v2 {

// Written once, on the root tag, as the default namespace: the elements below it inherit it and
// carry no prefix.
const char *const kNamespaceNFe = "http://www.portalfiscal.inf.br/nfe";

namespace {

// The shared amount tolerance: above it an amount counts.
constexpr double kTolerancia = 0.0000004;
bool acima(double x) { return x > kTolerancia; }

// A column's text as the row holds it (null or missing empty), trimmed, and whether it has any.
QString B(const Registro &r, const char *coluna)
{
    const QVariant *x = r.Achar(coluna);
    return x ? Registro::TextoDoValor(*x) : QString();
}
QString T(const Registro &r, const char *coluna) { return Aparar(B(r, coluna)); }
// Tests the text before trimming, so it can be true where T() gives an empty string.
bool P(const Registro &r, const char *coluna) { return !B(r, coluna).isEmpty(); }

// A missing column, a null and a text that is no number all give 0, so the comparisons built on it
// need no check of their own.
double numero(const Registro &r, const char *coluna)
{
    const QVariant *x = r.Achar(coluna);
    if (!x || x->isNull())
        return 0.0;
    bool ok = false;
    const double d = x->toDouble(&ok);
    return ok ? d : 0.0;
}

// Fixed notation with two decimals and a point, whatever the workstation's locale.
QString duasCasas(double x) { return Decimal::DeDouble(x).Texto(2); }
// A running sum: ten significant digits, then two decimals.
QString somaComoTexto(double x)
{
    if (x == 0.0)
        return QStringLiteral("0.00");
    // Ten digits drop the noise of adding doubles: 0.1 + 0.2 is held as 0.30000000000000004,
    // becomes "0.3" here and leaves as "0.30".
    return Decimal::DeTexto(QString::number(x, 'g', 10)).Texto(2);
}

// Writes one document, line by line, into linhas_. It keeps references to the data and the
// request, which must outlive it, and its pending flags and sums are never reset, so a second
// document needs a new writer.
class Escritor {
public:
    Escritor(const DadosNfeV2 &d, const PedidoNfeV2 &p) : d_(d), p_(p), m_(d.Movimento), tipo_(TipoNaNfeV2De(p.Tabela, p.Tipo)) {}
    QStringList Montar();

private:
    // A line of its own: a group's tag or a fixed element.
    void l(int recuo, const QString &texto) { linhas_ << QString(recuo, u' ') + texto; }
    void l(int recuo, const char *texto) { l(recuo, QString::fromUtf8(texto)); }
    // One element with a value; the value may not carry what would break the text.
    void e(int recuo, const char *tag, const QString &valor)
    {
        // An "&" is let through here because Montar() replaces it at the end; only the angle
        // brackets stop the generation.
        if (valor.contains(u'<') || valor.contains(u'>'))
            throw RecusaNfeV2(QStringLiteral("O campo %1 da NF-e (\"%2\") contém \"<\" ou \">\", que o XML não admite. Corrija o cadastro e volte a gerar a NFe.")
                                  .arg(QString::fromUtf8(tag), valor));
        const QLatin1StringView t(tag);
        QString linha;
        // The 5 covers the brackets and slash of both tags. For `mod` with "55" at indentation 12
        // it reserves 12 + 6 + 2 + 5 = 25 characters, the exact length of the line.
        linha.reserve(recuo + 2 * t.size() + valor.size() + 5);
        linha.fill(u' ', recuo);
        linha += u'<';
        linha += t;
        linha += u'>';
        linha += valor;
        linha += QLatin1StringView("</");
        linha += t;
        linha += u'>';
        linhas_ << std::move(linha);
    }
    // From a column: trimmed; `sempre` writes it also when empty, else its text as held decides
    // (`aparado` tests it trimmed).
    void c(int recuo, const char *tag, const Registro &r, const char *coluna, bool sempre = true, bool aparado = false)
    {
        const QString bruto = B(r, coluna);
        const QString valor = Aparar(bruto);
        // The two tests differ only for a column of blanks: the plain one writes an empty element,
        // the trimmed one leaves the element out.
        if (!sempre && (aparado ? valor.isEmpty() : bruto.isEmpty()))
            return;
        e(recuo, tag, valor);
    }
    void m(int recuo, const char *tag, const char *coluna, bool sempre = true, bool aparado = false) { c(recuo, tag, m_, coluna, sempre, aparado); }

    void ide();
    void referencias();
    void emitente();
    void destinatario();
    void det(const Registro &it, int nItem);
    void icms(const Registro &it);
    void impostos(const Registro &it);
    void total();
    void transp();
    void cobr();
    void infAdic();
    void exporta();

    // These emission types need the date and the reason of the contingency, which ide() writes at
    // the end of its group.
    bool contingencia() const { return QSet<QString>{QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}.contains(p_.TipoEmissao); }
    bool complementar() const { return tipo_.NotaComplementar; }

    const DadosNfeV2 &d_;
    const PedidoNfeV2 &p_;
    const Registro &m_;
    const TipoNaNfeV2 tipo_; // the listed kind
    QStringList linhas_;
    // Two flags, because det() places the expense amounts and icms() their ICMS base under
    // different conditions: the two can fall on different items.
    bool despesasPendentes_ = true;
    bool icmsDespesasPendente_ = true;
    // Filled item by item in det() and impostos(), and read by total().
    double somaTributos_ = 0, somaPis_ = 0, somaCofins_ = 0;
};

// The calls follow the order of the groups in the layout. The items must also come before total(),
// which writes sums they accumulate. A refusal thrown by any step leaves no partial text for the
// caller.
QStringList Escritor::Montar()
{
    l(0, QStringLiteral("<NFe  xmlns=\"%1\">").arg(QString::fromUtf8(kNamespaceNFe)));
    // The check digit is appended to the key here, so the Chave column has to hold the key without
    // it.
    l(4, QStringLiteral("<infNFe Id=\"NFe%1%2\" versao=\"2.00\" >").arg(T(m_, "Chave"), T(m_, "cDV")));
    ide();
    emitente();
    destinatario();
    int nItem = 1;
    for (const Registro &it : d_.Itens)
        det(it, nItem++);
    total();
    transp();
    cobr();
    infAdic();
    exporta();
    l(4, "</infNFe>");
    l(0, "</NFe>");
    // Runs over the finished lines, so it reaches values and fixed text alike: "A & B" leaves as
    // "A e B". Values must not be escaped beforehand, since "&amp;" would turn into "eamp;".
    for (QString &linha : linhas_)
        linha.replace(u'&', u'e');
    return linhas_;
}

void Escritor::ide()
{
    l(8, "<ide>");
    // In these loops the column has the same name as the tag, so one string serves for both.
    for (const char *c : {"cUF", "cNF", "natOp", "indPag"})
        m(12, c, c);
    l(12, "<mod>55</mod>");
    for (const char *c : {"serie", "nNF", "dEmi", "dSaiEnt", "hSaiEnt", "tpNF", "cMunFG"})
        m(12, c, c);
    // The references belong between cMunFG and tpImp, which is why the loop over the columns is
    // cut in two here.
    if (p_.Tabela == u"DOCREC")
        referencias();
    m(12, "tpImp", "tpImp");
    // Comes from the request and not from the row: the same value decides in contingencia()
    // whether dhCont and xJust follow.
    e(12, "tpEmis", p_.TipoEmissao);
    m(12, "cDV", "cDV");
    m(12, "tpAmb", "tpAmb");
    m(12, "finNFe", "finNFe");
    l(12, "<procEmi>0</procEmi>");
    l(12, "<verProc>711</verProc>");
    if (contingencia()) {
        e(12, "dhCont", p_.DataHoraContingencia);
        e(12, "xJust", p_.JustificativaContingencia);
    }
    l(8, "</ide>");
}

// Writes one NFref per row. The order of the tests matters: the coupon source is settled first,
// then a row with an access key is referenced by the key alone, and only what is left is described
// by model, series and number.
void Escritor::referencias()
{
    const bool devolucao = tipo_.Fonte == FonteDasReferenciasV2::Devolvidas;
    for (const Registro &r : d_.Referencias) {
        if (tipo_.Fonte == FonteDasReferenciasV2::CuponsFiscais) {
            l(12, "<NFref>");
            l(16, "<refECF>");
            for (const char *x : {"mod", "nECF", "nCOO"})
                c(20, x, r, x);
            l(16, "</refECF>");
            l(12, "</NFref>");
            continue;
        }
        if (!T(r, "refNFE").isEmpty()) {
            l(12, "<NFref>");
            e(16, "refNFe", T(r, "refNFE"));
            l(12, "</NFref>");
            continue;
        }
        const QString mod = T(r, "mod");
        // A returned electronic note can only be cited by its key. In the proof there is no
        // refusal: the row goes on and is written as a plain refNF.
        if (devolucao && mod == u"55" && !p_.Conferencia)
            throw RecusaNfeV2(QStringLiteral("Erro na geração do XML: a nota fiscal de entrada (número interno %1) referenciada neste documento é "
                                             "eletrônica e precisa ter sua Chave informada na guia Manutenção em 'Cadastro/Entrada/Para estoque...'.")
                                  .arg(T(r, "Numint")));
        l(12, "<NFref>");
        // A model 2D row can also arrive from a source other than the coupons; its printer number
        // is then fixed at 1 and the note number serves as nCOO.
        if (mod == u"2D") {
            l(16, "<refECF>");
            e(20, "mod", mod);
            l(20, "<nECF>1</nECF>");
            e(20, "nCOO", T(r, "nNF"));
            l(16, "</refECF>");
        } else if (devolucao && (T(r, "eProdutorRural") == u"S" || mod == u"04")) {
            l(16, "<refNFP>");
            c(20, "cUF", r, "cUF");
            c(20, "AAMM", r, "AAMM");
            // The CNPJ column holds either document, and its length picks the tag: 14 digits are a
            // CNPJ, anything else goes as CPF.
            c(16, T(r, "CNPJ").size() == 14 ? "CNPJ" : "CPF", r, "CNPJ");
            for (const char *x : {"IE", "mod", "serie", "nNF"})
                c(20, x, r, x);
            l(16, "</refNFP>");
        } else {
            l(16, "<refNF>");
            for (const char *x : {"cUF", "AAMM", "CNPJ", "mod", "serie", "nNF"})
                c(20, x, r, x);
            l(16, "</refNF>");
        }
        l(12, "</NFref>");
    }
}

void Escritor::emitente()
{
    l(8, "<emit>");
    m(12, "CNPJ", "CNPJ");
    m(12, "xNome", "xNome");
    l(12, "<enderEmit>");
    m(16, "xLgr", "xLgr");
    m(16, "nro", "nro");
    // With these two flags the element is left out when the column is empty or blank; the calls
    // without them write the element even when empty.
    m(16, "xCpl", "xCpl", false, true);
    m(16, "xBairro", "xBairro");
    m(16, "cMun", "cMun");
    m(16, "xMun", "xMun");
    m(16, "UF", "UF");
    m(16, "CEP", "CEP", false, true);
    m(16, "cPais", "cPais", false, true);
    m(16, "xPais", "xPais", false, true);
    m(16, "fone", "Fone", false, true);
    l(12, "</enderEmit>");
    m(12, "IE", "IE");
    m(12, "IEST", "IEST", false, true);
    // CNAE is tied to the municipal registration: without IM it is not written, even if the column
    // is filled.
    if (P(m_, "IM")) {
        m(12, "IM", "IM");
        m(12, "CNAE", "CNAE", false, true);
    }
    m(12, "CRT", "CRT");
    l(8, "</emit>");
}

// Writes the recipient from the columns with the "dest" suffix. A foreign one, told by the state
// "EX", gets fixed values for document and city, and environment 2 replaces the name whatever the
// row holds.
void Escritor::destinatario()
{
    const bool estrangeiro = B(m_, "UFdest") == u"EX";
    l(8, "<dest>");
    // a foreign recipient has no Brazilian document: the empty CNPJ the layout asks for, and no CPF
    if (estrangeiro)
        l(12, "<CNPJ></CNPJ>");
    else if (P(m_, "CNPJDest"))
        m(12, "CNPJ", "CNPJDest");
    else
        m(12, "CPF", "CPFDest", false);
    if (T(m_, "tpAmb") == u"2")
        l(12, "<xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>");
    else
        m(12, "xNome", "xNomedest");
    l(12, "<enderDest>");
    m(16, "xLgr", "xLgrdest");
    m(16, "nro", "nrodest");
    m(16, "xCpl", "xCpldest", false, true);
    m(16, "xBairro", "xBairrodest", false);
    if (estrangeiro)
        l(16, "<cMun>9999999</cMun>");
    else
        m(16, "cMun", "cMundest", false);
    if (estrangeiro)
        l(16, "<xMun>EXTERIOR</xMun>");
    else
        m(16, "xMun", "xMundest");
    m(16, "UF", "UFdest");
    m(16, "CEP", "CEPdest", false);
    m(16, "cPais", "cPaisdest", false);
    m(16, "xPais", "xPaisdest", false);
    m(16, "fone", "Fonedest", false);
    l(12, "</enderDest>");
    m(12, "IE", "IEdest");
    m(16, "ISUF", "ISUF", false);
    m(16, "email", "email", false);
    l(8, "</dest>");
}

void Escritor::det(const Registro &it, int nItem)
{
    l(5, QStringLiteral("<det nItem= \"%1\">").arg(nItem));
    l(9, "<prod>");
    for (const char *x : {"cProd", "cEAN", "xProd", "NCM"})
        c(13, x, it, x);
    c(13, "EXTIPI", it, "EXTIPI", false);
    for (const char *x : {"CFOP", "uCom", "qCom", "vUnCom", "vProd", "cEANTrib", "uTrib", "qTrib", "vUnTrib"})
        c(13, x, it, x);
    // the document's expenses go whole on the first item at the document's ICMS rate
    const bool despesas = despesasPendentes_ && numero(it, "aliqICMS") == numero(m_, "AliquotaICMSDespesas");
    // With a document rate of 18 and items at 12, 18 and 18, the second item takes the whole
    // expenses and the third none. The rates are compared exactly, as numbers.
    if (despesas) {
        if (acima(numero(m_, "Frete")))
            m(13, "vFrete", "vFrete");
        if (acima(numero(m_, "Seguro")))
            m(13, "vSeg", "vSeg");
    }
    // The discount belongs between vSeg and vOutro, so the expenses are written in two parts
    // around it.
    c(13, "vDesc", it, "vDesc", false);
    if (despesas) {
        if (acima(numero(m_, "Despesas")))
            m(13, "vOutro", "vOutro");
        // Cleared even when no amount passed the tolerance: the first item at that rate closes the
        // matter.
        despesasPendentes_ = false;
    }
    c(13, "indTot", it, "indTot");
    // The import declaration belongs to the document and is repeated on its items; only
    // cFabricante comes from the item.
    if (P(m_, "nDI")) {
        l(13, "<DI>");
        for (const char *x : {"nDI", "dDI", "xLocDesemb", "UFDesemb", "dDesemb", "cExportador"})
            m(17, x, x);
        l(17, "<adi>");
        m(21, "nAdicao", "nAdicao");
        m(21, "nSeqAdic", "nSeqAdic");
        c(21, "cFabricante", it, "cFabricante");
        l(17, "</adi>");
        l(13, "</DI>");
    }
    c(13, "xPed", it, "xPed", false);
    c(13, "nItemPed", it, "nItemPed", false);
    l(9, "</prod>");
    l(9, "<imposto>");
    c(13, "vTotTrib", it, "vTotTrib");
    // The element is written from the text column and the sum is taken from the numeric one, so
    // both columns have to agree for the total to match the items.
    somaTributos_ += numero(it, "valorTotTrib");
    icms(it);
    impostos(it);
    l(9, "</imposto>");
    l(5, "</det>");
}

// The variants of the item's ICMS: the group and its elements in order, each with its condition.
enum class Cond { Sempre, MVA, RedST, Texto, RedBCTexto, Base, Valor, RedBC };
// Tag doubles as the column's name, except for `orig`, `vBC` and `vICMS`, which icms() fills in
// its own way.
struct ElementoIcms {
    const char *Tag;
    Cond Condicao = Cond::Sempre;
};
// Several codes can share a group: 40, 41 and 50 all go out as ICMS40, with the item's own code in
// CST.
struct VarianteIcms {
    std::vector<const char *> Codigos;
    const char *Grupo;
    std::vector<ElementoIcms> Elementos;
    bool BaseOpcional = false; // ICMS90: the own-operation block only when modBC is given
};

// The tax substitution block, shared by the variants that carry it. The margin and the reduction
// are the only parts that can be missing.
const std::vector<ElementoIcms> kSt = {{"modBCST"}, {"pMVAST", Cond::MVA}, {"pRedBCST", Cond::RedST}, {"vBCST"}, {"pICMSST"}, {"vICMSST"}};

// Joins the parts in the order given, which is the order the elements are written in.
std::vector<ElementoIcms> unir(std::initializer_list<std::vector<ElementoIcms>> partes)
{
    std::vector<ElementoIcms> r;
    for (const auto &p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// The table for the normal regime, looked up by CST. It is built on the first call and lives to
// the end of the program, so the pointers VarianteDe() returns stay valid. Moving an entry inside
// a variant moves the element in the invoice.
const std::vector<VarianteIcms> &VariantesNormais()
{
    static const std::vector<VarianteIcms> v = {
        {{"00"}, "ICMS00", {{"orig"}, {"CST"}, {"modBC"}, {"vBC"}, {"pICMS"}, {"vICMS"}}},
        {{"10"}, "ICMS10", unir({{{"orig"}, {"CST"}, {"modBC"}, {"vBC"}, {"pICMS"}, {"vICMS"}}, kSt})},
        {{"20"}, "ICMS20", {{"orig"}, {"CST"}, {"modBC"}, {"pRedBC"}, {"vBC"}, {"pICMS"}, {"vICMS"}}},
        {{"30"}, "ICMS30", unir({{{"orig"}, {"CST"}}, kSt})},
        {{"40", "41", "50"}, "ICMS40", {{"orig"}, {"CST"}}},
        {{"51"},
         "ICMS51",
         {{"orig"}, {"CST"}, {"modBC", Cond::Texto}, {"pRedBC", Cond::RedBCTexto}, {"vBC", Cond::Base}, {"pICMS", Cond::Texto}, {"vICMS", Cond::Valor}}},
        {{"60"}, "ICMS60", {{"orig"}, {"CST"}, {"vBCSTRet"}, {"vICMSSTRet"}}},
        {{"70"}, "ICMS70", unir({{{"orig"}, {"CST"}, {"modBC"}, {"pRedBC"}, {"vBC"}, {"pICMS", Cond::Texto}, {"vICMS"}}, kSt})},
        {{"90"}, "ICMS90", unir({{{"orig"}, {"CST"}, {"modBC"}, {"vBC"}, {"pRedBC", Cond::RedBC}, {"pICMS"}, {"vICMS"}}, kSt}), true},
    };
    return v;
}

// The table for the Simples, looked up by CSOSN; the credit elements close the groups that grant
// it.
const std::vector<VarianteIcms> &VariantesDoSimples()
{
    static const std::vector<ElementoIcms> credito = {{"pCredSN"}, {"vCredICMSSN"}};
    static const std::vector<VarianteIcms> v = {
        {{"101"}, "ICMSSN101", unir({{{"orig"}, {"CSOSN"}}, credito})},
        {{"102", "103", "300", "400"}, "ICMSSN102", {{"orig"}, {"CSOSN"}}},
        {{"201"}, "ICMSSN201", unir({{{"orig"}, {"CSOSN"}}, kSt, credito})},
        {{"202", "203"}, "ICMSSN202", unir({{{"orig"}, {"CSOSN"}}, kSt})},
        {{"500"}, "ICMSSN500", {{"orig"}, {"CSOSN"}, {"vBCSTRet"}, {"vICMSSTRet"}}},
        {{"900"}, "ICMSSN900", unir({{{"orig"}, {"CSOSN"}, {"modBC"}, {"vBC"}, {"pRedBC", Cond::RedBC}, {"pICMS"}, {"vICMS"}}, kSt, credito})},
    };
    return v;
}

// An exact comparison: a code with a blank in it, or an unlisted one, gives null, and icms() turns
// that into a refusal.
const VarianteIcms *VarianteDe(const std::vector<VarianteIcms> &tabela, const QString &codigo)
{
    for (const VarianteIcms &v : tabela)
        for (const char *c : v.Codigos)
            if (codigo == QLatin1String(c))
                return &v;
    return nullptr;
}

void Escritor::icms(const Registro &it)
{
    l(13, "<ICMS>");
    const QString crt = B(m_, "CRT");
    // A complementary note uses the ICMS00 group whatever the item's code; under the Simples this
    // value is not used, since CSOSN decides there.
    const QString situacao = complementar() ? QStringLiteral("00") : B(it, "CST");
    double base = numero(it, "baseICMS"), valor = numero(it, "valorICMS");
    // Only an item with a base of its own can take the expenses' ICMS. With base 100 and tax 18 on
    // the item, and 50 and 9 for the expenses, it is written with 150.00 and 27.00; later items
    // keep their own amounts.
    if (icmsDespesasPendente_ && numero(it, "aliqICMS") == numero(m_, "AliquotaICMSDespesas") && acima(base)
        && acima(numero(m_, "BaseICMSDespInc"))) {
        base += numero(m_, "BaseICMSDespInc");
        valor += numero(m_, "ICMSDespInc");
        icmsDespesasPendente_ = false;
    }
    // a branch of the Simples over its sublimit ("2") pays as the normal regime
    const VarianteIcms *var = crt == u"1" ? VarianteDe(VariantesDoSimples(), B(it, "CSOSN"))
                              : (crt == u"3" || crt == u"2") ? VarianteDe(VariantesNormais(), situacao)
                                                             : nullptr;
    // No group can be written for an unknown code or regime, so the generation stops and names the
    // product, the code and the regime.
    if (!var)
        throw RecusaNfeV2(QStringLiteral("O produto %1 tem a situação tributária do ICMS \"%2\", que não tem grupo no regime \"%3\" da filial.")
                              .arg(T(it, "cProd"), crt == u"1" ? B(it, "CSOSN") : situacao, crt));
    l(17, QStringLiteral("<%1>").arg(QString::fromUtf8(var->Grupo)));
    // True for the groups without the option. An ICMS90 item without modBC still writes orig, CST
    // and the substitution block.
    const bool comBase = !var->BaseOpcional || P(it, "modBC");
    for (const ElementoIcms &x : var->Elementos) {
        const QString tag = QString::fromUtf8(x.Tag);
        if (var->BaseOpcional && !comBase && (tag == u"modBC" || tag == u"vBC" || tag == u"pRedBC" || tag == u"pICMS" || tag == u"vICMS"))
            continue;
        // Inside this switch `continue` goes on to the next element of the group, so this one is
        // skipped; `break` only leaves the switch and the element is written below.
        switch (x.Condicao) {
        case Cond::Sempre: break;
        case Cond::MVA: if (!P(it, "pMVAST")) continue; break;
        // The decision rests on the numeric reduction column, while the element itself is written
        // from pRedBCST.
        case Cond::RedST: if (!acima(numero(it, "ReduçãoBCST"))) continue; break;
        case Cond::Texto: if (!P(it, x.Tag)) continue; break;
        case Cond::RedBCTexto: if (!P(it, "ReduçãoBCTexto")) continue; break;
        case Cond::Base: if (!acima(base)) continue; break;
        case Cond::Valor: if (!acima(valor)) continue; break;
        case Cond::RedBC: if (!(numero(it, "ReduçãoBC") > 0)) continue; break;
        }
        // vBC and vICMS come from the local numbers, because the expenses may have been added to
        // them; the item's own columns would miss that share.
        if (tag == u"vBC")
            e(21, "vBC", duasCasas(base));
        else if (tag == u"vICMS")
            e(21, "vICMS", duasCasas(valor));
        else if (tag == u"orig")
            c(21, "orig", it, "origem");
        else
            c(21, x.Tag, it, x.Tag);
    }
    l(17, QStringLiteral("</%1>").arg(QString::fromUtf8(var->Grupo)));
    l(13, "</ICMS>");
}

void Escritor::impostos(const Registro &it)
{
    l(13, "<IPI>");
    c(17, "cEnq", it, "EnquadramentoIPI");
    const QString cstIpi = T(it, "CSTIPI");
    // These four codes carry base, rate and amount; the others go to the group that holds the code
    // alone.
    if (cstIpi == u"00" || cstIpi == u"49" || cstIpi == u"50" || cstIpi == u"99") {
        l(17, "<IPITrib>");
        e(21, "CST", cstIpi);
        c(21, "vBC", it, "vBCIPI");
        c(21, "pIPI", it, "pIPI");
        c(21, "vIPI", it, "vIPI");
        l(17, "</IPITrib>");
    } else {
        l(17, "<IPINT>");
        e(21, "CST", cstIpi);
        l(17, "</IPINT>");
    }
    l(13, "</IPI>");
    // A flag of the document, not of the item: in an import all items carry the group.
    if (B(m_, "eImportacao") == u"S") {
        l(13, "<II>");
        c(17, "vBC", it, "vBCII");
        for (const char *x : {"vDespAdu", "vII", "vIOF"})
            c(17, x, it, x);
        l(13, "</II>");
    }
    // the totals add what each item wrote, so vPIS is the sum of the items' elements
    somaPis_ += Decimal::DeTexto(T(it, "vPIS")).ParaDouble();
    somaCofins_ += Decimal::DeTexto(T(it, "vCOFINS")).ParaDouble();
    struct Tributo {
        const char *Grupo, *Cst, *Base, *Aliquota, *Valor;
    };
    // Both taxes have the same groups under different names, so one loop writes them from a table
    // of columns. PIS has to come first.
    for (const Tributo &tr : {Tributo{"PIS", "CSTPIS", "vBCPIS", "pPIS", "vPIS"}, Tributo{"COFINS", "CSTCOFINS", "vBCCOFINS", "pCOFINS", "vCOFINS"}}) {
        const QString g = QString::fromUtf8(tr.Grupo);
        const QString cst = B(it, tr.Cst);
        l(13, u'<' + g + u'>');
        // The code picks the suffix of the group: "01" on PIS gives PISAliq, with base, rate and
        // amount; "06" gives PISNT, with the code alone.
        if (cst == u"01" || cst == u"02") {
            l(17, u'<' + g + QStringLiteral("Aliq>"));
            c(21, "CST", it, tr.Cst);
            c(21, "vBC", it, tr.Base);
            c(21, tr.Aliquota, it, tr.Aliquota);
            c(21, tr.Valor, it, tr.Valor);
            l(17, QStringLiteral("</") + g + QStringLiteral("Aliq>"));
        } else if (cst == u"03") {
            l(17, u'<' + g + QStringLiteral("Qtde>"));
            c(21, "CST", it, tr.Cst);
            l(21, "<qBCProd>0.00</qBCProd>");
            l(21, "<vAliqProd>0.00</vAliqProd>");
            l(21, QStringLiteral("<%1>0.00</%1>").arg(QString::fromUtf8(tr.Valor)));
            l(17, QStringLiteral("</") + g + QStringLiteral("Qtde>"));
        } else if (cst == u"04" || cst == u"06" || cst == u"07" || cst == u"08" || cst == u"09") {
            l(17, u'<' + g + QStringLiteral("NT>"));
            c(21, "CST", it, tr.Cst);
            l(17, QStringLiteral("</") + g + QStringLiteral("NT>"));
        } else if (cst == u"05") {
            l(17, u'<' + g + QStringLiteral("ST>"));
            l(21, "<vBC>0.00</vBC>");
            l(21, QStringLiteral("<%1>0.00</%1>").arg(QString::fromUtf8(tr.Aliquota)));
            l(21, QStringLiteral("<%1>0.00</%1>").arg(QString::fromUtf8(tr.Valor)));
            l(17, QStringLiteral("</") + g + QStringLiteral("ST>"));
        } else {
            // Takes the codes not listed above: "49" or "99" on PIS gives PISOutr.
            l(17, u'<' + g + QStringLiteral("Outr>"));
            e(21, "CST", cst);
            c(21, "vBC", it, tr.Base);
            c(21, tr.Aliquota, it, tr.Aliquota);
            c(21, tr.Valor, it, tr.Valor);
            l(17, QStringLiteral("</") + g + QStringLiteral("Outr>"));
        }
        l(13, QStringLiteral("</") + g + u'>');
    }
}

// Most amounts are read from the document's row; vPIS, vCOFINS and vTotTrib are the sums gathered
// from the items.
void Escritor::total()
{
    const bool compl_ = complementar();
    l(8, "<total>");
    l(12, "<ICMSTot>");
    for (const char *x : {"vBC", "vICMS", "vBCST", "vST"})
        m(16, x, compl_ ? "vICMS" : x);
    if (compl_)
        l(16, "<vProd>0</vProd>");
    else
        m(16, "vProd", "vProd");
    for (const char *x : {"vFrete", "vSeg", "vDesc", "vII", "vIPI"})
        m(16, x, x);
    e(16, "vPIS", somaComoTexto(somaPis_));
    e(16, "vCOFINS", somaComoTexto(somaCofins_));
    m(16, "vOutro", "vOutro");
    m(16, "vNF", compl_ ? "vIPI" : "vNF");
    e(16, "vTotTrib", somaComoTexto(somaTributos_));
    l(12, "</ICMSTot>");
    l(8, "</total>");
}

void Escritor::transp()
{
    l(8, "<transp>");
    if (complementar())
        l(12, "<modFrete>0</modFrete>");
    else
        m(12, "modFrete", "modFrete");
    // The carrier, the vehicle and the volumes are independent: each group appears only when its
    // own deciding column is filled.
    if (P(m_, "CNPJTransp")) {
        l(12, "<transporta>");
        // ValidarDados() admits only 14 or 11 characters, so when it has run, whatever is not a
        // CNPJ here is a CPF.
        m(16, B(m_, "CNPJTransp").size() == 14 ? "CNPJ" : "CPF", "CNPJTransp");
        m(16, "xNome", "xNomeTransp", false);
        m(16, "IE", "IETransp", false);
        m(16, "xEnder", "xEnder", false);
        m(16, "xMun", "xMunTransp", false);
        m(16, "UF", "UFTransp", false);
        l(12, "</transporta>");
    }
    if (P(m_, "placa")) {
        l(12, "<veicTransp>");
        m(16, "placa", "placa");
        m(16, "UF", "UFPlaca");
        l(12, "</veicTransp>");
    }
    // TemVol only decides whether the group exists; its value is not written, and the empty
    // columns of the group are left out.
    if (P(m_, "TemVol")) {
        l(12, "<vol>");
        for (const char *x : {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"})
            m(17, x, x, false);
        l(12, "</vol>");
    }
    l(8, "</transp>");
}

void Escritor::cobr()
{
    const QString sit = T(m_, "SITPGTO");
    // The billing group needs three things at once: a row of the "Saída" table, a kind of document
    // that bills, and one of these payment situations.
    if (B(m_, "Tabela") != u"Saída" || !tipo_.Cobranca || !(sit == u"Q" || sit == u"P" || sit == u"T"))
        return;
    l(8, "<cobr>");
    l(12, "<fat>");
    m(16, "nFat", "nNF");
    // Original and net value are both the note's total, so the bill shows no discount.
    m(16, "vOrig", "vNF");
    m(16, "vLiq", "vNF");
    l(12, "</fat>");
    for (const Registro &v : d_.Vencimentos) {
        // An instalment without an amount is skipped; the invoice part above stays even if none is
        // left.
        if (!acima(numero(v, "ValorDup")))
            continue;
        l(12, "<dup>");
        for (const char *x : {"nDup", "dVenc", "vDup"})
            c(16, x, v, x);
        l(12, "</dup>");
    }
    l(8, "</cobr>");
}

void Escritor::infAdic()
{
    // In environment 2 the fixed text takes the place of the row's, so the group is written there
    // even when the column is empty.
    const QString fisco = T(m_, "tpAmb") == u"2" ? QStringLiteral("SEM VALOR FISCAL") : B(m_, "infAdFisco");
    if (fisco.isEmpty())
        return;
    l(8, "<infAdic>");
    e(12, "infAdFisco", Aparar(fisco));
    m(12, "infCpl", "infCpl", false);
    l(8, "</infAdic>");
}

void Escritor::exporta()
{
    // The place of shipment decides for the whole group; the state alone does not bring it out.
    if (!P(m_, "xLocEmbarq"))
        return;
    l(8, "<exporta>");
    m(12, "UFEmbarq", "UFEmbarq");
    m(12, "xLocEmbarq", "xLocEmbarq");
    l(8, "</exporta>");
}

} // namespace

// Joins the parts of the access key, left to right, into 2 + 4 + 14 + 2 + 3 + 9 + 1 + 8 = 43
// digits. The check digit is not included. A part that does not fit is refused by name instead of
// being cut, since a cut would shift or falsify the key.
QString ChaveDeAcessoV2(const QString &cUF, const QString &aamm, const QString &cnpj, const QString &serie, const QString &numero,
                        const QString &tipoEmissao, const QString &codigo)
{
    struct Parte {
        const char *Nome;
        QString Valor;
        int Largura;
    };
    const Parte partes[] = {{"o código IBGE do estado da filial", cUF, 2}, {"o ano e mês de emissão", aamm, 4},
                            {"o CNPJ da filial", cnpj, 14},          {"o modelo", QStringLiteral("55"), 2},
                            {"a série", serie.isEmpty() ? QStringLiteral("0") : serie, 3},
                            {"o número", numero, 9},                 {"o tipo de emissão", tipoEmissao, 1},
                            {"o número interno", codigo, 8}};
    QString chave;
    for (const Parte &p : partes) {
        // The emptiness test is needed because all_of() is true for an empty text.
        const bool digitos = !p.Valor.isEmpty() && std::all_of(p.Valor.begin(), p.Valor.end(), [](QChar c) { return c.isDigit(); });
        // Widths 3, 9 and 8 are upper limits and the rest are exact: a number "123" is accepted
        // and padded, while a CNPJ of 13 digits is refused.
        const bool fixa = p.Largura == 2 || p.Largura == 4 || p.Largura == 14 || p.Largura == 1;
        if (!digitos || p.Valor.size() > p.Largura || (fixa && p.Valor.size() != p.Largura))
            throw RecusaNfeV2(QStringLiteral("A chave de acesso não pode ser formada: %1 (\"%2\") deve ter %3 %4.")
                                  .arg(QString::fromUtf8(p.Nome), p.Valor, fixa ? QStringLiteral("exatamente") : QStringLiteral("até"))
                                  .arg(p.Largura == 1 ? QStringLiteral("1 dígito") : QStringLiteral("%1 dígitos").arg(p.Largura)));
        // Zeros fill on the left: the number "123" becomes "000000123", and an empty series, taken
        // as "0", becomes "000".
        chave += p.Valor.rightJustified(p.Largura, u'0');
    }
    return chave;
}

// The checks made before the text is built. MontarXMLNFe() does not call it, so a caller that
// wants these refusals has to run it first. The first problem found is thrown and the later ones
// are not looked at.
void ValidarDados(const DadosNfeV2 &dados, const PedidoNfeV2 &pedido)
{
    const Registro &m = dados.Movimento;
    // Comes first because the tests below read a row that is only meaningful for a document that
    // was found.
    if (!dados.Encontrado)
        throw RecusaNfeV2(QStringLiteral("O documento de número interno %1 não foi encontrado com seu local, filial, natureza da operação e "
                                         "pessoa. Corrija o documento e volte a gerar a NFe.")
                              .arg(pedido.Numint));
    // A foreign recipient is exempt, as destinatario() writes an empty CNPJ for it.
    const bool estrangeiro = B(m, "UFdest") == u"EX";
    if (!estrangeiro && T(m, "CNPJDest").isEmpty() && T(m, "CPFDest").isEmpty())
        throw RecusaNfeV2(QStringLiteral("O cadastro do destinatário não possui CNPJ ou CPF informado. Favor corrigir em Cadastro / Pessoa / "
                                         "Edição, e retornar para gerar a NFe."));
    // FaltaNoItem() answers with the message of what is lacking, and an empty one lets the item
    // pass.
    for (const Registro &it : dados.Itens)
        if (const QString falta = FaltaNoItem(pedido.Filial, T(m, "CRT") == u"1", it); !falta.isEmpty())
            throw RecusaNfeV2(falta);
    // the carrier's document goes as CNPJ (14 digits) or CPF (11): any other length is refused
    const QString transp = B(m, "CNPJTransp");
    // No carrier at all is accepted: transp() then leaves its group out.
    if (!transp.isEmpty() && transp.size() != 14 && transp.size() != 11)
        throw RecusaNfeV2(QStringLiteral("O CNPJ ou CPF \"%1\" da transportadora não tem 14 nem 11 dígitos. Corrija o cadastro da "
                                         "transportadora e volte a gerar a NFe.")
                              .arg(transp));
}

// The writer lives only for this call, so the references it keeps to both arguments are enough.
// RecusaNfeV2 can come out of it for a forbidden character, a returned note without its key or an
// ICMS code without a group.
QStringList MontarXMLNFe(const DadosNfeV2 &dados, const PedidoNfeV2 &pedido)
{
    return Escritor(dados, pedido).Montar();
}

// Ends the lines with CR LF, the last one included. The first pass only measures, two extra per
// line, so that the text grows without reallocating: lines of 6 and 7 characters reserve 17.
QString TextoDasLinhas(const QStringList &linhas)
{
    qsizetype tamanho = 0;
    for (const QString &l : linhas)
        tamanho += l.size() + 2;
    QString texto;
    texto.reserve(tamanho);
    for (const QString &l : linhas) {
        texto += l;
        texto += QLatin1StringView("\r\n");
    }
    return texto;
}

} // namespace nfe::v2
