#include "sales/ImpostosDoOrcamento.h"

#include "Repositorio/core/Numeros.h"

namespace sales {

ImpostosItem CalcularImpostosDoItem(const EntradaImpostosItem &item)
{
    ImpostosItem r;
    const QChar aplicacao = item.AplicacaoDoCliente.toUpper();
    const double base = item.VALORVENDA + ((aplicacao == u'A' || aplicacao == u'C') ? item.IPI : 0);
    const QString cst = item.CODICMS.trimmed();
    double stBruto = 0;
    if (cst == QLatin1String("00")) {
        r.BaseICMS = base;
    } else if (cst == QLatin1String("20")) {
        r.BaseICMS = base - base * item.REDICMS * 0.01;
    } else if (cst == QLatin1String("10") || cst == QLatin1String("30") || cst == QLatin1String("60") ||
               cst == QLatin1String("70")) {
        r.BaseICMS = base;
        if (item.SubstitutoTributario) {
            r.BaseICMSST = (item.VALORVENDA + item.IPI) * (1 + item.MVA * 0.01);
            stBruto = r.BaseICMSST * item.AliquotaST * 0.01;
        }
    }
    r.ICMS = r.BaseICMS * item.ALIQICMS * 0.01;
    if (item.SubstitutoTributario) {
        r.EscreveST = true;
        // own ICMS above the gross ST leaves no ST to charge
        const double st = stBruto - r.ICMS;
        r.ValorST = ValorPositivo(st) ? st : 0;
    }
    return r;
}

double ValorTotalDoItem(double qtde, double valorVenda, double ipi, double valorST)
{
    return Arredondar(qtde * valorVenda) + Arredondar(qtde * ipi) + Arredondar(qtde * valorST);
}

void SomasDosItens::Acrescentar(double qtde, double valorVenda, double ipi, double valorST, double baseICMS,
                                double baseST, double icms)
{
    SomaIPI += Arredondar(qtde * ipi);
    SomaProdutos += Arredondar(qtde * valorVenda);
    SomaST += Arredondar(qtde * valorST);
    SomaBaseICMS += Arredondar(qtde * baseICMS);
    SomaBaseST += Arredondar(qtde * baseST);
    SomaICMS += Arredondar(qtde * icms);
}

double IPIDasDespesas(const CabecalhoOrcamento &c, const SomasDosItens &somas, bool clienteNaoContribuinteIPI)
{
    if (clienteNaoContribuinteIPI || !ValorPositivo(somas.SomaProdutos))
        return 0;
    return Arredondar((c.FRETE + c.SEGURO + c.DESPESAS) * somas.SomaIPI / somas.SomaProdutos);
}

ICMSSTDoOrcamento CalcularICMSSTTotal(const CabecalhoOrcamento &c, const SomasDosItens &somas)
{
    const double despesas = c.FRETE + c.SEGURO + c.DESPESAS - c.DESCONTO - c.ABATIMENTO;
    const double denominador = somas.SomaBaseICMS + somas.SomaIPI;
    const double r1 = ValorPositivo(denominador) ? somas.SomaBaseST / denominador : 0;
    const double r2 = ValorPositivo(somas.SomaBaseST) ? somas.SomaST / somas.SomaBaseST : 0;
    ICMSSTDoOrcamento r;
    r.ICMSSTDespesasInclusas = Arredondar((despesas + c.IPIDESPINC) * r1 * r2);
    const double total = Arredondar(somas.SomaST) + r.ICMSSTDespesasInclusas;
    r.ICMSSTINC = total < ToleranciaValor ? 0 : total;
    return r;
}

double ValorLancamento(const CabecalhoOrcamento &c)
{
    return c.TOTITENS + c.FRETE - c.DESCONTO - c.ValorCredito - c.ABATIMENTO + c.SEGURO + c.DESPESAS + c.IPIDESPINC +
           c.ICMSSTDespesasInclusas;
}

double EncargoPorPercentual(double percentual, double totItens, double somaST)
{
    return Arredondar(percentual * (totItens - somaST) * 0.01);
}

}
