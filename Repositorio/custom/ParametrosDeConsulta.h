#pragma once
#include <QString>

// The parameter by which lookups, SQL routines and entity procedures receive a column of a
// window's or entity's dataset: "<Campo>Em<Tabela>", both made valid identifiers
// ("Código", "Obra" -> "CodigoEmObra"). Raises EErro for a name that makes no identifier.
QString ObterNomeDeParametroDeConsulta(const QString &tabela, const QString &campo);
