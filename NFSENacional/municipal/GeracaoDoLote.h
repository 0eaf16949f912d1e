#pragma once
// "Gerar" of the municipal desk without widgets: the document's `LoteEnvioNFE` row ("1", key
// "nfse_<NUMINT>") made and linked in a transaction of its own when it has none, then its RPS
// record and ABRASF batch built, the batch stored at "3" and written to
// "<NUMINT>-env-lot.xml" (renamed into place after the commit). A document keeps its one row.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace nfsenacional::municipal {

extern const char *const kGeracaoDoLoteNaoPermitida;

struct PedidoDeGeracaoDoLote {
    qint64 Numint = 0;
    QString Pasta; // the branch's DiretórioGravaçãoRPS
};

struct ResultadoDaGeracaoDoLote {
    qint64 IdDadosNfe = 0;
    QString Registro, Arquivo;
    QByteArray Xml;
    QStringList Painel;
};

// Raises EErro with the operator's message: a missing document or one of another kind, a status
// other than "0", "1", "3" or "9" (also when another workstation moved it meanwhile), another
// workstation linking the document at once, the record's or the batch's refusal (an invoice
// without items among them), the file.
ResultadoDaGeracaoDoLote GerarLoteDoDocumento(db::Connection &empresa, const PedidoDeGeracaoDoLote &pedido);

} // namespace nfsenacional::municipal
