/*
 * Holds the tables and small rules that vary with the DIRF's generation and reference year, and
 * the amount type that keeps its calculations exact. The lookups answer an unknown key with a
 * neutral value, an empty text or 0, and do not raise. An amount enters through DeReais, may be
 * grossed up by Bruto and lowered by Reduzido, and loses its fraction only in Centavos.
 */
#include "fiscal/dirf/TabelasDaDirf.h"

#include <cmath>

namespace fiscal::dirf {

const std::vector<TTipoDaDirf> &TiposDaDirf()
{
    static const std::vector<TTipoDaDirf> tipos = {
        {"Nota de serviço", "rendimento tributável (TOTITENS)"},
        {"IRRF", "IRRF retido de uma nota de serviço ou de um RPA"},
        {"RetençãoCSLL_COFINS_PIS", "retenção conjunta de CSLL, COFINS e PIS (4,65 %)"},
        {"RetençãoPIS", "retenção do PIS (0,65 %)"},
        {"RetençãoCOFINS", "retenção da COFINS (3 %)"},
        {"RetençãoCSLL", "retenção da CSLL (1 %)"},
        {"RPA", "rendimento tributável de um autônomo (TOTITENS)"},
        {"BolsaComIRRF", "bolsa com IRRF, como um RPA"},
        {"INSSRPA", "INSS retido de um RPA ou de uma bolsa"},
    };
    return tipos;
}

namespace {

// The quotes and commas are part of the text, so one column of the table can name a single type or
// several.
constexpr const char *kNota = "'Nota de serviço'";
constexpr const char *kRPA = "'RPA', 'BolsaComIRRF'";

}

const std::vector<TLinhaDaColeta> &LinhasDaColeta()
{
    using O = TOrigemDaLinha;
    // The 'J' rows numbered 1 for a retention carry its rate, since the income has to be worked
    // back from the tax; the RTIRF rows carry none. These rates repeat those of TaxaDaRetencao and
    // must change together with them.
    static const std::vector<TLinhaDaColeta> linhas = {
        {'J', 1, "RTRT", kNota, nullptr, "CódigoRetençãoIRRF", O::Documento},
        {'J', 1, "RTRT", "'RetençãoCSLL_COFINS_PIS'", nullptr, "CódigoRetençãoTF", O::Retencao, 465},
        {'J', 1, "RTRT", "'RetençãoPIS'", nullptr, "CódigoRetençãoPIS", O::Retencao, 65},
        {'J', 1, "RTRT", "'RetençãoCOFINS'", nullptr, "CódigoRetençãoCOFINS", O::Retencao, 300},
        {'J', 1, "RTRT", "'RetençãoCSLL'", nullptr, "CódigoRetençãoCSLL", O::Retencao, 100},
        {'J', 2, "RTIRF", kNota, "'IRRF'", "CódigoRetençãoIRRF", O::RetencaoDoDocumento},
        {'J', 3, "RTIRF", "'RetençãoPIS'", nullptr, "CódigoRetençãoPIS", O::Retencao},
        {'J', 4, "RTIRF", "'RetençãoCOFINS'", nullptr, "CódigoRetençãoCOFINS", O::Retencao},
        {'J', 5, "RTIRF", "'RetençãoCSLL'", nullptr, "CódigoRetençãoCSLL", O::Retencao},
        {'J', 6, "RTIRF", "'RetençãoCSLL_COFINS_PIS'", nullptr, "CódigoRetençãoTF", O::Retencao},
        {'F', 1, "RTRT", kRPA, nullptr, "CódigoRetençãoIRRF", O::Documento},
        {'F', 2, "RTPO", kRPA, "'INSSRPA'", "CódigoRetençãoIRRF", O::RetencaoDoDocumento},
        {'F', 3, "RTIRF", kRPA, "'IRRF', 'IRRFRPA'", "CódigoRetençãoIRRF", O::RetencaoDoDocumento},
    };
    return linhas;
}

int TaxaDaRetencao(const QString &tipo)
{
    static const struct {
        const char *Tipo;
        int Taxa;
    } taxas[] = {{"RetençãoCSLL_COFINS_PIS", 465}, {"RetençãoPIS", 65}, {"RetençãoCOFINS", 300}, {"RetençãoCSLL", 100}};
    for (const auto &t : taxas)
        if (tipo.compare(QString::fromUtf8(t.Tipo), Qt::CaseInsensitive) == 0)
            return t.Taxa;
    // Zero for a type without a rate, which Bruto takes as "leave the amount as it is".
    return 0;
}

const std::vector<TCodVersao> &CodVersoesDaDirf()
{
    static const std::vector<TCodVersao> codigos = {
        {2013, "7C2DE7J"}, {2014, "F8UCL6S"}, {2015, "M1LB5V2"}, {2016, "L35QJS2"}, {2017, "P49VS72"},
        {2018, "Q84FV63"}, {2019, "T17BS45"}, {2020, "AT65HD8"}, {2021, "VR4QLM8"}, {2022, "XJFSFHB"},
        {2023, "ARNZRXP"}, {2024, "B3VH8RQ"}, {2025, "R6GP3ZA"},
    };
    return codigos;
}

// A year outside the table, such as 2012, gives an empty text; a new year needs its own row.
QString CodVersaoDaDirf(int anoReferencia)
{
    for (const TCodVersao &c : CodVersoesDaDirf())
        if (c.Ano == anoReferencia)
            return QString::fromLatin1(c.Codigo);
    return {};
}

QString RamalDoResponsavel(TGeracaoDirf geracao, int anoReferencia)
{
    return geracao == TGeracaoDirf::De2013 && anoReferencia >= 2018 ? QString() : QStringLiteral("000000");
}

// The count does not simply grow: from 2013 on, 2016 gives 7, 2017 gives 6 and 2018 gives 7 again.
int FlagsNDoDECPJ(TGeracaoDirf geracao, int anoReferencia)
{
    if (geracao != TGeracaoDirf::De2013)
        return 5;
    return anoReferencia == 2017 ? 6 : 7;
}

QString CamposFinaisDoBPFDEC(TGeracaoDirf geracao, int anoReferencia)
{
    return geracao == TGeracaoDirf::De2013 && anoReferencia > 2017 ? QStringLiteral("|N|N|") : QStringLiteral("|");
}

// Always 12 characters, with zeros added on the right: "123" becomes "123000000000", and an empty
// receipt twelve zeros.
QString ReciboDaDirf(const QString &recibo)
{
    return recibo.left(12).leftJustified(12, u'0');
}

namespace {

// Units of a cent: divisible by every rate of TaxaDaRetencao (in ten-thousandths) and by the
// million of a reduction of four decimals, so that neither leaves a remainder.
constexpr __int128 kUnidadesPorCentavo = static_cast<__int128>(120900) * 1000000;

}

TValorDaDirf TValorDaDirf::DeReais(double valor)
{
    TValorDaDirf v;
    // Rounds to whole cents first: 0.29 * 100 falls just under 29 in a double and would be cut to
    // 28. The units need 128 bits, as 64 would overflow near 76 million cents.
    v.unidades_ = static_cast<__int128>(std::llround(valor * 100)) * kUnidadesPorCentavo;
    return v;
}

TValorDaDirf TValorDaDirf::Bruto(int taxaEmCentesimos) const
{
    if (taxaEmCentesimos <= 0)
        return *this;
    TValorDaDirf v;
    // Multiplies before dividing, to stay exact: 4.65 withheld at 465 is 465 * 10000 / 465 = 10000
    // cents, or 100.00.
    v.unidades_ = unidades_ * 10000 / taxaEmCentesimos;
    return v;
}

TValorDaDirf TValorDaDirf::Reduzido(double percentual) const
{
    // The percentage in millionths of the whole: 60 becomes 600000, which leaves 400000 / 1000000,
    // or 40 % of the amount.
    const std::int64_t milionesimos = std::llround(percentual * 10000);
    TValorDaDirf v;
    v.unidades_ = unidades_ * (1000000 - milionesimos) / 1000000;
    return v;
}

std::int64_t TValorDaDirf::Centavos() const
{
    // Cuts the fraction and does not round: 1.00 grossed up at 465 is 2150.53 cents and gives
    // 2150.
    return static_cast<std::int64_t>(unidades_ / kUnidadesPorCentavo);
}

}
