#pragma once
// The provision and settlement entries of the document shown, rebuilt from what it holds: the
// provision by the recipe its kind and side choose, the settlement of a document settled in the
// editor by the settlement's own lines.
#include "Cb/Lancamentos.h"

#include <QString>
#include <optional>
#include <vector>

class TEdicaoDocFinanceiro;

namespace db {
class Dataset;
}

namespace sf {

// The provision's lines, debits first. Empty when the document posts none (its lines go);
// nothing when they are to stay as they are: a cancelled document, one without value or
// classification, one absorbed into an invoice, or a kind whose recipe posts retentions or stock
// returns, whose lines are still typed.
// `soCabecalho`, when given, tells an entry that keeps its header without lines (a person who
// posts no provision) from one that goes whole (a document without value).
std::optional<std::vector<TLinhaContabil>> LinhasDaProvisaoDoDocumento(TEdicaoDocFinanceiro &e, bool *soCabecalho = nullptr);
// The last rebuild of the provision left a header without lines, which the save keeps.
bool ProvisaoSoComCabecalho(const TEdicaoDocFinanceiro &e);

// The settlement's lines of a document settled in the editor, debits first: those the settlement
// windows post for the same row, built by the posting engine from the document as the editor holds
// it (its classification, the bank account, the withholdings, the history templates). Nothing
// when the document is not settled.
std::optional<std::vector<TLinhaContabil>> LinhasDaQuitacaoDoDocumento(TEdicaoDocFinanceiro &e);
// The federal taxes that settlement withholds: what the settlement windows withhold of the same
// row, the lines of which stand against the person.
double TributosRetidosNaQuitacaoDoDocumento(TEdicaoDocFinanceiro &e);

// The entry of `tipo` ("Provisão" or "Quitação") rebuilt in the editor's lines. The lines are
// computed first and replace the old ones only once all are there, so a failing recipe leaves
// the old lines. An entry whose header the lines data set is not showing is left alone.
void RefazerLancamentoDoDocumento(TEdicaoDocFinanceiro &e, const QString &tipo);

// An entry the document has no header for while its lines data set shows the other entry's
// (a new document both provisioned and settled): its lines wait beside the editor, are checked
// as the shown ones, and are written with the document in the same save.
const std::vector<TLinhaContabil> *LancamentoPendente(TEdicaoDocFinanceiro &e, const QString &tipo);
void DescartarLancamentosPendentes(TEdicaoDocFinanceiro &e);
// Inside the save's transaction, after the document is written: each waiting entry written by the
// posting engine under a header of its own (its accounts held to the plan in force at its date),
// unless the document already has one of its type.
void GravarLancamentosPendentes(TEdicaoDocFinanceiro &e);

// While one lives, the program writes the entry's lines past the guard below.
class LinhasContabeisPeloPrograma {
public:
    explicit LinhasContabeisPeloPrograma(TEdicaoDocFinanceiro &e);
    ~LinhasContabeisPeloPrograma();
    LinhasContabeisPeloPrograma(const LinhasContabeisPeloPrograma &) = delete;
    LinhasContabeisPeloPrograma &operator=(const LinhasContabeisPeloPrograma &) = delete;

private:
    TEdicaoDocFinanceiro &editor_;
    int antes_;
};

// A line generated from a category (`Tipo` "Categoria") is neither changed nor deleted by hand
// when the company classifies by item.
void VerificarEdicaoDaLinhaContabil(TEdicaoDocFinanceiro &e, const db::Dataset &linhas);
// The guard on the entry's lines data set, and the links "Incluir conta com rateio por Centro de
// Custo" of the provision and the settlement.
void LigarGuardaDasLinhasContabeis(TEdicaoDocFinanceiro &e);

// "Incluir conta com rateio por Centro de Custo": the dialog (made once, kept by the editor) over
// the lines of the entry `tipo`; what it registers is appended to them, and after OK a fresh line
// waits in the grid for the next one. False when that entry's lines are not the ones the editor shows.
bool lblDistribuirCCClick(TEdicaoDocFinanceiro &e, const QString &tipo);

// Ends the edit of an entry line: posted when something was typed in it, dropped when it is a new
// line nobody touched, so an empty line is never saved.
void EncerrarLinhaContabil(db::Dataset &linhas);

} // namespace sf
