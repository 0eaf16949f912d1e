/*
 * Finds the works that still have bought material or paid labour no bulletin has consumed, and
 * leads from one of them to the bulletin editor. The constructor builds the window and fills the
 * grid from one read-only query. VerificarNotasPendentesObra creates the window, asks its row
 * count and shows it only when there are rows. LancarProducao takes the works' number back from
 * the grid's text, so the grid is the only state kept.
 */
#include "works/pendencias/NotasPendentes.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "works/boletim/EdicaoBoletim.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TNotasPendentes::TNotasPendentes(QWidget *dono) : QDialog(dono, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("NotasPendentes"));
    setWindowTitle(QString::fromUtf8("Atenção"));
    // Closing frees the window, so a pointer got from VerificarNotasPendentesObra must not be used
    // after the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QString::fromUtf8("As obras listadas abaixo estão com notas pendentes:"), this));
    grdObras = new QTableWidget(0, 2, this);
    grdObras->setObjectName(QStringLiteral("grdObras"));
    grdObras->setHorizontalHeaderLabels({QString::fromUtf8("Número"), QStringLiteral("Nome")});
    grdObras->horizontalHeader()->setStretchLastSection(true);
    grdObras->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdObras->setSelectionMode(QAbstractItemView::SingleSelection);
    grdObras->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(grdObras, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    btnLancar = new QPushButton(QString::fromUtf8("Lançar produção..."), this);
    btnLancar->setObjectName(QStringLiteral("btnLancar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    botoes->addWidget(btnLancar);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);
    resize(420, 300);
    connect(btnLancar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TNotasPendentes::btnLancarClick"), [this] { LancarProducao(); }));
    connect(grdObras, &QTableWidget::cellDoubleClicked, this,
            Protegido(this, QStringLiteral("TNotasPendentes::grdObrasDblClick"), [this] { LancarProducao(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });
    // Without the data module the grid stays empty, Obras() gives 0 and the window is never shown.
    if (!ModuloDados)
        return;
    // what purchases brought or labour was paid for a works and no bulletin consumed yet
    db::Dataset q(QStringLiteral("qryNotasPendentes"));
    q.setLockType(db::LockType::ReadOnly);
    q.setConnection(&ModuloDados->Empresa);
    // A null quantity counts as 0, and the small margin hides rounding residue: 10 bought and 7.5
    // consumed leaves 2.5 and lists the works, 10 and 10 does not. Labour is paid in persons, so
    // it is multiplied by the input's production first: 3 persons at 8 give 24 to compare with
    // what was consumed. With exists, several pending inputs still give one row for the works.
    q.setSql(QString::fromUtf8(
        "select o.[Número], o.Nome from Obra o where exists (select 1 from SaldoInsumo s join REF r on r.NUMREF = s.Insumo "
        "where s.Obra = o.[Número] and r.TipoInsumo in ('Material', 'Diversos') and coalesce(s.QtdeComprada, 0) - coalesce(s.QtdeConsumida, 0) > 0.0000004) "
        "or exists (select 1 from SaldoMaoDeObra s join REF r on r.NUMREF = s.Insumo where s.Obra = o.[Número] and r.TipoInsumo = 'Mão de obra' "
        "and coalesce(s.PessoasPagas * r.[Produção], 0) - coalesce(s.QtdeConsumida, 0) > 0.0000004) order by o.[Número]"));
    q.open();
    for (; !q.eof(); q.next()) {
        const int i = grdObras->rowCount();
        grdObras->insertRow(i);
        grdObras->setItem(i, 0, new QTableWidgetItem(q.fieldByName(QString::fromUtf8("Número")).asString()));
        grdObras->setItem(i, 1, new QTableWidgetItem(q.fieldByName(QStringLiteral("Nome")).asString()));
    }
    // The button works on the current row, so one is set from the start.
    if (grdObras->rowCount() > 0)
        grdObras->selectRow(0);
}

int TNotasPendentes::Obras() const { return grdObras->rowCount(); }

void TNotasPendentes::LancarProducao()
{
    const int linha = grdObras->currentRow();
    if (linha < 0 || !grdObras->item(linha, 0))
        return;
    // Read before close(), which marks the window and its items for deletion.
    const int obra = grdObras->item(linha, 0)->text().toInt();
    // closed first: the editor opens in the main window's area, not over this list
    close();
    TAmpulheta ampulheta;
    AbrirEdicaoBoletim({}, QString(), obra);
}

TNotasPendentes *VerificarNotasPendentesObra(QWidget *dono)
{
    auto *janela = new TNotasPendentes(dono);
    if (janela->Obras() == 0) {
        // Never shown, so no close event will free it.
        delete janela;
        return nullptr;
    }
    QApplication::beep();
    janela->show();
    // Lets the window be painted before the caller goes on with its own work.
    QCoreApplication::processEvents();
    return janela;
}
