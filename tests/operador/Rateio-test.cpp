// "Ratear" on a payable's classification: the value typed and the apportionment table's code
// given, the cost-centre lines come to the cent.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Sf/EdicaoDocFinanceiro.h"

#include <QLineEdit>

using namespace operador;

namespace {

class Rateio : public SuiteConectada {};

TEST_F(Rateio, TabelaNaClassificacaoDoPagar)
{
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into RatPorcentuais (\"Código\", \"Centro de Custos\", Porcentual) values "
                                                   "('T1', 'A', 33.333), ('T1', 'B', 33.333), ('T1', 'C', 33.333)"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Contas a pagar"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Contas a Pagar: Manutenção"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *editor = qobject_cast<TEdicaoDocFinanceiro *>(janela);
    ASSERT_NE(editor, nullptr);
    Preencher(janela, QStringLiteral("Valor a pagar"), QStringLiteral("100,00"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Aba(janela, QString::fromUtf8("Classificação"));
    Preencher(janela, QStringLiteral("Rateio"), QStringLiteral("T1"));
    Clicar(janela, QStringLiteral("Ratear"));
    respostas.Concluir(300);
    db::Dataset *centros = editor->Conjunto(QStringLiteral("qryDocpagcc"));
    ASSERT_NE(centros, nullptr);
    QStringList linhas;
    for (centros->first(); !centros->eof(); centros->next())
        linhas << centros->fieldByName(QStringLiteral("CONTACC")).asString().trimmed() + u'/'
                      + QString::number(centros->fieldByName(QStringLiteral("VALOR")).asFloat());
    EXPECT_EQ(linhas.join(u' ').toStdString(), "A/33.33 B/33.33 C/33.34");
}

} // namespace
