// Hostile routines: recursion as deep as the stack allows, texts past the size limit, loops
// of slow steps, appends to long texts. Each must end with the limit's error and leave the
// interpreter usable, never end the program.
#include "platform/pascal/Interpreter.h"

#include <QThread>
#include <gtest/gtest.h>

using pascal::Error;
using pascal::Interpreter;
using pascal::Value;
using pascal::ValueList;

namespace {

// A recursion whose every call evaluates the deepest expression the parser takes.
QString recursaoEntreParenteses(int niveis)
{
    QString expressao = QStringLiteral("F(n - 1)");
    for (int i = 0; i < niveis; ++i)
        expressao = QStringLiteral("(0 + ") + expressao + u')';
    return QStringLiteral("function F(n: integer): integer;\n"
                          "begin\n"
                          "  if n = 0 then Result := 0 else Result := %1;\n"
                          "end;\n"
                          "function Curta: integer; begin Result := F(10) + 42; end;")
        .arg(expressao);
}

struct Profundidade {
    const char *caso;
    int limite;
};

class PascalDepth : public ::testing::TestWithParam<Profundidade> {};

TEST_P(PascalDepth, RecursionThroughNestedParenthesesEndsWithTheDepthError)
{
    Interpreter in;
    in.limits.maxDepth = GetParam().limite;
    in.limits.maxSteps = 0;
    in.setSource(recursaoEntreParenteses(95));
    ValueList args{Value(qint64(10'000'000))};
    try {
        in.call(QStringLiteral("F"), args);
        FAIL() << "the recursion ended";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), Error::Kind::Limit);
        EXPECT_TRUE(e.message().contains(QLatin1String(" chamadas aninhadas excedido na rotina 'F', linha 3")))
            << e.message().toStdString();
        EXPECT_EQ(e.routine(), QStringLiteral("F"));
    }
    ValueList none;
    EXPECT_EQ(in.call(QStringLiteral("Curta"), none).rawInt(), 42) << "the program goes on";
}

INSTANTIATE_TEST_SUITE_P(Limits, PascalDepth,
                         ::testing::Values(Profundidade{"TheDefault", 256}, Profundidade{"Raised", 1'000'000},
                                           Profundidade{"None", 0}),
                         [](const auto &info) { return std::string(info.param.caso); });

TEST(PascalDepthThroughTheHost, AnEventFiredFromARoutineThatFiresItAgainStopsBeforeTheStackEnds)
{
    // the routine calls the host, which calls the routine again: the host's own frames lie between
    Interpreter in;
    in.limits.maxDepth = 0;
    in.limits.maxSteps = 0;
    in.setSource(QStringLiteral("function Evento(n: integer): integer; begin Result := Host(n + 1); end;"));
    int maior = 0;
    in.onGetValue = [&](const QString &name, pascal::Object *, ValueList &args, Value &result) {
        if (name != QLatin1String("Host"))
            return false;
        maior = std::max(maior, int(args.at(0).rawInt()));
        ValueList again{args.at(0)};
        result = in.call(QStringLiteral("Evento"), again);
        return true;
    };
    ValueList args{Value(qint64(0))};
    try {
        in.call(QStringLiteral("Evento"), args);
        FAIL() << "the recursion ended";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), Error::Kind::Limit);
        EXPECT_TRUE(e.message().contains(QLatin1String(" chamadas aninhadas excedido"))) << e.message().toStdString();
    }
    EXPECT_GT(maior, 50) << "the stack's room is not used up by a few calls";
}

TEST(PascalDepthOnAThread, AThreadOfASmallStackKeepsTheRoomItNeeds)
{
    // 2 MB, a quarter of the main thread's: the floor moves with the thread
    QString mensagem;
    std::unique_ptr<QThread> t(QThread::create([&] {
        Interpreter in;
        in.limits.maxDepth = 0;
        in.limits.maxSteps = 0;
        in.setSource(recursaoEntreParenteses(95));
        ValueList args{Value(qint64(10'000'000))};
        try {
            in.call(QStringLiteral("F"), args);
        } catch (const Error &e) {
            mensagem = e.message();
        }
    }));
    t->setStackSize(2u << 20);
    t->start();
    ASSERT_TRUE(t->wait(60'000));
    EXPECT_TRUE(mensagem.contains(QLatin1String(" chamadas aninhadas excedido na rotina 'F'"))) << mensagem.toStdString();
}

// Each of these would build a text of gigabytes: the size limit refuses it before anything is made.
class PascalTextSize : public ::testing::TestWithParam<const char *> {};

TEST_P(PascalTextSize, ATextPastTheLimitIsRefusedBeforeItIsMade)
{
    Interpreter in;
    in.setUnitName(QStringLiteral("Rotina"));
    // a list of 2,000 items of 10,000 characters: its texts would take 20 M
    in.setSource(QStringLiteral("var s: string; ListaLonga: TStringList; i: integer;\n"
                                "begin ListaLonga := TStringList.Create; for i := 1 to 2000 do ListaLonga.Add(DupeString('a b', 3334));\n"
                                "  s := %1;\nend.")
                     .arg(QString::fromUtf8(GetParam())));
    try {
        in.run();
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), Error::Kind::Limit);
        EXPECT_EQ(e.message(), QStringLiteral("Limite de tamanho excedido (16777216 caracteres) na rotina 'Rotina', linha 3"));
        EXPECT_EQ(e.line(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, PascalTextSize,
                         ::testing::Values("IntToHex(255, 2000000000)", "Format('%2000000000d', [1])",
                                           "Format('%.999999999f', [1.5])", "Format('%.2000000000d', [1])",
                                           "Format('%.2000000000x', [255])", "Format('%.999999999e', [1.5])",
                                           "Format('%*d', [2000000000, 1])", "Format('%99999999999999999999s', ['a'])",
                                           "Format('%s%s', [DupeString('a', 9000000), DupeString('b', 9000000)])",
                                           "DupeString('ab', 4611686018427387904)", "StringOfChar('a', 2000000000)",
                                           "FormatDateTime(DupeString('c', 1000000), 45000.5)",
                                           "QuotedStr(DupeString('''', 9000000))",
                                           "StringReplace(DupeString('a', 9000), 'a', DupeString('b', 9000), [rfReplaceAll])",
                                           "Concat(DupeString('a', 9000000), DupeString('b', 9000000))",
                                           "FormatFloat(DupeString('0', 9000000), 1)", "ListaLonga.Text",
                                           "ListaLonga.CommaText", "ListaLonga.DelimitedText"));

TEST(PascalTextSize, TextsWithinTheLimitStillCome)
{
    Interpreter in;
    const std::pair<const char *, const char *> casos[] = {
        {"IntToHex(255, 6)", "0000FF"},
        {"IntToHex(4096, 2)", "1000"},
        {"Format('%5d|%-4s|%.3d|%.4x|%6.2f', [42, 'ab', 7, 255, 1.5])", "   42|ab  |007|00FF|  1,50"},
        {"FormatDateTime('dd/mm/yyyy', 45000)", "15/03/2023"},
        {"QuotedStr('d''Ávila')", "'d''Ávila'"},
        {"FormatFloat('#,##0.00', 1234.5)", "1.234,50"},
        {"FormatFloat('0-0-0', 123)", "1-2-3"},
    };
    for (const auto &[expressao, esperado] : casos) {
        in.setSource(QString::fromUtf8(expressao));
        EXPECT_EQ(in.run().toString().toStdString(), esperado) << expressao;
    }
}

// A loop whose every step waits on the host: the limits are looked at by the clock, not only
// every so many steps.
TEST(PascalSlowSteps, TheTimeLimitAndEscStopALoopOfSlowSteps)
{
    constexpr int kPasso = 5;    // ms a step waits
    constexpr int kLimite = 200; // ms of the run
    for (const bool porEsc : {false, true}) {
        Interpreter in;
        in.setUnitName(QStringLiteral("Rotina"));
        in.limits.maxMillis = porEsc ? 0 : kLimite;
        int passos = 0;
        if (porEsc)
            in.limits.interrupted = [&] { return passos >= kLimite / kPasso; };
        in.onGetValue = [&](const QString &name, pascal::Object *, ValueList &, Value &result) {
            if (name != QLatin1String("Lento"))
                return false;
            ++passos;
            QThread::msleep(kPasso);
            result = Value();
            return true;
        };
        in.setSource(QStringLiteral("begin\n  while True do\n    Lento;\nend."));
        try {
            in.run();
            FAIL() << "not stopped";
        } catch (const Error &e) {
            EXPECT_EQ(e.kind(), Error::Kind::Limit);
            EXPECT_EQ(e.message(), porEsc ? QStringLiteral("Execução interrompida pelo usuário na rotina 'Rotina', linha 3")
                                          : QStringLiteral("Tempo limite de 200 ms excedido na rotina 'Rotina', linha 3"));
        }
        // every step takes at least its wait, so a stop on time comes after at most limit/step steps,
        // and one looked at within a few steps of it: far from the 4096 steps between two counts
        EXPECT_LE(passos, kLimite / kPasso + 10) << (porEsc ? "Esc" : "time");
        EXPECT_GE(passos, porEsc ? kLimite / kPasso : 1);
    }
}

// s := s + x grows s where it lies: a text shared with another variable is copied first, the
// right side runs before s is read, and anything that is no pair of texts adds as before.
TEST(PascalAppend, AppendingKeepsWhatTheGeneralAdditionGives)
{
    Interpreter in;
    in.setSource(QStringLiteral(R"(
var s, t, u: string; v: variant; i: integer;
function Muda: string; begin s := 'zz'; Result := '!'; end;
function Local: string;
var l, c: string; k: integer;
begin
  l := '';
  c := l;
  for k := 1 to 3 do
    l := l + IntToStr(k);
  l := l + l;
  Result := l + '/' + c;
end;
procedure Junta(var x: string); begin x := x + 'y'; end;
begin
  s := 'abc';
  s := s + s;
  t := s;
  s := s + 'x';
  u := s;
  Junta(u);
  v := 1;
  v := v + 2;
  i := 4;
  i := i + 5;
  s := s + Muda;
  Result := s + '|' + t + '|' + u + '|' + IntToStr(v) + '|' + IntToStr(i) + '|' + Local;
end.
)"));
    EXPECT_EQ(in.run().toString(), QStringLiteral("zz!|abcabc|abcabcxy|3|9|123123/"));

    in.setSource(QStringLiteral("var s: string; begin s := 'a'; s := s + 1; end."));
    try {
        in.run();
        FAIL() << "a text and a number added";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Tipos incompatíveis: 'String' e 'Integer'"));
    }

    in.limits.maxStringLength = 1000;
    in.setSource(QStringLiteral("function F: integer; var s: string; begin while True do s := s + 'abc'; end;"));
    ValueList none;
    try {
        in.call(QStringLiteral("F"), none);
        FAIL() << "no limit";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), Error::Kind::Limit);
        EXPECT_EQ(e.message(), QStringLiteral("Limite de tamanho excedido (1000 caracteres) na rotina 'F', linha 1"));
    }
}

} // namespace
