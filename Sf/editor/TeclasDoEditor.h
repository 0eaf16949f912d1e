#pragma once
// The small behaviours of the document editor's screen: its Enter and Tab rules, F3 and F7,
// the tabs that move the focus or scroll when entered, the hint of the combo boxes, the city
// lists that follow a state column, the option lists of the free fields Setor and Turno, the
// document's images, the outsourced billing and the expense categorisation of services.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>

class QObject;

class QWidget;
class TEdicaoDocFinanceiro;

namespace sf {

// ---- keys ----

enum class EfeitoDaTecla : std::uint8_t {
    ProximaPaginaDeOutrosValores, // pgcOutrosValores to its next visible page
    FocoDepoisDaQuitacao,         // edtAcrescimos, edtConta (kind 40) or edtCodCheque
    FocoNoFrete,
    FocoNaProxima,                // btnProxima
    FocoNoONUCTE,
    ProximaPaginaDeInfo,          // pgcInfo
    LubrificacaoRecomendada,      // item ModoDeLubrificação := "R"; the key goes on
    ProximaPaginaFiscal,          // pgcFiscal
};
struct RegraDaTecla {
    int Tecla;              // 13 Enter, 9 Tab
    QStringList Controles;  // the active control is one of these
    const char *Condicao;   // what else must hold, as the rule's reader sees it
    EfeitoDaTecla Efeito;
    bool Consome;
    bool Exclusiva;         // the first rules: the first that applies wins and nothing else runs
};
std::span<const RegraDaTecla> RegrasDasTeclas();

// The window's key press before the editing base's: true when the key was consumed.
bool TeclaDoEditor(TEdicaoDocFinanceiro &e, QWidget *foco, int &tecla);
// F3 and F7 (virtual key codes); true when consumed. The base's key-down handling never runs.
bool TeclaDeFuncaoDoEditor(TEdicaoDocFinanceiro &e, int tecla);

// ---- tabs ----

// Entering "Financeiro" of a new pending document with a value and a date, where the company
// uses advances: the advances picker.
bool AbreAdiantamentosAoEntrar(const TEdicaoDocFinanceiro &e);
void tbsFinanceiraEnter(TEdicaoDocFinanceiro &e);
// Entering the fiscal tab: its taxes page, the focus on its first field by the groups shown.
void tbsFiscalEnter(TEdicaoDocFinanceiro &e);

// ---- combos and cities ----

// The 33 combos whose hint is their displayed text.
QStringList CombosComDica();
struct CidadeDoEstado {
    const char *Combo, *Cidade, *Estado;
};
std::span<const CidadeDoEstado> CidadesDosEstados();
// Entering a city combo: the cities of its state column. For the place of service the country
// follows the state first ("BRASIL" for a domestic state, cleared for "EX" with "BRASIL").
QStringList CidadesDoCombo(TEdicaoDocFinanceiro &e, const QString &combo);
void AjustarPaisDaPrestacao(TEdicaoDocFinanceiro &e);

// ---- Setor and Turno ----

// A new value typed in edtSetor or edtTurno: refused when the control is locked, otherwise
// accepted and remembered for the list's reload after the save.
bool AceitarNovoValor(TEdicaoDocFinanceiro &e, const QString &controle);
// "Não permitir mais opções": an administrator only; the list is read again before it changes
// and stored whole. Raises for anyone else, nothing changed.
void AlternarNaoPermitirMaisOpcoes(TEdicaoDocFinanceiro &e, const QString &controle);
// "Editar opções...": an administrator only; every changed value rewritten in one transaction
// with its RegMov row, the combo's list read again.
void EditarOpcoesDoSetorOuTurno(TEdicaoDocFinanceiro &e, const QString &controle);

// ---- images, outsourced billing, expense categorisation ----

// "A faturar" chosen: "S" enables the outsourced customer, sale value and addition and takes
// them from the supplier; anything else disables and clears them. Written to AFaturar.
void cbxFaturarTerceirizadoClick(TEdicaoDocFinanceiro &e, const QString &escolha);

// The image label clicked: the document's, its settlement's or the current instalment's image.
void lblImagemDocumentoClick(TEdicaoDocFinanceiro &e, QObject *remetente);

struct CategoriaDaDespesa {
    const char *Membro, *Coluna, *Tipo, *Consulta, *ConsultaDaCategoria;
};
// The nine withholdings and where their category comes from (INSS by kind: the social-security
// column for kinds 4 and 47, the RPA company's for kind 5).
std::span<const CategoriaDaDespesa> CategoriasDasDespesas();
QString ColunaDaCategoriaINSS(int tipo);
// The categorisation changed: each withholding's category read from the row, written into
// the category line of its pending payable with a value.
void DocfinCategorizacaoDespesasChange(TEdicaoDocFinanceiro &e);

// Binds what the form has of the above.
void LigarTeclasDoEditor(TEdicaoDocFinanceiro &e);

// ---- reduced ICMS base ----

// Leaving "Base de cálculo do ICMS reduzida" marked on a new document: every item takes its
// product's ICMS data again, by the states' rules or, without them, with the reduction forced,
// each under the item hooks. Nothing happens for a saved document or an unmarked box.
void chkBaseICMSReduzidaExit(TEdicaoDocFinanceiro &e);

} // namespace sf
