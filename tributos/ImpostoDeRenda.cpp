#include "tributos/ImpostoDeRenda.h"

#include <algorithm>
#include <cmath>

namespace tributos {

namespace {

using Grande = __int128;

std::int64_t Centavos(double valor) { return std::llround(valor * 100); }
// A rate or a factor as a whole number of its smallest decimal.
std::int64_t Decimal(double valor, int casas) { return std::llround(valor * std::pow(10.0, casas)); }

constexpr Grande kMicro = 1000000;          // the base: millionths of a cent
constexpr Grande kPico = kMicro * kMicro;   // the tax: millionths of the base's unit

}

std::int64_t IRRFPelaTabela(const TabelaIRRF &t, const MovimentoIRRF &m)
{
    // 1 − reduction / 100, in millionths
    Grande base = Grande(m.Bruto) * (kMicro - Decimal(m.ReducaoBase, 4)) - Grande(m.INSS) * kMicro;
    base -= Grande(std::max(Centavos(t.DeducaoSimplificada), m.Dependentes * Centavos(t.Dependente))) * kMicro;
    Grande imposto = 0;
    if (base > Grande(Centavos(t.LimiteIsento)) * kMicro) {
        std::int64_t percentual = Decimal(t.PercSup, 4), deducao = Centavos(t.DedSup);
        for (const FaixaIRRF &f : t.Faixas)
            if (Grande(Centavos(f.Limite)) * kMicro >= base) {
                percentual = Decimal(f.Percentual, 4);
                deducao = Centavos(f.Deducao);
                break;
            }
        // percent with four decimals: base × p / 100 is base × p / 10^6
        imposto = base * percentual - Grande(deducao) * kPico;
    }
    // the month's reduction of the row in force, never an increase
    const std::int64_t bruto = m.Bruto;
    if (bruto <= Centavos(t.ReducaoLimiteIsento))
        imposto = 0;
    else if (bruto <= Centavos(t.ReducaoLimite))
        imposto -= std::max<Grande>(0, Grande(Centavos(t.ReducaoParcelaFixa)) * kPico - Grande(Decimal(t.ReducaoFator, 6)) * bruto * kMicro);
    imposto -= Grande(m.Retido) * kPico;
    if (imposto <= 0 || imposto < Grande(m.Minimo) * kPico)
        return 0;
    return static_cast<std::int64_t>(imposto / kPico);
}

}
