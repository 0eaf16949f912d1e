#include "Repositorio/core/Conexao.h"

#include <QStringList>
#include <utility>

#include "platform/db/ConnectionString.h"

namespace {
QString nomeDoItem(const QString &item)
{
    const qsizetype igual = item.indexOf(u'=');
    return igual < 0 ? item : item.left(igual);
}
}

void DefinirValorConexao(QString &conexao, const QString &chave, const QString &valor)
{
    const bool remover = valor == QLatin1String("Remover");
    QStringList itens = conexao.split(u';', Qt::KeepEmptyParts);
    if (conexao.isEmpty())
        itens.clear();
    QStringList resultado;
    bool achou = false;
    for (const QString &item : itens) {
        if (!achou && nomeDoItem(item) == chave) {
            achou = true;
            if (!remover)
                resultado << chave + u'=' + valor;
            continue;
        }
        resultado << item;
    }
    if (!achou && !remover) {
        // A trailing ";" leaves an empty last item; the new key takes its place.
        if (!resultado.isEmpty() && resultado.last().isEmpty())
            resultado.removeLast();
        resultado << chave + u'=' + valor;
    }
    conexao = resultado.join(u';');
}

QString ObterValorConexao(const QString &conexao, const QString &chave)
{
    for (const QString &item : conexao.split(u';')) {
        const qsizetype igual = item.indexOf(u'=');
        if (nomeDoItem(item) == chave)
            return igual < 0 ? QString() : item.mid(igual + 1);
    }
    return {};
}

QString ConexaoGeralNaPastaDaEmpresa(const QString &geral, const QString &empresa)
{
    const db::ConnectionString g(geral), e(empresa);
    const auto sqlite = [](const db::ConnectionString &c) {
        return c.provider().trimmed().compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0;
    };
    if (!sqlite(g) || !sqlite(e))
        return geral;
    const auto ehPasta = [](const QString &item) {
        return nomeDoItem(item).trimmed().compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0;
    };
    QString pasta;
    for (const QString &item : empresa.split(u';'))
        if (ehPasta(item)) {
            pasta = item.mid(item.indexOf(u'=') + 1);
            break;
        }
    QStringList itens;
    bool posta = false;
    for (const QString &item : geral.split(u';')) {
        if (item.trimmed().isEmpty())
            continue;
        if (!ehPasta(item))
            itens << item;
        else if (!std::exchange(posta, true))
            itens << QStringLiteral("Data Source=") + pasta;
    }
    if (!posta)
        itens << QStringLiteral("Data Source=") + pasta;
    return itens.join(u';');
}
