/*
 * Keeps a form's detached event handlers in one child object, which later calls find again by its
 * object name.
 */
#include "Repositorio/core/ListEvDoForm.h"

namespace {
const QString kNome = QStringLiteral("__ListEvDoForm__");
}

TListEvDoForm::TListEvDoForm(QObject *form) : QObject(form) { setObjectName(kNome); }

void TListEvDoForm::Acrescentar(TipoNo tipo, const void *alvo, std::shared_ptr<const void> manipulador)
{
    nos_.push_back({tipo, alvo, std::move(manipulador)});
}

std::optional<std::shared_ptr<const void>> TListEvDoForm::Retirar(TipoNo tipo, const void *alvo)
{
    for (auto it = nos_.begin(); it != nos_.end(); ++it)
        if (it->tipo == tipo && it->alvo == alvo) {
            // Moved out before erase destroys the node.
            auto manipulador = std::move(it->manipulador);
            nos_.erase(it);
            return manipulador;
        }
    return std::nullopt;
}

TListEvDoForm *ObterListaEventosDoForm(QObject *form)
{
    if (!form)
        return nullptr;
    // The class has no Q_OBJECT macro, so the search goes by QObject and name; a child of another
    // class with this name counts as no list.
    return dynamic_cast<TListEvDoForm *>(form->findChild<QObject *>(kNome, Qt::FindDirectChildrenOnly));
}

TListEvDoForm *ObterOuCriarListaEventosDoForm(QObject *form)
{
    if (!form)
        return nullptr;
    if (TListEvDoForm *lista = ObterListaEventosDoForm(form))
        return lista;
    return new TListEvDoForm(form);
}
