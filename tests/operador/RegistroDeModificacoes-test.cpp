// "Banco de Dados" > "Registro" > "Consulta": the day's changes of an order found by its number
// with Enter, and the history of the listed record opened by the button beside the id.
#include "operador/Operador.h"

#include <QTableWidget>

using namespace operador;

// Makes two changes to one order by SQL and checks that the change register shows both, first as a
// list and then field by field. The test narrows the list by record number, moves to the second
// change and opens that record's history. The selected row matters, because the history's title is
// compared with the table named in it.
class RegistroDeModificacoesPeloMenu : public SuiteConectada {};

TEST_F(RegistroDeModificacoesPeloMenu, ConsultaEHistoricoDeUmPedido)
{
    // The insert and the update are logged as two changes, which is why two rows are expected
    // later, the update in the second.
    Executar(QStringLiteral("insert into PEDVENDA (NUMPED, CLIENTE, SITPED) values (8893, 1, 'A')"));
    Executar(QStringLiteral("update PEDVENDA set SITPED = 'B' where NUMPED = 8893"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Banco de Dados"), {QStringLiteral("Registro"), QStringLiteral("Consulta")},
                                  QString::fromUtf8("Registro de modificações em tabelas"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *grade = janela->findChild<QTableWidget *>(QStringLiteral("grdEdicao"));
    ASSERT_NE(grade, nullptr);
    // The grid starts empty, so the rows counted after Enter come from the search.
    EXPECT_EQ(grade->rowCount(), 0);
    Preencher(janela, QStringLiteral("id"), QStringLiteral("8893"));
    Tecla(Qt::Key_Return);
    respostas.Concluir(300);
    ASSERT_EQ(grade->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    EXPECT_EQ(TextoDaCelula(grade, 0, QStringLiteral("Tabela")).toUpper(), QStringLiteral("PEDVENDA"));
    EXPECT_EQ(TextoDaCelula(grade, 1, QString::fromUtf8("Operação")), QString::fromUtf8("Alteração"));
    EXPECT_EQ(TextoDaCelula(grade, 1, QStringLiteral("Campos")).toUpper(), QStringLiteral("SITPED"));
    // the arrow from the filter walks the grid; the button opens the record's history
    Tecla(Qt::Key_Down);
    EXPECT_EQ(grade->currentRow(), 1);
    Clicar(janela, QStringLiteral("..."));
    respostas.Concluir(300);
    // The table name is taken from the grid as shown, since its letter case is not fixed; the
    // other checks compare it in upper case.
    QWidget *historico = JanelaAberta(*principal, QString::fromUtf8("Histórico do registro 8893 da tabela '%1'")
                                                      .arg(TextoDaCelula(grade, 1, QStringLiteral("Tabela"))));
    ASSERT_NE(historico, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *campos = historico->findChild<QTableWidget *>(QStringLiteral("strGrid"));
    ASSERT_NE(campos, nullptr);
    // The history has one row per field, named in the vertical header. The field is looked up by
    // name, and -1 means it was not found.
    int sitped = -1;
    for (int r = 0; r < campos->rowCount(); ++r)
        if (campos->verticalHeaderItem(r)->text().toUpper() == u"SITPED")
            sitped = r;
    ASSERT_GE(sitped, 0);
    EXPECT_EQ(campos->item(sitped, 0)->text(), u"B") << "the current value";
    EXPECT_EQ(campos->item(sitped, 1)->text(), u"A") << "the value before the change";
}
