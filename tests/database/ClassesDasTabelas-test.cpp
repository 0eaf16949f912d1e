// Every table of a new company has a class that says who may write it, the classes name no table
// or column the database lacks, and the document of the classes is the one the code makes.
#include "database/BancoDeTeste.h"
#include "database/schema/ClassesDasTabelas.h"

#include "platform/db/Catalog.h"
#include "platform/db/Session.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using database::TipoBanco;

// Table names of one database as its connection sees them, without SQLite's internal "sqlite_"
// tables, which have no class. When the session gives no schema for the database, "main" is used.
QStringList tabelasDoBanco(db::Connection &c, const QString &banco)
{
    const QString esquema = c.session().schemaOf(banco, c).value_or(QStringLiteral("main"));
    QStringList tabelas;
    for (const QString &t : c.session().tableNames(esquema))
        if (!t.startsWith(QLatin1String("sqlite_")))
            tabelas << t;
    return tabelas;
}

// Checks both directions for each database: a table without a class, and a class whose table or
// column does not exist.
TEST(ClassesDasTabelas, CadaTabelaDeUmBancoNovoTemASuaClasseENenhumaClasseSobra)
{
    testdb::BancoDeTeste banco;
    const struct {
        TipoBanco tipo;
        db::Connection &conexao;
        QString nome;
    } bancos[] = {{TipoBanco::Empresa, banco.empresa(), testdb::kEmpresa}, {TipoBanco::Geral, banco.geral(), testdb::kGeral}};
    for (const auto &b : bancos) {
        SCOPED_TRACE(b.nome.toStdString());
        const QStringList tabelas = tabelasDoBanco(b.conexao, b.nome);
        // Without this, an empty list from a wrong schema would pass the first check, as there
        // would be no table to miss a class.
        ASSERT_GT(tabelas.size(), 10);
        // Collected first and reported together, so one run names all the tables that still need a
        // class.
        QStringList semClasse;
        for (const QString &t : tabelas)
            if (!database::ClasseDe(b.tipo, t))
                semClasse << t;
        EXPECT_TRUE(semClasse.isEmpty()) << "tabelas sem classe: " << semClasse.join(u' ').toStdString();
        for (const database::ClasseDeTabela &c : database::ClassesDasTabelas(b.tipo))
            EXPECT_TRUE(tabelas.contains(QString::fromUtf8(c.tabela), Qt::CaseInsensitive)) << "classe de tabela que não existe: " << c.tabela;
        const QString esquema = b.conexao.session().schemaOf(b.nome, b.conexao).value_or(QStringLiteral("main"));
        // Column names are compared without regard to case. A table that cannot be found gives no
        // columns, so achada stays false and the class is reported.
        for (const database::ClasseDeColuna &c : database::ClassesDasColunas(b.tipo)) {
            bool achada = false;
            const auto info = b.conexao.session().tableColumns(esquema, QString::fromUtf8(c.tabela));
            for (const auto &coluna : info ? info->columns : std::vector<db::ColumnInfo>{})
                achada = achada || coluna.name.compare(QString::fromUtf8(c.coluna), Qt::CaseInsensitive) == 0;
            EXPECT_TRUE(achada) << "classe de coluna que não existe: " << c.tabela << "." << c.coluna;
        }
    }
}

// Compares the document on disk with the generated text, byte for byte once decoded, and can also
// rewrite it.
TEST(ClassesDasTabelas, ODocumentoDasClassesEOQueOCodigoFaz)
{
    // The source folder comes from the environment, so the test does not depend on the directory
    // it is run from.
    QFile arquivo(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/docs/tabelas.md"));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()).toStdString(), database::DocumentoDasClasses().toStdString())
        << "docs/tabelas.md está velho: gere-o de novo com TESSELA_GERAR_TABELAS=1";
    // The comparison above does not stop the test, so a stale document is still rewritten here.
    // That run fails all the same, and the next one passes.
    if (qEnvironmentVariableIsSet("TESSELA_GERAR_TABELAS")) {
        arquivo.close();
        // Reopened with truncation, because a shorter new text would otherwise leave the tail of
        // the old one behind.
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        arquivo.write(database::DocumentoDasClasses().toUtf8());
    }
}

}
