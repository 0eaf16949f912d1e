#include "database/BancoNovo.h"
#include "database/Esquema.h"
#include "database/Direitos.h"
#include "database/EsquemaPostgres.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/Error.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/PostgresProvider.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Functions.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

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

// The revisions of both databases and the first rows, in one transaction of the
// administrator's connection. `empresa` is the company's schema as a statement names it.
void revisoesEPrimeirasLinhas(db::Connection &c, const QString &bancoGeral, const QString &empresa, const QString &conexaoGeral,
                              const QString &administrador, const QString &razaoSocial)
{
    db::Session &sessao = c.session();
    const bool postgres = NoPostgres(c);
    // the native statements of both engines: quoted names, and their own markers
    auto executar = [&](QString sql, const QVariantList &valores = {}) {
        if (postgres)
            sql.replace(u'?', u'$');
        sessao.executeNative(c, sql.replace(QStringLiteral("{s}"), empresa), valores);
    };
    c.beginTransaction();
    try {
        AplicarEsquema(c, TipoBanco::Empresa);
        AplicarEsquema(c, TipoBanco::Geral, bancoGeral);

        executar(QStringLiteral("INSERT INTO {s}.\"PEMPRESA\" (\"RAZAO_SOC\", \"Geral\", \"RevisaoDoBD\", \"RevisaoDoSistema\", "
                                "\"MascEvento\", \"MascCCusto\", \"MascGrupo\", \"MascRegiao\", \"MASCPCONTA\", "
                                "\"ArmazenarImagensEmDisco\") VALUES (?1, ?2, ?3, 0, ?4, ?5, ?6, ?7, ?8, 'N')"),
                 {razaoSocial.trimmed(), conexaoGeral, kRevisaoDoBancoNovo, QString::fromLatin1(kMascEvento),
                  QString::fromLatin1(kMascCCusto), QString::fromLatin1(kMascGrupo), QString::fromLatin1(kMascRegiao),
                  QString::fromLatin1(kMascPConta)});
        executar(QStringLiteral("INSERT INTO {s}.\"PARFN\" DEFAULT VALUES"));
        executar(QStringLiteral("INSERT INTO {s}.\"PARHIS\" DEFAULT VALUES"));
        executar(QStringLiteral("INSERT INTO {s}.\"PARFROTA\" DEFAULT VALUES"));
        executar(QStringLiteral("INSERT INTO {s}.\"OPERADOR\" (\"Numero\", \"NOME\", \"SUSPENSO\", \"SUPER\") VALUES (1, ?1, 'N', 'S')"),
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
    revisoesEPrimeirasLinhas(c, bancoGeral, QStringLiteral("main"), ConexaoDoBancoGeral(bancoGeral), administrador, razaoSocial);
    c.close();
}


const QString kPostgresPadrao = QStringLiteral("tessela");

QString nomeNoServidor(const QString &nome)
{
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// `conexao` with the items named set to the values given (a null value removes the item).
QString comItens(const QString &conexao, const QList<std::pair<QString, QString>> &itens)
{
    QStringList saida;
    for (const db::ConnectionString::Item &item : db::ConnectionString::split(conexao)) {
        bool trocado = false;
        for (const auto &[chave, valor] : itens)
            trocado = trocado || item.key.compare(chave, Qt::CaseInsensitive) == 0;
        if (!trocado && !item.key.isEmpty())
            saida << item.text;
    }
    for (const auto &[chave, valor] : itens)
        if (!valor.isNull())
            saida << db::ConnectionString::item(chave, valor);
    return saida.join(u';');
}

// The functions the schemas' preamble makes in public, as the server names them.
QStringList funcoesDoPreambulo()
{
    static const QRegularExpression criacao(
        QStringLiteral(R"re(CREATE\s+(?:OR\s+REPLACE\s+)?FUNCTION\s+public\s*\.\s*(?:"((?:[^"]|"")+)"|(\w+)))re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QStringList nomes;
    for (auto it = criacao.globalMatch(PreambuloPostgres()); it.hasNext();) {
        const auto m = it.next();
        const QString nome = m.hasCaptured(1) ? m.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\"")) : m.captured(2).toLower();
        if (!nomes.contains(nome))
            nomes << nome;
    }
    return nomes;
}

// What was made on the server, to be undone when a later step fails.
struct FeitoNoServidor {
    bool banco = false, esquemas = false, papel = false;
    bool publico = false, criarEsquemas = false;  // rights given to a role that was there
    QString papelDosOperadores;                    // made on its own, before the revisions
};

void desfazerNoServidor(const QString &conexaoDoServidor, const QString &bancoPostgres, const FeitoNoServidor &feito,
                        const QString &bancoEmpresa, const QString &bancoGeral, const QString &administrador)
{
    auto tentar = [](const std::function<void()> &passo) {
        try {
            passo();
        } catch (const db::Error &) {
            // the failure that made us undo is the one to report
        }
    };
    if (feito.banco) {
        tentar([&] {
            db::Connection c(QStringLiteral("servidor"));
            c.setConnectionString(comItens(conexaoDoServidor, {{QStringLiteral("Initial Catalog"), QStringLiteral("public")},
                                                              {QStringLiteral("PostgreSQL Database"), QStringLiteral("postgres")}}));
            c.open();
            const QString banco = nomeNoServidor(bancoPostgres);
            try {
                c.executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(banco));
            } catch (const db::Error &) {
                // A role that is no superuser may not end the sessions of the administrator it
                // made, and the server ends those a moment after their client closed them: the
                // plain drop waits for them to go.
                c.executeNative(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(banco));
            }
            if (feito.papel)
                tentar([&] { c.executeNative(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nomeNoServidor(administrador))); });
            if (!feito.papelDosOperadores.isEmpty())
                tentar([&] { c.executeNative(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nomeNoServidor(feito.papelDosOperadores))); });
        });
        return;
    }
    tentar([&] {
        db::Connection c(QStringLiteral("servidor"));
        c.setConnectionString(comItens(conexaoDoServidor, {{QStringLiteral("Initial Catalog"), QStringLiteral("public")},
                                                          {QStringLiteral("PostgreSQL Database"), bancoPostgres}}));
        c.open();
        if (feito.esquemas)
            tentar([&] {
                c.executeNative(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE; DROP SCHEMA IF EXISTS %2 CASCADE")
                                    .arg(nomeNoServidor(bancoEmpresa), nomeNoServidor(bancoGeral)));
            });
        // (another company of the schema's name may have come to hold it meanwhile)
        if (!feito.papelDosOperadores.isEmpty())
            tentar([&] { c.executeNative(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nomeNoServidor(feito.papelDosOperadores))); });
        if (feito.papel) {
            // what the new role came to own here (the functions of public) and the rights given to it
            tentar([&] { c.executeNative(QStringLiteral("DROP OWNED BY %1").arg(nomeNoServidor(administrador))); });
            tentar([&] { c.executeNative(QStringLiteral("DROP ROLE IF EXISTS %1").arg(nomeNoServidor(administrador))); });
        } else {
            if (feito.publico)
                tentar([&] { c.executeNative(QStringLiteral("REVOKE CREATE ON SCHEMA public FROM %1").arg(nomeNoServidor(administrador))); });
            if (feito.criarEsquemas)
                tentar([&] {
                    c.executeNative(QStringLiteral("REVOKE CONNECT, CREATE ON DATABASE %1 FROM %2")
                                        .arg(nomeNoServidor(bancoPostgres), nomeNoServidor(administrador)));
                });
        }
    });
}

// The schemas as the administrator: the revisions and the first rows, in one transaction.
void prepararBancosNoServidor(const QString &conexaoDoAdministrador, const QString &bancoEmpresa, const QString &bancoGeral,
                              const QString &conexaoGeral, const QString &administrador, const QString &razaoSocial,
                              FeitoNoServidor &feito)
{
    db::Connection c(QStringLiteral("administrador"));
    c.setConnectionString(conexaoDoAdministrador);
    c.open();
    db::Session &sessao = c.session();
    if (!sessao.schemaOf(bancoGeral, c))
        throw db::Error(QStringLiteral("O banco '%1' não está ao alcance do administrador").arg(bancoGeral));
    // the operators' role is the cluster's: made and committed before the long transaction,
    // which would keep every other company of the schema's name waiting on it
    feito.papelDosOperadores = CriarPapelDosOperadores(c, bancoEmpresa);
    revisoesEPrimeirasLinhas(c, bancoGeral, nomeNoServidor(bancoEmpresa), conexaoGeral, administrador, razaoSocial);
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

QString ConexaoDoBancoGeralNoServidor(const QString &servidor, const QString &bancoPostgres, const QString &bancoGeral)
{
    return QStringList{QStringLiteral("Provider=PostgreSQL"), db::ConnectionString::item(QStringLiteral("Data Source"), servidor),
                       db::ConnectionString::item(QStringLiteral("Initial Catalog"), bancoGeral),
                       db::ConnectionString::item(QStringLiteral("PostgreSQL Database"), bancoPostgres)}
        .join(u';');
}

QString CriarBancoNoServidor(const QString &conexaoDoServidor, const QString &bancoEmpresa, const QString &bancoGeral,
                             const QString &administrador, const QString &senha, const QString &razaoSocial)
{
    const db::ConnectionString servidor(conexaoDoServidor);
    if (servidor.provider().trimmed().compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) != 0)
        throw db::Error(QStringLiteral("A conexão do servidor deve ser de um servidor PostgreSQL (\"Provider=PostgreSQL\")"));
    const QString origem = servidor.dataSource().trimmed();
    if (origem.isEmpty())
        throw db::Error(QStringLiteral("A conexão do servidor não indica o servidor (\"Data Source\")"));
    validarNomeDoBanco(bancoEmpresa);
    validarNomeDoBanco(bancoGeral);
    // the server finds a schema without regard to case or accents
    if (db::tsql::fold(bancoEmpresa) == db::tsql::fold(bancoGeral))
        throw db::Error(QStringLiteral("O banco geral deve ser diferente do banco da empresa"));
    const QString login = administrador.trimmed();
    if (login.isEmpty())
        throw db::Error(QStringLiteral("O administrador não foi informado"));
    if (senha.isEmpty())
        throw db::Error(QStringLiteral("A senha do administrador não pode ser vazia"));
    if (const QString motivo = db::ConnectionString::passwordRefusal(senha); !motivo.isEmpty())
        throw db::Error(motivo);
    QString bancoPostgres = servidor.value(QStringLiteral("PostgreSQL Database")).trimmed();
    if (bancoPostgres.isEmpty())
        bancoPostgres = kPostgresPadrao;

    const QString ic = QStringLiteral("Initial Catalog"), pd = QStringLiteral("PostgreSQL Database");
    FeitoNoServidor feito;
    try {
        {
            // CREATE DATABASE runs outside a transaction, from another database of the server
            db::Connection mestre(QStringLiteral("servidor"));
            mestre.setConnectionString(comItens(conexaoDoServidor, {{ic, QStringLiteral("public")}, {pd, QStringLiteral("postgres")}}));
            mestre.open();
            const db::Rowset existe = mestre.session().queryNative(
                mestre, QStringLiteral("SELECT 1 FROM pg_catalog.pg_database WHERE datname = $1"), {bancoPostgres});
            if (existe.rows.empty()) {
                mestre.executeNative(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(nomeNoServidor(bancoPostgres)));
                feito.banco = true;
            }
        }

        db::Connection dono(QStringLiteral("servidor"));
        dono.setConnectionString(comItens(conexaoDoServidor, {{ic, QStringLiteral("public")}, {pd, bancoPostgres}}));
        dono.open();
        auto consulta = [&](const QString &sql, const QVariantList &valores = {}) {
            return dono.session().queryNative(dono, sql, valores);
        };
        auto verdade = [&](const QString &sql, const QVariantList &valores) {
            const db::Rowset r = consulta(sql, valores);
            return !r.rows.empty() && r.rows.front().front().toBool();
        };

        // never mix a new company with schemas that are already there
        const db::Rowset esquemas = consulta(QStringLiteral("SELECT nspname FROM pg_catalog.pg_namespace"));
        for (const auto &linha : esquemas.rows) {
            const QString nome = linha.front().toString();
            for (const QString &banco : {bancoEmpresa, bancoGeral})
                if (db::tsql::fold(nome) == db::tsql::fold(banco))
                    throw db::Error(QStringLiteral("O banco '%1' já existe no servidor (esquema \"%2\" do banco PostgreSQL '%3'); "
                                                   "a empresa deve ser criada em bancos novos")
                                        .arg(banco, nome, bancoPostgres));
        }
        feito.papel = consulta(QStringLiteral("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = $1"), {login}).rows.empty();

        // The functions the schemas call live in public, shared by every company of the
        // database; the administrator replaces them at each revision, so must own them.
        const db::Rowset donos = consulta(
            QStringLiteral("SELECT DISTINCT pg_catalog.pg_get_userbyid(proowner) FROM pg_catalog.pg_proc "
                           "WHERE pronamespace = 'public'::regnamespace AND proname = ANY (pg_catalog.string_to_array($1, ','))"),
            {funcoesDoPreambulo().join(u',')});
        for (const auto &linha : donos.rows) {
            const QString deQuem = linha.front().toString();
            if (feito.papel || !verdade(QStringLiteral("SELECT pg_catalog.pg_has_role($1, $2, 'USAGE')"), {login, deQuem}))
                throw db::Error(QStringLiteral("As funções do banco PostgreSQL '%1' pertencem a '%2': crie a empresa com esse "
                                               "administrador, ou noutro banco PostgreSQL (\"PostgreSQL Database\")")
                                    .arg(bancoPostgres, deQuem));
        }

        dono.beginTransaction();
        try {
            if (feito.papel) {
                dono.executeNative(QStringLiteral("CREATE ROLE %1 LOGIN CREATEROLE").arg(nomeNoServidor(login)));
                db::postgres::setLoginPassword(dono, login, senha);
            }
            // A role that cannot act as the administrator (not a superuser, not a member of
            // it) cannot hand the schemas over: it gives every right on them instead.
            const bool entrega = verdade(QStringLiteral("SELECT pg_catalog.pg_has_role(current_user, $1, 'USAGE')"), {login});
            for (const QString &banco : {bancoEmpresa, bancoGeral}) {
                if (entrega)
                    dono.executeNative(QStringLiteral("CREATE SCHEMA %1 AUTHORIZATION %2").arg(nomeNoServidor(banco), nomeNoServidor(login)));
                else
                    dono.executeNative(QStringLiteral("CREATE SCHEMA %1; GRANT ALL ON SCHEMA %1 TO %2 WITH GRANT OPTION")
                                           .arg(nomeNoServidor(banco), nomeNoServidor(login)));
            }
            // the revisions make the shared functions in public, and name their schema
            if (!verdade(QStringLiteral("SELECT pg_catalog.has_schema_privilege($1, 'public', 'CREATE')"), {login})) {
                dono.executeNative(QStringLiteral("GRANT CREATE ON SCHEMA public TO %1").arg(nomeNoServidor(login)));
                feito.publico = true;
            }
            if (!verdade(QStringLiteral("SELECT pg_catalog.has_database_privilege($1, current_database(), 'CREATE')"), {login})) {
                dono.executeNative(
                    QStringLiteral("GRANT CONNECT, CREATE ON DATABASE %1 TO %2").arg(nomeNoServidor(bancoPostgres), nomeNoServidor(login)));
                feito.criarEsquemas = true;
            }
            dono.commit();
        } catch (...) {
            if (dono.inTransaction()) {
                try {
                    dono.rollback();
                } catch (const db::Error &) {
                    // the first error is the one to report
                }
            }
            // the transaction took the role back with it
            feito.papel = feito.publico = feito.criarEsquemas = false;
            throw;
        }
        feito.esquemas = true;
        dono.close();

        const QString conexaoDoAdministrador =
            comItens(conexaoDoServidor, {{ic, bancoEmpresa},
                                         {pd, bancoPostgres},
                                         {QStringLiteral("User ID"), login},
                                         {QStringLiteral("Password"), senha},
                                         {QStringLiteral("Integrated Security"), QString()},
                                         {QStringLiteral("Persist Security Info"), QString()}});
        prepararBancosNoServidor(conexaoDoAdministrador, bancoEmpresa, bancoGeral,
                                 ConexaoDoBancoGeralNoServidor(origem, bancoPostgres, bancoGeral), login, razaoSocial, feito);
    } catch (...) {
        desfazerNoServidor(conexaoDoServidor, bancoPostgres, feito, bancoEmpresa, bancoGeral, login);
        throw;
    }

    QStringList conexao{QStringLiteral("Provider=PostgreSQL"), db::ConnectionString::item(QStringLiteral("Data Source"), origem),
                        db::ConnectionString::item(ic, bancoEmpresa), db::ConnectionString::item(pd, bancoPostgres)};
    for (const QString &chave : {QStringLiteral("Encrypt"), QStringLiteral("Use Encryption for Data")})
        if (servidor.has(chave))
            conexao << db::ConnectionString::item(chave, servidor.value(chave));
    return conexao.join(u';');
}

}
