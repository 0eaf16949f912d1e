/*
 * Shows the service orders of one filial's equipment: a grid of counts per equipment and, under
 * its row, the orders of that equipment, which can be edited or printed. Both SQL texts are lists
 * of lines with marks; a search rebuilds them, replaces the marks with the chosen filters, passes
 * the parameters and opens the counts OSC, then the orders qryOS, which follow the current row of
 * OSC as its detail. The operator's place restriction is worked out once, in the constructor, and
 * applied again at each search. Moving through the orders decides which entries the popup menu
 * shows.
 */
#include "fleet/execucao/ConsultaOSCAbertas.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/ExpansorDeGrade.h"
#include "fleet/CodigoComLista.h"
#include "fleet/execucao/EdicaoOS.h"
#include "fleet/execucao/LinhasMarcadas_p.h"
#include "fleet/execucao/ImpressoesDaOS.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/MdiHost.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The marks of the lines the search replaces.
const QString kAbertasRestricao = QStringLiteral("/*Restricao*/");
// A mark stands alone on its line and is itself an SQL comment, so one that no filter replaces
// leaves the statement valid and unfiltered.
const QString kAbertasSituacao = QStringLiteral("/*Situacao*/");
const QString kAbertasTipo = QStringLiteral("/*Tipo*/");
const QString kAbertasLiberadas = QStringLiteral("/*Liberadas*/");
// Unlike the other marks of the counts, this one lies outside the grouped query, so its condition
// starts its own "where" and can only use columns that survive the grouping.
const QString kAbertasEquipamento = QStringLiteral("/*Equipamento*/");

// One part of the counts: its status, its three counters, its own join and condition.
QStringList parteDasContagens(const char *status, const char *contadores, const char *juncao, const char *condicao)
{
    // Local, Status, TipoSV and Liberada are not shown in the counts grid. They are here so that
    // the conditions put at the marks can test them before the rows are summed.
    QStringList l{
        QString::fromUtf8("    select Veículo.Local as Local, '%1' as Status, GRUPOEQSM.CODIGO as GRUPO, GRUPOEQSM.DESCRICAO as [Descrição Grupo],")
            .arg(QLatin1String(status)),
        QString::fromUtf8("      Veículo.Descrição as Descricao, EQUIPSM.PREFIXO as Prefixo, Veículo.Veículo as [Veículo],"),
        QStringLiteral("      %1, OSINTERNASM.TIPOSV as TipoSV, OSINTERNASM.Liberada as Liberada").arg(QLatin1String(contadores)),
        QStringLiteral("    from EQUIPSM"),
        QString::fromUtf8("    inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo"),
        QStringLiteral("    inner join OSINTERNASM on OSINTERNASM.EQUIPAMENTO = EQUIPSM.PREFIXO"),
    };
    // An empty string means no extra join. The first character is read directly, so juncao must
    // not be null.
    if (*juncao)
        l << QString::fromUtf8(juncao);
    // These are inner joins: an equipment whose vehicle has no matching model, or whose model has
    // no matching group, gets no row. LinhasDasOrdens joins the same way, so both lists agree. The
    // "where" here is always present, which is why condicao must begin with "and".
    l << QString::fromUtf8("    inner join MODELOSM on MODELOSM.CODIGO = Veículo.MODELO")
      << QStringLiteral("    inner join GRUPOEQSM on GRUPOEQSM.CODIGO = MODELOSM.GRUPO")
      << QString::fromUtf8("    where Veículo.Local in (select LOCAL from LOCAL where FILIAL = :Filial)")
      << QString::fromUtf8(condicao);
    return l;
}



}

// Builds the text from the inside out: three parts joined into t with one row per order or item,
// then a sum per equipment, then T for the prefix filter and the order. An equipment with two open
// orders, three pending impeding items on one of them and one closed order gives six rows in t and
// one row 2, 3, 1 in the result. Paradas thus counts items, not orders.
QStringList TConsultaOSCAbertas::LinhasDasContagens()
{
    // The filters at the four marks after t act on single rows before the sum. With the status 'R'
    // only the third part is left, so Abertas and Paradas come out as 0 and an equipment without
    // closed orders disappears; with 'A' both Abertas and Paradas remain.
    QStringList l{
        QStringLiteral("select T.* from ("),
        QString::fromUtf8("  select t.GRUPO as Grupo, t.[Descrição Grupo], t.Descricao, t.Prefixo, t.[Veículo],"),
        QStringLiteral("    sum(t.Abertas) as Abertas, sum(t.Paradas) as Paradas, sum(t.Fechadas) as Fechadas"),
        QStringLiteral("  from ("),
    };
    // every order and every pending impeding service is one row: none may fold into another
    l << parteDasContagens("A", "1 as Abertas, 0 as Paradas, 0 as Fechadas", "", "      and dbo.VerificaSeOSEstaAberta(OSINTERNASM.NUMOS) = 'S'")
      << QStringLiteral("    union all")
      << parteDasContagens("A", "0 as Abertas, 1 as Paradas, 0 as Fechadas",
                           "    inner join ITOSINTERNASM on ITOSINTERNASM.NUMOS = OSINTERNASM.NUMOS",
                           "      and ITOSINTERNASM.STATUS = 'P' and ITOSINTERNASM.ItemImpeditivo = 'S'")
      << QStringLiteral("    union all")
      << parteDasContagens("R", "0 as Abertas, 0 as Paradas, 1 as Fechadas", "", "      and dbo.VerificaSeOSEstaAberta(OSINTERNASM.NUMOS) = 'N'")
      << QStringLiteral("  ) t") << kAbertasRestricao << kAbertasSituacao << kAbertasTipo << kAbertasLiberadas
      << QString::fromUtf8("  group by t.GRUPO, t.[Descrição Grupo], t.Descricao, t.Prefixo, t.[Veículo]") << QStringLiteral(") T")
      << kAbertasEquipamento << QStringLiteral("order by T.Prefixo");
    return l;
}

// The orders of one equipment, given by :Prefixo. The filial needs no condition here, because the
// equipment comes from a row of the counts, already limited to it.
QStringList TConsultaOSCAbertas::LinhasDasOrdens()
{
    // Tipo, Restricao and Liberadas sit inside the inner "where", so their conditions begin with
    // "and". Situacao sits outside, beginning with "where", because Status is computed by the
    // inner select and can be tested by name only from the outer one. For a TIPOSV 'C' order,
    // Observações shows the SERVICO of the item with the lowest ID_ITOSINTERNA instead of the
    // order's own text.
    return {
        QStringLiteral("select * from ("),
        QString::fromUtf8("  select distinct OSINTERNASM.CODOS as [Código], OSINTERNASM.NUMOS as [Número],"),
        QStringLiteral("    case when dbo.VerificaSeOSEstaAberta(OSINTERNASM.NUMOS) = 'S' then 'Pendente' else 'Realizado' end as Status,"),
        QString::fromUtf8("    OSINTERNASM.DATASOLIC as [Solicitação], OSINTERNASM.Entrada as Entrada, OSINTERNASM.TIPOSV as TipoSV,"),
        QStringLiteral("    case when OSINTERNASM.TIPOSV = 'C' and exists (select 1 from ITOSINTERNASM c where c.NUMOS = OSINTERNASM.NUMOS"),
        QStringLiteral("      and c.COMPARTIMENTO is not null and c.SUBCONJUNTO is null) then 'S' else 'N' end as EmCompartimento,"),
        QStringLiteral("    case when OSINTERNASM.TIPOSV = 'C' and exists (select 1 from ITOSINTERNASM s where s.NUMOS = OSINTERNASM.NUMOS"),
        QStringLiteral("      and s.SUBCONJUNTO is not null and s.COMPARTIMENTO is null) then 'S' else 'N' end as EmSubconjunto,"),
        QStringLiteral("    case when OSINTERNASM.TIPOSV = 'C' then (select top 1 i.SERVICO from ITOSINTERNASM i where i.NUMOS = OSINTERNASM.NUMOS"),
        QString::fromUtf8("      order by i.ID_ITOSINTERNA) else OSINTERNASM.Observações end as [Observações]"),
        QString::fromUtf8("  from EQUIPSM inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo"),
        QStringLiteral("  inner join OSINTERNASM on OSINTERNASM.EQUIPAMENTO = EQUIPSM.PREFIXO"),
        QString::fromUtf8("  inner join MODELOSM on MODELOSM.CODIGO = Veículo.MODELO inner join GRUPOEQSM on GRUPOEQSM.CODIGO = MODELOSM.GRUPO"),
        QStringLiteral("  where EQUIPSM.PREFIXO = :Prefixo"),
        kAbertasTipo,
        kAbertasRestricao,
        kAbertasLiberadas,
        QStringLiteral(") t"),
        kAbertasSituacao,
        QString::fromUtf8("order by [Solicitação] desc"),
    };
}

// The order of the steps matters: statements and restriction first, then the controls, then the
// opening of the lists, and last the remembered values, whose setters need the controls. The
// counts and orders stay closed until the first search.
TConsultaOSCAbertas::TConsultaOSCAbertas(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConsultaOSCAbertas"));
    setWindowTitle(QStringLiteral("Consulta OS Abertas"));
    for (db::Dataset *d : {&qryFilial, &qryEquipamentosCodigo, &OSC, &qryOS}) {
        // The window can also be built without ModuloDados; the datasets then have no connection
        // and the lists are not opened further down.
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
        d->setCommandTimeout(0);
    }
    qryFilial.setSql(QStringList{QStringLiteral("select descfil, Filial"), QStringLiteral("from FILIAL"), kAbertasRestricao, QStringLiteral("order by Filial")});
    qryEquipamentosCodigo.setSql(QStringList{QString::fromUtf8("select EQUIPSM.PREFIXO, Veículo.Descrição as [Descrição]"),
                                             QString::fromUtf8("from EQUIPSM inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo"),
                                             QString::fromUtf8("where Veículo.Situação = 'Ativo'"), kAbertasRestricao,
                                             QStringLiteral("order by EQUIPSM.PREFIXO")});
    OSC.setSql(LinhasDasContagens());
    qryOS.setSql(LinhasDasOrdens());
    // No code here sets :Prefixo of qryOS; it follows the Prefixo of the current row of OSC
    // through this link.
    qryOS.setMasterSource(&dtsOSC);
    // The menu entries depend on the current order, so they are worked out both when the row
    // changes and when the query has just been opened.
    qryOS.afterScroll.chain([this](db::Dataset &) { qryOSAfterScroll(); });
    qryOS.afterOpen.chain([this](db::Dataset &) { qryOSAfterScroll(); });

    // the operator's places: bound codes, the same parameters in every statement
    TListaRestricao locais;
    // An empty condition means the operator has no place restriction; the marks then stay as they
    // are and the restriction members stay empty, which btnPesquisarClick tests.
    const TRestricaoSQL local = MontarRestricaoOperador(locais, QString(), QStringLiteral("LOCAL"), troLocal);
    if (!local.Condicao.isEmpty()) {
        // The same restriction is written once per column name, since the column is reached
        // differently in each statement. Only the parameters of the first call are kept, and they
        // serve all the texts.
        const TRestricaoSQL doVeiculo = MontarRestricaoOperador(locais, QString(), QString::fromUtf8("Veículo.LOCAL"), troLocal);
        const TRestricaoSQL daContagem = MontarRestricaoOperador(locais, QString(), QStringLiteral("t.Local"), troLocal);
        parametrosDaRestricao_ = local.Parametros;
        restricaoDoVeiculo_ = doVeiculo.Condicao;
        restricaoDoLocal_ = daContagem.Condicao;
        // The filial list has no "where" of its own, so the condition brings one, and a filial is
        // listed if at least one of its places is allowed. The two statements below already have a
        // "where" and take "and".
        SubstituirLinhaMarcada(qryFilial, kAbertasRestricao, QStringLiteral("where filial in (select filial from local where ") + local.Condicao + u')');
        SubstituirLinhaMarcada(qryEquipamentosCodigo, kAbertasRestricao, QStringLiteral("and ") + doVeiculo.Condicao);
        SubstituirLinhaMarcada(qryOS, kAbertasRestricao, QStringLiteral("and ") + doVeiculo.Condicao);
    }

    auto *raiz = new QVBoxLayout(this);
    auto *pnlPesquisa = new QWidget(this);
    pnlPesquisa->setObjectName(QStringLiteral("pnlPesquisa"));
    auto *g = new QGridLayout(pnlPesquisa);
    g->setContentsMargins(0, 0, 0, 0);
    Filial = new TCodigoComLista(pnlPesquisa, QStringLiteral("edtFilial"), QStringLiteral("cbxFilial"), qryFilial, QStringLiteral("Filial"),
                                 QStringLiteral("descfil"));
    auto *lblFilial = new QLabel(QStringLiteral("Filial"), pnlPesquisa);
    lblFilial->setBuddy(Filial->edtCodigo);
    g->addWidget(lblFilial, 0, 0);
    g->addWidget(Filial->edtCodigo, 0, 1);
    g->addWidget(Filial->cbxLista, 0, 2, 1, 2);
    cbxTipo = new QComboBox(pnlPesquisa);
    cbxTipo->setObjectName(QStringLiteral("cbxTipo"));
    // The position of an item is its meaning: btnPesquisarClick reads 1 as 'P' and 2 as 'C',
    // cbxTipoChange tests for 1, and the index is what gets remembered. Reordering the items
    // changes the filters.
    cbxTipo->addItems({QStringLiteral("Todas"), QStringLiteral("Preventivas"), QStringLiteral("Corretivas")});
    auto *lblTipo = new QLabel(QStringLiteral("Tipo"), pnlPesquisa);
    lblTipo->setBuddy(cbxTipo);
    g->addWidget(lblTipo, 0, 4);
    g->addWidget(cbxTipo, 0, 5);
    cbxStatus = new QComboBox(pnlPesquisa);
    cbxStatus->setObjectName(QStringLiteral("cbxStatus"));
    // Here too the index counts: 1 filters on open orders, 2 on closed ones, and 0 adds no
    // condition.
    cbxStatus->addItems({QStringLiteral("Todas"), QStringLiteral("Abertas"), QStringLiteral("Fechadas")});
    auto *lblStatus = new QLabel(QString::fromUtf8("Situação"), pnlPesquisa);
    lblStatus->setBuddy(cbxStatus);
    g->addWidget(lblStatus, 0, 6);
    g->addWidget(cbxStatus, 0, 7);
    edtPrefixo = CriarCodigoComLocalizacao(pnlPesquisa, QStringLiteral("edtPrefixo"), qryEquipamentosCodigo, QStringLiteral("PREFIXO"));
    edtPrefixo->setMaximumWidth(90);
    auto *lblPrefixo = new QLabel(QStringLiteral("Equipamento"), pnlPesquisa);
    lblPrefixo->setBuddy(edtPrefixo);
    g->addWidget(lblPrefixo, 1, 0);
    g->addWidget(edtPrefixo, 1, 1);
    lblDescricao = new QLabel(pnlPesquisa);
    lblDescricao->setObjectName(QStringLiteral("lblDescricao"));
    g->addWidget(lblDescricao, 1, 2, 1, 2);
    cbxLiberadas = new QCheckBox(QStringLiteral("Apenas OS Liberadas"), pnlPesquisa);
    cbxLiberadas->setObjectName(QStringLiteral("cbxLiberadas"));
    g->addWidget(cbxLiberadas, 1, 4, 1, 2);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnlPesquisa);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(btnPesquisar, 1, 7);
    g->setColumnStretch(3, 1);
    raiz->addWidget(pnlPesquisa);

    dbgOSC = new ui::DatasetGrid(this);
    dbgOSC->setObjectName(QStringLiteral("dbgOSC"));
    // An entry holds the field name, the width and the title, separated by tabs. The field name
    // must match the column alias in LinhasDasContagens, accents included: Descricao has none,
    // though its title does.
    dbgOSC->setSelected({QStringLiteral("Grupo\t8\tGrupo"), QString::fromUtf8("Descrição Grupo\t20\tDescrição Grupo"),
                         QString::fromUtf8("Veículo\t7\tVeículo"), QStringLiteral("Prefixo\t10\tPrefixo"), QString::fromUtf8("Descricao\t30\tDescrição"),
                         QStringLiteral("Abertas\t7\tAbertas"), QStringLiteral("Paradas\t7\tParadas"), QStringLiteral("Fechadas\t7\tFechadas")});
    dbgOSC->setTitleButtons(false);
    dbgOSC->setDataSource(&dtsOSC);
    raiz->addWidget(dbgOSC, 1);
    dbgOS = new ui::DatasetGrid(this);
    dbgOS->setObjectName(QStringLiteral("dbgOS"));
    // TipoSV, EmCompartimento and EmSubconjunto are not listed as columns but are read by the menu
    // handlers, so they must stay in the query.
    dbgOS->setSelected({QString::fromUtf8("Código\t14\tCódigo"), QString::fromUtf8("Número\t8\tNúmero"), QStringLiteral("Status\t9\tStatus"),
                        QString::fromUtf8("Solicitação\t10\tSolicitação"), QStringLiteral("Entrada\t10\tEntrada"),
                        QString::fromUtf8("Observações\t40\tObservações")});
    dbgOS->setTitleButtons(false);
    dbgOS->setDataSource(&dtsOS);
    // Without this policy Qt does not emit customContextMenuRequested, and the menu would not
    // open.
    dbgOS->setContextMenuPolicy(Qt::CustomContextMenu);
    ppmOS = new QMenu(dbgOS);
    ppmOS->setObjectName(QStringLiteral("ppmOS"));
    ipmEditarOS = ppmOS->addAction(QStringLiteral("Editar..."));
    ipmEditarOS->setObjectName(QStringLiteral("ipmEditarOS"));
    ipmImprimirOS = ppmOS->addAction(QStringLiteral("Imprimir..."));
    ipmImprimirOS->setObjectName(QStringLiteral("ipmImprimirOS"));
    // an equipment's orders open inside the list, under its row
    expOS = new TExpansorDeGrade(dbgOSC, dbgOS, QStringLiteral("OSs"));

    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    baixo->addWidget(btnFechar);
    raiz->addLayout(baixo);
    resize(960, 520);

    connect(btnPesquisar, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TConsultaOSCAbertas::btnPesquisarClick"), [this] { btnPesquisarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(cbxTipo, &QComboBox::currentIndexChanged, this, Protegido(this, QStringLiteral("TConsultaOSCAbertas::cbxTipoChange"), [this] { cbxTipoChange(); }));
    connect(edtPrefixo, &QLineEdit::textChanged, this, Protegido(this, QStringLiteral("TConsultaOSCAbertas::edtPrefixoChange"), [this] { edtPrefixoChange(); }));
    connect(ipmEditarOS, &QAction::triggered, this, Protegido(this, QStringLiteral("TConsultaOSCAbertas::ipmEditarOSClick"), [this] { ipmEditarOSClick(); }));
    connect(ipmImprimirOS, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TConsultaOSCAbertas::ipmImprimirOSClick"), [this] { ipmImprimirOSClick(); }));
    connect(dbgOS, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        // The point arrives in the coordinates of the viewport, so it is mapped from there;
        // mapping it from the grid would shift the menu by the size of the headers.
        if (qryOS.isActive() && !qryOS.isEmpty())
            ppmOS->popup(dbgOS->viewport()->mapToGlobal(p));
    });

    Memoria.addText(QStringLiteral("edtFilial.Text"), [this] { return Filial->edtCodigo->text(); }, [this](const QString &s) { Filial->edtCodigo->setText(s); });
    // A remembered index outside the present items falls back to 0, "Todas", rather than leaving
    // the combo with no selection.
    Memoria.addInteger(QStringLiteral("cbxTipo.ItemIndex"), [this] { return cbxTipo->currentIndex(); },
                       [this](int i) { cbxTipo->setCurrentIndex(i >= 0 && i < cbxTipo->count() ? i : 0); });
    Memoria.addInteger(QStringLiteral("cbxStatus.ItemIndex"), [this] { return cbxStatus->currentIndex(); },
                       [this](int i) { cbxStatus->setCurrentIndex(i >= 0 && i < cbxStatus->count() ? i : 0); });
    if (ModuloDados) {
        // The codes of the restriction are bound before the opening, because the condition put in
        // the text refers to them.
        PassarCodigosDaRestricao(qryFilial, parametrosDaRestricao_);
        qryFilial.open();
        PassarCodigosDaRestricao(qryEquipamentosCodigo, parametrosDaRestricao_);
        qryEquipamentosCodigo.open();
        // The list is filled after qryFilial opens and before RestaurarMemorias puts back the
        // remembered filial code.
        Filial->Recarregar();
    }
    InicializarCustomizacao();
    RestaurarMemorias();
    // Called directly because the combo emits no change when the restored index equals the present
    // one: with "Todas" remembered, cbxLiberadas would otherwise stay enabled. The next call hides
    // the menu entries while there are no orders.
    cbxTipoChange();
    qryOSAfterScroll();
}

// The datasets are members and are destroyed before QWidget deletes its child grids. The grids
// therefore let go of their data sources here, while both sides still exist.
TConsultaOSCAbertas::~TConsultaOSCAbertas()
{
    expOS->Recolher();
    dbgOS->setDataSource(nullptr);
    dbgOSC->setDataSource(nullptr);
    qryOS.setMasterSource(nullptr);
}

// Runs a search from the values on the screen. A missing filial stops it before anything is
// closed, so the previous result stays visible.
void TConsultaOSCAbertas::btnPesquisarClick()
{
    if (Filial->Codigo().isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar a filial."));
    TAmpulheta ampulheta;
    // The expanded row is folded and the detail closed before the master, so the orders do not
    // follow a counts query that is going away.
    expOS->Recolher();
    qryOS.close();
    OSC.close();
    // Both texts are built afresh because the previous search has replaced some of their marks,
    // and a replaced mark can no longer be found.
    OSC.setSql(LinhasDasContagens());
    qryOS.setSql(LinhasDasOrdens());
    // the outer conditions of the counts: "where" the first, "and" the others
    QStringList condicoes;
    if (!restricaoDoLocal_.isEmpty()) {
        // Counted as the first condition, so that the ones added later begin with "and"; its mark
        // is also the first in the text.
        condicoes << restricaoDoLocal_;
        SubstituirLinhaMarcada(qryOS, kAbertasRestricao, QStringLiteral("and ") + restricaoDoVeiculo_);
    }
    // The first condition gets "where", so the calls must follow the order of the marks in the
    // text: Situacao, Tipo, Liberadas. With no restriction, "Todas" and "Preventivas", Tipo
    // becomes "where t.TipoSV = 'P'" and Liberadas, if checked, begins with "and". Adding Tipo
    // before Situacao would put an "and" line above the "where".
    const auto acrescentar = [&condicoes](const QString &marca, db::Dataset &contagens, const QString &condicao) {
        SubstituirLinhaMarcada(contagens, marca, (condicoes.isEmpty() ? QStringLiteral("where ") : QStringLiteral("and ")) + condicao);
        condicoes << condicao;
    };
    if (!restricaoDoLocal_.isEmpty())
        SubstituirLinhaMarcada(OSC, kAbertasRestricao, QStringLiteral("where ") + restricaoDoLocal_);
    const int situacao = cbxStatus->currentIndex();
    if (situacao == 1 || situacao == 2) {
        acrescentar(kAbertasSituacao, OSC, situacao == 1 ? QStringLiteral("t.Status = 'A'") : QStringLiteral("t.Status = 'R'"));
        // The counts test the letter of the part a row came from, the orders the word computed
        // from the same function: 'A' goes with 'Pendente' and 'R' with 'Realizado'.
        SubstituirLinhaMarcada(qryOS, kAbertasSituacao, situacao == 1 ? QStringLiteral("where Status = 'Pendente'") : QStringLiteral("where Status = 'Realizado'"));
    }
    const int tipo = cbxTipo->currentIndex();
    if (tipo == 1 || tipo == 2) {
        acrescentar(kAbertasTipo, OSC, tipo == 1 ? QStringLiteral("t.TipoSV = 'P'") : QStringLiteral("t.TipoSV = 'C'"));
        SubstituirLinhaMarcada(qryOS, kAbertasTipo, tipo == 1 ? QStringLiteral("and OSINTERNASM.TIPOSV = 'P'") : QStringLiteral("and OSINTERNASM.TIPOSV = 'C'"));
    }
    if (cbxLiberadas->isChecked()) {
        // A null Liberada counts as 'N', so such orders are left out when only released ones are
        // wanted.
        acrescentar(kAbertasLiberadas, OSC, QStringLiteral("coalesce(t.Liberada,'N') = 'S'"));
        SubstituirLinhaMarcada(qryOS, kAbertasLiberadas, QStringLiteral("and coalesce(OSINTERNASM.Liberada,'N') = 'S'"));
    }
    const QString prefixo = edtPrefixo->text().trimmed();
    // The whole prefix must match. This "where" belongs to the outermost select, so it stays out
    // of condicoes even when other filters are present.
    if (!prefixo.isEmpty())
        SubstituirLinhaMarcada(OSC, kAbertasEquipamento, QStringLiteral("where T.Prefixo = :PrefixoPesquisado"));
    OSC.paramByName(QStringLiteral("Filial")).setValue(Filial->Codigo());
    // The parameter exists only when the line above was put in the text, hence the same test. Its
    // name differs from the :Prefixo of qryOS, which comes from the current row.
    if (!prefixo.isEmpty())
        OSC.paramByName(QStringLiteral("PrefixoPesquisado")).setValue(prefixo);
    PassarCodigosDaRestricao(OSC, parametrosDaRestricao_);
    PassarCodigosDaRestricao(qryOS, parametrosDaRestricao_);
    // The counts open first because the orders take their prefix from the current row.
    OSC.open();
    qryOS.open();
}

// "Apenas OS Liberadas" applies only to "Preventivas". It is unchecked as well as disabled,
// because a disabled box can stay checked and btnPesquisarClick looks only at the check.
void TConsultaOSCAbertas::cbxTipoChange()
{
    const bool preventivas = cbxTipo->currentIndex() == 1;
    if (!preventivas)
        cbxLiberadas->setChecked(false);
    cbxLiberadas->setEnabled(preventivas);
}

// Shows the description while the code is typed, and clears it when no code matches in full,
// ignoring case. The list holds only vehicles with Situação 'Ativo'; the search has no such
// condition, so a prefix without a description can still return orders.
void TConsultaOSCAbertas::edtPrefixoChange()
{
    const QString prefixo = edtPrefixo->text().trimmed();
    QString descricao;
    if (!prefixo.isEmpty() && qryEquipamentosCodigo.isActive() && qryEquipamentosCodigo.locate(QStringLiteral("PREFIXO"), prefixo, int(db::LocateOption::CaseInsensitive)))
        descricao = qryEquipamentosCodigo.fieldByName(QString::fromUtf8("Descrição")).asString();
    lblDescricao->setText(descricao);
}

void TConsultaOSCAbertas::qryOSAfterScroll()
{
    const bool comOrdem = qryOS.isActive() && !qryOS.isEmpty();
    // The row test comes first and stops the expression, so the field is not read from a closed or
    // empty query. Orders of type 'P' can be printed but not edited from here.
    ipmEditarOS->setVisible(comOrdem && qryOS.fieldByName(QStringLiteral("TipoSV")).asString().trimmed().toUpper() != u"P");
    ipmImprimirOS->setVisible(comOrdem);
}

void TConsultaOSCAbertas::ipmEditarOSClick()
{
    // Repeats the conditions that show the menu entry, so the handler does not depend on the
    // visibility being up to date.
    if (!qryOS.isActive() || qryOS.isEmpty() || qryOS.fieldByName(QStringLiteral("TipoSV")).asString().trimmed().toUpper() == u"P")
        return;
    // EmCompartimento is tested first: an order with one item of each kind has both flags 'S' and
    // opens with subtype 2. With both at 'N', which includes orders of a TIPOSV other than 'C', it
    // is 1.
    const int subtipo = qryOS.fieldByName(QStringLiteral("EmCompartimento")).asString() == u"S"  ? 2
                        : qryOS.fieldByName(QStringLiteral("EmSubconjunto")).asString() == u"S" ? 3
                                                                                                 : 1;
    AbrirEdicaoOSPorNumero(qryOS.fieldByName(QString::fromUtf8("Número")).asInteger(), 2, subtipo);
}

void TConsultaOSCAbertas::ipmImprimirOSClick()
{
    if (!qryOS.isActive() || qryOS.isEmpty())
        return;
    // Printing identifies the order by Código (CODOS), while editing uses Número (NUMOS); the two
    // are not interchangeable. The type then chooses between the two printing calls.
    const QString codigo = qryOS.fieldByName(QString::fromUtf8("Código")).asString().trimmed();
    if (qryOS.fieldByName(QStringLiteral("TipoSV")).asString().trimmed().toUpper() == u"P")
        ImpressoesDaOS().AbrirImpressaoOS(codigo);
    else
        ImpressoesDaOS().AbrirImpressaoOSCorretiva(codigo);
}

void AbrirConsultaOSCAbertas(std::unique_ptr<TSolicitante> solicitante)
{
    TConsultaOSCAbertas *janela = nullptr;
    {
        // The inner braces limit the ampulheta to the construction, which opens the two lists; it
        // is gone before the window is shown.
        TAmpulheta ampulheta;
        janela = new TConsultaOSCAbertas(ui::mainWindow(), std::move(solicitante));
    }
    MostrarForm(janela);
}
