#pragma once
// "Razão": for every analytic account of the plan valid at the period's last day, its opening
// balance at the start, every journal line of the period in date and entry order with its history,
// counterpart account, debit, credit and running balance, and the account's totals. The opening
// balances are the trial balance's, under the same conditions, so both agree on every account.
#include "Cb/relatorios/RelatorioContabil.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <vector>

namespace db {
class Connection;
}

struct TLinhaDoRazao {
    QDate Data;
    int Lancamento = 0;
    int Id = 0;
    QString Historico, Documento, ContraPartida, Lado;
    QString CodigoReduzidoDaContraPartida;
    double Valor = 0;
    double Saldo = 0;  // the running balance after the line
    double Debito() const { return Lado == u"D" ? Valor : 0; }
    double Credito() const { return Lado == u"C" ? Valor : 0; }
};

struct TContaDoRazao {
    QString Conta, Descricao, Natureza, CodigoReduzido;
    // the parent (synthetic) account the header names above the account; filled by LerContasSuperiores
    QString ContaSuperior, DescricaoSuperior;
    double SaldoInicial = 0, Debitos = 0, Creditos = 0;
    std::vector<TLinhaDoRazao> Linhas;
    double SaldoFinal() const { return SaldoInicial + Debitos - Creditos; }
};

// The accounts in code order; with "só contas com movimento" only those with a line in the period.
// By bank entry: the lines of the entries a bank entry made (LctoContabilPorLancamentoBancario),
// their history naming the document and the bank document; the openings stay the journal's.
// The lines are read by account (each counterpart asked of the database) for a ledger of some
// accounts, a works or a person, else by entry (the counterparts found among the entry's lines);
// both give the same ledger.
enum class TLeituraDoRazao { Escolhida, PorConta, PorLancamento };
// The ledger's places and what each takes: the general ledger's every option in the period's
// lines, in the opening's and in the movement test's, the filter over the lines and the accounts,
// and the stored opening; the one by bank entry has no partnership and no works.
const TLugaresDasCondicoes &LugaresDoRazao(bool porLancamentoBancario);
std::vector<TContaDoRazao> CalcularRazao(db::Connection &conexao, const TPeriodoContabil &periodo, const TOpcoesContabeis &opcoes,
                                         bool porLancamentoBancario = false, TLeituraDoRazao leitura = TLeituraDoRazao::Escolhida);

// Each account's nearest parent account in the plan, code and description, for the header.
void LerContasSuperiores(db::Connection &conexao, int plano, std::vector<TContaDoRazao> &contas);

// A line's history as the ledger prints it: the line's own text for an entry typed by hand, else
// the kind of posting, then the document, the person and the bank entry it came from.
struct TOrigemDoHistorico {
    QString TipoDeContabilizacao, Historico, TipoDoDocumento, Documento, NomeDoCadastro, HistoricoDoDocumento,
        DocumentoBancario, DocumentoBancarioPorExtenso;
    int Numint = 0, Cadastro = 0;
};
QString HistoricoDoRazao(const TOrigemDoHistorico &o);

class TRazaoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRazaoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Razao{QStringLiteral("Razao")};
    QString Mascara;
    void Preencher(const std::vector<TContaDoRazao> &contas);
};

class TRazao : public TRelatorioContabil {
    Q_OBJECT
public:
    explicit TRazao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

void AbrirRazao(std::unique_ptr<TSolicitante> solicitante = {});
