#pragma once
#include <QString>
#include <QStringList>

namespace db {
class Dataset;
}

// What the company database says about itself, written into lines for the system
// information and the diagnostic log. Both read through the data module's EmpresaAdm and do
// nothing while it is not connected.

// The last analysis of the database recorded in StatusBD and the database's revision. False
// when PEMPRESA or StatusBD cannot be read or StatusBD is empty; true otherwise, also
// without a connection. `curto` stops after the errors found by the analysis.
bool ListarStatusDoBancoDeDados(QStringList &linhas, bool curto);

// The one-row parameter tables PEMPRESA, PARFN, PARFROTA and PARHIS, field by field.
void ListarTabelasDeParametros(QStringList &linhas);

// One table: its heading and its fields; raises when the table cannot be read.
void ListarParametrosDaTabela(QStringList &linhas, db::Dataset &dataset, const QString &tabela);

// The fields of every row as "name=text" ("=<Blob>" for blobs), "Script" left out, sorted
// without regard to case, as one entry of `linhas`.
void ListarCamposDoDataSet(QStringList &linhas, db::Dataset &dataset);

// Hands both listings to the diagnostic log.
void RegistrarStatusDoBanco();
