#pragma once
// A report window's preview checked against its PDF and its workbook.
#include "../Repositorio/reports/ItensPreparados.h"
#include "Repositorio/reports/Exportacao.h"
#include "Repositorio/reports/RelatorioBase.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/report/CellGrid.h"
#include "support/ExportacaoDeTexto.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include <gtest/gtest.h>

namespace testsupport {

// The window's preview beside its PDF and its workbook: of each object named, every text the
// preview shows appears in the PDF in the preview's order, and among the workbook's cells (a
// figure as the number it reads). Figures that went missing or changed on the way out fail here.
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
    const auto padrao = [](const QString &t) {
        QStringList partes = t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        for (QString &p : partes)
            p = QRegularExpression::escape(p);
        return partes.join(QStringLiteral("\\s+"));
    };
    for (const auto &[objeto, textos] : vistos) {
        qsizetype desde = 0;
        for (const QString &t : textos) {
            // a figure not inside a longer one: "5,00" is not found in "15,00"; pdftotext runs a
            // text into the column before it when they nearly touch
            const auto numero = report::parseDisplayedNumber(t);
            const QRegularExpression r(numero ? QStringLiteral("(?<![\\d,.])") + padrao(t) + QStringLiteral("(?![\\d,])") : padrao(t));
            const QRegularExpressionMatch m = r.match(pdf, desde);
            EXPECT_TRUE(m.hasMatch()) << objeto.toStdString() << ": " << t.toStdString() << " after " << desde << "\n" << pdf.toStdString();
            if (m.hasMatch())
                desde = m.capturedEnd();
            QString xml = t;
            xml.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
            const bool naPlanilha = QRegularExpression(QStringLiteral(">\\s*") + QRegularExpression::escape(xml) + QStringLiteral("\\s*<")).match(celulas).hasMatch()
                                    || (numero && celulas.contains(QStringLiteral("<v>") + QString::number(numero->value, 'g', 16) + QStringLiteral("</v>")));
            EXPECT_TRUE(naPlanilha) << objeto.toStdString() << ": " << t.toStdString() << "\n" << celulas.left(4000).toStdString();
        }
    }
}

}
