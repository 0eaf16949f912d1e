#include "Sf/RegistroSf.h"

#include "Repositorio/forms/CriarForm.h"
#include "Sf/CancelamentoDeDocumentos.h"
#include "Sf/DocFinanceiroConsulta.h"
#include "Sf/EdicaoCRD.h"
#include "Sf/EdicaoCodigoFiscal.h"
#include "Sf/DadosAdicionais.h"
#include "Sf/EdicaoDocFinanceiro.h"
#include "Sf/EdicaoDocumento.h"
#include "Sf/EspelhoDocServicosCopia.h"
#include "Sf/ItensDeDocumento.h"
#include "Sf/MontarDocfinParaEdicaoSituacao.h"
#include "Sf/RegistrosDeDespesas.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

#include <vector>

void RegistrarSf()
{
    RegistrarAcoesGenericasDoModulo(QStringLiteral("Sf"));
    std::vector<TAcaoDoModulo> acoes;
    for (const sf::ItemDeDocumento &i : sf::ItensDeDocumento()) {
        const sf::ItemDeDocumento *item = &i;
        acoes.emplace_back(i.Item, [item](const TPedidoDoMenu &pedido) {
            sf::AbrirEdicaoDocFinanceiro(QString::fromUtf8(item->Tabela), QString::fromUtf8(item->Grupo),
                                         QString::fromUtf8(item->Modulo), QString::fromUtf8(item->NomeDoTipo),
                                         pedido.Solicitante());
        });
    }
    // The consultation of each side, and of the stock movements.
    for (const auto &[item, receber, movimentos] : {std::tuple{itm::CadastroReceberConsulta, true, false},
                                                    std::tuple{itm::CadastroPagarConsulta, false, false},
                                                    std::tuple{itm::imcConsultaEntradas, false, true},
                                                    std::tuple{itm::imcConsultaOutrosMovimentos, true, true}})
        acoes.emplace_back(item, [receber, movimentos](const TPedidoDoMenu &pedido) {
            AbrirDocFinanceiroConsulta(receber, movimentos, pedido.Solicitante());
        });
    acoes.emplace_back(itm::immEdicaoSituacaoDocumentosCRD, [](const TPedidoDoMenu &pedido) { AbrirEdicaoCRD(pedido.Solicitante()); });
    // The small registers.
    acoes.emplace_back(itm::TabelaDocumentoEdicao, [](const TPedidoDoMenu &p) { AbrirEdicaoDocumento(p.Solicitante()); });
    acoes.emplace_back(itm::imtEdicaoVinculo, [](const TPedidoDoMenu &p) { AbrirEdicaoVinculo(p.Solicitante()); });
    acoes.emplace_back(itm::imtCodigoFiscalEdicao, [](const TPedidoDoMenu &p) { AbrirEdicaoCodigoFiscal(p.Solicitante()); });
    acoes.emplace_back(itm::imtClassificaoDeDespesasObraEdicao, [](const TPedidoDoMenu &p) { AbrirEdicaoDepesaCls(p.Solicitante()); });
    acoes.emplace_back(itm::imCategorizacaoDespesasEdicao,
                       [](const TPedidoDoMenu &p) { AbrirEdicaoCategorizacaoDespesasCS(p.Solicitante()); });
    acoes.emplace_back(itm::immDadosAdicionaisICMS, [](const TPedidoDoMenu &p) { AbrirMontarDadosAdicionaisICMS(p.Solicitante()); });
    acoes.emplace_back(itm::immDadosAdicionaisIPI, [](const TPedidoDoMenu &p) { AbrirMontarDadosAdicionaisIPI(p.Solicitante()); });
    // The copies of service contracts and RPAs.
    acoes.emplace_back(itm::immMovContasAPagarServicos, [](const TPedidoDoMenu &p) { AbrirEspelhoDocServicosCopia(p.Solicitante()); });
    RegistrarAcoesDoModulo(QStringLiteral("Sf"), std::span<const TAcaoDoModulo>(acoes));
    sf::RegistrarMontarDocfinParaEdicaoSituacao(&AbrirMontarDocfinParaEdicaoSituacaoNaJanela);
    RegistrarCriadorDeForm(QStringLiteral("EdicaoDocFinanceiro"),
                           [](QObject *, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               return sf::EdicaoDocFinanceiro(parametros, quantidade);
                           });
}
