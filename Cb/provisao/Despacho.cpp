// The kinds of document, the dispatch of a kind to its builder and the whole rebuild.
#include "Cb/provisao/Linhas_p.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace ctb::provisao {

// Chooses how a document is accounted and turns the raw lines into a checked entry. Reconstruir
// first settles the cases that need no builder, then EscolherNoDespacho takes the first row of
// kDespacho whose condition holds, and that row's builder fills the sink. Advance and PIS/COFINS
// lines follow, and last the lines are grouped, rounded, moved to the right side, ordered and
// compared. The small predicates here are shared with the builders so that both read the options
// the same way. The table below fixes the order in which Retencoes writes the withheld taxes.
const std::array<TRetencaoDaOrdem, 7> kOrdemDasRetencoes = {{
    {TImpostoRetido::IRRF, "IRRF", false},
    {TImpostoRetido::TF, "TF", false},
    {TImpostoRetido::CSLL, "CSLL", false},
    {TImpostoRetido::COFINS, "COFINS", false},
    {TImpostoRetido::PIS, "PIS", false},
    {TImpostoRetido::INSS, "INSS", true},
    {TImpostoRetido::ISS, "ISS", false},
}};

// Reconstruir refuses a number that is not in this list; 3 has no row, for instance. A kind added
// here without a row of its own in kDespacho falls to the last one, the simple provision.
const std::array<TTipoDaProvisao, 48> kTiposDaProvisao = {{
    {0, "Documento financeiro"},
    {1, "ServiçoSaída"},
    {2, "ServiçoSaída (transporte)"},
    {4, "ServiçoEntrada"},
    {5, "RPA"},
    {6, "Tipo 6"},
    {7, "Entrada"},
    {8, "Consumo Direto Entrada"},
    {9, "Entrada Com Transferência Automática"},
    {10, "Saída para consumo gerada"},
    {11, "Transferência gerada"},
    {12, "Transferência gerada não tributada"},
    {13, "Saída"},
    {14, "Venda"},
    {15, "Transferência"},
    {16, "Transferência não tributada"},
    {17, "Ajuste"},
    {18, "Retorno"},
    {19, "Retorno de venda"},
    {20, "Devolução"},
    {21, "Transporte"},
    {22, "Entrada só fiscal"},
    {23, "Entrada só fiscal complementar"},
    {24, "Venda só fiscal"},
    {25, "Bloco"},
    {26, "Venda só fiscal complementar"},
    {27, "Transferência só fiscal"},
    {28, "SimplesRemessa"},
    {29, "SimplesRemessaNaoTributada"},
    {30, "SimplesFaturamento"},
    {31, "Ordem"},
    {32, "Baixa"},
    {33, "Expedição"},
    {34, "GNRE"},
    {35, "Previsão"},
    {36, "Padrão"},
    {37, "Orgão Público"},
    {38, "BolsaComIRRF"},
    {39, "BolsaSemIRRF"},
    {40, "Adiantamento"},
    {41, "Credito"},
    {42, "VendaeServiço"},
    {43, "SimplesFaturamentoNaoTributado"},
    {44, "Abastecimento externo"},
    {45, "Abastecimento interno"},
    {46, "Lubrificação interna"},
    {47, "EntradaeServiço"},
    {48, "NFE inutilizada"},
}};

bool TipoConhecido(int tipo)
{
    return std::any_of(kTiposDaProvisao.begin(), kTiposDaProvisao.end(), [tipo](const TTipoDaProvisao &t) { return t.tipo == tipo; });
}

// Anything other than N turns the flag on, a blank included. When on, remittances are written by
// the remittance builders; when off, they are booked like an ordinary purchase, sale or simple
// provision.
bool FlagSimplesRemessa(const TEntradaDaProvisao &e) { return e.NaoContabilizarSimplesRemessa.trimmed().toUpper() != u"N"; }
// Applies to kind 28 alone: the document then gets just the ICMS lines, and may lack a
// classification.
bool RegraTerceiro(const TEntradaDaProvisao &e) { return e.Tipo == 28 && (e.Terceiro || e.Personalizacao12); }
// Needs both the S option and kind 7, so the other kinds that share the purchase builder keep
// their cost in the categories.
bool EntradaParaEstoque(const TEntradaDaProvisao &e) { return e.DespesaSaidaConsumo.trimmed().toUpper() == u"S" && e.Tipo == 7; }
// Who withholds depends on the side: a receivable reads the document's flag, a payable the
// company's.
bool ISSRetido(const TEntradaDaProvisao &e) { return e.Receber ? e.RetemISSDocumento : e.RetemISSEmpresa; }
// Personalizacao20 switches the discount off for all callers at once, so it is neither subtracted
// nor given lines.
double DescontoNaoIncluso(const TEntradaDaProvisao &e) { return e.Personalizacao20 ? 0.0 : Arredondar(e.DescontoNaoIncluso); }
// Zero unless the company is the substitute, in which case the ST is taken out of the sale and
// booked on its own lines.
double ICMSST(const TEntradaDaProvisao &e) { return e.SubstitutoTributario ? e.ICMSSTINC : 0.0; }

namespace {

bool Em(int tipo, std::initializer_list<int> tipos) { return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end(); }
double X(const TEntradaDaProvisao &e) { return e.Valor; }
// Purchases add ICMSSTRIB to the ICMS; the remittance and fiscal rows pass e.ICM alone.
double ICMSDaCompra(const TEntradaDaProvisao &e) { return e.ICM + e.ICMSSTRIB; }

} // namespace

// Order matters, as the first matching row wins. Row 1 must precede 21, which also accepts kind 0
// on a receivable; rows 7 and 13 must precede 14, which tests just the kind; row 22 accepts
// everything and must stay last. In each row the second function gives the builder's name and the
// third runs it, so a condition changed in one has to change in the other.
const std::array<TLinhaDoDespacho, 22> kDespacho = {{
    {1, "receivable, kind 0 or 6, with open transfer rows",
     [](const TEntradaDaProvisao &e) { return e.Receber && Em(e.Tipo, {0, 6}) && e.TransferenciasAbertas; },
     [](const TEntradaDaProvisao &) { return "ContabilizarProvisaoComTransferencias"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) { ContabilizarProvisaoComTransferencias(e, s, X(e)); }},
    {2, "kind 1, 2 or 4", [](const TEntradaDaProvisao &e) { return Em(e.Tipo, {1, 2, 4}); },
     [](const TEntradaDaProvisao &e) {
         // Only kind 4 can arrive here without ProvisaoDoCadastro; Reconstruir has already ended
         // kinds 1 and 2 in that case.
         return e.Tipo == 4 && !e.ProvisaoDoCadastro ? "ContabilizarRetencoesServico" : "ContabilizarProvisaoServico";
     },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) {
         // Discount and withholding through the supplier belong to kind 4; kinds 1 and 2 pass zero
         // and false.
         if (e.Tipo == 4 && !e.ProvisaoDoCadastro)
             ContabilizarRetencoesServico(e, s, X(e));
         else
             ContabilizarProvisaoServico(e, s, X(e), e.Tipo == 4 ? DescontoNaoIncluso(e) : 0.0, e.Tipo == 4 && e.RetencaoFornecedor);
     }},
    {3, "kind 5", [](const TEntradaDaProvisao &e) { return e.Tipo == 5; },
     [](const TEntradaDaProvisao &e) { return e.ProvisaoDoCadastro ? "ContabilizarProvisaoRPA" : "ContabilizarRetencoesRPA"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) {
         // Without the provision only the taxes are booked, and no net amount goes to the worker.
         if (e.ProvisaoDoCadastro)
             ContabilizarProvisaoRPA(e, s, X(e));
         else
             ContabilizarRetencoesRPA(e, s, X(e));
     }},
    {4, "kind 38 or 39", [](const TEntradaDaProvisao &e) { return Em(e.Tipo, {38, 39}); },
     [](const TEntradaDaProvisao &e) { return e.ProvisaoDoCadastro ? "ContabilizarProvisaoBolsa" : "ContabilizarRetencoesBolsa"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) {
         if (e.ProvisaoDoCadastro)
             ContabilizarProvisaoBolsa(e, s, X(e));
         else
             ContabilizarRetencoesBolsa(e, s, X(e));
     }},
    {5, "payable and kind 0, 7, 8, 30 or 34", [](const TEntradaDaProvisao &e) { return !e.Receber && Em(e.Tipo, {0, 7, 8, 30, 34}); },
     [](const TEntradaDaProvisao &e) {
         return e.AquisicaoDeTransporte ? "ContabilizarProvisaoServicoTransporte" : "ContabilizarProvisaoEntrada";
     },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) {
         // A transport purchase ignores IPI, discount and stock. In the other branch the discount
         // counts for kinds 7 and 8 only, so 0, 30 and 34 pass zero.
         if (e.AquisicaoDeTransporte)
             ContabilizarProvisaoServicoTransporte(e, s, X(e), ICMSDaCompra(e));
         else
             ContabilizarProvisaoEntrada(e, s, X(e), ICMSDaCompra(e), e.IPI, Em(e.Tipo, {7, 8}) ? DescontoNaoIncluso(e) : 0.0,
                                         EntradaParaEstoque(e));
     }},
    {6, "kind 47", [](const TEntradaDaProvisao &e) { return e.Tipo == 47; },
     [](const TEntradaDaProvisao &) { return "ContabilizarProvisaoEntradaEServico"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) { ContabilizarProvisaoEntradaEServico(e, s, X(e)); }},
    {7, "kind 28, payable, not another party's", [](const TEntradaDaProvisao &e) { return e.Tipo == 28 && !e.Receber && !RegraTerceiro(e); },
     [](const TEntradaDaProvisao &e) { return FlagSimplesRemessa(e) ? "ContabilizarSimplesRemessaEntrada" : "ContabilizarProvisaoEntrada"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) {
         // With the flag on the whole value goes out as a remittance, taxes included; with it off
         // the purchase builder separates ICMS and IPI.
         if (FlagSimplesRemessa(e))
             ContabilizarSimplesRemessaEntrada(e, s, X(e));
         else
             ContabilizarProvisaoEntrada(e, s, X(e), e.ICM, e.IPI, 0, false);
     }},
    {8, "kind 9 or 43", [](const TEntradaDaProvisao &e) { return Em(e.Tipo, {9, 43}); },
     [](const TEntradaDaProvisao &) { return "ContabilizarProvisaoSimples"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) { ContabilizarProvisaoSimples(e, s, X(e)); }},
    {9, "kind 29", [](const TEntradaDaProvisao &e) { return e.Tipo == 29; },
     [](const TEntradaDaProvisao &e) {
         return !FlagSimplesRemessa(e) ? "ContabilizarProvisaoSimples"
                : e.Receber            ? "ContabilizarSimplesRemessaSaida"
                                       : "ContabilizarSimplesRemessaEntrada";
     },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) {
         // The outgoing case passes zeros for taxes, cost and ST, so the full value stays in the
         // remittance lines and PaisDaVenda writes nothing.
         if (!FlagSimplesRemessa(e))
             ContabilizarProvisaoSimples(e, s, X(e));
         else if (e.Receber)
             ContabilizarSimplesRemessaSaida(e, s, X(e), 0, 0, 0, 0);
         else
             ContabilizarSimplesRemessaEntrada(e, s, X(e));
     }},
    {10, "kind 10, 13 or 46", [](const TEntradaDaProvisao &e) { return Em(e.Tipo, {10, 13, 46}); },
     [](const TEntradaDaProvisao &) { return "ContabilizarSaidaConsumo"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) { ContabilizarSaidaConsumo(e, s, false); }},
    {11, "receivable and kind 14, 30, 33 or 37", [](const TEntradaDaProvisao &e) { return e.Receber && Em(e.Tipo, {14, 30, 33, 37}); },
     [](const TEntradaDaProvisao &) { return "ContabilizarProvisaoVenda"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) {
         // Only kind 14 takes the discount out; 30, 33 and 37 pass zero.
         ContabilizarProvisaoVenda(e, s, X(e), e.ICM, e.IPI, e.Custo, e.Tipo == 14 ? DescontoNaoIncluso(e) : 0.0, ICMSST(e));
     }},
    {12, "kind 42", [](const TEntradaDaProvisao &e) { return e.Tipo == 42; },
     [](const TEntradaDaProvisao &) { return "ContabilizarProvisaoVendaEServico"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) { ContabilizarProvisaoVendaEServico(e, s, X(e)); }},
    {13, "kind 28, receivable, not another party's", [](const TEntradaDaProvisao &e) { return e.Tipo == 28 && e.Receber && !RegraTerceiro(e); },
     [](const TEntradaDaProvisao &e) { return FlagSimplesRemessa(e) ? "ContabilizarSimplesRemessaSaida" : "ContabilizarProvisaoVenda"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) {
         // Both builders get the same taxes, cost and ST. They differ in where the remainder goes:
         // to the remittance lines, or to person and categories.
         if (FlagSimplesRemessa(e))
             ContabilizarSimplesRemessaSaida(e, s, X(e), e.ICM, e.IPI, e.Custo, ICMSST(e));
         else
             ContabilizarProvisaoVenda(e, s, X(e), e.ICM, e.IPI, e.Custo, 0, ICMSST(e));
     }},
    {14, "kind 28 at another party's", [](const TEntradaDaProvisao &e) { return e.Tipo == 28; },
     [](const TEntradaDaProvisao &) { return "ContabilizarICMSRemessa"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) { ContabilizarICMSRemessa(e, s, e.ICM); }},
    {15, "kind 11 or 15", [](const TEntradaDaProvisao &e) { return Em(e.Tipo, {11, 15}); },
     [](const TEntradaDaProvisao &) { return "ContabilizarTransferencia"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) { ContabilizarTransferencia(e, s, X(e), e.ICM, e.IPI); }},
    {16, "kind 12, 16, 31, 32, 40 or 41", [](const TEntradaDaProvisao &e) { return Em(e.Tipo, {12, 16, 31, 32, 40, 41}); },
     [](const TEntradaDaProvisao &) { return ""; }, [](const TEntradaDaProvisao &, TSumidouroDeLinhas &) {}},
    {17, "kind 20", [](const TEntradaDaProvisao &e) { return e.Tipo == 20; },
     [](const TEntradaDaProvisao &) { return "ContabilizarProvisaoDevolucao"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) {
         // Returning to stock needs both Personalizacao17 and the document's own mark; with either
         // missing the categories are credited.
         ContabilizarProvisaoDevolucao(e, s, X(e), e.ICM, e.IPI, e.Personalizacao17 && e.DevolucaoParaEstoque, e.CreditoGerado);
     }},
    {18, "kind 18", [](const TEntradaDaProvisao &e) { return e.Tipo == 18; },
     [](const TEntradaDaProvisao &) { return "ContabilizarSaidaConsumo"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) { ContabilizarSaidaConsumo(e, s, true); }},
    {19, "kind 19", [](const TEntradaDaProvisao &e) { return e.Tipo == 19; },
     [](const TEntradaDaProvisao &) { return "ContabilizarProvisaoRetornoVenda"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) {
         // PIS and COFINS come off before the builder sees the value, since
         // ContabilizarPISCOFINSProvisao books them separately for a return. A value of 1000 with
         // PIS 16.50 and COFINS 76.00 arrives as 907.50. Amounts within the tolerance are not
         // subtracted.
         const double x = X(e) - (e.PIS > kTolerancia ? e.PIS : 0.0) - (e.COFINS > kTolerancia ? e.COFINS : 0.0);
         ContabilizarProvisaoRetornoVenda(e, s, x, e.ICM, e.IPI, e.Custo, ICMSST(e));
     }},
    {20, "kind 22 to 26", [](const TEntradaDaProvisao &e) { return e.Tipo >= 22 && e.Tipo <= 26; },
     [](const TEntradaDaProvisao &) { return "ContabilizarProvisaoEntrada"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) { ContabilizarProvisaoEntrada(e, s, X(e), e.ICM, e.IPI, 0, false); }},
    {21, "kind 21, or kind 0 on a receivable", [](const TEntradaDaProvisao &e) { return e.Tipo == 21 || (e.Tipo == 0 && e.Receber); },
     [](const TEntradaDaProvisao &) { return "ContabilizarProvisaoComICMS"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) { ContabilizarProvisaoComICMS(e, s, X(e), e.ICM); }},
    {22, "any other kind", [](const TEntradaDaProvisao &) { return true; },
     [](const TEntradaDaProvisao &) { return "ContabilizarProvisaoSimples"; },
     [](const TEntradaDaProvisao &e, TSumidouroDeLinhas &s) { ContabilizarProvisaoSimples(e, s, X(e)); }},
}};

// Returns a reference into the static table, so it stays valid for the caller. The final return
// repeats the catch-all row, which the loop already accepts.
const TLinhaDoDespacho &EscolherNoDespacho(const TEntradaDaProvisao &e)
{
    for (const TLinhaDoDespacho &l : kDespacho)
        if (l.vale(e))
            return l;
    return kDespacho.back();
}

// For callers that do not need the raw lines: the sink lives only for this call.
TResultadoDaProvisao Reconstruir(const TEntradaDaProvisao &e)
{
    TSumidouroDeLinhas s;
    return Reconstruir(e, s);
}

// The caller keeps the sink with the lines as the builders wrote them, before grouping and
// rounding. Lines already in it are grouped and checked together with the new ones, so it normally
// starts empty.
TResultadoDaProvisao Reconstruir(const TEntradaDaProvisao &e, TSumidouroDeLinhas &s)
{
    TResultadoDaProvisao r;
    // Comes before the kind check, so a document that is not accounted raises no error even when
    // its kind is unknown.
    if (!e.Contabiliza)
        return r;
    // An invoice destination is an error only when PeloRotulo is set; otherwise it returns quietly
    // with a default result.
    if (e.DestinoDeFatura) {
        if (e.PeloRotulo)
            throw EErro(QString::fromUtf8("Este lançamento é destino de fatura e não pode contabilizar provisão."));
        return r;
    }
    // Never a silent empty entry for a kind nobody knows.
    if (!TipoConhecido(e.Tipo))
        throw EErro(QString::fromUtf8("O tipo de documento %1 não tem contabilização de provisão").arg(e.Tipo));
    // An unclassified document has no categories to book on, so its lines are kept as they are.
    // The exceptions are the documents whose builders write no category lines: kind 28 at another
    // party's, and kinds 28 and 29 booked as remittances.
    if (e.SemClassificacao && !RegraTerceiro(e) && !(Em(e.Tipo, {28, 29}) && FlagSimplesRemessa(e))) {
        r.Desfecho = TDesfecho::Manter;
        return r;
    }
    // A cancelled document keeps its lines until the cancellation's own reversal.
    if (e.Situacao.trimmed().toUpper() == u"C") {
        r.Desfecho = TDesfecho::Manter;
        return r;
    }
    // A document whose value is gone keeps no provision.
    if (e.Valor < kTolerancia) {
        r.Desfecho = TDesfecho::Limpar;
        return r;
    }
    // Kinds 4, 5, 38, 39 and 47 go on without ProvisaoDoCadastro because their builders have a
    // form that books the withholdings alone.
    if (!e.ProvisaoDoCadastro && !Em(e.Tipo, {4, 5, 38, 39, 47})) {
        r.Desfecho = TDesfecho::SemLinhas;
        return r;
    }
    // The row number and builder name are recorded in the result, so a caller can tell which rule
    // produced the lines. Both are also set for row 16, which has an empty name and writes
    // nothing.
    const TLinhaDoDespacho &linha = EscolherNoDespacho(e);
    r.LinhaDoDespacho = linha.numero;
    r.Construtor = QString::fromUtf8(linha.construtor(e));
    linha.executar(e, s);
    // Runs after the builder, and kinds 40 and 41 are excluded. The two lines cancel each other,
    // so they do not affect the balance check.
    if (e.UsarAdiantamento && !Em(e.Tipo, {40, 41}) && e.Adiantamentos > kTolerancia)
        ContabilizarBaixaAdiantamento(e, s, e.Adiantamentos);
    // One tax above the tolerance is enough to call it; the builder tests each amount again before
    // writing its lines.
    if (e.ContabilizarPISCOFINS && (e.PIS > kTolerancia || e.COFINS > kTolerancia))
        ContabilizarPISCOFINSProvisao(e, s, e.PIS, e.COFINS);

    // Grouping comes before rounding and the sign test, so the sign that counts is that of the
    // grouped line.
    std::vector<TLinhaDaProvisao> linhas = Agrupar(s.Linhas());
    double debitos = 0, creditos = 0;
    std::vector<TLinhaDaProvisao> finais;
    // The line is taken by copy because its value and side may change below.
    for (TLinhaDaProvisao l : linhas) {
        // Rounding first means the totals are built from the very values that are returned. A
        // debit of -50 then becomes a credit of 50.
        l.Valor = Arredondar(l.Valor);
        // A line never carries a negative value: it belongs to the other side.
        if (l.Valor < 0) {
            l.Valor = -l.Valor;
            l.Lado = l.Lado == u'D' ? u'C' : u'D';
        }
        // Lines that came to nothing are dropped after the sign change, so they reach neither the
        // totals nor the result.
        if (std::abs(l.Valor) <= kTolerancia)
            continue;
        (l.Lado == u'D' ? debitos : creditos) += l.Valor;
        finais.push_back(l);
    }
    // Puts debits before credits and keeps the builders' order within each side, which is why the
    // partition has to be stable.
    std::stable_partition(finais.begin(), finais.end(), [](const TLinhaDaProvisao &l) { return l.Lado == u'D'; });
    // The sums are rounded again since adding doubles can leave a tiny residue. A real difference
    // raises an error before any line is put in the result, so the caller gets no half-closed
    // entry.
    if (std::abs(Arredondar(debitos) - Arredondar(creditos)) > kTolerancia)
        throw EErro(QString::fromUtf8("O lançamento de provisão não fecha: débitos %1 e créditos %2")
                        .arg(debitos, 0, 'f', 2)
                        .arg(creditos, 0, 'f', 2));
    r.Linhas = std::move(finais);
    // An entry whose lines were all dropped reports SemLinhas, the same outcome as a document
    // without provision.
    r.Desfecho = r.Linhas.empty() ? TDesfecho::SemLinhas : TDesfecho::Linhas;
    return r;
}

} // namespace ctb::provisao
