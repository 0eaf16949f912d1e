#pragma once
// A report window's text export, and its comparison with a golden file of the sources byte for
// byte (TESSELA_GRAVAR_ESPERADOS writes the golden file from the export instead); its PDF and
// workbook exports as text.
#include "Repositorio/reports/RelatorioBase.h"
#include "platform/report/Export.h"
#include "platform/report/outputs/ZipReader.h"
#include "support/Esperado.h"

#include <QByteArray>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

// The window run with "Exportar" ticked to a text file; the file's bytes (empty when none came).
inline QByteArray ExportarTexto(TRelatorioBase &janela)
{
    QTemporaryDir saida;
    const QString arquivo = QDir(saida.path()).filePath(QStringLiteral("relatorio.txt"));
    janela.cbxExportar->setChecked(true);
    janela.rbtTexto->setChecked(true);
    janela.edtExportacao->setText(arquivo);
    janela.btnImprimirClick(false);
    QFile gerado(arquivo);
    EXPECT_TRUE(gerado.open(QIODevice::ReadOnly)) << janela.objectName().toStdString();
    return gerado.readAll();
}

// The pages written as PDF to `pdf` and their text read back by pdftotext, laid out.
inline QString TextoDoPdfDasPaginas(const report::PreparedReport &paginas, const QString &pdf)
{
    report::exportReport(paginas, report::ExportType::Pdf, pdf);
    QProcess leitor;
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(leitor.waitForFinished()) << pdf.toStdString();
    return QString::fromUtf8(leitor.readAllStandardOutput());
}

// The window run with "Exportar" ticked to the PDF `pdf`; its text read back by pdftotext, laid out.
inline QString TextoDoPdfExportado(TRelatorioBase &janela, const QString &pdf)
{
    janela.cbxExportar->setChecked(true);
    janela.rbtPDF->setChecked(true);
    janela.edtExportacao->setText(pdf);
    janela.btnImprimirClick(false);
    QProcess leitor;
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(leitor.waitForFinished()) << pdf.toStdString();
    return QString::fromUtf8(leitor.readAllStandardOutput());
}

// The window, "Exportar" ticked already, run to the workbook `xlsx`; its shared strings and
// sheets as one text.
inline QString CelulasDaPlanilhaExportada(TRelatorioBase &janela, const QString &xlsx)
{
    janela.rbtExcel->setChecked(true);
    janela.edtExportacao->setText(xlsx);
    janela.btnImprimirClick(false);
    QFile f(xlsx);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << xlsx.toStdString();
    const QMap<QString, QByteArray> zip = readZip(f.readAll());
    QString celulas = QString::fromUtf8(zip.value(QStringLiteral("xl/sharedStrings.xml")));
    for (auto i = zip.begin(); i != zip.end(); ++i)
        if (i.key().startsWith(QStringLiteral("xl/worksheets/")))
            celulas += QString::fromUtf8(i.value());
    return celulas;
}

}
