#pragma once
// The syntax tree and the run's state, private to the interpreter.
#include "platform/pascal/Interpreter.h"

#include <QElapsedTimer>
#include <QHash>
#include <atomic>
#include <memory>
#include <random>
#include <vector>

namespace pascal {

struct Unit;
struct Routine;
using State = Interpreter::State;

struct Pos {
    int line = 0, column = 0;
};

// A declared type. Scalars convert on assignment by the Variant rules; arrays keep their bounds.
struct TypeSpec {
    enum Kind : quint8 { Variant, Integer, Float, String, Boolean, Date, Object, Array };
    Kind kind = Variant;
    QString name;               // as written, for messages
    bool dynamic = false;       // array of T
    qint64 low = 0, high = -1;  // static bounds
    std::shared_ptr<TypeSpec> element;
    Value initial() const;      // the value of a fresh variable
};
Value coerce(TypeSpec::Kind kind, const Value &v, const QString &typeName);
inline bool fitsKind(TypeSpec::Kind kind, const Value &v)
{
    switch (kind) {
    case TypeSpec::Variant: return true;
    case TypeSpec::Integer: return v.type() == Type::Integer;
    case TypeSpec::Float: return v.type() == Type::Float;
    case TypeSpec::String: return v.type() == Type::String;
    case TypeSpec::Boolean: return v.type() == Type::Boolean;
    default: return false;
    }
}
inline Value coerceTo(const TypeSpec &t, const Value &v)
{
    return fitsKind(t.kind, v) ? v : coerce(t.kind, v, t.name);
}
// Stores v in a variable of that kind, moving it when it already fits.
inline void storeAs(TypeSpec::Kind kind, const QString &typeName, Value &slot, Value &&v)
{
    if (fitsKind(kind, v))
        slot = std::move(v);
    else
        slot = coerce(kind, v, typeName);
}

struct Frame {
    Value *cells = nullptr;
    Frame *up = nullptr;          // the frame of the enclosing routine
    const Routine *routine = nullptr;
};

enum class Flow : quint8 { Normal, Break, Continue, Exit };

struct Node {
    Pos pos;
    const Unit *unit = nullptr;
    virtual ~Node() = default;
};

struct Expr : Node {
    virtual Value eval(State &st) const = 0;
    // Assignment: raises for an expression that is no variable, property or element.
    virtual void assign(State &st, const Value &v) const;
    // The address of the variable when it has one that holds still while the statement runs.
    virtual Value *ref(State &) const { return nullptr; }
    virtual bool assignable() const { return false; }
    // The value where it lies, for a variable: read without a copy.
    virtual const Value *peek(State &) const { return nullptr; }
};
using ExprPtr = std::unique_ptr<Expr>;

struct Stmt : Node {
    virtual Flow exec(State &st) const = 0;
};
using StmtPtr = std::unique_ptr<Stmt>;

struct Param {
    enum Mode : quint8 { ByValue, Var, Const, Out };
    QString name;
    Mode mode = ByValue;
    TypeSpec type;
    bool hasDefault = false;
    Value defaultValue;
};

struct Routine {
    QString name;
    bool function = false;
    std::vector<Param> params;
    TypeSpec resultType;
    int resultSlot = -1;
    std::vector<TypeSpec> cells; // params first, then Result, then the locals
    StmtPtr body;                // null while only declared forward
    int depth = 1;               // 1 for a routine of the unit, 2 for one nested in it, …
    const Routine *parent = nullptr;
    Unit *unit = nullptr;
    Pos pos;
    std::vector<std::unique_ptr<Routine>> nested;
};

struct Unit {
    QString name;
    std::vector<Value> globals;
    std::vector<TypeSpec> globalTypes;
    QHash<QString, int> globalIndex; // lower-case name → slot
    QHash<QString, Value> constants;
    QHash<QString, Routine *> routines;
    std::vector<std::unique_ptr<Routine>> ownedRoutines;
    std::vector<Unit *> uses;
    StmtPtr main;
    int resultSlot = -1;
    ExprPtr expression; // the source was one expression
    bool initialised = false;
};

struct Program {
    std::vector<std::unique_ptr<Unit>> units; // the used units first, the main unit last
    Unit *main = nullptr;
};

// The parser: builds one unit, asking for the sources of the units it uses.
std::unique_ptr<Unit> parseUnit(Interpreter &in, Program &program, const QString &source, const QString &unitName,
                                int nesting);
ExprPtr parseExpression(Interpreter &in, Program &program, Unit *unit, const QString &source);
bool looksLikeExpression(const QString &source);

// The run-time library: a function or constant of that name, or false.
struct Builtin;
const Builtin *findBuiltin(const QString &lowerName);
Value callBuiltin(State &st, const Builtin *b, const std::vector<ExprPtr> &args, const Node &at);
Value callBuiltinWith(State &st, const Builtin *b, ValueList &args, const Node &at);
int builtinParams(const Builtin *b);

// Formats of the pt-BR locale.
QString floatToStr(double d);
bool strToFloat(const QString &s, double &out);
QString formatFloat(const QString &mask, double d);
// The texts they make are held to the run's size limit, raised at `at` (the running statement when null).
QString formatText(const QString &fmt, const ValueList &args, const State &st, const Node *at);
QString formatDateTime(const QString &fmt, double dt, const State &st, const Node *at);
QString dateToStr(double dt);
QString timeToStr(double dt);
QString dateTimeToStr(double dt);
bool strToDateTime(const QString &s, double &out, bool dateOnly, bool timeOnly);
double dateTimeFromQt(const QDateTime &dt);
QDateTime dateTimeToQt(double dt);

// Ticks every few milliseconds while a run is on: a step that sees a new tick looks at the
// clock and Esc, however slow the steps between two step counts are.
extern std::atomic<quint32> clockTicks;
constexpr int kTickMillis = 20;
void startTicking();
void stopTicking();

// The lowest address the stack of the calling thread may reach while routines still nest.
const char *stackFloor();

struct Interpreter::State {
    explicit State(Interpreter &interpreter) : in(interpreter) {}
    Interpreter &in;
    Program *program = nullptr;
    std::vector<std::unique_ptr<Program>> retired; // programs replaced while they ran, freed after
    Frame *frame = nullptr;
    qint64 steps = 0;
    qint64 nextCheck = 0;
    qint64 lastPoll = 0;
    quint32 seenTick = 0;
    const char *floor = nullptr; // the stack's floor for the thread of the run
    int depth = 0;
    int entries = 0; // nested entries from the host (an event fired inside an event)
    QElapsedTimer clock;
    std::vector<Error> handling; // the exceptions of the except blocks being run, for "raise;"
    std::mt19937 random{20260101u};
    QHash<QString, ObjectPtr> classes; // lower-case name → class

    void checkpoint(const Node &at);
    void resetCheck();
    const Stmt *current = nullptr; // the statement being run, the place of errors raised without one
    Flow run(const Stmt *s)
    {
        current = s;
        if (++steps >= nextCheck || clockTicks.load(std::memory_order_relaxed) != seenTick)
            checkpoint(*s);
        return s->exec(*this);
    }
    // Runs a body where errors get their place: those raised without one take the statement's,
    // and the host's own exceptions become errors of the run.
    template <class F> auto guarded(F &&f) -> decltype(f())
    {
        try {
            return f();
        } catch (Error &e) {
            if (!e.located() && current)
                locate(e, *current);
            throw;
        } catch (const std::exception &x) {
            hostError(x);
        }
    }
    [[noreturn]] void hostError(const std::exception &x) const;
    [[noreturn]] void fail(const Node &at, const QString &message, const QString &cls = QString()) const;
    [[noreturn]] void fail(const Node &at, Error e) const;
    void locate(Error &e, const Node &at) const;
    QString routineName() const;
    void checkString(const Node &at, qint64 length) const;
    void checkString(const Node *at, qint64 length) const; // at the running statement without a node
};

// Raises without a place; the statement that runs it adds the place.
[[noreturn]] void raise(const QString &message, const QString &cls = QStringLiteral("Exception"));
[[noreturn]] void raiseConvert(const QString &message);
[[noreturn]] void raiseIncompatible(const Value &a, const Value &b);

// Runs a routine with values: binds them, runs the body, writes the by-reference ones back.
Value invokeRoutine(State &st, const Routine *r, ValueList &args, const Node *at);
// Reads a member of an object and calls methods: the host's hook first, then the adapter.
Value memberOf(State &st, const Value &base, const QString &name, ValueList &args, bool call, const Node &at);
void assignMember(State &st, const Value &base, const QString &name, const ValueList &index, const Value &v,
                  const Node &at);
Object *liveObject(State &st, const Value &v, const Node &at);
void initialiseUnit(State &st, Unit *u);

} // namespace pascal
