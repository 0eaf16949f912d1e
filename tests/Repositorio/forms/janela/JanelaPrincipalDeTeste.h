#pragma once
// A main window as the program's registers itself: the MDI host.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/settings/Paths.h"
#include "platform/ui/MdiHost.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

struct JanelaPrincipalDeTeste {
    QMainWindow janela;
    QMdiArea *area = new QMdiArea;

    JanelaPrincipalDeTeste()
    {
        janela.setCentralWidget(area);
        ui::setMainWindow(&janela, area);
        janela.show();
    }
    ~JanelaPrincipalDeTeste()
    {
        RetirarSolicitantePendente();
        ui::setMainWindow(nullptr, nullptr);
    }
};

inline void ProcessarLiberacoes()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
