#pragma once
#include "platform/db/FieldType.h"

namespace db {

// Kinds of field types, as the dataset itself tells them apart.
bool isIntegerType(FieldType t);
bool isFloatType(FieldType t);

}
