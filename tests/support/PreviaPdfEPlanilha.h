#pragma once
// A report window's preview checked against its PDF, its workbook and its print.
#include "../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/Impressao.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/report/CellGrid.h"
#include "support/ExportacaoDeTexto.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace testsupport {

// The window's preview beside its PDF, its workbook and its print (on a printer that writes a
// file): of each object named, every text the preview shows appears in the PDF and in the print
// in the preview's order, and among the workbook's cells (a figure as the number it reads).
// Figures that went missing or changed on the way out fail here. The print runs last, so what a
// report does after printing changes no other output.
inline void ConferirPdfEPlanilhaComAPrevia(TRelatorioBase &janela, const QStringList &objetos)
{
    std::map<QString, QStringList> vistos;
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << janela.objectName().toStdString();
        for (const QString &o : objetos) {
            for (const QString &t : testsupport::textos(tela->Preparado(), o))
                if (!t.trimmed().isEmpty())
                    vistos[o] << t.trimmed();
            EXPECT_FALSE(vistos[o].isEmpty()) << o.toStdString() << " shows nothing";
        }
    }
    janela.EncerrarTelaDeVisualizacao();
    // a window that asks for the file is answered with the one typed on its tab
    const TDialogoDeExportacao anterior = DefinirDialogoDeExportacao(
        [&janela](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &, TTipoExportacao tipo) {
            return std::optional<TArquivoDeExportacao>(TArquivoDeExportacao{janela.edtExportacao->text(), tipo});
        });
    const auto restaurar = qScopeGuard([&anterior] { DefinirDialogoDeExportacao(anterior); });
    QTemporaryDir saida;
    const QString pdf = testsupport::TextoDoPdfExportado(janela, saida.filePath(QStringLiteral("r.pdf")));
    const QString celulas = testsupport::CelulasDaPlanilhaExportada(janela, saida.filePath(QStringLiteral("r.xlsx")));
    const QString impresso = saida.filePath(QStringLiteral("impresso.pdf"));
    {
        const auto criadorAnterior = DefinirCriadorDeImpressoraDosRelatorios([impresso](const QString &) {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(impresso);
            return p;
        });
        const auto devolver = qScopeGuard([&criadorAnterior] { DefinirCriadorDeImpressoraDosRelatorios(criadorAnterior); });
        const bool comDialogo = std::exchange(janela.ImprimirComDialogo, false);
        janela.cbxExportar->setChecked(false);
        janela.btnImprimirClick(false);
        janela.ImprimirComDialogo = comDialogo;
    }
    QProcess leitor;
    leitor.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), impresso, QStringLiteral("-")});
    EXPECT_TRUE(leitor.waitForFinished()) << impresso.toStdString();
    const QString impressao = QString::fromUtf8(leitor.readAllStandardOutput());
    EXPECT_FALSE(impressao.trimmed().isEmpty()) << janela.objectName().toStdString() << " printed nothing";
    const auto padrao = [](const QString &t) {
        QStringList partes = t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (QString &p : partes)
            p = QRegularExpression::escape(p);
        return partes.join(QStringLiteral("\\s+"));
    };
    for (const auto &[objeto, textos] : vistos) {
        qsizetype desde = 0, desdeNaImpressao = 0;
        for (const QString &t : textos) {
            // a figure not inside a longer one: "5,00" is not found in "15,00"; pdftotext runs a
            // text into the column before it when they nearly touch
            const auto numero = report::parseDisplayedNumber(t);
            const QRegularExpression r(numero ? QStringLiteral("(?<![\\d,.])") + padrao(t) + QStringLiteral("(?![\\d,])") : padrao(t));
            const QRegularExpressionMatch m = r.match(pdf, desde);
            EXPECT_TRUE(m.hasMatch()) << objeto.toStdString() << ": " << t.toStdString() << " after " << desde << "\n" << pdf.toStdString();
            if (m.hasMatch())
                desde = m.capturedEnd();
            const QRegularExpressionMatch i = r.match(impressao, desdeNaImpressao);
            EXPECT_TRUE(i.hasMatch()) << objeto.toStdString() << " printed: " << t.toStdString() << " after " << desdeNaImpressao << "\n"
                                      << impressao.toStdString();
            if (i.hasMatch())
                desdeNaImpressao = i.capturedEnd();
            QString xml = t;
            xml.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
            const bool naPlanilha = QRegularExpression(QStringLiteral(">\\s*") + QRegularExpression::escape(xml) + QStringLiteral("\\s*<")).match(celulas).hasMatch()
                                    || (numero && celulas.contains(QStringLiteral("<v>") + QString::number(numero->value, 'g', 16) + QStringLiteral("</v>")));
            EXPECT_TRUE(naPlanilha) << objeto.toStdString() << ": " << t.toStdString() << "\n" << celulas.left(4000).toStdString();
        }
    }
}

}
