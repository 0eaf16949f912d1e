/*
 * Works out the taxes of a worker's receipt, of a service and of a product from registers read
 * through the Consultas it is given. The routines keep no state between calls. A worker or product
 * that isn't found is replaced by a default record, so its rates count as zero instead of raising
 * an error. The receipt routines add what the month already holds, leaving out the receipt
 * `numint` so that recalculating it doesn't count it twice.
 */
#include "tributos/Autonomo.h"

#include <algorithm>
#include <cmath>

#include "tributos/ImpostoDeRenda.h"
#include "tributos/Tabelas.h"
#include "tributos/Tributos_p.h"

namespace tributos {

using namespace detalhe;

double CalcularIRRFRPA(Consultas &c, const QVariant &pessoa, const QDate &data, double bruto, qint64 numint,
                       double reducaoBase, double inss)
{
    const MovimentoDoMes mes = c.RPAsDoMes(pessoa, data, numint);
    const std::optional<TabelaIRRF> tabela = c.TabIRRF(data);
    // With no table in force at the date, nothing is withheld.
    if (!tabela)
        return 0;
    MovimentoIRRF m;
    // Amounts go to the table in whole cents, which removes binary fractions: 1000.00 from the
    // month plus 500.55 gives 150055. The result is divided by 100 on return.
    m.Bruto = std::llround((mes.Bruto + bruto) * 100);
    m.ReducaoBase = reducaoBase;
    m.INSS = std::llround((mes.INSS + inss) * 100);
    m.Dependentes = c.Autonomo(pessoa).value_or(DadosAutonomo{}).Dependentes;
    m.Retido = std::llround(mes.IRRF * 100);
    m.Minimo = std::llround(c.IRRFMin() * 100);
    return IRRFPelaTabela(*tabela, m) / 100.0;
}

double CalcularINSSRPA(Consultas &c, const ParametrosINSSRPA &p, const QVariant &pessoa, const QDate &data,
                       double base, qint64 numint)
{
    const double S = c.RPAsDoMes(pessoa, data, numint).INSS;
    const QVariant diferenciada = c.Autonomo(pessoa).value_or(DadosAutonomo{}).AliquotaINSSRPADiferenciada;
    // Only a null special rate falls back to the company's; a stored 0 is a real rate and gives no
    // INSS.
    const double aliquota = diferenciada.isNull() ? p.AliquotaINSSAutonomoRPA : diferenciada.toDouble();
    double inss = TruncarCasas(base * aliquota / 100, 2);
    // With a ceiling of 900, 850 already withheld and 110 due, only 50 is left. If the month
    // already holds 950 this gives -50, which the return raises to 0.
    if (inss + S > p.INSSMaximoRPA)
        inss = p.INSSMaximoRPA - S;
    return std::max(0.0, TruncarCasas(inss, 2));
}

double CalcularINSSEmpresaRPA(double base, double percINSS) { return TruncarCasas(base * percINSS / 100, 2); }

namespace {

QDate diaDoMesSeguinte(const QDate &data, int dia)
{
    // Going through day 1 carries December into January of the next year. The day is then held
    // within the month: 31 asked from January 2024 gives 29 February.
    const QDate primeiro = QDate(data.year(), data.month(), 1).addMonths(1);
    return QDate(primeiro.year(), primeiro.month(), std::clamp(dia, 1, primeiro.daysInMonth()));
}

}

QDate CalcularVencimentoTributosFederais(Consultas &c, const QDate &data)
{
    return c.DiaUtilAnterior(diaDoMesSeguinte(data, 20));
}

QDate CalcularVencimentoISS(Consultas &c, const QDate &data, int dia)
{
    return c.ProximoDiaUtil(diaDoMesSeguinte(data, dia == 0 ? 5 : dia));
}

AliquotasServico BuscarAliquotasServico(Consultas &c, const ParametrosSegSocial &par, bool deducoesDigitadas,
                                        const QString &uf, const QString &cidade, qint64 produto, double valor,
                                        double deducoes)
{
    AliquotasServico r;
    r.Deducoes = deducoes;
    const DadosProduto p = c.Produto(produto).value_or(DadosProduto{});
    double aliquotaISS = p.ISS;
    // A null rate on the product means the company's applies; a stored 0 is kept.
    const double aliquotaINSS = (p.AliquotaSegSocial.isNull() ? par.SegSocialPorcentual : p.AliquotaSegSocial).toDouble();
    const double percBaseINSS =
        (p.PercentualBaseSegSocial.isNull() ? par.SegSocialPorcBase : p.PercentualBaseSegSocial).toDouble();
    if (const auto municipal = c.ISSMunicipal(produto, uf, cidade)) {
        aliquotaISS = municipal->ISS.toDouble();
        // `Reducao` is the percentage of the value that stays taxed: with 40 on a value of 1000
        // the deduction is 600, and ISS falls on 400.
        if (!deducoesDigitadas)
            r.Deducoes = valor - municipal->Reducao.toDouble() * valor / 100;
    }
    r.ISS = (valor - r.Deducoes) * aliquotaISS / 100;
    // Deductions lower the base of ISS only; IRRF and INSS start from the full value.
    r.IRRF = valor * p.IRRF / 100;
    r.BaseINSS = valor * percBaseINSS / 100;
    r.INSS = r.BaseINSS * aliquotaINSS / 100;
    return r;
}

double BuscarAliquotaIPI(Consultas &c, qint64 produto, double valor, double *aliquota)
{
    const double ipi = c.Produto(produto).value_or(DadosProduto{}).ipi;
    if (aliquota)
        *aliquota = ipi;
    return Truncar6(ipi * valor / 100);
}

DadosICMSEntreEstados BuscarDadosICMSProduto(Consultas &c, qint64 produto, const QString &primeiroEstado,
                                             const QString &segundoEstado, bool forcarReducao)
{
    DadosICMSEntreEstados r;
    if (primeiroEstado.trimmed().isEmpty() || segundoEstado.trimmed().isEmpty())
        return r;
    const DadosProduto p = c.Produto(produto).value_or(DadosProduto{});
    // Forcing the reduction replaces the product's own code, so even a product coded 40 gets a
    // rate and its reduction.
    const QString cst = forcarReducao ? QStringLiteral("20") : p.CODICMS.trimmed();
    if (cst == u"30" || cst == u"40" || cst == u"41" || cst == u"50" || cst == u"51" || cst == u"90") {
        r.SemICMS = true;
    } else {
        const bool comReducao = cst == u"20" || cst == u"70";
        switch (FaixaICMSEntre(primeiroEstado, segundoEstado)) {
        case FaixaICMS::Interna:
            r.ICMS = p.ICMS;
            r.Reducao = comReducao ? p.REDICMS : 0;
            break;
        case FaixaICMS::Doze:
            r.ICMS = p.ICMS2;
            r.Reducao = comReducao ? p.REDICMS2 : 0;
            break;
        case FaixaICMS::Sete:
            r.ICMS = p.ICMS3;
            r.Reducao = comReducao ? p.REDICMS3 : 0;
            break;
        }
    }
    // Runs for products without ICMS too. The group's rate serves only when the product's is null.
    const double tributos = (p.AliquotaTributos.isNull() ? p.AliquotaTributosGrupo : p.AliquotaTributos).toDouble();
    if (Positivo(tributos))
        r.AliquotaTributos = tributos;
    return r;
}

}
