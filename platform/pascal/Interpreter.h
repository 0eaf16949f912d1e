#pragma once
#include "platform/pascal/Error.h"
#include "platform/pascal/Object.h"
#include "platform/pascal/Value.h"

#include <QString>
#include <functional>
#include <memory>

namespace pascal {

// What a run may spend. Every `checkEvery` steps (statements and loop turns), and between two
// steps at least every 20 ms however slow the steps are, the clock and `interrupted` are looked
// at; exceeding any limit raises a Limit error naming routine, line and limit, which no try of
// the routine catches. Zero means no limit; the calls nest only as deep as the thread's stack
// leaves room for, whatever `maxDepth` says.
struct Limits {
    qint64 maxSteps = 50'000'000;
    qint64 maxMillis = 60'000;
    int checkEvery = 4096;
    int maxDepth = 256;            // nested routine calls
    int maxStringLength = 16 << 20; // characters of one text, elements of one array
    std::function<bool()> interrupted; // the host polls Esc here
};

struct Program; // the compiled source, private to the interpreter

// One Pascal interpreter: its source, the compiled program and the hooks through which the
// host answers the names that the source does not declare. Sources are a unit ("unit X; uses
// …; const …; var …; routines; [begin … end].", no interface or implementation sections), a
// program or bare "begin … end" block with the same declarations, or one expression.
class Interpreter {
public:
    Interpreter();
    ~Interpreter();
    Interpreter(const Interpreter &) = delete;
    Interpreter &operator=(const Interpreter &) = delete;

    void setSource(const QString &source); // forgets the compiled program
    const QString &source() const { return source_; }
    // The unit name used in messages until the source names one; "" by default.
    void setUnitName(const QString &name);
    QString unitName() const;

    // Parses the source and the units it uses; Syntax errors carry unit, line and column.
    void compile();
    bool compiled() const { return program_ != nullptr; }
    // Runs the main block (compiling first when needed) and answers its result: the value of
    // an expression source, or what the block assigned to Result (Empty when nothing).
    Value run();
    // Evaluates one expression in the names of the compiled program, leaving the source alone.
    Value evaluate(const QString &expression);
    // A routine of that name in the source or in the units it uses (compiling first when needed).
    bool hasFunction(const QString &name);
    // The routines of the source, in the order written (for the code editor's list of events).
    QStringList functionNames();
    // Calls a routine with the arguments; by-reference ("var", "out") parameters are written
    // back into `args`. Missing arguments are refused, extra ones ignored.
    Value call(const QString &name, ValueList &args);

    // The four hooks of the host.
    // A name the source does not declare: `applied` is the object it is applied to (obj.Name),
    // null for a bare name; `args` the call's arguments. True when the host answered `result`.
    using ValueHook = std::function<bool(const QString &name, Object *applied, ValueList &args, Value &result)>;
    // An assignment to such a name. True when the host took it.
    using AssignHook = std::function<bool(const QString &name, Object *applied, const Value &value)>;
    // The source of a used unit. True when found.
    using UnitHook = std::function<bool(const QString &unit, QString &source)>;
    // Before every statement (it slows every run: leave it empty when not needed).
    using StatementHook = std::function<void(const QString &unit, int line, int column)>;
    ValueHook onGetValue;
    AssignHook onSetValue;
    UnitHook onGetUnitSource;
    StatementHook onStatement;
    // WriteLn and Write, and ShowMessage when the host does not answer it: without a hook they raise.
    std::function<void(const QString &text)> onOutput;
    std::function<void(const QString &text)> onShowMessage;

    Limits limits;
    void setRandomSeed(quint32 seed);
    // Classes the routines may create: Name.Create(…) calls the factory.
    void registerClass(const QString &name, ClassObject::Factory factory);

    // The run-time library's own names (functions, procedures, constants), for completion.
    static QStringList builtinNames();

    struct State; // the run's state, private to the interpreter
    State &state() { return *state_; }

private:
    void ensureCompiled();
    void retire();
    QString source_;
    QString unitName_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<State> state_;
};

} // namespace pascal
