#include "database/Esquema.h"
#include "database/schema/Revisoes.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"

#include <sqlite3.h>

namespace database {

namespace {

// Marks the kind of a file so that a company file is never taken for a general one.
constexpr int kIdEmpresa = 0x54534c45;  // "TSLE"
constexpr int kIdGeral = 0x54534c47;    // "TSLG"

const std::vector<esquema::Revisao> &revisoes(TipoBanco tipo)
{
    return tipo == TipoBanco::Empresa ? esquema::RevisoesEmpresa() : esquema::RevisoesGeral();
}

QString citado(const QString &nome)
{
    return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString mensagemDo(sqlite3 *h)
{
    return QString::fromUtf8(sqlite3_errmsg(h));
}

void executar(sqlite3 *h, const QString &sql)
{
    char *erro = nullptr;
    if (sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const QString texto = erro ? QString::fromUtf8(erro) : mensagemDo(h);
        sqlite3_free(erro);
        throw db::Error(texto);
    }
}

int inteiro(sqlite3 *h, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        throw db::Error(mensagemDo(h));
    int valor = 0;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        valor = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw db::Error(mensagemDo(h));
    return valor;
}

bool colunaExiste(sqlite3 *h, const QString &schema, const QString &tabela, const QString &coluna)
{
    sqlite3_stmt *st = nullptr;
    const QString sql = QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, citado(tabela));
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        throw db::Error(mensagemDo(h));
    bool achou = false;
    while (!achou && sqlite3_step(st) == SQLITE_ROW) {
        const QString nome = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        achou = nome.compare(coluna, Qt::CaseInsensitive) == 0;
    }
    sqlite3_finalize(st);
    return achou;
}

void aplicarPasso(sqlite3 *h, const QString &schema, const esquema::Passo &passo)
{
    if (passo.sql) {
        executar(h, QString::fromUtf8(passo.sql).replace(QStringLiteral("{s}."), schema + QLatin1Char('.')));
        return;
    }
    const QString tabela = QString::fromUtf8(passo.tabela);
    const QString coluna = QString::fromUtf8(passo.coluna);
    if (!colunaExiste(h, schema, tabela, coluna))
        executar(h, QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4")
                        .arg(schema, citado(tabela), citado(coluna), QString::fromUtf8(passo.definicao)));
}

}

int RevisaoMaisRecente(TipoBanco tipo)
{
    return int(revisoes(tipo).size());
}

int RevisaoDoEsquema(sqlite3 *handle, const QString &banco)
{
    return inteiro(handle, QStringLiteral("PRAGMA %1.user_version").arg(citado(banco)));
}

void AplicarEsquema(sqlite3 *handle, const QString &banco, TipoBanco tipo, int ate)
{
    const auto &lista = revisoes(tipo);
    const int alvo = ate < 0 ? int(lista.size()) : std::min(ate, int(lista.size()));
    const QString schema = citado(banco);
    const int id = tipo == TipoBanco::Empresa ? kIdEmpresa : kIdGeral;

    const int idAtual = inteiro(handle, QStringLiteral("PRAGMA %1.application_id").arg(schema));
    if (idAtual != 0 && idAtual != id)
        throw db::Error(tipo == TipoBanco::Empresa
                            ? QStringLiteral("O banco '%1' não é um banco de dados de empresa").arg(banco)
                            : QStringLiteral("O banco '%1' não é um banco de dados geral").arg(banco));

    int atual = RevisaoDoEsquema(handle, banco);
    if (atual > int(lista.size()))
        throw db::Error(QStringLiteral("O esquema do banco '%1' está na revisão %2, mais nova que a deste programa (%3)")
                            .arg(banco).arg(atual).arg(lista.size()));

    while (atual < alvo) {
        const int proxima = atual + 1;
        executar(handle, QStringLiteral("SAVEPOINT tessela_esquema"));
        try {
            if (idAtual == 0)
                executar(handle, QStringLiteral("PRAGMA %1.application_id = %2").arg(schema).arg(id));
            for (const esquema::Passo &passo : lista[size_t(atual)])
                aplicarPasso(handle, schema, passo);
            executar(handle, QStringLiteral("PRAGMA %1.user_version = %2").arg(schema).arg(proxima));
            executar(handle, QStringLiteral("RELEASE tessela_esquema"));
        } catch (const db::Error &e) {
            sqlite3_exec(handle, "ROLLBACK TO tessela_esquema; RELEASE tessela_esquema", nullptr, nullptr, nullptr);
            throw db::Error(QStringLiteral("Erro ao aplicar a revisão %1 do esquema do banco '%2': %3")
                                .arg(proxima).arg(banco, e.message()));
        }
        atual = proxima;
    }
}

void AplicarEsquema(db::Connection &conexao, TipoBanco tipo, const QString &banco)
{
    db::Session &sessao = conexao.session();
    sqlite3 *handle = sessao.handle();
    if (!handle)
        throw db::Error(QStringLiteral("O esquema só pode ser aplicado num banco de dados SQLite"));
    const QString alvo = banco.isEmpty() ? conexao.database() : banco;
    const std::optional<QString> nome = sessao.schemaOf(alvo, conexao);
    if (!nome)
        throw db::Error(QStringLiteral("O banco '%1' não está ao alcance da conexão '%2'").arg(alvo, conexao.name()));

    db::Connection *anterior = sessao.current();
    sessao.setCurrent(&conexao);
    try {
        AplicarEsquema(handle, *nome, tipo);
    } catch (...) {
        sessao.setCurrent(anterior);
        throw;
    }
    sessao.setCurrent(anterior);
}

}
