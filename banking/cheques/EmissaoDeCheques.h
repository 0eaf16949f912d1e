#pragma once
// The numbering of printed cheques: the cheques still to issue of an account and cheque
// document (single outgoing entries and groupings), the numbers they take from the first one
// typed (a cancelled number stops the run), and the numbers written only after the print was
// confirmed, in one short transaction that refuses a cheque another desk numbered meanwhile.
#include <QDate>
#include <QString>

#include <vector>

namespace banking {

// The most digits a cheque number holds.
constexpr int DigitosDoCheque = 7;

struct TChequeAEmitir {
    QDate Data;            // a grouping's earliest date
    int Lcto = 0;          // the entry; 0 for a grouping
    QString Favorecido;    // a grouping's lowest payee
    double Valor = 0;      // a grouping's sum
    int Agrupamento = 0;   // NUMCHQ; 0 for a single entry
    std::vector<int> Membros;  // the entries the cheque pays
    QString Numero;        // given by NumerarCheques
};

// Single entries first, in entry order, then the groupings in number order.
std::vector<TChequeAEmitir> ChequesAEmitir(int conta, const QString &documento);

// The numbers from `primeiro` on, one per cheque, in order. A number registered as cancelled
// for the account and document (compared by value, so "0000101" is 101) stops the run with
// the message the operator sees; so does a number longer than the column holds.
void NumerarCheques(std::vector<TChequeAEmitir> &cheques, qint64 primeiro, int conta, const QString &documento);

// Writes the numbers and the issue date into every entry of each cheque, only while it has no
// number, and puts the number and the payee into the settlement journal lines of the payables
// each entry paid ("$Cheque", "$Favorecido"). One transaction on the company connection; an
// entry numbered meanwhile undoes it all with "Cheque <n> já foi emitido por outro usuário".
void GravarEmissaoDeCheques(const std::vector<TChequeAEmitir> &cheques);

} // namespace banking
