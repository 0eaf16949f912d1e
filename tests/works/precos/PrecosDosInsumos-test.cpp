// An input's new quotation into every composition of a works, the auxiliary rows priced again
// from the bottom up, the unproductive cost alone, and an input removed or replaced everywhere:
// each in one transaction.
#include "Repositorio/core/Excecoes.h"
#include "works/precos/PrecosDosInsumos.h"
#include "works/support/BancoDaObra.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Builds one works whose input 10 sits in three spreadsheet rows and in a nested auxiliary row,
// then changes, replaces and removes inputs in all of them at once. The first tests call the
// pricing functions directly, and the later ones reach the same data through the quotation and
// participation windows. Results are read back from the tables with Valores and Contar, not from
// the windows alone. The order of the inserts in SetUp matters, because the auxiliary rows attach
// to the last item written and Valores lists the items in that order.
class PrecosDaObra : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        if (!ModuloDados)
            return;
        Executar("insert into Obra ([Número], Nome, Tipo) values (1, 'Escola', 'Orçamento')");
        Insumo(10, "Material", 0, "CODREF", "'CIM'");
        Insumo(11, "Mão de obra", 0, "CODREF", "'PED'");
        Insumo(13, "Equipamento", 0, "CustoOpImprodutivo", "7");
        Insumo(20, "Diversos", 0, "CODREF", "'AUX'");
        s1 = Linha(1, "01", 1);
        Item(s1, 10, 1, 10.0);
        s2 = Linha(1, "02", 1);
        Item(s2, 10, 1, 12.0);
        Item(s2, 11, 1, 5.0);
        s3 = Linha(1, "03", 1);
        // The empty value is stored as null: Valores shows it as "-", while the quotation list
        // counts it as 0.
        Item(s3, 10, 1, QVariant());
        // s3 carries an auxiliary composition two levels deep holding input 10
        Item(s3, 20, 1, 0.0);
        // Auxiliar hangs its row from the newest item, so each call has to follow directly the
        // item that is to carry it: a under s3's item, b under a's.
        a = Auxiliar(1);
        Item(a, 20, 3, 0.0);
        b = Auxiliar(1);
        Item(b, 10, 2, 10.0);
    }
    void TearDown() override
    {
        // The hook is global and one test leaves a throwing function in it. Without this reset the
        // next price change in another test would fail.
        GanchoDosPrecos = nullptr;
        BancoDaObra::TearDown();
    }
    // Relies on identifiers growing with each insert, so that the highest one is the latest item.
    int UltimoItem() { return Valor(QString::fromUtf8("select max(Identificador) from [ItensServiçoObra]")).toInt(); }
    int Auxiliar(int obra)
    {
        const int item = UltimoItem();
        const int linha = Linha(obra, "", 0);
        // This link is what makes the row auxiliary: it points to the item that carries it, where
        // spreadsheet rows such as s1 leave the column null.
        Executar(QString::fromUtf8("update [ServiçosObra] set [Id_ItensServiçoObra] = %1 where Identificador = %2").arg(item).arg(linha).toUtf8().constData());
        return linha;
    }
    QString Valores(int insumo, const char *coluna = "Valor")
    {
        QStringList r;
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        // Ordering by identifier gives the insertion order, so each position in the expected
        // strings stands for a known item; for input 10 they are s1, s2, s3 and b.
        d.setSql(QString::fromUtf8("select %1 from [ItensServiçoObra] where Material = %2 order by Identificador").arg(QString::fromUtf8(coluna)).arg(insumo));
        d.open();
        // Nulls are kept apart from zeros, so an untouched empty value cannot pass for a price of
        // 0.
        for (; !d.eof(); d.next())
            r << (d.field(0).value().isNull() ? QStringLiteral("-") : QString::number(d.field(0).value().toDouble()));
        return r.join(u' ');
    }
    int s1 = 0, s2 = 0, s3 = 0, a = 0, b = 0;
};

TEST_F(PrecosDaObra, CotacaoEmTodasAsComposicoesEAuxiliaresDeBaixoParaCima)
{
    const auto lista = InsumosDaObra(ModuloDados->Empresa, 1, false);
    ASSERT_EQ(lista.size(), 2u) << "os itens que levam auxiliar ficam fora";
    EXPECT_EQ(lista[0].codigo, QStringLiteral("CIM"));
    EXPECT_EQ(lista[0].valor, 0) << "o menor, um valor vazio contando 0";
    EXPECT_EQ(InsumosDaObra(ModuloDados->Empresa, 1, false, QString::fromUtf8("Mão de obra")).size(), 1u);

    // Each pair is input and new value, here input 10 at 11. The last argument chooses the
    // unproductive cost instead of the price.
    AlterarValoresDosInsumos(ModuloDados->Empresa, 1, {{10, 11}}, QDate(2024, 7, 1), false);
    EXPECT_EQ(Valores(10), QStringLiteral("11 11 11 11"));
    EXPECT_EQ(Contar("ItensServiçoObra", QStringLiteral("Material = 10 and Data is not null")), 4);
    EXPECT_EQ(Valor("select min(Data) from [ItensServiçoObra] where Material = 10").toDateTime().date(), QDate(2024, 7, 1));
    EXPECT_EQ(Valores(11), QStringLiteral("5")) << "sem novo valor, intocado";
    // b costs 2 x 11 = 22; a's item carries b: 3 x 22 = 66; s3's item carries a
    EXPECT_EQ(Valores(20), QStringLiteral("66 22"));
    // Row 03 holds 1 x 11 of input 10 and 1 x 66 of the item priced from its auxiliary rows, 77 in
    // all. The 66 is right only if b was priced before a.
    EXPECT_DOUBLE_EQ(Custo(s3), 11 + 66);

    // the unproductive cost alone
    AlterarValoresDosInsumos(ModuloDados->Empresa, 1, {{10, 3}}, QDate(2025, 1, 1), true);
    EXPECT_EQ(Valores(10), QStringLiteral("11 11 11 11"));
    EXPECT_EQ(Valores(10, "CustoImprodutivo"), QStringLiteral("3 3 3 3"));
    // The date passed with an unproductive cost is not stored: the latest one is still that of the
    // quotation, not 2025.
    EXPECT_EQ(Valor("select max(Data) from [ItensServiçoObra] where Material = 10").toDateTime().date(), QDate(2024, 7, 1));

    // a failure after the items were written leaves every value as it was
    GanchoDosPrecos = [] { throw std::runtime_error("falha no meio"); };
    // The 99 would show up in the next check if the items written before the hook were not rolled
    // back.
    EXPECT_THROW(AlterarValoresDosInsumos(ModuloDados->Empresa, 1, {{10, 99}}, QDate(2024, 8, 1), false), std::exception);
    EXPECT_EQ(Valores(10), QStringLiteral("11 11 11 11"));
}

TEST_F(PrecosDaObra, SubstituicaoEExclusaoEmTodasAsComposicoes)
{
    // Input 999 is not registered, so the replacement is refused, and the valid call that follows
    // still finds input 11 in place.
    EXPECT_THROW(SubstituirInsumoDaObra(ModuloDados->Empresa, 1, 11, 999), EErro);
    SubstituirInsumoDaObra(ModuloDados->Empresa, 1, 11, 13);
    EXPECT_EQ(Contar("ItensServiçoObra", QStringLiteral("Material = 11")), 0);
    // The 7 comes from the register of input 13, not from the item replaced, which had no such
    // cost.
    EXPECT_EQ(Valores(13, "CustoImprodutivo"), QStringLiteral("7")) << "o custo improdutivo do equipamento";

    // the item that carries the auxiliary rows goes with them
    const int auxiliares = Contar("ServiçosObra", QString::fromUtf8("[Id_ItensServiçoObra] is not null"));
    // Proves that a and b are there before the removal; otherwise the count of 0 below would also
    // pass on a works without auxiliary rows.
    ASSERT_EQ(auxiliares, 2);
    ExcluirInsumoDaObra(ModuloDados->Empresa, 1, 20);
    EXPECT_EQ(Contar("ItensServiçoObra", QStringLiteral("Material = 20")), 0);
    EXPECT_EQ(Contar("ServiçosObra", QString::fromUtf8("[Id_ItensServiçoObra] is not null")), 0) << "nenhuma linha auxiliar órfã";
    // Input 10 loses its fourth value: that item was inside b, which goes when the item of input
    // 20 above it is removed.
    EXPECT_EQ(Valores(10), QStringLiteral("10 12 -"));
}

}

#include "works/precos/AlterarValorUnitario.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The quotation window lists each input once with its smallest value, and OK writes only the
// rows with a new value typed; the unproductive cost lists equipment only and has no date.
TEST_F(PrecosDaObra, JanelaDaCotacao)
{
    TAlterarValorUnitario janela(nullptr, 1, false);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Cotação para esta obra"));
    ASSERT_EQ(janela.grdValores->rowCount(), 2);
    EXPECT_EQ(janela.grdValores->item(0, TAlterarValorUnitario::Codigo)->text(), QStringLiteral("CIM"));
    EXPECT_EQ(janela.grdValores->item(0, TAlterarValorUnitario::ValorAtual)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(janela.grdValores->item(0, TAlterarValorUnitario::ValorAtual)->foreground().color(), QColor(Qt::red));
    janela.edtData->setDate(QDate(2024, 7, 1));
    // Only row 0 gets a new value. Row 1 stays blank, which is why input 11 keeps its 5.
    janela.grdValores->item(0, TAlterarValorUnitario::NovoValor)->setText(QStringLiteral("11,00"));
    janela.btnOkClick();
    EXPECT_EQ(Valores(10), QStringLiteral("11 11 11 11"));
    EXPECT_EQ(Valores(11), QStringLiteral("5"));

    // Changes the input by plain SQL, so the item keeps its value of 5 and gives the works the one
    // equipment item the second window needs.
    Executar("update [ItensServiçoObra] set Material = 13 where Material = 11");
    TAlterarValorUnitario improdutivo(nullptr, 1, true);
    EXPECT_EQ(improdutivo.windowTitle(), QString::fromUtf8("Alteração do custo improdutivo para esta obra"));
    EXPECT_EQ(improdutivo.btnOk->text(), QString::fromUtf8("Alterar Custo Improdutivo"));
    EXPECT_TRUE(improdutivo.edtData->isHidden());
    ASSERT_EQ(improdutivo.grdValores->rowCount(), 1) << "só equipamentos";
    improdutivo.grdValores->item(0, TAlterarValorUnitario::NovoValor)->setText(QStringLiteral("2,5"));
    improdutivo.btnOkClick();
    // Typed with a decimal comma, read back with a point because Valores formats through
    // QString::number.
    EXPECT_EQ(Valores(13, "CustoImprodutivo"), QStringLiteral("2.5"));
    EXPECT_EQ(Valores(13), QStringLiteral("5"));
}

}

#include "works/precos/AlterarValorUnitarioServicos.h"

namespace {

// Where an input takes part: each item under its spreadsheet row, the auxiliary rows between.
TEST_F(PrecosDaObra, ParticipacaoDoInsumo)
{
    Executar("update REF set IDENT = 'Cimento', Unidade = 'kg' where NUMREF = 10");
    // The mask shapes the codes shown: under X.X the row stored as 01 is listed as 0.1.
    Executar("update Obra set Mascara = 'X.X' where [Número] = 1");
    TAlterarValorUnitarioServicos janela(nullptr, 10, 1);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Participação do insumo Cimento em kg"));
    // One line for each item holding input 10: directly in rows 01, 02 and 03, and once more
    // inside b.
    ASSERT_EQ(janela.grdServicos->rowCount(), 4);
    EXPECT_EQ(janela.grdServicos->item(0, TAlterarValorUnitarioServicos::Codigo)->text(), QStringLiteral("0.1"));
    EXPECT_TRUE(janela.grdServicos->item(0, TAlterarValorUnitarioServicos::Auxiliar)->text().isEmpty());
    // input 10 inside b, below a, below row 03
    EXPECT_EQ(janela.grdServicos->item(3, TAlterarValorUnitarioServicos::Codigo)->text(), QStringLiteral("0.3"));
    // The path has one name for each auxiliary row crossed, a and b. Row 03 is not part of it,
    // being given by the code column.
    EXPECT_EQ(janela.grdServicos->item(3, TAlterarValorUnitarioServicos::Auxiliar)->text(), QString::fromUtf8("Serviço->Serviço"));
    // This is the quantity in b's own item. It is not multiplied by the 3 of a's item, which would
    // give 6.
    EXPECT_EQ(janela.grdServicos->item(3, TAlterarValorUnitarioServicos::QtdeDoInsumo)->text(), QStringLiteral("2,0000"));
}

}

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The search finds by the sort column whatever the case; the kind menu keeps one kind.
TEST_F(PrecosDaObra, PesquisaETiposNaCotacao)
{
    TAlterarValorUnitario janela(nullptr, 1, false);
    ASSERT_EQ(janela.grdValores->rowCount(), 2);
    // With no sort column chosen yet, the search settles on the code and finds PED from the
    // lower-case start.
    janela.Pesquisar(QStringLiteral("pe"));
    EXPECT_EQ(janela.ColunaDaOrdem, TAlterarValorUnitario::Codigo) << "sem ordem, pelo código";
    EXPECT_EQ(janela.grdValores->item(janela.grdValores->currentRow(), TAlterarValorUnitario::Codigo)->text(), QStringLiteral("PED"));
    janela.Pesquisar(QStringLiteral("cim"));
    EXPECT_EQ(janela.grdValores->item(janela.grdValores->currentRow(), TAlterarValorUnitario::Codigo)->text(), QStringLiteral("CIM"));
    janela.Pesquisar(QStringLiteral("xyz"));
    // A search that finds nothing leaves the current row on CIM, the result of the search before.
    EXPECT_EQ(janela.grdValores->item(janela.grdValores->currentRow(), TAlterarValorUnitario::Codigo)->text(), QStringLiteral("CIM")) << "nada achado, fica";

    ASSERT_NE(janela.grpTipos, nullptr);
    ASSERT_EQ(janela.grpTipos->actions().size(), 5);
    EXPECT_TRUE(janela.grpTipos->actions().at(0)->isChecked());
    // Triggering the action filters the grid at once, and the first action loses its check because
    // the kinds exclude one another.
    janela.grpTipos->actions().at(2)->trigger();
    ASSERT_EQ(janela.grdValores->rowCount(), 1) << "só mão de obra";
    EXPECT_EQ(janela.grdValores->item(0, TAlterarValorUnitario::Codigo)->text(), QStringLiteral("PED"));
    EXPECT_FALSE(janela.grpTipos->actions().at(0)->isChecked());
    TAlterarValorUnitario improdutivo(nullptr, 1, true);
    // The group is null in this mode, not merely empty, so code that uses it has to test the
    // pointer first.
    EXPECT_EQ(improdutivo.grpTipos, nullptr) << "o custo improdutivo não tem o menu";
}

// The participation window in its removal and substitution modes: No changes nothing, an
// unknown replacement is refused and the window stays, then the input goes everywhere at once.
TEST_F(PrecosDaObra, ExclusaoESubstituicaoPelaParticipacao)
{
    TAlterarValorUnitarioServicos ver(nullptr, 11, 1);
    // The window is never shown, so isVisible would be false for everything in it; isHidden tells
    // what was hidden on purpose.
    EXPECT_TRUE(ver.pnlBotoes->isHidden()) << "só vê";

    TAlterarValorUnitarioServicos substituir(nullptr, 11, 1, TAlterarValorUnitarioServicos::Modo::Substituir);
    EXPECT_EQ(substituir.btnExcluir->text(), QStringLiteral("Substituir"));
    EXPECT_FALSE(substituir.edtSubstituto->isHidden());
    // the replacements: plain active inputs, by description
    EXPECT_NE(substituir.cbxSubstituto->findData(13), -1);
    EXPECT_EQ(substituir.cbxSubstituto->findData(999), -1);
    substituir.edtSubstituto->setText(QStringLiteral("999"));
    // The answer is queued before the click because the question is asked while the click is being
    // handled.
    presenter.answers << ui::ModalResult::No;
    substituir.btnExcluir->click();
    EXPECT_EQ(Contar("ItensServiçoObra", QStringLiteral("Material = 11")), 1) << "respondido Não";
    presenter.answers.clear();
    presenter.answers << ui::ModalResult::Yes;
    substituir.btnExcluir->click();
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Insumo para substituição não encontrado"))) << presenter.texts().join(u'\n').toStdString();
    // A result of 0 means that the dialog was not closed, so another replacement can be chosen in
    // the same window.
    EXPECT_EQ(substituir.result(), 0) << "a janela fica";
    substituir.cbxSubstituto->setCurrentIndex(substituir.cbxSubstituto->findData(13));
    // Setting the index from code does not emit activated, which Qt keeps for the user's choice.
    // Without this line the edit would still hold 999.
    emit substituir.cbxSubstituto->activated(substituir.cbxSubstituto->currentIndex());
    EXPECT_EQ(substituir.edtSubstituto->text(), QStringLiteral("13"));
    presenter.answers.clear();
    presenter.answers << ui::ModalResult::Yes;
    substituir.btnExcluir->click();
    EXPECT_EQ(substituir.result(), int(ui::ModalResult::Ok));
    EXPECT_EQ(Contar("ItensServiçoObra", QStringLiteral("Material = 11")), 0);
    EXPECT_EQ(Valores(13, "CustoImprodutivo"), QStringLiteral("7"));

    // Input 13 is now the item that was input 11 in row 02, so this removal depends on the
    // replacement above.
    TAlterarValorUnitarioServicos excluir(nullptr, 13, 1, TAlterarValorUnitarioServicos::Modo::Excluir);
    EXPECT_EQ(excluir.btnExcluir->text(), QStringLiteral("Excluir"));
    EXPECT_TRUE(excluir.edtSubstituto->isHidden());
    presenter.answers.clear();
    presenter.answers << ui::ModalResult::Yes;
    excluir.btnExcluir->click();
    EXPECT_EQ(Contar("ItensServiçoObra", QStringLiteral("Material = 13")), 0);
}

}
