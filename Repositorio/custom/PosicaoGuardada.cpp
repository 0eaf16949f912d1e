#include "Repositorio/custom/PosicaoGuardada.h"

#include "Repositorio/core/Registro.h"
#include "platform/settings/Storage.h"

#include <QEvent>
#include <QWidget>

TPosicaoGuardada::TPosicaoGuardada(QWidget *janela) : QObject(janela), Posicionamento(janela, Memoria), janela_(janela)
{
    Memoria.setFormName(janela->objectName());
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    registro_ = std::make_shared<settings::RegistryStorage>();
    ConfigurarMemoriaRegistro(Memoria, registro_);
    // The root follows the system and company database selected when the window opens.
    Posicionamento.beforeRestore = [this] { ConfigurarMemoriaRegistro(Memoria, registro_); };
    janela->installEventFilter(this);
}

TPosicaoGuardada::~TPosicaoGuardada() = default;

bool TPosicaoGuardada::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == janela_) {
        switch (evento->type()) {
        case QEvent::Show:
            if (!evento->spontaneous() && !restaurada_) {
                restaurada_ = true;
                Posicionamento.restore();
            }
            break;
        case QEvent::Close:
        case QEvent::Hide:
            // A dialog's OK or Cancel only hides it.
            if (!evento->spontaneous() && restaurada_)
                Posicionamento.save();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(objeto, evento);
}
