// A transfer in transit found through the filter of "Chegada de produtos em trânsito...",
// received with "Baixar" and gone from the list, its arrival date written.
#include "operador/Operador.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

using namespace operador;

namespace {

// Receives one of two transfers and proves that the other is left alone. SetUp lays down the
// places and two documents with an item each, then picks the stock system; the test searches
// without a filter, filters by destination and receives the row. Answers to dialogs are registered
// in respostas before the click that raises them, and Concluir follows the click before results
// are read.
class ProdutosEmTransito : public SuiteConectada {
protected:
    void SetUp() override
    {
        SuiteConectada::SetUp();
        // Place 001 is inserted only when absent, as the database may already have it; 002 has no
        // such guard and is taken to be new.
        Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) select '001', 'Depósito', '001' "
                                   "where not exists (select 1 from LOCAL where LOCAL = '001')"));
        Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('002', 'Obra', '001')"));
        // The documents differ in destination: 71 goes to 002 and 72 to 001, so a filter on 002
        // must list 71 alone.
        Executar(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, CODDOC, NUMDOC, LOCAL, DESTINO) values "
                                   "(71, 'Transferência', 'TRF', 10, '001', '002'), (72, 'Transferência', 'TRF', 11, '001', '001')"));
        Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE) values (71, 1, 1), (72, 1, 1)"));
        EscolherSistema(QStringLiteral("Estoque"));
    }
};

TEST_F(ProdutosEmTransito, FiltradaBaixadaESaiDaLista)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                  {QStringLiteral("Entrada"), QString::fromUtf8("Chegada de produtos em trânsito...")},
                                  QString::fromUtf8("Chegada de produtos em trânsito"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The first search runs with no filter and must bring this message.
    respostas.Mensagem(QString::fromUtf8("É necessário definir pelo menos um filtro"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);

    // the destination typed into the filter dialog
    respostas.Quando([](QWidget *dialogo) { FiltrarPor(dialogo, QStringLiteral("Destino"), QStringLiteral("002")); });
    // The list is read afterwards without a second Pesquisar, so accepting the filter is expected
    // to run the search itself.
    Clicar(janela, QStringLiteral("Filtro"));
    respostas.Concluir(500);
    auto *lista = janela->findChild<QAbstractItemView *>(QStringLiteral("grdDocfin"));
    ASSERT_NE(lista, nullptr);
    // On a wrong count the failure prints the filter's text, which tells a badly built filter from
    // missing data.
    ASSERT_EQ(lista->model()->rowCount(), 1) << janela->findChild<QPlainTextEdit *>(QStringLiteral("memFiltro"))->toPlainText().toStdString();
    EXPECT_EQ(TextoDaCelula(lista, 0, QString::fromUtf8("Número")), QStringLiteral("71"));

    ClicarNaCelula(lista, 0, QString::fromUtf8("Número"));
    respostas.Mensagem(QString::fromUtf8("Você confirma a baixa do documento número 71 ?"), QStringLiteral("Sim"));
    Clicar(janela, QStringLiteral("Baixar"));
    respostas.Concluir(500);
    // The row must leave the list without a new search.
    EXPECT_EQ(lista->model()->rowCount(), 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Null on 72 shows that the receipt touched the chosen row only.
    EXPECT_FALSE(Valor(QStringLiteral("select DATENTTRF from DOCREC where NUMINT = 71")).isNull());
    EXPECT_TRUE(Valor(QStringLiteral("select DATENTTRF from DOCREC where NUMINT = 72")).isNull());
}

}
