// The price-collection forms from "Movimento" > "Cotação" > "Coleta de preços": exported to a PDF
// read back, one form per invited supplier with the map's items.
#include "operador/Operador.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/RelatorioBase.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>

using namespace operador;

namespace {

class ColetaDePrecos : public SuiteConectada {
protected:
    void SetUp() override
    {
        // The base set-up runs first, since ModuloDados and the temporary folder used below are
        // expected to be ready after it. A fatal failure here keeps GoogleTest from running the
        // test body.
        SuiteConectada::SetUp();
        ASSERT_NE(ModuloDados, nullptr);
        saida = tmp.caminho(QStringLiteral("pdf"));
        ASSERT_TRUE(QDir().mkpath(saida));
    }


    // Folder for the exported PDF, created under the suite's temporary folder.
    QString saida;
};

TEST_F(ColetaDePrecos, FormularioDeCadaFornecedorConvidado)
{
    // One supplier has its tax number stored as bare digits and the other has none, so the form is
    // tried with and without it.
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values (901, 'Cimentos Reunidos', '12345678000195'), "
                            "(902, 'Areia Fina', null)"));
    Executar(QStringLiteral("insert into REF (Numref, Codref, Ident, Tipo, Inativo) values (90, 'P90', 'Cimento CP-II', 'G', 'N')"));
    Executar(QStringLiteral("insert into MAPCOT (NUMMAP, DATINIMAP, Tipo) values (99, getdate(), 'Comum')"));
    Executar(QStringLiteral("insert into MapcotIt (NUMMAPIT, NUMMAP, NUMREF, QTDE) values (991, 99, 90, 40)"));
    // Both suppliers are invited for the same item of map 99, so the two forms expected below come
    // from the suppliers and not from the items.
    Executar(QStringLiteral("insert into MapcotSI (NUMMAPIT, FORNECEDOR) values (991, 901), (991, 902)"));
    EscolherSistema(QStringLiteral("Compras"));
    QWidget *janela = Abrir(*principal, QStringLiteral("Movimento"), {QString::fromUtf8("Cotação"), QString::fromUtf8("Coleta de preços")},
                            QString::fromUtf8("Coleta de preços: Emissão"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    auto *relatorio = qobject_cast<TRelatorioBase *>(janela);
    // The cast gives null when the window opened is not a report, and the export below needs one.
    ASSERT_NE(relatorio, nullptr);
    Ativar(janela);
    const QString pdf = QDir(saida).filePath(QStringLiteral("coleta.pdf"));
    // A QPointer turns null if the window is destroyed, so the closing step at the end can tell
    // whether there is still something to close.
    QPointer<QWidget> aberta(janela);
    ExportarEmPdf(relatorio, pdf);
    ASSERT_TRUE(QFile::exists(pdf)) << respostas.TextosMostrados().join(u'\n').toStdString();
    const QString texto = TextoDoPdf(pdf);
    // The title is counted, not just found: one form for each of the two suppliers.
    EXPECT_EQ(texto.count(QString::fromUtf8("Formulário para coleta de preços do mapa número 99")), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Cimentos Reunidos"))) << texto.toStdString();
    // The stored 12345678000195 is printed with its punctuation.
    EXPECT_TRUE(texto.contains(QStringLiteral("12.345.678/0001-95"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Areia Fina"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Cimento CP-II"))) << texto.toStdString();
    if (aberta && aberta->isVisible())
        Clicar(aberta, QStringLiteral("Fechar"));
    respostas.Concluir();
}

} // namespace
