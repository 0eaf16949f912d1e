/*
 * Builds a search window over corrective service orders: the filters typed at the top become lines
 * of one SQL statement, whose rows fill a grid from which an order can be edited or printed. The
 * statements are kept as lists of lines in which some lines are marks; each filter in use replaces
 * its mark with a condition and then gives the condition its parameter. The constructor works out
 * the places the operator is restricted to, opens the branch and group lists and restores the
 * remembered filters. A later change of branch or group reloads the equipment list through
 * AtualizarControles. The grid gets rows only when btnPesquisarClick has checked the filters and
 * opened qryOS, and the two menu actions then work on its current row.
 */
#include "fleet/execucao/ConsultaOSCPorEquipamento.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "Repositorio/forms/erro/Protegido.h"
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
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each mark stands alone on its line and is itself an SQL comment, so a mark nobody fills leaves
// the statement valid and simply applies no filter. The text that replaces one must carry its own
// "and" or "where".
const QString kPorEquipamentoStatus = QStringLiteral("/*Status*/");
const QString kPorEquipamentoGrupo = QStringLiteral("/*Grupo*/");
const QString kPorEquipamentoRestricao = QStringLiteral("/*Restricao*/");
const QString kPorEquipamentoEquipamento = QStringLiteral("/*Equipamento*/");
const QString kPorEquipamentoTipos = QStringLiteral("/*Tipos*/");
const QString kPorEquipamentoFilial = QStringLiteral("/*Filial*/");



// The type is set before the value so that a code is sent as text, even one made only of digits.
// The line that names the parameter must already be in the statement, which is why callers fill
// the mark first and call this under the same condition.
void texto(db::Dataset &d, const QString &nome, const QString &valor)
{
    db::Param &p = d.paramByName(nome);
    p.setType(db::FieldType::String);
    p.setValue(valor);
}

// Gives a date field that can be blank and starts at the server's date, or at this machine's date
// when there is no data module.
TCampoDeData *campoDeData(QWidget *dono, const char *nome)
{
    auto *d = new TCampoDeData(dono);
    d->setObjectName(QString::fromLatin1(nome));
    // the earliest date stands for none typed
    d->setMinimumDate(QDate(1899, 12, 30));
    // Qt shows this text in place of the minimum date. It is a space because an empty text would
    // switch the feature off and the field would show 30/12/1899 as a real date.
    d->setSpecialValueText(QStringLiteral(" "));
    d->setCalendarPopup(true);
    d->setDate(ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
    return d;
}

}

// The statement gives one row per service item, not per order, so an order with three items
// appears three times. Tipo, Subtipo and Impeditivo are computed in the inner select because a
// "where" cannot use aliases of its own level; the kinds condition therefore goes in after "T",
// one level out.
QStringList TConsultaOSCPorEquipamento::LinhasDaConsulta()
{
    // Tipo is decided from all the items of the order and the first matching case wins, so every
    // row of an order has the same kind. An order with one item that has just a compartment and
    // another that has just a subassembly is 'Compartimento' on both rows. If every item has both
    // filled in, no case matches and Tipo is null. An item without a status is read as 'P'.
    return {
        QStringLiteral("select * from ("),
        QStringLiteral("  select * from ("),
        QString::fromUtf8("    select EQUIPSM.PREFIXO as Prefixo, OSINTERNASM.CODOS as [Código], OSINTERNASM.NUMOS as [Número],"),
        QString::fromUtf8("      GrupoServ.DESCRICAO as [Grupo serviço], TABSER.DESCRICAO as [Serviço], ITOSINTERNASM.SERVICO as [Observação da OS],"),
        QString::fromUtf8("      OSINTERNASM.DATASOLIC as [Solicitação], coalesce(ITOSINTERNASM.STATUS, 'P') as Status,"),
        QStringLiteral("      ITOSINTERNASM.COMPARTIMENTO as Compartimento, ITOSINTERNASM.SUBCONJUNTO as Subconjunto,"),
        QStringLiteral("      case when exists (select 1 from ITOSINTERNASM c where c.NUMOS = OSINTERNASM.NUMOS and c.COMPARTIMENTO is not null"),
        QStringLiteral("             and c.SUBCONJUNTO is null) then 'Compartimento'"),
        QStringLiteral("           when exists (select 1 from ITOSINTERNASM s where s.NUMOS = OSINTERNASM.NUMOS and s.SUBCONJUNTO is not null"),
        QStringLiteral("             and s.COMPARTIMENTO is null) then 'Subconjunto'"),
        QStringLiteral("           when exists (select 1 from ITOSINTERNASM n where n.NUMOS = OSINTERNASM.NUMOS and n.SUBCONJUNTO is null"),
        QStringLiteral("             and n.COMPARTIMENTO is null) then 'Normal' end as Tipo,"),
        QStringLiteral("      OSINTERNASM.SUBTIPO as Subtipo,"),
        QStringLiteral("      case when exists (select 1 from ITOSINTERNASM m where m.NUMOS = OSINTERNASM.NUMOS and m.ItemImpeditivo = 'S')"),
        QStringLiteral("           then 'S' else 'N' end as Impeditivo"),
        QString::fromUtf8("    from EQUIPSM inner join Veículo on Veículo.Veículo = EQUIPSM.Veículo"),
        QStringLiteral("    inner join OSINTERNASM on OSINTERNASM.EQUIPAMENTO = EQUIPSM.PREFIXO"),
        QStringLiteral("    inner join ITOSINTERNASM on ITOSINTERNASM.NUMOS = OSINTERNASM.NUMOS"),
        QString::fromUtf8("    inner join MODELOSM on MODELOSM.CODIGO = Veículo.MODELO inner join GRUPOEQSM on GRUPOEQSM.CODIGO = MODELOSM.GRUPO"),
        QStringLiteral("    left join TABSER on TABSER.CODIGO = ITOSINTERNASM.CODSERVICO left join GrupoServ on GrupoServ.CODIGO = TABSER.GrupoServ"),
        QStringLiteral("    where OSINTERNASM.TIPOSV = 'C' and OSINTERNASM.DATASOLIC between :DataIni and :DataFim"),
        // an order without a place counts for its machine's place
        QString::fromUtf8("      and coalesce(OSINTERNASM.Local, Veículo.Local) in (select LOCAL from LOCAL where FILIAL = :Filial)"),
        kPorEquipamentoStatus,
        kPorEquipamentoGrupo,
        kPorEquipamentoRestricao,
        kPorEquipamentoEquipamento,
        QStringLiteral("  ) T"),
        kPorEquipamentoTipos,
        QStringLiteral(") t"),
        QString::fromUtf8("order by Prefixo, [Solicitação] desc"),
    };
}

// The order of the steps matters: the statements and the operator's restriction come first, then
// the controls, then the signals and memories that refer to those controls, and last the opening
// of the lists and the restoring of the filters. Without ModuloDados the window is still built,
// but no dataset gets a connection or is opened here.
TConsultaOSCPorEquipamento::TConsultaOSCPorEquipamento(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("ConsultaOSCPorEquipamento"));
    setWindowTitle(QStringLiteral("Consulta Corretivas por Equipamento"));
    for (db::Dataset *d : {&qryFilial, &qryGrupo, &Equipamentos, &qryOS}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        d->setLockType(db::LockType::ReadOnly);
    }
    qryOS.setCommandTimeout(0);
    qryFilial.setSql(QStringList{QStringLiteral("select descfil, Filial"), QStringLiteral("from FILIAL"), kPorEquipamentoRestricao, QStringLiteral("order by Filial")});
    qryGrupo.setSql(QStringLiteral("select codigo, descricao from GRUPOEQSM order by descricao"));
    // "where 1=1" lets the three marks below it start with "and" in whatever combination they are
    // filled. The branch statement above has no such line, so its restriction brings its own
    // "where".
    Equipamentos.setSql(QStringList{QString::fromUtf8("select Equipamentos.Prefixo, Equipamentos.Descrição as [Descrição]"),
                                    QStringLiteral("from Equipamentos inner join LOCAL on LOCAL.LOCAL = Equipamentos.Local"),
                                    QStringLiteral("where 1=1"), kPorEquipamentoFilial, kPorEquipamentoGrupo, kPorEquipamentoRestricao, QStringLiteral("order by Equipamentos.Prefixo")});
    qryOS.setSql(LinhasDaConsulta());

    TListaRestricao locais;
    // The same restriction is built for three column names, since each statement reaches the place
    // through a different table. The parameters are kept from this first call alone and serve all
    // three, so the three conditions have to name the same parameters.
    const TRestricaoSQL local = MontarRestricaoOperador(locais, QString(), QStringLiteral("LOCAL"), troLocal);
    // An empty condition means that the operator is not restricted: the marks stay as comments and
    // parametrosDaRestricao_ stays empty.
    if (!local.Condicao.isEmpty()) {
        parametrosDaRestricao_ = local.Parametros;
        restricaoDoVeiculo_ = MontarRestricaoOperador(locais, QString(), QString::fromUtf8("Veículo.LOCAL"), troLocal).Condicao;
        restricaoDoEquipamento_ = MontarRestricaoOperador(locais, QString(), QStringLiteral("Equipamentos.Local"), troLocal).Condicao;
        // A branch is offered when at least one of its places is allowed to the operator, even if
        // others are not.
        SubstituirLinhaMarcada(qryFilial, kPorEquipamentoRestricao, QStringLiteral("where filial in (select filial from local where ") + local.Condicao + u')');
        SubstituirLinhaMarcada(Equipamentos, kPorEquipamentoRestricao, QStringLiteral("and ") + restricaoDoEquipamento_);
        SubstituirLinhaMarcada(qryOS, kPorEquipamentoRestricao, QStringLiteral("and ") + restricaoDoVeiculo_);
    }

    auto *raiz = new QVBoxLayout(this);
    auto *pnlPesquisa = new QWidget(this);
    pnlPesquisa->setObjectName(QStringLiteral("pnlPesquisa"));
    auto *g = new QGridLayout(pnlPesquisa);
    g->setContentsMargins(0, 0, 0, 0);
    const auto linhaDeCodigo = [&](int linha, const QString &rotulo, TCodigoComLista *par) {
        auto *r = new QLabel(rotulo, pnlPesquisa);
        r->setBuddy(par->edtCodigo);
        g->addWidget(r, linha, 0);
        g->addWidget(par->edtCodigo, linha, 1);
        g->addWidget(par->cbxLista, linha, 2);
    };
    Filial = new TCodigoComLista(pnlPesquisa, QStringLiteral("edtFilial"), QStringLiteral("cbxFilial"), qryFilial, QStringLiteral("Filial"),
                                 QStringLiteral("descfil"));
    Grupo = new TCodigoComLista(pnlPesquisa, QStringLiteral("edtGrupo"), QStringLiteral("cbxGrupo"), qryGrupo, QStringLiteral("codigo"),
                                QStringLiteral("descricao"));
    Equipamento = new TCodigoComLista(pnlPesquisa, QStringLiteral("edtEquipamento"), QStringLiteral("cbxEquipamento"), Equipamentos,
                                      QStringLiteral("Prefixo"), QString::fromUtf8("Descrição"));
    linhaDeCodigo(0, QStringLiteral("Filial"), Filial);
    linhaDeCodigo(1, QStringLiteral("Grupo"), Grupo);
    linhaDeCodigo(2, QStringLiteral("Equipamento"), Equipamento);
    edtImprimir = new QComboBox(pnlPesquisa);
    edtImprimir->setObjectName(QStringLiteral("edtImprimir"));
    // The position is what counts here: btnPesquisarClick tests for 1 and 2, and the memory stores
    // the index. Reordering the items would change both the filter applied and the meaning of
    // remembered choices.
    edtImprimir->addItems({QStringLiteral("Todas"), QStringLiteral("Pendentes"), QStringLiteral("Realizadas")});
    auto *lblImprimir = new QLabel(QString::fromUtf8("Imprimir intervenções"), pnlPesquisa);
    lblImprimir->setBuddy(edtImprimir);
    g->addWidget(lblImprimir, 3, 0);
    g->addWidget(edtImprimir, 3, 1, 1, 2);
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(QString::fromUtf8("Período de solicitação:"), pnlPesquisa));
    edtDataini = campoDeData(pnlPesquisa, "edtDataini");
    edtDatafim = campoDeData(pnlPesquisa, "edtDatafim");
    auto *lblDe = new QLabel(QStringLiteral("de:"), pnlPesquisa);
    lblDe->setBuddy(edtDataini);
    auto *lblAte = new QLabel(QString::fromUtf8("até"), pnlPesquisa);
    lblAte->setBuddy(edtDatafim);
    periodo->addWidget(lblDe);
    periodo->addWidget(edtDataini);
    periodo->addWidget(lblAte);
    periodo->addWidget(edtDatafim);
    periodo->addStretch(1);
    g->addLayout(periodo, 4, 0, 1, 3);

    auto *gbxTipo = new QGroupBox(QStringLiteral("Tipo de OS"), pnlPesquisa);
    gbxTipo->setObjectName(QStringLiteral("gbxTipo"));
    auto *t = new QGridLayout(gbxTipo);
    const auto caixa = [](QWidget *dono, const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, dono);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    cbxNormal = caixa(gbxTipo, "cbxNormal", QStringLiteral("Normal"));
    gbxNormal = new QGroupBox(gbxTipo);
    gbxNormal->setObjectName(QStringLiteral("gbxNormal"));
    auto *n = new QVBoxLayout(gbxNormal);
    cbxPreuso = caixa(gbxNormal, "cbxPreuso", QString::fromUtf8("OS de Pré-uso"));
    cbxImpeditivas = caixa(gbxNormal, "cbxImpeditivas", QStringLiteral("OS Impeditivas"));
    n->addWidget(cbxPreuso);
    n->addWidget(cbxImpeditivas);
    cbxCompartimento = caixa(gbxTipo, "cbxCompartimento", QStringLiteral("Compartimento"));
    cbxPreditivas = caixa(gbxTipo, "cbxPreditivas", QStringLiteral("OS Preditivas"));
    cbxSubconjunto = caixa(gbxTipo, "cbxSubconjunto", QStringLiteral("Subconjunto"));
    t->addWidget(cbxNormal, 0, 0);
    t->addWidget(gbxNormal, 1, 0, 2, 1);
    t->addWidget(cbxCompartimento, 0, 1);
    t->addWidget(cbxPreditivas, 1, 1);
    t->addWidget(cbxSubconjunto, 0, 2);
    // The boxes start unticked and "toggled" fires only on a change, so the dependent controls
    // have to be disabled by hand to match that first state.
    gbxNormal->setEnabled(false);
    cbxImpeditivas->setEnabled(false);
    cbxPreditivas->setEnabled(false);
    g->addWidget(gbxTipo, 0, 3, 4, 1);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), pnlPesquisa);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    g->addWidget(btnPesquisar, 4, 3, Qt::AlignRight);
    g->setColumnStretch(2, 1);
    raiz->addWidget(pnlPesquisa);

    dbgOSC = new ui::DatasetGrid(this);
    dbgOSC->setObjectName(QStringLiteral("dbgOSC"));
    // Each entry is field name, width and title, separated by tabs. Tipo is not listed, yet it
    // must stay in the statement because ipmEditarOSClick reads it from the current row.
    dbgOSC->setSelected({QStringLiteral("Prefixo\t10\tPrefixo"), QString::fromUtf8("Número\t8\tNúmero"), QString::fromUtf8("Código\t14\tCódigo"),
                         QString::fromUtf8("Grupo serviço\t20\tGrupo serviço"), QString::fromUtf8("Serviço\t25\tServiço"),
                         QString::fromUtf8("Observação da OS\t30\tObservação da OS"), QString::fromUtf8("Solicitação\t10\tSolicitação"),
                         QStringLiteral("Status\t6\tStatus")});
    dbgOSC->setTitleButtons(false);
    // Despite the grid's name, its rows come from qryOS through dtsOS.
    dbgOSC->setDataSource(&dtsOS);
    dbgOSC->setContextMenuPolicy(Qt::CustomContextMenu);
    raiz->addWidget(dbgOSC, 1);
    ppmOS = new QMenu(dbgOSC);
    ppmOS->setObjectName(QStringLiteral("ppmOS"));
    ipmEditarOS = ppmOS->addAction(QStringLiteral("Editar..."));
    ipmEditarOS->setObjectName(QStringLiteral("ipmEditarOS"));
    ipmImprimirOS = ppmOS->addAction(QStringLiteral("Imprimir..."));
    ipmImprimirOS->setObjectName(QStringLiteral("ipmImprimirOS"));
    auto *baixo = new QHBoxLayout;
    baixo->addStretch(1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    baixo->addWidget(btnFechar);
    raiz->addLayout(baixo);
    resize(980, 560);

    connect(btnPesquisar, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TConsultaOSCPorEquipamento::btnPesquisarClick"), [this] { btnPesquisarClick(); }));
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // "toggled" is used for these boxes rather than "clicked" so that a change made by code also
    // runs the handler; the handlers rely on this to pass an untick down from box to box.
    connect(cbxNormal, &QCheckBox::toggled, this, Protegido(this, QStringLiteral("TConsultaOSCPorEquipamento::cbxNormalClick"), [this] { cbxNormalClick(); }));
    connect(cbxPreuso, &QCheckBox::toggled, this, Protegido(this, QStringLiteral("TConsultaOSCPorEquipamento::cbxPreusoClick"), [this] { cbxPreusoClick(); }));
    connect(cbxCompartimento, &QCheckBox::toggled, this,
            Protegido(this, QStringLiteral("TConsultaOSCPorEquipamento::cbxCompartimentoClick"), [this] { cbxCompartimentoClick(); }));
    // Only the branch and the group are connected, as the equipment list depends on them and not
    // the reverse. While atualizando_ is set the change is ignored, which keeps the list from
    // being reloaded for each filter being restored.
    for (TCodigoComLista *par : {Filial, Grupo})
        connect(par, &TCodigoComLista::mudou, this, Protegido(this, QStringLiteral("TConsultaOSCPorEquipamento::edtFilialChange"), [this] {
                    if (!atualizando_)
                        AtualizarControles();
                }));
    connect(ipmEditarOS, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TConsultaOSCPorEquipamento::ipmEditarOSClick"), [this] { ipmEditarOSClick(); }));
    connect(ipmImprimirOS, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TConsultaOSCPorEquipamento::ipmImprimirOSClick"), [this] { ipmImprimirOSClick(); }));
    // The menu opens only over a search that returned rows. The point arrives in viewport
    // coordinates, so it is mapped from the viewport and not from the grid, whose headers would
    // shift it.
    connect(dbgOSC, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (qryOS.isActive() && !qryOS.isEmpty())
            ppmOS->popup(dbgOSC->viewport()->mapToGlobal(p));
    });

    Memoria.addText(QStringLiteral("edtFilial.Text"), [this] { return Filial->edtCodigo->text(); }, [this](const QString &s) { Filial->edtCodigo->setText(s); });
    Memoria.addText(QStringLiteral("edtGrupo.Text"), [this] { return Grupo->edtCodigo->text(); }, [this](const QString &s) { Grupo->edtCodigo->setText(s); });
    Memoria.addText(QStringLiteral("edtEquipamento.Text"), [this] { return Equipamento->edtCodigo->text(); },
                    [this](const QString &s) { Equipamento->edtCodigo->setText(s); });
    // A remembered text that is not an ISO date is ignored and the field keeps the date it started
    // with. A blank field survives the round trip: it is saved as 1899-12-30, which is valid and
    // shows as blank again.
    const auto data = [](TCampoDeData *campo) {
        return [campo](const QString &s) {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid())
                campo->setDate(d);
        };
    };
    Memoria.addText(QStringLiteral("edtDataini.Date"), [this] { return edtDataini->date().toString(Qt::ISODate); }, data(edtDataini));
    Memoria.addText(QStringLiteral("edtDatafim.Date"), [this] { return edtDatafim->date().toString(Qt::ISODate); }, data(edtDatafim));
    // A remembered index outside the list, such as -1 or 3, falls back to 0, "Todas".
    Memoria.addInteger(QStringLiteral("edtImprimir.ItemIndex"), [this] { return edtImprimir->currentIndex(); },
                       [this](int i) { edtImprimir->setCurrentIndex(i >= 0 && i < edtImprimir->count() ? i : 0); });
    // The restriction's values must be passed before each dataset opens, and the controls are
    // reloaded once their datasets are open.
    if (ModuloDados) {
        for (db::Dataset *d : {&qryFilial, &qryGrupo}) {
            PassarCodigosDaRestricao(*d, parametrosDaRestricao_);
            d->open();
        }
        Filial->Recarregar();
        Grupo->Recarregar();
    }
    InicializarCustomizacao();
    {
        // With the flag set, the restored equipment is not compared with a list filtered by half
        // of the restored values. The single AtualizarControles below then loads the list for the
        // final branch and group and checks the equipment once.
        atualizando_ = true;
        RestaurarMemorias();
        atualizando_ = false;
    }
    if (ModuloDados)
        AtualizarControles();
}

// The data source and the dataset are members and are destroyed before the grid, which is a child
// widget deleted later by the base class. Detaching the grid here keeps it from holding a pointer
// to a destroyed source.
TConsultaOSCPorEquipamento::~TConsultaOSCPorEquipamento() { dbgOSC->setDataSource(nullptr); }

// Reopens the equipment statement with the current branch and group. It runs at the end of
// construction and again whenever either of them changes outside the restoring of memories.
void TConsultaOSCPorEquipamento::AtualizarControles()
{
    TJanela::AtualizarControles();
    if (!ModuloDados)
        return;
    Equipamentos.close();
    // An empty code puts an empty line in place of the condition, so the filter is dropped: with
    // no branch and no group chosen, the list has all the equipment the operator's restriction
    // allows. The parameters below are set under the same tests, since they exist only when their
    // line does.
    SubstituirLinhaMarcada(Equipamentos, kPorEquipamentoFilial, Filial->Codigo().isEmpty() ? QString() : QStringLiteral("and Local.Filial=:Filial"));
    SubstituirLinhaMarcada(Equipamentos, kPorEquipamentoGrupo, Grupo->Codigo().isEmpty() ? QString() : QStringLiteral("and equipamentos.Grupo=:Grupo"));
    if (!Filial->Codigo().isEmpty())
        texto(Equipamentos, QStringLiteral("Filial"), Filial->Codigo());
    if (!Grupo->Codigo().isEmpty())
        texto(Equipamentos, QStringLiteral("Grupo"), Grupo->Codigo());
    PassarCodigosDaRestricao(Equipamentos, parametrosDaRestricao_);
    Equipamentos.open();
    Equipamento->Recarregar();
    // Asked after Recarregar so that the answer concerns the new list. If machine A of one branch
    // is chosen and the branch changes to one without it, A is cleared rather than left to make
    // the next search come back empty.
    if (!Equipamento->Codigo().isEmpty() && !Equipamento->NaLista())
        Equipamento->Limpar();
}

// Unticking the parent clears its options, so that a disabled box cannot stay ticked and still
// count in Tipos(). Ticking it enables the group but chooses nothing inside it.
void TConsultaOSCPorEquipamento::cbxNormalClick()
{
    gbxNormal->setEnabled(cbxNormal->isChecked());
    if (!cbxNormal->isChecked()) {
        cbxPreuso->setChecked(false);
        cbxImpeditivas->setChecked(false);
    }
}

// Also runs when cbxNormalClick unticks cbxPreuso, which is how cbxImpeditivas becomes disabled
// again inside the group: after Normal is ticked anew, it stays disabled until cbxPreuso is
// ticked.
void TConsultaOSCPorEquipamento::cbxPreusoClick()
{
    cbxImpeditivas->setEnabled(cbxPreuso->isChecked());
    if (!cbxPreuso->isChecked())
        cbxImpeditivas->setChecked(false);
}

// Same rule as for pre-use: the dependent box is available, and can stay ticked, only while its
// parent is ticked.
void TConsultaOSCPorEquipamento::cbxCompartimentoClick()
{
    cbxPreditivas->setEnabled(cbxCompartimento->isChecked());
    if (!cbxCompartimento->isChecked())
        cbxPreditivas->setChecked(false);
}

// The checks come before anything is touched, so a missing filter leaves by exception with the
// previous result still in the grid. After them the statement is rebuilt, its marks are filled,
// the parameters are set and the dataset is opened, in that order.
void TConsultaOSCPorEquipamento::btnPesquisarClick()
{
    if (Filial->Codigo().isEmpty())
        throw EErro(QString::fromUtf8("É preciso informar a filial."));
    if (DataVazia(edtDataini->date()))
        throw EErro(QString::fromUtf8("É preciso informar a data inicial."));
    if (DataVazia(edtDatafim->date()))
        throw EErro(QString::fromUtf8("É preciso informar a data final."));
    // Also protects the statement: the "where" for the kinds is added below without a test and
    // needs a condition after it. The dependent boxes need no check, as they cannot be ticked
    // without their parent.
    if (!cbxNormal->isChecked() && !cbxCompartimento->isChecked() && !cbxSubconjunto->isChecked())
        throw EErro(QString::fromUtf8("É preciso informar pelo menos um tipo de OS."));
    TAmpulheta ampulheta;
    qryOS.close();
    // Starts again from the untouched lines, so that no filter of the previous search remains: a
    // search by group followed by one without a group must not keep the group's condition. This
    // also discards the operator's restriction filled in by the constructor, so it has to be put
    // back here every time.
    qryOS.setSql(LinhasDaConsulta());
    if (!restricaoDoVeiculo_.isEmpty())
        SubstituirLinhaMarcada(qryOS, kPorEquipamentoRestricao, QStringLiteral("and ") + restricaoDoVeiculo_);
    if (!Grupo->Codigo().isEmpty())
        SubstituirLinhaMarcada(qryOS, kPorEquipamentoGrupo, QStringLiteral("and GRUPOEQSM.CODIGO = :GrupoPesquisado"));
    if (!Equipamento->Codigo().isEmpty())
        SubstituirLinhaMarcada(qryOS, kPorEquipamentoEquipamento, QStringLiteral("and EQUIPSM.PREFIXO = :PrefixoPesquisado"));
    // Index 0 leaves the mark as it is and brings every status. An item with a null status counts
    // as 'P' and so appears under "Pendentes"; one with a status other than 'P' or 'R' appears
    // only under "Todas".
    if (edtImprimir->currentIndex() == 1)
        SubstituirLinhaMarcada(qryOS, kPorEquipamentoStatus, QStringLiteral("and coalesce(ITOsInternaSM.Status,'P') = 'P'"));
    else if (edtImprimir->currentIndex() == 2)
        SubstituirLinhaMarcada(qryOS, kPorEquipamentoStatus, QStringLiteral("and coalesce(ITOsInternaSM.Status,'P') = 'R'"));
    SubstituirLinhaMarcada(qryOS, kPorEquipamentoTipos, QStringLiteral("where ") + Tipos().Condicao());
    // From here on the parameters are set, once all the marks are filled, because the group,
    // equipment and restriction parameters exist only in the lines just put in.
    texto(qryOS, QStringLiteral("Filial"), Filial->Codigo());
    // the whole of the last day
    qryOS.paramByName(QStringLiteral("DataIni")).setValue(QDateTime(edtDataini->date(), QTime(0, 0)));
    // "between" includes both ends. For a period from the 10th to the 12th, a request made at
    // 18:30 on the 12th is included, whereas the bare date would mean midnight and leave it out.
    qryOS.paramByName(QStringLiteral("DataFim")).setValue(QDateTime(edtDatafim->date(), QTime(23, 59, 59, 999)));
    if (!Grupo->Codigo().isEmpty())
        texto(qryOS, QStringLiteral("GrupoPesquisado"), Grupo->Codigo());
    if (!Equipamento->Codigo().isEmpty())
        texto(qryOS, QStringLiteral("PrefixoPesquisado"), Equipamento->Codigo());
    PassarCodigosDaRestricao(qryOS, parametrosDaRestricao_);
    qryOS.open();
}

// The six arguments are all check boxes, so swapping two of them would compile and silently change
// the filter; keep the order when touching this call.
TTiposCorretivos TConsultaOSCPorEquipamento::Tipos() const
{
    return TTiposCorretivos::DasCaixas(cbxNormal, cbxPreuso, cbxImpeditivas, cbxCompartimento, cbxPreditivas, cbxSubconjunto);
}

// Acts on the dataset's current row and does nothing without one. It opens the order by its
// number, whichever of its items the row shows.
void TConsultaOSCPorEquipamento::ipmEditarOSClick()
{
    if (!qryOS.isActive() || qryOS.isEmpty())
        return;
    const QString tipo = qryOS.fieldByName(QStringLiteral("Tipo")).asString().trimmed();
    // The kind from the statement becomes a number: "Compartimento" gives 2, "Subconjunto" gives 3
    // and anything else, "Normal" included, gives 1. The texts must match those written in
    // LinhasDaConsulta exactly, apart from surrounding spaces.
    const int subtipo = tipo == u"Compartimento" ? 2 : tipo == u"Subconjunto" ? 3 : 1;
    AbrirEdicaoOSPorNumero(qryOS.fieldByName(QString::fromUtf8("Número")).asInteger(), 2, subtipo);
}

// Unlike editing, printing identifies the order by Código (CODOS) as text and not by Número
// (NUMOS); the two columns are not interchangeable.
void TConsultaOSCPorEquipamento::ipmImprimirOSClick()
{
    if (!qryOS.isActive() || qryOS.isEmpty())
        return;
    ImpressoesDaOS().AbrirImpressaoOSCorretiva(qryOS.fieldByName(QString::fromUtf8("Código")).asString().trimmed());
}

// Takes over the requester, which is moved into the window and is no longer the caller's. The
// window is created as a child of the main window.
void AbrirConsultaOSCPorEquipamento(std::unique_ptr<TSolicitante> solicitante)
{
    // Declared outside the block so that it outlives ampulheta, which covers just the
    // construction, where the lists are opened, and is gone before the window is shown.
    TConsultaOSCPorEquipamento *janela = nullptr;
    {
        TAmpulheta ampulheta;
        janela = new TConsultaOSCPorEquipamento(ui::mainWindow(), std::move(solicitante));
    }
    MostrarForm(janela);
}
