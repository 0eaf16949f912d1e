// The export of purchase orders on a new company of either engine: the filters as cases (whole
// days, cancelled orders out, orders without supplier or place out), "Exportar" only after a
// search that found rows, the errors of the window, and the workbook read back.
#include "CM/pedidos/ExportaPedidos.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

namespace {

// Drives the export window through its own edits and click handlers against six seeded orders and
// compares the rows left in Movimento() with the order numbers expected. SetUp fills the general
// and the company database before each test, so no test depends on another's data. The search has
// to come first: it fills Movimento() and decides whether the export button is enabled. The
// workbook test goes on from those rows to the file name, the success message and the texts stored
// in the file.
class ExportaPedidos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A skip or a fatal failure in the base's SetUp only returns from that function, so it is
        // checked again here before anything is inserted.
        if (IsSkipped() || HasFatalFailure())
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (500, 'Fornecedor Um'), (501, 'Fornecedor Dois')"));
        // Each odd order serves one rule: 1 and 6 carry a time of day to try the limits of a date,
        // 3 has status 'C', 4 names supplier 599, which CADASTRO lacks, and 5 names place '009',
        // which LOCAL lacks.
        for (const QString &sql : {
                 QStringLiteral("insert into LOCAL (LOCAL, DESCLOC) values ('001', 'Matriz'), ('002', 'Filial')"),
                 QStringLiteral("insert into PEDIDO (NUMPED, FORNECEDOR, LOCAL, DATAEMI, SITPED, PAGAR) values "
                                "(1, 500, '001', '2026-03-01 17:30:00', 'A', 100), (2, 500, '002', '2026-03-02', 'B', 50), "
                                "(3, 501, '001', '2026-03-03', 'C', 30), (4, 599, '001', '2026-03-03', 'A', 10), "
                                "(5, 501, '009', '2026-03-03', 'A', 10), (6, 501, '001', '2026-02-28 23:59:00', 'A', 20)"),
             })
            ModuloDados->Empresa.execute(sql);
        // 4,100 characters are 100 more than the search gives back; order 2 keeps no text at all,
        // which the workbook test also relies on.
        ModuloDados->Empresa.execute(QStringLiteral("update PEDIDO set [Observação] = '%1' where NUMPED = 1").arg(QString(4100, u'x')));
    }
    static QList<int> Pedidos(TExportaPedidos &j)
    {
        QList<int> r;
        // The walk ends with the cursor past the last row, so a caller that then wants a field of
        // a given order has to position it again.
        for (j.Movimento().first(); !j.Movimento().eof(); j.Movimento().next())
            r << j.Movimento().fieldByName(QStringLiteral("Pedido")).asInteger();
        return r;
    }
    ui::RecordingPresenter presenter;
};

TEST_F(ExportaPedidos, FiltrosPorDiaLocalEFornecedor)
{
    // Order 1 was issued on 01/03 at 17:30, so it belongs both to the range that starts and to the
    // one that ends on that day. Supplier 501 has orders 3, 5 and 6, but 3 has status 'C' and 5 an
    // unknown place, which leaves 6.
    const struct {
        const char *inicio, *fim, *local, *fornecedor;
        QList<int> pedidos;
    } casos[] = {
        {"01/03/2026", "", "", "", {1, 2}},          // from that day on, at any time; 'C' out, no supplier or place out
        {"", "01/03/2026", "", "", {1, 6}},          // up to that day's end
        {"", "", "002", "", {2}},
        {"", "", "", "501", {6}},
        {"02/03/2026", "01/03/2026", "", "", {}},    // start after the end
    };
    TExportaPedidos janela;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + "|" + c.fim + "|" + c.local + "|" + c.fornecedor);
        // a search that finds nothing disables "Exportar" after one that found rows
        janela.edtDataIni->setText(QStringLiteral("01/01/2026"));
        janela.edtDataFim->clear();
        janela.edtLocal->clear();
        janela.edtFornecedor->clear();
        janela.btnPesquisarClick();
        ASSERT_TRUE(janela.btnExportar->isEnabled());
        janela.edtDataIni->setText(QString::fromLatin1(c.inicio));
        janela.edtDataFim->setText(QString::fromLatin1(c.fim));
        janela.edtLocal->setText(QString::fromLatin1(c.local));
        janela.edtFornecedor->setText(QString::fromLatin1(c.fornecedor));
        janela.btnPesquisarClick();
        EXPECT_EQ(Pedidos(janela), c.pedidos);
        EXPECT_EQ(janela.btnExportar->isEnabled(), !c.pedidos.isEmpty());
    }
    janela.edtDataIni->clear();
    janela.edtDataFim->clear();
    janela.edtLocal->clear();
    janela.edtFornecedor->clear();
    // ADD_FAILURE records the failure and goes on, so a search that throws nothing fails the test
    // instead of passing unnoticed.
    try {
        janela.btnPesquisarClick();
        ADD_FAILURE() << "no filter";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("É preciso informar um dos filtros"));
    }
    janela.edtFornecedor->setText(QStringLiteral("x1"));
    EXPECT_THROW(janela.btnPesquisarClick(), EErro);
}

TEST_F(ExportaPedidos, PlanilhaComOsTitulosEOsPedidos)
{
    TExportaPedidos janela;
    janela.edtDataIni->setText(QStringLiteral("01/03/2026"));
    janela.btnPesquisarClick();
    ASSERT_EQ(Pedidos(janela), (QList<int>{1, 2}));
    // Pedidos() has just walked to the end, so the cursor is no longer on order 1 and the text is
    // empty; first() brings back the order with the long one.
    EXPECT_EQ(janela.Movimento().fieldByName(QString::fromUtf8("Observação")).asString().size(), 0);
    janela.Movimento().first();
    EXPECT_EQ(janela.Movimento().fieldByName(QString::fromUtf8("Observação")).asString().size(), 4000) << "cut at 4,000";
    try {
        janela.btnExportarClick();
        ADD_FAILURE() << "no file";
    } catch (const EErro &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("É preciso informar o arquivo a ser gerado."));
    }
    const QString arquivo = tmp.caminho(QStringLiteral("pedidos.xlsx"));
    janela.edtFileName->setText(arquivo);
    janela.btnExportarClick();
    ASSERT_TRUE(QFile::exists(arquivo));
    // back() needs an element, so an empty list has to stop the test here.
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.back().message.text, QStringLiteral("Arquivo %1 gerado com sucesso.").arg(arquivo));
    QProcess unzip;
    // An xlsx file is a zip archive, and "-p" writes the named entry to standard output. The unzip
    // program must be on the machine: if it can't start, waitForFinished() returns false.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QStringLiteral("xl/sharedStrings.xml")});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString textos = QString::fromUtf8(unzip.readAllStandardOutput());
    // Three headings and two looked-up names, the supplier of orders 1 and 2 and the place of
    // order 2. Only their presence is checked, not their cells.
    for (const char *t : {"Pedido", "Descrição local", "Observação", "Fornecedor Um", "Filial"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
}

}
