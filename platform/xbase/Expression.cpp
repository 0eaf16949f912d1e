/*
 * Turns the text of a dBASE-style expression into a tree of typed nodes and evaluates that tree on
 * the tables' current records. The parser reads one token ahead and descends from .OR. to
 * constants, fields and calls, fixing each node's type, length and decimals as it goes. Operands
 * that don't fit are thus refused before a record is read, and evaluation can trust the types.
 * Field nodes keep a pointer to their table, so one Expression gives a new value whenever the
 * record moves. The workspace and its tables must outlive it.
 */
#include "platform/xbase/Expression.h"
#include "platform/xbase/Error.h"
#include "platform/xbase/Expression_p.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace xbase {

using detail::Node;
using NodePtr = std::shared_ptr<const Node>;

namespace {

// The width given to the result of arithmetic, whatever the operands' widths, and the most a
// number's sign or literal can reach.
constexpr int kComputedWidth = 20;
// A memo reads as text of at most this many characters.
constexpr int kMemoLength = 255;

// ---- nodes -----------------------------------------------------------------------------

struct Constant : Node {
    Value v;
    Value evaluate(const Workspace &) const override { return v; }
};

// Holds the table without owning it and reads the field afresh at each evaluation, from whatever
// record is current then.
struct FieldRef : Node {
    const Table *table = nullptr;
    int index = 0;
    char fieldType = Character;

    Value evaluate(const Workspace &) const override
    {
        // Must agree with the switch in parseName(): a type with no case here gives text, and
        // there it is declared as text. The operators go by the declared type.
        switch (fieldType) {
        case Numeric: return Value::numeric(readNumber(table->fieldText(index)));
        case Date: return Value::dateValue(storageToDate(table->fieldText(index)));
        case Memo: return Value::character(table->memo(index).left(kMemoLength));
        default: return Value::character(table->fieldText(index));
        }
    }
};

enum class Op { Add, Sub, Mul, Div, Eq, Exact, Ne, Lt, Gt, Le, Ge, And, Or, Not, Neg };

// The shorter text is padded with blanks, so "AB" equals "AB  ". The order is by character code,
// and upper and lower case differ.
int compareText(QString a, QString b)
{
    const qsizetype n = std::max(a.size(), b.size());
    a = a.leftJustified(n, u' ');
    b = b.leftJustified(n, u' ');
    return a.compare(b);
}

// Needs nothing but "<", so numbers, logicals and dates can share it.
template <typename T> int compareValues(const T &a, const T &b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Looks at the type of the left value alone: the parser has already refused operands of different
// types.
int compare(const Value &a, const Value &b)
{
    switch (a.type) {
    case Type::Numeric: return compareValues(a.number, b.number);
    case Type::Date:
        // A blank date comes before every date.
        if (!a.date.isValid() || !b.date.isValid())
            return compareValues(a.date.isValid(), b.date.isValid());
        return compareValues(a.date, b.date);
    case Type::Logical: return compareValues(a.logical, b.logical);
    default: return compareText(a.text, b.text);
    }
}

// "=" on texts: the left one begins with the right one (dBASE's SET EXACT OFF).
bool equalPrefix(const Value &a, const Value &b)
{
    if (a.type != Type::Character)
        return compare(a, b) == 0;
    // The left text is cut to the right one's length: "ABC" = "AB" is true, "AB" = "ABC" is false,
    // and an empty right side matches any text.
    return compareText(a.text.left(b.text.size()), b.text) == 0;
}

struct Unary : Node {
    Op op = Op::Not;
    NodePtr child;

    Value evaluate(const Workspace &ws) const override
    {
        const Value v = child->evaluate(ws);
        if (op == Op::Not)
            return Value::boolean(!v.logical);
        // The parser builds this node for .NOT. and for the minus sign, so what is not the first
        // is the second.
        return Value::numeric(-v.number);
    }
};

// The parser has checked the operands' types, so evaluate() uses them just to choose among the
// meanings of "+" and "-".
struct Binary : Node {
    Op op = Op::Add;
    NodePtr left, right;

    Value evaluate(const Workspace &ws) const override
    {
        if (op == Op::And) { // the right side is not evaluated when the left decides
            if (!left->evaluate(ws).logical)
                return Value::boolean(false);
            return Value::boolean(right->evaluate(ws).logical);
        }
        if (op == Op::Or) {
            if (left->evaluate(ws).logical)
                return Value::boolean(true);
            return Value::boolean(right->evaluate(ws).logical);
        }
        const Value a = left->evaluate(ws);
        const Value b = right->evaluate(ws);
        switch (op) {
        case Op::Add:
            if (a.type == Type::Character)
                return Value::character(a.text + b.text);
            // Days are rounded to whole ones, so a date + 1.5 is two days later. A blank date
            // stays blank.
            if (a.type == Type::Date)
                return Value::dateValue(a.date.isValid() ? a.date.addDays(qint64(std::llround(b.number))) : QDate());
            if (b.type == Type::Date)
                return Value::dateValue(b.date.isValid() ? b.date.addDays(qint64(std::llround(a.number))) : QDate());
            return Value::numeric(a.number + b.number);
        case Op::Sub:
            if (a.type == Type::Character) {
                // "-" on texts moves the left one's trailing blanks to the end: "AB  " - "CD"
                // gives "ABCD  ". The total stays 6, the sum of both lengths, as parseSum()
                // declares it.
                qsizetype fim = a.text.size();
                while (fim > 0 && a.text[fim - 1] == u' ')
                    --fim;
                return Value::character(a.text.left(fim) + b.text + QString(a.text.size() - fim, u' '));
            }
            // Must come before the next case, which would take the right side for a number of
            // days. The result is positive when the left date is the later one, and 0 when either
            // is blank.
            if (a.type == Type::Date && b.type == Type::Date)
                return Value::numeric(a.date.isValid() && b.date.isValid() ? double(b.date.daysTo(a.date)) : 0.0);
            if (a.type == Type::Date)
                return Value::dateValue(a.date.isValid() ? a.date.addDays(-qint64(std::llround(b.number))) : QDate());
            return Value::numeric(a.number - b.number);
        case Op::Mul: return Value::numeric(a.number * b.number);
        case Op::Div: return Value::numeric(a.number / b.number); // by zero: not finite, printed as asterisks
        case Op::Eq: return Value::boolean(equalPrefix(a, b));
        case Op::Ne: return Value::boolean(!equalPrefix(a, b));
        // Unlike "=", the left text is not cut, so "ABC" == "AB" is false; trailing blanks still
        // don't count.
        case Op::Exact: return Value::boolean(compare(a, b) == 0);
        case Op::Lt: return Value::boolean(compare(a, b) < 0);
        case Op::Gt: return Value::boolean(compare(a, b) > 0);
        case Op::Le: return Value::boolean(compare(a, b) <= 0);
        case Op::Ge: return Value::boolean(compare(a, b) >= 0);
        default: return Value::boolean(false);
        }
    }
};

struct Call : Node {
    Function function; // a copy: the table may grow and move its entries after the parse
    Signature signature;
    std::vector<NodePtr> args;

    Value evaluate(const Workspace &ws) const override
    {
        // All arguments are evaluated before the body runs, unlike the right side of .AND. and
        // .OR., which may be left out.
        std::vector<Value> valores;
        valores.reserve(args.size());
        for (const NodePtr &a : args)
            valores.push_back(a->evaluate(ws));
        Value r = function.body(valores, signature, ws);
        // Keeps the promise made at parse time: the text is never longer than the length the
        // enclosing nodes counted on. A shorter one is not padded.
        if (r.type == Type::Character && r.text.size() > signature.length)
            r.text.truncate(signature.length);
        return r;
    }
};

// ---- tokens ----------------------------------------------------------------------------

enum class Tok { End, Number, String, Name, Arrow, LParen, RParen, Comma, Op, True, False };

// A fresh token is already the end of the text, which is why next() can return at once when
// nothing is left. The position counts from 0.
struct Token {
    Tok kind = Tok::End;
    QString text;
    qsizetype pos = 0;
};

// Each level of precedence has its method, from the loosest: .OR., .AND., .NOT., comparison, sum,
// product, sign, primary. A method starts with its first token already in tok_ and leaves there
// the first token it did not use. Breaking that rule in one method misleads all its callers.
class Parser {
public:
    Parser(const QString &text, const Workspace &ws, const Table *context, int line, const FunctionTable &functions)
        : text_(text), ws_(ws), context_(context), line_(line), functions_(functions)
    {
        // Reads the first token, so a text that starts with a bad character already throws from
        // the constructor.
        next();
    }

    NodePtr parseAll()
    {
        if (tok_.kind == Tok::End)
            fail("expressão vazia");
        NodePtr n = parseOr();
        // Without this test "A B" would pass as A and the rest would be dropped in silence.
        if (tok_.kind != Tok::End)
            fail("sobra texto");
        return n;
    }

private:
    [[noreturn]] void fail(const QString &why) const
    {
        // The position is that of the current token, counted from 1. Operand types are checked
        // after both sides are read, so such an error points just past them.
        throw ExpressionError(line_, QStringLiteral("%1 na posição %2").arg(why).arg(tok_.pos + 1));
    }

    // Word operators compare in upper case, because next() stores its own spelling and not the one
    // typed.
    bool isOp(const char *op) const { return tok_.kind == Tok::Op && tok_.text == QLatin1String(op); }

    // Every level of the parser's recursion, and every node's height, stays within the limit:
    // a layout can't exhaust the stack while its expression is read, evaluated or freed.
    struct Level {
        Parser &p;
        explicit Level(Parser &parser) : p(parser)
        {
            // When this throws, the destructor does not run and depth_ stays raised; that does no
            // harm, as the exception ends the parse.
            if (++p.depth_ > kMaxExpressionDepth)
                p.tooDeep();
        }
        ~Level() { --p.depth_; }
    };
    [[noreturn]] void tooDeep() const
    {
        throw ExpressionLimitError(line_, QStringLiteral("expressão aninhada demais (mais de %1 níveis)").arg(kMaxExpressionDepth));
    }
    // Sets a node one level above its tallest child. Counting the recursion is not enough: a sum
    // of a thousand terms is read by a loop, yet each term puts the tree one level deeper on the
    // left, and evaluating or freeing it recurses that far.
    template <typename N> std::shared_ptr<N> grown(std::shared_ptr<N> n, std::initializer_list<const Node *> children) const
    {
        for (const Node *c : children)
            n->height = std::max(n->height, c->height + 1);
        if (n->height > kMaxExpressionDepth)
            tooDeep();
        return n;
    }

    void next()
    {
        const qsizetype n = text_.size();
        while (pos_ < n && text_[pos_].isSpace())
            ++pos_;
        tok_ = Token{};
        // Taken after the blanks, so that an error points at the token itself.
        tok_.pos = pos_;
        if (pos_ >= n)
            return;
        const QChar c = text_[pos_];
        // A dot starts a number just when a digit follows: ".5" is one, while ".T." goes on to the
        // word operators.
        if (c.isDigit() || (c == u'.' && pos_ + 1 < n && text_[pos_ + 1].isDigit())) {
            qsizetype j = pos_;
            bool ponto = false;
            // A dot is taken once and needs a digit after it, so "1.AND." splits into 1 and .AND.
            // instead of losing the operator's dot. A sign is not part of the number; parseUnary()
            // handles it.
            while (j < n && (text_[j].isDigit() || (text_[j] == u'.' && !ponto && j + 1 < n && text_[j + 1].isDigit()))) {
                if (text_[j] == u'.')
                    ponto = true;
                ++j;
            }
            tok_.kind = Tok::Number;
            tok_.text = text_.mid(pos_, j - pos_);
            pos_ = j;
            return;
        }
        if (c == u'"' || c == u'\'') {
            // The text ends at the same quote that opened it, so the other kind may stand inside.
            // There is no escape, and two quotes in a row are an empty text.
            const qsizetype fim = text_.indexOf(c, pos_ + 1);
            if (fim < 0)
                fail("texto sem fim");
            tok_.kind = Tok::String;
            tok_.text = text_.mid(pos_ + 1, fim - pos_ - 1);
            pos_ = fim + 1;
            return;
        }
        if (c.isLetter() || c == u'_') {
            qsizetype j = pos_;
            while (j < n && (text_[j].isLetterOrNumber() || text_[j] == u'_'))
                ++j;
            tok_.kind = Tok::Name;
            tok_.text = text_.mid(pos_, j - pos_);
            pos_ = j;
            return;
        }
        if (c == u'.') {
            static const char *const palavras[] = {".AND.", ".OR.", ".NOT.", ".T.", ".F."};
            for (const char *p : palavras) {
                const QLatin1String w(p);
                if (text_.mid(pos_, w.size()).compare(w, Qt::CaseInsensitive) == 0) {
                    pos_ += w.size();
                    tok_.text = w;
                    tok_.kind = w == QLatin1String(".T.") ? Tok::True : w == QLatin1String(".F.") ? Tok::False : Tok::Op;
                    return;
                }
            }
            fail("operador desconhecido");
        }
        // The longer operators come first: with "<" ahead of "<=" the token would end too early,
        // and with "-" ahead of "->" an alias would read as a subtraction.
        static const char *const operadores[] = {"->", "==", "<>", "!=", "<=", ">=", "=", "#", "<", ">", "+", "-", "*", "/"};
        for (const char *p : operadores) {
            const QLatin1String o(p);
            if (text_.mid(pos_, o.size()) == o) {
                pos_ += o.size();
                tok_.text = o;
                tok_.kind = o == QLatin1String("->") ? Tok::Arrow : Tok::Op;
                return;
            }
        }
        if (c == u'(' || c == u')' || c == u',') {
            tok_.kind = c == u'(' ? Tok::LParen : c == u')' ? Tok::RParen : Tok::Comma;
            tok_.text = c;
            ++pos_;
            return;
        }
        fail(QStringLiteral("caractere \"%1\" inesperado").arg(c));
    }

    NodePtr logical(Op op, NodePtr l, NodePtr r) const
    {
        // The height is taken while l and r still hold their nodes; the moves below empty them.
        auto b = grown(std::make_shared<Binary>(), {l.get(), r.get()});
        b->type = Type::Logical;
        b->length = 1;
        b->op = op;
        b->left = std::move(l);
        b->right = std::move(r);
        return b;
    }

    NodePtr parseOr()
    {
        // Parentheses and call arguments come back in through here, so this one count limits how
        // deep both can nest.
        const Level level(*this);
        NodePtr l = parseAnd();
        while (isOp(".OR.")) {
            next();
            NodePtr r = parseAnd();
            if (l->type != Type::Logical || r->type != Type::Logical)
                fail(".OR. entre valores que não são lógicos");
            l = logical(Op::Or, l, r);
        }
        return l;
    }

    // Binds tighter than .OR., so A .OR. B .AND. C is A .OR. (B .AND. C).
    NodePtr parseAnd()
    {
        NodePtr l = parseNot();
        while (isOp(".AND.")) {
            next();
            NodePtr r = parseNot();
            if (l->type != Type::Logical || r->type != Type::Logical)
                fail(".AND. entre valores que não são lógicos");
            l = logical(Op::And, l, r);
        }
        return l;
    }

    // Stands above the comparisons, so .NOT. A = B negates the whole comparison. The level is
    // counted just when the operator is there, as that is when the method calls itself.
    NodePtr parseNot()
    {
        if (!isOp(".NOT."))
            return parseComparison();
        const Level level(*this);
        next();
        NodePtr c = parseNot();
        if (c->type != Type::Logical)
            fail(".NOT. de um valor que não é lógico");
        auto u = grown(std::make_shared<Unary>(), {c.get()});
        u->type = Type::Logical;
        u->length = 1;
        u->op = Op::Not;
        u->child = std::move(c);
        return u;
    }

    NodePtr parseComparison()
    {
        NodePtr l = parseSum();
        static const std::pair<const char *, Op> comparacoes[] = {{"==", Op::Exact}, {"=", Op::Eq}, {"<>", Op::Ne},
                                                                   {"#", Op::Ne},     {"!=", Op::Ne}, {"<", Op::Lt},
                                                                   {">", Op::Gt},     {"<=", Op::Le}, {">=", Op::Ge}};
        // Comparisons chain from the left: A = B = C compares the logical result of A = B with C,
        // and so is refused unless C is logical.
        for (;;) {
            const Op *achado = nullptr;
            for (const auto &[texto, op] : comparacoes)
                if (isOp(texto))
                    achado = &op;
            if (!achado)
                return l;
            const Op op = *achado;
            next();
            NodePtr r = parseSum();
            // Types must match exactly; nothing is converted, so a number is never compared with
            // its digits.
            if (l->type != r->type)
                fail("comparação entre tipos diferentes");
            if (l->type == Type::Logical && op != Op::Eq && op != Op::Ne && op != Op::Exact)
                fail("valores lógicos só se comparam por igualdade");
            l = logical(op, l, r);
        }
    }

    NodePtr parseSum()
    {
        NodePtr l = parseProduct();
        while (isOp("+") || isOp("-")) {
            const Op op = isOp("+") ? Op::Add : Op::Sub;
            next();
            NodePtr r = parseProduct();
            auto b = grown(std::make_shared<Binary>(), {l.get(), r.get()});
            b->op = op;
            // The pairs of types accepted here are the ones Binary::evaluate() can work out; one
            // added in one place needs its case in the other. A date may be added to a number, but
            // not taken from it.
            const Type a = l->type, c = r->type;
            if (a == Type::Character && c == Type::Character) {
                b->type = Type::Character;
                b->length = l->length + r->length;
            } else if (a == Type::Numeric && c == Type::Numeric) {
                b->type = Type::Numeric;
                b->length = kComputedWidth;
                // The finer operand decides: 1.5 + 2.25 keeps two decimals.
                b->decimals = std::max(l->decimals, r->decimals);
            } else if (a == Type::Date && c == Type::Numeric) {
                b->type = Type::Date;
                b->length = 8;
            } else if (op == Op::Add && a == Type::Numeric && c == Type::Date) {
                b->type = Type::Date;
                b->length = 8;
            } else if (op == Op::Sub && a == Type::Date && c == Type::Date) {
                b->type = Type::Numeric;
                b->length = kComputedWidth;
            } else {
                fail(op == Op::Add ? QStringLiteral("soma de tipos incompatíveis") : QStringLiteral("subtração de tipos incompatíveis"));
            }
            b->left = std::move(l);
            b->right = std::move(r);
            // The result becomes the next left side, so 10 - 3 - 2 is (10 - 3) - 2.
            l = b;
        }
        return l;
    }

    NodePtr parseProduct()
    {
        NodePtr l = parseUnary();
        while (isOp("*") || isOp("/")) {
            const Op op = isOp("*") ? Op::Mul : Op::Div;
            next();
            NodePtr r = parseUnary();
            if (l->type != Type::Numeric || r->type != Type::Numeric)
                fail("multiplicação ou divisão de valores que não são números");
            auto b = grown(std::make_shared<Binary>(), {l.get(), r.get()});
            b->op = op;
            b->type = Type::Numeric;
            b->length = kComputedWidth;
            // A product adds the decimals up to 15: 1.25 * 0.5 has three. A quotient has at least
            // two, so 1 / 3 does not print as a whole number.
            b->decimals = op == Op::Mul ? std::min(l->decimals + r->decimals, 15) : std::max({l->decimals, r->decimals, 2});
            b->left = std::move(l);
            b->right = std::move(r);
            l = b;
        }
        return l;
    }

    // A sign binds tighter than "*", and signs may follow one another, each costing a level.
    NodePtr parseUnary()
    {
        if (isOp("+") || isOp("-")) {
            const Level level(*this);
            const bool menos = isOp("-");
            next();
            NodePtr c = parseUnary();
            if (c->type != Type::Numeric)
                fail("sinal antes de um valor que não é número");
            // A plus changes nothing and leaves no node.
            if (!menos)
                return c;
            // A negative constant stays a constant, for the lengths of STR and the others.
            if (auto k = std::dynamic_pointer_cast<const Constant>(c)) {
                // Nodes are shared and const, so the sign goes into a copy. The minus takes one
                // more place: 12.5 has length 4 and -12.5 has 5.
                auto n = std::make_shared<Constant>(*k);
                n->v.number = -n->v.number;
                n->length = std::min(n->length + 1, kComputedWidth);
                return n;
            }
            auto u = grown(std::make_shared<Unary>(), {c.get()});
            u->op = Op::Neg;
            u->type = Type::Numeric;
            u->length = std::min(c->length + 1, kComputedWidth);
            u->decimals = c->decimals;
            u->child = std::move(c);
            return u;
        }
        return parsePrimary();
    }

    NodePtr parsePrimary()
    {
        switch (tok_.kind) {
        case Tok::Number: {
            auto k = std::make_shared<Constant>();
            k->type = Type::Numeric;
            k->v = Value::numeric(tok_.text.toDouble());
            // Width and decimals come from the digits as typed, not from the value: "12.50" has
            // length 5 and two decimals, and "007" has length 3.
            k->length = int(std::min<qsizetype>(tok_.text.size(), kComputedWidth));
            const qsizetype ponto = tok_.text.indexOf(u'.');
            k->decimals = ponto < 0 ? 0 : int(tok_.text.size() - ponto - 1);
            next();
            return k;
        }
        case Tok::String: {
            auto k = std::make_shared<Constant>();
            k->v = Value::character(tok_.text);
            k->length = int(tok_.text.size());
            next();
            return k;
        }
        case Tok::True:
        case Tok::False: {
            auto k = std::make_shared<Constant>();
            k->type = Type::Logical;
            k->length = 1;
            k->v = Value::boolean(tok_.kind == Tok::True);
            next();
            return k;
        }
        case Tok::LParen: {
            next();
            // Parentheses leave no node of their own; the grouping lives in the shape of the tree.
            NodePtr n = parseOr();
            if (tok_.kind != Tok::RParen)
                fail("falta \")\"");
            next();
            return n;
        }
        case Tok::Name: return parseName();
        default: fail(tok_.kind == Tok::End ? QStringLiteral("fim inesperado") : QStringLiteral("\"%1\" inesperado").arg(tok_.text));
        }
    }

    // The token after the name tells what it is: "(" a function, "->" an alias with its field to
    // follow, anything else a field of the context table.
    NodePtr parseName()
    {
        const QString nome = tok_.text;
        next();
        if (tok_.kind == Tok::LParen)
            return parseCall(nome);
        const Table *tabela = context_;
        QString campo = nome;
        if (tok_.kind == Tok::Arrow) {
            next();
            if (tok_.kind != Tok::Name)
                fail("falta o campo depois de \"->\"");
            tabela = ws_.find(nome);
            if (!tabela)
                fail(QStringLiteral("alias \"%1\" desconhecido").arg(nome));
            campo = tok_.text;
            next();
        }
        // Without a context table a bare name can't be a field, so it is refused as unknown; a
        // name with an alias still works.
        const int indice = tabela ? tabela->fieldIndex(campo) : -1;
        if (indice < 0)
            fail(QStringLiteral("campo \"%1\" desconhecido").arg(campo));
        // Type, width and decimals are fixed here, at parse time; just the contents are read
        // later.
        const FieldInfo f = tabela->field(indice);
        auto r = std::make_shared<FieldRef>();
        r->table = tabela;
        r->index = indice;
        r->fieldType = f.type;
        switch (f.type) {
        case Numeric: r->type = Type::Numeric; r->length = f.length; r->decimals = f.decimals; break;
        case Date: r->type = Type::Date; r->length = 8; break;
        // The same limit by which FieldRef cuts the memo, so the declared length holds.
        case Memo: r->type = Type::Character; r->length = kMemoLength; break;
        default: r->type = Type::Character; r->length = f.length;
        }
        return r;
    }

    NodePtr parseCall(const QString &nome)
    {
        // The function is looked up before its arguments are read, so an unknown name is reported
        // first.
        const Function *f = functions_.find(nome);
        if (!f)
            fail(QStringLiteral("função \"%1\" desconhecida").arg(nome));
        next(); // "("
        std::vector<NodePtr> args;
        if (tok_.kind != Tok::RParen) {
            for (;;) {
                // Each argument is a full expression. After a comma one must follow, so "F(A,)"
                // fails at the parenthesis.
                args.push_back(parseOr());
                if (tok_.kind != Tok::Comma)
                    break;
                next();
            }
        }
        if (tok_.kind != Tok::RParen)
            fail("falta \")\"");
        if (int(args.size()) < f->minArguments || int(args.size()) > f->maxArguments)
            fail(QStringLiteral("número de argumentos de %1").arg(f->name));
        // bind() settles the result's type and length before any record is read. It is given the
        // value of an argument just when that is a constant: -5 is one, folded by parseUnary(),
        // but 2 + 3 is not.
        std::vector<Argument> infos;
        for (const NodePtr &a : args) {
            Argument i;
            i.type = a->type;
            i.length = a->length;
            i.decimals = a->decimals;
            if (auto k = std::dynamic_pointer_cast<const Constant>(a)) {
                i.constant = true;
                i.value = k->v;
            }
            infos.push_back(i);
        }
        auto c = std::make_shared<Call>();
        // Taken in turn, the arguments leave the call one level above the tallest of them.
        for (const NodePtr &a : args)
            c = grown(std::move(c), {a.get()});
        try {
            // A refusal by the function becomes an error with the layout's line. The closing
            // parenthesis is still the current token, so the position points there.
            c->signature = f->bind(infos);
        } catch (const ArgumentError &e) {
            fail(QStringLiteral("%1: %2").arg(f->name, QString::fromUtf8(e.what())));
        }
        next(); // ")"
        c->function = *f;
        c->type = c->signature.type;
        c->length = c->signature.length;
        c->decimals = c->signature.decimals;
        c->args = std::move(args);
        return c;
    }

    // Held by reference, as are the workspace and the function table: the parser lives no longer
    // than the call to Expression::parse().
    const QString &text_;
    const Workspace &ws_;
    const Table *context_;
    int line_;
    const FunctionTable &functions_;
    qsizetype pos_ = 0;
    Token tok_;
    int depth_ = 0;
};

}

// Keeps the workspace's address, not a copy. Copies of an Expression share one tree, which nothing
// changes after the parse.
Expression::Expression(const QString &text, const Workspace &ws, std::shared_ptr<const detail::Node> root)
    : text_(text), workspace_(&ws), root_(std::move(root))
{
}

Expression Expression::parse(const QString &text, const Workspace &workspace, const Table *context, int line,
                             const FunctionTable &functions)
{
    Parser p(text, workspace, context, line, functions);
    return Expression(text, workspace, p.parseAll());
}

// Type, length and decimals come from the root node, so a layout can be measured with no record
// loaded.
Type Expression::type() const { return root_->type; }
int Expression::length() const { return root_->length; }
int Expression::decimals() const { return root_->decimals; }

Value Expression::value() const { return root_->evaluate(*workspace_); }

// The value as text, in the declared width: 2 + 3 is formatted in 20 places, the width of a
// computed number, while the constant 5 takes one. Dates come in their storage form.
QString Expression::evaluate() const
{
    const Value v = value();
    switch (v.type) {
    case Type::Numeric: return formatNumber(v.number, root_->length, root_->decimals);
    case Type::Date: return dateToStorage(v.date);
    case Type::Logical: return v.logical ? QStringLiteral("T") : QStringLiteral("F");
    // Texts are cut to the declared length but not padded, so the result may be shorter than
    // length().
    default: return v.text.left(root_->length);
    }
}

}
