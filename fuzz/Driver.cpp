// A small driver for LLVMFuzzerTestOneInput, as g++ has no libFuzzer: it runs every seed,
// then mutations of them (bit flips, byte inserts and deletes, repeated chunks, splices of two
// seeds, words of T-SQL, random bytes) for a bounded time. The seed of the run is printed; the
// same seed and run count give the same inputs. An input that crashes, trips a sanitizer or
// hangs is written to the findings folder and the run fails. The folder is never the current
// one, which may be the source tree: without --findings it is tessela-fuzz-findings in the
// temporary folder. A replay writes nothing (its inputs are files already), nor does a crash
// outside an input.
//
//   tessela_fuzz_translator [--seconds N] [--seed S] [--runs N] [--timeout S] [--findings DIR] SEEDFILE...
//   tessela_fuzz_translator --replay INPUT...
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

// What the death callback and the watchdog need, set before each input runs.
QByteArray current;
std::atomic<quint64> started{0};  // steady-clock milliseconds when the input began, 0 between
std::string findingsDir;  // empty: nothing is written (a replay)
std::atomic<bool> saving{false};

quint64 nowMs()
{
    return quint64(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

// Async-signal-safe enough: plain POSIX writes of a buffer prepared beforehand.
void saveCurrent(const char *kind)
{
    if (saving.exchange(true))
        return;
    if (findingsDir.empty() || started == 0) {
        std::fprintf(stderr, "\nfuzz: %s%s\n", kind, started == 0 ? " outside an input" : "");
        return;
    }
    const QByteArray hash = QCryptographicHash::hash(current, QCryptographicHash::Sha1).toHex().left(16);
    const std::string path = findingsDir + "/" + kind + "-" + hash.toStdString();
    if (FILE *f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(current.constData(), 1, size_t(current.size()), f);
        std::fclose(f);
    }
    std::fprintf(stderr, "\nfuzz: %s, input saved in %s\n", kind, path.c_str());
}

[[maybe_unused]] void onDeath() { saveCurrent("crash"); }

void onSignal(int sig)
{
    saveCurrent("crash");
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

class Random {
public:
    explicit Random(quint64 seed) : s_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    quint64 next()
    {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    size_t below(size_t n) { return n ? size_t(next() % n) : 0; }

private:
    quint64 s_;
};

const char kInteresting[] = "\x00\x01\x02'[]()\";:?@#-/*%,.=+\n\t \xff\xc3\xed\xa0";

const char *const kWords[] = {
    "select ", " from ", " where ", " and ", " or not ", "(", ")", "'", "''", "[", "]", "\"", ";", "\nGO\n", "--", "/*", "*/",
    ":Nome", "?1", "@@identity", " union all select ", " order by 1", " group by ", " having ", " top 3 ", " into #t ",
    "case when 1=1 then ", " else ", " end", " in (select ", " exists (", " like '%a_'", " escape '!'", " between 1 and ",
    "convert(int, ", "convert(varchar(8000), ", "convert(datetime, ", "cast(", " as numeric(38,38))", " as tinyint)",
    "dateadd(day, ", "dateadd(year, 2147483647, ", "datediff(ms, ", "datename(month, ", "datepart(dw, ", "str(", "str(1e308, 8000, 16)",
    "replicate(", "space(", "reverse(", "right(", "left(", "substring(", "charindex(", "round(", "len(", "datalength(",
    "isnull(", "coalesce(", "nullif(", "upper(", "lower(", "ltrim(", "char(0)", "char(1)", "nchar(55296)", "getdate()",
    "object_id('DOCREC')", "1e300", "-9223372036854775808", "9223372036854775807", "2147483648", "0x41", "NULL", "N'á'",
    "DOCREC", "NUMINT", "VALOR", "DATVENC", "NOME", "QTD", "[Veículo]", "Geral..Feriados", "sysobjects", "sys.columns",
    "INFORMATION_SCHEMA.COLUMNS", "insert DOCREC values (", "update DOCREC set VALOR = ", "delete from DOCREC where ",
    "exec ProximoDiaUtil ", "if exists (select 1) ", "grant select on DOCREC to ana", "create table T (a int)", "drop table T",
    " - -1", "~", " + ", " * ", " / 0", " % ", " & ", " ^ ", " COLLATE Latin1_General_CS_AS",
};

QByteArray mutate(const std::vector<QByteArray> &seeds, Random &r, size_t maxLen)
{
    QByteArray in = seeds[r.below(seeds.size())];
    const int steps = 1 + int(r.below(4));
    for (int s = 0; s < steps; ++s) {
        const size_t pos = r.below(size_t(in.size()) + 1);
        switch (r.below(9)) {
        case 0:
            if (!in.isEmpty())
                in[qsizetype(r.below(size_t(in.size())))] ^= char(1u << r.below(8));
            break;
        case 1:
            in.insert(qsizetype(pos), kInteresting[r.below(sizeof(kInteresting) - 1)]);
            break;
        case 2:
            in.insert(qsizetype(pos), char(r.below(256)));
            break;
        case 3:
            if (!in.isEmpty())
                in.remove(qsizetype(pos), qsizetype(1 + r.below(16)));
            break;
        case 4: {
            // a chunk repeated: deep nesting and long texts
            const qsizetype len = qsizetype(1 + r.below(8));
            const QByteArray chunk = in.mid(qsizetype(pos), len);
            in.insert(qsizetype(pos), chunk.repeated(qsizetype(1 + r.below(r.below(2) ? 8 : 600))));
            break;
        }
        case 5: {
            const QByteArray &other = seeds[r.below(seeds.size())];
            in = in.left(qsizetype(pos)) + other.mid(qsizetype(r.below(size_t(other.size()) + 1)));
            break;
        }
        case 6:
        case 7:
            in.insert(qsizetype(pos), kWords[r.below(sizeof(kWords) / sizeof(kWords[0]))]);
            break;
        default:
            if (r.below(20) == 0) {
                in.resize(qsizetype(r.below(64)));
                for (char &c : in)
                    c = char(r.below(256));
            } else if (r.below(10) == 0) {
                // as UTF-16, with what UTF-8 cannot carry
                QString t = QString::fromUtf8(in);
                t.insert(qsizetype(r.below(size_t(t.size()) + 1)), QChar(char16_t(0xD800 + r.below(0x800))));
                in = QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char *>(t.utf16()), t.size() * 2);
            }
        }
    }
    if (size_t(in.size()) > maxLen)
        in.truncate(qsizetype(maxLen));
    return in;
}

// "\u{XXXX}" in a seed is the character of that code; a seed with a lone surrogate becomes the
// UTF-16 form of an input.
QByteArray unescape(const QByteArray &seed)
{
    if (!seed.contains("\\u{"))
        return seed;
    const QString text = QString::fromUtf8(seed);
    QString out;
    bool lone = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype close = text.indexOf(u'}', i);
        if (text.mid(i, 3) == QLatin1String("\\u{") && close > i + 3) {
            bool ok = false;
            const uint code = text.mid(i + 3, close - i - 3).toUInt(&ok, 16);
            if (ok && code <= 0xFFFF) {
                out += QChar(char16_t(code));
                lone = lone || QChar::isSurrogate(code);
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    if (!lone)
        return out.toUtf8();
    return QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char *>(out.utf16()), out.size() * 2);
}

// Seed files: blocks separated by "%%" lines (the translator corpus' form, the part before
// "=>" being the statement), or one statement per file.
std::vector<QByteArray> readSeeds(const QStringList &files)
{
    std::vector<QByteArray> seeds;
    for (const QString &name : files) {
        QFile f(name);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "fuzz: cannot read %s\n", qPrintable(name));
            std::exit(2);
        }
        const QByteArray all = f.readAll();
        if (!all.contains("\n%%\n")) {
            seeds.push_back(unescape(all));
            continue;
        }
        const QList<QByteArray> blocks = all.split('\n');
        QByteArray block;
        auto flush = [&] {
            qsizetype nl = block.indexOf('\n');
            QByteArray body = nl < 0 ? QByteArray() : block.mid(nl + 1);  // the first line names the case
            if (const qsizetype arrow = body.indexOf("\n=>\n"); arrow >= 0)
                body = body.left(arrow);
            else if (body.endsWith("\n=>"))
                body.chop(3);
            if (!body.trimmed().isEmpty())
                seeds.push_back(unescape(body));
            block.clear();
        };
        for (const QByteArray &line : blocks) {
            if (line == "%%") {
                flush();
                continue;
            }
            if (line.startsWith('#') && block.isEmpty())
                continue;
            block += line + '\n';
        }
        flush();
    }
    return seeds;
}

void run(const QByteArray &input)
{
    current = input;
    started = nowMs();
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(input.constData()), size_t(input.size()));
    started = 0;
}

}

int main(int argc, char **argv)
{
    double seconds = 60;
    quint64 seed = quint64(std::chrono::system_clock::now().time_since_epoch().count());
    quint64 maxRuns = 0;
    int timeout = 20;
    size_t maxLen = 8192;
    bool replay = false;
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> const char * {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "fuzz: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--seconds") seconds = std::atof(value());
        else if (a == "--seed") seed = std::strtoull(value(), nullptr, 10);
        else if (a == "--runs") maxRuns = std::strtoull(value(), nullptr, 10);
        else if (a == "--timeout") timeout = std::atoi(value());
        else if (a == "--max-len") maxLen = size_t(std::atoll(value()));
        else if (a == "--findings") findingsDir = value();
        else if (a == "--replay") replay = true;
        else files << QString::fromLocal8Bit(argv[i]);
    }
    if (replay)
        findingsDir.clear();
    else if (findingsDir.empty())
        findingsDir = (QDir::tempPath() + QStringLiteral("/tessela-fuzz-findings")).toStdString();
    if (!findingsDir.empty())
        QDir().mkpath(QString::fromStdString(findingsDir));
    // the sanitizer reports a fault, on a stack of its own, and calls back; an abort outside
    // it (an exception nothing caught) is caught here
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(onDeath);
#else
    std::signal(SIGSEGV, onSignal);
    std::signal(SIGFPE, onSignal);
#endif
    std::signal(SIGABRT, onSignal);
    LLVMFuzzerInitialize(&argc, &argv);

    // a hang is a finding too
    std::thread([timeout] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const quint64 s = started;
            if (s && nowMs() - s > quint64(timeout) * 1000) {
                saveCurrent("hang");
                std::fflush(stderr);
                _exit(3);
            }
        }
    }).detach();

    if (replay) {
        for (const QString &name : files) {
            QFile f(name);
            if (!f.open(QIODevice::ReadOnly))
                return 2;
            std::fprintf(stderr, "fuzz: replaying %s\n", qPrintable(name));
            run(f.readAll());
        }
        std::fprintf(stderr, "fuzz: %lld inputs replayed without a finding\n", qlonglong(files.size()));
        return 0;
    }

    const std::vector<QByteArray> seeds = readSeeds(files);
    if (seeds.empty()) {
        std::fprintf(stderr, "fuzz: no seeds\n");
        return 2;
    }
    std::fprintf(stderr, "fuzz: seed %llu, %zu seed inputs, %.0f s\n", static_cast<unsigned long long>(seed), seeds.size(), seconds);
    Random r(seed);
    const quint64 begin = nowMs();
    quint64 runs = 0;
    for (const QByteArray &s : seeds) {
        run(s);
        ++runs;
    }
    while ((maxRuns == 0 || runs < maxRuns) && (maxRuns != 0 || double(nowMs() - begin) < seconds * 1000)) {
        run(mutate(seeds, r, maxLen));
        ++runs;
        if (runs % 5000 == 0)
            std::fprintf(stderr, "fuzz: %llu runs, %.0f s\n", static_cast<unsigned long long>(runs), double(nowMs() - begin) / 1000);
    }
    std::fprintf(stderr, "fuzz: seed %llu, %llu runs in %.0f s, no finding\n", static_cast<unsigned long long>(seed),
                 static_cast<unsigned long long>(runs), double(nowMs() - begin) / 1000);
    return 0;
}
