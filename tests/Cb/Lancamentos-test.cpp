// The one check every journal entry passes before it is written, whichever module posts it.
#include "Cb/Lancamentos.h"
#include "Repositorio/core/Excecoes.h"

#include <gtest/gtest.h>

namespace {

// Turns the outcome of ValidarLancamento into one string, the message of the EErro it throws or an
// empty string when it accepts the lines, so a single comparison covers both results. An exception
// of another type is not caught here and fails the test.
QString Recusa(const std::vector<TLinhaContabil> &linhas, double total, bool conferirTotal)
{
    try {
        ValidarLancamento(linhas, total, conferirTotal);
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return {};
}

TEST(ValidarLancamento, RecusaCadaFaltaComOndeCorrigir)
{
    // Debit and credit of 95 that close; the cases below replace one or add to them. The last
    // field decides which place of correction the refusal names: the category's table, the bank
    // account's, or none when it is empty.
    const TLinhaContabil banco{QStringLiteral("1.1.02"), u'C', 95, {}, QStringLiteral("Banco na quitação")};
    const TLinhaContabil categoria{QStringLiteral("3.1.01"), u'D', 95, {}, QStringLiteral("Categoria")};
    struct Caso {
        const char *nome;
        std::vector<TLinhaContabil> linhas;
        double total;
        bool conferir;
        QString recusa;
    };
    // Each refused case breaks one rule and keeps the others. In "valor negativo" the debits are
    // 95 - 5 = 90, equal to the credit and to the total, so just the sign can be refused. A total
    // of 100 against 95 passes when conferir is false.
    const Caso casos[] = {
        {"fecha", {categoria, banco}, 95, true, {}},
        {"total não conferido", {categoria, banco}, 100, false, {}},
        {"conta em branco", {{QString(), u'D', 95, {}, QStringLiteral("Categoria")}, banco}, 95, true,
         QStringLiteral("Há conta indefinida no lançamento contábil. Favor preencher a conta contábil específica  para a categoria em "
                        "Tabela/Categoria/Edição. Após a correção volte a esse lançamento na guia contabilização e clique em recalcular lançamentos.")},
        {"máscara não preenchida, do banco", {categoria, {QStringLiteral("1.1.XX"), u'C', 95, {}, QStringLiteral("Banco na quitação")}}, 95, true,
         QStringLiteral("Há conta indefinida no lançamento contábil. Favor preencher a conta contábil específica  para a conta corrente "
                        "selecionada, em Tabela/Conta/Edição. Após a correção refaça a quitação.")},
        {"linha sem tipo", {{QStringLiteral("X"), u'D', 95, {}, {}}, banco}, 95, true,
         QStringLiteral("Há conta indefinida no lançamento contábil. Favor preencher a conta contábil específica.")},
        {"valor negativo", {categoria, {QStringLiteral("4.1"), u'D', -5, {}, {}}, {QStringLiteral("1.1.02"), u'C', 90, {}, {}}}, 90, true,
         QStringLiteral("Valor negativo (-R$ 5,00) na conta '4.1' do lançamento contábil")},
        {"débito sem crédito igual", {categoria, {QStringLiteral("1.1.02"), u'C', 90, {}, {}}}, 95, true,
         QStringLiteral("Débito (R$ 95,00) não fecha com crédito (R$ 90,00) no lançamento contábil")},
        {"total diferente", {categoria, banco}, 100, true,
         QStringLiteral("Valor total do lançamento contábil (R$ 100,00) não confere com total de crédito/débito (R$ 95,00)")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The whole text is compared, including the double space after "específica" in two
        // messages.
        EXPECT_EQ(Recusa(c.linhas, c.total, c.conferir), c.recusa);
    }
}

}
