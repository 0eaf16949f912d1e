// The chosen row written back into the control that asked for the window.
#include "JanelaPrincipalDeTeste.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "support/ModuloConectado.h"

#include <QMenu>
#include <gtest/gtest.h>

namespace {

// Holds the three parties of a lookup: the row chosen (`escolhido`), the record being edited
// (`notas`) and the window that asked (`chamadora`).
class DevolverRegistroTest : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(QStringLiteral("create table Notas (id integer primary key, Obs text)"));
        ModuloDados->Empresa.executeNative(QStringLiteral("insert into Notas values (1, 'xy')"));
        escolhido.setConnection(&ModuloDados->Empresa);
        // A one-row query of constants, so the values to be returned are A = "1" and B = "2"
        // without a table behind them.
        escolhido.setSql(QStringLiteral("select '1' as A, '2' as B"));
        escolhido.open();
        notas.setConnection(&ModuloDados->Empresa);
        notas.setSql(QStringLiteral("select * from Notas"));
        notas.open();
        // The record is put in edit state so that its fields accept values; the tests read them
        // back without posting.
        notas.edit();
        chamadora = new TJanela(&principal.janela);
    }
    void TearDown() override
    {
        ComponenteEditado.clear();
        // The pointer is a QPointer: when a test has already deleted the window it is null, and
        // this does nothing.
        delete chamadora;
        ModuloConectado::TearDown();
    }

    // The lookup window opened from `controle`'s popup.
    std::unique_ptr<TJanela> AbrirPesquisa(QWidget *controle)
    {
        // The window picks up its requesting control from this global while it is being
        // constructed. It is set just before and cleared right after, so that a window made later
        // does not take the same control.
        ComponenteEditado = controle;
        auto pesquisa = std::make_unique<TJanela>(&principal.janela);
        ComponenteEditado.clear();
        return pesquisa;
    }

    JanelaPrincipalDeTeste principal;
    db::Dataset escolhido, notas;
    // Declared after `notas`, which it points to, so it is destroyed first.
    db::DataSource fonte{&notas};
    QPointer<TJanela> chamadora;
};

TEST_F(DevolverRegistroTest, LinkFieldsReplaceOrInsertAtTheCaret)
{
    struct Caso {
        // Read item by item. "A,+B": A replaces "xy" with "1", then B goes in at the caret after
        // it, giving "12". "A,B": the second replaces the first, leaving "2". A field the row does
        // not have is skipped, so "Falta,+B" gives "x2y".
        const char *ligacao;
        const char *esperado;
    };
    // "xy" with the caret after "x"; A is "1" and B is "2".
    const Caso casos[] = {
        {"+A,+B", "x12y"},
        {"A,+B", "12"},
        {"+A;B", "x12y"},  // after a "+" every item is inserted
        {"A,B", "2"},
        {"Falta,+B", "x2y"},
    };
    for (const Caso &c : casos) {
        // The record is shared by the cases, so the result of the one before is wiped first.
        notas.fieldByName(QStringLiteral("Obs")).setValue(QStringLiteral("xy"));
        auto *edicao = new TDBEdicao(chamadora);
        edicao->DefinirDataSource(&fonte);
        edicao->DefinirDataField(QStringLiteral("Obs"));
        edicao->LinkFields = QString::fromLatin1(c.ligacao);
        edicao->setText(QStringLiteral("xy"));
        // Comes after setText, which moves the caret to the end of the text.
        edicao->setCursorPosition(1);

        auto pesquisa = AbrirPesquisa(edicao);
        EXPECT_EQ(pesquisa->ControleSolicitante.data(), edicao);
        EXPECT_EQ(pesquisa->NumeroDaJanelaSolicitante, chamadora->NumeroDaJanela);
        pesquisa->DevolverRegistroAoSolicitante(escolhido);
        // The result is read from the dataset's field, which shows that it went through the
        // binding and not just into the edit's text.
        EXPECT_EQ(notas.fieldByName(QStringLiteral("Obs")).asString(), QString::fromLatin1(c.esperado)) << c.ligacao;
        delete edicao;
    }
}

TEST_F(DevolverRegistroTest, AnUnboundEditTakesTheValueInItsText)
{
    auto *edicao = new TEdicao(chamadora);
    edicao->LinkField = QStringLiteral("B");
    edicao->setText(QStringLiteral("antigo"));
    auto pesquisa = AbrirPesquisa(edicao);
    pesquisa->DevolverRegistroAoSolicitante(escolhido);
    EXPECT_EQ(edicao->text(), QStringLiteral("2"));

    // The same lookup window may return a row more than once. The caret is at 0 and the text is
    // "2", so the "1" goes in front of it.
    edicao->LinkField = QStringLiteral("+A");
    edicao->setCursorPosition(0);
    pesquisa->DevolverRegistroAoSolicitante(escolhido);
    EXPECT_EQ(edicao->text(), QStringLiteral("12"));
    EXPECT_EQ(ObterTextoDoControle(edicao), QStringLiteral("12"));
}

TEST_F(DevolverRegistroTest, NothingReachesAControlWhoseWindowWasClosed)
{
    auto *edicao = new TEdicao(chamadora);
    edicao->LinkField = QStringLiteral("B");
    auto pesquisa = AbrirPesquisa(edicao);
    // Deleting the calling window deletes the edit with it. The lookup's pointer to the control
    // turns null by itself, and the return then has nothing to write to.
    delete chamadora;
    pesquisa->DevolverRegistroAoSolicitante(escolhido);
    EXPECT_FALSE(pesquisa->ControleSolicitante);

    QLineEdit solta;
    auto deSolta = AbrirPesquisa(&solta);
    // A control outside any TJanela gives the window number 0, and the row is not written to it
    // even though the control is still alive.
    EXPECT_EQ(deSolta->NumeroDaJanelaSolicitante, 0);
    deSolta->DevolverRegistroAoSolicitante(escolhido);
    EXPECT_TRUE(solta.text().isEmpty()) << "a control of no window";
}

}
