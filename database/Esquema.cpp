#include "database/Esquema.h"
#include "database/schema/Revisoes.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Session.h"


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

QString literal(const QString &texto)
{
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

bool colunaExiste(AlvoDoEsquema &alvo, const QString &schema, const QString &tabela, const QString &coluna)
{
    return alvo.inteiro(QStringLiteral("SELECT count(*) FROM pragma_table_info(%1, %2) WHERE name = %3 COLLATE NOCASE")
                            .arg(literal(tabela), literal(schema), literal(coluna))) > 0;
}

// The statements of a connection's session, for the connection.
class AlvoDaConexao final : public AlvoDoEsquema {
public:
    explicit AlvoDaConexao(db::Connection &c) : c_(c) {}
    void executar(const QString &sql) override { c_.session().executeNative(c_, sql); }
    qint64 inteiro(const QString &sql) override
    {
        const db::Rowset r = c_.session().queryNative(c_, sql);
        return r.rows.empty() || r.rows.front().isEmpty() ? 0 : r.rows.front().front().toLongLong();
    }

private:
    db::Connection &c_;
};

QString schemaDa(db::Connection &conexao, const QString &banco)
{
    const QString alvo = banco.isEmpty() ? conexao.database() : banco;
    const std::optional<QString> nome = conexao.session().schemaOf(alvo, conexao);
    if (!nome)
        throw db::Error(QStringLiteral("O banco '%1' não está ao alcance da conexão '%2'").arg(alvo, conexao.name()));
    return *nome;
}

void aplicarPasso(AlvoDoEsquema &alvo, const QString &banco, const QString &schema, const esquema::Passo &passo)
{
    if (passo.sql) {
        alvo.executar(QString::fromUtf8(passo.sql).replace(QStringLiteral("{s}."), schema + QLatin1Char('.')));
        return;
    }
    const QString tabela = QString::fromUtf8(passo.tabela);
    const QString coluna = QString::fromUtf8(passo.coluna);
    if (!colunaExiste(alvo, banco, tabela, coluna))
        alvo.executar(QStringLiteral("ALTER TABLE %1.%2 ADD COLUMN %3 %4")
                        .arg(schema, citado(tabela), citado(coluna), QString::fromUtf8(passo.definicao)));
}

}

int RevisaoMaisRecente(TipoBanco tipo)
{
    return int(revisoes(tipo).size());
}

int RevisaoDoEsquema(AlvoDoEsquema &alvo, const QString &banco)
{
    return int(alvo.inteiro(QStringLiteral("PRAGMA %1.user_version").arg(citado(banco))));
}

void AplicarEsquema(AlvoDoEsquema &alvo, const QString &banco, TipoBanco tipo, int ate)
{
    const auto &lista = revisoes(tipo);
    const int revisaoFinal = ate < 0 ? int(lista.size()) : std::min(ate, int(lista.size()));
    const QString schema = citado(banco);
    const int id = tipo == TipoBanco::Empresa ? kIdEmpresa : kIdGeral;

    const int idAtual = int(alvo.inteiro(QStringLiteral("PRAGMA %1.application_id").arg(schema)));
    if (idAtual != 0 && idAtual != id)
        throw db::Error(tipo == TipoBanco::Empresa
                            ? QStringLiteral("O banco '%1' não é um banco de dados de empresa").arg(banco)
                            : QStringLiteral("O banco '%1' não é um banco de dados geral").arg(banco));

    int atual = RevisaoDoEsquema(alvo, banco);
    if (atual > int(lista.size()))
        throw db::Error(QStringLiteral("O esquema do banco '%1' está na revisão %2, mais nova que a deste programa (%3)")
                            .arg(banco).arg(atual).arg(lista.size()));

    while (atual < revisaoFinal) {
        const int proxima = atual + 1;
        alvo.executar(QStringLiteral("SAVEPOINT tessela_esquema"));
        try {
            if (idAtual == 0)
                alvo.executar(QStringLiteral("PRAGMA %1.application_id = %2").arg(schema).arg(id));
            for (const esquema::Passo &passo : lista[size_t(atual)])
                aplicarPasso(alvo, banco, schema, passo);
            alvo.executar(QStringLiteral("PRAGMA %1.user_version = %2").arg(schema).arg(proxima));
            alvo.executar(QStringLiteral("RELEASE tessela_esquema"));
        } catch (const db::Error &e) {
            try {
                alvo.executar(QStringLiteral("ROLLBACK TO tessela_esquema; RELEASE tessela_esquema"));
            } catch (const db::Error &) {
                // the revision's own error is the one to report
            }
            throw db::Error(QStringLiteral("Erro ao aplicar a revisão %1 do esquema do banco '%2': %3")
                                .arg(proxima).arg(banco, e.message()));
        }
        atual = proxima;
    }
}

void AplicarEsquema(db::Connection &conexao, TipoBanco tipo, const QString &banco, int ate)
{
    AlvoDaConexao alvo(conexao);
    AplicarEsquema(alvo, schemaDa(conexao, banco), tipo, ate);
}

int RevisaoDoEsquema(db::Connection &conexao, const QString &banco)
{
    AlvoDaConexao alvo(conexao);
    return RevisaoDoEsquema(alvo, schemaDa(conexao, banco));
}

}
