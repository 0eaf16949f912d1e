#pragma once
// The customisation's yellow ($0000FFFF) over a control: its own background painted, a list's
// viewport too. The caller keeps what it had, to put it back.
#include <QAbstractScrollArea>
#include <QColor>
#include <QPalette>
#include <QWidget>

inline void PintarDeAmarelo(QWidget *controle)
{
    const QColor amarelo(255, 255, 0);
    QPalette paleta = controle->palette();
    paleta.setColor(controle->backgroundRole(), amarelo);
    paleta.setColor(QPalette::Window, amarelo);
    if (qobject_cast<QAbstractScrollArea *>(controle))
        paleta.setColor(QPalette::Base, amarelo);
    controle->setPalette(paleta);
    // painting its own background instead of the parent's, while yellow
    controle->setAutoFillBackground(true);
    controle->update();
}
