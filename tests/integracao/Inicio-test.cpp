// Start-up, login and connection of the whole program against real server folders.
#include "Repositorio/core/Conexao.h"
#include "support/BancoCopiado.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Embaralhar.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/coreui/ConexaoADO.h"
#include "Repositorio/coreui/RegistroDoDialogo.h"
#include "Repositorio/forms/Formularios.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "dbtools/DbUpd.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/VerificacaoDoArquivo.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/tsql/Functions.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Paths.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/PeloMenu.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// This login is created on the test server by SetUp and is also the default of conexao(). The
// password is distinctive text, so finding it in the stored settings could only mean that it was
// saved.
const QString kAdmin = QStringLiteral("admin");
const QString kSenha = QStringLiteral("s3nha-Secreta");

// Each test gets a server folder of its own with a company database, Empresa, and a general one,
// TabelasQVR. A test first changes files or rows and fills argumentos, then calls abrirJanela(),
// whose window construction runs the whole start-up. Afterwards it reads the outcome from
// ModuloDados, the window title and the texts kept by presenter.
class Inicio : public ::testing::Test {
protected:
    // These registrations are process-wide, so they run once, ahead of the first SetUp, which
    // already creates SQLite databases.
    static void SetUpTestSuite()
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        RegistrarFormularios();
        RegistrarDialogoConexao();
        RegistrarAtualizacaoDoBanco();
    }

    void SetUp() override
    {
        pasta = tmp.caminho(QStringLiteral("servidor"));
        // The company name has spaces around it on purpose: the title test expects it trimmed.
        testsupport::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"), kAdmin, kSenha,
                                 QStringLiteral("  Construtora Exemplo  "));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessela Duzad"));
        TituloOriginal.clear();
        // The dictionary is global and may still be loaded from the previous test. It is dropped
        // here, and the path a test may have set is replaced on the next step, so that every test
        // starts with it unread.
        if (DicionarioIniciado())
            FinalizarDicionario();
        DefinirArquivoDoDicionario(QString());
        // Stored connections go to a file inside the temporary folder, so the tests neither read
        // nor change those of the user, and a test can check that the file was not created.
        settings::setConnectionSettingsPath(tmp.caminho(QStringLiteral("qvr.conexao.ini")));
        // The hook reads argumentos when it is called, not now, so a test can still assign the
        // command line after SetUp, as long as it does so before abrirJanela().
        GanchosConexao().argumentos = [this] { return argumentos; };
        DefinirPastaDoArquivoDeComandos(tmp.caminho());
        DesligarTodasAsPersonalizacoes();
        // The real dialog is still built, but counted. A count of zero therefore proves that a
        // connection went through without the dialog even being created.
        GanchosConexao().criarDialogo = [this] {
            ++dialogosCriados;
            return std::make_unique<TConexaoADO>();
        };
    }

    void TearDown() override
    {
        // The window goes first, while the data module still exists. The global pointer is then
        // cleared because the next test takes nullptr to mean "not connected"; deleting it when
        // the login was refused is harmless, as it is already null.
        janela.reset();
        delete ModuloDados;
        ModuloDados = nullptr;
        // Both hooks capture this fixture and must not be called once it is gone, so the arguments
        // hook is emptied and the dialog is registered anew.
        GanchosConexao().argumentos = nullptr;
        RegistrarDialogoConexao();
    }

    QString conexao(const QString &usuario = kAdmin, const QString &senha = kSenha) const
    {
        // The three values are given to a single arg() call, which replaces them in one pass; a
        // "%1" inside a folder name or password would not be substituted again.
        return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=%2;Password=%3")
            .arg(pasta, usuario, senha);
    }

    // Runs a statement straight on a database file of the server.
    void executar(const QString &banco, const QString &sql) const
    {
        // SQLite functions belong to one handle, so the T-SQL ones are installed again on this
        // one. The error text is copied and the handle closed before the final check, so a failing
        // statement does not leave the file open. A failed ASSERT leaves only this helper: the
        // calling test goes on.
        sqlite3 *h = nullptr;
        ASSERT_EQ(sqlite3_open((pasta + u'/' + banco + QStringLiteral(".db")).toUtf8().constData(), &h), SQLITE_OK);
        db::tsql::installFunctions(h);
        char *erro = nullptr;
        const int rc = sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &erro);
        const QString texto = erro ? QString::fromUtf8(erro) : QString();
        sqlite3_free(erro);
        sqlite3_close(h);
        ASSERT_EQ(rc, SQLITE_OK) << texto.toStdString();
    }

    // Returns the first column of the first row as text, whatever its type, so callers convert
    // with toInt() or toLongLong(). NULL, no row and a statement that does not compile all give an
    // invalid QVariant, which converts to 0.
    QVariant valor(const QString &banco, const QString &sql) const
    {
        sqlite3 *h = nullptr;
        sqlite3_open((pasta + u'/' + banco + QStringLiteral(".db")).toUtf8().constData(), &h);
        db::tsql::installFunctions(h);
        sqlite3_stmt *st = nullptr;
        QVariant v;
        // The type is checked first because the text pointer of a NULL column is null. The text is
        // copied into the QVariant here, since SQLite frees it when the statement is finalized.
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_type(st, 0) == SQLITE_NULL
                    ? QVariant()
                    : QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return v;
    }

    void escreverArquivoDeComandos(int revisao, const QString &comando) const
    {
        // The file goes into the folder that SetUp gave to DefinirPastaDoArquivoDeComandos. It has
        // to be written before abrirJanela(), because the update runs during the start.
        testsupport::EscreverArquivoDeComandos(tmp.caminho(QStringLiteral("dbupd.db")), revisao, comando);
    }

    // "Conectar" from the window, the administrator's login typed into the dialog
    void conectarPeloDialogo()
    {
        // The runner answers modal windows while it is in scope, so the action has to be triggered
        // before this method returns. Windows other than the login dialog are just closed with Ok.
        // Callers need a stored connection and no open one, since the same action disconnects when
        // connected.
        ui::ScopedModalRunner login([](QWidget *w) {
            auto *dialogo = qobject_cast<TConexaoADO *>(w);
            if (!dialogo)
                return int(ui::ModalResult::Ok);
            dialogo->edtNome->setText(kAdmin);
            dialogo->edtSenha->setText(kSenha);
            dialogo->btnOK->click();
            return int(ui::ModalResult::Ok);
        });
        janela->ConectarBancoDeDados->trigger();
    }

    // Construction does the connecting, so everything a test prepares must be in place before this
    // call. If the start throws, as with a bad dictionary, the exception reaches the test and
    // janela stays empty.
    void abrirJanela()
    {
        RegistrarJanelaPrincipal();
        janela = std::make_unique<TMenuPrincipalSF>();
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the window,
    // the modal runner and the presenter that work with files in it or report about them.
    testsupport::PastaTemporaria tmp;
    QString pasta;
    QStringList argumentos;
    int dialogosCriados = 0;  // login dialogs built
    ui::RecordingPresenter presenter;
    // No window of these tests waits for an operator: modal runs end at once.
    ui::ScopedModalRunner semEspera{[](QWidget *) { return int(ui::ModalResult::Ok); }};
    std::unique_ptr<TMenuPrincipalSF> janela;
};

TEST_F(Inicio, ConexaoNaLinhaDeComandoConectaSemDialogoEComOTituloDaEmpresa)
{
    argumentos = {conexao()};
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
    // The title is made of the trimmed company name, the application's display name, the version
    // ending in the program's revision, 12993, and the state of the database. The other tests
    // compare their revisions with that same 12993.
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Construtora Exemplo - Tessela Duzad 1.0.12993 (bd OK)"));
    EXPECT_TRUE(janela->ConectarBancoDeDados->isEnabled());
    EXPECT_EQ(janela->ConectarBancoDeDados->text(), QStringLiteral("&Desconectar"));
    // The argument's login, with the persistence key added; nothing stored.
    const QString empresa = ModuloDados->Empresa.connectionString();
    EXPECT_EQ(ObterValorConexao(empresa, QStringLiteral("Persist Security Info")), QStringLiteral("True"));
    EXPECT_EQ(ObterValorConexao(empresa, QStringLiteral("User ID")), kAdmin);
    EXPECT_FALSE(QFile::exists(settings::connectionSettingsPath()));
    // The general connections come from PEMPRESA.Geral with the operator's login.
    EXPECT_EQ(ModuloDados->Geral.database(), QStringLiteral("TabelasQVR"));
    EXPECT_EQ(ModuloDados->ObterNomeOperador(), kAdmin);
    EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
    // the login dialog is not even built when the connection is given
    EXPECT_EQ(dialogosCriados, 0);

    // Disconnecting destroys the data module and takes both the company name and the database
    // state out of the title.
    janela->Desconectar();
    EXPECT_EQ(ModuloDados, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Tessela Duzad 1.0.12993"));
}

TEST_F(Inicio, SenhaErradaERecusadaComOErroDeConexao)
{
    // Only the password is wrong, so the refusal comes from the login and not from a database that
    // cannot be found. The message names the user, and must not repeat the password that was
    // tried.
    argumentos = {conexao(kAdmin, QStringLiteral("errada"))};
    abrirJanela();
    EXPECT_EQ(ModuloDados, nullptr);
    ASSERT_FALSE(presenter.texts().isEmpty());
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Falha de logon do usuário 'admin'")))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_FALSE(presenter.texts().join(u'\n').contains(QStringLiteral("errada")));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Tessela Duzad 1.0.12993"));
}

TEST_F(Inicio, DicionarioAusenteOuDeOutraRevisaoImpedeAJanela)
{
    // argumentos stays empty in this test, so it is the construction of the window that refuses
    // the dictionary file, before any login. FAIL() returns from the test and does not throw, so
    // the catch below cannot swallow it.
    const QString ausente = tmp.caminho(QStringLiteral("nao-existe.DicD"));
    DefinirArquivoDoDicionario(ausente);
    try {
        abrirJanela();
        FAIL() << "a janela abriu sem dicionário";
    } catch (const std::exception &e) {
        EXPECT_EQ(MensagemDaExcecao(e),
                  QStringLiteral("Arquivo '%1' com o dicionário de dados não foi encontrado").arg(ausente));
    }

    const QString outra = tmp.caminho(QStringLiteral("outra.DicD"));
    // Builds a dictionary in its file form: ANSI bytes, written as upper-case hexadecimal, then
    // scrambled in place. Its revision is 12992, one below the program's 12993, so the file can be
    // read but is refused as incompatible.
    QByteArray texto = TextoParaAnsi(QStringLiteral("Dicionário versão 5\r\n12992,0\r\n\r\n0,0,0\r\n")).toHex().toUpper();
    EmbaralharTexto(texto);
    QFile f(outra);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
    f.close();
    // The first attempt may have left the dictionary started; it is finished so that the new path
    // is the one examined.
    if (DicionarioIniciado())
        FinalizarDicionario();
    DefinirArquivoDoDicionario(outra);
    try {
        abrirJanela();
        FAIL() << "a janela abriu com um dicionário de outra revisão";
    } catch (const std::exception &e) {
        EXPECT_EQ(MensagemDaExcecao(e), QStringLiteral("Arquivo '%1' com o dicionário de dados é inválido, revisão do "
                                                       "dicionário de dados não é compatível com a revisão do executável")
                                            .arg(outra));
    }
}

TEST_F(Inicio, BancoAtrasadoEAtualizadoAteARevisaoDoPrograma)
{
    // The database is put at 12000, below the 12500 of the command and the 12993 of the program.
    // The command therefore falls in the range to be applied, and the start finishes by recording
    // 12993.
    executar(QStringLiteral("Empresa"), QStringLiteral("update PEMPRESA set RevisaoDoBD = 12000"));
    // GO splits this command into two batches, the table creation and the insert. That is why two
    // success rows are expected in RegMov below, the last one with position 2, named by the first
    // comment line of the command.
    escreverArquivoDeComandos(12500, QStringLiteral("/* Tabela de teste */\n/* USO GERAL */\n"
                                                    "create table TesteAtualizacao (x int)\nGO\n"
                                                    "insert into TesteAtualizacao values (1)"));
    argumentos = {conexao()};
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(janela->windowTitle().endsWith(QStringLiteral("(bd OK)"))) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(valor(QStringLiteral("Empresa"), QStringLiteral("select RevisaoDoBD from PEMPRESA")).toInt(), 12993);
    EXPECT_EQ(valor(QStringLiteral("Empresa"), QStringLiteral("select count(*) from TesteAtualizacao")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("Empresa"), QStringLiteral("select count(*) from RegMov where Tipo = 'DbUpd' and "
                                                              "Complemento like 'Comando executado com sucesso: %'"))
                  .toInt(),
              2);
    // valor() reads only the first row, so the descending rowid order picks the last one logged.
    EXPECT_EQ(valor(QStringLiteral("Empresa"),
                    QStringLiteral("select Complemento from RegMov where Tipo = 'DbUpd' order by rowid desc"))
                  .toString(),
              QStringLiteral("Comando executado com sucesso: /* Tabela de teste */, Revisão: 12500, Sequência: 1, "
                             "Posição: 2"));
}

TEST_F(Inicio, BancoQueContinuaAtrasadoAvisaEFicaDesatualizado)
{
    // The database is as far behind as in the previous test, but here that does not refuse the
    // entry: the module is connected, and the operator learns of it from the message and the
    // title.
    executar(QStringLiteral("Empresa"), QStringLiteral("update PEMPRESA set RevisaoDoBD = 12000"));
    // No command file: the update reports it and the database stays behind.
    argumentos = {conexao()};
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr);
    EXPECT_TRUE(janela->windowTitle().endsWith(QStringLiteral("(bd DESATUALIZADO)")));
    EXPECT_TRUE(presenter.texts().contains(QStringLiteral("Banco de dados está desatualizado")))
        << presenter.texts().join(u'\n').toStdString();
}

TEST_F(Inicio, EstacaoMaisAntigaQueOBancoNaoEntra)
{
    // Both tests of the system's revision run with this customisation switched on; SetUp switches
    // them all off again for the next test. The database asks for 12994, just one above the 12993
    // of this program, which is enough to be incompatible.
    DefinirPersonalizacaoCliente(17, true);
    executar(QStringLiteral("Empresa"), QStringLiteral("update PEMPRESA set RevisaoDoSistema = 12994"));
    argumentos = {conexao()};
    abrirJanela();
    EXPECT_TRUE(janela->windowTitle().endsWith(QStringLiteral(" (versão do sistema INCOMPATÍVEL)")))
        << janela->windowTitle().toStdString();
    const QString textos = presenter.texts().join(u'\n');
    EXPECT_TRUE(textos.contains(QStringLiteral("A versão do sistema é 12993.")) && textos.contains(QStringLiteral("12994")))
        << textos.toStdString();
}

TEST_F(Inicio, EstacaoAtualGravaSuaRevisaoNoBanco)
{
    // The opposite case: a station that may enter writes its own 12993 into the field that the
    // previous test raised to 12994.
    DefinirPersonalizacaoCliente(17, true);
    argumentos = {conexao()};
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr);
    EXPECT_EQ(valor(QStringLiteral("Empresa"), QStringLiteral("select RevisaoDoSistema from PEMPRESA")).toInt(), 12993);
}

TEST_F(Inicio, BancoGeralInalcancavelUsaOBancoDaEmpresa)
{
    // The folder is right but the catalogue does not exist, so only the general connection fails.
    // Unlike a damaged file, this does not stop the entry: the operator is told, and both general
    // connections fall back to the company's own database.
    executar(QStringLiteral("Empresa"),
             QStringLiteral("update PEMPRESA set Geral = 'Provider=SQLite;Data Source=%1;Initial Catalog=NaoExiste'")
                 .arg(pasta));
    argumentos = {conexao()};
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(presenter.texts().contains(
        QStringLiteral("Não foi possível fazer conexão com o banco de dados geral. Vá em Banco de Dados/Opções e "
                       "verifique se a configuração está correta")))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(ModuloDados->Geral.database(), QStringLiteral("Empresa"));
    EXPECT_EQ(ModuloDados->GeralAdm.database(), QStringLiteral("Empresa"));
}

TEST_F(Inicio, BancoGeralDeOutraPastaELidoNaPastaDaEmpresa)
{
    // A row written by an older server: the absolute folder it was made in, here another
    // server that also has a TabelasQVR.
    const QString outra = tmp.caminho(QStringLiteral("outro-servidor"));
    // The other server has databases with the same names and the same login, so following the
    // stored folder would connect without any error. Only the data source and the shared session
    // checked below tell the two apart.
    testsupport::CriarBancoNovo(outra, QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"), kAdmin, kSenha,
                             QStringLiteral("Outra"));
    executar(QStringLiteral("Empresa"),
             QStringLiteral("update PEMPRESA set Geral = 'Provider=SQLite;Data Source=%1;Initial Catalog=TabelasQVR'").arg(outra));
    argumentos = {conexao()};
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
    // both databases on the company's one handle, so a save over both is one transaction
    for (db::Connection *c : {&ModuloDados->Geral, &ModuloDados->GeralAdm}) {
        EXPECT_EQ(c->database(), QStringLiteral("TabelasQVR"));
        EXPECT_EQ(c->parsed().dataSource(), pasta);
        EXPECT_EQ(c->sessionPtr().get(), ModuloDados->Empresa.sessionPtr().get());
    }
}

TEST_F(Inicio, BancoDaEmpresaVazioERecusadoSemSerRecriado)
{
    const QString arquivo = pasta + QStringLiteral("/Empresa.db");
    QFile f(arquivo);
    // Truncating leaves a file of 0 bytes, which SQLite itself would accept as a new, empty
    // database. The refusal has to come from the program, and the size checked at the end shows
    // that nothing was written into the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.close();
    argumentos = {conexao()};
    abrirJanela();
    EXPECT_EQ(ModuloDados, nullptr);
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(
        QStringLiteral("O arquivo do banco de dados \"%1\" está vazio (0 bytes).").arg(QDir::toNativeSeparators(arquivo))))
        << presenter.texts().join(u'\n').toStdString();
    EXPECT_FALSE(janela->windowTitle().contains(QStringLiteral("(bd OK)")));
    EXPECT_EQ(QFileInfo(arquivo).size(), 0);
}

// A general database whose first page is garbage after SQLite's header: its message names the
// file to restore, not the options window, and the company does not go on with itself as the
// general database.
TEST_F(Inicio, BancoGeralDanificadoDizQueEstaDanificado)
{
    const QString arquivo = pasta + QStringLiteral("/TabelasQVR.db");
    {
        // ReadWrite keeps the rest of the file, unlike a truncating open. SQLite's header takes
        // the first 100 bytes and stays whole, so the file is still recognised as a database; the
        // garbage covers the next 3996, up to byte 4096. The block closes the file before the
        // program opens it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(100));
        ASSERT_EQ(f.write(QByteArray(3996, char(0x5a))), 3996);
    }
    argumentos = {conexao()};
    abrirJanela();
    const QString textos = presenter.texts().join(u'\n');
    EXPECT_EQ(ModuloDados, nullptr) << textos.toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("O arquivo do banco de dados \"%1\" está danificado. Restaure-o de uma cópia de segurança.")
                                    .arg(QDir::toNativeSeparators(arquivo))))
        << textos.toStdString();
    // The options window is the advice for a general database that cannot be reached, and
    // "malformed" is SQLite's own English wording. Neither belongs in this message.
    EXPECT_FALSE(textos.contains(QStringLiteral("Banco de Dados/Opções"))) << textos.toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("malformed"))) << textos.toStdString();
}

// A page of garbage in the company file, in a table the connection does not read:
// the operator enters and works, and the day's check, on a thread of its own, tells the
// administrator naming the file. The next entry of the day does not check again.
TEST_F(Inicio, ArquivoDaEmpresaDanificadoNoMeioAvisadoAoConectar)
{
    const QString arquivo = pasta + QStringLiteral("/Empresa.db");
    // the page of a table the start never reads (the ECF reductions), wherever the schema put it
    const qint64 pagina = valor(QStringLiteral("Empresa"), QStringLiteral("PRAGMA page_size")).toLongLong();
    const qint64 raiz = valor(QStringLiteral("Empresa"), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Registro60A'")).toLongLong();
    ASSERT_GT(pagina, 0);
    // Page 1 holds the file header and the schema, and damage there would stop the connection. A
    // table that was not found would read as 0 and also stop here.
    ASSERT_GT(raiz, 1);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1, so page n starts at (n - 1) * page size: with pages of 4096
        // bytes, page 5 starts at 16384.
        ASSERT_TRUE(f.seek((raiz - 1) * pagina));
        ASSERT_EQ(f.write(QByteArray(pagina, char(0x5a))), pagina);
    }
    argumentos = {conexao()};
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
    // the check waits for the window to show
    EXPECT_TRUE(VerificacaoDoArquivoPendente(ArquivoDoBanco(ModuloDados->Empresa), QDate::currentDate()));
    janela->show();
    const QString aviso = QStringLiteral("A verificação do arquivo do banco de dados ");
    const auto avisos = [&] { return presenter.texts().filter(aviso).size(); };
    // The check runs on another thread, so the test waits with the event loop running, for up to
    // two minutes, and ends the wait at the first notice.
    EXPECT_TRUE(QTest::qWaitFor([&] { return avisos() > 0; }, 120000)) << presenter.texts().join(u'\n').toStdString();
    const QString texto = presenter.texts().filter(aviso).value(0);
    EXPECT_TRUE(texto.contains(QStringLiteral("Empresa.db encontrou danos: "))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("danificad"))) << texto.toStdString();
    // the engine's own words stay in the event log
    for (const char *ingles : {"page", "error", "tree", "malformed"})
        EXPECT_FALSE(texto.contains(QLatin1String(ingles), Qt::CaseInsensitive)) << texto.toStdString();
    // The mark is kept by date: the file is no longer due today, even though damage was found, but
    // it is due again tomorrow.
    EXPECT_FALSE(VerificacaoDoArquivoPendente(ArquivoDoBanco(ModuloDados->Empresa), QDate::currentDate()));
    EXPECT_TRUE(VerificacaoDoArquivoPendente(ArquivoDoBanco(ModuloDados->Empresa), QDate::currentDate().addDays(1)));
}

// Another station's write holding the company file while the day's check runs: no damage is
// told, and the file is due for its check again at the next entry.
TEST_F(Inicio, ArquivoDaEmpresaEmUsoNaoEDano)
{
    argumentos = {conexao()};
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
    const QString arquivo = ArquivoDoBanco(ModuloDados->Empresa);
    ASSERT_FALSE(arquivo.isEmpty());
    // A check belonging to this entry is stopped first, so that it cannot change the mark while
    // the test sets up its own case.
    PararVerificacaoDoArquivoDaEmpresa();
    sqlite3 *h = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(arquivo).constData(), &h), SQLITE_OK);
    char *erro = nullptr;
    // The transaction is left open with a write in it, so the handle keeps the file locked until
    // the rollback at the end of the test.
    ASSERT_EQ(sqlite3_exec(h, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; CREATE TABLE EmUsoPeloTeste (x INT);", nullptr, nullptr, &erro),
              SQLITE_OK)
        << (erro ? erro : "");
    sqlite3_free(erro);
    // Marking the file as checked yesterday makes it due today, whatever the entry had recorded.
    MarcarVerificacaoDoArquivo(arquivo, QDate::currentDate().addDays(-1));
    ASSERT_TRUE(VerificacaoDoArquivoPendente(arquivo, QDate::currentDate()));
    // Only messages shown from here on are examined for a report of damage.
    const qsizetype antes = presenter.texts().size();
    IniciarVerificacaoDoArquivoDaEmpresa();
    // The file is marked when the check starts, which keeps a second one from starting meanwhile.
    // When the check cannot read the file the mark is taken back, and that is what the wait below
    // looks for.
    EXPECT_FALSE(VerificacaoDoArquivoPendente(arquivo, QDate::currentDate())) << "marked while it runs";
    EXPECT_TRUE(QTest::qWaitFor([&] { return VerificacaoDoArquivoPendente(arquivo, QDate::currentDate()); }, 60000))
        << "due again once the check could not read the file";
    EXPECT_EQ(presenter.texts().mid(antes).filter(QStringLiteral("encontrou danos")), QStringList{})
        << presenter.texts().join(u'\n').toStdString();
    // The rollback removes the table created only to hold the lock, so the company file is left as
    // it was.
    sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(h);
}

TEST_F(Inicio, AdministradorDoConfigConectaAsConexoesAdministrativas)
{
    // The operator needs a login on the server and, in each of the two databases, a user and
    // membership of the role Operadores. With any of these absent, the connections compared at the
    // end could fail for reasons unrelated to CONFIG.
    db::sqlite::Server(pasta).addLogin(QStringLiteral("operador"), QStringLiteral("senha-do-operador"));
    db::sqlite::Server(pasta).addUser(QStringLiteral("Empresa"), QStringLiteral("operador"), QStringLiteral("operador"));
    db::sqlite::Server(pasta).addRoleMember(QStringLiteral("Empresa"), QStringLiteral("Operadores"), QStringLiteral("operador"));
    db::sqlite::Server(pasta).addUser(QStringLiteral("TabelasQVR"), QStringLiteral("operador"), QStringLiteral("operador"));
    db::sqlite::Server(pasta).addRoleMember(QStringLiteral("TabelasQVR"), QStringLiteral("Operadores"), QStringLiteral("operador"));
    // The administrator's login is stored in CONFIG as scrambled ANSI text. Scrambling can produce
    // an apostrophe, so they are doubled before the text goes into the SQL literal.
    QByteArray principal = TextoParaAnsi(QStringLiteral("Administrador=%1\r\nSenha=%2").arg(kAdmin, kSenha));
    EmbaralharTexto(principal);
    executar(QStringLiteral("Empresa"),
             QStringLiteral("insert into CONFIG values ('%1')").arg(AnsiParaTexto(principal).replace(u'\'', QStringLiteral("''"))));
    // An operator enters the company only with a row of his own.
    executar(QStringLiteral("Empresa"), QStringLiteral("insert into OPERADOR (Numero, NOME) values (2, 'operador')"));
    argumentos = {conexao(QStringLiteral("operador"), QStringLiteral("senha-do-operador"))};
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
    // The ordinary connections keep the operator's login, and only the two administrative ones use
    // the login read from CONFIG.
    EXPECT_EQ(ModuloDados->Empresa.login(), QStringLiteral("operador"));
    EXPECT_EQ(ModuloDados->EmpresaAdm.login(), kAdmin);
    EXPECT_EQ(ModuloDados->GeralAdm.login(), kAdmin);
    EXPECT_EQ(ModuloDados->Geral.login(), QStringLiteral("operador"));
}

TEST_F(Inicio, AdministradorInvalidoRepeteComOLoginDoOperador)
{
    // The stored administrator has a wrong password, so the first attempt fails with a message and
    // the second uses the operator's login for the administrative connections as well. The
    // operator here is admin, which is why EmpresaAdm still shows that name. No dialog is needed
    // for the retry.
    QByteArray principal = TextoParaAnsi(QStringLiteral("Administrador=%1\r\nSenha=errada").arg(kAdmin));
    EmbaralharTexto(principal);
    executar(QStringLiteral("Empresa"),
             QStringLiteral("insert into CONFIG values ('%1')").arg(AnsiParaTexto(principal).replace(u'\'', QStringLiteral("''"))));
    argumentos = {conexao()};
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("Usuário administrador está indefinido")));
    EXPECT_EQ(TentativaDeConexao, 2);
    EXPECT_EQ(ModuloDados->EmpresaAdm.login(), kAdmin);
    EXPECT_EQ(dialogosCriados, 0);
}

TEST_F(Inicio, DialogoDeLoginConectaComAConexaoGuardada)
{
    // The stored connection has neither user nor password, so the start cannot connect by itself
    // and the login has to come from the dialog.
    settings::registerConnection(QStringLiteral("Tessela"),
                                 QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa").arg(pasta));
    abrirJanela();
    EXPECT_EQ(ModuloDados, nullptr);
    // The count is compared with its value before the action, so a dialog built during the start
    // would not affect the result.
    const int antes = dialogosCriados;
    conectarPeloDialogo();
    ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(dialogosCriados, antes + 1);
    EXPECT_TRUE(janela->windowTitle().endsWith(QStringLiteral("(bd OK)")));
    // What is stored names the connection and the login, never the password.
    QFile arquivo(settings::connectionSettingsPath());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_FALSE(arquivo.readAll().contains(kSenha.toUtf8()));
}

// A start without a connection leaves the dictionary for the connection: the login through
// the dialog reads it, and the shared lookups and the day's file check follow the connection.
TEST_F(Inicio, InicioSemConexaoLeODicionarioAoConectar)
{
    settings::registerConnection(QStringLiteral("Tessela"),
                                 QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa").arg(pasta));
    abrirJanela();
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    // The extra wait lets work that begins once the window is visible take place, so the checks
    // below show that it neither connects nor reads the dictionary.
    QTest::qWait(200);
    ASSERT_EQ(ModuloDados, nullptr);
    EXPECT_FALSE(DicionarioIniciado());
    conectarPeloDialogo();
    ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(DicionarioIniciado());
    // Looking up a table and one of its fields shows that the dictionary has its contents, not
    // just that it is flagged as started.
    const TInfoTabelaDicionario *empresa = ObterInfoTabela(QStringLiteral("PEMPRESA"));
    ASSERT_NE(empresa, nullptr);
    EXPECT_NE(ObterInfoCampoDaTabela(QStringLiteral("RevisaoDoBD"), empresa), nullptr);
    ASSERT_NE(MDConsultas, nullptr);
    EXPECT_TRUE(MDConsultas->ConsultasAbertas());
    // connected with the window on the screen: the day's check starts at once
    EXPECT_FALSE(VerificacaoDoArquivoPendente(ArquivoDoBanco(ModuloDados->Empresa), QDate::currentDate()));
    EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
}

// The hint of the item the operator pointed at before the login dialog is gone once he entered,
// and once he left.
TEST_F(Inicio, DicaDaBarraDeStatusNaoSobraDaEntradaNemDaSaida)
{
    settings::registerConnection(QStringLiteral("Tessela"),
                                 QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa").arg(pasta));
    abrirJanela();
    ASSERT_EQ(ModuloDados, nullptr);
    auto *pnlDica = janela->findChild<QLabel *>(QStringLiteral("pnlDica"));
    auto *menu = janela->menuBar()->findChild<QMenu *>(QStringLiteral("BancoDeDados"));
    ASSERT_TRUE(pnlDica && menu);
    // Reproduces the mouse resting on the item: the menu signal and the status tip event are what
    // Qt would send. Both the hint label and the status bar must have text at this point, or
    // finding them empty later would prove nothing.
    auto apontar = [&] {
        QAction *conectar = janela->ConectarBancoDeDados;
        emit menu->hovered(conectar);
        QStatusTipEvent dica(conectar->statusTip());
        QApplication::sendEvent(janela.get(), &dica);
        ASSERT_FALSE(pnlDica->text().isEmpty());
        ASSERT_FALSE(janela->statusBar()->currentMessage().isEmpty());
    };
    apontar();
    {
        int vezes = 0;
        ui::ScopedModalRunner login([&vezes](QWidget *w) {
            auto *dialogo = qobject_cast<TConexaoADO *>(w);
            if (!dialogo)
                return int(ui::ModalResult::Ok);
            if (++vezes > 1)
                return int(ui::ModalResult::Cancel);  // a refused login would ask again forever
            for (QLineEdit *e : {dialogo->edtNome, dialogo->edtSenha})
                e->clear();
            // Login is done with real key and mouse events, unlike in conectarPeloDialogo(). Typed
            // keys add to what a field already holds, so both are cleared first.
            QTest::keyClicks(dialogo->edtNome, kAdmin);
            QTest::keyClicks(dialogo->edtSenha, kSenha);
            QTest::mouseClick(dialogo->btnOK, Qt::LeftButton);
            return int(ui::ModalResult::Ok);
        });
        janela->ConectarBancoDeDados->trigger();
    }
    ASSERT_NE(ModuloDados, nullptr) << presenter.texts().join(u'\n').toStdString();
    EXPECT_EQ(pnlDica->text(), QString());
    EXPECT_EQ(janela->statusBar()->currentMessage(), QString());

    // Now that there is a connection, the same action disconnects, so the hint is set again and
    // the way out is checked too.
    apontar();
    janela->ConectarBancoDeDados->trigger();
    ASSERT_EQ(ModuloDados, nullptr);
    EXPECT_EQ(pnlDica->text(), QString());
    EXPECT_EQ(janela->statusBar()->currentMessage(), QString());
}

TEST_F(Inicio, TransacaoSobreOsDoisBancosEDesfeitaPorInteiro)
{
    argumentos = {conexao()};
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr);
    // Both connections work on one session, so the two begins belong to a single transaction. The
    // rollback on Empresa also undoes the insert made through Geral, and the commit of Geral then
    // throws because no transaction is left for it.
    ModuloDados->Geral.beginTransaction();
    ModuloDados->Empresa.beginTransaction();
    ModuloDados->Geral.execute(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO) values ('2026-12-25', 'Natal')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into Opções (Identificador, Opções) values ('teste', 'x')"));
    ModuloDados->Empresa.rollback();
    EXPECT_THROW(ModuloDados->Geral.commit(), db::Error);
    // valor() opens a handle of its own, so it sees only what was really committed to the files.
    EXPECT_EQ(valor(QStringLiteral("TabelasQVR"), QStringLiteral("select count(*) from FERIADOS")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("Empresa"), QStringLiteral("select count(*) from \"Opções\"")).toInt(), 0);
}

TEST_F(Inicio, DiasUteisPelosProcedimentosDoBancoGeral)
{
    argumentos = {conexao()};
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr);
    // 2026-12-18 is a Friday.
    EXPECT_EQ(ModuloDados->ObterProximoDiaUtil(QDate(2026, 12, 19)), QDate(2026, 12, 21));
    EXPECT_EQ(ModuloDados->ObterDiaUtilAnterior(QDate(2026, 12, 20)), QDate(2026, 12, 18));
    EXPECT_EQ(ContarDiasUteis(QDate(2026, 12, 18), QDate(2026, 12, 21)), 1);
    EXPECT_EQ(ContarDiasUteis(QDate(2026, 12, 18), QDate(2026, 12, 18)), 0);
    EXPECT_EQ(ModuloDados->ObterDataServidor(), QDate::currentDate());
}
}
