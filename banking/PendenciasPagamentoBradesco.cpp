/*
 * Reads the pending payments and writes back the type and sending date changed in them, provided
 * that nobody else has touched the rows meanwhile. Each TPendenciaDePagamento holds the payment as
 * it was read, in Pagamento, beside its own Tipo and Envio, which are the ones edited. DefinirTipo
 * changes only the edited pair, and AplicarPendencias uses the untouched copy to check the
 * database before each update. The origin of a payment decides which table and columns are used.
 */
#include "banking/PendenciasPagamentoBradesco.h"

#include "Repositorio/core/Excecoes.h"
#include "banking/PagamentoEscrituralBradesco.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace {

// Table and column names cannot be bound as parameters, so they are put into the SQL text from
// these fixed literals; the values are bound.
struct TTabelaDaPendencia {
    const char *Tabela, *Envio, *Chave;
};

TTabelaDaPendencia TabelaDaPendencia(const QString &origem)
{
    if (origem == u"PG")
        return {"DOCPAG", "CTRLPAGESC", "NUMINT"};
    if (origem == u"VC")
        return {"DOCPAGVC", "DataEnvioPgtoEsc", "Id"};
    if (origem == u"DI")
        return {"DIARIO", "DataEnvioPgtoEsc", "NUMLAN"};
    throw EErro(QString::fromUtf8("Origem do pgto está indefinida"));
}

QString DataComoTexto(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

void Conferir(db::Connection &empresa, const TPendenciaDePagamento &p, const TTabelaDaPendencia &t)
{
    db::Dataset d;
    d.setConnection(&empresa);
    d.setSql(QStringLiteral("select PgtoEscTipMov, %2, DataConfirmacaoPgtoEsc from %1 where %3 = :ID")
                 .arg(QString::fromUtf8(t.Tabela), QString::fromUtf8(t.Envio), QString::fromUtf8(t.Chave)));
    d.paramByName(QStringLiteral("ID")).setValue(p.Pagamento.IdLcto);
    d.open();
    // The row was there at the search, so an empty result means it has been deleted since.
    if (d.isEmpty())
        throw EErro(QString::fromUtf8("Pagamento %1 %2 foi excluído por outro usuário. Refaça a pesquisa").arg(p.Pagamento.Origem).arg(p.Pagamento.IdLcto));
    const auto conferir = [](const QString &coluna, const QString &visto, const QString &atual) {
        if (visto != atual)
            throw EErro(QString::fromUtf8("Campo %1 foi alterado por outro usuário de '%2' para '%3'. Refaça a pesquisa").arg(coluna, visto, atual));
    };
    conferir(QStringLiteral("PgtoEscTipMov"), p.Pagamento.Tipo, d.field(0).asString());
    // Dates are compared as day texts, so a difference in the time alone does not count as a
    // change.
    conferir(QString::fromUtf8(t.Envio), DataComoTexto(p.Pagamento.Envio), DataComoTexto(d.field(1).asDateTime().date()));
    // The expected value is empty: a payment confirmed since the search can no longer be changed
    // here.
    conferir(QStringLiteral("DataConfirmacaoPgtoEsc"), QString(), DataComoTexto(d.field(2).asDateTime().date()));
}

}

std::vector<TPendenciaDePagamento> PesquisarPendenciasBradesco(db::Connection &empresa, const QDate &ate)
{
    std::vector<TPendenciaDePagamento> r;
    for (const TPagamentoEscritural &p : SelecionarPagamentosEscriturais(empresa, ate, true))
        r.push_back({p, p.Tipo, p.Envio});
    return r;
}

std::vector<TPendenciaDePagamento> PesquisarPendenciasDaConta(db::Connection &empresa, int conta, const QDate &ate)
{
    std::vector<TPendenciaDePagamento> r;
    // An account of zero or less gives an empty list without a query.
    if (conta <= 0)
        return r;
    for (const TPagamentoEscritural &p : SelecionarPagamentosEscriturais(empresa, ate, true, conta))
        r.push_back({p, p.Tipo, p.Envio});
    return r;
}

void DefinirTipo(TPendenciaDePagamento &p, const QString &tipo)
{
    p.Tipo = tipo;
    // A new type always drops the sending date, which AplicarPendencias then writes as null.
    p.Envio = QDate();
}

int AplicarPendencias(db::Connection &empresa, const std::vector<TPendenciaDePagamento> &pendencias)
{
    int escritas = 0;
    // The commit is reached only after every changed row has passed its check and been written; an
    // exception on any of them leaves before it.
    db::TransactionGuard transacao(empresa);
    for (const TPendenciaDePagamento &p : pendencias) {
        if (!p.Alterada())
            continue;
        const TTabelaDaPendencia t = TabelaDaPendencia(p.Pagamento.Origem);
        Conferir(empresa, p, t);
        db::Params params;
        // "N" exists only on the edited side: the column receives "0", the same as for an
        // inclusion.
        params.add(db::Param(QStringLiteral("TIPO"))).setValue(p.Tipo == u"N" ? QStringLiteral("0") : p.Tipo);
        params.add(db::Param(QStringLiteral("ENVIO"))).setValue(p.Envio.isValid() ? QVariant(QDateTime(p.Envio, QTime(0, 0))) : QVariant());
        params.add(db::Param(QStringLiteral("ID"))).setValue(p.Pagamento.IdLcto);
        empresa.execute(QStringLiteral("update %1 set PgtoEscTipMov = :TIPO, %2 = :ENVIO where %3 = :ID")
                            .arg(QString::fromUtf8(t.Tabela), QString::fromUtf8(t.Envio), QString::fromUtf8(t.Chave)),
                        params);
        ++escritas;
    }
    transacao.commit();
    // Counts the rows updated, not those received; it is 0 when none was changed.
    return escritas;
}
