/*
 * Serves two menu commands: opening the bank-entry editor and closing the bank movement up to the
 * server's date. The editor is created by a replaceable function, so the command works with
 * whatever window was registered. The closing asks first, then writes the date and its log row in
 * one transaction and reopens the company parameters.
 */
#include "banking/movimento/ComandosBancarios.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/janela/Janela.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Presenter.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QWidget>

TCriarEdicaoLancamentoBancario &CriarEdicaoLancamentoBancario()
{
    // A local static exists from the first call on, so a registration made early finds it ready.
    // It is returned by reference because the registration assigns over it.
    static TCriarEdicaoLancamentoBancario criar = [](int, std::unique_ptr<TSolicitante>) {
        AvisarJanelaAusente(QStringLiteral("\"Lançamento Bancário\""));
    };
    return criar;
}

// The requester for the window the action opens, handed back when nobody took it.
static auto comSolicitante(const TPedidoDoMenu &pedido)
{
    DefinirSolicitantePendente(pedido.Solicitante());
    // The pointer is kept to recognise this request later: the guard withdraws the pending
    // requester just when it is still this one, leaving alone a request that has since taken its
    // place.
    TSolicitante *meu = SolicitantePendenteDefinido();
    return qScopeGuard([meu] {
        if (meu && SolicitantePendenteDefinido() == meu)
            RetirarSolicitantePendente();
    });
}

void ExecutarEdicaoLancamentoBancario(const TPedidoDoMenu &pedido)
{
    // Entry and maintenance windows differ in object name but share one class, so both names are
    // tried before a new editor is made.
    for (const char *nome : {"EdicaoLancamentoBancario", "ManutencaoLancamentoBancario"})
        if (QWidget *aberta = LocalizarJanelaAberta(QString::fromLatin1(nome), QStringLiteral("TEdicaoLancamentoBancario"))) {
            ui::bringToFront(aberta);
            return;
        }
    // Run for another item (the registrations' forwarding one) it is the maintenance window.
    const bool doItem = PedidoDoBotao(pedido) || PedidoDoItem(pedido, itm::MovBancariosLancamentos);
    // The guard needs a named variable: as a temporary it would withdraw the requester at once,
    // before the window could take it.
    auto solicitante = comSolicitante(pedido);
    TAmpulheta ampulheta;
    CriarMDConsultas();
    CriarEdicaoLancamentoBancario()(doItem ? 1 : 2, pedido.Solicitante());
}

void RegistrarEdicaoLancamentoBancario(TCriarEdicaoLancamentoBancario criar)
{
    // The creator is replaced before the action is registered, so the item can't reach the
    // placeholder message once it is on.
    CriarEdicaoLancamentoBancario() = std::move(criar);
    RegistrarAcoesDoModulo(QStringLiteral("banking"), {{itm::MovBancariosLancamentos, ExecutarEdicaoLancamentoBancario}});
}

void GravarFechamentoBancario(db::Connection &conexao, const QDate &data)
{
    db::Dataset fechamento;
    fechamento.setConnection(&conexao);
    fechamento.setSql(QStringLiteral("exec AlterarFechamentoBancario @Data = :Data"));
    // The type is given explicitly because a cleared date is sent as null, which carries no type
    // of its own.
    fechamento.paramByName(QStringLiteral("Data")).setType(db::FieldType::DateTime);
    fechamento.paramByName(QStringLiteral("Data")).setValue(data.isValid() ? QVariant(QDateTime(data, QTime(0, 0))) : QVariant());
    fechamento.execSQL();
}

void RegistrarFechamentoBancario(db::Connection &conexao, const QString &tipo, const QDate &data)
{
    db::Dataset regmov;
    regmov.setConnection(&conexao);
    regmov.setSql(QStringLiteral(
        "exec RegistrarMovimento @Operador = :Operador, @Tipo = :Tipo, @Tabela = :Tabela, @Complemento = :Complemento"));
    // Needs a live data module for the operator's name; this function does not check for it.
    regmov.paramByName(QStringLiteral("Operador")).setValue(ModuloDados->ObterNomeOperador());
    regmov.paramByName(QStringLiteral("Tipo")).setValue(tipo);
    regmov.paramByName(QStringLiteral("Tabela")).setValue(QStringLiteral("PEMPRESA"));
    regmov.paramByName(QStringLiteral("Complemento"))
        .setValue(QStringLiteral("Data de fechamento bancário=") + data.toString(QStringLiteral("dd/MM/yyyy")));
    regmov.execSQL();
}

void FecharMovimentacaoBancaria(const QDate &data)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    db::Connection &conexao = ModuloDados->EmpresaAdm;
    {
        // The inner block ends the transaction before the parameters are reopened, so they are
        // read after the commit.
        db::TransactionGuard transacao(conexao);
        GravarFechamentoBancario(conexao, data);
        RegistrarFechamentoBancario(conexao, QStringLiteral("Fechamento bancário do menu"), data);
        transacao.commit();
    }
    ModuloDados->ReabrirParametrosEmpresa();
}

void ExecutarFecharMovimentacaoBancaria(const TPedidoDoMenu &pedido)
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    const QString data = ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy"));
    QCoreApplication::processEvents();
    // No is the last argument of the question, and any answer other than Yes leaves before the
    // requester is set or anything is written.
    if (ui::question(QStringLiteral("Atenção"),
                     QStringLiteral("Não será permitida alteração na movimentação bancária até ") + data
                         + QStringLiteral(". Confirma fechamento?"),
                     {ui::ButtonSpec{ui::ModalResult::Yes, {}}, ui::ButtonSpec{ui::ModalResult::No, {}}},
                     ui::ModalResult::No)
        != ui::ModalResult::Yes)
        return;
    auto solicitante = comSolicitante(pedido);
    CriarMDConsultas();
    TAmpulheta ampulheta;
    // Read again: the answer may have waited past midnight.
    FecharMovimentacaoBancaria(ModuloDados->ObterDataServidor());
}
