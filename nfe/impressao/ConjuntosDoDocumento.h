#pragma once
// The receivable document's own datasets the fiscal prints share, read from its tables when the
// report opens: its instalments, categories, cost centres, CFOPs and first seller.
#include "nfe/impressao/DadosDoDanfe.h"
#include "platform/db/Dataset.h"

#include <QVariantMap>
#include <vector>

namespace nfe {

struct ConjuntosDoDocumento {
    db::Dataset &Vencimentos, &Categorias, &CentrosDeCusto, &CodigosFiscais, &Vendedores;
};

// Their statements (parameter `NUMINT` / `Numint`), read-only on the administrator's connection
// without command time-out.
void PrepararConjuntosDoDocumento(const ConjuntosDoDocumento &c);

// A dataset the print fills itself: the declared columns, so a model is designed on them
// before any document is read, and then the rows, each column by its name.
void DeclararColunas(db::Dataset &d, const std::vector<ColunaDoDanfe> &colunas);
void PreencherConjunto(db::Dataset &d, const std::vector<ColunaDoDanfe> &colunas, const std::vector<QVariantMap> &linhas);

}
