#include "platform/report/TextExporter.h"

#include "platform/report/Error.h"
#include "platform/report/Prepared.h"
#include "platform/os/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace report {

namespace {

const char16_t kCp850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8,
    0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF,
    0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2,
    0x25A0, 0x00A0};

// 0x80..0x9F of Windows-1252; 0 where the code page has no character.
const char16_t kCp1252High[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                  0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                  0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char encodeChar(char32_t u, TextExportOptions::Encoding e)
{
    if (u < 0x80)
        return char(u);
    switch (e) {
    case TextExportOptions::Encoding::Latin1:
        return u <= 0xFF ? char(u) : '?';
    case TextExportOptions::Encoding::Windows1252:
        if (u >= 0xA0 && u <= 0xFF)
            return char(u);
        for (int i = 0; i < 32; ++i)
            if (kCp1252High[i] && kCp1252High[i] == u)
                return char(0x80 + i);
        return '?';
    case TextExportOptions::Encoding::Oem850:
        for (int i = 0; i < 128; ++i)
            if (kCp850[i] == u)
                return char(0x80 + i);
        return '?';
    case TextExportOptions::Encoding::Utf8:
        break;
    }
    return '?';
}

int cell(double v)
{
    return int(std::floor(v + 0.5 + 1e-9));
}

}

namespace {
// A line of plain ASCII, most of a listing's, is the same in every code page.
void appendEncoded(QByteArray &out, const QString &text, TextExportOptions::Encoding encoding)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char *to = out.data() + start;
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            out.truncate(start);
            out += encodeText(text, encoding);
            return;
        }
        *to++ = char(c.unicode());
    }
}
}

QByteArray encodeText(const QString &text, TextExportOptions::Encoding encoding)
{
    if (encoding == TextExportOptions::Encoding::Utf8)
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    for (char32_t u : text.toUcs4())
        out += encodeChar(u, encoding);
    return out;
}

QStringList TextExporter::pageLines(const PreparedPage &page) const
{
    struct Entry {
        int row, col;
        size_t order;
        QString text;
        qsizetype first; // the first non-blank character, -1 for a field of blanks
        int column;      // the items that start at one left edge share it
        double left, right;
    };
    std::vector<Entry> entries;
    std::map<qint64, int> columns;
    const double ox = page.margins.left(), oy = page.margins.top();
    const double cw = options_.cellWidth / options_.scaleX, ch = options_.cellHeight / options_.scaleY;
    size_t order = 0;
    for (const PreparedItem &it : page.items) {
        if (it.kind != PreparedItem::Kind::Text)
            continue;
        const QRectF inner = it.rect.adjusted(it.padding, it.padding, -it.padding, -it.padding);
        const int leftCol = std::max(0, cell((inner.left() - ox) / cw));
        const int rightCol = std::max(0, cell((inner.right() - ox) / cw));
        const auto [column, novo] = columns.try_emplace(qRound64(inner.left() * 100), int(columns.size()));
        for (int n = 0; n < it.lines.size(); ++n) {
            const QString &line = it.lines[n];
            const int len = int(line.size());
            int col = leftCol;
            if (it.alignment & Qt::AlignRight)
                col = std::max(leftCol, rightCol - len);
            else if (it.alignment & Qt::AlignHCenter)
                col = leftCol + std::max(0, (rightCol - leftCol - len) / 2);
            const int row = std::max(0, cell((inner.top() + n * it.lineHeight - oy) / ch));
            qsizetype first = -1;
            for (qsizetype i = 0; i < line.size() && first < 0; ++i)
                if (line[i] != u' ')
                    first = i;
            entries.push_back({row, col, order++, line, first, column->second, it.rect.left(), it.rect.right()});
        }
    }

    // A proportional layout can put a text where the cells of the one before it still run:
    // it moves past that text, one blank apart, and so does everything that starts at its
    // left edge on the other rows, so a column stays under its heading. Texts apart on the
    // page stay apart by a blank; texts that touch (fixed-width records) may touch. Blanks
    // never erase what is already written.
    std::vector<int> shift(columns.size(), 0);
    // The rows in order, as the texts sorted by row make them.
    std::vector<std::pair<int, QString>> rows;
    auto place = [&](bool adjust) {
        std::vector<const Entry *> sorted;
        sorted.reserve(entries.size());
        for (const Entry &e : entries)
            sorted.push_back(&e);
        std::stable_sort(sorted.begin(), sorted.end(), [&](const Entry *a, const Entry *b) {
            const int ca = a->col + shift[size_t(a->column)], cb = b->col + shift[size_t(b->column)];
            return a->row != b->row ? a->row < b->row : ca != cb ? ca < cb : a->order < b->order;
        });
        struct Last {
            qsizetype end = -1; // the last character written
            const Entry *by = nullptr;
        };
        Last last; // of the row being written
        bool changed = false;
        rows.clear();
        for (const Entry *e : sorted) {
            if (rows.empty() || rows.back().first != e->row) {
                rows.emplace_back(e->row, QString());
                rows.back().second.reserve(rows.size() > 1 ? rows[rows.size() - 2].second.size() : 0);
                last = Last{};
            }
            QString &r = rows.back().second;
            qsizetype col = e->col + shift[size_t(e->column)];
            if (e->first < 0) {
                // A field of blanks still gives the line its length (fixed-width records).
                if (r.size() < col + e->text.size())
                    r.resize(col + e->text.size(), u' ');
                continue;
            }
            if (last.by) {
                const bool apart = e->left > last.by->right + 0.5;
                const qsizetype at = col + e->first;
                if (at <= last.end || (apart && at == last.end + 1)) {
                    const qsizetype moved = last.end + 2 - e->first;
                    if (adjust && last.by->column != e->column) {
                        shift[size_t(e->column)] += int(moved - col);
                        changed = true;
                    }
                    col = moved;
                }
            }
            if (r.size() < col + e->text.size())
                r.resize(col + e->text.size(), u' ');
            for (qsizetype i = 0; i < e->text.size(); ++i)
                if (e->text[i] != u' ')
                    r[col + i] = e->text[i];
            qsizetype end = col + e->text.size() - 1;
            while (e->text[end - col] == u' ')
                --end;
            if (end >= last.end) {
                last.end = end;
                last.by = e;
            }
        }
        return changed;
    };
    // A column moved can push the next ones; a few rounds settle any real layout, and the
    // last one moves what is left text by text, so nothing is lost either way.
    // A round that moved no column wrote what the last one would.
    bool settled = false;
    for (int round = 0; round < 8 && !settled; ++round)
        settled = !place(true);
    if (!settled)
        place(false);

    QStringList out;
    if (options_.keepEmptyRows && !rows.empty()) {
        auto it = rows.begin();
        for (int r = 0; r <= rows.back().first; ++r) {
            if (it != rows.end() && it->first == r)
                out << (it++)->second;
            else
                out << QString();
        }
    } else {
        for (const auto &[row, text] : rows)
            out << text;
    }
    return out;
}

QStringList TextExporter::lines(const PreparedReport &report) const
{
    QStringList out;
    for (size_t p = 0; p < report.pages.size(); ++p) {
        QStringList page = pageLines(report.pages[p]);
        if (p > 0 && options_.pageBreaks && !page.isEmpty())
            page.first().prepend(u'\f');
        out << page;
    }
    return out;
}

QByteArray TextExporter::toBytes(const PreparedReport &report) const
{
    QByteArray out;
    for (size_t p = 0; p < report.pages.size(); ++p) {
        if (p > 0 && options_.pageBreaks)
            out += '\f';
        for (const QString &line : pageLines(report.pages[p])) {
            out += encodeText(line, options_.encoding);
            out += options_.lineEnd;
        }
    }
    return out;
}

void TextExporter::exportToFile(const PreparedReport &report, const QString &path) const
{
    TextPageWriter writer(path, options_);
    for (const PreparedPage &page : report.pages)
        writer.page(page);
    writer.finish();
}

namespace {
Error cannotWriteText(const os::AtomicFile &f)
{
    return Error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(f.path(), f.failure()));
}
// Written to the file in pieces of about this size, not a call per line.
constexpr qsizetype kTextChunk = 256 * 1024;
}

struct TextPageWriter::Impl {
    TextExporter exporter;
    os::AtomicFile file;
    QByteArray pending;
    int pages = 0;
    Impl(const QString &path, const TextExportOptions &options) : exporter(options), file(path)
    {
        pending.reserve(kTextChunk + kTextChunk / 4);
    }
    void flush()
    {
        if (!pending.isEmpty() && file.write(pending) != pending.size())
            throw cannotWriteText(file);
        pending.resize(0); // its room kept for the next piece
    }
};

TextPageWriter::TextPageWriter(const QString &path, const TextExportOptions &options)
    : d_(std::make_unique<Impl>(path, options))
{
    if (!d_->file.open(QIODevice::WriteOnly))
        throw cannotWriteText(d_->file);
}

TextPageWriter::~TextPageWriter() = default;

bool TextPageWriter::page(const PreparedPage &page)
{
    const TextExportOptions &options = d_->exporter.options();
    if (d_->pages++ > 0 && options.pageBreaks)
        d_->pending += '\f';
    for (const QString &line : d_->exporter.pageLines(page)) {
        appendEncoded(d_->pending, line, options.encoding);
        d_->pending += options.lineEnd;
    }
    if (d_->pending.size() >= kTextChunk)
        d_->flush();
    return true;
}

void TextPageWriter::finish()
{
    d_->flush();
    if (!d_->file.commit())
        throw cannotWriteText(d_->file);
}

}
