// The cash desks from the menu, with the customisation that shows them: a desk typed and
// applied, an entry typed into it and applied, and found again by its number.
#include "operador/Operador.h"

#include "Repositorio/core/Personalizacao.h"

using namespace operador;

class Caixa : public SuiteDoOperador {
protected:
    void SetUp() override
    {
        SuiteDoOperador::SetUp();
        DefinirPersonalizacaoCliente(21, true);
        Iniciar();
        EntrarNaSuite();
        respostas.Concluir();
    }
    void TearDown() override
    {
        SuiteDoOperador::TearDown();
        DefinirPersonalizacaoCliente(21, false);
    }
};

TEST_F(Caixa, UmCaixaDigitadoEUmLancamentoNeleAchadoDeNovo)
{
    QWidget *caixa = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Caixa"), QStringLiteral("Edição...")},
                                 QStringLiteral("Caixa: Edição"));
    ASSERT_NE(caixa, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(caixa, QStringLiteral("Nome"), QStringLiteral("Obra Norte"));
    Clicar(caixa, QStringLiteral("Aplicar"));
    const QVariant desk = Valor(QStringLiteral("select idCaixa from Caixa where Nome = 'Obra Norte'"));
    ASSERT_FALSE(desk.isNull()) << respostas.TextosMostrados().join(u'\n').toStdString();

    QWidget *lancamentos = AbrirNaArea(*principal, QStringLiteral("Cadastro"),
                                       {QStringLiteral("Caixa"), QStringLiteral("Lançamentos"), QStringLiteral("Edição...")},
                                       QStringLiteral("Manutenção de lançamentos"));
    ASSERT_NE(lancamentos, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(lancamentos, QStringLiteral("Data"), QStringLiteral("10/03/2026"));
    Preencher(lancamentos, QStringLiteral("Valor"), QStringLiteral("35,50"));
    Preencher(lancamentos, QStringLiteral("Histórico"), QStringLiteral("Gasolina"));
    Preencher(lancamentos, QStringLiteral("Caixa"), desk.toString());
    Clicar(lancamentos, QStringLiteral("Aplicar"));
    const QVariant numero = Valor(QStringLiteral("select idCaixaDocs from CaixaDocs where idCaixa = %1").arg(desk.toInt()));
    ASSERT_FALSE(numero.isNull()) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("select Tipo + Situação from CaixaDocs")).toString(), QStringLiteral("DQ"));

    Clicar(lancamentos, QStringLiteral("Novo"));
    Preencher(lancamentos, QStringLiteral("Número"), numero.toString());
    Tecla(Qt::Key_Return);
    QWidget *valor = Campo(lancamentos, QStringLiteral("Valor"));
    ASSERT_NE(valor, nullptr);
    EXPECT_EQ(valor->property("text").toString(), QStringLiteral("35,50"));
}
