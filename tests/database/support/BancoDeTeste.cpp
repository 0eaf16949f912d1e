/*
 * Sets up a company's databases in a folder under tmp_, hands out connections to them, and lets a
 * test query the SQLite files directly. The constructor makes the files, so both accessors have
 * something to open; each opens its connection at the first call and keeps it. The free functions
 * work on a raw sqlite3 handle instead of a db::Connection. A statement that SQLite refuses to
 * compile or execute there becomes a db::Error carrying its message and the SQL.
 */
#include "database/BancoDeTeste.h"
#include "support/BancoCopiado.h"

#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <sqlite3.h>

namespace testdb {

QString conexao(const QString &pasta, const QString &banco, const QString &login, const QString &senha)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;Initial Catalog=%2;User ID=%3;Password=%4")
        .arg(pasta, banco, login, senha);
}

// pasta_ is built from tmp_, and members are initialised in declaration order, so the class must
// declare tmp_ before pasta_.
BancoDeTeste::BancoDeTeste(const QString &razaoSocial) : pasta_(tmp_.caminho(QStringLiteral("servidor")))
{
    testsupport::CriarBancoNovo(pasta_, kEmpresa, kGeral, kAdministrador, kSenha, razaoSocial);
}

db::Connection &BancoDeTeste::empresa()
{
    if (!empresa_) {
        empresa_ = std::make_unique<db::Connection>(QStringLiteral("EmpresaAdm"));
        empresa_->setConnectionString(conexao(pasta_, kEmpresa));
        empresa_->open();
    }
    return *empresa_;
}

db::Connection &BancoDeTeste::geral()
{
    if (!geral_) {
        geral_ = std::make_unique<db::Connection>(QStringLiteral("GeralAdm"));
        geral_->setConnectionString(conexao(pasta_, kGeral));
        geral_->open();
    }
    return *geral_;
}

namespace {
sqlite3_stmt *preparar(sqlite3 *h, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    // Compiles just the first statement of the text, as no tail pointer is passed. The caller owns
    // the result and must finalize it.
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        throw db::Error(QString::fromUtf8(sqlite3_errmsg(h)) + QStringLiteral(" em: ") + sql);
    return st;
}
}

std::vector<QVariantList> linhas(sqlite3 *h, const QString &sql, const QVariantList &valores)
{
    sqlite3_stmt *st = preparar(h, sql);
    // SQLite numbers parameters from 1, the list from 0. SQLITE_TRANSIENT makes SQLite copy the
    // bytes, which is needed because the toUtf8() buffer dies with this statement.
    for (int i = 0; i < valores.size(); ++i)
        sqlite3_bind_text(st, i + 1, valores[i].toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    std::vector<QVariantList> resultado;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVariantList linha;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_NULL: linha << QVariant(); break;
            case SQLITE_INTEGER: linha << QVariant(qlonglong(sqlite3_column_int64(st, c))); break;
            case SQLITE_FLOAT: linha << QVariant(sqlite3_column_double(st, c)); break;
            default: linha << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            }
        }
        resultado.push_back(linha);
    }
    sqlite3_finalize(st);
    return resultado;
}

// The statement is compiled but not stepped, so a query that returns no rows still gives its
// column names.
QStringList colunas(sqlite3 *h, const QString &sql)
{
    sqlite3_stmt *st = preparar(h, sql);
    QStringList nomes;
    for (int c = 0; c < sqlite3_column_count(st); ++c)
        nomes << QString::fromUtf8(sqlite3_column_name(st, c));
    sqlite3_finalize(st);
    return nomes;
}

void executar(sqlite3 *h, const QString &sql)
{
    char *erro = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        // The message is copied before erro is freed, because the exception below still uses it.
        const QString msg = QString::fromUtf8(erro);
        sqlite3_free(erro);
        throw db::Error(msg + QStringLiteral(" em: ") + sql);
    }
}

}
