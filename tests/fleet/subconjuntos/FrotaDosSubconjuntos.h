/*
 * Prepares the company data shared by the subassembly tests and gives them short helpers to run
 * SQL, read a value, count rows and create subassemblies or orders. SetUp fills the tables once
 * the base has connected, and the static helpers work through ModuloDados->Empresa, so they need
 * that connection. OutraEstacao opens a second connection under its own login, and TearDown closes
 * it and removes the login.
 */
#pragma once
// A company with two machines (EQ1 at PAT, EQ2 at OF1), a controlled compartment MOT and a
// subassembly model; subassemblies made on demand.
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"

#include <QCoreApplication>
#include <memory>

class FrotaDosSubconjuntos : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        // GTEST_SKIP returns from this function alone, so a derived SetUp must test ModuloDados
        // again before running SQL.
        if (!ModuloDados)
            GTEST_SKIP() << "sem servidor PostgreSQL";
        // A machine's place is reached through its vehicle: EQ1 is vehicle 1 at PAT, EQ2 is
        // vehicle 2 at OF1.
        for (const char *sql : {
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL, eOficina) values ('PAT', 'Pátio', '01', 'N'), ('OF1', 'Oficina', '01', 'S')",
                 "insert into Veículo (Veículo, Descrição, UnidadeMedidor, Local, Situação) values (1, 'Trator', 'H', 'PAT', 'Ativo'), "
                 "(2, 'Carregadeira', 'H', 'OF1', 'Ativo')",
                 "insert into EQUIPSM (Veículo, PREFIXO) values (1, 'EQ1'), (2, 'EQ2')",
                 "insert into COMPARTSM (CODIGO, DESCRICAO, Tipo) values ('MOT', 'Motor', 'Controlado')",
                 "insert into MODELOSUBCONJSM (CODIGO, DESCRICAO) values ('M1', 'Motor diesel')",
             })
            Sql(QString::fromUtf8(sql));
    }
    void TearDown() override
    {
        // The second connection closes before the base tears the company down.
        outra.reset();
        // Read before the base's TearDown, which may change it. The role is dropped afterwards
        // because PostgreSQL refuses to drop one that still holds privileges in a database.
        const bool noServidor = !bancoPostgres.isEmpty();
        ModuloConectado::TearDown();
        if (noServidor && !login.isEmpty()) {
            db::Connection c(QStringLiteral("limpeza"));
            c.setConnectionString(ServidorPostgres(QStringLiteral("postgres")));
            c.open();
            c.executeNative(QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(login));
        }
    }
    // A second workstation: its own login and its own connection to the company.
    db::Connection &OutraEstacao()
    {
        // Roles belong to the whole PostgreSQL server, so the process id keeps simultaneous runs
        // from sharing a name.
        login = QStringLiteral("estacao_sc_%1").arg(QCoreApplication::applicationPid());
        const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("0utr@Estacao"));
        ModuloDados->ConcederAcessoBanco(login);
        // A copy of the company's connection string with just user and password replaced, so both
        // connections reach the same database.
        QString conexao = ModuloDados->Empresa.connectionString();
        DefinirValorConexao(conexao, QStringLiteral("User ID"), login);
        DefinirValorConexao(conexao, QStringLiteral("Password"), senha);
        outra = std::make_unique<db::Connection>(QStringLiteral("OutraEstacao"));
        outra->setConnectionString(conexao);
        outra->open();
        return *outra;
    }
    std::unique_ptr<db::Connection> outra;
    // Empty until OutraEstacao is called, and then TearDown has no role to drop.
    QString login;

    static void Sql(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    // First column of the first row; with no rows a null QVariant, which callers see as 0 or an
    // empty string.
    static QVariant Valor(const QString &sql)
    {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    // The text follows "select count(*) from ", so it starts with a table name and may go on with
    // joins and a where.
    static int Contar(const QString &sql) { return Valor(QStringLiteral("select count(*) from ") + sql).toInt(); }
    // A subassembly in the stock at PAT, or mounted on `equipamento`; its key.
    static int Subconjunto(const QString &codigo, const QString &equipamento = {})
    {
        Sql(QString::fromUtf8("insert into SUBCONJSM (CODIGO, MODELO, COMPARTIMENTO, EQUIPAMENTO, LocalDeEstoque, MARCACUM, Situação) "
                              "values ('%1', 'M1', 'MOT', %2, 'PAT', 120, 'Estoque')")
                .arg(codigo, equipamento.isEmpty() ? QStringLiteral("null") : u'\'' + equipamento + u'\''));
        // Finds the key by code, so a test must not reuse a code.
        return Valor(QStringLiteral("select ID_SUBCONJ from SUBCONJSM where CODIGO = '%1'").arg(codigo)).toInt();
    }
    // An order of EQ1 with one service; the service's key.
    static int ItemDeOS(const QString &equipamento = QStringLiteral("EQ1"))
    {
        // One arg fills both places: EQ1 gives the order code OS-EQ1.
        Sql(QStringLiteral("insert into OSINTERNASM (CODOS, EQUIPAMENTO, TIPOSV) values ('OS-%1', '%1', 'C')").arg(equipamento));
        const int os = Valor(QStringLiteral("select max(NUMOS) from OSINTERNASM")).toInt();
        Sql(QStringLiteral("insert into ITOSINTERNASM (NUMOS, ITEM, STATUS, TIPO) values (%1, 1, 'R', 'C')").arg(os));
        return Valor(QStringLiteral("select max(ID_ITOSINTERNA) from ITOSINTERNASM")).toInt();
    }
    // "equipment@stock place" of a subassembly.
    static QString Onde(int id)
    {
        // Gives "EQ2@OF1" when mounted and "@OF1" in stock, as a null machine becomes empty text.
        return Valor(QStringLiteral("select EQUIPAMENTO from SUBCONJSM where ID_SUBCONJ = %1").arg(id)).toString().trimmed() + u'@'
            + Valor(QStringLiteral("select LocalDeEstoque from SUBCONJSM where ID_SUBCONJ = %1").arg(id)).toString().trimmed();
    }
};
