#include "Repositorio/core/Conexao.h"

#include "platform/db/ConnectionString.h"

#include <QStringList>
#include <utility>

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

QString ConexaoGeralNaPastaDaEmpresa(const QString &geral, const QString &empresa)
{
    const db::ConnectionString g(geral), e(empresa);
    if (!g.isSqlite() || !e.isSqlite())
        return geral;
    const QString pasta = db::ConnectionString::item(QStringLiteral("Data Source"), e.dataSource());
    QStringList itens;
    bool posta = false;
    for (const db::ConnectionString::Item &item : db::ConnectionString::split(geral)) {
        if (item.key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) != 0)
            itens << item.text;
        else if (!std::exchange(posta, true))
            itens << pasta;
    }
    if (!posta)
        itens << pasta;
    return itens.join(u';');
}
