/*
 * Turns the first argument of a TEdicaoComConsulta into a dataset and publishes it as the object's
 * DataSet parameter. Iniciar tells an object, a name and any other value apart, and leaves the
 * outcome to AssinalarDataSet, which records the dataset or raises the error. A name can be looked
 * up only when some parent of the object is a widget, since the search runs in that widget's
 * window.
 */
#include "Repositorio/forms/edicao/EdicaoComConsulta.h"

#include "Repositorio/core/Log.h"
#include "Repositorio/forms/janela/DataSetsDaJanela.h"
#include "platform/db/Dataset.h"

#include <QWidget>

namespace {

const char *const kSemDataSet = "DataSet não informada para o objeto 'TFieldConsulta'";

QWidget *JanelaDoObjeto(const QObject *objeto)
{
    for (QObject *p = objeto->parent(); p; p = p->parent())
        if (auto *w = qobject_cast<QWidget *>(p))
            return w->window();
    return nullptr;
}

}

QString TEdicaoComConsulta::ObterTipo() const { return QStringLiteral("TEdicaoComConsulta"); }

void TEdicaoComConsulta::Iniciar(const TArgumentosDoObjeto &argumentos)
{
    TObjetoAgregado::Iniciar(argumentos);
    const QVariant &primeiro = argumentos[0];
    // Text made only of blanks counts as no argument: dataSet_ stays as it was and no parameter is
    // recorded.
    if (!primeiro.isValid() || primeiro.isNull() || (primeiro.typeId() == QMetaType::QString && primeiro.toString().trimmed().isEmpty()))
        return;
    const TObjetoDoParametro objeto = TObjetoDoParametro::DoVariant(primeiro);
    if (!objeto.Vazio()) {
        AssinalarDataSet(objeto.DataSet(), true);
        return;
    }
    if (primeiro.typeId() != QMetaType::QString) {
        AssinalarDataSet(nullptr, false);
        return;
    }
    // A name: the window's dataset of that name, or else some other component of it.
    const QString nome = primeiro.toString().trimmed();
    db::Dataset *achado = nullptr;
    bool ehObjeto = false;
    if (QWidget *janela = JanelaDoObjeto(this)) {
        achado = ObterDataSetDaJanelaPorNome(janela, nome);
        ehObjeto = achado || janela->objectName().compare(nome, Qt::CaseInsensitive) == 0
                   || janela->findChild<QObject *>(nome);
    }
    AssinalarDataSet(achado, ehObjeto);
}

// The checks come first because dataset->name() below needs a dataset; an object that is no
// dataset gets the same message as an unknown name.
void TEdicaoComConsulta::AssinalarDataSet(db::Dataset *dataset, bool ehObjeto)
{
    if (!ehObjeto)
        LevantarErro(QString::fromUtf8(kSemDataSet));
    if (!dataset)
        LevantarErro(QString::fromUtf8(kSemDataSet));
    dataSet_ = dataset;
    AssinalarParametro(QStringLiteral("DataSet"), dataset->name(), TObjetoDoParametro(dataset));
}

void TEdicaoComConsulta::Acionar(bool) {}
