#pragma once
#include "platform/settings/FormStorage.h"
#include "platform/ui/Placement.h"

#include <QObject>
#include <memory>

class QWidget;
namespace settings {
class RegistryStorage;
}

// The placement of a window kept in the registry under its name, as the other windows keep
// theirs: restored when it is first shown, stored whenever it closes or hides. Made as a child
// of the window once its name is set.
class TPosicaoGuardada : public QObject {
    Q_OBJECT

public:
    explicit TPosicaoGuardada(QWidget *janela);
    ~TPosicaoGuardada() override;

    settings::FormStorage Memoria;
    ui::FormPlacement Posicionamento;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *janela_;
    std::shared_ptr<settings::RegistryStorage> registro_;
    bool restaurada_ = false;
};
