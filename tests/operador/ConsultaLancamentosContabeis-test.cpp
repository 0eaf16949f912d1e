// "Cadastro" > "Lançamento contábil" > "Consulta": the operator finds the entry a payable document
// posted (the one typed by hand is not listed), reads its composed history, its lines and its
// source on the pages below the list, then a bank movement's entry.
#include "operador/Operador.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace operador;

namespace {

// Seeds three journal entries straight into the tables and checks that the window lists the two
// that have a source and shows the details of the selected one. The list drives the pages below
// it: the document's row is clicked first, and its history, lines and source are read. The other
// row is then clicked with the source page still open, to see that page change.
class ConsultaLancamentosPeloMenu : public SuiteConectada {};

TEST_F(ConsultaLancamentosPeloMenu, LancamentoDoDocumentoComPartidasEOrigem)
{
    // What is referred to goes in before what refers to it: party, chart, bank movement and
    // document, then the entry headers and their lines.
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Fornecedor Sete')"));
    Executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01 00:00:00', 'X.X.XX')"));
    Executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                            "(1, '1101', 'Caixa', 'A', 'D'), (1, '3070', 'Despesas', 'A', 'D')"));
    Executar(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, D_C, VALOR, FAVORECIDO, HISTORICO) values "
                            "(51, '2025-03-03', '1', 'C', 30, 'Banco', 'Tarifa')"));
    Executar(QStringLiteral("insert into DOCPAG (NUMINT, Tipo, CODDOC, NUMDOC, FORNECEDOR, HISTORICO, DATAEMI) values "
                            "(900, 'Comum', 'NF', 321, 7, 'Peças', '2025-03-01')"));
    // The two key columns decide the source: entry 1 names document 900, entry 2 names movement
    // 51, and entry 3 has both null, which keeps it off the list.
    Executar(QString::fromUtf8("insert into LCBA2Hdr (NUMLCT, Data, Tipo, ChaveDocpag, ChaveDiario) values "
                               "(1, '2025-03-01', 'Provisão', 900, null), (2, '2025-03-03', 'Bancário', null, 51), "
                               "(3, '2025-03-04', 'Comum', null, null)"));
    Executar(QString::fromUtf8("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, NUMPLC) values "
                               "(1, '1101', 'C', 100, 'Compra', 1), (1, '3070', 'D', 100, 'Compra', 1), "
                               "(2, '3070', 'D', 30, 'Tarifa', 1), (2, '1101', 'C', 30, 'Tarifa', 1), "
                               "(3, '3070', 'D', 5, 'À mão', 1), (3, '1101', 'C', 5, 'À mão', 1)"));
    EscolherSistema(QStringLiteral("Contabilidade"));
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Cadastro"), {QString::fromUtf8("Lançamento contábil"), QStringLiteral("Consulta")},
                                  QString::fromUtf8("Consulta de lançamentos contábeis: Consulta"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    QAbstractItemView *lista = Grade(janela);
    ASSERT_EQ(lista->model()->rowCount(), 2) << respostas.TextosMostrados().join(u'\n').toStdString();
    // The order of the two rows is not assumed: the document's row is 0 or 1 and the other is 1 -
    // documento. The link text ends in the source's key, 900 or 51.
    int documento = TextoDaCelula(lista, 0, QString::fromUtf8("Vínculo")) == QStringLiteral("PgE-900") ? 0 : 1;
    EXPECT_EQ(TextoDaCelula(lista, 1 - documento, QString::fromUtf8("Vínculo")), QStringLiteral("MvB-51"));
    ClicarNaCelula(lista, documento, QString::fromUtf8("Vínculo"));
    bool historico = false;
    // The history is looked for in all the line edits, by its beginning only. It is composed from
    // the document and the name of party 7, and is neither of the stored texts 'Peças' and
    // 'Compra'.
    for (QLineEdit *e : janela->findChildren<QLineEdit *>())
        historico |= e->text().startsWith(QString::fromUtf8("Provisão do documento de Conta a pagar NF N° Int.: 900 de Fornecedor Sete"));
    EXPECT_TRUE(historico);

    Aba(janela, QStringLiteral("Partidas"));
    QAbstractItemView *partidas = janela->findChild<QAbstractItemView *>(QStringLiteral("grdPartidas"));
    ASSERT_EQ(partidas->model()->rowCount(), 2);
    // The debit is expected first although entry 1's credit line was inserted before it.
    EXPECT_EQ(TextoDaCelula(partidas, 0, QStringLiteral("D/C")), QStringLiteral("DB"));
    EXPECT_EQ(TextoDaCelula(partidas, 0, QStringLiteral("Conta")), QStringLiteral("3070"));
    EXPECT_EQ(TextoDaCelula(partidas, 1, QStringLiteral("D/C")), QStringLiteral("CR"));

    // Qt reports a widget on a hidden page as not visible, so this tab has to be open for the
    // visibility checks below to tell the groups apart.
    Aba(janela, QStringLiteral("Origem"));
    auto *grpDocumento = janela->findChild<QGroupBox *>(QStringLiteral("grpDocumento"));
    auto *grpBancario = janela->findChild<QGroupBox *>(QStringLiteral("grpBancario"));
    auto *semOrigem = janela->findChild<QLabel *>(QStringLiteral("lblSemOrigem"));
    EXPECT_TRUE(grpDocumento->isVisible());
    EXPECT_FALSE(grpBancario->isVisible());
    EXPECT_FALSE(semOrigem->isVisible());
    // the source follows the list: a bank movement's entry shows its movement alone
    ClicarNaCelula(lista, 1 - documento, QString::fromUtf8("Vínculo"));
    EXPECT_FALSE(grpDocumento->isVisible());
    EXPECT_TRUE(grpBancario->isVisible());
    bool favorecido = false;
    // Searched inside the bank group alone, so the same text elsewhere in the window cannot
    // satisfy the check.
    for (QLineEdit *e : grpBancario->findChildren<QLineEdit *>())
        favorecido |= e->text() == QStringLiteral("Banco");
    EXPECT_TRUE(favorecido);
    respostas.Concluir(500);
}

}
