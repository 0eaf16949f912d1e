#pragma once
// The kinds of node of the syntax tree; their run is in Eval.cpp.
#include "platform/pascal/Ast_p.h"

namespace pascal {

struct Literal : Expr {
    Value value;
    Value eval(State &) const override { return value; }
    const Value *peek(State &) const override { return &value; }
};

// A variable of the routine being run or of one that encloses it.
struct LocalVar : Expr {
    int hops = 0, index = 0;
    TypeSpec type;
    QString name;
    bool readOnly = false; // a const parameter: the parser refuses assignments to it
    Value eval(State &st) const override;
    void assign(State &st, const Value &v) const override;
    Value *ref(State &st) const override;
    bool assignable() const override { return true; }
    const Value *peek(State &st) const override;
};

struct GlobalVar : Expr {
    Unit *owner = nullptr;
    int index = 0;
    QString name;
    Value eval(State &) const override { return owner->globals[size_t(index)]; }
    void assign(State &st, const Value &v) const override;
    Value *ref(State &) const override { return &owner->globals[size_t(index)]; }
    bool assignable() const override { return true; }
    const Value *peek(State &) const override { return &owner->globals[size_t(index)]; }
};

// A name that the parser could not bind: a later global or routine, a name of a used unit, of
// the host, a class or a function of the run-time library. Looked up when run.
struct Name : Expr {
    QString name, lower;
    mutable Unit *cachedUnit = nullptr; // a global found in a unit, kept once found
    mutable int cachedIndex = -1;
    mutable const Routine *cachedRoutine = nullptr;
    mutable bool notStatic = false; // looked for among the units' names and not there
    Value eval(State &st) const override;
    void assign(State &st, const Value &v) const override;
    Value *ref(State &st) const override;
    bool assignable() const override { return true; }
    Value call(State &st, const std::vector<ExprPtr> &args, bool parens) const;
    bool bindStatic(State &st) const;
    // The used unit of that name, for Unit.Name; null when the name is anything else.
    Unit *usedUnit(State &st) const;
};

struct Unary : Expr {
    enum Op : quint8 { Neg, Plus, Not } op = Neg;
    ExprPtr operand;
    Value eval(State &st) const override;
};

struct Binary : Expr {
    enum Op : quint8 { Add, Sub, Mul, Divide, Div, Mod, And, Or, Xor, Shl, Shr, Eq, Ne, Lt, Gt, Le, Ge, In } op = Add;
    ExprPtr left, right;
    Value eval(State &st) const override;
    Value logic(State &st) const;   // and, or
    Value general(State &st) const; // everything but two integer variables or literals
};

// name(args) where name was bound to a routine of the source.
struct DirectCall : Expr {
    const Routine *routine = nullptr;
    std::vector<ExprPtr> args;
    Value eval(State &st) const override;
};

// Any other call: a name looked up when run, or a method of an object.
struct Call : Expr {
    ExprPtr callee; // Name or Member
    std::vector<ExprPtr> args;
    Value eval(State &st) const override;
};

struct Member : Expr {
    ExprPtr base;
    QString name;
    Value eval(State &st) const override;
    void assign(State &st, const Value &v) const override;
    bool assignable() const override { return true; }
    Value call(State &st, ValueList &args) const;
};

// base[i, j]: an array element, a character of a text, an indexed or default property.
struct Index : Expr {
    ExprPtr base;
    std::vector<ExprPtr> index;
    Value eval(State &st) const override;
    void assign(State &st, const Value &v) const override;
    Value *ref(State &st) const override;
    bool assignable() const override { return true; }
};

struct SetConstructor : Expr {
    std::vector<std::pair<ExprPtr, ExprPtr>> items; // second null for a single member
    Value eval(State &st) const override;
};

// --- statements

struct Compound : Stmt {
    std::vector<StmtPtr> body;
    Flow exec(State &st) const override;
};

struct Empty : Stmt {
    Flow exec(State &) const override { return Flow::Normal; }
};

struct Assign : Stmt {
    ExprPtr target, value;
    Flow exec(State &st) const override;
};

struct AssignLocal : Stmt { // the common case: a variable of the running routine
    int index = 0;
    TypeSpec::Kind kind = TypeSpec::Variant;
    QString typeName;
    ExprPtr value;
    const Binary *append = nullptr; // the value, when it is the variable + something
    Flow exec(State &st) const override;
};

struct AssignGlobal : Stmt { // a variable of the unit
    Unit *owner = nullptr;
    int index = 0;
    TypeSpec::Kind kind = TypeSpec::Variant;
    QString typeName;
    ExprPtr value;
    const Binary *append = nullptr; // the value, when it is the variable + something
    Flow exec(State &st) const override;
};


struct ExprStmt : Stmt {
    ExprPtr expr;
    Flow exec(State &st) const override;
};

struct If : Stmt {
    ExprPtr cond;
    StmtPtr then, otherwise;
    Flow exec(State &st) const override;
};

struct While : Stmt {
    ExprPtr cond;
    StmtPtr body;
    Flow exec(State &st) const override;
};

struct Repeat : Stmt {
    std::vector<StmtPtr> body;
    ExprPtr cond;
    Flow exec(State &st) const override;
};

struct For : Stmt {
    ExprPtr var, from, to;
    bool down = false;
    StmtPtr body;
    Flow exec(State &st) const override;
};

struct Case : Stmt {
    struct Branch {
        std::vector<std::pair<Value, Value>> labels; // lo, hi
        StmtPtr body;
    };
    ExprPtr selector;
    std::vector<Branch> branches;
    std::vector<StmtPtr> otherwise;
    bool hasElse = false;
    Flow exec(State &st) const override;
};

struct TryExcept : Stmt {
    struct Handler {
        QString cls;       // the class it takes
        ExprPtr variable;  // E of "on E: X do", or null
        StmtPtr body;
    };
    std::vector<StmtPtr> body;
    std::vector<Handler> handlers;
    std::vector<StmtPtr> otherwise; // the plain except block, or the else of the handlers
    bool bare = false;              // "except … end" without handlers
    Flow exec(State &st) const override;
};

struct TryFinally : Stmt {
    std::vector<StmtPtr> body, final;
    Flow exec(State &st) const override;
};

struct Raise : Stmt {
    ExprPtr exception; // null: raise again the one being handled
    Flow exec(State &st) const override;
};

struct Jump : Stmt {
    Flow flow = Flow::Break;
    ExprPtr value; // Exit(value)
    ExprPtr result; // where Exit(value) puts it
    Flow exec(State &st) const override;
};

} // namespace pascal
