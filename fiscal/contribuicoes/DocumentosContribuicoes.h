#pragma once
// The one choice of the period's fiscal documents that blocks C and D read: the fiscal book's
// documents (`FDocfinRegFisNova`) that matter to PIS and COFINS, taken once per run into a
// temporary table of the run's session under a name of the run's own, so two runs never see
// each other's rows.
#include <QString>

namespace fiscal::contribuicoes {

// The statement that fills the run's table `tabela` (parameters DataIni and DataFim): one row
// per document with its table, key, movement, branch and movement date. Entries with a PIS base;
// exits that are not a shipment, transfer or complementary note, nor a return without base; the
// tax-substitution blocks left out. A document without kind is a plain one ("Comum"). Cancelled
// documents stay, so that they carry their situation code.
QString CriacaoDosDocumentos(const QString &tabela);
QString RemocaoDosDocumentos(const QString &tabela);

// The documents of `tabelaDoDocumento` ("DOCPAG" or "DOCREC") in the run's table of the given
// models (a list of quoted codes), with `condicao` added (empty for none; the document is `d`,
// its row of the run's table `f`), of the branch :Filial when `porFilial` (then in key order).
// Columns: the document's own, MODELO, FILIALDOC, DATAMOV, TIPODOC, MOVIMENTODOC,
// CALCULOPISCOFINS, STATUSNFE and CHAVELOTE.
QString DocumentosDoPeriodo(const QString &tabela, const char *tabelaDoDocumento, const char *modelos, const QString &condicao, bool porFilial);

}
