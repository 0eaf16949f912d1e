/*
 * Connects the fixed assets' menu items to two editors without depending on either. Each editor is
 * a replaceable factory held in a function-local static, which starts as a notice that the window
 * is absent. Registering an editor swaps the factory and then adds its menu actions, with the
 * occurrence's name or the maintenance flag captured for each item. The name becomes a number only
 * when the item is chosen, so a name without a number raises at that moment.
 */
#include "assets/OcorrenciasDoAtivo.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/janela/Solicitante.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"

namespace assets {

namespace {

// "Transferência..." moves the whole asset: the partial transfer has no item.
const ItemDeOcorrencia kOcorrencias[] = {
    {itm::immAdicaoAtivo, "Adição"},
    {itm::immBaixaParcialAtivo, "Baixa parcial"},
    {itm::immBaixaTotalAtivo, "Baixa total"},
    {itm::immBaixaDePassivoAtivo, "Baixa de passivo"},
    {itm::immTransferenciaAtivo, "Transferência total"},
    {itm::immReavaliacaoAtivo, "Reavaliação"},
};

const ItemDeBens kBens[] = {
    {itm::imBensEdicao, true},
    {itm::immAquisicaoAtivo, false},
};

} // namespace

std::span<const ItemDeOcorrencia> ItensDeOcorrencia()
{
    return kOcorrencias;
}

int TipoDaOcorrencia(const QString &ocorrencia)
{
    // The position gives the number, i + 1, so the order must stay: "Baixa parcial" is at index 2
    // and returns 3, though it comes second in the menu's table.
    static const char *const kTipos[] = {"Adição", "Baixa total", "Baixa parcial", "Baixa de passivo",
                                          "Transferência total", "Transferência parcial", "Reavaliação"};
    for (int i = 0; i < int(std::size(kTipos)); ++i)
        if (ocorrencia == QString::fromUtf8(kTipos[i]))
            return i + 1;
    throw EErro(QStringLiteral("Ocorrência ") + ocorrencia + QStringLiteral(" não tem rotina definida"));
}

TCriarEdicaoOcorrenciaAtivo &CriarEdicaoOcorrenciaAtivo()
{
    static TCriarEdicaoOcorrenciaAtivo criar = [](int, std::unique_ptr<TSolicitante>) {
        AvisarJanelaAusente(QStringLiteral("\"Ocorrências: Edição\""));
    };
    return criar;
}

void AbrirEdicaoOcorrenciaAtivo(const QString &ocorrencia, std::unique_ptr<TSolicitante> solicitante)
{
    // Resolved first, so an unknown name raises before the factory is called.
    const int tipo = TipoDaOcorrencia(ocorrencia);
    CriarEdicaoOcorrenciaAtivo()(tipo, std::move(solicitante));
}

void RegistrarEdicaoOcorrenciaAtivo(TCriarEdicaoOcorrenciaAtivo criar)
{
    // The actions fetch the factory at each click, so a later registration also serves items added
    // earlier.
    CriarEdicaoOcorrenciaAtivo() = std::move(criar);
    for (const ItemDeOcorrencia &o : kOcorrencias) {
        const QString ocorrencia = QString::fromUtf8(o.Ocorrencia);
        RegistrarAcoesDoModulo(QStringLiteral("assets"), {{o.Item, [ocorrencia](const TPedidoDoMenu &p) {
                                                               AbrirEdicaoOcorrenciaAtivo(ocorrencia, p.Solicitante());
                                                           }}});
    }
}

std::span<const ItemDeBens> ItensDeBens()
{
    return kBens;
}

TCriarEdicaoBens &CriarEdicaoBens()
{
    static TCriarEdicaoBens criar = [](bool, std::unique_ptr<TSolicitante>) {
        AvisarJanelaAusente(QStringLiteral("\"Bens: Edição\""));
    };
    return criar;
}

void RegistrarEdicaoBens(TCriarEdicaoBens criar)
{
    CriarEdicaoBens() = std::move(criar);
    for (const ItemDeBens &b : kBens) {
        // Copied into the action, which runs long after this loop has ended.
        const bool manutencao = b.Manutencao;
        RegistrarAcoesDoModulo(QStringLiteral("assets"), {{b.Item, [manutencao](const TPedidoDoMenu &p) {
                                                               CriarEdicaoBens()(manutencao, p.Solicitante());
                                                           }}});
    }
}

} // namespace assets
