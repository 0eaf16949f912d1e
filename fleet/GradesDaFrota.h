#pragma once
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "platform/ui/DatasetGrid.h"

#include <QApplication>
#include <QPointer>

// Leaving a grid posts its pending row, as moving off the row does; a refused post is shown and
// the grid keeps the focus.
inline void GravarAoSairDaGrade(ui::DatasetGrid *grade, const QString &metodo)
{
    QPointer<ui::DatasetGrid> g(grade);
    QObject::connect(qApp, &QApplication::focusChanged, grade, [g, metodo](QWidget *antes, QWidget *depois) {
        if (!g || !antes || (antes != g && !g->isAncestorOf(antes)) || (depois && (depois == g || g->isAncestorOf(depois))))
            return;
        // an editor of the grid's own cells lives outside it: moving into one is not leaving
        if (depois && depois->parentWidget() == g->parentWidget() && depois->isHidden())
            return;
        ExecutarProtegido(g, metodo, [g] {
            if (g)
                GravarEdicaoGrade(*g);
        });
    });
}
