/*
 * Holds the fixed rules of the EFD file as tables and small functions without side effects: layout
 * versions, record widths, document models, situation and tax codes, inventory dates, ECF
 * totalizers and access keys. Each table is a static built on first use and returned by reference,
 * so callers may keep the reference but share one copy. Date rules work from the start date passed
 * in, so that a file for an old period can still be produced in its own layout. The tax code
 * functions choose through an ordered list of candidates, in which a null text means "no answer"
 * and an empty one does not.
 */
#include "fiscal/efd/TabelasEFD.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QHash>
#include <QVariant>

namespace fiscal::efd {

// The dates are exclusive upper limits and must stay ascending, because the search takes the first
// one that lies after the start date.
const std::vector<TVersaoDoLeiaute> &VersoesDoLeiaute()
{
    static const std::vector<TVersaoDoLeiaute> v = {
        {QDate(2010, 1, 1), "002"}, {QDate(2011, 1, 1), "003"}, {QDate(2012, 1, 1), "004"}, {QDate(2012, 7, 1), "005"},
        {QDate(2013, 1, 1), "006"}, {QDate(2014, 1, 1), "007"}, {QDate(2015, 1, 1), "008"}, {QDate(2016, 1, 1), "009"},
        {QDate(2017, 1, 1), "010"}, {QDate(2018, 1, 1), "011"}, {QDate(2019, 1, 1), "012"}, {QDate(2020, 1, 1), "013"},
        {QDate(2021, 1, 1), "014"}, {QDate(2022, 1, 1), "015"}, {QDate(2023, 1, 1), "016"}, {QDate(2024, 1, 1), "017"},
        {QDate(2025, 1, 1), "018"}, {QDate(2027, 1, 1), "019"},
    };
    return v;
}

// A start of 2012-06-01 is before 2012-07-01 and gives 005, while 2012-07-01 itself passes that
// limit and gives 006. A start on or after the last limit falls back to the last version.
QString VersaoDoLeiaute(const QDate &inicio)
{
    for (const TVersaoDoLeiaute &v : VersoesDoLeiaute())
        if (inicio < v.antesDe)
            return QString::fromLatin1(v.versao);
    return QString::fromLatin1(VersoesDoLeiaute().back().versao);
}

// Tells a real match from the fallback of VersaoDoLeiaute: false means that the start date lies
// beyond the last limit of the table.
bool VersaoDoLeiauteConhecida(const QDate &inicio)
{
    return inicio < VersoesDoLeiaute().back().antesDe;
}

// One row per field whose presence depends on the date. Field numbers count the record's name as
// field 1, and the fields listed are at the tail of their records, so leaving them out shortens a
// record without renumbering the others. A field that comes or goes needs its row here and the
// full width in CamposCompletos.
const std::vector<TCorteDeCampo> &CortesDeCampos()
{
    static const std::vector<TCorteDeCampo> c = {
        {"0200", 13, QDate(2017, 1, 1), true},   // CEST
        {"C113", 10, QDate(2017, 1, 1), true},   // CHV_DOCe
        {"C120", 6, QDate(2009, 12, 31), false},  // NUM_ACDRAW
        {"C170", 38, QDate(2018, 12, 31), false}, // VL_ABAT_NT
        {"C190", 12, QDate(2009, 12, 31), false}, // COD_OBS
        {"C500", 26, QDate(2009, 12, 31), false}, // TP_LIGACAO
        {"C500", 27, QDate(2009, 12, 31), false}, // COD_GRUPO_TENSAO
        {"C500", 28, QDate(2019, 12, 31), false}, // CHV_DOCe to COD_CTA
        {"C500", 29, QDate(2019, 12, 31), false},
        {"C500", 30, QDate(2019, 12, 31), false},
        {"C500", 31, QDate(2019, 12, 31), false},
        {"C500", 32, QDate(2019, 12, 31), false},
        {"C500", 33, QDate(2019, 12, 31), false},
        {"C500", 34, QDate(2021, 12, 31), false}, // the seven fields of 2022
        {"C500", 35, QDate(2021, 12, 31), false},
        {"C500", 36, QDate(2021, 12, 31), false},
        {"C500", 37, QDate(2021, 12, 31), false},
        {"C500", 38, QDate(2021, 12, 31), false},
        {"C500", 39, QDate(2021, 12, 31), false},
        {"C500", 40, QDate(2021, 12, 31), false},
        {"D100", 24, QDate(2018, 1, 1), true},   // COD_MUN_ORIG
        {"D100", 25, QDate(2018, 1, 1), true},   // COD_MUN_DEST
        {"E113", 10, QDate(2017, 1, 1), true},   // CHV_DOCe
        {"G130", 9, QDate(2020, 1, 1), true},    // NUM_DA
        {"1010", 11, QDate(2018, 12, 31), false}, // IND_GIAF1, 3 and 4
        {"1010", 12, QDate(2018, 12, 31), false},
        {"1010", 13, QDate(2018, 12, 31), false},
        {"1010", 14, QDate(2019, 12, 31), false}, // IND_REST_RESSARC_COMPL_ICMS
        {"1210", 5, QDate(2017, 1, 1), true},     // CHV_DOCe
        {"1923", 10, QDate(2017, 1, 1), true},    // CHV_DOCe
        {"1926", 10, QDate(2011, 1, 1), true},    // MES_REF
        {"H005", 4, QDate(2012, 7, 1), true},    // MOT_INV
        {"H010", 11, QDate(2015, 1, 1), true},   // VL_ITEM_IR
        {"E116", 10, QDate(2011, 1, 1), true},   // MES_REF
        {"E240", 10, QDate(2017, 1, 1), true},   // CHV_DOCe
        {"E250", 10, QDate(2011, 1, 1), true},   // MES_REF
        {"E310", 15, QDate(2017, 1, 1), true},   // the FCP's fields
        {"E310", 16, QDate(2017, 1, 1), true},   // the FCP's fields
        {"E310", 17, QDate(2017, 1, 1), true},   // the FCP's fields
        {"E310", 18, QDate(2017, 1, 1), true},   // the FCP's fields
        {"E310", 19, QDate(2017, 1, 1), true},   // the FCP's fields
        {"E310", 20, QDate(2017, 1, 1), true},   // the FCP's fields
        {"E310", 21, QDate(2017, 1, 1), true},   // the FCP's fields
        {"E310", 22, QDate(2017, 1, 1), true},   // the FCP's fields
    };
    return c;
}

namespace {

// The fields of each record at its widest, the name included.
const QHash<QString, int> &CamposCompletos()
{
    // Built once, on first use. These widths include the date-dependent fields, which
    // CamposDoRegistro then takes off.
    static const QHash<QString, int> h = [] {
        QHash<QString, int> m;
        const std::pair<const char *, int> t[] = {
            {"0000", 15}, {"0001", 2}, {"0002", 2}, {"0005", 10}, {"0015", 3}, {"0100", 14}, {"0150", 13}, {"0190", 3},
            {"0200", 13}, {"0300", 7}, {"0305", 4}, {"0400", 3}, {"0450", 3}, {"0460", 3}, {"0500", 7}, {"0600", 4}, {"0990", 2}, {"B001", 2}, {"B990", 2}, {"C001", 2}, {"C100", 29}, {"C101", 4}, {"C110", 3}, {"C111", 3},
            {"C112", 8}, {"C113", 10}, {"C114", 6}, {"C115", 10}, {"C120", 6}, {"C140", 7}, {"C141", 4}, {"C160", 7}, {"C170", 38},
            {"C172", 4}, {"C190", 12}, {"C195", 3}, {"C197", 8}, {"C300", 11}, {"C310", 2}, {"C320", 9}, {"C321", 10}, {"C350", 12}, {"C370", 7}, {"C390", 9}, {"C400", 5}, {"C405", 7}, {"C420", 5}, {"C425", 7}, {"C460", 10}, {"C470", 11}, {"C490", 8}, {"C500", 40}, {"C590", 11}, {"C990", 2}, {"D001", 2}, {"D100", 25}, {"D130", 14}, {"D190", 9},
            {"D195", 3}, {"D197", 8}, {"D500", 24}, {"D590", 11}, {"D990", 2}, {"E001", 2},
            {"E100", 3}, {"E110", 15}, {"E111", 4}, {"E112", 6}, {"E113", 10}, {"E115", 4}, {"E116", 10},
            {"E200", 4}, {"E210", 15}, {"E220", 4}, {"E230", 6}, {"E240", 10}, {"E250", 10},
            {"E300", 4}, {"E310", 22}, {"E311", 4}, {"E312", 6}, {"E313", 10}, {"E316", 10},
            {"E500", 4}, {"E510", 6}, {"E520", 8}, {"E530", 7}, {"E990", 2},
            {"G001", 2}, {"G110", 10}, {"G125", 10}, {"G126", 9}, {"G130", 9}, {"G140", 9}, {"G990", 2}, {"H001", 2}, {"H005", 4}, {"H010", 11}, {"H990", 2}, {"K001", 2},
            {"K010", 2}, {"K100", 3}, {"K200", 6}, {"K230", 6}, {"K235", 5}, {"K290", 4}, {"K291", 3}, {"K292", 3}, {"K990", 2}, {"1001", 2}, {"1010", 14}, {"1100", 12}, {"1105", 7}, {"1200", 7}, {"1210", 5}, {"1600", 4}, {"1601", 6},
            {"1900", 3}, {"1910", 3}, {"1920", 13}, {"1921", 4}, {"1922", 6}, {"1923", 10}, {"1925", 4}, {"1926", 10}, {"1990", 2},
            {"9001", 2}, {"9900", 3}, {"9990", 2}, {"9999", 2},
        };
        for (const auto &[r, n] : t)
            m.insert(QString::fromLatin1(r), n);
        return m;
    }();
    return h;
}

}

// Starts from the widest form and takes off one for each cut that does not hold at the start date.
// C500 has 40 fields and 15 rows of cuts, so it shrinks to 25 when none holds.
int CamposDoRegistro(const QString &registro, const QDate &inicio)
{
    // An unknown record yields 0 from the hash, and 0 is passed on as the sign that it has no
    // known width.
    int n = CamposCompletos().value(registro);
    if (n == 0)
        return 0;
    for (const TCorteDeCampo &c : CortesDeCampos())
        if (registro == QLatin1String(c.registro) && !c.Vale(inicio))
            --n;
    return n;
}

// Only a listed field can be absent. Any other number gives true, even one beyond the record's
// width or in an unknown record, so this does not validate field numbers.
bool CampoExiste(const QString &registro, int campo, const QDate &inicio)
{
    for (const TCorteDeCampo &c : CortesDeCampos())
        if (registro == QLatin1String(c.registro) && c.campo == campo)
            return c.Vale(inicio);
    return true;
}

// Model 02 is not in this table, so GrupoDoModelo gives no group for it; the consumer notes are
// selected by their own query.
const std::vector<TModeloDeDocumento> &ModelosDeDocumento()
{
    using G = TGrupoDeModelo;
    static const std::vector<TModeloDeDocumento> m = {
        {"01", G::NotaFiscal}, {"1B", G::NotaFiscal}, {"04", G::NotaFiscal}, {"55", G::NotaFiscal}, {"65", G::NotaFiscal},
        {"06", G::ContaDeConsumo}, {"28", G::ContaDeConsumo}, {"29", G::ContaDeConsumo},
        {"07", G::Transporte}, {"08", G::Transporte}, {"8B", G::Transporte}, {"09", G::Transporte}, {"10", G::Transporte},
        {"11", G::Transporte}, {"26", G::Transporte}, {"27", G::Transporte}, {"57", G::Transporte}, {"67", G::Transporte},
        {"21", G::Comunicacao}, {"22", G::Comunicacao},
        {"2D", G::Cupom},
    };
    return m;
}

QStringList ModelosDoGrupo(TGrupoDeModelo grupo)
{
    QStringList l;
    for (const TModeloDeDocumento &m : ModelosDeDocumento())
        if (m.grupo == grupo)
            l << QString::fromLatin1(m.modelo);
    return l;
}

// Case is ignored, so 8b finds 8B, but spaces are not trimmed: the caller passes a trimmed code.
std::optional<TGrupoDeModelo> GrupoDoModelo(const QString &modelo)
{
    for (const TModeloDeDocumento &m : ModelosDeDocumento())
        if (modelo.compare(QLatin1String(m.modelo), Qt::CaseInsensitive) == 0)
            return m.grupo;
    return std::nullopt;
}

// The first matching rule wins, so the order is part of the result. A model 55 note with sitpgto C
// and internal status 7 gives 02, not 04, and a complementary note of a series that starts with 89
// gives 08, not 06. A note that matches no rule gets 00.
QString CodigoDaSituacao(const TSituacaoDaNota &n)
{
    const QString modelo = n.modelo.trimmed();
    if (n.sitpgto.trimmed().compare(u"C", Qt::CaseInsensitive) == 0)
        return QStringLiteral("02");
    if ((modelo == u"55" || modelo == u"65") && n.statusInterno.trimmed() == u"7")
        return QStringLiteral("04");
    if (modelo == u"55" && n.serie.trimmed().startsWith(u"89"))
        return QStringLiteral("08");
    if (n.tipo.compare(u"Nota Complementar", Qt::CaseInsensitive) == 0)
        return QStringLiteral("06");
    if (n.tipo.compare(u"Simples Faturamento", Qt::CaseInsensitive) == 0 && n.tabela.compare(u"DOCREC", Qt::CaseInsensitive) == 0
        && n.cfop.trimmed() == u"5929")
        return QStringLiteral("08");
    return QStringLiteral("00");
}

// Takes the two-digit codes as CodigoDaSituacao returns them, and also 03 and 05, which that
// function does not produce.
bool FormaCurta(const QString &codSit)
{
    return codSit == u"02" || codSit == u"03" || codSit == u"04" || codSit == u"05";
}

// A blank series becomes 0. Models 55 and 65 are then padded to three digits, so 1 gives 001 and
// blank gives 000; a longer series is not cut.
QString SerieDoDocumento(const QString &modelo, const QString &serie)
{
    const QString s = serie.trimmed().isEmpty() ? QStringLiteral("0") : serie.trimmed();
    if (modelo.trimmed() == u"55" || modelo.trimmed() == u"65")
        return s.rightJustified(3, u'0');
    return s;
}

// Renumbers the stored value for documents issued after 2011-06-30: 0 becomes 2, 1 becomes 0 and 2
// becomes 1, while other values stay. NULL is read as 0, so it gives 2 after that date and 0 up to
// it.
QString IndicadorDoFrete(const QVariant &respFrete, const QDate &emissao)
{
    int v = respFrete.isNull() ? 0 : respFrete.toInt();
    if (emissao > QDate(2011, 6, 30)) {
        // The branches must exclude one another: as separate tests, a 0 turned into 2 would be
        // turned again into 1.
        if (v == 0)
            v = 2;
        else if (v == 1)
            v = 0;
        else if (v == 2)
            v = 1;
    }
    return QString::number(v);
}

// Classifies by the third and fourth characters of the code. With a fourth character among 0 and 3
// to 8, a third of 3 to 5 is a debit and one of 0 to 2 a credit: 35 in that place gives AjustesDeb
// and 10 gives AjustesCred. The pairs 60 and 70 are decided first, since their third character
// belongs to neither set.
TClasseDoAjuste ClasseDoAjusteDoDocumento(const QString &codAjuste)
{
    using C = TClasseDoAjuste;
    // Guards the access to the fourth character below.
    if (codAjuste.size() < 4)
        return C::Nenhuma;
    const QChar c3 = codAjuste.at(2), c4 = codAjuste.at(3);
    const QString par = codAjuste.mid(2, 2);
    if (par == u"60")
        return C::Deducoes;
    if (par == u"70")
        return C::DebEspeciais;
    const bool quarto = QStringLiteral("0345678").contains(c4);
    if (quarto && QStringLiteral("345").contains(c3))
        return C::AjustesDeb;
    if (quarto && QStringLiteral("012").contains(c3))
        return C::AjustesCred;
    return C::Nenhuma;
}

// Reads the same two characters as the document's version but by another table, so the two are not
// interchangeable: MG020002 has 02 there, which is TotalAjusteCred here and Nenhuma in the other.
// A code too short for the pair matches nothing and gives Nenhuma.
TClasseDoAjuste ClasseDoAjusteDaApuracao(const QString &codAjuste)
{
    using C = TClasseDoAjuste;
    const QString par = codAjuste.mid(2, 2);
    if (par == u"00")
        return C::TotalAjusteDeb;
    if (par == u"01")
        return C::EstornosCred;
    if (par == u"02")
        return C::TotalAjusteCred;
    if (par == u"03")
        return C::EstornosDeb;
    if (par == u"04")
        return C::Deducoes;
    if (par == u"05")
        return C::DebEspeciais;
    return C::Nenhuma;
}

// A blank setting counts as non-cumulative, the same as N.
bool PISCOFINSNaoCumulativo(const QString &calculoPISCOFINS)
{
    const QString c = calculoPISCOFINS.trimmed();
    return c.isEmpty() || c.compare(u"N", Qt::CaseInsensitive) == 0;
}

// Both conditions are needed: an S or E with a filled limite other than N is not treated as an
// optant.
bool OptanteDoSimples(const QString &optante, const QString &limite)
{
    const QString o = optante.trimmed().toUpper(), l = limite.trimmed().toUpper();
    return (o == u"S" || o == u"E") && (l.isEmpty() || l == u"N");
}

namespace {

// Only the first text is trimmed; the literal has to be written without outer spaces.
bool Igual(const QString &a, const char *b)
{
    return a.trimmed().compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// The first text that is not null.
QString Primeiro(std::initializer_list<QString> l)
{
    // The test is for null, not for empty: an empty text that is not null ends the search and is
    // returned. Data that should let the next candidate speak must therefore arrive null.
    for (const QString &t : l)
        if (!t.isNull())
            return t;
    return {};
}

// Makes a conditional candidate for Primeiro: a false condition gives a null text, which is passed
// over.
QString Se(bool condicao, const char *valor)
{
    return condicao ? QString::fromLatin1(valor) : QString();
}

// The common decision for both taxes; the callers pass in the columns of their own tax. Documents
// without items are settled first, then purchases, then received transfers, and what remains is a
// sale. For a purchase whose item has no code of its own, a supplier with credit N gives 74 even
// when the product has an entry code.
QString CSTDePISOuCOFINS(const TDadosDoCST &d, const QString &item, const QString &transferencia, const QString &produtoEntrada,
                         const QString &produto, const QString &complementar)
{
    const bool credito = Igual(d.produtoCreditoPis, "S");
    const QString padrao = QString::fromLatin1(credito ? "01" : "08");
    // The client's code takes part only when the client's flag is N; otherwise it is null and the
    // product's code is next.
    const QString doCliente = Igual(d.clienteRetemPisCofins, "N") ? d.clienteCstPisCofins : QString();
    if (d.semItens)
        return d.pagar ? Primeiro({complementar, item, Se(Igual(d.fornecedorCreditoPis, "N"), "08"), produto, padrao})
                       : Primeiro({item, doCliente, produto, padrao});
    if (d.pagar)
        return Primeiro({item, Se(Igual(d.fornecedorCreditoPis, "N"), "74"), produtoEntrada, QString::fromLatin1(credito ? "50" : "74")});
    if (d.transferenciaRecebida)
        return Primeiro({transferencia, produtoEntrada, QStringLiteral("74")});
    // The operation type stands before the client and the product, so a simple remittance or a
    // transfer gives 08 unless the item brings its own code.
    return Primeiro({item, Se(Igual(d.tipo, "Simples remessa") || Igual(d.tipo, "Transferência"), "08"),
                     doCliente, produto, padrao});
}

}

// An IPI amount decides ahead of the client's and the product's codes, with 00 on entries and 50
// on exits. The item's own code comes before it, except for documents without items and received
// transfers, where that code is not consulted.
QString CSTDoIPI(const TDadosDoCST &d)
{
    // The amount has to exceed this threshold, so zero, negative values and tiny remainders count
    // as no IPI.
    const bool comIPI = d.ipi > 0.0000004;
    if (d.semItens)
        return d.pagar ? (comIPI ? QStringLiteral("00") : d.produtoCstIpiEntrada)
                       : Primeiro({Se(comIPI, "50"), Igual(d.clienteContribuinteIpi, "N") ? d.clienteCstIpi : QString(), d.produtoCstIpiSaida});
    if (d.transferenciaRecebida)
        return comIPI ? QStringLiteral("00") : d.produtoCstIpiEntrada;
    if (d.pagar)
        return Primeiro({d.cstIpi, Se(comIPI, "00"), d.produtoCstIpiEntrada});
    return Primeiro({d.cstIpi, Se(comIPI, "50"), Igual(d.clienteContribuinteIpi, "N") ? d.clienteCstIpi : QString(), d.produtoCstIpiSaida});
}

QString CSTDoPIS(const TDadosDoCST &d)
{
    return CSTDePISOuCOFINS(d, d.cstPis, d.cstPisTransferencia, d.produtoCstPisEntrada, d.produtoCstPis, d.complementarCstPis);
}

QString CSTDaCOFINS(const TDadosDoCST &d)
{
    return CSTDePISOuCOFINS(d, d.cstCofins, d.cstCofinsTransferencia, d.produtoCstCofinsEntrada, d.produtoCstCofins, d.complementarCstCofins);
}

// The records run in the order of the file's blocks. 9900, 9990 and 9999 are not in this list.
const QStringList &RegistrosDo9900()
{
    static const QStringList l = QStringLiteral(
        "0000 0001 0002 0005 0015 0100 0150 0190 0200 0300 0305 0400 0450 0460 0500 0600 0990 B001 B990 C001 C100 C101 C110 C111 C112 "
        "C113 C114 C115 C120 C140 C141 C160 C170 C172 C190 C195 C197 C300 C310 C320 C321 C350 C370 C390 C400 C405 C420 C425 C460 C470 "
        "C490 C500 C590 C990 D001 D100 D130 D190 D195 D197 D500 D590 D990 E001 E100 E110 E111 E112 E113 E115 E116 E200 E210 E220 E230 "
        "E240 E250 E300 E310 E311 E312 E313 E316 E500 E510 E520 E530 E990 G001 G110 G125 G126 G130 G140 G990 H001 H005 H010 H990 K001 "
        "K010 K100 K200 K230 K235 K290 K291 K292 K990 1001 1010 1100 1105 1200 1210 1600 1601 1900 1910 1920 1921 1922 1923 1925 1926 "
        "1990 9001").split(u' ');
    return l;
}

// This is the order of the blocks in the file, not an alphabetical one: 1 and 9 come after the
// letters.
const QStringList &BlocosDoArquivo()
{
    static const QStringList l = {QStringLiteral("0"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
                                  QStringLiteral("G"), QStringLiteral("H"), QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("9")};
    return l;
}

// Two phases, the seventh and the twelfth, have the same text, so a phase is identified by its
// position and not by its caption.
const QStringList &FasesDaGeracao()
{
    static const QStringList l = {
        QStringLiteral("Montando arquivo..."),
        QStringLiteral("Analisando notas do registro C100..."),
        QStringLiteral("Analisando notas do registro C400..."),
        QStringLiteral("Analisando notas do registro C500..."),
        QStringLiteral("Analisando notas do registro D100..."),
        QStringLiteral("Analisando notas do registro D500..."),
        QString::fromUtf8("Finalizando apurações..."),
        QString::fromUtf8("Apuração CIAP..."),
        QString::fromUtf8("Inventário..."),
        QString::fromUtf8("Controle da Produção e Estoque..."),
        QString::fromUtf8("Bloco 1 Outras informações..."),
        QString::fromUtf8("Finalizando apurações..."),
        QStringLiteral("Totalizadores de registros..."),
    };
    return l;
}

// The last message has a %1 for the folder, which must be filled in with arg before it is shown.
const QStringList &RecusasDaGeracao()
{
    static const QStringList l = {
        QStringLiteral("Filial deve ser informada"),
        QString::fromUtf8("Período deve ser informado"),
        QString::fromUtf8("Os dados da Apuração do ICMS desta filial para este período não foram encontrados"),
        QString::fromUtf8("Os dados da Apuração do CIAP desta filial para este período não foram encontrados ou o cálculo não foi processado"),
        QString::fromUtf8("Os dados da Sub-Apuração do ICMS desta filial para este período não foram encontrados"),
        QString::fromUtf8("A pasta do arquivo a gerar não existe ou não pode ser gravada: %1"),
    };
    return l;
}


// Files starting in May, August and November take the quarter end two months back; the others take
// the last day of the previous year. So May 2024 gives 2024-03-31 and February 2024 gives
// 2023-12-31.
QDate DataDoInventario(const QDate &inicio)
{
    switch (inicio.month()) {
    case 5:
        return QDate(inicio.year(), 3, 31);
    case 8:
        return QDate(inicio.year(), 6, 30);
    case 11:
        return QDate(inicio.year(), 9, 30);
    default:
        return QDate(inicio.year() - 1, 12, 31);
    }
}

// Shifts 1, 2 and 3 down to 0, 1 and 2. Any other value passes through trimmed, so applying this
// twice would shift a code twice.
QString IndicadorDaPosse(const QString &posse)
{
    static const QHash<QString, QString> m = {{QStringLiteral("1"), QStringLiteral("0")}, {QStringLiteral("2"), QStringLiteral("1")},
                                              {QStringLiteral("3"), QStringLiteral("2")}};
    return m.value(posse.trimmed(), posse.trimmed());
}

// The comparison is strict, so the first start date with the block is 2016-01-01.
bool TemBlocoK(const QDate &inicio)
{
    return inicio > QDate(2015, 12, 31);
}

bool TemK010(const QDate &inicio)
{
    return inicio >= QDate(2023, 1, 1);
}


// Here the complementary type is tested before status 7, the reverse of CodigoDaSituacao: a
// complementary model 57 with that status gives 06. Letter case matters in these comparisons.
QString SituacaoDoTransporte(const QString &sitpgto, const QString &tipo, const QString &modelo, const QString &statusInterno)
{
    if (sitpgto.trimmed() == u"C")
        return QStringLiteral("02");
    if (tipo.trimmed() == u"Nota Complementar")
        return QStringLiteral("06");
    if (modelo.trimmed() == u"57" && statusInterno.trimmed() == u"7")
        return QStringLiteral("04");
    return QStringLiteral("00");
}

QString SituacaoDoServico(const QString &sitpgto, const QString &tipo)
{
    if (sitpgto.trimmed() == u"C")
        return QStringLiteral("02");
    if (tipo.trimmed() == u"Nota Complementar")
        return QStringLiteral("06");
    return QStringLiteral("00");
}

// The rates are percentages, not fractions, so a caller has to divide by 100 when applying them to
// a base.
TAliquotasPISCOFINS AliquotasPISCOFINS(bool naoCumulativo)
{
    return naoCumulativo ? TAliquotasPISCOFINS{1.65, 7.6} : TAliquotasPISCOFINS{0.65, 3.0};
}

// Returns the common rates merged with the state's own, sorted. An unknown or blank state gets the
// common ones alone, as does a state listed with an empty set. Both results are static, so the
// reference stays valid.
const std::vector<double> &AliquotasCheias(const QString &uf)
{
    // the interstate and the rates every state keeps for luxuries, and each state's internal ones
    static const std::vector<double> comuns = {4, 7, 12, 18, 25, 27, 29, 31};
    static const std::map<QString, std::vector<double>> porEstado = [] {
        const std::pair<const char *, std::vector<double>> t[] = {
            {"AC", {17, 19}},       {"AL", {17, 19, 20.5}}, {"AM", {20}},       {"AP", {}},         {"BA", {17, 19, 20.5}}, {"CE", {17, 20}},
            {"DF", {20}},           {"ES", {17}},           {"GO", {17, 19}},   {"MA", {20, 22, 23}},   {"MG", {}},             {"MS", {17}},
            {"MT", {17}},           {"PA", {17, 19}},       {"PB", {20}},       {"PE", {20.5}},     {"PI", {21, 22.5}},     {"PR", {19, 19.5}},
            {"RJ", {20, 22}},       {"RN", {20}},           {"RO", {17.5, 19.5}}, {"RR", {17, 20}}, {"RS", {17, 17.5}},     {"SC", {17}},
            {"SE", {19, 22}},       {"SP", {}},             {"TO", {20}},
        };
        std::map<QString, std::vector<double>> m;
        for (const auto &[e, l] : t) {
            std::vector<double> v = comuns;
            v.insert(v.end(), l.begin(), l.end());
            std::sort(v.begin(), v.end());
            m.emplace(QString::fromLatin1(e), v);
        }
        return m;
    }();
    const auto e = porEstado.find(uf.trimmed().toUpper());
    return e == porEstado.end() ? comuns : e->second;
}

// Spreads a reduced base over the whole value: 18% on a base of 666.67 in a value of 1000 gives
// 12.00. The reduction has to exceed half a cent, so rounding differences leave the nominal rate,
// and a zero base or value also returns that rate, which avoids a division by zero.
double AliquotaEfetiva(double aliquota, double base, double valor)
{
    if (valor > 0.005 && base > 0.005 && base < valor - 0.005)
        return std::round(aliquota * base / valor * 100) / 100;
    return std::round(aliquota * 100) / 100;
}

// Fixed markers are recognised without regard to case; anything else is read as a rate of two
// whole digits and two decimals. 1800 gives T1800 with CST 00, since 18 is a common rate. 1700
// gives 00 in BA, which lists 17, but 20 in SP, which does not.
TTotalizadorDoECF TotalizadorDoECF(const QString &situacao, const QString &uf)
{
    const QString s = situacao.trimmed();
    const QString canonico = s.toUpper();
    if (canonico == u"CANC")
        return {QStringLiteral("Can-T"), QStringLiteral("CANC"), 0, false};
    if (canonico == u"DESC")
        return {QStringLiteral("DT"), QString(), 0, false};
    if (canonico == u"F")
        return {QStringLiteral("F1"), QStringLiteral("60"), 0, false};
    if (canonico == u"I")
        return {QStringLiteral("I1"), QStringLiteral("40"), 0, false};
    if (canonico == u"N")
        return {QStringLiteral("N1"), QStringLiteral("50"), 0, false};
    if (canonico == u"AT")
        return {QStringLiteral("AT"), QStringLiteral("20"), 0, true};
    // Text that is not a number converts to 0, which is not a listed rate, and so ends with CST
    // 20.
    const double aliquota = s.left(2).toDouble() + s.mid(2, 2).toDouble() / 100.0;
    const std::vector<double> &cheias = AliquotasCheias(uf);
    // The rates are sums of doubles, so they are matched within a tolerance instead of by
    // equality.
    const bool cheia = std::any_of(cheias.begin(), cheias.end(), [&](double a) { return std::abs(a - aliquota) < 0.001; });
    return {u'T' + s, cheia ? QStringLiteral("00") : QStringLiteral("20"), aliquota, true};
}

// Checks the form and the modulo 11 digit only, not whether the document exists. Digits are
// verified before the sum because the arithmetic below assumes them.
bool ChaveDeAcessoValida(const QString &chave)
{
    if (chave.size() != 44)
        return false;
    for (const QChar c : chave)
        if (c < u'0' || c > u'9')
            return false;
    int soma = 0, peso = 2;
    // Weights run from 2 to 9 and start again, counted from the right; the last position is left
    // out because it holds the check digit.
    for (int i = 42; i >= 0; --i) {
        soma += (chave[i].unicode() - u'0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    // A remainder of 3 needs the digit 8; remainders 0 and 1 would give 11 and 10, which do not
    // fit one digit, so they give 0.
    const int digito = resto < 2 ? 0 : 11 - resto;
    return chave[43].unicode() - u'0' == digito;
}

const std::vector<TAjusteDoCreditoPresumido> &AjustesDoCreditoPresumido()
{
    static const std::vector<TAjusteDoCreditoPresumido> t = {
        {"", "MG020002", "Crédito presumido - RET ePTA 31700842917-53"},
    };
    return t;
}

// A row for the branch wins at once wherever it stands; otherwise the last row with a blank branch
// serves as the default, and failing that the first built-in row. The result may refer into
// tabela, so that table must outlive its use.
const TAjusteDoCreditoPresumido &AjusteDoCreditoPresumido(const QString &filial, const std::vector<TAjusteDoCreditoPresumido> &tabela)
{
    const QString f = filial.trimmed();
    const TAjusteDoCreditoPresumido *padrao = nullptr;
    for (const TAjusteDoCreditoPresumido &a : tabela) {
        if (!f.isEmpty() && f == QString::fromUtf8(a.filial).trimmed())
            return a;
        if (!*a.filial)
            padrao = &a;
    }
    return padrao ? *padrao : AjustesDoCreditoPresumido().front();
}

}
