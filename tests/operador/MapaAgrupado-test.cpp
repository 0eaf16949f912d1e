// A grouped quotation map from "Movimento" > "Cotação" > "Mapa": saved for its number, a product
// typed with its invited suppliers, each supplier's price and freight typed on "Coleta de preços"
// and applied in turn, and the best offer marked on "Definição de vencedor".
#include "operador/Operador.h"
#include "../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPlainTextEdit>

using namespace operador;

namespace {

class MapaAgrupado : public SuiteConectada {};

TEST_F(MapaAgrupado, ColetaPorFornecedorAteOVencedor)
{
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (901, 'Aços Um'), (902, 'Bronzes Dois')"));
    Executar(QStringLiteral("insert into FORNEC (FORNECEDOR) values (901), (902)"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, TipRef, Inativo) values (90, 'P90', 'Martelo', 'G', 'FERR', 'N')"));
    Executar(QStringLiteral("insert into grupfor (fornecedor, TIPREF) values (901, 'FERR'), (902, 'FERR')"));
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Cotação"), QStringLiteral("Mapa")},
                                  QString::fromUtf8("Mapa de cotação agrupado"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Salvar"));
    respostas.Concluir(300);
    const int mapa = Valor(QStringLiteral("select max(NUMMAP) from MAPCOT")).toInt();
    ASSERT_GT(mapa, 0) << respostas.TextosMostrados().join(u'\n').toStdString();

    Preencher(janela, QStringLiteral("Produto"), QStringLiteral("90"));
    Preencher(janela, QStringLiteral("Qtde"), QStringLiteral("10"));
    Clicar(janela, QStringLiteral("Incluir produto"));
    respostas.Concluir(300);
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from MapcotSI")).toInt(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();

    Aba(janela, QString::fromUtf8("Coleta de preços"));
    QAbstractItemView *itens = janela->findChild<QAbstractItemView *>(QStringLiteral("grdMapcotITCol"));
    ASSERT_NE(itens, nullptr);
    ASSERT_EQ(itens->model()->rowCount(), 1);
    ClicarNaCelula(itens, 0, QString::fromUtf8("Valor unitário"));
    Digitar(QStringLiteral("12,5"));
    Tecla(Qt::Key_Return);
    Preencher(janela, QStringLiteral("+ frete"), QStringLiteral("5"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PAGAR from MapcotSI where FORNECEDOR = 901")).toDouble(), 130)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(300);

    // the second supplier, with a better price
    ClicarNaCelula(itens, 0, QString::fromUtf8("Valor unitário"));
    Digitar(QStringLiteral("11"));
    Tecla(Qt::Key_Return);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(300);
    EXPECT_DOUBLE_EQ(Valor(QStringLiteral("select PAGAR from MapcotSI where FORNECEDOR = 902")).toDouble(), 110);

    // the last "Aplicar" went to the winners
    Clicar(janela, QString::fromUtf8("Marcar automaticamente como vencedor o fornecedor com melhor preço para cada produto"));
    respostas.Concluir(300);
    EXPECT_EQ(Valor(QStringLiteral("select FORNECEDOR from MapcotSI where VENCEDOR = 'S'")).toInt(), 902)
        << respostas.TextosMostrados().join(u'\n').toStdString();

    // the quote sheet of this map, already filtered to it
    Clicar(janela, QStringLiteral("Imprimir planilha"));
    respostas.Concluir(300);
    QWidget *planilha = JanelaAberta(*principal, QString::fromUtf8("Planilha de cotação"));
    ASSERT_NE(planilha, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(planilha->findChild<QPlainTextEdit *>(QStringLiteral("memFiltro"))->toPlainText(),
              QString::fromUtf8("Número do mapa: %1").arg(mapa));
    // the progress over the maps comes and goes by itself
    respostas.Deixar(QString::fromUtf8("Evolução"));
    Clicar(planilha, QStringLiteral("Visualizar"));
    respostas.Concluir(300);
    TVisualizacaoDeRelatorio *previa = nullptr;
    Esperar([&] {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                previa = v;
        return previa != nullptr;
    });
    ASSERT_NE(previa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("detMelhor")), QStringList{QStringLiteral("11,00 - Bronzes Dois")});
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("detValor1")), QStringList{QStringLiteral("12,50")});
    previa->close();
    planilha->close();
    respostas.Concluir(300);
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(300);
}

} // namespace
