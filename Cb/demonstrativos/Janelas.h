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

}
