/*
 * Checks what MostrarException tells the operator, from the short message box to the error window
 * with its technical details. ui::RecordingPresenter stands in for the message boxes and
 * JanelasDeErro for the modal windows, so an error raised here runs to its end without blocking
 * and leaves its texts to compare. Some tests replace the verifier of the database's revision
 * through Situacao, while the fixtures built on ModuloConectado use a real SQLite database. The
 * presenter and the window runner must exist before the error is shown, and global settings
 * changed by a test are put back.
 */
#include "platform/db/SqliteProvider.h"
#include "JanelasDeErro.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/ModuloConectado.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <QFile>
#include <sqlite3.h>

namespace {

// Written by GravarRegistro just before it throws and read by the first test, which expects the
// same line in the details.
unsigned linhaLevantada = 0;

// Being a member of a type gives the throwing function a qualified name, which the details must
// show as TEdicaoTeste::GravarRegistro.
struct TEdicaoTeste {
    static void GravarRegistro()
    {
        // The + 1 stands for the throw on the next line, so nothing may be put between the two
        // statements.
        linhaLevantada = std::source_location::current().line() + 1;
        throw EErro(QStringLiteral("Campo 'Codigo' not found"));
    }
};

// The verifier for a scope; counts its calls.
struct Situacao {
    int chamadas = 0;
    TVerificadorDeRevisoes antes;
    // DefinirVerificadorDeRevisoes returns the verifier it replaces, which is kept for the
    // destructor. The installed lambda holds this, so the object has to stay where it was built.
    // The counter is declared before antes and is therefore ready when the verifier goes in.
    explicit Situacao(std::function<int()> f)
        : antes(DefinirVerificadorDeRevisoes([this, f] {
              ++chamadas;
              return f();
          }))
    {
    }
    ~Situacao() { DefinirVerificadorDeRevisoes(antes); }
};

TEST(MostrarExceptionErroTest, TheWindowShowsTheMethodAndTheLinesWhereTheErrorWasCaughtAndRaised)
{
    ui::RecordingPresenter rec;
    JanelasDeErro janelas;
    QWidget janela;
    janela.setObjectName(QStringLiteral("EdicaoCadastro"));
    janela.setWindowTitle(QStringLiteral("Cadastro"));
    janela.show();
    QPushButton itemDoMenu;
    itemDoMenu.setObjectName(QStringLiteral("CadastroDePessoas"));
    // The last menu item is a global pointer, here to a local button. The earlier value is put
    // back below, before the button is destroyed.
    QObject *antes = DefinirUltimoItemDoMenu(&itemDoMenu);

    unsigned linhaCapturada = 0;
    try {
        TEdicaoTeste::GravarRegistro();
    } catch (const std::exception &e) {
        // As with the throw, the + 1 is the call on the next line, and the two have to stay
        // together.
        linhaCapturada = std::source_location::current().line() + 1;
        MostrarException(&janela, e, QStringLiteral("TEdicaoBase"), QStringLiteral("GravarRegistro"));
    }
    DefinirUltimoItemDoMenu(antes);

    ASSERT_EQ(janelas.vezes, 1) << "\"not found\" goes straight to the window";
    EXPECT_TRUE(rec.shown.empty());
    const QStringList detalhes = janelas.edtDetalhes.split(u'\n');
    // The method in this line comes from the two names passed to MostrarException, while the
    // 'Capturado em' line below takes it from the source location. Both carry the line of the
    // call.
    EXPECT_EQ(detalhes.value(0), QStringLiteral("Erro gerado no método 'TEdicaoBase::GravarRegistro' linha %1").arg(linhaCapturada));
    EXPECT_TRUE(detalhes.contains(QStringLiteral("Capturado em MostrarException-test.cpp:%1 (").arg(linhaCapturada) +
                                  MetodoDoLocal(std::source_location::current()) + u')'))
        << janelas.edtDetalhes.toStdString();
    // The start and the end of this line are compared, not the whole, because the standard leaves
    // the exact text of a function name to the compiler.
    const QStringList levantado = detalhes.filter(QStringLiteral("Levantado em MostrarException-test.cpp:%1 (").arg(linhaLevantada));
    ASSERT_EQ(levantado.size(), 1) << janelas.edtDetalhes.toStdString();
    EXPECT_TRUE(levantado[0].endsWith(QStringLiteral("TEdicaoTeste::GravarRegistro)"))) << levantado[0].toStdString();
    EXPECT_TRUE(detalhes.contains(QStringLiteral("Owner: Name=EdicaoCadastro Classe=QWidget")));

    const qsizetype telas = detalhes.indexOf(QStringLiteral("Telas ativas:"));
    // Must hold before the next check, which reads the entry just before this one and expects a
    // blank separator there.
    ASSERT_GT(telas, 0);
    EXPECT_EQ(detalhes[telas - 1], QString());
    // Accepts the window with or without the active mark, since some platforms don't activate a
    // window that was just shown.
    EXPECT_TRUE(detalhes.mid(telas).contains(QStringLiteral("EdicaoCadastro 'Cadastro' (janela ativa)")) ||
                detalhes.mid(telas).contains(QStringLiteral("EdicaoCadastro 'Cadastro'")));
    EXPECT_EQ(detalhes.last(), QStringLiteral("CadastroDePessoas <Último item do menu>"));
    EXPECT_EQ(janelas.edtErro, QStringLiteral("Campo 'Codigo' not found"));
}

// A case builds its sender through criar, which puts what has to be deleted into the vector and
// returns the sender itself. The two texts are the complete lines expected for the sender and for
// its parent.
struct CasoSender {
    const char *nome;
    std::function<QObject *(std::vector<std::unique_ptr<QObject>> &)> criar;
    const char *sender;
    const char *pai;
};

class SenderTest : public ::testing::TestWithParam<CasoSender> {};

TEST_P(SenderTest, TheDetailsNameTheSenderAndItsParent)
{
    const CasoSender &c = GetParam();
    ui::RecordingPresenter rec;
    JanelasDeErro janelas;
    // Owns the objects until the test ends, so the sender is alive while the window reads its name
    // and parent.
    std::vector<std::unique_ptr<QObject>> objetos;
    QObject *sender = c.criar(objetos);
    MostrarException(nullptr, std::runtime_error("Access violation at address 0"), QStringLiteral("T::M"),
                     std::source_location::current(), sender);
    ASSERT_EQ(janelas.vezes, 1);
    const QStringList &info = janelas.informacoes;
    // With no owner given, its line has a fixed text and serves as the anchor: the sender is the
    // entry after it and the sender's parent the one after that.
    const qsizetype owner = info.indexOf(QStringLiteral("Owner: <Não identificado>"));
    ASSERT_GE(owner, 0) << info.join(u'\n').toStdString();
    EXPECT_EQ(info.value(owner + 1), QString::fromUtf8(c.sender));
    EXPECT_EQ(info.value(owner + 2), QString::fromUtf8(c.pai));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SenderTest,
    ::testing::Values(
        CasoSender{"SemSender", [](auto &) -> QObject * { return nullptr; }, "Sender: <Não identificado>",
                   "Sender Parent: <Não identificado>"},
        CasoSender{"ControleNumPainel",
                   [](auto &objetos) -> QObject * {
                       // The panel alone goes into the vector, because the edit is its child and
                       // is deleted with it. Adding the edit as well would give it two owners.
                       auto *painel = new QFrame;
                       painel->setObjectName(QStringLiteral("pnlDados"));
                       objetos.emplace_back(painel);
                       auto *edt = new QLineEdit(painel);
                       edt->setObjectName(QStringLiteral("edtCodigo"));
                       return edt;
                   },
                   "Sender: Name=edtCodigo Classe=QLineEdit", "Sender Parent: Name=pnlDados Classe=QFrame"},
        CasoSender{"ControleSemPai",
                   [](auto &objetos) -> QObject * {
                       auto *btn = new QPushButton;
                       btn->setObjectName(QStringLiteral("btnGravar"));
                       objetos.emplace_back(btn);
                       return btn;
                   },
                   "Sender: Name=btnGravar Classe=QPushButton", "Sender Parent: <Não identificado>"},
        CasoSender{"ComponenteQueNaoEControle",
                   [](auto &objetos) -> QObject * {
                       // A timer is no widget, but it is a QObject with a name and a class, which
                       // is all the sender line needs.
                       auto *tmr = new QTimer;
                       tmr->setObjectName(QStringLiteral("tmrAtualizar"));
                       objetos.emplace_back(tmr);
                       return tmr;
                   },
                   "Sender: Name=tmrAtualizar Classe=QTimer", "Sender Parent: <Não identificado>"}),
    [](const auto &info) { return std::string(info.param.nome); });

// EAbort ends an operation without a word to the operator. It is tried through the function and
// through the window's own Mostrar, and both must return before anything is shown or checked.
TEST(MostrarExceptionErroTest, TheSilentAbortShowsNothingAndAsksNothingOfTheDatabase)
{
    ui::RecordingPresenter rec;
    // NoToAll is the answer that leads from the short box to the full window, so a box shown by
    // mistake would show up in both counts below.
    rec.answers = {ui::ModalResult::NoToAll, ui::ModalResult::NoToAll};
    JanelasDeErro janelas;
    // 2 is a status that brings advice, as the cases of ConselhoTest show.
    Situacao situacao([] { return 2; });
    MostrarException(nullptr, EAbort(), QStringLiteral("TEvolucao::Progredir"));
    TMostrarException janela;
    janela.Mostrar(nullptr, EAbort(), QStringLiteral("TEvolucao::Progredir"), std::source_location::current());
    EXPECT_TRUE(rec.shown.empty()) << "not even the short box";
    EXPECT_EQ(janelas.vezes, 0);
    EXPECT_EQ(situacao.chamadas, 0) << "the check may update the database";
}

TEST(MostrarExceptionErroTest, AnErrorRaisedForAnUnusableResultGoesStraightToTheWindow)
{
    ui::RecordingPresenter rec;
    JanelasDeErro janelas;
    try {
        // Called without arguments, yet the message names this file: the place comes from the call
        // itself.
        LevantarErro();
    } catch (const std::exception &e) {
        MostrarException(nullptr, e, QStringLiteral("TEdicaoBase::Localizar"));
    }
    EXPECT_TRUE(rec.shown.empty());
    ASSERT_EQ(janelas.vezes, 1);
    EXPECT_TRUE(janelas.edtErro.startsWith(QStringLiteral("Linha de código retornou resultado inválido")));
    EXPECT_TRUE(janelas.edtErro.contains(QStringLiteral("Arquivo: MostrarException-test.cpp")));
}

// When falha is set the verifier throws and situacao isn't used.
struct CasoConselho {
    int situacao;
    bool falha; // the check itself raises
    const char *conselho; // null: no advice
};

class ConselhoTest : public ::testing::TestWithParam<CasoConselho> {};

TEST_P(ConselhoTest, TheAdviceComesFirstWhenTheDatabaseIsNotInOrder)
{
    const CasoConselho &c = GetParam();
    ui::RecordingPresenter rec;
    JanelasDeErro janelas;
    Situacao situacao([c] {
        if (c.falha)
            throw db::Error(QStringLiteral("no such table: PEMPRESA"));
        return c.situacao;
    });
    MostrarException(nullptr, std::runtime_error("Column not found"), QStringLiteral("T::M"));
    // One error must ask for the status exactly once.
    EXPECT_EQ(situacao.chamadas, 1);
    // With advice the text has five lines: advice, blank, 'Erro ocorrido:', blank, message. With
    // none it is the message alone, without the heading.
    const QStringList linhas = janelas.edtErro.split(u'\n');
    if (!c.conselho) {
        EXPECT_EQ(linhas, QStringList{QStringLiteral("Column not found")});
        return;
    }
    ASSERT_EQ(linhas.size(), 5) << janelas.edtErro.toStdString();
    EXPECT_TRUE(linhas[0].startsWith(QString::fromUtf8(c.conselho))) << linhas[0].toStdString();
    EXPECT_EQ(linhas.mid(1), (QStringList{QString(), QStringLiteral("Erro ocorrido:"), QString(), QStringLiteral("Column not found")}));
}

// Kept as one constant because three checks expect it: the cases for 1 and 2, and the real
// database that is behind the program.
const char *const Desatualizado =
    "O erro ocorrido pode ter sido causado pelo banco de dados estar desatualizado. Para que o nosso depto de suporte "
    "possa analisar o problema é necessário antes atualizar o banco de dados. Favor pedir ao administrador do sistema "
    "que execute a rotina 'Analisar' banco de dados'";

// 0 gives no advice, 1 and 2 give the text about an outdated database, and 4 says that the status
// could not be read. A verifier that throws ends in the same text as 4, so the failed check
// doesn't hide the error being shown.
INSTANTIATE_TEST_SUITE_P(Casos, ConselhoTest,
                         ::testing::Values(CasoConselho{0, false, nullptr}, CasoConselho{1, false, Desatualizado},
                                           CasoConselho{2, false, Desatualizado},
                                           CasoConselho{4, false, "Erro ao ler status do banco de dados."},
                                           CasoConselho{0, true, "Erro ao ler status do banco de dados."}));

// The program's own check on a real database, as the dialog runs it without a hook.
class ConselhoDoBancoTest : public ModuloConectado {};

TEST_F(ConselhoDoBancoTest, AnUpToDateDatabaseShowsOnlyTheTypeLineAndTheMessage)
{
    JanelasDeErro janelas;
    MostrarException(nullptr, db::Error(QStringLiteral("Tabela 'X' not found")), QStringLiteral("T::M"));
    ASSERT_EQ(janelas.vezes, 1);
    // A db::Error puts the line 'Banco de dados' before its message, which the std::runtime_error
    // cases above don't have.
    EXPECT_EQ(janelas.edtErro, QStringLiteral("Banco de dados\nTabela 'X' not found"));
}

TEST_F(ConselhoDoBancoTest, ADatabaseBehindTheProgramGetsTheAdvice)
{
    // One revision less than the dictionary's is enough to count as behind.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set RevisaoDoBD = %1").arg(ObterRevisaoDoDicionario() - 1));
    JanelasDeErro janelas;
    MostrarException(nullptr, db::Error(QStringLiteral("Coluna 'Y' not found")), QStringLiteral("T::M"));
    ASSERT_EQ(janelas.vezes, 1);
    const QStringList linhas = janelas.edtErro.split(u'\n');
    // Six lines instead of the five in ConselhoTest: advice, blank, heading, blank, then the type
    // line and the message.
    ASSERT_EQ(linhas.size(), 6) << janelas.edtErro.toStdString();
    EXPECT_EQ(linhas[0], QString::fromUtf8(Desatualizado));
    EXPECT_EQ(linhas.mid(1), (QStringList{QString(), QStringLiteral("Erro ocorrido:"), QString(),
                                          QStringLiteral("Banco de dados"), QStringLiteral("Coluna 'Y' not found")}));
}

// Errors of a real database reach the dialog as data: the short box with the message, and
// behind "Detalhes" the entry with the number, native code, source, state and statement.
class ErroDoBancoNaJanelaTest : public ModuloConectado {
protected:
    // The base class has to connect first, because the tables are made in its database. The row
    // with COD 1 is there to be duplicated, and no row has COD 9, so the reference to 9 fails.
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Criar(QStringLiteral("CREATE TABLE PAI(COD INTEGER PRIMARY KEY, NOME VARCHAR(10))"));
        Criar(QStringLiteral("CREATE TABLE FILHO(ID INTEGER PRIMARY KEY, PAI INTEGER REFERENCES PAI(COD))"));
        ModuloDados->Empresa.execute(QStringLiteral("insert into PAI values (1, 'um')"));
    }
    // What the window showed of the error raised by `acao`.
    QStringList Mostrado(const std::function<void()> &acao, QString *caixa)
    {
        ui::RecordingPresenter rec;
        // Answers the short box so that the full window follows. Without it the technical details
        // would never be filled.
        rec.answers = {ui::ModalResult::NoToAll};
        JanelasDeErro janelas;
        try {
            acao();
            ADD_FAILURE() << "no error";
        } catch (const std::exception &e) {
            MostrarException(nullptr, e, QStringLiteral("TEdicaoBase::GravarRegistro"));
        }
        // The box text is taken with value(0), which gives an empty string if no box was shown, so
        // the comparison in the test fails instead of reading past the end.
        EXPECT_EQ(janelas.vezes, 1);
        *caixa = rec.texts().value(0);
        return janelas.informacoes;
    }
};

TEST_F(ErroDoBancoNaJanelaTest, CadaErroChegaComCategoriaECodigoNativo)
{
    // Apart from the message, which gets its ' Description: ' prefix in the comparison, the texts
    // are complete lines of the details with their leading space.
    struct Caso {
        const char *nome;
        std::function<void()> acao;
        const char *mensagem;
        const char *numero;
        const char *nativo;
        const char *estado;
        const char *comando;
        const char *caixa = nullptr;  // what the operator reads, when not the server's wording
    };
    // Declared outside the cases because the last one opens it and leaves it locked until after
    // the loop. That case has to stay last, since a write in a later one would meet the same lock.
    sqlite3 *outra = nullptr;
    const Caso casos[] = {
        {"chave única", [] { ModuloDados->Empresa.execute(QStringLiteral("insert into PAI values (1, 'dois')")); },
         "Violation of PRIMARY KEY constraint. Cannot insert duplicate key in object 'dbo.PAI' (PAI.COD).", " Number: 2627",
         " Native: 1555 (UNIQUE constraint failed: PAI.COD)", " State: 23000 (restrição: chave única)",
         " Statement: insert into PAI values (1, 'dois')", "Já existe um registro com o mesmo valor em \"COD\"."},
        {"chave estrangeira", [] { ModuloDados->Empresa.execute(QStringLiteral("insert into FILHO values (1, 9)")); },
         "The statement conflicted with a FOREIGN KEY constraint: the row refers to a row that does not exist, or other rows "
         "still refer to it.",
         " Number: 547", " Native: 787 (FOREIGN KEY constraint failed)", " State: 23000 (restrição: chave estrangeira)",
         " Statement: insert into FILHO values (1, 9)",
         "O registro não pode ser gravado: ele se refere a um registro que não existe, ou outros registros se referem a ele."},
        {"tabela inexistente", [] { ModuloDados->Empresa.execute(QStringLiteral("select * from SUMIU")); },
         "Invalid object name 'SUMIU'.", " Number: 208", " Native: 1 (no such table: SUMIU)",
         " State: 42S02 (objeto inexistente)", " Statement: select * from SUMIU"},
        {"banco ocupado",
         [&] {
             // another workstation writes: a second handle on the file holds the write lock
             ASSERT_EQ(sqlite3_open(QFile::encodeName(pasta + QStringLiteral("/Empresa.db")).constData(), &outra), SQLITE_OK);
             // BEGIN IMMEDIATE takes the write lock at once, and leaving the transaction open
             // keeps it while the program's own connection tries to insert.
             ASSERT_EQ(sqlite3_exec(outra, "BEGIN IMMEDIATE; DELETE FROM PAI", nullptr, nullptr, nullptr), SQLITE_OK);
             // Shortens the wait of the program's connection to 50 ms, so the busy error comes
             // quickly.
             sqlite3_busy_timeout(db::sqlite::handleOf(ModuloDados->Empresa.session()), 50);
             ModuloDados->Empresa.execute(QStringLiteral("insert into PAI values (2, 'dois')"));
         },
         "O banco de dados está sendo usado por outra estação de trabalho. Aguarde alguns instantes e tente novamente.",
         " Number: 1222", " Native: 5 (database is locked)", " State: HYT00 (banco ocupado)",
         " Statement: insert into PAI values (2, 'dois')"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QString caixa;
        const QStringList info = Mostrado(c.acao, &caixa);
        // For the two constraint errors the operator reads a sentence in Portuguese while the
        // details keep the server's wording. For the others both texts are the same.
        EXPECT_EQ(caixa, QString::fromUtf8(c.caixa ? c.caixa : c.mensagem));
        const qsizetype i = info.indexOf(QStringLiteral("Erro do banco de dados:"));
        ASSERT_GT(i, 0) << info.join(u'\n').toStdString();
        // The six entries after the heading are compared in order: description, number, native
        // code, source, state and statement.
        EXPECT_EQ(info.mid(i + 1, 6),
                  (QStringList{QStringLiteral(" Description: ") + QString::fromUtf8(c.mensagem), QString::fromUtf8(c.numero),
                               QString::fromUtf8(c.nativo), QStringLiteral(" Source: SQLite"), QString::fromUtf8(c.estado),
                               QString::fromUtf8(c.comando)}));
    }
    // The rollback ends the transaction, which brings back the deleted rows and frees the lock,
    // and the handle is closed after it.
    sqlite3_exec(outra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outra);
}

}

namespace {

// Without an address both the invitation and the address label stay hidden. With one, both show
// and the label carries the address as its text.
TEST(MostrarExceptionErroTest, TheInvitationToTheHelpDeskShowsOnlyWithItsAddress)
{
    struct Caso {
        const char *endereco;
        bool visivel;
    };
    for (const Caso c : {Caso{"", false}, Caso{"https://suporte.exemplo.com.br", true}}) {
        SCOPED_TRACE(c.endereco);
        // The address is kept outside the window and is set before the window is built. It is
        // cleared after the loop so that later tests don't find it.
        DefinirEnderecoDoSuporte(QString::fromLatin1(c.endereco));
        // An empty address falls back to the installation's, which a test folder doesn't have.
        if (*c.endereco == 0 && !ObterEnderecoDoSuporte().isEmpty())
            GTEST_SKIP() << "this installation names a help desk";
        TMostrarException janela(nullptr);
        auto *convite = janela.findChild<QLabel *>(QStringLiteral("lblSisInfo"));
        auto *endereco = janela.findChild<QLabel *>(QStringLiteral("URLdaQVR"));
        ASSERT_TRUE(convite && endereco);
        // The window is never shown, so isVisible would be false in both cases. isVisibleTo tells
        // whether the label would appear if the window were shown.
        EXPECT_EQ(convite->isVisibleTo(&janela), c.visivel);
        EXPECT_EQ(endereco->isVisibleTo(&janela), c.visivel);
        if (c.visivel) {
            EXPECT_EQ(endereco->text(), QString::fromLatin1(c.endereco));
        }
    }
    DefinirEnderecoDoSuporte(QString());
}

}
