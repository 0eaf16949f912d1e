/*
 * Turns the values of one row into the commands that can be used on it and the colours it is drawn
 * in. Both rules read just the row passed in and the constant tables here, so they hold no state
 * and can be called in any order. Each walks its states from first to last and stops at the first
 * match, so moving a test changes the result for rows that satisfy two of them.
 */
#include "dfe/balcao/EstadosDoDFe.h"

namespace dfe {

namespace {

const QColor kCreme(255, 251, 240);
const QColor kVerdeDinheiro(192, 220, 192);
const QColor kCinzaMedio(160, 160, 164);
const QColor kPrata(192, 192, 192);
// the stored colours 11393784 and 179306495, read as the platform reads them (blue, green, red)
const QColor kConfirmada(248, 218, 173);
const QColor kCienciaEnviada(255, 255, 175);

// Indexed by the value of AcaoDoDFe, so a new action needs its caption at the same position; one
// left out would be a null pointer, not a compile error.
const char *const kLegendas[kQuantidadeDeAcoes] = {
    "Enviar ciência do documento", "Desconhecimento do documento", "Checar Ciência", "Buscar NFe",
    "Salvar XML NFe",              "Importar NFe",                 "Buscar novos documentos", "Pesquisar",
};

const ItemDaLegenda kLegenda[] = {
    {"Pendente", kCreme, Qt::black},
    {"Ciência enviada", kCienciaEnviada, Qt::black},
    {"Ciência confirmada", kConfirmada, Qt::black},
    {"Nota lançada", kVerdeDinheiro, Qt::black},
    {"Cancelada / Denegada", Qt::red, Qt::white},
    {"Não reconhecida", kPrata, Qt::red},
};

// A blank status counts as authorised, as does "A"; the comparison is case-sensitive.
bool autorizada(const LinhaDoDFe &l) { return l.Status.trimmed().isEmpty() || l.Status.trimmed() == u"A"; }

} // namespace

std::span<const char *const> LegendasDasAcoes() { return kLegendas; }
std::span<const ItemDaLegenda> LegendaDasCores() { return kLegenda; }

EstadoDosBotoes BotoesDaLinha(const LinhaDoDFe &l)
{
    EstadoDosBotoes e;
    e.Ligados[int(AcaoDoDFe::BuscarNovos)] = true;
    e.Ligados[int(AcaoDoDFe::Pesquisar)] = true;
    const auto ligar = [&e](std::initializer_list<AcaoDoDFe> acoes) {
        for (AcaoDoDFe a : acoes)
            e.Ligados[int(a)] = true;
    };
    if (!l.Existe || !autorizada(l))
        return e;
    if (l.TemXML && l.Numint > 0) {
        // With XML and Numint 512 the note is already entered, so it can be saved but not imported
        // again.
        ligar({AcaoDoDFe::SalvarXml});
    } else if (l.TemXML) {
        ligar({AcaoDoDFe::SalvarXml, AcaoDoDFe::Importar});
        e.AreaDeImportacao = true;
    } else if (l.CienciaConfirmada.trimmed() == u"D") {
    } else if (l.CienciaConfirmada.trimmed() == u"S") {
        // Tested before Ciencia: a row with "S" in both fields gets the fetch, not another check.
        // A "D" row stops at the empty branch above and gets no row command.
        ligar({AcaoDoDFe::BuscarNFe});
    } else if (l.Ciencia.trimmed() == u"S") {
        ligar({AcaoDoDFe::ChecarCiencia});
    } else if (l.NSU >= 1) {
        ligar({AcaoDoDFe::Ciencia, AcaoDoDFe::Desconhecimento});
    }
    return e;
}

CoresDaLinha CoresDe(const LinhaDoDFe &l)
{
    if (!autorizada(l) && l.NSU > 0)
        return {Qt::red, Qt::white, Qt::red, Qt::gray};
    // Numint alone decides here, whereas BotoesDaLinha also asks for the XML.
    if (l.Numint > 0)
        return {kVerdeDinheiro, Qt::black, Qt::white, {}};
    if (l.CienciaConfirmada.trimmed() == u"S")
        return {kConfirmada, Qt::black, kCinzaMedio, {}};
    if (l.CienciaConfirmada.trimmed() == u"D")
        return {kPrata, Qt::red, Qt::magenta, {}};
    if (l.Ciencia.trimmed() == u"S")
        return {kCienciaEnviada, Qt::black, kCinzaMedio, {}};
    return {kCreme, Qt::black, kCinzaMedio, {}};
}

} // namespace dfe
