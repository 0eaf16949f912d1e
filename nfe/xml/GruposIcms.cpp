// The item's ICMS: one place opens `ICMS`, writes the group of the normal regime (by CST) or of
// the Simples Nacional (by CSOSN), and closes it. A code without a group is refused, never
// written as an empty `ICMS`, which the layout refuses.
#include "nfe/xml/GruposNfe_p.h"

#include "nfe/xml/TabelasNfe.h"

namespace nfe::grupos {

namespace {

using E = EstadoDoConstrutor;
QString C(const char *s) { return QString::fromUtf8(s); }

// For rates that an element must carry even when the column is empty.
QString ouZero(const QString &texto) { return texto.isEmpty() ? QStringLiteral("0.00") : texto; }

// Works on one item for the length of one call. The item and the builder's state are borrowed by
// reference; base and valor are copies, which AbrirImpostoEIcms may raise by the expenses before
// it calls normal or simples.
struct Icms {
    E &e;
    const Registro &i;
    Decimal base, valor; // the working ICMS base and value, with the expenses when they fall here

    QString tx(const char *coluna) const { return i.Texto(C(coluna)); }
    Decimal num(const char *coluna) const { return i.Numero(C(coluna)); }
    void el(const char *tag, const QString &texto) { e.Xml.Valor(21, C(tag), texto); }
    // The short form is for elements whose column has the same name; de() is for those that
    // differ.
    void el(const char *tag) { el(tag, tx(tag)); }
    void de(const char *tag, const char *coluna) { el(tag, tx(coluna)); }
    // Takes the written text rather than the source number, so a total is the sum of the printed
    // lines: a base of 10.005 is written as 10.01 and adds 10.01.
    void somar(const char *total, const QString &escrito) { e.Somar(C(total), Decimal::DeTexto(escrito)); }

    // The working base and value, written at two places; the totals get what was written.
    void vBC()
    {
        el("vBC", base.Texto(2));
        somar("vBC", base.Texto(2));
    }
    void vICMS()
    {
        el("vICMS", valor.Texto(2));
        somar("vICMS", valor.Texto(2));
    }
    // One test decides the FCP lines of the operation, of the substitution and of the withheld
    // tax, which share the pFCP and vFCP columns.
    bool fcp() const { return num("FCP").Positivo(); }

    // The substitution's elements from `modBCST` to `vICMSST`, and its FCP.
    void st(bool comFcp = true)
    {
        el("modBCST");
        // Mode 4 is the added-value margin, the mode here that calls for its percentage.
        if (i.Bruto(C("modBCST")) == u"4")
            el("pMVAST");
        if (num("ReduçãoBCST").Positivo())
            el("pRedBCST");
        el("vBCST");
        el("pICMSST");
        el("vICMSST");
        somar("vBCST", tx("vBCST"));
        somar("vST", tx("vICMSST"));
        // The substitution's FCP has no base column of its own here: it takes the substitution's
        // base.
        if (comFcp && fcp()) {
            de("vBCFCPST", "vBCST");
            de("pFCPST", "pFCP");
            de("vFCPST", "vFCP");
            somar("vFCPST", tx("vFCP"));
        }
    }
    // The FCP of the operation itself (groups 20 and 51, and 00 without its base).
    void fcpProprio(bool comBase)
    {
        if (!fcp())
            return;
        if (comBase)
            el("vBCFCP", base.Texto(2));
        el("pFCP");
        el("vFCP");
        somar("vFCP", tx("vFCP"));
    }
    void retido(const char *sufixo)
    {
        // Tax withheld in an earlier operation is reported on the item, and its FCP alone goes
        // into the document's totals.
        el("vBCSTRet");
        el("pST");
        de("vICMSSubstituto", "vICMSSTRet");
        el("vICMSSTRet");
        if (fcp()) {
            de("vBCFCPSTRet", "vBCST");
            de("pFCPSTRet", "pFCP");
            de("vFCPSTRet", "vFCP");
            somar("vFCPSTRet", tx("vFCP"));
        }
        (void)sufixo;
    }

    void normal(const QString &grupo)
    {
        // The layout fixes the order of elements inside a group, so the order of the calls in each
        // branch matters. A group without a branch below is written with its origin and CST alone.
        e.Xml.Abrir(17, grupo);
        de("orig", "origem");
        // A complementary note is ICMS00 whatever its row's CST, and the group takes only "00".
        if (grupo == u"ICMS00")
            el("CST", C("00"));
        else
            el("CST");
        if (grupo == u"ICMS00") {
            el("modBC");
            vBC();
            el("pICMS");
            vICMS();
            fcpProprio(false);
        } else if (grupo == u"ICMS10") {
            el("modBC");
            vBC();
            el("pICMS");
            vICMS();
            st();
        } else if (grupo == u"ICMS20") {
            el("modBC");
            el("pRedBC", ouZero(tx("pRedBC")));
            vBC();
            el("pICMS");
            vICMS();
            fcpProprio(true);
        } else if (grupo == u"ICMS30") {
            st();
        } else if (grupo == u"ICMS51") {
            // In this group the elements depend on what the row has: a fully deferred item may
            // show no base and no value, and then adds nothing to those totals.
            if (i.Presente(C("modBC")))
                el("modBC");
            if (i.Presente(C("pRedBC")))
                el("pRedBC");
            if (base.Positivo())
                vBC();
            if (i.Presente(C("pICMS")))
                el("pICMS");
            if (valor.Positivo() && num("Diferimento").Positivo())
                el("vICMSOp");
            if (num("AliqDiferimento").Positivo())
                el("pDif");
            if (num("Diferimento").Positivo())
                el("vICMSDif");
            if (valor.Positivo())
                vICMS();
            // The FCP's base is the operation's: written only beside a written base.
            fcpProprio(true);
        } else if (grupo == u"ICMS60") {
            retido("Ret");
        } else if (grupo == u"ICMS70") {
            el("modBC");
            el("pRedBC", ouZero(tx("pRedBC")));
            vBC();
            el("pICMS");
            vICMS();
            st();
        } else if (grupo == u"ICMS90") {
            // The operation's own ICMS is optional here and modBC tells whether the row has it;
            // the substitution is written in both cases.
            if (i.Presente(C("modBC"))) {
                el("modBC");
                vBC();
                // Anything above zero counts here, without the small threshold that Positivo
                // applies.
                if (num("ReduçãoBC").Comparar(Decimal()) > 0)
                    el("pRedBC");
                el("pICMS");
                vICMS();
            }
            st();
        }
        e.Xml.Fechar(17, grupo);
    }

    void simples(const QString &grupo)
    {
        e.Xml.Abrir(17, grupo);
        de("orig", "origem");
        el("CSOSN");
        // The credit closes the groups that have it: 101 takes it alone, 201 and 900 take it after
        // the substitution.
        const auto credito = [&] {
            // No credit rate is a rate of zero: the layout takes no empty rate.
            el("pCredSN", ouZero(tx("pCredSN")));
            el("vCredICMSSN");
        };
        if (grupo == u"ICMSSN101") {
            credito();
        } else if (grupo == u"ICMSSN201") {
            st();
            credito();
        } else if (grupo == u"ICMSSN202") {
            st();
        } else if (grupo == u"ICMSSN500") {
            retido("Ret");
        } else if (grupo == u"ICMSSN900") {
            el("modBC");
            vBC();
            if (num("ReduçãoBC").Comparar(Decimal()) > 0)
                el("pRedBC");
            el("pICMS");
            vICMS();
            // This group leaves out the substitution's FCP, so none reaches the vFCPST total from
            // here.
            st(false);
            credito();
        }
        e.Xml.Fechar(17, grupo);
    }
};

bool mesmoTipo(const QString &tipo, const char *nome)
{
    // Both sides pass through the same Normalizar, so the literals need not be written in
    // normalised form.
    return Registro::Normalizar(tipo) == Registro::Normalizar(C(nome));
}

}

bool TipoSemCargaTributaria(const QString &tipo)
{
    // The item's vTotTrib and the line in the document's totals both depend on this answer, which
    // keeps the two consistent.
    return mesmoTipo(tipo, "Simples remessa") || mesmoTipo(tipo, "Simples Remessa Devolução");
}

// Opens `imposto` and leaves it open, because the other tax writers add their groups inside it;
// fecharImposto closes it.
void AbrirImpostoEIcms(EstadoDoConstrutor &e)
{
    const Registro &i = *e.Item;
    const Registro &m = e.Movimento;
    const QString crt = m.Bruto(C("CRT"));
    if (crt == u"2")
        throw RecusaDoXml(C("Regime tributário 2 (Simples Nacional, excesso de sublimite) não é suportado pela geração"));

    e.Xml.Abrir(9, C("imposto"));
    if (!TipoSemCargaTributaria(e.Pedido.Tipo))
        e.Xml.Valor(13, C("vTotTrib"), i.Texto(C("vTotTrib")));
    e.Somar(C("vTotTrib"), Decimal::DeTexto(i.Texto(C("vTotTrib"))));
    e.Xml.Abrir(13, C("ICMS"));

    // For an item that takes the expenses, a base of 100.00 with an expense base of 20.00 is
    // written as 120.00, and the ICMS of the expenses is added to the value in the same way.
    Icms g{e, i, i.Numero(C("baseICMS")), i.Numero(C("valorICMS"))};
    const Decimal baseDasDespesas = m.Numero(C("BaseICMSDespInc"));
    // itens raises the flag once per document and the first item that takes the expenses lowers
    // it, so they are taxed once. The rates must match, since a group shows one rate for its whole
    // base.
    if (e.DespesaDoICMS && i.Numero(C("aliqICMS")) == m.Numero(C("AliquotaICMSDespesas")) && g.base.Positivo()
        && baseDasDespesas.Positivo()) {
        g.base = g.base + baseDasDespesas;
        g.valor = g.valor + m.Numero(C("ICMSDespInc"));
        e.DespesaDoICMS = false;
    }

    // Builds the exception without raising it; the throw stays visible where the code is refused.
    const auto recusa = [&](const char *campo, const QString &codigo) {
        return RecusaDoXml(QStringLiteral("O item %1 (produto %2) tem %3 \"%4\", que não tem grupo de ICMS na NF-e.")
                               .arg(e.NumeroDoItem)
                               .arg(i.Texto(C("cProd")), C(campo), codigo));
    };
    // Regime 1 is classified by CSOSN, the others by CST. Either lookup gives an empty name for a
    // code without a group.
    if (crt == u"1") {
        const QString csosn = i.Bruto(C("CSOSN"));
        const QString grupo = GrupoIcmsDoCsosn(csosn);
        if (grupo.isEmpty())
            throw recusa("CSOSN", csosn);
        g.simples(grupo);
    } else {
        // A complementary note carries the document's own ICMS, whatever its CST.
        const QString cst = mesmoTipo(e.Pedido.Tipo, "Nota complementar") ? C("00") : i.Bruto(C("CST"));
        const QString grupo = GrupoIcmsDoCst(cst);
        if (grupo.isEmpty())
            throw recusa("CST de ICMS", cst);
        g.normal(grupo);
    }
    e.Xml.Fechar(13, C("ICMS"));
}

void IcmsDoDestino(EstadoDoConstrutor &e)
{
    const Registro &i = *e.Item;
    const Registro &m = e.Movimento;
    const QString &tipo = e.Pedido.Tipo;
    // A sale needs no positive value to pass the first test; a plain shipment or a billing without
    // delivery does.
    const bool comValor = i.Numero(C("ICMSUFDest")).Comparar(Decimal()) > 0;
    const bool passa = mesmoTipo(tipo, "Venda") || ((mesmoTipo(tipo, "Simples remessa") || mesmoTipo(tipo, "Simples faturamento")) && comValor);
    // The group is for an interstate operation with a final consumer who is not a contributor,
    // issued outside the Simples Nacional and not sent abroad. One condition that fails leaves the
    // item without it.
    if (!passa || m.Texto(C("UF")) == m.Texto(C("UFdest")) || m.Texto(C("indIEDest")) != u"9" || m.Texto(C("indFinal")) != u"1"
        || m.Texto(C("eSimplesNacional")) != u"N" || m.Bruto(C("UFdest")) == u"EX")
        return;
    e.Xml.Abrir(13, C("ICMSUFDest"));
    const auto el = [&](const char *tag, const char *coluna) { e.Xml.Valor(17, C(tag), i.Texto(C(coluna))); };
    el("vBCUFDest", "vBCUFDest");
    // The FCP is charged on the same base as the destination's ICMS, so one column feeds both
    // elements.
    el("vBCFCPUFDest", "vBCUFDest");
    el("pFCPUFDest", "pFCPUFDest");
    el("pICMSUFDest", "pICMSUFDest");
    el("pICMSInter", "pICMSInter");
    el("pICMSInterPart", "pICMSInterPart");
    el("vFCPUFDest", "vFCPUFDest");
    el("vICMSUFDest", "vICMSUFDest");
    el("vICMSUFRemet", "vICMSUFRemet");
    e.Xml.Fechar(13, C("ICMSUFDest"));
    // The shares are totalled but not their bases: the document's totals have lines for these
    // three amounts.
    for (const char *total : {"vFCPUFDest", "vICMSUFDest", "vICMSUFRemet"})
        e.Somar(C(total), Decimal::DeTexto(i.Texto(C(total))));
}

} // namespace nfe::grupos
