/*
 * Lists orders by a filter and hands the selected ones to an operation supplied by the module. The
 * Definicao passed in provides the statement, the columns, the button caption and the operation;
 * this class keeps the current condition and sort column and reopens the list through Abrir
 * whenever one changes. Editing the filter only changes the text in the box; the list follows when
 * btnPesquisar is clicked.
 */
#include "Repositorio/forms/consulta/BaixaDePedidos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/FiltroSQL.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/consulta/FiltroEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TJanelaBaixaDePedidos::TJanelaBaixaDePedidos(QWidget *dono, Definicao definicao, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), definicao_(std::move(definicao)),
      pedidos_(std::make_unique<db::Dataset>(QStringLiteral("qryPedidosAbertos"))), fonte_(std::make_unique<db::DataSource>(pedidos_.get()))
{
    pedidos_->setLockType(db::LockType::ReadOnly);
    if (ModuloDados) {
        pedidos_->setConnection(&ModuloDados->Empresa);
        pedidos_->beforeOpen.set([](db::Dataset &x) { ModuloDados->DoBeforeOpen(x); });
    }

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
    btnBaixar = new QPushButton(definicao_.botaoBaixar, this);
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
    // The columns come from definicao_.colunas, not from the fields of the query.
    grdPedidosAbertos->setUseDatasetFields(false);
    grdPedidosAbertos->setSelected(definicao_.colunas);
    grdPedidosAbertos->setDataSource(fonte_.get());
    grdPedidosAbertos->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *selecionar = new QAction(QStringLiteral("Selecionar todos os pedidos"), grdPedidosAbertos);
    selecionar->setObjectName(QStringLiteral("SelecionarTudo"));
    grdPedidosAbertos->addAction(selecionar);
    layout->addWidget(grdPedidosAbertos, 1);
    resize(860, 480);

    // The handlers are reported under the module's class name rather than this class's, for
    // example nomeDaClasse followed by "::btnBaixarClick". The lambdas hold their own copy of the
    // name.
    const QString classe = definicao_.nomeDaClasse;
    const auto protegido = [this, classe](const char *nome, auto f) { return Protegido(this, classe + QStringLiteral("::") + QLatin1String(nome), f); };
    connect(btnFiltrar, &QPushButton::clicked, this, protegido("btnFiltrarClick", [this] { btnFiltrarClick(); }));
    connect(btnPesquisar, &QPushButton::clicked, this, protegido("btnPesquisarClick", [this] { btnPesquisarClick(); }));
    connect(btnBaixar, &QPushButton::clicked, this, protegido("btnBaixarClick", [this] { btnBaixarClick(); }));
    connect(selecionar, &QAction::triggered, this, [this] { SelecionarTudoClick(); });
    // The column is known only when the title is clicked, so the wrapper is made and called on the
    // spot. A title without a field does nothing.
    connect(grdPedidosAbertos, &ui::DatasetGrid::titleClicked, this, [this, classe](db::Field *f) {
        Protegido(this, classe + QStringLiteral("::grdPedidosAbertosTitleButtonClick"), [this, f] {
            if (f)
                Ordenar(f->fieldName());
        })();
    });
    // nothing is listed until a search
    Abrir();
}

// The grid is a child widget, destroyed by the QWidget base after the members are gone, so it must
// let go of fonte_ first.
TJanelaBaixaDePedidos::~TJanelaBaixaDePedidos() { grdPedidosAbertos->setDataSource(nullptr); }

// Rebuilds the list from pesquisado_, condicao_ and ordem_. The flag is needed because an empty
// condition means every order, so it cannot also stand for "not searched yet".
void TJanelaBaixaDePedidos::Abrir()
{
    db::Dataset &d = *pedidos_;
    // Built before the close, so if the module's function throws the current list stays open.
    const QString sql = definicao_.sql(pesquisado_ ? condicao_ : QStringLiteral("[Número]=-1"), ordem_);
    d.close();
    d.setSql(sql);
    d.open();
    // Looked up again after each open, and optional: a statement without this column is accepted.
    if (db::Field *p = d.findField(QStringLiteral("Porcentual")))
        p->setDisplayFormat(QStringLiteral("#0.0%"));
}

void TJanelaBaixaDePedidos::btnFiltrarClick()
{
    TAmpulheta ampulheta;
    QString filtro = memFiltro->toPlainText();
    // The dialog works on the local text. Cancelling leaves the box as it was, and accepting does
    // not run the search.
    TFiltroEdicao dialogo(this, nullptr, filtro, *pedidos_);
    if (dialogo.exec() == QDialog::Accepted)
        memFiltro->setPlainText(filtro);
}

void TJanelaBaixaDePedidos::btnPesquisarClick()
{
    TAmpulheta ampulheta;
    const QString filtro = memFiltro->toPlainText();
    // A blank filter means no condition and lists every order. If the filter cannot be turned into
    // SQL, the exception leaves condicao_ and pesquisado_ unchanged.
    condicao_ = filtro.trimmed().isEmpty() ? QString() : MontarFiltroSQL(filtro, *pedidos_);
    pesquisado_ = true;
    Abrir();
    if (pedidos_->isEmpty())
        MensagemAdvertencia(QStringLiteral("Nenhum pedido foi encontrado"));
}

void TJanelaBaixaDePedidos::Ordenar(const QString &coluna)
{
    TAmpulheta ampulheta;
    // ordem_ is put back when the list cannot be opened, otherwise every later search would fail
    // on the same column. The exception still goes on to the caller.
    const QString anterior = ordem_;
    ordem_ = coluna;
    try {
        Abrir();
    } catch (...) {
        ordem_ = anterior;
        throw;
    }
}

void TJanelaBaixaDePedidos::SelecionarTudoClick() { grdPedidosAbertos->selectAll(); }

void TJanelaBaixaDePedidos::btnBaixarClick()
{
    TAmpulheta ampulheta;
    const QList<int> linhas = grdPedidosAbertos->selectedRows();
    if (linhas.isEmpty() || pedidos_->isEmpty())
        return;
    QList<int> pedidos;
    for (int linha : linhas) {
        // Grid rows count from 0 and records from 1, so row 0 is record 1. This moves the
        // dataset's current record.
        pedidos_->setRecNo(linha + 1);
        pedidos << pedidos_->fieldByName(QStringLiteral("Número")).asInteger();
    }
    // All the numbers are gathered before the module is called, since the reopening replaces the
    // rows. When nothing was written, the list and its selection are left alone.
    if (definicao_.baixar(pedidos) > 0)
        Abrir();
}
