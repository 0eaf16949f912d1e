// The controls' popup reaches windows through main-menu items, so the operator's menu
// rights govern it; ComponenteEditado names the control while the item runs.
#include "Repositorio/forms/controles/ControlesDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Dataset.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A main window with the items the controls name.
class PrincipalFalsa : public QMainWindow {
public:
    // Two top menus are enough for the lookup tests. The name mnuTabelas is given twice, to a
    // submenu of the first menu and to a plain item of the second, so a search by that name shows
    // which one is met first.
    PrincipalFalsa()
    {
        QMenu *cadastros = menuBar()->addMenu(QStringLiteral("Cadastros"));
        cadastros->setObjectName(QStringLiteral("mnuCadastros"));
        QMenu *tabelas = cadastros->addMenu(QStringLiteral("Tabelas"));
        tabelas->setObjectName(QStringLiteral("mnuTabelas"));
        consulta = tabelas->addAction(QStringLiteral("Categorias..."));
        consulta->setObjectName(QStringLiteral("TabelaCategoriaConsulta"));
        edicao = cadastros->addAction(QStringLiteral("Nova categoria..."));
        edicao->setObjectName(QStringLiteral("TabelaCategoriaEdicao"));
        QMenu *outro = menuBar()->addMenu(QStringLiteral("Outro"));
        repetido = outro->addAction(QStringLiteral("Repetido"));
        repetido->setObjectName(QStringLiteral("mnuTabelas"));
        // Each click stores the item's name and whatever ComponenteEditado holds at that moment.
        // The repeated item is left unconnected, since the tests only compare its address.
        for (QAction *a : {consulta, edicao})
            connect(a, &QAction::triggered, this, [this, a] {
                clicados.append(a->objectName());
                chamador = ComponenteEditado;
            });
    }
    QAction *consulta, *edicao, *repetido;
    QStringList clicados;
    // The control named during the last click, copied here because ComponenteEditado is null again
    // when the trigger returns.
    QWidget *chamador = nullptr;
};

class Popup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The function reads principal at each call, so a test can replace or reset the window
        // without registering again; after a reset it returns null.
        anterior = DefinirFormularioPrincipalDosMenus([this] { return principal.get(); });
    }
    // The function set in SetUp holds this fixture, so the previous one goes back before the
    // fixture is destroyed.
    void TearDown() override { DefinirFormularioPrincipalDosMenus(anterior); }

    // The control belongs to janela and is not loaded here. The caller runs Loaded itself, after
    // setting the events, flags or shared menu that Loaded has to take into account.
    TEdicao *Controle(const QString &lookup, const QString &insert = {})
    {
        auto *e = new TEdicao(&janela);
        e->setObjectName(QStringLiteral("edtCategoria"));
        e->MenuLookup = lookup;
        e->MenuInsert = insert;
        return e;
    }

    std::unique_ptr<PrincipalFalsa> principal = std::make_unique<PrincipalFalsa>();
    TFormularioPrincipalDosMenus anterior;
    QWidget janela;
};

TEST_F(Popup, ItensDoMenuPrincipalPorNomeEmPreOrdem)
{
    // The item's name has capitals and the search does not: case is ignored.
    EXPECT_EQ(ObterItemDoMenu(QStringLiteral("tabelacategoriaconsulta")), principal->consulta);
    // The submenu of the first top menu is met before the item of the second.
    QAction *tabelas = ObterItemDoMenu(QStringLiteral("MNUTABELAS"));
    ASSERT_TRUE(tabelas);
    EXPECT_NE(tabelas, principal->repetido);
    // The name sits on the QMenu, not on the action that opens it, so the search has to look at an
    // action's submenu as well as at the action.
    EXPECT_EQ(tabelas->menu()->objectName(), QStringLiteral("mnuTabelas"));
    EXPECT_EQ(ObterItemDoMenu(QStringLiteral("NaoExiste")), nullptr);
    // The actions of the menus carry no object name of their own, yet an empty name must not match
    // them.
    EXPECT_EQ(ObterItemDoMenu(QString()), nullptr);
    // Without a main window, a name found at the start of this test gives null.
    principal.reset();
    EXPECT_EQ(ObterItemDoMenu(QStringLiteral("TabelaCategoriaConsulta")), nullptr);
}

TEST_F(Popup, PesquisarClicaOItemComOControleEditado)
{
    TEdicao *e = Controle(QStringLiteral("tabelacategoriaconsulta"), QStringLiteral("TabelaCategoriaEdicao"));
    e->Loaded();
    ASSERT_TRUE(e->PopupMenu());
    QStringList itens;
    // One string per entry, as name=text=shortcut. An entry without a shortcut ends in "=", as
    // _Desabilitar_ does.
    for (QAction *a : e->PopupMenu()->actions())
        itens.append(a->objectName() + u'=' + a->text() + u'=' + a->shortcut().toString());
    EXPECT_EQ(itens, (QStringList{QStringLiteral("_NovoRegistro_=Novo registro...=Ins"),
                                  QStringLiteral("_Pesquisar_=Pesquisar=F2"), QStringLiteral("_Desabilitar_=Desabilitar=")}));

    // A trigger runs its handlers before it returns, so the click can be checked on the next line.
    // The recorded name has the item's own capitals, not those of MenuLookup.
    e->ItemDoPopup(QStringLiteral("_Pesquisar_"))->trigger();
    EXPECT_EQ(principal->clicados, QStringList{QStringLiteral("TabelaCategoriaConsulta")});
    EXPECT_EQ(principal->chamador, e);
    EXPECT_EQ(ComponenteEditado, nullptr);
    e->ItemDoPopup(QStringLiteral("_NovoRegistro_"))->trigger();
    EXPECT_EQ(principal->clicados.last(), QStringLiteral("TabelaCategoriaEdicao"));

    e->ItemDoPopup(QStringLiteral("_Desabilitar_"))->trigger();
    EXPECT_FALSE(e->isEnabled());
}

TEST_F(Popup, TeclaF2NoControleComFoco)
{
    TEdicao *e = Controle(QStringLiteral("TabelaCategoriaConsulta"));
    e->Loaded();
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    e->setFocus();
    QTest::keyClick(e, Qt::Key_F2);
    EXPECT_EQ(principal->clicados, QStringList{QStringLiteral("TabelaCategoriaConsulta")});
    principal->consulta->setEnabled(false);
    TEdicao *outro = Controle(QStringLiteral("TabelaCategoriaConsulta"));
    // A child created after its window is shown stays hidden until shown itself, and a hidden
    // widget cannot take the focus.
    outro->show();
    outro->setFocus();
    QTest::keyClick(outro, Qt::Key_F2);
    // Still the one click of the first control; the disabled item adds none.
    EXPECT_EQ(principal->clicados.size(), 1);
}

TEST_F(Popup, ItemQueOOperadorNaoPodeUsarDesabilitaOPopup)
{
    // Three ways for the item to be out of the operator's reach: disabled, hidden, or absent under
    // the name the control asks for.
    struct Caso {
        const char *nome;
        std::function<void(PrincipalFalsa &)> preparar;
    } casos[] = {
        {"desabilitado", [](PrincipalFalsa &p) { p.consulta->setEnabled(false); }},
        {"escondido", [](PrincipalFalsa &p) { p.consulta->setVisible(false); }},
        {"inexistente", [](PrincipalFalsa &p) { p.consulta->setObjectName(QStringLiteral("Outro")); }},
    };
    for (const Caso &c : casos) {
        // A new window for each case, so that neither the change made by the previous one nor its
        // clicks carry over. It must be prepared before Loaded runs.
        principal = std::make_unique<PrincipalFalsa>();
        c.preparar(*principal);
        TEdicao *e = Controle(QStringLiteral("TabelaCategoriaConsulta"));
        e->Loaded();
        QAction *pesquisar = e->ItemDoPopup(QStringLiteral("_Pesquisar_"));
        // The entry stays in the popup and is disabled, not left out.
        ASSERT_TRUE(pesquisar) << c.nome;
        EXPECT_FALSE(pesquisar->isEnabled()) << c.nome;
        // Triggering a disabled action does nothing, so the main menu sees no click.
        pesquisar->trigger();
        EXPECT_TRUE(principal->clicados.isEmpty()) << c.nome;
    }
}

TEST_F(Popup, EventoSubstituiOItemEUmPopupCompartilhadoServeAoPrimeiro)
{
    TEdicao *primeiro = Controle(QString());
    QWidget *chamado = nullptr;
    // The first control has no menu name; the handler alone earns it a Pesquisar entry.
    primeiro->OnMenuLookup.set([&](QObject *) { chamado = ComponenteEditado; });
    auto *comum = new QMenu(&janela);
    comum->addAction(QStringLiteral("Da janela"));
    primeiro->DefinirPopupMenu(comum);
    TEdicao *segundo = Controle(QStringLiteral("TabelaCategoriaConsulta"));
    // Both controls hold the same menu before either is loaded, so the second Loaded meets the
    // entries added by the first.
    segundo->DefinirPopupMenu(comum);
    primeiro->Loaded();
    segundo->Loaded();
    QStringList legendas;
    for (QAction *a : comum->actions())
        legendas.append(a->text());
    // The window's own entry stays first and the control entries appear once, although two
    // controls were loaded. There is no entry for a new record, since neither control names an
    // insert item.
    EXPECT_EQ(legendas, (QStringList{QStringLiteral("Da janela"), QString(), QStringLiteral("Pesquisar"),
                                     QStringLiteral("Desabilitar")}));
    // Reached through the second control, the entry still runs the first one's handler, with the
    // first as ComponenteEditado. The second's menu item is not clicked.
    segundo->ItemDoPopup(QStringLiteral("_Pesquisar_"))->trigger();
    EXPECT_EQ(chamado, primeiro);
    EXPECT_TRUE(principal->clicados.isEmpty());
}

TEST_F(Popup, SemNadaParaOferecerNaoHaPopup)
{
    TEdicao *e = Controle(QString());
    // With no menu names and this flag off no entry is left, and the control then has a null
    // popup, not an empty menu.
    e->EasyEditNotEnabled = false;
    e->Loaded();
    EXPECT_EQ(e->PopupMenu(), nullptr);
}

TEST(ConsultaDaPesquisa, ParametrosCNSPeloTipoDoValor)
{
    // The dataset is never opened and needs no connection: only the parameters found in its SQL
    // are examined.
    db::Dataset d(QStringLiteral("qryLookup"));
    d.setSql(QStringList{QStringLiteral("select * from Categoria where 1 = 1"), QStringLiteral("and Descricao = :CNS_STRING"),
                         QStringLiteral("and Codigo = :CNS_INTEGER"), QStringLiteral("and Data = :CNS_DATETIME")});
    const QDateTime quando(QDate(2024, 12, 31), QTime(10, 30));
    // An empty QVariant means the parameter must be null. One dataset serves all the rows, so each
    // call also has to clear the previous value: after "Bebidas", the row with 7 expects
    // CNS_STRING to be empty again.
    struct Caso {
        QVariant valor;
        QVariant texto, inteiro, data;
    } casos[] = {
        {QStringLiteral("Bebidas"), QStringLiteral("Bebidas"), {}, {}},
        {7, {}, 7, {}},
        {qlonglong(1) << 40, {}, {}, {}},  // beyond 32 bits: no integer
        {quando, {}, {}, quando},
        {QVariant(), {}, {}, {}},
    };
    for (const Caso &c : casos) {
        // True even for the null value, which fills no parameter: the answer tells that the
        // statement has CNS parameters, not that a value was placed.
        EXPECT_TRUE(PassarParametrosDeConsulta(d, c.valor));
        EXPECT_EQ(d.paramByName(QStringLiteral("CNS_STRING")).value(), c.texto) << c.valor.toString().toStdString();
        EXPECT_EQ(d.paramByName(QStringLiteral("CNS_INTEGER")).value(), c.inteiro) << c.valor.toString().toStdString();
        EXPECT_EQ(d.paramByName(QStringLiteral("CNS_DATETIME")).value(), c.data) << c.valor.toString().toStdString();
    }
    db::Dataset semCns;
    semCns.setSql(QStringLiteral("select * from Categoria where Codigo = :CHAVE"));
    EXPECT_FALSE(PassarParametrosDeConsulta(semCns, 1));
}

}
