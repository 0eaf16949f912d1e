/*
 * Derives from a menu request the mode or caption a window opens with, and finds windows that are
 * already open. The mode functions rest on two tests, whether a button asked and whether the
 * request holds one given item, so a button takes the default answer in all of them.
 */
#include "mainwindow/servicos/ModoDoPedido.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Components.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

bool PedidoDoBotao(const TPedidoDoMenu &pedido)
{
    return pedido.Botao != nullptr;
}

bool PedidoDeManutencao(const TPedidoDoMenu &pedido)
{
    // The button test comes first, so its item's name is not read. "imcProduto" and "IMCProduto"
    // both count as maintenance, since case is ignored.
    return !PedidoDoBotao(pedido) && pedido.Item
           && QString::fromUtf8(pedido.Item->Nome).startsWith(QLatin1String("imc"), Qt::CaseInsensitive);
}

int ModoDoPedido(const TPedidoDoMenu &pedido)
{
    return PedidoDeManutencao(pedido) ? 2 : 1;
}

bool PedidoDoItem(const TPedidoDoMenu &pedido, TIdDoItem item)
{
    // Compares addresses, not names: the request must point at the very entry ItemDoMenu returns.
    return !PedidoDoBotao(pedido) && pedido.Item == &ItemDoMenu(item);
}

int ModoDoProduto(const TPedidoDoMenu &pedido)
{
    return PedidoDoItem(pedido, itm::imcProdutoManutencao) ? 2 : 1;
}

QString ModoDoPneu(const TPedidoDoMenu &pedido)
{
    return PedidoDoItem(pedido, itm::immPneuEdicao) ? QStringLiteral("Edição") : QStringLiteral("Manutenção");
}

QString ModoDoSubconjunto(const TPedidoDoMenu &pedido)
{
    return PedidoDoItem(pedido, itm::immSubconjuntoEdicao) ? QStringLiteral("Edição") : QStringLiteral("Manutenção");
}

bool EstornoDaBaixaDePedido(const TPedidoDoMenu &pedido)
{
    return PedidoDoItem(pedido, itm::immPedidoEstornoBaixa);
}

static bool eh(const QWidget *w, const QString &nome, const QString &classe)
{
    // Accepts a null widget and answers false, so callers can pass the result of a failed cast or
    // an MDI frame without content.
    return w && (nome.isEmpty() || w->objectName().compare(nome, Qt::CaseInsensitive) == 0) && ui::inheritsVclClass(w, classe);
}

QWidget *LocalizarJanelaAberta(const QString &nome, const QString &classe)
{
    QMainWindow *principal = ui::mainWindow();
    if (!principal)
        return nullptr;
    // The lookup by name needs a name. A window found this way but of another class is passed
    // over, and the search goes on.
    if (!nome.isEmpty())
        if (auto *w = qobject_cast<QWidget *>(ui::findComponent(principal, nome)); eh(w, nome, classe))
            return w;
    // A window that made itself an MDI child belongs to no one the index knows.
    if (QMdiArea *area = ui::mdiArea())
        for (QMdiSubWindow *sub : area->subWindowList())
            if (eh(sub->widget(), nome, classe))
                return sub->widget();
    // The last resort looks through all descendants of the main window and keeps to those that are
    // windows themselves.
    for (QWidget *w : principal->findChildren<QWidget *>())
        if (w->isWindow() && eh(w, nome, classe))
            return w;
    return nullptr;
}

void AvisarJanelaAusente(const QString &janela)
{
    MensagemAdvertencia(QStringLiteral("Ainda não disponível: a janela %1 ainda não faz parte do programa").arg(janela));
}

bool ManutencaoIntegradaNosComandos()
{
    // Spaces and case are ignored, so " n " also means not integrated. A missing field, an empty
    // value or another text gives true.
    if (ModuloDados && ModuloDados->ParametrosEmpresa.isActive())
        if (db::Field *f = ModuloDados->ParametrosEmpresa.findField(QString::fromUtf8("ManutençãoIntegrada")))
            return f->asString().trimmed().toUpper() != u"N";
    return true;
}
