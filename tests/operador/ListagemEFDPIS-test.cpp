// The EFD-Contribuições listing from the fiscal system's "Movimento": March typed, the products
// ticked, exported to a PDF read back: a service note sold under its block and kind, with its item.
#include "operador/Operador.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPointer>

using namespace operador;

namespace {

// A single test inserts a service note with one item, sets March and the products box in the
// listing's window, and looks for the note in the exported PDF. The box has to be ticked before
// the export, as the item's line is among the texts expected. Checks run from the block and the
// kind of operation down to the note, its product and the value, and a missing text is reported
// together with all that was read.
class ListagemEFDPIS : public SuiteConectada {};

TEST_F(ListagemEFDPIS, NotaDeServicoComSeuProduto)
{
    const QString saida = tmp.caminho(QStringLiteral("efdpis"));
    ASSERT_TRUE(QDir().mkpath(saida));
    Executar(QString::fromUtf8("insert into REF (Numref, Ident) values (97921, 'Consultoria fiscal')"));
    // The issue date, 5 March, and the service date, 4 March, both fall in the period, so the note
    // is listed whichever of the two the filter goes by.
    Executar(QString::fromUtf8("insert into DOCREC (NUMINT, Tipo, DATAEMI, DT_EXE_SERV, SITPGTO, CODDOC, NUMDOC, SERDOC, VALORLCTO) values "
                               "(97921, 'Nota de Serviço', '2026-03-05', '2026-03-04', 'A', 'NFS', 7921, '1', 300)"));
    // 3 units at 100 make the 300 of the note's VALORLCTO.
    Executar(QString::fromUtf8("insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CST_PIS, CST_COFINS, BasePIS, BaseCOFINS, PIS, COFINS) values "
                               "(97921, 97921, 3, 100, '01', '01', 100, 100, 1.65, 7.6)"));
    EscolherSistema(QString::fromUtf8("Escrituração Fiscal"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("EFD - Contribuições"), QStringLiteral("Listagem...")},
                            QStringLiteral("Listagem do EFD PIS COFINS"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    Ativar(janela);
    DigitarData(janela, QStringLiteral("edtDataIni"), QStringLiteral("01032026"));
    DigitarData(janela, QStringLiteral("edtDataFim"), QStringLiteral("31032026"));
    auto *produtos = janela->findChild<QCheckBox *>(QStringLiteral("cbxProdutos"));
    ASSERT_NE(produtos, nullptr);
    ClicarEm(produtos);
    // The click toggles the box; had it started ticked, it would now be clear, and the test stops
    // here instead of missing the product in the PDF.
    ASSERT_TRUE(produtos->isChecked());
    // Becomes null if the export deletes the window, which the closing step at the end relies on.
    QPointer<QWidget> aberta(janela);
    const QString pdf = QDir(saida).filePath(QStringLiteral("EFDPIS.pdf"));
    ExportarEmPdf(janela, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    // 97921 is the number of both the note and the product, so the description after it is what
    // shows that the product's line was printed. Just its first word, "Consultoria", is asked for.
    for (const QString &esperado : {QStringLiteral("Bloco A100"), QString::fromUtf8("Tipo Venda de Serviço"), QStringLiteral("NFS 7921 1"),
                                    QStringLiteral("97921 - Consultoria"), QString::fromUtf8("Totais do tipo: Venda de Serviço")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    // The value is looked for as printed, with a decimal comma: 3 × 100 gives "300,00".
    EXPECT_TRUE(texto.contains(QStringLiteral("300,00"))) << texto.toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir();
}

}
