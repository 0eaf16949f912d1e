// The bulletin window and its distribution window over a real company: a header typed and saved,
// services produced, the consumption built on the way to the inputs and kept, and one input's
// consumption split over services and equipment with the stock watched.
#include "works/boletim/Boletim.h"
#include "works/boletim/EdicaoBoletim.h"
#include "works/boletim/EdicaoBoletimDistribuicao.h"
#include "works/support/BancoDaObra.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Gives the text of the refusal, or an empty string when f finishes, so a refused save can be
// compared by its message.
QString mensagemDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

TEST(CodigoNaMascara, SeparadoresDaMascara)
{
    struct Caso {
        const char *codigo, *mascara, *esperado;
    };
    // Only the mask's part before the first semicolon places separators. A code shorter than the
    // mask ends without a trailing separator, and digits beyond the mask are appended as they are:
    // 1234567 under X.XX keeps 4567 after the 23.
    const Caso casos[] = {
        {"010203", "XX.XX.XX", "01.02.03"}, {"0102", "aa.aa.aa;0;_", "01.02"}, {"0102", "", "0102"}, {"1234567", "X.XX", "1.234567"}, {"", "X.XX", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CodigoNaMascara(QString::fromUtf8(c.codigo), QString::fromUtf8(c.mascara)), QString::fromUtf8(c.esperado)) << c.codigo << " " << c.mascara;
}

// Shared ground for the window tests: an approved works with two services, both using input 10,
// and 15 of that input in stock. Service 0101 also uses equipment 13, so the material and
// equipment steps each have something to show.
class EdicaoDoBoletim : public BancoDaObra {
protected:
    void SetUp() override
    {
        BancoDaObra::SetUp();
        if (!ModuloDados)
            return;
        Executar("insert into Obra ([Número], Nome, Tipo, DataInicio, Mascara) values (1, 'Escola', 'Obra', '2024-03-01', 'XX.XX')");
        // Still a budget, so it must be missing from the list of works the window offers.
        Executar("insert into Obra ([Número], Nome, Tipo) values (2, 'Ponte', 'Orçamento')");
        Insumo(10, "Material");
        Insumo(13, "Equipamento", 0, "[Depreciação]", "300");
        // Neither bought nor in a composition, so the build gives it no row and a test can write
        // its consumption rows by itself.
        Insumo(20, "Material");
        // Codes are stored without separators; the works' mask XX.XX makes the window show and
        // accept 01.01.
        s1 = Linha(1, "0101", 10);
        Item(s1, 10, 2, 1.0);
        Item(s1, 13, 1, 1.0);
        s2 = Linha(1, "0102", 5);
        Item(s2, 10, 1, 1.0);
        // a payable of the works bringing 15 of input 10
        Executar("insert into DOCPAG (Obra) values (1)");
        Executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (%1, 10, 15, 2)")
                     .arg(Valor("select max(NUMINT) from DOCPAG").toInt())
                     .toUtf8()
                     .constData());
    }
    // Identifiers of the two service rows, filled by SetUp; they stay 0 when no database was
    // opened.
    int s1 = 0, s2 = 0;
};

TEST_F(EdicaoDoBoletim, CabecalhoProducaoEEtapas)
{
    // The third argument is the mode: 1 hides the delete button, while the window opened with 2 at
    // the end of this test shows it.
    TEdicaoBoletim janela(nullptr, {}, 1);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Boletim de fechamento: Edição"));
    EXPECT_EQ(janela.objectName(), QStringLiteral("EdicaoBoletim"));
    EXPECT_TRUE(janela.btnExcluir->isHidden()) << "o modo 1 não exclui";
    EXPECT_EQ(janela.cbxObra->count(), 1) << "só obras aprovadas são oferecidas";
    EXPECT_FALSE(janela.btnProxima->isEnabled()) << "sem boletim gravado não há etapas";
    janela.edtObra->setText(QStringLiteral("1"));
    janela.edtInicio->setDate(QDate(2024, 3, 25));
    janela.edtFinal->setDate(QDate(2024, 4, 2));
    // The period is checked before anything is written, so the refused save leaves no bulletin
    // behind.
    EXPECT_EQ(mensagemDe([&] { janela.Salvar(); }), QString::fromUtf8("Data inicial do período deve ser no mesmo mês da data final"));
    EXPECT_EQ(Contar("Boletim"), 0);
    janela.edtNumero->setText(QStringLiteral("7"));
    janela.edtFinal->setDate(QDate(2024, 3, 31));
    janela.Salvar();
    ASSERT_EQ(janela.NumeroDoBoletim(), 7) << "o número digitado é o do boletim novo";
    EXPECT_EQ(Valor("select Obra from Boletim where [Número] = 7").toInt(), 1);

    // a service by its code under the mask, another by its description, each with its quantity
    ASSERT_EQ(janela.grdProducao->rowCount(), 1);
    // In this grid column 1 is the code, 2 the description and 4 the quantity. Each edit is
    // followed by processEvents, so that work the window queued in answer runs first, and cells
    // are fetched anew because their row may have been filled again.
    janela.grdProducao->item(0, 1)->setText(QStringLiteral("01.01"));
    QCoreApplication::processEvents();
    EXPECT_EQ(janela.grdProducao->item(0, 2)->text(), QString::fromUtf8("Serviço 0101"));
    janela.grdProducao->item(0, 4)->setText(QStringLiteral("4"));
    QCoreApplication::processEvents();
    // Completing the first row with its quantity opens a new free line below it.
    ASSERT_EQ(janela.grdProducao->rowCount(), 2);
    // Typed with a small s on purpose: the description is matched without regard to case.
    janela.grdProducao->item(1, 2)->setText(QString::fromUtf8("serviço 0102"));
    QCoreApplication::processEvents();
    janela.grdProducao->item(1, 4)->setText(QStringLiteral("2,5"));
    QCoreApplication::processEvents();
    // The comma is the decimal separator: 4 + 2.5 = 6.5. The cell is then shown with two decimals.
    EXPECT_EQ(Valor(QString::fromUtf8("select sum(Qtde) from [Produção] where Boletim = 7")).toDouble(), 6.5);
    EXPECT_EQ(janela.grdProducao->item(0, 1)->text(), QStringLiteral("01.01"));
    EXPECT_EQ(janela.grdProducao->item(1, 4)->text(), QStringLiteral("2,50"));
    // Editing a saved quantity updates its row: the sum becomes 4 + 2 = 6, not 8.5.
    janela.grdProducao->item(1, 4)->setText(QStringLiteral("2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Valor(QString::fromUtf8("select sum(Qtde) from [Produção] where Boletim = 7")).toDouble(), 6);

    // ">>" builds the consumption once: 4 x 2 + 2 x 1 = 10 of the 15 bought
    janela.btnProxima->click();
    EXPECT_EQ(janela.Etapa, 2);
    ASSERT_EQ(janela.grdInsumos->rowCount(), 1);
    EXPECT_EQ(janela.grdInsumos->item(0, 0)->text(), QStringLiteral("10"));
    // For a material this column shows the quantity bought, 15, while 10 were consumed; for an
    // equipment, further down, it shows the prediction.
    EXPECT_EQ(janela.grdInsumos->item(0, 4)->text(), QStringLiteral("15,0000"));
    EXPECT_EQ(Valor("select Qtde from Consumo where Boletim = 7 and Insumo = 10").toDouble(), 10);
    // Kept to compare later: the count has to be the same after a rebuild and after walking
    // through the steps again.
    const int linhas = Contar("Consumo");
    janela.btnAnterior->click();
    // The consumption was computed from this production, so while it exists the grid is read-only
    // and loses its free line; otherwise the two could disagree.
    EXPECT_EQ(janela.grdProducao->editTriggers(), QAbstractItemView::NoEditTriggers) << "com consumo a produção não muda";
    EXPECT_EQ(janela.grdProducao->rowCount(), 2) << "sem linha livre";
    ASSERT_TRUE(janela.btnLimparConsumo->isEnabled());
    // "Limpar consumo" answered No keeps it, Yes frees the production again
    presenter.answers << ui::ModalResult::No << ui::ModalResult::Yes;
    // The prepared answers are used in order: this click takes the No, and the next one the Yes.
    janela.btnLimparConsumo->click();
    EXPECT_EQ(Contar("Consumo"), linhas);
    janela.btnLimparConsumo->click();
    EXPECT_EQ(Contar("Consumo"), 0);
    EXPECT_EQ(janela.grdProducao->rowCount(), 3) << "a linha livre volta";
    janela.btnProxima->click();
    EXPECT_EQ(Contar("Consumo"), linhas) << "montado de novo a partir da produção";
    janela.btnAnterior->click();
    // From step 1, four clicks reach step 5, the last one, where there is no next step and the
    // consumption cannot be cleared.
    for (int i = 0; i < 4; ++i)
        janela.btnProxima->click();
    EXPECT_EQ(janela.Etapa, 5);
    EXPECT_FALSE(janela.btnProxima->isEnabled());
    EXPECT_FALSE(janela.btnLimparConsumo->isEnabled());
    EXPECT_EQ(Contar("Consumo"), linhas) << "o consumo não é montado outra vez";
    ASSERT_EQ(janela.grdInsumos->rowCount(), 1);
    // Equipment 13 is used once per unit of service 0101, of which 4 were produced; service 0102
    // does not use it.
    EXPECT_EQ(janela.grdInsumos->item(0, 4)->text(), QStringLiteral("4,0000")) << "o equipamento mostra o previsto";

    // loaded again by its number in another window, at step 1 with its consumption kept
    TEdicaoBoletim outra(nullptr, {}, 2);
    EXPECT_FALSE(outra.btnExcluir->isHidden());
    outra.Carregar(7);
    EXPECT_TRUE(outra.TemConsumo);
    // A stored bulletin stays with its works: the field is locked once it is loaded.
    EXPECT_FALSE(outra.edtObra->isEnabled());
    EXPECT_EQ(outra.edtInicio->date(), QDate(2024, 3, 25));
    outra.btnExcluir->click();
    EXPECT_EQ(Contar("Boletim"), 0);
    EXPECT_EQ(Contar("Consumo"), 0);
    EXPECT_EQ(Contar("Produção"), 0);
    // After the deletion the window is back to number 0, the state of a bulletin not saved yet, so
    // it no longer points to a row that is gone.
    EXPECT_EQ(outra.NumeroDoBoletim(), 0);
    EXPECT_EQ(outra.edtNumero->text(), QStringLiteral("0"));
}

// Ctrl+Del on a production row asks first; with the consumption built the row stays and the
// operator is told to clear the consumption.
TEST_F(EdicaoDoBoletim, ProducaoExcluidaComCtrlDel)
{
    TEdicaoBoletim janela(nullptr, {}, 1);
    janela.edtObra->setText(QStringLiteral("1"));
    janela.edtInicio->setDate(QDate(2024, 3, 1));
    janela.edtFinal->setDate(QDate(2024, 3, 31));
    // No number was typed, so the save picks one; the test reads it back and does not assume its
    // value.
    janela.Salvar();
    ASSERT_GT(janela.NumeroDoBoletim(), 0);
    const int numero = janela.NumeroDoBoletim();
    janela.grdProducao->item(0, 1)->setText(QStringLiteral("01.01"));
    QCoreApplication::processEvents();
    janela.grdProducao->item(0, 4)->setText(QStringLiteral("4"));
    QCoreApplication::processEvents();
    janela.grdProducao->item(1, 1)->setText(QStringLiteral("01.02"));
    QCoreApplication::processEvents();
    janela.grdProducao->item(1, 4)->setText(QStringLiteral("2"));
    QCoreApplication::processEvents();
    ASSERT_EQ(Contar("Produção"), 2);
    // The key acts on the grid's current row, so the cell is chosen first. Pending events run
    // before returning, and the caller can read the database and the grid at once.
    const auto ctrlDel = [&](int linha) {
        janela.grdProducao->setCurrentCell(linha, 2);
        QTest::keyClick(janela.grdProducao, Qt::Key_Delete, Qt::ControlModifier);
        QCoreApplication::processEvents();
    };

    presenter.answers << ui::ModalResult::No << ui::ModalResult::Yes;
    ctrlDel(0);
    EXPECT_EQ(Contar("Produção"), 2) << "respondido Não";
    ctrlDel(0);
    EXPECT_EQ(Contar("Produção"), 1);
    // The remaining quantity of 2 shows that the first row, with 4, was the one deleted.
    EXPECT_EQ(Valor(QString::fromUtf8("select Qtde from [Produção] where Boletim = %1").arg(numero).toUtf8().constData()).toDouble(), 2);
    ASSERT_EQ(janela.grdProducao->rowCount(), 2) << "a linha restante e a livre";
    EXPECT_EQ(janela.grdProducao->item(0, 1)->text(), QStringLiteral("01.02"));
    const qsizetype perguntas = presenter.texts().size();
    // Row 1 is now the free line; it has nothing stored to delete, so no question may appear.
    ctrlDel(1);
    EXPECT_EQ(presenter.texts().size(), perguntas) << "a linha livre não pergunta";

    // Going forward builds the consumption, and coming back returns to the production grid, where
    // the key is tried again.
    janela.btnProxima->click();
    janela.btnAnterior->click();
    ASSERT_TRUE(janela.TemConsumo);
    // The answer at hand is Yes, so it cannot be a No that keeps the row: the existing consumption
    // does.
    presenter.answers << ui::ModalResult::Yes;
    ctrlDel(0);
    EXPECT_EQ(Contar("Produção"), 1) << "com consumo a produção fica";
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Limpe o consumo antes de excluir a produção"))) << presenter.texts().join(u'\n').toStdString();
}

TEST_F(EdicaoDoBoletim, DistribuicaoDoEstoqueEntreServicoEEquipamento)
{
    // Number 3 is fixed because the SQL below names it literally.
    const int boletim = GravarBoletim(ModuloDados->Empresa, 3, 1, QDate(2024, 3, 1), QDate(2024, 3, 31));
    const int p1 = IncluirProducao(ModuloDados->Empresa, boletim, s1, 2);
    IncluirProducao(ModuloDados->Empresa, boletim, s2, 6);
    // Built before the rows of input 20 are inserted: with consumption already present, the build
    // would return false and equipment 13 would get no row.
    ASSERT_TRUE(MontarConsumo(ModuloDados->Empresa, boletim));
    Executar("update REF set CODREF = 'AR', IDENT = 'Areia', Unidade = 'm3' where NUMREF = 20");
    // two rows of input 20 consuming 4 and 6 of a stock of 10
    for (double q : {4.0, 6.0})
        Executar(QStringLiteral("insert into Consumo (Boletim, Insumo, [Id_Produção], Qtde, Valor, QtdeComprada) values (3, 20, %1, %2, 1.5, %3)")
                     .arg(p1)
                     .arg(q)
                     .arg(q == 4.0 ? 10 : 0)
                     .toUtf8()
                     .constData());

    TEdicaoBoletimDistribuicao janela(nullptr);
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Distribuição por serviço e equipamento"));
    // The last argument is the stock available to the input. The two rows use 4 + 6 = 10 of it, so
    // the final stock starts at zero and any increase has to be refused.
    janela.CarregarInsumo(boletim, 20, 10);
    EXPECT_EQ(janela.lblInsumo->text(), QStringLiteral("AR - Areia - m3"));
    ASSERT_EQ(janela.grdConsumo->rowCount(), 3) << "duas linhas e uma livre";
    EXPECT_FALSE(janela.grdConsumo->isColumnHidden(TEdicaoBoletimDistribuicao::EquipamentoNumero));
    EXPECT_EQ(janela.lblEstoqueFinal->text(), QStringLiteral("0,0000"));

    // 6 to 7 leaves the stock below 0: refused, the row as it was
    janela.grdConsumo->item(1, TEdicaoBoletimDistribuicao::Consumida)->setText(QStringLiteral("7"));
    QCoreApplication::processEvents();
    // In the window the refusal is shown as a message and does not reach the caller as an
    // exception.
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QString::fromUtf8("Estoque final não pode ser negativo"))) << presenter.texts().join(u'\n').toStdString();
    // Counted after the refusal; the last check expects the same number, so none of the edits that
    // follow may raise a message.
    const qsizetype mostrados = presenter.texts().size();
    // Both sides go back to 6: the database was not written, and the cell drops the 7 that was
    // typed.
    EXPECT_EQ(Valor("select max(Qtde) from Consumo where Boletim = 3 and Insumo = 20").toDouble(), 6);
    EXPECT_EQ(janela.grdConsumo->item(1, TEdicaoBoletimDistribuicao::Consumida)->text(), QStringLiteral("6,0000"));
    janela.grdConsumo->item(1, TEdicaoBoletimDistribuicao::Consumida)->setText(QStringLiteral("5"));
    QCoreApplication::processEvents();
    // Lowering the row to 5 makes the consumption 4 + 5 = 9 and leaves 1, just enough for the free
    // line below.
    EXPECT_EQ(janela.lblEstoqueFinal->text(), QStringLiteral("1,0000"));
    EXPECT_EQ(janela.lblConsumo->text(), QStringLiteral("9,0000"));

    // the free line charged to the equipment 13: a row at the input's unit value, and the
    // equipment has its row already (the build made it), so nothing more
    const int doEquipamento = Contar("Consumo", QStringLiteral("Boletim = 3 and Insumo = 13"));
    // A quantity alone is not saved, since a consumption has to be charged to something. The line
    // keeps it until a service or an equipment is given.
    janela.grdConsumo->item(2, TEdicaoBoletimDistribuicao::Consumida)->setText(QStringLiteral("1"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Contar("Consumo", QStringLiteral("Boletim = 3 and Insumo = 20")), 2) << "a linha nova espera serviço ou equipamento";
    janela.grdConsumo->item(2, TEdicaoBoletimDistribuicao::EquipamentoNumero)->setText(QStringLiteral("13"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Contar("Consumo", QStringLiteral("Boletim = 3 and Insumo = 20 and Equipamento = 13 and [Id_Produção] is null and Valor = 1.5")), 1);
    EXPECT_EQ(Contar("Consumo", QStringLiteral("Boletim = 3 and Insumo = 13")), doEquipamento);
    // 4 + 5 + 1 = 10: the new row used up the last unit, and reaching exactly zero is allowed.
    EXPECT_EQ(janela.lblEstoqueFinal->text(), QStringLiteral("0,0000"));
    // a service typed on that row takes the equipment off it
    janela.grdConsumo->item(2, TEdicaoBoletimDistribuicao::ServicoNumero)->setText(QStringLiteral("0101"));
    QCoreApplication::processEvents();
    // The two original rows had no equipment, and now the third has lost its own, so all three
    // match.
    EXPECT_EQ(Contar("Consumo", QStringLiteral("Boletim = 3 and Insumo = 20 and Equipamento is null")), 3);
    EXPECT_TRUE(janela.grdConsumo->item(2, TEdicaoBoletimDistribuicao::EquipamentoNumero)->text().isEmpty());
    EXPECT_EQ(janela.grdConsumo->item(2, TEdicaoBoletimDistribuicao::ServicoCodigo)->text(), QStringLiteral("01.01"));

    // an equipment's own distribution: no equipment columns, no stock limit
    TEdicaoBoletimDistribuicao equipamento(nullptr);
    equipamento.CarregarInsumo(boletim, 13, 2);
    EXPECT_TRUE(equipamento.grdConsumo->isColumnHidden(TEdicaoBoletimDistribuicao::EquipamentoNumero));
    EXPECT_TRUE(equipamento.lblEstoqueFinal->isHidden());
    // 50 is far above the 2 passed in, and is accepted: that figure is no limit for an equipment.
    equipamento.grdConsumo->item(0, TEdicaoBoletimDistribuicao::Consumida)->setText(QStringLiteral("50"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Valor("select sum(Qtde) from Consumo where Boletim = 3 and Insumo = 13").toDouble(), 50);
    EXPECT_EQ(presenter.texts().size(), mostrados) << presenter.texts().join(u'\n').toStdString();
}

}
