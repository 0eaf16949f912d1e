#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TEdicaoDocFinanceiro;
namespace db {
class Connection;
}

// The billing of a supplier's outside-station fuellings into one payable of kind "Simples
// faturamento": one item per product and unit price, categories and cost centres added up.
struct TItemDoFaturamento {
    int Produto = 0;
    double Quantidade = 0;
    double ValorUnitario = 0; // round(Valor / Qtde, 4) of its lines, all equal
    double Total = 0;         // the sum of its lines' values
};
struct TRateioDoFaturamento {
    QString Categoria, CentroDeCusto;
    double Valor = 0;
};
struct TFaturamento {
    QList<int> Abastecimentos;
    QList<TItemDoFaturamento> Itens;
    QList<TRateioDoFaturamento> Categorias, CentrosDeCusto;
    double Total = 0;
};

// The payable of the marked fuellings. Refused without marks, for a fuel line without
// quantity, and where the unit prices cannot give back the fuellings' values to the cent.
TFaturamento MontarFaturamento(db::Connection &c, const QList<int> &marcados);

// Inside the payable's save: links the marked fuellings that are still unbilled to it; when
// another desk billed one meanwhile, raises, so the save rolls back whole.
void VincularAbastecimentos(db::Connection &c, int pagar, const QList<int> &marcados);

// The payable prepared in the financial-document editor of kind 30 ("Entrada de simples
// faturamento"): header, the merged items through the editor's item handlers, categories and
// cost centres added up. `gravar` completes and saves it (the operator through the editor
// shown modally); the marked fuellings are linked inside the editor's save, so a refused link
// rolls the payable back. Its number, 0 when not saved.
int GerarFaturamentoNoEditor(int fornecedor, const QDate &emissao, const QList<int> &marcados,
                             const std::function<bool(TEdicaoDocFinanceiro &)> &gravar);

// Whether the payable bills some external fuelling; an ordinary payable is not a billing.
bool EhFaturamentoDeAbastecimento(db::Connection &c, int pagar);
// Frees every fuelling the billing linked and deletes the payable with its details, in one
// transaction; "Não há documento selecionado" for a payable that bills nothing.
void EstornarFaturamento(db::Connection &c, int pagar);
