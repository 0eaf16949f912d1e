/*
 * Turns source text into the syntax tree of a unit or of a single expression. The text is first
 * cut whole into tokens, then a recursive descent parser walks them once, with one method per
 * construct and one per level of operator precedence. Names are resolved along the way through a
 * chain of scopes: declared variables become slot numbers, constants become literals, and
 * undeclared names stay as name nodes. Constant expressions are evaluated during parsing through
 * the interpreter's state. Problems throw a located error that ends the parse, so counters and
 * flags need no repair after a failure.
 */
#include "platform/pascal/Nodes_p.h"

#include <QSet>

namespace pascal {

namespace {

// The order of the fields matters: parseSource and routineDecl build a Result token with a
// positional initialiser.
struct Token {
    enum Kind : quint8 { End, Ident, Keyword, Int, Float, Str, Sym } kind = End;
    QString text; // as written; lower case for keywords
    QString low;  // lower case of an identifier
    qint64 i = 0;
    double d = 0;
    int line = 0, column = 0;
};

// Words listed here can't serve as identifiers. Others with a special role, such as string,
// forward, out, on, exit and break, are left out on purpose: they arrive as identifiers and are
// recognised only where they have a meaning.
const QSet<QString> &keywords()
{
    static const QSet<QString> k = {
        QStringLiteral("and"), QStringLiteral("array"), QStringLiteral("as"), QStringLiteral("asm"),
        QStringLiteral("begin"), QStringLiteral("case"), QStringLiteral("class"), QStringLiteral("const"),
        QStringLiteral("constructor"), QStringLiteral("destructor"), QStringLiteral("div"), QStringLiteral("do"),
        QStringLiteral("downto"), QStringLiteral("else"), QStringLiteral("end"), QStringLiteral("except"),
        QStringLiteral("exports"), QStringLiteral("file"), QStringLiteral("finalization"), QStringLiteral("finally"),
        QStringLiteral("for"), QStringLiteral("function"), QStringLiteral("goto"), QStringLiteral("if"),
        QStringLiteral("implementation"), QStringLiteral("in"), QStringLiteral("inherited"),
        QStringLiteral("initialization"), QStringLiteral("interface"), QStringLiteral("is"), QStringLiteral("label"),
        QStringLiteral("library"), QStringLiteral("mod"), QStringLiteral("nil"), QStringLiteral("not"),
        QStringLiteral("object"), QStringLiteral("of"), QStringLiteral("or"), QStringLiteral("packed"),
        QStringLiteral("procedure"), QStringLiteral("program"), QStringLiteral("property"), QStringLiteral("raise"),
        QStringLiteral("record"), QStringLiteral("repeat"), QStringLiteral("resourcestring"), QStringLiteral("set"),
        QStringLiteral("shl"), QStringLiteral("shr"), QStringLiteral("then"), QStringLiteral("threadvar"),
        QStringLiteral("to"), QStringLiteral("try"), QStringLiteral("type"), QStringLiteral("unit"),
        QStringLiteral("until"), QStringLiteral("uses"), QStringLiteral("var"), QStringLiteral("while"),
        QStringLiteral("with"), QStringLiteral("xor")};
    return k;
}

// Words of the language that ours leaves out: each is refused where it appears.
const QSet<QString> &unsupported()
{
    // Each entry must be in keywords() as well, since the parser looks here only for tokens of the
    // Keyword kind.
    static const QSet<QString> k = {
        QStringLiteral("as"), QStringLiteral("asm"), QStringLiteral("class"), QStringLiteral("constructor"),
        QStringLiteral("destructor"), QStringLiteral("exports"), QStringLiteral("file"),
        QStringLiteral("finalization"), QStringLiteral("goto"), QStringLiteral("implementation"),
        QStringLiteral("inherited"), QStringLiteral("initialization"), QStringLiteral("interface"),
        QStringLiteral("is"), QStringLiteral("label"), QStringLiteral("library"), QStringLiteral("object"),
        QStringLiteral("packed"), QStringLiteral("property"), QStringLiteral("record"),
        QStringLiteral("resourcestring"), QStringLiteral("set"), QStringLiteral("threadvar"), QStringLiteral("type"),
        QStringLiteral("with")};
    return k;
}

[[noreturn]] void syntaxError(const QString &unit, int line, int column, const QString &message)
{
    Error e(Error::Kind::Syntax, message);
    e.locate(unit, QString(), line, column);
    throw e;
}

// Produces the whole token list, ended by an End token even for empty text; peek, next and
// looksLikeExpression depend on finding at least that one. Lines and columns start at 1.
std::vector<Token> tokenize(const QString &src, const QString &unit)
{
    std::vector<Token> out;
    int line = 1, lineStart = 0;
    const int n = int(src.size());
    int i = 0;
    // Columns count UTF-16 units from the start of the line: in "a\nbc" the break at 1 sets
    // lineStart to 2, so the c at 3 is in column 2.
    auto col = [&](int at) { return at - lineStart + 1; };
    auto newline = [&](int at) {
        ++line;
        lineStart = at + 1;
    };
    while (i < n) {
        const QChar c = src[i];
        if (c == u'\n') {
            newline(i);
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // comments: { }, (* *), //
        if (c == u'{' || (c == u'(' && i + 1 < n && src[i + 1] == u'*')) {
            // Keeps where the comment opened, because an unterminated one is noticed only at the
            // end of the text. Comments don't nest, and each style closes only with its own mark,
            // so a } inside (* *) is plain text.
            const int l0 = line, c0 = col(i);
            const bool brace = c == u'{';
            // Both characters of (* are skipped, so that the star can't also serve as the start of
            // the closing mark in (*).
            i += brace ? 1 : 2;
            for (;;) {
                if (i >= n)
                    syntaxError(unit, l0, c0, QStringLiteral("Comentário não terminado"));
                if (brace && src[i] == u'}') {
                    ++i;
                    break;
                }
                if (!brace && src[i] == u'*' && i + 1 < n && src[i + 1] == u')') {
                    i += 2;
                    break;
                }
                // Line breaks within a comment must still be counted, or positions after it would
                // be off.
                if (src[i] == u'\n')
                    newline(i);
                ++i;
            }
            continue;
        }
        if (c == u'/' && i + 1 < n && src[i + 1] == u'/') {
            while (i < n && src[i] != u'\n')
                ++i;
            continue;
        }
        Token t;
        t.line = line;
        t.column = col(i);
        if (c.isLetter() || c == u'_') {
            int j = i;
            while (j < n && (src[j].isLetterOrNumber() || src[j] == u'_'))
                ++j;
            t.text = src.mid(i, j - i);
            t.low = t.text.toLower();
            // Keywords keep only their lower case form in text, which isKw compares; identifiers
            // keep their spelling in text and the lookup key in low.
            if (keywords().contains(t.low)) {
                t.kind = Token::Keyword;
                t.text = t.low;
            } else {
                t.kind = Token::Ident;
            }
            i = j;
        } else if (c.isDigit() || (c == u'$' && i + 1 < n && QStringLiteral("0123456789abcdefABCDEF").contains(src[i + 1]))) {
            int j = i;
            if (c == u'$') {
                ++j;
                while (j < n && QStringLiteral("0123456789abcdefABCDEF").contains(src[j]))
                    ++j;
                bool ok = false;
                t.kind = Token::Int;
                // Hexadecimal is read as unsigned and then reinterpreted, so all 64 bits can be
                // written: sixteen F digits give -1. A seventeenth significant digit overflows and
                // is an error.
                t.i = qint64(src.mid(i + 1, j - i - 1).toULongLong(&ok, 16));
                if (!ok)
                    syntaxError(unit, t.line, t.column, QStringLiteral("Número inválido"));
            } else {
                while (j < n && src[j].isDigit())
                    ++j;
                bool real = false;
                // A dot starts a fraction only when a digit follows. In 1..5 the number ends at 1,
                // leaving the .. symbol for ranges.
                if (j + 1 < n && src[j] == u'.' && src[j + 1].isDigit()) {
                    real = true;
                    ++j;
                    while (j < n && src[j].isDigit())
                        ++j;
                }
                if (j < n && (src[j] == u'e' || src[j] == u'E')) {
                    int k = j + 1;
                    if (k < n && (src[k] == u'+' || src[k] == u'-'))
                        ++k;
                    // The e is taken only with digits behind it: 2e3 is the real 2000, while 1e
                    // stops before the letter and is refused by the check below.
                    if (k < n && src[k].isDigit()) {
                        real = true;
                        j = k;
                        while (j < n && src[j].isDigit())
                            ++j;
                    }
                }
                const QString text = src.mid(i, j - i);
                bool ok = false;
                if (real) {
                    t.kind = Token::Float;
                    t.d = text.toDouble(&ok);
                } else {
                    t.kind = Token::Int;
                    t.i = text.toLongLong(&ok);
                }
                if (!ok)
                    syntaxError(unit, t.line, t.column, QStringLiteral("Número inválido: %1").arg(text));
            }
            // A number must not run into a letter: 12abc is an error instead of a number followed
            // by an identifier.
            if (j < n && (src[j].isLetter() || src[j] == u'_'))
                syntaxError(unit, t.line, t.column, QStringLiteral("Número inválido: %1").arg(src.mid(i, j - i + 1)));
            t.text = src.mid(i, j - i);
            i = j;
        } else if (c == u'\'' || c == u'#') {
            // 'it''s', #13#10, and their runs glued together
            t.kind = Token::Str;
            QString s;
            // Quoted parts and # codes that touch form one token: 'a'#13#10'b' is a single text of
            // four characters. A blank between two quoted parts ends the token.
            while (i < n && (src[i] == u'\'' || src[i] == u'#')) {
                if (src[i] == u'\'') {
                    ++i;
                    for (;;) {
                        // A quoted part can't span lines. The error points at the start of the
                        // token, where the quote was most likely left open.
                        if (i >= n || src[i] == u'\n')
                            syntaxError(unit, t.line, t.column, QStringLiteral("Texto não terminado"));
                        if (src[i] == u'\'') {
                            if (i + 1 < n && src[i + 1] == u'\'') {
                                s += u'\'';
                                i += 2;
                                continue;
                            }
                            ++i;
                            break;
                        }
                        s += src[i++];
                    }
                } else {
                    int j = i + 1;
                    bool hex = j < n && src[j] == u'$';
                    if (hex)
                        ++j;
                    const int k = j;
                    while (j < n && (hex ? QStringLiteral("0123456789abcdefABCDEF").contains(src[j]) : src[j].isDigit()))
                        ++j;
                    bool ok = false;
                    // #65 and #$41 both give A. A # without digits fails in toUInt, and codes
                    // above 0xFFFF don't fit the single UTF-16 unit appended here.
                    const uint code = src.mid(k, j - k).toUInt(&ok, hex ? 16 : 10);
                    if (!ok || code > 0xFFFF)
                        syntaxError(unit, line, col(i), QStringLiteral("Código de caractere inválido"));
                    s += QChar(char16_t(code));
                    i = j;
                }
            }
            t.text = s;
        } else {
            static const QStringList two = {QStringLiteral(":="), QStringLiteral("<="), QStringLiteral(">="),
                                            QStringLiteral("<>"), QStringLiteral("..")};
            t.kind = Token::Sym;
            // Pairs are tried before single characters, or <= would come out as < and =.
            const QString pair = src.mid(i, 2);
            if (two.contains(pair)) {
                t.text = pair;
                i += 2;
            } else if (QStringLiteral("+-*/=<>()[],;:.^@").contains(c)) {
                t.text = QString(c);
                ++i;
            } else {
                syntaxError(unit, t.line, t.column, QStringLiteral("Caractere inválido: '%1'").arg(c));
            }
        }
        out.push_back(std::move(t));
    }
    Token end;
    end.line = line;
    end.column = col(n);
    out.push_back(end);
    return out;
}

QString describe(const Token &t)
{
    // The End token has no text of its own, so messages need a phrase for it.
    switch (t.kind) {
    case Token::End: return QStringLiteral("fim do texto");
    case Token::Str: return QStringLiteral("'%1'").arg(t.text);
    default: return QStringLiteral("'%1'").arg(t.text);
    }
}

// What a declared name stands for. For a variable, index is a position in the unit's globals when
// depth is 0, otherwise in the cells of the routine at that depth; value serves constants and
// routine serves functions and procedures.
struct Sym {
    enum Kind : quint8 { Var, Const, Func } kind = Var;
    int index = 0;
    int depth = 0; // 0: a global of the unit
    TypeSpec type;
    Value value;
    Routine *routine = nullptr;
    bool readOnly = false; // a const parameter
};

// One level of declarations, keyed by lower case name. Scopes of routines and handlers live on the
// C++ stack while their text is parsed, so nothing in the finished tree may point into them.
struct Scope {
    Scope *parent = nullptr;
    Routine *routine = nullptr; // null at the unit's level
    QHash<QString, Sym> names;
};

class Parser {
public:
    // The whole text is tokenized here, so a lexical error at its end is reported before any
    // syntax error. Since scope_ points to the parser's own global_, a Parser mustn't be copied or
    // moved.
    Parser(Interpreter &in, Program &program, Unit *unit, const QString &source, int nesting)
        : in_(in), program_(program), unit_(unit), toks_(tokenize(source, unit->name)), nesting_(nesting)
    {
        global_.routine = nullptr;
        scope_ = &global_;
    }

    void parseSource();
    ExprPtr parseLoneExpression()
    {
        // The scope starts out empty even when the unit already has globals, so identifiers in a
        // lone expression are left as name nodes, apart from True and False. Anything after the
        // expression is an error.
        ExprPtr e = expression();
        if (peek().kind != Token::End)
            error(QStringLiteral("Fim da expressão esperado mas encontrado %1").arg(describe(peek())));
        return e;
    }

private:
    // --- tokens
    const Token &peek(int ahead = 0) const { return toks_[std::min(pos_ + size_t(ahead), toks_.size() - 1)]; }
    const Token &next()
    {
        // Never moves past the final End token, so reading on at the end of the text keeps
        // returning it. The token list doesn't change after construction, hence references from
        // peek and next stay valid as parsing goes on.
        const Token &t = toks_[pos_];
        if (pos_ + 1 < toks_.size())
            ++pos_;
        return t;
    }
    bool isKw(const char *kw, int ahead = 0) const
    {
        const Token &t = peek(ahead);
        return t.kind == Token::Keyword && t.text == QLatin1String(kw);
    }
    bool isSym(const char *s, int ahead = 0) const
    {
        const Token &t = peek(ahead);
        return t.kind == Token::Sym && t.text == QLatin1String(s);
    }
    bool isIdent(const char *low) const { return peek().kind == Token::Ident && peek().low == QLatin1String(low); }
    bool acceptKw(const char *kw)
    {
        if (!isKw(kw))
            return false;
        next();
        return true;
    }
    bool acceptSym(const char *s)
    {
        if (!isSym(s))
            return false;
        next();
        return true;
    }
    [[noreturn]] void error(const QString &message) const { errorAt(peek(), message); }
    [[noreturn]] void errorAt(const Token &t, const QString &message) const
    {
        syntaxError(unit_->name, t.line, t.column, message);
    }
    // Picks the most telling message for a token that doesn't fit: a word the language leaves out,
    // or a pointer sign, is named as unsupported instead of being reported as, say, a lacking
    // semicolon.
    [[noreturn]] void expected(const QString &what) const
    {
        const Token &t = peek();
        if (t.kind == Token::Keyword && unsupported().contains(t.text))
            refuse(t);
        if (t.kind == Token::Sym && (t.text == u'^' || t.text == u'@'))
            errorAt(t, QStringLiteral("Construção não suportada: '%1' (ponteiros)").arg(t.text));
        error(QStringLiteral("%1 esperado mas encontrado %2").arg(what, describe(t)));
    }
    [[noreturn]] void refuse(const Token &t) const
    {
        errorAt(t, QStringLiteral("Construção não suportada: '%1'").arg(t.text));
    }
    void expectKw(const char *kw)
    {
        if (!acceptKw(kw))
            expected(QStringLiteral("'%1'").arg(QLatin1String(kw)));
    }
    void expectSym(const char *s)
    {
        if (!acceptSym(s))
            expected(QStringLiteral("'%1'").arg(QLatin1String(s)));
    }
    Token ident()
    {
        if (peek().kind != Token::Ident)
            expected(QStringLiteral("Identificador"));
        return next();
    }
    // Creates a node with its position and unit filled in. The unit is held as a raw pointer, so a
    // tree mustn't outlive its unit.
    template <class N> std::unique_ptr<N> make(const Token &at)
    {
        auto n = std::make_unique<N>();
        n->pos = {at.line, at.column};
        n->unit = unit_;
        return n;
    }
    void enter()
    {
        // Statements, expressions and factors each count as a level, which bounds the recursion on
        // the C++ stack. A parenthesis costs two: with 99 nested ones a lone expression reaches 2
        // * 99 + 2 = 200 and still parses, while one more is refused.
        if (++nestingDepth_ > 200)
            error(QStringLiteral("Aninhamento excessivo no texto"));
    }
    void leave() { --nestingDepth_; }

    // --- scopes
    const Sym *lookup(const QString &low, int *hops) const
    {
        // Walks from the innermost scope outwards, so a local name hides an outer one. hops is -1
        // for a global, otherwise the number of routine levels to climb: code at depth 2 using a
        // variable of depth 1 gets 1. When nothing is found hops isn't written, so test the
        // pointer first.
        for (const Scope *s = scope_; s; s = s->parent) {
            const auto it = s->names.constFind(low);
            if (it != s->names.constEnd()) {
                *hops = it->depth == 0 ? -1 : currentDepth() - it->depth;
                return &*it;
            }
        }
        return nullptr;
    }
    int currentDepth() const { return routine_ ? routine_->depth : 0; }
    void declare(const Token &at, const QString &low, Sym sym, bool allowForward = false)
    {
        // Only the current scope is checked: the same name in an outer scope is hidden, not
        // redeclared.
        if (scope_->names.contains(low) && !allowForward)
            errorAt(at, QStringLiteral("Identificador redeclarado: '%1'").arg(at.text));
        sym.depth = currentDepth();
        scope_->names.insert(low, std::move(sym));
    }
    int newSlot(const TypeSpec &t)
    {
        if (routine_) {
            // Inside a routine a slot is an index into its cells, where only the type is recorded;
            // at unit level globals and globalTypes must grow together, because one index serves
            // both.
            routine_->cells.push_back(t);
            return int(routine_->cells.size()) - 1;
        }
        unit_->globals.push_back(Value());
        unit_->globalTypes.push_back(t);
        return int(unit_->globals.size()) - 1;
    }
    int declareVar(const Token &at, const TypeSpec &t, bool readOnly = false)
    {
        Sym s;
        s.kind = Sym::Var;
        s.readOnly = readOnly;
        s.type = t;
        s.index = newSlot(t);
        declare(at, at.low, s);
        // Globals are also entered by name in the unit itself, as the parser's scopes vanish when
        // parsing ends.
        if (!routine_)
            unit_->globalIndex.insert(at.low, s.index);
        return s.index;
    }
    ExprPtr varRef(const Token &at, const Sym &s, int hops)
    {
        // Constant expressions are evaluated while the text is still being parsed, when variables
        // don't have their run-time values yet, so any variable in them is refused.
        if (constMode_)
            errorAt(at, QStringLiteral("Expressão constante esperada"));
        if (hops < 0) {
            auto g = make<GlobalVar>(at);
            g->owner = unit_;
            g->index = s.index;
            g->name = at.text;
            return g;
        }
        auto l = make<LocalVar>(at);
        l->hops = hops;
        l->index = s.index;
        l->type = s.type;
        l->name = at.text;
        l->readOnly = s.readOnly;
        return l;
    }

    // --- declarations
    void usesClause();
    void declarations();
    void constSection();
    void varSection();
    void routineDecl();
    TypeSpec typeSpec();
    Value constValue(const Token &at);
    Value arrayConstant(const Token &at, const TypeSpec &t);
    std::vector<StmtPtr> statementsUntil(std::initializer_list<const char *> ends);

    // --- statements
    StmtPtr statement();
    StmtPtr compound();
    StmtPtr forStatement();
    StmtPtr caseStatement();
    StmtPtr tryStatement();
    StmtPtr assignmentOrCall();

    // --- expressions
    ExprPtr expression();
    ExprPtr simple();
    ExprPtr term();
    ExprPtr factor();
    ExprPtr designator();
    std::vector<ExprPtr> arguments(const char *close);
    ExprPtr binary(const Token &at, Binary::Op op, ExprPtr l, ExprPtr r)
    {
        auto b = make<Binary>(at);
        b->op = op;
        b->left = std::move(l);
        b->right = std::move(r);
        return b;
    }

    Interpreter &in_;
    Program &program_;
    Unit *unit_;
    std::vector<Token> toks_;
    size_t pos_ = 0;
    int nesting_ = 0;
    int nestingDepth_ = 0;
    Scope global_;
    Scope *scope_;
    Routine *routine_ = nullptr;
    bool constMode_ = false;
    int loops_ = 0;
    int excepts_ = 0;
};

void Parser::parseSource()
{
    if (acceptKw("unit") || acceptKw("program")) {
        const Token name = ident();
        // From here on errors carry the name the text gives itself; for a used unit, usesClause
        // later puts back the name it was asked for.
        if (toks_[0].kind == Token::Keyword) // a unit names itself
            unit_->name = name.text;
        expectSym(";");
    }
    if (isKw("interface") || isKw("implementation"))
        errorAt(peek(), QStringLiteral("Construção não suportada: '%1' (a unit não tem seções)").arg(peek().text));
    if (isKw("uses"))
        usesClause();
    declarations();
    if (isKw("begin")) {
        const Token at = next();
        // The main block gets a Variant Result unless the unit declared a variable of that name,
        // which is then used. It is declared only now, after the routines were parsed, so a
        // procedure that mentions Result is still refused in designator.
        if (!unit_->globalIndex.contains(QStringLiteral("result"))) {
            TypeSpec t;
            t.name = QStringLiteral("Variant");
            const Token r{Token::Ident, QStringLiteral("Result"), QStringLiteral("result"), 0, 0, at.line, at.column};
            unit_->resultSlot = declareVar(r, t);
        } else {
            unit_->resultSlot = unit_->globalIndex.value(QStringLiteral("result"));
        }
        auto c = make<Compound>(at);
        c->body = statementsUntil({"end"});
        expectKw("end");
        unit_->main = std::move(c);
        // The template of an entity's procedure closes its main block with "end;".
        if (!isSym(".") && acceptSym(";") && !isSym(".") && peek().kind != Token::End)
            expected(QStringLiteral("'.'"));
    } else if (isKw("end")) {
        next(); // "end." closes a unit without a main block
        if (!isSym("."))
            expected(QStringLiteral("'.'"));
    }
    acceptSym(".");
    // The whole text must be consumed: words after the final dot are reported, not ignored.
    if (peek().kind != Token::End) {
        if (peek().kind == Token::Keyword && unsupported().contains(peek().text))
            refuse(peek());
        expected(QStringLiteral("'begin'"));
    }
    // Bodies may come later than their forward declarations, so they can be checked only now. The
    // error points to the declaration left open.
    for (auto it = unit_->routines.cbegin(); it != unit_->routines.cend(); ++it)
        if (!it.value()->body)
            syntaxError(unit_->name, it.value()->pos.line, it.value()->pos.column,
                        QStringLiteral("Declaração forward não resolvida: '%1'").arg(it.value()->name));
}

void Parser::usesClause()
{
    expectKw("uses");
    do {
        const Token name = ident();
        Unit *found = nullptr;
        // A unit already parsed for this program is shared, whatever the case of its name, so two
        // units that use a third refer to the same globals.
        for (const auto &u : program_.units)
            if (u->name.compare(name.text, Qt::CaseInsensitive) == 0)
                found = u.get();
        if (!found) {
            // A unit joins program_.units only once it is fully parsed, so one that leads back to
            // itself isn't found above and is parsed again, one level deeper each time. This limit
            // ends such a cycle, and also refuses a straight chain that deep.
            if (nesting_ >= 16)
                errorAt(name, QStringLiteral("Units usadas em ciclo: '%1'").arg(name.text));
            QString source;
            if (!in_.onGetUnitSource || !in_.onGetUnitSource(name.text, source))
                errorAt(name, QStringLiteral("Unit '%1' não encontrada").arg(name.text));
            auto used = parseUnit(in_, program_, source, name.text, nesting_ + 1);
            // The requested name replaces whatever the unit's own header says, so that the search
            // above finds it next time instead of fetching the source again.
            used->name = name.text;
            found = used.get();
            // Added after its own uses have been handled, so the units it depends on stand earlier
            // in the list.
            program_.units.push_back(std::move(used));
        }
        if (found == unit_)
            errorAt(name, QStringLiteral("Units usadas em ciclo: '%1'").arg(name.text));
        unit_->uses.push_back(found);
    } while (acceptSym(","));
    expectSym(";");
}

void Parser::declarations()
{
    // Serves both the unit and the inside of a routine, which is how routines nest. It stops
    // without consuming at the first token that starts no declaration; the caller checks that this
    // is begin or whatever else it needs.
    for (;;) {
        if (isKw("const"))
            constSection();
        else if (isKw("var"))
            varSection();
        else if (isKw("procedure") || isKw("function"))
            routineDecl();
        else if (peek().kind == Token::Keyword && unsupported().contains(peek().text))
            refuse(peek());
        else if (isKw("uses"))
            errorAt(peek(), QStringLiteral("'uses' deve vir no início do texto"));
        else
            return;
    }
}

// Evaluates an expression on the spot: with A = 2 declared, A + 1 gives 3. While constMode_ is
// set, variables and declared routines are refused, but undeclared names and calls to them get
// through and are left to the evaluation.
Value Parser::constValue(const Token &at)
{
    constMode_ = true;
    ExprPtr e = expression();
    constMode_ = false;
    try {
        return e->eval(in_.state());
    } catch (Error &err) {
        // A failure while evaluating would carry a run-time kind and place; it is turned into a
        // syntax error at the constant.
        Error s(Error::Kind::Syntax, err.message());
        s.locate(unit_->name, QString(), at.line, at.column);
        throw s;
    }
}

// ('a', 'b', 'c') for an array of fixed bounds, nested for more dimensions.
Value Parser::arrayConstant(const Token &at, const TypeSpec &t)
{
    expectSym("(");
    ValueList items;
    if (!isSym(")")) {
        do {
            const Token item = peek();
            // Each inner dimension is its own parenthesised list, checked against its own bounds:
            // array[1..2, 1..3] needs two lists of three.
            if (t.element && t.element->kind == TypeSpec::Array)
                items.push_back(arrayConstant(item, *t.element));
            else
                items.push_back(t.element ? coerceTo(*t.element, constValue(item)) : constValue(item));
        } while (acceptSym(","));
    }
    expectSym(")");
    // The number of items must match fixed bounds exactly: 5..7 needs 7 - 5 + 1 = 3. A dynamic
    // array takes any number, none included, and starts at 0.
    if (!t.dynamic && qint64(items.size()) != t.high - t.low + 1)
        errorAt(at, QStringLiteral("O array tem %1 elementos, mas foram dados %2").arg(t.high - t.low + 1).arg(items.size()));
    return Value::array(std::move(items), t.dynamic ? 0 : t.low);
}

void Parser::constSection()
{
    expectKw("const");
    while (peek().kind == Token::Ident) {
        const Token name = next();
        TypeSpec t;
        if (acceptSym(":"))
            t = typeSpec();
        expectSym("=");
        Sym s;
        s.kind = Sym::Const;
        s.value = t.kind == TypeSpec::Array ? arrayConstant(name, t) : coerceTo(t, constValue(name));
        // Declared before the next constant is read, so later ones may use it: A = 2; B = A + 1
        // makes B 3. Uses of the name become literals, without a slot.
        declare(name, name.low, s);
        if (!routine_)
            unit_->constants.insert(name.low, s.value);
        expectSym(";");
    }
}

void Parser::varSection()
{
    expectKw("var");
    if (peek().kind != Token::Ident)
        expected(QStringLiteral("Identificador"));
    while (peek().kind == Token::Ident) {
        std::vector<Token> names{next()};
        while (acceptSym(","))
            names.push_back(ident());
        expectSym(":");
        const TypeSpec t = typeSpec();
        for (const Token &n : names) {
            // Names that share a type still get separate slots. A global takes its starting value
            // here, during parsing, as newSlot leaves an empty Value.
            const int slot = declareVar(n, t);
            if (!routine_)
                unit_->globals[size_t(slot)] = t.initial();
        }
        if (isSym("=")) {
            const Token at = next();
            // With several names it would be unclear which one gets the value, and a local would
            // need it anew at each call, whereas this one is stored once while parsing.
            if (names.size() != 1 || routine_)
                errorAt(at, QStringLiteral("Só variáveis globais isoladas podem ter valor inicial"));
            unit_->globals[size_t(unit_->globalIndex.value(names[0].low))] =
                t.kind == TypeSpec::Array ? arrayConstant(at, t) : coerceTo(t, constValue(at));
        }
        expectSym(";");
    }
}

TypeSpec Parser::typeSpec()
{
    TypeSpec t;
    if (acceptKw("array")) {
        t.kind = TypeSpec::Array;
        t.name = QStringLiteral("array");
        std::vector<std::pair<qint64, qint64>> bounds;
        if (acceptSym("[")) {
            do {
                const Token at = peek();
                const Value lo = constValue(at);
                expectSym("..");
                const Value hi = constValue(at);
                const qint64 l = lo.toInt(), h = hi.toInt();
                // Refuses reversed bounds and limits each dimension to 1 << 24 = 16777216
                // elements, so a short declaration can't ask for an enormous array. Both ends are
                // inclusive: 3..3 has one element.
                if (h < l || h - l >= (1 << 24))
                    errorAt(at, QStringLiteral("Limites de array inválidos"));
                bounds.emplace_back(l, h);
            } while (acceptSym(","));
            expectSym("]");
        } else {
            t.dynamic = true;
        }
        expectKw("of");
        TypeSpec element = isKw("const") ? (next(), TypeSpec{}) : typeSpec();
        if (bounds.empty()) {
            t.element = std::make_shared<TypeSpec>(element);
            return t;
        }
        // array[a..b, c..d] of T is array[a..b] of array[c..d] of T
        TypeSpec inner = element;
        // Wraps from the last dimension to the first. For [1..2, 0..3] the element type goes into
        // 0..3 first and the result into 1..2, so the leftmost index ends up outermost.
        for (size_t i = bounds.size(); i-- > 0;) {
            TypeSpec a;
            a.kind = TypeSpec::Array;
            a.name = QStringLiteral("array");
            a.low = bounds[i].first;
            a.high = bounds[i].second;
            a.element = std::make_shared<TypeSpec>(inner);
            inner = a;
        }
        return inner;
    }
    if (peek().kind == Token::Keyword && unsupported().contains(peek().text))
        refuse(peek());
    if (isSym("^"))
        errorAt(peek(), QStringLiteral("Construção não suportada: '^' (ponteiros)"));
    const Token name = ident();
    t.name = name.text;
    static const QHash<QString, TypeSpec::Kind> kinds = {
        {QStringLiteral("integer"), TypeSpec::Integer}, {QStringLiteral("int"), TypeSpec::Integer},
        {QStringLiteral("longint"), TypeSpec::Integer}, {QStringLiteral("int64"), TypeSpec::Integer},
        {QStringLiteral("smallint"), TypeSpec::Integer}, {QStringLiteral("shortint"), TypeSpec::Integer},
        {QStringLiteral("byte"), TypeSpec::Integer}, {QStringLiteral("word"), TypeSpec::Integer},
        {QStringLiteral("cardinal"), TypeSpec::Integer}, {QStringLiteral("longword"), TypeSpec::Integer},
        {QStringLiteral("real"), TypeSpec::Float}, {QStringLiteral("double"), TypeSpec::Float},
        {QStringLiteral("float"), TypeSpec::Float}, {QStringLiteral("extended"), TypeSpec::Float},
        {QStringLiteral("single"), TypeSpec::Float}, {QStringLiteral("currency"), TypeSpec::Float},
        {QStringLiteral("string"), TypeSpec::String}, {QStringLiteral("char"), TypeSpec::String},
        {QStringLiteral("ansistring"), TypeSpec::String}, {QStringLiteral("widestring"), TypeSpec::String},
        {QStringLiteral("shortstring"), TypeSpec::String}, {QStringLiteral("ansichar"), TypeSpec::String},
        {QStringLiteral("widechar"), TypeSpec::String},
        {QStringLiteral("boolean"), TypeSpec::Boolean}, {QStringLiteral("bool"), TypeSpec::Boolean},
        {QStringLiteral("tdatetime"), TypeSpec::Date}, {QStringLiteral("tdate"), TypeSpec::Date},
        {QStringLiteral("ttime"), TypeSpec::Date}, {QStringLiteral("datetime"), TypeSpec::Date},
        {QStringLiteral("variant"), TypeSpec::Variant}, {QStringLiteral("olevariant"), TypeSpec::Variant},
    };
    // The table must be consulted before the test on first letters below: tdatetime and extended
    // would otherwise pass for classes.
    const auto it = kinds.constFind(name.low);
    if (it != kinds.constEnd()) {
        t.kind = *it;
        // The length in string[n] has to be a valid constant, but is then dropped, so it doesn't
        // shorten the text.
        if (t.kind == TypeSpec::String && acceptSym("[")) { // string[n]: the length is not kept
            constValue(name);
            expectSym("]");
        }
        return t;
    }
    // The classes of the host and ours (TField, TDataSet, TStringList, TFont, …) and exceptions.
    if ((name.low.startsWith(u't') || name.low.startsWith(u'e') || name.low == QLatin1String("exception")) &&
        name.low.size() > 1) {
        // A class is told by its first letter alone, T or E, and isn't checked against those that
        // exist; a misspelled TStringLst passes here as an object type.
        t.kind = TypeSpec::Object;
        return t;
    }
    errorAt(name, QStringLiteral("Tipo não declarado: '%1'").arg(name.text));
}

void Parser::routineDecl()
{
    const bool function = next().text == QLatin1String("function");
    const Token name = ident();
    Routine *r = nullptr;
    bool forwardDone = false;
    if (const auto it = scope_->names.constFind(name.low);
        it != scope_->names.constEnd() && it->kind == Sym::Func && !it->routine->body) {
        // Reuses the same Routine object, because calls parsed since the forward already point to
        // it. Parameters, cells and result slot are cleared and built again from the second
        // heading, so the slots match the names used in the body.
        r = it->routine; // the body of a routine declared forward
        forwardDone = true;
        r->params.clear();
        r->cells.clear();
        r->resultSlot = -1;
    } else {
        auto owned = std::make_unique<Routine>();
        r = owned.get();
        r->name = name.text;
        r->function = function;
        r->unit = unit_;
        r->parent = routine_;
        r->depth = routine_ ? routine_->depth + 1 : 1;
        r->pos = {name.line, name.column};
        if (routine_)
            routine_->nested.push_back(std::move(owned));
        else
            unit_->ownedRoutines.push_back(std::move(owned));
        Sym s;
        s.kind = Sym::Func;
        s.routine = r;
        // Declared in the enclosing scope before the heading and body are parsed, which lets the
        // routine call itself.
        declare(name, name.low, s);
        if (!routine_)
            unit_->routines.insert(name.low, r);
    }
    Scope local;
    local.parent = scope_;
    local.routine = r;
    Routine *outer = routine_;
    // From here on new variables go into the cells of this routine. Both ways out, after forward
    // and after the body, must restore scope_ and routine_, since local dies with this call.
    scope_ = &local;
    routine_ = r;

    if (acceptSym("(")) {
        if (!isSym(")")) {
            do {
                Param::Mode mode = Param::ByValue;
                if (acceptKw("var"))
                    mode = Param::Var;
                else if (acceptKw("const"))
                    mode = Param::Const;
                else if (isIdent("out") && peek(1).kind == Token::Ident) {
                    next();
                    mode = Param::Out;
                }
                std::vector<Token> names{ident()};
                while (acceptSym(","))
                    names.push_back(ident());
                TypeSpec t;
                if (acceptSym(":"))
                    t = typeSpec();
                else if (mode == Param::ByValue)
                    expected(QStringLiteral("':'"));
                bool hasDefault = false;
                Value def;
                if (isSym("=")) {
                    const Token at = next();
                    hasDefault = true;
                    def = coerceTo(t, constValue(at));
                }
                for (const Token &n : names) {
                    Param p;
                    p.name = n.text;
                    p.mode = mode;
                    p.type = t;
                    p.hasDefault = hasDefault;
                    p.defaultValue = def;
                    r->params.push_back(p);
                    // Parameters take the first cells in order, so the position of a parameter is
                    // also its cell. In function F(A, B: Integer) A has cell 0, B has 1 and Result
                    // has 2.
                    declareVar(n, t, mode == Param::Const);
                }
            } while (acceptSym(";"));
        }
        expectSym(")");
        if (r->params.size() > 32)
            errorAt(name, QStringLiteral("A rotina '%1' tem mais de 32 parâmetros").arg(name.text));
    }
    if (function) {
        expectSym(":");
        r->resultType = typeSpec();
        const Token res{Token::Ident, QStringLiteral("Result"), QStringLiteral("result"), 0, 0, name.line, name.column};
        // Result is an ordinary variable of the routine, so a parameter of the same name is
        // reported as redeclared.
        r->resultSlot = declareVar(res, r->resultType);
    } else if (isSym(":")) {
        error(QStringLiteral("Um procedimento não tem tipo de resultado"));
    }
    expectSym(";");
    if (isIdent("forward")) {
        next();
        expectSym(";");
        // A second heading must bring the body; another forward for the same name is refused.
        if (forwardDone)
            errorAt(name, QStringLiteral("Identificador redeclarado: '%1'").arg(name.text));
        scope_ = local.parent;
        routine_ = outer;
        return;
    }
    declarations();
    const Token at = peek();
    expectKw("begin");
    auto body = make<Compound>(at);
    body->body = statementsUntil({"end"});
    expectKw("end");
    expectSym(";");
    r->body = std::move(body);
    scope_ = local.parent;
    routine_ = outer;
}

// Reads statements until one of the given words and leaves that word unread, as the caller needs
// to see which one it was. Semicolons separate statements, so the last may omit it, and doubled
// ones yield empty statements.
std::vector<StmtPtr> Parser::statementsUntil(std::initializer_list<const char *> ends)
{
    std::vector<StmtPtr> out;
    auto atEnd = [&] {
        for (const char *e : ends)
            if (isKw(e))
                return true;
        return false;
    };
    for (;;) {
        if (atEnd())
            return out;
        // Without this test a block left open would end in a vague message; this one names the
        // first closing word expected.
        if (peek().kind == Token::End)
            expected(QStringLiteral("'%1'").arg(QLatin1String(*ends.begin())));
        out.push_back(statement());
        if (atEnd())
            return out;
        if (!acceptSym(";")) {
            if (peek().kind == Token::Keyword && unsupported().contains(peek().text))
                refuse(peek());
            expected(QStringLiteral("';'"));
        }
    }
}

StmtPtr Parser::statement()
{
    enter();
    // The method returns from many places, so a guard undoes enter for all of them.
    struct Leave {
        Parser *p;
        ~Leave() { p->leave(); }
    } guard{this};
    const Token &t = peek();
    if (t.kind == Token::Keyword) {
        if (t.text == QLatin1String("begin"))
            return compound();
        if (t.text == QLatin1String("if")) {
            const Token at = next();
            auto s = make<If>(at);
            s->cond = expression();
            expectKw("then");
            // The inner statement is parsed first and takes any else that follows, so in if a then
            // if b then x else y the else belongs to the second if.
            s->then = (isKw("else") || isSym(";")) ? make<Empty>(at) : statement();
            if (acceptKw("else"))
                s->otherwise = (isSym(";") || isKw("end")) ? make<Empty>(at) : statement();
            return s;
        }
        if (t.text == QLatin1String("while")) {
            const Token at = next();
            auto s = make<While>(at);
            s->cond = expression();
            expectKw("do");
            // loops_ counts the loops around the current statement, and break or continue is
            // refused at 0. Only the body is counted.
            ++loops_;
            s->body = (isSym(";") || isKw("end")) ? make<Empty>(peek()) : statement();
            --loops_;
            return s;
        }
        if (t.text == QLatin1String("repeat")) {
            const Token at = next();
            auto s = make<Repeat>(at);
            ++loops_;
            s->body = statementsUntil({"until"});
            --loops_;
            expectKw("until");
            s->cond = expression();
            return s;
        }
        if (t.text == QLatin1String("for"))
            return forStatement();
        if (t.text == QLatin1String("case"))
            return caseStatement();
        if (t.text == QLatin1String("try"))
            return tryStatement();
        if (t.text == QLatin1String("raise")) {
            const Token at = next();
            auto s = make<Raise>(at);
            // A raise followed directly by the end of a statement raises the current exception
            // again, which makes sense only while one is being handled; excepts_ tells whether
            // that is so.
            if (!isSym(";") && !isKw("end") && !isKw("else") && !isKw("except") && !isKw("finally") &&
                !isKw("until"))
                s->exception = expression();
            else if (excepts_ == 0)
                errorAt(at, QStringLiteral("'raise' sem exceção só pode ser usado dentro de 'except'"));
            return s;
        }
        if (unsupported().contains(t.text))
            refuse(t);
        // Closing words count as an empty statement and stay unread for the caller that waits for
        // them.
        if (t.text == QLatin1String("end") || t.text == QLatin1String("else") || t.text == QLatin1String("until") ||
            t.text == QLatin1String("except") || t.text == QLatin1String("finally"))
            return make<Empty>(t);
        expected(QStringLiteral("Instrução"));
    }
    if (t.kind == Token::Sym && t.text == u';')
        return make<Empty>(t);
    if (t.kind == Token::Ident) {
        int hops;
        const bool declared = lookup(t.low, &hops) != nullptr;
        // These aren't reserved words: a variable or routine declared with such a name comes
        // first, and the jump is recognised only when the lookup finds nothing.
        if (!declared && (t.low == QLatin1String("break") || t.low == QLatin1String("continue"))) {
            const Token at = next();
            if (loops_ == 0)
                errorAt(at, QStringLiteral("'%1' fora de um laço").arg(at.text));
            auto j = make<Jump>(at);
            j->flow = at.low == QLatin1String("break") ? Flow::Break : Flow::Continue;
            return j;
        }
        if (!declared && t.low == QLatin1String("exit")) {
            const Token at = next();
            auto j = make<Jump>(at);
            j->flow = Flow::Exit;
            if (acceptSym("(")) {
                if (!isSym(")")) {
                    j->value = expression();
                    Token res = at;
                    res.text = QStringLiteral("Result");
                    res.low = QStringLiteral("result");
                    int h;
                    const Sym *s = lookup(res.low, &h);
                    // Exit(x) stores x in Result, found like any other name. The main block has
                    // one too, so it may use this form. A procedure nested in a function would
                    // find the outer Result, hence the extra test on the routine itself.
                    if (!s || s->kind != Sym::Var || (routine_ && !routine_->function))
                        errorAt(at, QStringLiteral("'Exit' com valor só em funções"));
                    j->result = varRef(res, *s, h);
                }
                expectSym(")");
            }
            return j;
        }
    }
    if (t.kind == Token::Sym && (t.text == u'^' || t.text == u'@'))
        errorAt(t, QStringLiteral("Construção não suportada: '%1' (ponteiros)").arg(t.text));
    return assignmentOrCall();
}

StmtPtr Parser::compound()
{
    const Token at = next();
    auto c = make<Compound>(at);
    c->body = statementsUntil({"end"});
    expectKw("end");
    return c;
}

StmtPtr Parser::assignmentOrCall()
{
    const Token at = peek();
    if (at.kind != Token::Ident && !(at.kind == Token::Sym && at.text == u'('))
        expected(QStringLiteral("Instrução"));
    // The name of the function being declared, as a target, is its Result.
    if (at.kind == Token::Ident && isSym(":=", 1)) {
        // Climbs the enclosing routines, so a nested routine can set the result of an outer
        // function by name: from depth 2 to depth 1 is one hop. The lookup makes sure the name
        // isn't hidden by a nearer declaration, such as a local variable.
        for (const Routine *r = routine_; r; r = r->parent)
            if (r->function && r->name.compare(at.text, Qt::CaseInsensitive) == 0) {
                int hops;
                const Sym *own = lookup(at.low, &hops);
                if (own && own->kind == Sym::Func && own->routine == r) {
                    next();
                    next();
                    auto a = make<Assign>(at);
                    auto target = make<LocalVar>(at);
                    target->hops = routine_->depth - r->depth;
                    target->index = r->resultSlot;
                    target->type = r->resultType;
                    target->name = at.text;
                    a->target = std::move(target);
                    a->value = expression();
                    return a;
                }
            }
    }
    ExprPtr target = designator();
    if (isSym(":=")) {
        const Token op = next();
        if (!target->assignable())
            errorAt(at, QStringLiteral("Não é possível atribuir a esta expressão"));
        if (const auto *l = dynamic_cast<LocalVar *>(target.get()); l && l->readOnly)
            errorAt(at, QStringLiteral("Não é possível atribuir ao parâmetro constante '%1'").arg(l->name));
        ExprPtr value = expression();
        // Variables of the current routine get a node of their own that carries slot and type, so
        // nothing has to be resolved through a general target. Outer locals, members and indexed
        // elements keep the general Assign.
        if (auto *l = dynamic_cast<LocalVar *>(target.get()); l && l->hops == 0) {
            auto a = make<AssignLocal>(at);
            a->index = l->index;
            a->kind = l->type.kind == TypeSpec::Array ? TypeSpec::Variant : l->type.kind;
            a->typeName = l->type.name;
            // Marks x := x + y, where the left side of the sum is the target itself. In x := x + y
            // + z the outer sum has x + y on its left, so it isn't marked. The raw pointer stays
            // good after the move below, since the node doesn't change address.
            if (auto *b = dynamic_cast<Binary *>(value.get()); b && b->op == Binary::Add)
                if (auto *same = dynamic_cast<LocalVar *>(b->left.get()); same && same->hops == 0 && same->index == l->index)
                    a->append = b;
            a->value = std::move(value);
            if (l->type.kind == TypeSpec::Array) { // arrays keep their checks: the general path
                auto g = make<Assign>(at);
                g->target = std::move(target);
                g->value = std::move(a->value);
                return g;
            }
            return a;
        }
        // The same for globals, where the owner must match besides the index, as each unit numbers
        // its globals from 0.
        if (auto *g = dynamic_cast<GlobalVar *>(target.get());
            g && g->owner->globalTypes[size_t(g->index)].kind != TypeSpec::Array) {
            auto a = make<AssignGlobal>(at);
            a->owner = g->owner;
            a->index = g->index;
            a->kind = g->owner->globalTypes[size_t(g->index)].kind;
            a->typeName = g->owner->globalTypes[size_t(g->index)].name;
            if (auto *b = dynamic_cast<Binary *>(value.get()); b && b->op == Binary::Add)
                if (auto *same = dynamic_cast<GlobalVar *>(b->left.get());
                    same && same->owner == g->owner && same->index == g->index)
                    a->append = b;
            a->value = std::move(value);
            return a;
        }
        auto a = make<Assign>(at);
        a->target = std::move(target);
        a->value = std::move(value);
        return a;
    }
    // Answers a common slip, x = 1 for x := 1, with a message that names the right sign.
    if (isSym("="))
        error(QStringLiteral("':=' esperado mas encontrado '='"));
    // Only something that can be a call may stand alone. A bare name or member counts as a call
    // without parentheses; a declared variable or a literal by itself does nothing and is refused.
    if (!dynamic_cast<Call *>(target.get()) && !dynamic_cast<DirectCall *>(target.get()) &&
        !dynamic_cast<Name *>(target.get()) && !dynamic_cast<Member *>(target.get()))
        errorAt(at, QStringLiteral("Instrução esperada"));
    auto s = make<ExprStmt>(at);
    s->expr = std::move(target);
    return s;
}

StmtPtr Parser::forStatement()
{
    const Token at = next();
    auto s = make<For>(at);
    const Token v = peek();
    s->var = designator();
    // The node type tells what the name resolved to: a member, an indexed element, a constant or
    // an undeclared name fails here.
    if (!dynamic_cast<LocalVar *>(s->var.get()) && !dynamic_cast<GlobalVar *>(s->var.get()))
        errorAt(v, QStringLiteral("A variável de controle do 'for' deve ser uma variável declarada"));
    expectSym(":=");
    s->from = expression();
    if (acceptKw("downto"))
        s->down = true;
    else
        expectKw("to");
    s->to = expression();
    expectKw("do");
    ++loops_;
    s->body = (isSym(";") || isKw("end")) ? make<Empty>(peek()) : statement();
    --loops_;
    return s;
}

StmtPtr Parser::caseStatement()
{
    const Token at = next();
    auto s = make<Case>(at);
    s->selector = expression();
    expectKw("of");
    // Labels are constants evaluated now, and a single one is stored as a range of equal ends:
    // 1..3, 7 becomes (1, 3) and (7, 7).
    while (!isKw("else") && !isKw("end")) {
        Case::Branch b;
        do {
            const Token l = peek();
            const Value lo = constValue(l);
            Value hi = lo;
            if (acceptSym(".."))
                hi = constValue(l);
            b.labels.emplace_back(lo, hi);
        } while (acceptSym(","));
        expectSym(":");
        b.body = (isSym(";") || isKw("end") || isKw("else")) ? make<Empty>(peek()) : statement();
        s->branches.push_back(std::move(b));
        // A semicolon is needed before another branch. It also decides who owns an else: after if
        // a then b without one, the else goes to the if, with one it goes to the case.
        if (!acceptSym(";"))
            break;
    }
    if (acceptKw("else")) {
        s->hasElse = true;
        s->otherwise = statementsUntil({"end"});
    }
    expectKw("end");
    return s;
}

StmtPtr Parser::tryStatement()
{
    const Token at = next();
    std::vector<StmtPtr> body = statementsUntil({"except", "finally"});
    if (acceptKw("finally")) {
        auto s = make<TryFinally>(at);
        s->body = std::move(body);
        s->final = statementsUntil({"end"});
        expectKw("end");
        return s;
    }
    expectKw("except");
    auto s = make<TryExcept>(at);
    s->body = std::move(body);
    // Raised only after the protected body was read, so a raise without an exception is accepted
    // in the handlers but not in the body of an outermost try.
    ++excepts_;
    if (!isIdent("on")) {
        // Without on, the statements handle whatever was raised, and are kept in the same place as
        // the else part of the other form.
        s->bare = true;
        s->otherwise = statementsUntil({"end"});
    } else {
        while (isIdent("on")) {
            next();
            TryExcept::Handler h;
            Token cls = ident();
            Scope handlerScope;
            handlerScope.parent = scope_;
            handlerScope.routine = routine_;
            // In on E: Exception the first word turns out to be the variable only when the colon
            // appears; in on Exception it is the class.
            if (acceptSym(":")) {
                const Token var = cls;
                cls = ident();
                TypeSpec t;
                t.kind = TypeSpec::Object;
                t.name = cls.text;
                Sym sym;
                sym.kind = Sym::Var;
                sym.type = t;
                // The variable takes a slot in the enclosing routine or unit but is entered only
                // in the handler's scope. Two handlers may thus both call theirs E, each with its
                // own slot, and the name is unknown afterwards.
                sym.index = newSlot(t);
                sym.depth = currentDepth();
                handlerScope.names.insert(var.low, sym);
                // Set by hand since lookup isn't used: -1 for the main block, 0 within a routine,
                // as a handler adds no routine level.
                int hops = sym.depth == 0 ? -1 : 0;
                h.variable = varRef(var, sym, hops);
            }
            h.cls = cls.text;
            expectKw("do");
            scope_ = &handlerScope;
            h.body = (isSym(";") || isKw("end")) ? make<Empty>(peek()) : statement();
            scope_ = handlerScope.parent;
            s->handlers.push_back(std::move(h));
            if (!acceptSym(";"))
                break;
        }
        if (acceptKw("else"))
            s->otherwise = statementsUntil({"end"});
    }
    --excepts_;
    expectKw("end");
    return s;
}

// Comparisons bind loosest and are taken once, not chained. a = 1 and b = 2 therefore reads as a =
// (1 and b), and the second = is left over and refused; such tests need parentheses.
ExprPtr Parser::expression()
{
    enter();
    ExprPtr l = simple();
    static const QHash<QString, Binary::Op> rel = {
        {QStringLiteral("="), Binary::Eq}, {QStringLiteral("<>"), Binary::Ne}, {QStringLiteral("<"), Binary::Lt},
        {QStringLiteral(">"), Binary::Gt}, {QStringLiteral("<="), Binary::Le}, {QStringLiteral(">="), Binary::Ge}};
    const Token &t = peek();
    if (t.kind == Token::Sym && rel.contains(t.text)) {
        const Token op = next();
        l = binary(op, rel.value(op.text), std::move(l), simple());
    } else if (isKw("in")) {
        const Token op = next();
        l = binary(op, Binary::In, std::move(l), simple());
    } else if (isKw("is") || isKw("as")) {
        refuse(t);
    }
    leave();
    return l;
}

ExprPtr Parser::simple()
{
    ExprPtr l = term();
    // Builds to the left: 10 - 4 - 3 becomes (10 - 4) - 3 = 3. As usual in Pascal, or and xor
    // share the level of plus and minus.
    for (;;) {
        const Token &t = peek();
        Binary::Op op;
        if (isSym("+"))
            op = Binary::Add;
        else if (isSym("-"))
            op = Binary::Sub;
        else if (isKw("or"))
            op = Binary::Or;
        else if (isKw("xor"))
            op = Binary::Xor;
        else
            return l;
        const Token at = t;
        next();
        l = binary(at, op, std::move(l), term());
    }
}

ExprPtr Parser::term()
{
    ExprPtr l = factor();
    // Also groups to the left: 7 div 2 * 2 is (7 div 2) * 2 = 6. Here and ranks with the
    // multiplication signs, so it binds tighter than or.
    for (;;) {
        Binary::Op op;
        if (isSym("*"))
            op = Binary::Mul;
        else if (isSym("/"))
            op = Binary::Divide;
        else if (isKw("div"))
            op = Binary::Div;
        else if (isKw("mod"))
            op = Binary::Mod;
        else if (isKw("and"))
            op = Binary::And;
        else if (isKw("shl"))
            op = Binary::Shl;
        else if (isKw("shr"))
            op = Binary::Shr;
        else
            return l;
        const Token at = next();
        l = binary(at, op, std::move(l), factor());
    }
}

ExprPtr Parser::factor()
{
    enter();
    struct Leave {
        Parser *p;
        ~Leave() { p->leave(); }
    } guard{this};
    // A copy of the token, since it still gives the position and sign after the operand has been
    // read.
    const Token t = peek();
    switch (t.kind) {
    case Token::Int: {
        next();
        auto l = make<Literal>(t);
        l->value = Value(t.i);
        return l;
    }
    case Token::Float: {
        next();
        auto l = make<Literal>(t);
        l->value = Value(t.d);
        return l;
    }
    case Token::Str: {
        next();
        auto l = make<Literal>(t);
        l->value = Value(t.text);
        return l;
    }
    case Token::Ident:
        return designator();
    case Token::Keyword:
        if (t.text == QLatin1String("nil")) {
            next();
            auto l = make<Literal>(t);
            l->value = Value::nil();
            return l;
        }
        if (t.text == QLatin1String("not")) {
            next();
            auto u = make<Unary>(t);
            u->op = Unary::Not;
            // Applies to one factor only: not a and b means (not a) and b.
            u->operand = factor();
            return u;
        }
        if (unsupported().contains(t.text))
            refuse(t);
        break;
    case Token::Sym:
        if (t.text == u'(') {
            next();
            ExprPtr e = expression();
            expectSym(")");
            // (expr).Member, (expr)[i]
            while (isSym(".") || isSym("[")) {
                const Token at = next();
                if (at.text == u'.') {
                    auto m = make<Member>(at);
                    m->base = std::move(e);
                    m->name = ident().text;
                    e = std::move(m);
                } else {
                    auto ix = make<Index>(at);
                    ix->base = std::move(e);
                    ix->index = arguments("]");
                    e = std::move(ix);
                }
            }
            return e;
        }
        if (t.text == u'-' || t.text == u'+') {
            next();
            ExprPtr operand = factor();
            // A minus before a number is folded into the literal, which then takes the position of
            // the sign. This holds for a named constant too; designator made a fresh literal for
            // it, so the declared value isn't touched. Other operands, texts included, get a Unary
            // node.
            if (auto *lit = dynamic_cast<Literal *>(operand.get()); lit && t.text == u'-' && lit->value.isNumber()) {
                lit->value = lit->value.type() == Type::Integer ? Value(-lit->value.rawInt())
                                                                 : Value(-lit->value.rawFloat());
                lit->pos = {t.line, t.column};
                return operand;
            }
            auto u = make<Unary>(t);
            u->op = t.text == u'-' ? Unary::Neg : Unary::Plus;
            u->operand = std::move(operand);
            return u;
        }
        if (t.text == u'[') {
            next();
            auto s = make<SetConstructor>(t);
            if (!isSym("]")) {
                do {
                    ExprPtr lo = expression();
                    ExprPtr hi;
                    if (acceptSym(".."))
                        hi = expression();
                    // A single element has no upper end: [1, 3..5] is stored as (1, null) and (3,
                    // 5), and [] has no items.
                    s->items.emplace_back(std::move(lo), std::move(hi));
                } while (acceptSym(","));
            }
            expectSym("]");
            return s;
        }
        if (t.text == u'^' || t.text == u'@')
            errorAt(t, QStringLiteral("Construção não suportada: '%1' (ponteiros)").arg(t.text));
        break;
    default:
        break;
    }
    expected(QStringLiteral("Expressão"));
}

// Expects the opening sign to be consumed already and takes the closing one itself. An empty list
// is returned for (), so a caller that needs at least one item, as an index does, must check.
std::vector<ExprPtr> Parser::arguments(const char *close)
{
    std::vector<ExprPtr> args;
    if (!isSym(close)) {
        do
            args.push_back(expression());
        while (acceptSym(","));
    }
    expectSym(close);
    if (args.size() > 64)
        error(QStringLiteral("Parâmetros demais"));
    return args;
}

// Resolves a name and then wraps it in its suffixes. What the text declares comes first, so a
// routine may declare its own True; names not declared become Name nodes, or Call nodes with
// parentheses.
ExprPtr Parser::designator()
{
    const Token t = ident();
    ExprPtr e;
    int hops = 0;
    const Sym *s = lookup(t.low, &hops);
    if (s && s->kind == Sym::Const) {
        auto l = make<Literal>(t);
        l->value = s->value;
        e = std::move(l);
    } else if (s && s->kind == Sym::Var) {
        e = varRef(t, *s, hops);
    } else if (s && s->kind == Sym::Func) {
        // A declared routine may still be without a body while constants are being evaluated, so
        // calls to it are refused there.
        if (constMode_)
            errorAt(t, QStringLiteral("Expressão constante esperada"));
        auto c = make<DirectCall>(t);
        c->routine = s->routine;
        // Parentheses are optional for a declared routine: its name alone is already a call with
        // no arguments.
        if (acceptSym("("))
            c->args = arguments(")");
        e = std::move(c);
    } else if (!s && routine_ && t.low == QLatin1String("result")) {
        errorAt(t, QStringLiteral("'Result' só existe dentro de funções"));
    } else if (!s && (t.low == QLatin1String("true") || t.low == QLatin1String("false"))) {
        auto l = make<Literal>(t);
        l->value = Value(t.low == QLatin1String("true"));
        e = std::move(l);
    } else {
        auto n = make<Name>(t);
        n->name = t.text;
        n->lower = t.low;
        if (isSym("(")) {
            next();
            auto c = make<Call>(t);
            c->callee = std::move(n);
            c->args = arguments(")");
            e = std::move(c);
        } else {
            e = std::move(n);
        }
    }
    // Each suffix takes the tree built so far as its base: a.b(1)[2] becomes an Index over a Call
    // over a Member over the name a.
    for (;;) {
        if (isSym(".")) {
            const Token at = next();
            auto m = make<Member>(at);
            m->base = std::move(e);
            // After a dot, reserved words are ordinary member names. They arrive in lower case,
            // which does no harm as objects compare names ignoring case.
            const Token name = peek().kind == Token::Keyword ? next() : ident(); // obj.Type, obj.End
            m->name = name.kind == Token::Keyword ? name.text : name.text;
            // Errors on a member should point to its name, not to the dot that make recorded.
            m->pos = {name.line, name.column};
            if (isSym("(")) {
                next();
                auto c = make<Call>(name);
                c->callee = std::move(m);
                c->args = arguments(")");
                e = std::move(c);
            } else {
                e = std::move(m);
            }
        } else if (isSym("[")) {
            const Token at = next();
            auto ix = make<Index>(at);
            ix->base = std::move(e);
            ix->index = arguments("]");
            if (ix->index.empty())
                errorAt(at, QStringLiteral("Índice esperado"));
            e = std::move(ix);
        } else if (isSym("^")) {
            errorAt(peek(), QStringLiteral("Construção não suportada: '^' (ponteiros)"));
        } else {
            return e;
        }
    }
}

} // namespace

bool looksLikeExpression(const QString &source)
{
    try {
        // Cuts the whole text into tokens but judges by the first one alone, so Total * 2 passes
        // and a text starting with begin or var doesn't. Blank or comment-only text and text that
        // can't be tokenized count as no expression.
        const std::vector<Token> toks = tokenize(source, QString());
        const Token &t = toks.front();
        if (t.kind == Token::End)
            return false;
        if (t.kind == Token::Keyword) {
            static const QSet<QString> starts = {QStringLiteral("unit"), QStringLiteral("uses"), QStringLiteral("var"),
                                                 QStringLiteral("const"), QStringLiteral("procedure"),
                                                 QStringLiteral("function"), QStringLiteral("begin"),
                                                 QStringLiteral("type"), QStringLiteral("program")};
            return !starts.contains(t.text) && !unsupported().contains(t.text);
        }
        return true;
    } catch (const Error &) {
        return false;
    }
}

std::unique_ptr<Unit> parseUnit(Interpreter &in, Program &program, const QString &source, const QString &unitName,
                                int nesting)
{
    auto unit = std::make_unique<Unit>();
    // Named before the parser exists, because tokenizing happens in its constructor and may
    // already report errors under this name.
    unit->name = unitName;
    Parser p(in, program, unit.get(), source, nesting);
    p.parseSource();
    return unit;
}

ExprPtr parseExpression(Interpreter &in, Program &program, Unit *unit, const QString &source)
{
    // The parser is gone once this returns, but the nodes keep a pointer to the unit, which must
    // outlive the expression.
    Parser p(in, program, unit, source, 0);
    return p.parseLoneExpression();
}

} // namespace pascal
