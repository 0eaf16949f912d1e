/*
 * Turns the text of an expression into a tree of ExprNode by recursive descent. Lexer first cuts
 * the whole text into tokens, then Parser walks them, one method per priority level from or/xor
 * down to single operands, each building its node from those below. Text in square brackets goes
 * through a nested Parser that shares the findings and the nesting count of the outer one.
 * Aggregate calls and total-page names are noted in Expression::Data along the way, with raw
 * pointers into the tree, so those entries are usable only while the tree lives.
 */
#include "platform/report/Expression_p.h"

#include "platform/report/Brackets_p.h"

namespace report {

namespace {

// text holds the content without its quotes or brackets, number is set only for Number, and pos
// counts from 0 in the text being cut, so messages show pos + 1.
struct Token {
    enum class T { End, Number, String, Quoted, Ident, Op, LParen, RParen, Comma, Dot, Bracket };
    T t = T::End;
    QString text;
    QVariant number;
    int pos = 0;
};

// Letters are Unicode letters, so accented names work without brackets.
bool identStart(QChar c) { return c.isLetter() || c == u'_'; }
bool identChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// s_ is the piece being cut and whole_ the full expression, which errors name even when the piece
// is the inside of a bracket.
class Lexer {
public:
    Lexer(const QString &text, const QString &whole) : s_(text), whole_(whole) {}

    std::vector<Token> run()
    {
        std::vector<Token> out;
        int i = 0;
        const int n = int(s_.size());
        while (true) {
            while (i < n && s_[i].isSpace())
                ++i;
            Token tk;
            tk.pos = i;
            // The list closes with an End token, even for empty text; Parser relies on it to look
            // ahead without a bounds check.
            if (i >= n) {
                out.push_back(tk);
                return out;
            }
            const QChar c = s_[i];
            if (c.isDigit()) {
                int j = i;
                while (j < n && s_[j].isDigit())
                    ++j;
                bool real = false;
                // A point belongs to the number only with a digit after it: 2.5 is one real
                // number, while "2." gives the number 2 and a separate Dot, which the parser then
                // rejects.
                if (j + 1 < n && s_[j] == u'.' && s_[j + 1].isDigit()) {
                    real = true;
                    ++j;
                    while (j < n && s_[j].isDigit())
                        ++j;
                }
                const QString num = s_.mid(i, j - i);
                tk.t = Token::T::Number;
                if (real)
                    tk.number = num.toDouble();
                else {
                    // Whole numbers stay 64-bit integers; one too large, such as
                    // 9223372036854775808, falls back to a double and may lose digits.
                    bool ok = false;
                    const qlonglong v = num.toLongLong(&ok);
                    tk.number = ok ? QVariant(v) : QVariant(num.toDouble());
                }
                i = j;
            } else if (c == u'\'' || c == u'"') {
                QString text;
                int j = i + 1;
                while (true) {
                    if (j >= n)
                        throw ExpressionError(whole_, QStringLiteral("texto não terminado"));
                    if (s_[j] == c) {
                        // A doubled quote stands for one quote of the same kind: 'a''b' gives a'b,
                        // and '' alone is an empty text because no third quote follows.
                        if (j + 1 < n && s_[j + 1] == c) {
                            text += c;
                            j += 2;
                            continue;
                        }
                        break;
                    }
                    text += s_[j++];
                }
                tk.t = c == u'\'' ? Token::T::String : Token::T::Quoted;
                tk.text = text;
                i = j + 1;
            } else if (identStart(c)) {
                int j = i;
                while (j < n && identChar(s_[j]))
                    ++j;
                // One trailing # joins the name, so PAGE# is a single token.
                if (j < n && s_[j] == u'#')
                    ++j;
                tk.t = Token::T::Ident;
                tk.text = s_.mid(i, j - i);
                i = j;
            } else if (c == u'[') {
                const int j = matchBracket(s_, i);
                if (j < 0)
                    throw ExpressionError(whole_, QStringLiteral("falta ']'"));
                tk.t = Token::T::Bracket;
                // The content is kept raw, and whether it is an expression or a name is decided
                // later in Parser::bracket().
                tk.text = s_.mid(i + 1, j - i - 1);
                i = j + 1;
            } else if (c == u'(' || c == u')' || c == u',' || c == u'.') {
                tk.t = c == u'(' ? Token::T::LParen : c == u')' ? Token::T::RParen : c == u',' ? Token::T::Comma : Token::T::Dot;
                ++i;
            } else if (c == u'<' || c == u'>') {
                tk.t = Token::T::Op;
                // The two-character operators are tried first, otherwise <= would split into < and
                // =. The pairs => and =< are not operators and come out as two tokens.
                if (i + 1 < n && (s_[i + 1] == u'=' || (c == u'<' && s_[i + 1] == u'>'))) {
                    tk.text = s_.mid(i, 2);
                    i += 2;
                } else {
                    tk.text = c;
                    ++i;
                }
            } else if (QStringLiteral("+-*/=").contains(c)) {
                tk.t = Token::T::Op;
                tk.text = c;
                ++i;
            } else {
                throw ExpressionError(whole_, QStringLiteral("caractere inesperado '%1'").arg(c));
            }
            out.push_back(tk);
        }
    }

private:
    QString s_;
    QString whole_;
};

using NodeP = std::unique_ptr<ExprNode>;

class Parser {
public:
    // Tokens are cut here, so the constructor itself can throw ExpressionError. Passing depth
    // makes a nested parser count on from its parent instead of starting again at zero.
    Parser(const QString &text, const QString &whole, Expression::Data &data, int *depth = nullptr)
        : toks_(Lexer(text, whole).run()), whole_(whole), data_(data), depth_(depth ? depth : &ownDepth_) {}

    NodeP parseAll()
    {
        NodeP n = orExpr();
        if (peek().t != Token::T::End)
            fail(QStringLiteral("sobra texto após a expressão na posição %1").arg(peek().pos + 1));
        return n;
    }

private:
    const Token &peek() const { return toks_[pos_]; }
    // Never moves past the End token, so peek() stays valid however often a method takes at the
    // end.
    Token take() { return toks_[pos_ < toks_.size() - 1 ? pos_++ : pos_]; }
    [[noreturn]] void fail(const QString &detail) const { throw ExpressionError(whole_, detail); }
    bool isWord(const char *w) const
    {
        return peek().t == Token::T::Ident && peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    bool isOp(const char *o) const { return peek().t == Token::T::Op && peek().text == QLatin1String(o); }

    // Every level of the parser's recursion, and every node's height, stays within the limit:
    // a model can't exhaust the stack while the tree is read, evaluated or freed.
    struct Level {
        Parser &p;
        // When this throws, the destructor doesn't run and the count stays raised. That requires a
        // limit error to end the whole parse, as bracket() ensures by rethrowing it.
        explicit Level(Parser &parser) : p(parser)
        {
            if (++*p.depth_ > kMaxExpressionDepth)
                p.tooDeep();
        }
        ~Level() { --*p.depth_; }
    };
    [[noreturn]] void tooDeep() const
    {
        throw ExpressionLimitError(whole_, QStringLiteral("expressão aninhada demais (mais de %1 níveis)").arg(kMaxExpressionDepth));
    }
    // Sets the height from the children, so it must run after they are attached. It catches what
    // Level can't see: a chain like 1+1+1 is read in a loop without recursion, yet its tree leans
    // left and grows by one per operator. 512 operands reach height 512 and pass; one more throws.
    NodeP grown(NodeP n) const
    {
        for (const auto &c : n->children)
            n->height = std::max(n->height, c->height + 1);
        if (n->height > kMaxExpressionDepth)
            tooDeep();
        return n;
    }

    NodeP binary(const QString &op, NodeP a, NodeP b) const
    {
        auto n = std::make_unique<ExprNode>();
        n->type = ExprNode::Type::Binary;
        n->op = op;
        n->children.push_back(std::move(a));
        n->children.push_back(std::move(b));
        return grown(std::move(n));
    }

    // Parentheses and call arguments come back through here, so this Level counts them. The
    // outermost call takes one level, which leaves room for 511 nested parentheses.
    NodeP orExpr()
    {
        const Level level(*this);
        NodeP a = andExpr();
        while (isWord("or") || isWord("xor")) {
            const QString op = take().text.toLower();
            // The tree so far becomes the left child, so operators of equal priority group from
            // the left: a or b xor c is (a or b) xor c, and likewise 10 - 4 - 3 in additive() is
            // (10 - 4) - 3.
            a = binary(op, std::move(a), andExpr());
        }
        return a;
    }
    NodeP andExpr()
    {
        NodeP a = notExpr();
        while (isWord("and")) {
            take();
            a = binary(QStringLiteral("and"), std::move(a), notExpr());
        }
        return a;
    }
    // not binds looser than a comparison: not a = b negates the whole of a = b. It calls itself,
    // so not not a works and each not costs a level.
    NodeP notExpr()
    {
        if (isWord("not")) {
            const Level level(*this);
            take();
            auto n = std::make_unique<ExprNode>();
            n->type = ExprNode::Type::Unary;
            n->op = QStringLiteral("not");
            n->children.push_back(notExpr());
            return grown(std::move(n));
        }
        return comparison();
    }
    // Comparisons bind tighter than and/or, so a = 1 or b = 2 needs no parentheses. A chain is
    // accepted and groups left: 1 < 2 < 3 compares the result of 1 < 2 with 3.
    NodeP comparison()
    {
        NodeP a = additive();
        while (isOp("=") || isOp("<>") || isOp("<") || isOp(">") || isOp("<=") || isOp(">=")) {
            const QString op = take().text;
            a = binary(op, std::move(a), additive());
        }
        return a;
    }
    NodeP additive()
    {
        NodeP a = multiplicative();
        while (isOp("+") || isOp("-")) {
            const QString op = take().text;
            a = binary(op, std::move(a), multiplicative());
        }
        return a;
    }
    NodeP multiplicative()
    {
        NodeP a = unary();
        while (isOp("*") || isOp("/") || isWord("div") || isWord("mod")) {
            const QString op = take().text.toLower();
            a = binary(op, std::move(a), unary());
        }
        return a;
    }
    // A sign binds tighter than * and /, so -a * b is (-a) * b. It stays a Unary node even before
    // a number; no negative literal is made.
    NodeP unary()
    {
        if (isOp("-") || isOp("+")) {
            const Level level(*this);
            const QString op = take().text;
            auto n = std::make_unique<ExprNode>();
            n->type = ExprNode::Type::Unary;
            n->op = op;
            n->children.push_back(unary());
            return grown(std::move(n));
        }
        // Allows not as a right operand, as in a + not b. It still takes a full comparison after
        // it, so a + not b = c is read as a + (not (b = c)).
        if (isWord("not"))
            return notExpr();
        return primary();
    }

    NodeP fieldNode(const QString &dataset, const QString &field)
    {
        auto n = std::make_unique<ExprNode>();
        n->type = ExprNode::Type::Field;
        n->name = dataset;
        n->field = field;
        return n;
    }

    NodeP primary()
    {
        const Token tk = take();
        switch (tk.t) {
        case Token::T::Number:
        case Token::T::String: {
            auto n = std::make_unique<ExprNode>();
            n->value = tk.t == Token::T::Number ? tk.number : QVariant(tk.text);
            return n;
        }
        // Double quotes name a field, here with an empty dataset; only single quotes make a text
        // value.
        case Token::T::Quoted:
            return fieldNode({}, tk.text);
        // Parentheses leave no node behind; they only shape the tree, and add nothing to its
        // height.
        case Token::T::LParen: {
            NodeP n = orExpr();
            if (take().t != Token::T::RParen)
                fail(QStringLiteral("falta ')'"));
            return n;
        }
        case Token::T::Bracket:
            return bracket(tk.text);
        case Token::T::Ident:
            return identifier(tk.text);
        case Token::T::End:
            fail(QStringLiteral("expressão incompleta"));
        default:
            fail(QStringLiteral("símbolo inesperado na posição %1").arg(tk.pos + 1));
        }
    }

    // Tries the content as an expression first. [Price * 2] becomes a product, while [Order Date]
    // fails on the leftover word and becomes a name. Other syntax errors inside brackets end the
    // same way: [IF(a, b)], one argument short, is the name "IF(a, b)". A bracket costs two
    // levels, one here and one in the inner orExpr().
    NodeP bracket(const QString &content)
    {
        // A bracket that isn't an expression names a variable with blanks or symbols.
        const size_t mark = data_.aggregates.size();
        const bool totalPages = data_.totalPages;
        const Level level(*this);
        try {
            Parser inner(content, whole_, data_, depth_);
            return inner.parseAll();
        } catch (const ExpressionLimitError &) {
            // Must stay ahead of the handler below, which would also catch this derived type and
            // turn an over-deep expression into a name.
            throw;
        } catch (const ExpressionError &) {
            // Undoes what the failed attempt recorded. In [SUM(x) total] the call is registered
            // before the leftover word fails, and its node is already freed, so keeping the entry
            // would leave dangling pointers.
            data_.aggregates.resize(mark);
            data_.totalPages = totalPages;
            auto n = std::make_unique<ExprNode>();
            n->type = ExprNode::Type::Identifier;
            n->name = content.trimmed();
            return n;
        }
    }

    NodeP identifier(const QString &name)
    {
        // A dot makes the name a dataset, and the field may follow with or without quotes. This is
        // checked before the total-page names and calls, so those meanings don't apply to a
        // dataset.
        if (peek().t == Token::T::Dot) {
            take();
            const Token f = take();
            if (f.t == Token::T::Quoted || f.t == Token::T::Ident)
                return fieldNode(name, f.text);
            fail(QStringLiteral("esperado o nome de um campo após '%1.'").arg(name));
        }
        const QString upper = name.toUpper();
        if (peek().t != Token::T::LParen) {
            // A mere mention sets the flag, even in a branch of IF that may not be evaluated.
            if (upper == QLatin1String("TOTALPAGES#") || upper == QLatin1String("TOTALPAGES"))
                data_.totalPages = true;
            auto n = std::make_unique<ExprNode>();
            n->type = ExprNode::Type::Identifier;
            n->name = name;
            return n;
        }
        take();
        std::vector<NodeP> args;
        if (peek().t != Token::T::RParen) {
            while (true) {
                args.push_back(orExpr());
                if (peek().t == Token::T::Comma) {
                    take();
                    continue;
                }
                break;
            }
        }
        if (take().t != Token::T::RParen)
            fail(QStringLiteral("falta ')' na chamada de %1").arg(name));

        auto n = std::make_unique<ExprNode>();
        n->name = upper;
        if (upper == QLatin1String("IF") || upper == QLatin1String("IIF")) {
            if (args.size() != 3)
                fail(QStringLiteral("%1 espera 3 argumentos").arg(upper));
            n->type = ExprNode::Type::If;
        } else if (upper == QLatin1String("SUM") || upper == QLatin1String("COUNT") || upper == QLatin1String("AVG") ||
                   upper == QLatin1String("MIN") || upper == QLatin1String("MAX")) {
            n->type = ExprNode::Type::Aggregate;
            AggregateCall call;
            call.kind = upper == QLatin1String("SUM")     ? AggregateCall::Kind::Sum
                        : upper == QLatin1String("COUNT") ? AggregateCall::Kind::Count
                        : upper == QLatin1String("AVG")   ? AggregateCall::Kind::Avg
                        : upper == QLatin1String("MIN")   ? AggregateCall::Kind::Min
                                                          : AggregateCall::Kind::Max;
            // Position of the band name among the arguments: second for SUM, AVG, MIN and MAX,
            // first for COUNT, which takes no expression. COUNT() is accepted and leaves the band
            // empty.
            size_t bandArg = 1;
            if (call.kind == AggregateCall::Kind::Count) {
                bandArg = 0;
                if (args.size() > 1)
                    fail(QStringLiteral("COUNT espera o nome de uma banda"));
            } else if (args.empty() || args.size() > 2) {
                fail(QStringLiteral("%1 espera uma expressão e, opcionalmente, o nome de uma banda").arg(upper));
            }
            if (args.size() > bandArg) {
                const ExprNode &b = *args[bandArg];
                // The band was parsed like any operand, so a bare name, a bracketed one or a
                // quoted text all serve. Other node types are refused, so the node dropped below
                // is never one that data_.aggregates points to.
                if (b.type == ExprNode::Type::Identifier)
                    call.band = b.name;
                else if (b.type == ExprNode::Type::Literal)
                    call.band = b.value.toString();
                else
                    fail(QStringLiteral("%1 espera o nome de uma banda").arg(upper));
                // Drops the band's node, leaving just the expression as a child, or none for
                // COUNT.
                args.resize(bandArg);
            }
            n->children = std::move(args);
            call.argument = n->children.empty() ? nullptr : n->children.front().get();
            // Checked before the call is recorded, so a throw here leaves no entry for this node.
            n = grown(std::move(n));
            // The index the call is about to get. Arguments are parsed earlier, so in SUM(a +
            // MAX(b)) MAX gets 0 and SUM gets 1. call.node stays valid as the tree is assembled,
            // since moving a unique_ptr doesn't move the node.
            n->aggregate = int(data_.aggregates.size());
            call.node = n.get();
            data_.aggregates.push_back(call);
            return n;
        } else {
            n->type = ExprNode::Type::Call;
        }
        n->children = std::move(args);
        return grown(std::move(n));
    }

    std::vector<Token> toks_;
    size_t pos_ = 0;
    QString whole_;
    Expression::Data &data_;
    // Used only by the outermost parser, whose depth_ points here; a Parser must therefore not be
    // copied or moved.
    int ownDepth_ = 0;
    int *depth_;
};

}

// Empty or blank text throws as incomplete rather than giving a null tree. After any throw, data
// may still hold calls whose nodes are gone, so it must be discarded too.
std::unique_ptr<ExprNode> parseExpressionTree(const QString &text, Expression::Data &data)
{
    // Measured before any token is cut, in UTF-16 units; exactly kMaxExpressionLength still
    // passes.
    if (text.size() > kMaxExpressionLength)
        throw ExpressionLimitError(text, QStringLiteral("expressão longa demais (mais de %1 caracteres)").arg(kMaxExpressionLength));
    Parser p(text, text, data);
    return p.parseAll();
}

}
