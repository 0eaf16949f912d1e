#include "Repositorio/core/Personalizacao.h"
#include "mainwindow/Menu.h"
#include "platform/ui/RecordingPresenter.h"
#include "platform/ui/Tag.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Leaves no action, hook or installation option behind for the next test.
class Menu : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const QString &nome : registrados_)
            RegistrarAcaoDoMenu(nome, {});
        DefinirVerificadorDePermissao({});
        DefinirCriadorDoMDConsultas({});
        for (int n : {9, 10, 12, 17, 35, 36})
            DefinirPersonalizacaoCliente(n, false);
    }
    void registrar(const QString &nome, std::function<void()> acao)
    {
        RegistrarAcaoDoMenu(nome, std::move(acao));
        registrados_ << nome;
    }

private:
    QStringList registrados_;
};

TEST_F(Menu, TabelaIntegra)
{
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
        EXPECT_TRUE(nomes.contains(pai.toLower()) || EhMenuPrincipal(pai)) << item.Nome << " sob " << item.Pai;
        // A submenu holds items; a separator holds none.
        if (EhSeparador(item))
            EXPECT_TRUE(FilhosDoItem(QString::fromUtf8(item.Nome)).empty()) << item.Nome;
    }
    // The readable source: ten columns at most and a numeric Tag on every row.
    QFile fonte(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/data/menu/menu.txt"));
    ASSERT_TRUE(fonte.open(QIODevice::ReadOnly));
    int linhas = 0;
    while (!fonte.atEnd()) {
        const QString linha = QString::fromUtf8(fonte.readLine()).chopped(1);
        if (linha.startsWith(QLatin1Char('#')) || linha.isEmpty())
            continue;
        ++linhas;
        const QStringList campos = linha.split(QLatin1Char('\t'));
        EXPECT_LE(campos.size(), 10) << qPrintable(linha);
        bool ok = false;
        campos.value(3).toInt(&ok);
        EXPECT_TRUE(ok) << qPrintable(linha);
    }
    EXPECT_EQ(linhas, int(ItensDoMenu().size()));
}

TEST_F(Menu, MenusPrincipais)
{
    QStringList topo;
    for (const TItemDeMenu *item : FilhosDoItem(QStringLiteral("Menu")))
        topo << QString::fromUtf8(item->Nome);
    EXPECT_EQ(topo, (QStringList{"BancoDeDados", "Tabela", "Cadastro", "Movimento", "Relatorio", "Ajuda"}));
    // Every system menu has its movement menu at position 0 and its report menu at 1.
    for (const char *codigo : {"SF", "BO", "PT", "CR", "SV", "CD", "CS", "ES", "VS", "TS", "AI", "LI", "PO",
                               "AS", "AO", "OB", "PN", "AB", "MT"}) {
        const auto itens = FilhosDoItem(MenuDoSistema(QLatin1String(codigo)));
        ASSERT_EQ(itens.size(), 2u) << codigo;
        EXPECT_TRUE(QString::fromUtf8(itens[0]->Nome).startsWith(QLatin1String("Movimento"))) << codigo;
        EXPECT_TRUE(QString::fromUtf8(itens[1]->Nome).startsWith(QLatin1String("Relatorio"))) << codigo;
    }
    EXPECT_STREQ(FilhosDoItem(QStringLiteral("MenuPT"))[1]->Legenda, "&Relatorio");
}

TEST_F(Menu, LocalizacaoSemDiferencaDeCaixa)
{
    const TItemDeMenu *pais = LocalizarItemDoMenu(QStringLiteral("tabelapais"));
    ASSERT_NE(pais, nullptr);
    EXPECT_STREQ(pais->Nome, "TabelaPais");
    EXPECT_STREQ(pais->Legenda, "País");
    EXPECT_STREQ(pais->Pai, "Tabela");
    EXPECT_EQ(pais->Tag, 141);
    EXPECT_EQ(LocalizarItemDoMenu(QStringLiteral("TABELAPAISEDICAO")), LocalizarItemDoMenu(QStringLiteral("TabelaPaisEdicao")));
    EXPECT_EQ(LocalizarItemDoMenu(QStringLiteral("NaoExiste")), nullptr);

    QStringList filhos;
    for (const TItemDeMenu *item : FilhosDoItem(QStringLiteral("TABELAPAIS")))
        filhos << QString::fromUtf8(item->Nome);
    EXPECT_EQ(filhos, (QStringList{"TabelaPaisEdicao", "TabelaPaisConsulta", "TabelaPaisListagem"}));

    EXPECT_EQ(LocalizarItemDoMenu(QStringLiteral("LimpezaLancamentos"))->Tag, -1);
    EXPECT_STREQ(LocalizarItemDoMenu(QStringLiteral("AjudaSobre"))->Atalho, "F10");
    EXPECT_STREQ(LocalizarItemDoMenu(QStringLiteral("CopiarBancoDeDados"))->Dica,
                 "Cópia de segurança|Faz a cópia completa do banco de dados");
    EXPECT_STREQ(LocalizarItemDoMenu(QStringLiteral("MovBancarioConciliacao"))->Legenda, "C&onciliação ");
}

TEST_F(Menu, ItemPertenceAoSistema)
{
    struct Caso {
        const char *menu;
        const char *item;
        int tag;
        std::vector<int> opcoes;
        bool manutencaoIntegrada;
        bool esperado;
    };
    const Caso casos[] = {
        {"MenuMT", "x", 0, {}, true, true},
        {"MenuBO", "x", -1, {}, true, false},
        {"MenuSF", "x", -5, {}, true, false},
        // Tag 1: finance, treasury and sales only.
        {"MenuSF", "TabelaEstado", 1, {}, true, true},
        {"MenuBO", "TabelaEstado", 1, {}, true, true},
        {"MenuVS", "TabelaEstado", 1, {}, true, true},
        {"MenuCD", "TabelaEstado", 1, {}, true, false},
        {"MenuES", "TabelaEstado", 1, {}, true, false},
        {"MenuSF", "menuAPRE", 198, {}, true, false},
        {"MenuSF", "menuAPRE", 198, {17}, true, true},
        {"MenuSF", "TabelaPais", 141, {}, true, true},
        {"MenuBO", "TabelaPais", 141, {}, true, false},
        // Option 12 takes the people and places out of maintenance before any other rule.
        {"MenuMT", "TabelaPais", 141, {12}, true, false},
        {"MenuSV", "imTabelaIRRF", 5, {}, true, true},
        {"MenuSV", "imtGestaoCursos", 5, {}, true, false},
        {"MenuSV", "imtGestaoCursos", 5, {9}, true, true},
        {"MenuSV", "imcAluno", 106, {10}, true, true},
        {"MenuSV", "imcBolsa", 130, {}, true, false},
        {"MenuSV", "imcBolsa", 130, {9}, true, true},
        {"MenuCD", "imcServicoObra", 118, {}, true, false},
        {"MenuCD", "imcServicoObra", 118, {12}, true, true},
        {"MenuOB", "imcServicoObra", 118, {}, true, true},
        {"MenuES", "menuNFCe", 155, {}, true, false},
        {"MenuES", "menuNFCe", 155, {35}, true, true},
        {"MenuES", "menuDFe", 156, {36}, true, true},
        {"MenuVS", "menuDFe", 156, {36}, true, false},
        {"MenuPN", "imcLubrificacao", 137, {}, true, true},
        {"MenuPN", "imcLubrificacao", 137, {}, false, false},
        {"MenuSF", "x", 6, {}, true, true},
        {"MenuLI", "x", 6, {}, true, true},
        {"MenuCD", "x", 6, {}, true, false},
        {"MenuAI", "x", 7, {}, true, true},
        {"MenuPN", "x", 126, {}, true, true},
        {"MenuAB", "x", 124, {}, true, false},
        {"MenuMT", "x", 150, {}, true, false},
    };
    for (const Caso &c : casos) {
        for (int n : c.opcoes)
            DefinirPersonalizacaoCliente(n, true);
        EXPECT_EQ(ItemPertenceAoSistema(QLatin1String(c.menu), QLatin1String(c.item), c.tag, c.manutencaoIntegrada),
                  c.esperado)
            << c.menu << " " << c.item << " Tag " << c.tag;
        for (int n : c.opcoes)
            DefinirPersonalizacaoCliente(n, false);
    }
}

TEST_F(Menu, DespachanteRecusaAcaoNaoRegistradaEPermissaoNegada)
{
    ui::RecordingPresenter caixas;
    int executadas = 0;

    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("TabelaPaisConsulta")));
    EXPECT_EQ(caixas.texts(), QStringList{"A opção 'Consulta' ainda não está disponível"});

    registrar(QStringLiteral("TabelaPaisConsulta"), [&] { ++executadas; });
    QStringList pedidos;
    DefinirVerificadorDePermissao([&](const QString &nome) {
        pedidos << nome;
        return false;
    });
    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("tabelapaisconsulta")));
    EXPECT_EQ(executadas, 0);
    EXPECT_EQ(pedidos, QStringList{"TabelaPaisConsulta"});
    EXPECT_EQ(caixas.texts().value(1), QStringLiteral("Operador sem permissão para a opção 'Consulta'"));

    DefinirVerificadorDePermissao([](const QString &) { return true; });
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("tabelapaisconsulta")));
    EXPECT_EQ(executadas, 1);
    EXPECT_EQ(caixas.shown.size(), 2u);

    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("NaoExiste")));
    // An empty handler is no fault: the item runs and does nothing.
    EXPECT_TRUE(ExecutarItemDoMenu(QStringLiteral("imtLojaEdicao")));
    EXPECT_EQ(caixas.shown.size(), 2u);
    // An item switched off with Tag -1 never runs, whoever asks.
    EXPECT_FALSE(ExecutarItemDoMenu(QStringLiteral("imtIndiceEdicaoValores")));
    EXPECT_EQ(caixas.texts().value(2), QStringLiteral("A opção 'Valores...' não está disponível nesta empresa"));
}

TEST_F(Menu, FormasDoManipuladorECriarMDConsultas)
{
    QStringList ordem;
    DefinirCriadorDoMDConsultas([&] { ordem << QStringLiteral("MDConsultas"); });
    struct Caso {
        const char *item;
        TFormaDoManipulador forma;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"TabelaCategoriaEdicao", TFormaDoManipulador::Padrao, {"MDConsultas", "acao"}},
        {"TabelaPaisEdicao", TFormaDoManipulador::SemMDConsultas, {"acao"}},
        {"TabelaCentroDeCustoEdicao", TFormaDoManipulador::AmpulhetaAntes, {"MDConsultas", "acao"}},
        {"TabelaIndiceConsulta", TFormaDoManipulador::SomenteAcao, {"acao"}},
    };
    for (const Caso &c : casos) {
        ordem.clear();
        const QString nome = QLatin1String(c.item);
        ASSERT_EQ(LocalizarItemDoMenu(nome)->Forma, c.forma) << c.item;
        registrar(nome, [&] { ordem << QStringLiteral("acao"); });
        EXPECT_TRUE(ExecutarItemDoMenu(nome));
        EXPECT_EQ(ordem, c.esperado) << c.item;
    }
}

TEST_F(Menu, MontarMenusDoSistema)
{
    int executadas = 0;
    registrar(QStringLiteral("TabelaPaisEdicao"), [&] { ++executadas; });
    QMenuBar barra;
    MontarMenus(&barra, QStringLiteral("SF"));

    QMenu *tabela = barra.findChild<QMenu *>(QStringLiteral("Tabela"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(tabela, nullptr);
    EXPECT_EQ(tabela->title(), QStringLiteral("&Tabela"));
    QMenu *pais = tabela->findChild<QMenu *>(QStringLiteral("TabelaPais"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(pais, nullptr);
    EXPECT_EQ(pais->title(), QStringLiteral("País"));
    EXPECT_EQ(ui::tag(pais->menuAction()), 141);
    EXPECT_TRUE(pais->menuAction()->isVisible());

    QAction *edicao = pais->findChild<QAction *>(QStringLiteral("TabelaPaisEdicao"), Qt::FindDirectChildrenOnly);
    QAction *consulta = pais->findChild<QAction *>(QStringLiteral("TabelaPaisConsulta"), Qt::FindDirectChildrenOnly);
    ASSERT_NE(edicao, nullptr);
    ASSERT_NE(consulta, nullptr);
    EXPECT_TRUE(edicao->isEnabled());
    EXPECT_FALSE(consulta->isEnabled());
    edicao->trigger();
    EXPECT_EQ(executadas, 1);

    QAction *limpeza = barra.findChild<QAction *>(QStringLiteral("LimpezaLancamentos"));
    ASSERT_NE(limpeza, nullptr);
    EXPECT_FALSE(limpeza->isVisible());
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
    EXPECT_EQ(barra.findChildren<QMenu *>(QStringLiteral("TabelaPais")).size(), 1);
    EXPECT_FALSE(barra.findChild<QMenu *>(QStringLiteral("TabelaPais"))->menuAction()->isVisible());
    EXPECT_TRUE(barra.findChild<QMenu *>(QStringLiteral("TabelaEstado"))->menuAction()->isVisible());

    // Works budget: no finance tables, but the products (Tag 2) stay.
    MontarMenus(&barra, QStringLiteral("OB"));
    EXPECT_FALSE(barra.findChild<QMenu *>(QStringLiteral("TabelaEstado"))->menuAction()->isVisible());
    EXPECT_TRUE(barra.findChild<QMenu *>(QStringLiteral("Unidade1"))->menuAction()->isVisible());
}

} // namespace
