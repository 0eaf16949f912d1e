#pragma once
// The posting of the fixed assets, without windows: the month's asset lines (LCTBEM), transfer
// occurrences (OCORBEM) and balances (SDOBEM) turned into journal lines by two tables (the
// line pairs of each movement and the four lines of a transfer), the same lines for the
// summary, the posting and its check; the posting of a month through the accounting engine and
// the closing of the posted month (PEMPRESA.MêsContabilizaçãoAtivo).
#include "assets/calculo/Valor.h"

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace assets {

inline constexpr const char *kContaIndefinida = "<Conta indefinida>";
inline constexpr const char *kGrupoInvalido = "<Grupo inválido>";

// Where a line takes its account.
enum class TContaDaLinha {
    Bem,            // the group's asset account (G)
    Acumulada,      // the group's accumulated depreciation (A)
    Despesa,        // the group's depreciation expense, or cost for a 'C' asset (E)
    Resultado,      // the group's correction result (K)
    Contrapartida,  // the occurrence's own account (CTALCT)
    Reserva,        // the revaluation reserve (CTAPLREA)
    PerdaOuGanho,   // CTAPERDA when the book value covers the proceeds, else CTAGANHO
    PerdaDoGrupoOuGanho,  // the group's loss account likewise, else CTAGANHO
};
// The side: the asset account's nature, its opposite, or fixed.
enum class TLadoDaLinha { Natureza, Oposta, Debito, Credito };
enum class TValorDaLinha { DP, CB, CD, Baixa };
enum class THistoricoDaLinha { DaOcorrencia, DepreciacaoNoMes, Correcao, CorrecaoDaDepreciacao, BaixaDaDepreciacao, BaixaDoBem };
enum class TCondicaoDaLinha { Sempre, DPPositivo, CBPositivo, CDPositivo, SoGrupo0 };

// One line of a movement's pair: the LCTBEM codes it reads and what it writes.
struct TRegraDaLinha {
    const char *Movimentos;  // LCTBEM.OCORRENCIA codes
    TCondicaoDaLinha Condicao;
    char Ordem;              // 0: the movement's own code
    TContaDaLinha Conta;
    TLadoDaLinha Lado;
    THistoricoDaLinha Historico;
    TValorDaLinha Valor;
};
extern const TRegraDaLinha kRegrasDoLancamento[18];

// The ten codes of the posting's lines, in the order they are posted, each with the name of its
// movement (the summary's groups).
struct TOrdemDoLancamento {
    char Ordem;
    const char *Tipo;
};
extern const TOrdemDoLancamento kOrdensDoLancamento[10];
QString TipoDaOrdem(QChar ordem);

// A transfer's line: the origin's or the destination's account of the group (asset or
// accumulated depreciation), its side and whether it takes the balance's VALBEM or VALDEP.
struct TRegraDaTransferencia {
    bool Origem;
    bool Depreciacao;
    char Lado;
};
extern const TRegraDaTransferencia kRegrasDaTransferencia[4];

// The account columns of TABCTA by group: asset, accumulated depreciation, expense, result.
struct TContasDoGrupo {
    const char *Grupo;
    const char *Bem, *Acumulada, *Despesa, *Resultado;
    const char *Perda;  // the company's loss account of the group (PEMPRESA)
};
extern const TContasDoGrupo kContasDosGrupos[4];
inline constexpr const char *kContaDeCustoDaDepreciacao = "CTACSTDEPC";

struct TLinhaDoAtivo {
    QString Tipo;
    QDate Data;
    QString Conta, DescricaoDaConta;
    QString CentroDeCusto, DescricaoDoCentroDeCusto;
    QChar DC;
    TValor Valor;
    QString Historico;
    int Bem = 0;
    QString DescricaoDoBem;
    QChar Ordem;
    int Numcad = 0;
};

// The lines of the month of `mes`, each asset's calculated lines summed, zero lines left out,
// in the asset's order; `plano` is the chart of the month (the accounts' nature and
// descriptions). With `adicoes` false the "Adição" lines are left out.
std::vector<TLinhaDoAtivo> LinhasDoAtivo(db::Connection &empresa, const QDate &mes, int plano, bool adicoes);

// The lines summed by what the journal keeps of them: date, account, side, history, code and
// person, and the cost centre when `centroDeCusto`; by date and code.
std::vector<TLinhaDoAtivo> AgruparParaLancamento(const std::vector<TLinhaDoAtivo> &linhas, bool centroDeCusto);

// The lines into the connection's work table `tabela` ("#" and a name), made again: Tipo, Data,
// Conta, [Descrição da conta], [Centro de custo], [Descrição do centro de custo], [D/C], Valor,
// Histórico, [Número do bem], [Descrição do bem], Ordem, Numcad; the reports read it with their
// own grouping, filter and order.
void GravarTabelaDeTrabalho(db::Connection &empresa, const QString &tabela, const std::vector<TLinhaDoAtivo> &linhas);

struct TParametrosDaContabilizacao {
    QDate MesContabilizado;  // null when nothing was posted
    QDate DataSaldo;
    bool ContabilizarAdicao = true;
    bool UsarCentroDeCusto = false;
};
TParametrosDaContabilizacao LerParametrosDaContabilizacao(db::Connection &empresa);
// The last day of the month after the posted month; null when nothing was posted.
QDate ProximoMesAContabilizar(const TParametrosDaContabilizacao &p);

// The account as the plan's mask writes it (each X any character); a marker ("<Conta
// indefinida>", "<Grupo inválido>") or no account as it is.
QString ContaMascarada(const QString &conta, const QString &mascara);

// The message of a line without account, which sends the operator to the check.
QString MensagemDeContaIndefinida();

// Posts (or, with `apenasFechar`, only closes) the month of `mes`, which must be the month after
// the posted one and calculated already: the month's "Ativo" entries are replaced, one entry per
// date, written through the accounting engine, the transfers' accounts moved to the assets and
// the posted month moved from `lido` (the mark the window read) by a conditional update, with a
// line of RegMov, in one transaction. Returns the number of entries written.
int ContabilizarMesDoAtivo(db::Connection &empresa, const QDate &mes, const QDate &lido, bool apenasFechar, const QString &operador);

// The closing dialog's change of the posted month, from `lido` to `novo`; never past the
// calculated month.
void DefinirMesContabilizado(db::Connection &empresa, const QDate &lido, const QDate &novo, const QString &operador);

}
