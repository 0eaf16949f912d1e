/*
 * Turns a prepared report into a workbook with one sheet: its items become grid rows and column
 * positions, each column gets a width, and each cell is written as a number when its text parses
 * as one, otherwise as a string. Cell formats come from a cache kept with the workbook. The
 * workbook is built under a temporary name and moved to the chosen path by the last call, so an
 * earlier failure leaves a file already at that path as it was. Failing to create, write or rename
 * the file is thrown as Error.
 */
#include "platform/report/CellGrid.h"
#include "platform/report/Error.h"
#include "platform/report/FileExports.h"
#include "platform/report/Prepared.h"

#include "platform/os/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <QHash>
#include "platform/report/LibXlsxWriter.h"

namespace report {

namespace {

// Roughly the width of one character of the sheet's default font, for the column widths.
constexpr double kUnitsPerCharacter = 1.9 * kUnitsPerMm;

// The workbook library writes its file only when it is closed, under a temporary name
// beside the chosen one; the file takes its name once it is whole.
class Workbook {
public:
    // For "/tmp/out.xlsx" the template is "/tmp/.out.xlsx.XXXXXX", whose last part QTemporaryFile
    // fills in. Staying in the same folder lets the later rename work within one file system.
    explicit Workbook(const QString &path)
        : path_(path), temporary_(QFileInfo(path).absolutePath() + QStringLiteral("/.") + QFileInfo(path).fileName()
                                  + QStringLiteral(".XXXXXX"))
    {
        if (!temporary_.open())
            throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, temporary_.errorString()));
        // Closing keeps the file and its name; the library opens that name itself.
        temporary_.close();
        book_ = workbook_new(QFile::encodeName(temporary_.fileName()).constData());
        if (!book_)
            throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(path));
    }
    // book_ is still set here only when an exception skipped close(). The library lets go of the
    // file first, then temporary_ is destroyed and deletes it.
    ~Workbook()
    {
        if (book_)
            workbook_close(book_);
    }
    lxw_workbook *get() const { return book_; }

    void close()
    {
        const lxw_error rc = workbook_close(book_);
        // workbook_close() frees the workbook even when it reports an error, so the pointer is
        // dropped before the throw; otherwise the destructor would close it a second time.
        book_ = nullptr;
        if (rc != LXW_NO_ERROR)
            throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path_, reason(rc)));
        if (std::rename(QFile::encodeName(temporary_.fileName()).constData(), QFile::encodeName(path_).constData()) != 0)
            throw Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path_, os::fileErrorReason(errno)));
        // Switched off only after the rename has succeeded, so the throws above still leave the
        // temporary file to be deleted.
        temporary_.setAutoRemove(false);
    }

    // Null stands for the library's default format. Other combinations are created once and
    // shared: bold with "0.00" has the key "1|0.00". The formats belong to the workbook and must
    // not be used after close().
    lxw_format *format(bool bold, const QString &numberFormat)
    {
        if (!bold && numberFormat.isEmpty())
            return nullptr;
        const QString key = QStringLiteral("%1|%2").arg(bold).arg(numberFormat);
        if (lxw_format *f = formats_.value(key))
            return f;
        lxw_format *f = workbook_add_format(book_);
        if (bold)
            format_set_bold(f);
        if (!numberFormat.isEmpty())
            format_set_num_format(f, numberFormat.toUtf8().constData());
        formats_.insert(key, f);
        return f;
    }

private:
    static QString reason(lxw_error rc)
    {
        switch (rc) {
        case LXW_ERROR_CREATING_XLSX_FILE: return QStringLiteral("não foi possível criar o arquivo");
        case LXW_ERROR_CREATING_TMPFILE: return QStringLiteral("não foi possível criar um arquivo temporário");
        case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("não há memória livre");
        default: return QStringLiteral("a planilha não pôde ser gravada inteira no disco");
        }
    }

    QString path_;
    QTemporaryFile temporary_;
    lxw_workbook *book_ = nullptr;
    QHash<QString, lxw_format *> formats_;
};

}

void exportXlsx(const PreparedReport &report, const QString &path)
{
    const std::vector<GridRow> rows = gridRows(report);
    const std::vector<double> columns = gridColumns(rows);
    Workbook book(path);
    lxw_worksheet *sheet = workbook_add_worksheet(book.get(), sheetNameFor(report.title).toUtf8().constData());
    // With columns at 0, 120 and 300 the first two are 120 and 180 units wide; the last has no
    // neighbour, so its items are measured.
    for (size_t c = 0; c < columns.size(); ++c) {
        // A column is as wide as the gap to the next one; the last as its widest text.
        double width = 0;
        if (c + 1 < columns.size())
            width = columns[c + 1] - columns[c];
        else
            for (const GridRow &row : rows)
                for (const PreparedItem *item : row.items)
                    if (gridColumnOf(columns, item->rect.left()) == int(c))
                        width = std::max(width, item->rect.width());
        // At least one character, so that a last column without a measurable item does not get
        // width 0.
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), std::max(1.0, width / kUnitsPerCharacter), nullptr);
    }
    lxw_row_t r = 0;
    for (const GridRow &row : rows) {
        for (const auto &[column, item] : gridCells(row, columns)) {
            const QString text = item->text();
            // The number goes in as a value with its own number format, so the sheet can calculate
            // with it. Empty text that is no number leaves the cell unwritten.
            if (const auto number = parseDisplayedNumber(text)) {
                worksheet_write_number(sheet, r, lxw_col_t(column), number->value,
                                       book.format(item->font.bold(), numberFormatFor(*number)));
            } else if (!text.isEmpty()) {
                worksheet_write_string(sheet, r, lxw_col_t(column), text.toUtf8().constData(),
                                       book.format(item->font.bold(), {}));
            }
        }
        // Counts rows without cells too, which keeps them as blank lines in the sheet.
        ++r;
    }
    // Has to be called explicitly: the destructor neither renames the file nor reports an error.
    book.close();
}

}
