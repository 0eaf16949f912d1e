/*
 * Builds and inspects pieces of SQL text: bracketed names, literals and the ORDER BY of a
 * statement. FormatarValorSQL picks the literal form from a field's type and relies on the number
 * and text routines here, and on the connection's dialect for dates. Names go one of two ways:
 * QuotarIdentificador raises on anything but a plain name, while CitarIdentificadorSQL accepts a
 * qualified one and brackets its last part.
 */
#include "Repositorio/core/TextoSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Dataset.h"
#include "platform/db/FieldFormat.h"

namespace {

bool ehDelimitadorOrdem(QChar c)
{
    switch (c.unicode()) {
    case u' ': case u'=': case u'(': case u')': case u'[': case u']': case u'\t': case u'\r': case u'\n':
        return true;
    default:
        return false;
    }
}

QString semBrancosAFinal(const QString &s)
{
    // Only the end is trimmed; leading blanks belong to the value.
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].unicode() <= u' ')
        --n;
    return s.left(n);
}

}

QString QuotarIdentificador(const QString &nome)
{
    // Names may hold inner blanks ("Acesso livre a Contas") and a domain ("DOMINIO\ana"); brackets,
    // quotes, separators and control characters never reach a statement.
    bool valido = !nome.isEmpty() && (nome[0].isLetter() || nome[0] == u'_') && !nome.back().isSpace();
    // The first character was tested above by a stricter rule. A point or "#" is refused too, so
    // "dbo.Contas" raises.
    for (qsizetype i = 1; valido && i < nome.size(); ++i)
        valido = nome[i].isLetterOrNumber() || nome[i] == u'_' || nome[i] == u' ' || nome[i] == u'\\';
    // isLetterOrNumber also takes superscripts and other scripts' digits; only 0-9 are digits here.
    for (qsizetype i = 0; valido && i < nome.size(); ++i)
        if (nome[i].isNumber() && !(nome[i] >= u'0' && nome[i] <= u'9'))
            valido = false;
    if (!valido)
        throw EErro(QStringLiteral("'%1' não é um nome válido para um comando SQL").arg(nome));
    return u'[' + nome + u']';
}

QString TextoParaLiteralSQL(const QString &texto)
{
    QString r = texto;
    // The doubled quote keeps the text inside its literal: d'água becomes 'd''água'.
    r.replace(u'\'', QStringLiteral("''"));
    return u'\'' + r + u'\'';
}

QString NumeroParaLiteralSQL(const QString &texto)
{
    QString r = texto.trimmed();
    // A blank number counts as zero; it does not raise.
    if (r.isEmpty())
        return QStringLiteral("0");
    // "-12,5" becomes "-12.5", but "1.234,5" ends up with two points and raises: thousands
    // separators are not accepted.
    r.replace(u',', u'.');
    qsizetype i = r.startsWith(u'-') ? 1 : 0;
    int digitos = 0, pontos = 0;
    for (; i < r.size(); ++i) {
        if (r[i] >= u'0' && r[i] <= u'9')
            ++digitos;
        else if (r[i] == u'.' && pontos == 0)
            ++pontos;
        else
            break;
    }
    // Stopping early means a foreign character, such as a plus sign or an exponent; no digits
    // means a lone "-" or ".".
    if (i < r.size() || digitos == 0)
        throw EErro(QStringLiteral("'%1' não é um número válido").arg(texto.trimmed()));
    return r;
}

QString ObterCampoOrdenacao(const QString &sql)
{
    // The search runs on an upper-case copy, so the result is in upper case too: "order by [Nome]
    // desc" gives "NOME".
    const QString s = sql.toUpper();
    const qsizetype order = s.indexOf(QStringLiteral("ORDER"));
    if (order < 0)
        return {};
    const qsizetype by = s.indexOf(QStringLiteral("BY"), order + 5);
    if (by < 0)
        return {};
    qsizetype i = by + 2;
    while (i < s.size() && ehDelimitadorOrdem(s[i]))
        ++i;
    const qsizetype inicio = i;
    while (i < s.size() && !ehDelimitadorOrdem(s[i]))
        ++i;
    return s.mid(inicio, i - inicio);
}

namespace {
bool ehLetraDePalavra(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#'; }
}

QString RemoverOrderBy(const QString &sql)
{
    // The statement's own ORDER BY: a whole word, outside literals, names in brackets or
    // quotes, comments and sub-queries, so "Borderô" or a sub-query's order stay.
    int nivel = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[') {
            // A doubled quote inside a literal closes it and at once opens another, so the scan
            // still skips the whole literal.
            const QChar fim = c == u'[' ? QChar(u']') : c;
            for (++i; i < n && sql[i] != fim; ++i) {
            }
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype fim = sql.indexOf(QStringLiteral("*/"), i + 2);
            // Stops on the final "/", which the loop's own step then passes; a comment never
            // closed ends the scan.
            i = fim < 0 ? n : fim + 1;
        } else if (c == u'(') {
            // Only parentheses outside literals and comments count, so the ORDER BY of an OVER
            // (...) clause lies at level 1 and stays.
            ++nivel;
        } else if (c == u')') {
            --nivel;
        } else if (nivel == 0 && (i == 0 || !ehLetraDePalavra(sql[i - 1]))
                   && sql.mid(i, 5).compare(QLatin1String("ORDER"), Qt::CaseInsensitive) == 0
                   && (i + 5 >= n || !ehLetraDePalavra(sql[i + 5]))) {
            // Any run of blanks or line breaks may stand between the two words.
            qsizetype j = i + 5;
            while (j < n && sql[j].isSpace())
                ++j;
            if (sql.mid(j, 2).compare(QLatin1String("BY"), Qt::CaseInsensitive) == 0
                && (j + 2 >= n || !ehLetraDePalavra(sql[j + 2])))
                return sql.left(i);
        }
    }
    return sql;
}

QString CitarIdentificadorSQL(const QString &nome)
{
    // A name ending in a closing quote or bracket is taken as already quoted.
    if (nome.endsWith(u'"') || nome.endsWith(u']'))
        return nome;
    // Only the part after the last point is bracketed: "C.Nome" becomes "C.[Nome]".
    const qsizetype ponto = nome.lastIndexOf(u'.');
    // A closing bracket inside the name is doubled, so the name cannot end the brackets early.
    QString ultimo = nome.mid(ponto + 1);
    ultimo.replace(u']', QStringLiteral("]]"));
    return nome.left(ponto + 1) + u'[' + ultimo + u']';
}

QString FormatarValorSQL(const db::Dataset &dataset, const QString &campo, const QString &texto)
{
    const db::Field *f = dataset.findField(campo);
    if (!f)
        return texto;
    switch (f->dataType()) {
    case db::FieldType::Integer:
    case db::FieldType::Float:
    case db::FieldType::Currency:
    case db::FieldType::AutoInc:
        try {
            return NumeroParaLiteralSQL(texto);
        } catch (const EErro &) {
            // Raised again so that the message names the field as well as the text.
            throw EErro(QStringLiteral("'%1' não é um número válido para o campo %2").arg(texto.trimmed(), campo));
        }
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::DateTime: {
        // Text that is not a date becomes NULL, unlike a bad number, which raises.
        const QDateTime dt = db::parseDateTimeText(texto.trimmed());
        if (!dt.isValid())
            return QStringLiteral("NULL");
        // The date in the form the backend stores and compares dates in; a time field keeps
        // its time of day, which is all it holds.
        const db::Dialect &dialeto = dataset.connection() ? dataset.connection()->dialect() : db::sqliteDialect();
        if (f->dataType() == db::FieldType::Time)
            return dialeto.stringLiteral(dt.time().toString(QStringLiteral("HH:mm:ss")));
        // For a date-time field the time of day is dropped here as well.
        return dialeto.dateLiteral(dt.date());
    }
    default: {
        QString t = semBrancosAFinal(texto);
        // Cut to the field's size before quotes are doubled, so the limit counts the value's own
        // characters: size 5 turns "abcdefg" into 'abcde'.
        if (f->dataType() == db::FieldType::String && f->size() > 0)
            t.truncate(f->size());
        return TextoParaLiteralSQL(t);
    }
    }
}
