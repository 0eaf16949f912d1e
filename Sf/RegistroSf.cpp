#include "Sf/RegistroSf.h"
#include "Sf/consultas/SelecaoDesconto.h"

#include "Repositorio/forms/janela/CriarForm.h"
#include "Sf/consultas/AlteracaoGeralDeVencimentos.h"
#include "Sf/consultas/AvisoReajuste.h"
#include "Sf/consultas/BaixaCobranca.h"
#include "Sf/editor/CancelamentoDeDocumentos.h"
#include "Sf/consultas/DocFinanceiroConsulta.h"
#include "Sf/consultas/EdicaoCRD.h"
#include "Sf/impostos/EdicaoCodigoFiscal.h"
#include "Sf/consultas/EdicaoCreditoCliente.h"
#include "Sf/consultas/ConsultaClientesEmAtraso.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/MostrarForm.h"
#include "Sf/faturas/DialogosDeRenegociacao.h"
#include "Sf/faturas/EdicaoFaturas.h"
#include "Sf/faturas/GeracaoCobranca.h"
#include "Sf/faturas/FaturaConsulta.h"
#include "Sf/faturas/FaturamentoTerceirizado.h"
#include "Sf/faturas/MontarFaturamento.h"
#include "Sf/previsao/BaixaPrevisao.h"
#include "Sf/previsao/MontarPrevisaoFinanceira.h"
#include "Sf/previsao/SelecionarPrevisao.h"
#include "Sf/consultas/ExtratoCreditoCliente.h"
#include "Sf/registros/DadosAdicionais.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/ObjetosDoEditor.h"
#include "Quitacao/Quitacao.h"
#include "Sf/registros/EdicaoDocumento.h"
#include "Sf/registros/EdicaoOperacao.h"
#include "Sf/impressao/EmissaoEFaturamento.h"
#include "Sf/impressao/EspelhoDocFinanceiro.h"
#include "Sf/impressao/EspelhoDocServico.h"
#include "Sf/impressao/EspelhoDocServicosCopia.h"
#include "Sf/impressao/EspelhosPorVencimento.h"
#include "Sf/impressao/ListagemDeAdiantamentos.h"
#include "Sf/consultas/ExclusaoDeDocumentos.h"
#include "Sf/itens/ItensDeDocumento.h"
#include "Sf/consultas/MontarAutorizacaoPgto.h"
#include "Sf/consultas/MontarDocfinParaEdicaoSituacao.h"
#include "Sf/registros/RegistrosDeDespesas.h"
#include "Sf/fluxo/RelatorioConferencia.h"
#include "Sf/fluxo/EdicaoModeloFluxo.h"
#include "Sf/fluxo/CategoriaCentroDeCusto.h"
#include "Sf/fluxo/CentroDeCustoXCategoriaAgrupavel.h"
#include "Sf/fluxo/FluxoCaixaAgrupavel.h"
#include "Sf/fluxo/RelatorioFluxoCaixa.h"
#include "Sf/relatorios/ListagensFinanceiras.h"
#include "Sf/relatorios/EdicaoSaldoCentroCusto.h"
#include "Sf/relatorios/MembrosFinanceiros.h"
#include "mainwindow/servicos/AcoesGenericas.h"
#include "mainwindow/servicos/Configuracao.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/MdiHost.h"

#include <algorithm>
#include <QMainWindow>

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
    acoes.emplace_back(itm::immExclusaoContas, [](const TPedidoDoMenu &p) { AbrirExclusaoDeDocumentos(p.Solicitante()); });
    acoes.emplace_back(itm::immAlteracaoGeralReceber, [](const TPedidoDoMenu &p) { AbrirMontarAlteracaoGeral(true, p.Solicitante()); });
    acoes.emplace_back(itm::immAlteracaoGeralPagar, [](const TPedidoDoMenu &p) { AbrirMontarAlteracaoGeral(false, p.Solicitante()); });
    acoes.emplace_back(itm::immRetornoCobranca, [](const TPedidoDoMenu &) { AbrirBaixaCobranca(); });
    // The small registers.
    acoes.emplace_back(itm::TabelaOperacaoEdicao, [](const TPedidoDoMenu &p) { AbrirEdicaoOperacao(p.Solicitante()); });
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
    // The expense copy, the copy with due dates and the copies by due date of both sides.
    acoes.emplace_back(itm::immMovContasAPagarDespesa, [](const TPedidoDoMenu &p) { AbrirEspelhoDespesaCopia(p.Solicitante()); });
    acoes.emplace_back(itm::immMovContasAPagarVencimento, [](const TPedidoDoMenu &p) { AbrirEspelhoDespesaVencimento(p.Solicitante()); });
    acoes.emplace_back(itm::imnComumPorVencimentos, [](const TPedidoDoMenu &p) { AbrirEspelhoComumVencimentos(p.Solicitante()); });
    acoes.emplace_back(itm::imnEspelhoReceberPorVencimento, [](const TPedidoDoMenu &p) { AbrirEspelhoReceberVencimentos(p.Solicitante()); });
    acoes.emplace_back(itm::imnListagemDeAdiantamentos, [](const TPedidoDoMenu &p) { AbrirListagemDeAdiantamentos(p.Solicitante()); });
    // The copies of receivables and payables, and the billing printout.
    for (const auto &[item, credito, cobranca] : {std::tuple{itm::MovContasAReceberEspelhos, true, false},
                                                  std::tuple{itm::MovContasAPagarEspelhos, false, false},
                                                  std::tuple{itm::imEmissaoCobrancaComum, true, true}})
        acoes.emplace_back(item, [credito, cobranca](const TPedidoDoMenu &p) {
            AbrirEspelhoDocFinanceiro(credito, cobranca, p.Solicitante());
        });
    // The issuing window in the mode of each item.
    for (const auto &[item, modo] : {std::pair{itm::MovimentoNotaServico, 0}, std::pair{itm::immEmissaodenotafiscaldeservico, 0},
                                     std::pair{itm::imEmissaoNotasPagar, 1}, std::pair{itm::immCobrancaServEmi, 2},
                                     std::pair{itm::immCobrancaServEti, 3}, std::pair{itm::immCobrancaServEtiCli, 4},
                                     std::pair{itm::imnVendaReimpressao, 7}, std::pair{itm::imnEntradaReimpressao, 8},
                                     std::pair{itm::immEmissaodeconhecimentodetransporte, 9},
                                     std::pair{itm::immEmissaoEspelhoSaidaParaConsumo, 10}, std::pair{itm::imnEmissaoNotaTransferencia, 11},
                                     std::pair{itm::imnTransferenciaReimpressao, 12}, std::pair{itm::imEmissaoCobrancaNumerada, 13},
                                     std::pair{itm::imnEmissaoNotaRetornodeVenda, 14}, std::pair{itm::immBolsaEmissao, 15},
                                     std::pair{itm::immEmissaoNotaFiscalFTSV, 16}})
        acoes.emplace_back(item, [modo](const TPedidoDoMenu &p) { AbrirEspelhoDocServico(modo, p.Solicitante()); });
    acoes.emplace_back(itm::MovFaturamento, [](const TPedidoDoMenu &p) { AbrirMontarFaturamento(p.Solicitante()); });
    for (const auto &[item, direta] : {std::pair{itm::imGeracaoCobranca, false}, std::pair{itm::imGeracaoCobrancaDireta, true}})
        acoes.emplace_back(item, [direta](const TPedidoDoMenu &) { sf::faturas::AbrirGeracaoCobranca(direta); });
    acoes.emplace_back(itm::immFaturamentoDeServico, [](const TPedidoDoMenu &) { sf::faturas::AbrirFaturamentoDeServico(); });
    for (const auto &[item, tipo] : {std::pair{itm::FaturaReceberConsulta, 0}, std::pair{itm::FaturaPagarConsulta, 1}})
        acoes.emplace_back(item, [tipo](const TPedidoDoMenu &) {
            TAmpulheta ampulheta;
            MostrarForm(new TFaturaConsulta(ui::mainWindow(), tipo));
        });
    for (const auto &[item, tipo] : {std::pair{itm::FaturaReceberExclusao, 0}, std::pair{itm::FaturaPagarExclusao, 1}})
        acoes.emplace_back(item, [tipo](const TPedidoDoMenu &) {
            TAmpulheta ampulheta;
            MostrarForm(new TExclusaoFaturas(ui::mainWindow(), tipo));
        });
    for (const auto &[item, tipo] : {std::pair{itm::imcFatReceberRenegociacao, 0}, std::pair{itm::imcFatPagarRenegociacao, 1}})
        acoes.emplace_back(item, [tipo](const TPedidoDoMenu &) { sf::faturas::AbrirRenegociacaoFaturas(tipo); });
    acoes.emplace_back(itm::imnBaixar, [](const TPedidoDoMenu &p) { AbrirBaixaPrevisao(QString(), p.Solicitante()); });
    acoes.emplace_back(itm::imnMontarPrevisaoFinanceira, [](const TPedidoDoMenu &p) { AbrirMontarPrevisaoFinanceira(p.Solicitante()); });
    acoes.emplace_back(itm::immCreditosExtrato, [](const TPedidoDoMenu &p) { AbrirExtratoCreditoCliente(p.Solicitante()); });
    acoes.emplace_back(itm::immCreditosEdicao, [](const TPedidoDoMenu &p) { AbrirEdicaoCreditoCliente(p.Solicitante()); });
    acoes.emplace_back(itm::immAutorizacaoPgto, [](const TPedidoDoMenu &p) { AbrirMontarAutorizacaoPgto(p.Solicitante()); });
    // The discounted receivables in the mode of each item.
    for (const auto &[item, modo] : {std::pair{itm::immDescontoRecebimento, "Recebimento"}, std::pair{itm::immDescontoBaixa, "Baixa"},
                                     std::pair{itm::immDescontoEstorno, "Estorno"},
                                     std::pair{itm::immDescontoCancelamentoRecebimento, "CancelamentoRecebimento"},
                                     std::pair{itm::immDescontoCancelamentoBaixa, "CancelamentoBaixa"},
                                     std::pair{itm::immDescontoCancelamentoEstorno, "CancelamentoEstorno"}})
        acoes.emplace_back(item, [modo](const TPedidoDoMenu &p) { AbrirSelecaoDesconto(QLatin1String(modo), p.Solicitante()); });
    // The cash flow.
    acoes.emplace_back(itm::RelFluxodeCaixa, [](const TPedidoDoMenu &p) { sf::AbrirRelatorioFluxoCaixa(p.Solicitante()); });
    acoes.emplace_back(itm::RelConsolidacaoConferencia, [](const TPedidoDoMenu &p) { sf::AbrirRelatorioConferencia(p.Solicitante()); });
    acoes.emplace_back(itm::imnFluxodeCaixaAgrupavel, [](const TPedidoDoMenu &p) { sf::AbrirFluxoCaixaAgrupavel(p.Solicitante()); });
    acoes.emplace_back(itm::CentrodecustoXcategoriaagrupvel1,
                       [](const TPedidoDoMenu &p) { sf::AbrirCentroDeCustoXCategoriaAgrupavel(p.Solicitante()); });
    acoes.emplace_back(itm::CategoriaporCentrodeCusto, [](const TPedidoDoMenu &p) { sf::AbrirRelCategoriaCentroDeCusto(p.Solicitante()); });
    acoes.emplace_back(itm::imnModeloFluxoAgrupavel, [](const TPedidoDoMenu &p) { sf::AbrirEdicaoModeloFluxo(p.Solicitante()); });
    acoes.emplace_back(itm::imtSaldoCentroCusto, [](const TPedidoDoMenu &p) { sf::AbrirEdicaoSaldoCentroCusto(p.Solicitante()); });
    // The financial reports, from their table.
    for (const sf::TMembroFinanceiro &m : sf::MembrosFinanceiros())
        acoes.emplace_back(m.Item, [abrir = m.Abrir](const TPedidoDoMenu &p) { abrir(p.Solicitante()); });
    // the simple cancelled listing, one window class for both sides
    for (const auto &[item, receber] : {std::pair{itm::imRelCancelamentoReceber, true}, std::pair{itm::imRelCancelamentoPagar, false}})
        acoes.emplace_back(item, [receber](const TPedidoDoMenu &p) { sf::AbrirRelatorioDocsCancelados(receber, p.Solicitante()); });
    RegistrarAcoesDoModulo(QStringLiteral("Sf"), std::span<const TAcaoDoModulo>(acoes));
    sf::faturas::InstalarRenegociacaoDoDevolvido();
    sf::faturas::InstalarFaturamentoNaGravacao();
    sf::RegistrarFaturamentoTerceirizado([](bool servicos, bool estorno, std::unique_ptr<TSolicitante>) {
        sf::faturas::AbrirFaturamentoTerceirizado(servicos, estorno);
    });
    DefinirVerificacaoDoReajuste(&sf::VerificarReajusteDeObras);
    sf::RegistrarEmissaoNotaFiscal([](bool venda, std::unique_ptr<TSolicitante> solicitante) {
        AbrirEspelhoDocServico(venda ? 5 : 6, std::move(solicitante));
    });
    sf::RegistrarMontarDocfinParaEdicaoSituacao(&AbrirMontarDocfinParaEdicaoSituacaoNaJanela);
    // a settlement's retention payables name the month's forecast of their cost centres
    DefinirPrevisaoDoMes(&LocalizarPrevisaoDoMes);
    RegistrarCriadorDeForm(QStringLiteral("EspelhoDocCobranca"),
                           [](QObject *, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               const auto flag = [&](int i) { return i < quantidade && i < parametros.size() && parametros.at(i).toBool(); };
                               return new TEspelhoDocFinanceiro(ui::mainWindow(), flag(0), flag(1));
                           });
    // user programs open it by name: (customer) blocks, (customer, "S") only warns
    RegistrarCriadorDeForm(QStringLiteral("ConsultaClientesEmAtraso"),
                           [](QObject *dono, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               auto *janela = new TConsultaClientesEmAtraso(qobject_cast<QWidget *>(dono));
                               const int n = std::min<int>(quantidade, int(parametros.size()));
                               janela->Executar(n > 0 ? parametros.at(0).toInt() : 0, n > 1 && parametros.at(1).toString() == u"S");
                               return janela;
                           });
    // user programs open it by name: (receivable "S", the default; date; selection mode "S")
    RegistrarCriadorDeForm(QStringLiteral("SelecionarPrevisao"),
                           [](QObject *dono, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               const int n = std::min<int>(quantidade, int(parametros.size()));
                               const bool receber = n < 1 || parametros.at(0).toString().trimmed().toUpper() == u"S";
                               const QDate data = n > 1 ? parametros.at(1).toDate() : QDate();
                               auto *janela = new TSelecionarPrevisao(qobject_cast<QWidget *>(dono), receber);
                               janela->Configurar(data, n > 2 && parametros.at(2).toString().trimmed().toUpper() == u"S");
                               return janela;
                           });
    // the groupable reports' model lookups open it to add a model
    RegistrarCriadorDeForm(QStringLiteral("EdicaoModeloFluxo"), [](QObject *, QStringList &, const QVariantList &, int) -> QWidget * {
        return new TEdicaoModeloFluxo(ui::mainWindow());
    });
    RegistrarCriadorDeForm(QStringLiteral("EdicaoDocFinanceiro"),
                           [](QObject *, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               return sf::EdicaoDocFinanceiro(parametros, quantidade);
                           });
}
