// What a server folder made by CriarBancoNovo holds before anyone has used it.
#include "platform/db/SqliteProvider.h"
#include "database/BancoDeTeste.h"

#include "database/BancoNovo.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteServer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using testdb::linhas;

// Reads the seed rows straight through the connection's SQLite handle, so the checks see the
// stored values and not what the program's own readers would make of them.
TEST(BancoNovo, PrimeirasLinhas)
{
    // The blanks at both ends and the apostrophe are deliberate: the name must be stored trimmed,
    // and the quote must come through the SQL that writes it unharmed.
    testdb::BancoDeTeste banco(QStringLiteral("  Construtora O'Brien  "));
    sqlite3 *h = db::sqlite::handleOf(banco.empresa().session());
    ASSERT_NE(h, nullptr);

    const auto pempresa = linhas(h, QStringLiteral("SELECT RAZAO_SOC, Geral, RevisaoDoBD, MascEvento, MascCCusto, "
                                                   "MascGrupo, MascRegiao, MASCPCONTA, ArmazenarImagensEmDisco FROM PEMPRESA"));
    ASSERT_EQ(pempresa.size(), 1u);
    EXPECT_EQ(pempresa[0][0].toString(), QStringLiteral("Construtora O'Brien"));
    EXPECT_EQ(pempresa[0][2].toInt(), 12993);
    // Columns 3 to 7 of the select are the five masks, MascEvento to MASCPCONTA; the loop depends
    // on the order of the select list.
    for (int i = 3; i <= 7; ++i) {
        const QString mascara = pempresa[0][i].toString();
        EXPECT_FALSE(mascara.isEmpty()) << i;
        // An empty piece after the split means a leading, trailing or doubled dot: "9.99" gives
        // two pieces and passes, "9..99" gives an empty one in the middle and fails.
        EXPECT_FALSE(mascara.split(QLatin1Char('.')).contains(QString())) << mascara.toStdString();
    }
    EXPECT_EQ(pempresa[0][8].toString(), QStringLiteral("N"));

    // The general connection string names the general database in the company's own folder,
    // never the folder's path, and carries no secret.
    const db::ConnectionString geral(pempresa[0][1].toString());
    EXPECT_EQ(geral.provider(), QStringLiteral("SQLite"));
    EXPECT_EQ(geral.initialCatalog(), testdb::kGeral);
    EXPECT_EQ(geral.dataSource(), QStringLiteral("."));
    EXPECT_FALSE(geral.has(QStringLiteral("User ID")));
    EXPECT_FALSE(geral.has(QStringLiteral("Password")));

    // Each of these tables must already have its one row, while CONFIG below starts with none.
    for (const char *tabela : {"PARFN", "PARHIS", "PARFROTA"}) {
        EXPECT_EQ(linhas(h, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabela)))[0][0].toInt(), 1) << tabela;
    }
    EXPECT_EQ(linhas(h, QStringLiteral("SELECT count(*) FROM CONFIG"))[0][0].toInt(), 0);

    const auto operador = linhas(h, QStringLiteral("SELECT NOME, SUSPENSO, SUPER FROM OPERADOR"));
    ASSERT_EQ(operador.size(), 1u);
    EXPECT_EQ(operador[0], (QVariantList{testdb::kAdministrador, QStringLiteral("N"), QStringLiteral("S")}));

    // The company parameters are read in one row of the three tables joined.
    const QStringList nomes = testdb::colunas(h, QStringLiteral("SELECT * FROM PEMPRESA, PARFN, PARHIS"));
    // The set drops repeated names, so the sizes differ as soon as two of the tables share a
    // column name and a read by name would become ambiguous.
    EXPECT_EQ(QSet<QString>(nomes.begin(), nomes.end()).size(), nomes.size());
    // With no join condition the row counts multiply: 1 x 1 x 1 gives one row, while an empty
    // table would give none and a second row in one of them would give two.
    EXPECT_EQ(linhas(h, QStringLiteral("SELECT * FROM PEMPRESA, PARFN, PARHIS")).size(), 1u);
}

// The login must be known to the server and mapped to a user in each of the two databases; opening
// the general database then shows that the mapping really lets it in.
TEST(BancoNovo, AdministradorEntraNosDoisBancosSoComASuaSenha)
{
    testdb::BancoDeTeste banco;
    const db::sqlite::Server servidor(banco.pasta());
    EXPECT_TRUE(servidor.isAdministrator(testdb::kAdministrador));
    EXPECT_TRUE(servidor.userOfLogin(testdb::kEmpresa, testdb::kAdministrador).has_value());
    EXPECT_TRUE(servidor.userOfLogin(testdb::kGeral, testdb::kAdministrador).has_value());
    EXPECT_NO_THROW(banco.geral());

    // Only the password differs from the connection string that works, so the LoginError can come
    // from nothing else.
    db::Connection errada;
    errada.setConnectionString(testdb::conexao(banco.pasta(), testdb::kEmpresa, testdb::kAdministrador,
                                               QStringLiteral("outra")));
    EXPECT_THROW(errada.open(), db::LoginError);

    // The password lives only as a hash in the server file.
    QDirIterator arquivos(banco.pasta(), QDir::Files, QDirIterator::Subdirectories);
    // Walks the subfolders too, so the database files are searched as well as the server file.
    while (arquivos.hasNext()) {
        QFile f(arquivos.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray conteudo = f.readAll();
        EXPECT_FALSE(conteudo.contains(testdb::kSenha.toUtf8())) << f.fileName().toStdString();
        // The hex form is searched as well, since a password stored as a hex dump would slip past
        // the plain search.
        EXPECT_FALSE(conteudo.contains(testdb::kSenha.toUtf8().toHex())) << f.fileName().toStdString();
    }
}

// One refused call: the name of the case, then the four texts passed to CriarBancoNovo in that
// order. GoogleTest makes the test's name from caso, so it must be unique and hold only letters,
// digits or underscores.
struct Recusa {
    const char *caso;
    const char *empresa;
    const char *geral;
    const char *administrador;
    const char *senha;
};

class BancoNovoRecusa : public ::testing::TestWithParam<Recusa> {};

TEST_P(BancoNovoRecusa, NaoDeixaNadaParaTras)
{
    const Recusa &r = GetParam();
    testsupport::PastaTemporaria tmp;
    // The path is only composed, not created: the folder must be absent before the call for its
    // absence afterwards to mean anything.
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    EXPECT_THROW(database::CriarBancoNovo(pasta, QString::fromUtf8(r.empresa), QString::fromUtf8(r.geral),
                                          QString::fromUtf8(r.administrador), QString::fromUtf8(r.senha), {}),
                 db::Error);
    EXPECT_FALSE(QFileInfo::exists(pasta));
    // The parent must be empty too, which catches anything the call might have left beside the
    // folder.
    EXPECT_TRUE(QDir(tmp.caminho()).isEmpty());
}

// Each case has a single fault. "Empresa" and "empresa" differ only in case and count as the same
// name, "../Empresa" would lead out of the folder, and an administrator of two blanks counts as no
// name.
INSTANTIATE_TEST_SUITE_P(Casos, BancoNovoRecusa,
                         ::testing::Values(Recusa{"MesmoNome", "Empresa", "empresa", "admin", "x"},
                                           Recusa{"NomeComCaminho", "../Empresa", "Geral", "admin", "x"},
                                           Recusa{"NomeVazio", "", "Geral", "admin", "x"},
                                           Recusa{"SemAdministrador", "Empresa", "Geral", "  ", "x"},
                                           Recusa{"SenhaVazia", "Empresa", "Geral", "admin", ""}),
                         [](const auto &info) { return std::string(info.param.caso); });

// All the arguments are good here, so the existing folder is the only reason left to refuse.
TEST(BancoNovo, RecusaPastaExistenteSemTocarNela)
{
    testsupport::PastaTemporaria tmp;
    const QString pasta = tmp.caminho(QStringLiteral("srv"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    QFile outro(pasta + QStringLiteral("/notas.txt"));
    ASSERT_TRUE(outro.open(QIODevice::WriteOnly));
    outro.write("não apagar");
    // Closed before the call so that the content is on disk and no open handle can affect the
    // result.
    outro.close();

    EXPECT_THROW(database::CriarBancoNovo(pasta, testdb::kEmpresa, testdb::kGeral, testdb::kAdministrador,
                                          testdb::kSenha, {}),
                 db::Error);
    EXPECT_TRUE(QFileInfo::exists(pasta + QStringLiteral("/notas.txt")));
    // The refusal must also come before any server is set up in the folder.
    EXPECT_FALSE(db::sqlite::Server::exists(pasta));
}

}
