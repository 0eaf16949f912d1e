#pragma once
// The taxes of a sale item by its ICMS situation code and the quote's header amounts built on the
// item sums. Plain figures in, figures out: the quote editor and the sales order read the lookups
// (IPI of the product, ST rate, states) and hand them here.
#include <QString>
#include <QVariant>

namespace tributos {
class Consultas;
}

namespace sales {

// What the item calculation needs, per unit.
struct EntradaImpostosItem {
    QString CODICMS;                 // 2 characters
    double VALORVENDA = 0;           // net unit price
    double IPI = 0;                  // IPI per unit, already computed
    double ALIQICMS = 0, REDICMS = 0, MVA = 0;
    double AliquotaST = 0;           // ICMS ST rate of the customer's state
    QChar AplicacaoDoCliente = u'C'; // 'A' and 'C' put the IPI in the ICMS base
    bool SubstitutoTributario = false;
};

// What it writes, per unit and unrounded; ValorST only when the company computes ST.
struct ImpostosItem {
    double BaseICMS = 0, BaseICMSST = 0, ICMS = 0;
    bool EscreveST = false;
    double ValorST = 0;
};

ImpostosItem CalcularImpostosDoItem(const EntradaImpostosItem &item);

// The sale's tax setting: the company's parameters and the states of place and customer.
struct ContextoFiscalDaVenda {
    QString DadosFiscaisEmCompraVenda;
    bool CalcularICMSPorEstados = false, SubstitutoTributario = false;
    QString UFDoLocal, EstadoDoCliente;
    QChar AplicacaoDoCliente = u'C';
    bool ClienteNaoContribuinteIPI = false;
};

// The sale's tax setting read for a place and a customer (either may be null), with the
// company's parameters.
ContextoFiscalDaVenda LerContextoFiscalDaVenda(const QVariant &local, const QVariant &cliente);

// The item as its taxes read it. An order item's inclusive discount comes off its ICMS bases, not
// off the price its IPI is taken on.
struct ItemDaVenda {
    qint64 NUMREF = 0;
    QString CODICMS;
    double VALORVENDA = 0, IPI = 0, ALIQICMS = 0, REDICMS = 0, MVA = 0;
    double DescontoItem = 0;
};

struct ImpostosDoItemDaVenda {
    bool EscreveIPI = false;  // only where the company computes IPI
    double IPI = 0;
    ImpostosItem Impostos;
};

// The item's IPI and ICMS after a price change, with the product's rates and the ST rate of the
// customer's state read through the lookups.
ImpostosDoItemDaVenda CalcularImpostosDoItemDaVenda(tributos::Consultas &consultas,
                                                    const ContextoFiscalDaVenda &contexto, const ItemDaVenda &item);

// The ICMS data a product change gives a sale item: by the per-state function, all empty when it
// has no row, or the product's rate and reduction between the two states (its CODICMS and MVA
// then copied by the caller from the product's row).
struct DadosICMSDoItemDaVenda {
    QVariant CODICMS, CSOSN, MVA;
    double ALIQICMS = 0, REDICMS = 0, AliquotaCargaTributaria = 0;
    bool PorEstados = false;
};
DadosICMSDoItemDaVenda BuscarDadosICMSDoItemDaVenda(tributos::Consultas &consultas, const ContextoFiscalDaVenda &contexto,
                                                    qint64 produto);

// R(QTDE × VALORVENDA) + R(QTDE × IPI) + R(QTDE × ValorST).
double ValorTotalDoItem(double qtde, double valorVenda, double ipi, double valorST);

// The six sums over the items, each of R(QTDE × column).
struct SomasDosItens {
    double SomaIPI = 0, SomaProdutos = 0, SomaST = 0, SomaBaseICMS = 0, SomaBaseST = 0, SomaICMS = 0;
    void Acrescentar(double qtde, double valorVenda, double ipi, double valorST, double baseICMS, double baseST,
                     double icms);
};

// The header columns the amounts below read.
struct CabecalhoOrcamento {
    double TOTITENS = 0, FRETE = 0, SEGURO = 0, DESPESAS = 0, DESCONTO = 0, ABATIMENTO = 0, ValorCredito = 0,
           IPIDESPINC = 0, ICMSSTDespesasInclusas = 0;
};

// IPI on freight, insurance and expenses in the items' proportion; 0 for a customer outside IPI.
double IPIDasDespesas(const CabecalhoOrcamento &cabecalho, const SomasDosItens &somas, bool clienteNaoContribuinteIPI);

// ICMS ST on the expenses and the quote's ST total (0 below the tolerance).
struct ICMSSTDoOrcamento {
    double ICMSSTDespesasInclusas = 0, ICMSSTINC = 0;
};
ICMSSTDoOrcamento CalcularICMSSTTotal(const CabecalhoOrcamento &cabecalho, const SomasDosItens &somas);

// The amount to receive, unrounded.
double ValorLancamento(const CabecalhoOrcamento &cabecalho);

// A charge typed as a percentage of the items without their ST.
double EncargoPorPercentual(double percentual, double totItens, double somaST);

}
