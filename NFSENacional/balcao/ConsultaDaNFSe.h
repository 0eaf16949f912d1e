#pragma once
// "Consultar NFSe" of the national desk without widgets: an issued or cancelled NFS-e ("6" or
// "7") asked of the national system with its cancellation; it only reports, and stores the QR
// code's picture of a found NFS-e whose document has none.
#include "NFSENacional/balcao/PassosDoBalcao.h"

#include <QStringList>

namespace db {
class Connection;
}

namespace nfsenacional {

extern const char *const kConsultaSoDeNFSeEmitida;

struct ResultadoDaConsulta {
    bool Encontrada = false;
    QStringList Painel; // lines 1 to 3, and a line when the QR code could not be drawn
};

// Raises EErro for a missing document or a row other than "6" or "7".
ResultadoDaConsulta ConsultarNFSeDoDocumento(db::Connection &empresa, const ServicoNFSeNacional &servico, qint64 numint,
                                             const QString &ambiente, int tempoLimiteSegundos = 60);

} // namespace nfsenacional
