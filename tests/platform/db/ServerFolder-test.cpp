// What opening a server folder refuses and what it tidies: files that are not databases,
// damaged login records, super-journals left by a killed commit.
#include "DbFixture.h"

#include "platform/db/Error.h"
#include "platform/db/PasswordHash.h"
#include "platform/db/Session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <openssl/evp.h>
#include <sqlite3.h>

namespace {

void escrever(const QString &arquivo, const QByteArray &conteudo)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(conteudo);
}

QByteArray ler(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string nomeDoCaso(const char *rotulo)
{
    std::string n;
    for (const char *p = rotulo; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
}

struct ArquivoRuim {
    const char *rotulo;
    const char *banco;      // the database whose file is spoilt
    bool empresaAberta;     // the company is open first, so the spoilt one is attached
    const char *conteudo;   // what the file holds instead of a database
    const char *mensagem;   // what the refusal says after the file's name
};

class ArquivoDeBancoRecusado : public DbFixture, public ::testing::WithParamInterface<ArquivoRuim> {};

// SQLite would take a 0-byte file for an empty database (and the schema would fill it), and
// reports a file of another kind only at the first statement.
TEST_P(ArquivoDeBancoRecusado, RecusaComOArquivoNaMensagemSemTocarNele)
{
    const ArquivoRuim c = GetParam();
    const QString banco = QString::fromUtf8(c.banco);
    std::unique_ptr<db::Connection> empresa;
    if (c.empresaAberta)
        empresa = connect(QStringLiteral("Empresa"));
    const QString arquivo = server->databaseFile(banco);
    const QByteArray conteudo(c.conteudo);
    escrever(arquivo, conteudo);
    const QStringList antes = QDir(server->folder()).entryList(QDir::Files);

    db::Connection con(banco);
    con.setConnectionString(cs(banco));
    try {
        con.open();
        FAIL() << "abriu";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("%1 \"%2\" %3")
                                   .arg(conteudo.isEmpty() ? QStringLiteral("O arquivo do banco de dados") : QStringLiteral("O arquivo"),
                                        QDir::toNativeSeparators(arquivo), QString::fromUtf8(c.mensagem)));
    }
    EXPECT_FALSE(con.isConnected());
    EXPECT_EQ(ler(arquivo), conteudo);
    EXPECT_EQ(QDir(server->folder()).entryList(QDir::Files), antes);
    if (empresa) {
        // the company goes on as it was, without the refused database
        EXPECT_EQ(empresa->session().databases(), QStringList{QStringLiteral("Empresa")});
        EXPECT_NO_THROW(empresa->executeNative(QStringLiteral("CREATE TABLE t(x)")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArquivoDeBancoRecusado,
    ::testing::Values(
        ArquivoRuim{"empresa vazia", "Empresa", false, "",
                    "está vazio (0 bytes). O banco não foi aberto; restaure-o de uma cópia de segurança."},
        ArquivoRuim{"geral vazio", "TabelasQVR", true, "",
                    "está vazio (0 bytes). O banco não foi aberto; restaure-o de uma cópia de segurança."},
        ArquivoRuim{"empresa de texto", "Empresa", false, "isto é uma planilha, não um banco\n",
                    "não é um banco de dados SQLite. O banco não foi aberto."},
        ArquivoRuim{"geral de texto", "TabelasQVR", true, "isto é uma planilha, não um banco\n",
                    "não é um banco de dados SQLite. O banco não foi aberto."},
        ArquivoRuim{"cabecalho cortado", "TabelasQVR", true, "SQLite for",
                    "não é um banco de dados SQLite. O banco não foi aberto."}),
    [](const auto &info) { return nomeDoCaso(info.param.rotulo); });

TEST_F(DbFixture, BancoAusenteNaoECriadoAoAbrir)
{
    auto empresa = connect(QStringLiteral("Empresa"));
    for (const QString &banco : {QStringLiteral("Nenhum"), QStringLiteral("TabelasQVR")}) {
        if (banco == u"TabelasQVR") {
            ASSERT_TRUE(QFile::remove(server->databaseFile(banco)));
        }
        db::Connection con(banco);
        con.setConnectionString(cs(banco));
        EXPECT_THROW(con.open(), db::Error) << banco.toStdString();
        EXPECT_FALSE(QFileInfo::exists(server->databaseFile(banco))) << banco.toStdString();
    }
    EXPECT_EQ(empresa->session().databases(), QStringList{QStringLiteral("Empresa")});
}

struct Iteracoes {
    const char *rotulo;
    qint64 guardadas;
};

class IteracoesGuardadas : public DbFixture, public ::testing::WithParamInterface<Iteracoes> {};

// A count the program never writes is refused before any derivation: 2e9 iterations would
// hold the login for minutes, and a count beyond an int must not wrap into a small one.
TEST_P(IteracoesGuardadas, ContagemForaDoLimiteEArquivoDanificado)
{
    const qint64 guardadas = GetParam().guardadas;
    {
        sqlite3 *h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(server->serverFile()).constData(), &h), SQLITE_OK);
        const QByteArray sql = "UPDATE logins SET iterations = " + QByteArray::number(guardadas) + " WHERE key = 'ana'";
        EXPECT_EQ(sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    QElapsedTimer relogio;
    relogio.start();
    db::Connection con(QStringLiteral("Empresa"));
    con.setConnectionString(cs(QStringLiteral("Empresa")));
    try {
        con.open();
        FAIL() << "entrou";
    } catch (const db::LoginError &e) {
        FAIL() << "recusado como senha errada: " << e.message().toStdString();
    } catch (const db::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("O arquivo do servidor \"%1\" está danificado: o logon 'ana' guarda %2 "
                                              "iterações da senha (o máximo é %3).")
                                   .arg(server->serverFile())
                                   .arg(guardadas)
                                   .arg(db::kMaxPasswordIterations));
    }
    EXPECT_LT(relogio.elapsed(), 2000);
    // the other logins of the file still enter
    db::Connection sa(QStringLiteral("Empresa"));
    sa.setConnectionString(cs(QStringLiteral("Empresa"), QStringLiteral("sa"), QStringLiteral("adm!n")));
    EXPECT_NO_THROW(sa.open());
}

INSTANTIATE_TEST_SUITE_P(Casos, IteracoesGuardadas,
                         ::testing::Values(Iteracoes{"dois bilhoes", 2000000000}, Iteracoes{"um acima do maximo", db::kMaxPasswordIterations + 1},
                                           Iteracoes{"alem de um int", (qint64(1) << 32) + 1000}, Iteracoes{"zero", 0},
                                           Iteracoes{"negativa", -120000}),
                         [](const auto &info) { return nomeDoCaso(info.param.rotulo); });

TEST(SenhaGuardada, ContagemAcimaDoMaximoNaoEDerivada)
{
    db::PasswordHash h = db::hashPassword(QStringLiteral("segredo"));
    EXPECT_EQ(h.iterations, db::kPasswordIterations);
    EXPECT_TRUE(db::verifyPassword(QStringLiteral("segredo"), h));
    h.iterations = 2000000000;
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_THROW(db::verifyPassword(QStringLiteral("segredo"), h), db::Error);
    EXPECT_THROW(db::derivePassword(QStringLiteral("segredo"), QByteArray(16, 'x'), 2000000000), db::Error);
    EXPECT_LT(relogio.elapsed(), 2000);
}

// The login's own derivation gives OpenSSL's PBKDF2-HMAC-SHA256 byte for byte: the published
// vector, keys longer than a block (hashed first), empty ones and one round.
TEST(SenhaGuardada, DerivacaoIgualAoPbkdf2DoOpenSsl)
{
    EXPECT_EQ(db::derivePassword(QStringLiteral("passwd"), QByteArrayLiteral("salt"), 1).toHex(),
              QByteArrayLiteral("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"));
    struct Caso {
        QString senha;
        QByteArray sal;
        int iteracoes;
    };
    const Caso casos[] = {
        {QString(), QByteArray(16, 's'), 2},
        {QStringLiteral("segredo"), QByteArray(16, '\0'), 1000},
        {QString(64, u'k'), QByteArrayLiteral("sal"), 3},
        {QString(65, u'k'), QByteArrayLiteral("sal"), 3},
        {QStringLiteral("çãoé€ senha longa com espaços"), db::randomSalt(), 4097},
        {QStringLiteral("B3nch-Inicio"), db::randomSalt(), db::kPasswordIterations},
    };
    for (const Caso &c : casos) {
        const QByteArray pw = c.senha.toUtf8();
        QByteArray esperado(32, Qt::Uninitialized);
        ASSERT_EQ(PKCS5_PBKDF2_HMAC(pw.constData(), int(pw.size()), reinterpret_cast<const unsigned char *>(c.sal.constData()),
                                    int(c.sal.size()), c.iteracoes, EVP_sha256(), 32,
                                    reinterpret_cast<unsigned char *>(esperado.data())),
                  1);
        EXPECT_EQ(db::derivePassword(c.senha, c.sal, c.iteracoes).toHex(), esperado.toHex())
            << c.senha.size() << " caracteres, " << c.iteracoes << " iterações";
    }
}

// Super-journals: "<main database>.db-mj" + eight hex digits, listing the journals of a
// transaction over several databases, each name ended by a NUL.
class SuperJournal : public DbFixture {
protected:
    QString superJournal(const QString &sufixo = QStringLiteral("A1B2C39D4")) const
    {
        return server->databaseFile(QStringLiteral("Empresa")) + QStringLiteral("-mj") + sufixo;
    }
    static QByteArray lista(const QStringList &diarios)
    {
        QByteArray out;
        for (const QString &d : diarios)
            out += QFile::encodeName(d) + '\0';
        return out;
    }
    QString diario(const QString &banco) const { return server->databaseFile(banco) + QStringLiteral("-journal"); }
    // A rollback journal as SQLite leaves it when killed inside a commit: a header (its magic
    // once synced, zeros before) and at its end the super-journal's path, the path's length, a
    // checksum and the magic again.
    static QByteArray diarioQueNomeia(const QString &super, bool sincronizado)
    {
        static const QByteArray magica("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
        const QByteArray nome = QFile::encodeName(super);
        auto be32 = [](quint32 v) {
            const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
            return QByteArray(b, 4);
        };
        quint32 soma = 0;
        for (char ch : nome)
            soma += quint32(ch);
        QByteArray cabecalho = sincronizado ? magica + be32(1) : QByteArray(12, '\0');
        cabecalho += QByteArray(512 - cabecalho.size(), '\0');
        return cabecalho + be32(0x40000000 / 4096 + 1) + nome + be32(quint32(nome.size())) + be32(soma) + magica;
    }
    QStringList supers() const
    {
        return QDir(server->folder()).entryList({QStringLiteral("*-mj*")}, QDir::Files | QDir::Hidden);
    }
};

TEST_F(SuperJournal, OsQueNenhumDiarioNomeiaSaemAoAbrirAPasta)
{
    // a complete one whose journals are gone, one cut short by a kill, and a file that only
    // looks alike
    escrever(superJournal(), lista({diario(QStringLiteral("Empresa")), diario(QStringLiteral("TabelasQVR"))}));
    escrever(superJournal(QStringLiteral("0000009FF")), QByteArray::fromRawData("/tmp/Empr", 9));
    escrever(superJournal(QStringLiteral("notas.txt")), "anotações");
    auto c = connect(QStringLiteral("Empresa"));
    EXPECT_EQ(supers(), QStringList{QFileInfo(superJournal(QStringLiteral("notas.txt"))).fileName()});
}

TEST_F(SuperJournal, OQueUmDiarioQuePodeSerDesfeitoNomeiaFica)
{
    // the journal of a commit under way in another folder, already synced
    testsupport::PastaTemporaria outra;
    const QString vivo = outra.caminho(QStringLiteral("Outra.db-journal"));
    escrever(vivo, diarioQueNomeia(superJournal(), true));
    escrever(superJournal(), lista({vivo, diario(QStringLiteral("TabelasQVR"))}));
    auto c = connect(QStringLiteral("Empresa"));
    EXPECT_EQ(supers().size(), 1);
    c.reset();

    // the same journal before its header was synced: SQLite never plays it back
    escrever(vivo, diarioQueNomeia(superJournal(), false));
    c = connect(QStringLiteral("Empresa"));
    EXPECT_TRUE(supers().isEmpty());
    c.reset();

    // one that exists but names another super-journal
    escrever(vivo, diarioQueNomeia(superJournal(QStringLiteral("FFFFFF9FF")), true));
    escrever(superJournal(), lista({vivo}));
    c = connect(QStringLiteral("Empresa"));
    EXPECT_TRUE(supers().isEmpty());
}

TEST_F(SuperJournal, NadaSaiEnquantoOutraEstacaoEscreveNaPasta)
{
    escrever(superJournal(), lista({diario(QStringLiteral("Empresa")), diario(QStringLiteral("TabelasQVR"))}));
    sqlite3 *outraEstacao = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(server->databaseFile(QStringLiteral("TabelasQVR"))).constData(), &outraEstacao),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(outraEstacao, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        auto c = connect(QStringLiteral("Empresa"));
        EXPECT_EQ(supers().size(), 1);
    }
    sqlite3_exec(outraEstacao, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outraEstacao);
    auto c = connect(QStringLiteral("Empresa"));
    EXPECT_TRUE(supers().isEmpty());
}

}

namespace {

// The page size and the root page of a table, read on a handle of the test's own.
std::pair<int, int> paginaDaTabela(const QString &arquivo, const char *tabela)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    int tamanho = 0, raiz = 0;
    sqlite3_stmt *s = nullptr;
    sqlite3_prepare_v2(h, "PRAGMA page_size", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW)
        tamanho = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    const QByteArray sql = QByteArray("SELECT rootpage FROM sqlite_master WHERE name = '") + tabela + "'";
    sqlite3_prepare_v2(h, sql.constData(), -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW)
        raiz = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(h);
    return {tamanho, raiz};
}

QString danificado(const QString &arquivo)
{
    return QStringLiteral("O arquivo do banco de dados \"%1\" está danificado. Restaure-o de uma cópia de segurança.")
        .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()));
}

}

class PaginaDanificada : public DbFixture, public ::testing::WithParamInterface<const char *> {};

// 4 KB of garbage over a page in the middle of a database: the first read of that page names
// the file (the company's alone, or the general one attached to it) instead of the engine's
// "database disk image is malformed"; the other tables still read, and the check finds the page.
TEST_P(PaginaDanificada, PrimeiraLeituraNomeiaOArquivo)
{
    const QString banco = QString::fromUtf8(GetParam());
    const QString arquivo = server->databaseFile(banco);
    {
        auto c = connect(banco);
        for (const char *t : {"antes", "meio", "depois"}) {
            c->executeNative(QStringLiteral("CREATE TABLE %1(id INTEGER PRIMARY KEY, texto TEXT)").arg(QLatin1String(t)));
            c->executeNative(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                                            "INSERT INTO %1 SELECT i, printf('%.200c', 'x') FROM n")
                                 .arg(QLatin1String(t)));
        }
    }
    const auto [tamanho, raiz] = paginaDaTabela(arquivo, "meio");
    ASSERT_GT(tamanho, 0);
    ASSERT_GT(raiz, 1);
    ASSERT_LT(qint64(raiz) * tamanho, QFileInfo(arquivo).size()) << "the page is inside the file";
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(raiz - 1) * tamanho));
        QByteArray lixo(4096, '\0');
        for (int i = 0; i < lixo.size(); ++i)
            lixo[i] = char((i * 131 + 7) % 251);
        ASSERT_EQ(f.write(lixo), lixo.size());
    }
    const QString outro = server->databaseFile(banco == u"Empresa" ? QStringLiteral("TabelasQVR") : QStringLiteral("Empresa"));
    EXPECT_EQ(db::sqlite::checkDatabaseFile(outro).join(u'\n').toStdString(), "") << "the other file is sound";

    auto empresa = connect(QStringLiteral("Empresa"));
    auto con = banco == u"Empresa" ? nullptr : connect(banco);
    db::Connection &c = con ? *con : *empresa;
    EXPECT_NO_THROW(c.executeNative(QStringLiteral("SELECT count(*) FROM antes")));
    for (int vez = 0; vez < 2; ++vez) {
        try {
            c.execute(QStringLiteral("SELECT texto FROM meio"));
            ADD_FAILURE() << "leu a página danificada";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), danificado(arquivo));
            EXPECT_EQ(e.category(), db::ErrorCategory::Damaged);
            EXPECT_EQ(e.nativeCode() & 0xff, SQLITE_CORRUPT);
            EXPECT_FALSE(e.engineMessage().isEmpty()) << "kept for support";
        }
    }
    EXPECT_NO_THROW(c.executeNative(QStringLiteral("SELECT count(*) FROM depois")));

    const QStringList problemas = db::sqlite::checkDatabaseFile(arquivo);
    ASSERT_FALSE(problemas.isEmpty());
    EXPECT_TRUE(problemas.join(u'\n').contains(QStringLiteral("página %1").arg(raiz))) << problemas.join(u'\n').toStdString();
    // abandoned (the operator disconnects), the check stops at once and tells nothing it did not finish
    const std::atomic<bool> abandonada{true};
    EXPECT_TRUE(db::sqlite::checkDatabaseFile(arquivo, 20, &abandonada).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Bancos, PaginaDanificada, ::testing::Values("Empresa", "TabelasQVR"));

// A server file without its logins (emptied, or replaced by an empty database) is named as
// damaged at the login, never "Invalid object name 'logins'.".
TEST_F(DbFixture, ArquivoDoServidorSemLoginsENomeado)
{
    const QString arquivo = server->serverFile();
    const QString vazio = QStringLiteral("O arquivo do banco de dados \"%1\" está vazio (0 bytes). O banco não foi aberto; "
                                         "restaure-o de uma cópia de segurança.")
                              .arg(QDir::toNativeSeparators(QFileInfo(arquivo).absoluteFilePath()));
    for (const QString &esperada : {vazio, danificado(arquivo)}) {
        escrever(arquivo, {});
        if (esperada != vazio) {
            sqlite3 *h = nullptr;
            sqlite3_open(QFile::encodeName(arquivo).constData(), &h);
            sqlite3_exec(h, "CREATE TABLE outra(x)", nullptr, nullptr, nullptr);
            sqlite3_close(h);
        }
        db::Connection con(QStringLiteral("Empresa"));
        con.setConnectionString(cs(QStringLiteral("Empresa")));
        try {
            con.open();
            ADD_FAILURE() << "entrou";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.message(), esperada);
            EXPECT_EQ(e.category(), db::ErrorCategory::Damaged);
        }
        EXPECT_FALSE(con.isConnected());
    }
}
