/*
 * Sorts field types into whole and real numbers; AutoInc counts as whole, Currency and BCD as
 * real.
 */
#pragma once
#include "platform/db/FieldType.h"

inline bool EhInteiro(db::FieldType t)
{
    using T = db::FieldType;
    return t == T::SmallInt || t == T::Integer || t == T::Word || t == T::LargeInt || t == T::AutoInc;
}

inline bool EhReal(db::FieldType t)
{
    using T = db::FieldType;
    return t == T::Float || t == T::Currency || t == T::BCD;
}
