/*
 * Makes a dataset grid editable while keeping one rule: a row with pending changes is posted or
 * cancelled before the cursor goes to another row. The model decides which cells may be edited and
 * passes typed text to the field; the grid handles keys and mouse. Moves by key and by click both
 * pass through GravarAntesDeMudar(), and a false result holds the cursor where it is. Dataset
 * errors are caught and shown here, so they do not escape into Qt's event handling.
 */
#include "Repositorio/forms/GradeEdicao.h"

#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/forms/RotinasGrade.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/Presenter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Adds editing and cell colours to the base model. It asks the grid for both, so the grid must
// outlive it.
class TModeloEdicao : public ui::DatasetModel {
public:
    explicit TModeloEdicao(TGradeEdicao *grade) : grade_(grade) {}

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = ui::DatasetModel::flags(index);
        // Depends on the column alone; setData() is what restricts writing to the current row.
        if (index.isValid() && grade_->PodeEditarColuna(index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        db::Field *campo = fieldAt(index.column());
        if (role == Qt::EditRole && campo && index.row() == currentRow())
            return campo->text();   // edited as typed text, converted by the field
        // An invalid colour means "no opinion", and the base model's background applies.
        if (role == Qt::BackgroundRole && campo && grade_->CorDaCelula) {
            const QColor cor = grade_->CorDaCelula(index.row(), campo, index.row() == currentRow());
            if (cor.isValid())
                return cor;
        }
        return ui::DatasetModel::data(index, role);
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        db::Field *campo = fieldAt(index.column());
        // Fields give access to the current record, so a write aimed at another row would land in
        // the wrong one and is refused.
        if (role != Qt::EditRole || !campo || index.row() != currentRow() || !grade_->PodeEditarColuna(index.column()))
            return false;
        db::Dataset &ds = campo->dataset();
        const QString texto = value.toString();
        try {
            if (ds.state() == db::DatasetState::Browse) {
                // Opening a cell and leaving it unchanged must not put the record in edit state.
                // Once the record is being edited or inserted, the text is set even if equal.
                if (texto == campo->text())
                    return false;
                ds.edit();
            }
            campo->setText(texto);
            return true;
        } catch (const std::exception &e) {
            MostrarExcecaoNucleo(grade_, e, QStringLiteral("TGradeEdicao.setData"));
            return false;
        }
    }

private:
    TGradeEdicao *grade_;
};

bool EmEdicao(const db::Dataset *ds)
{
    return ds && (ds->state() == db::DatasetState::Edit || ds->state() == db::DatasetState::Insert);
}

}

// The model receives the grid before the base class is built, so its constructor may only store
// the pointer and not call the grid.
TGradeEdicao::TGradeEdicao(QWidget *parent) : ui::DatasetGrid(new TModeloEdicao(this), parent)
{
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::SelectedClicked);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(true);
}

void TGradeEdicao::DefinirDestacarLinhaAtual(bool destacar)
{
    destacar_ = destacar;
    setSelectionBehavior(destacar ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    viewport()->update();
}

bool TGradeEdicao::PodeModificar() const
{
    const db::Dataset *ds = dataset();
    return ds && ds->isActive() && ds->lockType() != db::LockType::ReadOnly;
}

// Beyond a writable dataset, the column needs a field of kind Data that is not read-only, which
// leaves out calculated and lookup fields. The grid's own list of read-only fields has the last
// word.
bool TGradeEdicao::PodeEditarColuna(int coluna) const
{
    if (!PodeModificar())
        return false;
    db::Field *campo = datasetModel()->fieldAt(coluna);
    if (!campo || campo->readOnly() || campo->kind() != db::FieldKind::Data)
        return false;
    return !CampoGradeSomenteLeitura(*this, campo->fieldName());
}

// The open editor is found as the focused widget inside the grid. It is committed before it is
// closed, because closing alone would drop the typed text.
void TGradeEdicao::FecharEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = QApplication::focusWidget();
    if (editor && editor != this && isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// Returns true when the cursor may leave the row. The editor is closed first, so that its text
// counts in modified(). A changed record is posted; an untouched one is cancelled, which makes a
// blank new row disappear. If the post fails, the error is shown and the record stays in edit.
bool TGradeEdicao::GravarAntesDeMudar()
{
    FecharEditor();
    db::Dataset *ds = dataset();
    if (!EmEdicao(ds))
        return true;
    try {
        if (ds->modified())
            ds->post();
        else
            ds->cancel();
        return true;
    } catch (const std::exception &e) {
        MostrarExcecaoNucleo(this, e, QStringLiteral("TGradeEdicao.GravarAntesDeMudar"));
        return false;
    }
}

QModelIndex TGradeEdicao::moveCursor(CursorAction acao, Qt::KeyboardModifiers modificadores)
{
    const QModelIndex destino = QTableView::moveCursor(acao, modificadores);
    // Moves within the row do not save. When saving fails, returning the current index cancels the
    // move.
    if (destino.isValid() && destino.row() != currentIndex().row() && !GravarAntesDeMudar())
        return currentIndex();
    return destino;
}

void TGradeEdicao::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex alvo = indexAt(event->position().toPoint());
    // The check comes before the base class sees the press, since that is what changes the current
    // cell. A click outside the cells saves nothing.
    if (alvo.isValid() && alvo.row() != currentIndex().row() && !GravarAntesDeMudar()) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TGradeEdicao::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()).isValid())
        emit duploClique();
}

void TGradeEdicao::keyPressEvent(QKeyEvent *event)
{
    db::Dataset *ds = dataset();
    const bool semModificador = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    try {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (semModificador) {
                // Enter moves on as Tab does.
                FecharEditor();
                // Goes through moveCursor(), so passing from the last cell of a row to the next
                // row also saves.
                const QModelIndex proximo = moveCursor(MoveNext, Qt::NoModifier);
                if (proximo.isValid())
                    setCurrentIndex(proximo);
                event->accept();
                return;
            }
            break;
        case Qt::Key_Down:
            // Down on the last row, or in an empty dataset, opens a new record. It applies only in
            // Browse; during an edit the key goes to the table, and its cursor move saves first.
            // PodeModificar() also guarantees that the dataset is not null.
            if (semModificador && PodeModificar() && ds->state() == db::DatasetState::Browse
                && (ds->isEmpty() || currentIndex().row() == datasetModel()->rowCount() - 1)) {
                ds->append();
                event->accept();
                return;
            }
            if (semModificador && ds && ds->state() == db::DatasetState::Insert && !ds->modified()) {
                event->accept();   // a blank new row is the last one
                return;
            }
            break;
        case Qt::Key_Insert:
            // The pending row must be saved before a new one is inserted; if that fails, the key
            // goes on to the table.
            if (semModificador && PodeModificar() && GravarAntesDeMudar()) {
                ds->insert();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Delete:
            // A dataset may count as empty while its first record is still being inserted, so the
            // edit state is accepted too.
            if (event->modifiers() == Qt::ControlModifier && PodeModificar() && (!ds->isEmpty() || EmEdicao(ds))) {
                event->accept();
                // A record not yet posted is just abandoned, with no question asked.
                if (ds->state() == db::DatasetState::Insert) {
                    ds->cancel();
                    return;
                }
                if (ui::question(QStringLiteral("Confirmação"), QStringLiteral("Excluir o registro?"),
                                 {{ui::ModalResult::Yes, QStringLiteral("&Sim")}, {ui::ModalResult::No, QStringLiteral("&Não")}},
                                 ui::ModalResult::No)
                    == ui::ModalResult::Yes) {
                    FecharEditor();
                    // Pending changes are cancelled first, so the removal starts from a record
                    // that is not in edit.
                    ds->cancel();
                    ds->remove();
                }
                return;
            }
            break;
        case Qt::Key_Escape:
            // With a cell editor open, Escape belongs to that editor; once it is closed, Escape
            // cancels the changes of the whole record.
            if (EmEdicao(ds) && state() != QAbstractItemView::EditingState) {
                ds->cancel();
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        MostrarExcecaoNucleo(this, e, QStringLiteral("TGradeEdicao.keyPressEvent"));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
