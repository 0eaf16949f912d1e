/*
 * Moves items between two list boxes by buttons and double clicks, and reorders each list by
 * dragging. The private list class turns mouse and drop events into calls on TDuplaLista, which
 * does the work. Items move as objects, taken from one list and added to the other, so their data
 * goes with them. Every button move ends in SelecionarItem, which picks the next item in the
 * source list and calls Ajustar to bring the buttons up to date. Positions are computed by hand in
 * FrameResize, without a layout, except for the OK and Cancelar row.
 */
#include "Repositorio/forms/evolucao/DuplaLista.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"

#include <QDialog>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

// The frame's list box: drags stay inside the list, the right button only adds to the
// selection and a double click anywhere moves the selection to the other list.
class ListaDaDuplaLista : public QListWidget {
public:
    // `quadro` is passed apart from the parent because the list is a child of Painel, not of the
    // frame itself.
    ListaDaDuplaLista(TDuplaLista *quadro, QWidget *pai) : QListWidget(pai), quadro_(quadro)
    {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        // Copy: Qt must never delete the dragged rows itself, the drop moves them.
        setDefaultDropAction(Qt::CopyAction);
        setUniformItemSizes(true);
    }
    std::function<void()> duploClique;

protected:
    // Accepted from any source, as Qt sends no move events to a widget that refuses the entry;
    // dragMoveEvent then decides point by point.
    void dragEnterEvent(QDragEnterEvent *e) override { e->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent *e) override
    {
        // The cursor tells where a drop would act: over an item of this same list.
        if (e->source() == this && itemAt(e->position().toPoint()))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    // The base class is not called, as it would insert copies of the dragged items. ListaDragDrop
    // does the reordering, and the Copy action tells the drag's source that it has no rows to
    // remove.
    void dropEvent(QDropEvent *e) override
    {
        quadro_->ListaDragDrop(this, e->source(), e->position().toPoint());
        e->setDropAction(Qt::CopyAction);
        e->accept();
    }
    Qt::DropActions supportedDropActions() const override { return Qt::CopyAction | Qt::MoveAction; }
    void mousePressEvent(QMouseEvent *e) override
    {
        // The right press is kept from the base class, which in extended selection would replace
        // the selection with an item not yet selected.
        if (e->button() == Qt::RightButton) {
            quadro_->ListaMouseDown(this, e->button(), e->position().toPoint());
            return;
        }
        QListWidget::mousePressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        // The base class handles the event first, since duploClique may take the clicked item out
        // of this list.
        QListWidget::mouseDoubleClickEvent(e);
        if (e->button() == Qt::LeftButton && duploClique)
            duploClique();
    }

private:
    TDuplaLista *quadro_;
};

QToolButton *botaoDeMover(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(nome);
    b->setText(texto);
    // The size is fixed because FrameResize derives the middle column from the button's width.
    b->setFixedSize(25, 25);
    b->setAutoRaise(true);
    return b;
}

constexpr int AlturaDoPanel1 = 33;
// Leaves room above the lists for their labels, which FrameResize places there.
constexpr int TopoDasListas = 20;

}

TDuplaLista::TDuplaLista(QWidget *dono) : QFrame(dono)
{
    setObjectName(QStringLiteral("DuplaLista"));
    setMinimumSize(360, 166);
    resize(360, 166);

    Painel = new QFrame(this);
    Painel->setObjectName(QStringLiteral("Painel"));
    lblEsquerda = new QLabel(QStringLiteral("Esquerda"), Painel);
    lblEsquerda->setObjectName(QStringLiteral("lblEsquerda"));
    lblDireita = new QLabel(QStringLiteral("Direita"), Painel);
    lblDireita->setObjectName(QStringLiteral("lblDireita"));
    // Kept under their own type here because duploClique does not exist in QListWidget, the type
    // of the members.
    auto *esquerda = new ListaDaDuplaLista(this, Painel);
    auto *direita = new ListaDaDuplaLista(this, Painel);
    lbxEsquerda = esquerda;
    lbxDireita = direita;
    lbxEsquerda->setObjectName(QStringLiteral("lbxEsquerda"));
    lbxDireita->setObjectName(QStringLiteral("lbxDireita"));
    esquerda->duploClique = [this] { btnDireitaClick(); };
    direita->duploClique = [this] { btnEsquerdaClick(); };
    btnDireita = botaoDeMover(QStringLiteral("btnDireita"), QStringLiteral(">"), Painel);
    btnTodosDireita = botaoDeMover(QStringLiteral("btnTodosDireita"), QStringLiteral(">>"), Painel);
    btnEsquerda = botaoDeMover(QStringLiteral("btnEsquerda"), QStringLiteral("<"), Painel);
    btnTodosEsquerda = botaoDeMover(QStringLiteral("btnTodosEsquerda"), QStringLiteral("<<"), Painel);
    connect(btnDireita, &QToolButton::clicked, this, &TDuplaLista::btnDireitaClick);
    connect(btnTodosDireita, &QToolButton::clicked, this, &TDuplaLista::btnTodosDireitaClick);
    connect(btnEsquerda, &QToolButton::clicked, this, &TDuplaLista::btnEsquerdaClick);
    connect(btnTodosEsquerda, &QToolButton::clicked, this, &TDuplaLista::btnTodosEsquerdaClick);
    for (QListWidget *lista : {lbxEsquerda, lbxDireita}) {
        // The signal covers selection changes only. Adding or removing an unselected item does not
        // raise it, so the methods that change the lists call Ajustar themselves.
        connect(lista, &QListWidget::itemSelectionChanged, this, &TDuplaLista::Ajustar);
        lista->installEventFilter(this);
    }

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *botoes = new QHBoxLayout(Panel1);
    botoes->setContentsMargins(0, 4, 0, 4);
    btnOk = new QPushButton(QStringLiteral("OK"), Panel1);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), Panel1);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    connect(btnOk, &QPushButton::clicked, this, [this] { Fechar(int(ui::ModalResult::Ok)); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Fechar(int(ui::ModalResult::Cancel)); });

    // Must follow the creation of all children, which it uses without testing for null. The resize
    // above sends no event while the frame is hidden, so the first positions are set here.
    FrameResize();
    Ajustar();
}

void TDuplaLista::Fechar(int resultado)
{
    QWidget *janela = window();
    // A frame without a parent is its own window: there is no dialog to end, so the buttons do
    // nothing.
    if (janela == this)
        return;
    if (auto *dialogo = qobject_cast<QDialog *>(janela))
        dialogo->done(resultado);
    else
        ui::setModalResult(janela, resultado);
}

// The single arrows need a selection, the double ones only an item. With three items on the left
// and none selected, btnDireita is off and btnTodosDireita is on.
void TDuplaLista::Ajustar()
{
    btnDireita->setEnabled(ObterSelecionado(lbxEsquerda) >= 0);
    btnTodosDireita->setEnabled(lbxEsquerda->count() > 0);
    btnEsquerda->setEnabled(ObterSelecionado(lbxDireita) >= 0);
    btnTodosEsquerda->setEnabled(lbxDireita->count() > 0);
}

// Gives the topmost selected row, or -1 when there is none; Ajustar and SelecionarItem both rely
// on that -1.
int TDuplaLista::ObterSelecionado(const QListWidget *lista)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->isSelected())
            return i;
    return -1;
}

void TDuplaLista::MoverSelecionados(QListWidget *origem, QListWidget *destino)
{
    // Going backwards keeps the rows still to be visited in place when one is taken. With A, B, C
    // and A and C selected, C is moved first and then A, and B stays.
    for (int i = origem->count() - 1; i >= 0; --i) {
        if (!origem->item(i)->isSelected())
            continue;
        // takeItem passes ownership to this code and addItem passes it on to `destino`.
        QListWidgetItem *item = origem->takeItem(i);
        destino->addItem(item);
        // Done after addItem, as an item has no selection state while it is outside a list.
        item->setSelected(false);
    }
}

void TDuplaLista::SelecionarItem(QListWidget *lista, int posicao)
{
    lista->setFocus();
    if (lista->count() > 0) {
        // Clamped to what is left: position 4 in a list of three becomes 2, and -1, from an empty
        // selection, becomes 0.
        const int p = qBound(0, posicao, lista->count() - 1);
        QListWidgetItem *item = lista->item(p);
        item->setSelected(true);
        // The Select flag adds to the selection; the default would choose the command by the
        // list's selection mode.
        lista->setCurrentItem(item, QItemSelectionModel::Select);
    }
    Ajustar();
}

void TDuplaLista::btnDireitaClick()
{
    // Read before the move, which empties the selection. With A, B, C, D and B and C selected the
    // position is 1; A and D remain and D, now at row 1, is selected, so repeated clicks walk down
    // the list.
    const int posicao = ObterSelecionado(lbxEsquerda);
    MoverSelecionados(lbxEsquerda, lbxDireita);
    SelecionarItem(lbxEsquerda, posicao);
}

void TDuplaLista::btnEsquerdaClick()
{
    const int posicao = ObterSelecionado(lbxDireita);
    MoverSelecionados(lbxDireita, lbxEsquerda);
    SelecionarItem(lbxDireita, posicao);
}

void TDuplaLista::btnTodosDireitaClick()
{
    // Always takes the first row, so the items arrive in their own order, unlike in
    // MoverSelecionados.
    while (lbxEsquerda->count() > 0) {
        QListWidgetItem *item = lbxEsquerda->takeItem(0);
        lbxDireita->addItem(item);
        item->setSelected(false);
    }
    // The list is empty now, so this only gives it the focus and refreshes the buttons.
    SelecionarItem(lbxEsquerda, 0);
}

void TDuplaLista::btnTodosEsquerdaClick()
{
    while (lbxDireita->count() > 0) {
        QListWidgetItem *item = lbxDireita->takeItem(0);
        lbxEsquerda->addItem(item);
        item->setSelected(false);
    }
    SelecionarItem(lbxDireita, 0);
}

// Compares whole texts, with case, against every row until one matches.
bool TDuplaLista::ContemTexto(const QListWidget *lista, const QString &texto)
{
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->text() == texto)
            return true;
    return false;
}

void TDuplaLista::AdicionarAEsquerda(const QString &texto, bool sempre)
{
    if (sempre || !ContemTexto(lbxDireita, texto))
        lbxEsquerda->addItem(texto);
    Ajustar();
}

void TDuplaLista::AdicionarADireita(const QString &texto, bool sempre)
{
    if (sempre || !ContemTexto(lbxEsquerda, texto))
        lbxDireita->addItem(texto);
    Ajustar();
}

bool TDuplaLista::ListaDragDrop(QListWidget *lista, QObject *origem, const QPoint &ponto)
{
    if (origem != lista)
        return false;
    // The press that starts a drag makes its item current, so the current item is the dragged one.
    // Only this item moves, even when several are selected.
    QListWidgetItem *atual = lista->currentItem();
    QListWidgetItem *alvo = lista->itemAt(ponto);
    if (!atual || !alvo || atual == alvo)
        return false;
    // Read before the item is taken, so the item ends up at exactly this row. Dragging A onto C in
    // A, B, C, D gives row 2 and B, C, A, D; dragging D onto B gives row 1 and A, D, B, C.
    const int para = lista->row(alvo);
    // Remembered because taking the item out drops its selection.
    const bool selecionado = atual->isSelected();
    lista->takeItem(lista->row(atual));
    lista->insertItem(para, atual);
    lista->setCurrentItem(atual, selecionado ? QItemSelectionModel::Select : QItemSelectionModel::NoUpdate);
    Ajustar();
    return true;
}

void TDuplaLista::ListaMouseDown(QListWidget *lista, Qt::MouseButton botao, const QPoint &ponto)
{
    if (botao != Qt::RightButton)
        return;
    // Off the items itemAt gives null and nothing changes. A new selection raises
    // itemSelectionChanged, which updates the buttons.
    if (QListWidgetItem *item = lista->itemAt(ponto))
        item->setSelected(true);
}

QStringList TDuplaLista::TextosDaEsquerda() const
{
    QStringList textos;
    for (int i = 0; i < lbxEsquerda->count(); ++i)
        textos << lbxEsquerda->item(i)->text();
    return textos;
}

void TDuplaLista::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    FrameResize();
}

bool TDuplaLista::eventFilter(QObject *objeto, QEvent *evento)
{
    // Focus coming into the frame refreshes the buttons.
    if (evento->type() == QEvent::FocusIn && (objeto == lbxEsquerda || objeto == lbxDireita))
        Ajustar();
    // The filter only watches: returning true would keep the focus event from the list.
    return QFrame::eventFilter(objeto, evento);
}

void TDuplaLista::FrameResize()
{
    Painel->setGeometry(0, 0, width(), height() - AlturaDoPanel1);
    const int larguraPanel1 = qMax(Panel1->sizeHint().width(), 170);
    Panel1->setGeometry((width() - larguraPanel1) / 2, height() - AlturaDoPanel1, larguraPanel1, AlturaDoPanel1);

    // The 32 is the four gaps of 8 around the lists and the button column. At a width of 360 each
    // list gets (360 - 25 - 32) / 2 = 151, the buttons start at 167 and the right list at 200.
    const int larguraDaLista = (Painel->width() - btnDireita->width() - 32) / 2;
    const int altura = qMax(0, Painel->height() - TopoDasListas - 8);
    lbxEsquerda->setGeometry(8, TopoDasListas, larguraDaLista, altura);
    lblEsquerda->move(8, TopoDasListas - lblEsquerda->sizeHint().height() - 2);
    const int xBotoes = lbxEsquerda->x() + larguraDaLista + 8;
    const QList<QToolButton *> botoes{btnDireita, btnTodosDireita, btnEsquerda, btnTodosEsquerda};
    // The four buttons share the lists' height, centred on it.
    const int passo = qMin(altura / 4, 30);
    const int topo = TopoDasListas + qMax(0, (altura - passo * 4) / 2);
    for (int i = 0; i < botoes.size(); ++i)
        botoes[i]->move(xBotoes, topo + i * passo);
    const int xDireita = xBotoes + btnDireita->width() + 8;
    lbxDireita->setGeometry(xDireita, TopoDasListas, larguraDaLista, altura);
    lblDireita->move(xDireita, lblEsquerda->y());
}
