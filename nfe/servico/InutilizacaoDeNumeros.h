#pragma once
// "Inutilização" without widgets: a range of numbers never used is disabled at the authority
// and each number becomes a cancelled document of the kind "NFE inutilizada". The authority's
// protocol is kept first in `InutilizacaoNFE` (pending), so a failure while the documents are
// recorded is settled by running the step again on the same range, without a second request.
#include "nfe/DialogosNfe.h"
#include "nfe/servico/ServicoNFe.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QVariant>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

namespace nfe {

class CertificadoDigital;

// The request of layout 4.00 (`inutNFe`, its `infInut` unsigned) and its sending: signed,
// `retInutNFe` read; the code, the motive, the protocol and its date-time.
QByteArray MontarInutNFe(const PedidoDeInutilizacao &pedido, int ambiente, const QString &versao = QStringLiteral("4.00"));
Resposta EnviarInutilizacao(const ContextoDoServico &contexto, const CertificadoDigital *certificado, const PedidoDeInutilizacao &pedido);

// The service code of a disablement: "SCAN" for the series from 970, else the branch's; the
// NFC-e's in lower case.
QString SiglaDaInutilizacao(const QString &serie, const QString &siglaDaFilial, bool nfce);
// The year of the request: two digits.
QString AnoDaInutilizacao(const QDate &data);

struct PedidoDaInutilizacao {
    bool NFCe = false;
    QString Filial, Local, SiglaDaFilial, CodigoUF, CNPJ;
    ContextoDoServico Contexto; // environment, certificate, proxy
    QString NumeroInicial, NumeroFinal, Documento, Serie, Justificativa;
    QDate Data;
    // What another layout's desk changes: the request's version, the service (empty: by
    // SiglaDaInutilizacao) and whether the desk's menu right applies.
    QString Versao = QStringLiteral("4.00");
    QString Sigla;
    bool VerificarDireito = true;
    // Called before each number's document is saved; what it raises fails the recording.
    std::function<void(qint64 numero)> AntesDeGravar;
};

struct ResultadoDaInutilizacao {
    QStringList Painel;
    QString NotaDeFechamento;
    QString Erro;      // the recording's failure, for the error dialog; empty when none
    int Documentos = 0;
    bool Chamou = false; // whether the authority was asked
};

// A number of the range the system already holds (an own-issue document of the type, series
// and branch in DOCREC, or of the model and series in DOCPAG): the refusal naming it; empty
// when the range is free.
QString NumeroJaUsado(db::Connection &empresa, db::Connection &geral, const PedidoDaInutilizacao &pedido);

// Raises EErro for what stops the step before anything is sent (the right, the range, a number
// in use); the authority's refusal and the recording's failure come back in the result.
ResultadoDaInutilizacao InutilizarNumeros(db::Connection &empresa, db::Connection &geral, ServicoNFe &servico, const PedidoDaInutilizacao &pedido);

// The disabled numbers' documents, one a number from `de` to `ate`, saved inside the caller's
// transaction by the editor of their kind: cancelled receivables of the branch, place, document
// and series, dated `data`, with `historico`; `antesDeGravar` runs before each. `falha` is the
// message when the editor cannot be made.
struct TDocumentosInutilizados {
    QDate Data;
    QString Local, Filial, Documento, Serie, Historico, Falha;
    std::function<void(qint64 numero)> AntesDeGravar;
};
void GravarDocumentosInutilizados(const TDocumentosInutilizados &d, qint64 de, qint64 ate);
// The columns each of those documents is given, in the order they are set, for `numero`.
QList<QPair<QString, QVariant>> ColunasDoDocumentoInutilizado(const TDocumentosInutilizados &d, qint64 numero);

} // namespace nfe
