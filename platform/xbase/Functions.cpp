/*
 * Keeps a table of named expression functions, looked up without regard to case, and fills it with
 * the built-ins. Each entry pairs a bind step, which checks the arguments and fixes the result's
 * type, length and decimals in a Signature, with a body that computes the value from evaluated
 * arguments and that same Signature. Binding therefore has to come first, and a body relies on the
 * types it checked. Both steps index their arguments directly, so the count must already lie
 * within the entry's minimum and maximum. globalFunctions() holds the one shared table, built on
 * first use.
 */
#include "platform/xbase/Functions.h"
#include "platform/xbase/Table.h"

#include <QStringList>
#include <cmath>

namespace xbase {

// A name already present, in whatever case, is replaced in place, so adding "str" after "STR"
// overrides it and keeps its position in names(). Names therefore stay unique and find() has at
// most one match.
void FunctionTable::add(Function function)
{
    for (Function &f : functions_)
        if (f.name.compare(function.name, Qt::CaseInsensitive) == 0) {
            f = std::move(function);
            return;
        }
    functions_.push_back(std::move(function));
}

// Returns nullptr for an unknown name. The pointer leads to the table's own entry, so a later
// add() of the same name changes what it points to.
const Function *FunctionTable::find(const QString &name) const
{
    for (const Function &f : functions_)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QStringList FunctionTable::names() const
{
    QStringList r;
    for (const Function &f : functions_)
        r << f.name;
    return r;
}

// Lengths are fixed at binding, before any record is read, so only a numeric constant will do
// here.
int constantInteger(const Argument &arg)
{
    if (!arg.constant || arg.type != Type::Numeric)
        throw ArgumentError("o tamanho e os decimais devem ser números escritos na expressão");
    // The fraction is dropped, so 7.9 gives 7. Clamping comes before the conversion because a
    // double outside int's range has no defined result, and it leaves callers room to add and
    // subtract without overflow.
    const double n = std::trunc(arg.value.number);
    return int(std::clamp(n, -1e6, 1e6));
}

// Reads the optional length at index `first` and the decimals after it. Missing ones become 10 and
// 0, and a negative length also becomes 10.
void boundLengthAndDecimals(const std::vector<Argument> &args, int first, int &length, int &decimals)
{
    length = int(args.size()) > first ? constantInteger(args[size_t(first)]) : 10;
    if (length < 0)
        length = 10;
    decimals = int(args.size()) > first + 1 ? constantInteger(args[size_t(first) + 1]) : 0;
    // Leaves room for the point and one digit before it: length 5 with 4 decimals is cut to 3,
    // while 5 with 3 stays.
    if (decimals + 1 >= length)
        decimals = length - 2;
    // Catches negative requests and also lengths 0 and 1, where the subtraction above goes below
    // zero.
    if (decimals < 0)
        decimals = 0;
}

namespace {

constexpr int kMaxLength = MaxResultLength;

void need(const Argument &a, Type t, const char *why)
{
    if (a.type != t)
        throw ArgumentError(why);
}

Signature character(int length) { return Signature{Type::Character, length, 0, {}}; }

// Gives exactly `length` characters, cutting on the right or filling with blanks.
QString pad(const QString &t, int length) { return t.size() >= length ? t.left(length) : t.leftJustified(length, u' '); }

void add(FunctionTable &table, const char *name, int minArgs, int maxArgs,
         std::function<Signature(const std::vector<Argument> &)> bind,
         std::function<Value(const std::vector<Value> &, const Signature &, const Workspace &)> body)
{
    table.add(Function{QString::fromLatin1(name), minArgs, maxArgs, std::move(bind), std::move(body)});
}

Signature sameText(const std::vector<Argument> &a)
{
    need(a[0], Type::Character, "o argumento deve ser texto");
    return character(a[0].length);
}

Signature dateArgument(const std::vector<Argument> &a, Signature s)
{
    need(a[0], Type::Date, "o argumento deve ser data");
    return s;
}

}

void addBuiltinFunctions(FunctionTable &t)
{
    add(t, "STR", 1, 3,
        [](const std::vector<Argument> &a) {
            need(a[0], Type::Numeric, "o primeiro argumento deve ser número");
            int tamanho = 0, decimais = 0;
            boundLengthAndDecimals(a, 1, tamanho, decimais);
            // An excessive length is refused here, whereas SUBSTR silently clamps it.
            if (tamanho > kMaxLength)
                throw ArgumentError("tamanho acima de 255");
            Signature s = character(tamanho);
            // The adjusted length and decimals travel in the Signature, so the body formats with
            // the values settled at binding.
            s.parameters = {tamanho, decimais};
            return s;
        },
        [](const std::vector<Value> &v, const Signature &s, const Workspace &) {
            return Value::character(formatNumber(v[0].number, s.parameters[0], s.parameters[1]));
        });
    add(t, "SUBSTR", 2, 3,
        [](const std::vector<Argument> &a) {
            need(a[0], Type::Character, "o primeiro argumento deve ser texto");
            need(a[1], Type::Numeric, "o início deve ser número");
            int tamanho = 0;
            if (a.size() > 2) {
                tamanho = constantInteger(a[2]);
            } else {
                // Without a count the length depends on the start, which must then be known at
                // binding.
                if (!a[1].constant)
                    throw ArgumentError("sem a quantidade, o início deve ser um número escrito na expressão");
                // Runs to the end of the text: length 10 from start 4 gives 7. A start below 1
                // counts as 1, and one past the end goes to zero or below, which the clamp turns
                // into 0.
                tamanho = a[0].length - std::max(constantInteger(a[1]), 1) + 1;
            }
            return character(std::clamp(tamanho, 0, kMaxLength));
        },
        [](const std::vector<Value> &v, const Signature &s, const Workspace &) {
            // Positions count from 1 in expressions and from 0 in QString. The start may vary by
            // record, so it is limited again here; past the end, mid() gives nothing and pad()
            // returns blanks.
            const qsizetype inicio = std::max<qsizetype>(qsizetype(std::trunc(v[1].number)), 1) - 1;
            return Value::character(pad(v[0].text.mid(inicio, s.length), s.length));
        });
    add(t, "LEFT", 2, 2,
        [](const std::vector<Argument> &a) {
            need(a[0], Type::Character, "o primeiro argumento deve ser texto");
            // The lower bound matters because QString::left() returns the whole text for a
            // negative count.
            return character(std::clamp(constantInteger(a[1]), 0, a[0].length));
        },
        [](const std::vector<Value> &v, const Signature &s, const Workspace &) { return Value::character(v[0].text.left(s.length)); });
    // Counts from the end of the evaluated text, trailing blanks included: the last 2 of "AB  "
    // are two blanks.
    add(t, "RIGHT", 2, 2,
        [](const std::vector<Argument> &a) {
            need(a[0], Type::Character, "o primeiro argumento deve ser texto");
            return character(std::clamp(constantInteger(a[1]), 0, a[0].length));
        },
        [](const std::vector<Value> &v, const Signature &s, const Workspace &) { return Value::character(v[0].text.right(s.length)); });
    add(t, "CHR", 1, 1,
        [](const std::vector<Argument> &a) {
            need(a[0], Type::Numeric, "o argumento deve ser número");
            return character(1);
        },
        [](const std::vector<Value> &v, const Signature &, const Workspace &) {
            // Codes 0 to 255 as Latin-1, the text's own 8-bit set.
            const int codigo = int(std::trunc(v[0].number)) & 0xFF;
            return Value::character(QString(QChar(char16_t(codigo))));
        });
    add(t, "DTOC", 1, 1,
        [](const std::vector<Argument> &a) { return dateArgument(a, character(10)); },
        [](const std::vector<Value> &v, const Signature &, const Workspace &ws) {
            return Value::character(dateToText(v[0].date, ws.dateFormat()));
        });
    add(t, "DTOS", 1, 1,
        [](const std::vector<Argument> &a) { return dateArgument(a, character(8)); },
        [](const std::vector<Value> &v, const Signature &, const Workspace &) { return Value::character(dateToStorage(v[0].date)); });
    add(t, "CTOD", 1, 1,
        [](const std::vector<Argument> &a) {
            need(a[0], Type::Character, "o argumento deve ser texto");
            return Signature{Type::Date, 8, 0, {}};
        },
        [](const std::vector<Value> &v, const Signature &, const Workspace &ws) {
            return Value::dateValue(textToDate(v[0].text, ws.dateFormat()));
        });
    // Today comes from the workspace, not from the system clock directly.
    add(t, "DATE", 0, 0, [](const std::vector<Argument> &) { return Signature{Type::Date, 8, 0, {}}; },
        [](const std::vector<Value> &, const Signature &, const Workspace &ws) { return Value::dateValue(ws.today()); });
    add(t, "DAY", 1, 1, [](const std::vector<Argument> &a) { return dateArgument(a, Signature{Type::Numeric, 2, 0, {}}); },
        [](const std::vector<Value> &v, const Signature &, const Workspace &) {
            // An invalid date, such as a blank one, gives 0, as in MONTH and YEAR.
            return Value::numeric(v[0].date.isValid() ? v[0].date.day() : 0);
        });
    add(t, "MONTH", 1, 1, [](const std::vector<Argument> &a) { return dateArgument(a, Signature{Type::Numeric, 2, 0, {}}); },
        [](const std::vector<Value> &v, const Signature &, const Workspace &) {
            return Value::numeric(v[0].date.isValid() ? v[0].date.month() : 0);
        });
    add(t, "YEAR", 1, 1, [](const std::vector<Argument> &a) { return dateArgument(a, Signature{Type::Numeric, 4, 0, {}}); },
        [](const std::vector<Value> &v, const Signature &, const Workspace &) {
            return Value::numeric(v[0].date.isValid() ? v[0].date.year() : 0);
        });
    add(t, "UPPER", 1, 1, sameText,
        [](const std::vector<Value> &v, const Signature &, const Workspace &) { return Value::character(v[0].text.toUpper()); });
    add(t, "LOWER", 1, 1, sameText,
        [](const std::vector<Value> &v, const Signature &, const Workspace &) { return Value::character(v[0].text.toLower()); });
    // Removes blanks only, not tabs; all-blank text becomes empty. The bound length stays that of
    // the argument, as an upper limit.
    add(t, "TRIM", 1, 1, sameText, [](const std::vector<Value> &v, const Signature &, const Workspace &) {
        qsizetype fim = v[0].text.size();
        while (fim > 0 && v[0].text[fim - 1] == u' ')
            --fim;
        return Value::character(v[0].text.left(fim));
    });
    add(t, "LTRIM", 1, 1, sameText, [](const std::vector<Value> &v, const Signature &, const Workspace &) {
        qsizetype i = 0;
        while (i < v[0].text.size() && v[0].text[i] == u' ')
            ++i;
        return Value::character(v[0].text.mid(i));
    });
    add(t, "IIF", 3, 3,
        [](const std::vector<Argument> &a) {
            need(a[0], Type::Logical, "a condição deve ser lógica");
            // The type is fixed before the condition is known, so both branches must share it.
            if (a[1].type != a[2].type)
                throw ArgumentError("os dois valores devem ser do mesmo tipo");
            // Takes the larger of each: 5 wide with 2 decimals and 8 wide with 0 give 8 and 2.
            return Signature{a[1].type, std::max(a[1].length, a[2].length), std::max(a[1].decimals, a[2].decimals), {}};
        },
        [](const std::vector<Value> &v, const Signature &, const Workspace &) { return v[0].logical ? v[1] : v[2]; });
    add(t, "VAL", 1, 1,
        [](const std::vector<Argument> &a) {
            need(a[0], Type::Character, "o argumento deve ser texto");
            return Signature{Type::Numeric, 20, 2, {}};
        },
        [](const std::vector<Value> &v, const Signature &, const Workspace &) { return Value::numeric(readNumber(v[0].text)); });
}

// The reference is modifiable, so a function added or replaced here is seen by every later lookup
// in this table.
FunctionTable &globalFunctions()
{
    static FunctionTable tabela = [] {
        FunctionTable t;
        addBuiltinFunctions(t);
        return t;
    }();
    return tabela;
}

}
