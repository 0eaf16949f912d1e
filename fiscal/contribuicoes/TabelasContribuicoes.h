#pragma once
// The EFD-Contribuições tables apart from any run: the layout version by the period's start,
// the blocks in file order, the record types of block 9's 9900 lines in their fixed order, and
// each record's field count by the period's start.
#include <QDate>
#include <QString>
#include <QStringList>

namespace fiscal::contribuicoes {

// COD_VER of record 0000 by the first day of the period.
QString VersaoDoLeiaute(const QDate &inicio);

// "0", "A", "C", "D", "F", "M", "1", "9".
const QStringList &BlocosDoArquivo();
// The 70 record types of the 9900 lines, in file order.
const QStringList &RegistrosDo9900();

// The number of fields of a line of `registro`, its name included, for a period starting on
// `inicio`; 0 for a record the table does not know.
int CamposDoRegistro(const QString &registro, const QDate &inicio);

}

namespace fiscal::contribuicoes {

// COD_SIT of a C100 by the first rule that holds: "02" cancelled (not a voided number), "04" a
// denied NF-e, "05" a voided number, "06" a complementary note, "08" an NF-e of series 89x or a
// sale of "Simples Faturamento" under CFOP 5929, else "00".
struct TSituacaoDoDocumento {
    bool receber = false; // DOCREC
    QString sitpgto, tipo, modelo, serie, statusNFe, cfop;
};
QString SituacaoDoDocumento(const TSituacaoDoDocumento &d);
// "02" to "05": the C100 line stops after the key and the document has no child records.
bool CanceladoOuSemValor(const QString &codSit);

// PIS and COFINS rates of a document that carries no value of its own: non-cumulative
// 1.65 and 7.6, cumulative 0.65 and 3.
struct TAliquotasPISCOFINS {
    double pis, cofins;
};
TAliquotasPISCOFINS AliquotasPISCOFINS(bool naoCumulativo);

}

namespace fiscal::contribuicoes {

// IND_OPER of an F100 of a sale by its PIS CST: "1" taxed (01, 02, 03, 05), "2" not taxed (04,
// 06, 07, 08, 09, 49, 99), else empty.
QString OperacaoDoF100(const QString &cstPIS);
// The instalments an asset's credit is spread over, by its `ParcelasCredPIS` code: 1 → 1,
// 2 → 12, 3 → 24, 4 → 48, 5 → 6, any other → 1.
int ParcelasDoCredito(const QString &codigo);

}
