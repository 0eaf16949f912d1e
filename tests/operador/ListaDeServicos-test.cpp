// The service list reached from the menu: its grid comes with the national list, and a subitem
// typed on a new row (Insert, the three cells, "Fechar") is kept beside it.
#include "operador/Operador.h"

using namespace operador;

class ListaDeServicos : public SuiteConectada {};

TEST_F(ListaDeServicos, SubitemDigitadoAoLadoDaListaNacional)
{
    int linhas = 0;
    respostas.Quando(
        [&linhas](QWidget *lista) {
            ClicarEm(Grade(lista));
            linhas = Grade(lista)->model()->rowCount();
            Tecla(Qt::Key_Insert);
            Digitar(QStringLiteral("9901"));
            Tecla(Qt::Key_Tab);
            Digitar(QStringLiteral("99.01"));
            Tecla(Qt::Key_Tab);
            Digitar(QString::fromUtf8("Serviço próprio do município."));
            Tecla(Qt::Key_Tab);
            Clicar(lista, QStringLiteral("Fechar"));
        },
        QString::fromUtf8("Lista de serviços: Edição"));
    Menu(*principal, QStringLiteral("Tabela"), {QString::fromUtf8("Lista de serviços"), QString::fromUtf8("Edição...")});
    respostas.Concluir();
    EXPECT_EQ(linhas, 200) << "the national list is there before the operator types";
    EXPECT_EQ(Valor(QStringLiteral("select CODIGO + ' ' + DESCRICAO from COD_SER where COD_SER = '9901'")).toString(),
              QString::fromUtf8("99.01 Serviço próprio do município."))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select CODIGO from COD_SER where COD_SER = '1401'")).toString(), QStringLiteral("14.01"));
}
