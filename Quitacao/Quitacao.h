#pragma once
// The settlement of payables and receivables, without windows: one row settled, many rows
// settled at their full value (each in its own transaction, or all under one), a row split to
// be settled in part, and a settlement reversed. Every routine that takes a connection runs
// inside the caller's transaction and never begins, commits or rolls it back, except the runs
// over many rows, which own theirs.
#include "Repositorio/core/Excecoes.h"
#include "Cb/Lancamentos.h"
#include "Cb/motor/Motor.h"
#include "banking/movimento/LancamentoBancario.h"

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace db {
class Connection;
class Dataset;
}

// The review a settlement window keeps for its rows: given the review's kind (0 a settlement, 4
// the charge-back a 'Desconto' payable settles), the row as the settlement left it (inside its
// transaction), the entry's bank account and what the settlement withholds, the lines it holds
// for the entry; empty when it builds none.
using TRevisaoContabil = std::function<std::vector<TLinhaContabil>(int tipo, db::Dataset &linha, int conta,
                                                                   const ctb::TContabilizacao::TValoresDaRevisao &retido)>;

// The federal taxes retained at a settlement.
struct TTributosRetidos {
    double CSLL = 0, COFINS = 0, PIS = 0;
    double Total() const { return CSLL + COFINS + PIS; }
};

// One payable of the federal taxes a payable's settlement retains, to the tax authority: the
// three taxes together ("RetençãoCSLL_COFINS_PIS") or one of them ("RetençãoCSLL", ...).
struct TDespesaDeRetencao {
    QString Tipo;
    double Valor = 0;
    QDate Vencimento;
    QString Categoria;
};

// A row to settle: "DOCPAG"/"DOCREC" with the document's NUMINT, "DOCPAGVC"/"DOCRECVC" with
// the instalment's ID.
struct TChaveQuitacao {
    QString Tabela;
    int Chave = 0;
    bool Vencimento() const { return Tabela.endsWith(QLatin1String("VC"), Qt::CaseInsensitive); }
    bool Receber() const { return Tabela.startsWith(QLatin1String("DOCREC"), Qt::CaseInsensitive); }
};
using TChaveEstornoQuitacao = TChaveQuitacao;

// What the settlement window (or a caller without it) has gathered for one row.
struct TPedidoDeQuitacao {
    TChaveQuitacao Linha;
    int Modo = 0;  // 0 "Quitação"
    QDate Data;    // DATAPGTO
    double Acrescimo = 0, Desconto = 0, Outros = 0;
    QString CategoriaAcrescimo, CategoriaDesconto, CategoriaOutros;
    int ContaBancaria = 0;                // CODCONTA of the bank entry; 0 for none
    bool GerarLancamentoBancario = true;  // false when the operator settled without one
    int LancamentoCompartilhado = 0;      // NUMLAN of the entry this row joins; 0 writes a new one
    QString CodigoDocumentoBancario, NumeroDocumentoBancario, Favorecido, Historico;
    QString ChequeBanco, ChequeAgencia, ChequeCompensacao;
    std::vector<TFormaDeQuitacao> Formas; // the payment forms, which must add up to the value paid
    QString AutorizadorAcrescimos;        // who allowed surcharges above the company's limit
    QString AutorizadorContabil;          // who allowed a posting in the closed accounting period
    bool Contabilizar = true;             // false: the operator settles without the journal entry, unless it is obligatory
    QString Operador;                     // who settles
    std::vector<TLinhaContabil> LinhasContabeis; // the journal lines the operator reviewed; empty: the posting rules'
    TRevisaoContabil Revisao; // without reviewed lines, the review that builds them for the row as settled
    // Modes 1 to 3: the lines the operator reviewed for the entry of each receivable (by its
    // NUMINT): its 'Desconto' document's, or its write-off's; a receivable without them gets the
    // engine's.
    std::map<int, std::vector<TLinhaContabil>> LinhasDosDescontos;
    // What a receivable's customer retained, as the operator corrected it in the federal taxes'
    // dialog; without it the document's retained taxes.
    bool RetencaoInformada = false;
    TTributosRetidos Retencao;
    // The retention payables of a payable as the operator left them in the same dialog (value,
    // due date, category); without them those the settlement proposes.
    bool DespesasInformadas = false;
    std::vector<TDespesaDeRetencao> DespesasDeRetencao;
    // Discounts of receivables at a bank (modes 1 to 3): the group discounted at once (NUMINTs;
    // empty for the row alone), its total value, and the bank's financial charge. The cost
    // (Desconto) and the bank fee (Outros) are the group's.
    std::vector<int> Documentos;
    double ValorTotal = 0;
    double TaxaFinanceira = 0;
    QString CategoriaTaxaFinanceira;
};

struct TResultadoDaQuitacao {
    std::vector<int> DocumentosDesconto; // the 'Desconto' documents a discount or its reversal opened
    double ValorPago = 0;
    int Lancamento = 0;         // NUMLAN of the bank entry, 0 for none
    int LancamentoContabil = 0; // NUMLCT of the journal entry, 0 for none
};

// The row was no longer in the state the operation expects: someone else settled or reversed
// it since it was listed.
class ESituacaoMudou : public EErro {
public:
    using EErro::EErro;
};

// The payable is not, or no longer, authorised to be paid.
class ENaoAutorizado : public EErro {
public:
    using EErro::EErro;
};

// A run over many rows (the automatic settlement, a collection return) while it is alive on
// `conexao`: the settlement's reads of one row keep their datasets open from row to row, read
// again with the next row's key, and the company's settings are read once for the run. Each
// row keeps its own transaction. Made and ended in that order on one thread.
class TExecucaoDeQuitacoes {
public:
    explicit TExecucaoDeQuitacoes(db::Connection &conexao);
    ~TExecucaoDeQuitacoes();
    TExecucaoDeQuitacoes(const TExecucaoDeQuitacoes &) = delete;
    TExecucaoDeQuitacoes &operator=(const TExecucaoDeQuitacoes &) = delete;
    struct Dados;

private:
    std::unique_ptr<Dados> d;
};

// The company's settings the settlement reads, from PEMPRESA and PARFN.
struct TParametrosDaQuitacao {
    QString LancarBco;          // 'S' optional, 'O' obligatory, other none
    QString CtbIntegradaFin;    // 'S' optional, 'O' obligatory, other none
    bool UsarAutorizacaoPgto = false;
    bool UsarAutorizacaoParcelas = false; // each payable and instalment needs its own SITAUT 'S'
    bool UsarLimiteMaximoDeAcrescimos = false;
    double LimTolMaximoDeAcrescimos = 0, ValorMaximoDeAcrescimos = 0, PercentualMaximoDeAcrescimos = 0;
    bool LancamentoBancario() const { return LancarBco == u"S" || LancarBco == u"O"; }
    bool Contabilizar() const { return CtbIntegradaFin == u"S" || CtbIntegradaFin == u"O"; }
};
TParametrosDaQuitacao LerParametrosDaQuitacao(db::Connection &conexao);

// Whether a payable may be paid: under payment authorisation its settlement is authorised
// (SITAUTQUI 'S' of the document or, for a document of an invoice, of every destination of the
// invoice), and under instalment authorisation the row itself is (SITAUT 'S'). Receivables
// always may.
bool PagamentoAutorizado(db::Connection &conexao, const TParametrosDaQuitacao &p, const TChaveQuitacao &chave);

// The largest surcharge and discount a row of `valor` takes without an authoriser.
double LimiteDeAcrescimos(const TParametrosDaQuitacao &p, double valor);
// Whether the amounts need an authoriser. Surcharges and discounts never offset each other:
// the amount tested is A + D + |O|.
bool ExigeAutorizadorDeAcrescimos(const TParametrosDaQuitacao &p, double valor, double acrescimo, double desconto, double outros);

// What the surcharge limit says of a row's amounts, for the settlement window, the settlement
// and the document editor alike. With the limit off, or within it, nothing is asked. Above it,
// an authorisation already recorded covers the amounts it allowed: a surcharge or a discount
// grown past what was allowed needs a new one (one may not make room for the other). An
// operator who has the right himself (PodeAutorizarAcrescimosAcimaDoPermitido) needs nobody;
// any other is asked for an authoriser who has it.
enum class TAcrescimosNoLimite {
    Livres,              // the limit is off, or A + D + |O| is within it
    Autorizados,         // above the limit, within what the recorded authoriser allowed
    PeloOperador,        // above the limit, allowed by the operator's own right
    SuperamOAutorizado,  // A or D beyond what the recorded authoriser allowed
    ExigemAutorizador,   // above the limit, nobody has authorised yet
};
struct TAcrescimosDaLinha {
    double Valor = 0, Acrescimo = 0, Desconto = 0, Outros = 0;
    bool Autorizado = false;  // AutorizadorAcrescimos recorded
    double AcrescimoAutorizado = 0, DescontoAutorizado = 0;
    bool OperadorPodeAutorizar = false;
};
TAcrescimosNoLimite AvaliarAcrescimos(const TParametrosDaQuitacao &p, const TAcrescimosDaLinha &linha);
// Whether the operator (by his login name) may allow amounts above the limit himself.
bool PodeAutorizarAcrescimos(db::Connection &conexao, const QString &operador);
// The limit over the request's amounts on its row as stored, by the requesting operator.
TAcrescimosNoLimite AcrescimosDoPedido(db::Connection &conexao, const TPedidoDeQuitacao &pedido);

// The federal taxes (CSLL, COFINS, PIS) the settlement of the row retains: of a service document
// (a service note, or a common document of an invoice grouping service notes), a payable when the
// company withholds them, a receivable when it has its customers withhold any of them and does
// not treat them at issue; each when their total reaches the minimum IRRFMin, else none.
double ValorRetidoNaQuitacao(db::Connection &conexao, const TChaveQuitacao &chave);
TTributosRetidos TributosRetidosNaQuitacao(db::Connection &conexao, const TChaveQuitacao &chave);
// The retention payables the settlement of a payable on `dataPgto` writes: one of the three
// taxes together when all are retained, else one per retained tax; due on the business day on or
// before the 20th of the next month; the category of the company's, the third party's (a
// supplier that is one, when the company says so) or the document's expense categorisation.
// None for a receivable or when nothing is retained.
std::vector<TDespesaDeRetencao> DespesasDeRetencao(db::Connection &conexao, const TChaveQuitacao &chave, const QDate &dataPgto);
// Whether retention is handled at all in the row's settlement, whatever the amounts.
bool TratarTributosFederais(db::Connection &conexao, const TChaveQuitacao &chave);

// The forecast of the month a retention payable's cost-centre row realises (side, category, cost
// centre, its due date): its number, 0 when none. Asked only while the company uses forecasts
// ("UsarPrevisão" 'S'); until set, no row names one. Set by the financial documents.
using TPrevisaoDoMes = std::function<int(bool receber, const QString &categoria, const QString &centro, const QDate &data)>;
void DefinirPrevisaoDoMes(TPrevisaoDoMes localizar);

// The base of the month for the retention, over the document's items that retain any of the
// taxes: their value, and that value less the instalments paid by advances settled in another
// month than `dataPgto`. A document of an invoice of some value takes its share of what all the
// invoice's documents retain; an invoice's bill, the shares of the documents it was issued for.
struct TBaseDosTributos {
    double MenosAdiantamento = 0, MaisAdiantamento = 0;
};
TBaseDosTributos BuscaBaseDocumento(db::Connection &conexao, bool receber, int numint, const QDate &dataPgto);

// VALORLCTO of the row, or VALOR when VALORLCTO is not positive.
double ObterValorDoDocumento(double valorlcto, double valor);

// The day a row due on `vencimento` is expected to be settled through `conta`: DIASLIB days
// later, counted in business days when the account's DIAUTIL is 'S'. An unknown or inactive
// account (or 0) gives the due date.
QDate ObterDataQuitacao(db::Connection &conexao, const QDate &vencimento, int conta);

// Modes: 0 "Quitação" settles the row ('P' to 'Q'); 1 "Desconto" discounts whole receivables at
// the bank ('P' to 'S'), each opening a settled 'Desconto' receivable against the bank's person,
// all under one bank entry; 2 "Baixa de desconto" writes discounted receivables off ('S' to 'B',
// on Data, no bank entry); 3 "Estorno de desconto" takes a discount back ('S' to 'P') and opens a
// 'Desconto' payable to the bank, settled at once or, under payment authorisation, pending;
// 4 settles such a payable as mode 0 does.
// Mode 0 writes the row's status and settlement columns, the bank entry (or its share of a
// shared one) with the payment forms, and the journal entry. The values the row held are kept
// for the reversal. Every mode changes a status only from the one it expects, in the statement
// that changes it.
TResultadoDaQuitacao QuitarDocumento(db::Connection &conexao, const TPedidoDeQuitacao &pedido);

// Mode 0 of QuitarDocumento for what a bank reports it received for the row: what the row's
// value with the request's amounts, less the taxes it retains, falls short of it or goes
// beyond it is taken into Outros. An unknown row raises ESituacaoMudou before anything else.
TResultadoDaQuitacao QuitarPeloValorRecebido(db::Connection &conexao, TPedidoDeQuitacao pedido, double recebido);

// What the settlement of the request withholds, with the categories of its tax lines, as its
// save gives them to the posting engine: the review builds the lines the save will post.
ctb::TContabilizacao::TValoresDaRevisao RetidoNaRevisao(db::Connection &conexao, const TPedidoDeQuitacao &pedido);
// The same for a document (DOCREC or DOCPAG) as `documento` holds it, positioned, before it is
// saved: the financial-document editor's settlement.
ctb::TContabilizacao::TValoresDaRevisao RetidoNaRevisao(db::Connection &conexao, const TPedidoDeQuitacao &pedido, db::Dataset &documento);

// The 'Desconto' documents a discount (mode 1) or its charge-back (mode 3) of the request would
// open and post, each a row in memory only (never applied) holding what the settlement will write
// on it, for the review of its entry before the transaction: `Tipo` is the review's kind (1 or 3),
// `Descontado` the receivable it stands for, `Retido` what its entry deducts as withheld. None
// for a charge-back that waits for payment authorisation (it posts nothing yet).
// What the write-off (mode 2) of the receivable `numint` under the request deducts as withheld,
// as its save gives it to the engine: for one receivable the retention the step records, for
// each of a group what it already holds.
ctb::TContabilizacao::TValoresDaRevisao RetidoNaBaixa(db::Connection &conexao, const TPedidoDeQuitacao &pedido, int numint);

struct TDocumentoDeDescontoEmMemoria {
    int Tipo = 0;
    int Descontado = 0;
    int Conta = 0;
    double Retido = 0;
    std::unique_ptr<db::Dataset> Linha;
};
std::vector<TDocumentoDeDescontoEmMemoria> DocumentosDeDescontoEmMemoria(db::Connection &conexao, const TPedidoDeQuitacao &pedido);

// Undoes the settlement of the row: the row gets back what it held, its journal entry goes,
// its bank entry goes with its payment forms, or only shrinks by the row's value when other rows
// share it. A reconciled entry and a used advance are refused.
void EstornarQuitacao(db::Connection &conexao, const TChaveEstornoQuitacao &chave, const QString &operador = {},
                      const QString &autorizadorContabil = {});

// Splits a pending row so that it keeps `valor` and a new pending instalment takes the rest.
// Returns the new instalment's ID.
int DividirParaQuitacaoParcial(db::Connection &conexao, const TChaveQuitacao &chave, double valor);

// The automatic settlement of many rows at their full value.
struct TPedidoDeQuitacaoAutomatica {
    std::vector<TChaveQuitacao> Linhas;
    QDate DataUnica;                 // invalid: each row on its own due date
    int Conta = 0;                   // 0: each document's own account
    QString CodigoDocumentoBancario; // blank: no bank entries
    bool LancamentoUnico = false;    // all rows under the first row's bank entry
    // each entry's payee: a payable instalment's own history when this is on and it has one,
    // else the document's party; the single entry of LancamentoUnico has none
    bool HistoricoComoFavorecido = false;
    bool Contabilizar = true;
    QString AutorizadorContabil;
    QString Operador;
    TRevisaoContabil Revisao; // the run's review, asked for each row's lines
};
struct TResultadoAutomatico {
    int Quitados = 0;
    int Lancamentos = 0;
    double ValorTotal = 0;
    bool HouveNaoPendente = false;
    int NaoAutorizados = 0; // rows passed over because their payment was no longer authorised
    bool Cancelado = false;
    int LancamentoUnico = 0;
    QString Erro; // the error that stopped the run; rows before it stay settled
};
// One transaction per row; `continuar` is asked before each row (false stops the run). A row
// no longer pending or no longer authorised is passed over and counted; any other error stops
// the run, the rows before it staying settled.
TResultadoAutomatico QuitarAutomaticamente(db::Connection &conexao, const TPedidoDeQuitacaoAutomatica &run,
                                           const std::function<bool(int, int)> &continuar = {});

// The settlement of many rows under one bank entry, all in one transaction: every row's
// request joins the entry the first one writes, and the entry's value is the sum paid.
TResultadoDaQuitacao QuitarComLancamentoUnico(db::Connection &conexao, std::vector<TPedidoDeQuitacao> pedidos);
