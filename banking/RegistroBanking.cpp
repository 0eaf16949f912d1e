/*
 * Connects the banking module to the rest of the program by registering its functions with the
 * shared services. RegistrarBanking hands over a service tied to the connection, the calculation
 * of the bank digit, the opener of the bank entry editor, the actions of the menu items and a form
 * creator found by name. The registrations only store functions, and the work is done when a
 * connection, a menu choice or another module calls them. For that reason RegistrarBanking has to
 * run before any of these is needed.
 */
#include "banking/RegistroBanking.h"

#include "Repositorio/forms/janela/CriarForm.h"
#include "Repositorio/reports/DigitoDoBanco.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "banking/ArquivosAposCommit.h"
#include "banking/cheques/Agrupamento.h"
#include "banking/cheques/CancelamentoCheques.h"
#include "banking/cobranca/CartaCobranca.h"
#include "banking/cheques/ChequeEmissao.h"
#include "banking/movimento/ComandosBancarios.h"
#include "banking/movimento/ConciliarSaldo.h"
#include "banking/cheques/ConsultaAgrupamento.h"
#include "banking/movimento/ConsultaRegTabDiario.h"
#include "banking/movimento/ConsultaSaldo.h"
#include "banking/cobranca/DigitoDoBanco.h"
#include "banking/cobranca/EdicaoCarteiraDeCobranca.h"
#include "banking/movimento/EdicaoContaCorrente.h"
#include "banking/movimento/EdicaoLancamentoBancario.h"
#include "banking/movimento/EdicaoSaldos.h"
#include "banking/cheques/EstornoAgrupamento.h"
#include "banking/movimento/FechamentoBancario.h"
#include "banking/movimento/ImportacaoDiarioJanela.h"
#include "banking/pagamentos/JanelasPagamentoBradesco.h"
#include "banking/pagamentos/JanelasPagamentoEscritural.h"
#include "banking/movimento/LancamentoBancarioConsulta.h"
#include "banking/serasa/MontarEnvioDadosSerasa.h"
#include "banking/pagamentos/PendenciasBradescoJanela.h"
#include "banking/pagamentos/PgtoEscrituralRel.h"
#include "banking/cheques/RelatorioDocumentosPorCheque.h"
#include "banking/movimento/RelatorioMovimentoBancario.h"
#include "banking/movimento/RelatoriosBancarios.h"
#include "banking/cheques/RelatoriosDeCheques.h"
#include "banking/cobranca/MontarEnvioCobrancaBancaria.h"
#include "banking/cobranca/MontarPendenciaCobrancaBancaria.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ServicosDaConexao.h"

// None of the lambdas here captures anything, so they do not depend on this function's locals
// after it returns. They read ModuloDados at the moment they run, not at registration. The
// service's second callback is empty because it holds nothing that would have to be released.
void RegistrarBanking()
{
    // At each entry: the bank files a run committed and could not name (the program ended between
    // the two) go out now, or the operator is told what they hold.
    RegistrarServicoDaConexao(
        QStringLiteral("ArquivosBancariosAPublicar"),
        [] {
            // Without a data module there is no connection to search through, so the service ends
            // without a message.
            if (!ModuloDados)
                return;
            // Collects both the notices of a normal run and the text of a failure, so that one
            // loop shows either.
            QStringList avisos;
            try {
                // A std::exception from here becomes a notice instead of leaving the callback, so
                // files that cannot be checked do not stop the entry itself.
                avisos = PublicarArquivosPendentes(ModuloDados->Empresa);
            } catch (const std::exception &e) {
                avisos << QString::fromUtf8("Os arquivos bancários gerados e não publicados não puderam ser verificados: %1").arg(QString::fromUtf8(e.what()));
            }
            // Shown after the search has ended, one box per notice; an empty list shows nothing.
            for (const QString &aviso : avisos)
                MensagemAdvertencia(aviso);
        },
        [] {});
    // The function is passed, not called. Shared code can then ask for the digit without including
    // banking headers, which keeps the dependency pointing from this module to the shared one.
    DefinirCalculoDoDigitoDoBanco(CalcularDigitoDoBanco);
    // Gives the same kind of indirect access to the bank entry editor: code outside the module
    // opens it through the registered function.
    RegistrarEdicaoLancamentoBancario(AbrirEdicaoLancamentoBancario);
    // Each pair ties a menu item to the action that runs with its TPedidoDoMenu. Functions that
    // take the request itself are listed bare, and lambdas adapt the others, either passing on
    // Solicitante() or ignoring the request when the window takes no argument. Two pairs of items
    // share a target: both bank entry queries open AbrirLancamentoBancarioConsulta, and both
    // listings open AbrirRelatorioMovimentoBancario. The escritural items come in two families,
    // with BR in the function name and without, and immPgtoEscListagem belongs to the BR one
    // although its own name does not say so.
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
    // The text is the key by which the form is requested, so renaming it here without changing the
    // callers would break them only at run time, with no compile error. This is a second way to
    // the editor, besides the opener registered above: it returns the widget to the caller.
    RegistrarCriadorDeForm(QStringLiteral("EdicaoLancamentoBancario"),
                           [](QObject *, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               // Only the parameter list and its count reach the editor; the first
                               // two arguments of the creator's signature are left unnamed because
                               // this form does not use them.
                               return EdicaoLancamentoBancario(parametros, quantidade);
                           });
}
