/*
 * Takes the connection string from the argumentos hook or, without one, from the program's own
 * arguments after the program name, and starts its login check unless it is blank.
 */
#include "Repositorio/core/LogonAntecipado.h"

#include "Repositorio/core/ModuloDados.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Provider.h"

#include <QCoreApplication>
#include <QStringList>

void AnteciparLogonDaPartida()
{
    const QStringList argumentos = GanchosConexao().argumentos ? GanchosConexao().argumentos()
                                                               : QCoreApplication::arguments().mid(1);
    if (!argumentos.isEmpty() && !argumentos.first().trimmed().isEmpty())
        db::prepareLogin(db::ConnectionString(argumentos.first()));
}
