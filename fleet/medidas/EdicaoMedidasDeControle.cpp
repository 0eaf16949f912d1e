/*
 * Edits the control-measure rows of one place at a time. A code typed in edtLocal, or picked in
 * the combo linked to it, reaches AbrirLocal, which posts any row still in edit and reopens
 * TabelaEdicao for that place. The private local_ holds the place now open, and the beforePost
 * handler stamps it on each row, so it must change after the pending post and not before. OK posts
 * and closes; other ways of closing ask before a row in edit is dropped.
 */
#include "fleet/medidas/EdicaoMedidasDeControle.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The active check comes first, so a closed dataset counts as not in edit. AbrirLocal, btnOKClick
// and FormCloseQuery all decide by this test whether there is a row to post or to ask about.
bool EmEdicao(const db::Dataset &d)
{
    return d.isActive() && (d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert);
}

}

TEdicaoMedidasDeControle::TEdicaoMedidasDeControle(QWidget *dono, std::unique_ptr<TSolicitante> solicitante)
    : TEdicaoBase(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("EdicaoMedidasDeControle"));
    setWindowTitle(QStringLiteral("EdicaoMedidasDeControle"));
    for (db::Dataset *d : {&qryLocais, &qryRiscos, &TabelaEdicao})
        if (ModuloDados)
            d->setConnection(&ModuloDados->Empresa);
    AdicionarComponente(qryLocais);
    AdicionarComponente(qryRiscos);
    // each row is written as it is posted
    TabelaEdicao.setLockType(db::LockType::Optimistic);
    qryLocais.setLockType(db::LockType::ReadOnly);
    qryRiscos.setLockType(db::LockType::ReadOnly);
    qryLocais.setSql(QStringLiteral("select * from local"));
    qryRiscos.setSql(QStringLiteral("select * from RiscosSM"));
    TabelaEdicao.setSql(QStringLiteral("select * from MedidasDeControle where local=:Local"));
    TabelaEdicao.setCommandTimeout(0);
    // the risk shown by its description; the row keeps its key
    db::Field &descricao = TabelaEdicao.addField(QStringLiteral("DescricaoRisco"), db::FieldType::String, 200);
    // A row with Risco = 7 shows the Descrição of the RiscosSM row whose Id is 7.
    descricao.setKind(db::FieldKind::Lookup);
    descricao.keyFields = QStringLiteral("Risco");
    descricao.lookupDataset = &qryRiscos;
    descricao.lookupKeyFields = QStringLiteral("Id");
    descricao.lookupResultField = QString::fromUtf8("Descrição");
    // New rows get their place here, as the grid has no column for it. With local_ empty the field
    // is left as it was.
    TabelaEdicao.beforePost.chain([this](db::Dataset &d) {
        if (!local_.isEmpty())
            d.fieldByName(QStringLiteral("Local")).setValue(local_);
    });

    QVBoxLayout *raiz = AreaCliente();
    auto *topo = new QHBoxLayout;
    edtLocal = new TEdicao(this);
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    edtLocal->setMaxLength(3);
    edtLocal->setMaximumWidth(60);
    auto *rotulo = new QLabel(QStringLiteral("Local"), this);
    rotulo->setBuddy(edtLocal);
    cbxLocal = new TDBEdicaoPesquisa(this);
    cbxLocal->setObjectName(QStringLiteral("cbxLocal"));
    cbxLocal->LookupField = QStringLiteral("LOCAL");
    cbxLocal->Selected = {QStringLiteral("DESCLOC\t45\tDescrição"), QStringLiteral("LOCAL\t3\tLocal")};
    cbxLocal->CanBeBlank = true;
    cbxLocal->setMinimumWidth(240);
    topo->addWidget(rotulo);
    topo->addWidget(edtLocal);
    topo->addWidget(cbxLocal, 1);
    raiz->addLayout(topo);

    cbxRisco = new TDBEdicaoPesquisa(this);
    cbxRisco->setObjectName(QStringLiteral("cbxRisco"));
    cbxRisco->hide();
    cbxRisco->DefinirDataSource(&dtsTabelaEdicao);
    cbxRisco->DefinirDataField(QStringLiteral("Risco"));
    cbxRisco->LookupField = QStringLiteral("Id");
    cbxRisco->Selected = {QString::fromUtf8("Descrição\t200\tDescrição")};
    grdMedidas = new TGradeEdicao(this);
    grdMedidas->setObjectName(QStringLiteral("grdMedidas"));
    grdMedidas->setSelected({QStringLiteral("DescricaoRisco\t60\tRisco")});
    // The hidden cbxRisco is named here by its object name as the editor of the description
    // column. It is bound to Risco and looks up by Id, so picking a description stores the key.
    grdMedidas->setControlType({QStringLiteral("DescricaoRisco;CustomEdit;cbxRisco;F")});
    grdMedidas->setDataSource(&dtsTabelaEdicao);
    raiz->addWidget(grdMedidas, 1);

    // the base's buttons with this window's own handlers: no record to find, apply or delete
    btnLocalizar->hide();
    btnAplicar->hide();
    btnExcluir->hide();
    btnIncluir->setText(QStringLiteral("Outro Local"));
    // This removes every clicked connection from these buttons to this window, so it must run
    // before the connects below, or it would remove those too. Without it a click would also run
    // the base's handler.
    for (QPushButton *b : {btnOK, btnCancelar, btnIncluir})
        disconnect(b, &QPushButton::clicked, this, nullptr);
    resize(560, 380);

    connect(btnOK, &QPushButton::clicked, this, Protegido(this, QStringLiteral("TEdicaoMedidasDeControle::btnOKClick"), [this] { btnOKClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
    connect(btnIncluir, &QPushButton::clicked, this,
            Protegido(this, QStringLiteral("TEdicaoMedidasDeControle::btnIncluirClick"), [this] { btnIncluirClick(); }));
    // a double Escape would start a new record: here it would leave an empty row in the list
    TratarEsc = false;
    // textChanged also fires when code changes the text, so the clear() in btnIncluirClick reaches
    // AbrirLocal as typing does.
    connect(edtLocal, &QLineEdit::textChanged, this,
            Protegido(this, QStringLiteral("TEdicaoMedidasDeControle::edtLocalChange"), [this] { AbrirLocal(edtLocal->text()); }));

    InicializarCustomizacao();
    if (ModuloDados) {
        qryLocais.open();
        qryRiscos.open();
        cbxLocal->DefinirLookupTable(&qryLocais);
        cbxRisco->DefinirLookupTable(&qryRiscos);
    }
    cbxLocal->DefinirLinkEdit(edtLocal);
    edtLocal->DefinirLinkCombo(cbxLocal);
    edtLocal->Loaded();
    cbxLocal->Loaded();
    cbxRisco->Loaded();
    cbxLocal->setCurrentIndex(-1);
    // local_ is already empty here, but the table is not yet active, so AbrirLocal does not take
    // its early return and the grid starts with an open dataset.
    if (ModuloDados)
        AbrirLocal(QString());
    // the keys reach the window first, as in every record editor
    for (QWidget *w : findChildren<QWidget *>())
        ConectarControle(w);
}

// Direct children are enough, because each deletes its own; a recursive list would still hold
// pointers to widgets already deleted with their parents.
TEdicaoMedidasDeControle::~TEdicaoMedidasDeControle()
{
    // the controls point at the lists, which die before the base's members
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void TEdicaoMedidasDeControle::showEvent(QShowEvent *evento)
{
    TEdicaoBase::showEvent(evento);
    edtLocal->setFocus();
}

// Runs at every keystroke: typing "012" opens the list for "0", "01" and "012", and a pending row
// is posted at the first of them. Blanks around the code are ignored, so a trailing space reopens
// nothing. If the post throws, local_ and the open list stay as they were.
void TEdicaoMedidasDeControle::AbrirLocal(const QString &local)
{
    const QString codigo = local.trimmed();
    if (TabelaEdicao.isActive() && codigo == local_)
        return;
    // the row typed for the place left is kept, or the change stops here
    if (EmEdicao(TabelaEdicao))
        TabelaEdicao.post();
    TabelaEdicao.close();
    local_ = codigo;
    TabelaEdicao.paramByName(QStringLiteral("Local")).setValue(codigo);
    TabelaEdicao.open();
}

// A post that throws skips close(), so the window stays with the row. After a good post the row is
// no longer in edit and FormCloseQuery has nothing to ask.
void TEdicaoMedidasDeControle::btnOKClick()
{
    if (EmEdicao(TabelaEdicao))
        TabelaEdicao.post();
    close();
}

void TEdicaoMedidasDeControle::FormCloseQuery(bool &podeFechar)
{
    // not the base's: it would drop the row in edit before the question
    TJanela::FormCloseQuery(podeFechar);
    if (!podeFechar || !EmEdicao(TabelaEdicao))
        return;
    // Any answer but yes keeps the window open and the row in edit; the second button is the
    // default, so a hasty Enter loses nothing.
    if (Perguntar(QString::fromUtf8("Quer perder o lançamento em edição?"), pbSimNao | pbSegundoBotaoPadrao) != rpSim) {
        podeFechar = false;
        return;
    }
    TabelaEdicao.cancel();
}

void TEdicaoMedidasDeControle::btnIncluirClick()
{
    // Emptying the code triggers AbrirLocal through textChanged, which posts a row in edit before
    // leaving its place.
    edtLocal->clear();
    cbxLocal->setCurrentIndex(-1);
    cbxLocal->setEditText({});
    edtLocal->setFocus();
}

void AbrirEdicaoMedidasDeControle(std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TEdicaoMedidasDeControle(ui::mainWindow(), std::move(solicitante)));
}
