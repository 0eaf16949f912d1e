#include "Repositorio/core/Conexao.h"

#include "platform/db/ConnectionString.h"

#include <QStringList>

namespace {
bool chaveDeSenha(const QString &chave)
{
    return chave.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0
        || chave.compare(QLatin1String("Pwd"), Qt::CaseInsensitive) == 0;
}
}

void DefinirValorConexao(QString &conexao, const QString &chave, const QString &valor)
{
    const bool remover = valor == QLatin1String("Remover") && !chaveDeSenha(chave);
    QStringList resultado;
    bool achou = false;
    for (const db::ConnectionString::Item &item : db::ConnectionString::split(conexao)) {
        if (!achou && item.key == chave) {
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
        if (item.key == chave)
            return item.value;
    return {};
}

QString MotivoSenhaRecusada(const QString &senha)
{
    return db::ConnectionString::passwordRefusal(senha);
}
