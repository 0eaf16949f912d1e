/*
 * Sends events as text through a transport, waits for the service to finish each batch, and
 * records what came back. EnviarEvento sends a single event and ConsultarLote follows it up later,
 * linked by the batch id kept in the period's row. EnviarServicos and EnviarPagamentos send one
 * event per participant and wait for each before the next. Results go through GravarStatusEvento
 * for the period and GravarStatusDoParticipante for a participant, where "2" is waiting, "3"
 * failed and "4" accepted.
 */
#include "Reinf/transmissao/Transmissao.h"

#include "Reinf/transmissao/RespostaReinf.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QThread>

namespace reinf {

namespace {

// Says for each event which columns GravarStatusEvento may touch: their prefix, whether the event
// keeps its own id and receipt, the column of the person responsible, where the receipt lies in
// the reply, and the series status that acceptance brings. An event absent from here, such as
// R1000, cannot be recorded in the period.
const GravacaoDoEvento kGravacoes[] = {
    {"R2010", "R2010", false, nullptr, caminho::Recibo, "Status", "1"},
    {"R2020", "R2020", false, nullptr, caminho::Recibo, "Status", "1"},
    {"R2099", "R2099", true, "R2099_responsável", caminho::ReciboDoFechamento, "Status", "2"},
    {"R2098", "R2098", true, nullptr, caminho::Recibo, "Status", "0"},
    {"R4020", "R4020", false, nullptr, caminho::Recibo, "Status_R4000", "1"},
    {"R4099Fecha", "R4099Fecha", true, "R4099Fecha_responsável", caminho::ReciboDoFechamento, "Status_R4000", "2"},
    {"R4099Reabre", "R4099Reabre", true, nullptr, caminho::Recibo, "Status_R4000", "0"},
};

struct TabelaDoParticipante {
    const char *Evento, *Tabela, *Chave;
};
// Ties each per-participant event to its table and to the column with the participant's
// registration number. The names are put straight into SQL text, so they must come from here and
// not from input.
const TabelaDoParticipante kParticipantes[] = {
    {"R2010", "Reinf_R2010", "cnpjPrestador"},
    {"R2020", "Reinf_R2020", "nrInscTomador"},
    {"R4020", "Reinf_R4020", "cnpjBeneficiario"},
};

const TabelaDoParticipante &Participante(const QString &evento)
{
    for (const auto &p : kParticipantes)
        if (evento == QLatin1String(p.Evento))
            return p;
    throw EErro(QString::fromUtf8("Evento sem participante: %1").arg(evento));
}

const QString kAguardando = QStringLiteral("Enviado - aguardando retorno");

// Every key of parametros must name a parameter of the sql. Callers use the returned row count to
// tell an update that found its row from one that did not.
int Executar(db::Connection &conexao, const QString &sql, const QVariantMap &parametros)
{
    db::Dataset d(QStringLiteral("qryGravacaoReinf"));
    d.setConnection(&conexao);
    d.setSql(sql);
    for (auto p = parametros.begin(); p != parametros.end(); ++p)
        d.paramByName(p.key()).setValue(p.value());
    d.execSQL();
    return d.rowsAffected();
}

template <typename F>
void EmTransacao(db::Connection &conexao, F &&trabalho)
{
    // The commit is inside the try, so a failing commit is rolled back and rethrown like a failing
    // statement. A return inside trabalho only leaves the lambda and still commits; throwing is
    // the way to undo.
    conexao.beginTransaction();
    try {
        trabalho();
        conexao.commit();
    } catch (...) {
        conexao.rollback();
        throw;
    }
}

bool EhR1000(const QString &evento) { return evento == u"R1000" || evento == u"exclusaoR1000"; }

void Esperar(const EsperaDoLote &espera)
{
    // A function supplied by the caller replaces the sleep and gets the same 1000 ms; without one
    // the calling thread is blocked.
    if (espera.Esperar)
        espera.Esperar(1000);
    else
        QThread::msleep(1000);
}

QString Ocorrencias(const QJsonValue &evento) { return TextoDoCaminho(evento, caminho::Ocorrencias); }

// The wait while the batch is in process; false when it was stopped first (the reason is in `linhas`).
bool AguardarLote(TransporteReinf &transporte, const QString &cnpj, const QString &id, const QString &ambiente, const EsperaDoLote &espera,
                  QJsonValue &resposta, QStringList &linhas, bool mensagemDoEnvio, QString &mensagem)
{
    mensagem.clear();
    // The cleared message forces a first query whatever resposta holds on entry. The loop goes on
    // while the message is empty or the query code is 1, so an empty reply counts as still in
    // process. With a maximum of 3, three replies with code 1 lead to giving up without a fourth
    // query; a final answer in the third ends the loop with true.
    for (int consultas = 0; mensagem.isEmpty() || NumeroDoCaminho(resposta, caminho::CodigoDaConsulta) == 1; ++consultas) {
        if (consultas >= espera.MaximoDeConsultas) {
            linhas << QString::fromUtf8("O lote %1 ainda está em processamento após %2 consultas: consulte-o novamente mais tarde")
                          .arg(id)
                          .arg(consultas);
            return false;
        }
        // Looked at before each wait, so a cancellation during the wait takes effect only after
        // the query that follows it.
        if (espera.Cancelado && espera.Cancelado()) {
            linhas << QString::fromUtf8("A consulta do lote %1 foi cancelada: o evento continua aguardando retorno").arg(id);
            return false;
        }
        Esperar(espera);
        resposta = LerResposta(transporte.Consultar(cnpj, id, ambiente));
        // With mensagemDoEnvio, a reply whose send code is no longer 50 gives the send's message,
        // and that text ends the wait unless the query code is 1.
        mensagem = mensagemDoEnvio && NumeroDoCaminho(resposta, caminho::CodigoDoEnvio) != 50
                       ? TextoDoCaminho(resposta, caminho::MensagemDoEnvio)
                       : TextoDoCaminho(resposta, caminho::MensagemDaConsulta);
    }
    return true;
}

// An invalid QVariant stands both for a period that is not found and for a branch with nobody
// responsible.
QVariant ResponsavelDaApuracao(db::Connection &conexao, qint64 interno)
{
    db::Dataset d(QStringLiteral("qryResponsavelReinf"));
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QString::fromUtf8(R"sql(select F.reinf_Responsavel from "Reinf_Apurações" A inner join FILIAL F on F.FILIAL = A.FILIAL where A.Interno = :Interno)sql"));
    d.paramByName(QStringLiteral("Interno")).setValue(interno);
    d.open();
    return d.isEmpty() || d.field(0).isNull() ? QVariant() : QVariant(d.field(0).asLargeInt());
}

}

std::span<const GravacaoDoEvento> GravacoesDosEventos() { return kGravacoes; }

// The pointer goes into the static table and stays valid. Null means that the event has no columns
// in the period, which ConsultarLote uses as a test.
const GravacaoDoEvento *GravacaoDoEventoChamado(const QString &evento)
{
    for (const auto &g : kGravacoes)
        if (evento == QLatin1String(g.Evento))
            return &g;
    return nullptr;
}

// Builds one update from the event's table entry, then moves the series status in the same
// transaction, so that an accepted event is not stored without its effect on the series. Throws
// EErro for an event outside the table and for a period that is gone.
void GravarStatusEvento(db::Connection &conexao, qint64 interno, const QString &evento, const QString &status, const QString &recibo,
                        const QString &mensagem, const QString &id, const QVariant &responsavel)
{
    const GravacaoDoEvento *g = GravacaoDoEventoChamado(evento);
    if (!g)
        throw EErro(QString::fromUtf8("O evento %1 não é gravado na apuração").arg(evento));
    const QString p = QString::fromLatin1(g->Prefixo);
    QString sql = QStringLiteral("update [Reinf_Apurações] set %1_status = :Status, %1_mensagem = :Mensagem").arg(p);
    QVariantMap par{{QStringLiteral("Status"), status}, {QStringLiteral("Mensagem"), mensagem}, {QStringLiteral("Interno"), interno}};
    if (g->ReciboEId) {
        sql += QStringLiteral(", %1_id = :Id").arg(p);
        par[QStringLiteral("Id")] = id;
        // The id above is written even when empty, but an empty receipt leaves the stored one
        // alone: a new attempt or a refusal does not erase the receipt of an earlier acceptance.
        if (!recibo.isEmpty()) {
            sql += QStringLiteral(", %1_nrRecibo = :Recibo").arg(p);
            par[QStringLiteral("Recibo")] = recibo;
        }
    }
    if (g->Responsavel) {
        sql += QStringLiteral(", [%1] = :Responsavel").arg(QString::fromUtf8(g->Responsavel));
        // Looked up before the transaction opens, and only when the caller gave none. When nobody
        // is found the column gets a null that still carries its integer type.
        const QVariant r = responsavel.isValid() ? responsavel : ResponsavelDaApuracao(conexao, interno);
        par[QStringLiteral("Responsavel")] = r.isValid() ? r : QVariant(QMetaType(QMetaType::LongLong));
    }
    sql += QStringLiteral(" where Interno = :Interno");
    EmTransacao(conexao, [&] {
        if (Executar(conexao, sql, par) != 1)
            throw EErro(QString::fromUtf8("A apuração %1 do EFD-Reinf não existe mais").arg(interno));
        const QVariantMap chave{{QStringLiteral("Interno"), interno}};
        // These serve the events that act alone, and only on acceptance: R2099 sets Status to '2',
        // R2098 sets it back to '0', and R4020 sets Status_R4000 to '1'.
        const QString serie = QString::fromLatin1(g->Serie), novo = QString::fromLatin1(g->NovoStatusDaSerie);
        // The two service events count as one step: Status becomes '1' only when both are '4'. The
        // where clause sees the status just written, so whichever is accepted second completes the
        // pair; with R2010 at '4' and R2020 at '3' nothing changes.
        if (evento == u"R2010" || evento == u"R2020")
            Executar(conexao,
                     QStringLiteral("update [Reinf_Apurações] set Status = '1' where Interno = :Interno and R2010_status = '4' and R2020_status = '4'"),
                     chave);
        else if (status == u"4")
            Executar(conexao, QStringLiteral("update [Reinf_Apurações] set %1 = '%2' where Interno = :Interno").arg(serie, novo), chave);
    });
}

// Updates the participant's row or, when there is none, inserts it with the period's perApur. The
// same parameters serve both statements, which is why Recibo is bound only when the SQL mentions
// it. If the period is gone, the insert's select yields no row and nothing is stored.
void GravarStatusDoParticipante(db::Connection &conexao, qint64 interno, const QString &evento, const QString &inscricao, const QString &id,
                                const QString &recibo, const QString &status, const QString &mensagem)
{
    const TabelaDoParticipante &t = Participante(evento);
    const QString tabela = QString::fromLatin1(t.Tabela), chave = QString::fromLatin1(t.Chave);
    QVariantMap par{{QStringLiteral("Interno"), interno}, {QStringLiteral("Inscricao"), inscricao}, {QStringLiteral("Id"), id},
                    {QStringLiteral("Status"), status}, {QStringLiteral("Mensagem"), mensagem}};
    // Only an acceptance with a receipt writes nrRecibo. On waiting or refusal the old receipt
    // stays, and ReciboDoParticipante can still read it for the next send.
    const bool comRecibo = status == u"4" && !recibo.isEmpty();
    if (comRecibo)
        par[QStringLiteral("Recibo")] = recibo;
    EmTransacao(conexao, [&] {
        const int n = Executar(conexao,
                               QStringLiteral("update %1 set id = :Id, status = :Status, mensagem = :Mensagem%2 where Interno = :Interno and %3 = :Inscricao")
                                   .arg(tabela, comRecibo ? QStringLiteral(", nrRecibo = :Recibo") : QString(), chave),
                               par);
        if (n == 0)
            Executar(conexao,
                     QStringLiteral("insert into %1 (Interno, perApur, %2, id, status, mensagem, nrRecibo) select Interno, perApur, :Inscricao, "
                                    ":Id, :Status, :Mensagem, %3 from [Reinf_Apurações] where Interno = :Interno")
                         .arg(tabela, chave, comRecibo ? QStringLiteral(":Recibo") : QStringLiteral("null")),
                     par);
    });
}

// Gives an empty text both for a participant not yet recorded and for one without a receipt.
QString ReciboDoParticipante(db::Connection &conexao, qint64 interno, const QString &evento, const QString &inscricao)
{
    const TabelaDoParticipante &t = Participante(evento);
    db::Dataset d(QStringLiteral("R%1").arg(evento));
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select nrRecibo from %1 where Interno = :Interno and %2 = :Inscricao").arg(QString::fromLatin1(t.Tabela), QString::fromLatin1(t.Chave)));
    d.paramByName(QStringLiteral("Interno")).setValue(interno);
    d.paramByName(QStringLiteral("Inscricao")).setValue(inscricao);
    d.open();
    return d.isEmpty() || d.field(0).isNull() ? QString() : d.field(0).asString().trimmed();
}

std::optional<ApuracaoReinf> LerApuracao(db::Connection &conexao, qint64 interno)
{
    db::Dataset d(QStringLiteral("qryApuracao"));
    d.setConnection(&conexao);
    d.setLockType(db::LockType::ReadOnly);
    // All columns are read because ConsultarFechamento asks for some by composed names, such as
    // R2099_status.
    d.setSql(QStringLiteral("select * from [Reinf_Apurações] where Interno = :CHAVE"));
    d.paramByName(QStringLiteral("CHAVE")).setValue(interno);
    d.open();
    return ApuracaoDaLinha(d);
}

// Reads the dataset's current row without moving it. An inactive or empty dataset gives nullopt,
// which is how callers learn that the period does not exist.
std::optional<ApuracaoReinf> ApuracaoDaLinha(const db::Dataset &d)
{
    if (!d.isActive() || d.isEmpty())
        return std::nullopt;
    ApuracaoReinf a;
    for (int i = 0; i < d.fieldCount(); ++i)
        a.Colunas[d.field(i).fieldName()] = d.field(i).isNull() ? QString() : d.field(i).asString();
    a.Interno = d.fieldByName(QStringLiteral("Interno")).asLargeInt();
    a.PerApur = d.fieldByName(QStringLiteral("perApur")).asDateTime().date();
    a.Filial = a.Coluna(QStringLiteral("FILIAL"));
    a.TpAmb = a.Coluna(QStringLiteral("tpAmb"));
    a.Status = a.Coluna(QStringLiteral("Status"));
    a.StatusR4000 = a.Coluna(QStringLiteral("Status_R4000"));
    a.IdUltimoEnvio = a.Coluna(QStringLiteral("IdUltimoEnvio"));
    a.EventoDoUltimoEnvio = a.Coluna(QStringLiteral("EventoDoUltimoEnvio"));
    return a;
}

// Sends one event and returns without waiting for its outcome. A reply with an error records "3";
// one with a batch id records "2" and keeps that id for ConsultarLote; one with neither only adds
// a line. An event with no text is not sent.
ResultadoDoEnvio EnviarEvento(db::Connection &conexao, TransporteReinf &transporte, qint64 interno, const TextoDoEvento &texto)
{
    ResultadoDoEnvio r;
    if (texto.Linhas.isEmpty()) {
        r.Linhas << QString::fromUtf8("O arquivo texto do registro a ser enviado não foi gerado");
        return r;
    }
    const QJsonValue resposta = LerResposta(transporte.Enviar(texto.Cnpj, TextoTx2(texto.Linhas)));
    const QString id = TextoDoCaminho(resposta, caminho::IdDoLote);
    // R1000 has no columns in the period, and GravarStatusEvento would throw for it. For R1000, or
    // without a period, the batch id is given back in r.Lote alone.
    const bool naApuracao = interno > 0 && !EhR1000(texto.Evento);
    if (!TextoDoCaminho(resposta, caminho::Erro).isEmpty()) {
        const QString mensagem = TextoDoCaminho(resposta, caminho::MensagemDoErro);
        r.Erro = true;
        r.Linhas << QStringLiteral("Erro") << QStringLiteral(" Erro ao enviar evento: ") + mensagem;
        if (naApuracao)
            GravarStatusEvento(conexao, interno, texto.Evento, QStringLiteral("3"), QString(), mensagem, QString());
    } else if (!id.isEmpty()) {
        r.Lote = {id, texto.Evento};
        r.Linhas << QStringLiteral(" Id de lote: ") + id
                 << QStringLiteral(" Codigo do retorno do envio: ") + QString::number(NumeroDoCaminho(resposta, caminho::CodigoDoEnvio))
                 << QStringLiteral(" Mensagem do retorno do envio: ") + TextoDoCaminho(resposta, caminho::MensagemDoEnvio);
        if (naApuracao) {
            // The event's id is left empty because the reply has named only the batch. The batch
            // id goes into IdUltimoEnvio below, and the event's own id arrives with the query.
            GravarStatusEvento(conexao, interno, texto.Evento, QStringLiteral("2"), QString(), kAguardando, QString());
            Executar(conexao, QStringLiteral("update [Reinf_Apurações] set IdUltimoEnvio = :Id, EventoDoUltimoEnvio = :Evento where Interno = :Interno"),
                     {{QStringLiteral("Id"), id}, {QStringLiteral("Evento"), texto.Evento}, {QStringLiteral("Interno"), interno}});
        }
    } else {
        r.Linhas << QStringLiteral("Erro na api");
    }
    return r;
}

// Follows one batch to its end and records each event's outcome. The early returns write nothing,
// and Aguardando is set only when the wait was stopped, so the period then keeps the status it
// had.
ResultadoDaConsulta ConsultarLote(db::Connection &conexao, TransporteReinf &transporte, qint64 interno, const LoteEnviado &lote, const QString &cnpj,
                                  const EsperaDoLote &espera, const QString &ambienteMostrado)
{
    ResultadoDaConsulta r;
    const auto apuracao = interno > 0 ? LerApuracao(conexao, interno) : std::nullopt;
    LoteEnviado enviado = lote;
    // The period's own last send wins over the batch handed in. An R1000 batch is used as given,
    // because EnviarEvento does not store it in the period.
    if (apuracao && !apuracao->IdUltimoEnvio.isEmpty() && !EhR1000(lote.Evento))
        enviado = {apuracao->IdUltimoEnvio, apuracao->EventoDoUltimoEnvio};
    if (enviado.Id.isEmpty()) {
        r.Linhas << QString::fromUtf8("Não há lote a ser consultado");
        return r;
    }
    r.Linhas << QStringLiteral("Realizando consulta do evento...");
    const QString ambiente = apuracao ? apuracao->TpAmb : ambienteMostrado;
    QJsonValue resposta = LerResposta(transporte.Consultar(cnpj, enviado.Id, ambiente));
    if (RespostaVazia(resposta)) {
        r.Linhas = {QStringLiteral("Verifique seu identificador do lote")};
        return r;
    }
    if (!TextoDoCaminho(resposta, caminho::Erro).isEmpty()) {
        r.Linhas = {QStringLiteral("Erro"), QStringLiteral(" Erro ao enviar evento: ") + TextoDoCaminho(resposta, caminho::MensagemDoErro)};
        return r;
    }
    // Codes 1 and 10000 end with the send's message, 50 goes on to the wait, and any other returns
    // with only the progress line.
    const qint64 codigo = NumeroDoCaminho(resposta, caminho::CodigoDoEnvio);
    if (codigo == 1 || codigo == 10000) {
        r.Linhas = {QStringLiteral(" Erro ao enviar evento: ") + TextoDoCaminho(resposta, caminho::MensagemDoEnvio)};
        return r;
    }
    if (codigo != 50)
        return r;
    QString mensagem;
    if (!AguardarLote(transporte, cnpj, enviado.Id, ambiente, espera, resposta, r.Linhas, false, mensagem)) {
        r.Aguardando = true;
        return r;
    }
    r.Linhas.clear();
    const GravacaoDoEvento *g = GravacaoDoEventoChamado(enviado.Evento);
    // For R1000 g is null even when there is a period, so its outcome is shown and returned in
    // r.Eventos but not written.
    const bool naApuracao = apuracao && g;
    // Each event updates the same columns of the period, so with several of them the last one
    // decides what stays there. An event code other than 0 and 1 is returned in r.Eventos without
    // a line or a change of status.
    for (const QJsonValue e : ListaDoCaminho(resposta, caminho::Eventos)) {
        EventoConsultado c;
        c.Id = TextoDoCaminho(e, caminho::Id);
        c.Codigo = NumeroDoCaminho(e, caminho::CodigoDoEvento);
        c.Mensagem = TextoDoCaminho(e, caminho::MensagemDoEvento);
        c.Tipo = TextoDoCaminho(e, caminho::TipoDoEvento);
        if (c.Codigo == 1) {
            // Four lines per occurrence, so two occurrences give eight. With none, no line is
            // added, yet the refusal is still recorded below.
            for (const QJsonValue o : ListaDoCaminho(e, caminho::Ocorrencias))
                r.Linhas << QStringLiteral(" Registro: ") + c.Tipo << QStringLiteral(" Status do evento: ") + c.Mensagem
                         << QString::fromUtf8("  Código de erro do evento: ") + TextoDoCaminho(o, "codigo")
                         << QString::fromUtf8("  Descrição do erro do evento: ") + TextoDoCaminho(o, "descricao");
            if (naApuracao)
                GravarStatusEvento(conexao, interno, enviado.Evento, QStringLiteral("3"), QString(), Ocorrencias(e), c.Id);
        } else if (c.Codigo == 0) {
            // A closing has its receipt under infoRecEv.nrRecArqBase and the other events under
            // recibo, so the table entry picks the path.
            c.Recibo = TextoDoCaminho(e, g ? g->CaminhoDoRecibo : caminho::Recibo);
            r.Linhas << QStringLiteral(" Registro: ") + c.Tipo << QStringLiteral(" Status do evento: ") + c.Mensagem << QStringLiteral(" Recibo: ") + c.Recibo;
            if (naApuracao)
                GravarStatusEvento(conexao, interno, enviado.Evento, QStringLiteral("4"), c.Recibo, c.Mensagem, c.Id);
        }
        r.Eventos.push_back(c);
    }
    return r;
}

// Asks the service about a closing already accepted and only shows the answer; nothing is written
// to the database. fechamento is a column prefix, such as "R2099" or "R4099Fecha", from which the
// status and receipt columns are named.
ConsultaDoFechamento ConsultarFechamento(db::Connection &conexao, TransporteReinf &transporte, qint64 interno, const QString &fechamento,
                                         const QString &cnpj, const EsperaDoLote &espera)
{
    ConsultaDoFechamento r;
    const auto apuracao = LerApuracao(conexao, interno);
    if (!apuracao || apuracao->Coluna(fechamento + QStringLiteral("_status")) != u"4") {
        r.Limpar = false;
        r.Linhas << QString::fromUtf8("Este período não está fechado");
        return r;
    }
    r.Linhas << QStringLiteral("Consultando fechamento do período ...");
    // the receipt names the closing at the service; without it there is nothing to ask
    const QString recibo = apuracao->Coluna(fechamento + QStringLiteral("_nrRecibo"));
    if (recibo.isEmpty())
        return r;
    QJsonValue resposta = LerResposta(transporte.Consultar(cnpj, recibo, apuracao->TpAmb));
    if (RespostaVazia(resposta)) {
        r.Linhas = {QStringLiteral("Verifique o recibo")};
    } else if (!TextoDoCaminho(resposta, caminho::Erro).isEmpty()) {
        r.Linhas = {QStringLiteral("Erro"), QStringLiteral(" Erro ao enviar evento: ") + TextoDoCaminho(resposta, caminho::MensagemDoErro)};
    } else if (const qint64 codigo = NumeroDoCaminho(resposta, caminho::CodigoDoEnvio); codigo == 1 || codigo == 10000) {
        r.Linhas = {QStringLiteral(" Erro ao enviar evento: ") + TextoDoCaminho(resposta, caminho::MensagemDoEnvio)};
    }
    // The branches above only choose the lines and do not return. This check ends the refused and
    // empty cases: a missing send code reads as 0, and 1 and 10000 are not 50.
    if (NumeroDoCaminho(resposta, caminho::CodigoDoEnvio) != 50)
        return r;
    QString mensagem;
    if (!AguardarLote(transporte, cnpj, recibo, apuracao->TpAmb, espera, resposta, r.Linhas, false, mensagem))
        return r;
    r.Linhas = {QStringLiteral("Mensagem: ") + TextoDoCaminho(resposta, caminho::Mensagem)};
    for (const QJsonValue e : ListaDoCaminho(resposta, caminho::Eventos)) {
        const qint64 codigo = NumeroDoCaminho(e, caminho::CodigoDoEvento);
        const QString status = QStringLiteral(" Status do evento: ") + TextoDoCaminho(e, caminho::MensagemDoEvento);
        if (codigo == 1) {
            for (const QJsonValue o : ListaDoCaminho(e, caminho::Ocorrencias))
                r.Linhas << status << QString::fromUtf8("  Código de erro do evento: ") + TextoDoCaminho(o, "codigo")
                         << QString::fromUtf8("  Descrição do erro do evento: ") + TextoDoCaminho(o, "descricao");
        } else if (codigo == 0) {
            r.Linhas << status << QStringLiteral(" Recibo: ") + TextoDoCaminho(e, caminho::ReciboDoFechamento);
        }
    }
    return r;
}

// Waits for one participant's batch and records the outcome in that participant's row. cnpj is
// both the number the query is made under and the key of the row. True needs at least one event
// and every one accepted. With false, aguardando tells a stopped wait from a failure, so that the
// caller can choose between "2" and "3".
bool ConsultarEventoDoParticipante(db::Connection &conexao, TransporteReinf &transporte, qint64 interno, const QString &evento, const QString &idLote,
                                   const QString &cnpj, const QString &ambiente, QStringList &linhas, const EsperaDoLote &espera,
                                   bool *aguardando)
{
    if (aguardando)
        *aguardando = false;
    QJsonValue resposta = LerResposta(transporte.Consultar(cnpj, idLote, ambiente));
    // The replies that end before the wait leave the participant's row untouched; only the lines
    // say why.
    if (RespostaVazia(resposta)) {
        linhas << QStringLiteral("Erro ao consultar identificador do lote");
        return false;
    }
    if (!TextoDoCaminho(resposta, caminho::Erro).isEmpty()) {
        linhas << QStringLiteral(" Erro ao enviar evento: ") + TextoDoCaminho(resposta, caminho::MensagemDoErro);
        return false;
    }
    const qint64 codigo = NumeroDoCaminho(resposta, caminho::CodigoDoEnvio);
    if (codigo == 1 || codigo == 10000) {
        linhas << QStringLiteral(" Erro ao enviar evento: ") + TextoDoCaminho(resposta, caminho::MensagemDoEnvio);
        return false;
    }
    if (codigo != 50) {
        // neither refused nor in process: nothing says the event was taken
        linhas << QString::fromUtf8(" Retorno do envio não esperado (%1): ").arg(codigo) + TextoDoCaminho(resposta, caminho::MensagemDoEnvio);
        return false;
    }
    QString mensagem;
    if (!AguardarLote(transporte, cnpj, idLote, ambiente, espera, resposta, linhas, true, mensagem)) {
        if (aguardando)
            *aguardando = true;
        // Stores the batch id, since no event id is known yet; a query that finishes replaces it
        // with the event's.
        GravarStatusDoParticipante(conexao, interno, evento, cnpj, idLote, QString(), QStringLiteral("2"), kAguardando);
        return false;
    }
    linhas << QStringLiteral("Mensagem: ") + mensagem;
    bool ok = true;
    const QJsonArray eventos = ListaDoCaminho(resposta, caminho::Eventos);
    // A finished batch without events shows no acceptance, so it counts as a failure.
    if (eventos.isEmpty())
        ok = false;
    for (const QJsonValue e : eventos) {
        const QString id = TextoDoCaminho(e, caminho::Id), status = TextoDoCaminho(e, caminho::MensagemDoEvento);
        // The row is set to waiting, with the event's id, before the code is looked at. An
        // unexpected code therefore leaves it at "2" instead of keeping the outcome of an earlier
        // attempt.
        GravarStatusDoParticipante(conexao, interno, evento, cnpj, id, QString(), QStringLiteral("2"), kAguardando);
        const qint64 c = NumeroDoCaminho(e, caminho::CodigoDoEvento);
        if (c == 1) {
            for (const QJsonValue o : ListaDoCaminho(e, caminho::Ocorrencias))
                linhas << QStringLiteral(" Status do evento: ") + status << QString::fromUtf8("  Código de erro do evento: ") + TextoDoCaminho(o, "codigo")
                       << QString::fromUtf8("  Descrição do erro do evento: ") + TextoDoCaminho(o, "descricao");
            GravarStatusDoParticipante(conexao, interno, evento, cnpj, id, QString(), QStringLiteral("3"), Ocorrencias(e));
            ok = false;
        } else if (c == 0) {
            const QString recibo = TextoDoCaminho(e, caminho::Recibo);
            linhas << QStringLiteral(" Status do evento: ") + status << QStringLiteral(" Recibo: ") + recibo;
            GravarStatusDoParticipante(conexao, interno, evento, cnpj, id, recibo, QStringLiteral("4"), status);
        } else {
            linhas << QString::fromUtf8(" Status do evento atípico - INFORMAR O SUPORTE: ") + status;
            ok = false;
        }
    }
    return ok;
}

// Sends one event per participant, R2010 for services taken and R2020 for services provided. A
// refusal or a bad reply for one participant does not stop the rest; a database error does. The
// period's status is written once, at the end, from the two flags gathered on the way.
QStringList EnviarServicos(db::Connection &conexao, TransporteReinf &transporte, qint64 interno, LadoDosServicos lado, const QString &versao,
                           const EsperaDoLote &espera, bool *semMovimento)
{
    if (semMovimento)
        *semMovimento = false;
    const bool tomados = lado == LadoDosServicos::Tomados;
    const QString evento = tomados ? QStringLiteral("R2010") : QStringLiteral("R2020");
    const auto apuracao = LerApuracao(conexao, interno);
    if (!apuracao)
        throw EErro(QString::fromUtf8("A apuração %1 do EFD-Reinf não existe").arg(interno));
    QStringList linhas;
    const auto dados = DadosDoContribuinte(conexao, {apuracao->Filial, versao, {}, {}, apuracao->PerApur});
    if (!dados)
        throw EErro(QString::fromUtf8("A matriz %1 da apuração não está na tabela Filial").arg(apuracao->Filial));
    const auto participantes = ParticipantesDosServicos(conexao, lado, interno);
    // Having no participants is not an error: nothing is sent and no status is written, and
    // semMovimento lets the caller tell this from a real send.
    if (participantes.empty()) {
        if (semMovimento)
            *semMovimento = true;
        linhas << (tomados ? QString::fromUtf8("Este período não possui movimentação de serviços tomados com retenção de contribuição previdenciária")
                           : QString::fromUtf8("Este período não possui movimentação de serviços prestados com retenção de contribuição previdenciária"));
        return linhas;
    }
    linhas << (tomados ? QString::fromUtf8("Gerando informações do registro R-2010") : QString::fromUtf8("Gerando informações do registro R-2020"));
    bool falhou = false, aguardando = false;
    const QString cnpjDoContribuinte = dados->value(QStringLiteral("cpfcnpjempregador"));
    // Captures by reference, so it sees the flags as they are when it is called. Failure outranks
    // waiting and waiting outranks success: of ten participants, one failed and two waiting give
    // "3".
    const auto gravarFinal = [&] {
        const QString status = falhou ? QStringLiteral("3") : aguardando ? QStringLiteral("2") : QStringLiteral("4");
        const QString mensagem = falhou ? QStringLiteral("Ocorreram erros nos envios dos Registros")
                                 : aguardando ? kAguardando
                                              : QStringLiteral("Registros enviados com sucesso");
        GravarStatusEvento(conexao, interno, evento, status, QString(), mensagem, QString());
        linhas << QString() << QString() << mensagem;
    };
    try {
        for (const ParticipanteDosServicos &p : participantes) {
            const QString recibo = ReciboDoParticipante(conexao, interno, evento, p.Inscricao);
            // This stands outside the inner try, so a text that cannot be built ends the whole run
            // through the outer handler.
            const QStringList texto = MontarEventoDeServicos(lado, *dados, p, recibo);
            // Declared before the inner try so that its handler can show the raw reply, or see
            // that none came.
            QByteArray resposta;
            try {
                resposta = transporte.Enviar(cnpjDoContribuinte, TextoTx2(texto));
                const QJsonValue v = LerResposta(resposta);
                const QString id = TextoDoCaminho(v, caminho::IdDoLote);
                if (!id.isEmpty()) {
                    linhas << (tomados ? QStringLiteral("Enviando dados do prestador CNPJ: ") : QStringLiteral("Enviando dados do tomador CNPJ :")) + p.Inscricao;
                    bool parado = false;
                    if (!ConsultarEventoDoParticipante(conexao, transporte, interno, evento, id, p.Inscricao, apuracao->TpAmb, linhas, espera, &parado)) {
                        // a batch stopped while in process (cap or cancel) is waiting, not failed
                        (parado ? aguardando : falhou) = true;
                    }
                } else {
                    // Without a batch id there is nothing to query. The whole reply is shown when
                    // it carries no error message.
                    falhou = true;
                    const QString erro = TextoDoCaminho(v, caminho::MensagemDoErro);
                    linhas << (erro.isEmpty() ? QString::fromUtf8(resposta) : erro);
                }
            } catch (const db::Error &) {
                // Passed on at once, so that a database error reaches the outer handler and ends
                // the run instead of counting as one participant's failure.
                throw;
            } catch (const std::exception &e) {
                falhou = true;
                // the taken services show what came back, or what was to go, before the error
                if (tomados)
                    linhas << (resposta.isEmpty() ? texto.join(u'\n') : QString::fromUtf8(resposta));
                linhas << MensagemDaExcecao(e);
            }
        }
    } catch (...) {
        // An aborted run still tries to mark the period "3" instead of leaving the status it had.
        // The caller gets the exception and not the lines gathered so far; if the final write
        // fails too, its exception takes the place of the first.
        falhou = true;
        gravarFinal();
        throw;
    }
    gravarFinal();
    return linhas;
}

// Takes the same course as EnviarServicos for R4020, but finds its participants by branch and
// period date instead of by interno. An EErro while building a text ends the loop here, and the
// participants already sent keep their rows.
QStringList EnviarPagamentos(db::Connection &conexao, TransporteReinf &transporte, qint64 interno, const QString &versao, const EsperaDoLote &espera,
                             bool *semMovimento)
{
    if (semMovimento)
        *semMovimento = false;
    const QString evento = QStringLiteral("R4020");
    const auto apuracao = LerApuracao(conexao, interno);
    if (!apuracao)
        throw EErro(QString::fromUtf8("A apuração %1 do EFD-Reinf não existe").arg(interno));
    QStringList linhas;
    const auto dados = DadosDoContribuinte(conexao, {apuracao->Filial, versao, {}, {}, apuracao->PerApur});
    if (!dados)
        throw EErro(QString::fromUtf8("A matriz %1 da apuração não está na tabela Filial").arg(apuracao->Filial));
    const auto beneficiarios = BeneficiariosR4020(conexao, apuracao->Filial, apuracao->PerApur);
    if (beneficiarios.empty()) {
        if (semMovimento)
            *semMovimento = true;
        linhas << QString::fromUtf8("Este período não possui movimentação de retenção de pagamentos/créditos a beneficiário pessoa jurídica");
        return linhas;
    }
    linhas << QString::fromUtf8("Gerando informações do registro R-4020");
    bool falhou = false, aguardando = false;
    const QString cnpjDoContribuinte = dados->value(QStringLiteral("cpfcnpjempregador"));
    const auto gravarFinal = [&] {
        const QString status = falhou ? QStringLiteral("3") : aguardando ? QStringLiteral("2") : QStringLiteral("4");
        const QString mensagem = falhou ? QStringLiteral("Ocorreram erros nos envios dos Registros")
                                 : aguardando ? kAguardando
                                              : QStringLiteral("Registros enviados com sucesso");
        // R4020 has no partner event to wait for: "4" here also sets Status_R4000 to '1' through
        // GravarStatusEvento.
        GravarStatusEvento(conexao, interno, evento, status, QString(), mensagem, QString());
        linhas << QString() << QString() << mensagem;
    };
    try {
        for (const BeneficiarioR4020 &b : beneficiarios) {
            QStringList texto;
            try {
                texto = MontarR4020(*dados, b, ReciboDoParticipante(conexao, interno, evento, b.Cnpj));
            } catch (const EErro &e) {
                // a nature of income missing: this beneficiary and the ones after it wait for the product's code
                falhou = true;
                linhas << e.Mensagem();
                // Leaves the loop without an exception, so gravarFinal still runs and the lines
                // are returned. With three beneficiaries and the second one failing here, the
                // first has been sent, the third is not tried, and the period ends at "3".
                break;
            }
            QByteArray resposta;
            try {
                resposta = transporte.Enviar(cnpjDoContribuinte, TextoTx2(texto));
                const QJsonValue v = LerResposta(resposta);
                const QString id = TextoDoCaminho(v, caminho::IdDoLote);
                if (!id.isEmpty()) {
                    linhas << QString::fromUtf8("Enviando dados do beneficiário CNPJ: ") + b.Cnpj;
                    bool parado = false;
                    if (!ConsultarEventoDoParticipante(conexao, transporte, interno, evento, id, b.Cnpj, apuracao->TpAmb, linhas, espera, &parado)) {
                        // a batch stopped while in process (cap or cancel) is waiting, not failed
                        (parado ? aguardando : falhou) = true;
                    }
                } else {
                    falhou = true;
                    const QString erro = TextoDoCaminho(v, caminho::MensagemDoErro);
                    linhas << (erro.isEmpty() ? QString::fromUtf8(resposta) : erro);
                }
            } catch (const db::Error &) {
                throw;
            } catch (const std::exception &e) {
                falhou = true;
                // Shows one or the other: the raw reply when one came, else the exception's text.
                linhas << (resposta.isEmpty() ? MensagemDaExcecao(e) : QString::fromUtf8(resposta));
            }
        }
    } catch (...) {
        falhou = true;
        gravarFinal();
        throw;
    }
    gravarFinal();
    return linhas;
}

// Keeps an accepted R1000 in its own table, with status '4' fixed in the SQL. An alteration
// rewrites the row with the lowest Interno, and an inclusion adds a new row.
void GravarResultadoR1000(db::Connection &conexao, const LinhaDeValores &c, bool alteracao, const QDate &validadeEnviada, const QDate &novaValidade,
                          const QString &recibo, const QString &id)
{
    QVariantMap par;
    // These names serve as keys in c, as parameters and as columns, so a new field has to be added
    // to this list and to both statements.
    for (const char *campo : {"tpAmb", "procEmi", "verProc", "tpInsc", "nrInsc", "indSitPJ", "classTrib", "indEscrituracao", "indDesoneracao",
                              "indAcordoIsenMulta"})
        par[QString::fromLatin1(campo)] = c.value(QString::fromLatin1(campo));
    // An empty contact is stored as null; other text is read as a number, which gives 0 when it is
    // not one.
    par[QStringLiteral("contato")] = c.value(QStringLiteral("contato")).isEmpty() ? QVariant() : QVariant(c.value(QStringLiteral("contato")).toLongLong());
    // the server's date, as every workstation sees it; the time is not kept
    db::Dataset hoje(QStringLiteral("DataDoServidor"));
    hoje.setConnection(&conexao);
    hoje.setLockType(db::LockType::ReadOnly);
    hoje.setSql(QStringLiteral("select GetDate() as Valor"));
    hoje.open();
    par[QStringLiteral("dataEnvio")] = QDateTime(hoje.field(0).asDateTime().date(), QTime(0, 0));
    par[QStringLiteral("nrRecibo")] = recibo;
    par[QStringLiteral("id")] = id;
    const QString colunas = QStringLiteral("tpAmb = :tpAmb, procEmi = :procEmi, verProc = :verProc, tpInsc = :tpInsc, nrInsc = :nrInsc, "
                                           "indSitPJ = :indSitPJ, classTrib = :classTrib, indEscrituracao = :indEscrituracao, "
                                           "indDesoneracao = :indDesoneracao, indAcordoIsenMulta = :indAcordoIsenMulta, contato = :contato, "
                                           "dataEnvio = :dataEnvio, nrRecibo = :nrRecibo, id = :id, status = '4', mensagem = 'SUCESSO'");
    EmTransacao(conexao, [&] {
        if (alteracao) {
            QString sql = QStringLiteral("update Reinf_R1000 set ") + colunas;
            // The new validity starts on the first of its month: 17/05/2024 is stored as
            // 01/05/2024. An invalid date leaves the column as it is.
            if (novaValidade.isValid()) {
                sql += QString::fromUtf8(", [iniValid_Alteração] = :Nova");
                par[QStringLiteral("Nova")] = QDateTime(QDate(novaValidade.year(), novaValidade.month(), 1), QTime(0, 0));
            }
            sql += QStringLiteral(" where Interno = (select min(Interno) from Reinf_R1000)");
            // The return leaves only the lambda, so EmTransacao still commits and the insert is
            // skipped.
            if (Executar(conexao, sql, par) == 1)
                return;
        }
        // Without a valid date sent, the validity starts on 01/01/2019.
        par[QStringLiteral("Inclusao")] = QDateTime(validadeEnviada.isValid() ? validadeEnviada : QDate(2019, 1, 1), QTime(0, 0));
        Executar(conexao,
                 QString::fromUtf8("insert into Reinf_R1000 ([iniValid_Inclusão], tpAmb, procEmi, verProc, tpInsc, nrInsc, indSitPJ, classTrib, "
                                   "indEscrituracao, indDesoneracao, indAcordoIsenMulta, contato, dataEnvio, nrRecibo, id, status, mensagem) values "
                                   "(:Inclusao, :tpAmb, :procEmi, :verProc, :tpInsc, :nrInsc, :indSitPJ, :classTrib, :indEscrituracao, "
                                   ":indDesoneracao, :indAcordoIsenMulta, :contato, :dataEnvio, :nrRecibo, :id, '4', 'SUCESSO')"),
                 par);
    });
}

void ExcluirDadosDeProducaoRestrita(db::Connection &conexao)
{
    EmTransacao(conexao, [&] {
        // The participants' rows go first because their subquery needs the periods still in place
        // to know which have tpAmb '2'. With the periods deleted before them, it would match
        // nothing and the rows would stay behind. The shared transaction brings everything back if
        // a later delete fails.
        for (const auto &p : kParticipantes)
            Executar(conexao,
                     QStringLiteral("delete from %1 where Interno in (select Interno from [Reinf_Apurações] where tpAmb = '2')").arg(QString::fromLatin1(p.Tabela)),
                     {});
        Executar(conexao, QStringLiteral("delete from [Reinf_Apurações] where tpAmb = '2'"), {});
        Executar(conexao, QStringLiteral("delete from Reinf_R1000"), {});
    });
}

}
