/*
 * Edits a free text in a modal dialog and hands it back only when it is confirmed.
 * EditarObservacoes fills the editor, runs the dialog and copies the text out. While it is open,
 * the context menu or F2 leads to ppiBuscarHistoricoPadraoClick, which lets the operator pick a
 * row of the query and passes that row's A03_DESHST to InserirHistorico. The query's current row
 * carries the choice from the search back to this dialog.
 */
#include "Sf/editor/EdicaoDocFinanceiroObs.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "Repositorio/forms/consulta/ConsultaTabela.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/Modal.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TEdicaoDocFinanceiroObs::TEdicaoDocFinanceiroObs(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("EdicaoDocFinanceiroObs"));
    setWindowTitle(QString::fromUtf8("Observações"));
    auto *layout = new QVBoxLayout(this);
    edtObservacoes = new QPlainTextEdit(this);
    edtObservacoes->setObjectName(QStringLiteral("edtObservacoes"));
    edtObservacoes->setLineWrapMode(QPlainTextEdit::NoWrap);
    edtObservacoes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtObservacoes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With this policy the widget emits customContextMenuRequested instead of showing its built-in
    // menu, so ppm takes the place of the usual copy and paste entries.
    edtObservacoes->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *ppm = new QMenu(this);
    ppm->setObjectName(QStringLiteral("ppmBuscarHistorico"));
    QAction *ppi = ppm->addAction(QString::fromUtf8("Buscar histórico padrão..."));
    ppi->setObjectName(QStringLiteral("ppiBuscarHistoricoPadrao"));
    ppi->setShortcut(Qt::Key_F2);
    ppm->setDefaultAction(ppi);
    connect(ppi, &QAction::triggered, this,
            Protegido(this, QStringLiteral("TEdicaoDocFinanceiroObs::ppiBuscarHistoricoPadraoClick"), [this] { ppiBuscarHistoricoPadraoClick(); }));
    connect(edtObservacoes, &QWidget::customContextMenuRequested, this,
            [this, ppm](const QPoint &p) { ppm->popup(edtObservacoes->mapToGlobal(p)); });
    layout->addWidget(edtObservacoes);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, layout, false);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(520, 320);
    // Without the data module the query stays closed: the text can still be edited, and the search
    // returns at its isActive test.
    if (ModuloDados) {
        qryBuscarHistoricoPadrao.setConnection(&ModuloDados->Empresa);
        qryBuscarHistoricoPadrao.setLockType(db::LockType::ReadOnly);
        qryBuscarHistoricoPadrao.setSql(QStringLiteral("select * from lcba3 order by 1"));
        // Both handlers are set before open() so that this first opening already passes through
        // the data module.
        qryBuscarHistoricoPadrao.beforeOpen.set([](db::Dataset &d) { ModuloDados->DoBeforeOpen(d); });
        qryBuscarHistoricoPadrao.afterOpen.set([](db::Dataset &d) { ModuloDados->DoAfterOpen(d); });
        qryBuscarHistoricoPadrao.open();
    }
}

void TEdicaoDocFinanceiroObs::keyPressEvent(QKeyEvent *e)
{
    // the item's shortcut, wherever the focus is in the dialog
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        // Runs under the same name and protection as the menu item, so both ways in behave alike.
        // F2 with a modifier goes on to QDialog.
        ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinanceiroObs::ppiBuscarHistoricoPadraoClick"), [this] { ppiBuscarHistoricoPadraoClick(); });
        return;
    }
    QDialog::keyPressEvent(e);
}

void TEdicaoDocFinanceiroObs::ppiBuscarHistoricoPadraoClick()
{
    if (!qryBuscarHistoricoPadrao.isActive())
        return;
    std::unique_ptr<TConsultaTabela> escolha =
        TConsultaTabela::LocalizaTabela(this, true, qryBuscarHistoricoPadrao, QStringLiteral("BuscarHistoricoPadraoEdicaoDocfin"));
    // OK can also be answered over a query with no rows, so emptiness is tested after the dialog
    // closes and before the field is read.
    if (ui::runModal(escolha.get()) != int(ui::ModalResult::Ok) || qryBuscarHistoricoPadrao.isEmpty())
        return;
    InserirHistorico(qryBuscarHistoricoPadrao.fieldByName(QStringLiteral("A03_DESHST")).asString());
}

void TEdicaoDocFinanceiroObs::InserirHistorico(const QString &texto)
{
    // insertPlainText replaces the selection, or writes at the caret
    edtObservacoes->insertPlainText(texto);
}

// On cancel observacao keeps the caller's text untouched. On OK it is overwritten even if nothing
// was changed, and may come back empty.
bool EditarObservacoes(QWidget *dono, QString &observacao)
{
    TEdicaoDocFinanceiroObs janela(dono);
    janela.edtObservacoes->setPlainText(observacao);
    if (ui::runModal(&janela) != QDialog::Accepted)
        return false;
    observacao = janela.edtObservacoes->toPlainText();
    return true;
}
