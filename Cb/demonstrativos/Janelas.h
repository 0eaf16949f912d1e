#pragma once
// The five statement windows as a table: each one's class, caption, menu item, report base, period,
// the options it shows and its cost-centre filter. The windows read their rows.
#include <QString>

#include <vector>

namespace demonstrativo {

// The options a statement window may show, besides the period.
enum TOpcaoDaJanela : unsigned {
    opFilial = 1u << 0,
    opCadastro = 1u << 1,
    opSCP = 1u << 2,
    opSaldosAcumulados = 1u << 3,
    opPadrao = 1u << 4,            // "Considerar demonstrativo do plano de contas"
    opTitulo = 1u << 5,            // the title chooser and "Editar"
    opPaginaInicial = 1u << 6,
};
inline constexpr int kOpcoesDaJanela = 7;

enum class TBaseDaJanela { Frp, Frp3 };
enum class TPeriodoDaJanela { Mes, Ano };
enum class TFiltroDaJanela { Nenhum, Opcional, Obrigatorio };

struct TJanelaDoDemonstrativo {
    const char *classe;
    const char *titulo;
    const char *item;       // the menu item's constant
    TBaseDaJanela base;
    TPeriodoDaJanela periodo;
    unsigned opcoes;        // TOpcaoDaJanela
    TFiltroDaJanela filtro;
};

// "Demonstrativo de resultados", the grouped one, the monthly one, cost centres in columns and the
// monthly one of chosen cost centres, in this order.
const std::vector<TJanelaDoDemonstrativo> &JanelasDoDemonstrativo();
const TJanelaDoDemonstrativo *JanelaDoDemonstrativo(const QString &classe);

// The default layouts of the five data forms, used when no stored model is chosen: the rows
// a band lists (the month's and the grouped one's, a value in the accounting format) or a grid of
// rows by columns in landscape (the months or the cost centres heading the columns, the values
// with or without their sign, two decimals with a decimal comma). `conjunto` is the name a stored
// model gives the rows (the default layout reads them as "frpCampos", the main query).
enum class TColunasDoLeiaute { Nenhuma, Meses, CentrosDeCusto };
enum class TValorDoLeiaute { Contabil, SemSinal, ComSinal };
struct TLeiauteDoDemonstrativo {
    const char *visualizacao;  // the data form's class
    const char *conjunto;
    TColunasDoLeiaute colunas;
    TValorDoLeiaute valor;
    bool ocultas;      // the hidden ("O") lines printed
    bool destaque;     // a title line's description on a highlight, its value empty
    bool paisagem;
};
const std::vector<TLeiauteDoDemonstrativo> &LeiautesDoDemonstrativo();
// The layout of a data form of the table; an internal error for any other.
const TLeiauteDoDemonstrativo &LeiauteDoDemonstrativo(const char *visualizacao);

}
