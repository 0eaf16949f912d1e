// ObterNUMPLC: plans follow one another by their first day (LCBA1Hdr.Data); the plan valid
// at a date is the last one that starts on or before it.
#include "database/procedures/PlanoDeContas.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Session.h"
#include "platform/db/TableFunctions.h"
#include "platform/db/tsql/Dates.h"
#include "database/procedures/DataDoValor_p.h"
#include "database/procedures/ConsultaComValores_p.h"

#include <QDateTime>
#include <cmath>
#include <mutex>
#include <optional>

namespace database {

namespace {

QVariant obterNumplc(db::FunctionCall &chamada)
{
    const QVariant &argumento = chamada.arguments.value(0);
    if (argumento.isNull())
        return {};
    const std::optional<QDateTime> data = DataDoValor(argumento);
    if (!data || !data->isValid())
        throw db::Error(QStringLiteral("ObterNUMPLC: data inválida"));
    if (!chamada.connection)
        return {};
    db::Session &sessao = chamada.session;
    // A database without plans has no plan valid at any date.
    bool existe = false;
    for (const QString &schema : sessao.searchOrder(*chamada.connection))
        existe = existe || sessao.findObject(schema, QStringLiteral("LCBA1Hdr"));
    if (!existe)
        return {};
    const db::Rowset r = sessao.queryNative(*chamada.connection,
                                            QStringLiteral("SELECT NUMPLC, Data FROM LCBA1Hdr WHERE NUMPLC IS NOT NULL AND Data IS NOT NULL"));
    std::optional<qint64> plano;
    QDateTime inicio;
    for (const QVariantList &linha : r.rows) {
        const std::optional<QDateTime> d = DataDoValor(linha.value(1));
        if (!d || !d->isValid() || *d > *data)
            continue;
        const qint64 numero = linha.value(0).toLongLong();
        // On the same first day the higher number wins, so the answer doesn't hang on row order.
        if (!plano || *d > inicio || (*d == inicio && numero > *plano)) {
            plano = numero;
            inicio = *d;
        }
    }
    return plano ? QVariant(qlonglong(*plano)) : QVariant();
}

// ListaCCeCat: a document's split by cost centre and category for a value.
double centavosDaLista(double v)
{
    return std::round(v * 100.0) / 100.0;
}

void listaCCeCat(db::TableFunctionCall &f);

std::optional<QDateTime> MomentoDaLista(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return DataDoValor(v);
}

// Without a document: the documents issued from the first day up to the second, that day left
// out (the callers pass the day after the last), not cancelled,
// each split as below for its value and kept to the lines of the one cost centre asked (none when
// it is empty); a payable's value out, negative. A receivable of kind 'Saída' moves stock, not
// revenue, and is left out.
void listaCCeCatDoPeriodo(db::TableFunctionCall &f)
{
    const std::optional<QDateTime> inicio = MomentoDaLista(f.argument(QStringLiteral("DataInicial")));
    const std::optional<QDateTime> fim = MomentoDaLista(f.argument(QStringLiteral("DataFinal")));
    const QString centro = f.argument(QStringLiteral("CentroDeCusto")).toString().trimmed();
    if (!inicio || !fim || !inicio->isValid() || !fim->isValid() || centro.isEmpty())
        return;
    const QVariantMap valores{{QStringLiteral("Centro"), centro}};
    for (const bool pagar : {false, true}) {
        const QString tabela = pagar ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC");
        const db::Result docs = ConsultarComValores(
            f.session, f.connection,
            QString::fromUtf8("select d.NUMINT, d.VALOR, d.DATAEMI from %1 d\n"
                              "where coalesce(d.SITPGTO, '') <> 'C'%2\n"
                              "  and exists (select 1 from %1CC c where c.NUMDOC = d.NUMINT and c.CONTACC = :Centro)\n"
                              "order by d.NUMINT")
                .arg(tabela, pagar ? QString() : QString::fromUtf8(" and coalesce(d.Tipo, '') <> 'Saída'")),
            valores, QStringLiteral("ListaCCeCat"));
        for (const QVariantList &d : docs.rows) {
            db::TableFunctionCall um{f.session, f.connection, {QVariant(), QVariant(), QVariant(), d.value(0), pagar ? QStringLiteral("P") : QStringLiteral("R"), d.value(1)}, {}};
            um.parameters = f.parameters;
            listaCCeCat(um);
            // the issue date read back as the engine keeps it, compared by its day
            const std::optional<QDateTime> data = MomentoDaLista(d.value(2));
            if (!data || !data->isValid() || data->date() < inicio->date() || data->date() >= fim->date())
                continue;
            for (QVariantList &l : um.rows) {
                if (l.value(1).toString().trimmed().compare(centro, Qt::CaseInsensitive) != 0)
                    continue;
                if (pagar)
                    l[2] = -l.value(2).toDouble();
                l[6] = pagar ? QStringLiteral("P") : QStringLiteral("R");
                l[7] = *data;
                f.rows.push_back(l);
            }
        }
    }
}

void listaCCeCat(db::TableFunctionCall &f)
{
    const QString lado = f.argument(QStringLiteral("Lado")).toString().trimmed().toUpper();
    const bool pagar = lado == u"P";
    const QVariant numint = f.argument(QStringLiteral("NUMINT"));
    const double valor = f.argument(QStringLiteral("Valor")).toDouble();
    const QString centro = f.argument(QStringLiteral("CentroDeCusto")).toString().trimmed();
    if (numint.isNull()) {
        listaCCeCatDoPeriodo(f);
        return;
    }
    const QString tabela = pagar ? QStringLiteral("DOCPAG") : QStringLiteral("DOCREC");
    const QVariantMap valores{{QStringLiteral("NUMINT"), numint.toInt()}, {QStringLiteral("Centro"), centro + u'%'}};
    db::Result r = ConsultarComValores(
        f.session, f.connection,
        QStringLiteral("select CONTACC, VALOR, CONTAEV, id, %1 from %2CC where NUMDOC = :NUMINT%3 order by id")
            .arg(pagar ? QStringLiteral("Obra") : QStringLiteral("null"), tabela,
                 centro.isEmpty() ? QString() : QStringLiteral(" and CONTACC like :Centro")),
        valores, QStringLiteral("ListaCCeCat"));
    if (r.rows.empty() && centro.isEmpty())
        r = ConsultarComValores(f.session, f.connection,
                                QStringLiteral("select null, VALOR, CONTAEV, id, null from %1EV where NUMDOC = :NUMINT order by id").arg(tabela),
                                valores, QStringLiteral("ListaCCeCat"));
    if (r.rows.empty()) {
        if (centro.isEmpty())
            f.rows.push_back({numint, QVariant(), valor, QVariant(), QVariant(), QVariant(), lado, QVariant()});
        return;
    }
    double soma = 0;
    for (const QVariantList &l : r.rows)
        soma += l.value(1).toDouble();
    double dado = 0;
    for (size_t i = 0; i < r.rows.size(); ++i) {
        const QVariantList &l = r.rows[i];
        // Rows that sum to nothing share the value evenly.
        double parte = std::abs(soma) > 0.0000004 ? centavosDaLista(valor * l.value(1).toDouble() / soma) : centavosDaLista(valor / double(r.rows.size()));
        if (i + 1 == r.rows.size())
            parte = centavosDaLista(valor - dado);
        dado += parte;
        f.rows.push_back({numint, l.value(0), parte, l.value(2), l.value(3), l.value(4), lado, QVariant()});
    }
}

}

void RegistrarFuncoesDoPlanoDeContas()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        db::registerScalarFunction(QStringLiteral("ObterNUMPLC"), 1, obterNumplc);
        db::registerTableFunction({QStringLiteral("ListaCCeCat"),
                                   {QStringLiteral("DataInicial"), QStringLiteral("DataFinal"), QStringLiteral("CentroDeCusto"),
                                    QStringLiteral("NUMINT"), QStringLiteral("Lado"), QStringLiteral("Valor")},
                                   {QStringLiteral("NUMINT"), QStringLiteral("CentroDeCusto"), QStringLiteral("VALOR"),
                                    QStringLiteral("Categoria"), QStringLiteral("ID"), QStringLiteral("Obra"),
                                    QStringLiteral("Tipo"), QStringLiteral("Data")},
                                   {QStringLiteral("INT"), QStringLiteral("VARCHAR(20)"), QStringLiteral("NUMERIC(15,2)"),
                                    QStringLiteral("VARCHAR(20)"), QStringLiteral("INT"), QStringLiteral("INT"),
                                    QStringLiteral("CHAR(1)"), QStringLiteral("DATETIME")},
                                   listaCCeCat});
    });
}

}
