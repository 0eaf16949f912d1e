// The administrator's customisation repository: a Pascal routine made in a folder through the
// popup and its parameter dialog, renamed in place, activated, scheduled every 15 minutes and
// deleted after the question; a screen's aggregated-menu item opened from its popup.
#include "operador/Operador.h"

#include "mainwindow/servicos/MenuAgr.h"
#include "platform/ui/InspectorGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

using namespace operador;

// The tests work on the repository tree as the administrator does, by popup, key and click, and
// check each step against the PrgAgr table or the tree. No finds a node by its captions, Ponto
// gives the place to click it, and Rotina reads one column of the routine back. Nodes are looked
// up again after a step that creates or renames one. The first test is a single chain in which
// each step needs the one before; the second inserts its rows directly and only follows the link
// to the menu window.
class RepositorioDeCustomizacao : public SuiteDoAdministrador {
protected:
    // Walks down from the first top-level item, which is not part of the path, matching captions
    // in column 0. A missing step makes the result null and the remaining steps keep it so; an
    // empty path returns the top item itself.
    QTreeWidgetItem *No(QTreeWidget *arvore, const QStringList &caminho) const
    {
        QTreeWidgetItem *no = arvore->topLevelItem(0);
        for (const QString &parte : caminho) {
            QTreeWidgetItem *achado = nullptr;
            for (int i = 0; no && i < no->childCount() && !achado; ++i)
                if (no->child(i)->text(0) == parte)
                    achado = no->child(i);
            no = achado;
        }
        return no;
    }
    // Scrolls first, because the rectangle is in viewport coordinates and must be visible to be
    // clicked. Clicks at this point therefore go to the viewport, not to the tree.
    QPoint Ponto(QTreeWidget *arvore, QTreeWidgetItem *no) const
    {
        arvore->scrollToItem(no);
        return arvore->visualItemRect(no).center();
    }
    // Expects a single Pascal routine in the table, as no name is given. A null column becomes
    // "<null>", so it cannot be mistaken for an empty text.
    QString Rotina(const QString &coluna) const
    {
        const QVariant v = Valor(QStringLiteral("select %1 from PrgAgr where Linguagem='Pascal'").arg(coluna));
        return v.isNull() ? QStringLiteral("<null>") : v.toString();
    }
};

TEST_F(RepositorioDeCustomizacao, UmaRotinaPascalFeitaAtivadaAgendadaEExcluida)
{
    QWidget *janela = Abrir(*principal, QStringLiteral("Banco de Dados"),
                            {QStringLiteral("Customização"), QStringLiteral("Repositório")},
                            QStringLiteral("Customização: Repositorio"));
    ASSERT_NE(janela, nullptr);
    auto *arvore = janela->findChild<QTreeWidget *>(QStringLiteral("tvLibAgr"));
    ASSERT_NE(arvore, nullptr);
    ASSERT_NE(No(arvore, {QStringLiteral("Telas"), QStringLiteral("Edição")}), nullptr) << "the first folders are there";
    QTreeWidgetItem *temp = No(arvore, {QStringLiteral("temp")});
    ASSERT_NE(temp, nullptr);

    // The name typed over the one proposed, in the parameter dialog.
    respostas.Quando(
        [](QWidget *dialogo) {
            auto *inspetor = dialogo->findChild<ui::InspectorGrid *>(QStringLiteral("edtDataInspector"));
            ASSERT_NE(inspetor, nullptr);
            // Column 1 of the first row is the value cell that holds the proposed name.
            const QRect valor = inspetor->visualRect(inspetor->model()->index(0, 1));
            QTest::mouseClick(inspetor->viewport(), Qt::LeftButton, Qt::NoModifier, valor.center());
            Tecla(Qt::Key_A, Qt::ControlModifier);
            Digitar(QStringLiteral("Rotina agendada"));
            Tecla(Qt::Key_Return);
            Clicar(dialogo, QStringLiteral("OK"));
        },
        QStringLiteral("Pascal: Parâmetros"));
    MenuDeContexto(arvore->viewport(), {QStringLiteral("Nova rotina"), QStringLiteral("Pascal")}, Ponto(arvore, temp));
    respostas.Concluir();
    // The typed "Rotina agendada" is stored without its space and with the second word
    // capitalised.
    EXPECT_EQ(Rotina(QStringLiteral("Nome")), QStringLiteral("RotinaAgendada"));
    EXPECT_EQ(Rotina(QStringLiteral("Status")), QStringLiteral("<null>"));
    QTreeWidgetItem *rotina = No(arvore, {QStringLiteral("temp"), QStringLiteral("RotinaAgendada")});
    ASSERT_NE(rotina, nullptr);

    // Renamed in place: a click on the selected node opens its caption, the new name, Enter.
    Ativar(arvore);
    QTest::mouseClick(arvore->viewport(), Qt::LeftButton, Qt::NoModifier, Ponto(arvore, rotina));
    // The in-place editor is a line edit inside the viewport and can open a moment after the
    // click, so the test waits for it before typing.
    ASSERT_TRUE(Esperar([&] { return arvore->viewport()->findChild<QLineEdit *>() != nullptr; }, 3000))
        << "the caption does not open for editing";
    Tecla(Qt::Key_A, Qt::ControlModifier);
    Digitar(QStringLiteral("Agendada"));
    Tecla(Qt::Key_Return);
    // The new name is polled for in the table, since the write may follow the key press.
    EXPECT_TRUE(Esperar([&] { return Rotina(QStringLiteral("Nome")) == u"Agendada"; }, 3000)) << Rotina(QStringLiteral("Nome")).toStdString();
    rotina = No(arvore, {QStringLiteral("temp"), QStringLiteral("Agendada")});
    ASSERT_NE(rotina, nullptr);

    // Status was null after creation, and only this command makes it "Ativo".
    MenuDeContexto(arvore->viewport(), {QStringLiteral("Ativar")}, Ponto(arvore, rotina));
    EXPECT_EQ(Rotina(QStringLiteral("Status")), QStringLiteral("Ativo"));
    MenuDeContexto(arvore->viewport(), {QStringLiteral("Executar automaticamente"), QStringLiteral("A cada 15 minutos")},
                   Ponto(arvore, rotina));
    EXPECT_EQ(Rotina(QStringLiteral("Timer")), QStringLiteral("15"));

    // The answer "Sim" must be ready before the delete command asks its question.
    respostas.Mensagem(QStringLiteral("Você confirma a exclusão deste item ?"), QStringLiteral("Sim"));
    MenuDeContexto(arvore->viewport(), {QStringLiteral("Excluir")}, Ponto(arvore, rotina));
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PrgAgr")).toInt(), 0);
    EXPECT_EQ(No(arvore, {QStringLiteral("temp"), QStringLiteral("Agendada")}), nullptr);
}

// A screen that an aggregated-menu item runs: its popup's "Chamado do menu agregado" lists the
// item, and the item clicked opens the aggregated-menu window on it.
TEST_F(RepositorioDeCustomizacao, UmaTelaAbreOMenuAgregadoNoItemQueAChama)
{
    Executar(QStringLiteral("insert into PrgAgr (Nome, Linguagem, Tipo, Titulo, Status) "
                            "values ('PedidoDaObra', 'VCL', 'Edição', 'Pedidos da obra', 'Ativo')"));
    // The key is read back by name because the insert does not set it. The menu item needs it in
    // fkPrgAgr, and the item's own key is read the same way for the final check.
    const int tela = Valor(QStringLiteral("select idPrgAgr from PrgAgr where Nome='PedidoDaObra'")).toInt();
    Executar(QStringLiteral("insert into MenuAgr (Grupo, Ordem, Legenda, fkPrgAgr) values ('Banco de Dados', 10, 'Pedidos da obra', %1)")
                 .arg(tela));
    const int item = Valor(QStringLiteral("select idMenuAgr from MenuAgr where fkPrgAgr=%1").arg(tela)).toInt();
    QWidget *janela = Abrir(*principal, QStringLiteral("Banco de Dados"),
                            {QStringLiteral("Customização"), QStringLiteral("Repositório")},
                            QStringLiteral("Customização: Repositorio"));
    ASSERT_NE(janela, nullptr);
    auto *arvore = janela->findChild<QTreeWidget *>(QStringLiteral("tvLibAgr"));
    ASSERT_NE(arvore, nullptr);
    // The row was inserted without a folder, so the node is looked for directly under the top
    // item.
    QTreeWidgetItem *no = No(arvore, {QStringLiteral("PedidoDaObra")});
    ASSERT_NE(no, nullptr);

    // The popup caption joins the item's Grupo and Legenda, with "..." between them.
    MenuDeContexto(arvore->viewport(), {QStringLiteral("Chamado do menu agregado"), QStringLiteral("/Banco de Dados/.../Pedidos da obra")},
                   Ponto(arvore, no));
    // The window pointer is tested for null first, as it may not exist until the click has been
    // handled.
    ASSERT_TRUE(Esperar([] { return JanelaMenuAgr() && JanelaMenuAgr()->isVisible(); }, 3000)) << "the aggregated menu does not open";
    QTreeWidgetItem *selecionado = JanelaMenuAgr()->tvwMenu->currentItem();
    ASSERT_NE(selecionado, nullptr);
    // Compares keys as well as captions, because another item could carry the same caption.
    EXPECT_EQ(TMenuAgr::ObterChaveDoNo(selecionado), item);
    EXPECT_EQ(selecionado->text(0), QStringLiteral("Pedidos da obra"));
    JanelaMenuAgr()->close();
}
