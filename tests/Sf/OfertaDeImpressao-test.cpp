// The invoice offered right after a new sale or transfer is saved: which kinds, which option,
// asked or not. The sale's question is in the simple remittance's tests, the print itself in the
// issuing window's.
#include "Sf/impressao/OfertaDeImpressao.h"

#include <gtest/gtest.h>

namespace ofertadeimpressao_teste {

TEST(OfertaDeImpressao, TiposEOpcoes)
{
    const struct {
        int tipo;
        char venda, transferencia;
        bool imprimir;
        const char *pergunta;
        int modo;
    } casos[] = {
        {14, '2', 0, true, "Imprimir nota fiscal ?", 5},
        {14, '3', '2', true, "", 5},
        {14, '1', '3', false, "", 0},
        {28, '3', 0, true, "", 5},
        {33, '2', 0, true, "Imprimir nota fiscal ?", 5},
        {37, 0, '3', false, "", 0},
        {11, '3', '2', true, "Imprimir nota de transferência ?", 11},
        {15, 0, '3', true, "", 11},
        {27, '2', '1', false, "", 0},
        {1, '3', '3', false, "", 0},
        {7, '2', '2', false, "", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const sf::OfertaDeImpressao o = sf::OfertaDeImpressaoAposIncluir(c.tipo, c.venda, c.transferencia);
        EXPECT_EQ(o.Imprimir, c.imprimir);
        EXPECT_EQ(o.Pergunta, QString::fromUtf8(c.pergunta));
        EXPECT_EQ(o.Modo, c.modo);
    }
}

} // namespace ofertadeimpressao_teste
