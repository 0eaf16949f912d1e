// The table-in-grid frame over a real table: its statements, search and order, and the
// rows edited in its grid.
#include "GradeFixture.h"

#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "platform/db/Param.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/WidgetEvents.h"

#include <QApplication>
#include <QImage>
#include <QStyleOptionViewItem>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Puts a new frame in a window of its own for each test, over the three rows of GrupoTeste. Abrir
// is left to the tests, since several set Consulta, Campos or the lock type before it.
class FrameTabelaEmGrid : public GradeFixture {
protected:
    void SetUp() override
    {
        GradeFixture::SetUp();
        if (HasFatalFailure())
            return;
        janela = std::make_unique<QWidget>();
        janela->setObjectName(QStringLiteral("frmGrupos"));
        frame = new TTabelaEmGrid(janela.get());
        frame->resize(500, 300);
    }
    void TearDown() override
    {
        // The window goes first and takes the frame with its datasets, before the base fixture's
        // teardown. If SetUp stopped early the pointer is null and reset does nothing.
        janela.reset();
        GradeFixture::TearDown();
    }
    // Searches as the operator does, with Return in the search box. An empty text brings every row
    // back.
    void buscar(const QString &texto)
    {
        frame->edtValor->setText(texto);
        QTest::keyClick(frame->edtValor, Qt::Key_Return);
    }
    // Reading the codes walks the dataset to its end, so the current row is lost; position it
    // again before editing.
    QStringList codigos() { return coluna(frame->qryEdicao, QStringLiteral("Codigo")); }
    ui::DatasetModel *modelo() { return frame->grdEdicao->datasetModel(); }
    // Writes into the current row through the model's edit role, without opening an editor, so
    // move the dataset to the wanted row first. An ASSERT here leaves this helper and not the test
    // that called it.
    void digitarNaCelula(const QString &campo, const QString &texto)
    {
        const int c = modelo()->columnOf(campo);
        ASSERT_GE(c, 0);
        ASSERT_TRUE(modelo()->setData(modelo()->index(modelo()->currentRow(), c), texto, Qt::EditRole));
    }

    std::unique_ptr<QWidget> janela;
    TTabelaEmGrid *frame = nullptr;
};

TEST_F(FrameTabelaEmGrid, AbreATabelaOrdenadaPelaPrimeiraColuna)
{
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
    // The statement has three fixed lines: select, condition, order. The condition line stays
    // empty while there is no search, so the other tests can read the condition at 1 and the order
    // at 2.
    EXPECT_EQ(frame->qryEdicao.sql(), (QStringList{QStringLiteral("select * from [GrupoTeste]"), QString(),
                                                   QStringLiteral("order by [Codigo]")}));
    EXPECT_EQ(codigos(), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(modelo()->rowCount(), 3);
    EXPECT_FALSE(frame->Modificado);
    EXPECT_EQ(frame->UltimaPesquisa, QString());
}

TEST_F(FrameTabelaEmGrid, BuscaPorTipoDeColuna)
{
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
    struct Caso {
        const char *texto;
        const char *condicao;
        const char *padrao;   // the value bound to the LIKE
        QStringList codigos;
    };
    // A number is compared with the integer and float columns through one shared parameter, and is
    // also looked for as text in Nome.
    const char *const numeros = "where [Codigo]=:NumeroPesquisado or [Nome] like :TextoPesquisado or "
                                "[Quantidade]=:NumeroPesquisado or [Preco]=:NumeroPesquisado";
    // "12" finds row 1 by its name, 'Parafusos 12mm', and row 2 by its quantity. "1,5" is read
    // with a decimal comma as 1.5, the price of row 2. A typed "%" works as a wildcard, so its
    // pattern "%%%" matches all three names.
    const Caso casos[] = {
        // The text column by pattern, the integers by value, the date gets nothing; what was
        // typed is bound, never written into the statement.
        {"12", numeros, "%12%", {"1", "2"}},
        {"1,5", numeros, "%1,5%", {"2"}},
        {"d'á", "where [Nome] like :TextoPesquisado", "%d'á%", {"3"}},
        {"%", "where [Nome] like :TextoPesquisado", "%%%", {"1", "2", "3"}},
        {"nada", "where [Nome] like :TextoPesquisado", "%nada%", {}},
        // "inf" and "nan" read as numbers, but are no value of a column.
        {"inf", "where [Nome] like :TextoPesquisado", "%inf%", {}},
    };
    // The table is not reopened between cases: each search has to replace the condition of the one
    // before.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        buscar(QString::fromUtf8(c.texto));
        EXPECT_EQ(frame->qryEdicao.sql().value(1).toStdString(), c.condicao);
        EXPECT_EQ(frame->qryEdicao.paramByName(QStringLiteral("TextoPesquisado")).value().toString(), QString::fromUtf8(c.padrao));
        EXPECT_EQ(codigos(), c.codigos);
        EXPECT_EQ(frame->UltimaPesquisa, QString::fromUtf8(c.texto));
    }
    // A date gives its own condition, written by the database's dialect.
    buscar(QStringLiteral("02/03/2024"));
    // The date is read day first: 2 March 2024 is the Inclusao of row 2, whereas 3 February would
    // match no row.
    EXPECT_TRUE(frame->qryEdicao.sql().value(1).contains(u"[Inclusao]=")) << frame->qryEdicao.sql().value(1).toStdString();
    EXPECT_EQ(codigos(), QStringList{"2"});
    // A quote cannot close the literal and change the statement.
    buscar(QStringLiteral("x' or 1=1 --"));
    // Bound as a value, the text matches no name. Written into the statement, its "or 1=1" would
    // have returned all three rows.
    EXPECT_EQ(codigos(), QStringList{});
}

TEST_F(FrameTabelaEmGrid, TituloOrdenaEEnterMantemAOrdem)
{
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
    // The title signal is emitted directly. Column 2 is Quantidade, where 7, 12 and 40 belong to
    // codes 3, 2 and 1.
    emit frame->grdEdicao->titleClicked(frame->grdEdicao->fieldAtColumn(2));
    EXPECT_EQ(frame->qryEdicao.sql().value(2), QStringLiteral("order by [Quantidade]"));
    EXPECT_EQ(codigos(), (QStringList{"3", "2", "1"}));
    // The search rebuilds the statement, and the order chosen by the title has to survive that.
    buscar(QString());
    EXPECT_EQ(frame->qryEdicao.sql().value(2), QStringLiteral("order by [Quantidade]"));
    EXPECT_EQ(codigos(), (QStringList{"3", "2", "1"}));
    // An ORDER BY option wins over the column.
    frame->Limpar();
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QStringLiteral("order by Preco desc"));
    emit frame->grdEdicao->titleClicked(frame->grdEdicao->fieldAtColumn(0));
    // The text of the statement is the real proof here: prices descending (2.5, 1.5, 0.25) and
    // codes ascending both give 1, 2, 3.
    EXPECT_EQ(frame->qryEdicao.sql().value(2), QStringLiteral("order by Preco desc"));
    EXPECT_EQ(codigos(), (QStringList{"1", "2", "3"}));
}

TEST_F(FrameTabelaEmGrid, ConsultaComWithEComCampos)
{
    // The inner condition keeps quantities 40 and 12, so codes 1 and 2. With a Consulta the table
    // name passed to Abrir is empty.
    frame->Consulta = QStringLiteral("WITH g AS (select Codigo, Nome from GrupoTeste where Quantidade > 10) select * from g");
    frame->qryEdicao.setLockType(db::LockType::ReadOnly);
    frame->Abrir(QString(), false, QString());
    EXPECT_TRUE(frame->qryEdicao.sql().value(0).startsWith(u"WITH g AS")) << frame->qryEdicao.sql().value(0).toStdString();
    EXPECT_EQ(codigos(), (QStringList{"1", "2"}));
    // The search condition is applied on top of the WITH statement, and "porc" finds 'Porcas' in
    // spite of the capital.
    buscar(QStringLiteral("porc"));
    EXPECT_EQ(codigos(), QStringList{"2"});

    frame->Limpar();
    // Consulta is set from outside, so the test empties it itself before going back to a table.
    frame->Consulta.clear();
    frame->Campos = QStringLiteral("Codigo, Nome");
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
    // Campos goes into the select as written, while the table name is put in brackets.
    EXPECT_EQ(frame->qryEdicao.sql().value(0), QStringLiteral("select Codigo, Nome from [GrupoTeste]"));
    EXPECT_EQ(frame->qryEdicao.fieldNames(), (QStringList{"Codigo", "Nome"}));
}

TEST_F(FrameTabelaEmGrid, ListagemTemOTituloDoQueMostra)
{
    QString titulo;
    // Catches the title in place of a real listing. The former handler is restored at the end, as
    // this one refers to a local variable.
    auto anterior = DefinirImprimirListagem([&](const QString &t, db::Dataset &) { titulo = t; });
    struct Caso {
        const char *tabela, *consulta, *janela, *titulo;
    };
    // With a table the window title plays no part. Over a statement, the part of the window title
    // before the colon is kept and "Listagem" follows it: "Indicador de conciliação: Edição"
    // becomes "Indicador de conciliação: Listagem". With no window title, "Listagem" stands alone.
    const Caso casos[] = {
        {"GrupoTeste", "", "Grupos: Edição", "Listagem da tabela 'GrupoTeste'"},
        // over a statement there is no table to name, never "Listagem da tabela ''"
        {"", "select Codigo, Nome from GrupoTeste", "Indicador de conciliação: Edição", "Indicador de conciliação: Listagem"},
        {"", "select Codigo, Nome from GrupoTeste", "", "Listagem"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.titulo);
        frame->Limpar();
        frame->Consulta = QString::fromUtf8(c.consulta);
        // The lock type is set after Limpar has closed the dataset and before Abrir opens it. An
        // empty consulta starts with the terminating zero, so it counts as false and the table
        // gets optimistic locking.
        frame->qryEdicao.setLockType(*c.consulta ? db::LockType::ReadOnly : db::LockType::Optimistic);
        janela->setWindowTitle(QString::fromUtf8(c.janela));
        frame->Abrir(QString::fromUtf8(c.tabela), false, QString());
        // Emptied just before the click, so a title left by the case before cannot pass for this
        // one.
        titulo.clear();
        QTest::mouseClick(frame->spbImprimir, Qt::LeftButton);
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
    }
    DefinirImprimirListagem(anterior);
}

TEST_F(FrameTabelaEmGrid, TabelaQueNaoEUmNomeERecusada)
{
    // The name contains a "]", which would end the bracketed name and let the rest run as a
    // statement of its own. Abrir has to raise instead.
    EXPECT_ANY_THROW(frame->Abrir(QStringLiteral("GrupoTeste]; drop table GrupoTeste; --"), false, QString()));
    // Three rows still there show that the drop did not run.
    EXPECT_EQ(linhasNoBanco().size(), 3);
}

TEST_F(FrameTabelaEmGrid, EditaIncluiEExcluiNaGrade)
{
    // A widget in a window that is not shown does not get the keyboard focus, and the grid is
    // driven by keys below.
    janela->show();
    frame->qryEdicao.setLockType(db::LockType::Optimistic);
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());

    // Change: the row is written when the grid leaves it.
    frame->qryEdicao.locate(QStringLiteral("Codigo"), 2);
    // Writing a cell puts the dataset in Edit by itself; the test does not call edit().
    digitarNaCelula(QStringLiteral("Nome"), QStringLiteral("Porcas M8"));
    EXPECT_EQ(frame->qryEdicao.state(), db::DatasetState::Edit);
    frame->grdEdicao->setFocus();
    // Up moves from row 2 to row 1, and leaving the row is what posts it.
    QTest::keyClick(frame->grdEdicao, Qt::Key_Up);
    EXPECT_EQ(frame->qryEdicao.state(), db::DatasetState::Browse);
    EXPECT_TRUE(frame->Modificado);
    EXPECT_EQ(linhasNoBanco().value(1), QStringLiteral("2:Porcas M8"));

    // Insert: Down on the last row adds one.
    frame->qryEdicao.last();
    QTest::keyClick(frame->grdEdicao, Qt::Key_Down);
    ASSERT_EQ(frame->qryEdicao.state(), db::DatasetState::Insert);
    // Key 9 sorts last, so the new row is expected at position 3 of the stored rows.
    digitarNaCelula(QStringLiteral("Codigo"), QStringLiteral("9"));
    digitarNaCelula(QStringLiteral("Nome"), QStringLiteral("Buchas"));
    QTest::keyClick(frame->grdEdicao, Qt::Key_Up);
    EXPECT_EQ(linhasNoBanco().value(3), QStringLiteral("9:Buchas"));

    // Delete, after the question.
    presenter.answers = {ui::ModalResult::Yes};
    frame->qryEdicao.locate(QStringLiteral("Codigo"), 1);
    QTest::keyClick(frame->grdEdicao, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(linhasNoBanco(), (QStringList{"2:Porcas M8", "3:Arruela d'água", "9:Buchas"}));
    presenter.answers = {ui::ModalResult::No};
    // Answered with No, the same key leaves the three remaining rows in place.
    QTest::keyClick(frame->grdEdicao, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(linhasNoBanco().size(), 3);
}

// A click on a cell, then the keys: the cell is edited as typed, whether the row is stored or
// the new line the grid just added, and whichever row was current before.
TEST_F(FrameTabelaEmGrid, CliqueNaCelulaEDigitarEditaACelula)
{
    struct Caso {
        const char *nome;
        bool novaLinha;
        int linha;   // of the click; -1: the new line
    };
    // Each case starts with the dataset on its last row, index 2. A click on row 1 therefore
    // changes the current row first, and a click on row 2 does not.
    const Caso casos[] = {{"linha gravada, outra atual", false, 1},
                          {"linha gravada, já atual", false, 2},
                          {"nova linha", true, -1}};
    janela->show();
    janela->activateWindow();
    // The keys below go to the application's focus widget, which exists only while one of its
    // windows is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        frame->Limpar();
        frame->qryEdicao.setLockType(db::LockType::Optimistic);
        frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
        TGradeEdicao *grade = frame->grdEdicao;
        frame->qryEdicao.last();
        grade->setFocus();
        if (caso.novaLinha) {
            QTest::keyClick(grade, Qt::Key_Down);
            ASSERT_EQ(frame->qryEdicao.state(), db::DatasetState::Insert);
        }
        // The new line is the last one of the model: three stored rows plus one make rowCount 4,
        // so index 3.
        const int linha = caso.linha < 0 ? modelo()->rowCount() - 1 : caso.linha;
        const QModelIndex celula = modelo()->index(linha, modelo()->columnOf(QStringLiteral("Nome")));
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, grade->visualRect(celula).center());
        // The focus widget is asked for again at each character, since typing may open the cell's
        // editor and move the focus into it. Keys sent to a widget remembered from before could
        // miss the editor.
        for (const QChar c : QStringLiteral("Buchas"))
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
        // Tab ends the edit; after it the field and the text shown in the cell must agree.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(frame->qryEdicao.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Buchas"));
        EXPECT_EQ(modelo()->data(celula, Qt::DisplayRole).toString(), QStringLiteral("Buchas"));
        // Drops the typed text, so the next case finds the rows as stored and the new line, which
        // has no Codigo, is never posted.
        frame->qryEdicao.cancel();
    }

    // Without a key the clicked cell still opens its editor, once a double click can no longer
    // follow.
    TGradeEdicao *grade = frame->grdEdicao;
    const QModelIndex celula = modelo()->index(modelo()->currentRow(), modelo()->columnOf(QStringLiteral("Nome")));
    // Two single clicks on the same cell: whatever was current before, the second one lands on the
    // current cell.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, grade->visualRect(celula).center());
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, Qt::NoModifier, grade->visualRect(celula).center());
    // The editor must not be there right after the clicks. It comes later, so it is waited for, up
    // to 3000 ms.
    EXPECT_EQ(grade->indexWidget(celula), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return grade->indexWidget(celula) != nullptr; }, 3000));
}

// A text the cell's field refuses stays in the cell with the caret, the refusal told once, until
// the operator mends it (Tab then moves on) or gives it up with Esc (the field as it was).
TEST_F(FrameTabelaEmGrid, CelulaRecusadaFicaComOTextoAteCorrigirOuDesistir)
{
    janela->show();
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    // Messages are counted from here on, so what was shown earlier does not disturb the checks.
    const size_t ditas = presenter.shown.size();
    frame->qryEdicao.setLockType(db::LockType::Optimistic);
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
    TGradeEdicao *grade = frame->grdEdicao;
    frame->qryEdicao.first();
    const int coluna = modelo()->columnOf(QStringLiteral("Inclusao"));
    ASSERT_GE(coluna, 0);
    const QModelIndex celula = modelo()->index(0, coluna);
    // Kept for the last check: the mended text has to differ from it, or finding the field
    // unchanged after Esc would prove less.
    const QString antes = frame->qryEdicao.fieldByName(QStringLiteral("Inclusao")).text();
    // Opens the cell's editor unless it is already open, replaces its whole text and leaves with
    // the given key. Events are processed at the end so that queued closing and focus changes are
    // done before the checks. A failed ASSERT leaves the lambda and not the test.
    auto digitar = [&](const QString &texto, Qt::Key saida) {
        grade->setFocus();
        grade->setCurrentIndex(celula);
        if (!grade->indexWidget(celula))
            grade->edit(celula);
        auto *editor = qobject_cast<QLineEdit *>(grade->indexWidget(celula));
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, saida);
        QApplication::processEvents();
    };
    digitar(QStringLiteral("15022027x"), Qt::Key_Tab);
    // Exactly one message: leaving the cell must not try the same text a second time and tell it
    // again.
    ASSERT_EQ(presenter.shown.size(), ditas + 1) << presenter.texts().join(u'\n').toStdString();
    auto *editor = qobject_cast<QLineEdit *>(grade->indexWidget(celula));
    ASSERT_TRUE(editor) << "the refused cell stays open";
    EXPECT_EQ(editor->text(), QStringLiteral("15022027x"));
    EXPECT_EQ(grade->currentIndex(), celula) << "and current";
    EXPECT_TRUE(editor->hasFocus());

    // mended, Tab takes it and moves on
    editor->selectAll();
    // The correction is typed into the editor that stayed open, not into a new one.
    QTest::keyClicks(editor, QStringLiteral("15/02/2027"));
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(presenter.shown.size(), ditas + 1);
    EXPECT_FALSE(grade->indexWidget(celula)) << "the cell's editor closed";
    // Tab takes the value into the field but may leave the row unsaved; it is posted here before
    // moving to the first row and reading it back.
    if (frame->qryEdicao.state() != db::DatasetState::Browse)
        frame->qryEdicao.post();
    frame->qryEdicao.first();
    EXPECT_EQ(frame->qryEdicao.fieldByName(QStringLiteral("Inclusao")).asDateTime().date(), QDate(2027, 2, 15));

    // given up with Esc: nothing typed is kept
    const QString mendado = frame->qryEdicao.fieldByName(QStringLiteral("Inclusao")).text();
    // Well formed, but February has no 31st, so the field refuses it. Return is refused in the
    // same way as Tab was.
    digitar(QStringLiteral("31/02/2027"), Qt::Key_Return);
    ASSERT_EQ(presenter.shown.size(), ditas + 2);
    ASSERT_TRUE(grade->indexWidget(celula));
    // Esc goes to the open editor. The refused text is dropped and the field shows 15/02/2027
    // again, the value mended above.
    QTest::keyClick(grade->indexWidget(celula), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(grade->indexWidget(celula));
    EXPECT_EQ(frame->qryEdicao.fieldByName(QStringLiteral("Inclusao")).text(), mendado);
    EXPECT_NE(mendado, antes);
}

TEST_F(FrameTabelaEmGrid, ErroAoGravarMantemALinha)
{
    janela->show();
    frame->qryEdicao.setLockType(db::LockType::Optimistic);
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
    frame->qryEdicao.last();
    frame->grdEdicao->setFocus();
    QTest::keyClick(frame->grdEdicao, Qt::Key_Down);
    digitarNaCelula(QStringLiteral("Codigo"), QStringLiteral("1"));   // duplicate key
    // Up tries to post the new line; the database refuses the second code 1, the operator is told,
    // and the grid stays on the line.
    QTest::keyClick(frame->grdEdicao, Qt::Key_Up);
    EXPECT_EQ(frame->qryEdicao.state(), db::DatasetState::Insert) << "the row stays for correction";
    EXPECT_FALSE(presenter.shown.empty());
    // The same pending line is corrected, not a new one: code 5 is free, so Up posts it and the
    // table has four rows.
    digitarNaCelula(QStringLiteral("Codigo"), QStringLiteral("5"));
    QTest::keyClick(frame->grdEdicao, Qt::Key_Up);
    EXPECT_EQ(frame->qryEdicao.state(), db::DatasetState::Browse);
    EXPECT_EQ(linhasNoBanco().size(), 4);
}

TEST_F(FrameTabelaEmGrid, EmLoteNaoGravaSozinho)
{
    // Under batch locking post() keeps the change in the dataset's pending updates. linhasNoBanco
    // uses a dataset of its own and sees the old name until applyUpdates().
    frame->qryEdicao.setLockType(db::LockType::BatchOptimistic);
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
    frame->qryEdicao.locate(QStringLiteral("Codigo"), 3);
    digitarNaCelula(QStringLiteral("Nome"), QStringLiteral("Arruelas"));
    frame->qryEdicao.post();
    EXPECT_TRUE(frame->qryEdicao.updatesPending());
    EXPECT_EQ(linhasNoBanco().value(2), QStringLiteral("3:Arruela d'água")) << "the owner applies the batch";
    frame->qryEdicao.applyUpdates();
    EXPECT_EQ(linhasNoBanco().value(2), QStringLiteral("3:Arruelas"));
}

TEST_F(FrameTabelaEmGrid, ColunasSomenteLeituraEPintura)
{
    // A comma-separated list that names every column but Quantidade, which stays as the one
    // editable column.
    frame->CamposSomenteLeitura = QStringLiteral("Codigo,Nome,Preco,Inclusao");
    frame->qryEdicao.setLockType(db::LockType::Optimistic);
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
    const int quantidade = modelo()->columnOf(QStringLiteral("Quantidade"));
    const int nome = modelo()->columnOf(QStringLiteral("Nome"));
    EXPECT_TRUE(modelo()->flags(modelo()->index(0, quantidade)) & Qt::ItemIsEditable);
    EXPECT_FALSE(modelo()->flags(modelo()->index(0, nome)) & Qt::ItemIsEditable);
    // The lock is also kept when the value is written past the flags: setData itself refuses.
    EXPECT_FALSE(modelo()->setData(modelo()->index(modelo()->currentRow(), nome), QStringLiteral("x"), Qt::EditRole));
    // An editable column is painted white, while a read-only one gives no background of its own,
    // so an invalid value comes back.
    EXPECT_EQ(modelo()->data(modelo()->index(1, quantidade), Qt::BackgroundRole).value<QColor>(), QColor(Qt::white));
    EXPECT_FALSE(modelo()->data(modelo()->index(1, nome), Qt::BackgroundRole).isValid());

    // The read-only flag of a Selected entry locks the column too.
    frame->grdEdicao->setSelected({QStringLiteral("Quantidade\t10\tQtd\tT")});
    // Quantidade was editable a moment ago; the T in its Selected entry is what changed.
    EXPECT_FALSE(frame->grdEdicao->PodeEditarColuna(quantidade));

    // Read-only locking: nothing can be typed.
    frame->Limpar();
    // The lock type is changed with the dataset closed, and on opening it overrules the single
    // columns.
    frame->qryEdicao.setLockType(db::LockType::ReadOnly);
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
    for (int c = 0; c < modelo()->columnCount(); ++c) {
        EXPECT_FALSE(modelo()->flags(modelo()->index(0, c)) & Qt::ItemIsEditable);
    }
}

// The grid's cell-colouring event reaches an editing grid's cells as it does a plain grid's,
// painted over the colour the editing grid gives an editable column.
TEST_F(FrameTabelaEmGrid, OEventoDeCoresDaGradeColoreAGradeDeEdicao)
{
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    // Leaves Quantidade editable, hence white by the grid's own rule. Yellow can then come from
    // the handler alone.
    frame->CamposSomenteLeitura = QStringLiteral("Codigo,Nome,Preco,Inclusao");
    frame->qryEdicao.setLockType(db::LockType::Optimistic);
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
    TGradeEdicao *grade = frame->grdEdicao;
    QStringList vistos;
    // Font, text colour and brush come by reference, and the handler colours a cell by changing
    // them.
    ui::events(grade).onCalcCellColors.set([&](QWidget *quem, db::Field *campo, bool, QFont &fonte, QColor &texto, QBrush &pincel) {
        EXPECT_EQ(quem, grade);
        vistos << campo->fieldName();
        if (campo->fieldName() == u"Quantidade") {
            fonte.setBold(true);
            texto = Qt::red;
            pincel = QBrush(Qt::yellow);
        }
    });
    QStyleOptionViewItem opcao;
    opcao.initFrom(grade);
    const int quantidade = modelo()->columnOf(QStringLiteral("Quantidade"));
    grade->itemDelegate()->sizeHint(opcao, modelo()->index(1, quantidade));   // runs initStyleOption
    // No events are processed between setting the handler and this check, so the one sizeHint call
    // is what was recorded. The grab comes afterwards because painting calls the handler again.
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Quantidade")});
    // visualRect is relative to the viewport while grab() on the grid counts from the grid's
    // corner, so the rectangle is moved by the viewport's position.
    const QImage pintada = grade->grab(grade->visualRect(modelo()->index(1, quantidade)).translated(grade->viewport()->pos())).toImage();
    ASSERT_FALSE(pintada.isNull());
    // The pixel is taken near the top edge of the cell, where the background shows and not the
    // number's text.
    EXPECT_EQ(pintada.pixelColor(pintada.width() / 2, 2), QColor(Qt::yellow)) << "the handler's brush fills the cell";
}

TEST_F(FrameTabelaEmGrid, SetasNaBuscaMovemALinha)
{
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
    frame->qryEdicao.first();
    // The keys go to the search box, yet it is the dataset's row that moves.
    QTest::keyClick(frame->edtValor, Qt::Key_Down);
    EXPECT_EQ(frame->qryEdicao.recNo(), 2);
    QTest::keyClick(frame->edtValor, Qt::Key_Up);
    // The second Up is pressed on row 1 already and has to stay there.
    QTest::keyClick(frame->edtValor, Qt::Key_Up);
    EXPECT_EQ(frame->qryEdicao.recNo(), 1);
}

TEST_F(FrameTabelaEmGrid, LimparVoltaAoEstadoVazio)
{
    frame->Abrir(QStringLiteral("GrupoTeste"), false, QString());
    // A search is run first, so that the box, the rows and the condition have something to be
    // cleared of.
    buscar(QStringLiteral("porc"));
    frame->Limpar();
    EXPECT_FALSE(frame->qryEdicao.isActive());
    EXPECT_FALSE(frame->qryAuxiliar.isActive());
    EXPECT_TRUE(frame->edtValor->text().isEmpty());
    EXPECT_TRUE(frame->Info.isEmpty());
    // The grid drops its columns too, so nothing of the former table can be seen after Limpar.
    EXPECT_EQ(modelo()->columnCount(), 0);
}

}
