#pragma once
// What the product's tabs and the product lookup decide by table, without a window: the code
// lists of the tax tabs, the works columns each input type keeps, the detail grids with their
// columns, and which datasets each tab of the lookup reads.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace pd {

// A code and its official text.
struct TCodigoFiscal {
    const char *codigo;
    const char *texto;
};

// The CSOSN of the Simples Nacional, stored as the three-digit code.
const std::array<TCodigoFiscal, 10> &CSOSNs();
// "101 - Com permissão de crédito", as the list shows each entry.
QStringList ItensDoCSOSN();

// The PIS and COFINS CSTs of entries, shown as a hint beside the entry lists.
const std::array<TCodigoFiscal, 23> &CSTsDeEntradaPISCOFINS();
// One code a line followed by " - " and its text.
QString DicaDosCSTsDeEntrada();

// The ICMS CSTs whose products carry an MVA.
const std::array<const char *, 4> &CSTsComMVA();
bool CSTComMVA(const QString &cst);

// The columns of a works input its type does not use, cleared before the product is saved.
struct TLimpezaDoInsumo {
    const char *tipo;              // empty: any other type
    std::vector<const char *> colunas;
};
const std::array<TLimpezaDoInsumo, 4> &LimpezasDosInsumos();
QStringList ColunasLimpasDoInsumo(const QString &tipoInsumo);

// A detail grid of the product editor: its dataset, the caption above it and its columns
// ("field\twidth\tcaption").
struct TGradeDoProduto {
    const char *dataset;
    const char *legenda;
    QStringList colunas;
};
const std::array<TGradeDoProduto, 7> &GradesDoProduto();
// The tax tabs' grids: the ICMS exceptions by route, the CSTs by output CFOP, the ISS by city.
const std::array<TGradeDoProduto, 3> &GradesFiscaisDoProduto();

// A tab of the product lookup and the datasets it reads while it is shown.
struct TAbaDaConsulta {
    const char *aba;
    std::vector<const char *> datasets;
};
const std::array<TAbaDaConsulta, 10> &AbasDaConsultaProduto();

// The group codes a product's characteristics come from: its group's first character, its
// first two, and so on up to the whole (trimmed) code; none for an empty group.
QStringList PrefixosDoGrupo(const QString &grupo);

}
