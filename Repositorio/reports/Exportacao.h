#pragma once
#include <QString>

namespace report {
struct PreparedReport;
}

// The export types of the Exportação tab, in the order of its radio buttons; XLSX is ours.
enum class TTipoExportacao { Texto, HTML, RTF, ExcelCSV, ExcelXML, JPEG, PDF, XLSX };

// ".txt", ".html", ... as the export accepts them, "txt", "html", ... as the file dialog
// proposes them, and its filter ("PDF (*.pdf)|*.pdf").
QString ExtensaoAceita(TTipoExportacao tipo);
QString ExtensaoPadrao(TTipoExportacao tipo);
QString FiltroDoDialogo(TTipoExportacao tipo);

// The type of a file by its extension, compared without case in the order ".txt", ".pdf",
// ".rtf", ".html", ".csv", ".xml", ".jpeg" (and ".xlsx"); false for any other.
bool TipoPelaExtensao(const QString &arquivo, TTipoExportacao &tipo);

// Writes the prepared report as that type; engine errors come back as EErro.
void ExportarRelatorio(const report::PreparedReport &relatorio, const QString &arquivo, TTipoExportacao tipo);

// The print road's export: by the file's extension; any other extension shows the error box
// "Exportação não pode ser realizada porque o arquivo destino contém extensão inválida" and
// writes nothing (false).
bool ExportarPelaExtensao(const report::PreparedReport &relatorio, const QString &arquivo);
