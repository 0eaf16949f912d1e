#include "platform/report/FileExports.h"

#include "platform/report/Error.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PageSetup.h"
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

namespace {

// The file is written beside its name and takes it only when every byte got to the disk.
void writePdf(const PreparedReport &report, os::AtomicFile &file, const PdfOptions &options)
{
    const QString &path = file.path();
    QPdfWriter writer(&file);
    writer.setResolution(options.resolution);
    if (options.pdfA1b)
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Tessela"));
    if (report.pages.empty()) {
        // A report without pages is still a readable file of one blank page.
        QPainter painter;
        if (!painter.begin(&writer))
            throw cannotWrite(path);
        return;
    }
    writer.setPageLayout(pageLayoutOf(report.pages.front()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw cannotWrite(path);
    const double scale = options.resolution / kUnitsPerInch;
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0) {
            writer.setPageLayout(pageLayoutOf(report.pages[i]));
            writer.newPage();
        }
        try {
            paintPage(painter, report.pages[i], scale);
        } catch (...) {
            painter.end();
            throw;
        }
        if (!file.failure().isEmpty()) // a full disk: no use drawing the rest
            break;
    }
    if (!painter.end())
        throw cannotWrite(path, file.failure());
}

}

void exportPdf(const PreparedReport &report, const QString &path, const PdfOptions &options)
{
    keepCompressionBuffers();
    os::AtomicFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotWrite(path, file.failure());
    writePdf(report, file, options);
    if (!file.commit())
        throw cannotWrite(path, file.failure());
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

QStringList exportJpeg(const PreparedReport &report, const QString &path, const ImageOptions &options)
{
    const QStringList names = jpegFileNames(path, report.pageCount());
    for (int i = 0; i < report.pageCount(); ++i) {
        const QImage image = renderPage(report.pages[size_t(i)], options.dpi);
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
