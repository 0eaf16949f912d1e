// "Reter" on a payable's value: ticked through the value box's context menu, the value typed is
// the one the next new document takes when the operator enters the box.
#include "operador/Operador.h"

#include <QLineEdit>

using namespace operador;

namespace {

class Reter : public SuiteConectada {};

TEST_F(Reter, OValorPassaAoProximoDocumento)
{
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Contas a pagar"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Contas a Pagar: Manutenção"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *valor = janela->findChild<QLineEdit *>(QStringLiteral("edtValorlcto"));
    ASSERT_NE(valor, nullptr);
    Preencher(janela, QStringLiteral("Valor a pagar"), QStringLiteral("1.250,00"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    ClicarEm(valor);
    MenuDeContexto(valor, QStringLiteral("Reter"));

    // a new document: what was typed is given up, the kept value is not
    respostas.Mensagem(QString::fromUtf8("O registro em edição foi alterado."), QStringLiteral("Sim"));
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(1000);
    EXPECT_TRUE(valor->text().trimmed().isEmpty()) << valor->text().toStdString();
    ClicarEm(valor);
    EXPECT_EQ(valor->text(), QStringLiteral("1.250,00"));

    // unticked, the next one starts empty again
    MenuDeContexto(valor, QStringLiteral("Reter"));
    respostas.Mensagem(QString::fromUtf8("O registro em edição foi alterado."), QStringLiteral("Sim"));
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(1000);
    ClicarEm(valor);
    EXPECT_TRUE(valor->text().trimmed().isEmpty()) << valor->text().toStdString();
}

} // namespace
