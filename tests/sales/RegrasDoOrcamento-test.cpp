// The quote's rules as plain data: an approved quote's items by stage, the item's delivery term
// against the quote's, and the due dates against the approval date.
#include "sales/EtapasOrcamento.h"

#include <gtest/gtest.h>

using namespace sales;

namespace {

// Both texts are compared whole with what the refusal functions return, where an empty string
// means "allowed"; a changed accent or full stop fails the cases that expect a refusal.
const QString kPrazoMaior = QStringLiteral("Prazo de entrega maior que o do orçamento");
const QString kAntesDaAprovacao =
    QStringLiteral("As datas de vencimento não podem ser anteriores a data de aprovação. Favor conferir os vencimentos.");

// Items are frozen when the situation is "A", the stage is not "Manutenção" and option 31 is off.
// Taking away any one of the three frees them, as the last five rows show.
TEST(RegrasDoOrcamento, OAprovadoSoMudaNaManutencaoOuComAOpcao31)
{
    // The texts are UTF-8 bytes, so they go through fromUtf8 before the call. The row with "A "
    // requires a trailing blank in the situation to make no difference.
    struct Caso {
        const char *situacao, *etapa;
        bool opcao31, congelado;
    } casos[] = {
        {"A", "", false, true},
        {"A ", "Atendimento", false, true},
        {"A", "Confirmação", false, true},
        {"A", "Aprovação", false, true},
        {"A", "Visualização", false, true},
        {"A", "Manutenção", false, false},
        {"A", "Atendimento", true, false},
        {"E", "", false, false},
        {"C", "Confirmação", false, false},
        {"R", "", false, false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(ItensDoOrcamentoCongelados(QString::fromUtf8(c.situacao), QString::fromUtf8(c.etapa), c.opcao31), c.congelado)
            << c.situacao << " / " << c.etapa << " / " << c.opcao31;
    // The refusal must name the quote and put its stage in quotation marks; a null stage is worded
    // "sem etapa".
    const QString recusa = RecusaDoOrcamentoAprovado(42, QStringLiteral("Atendimento"));
    EXPECT_TRUE(recusa.contains(u"42")) << recusa.toStdString();
    EXPECT_TRUE(recusa.contains(u"\"Atendimento\"")) << recusa.toStdString();
    EXPECT_TRUE(RecusaDoOrcamentoAprovado(42, QString()).contains(u"sem etapa"));
}

// QVariant keeps a missing term apart from zero: an item of 1 day against a quote of 0 is refused,
// while a null on either side passes.
struct CasoDoPrazo {
    QVariant item, orcamento;
    bool recusado;
};

class PrazoDoItem : public ::testing::TestWithParam<CasoDoPrazo> {};

TEST_P(PrazoDoItem, SoOPrazoAlemDoOrcamentoERecusado)
{
    const CasoDoPrazo &c = GetParam();
    // The limit itself is allowed: 30 against 30 gives the empty string, 31 against 30 gives the
    // message.
    EXPECT_EQ(RecusaDoPrazoDoItem(c.item, c.orcamento), c.recusado ? kPrazoMaior : QString());
}

INSTANTIATE_TEST_SUITE_P(Casos, PrazoDoItem,
                         ::testing::Values(CasoDoPrazo{31, 30, true}, CasoDoPrazo{30, 30, false}, CasoDoPrazo{0, 30, false},
                                           CasoDoPrazo{1, 0, true}, CasoDoPrazo{QVariant(), 30, false},
                                           // a quote without a term limits nothing
                                           CasoDoPrazo{45, QVariant(), false}));

struct CasoDosVencimentos {
    const char *nome;
    QList<QDate> vencimentos;
    QDate aprovacao;
    const char *etapa;
    bool opcao31;
    bool recusado;
};

// GoogleTest finds this overload through the struct's namespace and prints the case's name on
// failure instead of the struct's raw bytes.
void PrintTo(const CasoDosVencimentos &c, std::ostream *os) { *os << c.nome; }

class VencimentosDaAprovacao : public ::testing::TestWithParam<CasoDosVencimentos> {};

TEST_P(VencimentosDaAprovacao, NenhumAntesDaDataDeAprovacao)
{
    const CasoDosVencimentos &c = GetParam();
    // Today is an argument of the rule, so the cases without an approval date give the same result
    // whenever the test runs: 14 June is refused, 15 June passes.
    const QDate hoje(2026, 6, 15);
    EXPECT_EQ(RecusaDosVencimentos(c.vencimentos, c.aprovacao, QString::fromUtf8(c.etapa), c.opcao31, hoje),
              c.recusado ? kAntesDaAprovacao : QString());
}

const QDate kAprovado(2026, 6, 10);

// The first case puts the early date second, after a good one, so a check that stopped at the
// first due date would miss it. An empty list has nothing to refuse.
INSTANTIATE_TEST_SUITE_P(
    Casos, VencimentosDaAprovacao,
    ::testing::Values(
        CasoDosVencimentos{"um dia antes da aprovação", {QDate(2026, 7, 10), QDate(2026, 6, 9)}, kAprovado, "Confirmação", true, true},
        CasoDosVencimentos{"no dia da aprovação", {QDate(2026, 6, 10)}, kAprovado, "Confirmação", true, false},
        CasoDosVencimentos{"sem a opção 31", {QDate(2026, 6, 1)}, kAprovado, "Confirmação", false, false},
        CasoDosVencimentos{"na manutenção", {QDate(2026, 6, 1)}, kAprovado, "Manutenção", true, false},
        CasoDosVencimentos{"sem data, na aprovação conta hoje", {QDate(2026, 6, 14)}, QDate(), "Aprovação", true, true},
        CasoDosVencimentos{"sem data, hoje na aprovação passa", {QDate(2026, 6, 15)}, QDate(), "Aprovação", true, false},
        CasoDosVencimentos{"sem data em outra etapa", {QDate(2000, 1, 1)}, QDate(), "Atendimento", true, false},
        CasoDosVencimentos{"sem parcelas além da primeira", {}, kAprovado, "Aprovação", true, false}));

} // namespace
