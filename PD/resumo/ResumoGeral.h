#pragma once
// The general movement summary of the company, a branch or a place: one line per product with
// the stock before the period asked of the database, the chosen kinds' entries and exits of the
// period and the final stock, with the totals. It is computed whole from the statement's rows
// before anything prints, so preview, print and export show the same lines.
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

namespace pd {

enum class TVarianteDoResumo { Geral, PorFilial, PorLocal };

// The kinds of movement: check box, caption, code and whether it starts ticked, in the order
// of the options line.
struct TTipoDeMovimento {
    const char *Nome;
    const char *Rotulo;
    char Codigo;
    bool Marcado;
};
const std::vector<TTipoDeMovimento> &TiposDeMovimento();
// The tax bases: check box, caption and code, in the order of the options line.
struct TBaseFiscal {
    const char *Nome;
    const char *Rotulo;
    char Codigo;
};
const std::vector<TBaseFiscal> &BasesFiscais();
// The items of "Ordem" and the line each appends.
const std::vector<std::pair<const char *, const char *>> &OrdensDoResumo();

// The kinds' and bases' condition: the ticked kinds' codes in the order S, E, A, T, D, R; the
// bases in the order C, R, I, each followed by 'U' when it is the company's (empty: no filter).
QString CondicaoDoResumo(const QString &tipos, const QString &bases, const QString &baseDaEmpresa);

// The main statement: the period as ":DATAINI" and ":DATAFIN" (the day after the last), the
// place ":Local" or branch ":Filial", ":UsarUnidadeAuxiliar"; one line per product.
QString ConsultaDoResumo(TVarianteDoResumo variante, const QString &condicaoDosTipos, const QString &filtro, int ordem);

struct TLinhaDoResumo {
    enum class Tipo { Titulos, Produto, Totais } tipo;
    QVariantMap Valores;
    double Inicial = 0, Entradas = 0, Saidas = 0, Final = 0;
};

// The summary over the statement's rows; the opening stock of a product (in its own unit)
// asked once per line and converted by the line's factor.
std::vector<TLinhaDoResumo> CalcularResumo(const std::vector<QVariantMap> &linhas, const std::function<double(int produto)> &estoqueInicial);
QStringList TextoDoResumo(const std::vector<TLinhaDoResumo> &resumo);

struct TOpcoesDoResumo {
    QDate Inicio, Fim;
    QString Tipos;          // the ticked kinds' codes
    QString Bases;          // the ticked bases' codes, empty without the filter
    bool UnidadeAuxiliar = false;
    QString Lugar;          // the place or branch
};

// Runs the statement with its parameters on the company connection and computes the summary.
std::vector<TLinhaDoResumo> LerResumo(db::Connection &empresa, TVarianteDoResumo variante, const TOpcoesDoResumo &opcoes,
                                      const QString &filtro, int ordem);
std::vector<TLinhaDoResumo> CalcularResumoLido(db::Connection &empresa, TVarianteDoResumo variante, const TOpcoesDoResumo &opcoes,
                                               const std::vector<QVariantMap> &linhas);

}
