// What the host sees of the interpreter: its hooks, the objects it lends, calls with var
// parameters, entries nested inside a run, and the run after a limit.
#include "platform/pascal/Interpreter.h"

#include <QObject>
#include <gtest/gtest.h>
#include <stdexcept>

using pascal::Error;
using pascal::Interpreter;
using pascal::Value;
using pascal::ValueList;

namespace {

// Gives the result's text, or "erro: " and the message, so a test can compare either with one
// string. Kind and place are dropped; tests that need them catch the error themselves. The source
// stays replaced afterwards, while hooks and limits are kept.
std::string run(Interpreter &in, const QString &source)
{
    in.setSource(source);
    try {
        return in.run().toString().toStdString();
    } catch (const Error &e) {
        return "erro: " + e.message().toStdString();
    }
}

// A dataset-like object of the host: a field read and written by name, a method, held weakly.
class Registro : public pascal::WeakObject {
public:
    using WeakObject::WeakObject;
    QString nome = QStringLiteral("Brasil");
    int gravacoes = 0;
    // Returning false says the object has no such member. Names are compared without regard to
    // case, as Pascal does, and Nome is refused when it comes with arguments.
    bool get(Interpreter &, const QString &name, ValueList &args, bool, Value &result) override
    {
        if (name.compare(QLatin1String("Nome"), Qt::CaseInsensitive) == 0 && args.empty()) {
            result = Value(nome);
            return true;
        }
        if (name.compare(QLatin1String("Gravar"), Qt::CaseInsensitive) == 0) {
            ++gravacoes;
            // An empty value, since Gravar is called as a statement and has nothing to give back.
            result = Value();
            return true;
        }
        return false;
    }
    // Nome is the one member that can be written; whatever value arrives is stored as its text.
    bool set(Interpreter &, const QString &name, const ValueList &, const Value &v) override
    {
        if (name.compare(QLatin1String("Nome"), Qt::CaseInsensitive) != 0)
            return false;
        nome = v.toString();
        return true;
    }
    QString className() const override { return QStringLiteral("TRegistro"); }
};

TEST(PascalObjects, AFreedObjectRaisesInsteadOfCrashing)
{
    // the host keeps the token and drops it when its object dies; the routine still holds the adapter
    auto token = std::make_shared<int>(0);
    auto registro = std::make_shared<Registro>(token);
    auto *controle = new QObject;
    controle->setObjectName(QStringLiteral("edtNome"));
    // QObject declares no such property, so this makes a dynamic one. The routine below must find
    // it under another spelling too.
    controle->setProperty("Texto", QStringLiteral("x"));
    // the host's variables hold the adapters, as a window keeps its components
    const Value reg(std::static_pointer_cast<pascal::Object>(registro));
    const Value ctl(pascal::ObjectPtr(std::make_shared<pascal::QObjectAdapter>(controle)));
    // reg keeps the adapter from here on. The later errors therefore come from the token's end,
    // not from the adapter's.
    registro.reset();
    Interpreter in;
    in.onGetValue = [&](const QString &name, pascal::Object *, ValueList &, Value &result) {
        if (name == QLatin1String("Registro") || name == QLatin1String("Controle")) {
            result = name == QLatin1String("Registro") ? reg : ctl;
            return true;
        }
        return false;
    };
    EXPECT_EQ(run(in, QStringLiteral("begin Registro.Nome := Registro.Nome + '!'; Registro.Gravar; Result := Registro.Nome; end.")),
              "Brasil!");
    // Gravar stands in the routine once and must reach the object once.
    EXPECT_EQ(static_cast<Registro *>(reg.object())->gravacoes, 1);
    // Reads and writes must settle on the same property whatever the case: Texto is written and
    // TEXTO read. Name is the object name set above.
    EXPECT_EQ(run(in, QStringLiteral("begin Controle.Texto := 'novo'; Result := Controle.Name + '=' + Controle.TEXTO; end.")),
              "edtNome=novo");
    // Read straight from the QObject, which shows that the assignment reached the object itself.
    EXPECT_EQ(controle->property("Texto").toString(), QStringLiteral("novo"));

    // Each object ends in its own way: the record's token expires and the QObject is deleted. reg
    // and ctl still hold their adapters, so the runs below meet dead objects through live values.
    token.reset();
    delete controle;
    // Reading and writing are both tried. In the last case the routine catches the error itself,
    // so the result is the exception's class name without the "erro: " prefix.
    struct Case {
        const char *source;
        const char *expected;
    } cases[] = {
        {"begin Result := Registro.Nome; end.", "erro: Objeto já foi liberado"},
        {"begin Registro.Nome := 'x'; end.", "erro: Objeto já foi liberado"},
        {"begin Result := Controle.Name; end.", "erro: Objeto já foi liberado"},
        {"begin try Controle.Texto := 1; except on E: Exception do Result := E.ClassName; end; end.", "EAccessViolation"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(in, QString::fromUtf8(c.source)), c.expected) << c.source;
    }
}

TEST(PascalObjects, FontAndBrushComeBackChanged)
{
    // a grid's colouring event: the host lends a font and a brush and reads them afterwards
    Interpreter in;
    in.setSource(QStringLiteral(
        "procedure AoColorirGrdItens(Sender: TGrid; Campo: TField; LinhaSelecionada: bool; Fonte: TFont; Pincel: TBrush);\n"
        "begin\n"
        "  if LinhaSelecionada then begin Fonte.Style := Fonte.Style + [fsBold]; Pincel.Color := clYellow; end;\n"
        "  Fonte.Color := clRed;\n"
        "end;"));
    // The host keeps its own shared pointers beside those in args, and reads the changes through
    // them after the call.
    auto fonte = std::make_shared<pascal::Font>();
    fonte->style = 1 << 1; // fsItalic
    auto pincel = std::make_shared<pascal::Brush>();
    // Sender and Campo are nil because the routine does not touch them. LinhaSelecionada is true
    // so that the bold and yellow branch runs.
    ValueList args{Value::nil(), Value::nil(), Value(true), Value(pascal::ObjectPtr(fonte)), Value(pascal::ObjectPtr(pincel))};
    // The name is written in lower case on purpose of the lookup, which ignores case.
    in.call(QStringLiteral("aocolorirgrditens"), args);
    // Bold is bit 0 and italic bit 1: a style of 2 with bold added gives 3, so the style set
    // beforehand has to survive.
    EXPECT_EQ(fonte->style, (1 << 0) | (1 << 1));
    // Colours keep red in the lowest byte, as Delphi's TColor does: red is 0x0000FF, and yellow,
    // red with green, is 0x00FFFF.
    EXPECT_EQ(fonte->color, 0x0000FF);
    EXPECT_EQ(pincel->color, 0x00FFFF);
}

TEST(PascalHost, NamesGoFirstToTheSourceThenToTheHostThenToTheLibrary)
{
    Interpreter in;
    QStringList asked;
    // Each name is recorded before it is answered, so asked also holds those the hook refuses.
    // Returning false passes the name on to the library.
    in.onGetValue = [&](const QString &name, pascal::Object *applied, ValueList &args, Value &result) {
        asked << name;
        if (applied)
            return false;
        if (name.compare(QLatin1String("Pais"), Qt::CaseInsensitive) == 0) {
            result = Value(QStringLiteral("do host"));
            return true;
        }
        if (name.compare(QLatin1String("StringReplace"), Qt::CaseInsensitive) == 0) { // the host's own version
            result = Value(QStringLiteral("host:") + args[0].toString());
            return true;
        }
        return false;
    };
    // One case for each step of the order: the host answers Pais, a declared Pais wins over it,
    // the host's StringReplace wins over the library's, UpperCase falls through to the library,
    // and NaoExiste is found nowhere.
    struct Case {
        const char *source;
        const char *expected;
    } cases[] = {
        {"begin Result := Pais; end.", "do host"},
        {"var Pais: string; begin Pais := 'da rotina'; Result := Pais; end.", "da rotina"},
        {"begin Result := StringReplace('a', 'a', 'b', []); end.", "host:a"},
        {"begin Result := UpperCase('rtl'); end.", "RTL"},
        {"begin Result := NaoExiste; end.", "erro: Identificador não declarado: 'NaoExiste'"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(run(in, QString::fromUtf8(c.source)), c.expected) << c.source;
    }
    // The loop has already asked the host for Pais in its first case, so the list is emptied
    // before the case that declares it runs again.
    asked.clear();
    run(in, QString::fromUtf8(cases[1].source));
    EXPECT_FALSE(asked.contains(QStringLiteral("Pais"))) << "a declared variable is never asked of the host";
}

TEST(PascalHost, AssignmentsToUndeclaredNamesGoToTheHost)
{
    Interpreter in;
    // Keys are in lower case because both hooks lower the name before looking it up.
    QHash<QString, Value> variaveis{{QStringLiteral("titulo"), Value(QString())}};
    in.onGetValue = [&](const QString &name, pascal::Object *, ValueList &, Value &result) {
        if (!variaveis.contains(name.toLower()))
            return false;
        result = variaveis.value(name.toLower());
        return true;
    };
    // The hook has three outcomes: true for a value taken, false for an unknown name, which
    // becomes the undeclared identifier error, and an exception, whose text the routine sees.
    in.onSetValue = [&](const QString &name, pascal::Object *, const Value &v) {
        if (name.compare(QLatin1String("SoLeitura"), Qt::CaseInsensitive) == 0)
            throw std::runtime_error("A variável 'SoLeitura' é só para leitura");
        if (!variaveis.contains(name.toLower()))
            return false;
        variaveis[name.toLower()] = v;
        return true;
    };
    EXPECT_EQ(run(in, QStringLiteral("begin Titulo := 'Países'; Result := Titulo; end.")), "Países");
    EXPECT_EQ(variaveis.value(QStringLiteral("titulo")).toString(), QStringLiteral("Países"));
    EXPECT_EQ(run(in, QStringLiteral("begin Outra := 1; end.")), "erro: Identificador não declarado: 'Outra'");
    // the host's own errors reach the routine's handlers, and the caller when nobody handles them
    EXPECT_EQ(run(in, QStringLiteral("begin try SoLeitura := 1; except on E: Exception do Result := E.Message; end; end.")),
              "A variável 'SoLeitura' é só para leitura");
    in.setSource(QStringLiteral("begin\n  SoLeitura := 1;\nend."));
    try {
        in.run();
        FAIL() << "no error";
    } catch (const Error &e) {
        // The hook's std::runtime_error arrives as a pascal::Error of kind Runtime, with its text
        // unchanged.
        EXPECT_EQ(e.kind(), Error::Kind::Runtime);
        EXPECT_EQ(e.line(), 2);
        EXPECT_EQ(e.message(), QStringLiteral("A variável 'SoLeitura' é só para leitura"));
    }
}

TEST(PascalHost, CallsRoutinesByNameAndWritesVarParametersBack)
{
    Interpreter in;
    in.setSource(QStringLiteral("unit Tela;\n"
                                "var Vezes: integer;\n"
                                "procedure AoSelecionarGrdItens(Sender: TGrid; Selecionado: bool; var Aceitar: bool);\n"
                                "begin Vezes := Vezes + 1; Aceitar := not Selecionado; end;\n"
                                "function Contar: integer; begin Result := Vezes; end;\n"
                                "end."));
    // Names come in source order with the spelling of their declaration, and can be asked for
    // before any routine has run.
    EXPECT_EQ(in.functionNames(), (QStringList{QStringLiteral("AoSelecionarGrdItens"), QStringLiteral("Contar")}));
    EXPECT_TRUE(in.hasFunction(QStringLiteral("aoselecionargrditens")));
    EXPECT_FALSE(in.hasFunction(QStringLiteral("AoClicar")));
    // Aceitar starts as true and the routine sets it to not True, so a false afterwards can only
    // have come back from the call.
    ValueList args{Value::nil(), Value(true), Value(true)};
    in.call(QStringLiteral("AoSelecionarGrdItens"), args);
    EXPECT_EQ(args[2].type(), pascal::Type::Boolean);
    EXPECT_FALSE(args[2].rawBool());
    EXPECT_TRUE(args[1].rawBool()) << "a value parameter does not come back";
    ValueList none;
    // Vezes was raised once by the call above and is read here by another call.
    EXPECT_EQ(in.call(QStringLiteral("Contar"), none).rawInt(), 1) << "the unit's variables live between calls";
    // One argument for three parameters must be refused.
    ValueList few{Value::nil()};
    EXPECT_THROW(in.call(QStringLiteral("AoSelecionarGrdItens"), few), Error);
    EXPECT_THROW(in.call(QStringLiteral("NaoHa"), none), Error);
}

TEST(PascalHost, EvaluateLeavesTheSourceAndSeesTheGlobals)
{
    Interpreter in;
    const QString source = QStringLiteral("var Taxa: double; begin Taxa := 1.5; end.");
    in.setSource(source);
    in.run();
    EXPECT_EQ(in.evaluate(QStringLiteral("Taxa * 2")).toFloat(), 3.0);
    // A broken expression throws, and the two checks after it show that neither the source nor the
    // value of Taxa was lost.
    EXPECT_THROW(in.evaluate(QStringLiteral("Taxa +")), Error);
    EXPECT_EQ(in.source(), source);
    EXPECT_EQ(in.evaluate(QStringLiteral("Taxa")).toFloat(), 1.5);
}

TEST(PascalHost, AnEventFiredInsideAnotherSharesItsRunAndReturnsToIt)
{
    // a routine sets a field; the host fires the field's event on the same interpreter at once
    Interpreter in;
    in.setSource(QStringLiteral("var Log: string;\n"
                                "procedure AposAlterarCampo(NomeDoCampo: string); begin Log := Log + '[' + NomeDoCampo + ']'; end;\n"
                                "procedure AoMostrarRegistro; var local: integer; begin local := 7; Nome := 'x'; Log := Log + IntToStr(local); end;\n"
                                "begin end."));
    // The call goes back into the interpreter while AoMostrarRegistro is still running. The
    // assigned value is not stored; returning true just tells the interpreter that the name was
    // taken.
    in.onSetValue = [&](const QString &name, pascal::Object *, const Value &) {
        ValueList args{Value(name)};
        in.call(QStringLiteral("AposAlterarCampo"), args);
        return true;
    };
    ValueList none;
    in.call(QStringLiteral("AoMostrarRegistro"), none);
    // The event finishes before the next statement, so "[Nome]" comes first, and the 7 shows that
    // the outer routine's local survived the nested call.
    EXPECT_EQ(in.evaluate(QStringLiteral("Log")).toString(), QStringLiteral("[Nome]7"));
}

TEST(PascalHost, AStoppedRunLeavesTheInterpreterUsable)
{
    Interpreter in;
    bool esc = false;
    int polls = 0;
    in.limits.checkEvery = 256;
    in.limits.interrupted = [&] {
        ++polls;
        return esc;
    };
    // The loop is far too long to finish within a test, so Longo has to be stopped from outside.
    in.setSource(QStringLiteral("procedure Longo; var i, s: integer; begin for i := 1 to 200000000 do s := s + 1; end;\n"
                                "function Curto: integer; begin Result := 42; end;"));
    esc = false;
    ValueList none;
    // The first ten polls let the loop go on and the eleventh stops it.
    in.limits.interrupted = [&] { return ++polls > 10; };
    try {
        in.call(QStringLiteral("Longo"), none);
        FAIL() << "not stopped";
    } catch (const Error &e) {
        EXPECT_EQ(e.kind(), Error::Kind::Limit);
        EXPECT_EQ(e.message(), QStringLiteral("Execução interrompida pelo usuário na rotina 'Longo', linha 1"));
    }
    // The counter is already past ten, so with the hook left in place any further poll would stop
    // the run.
    in.limits.interrupted = nullptr;
    EXPECT_EQ(in.call(QStringLiteral("Curto"), none).rawInt(), 42);
    // Longo uses up the 1000 steps and throws. Curto can still run because its own entry starts a
    // new count.
    in.limits.maxSteps = 1000;
    EXPECT_THROW(in.call(QStringLiteral("Longo"), none), Error);
    EXPECT_EQ(in.call(QStringLiteral("Curto"), none).rawInt(), 42) << "the budget is per entry";
}

TEST(PascalHost, TheStatementHookSeesEveryLine)
{
    Interpreter in;
    QList<int> lines;
    in.onStatement = [&](const QString &, int line, int) { lines << line; };
    run(in, QStringLiteral("var i: integer;\nbegin\n  i := 1;\n  if i = 1 then\n    i := 2;\nend."));
    EXPECT_EQ(lines, (QList<int>{2, 3, 4, 5}));
}

TEST(PascalHost, RandomFollowsTheHostsSeed)
{
    // Each call makes a new interpreter, so the seed is the one thing that differs. The routine
    // calls Randomize, which must not replace the host's seed, or equal seeds would give different
    // numbers.
    auto sequence = [](quint32 seed) {
        Interpreter in;
        in.setRandomSeed(seed);
        return run(in, QStringLiteral("var i: integer; s: string; begin Randomize; for i := 1 to 5 do s := s + IntToStr(Random(100)) + ' '; Result := s; end."));
    };
    EXPECT_EQ(sequence(3), sequence(3));
    EXPECT_NE(sequence(3), sequence(4));
}

TEST(PascalHost, NoBuiltinReachesFilesProcessesOrTheNetwork)
{
    const QStringList names = Interpreter::builtinNames();
    // Compared without regard to case, since Pascal would find a builtin under any spelling.
    for (const char *forbidden : {"AssignFile", "Reset", "Rewrite", "FileExists", "DeleteFile", "ShellExecute", "WinExec",
                                  "CreateProcess", "LoadLibrary", "GetProcAddress", "Exec", "Sleep", "RegOpenKey"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(forbidden), Qt::CaseInsensitive)) << forbidden;
    Interpreter in;
    // No hook is set here, so the name cannot be answered by a host either and ends as undeclared.
    EXPECT_EQ(run(in, QStringLiteral("begin DeleteFile('c:\\x'); end.")), "erro: Identificador não declarado: 'DeleteFile'");
}

} // namespace

namespace {

TEST(PascalHost, ReplacingTheSourceInsideARunKeepsTheRunningProgram)
{
    // the host evaluates an expression by swapping the source of the interpreter that is running
    Interpreter in;
    // antes is read on both sides of Expressao, so a local lost during the nested run would show
    // in the result.
    const QString routine = QStringLiteral("function Avaliar: string; var antes: string;\n"
                                           "begin antes := 'a'; Result := antes + IntToStr(Expressao) + antes; end;");
    in.onGetValue = [&](const QString &name, pascal::Object *, ValueList &, Value &result) {
        if (name != QLatin1String("Expressao"))
            return false;
        // The source is put back before the hook returns, because the second call below looks
        // Avaliar up in it again.
        const QString kept = in.source();
        // A bare expression is a whole program here, and its run gives the value 42.
        in.setSource(QStringLiteral("6 * 7"));
        result = in.run();
        in.setSource(kept);
        return true;
    };
    in.setSource(routine);
    ValueList none;
    EXPECT_EQ(in.call(QStringLiteral("Avaliar"), none).toString(), QStringLiteral("a42a"));
    // The second call shows that the restored source still works after one swap.
    EXPECT_EQ(in.call(QStringLiteral("Avaliar"), none).toString(), QStringLiteral("a42a"));
}

} // namespace
