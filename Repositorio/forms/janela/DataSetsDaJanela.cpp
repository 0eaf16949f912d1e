/*
 * Gathers a window's datasets from three independent sources, one after the other, and finds one
 * by name in that combined list.
 */
#include "Repositorio/forms/janela/DataSetsDaJanela.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/script/DonoDeDataSets.h"
#include "platform/db/Dataset.h"

QList<db::Dataset *> ObterDataSetsDaJanela(const QObject *janela)
{
    QList<db::Dataset *> dataSets;
    if (!janela)
        return dataSets;
    if (auto *edicao = qobject_cast<const TEdicaoBase *>(janela))
        for (db::Dataset *d : edicao->DataSetsDaJanela())
            dataSets << d;
    // A cross cast: the window may implement this interface beside its QObject base.
    if (auto *dono = dynamic_cast<TDonoDeDataSets *>(const_cast<QObject *>(janela)))
        dataSets << dono->DataSetsDoScript();
    if (GanchosLog().dataSetsDoComponente)
        dataSets << GanchosLog().dataSetsDoComponente(janela);
    return dataSets;
}

db::Dataset *ObterDataSetDaJanelaPorNome(const QObject *janela, const QString &nome)
{
    if (nome.isEmpty())
        return nullptr;
    // Null entries are skipped; if two share a name, the earlier source wins.
    for (db::Dataset *d : ObterDataSetsDaJanela(janela))
        if (d && d->name().compare(nome, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}
