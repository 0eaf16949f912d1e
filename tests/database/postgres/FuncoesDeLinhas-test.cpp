// The database's functions that return rows read the same on both engines: on the server they
// run on this side before the statement, in the caller's transaction, and the statement reads
// their rows from a table of the session.
#include "database/BancoDeTeste.h"
#include "platform/db/postgres/PgFixture.h"

#include "database/EsquemaPostgres.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/TableFunctions.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The arguments each call received, to tell the calls apart.
QStringList &chamadas()
{
    static QStringList c;
    return c;
}

void registrarFuncoesDeTeste()
{
    // a value split into instalments, the last taking the cents left over
    db::TableFunction parcelas;
    parcelas.name = QStringLiteral("fn_TstParcelas");
    parcelas.parameters = {QStringLiteral("Valor"), QStringLiteral("Quantidade")};
    parcelas.columns = {QStringLiteral("Numero"), QStringLiteral("Valor"), QStringLiteral("Nome"), QStringLiteral("Paga")};
    parcelas.columnTypes = {QStringLiteral("INT"), QStringLiteral("NUMERIC(15,2)"), QStringLiteral("VARCHAR(20)"), QStringLiteral("BIT")};
    parcelas.body = [](db::TableFunctionCall &call) {
        const QVariant valor = call.argument(QStringLiteral("Valor"));
        const qint64 n = call.argument(QStringLiteral("@Quantidade")).toLongLong();
        chamadas() << valor.toString() + u'/' + QString::number(n);
        const qint64 centavos = qRound64(valor.toDouble() * 100);
        for (qint64 i = 1; i <= n; ++i) {
            const qint64 parte = i < n ? centavos / n : centavos - (centavos / n) * (n - 1);
            call.rows.push_back({i, double(parte) / 100.0, QStringLiteral("Parcela %1").arg(i), i == 1});
        }
    };
    db::registerTableFunction(parcelas);

    // one that reads the database through the connection whose statement calls it
    db::TableFunction grupos;
    grupos.name = QStringLiteral("fn_TstGrupos");
    grupos.parameters = {QStringLiteral("Minimo")};
    grupos.columns = {QStringLiteral("Grupo"), QStringLiteral("Quantos")};
    grupos.columnTypes = {QStringLiteral("VARCHAR(10)"), QStringLiteral("INT")};
    grupos.body = [](db::TableFunctionCall &call) {
        const db::Result r = call.session.execute(
            *call.connection, QStringLiteral("select Grupo, count(*) from TstConta where Codigo >= :Minimo group by Grupo order by Grupo"),
            [&](const QString &) { return call.argument(QStringLiteral("Minimo")); }, 30);
        for (const QVariantList &row : r.rows)
            call.rows.push_back(row);
    };
    db::registerTableFunction(grupos);

    // one of a single column, which a statement may also call as a value
    db::TableFunction rotulo;
    rotulo.name = QStringLiteral("fn_TstRotulo");
    rotulo.parameters = {QStringLiteral("Codigo")};
    rotulo.columns = {QStringLiteral("Rotulo")};
    rotulo.columnTypes = {QStringLiteral("VARCHAR(20)")};
    rotulo.body = [](db::TableFunctionCall &call) {
        const QVariant codigo = call.argument(QStringLiteral("Codigo"));
        if (!codigo.isNull())
            call.rows.push_back({QStringLiteral("Conta %1").arg(codigo.toLongLong())});
    };
    db::registerTableFunction(rotulo);
}

QStringList linhas(db::Connection &c, const QString &tsql, const QVariantMap &valores = {})
{
    const db::ParamLookup parametros = [&](const QString &nome) {
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                return it.value();
        return QVariant();
    };
    QStringList out;
    for (const QVariantList &linha : c.session().execute(c, tsql, parametros, 30).rows) {
        QStringList l;
        for (const QVariant &v : linha)
            l << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        out << l.join(u'|');
    }
    return out;
}

QString erro(db::Connection &c, const QString &tsql)
{
    try {
        linhas(c, tsql);
    } catch (const db::Error &e) {
        return e.message();
    }
    return {};
}

class FuncoesDeLinhas : public PgFixture {
protected:
    void SetUp() override
    {
        PgFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        registrarFuncoesDeTeste();  // before the sessions open: each provides them
        db::sqlite::registerProvider();
        sqlite = std::make_unique<testdb::BancoDeTeste>();
        pg = &connect(QStringLiteral("Empresa"));
        lite = &sqlite->empresa();
        // the collation and the functions every database of the server has
        pg->executeNative(database::PreambuloPostgres());
        for (db::Connection *c : {lite, pg})
            c->execute(QStringLiteral("create table TstConta (Codigo int not null primary key, Grupo varchar(10))\n"
                                      "insert into TstConta (Codigo, Grupo) values (1, 'A')\n"
                                      "insert into TstConta (Codigo, Grupo) values (2, 'A')\n"
                                      "insert into TstConta (Codigo, Grupo) values (3, 'B')"));
    }
    std::unique_ptr<testdb::BancoDeTeste> sqlite;
    db::Connection *pg = nullptr, *lite = nullptr;
};

TEST_F(FuncoesDeLinhas, LeNosDoisMotoresComParametrosEJuntaComTabelaNaTransacaoDoChamador)
{
    for (db::Connection *c : {lite, pg}) {
        SCOPED_TRACE(c->session().dialect().name().toStdString());
        chamadas().clear();
        {
            db::TransactionGuard t(*c);
            // a row the transaction has not committed yet: the join and the body both see it
            c->execute(QStringLiteral("insert into TstConta (Codigo, Grupo) values (4, 'C')"));
            const QString junta = QStringLiteral("select c.Codigo, p.Valor, c.Grupo from dbo.fn_TstParcelas(:Total, :N) p "
                                                 "inner join TstConta c on c.Codigo = p.Numero order by p.Numero");
            // a text bound as a dataset binds one, used by the arguments alone
            EXPECT_EQ(linhas(*c, junta, {{QStringLiteral("Total"), QStringLiteral("100")}, {QStringLiteral("N"), 3}}),
                      (QStringList{QStringLiteral("1|33.33|A"), QStringLiteral("2|33.33|A"), QStringLiteral("3|33.34|B")}));
            // again in the same transaction, with other arguments: the table holds only these rows
            EXPECT_EQ(linhas(*c, junta, {{QStringLiteral("Total"), 10.0}, {QStringLiteral("N"), 4}}),
                      (QStringList{QStringLiteral("1|2.5|A"), QStringLiteral("2|2.5|A"), QStringLiteral("3|2.5|B"), QStringLiteral("4|2.5|C")}));
            EXPECT_EQ(linhas(*c, QStringLiteral("select Grupo, Quantos from fn_TstGrupos(:Min) order by Grupo"), {{QStringLiteral("Min"), 2}}),
                      (QStringList{QStringLiteral("A|1"), QStringLiteral("B|1"), QStringLiteral("C|1")}));

            // without an alias its name qualifies its columns; expressions of the parameters;
            // BIT as a number
            EXPECT_EQ(linhas(*c, QStringLiteral("select FN_TSTPARCELAS.Numero, Paga from fn_TstParcelas(:T * 2, 1 + 1) "
                                                "where Nome = 'Parcela 1'"),
                             {{QStringLiteral("T"), 20}}),
                      QStringList{QStringLiteral("1|1")});
            EXPECT_EQ(chamadas(), (QStringList{QStringLiteral("100/3"), QStringLiteral("10/4"), QStringLiteral("40/2")}));
            // twice in one statement with different arguments, once in a subquery
            EXPECT_EQ(linhas(*c, QStringLiteral("select count(*) from fn_TstParcelas(10, 2) a cross join fn_TstParcelas(10, 5) b "
                                                "where exists (select 1 from fn_TstParcelas(1, 1) x where x.Numero = a.Numero)")),
                      QStringList{QStringLiteral("5")});
        }
        // the transaction rolled back (and on the server with it the table made inside it)
        EXPECT_EQ(linhas(*c, QStringLiteral("select Grupo, Quantos from fn_TstGrupos(1) order by Grupo")),
                  (QStringList{QStringLiteral("A|2"), QStringLiteral("B|1")}));
        EXPECT_EQ(linhas(*c, QStringLiteral("select count(*) from fn_TstParcelas(7, 7) where Valor = 1")), QStringList{QStringLiteral("7")});
    }
}

TEST_F(FuncoesDeLinhas, NoServidorRecusaOArgumentoQueLeUmaColunaDeOutraTabela)
{
    const QString apply = QStringLiteral("select c.Codigo, p.Valor from TstConta c cross apply fn_TstParcelas(c.Codigo, 2) p "
                                         "where p.Numero = 2 order by c.Codigo");
    EXPECT_EQ(linhas(*lite, apply), (QStringList{QStringLiteral("1|0.5"), QStringLiteral("2|1"), QStringLiteral("3|1.5")}));
    const QString correlacionada = QStringLiteral("select c.Codigo from TstConta c where exists "
                                                  "(select 1 from fn_TstParcelas((select c.Codigo), 1))");
    EXPECT_EQ(linhas(*lite, correlacionada).size(), 3);

    const QString mensagem = QString::fromUtf8("A função fn_TstParcelas recebe no PostgreSQL apenas valores e parâmetros: um argumento "
                                               "que lê uma coluna de outra tabela não é suportado.");
    db::TransactionGuard t(*pg);
    pg->execute(QStringLiteral("insert into TstConta (Codigo, Grupo) values (4, 'C')"));
    EXPECT_EQ(erro(*pg, apply).toStdString(), mensagem.toStdString());
    // the column is read inside a subquery of the argument: the server tells it when evaluated
    EXPECT_EQ(erro(*pg, correlacionada).toStdString(), mensagem.toStdString());
    // the refusals leave the transaction as it was
    EXPECT_EQ(linhas(*pg, QStringLiteral("select count(*) from TstConta")), QStringList{QStringLiteral("4")});
    t.commit();
}

// A function of one column called as a value gives its row's value, or null without a row; on
// the server its arguments are values and parameters, as in FROM.
TEST_F(FuncoesDeLinhas, DeUmaColunaChamadaComoValor)
{
    for (db::Connection *c : {lite, pg}) {
        SCOPED_TRACE(c->session().dialect().name().toStdString());
        EXPECT_EQ(linhas(*c, QStringLiteral("select [dbo].[fn_TstRotulo](:C) as Rotulo"), {{QStringLiteral("C"), 7}}),
                  QStringList{QStringLiteral("Conta 7")});
        EXPECT_EQ(linhas(*c, QStringLiteral("select dbo.fn_TstRotulo(null)")), QStringList{QStringLiteral("NULL")});
        EXPECT_EQ(linhas(*c, QStringLiteral("select Grupo from TstConta where dbo.fn_TstRotulo(1 + 2) = 'Conta ' + convert(varchar(5), Codigo)")),
                  QStringList{QStringLiteral("B")});
        EXPECT_FALSE(erro(*c, QStringLiteral("select dbo.fn_TstRotulo(1, 2)")).isEmpty());
    }
    const QString porColuna = QStringLiteral("select dbo.fn_TstRotulo(Codigo) from TstConta order by Codigo");
    EXPECT_EQ(linhas(*lite, porColuna), (QStringList{QStringLiteral("Conta 1"), QStringLiteral("Conta 2"), QStringLiteral("Conta 3")}));
    EXPECT_EQ(erro(*pg, porColuna).toStdString(), QString::fromUtf8("A função fn_TstRotulo recebe no PostgreSQL apenas valores e parâmetros: "
                                                                    "um argumento que lê uma coluna de outra tabela não é suportado.")
                                                      .toStdString());
}
}

