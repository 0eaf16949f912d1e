/*
 * Compiles a Pascal source when it is first needed, then runs its main block, one expression or a
 * named routine for the host. Those three ways in follow one order: build an Entry, compile if
 * needed, clear the frame, initialise the main unit, evaluate. The outermost Entry resets the
 * budgets and keeps a process-wide ticker thread awake; nested ones only save and restore. A
 * program replaced in mid-run waits in the state's retired list, because running code still points
 * into it.
 */
#include "platform/pascal/Interpreter.h"
#include "platform/pascal/Nodes_p.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace pascal {

// Shared by all interpreters of the process and never reset, so a reading has meaning only against
// an earlier one, such as the seenTick an Entry takes.
std::atomic<quint32> clockTicks{0};

namespace {

// The ticking thread: asleep while no run is on. Never destroyed, so that it can outlive the
// program's statics at exit.
class Ticker {
public:
    static Ticker &instance()
    {
        static Ticker *t = new Ticker;
        return *t;
    }
    void start()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the step from 0 to 1 wakes the thread; overlapping runs share the same ticks.
        if (runs_++ == 0)
            wake_.notify_one();
    }
    void stop()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The thread is not woken here: it sleeps out its interval, adds one last tick and then
        // finds runs_ at zero.
        --runs_;
    }

private:
    Ticker()
    {
        std::thread([this] { loop(); }).detach();
    }
    void loop()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            // The predicate covers spurious wake-ups and a start() that came before this thread
            // began to wait, whose notification would otherwise be lost.
            wake_.wait(lock, [this] { return runs_ > 0; });
            while (runs_ > 0) {
                // Waiting releases the mutex, so start() and stop() are not held up for a whole
                // tick.
                wake_.wait_for(lock, std::chrono::milliseconds(kTickMillis));
                clockTicks.fetch_add(1, std::memory_order_relaxed);
            }
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    int runs_ = 0;
};

// Room left below the deepest call for the deepest expression of one routine (the parser caps
// the nesting) and for whatever the host runs from it.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kStackReserve = 3u << 20; // instrumented frames are several times larger
#else
constexpr size_t kStackReserve = 1u << 20;
#endif

} // namespace

void startTicking()
{
    Ticker::instance().start();
}

void stopTicking()
{
    Ticker::instance().stop();
}

// The lowest address the calls may reach on this thread, or null when its bounds cannot be read.
// With the 1 MiB reserve, an 8 MiB stack puts the floor 1 MiB above its low end, and a 512 KiB
// stack 256 KiB above.
const char *stackFloor()
{
    // The bounds of a thread's stack do not change: read them once per thread.
    thread_local const char *floor = [] {
        const char *low = nullptr;
        size_t size = 0;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) == 0) {
            void *addr = nullptr;
            if (pthread_attr_getstack(&attr, &addr, &size) == 0)
                low = static_cast<const char *>(addr);
            pthread_attr_destroy(&attr);
        }
        if (!low)
            return static_cast<const char *>(nullptr);
        // A stack too small for the reserve keeps half of itself for the host.
        return low + std::min(kStackReserve, size / 2);
    }();
    return floor;
}

namespace {

// Counts the entries from the host, so that an event fired while another runs shares its
// budget and clock, and restores what the nested entry changed.
class Entry {
public:
    // The three pointers are saved before anything changes them, so an Entry has to be built
    // before ensureCompiled() sets the state's program.
    explicit Entry(State &st) : st_(st), frame_(st.frame), current_(st.current), program_(st.program)
    {
        if (st_.entries++ == 0) {
            startTicking();
            // Taken anew for each outermost entry, since successive runs may come from different
            // threads.
            st_.floor = stackFloor();
            st_.seenTick = clockTicks.load(std::memory_order_relaxed);
            st_.lastPoll = 0;
            st_.steps = 0;
            st_.depth = 0;
            st_.handling.clear();
            st_.clock.start();
            st_.resetCheck();
        }
    }
    ~Entry()
    {
        st_.frame = frame_;
        st_.current = current_;
        st_.program = program_;
        if (--st_.entries == 0) {
            stopTicking();
            // The program just restored may be one that was replaced during the run. The pointer
            // must be dropped before the list is cleared, or it would dangle.
            for (const auto &r : st_.retired)
                if (r.get() == st_.program)
                    st_.program = nullptr;
            st_.retired.clear();
        }
    }

private:
    State &st_;
    Frame *frame_;
    const Stmt *current_;
    Program *program_;
};

Value exceptionFactory(const State &st, const QString &cls, const QString &constructor, ValueList &args)
{
    // Constructor names match in any case. Create without arguments gives an empty message.
    if (constructor.compare(QLatin1String("Create"), Qt::CaseInsensitive) == 0)
        return Value(std::make_shared<ExceptionObject>(cls, args.empty() ? QString() : args[0].toString()));
    if (constructor.compare(QLatin1String("CreateFmt"), Qt::CaseInsensitive) == 0) {
        if (args.size() < 2)
            raise(QStringLiteral("CreateFmt espera o formato e os argumentos"));
        // The values may come as a set, an array or one bare value, so CreateFmt('%s', 'x')
        // formats with a list of one.
        const ValueList values = args[1].setData() ? args[1].setMembers()
                                 : args[1].array() ? args[1].array()->items
                                                   : ValueList{args[1]};
        return Value(std::make_shared<ExceptionObject>(cls, formatText(args[0].toString(), values, st, nullptr)));
    }
    raise(QStringLiteral("Construtor desconhecido: '%1.%2'").arg(cls, constructor));
}

} // namespace

Interpreter::Interpreter() : state_(std::make_unique<State>(*this))
{
    registerClass(QStringLiteral("TStringList"), [](Interpreter &, const QString &c, ValueList &) {
        if (c.compare(QLatin1String("Create"), Qt::CaseInsensitive) != 0)
            raise(QStringLiteral("Construtor desconhecido: 'TStringList.%1'").arg(c));
        return Value(std::make_shared<StringList>());
    });
    // Unlike TStringList, this factory and the next accept whatever constructor name and arguments
    // they are given.
    registerClass(QStringLiteral("TFont"), [](Interpreter &, const QString &, ValueList &) {
        return Value(std::make_shared<Font>());
    });
    registerClass(QStringLiteral("TBrush"), [](Interpreter &, const QString &, ValueList &) {
        return Value(std::make_shared<Brush>());
    });
    for (const char *cls : {"Exception", "EAbort", "EConvertError", "EDivByZero", "EZeroDivide", "ERangeError",
                            "EIntError", "EMathError", "EVariantError", "EAccessViolation"}) {
        const QString name = QString::fromLatin1(cls);
        // The name is captured by value because the stored factory outlives this turn of the loop.
        registerClass(name, [name](Interpreter &in, const QString &c, ValueList &args) {
            return exceptionFactory(in.state(), name, c, args);
        });
    }
}

// Defined here, where Program and State are complete types, as their unique_ptr members require.
Interpreter::~Interpreter() = default;

void Interpreter::setSource(const QString &source)
{
    source_ = source;
    retire();
}

// A program replaced while one of its routines runs (the host evaluating on the same
// interpreter inside an event) lives until the run is over.
void Interpreter::retire()
{
    // After the move program_ is null, so the reset below destroys a program only when no run is
    // on.
    if (program_ && state_->entries > 0)
        state_->retired.push_back(std::move(program_));
    program_.reset();
    state_->program = nullptr;
}

void Interpreter::setUnitName(const QString &name)
{
    // Takes effect at the next compile; a program already compiled keeps its name.
    unitName_ = name;
}

QString Interpreter::unitName() const
{
    return program_ && program_->main ? program_->main->name : unitName_;
}

void Interpreter::compile()
{
    retire();
    auto program = std::make_unique<Program>();
    // The state points at the unfinished program while it is parsed. On a syntax error that
    // program is destroyed, so the pointer is cleared before the error goes on, and program_ stays
    // null: the next use compiles again.
    state_->program = program.get();
    std::unique_ptr<Unit> main;
    try {
        if (looksLikeExpression(source_)) {
            main = std::make_unique<Unit>();
            main->name = unitName_;
            main->expression = parseExpression(*this, *program, main.get(), source_);
        } else {
            main = parseUnit(*this, *program, source_, unitName_, 0);
        }
    } catch (...) {
        state_->program = nullptr;
        throw;
    }
    // The raw pointer is taken before the move empties `main`; the unit itself stays at the same
    // address.
    program->main = main.get();
    program->units.push_back(std::move(main));
    program_ = std::move(program);
    state_->program = program_.get();
}

void Interpreter::ensureCompiled()
{
    if (!program_)
        compile();
    state_->program = program_.get();
}

Value Interpreter::run()
{
    State &st = *state_;
    Entry entry(st);
    ensureCompiled();
    st.frame = nullptr;
    // Held apart from program_, which an event may replace during the run; the retired list keeps
    // this unit alive until `entry` ends.
    Unit *main = program_->main;
    initialiseUnit(st, main);
    if (main->expression) {
        try {
            return main->expression->eval(st);
        } catch (Error &e) {
            // An error that already carries a position keeps it, as that is nearer to the cause
            // than the whole expression.
            if (!e.located())
                st.locate(e, *main->expression);
            throw;
        }
    }
    if (!main->main)
        return Value();
    st.guarded([&] { return st.run(main->main.get()); });
    return main->resultSlot >= 0 ? main->globals[size_t(main->resultSlot)] : Value();
}

Value Interpreter::evaluate(const QString &expression)
{
    State &st = *state_;
    Entry entry(st);
    ensureCompiled();
    ExprPtr e = parseExpression(*this, *program_, program_->main, expression);
    // The expression sees no locals of a routine that an event may have interrupted; `entry` puts
    // that routine's frame back.
    st.frame = nullptr;
    initialiseUnit(st, program_->main);
    try {
        return e->eval(st);
    } catch (Error &err) {
        if (!err.located())
            st.locate(err, *e);
        throw;
    }
}

namespace {

const Routine *findRoutine(const Program &p, const QString &name)
{
    // Routines are keyed in lower case. The source's own come first, then those of the units it
    // uses directly, in `uses` order; the first match wins.
    const QString low = name.toLower();
    if (const Routine *r = p.main->routines.value(low))
        return r;
    for (const Unit *u : p.main->uses)
        if (const Routine *r = u->routines.value(low))
            return r;
    return nullptr;
}

} // namespace

bool Interpreter::hasFunction(const QString &name)
{
    // A source that does not parse raises its syntax error here instead of answering false.
    ensureCompiled();
    return findRoutine(*program_, name) != nullptr;
}

QStringList Interpreter::functionNames()
{
    ensureCompiled();
    QStringList names;
    for (const auto &r : program_->main->ownedRoutines)
        names << r->name;
    return names;
}

Value Interpreter::call(const QString &name, ValueList &args)
{
    State &st = *state_;
    Entry entry(st);
    ensureCompiled();
    const Routine *r = findRoutine(*program_, name);
    if (!r)
        throw Error(Error::Kind::Runtime, QStringLiteral("Rotina '%1' não encontrada").arg(name));
    // For two plain parameters and one with a default, required is 2: one argument raises, two
    // pass, and of five only the first three are handed on.
    size_t required = 0;
    for (const Param &p : r->params)
        if (!p.hasDefault)
            ++required;
    if (args.size() < required)
        throw Error(Error::Kind::Runtime, QStringLiteral("Número de parâmetros incorreto na chamada de '%1': esperados %2, recebidos %3")
                                              .arg(r->name)
                                              .arg(required)
                                              .arg(args.size()));
    st.frame = nullptr;
    initialiseUnit(st, program_->main);
    // The routine works on a copy, so when it raises, nothing is written back into `args`.
    ValueList values(args.begin(), args.begin() + qsizetype(std::min(args.size(), r->params.size())));
    Value result = invokeRoutine(st, r, values, nullptr);
    // Reading r is still valid if the routine had its program replaced, because `entry` has not
    // ended yet.
    for (size_t i = 0; i < values.size(); ++i)
        if (r->params[i].mode == Param::Var || r->params[i].mode == Param::Out)
            args[i] = values[i];
    return result;
}

void Interpreter::setRandomSeed(quint32 seed)
{
    // The generator belongs to the state, so its sequence carries on across setSource() and
    // compile().
    state_->random.seed(seed);
}

void Interpreter::registerClass(const QString &name, ClassObject::Factory factory)
{
    // Keyed in lower case, while the class object keeps the given spelling. Registering a name
    // again replaces the earlier class, the built-in ones included.
    state_->classes.insert(name.toLower(), std::make_shared<ClassObject>(name, std::move(factory)));
}

} // namespace pascal
