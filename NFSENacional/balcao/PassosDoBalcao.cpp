/*
 * Decides what each status allows and what each answer of the national system means, without
 * touching widgets or the database. The status functions read blank text as "0" and map the rest
 * to a text or to one rule per control. The three `Decidir` functions take an answer and return a
 * decision: an action or finding for the caller to carry out, and the lines to show. Further
 * queries come in as functions and are called only on the paths that need them. The defaults of
 * the decision structs matter, as several paths return without setting an action.
 */
#include "NFSENacional/balcao/PassosDoBalcao.h"

namespace nfsenacional {

namespace {

// "5" and "8" have no entry, so `SituacaoDoStatus` gives them an empty text. The accented texts
// are UTF-8 and must be read with `fromUtf8`.
constexpr std::array<SituacaoNFSe, 8> kSituacoes{{{"0", "DPS não gerado"},
                                                  {"1", "DPS gerado"},
                                                  {"2", "XML assinado"},
                                                  {"3", "XML validado"},
                                                  {"4", "RPS em processamento"},
                                                  {"6", "NFSe gerada"},
                                                  {"7", "NFSe cancelada"},
                                                  {"9", "Erro de processamento"}}};

constexpr Regra L = Regra::Liga, D = Regra::Desliga, M = Regra::Mantem;

// The separators stay even when a part is empty: code "E1", description "X" and no complement give
// "E1 - X - ".
QString codigoDescricaoComplemento(const RetornoNFSe &r)
{
    return r.codigo + QStringLiteral(" - ") + r.descricao + QStringLiteral(" - ") + r.complemento;
}

} // namespace

std::span<const SituacaoNFSe> SituacoesNFSeNacional() { return kSituacoes; }

QString SituacaoDoStatus(const QString &status)
{
    const QString s = status.trimmed().isEmpty() ? estado::NaoGerado : status.trimmed();
    for (const auto &x : kSituacoes)
        if (s == QLatin1String(x.Status))
            return QString::fromUtf8(x.Texto);
    return QString();
}

// The position in each returned row is the value of `Controle`, so a change in the enum's order
// has to be made in every row here too.
RegrasDosControles RegrasDoStatus(const QString &status)
{
    const QString s = status.trimmed().isEmpty() ? estado::NaoGerado : status.trimmed();
    //                   Gerar Enviar Consultar Cancelar DANFSe Conferir Visualizar
    if (s == u"0")
        return {L, D, D, D, D, D, D};
    if (s == u"1")
        return {L, L, D, D, D, L, L};
    if (s == u"2" || s == u"3")
        return {L, M, D, D, D, D, L};
    if (s == u"6")
        return {D, D, L, L, L, D, L};
    if (s == u"7")
        return {D, D, L, D, L, D, L};
    if (s == u"9")
        return {L, D, M, D, D, D, L};
    // any other value, from "4" up, and what is no status at all: nothing new may start
    return {D, D, M, M, M, D, L};
}

// The result can depend on the rows visited before. Coming from "6", where Consultar is on, a row
// "9" keeps it on; coming from "1" it stays off. `anterior` must therefore be the state before any
// control is changed for the new row.
EstadoDosControles ControlesDoStatus(const QString &status, const EstadoDosControles &anterior)
{
    const RegrasDosControles regras = RegrasDoStatus(status);
    EstadoDosControles r{};
    for (int i = 0; i < kControles; ++i)
        r[size_t(i)] = regras[size_t(i)] == Regra::Mantem ? anterior[size_t(i)] : regras[size_t(i)] == Regra::Liga;
    return r;
}

DecisaoDoEnvio DecidirEnvio(const RetornoNFSe &envio, const QString &idDps, const std::function<RetornoNFSe(const QString &)> &consultarDps,
                            const std::function<RetornoNFSe(const QString &)> &consultarNFSe)
{
    DecisaoDoEnvio d;
    if (envio.status == status::Aceito) {
        d.Acao = AcaoDoEnvio::RegistrarEmissao;
        d.Retorno = envio;
        d.Linhas.Linha1 = QStringLiteral("NFSe número %1 foi gerada com sucesso").arg(envio.nNFSe);
        return d;
    }
    // These two lines are set for every path that is not an acceptance, including the one where
    // the queries recover an invoice; there `Linha3` tells its number.
    d.Linhas.Linha1 = QStringLiteral("Ocorreu um problema ao tentar enviar este DPS");
    d.Linhas.Linha2 = envio.mensagem;
    // no answer (a time-out, or refused before it went out) is no refusal: the status stays
    if (envio.status == status::SemResposta)
        return d;
    // The system already has this DPS, so the invoice may exist although the send was refused. The
    // first query turns the DPS id into the access key and the second fetches the invoice by that
    // key, so the second runs only if the first finds something.
    if (envio.codigo == kCodigoDpsJaRecebida) {
        const RetornoNFSe dps = consultarDps(idDps);
        if (dps.status == status::Encontrado) {
            const RetornoNFSe nfse = consultarNFSe(dps.ChaveAcesso);
            if (nfse.status == status::Encontrado) {
                d.Acao = AcaoDoEnvio::RegistrarEmissao;
                // The record is made from the queried invoice, not from `envio`, which is a
                // refusal.
                d.Retorno = nfse;
                d.Linhas.Linha3 = QStringLiteral("NFSe número %1 já havia sido gerada e os dados foram atualizados").arg(nfse.nNFSe);
                return d;
            }
        }
        // `Acao` keeps its default `Manter`: the row is not marked as an error while the invoice
        // could not be fetched.
        d.Linhas.Linha3 = codigoDescricaoComplemento(envio);
        return d;
    }
    d.Acao = AcaoDoEnvio::Recusar;
    // The message comes first, so when the text passes 256 characters the cut falls on the end,
    // where the complement is.
    d.Motivo = (envio.mensagem + QStringLiteral(" - ") + codigoDescricaoComplemento(envio)).left(kLarguraMotivo);
    d.Linhas.Linha3 = codigoDescricaoComplemento(envio);
    return d;
}

DecisaoDoCancelamento DecidirCancelamento(const RetornoNFSe &resposta, const QString &motivo, const QString &justificativa)
{
    DecisaoDoCancelamento d;
    const QString texto = QStringLiteral("Motivo:") + motivo + QStringLiteral(" - Justificativa: ") + justificativa;
    if (resposta.status == status::Aceito) {
        d.Acao = AcaoDoCancelamento::Cancelar;
        // The cut counts the labels too: with the motive "1 - Erro na emissão" they take 44
        // characters together, which leaves 212 for the justification.
        d.Justificativa = texto.left(kLarguraJustificativa);
        d.Motivo = QStringLiteral("Nota Fiscal cancelada com sucesso");
        d.Linhas.Linha1 = QStringLiteral("Cancelamento da NFSe realizada com sucesso");
        return d;
    }
    d.Linhas.Linha1 = QStringLiteral("Ocorreu um erro ao tentar cancelar esta NFSe");
    // No answer and an ordinary refusal both leave `Acao` at `Nada`; they differ only in the
    // second line, as without an answer there is just the message to show.
    if (resposta.status == status::SemResposta) {
        d.Linhas.Linha2 = resposta.mensagem;
        return d;
    }
    // An invoice already cancelled counts as a success for the row, but this answer brings no
    // event to record. The note put in front takes 61 characters, so with the same motive 151 are
    // left for the justification.
    if (resposta.codigo == kCodigoJaCancelada) {
        d.Acao = AcaoDoCancelamento::CancelarSemXmlNemData;
        d.Justificativa = (QStringLiteral("Cancelamento feito via Consulta: xml e data não atualizados. ") + texto).left(kLarguraJustificativa);
        d.Motivo = QStringLiteral("Nota Fiscal cancelada com sucesso");
        d.Linhas.Linha2 = QStringLiteral("NFSe já se encontrava cancelada e alguns dados foram atualizados");
        return d;
    }
    d.Linhas.Linha2 = codigoDescricaoComplemento(resposta);
    return d;
}

// The cancellation query needs the key from `consulta`, so it runs only after the invoice was
// found. Its result changes just the wording of `Linha3`; `Encontrada` and the key are already set
// by then.
DecisaoDaConsulta DecidirConsulta(const RetornoNFSe &consulta, const std::function<RetornoNFSe(const QString &)> &consultarCancelamento)
{
    DecisaoDaConsulta d;
    if (consulta.status != status::Encontrado) {
        d.Linhas.Linha1 = QStringLiteral("Ocorreu um erro ao consultar esta Nota Fiscal");
        d.Linhas.Linha2 = consulta.mensagem;
        d.Linhas.Linha3 = codigoDescricaoComplemento(consulta);
        return d;
    }
    d.Encontrada = true;
    d.ChaveAcesso = consulta.ChaveAcesso;
    d.Linhas.Linha1 = QStringLiteral("Consulta NFSe realizada com sucesso");
    const RetornoNFSe cancelamento = consultarCancelamento(consulta.ChaveAcesso);
    d.Linhas.Linha3 = cancelamento.status == status::Encontrado
                          ? QStringLiteral("Nota Fiscal número %1 encontra-se CANCELADA no Ambiente de Dados Nacional").arg(consulta.nNFSe)
                          : QStringLiteral("Nota Fiscal número %1 encontra-se no Ambiente de Dados Nacional").arg(consulta.nNFSe);
    return d;
}

} // namespace nfsenacional
