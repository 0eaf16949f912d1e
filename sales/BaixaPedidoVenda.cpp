/*
 * Plugs two free functions into the shared order-closing window: one builds the text of the list's
 * statement, the other writes the new status of the selected orders. The window class adds no
 * behaviour of its own; its constructor hands the base class the labels, the column layout and
 * both functions. The statement and the update test the same status 'A', so an order closed here
 * drops out of the list at the next query.
 */
#include "sales/BaixaPedidoVenda.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QMainWindow>

namespace sales {

// The whole select is wrapped as t because SQL Server does not accept a select's own aliases in
// its WHERE. Outside the wrapper, condicao can name Porcentual or [Data de emissão] like real
// columns.
QString SqlDaBaixaDePedidosDeVenda(const QString &condicao, const QString &ordem)
{
    // Porcentual is delivered times 100.0 over ordered: 2 delivered of 8 gives 25. A null or zero
    // ordered quantity gives 0 instead of a division by zero. The joins are inner, so an order
    // without rows in PedVendaAtd is not listed.
    return QStringLiteral(
               "select * from (\n"
               "select PEDVENDA.NUMPED as [Número], PEDVENDA.CLIENTE as Cliente, CADASTRO.NOMECAD as Nome,\n"
               "PEDVENDA.DATAEMI as [Data de emissão], PEDVENDA.ENTREGA as Entrega, PEDVENDA.VALOR as Valor, PEDVENDA.LOCAL as Local,\n"
               "LOCAL.DESCLOC as [Descrição], PEDVENDA.OPERACAO as [Operação], OPERACAO.DESCOPE as [Condição de pagamento],\n"
               "a.Qtde, a.Atendido,\n"
               "case when coalesce(a.Qtde, 0) = 0 then 0 else coalesce(a.Atendido, 0) * 100.0 / a.Qtde end as Porcentual\n"
               "from PEDVENDA\n"
               "join (select NUMPED, sum([Qtde pedida]) as Qtde, sum([Qtde entregue]) as Atendido from PedVendaAtd group by NUMPED) a "
               "on a.NUMPED = PEDVENDA.NUMPED\n"
               "join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = PEDVENDA.CLIENTE\n"
               "join LOCAL on LOCAL.LOCAL = PEDVENDA.LOCAL\n"
               "join OPERACAO on OPERACAO.OPERACAO = PEDVENDA.OPERACAO\n"
               "where PEDVENDA.SITPED='A') t\n")
           + (condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao + u'\n')
           // the column is quoted as a name, never pasted as text
           + (ordem.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + QuotarIdentificador(ordem));
}

int BaixarPedidosDeVenda(const QList<int> &pedidos, const std::function<void(int)> &antesDeCada)
{
    db::Connection &conexao = ModuloDados->Empresa;
    db::Dataset upd(QStringLiteral("updPedido"));
    upd.setConnection(&conexao);
    // only an order still open: one closed or cancelled meanwhile stays so
    upd.setSql(QStringLiteral("update pedvenda set sitped='B' where numped=:NUMPED and sitped='A'"));
    int baixados = 0;
    db::TransactionGuard transacao(conexao);
    for (int numero : pedidos) {
        if (antesDeCada)
            antesDeCada(numero);
        upd.paramByName(QStringLiteral("NUMPED")).setValue(numero);
        upd.execSQL();
        // An order no longer open adds 0, so for 10, 11 and 12 with 11 already cancelled the
        // result is 2. A number given twice counts once, since the second pass finds it at 'B'.
        baixados += upd.rowsAffected();
    }
    transacao.commit();
    return baixados;
}

} // namespace sales

// Each column text holds field name, width and title separated by tabs, and the field name must
// match an alias of the statement. The lambda is needed because a function pointer would not carry
// the default of the second parameter.
TMontarBaixaPedidoVenda::TMontarBaixaPedidoVenda(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanelaBaixaDePedidos(dono,
                            {QStringLiteral("TMontarBaixaPedidoVenda"), QStringLiteral("Baixar"),
                             {QStringLiteral("Número\t10\tNúmero"), QStringLiteral("Cliente\t10\tCliente"), QStringLiteral("Nome\t45\tNome"),
                              QStringLiteral("Data de emissão\t18\tData de emissão"), QStringLiteral("Entrega\t18\tEntrega"),
                              QStringLiteral("Valor\t10\tValor"), QStringLiteral("Local\t3\tLocal"), QStringLiteral("Descrição\t45\tDescrição"),
                              QStringLiteral("Operação\t3\tOperação"), QStringLiteral("Condição de pagamento\t45\tCondição de pagamento"),
                              QStringLiteral("Qtde\t10\tQtde"), QStringLiteral("Atendido\t10\tAtendido"), QStringLiteral("Porcentual\t10\tPorcentual")},
                             &sales::SqlDaBaixaDePedidosDeVenda,
                             [](const QList<int> &pedidos) { return sales::BaixarPedidosDeVenda(pedidos); }},
                            std::move(solicitante))
{
    setObjectName(QStringLiteral("MontarBaixaPedidoVenda"));
    setWindowTitle(QStringLiteral("Baixa de pedidos de venda"));
    InicializarCustomizacao();
}

namespace sales {

void RegistrarBaixaPedidoVenda()
{
    // The main window is asked for when the menu item is used, not at registration, because the
    // call sits inside the lambda.
    const auto abrir = [](const TPedidoDoMenu &p) { MostrarForm(new TMontarBaixaPedidoVenda(ui::mainWindow(), p.Solicitante())); };
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::imnBaixaPedidoVenda, abrir}, {itm::immPedidoProducaoBaixa, abrir}});
}

} // namespace sales
