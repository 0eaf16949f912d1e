// The product groups as a tree under the company's mask, opened from the menu: the code "Nova"
// proposes, the codes refused as typed, the groups that may not be deleted, and the codes the
// mask has no place for; and the group editor that takes any code with its details.
#include "PD/grupos/EdicaoGrupoProdutos.h"
#include "PD/grupos/GruposPorNiveis.h"

#include "PD/RegistroPD.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "database/procedures/Numeracao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "masterdata/categorias/ArvoreDeNiveis.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace grupos_teste {

// Opens the two product-group windows from the menu, as a user would, and checks what they show
// and what they store. The tree window cuts each code into levels by the company's mask, and
// selecting a node loads that group's details; the other editor takes codes without a mask.
// Refusals reach the tests as exceptions caught by Recusa, questions are answered from the
// presenter's queue, and the text of error windows is gathered in erros. Company settings and
// options must be stored before a window is opened, and a window must be deleted before another of
// its type is asked for.
class GruposDeProdutos : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarProcedimentosDeNumeracao();
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The mask has one character for the first level and two for the second, so 101 reads as
        // 1.01. The parameters are opened again to hold it.
        Sql(QStringLiteral("update PEMPRESA set MascGrupo = 'X.XX'"));
        ModuloDados->ParametrosEmpresa.close();
        ModuloDados->ParametrosEmpresa.open();
        RegistrarPD();
    }
    // The windows go first, with the datasets they own, then the query module, then the base
    // fixture.
    void TearDown() override
    {
        // a window may own another: each is deleted only while it still lives
        QList<QPointer<QWidget>> janelas;
        // The windows are gathered before any is deleted, since deleting one changes the list of
        // top-level widgets.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TEdicaoDeGruposDeProdutos *>(w) || qobject_cast<TEdicaoGrupoProdutos *>(w))
                janelas << w;
        // If a window went together with its owner, its QPointer is null by now, and deleting null
        // does nothing.
        for (const QPointer<QWidget> &w : janelas)
            delete w.data();
        LiberarMDConsultas();
        ModuloConectado::TearDown();
    }
    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // The argument starts at the table name and may carry a where clause.
    static int Contar(const QString &sql)
    {
        db::Dataset d(QStringLiteral("contagem"));
        d.setConnection(&ModuloDados->Empresa);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select count(*) from ") + sql);
        d.open();
        return d.field(0).asInteger();
    }
    // A single arg() fills both places of %1, so code 101 is described as "Grupo 101".
    static void Grupos(std::initializer_list<const char *> codigos)
    {
        for (const char *c : codigos)
            Sql(QStringLiteral("insert into TIPREF (TIPREF, DESCTIPO) values ('%1', 'Grupo %1')").arg(QString::fromLatin1(c)));
    }
    // Runs the menu item and returns the first top-level window of type T, which may be one left
    // from an earlier call. It returns null after recording a failure, so callers assert on the
    // result before using it.
    template <class T>
    T *PeloMenu(const char *item)
    {
        QAction acao;
        // An ASSERT can't be used here, because it returns without a value and this function
        // returns a pointer.
        EXPECT_TRUE(ExecutarItemDoMenu(QString::fromLatin1(item), &acao));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *j = qobject_cast<T *>(w))
                return j;
        // The messages and error texts collected so far go into the failure, to tell why no window
        // appeared.
        ADD_FAILURE() << presenter.texts().join(u'\n').toStdString() << erros.join(u'\n').toStdString();
        return nullptr;
    }
    // The message an action raised, as the window's error boundary would show it.
    template <class F>
    static QString Recusa(F &&f)
    {
        // An empty result means that the action was accepted. Exceptions of other types pass
        // through and fail the test.
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
    QStringList erros;
    // Answers modal windows with Cancel so that none waits for a user. It writes to erros and is
    // therefore declared after it: members are destroyed in reverse order, so the list outlives
    // the runner.
    ui::ScopedModalRunner janelasDeErro{[this](QWidget *w) {
        if (auto *e = qobject_cast<TMostrarException *>(w))
            erros << e->edtErro->toPlainText();
        return int(ui::ModalResult::Cancel);
    }};
};

TEST_F(GruposDeProdutos, ArvoreSegueAMascaraENovaPropoeOProximoIrmao)
{
    Grupos({"1", "101", "105", "2"});
    auto *j = PeloMenu<TEdicaoDeGruposDeProdutos>("GrupoDeProdutoEdicao");
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Grupos de produtos: Edição"));
    // Each level's mask includes the levels above it: X.XX gives 9 and then 9.99.
    EXPECT_EQ(j->MascarasDosNiveis(), (QStringList{QStringLiteral("9"), QStringLiteral("9.99")}));
    TArvoreDeNiveis &arvore = *j->grdContas;
    // 1 and 2 are the roots, and 101 and 105 hang under 1.
    ASSERT_EQ(arvore.topLevelItemCount(), 2);
    ASSERT_EQ(arvore.topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(arvore.topLevelItem(0)->child(1)->text(0), QStringLiteral("1.05 - Grupo 105"));

    // the last of group 1 is 1.05: "Nova" at that level proposes 106
    arvore.setCurrentItem(arvore.ItemDoCodigo(QStringLiteral("101")));
    // The proposal follows the highest sibling, not the selected node or the first gap: with 101
    // selected and 105 the last, it is 106, although 102 to 104 are free.
    j->btnNova->click();
    EXPECT_EQ(j->qryGrupos.state(), db::DatasetState::Insert);
    EXPECT_EQ(j->qryGrupos.fieldByName(QStringLiteral("TIPREF")).asString(), QStringLiteral("106"));
    j->qryGrupos.fieldByName(QStringLiteral("DESCTIPO")).setValue(QStringLiteral("Tintas"));
    // The proposed code is saved untouched; afterwards the tree stands on the new group.
    j->btnAplicar->click();
    EXPECT_EQ(Contar(QStringLiteral("TIPREF where TIPREF = '106' and DESCTIPO = 'Tintas'")), 1);
    EXPECT_EQ(arvore.CodigoAtual(), QStringLiteral("106"));

    // without a node selected nothing is proposed
    arvore.setCurrentItem(nullptr);
    j->btnNova->click();
    EXPECT_TRUE(j->qryGrupos.fieldByName(QStringLiteral("TIPREF")).isNull());
}

// Beside the tree the selected group's characteristics (by name) and its ICMS exceptions, as
// stored and read only; outside production the tab is the characteristics alone, and the ICMS
// tab shows only when ICMS is worked out by state.
TEST_F(GruposDeProdutos, CaracteristicasDoGrupoSelecionado)
{
    Grupos({"1", "101", "2"});
    Sql(QString::fromUtf8("insert into [Características] ([idCaracterísticas], idTabela, Nome) values (1, 'Produto', 'Largura'), "
                          "(2, 'Produto', 'Altura'), (3, 'Produto', 'Cor')"));
    // Group 1 has Largura and Altura, its child 101 has only Cor, and group 2 has none.
    Sql(QString::fromUtf8("insert into CaracGrupo ([idCaracterísticas], Grupo) values (1, '1'), (2, '1'), (3, '101')"));
    // Group 1 does have a variable, so the hidden grid checked below is not hidden for lack of
    // rows.
    Sql(QStringLiteral("insert into VARIAVEL (TIPREF, VARIAVEL, FORMCOMP) values ('1', 'L', 'LARGURA * 2')"));
    // Keeps the dataset's own order, so comparing the lists checks the sorting too.
    const auto nomes = [](db::Dataset &d, const char *campo) {
        QStringList n;
        for (d.first(); !d.eof(); d.next())
            n << d.fieldByName(QString::fromLatin1(campo)).asString().trimmed();
        return n;
    };
    auto *j = PeloMenu<TEdicaoDeGruposDeProdutos>("GrupoDeProdutoEdicao");
    ASSERT_NE(j, nullptr);
    QWidget *producao = j->pgcGrupo->findChild<QWidget *>(QStringLiteral("tbsProducao"));
    QWidget *icms = j->pgcGrupo->findChild<QWidget *>(QStringLiteral("tbsICMS"));
    EXPECT_EQ(j->pgcGrupo->tabText(j->pgcGrupo->indexOf(producao)), QString::fromUtf8("Características"));
    EXPECT_TRUE(j->pgcGrupo->isTabVisible(j->pgcGrupo->indexOf(producao)));
    // isHidden tells whether the grid itself was hidden; isVisible would also depend on its tab
    // and window being shown.
    EXPECT_TRUE(j->grdVariaveis->isHidden());
    EXPECT_FALSE(j->grdCaracteristicas->isHidden());
    EXPECT_FALSE(j->pgcGrupo->isTabVisible(j->pgcGrupo->indexOf(icms)));
    EXPECT_EQ(j->grdCaracteristicas->editTriggers(), QAbstractItemView::NoEditTriggers);

    TArvoreDeNiveis &arvore = *j->grdContas;
    struct Caso {
        const char *grupo;
        QStringList caracteristicas;
    };
    // Altura comes before Largura although its id is higher, so the order is by name. 101 lists
    // only Cor: a child does not show what its parent has.
    for (const Caso &c : {Caso{"1", {"Altura", "Largura"}}, Caso{"101", {"Cor"}}, Caso{"2", {}}}) {
        arvore.setCurrentItem(arvore.ItemDoCodigo(QString::fromLatin1(c.grupo)));
        EXPECT_EQ(nomes(j->qryCaracGrupo, "Nome"), c.caracteristicas) << c.grupo;
    }
    // a new group shows none
    j->btnNova->click();
    EXPECT_TRUE(j->qryCaracGrupo.isEmpty());
    // The group started by "Nova" is given up before its window is deleted.
    j->qryGrupos.cancel();
    // Without this PeloMenu could return the old window, built before the setting below was
    // changed.
    delete j;

    // by state: the exceptions tab with the group's rows
    Sql(QStringLiteral("update PARFN set CalcularICMSPorEstados = 'S'"));
    // Opened again so that the next window finds the new ICMS setting.
    ModuloDados->ParametrosEmpresa.close();
    ModuloDados->ParametrosEmpresa.open();
    Sql(QString::fromUtf8("insert into [TIPREFExceçãoICMS] (TIPREF, UFOrigem, UFDestino, AliquotaICMS) values ('1', 'MG', 'SP', 12)"));
    j = PeloMenu<TEdicaoDeGruposDeProdutos>("GrupoDeProdutoEdicao");
    ASSERT_NE(j, nullptr);
    EXPECT_TRUE(j->pgcGrupo->isTabVisible(j->pgcGrupo->indexOf(j->pgcGrupo->findChild<QWidget *>(QStringLiteral("tbsICMS")))));
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("1")));
    EXPECT_EQ(nomes(j->qryExcecaoICMS, "UFDestino"), QStringList{QStringLiteral("SP")});
}

TEST_F(GruposDeProdutos, CodigoDigitadoSegueOsNiveisEOPai)
{
    Grupos({"1"});
    auto *j = PeloMenu<TEdicaoDeGruposDeProdutos>("GrupoDeProdutoEdicao");
    ASSERT_NE(j, nullptr);
    j->btnNova->click();
    // The code is checked when the field gets its value, before any post, so one insert serves all
    // the cases.
    db::Field &codigo = j->qryGrupos.fieldByName(QStringLiteral("TIPREF"));
    // Under X.XX a complete code has one or three characters. 15 stops inside the second level,
    // 1011 has one character too many, 201 is complete but has no group 2 above it, and 102 fits
    // under group 1.
    const struct {
        const char *codigo, *erro;
    } casos[] = {
        {"", "A conta não foi preenchida"},
        {"15", "Nível 2 não foi preenchido corretamente"},       // 1.5
        {"201", "Grupo de nível anterior não existe"},           // 2.01 without group 2
        {"1011", "Nível 3 não foi preenchido corretamente"},     // past the mask
        {"102", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const QString recusa = Recusa([&] { codigo.setValue(QString::fromLatin1(c.codigo)); });
        EXPECT_EQ(recusa, c.erro ? QString::fromUtf8(c.erro) : QString());
    }
}

TEST_F(GruposDeProdutos, GrupoComFilhosOuEmUsoNaoEExcluido)
{
    // Each group has its part: 1 has children, 102 gets a product, 103 gets a characteristic, and
    // 104 is a leaf that nothing uses.
    Grupos({"1", "101", "102", "103", "104", "2"});
    Sql(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT, UNIDADE, Tipo, TIPREF) values (1, 'P', 'Parafuso', 'UN', 'G', '102')"));
    Sql(QString::fromUtf8("insert into [Características] ([idCaracterísticas], idTabela, Nome) values (1, 'Produto', 'Largura')"));
    Sql(QString::fromUtf8("insert into CaracGrupo ([idCaracterísticas], Grupo) values (1, '103')"));
    auto *j = PeloMenu<TEdicaoDeGruposDeProdutos>("GrupoDeProdutoEdicao");
    ASSERT_NE(j, nullptr);
    TArvoreDeNiveis &arvore = *j->grdContas;
    const struct {
        const char *codigo, *erro;
    } casos[] = {
        {"1", "Conta não pode ser excluída porque é raiz de outras contas"},
        {"102", "Grupo não pode ser excluído porque está sendo usado por produtos (1 registro)"},
        {"103", "Grupo não pode ser excluído porque está sendo usado por características (1 registro)"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        arvore.setCurrentItem(arvore.ItemDoCodigo(QString::fromLatin1(c.codigo)));
        // The handler is called directly so that its exception reaches Recusa.
        EXPECT_EQ(Recusa([&] { j->grdGruposExcluirClick(); }), QString::fromUtf8(c.erro));
    }
    // All six groups are still there after the three refusals.
    EXPECT_EQ(Contar(QStringLiteral("TIPREF")), 6);

    // a free leaf asks first, No being the default
    arvore.setCurrentItem(arvore.ItemDoCodigo(QStringLiteral("104")));
    // Assigning replaces the whole queue, so this answer is the next one taken.
    presenter.answers = {ui::ModalResult::No};
    j->grdGruposExcluirClick();
    // back() on an empty list is undefined, so the test stops here if no question was asked.
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.back().message.defaultButton, ui::ModalResult::No);
    EXPECT_EQ(presenter.shown.back().message.text, QString::fromUtf8("Você confirma a exclusão da conta \"1.04 - Grupo 104\" ?"));
    EXPECT_EQ(Contar(QStringLiteral("TIPREF where TIPREF = '104'")), 1);
    presenter.answers = {ui::ModalResult::Yes};
    j->grdGruposExcluirClick();
    EXPECT_EQ(Contar(QStringLiteral("TIPREF where TIPREF = '104'")), 0);
    // The node leaves the tree along with the row.
    EXPECT_EQ(arvore.ItemDoCodigo(QStringLiteral("104")), nullptr);
}

TEST_F(GruposDeProdutos, CodigosForaDaMascaraSaoListadosAParte)
{
    // 301 has the right length but no group 3 above it, and ABCDEFG is longer than the mask
    // allows.
    Grupos({"1", "101", "ABCDEFG", "301"});
    auto *j = PeloMenu<TEdicaoDeGruposDeProdutos>("GrupoDeProdutoEdicao");
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->grdContas->ItemDoCodigo(QStringLiteral("301")), nullptr);
    ASSERT_EQ(j->lstForaDaMascara->count(), 2);
    // The list is by code: 301 comes first although it was inserted last.
    EXPECT_EQ(j->lstForaDaMascara->item(0)->text(), QStringLiteral("301 - Grupo 301"));
    EXPECT_EQ(j->lstForaDaMascara->item(1)->text(), QStringLiteral("ABCDEFG - Grupo ABCDEFG"));
}

TEST_F(GruposDeProdutos, UmaTabelaVaziaAbreComUmGrupoNovo)
{
    // No group was inserted, so the window has no node to select and starts on a new record.
    auto *j = PeloMenu<TEdicaoDeGruposDeProdutos>("GrupoDeProdutoEdicao");
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->qryGrupos.state(), db::DatasetState::Insert);
    // With no code outside the mask the side list is not shown at all.
    EXPECT_TRUE(j->lstForaDaMascara->isHidden());
}

// The alphanumeric editor: any code of up to 10 characters, the characteristics saved with the
// group, the variables only with production selected, the ICMS tab only by state.
TEST_F(GruposDeProdutos, EditorAlfanumericoGravaOGrupoComSuasCaracteristicas)
{
    Sql(QString::fromUtf8("insert into [Características] ([idCaracterísticas], idTabela, Nome) values (7, 'Produto', 'Largura')"));
    auto *j = PeloMenu<TEdicaoGrupoProdutos>("GrupoProdutosEdicao");
    ASSERT_NE(j, nullptr);
    EXPECT_EQ(j->windowTitle(), QString::fromUtf8("Grupo de produtos: Edição"));
    EXPECT_FALSE(j->ProducaoLigada());
    EXPECT_EQ(j->pgcGrupo->tabText(j->pgcGrupo->indexOf(j->Aba(QString::fromUtf8("Produção")))), QString::fromUtf8("Características"));
    EXPECT_TRUE(j->grdVariaveis->isHidden());
    EXPECT_FALSE(j->AbaVisivel(QStringLiteral("ICMS")));
    j->btnIncluirClick();
    // Exactly ten characters, the longest code the editor takes, with letters and a hyphen that
    // the tree's mask has no place for.
    j->TabelaEdicao.fieldByName(QStringLiteral("TIPREF")).setValue(QStringLiteral("TINTAS-ACR"));
    j->TabelaEdicao.fieldByName(QStringLiteral("DESCTIPO")).setValue(QStringLiteral("Tintas acrílicas"));
    // The characteristic is added while its group is still unsaved. The test never sets Grupo, yet
    // the stored row must carry the group's code.
    j->qryCaracGrupo.append();
    j->qryCaracGrupo.fieldByName(QString::fromUtf8("idCaracterísticas")).setValue(7);
    j->qryCaracGrupo.post();
    // Only the id was given; the name is found from it.
    EXPECT_EQ(j->qryCaracGrupo.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Largura"));
    QString mensagem;
    // A failed save is reported through the message, so an empty one is checked before the tables
    // are counted.
    j->GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    EXPECT_EQ(Contar(QStringLiteral("TIPREF where TIPREF = 'TINTAS-ACR'")), 1);
    EXPECT_EQ(Contar(QString::fromUtf8("CaracGrupo where Grupo = 'TINTAS-ACR' and [idCaracterísticas] = 7")), 1);
}

TEST(AliquotaST, MensagemSoEntreEstadosDiferentes)
{
    // Equal states give no message, whether for a group or a product; case and trailing spaces
    // don't make them differ.
    EXPECT_TRUE(pd::MensagemDaAliquotaST(QStringLiteral("MG"), QStringLiteral("MG"), true).isEmpty());
    EXPECT_TRUE(pd::MensagemDaAliquotaST(QStringLiteral("sp "), QStringLiteral("SP"), false).isEmpty());
    // The last argument picks the wording: true speaks of a group, false of a product.
    const QString grupo = pd::MensagemDaAliquotaST(QStringLiteral("SP"), QStringLiteral("MG"), true);
    EXPECT_TRUE(grupo.startsWith(QString::fromUtf8("O campo Alíq. ICMS ST deve ser informado quando um grupo de produtos tem")));
    const QString produto = pd::MensagemDaAliquotaST(QStringLiteral("SP"), QStringLiteral("MG"), false);
    EXPECT_TRUE(produto.startsWith(QString::fromUtf8("O campo Alíq. ICMS ST deve ser informado quando um produto tem")));
    EXPECT_TRUE(produto.endsWith(QStringLiteral("preenchidos com o estado destino")));
}

}

namespace grupos_teste {

// "Tipo" takes a new type unless its list is closed; a type taken is offered after the save.
TEST_F(GruposDeProdutos, TipoNovoSoComAListaAberta)
{
    Sql(QStringLiteral("insert into TIPREF (TIPREF, DESCTIPO, Tipo) values ('A', 'Grupo A', 'Tinta')"));
    // The option is stored before the window opens, and the window is deleted and opened again for
    // the second setting.
    ModuloDados->GravarOpcoes(QStringLiteral("EdicaoGrupoProdutos"), {QString::fromUtf8("cbxTipo=Não permitir mais opções")});
    {
        auto *j = PeloMenu<TEdicaoGrupoProdutos>("GrupoProdutosEdicao");
        ASSERT_NE(j, nullptr);
        bool aceitar = true;
        // The flag starts as the opposite of the expected answer, here and below, so a handler
        // that left it alone would fail the test.
        j->cbxTipo->OnNotInList(j->cbxTipo, QStringLiteral("Esmalte"), aceitar);
        EXPECT_FALSE(aceitar);
        EXPECT_FALSE(j->AtualizarTipos);
        delete j;
    }
    ModuloDados->GravarOpcoes(QStringLiteral("EdicaoGrupoProdutos"), {QStringLiteral("cbxTipo=Permitir mais opções")});
    auto *j = PeloMenu<TEdicaoGrupoProdutos>("GrupoProdutosEdicao");
    ASSERT_NE(j, nullptr);
    // Only Tinta is on offer, taken from group A.
    EXPECT_EQ(j->qryTipo.recordCount(), 1);
    bool aceitar = false;
    j->btnIncluirClick();
    j->cbxTipo->OnNotInList(j->cbxTipo, QStringLiteral("Esmalte"), aceitar);
    EXPECT_TRUE(aceitar);
    // Accepting the type only sets this flag; the list of types is read again when the group is
    // saved.
    EXPECT_TRUE(j->AtualizarTipos);
    j->TabelaEdicao.fieldByName(QStringLiteral("TIPREF")).setValue(QStringLiteral("B"));
    j->TabelaEdicao.fieldByName(QStringLiteral("DESCTIPO")).setValue(QStringLiteral("Grupo B"));
    j->TabelaEdicao.fieldByName(QStringLiteral("Tipo")).setValue(QStringLiteral("Esmalte"));
    QString mensagem;
    j->GravarRegistro(false, mensagem, nullptr, true);
    EXPECT_TRUE(mensagem.isEmpty()) << mensagem.toStdString();
    // Tinta and Esmalte are both offered now, and the flag is down again.
    EXPECT_EQ(j->qryTipo.recordCount(), 2);
    EXPECT_FALSE(j->AtualizarTipos);
}

}

namespace grupos_teste {

// A level full of nines proposes asterisks; a mask of four levels gives a tree of four.
TEST_F(GruposDeProdutos, NivelCheioEQuatroNiveis)
{
    // The levels take 1, 1, 2 and 1 characters, so complete codes have 1, 2, 4 or 5.
    Sql(QStringLiteral("update PEMPRESA set MascGrupo = 'X.X.XX.X'"));
    Grupos({"1", "12", "1201", "12011", "9"});
    auto *j = PeloMenu<TEdicaoDeGruposDeProdutos>("GrupoDeProdutoEdicao");
    ASSERT_NE(j, nullptr);
    // The window keeps one query for each level of the mask.
    ASSERT_EQ(j->qryNiveis.size(), 4u);
    EXPECT_EQ(j->MascarasDosNiveis().last(), QStringLiteral("9.9.99.9"));
    QTreeWidgetItem *folha = j->grdContas->ItemDoCodigo(QStringLiteral("12011"));
    ASSERT_NE(folha, nullptr);
    EXPECT_EQ(folha->text(0), QStringLiteral("1.2.01.1 - Grupo 12011"));
    // Three steps up from 12011 pass 1201 and 12 and reach 1.
    EXPECT_EQ(folha->parent()->parent()->parent(), j->grdContas->ItemDoCodigo(QStringLiteral("1")));
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("9")));
    j->btnNova->click();
    // The next code after 9 would be 10, which does not fit a level of one digit, so the field is
    // filled with one asterisk.
    EXPECT_EQ(j->qryGrupos.fieldByName(QStringLiteral("TIPREF")).asString(), QStringLiteral("*"));
}

}
