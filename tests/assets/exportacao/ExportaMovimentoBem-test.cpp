// The export of an asset's payables on a company made by the program: the rows of its cost
// centres by document and category, the optional bounds of the issue date, and the workbook's
// sheet and texts byte for byte.
#include "assets/exportacao/ExportaMovimentoBem.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include "platform/db/Field.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace exporta_movimento_bem_teste {

// Seeds two assets of which one owns a cost centre, then drives the export form by calling its
// click handlers and by reading back its dataset. The static helpers turn a result into something
// that can be compared whole: the listed rows as strings, a refusal as its message, a part of the
// workbook as its bytes. A search has to come before an export, since the rows it finds decide
// whether the export button is enabled.
class ExportaMovimentoBem : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so it is checked
        // here before ModuloDados is used.
        if (HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, Inativo) values (10, 'Olaria', 'N')"));
        // Asset 1 owns cost centre 01 and asset 2 owns none. Document 103 sits on centre 02, which
        // belongs to no asset, and receivable 201 sits on centre 01; neither may appear in a
        // result. The two MAN lines of document 101, 100 and 50, must come out as one row of 150.
        for (const char *sql : {
                 "insert into BENS (NUMBEM, DESRESBEM, SITBEM) values (1, 'Trator', 'A'), (2, 'Mesa', 'A')",
                 "insert into LCBA9 (CONTACC, A09_DESCST, Bem) values ('01', 'Trator 1', 1), ('02', 'Oficina', null)",
                 "insert into EVENTO (CONTAEV, DESCEVENTO) values ('MAN', 'Manutenção'), ('PEC', 'Peças')",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, CODDOC, NUMDOC, HISTORICO, VALOR, VALORLCTO, DATAEMI) values "
                 "(101, 'Comum', 10, 'NF', 9, 'Revisão', 300, 300, '2026-03-05'), "
                 "(102, 'Comum', 10, 'NF', 12, 'Filtro', 80, 80, '2026-04-10'), "
                 "(103, 'Comum', 10, 'NF', 13, 'Cadeira', 40, 40, '2026-03-07')",
                 // two lines of one category, a second category, and another cost centre
                 "insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (101, '01', 'MAN', 100), (101, '01', 'MAN', 50), "
                 "(101, '01', 'PEC', 150), (102, '01', 'MAN', 80), (103, '02', 'MAN', 40)",
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, VALOR, VALORLCTO, DATAEMI) values (201, 'Comum', 10, 70, 70, '2026-03-05')",
                 "insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (201, '01', 'MAN', 70)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // Flattens the current result into one string per row, in the dataset's own order, so an
    // expected list checks order as well as content. It moves the cursor and leaves it at the end.
    // Values get two decimals, so 150 reads as "150.00".
    static QStringList Linhas(TExportaMovimentoBem &j)
    {
        QStringList r;
        db::Dataset &d = j.Movimento();
        for (d.first(); !d.eof(); d.next())
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(d.fieldByName(QString::fromUtf8("Nº Interno")).asString(), d.fieldByName(QStringLiteral("Categoria")).asString(),
                          QString::number(d.fieldByName(QStringLiteral("Valor")).asFloat(), 'f', 2),
                          d.fieldByName(QStringLiteral("Nome fornecedor")).asString());
        return r;
    }
    // Returns the message of the EErro that f throws, or an empty string when it throws nothing.
    // Other exceptions pass through and fail the test.
    static QString Erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const EErro &e) {
            return e.Mensagem();
        }
        return {};
    }
    // Reads one entry of the workbook, which is a zip archive, through the external unzip program;
    // -p sends the bare contents to standard output. If the program can't be started the result is
    // empty, and the comparison with the expected file then fails.
    static QByteArray Parte(const QString &arquivo, const char *parte)
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, QString::fromLatin1(parte)});
        unzip.waitForFinished();
        return unzip.readAllStandardOutput();
    }
};

TEST_F(ExportaMovimentoBem, DocumentosDoCentroDeCustoDoBemEPlanilha)
{
    TExportaMovimentoBem j(nullptr);
    // The three boxes are emptied first, so the refusal below comes from the missing asset and not
    // from whatever the form opened with.
    j.edtBem->clear();
    j.edtDataIni->clear();
    j.edtDataFim->clear();
    EXPECT_EQ(Erro([&] { j.btnPesquisarClick(); }), QString::fromUtf8("É preciso informar o bem a pesquisar"));
    // an asset without a cost centre of its own lists nothing and exports nothing
    j.edtBem->setText(QStringLiteral("2"));
    j.btnPesquisarClick();
    EXPECT_EQ(Linhas(j), QStringList());
    EXPECT_FALSE(j.btnExportar->isEnabled());

    // Both bounds include their own day and an empty one leaves that side open. Document 101 is
    // dated 5 March, so it is still found with an end of 05/03/2026. In the last case the range
    // from 6 March to 9 April starts after 101 and ends before 102 of 10 April; 103, dated 7
    // March, falls inside it but belongs to the other cost centre, so nothing is listed.
    const struct {
        const char *de, *ate;
        QStringList linhas;
    } casos[] = {
        {"", "", {QStringLiteral("101 MAN 150.00 Olaria"), QStringLiteral("101 PEC 150.00 Olaria"), QStringLiteral("102 MAN 80.00 Olaria")}},
        {"01/04/2026", "", {QStringLiteral("102 MAN 80.00 Olaria")}},
        {"", "05/03/2026", {QStringLiteral("101 MAN 150.00 Olaria"), QStringLiteral("101 PEC 150.00 Olaria")}},
        {"06/03/2026", "09/04/2026", {}},
    };
    j.edtBem->setText(QStringLiteral("1"));
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.de) + "-" + c.ate);
        j.edtDataIni->setText(QString::fromLatin1(c.de));
        j.edtDataFim->setText(QString::fromLatin1(c.ate));
        j.btnPesquisarClick();
        EXPECT_EQ(Linhas(j), c.linhas);
        // The button follows the latest search in both directions: the third case leaves it
        // enabled and the empty fourth one must disable it again.
        EXPECT_EQ(j.btnExportar->isEnabled(), !c.linhas.isEmpty());
    }

    // The last case ended with no rows, so the search is repeated without bounds to have the three
    // rows back before exporting.
    j.edtDataIni->clear();
    j.edtDataFim->clear();
    j.btnPesquisarClick();
    j.edtFileName->clear();
    EXPECT_EQ(Erro([&] { j.btnExportarClick(); }), QString::fromUtf8("É preciso informar o arquivo a ser gerado."));
    const QString arquivo = tmp.caminho(QStringLiteral("bem.xlsx"));
    j.edtFileName->setText(arquivo);
    j.btnExportarClick();
    // Fatal on purpose: back() on an empty list would be undefined behaviour.
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.back().message.text, QStringLiteral("Arquivo %1 gerado com sucesso.").arg(arquivo));
    // the title row and the rows in the grid's order, byte for byte
    const QString dados = qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/assets/dados/");
    for (const char *parte : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"}) {
        SCOPED_TRACE(parte);
        QFile esperado(dados + QStringLiteral("movimento-do-bem-") + QString::fromLatin1(parte).section(u'/', -1));
        const QByteArray obtido = Parte(arquivo, parte);
        // With TESSELA_GRAVAR_GABARITOS set, the expected file is rewritten from the current
        // output and the comparison below then matches what was just saved. The variable is tested
        // first because opening with WriteOnly truncates the file, which must not happen in an
        // ordinary run. The file is closed again because a QFile that is already open can't be
        // reopened for reading.
        if (!qEnvironmentVariable("TESSELA_GRAVAR_GABARITOS").isEmpty() && esperado.open(QIODevice::WriteOnly)) {
            esperado.write(obtido);
            esperado.close();
        }
        ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
        EXPECT_EQ(obtido, esperado.readAll());
    }
}


// The asset is found by its description beside its number, and the workbook is chosen in the
// save dialog of the file box, which gives the file its extension.
TEST_F(ExportaMovimentoBem, BemPelaPesquisaEArquivoPeloDialogo)
{
    // Created before the form and released after it; the inner block makes sure the form is
    // destroyed in between.
    CriarMDConsultas();
    {
        TExportaMovimentoBem j(nullptr);
        // The form is a local variable, destroyed at the end of the block, so it must not be
        // deleted by its own closing.
        j.LiberarAoFechar = false;
        j.show();
        j.edtBem->clear();
        j.edtBem->setFocus();
        // Real key events are used here instead of setText, because it is leaving the box with Tab
        // that brings the description into the combo beside it.
        QTest::keyClicks(j.edtBem, QStringLiteral("2"));
        QTest::keyClick(j.edtBem, Qt::Key_Tab);
        EXPECT_EQ(j.cbxNumbem->currentText(), QStringLiteral("Mesa"));
        // by description: "Trator" after "Mesa"
        j.cbxNumbem->setFocus();
        // The combo stands on "Mesa", so one step down reaches "Trator", and leaving it writes
        // number 1 back into the asset box.
        QTest::keyClick(j.cbxNumbem, Qt::Key_Down);
        QTest::keyClick(j.cbxNumbem, Qt::Key_Tab);
        EXPECT_EQ(j.edtBem->text(), QStringLiteral("1"));
        j.btnPesquisarClick();
        EXPECT_EQ(Linhas(j).size(), 3);

        const QString escolhido = tmp.caminho(QStringLiteral("trator"));
        QString filtro;
        {
            // Stands in for the modal loop while it is in scope: the lambda receives the dialog,
            // picks a name without an extension and hands back the dialog's result. A widget that
            // is not a file dialog is rejected, which leaves the box without the expected name.
            ui::ScopedModalRunner executor([&](QWidget *w) {
                auto *d = qobject_cast<QFileDialog *>(w);
                if (!d)
                    return int(QDialog::Rejected);
                filtro = d->nameFilters().join(u';');
                d->selectFile(escolhido);
                // accept() is protected in QFileDialog but public in QDialog; the call through the
                // base is still virtual, so the file dialog's own handling runs.
                static_cast<QDialog *>(d)->accept();
                return d->result();
            });
            j.edtFileName->findChild<QAction *>(QStringLiteral("actFileName"))->trigger();
        }
        EXPECT_EQ(filtro, QStringLiteral("Arquivos do Excel (*.xlsx)"));
        EXPECT_EQ(j.edtFileName->text(), escolhido + QStringLiteral(".xlsx"));
        {
            // given up, the box keeps its file
            ui::ScopedModalRunner executor([](QWidget *) { return int(QDialog::Rejected); });
            j.edtFileName->findChild<QAction *>(QStringLiteral("actFileName"))->trigger();
        }
        EXPECT_EQ(j.edtFileName->text(), escolhido + QStringLiteral(".xlsx"));
        j.btnExportarClick();
        EXPECT_TRUE(QFile::exists(escolhido + QStringLiteral(".xlsx")));
    }
    LiberarMDConsultas();
}

}
