#pragma once
// The spread of a category's value over cost centres by an apportionment table, split again
// by the construction works the document's items name, and the writing of one category line
// with its cost-centre lines into the owner's datasets.
#include <QString>
#include <QVariant>

#include <vector>

namespace db {
class Dataset;
}

namespace sf {

// One row of an apportionment table: a cost centre, its percentage and, in tables that have
// it, the category its share goes to.
struct LinhaDeRateio {
    QString ContaCC;
    double Porcentual = 0;
    QVariant Categoria;
};

// The works list: the value of each category on each works of the document's items.
struct ItemRateioObra {
    QString Categoria;
    int Obra = 0;
    double Valor = 0;
    double Parcela = 0;
};
using ListaRateio = std::vector<ItemRateioObra>;

// Works of number 0 or less are left out; a category longer than 20 characters is cut.
void AdicionarNaListaRateio(ListaRateio &lista, const QString &categoria, int obra, double valor);

// The table of a category: the one named by `codigo`, else the one its register names, else
// its own percentages (`RatCCCat`).
std::vector<LinhaDeRateio> TabelaDeRateio(const QString &categoria, const QString &codigo);

// Appends the category's share of every cost centre to `alvo` (shares not rounded); what the
// percentages leave goes to the last cost centre of the table.
void RatearCentrosDeCusto(const QString &categoria, double valor, db::Dataset &alvo, const QString &codigo,
                          const std::vector<LinhaDeRateio> *tabela = nullptr, const ListaRateio *obras = nullptr);

// Splits the current line of `alvo` by the works of its category, in the list's proportions.
void RatearPorObras(db::Dataset &alvo, const QString &categoria, const ListaRateio &obras);

// What the "Classificação" dialog leaves in the owner's datasets on OK: the category line
// (new, or the current one changed) and its cost-centre lines taken from `buffer`. A category
// another line already has is refused, for a new line as for a changed one; cost-centre lines
// that do not add up to the category's value are refused before anything is written.
struct LinhaDeClassificacao {
    QString Conta;
    double Valor = 0;
    bool NovaLinha = true;
    bool ComPrevisao = false;
    bool ComObra = false;
    bool ComReembolsavel = false;
    QString DescricaoDaConta; // as the message names it; the code when empty
};
void GravarClassificacao(const LinhaDeClassificacao &linha, db::Dataset &buffer, db::Dataset &categorias,
                         db::Dataset &centros);

// Deletes the current category line with its cost-centre lines; the last category takes every
// cost-centre line with it.
void ExcluirClassificacao(db::Dataset &categorias, db::Dataset &centros);

} // namespace sf
