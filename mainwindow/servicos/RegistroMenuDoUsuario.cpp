/*
 * Fills the menu's action tables with the functions that open the customisation windows, and hands
 * the repository the callbacks it needs to run screens and list aggregated menus. Nothing opens
 * while the registration runs: the lambdas are stored and do their work when called. They look up
 * the main window at that moment instead of capturing it, so they follow the window and the system
 * selected then. Items whose window works for a requester take the TPedidoDoMenu and pass its
 * Solicitante on.
 */
#include "mainwindow/servicos/RegistroMenuDoUsuario.h"

#include "Repositorio/custom/AnalisarTabAgr.h"
#include "Repositorio/custom/EdicaoCaracteristicas.h"
#include "Repositorio/custom/EdicaoDeCodigo.h"
#include "Repositorio/custom/EdicaoObjeto.h"
#include "Repositorio/custom/EdicaoTabagrComCaracteristicas.h"
#include "Repositorio/custom/LibAgr.h"
#include "Repositorio/forms/janela/CriarForm.h"
#include "mainwindow/servicos/ExecutarPrograma.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/JanelaPrincipal.h"
#include "mainwindow/servicos/MenuAgr.h"
#include "mainwindow/servicos/MenuAgregado.h"
#include "mainwindow/servicos/MenuPrincipalCustomizacao.h"
#include "mainwindow/servicos/Menu.h"
#include "mainwindow/servicos/OpcoesSF.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>
#include <QMenuBar>

namespace {
// Null when there is no main window, so AbrirMenuPrincipalBaseCustomizacao can receive a null bar.
// QMainWindow::menuBar() creates an empty bar if the window has none yet.
QMenuBar *barraDaJanelaPrincipal()
{
    QMainWindow *janela = ui::mainWindow();
    return janela ? janela->menuBar() : nullptr;
}
}

void RegistrarMenuDoUsuario()
{
    DefinirObterExecutorDoRelger(ObterExecutorDoRelger);
    RegistrarAcoesDoModulo(
        QStringLiteral("mainwindow"),
        {
            {itm::imbCustomizacaoMenuAgregado, [] { ExecutarMenuAgr(0); }},
            {itm::imbCustomizacaoMenuPrincipal,
             [] {
                 // Without a main window the code is empty. No row of the systems table has an
                 // empty code, so SistemaPorCodigo then gives null and the description passed on
                 // is empty too.
                 const QString sistema = JanelaPrincipal() ? JanelaPrincipal()->ObterSistemaSelecionado() : QString();
                 const TSistema *s = SistemaPorCodigo(sistema);
                 // The descriptions are UTF-8 literals with accents, such as "Cobrança Bancária",
                 // so they go through fromUtf8; reading them as Latin-1 would garble them.
                 AbrirMenuPrincipalBaseCustomizacao(barraDaJanelaPrincipal(), sistema,
                                                    s ? QString::fromUtf8(s->Descricao) : QString());
             }},
            {itm::imbMenuPrincipalCompleto, [] { AbrirMenuPrincipalCompleto(); }},
            {itm::mprBancoDeDadosOpcoes, [](const TPedidoDoMenu &pedido) { AbrirOpcoesSF(pedido.Solicitante()); }},
        });
    // The customisation's own windows, which sit below this library.
    RegistrarAcoesDoModulo(
        QStringLiteral("Repositorio"),
        {
            {itm::imtCaracteristicasEdicao,
             [](const TPedidoDoMenu &pedido) { AbrirEdicaoCaracteristicas(pedido.Solicitante()); }},
            {itm::imtCaracteristicasPreco1,
             [](const TPedidoDoMenu &pedido) { AbrirEdicaoCaracteristicasDePreco(pedido.Solicitante()); }},
            {itm::imbCustomizacaoFerramentasAnalisarEntidades, [] { AnalisarEntidades(ui::mainWindow()); }},
            {itm::imbCustomizacaoFerramentasEditorSQL, [] { AbrirEditorSQLAvulso(QString()); }},
            {itm::imbCustomizacaoBiblioteca, [] { AbrirRepositorioDeCustomizacaoNaJanela(0); }},
            {itm::imbCustomizacaoTabelas, [] { AbrirEdicaoObjeto(); }},
            {itm::imbCustomizacaoTabAgrComCaracteristicas,
             [](const TPedidoDoMenu &pedido) { AbrirEdicaoTabagrComCaracteristicas(pedido.Solicitante()); }},
        });
    RegistrarRepositorioDeCustomizacao();
    // A screen the repository edits runs on its behalf, in debug mode.
    DefinirExecutarTelaDoRepositorio([](QObject *dono, int idPrgAgr) { ExecutarPrograma(dono, idPrgAgr, QString()); });
    // A screen's aggregated-menu items, listed and opened from the repository.
    DefinirMenuAgregadoDoRepositorio({
        [](int idPrgAgr, int &quantidade) { return ObterMenusDoPrograma(idPrgAgr, quantidade); },
        [](int idMenuAgr) { ExecutarMenuAgr(idMenuAgr); },
        [] {
            // Evaluated at each call, so the description follows the system selected at that
            // moment; it is empty without a main window or with a code that is not in the table.
            const TSistema *s = JanelaPrincipal() ? SistemaPorCodigo(JanelaPrincipal()->ObterSistemaSelecionado()) : nullptr;
            return s ? QString::fromUtf8(s->Descricao) : QString();
        },
    });
}
