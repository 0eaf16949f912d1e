#include "platform/db/tsql/Translator.h"
#include "platform/db/tsql/Parser_p.h"
#include <QHash>
#include <QRegularExpression>
#include <list>

namespace db::tsql {

namespace {

// Statements are translated on every open; a small LRU keeps the recent ones. The key holds
// all a translation depends on besides its text, compared whole: no hash stands for it.
class Cache {
public:
    static constexpr size_t kSize = 256;

    Translation find(Engine engine, const QString &key, const QString &sql)
    {
        const auto it = index_.find(Key{engine, key, sql});
        if (it == index_.end())
            return nullptr;
        if (it.value() != order_.begin())
            order_.splice(order_.begin(), order_, it.value());
        return it.value()->second;
    }

    void add(Engine engine, const QString &key, const QString &sql, const Translation &statements)
    {
        order_.emplace_front(Key{engine, key, sql}, statements);
        index_.insert(Key{engine, key, sql}, order_.begin());
        if (order_.size() > kSize) {
            index_.remove(order_.back().first);
            order_.pop_back();
        }
    }

private:
    struct Key {
        Engine engine;  // one text and key translate differently for each engine
        QString resolver;
        QString sql;
        bool operator==(const Key &o) const { return engine == o.engine && resolver == o.resolver && sql == o.sql; }
    };
    // the text alone picks the bucket: the resolver's key, long and the same from statement to
    // statement, is only compared
    friend size_t qHash(const Key &k, size_t seed) { return qHashMulti(seed, int(k.engine), k.sql); }
    using Entry = std::pair<Key, Translation>;
    std::list<Entry> order_;
    QHash<Key, std::list<Entry>::iterator> index_;
};

thread_local CacheStatistics statistics;

}

CacheStatistics cacheStatistics()
{
    return statistics;
}

Translation translateShared(const QString &tsql, const NameResolver &names)
{
    const auto key = names.cacheKey();
    const Engine engine = names.engine();
    // one cache per thread: the layer runs on one thread, tests may run on others
    thread_local Cache cache;
    if (key)
        if (Translation hit = cache.find(engine, *key, tsql)) {
            ++statistics.hits;
            return hit;
        }
    ++statistics.misses;
    detail::Parser parser(tsql, names);
    auto out = std::make_shared<const std::vector<Statement>>(parser.run());
    // a database attached while translating: names looked up before it may read otherwise now
    if (key && names.cacheKey() == key && names.engine() == engine)
        cache.add(engine, *key, tsql, out);
    return out;
}

std::vector<Statement> translate(const QString &tsql, const NameResolver &names)
{
    return *translateShared(tsql, names);
}

QStringList splitBatches(const QString &script)
{
    // A "GO" line inside a string, a quoted name or a block comment separates nothing: the
    // state of each is carried from line to line as the lexer would read it.
    static const QRegularExpression go(QStringLiteral("^\\s*go\\s*$"), QRegularExpression::CaseInsensitiveOption);
    QStringList batches;
    QString currentBatch;
    QChar quote;  // ', " or ] while inside a string or a quoted name
    int commentDepth = 0;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        QString line = rawLine;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (quote.isNull() && commentDepth == 0 && go.match(line).hasMatch()) {
            if (!currentBatch.trimmed().isEmpty())
                batches << currentBatch;
            currentBatch.clear();
            continue;
        }
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            const QChar n = i + 1 < line.size() ? line[i + 1] : QChar();
            if (!quote.isNull()) {
                if (c == quote) {
                    if (n == quote)
                        ++i;  // doubled: still inside
                    else
                        quote = QChar();
                }
            } else if (commentDepth > 0) {
                if (c == u'*' && n == u'/') { --commentDepth; ++i; }
                else if (c == u'/' && n == u'*') { ++commentDepth; ++i; }
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'[') {
                quote = u']';
            } else if (c == u'/' && n == u'*') {
                ++commentDepth;
                ++i;
            } else if (c == u'-' && n == u'-') {
                break;
            }
        }
        if (!currentBatch.isEmpty())
            currentBatch += QLatin1Char('\n');
        currentBatch += line;
    }
    if (!currentBatch.trimmed().isEmpty())
        batches << currentBatch;
    return batches;
}

}
