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
    r.replace(u'\'', QStringLiteral("''"));
    return u'\'' + r + u'\'';
}

QString NumeroParaLiteralSQL(const QString &texto)
{
    QString r = texto.trimmed();
    if (r.isEmpty())
        return QStringLiteral("0");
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
    if (i < r.size() || digitos == 0)
        throw EErro(QStringLiteral("'%1' não é um número válido").arg(texto.trimmed()));
    return r;
}

QString ObterCampoOrdenacao(const QString &sql)
{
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

QString RemoverOrderBy(const QString &sql)
{
    const qsizetype order = sql.indexOf(QStringLiteral("ORDER"), 0, Qt::CaseInsensitive);
    return order < 0 ? sql : sql.left(order);
}

QString CitarIdentificadorSQL(const QString &nome)
{
    if (nome.endsWith(u'"') || nome.endsWith(u']'))
        return nome;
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
            throw EErro(QStringLiteral("'%1' não é um número válido para o campo %2").arg(texto.trimmed(), campo));
        }
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::DateTime: {
        const QDateTime dt = db::parseDateTimeText(texto.trimmed());
        if (!dt.isValid())
            return QStringLiteral("NULL");
        // The date in the form the backend stores and compares dates in.
        const db::Dialect &dialeto = dataset.connection() ? dataset.connection()->dialect() : db::sqliteDialect();
        return dialeto.dateLiteral(dt.date());
    }
    default: {
        QString t = semBrancosAFinal(texto);
        if (f->dataType() == db::FieldType::String && f->size() > 0)
            t.truncate(f->size());
        return TextoParaLiteralSQL(t);
    }
    }
}
