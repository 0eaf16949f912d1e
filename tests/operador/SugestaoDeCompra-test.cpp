// "Sugestão de compra" from the purchasing menu: the branch typed, the product below its
// replenishment point listed with its place's suggestion, and "Gerar" making the map, kept
// with "Continuar" in the map editor.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QApplication>

using namespace operador;

namespace {

class SugestaoDeCompra : public SuiteConectada {
protected:
    void SetUp() override
    {
        SuiteConectada::SetUp();
        Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' "
                                   "where not exists (select 1 from LOCAL where LOCAL = '001')"));
        Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (10, 'P10', 'Parafuso', 'G', 'N')"));
        Executar(QStringLiteral("insert into Estloc (LOCAL, NUMREF, Estmin, RESSUP, ESTMAX) values ('001', 10, 0, 5, 12)"));
        EscolherSistema(QStringLiteral("Compras"));
    }
};

TEST_F(SugestaoDeCompra, FilialPesquisadaEMapaGerado)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Cotação"), QString::fromUtf8("Sugestão...")},
                                  QString::fromUtf8("Sugestão de compra"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("Filial"), QStringLiteral("001"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(500);
    auto *produtos = janela->findChild<QAbstractItemView *>(QStringLiteral("grdRessuprimento"));
    ASSERT_EQ(produtos->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(produtos, 0, QString::fromUtf8("Descrição")), QStringLiteral("Parafuso"));
    // the product's expand button opens its places under its row, and closes them again
    auto *locais = janela->findChild<QAbstractItemView *>(QStringLiteral("grdLocais"));
    EXPECT_FALSE(locais->isVisible());
    ClicarNoExpansor(produtos, 0);
    ASSERT_TRUE(locais->isVisible());
    EXPECT_GT(locais->geometry().top(), produtos->visualRect(produtos->model()->index(0, 0)).top());
    ASSERT_EQ(locais->model()->rowCount(), 1);
    EXPECT_EQ(TextoDaCelula(locais, 0, QString::fromUtf8("Sugestão")).toDouble(), 12);
    ClicarNoExpansor(produtos, 0);
    EXPECT_FALSE(locais->isVisible());
    ClicarNoExpansor(produtos, 0);

    // the map editor shows the map; "Continuar" keeps it
    respostas.Quando([](QWidget *editor) { Clicar(editor, QStringLiteral("Continuar")); });
    Clicar(janela, QStringLiteral("Gerar"));
    respostas.Concluir(1000);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select QTDE from MapcotIt where NUMREF = 10 and LOCALIT = '001'")).toDouble(), 12.0)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(produtos->model()->rowCount(), 0) << "the list is emptied after the run";
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

}
