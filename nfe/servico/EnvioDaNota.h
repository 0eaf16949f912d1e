#pragma once
// "Enviar", "Buscar Resultado" and "Consultar NFe" without widgets: the service context of a
// record, the table of the authority's answers, and each step on the company's connection with
// the record's status moved only from the statuses the step starts from.
#include "nfe/servico/ServicoNFe.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <span>

namespace db {
class Connection;
}

namespace nfe {

// What an answer code does to the record.
enum class RegraDaResposta { Autorizada, ErroDeProcessamento, EmProcessamento, Duplicidade, Denegacao, Recuperacao };
struct FaixaDaResposta {
    int De, Ate; // the codes, both included; the first row that holds the code rules
    RegraDaResposta Envio, Busca;
};
std::span<const FaixaDaResposta> TabelaDasRespostas();
RegraDaResposta RegraDaRespostaDoEnvio(int cStat);
RegraDaResposta RegraDaRespostaDaBusca(int cStat);

// The service code of a record: its contingency mark "3" SCAN, "6" SVC-AN, "7" SVC-RS, any
// other the branch's; the NFC-e's in lower case.
QString SiglaDoServicoDaNota(const QString &contigencia, const QString &siglaDaFilial, bool nfce);

// The layout's date-time of a protocol ("2026-03-05T10:15:30-03:00") as the day and time written.
QDateTime DataHoraDoProtocolo(const QString &dhRecbto);

// The authorised document as stored and written: lines ended by CR LF, the last one too.
QString TextoDoAutorizado(const QString &xml);

struct PedidoDoPasso {
    qint64 IdDadosNfe = 0;
    qint64 NUMINT = 0;                      // the financial document
    QString Tabela = QStringLiteral("DOCREC");
    bool NFCe = false;
    QString SiglaDaFilial;                  // siglaWS of the branch
    ContextoDoServico Contexto;             // environment, certificate, proxy; the code is set here
    QString PastaDasAutorizadas;            // DiretórioAutorizadas20 or DiretórioAutorizadosNFCe
    // The NFC-e's QR code: the branch's CSC identifier and code, the state portal's hosts
    // ("https://portal..."), the production one for the QR page, by tpAmb for the consultation.
    QString IdCSC, CSC, PortalNFCeProducao, PortalNFCeHomologacao;
};

struct ResultadoDoPasso {
    QStringList Painel; // the rich-text pane
    QStringList Log;    // the log memo
    QStringList Avisos; // warning boxes, in order
    QString StatusInterno, StatusSEFAZ, Protocolo, Arquivo, NotaDeFechamento;
};

// The refusals of the steps.
extern const char *const kEnvioNaoPermitido;
extern const char *const kBuscaNaoPermitida;
extern const char *const kNotaMudouEmOutraEstacao;

// "Enviar" after the regeneration: the record at "1" or "3" is taken ("4") before the call, so a
// second desk is told and sends nothing; the answer moves it on; the authorised file is written
// beside its name and renamed after the commit; a denial then cancels the document (when no
// invoice holds it) as the financial module does. Raises EErro with the operator's message; a failed call
// puts the record back as it was.
ResultadoDoPasso EnviarNota(db::Connection &empresa, ServicoNFe &servico, const PedidoDoPasso &pedido);
// "Buscar Resultado": the batch's answer by the record's receipt (records below "6").
ResultadoDoPasso BuscarResultado(db::Connection &empresa, ServicoNFe &servico, const PedidoDoPasso &pedido);
// "Consultar NFe": the record repaired from an authorised answer when its protocol or status
// disagrees with it.
ResultadoDoPasso ConsultarNota(db::Connection &empresa, ServicoNFe &servico, const PedidoDoPasso &pedido);

// "Assinar": the record at "1" signed into its sending batch ("2"), the batch written to
// `pastaDasAssinadas` after the commit. The component's refusal changes nothing.
ResultadoDoPasso AssinarNota(db::Connection &empresa, ServicoNFe &servico, const PedidoDoPasso &pedido, const QString &pastaDasAssinadas);
// "Validar": the stored text against the schemas; valid, the record ("2" or "3") becomes "3".
ResultadoDoPasso ValidarNota(db::Connection &empresa, ServicoNFe &servico, const PedidoDoPasso &pedido);

// "Certificado digital": the pane's line for the component's answer, and whether the name
// returned takes the field's place.
struct ResultadoDoCertificado {
    QString Linha;
    bool TrocaONome = false;
    QString Nome;
};
ResultadoDoCertificado LinhaDoCertificado(const Resposta &resposta);

// A protocol that is not all digits (an empty one is not).
bool TextoNaoNumerico(const QString &texto);

} // namespace nfe
