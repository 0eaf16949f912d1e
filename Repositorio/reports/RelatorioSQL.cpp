/*
 * Binds the values typed for a report to the parameters of a query. For each definition row the
 * name finds the query's parameter, the type letter picks the conversion, and the text is looked
 * up by name in the list of values; the result, or a NULL of the right type, is then stored. Text
 * that cannot be converted ends in an EErro naming the parameter.
 */
#include "Repositorio/reports/RelatorioSQL.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Texto.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QDateTime>
#include <cmath>
#include <QLocale>

namespace {

[[noreturn]] void valorInvalido(const QString &nome, const QString &valor)
{
    throw EErro(QStringLiteral("Valor inválido para o parâmetro '%1': %2").arg(nome, valor));
}

// Numbers as the operator types them ("1.500,5"); a plain "1.5" is read with a decimal point.
double numero(const QString &nome, const QString &valor)
{
    bool ok = false;
    // The Brazilian reading goes first and wins where both fit: "1.500" is 1500, not 1.5.
    double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(valor, &ok);
    if (!ok)
        v = QLocale::c().toDouble(valor, &ok);
    if (!ok)
        valorInvalido(nome, valor);
    return v;
}

QDateTime dataHora(const QString &nome, const QString &valor)
{
    // A format must match the whole text. Those without an hour give the start of the day:
    // 05/03/2024 is 5 March at midnight.
    for (const char *formato : {"dd/MM/yyyy", "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "yyyy-MM-dd",
                                "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss"}) {
        const QString f = QString::fromLatin1(formato);
        if (f.contains(u'H')) {
            const QDateTime d = QDateTime::fromString(valor, f);
            if (d.isValid())
                return d;
        } else if (const QDate d = QDate::fromString(valor, f); d.isValid()) {
            return d.startOfDay();
        }
    }
    valorInvalido(nome, valor);
}

struct ValorTipado {
    db::FieldType tipo;
    QVariant valor;
};

ValorTipado tipar(const QString &nome, const QString &tipo, bool like, const QString &texto)
{
    // Character values keep their spaces; for other types blanks alone count as empty and become
    // NULL.
    const QString valor = tipo == u"C" || tipo.isEmpty() ? texto : texto.trimmed();
    if (tipo == u"I") {
        if (valor.isEmpty())
            return {db::FieldType::Integer, QVariant()};
        const double n = numero(nome, valor);
        // "1.500" passes as 1500, while "1,5" is refused rather than rounded.
        if (n != std::floor(n))
            valorInvalido(nome, valor);
        return {db::FieldType::Integer, QVariant(qlonglong(n))};
    }
    if (tipo == u"N")
        return {db::FieldType::Float, valor.isEmpty() ? QVariant() : QVariant(numero(nome, valor))};
    if (tipo == u"D")
        return {db::FieldType::DateTime, valor.isEmpty() ? QVariant() : QVariant(dataHora(nome, valor))};
    // Like only widens a value that was given: an empty one stays NULL, never "%%".
    if (valor.isEmpty())
        return {db::FieldType::String, QVariant()};
    return {db::FieldType::String, QVariant(like ? u'%' + valor + u'%' : valor)};
}

}

void AtribuirParametrosDoRelger(db::Dataset &comando, db::Dataset &parametros, const QString &valores)
{
    if (!parametros.isActive())
        return;
    // The rows are walked with their controls off and left where they stood.
    const db::Bookmark onde = parametros.bookmark();
    parametros.disableControls();
    // A destructor does the restoring because tipar may throw in mid-loop; the position is put
    // back before the controls are enabled, so they do not see the walk.
    struct Restaurar {
        db::Dataset &d;
        db::Bookmark b;
        ~Restaurar()
        {
            if (d.bookmarkValid(b))
                d.gotoBookmark(b);
            d.enableControls();
        }
    } restaurar{parametros, onde};
    parametros.first();
    while (!parametros.eof()) {
        const QString nome = parametros.fieldByName(QStringLiteral("Nome")).asString().trimmed();
        const QString tipo = parametros.fieldByName(QStringLiteral("Tipo")).asString().trimmed().toUpper();
        const bool like = tipo == u"C" && parametros.fieldByName(QStringLiteral("Like")).asString().trimmed() == u"S";
        if (!nome.isEmpty()) {
            bool existe = false;
            for (db::Param &p : comando.params())
                existe = existe || p.name().compare(nome, Qt::CaseInsensitive) == 0;
            // A row the query has no parameter for is skipped before conversion, so bad text there
            // raises no error.
            if (existe) {
                const ValorTipado v = tipar(nome, tipo, like, ObterValorDeParametro(nome, valores));
                // The loop does not stop at the first match: if the list holds a name twice, both
                // get the value.
                for (db::Param &p : comando.params())
                    if (p.name().compare(nome, Qt::CaseInsensitive) == 0) {
                        p.setDirection(db::ParamDirection::Input);
                        p.setType(v.tipo);
                        p.setValue(v.valor);
                    }
            }
        }
        parametros.next();
    }
}
