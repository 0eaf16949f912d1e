/*
 * Edits and reads OLE DB connection strings by splitting them into items, matching item names and
 * joining the items again with ";". Items that are not the target go back by their original text,
 * so their spelling and quoting survive an edit. The general database's string is rebuilt the same
 * way, with its location items taken from the company's string.
 */
#include "Repositorio/core/Conexao.h"

#include "platform/db/ConnectionString.h"

#include <QStringList>
#include <utility>

namespace {
// Covers both spellings of the password key in any case, wider than the case-sensitive key match,
// so a password "Remover" is stored and not taken as a removal.
bool chaveDeSenha(const QString &chave)
{
    return chave.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0
        || chave.compare(QLatin1String("Pwd"), Qt::CaseInsensitive) == 0;
}

// The name of an item is the text before its "=" as it stands, blanks and case included.
QString nomeDoItem(const db::ConnectionString::Item &item)
{
    const qsizetype igual = item.text.indexOf(u'=');
    return igual < 0 ? item.text : item.text.left(igual);
}

// A quoted value loses only its quotes; any other keeps its blanks.
QString valorDoItem(const db::ConnectionString::Item &item)
{
    if (item.quoted)
        return item.value;
    const qsizetype igual = item.text.indexOf(u'=');
    return igual < 0 ? QString() : item.text.mid(igual + 1);
}
}

void DefinirValorConexao(QString &conexao, const QString &chave, const QString &valor)
{
    const bool remover = valor == QLatin1String("Remover") && !chaveDeSenha(chave);
    QStringList resultado;
    bool achou = false;
    for (const db::ConnectionString::Item &item : db::ConnectionString::split(conexao)) {
        // Just the first item of that name is replaced or removed, in its own place; a later
        // duplicate stays as it was.
        if (!achou && nomeDoItem(item) == chave) {
            achou = true;
            if (!remover)
                resultado << db::ConnectionString::item(chave, valor);
            continue;
        }
        resultado << item.text;
    }
    if (!achou && !remover)
        resultado << db::ConnectionString::item(chave, valor);
    conexao = resultado.join(u';');
}

QString ObterValorConexao(const QString &conexao, const QString &chave)
{
    for (const db::ConnectionString::Item &item : db::ConnectionString::split(conexao))
        if (nomeDoItem(item) == chave)
            return valorDoItem(item);
    return {};
}

QString MotivoSenhaRecusada(const QString &senha)
{
    return db::ConnectionString::passwordRefusal(senha);
}

QString ConexaoGeralNaPastaDaEmpresa(const QString &geral, const QString &empresa)
{
    const db::ConnectionString g(geral), e(empresa);
    auto postgres = [](const db::ConnectionString &c) {
        return c.provider().trimmed().compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0;
    };
    // the items that place the general database beside the company's; empty: left out
    QList<std::pair<QString, QString>> daEmpresa;
    // Both strings must have the same provider; a mixed pair falls to the last branch and the
    // general string returns unchanged.
    if (g.isSqlite() && e.isSqlite())
        daEmpresa = {{QStringLiteral("Data Source"), e.dataSource()}};
    else if (postgres(g) && postgres(e))
        daEmpresa = {{QStringLiteral("Data Source"), e.dataSource()},
                     {QStringLiteral("PostgreSQL Database"), e.value(QStringLiteral("PostgreSQL Database")).trimmed()}};
    else
        return geral;
    const bool sqlite = g.isSqlite();
    // An empty PostgreSQL database name drops the item, while SQLite's "Data Source" is written
    // even when empty.
    auto escrito = [&](const std::pair<QString, QString> &item) {
        return sqlite || !item.second.isEmpty() ? QStringList{db::ConnectionString::item(item.first, item.second)} : QStringList{};
    };
    QStringList itens;
    QList<bool> posto(daEmpresa.size(), false);
    for (const db::ConnectionString::Item &item : db::ConnectionString::split(geral)) {
        qsizetype qual = -1;
        for (qsizetype i = 0; i < daEmpresa.size(); ++i)
            if (item.key.compare(daEmpresa[i].first, Qt::CaseInsensitive) == 0)
                qual = i;
        // The exchange returns the old flag: the first match takes the company's value and a
        // repeated key is dropped, so no second "Data Source" can contradict it.
        if (qual < 0)
            itens << item.text;
        else if (!std::exchange(posto[qual], true))
            itens << escrito(daEmpresa[qual]);
    }
    // Location items the general string lacked are added at its end.
    for (qsizetype i = 0; i < daEmpresa.size(); ++i)
        if (!posto[i])
            itens << escrito(daEmpresa[i]);
    return itens.join(u';');
}
