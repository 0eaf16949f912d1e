/*
 * Turns each page into CSV or HTML bytes as it arrives and appends them to a file, so no page is
 * kept here. Both writers go through StreamedFile, which raises an Error when opening, writing or
 * committing fails. The order is construction, page() for each page, then finish(), which commits
 * the file.
 */
#include "platform/report/Error.h"
#include "platform/report/FileExports.h"
#include "platform/os/AtomicFile.h"

namespace report {

namespace {

// A file written as pages come: beside its name until finish().
class StreamedFile {
public:
    explicit StreamedFile(const QString &path) : file_(path)
    {
        if (!file_.open(QIODevice::WriteOnly))
            fail();
    }
    void write(const QByteArray &bytes)
    {
        // A short write and a failure recorded by the file are both errors, so either one stops
        // the export.
        if (file_.write(bytes) != bytes.size() || !file_.failure().isEmpty())
            fail();
    }
    void commit()
    {
        if (!file_.commit())
            fail();
    }

private:
    [[noreturn]] void fail()
    {
        QString text = QStringLiteral("Não foi possível gravar o arquivo \"%1\"").arg(file_.path());
        if (!file_.failure().isEmpty())
            text += QStringLiteral(": ") + file_.failure();
        throw Error(text);
    }
    os::AtomicFile file_;
};

}

struct CsvPageWriter::Impl {
    StreamedFile file;
    CsvOptions options;
    Impl(const QString &path, const CsvOptions &o) : file(path), options(o) {}
};

CsvPageWriter::CsvPageWriter(const QString &path, const CsvOptions &options)
    : d_(std::make_unique<Impl>(path, options))
{
}

CsvPageWriter::~CsvPageWriter() = default;

bool CsvPageWriter::page(const PreparedPage &page)
{
    d_->file.write(csvPageBytes(page, d_->options));
    return true;
}

void CsvPageWriter::finish()
{
    d_->file.commit();
}

struct HtmlPageWriter::Impl {
    StreamedFile file;
    explicit Impl(const QString &path) : file(path) {}
};

HtmlPageWriter::HtmlPageWriter(const QString &path, const QString &title) : d_(std::make_unique<Impl>(path))
{
    // The head is written on construction, so even a report without pages has one.
    d_->file.write(htmlHead(title).toUtf8());
}

HtmlPageWriter::~HtmlPageWriter() = default;

bool HtmlPageWriter::page(const PreparedPage &page)
{
    d_->file.write(htmlPage(page).toUtf8());
    return true;
}

void HtmlPageWriter::finish()
{
    // The tail must precede the commit, which closes the document's content.
    d_->file.write(htmlTail().toUtf8());
    d_->file.commit();
}

}
