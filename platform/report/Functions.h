#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <map>

namespace report {

// The longest text an expression makes, as the Pascal host allows: a width, a count or a join
// gone wrong in a model is refused before it is built, not left to exhaust the memory.
constexpr qint64 kMaxTextLength = 16 << 20;

// A function callable from expressions by name. Arguments arrive evaluated.
struct FunctionInfo {
    using Body = std::function<QVariant(const QVariantList &args)>;
    QString name;
    int minArgs = 0;
    int maxArgs = 0; // -1: any number
    Body body;
    QString category;    // shown to designers ("Texto", "Números", ...)
    QString description;
    QString declaration; // "function Name(Arg: Type; ...): Type", where a library gives one
};

// Functions by name (case-insensitive). A table may fall back to another, so a report's
// own functions come before the program's and those before the engine's.
class FunctionTable {
public:
    explicit FunctionTable(const FunctionTable *fallback = nullptr);

    void add(const FunctionInfo &info); // replaces one of the same name
    void add(const QString &name, int minArgs, int maxArgs, FunctionInfo::Body body);
    void remove(const QString &name);
    const FunctionInfo *find(const QString &name) const;
    QStringList names() const; // own and fallback's, sorted
    void setFallback(const FunctionTable *f) { fallback_ = f; }

private:
    std::map<QString, FunctionInfo> own_; // by upper-case name
    const FunctionTable *fallback_;
};

// The engine's own functions (STR, COPY, PADLEFT, FORMATFLOAT, ...); read-only.
const FunctionTable &builtinFunctions();
// The program's table, falling back to the built-ins: the framework registers its report
// functions here at start-up (NUMERO, EXTENSO, ...).
FunctionTable &globalFunctions();

}
