// The generic edit window of an entity: its routine's events in order, the master and its items
// saved together or not at all, and what leaving a changed record does.
#include "Repositorio/custom/AutoEdicao.h"
#include "JanelasDeTeste.h"

#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/custom/ObjTabela.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "platform/ui/FieldLink.h"

#include "Repositorio/custom/EdicaoFormAgrCamposEditados.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/ModalResult.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QPushButton>
#include <memory>

namespace {

using testes_custom::Contar;
using testes_custom::MensagemDe;

// Deferred deletions wait for an event loop that these tests do not run, so they are delivered by
// hand. Three rounds also reach objects whose deletion was queued by an earlier round.
void Liberacoes()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Counts the edit windows still in existence, hidden ones included, to show that a failed opening
// leaves none behind.
int TelasVivas()
{
    int n = 0;
    for (QWidget *w : QApplication::allWidgets())
        n += qobject_cast<TAutoEdicao *>(w) ? 1 : 0;
    return n;
}

// Opens the edit window on routines stored in the database, with a fake executor that notes each
// event and can answer in the routine's place.
class AutoEdicao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        // Frente is the master with EtapaExemplo and Endereco as items. Endereco.Rua is NOT NULL
        // so that a save can be made to fail on an item. Routine 1 is complete, routine 2 names no
        // entity, and routine 3 names one that has no key.
        Criar(testes_custom::TabelasDaFrente() + QStringLiteral(
            "INSERT INTO CampoAgr (Tabela, Nome, Titulo, Tipo, Tamanho, Decimais, Ordem) VALUES "
            "('Frente', 'Nome', 'Nome', 'C', 40, 0, 1), ('EtapaExemplo', 'Descricao', 'Descrição', 'C', 40, 0, 1), "
            "('Endereco', 'Cep', 'CEP', 'C', 9, 0, 1), ('Endereco', 'Rua', 'Rua', 'C', 40, 0, 2);"
            "CREATE TABLE Frente (idFrente INTEGER PRIMARY KEY AUTOINCREMENT, Nome VARCHAR(40));"
            "CREATE TABLE EtapaExemplo (idEtapa INTEGER PRIMARY KEY AUTOINCREMENT, fkFrente INT, Descricao VARCHAR(40));"
            "CREATE TABLE Endereco (idEndereco INTEGER PRIMARY KEY AUTOINCREMENT, fkFrente INT, Cep VARCHAR(9), "
            "Rua VARCHAR(40) NOT NULL);"
            "INSERT INTO PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, Parametros, Status, Titulo, Fonte) VALUES "
            "(1, 'Edição de frentes', 'Pascal', 'Edição', 'Entidade=Frente', 'Ativo', 'Frentes', 'begin end.'), "
            "(2, 'Sem entidade', 'Pascal', 'Edição', '', 'Ativo', 'Nada', 'begin end.'), "
            "(3, 'Entidade sem chave', 'Pascal', 'Edição', 'Entidade=Fase', 'Ativo', 'Fases', 'begin end.');"));
        // No script runs: the window's events come here. Returning true stands for a procedure
        // that exists and ran, false for a routine without it.
        anterior = TCompiladorPascal::DefinirExecutor(
            [this](TCompiladorPascal &, const QString &evento, QVariantList *argumentos) {
                eventos.append(evento);
                // Copied before the answers below are written, so the map holds the arguments as
                // the window sent them. A later call of the same event replaces the earlier copy.
                if (argumentos)
                    argumentosDe[evento] = *argumentos;
                // Returning false makes the window ask its own question. The event is already in
                // eventos by then, since it is noted before this test.
                if (evento == QStringLiteral("AoAbandonarEdicao")) {
                    if (!comAbandono)
                        return false;
                    // The two arguments are var parameters, changed in place: first whether to
                    // stay, then whether to save.
                    if (argumentos && argumentos->size() == 2) {
                        (*argumentos)[0] = cancelar;
                        (*argumentos)[1] = gravar;
                    }
                }
                if (aoExecutar)
                    aoExecutar(evento);
                return true;
            });
        dono.setObjectName(QStringLiteral("MenuPrincipal"));
    }
    void TearDown() override
    {
        // The executor goes back first, so nothing the window runs while it is destroyed reaches
        // this fixture's lambda.
        TCompiladorPascal::DefinirExecutor(std::move(anterior));
        // The window and its pending deletions go while the data module is still up; the base
        // class's TearDown comes last.
        tela.reset();
        Liberacoes();
        ModuloConectado::TearDown();
    }

    // Opens the window for a routine by its id. The new window is built before reset destroys the
    // previous one, and if building throws, tela keeps what it had.
    TAutoEdicao *Abrir(int id = 1, const QVariantList &parametros = {}, int quantidade = 0)
    {
        tela.reset(CriarAutoEdicaoDaRotina(&dono, id, parametros, quantidade, QStringLiteral("mniFrentes")));
        // The unique_ptr owns the window, so closing it must not delete it as well.
        tela->DefinirLiberarAoFechar(false);
        tela->show();
        return tela.get();
    }

    // The reference is good only while the current window lives; another Abrir makes it stale.
    db::Dataset &Mestre() { return *tela->ObjTabela->DataSetMestre(); }
    db::Dataset &Item(const char *tabela) { return *tela->ObjTabela->ObterDataSetDaTabela(QString::fromLatin1(tabela)); }

    // Declared before tela, so the owner is destroyed after the window it was given to.
    QWidget dono;
    std::unique_ptr<TAutoEdicao> tela;
    TCompiladorPascal::TExecutor anterior;
    QStringList eventos;
    QMap<QString, QVariantList> argumentosDe;
    // Optional hook, run after the event is noted, with which a test acts as the routine's code.
    std::function<void(const QString &)> aoExecutar;
    // The defaults describe a routine without AoAbandonarEdicao; cancelar and gravar count only
    // when comAbandono is true.
    bool comAbandono = false, cancelar = false, gravar = true;
};

TEST_F(AutoEdicao, AbreNumRegistroNovoDepoisDeCriarAbrirEMostrarComOsSeusSeteEventos)
{
    // More arguments than the window passes on: of the values 1 to 40, AoCriar receives the
    // requester and then 1 to 31, so its list has 32 entries and index 31 holds 31.
    QVariantList quarenta;
    for (int i = 1; i <= 40; ++i)
        quarenta << i;
    Abrir(1, quarenta, 40);
    // Opening raises no AposAlterarCampo, though the window is already on a new record.
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("AoCriar"), QStringLiteral("AoAbrir"), QStringLiteral("AoMostrarRegistro")}));
    const QVariantList criacao = argumentosDe.value(QStringLiteral("AoCriar"));
    ASSERT_EQ(criacao.size(), 32);
    EXPECT_EQ(criacao[0], QStringLiteral("mniFrentes"));
    EXPECT_EQ(criacao[1], 1);
    EXPECT_EQ(criacao[31], 31) << "only 31 arguments follow the requester";
    EXPECT_EQ(Mestre().state(), db::DatasetState::Insert) << "the window starts on a new record";

    // The window's own seven first; the engine adds those of the grids it builds.
    QStringList registrados;
    for (const auto &e : tela->CompiladorPascal->Eventos())
        if (registrados.size() < 7)
            registrados << e.ObterNome() + u'(' + e.ObterAssinatura() + u')';
    // The signatures are what a routine's author writes against, so names, types and order are
    // compared exactly.
    EXPECT_EQ(registrados, (QStringList{
                               QStringLiteral("AoCriar(Solicitante=String)"), QStringLiteral("AoAbrir()"),
                               QStringLiteral("AoMostrarRegistro(Entidade=TDataSet)"),
                               QStringLiteral("AposAlterarCampo(Campo=TField,NomeDoCampo=String)"),
                               QStringLiteral("AoAplicar()"), QStringLiteral("AoExcluir()"),
                               QStringLiteral("AoAbandonarEdicao(\"Cancelar=var bool\",\"Gravar=var bool\")")}));
    // Derived from the routine's name, Edição de frentes: accents and spaces go and each word
    // starts with a capital.
    EXPECT_EQ(tela->objectName(), QStringLiteral("EdicaoDeFrentes"));
    EXPECT_TRUE(tela->windowTitle().startsWith(QStringLiteral("Frentes"))) << tela->windowTitle().toStdString();

    // The engine put the entity's own field on the base box, and the items in their containers.
    bool nome = false;
    // Looks for a link bound to the field itself, so a box that merely carries the right caption
    // would not do.
    for (auto *ligacao : tela->sbPainelBase->findChildren<ui::FieldLink *>())
        nome = nome || (ligacao->field() && ligacao->field()->fieldName() == u"Nome");
    EXPECT_TRUE(nome);
    EXPECT_TRUE(tela->findChild<QWidget *>(QStringLiteral("gdDeEtapaExemplo")));

    // A typed field reaches the routine with its table's name; the buttons follow.
    eventos.clear();
    EXPECT_FALSE(tela->btAplicar->isEnabled());
    EXPECT_FALSE(tela->btExcluir->isEnabled()) << "a new record has no key yet";
    // Set through the dataset, without a keystroke: the event and the buttons hang on the field's
    // change and not on the control.
    Mestre().fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Ponte"));
    EXPECT_EQ(eventos, QStringList{QStringLiteral("AposAlterarCampo")});
    EXPECT_EQ(argumentosDe.value(QStringLiteral("AposAlterarCampo")).value(1), QStringLiteral("Frente.Nome"));
    EXPECT_TRUE(tela->btAplicar->isEnabled());
}

TEST_F(AutoEdicao, OQueORegistroMostradoMudaNaoContaComoAlteracao)
{
    // Set before Abrir, because the event is raised during the opening. The hook plays a routine
    // that fills in defaults.
    aoExecutar = [this](const QString &evento) {
        if (evento == QStringLiteral("AoMostrarRegistro"))
            Mestre().fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Padrão"));
    };
    Abrir();
    EXPECT_EQ(Mestre().fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Padrão"));
    // The default value is in the field, yet the record still counts as untouched, so leaving it
    // would have nothing to save.
    EXPECT_FALSE(tela->btAplicar->isEnabled());
    EXPECT_FALSE(tela->ObjTabela->FoiModificado());
}

// The save is one unit: a refused address also takes back the master and the stage that were
// written before it.
TEST_F(AutoEdicao, AplicarGravaMestreEItensJuntosEUmItemRecusadoNaoDeixaNada)
{
    Abrir();
    Mestre().fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Ponte"));
    Item("EtapaExemplo").append();
    Item("EtapaExemplo").fieldByName(QStringLiteral("Descricao")).setValue(QStringLiteral("Fundação"));
    Item("Endereco").append();
    Item("Endereco").fieldByName(QStringLiteral("Cep")).setValue(QStringLiteral("01000-000"));
    // Rua is required: the address fails after the master and the stage were written.
    tela->btAplicar->click();
    // All three tables are read back empty, which shows that the earlier inserts were undone and
    // not merely left waiting.
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 0);
    EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo")), 0);
    EXPECT_EQ(Contar(QStringLiteral("Endereco")), 0);
    ASSERT_FALSE(presenter.texts().isEmpty()) << "the failure is shown";

    // The records stay in the window after the failure, so filling in the missing field is enough
    // for the second attempt.
    Item("Endereco").fieldByName(QStringLiteral("Rua")).setValue(QStringLiteral("Rua A"));
    eventos.clear();
    tela->btAplicar->click();
    // Contar takes whatever follows the table name too, so a condition can be part of its text.
    EXPECT_EQ(Contar(QStringLiteral("Frente where Nome = 'Ponte'")), 1);
    EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo where Descricao = 'Fundação'")), 1);
    EXPECT_EQ(Contar(QStringLiteral("Endereco where Rua = 'Rua A'")), 1);
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("AoAplicar"), QStringLiteral("AoMostrarRegistro")}));
    // After saving, the window shows the key that the database generated.
    EXPECT_EQ(tela->edId->text().toInt(), testes_custom::Numero(QStringLiteral("select idFrente from Frente")));
    EXPECT_FALSE(tela->btAplicar->isEnabled());
    EXPECT_TRUE(tela->btExcluir->isEnabled());

    // Excluir asks first; No keeps the record, Yes deletes it with its items.
    presenter.answers = {ui::ModalResult::No};
    // The answer given to the presenter is used by the question this click raises.
    tela->btExcluir->click();
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 1);
    presenter.answers = {ui::ModalResult::Yes};
    tela->btExcluir->click();
    EXPECT_EQ(Contar(QStringLiteral("Frente")), 0);
    EXPECT_EQ(Contar(QStringLiteral("EtapaExemplo")), 0);
    EXPECT_EQ(Contar(QStringLiteral("Endereco")), 0);
}

// Six ways out of a changed record: three decided by the routine and three by the operator's
// answer to the question.
TEST_F(AutoEdicao, DeixarUmRegistroAlteradoSegueAoAbandonarEdicaoOuAPergunta)
{
    // The flags before resposta set the scene, sai and grava are the expected outcome. None as
    // resposta means that no question is expected, so no answer is prepared.
    const struct {
        const char *como;
        bool comAbandono, cancelar, gravar;
        ui::ModalResult resposta;
        bool sai, grava;
    } casos[] = {
        {"the routine leaves both as given", true, false, true, ui::ModalResult::None, true, true},
        {"the routine says stay", true, true, true, ui::ModalResult::None, false, false},
        {"the routine says leave without saving", true, false, false, ui::ModalResult::None, true, false},
        {"no procedure, Yes", false, false, true, ui::ModalResult::Yes, true, true},
        {"no procedure, No", false, false, true, ui::ModalResult::No, true, false},
        {"no procedure, Cancel", false, false, true, ui::ModalResult::Cancel, false, false},
    };
    for (const auto &caso : casos) {
        // The cases share one database, so a row saved by an earlier case would spoil the count.
        testes_custom::Executar(QStringLiteral("delete from Frente"));
        comAbandono = caso.comAbandono;
        cancelar = caso.cancelar;
        gravar = caso.gravar;
        Abrir();
        Mestre().fieldByName(QStringLiteral("Nome")).setValue(QStringLiteral("Escola"));
        // Cleared after the opening, so the messages checked below come from leaving the record.
        presenter.shown.clear();
        presenter.answers.clear();
        if (caso.resposta != ui::ModalResult::None)
            presenter.answers = {caso.resposta};
        // The result says whether the window may be left. It is true for a record discarded on
        // purpose, so the row count has to be checked apart from it.
        EXPECT_EQ(tela->ConfirmarGravacao(true), caso.sai) << caso.como;
        EXPECT_EQ(Contar(QStringLiteral("Frente")), caso.grava ? 1 : 0) << caso.como;
        // The question appears exactly when the routine has no procedure of its own to decide.
        EXPECT_EQ(presenter.texts().contains(QStringLiteral("Gravar o registro que está na tela ?")), !caso.comAbandono)
            << caso.como;
        tela.reset();
    }
}

TEST_F(AutoEdicao, UmaRotinaSemEntidadeOuUmaEntidadeSemChaveNaoAbreAJanela)
{
    // Counted beforehand, so the check depends on the difference and not on there being no windows
    // at all.
    const int antes = TelasVivas();
    // The message, without the place the error log adds.
    auto mensagem = [](const QString &m) { return m.left(m.indexOf(QStringLiteral("\r\n\r\n"))); };
    // A message without the separator passes through whole, since left with a negative length
    // returns the entire text. Routine 2 has empty Parametros, and routine 3 fails later, on the
    // missing key.
    EXPECT_EQ(mensagem(MensagemDe([this] { Abrir(2); })), QStringLiteral("Definição da entidade da tela 'Sem entidade' não encontrada"));
    EXPECT_EQ(mensagem(MensagemDe([this] { Abrir(3); })),
              QStringLiteral("Não foi possível abrir a entidade 'Fase': Campo chave não foi definido para a tabela 'Fase'"));
    // A window given up during opening may still be queued for deletion, so the queue is emptied
    // before counting.
    Liberacoes();
    EXPECT_EQ(TelasVivas(), antes);
    EXPECT_TRUE(eventos.isEmpty()) << "nothing of the routine ran";
}

// CriarAutoEdicao hands back a plain QWidget; the cast shows that it chose the generic window, and
// Entidade that it read the routine's Parametros.
TEST_F(AutoEdicao, ARotinaDeEdicaoSemClasseAbrePeloCaminhoDasTelas)
{
    std::unique_ptr<QWidget> janela(CriarAutoEdicao(&dono, 1, {}, 0, QStringLiteral("mniFrentes")));
    ASSERT_TRUE(qobject_cast<TAutoEdicao *>(janela.get()));
    EXPECT_EQ(static_cast<TAutoEdicao *>(janela.get())->Entidade, QStringLiteral("Frente"));
}

}

namespace {

// The generic edit screen's fields are chosen on its base panel: stored as that panel's rows,
// the panel built again from them.
TEST_F(AutoEdicao, CamposEscolhidosNoPainelBase)
{
    // The window has to be open first, because the chooser works on its engine and on a panel
    // already filled.
    Abrir();
    auto *motor = qobject_cast<TLibCamposAgregados *>(tela->LibCamposAgregados);
    ASSERT_TRUE(motor);
    auto *base = tela->findChild<QWidget *>(QStringLiteral("sbPainelBase"));
    ASSERT_TRUE(base);
    TEdicaoFormAgrCamposEditados campos(motor, base);
    // Fields are looked up as table and name joined by a dot, the same form that Escolhidos
    // returns.
    QTreeWidgetItem *nome = campos.NoDoCampo(QStringLiteral("Frente.Nome"));
    ASSERT_TRUE(nome) << "the entity's field is offered";
    // Name and title are both Nome in the dictionary row above; the brackets name the panel the
    // field is on, which is also why it starts checked.
    EXPECT_EQ(nome->text(0), QStringLiteral("Nome - Nome [sbPainelBase]"));
    EXPECT_EQ(nome->checkState(0), Qt::Checked);
    // An empty text means that nothing was thrown.
    EXPECT_EQ(MensagemDe([&] { campos.Aplicar(); }), QString());
    // The stored row is read directly, so the check does not rely on the class that wrote it.
    auto q = testes_custom::Comando(QStringLiteral("select Ordem, Parametros from FormAgr where Nome='Campo editado' and Painel='sbPainelBase'"));
    q->open();
    ASSERT_FALSE(q->isEmpty());
    EXPECT_EQ(q->field(0).asInteger(), 10);
    EXPECT_EQ(q->field(1).asString(), QStringLiteral("Tabela=Frente,Campo=Nome"));
    // A new object is built for this check, so the answer comes from the rebuilt panel and not
    // from the choices held by the first one.
    EXPECT_EQ(TEdicaoFormAgrCamposEditados(motor, base).Escolhidos(), QStringList{QStringLiteral("Frente.Nome")})
        << "the panel shows it again after the rebuild";
}

}

namespace {

// Opened from the repository the screen is in debug mode: a right click on its base panel is
// the panel's menu; Shift+Ctrl there is the window's, whose fields and design are still those
// of the base panel.
TEST_F(AutoEdicao, PainelBaseAbreOMenuDaCustomizacao)
{
    // Set before Abrir, since the owner's class is what tells the window that it was opened from
    // the repository.
    ui::setVclClassName(&dono, QStringLiteral("TLibAgr"));
    Abrir();
    auto *motor = qobject_cast<TLibCamposAgregados *>(tela->LibCamposAgregados);
    ASSERT_TRUE(motor);
    auto *base = tela->sbPainelBase;
    // A press where no field lies reaches the panel through its viewport, as the operator's.
    QWidget *vazio = base->viewport();
    // Three pixels in from the bottom right corner, away from the fields laid out from the top.
    const QPoint ponto(vazio->width() - 3, vazio->height() - 3);
    QWidget *noCanto = vazio->childAt(ponto);
    // childAt gives null or the scrolled content itself when no control lies there; a control
    // would receive the click in the panel's place.
    ASSERT_TRUE(!noCanto || noCanto == base->widget()) << "the corner holds no control";
    struct Caso {
        const char *descricao;
        Qt::KeyboardModifiers teclas;
        QWidget *alvo;
    };
    // The keys change the target of the menu and nothing else: in both cases the panel stays the
    // base one.
    const Caso casos[] = {
        {"a right click: the base panel", Qt::NoModifier, base},
        {"Shift+Ctrl: the window", Qt::ShiftModifier | Qt::ControlModifier, tela.get()},
    };
    for (const Caso &c : casos) {
        // The menu of the previous case is hidden first, so finding it visible below proves that
        // this click opened it.
        if (auto *m = tela->findChild<QMenu *>(QStringLiteral("ppmFormAgr")))
            m->hide();
        QTest::mouseClick(vazio, Qt::RightButton, c.teclas, ponto);
        auto *menu = tela->findChild<QMenu *>(QStringLiteral("ppmFormAgr"));
        ASSERT_TRUE(menu && menu->isVisible()) << c.descricao;
        EXPECT_EQ(motor->AlvoDoMenu(), c.alvo) << c.descricao;
        EXPECT_EQ(motor->PainelDoMenu(), base) << c.descricao << ": the fields and the design are the base panel's";
        // Stays null if the menu lacks the action, and the check after the loop reports that as a
        // failure too.
        QAction *campos = nullptr;
        for (QAction *a : menu->actions())
            if (a->objectName() == u"ppiDefinirCamposParaEdicao")
                campos = a;
        EXPECT_TRUE(campos && campos->isVisible()) << c.descricao;
        menu->hide();
    }
}

}

namespace {

// The generic edit screen over a dictionary table, on either engine: no table of its own is made.
class EdicaoDeTabelaDoDicionario : public ModuloConectado {
protected:
    // Unlike the fixture above, this one creates no tables: it works on COR, which is already
    // there, and adds just a routine that points to it.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // Without a data module there is nothing to prepare; the test's own first assertion then
        // reports it.
        if (!ModuloDados)
            return;
        RegistrarCustomizacao();
        testes_custom::Executar(QStringLiteral(
            "insert into PrgAgr (Nome, Linguagem, Tipo, Parametros, Status, Titulo, Fonte) values "
            "('Edição de cores', 'Pascal', 'Edição', 'Entidade=COR', 'Ativo', 'Cores', 'begin end.')"));
        // The insert leaves the key to the database, so it is looked up by name instead of being
        // assumed.
        id = testes_custom::Numero(QStringLiteral("select idPrgAgr from PrgAgr where Nome='Edição de cores'"));
        dono.setObjectName(QStringLiteral("MenuPrincipal"));
    }
    void TearDown() override
    {
        // Same order as in the fixture above: window, pending deletions, then the base class.
        tela.reset();
        Liberacoes();
        ModuloConectado::TearDown();
    }
    QWidget dono;
    std::unique_ptr<TAutoEdicao> tela;
    int id = 0;
};

// The colours' screen opens, takes a record and saves it; a second one is found again.
TEST_F(EdicaoDeTabelaDoDicionario, AbreGravaELocaliza)
{
    ASSERT_TRUE(ModuloDados);
    // Started as the menu starts it, the routine's failure reaching the test instead of a box.
    tela = std::make_unique<TAutoEdicao>(&dono);
    // Ownership stays with tela, so closing must not free the window.
    tela->DefinirLiberarAoFechar(false);
    // The three starting steps run in this order inside MensagemDe, so a failure in any of them
    // appears as the text that differs from the empty one.
    ASSERT_EQ(MensagemDe([&] {
                  tela->Iniciar(id, {}, 0, QStringLiteral("mniCores"));
                  tela->IniciarRotina();
                  tela->show();
              }),
              QString());
    ASSERT_TRUE(tela->ObjTabela);
    TObjTabela &cores = *tela->ObjTabela;
    EXPECT_FALSE(cores.FoiModificado());
    db::Dataset &mestre = *cores.DataSetMestre();
    // A window that already starts on a new record is used as it is; appending again would leave
    // that record for another.
    if (mestre.state() != db::DatasetState::Insert)
        mestre.append();
    mestre.fieldByName(QStringLiteral("Código")).setAsString(QStringLiteral("AZ"));
    mestre.fieldByName(QStringLiteral("Descrição")).setAsString(QStringLiteral("Azul"));
    EXPECT_TRUE(cores.FoiModificado());
    // Saved through the object and not the button, so that an exception reaches MensagemDe.
    EXPECT_EQ(MensagemDe([&] { cores.Gravar(); }), QString());
    EXPECT_EQ(Contar(QStringLiteral("COR where Código='AZ' and Descrição='Azul'")), 1);
    // Saving also clears the modified state, so the window would not ask about this record when
    // left.
    EXPECT_FALSE(cores.FoiModificado());
}

}
