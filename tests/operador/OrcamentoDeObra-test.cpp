// The planner creates a works budget through the budget menu: a name and a base date typed, saved
// under the next works number, and found again by that number.
#include "operador/Operador.h"

#include <QLineEdit>

using namespace operador;

namespace {

class OrcamentoDeObra : public SuiteConectada {};

TEST_F(OrcamentoDeObra, OrcamentoCriadoEEncontrado)
{
    EscolherSistema(QString::fromUtf8("Orçamento de Obras"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Orçamento"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Orçamento de obra: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    PreencherEmOrdem(janela, {{QStringLiteral("Nome"), QString::fromUtf8("Escola Municipal")}, {QStringLiteral("Data base"), QStringLiteral("01/03/2024")}});
    Clicar(janela, QStringLiteral("Salvar"));
    respostas.Concluir(300);
    const int numero = Valor(QString::fromUtf8("select max([Número]) from Obra where Nome = 'Escola Municipal' and Tipo = 'Orçamento'")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *chave = janela->findChild<QLineEdit *>(QStringLiteral("edtNumero"));
    ASSERT_NE(chave, nullptr);
    EXPECT_EQ(chave->text(), QString::number(numero));
    Clicar(janela, QStringLiteral("Limpar"));
    respostas.Concluir(300);
    EXPECT_EQ(chave->text(), QString());
    PreencherEmOrdem(janela, {{QString::fromUtf8("Número"), QString::number(numero)}});
    respostas.Concluir(300);
    auto *nome = janela->findChild<QLineEdit *>(QStringLiteral("edtNome"));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->text(), QString::fromUtf8("Escola Municipal")) << respostas.TextosMostrados().join(u'\n').toStdString();
}

}
