// The caption of a window with a routine and the declaration of the routine's parameters.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/custom/LibCamposAgregados.h"

#include <QWidget>
#include <gtest/gtest.h>

// The engine remembers the title it was given and builds the caption from it plus a suffix. A
// blank title becomes a fixed text and the spaces around " Vendas " are dropped.
TEST(TituloDaRotina, SufixoVoltaDepoisQueARotinaMudaALegenda)
{
    QWidget janela;
    // Declared after the window so that it is destroyed first; the window would otherwise delete a
    // child living on the stack.
    TLibCamposAgregados lib(&janela);
    lib.Iniciar(&janela);
    lib.DefinirTitulo(QStringLiteral("  "));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("<Título indefinido> []"));
    lib.DefinirTitulo(QStringLiteral(" Vendas "));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Vendas []"));
    janela.setWindowTitle(QStringLiteral("Outra"));
    // Rebuilds the caption from the remembered title, so "Outra", set directly on the window, is
    // lost.
    lib.AtualizarTitulo();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Vendas []"));
    lib.AlterarTitulo(QStringLiteral("Pedido"));
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Pedido []"));
}

TEST(TituloDaRotina, SemTituloDefinidoALegendaFicaComoEsta)
{
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Países: Edição"));
    TLibCamposAgregados lib(&janela);
    lib.Iniciar(&janela);
    // No title was ever defined, so there is nothing to rebuild and no suffix is added.
    lib.AtualizarTitulo();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Países: Edição"));
}

TEST(ParametrosDaRotina, DeclaracaoPelosTipos)
{
    // Rows are parted by | and their columns by ~: name, type and value. Only the first two reach
    // the declaration, and a type that is not recognised becomes String.
    const struct {
        const char *lista, *declaracao;
    } casos[] = {
        {"", ""},
        {"Aliquota~Numérico~1,5", "Aliquota=double"},
        {"Aliquota~Numérico~1,5|Inicio~Data~01/01/2024|Conta~Texto~1.1.01", "Aliquota=double,Inicio=datetime,Conta=String"},
        {"Cliente~numérico~", "Cliente=String"}, // the type's case counts
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TLibCamposAgregados::MontarDeclaracaoDosParametros(QString::fromUtf8(c.lista)), QString::fromUtf8(c.declaracao))
            << c.lista;
    }
    try {
        // The second row lacks its value column. The message calls it item 1, so rows are counted
        // from zero.
        TLibCamposAgregados::MontarDeclaracaoDosParametros(QStringLiteral("A~Numérico~1|B~Data"));
        ADD_FAILURE() << "a row of two columns";
    } catch (const EErro &e) {
        EXPECT_TRUE(MensagemDaExcecao(e).startsWith(
            QStringLiteral("Lista de parâmetros está com formato irregular no item 1: A~Numérico~1|B~Data")))
            << MensagemDaExcecao(e).toStdString();
    }
}
