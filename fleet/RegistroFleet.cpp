#include "fleet/RegistroFleet.h"

#include "Repositorio/core/Excecoes.h"
#include "Sf/EdicaoDocFinanceiro.h"
#include "fleet/Veiculo.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ServicosDaConexao.h"

namespace {

// With integrated maintenance a lubrication is a document of the stock: an internal one of the
// receivable side. The maintenance's own lubrication editor comes with the maintenance module.
void AbrirLubrificacaoDoMenu(const TPedidoDoMenu &pedido)
{
    const bool integrada = !JanelaPrincipal() || JanelaPrincipal()->ManutencaoIntegrada();
    if (!integrada)
        throw EErro(QStringLiteral("A lubrificação da manutenção ainda não está disponível nesta versão"));
    sf::AbrirEdicaoDocFinanceiro(QStringLiteral("DOCREC"), QStringLiteral("Cadastro"), QStringLiteral("MT"),
                                 QString::fromUtf8("Lubrificação interna"), pedido.Solicitante());
}

}

void RegistrarFleet()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("fleet"));
    RegistrarServicoDaConexao(QStringLiteral("Veiculo"), CriarModuloVeiculo, LiberarModuloVeiculo);
    RegistrarAcoesDoModulo(QStringLiteral("fleet"), {{itm::imcLubrificacao, AbrirLubrificacaoDoMenu}});
}
