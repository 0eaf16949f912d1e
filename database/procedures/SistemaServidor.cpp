// The server's system procedures, answered from the server folder's logins and users and
// from the catalogue of the caller's database.
#include "database/procedures/SistemaServidor.h"
#include "database/procedures/Logins.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteServer.h"
#include "platform/db/SqliteProvider.h"
#include "platform/db/tsql/Functions.h"
#include "platform/os/SystemUser.h"

#include <QRandomGenerator>

namespace database {

namespace {

// The first of the names a parameter is known by (the server's spelling and the one callers use).
QVariant entrada(const db::ProcedureCall &c, std::initializer_list<const char *> nomes, int posicao)
{
    for (const char *nome : nomes) {
        const QVariant v = c.input(QString::fromLatin1(nome));
        if (v.isValid())
            return v;
    }
    return c.input(QString::number(posicao));
}

QString texto(const db::ProcedureCall &c, std::initializer_list<const char *> nomes, int posicao)
{
    return entrada(c, nomes, posicao).toString();
}

void exigirAdministrador(const db::sqlite::Server &servidor, const db::ProcedureCall &c, const QString &acao)
{
    if (!servidor.isAdministrator(c.login))
        throw db::Error(QStringLiteral("Permissão negada: somente administradores podem %1.").arg(acao));
}

QString exigirNome(const QString &nome, const QString &oQue)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        throw db::Error(QStringLiteral("O nome %1 não pode ser vazio.").arg(oQue));
    if (n.size() > 128)
        throw db::Error(QStringLiteral("O nome %1 tem mais de 128 caracteres.").arg(oQue));
    return n;
}

// A password nobody knows: a login granted to a system user enters by integrated security only.
QString senhaInacessivel()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toBase64());
}

// "DOMINIO\ana" -> "ana": the system user reports its name without the domain.
QString usuarioDoSistema(const QString &login)
{
    const qsizetype barra = login.indexOf(u'\\');
    return barra < 0 ? login : login.mid(barra + 1);
}

void xpMsver(db::ProcedureCall &c)
{
    const QString opcao = texto(c, {"optname"}, 1).trimmed();
    db::Rowset r;
    r.columns = {QStringLiteral("Index"), QStringLiteral("Name"), QStringLiteral("Internal_Value"),
                 QStringLiteral("Character_Value")};
    const QString versao = VersaoDoServidor();
    const std::vector<QVariantList> linhas = {
        {1, QStringLiteral("ProductName"), QVariant(), QStringLiteral("Tessela SQLite")},
        {2, QStringLiteral("ProductVersion"), versao.section(u'.', 0, 0).toInt(), versao},
        {3, QStringLiteral("Language"), 1046, QStringLiteral("Português (Brasil)")},
        {4, QStringLiteral("Platform"), QVariant(), db::sqlite::engineVersion()},
    };
    for (const QVariantList &l : linhas)
        if (opcao.isEmpty() || db::tsql::fold(l.at(1).toString()) == db::tsql::fold(opcao))
            r.rows.push_back(l);
    c.results.push_back(std::move(r));
}

void xpLoginconfig(db::ProcedureCall &c)
{
    const QString opcao = texto(c, {"configname"}, 1).trimmed();
    db::Rowset r;
    r.columns = {QStringLiteral("name"), QStringLiteral("config_value")};
    // Logins with passwords and logins bound to system users are both accepted.
    const std::vector<QVariantList> linhas = {
        {QStringLiteral("login mode"), QStringLiteral("Mixed")},
        {QStringLiteral("default login"), QStringLiteral("guest")},
        {QStringLiteral("default domain"), qEnvironmentVariable("USERDOMAIN")},
        {QStringLiteral("audit level"), QStringLiteral("none")},
    };
    for (const QVariantList &l : linhas)
        if (opcao.isEmpty() || db::tsql::fold(l.at(0).toString()) == db::tsql::fold(opcao))
            r.rows.push_back(l);
    c.results.push_back(std::move(r));
}

void spAddlogin(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirAdministrador(servidor, c, QStringLiteral("criar logons"));
    const QString login = exigirNome(texto(c, {"loginame", "loginname"}, 1), QStringLiteral("do logon"));
    const QString banco = texto(c, {"defdb"}, 3).trimmed();
    if (!banco.isEmpty() && !servidor.hasDatabase(banco))
        throw db::Error(QStringLiteral("O banco de dados \"%1\" não existe.").arg(banco));
    servidor.addLogin(login, texto(c, {"passwd", "password"}, 2));
}

void spGrantlogin(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirAdministrador(servidor, c, QStringLiteral("conceder logons"));
    const QString login = exigirNome(texto(c, {"loginame", "loginname"}, 1), QStringLiteral("do logon"));
    const QString usuario = usuarioDoSistema(login).trimmed();
    // A login bound to nobody would be a login nobody can use: no password, no system user.
    if (usuario.isEmpty() || !os::systemUserExists(usuario))
        throw db::Error(QStringLiteral("'%1' não é um usuário do sistema operacional.").arg(login));
    if (!servidor.loginExists(login))
        servidor.addLogin(login, senhaInacessivel());
    servidor.bindLoginToSystemUser(login, usuario);
}

void spPassword(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    QString login = texto(c, {"loginame", "loginname"}, 3).trimmed();
    const bool doProprio = login.isEmpty() || db::tsql::fold(login) == db::tsql::fold(c.login);
    if (doProprio) {
        login = c.login;
        if (!servidor.checkPassword(login, texto(c, {"old"}, 1)))
            throw db::Error(QStringLiteral("A senha antiga do logon '%1' não confere.").arg(login));
    } else {
        exigirAdministrador(servidor, c, QStringLiteral("alterar a senha de outro logon"));
        if (!servidor.loginExists(login))
            throw db::Error(QStringLiteral("O logon '%1' não existe.").arg(login));
    }
    servidor.setPassword(login, texto(c, {"new"}, 2));
}

void spGrantdbaccess(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirAdministrador(servidor, c, QStringLiteral("conceder acesso ao banco de dados"));
    const QString login = exigirNome(texto(c, {"loginame", "loginname"}, 1), QStringLiteral("do logon"));
    QString usuario = texto(c, {"name_in_db"}, 2).trimmed();
    if (usuario.isEmpty())
        usuario = login;
    exigirNome(usuario, QStringLiteral("do usuário"));
    if (!servidor.loginExists(login))
        throw db::Error(QStringLiteral("O logon '%1' não existe.").arg(login));
    if (const auto atual = servidor.userOfLogin(c.database, login))
        throw db::Error(QStringLiteral("O logon '%1' já tem o usuário '%2' no banco de dados \"%3\".").arg(login, *atual, c.database));
    servidor.addUser(c.database, usuario, login);
}

void spRevokedbaccess(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirAdministrador(servidor, c, QStringLiteral("revogar acesso ao banco de dados"));
    const QString usuario = exigirNome(texto(c, {"name_in_db"}, 1), QStringLiteral("do usuário"));
    bool existe = false;
    for (const QString &u : servidor.users(c.database))
        existe = existe || db::tsql::fold(u) == db::tsql::fold(usuario);
    if (!existe)
        throw db::Error(QStringLiteral("O usuário '%1' não existe no banco de dados \"%2\".").arg(usuario, c.database));
    servidor.removeUser(c.database, usuario);
}

// Roles are changed by who may change rights in the database: administrators, dbo,
// db_owner and db_securityadmin.
void exigirQuemConcede(const db::sqlite::Server &servidor, const db::ProcedureCall &c)
{
    if (!servidor.permissionsOf(c.database, c.login).securityAdmin)
        throw db::Error(QStringLiteral("User does not have permission to perform this action."),
                        db::ErrorCategory::Permission, 0, 15247);
}

void spAddrole(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirQuemConcede(servidor, c);
    servidor.addRole(c.database, exigirNome(texto(c, {"rolename"}, 1), QStringLiteral("do papel")));
}

void spDroprole(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirQuemConcede(servidor, c);
    servidor.dropRole(c.database, exigirNome(texto(c, {"rolename"}, 1), QStringLiteral("do papel")));
}

void spAddrolemember(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirQuemConcede(servidor, c);
    servidor.addRoleMember(c.database, exigirNome(texto(c, {"rolename"}, 1), QStringLiteral("do papel")),
                           exigirNome(texto(c, {"membername"}, 2), QStringLiteral("do membro")));
}

void spDroprolemember(db::ProcedureCall &c)
{
    db::sqlite::Server servidor(c.session.server());
    exigirQuemConcede(servidor, c);
    servidor.dropRoleMember(c.database, exigirNome(texto(c, {"rolename"}, 1), QStringLiteral("do papel")),
                            exigirNome(texto(c, {"membername"}, 2), QStringLiteral("do membro")));
}

// The ODBC type code and the server's type name that sp_columns reports for a column.
std::pair<int, QString> tipoOdbc(const db::ColumnInfo &coluna)
{
    QString nome = coluna.declaredType.section(u'(', 0, 0).trimmed().toLower();
    if (nome == u"integer")
        nome = QStringLiteral("int");
    if (nome == u"dec")
        nome = QStringLiteral("decimal");
    using T = db::ColumnType;
    switch (coluna.type) {
    case T::Char: return {1, nome};
    case T::VarChar: return {12, nome};
    case T::LongVarChar: return {-1, nome};
    case T::WChar: return {-8, nome};
    case T::VarWChar: return {-9, nome};
    case T::LongVarWChar: return {-10, nome};
    case T::Integer: return {4, nome};
    case T::SmallInt: return {5, nome};
    case T::BigInt: return {-5, nome};
    case T::Numeric: return {nome == u"decimal" ? 3 : 2, nome};
    case T::Currency: return {3, nome};
    case T::Double: return {nome == u"real" ? 7 : 6, nome};
    case T::DateTime: return {11, nome};
    case T::Boolean: return {-7, nome};
    case T::VarBinary: return {-3, nome};
    case T::LongVarBinary: return {-4, nome};
    case T::Empty: break;
    }
    return {12, nome};
}

// The server keeps a default's definition in parentheses: ('N'), (0).
QVariant definicaoDoPadrao(const QVariant &padrao)
{
    if (padrao.isNull())
        return QVariant(QMetaType::fromType<QString>());
    const QString t = padrao.toString().trimmed();
    int nivel = 0;
    bool externo = t.startsWith(u'(') && t.endsWith(u')');
    bool aspas = false;
    for (qsizetype i = 0; externo && i < t.size(); ++i) {
        if (t[i] == u'\'')
            aspas = !aspas;
        else if (!aspas && t[i] == u'(')
            ++nivel;
        else if (!aspas && t[i] == u')' && --nivel == 0 && i + 1 < t.size())
            externo = false;
    }
    return externo ? t : QStringLiteral("(") + t + QStringLiteral(")");
}

void spColumns(db::ProcedureCall &c)
{
    const db::Connection *conexao = c.session.current();
    if (!conexao)
        throw db::Error(QStringLiteral("sp_columns precisa de uma conexão."));
    const QString tabela = texto(c, {"table_name"}, 1).trimmed();
    if (tabela.isEmpty())
        throw db::Error(QStringLiteral("sp_columns precisa do nome da tabela."));
    QString banco = texto(c, {"table_qualifier"}, 3).trimmed();
    if (banco.isEmpty())
        banco = c.database;
    const QString coluna = texto(c, {"column_name"}, 4).trimmed();

    db::Rowset r;
    r.columns = {QStringLiteral("TABLE_QUALIFIER"), QStringLiteral("TABLE_OWNER"), QStringLiteral("TABLE_NAME"),
                 QStringLiteral("COLUMN_NAME"), QStringLiteral("DATA_TYPE"), QStringLiteral("TYPE_NAME"),
                 QStringLiteral("PRECISION"), QStringLiteral("LENGTH"), QStringLiteral("SCALE"),
                 QStringLiteral("RADIX"), QStringLiteral("NULLABLE"), QStringLiteral("REMARKS"),
                 QStringLiteral("COLUMN_DEF"), QStringLiteral("SQL_DATA_TYPE"), QStringLiteral("SQL_DATETIME_SUB"),
                 QStringLiteral("CHAR_OCTET_LENGTH"), QStringLiteral("ORDINAL_POSITION"), QStringLiteral("IS_NULLABLE")};
    const db::Catalog catalogo = conexao->catalog();
    for (const QString &t : catalogo.tables(banco)) {
        if (!CombinaComPadrao(tabela, t))
            continue;
        int posicao = 0;
        for (const db::ColumnInfo &col : catalogo.columns(t, banco)) {
            ++posicao;
            if (!CombinaComPadrao(coluna, col.name))
                continue;
            const auto [codigo, nomeDoTipo] = tipoOdbc(col);
            const bool ehTexto = codigo == 1 || codigo == 12 || codigo == -1 || codigo <= -8;
            const bool numero = col.type == db::ColumnType::Numeric || col.type == db::ColumnType::Currency;
            const int precisao = ehTexto ? col.definedSize : (numero ? col.precision : 0);
            const int tamanho = codigo <= -8 ? col.definedSize * 2 : precisao;
            r.rows.push_back({banco, QStringLiteral("dbo"), t, col.name, codigo, nomeDoTipo, precisao, tamanho,
                              numero ? QVariant(col.scale) : QVariant(), numero ? QVariant(10) : QVariant(),
                              col.nullable ? 1 : 0, QVariant(), definicaoDoPadrao(col.defaultValue), codigo, QVariant(),
                              ehTexto ? QVariant(tamanho) : QVariant(), posicao,
                              col.nullable ? QStringLiteral("YES") : QStringLiteral("NO")});
        }
    }
    c.results.push_back(std::move(r));
}

}

QString VersaoDoServidor()
{
    // 12.0: statements are those of that server level (CREATE LOGIN, not sp_addlogin).
    return QStringLiteral("12.0.") + db::sqlite::engineVersion().section(u' ', 1);
}

void RegistrarProcedimentosDoServidor()
{
    db::registerProcedure(QStringLiteral("xp_msver"), xpMsver);
    db::registerProcedure(QStringLiteral("xp_loginconfig"), xpLoginconfig);
    db::registerProcedure(QStringLiteral("sp_addlogin"), spAddlogin);
    db::registerProcedure(QStringLiteral("sp_grantlogin"), spGrantlogin);
    db::registerProcedure(QStringLiteral("sp_password"), spPassword);
    db::registerProcedure(QStringLiteral("sp_grantdbaccess"), spGrantdbaccess);
    db::registerProcedure(QStringLiteral("sp_revokedbaccess"), spRevokedbaccess);
    db::registerProcedure(QStringLiteral("sp_addrole"), spAddrole);
    db::registerProcedure(QStringLiteral("sp_droprole"), spDroprole);
    db::registerProcedure(QStringLiteral("sp_addrolemember"), spAddrolemember);
    db::registerProcedure(QStringLiteral("sp_droprolemember"), spDroprolemember);
    db::registerProcedure(QStringLiteral("sp_columns"), spColumns);
}

}
