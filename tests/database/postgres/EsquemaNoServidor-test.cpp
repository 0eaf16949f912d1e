// The same revisions on a PostgreSQL server as in an SQLite server folder: the same tables,
// columns, declared types, keys, defaults, indexes and references, and the same counter.
#include "database/BancoDeTeste.h"
#include "platform/db/postgres/PgFixture.h"

#include "database/Esquema.h"
#include "database/EsquemaPostgres.h"
#include "database/schema/Revisoes.h"
#include "platform/db/Catalog.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/tsql/Functions.h"

#include <QMap>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using database::TipoBanco;

// "column TYPE null|not null identity pk default?" lines of every table, sorted, and the
// indexes and references: what two engines must share.
QMap<QString, QStringList> estrutura(const db::Connection &c, const QString &banco)
{
    // The result maps each table's folded name to its sorted lines, so a name's case and the order
    // in which an engine lists columns or indexes make no difference.
    const db::Catalog catalogo(c);
    QMap<QString, QStringList> out;
    for (const QString &tabela : catalogo.tables(banco)) {
        // SQLite's internal tables have no counterpart on the server. The revision counter is left
        // out too; the test on both engines reads it through RevisaoDoEsquema.
        if (tabela.startsWith(QLatin1String("sqlite_")) || tabela == QLatin1String("tessela_esquema"))
            continue;
        const auto info = catalogo.table(tabela, banco);
        QStringList linhas;
        // A required numeric(15,2) column with a default comes out as "NAME NUMERIC(15,2) not null
        // default". The default's own text is not written, just that there is one.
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
        // A reference is told by its own columns alone; neither its name nor the table it points
        // to takes part in the comparison.
        for (const db::ForeignKeyInfo &fk : info->foreignKeys)
            linhas << QStringLiteral("references (%1)").arg(fk.columns.join(u','));
        linhas.sort();
        // The suffix gives a view another key, so a view on one engine and a table on the other
        // show up as a difference in the keys.
        out.insert(db::tsql::fold(tabela) + (info->view ? QStringLiteral(" (view)") : QString()), linhas);
    }
    return out;
}

// The tests connect as "Empresa" and the schema on the server is `empresa`, so native SQL that
// names the schema writes it in lower case.
class EsquemaNoServidor : public PgFixture {};

TEST_F(EsquemaNoServidor, AsRevisoesDaoOMesmoEsquemaNosDoisMotores)
{
    db::Connection &empresa = connect(QStringLiteral("Empresa"));
    database::AplicarEsquema(empresa, TipoBanco::Empresa);
    // The general schema is made through the company's connection, by giving its name.
    database::AplicarEsquema(empresa, TipoBanco::Geral, QStringLiteral("TabelasQVR"));
    EXPECT_EQ(database::RevisaoDoEsquema(empresa), database::RevisaoMaisRecente(TipoBanco::Empresa));
    EXPECT_EQ(database::RevisaoDoEsquema(empresa, QStringLiteral("TabelasQVR")), database::RevisaoMaisRecente(TipoBanco::Geral));

    db::sqlite::registerProvider();
    testdb::BancoDeTeste sqlite;
    for (const auto &[banco, bancoSqlite] : {std::pair{QStringLiteral("Empresa"), testdb::kEmpresa},
                                             std::pair{QStringLiteral("TabelasQVR"), testdb::kGeral}}) {
        const auto noServidor = estrutura(empresa, banco);
        const auto naPasta = estrutura(sqlite.empresa(), bancoSqlite);
        // Two empty maps would be equal, so the comparison counts only once the SQLite side is
        // known to hold tables.
        EXPECT_GT(naPasta.size(), 10) << banco.toStdString();
        EXPECT_EQ(noServidor.keys(), naPasta.keys()) << banco.toStdString();
        // The loop goes table by table so that a failure names the table and shows its lines. A
        // table that the server lacks gives an empty list here.
        for (auto it = naPasta.cbegin(); it != naPasta.cend(); ++it)
            EXPECT_EQ(noServidor.value(it.key()).join(u'\n').toStdString(), it.value().join(u'\n').toStdString())
                << it.key().toStdString();
    }
}

TEST_F(EsquemaNoServidor, UmBancoEmDiaNaoMudaEOdeOutroTipoERecusado)
{
    db::Connection &empresa = connect(QStringLiteral("Empresa"));
    // The last argument stops the run at revision 3, which leaves a database that is behind for
    // the next call to finish.
    database::AplicarEsquema(empresa, TipoBanco::Empresa, {}, 3);
    EXPECT_EQ(database::RevisaoDoEsquema(empresa), 3);
    // a database behind is brought up to date, and one up to date stays as it is
    database::AplicarEsquema(empresa, TipoBanco::Empresa);
    database::AplicarEsquema(empresa, TipoBanco::Empresa);
    EXPECT_EQ(database::RevisaoDoEsquema(empresa), database::RevisaoMaisRecente(TipoBanco::Empresa));
    // The schema already holds a company, so asking for a general one must throw, and the message
    // must name the database.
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
    // The query has no function and no COLLATE, so ignoring case and accents has to come from the
    // column itself: 'Construção Ação Ltda' equals 'CONSTRUCAO ACAO LTDA'.
    const db::Rowset igual = empresa.session().queryNative(
        empresa, QStringLiteral("SELECT count(*) FROM \"PEMPRESA\" WHERE \"RAZAO_SOC\" = 'CONSTRUCAO ACAO LTDA'"));
    EXPECT_EQ(igual.rows.front().front().toInt(), 1);
    // For LIKE both sides go through tessela_fold and are then compared under the plain "C"
    // collation, so '%AÇÃO%' finds the 'Ação' in the middle of the name.
    const db::Rowset parecido = empresa.session().queryNative(
        empresa, QStringLiteral("SELECT count(*) FROM \"PEMPRESA\" WHERE public.tessela_fold(\"RAZAO_SOC\") COLLATE \"C\" "
                                "LIKE public.tessela_fold('%AÇÃO%')"));
    EXPECT_EQ(parecido.rows.front().front().toInt(), 1);
}


// A company made before the stored XML was the file's bytes: each row's text becomes its bytes
// (UTF-8, or the one-byte-a-character files' own), its date `Data`, and the text columns go.
TEST_F(EsquemaNoServidor, UmaEmpresaDeAntesGuardaOsBytesDoXML)
{
    int revisao = 0;
    const auto &revisoes = database::esquema::RevisoesEmpresa();
    // `revisao` is the number of the last revision with a step on DocXML's Imagem, one more than
    // its index: found at revisoes[6] it is 7, and the company is first taken to 6. The pointers
    // are tested first because a step may have no table or column.
    for (size_t i = 0; i < revisoes.size(); ++i)
        for (const auto &passo : revisoes[i])
            if (passo.tabela && passo.coluna && QString::fromUtf8(passo.tabela) == u"DocXML" && QString::fromUtf8(passo.coluna) == u"Imagem")
                revisao = int(i) + 1;
    ASSERT_GT(revisao, 0);
    struct Caso {
        QString texto;
        QByteArray bytes;
    };
    // Each case pairs the stored text with the bytes expected for the encoding its prolog
    // declares. In UTF-8 the euro sign takes three bytes; in ISO-8859-1 'Á' is the single byte C1.
    // The windows-1252 text holds the characters U+0093, U+0094 and U+0080, which must come back
    // as the bytes 93, 94 and 80. Some literals are split because a hex escape would otherwise
    // swallow the 'a' after it.
    const Caso casos[] = {
        {QString::fromUtf8("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe>Peças €</NFe>"),
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFe>Pe\xc3\xa7" "as \xe2\x82\xac</NFe>")},
        {QString::fromUtf8("<?xml version='1.0' encoding='ISO-8859-1'?><NFe>Água</NFe>"),
         QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><NFe>\xc1gua</NFe>")},
        {QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?><NFe>\u0093a\u0094 \u0080</NFe>"),
         QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><NFe>\x93" "a\x94 \x80</NFe>")},
    };
    db::Connection &empresa = connect(QStringLiteral("Empresa"));
    database::AplicarEsquema(empresa, TipoBanco::Empresa, {}, revisao - 1);
    // the table as the companies made before have it (a new company makes it with the bytes)
    empresa.executeNative(QStringLiteral("DROP TABLE empresa.\"DocXML\""));
    // The old definition is shared with other tests and is turned into PostgreSQL's form for the
    // schema `empresa`.
    empresa.executeNative(database::ParaPostgres(QString::fromUtf8(testdb::kDocXMLDeAntes), QStringLiteral("empresa")));
    // Quotes are doubled because the text goes straight into the SQL, and the ISO-8859-1 prolog
    // has single quotes of its own.
    for (const Caso &c : casos)
        empresa.executeNative(QString::fromUtf8("INSERT INTO empresa.\"DocXML\" (\"XML\", \"Importação\") VALUES ('%1', '2026-03-10 14:25:00')")
                                  .arg(QString(c.texto).replace(u'\'', QStringLiteral("''"))));
    database::AplicarEsquema(empresa, TipoBanco::Empresa);
    const db::Rowset r = empresa.session().queryNative(
        empresa, QStringLiteral("SELECT \"Imagem\", to_char(\"Data\", 'YYYY-MM-DD HH24:MI') FROM empresa.\"DocXML\" ORDER BY \"ID_DocXML\""));
    // Fatal, because the loop below reads the rows by index. ORDER BY the identity gives them in
    // the order they were inserted, which is that of `casos`.
    ASSERT_EQ(r.rows.size(), std::size(casos));
    for (size_t i = 0; i < std::size(casos); ++i) {
        // Compared as hex so that a failure shows the bytes that differ and not unreadable text.
        EXPECT_EQ(r.rows[i][0].toByteArray().toHex().toStdString(), casos[i].bytes.toHex().toStdString()) << i;
        EXPECT_EQ(r.rows[i][1].toString(), QStringLiteral("2026-03-10 14:25")) << i;
    }
    const db::Rowset antigas = empresa.session().queryNative(
        empresa, QString::fromUtf8("SELECT count(*) FROM information_schema.columns WHERE table_schema = 'empresa' "
                                   "AND table_name = 'DocXML' AND column_name IN ('XML', 'Importação')"));
    EXPECT_EQ(antigas.rows.front().front().toInt(), 0);
}

// A company's journal lines written before a line had a branch take their entry's on the server
// too: in a closed period, and an old line of neither side; the period's guard and the side's
// check hold again after.
TEST_F(EsquemaNoServidor, LinhasContabeisDeAntesRecebemAFilialDoLancamento)
{
    const auto &revisoes = database::esquema::RevisoesEmpresa();
    int revisao = 0;
    for (size_t i = 0; i < revisoes.size(); ++i)
        for (const auto &passo : revisoes[i])
            if (passo.tabela && passo.coluna && QString::fromUtf8(passo.tabela) == u"LCBA2" && QString::fromUtf8(passo.coluna) == u"Filial")
                revisao = int(i) + 1;
    // Above 1, so that revisao - 1 is a real revision to stop at, and not 0.
    ASSERT_GT(revisao, 1);
    db::Connection &empresa = connect(QStringLiteral("Empresa"));
    database::AplicarEsquema(empresa, TipoBanco::Empresa, {}, revisao - 1);
    // Entries 1 and 2 have a branch and entry 3 has none, which is the case where a line has
    // nothing to take.
    empresa.executeNative(QString::fromUtf8(
        "INSERT INTO empresa.\"LCBA2Hdr\" (\"NUMLCT\", \"Data\", \"Filial\", \"Tipo\") VALUES (1, '2026-01-10', '001', 'Provisão'), "
        "(2, '2026-01-11', '002', 'Quitação'), (3, '2026-01-12', NULL, 'Bancário')"));
    // a line of neither side, as one written before the check
    empresa.executeNative(QStringLiteral("ALTER TABLE empresa.\"LCBA2\" DROP CONSTRAINT \"LCBA2_A02_D_C\""));
    empresa.executeNative(QStringLiteral("INSERT INTO empresa.\"LCBA2\" (\"A02_NUMLCT\", \"A02_CODCTA\", \"A02_D_C\", \"A02_VALOR\") "
                                         "VALUES (1, '1.1', 'D', 10), (1, '2.1', 'X', 10), (2, '1.1', 'D', 5), (3, '1.1', 'C', 7)"));
    // NOT VALID spares the rows already there, so the 'X' line can stay, but PostgreSQL still
    // applies the check to any row that is updated, whichever column changes. The revision
    // therefore meets a check that would refuse its update of that line.
    empresa.executeNative(
        QStringLiteral("ALTER TABLE empresa.\"LCBA2\" ADD CONSTRAINT \"LCBA2_A02_D_C\" CHECK (\"A02_D_C\" IN ('D', 'C')) NOT VALID"));
    // 'N' closes the period, so the revision has to fill in lines that an ordinary update may not
    // touch. It is set after the lines are in.
    empresa.executeNative(QStringLiteral("INSERT INTO empresa.\"PEMPRESA\" (\"PermitirLctoContabil\") VALUES ('N')"));
    database::AplicarEsquema(empresa, TipoBanco::Empresa);
    EXPECT_EQ(database::RevisaoDoEsquema(empresa), database::RevisaoMaisRecente(TipoBanco::Empresa));
    const db::Rowset r = empresa.session().queryNative(
        empresa, QStringLiteral("SELECT \"A02_NUMLCT\", coalesce(\"Filial\", '-') FROM empresa.\"LCBA2\" ORDER BY \"ID\""));
    QStringList filiais;
    for (const auto &l : r.rows)
        filiais << l.front().toString() + u' ' + l.back().toString();
    // Both lines of entry 1, the 'X' one included, take '001' and the line of entry 2 takes '002'.
    // Entry 3 has no branch, so its line stays null and reads as '-'.
    EXPECT_EQ(filiais, (QStringList{QStringLiteral("1 001"), QStringLiteral("1 001"), QStringLiteral("2 002"), QStringLiteral("3 -")}));
    // The period is still closed, so a plain update must be refused again after the revision.
    EXPECT_ANY_THROW(empresa.executeNative(QStringLiteral("UPDATE empresa.\"LCBA2\" SET \"A02_VALOR\" = 11 WHERE \"A02_NUMLCT\" = 2")));
    // The period is opened first, so that the refusal that follows comes from the side's check and
    // not from the period's guard.
    empresa.executeNative(QStringLiteral("UPDATE empresa.\"PEMPRESA\" SET \"PermitirLctoContabil\" = 'S'"));
    EXPECT_ANY_THROW(empresa.executeNative(
        QStringLiteral("INSERT INTO empresa.\"LCBA2\" (\"A02_NUMLCT\", \"A02_CODCTA\", \"A02_D_C\") VALUES (1, '1.1', 'X')")));
}

// A company made before the items' CBS and IBS kept six places: the revision widens the columns
// of both sides in place, the values already kept stay, and a value of six places is kept whole.
TEST_F(EsquemaNoServidor, UmaEmpresaDeAntesGuardaAsSeisCasasDoIBSCBSDosItens)
{
    const auto &revisoes = database::esquema::RevisoesEmpresa();
    int alarga = 0;
    for (size_t i = 0; i < revisoes.size(); ++i)
        for (const auto &passo : revisoes[i])
            if (passo.postgres && QString::fromUtf8(passo.postgres).contains(QStringLiteral("\"ValorCBS\" TYPE NUMERIC(15,6)")))
                alarga = int(i) + 1;
    ASSERT_GT(alarga, 0);
    db::Connection &empresa = connect(QStringLiteral("Empresa"));
    database::AplicarEsquema(empresa, TipoBanco::Empresa, {}, alarga - 1);
    const QStringList colunas{QStringLiteral("ValorCBS"), QStringLiteral("vBCIBSCBS"), QString::fromUtf8("AlíquotaIBS_UF"),
                              QStringLiteral("vDifIBS_Municipio")};
    // The columns are set back to two places by hand, so the revision has something to widen
    // however the earlier revisions made them. The column's comment holds the declared type as
    // text and is changed along with the type.
    for (const QString &tabela : {QStringLiteral("DOCPAGIT"), QStringLiteral("DOCRECIT")})
        for (const QString &coluna : colunas)
            empresa.executeNative(QStringLiteral("ALTER TABLE empresa.\"%1\" ALTER COLUMN \"%2\" TYPE NUMERIC(15,2); "
                                                 "COMMENT ON COLUMN empresa.\"%1\".\"%2\" IS 'NUMERIC(15,2)'")
                                      .arg(tabela, coluna));
    // The document comes before its item, and both amounts fit in two places, so the widening must
    // leave them as they are.
    empresa.executeNative(QStringLiteral("INSERT INTO empresa.\"DOCPAG\" (\"NUMINT\") VALUES (1); "
                                         "INSERT INTO empresa.\"DOCPAGIT\" (\"NUMINT\", \"ValorCBS\", \"vBCIBSCBS\") VALUES (1, 0.46, 50.81)"));
    database::AplicarEsquema(empresa, TipoBanco::Empresa);
    EXPECT_EQ(database::RevisaoDoEsquema(empresa), database::RevisaoMaisRecente(TipoBanco::Empresa));

    const db::Catalog catalogo(empresa);
    for (const QString &tabela : {QStringLiteral("DOCPAGIT"), QStringLiteral("DOCRECIT")}) {
        const auto info = catalogo.table(tabela, QStringLiteral("Empresa"));
        ASSERT_TRUE(info) << tabela.toStdString();
        for (const QString &coluna : colunas) {
            // Names are compared folded, so an accent or a capital does not hide the column. The
            // assertion after it guards the use of `c`.
            const auto c = std::find_if(info->columns.begin(), info->columns.end(),
                                        [&](const db::ColumnInfo &i) { return db::tsql::fold(i.name) == db::tsql::fold(coluna); });
            ASSERT_NE(c, info->columns.end()) << coluna.toStdString();
            EXPECT_EQ(c->declaredType.toUpper(), QStringLiteral("NUMERIC(15,6)")) << tabela.toStdString() << " " << coluna.toStdString();
        }
    }
    // Queries the row anew on each call, so the same lambda serves before and after the update.
    const auto valores = [&] {
        const db::Rowset r = empresa.session().queryNative(
            empresa, QStringLiteral("SELECT \"ValorCBS\", \"vBCIBSCBS\" FROM empresa.\"DOCPAGIT\" WHERE \"NUMINT\" = 1"));
        return r.rows.front().front().toString() + u' ' + r.rows.front().back().toString();
    };
    EXPECT_EQ(valores(), QStringLiteral("0.46 50.81"));
    // With two places 0.457312 would be kept as 0.46 and 50.8125 as 50.81, the very amounts the
    // row had before, so reading them back whole proves the new scale.
    empresa.executeNative(QStringLiteral("UPDATE empresa.\"DOCPAGIT\" SET \"ValorCBS\" = 0.457312, \"vBCIBSCBS\" = 50.8125"));
    EXPECT_EQ(valores(), QStringLiteral("0.457312 50.8125"));
}

}
