#include "platform/ui/Placement.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Storage.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace ui {

namespace {
enum Estado { Normal = 0, Minimizado = 1, Maximizado = 2 };
}

FormPlacement::FormPlacement(QWidget *window, settings::FormStorage &storage) : window_(window), storage_(storage) {}

QWidget *FormPlacement::target() const
{
    if (!window_)
        return nullptr;
    if (auto *moldura = qobject_cast<QMdiSubWindow *>(window_->parentWidget()))
        return moldura;
    return window_;
}

void FormPlacement::setMinTrackSize(const QSize &size)
{
    minTrack_ = size;
    if (!window_)
        return;
    window_->setMinimumSize(qMax(0, size.width()), qMax(0, size.height()));
    QSize atual = window_->size();
    if (size.width() > 0 && atual.width() < size.width())
        atual.setWidth(size.width());
    if (size.height() > 0 && atual.height() < size.height())
        atual.setHeight(size.height());
    if (atual != window_->size())
        window_->resize(atual);
}

bool FormPlacement::save()
{
    QWidget *alvo = target();
    if (!alvo || !storage_.storage())
        return false;
    const Qt::WindowStates estados = alvo->windowState();
    // A maximised or minimised window keeps the size it comes back to.
    const QRect normal = (estados & (Qt::WindowMaximized | Qt::WindowMinimized)) && alvo->isWindow()
                             ? alvo->normalGeometry()
                             : QRect(alvo->pos(), alvo->size());
    if (hasOption(PlacementOption::Location)) {
        storage_.writeInteger(QStringLiteral("Left"), normal.x());
        storage_.writeInteger(QStringLiteral("Top"), normal.y());
    }
    if (hasOption(PlacementOption::Size)) {
        storage_.writeInteger(QStringLiteral("Width"), normal.width());
        storage_.writeInteger(QStringLiteral("Height"), normal.height());
    }
    if (hasOption(PlacementOption::State))
        storage_.writeInteger(QStringLiteral("State"), (estados & Qt::WindowMaximized)   ? Maximizado
                                                       : (estados & Qt::WindowMinimized) ? Minimizado
                                                                                         : Normal);
    const bool gravou = storage_.storage()->flush();
    if (afterSave)
        afterSave();
    return gravou;
}

bool FormPlacement::restore()
{
    if (beforeRestore)
        beforeRestore();
    QWidget *alvo = target();
    settings::Storage *armazenamento = storage_.storage().get();
    if (!alvo || !armazenamento)
        return false;
    auto existe = [&](const char *nome) {
        return armazenamento->valueExists(storage_.propertyPath(QString::fromLatin1(nome)));
    };
    bool algum = false;
    if (hasOption(PlacementOption::Size) && existe("Width") && existe("Height")) {
        QSize tamanho(storage_.readInteger(QStringLiteral("Width")), storage_.readInteger(QStringLiteral("Height")));
        tamanho = tamanho.expandedTo(alvo->minimumSize()).boundedTo(alvo->maximumSize());
        if (tamanho.isValid() && !tamanho.isEmpty()) {
            alvo->resize(tamanho);
            algum = true;
        }
    }
    if (hasOption(PlacementOption::Location) && existe("Left") && existe("Top")) {
        alvo->move(storage_.readInteger(QStringLiteral("Left")), storage_.readInteger(QStringLiteral("Top")));
        algum = true;
    }
    if (hasOption(PlacementOption::State) && existe("State")) {
        const int estado = storage_.readInteger(QStringLiteral("State"));
        // A window is never brought back minimised: the operator would not find it.
        if (estado == Maximizado)
            alvo->setWindowState(alvo->windowState() | Qt::WindowMaximized);
        algum = true;
    }
    restored_ = restored_ || algum;
    return algum;
}

}
