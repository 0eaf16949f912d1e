/*
 * Checks, for a document kind, a side, a mode and a set of rule parameters, which tabs the editor
 * shows, which fiscal groups and ISS fields they carry and how the window is set up. The tests
 * call the rule functions directly on a plain parameter struct, with no fixture or open data set.
 * Most of them walk a table or a small loop of kinds. Several then switch further parameters on in
 * the same struct, so later expectations depend on all the assignments before them.
 */
#include "Sf/editor/GuiasDoEditor.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace sf;

namespace guias_do_editor_test {

constexpr Lado R = Lado::Receber;
constexpr Lado P = Lado::Pagar;

// Matches on Qual alone, so neither the legend nor the position of the tab affects the answer.
bool Tem(const std::vector<GuiaVisivel> &guias, Guia g)
{
    return std::any_of(guias.begin(), guias.end(), [g](const GuiaVisivel &v) { return v.Qual == g; });
}

QString Legenda(const std::vector<GuiaVisivel> &guias, Guia g)
{
    for (const GuiaVisivel &v : guias)
        if (v.Qual == g)
            return v.Legenda;
    return QStringLiteral("<none>");
}

// Writes the same text to both fiscal parameters, so a kind gets the same answer whichever of the
// two it reads. Every other parameter keeps its default. The text goes through fromUtf8 because it
// has accents.
ParametrosDasRegras Fiscais(const char *dados)
{
    ParametrosDasRegras p;
    p.DadosFiscaisEmCompra = p.DadosFiscaisEmCompraVenda = QString::fromUtf8(dados);
    return p;
}

TEST(GuiasDoEditor, GruposFiscais)
{
    const ParametrosDasRegras nada, soIcms = Fiscais("Só ICMS"), ipi = Fiscais("ICMS e IPI"),
                                    st = Fiscais("ICMS e substituição tributária"),
                                    todos = Fiscais("ICMS, IPI e substituição tributária");
    ParametrosDasRegras servico = todos;
    servico.InformarCFOPNaContratacao = true;
    servico.UsarServicoeMercadoria = true;
    struct Caso {
        int tipo;
        Lado lado;
        // A reference to one of the parameter sets above, which must stay alive as long as the
        // table does.
        const ParametrosDasRegras &p;
        // Rows are filled by position: full tab, reduced tab, IPI group, ST group. Swapping two of
        // these members would still compile and silently change what each row means.
        bool guia, reduzida, ipi, st;
        const char *legenda;
    };
    const Caso casos[] = {
        {14, R, soIcms, true, false, false, false, "ICMS"},
        {14, R, nada, false, false, false, false, ""},
        {14, R, ipi, true, false, true, false, "ICMS / IPI"},
        {14, R, st, true, false, false, true, "ICMS"},
        {13, R, todos, false, false, true, false, ""}, // never has the tab; no ST for 13
        {0, R, todos, true, false, false, true, "ICMS"}, // IPI of a plain kind only when paying
        {0, P, todos, true, false, true, true, "ICMS / IPI"},
        {24, R, nada, true, false, false, false, "ICMS"}, // fiscal-only kinds always have it
        {24, R, todos, true, false, true, false, "ICMS / IPI"}, // and lose ST
        {23, R, todos, true, false, true, true, "ICMS / IPI"},
        {40, P, todos, false, false, true, false, ""},
        {1, R, todos, false, false, false, false, ""},
        {1, R, servico, false, true, true, false, "ICMS / IPI"},
        {4, P, servico, false, true, true, true, "ICMS / IPI"},
        {4, P, todos, false, false, false, false, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << (c.lado == R ? " R " : " P ")
                                        << c.p.DadosFiscaisEmCompra.toStdString());
        const GruposFiscais g = GruposFiscaisDoTipo(c.tipo, c.lado, c.p);
        EXPECT_EQ(g.Guia, c.guia);
        EXPECT_EQ(g.GuiaReduzida, c.reduzida);
        // The groups are compared only when one of the two tabs is expected. In the rows for kinds
        // 13 and 40, which expect neither, the ipi and st values take no part in the result.
        if (c.guia || c.reduzida) {
            EXPECT_EQ(g.IPI, c.ipi);
            EXPECT_EQ(g.ST, c.st);
        }
        EXPECT_EQ(g.Legenda, QString::fromUtf8(c.legenda));
    }
    // Returns read the purchase parameter under personalisation 16.
    ParametrosDasRegras devolucao;
    devolucao.DadosFiscaisEmCompra = QStringLiteral("ICMS e IPI");
    // Only the purchase parameter is filled here, not through Fiscais, so kind 19 has no tab until
    // the flag makes it read that text. This check has to run before the flag is set.
    EXPECT_FALSE(GruposFiscaisDoTipo(19, R, devolucao).Guia);
    devolucao.PersonalizacaoCliente16 = true;
    EXPECT_TRUE(GruposFiscaisDoTipo(19, R, devolucao).IPI);
}

TEST(GuiasDoEditor, VendaSoICMS)
{
    const auto guias = GuiasDoEditor(14, R, 1, Fiscais("Só ICMS"));
    EXPECT_EQ(Legenda(guias, Guia::Fiscal), QStringLiteral("ICMS"));
    EXPECT_TRUE(Tem(guias, Guia::Transporte));
    // The order of the list matters too: the main tab comes first.
    EXPECT_EQ(guias.front().Qual, Guia::Principal);
}

TEST(GuiasDoEditor, CreditoNaoTemParcelasQuitacaoNemClassificacao)
{
    // Fiscal data, accounting and PIS are all switched on, so the tabs missing for kind 41 are
    // missing because of the kind and not because a parameter was left off.
    ParametrosDasRegras p = Fiscais("ICMS, IPI e substituição tributária");
    p.IntegracaoContabil = true;
    p.CalcularPIS = true;
    for (Lado lado : {R, P})
        for (int modo : {1, 2}) {
            const auto guias = GuiasDoEditor(41, lado, modo, p);
            for (Guia g : {Guia::Financeiro, Guia::Quitacao, Guia::Classificacao, Guia::Categoria,
                           Guia::Contabilizacao, Guia::Fiscal, Guia::Transporte, Guia::PISCOFINS, Guia::Despesas})
                EXPECT_FALSE(Tem(guias, g)) << int(g);
        }
    // Kind 40 keeps the settlement tab and the classification.
    const auto adiantamento = GuiasDoEditor(40, P, 1, p);
    EXPECT_TRUE(Tem(adiantamento, Guia::Quitacao));
    EXPECT_TRUE(Tem(adiantamento, Guia::Classificacao));
    EXPECT_FALSE(Tem(adiantamento, Guia::Financeiro));
}

TEST(GuiasDoEditor, QuitacaoPelaPermissaoDoOperador)
{
    ParametrosDasRegras p;
    for (int tipo : {0, 1, 7, 14, 40})
        for (Lado lado : {R, P}) {
            p.PodeAcessarGuiaQuitacao = QStringLiteral("S");
            const bool tem = Tem(GuiasDoEditor(tipo, lado, 1, p), Guia::Quitacao);
            // The expected value comes from TemParteFinanceira, so the tab list and that function
            // must agree for each kind and side. With "N" the tab goes even where there is a
            // financial part. The permission is set back to "S" at the start of each pass because
            // p is shared.
            EXPECT_EQ(tem, TemParteFinanceira(tipo, lado, p)) << tipo;
            p.PodeAcessarGuiaQuitacao = QStringLiteral("N");
            EXPECT_FALSE(Tem(GuiasDoEditor(tipo, lado, 1, p), Guia::Quitacao)) << tipo;
        }
}

TEST(GuiasDoEditor, GuiasPorTipo)
{
    ParametrosDasRegras p;
    // On for the whole table, so kind 43 lacks the PIS/COFINS tab by its kind while kind 14 has
    // it.
    p.CalcularPIS = true;
    struct Caso {
        int tipo;
        Lado lado;
        int modo;
        Guia guia;
        bool mostra;
    };
    const Caso casos[] = {
        {0, P, 1, Guia::Financeiro, false}, // plain kinds keep it on the main tab
        {1, R, 1, Guia::Financeiro, true},
        {35, P, 1, Guia::Financeiro, false},
        {35, P, 1, Guia::Quitacao, false},
        {2, R, 1, Guia::CTe, true},
        {21, R, 1, Guia::CTe, true},
        {21, R, 1, Guia::Transporte, false},
        {5, P, 1, Guia::Transporte, true},
        {34, P, 1, Guia::GNRE, true},
        {34, P, 1, Guia::Fiscal, false},
        {37, R, 1, Guia::DadosComplementares, true},
        {14, R, 1, Guia::Exportacao, true},
        {44, P, 1, Guia::Abastecimento, true},
        {0, P, 1, Guia::Complemento, true},
        {0, R, 1, Guia::Complemento, false},
        {15, R, 1, Guia::Destino, true},
        {42, R, 1, Guia::OutrasDespesas, true},
        {14, R, 1, Guia::Manutencao, false},
        {14, R, 2, Guia::Manutencao, true},
        {46, R, 2, Guia::Manutencao, false},
        {14, R, 1, Guia::PISCOFINS, true},
        {43, R, 1, Guia::PISCOFINS, false},
        {13, R, 1, Guia::CBSIBS, false},
        {14, R, 1, Guia::CBSIBS, true},
        {17, R, 1, Guia::Classificacao, false},
        {24, R, 1, Guia::Classificacao, false},
        {14, R, 1, Guia::ISS, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << (c.lado == R ? " R" : " P") << " mode " << c.modo
                                        << " tab " << int(c.guia));
        EXPECT_EQ(Tem(GuiasDoEditor(c.tipo, c.lado, c.modo, p), c.guia), c.mostra);
    }
    // Set after the loop because the table expects no classification for kind 24 with this flag
    // off.
    p.ClassificacaoDocSoFiscal = true;
    EXPECT_TRUE(Tem(GuiasDoEditor(24, R, 1, p), Guia::Classificacao));
    // Classification by category replaces the cost centres only in mode 1.
    p.CentroCustoPorCategoria = true;
    EXPECT_TRUE(Tem(GuiasDoEditor(14, R, 1, p), Guia::Categoria));
    EXPECT_FALSE(Tem(GuiasDoEditor(14, R, 1, p), Guia::Classificacao));
    EXPECT_TRUE(Tem(GuiasDoEditor(14, R, 2, p), Guia::Classificacao));
}

TEST(GuiasDoEditor, ISSDigitalDeBH)
{
    ParametrosDasRegras p;
    p.ISSDigitalBH = true;
    for (Lado lado : {R, P}) {
        EXPECT_TRUE(Tem(GuiasDoEditor(4, P, 2, p), Guia::ISS));
        EXPECT_TRUE(Tem(GuiasDoEditor(1, lado, 1, p), Guia::ISS));
        EXPECT_FALSE(Tem(GuiasDoEditor(14, lado, 1, p), Guia::ISS));
        EXPECT_FALSE(Tem(GuiasDoEditor(0, lado, 1, p), Guia::ISS));
    }
    // Also left until after the loop, where kind 14 is expected to have no ISS tab; with this flag
    // it gains one.
    p.UsarServicoeMercadoria = true;
    EXPECT_TRUE(Tem(GuiasDoEditor(14, R, 1, p), Guia::ISS));
    EXPECT_EQ(Legenda(GuiasDoEditor(14, R, 1, p), Guia::ISS), QStringLiteral("ISS"));
}

TEST(GuiasDoEditor, CamposDaGuiaISSPorLado)
{
    // Paying, the business type, exigibility and intermediary controls edit the taker's columns
    // and nothing of the issuer's is bound.
    const auto pagar = CamposDaGuiaISS(4, P);
    // An ASSERT, because the lines below index three entries and must not run on a shorter list.
    ASSERT_EQ(pagar.size(), 3u);
    EXPECT_EQ(pagar[0].Coluna, QStringLiteral("SituaçãoResponsabilidade"));
    EXPECT_EQ(pagar[1].Coluna, QStringLiteral("MotivoNãoRetenção"));
    EXPECT_EQ(pagar[2], (CampoDoISS{QStringLiteral("Preposto"), QStringLiteral("Tomador"),
                                    QStringLiteral("Tomador dos serviços")}));
    for (const CampoDoISS &c : pagar)
        for (const char *doEmissor : {"NatOpeNFSE", "CodigoDaObra", "Art", "TipoNegócioDES30", "Preposto"})
            EXPECT_NE(c.Coluna, QString::fromUtf8(doEmissor));
    const auto servico = CamposDaGuiaISS(1, R);
    EXPECT_EQ(servico.back().Coluna, QStringLiteral("TributaçãoRPS"));
    // Kind 2 has exactly one field fewer than kind 1. Adding to the smaller size avoids
    // subtracting from an unsigned one.
    EXPECT_EQ(CamposDaGuiaISS(2, R).size() + 1, servico.size());
}

TEST(GuiasDoEditor, Janela)
{
    ParametrosDasRegras p;
    const JanelaDoEditor saida = JanelaDoTipo(11, R, 1, QStringLiteral("Form"), p);
    EXPECT_TRUE(saida.Dialogo);
    EXPECT_TRUE(saida.TravadaNoDocumento);
    EXPECT_FALSE(saida.NovoVisivel);
    EXPECT_EQ(saida.LegendaFechar, QStringLiteral("Cancelar"));

    EXPECT_TRUE(JanelaDoTipo(8, P, 1, {}, p).TravadaNoDocumento);
    EXPECT_FALSE(JanelaDoTipo(14, R, 1, {}, p).TravadaNoDocumento);
    EXPECT_FALSE(JanelaDoTipo(28, R, 1, {}, p).TravadaNoDocumento);
    // The three flags stay on for the rest of the test. Against the checks just above, kind 8
    // paying becomes unlocked, while kinds 14 and 28 receiving become locked in mode 1.
    p.PersonalizacaoCliente17 = true;
    p.PersonalizacaoCliente11 = true;
    p.RestEdEdicaoDocSaidaSRemessa = true;
    EXPECT_FALSE(JanelaDoTipo(8, P, 1, {}, p).TravadaNoDocumento);
    EXPECT_TRUE(JanelaDoTipo(14, R, 1, {}, p).TravadaNoDocumento);
    EXPECT_FALSE(JanelaDoTipo(14, R, 2, {}, p).TravadaNoDocumento);
    EXPECT_TRUE(JanelaDoTipo(28, R, 1, {}, p).TravadaNoDocumento);
    EXPECT_FALSE(JanelaDoTipo(28, P, 1, {}, p).TravadaNoDocumento);

    EXPECT_FALSE(JanelaDoTipo(0, R, 1, {}, p).ExcluirVisivel);
    EXPECT_TRUE(JanelaDoTipo(0, R, 2, {}, p).ExcluirVisivel);
    EXPECT_EQ(JanelaDoTipo(41, R, 1, {}, p).RotuloDoValor, QStringLiteral("Valor do crédito"));
    // The credit label belongs to the receiving side only; paying, kind 41 has the ordinary "Valor
    // a pagar".
    EXPECT_EQ(JanelaDoTipo(41, P, 1, {}, p).RotuloDoValor, QStringLiteral("Valor a pagar"));
    EXPECT_EQ(JanelaDoTipo(0, R, 1, {}, p).RotuloDoValor, QStringLiteral("Valor a receber"));
    EXPECT_TRUE(JanelaDoTipo(21, R, 1, {}, p).ValorSomenteLeitura);
    EXPECT_TRUE(JanelaDoTipo(14, R, 1, {}, p).ValorSomenteLeitura);
    EXPECT_FALSE(JanelaDoTipo(0, R, 1, {}, p).ValorSomenteLeitura);
    EXPECT_TRUE(JanelaDoTipo(0, R, 1, {}, p).ReterValor);
    // The caption is compared with the one built from the kind's own title, not with a literal, so
    // a change of wording there needs no change here.
    EXPECT_EQ(JanelaDoTipo(14, R, 1, QStringLiteral("Form"), p).Legenda,
              TipoDeDocumentoDoEditor(14, R).TituloDaJanela(1, QStringLiteral("Form")));
}

} // namespace
