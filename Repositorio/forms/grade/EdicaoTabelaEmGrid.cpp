/*
 * A modal dialog wraps one table frame and runs it in three ways: Mostrar edits a table, Escolher
 * picks a row's value for the choosing methods, and Consultar only displays a statement's result.
 * Each sets the buttons and the frame's mode, then calls Executar, whose true means it closed with
 * OK. The caller's texts and parameters reach the frame through CopiarTextos, so they must be set
 * after Encerrar, which clears them, and before the run. The frame's qryEdicao is shared by these
 * uses; while Mostrar runs, editandoTabela_ makes closeEvent settle a row still being typed.
 */
#include "Repositorio/forms/grade/EdicaoTabelaEmGrid.h"

#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/edicao/EdicaoBase_p.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/grade/TabelaEmGrid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Ownership.h"
#include "platform/ui/Placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEdicaoTabelaEmGrid *EdicaoTabelaEmGrid = nullptr;

// The destroyed handler and the destructor both put the pointer back to null, so a call after the
// instance died makes a new one instead of returning a stale address.
TEdicaoTabelaEmGrid &ObterEdicaoTabelaEmGrid()
{
    if (!EdicaoTabelaEmGrid) {
        EdicaoTabelaEmGrid = new TEdicaoTabelaEmGrid(qApp);
        QObject::connect(EdicaoTabelaEmGrid, &QObject::destroyed, [] { EdicaoTabelaEmGrid = nullptr; });
    }
    return *EdicaoTabelaEmGrid;
}

// The application object is not a widget, so the cast gives a null parent; the destroyed
// connection below then does what Qt's parent ownership would have done.
TEdicaoTabelaEmGrid::TEdicaoTabelaEmGrid(QObject *dono)
    : QWidget(qobject_cast<QWidget *>(dono), Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                                                 | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("EdicaoTabelaEmGrid"));
    setWindowTitle(QStringLiteral("EdicaoTabelaEmGrid"));
    if (dono) {
        ui::setOwner(this, dono);
        // Dies with its owner also when the owner is not a widget (the application).
        if (!parent())
            connect(dono, &QObject::destroyed, this, [this] { delete this; });
    }
    resize(409, 272);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnlGrid = new QWidget(this);
    pnlGrid->setObjectName(QStringLiteral("pnlGrid"));
    auto *layoutGrid = new QVBoxLayout(pnlGrid);
    layoutGrid->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlGrid, 1);
    pnlInferior = new QWidget(this);
    pnlInferior->setObjectName(QStringLiteral("pnlInferior"));
    pnlInferior->setFixedHeight(41);
    layout->addWidget(pnlInferior);
    btnOk = new QPushButton(QStringLiteral("&Lançar"), pnlInferior);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(120, 8, 75, 25);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), pnlInferior);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setGeometry(214, 8, 75, 25);
    connect(btnOk, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Ok)); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { ui::setModalResult(this, int(ui::ModalResult::Cancel)); });

    // The placement is remembered per owner: one named "Principal" gives
    // "EdicaoTabelaEmGridDePrincipal", and owners without a name share the bare prefix. Memoria is
    // named and configured before the placement object is built on it.
    QString nomeDono = dono ? dono->objectName() : QString();
    Memoria.setFormName(QStringLiteral("EdicaoTabelaEmGridDe") + nomeDono);
    ConfigurarMemoriaRegistro(Memoria);
    posicionamento_ = std::make_unique<ui::FormPlacement>(this, Memoria);

    Frame = new TTabelaEmGrid(pnlGrid);
    ui::setOwner(Frame, this);
    layoutGrid->addWidget(Frame);
    // Key preview: the dialog sees Enter in the search box before the frame does.
    Frame->edtValor->installEventFilter(this);
    // Must stay after Frame is made, since Encerrar cancels and clears through it.
    Encerrar();
}

// The comparison leaves the shared pointer alone when the instance that dies is some other owner's
// dialog.
TEdicaoTabelaEmGrid::~TEdicaoTabelaEmGrid()
{
    if (EdicaoTabelaEmGrid == this)
        EdicaoTabelaEmGrid = nullptr;
}

// Empties the dialog between uses. A row still pending is cancelled without the question
// closeEvent asks.
void TEdicaoTabelaEmGrid::Encerrar()
{
    editandoTabela_ = false;
    Frame->qryEdicao.cancel();
    Frame->Limpar();
    Consulta.clear();
    Campos.clear();
    CamposSomenteLeitura.clear();
    Parametros.clear();
    hide();
}

void TEdicaoTabelaEmGrid::CopiarTextos()
{
    Frame->Consulta = Consulta;
    Frame->Campos = Campos;
    Frame->CamposSomenteLeitura = CamposSomenteLeitura;
    Frame->Parametros = Parametros;
}

void TEdicaoTabelaEmGrid::ModoDeEdicao(bool edicao)
{
    Frame->grdEdicao->DefinirDestacarLinhaAtual(!edicao);
    Frame->EscolherComDuploClique = !edicao;
}

bool TEdicaoTabelaEmGrid::Executar()
{
    // Showing or hiding a button sends the dialog no resize of its own, so the buttons are placed
    // by hand here; the null event marks such a call.
    resizeEvent(nullptr);
    posicionamento_->restore();
    const int resultado = ui::runModal(this);
    posicionamento_->save();
    hide();
    return resultado == int(ui::ModalResult::Ok);
}

// The cell editor is closed first so that its text counts as part of the row. With no insert or
// edit under way there is nothing to do, which makes a second call harmless; an exception from
// post goes up to the caller.
void TEdicaoTabelaEmGrid::GravarPendente()
{
    Frame->grdEdicao->FecharEditor();
    db::Dataset &ds = Frame->qryEdicao;
    if (ds.state() == db::DatasetState::Insert) {
        if (LinhaInseridaDigitada())
            ds.post();
        else
            ds.cancel();
    } else if (ds.state() == db::DatasetState::Edit) {
        ds.post();
    }
}

// One field with something other than blanks is enough: "  " does not count, "0" does, and so does
// a value that was filled in without typing.
bool TEdicaoTabelaEmGrid::LinhaInseridaDigitada() const
{
    const db::Dataset &ds = Frame->qryEdicao;
    if (ds.state() != db::DatasetState::Insert)
        return false;
    for (int i = 0; i < ds.fieldCount(); ++i)
        if (!ds.field(i).asString().trimmed().isEmpty())
            return true;
    return false;
}

bool TEdicaoTabelaEmGrid::LinhaPendente()
{
    Frame->grdEdicao->FecharEditor();
    const db::Dataset &ds = Frame->qryEdicao;
    // An edit that was started but changed nothing is not pending, so closing on it asks nothing.
    return LinhaInseridaDigitada() || (ds.state() == db::DatasetState::Edit && ds.modified());
}

void TEdicaoTabelaEmGrid::closeEvent(QCloseEvent *evento)
{
    // Choices and Consultar leave editandoTabela_ false and close without these checks.
    if (editandoTabela_ && isVisible()) {
        if (ui::modalResult(this) == int(ui::ModalResult::Ok)) {
            try {
                GravarPendente();
            } catch (const std::exception &e) {
                // The refused row stays on the screen, to be corrected or given up.
                ui::setModalResult(this, int(ui::ModalResult::None));
                // With the result already back to None, a later click on the close box is not
                // taken for OK.
                MostrarExcecaoNucleo(this, e, QStringLiteral("TEdicaoTabelaEmGrid.btnOkClick"));
                evento->ignore();
                return;
            }
        } else if (LinhaPendente()) {
            // Left pending, the row would go unseen at the next use of the dialog.
            if (!edicaobase::ConfirmarPerdaDasAlteracoes()) {
                ui::setModalResult(this, int(ui::ModalResult::None));
                evento->ignore();
                return;
            }
            Frame->qryEdicao.cancel();
        }
    }
    QWidget::closeEvent(evento);
}

void TEdicaoTabelaEmGrid::Mostrar(const QString &tabela, const QString &titulo)
{
    Tabela = tabela;
    setWindowTitle(titulo);
    // The lock type goes in before the frame opens the table: Optimistic for editing here,
    // ReadOnly in Escolher and Consultar.
    Frame->qryEdicao.setLockType(db::LockType::Optimistic);
    CopiarTextos();
    Frame->Abrir(tabela, false, QString());
    Frame->edtValor->clear();
    Frame->AtualizarPesquisa();
    // The OK button plays "Fechar" here, so leaving through it posts the pending row, while the
    // close box leads to the question.
    btnOk->setText(QStringLiteral("Fechar"));
    btnOk->show();
    btnFechar->hide();
    ModoDeEdicao(true);
    Frame->edtValor->setFocus();
    editandoTabela_ = true;
    if (Executar())
        GravarPendente();   // what "Fechar" posted is not pending any more
    editandoTabela_ = false;
}

// Gives an invalid QVariant when the dialog was cancelled, there is no row, or no field is called
// campo. Callers test isValid, so a null field is turned into an empty string, which is valid and
// counts as a choice.
QVariant TEdicaoTabelaEmGrid::Escolher(const QString &tabela, const QString &titulo, const QString &campo,
                                       bool agregados, const QString &opcao)
{
    Tabela = tabela;
    setWindowTitle(titulo);
    // A dataset that is already active is shown as it stands: tabela, agregados, opcao and the
    // caller's texts are not applied to it.
    if (!Frame->qryEdicao.isActive()) {
        Frame->qryEdicao.setLockType(db::LockType::ReadOnly);
        CopiarTextos();
        Frame->Abrir(tabela, agregados, opcao);
    }
    btnOk->setText(QStringLiteral("&Lançar"));
    btnOk->show();
    btnFechar->show();
    ModoDeEdicao(false);
    Frame->edtValor->setFocus();
    if (!Executar())
        return {};
    db::Field *f = Frame->qryEdicao.isActive() && !Frame->qryEdicao.isEmpty() ? Frame->qryEdicao.findField(campo) : nullptr;
    if (!f)
        return {};
    const QVariant v = f->value();
    return v.isNull() ? QVariant(QString()) : v;
}

bool TEdicaoTabelaEmGrid::Editar(const QString &tabela, TDBChave *chave, const QString &titulo, const QString &campo,
                                 bool agregados, const QString &opcao)
{
    if (!chave)
        return false;
    const QVariant v = Escolher(tabela, titulo, campo.isEmpty() ? chave->SearchField : campo, agregados, opcao);
    if (!v.isValid())
        return false;
    // BuscarRegistro is given no value, so the text has to be in the control before it runs.
    chave->setText(v.toString());
    chave->BuscarRegistro();
    return true;
}

// True tells that a row was chosen, not that a control received it: a null controle still gives
// true.
bool TEdicaoTabelaEmGrid::Selecionar(const QString &tabela, QWidget *controle, const QString &titulo,
                                     const QString &campo, bool agregados, const QString &opcao)
{
    const QVariant v = Escolher(tabela, titulo, campo, agregados, opcao);
    if (!v.isValid())
        return false;
    if (controle)
        controle->setProperty("text", v.toString());
    return true;
}

bool TEdicaoTabelaEmGrid::SelecionarPorSQL(const QString &tabela, QLineEdit *edicao, const QString &titulo,
                                           const QString &campo, bool agregados, const QString &opcao)
{
    const QVariant v = Escolher(tabela, titulo, campo, agregados, opcao);
    if (!v.isValid())
        return false;
    if (edicao)
        edicao->setText(v.toString());   // an input mask formats what it is given
    return true;
}

// A chosen row also gives 0 when its field is null, because Escolher turns null into "" and toInt
// of that is 0.
int TEdicaoTabelaEmGrid::SelecionarNumero(const QString &tabela, const QString &titulo, const QString &campo,
                                          bool agregados, const QString &opcao)
{
    const QVariant v = Escolher(tabela, titulo, campo, agregados, opcao);
    return v.isValid() ? v.toInt() : 0;
}

void TEdicaoTabelaEmGrid::Consultar(const QString &titulo)
{
    Tabela.clear();
    setWindowTitle(titulo);
    btnOk->hide();
    btnFechar->show();
    Frame->qryEdicao.setLockType(db::LockType::ReadOnly);
    CopiarTextos();
    Frame->Abrir(QString(), false, QString());
    ModoDeEdicao(false);
    Executar();
}

bool TEdicaoTabelaEmGrid::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Frame->edtValor && evento->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(evento);
        // With btnOk hidden, as in Consultar, there is nothing to choose and Enter goes on to the
        // frame.
        if ((tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && Frame->edtValor->hasFocus()
            && Frame->edtValor->text() == Frame->UltimaPesquisa && !btnOk->isHidden()) {
            // Enter once searches; Enter again on the same text chooses.
            ui::setModalResult(this, int(ui::ModalResult::Ok));
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

// Esc presses the shown button that reads "Fechar". In Mostrar that is btnOk, so Esc closes with
// OK and posts the row; in the other modes it is btnFechar, a cancel.
void TEdicaoTabelaEmGrid::keyPressEvent(QKeyEvent *evento)
{
    // Reached only when the grid did not take it to give up the row being typed.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        QPushButton *fechar = !btnFechar->isHidden() ? btnFechar : btnOk;
        if (!fechar->isHidden() && fechar->text() == QLatin1String("Fechar")) {
            evento->accept();
            fechar->click();
            return;
        }
    }
    QWidget::keyPressEvent(evento);
}

// Centres the buttons in the lower panel. At a width of 409, meio is 204: the pair lands at 204 -
// 6 - 75 = 123 and 123 + 75 + 4 = 202, and btnOk alone at 204 - 37 = 167.
void TEdicaoTabelaEmGrid::resizeEvent(QResizeEvent *evento)
{
    if (evento)
        QWidget::resizeEvent(evento);
    const int meio = pnlInferior->width() / 2;
    // isHidden reports an explicit hide even before the dialog is on the screen, when isVisible
    // would be false for both buttons; the call from Executar depends on that.
    if (!btnFechar->isHidden()) {
        btnOk->move(meio - 6 - btnOk->width(), btnOk->y());
        btnFechar->move(btnOk->x() + btnOk->width() + 4, btnFechar->y());
    } else {
        btnOk->move(meio - btnOk->width() / 2, btnOk->y());
    }
}
