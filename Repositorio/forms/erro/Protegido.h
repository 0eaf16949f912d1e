#pragma once
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <source_location>
#include <tuple>
#include <type_traits>
#include <utility>

// The error boundary of a window's handlers: an error raised by a handler ends there. The
// silent abort stays silent, any other error goes to the error dialog with the window (dono),
// the sender and `metodo`, the handler's qualified name; nothing reaches the event loop.
// Without a sender given, the sender of the signal being delivered to dono, if any.
// Returns false when the handler raised.
bool ExecutarProtegido(QObject *dono, const QString &metodo, const std::function<void()> &acao,
                       QObject *sender = nullptr, std::source_location onde = std::source_location::current());

namespace protegido_detalhe {
// The sender of the signal being delivered to `receptor`; null outside a delivery.
QObject *EmissorAtual(QObject *receptor);

// Calls `f` with the longest leading part of the signal's arguments that it takes.
template <std::size_t N, class F, class Tupla>
void ChamarComOsPrimeiros(F &f, Tupla &argumentos)
{
    constexpr bool aceita = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::is_invocable_v<F &, std::tuple_element_t<I, Tupla>...>;
    }(std::make_index_sequence<N>{});
    if constexpr (aceita)
        [&]<std::size_t... I>(std::index_sequence<I...>) { std::invoke(f, std::get<I>(argumentos)...); }(
            std::make_index_sequence<N>{});
    else if constexpr (N > 0)
        ChamarComOsPrimeiros<N - 1>(f, argumentos);
    else
        static_assert(N > 0, "the handler cannot be called with the signal's arguments");
}
}

// The handler for connect that runs `manipulador` inside the boundary of `dono`, which must
// also be the connection's context, so the error names the signal's sender:
//   connect(btnOK, &QPushButton::clicked, this, Protegido(this, "TJanela::btnOKClick", [this] { ... }));
template <class F>
auto Protegido(QObject *dono, QString metodo, F manipulador,
               std::source_location onde = std::source_location::current())
{
    return [dono, metodo = std::move(metodo), manipulador = std::move(manipulador), onde](auto &&...argumentos) mutable {
        auto tupla = std::forward_as_tuple(argumentos...);
        ExecutarProtegido(
            dono, metodo,
            [&] { protegido_detalhe::ChamarComOsPrimeiros<sizeof...(argumentos)>(manipulador, tupla); }, nullptr,
            onde);
    };
}
