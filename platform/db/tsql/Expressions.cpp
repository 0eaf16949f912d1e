/*
 * Reads T-SQL expressions by recursive descent and writes them straight away as text for the
 * target engine. Each parse method returns an Ex: text, coarse value class, binding strength and,
 * where known, a type tree. Columns cannot be typed while the statement is still being read, so
 * the type tree is evaluated later by resolvedType, and divide, sum and convertCall leave a marker
 * in the text whose final wording is chosen then. Engine differences go to em_, schema questions
 * to names_. The methods share the token position, refs_ and deferred_, so tokens must be consumed
 * in source order.
 */
#include "platform/db/tsql/Emitter_p.h"
#include "platform/db/tsql/Formats.h"
#include "platform/db/tsql/Functions.h"
#include "platform/db/tsql/TranslationError.h"
#include <QRegularExpression>

namespace db::tsql::detail {

// Puts back the parentheses that the tree needs. An operand weaker than its operator gets them,
// and so does a right operand of equal strength: with a minus at AddLevel, a right operand "b - c"
// becomes "(b - c)" while a left one stays bare. The wrapped copy carries no type tree, so a
// caller that wants one takes it from the original operand.
Ex wrap(const Ex &e, int level, bool right)
{
    if (e.prec < level || (right && e.prec == level))
        return Ex{QLatin1Char('(') + e.s + QLatin1Char(')'), e.t, Atom};
    return e;
}

// Joins two operands as a left-associative operator. The result has no type tree; callers that
// know one set it afterwards.
Ex op(const Ex &l, const QString &o, const Ex &r, int level, Ty ty)
{
    return Ex{wrap(l, level, false).s + QLatin1Char(' ') + o + QLatin1Char(' ') + wrap(r, level, true).s, ty, level};
}

// The commas already separate the arguments, so none is wrapped, and the closed call counts as an
// Atom that later operators need not parenthesise.
Ex fn(const QString &name, const std::vector<Ex> &args, Ty ty, TypeRef type)
{
    QStringList parts;
    for (const Ex &a : args)
        parts << a.s;
    return Ex{name + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')'), ty, Atom, std::move(type)};
}

// Makes a leaf whose type is settled now. Its p is the count of digits, also for an int, because
// arithmetic() uses it when the int stands beside a decimal.
TypeRef known(SqlType::Kind kind, int p, int s)
{
    auto n = std::make_shared<TypeNode>();
    n->known = SqlType{kind, p, s};
    return n;
}

// Builds an inner node of the type tree, or an empty reference when the type cannot be followed.
// Since an empty operand empties its parent, one unknown leaf makes the whole arithmetic above it
// unknown, and the callers then keep their plain text.
TypeRef node(TypeNode::Op op, TypeRef l, TypeRef r)
{
    const bool unary = op == TypeNode::Op::Sum || op == TypeNode::Op::Avg;
    if (!l || (!unary && !r))
        return {};  // nothing follows from an unknown operand
    // The depth is kept in the node so that the limit is checked without walking the tree. It
    // bounds the recursion of resolvedType: a very long chain of additions loses its type instead
    // of exhausting the stack.
    const int depth = 1 + std::max(l ? l->depth : 0, r ? r->depth : 0);
    if (depth > TypeNode::kMaxDepth)
        return {};
    auto n = std::make_shared<TypeNode>();
    n->depth = depth;
    n->op = op;
    n->l = std::move(l);
    n->r = std::move(r);
    return n;
}

namespace {

// The type of a literal number as the server reads it: 10.00 is NUMERIC(4,2), 3 an int
// that counts as NUMERIC(1,0) beside a decimal, 1e3 a float.
TypeRef literalType(const QString &text)
{
    if (text.contains(QLatin1Char('e')) || text.contains(QLatin1Char('E')))
        return known(SqlType::Kind::Float, 53);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    // Leading zeros are not digits of precision: 0.50 leaves an empty whole part and scale 2,
    // which gives NUMERIC(2,2). The max below keeps a plain 0 at one digit.
    while (whole.size() > 0 && whole[0] == u'0')
        whole.remove(0, 1);
    const int scale = point < 0 ? 0 : int(text.size() - point - 1);
    const int precision = std::max(1, int(whole.size()) + scale);
    // With the leading zeros gone, two numbers of ten digits compare as texts just as they do as
    // values. So 2147483647 is still an int and 2147483648 becomes NUMERIC(10,0).
    if (point >= 0 || whole.size() > 10 || (whole.size() == 10 && whole > QLatin1String("2147483647")))
        return known(SqlType::Kind::Decimal, std::min(precision, 38), scale);
    return known(SqlType::Kind::Int, precision);
}

}

// A declared type ("NUMERIC(15,2)", "money", "datetime") as the rules of the server's
// arithmetic read it.
SqlType declaredType(const QString &declared)
{
    using K = SqlType::Kind;
    // Splits the arguments from the name before comparing: "NUMERIC(15,2)" gives a = 15, b = 2 and
    // t = "numeric". A missing argument stays -1, and one that is not a number, as in
    // VARCHAR(MAX), reads as 0.
    QString t = declared.trimmed().toLower();
    int a = -1, b = -1;
    if (const qsizetype open = t.indexOf(QLatin1Char('(')); open >= 0) {
        const QStringList args = t.mid(open + 1, t.indexOf(QLatin1Char(')')) - open - 1).split(QLatin1Char(','));
        a = args.value(0).trimmed().toInt();
        if (args.size() > 1)
            b = args[1].trimmed().toInt();
        t = t.left(open).trimmed();
    }
    // The precision of an int type is the number of digits its largest value has, so that beside a
    // decimal an INT column counts as NUMERIC(10,0).
    if (t == QLatin1String("int") || t == QLatin1String("integer")) return {K::Int, 10, 0};
    if (t == QLatin1String("bigint")) return {K::Int, 19, 0};
    if (t == QLatin1String("smallint")) return {K::Int, 5, 0};
    if (t == QLatin1String("tinyint")) return {K::Int, 3, 0};
    if (t == QLatin1String("bit")) return {K::Int, 1, 0};
    if (t == QLatin1String("numeric") || t == QLatin1String("decimal") || t == QLatin1String("dec")) {
        // A bare NUMERIC is NUMERIC(18,0). The scale is held between 0 and the precision, which
        // keeps p - s, the whole digits, from going negative in the rules below.
        const int p = a > 0 ? std::min(a, 38) : 18;
        return {K::Decimal, p, std::clamp(b < 0 ? 0 : b, 0, p)};
    }
    if (t == QLatin1String("money")) return {K::Money, 19, 4};
    if (t == QLatin1String("smallmoney")) return {K::Money, 10, 4};
    if (t == QLatin1String("float") || t == QLatin1String("real") || t == QLatin1String("double precision")) return {K::Float, 53, 0};
    if (t == QLatin1String("datetime") || t == QLatin1String("smalldatetime")) return {K::DateTime, 0, 0};
    if (t == QLatin1String("date")) return {K::Date, 0, 0};
    if (t.contains(QLatin1String("char")) || t == QLatin1String("text") || t == QLatin1String("ntext") || t == QLatin1String("sysname"))
        return {K::Text, 0, 0};
    // An empty declaration yields the default SqlType, a name not listed here yields Other.
    // Neither is numeric, so arithmetic on them has no known type.
    return t.isEmpty() ? SqlType{} : SqlType{K::Other, 0, 0};
}

namespace {

// The kinds that arithmetic() accepts. Dates and texts are left out, and resolvedType deals with
// their "+" itself.
bool numeric(const SqlType &t)
{
    using K = SqlType::Kind;
    return t.kind == K::Int || t.kind == K::Decimal || t.kind == K::Money || t.kind == K::Float;
}

// Precision beyond 38 digits takes scale away, keeping the whole digits (and at least six
// decimals where there were as many).
SqlType capped(int p, int s)
{
    // For p = 40 and s = 10 there are 30 whole digits, so the scale drops to 8 and the result is
    // NUMERIC(38,8). For p = 44 and s = 10 the 34 whole digits would leave only 4 decimals, and
    // the scale is held at 6 instead.
    if (p <= 38)
        return {SqlType::Kind::Decimal, p, s};
    const int whole = p - s;
    s = whole < 32 ? std::min(s, 38 - whole) : std::min(s, 6);
    return {SqlType::Kind::Decimal, 38, s};
}

// The type of an arithmetic result, by the server's rules: float wins, then decimal, then
// money; int with int stays int.
SqlType arithmetic(TypeNode::Op op, SqlType a, SqlType b)
{
    using K = SqlType::Kind;
    using O = TypeNode::Op;
    // The order of the tests below is the precedence of the kinds: each one may assume that the
    // earlier ones failed.
    if (!numeric(a) || !numeric(b))
        return {};
    if (a.kind == K::Float || b.kind == K::Float)
        return {K::Float, 53, 0};
    // Division is included: an int by an int stays an int, which is how divide() knows to keep the
    // engine's own integer division.
    if (a.kind == K::Int && b.kind == K::Int)
        return {K::Int, std::max(a.p, b.p), 0};
    // No decimal is involved and the two are not both ints, so at least one is a money and the
    // result is a money, whatever the operator.
    if (a.kind != K::Decimal && b.kind != K::Decimal)
        return {K::Money, 19, 4};
    // an int or a money beside a decimal counts as the decimal that holds it
    for (SqlType *t : {&a, &b})
        if (t->kind == K::Money)
            *t = {K::Decimal, 19, 4};
    // From here both sides are read as decimals. An int needs no conversion, since its p is its
    // digit count and its s is 0.
    const int p1 = a.p, s1 = a.s, p2 = b.p, s2 = b.s;
    switch (op) {
    case O::Mul:
        // NUMERIC(10,2) times NUMERIC(5,3) gives NUMERIC(16,5).
        return capped(p1 + p2 + 1, s1 + s2);
    case O::Div: {
        // The quotient's scale grows with the divisor's precision and is never below 6.
        // NUMERIC(10,2) by the literal 3, a one-digit int, has s = max(6, 2 + 1 + 1) = 6 and p =
        // 10 - 2 + 0 + 6 = 14.
        const int s = std::max(6, s1 + p2 + 1);
        return capped(p1 - s1 + s2 + s, s);
    }
    case O::Mod:
        // A remainder is smaller than the divisor and no larger than the dividend, so the smaller
        // count of whole digits is enough: NUMERIC(10,2) % NUMERIC(5,3) gives NUMERIC(5,3).
        return capped(std::min(p1 - s1, p2 - s2) + std::max(s1, s2), std::max(s1, s2));
    default:
        // Addition and subtraction keep the larger scale and the larger whole part, plus one digit
        // for the carry: NUMERIC(10,2) + NUMERIC(5,3) gives NUMERIC(12,3).
        return capped(std::max(s1, s2) + std::max(p1 - s1, p2 - s2) + 1, std::max(s1, s2));
    }
}

}

namespace {

// The coarse class used while parsing, before column types are known; declaredType gives the exact
// one. Prefixes are compared because the name may still carry its arguments, as in
// "NUMERIC(15,2)", and DATE is searched anywhere so that SMALLDATETIME is found.
Ty typeOf(const QString &type)
{
    const QString t = type.toUpper();
    if (t.contains(QLatin1String("CHAR")) || t.startsWith(QLatin1String("TEXT")) || t.startsWith(QLatin1String("NTEXT"))
        || t.startsWith(QLatin1String("SYSNAME")) || t.startsWith(QLatin1String("UNIQUEIDENTIFIER")))
        return Ty::Text;
    if (t.contains(QLatin1String("DATE")) || t.startsWith(QLatin1String("TIME")))
        return Ty::Date;
    static const char *const numeric[] = {"INT", "BIGINT", "SMALLINT", "TINYINT", "BIT", "NUMERIC", "DEC", "FLOAT", "REAL", "MONEY", "SMALLMONEY"};
    for (const char *n : numeric)
        if (t.startsWith(QLatin1String(n)))
            return Ty::Number;
    return Ty::Unknown;
}

// Maps the spellings and abbreviations of a date part to one canonical name, without regard to
// case, so that the emitters handle a single form. The short forms do not follow the initials: "m"
// is month, "n" is minute and "y" is dayofyear. An unlisted word gives an empty string.
QString datePartName(const QString &w)
{
    static const std::pair<const char *, const char *> parts[] = {
        {"year", "year"}, {"yy", "year"}, {"yyyy", "year"}, {"quarter", "quarter"}, {"qq", "quarter"},
        {"q", "quarter"}, {"month", "month"}, {"mm", "month"}, {"m", "month"}, {"dayofyear", "dayofyear"},
        {"dy", "dayofyear"}, {"y", "dayofyear"}, {"day", "day"}, {"dd", "day"}, {"d", "day"},
        {"week", "week"}, {"wk", "week"}, {"ww", "week"}, {"weekday", "weekday"}, {"dw", "weekday"},
        {"w", "weekday"}, {"hour", "hour"}, {"hh", "hour"}, {"minute", "minute"}, {"mi", "minute"},
        {"n", "minute"}, {"second", "second"}, {"ss", "second"}, {"s", "second"},
        {"millisecond", "millisecond"}, {"ms", "millisecond"}};
    for (const auto &[k, v] : parts)
        if (w.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return QLatin1String(v);
    return {};
}

}

// Entry to the chain of precedence, from orExpr down to primary. Each level reads its operands
// with the next stronger one, so a + b * c reaches additive with b * c already joined.
// Parentheses, arguments and CASE branches come back in here.
Ex Parser::expr()
{
    const Nest nest(*this);
    return orExpr();
}

// Looping rather than recursing on the right makes a OR b OR c group from the left, so that no
// parentheses are added. Conditions are given Ty::Number as their value class.
Ex Parser::orExpr()
{
    Ex l = andExpr();
    while (acceptWord("OR"))
        l = op(l, QStringLiteral("OR"), andExpr(), OrLevel, Ty::Number);
    return l;
}

Ex Parser::andExpr()
{
    Ex l = notExpr();
    while (acceptWord("AND"))
        l = op(l, QStringLiteral("AND"), notExpr(), AndLevel, Ty::Number);
    return l;
}

// NOT is weaker than a comparison, so NOT a = b negates the whole comparison. It calls itself to
// accept a repeated NOT, and holds a Nest here because that recursion does not pass through
// expr().
Ex Parser::notExpr()
{
    if (acceptWord("NOT")) {
        const Nest nest(*this);
        const Ex e = notExpr();
        return Ex{QStringLiteral("NOT ") + wrap(e, NotLevel, false).s, Ty::Number, NotLevel};
    }
    return predicate();
}

Ex Parser::predicate()
{
    if (acceptWord("EXISTS")) {
        expectSymbol("(");
        const QString q = query();
        expectSymbol(")");
        return Ex{QStringLiteral("EXISTS (") + q + QLatin1Char(')'), Ty::Number, Atom};
    }
    Ex l = additive();
    for (;;) {
        // Each predicate read becomes the left operand of the next round; the loop ends at the
        // first token that continues none of them.
        const Token t = peek();
        if (t.symbol("=") || t.symbol("<>") || t.symbol("!=") || t.symbol("<") || t.symbol(">") || t.symbol("<=")
            || t.symbol(">=") || t.symbol("!<") || t.symbol("!>")) {
            next();
            if (atWord("ALL") || atWord("ANY") || atWord("SOME"))
                unsupported(peek().text.toUpper() + QStringLiteral(" (subconsulta)"));
            // The forms peculiar to T-SQL are turned into the standard operators with the same
            // meaning: "not less than" is written ">=" and "not greater than" is written "<=".
            QString o = t.text;
            if (o == QLatin1String("!="))
                o = QStringLiteral("<>");
            else if (o == QLatin1String("!<"))
                o = QStringLiteral(">=");
            else if (o == QLatin1String("!>"))
                o = QStringLiteral("<=");
            l = op(l, o, additive(), CompareLevel, Ty::Number);
            continue;
        }
        // NOT is consumed here only after looking one word ahead. Any other NOT is left for the
        // caller, since it does not belong to this operand.
        const bool negated = t.word("NOT") && (atWord("LIKE", 1) || atWord("IN", 1) || atWord("BETWEEN", 1));
        if (negated)
            next();
        const QString no = negated ? QStringLiteral("NOT ") : QString();
        if (acceptWord("LIKE")) {
            const Ex pattern = additive();
            std::optional<Ex> escape;
            if (acceptWord("ESCAPE"))
                escape = primary();
            // The negation is handed over instead of being written here, because the emitter
            // decides the shape of the whole LIKE.
            l = em_.like(l, negated, pattern, escape);
            continue;
        }
        if (acceptWord("IN")) {
            expectSymbol("(");
            QString list;
            // A subquery is read by query(), as expr() cannot start at a bare SELECT. Otherwise
            // the items are full expressions, and the commas between them make wrapping needless.
            if (atWord("SELECT")) {
                list = query();
            } else {
                QStringList items;
                do {
                    items << expr().s;
                } while (acceptSymbol(","));
                list = items.join(QStringLiteral(", "));
            }
            expectSymbol(")");
            l = Ex{wrap(l, CompareLevel, false).s + QLatin1Char(' ') + no + QStringLiteral("IN (") + list + QLatin1Char(')'), Ty::Number, CompareLevel};
            continue;
        }
        if (acceptWord("BETWEEN")) {
            // The bounds are read with additive() and not expr(): otherwise the AND that separates
            // them would be taken as the logical operator and swallow the upper bound.
            const Ex lo = additive();
            expectWord("AND");
            const Ex hi = additive();
            l = Ex{wrap(l, CompareLevel, false).s + QLatin1Char(' ') + no + QStringLiteral("BETWEEN ") + wrap(lo, CompareLevel, true).s
                       + QStringLiteral(" AND ") + wrap(hi, CompareLevel, true).s,
                   Ty::Number, CompareLevel};
            continue;
        }
        if (negated)
            syntax();
        if (acceptWord("IS")) {
            const bool isNot = acceptWord("NOT");
            expectWord("NULL");
            l = Ex{wrap(l, CompareLevel, false).s + (isNot ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")), Ty::Number, CompareLevel};
            continue;
        }
        return l;
    }
}

// T-SQL gives + - & | ^ one common precedence, hence one loop read from the left. The output's
// levels differ, and wrap() restores the grouping where they do.
Ex Parser::additive()
{
    Ex l = multiplicative();
    for (;;) {
        const Token t = peek();
        if (t.symbol("+")) {
            next();
            const Ex r = multiplicative();
            // "+" adds numbers and joins texts; where the operands don't tell, the function decides
            const TypeRef type = node(TypeNode::Op::Add, l.type, r.type);
            // Two numbers or two texts settle the meaning of "+" at once. With anything else, such
            // as a column, whose class is Unknown, sum() postpones the choice until the declared
            // types can be looked up.
            if (l.t == Ty::Number && r.t == Ty::Number)
                l = op(l, QStringLiteral("+"), r, AddLevel, Ty::Number);
            else if (l.t == Ty::Text && r.t == Ty::Text)
                l = em_.concat(l, r);
            else
                l = sum(l, r, (l.t == Ty::Date || r.t == Ty::Date) ? Ty::Date : (l.t == r.t ? l.t : Ty::Unknown), false);
            // Set last, because l has just been replaced by a new expression; the node was built
            // while l still held the left operand's type.
            l.type = type;
        } else if (t.symbol("-")) {
            next();
            const Ex r = multiplicative();
            // Subtraction uses the Add node, as precision and scale follow the same rule for both.
            const TypeRef type = node(TypeNode::Op::Add, l.type, r.type);
            // A date minus a number is still a date, but a date minus a date is an interval, so
            // its class is left Unknown.
            if (l.t == Ty::Number && r.t == Ty::Number)
                l = op(l, QStringLiteral("-"), r, AddLevel, Ty::Number);
            else
                l = sum(l, r, l.t == Ty::Date && r.t != Ty::Date ? Ty::Date : Ty::Unknown, true);
            l.type = type;
        } else if (t.symbol("&") || t.symbol("|")) {
            next();
            // BitLevel is weaker than AddLevel in the output, so a & b + c, which T-SQL reads from
            // the left, is written "(a & b) + c". The result has no type tree, and a division
            // further out keeps its plain form.
            l = op(l, t.text, multiplicative(), BitLevel, Ty::Number);
        } else if (t.symbol("^")) {
            next();
            l = em_.exclusiveOr(l, multiplicative());
        } else {
            return l;
        }
    }
}

Ex Parser::multiplicative()
{
    Ex l = unary();
    for (;;) {
        const Token t = peek();
        if (t.symbol("*")) {
            next();
            const Ex r = unary();
            const TypeRef type = node(TypeNode::Op::Mul, l.type, r.type);
            l = op(l, t.text, r, MulLevel, Ty::Number);
            l.type = type;
        } else if (t.symbol("/") || t.symbol("%")) {
            next();
            // Division and remainder do not go through op() directly, since their text depends on
            // the operands' declared types.
            l = divide(l, t.text, unary());
        } else {
            return l;
        }
    }
}

// Reads the sign, then its operand with unary() again, so signs may be repeated and bind tighter
// than any binary operator. A plus sign is dropped; a minus keeps the operand's type tree, as it
// changes neither precision nor scale.
Ex Parser::unary()
{
    const Nest nest(*this);
    Ex e;
    if (acceptSymbol("-")) {
        const Ex x = unary();
        const QString operand = wrap(x, UnaryLevel, false).s;
        // "--" would open a comment in the output
        e = Ex{(operand.startsWith(QLatin1Char('-')) ? QStringLiteral("- ") : QStringLiteral("-")) + operand, Ty::Number, UnaryLevel, x.type};
    } else if (acceptSymbol("+")) {
        e = unary();
    } else if (acceptSymbol("~")) {
        const Ex x = unary();
        e = Ex{QLatin1Char('~') + wrap(x, UnaryLevel, false).s, Ty::Number, UnaryLevel};
    } else {
        e = primary();
    }
    // COLLATE is a suffix of the operand just read: in a + b COLLATE x it applies to b alone. With
    // a sign in front, the inner unary() takes it first.
    if (acceptWord("COLLATE")) {
        const QString c = next().text.toUpper();
        // Case sensitivity is all that is kept of the collation's name: Latin1_General_CS_AS and a
        // binary collation count as sensitive, Latin1_General_CI_AS does not.
        const bool sensitive = c.contains(QLatin1String("_CS")) || c.contains(QLatin1String("BIN"));
        // Wrapped at Atom, so that everything but a closed expression gets parentheses and the
        // collation covers the operand as a whole.
        e = Ex{wrap(e, Atom, false).s + QStringLiteral(" COLLATE ") + em_.collation(sensitive), e.t, UnaryLevel, e.type};
    }
    return e;
}

Ex Parser::primary()
{
    const Token t = peek();
    switch (t.kind) {
    case Token::Kind::Number:
        next();
        // Tested before literalType() sees the token: the E in 0x1E is a hexadecimal digit, and
        // would otherwise make the literal a float.
        if (t.text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            return Ex{em_.binary(t.text.mid(2)), Ty::Unknown, Atom};
        return Ex{t.text, Ty::Number, Atom, literalType(t.text)};
    case Token::Kind::String:
        next();
        return Ex{quoteString(t.text), Ty::Text, Atom, known(SqlType::Kind::Text)};
    case Token::Kind::Parameter:
        next();
        // A bound parameter has no type tree, so arithmetic with it is written at once from what
        // the other operand tells.
        return Ex{parameter(t.text), Ty::Unknown, Atom};
    case Token::Kind::Variable:
        if (routine_)
            return routineVariableValue(t);
        // The switch counts on unsupported() not returning, as there is no break before the next
        // case. The same holds for syntax() further down.
        unsupported(QStringLiteral("variável @") + t.text);
    case Token::Kind::Global: {
        // Inside a routine its own variables are tried first, so a name found there is not looked
        // up among the server's globals.
        if (routine_ && routineVariable(t))
            return routineVariableValue(t);
        next();
        const QString g = t.text.toUpper();
        if (const auto e = em_.global(g))
            return *e;
        unsupported(QStringLiteral("@@") + g);
    }
    case Token::Kind::Symbol:
        if (t.symbol("(")) {
            next();
            if (atWord("SELECT")) {
                const QString q = query();
                // a scalar subquery has the type of its one column
                const TypeRef type = selectColumns_.size() == 1 ? selectColumns_.front().type : TypeRef{};
                expectSymbol(")");
                return Ex{QLatin1Char('(') + q + QLatin1Char(')'), Ty::Unknown, Atom, type};
            }
            const Ex e = expr();
            expectSymbol(")");
            // The parentheses of the source are kept and make the result an Atom, so wrap() does
            // not add a second pair.
            return Ex{QLatin1Char('(') + e.s + QLatin1Char(')'), e.t, Atom, e.type};
        }
        // Met where an operand should start, "*" stands for all columns. Between two operands it
        // never gets here, because multiplicative() takes it.
        if (t.symbol("*")) {
            next();
            return Ex{QStringLiteral("*"), Ty::Unknown, Atom};
        }
        syntax();
    case Token::Kind::Word:
        if (t.word("NULL")) {
            next();
            return Ex{QStringLiteral("NULL"), Ty::Unknown, Atom};
        }
        if (t.word("CASE"))
            return caseExpr();
        if (t.word("CURRENT_TIMESTAMP")) {
            next();
            Ex e = em_.now();
            e.type = known(SqlType::Kind::DateTime);
            return e;
        }
        if (t.word("CURRENT_USER") || t.word("SESSION_USER") || t.word("SYSTEM_USER") || t.word("USER")) {
            next();
            return em_.user();
        }
        // A reserved word cannot be a column, but some are also functions: LEFT(x, 2) passes
        // because of the parenthesis that follows it.
        if (atReserved() && !atSymbol("(", 1))
            syntax();
        [[fallthrough]];
    case Token::Kind::Quoted:
    case Token::Kind::Temp: {
        const QStringList parts = multipartName();
        // The name is read whole before deciding: a parenthesis makes it a call, anything else a
        // column. A name ending in "*" is left as a column reference.
        if (atSymbol("(") && parts.last() != QLatin1String("*"))
            return functionCall(parts);
        return column(parts);
    }
    case Token::Kind::End:
        syntax();
    }
    syntax();
}

// Handles both forms: with no WHEN after CASE there is first a value to compare with.
Ex Parser::caseExpr()
{
    expectWord("CASE");
    QString s = QStringLiteral("CASE");
    if (!atWord("WHEN"))
        s += QLatin1Char(' ') + expr().s;
    Ty ty = Ty::Unknown;
    TypeRef type;
    bool first = true;
    while (acceptWord("WHEN")) {
        s += QStringLiteral(" WHEN ") + expr().s;
        expectWord("THEN");
        const Ex r = expr();
        s += QStringLiteral(" THEN ") + r.s;
        // A NULL branch fits every type, so it is passed over. The others must agree: THEN 1 ELSE
        // 'x' ends as Unknown, while THEN NULL ELSE 'x' is a text. Here "first" means that no
        // branch has settled the type yet, so ELSE may still be the one to do so.
        if (r.s != QLatin1String("NULL")) {
            ty = first ? r.t : (ty == r.t ? ty : Ty::Unknown);
            type = first ? r.type : node(TypeNode::Op::Either, type, r.type);
            first = false;
        }
    }
    if (acceptWord("ELSE")) {
        const Ex r = expr();
        s += QStringLiteral(" ELSE ") + r.s;
        if (r.s != QLatin1String("NULL")) {
            ty = first ? r.t : (ty == r.t ? ty : Ty::Unknown);
            type = first ? r.type : node(TypeNode::Op::Either, type, r.type);
        }
    }
    expectWord("END");
    return Ex{s + QStringLiteral(" END"), ty, Atom, type};
}

Ex Parser::column(const QStringList &parts)
{
    const QString qualifier = parts.size() >= 2 ? parts[parts.size() - 2] : QString();
    if (parts.size() >= 3 && !parts[parts.size() - 3].isEmpty() && parts[parts.size() - 3].compare(QLatin1String("dbo"), Qt::CaseInsensitive) != 0
        && parts.size() == 4)
        unsupported(QStringLiteral("coluna com nome de banco de dados"));
    const QString ref = columnRef(qualifier, parts.last(), scope_);
    // The type is recorded as a place in refs_ and not looked up, because the select list is read
    // before the FROM that tells which table the column belongs to.
    auto type = std::make_shared<TypeNode>();
    type->op = TypeNode::Op::Column;
    // columnRef() has just added this column to refs_, so its index is the last one. Nothing that
    // reads another column may come between the two.
    type->ref = int(refs_.size()) - 1;
    return Ex{ref, Ty::Unknown, Atom, type};
}

// The part may be a word or a string, but not a quoted identifier. It is returned in canonical
// form, and an unknown one stops the translation here, so the emitters receive listed parts alone.
QString Parser::datePart()
{
    const Token t = next();
    const QString part = datePartName(t.text);
    if (part.isEmpty() || !(t.is(Token::Kind::Word) || t.is(Token::Kind::String)))
        unsupported(QStringLiteral("parte de data ") + t.text);
    return part;
}

// Reads a type and returns it in upper case without spaces around the arguments: "decimal ( 10 , 2
// )" becomes "DECIMAL(10,2)". The class goes to ty when the caller passes one; null is allowed.
QString Parser::typeName(Ty *ty)
{
    const Token t = next();
    if (!(t.is(Token::Kind::Word) || t.is(Token::Kind::Quoted)))
        syntax();
    // the type is written as read: only a plain name may pass
    for (QChar c : t.text)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u' '))
            throw TranslationError(QStringLiteral("Tipo de dado inválido no comando SQL: ") + t.text);
    QString type = t.text.toUpper();
    // Two-word names are folded into their one-word equivalents before the arguments are read,
    // since in CHAR VARYING(20) the length follows the second word.
    if (type == QLatin1String("DOUBLE") && acceptWord("PRECISION"))
        type = QStringLiteral("FLOAT");
    if ((type == QLatin1String("CHAR") || type == QLatin1String("CHARACTER") || type == QLatin1String("NCHAR")) && acceptWord("VARYING"))
        type = type.startsWith(QLatin1Char('N')) ? QStringLiteral("NVARCHAR") : QStringLiteral("VARCHAR");
    if (acceptSymbol("(")) {
        QStringList args;
        do {
            const Token a = next();
            // MAX is accepted beside numbers for VARCHAR(MAX). No sign or expression is, so the
            // arguments can be written as read.
            if (!(a.is(Token::Kind::Number) || a.word("MAX")))
                syntax();
            args << a.text.toUpper();
        } while (acceptSymbol(","));
        expectSymbol(")");
        type += QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (ty)
        *ty = typeOf(type);
    return type;
}

// The closing parenthesis is tried first because expr() cannot read an empty list.
std::vector<Ex> Parser::arguments()
{
    std::vector<Ex> args;
    expectSymbol("(");
    if (acceptSymbol(")"))
        return args;
    do {
        args.push_back(expr());
    } while (acceptSymbol(","));
    expectSymbol(")");
    return args;
}

// The order of the tests matters. One-column table functions of the database come first, then the
// forms that read their own tokens, such as CAST(x AS type); the ordinary functions follow once
// arguments() has consumed the list. The schema's scalar functions are looked up last, so a
// built-in of the same name wins.
Ex Parser::functionCall(const QStringList &parts)
{
    const QString name = parts.last();
    const QString up = name.toUpper();
    auto argc = [&](const std::vector<Ex> &a, size_t lo, size_t hi) {
        if (a.size() < lo || a.size() > hi)
            throw TranslationError(QStringLiteral("Número de argumentos inválido para a função ") + name);
    };
    // a function of the database that returns one column, called as a value: the value of
    // its first row, read as a subquery so that it runs on the server too
    if (parts.size() <= 2 && (parts.size() == 1 || parts[0].compare(QLatin1String("dbo"), Qt::CaseInsensitive) == 0))
        if (const auto provided = names_.tableFunction(name)) {
            const auto columns = names_.tableFunctionColumns(provided->first);
            // A function with several columns has no single value. It is passed over before any
            // token is consumed, so the tests below still start at the parenthesis.
            if (columns.size() == 1) {
                // Both counts are taken before the arguments are read, so that they mark where the
                // references and scopes added by the arguments begin.
                const size_t refsBefore = refs_.size();
                const int scopesBefore = int(scopes_.size());
                const std::vector<Ex> args = arguments();
                if (int(args.size()) < provided->second)
                    throw TranslationError(QStringLiteral("An insufficient number of arguments were supplied for the procedure or function %1.")
                                               .arg(provided->first));
                if (int(args.size()) > provided->second)
                    throw TranslationError(QStringLiteral("Procedure or function %1 has too many arguments specified.").arg(provided->first));
                const QString source = providedFunctionSource(provided->first, args, refsBefore, scopesBefore, QString());
                const QString upper = columns.front().second.toUpper();
                const bool textual = upper.contains(QLatin1String("CHAR")) || upper.startsWith(QLatin1String("TEXT"));
                return Ex{QStringLiteral("(SELECT ") + quoteName(columns.front().first) + QStringLiteral(" FROM ") + source +
                              QStringLiteral(" LIMIT 1)"),
                          textual ? Ty::Text : Ty::Unknown, Atom, textual ? known(SqlType::Kind::Text) : TypeRef{}};
            }
        }
    // forms whose arguments are not plain expressions
    if (up == QLatin1String("CAST")) {
        expectSymbol("(");
        const Ex e = expr();
        expectWord("AS");
        Ty ty;
        const QString type = typeName(&ty);
        expectSymbol(")");
        return convertCall(type, ty, e, nullptr);
    }
    if (up == QLatin1String("CONVERT")) {
        expectSymbol("(");
        Ty ty;
        const QString type = typeName(&ty);
        expectSymbol(",");
        const Ex value = expr();
        std::optional<Ex> style;
        if (acceptSymbol(","))
            style = expr();
        expectSymbol(")");
        // The style goes by pointer, valid for this call alone. convertCall copies its text before
        // deferring anything.
        return convertCall(type, ty, value, style ? &*style : nullptr);
    }
    // The first argument is a bare word: read by expr(), "day" in DATEADD(day, 1, d) would become
    // a column.
    if (up == QLatin1String("DATEADD") || up == QLatin1String("DATEDIFF") || up == QLatin1String("DATEPART") || up == QLatin1String("DATENAME")) {
        expectSymbol("(");
        const QString part = datePart();
        std::vector<Ex> a;
        while (acceptSymbol(","))
            a.push_back(expr());
        expectSymbol(")");
        // The count leaves out the date part: DATEPART and DATENAME take one more operand, DATEADD
        // and DATEDIFF two.
        argc(a, up == QLatin1String("DATEPART") || up == QLatin1String("DATENAME") ? 1 : 2, up == QLatin1String("DATEPART") || up == QLatin1String("DATENAME") ? 1 : 2);
        const Ty ty = up == QLatin1String("DATEADD") ? Ty::Date : up == QLatin1String("DATENAME") ? Ty::Text : Ty::Number;
        const TypeRef type = up == QLatin1String("DATEADD") ? known(SqlType::Kind::DateTime)
                             : up == QLatin1String("DATENAME")  ? known(SqlType::Kind::Text)
                                                                : known(SqlType::Kind::Int, 10);
        return em_.date(up, part, a, ty, type);
    }
    if (up == QLatin1String("COUNT") || up == QLatin1String("COUNT_BIG") || up == QLatin1String("SUM") || up == QLatin1String("AVG")
        || up == QLatin1String("MIN") || up == QLatin1String("MAX")) {
        expectSymbol("(");
        QString inner;
        // ALL is the default, so it is consumed and not written. DISTINCT is kept in "inner",
        // which also serves below to refuse it together with OVER.
        if (acceptWord("DISTINCT"))
            inner = QStringLiteral("DISTINCT ");
        else
            acceptWord("ALL");
        Ex e = acceptSymbol("*") ? Ex{QStringLiteral("*")} : expr();
        expectSymbol(")");
        // Both counts run as the same function; what sets them apart is the type, 10 digits for
        // COUNT and 19 for COUNT_BIG, which matters when the result is divided by a decimal.
        const QString f = up == QLatin1String("COUNT_BIG") ? QStringLiteral("count") : up.toLower();
        const Ty ty = (up == QLatin1String("MIN") || up == QLatin1String("MAX")) ? e.t : Ty::Number;
        const TypeRef type = up.startsWith(QLatin1String("COUNT")) ? known(SqlType::Kind::Int, up == QLatin1String("COUNT") ? 10 : 19)
                             : up == QLatin1String("SUM")          ? node(TypeNode::Op::Sum, e.type)
                             : up == QLatin1String("AVG")          ? node(TypeNode::Op::Avg, e.type)
                                                                   : e.type;
        QString call = f + QLatin1Char('(') + inner + e.s + QLatin1Char(')');
        // For an aggregate the window is optional and needs no ORDER BY, unlike for the functions
        // in the next group.
        if (atWord("OVER")) {
            if (!inner.isEmpty())
                throw TranslationError(QStringLiteral("Use of DISTINCT is not allowed with the OVER clause."));
            call += QLatin1Char(' ') + over(false, up);
        }
        return Ex{call, ty, Atom, type};
    }
    // ranking and offset functions: SQLite runs them as the server does
    if (up == QLatin1String("ROW_NUMBER") || up == QLatin1String("RANK") || up == QLatin1String("DENSE_RANK")
        || up == QLatin1String("NTILE") || up == QLatin1String("LAG") || up == QLatin1String("LEAD")
        || up == QLatin1String("FIRST_VALUE") || up == QLatin1String("LAST_VALUE")) {
        const std::vector<Ex> a = arguments();
        const bool ranking = !(up == QLatin1String("LAG") || up == QLatin1String("LEAD") || up.endsWith(QLatin1String("_VALUE")));
        // The counts are checked before a.front() is read below: every function here that is not a
        // ranking one is sure to have at least one argument by then.
        if (up == QLatin1String("NTILE") || up.endsWith(QLatin1String("_VALUE")))
            argc(a, 1, 1);
        else if (ranking)
            argc(a, 0, 0);
        else
            argc(a, 1, 3);
        if (!atWord("OVER"))
            throw TranslationError(QStringLiteral("The function '%1' must have an OVER clause.").arg(up));
        Ex e = fn(up.toLower(), a, ranking ? Ty::Number : a.front().t, ranking ? known(SqlType::Kind::Int, 19) : a.front().type);
        // The window belongs to the call, so it is appended to its text and the whole remains an
        // Atom.
        e.s += QLatin1Char(' ') + over(true, up);
        return e;
    }

    const std::vector<Ex> a = arguments();
    // The class of the result and the least and greatest number of arguments. Ty::Unknown means
    // that the result takes the class and type of the first argument.
    struct Map { const char *tsql; Ty ty; size_t lo, hi; };
    static const Map maps[] = {
        {"GETDATE", Ty::Date, 0, 0},
        {"SYSDATETIME", Ty::Date, 0, 0},
        {"SCOPE_IDENTITY", Ty::Number, 0, 0},
        {"ISNULL", Ty::Unknown, 2, 2},
        {"COALESCE", Ty::Unknown, 2, 99},
        {"NULLIF", Ty::Unknown, 2, 2},
        {"LTRIM", Ty::Text, 1, 1},
        {"RTRIM", Ty::Text, 1, 1},
        {"TRIM", Ty::Text, 1, 1},
        {"STR", Ty::Text, 1, 3},
        {"LEN", Ty::Number, 1, 1},
        {"DATALENGTH", Ty::Number, 1, 1},
        {"SUBSTRING", Ty::Text, 3, 3},
        {"RIGHT", Ty::Text, 2, 2},
        {"UPPER", Ty::Text, 1, 1},
        {"LOWER", Ty::Text, 1, 1},
        {"REPLACE", Ty::Text, 3, 3},
        {"CHARINDEX", Ty::Number, 2, 3},
        {"REPLICATE", Ty::Text, 2, 2},
        {"REVERSE", Ty::Text, 1, 1},
        {"ABS", Ty::Number, 1, 1},
        {"FLOOR", Ty::Number, 1, 1},
        {"CEILING", Ty::Number, 1, 1},
        {"POWER", Ty::Number, 2, 2},
        {"SQRT", Ty::Number, 1, 1},
        {"SIGN", Ty::Number, 1, 1},
        {"ASCII", Ty::Number, 1, 1},
        {"UNICODE", Ty::Number, 1, 1},
        {"CHAR", Ty::Text, 1, 1},
        {"NCHAR", Ty::Text, 1, 1},
        {"OBJECT_ID", Ty::Number, 1, 2},
        {"ISNUMERIC", Ty::Number, 1, 1},
        {"ISDATE", Ty::Number, 1, 1},
        {"SUSER_SNAME", Ty::Text, 0, 1},
        {"USER_NAME", Ty::Text, 0, 1},
        {"DB_NAME", Ty::Text, 0, 1},
    };
    for (const Map &m : maps) {
        if (up == QLatin1String(m.tsql)) {
            argc(a, m.lo, m.hi);
            // the result has the type of the value these take (COALESCE: the widest of them)
            TypeRef type;
            if (up == QLatin1String("COALESCE")) {
                // Folds the types from the left. Since node() gives nothing for an unknown
                // operand, a single argument of unknown type leaves the whole COALESCE untyped.
                type = a.front().type;
                for (size_t i = 1; i < a.size(); ++i)
                    type = node(TypeNode::Op::Either, type, a[i].type);
            } else if (m.ty == Ty::Unknown || up == QLatin1String("ABS") || up == QLatin1String("FLOOR") || up == QLatin1String("CEILING")) {
                type = a.empty() ? TypeRef{} : a.front().type;
            } else if (m.ty == Ty::Text) {
                type = known(SqlType::Kind::Text);
            } else if (m.ty == Ty::Date) {
                // POWER and SQRT match none of these branches and stay untyped, as their result is
                // not an int; a division by them is then written plainly.
                type = known(SqlType::Kind::DateTime);
            } else if (m.ty == Ty::Number && up != QLatin1String("POWER") && up != QLatin1String("SQRT")) {
                type = known(SqlType::Kind::Int, 10);
            }
            Ex e = em_.call(up, a, m.ty == Ty::Unknown && !a.empty() ? a.front().t : m.ty);
            e.type = type;
            return e;
        }
    }
    if (up == QLatin1String("LEFT")) {
        argc(a, 2, 2);
        return em_.call(up, a, Ty::Text);
    }
    if (up == QLatin1String("SPACE")) {
        argc(a, 1, 1);
        return em_.call(up, a, Ty::Text);
    }
    if (up == QLatin1String("ROUND")) {
        argc(a, 2, 3);
        Ex e = em_.call(up, a, Ty::Number);
        e.type = a.front().type;
        return e;
    }
    if (up == QLatin1String("GETUTCDATE")) {
        argc(a, 0, 0);
        return em_.call(up, a, Ty::Date);
    }
    if (up == QLatin1String("YEAR") || up == QLatin1String("MONTH") || up == QLatin1String("DAY")) {
        argc(a, 1, 1);
        // The lower-case name of the function is itself the canonical part, so YEAR(d) reaches the
        // emitter as DATEPART with "year".
        return em_.date(QStringLiteral("DATEPART"), up.toLower(), a, Ty::Number, {});
    }
    if (up == QLatin1String("NEWID")) {
        argc(a, 0, 0);
        return em_.call(up, a, Ty::Text);
    }
    if (up == QLatin1String("FORMAT"))
        return formatCall(a);
    if (up == QLatin1String("IDENT_CURRENT") || up == QLatin1String("PATINDEX") || up == QLatin1String("OPENQUERY")
        || up == QLatin1String("OPENROWSET"))
        unsupported(up);
    // the database's own functions, spelled as the schema spells them
    const std::optional<QString> resolved = names_.function(name);
    // The type a function of the schema returns is not looked up, so its result is Unknown and "+"
    // beside it is left to the emitter's general form.
    if (resolved)
        return fn(em_.databaseFunction(quoteName(*resolved)), a, Ty::Unknown);
    // An unknown name is refused here only if the schema claims to list every function. Otherwise
    // the call is written with the best spelling available, and the engine has the last word.
    if (names_.knowsAllFunctions())
        throw TranslationError(QStringLiteral("'%1' is not a recognized built-in function name.").arg(name));
    return fn(quoteName(names_.userFunction(name).value_or(name)), a, Ty::Unknown);
}

}

namespace db::tsql::detail {

// Stores a function that will yield a piece of text and returns a marker holding its index: the
// first gives "f0" between kRefOpen and kRefClose. The text a function yields may hold earlier
// markers, since its captured operands do: in a / b / c the outer division contains the inner
// one's. The functions capture this, so they must not outlive the parser.
QString Parser::deferred(std::function<QString()> f)
{
    deferred_.push_back(std::move(f));
    return kRefOpen + QLatin1Char('f') + QString::number(deferred_.size() - 1) + kRefClose;
}

// Evaluates a type tree bottom up. It has to run after the column references are bound, which is
// why it is called from deferred functions. An empty SqlType means unknown, and the callers then
// keep the plain form.
SqlType Parser::resolvedType(const TypeRef &t) const
{
    using K = SqlType::Kind;
    using O = TypeNode::Op;
    if (!t)
        return {};
    switch (t->op) {
    case O::Known:
        return t->known;
    case O::Column: {
        if (t->ref < 0 || size_t(t->ref) >= refs_.size())
            return {};
        const auto [binding, column] = bindingOf(refs_[size_t(t->ref)]);
        if (!binding)
            return {};
        if (binding->derived) {
            // the type of the derived table's column, itself resolved: bounded, as derived
            // tables nest as deep as the statement does
            const QString wanted = fold(column);
            for (const DerivedColumn &c : *binding->derived)
                if (!c.name.isEmpty() && fold(c.name) == wanted) {
                    // A derived table's column may come from another derived table, and each step
                    // starts a new tree, so the limit on a node's depth does not bound it. Past
                    // the limit the type is simply unknown.
                    if (typeDepth_ > 8)
                        return {};
                    // Counts the level back down on every way out, so that the columns resolved
                    // next start from the right depth.
                    struct Deeper {
                        int &depth;
                        explicit Deeper(int &d) : depth(++d) {}
                        ~Deeper() { --depth; }
                    } deeper(typeDepth_);
                    return resolvedType(c.type);
                }
            return {};
        }
        const auto declared = names_.columnType(binding->database, binding->table, column);
        return declared ? declaredType(*declared) : SqlType{};
    }
    case O::Add: {
        const SqlType a = resolvedType(t->l), b = resolvedType(t->r);
        if (numeric(a) && numeric(b))
            return arithmetic(O::Add, a, b);
        // Two numbers were dealt with above. DateTime plus a number keeps the date's type, so that
        // a further conversion to text uses a date's style.
        if (a.kind == K::DateTime && numeric(b))
            return a;   // a date moved by days
        if (a.kind == K::Text && b.kind == K::Text)
            return a;
        return {};
    }
    case O::Mul:
    case O::Div:
    case O::Mod:
        return arithmetic(t->op, resolvedType(t->l), resolvedType(t->r));
    case O::Sum: {
        const SqlType a = resolvedType(t->l);
        // A total may need more whole digits than its terms, so the precision is widened to the
        // limit and the scale kept: the sum of a NUMERIC(15,2) column is NUMERIC(38,2).
        if (a.kind == K::Decimal)
            return {K::Decimal, 38, a.s};
        return numeric(a) ? a : SqlType{};
    }
    case O::Avg: {
        // the server's AVG of ints is an int; of decimals, at least six decimals
        const SqlType a = resolvedType(t->l);
        if (a.kind == K::Decimal)
            return {K::Decimal, 38, std::max(a.s, 6)};
        return numeric(a) ? a : SqlType{};
    }
    case O::Either: {
        const SqlType a = resolvedType(t->l), b = resolvedType(t->r);
        // Branches of the same kind, other than decimals, take the wider precision. Mixed numbers
        // and two decimals use the rule of addition, whose result holds either: NUMERIC(10,2) with
        // NUMERIC(5,3) gives NUMERIC(12,3).
        if (numeric(a) && numeric(b))
            return a.kind == b.kind && a.kind != K::Decimal ? SqlType{a.kind, std::max(a.p, b.p), 0} : arithmetic(O::Add, a, b);
        return a.kind == b.kind ? a : SqlType{};
    }
    }
    return {};
}

// Writes the division plainly and, where both operands have a type tree, puts a marker in its
// place. An operand of unknown type settles it at once, as no later step could tell more.
Ex Parser::divide(const Ex &l, const QString &o, const Ex &r)
{
    const TypeNode::Op kind = o == QLatin1String("/") ? TypeNode::Op::Div : TypeNode::Op::Mod;
    Ex plain = op(l, o, r, MulLevel, Ty::Number);
    plain.type = node(kind, l.type, r.type);
    if (!l.type || !r.type)
        return plain;
    // SQLite divides two integers as integers, and a whole NUMERIC is stored as one: where the
    // declared types make it a decimal division, the helper divides at the server's scale
    Ex e = plain;
    // The operands are captured by value because the caller's are gone when this runs. The
    // strength stays MulLevel whichever text is chosen, so the emitter's decimal form must bind at
    // least as tightly.
    e.s = deferred([this, l, r, kind, text = plain.s] {
        const SqlType result = arithmetic(kind, resolvedType(l.type), resolvedType(r.type));
        // Ints and floats keep the plain operator. A NUMERIC(10,2) column by the literal 3 goes to
        // the helper with scale 6, a money by an int with scale 4.
        if (result.kind != SqlType::Kind::Decimal && result.kind != SqlType::Kind::Money)
            return text;
        return em_.decimalDivision(l, r, kind == TypeNode::Op::Mod, result.s);
    });
    return e;
}

Ex Parser::sum(const Ex &l, const Ex &r, Ty ty, bool minus)
{
    // This first call, made without declared types, serves as the fallback and also fixes the
    // class and strength of the result. The deferred call replaces the text alone, so the text it
    // returns must suit that same strength.
    Ex e = minus ? em_.minus(l, r, ty, {}, {}) : em_.plus(l, r, ty, {}, {});
    if (!l.type || !r.type)
        return e;
    // the declared types may tell what the operands do not
    e.s = deferred([this, l, r, ty, minus] {
        const SqlType a = resolvedType(l.type), b = resolvedType(r.type);
        return (minus ? em_.minus(l, r, ty, a, b) : em_.plus(l, r, ty, a, b)).s;
    });
    return e;
}

// CAST and CONVERT meet here. The target is known even when the value is not, so CAST(@x AS
// NUMERIC(10,2)) / 3 can still be recognised as a decimal division.
Ex Parser::convertCall(const QString &type, Ty ty, const Ex &value, const Ex *style)
{
    const SqlType target = declaredType(type);
    const QString styleText = style ? style->s : QString();
    Ex plain{em_.convert(type, value, styleText, {}), ty, Atom, known(target.kind, target.p, target.s)};
    if (!value.type)
        return plain;
    // a date, a money and a decimal are converted as their declared type makes them: to text,
    // the default style of a date and the scale of a decimal
    Ex e = plain;
    // The style is captured as text, since the pointer received does not outlast the call.
    e.s = deferred([this, type, value, styleText] { return em_.convert(type, value, styleText, resolvedType(value.type)); });
    return e;
}

namespace {

// The text of a literal as written, none for anything else.
std::optional<QString> literalText(const Ex &e)
{
    const QString &s = e.s;
    // The size test keeps a lone quote from passing as both the opening and the closing one.
    if (s.size() < 2 || !s.startsWith(QLatin1Char('\'')) || !s.endsWith(QLatin1Char('\'')))
        return std::nullopt;
    QString inner = s.mid(1, s.size() - 2);
    // A text that starts and ends with quotes may still be an expression: 'a' || 'b' has single
    // quotes inside and is refused. In 'it''s' the inner quotes come in a pair, so it passes and
    // yields it's.
    if (inner.contains(QRegularExpression(QStringLiteral("(^|[^'])'($|[^'])"))))
        return std::nullopt;
    return inner.replace(QLatin1String("''"), QLatin1String("'"));
}

}

// Checks what can be checked while parsing. A pattern or culture that is not a plain literal gives
// no text here, and goes on to the emitter unchecked.
Ex Parser::formatCall(const std::vector<Ex> &a)
{
    if (a.size() < 2 || a.size() > 3)
        throw TranslationError(QStringLiteral("Número de argumentos inválido para a função FORMAT"));
    // a pattern written in the statement is checked now; one bound as a parameter when run
    if (const auto pattern = literalText(a[1]); pattern && !formatPatternKnown(*pattern))
        throw TranslationError(QStringLiteral("FORMAT: o padrão '%1' não é suportado").arg(*pattern));
    if (a.size() == 3)
        if (const auto culture = literalText(a[2]); culture && !formatCultureKnown(*culture))
            throw TranslationError(QStringLiteral("FORMAT: a cultura '%1' não é suportada").arg(*culture));
    Ex e = em_.call(QStringLiteral("FORMAT"), a, Ty::Text);
    e.type = known(SqlType::Kind::Text);
    return e;
}

// Reads a window after its function's arguments. "ordered" makes ORDER BY compulsory, as for
// ROW_NUMBER or LAG; the function's name is used in the messages alone.
QString Parser::over(bool ordered, const QString &function)
{
    expectWord("OVER");
    expectSymbol("(");
    QStringList parts;
    if (acceptWord("PARTITION")) {
        expectWord("BY");
        QStringList by;
        do {
            by << expr().s;
        } while (acceptSymbol(","));
        parts << QStringLiteral("PARTITION BY ") + by.join(QStringLiteral(", "));
    }
    // Only looked at, not consumed, because orderBy() reads the clause from its first word. The
    // answer is kept, as the frame below depends on it too.
    const bool hasOrder = atWord("ORDER");
    if (hasOrder)
        parts << QStringLiteral("ORDER BY ") + orderBy();
    else if (ordered)
        throw TranslationError(QStringLiteral("The function '%1' must have an OVER clause with ORDER BY.").arg(function));
    if (atWord("ROWS") || atWord("RANGE")) {
        const bool range = atWord("RANGE");
        QString frame = next().text.toUpper();
        // A frame is counted along the window's order, so it is refused without ORDER BY even for
        // an aggregate, which could otherwise do without one.
        if (!hasOrder)
            throw TranslationError(QStringLiteral("The function '%1' must have an OVER clause with ORDER BY.").arg(function));
        // Reads one end of the frame. It is called twice after BETWEEN and once for the short
        // form, as in ROWS 2 PRECEDING.
        auto bound = [&] {
            if (acceptWord("UNBOUNDED")) {
                if (acceptWord("PRECEDING"))
                    return QStringLiteral("UNBOUNDED PRECEDING");
                expectWord("FOLLOWING");
                return QStringLiteral("UNBOUNDED FOLLOWING");
            }
            if (acceptWord("CURRENT")) {
                expectWord("ROW");
                return QStringLiteral("CURRENT ROW");
            }
            const Token n = next();
            // The offset must be a literal without a decimal point and not hexadecimal. Variables
            // and expressions are refused, since the token is copied to the output as it stands.
            if (!n.is(Token::Kind::Number) || n.text.contains(QLatin1Char('.')) || n.text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
                syntax();
            // Checked after the two word forms have returned, so RANGE still accepts UNBOUNDED and
            // CURRENT ROW and fails on a number.
            if (range)
                throw TranslationError(QStringLiteral("RANGE is only supported with UNBOUNDED and CURRENT ROW window frame delimiters."));
            if (acceptWord("PRECEDING"))
                return n.text + QStringLiteral(" PRECEDING");
            expectWord("FOLLOWING");
            return n.text + QStringLiteral(" FOLLOWING");
        };
        if (acceptWord("BETWEEN")) {
            frame += QStringLiteral(" BETWEEN ") + bound();
            expectWord("AND");
            frame += QStringLiteral(" AND ") + bound();
        } else {
            frame += QLatin1Char(' ') + bound();
        }
        parts << frame;
    }
    expectSymbol(")");
    return QStringLiteral("OVER (") + parts.join(QLatin1Char(' ')) + QLatin1Char(')');
}

}
