#pragma once
#include "platform/db/FieldKinds.h"
#include <QVariant>

namespace db {

// A value in the type a field of `type` holds. Strict conversions raise on text that is
// not of the type (an operator's typing); lenient ones keep such values as they are.
QVariant toFieldValue(FieldType type, const QVariant &v, bool strict);
// The value as it is bound to the backend for a field of `type`.
QVariant toStorage(FieldType type, const QVariant &v);
// Orders two values: nulls first, numbers by value, texts without regard to case and accents.
int compareValues(const QVariant &a, const QVariant &b);
bool sameValue(const QVariant &a, const QVariant &b);
bool isDateType(FieldType t);
bool isTextType(FieldType t);

}
