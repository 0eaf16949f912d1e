// The delete of a financial document by number, and the balances of an advance, as the
// windows that work on many documents at once call them.
#include "database/procedures/ExclusaoDeDocumentos.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/Transaction.h"

#include <cmath>
#include <mutex>
#include <optional>

namespace database {

// Raised when a settled bank entry sits on the document's own row or on any of its instalments;
// the two counts are added, so one hit in either table is enough.
QString RecusaLancamentoBancario()
{
    return QStringLiteral("Este documento não pode ser excluído porque há um ou mais vencimentos quitados vinculados a lançamentos bancários");
}

QString RecusaFatura(int fatura)
{
    return QStringLiteral("Este documento não pode ser excluído porque está vinculado à fatura número %1").arg(fatura);
}

QString RecusaNFeAutorizada()
{
    return QStringLiteral("Este registro não pode ser excluído, pois refere-se à uma Nota Fiscal Eletrônica de emissão própria que já foi "
                          "autorizada, cancelada ou denegada e, portanto, pode gerar desconformidade com as informações previamente "
                          "enviadas para o fisco.");
}

QString RecusaAdiantamentoUtilizado()
{
    return QStringLiteral("Este adiantamento não pode ser excluído porque há vencimentos de outros documentos que o utilizam");
}

namespace {

// Turns a session without a current connection into an error that names the procedure, so the code
// after it can work with a plain reference.
db::Connection &conexaoDe(db::Session &sessao, const QString &quem)
{
    db::Connection *c = sessao.current();
    if (!c)
        throw db::Error(QStringLiteral("%1: sem conexão com o banco de dados").arg(quem));
    return *c;
}

// Runs a statement whose one parameter is :N, matched without regard to case; any other name would
// be bound as null. The value is usually the document's NUMINT, but the status query passes the id
// of the NF-e data instead.
db::Result executar(db::Session &sessao, db::Connection &c, const QString &sql, const QVariant &numint)
{
    const db::ParamLookup parametros = [&](const QString &nome) {
        return nome.compare(u"N", Qt::CaseInsensitive) == 0 ? numint : QVariant();
    };
    return sessao.execute(c, sql, parametros, 0);
}

// Reads the first column of the first row as a number; an answer without rows or columns counts as
// 0, which the refusals take as "nothing found".
qint64 contar(db::Session &sessao, db::Connection &c, const QString &sql, const QVariant &numint)
{
    const db::Result r = executar(sessao, c, sql, numint);
    return r.rows.empty() || r.rows.front().isEmpty() ? 0 : r.rows.front().front().toLongLong();
}

// The table name goes into the SQL text and picks the names of the other side, so it must be
// exactly DOCPAG or DOCREC. The work runs in three steps: read the document, test every refusal,
// then write.
void excluirDocumento(db::ProcedureCall &chamada, const QString &tabela)
{
    const QString nome = QStringLiteral("Excluir") + (tabela == u"DOCPAG" ? QStringLiteral("Docpag") : QStringLiteral("Docrec"));
    const QVariant entrada = chamada.input(QStringLiteral("NUMINT"));
    // A null number is an error here, unlike a number that matches no document, which ends quietly
    // further down.
    if (entrada.isNull())
        throw db::Error(QStringLiteral("%1: informe o número interno do documento").arg(nome));
    bool ok = false;
    const qint64 numero = entrada.toLongLong(&ok);
    if (!ok)
        throw db::Error(QStringLiteral("%1: número interno inválido: '%2'").arg(nome, entrada.toString()));
    const QVariant numint = qlonglong(numero);
    db::Session &s = chamada.session;
    db::Connection &c = conexaoDe(s, nome);
    const QString outra = tabela == u"DOCPAG" ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString lado = tabela == u"DOCPAG" ? QStringLiteral("Docpag") : QStringLiteral("Docrec");

    // the caller's transaction when it has one, else one of its own
    std::optional<db::TransactionGuard> transacao;
    // When the caller already has a transaction the optional stays empty, and the commit is left
    // to the caller; only a guard opened here is committed at the end.
    if (!c.inTransaction())
        transacao.emplace(c);
    // The columns are read by position below: 0 is the invoice, 1 the advance state, 2 the NF-e
    // id. ID_DADOSNFE20 wins over ID_DADOSNFE, and column 2 is null only when both are.
    const db::Result documento = executar(
        s, c, QStringLiteral("select coalesce(FATURA, 0), coalesce(SITADT, 'N'), coalesce(ID_DADOSNFE20, ID_DADOSNFE) from %1 where NUMINT = :N").arg(tabela),
        numint);
    if (documento.rows.empty())
        return;
    const QVariantList &linha = documento.rows.front();
    // The refusals come before any write, so a refused document leaves everything as it was.
    if (contar(s, c, QStringLiteral("select count(*) from %1 where NUMINT = :N and SITPGTO = 'Q' and NUMLANBCO > 0").arg(tabela), numint)
            + contar(s, c, QStringLiteral("select count(*) from %1VC where NUMINT = :N and SITPGTO = 'Q' and NUMLANBCO > 0").arg(tabela), numint)
        > 0)
        throw db::Error(RecusaLancamentoBancario());
    // A null FATURA was read as 0, so null and 0 both mean no invoice; with 37 the delete is
    // refused and the message carries the 37.
    if (const int fatura = linha.value(0).toInt(); fatura > 0)
        throw db::Error(RecusaFatura(fatura));
    // A document without an NF-e id skips the status test. With an id but no row in LoteEnvioNFE
    // the status stays empty, and a null status reads as '0'; neither matches 5, 6 or 7, so the
    // delete goes on.
    if (!linha.value(2).isNull()) {
        const db::Result nota = executar(s, c, QStringLiteral("select coalesce(StatusInterno, '0') from LoteEnvioNFE where ID_DadosNFE = :N"),
                                         linha.value(2));
        const QString status = nota.rows.empty() ? QString() : nota.rows.front().value(0).toString().trimmed();
        if (status == u"5" || status == u"6" || status == u"7")
            throw db::Error(RecusaNFeAutorizada());
    }
    // The document's own instalments are left out by NUMINT <> :N, since they go with it; only an
    // instalment of another document that names this one in NUMADT blocks the delete.
    if (contar(s, c, QStringLiteral("select count(*) from %1VC where NUMADT = :N and NUMINT <> :N").arg(tabela), numint) > 0)
        throw db::Error(RecusaAdiantamentoUtilizado());

    // A write-off's counter-document gives its advances back their balance.
    if (linha.value(1).toString().trimmed().toUpper() == u"D")
        executar(s, c, QStringLiteral("update %1 set SITADT = 'N', Id_PGRCGeradoAdt = null where Id_PGRCGeradoAdt = :N").arg(outra), numint);
    // The entries of the instalments must go while the instalments still exist, because the
    // subselect finds them by NUMINT. After the document's delete has taken its instalments along,
    // it would return no Id and these entries would stay behind. For DOCPAG the column is
    // ChaveDocpagvc and the table DOCPAGVC.
    executar(s, c, QStringLiteral("delete from LCBA2Hdr where Chave%1vc in (select Id from %2VC where NUMINT = :N)").arg(lado, tabela), numint);
    executar(s, c, QStringLiteral("delete from LCBA2Hdr where Chave%1 = :N").arg(lado), numint);
    executar(s, c, QStringLiteral("delete from %1 where NUMINT = :N").arg(tabela), numint);
    if (transacao)
        transacao->commit();
}

// Accepts the name in any case and with blanks around it, so ' docpag ' becomes DOCPAG. The result
// is placed in the SQL text by lerAdiantamento, which is why anything but the two known tables
// throws, while null just gives no value.
std::optional<QString> tabelaDoAdiantamento(const QVariant &v, const char *funcao)
{
    if (v.isNull())
        return std::nullopt;
    const QString t = v.toString().trimmed().toUpper();
    if (t != u"DOCPAG" && t != u"DOCREC")
        throw db::Error(QStringLiteral("%1: tabela inválida '%2'").arg(QLatin1String(funcao), v.toString()));
    return t;
}

// The advance's value, what instalments drew on it and whether it was written off; empty
// when the number names no document of that side.
struct Adiantamento {
    // Both amounts are kept as read; rounding to cents is done once, on the difference, by the
    // functions that use them.
    double Valor = 0, Usado = 0;
    bool Baixado = false;
};

// Reads the advance from its table and then sums the instalments of the same side that name it.
// With a VALOR of 1000 and instalments of 300 and 250 drawing on it, Usado is 550.
std::optional<Adiantamento> lerAdiantamento(db::FunctionCall &chamada, const char *funcao)
{
    const std::optional<QString> tabela = tabelaDoAdiantamento(chamada.arguments.value(0), funcao);
    const QVariant numint = chamada.arguments.value(1);
    // The table name has been checked by now, so a wrong name is an error even when the number is
    // null.
    if (!tabela || numint.isNull() || !chamada.connection)
        return std::nullopt;
    db::Session &s = chamada.session;
    const db::Rowset d = s.queryNative(*chamada.connection,
                                       QStringLiteral("SELECT coalesce(VALOR, 0), upper(trim(coalesce(SITADT, 'N'))) FROM %1 WHERE NUMINT = ?1").arg(*tabela),
                                       {numint});
    if (d.rows.empty())
        return std::nullopt;
    Adiantamento a;
    a.Valor = d.rows.front().value(0).toDouble();
    a.Baixado = d.rows.front().value(1).toString() == u"B";
    // A sum over no rows is null in SQL; coalesce makes an advance nobody has drawn on count as 0
    // used.
    const db::Rowset u = s.queryNative(*chamada.connection,
                                       QStringLiteral("SELECT coalesce(sum(VALOR), 0) FROM %1VC WHERE NUMADT = ?1").arg(*tabela), {numint});
    a.Usado = u.rows.empty() ? 0 : u.rows.front().value(0).toDouble();
    return a;
}

// Removes the binary residue of a subtraction: 1000 - 999.9 comes out slightly above 0.1 and is
// returned as 0.1.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

}

void RegistrarProcedimentosDeExclusao()
{
    static std::once_flag feito;
    // The flag makes repeated calls harmless: the registrations run once per process, even when
    // threads call at the same time.
    std::call_once(feito, [] {
        // The registered name must agree with the one excluirDocumento builds from the table for
        // its error messages.
        db::registerProcedure(QStringLiteral("ExcluirDocpag"), [](db::ProcedureCall &c) { excluirDocumento(c, QStringLiteral("DOCPAG")); });
        db::registerProcedure(QStringLiteral("ExcluirDocrec"), [](db::ProcedureCall &c) { excluirDocumento(c, QStringLiteral("DOCREC")); });
    });
}

void RegistrarFuncoesDosAdiantamentos()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // The two functions complement each other on the same reading. An advance of 1000 with 550
        // used gives 450 here and 0 from the other while it is open; once written off it gives 0
        // here and 450 there.
        db::registerScalarFunction(QStringLiteral("ObterSaldoAdiantamento"), 2, [](db::FunctionCall &c) -> QVariant {
            const std::optional<Adiantamento> a = lerAdiantamento(c, "ObterSaldoAdiantamento");
            if (!a)
                return {};
            return a->Baixado ? 0.0 : centavos(a->Valor - a->Usado);
        });
        db::registerScalarFunction(QStringLiteral("ObterSaldoBaixaAdiantamento"), 2, [](db::FunctionCall &c) -> QVariant {
            const std::optional<Adiantamento> a = lerAdiantamento(c, "ObterSaldoBaixaAdiantamento");
            if (!a)
                return {};
            return a->Baixado ? centavos(a->Valor - a->Usado) : 0.0;
        });
    });
}

}
