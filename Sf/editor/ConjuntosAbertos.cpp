/*
 * Gives the tools that rewrite document rows a data set that is ready to use, and a way to empty
 * one.
 */
#include "Sf/editor/ConjuntosAbertos.h"

#include "Repositorio/core/Excecoes.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

namespace sf {

db::Dataset &ConjuntoAberto(TEdicaoDocFinanceiro &e, const char *componente)
{
    db::Dataset *d = e.Conjunto(QString::fromLatin1(componente));
    if (!d)
        throw EErro(QStringLiteral("Conjunto %1 não existe no editor").arg(QString::fromLatin1(componente)));
    if (!d->isActive())
        d->open();
    if (d->isEditing())
        d->post();
    return *d;
}

void RemoverTodasAsLinhas(db::Dataset &d)
{
    if (!d.isActive())
        d.open();
    d.first();
    // Tests for emptiness and not for the end of the set, so the loop finishes only when no row is
    // left.
    while (!d.isEmpty())
        d.remove();
}

} // namespace sf
