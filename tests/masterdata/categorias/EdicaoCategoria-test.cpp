// The category editor opened from the main window's menu on a new server folder: the tree
// under the company's mask, the codes it proposes and accepts, its apportionment and what it
// refuses to delete; and the posting-rule dialog it opens.
#include "support/JanelaConectada.h"

#include "Cb/Contabilizacao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "masterdata/categorias/ArvoreDeNiveis.h"
#include "masterdata/categorias/EdicaoCategoria.h"
#include "masterdata/RegistroMasterdata.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QKeyEvent>
#include <QToolButton>

namespace {

// Fixture shared by the tests below. SetUp prepares a company whose category mask is X.XX.XXX,
// helpers fill tables by SQL, and abrirPeloMenu opens the editor through the main window. Message
// boxes land in presenter and error windows in erros, and mostrado joins both so a test can
// compare what the operator was told. Answers to questions are queued in presenter.answers before
// the step that asks.
class EdicaoCategoria : public JanelaConectada {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the statements below need its database.
        JanelaConectada::SetUp();
        // The mask has three levels of 1, 2 and 3 characters, so a complete code is 1, 3 or 6
        // characters long. Codes are stored without dots: 101001 is displayed as 1.01.001.
        executar(QStringLiteral("update PEMPRESA set MASCEVENTO = 'X.XX.XXX'"));
        // Cost centres that the apportionment rows refer to. One test relies on 99 not being among
        // them.
        executar(QStringLiteral("insert into LCBA9 (CONTACC, A09_DESCST) values ('01', 'Administração'), ('02', 'Obras')"));
    }
    void TearDown() override
    {
        // The editor is a child of the main window, so it goes before the base tears down. If Qt
        // has already destroyed it, the QPointer is null and the delete does nothing.
        delete editor.data();
        JanelaConectada::TearDown();
    }

    void categorias(std::initializer_list<const char *> codigos)
    {
        // Rows go straight in by SQL, past the editor's own checks, so a test must list the upper
        // levels it needs. Both %1 markers take the code: 101 is described as "Categoria 101", a
        // text that later checks rely on.
        for (const char *c : codigos)
            executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('%1', 'Categoria %1')").arg(QString::fromLatin1(c)));
    }
    void comRateio(bool ligado)
    {
        // Turns the apportionment by cost centre on (S) or off (N). The tests that use it call it
        // before the editor opens.
        executar(QStringLiteral("update PARFN set UsarCCVincCat = '%1'").arg(ligado ? QStringLiteral("S") : QStringLiteral("N")));
    }

    // Opens the window as an operator does: from the main menu of a connected main window.
    TEdicaoCategoria *abrirPeloMenu()
    {
        // The main window is created once per test. A later call reuses it, which lets a test open
        // the editor again after changing the data.
        if (!janela) {
            RegistrarMasterdata();
            abrir();
        }
        QAction *acao = item(QStringLiteral("TabelaCategoriaEdicao"));
        // An ASSERT cannot be used in a function that returns a value, so the missing action is
        // reported here and the null return stops the caller.
        EXPECT_NE(acao, nullptr);
        if (!acao)
            return nullptr;
        EXPECT_TRUE(acao->isEnabled());
        acao->trigger();
        // Null when the editor refused to open, which the wrong-mask test expects. Callers check
        // the result before using it.
        editor = janela->findChild<TEdicaoCategoria *>();
        // TearDown deletes the window itself, so the flag is switched off as soon as the window is
        // found.
        if (editor)
            editor->LiberarAoFechar = false;
        return editor;
    }

    // A statement on the general database.
    void executarGeral(const QString &sql) const
    {
        // Uses a connection of its own, made from the company's connection string with the catalog
        // swapped. The replaced text must match exactly, since replace leaves the string unchanged
        // when it finds nothing.
        db::Connection c;
        c.setConnectionString(conexao(kAdmin, kSenha).replace(QStringLiteral("Initial Catalog=Empresa"),
                                                              QStringLiteral("Initial Catalog=TabelasQVR")));
        c.open();
        c.execute(sql);
        c.close();
    }
    // The argument is whatever follows "from": a table name, with or without a where clause.
    QVariant contar(const QString &sql) const { return valor(QStringLiteral("select count(*) from ") + sql); }

    void linhaPropria(TEdicaoCategoria &j, const QString &cc, double percentual)
    {
        // Adds one row to the category's own list through the dataset, as the grid would. Posting
        // only completes the row in the dataset; the refusal cases below show that it reaches the
        // table when the category is applied.
        db::Dataset &d = j.qryCCPorCategoria;
        d.append();
        d.fieldByName(QStringLiteral("CONTACC")).setValue(cc);
        d.fieldByName(QStringLiteral("PERCENTUAL")).setValue(percentual);
        d.post();
    }

    // Aplicar as the button runs it; false when it refused.
    static bool aplicar(TEdicaoCategoria &j)
    {
        // Calling the handler directly turns a refusal into a return value. Only EAbort counts as
        // a refusal; another exception escapes and fails the test.
        try {
            j.btnAplicarClick(true);
            return true;
        } catch (const EAbort &) {
            return false;
        }
    }

    // The boxes and the error windows shown, in order.
    QString mostrado() const
    {
        // Texts of boxes come before texts of error windows, joined by line breaks. A single
        // message therefore equals its own text, two messages never do, and an empty string means
        // that nothing was shown.
        QStringList t = presenter.texts();
        t << erros;
        return t.join(u'\n');
    }

    // Key presses, accents included, into the control that has the focus.
    static void teclar(QWidget *controle, const QString &texto)
    {
        // The character travels as the event's text with no key code, so letters such as ã need no
        // matching key. The events go directly to the given control and are handled before
        // sendEvent returns.
        for (const QChar c : texto) {
            QKeyEvent aperta(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(controle, &aperta);
            QKeyEvent solta(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(controle, &solta);
        }
    }

    QPointer<TEdicaoCategoria> editor;
    QStringList erros;
    // Stands in for running a modal window: the text of an error window is recorded and every
    // window is answered with Cancel, so no test waits for an operator. It is declared after erros
    // because its function writes there, and members are destroyed in reverse order.
    ui::ScopedModalRunner janelasDeErro{[this](QWidget *w) {
        if (auto *e = qobject_cast<TMostrarException *>(w))
            erros << e->edtErro->toPlainText();
        return int(ui::ModalResult::Cancel);
    }};
};

TEST_F(EdicaoCategoria, ArvoreMostraCadaNivelPelaMascara)
{
    // 101001 is inserted before 102, yet the tree must show it one level down, under 101. Position
    // comes from the code and not from the order of insertion.
    categorias({"1", "101", "101001", "102", "2"});
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Categoria: Edição"));
    // Each level's mask includes the levels above it, with 9 in place of X.
    EXPECT_EQ(j->MascarasDosNiveis(), (QStringList{QStringLiteral("9"), QStringLiteral("9.99"), QStringLiteral("9.99.999")}));
    ASSERT_EQ(j->qryNiveis.size(), 3u);
    EXPECT_EQ(j->qryNiveis[0]->name(), QStringLiteral("qryNivel_1"));
    EXPECT_EQ(j->qryNiveis[1]->name(), QStringLiteral("qryNivel_n"));

    TArvoreDeNiveis &arvore = *j->grdContas;
    ASSERT_EQ(arvore.topLevelItemCount(), 2);
    QTreeWidgetItem *um = arvore.topLevelItem(0);
    EXPECT_EQ(um->text(0), QStringLiteral("1 - Categoria 1"));
    ASSERT_EQ(um->childCount(), 2);
    EXPECT_EQ(um->child(0)->text(0), QStringLiteral("1.01 - Categoria 101"));
    EXPECT_EQ(um->child(1)->text(0), QStringLiteral("1.02 - Categoria 102"));
    ASSERT_EQ(um->child(0)->childCount(), 1);
    EXPECT_EQ(um->child(0)->child(0)->text(0), QStringLiteral("1.01.001 - Categoria 101001"));
    EXPECT_EQ(arvore.topLevelItem(1)->childCount(), 0);

    // Choosing a node positions every level down to it and shows its category.
    arvore.setCurrentItem(arvore.ItemDoCodigo(QStringLiteral("101001")));
    // Levels count from zero, so the six-character code is on level 2.
    EXPECT_EQ(arvore.NivelAtual(), 2);
    EXPECT_EQ(j->qryCategoria.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed(), QStringLiteral("101001"));
    // The queries of the upper levels must stand on the ancestors of 101001, which are its
    // prefixes of 1 and 3 characters: 1 and 101.
    EXPECT_EQ(j->qryNiveis[0]->fieldByName(QStringLiteral("CONTAEV")).asString(), QStringLiteral("1"));
    EXPECT_EQ(j->qryNiveis[1]->fieldByName(QStringLiteral("CONTAEV")).asString(), QStringLiteral("101"));
    EXPECT_EQ(j->CodigoFormatado(QStringLiteral("101001")), QStringLiteral("1.01.001"));
    // Nothing has been changed yet, so there is nothing to apply. The code of an existing category
    // cannot be edited, while a new one's can.
    EXPECT_FALSE(j->btnAplicar->isEnabled());
    EXPECT_TRUE(j->edtCodigo->SomenteLeitura());
}

TEST_F(EdicaoCategoria, NovaPropoeOProximoIrmaoEUmFilhoSeCriaPeloCodigo)
{
    // The gaps among the siblings are deliberate, so that the rule behind the proposed code can be
    // told apart from filling a gap.
    categorias({"1", "101", "105", "107"});
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("105")));
    j->btnNova->click();
    EXPECT_EQ(j->qryCategoria.state(), db::DatasetState::Insert);
    // The proposal is one more than the highest sibling: with 101, 105 and 107 it is 108, even
    // though 105 is selected and 106 is free.
    EXPECT_EQ(j->qryCategoria.fieldByName(QStringLiteral("CONTAEV")).asString(), QStringLiteral("108"));
    EXPECT_FALSE(j->edtCodigo->SomenteLeitura());
    EXPECT_TRUE(j->btnAplicar->isEnabled());
    j->qryCategoria.fieldByName(QStringLiteral("DESCEVENTO")).setValue(QStringLiteral("Aluguel"));
    j->btnAplicar->click();
    EXPECT_EQ(valor(QStringLiteral("select DESCEVENTO from EVENTO where CONTAEV = '108'")).toString(), QStringLiteral("Aluguel"));
    // After saving, the tree stands on the new category and the dataset is back to browsing, so
    // the next new category starts from 108.
    EXPECT_EQ(j->grdContas->CodigoAtual(), QStringLiteral("108"));
    EXPECT_EQ(j->qryCategoria.state(), db::DatasetState::Browse);

    // A child is typed over the proposal.
    j->btnNova->click();
    // 108001 is complete at level 3 and its first three characters name the category just saved,
    // so it is accepted and hung under 108.
    j->qryCategoria.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("108001"));
    j->qryCategoria.fieldByName(QStringLiteral("DESCEVENTO")).setValue(QStringLiteral("Aluguel de máquinas"));
    j->btnAplicar->click();
    EXPECT_EQ(contar(QStringLiteral("EVENTO where CONTAEV = '108001'")).toInt(), 1);
    QTreeWidgetItem *filho = j->grdContas->ItemDoCodigo(QStringLiteral("108001"));
    ASSERT_NE(filho, nullptr);
    EXPECT_EQ(filho->parent(), j->grdContas->ItemDoCodigo(QStringLiteral("108")));
    EXPECT_EQ(filho->text(0), QStringLiteral("1.08.001 - Aluguel de máquinas"));

    // A code that exists is refused by the database; the new category stays as typed.
    j->btnNova->click();
    // The repeated code passes the check made while typing, because its form is right and its
    // upper level exists. The duplicate is only found when the row is written.
    j->qryCategoria.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("108"));
    j->qryCategoria.fieldByName(QStringLiteral("DESCEVENTO")).setValue(QStringLiteral("Repetida"));
    presenter.shown.clear();
    EXPECT_FALSE(aplicar(*j));
    EXPECT_TRUE(mostrado().startsWith(QStringLiteral("Já existe um registro"))) << mostrado().toStdString();
    // The refusal must not lose the operator's work: the dataset is still inserting with the typed
    // description, and the stored 108 keeps its own.
    EXPECT_EQ(j->qryCategoria.state(), db::DatasetState::Insert);
    EXPECT_EQ(j->qryCategoria.fieldByName(QStringLiteral("DESCEVENTO")).asString(), QStringLiteral("Repetida"));
    EXPECT_EQ(valor(QStringLiteral("select DESCEVENTO from EVENTO where CONTAEV = '108'")).toString(), QStringLiteral("Aluguel"));
}

TEST_F(EdicaoCategoria, UmaTabelaVaziaAbreComUmaCategoriaNovaEOCodigoEValidadoAoSerDigitado)
{
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    // With no category to show, the editor starts a new one by itself. The code is null because
    // there is no sibling to derive a proposal from.
    EXPECT_EQ(j->qryCategoria.state(), db::DatasetState::Insert);
    EXPECT_TRUE(j->qryCategoria.fieldByName(QStringLiteral("CONTAEV")).isNull());
    db::Field &codigo = j->qryCategoria.fieldByName(QStringLiteral("CONTAEV"));
    // Traced against level ends at 1, 3 and 6 characters: 10 stops halfway through level 2; 101 is
    // well formed but 1 does not exist; 1010011 has a seventh character, which falls in a fourth
    // level. Form is checked before the upper level, since 10 and 1010011 also lack theirs and
    // still get the message about form.
    struct Caso {
        const char *codigo, *erro;
    } casos[] = {
        {"", "A conta não foi preenchida"},
        {"10", "Nível 2 não foi preenchido corretamente"},
        {"101", "Conta de nível anterior não existe"},
        {"1010011", "Nível 4 não foi preenchido corretamente"},
        {"1", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        if (c.erro) {
            // The check runs while the value is assigned, before any post, so the exception comes
            // from setValue itself.
            try {
                codigo.setValue(QString::fromLatin1(c.codigo));
                ADD_FAILURE() << "aceito";
            } catch (const EErro &e) {
                EXPECT_EQ(e.Mensagem(), QString::fromUtf8(c.erro));
            }
        } else {
            EXPECT_NO_THROW(codigo.setValue(QString::fromLatin1(c.codigo)));
        }
    }
    j->qryCategoria.fieldByName(QStringLiteral("DESCEVENTO")).setValue(QStringLiteral("Receitas"));
    j->btnAplicar->click();
    // Only the accepted code was saved; the four refused ones left nothing behind.
    EXPECT_EQ(contar(QStringLiteral("EVENTO")).toInt(), 1);
    ASSERT_EQ(j->grdContas->topLevelItemCount(), 1);
    EXPECT_EQ(j->grdContas->CodigoAtual(), QStringLiteral("1"));
}

TEST_F(EdicaoCategoria, ListaPropriaSomaExatamenteCemOuFicaVazia)
{
    comRateio(true);
    categorias({"1", "2", "3", "4"});
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    ASSERT_TRUE(j->RateioLigado());
    EXPECT_TRUE(j->grdCCPorCategoria->isVisibleTo(j));
    // A list is valid when it is empty or totals exactly 100. 60 + 40.5 = 100.5 breaks the upper
    // limit and 30 falls short, each with its own message, and the total is written with a decimal
    // comma.
    struct Caso {
        const char *categoria;
        std::vector<double> porcentuais;
        const char *erro;
    } casos[] = {
        {"1", {60, 40}, nullptr},
        {"2", {60, 40.5}, "Soma dos porcentuais está dando 100,5, deve ser no máximo 100"},
        {"3", {30}, "Soma dos porcentuais está dando 30, deve ser 100"},
        {"4", {}, nullptr},
    };
    for (const Caso &c : casos) {
        const QString categoria = QString::fromLatin1(c.categoria);
        SCOPED_TRACE(c.categoria);
        ASSERT_TRUE(j->grdContas->Selecionar(categoria));
        j->grdContasChange();
        j->qryCategoria.edit();
        j->qryCategoria.fieldByName(QStringLiteral("DESCEVENTO")).setValue(QStringLiteral("Alterada"));
        // These are the two centres inserted by SetUp. A case may have at most two percentages,
        // because the index runs over this array.
        const char *centros[] = {"01", "02"};
        for (size_t i = 0; i < c.porcentuais.size(); ++i)
            linhaPropria(*j, QString::fromLatin1(centros[i]), c.porcentuais[i]);
        // Cleared in every pass, so that mostrado holds only what this case produced.
        presenter.shown.clear();
        erros.clear();
        const bool gravou = aplicar(*j);
        const QString onde = QStringLiteral("RatCCCat where CONTAEV = '%1'").arg(categoria);
        const QString descricao = valor(QStringLiteral("select DESCEVENTO from EVENTO where CONTAEV = '%1'").arg(categoria)).toString();
        if (!c.erro) {
            EXPECT_TRUE(gravou) << mostrado().toStdString();
            // For the empty list this expects zero rows and still a successful save.
            EXPECT_EQ(contar(onde).toInt(), int(c.porcentuais.size()));
            EXPECT_EQ(descricao, QStringLiteral("Alterada"));
            EXPECT_EQ(j->qryCategoria.state(), db::DatasetState::Browse);
        } else {
            EXPECT_FALSE(gravou);
            EXPECT_EQ(mostrado(), QString::fromUtf8(c.erro));
            // Nothing reached the database, and what was typed is still on screen to be fixed.
            EXPECT_EQ(contar(onde).toInt(), 0);
            // The description was changed in the same edit as the rows. Finding the old text shows
            // that the category was not saved without its list.
            EXPECT_EQ(descricao, QStringLiteral("Categoria ") + categoria);
            EXPECT_EQ(j->qryCategoria.state(), db::DatasetState::Edit);
            EXPECT_EQ(j->qryCCPorCategoria.recordCount(), int(c.porcentuais.size()));
            EXPECT_TRUE(j->btnAplicar->isEnabled());
            // Drops the refused edit. Otherwise the next pass would select another category with
            // changes pending, which makes the editor ask whether to save.
            j->qryCategoria.cancel();
        }
    }
    // Read again after all the cases: the 60 and 40 of category 1 were not disturbed by the later
    // refusals.
    EXPECT_DOUBLE_EQ(valor(QStringLiteral("select sum(PERCENTUAL) from RatCCCat where CONTAEV = '1'")).toDouble(), 100.0);
}

TEST_F(EdicaoCategoria, LinhasDigitadasAntesDoCodigoFicamComACategoriaNova)
{
    comRateio(true);
    categorias({"1"});
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    j->btnNova->click();
    // Only a cost centre that exists.
    j->qryCCPorCategoria.append();
    // An unknown cost centre is refused when it is assigned, without waiting for the post.
    try {
        j->qryCCPorCategoria.fieldByName(QStringLiteral("CONTACC")).setValue(QStringLiteral("99"));
        ADD_FAILURE() << "aceito";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QStringLiteral("Valor informado no campo Centro de Custo não é permitido"));
    }
    // Abandons the row that has no accepted centre, so that it is not still pending when the next
    // rows are appended.
    j->qryCCPorCategoria.cancel();
    // The rows are entered before the category's code is set, and they total 100 so that the save
    // is not refused for another reason.
    linhaPropria(*j, QStringLiteral("01"), 25);
    linhaPropria(*j, QStringLiteral("02"), 75);
    j->qryCategoria.fieldByName(QStringLiteral("CONTAEV")).setValue(QStringLiteral("2"));
    j->qryCategoria.fieldByName(QStringLiteral("DESCEVENTO")).setValue(QStringLiteral("Despesas"));
    ASSERT_TRUE(aplicar(*j)) << mostrado().toStdString();
    // Both rows must carry the code set after them, and none may be left with a null or blank
    // code.
    EXPECT_EQ(contar(QStringLiteral("RatCCCat where CONTAEV = '2'")).toInt(), 2);
    EXPECT_EQ(contar(QStringLiteral("RatCCCat where CONTAEV is null or CONTAEV = ''")).toInt(), 0);
}

TEST_F(EdicaoCategoria, TabelaCompartilhadaTiraAsLinhasPropriasAoAplicar)
{
    comRateio(true);
    categorias({"1"});
    executar(QStringLiteral("insert into Rateio (Código, Descrição) values ('R1', 'Meio a meio')"));
    // The shared table splits 50 and 50, unlike the category's own 60 and 40.
    executar(QStringLiteral("insert into RatPorcentuais (Código, [Centro de Custos], Porcentual) values ('R1', '01', 50), "
                            "('R1', '02', 50)"));
    executar(QStringLiteral("insert into RatCCCat (CONTAEV, CONTACC, PERCENTUAL) values ('1', '01', 60), ('1', '02', 40)"));
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(j->qryCCPorCategoria.recordCount(), 2);
    EXPECT_DOUBLE_EQ(j->SomaDosPorcentuais(), 100.0);
    // The description is not stored in RatCCCat; it comes from the cost centre table through the
    // code 01.
    EXPECT_EQ(j->qryCCPorCategoria.fieldByName(QStringLiteral("A09_DESCST")).asString(), QStringLiteral("Administração"));
    j->qryCategoria.edit();
    // Choosing a shared table swaps the visible grid at once and empties the own list on screen.
    // The database still holds both own rows until the category is applied.
    j->qryCategoria.fieldByName(QStringLiteral("Rateio")).setValue(QStringLiteral("R1"));
    EXPECT_FALSE(j->grdCCPorCategoria->isVisibleTo(j));
    EXPECT_TRUE(j->grdRatPorcentuais->isVisibleTo(j));
    EXPECT_EQ(j->qryRatPorcentuais.recordCount(), 2);
    EXPECT_EQ(j->qryRatPorcentuais.fieldByName(QStringLiteral("A09_DESCST")).asString(), QStringLiteral("Administração"));
    EXPECT_EQ(j->qryCCPorCategoria.recordCount(), 0);
    // The rows are gone only when the category is saved.
    EXPECT_EQ(contar(QStringLiteral("RatCCCat")).toInt(), 2);
    ASSERT_TRUE(aplicar(*j)) << mostrado().toStdString();
    // Applying removes the own rows and stores the reference R1, so a category does not keep both
    // kinds of apportionment.
    EXPECT_EQ(contar(QStringLiteral("RatCCCat")).toInt(), 0);
    EXPECT_EQ(valor(QStringLiteral("select Rateio from EVENTO where CONTAEV = '1'")).toString(), QStringLiteral("R1"));
}

TEST_F(EdicaoCategoria, SemCentroDeCustoVinculadoORateioNuncaETocado)
{
    comRateio(false);
    categorias({"1", "101", "2"});
    // Category 2 has a list that totals 30, which would be refused if the apportionment were on.
    // Here it must not stop the save.
    executar(QStringLiteral("insert into RatCCCat (CONTAEV, CONTACC, PERCENTUAL) values ('2', '01', 30), ('101', '01', 100)"));
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_FALSE(j->RateioLigado());
    EXPECT_FALSE(j->grdCCPorCategoria->isVisibleTo(j));
    EXPECT_FALSE(j->grdRatPorcentuais->isVisibleTo(j));
    EXPECT_FALSE(j->pnlRateio->isVisibleTo(j));
    EXPECT_EQ(j->pnlInferior->maximumHeight(), 39);
    // With the apportionment off the own list is not even opened, so its rows are neither checked
    // nor written.
    EXPECT_FALSE(j->qryCCPorCategoria.isActive());

    ASSERT_TRUE(j->grdContas->Selecionar(QStringLiteral("2")));
    j->grdContasChange();
    j->qryCategoria.edit();
    j->qryCategoria.fieldByName(QStringLiteral("DESCEVENTO")).setValue(QStringLiteral("Outra"));
    ASSERT_TRUE(aplicar(*j)) << mostrado().toStdString();
    presenter.answers = {ui::ModalResult::Yes};
    j->grdCategoriaExcluir->trigger();
    EXPECT_EQ(contar(QStringLiteral("EVENTO where CONTAEV = '2'")).toInt(), 0);
    // Both rows survive, including the one of the category just deleted. With the apportionment
    // on, deleting a category takes its rows too, as the next test checks.
    EXPECT_EQ(contar(QStringLiteral("RatCCCat")).toInt(), 2);
}

TEST_F(EdicaoCategoria, ExclusaoRecusaRaizECategoriaEmUsoEPerguntaAntes)
{
    comRateio(true);
    categorias({"1", "101", "102", "2"});
    // 102 is a leaf that is not in use but has an own row, so its deletion can be followed down to
    // the list.
    executar(QStringLiteral("insert into RatCCCat (CONTAEV, CONTACC, PERCENTUAL) values ('102', '01', 100)"));
    // The use that blocks the deletion is in another database, the general one. This single record
    // is the "1 registro" of the expected message.
    executarGeral(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CONTAEV) values (1, 'Fornecedor', '2')"));
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    // Category 1 has 101 and 102 below it, and category 2 is used by the record above.
    struct Caso {
        const char *codigo;
        const char *erro;   // refused before any question
    } recusas[] = {
        {"1", "Conta não pode ser excluída porque é raiz de outras contas"},
        {"2", "Categoria não pode ser excluída porque está sendo usada no cadastro geral (1 registro)"},
    };
    for (const Caso &c : recusas) {
        SCOPED_TRACE(c.codigo);
        presenter.shown.clear();
        erros.clear();
        ASSERT_TRUE(j->grdContas->Selecionar(QString::fromLatin1(c.codigo)));
        j->grdCategoriaExcluir->trigger();
        // Equality with the refusal alone also shows that no confirmation was asked.
        EXPECT_EQ(mostrado(), QString::fromUtf8(c.erro));
        EXPECT_EQ(contar(QStringLiteral("EVENTO where CONTAEV = '%1'").arg(QString::fromLatin1(c.codigo))).toInt(), 1);
    }

    // No is the default answer and keeps the category.
    presenter.shown.clear();
    ASSERT_TRUE(j->grdContas->Selecionar(QStringLiteral("102")));
    j->grdContasChange();
    // No answer is queued, so the question gets its default one.
    j->grdCategoriaExcluir->trigger();
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].message.text, QStringLiteral("Você confirma a exclusão da conta \"1.02 - Categoria 102\" ?"));
    EXPECT_EQ(contar(QStringLiteral("EVENTO where CONTAEV = '102'")).toInt(), 1);

    presenter.answers = {ui::ModalResult::Yes};
    j->grdCategoriaExcluir->trigger();
    EXPECT_EQ(contar(QStringLiteral("EVENTO where CONTAEV = '102'")).toInt(), 0);
    EXPECT_EQ(contar(QStringLiteral("RatCCCat")).toInt(), 0);
    EXPECT_EQ(j->grdContas->ItemDoCodigo(QStringLiteral("102")), nullptr);
    // After a deletion the tree must stand on another category, and the dataset must show that
    // same one.
    EXPECT_FALSE(j->grdContas->CodigoAtual().isEmpty());
    EXPECT_EQ(j->qryCategoria.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed(), j->grdContas->CodigoAtual());
}

TEST_F(EdicaoCategoria, MascaraErradaNaoAbreAJanela)
{
    // One mask is blank and the other has an empty level between its dots. Both passes share the
    // main window, so the second shows that a mask changed after the first attempt is still
    // refused.
    for (const char *mascara : {"", "X..XX"}) {
        SCOPED_TRACE(mascara);
        executar(QStringLiteral("update PEMPRESA set MASCEVENTO = '%1'").arg(QString::fromLatin1(mascara)));
        presenter.shown.clear();
        erros.clear();
        EXPECT_EQ(abrirPeloMenu(), nullptr);
        EXPECT_TRUE(mostrado().startsWith(QStringLiteral("Máscara das Categorias está definida incorretamente. Para defini-la")))
            << mostrado().toStdString();
    }
}

TEST_F(EdicaoCategoria, TrocaDeNoEFechamentoPerguntamAntesDePerderAlteracoes)
{
    categorias({"1", "2"});
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    const QString pergunta = QStringLiteral("A categoria em edição foi alterada.\n\nVocê deseja gravar as modificações antes de continuar ?");
    // Switching the node: Yes saves before the other category is shown.
    j->qryCategoria.edit();
    // The edit is left pending on category 1, so the change of node below has something to lose.
    j->qryCategoria.fieldByName(QStringLiteral("DESCEVENTO")).setValue(QStringLiteral("Primeira"));
    presenter.shown.clear();
    // The answer has to be queued before the node changes, because the question is asked inside
    // that call.
    presenter.answers = {ui::ModalResult::Yes};
    j->grdContas->setCurrentItem(j->grdContas->ItemDoCodigo(QStringLiteral("2")));
    EXPECT_EQ(mostrado(), pergunta);
    // Yes saves category 1 first and then completes the move, so the tree and the dataset both end
    // on category 2.
    EXPECT_EQ(valor(QStringLiteral("select DESCEVENTO from EVENTO where CONTAEV = '1'")).toString(), QStringLiteral("Primeira"));
    EXPECT_EQ(j->qryCategoria.fieldByName(QStringLiteral("CONTAEV")).asString().trimmed(), QStringLiteral("2"));
    EXPECT_EQ(j->grdContas->CodigoAtual(), QStringLiteral("2"));

    // Closing: Cancel keeps the window, No closes it and drops the change.
    j->qryCategoria.edit();
    j->qryCategoria.fieldByName(QStringLiteral("DESCEVENTO")).setValue(QStringLiteral("Segunda"));
    presenter.answers = {ui::ModalResult::Cancel};
    // close returns false when the window refuses to close. The edit stays open, so the second
    // attempt asks again.
    EXPECT_FALSE(j->close());
    EXPECT_EQ(j->qryCategoria.state(), db::DatasetState::Edit);
    presenter.answers = {ui::ModalResult::No};
    EXPECT_TRUE(j->close());
    EXPECT_EQ(valor(QStringLiteral("select DESCEVENTO from EVENTO where CONTAEV = '2'")).toString(), QStringLiteral("Categoria 2"));
}

// An empty table opens on a blank new category: left untouched it goes without a question,
// typed into it asks like any change.
TEST_F(EdicaoCategoria, CategoriaNovaSoPerguntaDepoisDeDigitada)
{
    const QString pergunta = QStringLiteral("A categoria em edição foi alterada.\n\nVocê deseja gravar as modificações antes de continuar ?");
    // Both passes share one database. Neither saves anything, so the table is still empty and the
    // second opening also starts on a new category.
    for (const bool digitada : {false, true}) {
        SCOPED_TRACE(digitada);
        TEdicaoCategoria *j = abrirPeloMenu();
        ASSERT_NE(j, nullptr) << mostrado().toStdString();
        ASSERT_EQ(j->qryCategoria.state(), db::DatasetState::Insert);
        if (digitada)
            j->qryCategoria.fieldByName(QStringLiteral("DESCEVENTO")).setValue(QStringLiteral("Nova"));
        presenter.shown.clear();
        // No is queued in both passes, but the untouched category must close without using it.
        presenter.answers = {ui::ModalResult::No};
        EXPECT_TRUE(j->close());
        EXPECT_EQ(mostrado(), digitada ? pergunta : QString());
        EXPECT_EQ(valor(QStringLiteral("select count(*) from EVENTO")).toInt(), 0);
    }
}

TEST_F(EdicaoCategoria, EnterPassaAoProximoControle)
{
    categorias({"1"});
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    // Qt reports a focus widget only for the active window, so the editor is made active before
    // the focus checks.
    QApplication::setActiveWindow(j);
    j->edtDescricao->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), j->edtDescricao);
    QTest::keyClick(j->edtDescricao, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), j->edtDescricao);
}

// The rule dialog driven as the operator does: each option written into CODCTA, an expression
// that does not evaluate refused and the dialog shown again.
TEST_F(EdicaoCategoria, RegraDeContabilizacaoPorContaMascaraOuExpressao)
{
    categorias({"1"});
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    struct Caso {
        const char *opcao;   // the option's button and edit, after "rbt" and "edt"
        const char *texto;
        const char *gravado;
    } casos[] = {
        // typed under the chart's mask, kept as this company's chart keeps its codes: without dots
        {"Conta", "1.1.01.001", "1101001"},
        {"Macro", "3.1.??.001", "31??001"},
        {"Expressao", "'4.1.' + CentroCusto + Código", "['4.1.' + CentroCusto + Código]"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.opcao);
        int vezes = 0;
        // Takes the place of the modal loop: it fills in the dialog, presses Ok and returns the
        // result the button set. Any other modal window is cancelled and not counted.
        ui::ScopedModalRunner executor([&](QWidget *w) {
            auto *d = qobject_cast<TContabilizacao *>(w);
            if (!d)
                return int(ui::ModalResult::Cancel);
            ++vezes;
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Contabilização"));
            EXPECT_EQ(d->rbtMacro->text(), QStringLiteral("Substituir as interrogações pelo código contábil do Centro de Custo"));
            EXPECT_EQ(d->Variaveis().size(), 2);
            // The controls are found by object name, so each opcao must match the ending of both
            // names, as in rbtMacro and edtMacro.
            d->findChild<QRadioButton *>(QStringLiteral("rbt") + QString::fromLatin1(c.opcao))->setChecked(true);
            d->findChild<QLineEdit *>(QStringLiteral("edt") + QString::fromLatin1(c.opcao))->setText(QString::fromUtf8(c.texto));
            d->btnOk->click();
            return ui::modalResult(d);
        });
        j->btnContabilizacao->click();
        // A second showing would mean that the rule was refused.
        EXPECT_EQ(vezes, 1);
        EXPECT_EQ(j->qryCategoria.fieldByName(QStringLiteral("CODCTA")).asString(), QString::fromUtf8(c.gravado));
        // Each rule is saved before the next pass. The last one, the expression, is what the
        // dialog finds when it is opened again below.
        ASSERT_TRUE(aplicar(*j)) << mostrado().toStdString();
        EXPECT_EQ(valor(QStringLiteral("select CODCTA from EVENTO where CONTAEV = '1'")).toString(), QString::fromUtf8(c.gravado));
    }

    // A stored rule opens in its own option; a wrong expression is refused until cancelled.
    int vezes = 0;
    presenter.shown.clear();
    ui::ScopedModalRunner executor([&](QWidget *w) {
        auto *d = qobject_cast<TContabilizacao *>(w);
        if (!d)
            return int(ui::ModalResult::Cancel);
        // The first showing returns Ok with an unclosed parenthesis; the second, caused by the
        // refusal, is cancelled. Without that Cancel the dialog would keep coming back.
        if (++vezes == 1) {
            EXPECT_TRUE(d->rbtExpressao->isChecked());
            EXPECT_EQ(d->edtExpressao->text(), QStringLiteral("['4.1.' + CentroCusto + Código]"));
            d->edtExpressao->setText(QStringLiteral("'4.1.' + (CentroCusto"));
            return int(ui::ModalResult::Ok);
        }
        return int(ui::ModalResult::Cancel);
    });
    j->btnContabilizacao->click();
    EXPECT_EQ(vezes, 2);
    // the evaluator's own error tells what is wrong
    EXPECT_EQ(mostrado(), QStringLiteral("Erro na expressão \"'4.1.' + (CentroCusto\": falta ')'"));
    // Cancelling after the refusal leaves the stored rule as it was.
    EXPECT_EQ(j->qryCategoria.fieldByName(QStringLiteral("CODCTA")).asString(), QStringLiteral("['4.1.' + CentroCusto + Código]"));

    // Without the expression option the operator cannot choose it, but an expression stored
    // earlier stays in it.
    TContabilizacao d;
    d.rbtExpressao->setChecked(true);
    // Disabling the option must not clear it when it is already checked, or a stored expression
    // would be taken for another kind of rule.
    d.DesabilitarOpcao(TContabilizacao::opExpressao);
    EXPECT_FALSE(d.rbtExpressao->isEnabled());
    EXPECT_EQ(d.OpcaoEscolhida(), TContabilizacao::opExpressao);
    // Brackets mark an expression, question marks a mask, and a rule with neither is a plain
    // account.
    EXPECT_EQ(TContabilizacao::ClassificarRegra(QStringLiteral("[Código]")), TContabilizacao::opExpressao);
    EXPECT_EQ(TContabilizacao::ClassificarRegra(QStringLiteral("3.1.??")), TContabilizacao::opMascara);
    EXPECT_EQ(TContabilizacao::ClassificarRegra(QStringLiteral("3.1.01")), TContabilizacao::opConta);
}

}

namespace {

// In the own list Enter moves from cell to cell until the percentages reach 100; then it
// leaves the list, back on its first column.
TEST_F(EdicaoCategoria, EnterSaiDaListaQuandoOsPorcentuaisChegamACem)
{
    comRateio(true);
    categorias({"1"});
    // One row of 60 leaves the total short of 100, so Enter still has to stay in the list.
    executar(QStringLiteral("insert into RatCCCat (CONTAEV, CONTACC, PERCENTUAL) values ('1', '01', 60)"));
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    QApplication::setActiveWindow(j);
    TGradeEdicao *grade = j->grdCCPorCategoria;
    grade->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), grade);
    // Entering the list is enough to put the category in edit, before any cell changes.
    EXPECT_EQ(j->qryCategoria.state(), db::DatasetState::Edit);
    grade->setCurrentIndex(grade->model()->index(0, 2));
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grade);

    j->qryCCPorCategoria.edit();
    // The same single row goes from 60 to 100, and that alone changes what Enter does from the
    // same cell.
    j->qryCCPorCategoria.fieldByName(QStringLiteral("PERCENTUAL")).setValue(100);
    j->qryCCPorCategoria.post();
    EXPECT_DOUBLE_EQ(j->SomaDosPorcentuais(), 100.0);
    grade->setCurrentIndex(grade->model()->index(0, 2));
    QTest::keyClick(grade, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), grade);
    EXPECT_EQ(grade->currentIndex().column(), 0);
}

TEST_F(EdicaoCategoria, ConsultaEListagemPeloMenu)
{
    categorias({"1", "101"});
    // The editor is opened first because this call also creates the main window whose menu is used
    // below.
    ASSERT_NE(abrirPeloMenu(), nullptr) << mostrado().toStdString();
    presenter.shown.clear();
    item(QStringLiteral("TabelaCategoriaConsulta"))->trigger();
    TConsultaTabela *consulta = nullptr;
    // Looks through every widget of the application, so the query window is found whatever its
    // parent is.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *c = qobject_cast<TConsultaTabela *>(w))
            consulta = c;
    ASSERT_NE(consulta, nullptr) << mostrado().toStdString();
    EXPECT_EQ(consulta->tblBase.recordCount(), 2);
    delete consulta;
    item(QStringLiteral("TabelaCategoriaListagem"))->trigger();
    // The boxes were cleared before the query opened, so this covers both menu items: neither may
    // show a box or an error.
    EXPECT_EQ(mostrado(), QString());
}

}

// The operator builds a tree on an empty table with the keyboard and the mouse only: each
// code and description typed is what the database keeps.
TEST_F(EdicaoCategoria, ArvoreDigitadaFicaGravadaComAsDescricoes)
{
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    QApplication::setActiveWindow(j);
    // The order matters: each code needs its upper level saved by the pass before it.
    struct Caso {
        const char *codigo, *descricao;
    } casos[] = {{"1", "Receitas"}, {"101", "Vendas à vista"}, {"101001", "Balcão"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        // An empty table already opens on a new category, so the button is only needed from the
        // second pass on.
        if (j->qryCategoria.state() != db::DatasetState::Insert)
            QTest::mouseClick(j->btnNova, Qt::LeftButton);
        ASSERT_EQ(j->qryCategoria.state(), db::DatasetState::Insert);
        digitar(j->edtCodigo, QString::fromLatin1(c.codigo));
        // Leaving the box with Tab also has the code checked. Focus reaching the description shows
        // that it was accepted.
        QTest::keyClick(j->edtCodigo, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), j->edtDescricao);
        teclar(j->edtDescricao, QString::fromUtf8(c.descricao));
        EXPECT_EQ(j->edtDescricao->text(), QString::fromUtf8(c.descricao));
        presenter.shown.clear();
        QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
        EXPECT_EQ(mostrado(), QString());
        // Read from the table and not from the screen, so an accent lost between the keyboard and
        // the database would show.
        EXPECT_EQ(valor(QStringLiteral("select DESCEVENTO from EVENTO where CONTAEV = '%1'").arg(QString::fromLatin1(c.codigo))).toString(),
                  QString::fromUtf8(c.descricao));
    }
    QTreeWidgetItem *folha = j->grdContas->ItemDoCodigo(QStringLiteral("101001"));
    ASSERT_NE(folha, nullptr);
    EXPECT_EQ(folha->text(0), QStringLiteral("1.01.001 - Balcão"));
    EXPECT_EQ(contar(QStringLiteral("EVENTO where DESCEVENTO is null or DESCEVENTO = ''")).toInt(), 0);
}

// A code whose upper level does not exist, left with Tab or with a click on Aplicar straight
// from the box, is told once and saves nothing.
TEST_F(EdicaoCategoria, CodigoSemNivelAnteriorRecusadoUmaSoVez)
{
    TEdicaoCategoria *j = abrirPeloMenu();
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    QApplication::setActiveWindow(j);
    for (const bool peloBotao : {false, true}) {
        SCOPED_TRACE(peloBotao ? "Aplicar" : "Tab");
        // The first refusal leaves the new category open, so the second pass goes on in the same
        // window.
        ASSERT_EQ(j->qryCategoria.state(), db::DatasetState::Insert);
        // The description is typed first so that the code box is the last one used and still has
        // the focus when Aplicar is clicked. That click then both leaves the box and asks to save.
        j->edtDescricao->setFocus();
        teclar(j->edtDescricao, QStringLiteral("Vendas"));
        presenter.shown.clear();
        erros.clear();
        digitar(j->edtCodigo, QStringLiteral("101"));
        if (peloBotao)
            QTest::mouseClick(j->btnAplicar, Qt::LeftButton);
        else
            QTest::keyClick(j->edtCodigo, Qt::Key_Tab);
        // Lets queued events run, so that a message or a focus change that arrives late is seen by
        // the checks below.
        QApplication::processEvents();
        // Equality proves that it was told once: a repeated message would add a second line.
        EXPECT_EQ(mostrado(), QStringLiteral("Conta de nível anterior não existe"));
        EXPECT_EQ(QApplication::focusWidget(), j->edtCodigo);
        EXPECT_EQ(contar(QStringLiteral("EVENTO")).toInt(), 0);
    }
}
