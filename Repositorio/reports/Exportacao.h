#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace report {
class PageSink;
class PageSource;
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

// Writes the prepared report as that type; engine errors come back as EErro. `pdfA` writes a
// PDF as PDF/A-1b.
void ExportarRelatorio(const report::PreparedReport &relatorio, const QString &arquivo, TTipoExportacao tipo,
                       bool pdfA = false);

// The same from pages read one at a time (a preview's spool): PDF, text, CSV, HTML and the
// JPEG pictures are written as the pages are read, one held; RTF and the spreadsheets read the
// whole report first.
void ExportarPaginas(const report::PageSource &paginas, const QString &arquivo, TTipoExportacao tipo,
                     bool pdfA = false);

// PDF, text, CSV and HTML files are written as the pages are laid out, none held.
bool ExportaEmFluxo(TTipoExportacao tipo);

// Lays the report out straight into a file of that type (one ExportaEmFluxo takes): `preparar`
// runs the report into the sink it is given and returns false when a hook stopped it, and then
// no file is written. Engine errors come back as EErro.
bool ExportarRelatorioEmFluxo(const std::function<bool(report::PageSink &)> &preparar, const QString &titulo,
                              const QString &arquivo, TTipoExportacao tipo, bool pdfA = false);

// The print road's export: by the file's extension; any other extension shows the error box
// "Exportação não pode ser realizada porque o arquivo destino contém extensão inválida" and
// writes nothing (false).
bool ExportarPelaExtensao(const report::PreparedReport &relatorio, const QString &arquivo, bool pdfA = false);

// A file to export to and its type.
struct TArquivoDeExportacao {
    QString Arquivo;
    TTipoExportacao Tipo = TTipoExportacao::PDF;
};

// The save dialog of an export (tests replace it): it starts at `inicial`, offers the types'
// filters with `escolhido` selected and returns the name as the operator typed it with the
// type of the filter chosen; nullopt when cancelled. Returns the one replaced.
using TDialogoDeExportacao = std::function<std::optional<TArquivoDeExportacao>(
    QWidget *pai, const QString &titulo, const QString &inicial, const QList<TTipoExportacao> &tipos,
    TTipoExportacao escolhido)>;
TDialogoDeExportacao DefinirDialogoDeExportacao(TDialogoDeExportacao dialogo);

// The user's documents folder, where exports start (the home folder when there is none).
QString PastaDosDocumentos();

// A file name typed without its folder names a file of the user's documents, as the dialog
// would, never one of the folder the program was started from; an empty name stays empty.
QString CaminhoDeExportacao(const QString &nome);

// Asks where to export: the dialog starts at `nome`, in the user's documents unless it names
// a folder of its own. A name without the extension of one of the offered types gets the
// chosen type's; a file that exists must be confirmed ("Arquivo <nome> já existe,
// sobrescrever?", No the default). nullopt when cancelled or not confirmed.
std::optional<TArquivoDeExportacao> EscolherArquivoDeExportacao(QWidget *pai, const QString &titulo,
                                                                const QString &nome,
                                                                const QList<TTipoExportacao> &tipos,
                                                                TTipoExportacao escolhido);

// True when the file doesn't exist or the operator agrees to write over it.
bool ConfirmarSobrescrita(const QString &arquivo);
