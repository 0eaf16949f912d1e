// An asset typed in the fixed assets' register, applied with the number the numbering gives,
// and found again by that number.
#include "operador/Operador.h"

#include <QLineEdit>

using namespace operador;

// Types an asset into the edit window, reads the number it was given from the database, then uses
// that number to load the record back into the same window.
class Bens : public SuiteConectada {};

TEST_F(Bens, DigitadoNumeradoEEncontradoDeNovo)
{
    EscolherSistema(QStringLiteral("Ativo Imobilizado"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Bem"), QString::fromUtf8("Edição...")},
                                  QStringLiteral("Bens: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QString::fromUtf8("Descrição resumida"), QStringLiteral("Trator de esteira"));
    Preencher(janela, QStringLiteral("Modelo"), QStringLiteral("D6"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // When nothing was saved the query yields no value and toInt gives 0, which the next assertion
    // refuses.
    const int numero = Valor(QStringLiteral("select NUMBEM from BENS where DESRESBEM = 'Trator de esteira'")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select SITBEM from BENS where NUMBEM = %1").arg(numero)).toString(), QStringLiteral("A"));

    // "Novo" leaves the saved record first. Otherwise the "D6" typed earlier could still be in the
    // box, and the last check would prove nothing about loading by number.
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    Preencher(janela, QString::fromUtf8("Número"), QString::number(numero));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    EXPECT_EQ(qobject_cast<QLineEdit *>(Campo(janela, QStringLiteral("Modelo")))->text(), QStringLiteral("D6"));
}
