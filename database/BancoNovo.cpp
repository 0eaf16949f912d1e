#include "database/BancoNovo.h"
#include "database/Esquema.h"

#include "platform/db/Error.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/tsql/Functions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

namespace database {

namespace {

// Sensible first masks; the options window changes them.
const char *const kMascEvento = "X.XX.XXX";
const char *const kMascCCusto = "X.XX.XXX";
const char *const kMascGrupo = "XX.XX.XXX";
const char *const kMascRegiao = "XX.XX";
const char *const kMascPConta = "X.X.X.XX.XXXX";

// Database names become file names: letters, digits and "_" only.
void validarNomeDoBanco(const QString &nome)
{
    static const QRegularExpression valido(QStringLiteral("^\\w+$"), QRegularExpression::UseUnicodePropertiesOption);
    if (!valido.match(nome).hasMatch())
        throw db::Error(QStringLiteral("Nome de banco de dados inválido: '%1' (use letras, dígitos e '_')").arg(nome));
}

class Handle {
public:
    explicit Handle(const QString &arquivo)
    {
        if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &h_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            const QString msg = h_ ? QString::fromUtf8(sqlite3_errmsg(h_)) : QString();
            sqlite3_close(h_);
            throw db::Error(QStringLiteral("Não foi possível abrir '%1': %2").arg(arquivo, msg));
        }
        db::tsql::strictQuotes(h_);
        sqlite3_busy_timeout(h_, 5000);
    }
    ~Handle() { sqlite3_close(h_); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    sqlite3 *get() const { return h_; }

    void exec(const QString &sql, const QVariantList &valores = {})
    {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(h_, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            falhar();
        for (int i = 0; i < valores.size(); ++i) {
            const QVariant &v = valores[i];
            if (v.isNull())
                sqlite3_bind_null(st, i + 1);
            else if (v.typeId() == QMetaType::Int)
                sqlite3_bind_int(st, i + 1, v.toInt());
            else {
                const QByteArray texto = v.toString().toUtf8();
                sqlite3_bind_text(st, i + 1, texto.constData(), int(texto.size()), SQLITE_TRANSIENT);
            }
        }
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            falhar();
    }

private:
    [[noreturn]] void falhar() { throw db::Error(QString::fromUtf8(sqlite3_errmsg(h_))); }
    sqlite3 *h_ = nullptr;
};

void prepararBancos(const db::sqlite::Server &servidor, const QString &pasta, const QString &bancoEmpresa,
                    const QString &bancoGeral, const QString &administrador, const QString &razaoSocial)
{
    Handle h(servidor.databaseFile(bancoEmpresa));
    db::tsql::installFunctions(h.get());
    h.exec(QStringLiteral("ATTACH DATABASE ?1 AS \"%1\"").arg(bancoGeral), {servidor.databaseFile(bancoGeral)});

    h.exec(QStringLiteral("BEGIN"));
    try {
        AplicarEsquema(h.get(), QStringLiteral("main"), TipoBanco::Empresa);
        AplicarEsquema(h.get(), bancoGeral, TipoBanco::Geral);

        h.exec(QStringLiteral("INSERT INTO main.PEMPRESA (RAZAO_SOC, Geral, RevisaoDoBD, RevisaoDoSistema, MascEvento, "
                              "MascCCusto, MascGrupo, MascRegiao, MASCPCONTA, ArmazenarImagensEmDisco) "
                              "VALUES (?1, ?2, ?3, 0, ?4, ?5, ?6, ?7, ?8, 'N')"),
               {razaoSocial.trimmed(), ConexaoDoBancoGeral(pasta, bancoGeral), kRevisaoDoBancoNovo,
                QString::fromLatin1(kMascEvento), QString::fromLatin1(kMascCCusto), QString::fromLatin1(kMascGrupo),
                QString::fromLatin1(kMascRegiao), QString::fromLatin1(kMascPConta)});
        h.exec(QStringLiteral("INSERT INTO main.PARFN DEFAULT VALUES"));
        h.exec(QStringLiteral("INSERT INTO main.PARHIS DEFAULT VALUES"));
        h.exec(QStringLiteral("INSERT INTO main.PARFROTA DEFAULT VALUES"));
        h.exec(QStringLiteral("INSERT INTO main.OPERADOR (Numero, NOME, SUSPENSO, SUPER) VALUES (1, ?1, 'N', 'S')"),
               {administrador});
        h.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        sqlite3_exec(h.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}

QString ConexaoDoBancoGeral(const QString &pasta, const QString &bancoGeral)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=%2")
        .arg(QDir::toNativeSeparators(QFileInfo(pasta).absoluteFilePath()), bancoGeral);
}

void CriarBancoNovo(const QString &pasta, const QString &bancoEmpresa, const QString &bancoGeral,
                    const QString &administrador, const QString &senha, const QString &razaoSocial)
{
    if (pasta.trimmed().isEmpty())
        throw db::Error(QStringLiteral("A pasta do servidor não foi informada"));
    validarNomeDoBanco(bancoEmpresa);
    validarNomeDoBanco(bancoGeral);
    if (bancoEmpresa.compare(bancoGeral, Qt::CaseInsensitive) == 0)
        throw db::Error(QStringLiteral("O banco geral deve ser diferente do banco da empresa"));
    if (administrador.trimmed().isEmpty())
        throw db::Error(QStringLiteral("O administrador não foi informado"));
    if (senha.isEmpty())
        throw db::Error(QStringLiteral("A senha do administrador não pode ser vazia"));
    // Never mix a new server with files that are already there.
    if (QFileInfo::exists(pasta))
        throw db::Error(QStringLiteral("A pasta '%1' já existe; o servidor deve ser criado numa pasta nova").arg(pasta));

    try {
        db::sqlite::Server servidor = db::sqlite::Server::create(pasta);
        servidor.createDatabase(bancoEmpresa);
        servidor.createDatabase(bancoGeral);
        const QString login = administrador.trimmed();
        servidor.addLogin(login, senha, true);
        servidor.addUser(bancoEmpresa, login, login);
        servidor.addUser(bancoGeral, login, login);
        prepararBancos(servidor, pasta, bancoEmpresa, bancoGeral, login, razaoSocial);
    } catch (...) {
        QDir(pasta).removeRecursively();
        throw;
    }
}

}
