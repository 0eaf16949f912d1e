// A product typed into the register opened from the services' tables menu, applied with the
// number the numbering gives, and found again by that number.
#include "operador/Operador.h"

#include <QComboBox>
#include <QLineEdit>

using namespace operador;

// One test takes the product window from a blank record to a saved one and back, with two kinds of
// proof kept apart: SQL reads through Valor show what reached the REF table, and the window's own
// fields show what a later search by number loads. The number is not known beforehand, so it is
// read from the database after Aplicar and then serves both halves.
class Produto : public SuiteConectada {};

TEST_F(Produto, DigitadoNumeradoEEncontradoDeNovo)
{
    EscolherSistema(QString::fromUtf8("Serviços"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Tabela"), {QStringLiteral("Produto"), QString::fromUtf8("Edição...")},
                                  QString::fromUtf8("Produto: Edição"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Preencher(janela, QString::fromUtf8("Identificação"), QStringLiteral("Parafuso sextavado"));
    Preencher(janela, QStringLiteral("Grupo"), QStringLiteral("01"));
    Preencher(janela, QStringLiteral("Unidade"), QStringLiteral("UN"));
    auto *tipo = qobject_cast<QComboBox *>(Campo(janela, QStringLiteral("Tipo")));
    ASSERT_NE(tipo, nullptr);
    // the click opens the list, where the arrow and Enter choose
    ClicarEm(tipo);
    // A single step down is expected to land on Mercadoria; the assertion after Return stops the
    // test if the list's order or starting entry changes.
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_Return);
    ASSERT_EQ(tipo->currentText(), QStringLiteral("Mercadoria"));
    Tecla(Qt::Key_Tab);
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // The typed description is the search key. A null value converts to 0, so the check for a
    // positive number also catches an apply that saved nothing.
    const int numero = Valor(QStringLiteral("select NUMREF from REF where IDENT = 'Parafuso sextavado'")).toInt();
    ASSERT_GT(numero, 0) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The window shows the word Mercadoria while the column holds the code G.
    EXPECT_EQ(Valor(QStringLiteral("select Tipo from REF where NUMREF = %1").arg(numero)).toString(), QStringLiteral("G"));
    EXPECT_EQ(Valor(QStringLiteral("select UNIDADE from REF where NUMREF = %1").arg(numero)).toString(), QStringLiteral("UN"));

    // Without this step the fields would still hold what was typed, and the last two checks could
    // pass with no lookup at all.
    Clicar(janela, QStringLiteral("Novo"));
    respostas.Concluir(300);
    Preencher(janela, QString::fromUtf8("Número"), QString::number(numero));
    Tecla(Qt::Key_Tab);
    respostas.Concluir(300);
    EXPECT_EQ(qobject_cast<QLineEdit *>(Campo(janela, QString::fromUtf8("Identificação")))->text(), QStringLiteral("Parafuso sextavado"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Mercadoria"));
}
