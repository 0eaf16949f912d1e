/*
 * Builds and runs the editing window for one subassembly record and its movement history. The
 * constructor sets up the queries, binds the fields to the record's data source and hooks the
 * dataset events; the base class calls back through the overrides for the mode, the duplicate
 * check and the first history row. The durability label follows the record's unit: scrolling, a
 * change of mode and leaving the unit combo lead to the same refresh. History rows and duplicate
 * checks are delegated to the free functions of the history unit. A window is opened by
 * constructing it, setting its mode and then showing it.
 */
#include "fleet/subconjuntos/EdicaoSubConjunto.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "fleet/subconjuntos/HistoricoDoSubconjunto.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// The units a subassembly counts in, as the reports name them.
const QStringList kUnidades{QStringLiteral("Hora\tH"), QStringLiteral("Km\tK"), QStringLiteral("Dias\tD")};
// Plain names with no tab part, unlike the units above: they go to the history grid as they stand.
const QStringList kOperacoes{QStringLiteral("Estoque"), QString::fromUtf8("Veículo"), QStringLiteral("Conserto"), QStringLiteral("Sucata"),
                             QStringLiteral("Baixado")};

}

// Turns the stored unit code into its name by matching the part after the tab, whatever the case:
// " k " is trimmed, matches "Km\tK" and gives "Durabilidade (Km)". A blank unit gives the bare
// word, with no brackets.
QString TEdicaoSubConjunto::TextoDaDurabilidade(const QString &unidade)
{
    const QString u = unidade.trimmed();
    if (u.isEmpty())
        return QStringLiteral("Durabilidade");
    // Starting from the code itself means an unlisted unit is still shown: "X" gives "Durabilidade
    // (X)".
    QString texto = u;
    for (const QString &item : kUnidades)
        if (item.section(u'\t', 1).compare(u, Qt::CaseInsensitive) == 0)
            texto = item.section(u'\t', 0, 0);
    return QStringLiteral("Durabilidade (") + texto + u')';
}

// Order matters here: queries and the lookup field first, then the controls that refer to them,
// then the history grid whose columns name the lookup, and last the scroll hook, which writes to a
// label that must exist by then.
TEdicaoSubConjunto::TEdicaoSubConjunto(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoDeUnidade(dono, std::move(solicitante), QStringLiteral("qrySubconjuntoHis"), QStringLiteral("ID_SUBCONJ"), 9)
{
    setObjectName(QStringLiteral("EdicaoSubConjunto"));
    setWindowTitle(QStringLiteral("Subconjunto: Edição"));
    // With no data module the window is still built, but these five lists get no connection here.
    if (ModuloDados)
        for (db::Dataset *d : {&qryEquipamento, &qryCompartimento, &qryModelo, &qryLocal, &qryTabSer})
            d->setConnection(&ModuloDados->Empresa);
    TabelaEdicao.setSql(QStringList{QStringLiteral("select * from Subconjsm"), QStringLiteral("where Id_Subconj=:CHAVE")});
    qryEquipamento.setLockType(db::LockType::ReadOnly);
    // The outer join keeps equipment whose vehicle has no match; it is listed with an empty
    // description, so its prefix can still be chosen.
    qryEquipamento.setSql(QString::fromUtf8("select EQUIPSM.Prefixo, Veículo.Descrição from EQUIPSM left outer join Veículo on Veículo.Veículo = EQUIPSM.Veículo "
                                            "order by Veículo.Descrição"));
    qryCompartimento.setLockType(db::LockType::ReadOnly);
    // Compartments of another Tipo are not offered in the combo, though a record may already hold
    // the code of one.
    qryCompartimento.setSql(QStringLiteral("select DESCRICAO, CODIGO from COMPARTSM where Tipo='Controlado' order by Descricao"));
    qryModelo.setLockType(db::LockType::ReadOnly);
    qryModelo.setSql(QStringLiteral("select DESCRICAO, CODIGO from MODELOSUBCONJSM order by Descricao"));
    qryLocal.setLockType(db::LockType::ReadOnly);
    qryLocal.setSql(QStringLiteral("select descloc,local from local order by filial,descloc"));
    qryTabSer.setLockType(db::LockType::ReadOnly);
    // A null INATIVO counts as 'N', so services that never had the flag filled in stay in the
    // list.
    qryTabSer.setSql(QStringLiteral("select CODIGO, DESCRICAO from TABSER where COALESCE(INATIVO,'N')='N' order by DESCRICAO"));

    // the history's "Descrição": the vehicle of the row's equipment
    db::Field &descricao = qrySubconjuntoHis.addField(QString::fromUtf8("Descrição"), db::FieldType::String, 40);
    // This column does not come from SubconjHis: the row's EQUIPAMENTO is looked up as Prefixo in
    // qryEquipamento and that row's Descrição is shown. Renaming either column in the equipment
    // query breaks the history grid as well as the combo.
    descricao.setKind(db::FieldKind::Lookup);
    descricao.keyFields = QStringLiteral("EQUIPAMENTO");
    descricao.lookupDataset = &qryEquipamento;
    descricao.lookupKeyFields = QStringLiteral("Prefixo");
    descricao.lookupResultField = QString::fromUtf8("Descrição");
    qrySubconjuntoHis.setSql(QStringList{QStringLiteral("select * from SubconjHis"), QStringLiteral("where ID_Subconj=:ID_Subconj"),
                                         QStringLiteral("order by data desc")});
    // Ties each history row to the subassembly being edited, just before it is stored. While the
    // record has no key yet the row is left as it is, so a null is not copied over it.
    qrySubconjuntoHis.beforePost.set([this](db::Dataset &d) {
        if (!TabelaEdicao.fieldByName(QStringLiteral("ID_SUBCONJ")).isNull())
            d.fieldByName(QStringLiteral("ID_SUBCONJ")).setValue(TabelaEdicao.fieldByName(QStringLiteral("ID_SUBCONJ")).value());
    });
    // One handler for the three ways a history row can change; merely moving through the rows
    // leaves the flag alone.
    const auto alterado = [this](db::Dataset &) { HistoricoAlterado = true; };
    qrySubconjuntoHis.afterInsert.chain(alterado);
    qrySubconjuntoHis.afterEdit.chain(alterado);
    qrySubconjuntoHis.afterDelete.chain(alterado);
    // Columns are renamed for the search list, and the alias Id is the one edtId searches by
    // below, so the two must change together. The brackets are needed because [Un.] contains a
    // dot. The status is computed by a database function for each row.
    DataSetLocalizacao->setSql(QString::fromUtf8(
        "select CODIGO as Código,ID_SUBCONJ as Id,Equipamento,Serie,MARCACUM as Acumulado,OBS as Observação,Compartimento,AcumuladoUnid as [Un.],"
        "LocalDeEstoque as Local,dbo.ObterStatusSubconj(ID_SUBCONJ) as Situação from SUBCONJSM"));

    auto *campos = new QFormLayout;
    edtId = new TDBChave(this);
    edtId->setObjectName(QStringLiteral("edtId"));
    edtId->setStyleSheet(QStringLiteral("color: red"));
    edtId->setMaximumWidth(100);
    edtId->DefinirDataSource(&dtsTabelaEdicao);
    // the lookup's key column
    edtId->SearchField = QStringLiteral("Id");
    campos->addRow(QStringLiteral("Identificador"), edtId);
    edtCodigo = Edicao("edtCodigo", "CODIGO");
    edtCodigo->setMaxLength(10);
    campos->addRow(QString::fromUtf8("Código"), edtCodigo);
    edtSerie = Edicao("edtSerie", "SERIE");
    campos->addRow(QString::fromUtf8("Nº de série"), edtSerie);
    edtAcumulado = Edicao("edtAcumulado", "MARCACUM");
    campos->addRow(QStringLiteral("Acumulado"), edtAcumulado);
    // The edit and the combo beside it are bound to the same column: one takes the code typed
    // directly, the other finds it by description. The same pairing is used for equipment, model,
    // place and service.
    edtCompartimento = Edicao("edtCompartimento", "COMPARTIMENTO");
    cbxCompartimento = Pesquisa("cbxCompartimento", "COMPARTIMENTO", qryCompartimento, "CODIGO",
                                {QString::fromUtf8("DESCRICAO\t30\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")});
    campos->addRow(QStringLiteral("Compartimento"), Par(edtCompartimento, cbxCompartimento));
    edtEquipamento = Edicao("edtEquipamento", "EQUIPAMENTO");
    cbxEquipamento = Pesquisa("cbxEquipamento", "EQUIPAMENTO", qryEquipamento, "Prefixo",
                              {QString::fromUtf8("Descrição\t40\tDescrição"), QStringLiteral("Prefixo\t10\tPrefixo")});
    campos->addRow(QStringLiteral("Equipamento"), Par(edtEquipamento, cbxEquipamento));
    edtModelo = Edicao("edtModelo", "MODELO");
    cbxModelo = Pesquisa("cbxModelo", "MODELO", qryModelo, "CODIGO",
                         {QString::fromUtf8("DESCRICAO\t30\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")});
    // The caption is written as a link because a plain label has no click: activating the link is
    // what raises linkActivated and opens the model table.
    lblModelo = new QLabel(QStringLiteral("<a href=\"modelo\">&amp;Modelo</a>"), this);
    lblModelo->setObjectName(QStringLiteral("lblModelo"));
    lblModelo->setBuddy(edtModelo);
    connect(lblModelo, &QLabel::linkActivated, this, Protegido(this, QStringLiteral("TEdicaoSubConjunto::lblModeloClick"), [this] { lblModeloClick(); }));
    campos->addRow(lblModelo, Par(edtModelo, cbxModelo));
    edtUnidadedomedidor = new TwwDBComboBox(this);
    edtUnidadedomedidor->setObjectName(QStringLiteral("edtUnidadedomedidor"));
    // Not editable, so the unit can be picked from the list but not typed.
    edtUnidadedomedidor->setEditable(false);
    edtUnidadedomedidor->DefinirItens(kUnidades);
    edtUnidadedomedidor->DefinirDataSource(&dtsTabelaEdicao);
    edtUnidadedomedidor->DefinirDataField(QStringLiteral("AcumuladoUnid"));
    // Focus leaving the combo is caught in eventFilter, which refreshes the durability label.
    edtUnidadedomedidor->installEventFilter(this);
    campos->addRow(QStringLiteral("Unidade"), edtUnidadedomedidor);
    edtObs = Edicao("edtObs", "OBS");
    campos->addRow(QString::fromUtf8("Observação"), edtObs);
    edtLocal = Edicao("edtLocal", "LocalDeEstoque");
    cbxLocal = Pesquisa("cbxLocal", "LocalDeEstoque", qryLocal, "local",
                        {QString::fromUtf8("descloc\t30\tDescrição"), QStringLiteral("local\t3\tLocal")});
    campos->addRow(QStringLiteral("Local"), Par(edtLocal, cbxLocal));
    edtDurabilidade = Edicao("edtDurabilidade", "ParametroDurabilidade");
    lblDurabilidade = new QLabel(QStringLiteral("Durabilidade"), this);
    lblDurabilidade->setObjectName(QStringLiteral("lblDurabilidade"));
    lblDurabilidade->setBuddy(edtDurabilidade);
    campos->addRow(lblDurabilidade, edtDurabilidade);
    edtServico = Edicao("edtServico", "ServicoPreventivo");
    cbxServico = Pesquisa("cbxServico", "ServicoPreventivo", qryTabSer, "CODIGO",
                          {QString::fromUtf8("DESCRICAO\t40\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")});
    campos->addRow(QString::fromUtf8("Serviço preventivo"), Par(edtServico, cbxServico));
    AreaCliente()->addLayout(campos);

    Listas({&qryEquipamento, &qryCompartimento, &qryModelo, &qryLocal, &qryTabSer}, {cbxCompartimento, cbxEquipamento, cbxModelo, cbxLocal, cbxServico});
    // Each column is written as field, width and title, separated by tabs. "Descrição" must keep
    // the name of the lookup field added to the dataset above, as the table has no such column of
    // its own.
    MontarHistorico(QStringLiteral("grdSubconjuntoHis"), kOperacoes,
                    {QStringLiteral("Data\t16\tData"), QString::fromUtf8("Operação\t10\tOperação"), QStringLiteral("EQUIPAMENTO\t10\tEquipamento"),
                     QString::fromUtf8("Descrição\t25\tDescrição\tT"), QStringLiteral("Acumulado\t10\tAcumulado"), QStringLiteral("Medidor\t10\tMedidor"),
                     QStringLiteral("ID_DOCPAGIT\t8\tCompra"), QStringLiteral("PEDIDO\t10\tPedido"), QStringLiteral("NF\t10\tNF"),
                     QStringLiteral("OSE\t10\tOSE"), QStringLiteral("ID_DOCRECIT\t8\tVenda"), QStringLiteral("ID_ITOSINTERNA\t8\tOS"),
                     QStringLiteral("ID_PEDIDOIT\t8\tPedido"), QString::fromUtf8("Histórico\t40\tHistórico")},
                    {QStringLiteral("ID_DOCRECIT"), QStringLiteral("ID_DOCPAGIT"), QStringLiteral("ID_PEDIDOIT")},
                    {QStringLiteral("PEDIDO"), QStringLiteral("NF"), QStringLiteral("OSE")});
    resize(720, 560);

    // Another record may count in another unit, so the label is refreshed on each move.
    TabelaEdicao.afterScroll.chain([this](db::Dataset &) { AtualizarDurabilidade(); });
    for (TDBEdicao *e : {edtCodigo, edtSerie, edtAcumulado, edtObs, edtDurabilidade, edtCompartimento, edtEquipamento, edtModelo, edtLocal, edtServico})
        e->Loaded();
    for (TDBEdicaoPesquisa *c : {cbxCompartimento, cbxEquipamento, cbxModelo, cbxLocal, cbxServico})
        c->Loaded();
    btnOK->hide();
    btnCancelar->hide();
}

// Only the "Edição" mode gets the low window; the width is kept as it was. Other modes keep the
// size set by the constructor.
void TEdicaoSubConjunto::AjustarModo()
{
    if (Modo() == QString::fromUtf8("Edição"))
        resize(width(), 195);
}

void TEdicaoSubConjunto::AtualizarDurabilidade()
{
    // Reads the unit from the dataset, not from the combo. A closed table or an absent field
    // counts as a blank unit, so this can run before a record is loaded.
    const db::Field *u = TabelaEdicao.isActive() ? TabelaEdicao.findField(QStringLiteral("AcumuladoUnid")) : nullptr;
    lblDurabilidade->setText(TextoDaDurabilidade(u ? u->asString() : QString()));
}

void TEdicaoSubConjunto::edtUnidadedomedidorExit()
{
    AtualizarDurabilidade();
}

// Lets the operator edit the table of models without leaving the record, then refreshes the combo
// if the editor reports a selection.
void TEdicaoSubConjunto::lblModeloClick()
{
    // One editor serves all windows of this class: it is made on the first click and reused
    // afterwards. Its parent is the main window, so closing this one does not destroy it.
    static TEdicaoTabelaEmGrid *editor = nullptr;
    if (!editor)
        editor = new TEdicaoTabelaEmGrid(ui::mainWindow());
    editor->Encerrar();
    if (editor->Selecionar(QStringLiteral("MODELOSUBCONJSM"), edtModelo, QStringLiteral("Modelo: Edição"), QStringLiteral("CODIGO"))) {
        // The query has to be reopened before the combo is refilled, or the combo would be loaded
        // from the rows read before the table was edited.
        qryModelo.close();
        qryModelo.open();
        cbxModelo->CarregarLista();
    }
}

bool TEdicaoSubConjunto::eventFilter(QObject *objeto, QEvent *evento)
{
    // The handler runs under the protected call because an exception must not escape from Qt's
    // event delivery. The event is not consumed: it still goes on to the base class.
    if (objeto == edtUnidadedomedidor && evento->type() == QEvent::FocusOut)
        ExecutarProtegido(this, QStringLiteral("TEdicaoSubConjunto::edtUnidadedomedidorExit"), [this] { edtUnidadedomedidorExit(); });
    return TEdicaoDeUnidade::eventFilter(objeto, evento);
}

bool TEdicaoSubConjunto::ExisteOutro(db::Connection &conexao, const QString &codigo, const QVariant &id)
{
    // The id may be null for a record not yet stored; the called function then compares the code
    // with all rows.
    return ExisteOutroSubconjunto(conexao, codigo, id);
}

bool TEdicaoSubConjunto::TemHistorico(db::Connection &conexao, const QVariant &id)
{
    // The leading :: is essential. Without it the name would resolve to this member, the int would
    // convert to QVariant, and the method would call itself without end.
    return ::TemHistorico(conexao, id.toInt());
}

// Writes the first history row of a subassembly typed in by hand, from the current record's
// values. The key comes from the parameter and not from the record. No date is set, so the row
// gets the server's time, and a blank status is stored as null.
void TEdicaoSubConjunto::RegistrarInclusaoManual(db::Connection &c, const QVariant &id)
{
    TEventoDoSubconjunto e;
    e.subconjunto = id.toInt();
    e.operacao = TabelaEdicao.fieldByName(QString::fromUtf8("Situação")).asString().trimmed();
    e.equipamento = TabelaEdicao.fieldByName(QStringLiteral("EQUIPAMENTO")).asString();
    e.historico = QString::fromUtf8("Inclusão manual");
    e.acumulado = TabelaEdicao.fieldByName(QStringLiteral("MARCACUM")).value();
    RegistrarEventoDoSubconjunto(c, e);
}

void AbrirEdicaoSubConjunto(const QString &modo, std::unique_ptr<TSolicitante> solicitante)
{
    // The main window is the parent and so owns the window. The mode is set before showing, so
    // that the window appears already sized and labelled for it.
    auto *janela = new TEdicaoSubConjunto(ui::mainWindow(), std::move(solicitante));
    janela->DefinirModo(modo);
    MostrarForm(janela);
}
