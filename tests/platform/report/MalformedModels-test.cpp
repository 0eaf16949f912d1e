// Models as a damaged file or a hostile hand leaves them: each is refused while it is read or
// reported while the report is prepared, with a message; none brings the program down.
#include "ReportFixture.h"

#include "platform/report/Expression.h"
#include "platform/report/ReportXml.h"

using namespace report;

namespace {

// Joins `times` copies of a part; zero gives an empty array. The whole size is reserved first, as
// some cases ask for 100,000 copies.
QByteArray repeatedPart(const char *part, int times)
{
    QByteArray out;
    out.reserve(qsizetype(strlen(part)) * times);
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

// A one-band model whose memo shows `text` (already escaped for XML).
QByteArray withMemo(const QByteArray &text, const QByteArray &memoAttributes = {})
{
    // Several cases damage this model by replacing attributes as they are spelled here.
    // width="200" and left="0" occur only in the memo, so those replacements leave the band alone;
    // change the spelling and the replacement finds nothing, leaving a sound model where an error
    // is expected.
    return "<TesselaReport version=\"1\"><Page name=\"p\"><Band type=\"MasterData\" name=\"d\" dataset=\"frpCampos\" "
           "left=\"36\" top=\"36\" width=\"684\" height=\"20\"><Memo name=\"m\" left=\"0\" top=\"0\" width=\"200\" "
           "height=\"14\" " +
           memoAttributes + "><Text>" + text + "</Text></Memo></Band></Page></TesselaReport>";
}

// A depth of 2 gives [IIF(1=1, IIF(1=1, 'x', 'y'), 'y')]. Every condition holds, so evaluation has
// to go down to the innermost 'x'.
QByteArray nestedIif(int depth)
{
    return "[" + repeatedPart("IIF(1=1, ", depth) + "'x'" + repeatedPart(", 'y')", depth) + "]";
}

struct MalformedCase {
    const char *what;
    QByteArray model;
    const char *message; // a part of the message; nullptr: the model is sound and prepares
};

class MalformedModels : public ReportFixture {};

TEST_F(MalformedModels, RefusedOrReportedNeverACrash)
{
    // Length is checked before depth: 40,000 IIFs make some 600,000 characters and are refused as
    // too long, while kMaxExpressionDepth + 10 of them are short enough to reach the depth check.
    // A flat chain of sums counts as depth too. The spaces alone fill kMaxModelSize, and the tags
    // around them take the model past it. The four raw bytes need an explicit length, since the
    // first is zero and would end the text at once. The entities grow tenfold at each step, from
    // 10 characters to 1,000,000 for f, and the memo asks for ten of those.
    const MalformedCase cases[] = {
        {"nesting within the limits", withMemo(nestedIif(100)), nullptr},
        {"IIF nested 40,000 times", withMemo(nestedIif(40000)), "longa demais"},
        {"IIF nested past the depth limit", withMemo(nestedIif(kMaxExpressionDepth + 10)), "aninhada demais"},
        {"parentheses nested past the limit",
         withMemo("[" + repeatedPart("(", 5000) + "1" + repeatedPart(")", 5000) + "]"), "aninhada demais"},
        {"brackets nested past the limit", withMemo(repeatedPart("[", 5000) + "1" + repeatedPart("]", 5000)), "aninhada demais"},
        {"signs nested past the limit", withMemo("[" + repeatedPart("-", 5000) + "1]"), "aninhada demais"},
        {"NOT nested past the limit", withMemo("[" + repeatedPart("not ", 5000) + "1]"), "aninhada demais"},
        {"a chain of 10,000 sums", withMemo("[1" + repeatedPart("+1", 10000) + "]"), "aninhada demais"},
        {"a huge text", withMemo(QByteArray(ReportXml::kMaxTextLength + 1, 'x')), "texto longo demais"},
        {"a model past its size limit", withMemo(QByteArray(ReportXml::kMaxModelSize, ' ')), "grande demais"},
        {"a condition 100,000 IIFs deep",
         "<TesselaReport version=\"1\"><Page><Band type=\"GroupHeader\" name=\"g\" height=\"20\" condition=\"" +
             repeatedPart("IIF(1, ", 100000) + "1" + repeatedPart(", 0)", 100000) +
             "\"/><Band type=\"MasterData\" name=\"d\" dataset=\"frpCampos\" top=\"20\" height=\"20\"/></Page>"
             "</TesselaReport>",
         "longa demais"},
        {"cut in the middle", withMemo("abc").left(120), "Modelo de relatório inválido"},
        {"tags that don't close", "<TesselaReport version=\"1\"><Page><Band type=\"MasterData\"></Page>",
         "Modelo de relatório inválido"},
        {"not XML at all", QByteArray("\x00\x01\x02\xff", 4), "não está no formato"},
        {"an empty file", "  \r\n", "vazio"},
        {"elements nested inside a text", withMemo(repeatedPart("<a>", 100000)), "Modelo de relatório inválido"},
        {"entities that expand without end",
         "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
         "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
         "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>" +
             withMemo("&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;"),
         "Modelo de relatório inválido"},
        {"a width that is not a number", withMemo("x").replace("width=\"200\"", "width=\"abc\""), "número inválido"},
        {"a width that is not finite", withMemo("x").replace("width=\"200\"", "width=\"inf\""), "número inválido"},
        {"a position far off the page", withMemo("x").replace("left=\"0\"", "left=\"1e300\""), "fora dos limites"},
        {"a paper too large", "<TesselaReport version=\"1\"><Page paper=\"256\" paperWidth=\"1e12\"/></TesselaReport>",
         "fora dos limites"},
        {"a font of a billion points", withMemo("x", "fontSize=\"1000000\""), "fora dos limites"},
        {"a font of no size", withMemo("x", "fontSize=\"-3\""), "fora dos limites"},
        {"a version that is not a number", "<TesselaReport version=\"um\"/>", "versão"},
        {"a band of an unknown type", "<TesselaReport version=\"1\"><Page><Band type=\"Banana\"/></Page></TesselaReport>",
         "tipo de banda desconhecido"},
        {"an integer variable that is text",
         "<TesselaReport version=\"1\"><Variables><Variable name=\"n\" type=\"int\">doze</Variable></Variables>"
         "</TesselaReport>",
         "inválido para a variável n"},
        {"a date variable that is no date",
         "<TesselaReport version=\"1\"><Variables><Variable name=\"d\" type=\"date\">2024-02-30</Variable></Variables>"
         "</TesselaReport>",
         "inválido para a variável d"},
        {"a child band that is missing",
         withMemo("x").replace("dataset=\"frpCampos\"", "dataset=\"frpCampos\" child=\"Sumiu\""), "Sumiu"},
        {"an unknown function", withMemo("[NAOEXISTE(1)]"), "função desconhecida"},
        {"a data band without its dataset", withMemo("[Campos.\"NOME\"]").replace("frpCampos", "semDados"),
         "não foi publicado"},
        {"a page without bands", "<TesselaReport version=\"1\"><Page/></TesselaReport>", nullptr},
    };
    // One record gives the data band a row to print, so that the memo expressions of the sound and
    // faulty models are worked out.
    insert(1, QStringLiteral("G"), QStringLiteral("Ana"), 10.5);
    for (const MalformedCase &c : cases) {
        // A new report each time, so that what a refused model left half loaded can't reach the
        // next case.
        Report r;
        QString message;
        // Loading, publishing and preparing share one try: a case states the message, not the step
        // it comes from. Publishing follows loading and precedes prepare(), which looks for the
        // data band's dataset.
        try {
            ReportXml::load(c.model, r);
            publish(r);
            r.prepare();
        } catch (const Error &e) {
            message = e.message();
        }
        // Sound models need this branch of their own: a null part becomes an empty string, which
        // any message contains, so an error would pass unnoticed below.
        if (!c.message) {
            EXPECT_TRUE(message.isEmpty()) << c.what << ": " << message.toStdString();
            continue;
        }
        // A bad model that is accepted leaves the message empty and fails here as well. The output
        // is cut to 300 characters to keep a huge expression out of the log.
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << c.what << ": " << message.left(300).toStdString();
        // The message is for an operator: it shows the start of a huge expression, not all of it.
        EXPECT_LT(message.size(), 400) << c.what;
    }
}

// The depth limit holds for expressions anywhere, also typed ones.
TEST(ExpressionLimits, DeepButSoundExpressionsStillEvaluate)
{
    MapResolver none;
    // The two repeats must use the same count, or the parentheses don't balance. The conditions
    // all hold, so the 7 comes up through every level.
    const QString deep = QString::fromLatin1("IIF(1=1, ").repeated(kMaxExpressionDepth / 2) + u'7'
                         + QStringLiteral(", 0)").repeated(kMaxExpressionDepth / 2);
    EXPECT_EQ(evaluate(deep, none).toInt(), 7);
    // One plus a hundred ones: 101, from a chain well inside the limit.
    EXPECT_EQ(evaluate(QStringLiteral("1") + QStringLiteral("+1").repeated(100), none).toInt(), 101);
    // No parentheses here: the additions alone pass the depth limit, and the error has its own
    // type, apart from the text of its message.
    EXPECT_THROW(evaluate(QStringLiteral("1") + QStringLiteral("+1").repeated(kMaxExpressionDepth + 1), none),
                 ExpressionLimitError);
}

}
