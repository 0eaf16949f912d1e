#include "database/procedures/Numeracao.h"

#include "platform/db/Catalog.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"

#include <mutex>
#include <optional>

namespace database {

namespace {

struct Sequencia {
    const char *procedimento;
    const char *saida;
    // The table and column the numbers go to, when known: numbers in use are skipped. A sequence
    // split by place counts on its own while the numbers are unique in the table, so a number
    // another place took is passed over one by one rather than by the table's largest.
    const char *tabela = nullptr;
    const char *coluna = nullptr;
    // An input that splits the sequence (one per place).
    const char *divisao = nullptr;
};

const Sequencia kSequencias[] = {
    {"PrxNumPedido", "NUMERO", "PEDIDO", "NUMPED"},
    {"PrxNumREF", "NUMERO", "REF", "NUMREF"},
    {"PrxNumBEM", "NUMERO", "BENS", "NUMBEM"},
    {"PrxNumVeiculo", "NUMERO", "Veículo", "Veículo"},
    {"PrxNumBoletim", "NUMERO", "Boletim", "Número"},
    {"PrxNumConvenio", "NUMERO", "Convênio", "Número"},
    {"PrxNumObra", "NUMERO", "Obra", "Número"},
    {"PrxNumServicoObra", "NUMERO", "Serviço", "Número"},
    {"PrxNumRELGER", "NUMERO", "RELGER", "NUMERO"},
    {"PrxNumMAPCOT", "NUMMAP", "MAPCOT", "NUMMAP", "Local"},
    // the apurações of the tax file: a number typed ahead of the sequence is passed over
    {"PrxNumCreditosFiscais", "ID", "EFDICMSCreditosFiscais", "ID"},
    {"PrxNumApuracaoCIAPEFD", "NUMAPURACAO", "ApuraçãoCIAPEFD", "NumApuração"},
    {"PrxNumApuracaoCPRB", "NUMAPURACAO", "ApuracaoContribuicaoReceitaBruta", "id"},
    {"PrxNumApuracaoICMSDifalEFD", "NUMAPURACAO", "ApuraçãoICMSDifalEFD", "NumApuração"},
    {"PrxNumApuracaoICMSEFD", "NUMAPURACAO", "ApuraçãoICMSEFD", "NumApuração"},
    {"PrxNumApuracaoICMSSTEFD", "NUMAPURACAO", "ApuraçãoICMSSTEFD", "NumApuração"},
    {"PrxNumApuracaoIPIEFD", "NUMAPURACAO", "ApuraçãoIPIEFD", "NumApuração"},
    {"PrxInternoApuracaoReinf", "INTERNO", "Reinf_Apurações", "Interno"},
    // the groupings of bank entries under one cheque
    {"PrxNumAgrupamentoCheque", "NUMERO", "DIARIO", "NUMCHQ"},
    // the electronic notes' records: two desks generating at once never share a key
    {"PrxNumLoteEnvioNFE", "NUMERO", "LoteEnvioNFE", "ID_DadosNFE"},
};

constexpr const char *kTabelaDeContadores = "NumeracaoAutomatica";

QString quotar(const QString &nome)
{
    return u'"' + QString(nome).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The name of a table in a schema of the session, none when there is no such table.
std::optional<QString> tabelaNoSchema(db::Session &sessao, const QString &schema, const QString &tabela)
{
    const auto achada = sessao.findObject(schema, tabela);
    // a view of that name is not where numbers are kept
    if (!achada || !sessao.tableNames(schema).contains(*achada))
        return std::nullopt;
    return achada;
}

void proximoNumero(const Sequencia &s, db::ProcedureCall &chamada)
{
    db::Session &sessao = chamada.session;
    db::Connection *conexao = sessao.current();
    if (!conexao)
        throw db::Error(QStringLiteral("%1: sem conexão com o banco de dados").arg(QLatin1String(s.procedimento)));
    const QString schema = sessao.schemaOf(chamada.database, *conexao).value_or(QStringLiteral("main"));
    const auto contadores = tabelaNoSchema(sessao, schema, QString::fromLatin1(kTabelaDeContadores));
    if (!contadores)
        throw db::Error(QStringLiteral("A tabela de numeração %1 não existe no banco de dados").arg(QLatin1String(kTabelaDeContadores)));

    QString nome = QString::fromLatin1(s.procedimento);
    if (s.divisao) {
        const QVariant v = chamada.input(QString::fromLatin1(s.divisao));
        if (!v.isNull() && !v.toString().trimmed().isEmpty())
            nome += u':' + v.toString().trimmed();
    }
    QString emUso = QStringLiteral("0");
    std::optional<QString> tabela;
    if (s.tabela)
        tabela = tabelaNoSchema(sessao, schema, QString::fromUtf8(s.tabela));
    // the column as the schema spells it: PostgreSQL tells "NUMREF" from "Numref"
    QString coluna = QString::fromUtf8(s.coluna ? s.coluna : "");
    if (tabela)
        for (const db::ColumnInfo &c : db::Catalog(*conexao).columns(*tabela, chamada.database))
            if (c.name.compare(coluna, Qt::CaseInsensitive) == 0)
                coluna = c.name;
    if (tabela && !s.divisao)
        emUso = QStringLiteral("(SELECT coalesce(max(CAST(%1 AS INTEGER)), 0) FROM %2.%3)")
                    .arg(quotar(coluna), quotar(schema), quotar(*tabela));
    // One statement reads and moves the counter, so two callers never get the same number.
    // Written for both engines: names quoted, the counter's row named by its alias (PostgreSQL
    // finds a bare one ambiguous), the larger value by CASE (no two-argument max() there), each
    // side reading the numbers in use once, and a "$1" marker.
    const QString sql = QStringLiteral("INSERT INTO %1.%2 AS n (\"Nome\", \"Ultimo\") VALUES "
                                       "($1, (SELECT CASE WHEN q.m > 0 THEN q.m ELSE 0 END FROM (SELECT %3 AS m) q) + 1) "
                                       "ON CONFLICT (\"Nome\") DO UPDATE SET \"Ultimo\" = "
                                       "(SELECT CASE WHEN q.m > n.\"Ultimo\" THEN q.m ELSE n.\"Ultimo\" END FROM (SELECT %3 AS m) q) + 1 "
                                       "RETURNING \"Ultimo\"")
                            .arg(quotar(schema), quotar(*contadores), emUso);
    const QString usado = tabela && s.divisao ? QStringLiteral("SELECT 1 FROM %1.%2 WHERE %3 = $1")
                                                    .arg(quotar(schema), quotar(*tabela), quotar(coluna))
                                              : QString();
    qint64 numero = 0;
    for (;;) {
        const db::Rowset r = sessao.queryNative(*conexao, sql, {nome});
        if (r.rows.empty() || r.rows.front().isEmpty())
            throw db::Error(QStringLiteral("%1: o contador não foi atualizado").arg(QLatin1String(s.procedimento)));
        numero = r.rows.front().front().toLongLong();
        if (usado.isEmpty() || sessao.queryNative(*conexao, usado, {numero}).rows.empty())
            break;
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
