/*
 * Measures and builds panels whose children are placed by alignment instead of by a QLayout. The
 * needed size of a container is combined from its aligned children, and nested containers are
 * measured the same way. Two event filters act when a widget is shown or its layout is requested:
 * one sets a window's minimum size, the other resizes a panel to its layout's hint. The scroll box
 * reports the full size of its fields as its own hint, capped by the room available.
 */
#include "Repositorio/forms/janela/Conteineres.h"

#include "platform/ui/ClassName.h"

#include "platform/ui/MdiHost.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMdiArea>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Calls TamanhoDosAlinhados for nested containers, which calls back here for each visible aligned
// child. Other controls are asked through a temporary QWidgetItem, which combines hints, size
// policy and size limits as a layout would; destroying the item does not delete the widget.
QSize TamanhoDoControle(const QWidget *c, bool minimo)
{
    // A container of our engine has no QLayout to ask; a scroll box needs little whatever it
    // holds.
    if (!c->layout() && ui::isLayoutManaged(c) && !qobject_cast<const QAbstractScrollArea *>(c)) {
        // Invalid means no visible aligned child, so only the explicit minimum counts.
        const QSize s = TamanhoDosAlinhados(c, minimo);
        return s.isValid() ? s.expandedTo(c->minimumSize()) : c->minimumSize();
    }
    QWidgetItem item(const_cast<QWidget *>(c));
    return minimo ? item.minimumSize() : item.sizeHint();
}

// The watched window is its parent, so the filter lives exactly as long as it needs to and nobody
// has to keep a pointer to it.
class TAcompanhamentoDoMinimo : public QObject {
public:
    explicit TAcompanhamentoDoMinimo(QWidget *janela) : QObject(janela), janela_(janela)
    {
        janela->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show || evento->type() == QEvent::LayoutRequest)
            Aplicar();
        return false;
    }

private:
    void Aplicar()
    {
        // With a QLayout present, the minimum size is left to that layout.
        if (janela_->layout())
            return;
        const QSize minimo = TamanhoDosAlinhados(janela_, true);
        if (minimo.isValid())
            janela_->setMinimumSize(minimo);
    }
    QWidget *janela_;
};

// Adjusts once on creation and again on later events; a panel that has no layout yet is left alone
// until one of them finds it.
class TAjusteAoConteudo : public QObject {
public:
    explicit TAjusteAoConteudo(QWidget *painel) : QObject(painel), painel_(painel)
    {
        painel->installEventFilter(this);
        Ajustar();
    }

protected:
    bool eventFilter(QObject *, QEvent *evento) override
    {
        if (evento->type() == QEvent::Show || evento->type() == QEvent::LayoutRequest)
            Ajustar();
        return false;
    }

private:
    void Ajustar()
    {
        const QLayout *layout = painel_->layout();
        if (!layout)
            return;
        const QSize desejado = layout->totalSizeHint();
        switch (ui::align(painel_)) {
        case ui::Align::Top:
        case ui::Align::Bottom:
            // Set only on a difference, so repeated layout requests settle once the panel fits. A
            // top panel 40 high with a hint of 300 x 48 becomes 48 high and keeps its width.
            if (painel_->height() != desejado.height())
                ui::setHeight(painel_, desejado.height());
            break;
        case ui::Align::Left:
        case ui::Align::Right:
            if (painel_->width() != desejado.width())
                ui::setWidth(painel_, desejado.width());
            break;
        default:
            break;
        }
    }
    QWidget *painel_;
};

}

namespace {

// Asks for all its fields need, as far as the main window's area leaves room for the window
// around it; past that it scrolls them.
class TRolagemDosCampos : public QScrollArea {
public:
    TRolagemDosCampos(QWidget *pai, int alturaEmVolta) : QScrollArea(pai), alturaEmVolta_(alturaEmVolta)
    {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
    }

    QSize minimumSizeHint() const override { return Necessario(); }
    QSize sizeHint() const override { return Necessario(); }

private:
    // Example: fields of 500 x 900 in a space of 1000 x 700, with 100 around them, a title of 30
    // and a bar of 16. The height limit is 700 - 100 - 30 = 570, so the height is cut to 570 and
    // the width grows to 516 for the vertical bar; 516 is under the limit of 970, so the result is
    // 516 x 570.
    QSize Necessario() const
    {
        if (!widget())
            return QScrollArea::minimumSizeHint();
        QSize campos = widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
        if (!campos.isValid())
            campos = campos.expandedTo(QSize(0, 0));
        const QSize espaco = Espaco();
        if (!espaco.isValid())
            return campos;
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const int titulo = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this)
                           + 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
        // Three bar widths are the floor, so a tiny area cannot give a zero or negative limit.
        const int alturaMaxima = std::max(barra * 3, espaco.height() - alturaEmVolta_ - titulo);
        const int larguraMaxima = std::max(barra * 3, espaco.width() - titulo);
        QSize r = campos;
        // Height is tested first, because the vertical bar it brings can push the width over its
        // own limit. The horizontal bar then adds height, but never beyond the maximum.
        if (r.height() > alturaMaxima) {
            r.setHeight(alturaMaxima);
            r.rwidth() += barra;
        }
        if (r.width() > larguraMaxima) {
            r.setWidth(larguraMaxima);
            r.rheight() = std::min(r.height() + barra, alturaMaxima);
        }
        return r;
    }

    // The MDI viewport counts only once it has a width; before that the primary screen is used.
    // With neither, the size is invalid and the caller applies no cap.
    static QSize Espaco()
    {
        if (QMdiArea *area = ui::mdiArea())
            if (area->viewport()->width() > 0)
                return area->viewport()->size();
        if (QScreen *tela = QGuiApplication::primaryScreen())
            return tela->availableGeometry().size();
        return {};
    }

    int alturaEmVolta_;
};

}

QVBoxLayout *CriarAreaRolavel(QWidget *painel, const QString &nome, int alturaEmVolta)
{
    // `painel` must not have a layout yet, since Qt does not install a second one. The layout
    // returned is the inner one, on the scrolled widget.
    auto *externo = new QVBoxLayout(painel);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->setSpacing(0);
    auto *rolagem = new TRolagemDosCampos(painel, alturaEmVolta);
    rolagem->setObjectName(QStringLiteral("sbx") + nome);
    // Only a frame around the fields: the focus goes to them, never to the frame itself.
    rolagem->setFocusPolicy(Qt::NoFocus);
    auto *campos = new QWidget;
    campos->setObjectName(QStringLiteral("pnl") + nome);
    auto *area = new QVBoxLayout(campos);
    area->setContentsMargins(0, 0, 0, 0);
    area->setSpacing(0);
    rolagem->setWidget(campos);
    externo->addWidget(rolagem);
    return area;
}

QWidget *CriarPainelAlinhado(QWidget *pai, const QString &nome, ui::Align alinhamento)
{
    auto *painel = new QWidget(pai);
    painel->setObjectName(nome);
    ui::setVclClassName(painel, QStringLiteral("TPanel"));
    ui::setAlign(painel, alinhamento);
    return painel;
}

// Example without margins: a top panel 30 high needing 400 of width, a left one 120 wide needing
// 200 of height and a client of 300 x 150 give max(400, 120 + 300) = 420 by 30 + max(200, 150) =
// 230.
QSize TamanhoDosAlinhados(const QWidget *pai, bool minimo)
{
    bool algum = false;
    int alturaDasBordas = 0, larguraDasBordas = 0;  // top and bottom
    int larguraDosLados = 0, alturaDosLados = 0;    // left and right
    QSize cliente(0, 0);
    for (const QWidget *c : ui::controls(pai)) {
        if (!ui::isControlVisible(c))
            continue;
        switch (ui::align(c)) {
        case ui::Align::Top:
        case ui::Align::Bottom:
            alturaDasBordas += c->height();
            larguraDasBordas = std::max(larguraDasBordas, TamanhoDoControle(c, minimo).width());
            break;
        case ui::Align::Left:
        case ui::Align::Right:
            larguraDosLados += c->width();
            alturaDosLados = std::max(alturaDosLados, TamanhoDoControle(c, minimo).height());
            break;
        case ui::Align::Client:
            cliente = cliente.expandedTo(TamanhoDoControle(c, minimo));
            break;
        // Goes on to the next control without setting `algum`, so unaligned controls alone still
        // give an invalid size.
        case ui::Align::None:
            continue;
        }
        algum = true;
    }
    if (!algum)
        return {};
    const QWidget *area = ui::clientWidget(const_cast<QWidget *>(pai));
    const QMargins margens = area->contentsMargins();
    return {std::max(larguraDasBordas, larguraDosLados + cliente.width()) + margens.left() + margens.right(),
            alturaDasBordas + std::max(alturaDosLados, cliente.height()) + margens.top() + margens.bottom()};
}

void AcompanharTamanhoMinimo(QWidget *janela)
{
    new TAcompanhamentoDoMinimo(janela);
}

void AjustarAoConteudo(QWidget *painel)
{
    new TAjusteAoConteudo(painel);
}
