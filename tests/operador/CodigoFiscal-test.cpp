// The CFOP register reached from the menu: a code typed with its description, scope and
// application, its finance flag marked, applied and found in the table.
#include "operador/Operador.h"

#include <QAbstractButton>

using namespace operador;

class CodigoFiscal : public SuiteConectada {};

TEST_F(CodigoFiscal, UmCFOPDigitadoEAplicado)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"),
                                  {QString::fromUtf8("Código fiscal"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Código Fiscal: Edição"));
    ASSERT_NE(janela, nullptr);
    // the window saves with Aplicar: it shows no OK
    EXPECT_EQ(Botao(janela, QStringLiteral("OK")), nullptr);
    Preencher(janela, QString::fromUtf8("Código Fiscal"), QStringLiteral("5949"));
    Preencher(janela, QString::fromUtf8("Descrição"), QString::fromUtf8("Outra saída"));
    Preencher(janela, QString::fromUtf8("Natureza do movimento"), QStringLiteral("S"));
    Preencher(janela, QString::fromUtf8("Local origem/destino"), QStringLiteral("P"));
    Preencher(janela, QString::fromUtf8("Aplicação"), QStringLiteral("R"));
    Preencher(janela, QString::fromUtf8("Código de entradas e saídas"), QStringLiteral("1949"));
    Clicar(janela, QStringLiteral("Financeiro"));
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    EXPECT_EQ(Valor(QStringLiteral("select DESCCOD + '/' + NATUREZA + DESTORIG + APLICACAO + '/' + CODENTSAI + "
                                   "'/' + EFinanceiro + coalesce(EEstoque, 'N') from CODFIS where CODFIS = '5949'"))
                  .toString(),
              QString::fromUtf8("Outra saída/SPR/1949/SN"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}
