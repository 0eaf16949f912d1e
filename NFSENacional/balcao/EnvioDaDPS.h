#pragma once
// "Enviar DPS" of the national desk without widgets: the DPS generated again from the current
// data (its row back at "1" and its file, as " Gerar DPS"), signed and sent, and the answer
// recorded in one transaction after the call: issued ("6", the NFS-e number in `NUMDOC`, its key,
// XML, status and date, the QR code's picture), refused ("9" with the reason), or kept at "1".
#include "NFSENacional/balcao/PassosDoBalcao.h"

#include <QStringList>

namespace db {
class Connection;
}

namespace nfsenacional {

struct PedidoDeEnvioDPS {
    qint64 Numint = 0;
    QString Pasta;       // the branch's DiretórioGravaçãoRPS
    QString Ambiente;    // the branch's AmbienteNFSe
    int TempoLimiteSegundos = 60;
};

struct ResultadoDoEnvioDPS {
    AcaoDoEnvio Acao = AcaoDoEnvio::Manter;
    QString Status;     // the row's status after the step
    qint64 NumeroNFSe = 0;
    QStringList Painel; // lines 1 to 3, and a line when the QR code could not be drawn
};

// Raises EErro as " Gerar DPS" does, and when the row left status "1" meanwhile (nothing of the
// answer is written then).
ResultadoDoEnvioDPS EnviarDPSDoDocumento(db::Connection &empresa, const ServicoNFSeNacional &servico, const PedidoDeEnvioDPS &pedido);

} // namespace nfsenacional
