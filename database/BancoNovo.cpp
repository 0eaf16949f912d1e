#include "database/BancoNovo.h"
#include "database/Esquema.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/Connection.h"
#include "platform/db/Session.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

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

void prepararBancos(const db::sqlite::Server &servidor, const QString &bancoEmpresa, const QString &bancoGeral,
                    const QString &administrador, const QString &senha, const QString &razaoSocial)
{
    // the administrator's own connection: the files are born through the server, as any other
    // work on them is done
    db::Connection c;
    c.setConnectionString(QStringLiteral("Provider=SQLite;")
                          + db::ConnectionString::item(QStringLiteral("Data Source"), servidor.folder()) + u';'
                          + db::ConnectionString::item(QStringLiteral("Initial Catalog"), bancoEmpresa) + u';'
                          + db::ConnectionString::item(QStringLiteral("User ID"), administrador) + u';'
                          + db::ConnectionString::item(QStringLiteral("Password"), senha));
    c.open();
    db::Session &sessao = c.session();
    // attached before the transaction: a database is never attached inside one
    const std::optional<QString> geral = sessao.schemaOf(bancoGeral, c);
    if (!geral)
        throw db::Error(QStringLiteral("O banco '%1' não está ao alcance do administrador").arg(bancoGeral));
    auto executar = [&](const QString &sql, const QVariantList &valores = {}) { sessao.executeNative(c, sql, valores); };

    c.beginTransaction();
    try {
        AplicarEsquema(c, TipoBanco::Empresa);
        AplicarEsquema(c, TipoBanco::Geral, bancoGeral);

        executar(QStringLiteral("INSERT INTO main.PEMPRESA (RAZAO_SOC, Geral, RevisaoDoBD, RevisaoDoSistema, MascEvento, "
                                "MascCCusto, MascGrupo, MascRegiao, MASCPCONTA, ArmazenarImagensEmDisco) "
                                "VALUES (?1, ?2, ?3, 0, ?4, ?5, ?6, ?7, ?8, 'N')"),
                 {razaoSocial.trimmed(), ConexaoDoBancoGeral(bancoGeral), kRevisaoDoBancoNovo,
                  QString::fromLatin1(kMascEvento), QString::fromLatin1(kMascCCusto), QString::fromLatin1(kMascGrupo),
                  QString::fromLatin1(kMascRegiao), QString::fromLatin1(kMascPConta)});
        executar(QStringLiteral("INSERT INTO main.PARFN DEFAULT VALUES"));
        executar(QStringLiteral("INSERT INTO main.PARHIS DEFAULT VALUES"));
        executar(QStringLiteral("INSERT INTO main.PARFROTA DEFAULT VALUES"));
        executar(QStringLiteral("INSERT INTO main.OPERADOR (Numero, NOME, SUSPENSO, SUPER) VALUES (1, ?1, 'N', 'S')"),
                 {administrador});
        c.commit();
    } catch (...) {
        if (c.inTransaction()) {
            try {
                c.rollback();
            } catch (const db::Error &) {
                // the first error is the one to report
            }
        }
        throw;
    }
    c.close();
}

}

QString ConexaoDoBancoGeral(const QString &bancoGeral)
{
    return QStringLiteral("Provider=SQLite;Data Source=.;") + db::ConnectionString::item(QStringLiteral("Initial Catalog"), bancoGeral);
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
        prepararBancos(servidor, bancoEmpresa, bancoGeral, login, senha, razaoSocial);
    } catch (...) {
        QDir(pasta).removeRecursively();
        throw;
    }
}

}
