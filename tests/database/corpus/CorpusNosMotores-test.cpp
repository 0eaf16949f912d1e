// Every statement of the translator's corpus, translated by the real session's resolver,
// prepares on a new company of each engine made by the program's own code.
#include "platform/db/postgres/PgFixture.h"
#include "support/BancoCopiado.h"
#include "platform/db/tsql/CorpusFile.h"

#include "database/BancoNovo.h"
#include "database/Procedimentos.h"
#include "platform/db/Error.h"
#include "platform/db/PostgresProvider.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/tsql/Translator.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

const QString kAdministrador = QStringLiteral("admin");
const QString kSenhaDoAdministrador = QStringLiteral("s3nha-Secreta");

// Tables the corpus names besides the schema's, made by ordinary statements on both engines;
// the corpus's vehicle table has columns of its own, so the company's is set aside first, with
// the views of the equipment and of the maintenance programming that read it.
const QStringList kTabelasDoCorpus = {
    QStringLiteral("DROP VIEW IF EXISTS Equipamentos"),
    QStringLiteral("DROP VIEW IF EXISTS ProgMan"),
    QStringLiteral("DROP VIEW IF EXISTS AbastecimentoComboio"),
    QStringLiteral("DROP TABLE IF EXISTS EQUIPSM"),
    QStringLiteral("DROP TABLE IF EXISTS Veículo"),
    QStringLiteral("CREATE TABLE Veículo (Código INT NOT NULL PRIMARY KEY, Placa VARCHAR(8) NULL, AlíquotaICMS NUMERIC(15,4) NULL)"),
};

// Cases an engine refuses on purpose or for a gap of its own: the case, the engine (none:
// both), what the refusal says. They must still fail so, until the gap closes.
struct Recusa {
    const char *caso;
    const char *motor;
    const char *mensagem;
};
const Recusa kRecusasEsperadas[] = {
    // the case is about names no schema has
    {"unknown names stay as written", nullptr, "Outra"},
    // the functions that return rows are the program's own, not yet the server's
    {"table-valued function of the database, spelled as the schema spells it", "PostgreSQL", "FConsulta_CEP"},
};

const Recusa *recusaEsperada(const QString &caso, const char *motor)
{
    for (const Recusa &r : kRecusasEsperadas)
        if (caso == QLatin1String(r.caso) && (!r.motor || qstrcmp(r.motor, motor) == 0))
            return &r;
    return nullptr;
}

struct Motor {
    const char *nome;
    std::vector<db::tsql::Statement> (*traduzir)(db::Connection &, const QString &);
    void (*preparar)(db::Connection &, const QString &);
};

// A statement that makes or removes something the batch's later statements may name runs,
// inside the case's transaction; on PostgreSQL it is also the only check of a definition,
// which the server does not analyse before it runs.
bool defineObjeto(const QString &sql)
{
    const QString s = sql.trimmed();
    for (const char *inicio : {"CREATE ", "DROP ", "ALTER "})
        if (s.startsWith(QLatin1String(inicio), Qt::CaseInsensitive))
            return true;
    return false;
}

// Why a case fails on an engine: empty when every statement prepared. Prepared statements are
// counted.
QString falhaDoCaso(db::Connection &c, const Motor &motor, const tsqltest::CorpusCase &caso, int &preparados)
{
    c.beginTransaction();
    QString falha;
    try {
        for (const db::tsql::Statement &st : motor.traduzir(c, caso.tsql)) {
            if (st.kind != db::tsql::Statement::Kind::Sql)
                continue;
            QString atual = st.condition;
            try {
                if (!st.condition.isEmpty())
                    motor.preparar(c, st.condition);
                atual = st.sql;
                motor.preparar(c, st.sql);
                ++preparados;
                if (defineObjeto(st.sql))
                    c.executeNative(st.sql);
            } catch (const db::Error &e) {
                falha = e.message();
                if (!e.engineMessage().isEmpty() && e.engineMessage() != e.message())
                    falha += QStringLiteral(" (") + e.engineMessage() + u')';
                falha += QStringLiteral("\n    em: ") + atual;
                break;
            }
        }
    } catch (const db::Error &e) {
        falha = QStringLiteral("tradução recusada: ") + e.message();
    }
    c.rollback();
    return falha;
}

// The cases the translator accepts; their procedure calls, rights, table changes and ignored
// settings have nothing to prepare.
std::vector<tsqltest::CorpusCase> casosAceitos()
{
    std::vector<tsqltest::CorpusCase> casos;
    for (const auto &caso : tsqltest::loadCorpus(QStringLiteral(TSQL_CORPUS)))
        if (!caso.expected.startsWith(QLatin1String("ERROR ")))
            casos.push_back(caso);
    return casos;
}

class CorpusNosMotores : public PgFixture {
protected:
    void TearDown() override
    {
        // the company's database and its administrator go before the fixture's own
        if (created && !bancoPostgres_.isEmpty()) {
            for (auto &c : opened)
                c.reset();
            sqlite_.reset();
            postgres_.reset();
            admin->executeNative(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(bancoPostgres_));
        }
        PgFixture::TearDown();
    }

    db::Connection &sqlite()
    {
        db::sqlite::registerProvider();
        const QString servidor = pasta_.caminho(QStringLiteral("servidor"));
        testsupport::CriarBancoNovo(servidor, QStringLiteral("Empresa"), QStringLiteral("Geral"), kAdministrador,
                                 kSenhaDoAdministrador, QStringLiteral("Construtora Exemplo Ltda"));
        sqlite_ = std::make_unique<db::Connection>(QStringLiteral("CorpusSQLite"));
        sqlite_->setConnectionString(QStringList{db::ConnectionString::item(QStringLiteral("Provider"), QStringLiteral("SQLite")),
                                                 db::ConnectionString::item(QStringLiteral("Data Source"), servidor),
                                                 db::ConnectionString::item(QStringLiteral("Initial Catalog"), QStringLiteral("Empresa")),
                                                 db::ConnectionString::item(QStringLiteral("User ID"), kAdministrador),
                                                 db::ConnectionString::item(QStringLiteral("Password"), kSenhaDoAdministrador)}
                                         .join(u';'));
        sqlite_->open();
        // attached before the cases' transactions, in which a database cannot be
        sqlite_->session().attachDatabase(QStringLiteral("Geral"));
        return *sqlite_;
    }

    db::Connection &postgres()
    {
        using db::ConnectionString;
        bancoPostgres_ = database + QStringLiteral("_corpus");
        const QString papel = database + QStringLiteral("_adm");
        roles << papel;
        const QString servidor = QStringList{ConnectionString::item(QStringLiteral("Provider"), QStringLiteral("PostgreSQL")),
                                             ConnectionString::item(QStringLiteral("Data Source"), server()),
                                             ConnectionString::item(QStringLiteral("User ID"), user),
                                             ConnectionString::item(QStringLiteral("Password"), password),
                                             ConnectionString::item(QStringLiteral("PostgreSQL Database"), bancoPostgres_)}
                                     .join(u';');
        const QString empresa = database::CriarBancoNoServidor(servidor, QStringLiteral("Empresa"), QStringLiteral("Geral"), papel,
                                                               kSenhaDoAdministrador, QStringLiteral("Construtora Exemplo Ltda"));
        postgres_ = std::make_unique<db::Connection>(QStringLiteral("CorpusPostgreSQL"));
        postgres_->setConnectionString(empresa + u';' + ConnectionString::item(QStringLiteral("User ID"), papel) + u';'
                                       + ConnectionString::item(QStringLiteral("Password"), kSenhaDoAdministrador));
        postgres_->open();
        return *postgres_;
    }

    testsupport::PastaTemporaria pasta_;
    QString bancoPostgres_;
    std::unique_ptr<db::Connection> sqlite_, postgres_;
};

TEST_F(CorpusNosMotores, CadaComandoAceitoSePreparaNosDoisMotores)
{
    const std::vector<tsqltest::CorpusCase> casos = casosAceitos();
    ASSERT_GT(casos.size(), 30u);
    // the database's functions that return rows are installed on every new handle
    database::RegistrarProcedimentos();
    const Motor sqliteMotor{"SQLite", &db::sqlite::translate, &db::sqlite::prepareNative};
    const Motor postgresMotor{"PostgreSQL", &db::postgres::translate, &db::postgres::prepareNative};
    for (const auto &[motor, conexao] : {std::pair<const Motor *, db::Connection *>{&sqliteMotor, &sqlite()},
                                         std::pair<const Motor *, db::Connection *>{&postgresMotor, &postgres()}}) {
        for (const QString &tabela : kTabelasDoCorpus)
            conexao->execute(tabela);
        int preparados = 0;
        for (const auto &caso : casos) {
            const QString falha = falhaDoCaso(*conexao, *motor, caso, preparados);
            if (const Recusa *r = recusaEsperada(caso.name, motor->nome))
                EXPECT_TRUE(falha.contains(QLatin1String(r->mensagem), Qt::CaseInsensitive))
                    << motor->nome << ": " << caso.name.toStdString() << " should be refused naming " << r->mensagem << "\n    "
                    << falha.toStdString();
            else
                EXPECT_TRUE(falha.isEmpty()) << motor->nome << ": " << caso.name.toStdString() << "\n    " << falha.toStdString();
        }
        EXPECT_GT(preparados, 40) << motor->nome;
    }
}

}
