#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/ui/Presenter.h"

namespace {
TMostradorDeExcecao &mostrador()
{
    static TMostradorDeExcecao m;
    return m;
}
}

void MostrarExcecaoNucleo(QObject *dono, const std::exception &excecao, const QString &metodo,
                          std::source_location onde)
{
    if (dynamic_cast<const EAbort *>(&excecao))
        return;
    if (mostrador())
        mostrador()(dono, excecao, metodo, onde);
    else
        MostrarExcecaoPadrao(excecao);
}

TMostradorDeExcecao DefinirMostradorDeExcecao(TMostradorDeExcecao m)
{
    TMostradorDeExcecao antes = std::move(mostrador());
    mostrador() = std::move(m);
    return antes;
}

void MostrarExcecaoPadrao(const std::exception &excecao)
{
    if (dynamic_cast<const EAbort *>(&excecao))
        return;
    ui::exceptionBox(MensagemDaExcecao(excecao));
}

void TratarExcecaoPadrao(QObject *, std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    } catch (...) {
        MostrarExcecaoPadrao(EErro(QStringLiteral("Erro desconhecido")));
    }
}
