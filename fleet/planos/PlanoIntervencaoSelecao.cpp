/*
 * Lets the user pick which intervention plan of a model a TPlanoIntervencao frame shows, maintain
 * the variant plans, and copy a plan from another model. Both list windows share one query, in
 * which the basic plan is a row without a number, so plan 0 means basic throughout. The selection
 * window must be bound to its frame before it runs; confirming loads the chosen plan straight into
 * that frame. Creating or changing a plan goes through a small entry dialog, then a post, then a
 * reload of the list. Copying from another model always lands in the basic plan of the frame's
 * model.
 */
#include "fleet/planos/PlanoIntervencaoSelecao.h"

#include "fleet/planos/PlanoIntervencao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/reports/ServicosRelatorio.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Auto-default is switched off because QDialog would otherwise let Enter press whichever push
// button it picked; a window that wants a default button sets it itself.
QPushButton *botaoDoPlano(QWidget *dono, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, dono);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

// Blank text is stored as null, not as an empty string: "  " gives null and " 2020 " gives "2020".
QVariant textoDoPlanoOuNulo(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

}

// Builds the list for one model but doesn't open it: the caller sets the parameter Modelo and
// opens. Without ModuloDados the dataset gets its SQL but no connection, so callers test
// ModuloDados before opening.
void PrepararListaDePlanos(db::Dataset &lista)
{
    lista.setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        lista.setConnection(&ModuloDados->Empresa);
    // The first select makes the basic plan's row out of constants, so it's there even for a model
    // with no plans; its items are the ones whose PLANO is null. Sorting goes by column position,
    // first Ordem (1 for basic, 9 for variants), then Ano, Ambiente and Complemento. With variants
    // of 2021 and 2020 the rows are basic, 2020, 2021. A column inserted before Ordem would shift
    // these positions.
    lista.setSql(QStringList{
        QStringLiteral("select cast(null as int) as NUMERO, cast(null as varchar(4)) as Ano, cast(null as varchar(20)) as Ambiente,"),
        QString::fromUtf8("  cast('Básico' as varchar(50)) as Complemento, cast(:Modelo as varchar(10)) as Modelo, 1 as Ordem,"),
        QStringLiteral("  (select count(*) from ITPLANOINTERVSM where MODELO = :Modelo and PLANO is null) as Itens"),
        QStringLiteral("union all"),
        QStringLiteral("select P.NUMERO, P.Ano, P.Ambiente, P.Complemento, P.MODELO, 9,"),
        QStringLiteral("  (select count(*) from ITPLANOINTERVSM I where I.MODELO = P.MODELO and I.PLANO = P.NUMERO)"),
        QStringLiteral("from PLANOINTERVMOD P where P.MODELO = :Modelo"),
        QStringLiteral("order by 6, 2, 3, 4")});
}

TPlanoIntervencaoSelecao::TPlanoIntervencaoSelecao(QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("PlanoIntervencaoSelecao"));
    setWindowTitle(QString::fromUtf8("Planos de intervenções"));
    PrepararListaDePlanos(qryPlanoIntervMod);
    auto *raiz = new QVBoxLayout(this);
    grdPlanoIntervMod = new ui::DatasetGrid(this);
    grdPlanoIntervMod->setObjectName(QStringLiteral("grdPlanoIntervMod"));
    grdPlanoIntervMod->setSelected({QStringLiteral("Ano\t6\tPlanos~Ano"), QStringLiteral("Ambiente\t20\tPlanos~Ambiente"),
                                    QStringLiteral("Complemento\t30\tPlanos~Complemento"), QStringLiteral("Itens\t6\tPlanos~Itens")});
    grdPlanoIntervMod->setDataSource(&dtsPlanoIntervMod);
    raiz->addWidget(grdPlanoIntervMod, 1);
    auto *botoes = new QHBoxLayout;
    btnNovo = botaoDoPlano(this, "btnNovo", QStringLiteral("Novo..."));
    btnAlterar = botaoDoPlano(this, "btnAlterar", QStringLiteral("Alterar..."));
    btnExcluir = botaoDoPlano(this, "btnExcluir", QStringLiteral("Excluir"));
    btnOk = botaoDoPlano(this, "btnOk", QStringLiteral("OK"));
    btnOk->setDefault(true);
    btnCancelar = botaoDoPlano(this, "btnCancelar", QStringLiteral("Cancelar"));
    for (QPushButton *b : {btnNovo, btnAlterar, btnExcluir})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    resize(520, 300);

    // Slots run through Protegido under the class and method name, so the EErro that EditarPlano
    // throws passes through it before it could reach Qt's event loop.
    const auto protegido = [this](const char *nome, auto f) {
        return Protegido(this, QStringLiteral("TPlanoIntervencaoSelecao::") + QString::fromLatin1(nome), f);
    };
    connect(btnOk, &QPushButton::clicked, this, protegido("btnOkClick", [this] { btnOkClick(); }));
    // Activating a row in the grid does the same as OK.
    connect(grdPlanoIntervMod, &ui::DatasetGrid::recordActivated, this, protegido("btnOkClick", [this] { btnOkClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    connect(btnNovo, &QPushButton::clicked, this, protegido("btnNovoClick", [this] { EditarPlano(0); }));
    // The number is tested again because EditarPlano(0) would create a plan instead of changing
    // one.
    connect(btnAlterar, &QPushButton::clicked, this, protegido("btnAlterarClick", [this] {
                if (NumeroDaLinha() > 0)
                    EditarPlano(NumeroDaLinha());
            }));
    connect(btnExcluir, &QPushButton::clicked, this, protegido("btnExcluirClick", [this] { btnExcluirClick(); }));
    // the basic row is chosen, never changed nor deleted
    qryPlanoIntervMod.afterScroll.set([this](db::Dataset &) {
        btnAlterar->setEnabled(NumeroDaLinha() > 0);
        btnExcluir->setEnabled(NumeroDaLinha() > 0);
    });
    // Set on opening as well as on scrolling, so the buttons match the current row after each
    // reload of the list.
    qryPlanoIntervMod.afterOpen.set([this](db::Dataset &) {
        btnAlterar->setEnabled(NumeroDaLinha() > 0);
        btnExcluir->setEnabled(NumeroDaLinha() > 0);
    });
}

// Gives 0 for a closed list, an empty list and the basic row, whose NUMERO is null. Callers
// therefore use "> 0" to mean a variant that exists in PLANOINTERVMOD.
int TPlanoIntervencaoSelecao::NumeroDaLinha() const
{
    if (!qryPlanoIntervMod.isActive() || qryPlanoIntervMod.isEmpty())
        return 0;
    return qryPlanoIntervMod.fieldByName(QStringLiteral("NUMERO")).asInteger();
}

// Call this before showing the window: it sets the frame that the other methods work on and opens
// the list at the plan the frame has loaded. With a null frame the list is asked for an empty
// model and OK does nothing.
void TPlanoIntervencaoSelecao::Vincular(TPlanoIntervencao *frame)
{
    frame_ = frame;
    Reabrir(frame ? frame->Plano() : 0);
}

// Closes and reopens so that new rows and item counts are read again. A number above zero is
// searched for; with 0 no search is made and the list stays where opening put it, the basic plan
// being its first row.
void TPlanoIntervencaoSelecao::Reabrir(int numero)
{
    qryPlanoIntervMod.close();
    qryPlanoIntervMod.paramByName(QStringLiteral("Modelo")).setValue(frame_ ? frame_->Modelo() : QString());
    if (!ModuloDados)
        return;
    qryPlanoIntervMod.open();
    if (numero > 0)
        qryPlanoIntervMod.locate(QStringLiteral("NUMERO"), numero);
}

void TPlanoIntervencaoSelecao::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        ExecutarProtegido(this, QStringLiteral("TPlanoIntervencaoSelecao::FormKeyPress"), [this] { btnOkClick(); });
        // Must return here: QDialog's own handling of Enter clicks the default button, btnOk,
        // which would run btnOkClick a second time.
        return;
    }
    QDialog::keyPressEvent(evento);
}

void TPlanoIntervencaoSelecao::btnOkClick()
{
    if (!frame_)
        return;
    const int numero = NumeroDaLinha();
    // The frame is loaded first and gets the variant's labels afterwards, taken from the row still
    // current in the list. For the basic plan no labels are passed.
    frame_->CarregarPlano(frame_->Modelo(), numero);
    if (numero > 0)
        frame_->MostrarPlano(numero, qryPlanoIntervMod.fieldByName(QStringLiteral("Ano")).asString(),
                             qryPlanoIntervMod.fieldByName(QStringLiteral("Ambiente")).asString(),
                             qryPlanoIntervMod.fieldByName(QStringLiteral("Complemento")).asString());
    done(int(ui::ModalResult::Ok));
}

// Creates a plan when numero is 0, otherwise changes that plan. Errors leave as exceptions, which
// the button's Protegido wrapper receives.
void TPlanoIntervencaoSelecao::EditarPlano(int numero)
{
    if (!frame_ || !ModuloDados)
        return;
    db::Connection &c = ModuloDados->Empresa;
    TPlanoIntervencaoEdicao dialogo(this);
    QString ano, ambiente, complemento;
    if (numero > 0) {
        // The texts are read from the table rather than from the list, which may be older; a plan
        // deleted in the meantime stops here before the dialog opens.
        db::Dataset d(QStringLiteral("qryPlano"));
        d.setConnection(&c);
        d.setLockType(db::LockType::ReadOnly);
        d.setSql(QStringLiteral("select Ano, Ambiente, Complemento from PLANOINTERVMOD where NUMERO = :Numero"));
        d.paramByName(QStringLiteral("Numero")).setValue(numero);
        d.open();
        if (d.isEmpty())
            throw EErro(QStringLiteral("O plano %1 não existe mais").arg(numero));
        ano = d.fieldByName(QStringLiteral("Ano")).asString();
        ambiente = d.fieldByName(QStringLiteral("Ambiente")).asString();
        complemento = d.fieldByName(QStringLiteral("Complemento")).asString();
        dialogo.edtAno->setText(ano);
        dialogo.edtAmbiente->setText(ambiente);
        dialogo.edtComplemento->setText(complemento);
        // Copying the basic items is offered for a new plan only; the copy step below tests numero
        // as well.
        dialogo.chkCopiarItens->setVisible(false);
    }
    if (ui::runModal(&dialogo) != int(ui::ModalResult::Ok))
        return;
    // Compared without outer spaces, so "2020" changed to "2020 " counts as unchanged. For a new
    // plan the old texts are empty, so leaving all three boxes blank creates nothing, even with
    // the copy box ticked.
    const bool alterado = dialogo.edtAno->text().trimmed() != ano.trimmed() || dialogo.edtAmbiente->text().trimmed() != ambiente.trimmed()
                          || dialogo.edtComplemento->text().trimmed() != complemento.trimmed();
    // nothing typed, nothing saved
    if (!alterado)
        return;
    TAmpulheta ampulheta;
    db::Dataset d(QStringLiteral("qryPlanoIntervModEdicao"));
    d.setConnection(&c);
    d.setLockType(db::LockType::Optimistic);
    d.setSql(QStringLiteral("select * from PLANOINTERVMOD where NUMERO = :Numero"));
    d.paramByName(QStringLiteral("Numero")).setValue(numero);
    d.open();
    // The plan is looked up once more, since it may have been deleted while the dialog was open.
    if (numero > 0) {
        if (d.isEmpty())
            throw EErro(QStringLiteral("O plano %1 não existe mais").arg(numero));
        d.edit();
    } else {
        d.append();
    }
    d.fieldByName(QStringLiteral("MODELO")).setValue(frame_->Modelo());
    d.fieldByName(QStringLiteral("Ano")).setValue(textoDoPlanoOuNulo(dialogo.edtAno));
    d.fieldByName(QStringLiteral("Ambiente")).setValue(textoDoPlanoOuNulo(dialogo.edtAmbiente));
    d.fieldByName(QStringLiteral("Complemento")).setValue(textoDoPlanoOuNulo(dialogo.edtComplemento));
    d.post();
    // NUMERO isn't assigned here but read back after the post, so the dataset has to hold the key
    // the new row received. The copy below depends on it: 0 as destination would mean the basic
    // plan.
    const int novo = d.fieldByName(QStringLiteral("NUMERO")).asInteger();
    // the new variant starts from the basic plan's items
    if (numero == 0 && dialogo.chkCopiarItens->isChecked()
        && !CopiarItensDoPlano(c, 0, frame_->Modelo(), frame_->Modelo(), novo, this))
        ExcluirPlanoDeIntervencao(c, novo);
    Reabrir(novo);
    // With the focus on OK, the plan just saved can be chosen from the keyboard at once.
    btnOk->setFocus();
}

// Only a variant gets past the first test. Any answer other than yes keeps the plan, and after the
// deletion the list starts again at the basic row.
void TPlanoIntervencaoSelecao::btnExcluirClick()
{
    const int numero = NumeroDaLinha();
    if (numero <= 0 || !ModuloDados)
        return;
    if (Perguntar(QString::fromUtf8("Você confirma a exclusão deste plano de intervenções ?"), pbSimNao | pbSegundoBotaoPadrao) != rpSim)
        return;
    TAmpulheta ampulheta;
    ExcluirPlanoDeIntervencao(ModuloDados->Empresa, numero);
    Reabrir(0);
}

TPlanoIntervencaoEdicao::TPlanoIntervencaoEdicao(QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("PlanoIntervencaoEdicao"));
    setWindowTitle(QStringLiteral("Plano"));
    auto *raiz = new QVBoxLayout(this);
    auto *f = new QFormLayout;
    // Takes the pointer by reference so that the new edit is stored in the dialog's own member.
    const auto caixa = [this, f](QLineEdit *&e, const char *nome, const QString &rotulo, int tamanho) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        f->addRow(rotulo, e);
    };
    // The limits 4, 20 and 50 equal the varchar sizes the plan list casts Ano, Ambiente and
    // Complemento to.
    caixa(edtAno, "edtAno", QStringLiteral("Ano"), 4);
    caixa(edtAmbiente, "edtAmbiente", QStringLiteral("Ambiente"), 20);
    caixa(edtComplemento, "edtComplemento", QStringLiteral("Complemento"), 50);
    raiz->addLayout(f);
    chkCopiarItens = new QCheckBox(QString::fromUtf8("Copiar itens do plano básico"), this);
    chkCopiarItens->setObjectName(QStringLiteral("chkCopiarItens"));
    raiz->addWidget(chkCopiarItens);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = botaoDoPlano(this, "btnOk", QStringLiteral("OK"));
    btnCancelar = botaoDoPlano(this, "btnCancelar", QStringLiteral("Cancelar"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
}

void TPlanoIntervencaoEdicao::keyPressEvent(QKeyEvent *evento)
{
    // Enter moves on, as in the other entry dialogs
    if ((evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) && focusWidget() != btnOk && focusWidget() != btnCancelar) {
        // Applies to the check box as well as the text boxes; returning keeps the key from
        // QDialog.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// The models are loaded once, here; the plan list stays closed until a model is chosen.
TSelecaoModelo::TSelecaoModelo(QWidget *dono)
    : QDialog(dono)
{
    setObjectName(QStringLiteral("SelecaoModelo"));
    setWindowTitle(QStringLiteral("Selecionar modelo"));
    qryModelos.setLockType(db::LockType::ReadOnly);
    if (ModuloDados)
        qryModelos.setConnection(&ModuloDados->Empresa);
    qryModelos.setSql(QStringLiteral("select DESCRICAO, CODIGO from MODELOSM order by DESCRICAO"));
    PrepararListaDePlanos(qryPlanoIntervMod);
    auto *raiz = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Modelo"), this);
    cbxModelo = new QComboBox(this);
    cbxModelo->setObjectName(QStringLiteral("cbxModelo"));
    rotulo->setBuddy(cbxModelo);
    linha->addWidget(rotulo);
    linha->addWidget(cbxModelo, 1);
    raiz->addLayout(linha);
    grdPlanoIntervMod = new ui::DatasetGrid(this);
    grdPlanoIntervMod->setObjectName(QStringLiteral("grdPlanoIntervMod"));
    grdPlanoIntervMod->setSelected({QStringLiteral("Ano\t6\tPlanos~Ano"), QStringLiteral("Ambiente\t20\tPlanos~Ambiente"),
                                    QStringLiteral("Complemento\t30\tPlanos~Complemento"), QStringLiteral("Itens\t6\tPlanos~Itens")});
    grdPlanoIntervMod->setDataSource(&dtsPlanoIntervMod);
    raiz->addWidget(grdPlanoIntervMod, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    btnOk = botaoDoPlano(this, "btnOk", QStringLiteral("OK"));
    btnCancelar = botaoDoPlano(this, "btnCancelar", QStringLiteral("Cancelar"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    raiz->addLayout(botoes);
    resize(480, 300);
    connect(btnOk, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { done(int(ui::ModalResult::Cancel)); });
    // the row the grid stands on is the chosen plan, the basic one to start with
    qryPlanoIntervMod.afterScroll.set([this](db::Dataset &d) {
        plano_ = d.isEmpty() ? 0 : d.fieldByName(QStringLiteral("NUMERO")).asInteger();
    });
    if (ModuloDados) {
        qryModelos.open();
        // The text shows description and code trimmed, while the item's data keeps the code
        // exactly as read, since that value goes into the queries.
        for (qryModelos.first(); !qryModelos.eof(); qryModelos.next())
            cbxModelo->addItem(QStringLiteral("%1 - %2").arg(qryModelos.field(0).asString().trimmed(), qryModelos.field(1).asString().trimmed()),
                               qryModelos.field(1).asString());
    }
    // QComboBox selects the first item added to an empty box, so the selection is cleared to make
    // the user choose. The signal is connected only afterwards, so neither filling nor clearing
    // triggers edtModeloChange.
    cbxModelo->setCurrentIndex(-1);
    connect(cbxModelo, &QComboBox::currentIndexChanged, this, [this] { edtModeloChange(); });
}

// Empty while no model is selected, because currentData() is then an invalid QVariant.
QString TSelecaoModelo::Modelo() const
{
    return cbxModelo->currentData().toString();
}

// Closes the old model's plans before setting the parameter. The chosen plan goes back to 0 first,
// so no number of the former model survives if opening fails, and again after opening, when the
// basic plan is the first row.
void TSelecaoModelo::edtModeloChange()
{
    qryPlanoIntervMod.close();
    plano_ = 0;
    qryPlanoIntervMod.paramByName(QStringLiteral("Modelo")).setValue(Modelo());
    if (ModuloDados && !Modelo().isEmpty())
        qryPlanoIntervMod.open();
    plano_ = 0;
}

// The result of the dialog isn't needed: btnOkClick has already loaded the frame, and cancelling
// leaves it as it was.
void SelecionarPlanoDeIntervencao(TPlanoIntervencao &frame)
{
    TAmpulheta ampulheta;
    TPlanoIntervencaoSelecao janela(&frame);
    janela.Vincular(&frame);
    ui::runModal(&janela);
}

// Whichever plan is chosen, the destination is 0: variant 7 of the other model becomes items of
// the basic plan here. Closing with OK but no model selected copies nothing. The frame is reloaded
// only after a successful copy, as a failed one has already shown its error.
void CopiarPlanoDeOutroModelo(TPlanoIntervencao &frame)
{
    if (!ModuloDados)
        return;
    TSelecaoModelo escolha(&frame);
    if (ui::runModal(&escolha) != int(ui::ModalResult::Ok) || escolha.Modelo().isEmpty())
        return;
    TAmpulheta ampulheta;
    if (CopiarItensDoPlano(ModuloDados->Empresa, escolha.Plano(), escolha.Modelo(), frame.Modelo(), 0, &frame))
        frame.CarregarPlano(frame.Modelo(), 0);
}

TPlanoIntervencaoSelecao::~TPlanoIntervencaoSelecao()
{
    // the grids go before the datasets they show
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

TSelecaoModelo::~TSelecaoModelo()
{
    // the grids go before the datasets they show
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}
