#pragma once
#include "fiscal/sintegra/ModeloDoArquivoFiscal.h"

#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace db {
class Dataset;
}

namespace fiscal {

// Where a run of a template-driven file finds the datasets its bands name.
class TConjuntosDoModelo {
public:
    virtual ~TConjuntosDoModelo() = default;
    // nullptr: no dataset of that name (the band's error names it).
    virtual db::Dataset *Conjunto(const QString &nome) const = 0;
    // Before each row of a master band prints: the details that follow it are read again.
    virtual void AntesDaLinhaDoMestre(db::Dataset &) {}
};

// The lines a model writes over the datasets, top to bottom. `variaveis` take their values after
// the model's own first values. Raises a db::Error for a band over a missing dataset.
QStringList LinhasDoModelo(const TModeloDoArquivoFiscal &modelo, TConjuntosDoModelo &conjuntos,
                           const std::vector<std::pair<QString, QVariant>> &variaveis);

// The lines as a file holds them: code page 1252, CR LF after each.
QByteArray ConteudoDoArquivo(const QStringList &linhas);

}
