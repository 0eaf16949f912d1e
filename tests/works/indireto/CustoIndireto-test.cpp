// The indirect cost of a works: the detail lines, the amounts a month, the works' indirect cost
// as months times their total, each window's OK written whole or not at all.
#include "works/indireto/EdicaoObraCustoIndireto.h"
#include "works/support/BancoDaObra.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// After the plain months-times-total sum, the tests follow an amount from the detail lines to the
// works. The detail window stores its lines at its own OK and hands the total to the
// classification's row; the distribution window's OK then stores the amounts and puts total times
// duration into the open works row, which the caller posts. Because the two OKs are separate, a
// cancelled distribution keeps the detail already saved. GanchoDoCustoIndireto is a shared hook
// that breaks a save midway.
TEST(CustoIndiretoDaObra, MesesVezesOTotal)
{
    struct Caso {
        QVariant duracao;
        double esperado;
    };
    // At 1500 a month, 12 months cost 18000 and two and a half cost 3750. A works without a
    // duration costs 0 rather than raising an error.
    const Caso casos[] = {{12.0, 18000.0}, {2.5, 3750.0}, {QVariant(), 0.0}};
    for (const Caso &c : casos)
        EXPECT_DOUBLE_EQ(CustoIndiretoDaObra(c.duracao, 1500), c.esperado) << c.duracao.toDouble();
}

class CustoIndiretoNoBanco : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        if (!ModuloDados)
            return;
        // A duration of 12 months makes the expected works cost twelve times the distributed
        // total.
        Executar("insert into Obra ([Número], Nome, Tipo, [Duração]) values (1, 'Escola', 'Orçamento', 12)");
        // CI1 and CI2 are indirect-cost classifications; MAT is a direct one and serves the
        // refusal and list tests.
        Executar("insert into DespesaCls ([Código], [Descrição], Tipo) values ('CI1', 'Administração', 'Custo indireto'), "
                 "('CI2', 'Engenharia', 'Custo indireto'), ('MAT', 'Materiais', 'Custo direto')");
        obra.setConnection(&ModuloDados->Empresa);
        obra.setSql(QString::fromUtf8("select * from Obra where [Número] = 1"));
        obra.open();
    }
    void TearDown() override
    {
        GanchoDoCustoIndireto = nullptr;
        // The dataset uses the company connection, so it is closed before the base tears its side
        // down.
        obra.close();
        BancoDaObra::TearDown();
    }
    db::Dataset obra;
};

TEST_F(CustoIndiretoNoBanco, DetalheDistribuicaoECustoDaObra)
{
    TEdicaoObraCustoIndireto janela(nullptr, obra);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Distribuição dos custos indiretos"));
    janela.Incluir(QStringLiteral("CI1"));
    // The callback takes the place of showing the detail window: it receives the window, fills it,
    // presses its OK and returns true for accepted.
    janela.MostrarDetalhe = [](TEdicaoObraCustoIndiretoDetalhamento &d) {
        EXPECT_EQ(d.lblClassificacao->text(), QString::fromUtf8("CI1 - Administração"));
        d.Incluir(QStringLiteral("Engenheiro"), 2, 150);
        d.Incluir(QString::fromUtf8("Almoxarife novo"), 1, 700);
        // 2 × 150 + 1 × 700 = 1000, which must also appear in the classification's row once
        // Detalhar returns.
        EXPECT_EQ(d.lblTotal->text(), QStringLiteral("1.000,00"));
        d.btnOkClick();
        return true;
    };
    janela.Detalhar();
    EXPECT_EQ(janela.grdClassificacoes->item(0, 2)->text(), QStringLiteral("1.000,00"));
    EXPECT_EQ(Contar("ItensCustoIndireto", QStringLiteral("DespesaCls = 'CI1'")), 2) << "o detalhe grava no seu OK";
    EXPECT_EQ(Contar("CustoIndiretoObra"), 0) << "a distribuição só no seu";
    janela.Incluir(QStringLiteral("CI2"));
    janela.MostrarDetalhe = [](TEdicaoObraCustoIndiretoDetalhamento &d) {
        d.Incluir(QStringLiteral("Topografia"), 1, 500);
        d.btnOkClick();
        return true;
    };
    janela.Detalhar();
    janela.btnOkClick();
    EXPECT_EQ(Contar("CustoIndiretoObra"), 2);
    // (1000 + 500) × 12 = 18000. The value is in the dataset's row at this point, and the post
    // that follows takes it to the table.
    EXPECT_DOUBLE_EQ(obra.fieldByName(QStringLiteral("Custo Indireto")).value().toDouble(), 18000);
    obra.post();
    EXPECT_DOUBLE_EQ(Valor("select [Custo Indireto] from Obra where [Número] = 1").toDouble(), 18000);

    // a detail saved and the distribution cancelled: the lines stay, the amount does not move
    TEdicaoObraCustoIndireto outra(nullptr, obra);
    ASSERT_EQ(outra.grdClassificacoes->rowCount(), 2);
    // Row 1 is CI2, the classification whose detail is opened next.
    outra.grdClassificacoes->setCurrentCell(1, 0);
    outra.MostrarDetalhe = [](TEdicaoObraCustoIndiretoDetalhamento &d) {
        // The window opens with the saved Topografia line, so adding Sondagem makes two.
        EXPECT_EQ(d.grdItens->rowCount(), 1);
        d.Incluir(QStringLiteral("Sondagem"), 1, 100);
        d.btnOkClick();
        return true;
    };
    outra.Detalhar();
    // The saved lines now total 600, but without the distribution's OK the stored amount must
    // remain 500.
    outra.reject();
    EXPECT_EQ(Contar("ItensCustoIndireto", QStringLiteral("DespesaCls = 'CI2'")), 2);
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Valor from CustoIndiretoObra where [Classificação] = 'CI2'")).toDouble(), 500);
}

TEST_F(CustoIndiretoNoBanco, RecusasEFalhaDeixamTudoComoEstava)
{
    // A stored amount of 1000 is the state that the failing save below has to preserve.
    GravarCustoIndireto(ModuloDados->Empresa, 1, {{QStringLiteral("CI1"), 1000}});
    struct Caso {
        std::vector<TCustoIndiretoDaClassificacao> linhas;
        const char *mensagem;
    };
    // In the first two cases a good CI2 line comes before the bad one, so a save that stopped
    // there would leave it behind. Codes are compared without regard to case: "ci2" repeats "CI2".
    const Caso casos[] = {
        {{{QStringLiteral("CI2"), 10}, {QString(), 5}}, "Você deve definir a classificação"},
        {{{QStringLiteral("CI2"), 10}, {QStringLiteral("ci2"), 5}}, "Classificação ci2 repetida"},
        {{{QStringLiteral("MAT"), 10}}, "Classificação MAT não é de custo indireto"},
    };
    for (const Caso &c : casos) {
        try {
            GravarCustoIndireto(ModuloDados->Empresa, 1, c.linhas);
            ADD_FAILURE() << c.mensagem;
        } catch (const std::exception &e) {
            EXPECT_STREQ(e.what(), c.mensagem);
        }
    }
    // Throws at CI2, the second line, after CI1 with its new 300. The single old row of 1000 must
    // survive, so whatever replaced it is undone too.
    GanchoDoCustoIndireto = [](const QString &c) {
        if (c == u"CI2")
            throw std::runtime_error("falha no meio da gravação");
    };
    EXPECT_THROW(GravarCustoIndireto(ModuloDados->Empresa, 1, {{QStringLiteral("CI1"), 300}, {QStringLiteral("CI2"), 200}}), std::exception);
    EXPECT_EQ(Contar("CustoIndiretoObra"), 1);
    EXPECT_DOUBLE_EQ(Valor("select Valor from CustoIndiretoObra").toDouble(), 1000);
    // Cleared so that the detail used as the starting state can be saved, then set again to fail
    // at any classification.
    GanchoDoCustoIndireto = nullptr;
    GravarDetalheDoCustoIndireto(ModuloDados->Empresa, 1, QStringLiteral("CI2"), {{QStringLiteral("a"), 1, 1}});
    GanchoDoCustoIndireto = [](const QString &) { throw std::runtime_error("falha no meio da gravação"); };
    EXPECT_THROW(GravarDetalheDoCustoIndireto(ModuloDados->Empresa, 1, QStringLiteral("CI2"), {{QStringLiteral("b"), 1, 1}}), std::exception);
    // The failed save was to put line "b" in place of "a"; finding "a" shows the old detail was
    // not lost.
    EXPECT_EQ(Contar("ItensCustoIndireto", QString::fromUtf8("[Descrição] = 'a'")), 1);
}

}

namespace {

// The classification cell lists the indirect-cost classifications by code and description; the
// one chosen stores its code, and a text of no line stays as typed for the OK to judge.
TEST_F(CustoIndiretoNoBanco, ClassificacaoEscolhidaDaLista)
{
    TEdicaoObraCustoIndireto janela(nullptr, obra);
    // The window has to be shown, as the search below recognises the cell's combo box by
    // isVisible.
    janela.show();
    janela.Incluir();
    QTableWidget *grade = janela.grdClassificacoes;
    // Opening the cell for editing creates the combo box, which is then found among the grid's
    // children.
    grade->editItem(grade->item(0, 0));
    QComboBox *lista = nullptr;
    for (QComboBox *c : grade->findChildren<QComboBox *>())
        if (c->isVisible())
            lista = c;
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->count(), 2) << "the direct-cost classification is no indirect cost";
    EXPECT_EQ(lista->itemText(1), QStringLiteral("CI2 - Engenharia"));
    lista->setCurrentIndex(1);
    // Tab ends the edit and commits the choice. The cell then keeps the bare code, and the
    // description goes to the next column.
    QTest::keyClick(lista, Qt::Key_Tab);
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("CI2"));
    EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("Engenharia"));
    EXPECT_NE(grade->actions().size(), 0) << "a new classification from its editor";
}

} // namespace
