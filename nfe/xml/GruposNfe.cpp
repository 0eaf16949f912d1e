/*
 * Writes the invoice's groups from the rows loaded into a shared EstadoDoConstrutor, one function
 * per group, and registers those functions with their positions. The item loop resets the running
 * totals and runs the item writers on each item, and they add to the totals the amounts they
 * write. The totals group then checks those sums against the document's own figures and prints
 * them, so it depends on the items having been written. Data the layout would refuse stops the
 * generation with a RecusaDoXml, whose message tells the operator what to correct.
 */
#include "nfe/xml/GruposNfe_p.h"

#include "nfe/xml/LeituraNfe_p.h"
#include "nfe/xml/TabelasNfe.h"

#include <unordered_map>

namespace nfe::grupos {

namespace {

using E = EstadoDoConstrutor;
// The writers name their elements and columns by literals: each made a QString once, by its
// address (a literal's is its own for the program's life).
const QString &L(const char *s)
{
    // Each thread has its own cache, so no lock is needed, and the references stay good because an
    // unordered_map does not move its elements when it grows. Pass only literals: a reused buffer
    // would find the text first stored under its address.
    thread_local std::unordered_map<const char *, QString> feitos;
    auto it = feitos.find(s);
    if (it == feitos.end())
        it = feitos.emplace(s, QString::fromUtf8(s)).first;
    return it->second;
}

// Value lines of a row: always, when present, when present after trimming.
void valor(E &e, const Registro &r, int b, const char *tag, const char *coluna = nullptr)
{
    // Without a column name the tag serves as one. The line is written even when the text is
    // empty, so this form is for elements the group must have.
    e.Xml.Valor(b, L(tag), r.Texto(L(coluna ? coluna : tag)));
}
void sePresente(E &e, const Registro &r, int b, const char *tag, const char *coluna = nullptr)
{
    if (r.Presente(L(coluna ? coluna : tag)))
        valor(e, r, b, tag, coluna);
}
void seAparado(E &e, const Registro &r, int b, const char *tag, const char *coluna = nullptr)
{
    if (r.PresenteAposAparar(L(coluna ? coluna : tag)))
        valor(e, r, b, tag, coluna);
}

// ---- ide and the referenced documents ----

void referencias(E &e)
{
    const Registro &m = e.Movimento;
    const QString &tipo = e.Pedido.Tipo;
    // Only documents of the DOCREC table can refer to paper notes and receipts; for the others a
    // reference without an access key is passed over.
    const bool receber = e.Pedido.Tabela == TabelaDoDocumento::DOCREC;
    for (const Registro &r : e.Referencias) {
        if (!receber) {
            if (r.Presente(L("refNFe"))) {
                e.Xml.Abrir(12, L("NFref"));
                e.Xml.Valor(16, L("refNFe"), r.Texto(L("refNFe")));
                e.Xml.Fechar(12, L("NFref"));
            }
            continue;
        }
        // A sale tied to fiscal printer receipts is settled first, by the document's kind, before
        // the row's key or model is looked at.
        if (tipo == u"NF vinculada a ECF") {
            e.Xml.Abrir(12, L("NFref"));
            e.Xml.Abrir(16, L("refECF"));
            valor(e, r, 20, "mod");
            valor(e, r, 20, "nECF");
            valor(e, r, 20, "nCOO");
            e.Xml.Fechar(16, L("refECF"));
            e.Xml.Fechar(12, L("NFref"));
            continue;
        }
        // An access key identifies the note by itself, so none of the other columns is needed.
        if (r.Presente(L("refNFe"))) {
            e.Xml.Abrir(12, L("NFref"));
            e.Xml.Valor(16, L("refNFe"), r.Texto(L("refNFe")));
            e.Xml.Fechar(12, L("NFref"));
            continue;
        }
        const QString mod = r.Bruto(L("mod"));
        // Model 55 is the electronic invoice, which has to be referenced by its key. Falling
        // through would describe it as a paper note.
        if ((tipo == u"Devolução" || tipo == u"Simples Remessa Devolução") && mod == u"55")
            throw RecusaDoXml(QStringLiteral("Erro na geração do XML: a nota fiscal de entrada (número interno %1) referenciada neste documento "
                                             "é eletrônica e precisa ter sua Chave informada na guia Manutenção em 'Cadastro/Entrada/Para estoque...'.")
                                  .arg(r.Texto(L("Numint"))));
        e.Xml.Abrir(12, L("NFref"));
        // A printer coupon: the row has no printer number, so 1 is written, and the note's number
        // serves as the coupon's counter.
        if (mod == u"2D") {
            e.Xml.Abrir(16, L("refECF"));
            valor(e, r, 20, "mod");
            e.Xml.Literal(L("                    <nECF>1</nECF>"));
            valor(e, r, 20, "nCOO", "nNF");
            // On a return, a rural producer's note has a group of its own, recognised by the
            // supplier's flag or by model 04.
            e.Xml.Fechar(16, L("refECF"));
        } else if (tipo == u"Devolução" && (r.Bruto(L("eProdutorRural")) == u"S" || mod == u"04")) {
            e.Xml.Abrir(16, L("refNFP"));
            valor(e, r, 20, "cUF");
            valor(e, r, 20, "AAMM");
            // Fourteen characters make a company's number; another length is written as a person's
            // CPF.
            valor(e, r, 16, r.Bruto(L("CNPJ")).size() == 14 ? "CNPJ" : "CPF", "CNPJ");
            valor(e, r, 20, "IE");
            valor(e, r, 20, "mod");
            valor(e, r, 20, "serie");
            valor(e, r, 20, "nNF");
            e.Xml.Fechar(16, L("refNFP"));
        } else {
            // What is left is an ordinary paper note. The list follows the order the layout asks
            // for.
            e.Xml.Abrir(16, L("refNF"));
            for (const char *c : {"cUF", "AAMM", "CNPJ", "mod", "serie", "nNF"})
                valor(e, r, 20, c);
            e.Xml.Fechar(16, L("refNF"));
        }
        e.Xml.Fechar(12, L("NFref"));
    }
    (void)m;
}

void ide(E &e)
{
    const Registro &m = e.Movimento;
    const bool nfce = e.NFCe();
    e.Xml.Abrir(8, L("ide"));
    valor(e, m, 12, "cUF");
    valor(e, m, 12, "cNF");
    valor(e, m, 12, "natOp");
    // Model and emission type come from the request, not from the document's row.
    e.Xml.Valor(12, L("mod"), QString::number(e.Pedido.Modelo));
    valor(e, m, 12, "serie");
    valor(e, m, 12, "nNF");
    // The consumer invoice reads its issue time from its own column, under the same element, and
    // has no time of departure.
    valor(e, m, 12, "dhEmi", nfce ? "dhEmiNFCe" : "dhEmi");
    if (!nfce)
        sePresente(e, m, 12, "dhSaiEnt");
    valor(e, m, 12, "tpNF");
    valor(e, m, 12, "idDest");
    valor(e, m, 12, "cMunFG");
    // Format 4 is the receipt of a consumer invoice, whatever format the row names.
    if (nfce)
        e.Xml.Valor(12, L("tpImp"), L("4"));
    else
        valor(e, m, 12, "tpImp");
    e.Xml.Valor(12, L("tpEmis"), e.Pedido.TipoEmissao);
    valor(e, m, 12, "cDV");
    valor(e, m, 12, "tpAmb");
    valor(e, m, 12, "finNFe");
    valor(e, m, 12, "indFinal");
    valor(e, m, 12, "indPres");
    const QString pres = m.Texto(L("indPres"));
    // Needed from a given issue date on, and only for the presence codes listed here, which are
    // sales made at a distance. The value 0 says that no marketplace took part.
    if (DataVale(ChaveDeData::IndIntermed, m.Valor(L("DataEmi")).toDateTime()) && m.Presente(L("indPres"))
        && (pres == u"9" || pres == u"2" || pres == u"3" || pres == u"4"))
        e.Xml.Literal(L("            <indIntermed>0</indIntermed>"));
    e.Xml.Literal(L("            <procEmi>0</procEmi>"));
    e.Xml.Literal(L("            <verProc>13.5.22</verProc>"));
    const QString tp = e.Pedido.TipoEmissao;
    // A contingency emission must say when it began and why; normal emission has neither line.
    if (tp == u"2" || tp == u"3" || tp == u"5" || tp == u"6" || tp == u"7" || tp == u"9") {
        e.Xml.Valor(12, L("dhCont"), leitura::DataHoraNoLeiaute(e.Pedido.DataHoraContingencia, e.Pedido.Fuso));
        e.Xml.Valor(12, L("xJust"), e.Pedido.JustificativaContingencia);
    }
    // The references belong inside `ide`, after its other elements, so they are written before it
    // is closed.
    referencias(e);
    e.Xml.Fechar(8, L("ide"));
}

// ---- emit and dest ----

void emitente(E &e)
{
    const Registro &m = e.Movimento;
    e.Xml.Abrir(8, L("emit"));
    // Eleven characters make a person's CPF; another length is written as a CNPJ.
    valor(e, m, 12, m.Texto(L("CNPJ")).size() == 11 ? "CPF" : "CNPJ", "CNPJ");
    valor(e, m, 12, "xNome");
    e.Xml.Abrir(12, L("enderEmit"));
    valor(e, m, 16, "xLgr");
    valor(e, m, 16, "nro");
    seAparado(e, m, 16, "xCpl");
    valor(e, m, 16, "xBairro");
    valor(e, m, 16, "cMun");
    valor(e, m, 16, "xMun");
    valor(e, m, 16, "UF");
    seAparado(e, m, 16, "CEP");
    seAparado(e, m, 16, "cPais");
    seAparado(e, m, 16, "xPais");
    seAparado(e, m, 16, "fone", "Fone");
    e.Xml.Fechar(12, L("enderEmit"));
    valor(e, m, 12, "IE");
    seAparado(e, m, 12, "IEST");
    // The activity code depends on the municipal registration in the layout, so without the
    // registration it is left out too.
    if (m.Presente(L("IM"))) {
        valor(e, m, 12, "IM");
        seAparado(e, m, 12, "CNAE");
    }
    valor(e, m, 12, "CRT");
    e.Xml.Fechar(8, L("emit"));
}

void dest(E &e)
{
    const Registro &m = e.Movimento;
    if (e.NFCe() && !m.Presente(L("CPFdest")) && !m.Presente(L("CNPJdest")))
        return; // a consumer not identified
    // UF "EX" marks a recipient abroad: no CNPJ or state registration is written, and the
    // municipality is replaced by the codes for a foreign place.
    const bool exterior = m.Bruto(L("UFdest")) == u"EX";
    e.Xml.Abrir(8, L("dest"));
    if (m.Presente(L("CNPJdest")) && !exterior)
        valor(e, m, 12, "CNPJ", "CNPJdest");
    if (m.Presente(L("CPFdest")))
        valor(e, m, 12, "CPF", "CPFdest");
    // A foreign recipient without a document still needs an identification element, which the
    // layout accepts empty.
    if (m.Presente(L("idEstrangeiro")))
        valor(e, m, 12, "idEstrangeiro");
    else if (exterior)
        e.Xml.Literal(L("            <idEstrangeiro></idEstrangeiro>"));
    // In the test environment the authority asks for this fixed name in place of the recipient's.
    if (m.Texto(L("tpAmb")) == u"2")
        e.Xml.Literal(L("            <xNome>NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL</xNome>"));
    else
        valor(e, m, 12, "xNome", "xNomedest");
    // A consumer of an NFC-e registered without a street is named without an address, which
    // the layout leaves optional there, rather than with an empty street it refuses.
    if (!e.NFCe() || m.PresenteAposAparar(L("xLgrdest"))) {
        e.Xml.Abrir(12, L("enderDest"));
        valor(e, m, 16, "xLgr", "xLgrdest");
        valor(e, m, 16, "nro", "nrodest");
        seAparado(e, m, 16, "xCpl", "xCpldest");
        sePresente(e, m, 16, "xBairro", "xBairrodest");
        if (exterior)
            e.Xml.Literal(L("                <cMun>9999999</cMun>"));
        else
            sePresente(e, m, 16, "cMun", "cMundest");
        if (exterior)
            e.Xml.Literal(L("                <xMun>EXTERIOR</xMun>"));
        else
            valor(e, m, 16, "xMun", "xMundest");
        valor(e, m, 16, "UF", "UFdest");
        sePresente(e, m, 16, "CEP", "CEPdest");
        sePresente(e, m, 16, "cPais", "cPaisdest");
        sePresente(e, m, 16, "xPais", "xPaisdest");
        sePresente(e, m, 16, "fone", "fonedest");
        e.Xml.Fechar(12, L("enderDest"));
    }
    valor(e, m, 12, "indIEDest");
    // A contributor (1) has the line even if the number is empty, while a non-contributor (9) has
    // it only with a real number. Other codes, such as 2 for exempt, have none.
    const QString ind = m.Bruto(L("indIEDest"));
    // "ISENTO" is no registration number: a non-contributor's exemption is told by indIEDest alone.
    if (!exterior && (ind == u"1" || (ind == u"9" && m.Presente(L("IEdest")) && m.Texto(L("IEdest")).compare(u"ISENTO", Qt::CaseInsensitive) != 0)))
        valor(e, m, 12, "IE", "IEdest");
    sePresente(e, m, 16, "ISUF");
    sePresente(e, m, 16, "email");
    e.Xml.Fechar(8, L("dest"));
}

// ---- delivery place and authorised downloaders ----

void entrega(E &e)
{
    const Registro &m = e.Movimento;
    // The delivery street tells whether there is a separate place of delivery; without it the
    // group is left out.
    if (!m.Presente(L("xLgrEnt")))
        return;
    e.Xml.Abrir(8, L("entrega"));
    // The receiver of the goods is the recipient: its CPF when it is a person.
    if (m.Presente(L("CPFdest")) && !m.Presente(L("CNPJdest")))
        valor(e, m, 12, "CPF", "CPFdest");
    else
        valor(e, m, 12, "CNPJ", "CNPJdest");
    valor(e, m, 12, "xLgr", "xLgrEnt");
    valor(e, m, 12, "nro", "nroEnt");
    sePresente(e, m, 12, "xCpl", "xCplEnt");
    valor(e, m, 12, "xBairro", "xBairroEnt");
    valor(e, m, 12, "cMun", "cMunEnt");
    valor(e, m, 12, "xMun", "xMunEnt");
    valor(e, m, 12, "UF", "UFEnt");
    e.Xml.Fechar(8, L("entrega"));
}

void autXML(E &e)
{
    const Registro &m = e.Movimento;
    // Decided by the branch's state alone and separate from the accountant's entry below, so a
    // document may have both.
    if (e.Filial.Bruto(L("ESTADO")) == u"BA") {
        e.Xml.Abrir(8, L("autXML"));
        e.Xml.Literal(L("            <CNPJ>13937073000156</CNPJ>"));
        e.Xml.Fechar(8, L("autXML"));
    }
    const QString cnpj = m.Bruto(L("CNPJContabilista")), cpf = m.Bruto(L("CPFContabilista"));
    if ((!cnpj.isEmpty() || !cpf.isEmpty()) && cnpj != m.Bruto(L("CNPJdest")) && cpf != m.Bruto(L("CPFdest"))) {
        e.Xml.Abrir(8, L("autXML"));
        // The CNPJ wins when the accountant has both numbers registered.
        if (cnpj.isEmpty())
            e.Xml.Valor(12, L("CPF"), cpf);
        else
            e.Xml.Valor(12, L("CNPJ"), cnpj);
        e.Xml.Fechar(8, L("autXML"));
    }
}

// ---- the items ----

void itens(E &e)
{
    // The item writers add to these sums, so a second generation from the same state would count
    // the first one again without the reset.
    e.Totais.clear();
    // The two flags are independent: prod lowers one when it writes the expenses, and the ICMS
    // writer lowers the other when it taxes them, which may happen on a later item if the chosen
    // one has no base.
    e.DespesasPendentes = true;
    e.DespesaDoICMS = true;
    // The expenses must land on some item, or the invoice's total would leave them out.
    e.ItemDasDespesas = 1;
    for (size_t k = 0; k < e.Itens.size(); ++k) {
        const Registro &i = e.Itens[k];
        // The first item taxed at the expenses' rate is chosen, or under the Simples Nacional the
        // first with CSOSN 500. If none matches, the first item stays chosen.
        if (i.Numero(L("aliqICMS")) == e.Movimento.Numero(L("AliquotaICMSDespesas"))
            || (e.Movimento.Texto(L("CRT")) == u"1" && i.Texto(L("CSOSN")) == u"500")) {
            // The loop counts from 0 and nItem from 1, so index 2 is item 3.
            e.ItemDasDespesas = int(k) + 1;
            break;
        }
    }
    int n = 1;
    for (const Registro &item : e.Itens) {
        // The item writers reach the current row through this pointer, which is set for the length
        // of the loop and cleared after it.
        e.Item = &item;
        e.NumeroDoItem = n;
        // Cleared for each item, or the share given to one would be added again to the vItem of
        // those that follow.
        e.ParcelaDeDespesasDoItem = Decimal();
        e.Xml.Literal(QStringLiteral("     <det nItem=\"%1\">").arg(n));
        for (const EscritorRegistrado &w : EscritoresDoItem()) {
            try {
                w.Escrever(e);
            } catch (const RecusaDoXml &) {
                // A refusal already carries a message for the operator, so it goes on unchanged.
                // This handler must stand before the general one, which would wrap it.
                throw;
            } catch (const std::exception &x) {
                // Whatever fails inside an item is told with the item, so the operator knows where.
                throw RecusaDoXml(QStringLiteral("Erro na geração do XML no item %1 (produto %2), grupo %3: %4")
                                      .arg(n)
                                      .arg(item.Texto(L("cProd")), w.Nome, QString::fromUtf8(x.what())));
            }
        }
        e.Xml.Literal(L("     </det>"));
        ++n;
    }
    e.Item = nullptr;
}

void prod(E &e)
{
    const Registro &i = *e.Item;
    const Registro &m = e.Movimento;
    e.Xml.Abrir(9, L("prod"));
    valor(e, i, 13, "cProd");
    valor(e, i, 13, "cEAN");
    // The consumer invoice's test environment asks for this text as the product's name.
    if (e.NFCe() && m.Texto(L("tpAmb")) == u"2")
        e.Xml.Valor(13, L("xProd"), L("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"));
    else
        valor(e, i, 13, "xProd");
    valor(e, i, 13, "NCM");
    sePresente(e, i, 13, "CEST");
    sePresente(e, i, 13, "cBenef");
    sePresente(e, i, 13, "EXTIPI");
    valor(e, i, 13, "CFOP");
    valor(e, i, 13, "uCom");
    valor(e, i, 13, "qCom");
    valor(e, i, 13, "vUnCom");
    valor(e, i, 13, "vProd");
    valor(e, i, 13, "cEANTrib");
    valor(e, i, 13, "uTrib");
    valor(e, i, 13, "qTrib");
    valor(e, i, 13, "vUnTrib");
    // The document's expenses go whole on the first item that qualifies.
    const bool qualifica = e.DespesasPendentes && e.NumeroDoItem == e.ItemDasDespesas;
    // The layout's order is freight, insurance, discount, other expenses. That is why the item's
    // own discount is written between the document's amounts here and again in the other branch.
    if (qualifica) {
        for (const auto &[coluna, tag, total] : {std::tuple{"Frete", "vFrete", "vFrete"}, std::tuple{"Seguro", "vSeg", "vSeg"}}) {
            if (m.Numero(L(coluna)).Positivo()) {
                valor(e, m, 13, tag);
                // Kept for TotalDoItem, which adds the share to the item's vItem later in the same
                // pass.
                e.ParcelaDeDespesasDoItem = e.ParcelaDeDespesasDoItem + m.Numero(L(coluna));
                e.Somar(L(total), m.Numero(L(coluna)));
            }
        }
        sePresente(e, i, 13, "vDesc");
        if (m.Numero(L("Despesas")).Positivo()) {
            valor(e, m, 13, "vOutro");
            e.ParcelaDeDespesasDoItem = e.ParcelaDeDespesasDoItem + m.Numero(L("Despesas"));
            e.Somar(L("vOutro"), m.Numero(L("Despesas")));
        }
        // Lowered once the expenses are written, so they cannot land on a second item.
        e.DespesasPendentes = false;
    } else {
        sePresente(e, i, 13, "vDesc");
    }
    if (i.Presente(L("vDesc")))
        e.Somar(L("vDesc"), i.Numero(L("vDesc")));
    valor(e, i, 13, "indTot");
    // An item marked as not composing the total still shows its value, but adds nothing to vProd
    // and so nothing to vNF.
    if (i.Texto(L("indTot")) == u"1")
        e.Somar(L("vProd"), i.Numero(L("vProd")));
    // The import declaration belongs to the document and is repeated on each item; the
    // manufacturer's code is the one column taken from the item.
    if (m.Presente(L("nDI"))) {
        e.Xml.Abrir(13, L("DI"));
        for (const char *c : {"nDI", "dDI", "xLocDesemb", "UFDesemb", "dDesemb", "tpViaTransp"})
            valor(e, m, 17, c);
        // The merchant-marine fee belongs to sea transport (way 1).
        if (m.Texto(L("tpViaTransp")) == u"1")
            valor(e, m, 17, "vAFRMM");
        valor(e, m, 17, "tpIntermedio");
        const QString inter = m.Texto(L("tpIntermedio"));
        // Forms 2 and 3 are imports on behalf of another party, who is identified by CNPJ and
        // state.
        if (inter == u"2" || inter == u"3") {
            valor(e, m, 13, "CNPJ", "CNPJNFeImp");
            valor(e, m, 13, "UFTerceiro", "UFTerceiroNfeImp");
        }
        valor(e, m, 17, "cExportador");
        e.Xml.Abrir(17, L("adi"));
        valor(e, m, 21, "nAdicao");
        valor(e, m, 21, "nSeqAdic");
        valor(e, i, 21, "cFabricante");
        sePresente(e, m, 21, "nDraw");
        e.Xml.Fechar(17, L("adi"));
        e.Xml.Fechar(13, L("DI"));
    }
    sePresente(e, i, 13, "xPed");
    sePresente(e, i, 13, "nItemPed");
    // Fuel codes need the ANP group. A missing product code is refused here, with the screen where
    // it can be corrected.
    if (CFOPDeCombustivel(i.Texto(L("CFOP")))) {
        if (!i.Presente(L("cProdANP")))
            throw RecusaDoXml(QStringLiteral("O CFOP utilizado é de combustíveis, e o código ANP do produto %1 não está preenchido. "
                                             "Favor corrigir em Tabela / Produto / Edição, e retornar para gerar a NFe.")
                                  .arg(i.Texto(L("cProd"))));
        e.Xml.Abrir(13, L("comb"));
        valor(e, i, 16, "cProdANP");
        // The layout asks for the ANP product's description beside its code.
        e.Xml.Valor(16, L("descANP"), i.Texto(L("DescricaoDoProduto")));
        // The state of consumption is taken to be the recipient's.
        valor(e, m, 16, "UFCons", "UFdest");
        e.Xml.Fechar(13, L("comb"));
    } else if (i.PresenteAposAparar(L("cProdANVISA")) || i.Presente(L("xMotivoIsencao"))) {
        // The layout admits one specific-product group per item, so the medicine group is
        // considered only when the fuel group does not apply.
        e.Xml.Abrir(13, L("med"));
        valor(e, i, 16, "cProdANVISA");
        seAparado(e, i, 16, "xMotivoIsencao");
        valor(e, i, 16, "vPMC");
        e.Xml.Fechar(13, L("med"));
    }
    e.Xml.Fechar(9, L("prod"));
}

// The item's taxes: `imposto` and its ICMS, then PIS and COFINS by their CST.
void imposto(E &e)
{
    // Leaves the element open for the writers that follow, until fecharImposto.
    AbrirImpostoEIcms(e);
}

void fecharImposto(E &e)
{
    e.Xml.Fechar(9, L("imposto"));
}

void infAdProd(E &e)
{
    const Registro &i = *e.Item;
    // The layout takes at most 500 characters; a longer text would be refused by the authority.
    const QString texto = i.Texto(L("infAdProd"));
    // Refused rather than cut, so that no part of the text is lost without the operator knowing.
    if (texto.size() > 500)
        throw RecusaDoXml(QStringLiteral("O item %1 (produto %2) tem informações adicionais de %3 caracteres; a nota aceita até 500.")
                              .arg(e.NumeroDoItem)
                              .arg(i.Texto(L("cProd")))
                              .arg(texto.size()));
    seAparado(e, i, 9, "infAdProd");
}

// ---- the closing groups: totals, transport, billing, payment, additional information ----

Decimal total(const E &e, const char *nome)
{
    // A name that nobody added to gives zero, so an amount that no item has is printed as 0.00.
    const auto it = e.Totais.find(L(nome));
    return it == e.Totais.end() ? Decimal() : it->second;
}

void totais(E &e)
{
    // The document's own goods total, discount, freight, insurance and other expenses must be
    // what its items add up to: an expense no item could carry would be missing from the total.
    const Registro &m = e.Movimento;
    for (const auto &[coluna, nome, rotulo] : {std::tuple{"TotalDosItensDoDocumento", "vProd", "dos produtos"}, std::tuple{"DescontoDoDocumento", "vDesc", "dos descontos"},
                                               std::tuple{"Frete", "vFrete", "do frete"}, std::tuple{"Seguro", "vSeg", "do seguro"},
                                               std::tuple{"Despesas", "vOutro", "das outras despesas"}}) {
        // A total the document does not carry is not checked.
        if (!m.Presente(L(coluna)))
            continue;
        const Decimal documento = m.Numero(L(coluna)), itens = total(e, nome);
        // Compared at two places, as printed: 10.004 and 10.00 agree, while 10.01 and 10.00 are
        // refused.
        if (!(documento.Arredondado(2) == itens.Arredondado(2)))
            throw RecusaDoXml(QStringLiteral("O total %1 do documento (%2) difere da soma dos itens (%3).")
                                  .arg(L(rotulo), documento.Texto(2), itens.Texto(2)));
    }
    e.Xml.Abrir(8, L("total"));
    e.Xml.Abrir(12, L("ICMSTot"));
    const auto linha = [&](const char *tag, const Decimal &d) { e.Xml.Valor(16, L(tag), d.Texto(2)); };
    linha("vBC", total(e, "vBC"));
    linha("vICMS", total(e, "vICMS"));
    // No sum is kept for this amount; the layout still wants the line, so it is zero, as is
    // vIPIDevol below.
    linha("vICMSDeson", Decimal());
    linha("vFCPUFDest", total(e, "vFCPUFDest"));
    linha("vICMSUFDest", total(e, "vICMSUFDest"));
    linha("vICMSUFRemet", total(e, "vICMSUFRemet"));
    linha("vFCP", total(e, "vFCP"));
    linha("vBCST", total(e, "vBCST"));
    linha("vST", total(e, "vST"));
    linha("vFCPST", total(e, "vFCPST"));
    linha("vFCPSTRet", total(e, "vFCPSTRet"));
    linha("vProd", total(e, "vProd"));
    linha("vFrete", total(e, "vFrete"));
    linha("vSeg", total(e, "vSeg"));
    linha("vDesc", total(e, "vDesc"));
    linha("vII", total(e, "vII"));
    linha("vIPI", total(e, "vIPI"));
    linha("vIPIDevol", Decimal());
    linha("vPIS", total(e, "vPIS"));
    linha("vCOFINS", total(e, "vCOFINS"));
    linha("vOutro", total(e, "vOutro"));
    // Products less discount, plus what is charged on top of them: products of 100.00, a discount
    // of 10.00, substitution of 5.00 and freight of 8.00 make 103.00. The ordinary ICMS, PIS and
    // COFINS are already inside the prices and are not added.
    const Decimal vNF = total(e, "vProd") - total(e, "vDesc") + total(e, "vST") + total(e, "vFCPST") + total(e, "vFrete") + total(e, "vSeg") + total(e, "vOutro")
                      + total(e, "vII") + total(e, "vIPI");
    // The result is kept with the other sums, under its element's name.
    e.Totais[L("vNF")] = vNF;
    linha("vNF", vNF);
    // Left out for the same kinds of document whose items leave it out.
    if (!TipoSemCargaTributaria(e.Pedido.Tipo))
        linha("vTotTrib", total(e, "vTotTrib"));
    e.Xml.Fechar(12, L("ICMSTot"));
    if (e.Movimento.Texto(L("ComReforma")) == u"S") {
        // The reform's totals are the sums of what the items wrote.
        e.Xml.Abrir(12, L("IBSCBSTot"));
        // The name "-" is one that no item writer adds to, so its lines come out as 0.00 while the
        // layout still gets them.
        const auto t = [&](int b, const char *tag, const char *nome) { e.Xml.Valor(b, L(tag), total(e, nome).Texto(2)); };
        t(16, "vBCIBSCBS", "IBSCBS.vBC");
        e.Xml.Abrir(16, L("gIBS"));
        e.Xml.Abrir(20, L("gIBSUF"));
        t(24, "vDif", "vIBSUF.vDif");
        t(24, "vDevTrib", "-");
        t(24, "vIBSUF", "vIBSUF");
        e.Xml.Fechar(20, L("gIBSUF"));
        e.Xml.Abrir(20, L("gIBSMun"));
        t(24, "vDif", "vIBSMun.vDif");
        t(24, "vDevTrib", "-");
        t(24, "vIBSMun", "vIBSMun");
        e.Xml.Fechar(20, L("gIBSMun"));
        t(20, "vIBS", "vIBS");
        t(20, "vCredPres", "-");
        t(20, "vCredPresCondSus", "-");
        e.Xml.Fechar(16, L("gIBS"));
        e.Xml.Abrir(16, L("gCBS"));
        t(20, "vDif", "vCBS.vDif");
        t(20, "vDevTrib", "-");
        t(20, "vCBS", "vCBS");
        t(20, "vCredPres", "-");
        t(20, "vCredPresCondSus", "-");
        e.Xml.Fechar(16, L("gCBS"));
        e.Xml.Fechar(12, L("IBSCBSTot"));
        // The reform's taxes join this total only when the document says that they are part of its
        // values: a vNF of 100.00 with 0.10 of IBS and 0.90 of CBS gives 101.00, and otherwise
        // 100.00.
        Decimal vNFTot = vNF;
        if (e.Movimento.Texto(L("ReformaNosValores")) == u"S")
            vNFTot = vNFTot + total(e, "vIBS") + total(e, "vCBS");
        e.Xml.Valor(12, L("vNFTot"), vNFTot.Texto(2));
    }
    e.Xml.Fechar(8, L("total"));
}

void transp(E &e)
{
    const Registro &m = e.Movimento;
    e.Xml.Abrir(8, L("transp"));
    // A document that names no freight mode has none ("9"): the layout takes no empty mode.
    QString modo = m.Texto(L("modFrete"));
    // A complementary note has mode 0, whatever its row names.
    if (Registro::Normalizar(e.Pedido.Tipo) == Registro::Normalizar(L("Nota complementar")))
        modo = L("0");
    e.Xml.Valor(12, L("modFrete"), modo.isEmpty() ? L("9") : modo);
    if (m.PresenteAposAparar(L("CNPJTransp"))) {
        e.Xml.Abrir(12, L("transporta"));
        // Typed with its marks or not, the registration is its digits; their count says which.
        QString digitos;
        for (const QChar c : m.Texto(L("CNPJTransp")))
            if (c.isDigit())
                digitos += c;
        // Fourteen digits make a company; another count is written as a CPF.
        e.Xml.Valor(16, digitos.size() == 14 ? L("CNPJ") : L("CPF"), digitos);
        sePresente(e, m, 16, "xNome", "xNomeTransp");
        // A person has no state registration.
        if (digitos.size() == 14)
            seAparado(e, m, 16, "IE", "IETransp");
        seAparado(e, m, 16, "xEnder");
        seAparado(e, m, 16, "xMun", "xMunTransp");
        seAparado(e, m, 16, "UF", "UFTransp");
        e.Xml.Fechar(12, L("transporta"));
    }
    // The vehicle is written on an NF-e whose recipient is in the issuer's municipality or in the
    // state of GO; other documents go without it even when a plate is registered.
    if (m.PresenteAposAparar(L("placa")) && !e.NFCe() && (m.Texto(L("cMun")) == m.Texto(L("cMundest")) || m.Texto(L("UFdest")) == u"GO")) {
        e.Xml.Abrir(12, L("veicTransp"));
        valor(e, m, 16, "placa");
        valor(e, m, 16, "UF", "UFPlaca");
        e.Xml.Fechar(12, L("veicTransp"));
    }
    if (m.Texto(L("TemVol")) == u"S") {
        e.Xml.Abrir(12, L("vol"));
        for (const char *c : {"qVol", "esp", "marca", "nVol", "pesoL", "pesoB"})
            seAparado(e, m, 17, c);
        // The seal sits inside the volume group, so without volumes it is not written.
        if (m.PresenteAposAparar(L("Lacre"))) {
            e.Xml.Abrir(17, L("lacres"));
            valor(e, m, 21, "nLacre", "Lacre");
            e.Xml.Fechar(17, L("lacres"));
        }
        e.Xml.Fechar(12, L("vol"));
    }
    e.Xml.Fechar(8, L("transp"));
}

// The document is billed (`cobr`, and a payment detail per due date) when its payment status
// says so, on an NF-e that returns nothing: the layout takes only "no payment" for an adjustment
// or a return (finNFe 3 and 4), whatever the kind is called.
bool faturado(const E &e)
{
    const QString situacao = e.Movimento.Texto(L("Sitpgto"));
    // Both cobr and pag ask this function, so an invoice with billing lines also has its payment
    // details.
    const auto s = SituacoesFaturadas();
    const QString fin = e.Movimento.Texto(L("finNFe"));
    return std::find(s.begin(), s.end(), QStringView(situacao)) != s.end() && !e.NFCe() && e.Pedido.Tipo != u"Devolução" && fin != u"3"
           && fin != u"4";
}

// "1" paid in instalments: two due dates or more, or one after the day of issue; else "0".
QString indicadorDePagamento(const E &e)
{
    if (e.Vencimentos.size() >= 2)
        return L("1");
    if (e.Vencimentos.empty())
        return L("0");
    // Compared as days: a due date on the day of issue is cash, whatever its hour.
    const QDateTime vencimento = e.Vencimentos.front().Valor(L("Datavenc")).toDateTime();
    const QDateTime emissao = e.Movimento.Valor(L("DataEmi")).toDateTime();
    // A first due date that is missing or unreadable counts as cash.
    return vencimento.isValid() && vencimento.date() > emissao.date() ? L("1") : L("0");
}

void cobr(E &e)
{
    if (!faturado(e))
        return;
    const Registro &m = e.Movimento;
    e.Xml.Abrir(8, L("cobr"));
    e.Xml.Abrir(12, L("fat"));
    // The bill takes the invoice's own number, and its original and net values are the same column
    // because the discount is written as zero.
    valor(e, m, 16, "nFat", "nNF");
    valor(e, m, 16, "vOrig", "vFinanceiroNF");
    e.Xml.Valor(16, L("vDesc"), L("0.00"));
    valor(e, m, 16, "vLiq", "vFinanceiroNF");
    e.Xml.Fechar(12, L("fat"));
    // A cash sale has the bill without instalments.
    if (indicadorDePagamento(e) == u"1") {
        // Advances only past an instalment that was written: amounts of 100, 0 and 50 become
        // numbers 1 and 2.
        int contador = 1;
        for (const Registro &v : e.Vencimentos) {
            if (!v.Numero(L("ValorDup")).Positivo())
                continue; // a due date of no value is no instalment and takes no number
            // Tested before writing, so the number allowed is accepted and the next one with a
            // value is refused.
            if (contador > MaximoDeDuplicatas)
                throw RecusaDoXml(QStringLiteral("O documento tem mais de %1 parcelas de valor; a nota aceita até %1.").arg(MaximoDeDuplicatas));
            e.Xml.Abrir(12, L("dup"));
            e.Xml.Valor(16, L("nDup"), NumeroDaDuplicata(contador));
            // The layout takes no empty date: an instalment without one is written without it.
            seAparado(e, v, 16, "dVenc");
            valor(e, v, 16, "vDup");
            e.Xml.Fechar(12, L("dup"));
            ++contador;
        }
    }
    e.Xml.Fechar(8, L("cobr"));
}

void detPag(E &e, const Registro &v, const QString &indicador)
{
    const Registro &m = e.Movimento;
    const QString tPag = v.Texto(L("tPag"));
    // Checked before the group is opened, because the code comes from a table the operator
    // maintains and the message can say where to correct it.
    if (tPag.size() != 2 || !tPag[0].isDigit() || !tPag[1].isDigit())
        throw RecusaDoXml(QStringLiteral("O meio de pagamento \"%1\" tem o tipo NF-e \"%2\", que não é um código de dois dígitos do leiaute. "
                                         "Favor corrigir em Tabela / Documento, e retornar para gerar a NFe.")
                              .arg(v.Texto(L("MeioPagamentoNFe")), tPag));
    e.Xml.Abrir(12, L("detPag"));
    e.Xml.Valor(16, L("indPag"), indicador);
    e.Xml.Valor(16, L("tPag"), tPag);
    const QDateTime emissao = m.Valor(L("DataEmi")).toDateTime();
    // The description has two starting dates, one for the test environment and one that holds for
    // both environments.
    const bool descricao = (DataVale(ChaveDeData::PagamentoHomologacao, emissao) && m.Texto(L("tpAmb")) == u"2") || DataVale(ChaveDeData::Pagamento, emissao);
    // Code 99 means another means of payment, which the layout wants described in words.
    if (tPag == u"99" && descricao)
        e.Xml.Valor(16, L("xPag"), QString::fromUtf16(PagamentoADefinir));
    valor(e, v, 16, "vPag", "vDup");
    const auto cartoes = MeiosDeCartao();
    // On a consumer invoice a card payment has a card group, and type 2 says that the terminal is
    // not integrated with the program.
    if (e.NFCe() && std::find(cartoes.begin(), cartoes.end(), QStringView(tPag)) != cartoes.end()) {
        e.Xml.Abrir(15, L("card"));
        e.Xml.Literal(L("                  <tpIntegra>2</tpIntegra>"));
        e.Xml.Fechar(15, L("card"));
    }
    e.Xml.Fechar(12, L("detPag"));
}

void pag(E &e)
{
    e.Xml.Abrir(8, L("pag"));
    // A consumer invoice details its payments whatever its billing status, since faturado answers
    // no for it.
    if (faturado(e) || e.NFCe()) {
        if (e.Vencimentos.size() > size_t(MaximoDePagamentos))
            throw RecusaDoXml(QStringLiteral("O documento tem %1 vencimentos; a nota aceita até %2 formas de pagamento.").arg(e.Vencimentos.size()).arg(MaximoDePagamentos));
        // Worked out once for the document, so that its payment details agree on cash or
        // instalments.
        const QString indicador = indicadorDePagamento(e);
        for (const Registro &v : e.Vencimentos)
            detPag(e, v, indicador);
    } else {
        // A document that is not billed still needs the group: code 90 means no payment, with a
        // value of zero.
        e.Xml.Abrir(12, L("detPag"));
        e.Xml.Literal(L("                <tPag>90</tPag>"));
        e.Xml.Literal(L("                <vPag>0.00</vPag>"));
        e.Xml.Fechar(12, L("detPag"));
    }
    e.Xml.Fechar(8, L("pag"));
}

void infAdic(E &e)
{
    const Registro &m = e.Movimento;
    // The test environment replaces the row's fiscal text with the notice that the note has no
    // fiscal value.
    const QString fisco = m.Texto(L("tpAmb")) == u"2" ? QString::fromUtf16(SemValorFiscal) : m.Texto(L("infAdFisco"));
    // The complementary text is written whenever there is one, with or without a fiscal text.
    const QString complemento = m.Texto(L("infCpl"));
    // Gathered before anything is written, so that the limit counts only the fields that will
    // appear and an empty group is never opened.
    std::vector<std::pair<QString, QString>> campos;
    for (const Registro &c : e.CamposLivres) {
        // The layout takes neither an empty name nor an empty content: such a field says nothing.
        if (c.PresenteAposAparar(L("xCampo")) && c.PresenteAposAparar(L("xValor")))
            campos.emplace_back(c.Texto(L("xCampo")), c.Texto(L("xValor")));
    }
    if (campos.size() > size_t(MaximoDeCamposLivres))
        throw RecusaDoXml(QStringLiteral("O documento tem %1 campos livres; a nota aceita até %2.").arg(campos.size()).arg(MaximoDeCamposLivres));
    if (fisco.isEmpty() && complemento.isEmpty() && campos.empty())
        return;
    e.Xml.Abrir(8, L("infAdic"));
    if (!fisco.isEmpty())
        e.Xml.Valor(12, L("infAdFisco"), fisco);
    if (!complemento.isEmpty())
        e.Xml.Valor(12, L("infCpl"), complemento);
    for (const auto &[campo, conteudo] : campos) {
        // The name is an attribute's value: escaped like any text.
        e.Xml.Literal(QStringLiteral("            <obsCont xCampo=\"%1\">").arg(LinhasXml::Escapar(campo)));
        e.Xml.Valor(16, L("xTexto"), conteudo);
        e.Xml.Fechar(12, L("obsCont"));
    }
    e.Xml.Fechar(8, L("infAdic"));
}

void exporta(E &e)
{
    const Registro &m = e.Movimento;
    // The place of shipment decides whether this is an export; a state without a place writes
    // nothing.
    if (!m.PresenteAposAparar(L("xLocExporta")))
        return;
    // The layout requires the state of shipment beside the place: an empty one would be refused
    // by the authority after the number was spent.
    if (!m.PresenteAposAparar(L("UFSaidaPais")))
        throw RecusaDoXml(QStringLiteral("O documento tem o local de embarque \"%1\" e não tem o estado de embarque, que a nota de exportação exige.")
                              .arg(m.Texto(L("xLocExporta"))));
    e.Xml.Abrir(8, L("exporta"));
    valor(e, m, 12, "UFSaidaPais");
    valor(e, m, 12, "xLocExporta");
    e.Xml.Fechar(8, L("exporta"));
}

void compra(E &e)
{
    const Registro &m = e.Movimento;
    // Without a customer order the group is left out.
    if (!m.PresenteAposAparar(L("PedCli")))
        return;
    e.Xml.Abrir(8, L("compra"));
    // Trimmed: the layout's texts take no leading or trailing blank.
    valor(e, m, 12, "xPed", "PedCli");
    e.Xml.Fechar(8, L("compra"));
}

}

void RegistrarGruposDoDocumento(const Registrar &registrar)
{
    // The position given with each writer has to keep `det` ahead of `total`: itens clears the
    // sums and fills them, and totais reads them.
    registrar(ordem::Identificacao, L("ide"), ide);
    registrar(ordem::Emitente, L("emit"), emitente);
    registrar(ordem::Destinatario, L("dest"), dest);
    registrar(ordem::Entrega, L("entrega"), entrega);
    registrar(ordem::AutXML, L("autXML"), autXML);
    registrar(ordem::Itens, L("det"), itens);
    registrar(ordem::Total, L("total"), totais);
    registrar(ordem::Transporte, L("transp"), transp);
    registrar(ordem::Cobranca, L("cobr"), cobr);
    registrar(ordem::Pagamento, L("pag"), pag);
    registrar(ordem::InfAdic, L("infAdic"), infAdic);
    registrar(ordem::Exporta, L("exporta"), exporta);
    registrar(ordem::Compra, L("compra"), compra);
}

void RegistrarGruposDoItem(const Registrar &registrar)
{
    // Some writers depend on earlier ones: the taxes go between the opening and the closing of
    // `imposto`, and vItem needs the share of expenses that prod records.
    registrar(ordem::Produto, L("prod"), prod);
    registrar(ordem::AberturaDoImposto, L("imposto"), imposto);
    registrar(ordem::IPI, L("IPI"), IpiEImportacao);
    // One writer covers both PIS and COFINS, so COFINS has no registration of its own.
    registrar(ordem::PIS, L("PIS/COFINS"), PisECofins);
    registrar(ordem::ICMSUFDest, L("ICMSUFDest"), IcmsDoDestino);
    registrar(ordem::IBSCBS, L("IBSCBS"), IbsECbs);
    registrar(ordem::FechamentoDoImposto, L("/imposto"), fecharImposto);
    registrar(ordem::VItem, L("vItem"), TotalDoItem);
    registrar(ordem::InfAdProd, L("infAdProd"), infAdProd);
}

} // namespace nfe::grupos
