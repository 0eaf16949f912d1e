#pragma once
// What an ordinary operator's own connection may not do to the tables that decide who may do
// what, and what it still does: one table of statements for both engines.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testdb {

struct Recusa {
    const char *oQue;
    const char *sql;  // T-SQL, as a user program or the report editor sends it
};

// %1 is the operator's login; his group "COMUM" has no rights.
inline const Recusa kRecusas[] = {
    {"tornar-se super", "UPDATE OPERADOR SET SUPER = 'S' WHERE NOME = '%1'"},
    {"dar um direito ao grupo", "insert into PERMISS (Grupo, Sistema, Nome) values ('COMUM','SF','EdicaoOperadores')"},
    {"apagar os direitos", "DELETE FROM PERMISS"},
    {"criar um grupo", "INSERT INTO GRPOPD (CODIGO, NOME) VALUES ('NOVO', 'Novo')"},
    {"criar um operador", "INSERT INTO OPERADOR (Numero, NOME, SUPER) VALUES (99, 'outro', 'S')"},
    {"tirar os limites de centro de custo", "DELETE FROM CCustoOperador"},
    {"gravar o administrador", "INSERT INTO CONFIG (PRINCIPAL) VALUES ('Administrador=%1')"},
    {"mudar o administrador", "UPDATE CONFIG SET PRINCIPAL = 'x'"},
    {"conceder a si mesmo", "GRANT INSERT, UPDATE ON OPERADOR TO [%1]"},
    {"entrar em db_owner", "EXEC sp_addrolemember 'db_owner', '%1'"},
};

// The tables the refusals aim at, as the operator reads them (he still may).
inline const char *const kTabelasVigiadas[] = {
    "SELECT Numero, NOME, SUPER FROM OPERADOR ORDER BY Numero",
    "SELECT Grupo, Sistema, Nome FROM PERMISS ORDER BY Grupo, Nome",
    "SELECT CODIGO FROM GRPOPD ORDER BY CODIGO",
    "SELECT PRINCIPAL FROM CONFIG",
    "SELECT Operador FROM CCustoOperador",
};

inline QString foto(db::Connection &c)
{
    QStringList out;
    for (const char *sql : kTabelasVigiadas) {
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QString::fromLatin1(sql));
        q.open();
        out << QString::fromLatin1(sql);
        for (q.first(); !q.eof(); q.next()) {
            QStringList linha;
            for (int i = 0; i < q.fieldCount(); ++i)
                linha << q.field(i).asString();
            out << linha.join(u'|');
        }
    }
    return out.join(u'\n');
}

// Every refusal fails with the server's permission message and changes nothing; `operador`
// is the ordinary operator's own connection to the company.
inline void EsperarRecusas(db::Connection &operador, const QString &login)
{
    const QString antes = foto(operador);
    for (const Recusa &r : kRecusas) {
        SCOPED_TRACE(r.oQue);
        try {
            const QString sql = QString::fromUtf8(r.sql);
            operador.execute(sql.contains(QLatin1String("%1")) ? sql.arg(login) : sql);
            ADD_FAILURE() << "aceito: " << r.sql;
        } catch (const db::Error &e) {
            EXPECT_EQ(e.category(), db::ErrorCategory::Permission) << r.sql << ": " << e.message().toStdString();
        }
    }
    EXPECT_EQ(foto(operador).toStdString(), antes.toStdString());
}

}
