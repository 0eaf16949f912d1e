#pragma once
// Headless checks of a window's geometry: every visible control inside its parent and every
// caption wholly readable.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace testsupport {

inline QString SemAtalho(QString texto)
{
    texto.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    texto.remove(u'&');
    texto.replace(u'\x01', u'&');
    return texto;
}

// The width a caption needs inside its control.
inline int LarguraNecessaria(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        if (l->wordWrap() || l->text().contains(u'<') || l->text().isEmpty())
            return 0;
        int maior = 0;
        for (const QString &linha : SemAtalho(l->text()).split(u'\n'))
            maior = std::max(maior, l->fontMetrics().horizontalAdvance(linha));
        return maior + l->margin() * 2 + l->indent() * (l->indent() > 0 ? 1 : 0);
    }
    if (auto *b = qobject_cast<const QPushButton *>(w)) {
        if (b->text().isEmpty())
            return 0;
        // The caption and the style's margins: the style's least width for a button is no cut.
        const QStyle *estilo = b->style();
        const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        return b->fontMetrics().horizontalAdvance(SemAtalho(b->text())) + icone
               + 2 * (estilo->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2
                      + estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b));
    }
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        if (b->text().isEmpty())
            return 0;
        return b->sizeHint().width();
    }
    return 0;
}

// Controls that lie outside their parent or whose caption is cut, one line each.
inline QStringList ControlesCortados(QWidget *janela)
{
    QStringList problemas;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(janela) || w->isWindow())
            continue;
        const QString nome = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (QWidget *pai = w->parentWidget(); pai && !pai->rect().contains(w->geometry()) && !pai->inherits("QAbstractScrollArea")
            && !pai->inherits("QScrollArea") && pai->objectName() != QLatin1String("qt_scrollarea_viewport"))
            problemas << QStringLiteral("%1 fora de %2: %3,%4 %5x%6 em %7x%8")
                             .arg(nome, pai->objectName())
                             .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                             .arg(pai->width()).arg(pai->height());
        if (const int necessaria = LarguraNecessaria(w); necessaria > w->width())
            problemas << QStringLiteral("%1 cortado: precisa de %2, tem %3").arg(nome).arg(necessaria).arg(w->width());
    }
    return problemas;
}

}
