#pragma once
// The closed accounting period: an entry dated on or before PARFN.DatFecContabil needs an
// authoriser before its transaction starts, and each such entry written is logged after the
// posting and before the commit. Both compare days, never times.
//
// The log is a store of its own, written outside the entry's transaction so that it stays when
// the entry rolls back: on SQLite a file beside the company's database (the company connection's
// write lock would block any second writer of the same file), on PostgreSQL the company's
// operations log written as the administrator on a session opened for it alone (an operator of
// the administrator's own login would otherwise share the entry's session and its rollback).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <vector>

namespace ctb {

// Returns normally when the entry may be written; `autorizador` gets the authoriser's name when
// one was asked for (empty when the operator confirmed for himself). A cancel aborts silently.
void VerificarFechamentoContabil(const QDateTime &data, QString &autorizador);
// One log row when the entry's day lies on or before the closing day (the parameters as the
// guard reread them).
void RegistrarLancamentoEmPeriodoFechado(const QDateTime &data, const QString &autorizador, const QString &tabela, int chave);

// A row of the closed-period log.
struct TRegistroDoFechamento {
    QDateTime Hora;
    QString Operador, Tipo, Tabela, Complemento;
};
// The log's rows, oldest first.
std::vector<TRegistroDoFechamento> LerRegistroDoFechamento();
// Where the SQLite store lies for the company connected; empty on PostgreSQL.
QString ArquivoDoRegistroDoFechamento();

}
