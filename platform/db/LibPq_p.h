#pragma once
// libpq, loaded when the first PostgreSQL connection opens: its header only, no link, so a
// start on the embedded server loads none of the libraries it brings (Kerberos, LDAP, TLS).
// After this header the PQ functions named below go through the loaded library.
#include <libpq-fe.h>

#define TESSELA_LIBPQ_FUNCOES(X) \
    X(PQclear) \
    X(PQcmdStatus) \
    X(PQcmdTuples) \
    X(PQconnectdbParams) \
    X(PQconsumeInput) \
    X(PQencryptPasswordConn) \
    X(PQerrorMessage) \
    X(PQexec) \
    X(PQexecParams) \
    X(PQfinish) \
    X(PQfmod) \
    X(PQfname) \
    X(PQfreemem) \
    X(PQftable) \
    X(PQftablecol) \
    X(PQftype) \
    X(PQgetResult) \
    X(PQgetisnull) \
    X(PQgetlength) \
    X(PQgetvalue) \
    X(PQnfields) \
    X(PQnotifies) \
    X(PQntuples) \
    X(PQparameterStatus) \
    X(PQprepare) \
    X(PQputCopyEnd) \
    X(PQresultErrorField) \
    X(PQresultErrorMessage) \
    X(PQresultStatus) \
    X(PQsendQuery) \
    X(PQsetNoticeProcessor) \
    X(PQstatus) \
    X(PQtransactionStatus) \
    X(PQuser)

namespace db::postgres {

struct LibPq {
#define TESSELA_LIBPQ_MEMBRO(f) decltype(&::f) f = nullptr;
    TESSELA_LIBPQ_FUNCOES(TESSELA_LIBPQ_MEMBRO)
#undef TESSELA_LIBPQ_MEMBRO
};

// The library, loaded on the first call; throws db::Error when it is missing or lacks one of
// the functions.
const LibPq &libpq();

}

#ifndef TESSELA_LIBPQ_CARREGADOR
#define PQclear (::db::postgres::libpq().PQclear)
#define PQcmdStatus (::db::postgres::libpq().PQcmdStatus)
#define PQcmdTuples (::db::postgres::libpq().PQcmdTuples)
#define PQconnectdbParams (::db::postgres::libpq().PQconnectdbParams)
#define PQconsumeInput (::db::postgres::libpq().PQconsumeInput)
#define PQencryptPasswordConn (::db::postgres::libpq().PQencryptPasswordConn)
#define PQerrorMessage (::db::postgres::libpq().PQerrorMessage)
#define PQexec (::db::postgres::libpq().PQexec)
#define PQexecParams (::db::postgres::libpq().PQexecParams)
#define PQfinish (::db::postgres::libpq().PQfinish)
#define PQfmod (::db::postgres::libpq().PQfmod)
#define PQfname (::db::postgres::libpq().PQfname)
#define PQfreemem (::db::postgres::libpq().PQfreemem)
#define PQftable (::db::postgres::libpq().PQftable)
#define PQftablecol (::db::postgres::libpq().PQftablecol)
#define PQftype (::db::postgres::libpq().PQftype)
#define PQgetResult (::db::postgres::libpq().PQgetResult)
#define PQgetisnull (::db::postgres::libpq().PQgetisnull)
#define PQgetlength (::db::postgres::libpq().PQgetlength)
#define PQgetvalue (::db::postgres::libpq().PQgetvalue)
#define PQnfields (::db::postgres::libpq().PQnfields)
#define PQnotifies (::db::postgres::libpq().PQnotifies)
#define PQntuples (::db::postgres::libpq().PQntuples)
#define PQparameterStatus (::db::postgres::libpq().PQparameterStatus)
#define PQprepare (::db::postgres::libpq().PQprepare)
#define PQputCopyEnd (::db::postgres::libpq().PQputCopyEnd)
#define PQresultErrorField (::db::postgres::libpq().PQresultErrorField)
#define PQresultErrorMessage (::db::postgres::libpq().PQresultErrorMessage)
#define PQresultStatus (::db::postgres::libpq().PQresultStatus)
#define PQsendQuery (::db::postgres::libpq().PQsendQuery)
#define PQsetNoticeProcessor (::db::postgres::libpq().PQsetNoticeProcessor)
#define PQstatus (::db::postgres::libpq().PQstatus)
#define PQtransactionStatus (::db::postgres::libpq().PQtransactionStatus)
#define PQuser (::db::postgres::libpq().PQuser)
#endif
