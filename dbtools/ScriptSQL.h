#pragma once
// A script kept in the SQL of a dataset, run batch by batch: a line "GO" (letter case ignored,
// nothing else on it) ends a batch, each batch is committed on its own, and the first error
// rolls its batch back and stops the script. Running scripts changes the database's structure
// and data at will: only an administrator runs one.
class QString;

namespace db {
class Dataset;
}

namespace dbtools {

// Raises, before running anything, when `quem` is not an administrator.
void ExecutarScriptSQLDeDataset(db::Dataset &script, const QString &quem);

}
