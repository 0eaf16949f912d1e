/*
 * Evaluates parsed report expressions against a Resolver, which supplies the variables, fields,
 * aggregates and functions. Expression::parse builds a tree once, and each evaluation walks it
 * with a short-lived Evaluator, evaluating children before combining them. Values travel as
 * QVariant, and toNumber, toBoolean and the date serials decide how nulls, numbers, dates and
 * texts mix. Failures found during the walk are raised as ExpressionError quoting the expression's
 * text. The base Resolver answers from the global tables, and MapResolver looks in its own values
 * first.
 */
#include "platform/report/Expression.h"

#include "platform/report/Expression_p.h"
#include "platform/report/Format.h"
#include "platform/report/Functions.h"
#include "platform/report/Variables.h"
#include "platform/report/Variant_p.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace report {

// Both texts go in through a single arg() call, so a "%2" inside the expression itself stays as
// written instead of being replaced by the detail.
ExpressionError::ExpressionError(const QString &expression, const QString &detail)
    : Error(QStringLiteral("Erro na expressão \"%1\": %2").arg(expression, detail)), expression_(expression),
      detail_(detail)
{
}

namespace {
QString inicio(const QString &expression)
{
    // Up to 60 characters pass whole; a text of 5000 is cut to its first 60 plus "...", 63 in all.
    return expression.size() > 60 ? expression.left(60) + QStringLiteral("...") : expression;
}
}

// The base class gets the shortened text, so the stored expression is cut as well as the message.
ExpressionLimitError::ExpressionLimitError(const QString &expression, const QString &detail)
    : ExpressionError(inicio(expression), detail)
{
}

bool Resolver::identifier(const QString &name, QVariant &value) { return globalVariable(name, value); }
bool Resolver::field(const QString &dataset, const QString &field, QVariant &value)
{
    // The two names are joined with no separator: dataset "Vendas" and field "Total" look up
    // "VendasTotal". With an empty dataset the field's name is looked up alone.
    return globalVariable(dataset + field, value);
}
// Answering false makes the evaluator raise its error, so aggregates work only with a resolver
// that overrides this.
bool Resolver::aggregate(const AggregateCall &, QVariant &) { return false; }
const FunctionTable &Resolver::functions() const { return globalFunctions(); }

MapResolver::MapResolver(const QVariantHash &values)
{
    // Keys are stored in upper case and looked up the same way, which makes names
    // case-insensitive. Keys that differ only in case end up as one entry.
    for (auto it = values.begin(); it != values.end(); ++it)
        values_.insert(it.key().toUpper(), it.value());
}

void MapResolver::set(const QString &name, const QVariant &value)
{
    values_.insert(name.toUpper(), value);
}

bool MapResolver::identifier(const QString &name, QVariant &value)
{
    auto it = values_.constFind(name.toUpper());
    // Presence decides, not the value: a name held here with a null value still hides a global
    // variable of the same name.
    if (it == values_.constEnd())
        return Resolver::identifier(name, value);
    value = *it;
    return true;
}

namespace {

bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QChar || v.typeId() == QMetaType::QByteArray;
}

bool isDateLike(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

bool isNull(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

// Days since 30/12/1899, as the original platform counts dates.
double toSerial(const QVariant &v)
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // A plain date counts from midnight, and the time of day becomes the fraction: 31/12/1899
    // 12:00 gives 1.5.
    const QDateTime dt = v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
    return epoch.msecsTo(dt) / 86400000.0;
}

QVariant fromSerial(double serial, bool withTime)
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    // Rounding to the nearest millisecond absorbs the error of a fraction of a day held in a
    // double. The epoch must stay the same as in toSerial, since date arithmetic goes there and
    // back.
    const QDateTime dt = epoch.addMSecs(qint64(std::llround(serial * 86400000.0)));
    // A plain date comes back as a date only when the result falls on midnight; adding 0.5 to one
    // gives a date and time.
    if (!withTime && dt.time() == QTime(0, 0))
        return dt.date();
    return dt;
}

}

// Null and blank text count as 0 and are valid; ok turns false only for text that doesn't read as
// a number, and the result is then 0. A caller that passes no ok can't tell that 0 from a real
// one.
double toNumber(const QVariant &v, bool *ok)
{
    if (ok)
        *ok = true;
    if (isNull(v))
        return 0;
    if (isNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (isDateLike(v))
        return toSerial(v);
    QString s = v.toString().trimmed();
    if (s.isEmpty())
        return 0;
    // A comma marks the Brazilian notation, where dots only group thousands: "1.234,56" becomes
    // 1234.56. Without a comma the dot is the decimal point, so "1.234" is read as 1.234.
    if (s.contains(u',')) {
        s.remove(u'.');
        s.replace(u',', u'.');
    }
    bool good = false;
    const double d = s.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? d : 0;
}

bool toBoolean(const QVariant &v)
{
    if (isNull(v))
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return v.toDouble() != 0;
    // Text is false when blank, "0", or "false" or "N" in any case. Any other text is true, "0,00"
    // included, because it isn't converted to a number.
    const QString s = v.toString().trimmed();
    return !(s.isEmpty() || s == QLatin1String("0") || s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 ||
             s.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0);
}

namespace {

// Walks one tree for one evaluation. It copies the text for its error messages but only refers to
// the resolver, which must outlive it.
class Evaluator {
public:
    Evaluator(const QString &text, Resolver &r) : text_(text), r_(r) {}

    [[noreturn]] void fail(const QString &detail) const { throw ExpressionError(text_, detail); }

    // Turns the quiet 0 that toNumber gives for unreadable text into an error, so arithmetic never
    // goes on with a made-up value.
    double number(const QVariant &v) const
    {
        bool ok = false;
        const double d = toNumber(v, &ok);
        if (!ok)
            fail(QStringLiteral("valor não numérico: '%1'").arg(valueToText(v)));
        return d;
    }

    static QVariant numeric(double d, bool integral)
    {
        // Results of whole operands stay whole while under 9e15, just below 2^53 (about 9.007e15),
        // beyond which a double can't hold every integer. Larger results stay doubles.
        if (integral && std::abs(d) < 9e15)
            return QVariant(qlonglong(d));
        return QVariant(d);
    }

    QVariant eval(const ExprNode &n)
    {
        switch (n.type) {
        case ExprNode::Type::Literal:
            return n.value;
        case ExprNode::Type::Identifier:
            return identifier(n.name);
        case ExprNode::Type::Field: {
            QVariant v;
            if (r_.field(n.name, n.field, v))
                return v;
            if (n.name.isEmpty())
                fail(QStringLiteral("campo desconhecido: \"%1\"").arg(n.field));
            fail(QStringLiteral("campo \"%1\" não encontrado em %2").arg(n.field, n.name));
        }
        case ExprNode::Type::Unary:
            return unary(n);
        case ExprNode::Type::Binary:
            return binary(n);
        case ExprNode::Type::If:
            // Only the chosen branch is evaluated, so a condition can guard against a division by
            // zero or an unknown field in the other one.
            return toBoolean(eval(*n.children[0])) ? eval(*n.children[1]) : eval(*n.children[2]);
        case ExprNode::Type::Aggregate: {
            QVariant v;
            // The call built here carries nothing but the node, which is all the resolver has to
            // recognise the aggregate by.
            if (!r_.aggregate(AggregateCall{{}, nullptr, {}, &n}, v))
                fail(QStringLiteral("%1 só pode ser usada num relatório").arg(n.name));
            return v;
        }
        case ExprNode::Type::Call:
            return call(n);
        }
        return {};
    }

private:
    QVariant identifier(const QString &name)
    {
        // The resolver is asked first, so a variable called TRUE or DATE wins over the constant or
        // the function of that name.
        QVariant v;
        if (r_.identifier(name, v))
            return v;
        const QString u = name.toUpper();
        if (u == QLatin1String("TRUE"))
            return true;
        if (u == QLatin1String("FALSE"))
            return false;
        if (u == QLatin1String("NULL") || u == QLatin1String("NIL"))
            return QVariant();
        // A function without arguments may be named alone (DATE, NOW).
        if (const FunctionInfo *f = r_.functions().find(name); f && f->minArgs == 0)
            return invoke(*f, {});
        fail(QStringLiteral("variável ou campo desconhecido: %1").arg(name));
    }

    QVariant unary(const ExprNode &n)
    {
        const QVariant v = eval(*n.children[0]);
        if (n.op == QLatin1String("not"))
            return !toBoolean(v);
        // A signed null stays null instead of becoming 0, whereas "not" of a null is true.
        if (isNull(v))
            return v;
        const double d = number(v);
        return numeric(n.op == QLatin1String("-") ? -d : d, isInteger(v));
    }

    // Returns -1, 0 or 1. Pairs are tried as numbers, then as dates, and whatever is left is
    // compared as text, case-sensitively. A null counts as 0 beside a number or a Boolean, and as
    // serial 0 beside a date.
    int compare(const QVariant &a, const QVariant &b)
    {
        const bool an = isNull(a), bn = isNull(b);
        if (an && bn)
            return 0;
        if ((isNumber(a) || an || a.typeId() == QMetaType::Bool) && (isNumber(b) || bn || b.typeId() == QMetaType::Bool)) {
            const double x = toNumber(a), y = toNumber(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        if ((isDateLike(a) || an) && (isDateLike(b) || bn)) {
            const double x = an ? 0 : toSerial(a), y = bn ? 0 : toSerial(b);
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const QString x = valueToText(a), y = valueToText(b);
        const int c = x.compare(y);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }

    QVariant binary(const ExprNode &n)
    {
        const QString &op = n.op;
        if (op == QLatin1String("and")) {
            // "and" and "or" evaluate the right side only when the left doesn't settle the result,
            // and they answer a Boolean whatever the operands were.
            if (!toBoolean(eval(*n.children[0])))
                return false;
            return toBoolean(eval(*n.children[1]));
        }
        if (op == QLatin1String("or")) {
            if (toBoolean(eval(*n.children[0])))
                return true;
            return toBoolean(eval(*n.children[1]));
        }
        // From here on both sides are evaluated, left first, so an error in either is raised
        // whatever the operator.
        const QVariant a = eval(*n.children[0]);
        const QVariant b = eval(*n.children[1]);
        if (op == QLatin1String("xor"))
            return toBoolean(a) != toBoolean(b);
        if (op == QLatin1String("=")) return compare(a, b) == 0;
        if (op == QLatin1String("<>")) return compare(a, b) != 0;
        if (op == QLatin1String("<")) return compare(a, b) < 0;
        if (op == QLatin1String(">")) return compare(a, b) > 0;
        if (op == QLatin1String("<=")) return compare(a, b) <= 0;
        if (op == QLatin1String(">=")) return compare(a, b) >= 0;

        if (op == QLatin1String("+")) {
            // Adding a null returns the other operand untouched, with its type: null + "A" is "A",
            // and two nulls give null.
            if (isNull(a))
                return b;
            if (isNull(b))
                return a;
            // One text operand is enough to join instead of add, even when it looks like a number:
            // "2" + 3 gives "23". The other arithmetic operators convert text to numbers.
            if (isText(a) || isText(b)) {
                const QString x = valueToText(a), y = valueToText(b);
                // joined texts are held to the text functions' limit: a join in a loop of a
                // model would otherwise grow without bound
                if (qint64(x.size()) + y.size() > kMaxTextLength)
                    fail(QStringLiteral("limite de tamanho excedido (%1 caracteres)").arg(kMaxTextLength));
                return x + y;
            }
            // The number is in days: 31/01/2024 + 1 is 01/02/2024. A value that had a time keeps
            // it even when the result is midnight. Only a date on the left takes this path.
            if (isDateLike(a) && !isDateLike(b))
                return fromSerial(toSerial(a) + number(b), a.typeId() == QMetaType::QDateTime);
            return numeric(number(a) + number(b), isInteger(a) && isInteger(b));
        }
        if (op == QLatin1String("-")) {
            if (isNull(a) && isNull(b))
                return {};
            // Two dates give the days between them as a double, with the time of day as a
            // fraction: noon minus the previous midnight is 0.5.
            if (isDateLike(a) && isDateLike(b))
                return toSerial(a) - toSerial(b);
            if (isDateLike(a))
                return fromSerial(toSerial(a) - number(b), a.typeId() == QMetaType::QDateTime);
            // A null counts as a whole 0 here, so null - 5 is the integer -5.
            return numeric(number(a) - number(b), (isInteger(a) || isNull(a)) && (isInteger(b) || isNull(b)));
        }
        if (op == QLatin1String("*")) {
            // One null makes the product 0 without the other operand being converted, so text that
            // isn't a number raises no error here. Two nulls stay null.
            if (isNull(a) || isNull(b))
                return isNull(a) && isNull(b) ? QVariant() : QVariant(qlonglong(0));
            return numeric(number(a) * number(b), isInteger(a) && isInteger(b));
        }
        // "/", "div" and "mod" remain. A null divisor becomes 0 and is refused as a division by
        // zero.
        const double x = number(a), y = number(b);
        if (op == QLatin1String("/")) {
            if (y == 0)
                fail(QStringLiteral("divisão por zero"));
            return x / y;
        }
        // Operands are cut toward zero before dividing: 7.9 div 2 is 3, and -7 mod 2 is -1, with
        // the sign of the dividend.
        const qlonglong xi = qlonglong(std::trunc(x)), yi = qlonglong(std::trunc(y));
        // Tested after the cut because a divisor of 0.5 has become 0 by now, and an integer
        // division by zero has no defined result.
        if (yi == 0)
            fail(QStringLiteral("divisão por zero"));
        if (op == QLatin1String("div"))
            return xi / yi;
        return xi % yi; // mod
    }

    QVariant invoke(const FunctionInfo &f, const QVariantList &args)
    {
        // A negative maxArgs means no upper limit. The count is checked before the body runs, so a
        // function may index its arguments up to minArgs.
        if (int(args.size()) < f.minArgs || (f.maxArgs >= 0 && int(args.size()) > f.maxArgs)) {
            const QString count = f.minArgs == f.maxArgs ? QString::number(f.minArgs)
                                  : f.maxArgs < 0       ? QStringLiteral("ao menos %1").arg(f.minArgs)
                                                        : QStringLiteral("de %1 a %2").arg(f.minArgs).arg(f.maxArgs);
            fail(QStringLiteral("a função %1 espera %2 argumento(s)").arg(f.name.toUpper(), count));
        }
        // The order of the handlers matters, from the most derived type to the base. An
        // ExpressionError already quotes its expression and passes unchanged; any other failure is
        // wrapped once, with the function's name in front.
        try {
            return f.body(args);
        } catch (const ExpressionError &) {
            throw;
        } catch (const Error &e) {
            fail(QStringLiteral("%1: %2").arg(f.name.toUpper(), e.message()));
        } catch (const std::exception &e) {
            fail(QStringLiteral("%1: %2").arg(f.name.toUpper(), QString::fromUtf8(e.what())));
        }
    }

    QVariant call(const ExprNode &n)
    {
        // The function is looked up before its arguments are evaluated, so an unknown name is
        // reported ahead of any error inside them.
        const FunctionInfo *f = r_.functions().find(n.name);
        if (!f)
            fail(QStringLiteral("função desconhecida: %1").arg(n.name));
        QVariantList args;
        for (const auto &c : n.children)
            args << eval(*c);
        return invoke(*f, args);
    }

    QString text_;
    Resolver &r_;
};

}

Expression::Expression() = default;

Expression Expression::parse(const QString &text)
{
    Expression e;
    e.text_ = text;
    // Blank text is not an error: the expression has no tree and evaluates to null.
    if (text.trimmed().isEmpty())
        return e;
    auto data = std::make_shared<Data>();
    std::unique_ptr<ExprNode> root = parseExpressionTree(text, *data);
    // The tree is held as shared and const, so copies of an Expression use the same nodes and
    // evaluating one can't alter another.
    e.root_ = std::shared_ptr<const ExprNode>(std::move(root));
    e.data_ = std::move(data);
    return e;
}

QVariant Expression::evaluate(Resolver &resolver) const
{
    if (!root_)
        return {};
    Evaluator ev(text_, resolver);
    return ev.eval(*root_);
}

// Evaluates a single node, while errors still quote the whole expression. The node isn't kept, so
// it only has to live through the call; a null one gives null.
QVariant Expression::evaluateNode(const ExprNode *node, Resolver &resolver) const
{
    if (!node)
        return {};
    Evaluator ev(text_, resolver);
    return ev.eval(*node);
}

const std::vector<AggregateCall> &Expression::aggregates() const
{
    // An empty list that outlives the call, so a blank expression can also answer by reference.
    static const std::vector<AggregateCall> none;
    return data_ ? data_->aggregates : none;
}

bool Expression::usesTotalPages() const
{
    return data_ && data_->totalPages;
}

QVariant evaluate(const QString &expression, Resolver &resolver)
{
    // Parses on each call; for repeated evaluation, keeping the Expression from parse() avoids
    // that cost.
    return Expression::parse(expression).evaluate(resolver);
}

}
