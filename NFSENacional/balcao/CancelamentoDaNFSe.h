#pragma once
// "Cancelar NFSe" of the national desk without widgets: an issued NFS-e ("6") of a document
// already cancelled in the system (`SITPGTO` 'C') cancelled with a motive and a justification;
// the answer written in one transaction after the call, only while the row is still "6".
#include "NFSENacional/balcao/PassosDoBalcao.h"

#include <QDateTime>
#include <QStringList>

namespace db {
class Connection;
}

namespace nfsenacional {

extern const char *const kCancelamentoSoDeDocumentoCancelado;
extern const char *const kCancelamentoSoDeNFSeEmitida;

struct PedidoDeCancelamentoDoDocumento {
    qint64 Numint = 0;
    QString Ambiente;      // the branch's AmbienteNFSe
    QString Motivo;        // the dialog's text: "1 - Erro na emissão"
    QString Justificativa;
    QString Versao;        // PEMPRESA.RevisaoDoBD
    QDateTime Momento;
    int TempoLimiteSegundos = 60;
};

struct ResultadoDoCancelamento {
    AcaoDoCancelamento Acao = AcaoDoCancelamento::Nada;
    QString Status;
    QStringList Painel; // lines 1 and 2
};

// Raises EErro before anything goes out: a document not cancelled in the system, a row that is
// not an issued NFS-e, a motive other than 1, 2 or 9 or a justification shorter than 15
// characters; and when the row left "6" meanwhile.
ResultadoDoCancelamento CancelarNFSeDoDocumento(db::Connection &empresa, const ServicoNFSeNacional &servico,
                                                const PedidoDeCancelamentoDoDocumento &pedido);

} // namespace nfsenacional
