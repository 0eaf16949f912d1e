#include "database/procedures/Numeracao.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <mutex>
#include <optional>
#include <sqlite3.h>

namespace database {

namespace {

struct Sequencia {
    const char *procedimento;
    const char *saida;
    // The table and column the numbers go to, when known: numbers in use are skipped.
    const char *tabela = nullptr;
    const char *coluna = nullptr;
    // An input that splits the sequence (one per place).
    const char *divisao = nullptr;
};

const Sequencia kSequencias[] = {
    {"PrxNumPedido", "NUMERO", "PEDIDO", "NUMPED"},
    {"PrxNumREF", "NUMERO", "REF", "NUMREF"},
    {"PrxNumBEM", "NUMERO", "BENS", "NUMBEM"},
    {"PrxNumVeiculo", "NUMERO"},
    {"PrxNumBoletim", "NUMERO"},
    {"PrxNumConvenio", "NUMERO"},
    {"PrxNumObra", "NUMERO"},
    {"PrxNumMAPCOT", "NUMMAP", nullptr, nullptr, "Local"},
    {"PrxNumCreditosFiscais", "ID"},
    {"PrxNumApuracaoCIAPEFD", "NUMAPURACAO"},
    {"PrxNumApuracaoCPRB", "NUMAPURACAO"},
    {"PrxNumApuracaoICMSDifalEFD", "NUMAPURACAO"},
    {"PrxNumApuracaoICMSEFD", "NUMAPURACAO"},
    {"PrxNumApuracaoICMSSTEFD", "NUMAPURACAO"},
    {"PrxNumApuracaoIPIEFD", "NUMAPURACAO"},
    {"PrxInternoApuracaoReinf", "INTERNO"},
};

constexpr const char *kTabelaDeContadores = "NumeracaoAutomatica";

QString quotar(const QString &nome)
{
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A statement finalised however its scope is left.
class Comando {
public:
    Comando(sqlite3 *h, const QString &sql) : h_(h)
    {
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st_, nullptr) != SQLITE_OK)
            throw db::Error(QString::fromUtf8(sqlite3_errmsg(h)));
    }
    ~Comando() { sqlite3_finalize(st_); }
    Comando(const Comando &) = delete;
    Comando &operator=(const Comando &) = delete;
    void texto(int i, const QString &v)
    {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(st_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    bool passo()
    {
        const int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw db::Error(QString::fromUtf8(sqlite3_errmsg(h_)));
    }
    QString coluna(int i) const { return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st_, i))); }
    qint64 inteiro(int i) const { return sqlite3_column_int64(st_, i); }

private:
    sqlite3 *h_;
    sqlite3_stmt *st_ = nullptr;
};

// The name of a table in a schema of the handle, none when there is no such table.
std::optional<QString> tabelaNoSchema(sqlite3 *h, const QString &schema, const QString &tabela)
{
    Comando c(h, QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE")
                     .arg(quotar(schema)));
    c.texto(1, tabela);
    if (!c.passo())
        return std::nullopt;
    return c.coluna(0);
}

void proximoNumero(const Sequencia &s, db::ProcedureCall &chamada)
{
    db::Session &sessao = chamada.session;
    sqlite3 *h = sessao.handle();
    db::Connection *conexao = sessao.current();
    if (!h || !conexao)
        throw db::Error(QStringLiteral("%1: sem conexão com o banco de dados").arg(QLatin1String(s.procedimento)));
    const QString schema = sessao.schemaOf(chamada.database, *conexao).value_or(QStringLiteral("main"));
    const auto contadores = tabelaNoSchema(h, schema, QString::fromLatin1(kTabelaDeContadores));
    if (!contadores)
        throw db::Error(QStringLiteral("A tabela de numeração %1 não existe no banco de dados").arg(QLatin1String(kTabelaDeContadores)));

    QString nome = QString::fromLatin1(s.procedimento);
    if (s.divisao) {
        const QVariant v = chamada.input(QString::fromLatin1(s.divisao));
        if (!v.isNull() && !v.toString().trimmed().isEmpty())
            nome += u':' + v.toString().trimmed();
    }
    QString emUso = QStringLiteral("0");
    if (s.tabela)
        if (const auto tabela = tabelaNoSchema(h, schema, QString::fromLatin1(s.tabela)))
            emUso = QStringLiteral("(SELECT coalesce(max(CAST(%1 AS INTEGER)), 0) FROM %2.%3)")
                        .arg(quotar(QString::fromLatin1(s.coluna)), quotar(schema), quotar(*tabela));
    // One statement reads and moves the counter, so two callers never get the same number.
    const QString sql = QStringLiteral("INSERT INTO %1.%2 (Nome, Ultimo) VALUES (?1, max(0, %3) + 1) "
                                       "ON CONFLICT(Nome) DO UPDATE SET Ultimo = max(Ultimo, %3) + 1 RETURNING Ultimo")
                            .arg(quotar(schema), quotar(*contadores), emUso);
    Comando c(h, sql);
    c.texto(1, nome);
    if (!c.passo())
        throw db::Error(QStringLiteral("%1: o contador não foi atualizado").arg(QLatin1String(s.procedimento)));
    const qint64 numero = c.inteiro(0);
    while (c.passo()) {
    }
    chamada.outputs.insert(QString::fromLatin1(s.saida), int(numero));
}

}

void RegistrarProcedimentosDeNumeracao()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        for (const Sequencia &s : kSequencias)
            db::registerProcedure(QString::fromLatin1(s.procedimento), [&s](db::ProcedureCall &c) { proximoNumero(s, c); });
    });
}

}
