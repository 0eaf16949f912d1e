// The administrator's maintenance of the database from the "Banco de Dados" menu: the active
// users with another copy ended from the grid's context menu, a backup under a typed name, the
// clean-up of old receivables with its question, the database check with its options and the
// occurrences it lists, and a payable's history once its log is made.
#include "operador/Operador.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>

using namespace operador;

namespace {

// Drives the database screens from the main window's menus, then reads the tables to confirm what
// each screen did. The tests share the suite's main window, its database and the queue of replies
// in respostas. Replies are queued before the menu item or click that opens their dialog, and
// Concluir runs before a result is read, so the order of those calls matters. Rows needed by a
// screen are inserted by SQL first, either directly or through OutraCopia.
class ManutencaoDoBanco : public SuiteDoAdministrador {
protected:
    // Another copy of the program, on another workstation, alive a minute ago.
    void OutraCopia(const QString &usuario, const QString &computador)
    {
        db::Params p;
        p.add(db::Param(QStringLiteral("U"))).setValue(usuario);
        p.add(db::Param(QStringLiteral("C"))).setValue(computador);
        // A minute in the past, yet the copy must still be listed as active: the test below counts
        // two rows. The one value fills both Inicio and Batimento, since :D appears twice in the
        // insert.
        p.add(db::Param(QStringLiteral("D"))).setValue(QDateTime::currentDateTime().addSecs(-60));
        // Encerrar starts as 'N', so an 'S' read later shows that the screen changed it.
        Executar(QStringLiteral("insert into ConexoesDoPrograma (Usuario, Computador, Processo, Inicio, Batimento, Encerrar) "
                                "values (:U, :C, 77, :D, :D, 'N')"),
                 p);
    }
    static QWidget *Janela(const QString &nome)
    {
        // A hidden window is skipped, so one that was closed but not yet destroyed already counts
        // as gone. The conference test relies on this when it waits for null.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == nome && w->isVisible())
                return w;
        return nullptr;
    }
};

TEST_F(ManutencaoDoBanco, UsuariosAtivosEOutraCopiaEncerrada)
{
    // The row goes in before the window opens, so that the first load of the list already has it.
    OutraCopia(QStringLiteral("ana"), QStringLiteral("ESTACAO9"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Banco de Dados"), {QString::fromUtf8("Usuários ativos...")}, QString::fromUtf8("Usuários ativos"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *grade = janela->findChild<QTableWidget *>(QStringLiteral("grdProcessos"));
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->rowCount(), 2) << "this copy and the other";
    // The order of the two rows is not assumed. If no row has "ana" in column 1, linha stays -1
    // and the ASSERT below stops the test before item(-1, 1) is used.
    int linha = -1;
    for (int r = 0; r < grade->rowCount(); ++r)
        if (grade->item(r, 1)->text() == u"ana")
            linha = r;
    ASSERT_GE(linha, 0);
    ClicarNaCelula(grade, linha, QString::fromUtf8("Usuário"));
    // Queued before the context menu, because the question appears as soon as the item is chosen.
    respostas.Mensagem(QStringLiteral("Eliminar o processo de ana no computador ESTACAO9"), QStringLiteral("Sim"));
    // visualItemRect gives viewport coordinates, so the menu is asked of the viewport and not of
    // the grid, whose headers would shift the point to another row.
    MenuDeContexto(grade->viewport(), QStringLiteral("Eliminar processo..."), grade->visualItemRect(grade->item(linha, 1)).center());
    respostas.Concluir();
    // The row of the ended copy stays in the table and only its flag changes from 'N' to 'S'; it
    // is the grid that drops it.
    EXPECT_EQ(Valor(QStringLiteral("select Encerrar from ConexoesDoPrograma where Usuario = 'ana'")).toString(), u"S");
    EXPECT_EQ(grade->rowCount(), 1) << "the ended copy leaves the list";
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from RegMov where Tipo = 'Eliminar processo'")).toInt(), 1);
}

TEST_F(ManutencaoDoBanco, CopiaDeSegurancaComNomeDigitado)
{
    respostas.Quando(
        [](QWidget *dialogo) {
            Preencher(dialogo, QString::fromUtf8("Arquivo destino (nome do arquivo na pasta de cópias de segurança)"), QStringLiteral("copia-do-operador"));
            Clicar(dialogo, QStringLiteral("Executar"));
        },
        QString::fromUtf8("a cópia de segurança"));
    // Second in the queue: the success message comes after the dialog's "Executar".
    respostas.Mensagem(QString::fromUtf8("Cópia de segurança foi executada com sucesso"));
    Menu(*principal, QStringLiteral("Banco de Dados"), {QString::fromUtf8("Fazer cópia...")});
    respostas.Concluir();
    QStringList achados;
    // The name is matched with a wildcard and through the subfolders, so the test depends neither
    // on the extension nor on the exact folder under pasta.
    for (QDirIterator i(pasta, {QStringLiteral("copia-do-operador*")}, QDir::Files, QDirIterator::Subdirectories); i.hasNext();)
        achados << i.next();
    // Must stop here on an empty list, since front() below needs an element.
    ASSERT_EQ(achados.size(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_GT(QFileInfo(achados.front()).size(), 0);
}

TEST_F(ManutencaoDoBanco, LimpezaDeContasAReceberAntigas)
{
    // Three documents against a limit of 31/12/2015. 7101 is due on 2015-01-10 and has no
    // instalments, so it goes; 7102 has the same date but an instalment with 'A'; 7103 is due on
    // 2016-06-10, after the limit.
    Executar(QStringLiteral("insert into DOCREC (NUMINT, DATAVENC, SITPGTO, VALOR) values (7101, '2015-01-10', 'Q', 100)"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, DATAVENC, SITPGTO, VALOR) values (7102, '2015-01-10', 'Q', 100)"));
    Executar(QStringLiteral("insert into DOCRECVC (NUMINT, DATAVENC, VALOR, SITPGTO) values (7102, '2015-02-10', 50, 'A')"));
    Executar(QStringLiteral("insert into DOCREC (NUMINT, DATAVENC, SITPGTO, VALOR) values (7103, '2016-06-10', 'Q', 100)"));
    respostas.Quando(
        [](QWidget *dialogo) {
            // Typed as day, month and year without separators: 31122015 is 31/12/2015.
            DigitarData(dialogo, QStringLiteral("edtData"), QStringLiteral("31122015"));
            Clicar(dialogo, QStringLiteral("Contas a receber"));
            Clicar(dialogo, QStringLiteral("Limpar"));
        },
        QStringLiteral("as opções da limpeza"));
    respostas.Mensagem(QStringLiteral("Confirma limpeza?"), QStringLiteral("Sim"));
    // The progress window is left alone, without a reply, between the question and the final
    // count.
    respostas.Deixar(QString::fromUtf8("Limpeza de lançamentos"));
    respostas.Mensagem(QString::fromUtf8("Foram excluídos 1 documentos"));
    Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Limpeza")});
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where NUMINT = 7101")).toInt(), 0)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Checked by number as well as by the count in the message, so that removing the wrong single
    // document would also fail.
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from DOCREC where NUMINT in (7102, 7103)")).toInt(), 2)
        << "a pending instalment keeps one, the date the other";
}

TEST_F(ManutencaoDoBanco, ConferenciaDeContasAPagar)
{
    // The two totals disagree on purpose, 40 against 90, which is what the check has to find and
    // correct.
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, VALOR, VALORLCTO, SITPGTO) values (7201, 40, 90, 'P')"));
    respostas.Quando(
        [](QWidget *dialogo) {
            auto *opcoes = dialogo->findChild<QListWidget *>(QStringLiteral("clbOpcoes"));
            // Inside the reply an ASSERT leaves only the lambda; the test itself goes on to
            // Concluir.
            ASSERT_NE(opcoes, nullptr);
            EXPECT_EQ(Botao(dialogo, QStringLiteral("Executar")), nullptr) << "no option chosen yet";
            // The click makes the option current and the space bar then toggles its check box. The
            // click by itself is not relied on to check it.
            ClicarNoItem(opcoes, {QStringLiteral("Analisar contas a pagar")});
            Tecla(Qt::Key_Space);
            Clicar(dialogo, QString::fromUtf8("Reportar advertências"));
            Clicar(dialogo, QStringLiteral("Executar"));
        },
        QString::fromUtf8("a confirmação da conferência"));
    // Both titles are left without a reply, because the test itself reads the finished window and
    // closes it with "OK".
    respostas.Deixar(QString::fromUtf8("Banco de Dados: Conferência"));
    respostas.Deixar(QString::fromUtf8("Conferência concluída"));
    Menu(*principal, QStringLiteral("Banco de Dados"), {QString::fromUtf8("Conferência"), QString::fromUtf8("Após conversão...")});
    respostas.Concluir();
    QWidget *evolucao = Janela(QStringLiteral("EvolucaoConferencia"));
    ASSERT_NE(evolucao, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(evolucao->windowTitle(), QString::fromUtf8("Conferência concluída"));
    auto *lista = evolucao->findChild<QTreeWidget *>(QStringLiteral("lstDocs"));
    ASSERT_NE(lista, nullptr);
    QStringList linhas;
    // Columns 0 and 2 are joined as "kind|text", so a single string comparison covers both.
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        linhas << lista->topLevelItem(i)->text(0) + u'|' + lista->topLevelItem(i)->text(2);
    // Looks for one line among all, so other occurrences in the list do not matter.
    EXPECT_TRUE(linhas.contains(QString::fromUtf8("Advt|Valor total do lançamento foi corrigido para R$ 40,00 na conta a pagar com número interno 7201")))
        << linhas.join(u'\n').toStdString();
    EXPECT_TRUE(evolucao->findChild<QLabel *>(QStringLiteral("lblImprimirErros"))->isVisible());
    Clicar(evolucao, QStringLiteral("OK"));
    // Closing may take a few turns of the event loop, so it is polled for up to 3 seconds.
    EXPECT_TRUE(Esperar([] { return Janela(QStringLiteral("EvolucaoConferencia")) == nullptr; }, 3000));
    // The correction must be in the table too, and not just reported: VALORLCTO goes from 90 to
    // 40.
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select VALORLCTO from DOCPAG where NUMINT = 7201")).toDouble(), 40.0);
}


// "Banco de Dados" > "Registro" > "Consulta Contas a Pagar...": after "Atualizar triggers...", a payable found by its number with
// Enter, and its change opened by the row's button with the value before and after.
TEST_F(ManutencaoDoBanco, HistoricoDeUmPagarComTriggersAtualizadas)
{
    // the payables' log made from the menu first, as the administrator does
    respostas.Mensagem(QStringLiteral("Triggers atualizadas"));
    // Has to come before the insert and update below, since triggers record only the changes made
    // after they exist.
    Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Registro"), QString::fromUtf8("Manutenção"), QStringLiteral("Atualizar triggers...")});
    respostas.Concluir();
    // Two separate statements give two history rows: the insertion in row 0 and the change in row
    // 1.
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, HISTORICO) values (8801, 'antes')"));
    Executar(QStringLiteral("update DOCPAG set HISTORICO = 'depois' where NUMINT = 8801"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Registro"), QStringLiteral("Consulta Contas a Pagar...")},
                            QString::fromUtf8("Histórico de um registro do contas a pagar"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *grade = janela->findChild<QTableWidget *>(QStringLiteral("grdConsulta"));
    auto *detalhe = janela->findChild<QTableWidget *>(QStringLiteral("grdDetalhe"));
    ASSERT_TRUE(grade && detalhe);
    Preencher(janela, QString::fromUtf8("Número Interno"), QStringLiteral("8801"));
    Tecla(Qt::Key_Return);
    respostas.Concluir(300);
    ASSERT_EQ(grade->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(grade, 0, QString::fromUtf8("Operação")), QString::fromUtf8("Inclusão"));
    EXPECT_EQ(TextoDaCelula(grade, 1, QString::fromUtf8("Operação")), QString::fromUtf8("Alteração"));
    EXPECT_FALSE(detalhe->isVisible());
    // Column 0 holds a button as a cell widget, so it is clicked directly; row 1 is the change.
    ClicarEm(grade->cellWidget(1, 0));
    respostas.Concluir(300);
    ASSERT_TRUE(detalhe->isVisible());
    // One row, as HISTORICO is the only field the update changed.
    ASSERT_EQ(detalhe->rowCount(), 1);
    // Compared in upper case, so the letter case in which the log keeps the field name does not
    // matter.
    EXPECT_EQ(TextoDaCelula(detalhe, 0, QStringLiteral("Campo")).toUpper(), QStringLiteral("HISTORICO"));
    EXPECT_EQ(TextoDaCelula(detalhe, 0, QStringLiteral("Valor anterior")), QStringLiteral("antes"));
    EXPECT_EQ(TextoDaCelula(detalhe, 0, QStringLiteral("Valor novo")), QStringLiteral("depois"));
}


// "Registro" > "Manutenção" > "Limpeza...": the archive folder typed and the age chosen, kept for
// every workstation by "Programar".
TEST_F(ManutencaoDoBanco, LimpezaDoRegistroProgramada)
{
    respostas.Quando(
        [](QWidget *dialogo) {
            EXPECT_EQ(Botao(dialogo, QStringLiteral("Executar agora")), nullptr) << "nothing to remove yet";
            Preencher(dialogo, QString::fromUtf8("Pasta para arquivamento (caso em branco registros removidos não serão arquivados)"),
                      QStringLiteral("arquivo-do-registro"));
            auto *prazo = dialogo->findChild<QComboBox *>(QStringLiteral("edtPeriodo"));
            // An ASSERT would return with the dialog still open. The failure is recorded and the
            // dialog cancelled instead, so the test can go on.
            if (!prazo) {
                ADD_FAILURE() << "no age list";
                Clicar(dialogo, QStringLiteral("Cancelar"));
                return;
            }
            ClicarEm(prazo);
            // Home goes to the first age whatever was selected before, and two Downs reach the
            // third, "1 ano".
            Tecla(Qt::Key_Home);
            Tecla(Qt::Key_Down);
            Tecla(Qt::Key_Down);
            EXPECT_EQ(prazo->currentText(), QStringLiteral("1 ano"));
            // Choosing an age is what brings up this button, which was absent at the start of the
            // reply.
            EXPECT_NE(Botao(dialogo, QStringLiteral("Executar agora")), nullptr);
            Clicar(dialogo, QStringLiteral("Programar"));
        },
        QString::fromUtf8("a limpeza do registro"));
    Menu(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Registro"), QString::fromUtf8("Manutenção"), QStringLiteral("Limpeza...")});
    respostas.Concluir();
    // All the options are kept in one text as name=value pairs, so each is looked for with
    // contains and their order is free.
    const QString opcoes = Valor(QString::fromUtf8("select [Opções] from [Opções] where Identificador = 'LimpezaRegTab'")).toString();
    EXPECT_TRUE(opcoes.contains(QStringLiteral("Pasta=arquivo-do-registro"))) << opcoes.toStdString() << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_TRUE(opcoes.contains(QStringLiteral("Prazo=1 ano"))) << opcoes.toStdString();
}
}
