#pragma once
// What the quote editor's stage and mode change, as tables the editor reads.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <span>

namespace sales {

// Amounts closer than this are equal.
inline constexpr double kToleranciaDeValor = 0.0000004;

// A stage of the quote editor, fixed when the editor opens.
struct EtapaOrcamento {
    const char *Nome;            // "" for no stage
    const char *NomeRegistrado;  // the window's name for user programs; null when only by parameters
    const char *Situacao;        // SITORC written by the save; "" leaves it alone
    const char *DataDoAcompanhamento; // ORCAM column dated by the save, or ""
    bool RenumeraItens;          // the items' Ordem made 1, 2, 3... on saving
    bool CriaCRM;                // a CRM record may be made on saving
    bool VerificaConsistencia;   // the totals consistency warning after loading
    bool RecusaGrupo;            // the other open quotes of the link group become "R"
    bool ChecagemDaConfirmacao;  // the checks of delivery, measures and seller
};
std::span<const EtapaOrcamento> EtapasOrcamento();
// The stage by name; an unknown name behaves as no stage, but makes no CRM record.
const EtapaOrcamento &EtapaDoOrcamento(const QString &nome);

// The two modes.
inline constexpr int ModoEdicao = 1;
inline constexpr int ModoManutencao = 2;
// "Manutenção" gives mode 2, anything else mode 1.
int ModoDoTexto(const QString &modo);
QString TextoDoModo(int modo);
// The menu item whose right a mode asks for: mode 2 "imcOrcamentoEdicao", mode 1 "immOrcamentoEdicao".
const char *ItemDoModo(int modo);

// The header and item fields whose change sets off a recalculation: attached when the editor's
// handlers are switched back on, detached when they are switched off.
enum class ReacaoOrcamento {
    TotalDoItem, PrecoDoItem, BrutoDoItem, TotalDoOrcamento, Tipo, Cliente, Abatimento, Produto, Quantidade, DescontoEspecial, Cor,
    Responsavel, DataDeEmissao, PrazoDeEntrega, BaseDosVencimentos
};
struct CampoReativo {
    bool DoItem;      // an item field, else a header field
    const char *Campo;
    ReacaoOrcamento Reacao;
};
std::span<const CampoReativo> CamposReativosDoOrcamento();

// The item columns a service order's quote items do not carry into the new quote (case aside),
// besides those beginning with "CPLK".
std::span<const char *const> ColunasNaoCopiadasDaOS();
bool ColunaCopiadaDaOS(const QString &coluna);

// The codes of SITORC and what they mean.
inline const QString SituacaoEmAnalise = QStringLiteral("E");
inline const QString SituacaoConfirmado = QStringLiteral("C");
inline const QString SituacaoAprovado = QStringLiteral("A");
inline const QString SituacaoReprovado = QStringLiteral("R");

// An approved quote keeps its items, quantities and prices as approved, except in stage
// "Manutenção" or where installation option 31 lets every stage change them.
bool ItensDoOrcamentoCongelados(const QString &situacao, const QString &etapa, bool opcao31);
// The refusal of a save that would change a quote approved when the save began, naming it and
// the stage (empty for no stage).
QString RecusaDoOrcamentoAprovado(int numero, const QString &etapa);

// "Prazo de entrega maior que o do orçamento" for an item's term past the quote's; an equal term,
// an item without one and a quote without one pass.
QString RecusaDoPrazoDoItem(const QVariant &prazoDoItem, const QVariant &prazoDoOrcamento);

// The quote's delivery term from the average terms of its products' lines (null for a product
// without a line): the largest, at most 90 days, 0 without any.
int PrazoDasLinhasDeProduto(const QList<QVariant> &prazosMedios);
// The days the due dates move by when "Base vc." changes to `novaBase`: the term forward when
// they come to count from the delivery date ("2"), back otherwise; none without an issue date.
int DeslocamentoDaBaseDosVencimentos(const QString &novaBase, bool comEmissao, int prazo);

// The date no instalment after the first may fall before: the approval date, else today at
// "Aprovação", else none.
QDate DataDeReferenciaDosVencimentos(const QDate &aprovacao, const QString &etapa, const QDate &hoje);
// With installation option 31, outside "Manutenção": the refusal of due dates before that date.
QString RecusaDosVencimentos(const QList<QDate> &vencimentos, const QDate &aprovacao, const QString &etapa, bool opcao31,
                             const QDate &hoje);

} // namespace sales
