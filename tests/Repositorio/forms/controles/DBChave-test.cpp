// The key control of an editing window: locking, typing a key, loading or starting records.
#include "ControlesFixture.h"

#include "Repositorio/forms/controles/DBChave.h"
#include "platform/db/Dataset.h"

#include <QTest>

namespace {

class DBChaveTest : public ControlesFixture {
protected:
    void SetUp() override
    {
        ControlesFixture::SetUp();
        produtos = Consulta(QStringLiteral("TabelaEdicao"), {QStringLiteral("select * from Produto where Codigo = :CHAVE")}, false);
        produtos->paramByName(QStringLiteral("CHAVE")).setValue(0);
        produtos->beforeOpen.chain([this](db::Dataset &) { ++aberturas; });
        produtos->open();
        fonte = std::make_unique<db::DataSource>(produtos.get());
        chave = new TDBChave(janela.get());
        chave->setObjectName(QStringLiteral("edtCodigo"));
        chave->DefinirDataSource(fonte.get());
    }

    QString Nome() const { return produtos->fieldByName(QStringLiteral("Nome")).asString(); }

    std::unique_ptr<db::Dataset> produtos;
    std::unique_ptr<db::DataSource> fonte;
    TDBChave *chave = nullptr;
    int aberturas = 0;
};

TEST_F(DBChaveTest, BloqueadaSoAbreComDigitoDeUmANove)
{
    chave->Loaded();
    EXPECT_EQ(chave->text(), QStringLiteral("<Auto>"));
    EXPECT_TRUE(chave->isReadOnly());
    EXPECT_EQ(chave->palette().color(QPalette::Text), QColor(Qt::red));
    QTest::keyClick(chave, Qt::Key_0);
    QTest::keyClicks(chave, QStringLiteral("a"));
    EXPECT_EQ(chave->text(), QStringLiteral("<Auto>"));
    QTest::keyClick(chave, Qt::Key_7);
    EXPECT_EQ(chave->text(), QStringLiteral("7"));
    EXPECT_FALSE(chave->isReadOnly());
    // Emptying it locks it again.
    QTest::keyClick(chave, Qt::Key_Backspace);
    EXPECT_EQ(chave->text(), QStringLiteral("<Auto>"));
    EXPECT_TRUE(chave->isReadOnly());
}

TEST_F(DBChaveTest, ChaveExistenteCarregaOutraViraRegistroNovo)
{
    struct Caso {
        TModoNumeracao modo;
        const char *digitado, *mostrado;
        db::DatasetState estado;
        const char *nome;
    } casos[] = {
        {TModoNumeracao::mnAutoInc, "2", "2", db::DatasetState::Browse, "Suco"},
        {TModoNumeracao::mnAutoInc, "9", "<Auto>", db::DatasetState::Insert, ""},
        {TModoNumeracao::mnAutoOpc, "9", "9", db::DatasetState::Insert, ""},
        {TModoNumeracao::mnInfo, "9", "<Info>", db::DatasetState::Insert, ""},
        {TModoNumeracao::mnInfo, "1", "1", db::DatasetState::Browse, "Arroz"},
    };
    for (const Caso &c : casos) {
        delete chave;
        chave = new TDBChave(janela.get());
        chave->ModoNumeracao = c.modo;
        chave->DefinirDataSource(fonte.get());
        chave->Loaded();
        Entrar(chave);
        QTest::keyClicks(chave, QString::fromLatin1(c.digitado));
        Sair(chave);
        EXPECT_EQ(chave->text(), QString::fromLatin1(c.mostrado)) << c.digitado;
        EXPECT_EQ(produtos->state(), c.estado) << c.digitado;
        EXPECT_EQ(Nome(), QString::fromLatin1(c.nome)) << c.digitado;
        EXPECT_FALSE(produtos->controlsDisabled());
    }
}

TEST_F(DBChaveTest, PrimeiraTeclaDescartaORegistroNaTela)
{
    chave->Loaded();
    chave->setText(QStringLiteral("1"));
    chave->BuscarRegistro();
    ASSERT_EQ(Nome(), QStringLiteral("Arroz"));
    chave->selectAll();
    QTest::keyClick(chave, Qt::Key_5);
    EXPECT_EQ(chave->text(), QStringLiteral("5"));
    EXPECT_EQ(produtos->state(), db::DatasetState::Insert);
    EXPECT_TRUE(produtos->fieldByName(QStringLiteral("Nome")).isNull());
}

TEST_F(DBChaveTest, ChaveZeroComConjuntoVazioNaoConsulta)
{
    chave->Loaded();
    ASSERT_TRUE(produtos->isEmpty());
    const int antes = aberturas;
    chave->BuscarRegistro();
    EXPECT_EQ(aberturas, antes);
    EXPECT_EQ(produtos->state(), db::DatasetState::Insert);
}

TEST_F(DBChaveTest, SemParametroChaveLocalizaPeloSearchField)
{
    auto todos = Consulta(QStringLiteral("TabelaEdicao"), {QStringLiteral("select * from Produto")});
    fonte->setDataset(todos.get());
    chave->SearchField = QStringLiteral("Codigo");
    chave->Loaded();
    Entrar(chave);
    QTest::keyClick(chave, Qt::Key_2);
    Sair(chave);
    EXPECT_EQ(todos->state(), db::DatasetState::Browse);
    EXPECT_EQ(todos->fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Suco"));
    fonte->setDataset(produtos.get());
}

}
