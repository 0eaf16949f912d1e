#pragma once
#include <functional>
#include <memory>

namespace db {

// A replaceable handler slot. Handlers are shared objects, so a saved handler can be put
// back later and compared by identity; chaining keeps the previous one and calls it first.
template <class... Args>
class Event {
public:
    using Function = std::function<void(Args...)>;
    using Handler = std::shared_ptr<const Function>;

    static Handler make(Function f) { return std::make_shared<const Function>(std::move(f)); }

    Handler handler() const { return handler_; }
    void set(Handler h) { handler_ = std::move(h); }
    void set(Function f) { handler_ = f ? make(std::move(f)) : nullptr; }
    void clear() { handler_.reset(); }
    explicit operator bool() const { return bool(handler_); }

    // Installs f after the current handler: the previous one runs first.
    Handler chain(Function f)
    {
        Handler previous = handler_;
        handler_ = make([previous, f = std::move(f)](Args... a) {
            if (previous)
                (*previous)(a...);
            f(a...);
        });
        return previous;
    }

    void operator()(Args... a) const
    {
        if (Handler h = handler_)
            (*h)(a...);
    }

private:
    Handler handler_;
};

}
