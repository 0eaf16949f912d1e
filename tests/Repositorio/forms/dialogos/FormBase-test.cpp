/*
 * Opens forms from routine rows of PrgAgr and follows them from creation to closing: the events
 * they run, the arguments passed, what happens on errors, the commit of a focused edit and the
 * Enter key. The base fixture inserts routine 1 and replaces the script executor with one that
 * logs events and arguments, so no interpreter runs unless a test clears that executor. Forms that
 * free themselves do so through deferred deletion, which Liberacoes must flush before a test can
 * tell whether they are gone. The keyboard fixture adds a form full of controls and needs its
 * window active, since focus decides the outcome.
 */
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/custom/LibCamposAgregados.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/janela/FormBase.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Delivers pending deleteLater requests at once, as no event loop is running to do it. Repeating
// the pass also covers deletions that are queued while others are carried out.
void Liberacoes()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Focus and key handling depend on an active window, so this waits for the window system to
// confirm it. A failed ASSERT returns from this function only; the calling test goes on.
void Ativar(QWidget *w)
{
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// Counts forms of derived classes too, hidden or visible. Comparing the count before and after an
// operation shows whether a form was left behind.
int FormsVivos()
{
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        n += qobject_cast<TFormBase *>(w) ? 1 : 0;
    return n;
}

class FormBaseTest : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        Criar(QStringLiteral("insert into PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, Parametros, Status, Titulo, Fonte) "
                             "values (1, 'Cadastro de clientes', 'VCL', 'Tela', "
                             "'Classe=TFormBase', 'Ativo', 'Clientes', 'begin end.')"));
        // The lambda captures the fixture, so TearDown has to put the previous executor back
        // before the fixture is destroyed.
        anterior = TCompiladorPascal::DefinirExecutor(
            [this](TCompiladorPascal &, const QString &evento, QVariantList *argumentos) {
                // Logged before the possible throw, so a failing event still appears in the list.
                eventos.append(evento);
                // An entry exists only for events that were given an argument list, which lets a
                // test tell a run without arguments from one with them. A later run without
                // arguments leaves the earlier entry in place.
                if (argumentos)
                    argumentosDe[evento] = *argumentos;
                if (evento == falhar)
                    throw EErro(QStringLiteral("Erro no script"));
                return true;
            });
        dono.setObjectName(QStringLiteral("MenuPrincipal"));
    }
    void TearDown() override
    {
        TCompiladorPascal::DefinirExecutor(std::move(anterior));
        // Forms still waiting for deletion go now, while the database module they were created
        // with is up.
        Liberacoes();
        ModuloConectado::TearDown();
    }

    // A null comDono means the fixture's own widget, so a form without an owner has to be made
    // through CriarFormBase directly. This overload would hide the inherited Criar that runs SQL,
    // hence the using declaration after it.
    TFormBase *Criar(int id = 1, const QVariantList &parametros = {}, int quantidade = 0,
                     const QString &solicitante = QStringLiteral("mniClientes"), QObject *comDono = nullptr)
    {
        return CriarFormBase(comDono ? comDono : &dono, id, parametros, quantidade, solicitante);
    }
    using ModuloConectado::Criar;

    QWidget dono;
    TCompiladorPascal::TExecutor anterior;
    QStringList eventos;
    QMap<QString, QVariantList> argumentosDe;
    // Name of the event that must throw in the replaced executor.
    QString falhar;
};

TEST_F(FormBaseTest, TheFormTakesItsRoutinesNameTitleAndEventsAndRunsThemOnCreateAndShow)
{
    std::unique_ptr<TFormBase> form(Criar(1, {7, QStringLiteral("SP")}, 2));
    // The words of the routine's name are capitalised and joined: Cadastro de clientes gives
    // CadastroDeClientes. The window title keeps the name as written, in brackets after the title
    // column.
    EXPECT_EQ(form->objectName(), QStringLiteral("CadastroDeClientes"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Clientes [Cadastro de clientes]"));
    ASSERT_NE(form->sbPainelBase, nullptr);
    EXPECT_EQ(form->sbPainelBase->objectName(), QStringLiteral("sbPainelBase"));
    EXPECT_EQ(ui::vclClassName(form->sbPainelBase), QStringLiteral("TScrollBox"));

    const auto &registrados = form->CompiladorPascal->Eventos();
    ASSERT_EQ(registrados.size(), 2u);
    EXPECT_EQ(registrados[0].ObterNome(), QStringLiteral("AoCriar"));
    EXPECT_EQ(registrados[0].ObterAssinatura(), QStringLiteral("Solicitante=String")) << "no declared parameters";
    EXPECT_EQ(registrados[0].ObterLegenda(), QStringLiteral("Ao criar"));
    EXPECT_EQ(registrados[1].ObterNome(), QStringLiteral("AoAbrir"));
    EXPECT_EQ(registrados[1].ObterAssinatura(), QString());
    EXPECT_EQ(registrados[1].ObterLegenda(), QStringLiteral("Ao abrir"));
    EXPECT_EQ(registrados[1].ObterControle(), form.get());

    EXPECT_EQ(eventos, QStringList{QStringLiteral("AoCriar")}) << "before the caller shows the form";
    const QVariantList args = argumentosDe.value(QStringLiteral("AoCriar"));
    // The list has a fixed size: the requester at 0 and 31 places for parameters. The two values
    // given fill 1 and 2, and the rest stay as invalid variants.
    ASSERT_EQ(args.size(), 32);
    EXPECT_EQ(args[0], QStringLiteral("mniClientes"));
    EXPECT_EQ(args[1], 7);
    EXPECT_EQ(args[2], QStringLiteral("SP"));
    EXPECT_FALSE(args[3].isValid());

    // AoAbrir runs inside show() itself, so the log can be checked without processing events.
    form->show();
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("AoCriar"), QStringLiteral("AoAbrir")}));
    EXPECT_FALSE(argumentosDe.contains(QStringLiteral("AoAbrir"))) << "AoAbrir runs without arguments";

    // The code editor runs one event on the open form.
    form->DispararEvento(QStringLiteral("AoAbrir"));
    // Fired by name, AoAbrir does receive the full list of 32, unlike when the form is shown.
    EXPECT_EQ(argumentosDe.value(QStringLiteral("AoAbrir")).size(), 32);
    EXPECT_THROW(form->DispararEvento(QStringLiteral("AoFechar")), EErro) << "an event the form never registered";
}

// On the interpreter: the declared parameters reach "AoCriar" by name, and a routine that
// writes the caption gets the routine's suffix back.
TEST_F(FormBaseTest, TheRoutineRunsItsEventsWithTheDeclaredParameters)
{
    // An empty executor hands the events to the interpreter. TearDown restores the previous one in
    // any case.
    TCompiladorPascal::DefinirExecutor({});
    db::Dataset rotina;
    rotina.setConnection(&ModuloDados->EmpresaAdm);
    rotina.setSql(QStringLiteral("insert into PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, Parametros, Status, Titulo, Fonte) "
                                 "values (2, 'Pedido rápido', 'VCL', 'Tela', :Parametros, 'Ativo', 'Pedido', :Fonte)"));
    // Each declared parameter is name~type~value, separated by a bar. Numérico becomes double and
    // Texto becomes String in the event's signature, and the values passed by the caller, 7.5 and
    // RJ, are used instead of 0 and SP.
    rotina.paramByName(QStringLiteral("Parametros"))
        .setValue(QStringLiteral("Classe=TFormBase,Parâmetros=Cliente~Numérico~0|UF~Texto~SP"));
    // The two events share the unit's variable: AoCriar stores what it received and AoAbrir copies
    // it to a tooltip, where the test can read it.
    rotina.paramByName(QStringLiteral("Fonte")).setValue(QStringLiteral(
        "unit PedidoRapido;\n"
        "var Recebido: string;\n"
        "procedure AoCriar(Solicitante: String; Cliente: double; UF: String);\n"
        "begin\n"
        "  Recebido := Solicitante + '/' + FloatToStr(Cliente) + '/' + UF;\n"
        "end;\n"
        "procedure AoAbrir;\n"
        "begin\n"
        "  sbPainelBase.ToolTip := Recebido;\n"
        "  PedidoRapido.Caption := 'sem sufixo';\n"
        "end;\n"
        "end."));
    rotina.execSQL();

    std::unique_ptr<TFormBase> form(Criar(2, {7.5, QStringLiteral("RJ")}, 2));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->CompiladorPascal->Eventos()[0].ObterAssinatura(),
              QStringLiteral("Solicitante=String,Cliente=double,UF=String"));
    form->show();
    // The 7.5 passed in comes out as 7,5 because FloatToStr writes a decimal comma here.
    EXPECT_EQ(form->sbPainelBase->toolTip(), QStringLiteral("mniClientes/7,5/RJ"));
    // Nothing of the caption set by the script survives; title and suffix are both as they were.
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Pedido [Pedido rápido]"));
}

TEST_F(FormBaseTest, TheFirstArgumentIsTheRequesterOrTheOwnersNameAndAtMost31ParametersFollow)
{
    // The values run from 1 to 40, so each argument equals its own position. Position 31 is the
    // last one kept, and 32 to 40 are dropped.
    QVariantList quarenta;
    for (int i = 1; i <= 40; ++i)
        quarenta.append(i);
    struct Caso {
        const char *como;
        QString solicitante;
        bool comDono;
        QVariant primeiro;
    };
    const Caso casos[] = {
        {"the requester's name", QStringLiteral("mniClientes"), true, QStringLiteral("mniClientes")},
        {"the owner's name", QString(), true, QStringLiteral("MenuPrincipal")},
        {"unset without either", QString(), false, QVariant()},
    };
    for (const Caso &caso : casos) {
        // Without this, a case whose event did not run would pass on the arguments of the case
        // before it.
        argumentosDe.clear();
        QObject semNome;
        std::unique_ptr<TFormBase> form(caso.comDono ? Criar(1, quarenta, 40, caso.solicitante)
                                                     : CriarFormBase(nullptr, 1, quarenta, 40, caso.solicitante));
        const QVariantList args = argumentosDe.value(QStringLiteral("AoCriar"));
        // Must stop the test, as the checks below index up to 31.
        ASSERT_EQ(args.size(), 32) << caso.como;
        EXPECT_EQ(args[0], caso.primeiro) << caso.como;
        EXPECT_EQ(args[1], 1) << caso.como;
        EXPECT_EQ(args[31], 31) << caso.como << ": extra parameters are dropped";
    }
}

TEST_F(FormBaseTest, AFailingStartFreesTheHalfBuiltFormAndPassesTheErrorOn)
{
    // Taken as a baseline because forms from elsewhere may still be alive.
    const int antes = FormsVivos();
    try {
        Criar(99);
        ADD_FAILURE() << "a routine that does not exist";
    } catch (const EErro &e) {
        EXPECT_TRUE(e.Mensagem().contains(QStringLiteral("99"))) << e.Mensagem().toStdString();
    }
    // The failed form is released by deferred deletion, so it would still be counted without this
    // flush.
    Liberacoes();
    EXPECT_EQ(FormsVivos(), antes);

    // Now the routine exists and the failure comes later, from the script, when the form is
    // already built.
    falhar = QStringLiteral("AoCriar");
    try {
        Criar(1);
        ADD_FAILURE() << "an error of AoCriar outside debugging";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Erro no script")) << "unchanged";
    }
    Liberacoes();
    EXPECT_EQ(FormsVivos(), antes);
    // Neither failure may show a message: reporting is up to the caller, who gets the exception.
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();
}

TEST_F(FormBaseTest, RoutinesOfClassTFormBaseOpenItOnceRegistered)
{
    // Clears the registered creator and keeps it, so the form can only come from the registration
    // made on the next line.
    const TCriadorDeFormBase antes = DefinirCriadorDeFormBase(nullptr);
    RegistrarFormBase();
    db::Dataset programa;
    programa.setConnection(&ModuloDados->EmpresaAdm);
    programa.setSql(QStringList{QStringLiteral("select * from PrgAgr where idPrgAgr=1")});
    programa.open();
    QStringList lista;
    std::unique_ptr<QWidget> janela(CriarFormDePrograma(programa, lista, &dono, {5}, 1, QStringLiteral("btnAbrir")));
    // Restored before the assertions: a failing ASSERT leaves the test early and would otherwise
    // leave the changed creator to later tests.
    DefinirCriadorDeFormBase(antes);
    auto *form = qobject_cast<TFormBase *>(janela.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->IdPrgAgr, 1);
    EXPECT_EQ(form->NomeSolicitante, QStringLiteral("btnAbrir"));
    EXPECT_EQ(argumentosDe.value(QStringLiteral("AoCriar")).value(1), 5);
}

TEST_F(FormBaseTest, ClosingCommitsTheFocusedEditAndFreesTheFormUnlessShownModally)
{
    Criar(QStringLiteral("insert into CLIENTE (CLIENTE, SIGLACLI) values (1, 'Antigo')"));
    db::Dataset clientes;
    clientes.setConnection(&ModuloDados->Empresa);
    clientes.setLockType(db::LockType::BatchOptimistic);
    clientes.setSql(QStringList{QStringLiteral("select CLIENTE, SIGLACLI from CLIENTE")});
    clientes.open();
    db::DataSource fonte(&clientes);

    // QPointer turns null when the form deletes itself. A unique_ptr would delete it a second
    // time.
    QPointer<TFormBase> form = Criar();
    auto *painel = form->sbPainelBase->widget();
    auto *layout = new QVBoxLayout(painel);
    auto *edtNome = new TDBEdicao(painel);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->DefinirDataSource(&fonte);
    edtNome->DefinirDataField(QStringLiteral("SIGLACLI"));
    layout->addWidget(edtNome);
    layout->addWidget(new QLineEdit(painel));
    Ativar(form);
    edtNome->setFocus();
    // With the old text selected, typing replaces it instead of adding to it.
    edtNome->selectAll();
    QTest::keyClicks(edtNome, QStringLiteral("Novo nome"));
    // Typing alone does not reach the field; the value moves only when the edit is committed,
    // which closing has to force because focus never left it.
    EXPECT_EQ(clientes.fieldByName(QStringLiteral("SIGLACLI")).asString(), QStringLiteral("Antigo"));

    EXPECT_TRUE(form->close());
    EXPECT_EQ(clientes.fieldByName(QStringLiteral("SIGLACLI")).asString(), QStringLiteral("Novo nome"));
    Liberacoes();
    EXPECT_FALSE(form) << "a form shown without a modal run frees itself";

    QPointer<TFormBase> modal = Criar();
    {
        // Shows and closes the form within the modal run, so the close happens while it counts as
        // modal.
        ui::ScopedModalRunner corredor([](QWidget *w) {
            w->show();
            w->close();
            return int(ui::ModalResult::Cancel);
        });
        ui::runModal(modal);
    }
    Liberacoes();
    ASSERT_TRUE(modal) << "whoever showed it modally frees it";
    // Still owned by the test. Had the close freed it, the code that ran it modally would be left
    // with a dangling pointer.
    delete modal;
}

// A form owned by another that has something to ask before it closes.
class FormQueRecusa : public TFormBase {
public:
    using TFormBase::TFormBase;
    bool recusar = true;
    int consultas = 0;

protected:
    // Returning false vetoes the close. The counter proves that each attempt asks exactly once.
    bool PodeFechar() override
    {
        ++consultas;
        return !recusar;
    }
};

TEST_F(FormBaseTest, AnOwnedFormThatRefusesStopsTheCloseWithoutAMessage)
{
    QPointer<TFormBase> form = Criar();
    // Owned by the first form, which is what makes its answer count when that form closes; it is
    // also deleted along with it.
    auto *filho = new FormQueRecusa(form);
    form->show();
    filho->show();
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(filho->consultas, 1);
    EXPECT_TRUE(presenter.texts().isEmpty()) << presenter.texts().join(u'\n').toStdString();

    // A refusal is not final: the same form can be closed later, and its owned form is asked
    // again.
    filho->recusar = false;
    EXPECT_TRUE(form->close());
    EXPECT_EQ(filho->consultas, 2);
    Liberacoes();
    EXPECT_FALSE(form);
}

// The controls are created in the order the tests walk them, since Qt's default tab order follows
// creation: first edit, the two edits of each page, grid, last edit.
class FormBaseTecladoTest : public FormBaseTest {
protected:
    void SetUp() override
    {
        FormBaseTest::SetUp();
        form.reset(Criar());
        auto *painel = form->sbPainelBase->widget();
        auto *layout = new QVBoxLayout(painel);
        auto edicao = [](QWidget *pai, const char *nome) {
            auto *e = new QLineEdit(pai);
            e->setObjectName(QString::fromLatin1(nome));
            return e;
        };
        primeiro = edicao(painel, "edtPrimeiro");
        layout->addWidget(primeiro);
        paginas = new QTabWidget(painel);
        for (int i = 0; i < 4; ++i) {
            auto *pagina = new QWidget;
            auto *l = new QVBoxLayout(pagina);
            paginaA[i] = edicao(pagina, "edtA");
            paginaB[i] = edicao(pagina, "edtB");
            l->addWidget(paginaA[i]);
            l->addWidget(paginaB[i]);
            paginas->addTab(pagina, QStringLiteral("Página %1").arg(i));
        }
        // Leaves a gap after the first page, so turning to the next visible page goes from 0 to 2.
        paginas->setTabVisible(1, false);
        // The tab bar is not one of the stops these cases walk through.
        paginas->findChild<QTabBar *>()->setFocusPolicy(Qt::ClickFocus);
        layout->addWidget(paginas);

        // Row 0 has an empty first field and row 1 a filled one, the difference on which Enter in
        // the grid depends.
        modelo.setColumnCount(2);
        modelo.appendRow({new QStandardItem(), new QStandardItem(QStringLiteral("vazio à esquerda"))});
        modelo.appendRow({new QStandardItem(QStringLiteral("1")), new QStandardItem(QStringLiteral("Produto"))});
        grade = new QTableView(painel);
        grade->setModel(&modelo);
        // Gives a plain table view the class name of a VCL grid, so it can stand in for one.
        ui::setVclClassName(grade, QStringLiteral("TwwDBGrid"));
        layout->addWidget(grade);
        // Gives focus somewhere to go when Enter leaves the grid.
        ultimo = edicao(painel, "edtUltimo");
        layout->addWidget(ultimo);
        Ativar(form.get());
    }
    void TearDown() override
    {
        // The form goes first, while the executor and the database are still in place and before
        // the model its grid shows.
        form.reset();
        FormBaseTest::TearDown();
    }

    // Looks up the focused widget on each call, as the previous key may have moved focus.
    void Enter()
    {
        QWidget *foco = QApplication::focusWidget();
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, Qt::Key_Return);
    }

    std::unique_ptr<TFormBase> form;
    QLineEdit *primeiro = nullptr, *ultimo = nullptr;
    QLineEdit *paginaA[4] = {}, *paginaB[4] = {};
    QTabWidget *paginas = nullptr;
    QTableView *grade = nullptr;
    QStandardItemModel modelo;
};

TEST_F(FormBaseTecladoTest, EnterMovesOnAndTurnsToTheNextVisiblePageAtTheEndOfOne)
{
    primeiro->setFocus();
    Enter();
    EXPECT_EQ(QApplication::focusWidget(), paginaA[0]) << "Enter works as Tab";
    Enter();
    EXPECT_EQ(QApplication::focusWidget(), paginaB[0]);
    // paginaB is the last stop of its page, so this Enter turns the page and lands on the first
    // edit of the new one.
    Enter();
    EXPECT_EQ(paginas->currentIndex(), 2) << "the hidden page is skipped";
    EXPECT_EQ(QApplication::focusWidget(), paginaA[2]);
    paginaB[2]->setFocus();
    Enter();
    EXPECT_EQ(paginas->currentIndex(), 3);
    paginaB[3]->setFocus();
    Enter();
    EXPECT_EQ(paginas->currentIndex(), 3) << "on the last page focus moves normally";
    EXPECT_FALSE(paginas->isAncestorOf(QApplication::focusWidget()));
}

TEST_F(FormBaseTecladoTest, EnterLeavesTheGridOnlyFromTheSecondColumnOfARowWithoutItsFirstField)
{
    struct Caso {
        int linha, coluna;
        bool sai;
    };
    // Only (0,1) leaves: second column and an empty first field. (0,0) is in the first column, and
    // in (1,1) the first field holds 1.
    const Caso casos[] = {{0, 1, true}, {0, 0, false}, {1, 1, false}};
    for (const Caso &caso : casos) {
        // Focus is set again each round because the leaving case takes it off the grid.
        grade->setFocus();
        grade->setCurrentIndex(modelo.index(caso.linha, caso.coluna));
        Enter();
        if (caso.sai) {
            EXPECT_NE(QApplication::focusWidget(), grade) << caso.linha << ',' << caso.coluna;
            // Leaving also returns the current cell to the first column, so coming back starts the
            // row afresh.
            EXPECT_EQ(grade->currentIndex().column(), 0);
        } else {
            EXPECT_EQ(QApplication::focusWidget(), grade) << caso.linha << ',' << caso.coluna;
            EXPECT_EQ(grade->currentIndex().column(), caso.coluna) << "the grid handles Enter";
        }
    }
}

TEST_F(FormBaseTecladoTest, OtherKeysPassUntouched)
{
    primeiro->setFocus();
    QTest::keyClicks(primeiro, QStringLiteral("abc"));
    QTest::keyClick(primeiro, Qt::Key_Tab);
    // Letters must reach the edit unchanged, and Tab goes to the same field that Enter would.
    EXPECT_EQ(primeiro->text(), QStringLiteral("abc"));
    EXPECT_EQ(QApplication::focusWidget(), paginaA[0]);
}

}
