#pragma once

namespace db {
class Dataset;
}

// A query that the dataset layer cannot update (joins, unions, aggregates) is materialised
// into a local temporary table of its connection, which the dataset then reads and edits.
//
// Called from the dataset's before-open handler, after the data module's routing has set
// its connection and the window its parameter values: runs the query once, copies its rows
// into "#<dataset name>NNNN" and rewrites the statement to "/*ScriptAlterado*/",
// "SELECT * FROM #...", the parameter signature and the escaped base statement in a comment.
// The open that called the handler then opens the temporary table.
void CriarTabelaTemporariaBeforeOpen(db::Dataset &dataset);

// Called from the dataset's after-close handler: puts the base statement and the parameter
// types back and drops the temporary table. Does nothing to a dataset that was not
// materialised; never raises.
void RemoverTabelaTemporaria(db::Dataset &dataset);
