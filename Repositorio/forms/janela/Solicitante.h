#pragma once
#include <QPointer>
#include <QString>
#include <QVariant>
#include <array>

// Who asked for a window (a menu item, a control's popup, a user program) and with which
// parameters. Only the first 32 parameters are kept; the count may be larger.
struct TSolicitante {
    int IdPrograma = 0;
    QString Nome;
    QPointer<QObject> Componente;
    std::array<QVariant, 32> Parametros;
    int QuantidadeDeParametros = 0;
};
