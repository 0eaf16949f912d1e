#pragma once
// The municipal NFS-e's batch of the ABRASF model made from one RPS record: the record read back
// by the positions it was written at, each field into its element, in the layout's order. The
// text is UTF-8 without byte-order mark and declared UTF-8, every value escaped; it is not signed
// here.
#include <QByteArray>
#include <QString>

namespace nfsenacional::municipal {

inline constexpr const char *kNamespaceAbrasf = "http://www.abrasf.org.br/nfse.xsd";

struct ResultadoDoLote {
    QByteArray Xml; // empty when refused
    QString Recusa;
};
// "lote<n>" and "rps<number>" are the identifiers of the batch and of its RPS. A record of another
// length than 3053 characters, or an amount that is not digits, is refused.
ResultadoDoLote MontarLoteAbrasf(const QString &registroRPS, qint64 numeroLote);

} // namespace nfsenacional::municipal
