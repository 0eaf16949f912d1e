#include "Repositorio/forms/grade/GradeEdicao.h"
#include "platform/ui/EditorLetGo.h"

#include "Repositorio/core/Customizacao.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/janela/Janela.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/RotinasGrade.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Presenter.h"
#include "platform/ui/WidgetEvents.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <QTimer>

namespace {

// While a cell's text is written, a field known only by its column name answers to the
// column's title, so what refuses the text names what the operator reads above it.
class TLegendaDaColuna {
public:
    TLegendaDaColuna(db::Field &campo, const QString &titulo) : campo_(campo)
    {
        if (campo.displayLabel() != campo.fieldName() || titulo.trimmed().isEmpty())
            return;
        trocada_ = true;
        campo.setDisplayLabel(QString(titulo).replace(u'\n', u' ').simplified());
    }
    ~TLegendaDaColuna()
    {
        if (trocada_)
            campo_.setDisplayLabel(QString());
    }
    TLegendaDaColuna(const TLegendaDaColuna &) = delete;
    TLegendaDaColuna &operator=(const TLegendaDaColuna &) = delete;

private:
    db::Field &campo_;
    bool trocada_ = false;
};

class TModeloEdicao : public ui::DatasetModel {
public:
    explicit TModeloEdicao(TGradeEdicao *grade) : grade_(grade) {}

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = ui::DatasetModel::flags(index);
        if (!index.isValid())
            return f;
        const TGradeEdicao::TControleDaColuna controle = grade_->ControleDaColuna(index.column());
        if (controle.tipo == TGradeEdicao::TControleDaColuna::CaixaDeMarcacao)
            f |= Qt::ItemIsUserCheckable;   // toggled in place, never typed into
        else if (controle.tipo != TGradeEdicao::TControleDaColuna::Imagem && grade_->PodeEditarColuna(index.column()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        db::Field *campo = fieldAt(index.column());
        const TGradeEdicao::TControleDaColuna controle = campo ? grade_->ControleDaColuna(index.column()) : TGradeEdicao::TControleDaColuna{};
        if (controle.tipo == TGradeEdicao::TControleDaColuna::CaixaDeMarcacao) {
            if (role == Qt::CheckStateRole) {
                const QString valor = ui::DatasetModel::data(index, FieldValueRole).toString().trimmed();
                return !valor.isEmpty() && valor.compare(controle.marcado.trimmed(), Qt::CaseInsensitive) == 0 ? Qt::Checked : Qt::Unchecked;
            }
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return QVariant();
        }
        if (controle.tipo == TGradeEdicao::TControleDaColuna::Imagem && (role == Qt::DisplayRole || role == Qt::EditRole))
            return QVariant();   // the delegate draws the picture
        // a column edited by a combo of shown and stored texts shows what the combo shows
        if (controle.tipo == TGradeEdicao::TControleDaColuna::ControlePersonalizado && role == Qt::DisplayRole)
            if (auto *lista = qobject_cast<TwwDBComboBox *>(ObterControleCampoGrade(*grade_, campo->fieldName())))
                if (const int i = lista->IndiceDoValor(ui::DatasetModel::data(index, FieldValueRole).toString().trimmed()); i >= 0)
                    return lista->Itens().at(i).section(u'\t', 0, 0);
        if (role == Qt::EditRole && campo && index.row() == currentRow())
            return campo->text();   // edited as typed text, converted by the field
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
        if (role == Qt::CheckStateRole && campo && index.row() == currentRow() && grade_->PodeEditarColuna(index.column())) {
            const TGradeEdicao::TControleDaColuna controle = grade_->ControleDaColuna(index.column());
            if (controle.tipo != TGradeEdicao::TControleDaColuna::CaixaDeMarcacao)
                return false;
            db::Dataset &ds = campo->dataset();
            try {
                if (ds.state() == db::DatasetState::Browse)
                    ds.edit();
                campo->setAsString(value.toInt() == Qt::Checked ? controle.marcado : controle.desmarcado);
                return true;
            } catch (const std::exception &e) {
                MostrarExcecaoNucleo(grade_, e, QStringLiteral("TGradeEdicao.setData"));
                return false;
            }
        }
        if (role != Qt::EditRole || !campo || index.row() != currentRow() || !grade_->PodeEditarColuna(index.column()))
            return false;
        db::Dataset &ds = campo->dataset();
        const QString texto = value.toString();
        try {
            if (ds.state() == db::DatasetState::Browse) {
                if (texto == campo->text())
                    return false;
                ds.edit();
            }
            TLegendaDaColuna legenda(*campo, headerData(index.column(), Qt::Horizontal).toString());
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

ui::FieldLink *LigacaoComDados(QWidget *controle)
{
    ui::FieldLink *link = controle ? controle->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    // a composite control (a caption beside its box) is bound through the box it hands the focus to
    if (!link && controle && controle->focusProxy())
        link = controle->focusProxy()->findChild<ui::FieldLink *>(QString(), Qt::FindDirectChildrenOnly);
    return link && link->dataSource() ? link : nullptr;
}

QString TextoDoControle(QWidget *controle)
{
    if (auto *e = qobject_cast<QLineEdit *>(controle))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(controle))
        return c->currentText();
    return {};
}

// Columns edited by a control of the window (the grid's ControlType "CustomEdit"): the control
// is lent to the cell while it is edited and goes back, hidden, to where it was. A control bound
// to the field writes through its own link; a lookup combo without binding stores its lookup
// value in the key of the column's lookup field; any other control gives its text.
constexpr char kJaClicado[] = "tessela_jaClicado";

class TDelegadoEdicao : public QStyledItemDelegate {
public:
    explicit TDelegadoEdicao(TGradeEdicao *grade) : QStyledItemDelegate(grade), grade_(grade) {}

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &index) const override
    {
        QWidget *controle = ControleEmprestado(index);
        if (!controle) {
            QWidget *editor = QStyledItemDelegate::createEditor(pai, opcao, index);
            if (editor)
                celulas_.insert(editor, QPersistentModelIndex(index));
            return editor;
        }
        if (!origem_.contains(controle))
            origem_.insert(controle, {controle->parentWidget(), controle->geometry(), controle->isVisibleTo(controle->parentWidget())});
        controle->setParent(pai);
        // a control lent again is this cell's editor now, whatever its last cell let go
        controle->setProperty(ui::kEditorLetGo, QVariant());
        controle->setProperty(kJaClicado, QVariant());
        return controle;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (!origem_.contains(editor))
            return QStyledItemDelegate::setEditorData(editor, index);
        db::Field *campo = grade_->fieldAtColumn(index.column());
        // a bound control follows the field itself; the view's refreshes while it is being
        // edited would undo the choice
        if (LigacaoComDados(editor))
            return;
        if (!campo)
            return;
        if (auto *pesquisa = qobject_cast<TDBEdicaoPesquisa *>(editor)) {
            db::Field *chave = CampoChave(*campo);
            const QVariant valor = (chave ? chave : campo)->value();
            int i = -1;
            for (int k = 0; k < pesquisa->count() && i < 0; ++k)
                if (!valor.isNull() && pesquisa->itemData(k).toString() == valor.toString())
                    i = k;
            pesquisa->setCurrentIndex(i);
            if (i < 0)
                pesquisa->setEditText(chave ? campo->displayText() : campo->text());
            return;
        }
        if (auto *e = qobject_cast<QLineEdit *>(editor))
            e->setText(campo->text());
        else if (auto *c = qobject_cast<QComboBox *>(editor))
            c->setEditText(campo->text());
    }

    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &index) const override
    {
        // the text the leaving key already wrote is not written a second time
        if (editor == escrito_) {
            escrito_ = nullptr;
            return;
        }
        if (!origem_.contains(editor))
            return QStyledItemDelegate::setModelData(editor, modelo, index);
        db::Field *campo = grade_->fieldAtColumn(index.column());
        if (!campo || index.row() != grade_->datasetModel()->currentRow())
            return;
        try {
            if (ui::FieldLink *link = LigacaoComDados(editor)) {
                link->updateRecord();
                return;
            }
            // a calculated column takes nothing but what its bound control wrote
            if (campo->kind() == db::FieldKind::Calculated)
                return;
            db::Dataset &ds = campo->dataset();
            if (auto *pesquisa = qobject_cast<TDBEdicaoPesquisa *>(editor)) {
                db::Field *chave = CampoChave(*campo);
                const QVariant valor = pesquisa->currentText().trimmed().isEmpty() ? QVariant() : pesquisa->Valor();
                db::Field *destino = chave ? chave : campo;
                if (valor.toString() == destino->value().toString() && valor.isNull() == destino->isNull())
                    return;
                if (ds.state() == db::DatasetState::Browse)
                    ds.edit();
                destino->setValue(valor);
                return;
            }
            const QString texto = TextoDoControle(editor);
            if (texto == campo->text())
                return;
            if (ds.state() == db::DatasetState::Browse)
                ds.edit();
            campo->setText(texto);
        } catch (const std::exception &e) {
            MostrarExcecaoNucleo(grade_, e, QStringLiteral("TGradeEdicao.setModelData"));
        }
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &opcao, const QModelIndex &index) const override
    {
        if (!origem_.contains(editor))
            return QStyledItemDelegate::updateEditorGeometry(editor, opcao, index);
        editor->setGeometry(opcao.rect);
    }

    // A cell whose text the field refuses keeps the text and the caret until the operator mends
    // it or gives it up (Esc): leaving it by Tab or Enter tries the text first, and a refusal
    // stops the move that would have emptied the cell and gone on to the next one.
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *editor = qobject_cast<QLineEdit *>(objeto);
        if (editor && celulas_.contains(editor) && !escrevendo_) {
            bool sair = false;
            if (evento->type() == QEvent::KeyPress) {
                const int tecla = static_cast<QKeyEvent *>(evento)->key();
                sair = tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab || tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
            } else if (evento->type() == QEvent::FocusOut) {
                const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
                sair = motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason;
            }
            if (sair && !Aceito(editor, celulas_.value(editor)))
                return true;
        }
        const bool solto = evento->type() == QEvent::MouseButtonRelease;
        const bool tratado = QStyledItemDelegate::eventFilter(objeto, evento);
        // An editor the grid opened by itself (Tab or Enter out of the cell before) shows the
        // cell's value selected; the first click into it keeps it selected, so what is typed
        // replaces the value instead of landing inside it ("500,001.000,00"). Later clicks place
        // the cursor.
        if (solto)
            if (auto *texto = qobject_cast<QLineEdit *>(objeto); texto && !texto->property(kJaClicado).toBool()) {
                texto->setProperty(kJaClicado, true);
                if (!texto->isModified())
                    texto->selectAll();
            }
        return tratado;
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        celulas_.remove(editor);
        auto i = origem_.find(editor);
        if (i == origem_.end())
            return QStyledItemDelegate::destroyEditor(editor, index);
        const Origem origem = i.value();
        origem_.erase(i);
        editor->hide();
        if (!origem.pai) {
            editor->deleteLater();   // its window is going
            return;
        }
        editor->setParent(origem.pai);
        editor->setGeometry(origem.geometria);
        editor->setVisible(origem.visivel);
    }

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, index);
        grade_->applyCellColours(opcao, index);
    }

public:
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(p, opcao, index);
        if (grade_->ControleDaColuna(index.column()).tipo != TGradeEdicao::TControleDaColuna::Imagem)
            return;
        const QVariant valor = grade_->datasetModel()->data(index, ui::DatasetModel::FieldValueRole);
        const QImage imagem = valor.isNull() ? QImage() : QImage::fromData(valor.toByteArray());
        if (!imagem.isNull())
            p->drawImage(opcao.rect.adjusted(1, 1, -1, -1), imagem);   // stretched to the cell
    }

private:
    struct Origem {
        QPointer<QWidget> pai;
        QRect geometria;
        bool visivel = false;
    };

    QWidget *ControleEmprestado(const QModelIndex &index) const
    {
        const TGradeEdicao::TControleDaColuna controle = grade_->ControleDaColuna(index.column());
        if (controle.tipo != TGradeEdicao::TControleDaColuna::ControlePersonalizado)
            return nullptr;
        db::Field *campo = grade_->fieldAtColumn(index.column());
        QWidget *w = campo ? ObterControleCampoGrade(*grade_, campo->fieldName()) : nullptr;
        // a control already lent to another cell stays there
        return w && w != grade_ && !grade_->isAncestorOf(w) ? w : nullptr;
    }

    // The key a lookup field's value follows, when the column shows one.
    static db::Field *CampoChave(db::Field &campo)
    {
        if (campo.kind() != db::FieldKind::Lookup || campo.keyFields.contains(u';'))
            return nullptr;
        return campo.dataset().findField(campo.keyFields.trimmed());
    }

    TGradeEdicao *grade_;
    mutable QHash<QWidget *, Origem> origem_;
    // the cells edited by the delegate's own line edit, by editor
    mutable QHash<QWidget *, QPersistentModelIndex> celulas_;
    mutable bool escrevendo_ = false;
    mutable QPointer<QWidget> escrito_;

    // Writes the cell's text to its field; false, with the refusal told and the text selected
    // in the cell, when the field refuses it.
    bool Aceito(QLineEdit *editor, const QPersistentModelIndex &index) const
    {
        db::Field *campo = index.isValid() ? grade_->fieldAtColumn(index.column()) : nullptr;
        if (!campo || index.row() != grade_->datasetModel()->currentRow() || !grade_->PodeEditarColuna(index.column()))
            return true;
        const QString texto = editor->text();
        escrito_ = nullptr;
        if (texto == campo->text())
            return true;
        TValorTemporario<bool> guarda(escrevendo_, true);
        try {
            db::Dataset &ds = campo->dataset();
            if (ds.state() == db::DatasetState::Browse)
                ds.edit();
            {
                TLegendaDaColuna legenda(*campo, grade_->model()->headerData(index.column(), Qt::Horizontal).toString());
                campo->setText(texto);
            }
            escrito_ = editor;
            return true;
        } catch (const std::exception &e) {
            // the message's own event loop may close the cell, and its editor with it
            QPointer<QLineEdit> vivo = editor;
            MostrarExcecaoNucleo(grade_, e, QStringLiteral("TGradeEdicao.setModelData"));
            if (!vivo)
                return false;
            if (editor->text() != texto)
                editor->setText(texto);
            editor->selectAll();
            QTimer::singleShot(0, editor, [vivo] {
                if (vivo)
                    vivo->setFocus();
            });
            return false;
        }
    }
};

}

TGradeEdicao::TGradeEdicao(QWidget *parent) : ui::DatasetGrid(new TModeloEdicao(this), parent)
{
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::SelectedClicked);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setWordWrap(true);
    setItemDelegate(new TDelegadoEdicao(this));
    edicaoAposClique_.setSingleShot(true);
    connect(&edicaoAposClique_, &QTimer::timeout, this, [this] {
        if (celulaClicada_.isValid() && celulaClicada_ == currentIndex() && state() != QAbstractItemView::EditingState)
            edit(celulaClicada_, EditKeyPressed, nullptr);
    });
}

bool TGradeEdicao::edit(const QModelIndex &index, EditTrigger gatilho, QEvent *evento)
{
    // Qt's own wait after a click on the current cell turns away every key typed meanwhile, so
    // the keys of a click-then-type were lost; the grid waits by itself and lets a key through.
    if (gatilho == SelectedClicked && index.isValid() && (index.flags() & Qt::ItemIsEditable)
        && !(index.flags() & Qt::ItemIsUserCheckable)) {
        // a cell that handles the click itself (a flag flipped by its delegate) still gets it
        if (QAbstractItemDelegate *delegado = itemDelegateForIndex(index); delegado && evento) {
            QStyleOptionViewItem opcao;
            initViewItemOption(&opcao);
            opcao.rect = visualRect(index);
            if (delegado->editorEvent(evento, model(), opcao, index)) {
                update(index);
                return true;
            }
        }
        celulaClicada_ = index;
        edicaoAposClique_.start(QApplication::doubleClickInterval());
        return true;
    }
    // a key, a double click or a move to another cell comes instead of the wait
    if (gatilho != NoEditTriggers)
        edicaoAposClique_.stop();
    return ui::DatasetGrid::edit(index, gatilho, evento);
}

TGradeEdicao::TControleDaColuna TGradeEdicao::ControleDaColuna(int coluna) const
{
    TControleDaColuna controle;
    db::Field *campo = datasetModel()->fieldAt(coluna);
    if (!campo)
        return controle;
    for (QString entrada : controlType()) {
        const QStringList elementos = entrada.replace(u',', u';').split(u';');
        if (elementos.size() < 2 || elementos.first().trimmed().compare(campo->fieldName(), Qt::CaseInsensitive) != 0)
            continue;
        const QString tipo = elementos[1].trimmed();
        if (tipo.compare(u"CheckBox", Qt::CaseInsensitive) == 0) {
            controle.tipo = TControleDaColuna::CaixaDeMarcacao;
            controle.marcado = elementos.value(2);
            controle.desmarcado = elementos.value(3);
        } else if (tipo.compare(u"CustomEdit", Qt::CaseInsensitive) == 0 && elementos.size() >= 3) {
            controle.tipo = TControleDaColuna::ControlePersonalizado;
            controle.controle = elementos[2].trimmed();
        } else if (tipo.compare(u"Bitmap", Qt::CaseInsensitive) == 0) {
            controle.tipo = TControleDaColuna::Imagem;
        }
        return controle;
    }
    return controle;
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

bool TGradeEdicao::PodeEditarColuna(int coluna) const
{
    if (!PodeModificar())
        return false;
    db::Field *campo = datasetModel()->fieldAt(coluna);
    if (!campo || campo->readOnly())
        return false;
    // a lookup column is edited only by a control that sets its key, a calculated one only by
    // the control the window lent it
    const bool comControle = ControleDaColuna(coluna).tipo == TControleDaColuna::ControlePersonalizado;
    const bool calculadoComControle = campo->kind() == db::FieldKind::Calculated && comControle
                                      && calculadosComControle_.contains(campo->fieldName(), Qt::CaseInsensitive)
                                      && ObterControleCampoGrade(*this, campo->fieldName());
    if (campo->kind() != db::FieldKind::Data && !(campo->kind() == db::FieldKind::Lookup && comControle) && !calculadoComControle)
        return false;
    return !CampoGradeSomenteLeitura(*this, campo->fieldName());
}

void TGradeEdicao::PermitirControleNoCalculado(const QString &campo)
{
    if (!calculadosComControle_.contains(campo, Qt::CaseInsensitive))
        calculadosComControle_ << campo;
    viewport()->update();
}

void TGradeEdicao::FecharEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // the current cell's editor: the focus may be on one the view already let go
    QWidget *editor = indexWidget(currentIndex());
    if (editor) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

TCustomizacao *TGradeEdicao::CustomizacaoDaJanela() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *janela = qobject_cast<TJanela *>(w); janela && janela->LibCamposAgregados)
            return janela->LibCamposAgregados;
    return nullptr;
}

bool TGradeEdicao::GravarAntesDeMudar()
{
    FecharEditor();
    db::Dataset *ds = dataset();
    if (!EmEdicao(ds))
        return true;
    try {
        // A new line that only got the customisation's assumed values is dropped before any
        // post, which the customisation would refuse.
        if (ds->state() == db::DatasetState::Insert)
            if (TCustomizacao *customizacao = CustomizacaoDaJanela(); customizacao && customizacao->CancelarInclusaoVazia(*ds))
                return true;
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
    const int atual = currentIndex().row();
    if (!destino.isValid() || destino.row() == atual)
        return destino;
    const int linhas = model()->rowCount();
    if (!GravarAntesDeMudar())
        return currentIndex();
    if (model()->rowCount() >= linhas)
        return destino;
    // A new line dropped on the way out takes its row with it: the rows below move up.
    const int linha = destino.row() > atual ? destino.row() - 1 : destino.row();
    return model()->index(std::min(linha, model()->rowCount() - 1), destino.column());
}

bool TGradeEdicao::mayMoveToRow(int linha)
{
    return linha == currentIndex().row() || GravarAntesDeMudar();
}

void TGradeEdicao::fixedCellDoubleClicked(const QModelIndex &index)
{
    ui::DatasetGrid::fixedCellDoubleClicked(index);
    emit duploClique();
    if (ui::WidgetEvents *eventos = ui::existingEvents(this))
        eventos->onDblClick(this);
}

void TGradeEdicao::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex alvo = indexAt(event->position().toPoint());
    if (alvo.isValid() && alvo.row() != currentIndex().row() && !GravarAntesDeMudar()) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void TGradeEdicao::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (indexAt(event->position().toPoint()).isValid()) {
        emit duploClique();
        // the clicks land on the viewport, which the grid's own event tap does not see
        if (ui::WidgetEvents *eventos = ui::existingEvents(this))
            eventos->onDblClick(this);
    }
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
                // Enter moves on as Tab does, but not round from the last cell to the first row:
                // the operator stays on the record he typed into.
                FecharEditor();
                const QModelIndex atual = currentIndex();
                const QModelIndex proximo = moveCursor(MoveNext, Qt::NoModifier);
                if (proximo.isValid() && (!atual.isValid() || proximo.row() >= atual.row()))
                    setCurrentIndex(proximo);
                event->accept();
                return;
            }
            break;
        case Qt::Key_Down:
            if (semModificador && PodeModificar() && PermiteIncluirExcluir && ds->state() == db::DatasetState::Browse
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
            if (semModificador && PodeModificar() && PermiteIncluirExcluir && GravarAntesDeMudar()) {
                ds->insert();
                event->accept();
                return;
            }
            break;
        case Qt::Key_Delete:
            if (event->modifiers() == Qt::ControlModifier && PodeModificar() && PermiteIncluirExcluir && (!ds->isEmpty() || EmEdicao(ds))) {
                event->accept();
                if (ds->state() == db::DatasetState::Insert) {
                    ds->cancel();
                    return;
                }
                if (ui::question(QStringLiteral("Confirmação"), QStringLiteral("Excluir o registro?"),
                                 {{ui::ModalResult::Yes, QStringLiteral("&Sim")}, {ui::ModalResult::No, QStringLiteral("&Não")}},
                                 ui::ModalResult::No)
                    == ui::ModalResult::Yes) {
                    FecharEditor();
                    ds->cancel();
                    ds->remove();
                }
                return;
            }
            break;
        case Qt::Key_Escape:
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
