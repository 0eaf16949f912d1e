/*
 * Finds the gaps and repeats in a branch's note numbering and tests whether a text holds anything
 * but digits. One query gathers the numbers issued, from DOCREC and from the DOCPAG documents
 * marked as issued by the company itself, keeping repeats. The program then counts each number and
 * walks them in ascending order, comparing each with the one before it. Both functions become
 * usable in SQL only after the registration at the end has run.
 */
#include "database/procedures/FalhasDeNumeracao.h"

#include "database/procedures/MomentoDoArgumento_p.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"

#include <map>
#include <mutex>

namespace database {

namespace {

// The numbers issued, each as often as it was used. The series is compared as three characters
// filled with zeros, so a longer one matches nothing.
const char *const kNumerosEmitidos = R"sql(select d.NUMDOC from DOCREC d left join LOCAL lo on lo.LOCAL = d.LOCAL
  left join LoteEnvioNFE n on n.ID_DadosNFE = coalesce(d.ID_DadosNFE, d.ID_DadosNFE20)
where d.NUMDOC is not null and lo.FILIAL = :Filial and d.CODDOC = :Coddoc
  and right('000' + coalesce(d.SERDOC, ''), 3) = right('000' + :Serie, 3) and len(coalesce(d.SERDOC, '')) <= 3
  and d.DATAEMI >= :Inicio and d.DATAEMI < :Fim
  and (:Emitidas <> 'S' or n.StatusInterno in ('5', '6', '7') or d.Tipo = 'NFE inutilizada')
union all
select d.NUMDOC from DOCPAG d left join LOCAL lo on lo.LOCAL = d.LOCAL
  left join LoteEnvioNFE n on n.ID_DadosNFE = coalesce(d.ID_DadosNFE, d.ID_DadosNFE20)
where d.NUMDOC is not null and d.[EmissãoNotaFiscal] = 'P' and lo.FILIAL = :Filial and d.CODDOC = :Coddoc
  and right('000' + coalesce(d.SERDOC, ''), 3) = right('000' + :Serie, 3) and len(coalesce(d.SERDOC, '')) <= 3
  and d.DATAEMI >= :Inicio and d.DATAEMI < :Fim
  and (:Emitidas <> 'S' or n.StatusInterno in ('5', '6', '7')))sql";

// Gaps wider than this are told as one row, so a typing slip in a number never lists millions.
constexpr qlonglong kMaiorIntervalo = 10000;

void ConstruirFalhas(db::TableFunctionCall &chamada)
{
    const QDateTime inicio = MomentoDoArgumento(chamada.argument(QStringLiteral("DataIni")));
    const QDateTime fim = MomentoDoArgumento(chamada.argument(QStringLiteral("DataFim")));
    const QString serie = chamada.argument(QStringLiteral("SERDOC")).toString().trimmed();
    // An unreadable date or a series longer than three characters gives an empty list and no
    // error; this comes before the connection test, so such a call does not fail for lack of a
    // connection either.
    if (!inicio.isValid() || !fim.isValid() || serie.size() > 3)
        return;
    if (!chamada.connection)
        throw db::Error(QStringLiteral("A lista das falhas de numeração está sem conexão com o banco de dados"));
    // The keys are in capitals because the lookup turns each parameter name to capitals first. The
    // period runs from midnight of the first day up to, but not including, midnight after the
    // last: for 1 to 31 January the limit is 1 February, so a note issued late on the 31st counts.
    const QVariantMap valores{{QStringLiteral("FILIAL"), chamada.argument(QStringLiteral("Filial")).toString().trimmed()},
                              {QStringLiteral("CODDOC"), chamada.argument(QStringLiteral("CODDOC")).toString().trimmed()},
                              {QStringLiteral("SERIE"), serie},
                              {QStringLiteral("EMITIDAS"), chamada.argument(QStringLiteral("Emitidas")).toString().trimmed().toUpper()},
                              {QStringLiteral("INICIO"), QDateTime(inicio.date(), QTime(0, 0))},
                              {QStringLiteral("FIM"), QDateTime(fim.date().addDays(1), QTime(0, 0))}};
    const db::Result r = chamada.session.execute(*chamada.connection, QString::fromUtf8(kNumerosEmitidos),
                                                 [&](const QString &nome) { return valores.value(nome.toUpper()); }, 0);
    // The map counts the uses of each number and keeps the numbers sorted, which the gap test
    // needs, since the query gives no order.
    std::map<qlonglong, int> usos;
    for (const QVariantList &l : r.rows)
        ++usos[l.value(0).toLongLong()];
    qlonglong anterior = 0;
    // The first number only sets the starting point; without this flag a series that begins at 500
    // would report 1 to 499 as missing.
    bool primeiro = true;
    for (const auto &[numero, vezes] : usos) {
        // For the numbers 5, 6, 6 and 9 the walk reports 6 as used twice, then 7 and 8 as missing.
        if (!primeiro && numero - anterior > 1) {
            // The count of missing numbers is the difference less one. After 1, a next number of
            // 10002 leaves 10000 missing, listed one by one; 10003 leaves 10001, told as one row
            // from 2 to 10002.
            if (numero - anterior - 1 > kMaiorIntervalo)
                chamada.rows.push_back({anterior + 1, QStringLiteral("Números não encontrados de %1 a %2").arg(anterior + 1).arg(numero - 1)});
            else
                for (qlonglong n = anterior + 1; n < numero; ++n)
                    chamada.rows.push_back({n, QString::fromUtf8("Número não encontrado")});
        }
        // Tested after the gap, so the rows come out in ascending order of number.
        if (vezes > 1)
            chamada.rows.push_back({numero, QString::fromUtf8("Número usado %1 vezes").arg(vezes)});
        anterior = numero;
        primeiro = false;
    }
}

}

void RegistrarFuncoesDaNumeracaoFiscal()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        // The parameter names are the ones ConstruirFalhas asks for, and the two columns follow
        // the order in which it fills each row.
        db::registerTableFunction({QStringLiteral("ListaFalhasNumeracao"),
                                   {QStringLiteral("Filial"), QStringLiteral("CODDOC"), QStringLiteral("SERDOC"), QStringLiteral("Emitidas"),
                                    QStringLiteral("DataIni"), QStringLiteral("DataFim")},
                                   {QString::fromUtf8("Número"), QStringLiteral("Erro")},
                                   {QStringLiteral("INT"), QStringLiteral("VARCHAR(100)")},
                                   ConstruirFalhas});
        // Only the characters 0 to 9 pass, so a sign, a blank or a point gives '1'. A null or
        // empty text has no character to object to and gives '0'. The answer is text, not a
        // number.
        db::registerScalarFunction(QStringLiteral("CaracterNaoNumerico"), 1, [](db::FunctionCall &f) -> QVariant {
            const QString t = f.arguments.value(0).toString();
            for (const QChar c : t)
                if (c < u'0' || c > u'9')
                    return QStringLiteral("1");
            return QStringLiteral("0");
        });
    });
}

}
