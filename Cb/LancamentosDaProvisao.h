#pragma once
// The lines of a document's provision entry, recipe by recipe. Every recipe posts the person's
// account against the document's categories for the net value, each pair balanced, and adds
// the balanced pairs of the taxes and costs it knows; the accounts come resolved.
#include "Cb/Lancamentos.h"

#include <QString>
#include <utility>
#include <vector>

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
