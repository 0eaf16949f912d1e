// The panel designer's window: the copies on the design surface, the inspector and the close
// question.
#include "Repositorio/forms/janela/DesenharPainel.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Log.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/Registro.h"
#include "Repositorio/core/Texto.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/DBMemo.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Repositorio/forms/imagens/DBImage.h"
#include "Repositorio/forms/janela/PainelOkCancelar.h"
#include "platform/settings/Storage.h"
#include "platform/ui/ClassName.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/InspectorGrid.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/Properties.h"
#include "platform/ui/ScrollBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <functional>

namespace desenho_de_painel {

// Where a copy keeps the visibility the inspector gives it: on the surface it stays shown, or
// a hidden control could never be selected again.
constexpr const char *VisivelNoDesenho = "_desenho_visivel";
// The corner a drag resizes from instead of moving.
constexpr int Canto = 6;

using Criador = std::function<QWidget *(QWidget *)>;

// Wraps the creation of T for the table below. T needs a constructor that takes just the parent,
// and that parent then owns the new widget.
template <class T>
Criador Criar()
{
    return [](QWidget *pai) -> QWidget * { return new T(pai); };
}

// The classes the designer takes, by their names, as the surface creates them.
const QHash<QString, Criador> &ClassesRegistradas()
{
    static const QHash<QString, Criador> classes = [] {
        QHash<QString, Criador> c;
        c.insert(QStringLiteral("TDBEdicao"), Criar<TDBEdicao>());
        c.insert(QStringLiteral("TDBDataHora"), Criar<TDBDataHora>());
        c.insert(QStringLiteral("TDBEdicaoPesquisa"), Criar<TDBEdicaoPesquisa>());
        c.insert(QStringLiteral("TwwDBComboBox"), Criar<TwwDBComboBox>());
        c.insert(QStringLiteral("TDBCheckBox"), Criar<TDBCheckBox>());
        c.insert(QStringLiteral("TLabel"), Criar<QLabel>());
        c.insert(QStringLiteral("TDBMemo"), Criar<TDBMemo>());
        c.insert(QStringLiteral("TDBImage"), Criar<TDBImage>());
        c.insert(QStringLiteral("TCheckBox"), Criar<QCheckBox>());
        c.insert(QStringLiteral("TEdicao"), Criar<TEdicao>());
        // A bare QFrame draws no border; the styled one lets the panel be seen on the white
        // surface.
        c.insert(QStringLiteral("TPanel"), [](QWidget *pai) -> QWidget * {
            auto *f = new QFrame(pai);
            f->setFrameShape(QFrame::StyledPanel);
            return f;
        });
        c.insert(QStringLiteral("TDBChave"), Criar<TDBChave>());
        c.insert(QStringLiteral("TScrollBox"), Criar<ui::ScrollBox>());
        // No class of their own here: an edit stands for them, under their names.
        c.insert(QStringLiteral("TwwDBSpinEdit"), Criar<QLineEdit>());
        c.insert(QStringLiteral("TJvCalcEdit"), Criar<QLineEdit>());
        return c;
    }();
    return classes;
}

// What each class takes from its real control beyond place, size, name and visibility.
QStringList CopiadosDaClasse(const QString &classe)
{
    // The names are written in the order listed. TabOrder is among them, but CopiarControle passes
    // over it.
    const QStringList ancoras{QStringLiteral("Anchors.akLeft"), QStringLiteral("Anchors.akTop"),
                              QStringLiteral("Anchors.akRight"), QStringLiteral("Anchors.akBottom")};
    const QStringList limites{QStringLiteral("Constraints.MaxHeight"), QStringLiteral("Constraints.MaxWidth"),
                              QStringLiteral("Constraints.MinHeight"), QStringLiteral("Constraints.MinWidth")};
    const QString hint = QStringLiteral("Hint"), tab = QStringLiteral("TabOrder"), caption = QStringLiteral("Caption");
    if (classe == u"TLabel")
        return QStringList{caption} + ancoras + limites;
    if (classe == u"TDBEdicao" || classe == u"TDBDataHora" || classe == u"TwwDBSpinEdit" || classe == u"TJvCalcEdit" ||
        classe == u"TDBMemo" || classe == u"TEdicao" || classe == u"TDBChave")
        return QStringList{hint, tab} + ancoras + limites;
    if (classe == u"TDBEdicaoPesquisa")
        return QStringList{hint, tab, QStringLiteral("AutoDropDown")} + ancoras + limites;
    if (classe == u"TDBCheckBox")
        return {caption, hint, tab};
    if (classe == u"TwwDBComboBox")
        return QStringList{hint, tab, QStringLiteral("ShowMatchText"), QStringLiteral("AutoDropDown")} + ancoras + limites;
    if (classe == u"TDBImage")
        return QStringList{hint, tab, QStringLiteral("Stretch")} + ancoras + limites;
    if (classe == u"TCheckBox")
        return QStringList{caption, hint, tab} + ancoras + limites;
    // TPanel and TScrollBox end here: their copies take place, size, name and visibility and
    // nothing more.
    return {};
}

// The text a real edit shows, for the copy to look like it.
QString TextoDe(const QWidget *real)
{
    // Goes by the Qt base class, so the project's own edits and combo boxes are covered when they
    // derive from these two. Anything else gives an empty text.
    if (auto *e = qobject_cast<const QLineEdit *>(real))
        return e->text();
    if (auto *c = qobject_cast<const QComboBox *>(real))
        return c->currentText();
    return {};
}

void DefinirTexto(QWidget *copia, const QString &texto)
{
    if (auto *e = qobject_cast<QLineEdit *>(copia))
        e->setText(texto);
    else if (auto *c = qobject_cast<QComboBox *>(copia)) {
        // A combo box that cannot be edited shows only what is in its list, so the text is added
        // as an item and made current. An empty text adds no item.
        if (c->isEditable())
            c->setEditText(texto);
        else if (!texto.isEmpty()) {
            c->addItem(texto);
            c->setCurrentIndex(c->count() - 1);
        }
    }
}

// Decides which inspector lines offer a list of true and false instead of free text.
bool Booleana(const QString &propriedade)
{
    return propriedade == u"Visible" || propriedade.startsWith(u"Anchors.") || propriedade == u"AutoDropDown" ||
           propriedade == u"ShowMatchText" || propriedade == u"Stretch";
}

QString ValorNoDesenho(const QWidget *copia, const QString &propriedade)
{
    // The widget's own state would read as shown whatever the user chose, so the value kept aside
    // on the copy is used; a copy without one counts as visible.
    if (propriedade == u"Visible") {
        const QVariant v = copia->property(VisivelNoDesenho);
        return v.isValid() ? (v.toBool() ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("true");
    }
    return ui::readProperty(copia, propriedade).value_or(QString());
}

}

// The white panel the copies lie on. It takes every press itself (the copies are transparent to
// the mouse), so a click selects, a drag moves and a drag from a copy's corner resizes.
class TSuperficieDeDesenho : public QWidget {
public:
    // The overlay made here covers the whole surface and carries the marks. Qt paints children
    // over their parent, so anything the surface drew itself would lie beneath the copies. The
    // overlay's paint event is caught by the event filter, which spares it a class of its own, and
    // it lets the mouse through so that presses reach the surface.
    TSuperficieDeDesenho(TDesenharPainel *desenho, QWidget *pai) : QWidget(pai), desenho_(desenho)
    {
        setObjectName(QStringLiteral("pnlDesenho"));
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
        // The arrow keys work only while the surface has the focus, which it must therefore be
        // able to take by click and by Tab.
        setFocusPolicy(Qt::StrongFocus);
        moldura_ = new QWidget(this);
        moldura_->setObjectName(QStringLiteral("qt_moldura"));
        moldura_->setAttribute(Qt::WA_TransparentForMouseEvents);
        moldura_->installEventFilter(this);
    }

    // Searches from the last control back to the first, so that where copies overlap the later one
    // is picked. The overlay contains every point of the surface and would win each time if it
    // were not excluded.
    QWidget *CopiaEm(QPoint ponto) const
    {
        const QList<QWidget *> copias = ui::controls(this);
        for (auto it = copias.crbegin(); it != copias.crend(); ++it)
            if ((*it)->geometry().contains(ponto) && *it != moldura_)
                return *it;
        return nullptr;
    }

    // Needed after a change to the copies, the selection or the surface's size: the overlay is
    // fitted to the surface, brought back above the copies and repainted.
    void Atualizar()
    {
        moldura_->setGeometry(rect());
        moldura_->raise();
        moldura_->show();
        moldura_->update();
    }

    QWidget *moldura_ = nullptr;

protected:
    // Paints the overlay: hatches first, then the rubber band, then the selection handles. The
    // overlay starts at the surface's origin, so the copies' geometry can be used as it is.
    // Returning true ends the event here.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == moldura_ && e->type() == QEvent::Paint) {
            QPainter pintor(moldura_);
            // A copy the screen will hide shows through a hatch.
            for (QWidget *w : desenho_->Copias())
                if (const QVariant v = w->property(desenho_de_painel::VisivelNoDesenho); v.isValid() && !v.toBool())
                    pintor.fillRect(w->geometry(), QBrush(QColor(128, 128, 128, 128), Qt::BDiagPattern));
            // No brush is set yet, so the band is drawn as an outline; the solid black brush comes
            // only with the handles.
            pintor.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
            if (!faixa_.isNull())
                pintor.drawRect(faixa_.normalized());
            pintor.setPen(Qt::black);
            pintor.setBrush(Qt::black);
            for (QWidget *w : desenho_->Selecionados()) {
                const QRect r = w->geometry();
                // Squares centred on the four corners: a corner at (10, 10) gives one that starts
                // at (8, 8) and is 4 wide.
                for (QPoint c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()})
                    pintor.drawRect(QRect(c - QPoint(2, 2), QSize(4, 4)));
            }
            return true;
        }
        return QWidget::eventFilter(o, e);
    }

    // Sets the mode that the following moves and the release act on. A press on bare surface
    // starts a rubber band, one on a copy a move or a resize, and one with Shift on a copy only
    // changes the selection.
    void mousePressEvent(QMouseEvent *e) override
    {
        setFocus(Qt::MouseFocusReason);
        if (e->button() != Qt::LeftButton)
            return;
        inicio_ = ultimo_ = e->position().toPoint();
        QWidget *copia = CopiaEm(inicio_);
        QList<QWidget *> selecionados = desenho_->Selecionados();
        if (!copia) {
            modo_ = Modo::Faixa;
            faixa_ = QRect(inicio_, inicio_);
            // With Shift the present selection stays, and the release adds to it what the band
            // touches.
            if (!(e->modifiers() & Qt::ShiftModifier))
                desenho_->Selecionar({});
            return;
        }
        if (e->modifiers() & Qt::ShiftModifier) {
            if (selecionados.contains(copia))
                selecionados.removeOne(copia);
            else
                selecionados.append(copia);
            desenho_->Selecionar(selecionados);
            // A Shift click only adds or removes the copy; dragging on from it moves nothing.
            modo_ = Modo::Nenhum;
            return;
        }
        // A copy that is already selected leaves the selection alone, so pressing on one of
        // several drags them all.
        if (!selecionados.contains(copia))
            desenho_->Selecionar({copia});
        // The corner resizes only when a single copy is selected. QRect::right() is the last pixel
        // inside: a copy at x = 10 and 100 wide has its right at 109, so presses from x = 104 to
        // 109 count, provided the vertical distance is also below 6.
        const QRect r = copia->geometry();
        const bool noCanto = desenho_->Selecionados().size() == 1 && r.right() - inicio_.x() < desenho_de_painel::Canto &&
                             r.bottom() - inicio_.y() < desenho_de_painel::Canto;
        modo_ = noCanto ? Modo::Redimensionar : Modo::Mover;
    }

    void mouseMoveEvent(QMouseEvent *e) override
    {
        const QPoint agora = e->position().toPoint();
        // The step is measured from the previous event, not from the press, because Mover and
        // Redimensionar add it to where the copies already stand. That is why ultimo_ is brought
        // forward at the end in every mode.
        const QPoint passo = agora - ultimo_;
        switch (modo_) {
        case Modo::Mover:
            desenho_->Mover(passo);
            break;
        case Modo::Redimensionar:
            desenho_->Redimensionar(QSize(passo.x(), passo.y()));
            break;
        case Modo::Faixa:
            // The press point stays as the other corner. Dragging up or to the left makes the size
            // negative, hence the normalized() where the band is drawn or tested.
            faixa_.setBottomRight(agora);
            Atualizar();
            break;
        case Modo::Nenhum:
            break;
        }
        ultimo_ = agora;
    }

    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (modo_ == Modo::Faixa) {
            // Begins with the copies still selected, which is an empty list unless Shift was held
            // at the press. Touching the band is enough; a copy need not lie wholly inside it.
            QList<QWidget *> dentro = desenho_->Selecionados();
            const QRect r = faixa_.normalized();
            for (QWidget *w : desenho_->Copias())
                if (r.intersects(w->geometry()) && !dentro.contains(w))
                    dentro.append(w);
            faixa_ = QRect();
            desenho_->Selecionar(dentro);
        }
        modo_ = Modo::Nenhum;
        Atualizar();
    }

    // An arrow moves the selection by one pixel. With Shift it resizes by one: Right widens, Left
    // narrows, Down makes taller and Up shorter.
    void keyPressEvent(QKeyEvent *e) override
    {
        QPoint passo;
        switch (e->key()) {
        case Qt::Key_Left: passo = {-1, 0}; break;
        case Qt::Key_Right: passo = {1, 0}; break;
        case Qt::Key_Up: passo = {0, -1}; break;
        case Qt::Key_Down: passo = {0, 1}; break;
        default:
            // The base class ignores the key, which lets it travel on to the dialog, where Escape
            // for one is handled.
            QWidget::keyPressEvent(e);
            return;
        }
        if (e->modifiers() & Qt::ShiftModifier)
            desenho_->Redimensionar(QSize(passo.x(), passo.y()));
        else
            desenho_->Mover(passo);
    }

    void resizeEvent(QResizeEvent *e) override
    {
        QWidget::resizeEvent(e);
        Atualizar();
    }

private:
    // What the drag in progress does: chosen at the press, back to Nenhum at the release.
    enum class Modo { Nenhum, Mover, Redimensionar, Faixa };
    TDesenharPainel *desenho_;
    Modo modo_ = Modo::Nenhum;
    QPoint inicio_, ultimo_;
    QRect faixa_;
    };

// Builds a look-alike in a fixed order: the widget and its class name first, then place,
// properties and text, and the showing last. The new widget belongs to `pai`.
QWidget *TDesenharPainel::CopiarControle(const QWidget *real, QWidget *pai)
{
    const QString classe = ui::vclClassName(real);
    const auto criar = desenho_de_painel::ClassesRegistradas().constFind(classe);
    if (criar == desenho_de_painel::ClassesRegistradas().constEnd())
        return nullptr;
    QWidget *copia = (*criar)(pai);
    ui::setVclClassName(copia, classe);
    copia->setObjectName(real->objectName());
    copia->setAttribute(Qt::WA_TransparentForMouseEvents);
    copia->setFocusPolicy(Qt::NoFocus);
    // The focus policy does not pass to inner widgets, such as the line edit of a combo box. Left
    // as they were, they could take the focus from the surface, and with it the arrow keys.
    for (QWidget *w : copia->findChildren<QWidget *>()) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        w->setFocusPolicy(Qt::NoFocus);
    }
    ui::setBounds(copia, ui::bounds(real));
    // Only noted down; the copy itself is shown below even when its real control is hidden.
    copia->setProperty(desenho_de_painel::VisivelNoDesenho, ui::isControlVisible(real));
    for (const QString &propriedade : desenho_de_painel::CopiadosDaClasse(classe)) {
        if (propriedade == u"TabOrder")
            continue;   // the copies' order is their own; the real one is renumbered after OK
        // What the real control has no value for is left at the copy's default.
        if (const auto valor = ui::readProperty(real, propriedade))
            ui::writeProperty(copia, propriedade, *valor);
    }
    if (classe == u"TEdicao" || classe == u"TDBEdicaoPesquisa" || classe == u"TDBChave" || classe == u"TDBEdicao" ||
        classe == u"TDBDataHora" || classe == u"TwwDBComboBox")
        desenho_de_painel::DefinirTexto(copia, desenho_de_painel::TextoDe(real));
    // A child created under a parent already on screen stays hidden until it is shown.
    copia->show();
    return copia;
}

TDesenharPainel::TDesenharPainel(QWidget *painel, QWidget *dono)
    : QDialog(dono), Posicionamento(this, Memoria), painel_(painel)
{
    if (!painel)
        LevantarErro();
    // Checked before anything is built, so a refused panel leaves no half-made window.
    if (!PainelPodeSerRedesenhado(painel))
        throw EErro(QStringLiteral("Painel '") + painel->objectName() + QStringLiteral("' não pode ser redesenhado"));
    setObjectName(QStringLiteral("DesenharPainel"));
    setWindowTitle(QStringLiteral("Painel: Desenhar"));

    Inspetor = new ui::InspectorGrid(this);
    Inspetor->setObjectName(QStringLiteral("Inspetor"));
    Inspetor->setMinimumWidth(120);
    AreaDeDesenho = new QScrollArea(this);
    AreaDeDesenho->setObjectName(QStringLiteral("sbDesenho"));
    AreaDeDesenho->setFrameShape(QFrame::NoFrame);
    superficie_ = new TSuperficieDeDesenho(this, AreaDeDesenho);
    pnlDesenho = superficie_;
    Divisor = new QSplitter(Qt::Horizontal, this);
    Divisor->setObjectName(QStringLiteral("Splitter1"));
    Divisor->addWidget(Inspetor);
    Divisor->addWidget(AreaDeDesenho);
    Divisor->setStretchFactor(1, 1);
    Divisor->setChildrenCollapsible(false);

    QWidget *barra = CriarPainelOkCancelar(this, btnOk, btnCancelar);
    barra->setObjectName(QStringLiteral("pnlBotoes"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Divisor, 1);
    layout->addWidget(barra);

    // The copies stand where the controls would be if the panel were not scrolled.
    QPoint rolagem;
    if (auto *caixa = qobject_cast<QScrollArea *>(painel))
        rolagem = {caixa->horizontalScrollBar()->value(), caixa->verticalScrollBar()->value()};
    // The surface takes its size before the copies: a resize afterwards would stretch the
    // anchored ones.
    QSize extensao = painel->size();
    for (QWidget *real : ui::controls(painel)) {
        const QRect r = ui::bounds(real).translated(rolagem);
        extensao = extensao.expandedTo(QSize(r.right() + 1, r.bottom() + 1));
    }
    superficie_->resize(extensao);
    // CopiarControle puts the copy at the real control's scrolled place; the move then takes it to
    // its unscrolled one.
    for (QWidget *real : ui::controls(painel))
        if (QWidget *copia = CopiarControle(real, superficie_))
            copia->move(copia->pos() + rolagem);
    AreaDeDesenho->setWidget(superficie_);
    // The surface keeps the size computed above. Were it to follow the viewport, every resize of
    // the window would resize it, and the anchored copies with it.
    AreaDeDesenho->setWidgetResizable(false);
    superficie_->Atualizar();

    const int inspetor = 180;
    Divisor->setSizes({inspetor, painel->width() + 8});
    // Opens wide enough for the inspector, the splitter's handle and the panel's width side by
    // side.
    resize(inspetor + Divisor->handleWidth() + painel->width() + 8, painel->height() + barra->sizeHint().height() + 10);

    Memoria.setFormName(objectName());
    Memoria.setPath(QStringLiteral("%FORM_NAME%\\"));
    // The stored width is given back through the splitter, which controls the inspector's real
    // size. With a splitter of 800, a handle of 5 and a stored 200, the sizes become 200 and 595.
    // The drawing area keeps at least 1, and a stored width of zero or less is ignored.
    Memoria.addInteger(QStringLiteral("Inspetor.Width"), [this] { return Inspetor->width(); },
                       [this](int largura) {
                           if (largura > 0)
                               Divisor->setSizes({largura, qMax(1, Divisor->width() - largura - Divisor->handleWidth())});
                       });
    registro_ = std::make_shared<settings::RegistryStorage>();
    ConfigurarMemoriaRegistro(Memoria, registro_);
    // Only the position is remembered. The size comes from the panel being drawn, which differs
    // from one opening to the next.
    Posicionamento.setOptions(int(ui::PlacementOption::Location));
    Posicionamento.beforeRestore = [this] { ConfigurarMemoriaRegistro(Memoria, registro_); };

    connect(Inspetor, &ui::InspectorGrid::textChanged, this, [this](int linha) { AoMudarLinha(linha); });
    // The click is itself the answer, so respondido_ is set before done(), which would otherwise
    // ask whether to save.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        btnOk->setEnabled(false);
        respondido_ = true;
        done(int(ui::ModalResult::Ok));
    });
    // Through close(), so that pending changes bring up the same question as closing the window by
    // its frame.
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });

    // The button doubles as the record of changes: disabled means nothing was changed, Alterou()
    // enables it, and PodeFechar() reads it.
    btnOk->setEnabled(false);
    // Selecting does not count as a change, so OK stays disabled. An empty panel starts with
    // nothing selected.
    const QList<QWidget *> copias = Copias();
    Selecionar(copias.isEmpty() ? QList<QWidget *>{} : QList<QWidget *>{copias.first()});
}

TDesenharPainel::~TDesenharPainel() = default;

// The overlay is a child of the surface as well and has to be left out, or it could be selected
// and moved like a copy.
QList<QWidget *> TDesenharPainel::Copias() const
{
    QList<QWidget *> lista;
    for (QWidget *w : ui::controls(superficie_))
        if (w != superficie_->moldura_)
            lista << w;
    return lista;
}

QList<QWidget *> TDesenharPainel::Selecionados() const
{
    QList<QWidget *> lista;
    // The list holds guarded pointers, which turn null when a widget is destroyed; such entries
    // are passed over.
    for (const QPointer<QWidget> &w : selecionados_)
        if (w)
            lista << w.data();
    return lista;
}

// Replaces the whole selection. Callers that want to add to it or take from it start from
// Selecionados() and pass the full list.
void TDesenharPainel::Selecionar(const QList<QWidget *> &copias)
{
    selecionados_.clear();
    for (QWidget *w : copias)
        selecionados_ << w;
    MostrarNoInspetor();
    superficie_->Atualizar();
}

void TDesenharPainel::Mover(QPoint passo)
{
    // A drag event without movement must not count as a change, or it would enable OK and lead to
    // the question on closing.
    if (passo.isNull() || selecionados_.isEmpty())
        return;
    for (QWidget *w : Selecionados())
        w->move(w->pos() + passo);
    Alterou();
    MostrarNoInspetor();
    superficie_->Atualizar();
}

void TDesenharPainel::Redimensionar(QSize passo)
{
    if (passo.isNull() || selecionados_.isEmpty())
        return;
    for (QWidget *w : Selecionados()) {
        const QRect r = ui::bounds(w);
        // The top left corner stays in place and neither side falls below 1: a width of 3 with a
        // step of -10 ends at 1, not at -7.
        ui::setBounds(w, QRect(r.topLeft(), QSize(qMax(1, r.width() + passo.width()), qMax(1, r.height() + passo.height()))));
    }
    Alterou();
    MostrarNoInspetor();
    superficie_->Atualizar();
}

// Rebuilds the inspector from nothing for the selected copy. With no copy or several selected it
// stays empty. It also runs at each step of a drag, so the figures follow the mouse.
void TDesenharPainel::MostrarNoInspetor()
{
    // Filling in the lines changes their texts, and the flag keeps AoMudarLinha from taking that
    // for an edit by the user.
    mostrando_ = true;
    // The open items are noted before clear() removes them. Only items now on show are updated, so
    // one missing for this copy keeps the state remembered from an earlier one.
    for (int i = 0; i < Inspetor->count(); ++i)
        if (Inspetor->hasSubLines(i)) {
            itensAbertos_.removeAll(Inspetor->line(i).name());
            if (Inspetor->isExpanded(i))
                itensAbertos_ << Inspetor->line(i).name();
        }
    Inspetor->clear();
    const QList<QWidget *> selecionados = Selecionados();
    if (selecionados.size() == 1) {
        QWidget *copia = selecionados.first();
        QHash<QString, int> itens;
        for (const QString &propriedade : ui::inspectorProperties(copia)) {
            // "Anchors.akLeft" is the sub-line "akLeft" of the item "Anchors".
            const qsizetype ponto = propriedade.indexOf(u'.');
            const QString item = ponto > 0 ? propriedade.left(ponto) : QString();
            // The item's line is added when its first sub-line turns up, so that it stands above
            // them; its index is kept as the parent for the rest.
            if (!item.isEmpty() && !itens.contains(item)) {
                ui::InspectorLine &grupo = Inspetor->addLine();
                grupo.setCaption(item);
                grupo.setName(item);
                grupo.setReadOnly(true);
                itens.insert(item, grupo.index());
            }
            ui::InspectorLine &linha = Inspetor->addLine();
            linha.setCaption(item.isEmpty() ? propriedade : propriedade.mid(ponto + 1));
            linha.setName(propriedade);
            if (desenho_de_painel::Booleana(propriedade))
                linha.setPickList({QStringLiteral("true"), QStringLiteral("false")}, true);
            linha.setText(desenho_de_painel::ValorNoDesenho(copia, propriedade));
            if (!item.isEmpty())
                linha.setParentLine(itens.value(item));
        }
        // Comes after the lines are complete, because an item's summary is read from its
        // sub-lines.
        for (auto i = itens.cbegin(); i != itens.cend(); ++i) {
            AtualizarItemDoInspetor(i.value());
            Inspetor->setExpanded(i.value(), itensAbertos_.contains(i.key()));
        }
    }
    mostrando_ = false;
}

// An item's own text sums its sub-lines up: the anchors set, "[akLeft,akTop]"; the
// constraints, "(TSizeConstraints)".
void TDesenharPainel::AtualizarItemDoInspetor(int item)
{
    if (item < 0 || item >= Inspetor->count())
        return;
    ui::InspectorLine &grupo = Inspetor->line(item);
    // Any item but Anchors is given a fixed text built from its name, whatever its sub-lines hold.
    if (grupo.name() != u"Anchors") {
        grupo.setText(QStringLiteral("(TSize") + grupo.name() + u')');
        return;
    }
    QStringList ligadas;
    // Relies on the sub-lines following their item directly: the loop stops at the first line with
    // another parent. With akLeft and akTop true and the other two false, the text becomes
    // "[akLeft,akTop]".
    for (int i = item + 1; i < Inspetor->count() && Inspetor->line(i).parentLine() == item; ++i)
        if (Inspetor->line(i).text() == u"true")
            ligadas << Inspetor->line(i).caption();
    grupo.setText(u'[' + ligadas.join(u',') + u']');
}

// Carries an edit in the inspector over to the copy. It acts only on a user's change to a plain
// line while exactly one copy is selected.
void TDesenharPainel::AoMudarLinha(int indice)
{
    if (mostrando_)
        return;
    const QList<QWidget *> selecionados = Selecionados();
    // An item's own text is a summary, never written.
    if (selecionados.size() != 1 || indice < 0 || indice >= Inspetor->count() || Inspetor->hasSubLines(indice))
        return;
    QWidget *copia = selecionados.first();
    const ui::InspectorLine &linha = Inspetor->line(indice);
    // Copies, not references: the error message below still needs both after a rebuild of the
    // inspector has been asked for.
    const QString propriedade = linha.name(), valor = linha.text();
    // An edit that ends with the same text changes nothing and must not enable OK.
    if (desenho_de_painel::ValorNoDesenho(copia, propriedade) == valor)
        return;
    try {
        // The visibility is only noted on the copy, where the hatch and the redesign text pick it
        // up; hiding the copy would put it out of reach on the surface.
        if (propriedade == u"Visible")
            copia->setProperty(desenho_de_painel::VisivelNoDesenho, valor == u"true");
        else
            ui::writeProperty(copia, propriedade, valor);
    } catch (const ui::PropertyValueError &) {
        // The value stays the copy's; the line shows it again.
        QMetaObject::invokeMethod(this, [this] { MostrarNoInspetor(); }, Qt::QueuedConnection);
        MensagemErro(QStringLiteral("'") + valor + QStringLiteral("' não é um valor válido para '") + propriedade + u'\'');
        return;
    }
    Alterou();
    superficie_->Atualizar();
    // A changed sub-line makes its item's summary out of date: unticking akTop has to turn
    // "[akLeft,akTop]" into "[akLeft]".
    if (linha.parentLine() >= 0)
        AtualizarItemDoInspetor(linha.parentLine());
}

void TDesenharPainel::Alterou()
{
    btnOk->setEnabled(true);
}

QString TDesenharPainel::MontarTextoDeRedesenho() const
{
    // The surface lives as long as the dialog object, so the text can still be asked for after the
    // window has closed.
    return MontarTextoDeRedesenho(superficie_, painel_);
}

// Lets the window go without asking when the user has already answered or nothing was changed.
// Otherwise the answer may replace the caller's result.
bool TDesenharPainel::PodeFechar(int &resultado)
{
    if (respondido_ || !btnOk->isEnabled())
        return true;
    // 3: Yes, No and Cancel; 0x200: Cancel is the default.
    switch (MensagemPergunta(QStringLiteral("Gravar o desenho que está na tela ?"), 3 | 0x200)) {
    // Yes turns even a cancelled closing into Ok, so the caller goes on to take the drawing.
    case 6:
        resultado = int(ui::ModalResult::Ok);
        return true;
    case 7:
        resultado = int(ui::ModalResult::Cancel);
        return true;
    // Cancel, or any other answer, keeps the window open with the changes and the result
    // untouched.
    default:
        return false;
    }
}

// The closing paths meet here: OK, Escape and closeEvent. The question comes first and can stop
// the closing; only then is the position saved and the dialog ended, with the result the answer
// may have changed.
void TDesenharPainel::done(int resultado)
{
    if (!PodeFechar(resultado))
        return;
    respondido_ = true;
    // The position is saved while the window is still on screen, before QDialog::done() hides it.
    if (isVisible())
        Posicionamento.save();
    QDialog::done(resultado);
}

void TDesenharPainel::closeEvent(QCloseEvent *evento)
{
    int resultado = int(ui::ModalResult::Cancel);
    if (!PodeFechar(resultado)) {
        evento->ignore();
        return;
    }
    // The event itself is refused, as done() is what ends the dialog, with the result decided
    // above. respondido_ is set first so that done() does not ask a second time.
    evento->ignore();
    respondido_ = true;
    done(resultado);
}

void TDesenharPainel::showEvent(QShowEvent *evento)
{
    QDialog::showEvent(evento);
    // A spontaneous event comes from the window system, as when a minimized window returns; the
    // window must then stay where the user left it.
    if (evento->spontaneous())
        return;
    // Without a stored position the dialog is centred on its owner's window. With the owner's
    // centre at (960, 540) and a dialog of 600 by 400, whose own centre is (299, 199), it goes to
    // (661, 341).
    if (!Posicionamento.restore() && parentWidget()) {
        const QRect dono = parentWidget()->window()->frameGeometry();
        move(dono.center() - rect().center());
    }
    // Lets the arrow keys act on the selected copy at once, without a click first.
    superficie_->setFocus();
}
