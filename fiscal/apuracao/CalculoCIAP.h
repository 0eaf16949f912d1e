#pragma once
// The calculation of the CIAP apuração (record G110) of a branch and period: the initial balance
// of the assets' ICMS, the parcels the period may appropriate, the taxed exits and exports, the
// total exits and the other credits, with one more parcel counted on each asset that takes part.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace fiscal {

struct TTotaisCIAP {
    double SALDO_IN_ICMS = 0, SOM_PARC = 0, VL_TRIB_EXP = 0, VL_TOTAL = 0, SOM_ICMS_OC = 0;
};

// The CFOPs of exits with the specific purpose of export; a CFOP beginning with 7 is an export too.
bool CFOPDeExportacaoCIAP(const QString &cfop);

// Whether the period is the branch's first CIAP apuração: its earliest row has exactly these dates.
bool PrimeiraApuracaoCIAP(db::Connection &conexao, const QString &filial, const QDate &inicio, const QDate &fim);

// The exits' share the operator sees: 4 places, 0 unless the total is above 0.0000004.
double IndiceDeParticipacaoCIAP(double tributadas, double total);
// The parcels' sum times the index, in cents.
double ICMSAApropriarCIAP(double somaDasParcelas, double indice);

// Calculates apuração `numero` and stores its totals stamped `momento`, all in one transaction:
// a failure anywhere counts no parcel and leaves the apuração as it was. `passo` is told each
// step (1 to 9) before it runs. Raises on a database error.
TTotaisCIAP CalcularApuracaoCIAP(db::Connection &conexao, int numero, const QDateTime &momento,
                                 const std::function<void(int)> &passo = {});

}
