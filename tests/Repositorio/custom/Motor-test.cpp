// The engine on the windows of the system: which routine a window takes, inactive routines,
// debug mode and its title, forced closing and the tables the customisation offers.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "support/ModuloConectado.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/janela/DesenharPainel.h"
#include "Repositorio/forms/janela/FormBase.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/controles/MemoEdit.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/WidgetEvents.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QEvent>
#include <QPointer>
#include <memory>

namespace {

// Shared fixture. SetUp registers the customisation once the base has set itself up, Rotina seeds
// a row in PrgAgr and Abrir starts a window against whatever the database then holds. The routine
// is chosen while Abrir runs, so a test has to store its routine and menu option before calling
// it.
class Motor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
    }
    static int Rotina(const QString &nome, const QString &titulo, const QString &status = QStringLiteral("Ativo"))
    {
        // The three-argument arg() fills all the places in one pass, so a percent sign inside a
        // name or title is not taken for another place. The values go into the SQL text as they
        // are, so callers pass text without apostrophes.
        Criar(QStringLiteral("INSERT INTO PrgAgr (Nome, Titulo, Linguagem, Tipo, Status, Fonte) VALUES ('%1', '%2', 'VCL', "
                             "'Edição', '%3', 'begin end.')")
                  .arg(nome, titulo, status));
        db::Dataset q(QStringLiteral("q"));
        q.setConnection(&ModuloDados->Empresa);
        // The new id is read back as the highest one in the table, which holds as long as ids grow
        // and nothing else inserts between the two statements.
        q.setSql(QStringLiteral("select max(idPrgAgr) from PrgAgr"));
        q.open();
        return q.field(0).asInteger();
    }
    // A standard window as a menu item opens it: a requester without routine.
    static std::unique_ptr<TJanela> Abrir(const QString &nome, QObject *chamador = nullptr)
    {
        auto solicitante = std::make_unique<TSolicitante>();
        // The requester is filled before the move, because afterwards the window owns it and it is
        // reached through janela->Solicitante.
        solicitante->Nome = QStringLiteral("itmEdicaoPais");
        solicitante->Componente = chamador;
        auto janela = std::make_unique<TJanela>(nullptr, false, std::move(solicitante));
        // The name has to be set before InicializarCustomizacao, since the stored option is looked
        // up by it. With a routine found, the window may come back under another name: EdicaoPais
        // becomes Pais.
        janela->setObjectName(nome);
        // The unique_ptr owns the window, so an ordinary close must not delete it as well. A
        // forced close frees it all the same, which is why the tests that force one call release()
        // first.
        janela->LiberarAoFechar = false;
        // This throws EAbort when the routine is inactive and debug mode is off. The unique_ptr
        // then destroys the half-started window and the caller receives nothing.
        janela->InicializarCustomizacao();
        return janela;
    }
};

TEST_F(Motor, AJanelaPadraoTomaARotinaGuardadaParaOMenuPrincipal)
{
    // Without an option the window runs as built, silently.
    auto simples = Abrir(QStringLiteral("EdicaoPais"));
    EXPECT_EQ(simples->Solicitante->IdPrograma, 0);
    EXPECT_FALSE(simples->CompiladorPascal);

    const int id = Rotina(QStringLiteral("Pais"), QStringLiteral("Países especiais"));
    GravarIdPrgAgrChamadoDoMenuPrincipal(QStringLiteral("EdicaoPais"), id);
    EXPECT_EQ(ObterIdPrgAgrChamadoDoMenuPrincipal(QStringLiteral("EdicaoPais")), id);
    // A second instance is named "_1" and finds the same option.
    auto janela = Abrir(QStringLiteral("EdicaoPais_1"));
    EXPECT_EQ(janela->Solicitante->IdPrograma, id);
    ASSERT_TRUE(janela->CompiladorPascal);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Países especiais [Pais]"));
    EXPECT_FALSE(janela->LibCamposAgregados->EmModoDeDepuracao());
    EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();

    // A routine deleted since: back to 0, no word.
    Criar(QStringLiteral("DELETE FROM PrgAgr WHERE idPrgAgr = %1").arg(id));
    auto orfa = Abrir(QStringLiteral("EdicaoPais"));
    EXPECT_EQ(orfa->Solicitante->IdPrograma, 0);
    EXPECT_TRUE(presenter.shown.empty());

    // Not a number: none.
    GravarValorDeOpcao(QStringLiteral("EdicaoPaisChamadoDoMenuPrincipal"), QStringLiteral("id"), QStringLiteral("x"));
    EXPECT_EQ(ObterIdPrgAgrChamadoDoMenuPrincipal(QStringLiteral("EdicaoPais")), 0);
}

TEST_F(Motor, RotinaInativaSoRodaEmModoDeDepuracao)
{
    const int id = Rotina(QStringLiteral("Pais"), QStringLiteral("Países especiais"), QStringLiteral("Inativo"));
    GravarIdPrgAgrChamadoDoMenuPrincipal(QStringLiteral("EdicaoPais"), id);
    // The window base abandons the window silently once the operator was told.
    EXPECT_THROW(Abrir(QStringLiteral("EdicaoPais")), EAbort);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.icon, ui::Icon::Error);
    EXPECT_EQ(presenter.shown[0].message.text,
              QStringLiteral("Esta rotina foi customizada com o nome 'Pais' e colocada como inativa"));

    // Opened from the repository, or from a window it opened: debug mode, and it runs.
    QObject repositorio;
    // Plain QObjects are enough: the repository is recognised by its VCL class name, and it is
    // reached from the button through the owner link set below. Without either of them the window
    // would count as opened from the menu and be refused.
    ui::setVclClassName(&repositorio, QStringLiteral("TLibAgr"));
    QObject botao;
    ui::setOwner(&botao, &repositorio);
    // The refusal above left its error in the list, and the check further down expects the debug
    // opening to show nothing.
    presenter.shown.clear();
    auto depurada = Abrir(QStringLiteral("EdicaoPais"), &botao);
    EXPECT_EQ(depurada->Solicitante->IdPrograma, id);
    EXPECT_TRUE(depurada->LibCamposAgregados->EmModoDeDepuracao());
    EXPECT_EQ(depurada->windowTitle(), QStringLiteral("Países especiais [Pais] (Em modo depuração)"));
    EXPECT_TRUE(depurada->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(presenter.shown.empty());

    auto filha = std::make_unique<TSolicitante>();
    // Debug mode is not handed down. The requester here is the debugged window itself, so the new
    // window runs in normal mode although its opener is in debug mode.
    filha->Componente = depurada.get();
    TJanela outra(nullptr, false, std::move(filha));
    outra.setObjectName(QStringLiteral("Outra"));
    outra.InicializarCustomizacao();
    auto *motor = qobject_cast<TLibCamposAgregados *>(ObterCustomizacao(&outra));
    ASSERT_TRUE(motor);
    EXPECT_FALSE(motor->EmModoDeDepuracao()) << "its requester is the window, not the repository";
}

TEST_F(Motor, TelaDeRotinaSemRotinaOuInativaNaoAbre)
{
    const int inativa = Rotina(QStringLiteral("Tela"), QStringLiteral("Tela"), QStringLiteral("Inativo"));
    struct Caso {
        int id;
        QString mensagem;
    };
    // Rotina returned the highest id, so an id 50 above it cannot exist. If the inactive routine
    // has id 7, the second case asks for 57 and expects 57 in the message.
    const Caso casos[] = {{inativa, QStringLiteral("Esta rotina foi colocada como inativa")},
                          {inativa + 50, QStringLiteral("Rotina com o número %1 não foi encontrada").arg(inativa + 50)}};
    for (const Caso &c : casos) {
        TFormBase form;
        try {
            // Here both refusals arrive as an exception that carries the message, unlike the
            // standard window, which shows the message and then throws EAbort. Reaching the next
            // line means the form opened, and that is the failure.
            form.Iniciar(c.id, {}, 0, {});
            ADD_FAILURE() << c.id;
        } catch (const std::exception &e) {
            EXPECT_TRUE(MensagemDaExcecao(e).startsWith(c.mensagem)) << MensagemDaExcecao(e).toStdString();
        }
    }
}

TEST_F(Motor, FechamentoForcado)
{
    auto janela = Abrir(QStringLiteral("EdicaoPais"));
    // Starting at -1 tells a runner that was never called apart from one that read Cancel.
    int resultado = -1;
    // The runner stands in for the modal loop: runModal hands it the window and takes its return
    // value as the result, so the test neither blocks nor needs an operator.
    ui::ScopedModalRunner executor([&](QWidget *w) {
        qobject_cast<TJanela *>(w)->ForcarFechamento();
        resultado = ui::modalResult(w);
        return resultado;
    });
    ui::runModal(janela.get());
    EXPECT_EQ(resultado, int(ui::ModalResult::Cancel));

    // The forced close frees the window by itself, even with LiberarAoFechar set to false by
    // Abrir. Ownership is released first, or the unique_ptr would delete the same window a second
    // time. The QPointer turns null when the window is destroyed.
    auto *livre = Abrir(QStringLiteral("EdicaoPais")).release();
    QPointer<TJanela> viva(livre);
    livre->show();
    livre->ForcarFechamento();
    // A deferred deletion waits for an event loop, and none runs in this test, so the pending
    // deletion is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viva) << "freed, whatever its own close would do";
}

TEST_F(Motor, TabelasPrincipaisSemAsProtegidas)
{
    // Each row stands for one case: Frente is a main table, FrenteItem is an item of it through
    // ITEM_DE, CorProduto is also listed as a characteristics table, and prgagr is in lower case
    // to show that the filter ignores case.
    Criar(QStringLiteral("INSERT INTO TabAgr (NUMERO, NOME, CHAVE) VALUES (1, 'Frente', 'idFrente');"
                         "INSERT INTO TabAgr (NUMERO, NOME, CHAVE, ITEM_DE, ITEM_CHAVE, ITEM_MODO) "
                         "VALUES (2, 'FrenteItem', 'idFrenteItem', 'Frente', 'fkFrente', '1-n');"
                         "INSERT INTO TabAgr (NUMERO, NOME) VALUES (3, 'CorProduto');"
                         "INSERT INTO [Características] ([idCaracterísticas], idTabela, Nome) VALUES (1, 'CorProduto', 'Cor');"
                         "INSERT INTO TabAgr (NUMERO, NOME) VALUES (4, 'prgagr');"));
    const QStringList nomes = ObterNomesDeTabelasPrincipais();
    EXPECT_TRUE(nomes.contains(QStringLiteral("Frente")));
    EXPECT_FALSE(nomes.contains(QStringLiteral("FrenteItem")));
    EXPECT_FALSE(nomes.contains(QStringLiteral("CorProduto"))) << "a characteristics table without added fields";
    // Dictionary tables with a key: a serial one, or the first field marked as the key.
    EXPECT_TRUE(nomes.contains(QStringLiteral("DocImagem")));
    EXPECT_TRUE(nomes.contains(QStringLiteral("País")));
    for (const QString &protegida : TabelasProtegidas())
        EXPECT_FALSE(nomes.contains(protegida, Qt::CaseInsensitive)) << protegida.toStdString();
    QStringList ordenados = nomes;
    ordenados.sort(Qt::CaseInsensitive);
    EXPECT_EQ(nomes, ordenados);
}

}

namespace {

// The repository's stand-in: windows opened by its components run in debug mode.
struct Repositorio {
    Repositorio()
    {
        ui::setVclClassName(&janela, QStringLiteral("TLibAgr"));
        ui::setOwner(&botao, &janela);
    }
    // The window is declared before the button, so the button is destroyed first and its owner is
    // still there at that moment. A test passes the address of botao to Abrir as the calling
    // component.
    QObject janela;
    QObject botao;
};

QStringList Opcoes(const QString &identificador)
{
    QStringList linhas;
    ModuloDados->LerOpcoes(identificador, linhas);
    return linhas;
}

// The stored dimension depends on the alignment: tamanho is the width of a left panel and the
// height for the other alignments, so 210 with Left is a width and 70 with Top a height. The
// parent window deletes the panel.
QWidget *Painel(QWidget *janela, const QString &nome, ui::Align alinhamento, int tamanho)
{
    auto *painel = new QWidget(janela);
    painel->setObjectName(nome);
    ui::setAlign(painel, alinhamento);
    if (alinhamento == ui::Align::Left)
        ui::setWidth(painel, tamanho);
    else
        ui::setHeight(painel, tamanho);
    return painel;
}

void Clicar(QWidget *controle, ui::MouseButton botao, ui::ShiftState shift)
{
    // The handler is called directly instead of posting a Qt event, so button and shift reach it
    // exactly as given. The caller has to keep them consistent, such as Right with ssRight.
    ui::events(controle).onMouseDown(controle, botao, shift, QPoint(4, 4));
}

}

// In debug mode closing the window stores its size and its aligned controls' (never the
// bases' own panels); the next opening applies them, a side panel cut to its parent's width
// less 60, and outside debug mode the stored size is also the least the window may shrink to.
TEST_F(Motor, DimensoesGuardadasEmModoDeDepuracao)
{
    const int id = Rotina(QStringLiteral("Pais"), QStringLiteral("Países especiais"));
    GravarIdPrgAgrChamadoDoMenuPrincipal(QStringLiteral("EdicaoPais"), id);
    Repositorio repositorio;
    {
        auto janela = Abrir(QStringLiteral("EdicaoPais"), &repositorio.botao);
        // The window has taken the routine's name, so its sizes are kept under Pais and not under
        // EdicaoPais.
        ASSERT_EQ(janela->objectName(), QStringLiteral("Pais"));
        auto *motor = qobject_cast<TLibCamposAgregados *>(janela->LibCamposAgregados);
        ASSERT_TRUE(motor && motor->EmModoDeDepuracao());
        EXPECT_EQ(motor->IdentificadorDasDimensoes(), QStringLiteral("PaisLibCamposAgregados"));
        Painel(janela.get(), QStringLiteral("pnLado"), ui::Align::Left, 210);
        Painel(janela.get(), QStringLiteral("pnAlto"), ui::Align::Top, 70);
        Painel(janela.get(), QStringLiteral("pnlInferior"), ui::Align::Bottom, 40);
        janela->resize(720, 530);
        janela->show();
        janela->close();
    }
    const QStringList guardadas = Opcoes(QStringLiteral("PaisLibCamposAgregados"));
    EXPECT_TRUE(guardadas.contains(QStringLiteral("Width=720"))) << guardadas.join(u',').toStdString();
    EXPECT_TRUE(guardadas.contains(QStringLiteral("Height=530")));
    EXPECT_TRUE(guardadas.contains(QStringLiteral("pnLado.Width=210")));
    EXPECT_TRUE(guardadas.contains(QStringLiteral("pnAlto.Height=70")));
    EXPECT_FALSE(guardadas.join(u',').contains(QStringLiteral("pnlInferior")));

    // These values replace what the first window saved, one case each. A width of 5000 is cut to
    // 640 - 60 = 580, abc is no number and leaves the height at 70, and the entry for pnlInferior
    // is ignored because that panel belongs to the bases.
    ModuloDados->GravarOpcoes(QStringLiteral("PaisLibCamposAgregados"),
                              {QStringLiteral("Width=640"), QStringLiteral("Height=480"), QStringLiteral("pnLado.Width=5000"),
                               QStringLiteral("pnAlto.Height=abc"), QStringLiteral("pnlInferior.Height=300")});
    auto janela = Abrir(QStringLiteral("EdicaoPais"));
    auto *motor = qobject_cast<TLibCamposAgregados *>(janela->LibCamposAgregados);
    ASSERT_TRUE(motor && !motor->EmModoDeDepuracao());
    QWidget *lado = Painel(janela.get(), QStringLiteral("pnLado"), ui::Align::Left, 210);
    QWidget *alto = Painel(janela.get(), QStringLiteral("pnAlto"), ui::Align::Top, 70);
    QWidget *inferior = Painel(janela.get(), QStringLiteral("pnlInferior"), ui::Align::Bottom, 40);
    // The panels were created after Abrir had started the customisation, so the stored sizes are
    // applied by an explicit call once the controls exist.
    motor->AplicarDimensoesGuardadas();
    EXPECT_EQ(janela->size(), QSize(640, 480));
    EXPECT_EQ(janela->minimumSize(), QSize(640, 480));
    EXPECT_EQ(ui::bounds(lado).width(), 640 - 60);
    EXPECT_EQ(ui::bounds(alto).height(), 70) << "not a number: the size stays";
    EXPECT_EQ(ui::bounds(inferior).height(), 40);

    // Outside debug mode closing writes nothing.
    ModuloDados->GravarOpcoes(QStringLiteral("PaisLibCamposAgregados"), {});
    janela->show();
    janela->close();
    EXPECT_TRUE(Opcoes(QStringLiteral("PaisLibCamposAgregados")).isEmpty());
}

// The mouse entry answers administrators only. In debug mode a right click opens the
// customisation menu on the control (Shift+Ctrl: on the window); on a customised window a
// right click offers the routine in the repository, once there is a repository.
TEST_F(Motor, EntradaPeloMouse)
{
    const int id = Rotina(QStringLiteral("Pais"), QStringLiteral("Países especiais"));
    GravarIdPrgAgrChamadoDoMenuPrincipal(QStringLiteral("EdicaoPais"), id);
    Repositorio repositorio;
    auto depurada = Abrir(QStringLiteral("EdicaoPais"), &repositorio.botao);
    auto *motor = qobject_cast<TLibCamposAgregados *>(depurada->LibCamposAgregados);
    ASSERT_TRUE(motor);
    QWidget *lado = Painel(depurada.get(), QStringLiteral("pnLado"), ui::Align::Left, 100);
    // The menu is connected twice, before and after the panel gets its VCL class name, so a
    // repeated call must leave the panel answering a click normally.
    motor->LigarMenuDeCustomizacao();
    ui::setVclClassName(lado, QStringLiteral("TPanel"));
    motor->LigarMenuDeCustomizacao();
    depurada->show();
    Clicar(lado, ui::MouseButton::Left, ui::ssLeft);
    EXPECT_FALSE(motor->ppmFormAgr()->isVisible());
    Clicar(lado, ui::MouseButton::Right, ui::ssRight);
    EXPECT_TRUE(motor->ppmFormAgr()->isVisible());
    EXPECT_EQ(motor->AlvoDoMenu(), lado);
    motor->ppmFormAgr()->hide();
    Clicar(lado, ui::MouseButton::Right, ui::ssRight | ui::ssShift | ui::ssCtrl);
    EXPECT_EQ(motor->AlvoDoMenu(), depurada.get());
    motor->ppmFormAgr()->hide();

    // A window's own handler still runs first, and a second start does not chain twice.
    int proprios = 0;
    auto propria = Abrir(QStringLiteral("EdicaoPais"));
    // set() puts the test's handler in place after Abrir, so Iniciar has to run again to chain the
    // engine's handler with it. The second Iniciar must recognise its own link, and one click
    // still counts 1.
    ui::events(propria.get()).onMouseDown.set([&](QWidget *, ui::MouseButton, ui::ShiftState, QPoint) { ++proprios; });
    propria->LibCamposAgregados->Iniciar(propria.get(), &propria->Solicitante->IdPrograma);
    propria->LibCamposAgregados->Iniciar(propria.get(), &propria->Solicitante->IdPrograma);
    Clicar(propria.get(), ui::MouseButton::Left, ui::ssLeft);
    EXPECT_EQ(proprios, 1);

    // No repository yet: nothing to ask.
    Clicar(propria.get(), ui::MouseButton::Right, ui::ssRight);
    EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
    int aberta = 0;
    DefinirAbrirRepositorioDeCustomizacao([&](int rotina) { aberta = rotina; });
    // Answers are queued before the click because the question is asked and answered inside the
    // handler. With No the opener is not called and aberta stays 0.
    presenter.answers << ui::ModalResult::No;
    Clicar(propria.get(), ui::MouseButton::Right, ui::ssRight);
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("Mostrar rotina de customização usada para esta tela ?"));
    EXPECT_EQ(aberta, 0);
    presenter.answers << ui::ModalResult::Yes;
    // Yes closes the window by force and frees it, so the unique_ptr gives it up beforehand and
    // the QPointer reports its end.
    QPointer<TJanela> viva(propria.release());
    viva->show();
    Clicar(viva, ui::MouseButton::Right, ui::ssRight);
    EXPECT_EQ(aberta, id);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(viva) << "closed by force to open again with the routine";

    // Anyone else's click is a click.
    ConectarComo(QStringLiteral("pedro"), QStringLiteral("Pedro#2024x"));
    presenter.shown.clear();
    auto outra = Abrir(QStringLiteral("EdicaoPais"));
    Clicar(outra.get(), ui::MouseButton::Right, ui::ssRight);
    EXPECT_TRUE(presenter.shown.empty());
    // The registered function refers to the local variable aberta, so it is removed before the
    // test returns.
    DefinirAbrirRepositorioDeCustomizacao(nullptr);
}

// A routine asks a panel of its window to take its stored redesign again.
TEST_F(Motor, RotinaRedesenhaUmPainel)
{
    const int id = Rotina(QStringLiteral("Pais"), QStringLiteral("Países especiais"));
    // The source is changed before the window opens, because the routine is loaded during Abrir.
    Criar(QStringLiteral("UPDATE PrgAgr SET Fonte = 'procedure AoAbrir; begin pnLado.Redesenhar; end; begin end.' "
                         "WHERE idPrgAgr = %1").arg(id));
    GravarIdPrgAgrChamadoDoMenuPrincipal(QStringLiteral("EdicaoPais"), id);
    auto janela = Abrir(QStringLiteral("EdicaoPais"));
    ASSERT_TRUE(janela->CompiladorPascal);
    QWidget *lado = Painel(janela.get(), QStringLiteral("pnLado"), ui::Align::Left, 200);
    auto *rotulo = new QLabel(QStringLiteral("Nome"), lado);
    rotulo->setObjectName(QStringLiteral("lblNome"));
    ui::setBounds(rotulo, QRect(50, 12, 80, 17));
    // The redesign is taken while the label stands at 50. Moving it to 0 afterwards means that
    // only the stored redesign can bring 50 back.
    GravarRedesenho(ModuloDados->Empresa, id, QStringLiteral("pnLado"), ObterFonteDeRedesenho(lado));
    ui::setLeft(rotulo, 0);
    janela->show();
    EXPECT_EQ(ui::bounds(rotulo).left(), 50) << "the stored redesign is applied when the window opens";
    // The label is moved away again, so the last check depends on the script's Redesenhar and not
    // on what the opening already applied.
    ui::setLeft(rotulo, 0);
    EXPECT_TRUE(janela->CompiladorPascal->ExecutarEvento(QStringLiteral("AoAbrir"), nullptr, false));
    EXPECT_EQ(ui::bounds(rotulo).left(), 50);
}

// "Definir título": the routine's title edited on one line, stored with its line break, and
// the caption follows at once.
TEST_F(Motor, DefinirTituloGravaATituloDaRotina)
{
    const int id = Rotina(QStringLiteral("Pais"), QStringLiteral("Países especiais"));
    GravarIdPrgAgrChamadoDoMenuPrincipal(QStringLiteral("EdicaoPais"), id);
    auto janela = Abrir(QStringLiteral("EdicaoPais"));
    auto *motor = qobject_cast<TLibCamposAgregados *>(janela->LibCamposAgregados);
    ASSERT_TRUE(motor);
    QString mostrado;
    ui::ScopedModalRunner operador([&](QWidget *w) {
        auto *d = qobject_cast<TMemoEdit *>(w);
        // A dialog of another kind is cancelled, so it cannot hold up the test; mostrado would
        // then stay empty and the check below would fail.
        if (!d)
            return int(ui::ModalResult::Cancel);
        mostrado = d->edt->toPlainText();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Título"));
        // Selecting everything makes the typed text replace the old title instead of being added
        // to it.
        d->edt->selectAll();
        QTest::keyClicks(d->edt, QStringLiteral("Vendas"));
        QTest::keyClick(d->edt, Qt::Key_Return);
        EXPECT_EQ(d->edt->toPlainText(), QStringLiteral("Vendas")) << "Enter confirms, it breaks no line";
        return d->result();
    });
    motor->ipmDefinirTituloClick();
    EXPECT_EQ(mostrado, QStringLiteral("Países especiais"));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Vendas [Pais]"));
    db::Dataset q(QStringLiteral("q"));
    q.setConnection(&ModuloDados->Empresa);
    q.setSql(QStringLiteral("select Titulo from PrgAgr where idPrgAgr = %1").arg(id));
    q.open();
    // The title is read back from the table with its trailing line break, while the caption above
    // shows Vendas without it.
    EXPECT_EQ(q.field(0).asString(), QStringLiteral("Vendas\r\n"));
}
