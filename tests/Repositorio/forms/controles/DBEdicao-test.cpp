// Data-aware edits, the date entry and the lookup validation on a real database.
#include "ControlesFixture.h"

#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "platform/db/Dataset.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QLabel>
#include <QTest>

namespace {

class DBEdicaoTest : public ControlesFixture {
protected:
    void SetUp() override
    {
        ControlesFixture::SetUp();
        produtos = Consulta(QStringLiteral("qryProduto"), {QStringLiteral("select * from Produto order by Codigo")});
        categorias = Consulta(QStringLiteral("qryCategoria"), {QStringLiteral("select * from Categoria order by Codigo")});
        fonte = std::make_unique<db::DataSource>(produtos.get());
    }

    TDBEdicao *Edicao(const QString &campo)
    {
        auto *e = new TDBEdicao(janela.get());
        e->setObjectName(QStringLiteral("edt") + campo);
        e->DefinirDataSource(fonte.get());
        e->DefinirDataField(campo);
        return e;
    }

    TDBEdicaoPesquisa *Combo(bool ligado)
    {
        auto *c = new TDBEdicaoPesquisa(janela.get());
        c->setObjectName(QStringLiteral("cmbCategoria"));
        c->LookupField = QStringLiteral("Codigo");
        c->Selected = {QStringLiteral("Descricao\t20\tDescrição")};
        c->DefinirLookupTable(categorias.get());
        if (ligado) {
            c->DefinirDataSource(fonte.get());
            c->DefinirDataField(QStringLiteral("Categoria"));
        }
        return c;
    }

    QVariant Categoria() const { return produtos->fieldByName(QStringLiteral("Categoria")).value(); }

    std::unique_ptr<db::Dataset> produtos, categorias;
    std::unique_ptr<db::DataSource> fonte;
};

TEST_F(DBEdicaoTest, DigitarEditaEGrava)
{
    TDBEdicao *nome = Edicao(QStringLiteral("Nome"));
    nome->Loaded();
    EXPECT_EQ(nome->text(), QStringLiteral("Arroz"));
    nome->selectAll();
    QTest::keyClicks(nome, QStringLiteral("Feijao"));
    EXPECT_EQ(produtos->state(), db::DatasetState::Edit);
    Sair(nome);
    produtos->post();
    EXPECT_EQ(DoBanco(QStringLiteral("select Nome from Produto where Codigo = 1")).toString(), QStringLiteral("Feijao"));

    nome->DefinirSomenteLeitura(true);
    QTest::keyClicks(nome, QStringLiteral("x"));
    EXPECT_EQ(nome->text(), QStringLiteral("Feijao"));
    EXPECT_EQ(produtos->state(), db::DatasetState::Browse);
}

TEST_F(DBEdicaoTest, DataDigitadaEntraNoCampo)
{
    auto *validade = new TDBDataHora(janela.get());
    validade->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    validade->DefinirDataSource(fonte.get());
    validade->DefinirDataField(QStringLiteral("Validade"));
    validade->Loaded();
    EXPECT_EQ(validade->inputMask(), QStringLiteral("00/00/0000;_"));
    validade->setCursorPosition(0);
    QTest::keyClicks(validade, QStringLiteral("31122024"));
    EXPECT_EQ(validade->displayText(), QStringLiteral("31/12/2024"));
    produtos->post();
    EXPECT_EQ(produtos->fieldByName(QStringLiteral("Validade")).asDateTime().date(), QDate(2024, 12, 31));
    EXPECT_EQ(DoBanco(QStringLiteral("select Validade from Produto where Codigo = 1")).toDateTime().date(),
              QDate(2024, 12, 31));

    // A day not in the calendar is refused on leaving, with the field's message.
    validade->setCursorPosition(0);
    QTest::keyClicks(validade, QStringLiteral("31022025"));
    Sair(validade);
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_TRUE(presenter.texts().last().contains(QStringLiteral("31/02/2025")));
    EXPECT_EQ(produtos->fieldByName(QStringLiteral("Validade")).asDateTime().date(), QDate(2024, 12, 31));

    // A blank date is no date.
    produtos->cancel();
    validade->selectAll();
    QTest::keyClick(validade, Qt::Key_Delete);
    produtos->post();
    EXPECT_TRUE(produtos->fieldByName(QStringLiteral("Validade")).isNull());
}

TEST_F(DBEdicaoTest, ValorForaDaTabelaDaPesquisa)
{
    struct Caso {
        int tag;
        const char *digitado;
        bool recusado;
    } casos[] = {{0, "9", true}, {0, "2", false}, {-1, "9", false}};
    for (const Caso &c : casos) {
        TDBEdicao *categoria = Edicao(QStringLiteral("Categoria"));
        categoria->DefinirLinkCombo(Combo(false));
        categoria->DefinirTag(c.tag);
        categoria->Loaded();
        presenter.shown.clear();
        categoria->selectAll();
        QTest::keyClicks(categoria, QString::fromLatin1(c.digitado));
        Sair(categoria);
        if (c.recusado) {
            ASSERT_EQ(presenter.texts().size(), 1) << c.digitado;
            EXPECT_EQ(presenter.texts().first(), QStringLiteral("Valor informado no campo Categoria não é permitido"));
            EXPECT_EQ(Categoria().toInt(), 1);
        } else {
            EXPECT_TRUE(presenter.shown.empty()) << c.digitado << " tag " << c.tag;
            EXPECT_EQ(Categoria().toInt(), QString::fromLatin1(c.digitado).toInt());
        }
        produtos->cancel();
        // The handler goes with the control.
        delete categoria;
        EXPECT_FALSE(produtos->fieldByName(QStringLiteral("Categoria")).onValidate);
    }
}

TEST_F(DBEdicaoTest, ComboExigeValorSalvoCanBeBlankOuTagMenosUm)
{
    struct Caso {
        bool canBeBlank;
        int tag;
        bool recusado;
    } casos[] = {{false, 0, true}, {true, 0, false}, {false, -1, false}};
    for (const Caso &c : casos) {
        TDBEdicaoPesquisa *combo = Combo(true);
        combo->DefinirLinkCombo(combo);
        combo->CanBeBlank = c.canBeBlank;
        combo->DefinirTag(c.tag);
        combo->Loaded();
        EXPECT_EQ(combo->currentText(), QStringLiteral("Alimentos"));
        EXPECT_EQ(produtos->fieldByName(QStringLiteral("Categoria")).required(), !c.canBeBlank);
        presenter.shown.clear();
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo, Qt::Key_Delete);
        Sair(combo);
        if (c.recusado) {
            ASSERT_EQ(presenter.texts().size(), 1);
            EXPECT_EQ(presenter.texts().first(), QStringLiteral("Campo Categoria deve ser preenchido"));
            EXPECT_EQ(Categoria().toInt(), 1);
        } else {
            EXPECT_TRUE(presenter.shown.empty()) << presenter.texts().join(u'|').toStdString();
            EXPECT_TRUE(Categoria().isNull());
        }
        produtos->cancel();
        produtos->fieldByName(QStringLiteral("Categoria")).setRequired(false);
        delete combo;
    }
}

TEST_F(DBEdicaoTest, ComboMostraADescricaoEGravaOCodigo)
{
    TDBEdicaoPesquisa *combo = Combo(true);
    combo->Loaded();
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Alimentos"));
    produtos->next();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bebidas"));
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, QStringLiteral("alimentos"));
    Sair(combo);
    produtos->post();
    EXPECT_EQ(DoBanco(QStringLiteral("select Categoria from Produto where Codigo = 2")).toInt(), 1);
    // A text outside the list keeps what the field holds.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, QStringLiteral("Roupas"));
    Sair(combo);
    EXPECT_EQ(Categoria().toInt(), 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Alimentos"));
}

// A window builds its controls before it opens their lists: a combo given a closed list shows
// the name of the code its field holds once the list is open, never the code.
TEST_F(DBEdicaoTest, ListaAbertaDepoisDoComboMostraONome)
{
    categorias->close();
    TDBEdicaoPesquisa *combo = Combo(true);
    EXPECT_EQ(combo->count(), 0);
    categorias->open();
    combo->Loaded();
    produtos->next();
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bebidas"));
    produtos->edit();
    produtos->fieldByName(QStringLiteral("Categoria")).setValue(1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Alimentos"));
    produtos->cancel();
}

TEST_F(DBEdicaoTest, CodigoSeguidoPelaDescricao)
{
    auto *codigo = new TEdicao(janela.get());
    TDBEdicaoPesquisa *combo = Combo(false);
    codigo->DefinirLinkCombo(combo);
    combo->DefinirLinkEdit(codigo);
    codigo->Loaded();
    combo->Loaded();
    QTest::keyClicks(codigo, QStringLiteral("2"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bebidas"));
    QTest::keyClick(codigo, Qt::Key_Backspace);
    EXPECT_EQ(combo->currentText(), QString());
    QTest::keyClicks(codigo, QStringLiteral("9"));
    EXPECT_EQ(combo->currentText(), QString());
    // a code the list does not have is refused and stays to be mended, never dropped
    const size_t ditas = presenter.shown.size();
    Sair(codigo);
    EXPECT_EQ(codigo->text(), QStringLiteral("9"));
    ASSERT_EQ(presenter.shown.size(), ditas + 1);
    EXPECT_EQ(presenter.shown.back().message.text, QString::fromUtf8("O código \"9\" não está na lista"));
    // by the caption beside the box, when it has one
    auto *rotulo = new QLabel(QStringLiteral("&Categoria:"), janela.get());
    rotulo->setBuddy(codigo);
    Sair(codigo);
    ASSERT_EQ(presenter.shown.size(), ditas + 2);
    EXPECT_EQ(presenter.shown.back().message.text, QString::fromUtf8("Valor informado no campo Categoria não é permitido"));
    codigo->clear();
    Sair(codigo);
    EXPECT_EQ(presenter.shown.size(), ditas + 2) << "an empty box is no refusal";
    // And the other way: choosing a description fills the code.
    combo->setCurrentIndex(0);
    EXPECT_EQ(codigo->text(), QStringLiteral("1"));
    // and a name typed into the list: with no data source the keys reach it
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(combo, Qt::Key_Delete);
    EXPECT_EQ(codigo->text(), QString());
    QTest::keyClicks(combo, QStringLiteral("Bebidas"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bebidas"));
    EXPECT_EQ(codigo->text(), QStringLiteral("2"));
}

TEST_F(DBEdicaoTest, ReterValorParaOProximoRegistro)
{
    TDBEdicao *nome = Edicao(QStringLiteral("Nome"));
    nome->Loaded();
    QAction *reter = nullptr;
    for (QAction *a : nome->PopupMenu()->actions())
        if (a->text() == u"Reter valor")
            reter = a;
    ASSERT_TRUE(reter);
    EXPECT_FALSE(reter->isChecked());
    reter->trigger();
    EXPECT_TRUE(reter->isChecked());
    EXPECT_TRUE(nome->Retendo());
    produtos->append();
    EXPECT_EQ(nome->text(), QString());
    Entrar(nome);
    EXPECT_EQ(produtos->fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Arroz"));
    EXPECT_EQ(nome->text(), QStringLiteral("Arroz"));
    produtos->cancel();
}

}
