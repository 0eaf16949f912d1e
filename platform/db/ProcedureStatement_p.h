#pragma once
// What both sessions do with a translated EXEC: its arguments as the procedure's inputs, and
// the procedure's first rowset as the statement's rows.
#include "platform/db/Procedures.h"
#include "platform/db/Result.h"

#include <QVariantMap>
#include <vector>

namespace db {
namespace tsql {
struct Statement;
}

// By parameter name (without "@"), or by position ("1", "2", ...) for those given without
// one. A marker ($i, ?i or :Name) takes the statement's value; NULL, a text or a number as
// written.
QVariantMap procedureInputs(const tsql::Statement &st, const ParamLookup &params);
// The first rowset becomes the statement's rows when it has none yet.
void takeFirstRowset(Result &result, std::vector<Rowset> &rowsets);

}
