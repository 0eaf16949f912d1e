/*
 * Stores prepared pages as compressed records appended to a temporary file and decodes them again
 * by index. Fonts, names and styles go into tables in memory, so a record can be read only with
 * the tables of the spool that wrote it. Writing extends the file, the offsets and the runs of
 * sizes; reading finds a record through the offsets and keeps the pages read last in a short list.
 * The holder at the end keeps pages in memory up to a limit, then replays them in order into a
 * spool and forwards the rest.
 */
#include "platform/report/PageSpool.h"

#include "platform/report/Error.h"

#include <QDataStream>
#include <QHash>
#include <QTemporaryFile>
#include <algorithm>
#include <deque>
#include <vector>

namespace report {

namespace {

Error unreadable(const QString &reason)
{
    return Error(QStringLiteral("Não foi possível guardar as páginas do relatório: %1").arg(reason));
}

// Texts of a page repeat the same few fonts and object names over and over: each is stored
// once, in memory, and the pages name them by number.
template <typename T, typename Key>
class Table {
public:
    // `key` makes the value's key, asked only for a value none of the last few matched (a
    // font's key is its whole description written out)
    template <typename MakeKey>
    quint32 index(const T &value, MakeKey key)
    {
        // A hit among the recent numbers returns without building the key and leaves their order
        // as it is.
        for (quint32 i : recent_)
            if (values_[i] == value)
                return i;
        // The key only narrows the search and equality decides: two different values with one key
        // share a candidate list and still get different numbers.
        auto &candidates = byKey_[key()];
        for (quint32 i : candidates)
            if (values_[i] == value)
                return remember(i);
        // Values are appended and never removed, so a number already written in a stored page
        // keeps its meaning.
        values_.push_back(value);
        candidates.push_back(quint32(values_.size() - 1));
        return remember(candidates.back());
    }
    const T &at(quint32 i) const
    {
        // The number comes from stored bytes, so it is checked before it is used as an index.
        if (i >= values_.size())
            throw unreadable(QStringLiteral("página danificada"));
        return values_[i];
    }

private:
    quint32 remember(quint32 i)
    {
        // Four numbers are kept: with 1, 2, 3, 4 held, remembering 5 leaves 2, 3, 4, 5.
        if (recent_.size() >= 4)
            recent_.erase(recent_.begin());
        recent_.push_back(i);
        return i;
    }

    std::vector<T> values_;
    QHash<Key, std::vector<quint32>> byKey_;
    std::vector<quint32> recent_;  // the values found last, the newest at the end
};

// What an item looks like, apart from where it stands and what it says: a listing's items repeat
// a few of these, so each is stored once and the pages name it by number.
struct Style {
    quint8 kind = 0;
    qint32 sides = 0;
    double frameWidth = 0;
    QColor frameColor, fill, textColor;
    // The font's number in the fonts table, not the font itself.
    quint32 font = 0;
    qint32 alignment = 0;
    double lineHeight = 0, padding = 0;
    bool wordWrap = false;
    bool operator==(const Style &) const = default;
};

// Colours are hashed as 8-bit channels while operator== compares the whole QColor. Equal styles
// still hash alike, and styles that merely collide are told apart by the table.
size_t hashOf(const Style &s)
{
    return qHashMulti(0, s.kind, s.sides, s.frameWidth, s.frameColor.rgba(), s.fill.rgba(), s.textColor.rgba(), s.font, s.alignment,
                      s.lineHeight, s.padding, s.wordWrap);
}

}

struct PageSpool::Impl {
    QString title;
    int kept;
    QTemporaryFile file;
    std::vector<qint64> offsets; // where each page starts; the file's end closes the last
    // Where the next page is written. It is counted here, not taken from the file's size, because
    // a new run goes back to zero over the old bytes.
    qint64 end = 0;
    // Sizes by runs: pages of one size follow each other.
    std::vector<std::pair<int, QSizeF>> sizes;
    // Grown in width and height separately, so it may be a size no page has: 210 x 297 and 297 x
    // 210 give 297 x 297.
    QSizeF largest;
    Table<QFont, QString> fonts;
    Table<QString, QString> names;
    Table<Style, size_t> styles;
    // The pages read last, the newest at the front. Mutable because reading a page is const and
    // still reorders them.
    mutable std::deque<std::pair<int, std::shared_ptr<const PreparedPage>>> recent;
    mutable int decoded = 0;

    // The order and integer widths of what is written here must match decode() exactly: the record
    // carries no field names to recover by.
    QByteArray encode(const PreparedPage &page)
    {
        QByteArray bytes;
        // room for a page of texts, so the stream seldom makes the buffer again
        bytes.reserve(qsizetype(page.items.size()) * 64 + 256);
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << page.size << quint8(page.orientation) << qint32(page.paperCode) << page.margins
            << quint32(page.items.size());
        for (const PreparedItem &it : page.items) {
            // The font gets its number first, since that number is part of the style that is
            // looked up next.
            const Style style{quint8(it.kind), qint32(it.frame.sides), it.frame.width, it.frame.color, it.fill, it.textColor,
                              fonts.index(it.font, [&it] { return it.font.key(); }), qint32(it.alignment), it.lineHeight, it.padding,
                              it.wordWrap};
            out << styles.index(style, [&style] { return hashOf(style); }) << names.index(it.name, [&it] { return it.name; }) << it.rect
                << it.lines << it.hasGraphic();
            // The flag just written tells decode() whether these fields follow; an item without a
            // graphic costs one boolean.
            if (it.hasGraphic()) {
                const PreparedGraphic &g = it.graphic();
                out << g.line << g.penWidth << g.penColor << quint8(g.shape) << g.cornerRadius << g.image
                    << g.stretchImage << g.keepAspect << g.centered << g.symbology << g.data << g.showText
                    << g.checksum << qint32(g.rotation) << g.moduleWidth;
            }
        }
        // Level 1 favours speed over size.
        return qCompress(bytes, 1);
    }

    PreparedPage decode(const QByteArray &stored) const
    {
        const QByteArray bytes = qUncompress(stored);
        // qUncompress() gives an empty array for data it cannot read, and a stored page is never
        // empty because it holds at least its header.
        if (bytes.isEmpty())
            throw unreadable(QStringLiteral("página danificada"));
        QDataStream in(bytes);
        PreparedPage page;
        quint8 orientation = 0;
        qint32 paperCode = 0;
        quint32 count = 0;
        in >> page.size >> orientation >> paperCode >> page.margins >> count;
        page.orientation = Orientation(orientation);
        page.paperCode = paperCode;
        page.items.reserve(count);
        for (quint32 n = 0; n < count && in.status() == QDataStream::Ok; ++n) {
            PreparedItem it;
            quint32 styleIndex = 0, name = 0;
            bool graphic = false;
            in >> styleIndex >> name >> it.rect >> it.lines >> graphic;
            const Style &style = styles.at(styleIndex);
            it.kind = PreparedItem::Kind(style.kind);
            it.name = names.at(name);
            it.frame.sides = style.sides;
            it.frame.width = style.frameWidth;
            it.frame.color = style.frameColor;
            it.fill = style.fill;
            it.font = fonts.at(style.font);
            it.textColor = style.textColor;
            it.alignment = Qt::Alignment(style.alignment);
            it.lineHeight = style.lineHeight;
            it.padding = style.padding;
            it.wordWrap = style.wordWrap;
            if (graphic) {
                PreparedGraphic &g = it.editGraphic();
                quint8 shape = 0;
                qint32 rotation = 0;
                in >> g.line >> g.penWidth >> g.penColor >> shape >> g.cornerRadius >> g.image >> g.stretchImage
                    >> g.keepAspect >> g.centered >> g.symbology >> g.data >> g.showText >> g.checksum >> rotation
                    >> g.moduleWidth;
                g.shape = Shape::Type(shape);
                g.rotation = rotation;
            }
            page.items.push_back(std::move(it));
        }
        // The stream keeps its first error, so one check here covers the header and the items read
        // before it.
        if (in.status() != QDataStream::Ok)
            throw unreadable(QStringLiteral("página danificada"));
        return page;
    }
};

PageSpool::PageSpool(const QString &title, int pagesKept) : d_(std::make_unique<Impl>())
{
    d_->title = title;
    // At least one page is kept, even when zero or less is asked for.
    d_->kept = std::max(pagesKept, 1);
    // Opened here so that a temporary file that cannot be made is reported before any page is laid
    // out.
    if (!d_->file.open())
        throw unreadable(d_->file.errorString());
}

PageSpool::~PageSpool() = default;

// Starts a new run over the same file. The count only reserves room, and zero or less reserves
// none. The pages kept must go too, or an index would return a page of the run before; the tables
// stay, as their numbers remain valid.
bool PageSpool::begin(int pageCount)
{
    d_->offsets.clear();
    d_->offsets.reserve(size_t(std::max(pageCount, 0)));
    d_->end = 0;
    d_->sizes.clear();
    d_->largest = QSizeF();
    d_->recent.clear();
    return true;
}

bool PageSpool::page(const PreparedPage &page)
{
    const QByteArray bytes = d_->encode(page);
    // Reading a page moves the position of this same file, so each write seeks to the end of the
    // run first.
    if (!d_->file.seek(d_->end) || d_->file.write(bytes) != bytes.size())
        throw unreadable(d_->file.errorString());
    // The index grows only after the write succeeded: a failed page is not counted, and the next
    // one is written over it.
    d_->offsets.push_back(d_->end);
    d_->end += bytes.size();
    // A run is stored when the size changes: two A4 pages and one A3 give (0, A4) and (2, A3).
    if (d_->sizes.empty() || d_->sizes.back().second != page.size)
        d_->sizes.emplace_back(int(d_->offsets.size() - 1), page.size);
    d_->largest = d_->largest.expandedTo(page.size);
    return true;
}

QString PageSpool::title() const
{
    return d_->title;
}

int PageSpool::pageCount() const
{
    return int(d_->offsets.size());
}

QSizeF PageSpool::pageSize(int index) const
{
    // Finds the first run that starts after the index; the one before it holds the page. With runs
    // at 0 and 2, index 1 finds the run at 2 and steps back to 0. A negative index gives an empty
    // size, one past the end the last page's size.
    const auto run = std::upper_bound(d_->sizes.begin(), d_->sizes.end(), index,
                                      [](int i, const auto &r) { return i < r.first; });
    return run == d_->sizes.begin() ? QSizeF() : std::prev(run)->second;
}

QSizeF PageSpool::largestPageSize() const
{
    return d_->largest;
}

std::shared_ptr<const PreparedPage> PageSpool::page(int index) const
{
    auto &recent = d_->recent;
    for (auto it = recent.begin(); it != recent.end(); ++it)
        if (it->first == index) {
            // Copied before erase(), which destroys the entry.
            auto found = *it;
            recent.erase(it);
            recent.push_front(found);
            return found.second;
        }
    if (index < 0 || index >= pageCount())
        throw unreadable(QStringLiteral("página %1 inexistente").arg(index + 1));
    const qint64 from = d_->offsets[size_t(index)];
    // With offsets 0 and 900 and the end at 1500, page 0 takes bytes 0 to 900 and page 1 takes 900
    // to 1500.
    const qint64 to = size_t(index) + 1 < d_->offsets.size() ? d_->offsets[size_t(index) + 1] : d_->end;
    if (!d_->file.seek(from))
        throw unreadable(d_->file.errorString());
    const QByteArray bytes = d_->file.read(to - from);
    if (bytes.size() != to - from)
        throw unreadable(d_->file.errorString());
    auto page = std::make_shared<const PreparedPage>(d_->decode(bytes));
    ++d_->decoded;
    recent.emplace_front(index, page);
    // The page used longest ago leaves the list; a caller still holding its pointer keeps that
    // page alive.
    if (int(recent.size()) > d_->kept)
        recent.pop_back();
    return page;
}

int PageSpool::pagesDecoded() const
{
    return d_->decoded;
}

QString PageSpool::fileName() const
{
    return d_->file.fileName();
}

}

namespace report {

// A negative limit counts as zero, which sends every page to the spool.
HeldOrSpooledPages::HeldOrSpooledPages(const QString &title, int limit) : limit_(std::max(limit, 0))
{
    held_.title = title;
}

bool HeldOrSpooledPages::begin(int pageCount)
{
    held_.pages.clear();
    // Lets go of this object's reference only: a spool already handed out lives on with its
    // holder.
    spool_.reset();
    if (pageCount > limit_) // counted first: straight to the spool
        spool_ = std::make_shared<PageSpool>(held_.title);
    return true;
}

bool HeldOrSpooledPages::page(const PreparedPage &page)
{
    // With a limit of 50 and no count given beforehand, 50 pages stay here and the 51st moves them
    // all.
    if (!spool_ && int(held_.pages.size()) < limit_) {
        held_.pages.push_back(page);
        return true;
    }
    if (!spool_) {
        spool_ = std::make_shared<PageSpool>(held_.title);
        // The held pages go first and in order, so their indexes in the spool are the ones they
        // had here.
        for (const PreparedPage &p : held_.pages)
            spool_->page(p);
        held_.pages.clear();
        // clear() alone keeps the vector's buffer; this asks for it to be given back.
        held_.pages.shrink_to_fit();
    }
    return spool_->page(page);
}

}
