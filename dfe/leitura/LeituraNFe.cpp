/*
 * Turns the bytes of an NF-e into plain Qt and decimal values, so that no libxml2 node outlives
 * the call. The text is brought to UTF-8, parsed and, unless the caller waives it, checked against
 * its signature; then the header, issuer, items, totals and instalments are copied one after
 * another. The small lookup helpers take a null node and answer null or empty, which lets them be
 * chained without tests. A refusal returns early with its reason, while an absent required element
 * does not stop the reading and is only noted in `Faltando`, which the caller must check.
 */
#include "dfe/leitura/LeituraNFe.h"

#include "nfe/servico/AssinaturaXml.h"
#include "Sf/impostos/XMLDaNFe.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>

namespace dfe {

namespace {

constexpr FinalidadeDaNFe kFinalidades[] = {
    {"1", "Normal"},
    {"2", "Complementar"},
    {"3", "Ajuste"},
    {"4", "Devolução"},
};

bool lnEh(xmlNodePtr n, const char *nome) { return n && n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome); }

// Looks at direct children only. A null `pai` gives null, so in lnFilho(lnFilho(inf, "total"),
// "ICMSTot") either level may be absent.
xmlNodePtr lnFilho(xmlNodePtr pai, const char *nome)
{
    for (xmlNodePtr n = pai ? pai->children : nullptr; n; n = n->next)
        if (lnEh(n, nome))
            return n;
    return nullptr;
}

// The first element of the name at any depth.
xmlNodePtr lnProcurar(xmlNodePtr no, const char *nome)
{
    // Depth first, in document order, and the siblings after `no` are searched too. Started at the
    // root, it finds infNFe whether the root is NFe or nfeProc.
    for (xmlNodePtr n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        if (lnEh(n, nome))
            return n;
        if (xmlNodePtr f = lnProcurar(n->children, nome))
            return f;
    }
    return nullptr;
}

// An absent element and an empty one both give an empty string; `exigir` in LerNFe is what tells
// that an element is absent.
QString lnTexto(xmlNodePtr pai, const char *nome)
{
    xmlNodePtr n = lnFilho(pai, nome);
    if (!n)
        return {};
    // libxml2 hands over an allocated copy, to be released with xmlFree once QString has taken the
    // text.
    xmlChar *c = xmlNodeGetContent(n);
    const QString t = QString::fromUtf8(reinterpret_cast<const char *>(c)).trimmed();
    xmlFree(c);
    return t;
}

// An absent or empty element gives the default Decimal, so DeTexto is not called with empty text.
nfe::Decimal lnValor(xmlNodePtr pai, const char *nome)
{
    const QString t = lnTexto(pai, nome);
    return t.isEmpty() ? nfe::Decimal() : nfe::Decimal::DeTexto(t);
}

// Only the first ten characters count: "2024-03-05T23:30:00-03:00" gives 5 March 2024, the
// issuer's local day, with no conversion by the offset. Text that is no date gives an invalid
// QDate.
QDate lnData(const QString &t) { return QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd")); }

// The one group inside ICMS, whichever it is; ST is that group's vICMSST where it has one.
IcmsLido lnIcms(xmlNodePtr imposto)
{
    IcmsLido r;
    xmlNodePtr grupo = nullptr;
    // Text nodes, such as the line breaks of an indented file, are passed over; the first element
    // ends the loop.
    if (xmlNodePtr i = lnFilho(imposto, "ICMS"))
        for (xmlNodePtr n = i->children; n && !grupo; n = n->next)
            if (n->type == XML_ELEMENT_NODE)
                grupo = n;
    if (!grupo)
        return r;
    r.Grupo = QString::fromUtf8(reinterpret_cast<const char *>(grupo->name));
    r.Origem = lnTexto(grupo, "orig");
    r.CST = lnTexto(grupo, "CST");
    if (r.CST.isEmpty())
        r.CST = lnTexto(grupo, "CSOSN");
    r.vBC = lnValor(grupo, "vBC");
    r.pICMS = lnValor(grupo, "pICMS");
    r.vICMS = lnValor(grupo, "vICMS");
    r.pRedBC = lnValor(grupo, "pRedBC");
    r.vBCST = lnValor(grupo, "vBCST");
    r.pICMSST = lnValor(grupo, "pICMSST");
    r.vICMSST = lnValor(grupo, "vICMSST");
    return r;
}

} // namespace

std::span<const FinalidadeDaNFe> FinalidadesDaNFe() { return kFinalidades; }

// An unknown or empty code also answers "Normal", so the text alone does not prove that finNFe was
// 1.
QString DescricaoDaFinalidade(const QString &finNFe)
{
    for (const auto &f : kFinalidades)
        if (finNFe.trimmed() == QLatin1String(f.Codigo))
            return QString::fromUtf8(f.Descricao);
    return QStringLiteral("Normal");
}

LeituraDaNFe LerNFe(const QByteArray &arquivo, bool verificarAssinatura)
{
    LeituraDaNFe r;
    // the text of a file of any encoding; the signature covers the text, not its bytes
    const QByteArray xml = sf::XMLEmUTF8(arquivo);
    // The owner frees the tree on every return, and the raw nodes below are valid only while it
    // lives. "UTF-8" is passed because the text was already converted, whatever its prolog
    // declares; NONET keeps the parser off the network.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(xmlReadMemory(xml.constData(), int(xml.size()), nullptr, "UTF-8", XML_PARSE_NONET),
                                                       &xmlFreeDoc);
    xmlNodePtr raiz = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    xmlNodePtr inf = raiz ? lnProcurar(raiz, "infNFe") : nullptr;
    // Text that does not parse ends here too, as `raiz` is then null.
    if (!inf) {
        r.Recusa = QStringLiteral("O arquivo não contém uma NF-e.");
        return r;
    }
    if (verificarAssinatura) {
        // A plain byte search, made first so that an unsigned note gets its own message instead of
        // a failed verification.
        if (!xml.contains("Signature")) {
            r.Recusa = QStringLiteral("A NF-e não está assinada.");
            return r;
        }
        const auto v = nfe::VerificarAssinaturaXml(xml);
        if (!v.Valida) {
            r.Recusa = QStringLiteral("A assinatura da NF-e não confere: %1").arg(v.Motivo);
            return r;
        }
    }
    NotaLida &n = r.Nota;
    n.Raiz = QString::fromUtf8(reinterpret_cast<const char *>(raiz->name));
    // Walks a path such as "prod/qCom" step by step from `pai`; after one absent step the rest
    // stays null and the whole path is noted, "det[2]/prod/qCom" for item 2. It tests presence
    // only: an empty element passes.
    const auto exigir = [&n](xmlNodePtr pai, const char *caminho, const QString &prefixo = {}) {
        xmlNodePtr no = pai;
        for (const QByteArray &parte : QByteArray(caminho).split('/'))
            no = no ? lnFilho(no, parte.constData()) : nullptr;
        if (!no)
            n.Faltando << prefixo + QString::fromLatin1(caminho);
        return no;
    };
    for (const char *c : {"ide/nNF", "ide/serie", "ide/mod", "ide/dhEmi", "total/ICMSTot/vNF", "total/ICMSTot/vST"})
        exigir(inf, c);
    // A party known by CPF is noted as "emit/CNPJ (CPF)", distinct from "emit/CNPJ", which means
    // that neither was found.
    for (const char *c : {"emit", "dest"}) {
        if (lnFilho(lnFilho(inf, c), "CPF"))
            n.Faltando << QString::fromLatin1(c) + QStringLiteral("/CNPJ (CPF)");
        else
            exigir(inf, (QByteArray(c) + "/CNPJ").constData());
    }
    // The Id is the key preceded by "NFe"; without the attribute the key stays empty.
    xmlChar *id = xmlGetProp(inf, BAD_CAST "Id");
    n.Chave = QString::fromUtf8(reinterpret_cast<const char *>(id)).trimmed();
    xmlFree(id);
    if (n.Chave.startsWith(u"NFe"))
        n.Chave = n.Chave.mid(3);
    xmlNodePtr ide = lnFilho(inf, "ide");
    n.Modelo = lnTexto(ide, "mod");
    n.Serie = lnTexto(ide, "serie");
    n.Numero = lnTexto(ide, "nNF");
    n.NaturezaOperacao = lnTexto(ide, "natOp");
    n.Finalidade = lnTexto(ide, "finNFe");
    n.TipoNF = lnTexto(ide, "tpNF");
    // dEmi, a bare date, serves when dhEmi is empty; "ide/dhEmi" is still noted in `Faltando` if
    // that element is absent.
    n.Emissao = lnData(lnTexto(ide, "dhEmi").isEmpty() ? lnTexto(ide, "dEmi") : lnTexto(ide, "dhEmi"));
    xmlNodePtr emitNo = lnFilho(inf, "emit");
    EmitenteLido &e = n.Emitente;
    e.CNPJ = lnTexto(emitNo, "CNPJ");
    e.CPF = lnTexto(emitNo, "CPF");
    e.Nome = lnTexto(emitNo, "xNome");
    e.Fantasia = lnTexto(emitNo, "xFant");
    e.IE = lnTexto(emitNo, "IE");
    xmlNodePtr end = lnFilho(emitNo, "enderEmit");
    e.Logradouro = lnTexto(end, "xLgr");
    e.Numero = lnTexto(end, "nro");
    e.Complemento = lnTexto(end, "xCpl");
    e.Bairro = lnTexto(end, "xBairro");
    e.CodigoMunicipio = lnTexto(end, "cMun");
    e.Municipio = lnTexto(end, "xMun");
    e.UF = lnTexto(end, "UF");
    e.CEP = lnTexto(end, "CEP");
    e.Fone = lnTexto(end, "fone");
    e.Pais = lnTexto(end, "xPais");
    xmlNodePtr dest = lnFilho(inf, "dest");
    // The field may therefore hold a CPF, in which case `Faltando` has "dest/CNPJ (CPF)".
    n.CNPJDestinatario = lnTexto(dest, "CNPJ").isEmpty() ? lnTexto(dest, "CPF") : lnTexto(dest, "CNPJ");
    for (xmlNodePtr det = inf->children; det; det = det->next) {
        if (!lnEh(det, "det"))
            continue;
        ItemLido i;
        xmlChar *nItem = xmlGetProp(det, BAD_CAST "nItem");
        // Without a numeric nItem this is 0, and the item's absent elements are noted under
        // "det[0]/".
        i.Numero = QByteArray(reinterpret_cast<const char *>(nItem)).toInt();
        xmlFree(nItem);
        const QString noItem = QStringLiteral("det[%1]/").arg(i.Numero);
        const bool temProd = lnFilho(det, "prod") != nullptr;
        // When `prod` itself is absent only "prod" is noted, not its four children as well;
        // `imposto` is checked either way.
        for (const char *c : {"prod", "prod/cProd", "prod/xProd", "prod/qCom", "prod/vUnCom", "imposto"})
            if (temProd || qstrncmp(c, "prod/", 5) != 0)
                exigir(det, c, noItem);
        xmlNodePtr prod = lnFilho(det, "prod");
        i.Codigo = lnTexto(prod, "cProd");
        i.EAN = lnTexto(prod, "cEAN");
        i.Descricao = lnTexto(prod, "xProd");
        i.NCM = lnTexto(prod, "NCM");
        i.CFOP = lnTexto(prod, "CFOP");
        i.Unidade = lnTexto(prod, "uCom");
        i.Quantidade = lnValor(prod, "qCom");
        i.ValorUnitario = lnValor(prod, "vUnCom");
        i.ValorProduto = lnValor(prod, "vProd");
        i.Desconto = lnValor(prod, "vDesc");
        i.Frete = lnValor(prod, "vFrete");
        i.Seguro = lnValor(prod, "vSeg");
        i.Outros = lnValor(prod, "vOutro");
        xmlNodePtr imposto = lnFilho(det, "imposto");
        i.Icms = lnIcms(imposto);
        i.vIPI = lnValor(lnFilho(lnFilho(imposto, "IPI"), "IPITrib"), "vIPI");
        n.Itens.push_back(std::move(i));
    }
    xmlNodePtr tot = lnFilho(lnFilho(inf, "total"), "ICMSTot");
    TotaisLidos &t = n.Totais;
    t.vBC = lnValor(tot, "vBC");
    t.vICMS = lnValor(tot, "vICMS");
    t.vBCST = lnValor(tot, "vBCST");
    t.vST = lnValor(tot, "vST");
    t.vProd = lnValor(tot, "vProd");
    t.vFrete = lnValor(tot, "vFrete");
    t.vSeg = lnValor(tot, "vSeg");
    t.vDesc = lnValor(tot, "vDesc");
    t.vOutro = lnValor(tot, "vOutro");
    t.vIPI = lnValor(tot, "vIPI");
    t.vNF = lnValor(tot, "vNF");
    // The walk starts at the first child of cobr, so other elements there are skipped by name.
    // Without cobr, or without a dup in it, there are no instalments.
    for (xmlNodePtr dup = lnFilho(lnFilho(inf, "cobr"), "dup") ? lnFilho(inf, "cobr")->children : nullptr; dup; dup = dup->next) {
        if (!lnEh(dup, "dup"))
            continue;
        n.Parcelas.push_back({lnTexto(dup, "nDup"), lnData(lnTexto(dup, "dVenc")), lnValor(dup, "vDup")});
    }
    // Searched from the root because the protocol stands beside NFe in nfeProc, outside infNFe.
    if (xmlNodePtr prot = lnProcurar(raiz, "infProt"))
        n.Protocolo = lnTexto(prot, "nProt");
    // Set last, so a refused note is never marked as read.
    r.Lida = true;
    return r;
}

} // namespace dfe
