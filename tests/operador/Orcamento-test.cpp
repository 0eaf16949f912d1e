// A sales quote typed from the menu: its customer and one item, applied, and found again by its
// number.
#include "operador/Operador.h"
#include "platform/db/Connection.h"

#include <QAbstractItemView>

using namespace operador;

class Orcamento : public SuiteConectada {
protected:
};

TEST_F(Orcamento, DigitadoComClienteEItemEEncontradoDeNovo)
{
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (501, 'Cliente do orcamento')"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Cliente"), QStringLiteral("501"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QString::fromUtf8("Operação"), QStringLiteral("V01"));
    Preencher(janela, QStringLiteral("Local"), QStringLiteral("001"));
    QAbstractItemView *itens = Grade(janela, 0);
    ASSERT_NE(itens, nullptr);
    ClicarEm(itens);
    Tecla(Qt::Key_Insert);
    ClicarNaCelula(itens, itens->currentIndex().row(), QStringLiteral("Produto"));
    for (const QString &v : {QStringLiteral("77"), QStringLiteral("3"), QStringLiteral("33,333")}) {
        Digitar(v);
        Tecla(Qt::Key_Tab);
    }
    // the customer has no credit limit: the operator goes on
    respostas.Mensagem(QString::fromUtf8("não foi definido ou é zero"), QStringLiteral("Sim"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    const int numero = Valor(QString::fromUtf8("select max(NUMORC) from Orçamento where CLIENTE = 501")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select TOTITENS from Orçamento where NUMORC = %1").arg(numero)).toDouble(), 100.00);
    EXPECT_EQ(Valor(QString::fromUtf8("select count(*) from Orçamentoit where NUMORC = %1 and NUMREF = 77").arg(numero)).toInt(), 1);

    // a new quote, then the number typed into the key brings the saved one back
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(500);
    Preencher(janela, QString::fromUtf8("Número"), QString::number(numero));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(500);
    EXPECT_EQ(TextoDaCelula(Grade(janela, 0), 0, QStringLiteral("Produto")), QStringLiteral("77"));
}
