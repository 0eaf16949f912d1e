/*
 * Runs the syntax tree of a script: expression nodes give a Value through eval, and statement
 * nodes, run through State::run, answer with a Flow that loops and routines act on. Names are
 * looked up in the units before the host's hooks and the classes are asked. A call puts its
 * arguments into a fresh frame of cells and copies var and out ones back at the end. Errors travel
 * as C++ exceptions; State gives them unit, routine and line while the failing frame is still in
 * place, and checkpoint holds the run to its step, time and interruption limits.
 */
#include "platform/pascal/Nodes_p.h"

#include <cmath>

namespace pascal {

// --- errors

void raise(const QString &message, const QString &cls)
{
    throw Error(Error::Kind::Runtime, message, cls);
}

void raiseConvert(const QString &message)
{
    throw Error(Error::Kind::Runtime, message, QStringLiteral("EConvertError"));
}

void raiseIncompatible(const Value &a, const Value &b)
{
    raise(QStringLiteral("Tipos incompatíveis: '%1' e '%2'").arg(a.typeName(), b.typeName()));
}

// The innermost frame gives the name. Without a frame, as while a used unit initialises, the main
// unit's name stands in, and "principal" when that is empty.
QString State::routineName() const
{
    if (frame && frame->routine)
        return frame->routine->name;
    if (program && program->main && !program->main->name.isEmpty())
        return program->main->name;
    return QStringLiteral("principal");
}

// Unit and position come from the node but the routine comes from the current frame, so this must
// run before the failing call's frame is taken down; later the error would name the caller.
void State::locate(Error &e, const Node &at) const
{
    e.locate(at.unit ? at.unit->name : QString(), routineName(), at.pos.line, at.pos.column);
}

void State::fail(const Node &at, const QString &message, const QString &cls) const
{
    Error e(Error::Kind::Runtime, message, cls);
    locate(e, at);
    throw e;
}

// Keeps a place the error already has: a failure deep in an expression stays there while the
// operators around it catch it and pass it on through here.
void State::fail(const Node &at, Error e) const
{
    if (!e.located())
        locate(e, at);
    throw e;
}

// The text is read as UTF-8. No class name is given, so Error fills in "Exception", and as a
// Runtime error it can be caught by a try of the script.
void State::hostError(const std::exception &x) const
{
    Error e(Error::Kind::Runtime, QString::fromUtf8(x.what()));
    if (current)
        locate(e, *current);
    throw e;
}

// Concatenation passes the length before it builds the text, so an oversized one is never
// allocated. A limit of 0 or less means none, and a length equal to the limit passes. Being of
// kind Limit, the error goes past the script's except blocks.
void State::checkString(const Node &at, qint64 length) const
{
    if (in.limits.maxStringLength > 0 && length > in.limits.maxStringLength) {
        Error e(Error::Kind::Limit, QStringLiteral("Limite de tamanho excedido (%1 caracteres) na rotina '%2', linha %3")
                                        .arg(in.limits.maxStringLength)
                                        .arg(routineName())
                                        .arg(at.pos.line));
        locate(e, at);
        throw e;
    }
}

void State::checkString(const Node *at, qint64 length) const
{
    if (!at)
        at = current;
    // Before the first statement there is neither a node nor a current statement; the error then
    // goes out without a line.
    if (at) {
        checkString(*at, length);
    } else if (in.limits.maxStringLength > 0 && length > in.limits.maxStringLength) {
        throw Error(Error::Kind::Limit, QStringLiteral("Limite de tamanho excedido (%1 caracteres) na rotina '%2'")
                                            .arg(in.limits.maxStringLength)
                                            .arg(routineName()));
    }
}

// Sets the step at which run next calls checkpoint. With steps 0, checkEvery 1000 and maxSteps
// 500, n starts at 1000 and is cut to 501, so the 501st step is the one refused rather than the
// 1000th. With a statement hook the next step already counts.
void State::resetCheck()
{
    const Limits &l = in.limits;
    if (in.onStatement) {
        nextCheck = steps + 1;
        return;
    }
    qint64 n = steps + std::max(1, l.checkEvery);
    if (l.maxSteps > 0 && n > l.maxSteps + 1)
        n = l.maxSteps + 1;
    nextCheck = n;
}

// Reached from run when the count is due or the tick has changed, and from loop heads by count
// alone. A visit owed only to a tick may stop the run but leaves nextCheck and the hook alone.
void State::checkpoint(const Node &at)
{
    const Limits &l = in.limits;
    auto limit = [&](const QString &message) {
        nextCheck = steps; // every statement from here on fails again, a finally block included
        Error e(Error::Kind::Limit, message);
        locate(e, at);
        throw e;
    };
    const quint32 tick = clockTicks.load(std::memory_order_relaxed);
    const bool ticked = tick != seenTick;
    seenTick = tick;
    const bool counted = steps >= nextCheck; // every step while there is a statement hook
    // Tested on both kinds of visit, as it needs no look at the clock.
    if (l.maxSteps > 0 && steps > l.maxSteps)
        limit(QStringLiteral("Limite de %1 passos excedido na rotina '%2', linha %3")
                  .arg(l.maxSteps)
                  .arg(routineName())
                  .arg(at.pos.line));
    // With a hook each statement comes through here, so lastPoll spaces out the costlier tests:
    // with checkEvery 1000 they run once in 1000 steps. A step count below lastPoll means the
    // count began again, and the tests run at once.
    const bool byCount = in.onStatement ? steps - lastPoll >= std::max(1, l.checkEvery) || steps < lastPoll : counted;
    // a run older than a tick looks at the clock and Esc at every tick, however few steps it
    // made; a short one (a cell's colour) is never held up by Esc's look at the input
    const bool byClock = ticked && clock.isValid() && clock.elapsed() >= kTickMillis;
    if (byCount || byClock) {
        lastPoll = steps;
        if (l.maxMillis > 0 && clock.isValid() && clock.elapsed() > l.maxMillis)
            limit(QStringLiteral("Tempo limite de %1 ms excedido na rotina '%2', linha %3")
                      .arg(l.maxMillis)
                      .arg(routineName())
                      .arg(at.pos.line));
        if (l.interrupted && l.interrupted())
            limit(QStringLiteral("Execução interrompida pelo usuário na rotina '%1', linha %2")
                      .arg(routineName())
                      .arg(at.pos.line));
    }
    if (!counted)
        return; // a tick between two counts: the count goes on as it was
    // The hook comes after the limits, so it is not told of a statement that a limit has just
    // stopped.
    if (in.onStatement)
        in.onStatement(at.unit ? at.unit->name : QString(), at.pos.line, at.pos.column);
    resetCheck();
}

// --- types

Value TypeSpec::initial() const
{
    switch (kind) {
    case Integer: return Value(qint64(0));
    case Float: return Value(0.0);
    case String: return Value(QString());
    case Boolean: return Value(false);
    case Date: return Value::date(0);
    case Object: return Value::nil();
    // A dynamic array starts empty with low 0. For array[1..3] of Integer the loop below runs from
    // 1 to 3 and gives three zeros with low 1; element->initial() recurses, so an array of arrays
    // gets its inner arrays too. The default bounds 0 and -1 give no items.
    case Array: {
        if (dynamic)
            return Value::array({}, 0);
        ValueList items;
        items.reserve(size_t(high - low + 1));
        for (qint64 i = low; i <= high; ++i)
            items.push_back(element ? element->initial() : Value());
        return Value::array(std::move(items), low);
    }
    case Variant: break;
    }
    return Value();
}

// The slow half of coerceTo and storeAs, reached when the value does not already fit. Null becomes
// an empty text or nil, but raises EVariantError for numbers, booleans and dates. Empty becomes
// the type's zero value where there is one. A Boolean goes into a text but not into a number, and
// a number does not go into a Boolean.
Value coerce(TypeSpec::Kind kind, const Value &v, const QString &typeName)
{
    const Type t = v.type();
    // raise does not return; the Value return type is there so that the cases below can write
    // "return refuse()".
    auto refuse = [&]() -> Value {
        raise(QStringLiteral("Tipos incompatíveis: '%1' e '%2'").arg(typeName, v.typeName()));
    };
    auto fromNull = [&]() -> Value {
        raise(QStringLiteral("Não é possível converter Null em %1").arg(typeName), QStringLiteral("EVariantError"));
    };
    switch (kind) {
    case TypeSpec::Variant: return v;
    case TypeSpec::Integer:
        if (t == Type::Integer) return v;
        if (t == Type::Null) return fromNull();
        if (t == Type::Float || t == Type::Date || t == Type::String || t == Type::Empty) return Value(v.toInt());
        return refuse();
    case TypeSpec::Float:
        if (t == Type::Float) return v;
        if (t == Type::Null) return fromNull();
        if (t == Type::Integer || t == Type::Date || t == Type::String || t == Type::Empty) return Value(v.toFloat());
        return refuse();
    case TypeSpec::String:
        if (t == Type::String) return v;
        if (t == Type::Null || t == Type::Empty) return Value(QString());
        if (t == Type::Integer || t == Type::Float || t == Type::Date || t == Type::Boolean) return Value(v.toString());
        return refuse();
    case TypeSpec::Boolean:
        if (t == Type::Boolean) return v;
        if (t == Type::Null) return fromNull();
        if (t == Type::Empty) return Value(false);
        if (t == Type::String) return Value(v.toBool());
        return refuse();
    case TypeSpec::Date:
        if (t == Type::Date) return v;
        if (t == Type::Null) return fromNull();
        if (t == Type::Integer || t == Type::Float) return Value::date(v.toFloat());
        if (t == Type::Empty) return Value::date(0);
        if (t == Type::String) {
            double d;
            if (strToDateTime(v.rawString(), d, false, false))
                return Value::date(d);
            // A text that is no date raises EConvertError instead of the incompatible-type error,
            // so a handler can tell bad input from a wrong type.
            raiseConvert(QStringLiteral("'%1' não é uma data válida").arg(v.rawString()));
        }
        return refuse();
    case TypeSpec::Object:
        if (t == Type::Object) return v;
        if (t == Type::Empty || t == Type::Null) return Value::nil();
        return refuse();
    case TypeSpec::Array:
        if (t == Type::Array) return v;
        // A set is accepted where an array is declared: its members become the items.
        if (t == Type::Set) return Value::array(v.setMembers());
        return refuse();
    }
    return v;
}

// --- variables

void Expr::assign(State &st, const Value &) const
{
    st.fail(*this, QStringLiteral("Não é possível atribuir a esta expressão"));
}

namespace {

// Follows the links to the enclosing routines, not to the callers. With hops 0 it is the running
// routine's own frame, with 1 that of the routine it is nested in. The chain must be at least that
// long, as no null is checked.
inline Frame *frameAt(State &st, int hops)
{
    Frame *f = st.frame;
    for (int h = hops; h > 0; --h)
        f = f->up;
    return f;
}

// A static array takes only a value with its exact number of items: array[1..3] needs 3 - 1 + 1 =
// 3. A dynamic one takes any length.
Value assignArray(const TypeSpec &t, const Value &v)
{
    Value c = coerce(TypeSpec::Array, v, t.name);
    if (!t.dynamic) {
        const Value::ArrayData *a = c.array();
        if (qint64(a->items.size()) != t.high - t.low + 1)
            raise(QStringLiteral("Tipos incompatíveis: arrays de tamanhos diferentes"));
    }
    return c;
}

} // namespace

Value LocalVar::eval(State &st) const
{
    return frameAt(st, hops)->cells[index];
}

const Value *LocalVar::peek(State &st) const
{
    return &frameAt(st, hops)->cells[index];
}

// The address holds until the call ends, because invokeRoutine sizes the cells once and they do
// not grow afterwards.
Value *LocalVar::ref(State &st) const
{
    return &frameAt(st, hops)->cells[index];
}

void LocalVar::assign(State &st, const Value &v) const
{
    Value &slot = frameAt(st, hops)->cells[index];
    slot = type.kind == TypeSpec::Array ? assignArray(type, v) : coerceTo(type, v);
}

void GlobalVar::assign(State &, const Value &v) const
{
    const TypeSpec &t = owner->globalTypes[size_t(index)];
    owner->globals[size_t(index)] = t.kind == TypeSpec::Array ? assignArray(t, v) : coerceTo(t, v);
}

// Finds the global or routine this name stands for and keeps it in the node, so later runs skip
// the lookup; a miss is kept too, in notStatic. The own unit is searched before the used ones,
// these in their listed order, and within a unit globals come before routines.
bool Name::bindStatic(State &) const
{
    if (cachedUnit || cachedRoutine)
        return true;
    if (notStatic)
        return false;
    auto tryUnit = [&](Unit *u, bool own) {
        // A used unit's "result" is not visible from here; without this test a stray Result would
        // quietly reach into another unit.
        if (!own && lower == QLatin1String("result"))
            return false;
        if (const auto g = u->globalIndex.constFind(lower); g != u->globalIndex.constEnd()) {
            cachedUnit = u;
            cachedIndex = *g;
            return true;
        }
        if (const auto r = u->routines.constFind(lower); r != u->routines.constEnd()) {
            cachedRoutine = *r;
            return true;
        }
        return false;
    };
    Unit *own = const_cast<Unit *>(unit);
    if (!own)
        return false;
    if (tryUnit(own, true))
        return true;
    for (Unit *u : own->uses)
        if (tryUnit(u, false))
            return true;
    notStatic = true; // the units' names are fixed once compiled
    return false;
}

// A variable, routine or constant of the same name hides the unit, so "X.Y" is read as a unit
// member only when X means nothing else in the units.
Unit *Name::usedUnit(State &st) const
{
    if (!unit || bindStatic(st) || unit->constants.contains(lower))
        return nullptr;
    for (Unit *u : unit->uses)
        if (u->name.compare(name, Qt::CaseInsensitive) == 0)
            return u;
    return nullptr;
}

namespace {

// The own unit's constants hide those of the used units, and among these the first listed wins.
bool constantOf(const Unit *own, const QString &lower, Value &out)
{
    if (!own)
        return false;
    if (const auto c = own->constants.constFind(lower); c != own->constants.constEnd()) {
        out = *c;
        return true;
    }
    for (const Unit *u : own->uses)
        if (const auto c = u->constants.constFind(lower); c != u->constants.constEnd()) {
            out = *c;
            return true;
        }
    return false;
}

ValueList evalArgs(State &st, const std::vector<ExprPtr> &args)
{
    ValueList out;
    out.reserve(args.size());
    for (const ExprPtr &a : args)
        out.push_back(a->eval(st));
    return out;
}

// Only parameters without a default are required: with three parameters, one of them with a
// default, two or three arguments pass. callScript relies on this check when it indexes params by
// argument.
void checkArity(State &st, const Routine *r, size_t given, const Node &at)
{
    size_t required = 0;
    for (const Param &p : r->params)
        if (!p.hasDefault)
            ++required;
    if (given < required || given > r->params.size())
        st.fail(at, QStringLiteral("Número de parâmetros incorreto na chamada de '%1': esperados %2, recebidos %3")
                        .arg(r->name)
                        .arg(required)
                        .arg(given));
}

// By-reference parameters work by copying in and out: the argument's value goes in, the body works
// on its own cell, and the result is assigned afterwards. Until then the caller's variable keeps
// its old value, and an error in the body skips the copying back.
Value callScript(State &st, const Routine *r, const std::vector<ExprPtr> &args, const Node &at)
{
    checkArity(st, r, args.size(), at);
    ValueList values;
    values.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const Param &p = r->params[i];
        // Refused before the call, since a literal or a sum could not take the value that comes
        // back.
        if ((p.mode == Param::Var || p.mode == Param::Out) && !args[i]->assignable())
            st.fail(*args[i], QStringLiteral("O parâmetro '%1' de '%2' exige uma variável").arg(p.name, r->name));
        values.push_back(args[i]->eval(st));
    }
    // invokeRoutine replaces the var and out entries of values with the final cells, which the
    // loop below assigns from left to right.
    Value result = invokeRoutine(st, r, values, &at);
    for (size_t i = 0; i < args.size(); ++i) // by-reference parameters: copied back
        if (r->params[i].mode == Param::Var || r->params[i].mode == Param::Out)
            args[i]->assign(st, values[i]);
    return result;
}

} // namespace

Value Name::eval(State &st) const
{
    // The quick way once the name is bound to a global; everything else, the first run included,
    // goes through call.
    if (cachedUnit)
        return cachedUnit->globals[size_t(cachedIndex)];
    static const std::vector<ExprPtr> none;
    return call(st, none, false);
}

// Null for routines, constants and names of the host. Index::assign then reads the whole value,
// changes it and assigns it back.
Value *Name::ref(State &st) const
{
    if (bindStatic(st) && cachedUnit)
        return &cachedUnit->globals[size_t(cachedIndex)];
    return nullptr;
}

// Tries in turn: globals and routines of the units, constants, built-ins with var parameters, the
// host's hook, classes, and the other built-ins. The order decides who wins a shared name: a host
// can replace an ordinary built-in but not a routine of the script. parens tells "X()" from "X",
// so a variable, constant or class with parentheses is an error.
Value Name::call(State &st, const std::vector<ExprPtr> &args, bool parens) const
{
    Value constant;
    if (bindStatic(st)) {
        if (cachedRoutine)
            return callScript(st, cachedRoutine, args, *this);
        if (parens)
            st.fail(*this, QStringLiteral("'%1' não é uma rotina").arg(name));
        return cachedUnit->globals[size_t(cachedIndex)];
    }
    if (constantOf(unit, lower, constant)) {
        if (parens)
            st.fail(*this, QStringLiteral("'%1' não é uma rotina").arg(name));
        return constant;
    }
    const Builtin *b = findBuiltin(lower);
    if (b && builtinParams(b) < 0) // a procedure with var parameters: ours, before the host
        return callBuiltin(st, b, args, *this);
    // Evaluated once and shared by the hook and the built-in below, so an argument with side
    // effects does not run twice when the host declines.
    ValueList values = evalArgs(st, args);
    if (st.in.onGetValue) {
        Value result;
        if (st.in.onGetValue(name, nullptr, values, result))
            return result;
    }
    if (const auto c = st.classes.constFind(lower); c != st.classes.constEnd()) {
        if (parens)
            st.fail(*this, QStringLiteral("'%1' não é uma rotina").arg(name));
        return Value(*c);
    }
    if (b)
        return callBuiltinWith(st, b, values, *this);
    st.fail(*this, QStringLiteral("Identificador não declarado: '%1'").arg(name));
}

// Goes through the same first steps as call, then asks the host's setter. Classes and built-ins
// are not looked at, so assigning to one that the host does not take is reported as undeclared.
void Name::assign(State &st, const Value &v) const
{
    if (bindStatic(st)) {
        if (cachedRoutine)
            st.fail(*this, QStringLiteral("Não é possível atribuir à rotina '%1'").arg(name));
        const TypeSpec &t = cachedUnit->globalTypes[size_t(cachedIndex)];
        cachedUnit->globals[size_t(cachedIndex)] = t.kind == TypeSpec::Array ? assignArray(t, v) : coerceTo(t, v);
        return;
    }
    Value constant;
    if (constantOf(unit, lower, constant))
        st.fail(*this, QStringLiteral("Não é possível atribuir à constante '%1'").arg(name));
    if (st.in.onSetValue && st.in.onSetValue(name, nullptr, v))
        return;
    st.fail(*this, QStringLiteral("Identificador não declarado: '%1'").arg(name));
}

// --- operators

namespace {

// Signed overflow is undefined in C++, so the sums are made unsigned, where they wrap: the largest
// qint64 plus 1 gives the smallest.
inline qint64 wrapAdd(qint64 a, qint64 b) { return qint64(quint64(a) + quint64(b)); }
inline qint64 wrapSub(qint64 a, qint64 b) { return qint64(quint64(a) - quint64(b)); }
inline qint64 wrapMul(qint64 a, qint64 b) { return qint64(quint64(a) * quint64(b)); }

// The operators two integers answer at once; false leaves the rest to the general road.
inline bool integerOp(Binary::Op op, qint64 a, qint64 b, Value &result)
{
    switch (op) {
    case Binary::Add: result = Value(wrapAdd(a, b)); return true;
    case Binary::Sub: result = Value(wrapSub(a, b)); return true;
    case Binary::Mul: result = Value(wrapMul(a, b)); return true;
    case Binary::Eq: result = Value(a == b); return true;
    case Binary::Ne: result = Value(a != b); return true;
    case Binary::Lt: result = Value(a < b); return true;
    case Binary::Gt: result = Value(a > b); return true;
    case Binary::Le: result = Value(a <= b); return true;
    case Binary::Ge: result = Value(a >= b); return true;
    default: return false;
    }
}

// Takes a set or an array on the right and raises for anything else. A pair with equal ends is a
// single member, any other pair a range with both ends included: 3 is in [1..5] because compare
// puts it at or above 1 and at or below 5.
bool inSet(const Value &v, const Value &set)
{
    if (const Value::SetData *s = set.setData()) {
        for (const auto &[lo, hi] : s->items) {
            if (&lo == &hi || equals(lo, hi)) {
                // Null does not match a single member, even one that is Null itself.
                if (!v.isNull() && !lo.isNull() && equals(v, lo))
                    return true;
            } else if (compare(v, lo) >= 0 && compare(v, hi) <= 0) {
                return true;
            }
        }
        return false;
    }
    if (const Value::ArrayData *a = set.array()) {
        for (const Value &x : a->items)
            if (equals(v, x))
                return true;
        return false;
    }
    raiseIncompatible(v, set);
}

// Union keeps the left members in order and adds the right ones not yet there, so [1,2] + [2,3]
// gives [1,2,3]. Each result member is stored as a pair with equal ends.
Value setOp(Binary::Op op, const Value &l, const Value &r)
{
    std::vector<std::pair<Value, Value>> items;
    const ValueList a = l.setMembers(), b = r.setMembers();
    auto has = [](const ValueList &list, const Value &v) {
        for (const Value &x : list)
            if (equals(x, v))
                return true;
        return false;
    };
    if (op == Binary::Add) {
        for (const Value &x : a)
            items.emplace_back(x, x);
        for (const Value &x : b)
            if (!has(a, x))
                items.emplace_back(x, x);
    } else {
        // One loop serves both operators: for Mul a member stays when it is in b, for Sub when it
        // is not. [1,2,3] and [2,3,4] give [2,3] and [1].
        for (const Value &x : a)
            if (has(b, x) == (op == Binary::Mul))
                items.emplace_back(x, x);
    }
    return Value::set(std::move(items));
}

// The order of the tests matters. Comparisons come first, so they answer with a Boolean even for
// Null; sets come next, then Null, then texts, logic and numbers. Errors raised here without a
// place get the operator's from the caller.
Value arithmetic(State &st, const Binary &node, Binary::Op op, const Value &l, const Value &r)
{
    const Type tl = l.type(), tr = r.type();
    switch (op) {
    case Binary::Eq: return Value(equals(l, r));
    case Binary::Ne: return Value(!equals(l, r));
    case Binary::Lt: return Value(compare(l, r) < 0);
    case Binary::Gt: return Value(compare(l, r) > 0);
    case Binary::Le: return Value(compare(l, r) <= 0);
    case Binary::Ge: return Value(compare(l, r) >= 0);
    case Binary::In: return Value(inSet(l, r));
    default: break;
    }
    if (tl == Type::Set && tr == Type::Set && (op == Binary::Add || op == Binary::Sub || op == Binary::Mul))
        return setOp(op, l, r);
    if (l.isNull() || r.isNull())
        return Value::null(); // Null spreads through arithmetic, as in a Variant
    const bool textL = tl == Type::String, textR = tr == Type::String;
    if (op == Binary::Add && (textL || textR)) {
        // Text joins only with text or Empty: 'a' + 1 raises instead of turning the number into
        // text.
        if ((textL || tl == Type::Empty) && (textR || tr == Type::Empty)) {
            st.checkString(node, qint64(l.rawString().size()) + r.rawString().size());
            return Value(l.rawString() + r.rawString());
        }
        raiseIncompatible(l, r);
    }
    auto numeric = [](Type t) { return t == Type::Integer || t == Type::Float || t == Type::Date || t == Type::Empty; };
    if (op == Binary::And || op == Binary::Or || op == Binary::Xor) {
        if (tl == Type::Boolean && tr == Type::Boolean) {
            const bool a = l.rawBool(), b = r.rawBool();
            return Value(op == Binary::And ? (a && b) : op == Binary::Or ? (a || b) : (a != b));
        }
        // On integers these work bit by bit: 6 and 3 give 2, 6 or 3 give 7, 6 xor 3 give 5.
        if ((tl == Type::Integer || tl == Type::Empty) && (tr == Type::Integer || tr == Type::Empty)) {
            const qint64 a = l.toInt(), b = r.toInt();
            return Value(op == Binary::And ? (a & b) : op == Binary::Or ? (a | b) : (a ^ b));
        }
        raiseIncompatible(l, r);
    }
    if (!numeric(tl) || !numeric(tr))
        raiseIncompatible(l, r);
    // Empty counts as an integer here, so Empty with an Integer stays in whole numbers, while one
    // Float or Date sends the pair to the floating-point part.
    const bool integers = (tl == Type::Integer || tl == Type::Empty) && (tr == Type::Integer || tr == Type::Empty);
    switch (op) {
    case Binary::Div:
    case Binary::Mod:
    case Binary::Shl:
    case Binary::Shr: {
        if (!integers)
            raiseIncompatible(l, r);
        const qint64 a = l.toInt(), b = r.toInt();
        // C++ leaves shifts by 64 or more undefined, so only the low six bits of the count are
        // used: 1 shl 65 gives 2. Both shifts work on the unsigned value, so shr fills with zeros
        // and -1 shr 1 is the largest qint64.
        if (op == Binary::Shl)
            return Value(qint64(quint64(a) << (b & 63)));
        if (op == Binary::Shr)
            return Value(qint64(quint64(a) >> (b & 63)));
        if (b == 0)
            raise(QStringLiteral("Divisão por zero"), QStringLiteral("EDivByZero"));
        // The true quotient does not fit in a qint64, and the division would be undefined, on some
        // processors a trap. The answer wraps instead, with remainder 0.
        if (a == std::numeric_limits<qint64>::min() && b == -1)
            return Value(op == Binary::Div ? a : qint64(0));
        // As in C++, the quotient is cut towards zero and the remainder takes the sign of a: -7
        // div 3 is -2 and -7 mod 3 is -1.
        return Value(op == Binary::Div ? a / b : a % b);
    }
    case Binary::Divide: {
        const double b = r.toFloat();
        // "/" yields a Float even for two integers: 7 / 2 is 3.5. Its zero error is EZeroDivide,
        // under EMathError, while div and mod raise EDivByZero, under EIntError; handlers tell
        // them apart.
        if (b == 0)
            raise(QStringLiteral("Divisão por zero"), QStringLiteral("EZeroDivide"));
        return Value(l.toFloat() / b);
    }
    default: break;
    }
    if (integers) {
        const qint64 a = l.toInt(), b = r.toInt();
        return Value(op == Binary::Add ? wrapAdd(a, b) : op == Binary::Sub ? wrapSub(a, b) : wrapMul(a, b));
    }
    const double a = l.toFloat(), b = r.toFloat();
    const double x = op == Binary::Add ? a + b : op == Binary::Sub ? a - b : a * b;
    // a date moved by days stays a date; the distance between two dates is a number
    if ((tl == Type::Date) != (tr == Type::Date) && op != Binary::Mul)
        return Value::date(x);
    return Value(x);
}

} // namespace

// The right side is peeked at only when the left has an address, and nothing is evaluated on this
// path, so falling through to general does not run an operand twice. And and Or go elsewhere
// because they may have to skip the right side.
Value Binary::eval(State &st) const
{
    if (op == And || op == Or)
        return logic(st);
    // two integers read where they lie: the common case, kept small
    const Value *pl = left->peek(st);
    const Value *pr = pl ? right->peek(st) : nullptr;
    if (pr && pl->type() == Type::Integer && pr->type() == Type::Integer) {
        Value result;
        if (integerOp(op, pl->rawInt(), pr->rawInt(), result))
            return result;
    }
    return general(st);
}

// A Boolean on the left decides alone when it can: False and X gives False, True or X gives True,
// and X is not run. Otherwise the result is the right side, which must then be Boolean too; a Null
// there is an error.
Value Binary::logic(State &st) const
{
    Value l = left->eval(st);
    if (l.type() == Type::Boolean) { // booleans short-circuit
        if (op == And ? !l.rawBool() : l.rawBool())
            return l;
        Value r = right->eval(st);
        if (r.type() != Type::Boolean)
            st.fail(*this, QStringLiteral("Tipos incompatíveis: '%1' e '%2'").arg(l.typeName(), r.typeName()));
        return r;
    }
    // With a left side that is not Boolean both sides are evaluated, and arithmetic works on bits,
    // spreads Null or refuses the pair.
    Value r = right->eval(st);
    try {
        return arithmetic(st, *this, op, l, r);
    } catch (Error &e) {
        st.fail(*this, e);
    }
}

// An operand with an address is only pointed at. When the right side calls a routine that changes
// the left variable, the operator therefore sees the new value.
Value Binary::general(State &st) const
{
    // variables and literals are read where they lie; the rest is evaluated into lt, rt, left first
    Value lt, rt;
    const Value *pl = left->peek(st);
    if (!pl) {
        lt = left->eval(st);
        pl = &lt;
    }
    const Value *pr = right->peek(st);
    if (!pr) {
        rt = right->eval(st);
        pr = &rt;
    }
    const Value &l = *pl, &r = *pr;
    if (l.type() == Type::Integer && r.type() == Type::Integer) {
        Value result;
        if (integerOp(op, l.rawInt(), r.rawInt(), result))
            return result;
    }
    // arithmetic raises mostly without a place; fail adds this operator's own, more exact than the
    // statement's, and keeps the error's kind and class.
    try {
        return arithmetic(st, *this, op, l, r);
    } catch (Error &e) {
        st.fail(*this, e);
    }
}

// Null passes through each operator unchanged. A type that an operator does not handle breaks out
// of the switch to the error at the end.
Value Unary::eval(State &st) const
{
    Value v = operand->eval(st);
    switch (op) {
    case Plus:
        if (v.isNumber() || v.isNull())
            return v;
        break;
    case Neg:
        // Negating the smallest qint64 wraps back to itself.
        if (v.type() == Type::Integer)
            return Value(wrapSub(0, v.rawInt()));
        if (v.type() == Type::Float)
            return Value(-v.rawFloat());
        if (v.type() == Type::Date)
            return Value::date(-v.rawFloat());
        if (v.isNull())
            return v;
        break;
    case Not:
        if (v.type() == Type::Boolean)
            return Value(!v.rawBool());
        // Not on an integer flips its bits: not 0 is -1.
        if (v.type() == Type::Integer)
            return Value(~v.rawInt());
        if (v.isNull())
            return v;
        break;
    }
    st.fail(*this, QStringLiteral("Tipo incompatível com o operador: '%1'").arg(v.typeName()));
}

Value SetConstructor::eval(State &st) const
{
    std::vector<std::pair<Value, Value>> out;
    out.reserve(items.size());
    for (const auto &[lo, hi] : items) {
        Value a = lo->eval(st);
        // A single element becomes a pair with itself, the form in which inSet recognises a single
        // member.
        Value b = hi ? hi->eval(st) : a;
        out.emplace_back(std::move(a), std::move(b));
    }
    return Value::set(std::move(out));
}

// --- calls

Value invokeRoutine(State &st, const Routine *r, ValueList &args, const Node *at)
{
    // Refuses the call before anything of the state is changed. A maxDepth of 0 or less means no
    // count limit; with 100 and a depth of 0 at the start, 100 calls may nest and the next one is
    // refused. The stack test takes the stack to grow downwards, and a null floor switches it off.
    const Limits &l = st.in.limits;
    // The count of calls is the routine's limit; the stack left is the machine's, whatever the
    // limit says: one call more must leave room for the deepest expression and the host's work.
    const bool stackShort = reinterpret_cast<quintptr>(__builtin_frame_address(0)) < reinterpret_cast<quintptr>(st.floor);
    if ((l.maxDepth > 0 && st.depth >= l.maxDepth) || stackShort) {
        Error e(Error::Kind::Limit, QStringLiteral("Limite de %1 chamadas aninhadas excedido na rotina '%2', linha %3")
                                        .arg(stackShort && (l.maxDepth <= 0 || st.depth < l.maxDepth) ? st.depth : l.maxDepth)
                                        .arg(r->name)
                                        .arg(at ? at->pos.line : r->pos.line));
        if (at)
            st.locate(e, *at);
        throw e;
    }
    // Laid out as in Routine::cells, and never resized, because the frame and the addresses given
    // out by ref point into it.
    std::vector<Value> cells(r->cells.size());
    const size_t n = r->params.size();
    for (size_t i = 0; i < n; ++i) {
        // An out parameter starts from its type's initial value, whatever the caller passed. An
        // array parameter goes through coerce, not assignArray, so its length is not compared with
        // the declared bounds.
        const Param &p = r->params[i];
        if (i < args.size())
            cells[i] = p.mode == Param::Out ? p.type.initial()
                       : p.type.kind == TypeSpec::Array ? coerce(TypeSpec::Array, args[i], p.type.name)
                                                        : coerceTo(p.type, args[i]);
        else if (p.hasDefault)
            cells[i] = p.defaultValue;
    }
    // Result and the locals start afresh in each call, so nothing is left over from an earlier
    // one.
    for (size_t i = n; i < cells.size(); ++i)
        cells[i] = r->cells[i].initial();
    Frame f;
    f.cells = cells.data();
    f.routine = r;
    // Searches from the current frame along the enclosing routines. When B, nested in A, calls
    // itself, the search starts at the running B and goes up to A, so both calls of B share the
    // same variables of A.
    if (r->depth > 1) { // the frame of the routine it is nested in, for its variables
        Frame *up = st.frame;
        while (up && up->routine != r->parent)
            up = up->up;
        if (!up)
            raise(QStringLiteral("A rotina '%1' só pode ser chamada de dentro de '%2'").arg(r->name, r->parent->name));
        f.up = up;
    }
    // Undoes frame and depth on the way out, by return or by exception; otherwise an except block
    // in the caller would run with this call's dead frame.
    struct Restore {
        State &st;
        Frame *saved;
        ~Restore()
        {
            st.frame = saved;
            --st.depth;
        }
    } restore{st, st.frame};
    st.frame = &f;
    ++st.depth;
    // guarded runs while f is still the current frame, so an error is given this routine's name.
    // The Flow is dropped: an Exit ends here and does not leave the caller as well.
    st.guarded([&] { return st.run(r->body.get()); });
    for (size_t i = 0; i < n && i < args.size(); ++i)
        if (r->params[i].mode == Param::Var || r->params[i].mode == Param::Out)
            args[i] = cells[i];
    return r->function ? cells[size_t(r->resultSlot)] : Value();
}

Value DirectCall::eval(State &st) const
{
    return callScript(st, routine, args, *this);
}

// The gate before an object is used. Wrong type, nil and an object already released are told
// apart; the last two raise EAccessViolation, which a script can handle by name.
Object *liveObject(State &st, const Value &v, const Node &at)
{
    if (!v.isObject())
        st.fail(at, QStringLiteral("Um objeto era esperado, mas o valor é '%1'").arg(v.typeName()));
    Object *o = v.object();
    if (!o)
        st.fail(at, QStringLiteral("Objeto não atribuído (nil)"), QStringLiteral("EAccessViolation"));
    if (!o->alive())
        st.fail(at, QStringLiteral("Objeto já foi liberado"), QStringLiteral("EAccessViolation"));
    return o;
}

// An empty result from both the hook and the object is a valid answer, since success is told by
// their return values and not by result.
Value memberOf(State &st, const Value &base, const QString &name, ValueList &args, bool call, const Node &at)
{
    Object *o = liveObject(st, base, at);
    Value result;
    if (st.in.onGetValue && st.in.onGetValue(name, o, args, result))
        return result;
    if (o->get(st.in, name, args, call, result))
        return result;
    // Free and ClassName are fallbacks, so an object or the host may define its own. With
    // arguments they are unknown members like any other.
    if (name.compare(QLatin1String("Free"), Qt::CaseInsensitive) == 0 && args.empty()) {
        o->release();
        return Value();
    }
    if (name.compare(QLatin1String("ClassName"), Qt::CaseInsensitive) == 0 && args.empty())
        return Value(o->className());
    st.fail(at, QStringLiteral("Propriedade ou método desconhecido: '%1' em '%2'").arg(name, o->className()));
}

void assignMember(State &st, const Value &base, const QString &name, const ValueList &index, const Value &v,
                  const Node &at)
{
    Object *o = liveObject(st, base, at);
    // The host's setter has no parameter for an index, so an indexed assignment goes straight to
    // the object.
    if (index.empty() && st.in.onSetValue && st.in.onSetValue(name, o, v))
        return;
    if (o->set(st.in, name, index, v))
        return;
    st.fail(at, QStringLiteral("Propriedade desconhecida ou só para leitura: '%1' em '%2'").arg(name, o->className()));
}

namespace {

// Unit.Name: a variable, constant or routine of a used unit.
bool unitMember(State &st, const Member &m, const std::vector<ExprPtr> *args, Value &out)
{
    // False means that the base is no unit and the caller should go on with an object. Once a unit
    // is found there is no way back: a name missing in it is an error.
    const auto *n = dynamic_cast<const Name *>(m.base.get());
    Unit *u = n ? n->usedUnit(st) : nullptr;
    if (!u)
        return false;
    const QString low = m.name.toLower();
    // With an argument list, even an empty one, variables and constants are passed over, so U.X(1)
    // can only be a routine, while U.X without parentheses may be any of the three.
    if (const auto g = u->globalIndex.constFind(low); g != u->globalIndex.constEnd() && !args) {
        out = u->globals[size_t(*g)];
        return true;
    }
    if (const auto c = u->constants.constFind(low); c != u->constants.constEnd() && !args) {
        out = *c;
        return true;
    }
    if (const Routine *r = u->routines.value(low)) {
        static const std::vector<ExprPtr> none;
        out = callScript(st, r, args ? *args : none, m);
        return true;
    }
    st.fail(m, QStringLiteral("Identificador não declarado: '%1.%2'").arg(u->name, m.name));
}

} // namespace

Value Member::eval(State &st) const
{
    Value qualified;
    if (unitMember(st, *this, nullptr, qualified))
        return qualified;
    ValueList none;
    return memberOf(st, base->eval(st), name, none, false, *this);
}

Value Member::call(State &st, ValueList &args) const
{
    return memberOf(st, base->eval(st), name, args, true, *this);
}

void Member::assign(State &st, const Value &v) const
{
    assignMember(st, base->eval(st), name, {}, v, *this);
}

// Arguments of script routines go on as expressions, because var parameters need something to
// assign to; for methods of objects they are evaluated here, after the object.
Value Call::eval(State &st) const
{
    if (const auto *n = dynamic_cast<const Name *>(callee.get()))
        return n->call(st, args, true);
    // The cast is unchecked: a callee that is not a Name must be a Member.
    const auto *m = static_cast<const Member *>(callee.get());
    Value qualified;
    if (unitMember(st, *m, &args, qualified))
        return qualified;
    const Value object = m->base->eval(st);
    ValueList values = evalArgs(st, args);
    return memberOf(st, object, m->name, values, true, *m);
}

// --- indexing

namespace {

// Turns an index of the script into a position in items. For array[5..9], index 7 gives 2, while
// 10 gives 5, which is past the five items and raises ERangeError.
qint64 elementIndex(State &st, const Node &at, const Value::ArrayData *a, const Value &i)
{
    const qint64 k = i.toInt() - a->low;
    if (k < 0 || k >= qint64(a->items.size()))
        st.fail(at, QStringLiteral("Índice fora dos limites: %1").arg(i.toInt()), QStringLiteral("ERangeError"));
    return k;
}

// Characters count from 1: index 1 of 'abc' gives position 0, and both 0 and 4 raise.
qint64 charIndex(State &st, const Node &at, const QString &s, const Value &i)
{
    const qint64 k = i.toInt();
    if (k < 1 || k > s.size())
        st.fail(at, QStringLiteral("Índice fora dos limites: %1").arg(k), QStringLiteral("ERangeError"));
    return k - 1;
}

} // namespace

// obj.Prop[i, j] is first offered as an indexed property, with all the indexes at once. When
// neither host nor object answers, the property is read plain and the indexes are applied to its
// value one after the other, so a[2, 3] on nested arrays is a[2][3].
Value Index::eval(State &st) const
{
    ValueList idx = evalArgs(st, index);
    if (const auto *m = dynamic_cast<const Member *>(base.get())) {
        const Value object = m->base->eval(st);
        if (object.isObject()) {
            Object *o = liveObject(st, object, *m);
            Value result;
            if (st.in.onGetValue && st.in.onGetValue(m->name, o, idx, result))
                return result;
            if (o->get(st.in, m->name, idx, false, result))
                return result;
        }
    }
    Value v = base->eval(st);
    for (const Value &i : idx) {
        if (const Value::ArrayData *a = v.array()) {
            // The element is copied out first: a points into v, and assigning to v may free the
            // array the element lies in.
            Value e = a->items[size_t(elementIndex(st, *this, a, i))];
            v = std::move(e);
        } else if (v.isString()) {
            const QString &s = v.rawString();
            v = Value(QString(s[charIndex(st, *this, s, i)]));
        } else if (v.isObject()) {
            // An object inside the chain is asked for its default property, which goes by an empty
            // name and gets one index at a time.
            ValueList one{i};
            Object *o = liveObject(st, v, *this);
            Value result;
            if (!o->get(st.in, QString(), one, false, result))
                st.fail(*this, QStringLiteral("'%1' não tem propriedade padrão").arg(o->className()));
            v = std::move(result);
        } else {
            st.fail(*this, QStringLiteral("Não é possível indexar um valor '%1'").arg(v.typeName()));
        }
    }
    return v;
}

// Gives an address only for one index into an array that itself has an address. Characters,
// objects and several indexes give null, and the caller takes another way.
Value *Index::ref(State &st) const
{
    if (index.size() != 1)
        return nullptr;
    const Value i = index[0]->eval(st);
    Value *b = base->ref(st);
    if (!b || !b->array())
        return nullptr;
    Value::ArrayData *a = b->mutableArray();
    return &a->items[size_t(elementIndex(st, *this, a, i))];
}

// The indexes are evaluated before the base. When the base is a member of an object, all of them
// go to the property setter together and nothing below runs.
void Index::assign(State &st, const Value &v) const
{
    ValueList idx = evalArgs(st, index);
    if (const auto *m = dynamic_cast<const Member *>(base.get())) {
        const Value object = m->base->eval(st);
        if (object.isObject()) {
            assignMember(st, object, m->name, idx, v, *m);
            return;
        }
    }
    // the last index writes; the ones before it find the array that holds it
    auto write = [&](Value &target, const Value &i) {
        if (Value::ArrayData *a = target.mutableArray()) {
            a->items[size_t(elementIndex(st, *this, a, i))] = v;
        } else if (target.isString()) {
            QString &s = target.rawString();
            // The position is checked before the value, which must come to exactly one character
            // as text: with s = 'abc', s[2] := 'x' gives 'axc', and 'xy' is refused.
            const qint64 k = charIndex(st, *this, s, i);
            const QString c = v.toString();
            if (c.size() != 1)
                st.fail(*this, QStringLiteral("Tipos incompatíveis: 'Char' e '%1'").arg(v.typeName()));
            s[k] = c[0];
        } else if (target.isObject()) {
            Object *o = liveObject(st, target, *this);
            if (!o->set(st.in, QString(), {i}, v))
                st.fail(*this, QStringLiteral("'%1' não tem propriedade padrão").arg(o->className()));
        } else {
            st.fail(*this, QStringLiteral("Não é possível indexar um valor '%1'").arg(target.typeName()));
        }
    };
    // The variable is changed where it lies. For a[1, 2] := v the loop takes index 1 to reach the
    // inner array and write uses 2 on it.
    if (Value *slot = base->ref(st)) {
        Value *t = slot;
        for (size_t k = 0; k + 1 < idx.size(); ++k) {
            Value::ArrayData *a = t->mutableArray();
            if (!a)
                st.fail(*this, QStringLiteral("Não é possível indexar um valor '%1'").arg(t->typeName()));
            t = &a->items[size_t(elementIndex(st, *this, a, idx[k]))];
        }
        write(*t, idx.back());
        return;
    }
    // no variable to write into: read, change and give back (a name of the host, a property)
    Value whole = base->eval(st);
    // The default property of an object is set on the object itself, so there is nothing to assign
    // back.
    if (whole.isObject() && idx.size() == 1) {
        write(whole, idx[0]);
        return;
    }
    Value *t = &whole;
    for (size_t k = 0; k + 1 < idx.size(); ++k) {
        Value::ArrayData *a = t->mutableArray();
        if (!a)
            st.fail(*this, QStringLiteral("Não é possível indexar um valor '%1'").arg(t->typeName()));
        t = &a->items[size_t(elementIndex(st, *this, a, idx[k]))];
    }
    write(*t, idx.back());
    // whole is a changed value that the owner has not seen yet; without this assignment the change
    // would be lost.
    base->assign(st, whole);
}

// --- statements

Flow Compound::exec(State &st) const
{
    // Break, Continue and Exit stop the list and go up unchanged, until a loop or the routine
    // takes them.
    for (const StmtPtr &s : body) {
        const Flow f = st.run(s.get());
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

Flow Assign::exec(State &st) const
{
    target->assign(st, value->eval(st));
    return Flow::Normal;
}

namespace {

// v := v + x: a text in v that nothing else shares grows in place instead of being copied.
template <class Slot>
void appendTo(State &st, const Binary &add, Slot where, TypeSpec::Kind kind, const QString &typeName)
{
    // the right operand first, and the variable read after it, as the general path reads them
    Value rt;
    const Value *pr = add.right->peek(st);
    if (!pr)
        rt = add.right->eval(st);
    // where() is called only now because the right side may have run code that moved the
    // variable's storage.
    Value &slot = where();
    // For s := s + s the right side is the slot itself, so it is copied first; append then does
    // not read from the text it is growing.
    if (!pr || pr == &slot) {
        if (pr)
            rt = *pr;
        pr = &rt;
    }
    const Value &r = *pr;
    // No conversion is needed here: the slot already holds a text, and text joined with text or
    // Empty stays one.
    if (slot.type() == Type::String && (r.type() == Type::String || r.type() == Type::Empty)) {
        st.checkString(add, qint64(slot.rawString().size()) + r.rawString().size());
        slot.rawString().append(r.rawString()); // copies only a text shared with another value
        return;
    }
    Value result;
    if (!(slot.type() == Type::Integer && r.type() == Type::Integer &&
          integerOp(Binary::Add, slot.rawInt(), r.rawInt(), result))) {
        try {
            result = arithmetic(st, add, Binary::Add, slot, r);
        } catch (Error &e) {
            st.fail(add, e);
        }
    }
    // The result still has to fit the variable's type. A String variable plus Null gives Null,
    // which is stored as an empty text; in a Variant it stays Null.
    storeAs(kind, typeName, slot, std::move(result));
}

} // namespace

Flow AssignLocal::exec(State &st) const
{
    if (append) {
        appendTo(st, *append, [&]() -> Value & { return st.frame->cells[index]; }, kind, typeName);
        return Flow::Normal;
    }
    Value v = value->eval(st);   // first: the value may run code that moves the variables
    storeAs(kind, typeName, st.frame->cells[index], std::move(v));
    return Flow::Normal;
}

Flow AssignGlobal::exec(State &st) const
{
    if (append) {
        appendTo(st, *append, [&]() -> Value & { return owner->globals[size_t(index)]; }, kind, typeName);
        return Flow::Normal;
    }
    Value v = value->eval(st);   // first: the value may run code that moves the variables
    storeAs(kind, typeName, owner->globals[size_t(index)], std::move(v));
    return Flow::Normal;
}

Flow ExprStmt::exec(State &st) const
{
    expr->eval(st);
    return Flow::Normal;
}

Flow If::exec(State &st) const
{
    if (cond->eval(st).toBool())
        return st.run(then.get());
    if (otherwise)
        return st.run(otherwise.get());
    return Flow::Normal;
}

Flow While::exec(State &st) const
{
    // The head of the loop counts as a step of its own, so a round with one simple statement as
    // its body costs two. Continue needs no case here: like Normal, it leads back to the
    // condition.
    for (;;) {
        if (++st.steps >= st.nextCheck)
            st.checkpoint(*this);
        if (!cond->eval(st).toBool())
            return Flow::Normal;
        const Flow f = st.run(body.get());
        if (f == Flow::Break)
            return Flow::Normal;
        if (f == Flow::Exit)
            return f;
    }
}

Flow Repeat::exec(State &st) const
{
    // With an empty body the step counted here is the only one of the round; without it such a
    // loop could spin past the limits.
    for (;;) {
        if (++st.steps >= st.nextCheck)
            st.checkpoint(*this);
        for (const StmtPtr &s : body) {
            const Flow f = st.run(s.get());
            if (f == Flow::Break)
                return Flow::Normal;
            if (f == Flow::Exit)
                return f;
            // Leaves only the statement list, so the condition below is still tested after a
            // Continue.
            if (f == Flow::Continue)
                break;
        }
        if (cond->eval(st).toBool())
            return Flow::Normal;
    }
}

Flow For::exec(State &st) const
{
    // Both bounds are read once, before the first round. The count lives in i and not in the
    // variable, so a body that assigns to the variable does not change the number of rounds. From
    // 1 to 3 the variable ends at 3, and when there is no round it is not touched.
    const qint64 a = from->eval(st).toInt();
    const qint64 b = to->eval(st).toInt();
    Value *slot = var->ref(st);
    for (qint64 i = a; down ? i >= b : i <= b;) {
        slot->setInt(i);
        const Flow f = st.run(body.get());
        if (f == Flow::Break)
            break;
        if (f == Flow::Exit)
            return f;
        // Tested before the step: past the last qint64 ++i would overflow, and the loop condition
        // could not end the loop either.
        if (i == (down ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max()))
            break;
        down ? --i : ++i;
        // Fetched again each round, since the body may have moved the variable.
        slot = var->ref(st);
    }
    return Flow::Normal;
}

Flow Case::exec(State &st) const
{
    // The selector is evaluated once, and the first branch with a fitting label wins, even if a
    // later one fits too. A label with equal ends is a single value; 1..5 takes both 1 and 5.
    const Value v = selector->eval(st);
    for (const Branch &b : branches)
        for (const auto &[lo, hi] : b.labels) {
            const bool hit = equals(lo, hi) ? equals(v, lo) : (compare(v, lo) >= 0 && compare(v, hi) <= 0);
            if (hit)
                return st.run(b.body.get());
        }
    for (const StmtPtr &s : otherwise) {
        const Flow f = st.run(s.get());
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

namespace {

Flow runAll(State &st, const std::vector<StmtPtr> &list)
{
    for (const StmtPtr &s : list) {
        const Flow f = st.run(s.get());
        if (f != Flow::Normal)
            return f;
    }
    return Flow::Normal;
}

// The exception classes the run-time raises, each with its parent.
QString parentClass(const QString &cls)
{
    // The keys are in lower case to match the lookup. A class not listed here has Exception as its
    // parent, EAbort and the script's own names included.
    static const QHash<QString, QString> parents = {
        {QStringLiteral("edivbyzero"), QStringLiteral("EIntError")},
        {QStringLiteral("erangeerror"), QStringLiteral("EIntError")},
        {QStringLiteral("eintoverflow"), QStringLiteral("EIntError")},
        {QStringLiteral("ezerodivide"), QStringLiteral("EMathError")},
        {QStringLiteral("eoverflow"), QStringLiteral("EMathError")},
        {QStringLiteral("einvalidop"), QStringLiteral("EMathError")},
    };
    return parents.value(cls.toLower(), QStringLiteral("Exception"));
}

// Climbs from the error's class to its parents: EDivByZero, EIntError, Exception. A handler for
// EIntError or Exception takes it, one for EMathError does not. The handler is compared before the
// stop at Exception, so "on E: Exception" matches each class.
bool matches(const QString &handler, const Error &e)
{
    QString cls = e.className();
    for (int guard = 0; guard < 8; ++guard) {
        if (cls.compare(handler, Qt::CaseInsensitive) == 0)
            return true;
        if (cls.compare(QLatin1String("Exception"), Qt::CaseInsensitive) == 0)
            return false;
        cls = parentClass(cls);
    }
    return false;
}

} // namespace

// The error is pushed on st.handling before its handler runs, because a bare "raise;" inside takes
// it from there. Handlers are tried in written order, so one for Exception placed first hides
// those after it.
Flow TryExcept::exec(State &st) const
{
    auto handle = [&](const Error &e) -> Flow {
        // Pops even when the handler raises or leaves; a leftover entry would be thrown again by a
        // later "raise;" outside this block.
        struct Pop {
            State &st;
            ~Pop() { st.handling.pop_back(); }
        };
        if (bare) {
            st.handling.push_back(e);
            Pop pop{st};
            return runAll(st, otherwise);
        }
        for (const Handler &h : handlers)
            if (matches(h.cls, e)) {
                st.handling.push_back(e);
                Pop pop{st};
                if (h.variable)
                    h.variable->assign(st, Value(std::make_shared<ExceptionObject>(e.className(), e.message())));
                return st.run(h.body.get());
            }
        if (!otherwise.empty()) {
            st.handling.push_back(e);
            Pop pop{st};
            return runAll(st, otherwise);
        }
        // No handler fits and there is no else part: the error goes on with its class, message and
        // place as they were.
        throw e;
    };
    try {
        // Only the body is covered: handle runs inside the catch clauses, so an error raised by a
        // handler leaves this try.
        return runAll(st, body);
    } catch (Error &e) {
        // Limit and syntax errors pass through, or a script could outlive its step or time limit
        // by catching it.
        if (!e.catchable())
            throw;
        // The place is fixed before the handler runs, since st.current moves on with the handler's
        // statements.
        if (!e.located() && st.current)
            st.locate(e, *st.current);
        return handle(e);
    } catch (const std::exception &x) {
        // An exception of the host's own code is turned into a Runtime error here, so handlers see
        // it as class Exception with the text of what().
        Error e(Error::Kind::Runtime, QString::fromUtf8(x.what()));
        st.locate(e, st.current ? static_cast<const Node &>(*st.current) : *this);
        return handle(e);
    }
}

Flow TryFinally::exec(State &st) const
{
    Flow f;
    try {
        f = runAll(st, body);
    } catch (...) {
        // The Flow of the final block is dropped here, so an Exit in it does not swallow the
        // error. An error raised by the block itself replaces the first one.
        runAll(st, final);
        throw;
    }
    // After a body without an error, a Break, Continue or Exit in the final block wins over that
    // of the body.
    const Flow g = runAll(st, final);
    return g != Flow::Normal ? g : f;
}

Flow Raise::exec(State &st) const
{
    if (!exception) {
        if (st.handling.empty())
            st.fail(*this, QStringLiteral("'raise' sem exceção fora de um bloco 'except'"));
        // Throws the error of the innermost except block being run, which keeps its first place.
        throw st.handling.back();
    }
    const Value v = exception->eval(st);
    // The object's class name goes into the error, so raising a caught E again meets the same
    // handlers, but with this statement as its place.
    if (const auto *o = dynamic_cast<const ExceptionObject *>(v.object())) {
        Error e(Error::Kind::Raised, o->message, o->className());
        st.locate(e, *this);
        throw e;
    }
    if (v.isString()) {
        // A plain text is raised without a class name and so becomes an Exception.
        Error e(Error::Kind::Raised, v.rawString());
        st.locate(e, *this);
        throw e;
    }
    st.fail(*this, QStringLiteral("'raise' precisa de uma exceção, mas o valor é '%1'").arg(v.typeName()));
}

// The value is stored before the flow goes up, as the routine reads its result cell once the body
// has ended.
Flow Jump::exec(State &st) const
{
    if (value)
        result->assign(st, value->eval(st));
    return flow;
}

void initialiseUnit(State &st, Unit *u)
{
    if (u->initialised)
        return;
    // Set before the used units are visited, so units that use each other do not recurse for ever.
    // It also stays set when the main block fails, and a second call does nothing.
    u->initialised = true;
    for (Unit *used : u->uses)
        initialiseUnit(st, used);
    // The used units have run by now, so this block can count on their variables. The main unit's
    // own block is left to the caller.
    if (u != st.program->main && u->main) { // the main block of a used unit is its initialisation
        Frame *saved = st.frame;
        // Without a frame the block does not see the variables of whatever routine was running;
        // Restore puts that frame back even after an error.
        st.frame = nullptr;
        struct Restore {
            State &st;
            Frame *saved;
            ~Restore() { st.frame = saved; }
        } restore{st, saved};
        st.guarded([&] { return st.run(u->main.get()); });
    }
}

} // namespace pascal
