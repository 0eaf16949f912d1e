#include "NFSENacional/municipal/EstadosDaNFSeMunicipal.h"

namespace nfsenacional::municipal {

namespace {

constexpr SituacaoMunicipal kSituacoes[] = {
    {"0", "XML não Gerado"}, {"1", "XML gerado"},           {"2", "XML assinado"},   {"3", "XML validado"},
    {"4", "RPS em processamento"}, {"5", "NFSe gerada"}, {"6", "NFSe cancelada"}, {"9", "Denegado"},
};

// Gerar, Enviar RPS, Buscar Resultado, Consultar NFe, Cancelar NFe, Imprimir, Conferir
// Impressão, Visualizar XML Gerado, Autorização Forçada.
struct LinhaDosControles {
    const char *Status; // the statuses of the row; "+" is any other above "3"
    const char *Ligados;
};
constexpr LinhaDosControles kControles[] = {
    {"0", "100000100"}, {"12", "100000110"}, {"3", "110000110"}, {"47+", "001000010"},
    {"5", "001111010"}, {"6", "000100010"},  {"9", "100000011"},
};

constexpr TransicaoMunicipal kTransicoes[] = {
    {"0", EventoMunicipal::GerarCriaLinha, "1"},       {"139", EventoMunicipal::LoteGerado, "3"},
    {"3", EventoMunicipal::EnvioAceito, "4"},          {"4", EventoMunicipal::ResultadoNaoRecebido, "3"},
    {"4", EventoMunicipal::ResultadoComErros, "9"},    {"4", EventoMunicipal::ResultadoEmitida, "5"},
    {"5", EventoMunicipal::CancelamentoAceito, "6"},   {"5", EventoMunicipal::ConsultaCancelada, "6"},
    {"9", EventoMunicipal::AutorizacaoForcada, "5"},
};

QString lido(const QString &status)
{
    const QString s = status.trimmed();
    return s.isEmpty() ? estado::NaoGerado : s;
}

} // namespace

std::span<const SituacaoMunicipal> SituacoesNFSeMunicipal() { return kSituacoes; }

QString SituacaoMunicipalDoStatus(const QString &status)
{
    const QString s = lido(status);
    for (const SituacaoMunicipal &x : kSituacoes)
        if (s == QLatin1String(x.Status))
            return QString::fromUtf8(x.Texto);
    return {};
}

EstadoDosControlesMunicipais ControlesMunicipaisDoStatus(const QString &status, bool haLinha)
{
    const QString s = lido(status);
    const LinhaDosControles *linha = nullptr;
    for (const LinhaDosControles &l : kControles)
        if (s.size() == 1 && QLatin1String(l.Status).contains(s.front().toLatin1()))
            linha = &l;
    // any other code above "3" is treated as one in processing
    if (!linha && s > estado::Validado)
        linha = &kControles[3];
    EstadoDosControlesMunicipais r{};
    if (!linha)
        return r;
    for (int i = 0; i < kControlesMunicipais; ++i)
        r[size_t(i)] = linha->Ligados[i] == '1';
    if (s == estado::NaoGerado)
        r[size_t(ControleMunicipal::ConferirImpressao)] = haLinha;
    return r;
}

std::span<const TransicaoMunicipal> TransicoesMunicipais() { return kTransicoes; }

QString ProximoStatusMunicipal(const QString &status, EventoMunicipal evento)
{
    const QString s = lido(status);
    for (const TransicaoMunicipal &t : kTransicoes)
        if (t.Evento == evento && s.size() == 1 && QLatin1String(t.De).contains(s.front().toLatin1()))
            return QString::fromLatin1(t.Para);
    return {};
}

} // namespace nfsenacional::municipal
