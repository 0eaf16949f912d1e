/*
 * Two constant tables describe the statement windows and their data forms' default layouts, and
 * the functions below hand out a whole table or find one row by class name. The rows are built
 * once and never changed, so the references and pointers returned stay valid while the program
 * runs.
 */
#include "Cb/demonstrativos/Janelas.h"

#include "Repositorio/core/Log.h"

namespace demonstrativo {

namespace {

// Every row of the window table includes these three bits, so a row spells out only what sets its
// window apart.
constexpr unsigned kComuns = opTitulo | opPaginaInicial | opSaldosAcumulados;

const std::vector<TJanelaDoDemonstrativo> kJanelas = {
    {"TDemonstrativo", "Demonstrativo de resultados", "imDemonstrativoResultados", TBaseDaJanela::Frp, TPeriodoDaJanela::Mes,
     kComuns | opFilial | opCadastro | opSCP | opPadrao, TFiltroDaJanela::Nenhum},
    {"TDemonstrativoCC", "Demonstrativo de resultados", "imnDemonstrativoCC", TBaseDaJanela::Frp, TPeriodoDaJanela::Mes,
     kComuns | opFilial | opCadastro, TFiltroDaJanela::Opcional},
    {"TDemonstrativoMensal", "Demonstrativo Mensal de resultados", "immDemonstrativoMensal", TBaseDaJanela::Frp3, TPeriodoDaJanela::Ano,
     kComuns | opFilial | opCadastro | opPadrao, TFiltroDaJanela::Nenhum},
    {"TDemonstrativoPorCentroDeCusto", "Demonstrativo por centro de custo", "imnDemonstrativoPorCentroDeCusto", TBaseDaJanela::Frp3,
     TPeriodoDaJanela::Mes, kComuns | opFilial | opCadastro | opPadrao, TFiltroDaJanela::Opcional},
    {"TDemonstrativoPorCentroDeCustoMensal", "Demonstrativo Mensal de resultados por Centro de Custo",
     "immDemonstrativoPorCentroDeCustoMensal", TBaseDaJanela::Frp3, TPeriodoDaJanela::Ano, kComuns | opPadrao, TFiltroDaJanela::Obrigatorio},
};

using C = TColunasDoLeiaute;
using V = TValorDoLeiaute;
// The three closing flags are positional, in the order ocultas, destaque, paisagem: true, true,
// false in the grouped form's row means hidden lines printed, titles highlighted, no landscape.
const std::vector<TLeiauteDoDemonstrativo> kLeiautes = {
    {"TDemonstrativoVisualizacao", "Demonstrativo", C::Nenhuma, V::Contabil, false, true, false},
    {"TDemonstrativoCCVisualizacao", "DemonstrativoCC", C::Nenhuma, V::Contabil, true, true, false},
    {"TDemonstrativoMensalVisualizacao", "frpCampos", C::Meses, V::SemSinal, false, false, true},
    {"TDemonstrativoPorCentroDeCustoMensalVisualizacao", "frpCampos", C::Meses, V::ComSinal, false, false, true},
    {"TDemonstrativoPorCentroDeCustoVisualizacao", "Movimento", C::CentrosDeCusto, V::ComSinal, false, false, true},
};

}

const std::vector<TLeiauteDoDemonstrativo> &LeiautesDoDemonstrativo()
{
    return kLeiautes;
}

const TLeiauteDoDemonstrativo &LeiauteDoDemonstrativo(const char *visualizacao)
{
    // qstrcmp compares the text and not the pointers, so a name from another literal still
    // matches.
    for (const TLeiauteDoDemonstrativo &l : kLeiautes)
        if (qstrcmp(l.visualizacao, visualizacao) == 0)
            return l;
    LevantarErro(QStringLiteral("Leiaute desconhecido: ") + QLatin1String(visualizacao));
}

const std::vector<TJanelaDoDemonstrativo> &JanelasDoDemonstrativo()
{
    return kJanelas;
}

const TJanelaDoDemonstrativo *JanelaDoDemonstrativo(const QString &classe)
{
    for (const TJanelaDoDemonstrativo &j : kJanelas)
        if (classe == QLatin1String(j.classe))
            return &j;
    // An unknown class is an ordinary answer here, so callers must test the pointer, whereas an
    // unknown layout raises an error.
    return nullptr;
}

}
