/*
 * Resolves the first start parameter to a dataset and keeps a pointer to it. The text form
 * searches by name in the window above this object, while the variant form takes the pointer
 * directly; both meet in AssinalarDataSet(), which stores it or raises the error. An empty first
 * parameter returns earlier and leaves the dataset unset.
 */
#include "Repositorio/forms/EdicaoComConsulta.h"

#include "Repositorio/core/Log.h"
#include "platform/db/Dataset.h"

#include <QWidget>

namespace {

const char *const kSemDataSet = "DataSet não informada para o objeto 'TFieldConsulta'";

// Climbs from the parent, passing over parents that are not widgets, and returns the top-level
// window of the first widget found. Without one the result is null, and a dataset name cannot be
// resolved.
QWidget *JanelaDoObjeto(const QObject *objeto)
{
    for (QObject *p = objeto->parent(); p; p = p->parent())
        if (auto *w = qobject_cast<QWidget *>(p))
            return w->window();
    return nullptr;
}

}

QString TEdicaoComConsulta::ObterTipo() const { return QStringLiteral("TEdicaoComConsulta"); }

void TEdicaoComConsulta::Iniciar(const QStringList &parametros)
{
    TObjetoAgregado::Iniciar(parametros);
    const QString nome = parametros.value(0).trimmed();
    if (nome.isEmpty())
        return;
    db::Dataset *achado = nullptr;
    bool ehObjeto = false;
    if (QWidget *janela = JanelaDoObjeto(this)) {
        // The list comes from a hook that may not be installed. The loop does not stop at a match,
        // so with equal names the last one wins.
        if (GanchosLog().dataSetsDoComponente)
            for (db::Dataset *d : GanchosLog().dataSetsDoComponente(janela))
                if (d && d->name().compare(nome, Qt::CaseInsensitive) == 0)
                    achado = d;
        // True when the name belongs to something in the window, dataset or not. The child search
        // respects case, unlike the other two comparisons.
        ehObjeto = achado || janela->objectName().compare(nome, Qt::CaseInsensitive) == 0
                   || janela->findChild<QObject *>(nome);
    }
    AssinalarDataSet(achado, ehObjeto);
}

void TEdicaoComConsulta::Iniciar(const QVariantList &parametros)
{
    QStringList textos;
    // A value with no text form becomes an empty string, so the parameters after it keep their
    // positions.
    for (const QVariant &v : parametros)
        textos.append(v.canConvert<QString>() ? v.toString() : QString());
    TObjetoAgregado::Iniciar(textos);
    const QVariant primeiro = parametros.value(0);
    if (!primeiro.isValid() || primeiro.isNull() || (primeiro.canConvert<QString>() && primeiro.toString().isEmpty()))
        return;
    // The type must be exactly db::Dataset *. Any other value goes on with a null dataset and ends
    // in the error.
    if (primeiro.metaType() == QMetaType::fromType<db::Dataset *>()) {
        AssinalarDataSet(primeiro.value<db::Dataset *>(), true);
        return;
    }
    const bool ehObjeto = primeiro.metaType().flags().testFlag(QMetaType::PointerToQObject);
    AssinalarDataSet(nullptr, ehObjeto);
}

// The lines after the checks read the dataset's name, so they depend on LevantarErro() not
// returning. The object keeps the bare pointer and does not delete the dataset.
void TEdicaoComConsulta::AssinalarDataSet(db::Dataset *dataset, bool ehObjeto)
{
    if (!ehObjeto)
        LevantarErro(QString::fromUtf8(kSemDataSet));
    if (!dataset)
        LevantarErro(QString::fromUtf8(kSemDataSet));
    dataSet_ = dataset;
    AssinalarParametro(QStringLiteral("DataSet"), dataset->name(), nullptr);
}

void TEdicaoComConsulta::Acionar() {}
