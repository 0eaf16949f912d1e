// The planner keeps a table of social charges for hourly workers: its code and description, and
// its items typed in the grid, each with its group, sequence, description and percentage.
#include "operador/Operador.h"

using namespace operador;

namespace {

// Types a whole table of charges into its editing window, header fields first and then two grid
// lines, and applies it. The results are read from the header table and the items table, which are
// tied by the code typed, HOR.
class EncargosSociaisObra : public SuiteConectada {};

TEST_F(EncargosSociaisObra, TabelaDigitadaComSeusItens)
{
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Encargos Sociais"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Encargos sociais: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QStringLiteral("HOR")}, {QString::fromUtf8("Descrição"), QStringLiteral("Horistas")}});
    QAbstractItemView *itens = Grade(janela, 0);
    ASSERT_NE(itens, nullptr);
    // The values follow the grid's columns from "Código" on: group, sequence, description,
    // percentage. The group is typed in lower case here to see it stored as 'A'.
    NovaLinha(itens, QString::fromUtf8("Código"), {QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("INSS"), QStringLiteral("20")});
    NovaLinha(itens, QString::fromUtf8("Código"), {QStringLiteral("B"), QStringLiteral("1"), QString::fromUtf8("Férias"), QStringLiteral("11,11")});
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QString::fromUtf8("select \"Descrição\" from EncargosSociaisObra where \"Código\" = 'HOR'")).toString(), QStringLiteral("Horistas"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Matching group and percentage together shows that the typed values landed in their own
    // columns.
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from ItensEncargosSociaisObra where Id_EncargosSociaisObra = 'HOR' and \"Código\" = 'A' "
                                      "and Porcentual = 20")).toInt(), 1)
        << "the group is kept in capitals";
    // 20 + 11.11 = 31.11, so both lines were saved and the decimal comma was understood; the
    // tolerance absorbs floating-point rounding.
    EXPECT_NEAR(Valor(QString::fromUtf8("select sum(Porcentual) from ItensEncargosSociaisObra where Id_EncargosSociaisObra = 'HOR'")).toDouble(), 31.11, 1e-9);
}

}
