#pragma once
// What a run of postings reads once: the rows of master data (accounts of banks, persons and
// categories, names, partnerships) the entries of the run look up again and again.
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class TCompilador;

namespace db {
class Connection;
class Dataset;
}

namespace ctb {

// The value `ler` gives for `chave`, read once in the current run (every time outside one).
QVariant LidoNoLote(const QString &chave, const std::function<QVariant()> &ler);
// A column's name of a string literal as text, made once: a name made for every lookup of a
// run's rows costs more than the lookup.
const QString &NomeDaColuna(const char *coluna);
// The run's history evaluator, lent to one entry at a time; null outside a run or while another
// entry holds it.
std::shared_ptr<TCompilador> CompiladorDoLote();

}
