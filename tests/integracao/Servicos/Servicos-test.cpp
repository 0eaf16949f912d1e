// The data module's services and the server's system procedures they call, on a connected
// program over a real server folder.
#include "Repositorio/core/Conexao.h"
#include "support/BancoCopiado.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Dicionario.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "database/procedures/SistemaServidor.h"
#include "platform/db/Session.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/os/SystemUser.h"
#include "platform/ui/ConnectionDialog.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
// Some tests repeat these values inside literal commands and expected messages, such as the
// administrator's row in the sp_password test and the database name in the permission errors.
// Change them together.
const QString kAdmin = QStringLiteral("admin");
const QString kSenha = QStringLiteral("s3nha-Secreta");
const QString kEmpresa = QStringLiteral("Empresa");
const QString kGeral = QStringLiteral("Compartilhado");

// Gives each test its own server folder with a company and a general database, and a program
// connected to it as administrator. Messages the program shows are gathered in presenter, so a
// test can check both that one came and that none did.
class Servicos : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The provider and the procedures have to be registered before the databases are created
        // and opened through them.
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        // The dictionary is global and outlives a test, so only the first test to get here loads
        // it.
        if (!DicionarioIniciado())
            IniciarDicionario();
        pasta = tmp.caminho(QStringLiteral("servidor"));
        testsupport::CriarBancoNovo(pasta, kEmpresa, kGeral, kAdmin, kSenha, QStringLiteral("Exemplo"));
        conectar();
    }
    void TearDown() override
    {
        // This runs before the fixture's members are destroyed, so the module goes while the
        // server folder and the presenter still exist.
        delete ModuloDados;
        ModuloDados = nullptr;
        // The hook is global; left in place, it would hand this test's connection string to
        // whatever connects next.
        GanchosConexao().argumentos = nullptr;
    }

    // Starts the data module the way the program does, with the connection string handed over as a
    // command argument through the hook. The lambda keeps its own copy of the string, because the
    // hook stays set after this method returns.
    void conectar()
    {
        const QString cs = conexao(kAdmin, kSenha, kEmpresa);
        GanchosConexao().argumentos = [cs] { return QStringList{cs}; };
        // A result other than 0 is a failed start, and the gathered messages then say why. The
        // assertion leaves only this method, but when it fails during SetUp, GoogleTest doesn't
        // run the test body.
        ASSERT_EQ(IniciarModuloDados(false, QString()), 0) << presenter.texts().join(u'\n').toStdString();
    }
    // Replaces the module by a new one over the same folder, so logins and data made earlier in
    // the test remain.
    void reconectar()
    {
        delete ModuloDados;
        ModuloDados = nullptr;
        conectar();
    }

    // The values go in as they are, without quoting, so this suits only passwords free of
    // separators and quotes; others need DefinirValorConexao. The four values are replaced in a
    // single pass, so a percent sign in one of them isn't taken for a placeholder.
    QString conexao(const QString &usuario, const QString &senha, const QString &banco) const
    {
        return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=%2;User ID=%3;Password=%4")
            .arg(pasta, banco, usuario, senha);
    }
    // Tries a login on a connection of its own, apart from those of the module. Any db::Error
    // counts as a refusal, whatever its reason, so a false result should be paired with a case
    // that opens.
    bool abre(const QString &usuario, const QString &senha, const QString &banco = kEmpresa) const
    {
        db::Connection c;
        c.setConnectionString(conexao(usuario, senha, banco));
        try {
            c.open();
            return true;
        } catch (const db::Error &) {
            return false;
        }
    }
    // A login with a user in both databases, made by the services under test.
    void criarOperador(const QString &login, const QString &senha)
    {
        // The login comes first, since the access granted next is given to an existing login.
        ModuloDados->CriarLogin(login, senha);
        ModuloDados->ConcederAcessoBanco(login);
    }
    // Looks at the server folder directly, so a test can compare what the module reports with what
    // is really stored.
    db::sqlite::Server servidor() const { return db::sqlite::Server(pasta); }

    testsupport::PastaTemporaria tmp;
    ui::RecordingPresenter presenter;
    QString pasta;
};

TEST_F(Servicos, OpcoesGravadasVoltamEIdentificadorSemLinhaDaListaVazia)
{
    // The list starts with a leftover entry, so finding it empty shows that the reading clears it
    // rather than merely adding nothing.
    QStringList lista{QStringLiteral("restos de outra leitura")};
    ModuloDados->LerOpcoes(QStringLiteral("ImagemSelecao"), lista);
    EXPECT_TRUE(lista.isEmpty());

    // The empty entry in the middle has to survive the round trip: three entries go in and three
    // must come back, in the same order.
    const QStringList primeira{QStringLiteral("edtDir.Text=/tmp/fotos"), QString(), QStringLiteral("Ordem=Nome")};
    ModuloDados->GravarOpcoes(QStringLiteral("ImagemSelecao"), primeira);
    ModuloDados->LerOpcoes(QStringLiteral("ImagemSelecao"), lista);
    EXPECT_EQ(lista, primeira);

    // A second write replaces the row instead of adding one.
    const QStringList segunda{QStringLiteral("edtDir.Text=/tmp/outra")};
    ModuloDados->GravarOpcoes(QStringLiteral("ImagemSelecao"), segunda);
    ModuloDados->LerOpcoes(QStringLiteral("ImagemSelecao"), lista);
    EXPECT_EQ(lista, segunda);
    // Reading back the right text wouldn't reveal a second row for the identifier, so the rows
    // themselves are counted.
    db::Dataset contagem;
    contagem.setConnection(&ModuloDados->Empresa);
    contagem.setSql(QStringLiteral("select count(*) as N from Opções where Identificador = 'ImagemSelecao'"));
    contagem.open();
    EXPECT_EQ(contagem.fieldByName(QStringLiteral("N")).asInteger(), 1);

    // Other identifiers keep their own text.
    ModuloDados->GravarOpcoes(QStringLiteral("EdicaoCadastro"), {QStringLiteral("Função=Permitir mais opções")});
    ModuloDados->LerOpcoes(QStringLiteral("ImagemSelecao"), lista);
    EXPECT_EQ(lista, segunda);
    // Writing an empty list must remove the old text, not leave it as it was.
    ModuloDados->GravarOpcoes(QStringLiteral("ImagemSelecao"), {});
    ModuloDados->LerOpcoes(QStringLiteral("ImagemSelecao"), lista);
    EXPECT_TRUE(lista.isEmpty());
}

TEST_F(Servicos, LoginComDominioGanhaUsuarioSemODominioNosDoisBancos)
{
    // The login is built on the account running the test, because a system login is granted only
    // to a user the operating system knows.
    const QString usuario = os::currentUserName();
    ASSERT_FALSE(usuario.isEmpty());
    const QString login = QStringLiteral("DOMINIO\\") + usuario;
    EXPECT_FALSE(ModuloDados->LoginExiste(login));
    ASSERT_TRUE(ModuloDados->ConcederLoginWindows(login)) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(ModuloDados->LoginExiste(login));
    // Granting the login concerns the server alone; the user in each database comes with
    // ConcederAcessoBanco.
    EXPECT_FALSE(ModuloDados->UsuarioExisteNoBanco(usuario, ModuloDados->Empresa));

    ModuloDados->ConcederAcessoBanco(login);
    const db::sqlite::Server s = servidor();
    // The lookup gives no value when the login has no user. That becomes an empty string here,
    // which can't equal usuario, already checked not to be empty.
    EXPECT_EQ(s.userOfLogin(kEmpresa, login).value_or(QString()), usuario);
    EXPECT_EQ(s.userOfLogin(kGeral, login).value_or(QString()), usuario);
    EXPECT_TRUE(ModuloDados->UsuarioExisteNoBanco(usuario, ModuloDados->Empresa));
    // The name is given in upper case to show that user names are compared without regard to case.
    EXPECT_TRUE(ModuloDados->UsuarioExisteNoBanco(usuario.toUpper(), ModuloDados->Geral));

    // Granting again must neither fail nor add a second user, so the counts are taken before the
    // repeated call.
    const qsizetype empresa = s.users(kEmpresa).size(), geral = s.users(kGeral).size();
    EXPECT_NO_THROW(ModuloDados->ConcederAcessoBanco(login));
    EXPECT_EQ(s.users(kEmpresa).size(), empresa);
    EXPECT_EQ(s.users(kGeral).size(), geral);

    ModuloDados->RevogarAcessoBanco(login);
    EXPECT_FALSE(s.userOfLogin(kEmpresa, login));
    EXPECT_FALSE(s.userOfLogin(kGeral, login));
    // Revoking an access that is already gone must pass quietly as well.
    EXPECT_NO_THROW(ModuloDados->RevogarAcessoBanco(login));
    EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
}

TEST_F(Servicos, LoginDoSistemaSoParaUmUsuarioQueOSistemaConhece)
{
    // Bound to a user the system doesn't have, the login could never enter.
    for (const char *nome : {"DOMINIO\\ninguem-tessela-x9", "ninguem-tessela-x9", "DOMINIO\\"}) {
        // The three names are an unknown user with a domain, the same without one, and a domain
        // followed by no user at all.
        SCOPED_TRACE(nome);
        // Cleared in each round, so the message checked below belongs to this name and not to the
        // one before.
        presenter.shown.clear();
        EXPECT_FALSE(ModuloDados->ConcederLoginWindows(QString::fromLatin1(nome)));
        EXPECT_FALSE(ModuloDados->LoginExiste(QString::fromLatin1(nome)));
        EXPECT_TRUE(presenter.texts().join(u'\n').contains(QStringLiteral("não é um usuário do sistema operacional")))
            << presenter.texts().join(u'\n').toStdString();
    }
}

TEST_F(Servicos, CriarLoginDaACadaLoginSuaSenha)
{
    // Called without a password, CriarLogin makes one and returns it. This return value is how the
    // test learns it; a password given by the caller comes back unchanged.
    const QString senha = ModuloDados->CriarLogin(QStringLiteral("ana"));
    const QString outra = ModuloDados->CriarLogin(QStringLiteral("bia"));
    EXPECT_GE(senha.size(), 12);
    EXPECT_NE(senha, outra);
    EXPECT_EQ(ModuloDados->CriarLogin(QStringLiteral("caio"), QStringLiteral("Dada-Pelo-Admin-1")),
              QStringLiteral("Dada-Pelo-Admin-1"));
    EXPECT_TRUE(ModuloDados->LoginExiste(QStringLiteral("ana")));
    EXPECT_FALSE(abre(QStringLiteral("ana"), senha));  // a login alone doesn't reach a database

    ModuloDados->ConcederAcessoBanco(QStringLiteral("ana"));
    EXPECT_TRUE(abre(QStringLiteral("ana"), senha, kEmpresa));
    EXPECT_TRUE(abre(QStringLiteral("ana"), senha, kGeral));
    // The password of the other login must not open this one, which shows that each password is
    // tied to its own login.
    EXPECT_FALSE(abre(QStringLiteral("ana"), outra));
    ModuloDados->ConcederAcessoBanco(QStringLiteral("caio"));
    EXPECT_TRUE(abre(QStringLiteral("caio"), QStringLiteral("Dada-Pelo-Admin-1")));

    // Revoking takes away the user in both databases, so the same password that opened them above
    // no longer does.
    ModuloDados->RevogarAcessoBanco(QStringLiteral("ana"));
    EXPECT_FALSE(abre(QStringLiteral("ana"), senha, kEmpresa));
    EXPECT_FALSE(abre(QStringLiteral("ana"), senha, kGeral));
    // The password went to the caller only.
    EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
}

TEST_F(Servicos, LoginDoSistemaEntraPelaSegurancaIntegrada)
{
    const QString usuario = os::currentUserName();
    ASSERT_FALSE(usuario.isEmpty());
    const QString login = QStringLiteral("DOMINIO\\") + usuario;
    ASSERT_TRUE(ModuloDados->ConcederLoginWindows(login)) << presenter.texts().join(u'\n').toStdString();
    EXPECT_TRUE(ModuloDados->LoginExiste(login));
    ModuloDados->ConcederAcessoBanco(login);

    // The string names neither user nor password. The server has to find the login from the
    // account running the process, and c.login() must give it back with its domain.
    db::Connection c;
    c.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=%2;Integrated Security=SSPI")
                              .arg(pasta, kEmpresa));
    ASSERT_NO_THROW(c.open());
    EXPECT_EQ(c.login(), login);
}

TEST_F(Servicos, AlterarSenhaValeParaAsConexoesSeguintes)
{
    const QString nova = QStringLiteral("Nova-Senha-1");
    ModuloDados->AlterarSenha(kSenha, nova);
    EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
    // Both directions matter: the new password has to open, and the old one has to stop opening.
    EXPECT_TRUE(abre(kAdmin, nova));
    EXPECT_FALSE(abre(kAdmin, kSenha));
    // A connection of the module that opens again uses the new password.
    ModuloDados->GeralAdm.close();
    EXPECT_NO_THROW(ModuloDados->GeralAdm.open());

    // A wrong old password changes nothing; the error and the hint about integrated security are shown.
    ModuloDados->AlterarSenha(QStringLiteral("errada"), QStringLiteral("Outra-Senha-2"));
    // Two messages are expected in this order: the exception, then the hint. The assertion also
    // guards the indexing below, which would run past the end if fewer had been shown.
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_TRUE(presenter.shown[0].exception);
    EXPECT_EQ(presenter.shown[1].message.caption, QStringLiteral("Informação"));
    EXPECT_EQ(presenter.shown[1].message.icon, ui::Icon::Information);
    EXPECT_EQ(presenter.shown[1].message.text,
              QStringLiteral("A senha não foi alterada provavelmente porque você está entrando com o seu usuário do sistema "
                             "para validar a conexão com o banco de dados, neste caso não há necessidade de senha"));
    EXPECT_TRUE(abre(kAdmin, nova));
    EXPECT_FALSE(abre(kAdmin, QStringLiteral("Outra-Senha-2")));
}

TEST_F(Servicos, QualquerFormaDeSenhaAlteradaEntraDepois)
{
    // The rounds form a chain: the password set in one is the old password of the next. That is
    // why a failed change ends the test with ASSERT instead of letting the later rounds fail for
    // the wrong reason.
    QString atual = kSenha;
    // The texts cover separators, blanks at either end, both kinds of quotes, and a quote of each
    // kind in one password.
    for (const char *s : {"ab;cd", " antes", "depois ", "\"entre aspas\"", "'apostrofos'", "Remover", "a=b;c", "x\"y'z"}) {
        const QString nova = QString::fromUtf8(s);
        SCOPED_TRACE(s);
        presenter.shown.clear();
        ModuloDados->AlterarSenha(atual, nova);
        ASSERT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'\n').toStdString();
        atual = nova;
        // the module's own connections open again with it
        ModuloDados->GeralAdm.close();
        EXPECT_NO_THROW(ModuloDados->GeralAdm.open());
        QString cs = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=%2;User ID=%3").arg(pasta, kEmpresa, kAdmin);
        // The password is set through DefinirValorConexao because it may need quoting. Pasted in
        // as it stands, "ab;cd" would end at the semicolon and leave "ab" as the password.
        DefinirValorConexao(cs, QStringLiteral("Password"), nova);
        db::Connection c;
        c.setConnectionString(cs);
        EXPECT_NO_THROW(c.open()) << cs.toStdString();
    }
}

TEST_F(Servicos, SpPasswordConfereASenhaAntigaEODireitoSobreOutroLogin)
{
    criarOperador(QStringLiteral("carla"), QStringLiteral("Senha-Carla-1"));
    criarOperador(QStringLiteral("davi"), QStringLiteral("Senha-Davi-1"));
    struct Caso {
        const char *quem;
        const char *senhaDeQuem;
        const char *comando;
        bool aceito;
        const char *login;   // whose password the command sets
        const char *senha;   // and to what
    };
    // The rows depend on their order: the first changes carla's password, and the next four log in
    // with the new one. They show that changing one's own password takes the old one, that knowing
    // another login's old password gives no right over it, and that an administrator needs no old
    // password.
    const Caso casos[] = {
        {"carla", "Senha-Carla-1", "exec sp_password @old='Senha-Carla-1', @new='Carla-Nova-2'", true, "carla", "Carla-Nova-2"},
        {"carla", "Carla-Nova-2", "exec sp_password @old='errada', @new='Carla-X'", false, "carla", "Carla-X"},
        {"carla", "Carla-Nova-2", "exec sp_password NULL, 'Carla-Y'", false, "carla", "Carla-Y"},
        {"carla", "Carla-Nova-2", "exec sp_password NULL, 'Davi-X', 'davi'", false, "davi", "Davi-X"},
        {"carla", "Carla-Nova-2", "exec sp_password 'Senha-Davi-1', 'Davi-X', 'davi'", false, "davi", "Davi-X"},
        {"admin", "s3nha-Secreta", "exec sp_password NULL, 'Davi-Nova-3', 'davi'", true, "davi", "Davi-Nova-3"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.comando);
        db::Connection c;
        c.setConnectionString(conexao(QString::fromUtf8(caso.quem), QString::fromUtf8(caso.senhaDeQuem), kEmpresa));
        ASSERT_NO_THROW(c.open());
        if (caso.aceito) {
            EXPECT_NO_THROW(c.execute(QString::fromUtf8(caso.comando)));
        } else {
            EXPECT_THROW(c.execute(QString::fromUtf8(caso.comando)), db::Error);
        }
        // One check serves both outcomes. An accepted command makes the password work, and a
        // refused one must leave it unable to open the database, so a command that failed after
        // changing it would be noticed.
        EXPECT_EQ(abre(QString::fromUtf8(caso.login), QString::fromUtf8(caso.senha)), caso.aceito);
    }
}

TEST_F(Servicos, SoAdministradoresGerenciamLogins)
{
    criarOperador(QStringLiteral("carla"), QStringLiteral("Senha-Carla-1"));
    // This login exists but has no user in the databases, so the sp_grantdbaccess refused below
    // names a real login and the refusal comes from carla's lack of rights.
    ModuloDados->CriarLogin(QStringLiteral("bia"));
    db::Connection c;
    c.setConnectionString(conexao(QStringLiteral("carla"), QStringLiteral("Senha-Carla-1"), kEmpresa));
    ASSERT_NO_THROW(c.open());
    // None of these needs more than a plain user's connection to be sent; each has to be turned
    // down by the server's own check.
    const char *const comandos[] = {
        "exec master.dbo.sp_addlogin 'eve', 'Senha-Eve-1'",
        "CREATE LOGIN [eve] WITH PASSWORD = 'Senha-Eve-1'",
        "exec master.dbo.sp_grantlogin 'DOMINIO\\eve'",
        "exec sp_grantdbaccess 'bia', 'bia'",
        "exec sp_revokedbaccess 'carla'",
        "exec master.dbo.sp_helplogins 'carla'",
    };
    for (const char *comando : comandos) {
        SCOPED_TRACE(comando);
        EXPECT_THROW(c.execute(QString::fromUtf8(comando)), db::Error);
    }
    // An error alone doesn't show that nothing was written, so the server folder is examined too:
    // no new logins, no user for bia, and carla still in place.
    const db::sqlite::Server s = servidor();
    EXPECT_FALSE(s.loginExists(QStringLiteral("eve")));
    EXPECT_FALSE(s.loginExists(QStringLiteral("DOMINIO\\eve")));
    EXPECT_FALSE(s.userOfLogin(kEmpresa, QStringLiteral("bia")));
    EXPECT_TRUE(s.userOfLogin(kEmpresa, QStringLiteral("carla")));
}

TEST_F(Servicos, VersaoEModoDeLoginDoServidor)
{
    EXPECT_TRUE(ModuloDados->ObterVersaoServidor().startsWith(QStringLiteral("12.0.")));
    EXPECT_EQ(ObterVersaoPrincipalServidor(), 12);
    // Starts as true so that finding it false afterwards shows the call has set it.
    bool somenteWindows = true;
    EXPECT_TRUE(ModuloDados->ObterModoLogin(somenteWindows));
    EXPECT_FALSE(somenteWindows);
}

// Other servers' version texts; below 9 the login is made with sp_addlogin, which a new
// server still answers, so both roads end in a login that opens.
TEST_F(Servicos, VersaoPrincipalDeOutrosServidoresECriacaoDoLogin)
{
    struct Caso {
        const char *versao;
        int principal;
    };
    // The main version is the number before the first dot: "9.00.1399.06" gives 9. Without a dot,
    // as in "10", without a number before it, as in "x.50", or with no text at all, the result is
    // 0.
    const Caso casos[] = {{"9.00.1399.06", 9}, {"8.00.2039", 8}, {"10", 0}, {"x.50", 0}, {"", 0}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.versao);
        const QString versao = QString::fromUtf8(caso.versao);
        // Registering under the same name replaces the server's answer. The handler keeps its own
        // copy of the version text, as it is called later by the new module and stays registered
        // after the round ends.
        db::registerProcedure(QStringLiteral("xp_msver"), [versao](db::ProcedureCall &c) {
            db::Rowset r;
            r.columns = {QStringLiteral("Index"), QStringLiteral("Name"), QStringLiteral("Internal_Value"),
                         QStringLiteral("Character_Value")};
            // The row imitates the procedure's result: the version text stands in Character_Value,
            // and Internal_Value is null.
            r.rows.push_back({2, QStringLiteral("ProductVersion"), QVariant(), versao});
            c.results.push_back(std::move(r));
        });
        // The module is made anew, so it starts against the version just put in place.
        reconectar();
        EXPECT_EQ(ObterVersaoPrincipalServidor(), caso.principal);
        // The server folder is the same in every round, so each login needs a new name. Three
        // cases share the main version 0, and the hash of the version text tells them apart.
        const QString login = QStringLiteral("login%1").arg(caso.principal) + QString::number(qHash(versao));
        const QString senha = ModuloDados->CriarLogin(login);
        ModuloDados->ConcederAcessoBanco(login);
        EXPECT_TRUE(abre(login, senha));
    }
    // Registered procedures are global to the process, so the real answer is put back for the
    // tests that follow.
    database::RegistrarProcedimentosDoServidor();
}

TEST_F(Servicos, ValorPadraoDaColunaComoOCatalogoDoServidorDa)
{
    struct Caso {
        const char *tabela;
        const char *coluna;
        bool geral;
        const char *padrao;
    };
    // The default comes back as the catalogue writes it, with its parentheses and, for text, its
    // quotes. Table and column names match in any case. A column without a default, an unknown
    // column and a table absent from the database asked all give an empty text instead of an
    // error.
    const Caso casos[] = {
        {"PEMPRESA", "ArmazenarImagensEmDisco", false, "('N')"},
        {"pempresa", "armazenarimagensemdisco", false, "('N')"},
        {"PARFN", "IRRFMin", false, "(0)"},
        {"PEMPRESA", "RAZAO_SOC", false, ""},
        {"PEMPRESA", "NaoExiste", false, ""},
        {"OPERADOR", "SUPER", false, "('N')"},
        {"FERIADOS", "Fixo", true, "('N')"},
        {"FERIADOS", "Fixo", false, ""},  // not a table of the company database
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.tabela) + "." + caso.coluna);
        // A null connection means the company database. FERIADOS lives in the general one, so the
        // same column gives its default through GeralAdm and nothing without it.
        db::Connection *conexao = caso.geral ? &ModuloDados->GeralAdm : nullptr;
        EXPECT_EQ(ModuloDados->ObterValorPadraoColuna(QString::fromUtf8(caso.tabela), QString::fromUtf8(caso.coluna), conexao),
                  QString::fromUtf8(caso.padrao));
    }
    // A table "name" that is a statement is refused before it reaches the server.
    EXPECT_THROW(ModuloDados->ObterValorPadraoColuna(QStringLiteral("PEMPRESA];delete from PEMPRESA --"), QStringLiteral("x")),
                 EErro);
    // The table named in the refused text must still answer a query afterwards.
    EXPECT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("select RAZAO_SOC from PEMPRESA")));
}

TEST_F(Servicos, SpColumnsDescreveColunasDeCamposAgregados)
{
    db::Connection c;
    c.setConnectionString(conexao(kAdmin, kSenha, kEmpresa));
    c.open();
    // The columns are made in three ways: with the table, added later, and altered. Nome starts as
    // 30 characters and nullable and ends as 40 and not null, so the description has to follow the
    // last change.
    c.execute(QStringLiteral("create table Frente (idFrente integer identity, Nome nvarchar(30) null)"));
    c.execute(QStringLiteral("alter table Frente add Valor dec(15,2) null"));
    c.execute(QStringLiteral("alter table Frente add Taxa decimal(12,4) null"));
    c.execute(QStringLiteral("alter table Frente alter column Nome nvarchar(40) not null"));
    const auto r = c.session().execute(c, QStringLiteral("exec sp_columns @table_name = 'Frente'"), {}, 30);
    QStringList linhas;
    // The positions are those of the procedure's result: 3 is the column name, 4 and 5 the type as
    // number and name, 6 the precision, 8 the scale and 10 whether null is allowed. So "dec(15,2)
    // null" gives "Valor 3 decimal 15 2 1", while Nome has no scale, which leaves two blanks in a
    // row.
    for (const QVariantList &l : r.rows)
        if (l[3].toString() != u"idFrente")
            linhas << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(l[3].toString(), l[4].toString(), l[5].toString(), l[6].toString(),
                                                          l[8].toString(), l[10].toString());
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("Nome -9 nvarchar 40  0"),
                                   QStringLiteral("Valor 3 decimal 15 2 1"), QStringLiteral("Taxa 3 decimal 12 4 1")}));
}

TEST_F(Servicos, CriarLoginRecusaNomeQueNaoEhIdentificador)
{
    // The login list is compared as a whole, so a login made under any other name, such as the
    // part before the bracket, would show up as well.
    const QStringList antes = servidor().logins();
    EXPECT_THROW(ModuloDados->CriarLogin(QStringLiteral("eve] WITH PASSWORD = 'x'; --")), EErro);
    EXPECT_EQ(servidor().logins(), antes);
}

TEST_F(Servicos, ContarDiasUteisDepoisDoInicioAteOFim)
{
    const QDate sexta(2026, 3, 6);
    struct Caso {
        QDate inicio, fim;
        int dias;
    };
    // The first day isn't counted and the last one is: Friday to the next Friday takes in Monday
    // to Friday, 5 days, and Monday to Friday takes in 4. An end on or before the start gives 0.
    const Caso casos[] = {
        {sexta, sexta.addDays(3), 1},   // Friday to Monday
        {sexta, sexta, 0},
        {sexta.addDays(3), sexta, 0},
        {sexta.addDays(1), sexta.addDays(2), 0},  // Saturday to Sunday
        {sexta.addDays(3), sexta.addDays(7), 4},
        {sexta, sexta.addDays(7), 5},
    };
    // These cases have to run before the holiday is inserted, since it would lower the two counts
    // that start on the Friday and take in that Monday.
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.inicio.toString(Qt::ISODate).toStdString() + " " + caso.fim.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ContarDiasUteis(caso.inicio, caso.fim), caso.dias);
    }
    // A holiday on the Monday moves the count to the Tuesday.
    ModuloDados->GeralAdm.execute(QStringLiteral("insert into FERIADOS (DATA, DESCRICAO, Fixo) values ('2026-03-09', 'Feriado', 'N')"));
    // With Monday 9 March a holiday, Friday to Monday drops from 1 to 0, and Friday to Tuesday
    // counts the Tuesday alone.
    EXPECT_EQ(ContarDiasUteis(sexta, sexta.addDays(3)), 0);
    EXPECT_EQ(ContarDiasUteis(sexta, sexta.addDays(4)), 1);
}

TEST_F(Servicos, SelecionarConexaoDevolveOQueOOperadorConfirmou)
{
    const QString inicial = QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=ana;Password=p").arg(pasta);
    // Captured by reference, so changing it between the calls decides how the runner answers the
    // dialog.
    bool confirmar = true;
    // Answers the modal window in place of an operator. A window of another type is cancelled, so
    // the test fails instead of waiting for input.
    ui::ScopedModalRunner runner([&](QWidget *janela) {
        auto *dialogo = qobject_cast<ui::ConnectionDialog *>(janela);
        if (!dialogo)
            return int(ui::ModalResult::Cancel);
        // The text is changed even when the answer is Cancel; this is what lets the first call
        // show that edits which weren't confirmed are dropped.
        dialogo->database->setText(QStringLiteral("Outro"));
        return int(confirmar ? ui::ModalResult::Ok : ui::ModalResult::Cancel);
    });
    QString conexao = inicial;
    confirmar = false;
    EXPECT_FALSE(ModuloDados->SelecionarConexao(conexao));
    EXPECT_EQ(conexao, inicial);

    confirmar = true;
    ASSERT_TRUE(ModuloDados->SelecionarConexao(conexao));
    // The parts are compared one by one, so the order and quoting of the string that comes back
    // don't matter.
    const db::ConnectionString editada(conexao);
    EXPECT_EQ(editada.initialCatalog(), QStringLiteral("Outro"));
    EXPECT_EQ(editada.dataSource(), pasta);
    EXPECT_EQ(editada.userId(), QStringLiteral("ana"));
    // The dialog never shows the password; the same login keeps it.
    EXPECT_EQ(editada.password(), QStringLiteral("p"));
}
}

namespace {

// The role of the authorisation options: created and filled by the server's procedures, then
// denied the update of the authorisation columns as the options window does it.
TEST_F(Servicos, PapelSemPermissaoDeAutorizarNaoAlteraAsColunasDeAutorizacao)
{
    criarOperador(QStringLiteral("carla"), QStringLiteral("Senha-Carla-1"));
    db::Connection &adm = ModuloDados->EmpresaAdm;
    adm.executeNative(QStringLiteral("INSERT INTO DOCPAG (NUMINT, SITAUTQUI, VALOR) VALUES (1, 'N', 10)"));
    adm.execute(QStringLiteral("insert into MAPCOT (NUMMAP, Tipo) values (1, 'Comum')"));
    adm.execute(QStringLiteral("insert into MAPCOTIT (NUMMAPIT, NUMMAP, SITAUT, Justificativa) values (1, 1, 'N', '')"));
    // The denials are given to the role and not to carla, who is bound by them only as its member.
    // The role must exist before it can take a member or a denial.
    adm.execute(QStringLiteral("exec sp_addrole 'SemAutorizar'"));
    adm.execute(QStringLiteral("exec sp_addrolemember @rolename = 'SemAutorizar', @membername = 'carla'"));
    adm.execute(QStringLiteral("DENY UPDATE ON DOCPAG (SITAUTQUI) TO [SemAutorizar]"));
    adm.execute(QStringLiteral("DENY UPDATE ON MAPCOTIT (SITAUT) TO [SemAutorizar]"));

    db::Connection carla;
    carla.setConnectionString(conexao(QStringLiteral("carla"), QStringLiteral("Senha-Carla-1"), kEmpresa));
    carla.open();
    struct Caso {
        const char *comando;
        const char *recusa;
    };
    // An empty refusal means the command has to succeed. Each denied column is paired with another
    // column of the same table that stays open, so the denial is shown to hold for the column and
    // not for the table. The last three rows show that carla can't create a role, leave the one
    // that binds her, or grant the column back.
    const Caso casos[] = {
        {"update DOCPAG set SITAUTQUI = 'S' where NUMINT = 1",
         "The UPDATE permission was denied on the column 'SITAUTQUI' of the object 'DOCPAG', database 'Empresa', schema 'dbo'."},
        {"update DOCPAG set VALOR = 11 where NUMINT = 1", ""},
        {"update MAPCOTIT set SITAUT = 'S'",
         "The UPDATE permission was denied on the column 'SITAUT' of the object 'MapcotIt', database 'Empresa', schema 'dbo'."},
        {"update MAPCOTIT set Justificativa = 'ok'", ""},
        {"exec sp_addrole 'Outro'", "User does not have permission to perform this action."},
        {"exec sp_droprolemember 'SemAutorizar', 'carla'", "User does not have permission to perform this action."},
        {"GRANT UPDATE ON DOCPAG (SITAUTQUI) TO [SemAutorizar]", "Grantor does not have GRANT permission."},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.comando);
        // Starts empty in each round: a command that raises nothing leaves it so, which matches
        // the allowed cases, and one comparison covers both kinds.
        QString recusa;
        try {
            carla.execute(QString::fromUtf8(c.comando));
        } catch (const db::Error &e) {
            recusa = e.message();
            EXPECT_EQ(e.category(), db::ErrorCategory::Permission);
        }
        EXPECT_EQ(recusa.toStdString(), c.recusa);
    }

    // authorisation switched off: the grant gives the column back
    adm.execute(QStringLiteral("GRANT UPDATE ON DOCPAG (SITAUTQUI) TO [SemAutorizar]"));
    EXPECT_NO_THROW(carla.execute(QStringLiteral("update DOCPAG set SITAUTQUI = 'S' where NUMINT = 1")));

    // a role with members is not dropped; emptied, it is
    EXPECT_THROW(adm.execute(QStringLiteral("exec sp_droprole 'SemAutorizar'")), db::Error);
    // Taking carla out comes first, because the role can be dropped only once it has no members.
    adm.execute(QStringLiteral("exec sp_droprolemember 'SemAutorizar', 'carla'"));
    adm.execute(QStringLiteral("exec sp_droprole 'SemAutorizar'"));
    EXPECT_FALSE(servidor().roles(kEmpresa).contains(QStringLiteral("SemAutorizar")));
    // SITAUT was never granted back, unlike SITAUTQUI; carla can change it now because the denial
    // ended with her membership and the role.
    EXPECT_NO_THROW(carla.execute(QStringLiteral("update MAPCOTIT set SITAUT = 'S'")));
}

}
