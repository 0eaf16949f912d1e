#pragma once

namespace db {

enum class FieldType {
    Unknown, String, WideString, Memo, WideMemo, SmallInt, Integer, Word, LargeInt, AutoInc,
    Float, Currency, BCD, Date, Time, DateTime, TimeStamp, Blob, Bytes, Boolean
};

// Column types as the schema catalogue reports them (the ADO numbering, which the
// dictionary's type letters are compared with).
enum class ColumnType {
    Empty = 0, Integer = 3, Currency = 6, Numeric = 131, DateTime = 135, Char = 129,
    WChar = 130, VarChar = 200, LongVarChar = 201, VarWChar = 202, LongVarWChar = 203,
    LongVarBinary = 205, Boolean = 11, SmallInt = 2, BigInt = 20, Double = 5, VarBinary = 204
};

}
