#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace os {

// A printer queue opened for raw documents: the bytes reach the printer as they stand, with no
// driver or filter in between (CUPS on Unix, the print spooler on Windows).
class RawPrinter {
public:
    virtual ~RawPrinter() = default;
    // Starts a document named `name`; false when the queue refuses it.
    virtual bool startDocument(const QString &name) = 0;
    // False when the bytes could not be handed to the queue.
    virtual bool write(const QByteArray &bytes) = 0;
    // Ends the document started, which is then printed; false when the queue refused it.
    virtual bool endDocument() = 0;
};

// Opens the queue `printer`; null when there is no such queue or it cannot be opened. A
// document still open when the printer is destroyed is cancelled.
std::unique_ptr<RawPrinter> openRawPrinter(const QString &printer);

// Tests put an opener of their own in place of the system's; null restores it. Returns the
// one replaced.
using RawPrinterOpener = std::function<std::unique_ptr<RawPrinter>(const QString &printer)>;
RawPrinterOpener setRawPrinterOpener(RawPrinterOpener opener);

// What a capture kept of one document.
struct CapturedRawDocument {
    QString printer;
    QString name;
    QByteArray bytes;
    bool ended = false;
};

// While it lives, every raw printer opened is a capture: documents are kept here instead of
// reaching a queue. Printers in `missing` cannot be opened, and writes fail once
// `failAfterBytes` (when 0 or more) bytes have been taken.
class RawPrintCapture {
public:
    RawPrintCapture();
    ~RawPrintCapture();
    RawPrintCapture(const RawPrintCapture &) = delete;
    RawPrintCapture &operator=(const RawPrintCapture &) = delete;

    QList<CapturedRawDocument> documents;
    QList<QString> missing;
    qsizetype failAfterBytes = -1;
    // Every byte of every document, in order.
    QByteArray allBytes() const;

private:
    RawPrinterOpener previous_;
};

}
