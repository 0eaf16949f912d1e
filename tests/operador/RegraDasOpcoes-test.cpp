// "Banco de Dados" > "Opções...": on "Contabilidade" the button of a posting rule of the
// settlement opens the rule dialog, where a fixed account is typed; "OK" of the options window
// keeps it in the company's parameters.
#include "operador/Operador.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>

using namespace operador;

namespace {

// The company's options are an administrator's: an ordinary operator is asked for one first.
class RegraDasOpcoes : public SuiteDoAdministrador {};

TEST_F(RegraDasOpcoes, ContaFixaEscolhidaNoDialogoDaRegra)
{
    Executar(QStringLiteral("update PEMPRESA set CtbIntegradaFin = 'S'"));
    respostas.Quando(
        [this](QWidget *opcoes) {
            Aba(opcoes, QStringLiteral("Contabilidade"));
            auto *botao = opcoes->findChild<QToolButton *>(QStringLiteral("btnCtbDescontosPG"));
            ASSERT_NE(botao, nullptr);
            ASSERT_TRUE(botao->isEnabled()) << botao->toolTip().toStdString();
            respostas.Quando(
                [](QWidget *regra) {
                    Clicar(regra, QStringLiteral("Usar a conta abaixo"));
                    auto *conta = regra->findChild<QLineEdit *>(QStringLiteral("edtConta"));
                    ASSERT_NE(conta, nullptr);
                    ClicarEm(conta);
                    Digitar(QStringLiteral("3.9.01"));
                    Clicar(regra, QStringLiteral("OK"));
                },
                QStringLiteral("o diálogo da regra"));
            ClicarEm(botao);
            auto *campo = opcoes->findChild<QLineEdit *>(QStringLiteral("edtCtbDescontosPG"));
            ASSERT_NE(campo, nullptr);
            // typed under the chart's mask, kept as this company's chart keeps its codes: without dots
            EXPECT_EQ(campo->text(), QStringLiteral("3901"));
            Clicar(opcoes, QStringLiteral("OK"));
        },
        QStringLiteral("as opções"));
    Menu(*principal, QStringLiteral("Banco de Dados"), {QString::fromUtf8("Opções...")});
    respostas.Concluir();
    EXPECT_EQ(Valor(QStringLiteral("select CtbDescontosPG from PEMPRESA")).toString(), QStringLiteral("3901"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
}

}
