#pragma once
// An event's send and the query of its batch, the per-participant runs of R-2010 and R-2020,
// and where their results are stored: the apuração's columns of the event, the participant's row,
// the taxpayer's row. Everything runs on the connection it is given, the operator's.
#include "Reinf/eventos/Pagamentos.h"
#include "Reinf/eventos/Servicos.h"
#include "Reinf/transmissao/Transporte.h"

#include <QJsonValue>
#include <functional>
#include <span>

namespace db {
class Dataset;
}

namespace reinf {

// How the prepared event's result is stored on the apuração.
struct GravacaoDoEvento {
    const char *Evento;            // the prepared event's name
    const char *Prefixo;           // of its columns: "<Prefixo>_status", "_mensagem", "_nrRecibo", "_id"
    bool ReciboEId;                // its receipt (when not empty) and id are stored too
    const char *Responsavel;       // the column of the person responsible, or none
    const char *CaminhoDoRecibo;   // where an accepted event's reply carries its receipt
    const char *Serie;             // the series column it moves
    const char *NovoStatusDaSerie; // the series' state once it is accepted
};
std::span<const GravacaoDoEvento> GravacoesDosEventos();
const GravacaoDoEvento *GravacaoDoEventoChamado(const QString &evento);

// Stores status, message (and receipt, id, responsible) of `evento` on the apuração and moves
// its series: R-2010 and R-2020 make it "1" once both are "4". In one transaction.
void GravarStatusEvento(db::Connection &conexao, qint64 interno, const QString &evento, const QString &status, const QString &recibo,
                        const QString &mensagem, const QString &id, const QVariant &responsavel = {});
// The participant's row of "R2010", "R2020" or "R4020" (found by the apuração and its key, or
// made): id, status and message; the receipt only when "4" and not empty.
void GravarStatusDoParticipante(db::Connection &conexao, qint64 interno, const QString &evento, const QString &inscricao, const QString &id,
                                const QString &recibo, const QString &status, const QString &mensagem);
// The receipt of the participant's last accepted event; empty when none.
QString ReciboDoParticipante(db::Connection &conexao, qint64 interno, const QString &evento, const QString &inscricao);

// The apuração as the events read it.
struct ApuracaoReinf {
    qint64 Interno = 0;
    QDate PerApur;
    QString Filial, TpAmb, Status, StatusR4000;
    QHash<QString, QString> Colunas;  // every other column, as text, by name
    QString IdUltimoEnvio, EventoDoUltimoEnvio;
    QString Coluna(const QString &nome) const { return Colunas.value(nome); }
};
std::optional<ApuracaoReinf> LerApuracao(db::Connection &conexao, qint64 interno);
// The apuração of the current row of a dataset over `Reinf_Apurações`; none when it is empty.
std::optional<ApuracaoReinf> ApuracaoDaLinha(const db::Dataset &linha);

// How long a query waits for the service: at most `MaximoDeConsultas` queries after the first,
// `Esperar` between them, `Cancelado` asked before each.
struct EsperaDoLote {
    int MaximoDeConsultas = 120;
    std::function<void(int ms)> Esperar;  // none sleeps
    std::function<bool()> Cancelado;
};

// A batch sent: by whom it is filed when its query comes back.
struct LoteEnviado {
    QString Id;
    QString Evento;
};

struct ResultadoDoEnvio {
    QStringList Linhas;   // the result box's lines
    LoteEnviado Lote;     // empty id when nothing was taken
    bool Erro = false;    // the reply carried "error"
};

// "Enviar": the text posted; an error stores "3", an id stores "2" with the batch and its event
// on the apuração (`interno`; 0 stores nothing, as for the taxpayer event). The R-1000 forms
// store nothing on the apuração.
ResultadoDoEnvio EnviarEvento(db::Connection &conexao, TransporteReinf &transporte, qint64 interno, const TextoDoEvento &texto);

// What a query found for one event of the batch.
struct EventoConsultado {
    QString Id, Recibo, Mensagem, Tipo;
    qint64 Codigo = -1;  // 0 accepted, 1 refused
};

struct ResultadoDaConsulta {
    QStringList Linhas;
    std::vector<EventoConsultado> Eventos;
    bool Aguardando = false;  // the wait was stopped (cap or cancel) while the batch was in process
};

// "Consultar": the batch and event sent from the apuração (or `lote` when none is stored there, as
// for the taxpayer event) is queried until processed; each event's result is stored under the
// event that was sent. An R-1000 result is returned to the caller, not stored here.
// `ambienteMostrado` is the environment asked about when `interno` names no apuração: the
// taxpayer's batch goes with the environment of the apuração on screen.
ResultadoDaConsulta ConsultarLote(db::Connection &conexao, TransporteReinf &transporte, qint64 interno, const LoteEnviado &lote,
                                  const QString &cnpj, const EsperaDoLote &espera = {}, const QString &ambienteMostrado = {});

// "Consultar Fechamento": the accepted closing `fechamento` ("R2099" or "R4099Fecha") asked about
// by its receipt; the answer is only listed, nothing is stored. `Limpar` false when the box keeps
// what it showed (the period is not closed).
struct ConsultaDoFechamento {
    QStringList Linhas;
    bool Limpar = true;
};
ConsultaDoFechamento ConsultarFechamento(db::Connection &conexao, TransporteReinf &transporte, qint64 interno, const QString &fechamento,
                                         const QString &cnpj, const EsperaDoLote &espera = {});

// The query after one participant's send: true only when every event of the batch was accepted.
// `aguardando` (when given) tells a wait stopped by its cap or its cancel: the batch still in
// process, the participant left at "2".
bool ConsultarEventoDoParticipante(db::Connection &conexao, TransporteReinf &transporte, qint64 interno, const QString &evento,
                                   const QString &idLote, const QString &cnpj, const QString &ambiente, QStringList &linhas,
                                   const EsperaDoLote &espera = {}, bool *aguardando = nullptr);

// "R-2010 - Serviços Tomados" and "R-2020 - Serviços Prestados": one event per participant, sent
// and queried at once; at the end, whatever happened, the apuração's event gets "4" when every
// participant was accepted, "2" when some are still in process and none failed, else "3".
// A period without participants stores nothing and sets `semMovimento` (when given).
QStringList EnviarServicos(db::Connection &conexao, TransporteReinf &transporte, qint64 interno, LadoDosServicos lado,
                           const QString &versao, const EsperaDoLote &espera = {}, bool *semMovimento = nullptr);

// "R-4020 - Pagamentos/créditos a beneficiário pessoa jurídica": one event per beneficiary, sent
// and queried at once; a beneficiary whose nature of income is missing stops the run there. The
// apuração's R-4020 ends as the services events do.
QStringList EnviarPagamentos(db::Connection &conexao, TransporteReinf &transporte, qint64 interno, const QString &versao,
                             const EsperaDoLote &espera = {}, bool *semMovimento = nullptr);

// The taxpayer accepted: the row of `Reinf_R1000` made (inclusion, with the start of validity
// sent) or brought up to date (alteration, with the new validity when given).
void GravarResultadoR1000(db::Connection &conexao, const LinhaDeValores &contribuinte, bool alteracao, const QDate &validadeEnviada,
                          const QDate &novaValidade, const QString &recibo, const QString &id);
// The taxpayer removed from the restricted production environment: its apurações of
// environment "2" with their participants' rows (by the apuração's number) and the taxpayer's
// row, in one transaction.
void ExcluirDadosDeProducaoRestrita(db::Connection &conexao);

}
