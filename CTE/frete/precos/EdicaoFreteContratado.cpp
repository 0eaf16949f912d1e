/*
 * Builds the window that edits FreteContratado, a table looked up by carrier and region.
 * TabelaEdicao holds the single record behind the header and the first tab, while qryAltera holds
 * the rows of that record's carrier for the grid on the second tab. A tab change runs
 * AtualizarControles, which opens qryAltera with the record's carrier on entering the grid and
 * closes it on leaving. UltimaTransportadora links one insertion to the next: AposIncluir stores
 * the carrier and AbrirNovoregistro writes it into the new record.
 */
#include "CTE/frete/precos/EdicaoFreteContratado.h"

#include "CTE/frete/ConsultasDoFrete.h"
#include "CTE/frete/Maiusculas_p.h"
#include "CTE/frete/precos/PaginaDeAlteracao.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

// Statements and dataset handlers are set before the controls' Loaded calls, and TabelaEdicao
// opens only after both, so that its afterOpen handler already runs on this first opening.
TEdicaoFreteContratado::TEdicaoFreteContratado(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoFreteContratado"));
    setWindowTitle(QString::fromUtf8("Frete contratado: Edição"));
    if (ModuloDados) {
        TabelaEdicao.setConnection(&ModuloDados->Empresa);
        qryAltera.setConnection(&ModuloDados->Empresa);
    }
    btnExcluir->hide();

    // The carrier stands above the tabs because both pages depend on it: it is part of the key of
    // the record being entered and the parameter that selects the grid's rows.
    auto *cabecalho = new QGridLayout;
    edtTransportadora = new TDBEdicao(this, QStringLiteral("edtTransportadora"), &dtsTabelaEdicao, QStringLiteral("Transportadora"));
    auto *l = new QLabel(QStringLiteral("Transportadora"), this);
    l->setBuddy(edtTransportadora);
    edtTransportadora->setMaximumWidth(90);
    // the active carriers only, by name
    cbxTransportadora = frete::ListaDoCodigo(edtTransportadora, frete::ConsultaCompartilhada(&TMDConsultas::qryTransportadora),
                                             QStringLiteral("Numcad"), frete::ColunasDoCliente());
    cabecalho->addWidget(l, 0, 0);
    cabecalho->addWidget(edtTransportadora, 0, 1);
    cabecalho->addWidget(cbxTransportadora, 0, 2);
    cabecalho->setColumnStretch(2, 1);
    AreaCliente()->addLayout(cabecalho);

    pgcFrete = new QTabWidget(this);
    pgcFrete->setObjectName(QStringLiteral("pgcFrete"));
    auto *inclusao = new QWidget(pgcFrete);
    inclusao->setObjectName(QStringLiteral("tbsInclusao"));
    auto *g = new QGridLayout(inclusao);
    // Each call adds one row to the grid layout: a label in column 0 and its edit in column 1,
    // bound to the given column of TabelaEdicao. Callers may drop the returned pointer, since the
    // edit belongs to the page and findChildren reaches it later for Loaded.
    const auto campo = [this, inclusao, g](const char *nome, const QString &coluna, const QString &rotulo, int linha) {
        auto *e = new TDBEdicao(inclusao, QString::fromLatin1(nome), &dtsTabelaEdicao, coluna);
        auto *r = new QLabel(rotulo, inclusao);
        r->setBuddy(e);
        g->addWidget(r, linha, 0);
        g->addWidget(e, linha, 1);
        return e;
    };
    edtRegiao = campo("edtRegiao", QString::fromUtf8("Região"), QString::fromUtf8("Região"), 0);
    edtRegiao->setValidator(new frete::TMaiusculasDoFrete(edtRegiao));
    edtRegiao->setMaximumWidth(90);
    cbxRegiao = frete::ListaDoCodigo(edtRegiao, frete::ConsultaCompartilhada(&TMDConsultas::qryRegiao), QStringLiteral("CODREGIAO"),
                                     frete::ColunasDaRegiao(true));
    g->addWidget(cbxRegiao, 0, 2);
    g->setColumnStretch(2, 1);
    campo("edtFrete", QStringLiteral("Frete"), QStringLiteral("Valor do frete"), 1);
    campo("edtAdValorem", QStringLiteral("Ad Valorem"), QStringLiteral("% Ad Valorem"), 2);
    campo("edtGRIS", QStringLiteral("GRIS"), QStringLiteral("% GRIS"), 3);
    campo("edtTaxa", QStringLiteral("Taxa"), QStringLiteral("Taxa"), 4);
    campo("edtICMS", QStringLiteral("ICMS"), QStringLiteral("% ICMS"), 5);
    campo("edtPedagio", QString::fromUtf8("Pedágio"), QString::fromUtf8("Pedágio"), 6);
    g->setRowStretch(7, 1);
    pgcFrete->addTab(inclusao, QString::fromUtf8("Inclusão"));

    auto *alteracao = new QWidget(pgcFrete);
    alteracao->setObjectName(QStringLiteral("tbsAlteracao"));
    auto *v = new QVBoxLayout(alteracao);
    dbgAltera = new TGradeEdicao(alteracao);
    dbgAltera->setObjectName(QStringLiteral("dbgAltera"));
    // The first part of each entry is a column of qryAltera's select, so an alias changed there,
    // such as NomeRegiao, has to change here too.
    dbgAltera->setSelected({QString::fromUtf8("Região\t6\tRegião"), QString::fromUtf8("NomeRegiao\t25\tDescrição\tT"),
                            QStringLiteral("Frete\t10\tValor do frete"), QStringLiteral("Ad Valorem\t8\t% Ad Valorem"),
                            QStringLiteral("GRIS\t8\t% GRIS"), QStringLiteral("Taxa\t8\tTaxa"), QStringLiteral("ICMS\t6\t% ICMS"),
                            QString::fromUtf8("Pedágio\t8\tPedágio")});
    dbgAltera->setDataSource(&dtsAltera);
    v->addWidget(dbgAltera);
    // The order of the tabs is part of the logic: AtualizarPaginaDeAlteracao takes index 1 as the
    // grid page, so this page must stay the second one added.
    pgcFrete->addTab(alteracao, QString::fromUtf8("Alteração"));
    AreaCliente()->addWidget(pgcFrete, 1);
    resize(560, 380);

    // the carrier's regions, written one row at a time; not a detail of the record's save
    qryAltera.setLockType(db::LockType::BatchOptimistic);
    // The left join keeps a price row in the grid even when its region has no row in REGIAO; the
    // description is then null.
    qryAltera.setSql(QString::fromUtf8("select f.Transportadora, f.[Região], r.DESCRICAO as NomeRegiao, f.Frete, f.[Ad Valorem], f.GRIS, f.Taxa, "
                                       "f.ICMS, f.[Pedágio] from FreteContratado f left join REGIAO r on r.CODREGIAO = f.[Região] "
                                       "where f.Transportadora = :Transportadora order by f.[Região]"));
    // NomeRegiao comes from REGIAO and not from the table being corrected, so it is locked against
    // typing. This is done at each opening, as the query is closed and opened again with the tabs.
    qryAltera.afterOpen.set([this](db::Dataset &d) {
        DoAfterOpen(d);
        if (db::Field *f = d.findField(QStringLiteral("NomeRegiao")))
            f->setReadOnly(true);
    });
    // The batch lock holds posted changes back until applyUpdates, so calling it here sends each
    // row as soon as it is posted, without waiting for the save button.
    qryAltera.afterPost.chain([](db::Dataset &d) { d.applyUpdates(); });
    qryAltera.afterDelete.chain([](db::Dataset &d) { d.applyUpdates(); });
    // no new rows here: a region is entered on "Inclusão"
    qryAltera.beforeInsert.chain([](db::Dataset &) { throw EAbort(); });

    // Carrier and region together pick the record, so one carrier has a row for each region it
    // serves.
    TabelaEdicao.setSql(
        QStringList{QStringLiteral("select * from FreteContratado"), QString::fromUtf8("where Transportadora=:CHAVE1 and [Região]=:CHAVE2")});
    // The carrier field stops being mandatory at every opening of the table, including those after
    // this constructor.
    TabelaEdicao.afterOpen.chain([](db::Dataset &d) {
        if (db::Field *c = d.findField(QStringLiteral("Transportadora")))
            c->setRequired(false);
    });
    for (TDBEdicao *e : findChildren<TDBEdicao *>())
        e->Loaded();
    for (TDBEdicaoPesquisa *c : findChildren<TDBEdicaoPesquisa *>())
        c->Loaded();
    connect(pgcFrete, &QTabWidget::currentChanged, this, [this] { AtualizarControles(); });
    TabelaEdicao.open();
    Inicializar();
    pgcFrete->setCurrentIndex(0);
}

TEdicaoFreteContratado::~TEdicaoFreteContratado()
{
    // The grid and the edits point to data sources that are members of this object. Members are
    // destroyed before QObject deletes the child widgets, so the grid is detached and the children
    // are deleted here, while the datasets still exist.
    dbgAltera->setDataSource(nullptr);
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void TEdicaoFreteContratado::AbrirNovoregistro()
{
    TEdicaoBase::AbrirNovoregistro();
    // a run of regions for one carrier is entered without typing the carrier again
    if (UltimaTransportadora > 0 && TabelaEdicao.isActive()) {
        // After a row for carrier 12 is included, the next new record starts with 12 and the
        // cursor goes to the region. The focus moves only if the region is visible, that is, not
        // while the grid page is in front.
        TabelaEdicao.fieldByName(QStringLiteral("Transportadora")).setValue(UltimaTransportadora);
        if (edtRegiao && edtRegiao->isVisible())
            edtRegiao->setFocus();
    }
}

void TEdicaoFreteContratado::AtualizarControles()
{
    // With carrier 12 in the record, going to the grid opens qryAltera for 12; coming back posts a
    // row still being edited and closes the query, so the next visit reads the rows again. The
    // save button is enabled only on the first page and only with the record modified.
    TEdicaoBase::AtualizarControles();
    if (pgcFrete)
        frete::AtualizarPaginaDeAlteracao(*pgcFrete, qryAltera, TabelaEdicao, QStringLiteral("Transportadora"), QStringLiteral("Transportadora"),
                                          btnAplicar, RegistroModificado());
}

void TEdicaoFreteContratado::AposIncluir()
{
    // Read from the table after the insertion, so a carrier typed but not saved is not carried
    // over.
    UltimaTransportadora = TabelaEdicao.fieldByName(QStringLiteral("Transportadora")).asInteger();
}

namespace frete {

void AbrirEdicaoFreteContratado(std::unique_ptr<TSolicitante> solicitante)
{
    // A local object, so it lasts through the constructor, which already opens the table, and
    // through MostrarForm.
    TAmpulheta ampulheta;
    MostrarForm(new TEdicaoFreteContratado(ui::mainWindow(), std::move(solicitante)));
}

}
