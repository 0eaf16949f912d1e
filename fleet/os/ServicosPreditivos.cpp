/*
 * Edits the predictive services of one equipment in a grid, filtered by whether an order has
 * already taken them. The equipment is chosen by code or by description; the two fields are kept
 * in step, and either one then leads to AtualizarServicos, which reopens the subassembly lists and
 * the service query for that code. Rows store only keys, while the grid shows texts through lookup
 * fields and edits the keys through hidden combos. Choosing a service fills in the meter reading
 * of the row's date, and each posted row receives the equipment from the edit field.
 */
#include "fleet/os/ServicosPreditivos.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "fleet/Veiculo.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Ends in an open "order by" because the two subassembly lists differ only in the column appended
// to it.
const QString kSubconjuntos = QString::fromUtf8(
    "select COMPARTSM.DESCRICAO,SUBCONJSM.CODIGO,SUBCONJSM.COMPARTIMENTO,SUBCONJSM.id_subconj from subconjsm "
    "INNER JOIN COMPARTSM ON COMPARTSM.CODIGO=SUBCONJSM.COMPARTIMENTO where SUBCONJSM.EQUIPAMENTO=:EQUIPAMENTO order by ");

// Adds a field that is shown but not stored: the value of chave in d is looked up in chaveDaTabela
// of tabela, and resultado is displayed. The field keeps a pointer to tabela, which must therefore
// outlive d.
db::Field &Pesquisa(db::Dataset &d, const char *nome, int tamanho, const char *chave, db::Dataset &tabela, const char *chaveDaTabela, const char *resultado)
{
    db::Field &f = d.addField(QString::fromUtf8(nome), db::FieldType::String, tamanho);
    f.setKind(db::FieldKind::Lookup);
    f.keyFields = QString::fromUtf8(chave);
    f.lookupDataset = &tabela;
    f.lookupKeyFields = QString::fromUtf8(chaveDaTabela);
    f.lookupResultField = QString::fromUtf8(resultado);
    return f;
}

}

// The text returned becomes the middle line of the service query, between its where and order by
// lines, so it has to start with "and" or be empty.
QString TEdicaoServicoPreditivo::CondicaoDoMostrar(int mostrar)
{
    switch (mostrar) {
    case Pendentes:
        return QStringLiteral("and NUMOS is null");
    case LancadosEmOS:
        return QStringLiteral("and NUMOS is not null");
    default:
        return {};
    }
}

TEdicaoServicoPreditivo::TEdicaoServicoPreditivo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoServicoPreditivo"));
    setWindowTitle(QString::fromUtf8("Serviços preditivos"));
    // the window's own meter service, apart from the program's
    veiculo_ = new TVeiculo(this, ModuloDados ? &ModuloDados->Empresa : nullptr);
    // The lists only feed choices and lookups, so they are opened read-only; qrySvPend alone is
    // edited and gets its optimistic lock below.
    for (db::Dataset *d : {&qrySvPend, &qryEquipamentos, &qryDescricoes, &qryServicos, &qryIntMan, &qrySubconjuntosPorDescricao, &qrySubconjuntosPorCodigo}) {
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
        if (d != &qrySvPend)
            d->setLockType(db::LockType::ReadOnly);
    }
    // The same active equipment is read twice, by code for the completer and by description for
    // the combo.
    qryEquipamentos.setSql(QString::fromUtf8("select EQUIPSM.PREFIXO from equipsm inner join veículo on veículo.veículo=equipsm.veículo "
                                             "where Veículo.Situação='Ativo' order by EQUIPSM.PREFIXO"));
    qryDescricoes.setSql(QString::fromUtf8("select Veículo.Descrição, EQUIPSM.Prefixo from equipsm inner join veículo on veículo.veículo=equipsm.veículo "
                                           "where Veículo.Situação='Ativo' order by Veículo.Descrição"));
    qryServicos.setSql(QStringLiteral("select DESCRICAO,CODIGO,TIPO from TABSER WHERE COALESCE(TABSER.INATIVO,'N') = 'N' order by DESCRICAO"));
    qryIntMan.setSql(QString::fromUtf8("select Descrição,Tipo,Compartimento,Ordem from IntMan order by Descrição"));
    qrySubconjuntosPorDescricao.setSql(kSubconjuntos + QStringLiteral("COMPARTSM.DESCRICAO"));
    qrySubconjuntosPorCodigo.setSql(kSubconjuntos + QStringLiteral("SUBCONJSM.CODIGO"));
    qrySvPend.setLockType(db::LockType::Optimistic);
    // The three list entries matter: AtualizarServicos replaces the entry at index 1 when the
    // filter changes, so the condition must stay in that position.
    qrySvPend.setSql(QStringList{QStringLiteral("select * from SvPend where Equipamento=:Equipamento"), CondicaoDoMostrar(Pendentes),
                                 QStringLiteral("order by Data desc")});
    // Type is keyed by the Ordem column of IntMan, and both subassembly fields use the same
    // Subconjunto key, each through its own list.
    Pesquisa(qrySvPend, "DescricaoServico", 40, "Serviço", qryServicos, "CODIGO", "DESCRICAO");
    Pesquisa(qrySvPend, "DescricaoTipo", 30, "Tipo", qryIntMan, "Ordem", "Descrição");
    Pesquisa(qrySvPend, "CodigoSub", 10, "Subconjunto", qrySubconjuntosPorCodigo, "id_subconj", "CODIGO");
    Pesquisa(qrySvPend, "DescricaoSub", 30, "Subconjunto", qrySubconjuntosPorDescricao, "id_subconj", "DESCRICAO");
    // The grid has no equipment column, so a new row gets its equipment here, just before it is
    // written.
    qrySvPend.beforePost.set([this](db::Dataset &d) {
        d.fieldByName(QStringLiteral("Equipamento")).setValue(edtEquipamento->text().trimmed());
    });
    // The handlers are attached once the query is open and its columns can be found; a missing
    // column is skipped.
    qrySvPend.afterOpen.chain([this](db::Dataset &d) {
        if (db::Field *f = d.findField(QString::fromUtf8("Serviço")))
            f->onChange.chain([this](db::Field &) { ServicoAlterado(); });
        // NUMOS ties the row to the order that took it, so it can be seen in the grid but not
        // typed.
        if (db::Field *f = d.findField(QStringLiteral("NUMOS")))
            f->setReadOnly(true);
    });

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Equipamento"), this);
    edtEquipamento = new QLineEdit(this);
    edtEquipamento->setObjectName(QStringLiteral("edtEquipamento"));
    edtEquipamento->setMaximumWidth(110);
    rotulo->setBuddy(edtEquipamento);
    cbxDescricao = new QComboBox(this);
    cbxDescricao->setObjectName(QStringLiteral("cbxDescricao"));
    cbxDescricao->setEditable(true);
    cbxDescricao->setInsertPolicy(QComboBox::NoInsert);
    topo->addWidget(rotulo);
    topo->addWidget(edtEquipamento);
    topo->addWidget(cbxDescricao, 1);
    raiz->addLayout(topo);
    auto *mostrar = new QGroupBox(QStringLiteral("Mostrar"), this);
    mostrar->setObjectName(QStringLiteral("rgpMostrar"));
    auto *m = new QHBoxLayout(mostrar);
    rgpMostrar = new QButtonGroup(this);
    rbtPendentes = new QRadioButton(QStringLiteral("Apenas os &pendentes"), mostrar);
    rbtLancados = new QRadioButton(QStringLiteral("Os lançados em &OS"), mostrar);
    rbtTodos = new QRadioButton(QStringLiteral("&Todos"), mostrar);
    // The ids 0, 1 and 2 are what CondicaoDoMostrar receives as mostrar, so the button order must
    // match its constants.
    int i = 0;
    for (QRadioButton *r : {rbtPendentes, rbtLancados, rbtTodos}) {
        rgpMostrar->addButton(r, i++);
        m->addWidget(r);
    }
    rbtPendentes->setChecked(true);
    raiz->addWidget(mostrar);

    // Makes a combo bound to the stored key column, not to the text column it appears under. It
    // starts hidden because the grid uses it as a cell editor, and a blank choice is allowed.
    const auto combo = [this](const char *nome, const char *campo, db::Dataset &lista, const char *chave, QStringList colunas) {
        auto *c = new TDBEdicaoPesquisa(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->hide();
        c->DefinirDataSource(&dtsSvPend);
        c->DefinirDataField(QString::fromUtf8(campo));
        c->LookupField = QString::fromUtf8(chave);
        c->Selected = colunas;
        c->CanBeBlank = true;
        c->DefinirLookupTable(&lista);
        return c;
    };
    cbxServico = combo("cbxServico", "Serviço", qryServicos, "CODIGO", {QString::fromUtf8("DESCRICAO\t40\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")});
    cbxTipo = combo("cbxTipo", "Tipo", qryIntMan, "Ordem", {QString::fromUtf8("Descrição\t30\tDescrição"), QStringLiteral("Ordem\t3\tTipo")});
    // Both subassembly combos write Subconjunto, so picking by code or by description sets the
    // same key.
    cbxCodigoSub = combo("cbxCodigoSub", "Subconjunto", qrySubconjuntosPorCodigo, "id_subconj",
                         {QString::fromUtf8("CODIGO\t10\tCódigo"), QString::fromUtf8("DESCRICAO\t30\tDescrição")});
    cbxDescricaoSub = combo("cbxDescricaoSub", "Subconjunto", qrySubconjuntosPorDescricao, "id_subconj",
                            {QString::fromUtf8("DESCRICAO\t30\tDescrição"), QString::fromUtf8("CODIGO\t10\tCódigo")});
    grdServicos = new TGradeEdicao(this);
    grdServicos->setObjectName(QStringLiteral("grdServicos"));
    // Each entry holds field name, width and title, parted by tabs. The title may differ from the
    // field: Marcação is shown as Solicitação.
    grdServicos->setSelected({QStringLiteral("Data\t10\tData"), QString::fromUtf8("Serviço\t10\tServiço"),
                              QString::fromUtf8("DescricaoServico\t30\tDescrição do serviço"), QStringLiteral("Obs\t30\tObservações"),
                              QStringLiteral("DescricaoTipo\t15\tTipo"), QStringLiteral("Subconjunto\t6\tSubconjunto"),
                              QString::fromUtf8("CodigoSub\t10\tCódigo do sub."), QString::fromUtf8("DescricaoSub\t20\tDescrição do sub."),
                              QString::fromUtf8("Marcação\t10\tSolicitação"), QString::fromUtf8("Execução\t10\tExecução"), QStringLiteral("NUMOS\t6\tOS")});
    // The third part of each entry repeats the object name passed to combo above; rename both
    // together.
    grdServicos->setControlType({QStringLiteral("DescricaoServico;CustomEdit;cbxServico;F"), QStringLiteral("DescricaoTipo;CustomEdit;cbxTipo;F"),
                                 QStringLiteral("CodigoSub;CustomEdit;cbxCodigoSub;F"), QStringLiteral("DescricaoSub;CustomEdit;cbxDescricaoSub;F")});
    grdServicos->setDataSource(&dtsSvPend);
    grdServicos->installEventFilter(this);
    raiz->addWidget(grdServicos, 1);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    raiz->addWidget(btnFechar, 0, Qt::AlignHCenter);
    resize(900, 480);

    edtEquipamento->installEventFilter(this);
    cbxDescricao->installEventFilter(this);
    connect(edtEquipamento, &QLineEdit::editingFinished, this, Protegido(this, QStringLiteral("TEdicaoServicoPreditivo::edtEquipamentoExit"), [this] {
                SincronizarDescricao();
                AtualizarServicos();
            }));
    // activated comes only from a choice by the user, so the index set by SincronizarDescricao
    // does not start a second refresh from here.
    connect(cbxDescricao, &QComboBox::activated, this, Protegido(this, QStringLiteral("TEdicaoServicoPreditivo::cbxDescricaoExit"), [this] {
                SincronizarCodigo();
                AtualizarServicos();
            }));
    connect(rgpMostrar, &QButtonGroup::idClicked, this, Protegido(this, QStringLiteral("TEdicaoServicoPreditivo::rgpMostrarClick"), [this] { AtualizarServicos(); }));
    connect(btnFechar, &QPushButton::clicked, this, [this] { close(); });

    InicializarCustomizacao();
    // Without the data module the window still opens, but with no lists and no rows.
    if (ModuloDados) {
        // The two subassembly lists are not opened here, since they need an equipment;
        // AtualizarServicos opens them.
        for (db::Dataset *d : {&qryEquipamentos, &qryDescricoes, &qryServicos, &qryIntMan})
            d->open();
        QStringList prefixos;
        for (qryEquipamentos.first(); !qryEquipamentos.eof(); qryEquipamentos.next())
            prefixos << qryEquipamentos.field(0).asString();
        auto *completar = new QCompleter(prefixos, edtEquipamento);
        completar->setCaseSensitivity(Qt::CaseInsensitive);
        edtEquipamento->setCompleter(completar);
        // The code travels as the item's data. SincronizarDescricao searches by it and
        // SincronizarCodigo reads it back.
        for (qryDescricoes.first(); !qryDescricoes.eof(); qryDescricoes.next())
            cbxDescricao->addItem(qryDescricoes.field(0).asString(), qryDescricoes.field(1).asString());
        // Qt selects the first item added to an empty combo, which would show an equipment nobody
        // chose.
        cbxDescricao->setCurrentIndex(-1);
        cbxServico->CarregarLista();
        cbxTipo->CarregarLista();
        AtualizarServicos();
    }
}

// Takes the code as the truth and follows it with the description. MatchFixedString ignores case,
// so ab12 finds AB12; an empty or unknown code gives index -1 and clears the description, leaving
// the typed code alone.
void TEdicaoServicoPreditivo::SincronizarDescricao()
{
    const QString codigo = edtEquipamento->text().trimmed();
    const int i = codigo.isEmpty() ? -1 : cbxDescricao->findData(codigo, Qt::UserRole, Qt::MatchFixedString);
    const QString descricao = i >= 0 ? cbxDescricao->itemText(i) : QString();
    if (cbxDescricao->currentText() != descricao) {
        cbxDescricao->setCurrentIndex(i);
        cbxDescricao->setEditText(descricao);
    }
}

// The opposite direction: the selected item decides the code, and with no item selected the code
// is cleared.
void TEdicaoServicoPreditivo::SincronizarCodigo()
{
    const QString codigo = cbxDescricao->currentIndex() >= 0 ? cbxDescricao->currentData().toString() : QString();
    if (edtEquipamento->text() != codigo)
        edtEquipamento->setText(codigo);
}

// Reads everything again for the code now in the edit field. An empty code is not refused; it is
// passed on as the parameter value.
void TEdicaoServicoPreditivo::AtualizarServicos()
{
    if (!ModuloDados)
        return;
    TAmpulheta ampulheta;
    // The grid is detached while the query is closed and reopened, so it does not follow the
    // states in between. The guard attaches it again on every way out, including a raise from one
    // of the opens.
    grdServicos->setDataSource(nullptr);
    const auto religar = qScopeGuard([this] { grdServicos->setDataSource(&dtsSvPend); });
    const QString codigo = edtEquipamento->text().trimmed();
    // Opened before qrySvPend, whose CodigoSub and DescricaoSub fields take their texts from these
    // two lists.
    for (db::Dataset *d : {&qrySubconjuntosPorDescricao, &qrySubconjuntosPorCodigo}) {
        d->close();
        d->paramByName(QStringLiteral("EQUIPAMENTO")).setValue(codigo);
        d->open();
    }
    cbxCodigoSub->CarregarLista();
    cbxDescricaoSub->CarregarLista();
    qrySvPend.close();
    QStringList sql = qrySvPend.sql();
    // checkedId is -1 when no button is checked; that counts as 0, the first button.
    sql[1] = CondicaoDoMostrar(std::max(0, rgpMostrar->checkedId()));
    qrySvPend.setSql(sql);
    qrySvPend.paramByName(QStringLiteral("Equipamento")).setValue(codigo);
    qrySvPend.open();
}

// Runs on each change of Serviço. It needs a row being edited, a date to read the meter at and an
// empty Marcação: once a reading is there, choosing another service keeps it.
void TEdicaoServicoPreditivo::ServicoAlterado()
{
    // the reading when the service was asked for, unless one was typed
    if (lendoMarcacao_ || !qrySvPend.isEditing())
        return;
    db::Field &marcacao = qrySvPend.fieldByName(QString::fromUtf8("Marcação"));
    const db::Field &data = qrySvPend.fieldByName(QStringLiteral("Data"));
    if (!marcacao.isNull() || data.isNull())
        return;
    // Blocks a nested call while the reading is fetched and written; the rollback clears the flag
    // even when the meter service raises.
    const QScopedValueRollback lendo(lendoMarcacao_, true);
    // Selected anew each time, because the edit field may name another equipment than at the last
    // reading.
    veiculo_->SelecionarEquipamento(edtEquipamento->text().trimmed());
    marcacao.setValue(veiculo_->ObterMedidorNaData(data.value().toDateTime()));
}

bool TEdicaoServicoPreditivo::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Return
        && (objeto == edtEquipamento || objeto == cbxDescricao)) {
        // Enter in either names the equipment and goes to the grid
        ExecutarProtegido(this, QStringLiteral("TEdicaoServicoPreditivo::Enter"), [this, objeto] {
            if (objeto == edtEquipamento)
                SincronizarDescricao();
            else
                SincronizarCodigo();
            // Runs after the fields agree, since the query takes its code from edtEquipamento
            // whichever field Enter was pressed in.
            AtualizarServicos();
            grdServicos->setFocus();
        });
        // Stops the key here, so the field does not handle the same Enter again.
        return true;
    }
    if (objeto == cbxDescricao && evento->type() == QEvent::FocusOut)
        ExecutarProtegido(this, QStringLiteral("TEdicaoServicoPreditivo::cbxDescricaoExit"), [this] {
            // Text typed into the combo does not move its index, so the item is searched for on
            // leaving, ignoring case. Text that matches nothing gives -1, and SincronizarCodigo
            // then clears the equipment.
            const int i = cbxDescricao->findText(cbxDescricao->currentText(), Qt::MatchFixedString);
            if (i != cbxDescricao->currentIndex())
                cbxDescricao->setCurrentIndex(i);
            SincronizarCodigo();
            AtualizarServicos();
        });
    // Leaving the grid hands its open edit to GravarEdicaoGrade. Like the branch above, it does
    // not consume the event, which goes on to TJanela.
    if (objeto == grdServicos && evento->type() == QEvent::FocusOut)
        ExecutarProtegido(this, QStringLiteral("TEdicaoServicoPreditivo::grdServicosExit"), [this] { GravarEdicaoGrade(*grdServicos); });
    return TJanela::eventFilter(objeto, evento);
}

// The main window becomes the new window's dono, and ownership of solicitante passes to the
// window.
void AbrirEdicaoServicoPreditivo(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoServicoPreditivo(ui::mainWindow(), std::move(solicitante)));
}
