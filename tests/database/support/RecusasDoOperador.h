#pragma once
// What an ordinary operator's own connection may not do to the tables that decide who may do
// what, and what it still does: one table of statements for both engines.
#include "database/schema/ClassesDasTabelas.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <QString>
#include <QStringList>
#include <optional>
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

// A statement the operator's own connection sends: the error's category, none when it ran.
inline std::optional<db::ErrorCategory> recusa(db::Connection &c, const QString &sql)
{
    try {
        c.execute(sql);
    } catch (const db::Error &e) {
        return e.category();
    }
    return std::nullopt;
}

inline qint64 contar(db::Connection &c, const QString &sql)
{
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(sql);
    q.open();
    return q.field(0).asInteger();
}

// Who writes what by the classes of the company's tables, as an ordinary operator's own SQL:
// every parameter, log, rights and reference table refuses his update and delete (a log also
// his insert); a closing date cannot be moved; a work table's parameter columns refuse him,
// whether changed or brought by a new row, and its other columns take his values; the log
// still takes what the trigger and its procedure write. `adm` is the administrator's
// connection to the same company.
inline void EsperarAsClasses(db::Connection &operador, db::Connection &adm)
{
    const QString esquema = operador.session().schemaOf(operador.database(), operador).value_or(QStringLiteral("main"));
    int fechadas = 0;
    for (const database::ClasseDeTabela &c : database::ClassesDasTabelas(database::TipoBanco::Empresa)) {
        if (c.classe == database::ClasseDaTabela::Trabalho)
            continue;
        const auto info = operador.session().tableColumns(esquema, QString::fromUtf8(c.tabela));
        if (!info || info->columns.empty())
            continue;
        ++fechadas;
        const QString t = QStringLiteral("[%1]").arg(info->name);
        // a column operators still move (a counter) is not the one to try
        QString coluna;
        for (const db::ColumnInfo &col : info->columns) {
            bool livre = false;
            for (const database::ClasseDeColuna &k : database::ClassesDasColunas(database::TipoBanco::Empresa))
                livre = livre || (QString::fromUtf8(k.tabela).compare(info->name, Qt::CaseInsensitive) == 0
                                  && QString::fromUtf8(k.coluna).compare(col.name, Qt::CaseInsensitive) == 0);
            if (!livre) {
                coluna = col.name;
                break;
            }
        }
        const qint64 linhas = contar(operador, QStringLiteral("SELECT count(*) FROM %1").arg(t));
        QStringList sqls{QStringLiteral("UPDATE %1 SET [%2] = [%2]").arg(t, coluna), QStringLiteral("DELETE FROM %1").arg(t)};
        if (c.classe == database::ClasseDaTabela::Registro)
            sqls << QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t);
        for (const QString &sql : sqls)
            EXPECT_EQ(recusa(operador, sql), db::ErrorCategory::Permission) << sql.toStdString();
        EXPECT_EQ(contar(operador, QStringLiteral("SELECT count(*) FROM %1").arg(t)), linhas) << c.tabela;
    }
    EXPECT_GE(fechadas, 20);

    // the bank closing: the date the trigger reads is refused at the first statement
    adm.execute(QStringLiteral("UPDATE PEMPRESA SET DataFechamentoBanco = '2026-03-31'"));
    EXPECT_EQ(recusa(operador, QStringLiteral("update PEMPRESA set DataFechamentoBanco = null")), db::ErrorCategory::Permission);
    EXPECT_EQ(contar(operador, QStringLiteral("SELECT count(*) FROM PEMPRESA WHERE DataFechamentoBanco IS NOT NULL")), 1);
    // nor through the closing's procedure without the closing's right; with it, through it alone
    const QString reabrir = QStringLiteral("exec AlterarFechamentoBancario @Data = NULL");
    EXPECT_EQ(recusa(operador, reabrir), db::ErrorCategory::Permission);
    EXPECT_EQ(contar(operador, QStringLiteral("SELECT count(*) FROM PEMPRESA WHERE DataFechamentoBanco IS NOT NULL")), 1);
    const QString diario = QStringLiteral("INSERT INTO DIARIO (DATALAN, CODCONTA, VALOR, HISTORICO) VALUES ('%1', 1, 150, 'Depósito')");
    EXPECT_TRUE(recusa(operador, diario.arg(QStringLiteral("2026-03-02")))) << "a closed day";

    // the log takes the trigger's rows and the procedure's line, as his
    const qint64 registro = contar(operador, QStringLiteral("SELECT count(*) FROM RegTab"));
    EXPECT_EQ(recusa(operador, diario.arg(QStringLiteral("2026-04-02"))), std::nullopt);
    EXPECT_GT(contar(operador, QStringLiteral("SELECT count(*) FROM RegTab")), registro);
    EXPECT_EQ(recusa(operador, QStringLiteral("exec RegistrarMovimento @Operador = 'comum', @Tipo = 'Teste', @Tabela = 'DIARIO', "
                                              "@Complemento = 'Chave=1'")),
              std::nullopt);
    EXPECT_EQ(contar(operador, QStringLiteral("SELECT count(*) FROM RegMov WHERE Tipo = 'Teste' AND Hora IS NOT NULL")), 1);

    // both logs' procedures: what his own SQL passes as another's name or another moment is not
    // what they keep, his line is his login's and of the server's time; an administrator's
    // line keeps the operator and the time the program gives
    struct Log {
        const char *tabela, *outro;  // the procedure's call, less @Operador and @Hora
    };
    const Log logs[] = {
        {"RegMov", "exec RegistrarMovimento @Operador = 'outro', @Hora = '2001-02-03 04:05:06', @Tipo = '%1', @Tabela = 'DIARIO', "
                   "@Complemento = 'Chave=1'"},
        {"RegAutorizacao", "exec RegistrarAutorizacao @Operador = 'outro', @Hora = '2001-02-03 04:05:06', @Autorizador = 'chefe', "
                           "@Direito = '%1', @Autorizado = 'S', @Motivo = 'Teste'"},
    };
    for (const Log &l : logs) {
        const QString t = QString::fromUtf8(l.tabela), marca = QStringLiteral("[%1]").arg(t == u"RegMov" ? QStringLiteral("Tipo") : QStringLiteral("Direito"));
        const QString chamada = QString::fromUtf8(l.outro);
        EXPECT_EQ(recusa(operador, chamada.arg(QStringLiteral("Forjado"))), std::nullopt) << l.tabela;
        EXPECT_EQ(contar(adm, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'Forjado' AND lower(Operador) = lower('%3') "
                                             "AND Hora <> '2001-02-03 04:05:06'").arg(t, marca, operador.login())),
                  1) << l.tabela;
        EXPECT_EQ(contar(adm, QStringLiteral("SELECT count(*) FROM %1 WHERE Operador = 'outro' OR Hora = '2001-02-03 04:05:06'").arg(t)), 0)
            << l.tabela;
        EXPECT_EQ(recusa(adm, chamada.arg(QStringLiteral("Pelo programa"))), std::nullopt) << l.tabela;
        EXPECT_EQ(contar(adm, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'Pelo programa' AND Operador = 'outro' "
                                             "AND Hora = '2001-02-03 04:05:06'").arg(t, marca)),
                  1) << l.tabela;
    }

    // an account: its name is his to change, its bank folders are not; the invoices' counter moves
    adm.execute(QStringLiteral("INSERT INTO CONTA (CODCONTA, NOMEBANCO) VALUES (77, 'Banco')"));
    EXPECT_EQ(recusa(operador, QStringLiteral("UPDATE CONTA SET NOMEBANCO = 'Banco da loja' WHERE CODCONTA = 77")), std::nullopt);
    EXPECT_EQ(recusa(operador, QStringLiteral("UPDATE CONTA SET PastaIntercambioCobranca = '/home' WHERE CODCONTA = 77")),
              db::ErrorCategory::Permission);
    EXPECT_EQ(recusa(operador, QStringLiteral("UPDATE PARFN SET NumeroNotaFiscal = 10")), std::nullopt);

    // every parameter column of a work table (an account's, a portfolio's): neither changed nor
    // brought by a new row of his; a row without them is his to add, the administrator's may
    // bring them
    int chave = 900;
    for (const database::ClasseDeColuna &k : database::ClassesDasColunas(database::TipoBanco::Empresa)) {
        if (k.classe != database::ClasseDaTabela::Parametros)
            continue;
        const auto info = operador.session().tableColumns(esquema, QString::fromUtf8(k.tabela));
        ASSERT_TRUE(info) << k.tabela;
        QString pk;
        for (const db::ColumnInfo &col : info->columns)
            if (col.primaryKey && pk.isEmpty())
                pk = col.name;
        ASSERT_FALSE(pk.isEmpty()) << k.tabela;
        const QString t = info->name, c = QString::fromUtf8(k.coluna), n = QString::number(++chave);
        const std::string caso = (t + u'.' + c).toStdString();
        EXPECT_EQ(recusa(operador, QStringLiteral("INSERT INTO [%1] ([%2], [%3]) VALUES (%4, 'x')").arg(t, pk, c, n)),
                  db::ErrorCategory::Permission) << caso;
        EXPECT_EQ(contar(adm, QStringLiteral("SELECT count(*) FROM [%1] WHERE [%2] = %3").arg(t, pk, n)), 0) << caso;
        EXPECT_EQ(recusa(operador, QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (%3)").arg(t, pk, n)), std::nullopt) << caso;
        EXPECT_EQ(recusa(operador, QStringLiteral("UPDATE [%1] SET [%2] = 'x' WHERE [%3] = %4").arg(t, c, pk, n)),
                  db::ErrorCategory::Permission) << caso;
        EXPECT_EQ(recusa(adm, QStringLiteral("INSERT INTO [%1] ([%2], [%3]) VALUES (%4, 'x')").arg(t, pk, c, QString::number(chave + 1000))),
                  std::nullopt) << caso;
    }

    adm.execute(QStringLiteral("INSERT INTO PERMISS (Grupo, Sistema, Nome) VALUES ('COMUM', 'MB', 'imnFechamentoBancario')"));
    EXPECT_EQ(recusa(operador, QStringLiteral("exec AlterarFechamentoBancario @Data = '2026-04-30'")), std::nullopt);
    EXPECT_EQ(contar(operador, QStringLiteral("SELECT count(*) FROM PEMPRESA WHERE DataFechamentoBanco >= '2026-04-30'")), 1);
    EXPECT_EQ(recusa(operador, QStringLiteral("update PEMPRESA set DataFechamentoBanco = null")), db::ErrorCategory::Permission);
}

}
