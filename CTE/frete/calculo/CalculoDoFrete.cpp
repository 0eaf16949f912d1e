/*
 * Turns weights, prices and rates held in plain values into freight amounts, and keeps no state
 * between calls. A romaneio's freight is split first and grossed up by ICMS afterwards; a
 * contracting adds up the items, works out the document's amount, then spreads the difference back
 * over them by weight. Amounts are held as doubles and brought to cents by Arredondar at chosen
 * points only, so moving a rounding can change the cents.
 */
#include "CTE/frete/calculo/CalculoDoFrete.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"

#include <cmath>

namespace frete {

namespace {
double numero(const QVariant &v)
{
    return v.isNull() || !v.isValid() ? 0.0 : v.toDouble();
}
}

double AliquotaDoFornecedor(const QString &ufFornecedor, const QString &ufCliente, const QVariant &icms, const QVariant &icmsInterno)
{
    const bool mesmoEstado = ufFornecedor.trimmed().compare(ufCliente.trimmed(), Qt::CaseInsensitive) == 0;
    return numero(mesmoEstado ? icmsInterno : icms);
}

// 100.00 at 12 % gives 100 / 0.88 = 113.636...; the result is left unrounded, for the caller to
// round.
double ValorComICMS(double valor, double aliquota)
{
    const double divisor = 1.0 - aliquota * 0.01;
    return divisor > kTolerancia ? valor / divisor : valor;
}

std::vector<ValorDoFornecedor> RatearFreteDoRomaneio(const RomaneioParaRateio &romaneio, const std::vector<FornecedorDoRomaneio> &fornecedores)
{
    std::vector<ValorDoFornecedor> valores;
    if (fornecedores.empty())
        return valores;
    const bool porPeso = romaneio.RateioFrete.trimmed().compare(u"P", Qt::CaseInsensitive) == 0;
    double pesoTotal = 0;
    for (const FornecedorDoRomaneio &f : fornecedores)
        pesoTotal += f.Peso;
    // without weight nothing is split by weight: only the ad valorem is charged
    const double aRatear = porPeso && pesoTotal <= kTolerancia ? 0.0 : romaneio.ValorFrete;
    double distribuido = 0;
    int ultimoComParte = -1;
    for (std::size_t i = 0; i < fornecedores.size(); ++i) {
        const FornecedorDoRomaneio &f = fornecedores[i];
        ValorDoFornecedor v;
        v.Fornecedor = f.Fornecedor;
        // A weight split reaches this division only with pesoTotal above the tolerance, since
        // aRatear is 0 otherwise.
        if (aRatear != 0)
            v.Base = Arredondar(porPeso ? aRatear * f.Peso / pesoTotal : aRatear / double(fornecedores.size()));
        if (std::fabs(v.Base) > kTolerancia)
            ultimoComParte = int(i);
        distribuido += v.Base;
        v.AdValoren = f.ValorDasNotas * romaneio.AdValoren / 100.0;
        valores.push_back(v);
    }
    // 100.00 in three equal parts gives 33.33 each and 99.99 distributed, so the last becomes
    // 33.34. A supplier whose share is zero is passed over and gets no stray cent.
    if (ultimoComParte >= 0)
        valores[std::size_t(ultimoComParte)].Base = Arredondar(valores[std::size_t(ultimoComParte)].Base + aRatear - distribuido);
    for (std::size_t i = 0; i < valores.size(); ++i)
        valores[i].Valor = Arredondar(ValorComICMS(valores[i].Base + valores[i].AdValoren, fornecedores[i].AliquotaICMS));
    return valores;
}

double FreteDoItem(const QVariant &frete, const QVariant &pesoBruto, const QVariant &qtde, const QVariant &valor, const QVariant &ipi,
                   const QVariant &adValorem, const QVariant &gris)
{
    return numero(frete) * numero(pesoBruto) + numero(qtde) * (numero(valor) + numero(ipi)) * (numero(adValorem) + numero(gris)) / 100.0;
}

Contratacao ContratarFrete(const std::vector<ItemContratado> &itens)
{
    Contratacao c;
    if (itens.empty())
        return c;
    const ItemContratado &ultimo = itens.back();
    double f = 0, p = 0;
    for (const ItemContratado &i : itens) {
        // the fee, the ICMS and the toll are the region's: one contracting, one region
        if (i.Regiao.trimmed().compare(ultimo.Regiao.trimmed(), Qt::CaseInsensitive) != 0 || std::fabs(i.Taxa - ultimo.Taxa) > kTolerancia
            || std::fabs(i.ICMS - ultimo.ICMS) > kTolerancia || std::fabs(i.Pedagio - ultimo.Pedagio) > kTolerancia)
            throw EErro(QString::fromUtf8("Itens de regiões diferentes não podem ser contratados juntos"));
        f += i.FreteItem;
        p += i.PesoBruto;
    }
    // With freight 78, fee 10, ICMS 12 %, toll 0.05 and weight 200: (78 + 10) / 0.88 = 100, plus
    // 10 of toll is 110, so d = 32 is left to spread; weights 150 and 50 take 24 and 8.
    const double divisor = 1.0 - ultimo.ICMS * 0.01;
    double t = divisor > kTolerancia ? (f + ultimo.Taxa) / divisor : 0.0;
    t += ultimo.Pedagio * p;
    const double d = t - f;
    double s = 0;
    for (const ItemContratado &i : itens) {
        const double parte = p > kTolerancia ? i.PesoBruto * d / p : 0.0;
        c.FreteCalculado.push_back(i.FreteItem + parte);
        s += parte;
    }
    // With no weight every part is 0, so the last item takes the whole of d here.
    c.FreteCalculado.back() += Arredondar(d - s);
    // A typed freight replaces the calculated one in the total only; FreteCalculado keeps the
    // calculation.
    for (std::size_t k = 0; k < itens.size(); ++k)
        c.Total += itens[k].FreteInformado > kTolerancia ? itens[k].FreteInformado : Arredondar(c.FreteCalculado[k]);
    c.Total = Arredondar(c.Total);
    return c;
}

double SeguroDasNotas(double valorDasNotas, double percentual)
{
    return Arredondar(valorDasNotas * percentual * 0.01);
}

double TotalDaOrdem(const std::vector<QVariant> &valoresDasLinhas)
{
    double total = 0;
    for (const QVariant &v : valoresDasLinhas)
        total += numero(v);
    return Arredondar(total);
}

}
