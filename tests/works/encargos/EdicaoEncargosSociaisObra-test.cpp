// The social-charge tables of the works' labour, saved with their items, on a real company.
#include "works/encargos/EdicaoEncargosSociaisObra.h"
#include "works/composicao/CustoUnitario.h"
#include "works/support/BancoDaObra.h"

#include "Repositorio/forms/controles/ChaveDeTexto.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// These tests run works labour charges through their windows and then read the database. The first
// types a charge table with its group items in the editor, saves it and checks the total that an
// input linked to the table receives. The second goes the other way: it inserts a table by SQL,
// opens the charges window on two composition items and checks the price, base and date that its
// OK stores. Both use the company connection in ModuloDados that BancoDaObra prepares, and this
// class adds nothing to that base.
class TabelaDeEncargos : public BancoDaObra {};

TEST_F(TabelaDeEncargos, TabelaGravadaComItensSomaOsEncargosDoInsumo)
{
    auto editor = std::make_unique<TEdicaoEncargosSociaisObra>();
    editor->btnIncluir->click();
    // The code goes in as key events on the focused field, the way an operator's typing arrives,
    // while the other fields are set on the dataset directly.
    editor->edtCodigo->setFocus();
    QTest::keyClicks(editor->edtCodigo, QStringLiteral("H"));
    editor->TabelaEdicao.fieldByName(QString::fromUtf8("Descrição")).setValue(QStringLiteral("Horistas"));
    // The percentages add up to 120 (20 + 8.5 + 50 + 41.5). The lower-case "a" must be stored as
    // "A", so group A ends up with two rows, told apart by sequences 1 and 2.
    const std::tuple<const char *, int, double> itens[] = {{"a", 1, 20}, {"A", 2, 8.5}, {"B", 1, 50}, {"D", 1, 41.5}};
    for (const auto &[grupo, sequencia, porcentual] : itens) {
        editor->qryItens.append();
        editor->qryItens.fieldByName(QString::fromUtf8("Código")).setValue(QString::fromLatin1(grupo));
        editor->qryItens.fieldByName(QStringLiteral("Sequencia")).setValue(sequencia);
        editor->qryItens.fieldByName(QStringLiteral("Porcentual")).setValue(porcentual);
        editor->qryItens.post();
    }
    editor->qryItens.append();
    editor->qryItens.fieldByName(QString::fromUtf8("Código")).setValue(QStringLiteral("X"));
    EXPECT_THROW(editor->qryItens.post(), std::exception) << "grupo fora de A a D";
    // Gives up the row that post refused, so the save below is left with the four accepted items.
    editor->qryItens.cancel();
    QString mensagem;
    editor->GravarRegistro(false, mensagem, nullptr, true);
    // An empty message is how the save reports that nothing was refused.
    EXPECT_EQ(mensagem, QString());
    EXPECT_EQ(Contar("ItensEncargosSociaisObra", QStringLiteral("Id_EncargosSociaisObra = 'H' and [Código] = 'A'")), 2) << "o grupo em maiúsculas";
    Insumo(2, "Mão de obra", 10, "EncargoSocialObra", "'H'");
    // The input names table H in EncargoSocialObra, so its total is the sum of the four items
    // across the groups.
    EXPECT_NEAR(LerEncargosDoInsumo(ModuloDados->Empresa, 2).total, 120, 1e-9);
}

}

#include "works/encargos/CalculoMaoDeObra.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>

namespace {

TEST_F(TabelaDeEncargos, SalarioHoraGravadoNoItem)
{
    Executar("insert into EncargosSociaisObra ([Código], [Descrição]) values ('H', 'Horistas')");
    // Charges of 100 + 20 make 120 %, so the base of 10 becomes 10 × (1 + 120 / 100) = 22.
    Executar("insert into ItensEncargosSociaisObra (Id_EncargosSociaisObra, [Código], Porcentual) values ('H', 'A', 100), ('H', 'B', 20)");
    Insumo(2, "Mão de obra", 10, "EncargoSocialObra", "'H'");
    // A table date well in the past cannot be mistaken for today's, which the date checks below
    // depend on.
    Executar("update REF set DATALTEXT = '2024-02-01' where NUMREF = 2");
    Executar("insert into Obra ([Número], Nome, Tipo) values (1, 'Escola', 'Orçamento')");
    const int linha = Linha(1, "1", 1);
    // Two equal items of the same input: the first is confirmed with its charges, the second with
    // a typed base and no charges.
    Item(linha, 2, 1, {});
    Item(linha, 2, 1, {});
    // The lower identifier is the first item; the second is reached as primeiro + 1, which relies
    // on the two inserts getting consecutive identifiers.
    const int primeiro = Valor(QStringLiteral("select min(Identificador) from [ItensServiçoObra]")).toInt();
    {
        TEdicaoObraCustoUnitarioEncargosSociais janela(nullptr, primeiro);
        EXPECT_EQ(janela.lblTotal->text(), QStringLiteral("120,00"));
        ASSERT_EQ(janela.grdEncargos->topLevelItemCount(), 2);
        EXPECT_EQ(janela.grdEncargos->topLevelItem(1)->text(0), QStringLiteral("B"));
        EXPECT_EQ(janela.grdEncargos->topLevelItem(1)->text(3), QStringLiteral("20,00"));
        ASSERT_EQ(janela.lstGrupos->topLevelItemCount(), 2);
        EXPECT_EQ(janela.lstGrupos->headerItem()->text(1), QStringLiteral(" ( % )     "));
        EXPECT_EQ(janela.lstGrupos->topLevelItem(0)->text(1), QStringLiteral("100,00"));
        EXPECT_EQ(janela.lblSalario->text(), QStringLiteral("22,00")) << "base 10,00 com 120 %";
        // Ticking the box shows the bare base, and clearing it must bring back 22, since the OK
        // stores the salary as it then stands.
        janela.chkSemEncargos->setChecked(true);
        EXPECT_EQ(janela.lblSalario->text(), QStringLiteral("10,00"));
        janela.chkSemEncargos->setChecked(false);
        janela.btnOkClick();
    }
    EXPECT_NEAR(Valor(QStringLiteral("select Valor from [ItensServiçoObra] where Identificador = %1").arg(primeiro)).toDouble(), 22, 1e-9);
    // The base is stored apart from the charged price: Valor holds 22 while ValorBase stays at 10.
    EXPECT_NEAR(Valor(QStringLiteral("select ValorBase from [ItensServiçoObra] where Identificador = %1").arg(primeiro)).toDouble(), 10, 1e-9);
    EXPECT_EQ(Valor(QStringLiteral("select Data from [ItensServiçoObra] where Identificador = %1").arg(primeiro)).toDate(), QDate(2024, 2, 1))
        << "a base de tabela guarda a data da tabela";
    {
        TEdicaoObraCustoUnitarioEncargosSociais janela(nullptr, primeiro + 1);
        // The typed 12 differs from the input's 10, and with the charges off it must reach Valor
        // unchanged.
        janela.edtValorBase->setValue(12);
        janela.chkSemEncargos->setChecked(true);
        janela.btnOkClick();
    }
    EXPECT_NEAR(Valor(QStringLiteral("select Valor from [ItensServiçoObra] where Identificador = %1").arg(primeiro + 1)).toDouble(), 12, 1e-9);
    EXPECT_NE(Valor(QStringLiteral("select Data from [ItensServiçoObra] where Identificador = %1").arg(primeiro + 1)).toDate(), QDate(2024, 2, 1))
        << "uma base digitada é de hoje";
    // The input's table price moves to 50 after the item was saved; reopening the item must still
    // show the 10 it was saved with.
    Executar("update REF set VALTABEXT = 50 where NUMREF = 2");
    TEdicaoObraCustoUnitarioEncargosSociais janela(nullptr, primeiro);
    EXPECT_DOUBLE_EQ(janela.edtValorBase->value(), 10) << "o item guarda a sua base";
}

}
