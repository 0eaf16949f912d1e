/*
 * Checks the generated menu table, the lookup by name, the dispatcher that runs an item and the
 * menu bar built for each system. An item is found by its name in any case, its permission is
 * asked of the main window, and then the action registered for it runs with a request that names
 * the item and its sender. Actions, the main window and the installation options are shared by the
 * process, so the fixtures undo what a test sets. Tests that need the lookup module use the
 * connected fixture instead.
 */
#include "Repositorio/core/Personalizacao.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/ui/MdiHost.h"
#include "support/ModuloConectado.h"
#include "platform/ui/RecordingPresenter.h"
#include "platform/ui/Tag.h"

#include <QAction>
#include <QMainWindow>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The main window as the services see it: permissions decided by the test.
struct JanelaDeTeste : TJanelaPrincipal {
    // While empty it grants every item; a test that sets it can both decide and record the names
    // it is asked about.
    std::function<bool(const QString &)> liberado;
    bool ItemLiberado(const QString &nome) const override { return !liberado || liberado(nome); }
    QString ObterSistemaSelecionado() const override { return QStringLiteral("SF"); }
    void SelecionarSistemaPorCodigo(const QString &) override {}
    bool ManutencaoIntegrada() const override { return true; }
};

// Leaves no action, hook or installation option behind for the next test.
class Menu : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The actions registered by a test refer to its locals, which no longer exist here. The
        // main window set by a test is such a local too, so its pointer is dropped next.
        for (TIdDoItem item : registrados_)
            RegistrarAcaoDoMenu(item, TAcaoDoMenu());
        DefinirJanelaPrincipal(nullptr);
        for (int n : {9, 10, 12, 17, 35, 36})
            DefinirPersonalizacaoCliente(n, false);
    }
    // Notes the item after registering it, so that TearDown clears it. A test that called
    // RegistrarAcaoDoMenu directly would leave its action behind.
    void registrar(TIdDoItem item, TAcaoDoMenu acao)
    {
        RegistrarAcaoDoMenu(item, std::move(acao));
        registrados_.push_back(item);
    }
    // Takes actions without a parameter: SemPedido wraps them into one that accepts a request, and
    // the overload above does the rest.
    void registrar(TIdDoItem item, std::function<void()> acao) { registrar(item, SemPedido(std::move(acao))); }

private:
    std::vector<TIdDoItem> registrados_;
};

TEST_F(Menu, TabelaIntegra)
{
    // Names are gathered in lower case because the lookup ignores case: two rows that differ only
    // in case would answer to the same name. The parents are checked in a second pass, so a row
    // may come before its parent.
    QSet<QString> nomes;
    for (const TItemDeMenu &item : ItensDoMenu()) {
        const QString nome = QString::fromUtf8(item.Nome);
        EXPECT_FALSE(nome.isEmpty());
        EXPECT_FALSE(QString::fromUtf8(item.Legenda).isEmpty()) << item.Nome;
        EXPECT_FALSE(nomes.contains(nome.toLower())) << "repetido: " << item.Nome;
        nomes.insert(nome.toLower());
    }
    for (const TItemDeMenu &item : ItensDoMenu()) {
        const QString pai = QString::fromUtf8(item.Pai);
        // A parent may also be a root such as "Menu", which holds items but has no row of its own.
        EXPECT_TRUE(nomes.contains(pai.toLower()) || EhMenuPrincipal(pai)) << item.Nome << " sob " << item.Pai;
        // A submenu holds items; a separator holds none.
        if (EhSeparador(item)) {
            EXPECT_TRUE(FilhosDoItem(QString::fromUtf8(item.Nome)).empty()) << item.Nome;
        }
    }
    // The readable source: eleven columns at most and a numeric Tag on every row.
    QFile fonte(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/data/menu/menu.txt"));
    ASSERT_TRUE(fonte.open(QIODevice::ReadOnly));
    int linhas = 0;
    while (!fonte.atEnd()) {
        // Cuts the newline that readLine keeps. The last row needs one as well, or it loses its
        // final character.
        const QString linha = QString::fromUtf8(fonte.readLine()).chopped(1);
        if (linha.startsWith(QLatin1Char('#')) || linha.isEmpty())
            continue;
        ++linhas;
        const QStringList campos = linha.split(QLatin1Char('\t'));
        EXPECT_LE(campos.size(), 11) << qPrintable(linha);
        bool ok = false;
        // The Tag is the fourth column. On a row with fewer columns value(3) gives an empty
        // string, which is no number, so a short row is reported here too.
        campos.value(3).toInt(&ok);
        EXPECT_TRUE(ok) << qPrintable(linha);
    }
    // Comments and blank lines aside, each row of the text must have become one row of the table:
    // a difference means the two are out of step.
    EXPECT_EQ(linhas, int(ItensDoMenu().size()));
}

TEST_F(Menu, MenusPrincipais)
{
    // The list is compared whole, so the order of the top menus counts as much as their presence.
    QStringList topo;
    for (const TItemDeMenu *item : FilhosDoItem(QStringLiteral("Menu")))
        topo << QString::fromUtf8(item->Nome);
    EXPECT_EQ(topo, (QStringList{"BancoDeDados", "Tabela", "Cadastro", "Movimento", "Relatorio", "Ajuda"}));
    // Every system menu has its movement menu at position 0 and its report menu at 1.
    for (const char *codigo : {"SF", "BO", "PT", "CR", "SV", "CD", "CS", "ES", "VS", "TS", "AI", "LI", "PO",
                               "AS", "AO", "OB", "PN", "AB", "MT"}) {
        const auto itens = FilhosDoItem(MenuDoSistema(QLatin1String(codigo)));
        // Stops the test before the two positions are read from a list that may be shorter.
        ASSERT_EQ(itens.size(), 2u) << codigo;
        EXPECT_TRUE(QString::fromUtf8(itens[0]->Nome).startsWith(QLatin1String("Movimento"))) << codigo;
        EXPECT_TRUE(QString::fromUtf8(itens[1]->Nome).startsWith(QLatin1String("Relatorio"))) << codigo;
    }
    EXPECT_STREQ(FilhosDoItem(QStringLiteral("MenuPT"))[1]->Legenda, "&Relatório");
}

TEST_F(Menu, LocalizacaoSemDiferencaDeCaixa)
{
    const TItemDeMenu *pais = LocalizarItemDoMenu(QStringLiteral("tabelapais"));
    ASSERT_NE(pais, nullptr);
    EXPECT_STREQ(pais->Nome, "TabelaPais");
    EXPECT_STREQ(pais->Legenda, "País");
    EXPECT_STREQ(pais->Pai, "Tabela");
    EXPECT_EQ(pais->Tag, 141);
    // Compares addresses: both spellings must lead to the same row.
    EXPECT_EQ(LocalizarItemDoMenu(QStringLiteral("TABELAPAISEDICAO")), LocalizarItemDoMenu(QStringLiteral("TabelaPaisEdicao")));
    EXPECT_EQ(LocalizarItemDoMenu(QStringLiteral("NaoExiste")), nullptr);

    QStringList filhos;
    for (const TItemDeMenu *item : FilhosDoItem(QStringLiteral("TABELAPAIS")))
        filhos << QString::fromUtf8(item->Nome);
    EXPECT_EQ(filhos, (QStringList{"TabelaPaisEdicao", "TabelaPaisConsulta", "TabelaPaisListagem"}));

    EXPECT_EQ(LocalizarItemDoMenu(QStringLiteral("ApuracaoPIS"))->Tag, -1);
    EXPECT_STREQ(LocalizarItemDoMenu(QStringLiteral("AjudaSobre"))->Atalho, "F10");
    EXPECT_STREQ(LocalizarItemDoMenu(QStringLiteral("CopiarBancoDeDados"))->Dica,
                 "Cópia de segurança|Faz a cópia completa do banco de dados");
    // The caption is kept exactly as written, with the "&" inside the word and the space at its
    // end.
    EXPECT_STREQ(LocalizarItemDoMenu(QStringLiteral("MovBancarioConciliacao"))->Legenda, "C&onciliação ");
}


// Names are found by a hash of the keys generated with the table: every row must
// be found by its own name in any case, and a name beside a row's must find nothing.
TEST_F(Menu, CadaLinhaAchadaPeloNomeEmQualquerCaixa)
{
    const auto itens = ItensDoMenu();
    // Counts every miss but prints just the first nine, so a broken hash does not flood the
    // output; the check after the loop still fails on the total.
    int erros = 0;
    for (const TItemDeMenu &item : itens) {
        const QString nome = QString::fromUtf8(item.Nome);
        // Qt folds the Kelvin sign to a k, as it always found such a name
        QString kelvin = nome;
        kelvin.replace(QLatin1Char('k'), QChar(0x212a), Qt::CaseInsensitive);
        // The result must be the very row of the loop, compared by address, so the list has to be
        // a view of the table and not a copy. A name without a k gives the same text in its Kelvin
        // form, which simply repeats a case.
        for (const QString &forma : {nome, nome.toUpper(), nome.toLower(), kelvin})
            if (LocalizarItemDoMenu(forma) != &item && ++erros < 10)
                ADD_FAILURE() << forma.toStdString();
        // One character less, one more at the end or at the start, and one beyond ASCII. Such a
        // neighbour may happen to be the name of another row, so a find counts as an error only
        // when the row's name differs from the name asked for.
        for (const QString &vizinho : {nome.chopped(1), nome + QLatin1Char('_'), nome + QLatin1Char('a'), QLatin1Char('a') + nome,
                                       nome + QChar(0xe7)})
            if (const TItemDeMenu *achado = LocalizarItemDoMenu(vizinho);
                achado && QString::fromUtf8(achado->Nome).compare(vizinho, Qt::CaseInsensitive) != 0 && ++erros < 10)
                ADD_FAILURE() << vizinho.toStdString() << " found " << achado->Nome;
    }
    EXPECT_EQ(erros, 0);
    EXPECT_EQ(LocalizarItemDoMenu(QString()), nullptr);
    // The root has children but no row, so it cannot be found as an item.
    EXPECT_EQ(LocalizarItemDoMenu(QStringLiteral("Menu")), nullptr);
}

// The key folds names by hand where they are ASCII: it must agree with Qt's folding on every
// name, the table's and any other a routine or a hidden layer passes.
TEST_F(Menu, ChaveDoItemIgualAoDobramentoDoQt)
{
    // The symbols in the fifth name sit right beside the letter ranges: "@" before "A", "[" after
    // "Z", "`" before "a" and "{" after "z". A range one too wide would change them. The last
    // names leave ASCII, and the null and the empty string must give what Qt gives.
    const QString casos[] = {QString(), QStringLiteral(""), QStringLiteral("tabelapais"), QStringLiteral("TabelaPais"),
                             QStringLiteral("ZAaz@[`{09_"), QStringLiteral("_MenuAgr_12_Relatório"),
                             QStringLiteral("AÇÃO"), QStringLiteral("Straße"), QStringLiteral("ΣΊΣΥΦΟΣ")};
    for (const QString &nome : casos)
        EXPECT_EQ(ChaveDoItemDoMenu(nome), nome.toCaseFolded()) << qPrintable(nome);
    for (const TItemDeMenu &item : ItensDoMenu()) {
        const QString nome = QString::fromUtf8(item.Nome);
        EXPECT_EQ(ChaveDoItemDoMenu(nome), nome.toCaseFolded()) << item.Nome;
    }
    // the name it was given stays as it was
    const QString misto = QStringLiteral("MovBancarioConciliacao");
    const QString copia = misto;
    EXPECT_EQ(ChaveDoItemDoMenu(copia), QStringLiteral("movbancarioconciliacao"));
    EXPECT_EQ(copia, misto);
}
TEST_F(Menu, DespachanteRecusaAcaoNaoRegistradaEPermissaoNegada)
{
    // Collects the message boxes from here to the end of the test, so the positions read below
    // count all boxes since this line.
    ui::RecordingPresenter caixas;
    int executadas = 0;

    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisConsulta")));
    EXPECT_EQ(caixas.texts(), QStringList{"A opção 'Consulta' ainda não está disponível"});

    registrar(itm::TabelaPaisConsulta, [&] { ++executadas; });
    QStringList pedidos;
    JanelaDeTeste janela;
    DefinirJanelaPrincipal(&janela);
    // Refuses everything and notes what it was asked.
    janela.liberado = [&](const QString &nome) {
        pedidos << nome;
        return false;
    };
    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("tabelapaisconsulta")));
    EXPECT_EQ(executadas, 0);
    // Asked once, and with the table's spelling although the call used lower case: a permission
    // rule can compare names exactly.
    EXPECT_EQ(pedidos, QStringList{"TabelaPaisConsulta"});
    EXPECT_EQ(caixas.texts().value(1), QStringLiteral("Operador sem permissão para a opção 'Consulta'"));

    janela.liberado = nullptr;
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("tabelapaisconsulta")));
    EXPECT_EQ(executadas, 1);
    // Still the two earlier boxes: a successful run shows none.
    EXPECT_EQ(caixas.shown.size(), 2u);

    // An unknown name returns false without a message, as the unchanged count below confirms.
    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("NaoExiste")));
    // An empty handler is no fault: the item runs and does nothing.
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("imtLojaEdicao")));
    EXPECT_EQ(caixas.shown.size(), 2u);
    // An item switched off with Tag -1 never runs, whoever asks.
    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("imtIndiceEdicaoValores")));
    EXPECT_EQ(caixas.texts().value(2), QStringLiteral("A opção 'Valores...' não está disponível nesta empresa"));
}

TEST_F(Menu, AAcaoRecebeOItemEQuemPediu)
{
    QStringList vistos;
    registrar(itm::TabelaPaisEdicao, [&](const TPedidoDoMenu &pedido) {
        // Joins item, sender and requester with "|". Without a sender the middle part is empty, as
        // in "TabelaPaisEdicao||TabelaPaisEdicao".
        auto solicitante = pedido.Solicitante();
        vistos << pedido.NomeDoItem() + u'|' + (pedido.Remetente ? pedido.Remetente->objectName() : QString()) + u'|'
                      + solicitante->Nome;
    });
    QAction botao;
    botao.setObjectName(QStringLiteral("spbPais"));
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("tabelapaisedicao"), &botao));
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisEdicao")));
    EXPECT_EQ(vistos, (QStringList{"TabelaPaisEdicao|spbPais|TabelaPaisEdicao", "TabelaPaisEdicao||TabelaPaisEdicao"}));
}

// A forwarding item runs the other item's handler, as its own: the requester is the item used.
TEST_F(Menu, EncaminhamentoExecutaOManipuladorDoOutroItem)
{
    const TItemDeMenu &encaminha = ItemDoMenu(itm::CadastroBancarioEdicao);
    // The test rests on this row being a forward to that target; if the table changes, it stops
    // here instead of failing later for another reason.
    ASSERT_EQ(encaminha.Forma, TFormaDoManipulador::Encaminhamento);
    ASSERT_STREQ(encaminha.Acao, "MovBancariosLancamentos");
    // A forwarding item has no action of its own, so it becomes available only once its target has
    // one.
    EXPECT_FALSE(ItemDoMenuDisponivel(QStringLiteral("CadastroBancarioEdicao")));

    QStringList pedidos;
    registrar(itm::MovBancariosLancamentos, [&](const TPedidoDoMenu &pedido) { pedidos << pedido.Solicitante()->Nome; });
    EXPECT_TRUE(ItemDoMenuDisponivel(QStringLiteral("CadastroBancarioEdicao")));
    JanelaDeTeste janela;
    DefinirJanelaPrincipal(&janela);
    // Grants the item used and nothing else. If the dispatcher asked about the target,
    // MovBancariosLancamentos, the run would be refused.
    janela.liberado = [](const QString &nome) { return nome == u"CadastroBancarioEdicao"; };
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("CadastroBancarioEdicao")));
    EXPECT_EQ(pedidos, QStringList{"CadastroBancarioEdicao"}) << "the right to the item used is what counts";
}

// An action that takes no request still names its item to the first window it opens, and to
// that one only.
TEST_F(Menu, AcaoSemPedidoDaOSolicitanteAPrimeiraJanela)
{
    QMainWindow principal;
    ui::setMainWindow(&principal, nullptr);
    // Declared after the main window so that they are destroyed before it, even when an assertion
    // ends the test early.
    std::unique_ptr<TJanela> primeira, segunda;
    registrar(itm::TabelaPaisConsulta, [&] {
        primeira = std::make_unique<TJanela>(&principal);
        segunda = std::make_unique<TJanela>(&principal);
    });
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisConsulta")));
    ASSERT_TRUE(primeira && primeira->Solicitante);
    EXPECT_EQ(primeira->Solicitante->Nome, QStringLiteral("TabelaPaisConsulta"));
    // The item was run without a sender, so the requester points to the main window instead.
    EXPECT_EQ(primeira->Solicitante->Componente.data(), &principal);
    // The second window still has a requester, but one with no name: the pending one was used up
    // by the first.
    ASSERT_TRUE(segunda->Solicitante);
    EXPECT_TRUE(segunda->Solicitante->Nome.isEmpty());

    // This action opens no window, so nobody takes the requester and the dispatcher must discard
    // it after the run.
    registrar(itm::TabelaPaisListagem, [] {});
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisListagem")));
    EXPECT_EQ(SolicitantePendenteDefinido(), nullptr) << "a requester nobody took is not left behind";
    primeira.reset();
    segunda.reset();
    ui::setMainWindow(nullptr, nullptr);
}

// The shapes that make sure of the shared lookup module find it made before their action runs.
class FormasDoManipulador : public ModuloConectado {
protected:
    // The actions go first, then the lookup module, and the base last, since the module was made
    // while the base's setup was in force.
    void TearDown() override
    {
        for (TIdDoItem item : registrados_)
            RegistrarAcaoDoMenu(item, TAcaoDoMenu());
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    std::vector<TIdDoItem> registrados_;
};

TEST_F(FormasDoManipulador, CriamOModuloDeConsultasQuandoPedem)
{
    // Pairs an item with the handler shape its row must have and with whether the lookup module
    // must exist when the action runs. The shape is checked against the table before the run, so a
    // changed row is told apart from a changed rule.
    struct Caso {
        TIdDoItem item;
        TFormaDoManipulador forma;
        bool comModulo;
    };
    const Caso casos[] = {
        {itm::TabelaCategoriaEdicao, TFormaDoManipulador::Padrao, true},
        {itm::TabelaPaisEdicao, TFormaDoManipulador::SemMDConsultas, false},
        {itm::TabelaCentroDeCustoEdicao, TFormaDoManipulador::AmpulhetaAntes, true},
        {itm::TabelaIndiceConsulta, TFormaDoManipulador::SomenteAcao, false},
    };
    for (const Caso &c : casos) {
        // The module is shared and outlives a run, so each case starts without it; otherwise one
        // made by an earlier case would hide a missing creation.
        LiberarMDConsultas();
        const QString nome = QString::fromUtf8(ItemDoMenu(c.item).Nome);
        ASSERT_EQ(ItemDoMenu(c.item).Forma, c.forma) << nome.toStdString();
        // Starts as the opposite of what is expected, so an action that never runs fails the
        // check. With comModulo true it starts false, and only the action can turn it to true.
        bool viuModulo = !c.comModulo;
        RegistrarAcaoDoMenu(c.item, [&] { viuModulo = MDConsultas != nullptr; });
        registrados_.push_back(c.item);
        EXPECT_TRUE(ExecutarItemDoMenu(nome));
        EXPECT_EQ(viuModulo, c.comModulo) << nome.toStdString();
    }
}

TEST_F(Menu, MontarMenusDoSistema)
{
    int executadas = 0;
    registrar(itm::TabelaPaisEdicao, [&] { ++executadas; });
    QMenuBar barra;
    MontarMenus(&barra, QStringLiteral("SF"));

    // Direct children only: each menu must hang from its own parent, not merely exist somewhere in
    // the bar.
    QMenu *tabela = barra.findChild<QMenu *>(QStringLiteral("Tabela"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->title(), QStringLiteral("&Tabela"));
    QMenu *pais = tabela->findChild<QMenu *>(QStringLiteral("TabelaPais"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(pais, nullptr);
    EXPECT_EQ(pais->title(), QStringLiteral("País"));
    // A submenu keeps its Tag and its visibility on the action that opens it.
    EXPECT_EQ(ui::tag(pais->menuAction()), 141);
    EXPECT_TRUE(pais->menuAction()->isVisible());

    QAction *edicao = pais->findChild<QAction *>(QStringLiteral("TabelaPaisEdicao"), Qt::FindDirectChildrenOnly);
    QAction *consulta = pais->findChild<QAction *>(QStringLiteral("TabelaPaisConsulta"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(edicao, nullptr);
    ASSERT_NE(consulta, nullptr);
    // Edit has an action registered and is enabled; the query has none and stays visible but
    // disabled.
    EXPECT_TRUE(edicao->isEnabled());
    EXPECT_FALSE(consulta->isEnabled());
    edicao->trigger();
    EXPECT_EQ(executadas, 1);

    QAction *apuracao = barra.findChild<QAction *>(QStringLiteral("ApuracaoPIS"));
    ASSERT_NE(apuracao, nullptr);
    // The item is present but hidden: its row carries Tag -1.
    EXPECT_FALSE(apuracao->isVisible());
    QAction *copia = barra.findChild<QAction *>(QStringLiteral("CopiarBancoDeDados"));
    ASSERT_NE(copia, nullptr);
    EXPECT_EQ(copia->statusTip(), QStringLiteral("Faz a cópia completa do banco de dados"));
    EXPECT_EQ(barra.findChild<QAction *>(QStringLiteral("AjudaSobre"))->shortcut(), QKeySequence(Qt::Key_F10));

    // Treasury: its own movement menu in the shared one's place, the country table hidden,
    // and the old tree gone.
    MontarMenus(&barra, QStringLiteral("BO"));
    QStringList topo;
    for (QAction *a : barra.actions())
        topo << a->objectName();
    EXPECT_EQ(topo, (QStringList{"BancoDeDados", "Tabela", "Cadastro", "MovimentoMB", "RelatorioMB", "Ajuda"}));
    // The search goes through the whole tree, so a menu left from the SF bar would be counted as a
    // second one. The remaining menu is hidden, not removed.
    EXPECT_EQ(barra.findChildren<QMenu *>(QStringLiteral("TabelaPais")).size(), 1);
    EXPECT_FALSE(barra.findChild<QMenu *>(QStringLiteral("TabelaPais"))->menuAction()->isVisible());
    EXPECT_TRUE(barra.findChild<QMenu *>(QStringLiteral("TabelaEstado"))->menuAction()->isVisible());

    // Works budget: no finance tables, but the products (Tag 2) stay.
    MontarMenus(&barra, QStringLiteral("OB"));
    EXPECT_FALSE(barra.findChild<QMenu *>(QStringLiteral("TabelaEstado"))->menuAction()->isVisible());
    EXPECT_TRUE(barra.findChild<QMenu *>(QStringLiteral("Unidade1"))->menuAction()->isVisible());
}

// The bar's texts come from the table as it was generated: each item of every system's bar
// carries its row's caption, and its tip split at "|" into the tooltip and the status text.
TEST_F(Menu, CadaItemDaBarraTemOsTextosDaSuaLinha)
{
    QHash<QString, const TItemDeMenu *> porNome;
    for (const TItemDeMenu &item : ItensDoMenu())
        porNome.insert(QString::fromUtf8(item.Nome), &item);
    QMenuBar barra;
    int vistos = 0, acentuados = 0;
    for (const TSistema &s : SistemasDoMenu()) {
        SCOPED_TRACE(s.Codigo);
        MontarMenus(&barra, QLatin1String(s.Codigo));
        for (QAction *a : barra.findChildren<QAction *>()) {
            // Actions whose name matches no row are passed over.
            const TItemDeMenu *item = porNome.value(a->objectName());
            if (!item)
                continue;
            ++vistos;
            const QString legenda = QString::fromUtf8(item->Legenda);
            const QString dica = QString::fromUtf8(item->Dica);
            const qsizetype barraDaDica = dica.indexOf(u'|');
            // Counts captions with accents: "País" takes four bytes in Latin-1 but five in UTF-8,
            // so the two differ. Pure ASCII captions are equal in both.
            acentuados += legenda.toLatin1() != QByteArray(item->Legenda);
            if (!a->isSeparator()) {
                EXPECT_EQ(a->text(), legenda) << item->Nome;
            }
            EXPECT_EQ(a->property(kDicaDoItem).toString(), barraDaDica < 0 ? dica : dica.left(barraDaDica)) << item->Nome;
            // Qt returns the action's text as tooltip when none was set, so an empty tip can be
            // checked only through the property above. A tip without "|" serves whole as both
            // tooltip and status text.
            if (!dica.isEmpty()) {
                EXPECT_EQ(a->toolTip(), barraDaDica < 0 ? dica : dica.left(barraDaDica)) << item->Nome;
                EXPECT_EQ(a->statusTip(), barraDaDica < 0 ? dica : dica.mid(barraDaDica + 1)) << item->Nome;
            }
        }
    }
    // The bars repeat the menus they share, so the sum over the systems exceeds the table. This
    // and the next check keep the loop from passing without having compared anything.
    EXPECT_GT(vistos, int(ItensDoMenu().size()));
    EXPECT_GT(acentuados, 0);
}

TEST_F(Menu, ImportacaoDoDiarioSoComAOpcaoDaInstalacao)
{
    // Off, on and off again: the last turn shows that the option can be withdrawn, and it leaves
    // it off for the following tests.
    for (const bool ligada : {false, true, false}) {
        SCOPED_TRACE(ligada);
        DefinirMostrarImportacaoDiario(ligada);
        // A new bar for each turn, built after the option is set.
        QMenuBar barra;
        MontarMenus(&barra, QStringLiteral("BO"));
        QAction *importacao = barra.findChild<QAction *>(QStringLiteral("immImportacaoDiario"));
        ASSERT_NE(importacao, nullptr);
        EXPECT_EQ(importacao->isVisible(), ligada);
        // its neighbours stay as they were
        EXPECT_TRUE(barra.findChild<QMenu *>(QStringLiteral("TabelaEstado"))->menuAction()->isVisible());
    }
}

} // namespace
