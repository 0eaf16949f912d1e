// ProximoDiaUtil and DiaUtilAnterior: the business day at or after (before) a date, skipping
// Saturdays, Sundays and the holidays of FERIADOS; FAdicionaDiasUteis: the date a number of
// business days after (before, when negative) a date.
#include "database/Procedimentos.h"
#include "database/procedures/CustoMedio.h"
#include "database/procedures/CustosDoProduto.h"
#include "database/procedures/FalhasDeNumeracao.h"
#include "database/procedures/Obras.h"
#include "database/procedures/Inventario.h"
#include "database/procedures/TipoDeRua.h"
#include "database/procedures/AutorizacaoPgto.h"
#include "database/procedures/ChaveNFe.h"
#include "database/procedures/Compras.h"
#include "database/procedures/Cobranca.h"
#include "database/procedures/Aniversario.h"
#include "database/procedures/Comissoes.h"
#include "database/procedures/CreditosDeClientes.h"
#include "database/procedures/ConsultasExternas.h"
#include "database/procedures/DocumentosFinanceiros.h"
#include "database/procedures/Estoque.h"
#include "database/procedures/FechamentoBancario.h"
#include "database/procedures/FluxoDeCaixa.h"
#include "database/procedures/Frota.h"
#include "database/procedures/ExclusaoDeDocumentos.h"
#include "database/procedures/Logins.h"
#include "database/procedures/PlanoDeContas.h"
#include "database/procedures/Contabilidade.h"
#include "database/procedures/IntercambioContabil.h"
#include "database/procedures/SaldosContabeis.h"
#include "database/procedures/SaldosDoDemonstrativo.h"
#include "database/procedures/UltimoValorCampo.h"
#include "database/procedures/VigenciasDosBens.h"
#include "database/procedures/PedidosDeVenda.h"
#include "database/procedures/PrecosDoOrcamento.h"
#include "database/procedures/RegrasFiscais.h"
#include "database/procedures/RegistroDeMovimentos.h"
#include "database/procedures/Saldos.h"
#include "database/procedures/SistemaServidor.h"

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/tsql/Functions.h"

#include <QDateTime>
#include <QSet>
#include <mutex>

namespace database {

namespace {

// Far more than any calendar of holidays needs; a runaway table stops here.
constexpr int kMaximoDeDias = 366 * 2;

// Reads a date from a date, a date with time, or text. Text is tried as ISO first and then as
// day/month/year, so "2024-03-05 10:20" and "05/03/2024" both give 5 March 2024. Anything else
// comes back as an invalid QDate, which the callers must test before using it.
QDate dataDe(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // The cut to ten characters drops a time that follows the date, which would otherwise make the
    // day/month/year format fail.
    const QString texto = v.toString().trimmed();
    QDate d = QDate::fromString(texto.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(texto.left(10), QStringLiteral("dd/MM/yyyy"));
    return d;
}

// The table FERIADOS of the caller's database, otherwise the plain name, which the engine
// looks up in the other databases of the session.
QString tabelaDeFeriados(db::Session &sessao, db::Connection &conexao, const QString &banco)
{
    // Both steps may find nothing, the schema of the database or the table in it, and then the
    // search goes on below instead of failing. The names are quoted here because they are pasted
    // into the SQL as they are.
    if (const auto schema = sessao.schemaOf(banco, conexao))
        if (const auto tabela = sessao.findObject(*schema, QStringLiteral("FERIADOS")))
            return sessao.dialect().quoteIdentifier(*schema) + u'.' + sessao.dialect().quoteIdentifier(*tabela);
    // PostgreSQL takes a bare name for a lower-case one: the table is looked up by name there
    if (sessao.dialect().name() == u"PostgreSQL")
        for (const QString &schema : sessao.searchOrder(conexao))
            if (const auto tabela = schema == u"pg_temp" ? std::nullopt : sessao.findObject(schema, QStringLiteral("FERIADOS")))
                return sessao.dialect().quoteIdentifier(schema) + u'.' + sessao.dialect().quoteIdentifier(*tabela);
    return QStringLiteral("FERIADOS");
}

// The query of one day: on SQLite dates are kept as ISO text, on PostgreSQL as timestamps
// under the names the schema spells. A fixed holiday matches on month and day in any year.
QString consultaDeFeriados(db::Session &sessao, const QString &tabela)
{
    // Any dialect but PostgreSQL takes this form. The first value is the whole date and the second
    // its month and day: for a row of 2010-12-25, substr(DATA, 6, 5) is 12-25, so a fixed one also
    // matches 2024-12-25. Only the presence of a row matters, hence LIMIT 1.
    if (sessao.dialect().name() != u"PostgreSQL")
        return QStringLiteral("SELECT 1 FROM %1 WHERE substr(DATA, 1, 10) = ?1 "
                              "OR (upper(Fixo) = 'S' AND substr(DATA, 6, 5) = ?2) LIMIT 1")
            .arg(tabela);
    // The cast to date drops the time of the timestamp, which would otherwise defeat the equality.
    // MM-DD pads with zeros just as the MM-dd text sent by Feriados::contem does.
    return QStringLiteral("SELECT 1 FROM %1 WHERE \"DATA\"::date = $1::date "
                          "OR (upper(\"Fixo\") = 'S' AND to_char(\"DATA\", 'MM-DD') = $2) LIMIT 1")
        .arg(tabela);
}

// Tells whether a day is a holiday, with the statement built once and run for each day asked. It
// keeps references to the session and the connection, so it must not outlive the call that created
// it.
class Feriados {
public:
    Feriados(db::Session &sessao, db::Connection &conexao, const QString &tabela)
        : sessao_(sessao), conexao_(conexao), sql_(consultaDeFeriados(sessao, tabela))
    {
    }

    // Each call is a query, so the callers test the weekday first and spend none on Saturdays and
    // Sundays.
    bool contem(const QDate &dia)
    {
        return !sessao_.queryNative(conexao_, sql_, {dia.toString(Qt::ISODate), dia.toString(QStringLiteral("MM-dd"))})
                    .rows.empty();
    }

private:
    db::Session &sessao_;
    db::Connection &conexao_;
    QString sql_;
};

// The day is tested before it is moved, so a business day is returned unchanged. From Saturday
// 2024-03-09, with no holidays around, a step of +1 passes Sunday and gives Monday 11, and a step
// of -1 gives Friday 8.
void diaUtil(db::ProcedureCall &chamada, int passo)
{
    const QVariant entrada = chamada.input(QStringLiteral("Data"));
    // Null or blank input is no error: the output is still set, to a null that keeps the date-time
    // type. Other text that cannot be read as a date throws below.
    if (entrada.isNull() || (entrada.typeId() == QMetaType::QString && entrada.toString().trimmed().isEmpty())) {
        chamada.outputs.insert(QStringLiteral("DataUtil"), QVariant(QMetaType::fromType<QDateTime>()));
        return;
    }
    QDate dia = dataDe(entrada);
    if (!dia.isValid())
        throw db::Error(QStringLiteral("Data inválida: '%1'").arg(entrada.toString()));

    db::Connection *conexao = chamada.session.current();
    if (!conexao)
        throw db::Error(QStringLiteral("Dias úteis: sem conexão com o banco de dados"));
    Feriados feriados(chamada.session, *conexao, tabelaDeFeriados(chamada.session, *conexao, chamada.database));
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so 6 and up is the weekend. The index
    // counts the moves already made.
    for (int i = 0; dia.dayOfWeek() >= 6 || feriados.contem(dia); ++i) {
        // Reached when the starting day and the 732 days after it in the walk were all refused.
        // The message reads the input again because the variable has moved away from it by then.
        if (i == kMaximoDeDias)
            throw db::Error(QStringLiteral("Não há dia útil perto de %1").arg(dataDe(entrada).toString(QStringLiteral("dd/MM/yyyy"))));
        dia = dia.addDays(passo);
    }
    chamada.outputs.insert(QStringLiteral("DataUtil"), QDateTime(dia, QTime(0, 0)));
}

// dbo.FAdicionaDiasUteis(data, dias): each day counted is a weekday that is no holiday; zero days
// give the date itself. Null in, null out.
QVariant adicionarDiasUteis(db::FunctionCall &f)
{
    // value() gives a null variant for a missing argument, so that case also ends in a null
    // result, as does a call without a connection.
    const QVariant entrada = f.arguments.value(0), dias = f.arguments.value(1);
    if (entrada.isNull() || dias.isNull() || !f.connection)
        return {};
    QDate dia = dataDe(entrada);
    if (!dia.isValid())
        throw db::Error(QStringLiteral("Data inválida: '%1'").arg(entrada.toString()));
    // The range is checked on both sides before the sign is removed further down, so the negation
    // cannot overflow.
    const qint64 quantos = dias.toLongLong();
    if (quantos > kMaximoDeDias || quantos < -kMaximoDeDias)
        throw db::Error(QStringLiteral("Dias úteis: %1 dias estão fora do calendário").arg(quantos));
    const int passo = quantos < 0 ? -1 : 1;
    // The holidays are looked up from the connection's own database here, while diaUtil starts
    // from the database named in its call.
    Feriados feriados(f.session, *f.connection, tabelaDeFeriados(f.session, *f.connection, f.connection->database()));
    int procurados = 0;
    // The walk moves first and counts afterwards, so the starting day is never counted: Friday
    // 2024-03-08 plus one day passes the weekend and gives Monday 11. With zero the loop does not
    // run, and even a Saturday is returned as it is.
    for (qint64 faltam = quantos < 0 ? -quantos : quantos; faltam > 0;) {
        // This limits calendar days, not business days. The largest request, 732 business days,
        // spans about 1025 calendar days before holidays, which fits under the 1464 allowed.
        if (++procurados > kMaximoDeDias * 2)
            throw db::Error(QStringLiteral("Não há dia útil perto de %1").arg(dia.toString(QStringLiteral("dd/MM/yyyy"))));
        dia = dia.addDays(passo);
        if (dia.dayOfWeek() < 6 && !feriados.contem(dia))
            --faltam;
    }
    return QDateTime(dia, QTime(0, 0));
}

}

// Lists the business days of a span in ascending order, both ends included. All holidays are read
// in one query, where Feriados would need one per weekday. An invalid or reversed span gives an
// empty list, not an error.
std::vector<QDate> DiasUteisDoPeriodo(db::Connection &conexao, const QDate &inicio, const QDate &fim)
{
    std::vector<QDate> dias;
    if (!inicio.isValid() || !fim.isValid() || fim < inicio)
        return dias;
    db::Session &sessao = conexao.session();
    const QString tabela = tabelaDeFeriados(sessao, conexao, conexao.database());
    // the span's dated holidays and every fixed one, as the one-day query matches them
    const QString sql = sessao.dialect().name() != u"PostgreSQL"
                            ? QStringLiteral("SELECT substr(DATA, 1, 10), upper(Fixo) FROM %1 "
                                             "WHERE (substr(DATA, 1, 10) >= ?1 AND substr(DATA, 1, 10) <= ?2) OR upper(Fixo) = 'S'")
                                  .arg(tabela)
                            : QStringLiteral("SELECT to_char(\"DATA\", 'YYYY-MM-DD'), upper(\"Fixo\") FROM %1 "
                                             "WHERE (\"DATA\"::date >= $1::date AND \"DATA\"::date <= $2::date) OR upper(\"Fixo\") = 'S'")
                                  .arg(tabela);
    // by day number and by month and day: a span of years is walked without a text per day
    QSet<qint64> datados;
    // The key is month times 100 plus day, so 25 December is 1225; a day never reaches 100, so two
    // dates cannot share a key.
    QSet<int> fixos;
    for (const QVariantList &linha : sessao.queryNative(conexao, sql, {inicio.toString(Qt::ISODate), fim.toString(Qt::ISODate)}).rows) {
        const QDate dia = QDate::fromString(linha.value(0).toString().left(10), Qt::ISODate);
        // A row whose date cannot be read is passed over and blocks no day.
        if (!dia.isValid())
            continue;
        // The year is dropped, so a fixed row dated 2010-12-25 removes that day from each year of
        // the span. One dated 29 February only takes effect in leap years.
        if (linha.value(1).toString().trimmed() == u"S")
            fixos.insert(dia.month() * 100 + dia.day());
        // Fixed rows come back from any year, so the span is tested again before the exact date is
        // kept.
        if (dia >= inicio && dia <= fim)
            datados.insert(dia.toJulianDay());
    }
    for (QDate d = inicio; d <= fim; d = d.addDays(1))
        if (d.dayOfWeek() < 6 && !datados.contains(d.toJulianDay()) && !fixos.contains(d.month() * 100 + d.day()))
            dias.push_back(d);
    return dias;
}

void RegistrarProcedimentos()
{
    // Repeated or simultaneous calls register everything once. If a registration throws, the flag
    // stays unset and the next call starts over from the first one.
    static std::once_flag feito;
    std::call_once(feito, [] {
        // The two procedures differ only in the direction of the step.
        db::registerProcedure(QStringLiteral("ProximoDiaUtil"), [](db::ProcedureCall &c) { diaUtil(c, +1); });
        db::registerProcedure(QStringLiteral("DiaUtilAnterior"), [](db::ProcedureCall &c) { diaUtil(c, -1); });
        db::registerScalarFunction(QStringLiteral("FAdicionaDiasUteis"), 2, adicionarDiasUteis);
        RegistrarProcedimentosDeLogin();
        RegistrarProcedimentosDoServidor();
        RegistrarConsultasExternas();
        RegistrarFuncaoBuscaAniversario();
        RegistrarFuncoesDoRegistroDeMovimentos();
        RegistrarProcedimentoDoFechamentoBancario();
        RegistrarFuncaoDacMod11NFe();
        RegistrarFuncoesDoPlanoDeContas();
        RegistrarFuncoesDaContabilidade();
        RegistrarFuncoesDoIntercambioContabil();
        RegistrarSaldosContabeis();
        RegistrarSaldosDoDemonstrativo();
        RegistrarFuncoesDasRegrasFiscais();
        // Among these is CalcularCustoMedio, which fills the CustoMedioLocal table that the cost
        // procedures registered by RegistrarProcedimentosDoEstoque read.
        RegistrarProcedimentosDosDocumentos();
        RegistrarFuncoesDasComissoes();
        RegistrarPrecosDoOrcamento();
        RegistrarProcedimentosDosPedidosDeVenda();
        RegistrarProcedimentosDeExclusao();
        RegistrarFuncoesDosAdiantamentos();
        RegistrarFuncoesDasListagens();
        RegistrarProcedimentosDasCompras();
        RegistrarProcedimentosDoEstoque();
        RegistrarAtualizacaoDoCustoMedio();
        RegistrarFuncoesDosCustosDoProduto();
        RegistrarFuncoesDosSaldos();
        RegistrarFuncoesDaCobranca();
        RegistrarProcedimentosDaAutorizacaoPgto();
        RegistrarFuncoesDosCreditosDeClientes();
        RegistrarFuncaoDoInventario();
        RegistrarFuncoesDaNumeracaoFiscal();
        RegistrarFuncaoTipoRua();
        RegistrarFuncoesDaFrota();
        RegistrarFuncoesDosBens();
        RegistrarFuncoesDoFluxoDeCaixa();
        RegistrarFuncoesDasObras();
    });
}

}
