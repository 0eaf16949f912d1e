/*
 * Opens a dataset or runs a statement with name and value pairs bound to its parameters, and reads
 * a column of the result as text.
 */
#include "Repositorio/custom/ConsultasDaCustomizacao.h"

#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

namespace consultas_da_customizacao {

std::unique_ptr<db::Dataset> Abrir(db::Connection &conexao, const QString &sql, const Valores &valores, bool somenteLeitura,
                                   const QString &nome)
{
    // The caller owns the dataset; an exception on the way frees it here.
    auto q = std::make_unique<db::Dataset>(nome);
    if (somenteLeitura)
        q->setLockType(db::LockType::ReadOnly);
    q->setConnection(&conexao);
    q->setSql(sql);
    // Bound after setSql, since the parameters belong to the statement, and before open, which
    // runs it.
    for (const auto &[n, valor] : valores)
        q->paramByName(n).setValue(valor);
    q->open();
    return q;
}

void Executar(db::Connection &conexao, const QString &sql, const Valores &valores)
{
    db::Params parametros;
    for (const auto &[nome, valor] : valores)
        parametros.add(db::Param(nome)).setValue(valor);
    conexao.execute(sql, parametros);
}

QString Texto(const db::Dataset &dados, const QString &coluna)
{
    const db::Field *f = dados.findField(coluna);
    return f && !f->isNull() ? f->asString() : QString();
}

}
