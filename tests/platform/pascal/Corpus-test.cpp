// Every .pas file of corpus/ is one case: its //@ lines say what running it must give.
//   //@ value <Type> <text>        the result of the run (or of the call)
//   //> <text>                     a line the routine writes (WriteLn), in order
//   //@ error <Kind> <l>:<c> <msg> the error of compiling or running, with its place
//   //@ call <Name>                call that routine instead of running the main block
//   //@ arg <expression>           an argument of the call, evaluated in the program
//   //@ after <i> <Type> <text>    argument i after the call (var parameters come back)
//   //@ limit steps=N depth=N string=N millis=N interrupt=N
//   //@ global <Unit> …            global units, asked in that order for names nobody declares
// Units named in "uses" are read from corpus/units/<Name>.pas.
#include "platform/pascal/Interpreter.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// With TESSELA_SOURCE_DIR unset the path becomes /tests/platform/pascal/corpus, so the listing
// normally comes back empty and HoldsTheCases fails.
QString corpusDir()
{
    return qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/platform/pascal/corpus");
}

// A file that cannot be opened reads as an empty text, the same as an empty file. Callers that
// must tell the two apart check first, as unitSource does.
QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// These words are the ones an error line of a case must use. A kind outside the switch gives an
// empty text, so the comparison fails.
QString kindName(pascal::Error::Kind k)
{
    switch (k) {
    case pascal::Error::Kind::Syntax: return QStringLiteral("Syntax");
    case pascal::Error::Kind::Runtime: return QStringLiteral("Runtime");
    case pascal::Error::Kind::Raised: return QStringLiteral("Raised");
    case pascal::Error::Kind::Abort: return QStringLiteral("Abort");
    case pascal::Error::Kind::Limit: return QStringLiteral("Limit");
    }
    return QString();
}

// An empty text gives the type name alone, without a trailing space: readCase trims its lines, so
// an expectation could not carry one.
QString show(const pascal::Value &v)
{
    const QString text = v.toString();
    return text.isEmpty() ? v.typeName() : v.typeName() + u' ' + text;
}

// Returns false and leaves source alone when the unit has no file; a file that exists but is empty
// still counts as found.
bool unitSource(const QString &name, QString &source)
{
    const QString path = corpusDir() + QStringLiteral("/units/") + name + QStringLiteral(".pas");
    if (!QFile::exists(path))
        return false;
    source = readFile(path);
    return true;
}

// An empty error means the case must succeed, an empty value means the result is not compared, and
// an empty call means the main block runs.
struct Case {
    QString value, error, call;
    QStringList output, args, globals;
    // The index counts from zero into the call's arguments: "after 0 Integer 5" is kept as the
    // pair 0 and "Integer 5".
    std::vector<std::pair<int, QString>> after;
    QHash<QString, qint64> limits;
};

// Directives may stand anywhere in the file, as long as they begin their line. A repeated value,
// error, call or global replaces the earlier one, while output, arg and after lines add up in
// order.
Case readCase(const QString &text)
{
    Case c;
    for (const QString &raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("//>"))) {
            // Trimming means an expected line has no spaces at its ends; a bare marker stands for
            // an empty line.
            c.output << line.mid(3).trimmed();
            continue;
        }
        if (!line.startsWith(QLatin1String("//@")))
            continue;
        const QString body = line.mid(3).trimmed();
        const QString word = body.section(u' ', 0, 0);
        const QString rest = body.section(u' ', 1);
        if (word == QLatin1String("value"))
            c.value = rest;
        else if (word == QLatin1String("error"))
            c.error = rest;
        else if (word == QLatin1String("call"))
            c.call = rest;
        else if (word == QLatin1String("arg"))
            c.args << rest;
        else if (word == QLatin1String("after"))
            c.after.emplace_back(rest.section(u' ', 0, 0).toInt(), rest.section(u' ', 1));
        else if (word == QLatin1String("global"))
            c.globals = rest.split(u' ', Qt::SkipEmptyParts);
        else if (word == QLatin1String("limit")) {
            // "steps=100 depth=5" gives two entries. Text that is no number becomes 0.
            for (const QString &kv : rest.split(u' ', Qt::SkipEmptyParts))
                c.limits.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1).toLongLong());
        }
    }
    return c;
}

class Corpus : public ::testing::TestWithParam<std::string> {};

TEST_P(Corpus, GivesWhatItSays)
{
    const QString file = QString::fromStdString(GetParam());
    const QString source = readFile(corpusDir() + u'/' + file);
    ASSERT_FALSE(source.isEmpty()) << file.toStdString();
    const Case c = readCase(source);

    pascal::Interpreter in;
    // Limit messages raised in the main block name the unit, so the expected text of such a case
    // names the file without its extension.
    in.setUnitName(QFileInfo(file).baseName());
    QStringList output;
    QString pending;
    // Text may come in pieces, so it waits in pending until its line ends: "ab" followed by "c\nd"
    // gives the line "abc" and keeps "d".
    in.onOutput = [&](const QString &t) {
        pending += t;
        while (pending.contains(u'\n')) {
            output << pending.section(u'\n', 0, 0);
            pending = pending.section(u'\n', 1);
        }
    };
    // A message enters the list at once, ahead of any text still waiting for its line end.
    in.onShowMessage = [&](const QString &t) { output << QStringLiteral("[mensagem] ") + t; };
    in.onGetUnitSource = unitSource;
    // A fixed seed makes Random repeat, so its results can be written down in a case.
    in.setRandomSeed(7);

    // These units are compiled but their main blocks are not run here. This happens outside the
    // try below, so an error in one fails the test instead of being compared with the error line.
    std::vector<std::unique_ptr<pascal::Interpreter>> globals;
    for (const QString &g : c.globals) {
        auto unit = std::make_unique<pascal::Interpreter>();
        QString src;
        ASSERT_TRUE(unitSource(g, src)) << g.toStdString();
        unit->setUnitName(g);
        unit->setSource(src);
        unit->compile();
        globals.push_back(std::move(unit));
    }
    in.onGetValue = [&](const QString &name, pascal::Object *applied, pascal::ValueList &args, pascal::Value &result) {
        if (applied)
            return false;
        // The first unit that has the routine answers, so the order of the global line decides
        // between two of the same name.
        for (auto &g : globals)
            if (g->hasFunction(name)) {
                result = g->call(name, args);
                return true;
            }
        return false;
    };

    // Each limit is set only when the case names it: value() gives 0 for an absent key, which
    // would replace the interpreter's default.
    int polls = 0;
    if (c.limits.contains(QStringLiteral("steps")))
        in.limits.maxSteps = c.limits.value(QStringLiteral("steps"));
    if (c.limits.contains(QStringLiteral("depth")))
        in.limits.maxDepth = int(c.limits.value(QStringLiteral("depth")));
    if (c.limits.contains(QStringLiteral("string")))
        in.limits.maxStringLength = int(c.limits.value(QStringLiteral("string")));
    if (c.limits.contains(QStringLiteral("millis")))
        in.limits.maxMillis = c.limits.value(QStringLiteral("millis"));
    if (c.limits.contains(QStringLiteral("every")))
        in.limits.checkEvery = int(c.limits.value(QStringLiteral("every")));
    if (c.limits.contains(QStringLiteral("interrupt"))) {
        const qint64 after = c.limits.value(QStringLiteral("interrupt"));
        // With interrupt=3 the first two polls answer false and the third true. The count is
        // copied because it ends with this block; polls lives until the test does.
        in.limits.interrupted = [&polls, after] { return ++polls >= after; };
    }

    // The whole file is the source. Its directives are Pascal comments, so error places count the
    // lines of the file itself.
    in.setSource(source);
    pascal::ValueList args;
    try {
        pascal::Value result;
        in.compile();
        if (!c.call.isEmpty()) {
            // Arguments are evaluated after compiling and inside the try, so an error in one of
            // them is compared like an error of the call.
            for (const QString &a : c.args)
                args.push_back(in.evaluate(a));
            result = in.call(c.call, args);
        } else {
            result = in.run();
        }
        EXPECT_TRUE(c.error.isEmpty()) << file.toStdString() << ": no error, expected " << c.error.toStdString();
        if (!c.value.isEmpty()) {
            EXPECT_EQ(show(result).toStdString(), c.value.toStdString()) << file.toStdString();
        }
    } catch (const pascal::Error &e) {
        // The message goes in last, so a percent sign and digit inside it are not taken for a
        // place marker. Without an error line the expected text is empty and the comparison fails,
        // showing the error.
        const QString got = QStringLiteral("%1 %2:%3 %4").arg(kindName(e.kind())).arg(e.line()).arg(e.column()).arg(e.message());
        EXPECT_EQ(got.toStdString(), c.error.toStdString()) << file.toStdString();
    }
    if (!pending.isEmpty())
        output << pending;
    // Checked after an error too: lines written before the run stopped must be listed in the case.
    EXPECT_EQ(output.join(u'\n').toStdString(), c.output.join(u'\n').toStdString()) << file.toStdString();
    for (const auto &[i, expected] : c.after) {
        // A negative index turns into a huge size_t and fails here, before args is read.
        ASSERT_LT(size_t(i), args.size()) << file.toStdString();
        EXPECT_EQ(show(args[size_t(i)]).toStdString(), expected.toStdString()) << file.toStdString() << " arg " << i;
    }
}

std::vector<std::string> corpusFiles()
{
    std::vector<std::string> files;
    // The listing does not enter subfolders, so the files of units/ do not become cases.
    for (const QString &f : QDir(corpusDir()).entryList({QStringLiteral("*.pas")}, QDir::Files, QDir::Name))
        files.push_back(f.toStdString());
    return files;
}

INSTANTIATE_TEST_SUITE_P(Pascal, Corpus, ::testing::ValuesIn(corpusFiles()), [](const auto &info) {
    QString n = QFileInfo(QString::fromStdString(info.param)).baseName();
    // gtest takes letters, digits and underscores in these names, which must also be unique:
    // a-b.pas and a_b.pas would both become a_b.
    n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return n.toStdString();
});

TEST(CorpusFolder, HoldsTheCases)
{
    // With the folder not found there would be no parameterised cases to fail, so this test has to
    // notice it.
    EXPECT_GE(corpusFiles().size(), 20u);
}

} // namespace
