// The same revisions on a PostgreSQL server as in an SQLite server folder: the same tables,
// columns, declared types, keys, defaults, indexes and references, and the same counter.
#include "database/BancoDeTeste.h"
#include "platform/db/postgres/PgFixture.h"

#include "database/Esquema.h"
#include "platform/db/Catalog.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/tsql/Functions.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

using database::TipoBanco;

// "column TYPE null|not null identity pk default?" lines of every table, sorted, and the
// indexes and references: what two engines must share.
QMap<QString, QStringList> estrutura(const db::Connection &c, const QString &banco)
{
    const db::Catalog catalogo(c);
    QMap<QString, QStringList> out;
    for (const QString &tabela : catalogo.tables(banco)) {
        if (tabela.startsWith(QLatin1String("sqlite_")) || tabela == QLatin1String("tessela_esquema"))
            continue;
        const auto info = catalogo.table(tabela, banco);
        QStringList linhas;
        for (const db::ColumnInfo &col : info->columns)
            linhas << QStringLiteral("%1 %2 %3%4%5%6")
                          .arg(col.name, col.declaredType.toUpper(), col.nullable ? QStringLiteral("null") : QStringLiteral("not null"),
                               col.identity ? QStringLiteral(" identity") : QString(),
                               col.primaryKey ? QStringLiteral(" pk") : QString(),
                               col.defaultValue.isNull() ? QString() : QStringLiteral(" default"));
        for (const db::IndexInfo &i : info->indexes)
            if (!i.primaryKey)
                linhas << QStringLiteral("index %1%2 (%3)")
                              .arg(i.name, i.unique ? QStringLiteral(" unique") : QString(), i.columns.join(u','));
        for (const db::ForeignKeyInfo &fk : info->foreignKeys)
            linhas << QStringLiteral("references (%1)").arg(fk.columns.join(u','));
        linhas.sort();
        out.insert(db::tsql::fold(tabela) + (info->view ? QStringLiteral(" (view)") : QString()), linhas);
    }
    return out;
}

class EsquemaNoServidor : public PgFixture {};

TEST_F(EsquemaNoServidor, AsRevisoesDaoOMesmoEsquemaNosDoisMotores)
{
    db::Connection &empresa = connect(QStringLiteral("Empresa"));
    database::AplicarEsquema(empresa, TipoBanco::Empresa);
    database::AplicarEsquema(empresa, TipoBanco::Geral, QStringLiteral("TabelasQVR"));
    EXPECT_EQ(database::RevisaoDoEsquema(empresa), database::RevisaoMaisRecente(TipoBanco::Empresa));
    EXPECT_EQ(database::RevisaoDoEsquema(empresa, QStringLiteral("TabelasQVR")), database::RevisaoMaisRecente(TipoBanco::Geral));

    db::sqlite::registerProvider();
    testdb::BancoDeTeste sqlite;
    for (const auto &[banco, bancoSqlite] : {std::pair{QStringLiteral("Empresa"), testdb::kEmpresa},
                                             std::pair{QStringLiteral("TabelasQVR"), testdb::kGeral}}) {
        const auto noServidor = estrutura(empresa, banco);
        const auto naPasta = estrutura(sqlite.empresa(), bancoSqlite);
        EXPECT_GT(naPasta.size(), 10) << banco.toStdString();
        EXPECT_EQ(noServidor.keys(), naPasta.keys()) << banco.toStdString();
        for (auto it = naPasta.cbegin(); it != naPasta.cend(); ++it)
            EXPECT_EQ(noServidor.value(it.key()).join(u'\n').toStdString(), it.value().join(u'\n').toStdString())
                << it.key().toStdString();
    }
}

TEST_F(EsquemaNoServidor, UmBancoEmDiaNaoMudaEOdeOutroTipoERecusado)
{
    db::Connection &empresa = connect(QStringLiteral("Empresa"));
    database::AplicarEsquema(empresa, TipoBanco::Empresa, {}, 3);
    EXPECT_EQ(database::RevisaoDoEsquema(empresa), 3);
    // a database behind is brought up to date, and one up to date stays as it is
    database::AplicarEsquema(empresa, TipoBanco::Empresa);
    database::AplicarEsquema(empresa, TipoBanco::Empresa);
    EXPECT_EQ(database::RevisaoDoEsquema(empresa), database::RevisaoMaisRecente(TipoBanco::Empresa));
    try {
        database::AplicarEsquema(empresa, TipoBanco::Geral);
        ADD_FAILURE() << "a company schema was taken for a general one";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O banco 'empresa' não é um banco de dados geral"));
    }
}

TEST_F(EsquemaNoServidor, TextoComparaSemCaixaNemAcentos)
{
    db::Connection &empresa = connect(QStringLiteral("Empresa"));
    database::AplicarEsquema(empresa, TipoBanco::Empresa);
    empresa.executeNative(QStringLiteral("INSERT INTO \"PEMPRESA\" (\"RAZAO_SOC\") VALUES ('Construção Ação Ltda')"));
    const db::Rowset igual = empresa.session().queryNative(
        empresa, QStringLiteral("SELECT count(*) FROM \"PEMPRESA\" WHERE \"RAZAO_SOC\" = 'CONSTRUCAO ACAO LTDA'"));
    EXPECT_EQ(igual.rows.front().front().toInt(), 1);
    const db::Rowset parecido = empresa.session().queryNative(
        empresa, QStringLiteral("SELECT count(*) FROM \"PEMPRESA\" WHERE public.tessela_fold(\"RAZAO_SOC\") COLLATE \"C\" "
                                "LIKE public.tessela_fold('%AÇÃO%')"));
    EXPECT_EQ(parecido.rows.front().front().toInt(), 1);
}

}
