#include "Repositorio/reports/Exportacao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "platform/report/Error.h"
#include "platform/report/FileExports.h"
#include "platform/report/TextExporter.h"

#include <QFileInfo>
#include <array>

namespace {

struct Tipo {
    TTipoExportacao tipo;
    const char *aceita;
    const char *padrao;
    const char *filtro;
};
constexpr std::array kTipos{
    Tipo{TTipoExportacao::Texto, ".txt", "txt", "Texto (*.txt)|*.txt"},
    Tipo{TTipoExportacao::HTML, ".html", "html", "HTML (*.html)|*.html"},
    Tipo{TTipoExportacao::RTF, ".rtf", "rtf", "Rich Text (*.rtf)|*.rtf"},
    Tipo{TTipoExportacao::ExcelCSV, ".csv", "csv", "Excel (*.csv)|*.csv"},
    Tipo{TTipoExportacao::ExcelXML, ".xml", "xml", "Excel (*.xml)|*.xml"},
    Tipo{TTipoExportacao::JPEG, ".jpeg", "jpeg", "JPEG (*.jpeg)|*.jpeg"},
    Tipo{TTipoExportacao::PDF, ".pdf", "pdf", "PDF (*.pdf)|*.pdf"},
    Tipo{TTipoExportacao::XLSX, ".xlsx", "xlsx", "Excel (*.xlsx)|*.xlsx"},
};

const Tipo &de(TTipoExportacao t)
{
    for (const Tipo &x : kTipos)
        if (x.tipo == t)
            return x;
    return kTipos.back();
}

}

QString ExtensaoAceita(TTipoExportacao tipo) { return QString::fromLatin1(de(tipo).aceita); }
QString ExtensaoPadrao(TTipoExportacao tipo) { return QString::fromLatin1(de(tipo).padrao); }
QString FiltroDoDialogo(TTipoExportacao tipo) { return QString::fromLatin1(de(tipo).filtro); }

bool TipoPelaExtensao(const QString &arquivo, TTipoExportacao &tipo)
{
    static const TTipoExportacao ordem[] = {TTipoExportacao::Texto,    TTipoExportacao::PDF,
                                            TTipoExportacao::RTF,      TTipoExportacao::HTML,
                                            TTipoExportacao::ExcelCSV, TTipoExportacao::ExcelXML,
                                            TTipoExportacao::JPEG,     TTipoExportacao::XLSX};
    for (TTipoExportacao t : ordem)
        if (arquivo.endsWith(ExtensaoAceita(t), Qt::CaseInsensitive)) {
            tipo = t;
            return true;
        }
    return false;
}

void ExportarRelatorio(const report::PreparedReport &relatorio, const QString &arquivo, TTipoExportacao tipo)
{
    try {
        switch (tipo) {
        case TTipoExportacao::Texto: report::TextExporter().exportToFile(relatorio, arquivo); break;
        case TTipoExportacao::HTML: report::exportHtml(relatorio, arquivo); break;
        case TTipoExportacao::RTF: report::exportRtf(relatorio, arquivo); break;
        case TTipoExportacao::ExcelCSV: report::exportCsv(relatorio, arquivo); break;
        case TTipoExportacao::ExcelXML: report::exportExcelXml(relatorio, arquivo); break;
        case TTipoExportacao::JPEG: report::exportJpeg(relatorio, arquivo); break;
        case TTipoExportacao::PDF: report::exportPdf(relatorio, arquivo); break;
        case TTipoExportacao::XLSX: report::exportXlsx(relatorio, arquivo); break;
        }
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
}

bool ExportarPelaExtensao(const report::PreparedReport &relatorio, const QString &arquivo)
{
    TTipoExportacao tipo;
    if (!TipoPelaExtensao(arquivo, tipo)) {
        MensagemErro(QStringLiteral("Exportação não pode ser realizada porque o arquivo destino contém extensão inválida"));
        return false;
    }
    ExportarRelatorio(relatorio, arquivo, tipo);
    return true;
}
