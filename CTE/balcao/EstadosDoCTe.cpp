/*
 * Holds two constant tables, one of status texts and one of control rules, and the functions that
 * read them. ControlesDaLinha finds the rule row for a status and resolves its twelve cells
 * against the selected document's number, contingency mark and correction letter. The result is
 * plain data, with no widget and no database involved, so the window applies it and the list
 * borrows the same texts for its SQL.
 */
#include "CTE/balcao/EstadosDoCTe.h"

namespace cte {

namespace {

// Code 8 has no entry, so TextoDoStatus gives it an empty string.
constexpr StatusDoCTe kStatus[] = {
    {'0', "Não Gerado"}, {'1', "Gerado"},     {'2', "Assinado"}, {'3', "Validado"},           {'4', "Em processamento"},
    {'5', "Autorizado"}, {'6', "Cancelado"}, {'7', "Denegado"}, {'9', "Erro no processamento"},
};

// Short names that keep the rule rows aligned. The cells of a row follow the order of Controle,
// because ControlesDaLinha turns the cell's index into that enum.
constexpr Ligado bN = Ligado::Nao, bS = Ligado::Sim, bG = Ligado::PelaGeracao, bF = Ligado::EmContingenciaFS, bC = Ligado::ComCartaDeCorrecao,
                 bD = Ligado::ComDocumento;

// Gerar, Contingência, Enviar, Buscar Resultado, Consultar CTe, Cancelar CTe, Carta de Correção,
// Imprimir Carta de Correção, Gerar procCTe, DACTE, Pré-visualizar DACTE, Enviar E-mail CTe.
constexpr BotoesDoStatus kBotoes[] = {
    {'0', {bG, bG, bN, bN, bN, bN, bN, bN, bN, bN, bD, bN}},
    {'1', {bG, bG, bS, bN, bN, bN, bN, bN, bN, bF, bD, bN}},
    {'2', {bG, bG, bN, bN, bN, bN, bN, bN, bN, bN, bD, bN}},
    {'3', {bG, bG, bS, bN, bN, bN, bN, bC, bN, bN, bD, bN}},
    {'4', {bN, bN, bN, bS, bS, bN, bN, bN, bN, bN, bN, bN}},
    {'5', {bN, bN, bN, bN, bS, bS, bS, bC, bS, bS, bN, bS}},
    {'6', {bN, bN, bN, bN, bS, bN, bN, bN, bN, bN, bN, bN}},
    {'7', {bN, bN, bN, bN, bS, bN, bN, bN, bN, bN, bN, bN}},
    // never written by this desk, but "4 and above" leaves the fetch and the query on
    {'8', {bN, bN, bN, bS, bS, bN, bN, bN, bN, bN, bN, bN}},
    {'9', {bG, bG, bN, bN, bS, bN, bN, bN, bN, bN, bN, bN}},
};

}

std::span<const StatusDoCTe> StatusDoBalcao() { return kStatus; }
std::span<const BotoesDoStatus> BotoesPorStatus() { return kBotoes; }

QString TextoDoStatus(const QString &status)
{
    // The length test comes before at(0), so an empty status is not indexed and "10" does not
    // match '1'.
    const QString s = status.trimmed();
    for (const auto &e : kStatus)
        if (s.size() == 1 && s.at(0) == QLatin1Char(e.Codigo))
            return QString::fromUtf8(e.Texto);
    return {};
}

QString ContingenciaListada(const QString &marca)
{
    // Accepts both the stored mark and the listed one: "s" and "2" both end as "2", and blank ends
    // as "N".
    const QString m = marca.trimmed().toUpper();
    if (m.isEmpty() || m == u"N")
        return QStringLiteral("N");
    if (m == u"S")
        return QStringLiteral("2");
    return m;
}

// With status "1", no number and "Numerar notas" unticked, Gerar and Contingência are off, Enviar
// is on and NumerarNotas is true. Ticking it turns the first two on.
EstadoDosControles ControlesDaLinha(const LinhaDoBalcao &linha, bool numerarNotas)
{
    EstadoDosControles e;
    e.NumerarNotas = linha.NUMDOC < 1;
    const QString status = linha.StatusInterno.trimmed().isEmpty() ? QStringLiteral("0") : linha.StatusInterno.trimmed();
    const BotoesDoStatus *linhaDaTabela = nullptr;
    for (const auto &b : kBotoes)
        if (status.size() == 1 && status.at(0) == QLatin1Char(b.Status))
            linhaDaTabela = &b;
    if (!linhaDaTabela)
        return e;
    const QString contingencia = ContingenciaListada(linha.Contingencia);
    for (int i = 0; i < kQuantidadeDeControles; ++i) {
        bool ligado = false;
        switch (linhaDaTabela->Controles[i]) {
        case Ligado::Nao: break;
        case Ligado::Sim: ligado = true; break;
        // A marked document can be generated again just through the contingency step, so Gerar
        // stays off for it.
        case Ligado::PelaGeracao:
            if (contingencia != u"N")
                ligado = Controle(i) == Controle::Contingencia;
            else
                ligado = numerarNotas || linha.NUMDOC != 0;
            break;
        case Ligado::EmContingenciaFS: ligado = contingencia == u"2" || contingencia == u"5"; break;
        case Ligado::ComCartaDeCorrecao: ligado = linha.CCeNumeroCorrecao > 0; break;
        case Ligado::ComDocumento: ligado = linha.NUMINT >= 1; break;
        }
        e.Ligados[i] = ligado;
    }
    return e;
}

} // namespace cte
