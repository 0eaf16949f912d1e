#pragma once
#include "platform/xbase/Value.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace xbase {

class Workspace;

// The longest result a length written in an expression may ask for.
inline constexpr int MaxResultLength = 255;

// An argument as the parser knows it: its type and length, and its value when it is a
// constant written in the expression (lengths and decimals of STR, SUBSTR, EXTENSO...).
struct Argument {
    Type type = Type::Character;
    int length = 0;
    int decimals = 0;
    bool constant = false;
    Value value;
};

// What a call gives, decided at parse time: the result's type, length and decimals, and the
// numbers the function took from its constant arguments.
struct Signature {
    Type type = Type::Character;
    int length = 0;
    int decimals = 0;
    std::vector<int> parameters;
};

struct Function {
    QString name;
    int minArguments = 0;
    int maxArguments = 0;
    // Checks the arguments and gives the result's signature; raises ArgumentError when they
    // do not fit (the parse then fails).
    std::function<Signature(const std::vector<Argument> &)> bind;
    // The value from the evaluated arguments; a character result is at most the
    // signature's length (longer ones are cut).
    std::function<Value(const std::vector<Value> &, const Signature &, const Workspace &)> body;
};

class ArgumentError : public std::runtime_error {
public:
    explicit ArgumentError(const char *why) : std::runtime_error(why) {}
};

// Functions by name, without regard to case. The engine's own come first; the system adds
// its own after them.
class FunctionTable {
public:
    // A function of a name already there replaces it, so registering twice is harmless.
    void add(Function function);
    const Function *find(const QString &name) const;
    QStringList names() const;

private:
    std::vector<Function> functions_;
};

// The engine's own functions: STR, SUBSTR, LEFT, RIGHT, CHR, DTOC, DTOS, CTOD, DATE, DAY,
// MONTH, YEAR, UPPER, LOWER, TRIM, LTRIM, IIF, VAL.
void addBuiltinFunctions(FunctionTable &table);
// The process-wide table every expression uses unless given another: the engine's own
// functions, and those the program registers at start.
FunctionTable &globalFunctions();

// Bounds of a length and decimals given as constants, as STR applies them: the length 10 when
// absent or negative; the decimals 0 when absent, length - 2 when they leave no room for the
// point, and never negative.
void boundLengthAndDecimals(const std::vector<Argument> &args, int first, int &length, int &decimals);
// The argument must be a numeric constant; its whole part.
int constantInteger(const Argument &arg);

}
