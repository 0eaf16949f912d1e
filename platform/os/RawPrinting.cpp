#include "platform/os/RawPrinting.h"

#include <utility>

#if defined(_WIN32)
#include <windows.h>
#include <winspool.h>
#include <string>
#else
#include <QLibrary>
#include <cups/cups.h>
#include <memory>
#include <mutex>
#endif

namespace os {

namespace {

#if defined(_WIN32)

// The spooler takes the document as RAW: no driver renders it.
class SpoolerPrinter : public RawPrinter {
public:
    explicit SpoolerPrinter(HANDLE handle) : handle_(handle) {}
    ~SpoolerPrinter() override
    {
        if (started_) {
            AbortPrinter(handle_);
        }
        ClosePrinter(handle_);
    }
    bool startDocument(const QString &name) override
    {
        std::wstring document = name.toStdWString();
        wchar_t datatype[] = L"RAW";
        DOC_INFO_1W info{};
        info.pDocName = document.data();
        info.pOutputFile = nullptr;
        info.pDatatype = datatype;
        if (StartDocPrinterW(handle_, 1, reinterpret_cast<LPBYTE>(&info)) == 0)
            return false;
        started_ = true;
        StartPagePrinter(handle_);
        return true;
    }
    bool write(const QByteArray &bytes) override
    {
        DWORD written = 0;
        return WritePrinter(handle_, const_cast<char *>(bytes.constData()), DWORD(bytes.size()), &written)
            && written == DWORD(bytes.size());
    }
    bool endDocument() override
    {
        if (!started_)
            return false;
        EndPagePrinter(handle_);
        started_ = false;
        return EndDocPrinter(handle_) != 0;
    }

private:
    HANDLE handle_;
    bool started_ = false;
};

std::unique_ptr<RawPrinter> systemOpener(const QString &printer)
{
    std::wstring name = printer.toStdWString();
    HANDLE handle = nullptr;
    if (name.empty() || !OpenPrinterW(name.data(), &handle, nullptr))
        return nullptr;
    return std::make_unique<SpoolerPrinter>(handle);
}

#else

// The calls of libcups raw printing makes, loaded the first time a printer is opened: the
// program's start loads neither libcups nor the libraries it brings with it.
struct Cups {
    decltype(&::cupsGetNamedDest) getNamedDest;
    decltype(&::cupsFreeDests) freeDests;
    decltype(&::cupsCreateJob) createJob;
    decltype(&::cupsStartDocument) startDocument;
    decltype(&::cupsWriteRequestData) writeRequestData;
    decltype(&::cupsFinishDocument) finishDocument;
    decltype(&::cupsCancelJob2) cancelJob2;
};

template <class F> bool resolve(QLibrary &lib, const char *name, F &to)
{
    to = reinterpret_cast<F>(lib.resolve(name));
    return to != nullptr;
}

// Null when libcups is not installed or lacks a call.
const Cups *cups()
{
    static std::once_flag once;
    static std::unique_ptr<Cups> loaded;
    std::call_once(once, [] {
        static QLibrary lib(QStringLiteral("cups"), 2);
        if (!lib.load())
            return;
        auto c = std::make_unique<Cups>();
        if (resolve(lib, "cupsGetNamedDest", c->getNamedDest) && resolve(lib, "cupsFreeDests", c->freeDests)
            && resolve(lib, "cupsCreateJob", c->createJob) && resolve(lib, "cupsStartDocument", c->startDocument)
            && resolve(lib, "cupsWriteRequestData", c->writeRequestData)
            && resolve(lib, "cupsFinishDocument", c->finishDocument) && resolve(lib, "cupsCancelJob2", c->cancelJob2))
            loaded = std::move(c);
    });
    return loaded.get();
}

// A job of one document in CUPS's raw format, sent on the thread's connection to the
// server CUPS is set to use (CUPS_SERVER, the client configuration, or the local one).
class CupsPrinter : public RawPrinter {
public:
    CupsPrinter(const Cups &api, QByteArray queue) : api_(api), queue_(std::move(queue)) {}
    ~CupsPrinter() override
    {
        if (job_ > 0) {
            api_.finishDocument(CUPS_HTTP_DEFAULT, queue_.constData());
            api_.cancelJob2(CUPS_HTTP_DEFAULT, queue_.constData(), job_, 1);
        }
    }
    bool startDocument(const QString &name) override
    {
        const QByteArray title = name.toUtf8();
        job_ = api_.createJob(CUPS_HTTP_DEFAULT, queue_.constData(), title.constData(), 0, nullptr);
        if (job_ <= 0) {
            job_ = 0;
            return false;
        }
        if (api_.startDocument(CUPS_HTTP_DEFAULT, queue_.constData(), job_, title.constData(), CUPS_FORMAT_RAW, 1)
            != HTTP_STATUS_CONTINUE) {
            api_.cancelJob2(CUPS_HTTP_DEFAULT, queue_.constData(), job_, 1);
            job_ = 0;
            return false;
        }
        return true;
    }
    bool write(const QByteArray &bytes) override
    {
        if (job_ <= 0)
            return false;
        return api_.writeRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) == HTTP_STATUS_CONTINUE;
    }
    bool endDocument() override
    {
        if (job_ <= 0)
            return false;
        job_ = 0;
        return api_.finishDocument(CUPS_HTTP_DEFAULT, queue_.constData()) == IPP_STATUS_OK;
    }

private:
    const Cups &api_;
    QByteArray queue_;
    int job_ = 0;
};

std::unique_ptr<RawPrinter> systemOpener(const QString &printer)
{
    if (printer.isEmpty())
        return nullptr;
    const Cups *api = cups();
    if (!api)
        return nullptr;
    QByteArray queue = printer.toUtf8();
    cups_dest_t *dest = api->getNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return nullptr;
    api->freeDests(1, dest);
    return std::make_unique<CupsPrinter>(*api, std::move(queue));
}

#endif

RawPrinterOpener &opener()
{
    static RawPrinterOpener o = systemOpener;
    return o;
}

class CapturedPrinter : public RawPrinter {
public:
    CapturedPrinter(RawPrintCapture &capture, QString printer) : capture_(capture), printer_(std::move(printer)) {}
    bool startDocument(const QString &name) override
    {
        capture_.documents.append({printer_, name, {}, false});
        index_ = capture_.documents.size() - 1;
        return true;
    }
    bool write(const QByteArray &bytes) override
    {
        if (index_ < 0)
            return false;
        QByteArray &kept = capture_.documents[index_].bytes;
        if (capture_.failAfterBytes >= 0 && capture_.allBytes().size() + bytes.size() > capture_.failAfterBytes)
            return false;
        kept += bytes;
        return true;
    }
    bool endDocument() override
    {
        if (index_ < 0)
            return false;
        capture_.documents[index_].ended = true;
        index_ = -1;
        return true;
    }

private:
    RawPrintCapture &capture_;
    QString printer_;
    qsizetype index_ = -1;
};

}

std::unique_ptr<RawPrinter> openRawPrinter(const QString &printer)
{
    return opener()(printer);
}

RawPrinterOpener setRawPrinterOpener(RawPrinterOpener o)
{
    return std::exchange(opener(), o ? std::move(o) : RawPrinterOpener(systemOpener));
}

RawPrintCapture::RawPrintCapture()
{
    previous_ = setRawPrinterOpener([this](const QString &printer) -> std::unique_ptr<RawPrinter> {
        if (missing.contains(printer))
            return nullptr;
        return std::make_unique<CapturedPrinter>(*this, printer);
    });
}

RawPrintCapture::~RawPrintCapture()
{
    setRawPrinterOpener(std::move(previous_));
}

QByteArray RawPrintCapture::allBytes() const
{
    QByteArray all;
    for (const CapturedRawDocument &d : documents)
        all += d.bytes;
    return all;
}

}
