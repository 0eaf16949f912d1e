/*
 * Checks how the editor's opening arguments are built and which menu items govern the document
 * that results. A parameter list, or the table, group, module and kind name of a menu item,
 * becomes a side, a kind number, a mode and a key. The last test feeds such arguments back into
 * ItensDoEditor, so the two lookups are held to agree over the whole item table. The tests use no
 * fixture, so no test depends on another.
 */
#include "Repositorio/core/Excecoes.h"
#include "Sf/editor/ArgumentosDoEditor.h"
#include "Sf/itens/ItensDeDocumento.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace sf;

namespace {

QVariantList Lista(std::initializer_list<const char *> textos)
{
    QVariantList l;
    for (const char *t : textos)
        l << QString::fromUtf8(t);
    return l;
}

TEST(ArgumentosDoEditor, PorNome)
{
    constexpr Lado R = Lado::Receber, P = Lado::Pagar;
    struct Caso {
        QVariantList parametros;
        int quantidade;
        Lado lado;
        int tipo, modo, chave;
    };
    // With nothing passed the result is the payable side, kind 0, mode 1 and key -1, and a part
    // not given keeps that default. The key is signed: NUMINT=0 gives 0 and NUMINT=-3 gives -3,
    // while the unreadable NUMINT=abc falls back to -1. Case matters for the mode, as
    // "Modo=manutenção" stays at 1, but not for the table name.
    const Caso casos[] = {
        {{}, 0, P, 0, 1, -1},
        {Lista({"DOCREC"}), 1, R, 0, 1, -1},
        {Lista({"docrec"}), 1, R, 0, 1, -1},
        {Lista({"DOCREC", "ES", "Venda"}), 3, R, 14, 1, -1},
        {Lista({"DOCREC", "ES", "Venda", "Modo=Manutenção", "NUMINT=12"}), 5, R, 14, 2, 12},
        {Lista({"DOCPAG", "SF", "", "NUMINT=0"}), 4, P, 0, 1, 0},
        {Lista({"DOCPAG", "SF", "", "NUMINT=abc"}), 4, P, 0, 1, -1},
        {Lista({"DOCPAG", "SF", "", "NUMINT=-3"}), 4, P, 0, 1, -3},
        {Lista({"DOCREC", "SV", "RPA", "Outro=1", "NUMINT=40"}), 5, R, 5, 1, 40},
        {Lista({"DOCPAG", "SF", "", "Modo=Movimento"}), 4, P, 0, 1, -1},
        {Lista({"DOCPAG", "SF", "", "Modo=manutenção"}), 4, P, 0, 1, -1},
        // The count given, not the list's length, says what was passed.
        {Lista({"DOCREC", "ES", "Venda", "NUMINT=5"}), 3, R, 14, 1, -1},
        {Lista({"DOCREC", "ES", "Venda"}), 1, R, 0, 1, -1},
        {Lista({"DOCREC"}), 9, R, 0, 1, -1},
        {Lista({"DOCREC", "TS", ""}), 3, R, 21, 1, -1},
    };
    for (const Caso &c : casos) {
        // Size and count are both traced because they may disagree, as in the row with one
        // parameter and a count of 9.
        SCOPED_TRACE(testing::Message() << c.parametros.size() << " parameters, count " << c.quantidade << ", kind " << c.tipo);
        const ArgumentosDoEditor a = ArgumentosPorNome(c.parametros, c.quantidade);
        EXPECT_EQ(a.LadoDoDocumento, c.lado);
        EXPECT_EQ(a.Tipo, c.tipo);
        EXPECT_EQ(a.Modo, c.modo);
        EXPECT_EQ(a.Chave, c.chave);
    }
    // A table that is neither side and a kind name the stock modules don't know are refused.
    EXPECT_THROW(ArgumentosPorNome(Lista({"DOCRECIT"}), 1), EErro);
    EXPECT_THROW(ArgumentosPorNome(Lista({"DOCREC", "ES", "Entrada e Serviço"}), 3), EErro);
}

TEST(ArgumentosDoEditor, DoMenu)
{
    // The group picks the mode: "Cadastro" gives 2 and "Movimento" gives 1. Module "TS" settles
    // kind 21 without a kind name.
    const ArgumentosDoEditor transporte = ArgumentosDoMenu(QStringLiteral("DOCREC"), QStringLiteral("Cadastro"), QStringLiteral("TS"), {});
    EXPECT_EQ(transporte.LadoDoDocumento, Lado::Receber);
    EXPECT_EQ(transporte.Tipo, 21);
    EXPECT_EQ(transporte.Modo, 2);
    EXPECT_EQ(transporte.Chave, -1);
    const ArgumentosDoEditor entrada =
        ArgumentosDoMenu(QStringLiteral("DOCPAG"), QStringLiteral("Movimento"), QStringLiteral("ES"), QStringLiteral("Entrada"));
    EXPECT_EQ(entrada.LadoDoDocumento, Lado::Pagar);
    EXPECT_EQ(entrada.Tipo, 7);
    EXPECT_EQ(entrada.Modo, 1);
}

TEST(ArgumentosDoEditor, ItensQueGovernamOTipo)
{
    // Lists of names compare by position, so the order of the items is checked as well.
    auto nomes = [](const std::vector<TIdDoItem> &itens) {
        QStringList n;
        for (TIdDoItem i : itens)
            n << QString::fromUtf8(ItemDoMenu(i).Nome);
        return n;
    };
    EXPECT_EQ(nomes(ItensDoEditor(14, Lado::Receber, 1)), (QStringList{QStringLiteral("immSaidaVenda"), QStringLiteral("immVendaFT")}));
    EXPECT_EQ(nomes(ItensDoEditor(7, Lado::Pagar, 1)),
              (QStringList{QStringLiteral("imEntradaEstoque"), QStringLiteral("immPedidoAtendimento")}));
    EXPECT_EQ(nomes(ItensDoEditor(0, Lado::Receber, 2)), QStringList{QStringLiteral("CadastroReceberEdicao")});
    EXPECT_EQ(nomes(ItensDoEditor(21, Lado::Receber, 1)), QStringList{QStringLiteral("immConhecimentoDeTransporte")});
    // A kind without a menu item yields an empty list, not an exception.
    EXPECT_TRUE(ItensDoEditor(13, Lado::Pagar, 1).empty());
    EXPECT_TRUE(ItensDoEditor(10, Lado::Receber, 1).empty());
    // Every item governs the kind it opens.
    for (const ItemDeDocumento &i : ItensDeDocumento()) {
        const ArgumentosDoEditor a = ArgumentosDoMenu(QString::fromUtf8(i.Tabela), QString::fromUtf8(i.Grupo),
                                                      QString::fromUtf8(i.Modulo), QString::fromUtf8(i.NomeDoTipo));
        const std::vector<TIdDoItem> itens = ItensDoEditor(a.Tipo, a.LadoDoDocumento, a.Modo);
        // Membership is enough here, since a kind can have several items: kind 14 has two.
        EXPECT_TRUE(std::any_of(itens.begin(), itens.end(), [&](TIdDoItem x) { return x.Indice == i.Item.Indice; }))
            << ItemDoMenu(i.Item).Nome;
    }
}

} // namespace
