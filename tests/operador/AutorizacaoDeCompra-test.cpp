// The purchase authorisation from "Movimento" > "Cotação" > "Autorização" > "Autorização...": a
// released map found among the unauthorised, its item set to "Sim, pgto pendente" in the item
// grid (the buyer's e-mail offered), then the map found again among the authorised.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"

#include <QAbstractItemView>
#include <QComboBox>

using namespace operador;

namespace {

class AutorizacaoDeCompra : public SuiteConectada {};

TEST_F(AutorizacaoDeCompra, ItemAutorizadoEMapaEncontradoEntreOsAutorizados)
{
    Executar(QStringLiteral("update PEMPRESA set UsarAutorizacaoCompra = 'S'"));
    Executar(QStringLiteral("update OPERADOR set Autorizador = 'S' where NOME = '%1'").arg(OperadorDaSuite()));
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (701, 'Fornecedor Sete')"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (70, 'P70', 'Cimento', 'G', 'N')"));
    Executar(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, Tipo, Concluido, Pronto) values (77, getdate(), 'Comum', 'S', 'S')"));
    Executar(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE, SITAUT) values (771, 77, 70, 10, 'N')"));
    Executar(QStringLiteral("insert into MapcotSI (NUMMAPIT, FORNECEDOR, VALORUNI, PAGAR, VENCEDOR) values (771, 701, 30, 300, 'S')"));
    ModuloDados->ReabrirParametrosEmpresa();
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QString::fromUtf8("Cotação"), QString::fromUtf8("Autorização"), QString::fromUtf8("Autorização...")},
                                  QString::fromUtf8("Autorização de compra"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    QAbstractItemView *mapas = janela->findChild<QAbstractItemView *>(QStringLiteral("grdMapcot"));
    QAbstractItemView *itens = janela->findChild<QAbstractItemView *>(QStringLiteral("grdMapcotIt"));
    ASSERT_TRUE(mapas && itens);
    ASSERT_EQ(mapas->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(mapas, 0, QStringLiteral("Mapa")), QStringLiteral("77"));
    EXPECT_EQ(TextoDaCelula(mapas, 0, QStringLiteral("Valor total")), QStringLiteral("300,00"));
    // the map's expand button opens its items under it
    EXPECT_FALSE(itens->isVisible());
    ClicarNoExpansor(mapas, 0);
    ASSERT_TRUE(itens->isVisible());
    ASSERT_EQ(itens->model()->rowCount(), 1);
    // the combo of the cell, from "Não" one down
    ClicarNaCelula(itens, 0, QStringLiteral("Autorizado"));
    Tecla(Qt::Key_F2);
    ASSERT_TRUE(Esperar([] { return Foco() && (qobject_cast<QComboBox *>(Foco()) || qobject_cast<QComboBox *>(Foco()->parentWidget())); }, 2000))
        << (Foco() ? Foco()->metaObject()->className() : "sem foco");
    // the buyer's e-mail comes up; not sent here
    QString titulo;
    respostas.Quando(
        [&titulo](QWidget *w) {
            titulo = w->windowTitle();
            Clicar(w, QStringLiteral("Cancelar"));
        },
        QString::fromUtf8("e-mail ao comprador"));
    // the combo's choice is written at once
    Tecla(Qt::Key_Down);
    respostas.Concluir(300);
    EXPECT_EQ(Valor(QStringLiteral("select SITAUT from MapcotIt where NUMMAPIT = 771")).toString(), QStringLiteral("P"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(titulo, QString::fromUtf8("Mapa nº 77 foi autorizado"));
    // "Sim" finds it now
    Clicar(janela, QStringLiteral("Sim"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    ASSERT_EQ(mapas->model()->rowCount(), 1) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(mapas, 0, QStringLiteral("Autorizado")), QStringLiteral("Sim"));
    // the cell shows its combo's text for the stored "P"
    EXPECT_EQ(TextoDaCelula(itens, 0, QStringLiteral("Autorizado")), QString::fromUtf8("Sim, pgto pendente"));
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

} // namespace
