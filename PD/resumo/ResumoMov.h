#pragma once
// The entry and exit summaries: per product the quantity of the chosen kinds of movement of a
// period in one direction, valued at the chosen price, with a grand total. One line per product
// in its own unit (or its auxiliary unit), each price source joined once per product, and the
// values computed from the own-unit quantity before anything prints.
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace pd {

enum class TSentidoDoResumo { Entradas, Saidas };

// The kinds of movement of each direction: check box, caption, code, whether it starts ticked;
// in the order of the codes and of the options line.
struct TTipoDoResumoMov {
    const char *Nome;
    const char *Rotulo;
    char Codigo;
    bool Marcado;
};
const std::vector<TTipoDoResumoMov> &TiposDoResumoMov(TSentidoDoResumo sentido);

// The value choices: item, the unit value's column, the title; by average cost the unit value is
// the summed value over the quantity.
struct TValorDoResumoMov {
    const char *Item;
    const char *Coluna;
    const char *Titulo;
    bool PeloValor;
};
const std::vector<TValorDoResumoMov> &ValoresDoResumoMov(TSentidoDoResumo sentido);
const std::vector<std::pair<const char *, const char *>> &OrdensDoResumoMov(TSentidoDoResumo sentido);

struct TOpcoesDoResumoMov {
    QDate Inicio, Fim;      // an empty start takes every movement up to the end; an empty end none
    QString Tipos;          // the ticked kinds' codes
    int Valor = 0;          // index into ValoresDoResumoMov
    int Ordem = 0;
    bool UnidadeAuxiliar = false;
    bool PrecoDaFilial = false;  // the table price of the movement's branch
};

// The movements with what their documents add: a transfer's origin and destination place and
// branch ("Local Origem", "Filial Origem", "Local Destino", "Filial Destino") and an exit item's
// asset ("Bem"); one row per movement, for the filter to name them as columns.
QString MovimentosComOrigemEDestino();
// The filter's fields in their order, each as the statement names it.
QStringList CamposDoFiltroDoResumoMov(TSentidoDoResumo sentido);

// The statement: one row per product with its own-unit quantity and price columns; `filtro`
// over the movement's columns (m.*).
QString ConsultaDoResumoMov(TSentidoDoResumo sentido, const TOpcoesDoResumoMov &opcoes, const QString &filtro);

struct TLinhaDoResumoMov {
    QVariantMap Valores;
    QString Unidade;
    double Qtde = 0;          // as printed (auxiliary unit when asked)
    double ValorUnitario = 0; // for the printed unit
    double Total = 0;
};

struct TResumoMovCalculado {
    std::vector<TLinhaDoResumoMov> Linhas;
    double TotalGeral = 0;
};

TResumoMovCalculado LerResumoMov(db::Connection &empresa, TSentidoDoResumo sentido, const TOpcoesDoResumoMov &opcoes, const QString &filtro = {},
                        const QVariantMap &valoresDoFiltro = {});
QStringList TextoDoResumoMov(TSentidoDoResumo sentido, const TOpcoesDoResumoMov &opcoes, const TResumoMovCalculado &resumo, const QString &mascaraDoGrupo);

}
