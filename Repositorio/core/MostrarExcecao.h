#pragma once
#include <QString>
#include <exception>
#include <functional>
#include <source_location>

class QObject;

// Shows a caught exception to the operator in the error dialog of the form framework, which
// installs itself at start; until then the application's standard exception box serves.
// `metodo` is the qualified method that caught it. The silent abort is never shown.
void MostrarExcecaoNucleo(QObject *dono, const std::exception &excecao, const QString &metodo,
                          std::source_location onde = std::source_location::current());

using TMostradorDeExcecao = std::function<void(QObject *dono, const std::exception &excecao, const QString &metodo,
                                               const std::source_location &onde)>;
// Installs the error dialog; an empty function brings back the standard box. Returns the one replaced.
TMostradorDeExcecao DefinirMostradorDeExcecao(TMostradorDeExcecao mostrador);

// The application's standard exception box: the message alone, no dialog around it.
void MostrarExcecaoPadrao(const std::exception &excecao);

// The application's handler of what reaches the event loop while no main window takes it
// (installed at start with ui::setExceptionHandler): the silent abort shows nothing, any
// other error goes to the standard exception box.
void TratarExcecaoPadrao(QObject *receptor, std::exception_ptr erro);
