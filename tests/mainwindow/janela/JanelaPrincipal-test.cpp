// The main window on a real server folder: who may enter, what the operator's group
// permits in each system, the toolbar that follows the menus, and the background picture.
#include "Repositorio/core/Conexao.h"
#include "support/BancoCopiado.h"
#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/Formularios.h"
#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "Repositorio/reports/FuncFR3_QVR.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "mainwindow/servicos/AlterarSenha.h"
#include "mainwindow/servicos/EdicaoGrupoOperadores.h"
#include "mainwindow/servicos/EdicaoOperador.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ServicosDaConexao.h"
#include "mainwindow/MenuPrincipalSF.h"
#include "mainwindow/servicos/Configuracao.h"
#include <QElapsedTimer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include "masterdata/RegistroMasterdata.h"
#include "masterdata/locais/EdicaoPais.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/report/Expression.h"
#include "platform/report/Report.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/RecordingPresenter.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QClipboard>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QApplication>
#include <QBuffer>
#include <QDockWidget>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QMetaObject>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// The login the new database is created with. The tests enter with it, and `executar` uses it to
// change rows beside an open window.
const QString kAdmin = QStringLiteral("admin");
const QString kSenha = QStringLiteral("s3nha-Secreta");

class JanelaPrincipal : public ::testing::Test {
protected:
    // These registrations are global to the process, so they are made once for the suite, before
    // any test opens a connection or builds a window.
    static void SetUpTestSuite()
    {
        db::sqlite::registerProvider();
        database::RegistrarProcedimentos();
        RegistrarFormularios();
    }

    void SetUp() override
    {
        pasta = tmp.caminho(QStringLiteral("servidor"));
        testsupport::CriarBancoNovo(pasta, QStringLiteral("Empresa"), QStringLiteral("TabelasQVR"), kAdmin, kSenha,
                                 QStringLiteral("Construtora Exemplo"));
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Tessela Duzad"));
        // The hook reads the member when it is called, so `argumentos` has to be set before the
        // window is built. It captures the fixture, which is why TearDown clears it.
        GanchosConexao().argumentos = [this] { return argumentos; };
        // Each test starts with no stored system.
        TRegistro registro;
        registro.Abrir(QStringLiteral("MenuPrincipalSF"));
        // The stored system outlives the window and the server folder, so a selection made by one
        // test would otherwise decide the system in which the next one starts.
        registro.GravarTexto(QStringLiteral("Info"), QString());
        // Two windows of other subsystems, as if they were built: the toolbar button of the
        // payables entry and a registration item of the finance system.
        for (TIdDoItem item : kConstruidos)
            RegistrarAcaoDoMenu(item, [this] { ++abertas; });
    }
    void TearDown() override
    {
        // The window goes first, while the actions and the hook it may still use are valid. Then
        // the actions, which capture this fixture, are replaced by empty ones.
        janela.reset();
        for (TIdDoItem item : kConstruidos)
            RegistrarAcaoDoMenu(item, TAcaoDoMenu());
        GanchosConexao().argumentos = nullptr;
    }

    // Both the registration in SetUp and the clean-up in TearDown run over this array, so an item
    // added here is also taken away again.
    static constexpr TIdDoItem kConstruidos[] = {itm::MovContasAPagarLancamentos, itm::MovContasAReceberLancamentos,
                                                 itm::immAdiantamento};

    QString conexao(const QString &usuario, const QString &senha) const
    {
        // The three values go in through one arg call, which replaces the markers in a single
        // pass; a percent sign in a password is therefore not taken for another marker.
        return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=Empresa;User ID=%2;Password=%3")
            .arg(pasta, usuario, senha);
    }
    // Statements as the administrator, before or beside the window.
    void executar(const QString &sql) const
    {
        // A connection of its own, opened and closed for each statement, works before any window
        // exists and also while another operator is connected.
        db::Connection c;
        c.setConnectionString(conexao(kAdmin, kSenha));
        c.open();
        c.execute(sql);
        c.close();
    }
    // A login with a user in both databases, an operator row in `grupo`, and the group with
    // its permissions.
    void operador(const QString &nome, const QString &grupo, const QStringList &permissoes,
                  const QString &suspenso = QStringLiteral("N"), const QString &grupoSuspenso = QStringLiteral("N"))
    {
        // The login belongs to the server, while the user and the role membership are needed in
        // each of the two databases. The password is "senha-" plus the name, so 'ana' enters with
        // 'senha-ana'.
        db::sqlite::Server servidor(pasta);
        servidor.addLogin(nome, QStringLiteral("senha-") + nome);
        servidor.addUser(QStringLiteral("Empresa"), nome, nome);
        servidor.addRoleMember(QStringLiteral("Empresa"), QStringLiteral("Operadores"), nome);
        servidor.addUser(QStringLiteral("TabelasQVR"), nome, nome);
        servidor.addRoleMember(QStringLiteral("TabelasQVR"), QStringLiteral("Operadores"), nome);
        // Inserts a new group row at each call, so a test that calls this more than once has to
        // use different group codes.
        executar(QStringLiteral("insert into GRPOPD (CODIGO, NOME, SUSPENSO) values ('%1', 'Grupo %1', '%2')")
                     .arg(grupo, grupoSuspenso));
        // Every permission is stored under system 'SF'. Tests in other systems count on these same
        // rows, for instance for TabelaPaisEdicao in 'BO'.
        for (const QString &p : permissoes)
            executar(QStringLiteral("insert into PERMISS (Grupo, Sistema, Nome) values ('%1', 'SF', '%2')").arg(grupo, p));
        // The counter is raised before use and starts at 1, so the first operator made here gets
        // number 2. The first arg call fills the number; the second fills name, group and
        // suspension together.
        executar(QStringLiteral("insert into OPERADOR (Numero, NOME, GRUPO, SUSPENSO) values (%1, '%2', '%3', '%4')")
                     .arg(++numero)
                     .arg(nome, grupo, suspenso));
    }
    void abrir(const QString &usuario, const QString &senha)
    {
        argumentos = {conexao(usuario, senha)};
        // The dictionary is process-wide. Ending it makes each opening start without one, as a new
        // run of the program would.
        if (DicionarioIniciado())
            FinalizarDicionario();
        RegistrarJanelaPrincipal();
        RegistrarMasterdata();
        // The new window is constructed before the assignment destroys the old one. Tests that
        // open a second time therefore reset `janela` first, so that two main windows never exist
        // together.
        janela = std::make_unique<TMenuPrincipalSF>();
        janela->show();
    }
    // Gives null for an item that is not in the menus of the selected system, so a test has to
    // check it or use `habilitado`, which counts a missing item as disabled.
    QAction *item(const char *nome) const { return janela->ObterItemDoMenuPrincipal(QString::fromLatin1(nome)); }
    bool habilitado(const char *nome) const
    {
        QAction *a = item(nome);
        return a && a->isEnabled();
    }
    QString mostrado() const { return presenter.texts().join(u'\n'); }

    testsupport::PastaTemporaria tmp;
    QString pasta;
    QStringList argumentos;
    int numero = 1;
    int abertas = 0;
    ui::RecordingPresenter presenter;
    // The fallback for modal dialogs: anything a test does not handle with its own runner is
    // cancelled, so no test hangs waiting for a click. PrimeiraSenhaPrecisaSerTrocadaAntesDeEntrar
    // depends on this answer.
    ui::ScopedModalRunner semEspera{[](QWidget *) { return int(ui::ModalResult::Cancel); }};
    // Declared last and so destroyed first, while the presenter and the runner above still exist.
    std::unique_ptr<TMenuPrincipalSF> janela;
};

// Types through key events, so that the control's own key and edit handling runs, which setText
// would skip. In a line edit the old text is selected first and the typing replaces it; other
// controls keep what they hold.
void digitar(QWidget *controle, const QString &texto)
{
    controle->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(controle))
        edit->selectAll();
    QTest::keyClicks(controle, texto);
}

// A window of an old database: its table is missing, so it fails while it opens.
class TJanelaSemTabela : public TJanela {
public:
    // Throws from the constructor after the base part exists and the name is set. C++ then
    // destroys the base, which takes the object out of its owner's children, and `new` releases
    // the memory. A window left behind would be found by this object name.
    explicit TJanelaSemTabela(QWidget *dono, bool silencioso) : TJanela(dono)
    {
        setObjectName(QStringLiteral("JanelaSemTabela"));
        // EAbort is the silent way out: the caller stops, but nothing may be shown for it.
        if (silencioso)
            throw EAbort();
        throw EErro(QStringLiteral("Tabela 'DOCREC' não existe"));
    }
};

// The error windows the test's runner was handed, with what they showed.
struct ErrosMostrados {
    int vezes = 0;
    QString edtErro;
    QStringList informacoes;
    ui::ScopedModalRunner runner{[this](QWidget *w) {
        auto *erro = qobject_cast<TMostrarException *>(w);
        if (!erro)
            return int(ui::ModalResult::Cancel);
        ++vezes;
        // Text and details are copied, because the dialog may be gone by the time the test looks
        // at them.
        edtErro = erro->edtErro->toPlainText();
        informacoes = erro->InformacoesTecnicas;
        return int(ui::ModalResult::Ok);
    }};
};

// Every leaf item of the bar that is enabled, by name.
void itensHabilitados(const QList<QAction *> &acoes, QStringList &nomes)
{
    // A submenu is never listed itself; its leaves are, even when the submenu is disabled.
    // Separators and actions without an object name are left out, as they cannot be matched to a
    // permission. Names are appended to what the list already holds.
    for (QAction *a : acoes) {
        if (QMenu *m = a->menu())
            itensHabilitados(m->actions(), nomes);
        else if (!a->isSeparator() && a->isEnabled() && !a->objectName().isEmpty())
            nomes << a->objectName();
    }
}

TEST_F(JanelaPrincipal, ComoUmUsuarioNovoGrupoOperadorEEntradaDoOperador)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();

    // The administrator keeps a group with two commands ticked in the menu tree.
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("GrupoOperadores")));
    // The editor opens among the main window's children, so it is found by class instead of being
    // returned by the menu call.
    auto *grupo = janela->findChild<TEdicaoGrupoOperadorSF *>();
    ASSERT_NE(grupo, nullptr);
    digitar(grupo->edtCodigo, QStringLiteral("FIN"));
    QTest::keyClick(grupo->edtCodigo, Qt::Key_Return);
    digitar(grupo->edtNome, QStringLiteral("Financeiro"));
    // One item that exists only in the finance system and one table item present in every system.
    // The loop over the systems below rests on this difference.
    for (const char *nome : {"MovContasAPagarLancamentos", "TabelaPaisEdicao"}) {
        QTreeWidgetItem *no = grupo->ObterNo(QString::fromLatin1(nome));
        ASSERT_NE(no, nullptr) << nome;
        no->setCheckState(0, Qt::Checked);
    }
    grupo->btnAplicar->click();
    grupo->close();

    // ... and an operator in it, with a login of his own ("ana" is no system user here, so
    // the login is the server's own, with a password).
    presenter.responder = [](const ui::Message &m) -> std::optional<ui::ModalResult> {
        if (m.text == QStringLiteral("Criar o usuário 'ana' no banco de dados, com uma senha própria?"))
            return ui::ModalResult::Yes;
        return std::nullopt;
    };
    presenter.shown.clear();
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("EdicaoOperadores")));
    auto *editor = janela->findChild<TEdicaoOperador *>();
    ASSERT_NE(editor, nullptr);
    digitar(editor->edtNumero, QStringLiteral("7"));
    QTest::keyClick(editor->edtNumero, Qt::Key_Return);
    digitar(editor->edtNome, QStringLiteral("ana"));
    digitar(editor->edtGrupo, QStringLiteral("FIN"));
    editor->chkCriarUsuario->click();
    editor->btnAplicar->click();
    const QString texto = mostrado();
    const QString inicio = QStringLiteral("Usuário foi criado com a senha '");
    const qsizetype i = texto.indexOf(inicio);
    ASSERT_GE(i, 0) << texto.toStdString();
    // Cuts the password out from between the quotes. With the prefix at i = 0 and 32 characters
    // long, a password 'k7Qx' begins at 32 and its closing quote is at 36, so the length is 36 - 0
    // - 32 = 4. The first quote after the prefix counts as the end.
    const QString primeira = texto.mid(i + inicio.size(), texto.indexOf(u'\'', i + inicio.size()) - i - inicio.size());
    janela->close();
    janela.reset();

    // She enters with the first password and must replace it at once.
    ui::ScopedModalRunner trocarSenha([&](QWidget *w) {
        auto *d = qobject_cast<TSenhaOperador *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        digitar(d->edtSenhaAntiga, primeira);
        digitar(d->edtSenhaNova, QStringLiteral("nova-da-ana"));
        digitar(d->edtSenhaNova2, QStringLiteral("nova-da-ana"));
        d->btnOKClick();
        return d->result();
    });
    // The answer given for creating the login must not reach into the operator's own session.
    presenter.responder = nullptr;
    abrir(QStringLiteral("ana"), primeira);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();

    // In every system exactly the permitted items (and the always-available ones) are enabled.
    const QStringList permitidos = {QStringLiteral("MovContasAPagarLancamentos"), QStringLiteral("TabelaPaisEdicao")};
    for (const char *codigo : {"SF", "BO", "PT", "CR", "SV", "CD", "CS", "ES", "VS", "TS", "AI", "LI", "PO", "AS", "AO",
                               "OB", "PN", "AB", "MT"}) {
        SCOPED_TRACE(codigo);
        janela->SelecionarSistema(QLatin1String(codigo));
        QStringList habilitados;
        itensHabilitados(janela->menuBar()->actions(), habilitados);
        // This loop only proves that nothing extra is enabled. The checks after it prove that the
        // permitted items are there, so together they fix the exact set.
        for (const QString &nome : habilitados) {
            EXPECT_TRUE(permitidos.contains(nome) || TMenuPrincipalBase::ItemSempreLiberado(nome))
                << nome.toStdString();
        }
        EXPECT_TRUE(habilitados.contains(QStringLiteral("TabelaPaisEdicao")));
        // The payables item is expected only while the system is 'SF'. Its toolbar button has to
        // agree in all 19 systems, both in being visible and in being enabled.
        EXPECT_EQ(habilitados.contains(QStringLiteral("MovContasAPagarLancamentos")), QLatin1String(codigo) == u"SF");
        EXPECT_EQ(janela->Botao(QStringLiteral("spbMovContasAPagarLancamentos"))->isVisible(),
                  QLatin1String(codigo) == u"SF");
        EXPECT_EQ(janela->Botao(QStringLiteral("spbMovContasAPagarLancamentos"))->isEnabled(),
                  QLatin1String(codigo) == u"SF");
    }
    janela->close();
    janela.reset();
    // The new password is hers from now on; the first one no longer opens the company.
    abrir(QStringLiteral("ana"), QStringLiteral("nova-da-ana"));
    EXPECT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // The window is destroyed before the next login, so a ModuloDados left from the accepted
    // session cannot hide a refusal.
    janela.reset();
    abrir(QStringLiteral("ana"), primeira);
    EXPECT_EQ(ModuloDados, nullptr);
}

TEST_F(JanelaPrincipal, OperadorDoGrupoVeExatamenteOQueOGrupoPermiteEABarraAcompanha)
{
    operador(QStringLiteral("ana"), QStringLiteral("FIN"),
             {QStringLiteral("MovContasAPagarLancamentos"), QStringLiteral("TabelaPaisEdicao")});
    abrir(QStringLiteral("ana"), QStringLiteral("senha-ana"));
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    EXPECT_FALSE(janela->Administrador);
    // SetUp cleared the stored selection, so this is the system a first start takes.
    EXPECT_EQ(janela->ObterSistemaSelecionado(), QStringLiteral("SF"));

    // Permitted and built: enabled, with its menus shown; built but not permitted: disabled.
    EXPECT_TRUE(habilitado("MovContasAPagarLancamentos"));
    EXPECT_FALSE(habilitado("MovContasAReceberLancamentos"));
    EXPECT_TRUE(habilitado("TabelaPaisEdicao"));
    EXPECT_FALSE(habilitado("TabelaPaisConsulta"));
    EXPECT_TRUE(item("Movimento")->isVisible());
    EXPECT_TRUE(item("Tabela")->isVisible());
    // A top-level menu without any permitted item stays hidden; the always-available items work.
    EXPECT_FALSE(item("Relatorio")->isVisible());
    EXPECT_TRUE(habilitado("AlterarSenha"));
    EXPECT_TRUE(habilitado("Sair"));
    EXPECT_FALSE(habilitado("EdicaoOperadores"));

    // The toolbar button follows its item, not the other way round.
    EXPECT_TRUE(janela->Botao(QStringLiteral("spbMovContasAPagarLancamentos"))->isEnabled());
    EXPECT_FALSE(janela->Botao(QStringLiteral("spbMovContasAReceberLancamentos"))->isEnabled());
    EXPECT_TRUE(janela->Botao(QStringLiteral("spbMovContasAPagarLancamentos"))->isVisible());
    // Triggering the button has to run the action registered for the item, which raises `abertas`
    // from 0 to 1. The refused call that follows must leave it at 1.
    janela->Botao(QStringLiteral("spbMovContasAPagarLancamentos"))->trigger();
    EXPECT_EQ(abertas, 1);

    // Reached by name, the refused item does not run either.
    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("MovContasAReceberLancamentos")));
    EXPECT_EQ(abertas, 1);
    EXPECT_TRUE(mostrado().contains(QStringLiteral("Operador sem permissão para a opção 'Contas a receber...'")))
        << mostrado().toStdString();

    // In the treasury system the finance buttons go and the permission rows stay the group's.
    janela->SelecionarSistema(QStringLiteral("BO"));
    EXPECT_EQ(janela->ObterDescricaoDoSistemaSelecionado(), QStringLiteral("Tesouraria"));
    EXPECT_FALSE(janela->Botao(QStringLiteral("spbMovContasAPagarLancamentos"))->isVisible());
    EXPECT_TRUE(janela->Botao(QStringLiteral("spbMovBancariosLancamentos"))->isVisible());
    EXPECT_FALSE(janela->Botao(QStringLiteral("spbMovBancariosLancamentos"))->isEnabled());
    // The payables entry belongs to the finance menus, so in the treasury it is not merely
    // disabled but cannot be found at all.
    EXPECT_EQ(item("MovContasAPagarLancamentos"), nullptr);
    EXPECT_TRUE(habilitado("TabelaPaisEdicao"));
}

// The group's rows are read at every permission pass: what the administrator changes while the
// operator works reaches him at his next system switch, without reconnecting.
TEST_F(JanelaPrincipal, PermissaoMudadaDuranteAConexaoValeNaProximaTrocaDeSistema)
{
    operador(QStringLiteral("bia"), QStringLiteral("CXA"), {QStringLiteral("MovContasAPagarLancamentos")});
    abrir(QStringLiteral("bia"), QStringLiteral("senha-bia"));
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // Both starting states are fatal checks: without them the swap of the two permissions below
    // would prove nothing.
    ASSERT_TRUE(habilitado("MovContasAPagarLancamentos"));
    ASSERT_FALSE(habilitado("MovContasAReceberLancamentos"));

    // One permission is taken away and another given over a separate connection, while the
    // operator's window stays open.
    executar(QStringLiteral("delete from PERMISS where Grupo = 'CXA' and Nome = 'MovContasAPagarLancamentos'"));
    executar(QStringLiteral("insert into PERMISS (Grupo, Sistema, Nome) values ('CXA', 'SF', 'MovContasAReceberLancamentos')"));
    EXPECT_TRUE(habilitado("MovContasAPagarLancamentos")) << "nothing changes before the next pass";

    // Going to another system and back runs the permission pass twice, and the second pass
    // rebuilds the finance items from the changed rows.
    janela->SelecionarSistema(QStringLiteral("BO"));
    janela->SelecionarSistema(QStringLiteral("SF"));
    EXPECT_FALSE(habilitado("MovContasAPagarLancamentos"));
    EXPECT_TRUE(habilitado("MovContasAReceberLancamentos"));
    EXPECT_FALSE(janela->Botao(QStringLiteral("spbMovContasAPagarLancamentos"))->isEnabled());
    EXPECT_TRUE(janela->Botao(QStringLiteral("spbMovContasAReceberLancamentos"))->isEnabled());
    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("MovContasAPagarLancamentos")));
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("MovContasAReceberLancamentos")));
    // Of the two calls by name only the receivables one ran. A run of the withdrawn item would
    // have made this 2.
    EXPECT_EQ(abertas, 1);
}

TEST_F(JanelaPrincipal, AdministradorRecebeTudoQueExisteMasNuncaOQueTemTagMenosUm)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    EXPECT_TRUE(janela->Administrador);
    EXPECT_TRUE(habilitado("MovContasAReceberLancamentos"));
    EXPECT_TRUE(habilitado("EdicaoOperadores"));
    // Items whose windows are not built stay disabled, for the administrator too.
    EXPECT_FALSE(habilitado("MovContasAPagarEspelhos"));
    // The item has to exist in the menu, so that hidden is really what is tested; an absent item
    // would give null.
    ASSERT_NE(item("ApuracaoPIS"), nullptr);
    EXPECT_FALSE(item("ApuracaoPIS")->isVisible());
    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("ApuracaoPIS")));
    // The advance items are off without the company parameter, even for him.
    EXPECT_FALSE(item("immAdiantamento")->isVisible());
    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("immAdiantamento")));
    EXPECT_EQ(abertas, 0);
    EXPECT_NE(MDConsultas, nullptr);
    // The table's listing opens its report window among the company's windows.
    ASSERT_TRUE(habilitado("TabelaPaisListagem"));
    item("TabelaPaisListagem")->trigger();
    auto *listagem = janela->findChild<TRelatorioFrp3 *>();
    ASSERT_NE(listagem, nullptr) << mostrado().toStdString();
    EXPECT_EQ(listagem->windowTitle(), QStringLiteral("País: Listagem"));

    // Disconnecting releases the shared lookups and empties the list of systems, although the
    // window itself stays.
    janela->Desconectar();
    EXPECT_EQ(MDConsultas, nullptr);
    EXPECT_EQ(janela->BarraDeControleListaSistemas->count(), 0);
    // The parameter is changed between two sessions. The second window then has to show the same
    // item, and running it raises `abertas` from 0 to 1.
    executar(QStringLiteral("update PARFN set UsarAdiantamento='S'"));
    janela.reset();
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    EXPECT_TRUE(item("immAdiantamento")->isVisible());
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("immAdiantamento")));
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(janela->BarraDeControleListaSistemas->count(), 19);
}

// A start without a connection checks the dictionary's file at once and leaves its reading
// to the connection; a start that connects reads it as it connects, and opens the shared
// lookups once the window has shown, or at the first menu action before that.
TEST_F(JanelaPrincipal, DicionarioLidoAoConectarEConsultasDepoisDeMostrar)
{
    // Without arguments the window starts unconnected. It is built here directly because `abrir`
    // would fill them in.
    argumentos.clear();
    if (DicionarioIniciado())
        FinalizarDicionario();
    janela = std::make_unique<TMenuPrincipalSF>();
    EXPECT_EQ(ModuloDados, nullptr);
    EXPECT_FALSE(DicionarioIniciado());
    janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    // the timers the first show starts have run
    QElapsedTimer relogio;
    relogio.start();
    // Events are pumped for 200 ms so that timers started by the first show get their turn.
    // Checking at once would pass even if one of them read the dictionary too early.
    while (relogio.elapsed() < 200)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(DicionarioIniciado());
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    janela.reset();

    FinalizarDicionario();
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    EXPECT_TRUE(DicionarioIniciado());
    ASSERT_NE(MDConsultas, nullptr);
    // the shared lookups open once the window has shown, not on the way to it
    EXPECT_FALSE(MDConsultas->ConsultasAbertas());
    relogio.restart();
    // Polls until the lookups are open, for 2 seconds at the most, so a fast machine does not wait
    // and a failure does not hang.
    while (!MDConsultas->ConsultasAbertas() && relogio.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(MDConsultas->ConsultasAbertas());
    EXPECT_TRUE(MDConsultas->qryBanco.isActive());
    janela.reset();

    // a menu action before then finds them open
    abrir(kAdmin, kSenha);
    ASSERT_NE(MDConsultas, nullptr);
    EXPECT_FALSE(MDConsultas->ConsultasAbertas());
    ASSERT_TRUE(habilitado("TabelaPaisListagem"));
    // No events are pumped after opening, so the lookups can only have been opened by this action.
    item("TabelaPaisListagem")->trigger();
    EXPECT_TRUE(MDConsultas->ConsultasAbertas());
    EXPECT_TRUE(MDConsultas->qryBanco.isActive());
}

// The forecast items follow the company's forecasts: off only when they are not used at all.
TEST_F(JanelaPrincipal, PrevisoesDeUmLadoSoTambemMostramSeusItens)
{
    const struct {
        const char *valor;
        bool oculto;
    } casos[] = {{"N", true}, {"S", false}, {"P", false}, {"R", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        // The parameter is written before the window connects, and each case uses a new session.
        // Only 'N' hides the two items; 'S', 'P' and 'R' leave them shown.
        executar(QStringLiteral("update PARFN set [UsarPrevisão]='%1'").arg(QLatin1String(c.valor)));
        abrir(kAdmin, kSenha);
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        EXPECT_EQ(ItemDoMenuOculto(QStringLiteral("immPrevisao")), c.oculto);
        EXPECT_EQ(ItemDoMenuOculto(QStringLiteral("imnRelatorioDePrevisoes")), c.oculto);
        janela->Desconectar();
        janela.reset();
    }
}

TEST_F(JanelaPrincipal, SuspensoSemCadastroOuDeGrupoSuspensoNaoEntra)
{
    // `comLinha` false gives a login that reaches both databases but has no OPERADOR row. That
    // separates an operator who is not registered from one who is suspended, personally or through
    // his group.
    struct Caso {
        const char *nome;
        const char *suspenso;
        const char *grupoSuspenso;
        bool comLinha;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"bia", "S", "N", true, "Este operador está suspenso"},
        {"caio", "N", "S", true, "O grupo ao qual este operador pertence está suspenso"},
        {"duda", "N", "N", false, "Este operador não está cadastrado na empresa"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString nome = QString::fromLatin1(c.nome);
        if (c.comLinha) {
            // The upper-case name serves as the group code, so each case has a group of its own
            // and the suspension of one does not touch another.
            operador(nome, nome.toUpper(), {QStringLiteral("TabelaPaisEdicao")}, QLatin1String(c.suspenso),
                     QLatin1String(c.grupoSuspenso));
        } else {
            db::sqlite::Server servidor(pasta);
            servidor.addLogin(nome, QStringLiteral("senha-") + nome);
            servidor.addUser(QStringLiteral("Empresa"), nome, nome);
            servidor.addRoleMember(QStringLiteral("Empresa"), QStringLiteral("Operadores"), nome);
            servidor.addUser(QStringLiteral("TabelasQVR"), nome, nome);
            servidor.addRoleMember(QStringLiteral("TabelasQVR"), QStringLiteral("Operadores"), nome);
        }
        presenter.shown.clear();
        abrir(nome, QStringLiteral("senha-") + nome);
        // A refusal leaves the window open but unconnected: the table menu is hidden, while
        // connecting stays available and its text offers a connection.
        EXPECT_EQ(ModuloDados, nullptr);
        EXPECT_TRUE(presenter.texts().contains(QString::fromUtf8(c.mensagem))) << mostrado().toStdString();
        EXPECT_FALSE(item("Tabela")->isVisible());
        EXPECT_TRUE(habilitado("ConectarBancoDeDados"));
        EXPECT_EQ(janela->ConectarBancoDeDados->text(), QStringLiteral("&Conectar..."));
        janela.reset();
    }
}

TEST_F(JanelaPrincipal, PrimeiraSenhaPrecisaSerTrocadaAntesDeEntrar)
{
    operador(QStringLiteral("edu"), QStringLiteral("EDU"), {QStringLiteral("TabelaPaisEdicao")});
    // `operador` has no argument for this flag, so it is set on the row afterwards, before the
    // first login.
    executar(QStringLiteral("update OPERADOR set TrocarSenha='S' where NOME='edu'"));
    // The dialog is cancelled (the modal runner answers Cancel): the operator stays out.
    abrir(QStringLiteral("edu"), QStringLiteral("senha-edu"));
    EXPECT_EQ(ModuloDados, nullptr);
}

TEST_F(JanelaPrincipal, SistemasTrocamOsMenusEAsDescricoes)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr);
    ASSERT_TRUE(janela->BarraDeControle->isVisible());
    EXPECT_EQ(janela->BarraDeControleListaSistemas->currentItem()->text(), QStringLiteral("Financeiro"));
    // Reads the fourth entry of the menu bar anew at each call. The same place has to hold a
    // different menu in each kind of system, so the test depends on the order of the bar.
    auto movimento = [this] { return janela->menuBar()->actions().at(3)->objectName(); };
    EXPECT_EQ(movimento(), QStringLiteral("Movimento"));
    janela->SelecionarSistema(QStringLiteral("BO"));
    EXPECT_EQ(movimento(), QStringLiteral("MovimentoMB"));
    janela->SelecionarSistema(QStringLiteral("CD"));
    EXPECT_EQ(movimento(), QStringLiteral("MovimentoCB"));
    EXPECT_EQ(janela->ObterDescricaoDoSistemaSelecionado(), QStringLiteral("Contabilidade"));
    EXPECT_TRUE(janela->Botao(QStringLiteral("spbimPartidaMultipla"))->isVisible());
    janela->SelecionarSistema(QStringLiteral("SF"));
    EXPECT_EQ(movimento(), QStringLiteral("Movimento"));

    // A Tabela item with Tag 1 belongs to finance, treasury and sales only; the works systems
    // hide the nine finance tables whatever their Tag.
    const TItemDeMenu *tag1 = nullptr;
    // Takes the first Tabela item with Tag 1 from the menu table itself, so the test is not tied
    // to a particular item name.
    for (const TItemDeMenu *i : FilhosDoItem(QStringLiteral("Tabela")))
        if (i->Tag == 1 && !tag1)
            tag1 = i;
    ASSERT_NE(tag1, nullptr);
    for (const auto &[codigo, visivel] : {std::pair{"SF", true}, std::pair{"BO", true}, std::pair{"VS", true},
                                          std::pair{"CD", false}, std::pair{"MT", false}}) {
        janela->SelecionarSistema(QLatin1String(codigo));
        EXPECT_EQ(item(tag1->Nome)->isVisible(), visivel) << codigo;
    }
    janela->SelecionarSistema(QStringLiteral("OB"));
    EXPECT_FALSE(item("TabelaMoeda")->isVisible());

    // The selection is kept for the next run.
    janela->SelecionarSistema(QStringLiteral("AB"));
    // Closing comes before destroying, as when the operator ends the program. The store is cleared
    // only in SetUp, so the second window finds 'AB'.
    janela->close();
    janela.reset();
    abrir(kAdmin, kSenha);
    EXPECT_EQ(janela->ObterSistemaSelecionado(), QStringLiteral("AB"));
    EXPECT_EQ(janela->BarraDeControleListaSistemas->currentItem()->text(), QStringLiteral("Abastecimento"));
}

TEST_F(JanelaPrincipal, SemManutencaoIntegradaSoPneusEManutencao)
{
    executar(QStringLiteral("update PEMPRESA set [ManutençãoIntegrada]='N'"));
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr);
    QStringList textos;
    for (int i = 0; i < janela->BarraDeControleListaSistemas->count(); ++i)
        textos << janela->BarraDeControleListaSistemas->item(i)->text();
    // The comparison covers the order as well, because the first entry, 'Pneus', is the one taken
    // when the stored system is not in the list.
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Pneus"), QStringLiteral("Manutenção")}));
    // The stored finance system finds no item of its own: the first of the list is taken.
    EXPECT_EQ(janela->ObterSistemaSelecionado(), QStringLiteral("PN"));
}

// A module's services of the connection come after the operator entered and go, in the
// opposite order, at disconnection.
TEST_F(JanelaPrincipal, ServicosDaConexaoNascemNaEntradaEMorremNaSaida)
{
    // The registered functions write to this local list by reference, so they are unregistered at
    // the end of the test, before it goes out of scope.
    QStringList ordem;
    // The "+" or "-" records whether ModuloDados existed when the service was created. "cria a+"
    // therefore proves that the connection was already there.
    RegistrarServicoDaConexao(
        QStringLiteral("teste-a"), [&] { ordem << QStringLiteral("cria a") + QLatin1String(ModuloDados ? "+" : "-"); },
        [&] { ordem << QStringLiteral("libera a"); });
    RegistrarServicoDaConexao(
        QStringLiteral("teste-b"), [&] { ordem << QStringLiteral("cria b"); }, [&] { ordem << QStringLiteral("libera b"); });
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    EXPECT_EQ(ordem, (QStringList{"cria a+", "cria b"}));
    janela->Desconectar();
    EXPECT_EQ(ordem, (QStringList{"cria a+", "cria b", "libera b", "libera a"}));
    // Registering a name again with two null functions takes the service out, so later tests do
    // not call into this one's variables.
    RegistrarServicoDaConexao(QStringLiteral("teste-a"), nullptr, nullptr);
    RegistrarServicoDaConexao(QStringLiteral("teste-b"), nullptr, nullptr);
}

// The window's own report knows the models' functions from start-up on, with the operator who
// entered.
TEST_F(JanelaPrincipal, RelatorioDaJanelaConheceAsFuncoesDosModelos)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ASSERT_TRUE(janela->frxReport && janela->FuncoesFr3);
    const report::FunctionTable &funcoes = janela->frxReport->functions();
    // Every function the models may use has to be in the report's table, with the same declaration
    // text, or a model calling it would not match.
    for (const TFuncFR3_QVR::TFuncao &f : TFuncFR3_QVR::Funcoes()) {
        const report::FunctionInfo *i = funcoes.find(f.Nome);
        ASSERT_TRUE(i) << f.Nome.toStdString();
        EXPECT_EQ(i->declaration, f.Declaracao);
    }
    // The smallest resolver the evaluator needs: it offers only the window's function table. The
    // table is held by pointer, so the report has to outlive it.
    struct R : report::Resolver {
        const report::FunctionTable *t = nullptr;
        const report::FunctionTable &functions() const override { return *t; }
    } r;
    r.t = &funcoes;
    EXPECT_EQ(report::evaluate(QStringLiteral("ObterOperador()"), r).toString(), ModuloDados->ObterNomeOperador());
}

TEST_F(JanelaPrincipal, FecharPerguntaSoQuandoConectadoEAEmpresaPede)
{
    executar(QStringLiteral("update PEMPRESA set ConfirmarFechamentoSistema='S'"));
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr);
    // A single No is queued for the question, so close() has to return false and leave the window
    // connected for the next step.
    presenter.answers.append(ui::ModalResult::No);
    EXPECT_FALSE(janela->close());
    EXPECT_TRUE(mostrado().contains(QStringLiteral("Você deseja realmente fechar o sistema?")));
    // Without a connection the company's wish to be asked no longer applies: close() succeeds and
    // nothing is shown.
    janela->Desconectar();
    presenter.shown.clear();
    EXPECT_TRUE(janela->close());
    EXPECT_TRUE(presenter.shown.empty());
}

TEST_F(JanelaPrincipal, FundoDaAreaDeJanelas)
{
    // A 10x10 red picture whose last column, x = 9, is blue, so a single pixel tells which column
    // of the picture landed there.
    QImage figura(10, 10, QImage::Format_RGB32);
    figura.fill(Qt::red);
    for (int i = 0; i < 10; ++i)
        figura.setPixelColor(9, i, Qt::blue);
    // 'M' repeats the picture: x = 19 and x = 29 both fall on column 9 and are blue, x = 15 falls
    // on column 5 and is red. 'A' stretches it over 40 pixels, so column 9 covers x = 36 to 39: 39
    // is blue, 35 still red. 'O' draws it once at the corner and leaves 15,15 white.
    struct Caso {
        const char *modo;
        QPoint ponto;
        QColor cor;
    };
    const Caso casos[] = {
        {"M", {15, 15}, Qt::red},  {"M", {19, 5}, Qt::blue},   {"M", {29, 25}, Qt::blue},
        {"A", {35, 35}, Qt::red},  {"A", {39, 5}, Qt::blue},  {"O", {5, 5}, Qt::red},
        {"O", {15, 15}, Qt::white},
    };
    for (const Caso &c : casos) {
        QImage alvo(40, 40, QImage::Format_RGB32);
        alvo.fill(Qt::white);
        QPainter p(&alvo);
        DesenharFundo(p, 40, 40, figura, QLatin1String(c.modo));
        // The painter is ended before the pixels are read, so everything drawn has reached the
        // image.
        p.end();
        EXPECT_EQ(alvo.pixelColor(c.ponto), c.cor) << c.modo << " " << c.ponto.x() << "," << c.ponto.y();
    }

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    figura.save(&buffer, "PNG");
    db::Connection c;
    c.setConnectionString(conexao(kAdmin, kSenha));
    c.open();
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("insert into Parimg (FundoMenuPrincipal, FundoMenuPrincipalModo) values (:F, 'A')"));
    // The picture is binary, so it goes in as a parameter instead of being written into the
    // statement.
    q.paramByName(QStringLiteral("F")).setValue(png);
    q.execSQL();
    c.close();
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr);
    EXPECT_EQ(janela->ModoDoFundo, QStringLiteral("A"));
    EXPECT_EQ(janela->ImagemDeFundo.size(), QSize(10, 10));
    janela->Desconectar();
    EXPECT_TRUE(janela->ModoDoFundo.isEmpty());
}

TEST_F(JanelaPrincipal, UmaJanelaQueFalhaAoAbrirMostraOErroEAsOutrasJanelasFicamAbertas)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisEdicao")));
    // A QPointer turns null when the window is destroyed, so the loop below can find out that a
    // failure took this neighbour along.
    QPointer<TEdicaoPais> pais = janela->findChild<TEdicaoPais *>();
    ASSERT_NE(pais, nullptr);
    bool silencioso = false;
    // Replaces the counting action from SetUp. `silencioso` is captured by reference, so the same
    // action raises the error first and aborts silently once the flag is changed.
    RegistrarAcaoDoMenu(itm::MovContasAReceberLancamentos,
                        [&] { MostrarForm(new TJanelaSemTabela(ui::mainWindow(), silencioso)); });
    ASSERT_TRUE(habilitado("MovContasAReceberLancamentos"));

    // From the menu, its toolbar button and by name: the error dialog each time, with the
    // menu item as the sender; nothing raises out.
    const QString doItem = QStringLiteral("Sender: Name=MovContasAReceberLancamentos Classe=QAction");
    struct Caminho {
        const char *nome;
        std::function<void()> executar;
        bool comItem;
    };
    // Three ways to the same failing action. Menu and button end in the item's QAction, which is
    // then reported as the sender; a call by name has no such sender, hence false.
    const Caminho caminhos[] = {
        {"menu", [&] { item("MovContasAReceberLancamentos")->trigger(); }, true},
        {"button", [&] { janela->Botao(QStringLiteral("spbMovContasAReceberLancamentos"))->trigger(); }, true},
        {"name", [&] { EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("MovContasAReceberLancamentos"))); }, false},
    };
    for (const Caminho &c : caminhos) {
        SCOPED_TRACE(c.nome);
        presenter.shown.clear();
        presenter.answers = {ui::ModalResult::NoToAll};
        // A new recorder for each path, so that exactly one error window is counted per path.
        ErrosMostrados erros;
        EXPECT_NO_THROW(c.executar());
        ASSERT_EQ(presenter.shown.size(), 1u) << mostrado().toStdString();
        EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("Tabela 'DOCREC' não existe"));
        ASSERT_EQ(erros.vezes, 1);
        EXPECT_EQ(erros.edtErro, QStringLiteral("Tabela 'DOCREC' não existe"));
        ASSERT_FALSE(erros.informacoes.isEmpty());
        EXPECT_EQ(erros.informacoes[0],
                  QStringLiteral("Erro gerado no método 'TMenuPrincipalBase::AppException' linha 1438"));
        EXPECT_TRUE(erros.informacoes.contains(QStringLiteral("Owner: Name=MenuPrincipalSF Classe=TMenuPrincipalSF")))
            << erros.informacoes.join(u'\n').toStdString();
        EXPECT_EQ(erros.informacoes.contains(doItem), c.comItem) << erros.informacoes.join(u'\n').toStdString();
        EXPECT_TRUE(janela->isVisible());
        ASSERT_FALSE(pais.isNull());
        EXPECT_TRUE(pais->isVisible());
        // The half-built window named itself before throwing, so finding that name would mean it
        // was left among the children.
        EXPECT_EQ(janela->findChild<QWidget *>(QStringLiteral("JanelaSemTabela")), nullptr);
    }

    // The silent abort shows nothing.
    silencioso = true;
    presenter.shown.clear();
    ErrosMostrados erros;
    EXPECT_NO_THROW(item("MovContasAReceberLancamentos")->trigger());
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
    EXPECT_EQ(erros.vezes, 0);
    EXPECT_TRUE(pais->isVisible());
}

TEST_F(JanelaPrincipal, OQueUmManipuladorDeixaEscaparNoLacoDeEventosChegaAoTratadorDaAplicacao)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisEdicao")));
    QPointer<TEdicaoPais> pais = janela->findChild<TEdicaoPais *>();
    ASSERT_NE(pais, nullptr);
    // A handler connected without the boundary.
    auto *btnFalha = new QPushButton(QStringLiteral("Falha"), pais);
    btnFalha->setObjectName(QStringLiteral("btnFalha"));
    btnFalha->show();
    // Connected straight to the signal, so nothing on the way catches the exception, and it has to
    // be caught by the application's handler while the click is delivered.
    QObject::connect(btnFalha, &QPushButton::clicked, pais, [] { throw EErro(QStringLiteral("Falhou no clique")); });

    presenter.shown.clear();
    presenter.answers = {ui::ModalResult::NoToAll};
    {
        ErrosMostrados erros;
        QTest::mouseClick(btnFalha, Qt::LeftButton);
        ASSERT_EQ(presenter.shown.size(), 1u);
        EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("Falhou no clique"));
        ASSERT_EQ(erros.vezes, 1);
        ASSERT_FALSE(erros.informacoes.isEmpty());
        EXPECT_EQ(erros.informacoes[0],
                  QStringLiteral("Erro gerado no método 'TMenuPrincipalBase::AppException' linha 1438"));
        EXPECT_TRUE(erros.informacoes.contains(QStringLiteral("Sender: Name=btnFalha Classe=QPushButton")))
            << erros.informacoes.join(u'\n').toStdString();
    }
    // A queued call that raises, and the abort, which stays silent.
    presenter.shown.clear();
    // Queued calls run only when events are processed, not here. The first one's error must not
    // keep the second from running, and the abort adds no text, so a single message is expected.
    QMetaObject::invokeMethod(pais, [] { throw EErro(QStringLiteral("Falhou na fila")); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(pais, [] { throw EAbort(); }, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    EXPECT_EQ(presenter.texts(), QStringList{QStringLiteral("Falhou na fila")});
    EXPECT_TRUE(janela->isVisible());
    ASSERT_FALSE(pais.isNull());
    EXPECT_TRUE(pais->isVisible());

    // The window's handler lasts as long as the window.
    janela.reset();
    presenter.shown.clear();
    // The queued call is bound to this object, which has to be alive when the events are
    // processed.
    QObject contexto;
    QMetaObject::invokeMethod(&contexto, [] { throw EErro(QStringLiteral("Sem janela principal")); },
                              Qt::QueuedConnection);
    QCoreApplication::processEvents();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_TRUE(presenter.shown[0].exception);
}

} // namespace

namespace {

TEST_F(JanelaPrincipal, FecharOProgramaPerguntaAsJanelasAbertasEFicaSeUmaRecusa)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    // The same check through the menu item and through the window's own close, since both have to
    // ask the open windows first.
    for (const char *como : {"Sair", "fechar"}) {
        SCOPED_TRACE(como);
        ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisEdicao"))) << mostrado().toStdString();
        auto *editor = janela->findChild<TEdicaoPais *>();
        ASSERT_NE(editor, nullptr);
        digitar(editor->edtCodigo, QStringLiteral("1058"));
        QTest::keyClick(editor->edtCodigo, Qt::Key_Return);
        digitar(editor->edtNome, QStringLiteral("Brasil"));

        // Refusing to lose the typed country keeps the program and the text.
        presenter.shown.clear();
        // Refuses only the question about losing changes. That refusal has to stop the closing of
        // the whole program, with the connection and the typed name intact.
        presenter.responder = [](const ui::Message &m) -> std::optional<ui::ModalResult> {
            if (m.text.contains(QStringLiteral("perder as alterações")))
                return ui::ModalResult::No;
            return std::nullopt;
        };
        if (QLatin1String(como) == u"Sair")
            ExecutarItemDoMenu(QStringLiteral("Sair"));
        else
            janela->close();
        EXPECT_TRUE(mostrado().contains(QStringLiteral("perder as alterações"))) << mostrado().toStdString();
        EXPECT_TRUE(janela->isVisible());
        ASSERT_NE(ModuloDados, nullptr);
        EXPECT_EQ(editor->edtNome->text(), QStringLiteral("Brasil"));
        presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
        editor->close();
        // Deleted at once, so the search by class in the next pass finds the new editor, and the
        // final close meets no window with unsaved text.
        delete editor;
    }
    // Nothing unsaved: the program closes.
    presenter.responder = [](const ui::Message &) { return std::optional<ui::ModalResult>(ui::ModalResult::Yes); };
    janela->close();
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(JanelaPrincipal, JanelaMaximizadaVoltaMaximizadaEAreaRolaJanelasMaiores)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    EXPECT_FALSE(janela->isMaximized());
    // With the bars always off, a child window larger than the area could not be reached by
    // scrolling.
    EXPECT_NE(janela->AreaMdi->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_NE(janela->AreaMdi->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    janela->showMaximized();
    // The state is kept when the window closes and read by the next one. The second half repeats
    // this with a normal window, so a stored maximized state has to be replaced as well.
    janela->close();
    janela.reset();
    abrir(kAdmin, kSenha);
    EXPECT_TRUE(janela->windowState() & Qt::WindowMaximized);
    janela->showNormal();
    janela->close();
    janela.reset();
    abrir(kAdmin, kSenha);
    EXPECT_FALSE(janela->windowState() & Qt::WindowMaximized);
}

}

namespace {

// Whether some leaf below `menu` can run.
bool TemItemHabilitado(QMenu *menu)
{
    // Hidden or disabled entries are passed over together with all that is below them, since the
    // operator cannot reach it. A submenu counts only if something inside it can run, at whatever
    // depth.
    for (QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        if (!a->menu() || TemItemHabilitado(a->menu()))
            return true;
    }
    return false;
}

void SubmenusSemItens(QMenu *menu, const QString &caminho, QStringList &vazios)
{
    for (QAction *a : menu->actions()) {
        QMenu *sub = a->menu();
        // A hidden submenu is skipped with its whole branch, and leaves are of no interest here.
        if (!sub || !a->isVisible())
            continue;
        const QString aqui = caminho + u'/' + a->objectName();
        // One that builds its items when opened is judged as the click leaves it.
        if (a->isEnabled() && sub->actions().isEmpty() && sub->property(kConstruidoAoAbrir).toBool())
            Q_EMIT sub->aboutToShow();
        if (a->isEnabled() && !TemItemHabilitado(sub))
            vazios << aqui;
        // Goes down even when this submenu is disabled or already reported, so the list names each
        // offending level by its full path.
        SubmenusSemItens(sub, aqui, vazios);
    }
}

TEST_F(JanelaPrincipal, AdministradorNaoVeSubmenuHabilitadoSemNadaParaExecutar)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ASSERT_TRUE(janela->Administrador);
    for (const char *codigo : {"SF", "BO", "CD", "ES", "VS", "AO", "MT"}) {
        SCOPED_TRACE(codigo);
        janela->SelecionarSistema(QLatin1String(codigo));
        QStringList vazios;
        for (QAction *topo : janela->menuBar()->actions())
            if (topo->menu() && topo->isVisible())
                SubmenusSemItens(topo->menu(), topo->objectName(), vazios);
        EXPECT_EQ(vazios, QStringList());
        // Keeps the test from passing on a menu in which everything is switched off, where no
        // empty enabled submenu could be found either.
        EXPECT_TRUE(habilitado("TabelaPaisEdicao"));
    }
}

}

namespace {

TEST_F(JanelaPrincipal, GrupoDeOperadoresListaOsSistemasDaBarraDeControle)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    QStringList daBarra;
    // The texts are read from the bar in their order, and the group editor has to list the same
    // ones in the same order.
    for (int i = 0; i < janela->BarraDeControleListaSistemas->count(); ++i)
        daBarra << janela->BarraDeControleListaSistemas->item(i)->text();
    ASSERT_EQ(daBarra.size(), 19) << daBarra.join(u',').toStdString();
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("GrupoOperadores"))) << mostrado().toStdString();
    auto *grupo = janela->findChild<TEdicaoGrupoOperadorSF *>();
    ASSERT_NE(grupo, nullptr);
    QStringList doGrupo;
    for (int i = 0; i < grupo->lstModulos->count(); ++i)
        doGrupo << grupo->lstModulos->item(i)->text();
    EXPECT_EQ(doGrupo, daBarra);
    // Each of them, the works systems too, chooses its own system.
    for (const auto &[texto, codigo] : {std::pair{"Acompanhamento de Obras", "AO"}, std::pair{"Orçamento de Obras", "OB"},
                                        std::pair{"Contabilidade", "CD"}}) {
        const auto achados = grupo->lstModulos->findItems(QString::fromUtf8(texto), Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << texto;
        // Choosing a system in the editor also switches the main window, so both have to name the
        // same code afterwards.
        grupo->SelecionarSistema(achados.first());
        EXPECT_EQ(grupo->SistemaEscolhido, QLatin1String(codigo)) << mostrado().toStdString();
        EXPECT_EQ(janela->ObterSistemaSelecionado(), QLatin1String(codigo));
    }
}

}

namespace {

TEST_F(JanelaPrincipal, NomesDosSistemasNaBarraDeControleCabemEmCadaLargura)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    QListWidget *lista = janela->BarraDeControleListaSistemas;
    ASSERT_GT(lista->count(), 0);
    QMenu *menu = janela->findChild<QMenu *>(QStringLiteral("ppmBarraDeControle"));
    ASSERT_NE(menu, nullptr);
    for (const char *largura : {"ppiMinima", "ppiMedia", "ppiMaxima"}) {
        SCOPED_TRACE(largura);
        auto *acao = menu->findChild<QAction *>(QLatin1String(largura));
        ASSERT_NE(acao, nullptr);
        acao->trigger();
        // Lets the new width reach the layout before any item is measured.
        QApplication::processEvents();
        // Too narrow for a whole word, the bar shows its icons alone and every name in its tip.
        if (lista->property("SomenteIcones").toBool()) {
            // Showing icons alone is accepted only at the smallest width. There the tip has to
            // carry each full name, and with no text drawn there is nothing to measure, so the
            // rest of the pass is skipped.
            EXPECT_EQ(QLatin1String(largura), QLatin1String("ppiMinima")) << "names shown at the wider widths";
            for (int i = 0; i < lista->count(); ++i) {
                EXPECT_EQ(lista->item(i)->toolTip(), lista->item(i)->text());
            }
            continue;
        }
        for (int i = 0; i < lista->count(); ++i) {
            QListWidgetItem *item = lista->item(i);
            SCOPED_TRACE(item->text().toStdString());
            const QRect celula = lista->visualItemRect(item);
            const QFontMetrics medida(item->font());
            // Only for the failure report: fonts differ between machines, and the sizes show why a
            // word did not fit.
            SCOPED_TRACE(QStringLiteral("fonte %1pt/%2px, célula %3, área %4")
                             .arg(item->font().pointSizeF()).arg(item->font().pixelSize()).arg(celula.width())
                             .arg(lista->viewport()->width()).toStdString());
            // every word whole on its line, every line inside the item below the icon
            for (const QString &palavra : item->text().split(u' ')) {
                EXPECT_LE(medida.horizontalAdvance(palavra), celula.width() - 6) << palavra.toStdString();
            }
            // Lays the text out with word wrap in the cell's width less 8 pixels. The height of
            // 10000 is merely large enough not to limit it, so the result is the height the lines
            // really need.
            const QRect linhas = medida.boundingRect(QRect(0, 0, celula.width() - 8, 10000),
                                                     Qt::TextWordWrap | Qt::AlignHCenter, item->text());
            EXPECT_LE(lista->iconSize().height() + linhas.height(), celula.height());
            EXPECT_LE(celula.right(), lista->viewport()->width());
        }
    }
}

}

namespace {

// A switched-off item tells the operator why in its tooltip, and the table's own hint comes
// back once the item is on.
TEST_F(JanelaPrincipal, ItemDesligadoDizNaDicaPorQueEstaDesligado)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    struct Caso {
        const char *item;
        const char *dica;
    };
    // The two texts differ in scope: the first names a missing window in a system that has others,
    // the second a subsystem that is missing as a whole.
    const Caso casos[] = {
        // A window of the finance system, which has others.
        {"MovContasAPagarEspelhos", "Ainda não disponível: a janela desta opção ainda não faz parte de Financeiro"},
        // A window of a subsystem none of whose windows is there.
        {"imnValoresDosComponentes", "Ainda não disponível: o subsistema Produção ainda não faz parte do programa"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(item(c.item), nullptr);
        EXPECT_FALSE(item(c.item)->isEnabled());
        EXPECT_EQ(item(c.item)->toolTip(), QString::fromUtf8(c.dica));
    }
    // The backup item's own hint comes back while it is on, and goes while it is off.
    ASSERT_FALSE(habilitado("CopiarBancoDeDados"));
    EXPECT_NE(item("CopiarBancoDeDados")->toolTip(), QStringLiteral("Cópia de segurança"));
    RegistrarAcaoDoMenu(itm::CopiarBancoDeDados, [this] { ++abertas; });
    // Registering an action does not touch the menu by itself. Selecting the system again, even
    // the same one, runs the pass that updates the item's state and its hint.
    janela->SelecionarSistema(QStringLiteral("SF"));
    EXPECT_TRUE(habilitado("CopiarBancoDeDados"));
    EXPECT_EQ(item("CopiarBancoDeDados")->toolTip(), QStringLiteral("Cópia de segurança"));
    // An empty action takes the window away again, and after the next pass the hint has to explain
    // the switched-off item once more.
    RegistrarAcaoDoMenu(itm::CopiarBancoDeDados, TAcaoDoMenu());
    janela->SelecionarSistema(QStringLiteral("SF"));
    EXPECT_FALSE(habilitado("CopiarBancoDeDados"));
    EXPECT_TRUE(item("CopiarBancoDeDados")->toolTip().startsWith(QStringLiteral("Ainda não disponível")));
}

TEST_F(JanelaPrincipal, ItemSemPermissaoDizNaDicaQueOOperadorNaoTemPermissao)
{
    operador(QStringLiteral("joao"), QStringLiteral("G1"), {QStringLiteral("TabelaPaisEdicao")});
    abrir(QStringLiteral("joao"), QStringLiteral("senha-joao"));
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    janela->SelecionarSistema(QStringLiteral("SF"));
    ASSERT_TRUE(habilitado("TabelaPaisEdicao"));
    ASSERT_NE(item("TabelaPaisConsulta"), nullptr);
    // The group has the table's edit item but not its query item, so the reason in the hint is the
    // missing permission and not a missing window.
    EXPECT_FALSE(item("TabelaPaisConsulta")->isEnabled());
    EXPECT_EQ(item("TabelaPaisConsulta")->toolTip(), QStringLiteral("Operador sem permissão para esta opção"));
}

}

namespace {

// "Configurar..." of the works readjustment sets the main window's timer in minutes: 0 stops it
// rather than leaving a timer that fires at every pass of the event loop, and the interval is
// the one the next start takes.
TEST_F(JanelaPrincipal, ConfigurarOReajusteDeObraAcertaOTimerParaAProximaVez)
{
    // Minutes become milliseconds: 5 * 60000 = 300000 and 60 * 60000 = 3600000. Zero gives
    // interval 0 and an inactive timer. It stands between the two others, so the timer has to stop
    // and then start again.
    struct Caso {
        int minutos;
        int intervalo;
        bool ativo;
    };
    for (const Caso c : {Caso{5, 300000, true}, Caso{0, 0, false}, Caso{60, 3600000, true}}) {
        SCOPED_TRACE(c.minutos);
        abrir(kAdmin, kSenha);
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        // The value -1 is none of the cases, so a dialog that never opened cannot pass for one
        // that showed 0.
        int mostrouMinutos = -1;
        ui::ScopedModalRunner responder([&](QWidget *w) {
            auto *dialogo = qobject_cast<TConfiguracao *>(w);
            if (!dialogo)
                return int(ui::ModalResult::Cancel);
            mostrouMinutos = dialogo->edtMinutos->value();
            dialogo->edtMinutos->setValue(c.minutos);
            dialogo->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
            return int(ui::ModalResult::Ok);
        });
        EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("imcReajusteObraConfigurar")));
        EXPECT_EQ(janela->Timer->interval(), c.intervalo);
        EXPECT_EQ(janela->Timer->isActive(), c.ativo);
        janela->close();
        janela.reset();
        // A second session has to take interval and state from what was stored, not from the timer
        // of the window just destroyed.
        abrir(kAdmin, kSenha);
        EXPECT_EQ(janela->Timer->interval(), c.intervalo);
        EXPECT_EQ(janela->Timer->isActive(), c.ativo);
        // The dialog opens with the interval in whole minutes.
        ui::ScopedModalRunner ver([&](QWidget *w) {
            if (auto *dialogo = qobject_cast<TConfiguracao *>(w))
                mostrouMinutos = dialogo->edtMinutos->value();
            return int(ui::ModalResult::Cancel);
        });
        EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("imcReajusteObraConfigurar")));
        EXPECT_EQ(mostrouMinutos, c.minutos);
        EXPECT_EQ(janela->Timer->interval(), c.intervalo) << "Cancelar changes nothing";
        janela->close();
        janela.reset();
    }
}

}

namespace {

// A window's customisation as the main window's hint asks it: debugging or not.
class TCustomizacaoEmDepuracao : public TCustomizacao {
public:
    explicit TCustomizacaoEmDepuracao(bool depurando) : depurando_(depurando) {}
    void Iniciar(QWidget *, int *) override {}
    void AoMostrarForm() override {}
    void MontarModificacoesDoForm() override {}
    void RestaurarDimensoes() override {}
    bool EmModoDeDepuracao() const override { return depurando_; }
    void DefinirTitulo(const QString &) override {}
    void AlterarTitulo(const QString &) override {}
    void AtualizarTitulo() override {}
    // Hands out a reference to its own member, so the object has to live as long as anyone uses
    // that dataset.
    db::Dataset &RotinaDaJanela() override { return rotina_; }
    QStringList *MontarDefinicaoDoCampo(const QString &, const QString &, QStringList *) override { return nullptr; }
    TObjetoAgregado *CriarObjetoAgregado(const QString &, const QString &, const TArgumentosDoObjeto &) override { return nullptr; }
    QString ObterTipoSQLDoCampo(const QString &, const QString &) override { return {}; }
    void AplicarRedesenhoDoPainel(QWidget *) override {}

private:
    bool depurando_;
    db::Dataset rotina_;
};

} // namespace

// While a window's routine is being debugged, the hint of a control under the mouse is its
// name, class and place, and the name goes to the clipboard; otherwise hints are the controls' own.
TEST_F(JanelaPrincipal, EmDepuracaoADicaDoControleEhSeuNomeClasseELugar)
{
    abrir(kAdmin, kSenha);
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    for (const bool depurando : {true, false}) {
        SCOPED_TRACE(depurando);
        TJanela outra(nullptr, false);
        // Declared after the window and therefore destroyed before it. The window holds only its
        // address, which is why the pointer is cleared at the end of the pass.
        TCustomizacaoEmDepuracao customizacao(depurando);
        outra.LibCamposAgregados = &customizacao;
        auto *edtNome = new QLineEdit(&outra);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        edtNome->setToolTip(QStringLiteral("O nome"));
        edtNome->setGeometry(10, 20, 100, 24);
        outra.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&outra));
        // A known text beforehand shows both outcomes: it is replaced by the control's name while
        // debugging and stays as it was otherwise.
        QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
        // The tooltip event is sent directly to the control, so the test needs neither a real
        // mouse nor the usual hover delay.
        QHelpEvent dica(QEvent::ToolTip, QPoint(5, 5), edtNome->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edtNome, &dica);
        if (depurando) {
            // Left, Top, Width and Height repeat the geometry 10, 20, 100, 24 set above, and the
            // QLineEdit is reported under the class name TEdit.
            EXPECT_EQ(QToolTip::text(), QStringLiteral("edtNome: TEdit\nLeft=10, Top=20, Height=24, Width=100"));
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("edtNome"));
        } else {
            EXPECT_EQ(QToolTip::text(), QStringLiteral("O nome"));
            EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("antes"));
        }
        QToolTip::hideText();
        // `customizacao` goes out of scope before `outra`, so the window must not reach its
        // destructor still holding that address.
        outra.LibCamposAgregados = nullptr;
    }
}
