#pragma once
// The editor's rows as the tax routines read them, and the routines' writes put back into the
// datasets in the order the routine made them, so each write fires the handlers bound to its
// field as an operator's typing would.
#include "tributos/Linhas.h"

#include <functional>

namespace db {
class Dataset;
}

namespace sf {

// The current row; a column the dataset does not carry keeps the row's default.
tributos::Item ItemDaLinha(const db::Dataset &itens, bool receber);
tributos::Cabecalho CabecalhoDaLinha(const db::Dataset &mestre, bool receber);
// Every item of the dataset, from the first; the dataset is left on its last row.
std::vector<tributos::Item> ItensDoConjunto(db::Dataset &itens, bool receber);
// Reads the dataset's current row each time it is called, its columns found once: for a walk
// over the rows while the dataset keeps its fields. soDaLinha, when given, tells whether every
// column it reads is held by the row itself (no lookup), so what it read follows the rows alone.
std::function<tributos::Item()> LeitorDeItens(const db::Dataset &itens, bool receber, bool *soDaLinha = nullptr);

// Puts the dataset in edit when it is browsing and writes each column in order. A column the
// dataset lacks is refused before anything is written: a result is written whole or not at all.
void EscreverNaLinha(db::Dataset &linha, const tributos::Escritas &escritas);

// While one lives, a write of EscreverNaLinha to `linha` that would leave its row as it is
// (the column already written in the row, holding that value) is left out with its handlers:
// for a row a program fills, whose rules run again at every write that changes something.
// Nested holds on one dataset are counted.
class EscritasIguaisDispensadas {
public:
    explicit EscritasIguaisDispensadas(const db::Dataset *linha);
    ~EscritasIguaisDispensadas();
    EscritasIguaisDispensadas(const EscritasIguaisDispensadas &) = delete;
    EscritasIguaisDispensadas &operator=(const EscritasIguaisDispensadas &) = delete;

private:
    const db::Dataset *linha_;
};

// While one lives, every write is made with its handlers, held or not, as the operator's
// typing makes them: the road the holds are measured and compared against.
class TodasAsEscritasFeitas {
public:
    TodasAsEscritasFeitas();
    ~TodasAsEscritasFeitas();
    TodasAsEscritasFeitas(const TodasAsEscritasFeitas &) = delete;
    TodasAsEscritasFeitas &operator=(const TodasAsEscritasFeitas &) = delete;
};

}
