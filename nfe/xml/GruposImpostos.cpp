// The item's IPI, import tax, PIS and COFINS. The totals add what each item wrote.
#include "nfe/xml/GruposNfe_p.h"

#include "nfe/xml/TabelasNfe.h"

namespace nfe {

std::span<const QStringView> CstsDeIpiTributado()
{
    // Static storage keeps the table alive behind the span that is returned.
    static constexpr QStringView tabela[] = {u"00", u"49", u"50", u"99"};
    return tabela;
}

// The answer is the ending of the group's name: with "PIS", code 01 gives PISAliq. A code not
// listed, an empty one included, falls to Outr.
QString FamiliaDePisCofins(const QString &cst)
{
    if (cst == u"01" || cst == u"02")
        return QStringLiteral("Aliq");
    if (cst == u"03")
        return QStringLiteral("Qtde");
    if (cst == u"04" || cst == u"05" || cst == u"06" || cst == u"07" || cst == u"08" || cst == u"09")
        return QStringLiteral("NT");
    return QStringLiteral("Outr");
}

}

namespace nfe::grupos {

namespace {

QString Tx(const char *s) { return QString::fromUtf8(s); }

bool ipiTributado(const QString &cst)
{
    for (const QStringView c : CstsDeIpiTributado())
        if (c == cst)
            return true;
    return false;
}

}

void IpiEImportacao(EstadoDoConstrutor &e)
{
    const Registro &i = *e.Item;
    // Returns the text it wrote, so that a total can add exactly what the document shows.
    const auto el = [&](int b, const char *tag, const char *coluna) {
        const QString texto = i.Texto(Tx(coluna));
        e.Xml.Valor(b, Tx(tag), texto);
        return texto;
    };
    // An item with no IPI and no IPI CST (neither its own, the customer's nor the product's) has no
    // IPI group, which the layout allows; an empty CST it would refuse.
    if (!e.NFCe() && !i.Texto(Tx("CSTIPI")).isEmpty()) {
        e.Xml.Abrir(13, Tx("IPI"));
        el(17, "cEnq", "EnquadramentoIPI");
        const QString cst = i.Texto(Tx("CSTIPI"));
        // A taxed code carries base, rate and value; another code is written alone and adds
        // nothing to vIPI.
        if (ipiTributado(cst)) {
            e.Xml.Abrir(17, Tx("IPITrib"));
            el(21, "CST", "CSTIPI");
            el(21, "vBC", "vBCIPI");
            el(21, "pIPI", "pIPI");
            e.Somar(Tx("vIPI"), Decimal::DeTexto(el(21, "vIPI", "vIPI")));
            e.Xml.Fechar(17, Tx("IPITrib"));
        } else {
            e.Xml.Abrir(17, Tx("IPINT"));
            el(21, "CST", "CSTIPI");
            e.Xml.Fechar(17, Tx("IPINT"));
        }
        e.Xml.Fechar(13, Tx("IPI"));
    }
    // The flag belongs to the document, so on an import each item has the group, with its own
    // amounts.
    if (e.Movimento.Texto(Tx("eImportacao")) == u"S") {
        e.Xml.Abrir(13, Tx("II"));
        el(17, "vBC", "vBCII");
        el(17, "vDespAdu", "vDespAdu");
        e.Somar(Tx("vII"), Decimal::DeTexto(el(17, "vII", "vII")));
        el(17, "vIOF", "vIOF");
        e.Xml.Fechar(13, Tx("II"));
    }
}

void PisECofins(EstadoDoConstrutor &e)
{
    const Registro &i = *e.Item;
    // Both taxes follow the same rules, and their column, element and total names are put together
    // from the tax's name: "vBC" and "PIS" give vBCPIS.
    for (const char *imp : {"PIS", "COFINS"}) {
        const QString nome = Tx(imp);
        // A one-digit CST is the code with its leading zero, for both taxes: the layout takes two.
        QString cst = i.Texto(Tx("CST") + nome);
        // "1" becomes "01", which belongs to Aliq; without the zero it would fall to Outr.
        if (cst.size() == 1)
            cst.prepend(u'0');
        const QString familia = FamiliaDePisCofins(cst);
        const QString grupo = nome + familia;
        e.Xml.Abrir(13, nome);
        e.Xml.Abrir(17, grupo);
        e.Xml.Valor(21, Tx("CST"), cst);
        // Taxation by quantity is written with zeros and adds nothing to the totals.
        if (familia == u"Qtde") {
            e.Xml.Valor(21, Tx("qBCProd"), Tx("0.00"));
            e.Xml.Valor(21, Tx("vAliqProd"), Tx("0.00"));
            e.Xml.Valor(21, Tx("v") + nome, Tx("0.00"));
        } else if (familia != u"NT") {
            // Reached by Aliq and Outr. An untaxed code (NT) closes its group after the CST.
            e.Xml.Valor(21, Tx("vBC"), i.Texto(Tx("vBC") + nome));
            e.Xml.Valor(21, Tx("p") + nome, i.Texto(Tx("p") + nome));
            const QString valor = i.Texto(Tx("v") + nome);
            e.Xml.Valor(21, Tx("v") + nome, valor);
            e.Somar(Tx("v") + nome, Decimal::DeTexto(valor));
        }
        e.Xml.Fechar(17, grupo);
        e.Xml.Fechar(13, nome);
    }
}

} // namespace nfe::grupos

namespace nfe::grupos {

void IbsECbs(EstadoDoConstrutor &e)
{
    const Registro &i = *e.Item;
    // The complementary rows carry no reform columns, and so no group.
    if (e.Movimento.Texto(Tx("ComReforma")) != u"S" || !i.Tem(Tx("cClassTrib")))
        return;
    const auto el = [&](int b, const char *tag, const char *coluna) {
        const QString texto = i.Texto(Tx(coluna));
        e.Xml.Valor(b, Tx(tag), texto);
        return texto;
    };
    const auto somar = [&](const char *total, const QString &texto) { e.Somar(Tx(total), Decimal::DeTexto(texto)); };
    e.Xml.Abrir(13, Tx("IBSCBS"));
    el(16, "CST", "CSTcClassTrib");
    el(16, "cClassTrib", "cClassTrib");
    // Compared as raw text: it is "0.00", with two places, that marks a row without a base. Such a
    // row keeps its CST and classification and has no amounts.
    if (i.Bruto(Tx("vBCIBSCBS")) != u"0.00") {
        // CST 510 is deferral. It adds the gDif groups and turns the tax amounts into zeros.
        const bool diferido = i.Bruto(Tx("CSTcClassTrib")) == u"510";
        e.Xml.Abrir(16, Tx("gIBSCBS"));
        somar("IBSCBS.vBC", el(20, "vBC", "vBCIBSCBS"));
        // Names the elements and columns of one tax share, so that state IBS, municipal IBS and
        // CBS are written by the same code. The number at the end is the indentation of the value
        // line, which differs between them.
        struct Sub {
            const char *grupo, *p, *pDif, *vDif, *red, *efet, *v, *total;
            int brancosDoValor;
        };
        const auto sub = [&](const Sub &s) {
            e.Xml.Abrir(20, Tx(s.grupo));
            el(23, s.p, s.p);
            if (diferido) {
                e.Xml.Abrir(23, Tx("gDif"));
                el(27, "pDif", s.pDif);
                // The deferred amount is summed under its own key, such as vIBSUF.vDif, and totais
                // must read it by the same name.
                somar((QByteArray(s.total) + ".vDif").constData(), el(27, "vDif", s.vDif));
                e.Xml.Fechar(23, Tx("gDif"));
            }
            // The effective rate is written only beside a reduction; a reduction of "0.00" has no
            // group.
            if (i.Bruto(Tx(s.red)) != u"0.00") {
                e.Xml.Abrir(23, Tx("gRed"));
                el(26, "pRedAliq", s.red);
                el(26, "pAliqEfet", s.efet);
                e.Xml.Fechar(23, Tx("gRed"));
            }
            // Under deferral the whole tax is deferred.
            const QString valor = diferido ? Tx("0.00") : i.Texto(Tx(s.v));
            e.Xml.Valor(s.brancosDoValor, Tx(s.v), valor);
            somar(s.total, valor);
            e.Xml.Fechar(20, Tx(s.grupo));
        };
        sub({"gIBSUF", "pIBSUF", "pDifIBS_UF", "vDifIBS_UF", "pRedAliq_UF", "pAliqEfet_UF", "vIBSUF", "vIBSUF", 24});
        sub({"gIBSMun", "pIBSMun", "pDifIBS_Municipio", "vDifIBS_Municipio", "pRedAliq_Mun", "pAliqEfet_Mun", "vIBSMun", "vIBSMun", 23});
        // The IBS total comes from its own column and not from adding the two shares, and it is
        // zero under deferral as they are. The layout places it between the IBS shares and the
        // CBS.
        const QString vIBS = diferido ? Tx("0.00") : i.Texto(Tx("vIBS"));
        e.Xml.Valor(20, Tx("vIBS"), vIBS);
        somar("vIBS", vIBS);
        sub({"gCBS", "pCBS", "pDifCBS", "vDifCBS", "pRedAliqCBS", "pAliqEfetCBS", "vCBS", "vCBS", 23});
        e.Xml.Fechar(16, Tx("gIBSCBS"));
    }
    e.Xml.Fechar(13, Tx("IBSCBS"));
}

void TotalDoItem(EstadoDoConstrutor &e)
{
    const Registro &i = *e.Item;
    if (e.Movimento.Texto(Tx("ComReforma")) != u"S" || !i.Tem(Tx("vItem")))
        return;
    Decimal total = i.Numero(Tx("vItem"));
    // prod leaves here the freight, insurance and other expenses it put on this item, so it must
    // run first. An item of 100.00 that carries 15.00 of expenses is written as 115.00.
    if (e.ParcelaDeDespesasDoItem.Positivo())
        total = total + e.ParcelaDeDespesasDoItem;
    e.Xml.Valor(9, Tx("vItem"), total.Texto(2));
}

} // namespace nfe::grupos
