/*
 * Names field types for the expression editors and checks an expression by running it once on
 * sample values. The type names matter beyond display: their first three letters choose the sample
 * each variable gets, and the code of the computed result is what the caller receives.
 */
#include "Repositorio/custom/ValidacaoDeExpressao.h"

#include "Repositorio/script/Compilador.h"
#include "platform/pascal/Value.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

QString ObterNomeDoTipoDeCampo(db::FieldType tipo)
{
    using T = db::FieldType;
    switch (tipo) {
    case T::String:
    case T::WideString:
        return QStringLiteral("Caracter");
    case T::SmallInt:
    case T::Integer:
    case T::Word:
    case T::LargeInt:
    case T::AutoInc:
        return QStringLiteral("Inteiro");
    // A decimal column of the server reaches us as BCD or currency: a number all the same.
    case T::Float:
    case T::Currency:
    case T::BCD:
        return QString::fromUtf8("Numérico");
    case T::Date:
    case T::Time:
    case T::DateTime:
    case T::TimeStamp:
        return QStringLiteral("Data");
    case T::Memo:
    case T::WideMemo:
        return QStringLiteral("Texto");
    case T::Blob:
    case T::Bytes:
        return QStringLiteral("Blob");
    case T::Boolean:
        return QString::fromUtf8("Lógico");
    // Unknown leaves the switch and gets the empty name.
    case T::Unknown:
        break;
    }
    return {};
}

int CodigoDoTipoVariant(const QVariant &valor)
{
    return pascal::Value::fromVariant(valor).varType();
}

namespace {

QVariant ValorDeAmostraDoTipo(const QString &tipo)
{
    // Three letters stop before the accent of "Numérico", and "Texto" or "Lógico" fall through to
    // the text sample.
    const QString prefixo = tipo.left(3);
    if (prefixo == u"Num")
        return 1.0;
    if (prefixo == u"Int")
        return 1;
    if (prefixo == u"Dat")
        return QDateTime(QDate::currentDate(), QTime(0, 0));
    return QStringLiteral("X");
}

}

int ValidarExpressaoComVariaveis(const QString &expressao, const TVariaveisDeExpressao &variaveis)
{
    if (expressao.trimmed().isEmpty())
        return 1;
    QString copia = expressao;
    // Each bracket is tested on its own: "A+B" becomes "[A+B]", while "[A]+[B]" already starts and
    // ends with one and stays as it is.
    if (!copia.startsWith(u'['))
        copia.prepend(u'[');
    if (!copia.endsWith(u']'))
        copia.append(u']');
    TCompilador compilador;
    for (const TVariavelDeExpressao &v : variaveis)
        compilador.DefinirVariavel(v.nome, ValorDeAmostraDoTipo(v.tipo));
    return CodigoDoTipoVariant(compilador.Calcular(copia));
}
