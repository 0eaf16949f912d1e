#include "sales/BaixaPedidoVenda.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/TextoSQL.h"
#include "Repositorio/forms/FiltroEdicao.h"
#include "Repositorio/forms/Protegido.h"
#include "mainwindow/servicos/ItensDoMenu.h"
#include "mainwindow/servicos/Menu.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

QString SqlDaBaixaDePedidosDeVenda(const QString &condicao, const QString &ordem)
{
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
        baixados += upd.rowsAffected();
    }
    transacao.commit();
    return baixados;
}

} // namespace sales

TMontarBaixaPedidoVenda::TMontarBaixaPedidoVenda(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), pedidos_(std::make_unique<db::Dataset>(QStringLiteral("qryPedidosAbertos"))),
      fonte_(std::make_unique<db::DataSource>(pedidos_.get()))
{
    setObjectName(QStringLiteral("MontarBaixaPedidoVenda"));
    setWindowTitle(QStringLiteral("Baixa de pedidos de venda"));
    pedidos_->setLockType(db::LockType::ReadOnly);
    pedidos_->setConnection(&ModuloDados->Empresa);
    pedidos_->beforeOpen.set([](db::Dataset &x) { ModuloDados->DoBeforeOpen(x); });

    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    memFiltro = new QPlainTextEdit(this);
    memFiltro->setObjectName(QStringLiteral("memFiltro"));
    memFiltro->setReadOnly(true);
    memFiltro->setMaximumHeight(70);
    btnFiltrar = new QPushButton(QStringLiteral("Filtrar"), this);
    btnFiltrar->setObjectName(QStringLiteral("btnFiltrar"));
    btnFiltrar->setToolTip(QStringLiteral("Acrescentar ou alterar filtros"));
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    btnBaixar = new QPushButton(QStringLiteral("Baixar"), this);
    btnBaixar->setObjectName(QStringLiteral("btnBaixar"));
    auto *botoes = new QVBoxLayout;
    for (QPushButton *b : {btnFiltrar, btnPesquisar, btnBaixar})
        botoes->addWidget(b);
    topo->addWidget(memFiltro, 1);
    topo->addLayout(botoes);
    layout->addLayout(topo);
    grdPedidosAbertos = new ui::DatasetGrid(this);
    grdPedidosAbertos->setObjectName(QStringLiteral("grdPedidosAbertos"));
    grdPedidosAbertos->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPedidosAbertos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPedidosAbertos->setMultiSelect(true);
    grdPedidosAbertos->setUseDatasetFields(false);
    grdPedidosAbertos->setSelected({QStringLiteral("Número\t10\tNúmero"), QStringLiteral("Cliente\t10\tCliente"), QStringLiteral("Nome\t45\tNome"),
                                    QStringLiteral("Data de emissão\t18\tData de emissão"), QStringLiteral("Entrega\t18\tEntrega"),
                                    QStringLiteral("Valor\t10\tValor"), QStringLiteral("Local\t3\tLocal"), QStringLiteral("Descrição\t45\tDescrição"),
                                    QStringLiteral("Operação\t3\tOperação"), QStringLiteral("Condição de pagamento\t45\tCondição de pagamento"),
                                    QStringLiteral("Qtde\t10\tQtde"), QStringLiteral("Atendido\t10\tAtendido"),
                                    QStringLiteral("Porcentual\t10\tPorcentual")});
    grdPedidosAbertos->setDataSource(fonte_.get());
    grdPedidosAbertos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *selecionar = new QAction(QStringLiteral("Selecionar todos os pedidos"), grdPedidosAbertos);
    selecionar->setObjectName(QStringLiteral("SelecionarTudo"));
    grdPedidosAbertos->addAction(selecionar);
    layout->addWidget(grdPedidosAbertos, 1);
    resize(860, 480);

    const auto protegido = [this](const char *nome, auto f) { return Protegido(this, QString::fromLatin1(nome), f); };
    connect(btnFiltrar, &QPushButton::clicked, this, protegido("TMontarBaixaPedidoVenda::btnFiltrarClick", [this] { btnFiltrarClick(); }));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("TMontarBaixaPedidoVenda::btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnBaixar, &QPushButton::clicked, this, protegido("TMontarBaixaPedidoVenda::btnBaixarClick", [this] { btnBaixarClick(); }));
    connect(selecionar, &QAction::triggered, this, [this] { SelecionarTudoClick(); });
    connect(grdPedidosAbertos, &ui::DatasetGrid::titleClicked, this, [this](db::Field *f) {
        Protegido(this, QStringLiteral("TMontarBaixaPedidoVenda::grdPedidosAbertosTitleButtonClick"), [this, f] {
            if (f)
                Ordenar(f->fieldName());
        })();
    });
    // nothing is listed until a search
    Abrir();
    InicializarCustomizacao();
}

TMontarBaixaPedidoVenda::~TMontarBaixaPedidoVenda() { grdPedidosAbertos->setDataSource(nullptr); }

void TMontarBaixaPedidoVenda::Abrir()
{
    db::Dataset &d = *pedidos_;
    // a refused column leaves the list as it was
    const QString sql = sales::SqlDaBaixaDePedidosDeVenda(pesquisado_ ? condicao_ : QStringLiteral("[Número]=-1"), ordem_);
    d.close();
    d.setSql(sql);
    d.open();
    if (db::Field *p = d.findField(QStringLiteral("Porcentual")))
        p->setDisplayFormat(QStringLiteral("#0.0%"));
}

void TMontarBaixaPedidoVenda::btnFiltrarClick()
{
    TAmpulheta ampulheta;
    QString filtro = memFiltro->toPlainText();
    TFiltroEdicao dialogo(this, nullptr, filtro, *pedidos_);
    if (dialogo.exec() == QDialog::Accepted)
        memFiltro->setPlainText(filtro);
}

void TMontarBaixaPedidoVenda::btnPesquisarClick()
{
    TAmpulheta ampulheta;
    const QString filtro = memFiltro->toPlainText();
    condicao_ = filtro.trimmed().isEmpty() ? QString() : MontarFiltroSQL(filtro, *pedidos_);
    pesquisado_ = true;
    Abrir();
    if (pedidos_->isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum pedido foi encontrado"));
}

void TMontarBaixaPedidoVenda::Ordenar(const QString &coluna)
{
    TAmpulheta ampulheta;
    const QString anterior = ordem_;
    ordem_ = coluna;
    try {
        Abrir();
    } catch (...) {
        ordem_ = anterior;
        throw;
    }
}

void TMontarBaixaPedidoVenda::SelecionarTudoClick() { grdPedidosAbertos->selectAll(); }

void TMontarBaixaPedidoVenda::btnBaixarClick()
{
    TAmpulheta ampulheta;
    const QList<int> linhas = grdPedidosAbertos->selectedRows();
    if (linhas.isEmpty() || pedidos_->isEmpty())
        return;
    QList<int> pedidos;
    for (int linha : linhas) {
        pedidos_->setRecNo(linha + 1);
        pedidos << pedidos_->fieldByName(QStringLiteral("Número")).asInteger();
    }
    if (sales::BaixarPedidosDeVenda(pedidos) > 0)
        Abrir();
}

namespace sales {

void RegistrarBaixaPedidoVenda()
{
    const auto abrir = [](const TPedidoDoMenu &p) { MostrarForm(new TMontarBaixaPedidoVenda(ui::mainWindow(), p.Solicitante())); };
    RegistrarAcoesDoModulo(QStringLiteral("sales"), {{itm::imnBaixaPedidoVenda, abrir}, {itm::immPedidoProducaoBaixa, abrir}});
}

} // namespace sales
