/*
 * Works out the IPI, ICMS and ICMS ST of a sale item per unit and derives the header amounts from
 * the rounded item sums. LerContextoFiscalDaVenda gathers the company's parameters and the
 * customer's data; CalcularImpostosDoItemDaVenda combines them with the rate lookups and passes
 * plain figures to CalcularImpostosDoItem. Unit figures stay unrounded, and rounding comes after
 * multiplying by the quantity. In the header the order matters: the IPI on expenses must be in
 * IPIDESPINC before CalcularICMSSTTotal runs, and ValorLancamento reads the results of both.
 */
#include "sales/ImpostosDoOrcamento.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "tributos/ConsultasNoBanco.h"
#include "tributos/Autonomo.h"
#include "tributos/Consultas.h"

namespace sales {

ImpostosItem CalcularImpostosDoItem(const EntradaImpostosItem &item)
{
    ImpostosItem r;
    const QChar aplicacao = item.AplicacaoDoCliente.toUpper();
    const double base = item.VALORVENDA + ((aplicacao == u'A' || aplicacao == u'C') ? item.IPI : 0);
    // A code outside the branches below leaves the bases at zero, and therefore the ICMS too.
    const QString cst = item.CODICMS.trimmed();
    double stBruto = 0;
    if (cst == QLatin1String("00")) {
        r.BaseICMS = base;
    } else if (cst == QLatin1String("20")) {
        // REDICMS is the percentage taken off, not the part kept: a base of 110 with 10 gives 99.
        r.BaseICMS = base - base * item.REDICMS * 0.01;
    } else if (cst == QLatin1String("10") || cst == QLatin1String("30") || cst == QLatin1String("60") ||
               cst == QLatin1String("70")) {
        r.BaseICMS = base;
        if (item.SubstitutoTributario) {
            // The IPI enters the ST base whatever the application is, unlike the ICMS base above.
            r.BaseICMSST = (item.VALORVENDA + item.IPI) * (1 + item.MVA * 0.01);
            stBruto = r.BaseICMSST * item.AliquotaST * 0.01;
        }
    }
    r.ICMS = r.BaseICMS * item.ALIQICMS * 0.01;
    // EscreveST tells a computed zero from an ST that was not computed. Codes 00 and 20 leave
    // stBruto at zero, so they end with ValorST 0 but still with EscreveST set.
    if (item.SubstitutoTributario) {
        r.EscreveST = true;
        // own ICMS above the gross ST leaves no ST to charge
        const double st = stBruto - r.ICMS;
        r.ValorST = ValorPositivo(st) ? st : 0;
    }
    return r;
}

ImpostosDoItemDaVenda CalcularImpostosDoItemDaVenda(tributos::Consultas &consultas,
                                                    const ContextoFiscalDaVenda &contexto, const ItemDaVenda &item)
{
    ImpostosDoItemDaVenda r;
    double ipi = item.IPI;
    // Under another setting the item's own IPI still enters the bases, but EscreveIPI stays false
    // so the caller knows there is no new value.
    if (contexto.DadosFiscaisEmCompraVenda == u"ICMS e IPI" ||
        contexto.DadosFiscaisEmCompraVenda == u"ICMS, IPI e substituição tributária") {
        ipi = contexto.ClienteNaoContribuinteIPI ? 0 : tributos::BuscarAliquotaIPI(consultas, item.NUMREF, item.VALORVENDA);
        r.EscreveIPI = true;
        r.IPI = ipi;
    }
    const QString aplicacao = QString(contexto.AplicacaoDoCliente).toUpper();
    double aliquotaST = 0;
    // The ST rate has three sources: the per-state data, the product's ICMS when the sale stays
    // within one state, and otherwise the ICMSI of the customer's state. In the first, a missing
    // row leaves the rate at 0.
    if (contexto.CalcularICMSPorEstados) {
        // The customer's state is passed as both origin and destination, so the rate is the one
        // internal to that state.
        if (const auto d = consultas.DadosICMS(item.NUMREF, contexto.EstadoDoCliente, contexto.EstadoDoCliente, aplicacao))
            aliquotaST = d->AliquotaICMSST;
    } else if (contexto.UFDoLocal == contexto.EstadoDoCliente) {
        aliquotaST = consultas.Produto(item.NUMREF).value_or(tributos::DadosProduto{}).ICMS;
    } else {
        aliquotaST = consultas.Estado(contexto.EstadoDoCliente).value_or(tributos::DadosEstado{}).ICMSI;
    }
    EntradaImpostosItem e;
    e.CODICMS = item.CODICMS;
    // With price 100 and DescontoItem 5, the IPI above was looked up on 100, while the ICMS bases
    // start from 95.
    e.VALORVENDA = item.VALORVENDA - item.DescontoItem;
    e.IPI = ipi;
    e.ALIQICMS = item.ALIQICMS;
    e.REDICMS = item.REDICMS;
    e.MVA = item.MVA;
    e.AliquotaST = aliquotaST;
    e.AplicacaoDoCliente = contexto.AplicacaoDoCliente;
    e.SubstitutoTributario = contexto.SubstitutoTributario;
    r.Impostos = CalcularImpostosDoItem(e);
    return r;
}

ContextoFiscalDaVenda LerContextoFiscalDaVenda(const QVariant &local, const QVariant &cliente)
{
    ContextoFiscalDaVenda c;
    db::Dataset &p = ModuloDados->ParametrosEmpresa;
    // Without an open parameter row the setting text stays empty and both flags false, so neither
    // IPI nor ST is computed for the sale.
    if (p.isActive() && !p.isEmpty()) {
        const auto texto = [&p](const char *nome) {
            const db::Field *f = p.findField(QString::fromLatin1(nome));
            return f ? f->asString().trimmed() : QString();
        };
        c.DadosFiscaisEmCompraVenda = texto("DadosFiscaisEmCompraVenda");
        c.CalcularICMSPorEstados = texto("CalcularICMSPorEstados") == u"S";
        c.SubstitutoTributario = texto("SubstitutoTributario") == u"S";
    }
    tributos::ConsultasNoBanco consultas(ModuloDados->Empresa, ModuloDados->Geral);
    const QString l = local.toString().trimmed();
    if (!l.isEmpty())
        if (const auto dados = consultas.Local(l))
            c.UFDoLocal = dados->estado.trimmed();
    if (!cliente.isNull()) {
        if (const auto d = consultas.Cliente(cliente)) {
            c.EstadoDoCliente = d->ESTADO.trimmed();
            const QString aplicacao = d->APLICACAO.trimmed().toUpper();
            // A blank application counts as 'C', the same default used when there is no customer;
            // otherwise only its first letter is kept.
            c.AplicacaoDoCliente = aplicacao.isEmpty() ? QChar(u'C') : aplicacao.at(0);
        }
        db::Dataset q;
        q.setConnection(&ModuloDados->Empresa);
        q.setLockType(db::LockType::ReadOnly);
        q.setSql(QStringLiteral("select ContribuinteIPI from CLIENTE where CLIENTE = :C"));
        q.paramByName(QStringLiteral("C")).setValue(cliente);
        q.open();
        // Only an explicit "N" puts the customer outside IPI; a missing row or a blank field
        // leaves the customer as a contributor.
        c.ClienteNaoContribuinteIPI = !q.isEmpty() && q.field(0).asString().trimmed() == u"N";
    }
    return c;
}

DadosICMSDoItemDaVenda BuscarDadosICMSDoItemDaVenda(tributos::Consultas &consultas, const ContextoFiscalDaVenda &contexto,
                                                    qint64 produto)
{
    DadosICMSDoItemDaVenda r;
    if (contexto.CalcularICMSPorEstados) {
        // Set before the lookup, so a caller can tell a missing per-state row from the other way
        // of reading; the two sources are not mixed.
        r.PorEstados = true;
        if (const auto d = consultas.DadosICMS(produto, contexto.UFDoLocal, contexto.EstadoDoCliente,
                                               QString(contexto.AplicacaoDoCliente))) {
            r.CODICMS = d->CST;
            r.ALIQICMS = d->AliquotaICMS;
            r.REDICMS = d->ReducaoBase;
            r.MVA = d->MVA;
            r.CSOSN = d->CSOSN;
            r.AliquotaCargaTributaria = d->AliquotaCargaTributaria;
        }
        return r;
    }
    const tributos::DadosICMSEntreEstados icms =
        tributos::BuscarDadosICMSProduto(consultas, produto, contexto.UFDoLocal, contexto.EstadoDoCliente, false);
    r.ALIQICMS = icms.ICMS;
    r.REDICMS = icms.Reducao;
    return r;
}

// Rounds the three parts separately, as SomasDosItens::Acrescentar does, so that item totals agree
// with the sums of products, IPI and ST.
double ValorTotalDoItem(double qtde, double valorVenda, double ipi, double valorST)
{
    return Arredondar(qtde * valorVenda) + Arredondar(qtde * ipi) + Arredondar(qtde * valorST);
}

// Adds to what is already there: start from a fresh SomasDosItens and call it once per item, or
// the item counts twice.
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
    // Also keeps the division below from a zero product sum.
    if (clienteNaoContribuinteIPI || !ValorPositivo(somas.SomaProdutos))
        return 0;
    // Freight 100 with SomaIPI 50 over SomaProdutos 1000 gives 5.
    return Arredondar((c.FRETE + c.SEGURO + c.DESPESAS) * somas.SomaIPI / somas.SomaProdutos);
}

ICMSSTDoOrcamento CalcularICMSSTTotal(const CabecalhoOrcamento &c, const SomasDosItens &somas)
{
    const double despesas = c.FRETE + c.SEGURO + c.DESPESAS - c.DESCONTO - c.ABATIMENTO;
    const double denominador = somas.SomaBaseICMS + somas.SomaIPI;
    // r1 is the ST base per unit of ICMS base plus IPI, and r2 the ST per unit of ST base. With
    // bases 900, IPI 100, ST base 1400, ST 70 and net expenses 50, r1 = 1.4 and r2 = 0.05, giving
    // 3.50 on the expenses and a total of 73.50. A zero divisor gives a zero ratio.
    const double r1 = ValorPositivo(denominador) ? somas.SomaBaseST / denominador : 0;
    const double r2 = ValorPositivo(somas.SomaBaseST) ? somas.SomaST / somas.SomaBaseST : 0;
    ICMSSTDoOrcamento r;
    r.ICMSSTDespesasInclusas = Arredondar((despesas + c.IPIDESPINC) * r1 * r2);
    const double total = Arredondar(somas.SomaST) + r.ICMSSTDespesasInclusas;
    // Only the total is held at zero; the part on the expenses can be negative when discounts
    // exceed them.
    r.ICMSSTINC = total < ToleranciaValor ? 0 : total;
    return r;
}

// Adds only the ST on the expenses, because TOTITENS already carries the items' ST, as
// EncargoPorPercentual also assumes.
double ValorLancamento(const CabecalhoOrcamento &c)
{
    return c.TOTITENS + c.FRETE - c.DESCONTO - c.ValorCredito - c.ABATIMENTO + c.SEGURO + c.DESPESAS + c.IPIDESPINC +
           c.ICMSSTDespesasInclusas;
}

double EncargoPorPercentual(double percentual, double totItens, double somaST)
{
    // 10% on items of 1070 with 70 of ST gives 100.
    return Arredondar(percentual * (totItens - somaST) * 0.01);
}

}
