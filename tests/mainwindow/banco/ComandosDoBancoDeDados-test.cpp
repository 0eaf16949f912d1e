// The "&Banco de Dados" commands that keep rules of their own, on a real main window: who may
// run them (also by name), the removal of old entries that asks first and logs what it did in
// the same transaction, the triggers that must all be made again, the backup's message, and
// the maintenance program started with the connection but no password.
#include "support/JanelaConectada.h"

#include "Repositorio/forms/dialogos/Ajuda.h"
#include "mainwindow/servicos/ComandosDoBancoDeDados.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/os/SystemUser.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QThread>

namespace {

// Puts recorders behind the commands: each callback registered in SetUp writes into a field of
// this fixture or returns one. A test sets the fields, opens the window, runs a command and then
// reads the fields, the database and the messages shown. The window, the connection and the
// presenter come from JanelaConectada.
class ComandosDoBanco : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        // The kind is noted before the callback may throw, so a refused kind also stands in the
        // list. That is how a test can tell that a second kind was tried after the first one
        // failed.
        RegistrarAtualizacaoDeTriggers([this](db::Connection &, const QString &tipo) {
            triggers << tipo;
            if (falhaDeTrigger == tipo)
                throw std::runtime_error("trigger recusada");
        });
        RegistrarLimpezaRegTab([this] { ++limpezasDoRegistro; });
        RegistrarCopiaDeSeguranca([this] { return copiaOk; });
        // The first callback takes the place of the dialog and only returns the choice; the second
        // does the removal on the connection it is handed, inside whatever transaction the command
        // has opened there.
        RegistrarLimpezaDeLancamentos([this] { return escolha; },
                                      [this](db::Connection &c, const TLimpezaDeLancamentos &e) {
                                          removidoAte = e.Data;
                                          // The delete runs before the possible throw, so a
                                          // failure leaves the row already gone on this
                                          // connection. If the row is there again afterwards, the
                                          // command has rolled back.
                                          c.execute(QStringLiteral("delete from DOCPAG"));
                                          if (falhaNaRemocao)
                                              throw std::runtime_error("disco cheio");
                                      });
        RegistrarUsuariosAtivos([this](db::Connection &, const QString &banco) { bancoDosUsuarios = banco; });
    }
    void TearDown() override
    {
        // The callbacks of SetUp capture this fixture, so each of the five items gets an empty
        // action before the fixture is destroyed. A callback left behind would write into a dead
        // object when a later test ran the item.
        for (TIdDoItem item : {itm::imbAtualizaTriggersRegistro, itm::imbRegistroDeMovimentacoesTabelaLimpeza,
                               itm::CopiarBancoDeDados, itm::LimpezaLancamentos, itm::BancoDeDadosUsuarios})
            RegistrarAcaoDoMenu(item, TAcaoDoMenu());
        // One test writes a script at this path; without the removal, later tests would find a
        // program installed. Removing a file that is not there just returns false.
        QFile::remove(CaminhoDoProgramaDeManutencao());
        JanelaConectada::TearDown();
    }
    int contar(const QString &sql) const { return valor(sql).toInt(); }

    // The kinds in the order they were asked for, refused ones included.
    QStringList triggers;
    // The kind whose update throws. Empty matches neither "F" nor "P", so by default both succeed.
    QString falhaDeTrigger;
    int limpezasDoRegistro = 0;
    bool copiaOk = true;
    // The answer of the dialog, where nullopt is a cancelled one. The log writes the date and the
    // four marks as text: 31 December 2025 with true, true, false, true becomes
    // Data=31/12/2025,Receber=S,Pagar=S,ManterPendentes=N,Bancarios=S.
    std::optional<TLimpezaDeLancamentos> escolha = TLimpezaDeLancamentos{QDate(2025, 12, 31), true, true, false, true};
    // Makes the removal throw after its delete, not before it.
    bool falhaNaRemocao = false;
    QDate removidoAte;
    QString bancoDosUsuarios;
};

// An item by its object name, with the whole text its refusal must show.
struct Recusa {
    const char *item;
    const char *mensagem;
};

// Two ways in are tried for each item: the menu, where the action must be missing or disabled, and
// the call by name, which does not need the action and must return false with the exact message.
// The untouched fields of the fixture then show that the callbacks did not run.
TEST_F(ComandosDoBanco, AnOperatorWhoIsNotTheAdministratorIsRefusedByNameAlsoAfterReconnecting)
{
    const Recusa recusas[] = {
        {"imbRegistroDeMovimentacoesTabelaLimpeza",
         "Para executar a limpeza do registro de modificações em tabelas é necessário ser administrador do sistema"},
        {"imbCustomizacaoMenuAgregado", "Para acessar a customização é necessário ser administrador do sistema"},
        {"imbCustomizacaoFerramentasEditorSQL", "Para acessar a customização é necessário ser administrador do sistema"},
        {"imbMenuPrincipalCompleto", "Para acessar a customização é necessário ser administrador do sistema"},
        {"LimpezaLancamentos", "Somente o administrador do sistema pode executar esta opção"},
        {"BancoDeDadosUsuarios", "Somente o administrador do sistema pode executar esta opção"},
        {"BancoDeDadosImportar", "Somente o administrador do sistema pode executar esta opção"},
    };
    QStringList todos;
    // The grants are taken from the table itself, so an item added there is granted too, and its
    // refusal cannot come from a missing permission.
    for (const Recusa &r : recusas)
        todos << QString::fromLatin1(r.item);
    // The group grants them all: only the administrator runs them anyway.
    operador(QStringLiteral("ana"), QStringLiteral("G1"), todos + QStringList{QStringLiteral("imbCustomizacao")});
    // The second pass has a new window and a new connection, so it would catch a restriction that
    // is applied only the first time.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "first connection" : "after reconnecting");
        abrir(QStringLiteral("ana"), QStringLiteral("senha-ana"));
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        for (const Recusa &r : recusas) {
            SCOPED_TRACE(r.item);
            // The shown text is compared as a whole below, so a message left by the connection or
            // by the previous item would spoil the comparison.
            presenter.shown.clear();
            // The customisation's items are never built for him; the others show disabled.
            QAction *a = item(QString::fromLatin1(r.item));
            // Chooses between the two expectations. imbMenuPrincipalCompleto has "customização" in
            // its message, so no action may exist; LimpezaLancamentos is for the administrator too
            // but lacks the word, so its action must exist and be disabled.
            if (ItemSomenteDoAdministrador(QString::fromLatin1(r.item))
                && QByteArray(r.mensagem).contains("customização")) {
                EXPECT_EQ(a, nullptr);
            } else {
                ASSERT_NE(a, nullptr);
                EXPECT_FALSE(a->isEnabled());
            }
            EXPECT_FALSE(ExecutarItemDoMenu(QString::fromLatin1(r.item)));
            EXPECT_EQ(mostrado(), QString::fromUtf8(r.mensagem));
        }
        // The parent item was granted as well, and is still disabled for the operator.
        EXPECT_FALSE(item(QStringLiteral("imbCustomizacao"))->isEnabled());
        EXPECT_EQ(limpezasDoRegistro, 0);
        EXPECT_TRUE(bancoDosUsuarios.isEmpty());
        // The same click that connects also disconnects when a connection is open; ModuloDados
        // going null shows that it did.
        janela->ConectarBancoDeDadosClick();
        ASSERT_EQ(ModuloDados, nullptr);
        janela.reset();
    }
    // The administrator runs them.
    abrir();
    EXPECT_TRUE(item(QStringLiteral("imbCustomizacao"))->isEnabled());
    // The callbacks that stayed untouched for the operator run now, so the zero count and the
    // empty name above came from the refusal and not from a callback that was never registered.
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("imbRegistroDeMovimentacoesTabelaLimpeza")));
    EXPECT_EQ(limpezasDoRegistro, 1);
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("BancoDeDadosUsuarios")));
    EXPECT_EQ(bancoDosUsuarios, QStringLiteral("Empresa"));
}

// The first click on "Customização" builds its items, for an administrator only, and a
// connection starts it empty again.
TEST_F(ComandosDoBanco, TheCustomisationItemsAreBuiltOnceOnTheFirstClickAndOnlyForTheAdministrator)
{
    operador(QStringLiteral("ana"), QStringLiteral("G1"), {QStringLiteral("imbCustomizacao")});
    const QStringList itens = {QStringLiteral("imbCustomizacaoMenu"), QStringLiteral("imbCustomizacaoTabelas"),
                               QStringLiteral("imbCustomizacaoBiblioteca"), QStringLiteral("imbCustomizacaoFerramentas")};
    // Looked up anew at each use, because janela.reset() destroys the window and its menus: a
    // pointer kept from one connection would dangle in the next.
    auto submenu = [this] { return janela->menuBar()->findChild<QMenu *>(QStringLiteral("imbCustomizacao")); };
    auto nomes = [](QMenu *m) {
        QStringList r;
        for (QAction *a : m->actions())
            r << a->objectName();
        return r;
    };
    // Each pass connects the administrator and then the operator, so the second pass also shows
    // that the administrator gets his items after a connection that was refused them.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez == 0 ? "first connection" : "after reconnecting");
        abrir();
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        presenter.shown.clear();
        QMenu *customizacao = submenu();
        EXPECT_TRUE(item(QStringLiteral("imbCustomizacao"))->isEnabled());
        ASSERT_NE(customizacao, nullptr);
        // Being connected is not enough: the submenu stays empty, and its nested items cannot be
        // found, until it is about to be shown.
        EXPECT_TRUE(customizacao->actions().isEmpty());
        EXPECT_EQ(item(QStringLiteral("imbCustomizacaoFerramentasEditorSQL")), nullptr);
        // Emitting the signal by hand takes the place of opening the menu. The second one must add
        // nothing: four names in the same order, not eight, and a single nested tools menu.
        Q_EMIT customizacao->aboutToShow();
        Q_EMIT customizacao->aboutToShow();
        EXPECT_EQ(nomes(customizacao), itens);
        EXPECT_EQ(janela->menuBar()->findChildren<QMenu *>(QStringLiteral("imbCustomizacaoFerramentas")).size(), 1);
        QAction *editor = item(QStringLiteral("imbCustomizacaoFerramentasEditorSQL"));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("Editor SQL"));
        EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
        janela->ConectarBancoDeDadosClick();
        ASSERT_EQ(ModuloDados, nullptr);
        // Checked before the window is destroyed, since it is the disconnection itself that must
        // empty the submenu.
        EXPECT_TRUE(submenu()->actions().isEmpty());
        EXPECT_EQ(item(QStringLiteral("imbCustomizacaoFerramentasEditorSQL")), nullptr);
        janela.reset();
        // The one who connects next is no administrator: the items built earlier are gone and
        // his click builds none.
        abrir(QStringLiteral("ana"), QStringLiteral("senha-ana"));
        ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        presenter.shown.clear();
        // The operator's group was granted the parent item, yet the opening of the submenu must
        // answer with the refusal and leave it empty.
        Q_EMIT submenu()->aboutToShow();
        EXPECT_TRUE(submenu()->actions().isEmpty());
        EXPECT_EQ(mostrado(), QStringLiteral("Para acessar a customização é necessário ser administrador do sistema"));
        janela->ConectarBancoDeDadosClick();
        janela.reset();
    }
}

// The command goes from dialog to question to removal to log, and each case stops it one step
// later: a cancel before the question, a No before the removal, the failure after the delete but
// before anything is kept. Only the last case goes through.
TEST_F(ComandosDoBanco, TheRemovalOfOldEntriesAsksFirstAndLogsWhatItRemovedInTheSameTransaction)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr);
    executar(QStringLiteral("insert into DOCPAG (CODDOC, NUMDOC, FORNECEDOR, DATAEMI) values ('NF', '1', 7, '2025-01-10')"));
    const QString pergunta = QStringLiteral("Os lançamentos com data inferior ou igual a 31/12/2025 serão permanentemente "
                                            "removidos de seu banco de dados. Confirma limpeza?");
    // The cases share the one DOCPAG row inserted above, so their order matters: the case that
    // really removes it must come last, or the others would find no document to keep.
    struct Caso {
        const char *nome;
        bool dialogo;           // the dialog ends with yes
        ui::ModalResult resposta;
        bool falha;             // the removal fails half-way
        // The counts expected in the tables after the case, not the change it makes. The failed
        // removal expects 1 and 0: the delete undone and no log entry.
        int documentos, registros;
    } casos[] = {
        {"the dialog is cancelled", false, ui::ModalResult::None, false, 1, 0},
        {"No to the question", true, ui::ModalResult::No, false, 1, 0},
        {"the removal fails", true, ui::ModalResult::Yes, true, 1, 0},
        {"Yes to the question", true, ui::ModalResult::Yes, false, 0, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        presenter.shown.clear();
        escolha = c.dialogo ? std::optional(TLimpezaDeLancamentos{QDate(2025, 12, 31), true, true, false, true}) : std::nullopt;
        falhaNaRemocao = c.falha;
        // An answer is queued only when the question will be asked; otherwise it would be left
        // over for the question of a later case.
        if (c.dialogo)
            presenter.answers << c.resposta;
        // The failure must reach the caller as well as being rolled back.
        if (c.falha)
            EXPECT_ANY_THROW(LimparLancamentos());
        else
            LimparLancamentos();
        // Only the first message is compared, and only if there is one: a cancelled dialog must
        // show nothing, the other cases must begin with the question.
        EXPECT_EQ(presenter.shown.empty() ? QString() : presenter.shown[0].message.text, c.dialogo ? pergunta : QString());
        EXPECT_EQ(contar(QStringLiteral("select count(*) from DOCPAG")), c.documentos);
        EXPECT_EQ(contar(QStringLiteral("select count(*) from RegMov where Tipo = 'Limpeza de lançamentos'")), c.registros);
    }
    // Only the last case logged an entry, so the query needs no order to find the right one.
    EXPECT_EQ(valor(QStringLiteral("select Complemento from RegMov where Tipo = 'Limpeza de lançamentos'")).toString(),
              QStringLiteral("Data=31/12/2025,Receber=S,Pagar=S,ManterPendentes=N,Bancarios=S"));
}

// Both kinds are asked for before a failure is reported. With "F" refused the list is still F, P,
// the exception comes afterwards, and the success message is not shown.
TEST_F(ComandosDoBanco, TriggersAreUpdatedOnlyWhenBothKindsSucceed)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr);
    for (const char *falha : {"", "F", "P"}) {
        SCOPED_TRACE(falha);
        triggers.clear();
        presenter.shown.clear();
        falhaDeTrigger = QString::fromLatin1(falha);
        if (falhaDeTrigger.isEmpty()) {
            AtualizarTriggersDoRegistro();
            EXPECT_EQ(mostrado(), QStringLiteral("Triggers atualizadas"));
        } else {
            // Caught by hand to look at the text: the reason given by the callback must be part of
            // the error that the command raises.
            try {
                AtualizarTriggersDoRegistro();
                ADD_FAILURE() << "a failed kind is a failure";
            } catch (const std::exception &e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("trigger recusada")));
            }
            EXPECT_TRUE(mostrado().isEmpty());
        }
        EXPECT_EQ(triggers, (QStringList{QStringLiteral("F"), QStringLiteral("P")})) << "both kinds are tried";
    }
}

TEST_F(ComandosDoBanco, TheBackupTellsOfItsSuccessOnly)
{
    abrir();
    // The callback's result is the only difference between the two passes. With false the command
    // must add no message of its own, not even one about the failure.
    for (const bool ok : {false, true}) {
        presenter.shown.clear();
        copiaOk = ok;
        FazerCopiaDeSeguranca();
        EXPECT_EQ(mostrado(), ok ? QStringLiteral("Cópia de segurança foi executada com sucesso") : QString());
    }
}

// The arguments the maintenance program received, one a line, after their count.
QStringList ArgumentosRecebidos(const QString &arquivo)
{
    // The program runs as a process of its own, so its file may be missing or half written when
    // first looked for. The file is read again about every 20 ms for up to ten seconds.
    QDeadlineTimer prazo(10000);
    while (!prazo.hasExpired()) {
        QFile f(arquivo);
        if (f.open(QIODevice::ReadOnly)) {
            const QString texto = QString::fromUtf8(f.readAll());
            // The script writes "fim" last, so a text that ends with it is complete. From
            // "1\nabc\nfim\n", with three line breaks, mid(0, 2) keeps "1" and "abc" and drops the
            // mark.
            if (texto.endsWith(QStringLiteral("fim\n")))
                return texto.split(u'\n', Qt::SkipEmptyParts).mid(0, texto.count(u'\n') - 1);
        }
        QThread::msleep(20);
    }
    // After the time limit a text that the script never writes comes back, so the comparison fails
    // readably instead of the test hanging.
    return {QStringLiteral("nada recebido")};
}

TEST_F(ComandosDoBanco, TheMaintenanceProgramGetsTheConnectionAsOneArgumentWithoutThePassword)
{
    // Starts without the program, whatever an earlier run may have left at the path.
    QFile::remove(CaminhoDoProgramaDeManutencao());
    try {
        ExecutarProgramaDeManutencao();
        ADD_FAILURE() << "a missing program is an error";
    } catch (const std::exception &e) {
        // The part before the first blank line must match exactly, path included; the advice about
        // the installation is only looked for somewhere in the text.
        EXPECT_EQ(QString::fromUtf8(e.what()).section(QStringLiteral("\r\n\r\n"), 0, 0),
                  QStringLiteral("Arquivo não encontrado: ") + QDir::toNativeSeparators(CaminhoDoProgramaDeManutencao()));
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(
            QStringLiteral("O sistema de manutenção de banco de dados (KRV.EXE) deve ser instalado na mesma pasta do sistema")));
    }
    const QString saida = tmp.caminho(QStringLiteral("argumentos.txt"));
    {
        QFile programa(CaminhoDoProgramaDeManutencao());
        ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
        // "$@" in quotes keeps each argument whole, so a connection string with spaces, as in
        // "Initial Catalog", counts as one. The braces send the count, the arguments and the
        // closing mark to the file through one redirection.
        programa.write(QStringLiteral("#!/bin/sh\n{ echo $#; for a in \"$@\"; do echo \"$a\"; done; echo fim; } > '%1'\n")
                           .arg(saida)
                           .toUtf8());
        // The text may stay in the buffer until the file is closed, and the script must be whole
        // on disk before it is started.
        programa.close();
        // A file created by QFile has no execute permission of its own, and without it the script
        // could not be started.
        programa.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    abrir();
    ASSERT_NE(ModuloDados, nullptr);
    ExecutarProgramaDeManutencao();
    const QStringList conectado = ArgumentosRecebidos(saida);
    // Two lines are the count and a single argument. The assertion stops the test here, since the
    // next checks index both.
    ASSERT_EQ(conectado.size(), 2) << conectado.join(u'|').toStdString();
    EXPECT_EQ(conectado[0], QStringLiteral("1"));
    EXPECT_TRUE(conectado[1].contains(QStringLiteral("Initial Catalog=Empresa")));
    // Looked for by its value and also by the key's name in any letter case, so neither may appear
    // in the argument.
    EXPECT_FALSE(conectado[1].contains(kSenha));
    EXPECT_FALSE(conectado[1].contains(QStringLiteral("Password"), Qt::CaseInsensitive));

    // Without this the next wait would find the finished file of the first run and return its
    // arguments at once.
    QFile::remove(saida);
    janela->ConectarBancoDeDadosClick();
    ASSERT_EQ(ModuloDados, nullptr);
    // Always there, connected or not: by the menu.
    EXPECT_TRUE(item(QStringLiteral("RestaurarBancoDeDados"))->isEnabled());
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("RestaurarBancoDeDados")));
    // Without a connection the script gets no argument: it writes "0\nfim\n", whose two line
    // breaks leave just "0".
    EXPECT_EQ(ArgumentosRecebidos(saida), QStringList{QStringLiteral("0")});
}

}

namespace {

// The help menu's two topics open their pages of the installation's help.
TEST_F(ComandosDoBanco, TheHelpItemsOpenTheirTopics)
{
    // The call returns the places used before, which are put back at the end so that later tests
    // do not search this folder.
    const QStringList antes = DefinirLocaisDaAjuda({qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/data/ajuda")});
    abrir();
    CarregarAjudaHtml();
    // Inside the loop item is the text of the pair and hides the fixture's method of the same
    // name. Each item is run by name and must show its own page.
    for (const auto &[item, pagina] : {std::pair{"AjudaConteudo", "usandootessela.htm"}, std::pair{"AjudaUsando", "guiadereferencia.htm"}}) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(ExecutarItemDoMenu(QString::fromLatin1(item)));
        ASSERT_NE(JanelaDeAjuda(), nullptr);
        // Only the file name is compared, so the folder of the installation does not matter.
        EXPECT_EQ(QFileInfo(JanelaDeAjuda()->ArquivoExibido()).fileName(), QLatin1String(pagina));
    }
    DescarregarAjudaHtml();
    DefinirLocaisDaAjuda(antes);
}

}
