#pragma once
// "Enviar RPS" and "Buscar Resultado" of the municipal desk without widgets: the stored batch of a
// row at "3" signed and sent, its protocol recorded at "4"; the situation of a sent batch asked
// and, once processed, the batch itself, recorded by RegistrarResultadoDoLote. No transaction is
// held while the city answers.
#include "NFSENacional/municipal/ServicoNFSeMunicipal.h"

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

} // namespace nfsenacional::municipal
