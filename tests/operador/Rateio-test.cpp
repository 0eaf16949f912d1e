// "Ratear" on a payable's classification: the value typed and the apportionment table's code
// given, the cost-centre lines come to the cent.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include <QLineEdit>

using namespace operador;

namespace {

// Drives the payable editor through its real window and then reads the editor's own datasets, not
// the database, to check how an amount is split by percentage. Both tests insert their
// apportionment tables first, open the editor, type the amount, press "Ratear" and join the
// resulting lines into one string. The second builds on the result of the first kind of split,
// since a transfer needs a classified value at its origin.
class Rateio : public SuiteConectada {};

TEST_F(Rateio, TabelaNaClassificacaoDoPagar)
{
    // The three shares add up to 99.999, so plain rounding gives 33.33 three times, or 99.99 in
    // all. The cent left over has to land on the last line, which is why C is expected with 33.34.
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
    // The expected string fixes the order of the lines as well as their values. QString::number
    // keeps six significant digits, so a share left unrounded would show as 33.333 and fail.
    for (centros->first(); !centros->eof(); centros->next())
        linhas << centros->fieldByName(QStringLiteral("CONTACC")).asString().trimmed() + u'/'
                      + QString::number(centros->fieldByName(QStringLiteral("VALOR")).asFloat());
    EXPECT_EQ(linhas.join(u' ').toStdString(), "A/33.33 B/33.33 C/33.34");
}

// The cost-centre transfer of a payable: the origin typed on its tab, the table's code given,
// "&Ratear" spreads the origin's classified value over the destinations.
TEST_F(Rateio, TransferenciaEntreCentrosDoPagar)
{
    // the company's parameter, as the administrator left it
    Executar(QStringLiteral("update PEMPRESA set UsarTransfEntreCentroCusto = 'S'"));
    // O1 puts the whole 100.00 on centre O, which gives the transfer a single origin. TR then
    // divides that amount into 60 for D1 and 40 for D2.
    ModuloDados->Empresa.execute(QString::fromUtf8("insert into RatPorcentuais (\"Código\", \"Centro de Custos\", Porcentual) values "
                                                   "('O1', 'O', 100), ('TR', 'D1', 60), ('TR', 'D2', 40)"));
    // The parameter was changed by SQL behind the running program, so the parameters are reopened
    // before the editor is created.
    ModuloDados->ReabrirParametrosEmpresa();
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QStringLiteral("Contas a pagar"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Contas a Pagar: Manutenção"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *editor = qobject_cast<TEdicaoDocFinanceiro *>(janela);
    ASSERT_NE(editor, nullptr);
    Preencher(janela, QStringLiteral("Valor a pagar"), QStringLiteral("100,00"));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    Aba(janela, QString::fromUtf8("Classificação"));
    Preencher(janela, QStringLiteral("Rateio"), QStringLiteral("O1"));
    Clicar(janela, QStringLiteral("Ratear"));
    respostas.Concluir(300);
    // The classification must be apportioned before this page is filled in, because the transfer
    // spreads what O received there.
    Aba(janela, QString::fromUtf8("Transferência"));
    Preencher(janela, QStringLiteral("Centro de custo origem"), QStringLiteral("O"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QStringLiteral("Categoria origem"), QStringLiteral("E9"));
    Tecla(Qt::Key_Tab);
    Preencher(janela, QString::fromUtf8("Rateio da transferência"), QStringLiteral("TR"));
    Clicar(janela, QStringLiteral("Ratear"));
    respostas.Concluir(300);
    db::Dataset *destinos = editor->Conjunto(QStringLiteral("qryDoctrfds"));
    ASSERT_NE(destinos, nullptr);
    // An inactive dataset has no rows to walk, so this stops the test before the loop.
    ASSERT_TRUE(destinos->isActive());
    QStringList linhas;
    for (destinos->first(); !destinos->eof(); destinos->next())
        linhas << destinos->fieldByName(QStringLiteral("CONTACC")).asString().trimmed() + u'/'
                      + QString::number(destinos->fieldByName(QStringLiteral("VALOR")).asFloat());
    EXPECT_EQ(linhas.join(u' ').toStdString(), "D1/60 D2/40");
}

} // namespace
