#pragma once
// A main window as the program's registers itself: the MDI host and the pending requester
// that the next window takes.
#include "Repositorio/forms/Janela.h"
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
    QPointer<QObject> SolicitantePendente;
    TTomarSolicitantePendente anterior;

    JanelaPrincipalDeTeste()
    {
        janela.setCentralWidget(area);
        ui::setMainWindow(&janela, area);
        janela.show();
        anterior = DefinirTomadaDoSolicitantePendente([this]() -> std::optional<TSolicitantePendente> {
            TSolicitantePendente p;
            p.componente = SolicitantePendente.data();
            SolicitantePendente.clear();
            return p;
        });
    }
    ~JanelaPrincipalDeTeste()
    {
        RetirarSolicitantePendente();
        DefinirTomadaDoSolicitantePendente(std::move(anterior));
        ui::setMainWindow(nullptr, nullptr);
    }
};

inline void ProcessarLiberacoes()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
