#pragma once
// What the image field editor and the document file link share: the stored placement and
// names that are safe as one file name.
#include "Repositorio/core/Registro.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>
#include <QString>
#include <QWidget>
#include <memory>

namespace imagens {

inline void PrepararMemoria(QWidget *janela, settings::FormStorage &memoria)
{
    memoria.setStorage(std::make_shared<settings::RegistryStorage>());
    memoria.setFormName(janela->objectName());
    memoria.addInteger(QStringLiteral("Left"), [janela] { return janela->x(); }, [janela](int v) { janela->move(v, janela->y()); });
    memoria.addInteger(QStringLiteral("Top"), [janela] { return janela->y(); }, [janela](int v) { janela->move(janela->x(), v); });
    memoria.addInteger(QStringLiteral("Width"), [janela] { return janela->width(); },
                       [janela](int v) { janela->resize(v, janela->height()); });
    memoria.addInteger(QStringLiteral("Height"), [janela] { return janela->height(); },
                       [janela](int v) { janela->resize(janela->width(), v); });
    memoria.beforeRestore = [&memoria] {
        ConfigurarMemoriaRegistro(memoria, std::dynamic_pointer_cast<settings::RegistryStorage>(memoria.storage()));
    };
}

inline void GravarMemoria(settings::FormStorage &memoria)
{
    ConfigurarMemoriaRegistro(memoria, std::dynamic_pointer_cast<settings::RegistryStorage>(memoria.storage()));
    memoria.save();
}

inline void CentralizarNaPrincipal(QWidget *janela)
{
    if (QMainWindow *principal = ui::mainWindow())
        janela->move(principal->geometry().center() - janela->rect().center());
}

// One file name, never a path: separators, drive colons, characters Windows refuses and
// control characters become "_", as do leading dots (no hidden files, no "..").
inline QString NomeDeArquivoSeguro(const QString &nome)
{
    QString r;
    r.reserve(nome.size());
    for (QChar c : nome)
        r.append(c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c) ? QChar(u'_') : c);
    r = r.trimmed();
    for (qsizetype i = 0; i < r.size() && r.at(i) == u'.'; ++i)
        r[i] = u'_';
    return r;
}

}
