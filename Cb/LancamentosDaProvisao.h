#pragma once
// The lines of a document's provision entry, recipe by recipe. Every recipe posts the person's
// account against the document's categories for the net value, each pair balanced, and adds
// the balanced pairs of the taxes and costs it knows; the accounts come resolved.
#include "Cb/Lancamentos.h"

#include <QString>
#include <utility>
#include <vector>

// One withholding of a service: its account, value and what it posts ("IRRF retido"...).
struct TRetencaoDaProvisao {
    QString Conta;
    double Valor = 0;
    QString Tipo;
    bool DoCadastro = true; // posted against the person when his withholdings are posted
};

// A pair of its own: `Debito` against `Credito` for `Valor` (the company's INSS share, the ISS
// to collect, PIS and COFINS).
struct TParDaProvisao {
    QString Debito, Credito;
    double Valor = 0;
    QString Tipo;
};

struct TDadosDaProvisao {
    bool Receber = false;
    QString ContaCadastro;                              // the person's account
    std::vector<std::pair<QString, double>> Categorias; // category accounts and their values
    double Liquido = 0;                                 // the net value of the document
    double ICMS = 0, IPI = 0, CMV = 0;
    QString ContaICMS, ContaICMSRecolher;   // expense (or credit to recover) and its counterpart
    QString ContaIPI, ContaIPIRecolher;
    QString ContaCMV, ContaEstoque;
    double Adiantamentos = 0;               // instalments settled by advance ('A')
    QString ContaAdiantamento;
    QString Historico;
    // Services.
    std::vector<TRetencaoDaProvisao> Retencoes;
    bool RetencaoDoCadastro = false; // the person is credited whole and debited each withholding
    bool SemCadastro = false;        // no person's line: the categories against the withholdings
    std::vector<TParDaProvisao> Pares;
    double ICMSST = 0;
    QString ContaICMSST, ContaICMSSTRecolher;
    // Stock outputs, transfers and remittances.
    bool Retorno = false;
    bool CreditoGerado = false;            // a return whose value became the person's credit
    QString ContaOrigem, ContaDestino;     // stock accounts of the two places of a transfer
    QString ContaRemessaAtivo, ContaRemessaPassivo;
    // PIS and COFINS: on sales their pairs, on purchases the credits to recover.
    double PIS = 0, COFINS = 0;
    QString ContaPIS, ContaPISRecolher, ContaCOFINS, ContaCOFINSRecolher;
};

// Person against categories for the net value; the categories take it in their proportions,
// the rounding on the last. Receivables debit the person, payables credit him.
std::vector<TLinhaContabil> ProvisaoPadrao(const TDadosDaProvisao &d);
// A sale: the standard pair for the net value, and the ICMS, IPI and cost-of-goods pairs.
std::vector<TLinhaContabil> ProvisaoVenda(const TDadosDaProvisao &d);
// A purchase: the supplier for the net value, the categories for what is left after the ICMS
// and IPI to recover, which debit their own accounts (`ContaICMS`, `ContaIPI`).
std::vector<TLinhaContabil> ProvisaoEntrada(const TDadosDaProvisao &d);
// The ICMS of a remittance to another party's place: its pair alone.
std::vector<TLinhaContabil> ProvisaoICMSRemessa(const TDadosDaProvisao &d);
// The advances deducted: the person's account against the advance's, for their total.
std::vector<TLinhaContabil> BaixaDeAdiantamento(const TDadosDaProvisao &d);

// A service: the categories take the value before withholdings, the person what is left after
// them, each withholding its own account on the person's side. With `RetencaoDoCadastro` the
// person is credited (or debited) whole and takes each withholding back; with `SemCadastro` the
// categories post against the withholdings alone. The autonomous worker's and the scholarship's
// recipes are this one on payables only.
std::vector<TLinhaContabil> ProvisaoServico(const TDadosDaProvisao &d);
std::vector<TLinhaContabil> ProvisaoRPA(const TDadosDaProvisao &d);
std::vector<TLinhaContabil> ProvisaoBolsa(const TDadosDaProvisao &d);
// A purchase of goods and services: the purchase's credits to recover out of the cost, and the
// service's withholdings.
std::vector<TLinhaContabil> ProvisaoEntradaServico(const TDadosDaProvisao &d);
// A sale of goods and services: the sale's pairs and the service's withholdings.
std::vector<TLinhaContabil> ProvisaoVendaServico(const TDadosDaProvisao &d);
// A return of a sale: the sale's lines with every side inverted.
std::vector<TLinhaContabil> ProvisaoRetornoVenda(const TDadosDaProvisao &d);
// Goods given back to the supplier: the supplier (or his advance account) debited for the net
// value, the categories credited for what the ICMS and IPI to collect leave.
std::vector<TLinhaContabil> ProvisaoDevolucao(const TDadosDaProvisao &d);
// Goods leaving the stock for consumption: the categories debited against the stock account
// (`ContaEstoque`; without it, against their own accounts); a return inverts the sides and
// prefixes the history with "Retorno - ".
std::vector<TLinhaContabil> ProvisaoSaidaEstoque(const TDadosDaProvisao &d);
// A transfer between places: destination's stock debited, origin's credited, with the ICMS and
// IPI pairs.
std::vector<TLinhaContabil> ProvisaoTransferencia(const TDadosDaProvisao &d);
// Goods sent or received only to be given back: the remittance pair, outgoing (the asset
// debited) or, with `Retorno`, incoming (the liability debited), with the tax pairs of the values
// given.
std::vector<TLinhaContabil> ProvisaoSimplesRemessa(const TDadosDaProvisao &d);

// PIS and COFINS added to a recipe's lines: a sale posts each against its account to collect; a
// purchase debits each to recover (`ContaPIS`, `ContaCOFINS`) out of its categories' debits, so
// the supplier's value stays the total.
void ProvisaoPISCOFINS(std::vector<TLinhaContabil> &linhas, const TDadosDaProvisao &d);

// The lines split by cost centre: every line without one becomes one line per cost centre of
// `centros` (code and value), in their proportions, each share to the cent and the rounding on
// the last, so the parts add up to the line. Lines that name a cost centre stay as they are.
std::vector<TLinhaContabil> DistribuirPorCentrosDeCusto(const std::vector<TLinhaContabil> &linhas,
                                                        const std::vector<std::pair<QString, double>> &centros);
// Lines of the same side, account and cost centre merged into one of their sum, in the order
// each first appears.
std::vector<TLinhaContabil> Agrupar(const std::vector<TLinhaContabil> &linhas);
