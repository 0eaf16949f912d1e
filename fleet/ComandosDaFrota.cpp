/*
 * Decides, from the menu item and the maintenance integration, which fleet window opens and in
 * which mode, then calls it through one shared table of open functions. The table starts with the
 * document editor and two notices; a module replaces an entry with its own window, and the
 * commands read the table at each run, so the replacement takes effect at once.
 */
#include "fleet/ComandosDaFrota.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"

static TAberturasDaFrota padrao()
{
    TAberturasDaFrota a;
    a.AbrirEdicaoDocFinanceiro = [](const QString &tabela, const QString &grupo, const QString &modulo,
                                    const QString &tipo, std::unique_ptr<TSolicitante> solicitante) {
        sf::AbrirEdicaoDocFinanceiro(tabela, grupo, modulo, tipo, std::move(solicitante));
    };
    a.AbrirLubrificacao = [](const QString &, std::unique_ptr<TSolicitante>) {
        AvisarJanelaAusente(QStringLiteral("\"Edição de lubrificação\""));
    };
    a.AbrirVeiculoLeituraEdicao = [](bool, std::unique_ptr<TSolicitante>) {
        AvisarJanelaAusente(QStringLiteral("de leitura de medidor"));
    };
    return a;
}

TAberturasDaFrota &AberturasDaFrota()
{
    static TAberturasDaFrota a = padrao();
    return a;
}

void RestaurarAberturasDaFrota()
{
    // Assigns over the same object, so references already taken from AberturasDaFrota stay valid.
    AberturasDaFrota() = padrao();
}

void ExecutarLubrificacao(const TPedidoDoMenu &pedido)
{
    TAberturasDaFrota &abrir = AberturasDaFrota();
    const bool doCadastro = PedidoDoItem(pedido, itm::imcLubrificacao);
    if (ManutencaoIntegradaNosComandos()) {
        abrir.AbrirEdicaoDocFinanceiro(QStringLiteral("DOCREC"),
                                       doCadastro ? QStringLiteral("Cadastro") : QStringLiteral("Movimento"),
                                       QStringLiteral("MT"), QStringLiteral("Lubrificação interna"), pedido.Solicitante());
        return;
    }
    // Outside the integration the registration item gets "Cadastro", and so does the movement item
    // when PersonalizacaoCliente(12) holds; otherwise it gets "Movimento".
    const bool cadastro = doCadastro || PersonalizacaoCliente(12);
    abrir.AbrirLubrificacao(cadastro ? QStringLiteral("Cadastro") : QStringLiteral("Movimento"), pedido.Solicitante());
}

void ExecutarLeituraDeMedidor(const TPedidoDoMenu &pedido)
{
    // False only for immLeituraDeMedidor with the integration on; that item without the
    // integration, or either other item, gives true.
    const bool manutencao = !PedidoDoItem(pedido, itm::immLeituraDeMedidor) || !ManutencaoIntegradaNosComandos();
    AberturasDaFrota().AbrirVeiculoLeituraEdicao(manutencao, pedido.Solicitante());
}

void RegistrarLeituraDeMedidor(std::function<void(bool, std::unique_ptr<TSolicitante>)> abrir)
{
    // The opener is stored before the items are registered, so none of them can reach the notice.
    AberturasDaFrota().AbrirVeiculoLeituraEdicao = std::move(abrir);
    RegistrarAcoesDoModulo(QStringLiteral("fleet"), {{itm::immLeituraDeMedidor, ExecutarLeituraDeMedidor},
                                                    {itm::imtLeituraMedidor, ExecutarLeituraDeMedidor},
                                                    {itm::imcEquipamentoLeitura, ExecutarLeituraDeMedidor}});
}
