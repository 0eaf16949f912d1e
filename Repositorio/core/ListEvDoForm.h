#pragma once
#include "platform/db/Event.h"

#include <QObject>
#include <memory>
#include <optional>
#include <vector>

// The handlers that a form detached from its fields' and datasets' events during a bulk
// change, in detach order. A child of the form named "__ListEvDoForm__", freed with it.
class TListEvDoForm : public QObject {
public:
    enum class TipoNo { Campo, DataSet };

    explicit TListEvDoForm(QObject *form);

    // Appends a node for the event at `alvo` with the handler it had.
    void Acrescentar(TipoNo tipo, const void *alvo, std::shared_ptr<const void> manipulador);
    // Takes out the first node for `alvo` from the start; nothing when there is none.
    std::optional<std::shared_ptr<const void>> Retirar(TipoNo tipo, const void *alvo);
    int Quantidade() const { return int(nos_.size()); }

private:
    struct TListNode {
        TipoNo tipo;
        const void *alvo;
        std::shared_ptr<const void> manipulador;
    };
    std::vector<TListNode> nos_;
};

TListEvDoForm *ObterListaEventosDoForm(QObject *form);
TListEvDoForm *ObterOuCriarListaEventosDoForm(QObject *form);

namespace detalhe {
template <class... A>
void desligar(TListEvDoForm::TipoNo tipo, QObject *form, db::Event<A...> &evento,
              typename db::Event<A...>::Handler atual)
{
    // Without a form there is nowhere to keep the handler, so the event stays as it is.
    if (TListEvDoForm *lista = ObterOuCriarListaEventosDoForm(form)) {
        lista->Acrescentar(tipo, &evento, std::move(atual));
        evento.clear();
    }
}

template <class... A>
void religar(TListEvDoForm::TipoNo tipo, QObject *form, db::Event<A...> &evento,
             typename db::Event<A...>::Handler padrao)
{
    using Funcao = typename db::Event<A...>::Function;
    if (TListEvDoForm *lista = ObterListaEventosDoForm(form))
        if (auto salvo = lista->Retirar(tipo, &evento)) {
            evento.set(std::static_pointer_cast<const Funcao>(*salvo));
            return;
        }
    evento.set(std::move(padrao));
}
}

// Saves the event's handler (the current one unless given) and clears the event.
template <class... A>
void DesligarEventoCampo(QObject *form, db::Event<A...> &evento)
{
    detalhe::desligar(TListEvDoForm::TipoNo::Campo, form, evento, evento.handler());
}
template <class... A>
void DesligarEventoCampo(QObject *form, db::Event<A...> &evento, typename db::Event<A...>::Handler atual)
{
    detalhe::desligar(TListEvDoForm::TipoNo::Campo, form, evento, std::move(atual));
}

// Puts back the handler of the first saved node for this event, or `padrao` when none is saved.
template <class... A>
void ReligarEventoCampo(QObject *form, db::Event<A...> &evento, typename db::Event<A...>::Handler padrao = nullptr)
{
    detalhe::religar(TListEvDoForm::TipoNo::Campo, form, evento, std::move(padrao));
}

template <class... A>
void DesligarEventoDataSet(QObject *form, db::Event<A...> &evento)
{
    detalhe::desligar(TListEvDoForm::TipoNo::DataSet, form, evento, evento.handler());
}
template <class... A>
void DesligarEventoDataSet(QObject *form, db::Event<A...> &evento, typename db::Event<A...>::Handler atual)
{
    detalhe::desligar(TListEvDoForm::TipoNo::DataSet, form, evento, std::move(atual));
}

template <class... A>
void ReligarEventoDataSet(QObject *form, db::Event<A...> &evento, typename db::Event<A...>::Handler padrao = nullptr)
{
    detalhe::religar(TListEvDoForm::TipoNo::DataSet, form, evento, std::move(padrao));
}
