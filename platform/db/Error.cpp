/*
 * Builds the database layer's exceptions and turns a failure's category into two texts for
 * support: an SQL state and a Portuguese name. Both lookups are static and depend on the category
 * alone, so they work without an Error at hand.
 */
#include "platform/db/Error.h"

namespace db {

// The base class gets a UTF-8 copy for what(), while message_ keeps the QString. Category stays
// Other and both codes 0, from the member initializers in the header.
Error::Error(const QString &message, std::source_location where)
    : std::runtime_error(message.toStdString()), message_(message), where_(where)
{
}

Error::Error(const QString &message, ErrorCategory category, int nativeCode, int number, std::source_location where)
    : std::runtime_error(message.toStdString()), message_(message), where_(where), category_(category),
      nativeCode_(nativeCode), number_(number)
{
}

// Several categories can share a state, so it cannot be turned back into a category: a duplicate
// key and a missing required value both give 23000.
QString Error::sqlState(ErrorCategory category)
{
    switch (category) {
    case ErrorCategory::UniqueKey:
    case ErrorCategory::ForeignKey:
    case ErrorCategory::NotNull:
    case ErrorCategory::Check:
    case ErrorCategory::Constraint: return QStringLiteral("23000");
    case ErrorCategory::Busy: return QStringLiteral("HYT00");
    case ErrorCategory::Permission: return QStringLiteral("42000");
    case ErrorCategory::Login: return QStringLiteral("28000");
    case ErrorCategory::Syntax: return QStringLiteral("42000");
    case ErrorCategory::MissingObject: return QStringLiteral("42S02");
    case ErrorCategory::Conflict: return QStringLiteral("01001");
    // Damaged has no state of its own and leaves the switch with Other, ending as HY000.
    case ErrorCategory::Damaged:
    case ErrorCategory::Other: break;
    }
    return QStringLiteral("HY000");
}

// Unlike the state, the name differs for each category: Permission and Syntax, both 42000 above,
// read "permissão" and "sintaxe" here.
QString Error::categoryName(ErrorCategory category)
{
    switch (category) {
    case ErrorCategory::UniqueKey: return QStringLiteral("restrição: chave única");
    case ErrorCategory::ForeignKey: return QStringLiteral("restrição: chave estrangeira");
    case ErrorCategory::NotNull: return QStringLiteral("restrição: valor obrigatório");
    case ErrorCategory::Check: return QStringLiteral("restrição: verificação");
    case ErrorCategory::Constraint: return QStringLiteral("restrição");
    case ErrorCategory::Busy: return QStringLiteral("banco ocupado");
    case ErrorCategory::Permission: return QStringLiteral("permissão");
    case ErrorCategory::Login: return QStringLiteral("logon");
    case ErrorCategory::Syntax: return QStringLiteral("sintaxe");
    case ErrorCategory::MissingObject: return QStringLiteral("objeto inexistente");
    case ErrorCategory::Damaged: return QStringLiteral("arquivo danificado");
    case ErrorCategory::Conflict: return QStringLiteral("alterado por outra estação");
    case ErrorCategory::Other: break;
    }
    return QStringLiteral("outro");
}

}
