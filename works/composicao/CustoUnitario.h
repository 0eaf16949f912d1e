#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace db {
class Connection;
}

// How a works row's unit price is built from its composition, as the composition shows it:
// A equipment and B labour per hour, C the crew's production, D = (A + B) / C per unit of
// service, E materials and F sundries per unit; the direct cost D + E + F, the LDI the BDI adds
// and the unit price. Each row's amount and the LDI and price are taken to the cent.
struct TItemDaComposicao {
    QString tipo;  // REF.TipoInsumo
    double qtde = 0, valor = 0, fatorProdutivo = 0, custoImprodutivo = 0;
};

struct TCustoUnitario {
    double A = 0, B = 0, C = 1, D = 0, E = 0, F = 0;
    double bdi = 1, ldi = 0, preco = 0;
    double CustoDireto() const { return D + E + F; }
};

// A row's amount: equipment (unproductive share × unproductive cost + value × productive share)
// × quantity; every other kind quantity × value; to the cent.
double ValorTotalDoItem(const TItemDaComposicao &item);
// A production of (nearly) 0 counts 1; an auxiliary composition is priced at factor 1.
TCustoUnitario CalcularCustoUnitario(const std::vector<TItemDaComposicao> &itens, double producao, double bdi);
// The composition of a works row read from the database: its items by kind, its production and
// its own BDI, else the works' (factor 1 for an auxiliary row).
TCustoUnitario LerCustoUnitario(db::Connection &conexao, int linha);

// The social charges of a labour input: its table's items summed, and per group present.
struct TEncargosDoInsumo {
    double total = 0;
    QStringList grupos;        // "A-Encargos Sociais básicos", ...
    std::vector<double> somas;  // beside each group
};
TEncargosDoInsumo LerEncargosDoInsumo(db::Connection &conexao, int insumo);
// The hourly wage of a labour row: the base raised by the charges, or the base alone.
double CalcularSalarioHora(double base, double totalPorcentual, bool semEncargos);
