#pragma once
#include <functional>
// The documents an entry builds by itself once saved: kind 8 (direct consumption) sends its goods
// to an output, kind 9 (automatic transfer) to the locals of their purchase orders, one transfer
// per branch, in second editors the entry keeps. With `MovimentacoesAutomaticas` they are saved
// silently inside the entry's own transaction; otherwise each is shown for the operator to confirm
// after the entry's commit. Kind 7 has the manual "Transferir" of its items.
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <span>
#include <vector>

class TEdicaoBase;
class TEdicaoDocFinanceiro;

namespace db {
class Dataset;
}

namespace sf {

struct DestinoDoBem;

// The editors an entry keeps for what it generates, created on first need and owned by it.
struct EditoresGerados {
    QPointer<TEdicaoDocFinanceiro> SaidaDireta;          // kind 10
    QPointer<TEdicaoDocFinanceiro> EntreFiliais;         // kind 11
    QPointer<TEdicaoDocFinanceiro> MesmaFilial;          // kind 12
    QPointer<TEdicaoDocFinanceiro> Transferencia;        // whichever of the two the branch uses
};

inline constexpr const char *MensagemErroTransferencia = "Erro ao criar documento de transferência";
inline constexpr const char *MensagemErroSaida = "Erro ao criar documento de saída";
inline constexpr const char *MensagemErroInclusao = "Erro ao criar componente de inclusão de venda";

// The company parameters the generated documents take, by the generated kind: the column read,
// the master column it fills and what follows the parameter's text.
struct ParametroDoGerado {
    const char *Parametro;
    const char *Coluna;
    int Tipos[2];          // generated kinds that take it (0 ends the list)
    const char *Sufixo;
};
std::span<const ParametroDoGerado> ParametrosDosGerados();

// The entries of the branch-transfer window as numbers: "(12,15)"; anything but numbers is refused.
QVariantList NumerosDasEntradas(const QString &lista);

// Kinds 8 and 9 build their documents; a cancelled entry builds none.
bool GeraTransferenciaAutomatica(const TEdicaoDocFinanceiro &entrada);
// The documents of every branch the entry's untransferred items are destined to, in branch order.
// lista empty: the edited entry; otherwise "(n,m,...)" of saved entries, with the server's dates.
void GerarTransferenciaAutomatica(TEdicaoDocFinanceiro &entrada, const QString &lista = {});
// One branch's transfer (when needed) and, for kind 8, its output. `itens` are that branch's rows
// (the entry's items with their destination `LOCAL` and `LocalDeEntrada`).
void GerarTransferenciaDaFilial(TEdicaoDocFinanceiro &entrada, const QString &localDeEntrada, db::Dataset &itens,
                                const QDateTime &emissao, const QDateTime &saida);
// The branch's items appended to the generated document under the item contract; those destined
// to `pular` stay out. Items of a transfer or of the output are linked back to the entry items.
void CopiarItensParaDocumentoGerado(TEdicaoDocFinanceiro &entrada, TEdicaoDocFinanceiro &gerado, db::Dataset &itens,
                                    const QString &pular);
// The item of the entry (`itens` on it) appended to the output once per asset destination given
// to it by its `ID_TEMP`, each with that destination's asset and quantity; false, and nothing
// appended, when the item has none.
bool GerarItensPorBemDestino(const std::vector<DestinoDoBem> &destinos, TEdicaoDocFinanceiro &gerado, db::Dataset &itens,
                             const QString &consDirValor, bool categoria);
// Who makes the output's items of an entry item by its consumer assets, with the arguments of
// GerarItensPorBemDestino (its default): the fixed assets set it (RegistrarAssets).
using TGerarItensPorBem = std::function<bool(const std::vector<DestinoDoBem> &destinos, TEdicaoDocFinanceiro &gerado,
                                             db::Dataset &itens, const QString &consDirValor, bool categoria)>;
TGerarItensPorBem &GerarItensPorBem();
// The editor's document saved inside one company transaction, the caller's when one is open;
// raises the save's message.
void GravarEmTransacaoUnica(TEdicaoBase &editor, int *chave = nullptr);
// The kept editors' documents given up without a question (after a generation that failed).
void DescartarGerados(TEdicaoDocFinanceiro &entrada);

// The generation after the entry's commit (dialogs) or inside its save (silent).
void GerarTransferenciaAposGravar(TEdicaoDocFinanceiro &entrada);
void GerarTransferenciaNaGravacao(TEdicaoDocFinanceiro &entrada);

// Inside a generated document's own save: an entry item another transfer or output already carried
// refuses it (two workstations saving one entry's dialogs at once).
void RecusarItensJaTransferidos(TEdicaoDocFinanceiro &gerado);
inline constexpr const char *MensagemItensJaTransferidos = "Os itens desta entrada já foram movimentados por outro documento.";

// "Transferir" of a kind-7 entry: a kind-16 document of its items to the company's manual-transfer
// destination, shown for the operator to complete.
void btnTransferirClick(TEdicaoDocFinanceiro &entrada);
// The kind-16 document built and filled, not shown; the caller owns it.
TEdicaoDocFinanceiro *MontarTransferenciaManual(TEdicaoDocFinanceiro &entrada);

} // namespace sf
