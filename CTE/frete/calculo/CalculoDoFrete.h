#pragma once
// The freight's arithmetic, without the database: the split of a romaneio's freight among its
// suppliers, the contracting of an outside carrier, the insurance of the invoices carried and a
// loading order's total. Amounts are compared with the tolerance the windows use.
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace frete {

inline constexpr double kTolerancia = 0.0000004;

// The ICMS rate a supplier's freight is grossed up by: the state's internal rate when the
// supplier is in the client's state, else its interstate rate; a state without a rate gives 0.
double AliquotaDoFornecedor(const QString &ufFornecedor, const QString &ufCliente, const QVariant &icms, const QVariant &icmsInterno);

struct RomaneioParaRateio {
    double ValorFrete = 0;
    double AdValoren = 0;  // percent of the goods' value
    QString RateioFrete;   // "P" by weight, anything else in equal parts
};

// One supplier of the romaneio with all its items, billed or not: the split always runs over
// the whole romaneio so a later run gives a pending supplier the same share.
struct FornecedorDoRomaneio {
    qint64 Fornecedor = 0;
    double Peso = 0;
    double ValorDasNotas = 0;
    double AliquotaICMS = 0;
};

struct ValorDoFornecedor {
    qint64 Fornecedor = 0;
    double Base = 0;        // its share of the freight, to the cent
    double AdValoren = 0;   // the goods' value times the romaneio's percentage
    double Valor = 0;       // (share + ad valorem) grossed up by the ICMS, rounded once
};

// Shares to the cent, in the order given; the last supplier takes what rounding left, so the
// shares add up to the romaneio's freight.
std::vector<ValorDoFornecedor> RatearFreteDoRomaneio(const RomaneioParaRateio &romaneio, const std::vector<FornecedorDoRomaneio> &fornecedores);

// The value grossed up by an ICMS rate in percent; a rate of 100 % or more is not grossed up.
double ValorComICMS(double valor, double aliquota);

// One item a carrier transported, priced by its contracted price.
struct ItemContratado {
    qint64 IdItem = 0;
    QString Regiao;
    double PesoBruto = 0;
    double FreteItem = 0;       // freight × weight + value × (ad valorem + GRIS) / 100
    double FreteInformado = 0;  // typed over the calculation; not above the tolerance = none
    double Taxa = 0, ICMS = 0, Pedagio = 0;
};

struct Contratacao {
    std::vector<double> FreteCalculado;  // per item, in order
    double Total = 0;                    // the document's value
};

// Fee, ICMS and toll are the region's; items of different regions are refused together.
Contratacao ContratarFrete(const std::vector<ItemContratado> &itens);

// The freight of one item from its carrier's price: every missing value counts 0.
double FreteDoItem(const QVariant &frete, const QVariant &pesoBruto, const QVariant &qtde, const QVariant &valor, const QVariant &ipi,
                   const QVariant &adValorem, const QVariant &gris);

// The insurance of the invoices carried: their total times the percentage, to the cent.
double SeguroDasNotas(double valorDasNotas, double percentual);

// A loading order's total is the sum of its lines at the save, whatever the screen kept.
double TotalDaOrdem(const std::vector<QVariant> &valoresDasLinhas);

}
