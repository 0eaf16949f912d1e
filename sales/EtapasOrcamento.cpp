/*
 * Keeps the rules of the quote's stages as fixed tables and functions that work only on their
 * arguments, with no dataset, screen or stored state. Stage, option and dates, today's included,
 * come from the caller, so the same input gives the same answer. The functions that refuse
 * something return the message to show, and an empty string means accepted. The tables are handed
 * out as read-only views of static arrays, which stay valid for the whole run.
 */
#include "sales/EtapasOrcamento.h"

#include <algorithm>

namespace sales {

namespace {

// The nameless first row is the quote opened without a stage, and it differs from kOutraEtapa in
// having a registered name and the CRM record. The registered name may be null, so test it before
// making a string of it. Two stages share SITORC "A", so the situation alone does not tell the
// stage.
const EtapaOrcamento kEtapas[] = {
    // nome, registrado, SITORC, data, renumera, CRM, consistência, grupo, checagem
    {"", "EdicaoOrcamento", "", "", false, true, false, false, false},
    {"Atendimento", "EdicaoOrcamentoAtendimento", "E", "", true, true, true, false, false},
    {"Confirmação", "EdicaoOrcamentoConfirmacao", "C", "DATACONF", true, false, true, false, true},
    {"Aprovação", "EdicaoOrcamentoAprovacao", "A", "DATAPROV", false, false, false, true, true},
    {"AprovaçãoReposição", nullptr, "A", "DATAPROV", false, false, false, false, false},
    {"Visualização", "EdicaoOrcamentoVisualizacao", "", "", false, false, false, false, false},
    {"Manutenção", "EdicaoOrcamentoManutencao", "", "", false, false, false, false, false},
};
// Any other stage: as no stage, without the CRM record.
const EtapaOrcamento kOutraEtapa = {"", nullptr, "", "", false, false, false, false, false};

// The flag separates the item's columns from the quote's and is part of the key: "Desconto" of the
// item and "DESCONTO" of the quote differ only in case and lead to different reactions.
const CampoReativo kCampos[] = {
    {true, "QTDE", ReacaoOrcamento::Quantidade},
    {true, "VALORVENDA", ReacaoOrcamento::PrecoDoItem},
    {true, "IPI", ReacaoOrcamento::TotalDoItem},
    {true, "ValorST", ReacaoOrcamento::TotalDoItem},
    {true, "ValorBruto", ReacaoOrcamento::BrutoDoItem},
    {true, "Desconto", ReacaoOrcamento::BrutoDoItem},
    {false, "FRETE", ReacaoOrcamento::TotalDoOrcamento},
    {false, "DESCONTO", ReacaoOrcamento::TotalDoOrcamento},
    {false, "SEGURO", ReacaoOrcamento::TotalDoOrcamento},
    {false, "DESPESAS", ReacaoOrcamento::TotalDoOrcamento},
    {false, "IPIDESPINC", ReacaoOrcamento::TotalDoOrcamento},
    {false, "ICMSSTDespesasInclusas", ReacaoOrcamento::TotalDoOrcamento},
    {false, "ValorCredito", ReacaoOrcamento::TotalDoOrcamento},
    {false, "ABATIMENTO", ReacaoOrcamento::Abatimento},
    {false, "TOTITENS", ReacaoOrcamento::TotalDoOrcamento},
    {false, "Tipo", ReacaoOrcamento::Tipo},
    {false, "CLIENTE", ReacaoOrcamento::Cliente},
    {false, "RESPONSAVEL", ReacaoOrcamento::Responsavel},
    {true, "NUMREF", ReacaoOrcamento::Produto},
    {true, "COR", ReacaoOrcamento::Cor},
    {false, "DescontoEspecial", ReacaoOrcamento::DescontoEspecial},
    {false, "DATAEMI", ReacaoOrcamento::DataDeEmissao},
    {false, "PRAZOENTREGA", ReacaoOrcamento::PrazoDeEntrega},
    {false, "BASEVENC", ReacaoOrcamento::BaseDosVencimentos},
};

const char *const kNaoCopiadas[] = {"ID_ITEM", "NUMORC", "CODREF", "IDENTPROD", "VALOR_TOTAL", "DESCRICAOCOR",
                                    "ESPECIFICACAO", "CAMPOSSEMCALCULOPRECO", "METRAGEM"};

} // namespace

std::span<const EtapaOrcamento> EtapasOrcamento()
{
    return kEtapas;
}

const EtapaOrcamento &EtapaDoOrcamento(const QString &nome)
{
    // The match is exact in case and accents, so "aprovação" falls through to kOutraEtapa. The
    // result is a reference to static data and is never null.
    for (const EtapaOrcamento &e : kEtapas)
        if (nome == QString::fromUtf8(e.Nome))
            return e;
    return kOutraEtapa;
}

int ModoDoTexto(const QString &modo)
{
    // Any text other than "Manutenção", the empty one included, means editing.
    return modo == u"Manutenção" ? ModoManutencao : ModoEdicao;
}

QString TextoDoModo(int modo)
{
    return modo == ModoManutencao ? QStringLiteral("Manutenção") : QStringLiteral("Edição");
}

const char *ItemDoModo(int modo)
{
    return modo == ModoManutencao ? "imcOrcamentoEdicao" : "immOrcamentoEdicao";
}

std::span<const CampoReativo> CamposReativosDoOrcamento()
{
    return kCampos;
}

std::span<const char *const> ColunasNaoCopiadasDaOS()
{
    return kNaoCopiadas;
}

bool ColunaCopiadaDaOS(const QString &coluna)
{
    // Columns are refused by prefix first, then by the list, both without regard to case: "cplkX"
    // and "metragem" stay out, "QTDE" is copied. A column missing from the list is copied by
    // default, so a new calculated column has to be added there.
    if (coluna.left(4).compare(u"CPLK", Qt::CaseInsensitive) == 0)
        return false;
    for (const char *c : kNaoCopiadas)
        if (coluna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

bool ItensDoOrcamentoCongelados(const QString &situacao, const QString &etapa, bool opcao31)
{
    // All three conditions are needed to freeze the items. An approved quote opened with no stage
    // is frozen too, since only maintenance or the option lifts it.
    return situacao.trimmed() == SituacaoAprovado && etapa != u"Manutenção" && !opcao31;
}

QString RecusaDoOrcamentoAprovado(int numero, const QString &etapa)
{
    // Both texts go into one arg() call, so a percent sign inside the stage name is not taken for
    // a placeholder.
    return QStringLiteral("O orçamento %1 está aprovado e não pode ter itens, quantidades, preços ou situação alterados na etapa %2.")
        .arg(QString::number(numero), etapa.isEmpty() ? QStringLiteral("de edição (sem etapa)") : u'"' + etapa + u'"');
}

QString RecusaDoPrazoDoItem(const QVariant &prazoDoItem, const QVariant &prazoDoOrcamento)
{
    // A missing deadline on either side means there is nothing to compare. Equal values pass:
    // against 30 in the quote, 30 is accepted and 31 refused.
    if (prazoDoItem.isNull() || prazoDoOrcamento.isNull())
        return {};
    if (prazoDoItem.toInt() > prazoDoOrcamento.toInt())
        return QStringLiteral("Prazo de entrega maior que o do orçamento");
    return {};
}

int PrazoDasLinhasDeProduto(const QList<QVariant> &prazosMedios)
{
    // Takes the longest deadline, ignoring nulls, and caps it at 90: 20, null and 120 give 90,
    // while an empty list gives 0.
    int prazo = 0;
    for (const QVariant &p : prazosMedios)
        if (!p.isNull())
            prazo = std::max(prazo, p.toInt());
    return std::min(prazo, 90);
}

int DeslocamentoDaBaseDosVencimentos(const QString &novaBase, bool comEmissao, int prazo)
{
    if (!comEmissao || prazo == 0)
        return 0;
    // Moving to base "2" adds the deadline and moving to any other subtracts it, so with 15 the
    // shifts are +15 and -15 and a change there and back cancels out.
    return novaBase == u"2" ? prazo : -prazo;
}

QDate DataDeReferenciaDosVencimentos(const QDate &aprovacao, const QString &etapa, const QDate &hoje)
{
    // A recorded approval date prevails. Today stands in only while the quote is being approved;
    // elsewhere the invalid date tells the caller there is no reference.
    if (aprovacao.isValid())
        return aprovacao;
    return etapa == u"Aprovação" ? hoje : QDate();
}

QString RecusaDosVencimentos(const QList<QDate> &vencimentos, const QDate &aprovacao, const QString &etapa, bool opcao31,
                             const QDate &hoje)
{
    // The option that unfreezes approved items is also the one that turns this check on.
    if (!opcao31 || etapa == u"Manutenção")
        return {};
    const QDate referencia = DataDeReferenciaDosVencimentos(aprovacao, etapa, hoje);
    if (!referencia.isValid())
        return {};
    for (const QDate &d : vencimentos)
        if (d.isValid() && d < referencia)
            return QStringLiteral("As datas de vencimento não podem ser anteriores a data de aprovação. Favor conferir os vencimentos.");
    return {};
}

} // namespace sales
