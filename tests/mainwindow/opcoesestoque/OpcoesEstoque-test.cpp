// The stock, purchasing, sales, decoration, shopping, maintenance and tyre pages of the
// options window, on a real main window connected as the administrator: every control on a
// column of its table, the pages' enabling rules, values applied to their tables, and the
// links that work and those that wait for their editors.
#include "support/JanelaConectada.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/custom/ManutencaoCamposExtras.h"
#include "mainwindow/servicos/CamposDeOpcoes.h"
#include "mainwindow/servicos/OpcoesPaginaEstoque.h"
#include "mainwindow/servicos/OpcoesSF.h"
#include "platform/report/Designer.h"
#include "platform/ui/Modal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

namespace {

// Only the size of this list is compared, with the number of column-based pages found; the names
// say which seven are meant. Adding or removing such a page means changing this list too.
const QStringList kPaginas = {QStringLiteral("tbsEstoque"),   QStringLiteral("tbsCompras"),
                              QStringLiteral("tbsVendas"),    QStringLiteral("tbsDecoracao"),
                              QStringLiteral("tbsShopping"),  QStringLiteral("tbsManutencao"),
                              QStringLiteral("tbsPneu")};

// Owns the options window and reaches its controls by page and object name. A test that must
// change the database before the window reads it calls abrir() and executar() first, then
// abrirOpcoes().
class OpcoesEstoque : public JanelaConectada {
protected:
    void TearDown() override
    {
        // The options window is a child of the main window, so it must go first. If the base class
        // destroyed the parent before this, the parent would delete the child and the unique_ptr
        // would delete it again.
        opcoes.reset();
        // Both options are turned off here as well as in the test that uses them, because a failed
        // ASSERT returns from that test before its own reset.
        DefinirPersonalizacaoCliente(14, false);
        DefinirPersonalizacaoCliente(6, false);
        JanelaConectada::TearDown();
    }
    // The window as the administrator opens it.
    TOpcoesSF &abrirOpcoes()
    {
        // A test may already have opened the main window, or be opening the options for a second
        // time; in both cases the existing one is kept.
        if (!janela)
            abrir();
        // An EXPECT, because gtest's ASSERT macros return without a value and so cannot be used in
        // a function that returns a reference. The text shown to the user so far explains a failed
        // connection.
        EXPECT_NE(ModuloDados, nullptr) << mostrado().toStdString();
        opcoes = std::make_unique<TOpcoesSF>(janela.get());
        opcoes->show();
        return *opcoes;
    }
    // Needs abrirOpcoes() to have run, since opcoes is dereferenced. The search goes through all
    // nested children, so a control inside a group box is found too; an unknown page or name gives
    // null.
    QWidget *controle(const QString &pagina, const QString &nome) const
    {
        QWidget *p = opcoes->Pagina(pagina);
        return p ? p->findChild<QWidget *>(nome) : nullptr;
    }
    // Toggles a check box as a user would. A failed ASSERT here ends only this helper: the calling
    // test carries on with the box not clicked.
    void clicar(const QString &pagina, const QString &coluna) const
    {
        auto *marca = qobject_cast<QCheckBox *>(controle(pagina, coluna));
        ASSERT_NE(marca, nullptr) << coluna.toStdString();
        // Qt ignores click() on a disabled button, so without this check the click would be lost
        // and the failure would appear later, somewhere less clear.
        ASSERT_TRUE(marca->isEnabled()) << coluna.toStdString();
        marca->click();
    }
    static QString nomeDoControle(const TCampoDeOpcao &c) { return NomeDoControleDaOpcao(c); }
    std::unique_ptr<TOpcoesSF> opcoes;
};

TEST_F(OpcoesEstoque, CadaControleEstaNumaColunaDaSuaTabela)
{
    TOpcoesSF &j = abrirOpcoes();
    int paginas = 0;
    // Walks a newly made set of page descriptions and uses each name to find the matching page in
    // the open window, so both must agree on names, titles and fields.
    for (const std::unique_ptr<TPaginaDeOpcoes> &p : CriarPaginasDeOpcoes()) {
        auto *campos = dynamic_cast<TPaginaDeCampos *>(p.get());
        // Pages that are not built from column descriptions have no groups to check and are not
        // counted.
        if (!campos)
            continue;
        ++paginas;
        SCOPED_TRACE(p->Titulo().toStdString());
        QWidget *pagina = j.Pagina(p->Nome());
        ASSERT_NE(pagina, nullptr);
        EXPECT_TRUE(j.PaginaVisivel(pagina));
        EXPECT_EQ(j.pgcOpcoes->tabText(j.pgcOpcoes->indexOf(pagina)), p->Titulo());
        for (const TGrupoDeOpcoes &g : campos->Grupos()) {
            db::DataSource *fonte = FonteDasOpcoes(j, QString::fromLatin1(g.Tabela));
            ASSERT_NE(fonte, nullptr) << g.Tabela;
            // The columns are looked up in the open dataset, so a closed one stops the test here
            // instead of reporting every column as absent.
            ASSERT_TRUE(fonte->dataset()->isActive()) << g.Tabela;
            for (const TCampoDeOpcao &c : g.Campos) {
                // EXPECT rather than ASSERT, so that one run reports every column or control that
                // does not match.
                EXPECT_NE(fonte->dataset()->findField(QString::fromUtf8(c.Coluna)), nullptr)
                    << g.Tabela << "." << c.Coluna;
                EXPECT_NE(pagina->findChild<QWidget *>(nomeDoControle(c)), nullptr) << c.Coluna;
            }
        }
    }
    // Guards the loop itself: if no page passed the cast, nothing above would have been checked
    // and the test would still pass.
    EXPECT_EQ(paginas, kPaginas.size());
    // The seller's box of the commission days has no column and is left out.
    QWidget *decoracao = j.Pagina(QStringLiteral("tbsDecoracao"));
    for (QLabel *rotulo : decoracao->findChildren<QLabel *>())
        EXPECT_NE(rotulo->text(), QStringLiteral("Vendedor:"));
}

TEST_F(OpcoesEstoque, RegrasDeHabilitacaoAcompanhamOClique)
{
    abrir();
    // Every option starts at 'N' before the window opens, so the "antes" values below do not
    // depend on what the database held.
    executar(QStringLiteral("update PARFN set GravarNumeracaoNFPorEstacao = 'N', GerarDPMP = 'N', "
                            "UsarConfrontoPedEnt = 'N'"));
    executar(QStringLiteral("update PEMPRESA set ManutençãoIntegrada = 'N'"));
    enum Estado { Habilitado, Visivel };
    struct Caso {
        const char *pagina, *clique, *controle;
        Estado estado;
        bool antes, depois;
    } casos[] = {
        {"tbsEstoque", "GravarNumeracaoNFPorEstacao", "edtNumeroNotaFiscal", Habilitado, true, false},
        {"tbsEstoque", "GerarDPMP", "lnkModeloDPMP", Habilitado, false, true},
        {"tbsCompras", "UsarConfrontoPedEnt", "grpToleranciaConfronto", Habilitado, false, true},
        {"tbsManutencao", "ManutençãoIntegrada", "pnlManutencaoNaoIntegrada", Visivel, true, false},
    };
    TOpcoesSF &j = abrirOpcoes();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.clique);
        const QString pagina = QString::fromLatin1(c.pagina);
        QWidget *alvo = controle(pagina, QString::fromUtf8(c.controle));
        ASSERT_NE(alvo, nullptr);
        // Uses isHidden() because isVisible() is false for everything on a tab that is not the
        // current one. The target is captured by reference and read afresh at each call.
        auto estado = [&] { return c.estado == Habilitado ? alvo->isEnabled() : !alvo->isHidden(); };
        EXPECT_EQ(estado(), c.antes);
        clicar(pagina, QString::fromUtf8(c.clique));
        EXPECT_EQ(estado(), c.depois);
        // The second click shows that the rule also works backwards, and leaves the option as it
        // was for the next case.
        clicar(pagina, QString::fromUtf8(c.clique));
        EXPECT_EQ(estado(), c.antes);
    }
    // Every box was clicked twice and is back at its first value, yet Apply stays enabled: it
    // follows the fact of editing, not a difference in values.
    EXPECT_TRUE(j.btnAplicar->isEnabled());
}

// "Realizar previsões no pedido" follows the finance page's forecasts as they change.
TEST_F(OpcoesEstoque, PrevisaoNoPedidoSegueAsPrevisoesDoFinanceiro)
{
    TOpcoesSF &j = abrirOpcoes();
    QWidget *pedido = controle(QStringLiteral("tbsCompras"), QStringLiteral("UsarPrevisãoPedido"));
    ASSERT_NE(pedido, nullptr);
    struct Caso {
        const char *previsoes;
        bool habilitado;
    } casos[] = {{"S", true}, {"N", false}, {"P", true}, {"R", false}, {"", false}, {"S", true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.previsoes);
        // The first pass puts the dataset in edit state, which a field needs before it takes a
        // value; later passes normally find it still editing.
        if (j.tblParFN.state() != db::DatasetState::Edit)
            j.tblParFN.edit();
        // The value is written to the field directly, not through a control of the finance page,
        // so the box on the purchasing page has to react to the data changing.
        j.tblParFN.fieldByName(QStringLiteral("UsarPrevisão")).setValue(QString::fromLatin1(c.previsoes));
        EXPECT_EQ(pedido->isEnabled(), c.habilitado);
    }
}

TEST_F(OpcoesEstoque, PainelDoCRMSegueUsarCRMNasInstalacoesQueOPedem)
{
    struct Caso {
        int personalizacao; // 0: neither option
        bool usarVisivel, painelAntes, painelDepois;
    } casos[] = {{0, false, true, true}, {14, true, false, true}, {6, true, false, true}};
    // With 0, the UsarCRM box is hidden and the panel shows although the column is 'N'. With 14 or
    // 6, the box shows and the panel stays hidden until the box is ticked.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.personalizacao);
        executar(QStringLiteral("update PARAMPI set UsarCRM = 'N'"));
        // The option is set before the window is created, so that the page is built with it in
        // force.
        if (c.personalizacao)
            DefinirPersonalizacaoCliente(c.personalizacao, true);
        abrirOpcoes();
        QWidget *usar = controle(QStringLiteral("tbsVendas"), QStringLiteral("UsarCRM"));
        QWidget *painel = controle(QStringLiteral("tbsVendas"), QStringLiteral("pnlCRM"));
        ASSERT_NE(usar, nullptr);
        ASSERT_NE(painel, nullptr);
        EXPECT_EQ(!usar->isHidden(), c.usarVisivel);
        EXPECT_EQ(!painel->isHidden(), c.painelAntes);
        if (c.usarVisivel)
            clicar(QStringLiteral("tbsVendas"), QStringLiteral("UsarCRM"));
        EXPECT_EQ(!painel->isHidden(), c.painelDepois);
        // Each case needs a window built under its own option, so this one is destroyed before the
        // option is turned off. The main window stays open for the next round.
        opcoes.reset();
        if (c.personalizacao)
            DefinirPersonalizacaoCliente(c.personalizacao, false);
    }
}

TEST_F(OpcoesEstoque, ValoresAplicadosChegamASuasTabelas)
{
    abrir();
    struct Marca {
        const char *pagina, *coluna, *tabela;
    } marcas[] = {
        {"tbsEstoque", "UsarLocalPorItem", "PARFN"},
        {"tbsEstoque", "PedirBemConsumidor", "PEMPRESA"},
        {"tbsCompras", "UsarTabelaDePrecoDeCompra", "PEMPRESA"},
        {"tbsVendas", "UsarFretePorItem", "PARFN"},
        {"tbsDecoracao", "NaoUsarCor", "PARAMPI"},
        {"tbsManutencao", "SempreBuscarMarcacao", "PARFROTA"},
    };
    // Starting from 'N' means that an 'S' read at the end can only come from the clicks and Apply.
    for (const Marca &m : marcas)
        executar(QStringLiteral("update %1 set %2 = 'N'").arg(QLatin1String(m.tabela), QString::fromUtf8(m.coluna)));
    TOpcoesSF &j = abrirOpcoes();
    // Opening the window and loading its values must not count as a change.
    EXPECT_FALSE(j.btnAplicar->isEnabled());
    for (const Marca &m : marcas)
        clicar(QString::fromLatin1(m.pagina), QString::fromUtf8(m.coluna));

    // A list stores the code of the text chosen, a text box what was typed.
    auto *dia = qobject_cast<QComboBox *>(controle(QStringLiteral("tbsDecoracao"), QStringLiteral("cbxDIASEMPGDEC")));
    ASSERT_NE(dia, nullptr);
    const int quarta = dia->findText(QStringLiteral("3 - Quarta"));
    ASSERT_GE(quarta, 0);
    dia->setCurrentIndex(quarta);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(), so
    // the signal is sent by hand to complete the imitation.
    emit dia->activated(quarta);
    auto *garantia = qobject_cast<QLineEdit *>(controle(QStringLiteral("tbsDecoracao"), QStringLiteral("edtGARANTIA")));
    ASSERT_NE(garantia, nullptr);
    garantia->setFocus();
    // Selecting the old text makes the typed "90" replace it; otherwise the digits would join
    // whatever was already in the box.
    garantia->selectAll();
    QTest::keyClicks(garantia, QStringLiteral("90"));
    auto *destino =
        qobject_cast<QLineEdit *>(controle(QStringLiteral("tbsEstoque"), QStringLiteral("edtCFOPTransferenciaDestino")));
    ASSERT_NE(destino, nullptr);
    destino->setFocus();
    QTest::keyClicks(destino, QStringLiteral("1.152"));
    EXPECT_TRUE(j.btnAplicar->isEnabled());
    // click() does not move the focus, so what was typed last has to be saved even though its box
    // has not been left by the keyboard.
    j.btnAplicar->click();
    // Apply going back to disabled is the sign that the save succeeded; if it did not, the
    // messages shown are printed.
    EXPECT_FALSE(j.btnAplicar->isEnabled()) << mostrado().toStdString();

    // Read back by query rather than from the window's datasets, so the test proves that the
    // values reached the tables.
    for (const Marca &m : marcas)
        EXPECT_EQ(valor(QStringLiteral("select %1 from %2").arg(QString::fromUtf8(m.coluna), QLatin1String(m.tabela)))
                      .toString(),
                  QStringLiteral("S"))
            << m.coluna;
    // The list entry "3 - Quarta" is stored as its code alone, "3".
    EXPECT_EQ(valor(QStringLiteral("select DIASEMPGDEC from PARAMPI")).toString(), QStringLiteral("3"));
    EXPECT_EQ(valor(QStringLiteral("select GARANTIA from PARAMPI")).toInt(), 90);
    // Trimmed because a fixed-width column may return the text padded with spaces.
    EXPECT_EQ(valor(QStringLiteral("select CFOPTransferenciaDestino from PARFN")).toString().trimmed(),
              QStringLiteral("1.152"));
}

// A lookup over a table of a later module waits, disabled, with the reason as its hint; one
// over a table the database holds works.
TEST_F(OpcoesEstoque, PesquisasSobreTabelasQueExistem)
{
    abrir();
    // Inserted before the window opens, so that the category is there for the lookup used further
    // down.
    executar(QStringLiteral("insert into EVENTO (DESCEVENTO, CONTAEV, Inativo) values ('Aluguel', '101', 'N')"));
    struct Caso {
        const char *pagina, *controle;
        bool habilitado;
    } casos[] = {
        {"tbsShopping", "cbxCatAluguelMínimo", true}, {"tbsDecoracao", "cbxCRVISTA", true},
        {"tbsPneu", "cbxServRecapagem", true},        {"tbsEstoque", "cbxConsDirCoddoc", true},
        {"tbsEstoque", "cbxCFOPTransferencia", true}, {"tbsVendas", "cbxAcaoPadrao", true},
        {"tbsManutencao", "cbxCompartimentoPadrao", true},
        {"tbsCompras", "cbxSetorMapaCotação", true},
    };
    abrirOpcoes();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.controle);
        QWidget *w = controle(QString::fromLatin1(c.pagina), QString::fromUtf8(c.controle));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->isEnabled(), c.habilitado);
        // Compares two booleans, so it checks both directions: a disabled lookup must carry the
        // hint and an enabled one must not.
        EXPECT_EQ(w->toolTip().startsWith(QStringLiteral("Indisponível")), !c.habilitado) << w->toolTip().toStdString();
    }
    // A category chosen by its description stores its code (kept without the mask's literals).
    TOpcoesSF &j = *opcoes;
    auto *aluguel = qobject_cast<QComboBox *>(controle(QStringLiteral("tbsShopping"), QStringLiteral("cbxCatAluguelMínimo")));
    ASSERT_NE(aluguel, nullptr);
    // Only an editable combo box has a line edit, and the description is typed into it.
    ASSERT_NE(aluguel->lineEdit(), nullptr);
    aluguel->lineEdit()->selectAll();
    QTest::keyClicks(aluguel, QStringLiteral("Aluguel"));
    QFocusEvent saida(QEvent::FocusOut);
    // Nothing here moves the focus away, so the event of leaving the box is sent directly, to let
    // the typed description be settled before Apply.
    QApplication::sendEvent(aluguel, &saida);
    j.btnAplicar->click();
    EXPECT_FALSE(j.btnAplicar->isEnabled()) << mostrado().toStdString();
    // The description "Aluguel" was typed, and CONTAEV of its row, "101", is what must be stored.
    EXPECT_EQ(valor(QStringLiteral("select CatAluguelMínimo from PARFN")).toString().trimmed(), QStringLiteral("101"));
    // The page's other controls still work.
    EXPECT_TRUE(controle(QStringLiteral("tbsEstoque"), QStringLiteral("UsarLocalPorItem"))->isEnabled());
}

TEST_F(OpcoesEstoque, LinksSemEditorFicamDesabilitadosComDica)
{
    abrir();
    struct Caso {
        const char *pagina, *link, *marca;
    } casos[] = {
        {"tbsDecoracao", "lnkModeloEtiquetaFragil", nullptr},
        {"tbsManutencao", "pnlIntMan", nullptr},
        {"tbsManutencao", "pnlSeqMan", nullptr},
    };
    abrirOpcoes();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.link);
        const QString pagina = QString::fromLatin1(c.pagina);
        // Kept as a plain QWidget because the names cover both a link and panels.
        QWidget *w = controle(pagina, QString::fromLatin1(c.link));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isEnabled());
        EXPECT_FALSE(w->toolTip().isEmpty());
        // Ticking the option does not bring an editor that is not there.
        if (c.marca) {
            clicar(pagina, QString::fromUtf8(c.marca));
            EXPECT_FALSE(w->isEnabled());
        }
    }
}

// Each "Editar" beside an option of extra columns opens that table's columns (from its first
// extra column on) in their dialog; the product's are characteristics, which can be altered.
TEST_F(OpcoesEstoque, EditarAbreOsCamposExtrasDaTabelaDaOpcao)
{
    abrir();
    // Gives the sales table an extra column before the window opens; this is the "Cor" expected as
    // the first column in the second case.
    executar(QStringLiteral("alter table DOCRECVendaX add Cor varchar(10)"));
    // An empty primeira expects a dialog with no columns listed, while a null one leaves the first
    // column unchecked. alterar tells whether the button for altering a column must be shown.
    struct Caso {
        const char *pagina, *link, *titulo, *primeira;
        bool alterar;
    } casos[] = {
        {"tbsEstoque", "lnkEditarEspecificacao", "Especificação", "Peso", false},
        {"tbsEstoque", "lnkEditarExtrasVenda", "Venda", "Cor", false},
        {"tbsCompras", "lnkEditarExtrasRequisicao", "Requisição de materiais", "", false},
        {"tbsCompras", "lnkEditarExtrasProduto", "Produto", nullptr, true},
        {"tbsVendas", "lnkEditarExtrasOrcamento", "Orçamento", "", false},
        {"tbsVendas", "lnkEditarExtrasPedVenda", "Pedido de venda", "", false},
    };
    abrirOpcoes();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.link);
        auto *link = qobject_cast<QLabel *>(controle(QString::fromLatin1(c.pagina), QString::fromLatin1(c.link)));
        ASSERT_NE(link, nullptr);
        EXPECT_TRUE(link->isEnabled());
        QStringList visto;
        // Stands in for the user while it is in scope: each modal window is handed to this
        // function, which records what it shows and returns 0 as its result.
        ui::ScopedModalRunner executor([&](QWidget *w) {
            auto *d = qobject_cast<TManutencaoCamposExtras *>(w);
            // Any other dialog is dismissed without being recorded, so visto stays empty and the
            // comparison below fails.
            if (!d)
                return 0;
            // The flag is kept as "1" or "0", to match QString::number(c.alterar) in the expected
            // list.
            visto << d->windowTitle() << QString::number(!d->btnAlterar->isHidden());
            if (c.primeira)
                visto << (d->lstColunas->topLevelItemCount() ? d->lstColunas->topLevelItem(0)->text(0) : QString());
            EXPECT_EQ(d->parentWidget(), opcoes.get());
            return 0;
        });
        emit link->linkActivated(QStringLiteral("#"));
        QStringList esperado{QStringLiteral("Campos: Manutenção da tabela [") + QString::fromUtf8(c.titulo) + u']',
                             QString::number(c.alterar)};
        if (c.primeira)
            esperado << QString::fromUtf8(c.primeira);
        // For the sales link the list is "Campos: Manutenção da tabela [Venda]", "0", "Cor".
        // Comparing whole lists also fails if the dialog opened twice or not at all.
        EXPECT_EQ(visto, esperado);
    }
    // Nothing was reported while the dialogs opened, so the message checked at the end comes from
    // the refusal.
    EXPECT_EQ(mostrado(), QString());

    // Someone else is refused before the dialog opens.
    const QString operador = ModuloDados->UsuarioOperador;
    ModuloDados->UsuarioOperador = QStringLiteral("caixa");
    bool abriu = false;
    ui::ScopedModalRunner executor([&](QWidget *w) {
        // Once true it stays true, even if another modal window, such as the one with the refusal,
        // comes afterwards.
        abriu = abriu || qobject_cast<TManutencaoCamposExtras *>(w);
        return 0;
    });
    emit qobject_cast<QLabel *>(controle(QStringLiteral("tbsVendas"), QStringLiteral("lnkEditarExtrasPedVenda")))
        ->linkActivated(QStringLiteral("#"));
    ModuloDados->UsuarioOperador = operador;
    EXPECT_FALSE(abriu);
    EXPECT_TRUE(mostrado().contains(QStringLiteral("Somente um administrador pode editar os campos extras"))) << mostrado().toStdString();
}

TEST_F(OpcoesEstoque, ModeloDoDPMPAbreODesignerNoCampoDoPARFN)
{
    abrir();
    // The link is enabled only while GerarDPMP is on, so the option is set before the window
    // opens. Ticking the box instead would enable Apply and spoil the last check.
    executar(QStringLiteral("update PARFN set GerarDPMP = 'S'"));
    TOpcoesSF &j = abrirOpcoes();
    auto *link = qobject_cast<QLabel *>(controle(QStringLiteral("tbsEstoque"), QStringLiteral("lnkModeloDPMP")));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isEnabled());
    int designers = 0;
    int outras = 0;
    {
        // Counts the designer apart from any other modal window, so an unexpected dialog is
        // noticed as well. The enclosing block ends the runner's work before the results are
        // checked.
        ui::ScopedModalRunner executor([&](QWidget *w) {
            if (qobject_cast<report::Designer *>(w))
                ++designers;
            else
                ++outras;
            // Cancel is the answer given to every window, which leaves the designer without
            // saving.
            return int(ui::ModalResult::Cancel);
        });
        emit link->linkActivated(QStringLiteral("#"));
    }
    EXPECT_EQ(designers, 1) << mostrado().toStdString();
    EXPECT_EQ(outras, 0) << mostrado().toStdString();
    EXPECT_TRUE(mostrado().isEmpty()) << mostrado().toStdString();
    // Leaving the designer without saving leaves the field and the window unchanged.
    EXPECT_TRUE(j.tblParFN.fieldByName(QStringLiteral("ModeloArquivoDPMP")).isNull());
    EXPECT_FALSE(j.btnAplicar->isEnabled());
}

}
