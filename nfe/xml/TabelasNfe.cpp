/*
 * Picks the note's coded values from constant tables and short chains of tests, and checks the
 * finished XML against the text limits. Where several rules could apply, the order of the rows or
 * tests decides, so moving one can change the answer. Inputs that match nothing give an empty
 * text, false or a fixed default, not an exception. The tables are handed out as spans over static
 * storage, so callers may keep them.
 */
#include "nfe/xml/TabelasNfe.h"

#include "nfe/xml/Registro.h"

#include <QDateTime>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <vector>

namespace nfe {

namespace {

// Blanks around the stored text, case and accents do not count: " devolucao " equals "Devolução".
bool igualComoNoBanco(const QString &a, const char16_t *b)
{
    return Registro::Normalizar(a.trimmed()) == Registro::Normalizar(QString::fromUtf16(b));
}

// First match wins; the stored type compared as the database compares texts.
constexpr RegraFinNFe kRegrasFinNFe[] = {
    {true, u"Simples Remessa", 3, u"", 0, u"3"},
    {true, u"Nota complementar", 0, u"", 0, u"2"},
    {true, u"Saída só fiscal", 0, u"", 0, u"2"},
    {true, u"Simples Faturamento", 0, u"", 1, u"2"},
    {true, u"Retorno", 0, u"", 0, u"4"},
    {true, u"Devolução", 0, u"", 0, u"4"},
    {true, u"Simples remessa", 0, u"", 2, u"4"},
    {true, u"", 0, u"", 0, u"1"},
    {false, u"Nota complementar", 0, u"", 0, u"2"},
    {false, u"Entrada só fiscal", 0, u"", 0, u"2"},
    {false, u"Simples remessa", 0, u"1603", 0, u"3"},
    {false, u"Simples remessa", 0, u"", 1, u"4"},
    {false, u"", 0, u"", 0, u"1"},
};

constexpr QStringView kCombustiveis[] = {
    u"1651", u"1652", u"1653", u"1658", u"1659", u"1660", u"1661", u"1662", u"1663", u"1664",
    u"2651", u"2652", u"2653", u"2658", u"2659", u"2660", u"2661", u"2662", u"2663", u"2664",
    u"3651", u"3652", u"3653",
    u"5651", u"5652", u"5653", u"5654", u"5655", u"5656", u"5657", u"5658", u"5659", u"5660",
    u"5661", u"5662", u"5663", u"5664", u"5665", u"5666", u"5667",
    u"6651", u"6652", u"6653", u"6654", u"6655", u"6656", u"6657", u"6658", u"6659", u"6660",
    u"6661", u"6662", u"6663", u"6664", u"6665", u"6666", u"6667",
    u"7651", u"7654", u"7667",
};
// Stops the build when a code is added or dropped without changing the number too.
static_assert(std::size(kCombustiveis) == 60);

// Each date is an exclusive bound: DataVale asks for a moment after its midnight.
constexpr DataDeCorte kDatas[] = {
    {ChaveDeData::IndIntermed, 2021, 9, 1},
    {ChaveDeData::PagamentoHomologacao, 2021, 5, 1},
    {ChaveDeData::Pagamento, 2021, 8, 31},
    {ChaveDeData::IBSCBS, 2025, 12, 31},
    {ChaveDeData::IBSCBSNosValores, 2026, 12, 31},
};

}

std::span<const RegraFinNFe> RegrasFinNFe() { return kRegrasFinNFe; }

QString FinNFe(bool receber, const QString &tipo, int finNfeDoDocumento, const QString &cfop,
               bool docSaidaEstornado, bool docEntradaEstornado)
{
    // An empty Tipo or CFOP, or a zero in FinNfeDoDocumento or Estorno, sets no condition. With
    // receber true and "Simples Remessa", a document value of 3 stops at the first row and gives
    // "3". With 0 and docEntradaEstornado set, it goes on to the row with Estorno 2 and gives "4";
    // with neither, the row without a type gives "1".
    for (const RegraFinNFe &r : kRegrasFinNFe) {
        if (r.Receber != receber)
            continue;
        if (*r.Tipo && !igualComoNoBanco(tipo, r.Tipo))
            continue;
        if (r.FinNfeDoDocumento && finNfeDoDocumento != r.FinNfeDoDocumento)
            continue;
        if (*r.CFOP && cfop.trimmed() != QString::fromUtf16(r.CFOP))
            continue;
        // Estorno 1 needs docSaidaEstornado and 2 needs docEntradaEstornado.
        if ((r.Estorno == 1 && !docSaidaEstornado) || (r.Estorno == 2 && !docEntradaEstornado))
            continue;
        return QString::fromUtf16(r.FinNFe);
    }
    // Both values of receber have a closing row without conditions, so this is reached only if one
    // of those rows is taken out.
    return QStringLiteral("1");
}

// Only the first digit decides: "5102" gives "1", "6102" gives "2", "7101" gives "3".
QString IdDest(const QString &cfop)
{
    const QString c = cfop.trimmed();
    // The blank stands in for the first character of an empty code, which could not be read, and
    // leads to the default.
    switch (c.isEmpty() ? u' ' : c[0].unicode()) {
    case u'1': case u'5': return QStringLiteral("1");
    case u'2': case u'6': return QStringLiteral("2");
    case u'3': case u'7': return QStringLiteral("3");
    default: return {};
    }
}

QString IndIEDest(const SituacaoDoDestinatario &s)
{
    // The first flag that isn't blank wins, in capitals; when both are blank the answer is "S", so
    // missing data counts as "S".
    const auto primeiro = [](const QString &a, const QString &b) {
        if (!a.trimmed().isEmpty())
            return a.trimmed().toUpper();
        if (!b.trimmed().isEmpty())
            return b.trimmed().toUpper();
        return QStringLiteral("S");
    };
    // On this side the supplier's flag is asked first, the customer's only when that is blank;
    // below it is the reverse. Here "C" has no code and gives an empty text.
    if (!s.Receber) {
        const QString f = primeiro(s.ContribuinteFornecedor, s.ContribuinteCliente);
        return f == u"S" ? QStringLiteral("1") : f == u"N" ? QStringLiteral("9") : QString();
    }
    const QString f = primeiro(s.ContribuinteCliente, s.ContribuinteFornecedor);
    // Tested before the transfer, so an "S", even one that comes from two blank flags, gives "1"
    // whatever the branch's registration is.
    if (f == u"S")
        return QStringLiteral("1");
    // For a transfer the destination branch's registration outranks "N" and "C": with flag "N" and
    // a registration filled in the answer is "1"; with it blank or "isento" it is "9".
    if (s.Transferencia) {
        const QString ie = s.InscricaoDaFilialDestino.trimmed();
        return ie.isEmpty() || ie.compare(u"ISENTO", Qt::CaseInsensitive) == 0 ? QStringLiteral("9") : QStringLiteral("1");
    }
    if (f == u"N")
        return QStringLiteral("9");
    if (f == u"C")
        return QStringLiteral("2");
    // A flag other than S, N or C has no code.
    return {};
}

std::span<const QStringView> CFOPsDeCombustivel() { return kCombustiveis; }

// The whole code must match once trimmed: " 5656 " is found, "5.656" is not.
bool CFOPDeCombustivel(const QString &cfop)
{
    const QString c = cfop.trimmed();
    for (QStringView f : kCombustiveis)
        if (c == f)
            return true;
    return false;
}

// Returns a pair of names chosen by the document's kind. Unlike FinNFe, a difference in case or
// accent makes another kind here, which falls through to the last return.
EscolhaDeReferencia EscolherReferencia(bool receber, const QString &tipo, bool complementoRetornoDeVenda)
{
    // The kind as the list writes it, compared exactly.
    if (!receber) {
        // The first name is the same in both of these returns; the flag changes only the second,
        // and only for this kind.
        if (tipo == u"Nota complementar" && complementoRetornoDeVenda)
            return {QStringLiteral("NFrefComplementarRetorno"), QStringLiteral("ItensNFComplementarRetorno")};
        return {QStringLiteral("NFrefComplementarRetorno"), QStringLiteral("ItensOriginal")};
    }
    if (tipo == u"Retorno" || tipo == u"Simples faturamento" || tipo == u"Transferência Devolução")
        return {QStringLiteral("NFrefRetorno"), QStringLiteral("ItensOriginal")};
    if (tipo == u"Nota complementar")
        return {QStringLiteral("NFrefComplementar"), QStringLiteral("ItensNFComplementar")};
    if (tipo == u"Devolução" || tipo == u"Simples Remessa Devolução")
        return {QStringLiteral("NFrefDevolucao"), QStringLiteral("ItensOriginal")};
    if (tipo == u"NF vinculada a ECF")
        return {QStringLiteral("ECFref"), QStringLiteral("ItensOriginal")};
    if (tipo == u"Simples remessa")
        return {QStringLiteral("NFrefSaidaSimplesRemessa"), QStringLiteral("ItensOriginal")};
    return {QStringLiteral("NFrefAux"), QStringLiteral("ItensOriginal")};
}

std::span<const DataDeCorte> DatasDeCorte() { return kDatas; }

// A key without a row, or an invalid date, gives false.
bool DataVale(ChaveDeData chave, const QDateTime &emissao)
{
    for (const DataDeCorte &d : kDatas)
        if (d.Chave == chave)
            return emissao.isValid() && emissao > QDateTime(QDate(d.Ano, d.Mes, d.Dia), QTime(0, 0));
    return false;
}

} // namespace nfe

namespace nfe {

// Several codes share a group: 40, 41 and 50 all lead to ICMS40, so the code cannot be recovered
// from the group.
std::span<const GrupoDoCst> GruposDoCst()
{
    // Static, so the span returned stays valid after the call.
    static constexpr GrupoDoCst tabela[] = {
        {u"00", u"ICMS00"}, {u"10", u"ICMS10"}, {u"20", u"ICMS20"}, {u"30", u"ICMS30"},
        {u"40", u"ICMS40"}, {u"41", u"ICMS40"}, {u"50", u"ICMS40"}, {u"51", u"ICMS51"},
        {u"60", u"ICMS60"}, {u"70", u"ICMS70"}, {u"90", u"ICMS90"},
    };
    return tabela;
}

// Compared exactly, without trimming: "00" gives "ICMS00", while "0" or " 00" gives an empty text.
QString GrupoIcmsDoCst(const QString &cst)
{
    for (const GrupoDoCst &g : GruposDoCst())
        if (g.Cst == cst)
            return g.Grupo.toString();
    return {};
}

// Here 102, 103, 300 and 400 share ICMSSN102, and 202 and 203 share ICMSSN202.
std::span<const GrupoDoCsosn> GruposDoCsosn()
{
    static constexpr GrupoDoCsosn tabela[] = {
        {u"101", u"ICMSSN101"}, {u"102", u"ICMSSN102"}, {u"103", u"ICMSSN102"}, {u"300", u"ICMSSN102"},
        {u"400", u"ICMSSN102"}, {u"201", u"ICMSSN201"}, {u"202", u"ICMSSN202"}, {u"203", u"ICMSSN202"},
        {u"500", u"ICMSSN500"}, {u"900", u"ICMSSN900"},
    };
    return tabela;
}

// Exact as well; an unknown code gives an empty text, which the caller must expect.
QString GrupoIcmsDoCsosn(const QString &csosn)
{
    for (const GrupoDoCsosn &g : GruposDoCsosn())
        if (g.Csosn == csosn)
            return g.Grupo.toString();
    return {};
}

} // namespace nfe

namespace nfe {

namespace {

constexpr QStringView kSituacoesFaturadas[] = {u"Q", u"P", u"T"};
constexpr QStringView kMeiosDeCartao[] = {u"03", u"04"};

// A limit belongs to the pair of group and tag: xPed may have 15 characters in prod but 60 in
// compra. The label begins in lower case because it can follow "No item 3, "; its first letter is
// raised when it opens the sentence.
constexpr LimiteDoLeiaute kLimites[] = {
    {u"emit", u"xNome", 60, u"a razão social da filial"},
    {u"enderEmit", u"xLgr", 60, u"o endereço da filial"},
    {u"enderEmit", u"nro", 60, u"o número do endereço da filial"},
    {u"enderEmit", u"xCpl", 60, u"o complemento do endereço da filial"},
    {u"enderEmit", u"xBairro", 60, u"o bairro da filial"},
    {u"dest", u"xNome", 60, u"o nome do destinatário"},
    {u"enderDest", u"xLgr", 60, u"o endereço do destinatário"},
    {u"enderDest", u"nro", 60, u"o número do endereço do destinatário"},
    {u"enderDest", u"xCpl", 60, u"o complemento do endereço do destinatário"},
    {u"enderDest", u"xBairro", 60, u"o bairro do destinatário"},
    {u"dest", u"email", 60, u"o e-mail do destinatário"},
    {u"entrega", u"xLgr", 60, u"o endereço de entrega"},
    {u"entrega", u"xCpl", 60, u"o complemento do endereço de entrega"},
    {u"entrega", u"xBairro", 60, u"o bairro de entrega"},
    {u"prod", u"xProd", 120, u"a descrição do produto"},
    {u"prod", u"xPed", 15, u"o pedido do cliente do item"},
    {u"transporta", u"xNome", 60, u"o nome da transportadora"},
    {u"transporta", u"xEnder", 60, u"o endereço da transportadora"},
    {u"transporta", u"xMun", 60, u"a cidade da transportadora"},
    {u"vol", u"esp", 60, u"a espécie dos volumes"},
    {u"vol", u"marca", 60, u"a marca dos volumes"},
    {u"vol", u"nVol", 60, u"a numeração dos volumes"},
    {u"lacres", u"nLacre", 60, u"o lacre dos volumes"},
    {u"fat", u"nFat", 60, u"o número da fatura"},
    {u"infAdic", u"infAdFisco", 2000, u"as observações fiscais do documento"},
    {u"infAdic", u"infCpl", 5000, u"o complemento das observações do documento"},
    {u"obsCont", u"xTexto", 60, u"o conteúdo de um campo livre do documento"},
    {u"exporta", u"xLocExporta", 60, u"o local de embarque"},
    {u"compra", u"xPed", 60, u"o pedido do cliente"},
};

}

std::span<const QStringView> SituacoesFaturadas() { return kSituacoesFaturadas; }
std::span<const QStringView> MeiosDeCartao() { return kMeiosDeCartao; }
std::span<const LimiteDoLeiaute> LimitesDoLeiaute() { return kLimites; }

QString NumeroDaDuplicata(int contador)
{
    // Pads to three digits: 7 gives "007", 42 gives "042"; from 100 on the number already has
    // them.
    return contador < 100 ? QString::number(contador).rightJustified(3, u'0') : QString::number(contador);
}

// Returns the message for the first text found too long, in document order, and empty when there
// is none. A reading error also ends the loop, so an empty answer does not show that the XML is
// well formed.
QString TextoAcimaDoLimite(const QByteArray &xml)
{
    // The groups the table names, each element's parent kept as its place among them (-1 for
    // any other), so the long text of a note is read without copying its names.
    static const std::vector<QStringView> grupos = [] {
        std::vector<QStringView> g;
        for (const LimiteDoLeiaute &l : kLimites)
            if (std::find(g.begin(), g.end(), l.Grupo) == g.end())
                g.push_back(l.Grupo);
        return g;
    }();
    const auto grupo = [](QStringView nome) {
        const auto it = std::find(grupos.begin(), grupos.end(), nome);
        return it == grupos.end() ? -1 : int(it - grupos.begin());
    };
    QXmlStreamReader r(xml);
    // One entry for each open element, so the top is the parent of the element that starts next.
    std::vector<int> pilha;
    // Above zero while inside a det; it decides whether the message names the item.
    int dentroDoItem = 0;
    QString item;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement()) {
            if (!pilha.empty())
                pilha.pop_back();
            if (r.name() == u"det")
                --dentroDoItem;
            continue;
        }
        if (!r.isStartElement())
            continue;
        const QStringView nome = r.name();
        // Read before the element's own place is pushed, or it would be taken for its own parent.
        const int pai = pilha.empty() ? -1 : pilha.back();
        pilha.push_back(grupo(nome));
        if (nome == u"det") {
            ++dentroDoItem;
            // Copied into a QString because the reader moves on before a message may need it.
            item = r.attributes().value(QStringLiteral("nItem")).toString();
        } else if (nome == u"obsCont") {
            // This name is an attribute, which the table of element texts cannot cover, so its
            // limit is tested here; the xTexto inside is left to the table.
            const QStringView campo = r.attributes().value(QStringLiteral("xCampo"));
            if (campo.size() > 20)
                return QStringLiteral("O nome do campo livre \"%1\" do documento tem %2 caracteres; a nota aceita até 20.").arg(campo).arg(campo.size());
        }
        // The parent has no row in the table, so no limit can apply to this element.
        if (pai < 0)
            continue;
        for (const LimiteDoLeiaute &l : kLimites) {
            if (l.Grupo != grupos[size_t(pai)] || l.Tag != nome)
                continue;
            // Reads on past the element's end tag, so the loop never sees that end and the entry
            // has to be popped here. It also invalidates nome, which must not be used after this.
            const QString texto = r.readElementText(QXmlStreamReader::IncludeChildElements);
            pilha.pop_back();
            // Counts UTF-16 units after entities are resolved, so "&amp;" is one. The limit itself
            // passes: a description of 120 is accepted, and one of 121 in item 3 gives "No item 3,
            // a descrição do produto tem 121 caracteres; a nota aceita até 120."
            if (texto.size() > l.Maximo)
                return (dentroDoItem > 0 ? QStringLiteral("No item %1, %2").arg(item, l.Rotulo.toString())
                                         : l.Rotulo.left(1).toString().toUpper() + l.Rotulo.mid(1).toString())
                       + QStringLiteral(" tem %1 caracteres; a nota aceita até %2.").arg(texto.size()).arg(l.Maximo);
            break;
        }
    }
    return {};
}

} // namespace nfe
