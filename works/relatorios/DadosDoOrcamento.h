#pragma once
// The figures the budget reports print, worked out over the works' rows.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {
class Connection;
}

// One input of the works' input list: how much the spreadsheet needs of it, with the value and
// date of the first item that brought it.
struct TInsumoDaLista {
    int numero = 0;
    QString codigo, descricao, unidade, tipo;
    double qtde = 0;
    QVariant valor, data;
};
// Every item of the spreadsheet rows, an item that an auxiliary row details entering through
// that row's items (its quantity multiplied along the way), labour and equipment divided by the
// production of the row that holds them; only the kinds in `tipos`; by kind and description.
std::vector<TInsumoDaLista> ListaDeInsumosDaObra(db::Connection &conexao, int obra, const QStringList &tipos);

// A line of "Planilha de quantidade e preço unitário": a spreadsheet row with its composition,
// or a title (`grupo`) summing the rows under its code.
struct TLinhaDaPlanilha {
    QString codigo, descricao, unidade, unidSol;
    int numero = 0;
    double custo = 0, valor = 0, qtde = 0, custoComBDI = 0, bdi = 0;
    bool grupo = false;
};
// By code; a title is every code shorter than the code that sorts last.
std::vector<TLinhaDaPlanilha> PlanilhaDaObra(db::Connection &conexao, int obra);

// An ABC curve's share of each line, its running share and class: A up to 80 % of the total, B
// up to 95 %, C the rest (the lines come largest first).
struct TClasseABC {
    double percentual = 0, acumulado = 0;
    QString classe;
};
std::vector<TClasseABC> ClassesABC(const std::vector<double> &valores);
