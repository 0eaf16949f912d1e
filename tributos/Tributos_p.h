#pragma once
// What the routines of this folder share: a row copy that records every column written, in
// order, so a later step reads what an earlier one wrote.
#include "tributos/Linhas.h"

#include "Repositorio/core/Numeros.h"
#include "tributos/Tabelas.h"

namespace tributos::detalhe {

template <class Linha>
class Gravacao {
public:
    explicit Gravacao(const Linha &linha) : linha_(linha) { escritas_.reserve(16); }
    void Gravar(const QString &coluna, const QVariant &valor)
    {
        Escrita e{coluna, valor};
        Aplicar(linha_, e);
        escritas_.push_back(std::move(e));
    }
    const Linha &Atual() const { return linha_; }
    Escritas Resultado() && { return std::move(escritas_); }
    const Escritas &Parcial() const { return escritas_; }

private:
    Linha linha_;
    Escritas escritas_;
};

inline bool Positivo(double v) { return v > Tolerancia; }
inline double Truncar6(double v) { return TruncarCasas(v, 6); }
inline bool AouC(const QString &aplicacao) { return aplicacao == u"A" || aplicacao == u"C"; }
inline bool Importacao(const Contexto &ctx) { return ctx.UFOrigem.trimmed().toUpper() == u"EX"; }
// The goods kinds, whose value adds the accessory charges.
bool TipoDeMercadoria(int tipo);

}
