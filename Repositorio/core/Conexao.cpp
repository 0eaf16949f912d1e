#include "Repositorio/core/Conexao.h"

#include <QStringList>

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
