// The main menu an administrator trims: the tree's ticks, the stored list, the hidden items
// and what brings them back.
#include "support/JanelaConectada.h"

#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/MenuPrincipalCustomizacao.h"
#include "platform/ui/Components.h"
#include "platform/ui/Tag.h"

#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

const QString kIdentificador = QStringLiteral("MenuPrincipalSF_ItensDeMenuRemovidos");

class MenuCustomizado : public JanelaConectada {
protected:
    TMenuPrincipalBaseCustomizacao *abrirCustomizacao()
    {
        EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("imbCustomizacaoMenuPrincipal"))) << mostrado().toStdString();
        return qobject_cast<TMenuPrincipalBaseCustomizacao *>(
            ui::findComponent(janela.get(), QStringLiteral("MenuPrincipalBaseCustomizacao")));
    }
    QStringList gravados() const
    {
        const QVariant v = valor(QStringLiteral("select \"Opções\" from \"Opções\" where Identificador='%1'").arg(kIdentificador));
        QStringList lista = v.isNull() ? QStringList() : v.toString().split(u',', Qt::SkipEmptyParts);
        lista.sort();
        return lista;
    }
    void gravar(const QString &lista) const
    {
        executar(QStringLiteral("insert into \"Opções\" (Identificador, \"Opções\") values ('%1', '%2')").arg(kIdentificador, lista));
    }
    bool visivel(const char *nome) const
    {
        QAction *a = item(QString::fromLatin1(nome));
        return a && a->isVisible();
    }
};

QStringList ordenada(QStringList l)
{
    l.sort();
    return l;
}

Qt::CheckState estado(TMenuPrincipalBaseCustomizacao *j, const char *nome)
{
    QTreeWidgetItem *no = j->ObterNo(QString::fromLatin1(nome));
    return no ? no->checkState(0) : Qt::CheckState(-1);
}

// The leaves below a node, by name.
void folhas(QTreeWidgetItem *no, QStringList &nomes)
{
    for (int i = 0; i < no->childCount(); ++i) {
        if (no->child(i)->childCount() == 0)
            nomes << no->child(i)->data(0, Qt::UserRole).toString();
        else
            folhas(no->child(i), nomes);
    }
}

TEST_F(MenuCustomizado, TiquesCinzasEALista)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    TMenuPrincipalBaseCustomizacao *j = abrirCustomizacao();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Menu principal do módulo Financeiro: Itens removidos"));
    // No row until the first toggle.
    EXPECT_TRUE(valor(QStringLiteral("select count(*) from \"Opções\" where Identificador='%1'").arg(kIdentificador)).toInt() == 0);
    // Roots are the top-level menus without "Ajuda"; exit and connection are never offered.
    QStringList raizes;
    for (int i = 0; i < j->tvMenu->topLevelItemCount(); ++i)
        raizes << j->tvMenu->topLevelItem(i)->text(0);
    EXPECT_EQ(raizes, (QStringList{"Banco de Dados", "Tabela", "Cadastro", "Movimento", "Relatório"}));
    EXPECT_EQ(j->ObterNo(QStringLiteral("Sair")), nullptr);
    EXPECT_EQ(j->ObterNo(QStringLiteral("ConectarBancoDeDados")), nullptr);
    ASSERT_NE(j->ObterNo(QStringLiteral("Manuteno1")), nullptr);

    const Qt::CheckState S = Qt::Checked, N = Qt::Unchecked, C = Qt::PartiallyChecked;
    struct Passo {
        const char *no;
        Qt::CheckState para;
        Qt::CheckState registro, manutencao, t1, t2, t3;
        QStringList lista;
        bool manutencaoVisivel;
    } passos[] = {
        // A leaf: its parent greys.
        {"imbAtualizaTriggersCustomizacao", S, C, C, N, N, N, {"imbAtualizaTriggersCustomizacao"}, true},
        {"imbTabelasRegistro", S, C, C, S, N, N, {"imbAtualizaTriggersCustomizacao", "imbTabelasRegistro"}, true},
        {"imbAtualizaTriggersRegistro", S, C, C, S, S, N,
         {"imbAtualizaTriggersCustomizacao", "imbAtualizaTriggersRegistro", "imbTabelasRegistro"}, true},
        // The last child ticks the submenu and adds its name.
        {"imbRegistroDeMovimentacoesTabelaLimpeza", S, C, S, S, S, S,
         {"Manuteno1", "imbAtualizaTriggersCustomizacao", "imbAtualizaTriggersRegistro", "imbRegistroDeMovimentacoesTabelaLimpeza",
          "imbTabelasRegistro"},
         false},
        // Unticking one child greys the submenu, which stays listed and hidden.
        {"imbAtualizaTriggersRegistro", N, C, C, S, N, S,
         {"Manuteno1", "imbAtualizaTriggersCustomizacao", "imbRegistroDeMovimentacoesTabelaLimpeza", "imbTabelasRegistro"}, false},
        // Unticking the node above: only leaves are registered on the way down, so the inner
        // item stays listed and hidden.
        {"imbRegistroDeMovimentacoes", N, N, N, N, N, N, {"Manuteno1"}, false},
        // Ticking the submenu hides it and ticks all below; only the leaves join it.
        {"Manuteno1", S, C, S, S, S, S,
         {"Manuteno1", "imbAtualizaTriggersCustomizacao", "imbAtualizaTriggersRegistro", "imbRegistroDeMovimentacoesTabelaLimpeza",
          "imbTabelasRegistro"},
         false},
        {"Manuteno1", N, N, N, N, N, N, {}, true},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(std::string(p.no) + (p.para == S ? " ticked" : " unticked"));
        j->ObterNo(QString::fromLatin1(p.no))->setCheckState(0, p.para);
        EXPECT_EQ(estado(j, "imbRegistroDeMovimentacoes"), p.registro);
        EXPECT_EQ(estado(j, "Manuteno1"), p.manutencao);
        EXPECT_EQ(estado(j, "imbTabelasRegistro"), p.t1);
        EXPECT_EQ(estado(j, "imbAtualizaTriggersRegistro"), p.t2);
        EXPECT_EQ(estado(j, "imbRegistroDeMovimentacoesTabelaLimpeza"), p.t3);
        EXPECT_EQ(ordenada(j->ItensRemovidos()), ordenada(p.lista));
        EXPECT_EQ(gravados(), ordenada(p.lista));
        EXPECT_EQ(visivel("Manuteno1"), p.manutencaoVisivel);
        for (const char *folha : {"imbTabelasRegistro", "imbAtualizaTriggersRegistro", "imbAtualizaTriggersCustomizacao",
                                  "imbRegistroDeMovimentacoesTabelaLimpeza"})
            EXPECT_EQ(visivel(folha), !p.lista.contains(QLatin1String(folha))) << folha;
    }

    // Ticking a submenu with a submenu inside: the inner one is ticked, not listed.
    QTreeWidgetItem *registro = j->ObterNo(QStringLiteral("imbRegistroDeMovimentacoes"));
    registro->setCheckState(0, S);
    QStringList esperada{QStringLiteral("imbRegistroDeMovimentacoes")};
    folhas(registro, esperada);
    EXPECT_EQ(ordenada(j->ItensRemovidos()), ordenada(esperada));
    EXPECT_EQ(estado(j, "Manuteno1"), S);
    EXPECT_FALSE(j->ItensRemovidos().contains(QStringLiteral("Manuteno1")));
    EXPECT_FALSE(visivel("imbRegistroDeMovimentacoes"));

    // The inner item that stayed listed is ticked again at the next load.
    registro->setCheckState(0, N);
    j->ObterNo(QStringLiteral("Manuteno1"))->setCheckState(0, S);
    registro->setCheckState(0, N);
    EXPECT_EQ(j->ItensRemovidos(), QStringList{QStringLiteral("Manuteno1")});
    j->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    j = abrirCustomizacao();
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(estado(j, "Manuteno1"), S);
    EXPECT_EQ(estado(j, "imbTabelasRegistro"), S);
    EXPECT_EQ(estado(j, "imbRegistroDeMovimentacoes"), C);
    EXPECT_FALSE(visivel("Manuteno1"));
}

TEST_F(MenuCustomizado, ItensOcultosEDoUsuarioSoAparecemQuandoListados)
{
    // One item switched off by the company, one refused to the operator, one of his own.
    operador(QStringLiteral("ana"), QStringLiteral("FIN"), {QStringLiteral("TabelaPaisEdicao")});
    abrir(QStringLiteral("ana"), QStringLiteral("senha-ana"));
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    auto *proprio = item(QStringLiteral("Tabela"))->menu()->addAction(QStringLiteral("Meu item"));
    proprio->setObjectName(QStringLiteral("Tabela_MenuAgr_1"));
    AbrirMenuPrincipalBaseCustomizacao(janela->menuBar(), QStringLiteral("SF"), QStringLiteral("Financeiro"));
    auto *j = qobject_cast<TMenuPrincipalBaseCustomizacao *>(
        ui::findComponent(janela.get(), QStringLiteral("MenuPrincipalBaseCustomizacao")));
    ASSERT_NE(j, nullptr);
    EXPECT_NE(j->ObterNo(QStringLiteral("TabelaPaisEdicao")), nullptr);
    EXPECT_EQ(j->ObterNo(QStringLiteral("TabelaPaisConsulta")), nullptr);
    EXPECT_EQ(j->ObterNo(QStringLiteral("immAdiantamento")), nullptr);
    EXPECT_EQ(j->ObterNo(QStringLiteral("Tabela_MenuAgr_1")), nullptr);

    // Listed, they are offered, ticked.
    gravar(QStringLiteral("TabelaPaisConsulta,immAdiantamento,Tabela_MenuAgr_1"));
    j->Carregar(janela->menuBar(), QStringLiteral("SF"), QStringLiteral("Financeiro"));
    for (const char *nome : {"TabelaPaisConsulta", "immAdiantamento", "Tabela_MenuAgr_1"}) {
        ASSERT_NE(j->ObterNo(QString::fromLatin1(nome)), nullptr) << nome;
        EXPECT_EQ(estado(j, nome), Qt::Checked) << nome;
    }
}

TEST_F(MenuCustomizado, OcultosNaConexaoENaTrocaDeSistemaDeVoltaNaDesconexao)
{
    // A row of an earlier session: a shared item, an item the company switched off, a name of
    // nothing, and an empty entry.
    gravar(QStringLiteral("CopiarBancoDeDados,immAdiantamento,NaoExiste,,Manuteno1"));
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    EXPECT_FALSE(visivel("CopiarBancoDeDados"));
    EXPECT_FALSE(visivel("Manuteno1"));
    EXPECT_FALSE(visivel("immAdiantamento"));
    EXPECT_TRUE(ItemDoMenuRemovido(QStringLiteral("CopiarBancoDeDados")));
    EXPECT_FALSE(ItemDoMenuRemovido(QStringLiteral("NaoExiste")));
    // Hidden is not refused: the item still runs by name (its Tag is its own).
    EXPECT_EQ(TagDoItem(QStringLiteral("CopiarBancoDeDados")), 0);

    // Another system rebuilds the bar; the layer hides the items again, with or without the window.
    janela->SelecionarSistema(QStringLiteral("BO"));
    EXPECT_FALSE(visivel("CopiarBancoDeDados"));
    EXPECT_FALSE(visivel("Manuteno1"));
    ASSERT_NE(abrirCustomizacao(), nullptr);
    janela->SelecionarSistema(QStringLiteral("SF"));
    EXPECT_FALSE(visivel("CopiarBancoDeDados"));
    EXPECT_FALSE(visivel("Manuteno1"));
    EXPECT_EQ(estado(qobject_cast<TMenuPrincipalBaseCustomizacao *>(ui::findComponent(
                         janela.get(), QStringLiteral("MenuPrincipalBaseCustomizacao"))),
                     "CopiarBancoDeDados"),
              Qt::Checked);

    // Disconnection shows them again, but not the item the company switched off: its Tag
    // was never touched.
    QAction *adiantamento = item(QStringLiteral("immAdiantamento"));
    janela->Desconectar();
    EXPECT_TRUE(visivel("CopiarBancoDeDados"));
    EXPECT_TRUE(visivel("Manuteno1"));
    EXPECT_FALSE(adiantamento->isVisible());
    EXPECT_EQ(ui::tag(adiantamento), -1);
    EXPECT_TRUE(ItensRemovidosDoMenu().isEmpty());
    EXPECT_EQ(ui::findComponent(janela.get(), QStringLiteral("MenuPrincipalBaseCustomizacao")), nullptr);
}

TEST_F(MenuCustomizado, LimpezaDeLancamentosSoParaAdministradores)
{
    abrir();
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    EXPECT_TRUE(visivel("LimpezaLancamentos"));
    EXPECT_TRUE(janela->ItemLiberado(QStringLiteral("LimpezaLancamentos")));
    janela.reset();

    // A group that lists it does not grant it.
    operador(QStringLiteral("ana"), QStringLiteral("FIN"), {QStringLiteral("LimpezaLancamentos")});
    abrir(QStringLiteral("ana"), QStringLiteral("senha-ana"));
    ASSERT_NE(ModuloDados, nullptr) << mostrado().toStdString();
    EXPECT_FALSE(janela->ItemLiberado(QStringLiteral("LimpezaLancamentos")));
    EXPECT_FALSE(item(QStringLiteral("LimpezaLancamentos"))->isEnabled());
    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("LimpezaLancamentos")));
}

} // namespace
