#pragma once
#include <QTreeWidget>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMouseEvent;

// A customisation tree whose nodes are dragged only within it: a right click selects what it
// is on, a drop asks whether it may land and never moves a node by itself.
class TArvoreArrastavel : public QTreeWidget {
public:
    TArvoreArrastavel(QWidget *pai, const QString &nome, Qt::DropAction acaoPadrao);

protected:
    virtual bool PodeSoltarAqui(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo) = 0;
    virtual void SoltarAqui(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo) = 0;
    // What a press tells before the tree handles it (the keys held, say).
    virtual void AntesDoClique(QMouseEvent *) {}

    void mousePressEvent(QMouseEvent *evento) override;
    void dragEnterEvent(QDragEnterEvent *evento) override;
    void dragMoveEvent(QDragMoveEvent *evento) override;
    void dropEvent(QDropEvent *evento) override;
};
