#pragma once
// Boxes built after their window take the place in the tab order they had when they were built
// with it: a new box joins the end of its window's focus chain.
#include <QList>
#include <QWidget>

// Puts the boxes that take the focus, in turn, right after `anterior`.
inline void ColocarNaTabulacaoApos(QWidget *anterior, const QList<QWidget *> &caixas)
{
    for (QWidget *w : caixas) {
        if (!anterior || w->focusPolicy() == Qt::NoFocus)
            continue;
        QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
}

// The box before `seguinte` in its window's focus chain that takes the focus; null when none.
inline QWidget *AnteriorNaTabulacao(QWidget *seguinte)
{
    for (QWidget *w = seguinte->previousInFocusChain(); w && w != seguinte; w = w->previousInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus && !w->focusProxy() && w->window() == seguinte->window())
            return w;
    return nullptr;
}
