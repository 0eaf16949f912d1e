// The table-in-grid dialog, run modally by a runner of the test that drives it as an
// operator would.
#include "GradeFixture.h"

#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test hands a script to corredor, which installs a modal runner for the enclosing block; the
// dialog call made inside that block then runs the script instead of waiting for an operator. The
// scripts type through the grid's model or the search box, press buttons or keys, and note what
// they see in local variables that are checked after the block. Encerrar comes before each
// opening, because the dialog is a single shared object that keeps its statement, its settings and
// even a pending row between uses. What was saved is read back from the database, not from the
// dialog.
class DialogoTabelaEmGrid : public GradeFixture {
protected:
    void TearDown() override
    {
        // The dialog is held by a global pointer and not by the fixture, so it is destroyed by
        // hand, before the base fixture's teardown. Deleting a null pointer does nothing, so a
        // dialog that was never created is no problem.
        delete EdicaoTabelaEmGrid;
        GradeFixture::TearDown();
    }
    static TEdicaoTabelaEmGrid &dialogo() { return ObterEdicaoTabelaEmGrid(); }
    static ui::DatasetModel *modelo(TEdicaoTabelaEmGrid &d) { return d.Frame->grdEdicao->datasetModel(); }
    // Writes the cell through the model with the edit role, without opening a cell editor. It acts
    // on the current row, which is the new one after append(), and the column must be in the grid,
    // as columnOf gives a negative number for one that is not.
    static void digitar(TEdicaoTabelaEmGrid &d, const QString &campo, const QString &texto)
    {
        ui::DatasetModel *m = modelo(d);
        m->setData(m->index(m->currentRow(), m->columnOf(campo)), texto, Qt::EditRole);
    }
    // Shows the window as the operator sees it, runs `agir` and returns the modal result it
    // leaves (Cancel: the close box).
    static ui::ScopedModalRunner corredor(std::function<void(TEdicaoTabelaEmGrid &)> agir)
    {
        // The script is captured by value because the runner is used after this function has
        // returned. The scripts themselves capture the test's locals by reference, which are alive
        // for the whole block.
        return ui::ScopedModalRunner([agir](QWidget *w) {
            // The modal window must be this dialog: the cast is used without a check, so a script
            // must not lead to another kind of modal window.
            auto &d = *qobject_cast<TEdicaoTabelaEmGrid *>(w);
            d.show();
            // Focus and typed keys go to the active window, so the scripts that use the search box
            // depend on this.
            QApplication::setActiveWindow(&d);
            agir(d);
            // Read after the script, when a button or key may have set a result. If none did, the
            // value is None, and Cancel is returned so that the caller sees a dialog closed
            // without a choice.
            const int r = ui::modalResult(&d);
            return r == int(ui::ModalResult::None) ? int(ui::ModalResult::Cancel) : r;
        });
    }
};

TEST_F(DialogoTabelaEmGrid, MostrarGravaALinhaDigitadaAoFechar)
{
    QString botao;
    // Starts with the opposite of the expected value, as in the other tests, so a script that
    // never ran would fail the check.
    bool fecharVisivel = true;
    {
        auto r = corredor([&](TEdicaoTabelaEmGrid &d) {
            botao = d.btnOk->text();
            // isHidden tells whether the button itself was hidden, whatever the state of its
            // window.
            fecharVisivel = !d.btnFechar->isHidden();
            d.Frame->qryEdicao.append();
            digitar(d, QStringLiteral("Codigo"), QStringLiteral("8"));
            digitar(d, QStringLiteral("Nome"), QStringLiteral("Pregos"));
            // The row is still in insert state here; closing by this button is what saves it.
            d.btnOk->click();
        });
        dialogo().Encerrar();
        dialogo().Mostrar(QStringLiteral("GrupoTeste"), QStringLiteral("Grupos: Edição"));
    }
    // When editing a table, btnOk carries the caption "Fechar" and btnFechar is hidden, so the
    // operator sees one way to close.
    EXPECT_EQ(botao, QStringLiteral("Fechar"));
    EXPECT_FALSE(fecharVisivel);
    EXPECT_EQ(dialogo().windowTitle(), QStringLiteral("Grupos: Edição"));
    // The table starts with three rows, so index 3 is the new one. value() gives an empty text if
    // the row is missing, and the messages shown are then printed to tell why.
    EXPECT_EQ(linhasNoBanco().value(3), QStringLiteral("8:Pregos")) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(dialogo().isHidden());
}

TEST_F(DialogoTabelaEmGrid, LinhaEmBrancoOuCaixaDeFecharNaoGravam)
{
    {
        auto r = corredor([](TEdicaoTabelaEmGrid &d) {
            d.Frame->qryEdicao.append();
            // Blanks alone do not count as typed content: the button drops the row, and the
            // dataset is back in browse state without a new record.
            digitar(d, QStringLiteral("Nome"), QStringLiteral("   "));
            d.btnOk->click();
        });
        dialogo().Encerrar();
        dialogo().Mostrar(QStringLiteral("GrupoTeste"), QStringLiteral("Grupos: Edição"));
    }
    EXPECT_EQ(linhasNoBanco().size(), 3);
    EXPECT_EQ(dialogo().Frame->qryEdicao.state(), db::DatasetState::Browse);
    {
        auto r = corredor([](TEdicaoTabelaEmGrid &d) {
            d.Frame->qryEdicao.append();
            digitar(d, QStringLiteral("Codigo"), QStringLiteral("8"));
            d.close();   // the close box
        });
        dialogo().Encerrar();
        dialogo().Mostrar(QStringLiteral("GrupoTeste"), QStringLiteral("Grupos: Edição"));
    }
    EXPECT_EQ(dialogo().Frame->qryEdicao.state(), db::DatasetState::Insert) << "left pending";
    // The row outlived the dialog call and is given up here. The count that follows shows that it
    // was discarded and not saved on the way.
    dialogo().Encerrar();
    EXPECT_EQ(linhasNoBanco().size(), 3);
}

// The close box over a typed row asks as every editing window does: "Não" keeps the dialog and
// the row on the screen, "Sim" gives the row up; nothing is left for the next use to drop unseen.
TEST_F(DialogoTabelaEmGrid, CaixaDeFecharComLinhaDigitadaPergunta)
{
    // The answers are used in this order, one for each close: the first keeps the dialog, the
    // second lets it go.
    QList<ui::ModalResult> respostas{ui::ModalResult::No, ui::ModalResult::Yes};
    int perguntas = 0;
    presenter.responder = [&](const ui::Message &m) -> std::optional<ui::ModalResult> {
        // Any other message, or a question beyond the two planned, is left to the presenter's own
        // handling and not counted. The test for an empty list also protects takeFirst, which
        // needs an element.
        if (!m.text.contains(QStringLiteral("perder as alterações")) || respostas.isEmpty())
            return std::nullopt;
        ++perguntas;
        return respostas.takeFirst();
    };
    bool abertoAposNao = false, fechadoAposSim = false;
    QString nomeAposNao;
    {
        auto r = corredor([&](TEdicaoTabelaEmGrid &d) {
            d.Frame->qryEdicao.append();
            digitar(d, QStringLiteral("Codigo"), QStringLiteral("8"));
            digitar(d, QStringLiteral("Nome"), QStringLiteral("Pregos"));
            d.close();
            // Read between the two closes: the dialog must still be visible and the row still in
            // insert state, with the name that was typed.
            abertoAposNao = d.isVisible() && d.Frame->qryEdicao.state() == db::DatasetState::Insert;
            nomeAposNao = d.Frame->qryEdicao.fieldByName(QStringLiteral("Nome")).asString();
            d.close();
            fechadoAposSim = d.isHidden();
        });
        dialogo().Encerrar();
        dialogo().Mostrar(QStringLiteral("GrupoTeste"), QStringLiteral("Grupos: Edição"));
    }
    EXPECT_EQ(perguntas, 2);
    EXPECT_TRUE(abertoAposNao);
    EXPECT_EQ(nomeAposNao, QStringLiteral("Pregos"));
    EXPECT_TRUE(fechadoAposSim);
    // Unlike the row left pending in the previous test, this one was cancelled by the answer
    // itself, before any Encerrar.
    EXPECT_EQ(dialogo().Frame->qryEdicao.state(), db::DatasetState::Browse);
    EXPECT_EQ(linhasNoBanco().size(), 3);

    // A row only looked at closes without a question.
    presenter.shown.clear();
    {
        auto r = corredor([](TEdicaoTabelaEmGrid &d) { d.close(); });
        dialogo().Encerrar();
        dialogo().Mostrar(QStringLiteral("GrupoTeste"), QStringLiteral("Grupos: Edição"));
    }
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

// "Fechar" over a row the database refuses says why and keeps the dialog with the row, to be
// corrected and closed again.
TEST_F(DialogoTabelaEmGrid, FecharComLinhaRecusadaFicaParaCorrigir)
{
    bool abertoAposRecusa = false;
    {
        auto r = corredor([&](TEdicaoTabelaEmGrid &d) {
            d.Frame->qryEdicao.append();
            // Code 2 already belongs to "Porcas", so the first click is refused by the database.
            digitar(d, QStringLiteral("Codigo"), QStringLiteral("2"));
            digitar(d, QStringLiteral("Nome"), QStringLiteral("Pregos"));
            d.btnOk->click();
            abertoAposRecusa = d.isVisible() && d.Frame->qryEdicao.state() == db::DatasetState::Insert;
            // Corrects the same pending row; the second click saves it, so the refused attempt has
            // lost neither the row nor the name typed in it.
            digitar(d, QStringLiteral("Codigo"), QStringLiteral("9"));
            d.btnOk->click();
        });
        dialogo().Encerrar();
        dialogo().Mostrar(QStringLiteral("GrupoTeste"), QStringLiteral("Grupos: Edição"));
    }
    EXPECT_TRUE(abertoAposRecusa);
    // A single message: the refusal of the first click. The second click must add none.
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Já existe um registro com o mesmo valor em \"Codigo\".")});
    EXPECT_TRUE(linhasNoBanco().contains(QStringLiteral("9:Pregos"))) << linhasNoBanco().join(u' ').toStdString();
    EXPECT_TRUE(dialogo().isHidden());
}

// Choosing a row from the keyboard: "Buscar:" and Enter bring the grid to the rows of the typed
// text, and Esc is "Fechar": nothing is chosen and the control keeps its text.
TEST_F(DialogoTabelaEmGrid, EscolhaPeloTecladoEscFechaSemEscolher)
{
    QLineEdit destino;
    destino.setText(QStringLiteral("antes"));
    QString linhaAtual;
    bool fechou = false;
    {
        auto r = corredor([&](TEdicaoTabelaEmGrid &d) {
            d.Frame->edtValor->setFocus();
            QTest::keyClicks(d.Frame->edtValor, QStringLiteral("Par"));
            QTest::keyClick(d.Frame->edtValor, Qt::Key_Return);
            // Noted before Esc, while the dialog is still open on the row that the search found.
            linhaAtual = d.Frame->qryEdicao.fieldByName(QStringLiteral("Nome")).asString();
            QTest::keyClick(d.Frame->edtValor, Qt::Key_Escape);
            fechou = d.isHidden();
        });
        dialogo().Encerrar();
        // False means nothing was chosen, and the target control must then keep the text it had
        // before.
        EXPECT_FALSE(dialogo().Selecionar(QStringLiteral("GrupoTeste"), &destino, QStringLiteral("Grupos"),
                                          QStringLiteral("Nome")));
    }
    EXPECT_EQ(linhaAtual, QStringLiteral("Parafusos 12mm"));
    EXPECT_TRUE(fechou);
    EXPECT_EQ(destino.text(), QStringLiteral("antes"));

    // Editing the table, Esc closes as its only button does.
    {
        auto r = corredor([&](TEdicaoTabelaEmGrid &d) {
            d.Frame->edtValor->setFocus();
            QTest::keyClick(d.Frame->edtValor, Qt::Key_Escape);
            fechou = d.isHidden();
        });
        dialogo().Encerrar();
        dialogo().Mostrar(QStringLiteral("GrupoTeste"), QStringLiteral("Grupos: Edição"));
    }
    EXPECT_TRUE(fechou);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

// A row typed with a code another row has is refused in the operator's words when the grid
// leaves it, and stays to be corrected.
TEST_F(DialogoTabelaEmGrid, CodigoRepetidoEDitoEmPortugues)
{
    bool gravou = true;
    bool pendente = false;
    {
        auto r = corredor([&](TEdicaoTabelaEmGrid &d) {
            d.Frame->qryEdicao.append();
            digitar(d, QStringLiteral("Codigo"), QStringLiteral("2"));
            digitar(d, QStringLiteral("Nome"), QStringLiteral("Pregos"));
            // Asks the grid to save as it does when the operator leaves the row. The refusal comes
            // back as false with a message shown, not as an exception, and the row stays in insert
            // state.
            gravou = d.Frame->grdEdicao->GravarAntesDeMudar();
            pendente = d.Frame->qryEdicao.state() == db::DatasetState::Insert;
            // Cancelled before closing, so that the close does not ask about a pending row and the
            // list of messages holds the refusal alone.
            d.Frame->qryEdicao.cancel();
            d.close();
        });
        dialogo().Encerrar();
        dialogo().Mostrar(QStringLiteral("GrupoTeste"), QStringLiteral("Grupos: Edição"));
    }
    EXPECT_FALSE(gravou);
    EXPECT_TRUE(pendente);
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Já existe um registro com o mesmo valor em \"Codigo\".")});
    EXPECT_EQ(linhasNoBanco().value(1), QStringLiteral("2:Porcas"));
}

TEST_F(DialogoTabelaEmGrid, InativacaoSoDeixaDigitarAColunaEditavel)
{
    bool nomeEditavel = true, quantidadeEditavel = false;
    QColor cor;
    {
        auto r = corredor([&](TEdicaoTabelaEmGrid &d) {
            ui::DatasetModel *m = modelo(d);
            nomeEditavel = m->flags(m->index(0, m->columnOf(QStringLiteral("Nome")))) & Qt::ItemIsEditable;
            quantidadeEditavel = m->flags(m->index(0, m->columnOf(QStringLiteral("Quantidade")))) & Qt::ItemIsEditable;
            // The colour is taken from the second row, while the typing below goes to the current
            // one, the row of code 1.
            cor = m->data(m->index(1, m->columnOf(QStringLiteral("Quantidade"))), Qt::BackgroundRole).value<QColor>();
            digitar(d, QStringLiteral("Quantidade"), QStringLiteral("99"));
            d.btnOk->click();
        });
        dialogo().Encerrar();
        // Set after Encerrar, which clears what earlier uses left behind, and before Mostrar,
        // which builds the grid from them. Quantidade is listed in Campos but not among the
        // read-only ones, so it is the one column left to type in.
        dialogo().Campos = QStringLiteral("Codigo,Nome,Quantidade");
        dialogo().CamposSomenteLeitura = QStringLiteral("Codigo,Nome");
        dialogo().Mostrar(QStringLiteral("GrupoTeste"), QStringLiteral("Inativação"));
    }
    EXPECT_FALSE(nomeEditavel);
    EXPECT_TRUE(quantidadeEditavel);
    EXPECT_EQ(cor, QColor(Qt::white));
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    // Read from the table by another dataset, so the 99 shows that the button saved the edited row
    // and not just that the grid holds it.
    q.setSql(QStringLiteral("select Quantidade from GrupoTeste where Codigo = 1"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 99);
}

TEST_F(DialogoTabelaEmGrid, EnterBuscaEDepoisEscolhe)
{
    bool fechouNaPrimeira = true;
    QLineEdit destino;
    bool escolheu = false;
    {
        auto r = corredor([&](TEdicaoTabelaEmGrid &d) {
            d.Frame->edtValor->setFocus();
            d.Frame->edtValor->setText(QStringLiteral("arru"));
            QTest::keyClick(d.Frame->edtValor, Qt::Key_Return);
            // The first Enter only searches, so no Ok may be there yet; the second one, with the
            // text unchanged, chooses the row found.
            fechouNaPrimeira = ui::modalResult(&d) == int(ui::ModalResult::Ok);
            QTest::keyClick(d.Frame->edtValor, Qt::Key_Return);
        });
        dialogo().Encerrar();
        escolheu = dialogo().Selecionar(QStringLiteral("GrupoTeste"), &destino, QStringLiteral("Grupos"),
                                        QStringLiteral("Nome"));
    }
    EXPECT_FALSE(fechouNaPrimeira);
    EXPECT_TRUE(escolheu);
    // The typed "arru" finds the row whatever its capitals, and the control receives the whole
    // name, apostrophe included, not the typed part.
    EXPECT_EQ(destino.text(), QStringLiteral("Arruela d'água"));
    // Choosing opens the table as read-only, unlike editing it.
    EXPECT_EQ(dialogo().Frame->qryEdicao.lockType(), db::LockType::ReadOnly);
}

TEST_F(DialogoTabelaEmGrid, NumeroEscolhidoOuZero)
{
    // Neither of the two expected results, 12 and 0, so a call that returned nothing useful would
    // be noticed.
    int numero = -1;
    {
        auto r = corredor([](TEdicaoTabelaEmGrid &d) {
            // The row of code 2 has a Quantidade of 12, the number the call must return. The
            // signal is emitted directly, which stands in for the mouse.
            d.Frame->qryEdicao.locate(QStringLiteral("Codigo"), 2);
            emit d.Frame->grdEdicao->duploClique();   // a double click chooses
        });
        dialogo().Encerrar();
        numero = dialogo().SelecionarNumero(QStringLiteral("GrupoTeste"), QStringLiteral("Grupos"), QStringLiteral("Quantidade"));
    }
    EXPECT_EQ(numero, 12);
    {
        auto r = corredor([](TEdicaoTabelaEmGrid &d) { d.btnFechar->click(); });
        dialogo().Encerrar();
        numero = dialogo().SelecionarNumero(QStringLiteral("GrupoTeste"), QStringLiteral("Grupos"), QStringLiteral("Quantidade"));
    }
    // Closing without a choice gives 0 and replaces the 12 of the first part.
    EXPECT_EQ(numero, 0);
}

TEST_F(DialogoTabelaEmGrid, ConsultarMostraSoLeitura)
{
    bool okVisivel = true;
    int linhas = 0;
    bool editavel = true;
    {
        auto r = corredor([&](TEdicaoTabelaEmGrid &d) {
            okVisivel = !d.btnOk->isHidden();
            linhas = modelo(d)->rowCount();
            // Column 1 is Nome, the second one in the statement.
            editavel = modelo(d)->flags(modelo(d)->index(0, 1)) & Qt::ItemIsEditable;
            d.btnFechar->click();
        });
        dialogo().Encerrar();
        dialogo().Consulta = QStringLiteral("select Codigo, Nome from GrupoTeste where Preco > 1");
        dialogo().Consultar(QStringLiteral("Grupos caros"));
    }
    EXPECT_FALSE(okVisivel);
    EXPECT_EQ(linhas, 2);
    EXPECT_FALSE(editavel);
    // Encerrar clears the statement and closes the dataset, so the next use does not open the old
    // query by mistake.
    dialogo().Encerrar();
    EXPECT_TRUE(dialogo().Consulta.isEmpty());
    EXPECT_FALSE(dialogo().Frame->qryEdicao.isActive());
}

// The statement's parameters keep their values through the opening and every search typed in
// the dialog; Encerrar forgets them with the statement.
TEST_F(DialogoTabelaEmGrid, ParametrosDaConsultaValemNaBusca)
{
    int linhas = 0, achadas = 0;
    QLineEdit destino;
    bool escolheu = false;
    {
        auto r = corredor([&](TEdicaoTabelaEmGrid &d) {
            linhas = modelo(d)->rowCount();
            d.Frame->edtValor->setFocus();
            d.Frame->edtValor->setText(QStringLiteral("por"));
            QTest::keyClick(d.Frame->edtValor, Qt::Key_Return);
            achadas = d.Frame->qryEdicao.recordCount();
            QTest::keyClick(d.Frame->edtValor, Qt::Key_Return);
        });
        dialogo().Encerrar();
        dialogo().Consulta = QStringLiteral("select Codigo, Nome, Quantidade from GrupoTeste where Quantidade > :Minimo and Nome <> :Outro");
        // The second value has quotes on purpose. Placed in the statement as text it would make
        // the condition true for all three rows; passed as a parameter it is just a name that no
        // row has, and the two rows above 10 remain.
        dialogo().Parametros = {{QStringLiteral("Minimo"), 10}, {QStringLiteral("Outro"), QStringLiteral("x' or '1'='1")}};
        // The table name is empty because the rows come from Consulta. The first Enter narrows the
        // two rows to the one matching "por", with both parameters still in force, and the second
        // chooses it.
        escolheu = dialogo().Selecionar(QString(), &destino, QStringLiteral("Grupos"), QStringLiteral("Nome"));
    }
    EXPECT_EQ(linhas, 2) << "more than 10 of them";
    EXPECT_EQ(achadas, 1) << "the search kept the values";
    EXPECT_TRUE(escolheu);
    EXPECT_EQ(destino.text(), QStringLiteral("Porcas"));
    dialogo().Encerrar();
    EXPECT_TRUE(dialogo().Parametros.isEmpty());
}

}
