#include "banking/RegistroBanking.h"

#include "Repositorio/forms/CriarForm.h"
#include "Repositorio/reports/DigitoDoBanco.h"
#include "banking/Agrupamento.h"
#include "banking/CancelamentoCheques.h"
#include "banking/ChequeEmissao.h"
#include "banking/ComandosBancarios.h"
#include "banking/ConciliarSaldo.h"
#include "banking/DigitoDoBanco.h"
#include "banking/EdicaoContaCorrente.h"
#include "banking/EdicaoLancamentoBancario.h"
#include "banking/FechamentoBancario.h"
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
                            {itm::MovBancariosChequesCancelamento, [](const TPedidoDoMenu &p) { AbrirCancelamentoCheques(p.Solicitante()); }},
                            {itm::TabelaContaCorrenteEdicao, [](const TPedidoDoMenu &p) { AbrirEdicaoContaCorrente(p.Solicitante()); }},
                            {itm::imnFechamentoBancario, AbrirFechamentoBancario}});
    RegistrarCriadorDeForm(QStringLiteral("EdicaoLancamentoBancario"),
                           [](QObject *, QStringList &, const QVariantList &parametros, int quantidade) -> QWidget * {
                               return EdicaoLancamentoBancario(parametros, quantidade);
                           });
}
