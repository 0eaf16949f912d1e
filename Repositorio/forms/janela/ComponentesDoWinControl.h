#pragma once
#include "platform/settings/FormStorage.h"
#include "platform/ui/Placement.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
namespace settings {
class RegistryStorage;
}
namespace ui {
class InspectorGrid;
}

// "Componentes": the controls inside a control as a tree, through the windowed ones, each node
// "<name> [<class>]" ("[<class>]" for an unnamed one), fully expanded; the node selected shows
// its control's properties in a read-only inspector. Freed when closed.
class TComponentesDoWinControl : public QWidget {
    Q_OBJECT
public:
    TComponentesDoWinControl(QWidget *dono, QWidget *controle);
    ~TComponentesDoWinControl() override;

    // The control a node stands for; null once it is gone.
    QWidget *ControleDoNo(QTreeWidgetItem *no) const;

    QTreeWidget *tvwComponentes = nullptr;
    ui::InspectorGrid *Inspetor = nullptr;
    QSplitter *Divisor = nullptr;
    settings::FormStorage Memoria;
    ui::FormPlacement Posicionamento;

protected:
    void closeEvent(QCloseEvent *evento) override;
    void showEvent(QShowEvent *evento) override;

private:
    void Acrescentar(QTreeWidgetItem *pai, QWidget *conteiner);
    void MostrarNoInspetor();

    QHash<QTreeWidgetItem *, QPointer<QWidget>> controles_;
    std::shared_ptr<settings::RegistryStorage> registro_;
};

// Shows the structure browser of `controle`, owned by `dono`, through MostrarForm.
void ConsultarEstrutura(QWidget *dono, QWidget *controle);
