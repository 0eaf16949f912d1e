// The roads every company takes, run the same on the embedded server folder and on a
// PostgreSQL server: the connection from the command line, a login refused, a database behind
// brought up to date, a transaction over both databases undone, a record saved with its
// details, a lookup for a name with an apostrophe and a listing.
#include "Repositorio/core/Conexao.h"
#include "support/BancoCopiado.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/coreui/ConexaoADO.h"
#include "Repositorio/coreui/RegistroDoDialogo.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/Formularios.h"
#include "Repositorio/reports/ItensPreparados.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "database/procedures/Numeracao.h"
#include "dbtools/DbUpd.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "masterdata/treinamento/EdicaoAlunosDaTurma.h"
#include "masterdata/locais/EdicaoPais.h"
#include "masterdata/RegistroMasterdata.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/PostgresProvider.h"
#include "platform/db/SqliteProvider.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Paths.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/PeloMenu.h"
#include "support/PrimeiroValor.h"
#include "support/TestSupport.h"
#include "integracao/LocalizarPelaDescricao.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Each TEST_P below runs once for each value. Only SetUp reads the parameter, so a test body holds
// for both engines without asking which one it is on.
enum class Motor { SQLite, PostgreSQL };

// The semicolon and the apostrophe are deliberate: one separates the items of a connection string,
// the other ends an SQL text. A login with this password therefore also covers the quoting on the
// way to the engine.
const QString kSenha = QStringLiteral("s3nha;Secreta'42");

// Gives each test a fresh company database and a general database, whichever the engine. SetUp
// leaves the administrator in admin and the connection in base; conexao() builds the connection
// strings from these two, so the rest of the fixture needs no branch for the engine.
class DoisMotores : public ::testing::TestWithParam<Motor> {
protected:
    // Runs once before the first test of the suite, not before each one. The providers, procedures
    // and forms have to be registered before SetUp creates a database and before a window is
    // opened.
    static void SetUpTestSuite()
    {
        db::sqlite::registerProvider();
        db::postgres::registerProvider();
        database::RegistrarProcedimentos();
        database::RegistrarProcedimentosDeNumeracao();
        RegistrarFormularios();
        RegistrarDialogoConexao();
        RegistrarAtualizacaoDoBanco();
    }

    void SetUp() override
    {
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessela Duzad"));
        // The blanks around the name are part of the test: the window title is later expected to
        // start with "Construtora Exemplo", without them.
        const QString razao = QStringLiteral("  Construtora Exemplo  ");
        if (GetParam() == Motor::SQLite) {
            // A fixed name is enough here, since the whole server is a folder inside this test's
            // own temporary folder.
            admin = QStringLiteral("admin");
            const QString pasta = tmp.caminho(QStringLiteral("servidor"));
            testsupport::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"), admin, kSenha, razao);
            base = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa").arg(pasta);
        } else {
            pgHost = qEnvironmentVariable("TESSELA_PG_HOST");
            const QString porta = qEnvironmentVariable("TESSELA_PG_PORT");
            pgUser = qEnvironmentVariable("TESSELA_PG_USER");
            pgPassword = qEnvironmentVariable("TESSELA_PG_PASSWORD");
            // The port may be missing, but host, user and password may not. Both ways out leave
            // SetUp before pgBanco is set; GoogleTest then passes over the test body but still
            // calls TearDown, which sees the empty name and drops nothing.
            if (pgHost.isEmpty() || pgUser.isEmpty() || pgPassword.isEmpty()) {
                if (qEnvironmentVariable("TESSELA_PG_OPTIONAL") == u"1")
                    GTEST_SKIP() << "no PostgreSQL server (TESSELA_PG_OPTIONAL=1)";
                FAIL() << "TESSELA_PG_* are not set: start a server with scripts/pg-cluster.sh start <dir> and source "
                          "<dir>/env (or set TESSELA_PG_OPTIONAL=1 to skip)";
            }
            // Host and port travel as one value: "localhost" with port "5433" becomes
            // "localhost:5433".
            if (!porta.isEmpty())
                pgHost += u':' + porta;
            static int serie = 0;
            // The process number keeps runs at the same time apart, and the counter keeps the
            // tests of one run apart: process 4711 creates tessela_motores_4711_1, then
            // tessela_motores_4711_2. The administrator's name is derived from it because a
            // PostgreSQL role belongs to the whole server, not to one database.
            pgBanco = QStringLiteral("tessela_motores_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serie);
            admin = pgBanco + QStringLiteral("_adm");
            base = database::CriarBancoNoServidor(servidorPg(pgBanco), QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"),
                                                  admin, kSenha, razao);
        }
        // The dictionary outlives a single test, so one still started by the previous test is
        // ended before the state for this one is set.
        if (DicionarioIniciado())
            FinalizarDicionario();
        DefinirArquivoDoDicionario(QString());
        // Connections registered by a test go to the temporary folder, which keeps them away from
        // the settings of whoever runs the tests and lets the login test read the file back.
        settings::setConnectionSettingsPath(tmp.caminho(QStringLiteral("qvr.conexao.ini")));
        // The hook reads argumentos when it is called, not now, so abrirJanela can still fill the
        // list later. It holds a pointer to this fixture, which is why TearDown has to clear it.
        GanchosConexao().argumentos = [this] { return argumentos; };
        // The same folder in which escreverArquivoDeComandos puts dbupd.db; the two must stay
        // together for the update test to find its command.
        DefinirPastaDoArquivoDeComandos(tmp.caminho());
        DesligarTodasAsPersonalizacoes();
        TRegistro registro;
        registro.Abrir(QStringLiteral("MenuPrincipalSF"));
        registro.GravarTexto(QStringLiteral("Info"), QString());
    }

    void TearDown() override
    {
        // The window goes first, then the data module with its connections, and only then the
        // database underneath them. ModuloDados is a global, so it is set back to null for the
        // next test, which checks it to see whether a login succeeded.
        janela.reset();
        delete ModuloDados;
        ModuloDados = nullptr;
        GanchosConexao().argumentos = nullptr;
        DesligarTodasAsPersonalizacoes();
        // Empty on SQLite and also when SetUp left early, so there is nothing on a server to
        // remove.
        if (pgBanco.isEmpty())
            return;
        db::Connection c(QStringLiteral("limpeza"));
        // PostgreSQL does not drop the database a session is connected to, so the cleanup connects
        // to "postgres" instead.
        c.setConnectionString(servidorPg(QStringLiteral("postgres")));
        c.open();
        // FORCE ends sessions still open on the database, which would otherwise block the drop.
        // The role comes second, because PostgreSQL refuses to drop a role while objects in a
        // database still depend on it.
        c.executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(pgBanco));
        c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(admin));
    }

    // Connection string for the server's own login, used to create and drop databases, not for the
    // program's login. The server's database has an item of its own, since Initial Catalog is the
    // one conexao() switches between Empresa and TabelasQVR. Each value passes through item()
    // rather than being pasted into the text.
    QString servidorPg(const QString &banco) const
    {
        using db::ConnectionString;
        return QStringList{ConnectionString::item(QStringLiteral("Provider"), QStringLiteral("PostgreSQL")),
                           ConnectionString::item(QStringLiteral("Data Source"), pgHost),
                           ConnectionString::item(QStringLiteral("Initial Catalog"), QStringLiteral("public")),
                           ConnectionString::item(QStringLiteral("User ID"), pgUser),
                           ConnectionString::item(QStringLiteral("Password"), pgPassword),
                           ConnectionString::item(QStringLiteral("PostgreSQL Database"), banco)}
            .join(u';');
    }

    // The company's connection as the program reads it from its command line.
    QString conexao(const QString &senha = kSenha, const QString &banco = QStringLiteral("Empresa")) const
    {
        // Works on a copy, so base stays without the changes of one call. The values are set by
        // name, which lets a test ask for a wrong password or the other database without knowing
        // how the engine's string is built.
        QString texto = base;
        DefinirValorConexao(texto, QStringLiteral("Initial Catalog"), banco);
        DefinirValorConexao(texto, QStringLiteral("User ID"), admin);
        DefinirValorConexao(texto, QStringLiteral("Password"), senha);
        return texto;
    }

    // A statement of the program's own language on one database, as the administrator.
    void executar(const QString &banco, const QString &sql) const
    {
        db::Connection c(QStringLiteral("teste"));
        c.setConnectionString(conexao(kSenha, banco));
        c.open();
        c.execute(sql);
    }
    // Reads over a connection string of its own instead of through ModuloDados, so an expected
    // value comes from what the database holds and not from what the window still has in memory.
    QVariant valor(const QString &banco, const QString &sql) const
    {
        return testsupport::PrimeiroValor(conexao(kSenha, banco), sql);
    }

    void escreverArquivoDeComandos(int revisao, const QString &comando) const
    {
        testsupport::EscreverArquivoDeComandos(tmp.caminho(QStringLiteral("dbupd.db")), revisao, comando);
    }

    // The arguments must be in place before the window is created, because the login from the
    // command line has been tried by the time this returns. A refused login does not throw: it
    // leaves ModuloDados null and its message in presenter, so a test checks the pointer before
    // using it. With naLinhaDeComando false the list is empty and the window stays unconnected.
    void abrirJanela(const QString &senha = kSenha, bool naLinhaDeComando = true)
    {
        argumentos = naLinhaDeComando ? QStringList{conexao(senha)} : QStringList{};
        RegistrarJanelaPrincipal();
        RegistrarMasterdata();
        janela = std::make_unique<TMenuPrincipalSF>();
        janela->show();
    }
    template <class T>
    T *peloMenu(const char *nome)
    {
        // mostrado() is evaluated before the call, so it carries the messages shown up to this
        // point, not those the menu item itself brings up.
        return testsupport::PeloMenu<T>(*janela, nome, mostrado());
    }
    // Sends the text key by key, so the control's own key handling runs as it does for an
    // operator; setText would pass it by. Selecting everything first makes the typed text replace
    // the old content instead of being added to it.
    static void digitar(QWidget *controle, const QString &texto)
    {
        controle->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(controle))
            edit->selectAll();
        QTest::keyClicks(controle, texto);
    }
    QString mostrado() const { return presenter.texts().join(u'\n'); }

    // Declared first and so destroyed last: the databases, settings and command file in this
    // folder outlast the window and everything else in the fixture.
    testsupport::PastaTemporaria tmp;
    QString admin, base, pgHost, pgUser, pgPassword, pgBanco;
    QStringList argumentos;
    ui::RecordingPresenter presenter;
    // Answers a modal window with Cancel at once, so a test does not hang waiting for an operator.
    // A test that needs another answer puts its own runner over this one for the length of a
    // block.
    ui::ScopedModalRunner semEspera{[](QWidget *) { return int(ui::ModalResult::Cancel); }};
    std::unique_ptr<TMenuPrincipalSF> janela;
};

TEST_P(DoisMotores, ConexaoNaLinhaDeComandoEntraComOTituloDaEmpresa)
{
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // The company's name appears only while connected; after Desconectar the title falls back to
    // program and version alone.
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Construtora Exemplo - Tessela Duzad 1.0.12993 (bd OK)"));
    EXPECT_EQ(janela->ConectarBancoDeDados->text(), QStringLiteral("&Desconectar"));
    EXPECT_EQ(ModuloDados->Geral.database(), QStringLiteral("TabelasQVR"));
    EXPECT_EQ(ModuloDados->ObterNomeOperador(), admin);
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    // Both databases on one server session, so a save over both is one transaction.
    EXPECT_EQ(ModuloDados->Geral.sessionPtr().get(), ModuloDados->Empresa.sessionPtr().get());
    // The general database's row names no login and no password.
    const db::ConnectionString geral(valor(QStringLiteral("Empresa"), QStringLiteral("select Geral from PEMPRESA")).toString());
    EXPECT_FALSE(geral.has(QStringLiteral("Password")) || geral.has(QStringLiteral("User ID"))) << geral.text().toStdString();
    janela->Desconectar();
    EXPECT_EQ(ModuloDados, nullptr);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Tessela Duzad 1.0.12993"));
}

TEST_P(DoisMotores, SenhaErradaERecusadaSemMostrarASenha)
{
    // The wrong password is a text that occurs nowhere else, so finding it among the messages
    // could only mean that the login showed it.
    abrirJanela(QStringLiteral("errada-123"));
    EXPECT_EQ(ModuloDados, nullptr);
    const QString textos = mostrado();
    EXPECT_TRUE(textos.contains(QStringLiteral("Falha de logon do usuário '%1'").arg(admin))) << textos.toStdString();
    EXPECT_FALSE(textos.contains(QStringLiteral("errada-123"))) << textos.toStdString();
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("Tessela Duzad 1.0.12993"));
}

// The login window over a stored connection: what is stored names the server, never a password.
TEST_P(DoisMotores, DialogoDeLoginConectaComAConexaoGuardada)
{
    settings::registerConnection(QStringLiteral("Tessela"), base);
    abrirJanela(kSenha, false);
    ASSERT_EQ(ModuloDados, nullptr);
    {
        // The runner receives whichever modal window opens. The cast gives null for one that is
        // not the login window, and that one is simply answered with Ok; the login window is
        // filled in and confirmed through its own button, so its checks run.
        ui::ScopedModalRunner login([this](QWidget *w) {
            auto *dialogo = qobject_cast<TConexaoADO *>(w);
            if (!dialogo)
                return int(ui::ModalResult::Ok);
            dialogo->edtNome->setText(admin);
            dialogo->edtSenha->setText(kSenha);
            dialogo->btnOK->click();
            return int(ui::ModalResult::Ok);
        });
        janela->ConectarBancoDeDados->trigger();
    }
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    EXPECT_TRUE(janela->windowTitle().endsWith(QStringLiteral("(bd OK)")));
    EXPECT_EQ(ModuloDados->Empresa.login(), admin);
    QFile arquivo(settings::connectionSettingsPath());
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    // The whole file is searched as bytes, so the check does not depend on the key under which a
    // password might have been written.
    const QByteArray guardado = arquivo.readAll();
    EXPECT_FALSE(guardado.contains(kSenha.toUtf8())) << guardado.toStdString();
}

TEST_P(DoisMotores, BancoAtrasadoEAtualizadoAteARevisaoDoPrograma)
{
    // Puts the database behind the command and the command behind the program: 12000 < 12500 <
    // 12993. The command therefore has to run, and the revision must end at the program's 12993,
    // not at the command's 12500. Both preparations come before the window opens, since the update
    // happens during the login.
    executar(QStringLiteral("Empresa"), QStringLiteral("update PEMPRESA set RevisaoDoBD = 12000"));
    escreverArquivoDeComandos(12500, QStringLiteral("/* Tabela de teste */\n/* USO GERAL */\n"
                                                    "create table TesteAtualizacao (x int, Descrição varchar(20))\nGO\n"
                                                    "insert into TesteAtualizacao values (1, 'Ação')"));
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    EXPECT_TRUE(janela->windowTitle().endsWith(QStringLiteral("(bd OK)"))) << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("Empresa"), QStringLiteral("select RevisaoDoBD from PEMPRESA")).toInt(), 12993);
    // Asks for 'acao' and expects 'Ação', so the comparison has to ignore case and accents on both
    // engines, even in a table the update has only just created.
    EXPECT_EQ(valor(QStringLiteral("Empresa"), QStringLiteral("select Descrição from TesteAtualizacao where Descrição = 'acao'"))
                  .toString(),
              QStringLiteral("Ação"));
    // GO splits the command into two statements, the create and the insert, and each leaves its
    // own line in RegMov under the command's first comment: hence 2.
    EXPECT_EQ(valor(QStringLiteral("Empresa"),
                    QStringLiteral("select count(*) from RegMov where Tipo = 'DbUpd' and Complemento like "
                                   "'Comando executado com sucesso: /* Tabela de teste */, Revisão: 12500%'"))
                  .toInt(),
              2)
        << "one line for each statement of the command";
}

TEST_P(DoisMotores, TransacaoSobreOsDoisBancosEDesfeitaPorInteiro)
{
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ModuloDados->Geral.beginTransaction();
    // Both connections share one session, so this second begin joins the transaction Geral has
    // already opened.
    ModuloDados->Empresa.beginTransaction();
    ModuloDados->Geral.execute(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO) values ('2026-12-25', 'Natal')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into Opções (Identificador, Opções) values ('teste', 'x')"));
    ModuloDados->Empresa.rollback();
    // The rollback on Empresa has undone the work of both, so Geral has nothing left to commit. It
    // must say so with an error, or a caller would take the lost holiday for saved.
    EXPECT_THROW(ModuloDados->Geral.commit(), db::Error);
    EXPECT_EQ(valor(QStringLiteral("TabelasQVR"), QStringLiteral("select count(*) from FERIADOS")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("Empresa"), QStringLiteral("select count(*) from Opções")).toInt(), 0);

    // and the same pair committed is there on both
    ModuloDados->Geral.beginTransaction();
    ModuloDados->Empresa.beginTransaction();
    ModuloDados->Geral.execute(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO) values ('2026-12-25', 'Natal')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into Opções (Identificador, Opções) values ('teste', 'x')"));
    // The commits run in the reverse order of the begins, and the counts are read only after the
    // outer one.
    ModuloDados->Empresa.commit();
    ModuloDados->Geral.commit();
    EXPECT_EQ(valor(QStringLiteral("TabelasQVR"), QStringLiteral("select count(*) from FERIADOS")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("Empresa"), QStringLiteral("select count(*) from Opções")).toInt(), 1);
}

// A student of a class saved with his scholarships: the master and its detail in one save.
TEST_P(DoisMotores, RegistroGravadoComSeusDetalhes)
{
    // Set before the window opens. SetUp and TearDown switch all customisations off, so this one
    // does not reach the other tests.
    DefinirPersonalizacaoCliente(10, true);
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // 101 is the student and 900 the organisation that pays the scholarships; the form refers to
    // both by number.
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (101, 'Ana'), (900, 'Fundação')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into Especialização (Código, Descrição, Status) values ('E2', 'Finanças', 'A')"));
    ModuloDados->Empresa.execute(
        QStringLiteral("insert into FormaParticipação (Código, Descrição, Status) values ('P1', 'Presencial', 'A')"));
    ModuloDados->Empresa.execute(QStringLiteral("insert into Turma (Código, Descrição, Área, Status) values ('T01', 'Finanças I', 'E2', 'A')"));

    auto *tela = peloMenu<TEdicaoAlunosDaTurma>("imtTurmaAlunos");
    ASSERT_NE(tela, nullptr);
    // Tab moves the focus on, so the field is left the way an operator leaves it and the typed
    // value is taken over before the next field is filled.
    auto tab = [](QWidget *w, const QString &texto) {
        digitar(w, texto);
        QTest::keyClick(w, Qt::Key_Tab);
    };
    tab(tela->edtTurma, QStringLiteral("T01"));
    tab(tela->edtAluno, QStringLiteral("101"));
    tab(tela->edtParticipacao, QStringLiteral("P1"));
    tab(tela->edtValorDaMatricula, QStringLiteral("150"));
    db::Dataset &bolsas = tela->qryOutrasBolsas;
    for (const auto &[tipo, valorEmpresa] : {std::pair{"B7", 33}, std::pair{"B8", 12}}) {
        // The rows get neither class nor student here. The checks below look for them under T01
        // and 101, so that key has to come from the master record.
        bolsas.append();
        bolsas.fieldByName(QStringLiteral("TipoDeBolsa")).setValue(QString::fromLatin1(tipo));
        bolsas.fieldByName(QStringLiteral("Valor Empresa")).setValue(valorEmpresa);
        bolsas.fieldByName(QStringLiteral("Organização")).setValue(900);
        bolsas.post();
    }
    // Nome was not set above: it has to follow from organisation 900. The dataset still stands on
    // the row posted last.
    EXPECT_EQ(bolsas.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Fundação"));
    tela->btnAplicar->click();
    // The fee is typed as 150 and read back as 150.00. The query is in the program's own SQL, with
    // + joining texts and convert, which both engines have to understand.
    EXPECT_EQ(valor(QStringLiteral("Empresa"), QStringLiteral("select Participação + '|' + convert(varchar(20), ValorDaMatricula) "
                                                              "from AlunosDaTurma where Turma = 'T01' and Aluno = 101"))
                  .toString(),
              QStringLiteral("P1|150.00"))
        << mostrado().toStdString();
    EXPECT_EQ(valor(QStringLiteral("Empresa"), QStringLiteral("select count(*) from OutrasBolsas where Turma = 'T01' and Aluno = 101 "
                                                              "and Organização = 900"))
                  .toInt(),
              2)
        << mostrado().toStdString();
    // 33 + 12 = 45, so both rows kept their own amount and neither was saved twice.
    EXPECT_EQ(valor(QStringLiteral("Empresa"), QStringLiteral("select sum([Valor Empresa]) from OutrasBolsas where Aluno = 101")).toInt(),
              45);
}

// A country whose name has an apostrophe, found by the start of its name in the lookup window
// and listed with the others.
TEST_P(DoisMotores, LocalizaNomeComApostrofoEListaOsPaises)
{
    abrirJanela();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // The doubled apostrophe is SQL's way of writing a single one, so the stored name is Côte
    // d'Ivoire.
    ModuloDados->Geral.execute(
        QStringLiteral("insert into País (Código, Nome) values (1058, 'Brasil'), (1937, 'Costa do Marfim'), (2194, 'Côte d''Ivoire')"));
    auto *editor = peloMenu<TEdicaoPais>("TabelaPaisEdicao");
    ASSERT_NE(editor, nullptr);
    {
        // without the accent and in another case: the lookup compares as the operator reads
        ui::ScopedModalRunner corredor(testsupport::LocalizarPelaDescricao(QStringLiteral("cote d'i")));
        editor->btnLocalizar->click();
    }
    // Of the three countries only 2194 starts with the text searched for; Costa do Marfim already
    // differs at its third letter. The code is read from the editor's own dataset, which shows
    // that the editor moved to the record found.
    ASSERT_EQ(editor->TabelaEdicao.fieldByName(QStringLiteral("Código")).asInteger(), 2194) << mostrado().toStdString();
    EXPECT_EQ(editor->edtNome->text(), QStringLiteral("Côte d'Ivoire"));

    std::unique_ptr<TRelatorioFrp3> listagem(
        CriarListaBase(QStringLiteral("País: Listagem"), QStringLiteral("select Código, Nome from País order by Nome"), true));
    ASSERT_TRUE(listagem);
    // The preview is declared after the listing and is therefore destroyed before it.
    std::unique_ptr<TVisualizacaoDeRelatorio> previa(listagem->Visualizar());
    ASSERT_TRUE(previa) << mostrado().toStdString();
    // The names are compared as a list, so their order counts as well as their spelling.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("DetNome")),
              (QStringList{QStringLiteral("Brasil"), QStringLiteral("Costa do Marfim"), QStringLiteral("Côte d'Ivoire")}));
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("Contador")), QStringList{QStringLiteral("3")});
}

INSTANTIATE_TEST_SUITE_P(Motores, DoisMotores, ::testing::Values(Motor::SQLite, Motor::PostgreSQL),
                         [](const ::testing::TestParamInfo<Motor> &i) {
                             // The engine's name ends the test's name, as in
                             // Motores/DoisMotores.RegistroGravadoComSeusDetalhes/SQLite, so a
                             // filter can pick one engine. GoogleTest accepts only letters, digits
                             // and underscores here, and each name must be unique.
                             return std::string(i.param == Motor::SQLite ? "SQLite" : "PostgreSQL");
                         });

}
