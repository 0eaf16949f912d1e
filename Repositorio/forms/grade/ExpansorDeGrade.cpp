/*
 * Opens a detail widget beneath one row of a dataset grid at a time. The row is made taller, the
 * detail is laid over the added height, a replacement vertical header draws the box that toggles
 * it, and a wrapping delegate keeps the cells in the row's top part. linha_ holds the open row, -1
 * when closed, and header, delegate and positioning read it. Once open, the detail follows the
 * model's current row through SeguirLinhaAtual, and Reposicionar works out height and place again
 * after scrolls, resizes and model changes.
 */
#include "Repositorio/forms/grade/ExpansorDeGrade.h"

#include "Repositorio/forms/erro/Protegido.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/DatasetModel.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QWidget>

#include <algorithm>

namespace {

// The row header: one expand box per row, at the top of the row.
class TCabecalhoDoExpansor : public QHeaderView {
public:
    TCabecalhoDoExpansor(QWidget *pai, TExpansorDeGrade *expansor) : QHeaderView(Qt::Vertical, pai), expansor_(expansor) {}
    QSize sizeHint() const override { return {width(), defaultSectionSize()}; }

protected:
    void paintSection(QPainter *p, const QRect &rect, int linha) const override
    {
        p->save();
        p->fillRect(rect, palette().button());
        p->setPen(palette().color(QPalette::Mid));
        p->drawLine(rect.topRight(), rect.bottomRight());
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        // RetanguloDoBotao answers in viewport coordinates; the shift carries the box into the
        // rectangle being painted and is 0 when the section is drawn at its own place.
        const QRect caixa = expansor_->RetanguloDoBotao(linha).translated(0, rect.y() - sectionViewportPosition(linha));
        p->setPen(palette().color(QPalette::ButtonText));
        p->fillRect(caixa, palette().base());
        // drawRect reaches one pixel beyond the size it is given, so the outline is taken one
        // smaller to stay on the filled box.
        p->drawRect(caixa.adjusted(0, 0, -1, -1));
        const QPoint c = caixa.center();
        p->drawLine(c.x() - 2, c.y(), c.x() + 2, c.y());
        // The vertical stroke turns the minus into a plus for rows that are not open.
        if (expansor_->LinhaExpandida() != linha)
            p->drawLine(c.x(), c.y() - 2, c.x(), c.y() + 2);
        p->restore();
    }
    // the box is a button of its own: it does not select the row, the expander moves to it
    void mousePressEvent(QMouseEvent *e) override
    {
        // The whole section answers, not just the drawn box; below the last row logicalIndexAt
        // gives -1 and the click does nothing.
        const int linha = logicalIndexAt(e->position().toPoint());
        e->accept();
        if (linha >= 0 && e->button() == Qt::LeftButton)
            ExecutarProtegido(expansor_->Grade()->window(), QStringLiteral("TExpansorDeGrade::Alternar"),
                              [this, linha] { expansor_->Alternar(linha); });
    }
    // Qt delivers the second press of a quick pair as a double click, so swallowing it makes the
    // pair toggle once. Moves and releases are kept from QHeaderView too, which did not see the
    // press.
    void mouseDoubleClickEvent(QMouseEvent *e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }

private:
    TExpansorDeGrade *expansor_;
};

// The grid's own delegate, kept to the top of the open row, above the detail.
class TDelegadoDoExpansor : public QAbstractItemDelegate {
public:
    TDelegadoDoExpansor(QAbstractItemDelegate *interno, TExpansorDeGrade *expansor)
        : QAbstractItemDelegate(expansor), interno_(interno), expansor_(expansor)
    {
        // The view listens to the delegate it was given, which is this one; unless these signals
        // are passed on, an editor of the inner delegate could not ask the view to commit or
        // close.
        connect(interno, &QAbstractItemDelegate::commitData, this, &QAbstractItemDelegate::commitData);
        connect(interno, &QAbstractItemDelegate::closeEditor, this, &QAbstractItemDelegate::closeEditor);
        connect(interno, &QAbstractItemDelegate::sizeHintChanged, this, &QAbstractItemDelegate::sizeHintChanged);
    }
    QAbstractItemDelegate *Interno() const { return interno_; }

    void paint(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        interno_->paint(p, Topo(o, i), i);
    }
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override { return interno_->sizeHint(o, i); }
    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        return interno_->createEditor(pai, Topo(o, i), i);
    }
    void destroyEditor(QWidget *editor, const QModelIndex &i) const override { interno_->destroyEditor(editor, i); }
    void setEditorData(QWidget *editor, const QModelIndex &i) const override { interno_->setEditorData(editor, i); }
    void setModelData(QWidget *editor, QAbstractItemModel *m, const QModelIndex &i) const override
    {
        interno_->setModelData(editor, m, i);
    }
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        interno_->updateEditorGeometry(editor, Topo(o, i), i);
    }
    bool editorEvent(QEvent *e, QAbstractItemModel *m, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        return interno_->editorEvent(e, m, Topo(o, i), i);
    }
    bool helpEvent(QHelpEvent *e, QAbstractItemView *v, const QStyleOptionViewItem &o, const QModelIndex &i) override
    {
        return interno_->helpEvent(e, v, Topo(o, i), i);
    }
    // the view hands its editors' keys and focus to the delegate it has: the inner one's
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // The call goes through QObject because eventFilter is public there, while Qt's own
        // delegates declare it protected; being virtual, it still runs the inner override.
        return static_cast<QObject *>(interno_.data())->eventFilter(objeto, evento);
    }

private:
    // Cuts a cell of the open row to the plain height: with plain rows of 20 and a detail of 150
    // the row is 170 high, yet its cells are painted and edited in the first 20. Other rows pass
    // unchanged.
    QStyleOptionViewItem Topo(const QStyleOptionViewItem &o, const QModelIndex &i) const
    {
        QStyleOptionViewItem r(o);
        if (i.row() == expansor_->LinhaExpandida())
            r.rect.setHeight(std::min(r.rect.height(), expansor_->AlturaDaLinha()));
        return r;
    }

    QPointer<QAbstractItemDelegate> interno_;
    TExpansorDeGrade *expansor_;
};

// Follows what moves the open row: a resize of the list.
class TFiltroDoExpansor : public QObject {
public:
    TFiltroDoExpansor(TExpansorDeGrade *expansor) : QObject(expansor), expansor_(expansor) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Resize)
            expansor_->Reposicionar();
        // False lets the viewport handle the resize as well.
        return false;
    }

private:
    TExpansorDeGrade *expansor_;
};

}

TExpansorDeGrade::TExpansorDeGrade(ui::DatasetGrid *grade, QWidget *detalhe, const QString &titulo)
    : QObject(grade), grade_(grade), detalhe_(detalhe), titulo_(titulo)
{
    QHeaderView *antigo = grade->verticalHeader();
    auto *cabecalho = new TCabecalhoDoExpansor(grade, this);
    cabecalho->setObjectName(grade->objectName() + QStringLiteral("Expansor"));
    // The plain height belongs to the old header and has to be read before setVerticalHeader
    // replaces it; AlturaDaLinha returns it from then on.
    cabecalho->setDefaultSectionSize(antigo->defaultSectionSize());
    // Fixed keeps the user from dragging row heights, while resizeSection called from AjustarLinha
    // still works.
    cabecalho->setSectionResizeMode(QHeaderView::Fixed);
    cabecalho->setToolTip(titulo);
    grade->setVerticalHeader(cabecalho);
    cabecalho->setFixedWidth(16);
    cabecalho->show();
    // The grid's current delegate is wrapped, so it is fetched before the new one takes its place.
    // The view does not own its delegate; the expander does, as the wrapper's parent.
    grade->setItemDelegate(new TDelegadoDoExpansor(grade->itemDelegate(), this));

    // As a child of the viewport the detail uses its coordinates, is clipped to it and is
    // destroyed with it.
    detalhe->setParent(grade->viewport());
    detalhe->hide();
    grade->viewport()->installEventFilter(new TFiltroDoExpansor(this));
    connect(grade->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { Reposicionar(); });
    connect(grade->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { Reposicionar(); });
    ui::DatasetModel *modelo = grade->datasetModel();
    connect(modelo, &ui::DatasetModel::currentRowChanged, this, [this](int linha) { SeguirLinhaAtual(linha); });
    // a refresh gives every row its plain height again
    const auto seguir = [this] { SeguirLinhaAtual(grade_->datasetModel()->currentRow()); };
    connect(modelo, &QAbstractItemModel::modelReset, this, seguir);
    connect(modelo, &QAbstractItemModel::layoutChanged, this, seguir);
    connect(modelo, &QAbstractItemModel::rowsRemoved, this, seguir);
    connect(modelo, &QAbstractItemModel::rowsInserted, this, seguir);
}

TExpansorDeGrade::~TExpansorDeGrade() = default;

QHeaderView *TExpansorDeGrade::Cabecalho() const
{
    return grade_->verticalHeader();
}

int TExpansorDeGrade::AlturaDaLinha() const
{
    return grade_->verticalHeader()->defaultSectionSize();
}

// Centred on the plain height, so the box stays put when its row opens: plain rows of 20 put it
// (20 - 11) / 2 = 4 below the row's top.
QRect TExpansorDeGrade::RetanguloDoBotao(int linha) const
{
    const int lado = 11;
    const int y = Cabecalho()->sectionViewportPosition(linha) + (AlturaDaLinha() - lado) / 2;
    return {(Cabecalho()->width() - lado) / 2, y, lado, lado};
}

// A row outside the header is ignored, so a caller may pass one that has just been removed.
void TExpansorDeGrade::AjustarLinha(int linha, int altura)
{
    QHeaderView *h = Cabecalho();
    if (linha >= 0 && linha < h->count() && h->sectionSize(linha) != altura)
        h->resizeSection(linha, altura);
}

void TExpansorDeGrade::Alternar(int linha)
{
    if (linha == linha_)
        Recolher();
    else
        Expandir(linha);
}

void TExpansorDeGrade::Expandir(int linha)
{
    ui::DatasetModel *modelo = grade_->datasetModel();
    if (linha < 0 || linha >= modelo->rowCount())
        return;
    // With the detail already open only the current row is moved; its signal brings the detail
    // along through SeguirLinhaAtual, and the expand callbacks do not run again.
    if (Expandido()) {
        // the detail goes with the current row
        if (modelo->currentRow() != linha)
            modelo->setCurrentRow(linha);
        return;
    }
    if (modelo->currentRow() != linha)
        modelo->setCurrentRow(linha);
    // Read back because the move may not have happened; opening anyway would put the detail under
    // a row that is not the current one.
    if (modelo->currentRow() != linha)
        return;
    if (AntesDeExpandir)
        AntesDeExpandir();
    // Set only after AntesDeExpandir, so the detail is not yet placed while that callback runs;
    // AposExpandir comes once Reposicionar has done it.
    linha_ = linha;
    Reposicionar();
    Cabecalho()->viewport()->update();
    if (AposExpandir)
        AposExpandir();
}

void TExpansorDeGrade::Recolher()
{
    if (!Expandido())
        return;
    if (AntesDeRecolher)
        AntesDeRecolher();
    // linha_ is cleared before the row shrinks, because the shrink can scroll the grid and call
    // Reposicionar, which must then find nothing open.
    const int antiga = linha_;
    linha_ = -1;
    AjustarLinha(antiga, AlturaDaLinha());
    if (detalhe_)
        detalhe_->hide();
    Cabecalho()->viewport()->update();
    if (AposRecolher)
        AposRecolher();
}

// Going from row 3 to row 5, row 3 gets its plain height back, linha_ becomes 5 and Reposicionar
// enlarges that row. When the row is the same, Reposicionar is still needed to restore the height
// a refresh took away.
void TExpansorDeGrade::SeguirLinhaAtual(int linha)
{
    if (!Expandido())
        return;
    if (linha != linha_) {
        AjustarLinha(linha_, AlturaDaLinha());
        linha_ = linha;
    }
    if (linha_ < 0 || linha_ >= grade_->datasetModel()->rowCount()) {
        // the list was emptied or closed: nothing left to open
        linha_ = -1;
        // This close comes from the model, so AposRecolher runs without AntesDeRecolher before it,
        // and the Reposicionar below returns at once.
        if (detalhe_)
            detalhe_->hide();
        if (AposRecolher)
            AposRecolher();
    }
    Reposicionar();
    Cabecalho()->viewport()->update();
}

void TExpansorDeGrade::Reposicionar()
{
    // Changing the row's height can move the scroll bars, whose signals lead back here; the flag
    // turns that nested call away.
    if (reposicionando_ || !Expandido() || !detalhe_)
        return;
    reposicionando_ = true;
    // Tamanho is asked at each call, so the detail's size can change while it is open.
    const QSize tamanho = Tamanho ? Tamanho() : QSize(grade_->viewport()->width() - 32, 150);
    const int base = AlturaDaLinha();
    AjustarLinha(linha_, base + tamanho.height());
    // The position is read after the row was resized, since that may have scrolled the grid. With
    // a base of 20 and a detail of 150, the row grows to 170 and the detail starts 20 below its
    // top. The fixed x keeps it in place when the columns scroll sideways, and a very narrow
    // viewport still leaves it 40 wide.
    detalhe_->setGeometry(4, grade_->rowViewportPosition(linha_) + base, std::max(tamanho.width(), 40), tamanho.height());
    detalhe_->show();
    detalhe_->raise();
    reposicionando_ = false;
}
