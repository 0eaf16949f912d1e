/*
 * Runs a handler and turns whatever it raises into a result: true when it finished, false
 * otherwise, with MostrarException told of everything but EAbort.
 */
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/erro/MostrarException.h"

namespace {
// QObject::sender is protected; a pointer to it taken through a derived class is not.
struct AcessoAoEmissor : QObject {
    using QObject::sender;
};
}

QObject *protegido_detalhe::EmissorAtual(QObject *receptor)
{
    return receptor ? (receptor->*(&AcessoAoEmissor::sender))() : nullptr;
}

// EAbort is caught before std::exception so that it stays silent whatever it derives from. A given
// `sender` wins; otherwise EmissorAtual is asked while the slot is still running, since Qt knows
// the sender only then.
bool ExecutarProtegido(QObject *dono, const QString &metodo, const std::function<void()> &acao, QObject *sender,
                       std::source_location onde)
{
    try {
        acao();
        return true;
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarException(dono, e, metodo, onde, sender ? sender : protegido_detalhe::EmissorAtual(dono));
    } catch (...) {
        MostrarException(dono, EErro(QStringLiteral("Erro desconhecido")), metodo, onde,
                         sender ? sender : protegido_detalhe::EmissorAtual(dono));
    }
    return false;
}
