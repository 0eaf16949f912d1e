#include "banking/RegistroBanking.h"

#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/reports/DigitoDoBanco.h"
#include "banking/Agrupamento.h"
#include "banking/CancelamentoCheques.h"
#include "banking/CartaCobranca.h"
#include "banking/ChequeEmissao.h"
#include "banking/ComandosBancarios.h"
#include "banking/ConciliarSaldo.h"
#include "banking/ConsultaAgrupamento.h"
#include "banking/ConsultaRegTabDiario.h"
#include "banking/ConsultaSaldo.h"
#include "banking/DigitoDoBanco.h"
#include "banking/EdicaoCarteiraDeCobranca.h"
#include "banking/EdicaoContaCorrente.h"
#include "banking/EdicaoLancamentoBancario.h"
#include "banking/EdicaoSaldos.h"
#include "banking/EstornoAgrupamento.h"
#include "banking/FechamentoBancario.h"
#include "banking/ImportacaoDiarioJanela.h"
#include "banking/JanelasPagamentoBradesco.h"
#include "banking/JanelasPagamentoEscritural.h"
#include "banking/LancamentoBancarioConsulta.h"
#include "banking/MontarEnvioDadosSerasa.h"
#include "banking/PendenciasBradescoJanela.h"
#include "banking/PgtoEscrituralRel.h"
#include "banking/RelatorioDocumentosPorCheque.h"
#include "banking/RelatorioMovimentoBancario.h"
#include "banking/RelatoriosBancarios.h"
#include "banking/RelatoriosDeCheques.h"
#include "banking/MontarEnvioCobrancaBancaria.h"
#include "banking/MontarPendenciaCobrancaBancaria.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"

void RegistrarBanking()
{
    DefinirCalculoDoDigitoDoBanco(CalcularDigitoDoBanco);
    RegistrarEdicaoLancamentoBancario(AbrirEdicaoLancamentoBancario);
    RegistrarAcoesDoModulo(QStringLiteral("banking"),
                           {{itm::immFecharMovimentacaoBancaria, ExecutarFecharMovimentacaoBancaria},
                            {itm::MovBancariosChequesEmissao, [](const TPedidoDoMenu &p) { AbrirChequeEmissao(p.Solicitante()); }},
                            {itm::MovBancarioConciliacao, [](const TPedidoDoMenu &p) { AbrirConciliarSaldo(p.Solicitante()); }},
                            {itm::AgruparCheque, [](const TPedidoDoMenu &p) { AbrirAgrupamento(p.Solicitante()); }},
                            {itm::ConsultaAgrupamento, [](const TPedidoDoMenu &p) { AbrirAgrupamentoConsulta(p.Solicitante()); }},
                            {itm::EstornarAgrupamentoCheque, [](const TPedidoDoMenu &p) { AbrirEstornoAgrupamento(p.Solicitante()); }},
                            {itm::MovBancariosChequesCancelamento, [](const TPedidoDoMenu &p) { AbrirCancelamentoCheques(p.Solicitante()); }},
                            {itm::immCarteriasCobranca, [](const TPedidoDoMenu &p) { AbrirEdicaoCarteiraDeCobranca(p.Solicitante()); }},
                            {itm::MovBancariosConsultaMovimentos, [](const TPedidoDoMenu &p) { AbrirLancamentoBancarioConsulta(p.Solicitante()); }},
                            {itm::CadastroBancarioConsulta, [](const TPedidoDoMenu &p) { AbrirLancamentoBancarioConsulta(p.Solicitante()); }},
                            {itm::MovBancariosConsultaSaldos, [](const TPedidoDoMenu &p) { AbrirConsultaSaldo(p.Solicitante()); }},
                            {itm::TabelaContaCorrenteSaldo, [](const TPedidoDoMenu &p) { AbrirEdicaoSaldos(p.Solicitante()); }},
                            {itm::TabelaContaCorrenteEdicao, [](const TPedidoDoMenu &p) { AbrirEdicaoContaCorrente(p.Solicitante()); }},
                            {itm::imnFechamentoBancario, AbrirFechamentoBancario},
                            {itm::immPgtoEscrituralBREnviar, [](const TPedidoDoMenu &) { AbrirPgtoEscrituralBREnviar(); }},
                            {itm::immPgtoEscrituralBRReceber, [](const TPedidoDoMenu &) { AbrirPgtoEscrituralBRReceber(); }},
                            {itm::immPgtoEscrituralBRPendencias, [](const TPedidoDoMenu &) { AbrirPgtoEscrituralBRPendencias(); }},
                            {itm::immPgtoEscrituralEnviar, [](const TPedidoDoMenu &) { AbrirPgtoEscrituralEnviar(); }},
                            {itm::immPgtoEscrituralReceber, [](const TPedidoDoMenu &) { AbrirPgtoEscrituralReceber(); }},
                            {itm::immPgtoEscrituralPendencias, [](const TPedidoDoMenu &) { AbrirPgtoEscrituralPendencias(); }},
                            {itm::immCartaCobranca, [](const TPedidoDoMenu &) { AbrirCartaCobranca(); }},
                            {itm::immImportacaoDiario, [](const TPedidoDoMenu &) { AbrirImportacaoDiario(); }},
                            {itm::immSerasa, [](const TPedidoDoMenu &p) { AbrirMontarEnvioDadosSerasa(p.Solicitante()); }},
                            {itm::immPgtoEscListagem, [](const TPedidoDoMenu &p) { AbrirPgtoEscrituralBRRel(p.Solicitante()); }},
                            {itm::immPgtoEscrituralListagem, [](const TPedidoDoMenu &p) { AbrirPgtoEscrituralRel(p.Solicitante()); }},
                            {itm::immRemessaCobranca, [](const TPedidoDoMenu &p) { AbrirMontarEnvioCobrancaBancaria(p.Solicitante()); }},
                            {itm::imbConsultaRegTabDiario, [](const TPedidoDoMenu &p) { AbrirConsultaRegTabDiario(p.Solicitante()); }},
                            {itm::MovBancariosChequesEspelho, [](const TPedidoDoMenu &p) { AbrirChequeCopia(p.Solicitante()); }},
                            {itm::MovBancariosChequesEspelho2Colunas, [](const TPedidoDoMenu &p) { AbrirCopiaDeCheques(p.Solicitante()); }},
                            {itm::ChequesEmitidos, [](const TPedidoDoMenu &p) { AbrirRelatorioDeChequesEmitidos(p.Solicitante()); }},
                            {itm::ChequesCancelados, [](const TPedidoDoMenu &p) { AbrirRelatorioDeChequesCancelados(p.Solicitante()); }},
                            {itm::RelBancarioExtrato, [](const TPedidoDoMenu &p) { AbrirExtratoBancario(p.Solicitante()); }},
                            {itm::Concilicao, [](const TPedidoDoMenu &p) { AbrirRelatorioConciliacao(p.Solicitante()); }},
                            {itm::imrMovimentoCaixaSintetico, [](const TPedidoDoMenu &p) { AbrirMovimentoBancoPeriodo(p.Solicitante()); }},
                            {itm::imrMovimentoCaixaAnalitico, [](const TPedidoDoMenu &p) { AbrirRelatorioMovimentoDeCaixa(p.Solicitante()); }},
                            {itm::imrMovimentoCaixaBoletim,
                             [](const TPedidoDoMenu &p) { AbrirRelatorioBoletimFundosBancarios(p.Solicitante()); }},
                            {itm::Documentosporcheque, [](const TPedidoDoMenu &p) { AbrirRelatorioDocumentosPorCheque(p.Solicitante()); }},
                            {itm::MovBancariosListagem, [](const TPedidoDoMenu &p) { AbrirRelatorioMovimentoBancario(p.Solicitante()); }},
                            {itm::CadastroBancarioListagem, [](const TPedidoDoMenu &p) { AbrirRelatorioMovimentoBancario(p.Solicitante()); }},
                            {itm::immPendenciasCobranca,
                             [](const TPedidoDoMenu &p) { AbrirMontarPendenciaCobrancaBancaria(p.Solicitante()); }}});
    RegistrarCriadorDeForm(QStringLiteral("EdicaoLancamentoBancario"),
                           [](QObject *, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               return EdicaoLancamentoBancario(parametros, quantidade);
                           });
}
