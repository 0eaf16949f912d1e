/*
 * Searches the payments of three origins (PG, VC and DI) as one list and writes back the movement
 * types changed in it. The statement is a list of three lines, union, filter and order, and the
 * last two are replaced by position before it runs. Each result keeps the payment as it was read
 * beside an editable type and send date. That first copy is what the write compares with the
 * database, so a row altered meanwhile by someone else stops the whole transaction.
 */
#include "banking/pagamentos/PendenciasPagamentoBradesco.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "banking/pagamentos/PagamentoEscrituralBradesco.h"
#include "banking/pagamentos/TabelasDoPagamentoEscritural.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace {

// Turns an unknown origin into an error, so that callers can use the reference without testing it.
const TTabelaDoPagamento &TabelaDaPendencia(const QString &origem)
{
    const TTabelaDoPagamento *t = TabelaDoPagamento(origem);
    if (!t)
        throw EErro(QString::fromUtf8("Origem do pgto está indefinida"));
    return *t;
}

// Each origin's statement under the windows' column names; what an origin lacks is null. The
// columns are given their types, so the three agree in the union on either engine.
QString PendenciasDaOrigem(const char *origem, bool umaConta)
{
    // The three origins must yield the same columns in the same order for the union; the flags
    // below only choose the expression behind each one.
    const QString o = QString::fromLatin1(origem);
    const bool pg = o == u"PG", di = o == u"DI";
    // For instance, t.Serie with width 3 becomes convert(varchar(3), t.Serie).
    const auto texto = [](const QString &expressao, int largura) { return QStringLiteral("convert(varchar(%1), %2)").arg(largura).arg(expressao); };
    const auto valor = [](const QString &expressao) { return QStringLiteral("convert(numeric(15,2), %1)").arg(expressao); };
    // The quoted aliases are the names that the filter, the ordering and fieldByName use, so
    // renaming one means changing all of them. Acréscimo adds Outros, each with null as zero:
    // 10.00 and 2.50 give 12.50. For DI the CNPJ is the first 8 characters of Cgc followed by
    // Estab, cut at 14. Modo is '3' for DI, '2' for a PG with Codigo filled and '1' for the rest.
    return QString::fromUtf8("select '%1' as Origem, t.IdLcto as IdLcto, t.Data as Data, t.Emissao as \"Emissão\", t.Documento as Documento,"
                             " convert(numeric(15,0), t.Numero) as \"Número\", %2 as \"Série\", t.Historico as \"Histórico\", %3 as Desconto,"
                             " %4 as \"Acréscimo\", t.Valor as Valor, %5 as \"Código digitado\", %6 as \"Código\", %7 as \"Sacador avalista\","
                             " %8 as \"CNPJ ou CPF\", t.Nome as Nome, t.Endereco as \"Endereço\", t.Cep as CEP, t.Banco as \"Banco destino\","
                             " t.Agencia as \"Número da agência destino\", t.Conta as \"Conta destino\", t.TipoConta as \"Tipo da conta destino\","
                             " t.Codconta as Codconta, %9 as Modo, t.Tipo as Tipo, t.Envio as DataEnvioPgtoEsc,")
               .arg(o, texto(di ? QStringLiteral("null") : QStringLiteral("t.Serie"), 3),
                    valor(di ? QStringLiteral("0") : QStringLiteral("coalesce(t.Desconto, 0)")),
                    valor(di ? QStringLiteral("0") : QStringLiteral("coalesce(t.Acrescimo, 0) + coalesce(t.Outros, 0)")),
                    texto(pg ? QStringLiteral("t.Digitado") : QStringLiteral("null"), 1), texto(pg ? QStringLiteral("t.Codigo") : QStringLiteral("null"), 60),
                    texto(pg ? QStringLiteral("t.Sacador") : QStringLiteral("null"), 60),
                    texto(di ? QStringLiteral("substring(coalesce(t.Cgc, ''), 1, 8) + coalesce(t.Estab, '')") : QStringLiteral("t.CnpjCpf"), 14),
                    texto(di ? QStringLiteral("'3'") : pg ? QStringLiteral("case when coalesce(t.Codigo, '') <> '' then '2' else '1' end") : QStringLiteral("'1'"), 1))
           + QStringLiteral(" %1 as Forma,").arg(texto(QStringLiteral("coalesce(nullif(t.Forma, ''), t.FormaAlternativa)"), 30))
           + QString::fromUtf8(" convert(numeric(15,2), t.ValorDocumento) as \"Valor do documento\", t.Vencimento as \"Data do vencimento\","
                               " t.DataPagamento as \"Data do pagamento\" from (")
           + SqlDoPagamentoEscritural(o, true, umaConta) + QStringLiteral(") t");
}

// A null column reads as empty text, which suits the columns an origin lacks.
QString TextoDaPendencia(db::Dataset &d, const char *nome)
{
    const db::Field &f = d.fieldByName(QString::fromUtf8(nome));
    return f.isNull() ? QString() : f.asString();
}

// A null amount reads as zero.
double NumeroDaPendencia(db::Dataset &d, const char *nome)
{
    const db::Field &f = d.fieldByName(QString::fromUtf8(nome));
    return f.isNull() ? 0.0 : f.asFloat();
}

// The first 22 names follow the window's columns, which are taken from here by position, so a
// field without a column belongs at the end. The list also limits what may enter the ORDER BY
// text.
const char *const kCamposOrdenaveis[] = {"Tipo", "DataEnvioPgtoEsc", "Documento", "Número", "Série", "Valor", "Data", "Origem", "IdLcto",
                                          "Emissão", "Histórico", "Desconto", "Acréscimo", "Código digitado", "Código", "Sacador avalista",
                                          "CNPJ ou CPF", "Nome", "Endereço", "CEP", "Codconta", "Modo", "Valor do documento",
                                          "Data do vencimento", "Data do pagamento"};

// A null date gives empty text, so two missing dates compare as equal in Conferir.
QString DataComoTexto(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// Reads the row again and raises an error if it is gone or no longer as the search saw it. It uses
// the caller's connection, so the check belongs to the same transaction as the update.
void Conferir(db::Connection &empresa, const TPendenciaDePagamento &p, const TTabelaDoPagamento &t)
{
    db::Dataset d;
    d.setConnection(&empresa);
    // Table and column names cannot be bound as parameters and come from the origin's table entry;
    // only the key's value is bound. The column order here is the one the field indexes below rely
    // on.
    d.setSql(QStringLiteral("select PgtoEscTipMov, %2, DataConfirmacaoPgtoEsc from %1 where %3 = :ID")
                 .arg(QString::fromUtf8(t.Tabela), QString::fromUtf8(t.Envio), QString::fromUtf8(t.Chave)));
    d.paramByName(QStringLiteral("ID")).setValue(p.Pagamento.IdLcto);
    d.open();
    if (d.isEmpty())
        throw EErro(QString::fromUtf8("Pagamento %1 %2 foi excluído por outro usuário. Refaça a pesquisa").arg(p.Pagamento.Origem).arg(p.Pagamento.IdLcto));
    const auto conferir = [](const QString &coluna, const QString &visto, const QString &atual) {
        if (visto != atual)
            throw EErro(QString::fromUtf8("Campo %1 foi alterado por outro usuário de '%2' para '%3'. Refaça a pesquisa").arg(coluna, visto, atual));
    };
    // Compares the type as read, not the one chosen. If the search saw "0", the operator picked
    // "5" and the row now holds "9", the error reports a change from '0' to '9'.
    conferir(QStringLiteral("PgtoEscTipMov"), p.Pagamento.Tipo, d.field(0).asString());
    // Dates are compared as days, so a difference in the time alone is not a conflict.
    conferir(QString::fromUtf8(t.Envio), DataComoTexto(p.Pagamento.Envio), DataComoTexto(d.field(1).asDateTime().date()));
    // The expected value is empty: a payment confirmed since the search can no longer be changed.
    conferir(QStringLiteral("DataConfirmacaoPgtoEsc"), QString(), DataComoTexto(d.field(2).asDateTime().date()));
}

}

std::vector<TPendenciaDePagamento> PesquisarPendenciasBradesco(db::Connection &empresa, const QDate &ate)
{
    std::vector<TPendenciaDePagamento> r;
    // The editable type and send date start as copies of those read, so a fresh row carries no
    // change.
    for (const TPagamentoEscritural &p : SelecionarPagamentosEscriturais(empresa, ate, true))
        r.push_back({p, p.Tipo, p.Envio});
    return r;
}

std::vector<TPendenciaDePagamento> PesquisarPendenciasDaConta(db::Connection &empresa, int conta, const QDate &ate)
{
    std::vector<TPendenciaDePagamento> r;
    // Without a valid account the result is empty and no query is made.
    if (conta <= 0)
        return r;
    for (const TPagamentoEscritural &p : SelecionarPagamentosEscriturais(empresa, ate, true, conta))
        r.push_back({p, p.Tipo, p.Envio});
    return r;
}

// The union is wrapped in an outer select so that the filter and the order can use its aliases.
// The comment in the second line holds the filter's place: the text is valid without one, and the
// line positions stay fixed.
QStringList SqlDasPendencias(bool umaConta)
{
    return {QStringLiteral("select * from (") + PendenciasDaOrigem("PG", umaConta) + QStringLiteral(" union all ")
                + PendenciasDaOrigem("VC", umaConta) + QStringLiteral(" union all ") + PendenciasDaOrigem("DI", umaConta) + QStringLiteral(") p"),
            QStringLiteral("/* filtro */"), QStringLiteral("ORDER BY DataEnvioPgtoEsc")};
}

QStringList CamposOrdenaveisDasPendencias()
{
    QStringList r;
    for (const char *c : kCamposOrdenaveis)
        r << QString::fromUtf8(c);
    return r;
}

std::vector<TPendenciaDePagamento> PesquisarPendencias(db::Connection &empresa, int conta, const QDate &ate, const QString &condicao,
                                                       const QString &ordem)
{
    // The name goes into the statement as text, so only names from the known list are accepted.
    if (!ordem.isEmpty() && !CamposOrdenaveisDasPendencias().contains(ordem))
        throw EErro(QString::fromUtf8("Coluna '%1' não pode ordenar as pendências").arg(ordem));
    QStringList sql = SqlDasPendencias(conta != 0);
    if (!condicao.trimmed().isEmpty())
        sql[kLinhaDoFiltroDasPendencias] = QStringLiteral("WHERE ") + condicao;
    // Brackets are needed for names with spaces, such as "Valor do documento". The send date
    // orders the rows that tie: "Valor" gives ORDER BY [Valor],DataEnvioPgtoEsc.
    if (!ordem.isEmpty())
        sql[kLinhaDaOrdemDasPendencias] = QStringLiteral("ORDER BY [%1],DataEnvioPgtoEsc").arg(ordem);
    // Done last, when the filter and the order are already in the text.
    if (ModuloDados)
        ModuloDados->SubstituirTabelasQVR(sql);
    db::Dataset d;
    d.setConnection(&empresa);
    d.setSql(sql);
    // The bound is midnight of the following day: for 09/03 it is 10/03 00:00, so a sending at
    // 15:00 on 09/03 still lies before it.
    d.paramByName(QStringLiteral("ATE")).setValue(QDateTime(ate.addDays(1), QTime(0, 0)));
    // The parameter exists only in the one-account statement; account 0 stands for no restriction
    // to one account.
    if (conta != 0)
        d.paramByName(QStringLiteral("CONTA")).setValue(conta);
    d.open();
    std::vector<TPendenciaDePagamento> r;
    for (; !d.eof(); d.next()) {
        TPagamentoEscritural p;
        p.Origem = TextoDaPendencia(d, "Origem");
        p.IdLcto = d.fieldByName(QStringLiteral("IdLcto")).value().toLongLong();
        p.Data = d.fieldByName(QStringLiteral("Data")).asDateTime().date();
        p.Emissao = d.fieldByName(QString::fromUtf8("Emissão")).asDateTime().date();
        // Kept as a variant so that a null number stays distinct from zero.
        p.Numero = d.fieldByName(QString::fromUtf8("Número")).value();
        p.Serie = TextoDaPendencia(d, "Série");
        p.Historico = TextoDaPendencia(d, "Histórico");
        p.Desconto = NumeroDaPendencia(d, "Desconto");
        p.Acrescimo = NumeroDaPendencia(d, "Acréscimo");
        p.Valor = NumeroDaPendencia(d, "Valor");
        p.CodigoDigitado = TextoDaPendencia(d, "Código digitado");
        p.Codigo = TextoDaPendencia(d, "Código");
        p.SacadorAvalista = TextoDaPendencia(d, "Sacador avalista");
        p.CnpjCpf = TextoDaPendencia(d, "CNPJ ou CPF");
        p.Nome = TextoDaPendencia(d, "Nome");
        p.Endereco = TextoDaPendencia(d, "Endereço");
        p.Cep = TextoDaPendencia(d, "CEP");
        p.Banco = TextoDaPendencia(d, "Banco destino");
        p.Agencia = TextoDaPendencia(d, "Número da agência destino");
        p.Conta = TextoDaPendencia(d, "Conta destino");
        p.TipoConta = TextoDaPendencia(d, "Tipo da conta destino");
        p.CodConta = d.fieldByName(QStringLiteral("Codconta")).value().toInt();
        p.Modo = TextoDaPendencia(d, "Modo");
        p.Tipo = TextoDaPendencia(d, "Tipo");
        p.Envio = d.fieldByName(QStringLiteral("DataEnvioPgtoEsc")).asDateTime().date();
        p.FormaPagamento = TextoDaPendencia(d, "Forma");
        // Type and send date are duplicated outside the payment: these copies may change, while
        // those inside remain as read.
        TPendenciaDePagamento pendencia{p, p.Tipo, p.Envio};
        pendencia.ValorDoDocumento = NumeroDaPendencia(d, "Valor do documento");
        pendencia.Vencimento = d.fieldByName(QStringLiteral("Data do vencimento")).asDateTime().date();
        pendencia.Pago = d.fieldByName(QStringLiteral("Data do pagamento")).asDateTime().date();
        r.push_back(pendencia);
    }
    return r;
}

// A new type also clears the send date. The payment inside keeps the old values, which Conferir
// needs to recognise the row.
void DefinirTipo(TPendenciaDePagamento &p, const QString &tipo)
{
    p.Tipo = tipo;
    p.Envio = QDate();
}

// Writes the changed rows in one transaction and returns how many there were. An error in any row
// leaves before the commit, so none of them is kept.
int AplicarPendencias(db::Connection &empresa, const std::vector<TPendenciaDePagamento> &pendencias)
{
    int escritas = 0;
    db::TransactionGuard transacao(empresa);
    for (const TPendenciaDePagamento &p : pendencias) {
        if (!p.Alterada())
            continue;
        const TTabelaDoPagamento &t = TabelaDaPendencia(p.Pagamento.Origem);
        // Must precede the update, which overwrites the very columns it checks.
        Conferir(empresa, p, t);
        db::Params params;
        // "N" has no code of its own in the table and is stored as "0".
        params.add(db::Param(QStringLiteral("TIPO"))).setValue(p.Tipo == u"N" ? QStringLiteral("0") : p.Tipo);
        // A cleared send date is written as null, not as an empty date.
        params.add(db::Param(QStringLiteral("ENVIO"))).setValue(p.Envio.isValid() ? QVariant(QDateTime(p.Envio, QTime(0, 0))) : QVariant());
        params.add(db::Param(QStringLiteral("ID"))).setValue(p.Pagamento.IdLcto);
        empresa.execute(QStringLiteral("update %1 set PgtoEscTipMov = :TIPO, %2 = :ENVIO where %3 = :ID")
                            .arg(QString::fromUtf8(t.Tabela), QString::fromUtf8(t.Envio), QString::fromUtf8(t.Chave)),
                        params);
        ++escritas;
    }
    transacao.commit();
    return escritas;
}
