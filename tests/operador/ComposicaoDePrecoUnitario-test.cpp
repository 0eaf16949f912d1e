// The planner types a unit-price composition from the budget menu: its description and unit,
// applied under the next number, with inputs chosen in the grid by number, by code and by
// description.
#include "operador/Operador.h"

#include <QLineEdit>

using namespace operador;

namespace {

class ComposicaoDePrecoUnitario : public SuiteConectada {};

TEST_F(ComposicaoDePrecoUnitario, ComposicaoDigitadaComInsumoENumerada)
{
    // Three products with distinct numbers, codes and descriptions, so that each grid line below
    // can be chosen by a different column and still be told apart.
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo) values (43, 'Tijolo', 'TJ-1', 'Material')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo) values (44, 'Argamassa', 'AR-1', 'Material')"));
    Executar(QString::fromUtf8("insert into REF (NUMREF, IDENT, CODREF, TipoInsumo) values (45, 'Pedreiro', 'MO-1', 'Mão de obra')"));
    // The unit is registered first because the form refers to it by its code, m2.
    Executar(QStringLiteral("insert into UNIDADE (CODIGO, DESCRICAO) values ('m2', 'Metro quadrado')"));
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Composição de preço unitário...")},
                                  QString::fromUtf8("Composição de preço unitário: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Descrição"), QStringLiteral("Alvenaria de tijolos"));
    Preencher(janela, QStringLiteral("Unidade"), QStringLiteral("m2"));
    // Leaving the unit box commits what was typed in it before the work moves to the grid.
    Tecla(Qt::Key_Tab);
    QAbstractItemView *insumos = Grade(janela, 0);
    ASSERT_NE(insumos, nullptr);
    // The first line is chosen by number and takes its quantity at once, while it is still row 0.
    NovaLinha(insumos, QString::fromUtf8("Número"), {QStringLiteral("43")});
    ClicarNaCelula(insumos, 0, QStringLiteral("Qtde"));
    Digitar(QStringLiteral("25"));
    // Return ends the editing of the cell, so the 25 is in the line before another one is added.
    Tecla(Qt::Key_Return);
    // Only the code is typed here, and only the description in the next line. Products 44 and 45
    // must be found from them.
    NovaLinha(insumos, QString::fromUtf8("Código"), {QStringLiteral("AR-1")});
    NovaLinha(insumos, QString::fromUtf8("Descrição"), {QStringLiteral("Pedreiro")});
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The composition's number is given on saving, so it is looked up by description. With no row
    // found toInt gives 0, which the next check rejects.
    const int numero = Valor(QString::fromUtf8("select [Número] from [Serviço] where [Descrição] = 'Alvenaria de tijolos'")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Qtde from [ItensServiço] where [Serviço] = %1 and Material = 43").arg(numero)).toDouble(), 25)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // The lines store product numbers, so finding 44 and 45 proves that the code and the
    // description typed were resolved to the right products.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from [ItensServiço] where [Serviço] = %1 and Material in (44, 45)").arg(numero)).toInt(), 2)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // each line shows its product's code and description
    QStringList linhas;
    // Whatever column was used to choose the product, the grid must show both its code and its
    // description: "Pedreiro" alone brings MO-1.
    for (int i = 0; i < insumos->model()->rowCount(); ++i)
        linhas << TextoDaCelula(insumos, i, QString::fromUtf8("Código")) + u' ' + TextoDaCelula(insumos, i, QString::fromUtf8("Descrição"));
    // Sorted so that the comparison does not depend on the order in which the grid keeps its lines
    // after saving.
    linhas.sort();
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("AR-1 Argamassa"), QStringLiteral("MO-1 Pedreiro"), QStringLiteral("TJ-1 Tijolo")}));
}

}
