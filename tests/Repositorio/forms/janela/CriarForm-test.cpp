// Windows created by name, from the table and from the routines of table PrgAgr.
#include "Repositorio/custom/LibCamposAgregados.h"
#include "JanelaPrincipalDeTeste.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/script/CompiladorPascal.h"
#include "support/ModuloConectado.h"

#include <QApplication>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A window for the creators below to return. It passes false to the base and starts the
// customisation itself, after the object name is set, so that the customisation finds the window
// already named.
class CadastroDeTeste : public TJanela {
public:
    explicit CadastroDeTeste(QWidget *dono) : TJanela(dono, false)
    {
        setObjectName(QStringLiteral("EdicaoCadastro"));
        InicializarCustomizacao();
    }
};

// Runs `f` and returns the message of the EErro it raises, or an empty text when it returns
// normally. Other kinds of exception pass through and fail the test that called it.
QString MensagemDe(const std::function<void()> &f)
{
    try {
        f();
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return {};
}

// A creator that records what it was given and makes the registration editor.
struct Criador {
    QString nome;
    // The creator registered before this one, put back by the destructor.
    TCriadorDeForm anterior;
    QStringList lista;
    QVariantList parametros;
    // Stays at -1 until the creator has run, which no count passed by these tests equals.
    int quantidade = -1;
    // Makes the creator throw after it has recorded its arguments, in place of returning a window.
    bool falhar = false;

    // The registered function captures `this`, so the object has to stay where it is for as long
    // as it is registered. `nome` has to be a name of the table, since the registration refuses
    // others.
    explicit Criador(const char *n) : nome(QString::fromLatin1(n))
    {
        RegistrarCriadorDeForm(nome, [this](QObject *dono, QStringList &l, const QVariantList &p, int q) -> QWidget * {
            lista = l;
            parametros = p;
            quantidade = q;
            if (falhar)
                throw EErro(QStringLiteral("falhou"));
            // The owner arrives as a plain QObject; the cast gives null when it is not a widget,
            // and the window then has no parent.
            return new CadastroDeTeste(qobject_cast<QWidget *>(dono));
        }, &anterior);
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    // Otherwise the table would keep a function that points to a destroyed object.
    ~Criador() { RegistrarCriadorDeForm(nome, anterior); }
};

TEST(CriarFormPorNomeTest, EveryNameOfTheTableSaysItsWindowIsNotAvailableYet)
{
    const QStringList nomes = NomesDeFormsCriaveis();
    // An ASSERT, because first() and last() below need a list that is not empty.
    ASSERT_EQ(nomes.size(), 25);
    EXPECT_EQ(nomes.first(), QStringLiteral("ListaBaseFrp4"));
    EXPECT_EQ(nomes.last(), QStringLiteral("EspelhoDocCobranca"));
    for (const QString &nome : nomes) {
        // With no creator registered the name is still known, so the call raises an error that
        // names the window. An unknown name gives null instead, as the next test shows.
        EXPECT_FALSE(CriadorDeFormDisponivel(nome));
        EXPECT_EQ(MensagemDe([&] { CriarFormPorNome(nome, nullptr, {}, 0); }),
                  QStringLiteral("A janela '") + nome + QStringLiteral("' ainda não está disponível"));
    }
}

TEST(CriarFormPorNomeTest, NamesAreComparedExactly)
{
    // A different case, a trailing space, the mere beginning of a name and an empty text are all
    // unknown names. They return null and raise nothing.
    for (const char *nome : {"edicaocadastro", "EdicaoCadastro ", "ListaBase", ""}) {
        EXPECT_EQ(CriarFormPorNome(QString::fromLatin1(nome), nullptr, {}, 0), nullptr) << nome;
    }
    // A creator can be registered just for a name the table has; for another one the registration
    // answers false.
    EXPECT_FALSE(RegistrarCriadorDeForm(QStringLiteral("ListaBase"), [](QObject *, QStringList &, const QVariantList &,
                                                                        int) -> QWidget * { return nullptr; }));
}

TEST(CriarFormPorNomeTest, TheCreatorGetsTheFixedParametersOfItsEntry)
{
    // The fixed parameters belong to the table's entry and not to the caller. An entry may have
    // none, and the last one holds the same text twice: the list is passed as it stands, without
    // dropping repeats.
    const std::pair<const char *, QStringList> casos[] = {
        {"EdicaoOrcamento", {}},
        {"EdicaoOrcamentoAprovacao", {QStringLiteral("Etapa=Aprovação")}},
        {"EdicaoOrcamentoManutencao", {QStringLiteral("Etapa=Manutenção")}},
        {"EspelhoDocCobranca", {QStringLiteral("eDocrec=true"), QStringLiteral("eDocrec=true")}},
    };
    for (const auto &[nome, fixos] : casos) {
        // Lives for one turn of the loop, so each name is unregistered before the next one is
        // tried.
        Criador criador(nome);
        EXPECT_TRUE(CriadorDeFormDisponivel(criador.nome));
        std::unique_ptr<QWidget> janela(
            CriarFormPorNome(criador.nome, nullptr, {QStringLiteral("Orcamento=7"), 3}, 2));
        ASSERT_TRUE(janela) << nome;
        EXPECT_EQ(criador.lista, fixos) << nome;
        // The caller's parameters and count reach the creator unchanged and apart from the fixed
        // ones. The count is passed along as given.
        EXPECT_EQ(criador.parametros, (QVariantList{QStringLiteral("Orcamento=7"), 3}));
        EXPECT_EQ(criador.quantidade, 2);
    }
    EXPECT_FALSE(CriadorDeFormDisponivel(QStringLiteral("EdicaoOrcamento"))) << "unregistered again";
}

// Keeps routines in PrgAgr and opens their windows, with the script executor replaced by one that
// only records. No Pascal runs: the tests read which events were asked for and with which
// arguments.
class CriarFormDeProgramaTest : public ModuloConectado {
protected:
    void SetUp() override
    {
        // The connected module comes first, since the routines are written through it.
        ModuloConectado::SetUp();
        RegistrarCustomizacao();
        // The executor is shared by all compilers, so the one in place is kept for TearDown.
        // Returning true reports the event as carried out.
        anterior = TCompiladorPascal::DefinirExecutor(
            [this](TCompiladorPascal &, const QString &evento, QVariantList *argumentos) {
                eventos.append(evento);
                // An event run without arguments leaves the list alone, so it still holds those of
                // the creation after the window has opened.
                if (argumentos)
                    argumentosAoCriar = *argumentos;
                return true;
            });
    }
    void TearDown() override
    {
        // The recording executor captures the fixture and must be gone before the fixture is.
        TCompiladorPascal::DefinirExecutor(std::move(anterior));
        ModuloConectado::TearDown();
    }

    int Rotina(const QString &nome, const QString &tipo, const QString &parametros, const QString &status = {},
               const QString &linguagem = QStringLiteral("VCL"))
    {
        // Ids count up from 1 in each test, and some tests rely on it: the first routine has id 1,
        // and `ultimo + 1` is the id the next one will get.
        const int id = ++ultimo;
        // Quotes are doubled in `parametros` alone, so the other texts have to come without any.
        // The second arg() fills %2 to %6 in one pass, which keeps a percent sign in one value
        // from being taken for a marker; note that the language goes before the type there.
        ModuloDados->Empresa.executeNative(
            QStringLiteral("insert into PrgAgr (idPrgAgr, Nome, Linguagem, Tipo, Parametros, Status, Titulo, Fonte) "
                           "values (%1, '%2', '%3', '%4', '%5', '%6', 'Cadastro do cliente', 'begin end.')")
                .arg(id)
                .arg(nome, linguagem, tipo, QString(parametros).replace(u'\'', QStringLiteral("''")), status));
        return id;
    }

    // The routine's row, as the user menu items hand it over.
    QWidget *Criar(int id, const QVariantList &parametros = {}, int quantidade = 0)
    {
        // The row is read through EmpresaAdm although Rotina writes it through Empresa, so both
        // connections have to see the same data. The dataset and the list end with this call; what
        // the window needs from the routine it must hold itself.
        db::Dataset programa;
        programa.setConnection(&ModuloDados->EmpresaAdm);
        programa.setSql(QStringLiteral("select * from PrgAgr where idPrgAgr=%1").arg(id));
        programa.open();
        QStringList lista;
        return CriarFormDePrograma(programa, lista, &principal.janela, parametros, quantidade, QString());
    }
    using ModuloConectado::Criar;

    JanelaPrincipalDeTeste principal;
    TCompiladorPascal::TExecutor anterior;
    // The names of the events asked for, in the order they came.
    QStringList eventos;
    QVariantList argumentosAoCriar;
    int ultimo = 0;
};

TEST_F(CriarFormDeProgramaTest, OnlyScreensOfTheirVersionAndVersion1ReportsOpenAWindow)
{
    Criador criador("EdicaoCadastro");
    struct Caso {
        const char *tipo;
        const char *parametros;
        const char *resultado; // "janela", "nada" or the error raised
    };
    // For screens, Versao=1 opens nothing, while 2, a missing version and one that is not a number
    // open the window. A report without Versao=1, a procedure, and an unknown base screen or class
    // give no window and no error.
    const Caso casos[] = {
        {"Tela", "NomeTelaBase=EdicaoCadastro,Versao=1", "nada"},
        {"Tela", "NomeTelaBase=EdicaoCadastro,Versao=2", "janela"},
        {"Edição", "NomeTelaBase=EdicaoCadastro", "janela"},
        {"Edição", "NomeTelaBase=EdicaoCadastro,Versao=x", "janela"},
        {"Relatório", "id=4", "nada"},
        {"Procedimento", "NomeTelaBase=EdicaoCadastro", "nada"},
        {"Tela", "NomeTelaBase=Inexistente", "nada"},
        {"Tela", "Classe=TOutra", "nada"},
        // The entity screen is reached, and refuses a routine that names no entity.
        {"Edição", "", "Definição da entidade da tela '%1' não encontrada"},
        {"Tela", "Classe=TAutoEdicao", "Definição da entidade da tela '%1' não encontrada"},
        {"Tela", "Classe=TFormBase", "A janela 'FormBase' ainda não está disponível"},
    };
    for (const Caso &c : casos) {
        // The name is formed before the row exists from the id it will get, so the ninth routine
        // is R9 and its error must mention 'R9'.
        const QString nome = QStringLiteral("R%1").arg(ultimo + 1);
        const int id = Rotina(nome, QString::fromUtf8(c.tipo), QString::fromUtf8(c.parametros));
        QWidget *janela = nullptr;
        // Window and error are both kept, because "nada" means the absence of the two, and a null
        // window alone could also come from an error.
        const QString erro = MensagemDe([&] { janela = Criar(id); });
        const std::string caso = std::string(c.tipo) + " " + c.parametros;
        if (std::strcmp(c.resultado, "janela") == 0)
            EXPECT_TRUE(janela) << caso;
        else if (std::strcmp(c.resultado, "nada") == 0) {
            EXPECT_TRUE(!janela && erro.isEmpty()) << caso << erro.toStdString();
        } else {
            // The message, without the place a located error adds.
            QString esperado = QString::fromUtf8(c.resultado);
            // arg() is used just where there is a marker; on a text without one Qt prints a
            // warning.
            if (esperado.contains(QStringLiteral("%1")))
                esperado = esperado.arg(nome);
            // Keeps what stands before the first blank line.
            EXPECT_EQ(erro.section(QStringLiteral("\r\n\r\n"), 0, 0), esperado) << caso;
        }
        // The requester is left pending for the window about to be made. A case that makes no
        // window has to take it back, or the next window would believe it was opened by this
        // routine.
        EXPECT_EQ(SolicitantePendenteDefinido(), nullptr) << caso << ": no requester left for the next window";
        // Deleting null does nothing, so the cases without a window need no branch.
        delete janela;
    }
}

TEST_F(CriarFormDeProgramaTest, AVersion1ReportOpensOnlyOnTheListingOfTheTable)
{
    Criador criador("ListaBaseFrp4");
    QString executor;
    int pedido = 0;
    // Stands in for the lookup of a report's executor. It notes the number asked for and answers
    // with the current value of `executor`, so changing that variable between the calls changes
    // the answer.
    TObterExecutorDoRelger antes = DefinirObterExecutorDoRelger([&](int numero) {
        pedido = numero;
        return executor;
    });
    const int id = Rotina(QStringLiteral("Vendas"), QStringLiteral("Relatório"), QStringLiteral("Versao=1,id=31"));
    executor = QStringLiteral("Fastreport3");
    // The listing's creator is registered, yet another executor's name opens nothing. The lookup
    // was still made, with the 31 taken from `id=31` in the routine's parameters.
    EXPECT_EQ(Criar(id), nullptr);
    EXPECT_EQ(pedido, 31);
    executor = QStringLiteral("ListaBaseFrp4");
    std::unique_ptr<QWidget> janela(Criar(id));
    EXPECT_TRUE(janela);
    EXPECT_TRUE(criador.lista.contains(QStringLiteral("id=31"))) << "the routine's parameters reach the creator";
    // The replacement refers to local variables of this test, so the earlier lookup is put back
    // before they end.
    DefinirObterExecutorDoRelger(std::move(antes));
}

TEST_F(CriarFormDeProgramaTest, TheStandardWindowRunsTheRoutinesProgram)
{
    Criador criador("EdicaoCadastro");
    // The main window gets a name because it becomes the first argument of the creation event
    // below.
    principal.janela.setObjectName(QStringLiteral("MenuPrincipalSF"));
    const int id = Rotina(QStringLiteral("Cadastro de clientes"), QStringLiteral("Tela"),
                          QStringLiteral("NomeTelaBase=EdicaoCadastro,Versao=2,Filtro=Ativos"));
    // Each value equals its own index, so a shift by one position shows up at once.
    QVariantList parametros;
    for (int i = 0; i < 40; ++i)
        parametros.append(i);
    std::unique_ptr<QWidget> form(Criar(id, parametros, 40));
    auto *janela = qobject_cast<TJanela *>(form.get());
    ASSERT_TRUE(janela);

    ASSERT_TRUE(janela->Solicitante);
    EXPECT_EQ(janela->Solicitante->IdPrograma, id);
    // The count stays at the 40 the caller gave, although fewer values reach the event.
    EXPECT_EQ(janela->Solicitante->QuantidadeDeParametros, 40);
    EXPECT_EQ(janela->Solicitante->Parametros[31], 31);
    EXPECT_TRUE(criador.lista.contains(QStringLiteral("Filtro=Ativos")));
    EXPECT_EQ(janela->objectName(), QStringLiteral("CadastroDeClientes")) << "named after the routine";
    // The caption is the routine's Titulo followed by its Nome in brackets.
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Cadastro do cliente [Cadastro de clientes]"));
    ASSERT_TRUE(janela->CompiladorPascal);
    EXPECT_EQ(janela->CompiladorPascal->Fonte(), QStringLiteral("begin end."));
    // An ASSERT, as the two entries are indexed next.
    ASSERT_EQ(janela->CompiladorPascal->Eventos().size(), 2u);
    EXPECT_EQ(janela->CompiladorPascal->Eventos()[0].ObterAssinatura(), QStringLiteral("Solicitante=String"));
    EXPECT_EQ(janela->CompiladorPascal->Eventos()[1].ObterLegenda(), QStringLiteral("Ao abrir"));

    // The creation event has already run when the window is returned; the opening event has not,
    // since nothing has shown the window yet.
    ASSERT_EQ(eventos, QStringList{EventoAoCriar});
    // The event takes 32 arguments: the requester's name, then the parameters from index 0 on. The
    // name uses one place, so the values 0 to 30 fit, and argument 31 holds 30.
    ASSERT_EQ(argumentosAoCriar.size(), 32);
    EXPECT_EQ(argumentosAoCriar[0], QStringLiteral("MenuPrincipalSF")) << "the owner's name: the requester has none";
    EXPECT_EQ(argumentosAoCriar[1], 0);
    EXPECT_EQ(argumentosAoCriar[31], 30) << "the 32nd parameter is not passed";

    // Showing the window is what runs the opening event, after the creation event and once.
    janela->show();
    EXPECT_EQ(eventos, (QStringList{EventoAoCriar, EventoAoAbrir}));
    EXPECT_THROW(janela->ExecutarEventoDeScript(QStringLiteral("AoGravar"), nullptr, false), EErro)
        << "an event the window never registered";
}

TEST_F(CriarFormDeProgramaTest, AnInactiveRoutineOpensNothingAndTellsTheOperator)
{
    Criador criador("EdicaoCadastro");
    const int id = Rotina(QStringLiteral("Antiga"), QStringLiteral("Tela"), QStringLiteral("NomeTelaBase=EdicaoCadastro"),
                          QStringLiteral("Inativo"));
    // Counted after the fixture's main window exists, so any difference at the end comes from the
    // refused routine.
    const int janelas = int(QApplication::topLevelWidgets().size());
    // EAbort stops the opening, and the operator is told through the presenter, not through the
    // exception.
    EXPECT_THROW(Criar(id), EAbort);
    EXPECT_TRUE(presenter.texts().contains(
        QStringLiteral("Esta rotina foi customizada com o nome 'Antiga' e colocada como inativa")));
    // A window given up half-way may be waiting for its deferred deletion and would still be
    // counted until that is processed.
    ProcessarLiberacoes();
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), janelas);
    EXPECT_EQ(SolicitantePendenteDefinido(), nullptr);
}

TEST_F(CriarFormDeProgramaTest, AFailingCreatorLeavesNoRequesterForTheNextWindow)
{
    Criador criador("EdicaoCadastro");
    // The creator throws at a point where the routine's requester may already be pending.
    criador.falhar = true;
    const int id = Rotina(QStringLiteral("Falha"), QStringLiteral("Tela"), QStringLiteral("NomeTelaBase=EdicaoCadastro"));
    EXPECT_EQ(MensagemDe([&] { Criar(id); }), QStringLiteral("falhou"));
    // A window made without a requester takes the pending one if there is any. An IdPrograma of 0
    // shows that it got a fresh one, and not the record of the routine that failed.
    TJanela seguinte(&principal.janela);
    ASSERT_TRUE(seguinte.Solicitante);
    EXPECT_EQ(seguinte.Solicitante->IdPrograma, 0);
}

TEST_F(CriarFormDeProgramaTest, TheScriptsCriarFormLooksForOneVclRoutineThenTheTable)
{
    Criador criador("EdicaoCadastro");
    // The routines get ids 1 to 4 in this order: one match for Clientes, two for Duas, and one for
    // Pascal that is not in VCL.
    Rotina(QStringLiteral("Clientes"), QStringLiteral("Tela"), QStringLiteral("NomeTelaBase=EdicaoCadastro"));
    Rotina(QStringLiteral("Duas"), QStringLiteral("Tela"), QStringLiteral("NomeTelaBase=EdicaoCadastro"));
    Rotina(QStringLiteral("Duas"), QStringLiteral("Tela"), QStringLiteral("NomeTelaBase=EdicaoCadastro"));
    Rotina(QStringLiteral("Pascal"), QStringLiteral("Tela"), QStringLiteral("NomeTelaBase=EdicaoCadastro"), {},
           QStringLiteral("PAS"));

    std::unique_ptr<QWidget> rotina(CriarFormDoPrgAgr(QStringLiteral("Clientes"), &principal.janela, {}, 0));
    ASSERT_TRUE(rotina);
    EXPECT_EQ(qobject_cast<TJanela *>(rotina.get())->Solicitante->IdPrograma, 1);
    // Two routines of the same name, one in another language, and a name with quotes in it: none
    // gives exactly one VCL routine, nor is any of them in the table, so the result is null and no
    // error is raised.
    for (const char *nome : {"Duas", "Pascal", "x' or Nome<>'"}) {
        EXPECT_EQ(CriarFormDoPrgAgr(QString::fromLatin1(nome), &principal.janela, {}, 0), nullptr) << nome;
    }
    // No routine has this name, so the table's creator makes the window, and its requester carries
    // no program.
    std::unique_ptr<QWidget> padrao(CriarFormDoPrgAgr(QStringLiteral("EdicaoCadastro"), &principal.janela, {}, 0));
    ASSERT_TRUE(padrao);
    EXPECT_EQ(qobject_cast<TJanela *>(padrao.get())->Solicitante->IdPrograma, 0);
}

}
