/*
 * Edits the intervention plan of a vehicle model and holds the functions that copy or delete a
 * whole plan. Three cursors depend on each other: the intervention type (qryIntMan) decides the
 * compartments (qryCompartMod), and both decide the items (qryItPlanoInterv), so each scroll
 * reloads what lies below it. CarregarPlano sets modelo_ and plano_ and must run first, since the
 * later loads and the item insert read them. While a load runs, carregando_ silences the scroll
 * handlers. The basic plan is 0 in memory and null in the PLANO column.
 */
#include "fleet/planos/PlanoIntervencao.h"
#include "fleet/GradesDaFrota.h"

#include "fleet/planos/PlanoIntervencaoSelecao.h"
#include "fleet/planos/ResumoDoPlano.h"
#include "fleet/verificacoes/VerificacoesDoItem.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/MostrarException.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DatasetGrid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Sets the lock type and the company connection. Without ModuloDados the dataset is left with no
// connection: the widget can still be built, and CarregarPlano and ModeloSemItens test for the
// same case before they open anything.
void consultaDoPlano(db::Dataset &d, db::LockType tipo = db::LockType::ReadOnly)
{
    d.setLockType(tipo);
    if (ModuloDados)
        d.setConnection(&ModuloDados->Empresa);
}

using TValoresDoPlano = std::initializer_list<std::pair<const char *, QVariant>>;

// Runs one statement that returns no rows, on the connection of the caller, so it takes part in
// whatever transaction is open there. Each name in valores is looked up with paramByName, so pass
// only names that the SQL has; lerLinhasDoPlano is the one that skips the others.
void executarNoPlano(db::Connection &c, const QString &sql, TValoresDoPlano valores)
{
    db::Dataset d(QStringLiteral("qryPlano"));
    d.setConnection(&c);
    d.setSql(sql);
    for (const auto &[nome, valor] : valores)
        d.paramByName(QString::fromUtf8(nome)).setValue(valor);
    d.execSQL();
}

// Makes a label that behaves as a link. The text is escaped because it is placed inside HTML, and
// the "#" target leads nowhere: it is there so that linkActivated fires, by mouse or by keyboard.
QLabel *linkDoPlano(QWidget *dono, const char *nome, const QString &texto)
{
    auto *l = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(texto.toHtmlEscaped()), dono);
    l->setObjectName(QString::fromLatin1(nome));
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

// The plan condition of a reader: the basic plan is the items without PLANO.
const char kCondicaoDoPlanoLido[] = "coalesce(%1PLANO, 0) = :Plano";

}

TPlanoIntervencao::TPlanoIntervencao(QWidget *dono)
    : QWidget(dono)
{
    setObjectName(QStringLiteral("PlanoIntervencao"));
    for (db::Dataset *d : {&qryIntMan, &qryCompartMod, &qryServicos, &qrySelecaoServico, &qryIntervalos})
        consultaDoPlano(*d);
    // each item written as it is posted
    consultaDoPlano(qryItPlanoInterv, db::LockType::Optimistic);

    // The argument is the table prefix: "P." gives coalesce(P.PLANO, 0) = :Plano for the
    // subqueries, and an empty one gives coalesce(PLANO, 0) = :Plano for the plain select on the
    // items. With :Plano at 0 this matches the rows whose PLANO is null.
    const QString plano = QString::fromLatin1(kCondicaoDoPlanoLido);
    // A type is listed when it has something to offer or something already planned. With
    // Compartimento 'S' it needs a compartment of the model with a service of the type's series;
    // otherwise a matching service in TABSER is enough. The second exists of each half keeps a
    // type that has items in this plan, so that those items can still be reached when no service
    // matches any more.
    qryIntMan.setSql(QStringList{
        QStringLiteral("select I.* from IntMan I where"),
        QStringLiteral(" (I.Compartimento = 'S' and (exists (select 1 from COMPARTMOD M inner join COMPARTSM C on C.CODIGO = M.Compartimento"),
        QStringLiteral("   inner join SERVTIPOSUBCONJSM T on T.COMPARTIMENTO = C.CODIGO inner join TABSER S on S.CODIGO = T.CODSERVICO"),
        QStringLiteral("   where M.Modelo = :Modelo and dbo.EstaContidoNaSerie(S.TIPO, I.TiposDeServiço) > 0)"),
        QStringLiteral("  or exists (select 1 from ITPLANOINTERVSM P where P.MODELO = :Modelo and P.INTERV = I.Ordem and ") + plano.arg(QStringLiteral("P.")),
        QStringLiteral("   and P.COMPARTIMENTO in (select Compartimento from COMPARTMOD))))"),
        QStringLiteral(" or (coalesce(I.Compartimento, 'N') <> 'S' and (exists (select 1 from TABSER S where dbo.EstaContidoNaSerie(S.TIPO, I.TiposDeServiço) > 0)"),
        QStringLiteral("  or exists (select 1 from ITPLANOINTERVSM P where P.MODELO = :Modelo and P.INTERV = I.Ordem and ") + plano.arg(QStringLiteral("P.")),
        QStringLiteral("   and coalesce(P.COMPARTIMENTO, '') = '')))"),
        QStringLiteral("order by I.Ordem")});
    // Follows the same rule for compartments: one with a service of the type, or one with items in
    // the plan. Items are tied to the compartment code but checks to Id_COMPARTMOD, so if a model
    // has the same code twice, with different Complemento, both rows show the same items and each
    // its own checks.
    qryCompartMod.setSql(QStringList{
        QStringLiteral("select C.DESCRICAO as Descricao, C.CODIGO as Codigo, M.Complemento, M.Id_COMPARTMOD"),
        QStringLiteral("from COMPARTMOD M inner join COMPARTSM C on C.CODIGO = M.Compartimento"),
        QStringLiteral("where M.Modelo = :Modelo and (exists (select 1 from SERVTIPOSUBCONJSM T inner join TABSER S on S.CODIGO = T.CODSERVICO"),
        QStringLiteral("  where T.COMPARTIMENTO = C.CODIGO and dbo.EstaContidoNaSerie(S.TIPO, :TiposDeServico) > 0)"),
        QStringLiteral(" or exists (select 1 from ITPLANOINTERVSM P where P.MODELO = M.Modelo and P.INTERV = :Intervencao and ") + plano.arg(QStringLiteral("P.")),
        QStringLiteral("  and P.COMPARTIMENTO = C.CODIGO))"),
        QStringLiteral("order by C.DESCRICAO, M.Id_COMPARTMOD")});
    // Items without a compartment match whatever :Compartimento holds. That is how a type not tied
    // to compartments, loaded with an empty string, finds its rows: they are stored with null,
    // which an equality test would not match.
    qryItPlanoInterv.setSql(QStringList{
        QStringLiteral("select * from ITPLANOINTERVSM"),
        QStringLiteral("where MODELO = :Modelo and INTERV = :Intervencao and ") + plano.arg(QString()),
        QStringLiteral(" and (COMPARTIMENTO = :Compartimento or COMPARTIMENTO is null)"),
        QStringLiteral("order by HORAS, ID_Item")});
    // Feeds the lookup of the service description and therefore has no filter. An item whose
    // service was made inactive later still shows its name, although qrySelecaoServico no longer
    // offers that service.
    qryServicos.setSql(QStringLiteral("select CODIGO, DESCRICAO from TABSER"));
    // An empty :Compartimento switches the compartment test off and leaves only the type's series
    // to limit the list. TIPO_GRUPO is not shown in the drop-down; edtComponenteDropDown reads it
    // to tell the checks dialog which groups the service takes.
    qrySelecaoServico.setSql(QStringList{
        QStringLiteral("select S.DESCRICAO, S.CODIGO, S.TIPO_GRUPO from TABSER S"),
        QStringLiteral("where coalesce(S.INATIVO, 'N') = 'N' and dbo.EstaContidoNaSerie(S.TIPO, :TiposDeServico) > 0"),
        QStringLiteral(" and (:Compartimento = '' or exists (select 1 from SERVTIPOSUBCONJSM T where T.COMPARTIMENTO = :Compartimento and T.CODSERVICO = S.CODIGO))"),
        QStringLiteral("order by S.DESCRICAO")});
    qryIntervalos.setSql(QStringLiteral("select Intervalo from SeqMan where Nome = (select Seqüência from MODELOSM where CODIGO = :Modelo) order by Intervalo"));

    // DescSer is not a column of the table: the dataset finds it by matching SERVICO with CODIGO
    // in qryServicos. That dataset must be open before the items are read, which CarregarPlano
    // sees to.
    db::Field &descricao = qryItPlanoInterv.addField(QStringLiteral("DescSer"), db::FieldType::String, 60);
    descricao.setKind(db::FieldKind::Lookup);
    descricao.keyFields = QStringLiteral("SERVICO");
    descricao.lookupDataset = &qryServicos;
    descricao.lookupKeyFields = QStringLiteral("CODIGO");
    descricao.lookupResultField = QStringLiteral("DESCRICAO");
    for (const char *campo : {"Componente", "Agregado"})
        qryItPlanoInterv.addField(QString::fromLatin1(campo), db::FieldType::String, 250).setKind(db::FieldKind::Calculated);
    qryItPlanoInterv.onCalcFields.set([this](db::Dataset &d) { qryItPlanoIntervCalcFields(d); });

    // the tabs below: the summary and the editing, which is shown first
    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    pgcPlano = new QTabWidget(this);
    pgcPlano->setObjectName(QStringLiteral("pgcPlano"));
    pgcPlano->setTabPosition(QTabWidget::South);
    externo->addWidget(pgcPlano);
    tbsResumo = new QWidget(pgcPlano);
    tbsResumo->setObjectName(QStringLiteral("tbsResumo"));
    tbsEdicao = new QWidget(pgcPlano);
    tbsEdicao->setObjectName(QStringLiteral("tbsEdicao"));
    pgcPlano->addTab(tbsResumo, QStringLiteral("Resumo"));
    pgcPlano->addTab(tbsEdicao, QString::fromUtf8("Edição"));
    // The editing tab is chosen before currentChanged is connected. Adding and switching tabs
    // emits that signal, and the handler uses Resumo, which is created only further down.
    pgcPlano->setCurrentWidget(tbsEdicao);
    // the summary shows the plan as it is now, items typed since it was loaded too
    connect(pgcPlano, &QTabWidget::currentChanged, this, Protegido(this, QStringLiteral("TPlanoIntervencao::pgcPlanoChange"), [this] {
                if (pgcPlano->currentWidget() == tbsResumo && !modelo_.isEmpty()) {
                    if (qryItPlanoInterv.isActive() && qryItPlanoInterv.isEditing())
                        qryItPlanoInterv.post();
                    Resumo->Carregar(modelo_, plano_);
                }
            }));
    const auto rotuloDoPlano = [](QWidget *pai, const char *nome) {
        auto *l = new QLabel(QStringLiteral("Plano: <Básico>"), pai);
        l->setObjectName(QString::fromLatin1(nome));
        // Plain text is needed because the caption holds "<Básico>": with automatic format
        // detection it could be taken for a tag and vanish from the label.
        l->setTextFormat(Qt::PlainText);
        QFont negrito = l->font();
        negrito.setBold(true);
        l->setFont(negrito);
        return l;
    };
    {
        auto *resumo = new QVBoxLayout(tbsResumo);
        auto *cabecalho = new QHBoxLayout;
        lblPlanoResumo = rotuloDoPlano(tbsResumo, "lblPlanoResumo");
        lblSelPlanoResumo = linkDoPlano(tbsResumo, "lblSelPlanoResumo", QStringLiteral("Selecionar outro"));
        cabecalho->addWidget(lblPlanoResumo);
        cabecalho->addWidget(lblSelPlanoResumo);
        cabecalho->addStretch();
        resumo->addLayout(cabecalho);
        // Starts without a plan. CarregarPlano fills it, and the tab handler above fills it again
        // each time the summary is brought to the front with a model chosen.
        Resumo = new TResumoDoPlano(tbsResumo);
        resumo->addWidget(Resumo, 1);
    }
    auto *raiz = new QVBoxLayout(tbsEdicao);
    auto *cabecalho = new QHBoxLayout;
    lblPlano = rotuloDoPlano(this, "lblPlano");
    lblSelPlano = linkDoPlano(this, "lblSelPlano", QStringLiteral("Selecionar outro"));
    lblCopiarPlanoDeOutroModelo = linkDoPlano(this, "lblCopiarPlanoDeOutroModelo", QStringLiteral("Copiar plano de outro modelo"));
    cabecalho->addWidget(lblPlano);
    cabecalho->addWidget(lblSelPlano);
    cabecalho->addStretch();
    cabecalho->addWidget(lblCopiarPlanoDeOutroModelo);
    raiz->addLayout(cabecalho);

    auto *listas = new QHBoxLayout;
    grdIntMan = new ui::DatasetGrid(this);
    grdIntMan->setObjectName(QStringLiteral("grdIntMan"));
    grdIntMan->setSelected({QString::fromUtf8("Descrição\t30\tDescrição")});
    grdIntMan->setDataSource(&dtsIntMan);
    grdCompartMod = new ui::DatasetGrid(this);
    grdCompartMod->setObjectName(QStringLiteral("grdCompartMod"));
    grdCompartMod->setSelected({QString::fromUtf8("Descricao\t30\tCompartimento~Descrição"), QString::fromUtf8("Codigo\t10\tCompartimento~Código"),
                                QStringLiteral("Complemento\t20\tComplemento")});
    grdCompartMod->setDataSource(&dtsCompartMod);
    listas->addWidget(grdIntMan, 1);
    listas->addWidget(grdCompartMod, 2);
    raiz->addLayout(listas, 1);

    grdItPlanoInterv = new TGradeEdicao(this);
    grdItPlanoInterv->setObjectName(QStringLiteral("grdItPlanoInterv"));
    // the service is picked by its name among those the type and compartment take
    edtDescSer = new TDBEdicaoPesquisa(this);
    edtDescSer->setObjectName(QStringLiteral("edtDescSer"));
    edtDescSer->hide();
    edtDescSer->DefinirDataSource(&dtsItPlanoInterv);
    // The editor is bound to the stored code and not to the DescSer column it is shown in.
    // Choosing a name writes CODIGO into SERVICO, and the description follows through the lookup.
    edtDescSer->DefinirDataField(QStringLiteral("SERVICO"));
    edtDescSer->LookupField = QStringLiteral("CODIGO");
    edtDescSer->Selected = {QString::fromUtf8("DESCRICAO\t40\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")};
    edtDescSer->DefinirLookupTable(&qrySelecaoServico);
    // only the intervals of the model's sequence
    cbxHoras = new TwwDBComboBox(this);
    cbxHoras->setObjectName(QStringLiteral("cbxHoras"));
    cbxHoras->hide();
    // Not editable, so an interval can only be picked from the list that CarregarPlano fills out
    // of qryIntervalos.
    cbxHoras->setEditable(false);
    cbxHoras->DefinirDataSource(&dtsItPlanoInterv);
    cbxHoras->DefinirDataField(QStringLiteral("HORAS"));
    QStringList colunas{QString::fromUtf8("SERVICO\t10\tServiço~Código"), QString::fromUtf8("DescSer\t40\tServiço~Descrição"),
                        QStringLiteral("HORAS_PRIMEIRA\t8\tPrimeira"), QStringLiteral("HORAS\t8\tIntervalo")};
    // With this customisation the columns of the checks and joint services are left out, and with
    // them the cells from which AbrirCelulaAtual opens the two dialogs.
    if (!PersonalizacaoCliente12())
        colunas << QString::fromUtf8("Componente\t25\tVerificações\tT") << QStringLiteral("Agregado\t25\tAgregados\tT");
    colunas << QString::fromUtf8("CodMaterial\t12\tCód Material") << QStringLiteral("DescMaterial\t30\tDesc. Material");
    grdItPlanoInterv->setSelected(colunas);
    // Ties the two hidden controls to their columns: DescSer is edited through edtDescSer and
    // HORAS through cbxHoras. Both controls use the data source of this grid, so they write to its
    // current row.
    grdItPlanoInterv->setControlType({QStringLiteral("DescSer;CustomEdit;edtDescSer;F"), QStringLiteral("HORAS;CustomEdit;cbxHoras;F")});
    grdItPlanoInterv->setDataSource(&dtsItPlanoInterv);
    GravarAoSairDaGrade(grdItPlanoInterv, QStringLiteral("TPlanoIntervencao::grdGravarTabelaDoGrid"));
    raiz->addWidget(grdItPlanoInterv, 2);
    // the cells of the checks and the joint services open their dialogs, by a double click or
    // by the drop-down keys
    connect(grdItPlanoInterv, &TGradeEdicao::duploClique, this,
            Protegido(this, QStringLiteral("TPlanoIntervencao::grdItPlanoIntervDblClick"), [this] { AbrirCelulaAtual(); }));
    grdItPlanoInterv->installEventFilter(this);

    // Moving to another type reloads everything below it. CarregarCompartimentos ends by calling
    // CarregarItens, so either branch leaves the items up to date. During a load the handler
    // returns at once; otherwise opening qryIntMan would start item loads with the other datasets
    // still closed.
    qryIntMan.afterScroll.set([this](db::Dataset &) {
        if (carregando_)
            return;
        if (CompartimentoDoTipo())
            CarregarCompartimentos();
        else
            CarregarItens();
        grdCompartMod->setVisible(CompartimentoDoTipo());
    });
    qryCompartMod.afterScroll.set([this](db::Dataset &) {
        if (!carregando_)
            CarregarItens();
    });
    // Checks every post, of new and of changed items alike. HORAS must be 1 or more, so null, 0
    // and -5 are refused. HORAS_PRIMEIRA may be null or 0, but -1 is refused. Throwing here stops
    // the post and leaves the row in edit.
    qryItPlanoInterv.beforePost.set([this](db::Dataset &d) {
        // an interval of zero would bring the item due at every pass of the generator
        const db::Field &horas = d.fieldByName(QStringLiteral("HORAS"));
        if (horas.isNull() || horas.asInteger() <= 0)
            throw EErro(QStringLiteral("Informe o intervalo do item: um número maior que zero"));
        const db::Field &primeira = d.fieldByName(QStringLiteral("HORAS_PRIMEIRA"));
        if (!primeira.isNull() && primeira.asInteger() < 0)
            throw EErro(QStringLiteral("A primeira intervenção não pode ser negativa"));
        if (d.fieldByName(QStringLiteral("SERVICO")).asString().trimmed().isEmpty())
            throw EErro(QStringLiteral("Informe o serviço do item"));
        // Only a new row gets the columns that place it in the plan. An item being edited keeps
        // the model, compartment, type and plan it was stored with.
        if (d.state() != db::DatasetState::Insert)
            return;
        d.fieldByName(QStringLiteral("MODELO")).setValue(modelo_);
        // Taken from the parameter the open rows were loaded with, so a new item goes to the
        // compartment whose list it was typed in. An empty value becomes null, the form that the
        // item query looks for when a type has no compartment.
        const QString compartimento = qryItPlanoInterv.paramByName(QStringLiteral("Compartimento")).value().toString();
        d.fieldByName(QStringLiteral("COMPARTIMENTO")).setValue(compartimento.isEmpty() ? QVariant() : QVariant(compartimento));
        d.fieldByName(QStringLiteral("INTERV")).setValue(qryIntMan.fieldByName(QStringLiteral("Ordem")).value());
        // The basic plan is written as null, never as 0. CopiarItensDoPlano selects the basic plan
        // with "PLANO is null", so a stored 0 would be shown in the grid and yet be missed by a
        // copy.
        d.fieldByName(QStringLiteral("PLANO")).setValue(plano_ > 0 ? QVariant(plano_) : QVariant());
    });
    // Refuses the new row before it appears, because beforePost could not place it without a model
    // and a type. A type tied to compartments also needs a compartment row; without one the item
    // would be stored with null and show up under each compartment of that type.
    qryItPlanoInterv.beforeInsert.set([this](db::Dataset &) {
        if (modelo_.isEmpty() || !qryIntMan.isActive() || qryIntMan.isEmpty())
            throw EErro(QStringLiteral("Escolha a intervenção do item"));
        if (CompartimentoDoTipo() && (!qryCompartMod.isActive() || qryCompartMod.isEmpty()))
            throw EErro(QString::fromUtf8("Intervenção não tem compartimento definido"));
    });
    // an item leaves no checks or joint services behind
    auto removido = std::make_shared<QVariant>();
    // The key is noted before the delete because afterwards the cursor is on another row. Both
    // handlers hold the same shared variable, which also outlives the constructor. A row that
    // never got a key leaves it null, and then nothing more is deleted.
    qryItPlanoInterv.beforeDelete.set([removido](db::Dataset &d) { *removido = d.fieldByName(QStringLiteral("ID_Item")).value(); });
    qryItPlanoInterv.afterDelete.set([removido](db::Dataset &d) {
        if (removido->isNull())
            return;
        executarNoPlano(*d.connection(), QStringLiteral("delete from ITPLANOINTERVCP where ID_Item = :Item"), {{"Item", *removido}});
        // A joint service links two items, and the deleted one may be on either side. If item 7 is
        // deleted, the links 7 to 9 and 4 to 7 both go; the second would otherwise point at an
        // item that is gone.
        executarNoPlano(*d.connection(), QStringLiteral("delete from ITPLANOINTERVAG where ID_Item = :Item or ID_ItemAgregado = :Item"),
                   {{"Item", *removido}});
        *removido = QVariant();
    });
    for (QLabel *link : {lblSelPlano, lblSelPlanoResumo})
        connect(link, &QLabel::linkActivated, this, Protegido(this, QStringLiteral("TPlanoIntervencao::lblSelPlanoClick"), [this] {
                    // The callback is read at the moment of the click, so it can be replaced after
                    // construction, or emptied to make the link do nothing. The same holds for
                    // AoCopiarDeOutroModelo.
                    if (AoSelecionarOutro)
                        AoSelecionarOutro(*this);
                }));
    connect(lblCopiarPlanoDeOutroModelo, &QLabel::linkActivated, this,
            Protegido(this, QStringLiteral("TPlanoIntervencao::lblCopiarPlanoDeOutroModeloClick"), [this] {
                if (AoCopiarDeOutroModelo)
                    AoCopiarDeOutroModelo(*this);
            }));
    // Defaults for whoever does not set other callbacks. They receive this widget, and it is their
    // part to choose the plan and have it loaded.
    AoSelecionarOutro = SelecionarPlanoDeIntervencao;
    AoCopiarDeOutroModelo = CopiarPlanoDeOutroModelo;
    MostrarLinks();
}

// Watches the item grid only. F4 or Alt+Down on a Componente or Agregado cell opens its dialog,
// and returning true keeps the key from the grid, which would otherwise handle it as well. On
// other columns the keys go on to the grid, which has its own editors there.
bool TPlanoIntervencao::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == grdItPlanoInterv && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        const bool abrir = tecla->key() == Qt::Key_F4 || (tecla->key() == Qt::Key_Down && (tecla->modifiers() & Qt::AltModifier));
        db::Field *campo = grdItPlanoInterv->selectedField();
        if (abrir && campo && (campo->fieldName() == u"Componente" || campo->fieldName() == u"Agregado")) {
            ExecutarProtegido(this, QStringLiteral("TPlanoIntervencao::grdItPlanoIntervKeyDown"), [this] { AbrirCelulaAtual(); });
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Shared by the double click and the keys. The double click arrives from any column, so a cell
// that is neither Componente nor Agregado, or no cell at all, is passed over without a message.
void TPlanoIntervencao::AbrirCelulaAtual()
{
    db::Field *campo = grdItPlanoInterv->selectedField();
    if (!campo)
        return;
    if (campo->fieldName() == u"Componente")
        edtComponenteDropDown();
    else if (campo->fieldName() == u"Agregado")
        edtAgregadoDropDown();
}

// Both dialogs store rows that point at ID_Item, so the item must be in the database before they
// open. The cell editor is closed first, then a row in edit is posted; beforePost may throw here,
// and then no dialog opens. An empty list has no item to attach anything to and is refused too.
void TPlanoIntervencao::GravarItemPendente()
{
    grdItPlanoInterv->FecharEditor();
    if (qryItPlanoInterv.isEditing())
        qryItPlanoInterv.post();
    if (qryItPlanoInterv.isEmpty())
        throw EErro(QStringLiteral("Inclua o item antes das suas verificações e serviços agregados"));
}

// The checks are components of one compartment of the model, hence the two refusals before
// anything is written. The pending item is posted first, and only then is its key read. If the
// service is no longer among those offered, tiposDeGrupo stays empty. The block ends the ampulheta
// before the dialog opens, and the row is refreshed only when the dialog reports a change.
void TPlanoIntervencao::edtComponenteDropDown()
{
    if (!CompartimentoDoTipo())
        throw EErro(QString::fromUtf8("Intervenção não é vinculada a compartimento"));
    if (!qryCompartMod.isActive() || qryCompartMod.isEmpty())
        throw EErro(QString::fromUtf8("Intervenção não tem compartimento definido"));
    QString tiposDeGrupo;
    QVariant item;
    {
        TAmpulheta ampulheta;
        GravarItemPendente();
        item = qryItPlanoInterv.fieldByName(QStringLiteral("ID_Item")).value();
        const QString servico = qryItPlanoInterv.fieldByName(QStringLiteral("SERVICO")).asString();
        if (qrySelecaoServico.isActive() && qrySelecaoServico.locate(QStringLiteral("CODIGO"), servico))
            tiposDeGrupo = qrySelecaoServico.fieldByName(QStringLiteral("TIPO_GRUPO")).asString();
    }
    if (EditarVerificacoesDoItem(item, qryCompartMod.fieldByName(QStringLiteral("Id_COMPARTMOD")).value(), tiposDeGrupo))
        qryItPlanoInterv.refreshInPlace();
}

// Works like edtComponenteDropDown but asks for no compartment, since items of any type may have
// joint services. The key is read after the post, because a new item has none before it.
void TPlanoIntervencao::edtAgregadoDropDown()
{
    QVariant item;
    {
        TAmpulheta ampulheta;
        GravarItemPendente();
        item = qryItPlanoInterv.fieldByName(QStringLiteral("ID_Item")).value();
    }
    if (EditarServicosAgregados(item))
        qryItPlanoInterv.refreshInPlace();
}

// Fills the two text columns with one query each, so the cost is paid for every row calculated. A
// row without a key, such as one just being inserted, gets empty texts and runs no query.
void TPlanoIntervencao::qryItPlanoIntervCalcFields(db::Dataset &d)
{
    const QVariant item = d.fieldByName(QStringLiteral("ID_Item")).value();
    QStringList componentes, agregados;
    if (!item.isNull() && d.connection()) {
        // qryCompartMod can still be open with the rows of an earlier type, so the type is tested
        // as well. Only checks of the current Id_COMPARTMOD are listed; those made under another
        // row with the same compartment code stay out.
        if (qryCompartMod.isActive() && !qryCompartMod.isEmpty() && CompartimentoDoTipo()) {
            db::Dataset c(QStringLiteral("qryComponentesDoItem"));
            c.setConnection(d.connection());
            c.setLockType(db::LockType::ReadOnly);
            c.setSql(QStringLiteral("select R.IDENT from ITPLANOINTERVCP V inner join COMPARTMODCP CP on CP.ID = V.ID_Componente "
                                    "inner join REF R on R.NUMREF = CP.NUMREF where V.ID_Item = :Item and CP.Id_COMPARTMOD = :Compartimento "
                                    "order by R.IDENT"));
            c.paramByName(QStringLiteral("Item")).setValue(item);
            c.paramByName(QStringLiteral("Compartimento")).setValue(qryCompartMod.fieldByName(QStringLiteral("Id_COMPARTMOD")).value());
            c.open();
            for (c.first(); !c.eof(); c.next())
                componentes << c.field(0).asString().trimmed();
        }
        db::Dataset a(QStringLiteral("qryAgregadosDoItem"));
        a.setConnection(d.connection());
        a.setLockType(db::LockType::ReadOnly);
        // Each joint item is named by its service, or failing that by its compartment, or else by
        // its intervention type. The left joins keep an item in the list even when one of these is
        // missing.
        a.setSql(QString::fromUtf8("select coalesce(S.DESCRICAO, C.DESCRICAO, I.Descrição), O.HORAS from ITPLANOINTERVAG G "
                                   "inner join ITPLANOINTERVSM O on O.ID_Item = G.ID_ItemAgregado left join IntMan I on I.Ordem = O.INTERV "
                                   "left join COMPARTSM C on C.CODIGO = O.COMPARTIMENTO left join TABSER S on S.CODIGO = O.SERVICO "
                                   "where G.ID_Item = :Item order by I.Descrição, C.DESCRICAO, S.DESCRICAO, O.ID_Item"));
        a.paramByName(QStringLiteral("Item")).setValue(item);
        a.open();
        // The interval is added after the name: an item "Trocar filtro" with HORAS 500 reads
        // "Trocar filtro i500", and with HORAS null just "Trocar filtro".
        for (a.first(); !a.eof(); a.next())
            agregados << a.field(0).asString().trimmed() + (a.field(1).isNull() ? QString() : QStringLiteral(" i") + a.field(1).asString());
    }
    d.fieldByName(QStringLiteral("Componente")).setValue(componentes.join(QStringLiteral(", ")));
    d.fieldByName(QStringLiteral("Agregado")).setValue(agregados.join(QStringLiteral(", ")));
}

// Tells whether the current type works by compartment. No open list, no rows, a null or any value
// other than "S" all count as no. Code that uses qryCompartMod asks this first, as that dataset is
// not closed when the cursor moves to a type without compartments.
bool TPlanoIntervencao::CompartimentoDoTipo() const
{
    return qryIntMan.isActive() && !qryIntMan.isEmpty() && qryIntMan.fieldByName(QStringLiteral("Compartimento")).asString() == u"S";
}

// Counts the items of the model in all its plans, not just the one shown. Without a model or a
// connection the answer is false, which keeps the copy link hidden.
bool TPlanoIntervencao::ModeloSemItens() const
{
    if (modelo_.isEmpty() || !ModuloDados)
        return false;
    db::Dataset d(QStringLiteral("qryItensDoModelo"));
    consultaDoPlano(d);
    d.setSql(QStringLiteral("select count(*) from ITPLANOINTERVSM where MODELO = :Modelo"));
    d.paramByName(QStringLiteral("Modelo")).setValue(modelo_);
    d.open();
    return d.field(0).asInteger() == 0;
}

// Choosing another plan needs a model. Copying from another model is offered only while the basic
// plan is shown and the model has no item in any plan. The count is taken when this runs, so items
// added afterwards do not hide the link until the next call.
void TPlanoIntervencao::MostrarLinks()
{
    lblSelPlano->setVisible(!modelo_.isEmpty());
    lblSelPlanoResumo->setVisible(!modelo_.isEmpty());
    lblCopiarPlanoDeOutroModelo->setVisible(plano_ <= 0 && ModeloSemItens());
}

// Writes the captions of both tabs and loads nothing; CarregarPlano does the loading. Blank parts
// are left out: plan 3 with year "2010", no environment and complement "4x2" reads "Plano: 3 Ano:
// 2010 Complemento: 4x2".
void TPlanoIntervencao::MostrarPlano(int plano, const QString &ano, const QString &ambiente, const QString &complemento)
{
    if (plano <= 0) {
        lblPlano->setText(QStringLiteral("Plano: <Básico>"));
        lblPlanoResumo->setText(lblPlano->text());
        return;
    }
    QString texto = QStringLiteral("Plano: %1").arg(plano);
    if (!ano.trimmed().isEmpty())
        texto += QStringLiteral(" Ano: ") + ano.trimmed();
    if (!ambiente.trimmed().isEmpty())
        texto += QStringLiteral(" Ambiente: ") + ambiente.trimmed();
    if (!complemento.trimmed().isEmpty())
        texto += QStringLiteral(" Complemento: ") + complemento.trimmed();
    lblPlano->setText(texto);
    lblPlanoResumo->setText(texto);
}

void TPlanoIntervencao::CarregarPlano(const QString &modelo, int plano)
{
    // Must come before modelo_ and plano_ change. beforePost puts those two into a new item, so a
    // row still being typed would otherwise be stored in the plan that is about to be opened.
    if (qryItPlanoInterv.isActive() && qryItPlanoInterv.isEditing())
        qryItPlanoInterv.post();
    modelo_ = modelo.trimmed();
    // Any negative number means the basic plan, as 0 does. With no ModuloDados the call ends after
    // noting the model and the plan.
    plano_ = std::max(plano, 0);
    if (!ModuloDados)
        return;
    TAmpulheta ampulheta;
    carregando_ = true;
    // Closed from the items up to the types, so that no list is left open under a parent that has
    // changed. carregando_ is already set, and the scrolls caused by closing and opening start no
    // loads of their own.
    qryItPlanoInterv.close();
    qryCompartMod.close();
    qryIntMan.close();
    qryIntMan.paramByName(QStringLiteral("Modelo")).setValue(modelo_);
    qryIntMan.paramByName(QStringLiteral("Plano")).setValue(plano_);
    qryIntMan.open();
    qryServicos.close();
    qryServicos.open();
    qryIntervalos.close();
    qryIntervalos.paramByName(QStringLiteral("Modelo")).setValue(modelo_);
    qryIntervalos.open();
    QStringList intervalos;
    for (qryIntervalos.first(); !qryIntervalos.eof(); qryIntervalos.next())
        intervalos << qryIntervalos.field(0).asString();
    cbxHoras->DefinirItens(intervalos);
    carregando_ = false;
    // Only the basic caption can be written from here. For a numbered plan the year, environment
    // and complement are not known to this method, and the caption stays as MostrarPlano left it.
    if (plano_ == 0) {
        lblPlano->setText(QStringLiteral("Plano: <Básico>"));
        lblPlanoResumo->setText(lblPlano->text());
    }
    MostrarLinks();
    Resumo->Carregar(modelo_, plano_);
    qryIntMan.first();
    // Called directly and not left to the scroll handler, so the lower lists are filled, or
    // emptied when the model has no types, even if first() does not move the cursor.
    if (CompartimentoDoTipo())
        CarregarCompartimentos();
    else
        CarregarItens();
    grdCompartMod->setVisible(CompartimentoDoTipo());
}

// Needs a current row in qryIntMan, whose Ordem and series become parameters. The scroll handler
// is silenced while the list opens, and the items are then loaded once, for the row the cursor
// stands on.
void TPlanoIntervencao::CarregarCompartimentos()
{
    TAmpulheta ampulheta;
    carregando_ = true;
    qryCompartMod.close();
    qryCompartMod.paramByName(QStringLiteral("Modelo")).setValue(modelo_);
    qryCompartMod.paramByName(QStringLiteral("Plano")).setValue(plano_);
    qryCompartMod.paramByName(QStringLiteral("Intervencao")).setValue(qryIntMan.fieldByName(QStringLiteral("Ordem")).value());
    qryCompartMod.paramByName(QStringLiteral("TiposDeServico")).setValue(qryIntMan.fieldByName(QString::fromUtf8("TiposDeServiço")).asString());
    qryCompartMod.open();
    carregando_ = false;
    CarregarItens();
}

// Rereads the compartments with the parameters of the last load, for use after the structure of
// the model has changed. The cursor goes back to the same Id_COMPARTMOD; if that row is gone it
// stays where the reopening left it. The items are loaded afterwards in either case, because their
// compartment may be another.
void TPlanoIntervencao::AtualizarCompartimentos()
{
    if (!qryCompartMod.isActive())
        return;
    const QVariant atual = qryCompartMod.isEmpty() ? QVariant() : qryCompartMod.fieldByName(QStringLiteral("Id_COMPARTMOD")).value();
    carregando_ = true;
    qryCompartMod.close();
    qryCompartMod.open();
    if (!atual.isNull())
        qryCompartMod.locate(QStringLiteral("Id_COMPARTMOD"), atual);
    carregando_ = false;
    CarregarItens();
}

void TPlanoIntervencao::CarregarItens()
{
    TAmpulheta ampulheta;
    if (qryItPlanoInterv.isActive() && qryItPlanoInterv.isEditing())
        qryItPlanoInterv.post();
    qryItPlanoInterv.close();
    const bool tipo = qryIntMan.isActive() && !qryIntMan.isEmpty();
    // Left empty for a type without compartments and for one whose list has no rows. In the second
    // case the grid shows only items stored with a null compartment, and beforeInsert refuses new
    // ones.
    const QString compartimento = CompartimentoDoTipo() && qryCompartMod.isActive() && !qryCompartMod.isEmpty()
                                      ? qryCompartMod.fieldByName(QStringLiteral("Codigo")).asString()
                                      : QString();
    qryItPlanoInterv.paramByName(QStringLiteral("Intervencao")).setValue(tipo ? qryIntMan.fieldByName(QStringLiteral("Ordem")).asString() : QString());
    qryItPlanoInterv.paramByName(QStringLiteral("Compartimento")).setValue(compartimento);
    qryItPlanoInterv.paramByName(QStringLiteral("Modelo")).setValue(modelo_);
    qryItPlanoInterv.paramByName(QStringLiteral("Plano")).setValue(plano_);
    // The services offered follow the same type and compartment as the items. The drop-down list
    // is rebuilt from them before the items open, so it does not go on offering the services of
    // the previous selection.
    qrySelecaoServico.close();
    qrySelecaoServico.paramByName(QStringLiteral("TiposDeServico"))
        .setValue(tipo ? qryIntMan.fieldByName(QString::fromUtf8("TiposDeServiço")).asString() : QString());
    qrySelecaoServico.paramByName(QStringLiteral("Compartimento")).setValue(compartimento);
    qrySelecaoServico.open();
    edtDescSer->CarregarLista();
    qryItPlanoInterv.open();
}

namespace {

// One row of the source read into memory, so that the inserts meet no open reader.
using TLinhaDoPlano = QHash<QString, QVariant>;

// Reads the whole result at once. Column names are turned to upper case as keys, so callers must
// ask for "ID_ITEM" even where the SQL says ID_Item; another spelling gives an empty value and no
// error.
QList<TLinhaDoPlano> lerLinhasDoPlano(db::Connection &c, const QString &sql, TValoresDoPlano valores)
{
    db::Dataset d(QStringLiteral("qryCopiaDoPlano"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(sql);
    // Names that the SQL lacks are skipped. CopiarItensDoPlano relies on it: it passes Plano every
    // time, but for the basic plan the condition is "PLANO is null" and has no such parameter.
    for (const auto &[nome, valor] : valores)
        if (db::Param *p = d.findParam(QString::fromUtf8(nome)))
            p->setValue(valor);
    d.open();
    QList<TLinhaDoPlano> linhas;
    for (d.first(); !d.eof(); d.next()) {
        TLinhaDoPlano l;
        for (int i = 0; i < d.fieldCount(); ++i)
            l.insert(d.field(i).fieldName().toUpper(), d.field(i).value());
        linhas << l;
    }
    return linhas;
}

// Inserts one row and gives back its new key.
QVariant inserirNoPlano(db::Connection &c, const QString &tabela, const QString &chave, const QList<std::pair<QString, QVariant>> &valores)
{
    db::Dataset d(QStringLiteral("qryNovaLinhaDoPlano"));
    d.setConnection(&c);
    d.setLockType(db::LockType::Optimistic);
    // The condition is never true, so the dataset opens with the columns of the table and no rows,
    // and append adds the only one. Columns that the caller does not list are not set here.
    d.setSql(QStringLiteral("select * from %1 where 1 = 0").arg(tabela));
    d.open();
    d.append();
    for (const auto &[campo, valor] : valores)
        d.fieldByName(campo).setValue(valor);
    d.post();
    // The key is read from the row after the post. An empty chave is for link tables whose key no
    // caller needs, and gives back a null value.
    return chave.isEmpty() ? QVariant() : d.fieldByName(chave).value();
}

}

// Copies a plan in two passes within one transaction: first the items, noting which new key each
// old one got, then the checks and joint services translated through that map. One pass would not
// do: if item 10 is joined to item 12, the copy of 12 does not exist yet when 10 is copied.
// Returns true only after the commit. EAbort gives false silently; other errors are shown over
// dono and give false.
bool CopiarItensDoPlano(db::Connection &c, int planoOrigem, const QString &modeloOrigem, const QString &modeloDestino, int planoDestino,
                        QWidget *dono)
{
    TAmpulheta ampulheta;
    QHash<qint64, QVariant> itens, componentes;
    try {
        db::TransactionGuard t(c);
        const QString plano = planoOrigem > 0 ? QStringLiteral("PLANO = :Plano") : QStringLiteral("PLANO is null");
        const QList<TLinhaDoPlano> origem = lerLinhasDoPlano(c, QStringLiteral("select * from ITPLANOINTERVSM where MODELO = :Modelo and %1 order by ID_Item").arg(plano),
                                               {{"Modelo", modeloOrigem}, {"Plano", planoOrigem}});
        // Blanks around the code and letter case do not make another model: "fh12 " and "FH12" are
        // the same. This decides whether the compartments and components are copied too; within
        // one model the plans share them, and copying would duplicate the structure.
        const bool outroModelo = modeloOrigem.trimmed().compare(modeloDestino.trimmed(), Qt::CaseInsensitive) != 0;
        if (outroModelo) {
            // the structure the checks point at comes along, added to what the model has
            for (const TLinhaDoPlano &m : lerLinhasDoPlano(c, QStringLiteral("select * from COMPARTMOD where Modelo = :Modelo order by Id_COMPARTMOD"),
                                             {{"Modelo", modeloOrigem}})) {
                const QVariant novo = inserirNoPlano(c, QStringLiteral("COMPARTMOD"), QStringLiteral("Id_COMPARTMOD"),
                                              {{QStringLiteral("Modelo"), modeloDestino},
                                               {QStringLiteral("Compartimento"), m.value(QStringLiteral("COMPARTIMENTO"))},
                                               {QStringLiteral("Complemento"), m.value(QStringLiteral("COMPLEMENTO"))}});
                for (const TLinhaDoPlano &cp : lerLinhasDoPlano(c, QStringLiteral("select * from COMPARTMODCP where Id_COMPARTMOD = :Id order by ID"),
                                                  {{"Id", m.value(QStringLiteral("ID_COMPARTMOD"))}})) {
                    QList<std::pair<QString, QVariant>> valores{{QStringLiteral("Id_COMPARTMOD"), novo},
                                                                {QStringLiteral("NUMREF"), cp.value(QStringLiteral("NUMREF"))},
                                                                {QStringLiteral("Complemento"), cp.value(QStringLiteral("COMPLEMENTO"))}};
                    // Both are passed on only when the source has a value; a null one is left out
                    // of the insert instead of being written as null.
                    for (const char *campo : {"Qtde", "Consumo"})
                        if (!cp.value(QString::fromLatin1(campo).toUpper()).isNull())
                            valores.append({QString::fromLatin1(campo), cp.value(QString::fromLatin1(campo).toUpper())});
                    const QVariant componente = inserirNoPlano(c, QStringLiteral("COMPARTMODCP"), QStringLiteral("ID"), valores);
                    // Old component key to new one, used in the second pass. If component 31 was
                    // inserted as 208, a check of the source that points at 31 is written pointing
                    // at 208.
                    componentes.insert(cp.value(QStringLiteral("ID")).toLongLong(), componente);
                    for (const TLinhaDoPlano &ex : lerLinhasDoPlano(c, QStringLiteral("select Id_REFSIM from COMPARTMODCPEX where Id_COMPARTMODCP = :Id"),
                                                      {{"Id", cp.value(QStringLiteral("ID"))}}))
                        inserirNoPlano(c, QStringLiteral("COMPARTMODCPEX"), QString(),
                                {{QStringLiteral("Id_COMPARTMODCP"), componente}, {QStringLiteral("Id_REFSIM"), ex.value(QStringLiteral("ID_REFSIM"))}});
                }
            }
        }
        for (const TLinhaDoPlano &i : origem) {
            const QVariant novo = inserirNoPlano(c, QStringLiteral("ITPLANOINTERVSM"), QStringLiteral("ID_Item"),
                                          {{QStringLiteral("MODELO"), modeloDestino},
                                           {QStringLiteral("PLANO"), planoDestino > 0 ? QVariant(planoDestino) : QVariant()},
                                           {QStringLiteral("COMPARTIMENTO"), i.value(QStringLiteral("COMPARTIMENTO"))},
                                           {QStringLiteral("HORAS"), i.value(QStringLiteral("HORAS"))},
                                           {QStringLiteral("SERVICO"), i.value(QStringLiteral("SERVICO"))},
                                           {QStringLiteral("INTERV"), i.value(QStringLiteral("INTERV"))}});
            itens.insert(i.value(QStringLiteral("ID_ITEM")).toLongLong(), novo);
        }
        // Gives the new key of an old item. A joint service may point at an item outside the plan
        // being copied, which has no entry in the map; the exception then leaves the transaction
        // uncommitted, so no half copied plan is kept.
        const auto itemNovo = [&itens](const QVariant &antigo) {
            const auto achado = itens.constFind(antigo.toLongLong());
            if (achado == itens.cend())
                throw EErro(QString::fromUtf8("Vínculo de itens gerados com itens origem está incorreto, não há como copiar o plano de intervenções "
                                              "deste modelo (ID_Item=%1)")
                                .arg(antigo.toString()));
            return *achado;
        };
        for (const TLinhaDoPlano &i : origem) {
            const QVariant id = i.value(QStringLiteral("ID_ITEM"));
            for (const TLinhaDoPlano &cp : lerLinhasDoPlano(c, QStringLiteral("select * from ITPLANOINTERVCP where ID_Item = :Item order by ID_Item, ID_Componente"),
                                              {{"Item", id}})) {
                QVariant componente = cp.value(QStringLiteral("ID_COMPONENTE"));
                // Within the same model the component key is kept, since the new items refer to
                // the same structure. For another model it must be in the map; a check on a
                // component that was not copied stops the whole copy.
                if (outroModelo) {
                    const auto achado = componentes.constFind(componente.toLongLong());
                    if (achado == componentes.cend())
                        throw EErro(QString::fromUtf8("Vínculo de componentes gerados com componentes origem está incorreto, não há como copiar o plano "
                                                      "de intervenções deste modelo (ID_COMPARTMODCP=%1)")
                                        .arg(componente.toString()));
                    componente = *achado;
                }
                inserirNoPlano(c, QStringLiteral("ITPLANOINTERVCP"), QString(),
                        {{QStringLiteral("ID_Item"), itemNovo(id)}, {QStringLiteral("ID_Componente"), componente},
                         {QStringLiteral("Obs"), cp.value(QStringLiteral("OBS"))}});
            }
            // Links are read from the ID_Item side only, so each is written once, when its first
            // item comes up. Both ends go through itemNovo.
            for (const TLinhaDoPlano &ag : lerLinhasDoPlano(c, QStringLiteral("select * from ITPLANOINTERVAG where ID_Item = :Item"), {{"Item", id}}))
                inserirNoPlano(c, QStringLiteral("ITPLANOINTERVAG"), QString(),
                        {{QStringLiteral("ID_Item"), itemNovo(id)}, {QStringLiteral("ID_ItemAgregado"), itemNovo(ag.value(QStringLiteral("ID_ITEMAGREGADO")))}});
        }
        t.commit();
        return true;
    } catch (const EAbort &) {
        return false;
    } catch (const std::exception &e) {
        MostrarException(dono, e, QStringLiteral("TPlanoIntervencaoSelecao::CopiarItens"));
        return false;
    }
}

// Deletes a numbered plan with its items and their links, all or nothing. The basic plan has no
// number, so 0 or less does nothing and does not even open a transaction. Errors are not caught
// here and reach the caller.
void ExcluirPlanoDeIntervencao(db::Connection &c, int numero)
{
    if (numero <= 0)
        return;
    db::TransactionGuard t(c);
    const TValoresDoPlano plano{{"Plano", numero}};
    // The order matters: checks and joint services are found through the items of the plan, so
    // they must go while the items still exist. Deleting the items first would make the subqueries
    // empty and leave the links behind.
    executarNoPlano(c, QStringLiteral("delete from ITPLANOINTERVCP where ID_Item in (select ID_Item from ITPLANOINTERVSM where PLANO = :Plano)"), plano);
    // Links are removed from both sides, so an item of another plan that was joined to one of this
    // plan loses that link too.
    executarNoPlano(c, QStringLiteral("delete from ITPLANOINTERVAG where ID_Item in (select ID_Item from ITPLANOINTERVSM where PLANO = :Plano)"
                                 " or ID_ItemAgregado in (select ID_Item from ITPLANOINTERVSM where PLANO = :Plano)"),
               plano);
    executarNoPlano(c, QStringLiteral("delete from ITPLANOINTERVSM where PLANO = :Plano"), plano);
    executarNoPlano(c, QStringLiteral("delete from PLANOINTERVMOD where NUMERO = :Plano"), plano);
    t.commit();
}

// The dataset members are destroyed after this body but before the QWidget base, which would
// normally delete the children. Left to the base, the grids and editors would still be alive with
// data sources that are already gone.
TPlanoIntervencao::~TPlanoIntervencao()
{
    // the grids go before the datasets they show
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}
