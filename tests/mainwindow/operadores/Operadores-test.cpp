// Operators, their authoriser passwords and logins, groups with their menu permissions, the
// own-password dialog and the authoriser prompts, on a real server folder.
#include "Repositorio/core/Conexao.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "mainwindow/servicos/AlterarSenha.h"
#include "mainwindow/servicos/Autorizacao.h"
#include "mainwindow/servicos/DBCaixaMarcacao.h"
#include "mainwindow/servicos/EdicaoGrupoOperadores.h"
#include "mainwindow/servicos/EdicaoOperador.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/os/SystemUser.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Properties.h"
#include "support/Geometria.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Fixture for the operator, prompt and password tests. They type into the real editors, press
// their buttons and compare three things: the messages the presenter collected, the rows read by
// Valor and Contar, and whether ConectaComo can enter the server with a login. The base class
// supplies ModuloDados and the presenter.
class Operadores : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // The general prompt is created by name through CriarFormPorNome, so it is registered for
        // every test once the base has set up the module.
        RegistrarPedeAutorizador();
    }
    void TearDown() override
    {
        // Read before the base TearDown, so the answer does not depend on what that call leaves in
        // bancoPostgres.
        const bool noServidor = !bancoPostgres.isEmpty();
        ModuloConectado::TearDown();
        if (!noServidor)
            return;
        // A server's logins outlive the company's database: the operators' logins go with it,
        // so the next test, or the next run, finds none of them.
        db::Connection c(QStringLiteral("limpeza"));
        // Connects to the server's own postgres database. The roles are dropped after the base
        // TearDown because PostgreSQL refuses to drop a role that still has privileges in some
        // database.
        c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
        c.open();
        // IF EXISTS is needed because a test creates only some of these logins, or none. A test
        // that creates a login under a new name has to add that name here.
        for (const char *login : {"joao", "ana", "pedro", "rita", "carla", "chefe", "afastado", "compras", "gerente",
                                  "maria", "semlinha", "parado"})
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(QLatin1String(login)));
    }
    // First column of the first row, read through the administrative connection. With no row it
    // returns an invalid QVariant, which turns into an empty text or 0, so a missing row and an
    // empty value look alike to the caller.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.field(0).value();
    }
    // The argument is what follows "from": a table name, with its own where clause if one is
    // needed.
    static int Contar(const QString &sql) { return Valor(QStringLiteral("select count(*) from ") + sql).toInt(); }
    static void Exec(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    // Sends real key presses, so the control's key handling takes part as it does for a user. In a
    // line edit the old text is selected first and is replaced; other controls take the keys at
    // the cursor.
    static void digitar(QWidget *controle, const QString &texto)
    {
        controle->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(controle))
            edit->selectAll();
        QTest::keyClicks(controle, texto);
    }
    // A new operator typed into the editor, not yet saved.
    static void NovoOperador(TEdicaoOperador &e, int numero, const QString &nome)
    {
        // The number is entered and closed with Return before the name, because the number decides
        // which record the name belongs to.
        digitar(e.edtNumero, QString::number(numero));
        QTest::keyClick(e.edtNumero, Qt::Key_Return);
        digitar(e.edtNome, nome);
    }
    // An authoriser with one right and its password, as the editor leaves him.
    static void Autorizador(int numero, const QString &nome, const QString &direito, const QString &coluna,
                            const QString &senha, bool suspenso = false)
    {
        // Each arg call fills the lowest markers still open. For 'chefe' with the right
        // LctoCtbAntesFec and number 101, the column list ends in LctoCtbAntesFec and the values
        // are 101, 'chefe', 'N', 'S'.
        Exec(QStringLiteral("insert into OPERADOR (Numero, NOME, SUSPENSO, %1) values (%2, '%3', '%4', 'S')")
                 .arg(direito)
                 .arg(numero)
                 .arg(nome, suspenso ? QStringLiteral("S") : QStringLiteral("N")));
        // Saved through the same routine the program uses, after the row for that number exists,
        // so the prompts can check it later.
        GravarSenhaDeAutorizador(ModuloDados->EmpresaAdm, numero, coluna, senha);
    }
    // Looks for a fragment in all the messages shown since the list was last cleared, not only in
    // the last one.
    bool Mostrou(const QString &texto) const { return presenter.texts().join(u'\n').contains(texto); }
    QString Mostrado() const { return presenter.texts().join(u'\n'); }
    // Tries a real connection with the given login. Any exception counts as a refusal, so a false
    // result means something only beside a case where the same login does get in.
    bool ConectaComo(const QString &login, const QString &senha)
    {
        // Starts from a copy of the module's connection string, so server and database are the
        // same and the module's own connection is not touched.
        QString cs = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(cs, QStringLiteral("User ID"), login);
        DefinirValorConexao(cs, QStringLiteral("Password"), senha);
        db::Connection c;
        c.setConnectionString(cs);
        try {
            c.open();
            c.close();
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }
};

// ---- operators ----

TEST_F(Operadores, NovoOperadorComLoginRecebeSenhaPropriaQueDeveTrocar)
{
    // Names the system has no user of: the editor offers a login of the server's own at once,
    // without a failed grant of a system login to explain first.
    presenter.responder = [](const ui::Message &m) -> std::optional<ui::ModalResult> {
        // Only this question is answered with Yes. For anything else nullopt leaves the answer to
        // the presenter.
        if (m.text.startsWith(QStringLiteral("Criar o usuário '")))
            return ui::ModalResult::Yes;
        return std::nullopt;
    };
    QStringList senhas;
    for (const auto &[numero, nome] : {std::pair{10, QStringLiteral("joao")}, std::pair{11, QStringLiteral("ana")}}) {
        // If the machine had a system user of this name, the editor would bind the login to it and
        // make no password, so the test stops here in that case.
        ASSERT_FALSE(os::systemUserExists(nome));
        // Cleared for each operator, since the count of two messages below is meant for one save
        // only.
        presenter.shown.clear();
        TEdicaoOperador e;
        NovoOperador(e, numero, nome);
        e.chkCriarUsuario->click();
        e.btnAplicar->click();
        ASSERT_EQ(Contar(QStringLiteral("OPERADOR where NOME='%1'").arg(nome)), 1) << Mostrado().toStdString();
        EXPECT_TRUE(ModuloDados->LoginExiste(nome));
        const QString texto = Mostrado();
        // The first message is the question and the second gives the password. This is an ASSERT
        // because shown[0] is read next.
        ASSERT_EQ(presenter.shown.size(), 2u) << texto.toStdString();
        EXPECT_EQ(presenter.shown[0].message.text,
                  QStringLiteral("Criar o usuário '%1' no banco de dados, com uma senha própria?").arg(nome));
        // None of these words may appear, as they would mean that the route of the system's own
        // users had been tried or explained.
        for (const char *alheio : {"Windows", "sistema operacional", "possivel"})
            EXPECT_FALSE(texto.contains(QLatin1String(alheio))) << texto.toStdString();
        const QString inicio = QStringLiteral("Usuário foi criado com a senha '");
        const qsizetype i = texto.indexOf(inicio);
        ASSERT_GE(i, 0) << texto.toStdString();
        // The password lies between the two fixed texts. The opening one has 32 characters, so if
        // it starts at 0 and the closing one is found at 42, mid(32, 10) is the password. The
        // closing text is longer than a quote, so a quote inside the password would not cut it
        // short.
        const qsizetype fim = texto.indexOf(QStringLiteral("', ele deve"), i);
        const QString senha = texto.mid(i + inicio.size(), fim - i - inicio.size());
        EXPECT_GE(senha.size(), 8);
        senhas << senha;
        EXPECT_TRUE(ConectaComo(nome, senha)) << "the login can use the database with its first password";
        // One extra character must be refused. This shows that the server really checks the
        // password and does not accept whatever is sent.
        EXPECT_FALSE(ConectaComo(nome, senha + u'x'));
        // The first password was made by the program, so the operator is marked to replace it.
        EXPECT_EQ(Valor(QStringLiteral("select TrocarSenha from OPERADOR where NOME='%1'").arg(nome)).toString(),
                  QStringLiteral("S"));
    }
    // Two operators are created so that a fixed or repeated first password would be noticed.
    EXPECT_NE(senhas.at(0), senhas.at(1)) << "each login gets a password of its own";
}

TEST_F(Operadores, OperadorQueEUsuarioDoSistemaEntraComEleSemSenha)
{
    // The system's own user: the login is bound to him and no password is made or asked for.
    const QString usuario = os::currentUserName();
    // The counterpart of the check in the test above: here the name must belong to a system user,
    // and the current one surely does.
    ASSERT_TRUE(os::systemUserExists(usuario));
    presenter.shown.clear();
    TEdicaoOperador e;
    NovoOperador(e, 12, usuario);
    e.chkCriarUsuario->click();
    e.btnAplicar->click();
    ASSERT_EQ(Contar(QStringLiteral("OPERADOR where Numero=12")), 1) << Mostrado().toStdString();
    EXPECT_TRUE(ModuloDados->LoginExiste(usuario));
    // No message at all means that nothing was asked and no password was announced.
    EXPECT_TRUE(presenter.shown.empty()) << Mostrado().toStdString();
    // The login alone is not enough: the operator must also be a user of both the company's
    // database and the general one.
    EXPECT_TRUE(ModuloDados->UsuarioExisteNoBanco(usuario, ModuloDados->Empresa));
    EXPECT_TRUE(ModuloDados->UsuarioExisteNoBanco(usuario, ModuloDados->Geral));
}

// Saves an operator without a login, gives him one outside the editor, and then suspends him in
// the editor to see the access go.
TEST_F(Operadores, SemCriarUsuarioNenhumLoginESuspenderRevogaOAcesso)
{
    {
        // The block ends this editor before another one opens the same record.
        TEdicaoOperador e;
        NovoOperador(e, 20, QStringLiteral("pedro"));
        e.btnAplicar->click();
        ASSERT_EQ(Contar(QStringLiteral("OPERADOR where Numero=20")), 1) << Mostrado().toStdString();
    }
    EXPECT_FALSE(ModuloDados->LoginExiste(QStringLiteral("pedro")));

    // The login has the operator's own name, which is what connects the two when he is suspended.
    // The call returns the password to connect with.
    const QString senha = ModuloDados->CriarLogin(QStringLiteral("pedro"), QStringLiteral("Pedro#2024x"));
    ModuloDados->ConcederAcessoBanco(QStringLiteral("pedro"));
    // He must be able to enter first, otherwise the refusal at the end would prove nothing about
    // the suspension.
    ASSERT_TRUE(ConectaComo(QStringLiteral("pedro"), senha));
    {
        TEdicaoOperador e;
        digitar(e.edtNumero, QStringLiteral("20"));
        // Called directly in place of the Return key, it loads the stored operator so that the
        // click below changes an existing row.
        e.edtNumero->BuscarRegistro();
        // Without this check, a failed search would let the suspension be applied to an empty
        // record.
        ASSERT_EQ(e.edtNome->text(), QStringLiteral("pedro")) << int(e.TabelaEdicao.state());
        e.chkSuspenso->click();
        e.btnAplicar->click();
    }
    EXPECT_EQ(Valor(QStringLiteral("select SUSPENSO from OPERADOR where Numero=20")).toString(), QStringLiteral("S"))
        << Mostrado().toStdString();
    EXPECT_FALSE(ConectaComo(QStringLiteral("pedro"), senha)) << "a suspended operator's user loses the database";
}

TEST_F(Operadores, GrupoECadastroQueNaoExistemSaoRecusados)
{
    // Two groups, one of them with accents in its code, so that matching without accents can be
    // tried as well.
    Exec(QStringLiteral("insert into GRPOPD (CODIGO, NOME, SUSPENSO) values ('FIN', 'Financeiro', 'N')"));
    Exec(QStringLiteral("insert into GRPOPD (CODIGO, NOME, SUSPENSO) values ('MANUTENÇÃO', 'Manutenção', 'N')"));
    // One attempt to save: what is typed as group and as registration, the message expected, and
    // the group the row must hold afterwards.
    struct Caso {
        const char *grupo, *cadastro;
        const char *mensagem;  // null: saved
        const char *gravado = "";  // the group as stored
    };
    const Caso casos[] = {
        {"NAOEXISTE", "", "Valor informado no campo Grupo não é permitido"},
        {"FIN", "4711", "Valor informado no campo Cadastro não é permitido"},
        {"FIN", "", nullptr, "FIN"},
        // compared as the server compares codes, stored as the table spells them
        {"fin", "", nullptr, "FIN"},
        {"manutencao", "", nullptr, "MANUTENÇÃO"},
        {"", "", nullptr},
    };
    // Increased before use, so the six cases take the numbers 41 to 46. A row left by one case
    // cannot be mistaken for that of another.
    int numero = 40;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.grupo);
        presenter.shown.clear();
        TEdicaoOperador e;
        ++numero;
        NovoOperador(e, numero, QStringLiteral("op%1").arg(numero));
        // An empty text means that the box is not touched at all, which is different from typing
        // into it and clearing it.
        if (*c.grupo)
            digitar(e.edtGrupo, QString::fromLatin1(c.grupo));
        if (*c.cadastro)
            digitar(e.edtCadastro, QString::fromLatin1(c.cadastro));
        e.btnAplicar->click();
        if (c.mensagem) {
            EXPECT_TRUE(Mostrou(QString::fromUtf8(c.mensagem))) << Mostrado().toStdString();
            // The refusal stops the whole save: no row is written, and the name stays on the
            // screen for a second try.
            EXPECT_EQ(Contar(QStringLiteral("OPERADOR where Numero=%1").arg(numero)), 0);
            EXPECT_EQ(e.edtNome->text(), QStringLiteral("op%1").arg(numero)) << "what was typed stays";
        } else {
            EXPECT_EQ(Contar(QStringLiteral("OPERADOR where Numero=%1").arg(numero)), 1) << Mostrado().toStdString();
            // coalesce turns a NULL group into an empty text, so the case without a group passes
            // whichever of the two is stored.
            EXPECT_EQ(Valor(QStringLiteral("select coalesce(GRUPO, '') from OPERADOR where Numero=%1").arg(numero)).toString(),
                      QString::fromUtf8(c.gravado));
        }
    }
    // The group's lookup lists the groups by name.
    TEdicaoOperador e;
    ASSERT_NE(e.cbxGrupo, nullptr);
    EXPECT_GE(e.cbxGrupo->findText(QStringLiteral("Financeiro")), 0);

    // A registration that exists is kept, its name shown beside the number, also when the
    // operator is read again.
    ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (4712, 'Maria Souza')"));
    // A fresh editor, created after the registration was inserted into the general database, where
    // the lookup finds it.
    TEdicaoOperador comCadastro;
    NovoOperador(comCadastro, 60, QStringLiteral("op60"));
    ASSERT_NE(comCadastro.cbxCadastro, nullptr);
    EXPECT_EQ(comCadastro.edtCadastro->MenuLookup, QStringLiteral("CadastroGeralConsulta"));
    digitar(comCadastro.edtCadastro, QStringLiteral("4712"));
    comCadastro.btnAplicar->click();
    EXPECT_EQ(Valor(QStringLiteral("select Cadastro from OPERADOR where Numero=60")).toInt(), 4712) << Mostrado().toStdString();
    EXPECT_EQ(comCadastro.cbxCadastro->currentText(), QStringLiteral("Maria Souza"));
    // A second editor has only the stored number to go by, so the name it shows must come from a
    // new lookup and not from what was typed in the first.
    TEdicaoOperador relido;
    digitar(relido.edtNumero, QStringLiteral("60"));
    relido.edtNumero->BuscarRegistro();
    EXPECT_EQ(relido.edtNome->text(), QStringLiteral("op60"));
    EXPECT_EQ(relido.cbxCadastro->currentText(), QStringLiteral("Maria Souza"));
}

// The login left empty and a login another operator has are told with the field's caption,
// never in the engine's words; what was typed stays on the screen.
TEST_F(Operadores, NomeVazioOuRepetidoEDitoComOTituloDoCampo)
{
    // The operator that the repeated names collide with.
    Exec(QStringLiteral("insert into OPERADOR (Numero, NOME) values (7, 'sete')"));
    struct Caso {
        const char *nome;
        const char *mensagem;
    };
    // 'SETE' gets the same message as 'sete', so names that differ only in case count as the same
    // login.
    const Caso casos[] = {
        {"", "O campo \"Nome\" deve ser preenchido."},
        {"sete", "Já existe um registro com o mesmo valor em \"Nome\"."},
        {"SETE", "Já existe um registro com o mesmo valor em \"Nome\"."},
    };
    // Increased before use, so the cases take the numbers 61 to 63, away from operator 7. The
    // collision can only be on the name.
    int numero = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        presenter.shown.clear();
        TEdicaoOperador e;
        NovoOperador(e, ++numero, QString::fromUtf8(c.nome));
        // An e-mail is filled in too, so the record without a name is not empty as a whole.
        digitar(e.edtEmail, QStringLiteral("op@exemplo.com.br"));
        e.btnAplicar->click();
        EXPECT_EQ(Contar(QStringLiteral("OPERADOR where Numero=%1").arg(numero)), 0);
        ASSERT_FALSE(presenter.shown.empty()) << e.TabelaEdicao.fieldByName(QStringLiteral("NOME")).isNull();
        // The last message is compared in full, so nothing of the engine's text may be added to
        // it.
        EXPECT_EQ(presenter.shown.back().message.text, QString::fromUtf8(c.mensagem)) << Mostrado().toStdString();
        // Words that database engines use in their own error texts. None of them may show through
        // in any message.
        for (const char *cru : {"constraint", "NULL", "UNIQUE", "duplicate"}) {
            EXPECT_FALSE(Mostrado().contains(QString::fromLatin1(cru))) << Mostrado().toStdString();
        }
        EXPECT_EQ(e.edtNome->text(), QString::fromUtf8(c.nome)) << "what was typed stays";
        EXPECT_EQ(e.edtNumero->text(), QString::number(numero));
    }
}

TEST_F(Operadores, NumeroDeixadoEmAutoTomaOProximoDaTabela)
{
    // The highest number in the table is 7, so the next two operators must get 8 and 9. The second
    // pass counts on the row the first one saved.
    Exec(QStringLiteral("insert into OPERADOR (Numero, NOME) values (7, 'sete')"));
    for (const auto &[nome, numero] : {std::pair{QStringLiteral("oito"), 8}, std::pair{QStringLiteral("nove"), 9}}) {
        presenter.shown.clear();
        TEdicaoOperador e;
        e.btnIncluir->click();
        // Incluir leaves a marker in place of a number. The real number is given on saving, which
        // is why the row is then looked up by it.
        ASSERT_EQ(e.edtNumero->text(), QStringLiteral("<Auto>"));
        digitar(e.edtNome, nome);
        e.btnAplicar->click();
        EXPECT_FALSE(Mostrado().contains(QStringLiteral("procedimento armazenado"))) << Mostrado().toStdString();
        EXPECT_EQ(Valor(QStringLiteral("select NOME from OPERADOR where Numero=%1").arg(numero)).toString(), nome)
            << Mostrado().toStdString();
    }
}

TEST_F(Operadores, AdministradorDaNovaSenhaAoUsuarioDeOutroOperador)
{
    // TrocarSenha starts as 'N', so the 'S' read later can only come from the new password.
    Exec(QStringLiteral("insert into OPERADOR (Numero, NOME, TrocarSenha) values (50, 'rita', 'N')"));
    const QString antiga = ModuloDados->CriarLogin(QStringLiteral("rita"), QStringLiteral("Rita#2024x"));
    ModuloDados->ConcederAcessoBanco(QStringLiteral("rita"));
    // Confirms only the question about the new password and leaves other messages to the
    // presenter.
    presenter.responder = [](const ui::Message &m) -> std::optional<ui::ModalResult> {
        if (m.text.startsWith(QStringLiteral("Dar uma nova senha")))
            return ui::ModalResult::Yes;
        return std::nullopt;
    };
    TEdicaoOperador e;
    digitar(e.edtNumero, QStringLiteral("50"));
    e.edtNumero->BuscarRegistro();
    // Makes sure the right operator is loaded before her password is changed.
    ASSERT_EQ(e.edtNome->text(), QStringLiteral("rita"));
    e.btnNovaSenha->click();
    const QString texto = Mostrado();
    const QString inicio = QStringLiteral("Usuário recebeu a senha '");
    const qsizetype i = texto.indexOf(inicio);
    ASSERT_GE(i, 0) << texto.toStdString();
    // Takes the text from the end of the opening words up to the next quote.
    const QString nova = texto.mid(i + inicio.size(), texto.indexOf(u'\'', i + inicio.size()) - i - inicio.size());
    EXPECT_GE(nova.size(), 8);
    EXPECT_TRUE(ConectaComo(QStringLiteral("rita"), nova));
    // The old password must stop working. If both were accepted, the change would have replaced
    // nothing.
    EXPECT_FALSE(ConectaComo(QStringLiteral("rita"), antiga));
    EXPECT_EQ(Valor(QStringLiteral("select TrocarSenha from OPERADOR where Numero=50")).toString(), QStringLiteral("S"))
        << "she must replace it when she enters";

    // An operator without a login of the server's own has nothing to change.
    Exec(QStringLiteral("insert into OPERADOR (Numero, NOME) values (51, 'sem-login')"));
    // Cleared so that the message checked below comes from operator 51 and not from the change
    // just made.
    presenter.shown.clear();
    digitar(e.edtNumero, QStringLiteral("51"));
    e.edtNumero->BuscarRegistro();
    e.btnNovaSenha->click();
    EXPECT_TRUE(Mostrado().contains(QStringLiteral("não tem usuário com senha"))) << Mostrado().toStdString();
}

// Checks the size of the search window's controls as drawn, so both windows are really shown.
TEST_F(Operadores, LocalizadorDeOperadoresTemCaixaDeBuscaLegivel)
{
    TEdicaoOperador e;
    e.show();
    int vistas = 0;
    // While it is in scope the runner receives the modal windows that open. One that is not a
    // TConsultaTabela is cancelled without being counted.
    ui::ScopedModalRunner corredor([&](QWidget *w) {
        auto *consulta = qobject_cast<TConsultaTabela *>(w);
        if (!consulta)
            return int(ui::ModalResult::Cancel);
        ++vistas;
        consulta->show();
        // Pending events are handled first, because the widths are final only after the layout has
        // been done.
        QApplication::processEvents();
        auto *valor = consulta->findChild<QLineEdit *>(QStringLiteral("edtValor"));
        // The width is measured in the box's own font, so the check holds whatever font or scale
        // the machine uses.
        EXPECT_GE(valor->width(), valor->fontMetrics().horizontalAdvance(QStringLiteral("Operador 12345")))
            << "room for a name";
        // The names of the cut controls are joined and compared with an empty text, so a failure
        // lists which ones they are.
        EXPECT_EQ(testsupport::ControlesCortados(consulta->findChild<QWidget *>(QStringLiteral("pnlSuperior")))
                      .join(u'\n')
                      .toStdString(),
                  "");
        return int(ui::ModalResult::Cancel);
    });
    e.btnLocalizar->click();
    // If the window never opened, the checks inside the runner would not run and the test would
    // pass for nothing. This count prevents that.
    EXPECT_EQ(vistas, 1) << Mostrado().toStdString();
}

TEST_F(Operadores, SenhasDeAutorizadorGuardadasComoHashSeguindoSeusDireitos)
{
    TEdicaoOperador e;
    NovoOperador(e, 30, QStringLiteral("carla"));
    // The accounting password needs its flag; five characters inside blanks are too few.
    e.chkLctoCtbAntesFec->click();
    // Nine characters are typed, but the blanks at both ends do not count: five are left, one
    // below the minimum of six.
    digitar(e.edtSenhaCtb, QStringLiteral("  12345  "));
    e.btnAplicar->click();
    EXPECT_TRUE(Mostrou(QStringLiteral("Senha deve ter no mínimo 6 caracteres"))) << Mostrado().toStdString();
    // A password that is too short holds back the whole operator, not just that password.
    EXPECT_EQ(Contar(QStringLiteral("OPERADOR where Numero=30")), 0);

    // Seven characters are left without the blanks, so this one is accepted. The check further
    // down uses it without them.
    digitar(e.edtSenhaCtb, QStringLiteral("  Contab1  "));
    digitar(e.edtSenhaProducao, QStringLiteral("Armar99"));              // no flag guards it
    digitar(e.edtSenhaAcrescimos, QStringLiteral("Acresc77"));           // flag off: not stored
    e.btnAplicar->click();
    ASSERT_EQ(Contar(QStringLiteral("OPERADOR where Numero=30")), 1) << Mostrado().toStdString();

    auto &adm = ModuloDados->EmpresaAdm;
    // The password matches without the blanks it was typed with, so they were removed before it
    // was stored.
    EXPECT_TRUE(ConferirSenhaDeAutorizador(adm, 30, QStringLiteral("SenhaCtbAntesFec"), QStringLiteral("Contab1")));
    // Only the case of one letter differs, and that is enough for a refusal.
    EXPECT_FALSE(ConferirSenhaDeAutorizador(adm, 30, QStringLiteral("SenhaCtbAntesFec"), QStringLiteral("contab1")));
    EXPECT_TRUE(ConferirSenhaDeAutorizador(adm, 30, QStringLiteral("SenhaProducaoArmar"), QStringLiteral("Armar99")));
    // This one was typed while its right was off, so nothing at all may be stored for it.
    EXPECT_FALSE(ExisteSenhaDeAutorizador(adm, 30, QStringLiteral("SenhaAutorizarAcrescimosAcimaDoPermitido")));
    // Nothing readable is left: not in OPERADOR, and the stored hash is no form of the text.
    EXPECT_TRUE(Valor(QStringLiteral("select SenhaCtbAntesFec from OPERADOR where Numero=30")).isNull());
    // Neither the hash nor the salt may contain the typed text, not even as a part of something
    // longer.
    EXPECT_EQ(Contar(QStringLiteral("SenhaAutorizador where Hash like '%Contab1%' or Sal like '%Contab1%'")), 0);
    EXPECT_TRUE(e.edtSenhaCtb->text().isEmpty()) << "the boxes never show a stored password";
}

// ---- authoriser prompts ----

struct CasoDePedido {
    // What is typed into a prompt, shared by the tests of the specific prompt and of the general
    // one.
    const char *nome;
    const char *senha;
    const char *mensagem;  // null: granted
};

// Separates the reasons for refusal: each case differs from the one that is granted in one
// respect, and each has its own message.
TEST_F(Operadores, PedidoEspecificoConfereDireitoSuspensaoESenha)
{
    const QString direito = QStringLiteral("LctoCtbAntesFec"), coluna = QStringLiteral("SenhaCtbAntesFec");
    Autorizador(101, QStringLiteral("chefe"), direito, coluna, QStringLiteral("Fech@2024"));
    // Has the same right and the same password as 'chefe', so the suspension alone makes the
    // difference.
    Autorizador(102, QStringLiteral("afastado"), direito, coluna, QStringLiteral("Fech@2024"), true);
    Exec(QStringLiteral("insert into OPERADOR (Numero, NOME) values (103, 'comum')"));
    // 'comum' has a password that would match but not the right, so his refusal can only be about
    // the right.
    GravarSenhaDeAutorizador(ModuloDados->EmpresaAdm, 103, coluna, QStringLiteral("Fech@2024"));

    // A name without the right and a name that does not exist get the same message, so the prompt
    // does not tell which names exist. Blanks around the password are ignored, but its case is
    // not.
    const CasoDePedido casos[] = {
        {"", "x", "Informar o nome do autorizador"},
        {"comum", "Fech@2024", "Operador não tem permissão para autorizar o lançamento"},
        {"ninguem", "Fech@2024", "Operador não tem permissão para autorizar o lançamento"},
        {"afastado", "Fech@2024", "Operador suspenso não pode autorizar"},
        {"chefe", "fech@2024", "Senha não está correta"},
        {"chefe", "  Fech@2024 ", nullptr},
    };
    for (const CasoDePedido &c : casos) {
        SCOPED_TRACE(c.nome);
        presenter.shown.clear();
        TPedeAutorizadorCtb p;
        p.edtNome->setText(QString::fromUtf8(c.nome));
        p.edtSenha->setText(QString::fromUtf8(c.senha));
        // The handler is called directly, since the window is not shown here. The test by keys
        // further down covers the way through the window.
        p.btnOKClick();
        if (c.mensagem) {
            EXPECT_TRUE(Mostrou(QString::fromUtf8(c.mensagem))) << Mostrado().toStdString();
            EXPECT_NE(ui::modalResult(&p), int(ui::ModalResult::Ok));
        } else {
            EXPECT_EQ(ui::modalResult(&p), int(ui::ModalResult::Ok)) << Mostrado().toStdString();
            EXPECT_EQ(p.NomeAutorizador, QStringLiteral("chefe"));
        }
    }
    // Every attempt with a name is on record, the grant with who asked for it.
    EXPECT_EQ(Contar(QStringLiteral("RegAutorizacao where Autorizado='N'")), 4);
    // Of the six cases, the one without a name leaves no record, four are refused and one is
    // granted. The record names the right by its column and also holds the operator who was at the
    // program.
    EXPECT_EQ(Contar(QStringLiteral("RegAutorizacao where Autorizado='S' and Autorizador='chefe' and Direito='%1' "
                                    "and Operador='%2'")
                         .arg(direito, ModuloDados->ObterNomeOperador())),
              1);
}

// By keys, as the operator answers the prompt: Enter in the name goes to the password, Enter in
// the password presses OK; a refusal of the right names the right and where it is granted.
TEST_F(Operadores, PedidoDaRequisicaoPorTeclasDizOndeSeConcedeODireito)
{
    const QString direito = QStringLiteral("PodeAutorizarRequisicoes"), coluna = QStringLiteral("SenhaAutorizarRequisicoes");
    Autorizador(101, QStringLiteral("compras"), direito, coluna, QStringLiteral("Req#2026"));
    Exec(QStringLiteral("insert into OPERADOR (Numero, NOME) values (103, 'comum')"));
    // The refusal is given in full, because the text must say which right is missing, in which
    // window and on which page it is granted, and what password is meant.
    const struct {
        const char *nome, *senha, *mensagem;
    } casos[] = {
        {"comum", "qualquer", "Operador não tem permissão para autorizar o lançamento\n"
                              "O direito \"Tem permissão para autorizar requisições de compra\" é concedido em \"Operador: Edição\", "
                              "página \"Compras\", com a senha que o autorizador digitará aqui."},
        {"compras", "Req#2026", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        presenter.shown.clear();
        TPedeAutorizadorRequisicao p(nullptr);
        // Shown because the keys and the move from one box to the next are what this test is
        // about.
        p.show();
        p.edtNome->setFocus();
        QTest::keyClicks(p.edtNome, QString::fromUtf8(c.nome));
        QTest::keyClick(p.edtNome, Qt::Key_Return);
        // Enter in the name moves on: nothing is checked yet
        EXPECT_TRUE(presenter.texts().isEmpty()) << Mostrado().toStdString();
        // The first Return must not close the prompt either, since no password has been given yet.
        EXPECT_NE(ui::modalResult(&p), int(ui::ModalResult::Ok));
        QTest::keyClicks(p.edtSenha, QString::fromUtf8(c.senha));
        QTest::keyClick(p.edtSenha, Qt::Key_Return);
        if (c.mensagem) {
            // The whole text is compared, not a part of it, so a second message would make the
            // test fail too.
            EXPECT_EQ(presenter.texts().join(u'\n'), QString::fromUtf8(c.mensagem));
            EXPECT_NE(ui::modalResult(&p), int(ui::ModalResult::Ok));
        } else {
            EXPECT_EQ(ui::modalResult(&p), int(ui::ModalResult::Ok)) << Mostrado().toStdString();
        }
    }
}

// Two limits work together: one closes a single prompt, the other counts failures per authoriser
// across prompts and blocks him for a time.
TEST_F(Operadores, TentativasLimitadasNoPedidoEBloqueioDoAutorizador)
{
    const QString direito = QStringLiteral("PodeAutorizarAcrescimosAcimaDoPermitido");
    const QString coluna = QStringLiteral("SenhaAutorizarAcrescimosAcimaDoPermitido");
    Autorizador(101, QStringLiteral("gerente"), direito, coluna, QStringLiteral("Desc0nto!"));
    {
        TPedeAutorizadorAcrescimos p;
        p.edtNome->setText(QStringLiteral("gerente"));
        // Uses up every attempt of one prompt with wrong passwords. The prompt must then give up
        // by itself with Cancel.
        for (int i = 0; i < MaximoDeTentativasDoPedido; ++i) {
            p.edtSenha->setText(QStringLiteral("chute%1").arg(i));
            p.btnOKClick();
        }
        EXPECT_TRUE(Mostrou(QStringLiteral("Número máximo de tentativas excedido"))) << Mostrado().toStdString();
        EXPECT_EQ(ui::modalResult(&p), int(ui::ModalResult::Cancel));
    }
    // A second prompt: two more refusals reach the authoriser's limit, and then even the
    // right password is refused for a while.
    TPedeAutorizadorAcrescimos p;
    p.edtNome->setText(QStringLiteral("gerente"));
    // The count goes on from where the first prompt stopped, because the failures belong to the
    // authoriser and are not forgotten with the window.
    for (int i = MaximoDeTentativasDoPedido; i < MaximoDeFalhasDoAutorizador; ++i) {
        p.edtSenha->setText(QStringLiteral("chute%1").arg(i));
        p.btnOKClick();
    }
    presenter.shown.clear();
    // A new prompt has no failed attempts of its own, so its refusal of the right password can
    // only come from the authoriser's block.
    TPedeAutorizadorAcrescimos outro;
    outro.edtNome->setText(QStringLiteral("gerente"));
    outro.edtSenha->setText(QStringLiteral("Desc0nto!"));
    outro.btnOKClick();
    EXPECT_TRUE(Mostrou(QStringLiteral("Autorizador bloqueado"))) << Mostrado().toStdString();
    EXPECT_NE(ui::modalResult(&outro), int(ui::ModalResult::Ok));
    // The block is read through the database connection and not from a prompt, so it also holds
    // for the prompts opened later.
    EXPECT_TRUE(AutorizadorBloqueado(ModuloDados->EmpresaAdm, QStringLiteral("gerente")));
}

TEST_F(Operadores, OperadorComODireitoPassaSemDigitar)
{
    const QString eu = ModuloDados->ObterNomeOperador();
    // Gives both rights to the operator who is running the program. The prompts below then have
    // nobody else to ask.
    Exec(QStringLiteral("update OPERADOR set PodeAutorizarAcrescimosAcimaDoPermitido='S', LctoCtbAntesFec='S' "
                        "where NOME='%1'")
             .arg(eu));
    TPedeAutorizadorAcrescimos a;
    // Pressed with both boxes empty. The prompt grants it on the operator's own right and gives
    // his name as the authoriser.
    a.btnOKClick();
    EXPECT_EQ(ui::modalResult(&a), int(ui::ModalResult::Ok)) << Mostrado().toStdString();
    EXPECT_EQ(a.NomeAutorizador, eu);

    TPedeAutorizadorCtb c;
    // Prepares the prompt for an entry that touches a closed accounting period. For an operator
    // with the right it becomes a plain yes or no question.
    c.PrepararFechamentoContabil(QDate(2024, 1, 31), QDate(2024, 1, 15));
    EXPECT_EQ(c.btnOK->text(), QStringLiteral("Sim"));
    EXPECT_EQ(c.btnCancelar->text(), QStringLiteral("Não"));
    // With the right already held, there is no name or password to type.
    EXPECT_FALSE(c.pnlAutorizador->isEnabled());
    c.btnOKClick();
    EXPECT_EQ(ui::modalResult(&c), int(ui::ModalResult::Ok));
    // Unlike the prompt above, this one leaves the name empty when the operator confirms for
    // himself.
    EXPECT_TRUE(c.NomeAutorizador.isEmpty());
}

// This prompt has no stored authoriser password to compare. It connects to the server with the
// typed login and then looks the operator up.
TEST_F(Operadores, PedidoGeralProvaOLoginDoAutorizador)
{
    ModuloDados->CriarLogin(QStringLiteral("maria"), QStringLiteral("Mar1a#Senha"));
    ModuloDados->ConcederAcessoBanco(QStringLiteral("maria"));
    ModuloDados->CriarLogin(QStringLiteral("semlinha"), QStringLiteral("Sem#Linha1"));
    ModuloDados->ConcederAcessoBanco(QStringLiteral("semlinha"));
    ModuloDados->CriarLogin(QStringLiteral("parado"), QStringLiteral("Parad0#x"));
    ModuloDados->ConcederAcessoBanco(QStringLiteral("parado"));
    // The three logins all work on the server but differ in OPERADOR: 'maria' has an active row,
    // 'parado' a suspended one and 'semlinha' none.
    Exec(QStringLiteral("insert into OPERADOR (Numero, NOME, DescontoVendaLiberado) values (101, 'maria', 'S')"));
    Exec(QStringLiteral("insert into OPERADOR (Numero, NOME, SUSPENSO) values (102, 'parado', 'S')"));

    // The cases follow the steps of the check: the login must connect, the operator must exist,
    // and he must not be suspended.
    const CasoDePedido casos[] = {
        {"maria", "errada", "Nome e ou senha inválidos ou erro de conexão"},
        {"semlinha", "Sem#Linha1", "Operador não encontrado"},
        {"parado", "Parad0#x", "Operador suspenso não pode autorizar"},
        {"maria", "Mar1a#Senha", nullptr},
    };
    for (const CasoDePedido &c : casos) {
        SCOPED_TRACE(c.nome);
        presenter.shown.clear();
        // Created by name, as other parts of the program can do, with the message to show as its
        // argument. It depends on the registration made in SetUp.
        std::unique_ptr<QWidget> janela(CriarFormPorNome(QStringLiteral("PedeAutorizador"), nullptr,
                                                         {QStringLiteral("Desconto acima do limite")}, 1));
        auto *p = qobject_cast<TPedeAutorizador *>(janela.get());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->memMensagem->toPlainText(), QStringLiteral("Desconto acima do limite"));
        p->edtNome->setText(QString::fromUtf8(c.nome));
        p->edtSenha->setText(QString::fromUtf8(c.senha));
        p->btnOKClick();
        if (c.mensagem) {
            EXPECT_TRUE(Mostrou(QString::fromUtf8(c.mensagem))) << Mostrado().toStdString();
            EXPECT_NE(ui::modalResult(p), int(ui::ModalResult::Ok));
        } else {
            // This is an ASSERT because the operator's record is read next, and only a granted
            // request is sure to have it.
            ASSERT_EQ(ui::modalResult(p), int(ui::ModalResult::Ok)) << Mostrado().toStdString();
            // The prompt leaves the authoriser's record readable after the grant, so the caller
            // can check the particular right it needs.
            EXPECT_EQ(p->qryOperador.fieldByName(QStringLiteral("DescontoVendaLiberado")).asString(), QStringLiteral("S"));
            EXPECT_TRUE(p->Conexao.connectionString().isEmpty()) << "the typed password is not kept";
        }
    }
    // The refused attempts must not appear as granted, and the reason on record is the message the
    // prompt was opened with.
    EXPECT_EQ(Contar(QStringLiteral("RegAutorizacao where Autorizado='S' and Motivo='Desconto acima do limite'")), 1);
}

// ---- own password ----

TEST_F(Operadores, AlteracaoDaPropriaSenhaExigeAsTresCaixasEVerificacaoExata)
{
    // A null antiga leaves the current password box untouched, and a null mensagem means that the
    // change must go through.
    struct Caso {
        const char *antiga, *nova, *verificacao;
        const char *mensagem;
    } casos[] = {
        {nullptr, "Nova#123", "Nova#123", "Você deve informar a senha atual, depois a senha nova e a verificação"},
        {"S3nh@Secreta", "Nova#123", "Nova#123 ", "A verificação da nova senha não confere"},
        {"S3nh@Secreta", "Nova#123", "Nova#123", nullptr},
    };
    // In the second case the verification has one blank at the end and is refused. Here the blanks
    // count, while the authoriser prompts ignore them.
    for (const Caso &c : casos) {
        presenter.shown.clear();
        TSenhaOperador d;
        if (c.antiga)
            digitar(d.edtSenhaAntiga, QString::fromLatin1(c.antiga));
        digitar(d.edtSenhaNova, QString::fromLatin1(c.nova));
        digitar(d.edtSenhaNova2, QString::fromLatin1(c.verificacao));
        d.btnOKClick();
        if (c.mensagem) {
            EXPECT_TRUE(Mostrou(QString::fromUtf8(c.mensagem))) << Mostrado().toStdString();
        } else {
            EXPECT_EQ(ui::modalResult(&d), int(ui::ModalResult::Ok)) << Mostrado().toStdString();
        }
    }
}

// The change demanded on entry must end with the mark cleared, otherwise the operator would be
// asked again each time.
TEST_F(Operadores, TrocaObrigatoriaLimpaAMarcaDoOperador)
{
    const QString eu = ModuloDados->ObterNomeOperador();
    Exec(QStringLiteral("update OPERADOR set TrocarSenha='S' where NOME='%1'").arg(eu));
    ASSERT_TRUE(SenhaDeveSerTrocada());
    // AlterarSenhaDoOperador opens its dialog as a modal window and waits for it, so the boxes
    // have to be filled in from inside the runner.
    ui::ScopedModalRunner corredor([](QWidget *w) {
        auto *d = qobject_cast<TSenhaOperador *>(w);
        digitar(d->edtSenhaAntiga, QString::fromLatin1(Senha));
        digitar(d->edtSenhaNova, QStringLiteral("Nova#Senha1"));
        digitar(d->edtSenhaNova2, QStringLiteral("Nova#Senha1"));
        d->btnOKClick();
        return ui::modalResult(d);
    });
    EXPECT_TRUE(AlterarSenhaDoOperador(nullptr, true)) << Mostrado().toStdString();
    EXPECT_FALSE(SenhaDeveSerTrocada());
    // The mark alone could be cleared without any change, so the new password is also tried on the
    // server.
    EXPECT_TRUE(ConectaComo(eu, QStringLiteral("Nova#Senha1")));
}

// ---- groups and permissions ----

class GruposDeOperadores : public Operadores {
protected:
    // The group editor builds its tree from the menu of the main window, so a small menu is set up
    // before any editor is created.
    void SetUp() override
    {
        Operadores::SetUp();
        principal = std::make_unique<QMainWindow>();
        QMenu *cad = principal->menuBar()->addMenu(QStringLiteral("&Cadastros"));
        cad->setObjectName(QStringLiteral("Cadastros"));
        QMenu *tab = cad->addMenu(QStringLiteral("&Tabelas"));
        // The submenu carries its name on its action, while the menu above carries it on the menu
        // itself. The tree must find the submenu under that code.
        tab->menuAction()->setObjectName(QStringLiteral("CadastrosTabelas"));
        // The captions end in dots, which the tree leaves out: 'imcBanco...' appears there as
        // 'imcBanco'.
        for (const char *nome : {"imcBanco", "imcMoeda", "imcPais"})
            tab->addAction(QString::fromLatin1(nome) + QStringLiteral("..."))->setObjectName(QString::fromLatin1(nome));
        cad->addSeparator();
        // An item that is always available. It is put in the menu to show that the tree leaves it
        // out.
        cad->addAction(QStringLiteral("&Alterar senha..."))->setObjectName(QStringLiteral("AlterarSenha"));
        cad->addAction(QStringLiteral("Clientes"))->setObjectName(QStringLiteral("imcClientes"));
        ui::setMainWindow(principal.get(), nullptr);
    }
    void TearDown() override
    {
        // The main window is taken back before it is destroyed, so that nothing reaches a deleted
        // window through ui afterwards.
        ui::setMainWindow(nullptr, nullptr);
        principal.reset();
        Operadores::TearDown();
    }
    // Gives the node of a code, or null when the menu has no such item.
    static QTreeWidgetItem *No(TEdicaoGrupoOperador &e, const QString &codigo) { return e.ObterNo(codigo); }
    std::unique_ptr<QMainWindow> principal;
};

// A permission belongs to a menu item that does something. Ticking a submenu is only a short way
// to tick its items, and it gets no row of its own.
TEST_F(GruposDeOperadores, ArvoreDoMenuGravaUmaPermissaoPorFolha)
{
    TEdicaoGrupoOperadorSF e;
    // Always-available items stay out; the root is index 0 with no code.
    EXPECT_EQ(e.Codigos.value(0), QString());
    EXPECT_FALSE(e.Codigos.contains(QStringLiteral("AlterarSenha")));
    ASSERT_NE(No(e, QStringLiteral("CadastrosTabelas")), nullptr);
    EXPECT_EQ(No(e, QStringLiteral("imcBanco"))->text(0), QStringLiteral("imcBanco"));

    digitar(e.edtCodigo, QStringLiteral("CAIXA"));
    QTest::keyClick(e.edtCodigo, Qt::Key_Return);
    digitar(e.edtNome, QStringLiteral("Caixas"));

    QTreeWidgetItem *tabelas = No(e, QStringLiteral("CadastrosTabelas"));
    // The submenu has three items, so one tick gives three rows. Unticking imcMoeda then leaves
    // two and turns the submenu grey.
    tabelas->setCheckState(0, Qt::Checked);
    EXPECT_EQ(e.qryPermissoes.recordCount(), 3) << "one row per leaf, none for the submenu";
    No(e, QStringLiteral("imcMoeda"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(tabelas->checkState(0), Qt::PartiallyChecked) << "grey and still ticked";
    EXPECT_EQ(e.qryPermissoes.recordCount(), 2);
    e.btnAplicar->click();

    // The rows exist in the table only after Aplicar; until then they were counted in the editor's
    // own query.
    EXPECT_EQ(Contar(QStringLiteral("PERMISS where Grupo='CAIXA' and Sistema='SF'")), 2) << Mostrado().toStdString();
    EXPECT_EQ(Contar(QStringLiteral("PERMISS where Nome in ('imcBanco','imcPais')")), 2);
    // The submenu still showed as partly ticked when it was saved, and even so it must have no
    // row.
    EXPECT_EQ(Contar(QStringLiteral("PERMISS where Nome='CadastrosTabelas'")), 0);

    // Unticking the other two leaves the submenu unticked and not grey.
    No(e, QStringLiteral("imcBanco"))->setCheckState(0, Qt::Unchecked);
    No(e, QStringLiteral("imcPais"))->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(tabelas->checkState(0), Qt::Unchecked);
}

// The code box is the record's "Nome": a new group stores it as typed, a stored group's code
// is not renamed from the box, and typing an existing code in a new row opens that group.
TEST_F(GruposDeOperadores, OCodigoDigitadoEOGrupoGravadoOuAberto)
{
    Exec(QStringLiteral("insert into GRPOPD (CODIGO, NOME, SUSPENSO) values ('VENDAS', 'Vendas', 'N')"));
    TEdicaoGrupoOperadorSF e;
    // The editor opens ready for a new group, so the first code typed belongs to a new row.
    ASSERT_EQ(e.TabelaEdicao.state(), db::DatasetState::Insert);
    digitar(e.edtCodigo, QStringLiteral("CAIXA"));
    QTest::keyClick(e.edtCodigo, Qt::Key_Tab);
    digitar(e.edtNome, QStringLiteral("Caixas"));
    e.btnAplicar->click();
    // SUSPENSO was never touched on the screen, so its 'N' is the value a new group starts with.
    EXPECT_EQ(Contar(QStringLiteral("GRPOPD where CODIGO='CAIXA' and NOME='Caixas' and SUSPENSO='N'")), 1) << Mostrado().toStdString();
    EXPECT_TRUE(e.edtCodigo->Link()->readOnly()) << "a stored group keeps its code";

    e.btnIncluir->click();
    // Typed in small letters on purpose: the code must find the group stored as 'VENDAS'.
    digitar(e.edtCodigo, QStringLiteral("vendas"));
    QTest::keyClick(e.edtCodigo, Qt::Key_Return);
    // Browse shows that the new row was given up and the stored group opened in its place.
    EXPECT_EQ(e.TabelaEdicao.state(), db::DatasetState::Browse);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("Vendas"));
    // The two are the group inserted at the start and the one saved from the editor.
    EXPECT_EQ(Contar(QStringLiteral("GRPOPD")), 2) << "no second group of the same code";
}

TEST_F(GruposDeOperadores, AbrirUmGrupoMostraSuasPermissoesEIgnoraItensQueSairamDoMenu)
{
    Exec(QStringLiteral("insert into GRPOPD (CODIGO, NOME) values ('VENDAS', 'Vendas')"));
    // 'imcAntigo' is not in the menu built by SetUp, so it stands for an item the menu no longer
    // has.
    Exec(QStringLiteral("insert into PERMISS (Grupo, Sistema, Nome) values ('VENDAS', 'SF', 'imcClientes'), "
                        "('VENDAS', 'SF', 'imcBanco'), ('VENDAS', 'SF', 'imcAntigo')"));
    TEdicaoGrupoOperadorSF e;
    digitar(e.edtCodigo, QStringLiteral("VENDAS"));
    QTest::keyClick(e.edtCodigo, Qt::Key_Return);
    // All three rows are loaded, including the one without a node, which the tree alone would not
    // show.
    ASSERT_EQ(e.qryPermissoes.recordCount(), 3) << Mostrado().toStdString();
    EXPECT_EQ(No(e, QStringLiteral("imcClientes"))->checkState(0), Qt::Checked);
    EXPECT_EQ(No(e, QStringLiteral("imcBanco"))->checkState(0), Qt::Checked);
    EXPECT_EQ(No(e, QStringLiteral("imcMoeda"))->checkState(0), Qt::Unchecked);
    // Only one of the three items under the submenu is allowed, so it is grey and not fully
    // ticked.
    EXPECT_EQ(No(e, QStringLiteral("CadastrosTabelas"))->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(No(e, QStringLiteral("imcAntigo")), nullptr);
    e.btnAplicar->click();
    EXPECT_EQ(Contar(QStringLiteral("PERMISS where Nome='imcAntigo'")), 1) << "a row without a node stays untouched";
}


// The flag box is the system's "TDBCheckBox": the panel designer reads and writes its
// read-only setting and its values by name, and a read-only box leaves its field alone.
TEST_F(Operadores, ACaixaDeMarcacaoSomenteLeituraNaoMudaOCampo)
{
    // The test makes a small table of its own, with the flag at 'N', so the first click has
    // something to change.
    Criar(QStringLiteral("CREATE TABLE Marca(Id INTEGER PRIMARY KEY, Ativo CHAR(1)); INSERT INTO Marca VALUES (1, 'N');"));
    db::Dataset marca;
    marca.setConnection(&ModuloDados->Empresa);
    marca.setSql(QStringLiteral("select * from Marca"));
    marca.open();
    // Declared after the dataset and before the window, so that on leaving the test the window and
    // its box go first, then the source, then the dataset they read from.
    db::DataSource fonte(&marca);
    QWidget janela;
    // The window given as parent owns the box and deletes it.
    auto *caixa = new TDBCaixaMarcacao(QStringLiteral("Ativo"), &janela);
    caixa->Ligar(&fonte, QStringLiteral("Ativo"));
    janela.show();
    EXPECT_EQ(ui::vclClassName(caixa), QStringLiteral("TDBCheckBox"));
    EXPECT_EQ(ui::readProperty(caixa, QStringLiteral("ValueChecked")), QStringLiteral("S"));
    // Properties are read and written as text, so a boolean is the word 'false' and not a number.
    EXPECT_EQ(ui::readProperty(caixa, QStringLiteral("ReadOnly")), QStringLiteral("false"));

    ASSERT_TRUE(ui::writeProperty(caixa, QStringLiteral("ReadOnly"), QStringLiteral("true")));
    // A real mouse click is used, because a read-only box has to refuse the user. Both the tick on
    // the screen and the field must stay as they were.
    QTest::mouseClick(caixa, Qt::LeftButton, {}, caixa->rect().center());
    EXPECT_FALSE(caixa->isChecked());
    EXPECT_EQ(marca.fieldByName(QStringLiteral("Ativo")).asString(), QStringLiteral("N"));

    ASSERT_TRUE(ui::writeProperty(caixa, QStringLiteral("ReadOnly"), QStringLiteral("false")));
    // The value for a ticked box is changed after the box was linked, so the next click must store
    // '1' and no longer 'S'.
    ASSERT_TRUE(ui::writeProperty(caixa, QStringLiteral("ValueChecked"), QStringLiteral("1")));
    QTest::mouseClick(caixa, Qt::LeftButton, {}, caixa->rect().center());
    EXPECT_TRUE(caixa->isChecked());
    EXPECT_EQ(marca.fieldByName(QStringLiteral("Ativo")).asString(), QStringLiteral("1"));
}

}
