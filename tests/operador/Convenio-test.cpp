// A sales agreement typed from the registrations menu, applied with the number the numbering
// gives, and found again by that number.
#include "operador/Operador.h"

#include <QLineEdit>

using namespace operador;

// An empty fixture as well; what the test types is its only data.
class Convenio : public SuiteConectada {};

TEST_F(Convenio, DigitadoNumeradoEEncontradoDeNovo)
{
    EscolherSistema(QStringLiteral("Vendas"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QString::fromUtf8("Convênio"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Convênio: Edição"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Nome"), QStringLiteral("Sindicato dos padeiros"));
    Preencher(janela, QStringLiteral("Desconto"), QStringLiteral("5"));
    // Tab moves the focus out of "Desconto", so the typed value is finished before "Aplicar" is
    // clicked.
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The number is looked up by name because the test never types one before applying; a result
    // of 0 means no numbered record was found, and the later steps would have nothing to search
    // for.
    const int numero = Valor(QString::fromUtf8("select [Número] from [Convênio] where Nome = 'Sindicato dos padeiros'")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(Valor(QString::fromUtf8("select Desconto from [Convênio] where [Número] = %1").arg(numero)).toDouble(), 5.0);

    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    Preencher(janela, QString::fromUtf8("Número"), QString::number(numero));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    // After "Novo" only the number was typed, so the name can be here only if leaving the number
    // field loaded the record.
    EXPECT_EQ(qobject_cast<QLineEdit *>(Campo(janela, QStringLiteral("Nome")))->text(), QStringLiteral("Sindicato dos padeiros"));
}
