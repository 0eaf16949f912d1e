// The Pascal and SQL editors of the routines: an event's procedure found or added, saving that
// compiles without running, the closing question, the search's warning; the SQL editor's runs,
// its routine's object made again or kept, and who may open it.
#include "Repositorio/custom/EdicaoDeCodigo.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Customizacao.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "Repositorio/script/Evento.h"
#include "platform/ui/CodeEditor.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextBlock>
#include <memory>

namespace {

using testes_custom::Comando;
using testes_custom::MensagemDe;
using testes_custom::Numero;

// The line the editor puts after a procedure it adds: two slashes and 75 dashes, 77 characters in
// all. It must match the editor's own line exactly, as the test compares the end of the text.
const QString Separador = QStringLiteral("//") + QString(75, u'-');

// Gives the editors an owner widget and reads the routine's row back from PrgAgr, so that the
// stored source and status can be compared with what the window shows.
class EdicaoDeCodigo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        dono.setObjectName(QStringLiteral("Repositorio"));
    }
    void TearDown() override
    {
        // Editors that a test left open are owned by the application and would outlive it. They
        // are deleted before the base class takes down what it set up.
        for (QObject *o : ui::ownedComponents(qApp))
            if (qobject_cast<TEdicaoDeCodigo *>(o))
                delete o;
        ModuloConectado::TearDown();
    }

    // The whole line the caret is on, wherever in the line it stands.
    QString Linha(const TEdicaoDeCodigo &e)
    {
        return e.edtCodigo->textCursor().block().text();
    }
    QString Campo(const char *coluna, int id)
    {
        // Queries the table anew, so the answer is what the save wrote and not what the editor
        // holds. The column is pasted in as a name, which the tests give as a literal.
        auto q = Comando(QStringLiteral("select %1 from PrgAgr where idPrgAgr = %2").arg(QLatin1String(coluna)).arg(id));
        q->open();
        return q->field(0).asString();
    }

    // Together with the routine's id it is the key by which an open editor is found again.
    QWidget dono;
};

TEST_F(EdicaoDeCodigo, OEventoQueAUnitNaoTemGanhaSeuProcedimentoAntesDaUltimaLinha)
{
    // The source may hold a %1 where the name of the event's procedure goes. The first one has
    // none, and arg leaves it unchanged.
    const struct {
        const char *como, *fonte;
        bool acrescenta;
    } casos[] = {
        {"missing", "unit Frentes;\n\nend.", true},
        {"in capitals", "unit Frentes;\n\nPROCEDURE %1;\nbegin\n  x := 1;\nend;\n\nend.", false},
        {"a longer name only", "unit Frentes;\n\nprocedure %1Tudo;\nbegin\nend;\n\nend.", true},
    };
    for (const auto &caso : casos) {
        QWidget janela;
        janela.setObjectName(QStringLiteral("Frentes"));
        auto *host = new TCompiladorPascal(&janela);
        host->AcrescentarEvento(QStringLiteral("AoAbrir"), QString(), &janela, QStringLiteral("Ao abrir"));
        // The name is asked of the event instead of being written in the test, so the cases hold
        // whatever rule the host uses to build it.
        const QString procedimento = host->Eventos().front().ObterNome();
        // Where the procedure is already there its name is written in capitals: Pascal ignores
        // case, so the editor has to recognise it. In the third case the name is only the
        // beginning of a longer one, which must not count as found.
        const QString fonte = QString::fromUtf8(caso.fonte).arg(caso.acrescenta ? procedimento : procedimento.toUpper());
        host->DefinirFonte(fonte);
        TEdicaoDeCodigoPascal *e = ExecutarEdicaoDeCodigoPascal(*host, &host->Eventos().front());
        const QString texto = e->edtCodigo->toPlainText();
        if (caso.acrescenta) {
            // The expected end is the declaration, begin, an empty line, end; and the separator,
            // all above the unit's closing "end.". Placed after that line, the procedure would be
            // outside the unit.
            EXPECT_TRUE(texto.endsWith(host->Eventos().front().ObterDeclaracao() + QStringLiteral("\nbegin\n\nend;\n") +
                                       Separador + QStringLiteral("\nend.")))
                << caso.como << ": " << texto.toStdString();
            EXPECT_EQ(Linha(*e), QString()) << caso.como << ": the caret on the body's empty line";
        } else {
            EXPECT_EQ(texto, fonte) << caso.como;
            EXPECT_EQ(Linha(*e), QStringLiteral("  x := 1;")) << caso.como << ": the caret on the body";
        }
        // In the two cases that add a procedure the text already differs from the host's source,
        // yet saving stays off until the user changes something.
        EXPECT_FALSE(e->actSalvar->isEnabled()) << caso.como << ": what the editor added is no change";
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Pascal - Procedimento ''")) << caso.como;
        // Again while open: the same editor, nothing added twice.
        EXPECT_EQ(ExecutarEdicaoDeCodigoPascal(*host, &host->Eventos().front()), e) << caso.como;
        EXPECT_EQ(e->edtCodigo->toPlainText(), texto) << caso.como;
        // Deleted in each round, before janela and the host it edits go out of scope.
        delete e;
    }
}

TEST_F(EdicaoDeCodigo, SalvarGravaECompilaSemExecutarEFecharPerguntaAntes)
{
    // Marca starts empty and serves as a trace: a row in it can only come from the routine having
    // run.
    Criar(QStringLiteral("INSERT INTO PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, Status, Fonte, UsuarioFonte) VALUES "
                         "(7, 'Fechamento', 'Pascal', 'Pascal', 'Ativo', 'begin end.', 'admin');"
                         "CREATE TABLE Marca (N INT);"));
    TEdicaoDeCodigoPascal *e = ExecutarEdicaoDeCodigoPascal(&dono, 7, true);
    EXPECT_EQ(ObterEdicaoDeCodigoPascalAberta(&dono, 7), e);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Pascal - Procedimento 'Fechamento'"));
    // Its main block would write a row if it ran.
    const QString fonte = QStringLiteral("var Q: TObject;\nbegin\n  ExecutarSQL('insert into Marca values (1)');\nend.");
    e->edtCodigo->setPlainText(fonte);
    // Stops the test here if the new text did not switch saving on, since the checks of the stored
    // source below would then say nothing about the save.
    ASSERT_TRUE(e->actSalvar->isEnabled());
    // Emptied first, so that the texts read below come from this save alone.
    presenter.shown.clear();
    e->actSalvar->trigger();
    EXPECT_EQ(Campo("Fonte", 7), fonte);
    EXPECT_EQ(Numero(QStringLiteral("select count(*) from Marca")), 0) << "saving does not run the routine";
    // A save that compiles is silent; a message here would be a compile error, and its text is
    // printed with the failure.
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
    EXPECT_FALSE(e->actSalvar->isEnabled());

    // A source that does not compile is stored and its error told.
    e->edtCodigo->setPlainText(QStringLiteral("begin x := ; end."));
    e->actSalvar->trigger();
    EXPECT_FALSE(presenter.texts().isEmpty());
    EXPECT_TRUE(e->actSalvar->isEnabled()) << "the text still differs from the one last saved well";

    // Closing with a changed text asks; Cancel keeps window and text.
    e->edtCodigo->setPlainText(QStringLiteral("begin end. // mudado"));
    presenter.shown.clear();
    // The answer is queued before the close, because the question is asked and answered inside
    // close().
    presenter.answers = {ui::ModalResult::Cancel};
    // Shown first, or isVisible after the refused close would be false for a reason other than the
    // close.
    e->show();
    e->close();
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->edtCodigo->toPlainText(), QStringLiteral("begin end. // mudado"));
    // The whole list is compared, so the question must come once and with nothing else beside it.
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Gravar o comando que está na tela ?")});

    presenter.shown.clear();
    // The text on screen, "begin end. // mudado", has no x. The search returns false and warns as
    // well.
    EXPECT_FALSE(e->Localizar(QStringLiteral("x")));
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Texto 'x' não foi encontrado")});
    // The text is still unsaved at this point, yet after this call no editor is found for routine
    // 7.
    FecharEdicaoDeCodigoPascal(&dono, 7);
    EXPECT_FALSE(ObterEdicaoDeCodigoPascalAberta(&dono, 7));
}

TEST_F(EdicaoDeCodigo, LocalizarESubstituirAbremODialogoEAProximaRepeteSuasOpcoes)
{
    Criar(QStringLiteral("INSERT INTO PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, Status, Fonte, UsuarioFonte) VALUES "
                         "(8, 'Somas', 'Pascal', 'Pascal', 'Ativo', 'begin end.', 'admin');"));
    TEdicaoDeCodigoPascal *e = ExecutarEdicaoDeCodigoPascal(&dono, 8, true);
    e->show();
    e->edtCodigo->setPlainText(QStringLiteral("var Total, Totalizar: Integer;\nbegin\n  Total := Totalizar + Total;\nend."));
    QTextCursor c(e->edtCodigo->document());
    // Five steps from the start of "var Total" put the caret between the T and the o, so the
    // dialog has to take the whole word around it and not just what follows.
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 5); // inside "Total"
    // The cursor is a copy: moving it does nothing in the editor until it is set back.
    e->edtCodigo->setTextCursor(c);

    // Replacing starts from the word at the caret, every whole word of it replaced.
    e->actSubstituir->trigger();
    ASSERT_TRUE(e->dlgLocalizar->isVisible());
    EXPECT_EQ(e->dlgLocalizar->windowTitle(), QStringLiteral("Substituir"));
    EXPECT_EQ(e->dlgLocalizar->findEdit->text(), QStringLiteral("Total"));
    // Whole words keep Totalizar from becoming Somaizar. Of the five places where "Total" occurs,
    // the three that stand alone are replaced and the two inside Totalizar stay.
    e->dlgLocalizar->wholeWordsBox->setChecked(true);
    e->dlgLocalizar->caseBox->setChecked(true);
    e->dlgLocalizar->replaceEdit->setText(QStringLiteral("Soma"));
    e->dlgLocalizar->replaceAllButton->click();
    EXPECT_EQ(e->edtCodigo->toPlainText(), QStringLiteral("var Soma, Totalizar: Integer;\nbegin\n  Soma := Totalizar + Soma;\nend."));
    e->dlgLocalizar->closeButton->click();
    EXPECT_FALSE(e->dlgLocalizar->isVisible());

    // F3 repeats the dialog's search, with its options: no whole word "Total" is left.
    presenter.shown.clear();
    // Totalizar still contains "Total", so this finds nothing only if the whole word option chosen
    // in the dialog is carried over to the repeated search.
    EXPECT_FALSE(e->LocalizarProxima());
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Texto 'Total' não foi encontrado")});

    e->actLocalizar->trigger();
    EXPECT_EQ(e->dlgLocalizar->windowTitle(), QStringLiteral("Localizar"));
    // The same dialog serves both actions; opened for searching, it must hide the replacement box
    // that the earlier use had shown.
    EXPECT_FALSE(e->dlgLocalizar->replaceEdit->isVisible());
    e->dlgLocalizar->findEdit->setText(QStringLiteral("totalizar"));
    // With case off, "totalizar" has to find "Totalizar". The whole word option is still on from
    // before and does not get in the way, as the full word is searched.
    e->dlgLocalizar->caseBox->setChecked(false);
    e->dlgLocalizar->findNextButton->click();
    EXPECT_EQ(e->edtCodigo->textCursor().selectedText(), QStringLiteral("Totalizar"));
    e->edtCodigo->moveCursor(QTextCursor::End);
    // From the end there is nothing ahead, so the search goes on from the top. It meets the
    // Totalizar of the first line before the one of the third, and caretLine counts from 1.
    EXPECT_TRUE(e->LocalizarProxima()) << "round from the end";
    EXPECT_EQ(e->edtCodigo->caretLine(), 1);

    // The colours chosen are kept in the window's settings text.
    auto anterior = ui::CodeColorsDialog::chooser;
    ui::CodeColorsDialog cores(e->edtCodigo);
    // Answers with a fixed colour, so no colour window opens and waits for a user.
    ui::CodeColorsDialog::chooser = [](const QColor &, QWidget *) { return QColor(QStringLiteral("#0a0b0c")); };
    cores.choose(ui::CodeEditor::Token::Keyword);
    // Choosing changes the colour in the dialog; applying is the step that hands it to the editor,
    // whose settings text is read below.
    cores.apply();
    ui::CodeColorsDialog::chooser = anterior;
    EXPECT_TRUE(e->edtCodigo->colorSettings().contains(QStringLiteral("Keyword=#0a0b0c")));
    e->edtCodigo->setPlainText(QStringLiteral("begin end."));
    e->TirarInstantaneo();
    FecharEdicaoDeCodigoPascal(&dono, 8);
}

TEST_F(EdicaoDeCodigo, OMenuEditarRecortaColaExcluiEDesfazNoCodigo)
{
    Criar(QStringLiteral("INSERT INTO PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, Status, Fonte, UsuarioFonte) VALUES "
                         "(9, 'Edita', 'Pascal', 'Pascal', 'Ativo', 'begin end.', 'admin');"));
    TEdicaoDeCodigoPascal *e = ExecutarEdicaoDeCodigoPascal(&dono, 9, true);
    e->show();
    // Setting the whole text also clears the undo history, which is why undo is expected to be off
    // just below.
    e->edtCodigo->setPlainText(QStringLiteral("begin Soma; end."));
    EXPECT_FALSE(e->actCopiar->isEnabled()) << "nothing selected";
    EXPECT_FALSE(e->actDesfazer->isEnabled()) << "a loaded text has nothing to undo";

    QTextCursor c(e->edtCodigo->document());
    c.setPosition(6);
    // "begin " takes positions 0 to 5, so the S of Soma is at 6 and position 11 falls just after
    // the semicolon.
    c.setPosition(11, QTextCursor::KeepAnchor); // "Soma;"
    e->edtCodigo->setTextCursor(c);
    EXPECT_TRUE(e->actRecortar->isEnabled());
    e->actRecortar->trigger();
    // The spaces on both sides of the cut word remain, hence two of them before "end.".
    EXPECT_EQ(e->edtCodigo->toPlainText(), QStringLiteral("begin  end."));
    EXPECT_TRUE(e->actDesfazer->isEnabled());
    e->edtCodigo->moveCursor(QTextCursor::End);
    // Pastes what the cut left on the clipboard, at the end where the caret now is.
    e->actColar->trigger();
    EXPECT_EQ(e->edtCodigo->toPlainText(), QStringLiteral("begin  end.Soma;"));

    e->actSelecionarTudo->trigger();
    EXPECT_EQ(e->edtCodigo->textCursor().selectedText(), QStringLiteral("begin  end.Soma;"));
    e->actExcluir->trigger();
    EXPECT_TRUE(e->edtCodigo->toPlainText().isEmpty());
    // One undo takes back only the last deletion. The cut and the paste before it stay, so the
    // text returns with Soma; at the end.
    e->actDesfazer->trigger();
    EXPECT_EQ(e->edtCodigo->toPlainText(), QStringLiteral("begin  end.Soma;"));

    e->edtCodigo->setPlainText(QStringLiteral("begin end."));
    e->TirarInstantaneo();
    FecharEdicaoDeCodigoPascal(&dono, 9);
}

TEST_F(EdicaoDeCodigo, OEditorSQLAvulsoRodaOTextoEEhSoDoAdministrador)
{
    // Without a file name the title shows the <Sem nome> mark instead.
    TEdicaoDeCodigoSQL *e = AbrirEditorSQLAvulso(QString());
    EXPECT_EQ(e->windowTitle(), QStringLiteral("SQL - [<Sem nome>]"));
    // A null mensagem means that the run must fail. The order matters: the second command creates
    // the table that the third reads, and that select, having no rows, is reported like a command
    // without a result and shows no grid.
    const struct {
        const char *comando, *mensagem;
        bool grade;
    } casos[] = {
        {"select 1 as A union all select 2", "2 linhas lidas", true},
        {"create table Avulsa (A int)", "Comando executado com sucesso", false},
        {"select A from Avulsa", "Comando executado com sucesso", false},
        {"select * from NaoExiste", nullptr, false},
    };
    for (const auto &caso : casos) {
        e->edtCodigo->setPlainText(QString::fromUtf8(caso.comando));
        const bool rodou = e->Executar(false);
        EXPECT_EQ(rodou, caso.mensagem != nullptr) << caso.comando;
        if (caso.mensagem)
            EXPECT_EQ(e->edtMsg->toPlainText(), QString::fromUtf8(caso.mensagem)) << caso.comando;
        else
            EXPECT_FALSE(e->edtMsg->toPlainText().isEmpty()) << caso.comando << ": the error is in the messages";
        // All the commands run in one window, so this also checks that the grid opened by the
        // first is hidden again by the second.
        EXPECT_EQ(e->pgcResultado->isTabVisible(e->pgcResultado->indexOf(e->tbsResultado)), caso.grade) << caso.comando;
    }

    // Its first save asks for a file; none given saves nothing.
    e->PedirNomeDoArquivo = [] { return QString(); };
    e->Salvar();
    EXPECT_TRUE(e->Modificado());
    const QString arquivo = tmp.caminho(QStringLiteral("consulta.sql"));
    e->PedirNomeDoArquivo = [arquivo] { return arquivo; };
    e->Salvar();
    EXPECT_FALSE(e->Modificado());
    // Once saved, the window takes the file's full path as its title.
    EXPECT_EQ(e->windowTitle(), QStringLiteral("SQL - [") + arquivo + u']');

    // The operator is kept because the module is shared beyond this test, and it is put back at
    // the end.
    const QString operador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    EXPECT_EQ(MensagemDe([] { AbrirEditorSQLAvulso(QString()); }), QStringLiteral("Somente um administrador pode usar o editor SQL"));
    // This test inserts no routine 1, and the answer must still be the one about the
    // administrator: the user is checked before the routine is looked for.
    EXPECT_EQ(MensagemDe([this] { AbrirEdicaoDeCodigoSQL(&dono, 1, nullptr); }),
              QStringLiteral("Somente um administrador pode usar o editor SQL"));
    ModuloDados->UsuarioOperador = operador;
}

TEST_F(EdicaoDeCodigo, ARotinaSQLRefazSeuObjetoOuMantemOAnteriorEFicaInativa)
{
    // The stored source starts with this header, down to the comment that marks where the editable
    // part begins; the body is appended to it through the %1 of the insert.
    const QString cabecalho = QStringLiteral("CREATE VIEW dbo.[VFrentes]\nAS  /*Não alterar o código até esta linha inclusive*/\n");
    Criar(QStringLiteral("INSERT INTO PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, Status, Fonte) VALUES "
                         "(5, 'VFrentes', 'SQL', 'Vista', 'Ativo', '%1select 1 as X'), "
                         "(6, 'stpFrentes', 'SQL', 'Procedimento', 'Ativo', '');")
              .arg(cabecalho));
    TEdicaoDeCodigoSQL *e = AbrirEdicaoDeCodigoSQL(&dono, 5, nullptr);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("SQL - Procedimento 'VFrentes'"));
    EXPECT_TRUE(e->edtCodigo->toPlainText().endsWith(QStringLiteral("select 1 as X"))) << e->edtCodigo->toPlainText().toStdString();
    // Asking again gives the window already open, so two editors cannot hold different texts of
    // the same routine.
    EXPECT_EQ(AbrirEdicaoDeCodigoSQL(&dono, 5, nullptr), e) << "one editor per routine and owner";

    e->Substituir(QStringLiteral("select 1 as X"), QStringLiteral("select 2 as X"));
    e->Salvar();
    // The test puts only the routine's row in PrgAgr and never creates the view itself. A 2 read
    // from it shows that saving made the object from the new text.
    EXPECT_EQ(Numero(QStringLiteral("select X from VFrentes")), 2);
    EXPECT_EQ(Campo("Status", 5), QStringLiteral("Ativo"));
    EXPECT_TRUE(Campo("Fonte", 5).endsWith(QStringLiteral("select 2 as X")));

    // The misspelt keyword makes the new definition fail, after the earlier one has already been
    // built.
    e->Substituir(QStringLiteral("select 2 as X"), QStringLiteral("selec 3 as X"));
    e->Salvar();
    // A save that dropped the old view and then failed to create the new one would leave nothing
    // to select from; the former result must still come back.
    EXPECT_EQ(Numero(QStringLiteral("select X from VFrentes")), 2) << "the view that was there stays";
    // The row tells of the failure too: the routine turns inactive although its previous view
    // still answers.
    EXPECT_EQ(Campo("Status", 5), QStringLiteral("Inativo"));
    EXPECT_FALSE(e->edtMsg->toPlainText().isEmpty());

    FecharEdicaoDeCodigoSQL(&dono, 5);
    EXPECT_FALSE(ObterEdicaoDeCodigoSQLAberta(&dono, 5));

    // A procedure has no form in this database: refused, naming it.
    TEdicaoDeCodigoSQL *p = AbrirEdicaoDeCodigoSQL(&dono, 6, nullptr);
    // Refusal is a false result with its reason in the message box, not an exception.
    EXPECT_FALSE(p->Executar(true));
    EXPECT_TRUE(p->edtMsg->toPlainText().contains(QStringLiteral("procedimentos armazenados"))) << p->edtMsg->toPlainText().toStdString();
    FecharEdicaoDeCodigoSQL(&dono, 6);
}

}
