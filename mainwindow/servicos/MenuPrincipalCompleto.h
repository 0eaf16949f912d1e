#pragma once
#include "Repositorio/forms/janela/Janela.h"

class QTreeWidget;
class QTreeWidgetItem;

// Every menu of the main window in one tree: the shared menu with the selected system's items,
// and the menus of the other systems from the menu table, whatever the operator sees of them.
// A double click runs the item through the dispatcher, so the operator's right is checked.
class TMenuPrincipalCompleto : public TJanela {
    Q_OBJECT
public:
    explicit TMenuPrincipalCompleto(QWidget *dono);

    void MontarArvore();
    void tvMenuDblClick(QTreeWidgetItem *no);

    QTreeWidget *tvMenu = nullptr;

protected:
    void FormShow() override;
};
