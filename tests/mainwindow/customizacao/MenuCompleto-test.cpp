// Every system's menu in one tree, and the items run from it.
#include "support/JanelaConectada.h"

#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/MenuPrincipalCompleto.h"
#include "mainwindow/servicos/MenuPrincipalCustomizacao.h"
#include "platform/ui/Components.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

namespace {

class MenuCompleto : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        for (TIdDoItem i : kOuvidos)
            RegistrarAcaoDoMenu(i, [this, i] { executados << QString::fromUtf8(ItemDoMenu(i).Nome); });
    }
    void TearDown() override
    {
        JanelaConectada::TearDown();
        for (TIdDoItem i : kOuvidos)
            RegistrarAcaoDoMenu(i, TAcaoDoMenu());
    }
    static constexpr TIdDoItem kOuvidos[] = {itm::MovContasAPagarLancamentos, itm::MovBancarioConciliacao,
                                             itm::immAdiantamento, itm::CopiarBancoDeDados};

    TMenuPrincipalCompleto *completo() const
    {
        return qobject_cast<TMenuPrincipalCompleto *>(ui::findComponent(janela.get(), QStringLiteral("MenuPrincipalCompleto")));
    }
    QStringList raizes() const
    {
        QStringList r;
        for (int i = 0; i < completo()->tvMenu->topLevelItemCount(); ++i)
            r << completo()->tvMenu->topLevelItem(i)->text(0);
        return r;
    }
    QTreeWidgetItem *raiz(const QString &rotulo) const
    {
        for (int i = 0; i < completo()->tvMenu->topLevelItemCount(); ++i)
            if (completo()->tvMenu->topLevelItem(i)->text(0) == rotulo)
                return completo()->tvMenu->topLevelItem(i);
        return nullptr;
    }
    // The node of an item below a root.
    static QTreeWidgetItem *no(QTreeWidgetItem *raiz, const QString &nome)
    {
        for (int i = 0; i < raiz->childCount(); ++i) {
            QTreeWidgetItem *filho = raiz->child(i);
            if (filho->data(0, Qt::UserRole).toString() == nome)
                return filho;
            if (QTreeWidgetItem *achado = no(filho, nome))
                return achado;
        }
        return nullptr;
    }
    QStringList executados;
};

TEST_F(MenuCompleto, TodosOsSistemasUmaVezOSelecionadoMarcadoERotuladoDeNovoNaTroca)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    ASSERT_TRUE(ExecutarItemDoMenu(QStringLiteral("imbMenuPrincipalCompleto")));
    ASSERT_NE(completo(), nullptr);
    EXPECT_EQ(completo()->windowTitle(), QStringLiteral("Menu principal completo"));

    // One root per system, sorted, the selected one labelled and chosen.
    QStringList esperadas;
    for (const TSistema &s : SistemasDoMenu())
        esperadas << (QLatin1String(s.Codigo) == u"SF" ? QStringLiteral("Financeiro <Selecionado>") : QString::fromUtf8(s.Descricao));
    std::sort(esperadas.begin(), esperadas.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(raizes(), esperadas);
    QTreeWidgetItem *sf = raiz(QStringLiteral("Financeiro <Selecionado>"));
    ASSERT_NE(sf, nullptr);
    EXPECT_EQ(completo()->tvMenu->currentItem(), sf);
    // Top-level items carry no name; items below do, hidden ones and all.
    EXPECT_EQ(sf->child(0)->text(0), QStringLiteral("Banco de Dados"));
    EXPECT_TRUE(sf->child(0)->data(0, Qt::UserRole).toString().isEmpty());
    EXPECT_NE(no(sf, QStringLiteral("immAdiantamento")), nullptr);
    EXPECT_NE(no(sf, QStringLiteral("MovContasAPagarLancamentos")), nullptr);
    EXPECT_EQ(no(sf, QStringLiteral("Sair")), nullptr);
    EXPECT_EQ(no(sf, QStringLiteral("ConectarBancoDeDados")), nullptr);
    // Another system's menu comes from the table.
    QTreeWidgetItem *bo = raiz(QStringLiteral("Tesouraria"));
    ASSERT_NE(bo, nullptr);
    EXPECT_NE(no(bo, QStringLiteral("MovBancarioConciliacao")), nullptr);
    EXPECT_EQ(no(bo, QStringLiteral("MovContasAPagarLancamentos")), nullptr);

    // Another system: rebuilt and relabelled at once; the finance menus are the shared ones.
    janela->SelecionarSistema(QStringLiteral("BO"));
    EXPECT_TRUE(raizes().contains(QStringLiteral("Tesouraria <Selecionado>")));
    EXPECT_TRUE(raizes().contains(QStringLiteral("Financeiro")));
    EXPECT_FALSE(raizes().contains(QStringLiteral("Tesouraria")));
    EXPECT_EQ(raizes().size(), esperadas.size());
    EXPECT_EQ(completo()->tvMenu->currentItem(), raiz(QStringLiteral("Tesouraria <Selecionado>")));
    EXPECT_NE(no(raiz(QStringLiteral("Financeiro")), QStringLiteral("MovContasAPagarLancamentos")), nullptr);
    EXPECT_NE(no(raiz(QStringLiteral("Tesouraria <Selecionado>")), QStringLiteral("MovBancarioConciliacao")), nullptr);
}

TEST_F(MenuCompleto, DuploCliqueExecutaPeloDespachante)
{
    executar(QStringLiteral("insert into \"Opções\" (Identificador, \"Opções\") values "
                            "('MenuPrincipalSF_ItensDeMenuRemovidos', 'CopiarBancoDeDados')"));
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    AbrirMenuPrincipalCompleto();
    ASSERT_NE(completo(), nullptr);
    QTreeWidgetItem *sf = raiz(QStringLiteral("Financeiro <Selecionado>"));
    ASSERT_NE(sf, nullptr);

    struct Caso {
        QTreeWidgetItem *raiz;
        const char *nome; // null: the root itself
        bool executa;
    } casos[] = {
        {sf, "MovContasAPagarLancamentos", true},
        // Removed from the menu, still run from here.
        {sf, "CopiarBancoDeDados", true},
        // Of a system whose menu is not built.
        {raiz(QStringLiteral("Tesouraria")), "MovBancarioConciliacao", true},
        // Switched off for the company: the dispatcher refuses it.
        {sf, "immAdiantamento", false},
        // Submenus, the top-level item and the root do nothing.
        {sf, "Manuteno1", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executados.clear();
        QTreeWidgetItem *alvo = no(c.raiz, QString::fromLatin1(c.nome));
        ASSERT_NE(alvo, nullptr);
        completo()->tvMenu->itemDoubleClicked(alvo, 0);
        EXPECT_EQ(executados, c.executa ? QStringList{QString::fromLatin1(c.nome)} : QStringList());
    }
    EXPECT_FALSE(item(QStringLiteral("CopiarBancoDeDados"))->isVisible());
    presenter.shown.clear();
    executados.clear();
    completo()->tvMenuDblClick(sf);
    completo()->tvMenuDblClick(sf->child(0));
    EXPECT_TRUE(executados.isEmpty());
    EXPECT_TRUE(presenter.shown.empty()) << mostrado().toStdString();
}

} // namespace
