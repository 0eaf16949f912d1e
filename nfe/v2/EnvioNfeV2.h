#pragma once
// "Enviar" and "Buscar Resultado" of the layout 2.00 desk without widgets: the batch handed to
// the reception (its receipt kept, "4"), its result fetched ("5" with the distribution file),
// each answer moving the record as its table says. The record is posted first, from the status
// it was read in; the files are written after, under a temporary name renamed when complete.
#include "nfe/servico/ServicoNFe.h"

#include <QStringList>

namespace db {
class Connection;
}

namespace nfe::v2 {

extern const char *const kEnvioNaoPermitidoV2;
extern const char *const kBuscaNaoPermitidaV2;
// "Enviar" and "Assinar" without the branch's folder of signed batches: refused before anything
extern const char *const kSemPastaDasAssinadasV2;
// "Buscar Resultado" with neither folder that could keep the distribution file: refused before the call
extern const char *const kSemPastaDasAutorizadasV2;
extern const char *const kAutorizadaComProcNFeV2;
extern const char *const kAutorizadaSemProcNFeV2;

struct PedidoDoEnvioV2 {
    qint64 IdDadosNfe = 0;
    QString SiglaDaFilial;       // siglaWS of the branch
    ContextoDoServico Contexto;  // environment, certificate, proxy
    QString PastaDasAssinadas;   // DiretórioAssinadas20
    QString PastaDasAutorizadas; // DiretórioAutorizadas20
};

// Where "-procNFe.xml" goes: `DiretórioAutorizadas20`, or `DiretórioAssinadas20` when the branch
// leaves it blank, as "Gerar procNFe" does; empty when neither is set.
QString PastaDoProcNFeV2(const PedidoDoEnvioV2 &pedido);

struct ResultadoDoEnvioV2 {
    QString Recusa;       // the status did not allow the step; nothing was done
    QString StatusInterno; // the record's status after the step
    QStringList Painel;   // the lines of both panes
    QString Aviso;        // a warning for the operator
    QString Erro;         // the record was posted, but a file could not be written
    QStringList Arquivos; // written
};

ResultadoDoEnvioV2 EnviarNfeV2(db::Connection &empresa, ServicoNFe &servico, const PedidoDoEnvioV2 &pedido);
ResultadoDoEnvioV2 BuscarResultadoV2(db::Connection &empresa, ServicoNFe &servico, const PedidoDoEnvioV2 &pedido);

// The status a fetch's answer leads to ("" for 204: decided by the distribution file).
QString StatusDaBuscaV2(int cStat);

// The sending batch of layout 1.10 around a signed invoice: the declaration, `enviNFe` with its
// namespaces, schema location and `versao` "1.10", `idLote` (the record's key in 15 digits), the
// invoice, the closing tag; lines joined by CR LF.
QByteArray MontarLoteEnviNFeV110(qint64 idDadosNfe, const QByteArray &nfeAssinada);

// "Assinar" (a command the desk keeps hidden): the record's invoice wrapped in the 1.10 batch and
// signed on `infNFe` where it stands there, with the request's certificate; the batch stored at
// "2", then written as "-env-lot.xml". Every "&" becomes "e" before the signature, so the signed
// text is the one sent.
ResultadoDoEnvioV2 AssinarNfeV2(db::Connection &empresa, ServicoNFe &servico, const PedidoDoEnvioV2 &pedido);

// The check of a layout 2.00 text (the invoice or its batch): well formed, its root in the
// invoice's namespace, and every invoice signed with a signature that verifies. The layout's
// schema package is not kept, so the check is of structure and signature.
ResultadoDaValidacao ValidarXmlV2(const QString &xml);

// "Validar" (hidden too): the record's text checked; without errors the record goes to "3".
extern const char *const kSemXmlParaValidar;
ResultadoDoEnvioV2 ValidarNfeV2(db::Connection &empresa, qint64 idDadosNfe);

} // namespace nfe::v2
