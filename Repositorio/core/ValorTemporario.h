#pragma once
#include <utility>

// Gives a variable a value for the length of a scope; when the scope ends, by return or by
// an exception, the variable takes `depois` (without one, the value it had before), so a
// flag set around some work is never left set. Always a local variable.
template <class T>
class TValorTemporario {
public:
    TValorTemporario(T &variavel, T durante) : variavel_(variavel), depois_(variavel) { variavel_ = std::move(durante); }
    TValorTemporario(T &variavel, T durante, T depois) : variavel_(variavel), depois_(std::move(depois))
    {
        variavel_ = std::move(durante);
    }
    ~TValorTemporario() { variavel_ = std::move(depois_); }
    TValorTemporario(const TValorTemporario &) = delete;
    TValorTemporario &operator=(const TValorTemporario &) = delete;

private:
    T &variavel_;
    T depois_;
};
