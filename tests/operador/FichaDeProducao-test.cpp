// The production sheet from the production system's menu: exported to a PDF, it shows the
// production order's stage and item, and not the sales order's.
#include "operador/Operador.h"

#include "Repositorio/reports/RelatorioBase.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>

using namespace operador;

// Sets up two orders for the same customer and item, one of type 'Produção' and one 'Comum', and
// exports the sheet to see which of them is printed. The stage reaches the sheet through the
// item's FORMULA row, and each order has a component row tied to its main item by ComponenteDE.
// The checks are made on the text read back from the PDF.
class FichaDeProducao : public SuiteConectada {};

TEST_F(FichaDeProducao, EtapasDoPedidoDeProducao)
{
    // The two dots leave out the schema: the table is in the database TabelasQVR, under the
    // default schema.
    Executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD) values (506, 'Cliente da ficha')"));
    Executar(QStringLiteral("insert into REF (NUMREF, CODREF, IDENT) values (9861, 'ARMARIO', 'Armário de aço')"));
    Executar(QString::fromUtf8("insert into Etapa (Nome, [Descrição]) values ('SOLDA86', 'Soldagem')"));
    // The item stands as its own component here, which is enough to give it the stage.
    Executar(QStringLiteral("insert into FORMULA (NUMREF, Produto, Etapa) values (9861, 9861, 'SOLDA86')"));
    // Customer and status are the same in both orders, so apart from the number it is Tipo that
    // sets 8862 apart.
    Executar(QString::fromUtf8("insert into PEDVENDA (NUMPED, Tipo, CLIENTE, SITPED) values (8861, 'Produção', 506, 'A'), "
                               "(8862, 'Comum', 506, 'A')"));
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE) values (8861, 9861, 3), (8862, 9861, 5)"));
    // the component rows the order's save makes of the product's formula
    Executar(QStringLiteral("insert into PEDVENDAIT (NUMPED, NUMREF, QTDE, ComponenteDE) "
                            "select NUMPED, 9861, QTDE, Id_item from PEDVENDAIT where NUMPED in (8861, 8862)"));
    EscolherSistema(QString::fromUtf8("Produção"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Produção"), QStringLiteral("Ficha...")},
                            QString::fromUtf8("Emissão de ficha de produção"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *relatorio = qobject_cast<TRelatorioBase *>(janela);
    // The cast gives null if the window is not a report form, and the export below needs one.
    ASSERT_NE(relatorio, nullptr);
    Ativar(janela);
    const QString pasta = tmp.caminho(QStringLiteral("ficha"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString pdf = QDir(pasta).filePath(QStringLiteral("Ficha.pdf"));
    // The window may be gone after the export. QPointer then reads as null and the final "Fechar"
    // is skipped.
    QPointer<QWidget> aberta(janela);
    ExportarEmPdf(relatorio, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Nº pedido: 8861"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("SOLDA86 Soldagem"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ARMARIO"))) << texto.toStdString();
    // Searched for without its label, so the sales order's number fails the test wherever it is
    // printed.
    EXPECT_FALSE(texto.contains(QStringLiteral("8862"))) << texto.toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir();
}
