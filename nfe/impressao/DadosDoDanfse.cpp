/*
 * Turns an invoice record and its items into the single row a DANFSE print reads, in a national
 * and a Contagem form. ColunasDoDanfse joins blocks of columns into the dataset's layout and
 * LinhaDoDanfse fills a map under the same names, so a column added or renamed in one has to
 * change in the other. LinhaDoDanfse first sums the items, then applies the withholding minimums,
 * and from those results works out the net value and the texts. The small rules for minimums, net
 * values and number format are separate functions without state, which it calls on the way.
 */
#include "nfe/impressao/DadosDoDanfse.h"

#include <QRegularExpression>
#include <functional>

namespace nfe {

namespace {

// Codes are kept as text and two of them share one wording, so a text can't be turned back into
// its code.
const TributacaoDoIss kTributacoesDoIss[] = {
    {"1", "Operação tributável"},
    {"2", "Operação tributável"},
    {"3", "Isenção"},
    {"4", "Imune"},
    {"5", "Exigibilidade suspensa por decisão judicial"},
    {"6", "Exigibilidade suspensa por procedimento administrativo"},
};

Decimal ZeroDoDanfse() { return Decimal::DeTexto(u"0"); }

} // namespace

// The span views a static array, so callers may keep it without owning or copying anything.
std::span<const TributacaoDoIss> TributacoesDoIss()
{
    return kTributacoesDoIss;
}

// Blanks around the code are ignored, but the match is otherwise exact: " 3 " gives "Isenção",
// "03" gives an empty string. LinhaDoDanfse turns that empty string into a null column.
QString TextoDaTributacaoDoIss(const QString &natureza)
{
    for (const TributacaoDoIss &t : kTributacoesDoIss)
        if (natureza.trimmed() == QLatin1String(t.Natureza))
            return QString::fromUtf8(t.Texto);
    return {};
}

// The items' total decides, not the tax itself, and it must exceed the minimum. With a minimum of
// 10, a total of 10.00 gives zero and a total of 10.01 gives the whole withheld amount.
Decimal RetencaoAcimaDoMinimo(const Decimal &retido, const Decimal &totalDosItens, const Decimal &minimo)
{
    return totalDosItens.Comparar(minimo) > 0 ? retido : ZeroDoDanfse();
}

// Here the tax itself is compared and the limit is inclusive, unlike RetencaoAcimaDoMinimo: with a
// minimum of 10, 10.00 is kept and 9.99 becomes zero.
Decimal IrrfAcimaDoMinimo(const Decimal &irrf, const Decimal &minimo)
{
    return irrf.Comparar(minimo) >= 0 ? irrf : ZeroDoDanfse();
}

Decimal IrrfMinimoDoDanfseContagem()
{
    return Decimal::DeTexto(u"10");
}

namespace {

// Shared by the net value and the printed lines, so both agree on whether the IRRF counts.
// LinhaDoDanfse has by then applied the record's own IRRFMin: with IRRFMin 5, an IRRF of 7 stays
// in the IRRF column but is neither listed nor deducted here.
Decimal IrrfDeduzido(const ValoresDoDanfseContagem &v)
{
    return IrrfAcimaDoMinimo(v.Irrf, IrrfMinimoDoDanfseContagem());
}

} // namespace

// Value 1000, IRRF 15, PIS 6.50, COFINS 30, CSLL 10 and no INSS leave 938.50; a retained ISS of 50
// brings it to 888.50. Only the IRRF has a minimum at this point; the other amounts are taken as
// the caller passes them.
Decimal ValorLiquidoContagem(const ValoresDoDanfseContagem &v)
{
    Decimal r = v.Valor - IrrfDeduzido(v) - v.Pis - v.Cofins - v.Inss - v.Csll;
    // An ISS that isn't retained stays part of what the taker pays, so it must not lower the net
    // value.
    if (v.IssRetido)
        r = r - v.Iss;
    return r;
}

// Gives one to three lines: the two tax lines appear only when they have an amount, the net value
// is there in every case. INSS and a retained ISS lower the net value without a line of their own.
QStringList LinhasDaDiscriminacaoContagem(const ValoresDoDanfseContagem &v)
{
    QStringList r;
    const Decimal ir = IrrfDeduzido(v);
    if (!ir.Zero())
        r << QStringLiteral("IR: R$ ") + ValorImpresso(ir);
    const Decimal federais = v.Pis + v.Cofins + v.Csll;
    if (federais.Positivo())
        r << QStringLiteral("PIS/COFINS/CSLL: R$ ") + ValorImpresso(federais);
    r << QString::fromUtf8("Valor líquido a pagar: R$ ") + ValorImpresso(ValorLiquidoContagem(v));
    return r;
}

// Only the three contributions are subtracted; INSS, IRRF and ISS don't enter. LinhaDoDanfse
// passes amounts that have already been through the minimum, so one below it no longer reduces the
// value.
Decimal ValorLiquidoNacional(const Decimal &valorLancamento, const Decimal &csllRetida, const Decimal &pisRetido,
                             const Decimal &cofinsRetida)
{
    return valorLancamento - csllRetida - pisRetido - cofinsRetida;
}

// A taker abroad, marked "EX" in either case, gets a null code whatever the record holds;
// otherwise the code passes through unchanged, null included.
QVariant CodigoDoMunicipioDoTomador(const QString &uf, const QVariant &codigo)
{
    if (uf.trimmed().compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0)
        return QVariant();
    return codigo;
}

// The inserted condition starts with "and" and names the alias docrec, so the marker must stand
// after an existing condition in a query that has that alias. The caller also has to bind the
// parameter. A text without the marker comes back unchanged.
QString ComCondicaoDoNumeroInterno(const QString &sql)
{
    // Escaping makes the marker match literally even if it holds characters with a meaning in a
    // pattern. Being static, the pattern is built once, on first use.
    static const QRegularExpression marca(QRegularExpression::escape(QString::fromLatin1(kMarcaDoFiltroDoDanfse)),
                                          QRegularExpression::CaseInsensitiveOption);
    QString r = sql;
    r.replace(marca, QStringLiteral("and docrec.numint = :") + QString::fromLatin1(kParametroDoNumeroInterno));
    return r;
}

// Rounds to cents and writes the number with points between thousands and a decimal comma:
// 1234567.5 becomes "1.234.567,50".
QString ValorImpresso(const Decimal &valor)
{
    QString t = valor.Arredondado(2).Texto(2);
    // The sign is taken off before grouping, because it would count as a digit: "-100" would
    // otherwise become "-.100".
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    const qsizetype ponto = t.indexOf(u'.');
    QString inteira = t.left(ponto);
    const QString casas = t.mid(ponto + 1);
    // Working from the right keeps the remaining positions valid after each insertion: "1234567"
    // gets a point at 4, then at 1. Stopping at 0 keeps "123" from starting with a point.
    for (qsizetype i = inteira.size() - 3; i > 0; i -= 3)
        inteira.insert(i, u'.');
    return (negativo ? QStringLiteral("-") : QString()) + inteira + u',' + casas;
}

}

namespace nfe {

namespace {

using db::FieldType;

// The columns of the prints, block by block as the stored models know them; a block of one
// print only is named for it.
const ColunaDoDanfe kRegistroDoDanfse[] = {{"Id_Dadosnfe", FieldType::LargeInt}, {"CódigoDeVerificação", FieldType::String}};
const ColunaDoDanfe kRegistroDoDanfseNacional[] = {{"Chave", FieldType::String}, {"Data emissão NFSe", FieldType::DateTime}};
const ColunaDoDanfe kPrestadorDoDanfse[] = {
    {"CNPJ", FieldType::String}, {"InscEst", FieldType::String}, {"InscriçãoMunicipal", FieldType::String},
    {"Filial", FieldType::String}, {"RegimeEspecial", FieldType::String}, {"OptanteSimplesNacional", FieldType::Integer},
    {"IncentivadorCultural", FieldType::Integer}, {"Numint", FieldType::LargeInt}, {"Numdoc", FieldType::LargeInt},
    {"serdoc", FieldType::String}, {"TipoRps", FieldType::String}, {"DataEmi", FieldType::DateTime}};
const ColunaDoDanfe kCompetenciaDoDanfseNacional[] = {{"DataComp", FieldType::DateTime}};
const ColunaDoDanfe kValoresDoDanfse[] = {
    {"Natureza", FieldType::String}, {"Status", FieldType::String}, {"Ano", FieldType::Integer}, {"Vencimento", FieldType::DateTime},
    {"Observacao", FieldType::String}, {"Valor", FieldType::Float}, {"Deduções", FieldType::Float}, {"Valorlcto", FieldType::Float},
    {"DescontoCondicionado", FieldType::Float}, {"DescontoIncondicionado", FieldType::Float}};
// This form has withheld PIS and COFINS in columns apart from PIS and COFINS, and ISSRetido
// carries a readable text.
const ColunaDoDanfe kRetencoesDoDanfseNacional[] = {
    {"PISRetido", FieldType::Float}, {"COFINSRetida", FieldType::Float}, {"CSLLRetida", FieldType::Float}, {"PIS", FieldType::Float},
    {"COFINS", FieldType::Float}, {"INSS", FieldType::Float}, {"IRRF", FieldType::Float}, {"OutrasRetenções", FieldType::Float},
    {"ISSRetido", FieldType::String}};
// PIS, COFINS and CSLL hold the withheld amounts here. ISSRETIDO carries "1" or "2" and is a
// different key from the national ISSRetido, since map keys are case-sensitive.
const ColunaDoDanfe kRetencoesDoDanfseContagem[] = {
    {"PIS", FieldType::Float}, {"COFINS", FieldType::Float}, {"CSLL", FieldType::Float}, {"INSS", FieldType::Float},
    {"IRRF", FieldType::Float}, {"OutrasRetenções", FieldType::Float}, {"ISSRETIDO", FieldType::String}};
const ColunaDoDanfe kIssDoDanfse[] = {
    {"ISS", FieldType::Float}, {"BaseISS", FieldType::Float}, {"AliqISS", FieldType::Float}, {"ItemListaServiço", FieldType::String},
    {"CNAE", FieldType::String}, {"CodigoTributação", FieldType::String}};
const ColunaDoDanfe kLocalDoDanfseNacional[] = {
    {"CodigoTributaçãoMunicipio", FieldType::String}, {"TributaçãoISS", FieldType::String},
    {"CódigoMunicipioPrestação", FieldType::Integer}, {"MunicípioPrestação", FieldType::String},
    {"MunicípioIncidência", FieldType::String}, {"CódigoMunicípioIncidência", FieldType::Integer}};
// Spelled without the accents of the national column; the two names are separate keys and can't be
// swapped.
const ColunaDoDanfe kLocalDoDanfseContagem[] = {{"CodigoTributacaoMunicipio", FieldType::String}};
const ColunaDoDanfe kServicoDoDanfse[] = {
    {"Discriminação", FieldType::String}, {"cTribNac", FieldType::String}, {"Descricao", FieldType::String}, {"cTribMun", FieldType::String}};
const ColunaDoDanfe kMunicipioDoDanfseContagem[] = {{"CódigoMunicipio", FieldType::Integer}};
const ColunaDoDanfe kTomadorDoDanfse[] = {
    {"CGCCNPJTomador", FieldType::String}, {"nomecad", FieldType::String}, {"EnderecoTomador", FieldType::String},
    {"NumeroTomador", FieldType::String}, {"ComplementoTomador", FieldType::String}, {"BairroTomador", FieldType::String},
    {"Cidade", FieldType::String}, {"CodigoMunícipioTomador", FieldType::Integer}, {"UFTomador", FieldType::String},
    {"CEPTomador", FieldType::String}, {"InscEstTomador", FieldType::String}, {"InscMunicTomador", FieldType::String},
    {"Telefone", FieldType::String}, {"Email", FieldType::String}, {"vTotTrib", FieldType::Float}};
const ColunaDoDanfe kTotaisDoDanfseNacional[] = {
    {"ValorLiquido", FieldType::Float}, {"TotalTributacaoFederal", FieldType::Float}, {"IRRFCPCSLLRetidos", FieldType::Float},
    {"PISCOFINSRetidos", FieldType::Float}};
const ColunaDoDanfe kTotaisDoDanfseContagem[] = {{"LinhasDaDiscriminacao", FieldType::String}, {"ValorLiquido", FieldType::Float}};

// Column names carry accents in UTF-8; reading them as Latin-1 would produce keys that match no
// column.
QString UDanfse(const char *s) { return QString::fromUtf8(s); }

// A missing key reads as empty text, so callers test for empty only.
QString TextoDoDanfse(const QVariantMap &m, const char *nome) { return m.value(UDanfse(nome)).toString().trimmed(); }
Decimal ValorDoDanfse(const QVariantMap &m, const char *nome) { return Decimal::DeVariant(m.value(UDanfse(nome))); }
QVariant NuloSeVazioNoDanfse(const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); }
// Sums stay Decimal until here; rounding to cents comes before the change to double that the Float
// columns take.
QVariant QuantiaDoDanfse(const Decimal &d) { return d.Arredondado(2).ParaDouble(); }
// Blank text counts as absent, just like null; the fallback is returned as it is, even when null
// itself.
QVariant PrimeiroNoDanfse(const QVariant &a, const QVariant &b) { return a.isNull() || a.toString().trimmed().isEmpty() ? b : a; }

// The largest text of the items, as a grouped statement's max() takes it.
QString MaiorNoDanfse(const std::vector<QVariantMap> &itens, const std::function<QString(const QVariantMap &)> &valor)
{
    QString r;
    for (const QVariantMap &i : itens) {
        const QString v = valor(i);
        // Empty texts never win, and the order is by character, not by number: between "7.02" and
        // "14.01" the result is "7.02".
        if (!v.isEmpty() && (r.isEmpty() || v > r))
            r = v;
    }
    return r;
}

} // namespace

std::vector<ColunaDoDanfe> ColunasDoDanfse(FormaDoDanfse forma)
{
    const bool nacional = forma == FormaDoDanfse::Nacional;
    std::vector<ColunaDoDanfe> r;
    auto com = [&r](std::span<const ColunaDoDanfe> bloco) { r.insert(r.end(), bloco.begin(), bloco.end()); };
    com(kRegistroDoDanfse);
    if (nacional)
        com(kRegistroDoDanfseNacional);
    com(kPrestadorDoDanfse);
    if (nacional)
        com(kCompetenciaDoDanfseNacional);
    com(kValoresDoDanfse);
    // The two arrays differ in length and so in type; each becomes a span first so that the choice
    // has one type and keeps the length.
    com(nacional ? std::span<const ColunaDoDanfe>(kRetencoesDoDanfseNacional) : std::span<const ColunaDoDanfe>(kRetencoesDoDanfseContagem));
    com(kIssDoDanfse);
    com(nacional ? std::span<const ColunaDoDanfe>(kLocalDoDanfseNacional) : std::span<const ColunaDoDanfe>(kLocalDoDanfseContagem));
    com(kServicoDoDanfse);
    if (!nacional)
        com(kMunicipioDoDanfseContagem);
    com(kTomadorDoDanfse);
    com(nacional ? std::span<const ColunaDoDanfe>(kTotaisDoDanfseNacional) : std::span<const ColunaDoDanfe>(kTotaisDoDanfseContagem));
    return r;
}

// `d` is the record and `itens` its lines. The order of the items doesn't matter, since they are
// only summed or searched for a largest value.
QVariantMap LinhaDoDanfse(FormaDoDanfse forma, const QVariantMap &d, const std::vector<QVariantMap> &itens)
{
    const bool contagem = forma == FormaDoDanfse::Contagem;
    QVariantMap m;
    auto poe = [&m](const char *nome, const QVariant &v) { m.insert(UDanfse(nome), v); };

    // the items' sums, each line by its quantity
    Decimal totalDosItens, bruto, deducoes, descontos, iss, baseIss, tributos, somaDasAliquotas;
    Decimal maiorAliquota;
    int aliquotas = 0;
    bool comIss = false;
    for (const QVariantMap &i : itens) {
        // These are amounts per unit; the sums below multiply them by the quantity.
        const Decimal q = ValorDoDanfse(i, "QTDE"), valor = ValorDoDanfse(i, "VALOR"), deducao = ValorDoDanfse(i, "DeducoesISS"), issDoItem = ValorDoDanfse(i, "ISS");
        totalDosItens = totalDosItens + valor * q;
        bruto = bruto + ValorDoDanfse(i, "ValorBrutoSV") * q;
        deducoes = deducoes + deducao * q;
        descontos = descontos + ValorDoDanfse(i, "DescontoSV") * q;
        const bool temIss = issDoItem.Positivo();
        if (temIss) {
            comIss = true;
            iss = iss + issDoItem * q;
        }
        // Contagem's ISS base takes only items that carry ISS, while the national base takes them
        // all.
        if (!contagem || temIss)
            baseIss = baseIss + (valor - deducao) * q;
        const Decimal base = valor - deducao;
        // Guards the division: an item whose deduction reaches its value gives no rate and isn't
        // counted.
        if (base.Positivo()) {
            // The quantity would cancel out, so unit amounts are enough: ISS 5 on a value of 120
            // less a deduction of 20 gives 5. An item without ISS but with a positive base counts
            // as rate 0.
            const Decimal aliquota = Decimal::Dividir(issDoItem * Decimal::DeTexto(u"100"), base, 2);
            if (aliquotas == 0 || aliquota.Comparar(maiorAliquota) > 0)
                maiorAliquota = aliquota;
            somaDasAliquotas = somaDasAliquotas + aliquota;
            ++aliquotas;
        }
        tributos = tributos + Decimal::Dividir(valor * q * ValorDoDanfse(i, "AliquotaTributos"), Decimal::DeTexto(u"100"), 2);
    }

    // the record and the provider
    poe("Id_Dadosnfe", d.value(QStringLiteral("Id_Dadosnfe")));
    poe("CódigoDeVerificação", d.value(QStringLiteral("CodigoDeVerificacao")));
    if (!contagem) {
        poe("Chave", d.value(QStringLiteral("Chave")));
        poe("Data emissão NFSe", PrimeiroNoDanfse(d.value(QStringLiteral("DataRecibo")), d.value(QStringLiteral("DataEmi"))));
    }
    // The CNPJ is the root followed by ESTAB; without a stored root, the first 8 characters of CGC
    // stand in for it.
    const QString raiz = TextoDoDanfse(d, "RaizCNPJ");
    poe("CNPJ", (raiz.isEmpty() ? TextoDoDanfse(d, "CGC").left(8) : raiz) + TextoDoDanfse(d, "ESTAB"));
    poe("InscEst", NuloSeVazioNoDanfse(TextoDoDanfse(d, "InscEstDoEstado").isEmpty() ? TextoDoDanfse(d, "INCEST") : TextoDoDanfse(d, "InscEstDoEstado")));
    poe("InscriçãoMunicipal", d.value(QStringLiteral("InscricaoMunicipal")));
    poe("Filial", d.value(QStringLiteral("Filial")));
    const QString regime = TextoDoDanfse(d, "RegimeEspecialTributarioPBH");
    // "S" gives a null column, just as an empty value does.
    poe("RegimeEspecial", regime == u"S" ? QVariant() : NuloSeVazioNoDanfse(regime));
    const QString optante = TextoDoDanfse(d, "OptanteSimplesNacional");
    // Both "S" and "E" print as 1; anything else, empty included, prints as 2.
    poe("OptanteSimplesNacional", optante == u"S" || optante == u"E" ? 1 : 2);
    poe("IncentivadorCultural", TextoDoDanfse(d, "IncentivadorCultural") == u"S" ? 1 : 2);

    // the identification
    poe("Numint", d.value(QStringLiteral("Numint")));
    poe("Numdoc", d.value(QStringLiteral("Numdoc")));
    poe("serdoc", d.value(QStringLiteral("serdoc")));
    poe("TipoRps", QStringLiteral("1"));
    const QVariant emissao = d.value(QStringLiteral("DataEmi"));
    poe("DataEmi", emissao);
    if (!contagem)
        poe("DataComp", PrimeiroNoDanfse(d.value(QStringLiteral("DataComp")), emissao));
    poe("Natureza", d.value(QStringLiteral("NatOpeNFSE")));
    poe("Status", QStringLiteral("1"));
    // Without a date of issue the year is null, not the 0 an invalid date would yield.
    poe("Ano", emissao.isNull() ? QVariant() : QVariant(emissao.toDateTime().date().year()));
    poe("Vencimento", d.value(QStringLiteral("Vencimento")));
    poe("Observacao", NuloSeVazioNoDanfse(d.value(QStringLiteral("Observacao")).toString().left(5000)));

    // the values
    poe("Valor", QuantiaDoDanfse(bruto));
    poe("Deduções", QuantiaDoDanfse(deducoes));
    poe("Valorlcto", QuantiaDoDanfse(ValorDoDanfse(d, "Valorlcto")));
    poe("DescontoCondicionado", QuantiaDoDanfse(ValorDoDanfse(d, "DescontoIncluido")));
    poe("DescontoIncondicionado", QuantiaDoDanfse(descontos));

    // the withholdings at the company's minimums
    const Decimal minimo = ValorDoDanfse(d, "LimiteMinimo");
    // The total held against the minimum comes from the record's TOTITENS for Contagem and from
    // the items summed above for the national form.
    const Decimal baseDoMinimo = contagem ? ValorDoDanfse(d, "TOTITENS") : totalDosItens;
    const Decimal pisRetido = RetencaoAcimaDoMinimo(ValorDoDanfse(d, "PISRetido"), baseDoMinimo, minimo);
    const Decimal cofinsRetida = RetencaoAcimaDoMinimo(ValorDoDanfse(d, "COFINSRetida"), baseDoMinimo, minimo);
    const Decimal csllRetida = RetencaoAcimaDoMinimo(ValorDoDanfse(d, "CSLLRetida"), baseDoMinimo, minimo);
    const Decimal inss = ValorDoDanfse(d, "ValorSegSocial"), irrf = IrrfAcimaDoMinimo(ValorDoDanfse(d, "IRRF"), ValorDoDanfse(d, "IRRFMin"));
    // For Contagem these become the withheld amounts after the minimum; the national form keeps
    // the record's PIS and COFINS and shows the withheld ones separately.
    const Decimal pis = contagem ? pisRetido : ValorDoDanfse(d, "PIS"), cofins = contagem ? cofinsRetida : ValorDoDanfse(d, "COFINS");
    if (!contagem) {
        poe("PISRetido", QuantiaDoDanfse(pisRetido));
        poe("COFINSRetida", QuantiaDoDanfse(cofinsRetida));
        poe("CSLLRetida", QuantiaDoDanfse(csllRetida));
    }
    poe("PIS", QuantiaDoDanfse(pis));
    poe("COFINS", QuantiaDoDanfse(cofins));
    if (contagem)
        poe("CSLL", QuantiaDoDanfse(csllRetida));
    poe("INSS", QuantiaDoDanfse(inss));
    poe("IRRF", QuantiaDoDanfse(irrf));
    poe("OutrasRetenções", QVariant());

    // the ISSQN: retained when the items carry it and no payable ISS document came of this one
    const bool issRetido = comIss && TextoDoDanfse(d, "DespesaDeISS") != u"S";
    // Only a taker with a 14-character number, the length of a bare CNPJ, opens the way to the
    // codes for other cities. CGCCPF has to come without its mask, as a masked CPF is 14
    // characters long too.
    const bool outraCidade = issRetido && TextoDoDanfse(d, "CGCCPF").size() == 14;
    if (contagem)
        poe("ISSRETIDO", issRetido ? QStringLiteral("1") : QStringLiteral("2"));
    else
        poe("ISSRetido", issRetido ? QStringLiteral("ISS Retido") : QString::fromUtf8("Sem retenção"));
    poe("ISS", QuantiaDoDanfse(iss));
    poe("BaseISS", QuantiaDoDanfse(baseIss));
    if (contagem)
        poe("AliqISS", aliquotas ? QuantiaDoDanfse(Decimal::Dividir(somaDasAliquotas, Decimal::DeTexto(QString::number(aliquotas)), 2)) : QuantiaDoDanfse({}));
    else
        poe("AliqISS", QuantiaDoDanfse(maiorAliquota));
    if (contagem)
        poe("ItemListaServiço", NuloSeVazioNoDanfse(MaiorNoDanfse(itens, [](const QVariantMap &i) {
                const QString doItem = TextoDoDanfse(i, "ItemListaDoItem");
                return doItem.isEmpty() ? TextoDoDanfse(i, "ItemListaDoProduto") : doItem;
            })));
    else
        poe("ItemListaServiço", NuloSeVazioNoDanfse(MaiorNoDanfse(itens, [outraCidade](const QVariantMap &i) {
                const QString outras = TextoDoDanfse(i, "ItemListaOutrasCidades"), doItem = TextoDoDanfse(i, "ItemListaDoItem");
                // The code for other cities wins only when the item has one; otherwise the item's
                // own code is used, then the product's.
                if (outraCidade && !outras.isEmpty())
                    return outras;
                return doItem.isEmpty() ? TextoDoDanfse(i, "ItemListaDoProduto") : doItem;
            })));
    // The cut to 7 characters comes after the largest text is chosen, so the whole texts are
    // compared.
    poe("CNAE", NuloSeVazioNoDanfse(MaiorNoDanfse(itens, [](const QVariantMap &i) { return TextoDoDanfse(i, "CNAE"); }).left(7)));
    poe("CodigoTributação", NuloSeVazioNoDanfse(MaiorNoDanfse(itens, [](const QVariantMap &i) { return TextoDoDanfse(i, "CTISS"); })));
    if (contagem)
        poe("CodigoTributacaoMunicipio", NuloSeVazioNoDanfse(MaiorNoDanfse(itens, [](const QVariantMap &i) { return i.value(QStringLiteral("CTISS20")).toString(); })));
    else
        poe("CodigoTributaçãoMunicipio", NuloSeVazioNoDanfse(MaiorNoDanfse(itens, [outraCidade](const QVariantMap &i) {
                // Same preference as for the service list item, with CTISS as the fallback.
                const QString outras = TextoDoDanfse(i, "CTISSOutrasCidades");
                return outraCidade && !outras.isEmpty() ? outras : TextoDoDanfse(i, "CTISS");
            })));
    if (!contagem) {
        poe("TributaçãoISS", NuloSeVazioNoDanfse(TextoDaTributacaoDoIss(TextoDoDanfse(d, "NatOpeNFSE"))));
        poe("CódigoMunicipioPrestação", d.value(QStringLiteral("CodigoMunicipioDoServico")));
        poe("MunicípioPrestação", PrimeiroNoDanfse(d.value(QStringLiteral("CidadeDoServico")), d.value(QStringLiteral("CidadeDaFilial"))));
        poe("MunicípioIncidência", d.value(QStringLiteral("CidadeIncidencia")));
        poe("CódigoMunicípioIncidência", d.value(QStringLiteral("CodigoMunicipioIncidencia")));
    } else {
        poe("CódigoMunicipio", d.value(QStringLiteral("CodigoMunicipioDoServico")));
    }

    // the service
    if (contagem)
        poe("Discriminação", d.value(QStringLiteral("DescricaoContagem")));
    else
        poe("Discriminação", NuloSeVazioNoDanfse(MaiorNoDanfse(itens, [](const QVariantMap &i) { return i.value(QStringLiteral("COMPLEMENT")).toString(); }).left(2000)));
    poe("cTribNac", NuloSeVazioNoDanfse(MaiorNoDanfse(itens, [](const QVariantMap &i) { return TextoDoDanfse(i, "cTribNac"); })));
    poe("Descricao", NuloSeVazioNoDanfse(MaiorNoDanfse(itens, [](const QVariantMap &i) { return TextoDoDanfse(i, "DescricaoTribNac"); })));
    poe("cTribMun", NuloSeVazioNoDanfse(MaiorNoDanfse(itens, [](const QVariantMap &i) { return TextoDoDanfse(i, "cTribMun"); })));

    // the taker, as registered
    static const std::pair<const char *, const char *> tomador[] = {
        {"CGCCNPJTomador", "CGCCPF"}, {"nomecad", "NOMECAD"},         {"EnderecoTomador", "ENDERECO"}, {"NumeroTomador", "NUMERO"},
        {"ComplementoTomador", "COMPLEMENTO"}, {"BairroTomador", "BAIRRO"}, {"Cidade", "CIDADE"}, {"UFTomador", "ESTADO"},
        {"CEPTomador", "CEP"},          {"InscEstTomador", "INSCEST"},  {"InscMunicTomador", "InscMunicTomador"},
        {"Telefone", "TELEFONE"},       {"Email", "EMAIL"}};
    // Pairs are column, then source field. Source names are plain ASCII, so Latin-1 reads them
    // correctly.
    for (const auto &[coluna, origem] : tomador)
        poe(coluna, d.value(QString::fromLatin1(origem)));
    poe("CodigoMunícipioTomador", CodigoDoMunicipioDoTomador(TextoDoDanfse(d, "ESTADO"), d.value(QStringLiteral("CodigoMunicipioTomador"))));
    poe("vTotTrib", QuantiaDoDanfse(tributos));

    // what the built-in layouts print worked out
    if (contagem) {
        ValoresDoDanfseContagem v;
        // Value and ISS are rounded before the net value is worked out, so it agrees to the cent
        // with the Valor and ISS columns printed beside it.
        v.Valor = bruto.Arredondado(2);
        v.Irrf = irrf;
        v.Pis = pis;
        v.Cofins = cofins;
        v.Inss = inss;
        v.Csll = csllRetida;
        v.Iss = iss.Arredondado(2);
        v.IssRetido = issRetido;
        // The lines travel as one text in a single column, parted by CR LF.
        poe("LinhasDaDiscriminacao", LinhasDaDiscriminacaoContagem(v).join(QStringLiteral("\r\n")));
        poe("ValorLiquido", QuantiaDoDanfse(ValorLiquidoContagem(v)));
    } else {
        // Starts from the record's Valorlcto, whereas the Contagem net value starts from the
        // items' gross sum.
        poe("ValorLiquido", QuantiaDoDanfse(ValorLiquidoNacional(ValorDoDanfse(d, "Valorlcto"), csllRetida, pisRetido, cofinsRetida)));
        // Uses the record's PIS and COFINS, while PISCOFINSRetidos below uses the withheld ones,
        // so the two partial totals add up to this one only when those amounts coincide.
        poe("TotalTributacaoFederal", QuantiaDoDanfse(pis + cofins + csllRetida + inss + irrf));
        poe("IRRFCPCSLLRetidos", QuantiaDoDanfse(csllRetida + irrf + inss));
        poe("PISCOFINSRetidos", QuantiaDoDanfse(pisRetido + cofinsRetida));
    }
    return m;
}

}
