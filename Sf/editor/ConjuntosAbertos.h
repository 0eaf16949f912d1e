#pragma once
// The editor's data sets as the document tools that rewrite their rows take them.
class TEdicaoDocFinanceiro;
namespace db {
class Dataset;
}

namespace sf {

// The data set of that component, opened, a row being typed posted first; an editor without it
// is an error.
db::Dataset &ConjuntoAberto(TEdicaoDocFinanceiro &e, const char *componente);

// Every row removed, from the first; a closed data set is opened first.
void RemoverTodasAsLinhas(db::Dataset &d);

} // namespace sf
