// The price table from the sales menu: the products searched, a percentage typed and every
// listed price readjusted after the question.
#include "operador/Operador.h"

#include <QAbstractItemView>

using namespace operador;

class FormacaoPreco : public SuiteConectada {};

TEST_F(FormacaoPreco, PesquisadosEReajustados)
{
    Executar(QStringLiteral("insert into REF (NUMREF, IDENT, TIPREF) values (8831, 'Produto do preço', 'G1')"));
    Executar(QString::fromUtf8("insert into [Preço] (Produto, COR, Preco) values (8831, 'AZ', 10)"));
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Preço"), QString::fromUtf8("Tabela de formação...")},
                                  QString::fromUtf8("Formação do preço"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Produto"), QStringLiteral("8831"));
    Clicar(janela, QStringLiteral("Pesquisar"));
    respostas.Concluir(300);
    ASSERT_EQ(TextoDaCelula(Grade(janela, 0), 0, QString::fromUtf8("Número")), QStringLiteral("8831"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QStringLiteral("em"), QStringLiteral("10"));
    respostas.Mensagem(QStringLiteral("Toda a coluna 'Preco'"), QString::fromUtf8("Sim"));
    Clicar(janela, QStringLiteral("Reajustar"));
    respostas.Concluir(500);
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Preco from [Preço] where Produto = 8831")).toDouble(), 11.0)
        << respostas.TextosMostrados().join(u'\n').toStdString();
}
