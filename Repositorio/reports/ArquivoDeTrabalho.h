#pragma once
#include "platform/db/FieldType.h"

#include <QString>
#include <memory>

namespace db {
class Dataset;
}
namespace xbase {
class WorkTable;
}

// The work tables of the text layouts (FTO): a dataset's fields as a table of the xBase
// engine, held in memory with one record that takes the dataset's current row.

// The source name upper-cased, accents removed, blanks dropped and cut to 10 characters:
// "Número do cadastro" gives NUMERODOCA.
QString NomeDeCampoDBF(const QString &nome);
// "N" for 32-bit integers and floating point, "D" for date and time, "M" for memos, "C" for
// every other type (texts, small integers, currency, decimals, dates without time, booleans).
char TipoDeCampoDBF(db::FieldType tipo);

// One field per field of the dataset, in order: "D" 8, "M" 10, "C" the field's size (254 when
// it has none or more), "N" the precision and decimals the data dictionary gives the column
// in the dataset's statement, or 20 and 6. A name that is not a valid field name once folded,
// or that an earlier field already took, is left out.
std::unique_ptr<xbase::WorkTable> CriarTabelaDeTrabalho(const QString &alias, const db::Dataset &dataset);

// The dataset's current row into the table's record, each field by its folded name (the first
// dataset field of a name); fields the table lacks are skipped. A null date, or one on or
// before 30/12/1899 (day 0 of the former date counting), is eight blanks.
void CopiarValores(const db::Dataset &dataset, xbase::WorkTable &tabela);
