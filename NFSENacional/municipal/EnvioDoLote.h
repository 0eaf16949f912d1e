#pragma once
// "Enviar RPS" and "Buscar Resultado" of the municipal desk without widgets: the stored batch of a
// row at "3" signed and sent, its protocol recorded at "4"; the situation of a sent batch asked
// and, once processed, the batch itself, recorded by RegistrarResultadoDoLote. No transaction is
// held while the city answers.
#include "NFSENacional/municipal/ServicoNFSeMunicipal.h"

#include <QDateTime>
#include <QStringList>

namespace db {
class Connection;
}

namespace nfsenacional::municipal {

struct ResultadoDoPassoMunicipal {
    QString Status;
    QStringList Painel; // the component's message, then lines 1 and 2
};

// Raises EErro for a row that is not "3" (also when another workstation moved it meanwhile).
ResultadoDoPassoMunicipal EnviarLoteDoDocumento(db::Connection &empresa, const ServicoNFSeMunicipal &servico, qint64 numint, int ambiente);
// Raises EErro for a row that is not "4".
ResultadoDoPassoMunicipal BuscarResultadoDoDocumento(db::Connection &empresa, const ServicoNFSeMunicipal &servico, qint64 numint, int ambiente);

// "Consultar NFe": the NFS-e of the document's RPS asked; it reports, and records the NFS-e as
// cancelled ("6", with the date and the city's reason) when the city has it cancelled and the
// row is "5". Raises EErro for a row other than "5" or "6".
ResultadoDoPassoMunicipal ConsultarNfseDoDocumento(db::Connection &empresa, const ServicoNFSeMunicipal &servico, qint64 numint, int ambiente,
                                                   const QDateTime &agora);
// "Cancelar NFe": an issued NFS-e ("5") of a document cancelled in the system (`SITPGTO` 'C')
// cancelled at the city with the reason "2"; "6" written after the call while the row is still
// "5". Raises EErro before anything goes out otherwise.
ResultadoDoPassoMunicipal CancelarNfseDoDocumento(db::Connection &empresa, const ServicoNFSeMunicipal &servico, qint64 numint, int ambiente,
                                                  const QString &codigoMunicipio, const QDateTime &agora);

} // namespace nfsenacional::municipal
