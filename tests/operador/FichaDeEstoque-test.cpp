// The movement card by place from the stock system's report menu: the period typed, the order
// chosen, exported to a PDF read back: the opening balance, the day's entry before its exit and
// the running balance, the next month's first movement left out.
#include "operador/Operador.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QPointer>

using namespace operador;

namespace {

// Prepares one item's movements around May 2026 in a place of its own, then exports the card for
// that month and checks the text of the PDF. SetUp adds an entry before the period, an entry and
// an exit on the same day inside it, and an entry just after it. The quantities differ so that
// each balance in the text shows which movements were counted and in which order.
class FichaDeEstoque : public SuiteConectada {
protected:
    void SetUp() override
    {
        SuiteConectada::SetUp();
        saida = tmp.caminho(QStringLiteral("pdf"));
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so nothing is
        // exported without the folder.
        ASSERT_TRUE(QDir().mkpath(saida));
        Executar(QString::fromUtf8("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('F71', 'Almoxarifado Norte', '001')"));
        Executar(QString::fromUtf8("insert into REF (NUMREF, CODREF, IDENT, UNIDADE) values (9761, 'ARRUELA', 'Arruela lisa', 'UN')"));
        // The third entry falls at midnight on 1 June, the first instant after the period, so an
        // end limit that took in that instant would show it.
        Executar(QString::fromUtf8("insert into DOCPAG (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATENT, SITPGTO, CODDOC, NUMDOC) values "
                                   "(97611, 'Entrada', 'E', 'F71', '2026-04-02', '2026-04-02 10:00:00.000', 'P', 'NF', '761'), "
                                   "(97612, 'Entrada', 'E', 'F71', '2026-05-10', '2026-05-10 18:00:00.000', 'P', 'NF', '762'), "
                                   "(97613, 'Entrada', 'E', 'F71', '2026-06-01', '2026-06-01 00:00:00.000', 'P', 'NF', '763')"));
        Executar(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (97611, 9761, 40, 1), (97612, 9761, 5, 1), "
                                "(97613, 9761, 900, 1)"));
        // The exit is at 08:00 and the day's entry at 18:00, so ordering by time alone would put
        // the exit first, against what the test expects.
        Executar(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, TIPMOV, LOCAL, DATAEMI, DATSAI, SITPGTO, CODDOC, NUMDOC) values "
                                   "(97621, 'Venda', 'S', 'F71', '2026-05-10', '2026-05-10 08:00:00.000', 'P', 'NF', '764')"));
        Executar(QStringLiteral("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR) values (97621, 9761, 12, 3)"));
    }
    QString saida;
};

TEST_F(FichaDeEstoque, PorLocalDoPeriodoDigitado)
{
    EscolherSistema(QStringLiteral("Estoque"));
    QWidget *janela = Abrir(*principal, QString::fromUtf8("Relatório"), {QString::fromUtf8("Ficha com movimentação"), QStringLiteral("Por local...")},
                            QString::fromUtf8("Ficha com movimentação por local"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    DigitarData(janela, QStringLiteral("edtDataini"), QStringLiteral("01052026"));
    DigitarData(janela, QStringLiteral("edtDatafin"), QStringLiteral("31052026"));
    EXPECT_EQ(janela->findChild<QDateEdit *>(QStringLiteral("edtDatafin"))->date(), QDate(2026, 5, 31));
    auto *ordem = janela->findChild<QComboBox *>(QStringLiteral("cbxOrdem"));
    ASSERT_NE(ordem, nullptr);
    ClicarEm(ordem);
    // Home goes to the first choice and Down to the second, whatever was selected before. The
    // check below confirms that the second is "Código".
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Down);
    ASSERT_EQ(ordem->currentText(), QString::fromUtf8("Código"));
    // QPointer turns null if the window is destroyed during the export, so the check at the end
    // never touches a dead widget.
    QPointer<QWidget> aberta(janela);
    const QString pdf = QDir(saida).filePath(QStringLiteral("Ficha.pdf"));
    ExportarEmPdf(janela, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Estoque anterior: 40"))) << texto.toStdString();
    const qsizetype entrada = texto.indexOf(QStringLiteral("NF 762")), saidaDoDia = texto.indexOf(QStringLiteral("NF 764"));
    // indexOf gives -1 for missing text. Without this check, a missing entry would let any
    // position of the exit pass the next comparison.
    EXPECT_GE(entrada, 0) << texto.toStdString();
    EXPECT_GT(saidaDoDia, entrada) << "the day's entry before its exit";
    // 40 + 5 = 45 after the entry, then 45 - 12 = 33 after the exit. With the exit first the
    // balances would be 28 and 33, so the 45 also proves the order.
    EXPECT_TRUE(texto.contains(QStringLiteral("| 45"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("| 33"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("NF 763"))) << texto.toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir();
}

}
