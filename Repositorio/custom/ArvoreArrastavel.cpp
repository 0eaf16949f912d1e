#include "Repositorio/custom/ArvoreArrastavel.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>

TArvoreArrastavel::TArvoreArrastavel(QWidget *pai, const QString &nome, Qt::DropAction acaoPadrao) : QTreeWidget(pai)
{
    setObjectName(nome);
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(acaoPadrao);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

void TArvoreArrastavel::mousePressEvent(QMouseEvent *evento)
{
    AntesDoClique(evento);
    if (evento->button() == Qt::RightButton)
        if (QTreeWidgetItem *no = itemAt(evento->position().toPoint()))
            setCurrentItem(no);
    QTreeWidget::mousePressEvent(evento);
}

void TArvoreArrastavel::dragEnterEvent(QDragEnterEvent *evento)
{
    if (evento->source() == this)
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void TArvoreArrastavel::dragMoveEvent(QDragMoveEvent *evento)
{
    if (evento->source() == this && PodeSoltarAqui(currentItem(), itemAt(evento->position().toPoint())))
        evento->acceptProposedAction();
    else
        evento->ignore();
}

void TArvoreArrastavel::dropEvent(QDropEvent *evento)
{
    QTreeWidgetItem *alvo = itemAt(evento->position().toPoint());
    QTreeWidgetItem *arrastado = currentItem();
    evento->setDropAction(Qt::IgnoreAction);
    evento->accept();
    if (evento->source() != this || !PodeSoltarAqui(arrastado, alvo))
        return;
    SoltarAqui(arrastado, alvo);
}
