#include "platform/report/FileExports.h"

#include "platform/report/Error.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PageSetup.h"
#include "platform/report/PageSource.h"
#include "platform/report/Prepared.h"
#include "platform/os/AtomicFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QImageWriter>
#include <mutex>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace report {

namespace {

Error cannotWrite(const QString &path, const QString &reason = {})
{
    QString text = QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(path);
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    return Error(text);
}

// Qt's PDF writer compresses every page through two fresh buffers of ten megabytes and frees
// them at once. glibc gives the top of its heap back to the system whenever that much lies
// free there, so each page paid for unmapping the buffers and faulting them in again: in a
// long report more than the drawing itself. The heap keeps that much at its top instead.
void keepCompressionBuffers()
{
#ifdef __GLIBC__
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

}

QPageLayout pageLayoutOf(const PreparedPage &page)
{
    QSizeF mm(unitsToMm(page.size.width()), unitsToMm(page.size.height()));
    const bool landscape = page.orientation == Orientation::Landscape;
    if (landscape && mm.width() > mm.height())
        mm.transpose(); // page sizes are given as the sheet is turned; QPageSize wants it upright
    return QPageLayout(QPageSize(mm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void writeExportFile(const QString &path, const QByteArray &bytes)
{
    os::AtomicFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite(path, file.failure());
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw cannotWrite(path, file.failure());
}

struct PdfPageWriter::Impl {
    os::AtomicFile file;
    QPdfWriter writer;
    QPainter painter;
    double scale;
    bool started = false;
    Impl(const QString &path, const QString &title, const PdfOptions &options)
        : file(path), writer(&file), scale(options.resolution / kUnitsPerInch)
    {
        writer.setResolution(options.resolution);
        if (options.pdfA1b)
            writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tessela"));
    }
    ~Impl()
    {
        if (painter.isActive())
            painter.end();
    }
};

// The file is written beside its name and takes it only when every byte got to the disk.
PdfPageWriter::PdfPageWriter(const QString &path, const QString &title, const PdfOptions &options)
{
    keepCompressionBuffers();
    d_ = std::make_unique<Impl>(path, title, options);
    if (!d_->file.open(QIODevice::WriteOnly))
        throw cannotWrite(path, d_->file.failure());
}

PdfPageWriter::~PdfPageWriter() = default;

bool PdfPageWriter::page(const PreparedPage &page)
{
    if (!d_->started) {
        d_->writer.setPageLayout(pageLayoutOf(page));
        if (!d_->painter.begin(&d_->writer))
            throw cannotWrite(d_->file.path());
        d_->started = true;
    } else {
        d_->writer.setPageLayout(pageLayoutOf(page));
        d_->writer.newPage();
    }
    paintPage(d_->painter, page, d_->scale);
    if (!d_->file.failure().isEmpty()) // a full disk: no use drawing the rest
        throw cannotWrite(d_->file.path(), d_->file.failure());
    return true;
}

void PdfPageWriter::finish()
{
    const QString path = d_->file.path();
    // A report without pages is still a readable file of one blank page.
    if (!d_->started && !d_->painter.begin(&d_->writer))
        throw cannotWrite(path);
    d_->started = true;
    if (!d_->painter.end())
        throw cannotWrite(path, d_->file.failure());
    if (!d_->file.commit())
        throw cannotWrite(path, d_->file.failure());
}

void exportPdf(const PreparedReport &report, const QString &path, const PdfOptions &options)
{
    PdfPageWriter writer(path, report.title, options);
    for (const PreparedPage &page : report.pages)
        writer.page(page);
    writer.finish();
}

QStringList jpegFileNames(const QString &path, int pageCount)
{
    QStringList names;
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    QString stem = path;
    if (!suffix.isEmpty())
        stem.chop(suffix.size() + 1);
    for (int n = 1; n <= pageCount; ++n)
        names << (n == 1 ? path : suffix.isEmpty() ? QStringLiteral("%1_%2").arg(stem).arg(n)
                                                   : QStringLiteral("%1_%2.%3").arg(stem).arg(n).arg(suffix));
    return names;
}

namespace {

// Each page drawn and written as it is asked for: `pageAt(i)` points at page i, held no
// longer than its image is made.
template <typename PageAt>
QStringList writeJpegs(int count, const PageAt &pageAt, const QString &path, const ImageOptions &options)
{
    const QStringList names = jpegFileNames(path, count);
    for (int i = 0; i < count; ++i) {
        const QImage image = renderPage(*pageAt(i), options.dpi);
        os::AtomicFile file(names[i]);
        if (!file.open(QIODevice::WriteOnly))
            throw cannotWrite(names[i], file.failure());
        QImageWriter writer(&file, "JPEG");
        writer.setQuality(options.quality);
        if (!writer.write(image) || !file.commit()) {
            // the pages already written are no report without the rest
            for (int j = 0; j < i; ++j)
                QFile::remove(names[j]);
            throw cannotWrite(names[i], file.failure());
        }
    }
    return names;
}

}

QStringList exportJpeg(const PreparedReport &report, const QString &path, const ImageOptions &options)
{
    return writeJpegs(report.pageCount(), [&report](int i) { return &report.pages[size_t(i)]; }, path, options);
}

QStringList exportJpeg(const PageSource &pages, const QString &path, const ImageOptions &options)
{
    return writeJpegs(pages.pageCount(), [&pages](int i) { return pages.page(i); }, path, options);
}

}
