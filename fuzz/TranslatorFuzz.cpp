// One fuzz input: a T-SQL batch, translated and run on a small server folder made by the
// program's own code, so the run-time helpers see the values the statements make. Errors
// the layer raises are the expected outcome; a crash, a sanitizer report or a hang is not.
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Param.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/tsql/TranslationError.h"
#include "platform/db/tsql/Translator.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <memory>

namespace {

struct Server {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> empresa, geral;

    Server()
    {
        db::sqlite::registerProvider();
        const QString folder = dir.filePath(QStringLiteral("srv"));
        db::sqlite::Server server = db::sqlite::Server::create(folder);
        server.createDatabase(QStringLiteral("Empresa"));
        server.createDatabase(QStringLiteral("Geral"));
        server.addLogin(QStringLiteral("ana"), QStringLiteral("s3nha"));
        server.addUser(QStringLiteral("Empresa"), QStringLiteral("ana"), QStringLiteral("ana"));
        server.addUser(QStringLiteral("Geral"), QStringLiteral("ana"), QStringLiteral("ana"));
        // ana makes the tables, and her statements still pass through the rights check
        server.addRoleMember(QStringLiteral("Empresa"), QStringLiteral("db_ddladmin"), QStringLiteral("ana"));
        server.addRoleMember(QStringLiteral("Geral"), QStringLiteral("db_ddladmin"), QStringLiteral("ana"));
        empresa = open(folder, QStringLiteral("Empresa"));
        geral = open(folder, QStringLiteral("Geral"));
        empresa->execute(QStringLiteral(
            "create table DOCREC (NUMINT int primary key, VALOR numeric(15,2), DATVENC datetime, NOME varchar(40) null, QTD float null)\n"
            "create table [Veículo] ([Código] int identity(1,1), Placa varchar(10), [AlíquotaICMS] numeric(5,2))\n"
            "create table PEMPRESA (RAZAO_SOC varchar(60), RevisaoDoBD int, Geral varchar(200))\n"
            "create index DOCRECIdx1 on DOCREC (NOME)\n"
            "create view VDOC as select NUMINT, NOME from DOCREC"));
        // names resolve against the catalogue as it stands when the batch is translated
        empresa->execute(QStringLiteral(
            "insert DOCREC values (1, 10.5, '2024-01-31 10:20:30', 'José da Conceição', 1.5)\n"
            "insert DOCREC values (2, -20, '1753-01-01', 'O''Brien', 1e300)\n"
            "insert DOCREC values (3, 0, '9999-12-31 23:59:59', null, -1e-300)\n"
            "insert Veiculo (Placa, AliquotaICMS) values ('ABC1234', 18)\n"
            "insert PEMPRESA values ('Empresa', 1, 'Geral')"));
        geral->execute(QStringLiteral("create table Geral..Feriados (Data datetime, [Descrição] varchar(40))"));
        geral->execute(QStringLiteral("insert Feriados values ('2024-12-25', 'Natal')"));
    }

    static std::unique_ptr<db::Connection> open(const QString &folder, const QString &database)
    {
        auto c = std::make_unique<db::Connection>(database);
        c->setConnectionString(QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=%2;User ID=ana;Password=s3nha").arg(folder, database));
        c->setCommandTimeout(2);
        c->open();
        return c;
    }
};

QString decode(const uint8_t *data, size_t size)
{
    // a UTF-16 mark lets inputs hold what UTF-8 cannot: unpaired surrogates
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE)
        return QString(reinterpret_cast<const QChar *>(data + 2), qsizetype((size - 2) / 2));
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

void runBatch(db::Connection &c, const QString &batch)
{
    // the parameters the statement names, each with a hostile value
    db::Params params;
    params.parseFrom(batch);
    static const QVariant values[] = {QStringLiteral("x'") + QChar(1) + QStringLiteral("0"), QVariant(), 2147483648LL, -1e300,
                                      QString(QChar(0)) + QStringLiteral(";")};
    int i = 0;
    for (db::Param &p : params)
        p.setValue(values[i++ % 5]);
    c.execute(batch, params);
}

Server &server()
{
    static Server s;
    return s;
}

}

// Makes the server folder before the first input, so its time counts for none.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    server();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Server &server = ::server();
    // TESSELA_FUZZ_VERBOSE=1 shows what each input ran or why it was refused
    static const bool verbose = qEnvironmentVariableIntValue("TESSELA_FUZZ_VERBOSE") != 0;
    const QString text = decode(data, size);
    db::Connection &c = (size % 2) ? *server.empresa : *server.geral;
    try {
        // translation alone, then execution in a transaction undone afterwards
        struct None : db::tsql::NameResolver {
            std::optional<QString> table(const QString &, const QString &) const override { return std::nullopt; }
            std::optional<QString> column(const QString &, const QString &, const QString &) const override { return std::nullopt; }
            std::optional<QString> function(const QString &) const override { return std::nullopt; }
            std::optional<QString> schemaOf(const QString &) const override { return QStringLiteral("main"); }
        } none;
        db::tsql::translate(text, none);
    } catch (const db::tsql::TranslationError &) {
    }
    try {
        // and for PostgreSQL, where routines' bodies are read as well
        struct NoneOnPostgres : db::tsql::NameResolver {
            std::optional<QString> table(const QString &, const QString &) const override { return std::nullopt; }
            std::optional<QString> column(const QString &, const QString &, const QString &) const override { return std::nullopt; }
            std::optional<QString> function(const QString &) const override { return std::nullopt; }
            std::optional<QString> schemaOf(const QString &) const override { return QStringLiteral("empresa"); }
            db::tsql::Engine engine() const override { return db::tsql::Engine::PostgreSQL; }
        } pg;
        db::tsql::translate(text, pg);
    } catch (const db::tsql::TranslationError &) {
    }
    for (const QString &batch : db::tsql::splitBatches(text)) {
        try {
            c.beginTransaction();
        } catch (const db::Error &) {
            continue;
        }
        try {
            runBatch(c, batch);
            if (verbose)
                std::fprintf(stderr, "ran: %s\n", qPrintable(batch.left(120)));
        } catch (const db::Error &e) {
            if (verbose)
                std::fprintf(stderr, "refused: %s\n  %s\n", qPrintable(batch.left(120)), qPrintable(e.message().left(200)));
        }
        try {
            if (c.inTransaction())
                c.rollback();
        } catch (const db::Error &) {
        }
    }
    return 0;
}
