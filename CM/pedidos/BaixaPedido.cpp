/*
 * Lists orders for closing by hand or reopening, and cancels old unserved ones in bulk.
 * TMontarBaixaPedido passes its base window the column list and two functions, one that builds the
 * list's SQL and one that writes the chosen orders. The same estorno flag selects the SQL, the
 * columns and the update, so the three must agree on what a reversal is. TBaixaAutomaticaPedidos
 * asks for confirmation and then runs a single update dated by the server. The two functions at
 * the end open these windows from the menu.
 */
#include "CM/pedidos/BaixaPedido.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QVBoxLayout>

namespace cm {

// The inner select is wrapped as t so that the filter and the sort can name the displayed columns,
// such as [Número]; a condition written with PEDIDO.NUMPED would not resolve outside t. The inner
// join to the PEDIDOATD sums drops an order with no row there, while the left join to OPERACAO
// keeps one without a payment condition.
QString SqlDaBaixaDePedidos(bool estorno, const QString &condicao, const QString &ordem)
{
    // Porcentual is the served share: 3 delivered out of 12 ordered gives 3 * 100.0 / 12 = 25. A
    // null or zero Qtde yields 0 through the case, which avoids a division by zero, and a null
    // Qtdeat counts as nothing delivered.
    return QString::fromUtf8(
               "select * from (\n"
               "select PEDIDO.NUMPED as [Número], PEDIDO.FORNECEDOR as Fornecedor, CADASTRO.NOMECAD as Nome,\n"
               "PEDIDO.DATAEMI as [Data de emissão], PEDIDO.ENTREGA as Entrega, PEDIDO.PAGAR as Valor, PEDIDO.LOCAL as Local,\n"
               "LOCAL.DESCLOC as [Descrição], PEDIDO.INDEBASE as [Indice de correção], PEDIDO.OPERACAO as [Operação],\n"
               "OPERACAO.DESCOPE as [Condição de pagamento], a.Qtde, a.Qtdeat as Atendido,\n"
               "case when coalesce(a.Qtde, 0) = 0 then 0 else coalesce(a.Qtdeat, 0) * 100.0 / a.Qtde end as Porcentual")
           + (estorno ? QStringLiteral(",PEDIDO.[Data baixa]") : QString())
           + QStringLiteral("\nfrom PEDIDO\n"
                            "join (select NUMPED, sum([Qtde pedida]) as Qtde, sum([Qtde entregue]) as Qtdeat from PEDIDOATD group by NUMPED) a "
                            "on a.NUMPED = PEDIDO.NUMPED\n"
                            "join CADASTRO on CADASTRO.NUMCAD = PEDIDO.FORNECEDOR\n"
                            "join LOCAL on LOCAL.LOCAL = PEDIDO.LOCAL\n"
                            "left join OPERACAO on OPERACAO.OPERACAO = PEDIDO.OPERACAO\n")
           + (estorno ? QStringLiteral("where PEDIDO.SITPED='B') t\n") : QStringLiteral("where PEDIDO.SITPED='A') t\n"))
           + (condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao + u'\n')
           + (ordem.isEmpty() ? QString() : QStringLiteral("ORDER BY ") + QuotarIdentificador(ordem));
}

// One prepared statement runs once per order inside a single transaction. The result can be
// smaller than the list: with five orders passed and one changed by someone else meanwhile, that
// update matches no row and 4 is returned.
int BaixarPedidos(bool estorno, const QList<int> &pedidos)
{
    db::Connection &conexao = ModuloDados->Empresa;
    db::Dataset upd(QStringLiteral("updPedido"));
    upd.setConnection(&conexao);
    // only an order still in the state it was listed in: one cancelled meanwhile stays so
    upd.setSql(estorno ? QStringLiteral("update pedido set sitped='A' where numped=:NUMPED and sitped='B'")
                       : QStringLiteral("update pedido set sitped='B' where numped=:NUMPED and sitped='A'"));
    int gravados = 0;
    db::TransactionGuard transacao(conexao);
    for (int numero : pedidos) {
        upd.paramByName(QStringLiteral("NUMPED")).setValue(numero);
        upd.execSQL();
        gravados += upd.rowsAffected();
    }
    // The commit comes after the whole loop, so an exception in one update leaves before it is
    // reached.
    transacao.commit();
    return gravados;
}

// datediff(month) counts month boundaries, not full months: an order issued on 31 January already
// gives 6 on 1 July. A null SITPED is read as not cancelled, and orders closed by hand ('B') are
// also taken, since 'C' is the one state left out.
int BaixarPedidosAutomaticamente(const QString &operacao, const QDateTime &agora)
{
    db::Dataset cmd(QStringLiteral("Pedidos"));
    cmd.setConnection(&ModuloDados->Empresa);
    cmd.setSql(QStringLiteral("update PEDIDO set SITPED='C', BaixaAutomatica='S', [Data baixa]=:Agora\n"
                              "where not exists (select 1 from DOCPAGIT where DOCPAGIT.PEDIDO = PEDIDO.NUMPED)\n"
                              "and datediff(month, DATAEMI, :Hoje) >= 6 and coalesce(SITPED, '') <> 'C'\n")
               + (operacao.isEmpty() ? QString() : QStringLiteral("and pedido.operacao <> :Operacao")));
    // The same instant serves as the closing date written and as the date the age is measured
    // against.
    cmd.paramByName(QStringLiteral("Agora")).setValue(agora);
    cmd.paramByName(QStringLiteral("Hoje")).setValue(agora);
    // The Operacao parameter exists in the statement only when its clause was appended, so this
    // test must stay the same as the one that builds the SQL.
    if (!operacao.isEmpty())
        cmd.paramByName(QStringLiteral("Operacao")).setValue(operacao);
    cmd.execSQL();
    return cmd.rowsAffected();
}

}

namespace {

// Each entry is field name, width and title, parted by tabs. The field name has to match an alias
// of SqlDaBaixaDePedidos letter by letter; the title is free, as "Indice de correção" shown as
// "Índice de correção" demonstrates.
QStringList ColunasDaBaixaDePedidos(bool estorno)
{
    QStringList colunas = {QString::fromUtf8("Número\t10\tNúmero"), QStringLiteral("Fornecedor\t10\tFornecedor"), QStringLiteral("Nome\t45\tNome"),
                           QString::fromUtf8("Data de emissão\t18\tData de emissão"), QStringLiteral("Entrega\t18\tEntrega"),
                           QStringLiteral("Valor\t10\tValor"), QStringLiteral("Local\t3\tLocal"), QString::fromUtf8("Descrição\t45\tDescrição"),
                           QString::fromUtf8("Indice de correção\t6\tÍndice de correção"), QString::fromUtf8("Operação\t3\tOperação"),
                           QString::fromUtf8("Condição de pagamento\t45\tCondição de pagamento"), QStringLiteral("Qtde\t10\tQtde"),
                           QStringLiteral("Atendido\t10\tAtendido"), QStringLiteral("Porcentual\t10\tPorcentual")};
    // The SQL brings this column for a reversal only, so the grid must ask for it under the same
    // condition.
    if (estorno)
        colunas << QStringLiteral("Data baixa\t18\tData baixa");
    return colunas;
}

}

// The lambdas capture the estorno parameter by value. They are built while the base is being
// constructed, before estorno_ has a value, so they must not read the member through this.
TMontarBaixaPedido::TMontarBaixaPedido(QWidget *dono, bool estorno, std::unique_ptr<TSolicitante> solicitante)
    : TJanelaBaixaDePedidos(dono,
                            {QStringLiteral("TMontarBaixaPedido"), estorno ? QStringLiteral("Estornar") : QStringLiteral("Baixar"),
                             ColunasDaBaixaDePedidos(estorno),
                             [estorno](const QString &condicao, const QString &ordem) { return cm::SqlDaBaixaDePedidos(estorno, condicao, ordem); },
                             [estorno](const QList<int> &pedidos) { return cm::BaixarPedidos(estorno, pedidos); }},
                            std::move(solicitante)),
      estorno_(estorno)
{
    setObjectName(QStringLiteral("MontarBaixaPedido"));
    setWindowTitle(estorno ? QStringLiteral("Estorno de baixa de pedidos") : QStringLiteral("Baixa de pedidos"));
    InicializarCustomizacao();
}

// Both buttons come ready from MontarLinhaOKCancelar, and OK is wired through Protegido so that an
// exception from the update is handled under the method's name.
TBaixaAutomaticaPedidos::TBaixaAutomaticaPedidos(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("BaixaAutomaticaPedidos"));
    setWindowTitle(QString::fromUtf8("Baixa automática de pedidos"));
    auto *layout = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QString::fromUtf8("Operação a ser desconsiderada na baixa:"), this));
    edtOperacao = new QLineEdit(this);
    edtOperacao->setObjectName(QStringLiteral("edtOperacao"));
    edtOperacao->setMaxLength(3);
    linha->addWidget(edtOperacao);
    layout->addLayout(linha);
    auto *aviso = new QLabel(QString::fromUtf8("Serão marcados como baixados todos os pedidos com data de emissão anterior a 6 meses e que não "
                                               "tenham tido nenhum atendimento."),
                             this);
    aviso->setWordWrap(true);
    aviso->setAlignment(Qt::AlignCenter);
    QFont negrito = aviso->font();
    negrito.setBold(true);
    aviso->setFont(negrito);
    layout->addWidget(aviso);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, layout, false);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    setFixedSize(610, 200);
    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TBaixaAutomaticaPedidos::btnOKClick"), [this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    InicializarCustomizacao();
}

// An answer other than Sim returns before anything is written and leaves the dialog open. After
// the update the dialog closes, and the number of orders written is not shown.
void TBaixaAutomaticaPedidos::btnOKClick()
{
    constexpr int Sim = 6;
    if (MensagemPergunta(QString::fromUtf8("Tem certeza que deseja baixar todos os pedidos não atendidos com data anterior a seis meses?"), 4 | 0x100)
        != Sim)
        return;
    {
        // The inner block ends the life of ampulheta before close() runs.
        TAmpulheta ampulheta;
        // Trimming makes a field of blanks count as no operation, so no exclusion clause is added.
        // The date is the server's, which keeps the six-month limit independent of the
        // workstation's clock.
        cm::BaixarPedidosAutomaticamente(edtOperacao->text().trimmed(), ModuloDados->ObterDataHoraServidor());
    }
    close();
}

// The comparison is exact and case-sensitive: this one item name opens the reversal, and another
// name opens the closing window.
void AbrirMontarBaixaPedido(const QString &item, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TMontarBaixaPedido(ui::mainWindow(), item == u"immPedidoEstornoBaixa", std::move(solicitante)));
}

void AbrirBaixaAutomaticaPedidos(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TBaixaAutomaticaPedidos(ui::mainWindow(), std::move(solicitante)));
}
