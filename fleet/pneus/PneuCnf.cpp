/*
 * Shows a vehicle's axle layout and turns double clicks, drags and drops on its wheel positions
 * into tyre movements. The frame makes a label and a shape for each position of the drawing; the
 * label stands for a mounted tyre, the shape for a free place. What they share is the label's
 * hint: the host writes vehicle and tyre into it, and the mouse and drop handlers read them back.
 * The handlers end in the frame's two move methods, which open the movement dialog and call
 * aoMovimentar after a confirmed movement. A drag carries its data as a short text, written and
 * read by the two functions at the top.
 */
#include "fleet/pneus/PneuCnf.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "fleet/equipamento/ConfiguracaoDePneus.h"
#include "fleet/pneus/GravacaoDePneus.h"
#include "fleet/pneus/MovimentacaoPneu.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

// Written by DadosDoArrasto and tested by PneuDoArrasto, so both ends of a drag must use this one
// constant.
const char *const kMimeDoPneu = "application/x-tessela-pneu";

// Tyre 37 dragged from the list travels as the text "grade:37". The caller owns the result;
// ArrastoDePneu hands it to its QDrag.
QMimeData *DadosDoArrasto(const QString &origem, int pneu)
{
    auto *d = new QMimeData;
    d->setData(QString::fromLatin1(kMimeDoPneu), (origem + u':' + QString::number(pneu)).toUtf8());
    return d;
}

QPixmap CursorDoPneu()
{
    // Drawn at the first call and kept. It must stay inside the function, because a QPixmap needs
    // the application object to exist.
    static const QPixmap cursor = [] {
        QPixmap p(32, 32);
        p.fill(Qt::transparent);
        QPainter d(&p);
        d.setRenderHint(QPainter::Antialiasing);
        // the tread, the sidewall and the rim
        d.setPen(QPen(Qt::black, 1));
        d.setBrush(QColor(40, 40, 40));
        d.drawEllipse(QRectF(2, 2, 28, 28));
        d.setPen(QPen(QColor(90, 90, 90), 2, Qt::DotLine));
        d.setBrush(Qt::NoBrush);
        d.drawEllipse(QRectF(5, 5, 22, 22));
        d.setPen(QPen(Qt::black, 1));
        d.setBrush(QColor(190, 190, 190));
        d.drawEllipse(QRectF(10, 10, 12, 12));
        d.setBrush(Qt::black);
        d.drawEllipse(QRectF(14, 14, 4, 4));
        return p;
    }();
    return cursor;
}

// Prepares the drag without running it: the caller calls exec, and Qt deletes the drag object
// afterwards.
QDrag *ArrastoDePneu(QObject *dono, const QString &origem, int pneu)
{
    auto *drag = new QDrag(dono);
    drag->setMimeData(DadosDoArrasto(origem, pneu));
    for (const Qt::DropAction acao : {Qt::MoveAction, Qt::CopyAction, Qt::IgnoreAction})
        drag->setDragCursor(CursorDoPneu(), acao);
    drag->setHotSpot(QPoint(16, 16));
    return drag;
}

int PneuDoArrasto(const QMimeData *dados, QString *origem)
{
    // Foreign or null data leaves *origem untouched, so a caller that passes an empty string can
    // tell refused data by its still being empty.
    if (!dados || !dados->hasFormat(QString::fromLatin1(kMimeDoPneu)))
        return 0;
    const QString t = QString::fromUtf8(dados->data(QString::fromLatin1(kMimeDoPneu)));
    const QString de = t.section(u':', 0, 0);
    if (de != u"rotulo" && de != u"grade")
        return 0;
    if (origem)
        *origem = de;
    // "rotulo:37" gives 37. A text that is no number gives 0 although the origin was already
    // filled in.
    return t.section(u':', 1).toInt();
}

namespace {

QString Fim() { return QStringLiteral(" solicitada não encontrada (KZF)"); }

// A label's colours by its palette: a style sheet of its own would restyle it on every show,
// and a layout has dozens of them.
void Cores(QWidget *w, const QColor &fundo, const QColor &texto, bool opaco)
{
    // Starts from the widget's present palette, so its other colour roles stay as they were.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, fundo);
    p.setColor(QPalette::WindowText, texto);
    w->setPalette(p);
    w->setAutoFillBackground(opaco);
}

}

TRotuloPneu::TRotuloPneu(TPneuCnf *frame, const QString &posicao, const QString &eixo, bool estepe) : QLabel(frame), frame_(frame)
{
    setObjectName(QStringLiteral("lbl") + posicao);
    // The hint is data as well as help: LocalizarRotulo finds the label by this name and value, so
    // the wording must match there.
    QString dica = QString::fromUtf8("Posição=") + posicao;
    if (!eixo.isEmpty())
        dica += QStringLiteral("\r\nEixo=") + eixo;
    setToolTip(dica);
    // bold, in the frame's text colour, from the frame's own font and palette; a wheel's label
    // is transparent over the drawing, only a spare's is on white
    setText(posicao);
    setAlignment(Qt::AlignCenter);
    setAcceptDrops(true);
    setAutoFillBackground(estepe);
}

// A free position has an empty "Id Pneu" and gives 0, which the handlers take as no tyre mounted.
int TRotuloPneu::Pneu() const { return ObterValorDica(toolTip(), QStringLiteral("Id Pneu")).toInt(); }

void TRotuloPneu::mousePressEvent(QMouseEvent *e)
{
    // A label without a tyre never arms a drag, whatever the button.
    pressionado_ = e->button() == Qt::LeftButton && !ObterValorDica(toolTip(), QStringLiteral("Id Pneu")).isEmpty();
    inicio_ = e->position().toPoint();
    QLabel::mousePressEvent(e);
}

void TRotuloPneu::mouseMoveEvent(QMouseEvent *e)
{
    if (!pressionado_ || (e->position().toPoint() - inicio_).manhattanLength() < QApplication::startDragDistance())
        return;
    // Disarmed before exec, which runs its own event loop: a further move event must not start a
    // second drag.
    pressionado_ = false;
    QDrag *drag = ArrastoDePneu(this, QStringLiteral("rotulo"), Pneu());
    drag->exec(Qt::MoveAction);
}

// The first press of the double click armed a drag, so it is disarmed before the dialog opens.
// Tyre 0 lets the user type the incoming tyre's code there.
void TRotuloPneu::mouseDoubleClickEvent(QMouseEvent *)
{
    pressionado_ = false;
    if (Pneu() > 0)
        frame_->MoverPneuParaPneu(0, Pneu());
    else
        frame_->MoverPneuParaPosicao(0, toolTip());
}

void TRotuloPneu::Realcar(bool dentro)
{
    Cores(this, Qt::white, dentro ? Qt::black : Qt::white, dentro);
}

void TRotuloPneu::dragEnterEvent(QDragEnterEvent *e)
{
    QString origem;
    const int pneu = PneuDoArrasto(e->mimeData(), &origem);
    // onto itself: nothing to move
    if (origem.isEmpty() || (origem == u"rotulo" && pneu > 0 && pneu == Pneu())) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    Realcar(true);
}

void TRotuloPneu::dragMoveEvent(QDragMoveEvent *e)
{
    QString origem;
    const int pneu = PneuDoArrasto(e->mimeData(), &origem);
    // The same test as on entry, so the answer stays the same while the pointer moves over the
    // label.
    if (origem.isEmpty() || (origem == u"rotulo" && pneu > 0 && pneu == Pneu()))
        e->ignore();
    else
        e->acceptProposedAction();
}

void TRotuloPneu::dragLeaveEvent(QDragLeaveEvent *) { Realcar(false); }

void TRotuloPneu::dropEvent(QDropEvent *e)
{
    Realcar(false);
    const int pneu = PneuDoArrasto(e->mimeData());
    // Accepted before the dialog opens, so the drag's own result does not depend on whether the
    // movement is confirmed.
    e->acceptProposedAction();
    if (Pneu() != 0)
        frame_->MoverPneuParaPneu(pneu, Pneu());
    else
        frame_->MoverPneuParaPosicao(pneu, toolTip());
}

TFormaPneu::TFormaPneu(TPneuCnf *frame, const QString &posicao, bool estepe) : QFrame(frame), frame_(frame), estepe_(estepe)
{
    // The object name is the position code, by which LocalizarForma and the double click find
    // their way.
    setObjectName(posicao);
    setAcceptDrops(true);
    painel = new QLabel(posicao, this);
    painel->setObjectName(QStringLiteral("pnl") + posicao);
    painel->setAlignment(Qt::AlignCenter);
    // Lets double clicks on the panel reach the shape underneath, which handles them.
    painel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // black on white, as the frame gives it unless its text is of another colour
    painel->setAutoFillBackground(true);
    if (frame->palette().color(QPalette::WindowText) != QColor(Qt::black))
        Realcar(false);
}

void TFormaPneu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.setBrush(realcada_ ? Qt::black : Qt::white);
    // The half pixel inset puts the one pixel pen on pixel centres and keeps the outline inside
    // the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (estepe_)
        p.drawEllipse(r);
    else
        p.drawRoundedRect(r, 5, 5);
}

void TFormaPneu::Realcar(bool dentro)
{
    realcada_ = dentro;
    Cores(painel, dentro ? Qt::black : Qt::white, dentro ? Qt::white : Qt::black, true);
    // The brush in paintEvent follows realcada_, so the shape must be repainted too, not just the
    // panel.
    update();
}

void TFormaPneu::mouseDoubleClickEvent(QMouseEvent *)
{
    // The shape's own hint has no vehicle; the label's has it after a load. A missing label
    // throws, so r is not null.
    TRotuloPneu *r = frame_->LocalizarRotulo(objectName());
    frame_->MoverPneuParaPosicao(0, r->toolTip());
}

void TFormaPneu::dragEnterEvent(QDragEnterEvent *e)
{
    if (PneuDoArrasto(e->mimeData()) == 0) {
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    Realcar(true);
}

void TFormaPneu::dragLeaveEvent(QDragLeaveEvent *) { Realcar(false); }

void TFormaPneu::dropEvent(QDropEvent *e)
{
    Realcar(false);
    const int pneu = PneuDoArrasto(e->mimeData());
    e->acceptProposedAction();
    frame_->MoverPneuParaPosicao(pneu, frame_->LocalizarRotulo(painel->text())->toolTip());
}

TPneuCnf::TPneuCnf(QWidget *dono, int configuracao) : QFrame(dono), configuracao_(configuracao)
{
    setObjectName(QStringLiteral("PneuCnf%1").arg(configuracao));
    setFixedSize(452, 201);
    // The markers' bold font and white background, inherited: a font and a palette of each
    // marker's own cost more than the layout's other work. The frame paints no background.
    QFont negrito = font();
    negrito.setBold(true);
    setFont(negrito);
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, Qt::white);
    setPalette(fundo);
    // Created before the markers, so that they stack above the drawing.
    imgCnf = new QLabel(this);
    imgCnf->setObjectName(QStringLiteral("imgCnf"));
    imgCnf->setGeometry(0, 0, 451, 201);
    CarregarImagemConfiguracaoPneu(imgCnf, configuracao);
    const TConfiguracaoDePneus c = ConfiguracaoDePneus(configuracao);
    // Filled before the markers are made, since a label writes its axle into the hint when
    // constructed. A position in none of the axles gets an empty letter and no "Eixo" line.
    QHash<QString, QString> eixoDe;
    for (const auto &eixo : c.eixos)
        for (const QString &p : eixo.posicoes)
            eixoDe.insert(p, eixo.letra);
    for (const TPosicaoNoDesenho &p : PosicoesNoDesenho(configuracao)) {
        auto *forma = new TFormaPneu(this, p.codigo, p.estepe);
        forma->setGeometry(p.retangulo.toRect());
        // The panel is 16 high and centred: in a shape 60 high it starts at 30 - 8 = 22.
        forma->painel->setGeometry(QRect(2, int(p.retangulo.height()) / 2 - 8, int(p.retangulo.width()) - 4, 16));
        auto *rotulo = new TRotuloPneu(this, p.codigo, eixoDe.value(p.codigo), p.estepe);
        // With the centre at x 100 the label starts at 100 - 16 - 3 = 81.
        const QRect r = p.retangulo.toRect();
        // 3 pixels to the left, 33 wide
        rotulo->setGeometry(r.center().x() - 16 - 3, r.center().y() - 8, 33, 16);
        rotulo->esquerdaDoDesenho = rotulo->x();
        // Copied while the hint holds position and axle alone. The board rebuilds the label's hint
        // from this copy at each load, so vehicle or tyre must not be added here.
        forma->setToolTip(rotulo->toolTip());
        formas_ << forma;
        rotulos_ << rotulo;
    }
}

TFormaPneu *TPneuCnf::LocalizarForma(const QString &codigo) const
{
    // The three searches throw for an unknown code instead of returning null, so callers use the
    // result untested.
    for (TFormaPneu *f : formas_)
        if (f->objectName() == codigo)
            return f;
    throw EErro(QStringLiteral("Posição de SHAPE: ") + codigo + Fim());
}

QLabel *TPneuCnf::LocalizarPainel(const QString &codigo) const
{
    for (TFormaPneu *f : formas_)
        if (f->painel->text() == codigo)
            return f->painel;
    throw EErro(QStringLiteral("Posição de PANEL: ") + codigo + Fim());
}

TRotuloPneu *TPneuCnf::LocalizarRotulo(const QString &codigo) const
{
    for (TRotuloPneu *r : rotulos_)
        if (ObterValorDica(r->toolTip(), QString::fromUtf8("Posição")) == codigo)
            return r;
    throw EErro(QStringLiteral("Posição de LABEL: ") + codigo + Fim());
}

void TPneuCnf::MostrarCodigoPneu(TRotuloPneu *rotulo, const QString &codigo)
{
    // a code longer than 5 moves left by 7 pixels a half of what it has more, a half as a whole
    int x = rotulo->esquerdaDoDesenho;
    // Counted from the design place, so repeated calls do not add up. A code of 8 characters moves
    // (8 - 5 + 1) / 2 = 2 steps, 14 pixels; one of 6 moves 7.
    if (codigo.size() > 5)
        x -= 7 * ((int(codigo.size()) - 5 + 1) / 2);
    rotulo->move(x, rotulo->y());
    rotulo->setText(codigo);
}

void TPneuCnf::MoverPneuParaPosicao(int pneu, const QString &dica)
{
    TAmpulheta ampulheta;
    bool numero = false;
    // Before the first load the hint has no vehicle, and 0 is passed on.
    const int veiculo = ObterValorDica(dica, QString::fromUtf8("Veículo")).toInt(&numero);
    if (AbrirMovimentacaoPneu(pneu, 0, QString::fromUtf8("Veículo"), numero ? veiculo : 0, ObterValorDica(dica, QString::fromUtf8("Posição")),
                              ObterValorDica(dica, QStringLiteral("Eixo")))
        && aoMovimentar)
        aoMovimentar();
}

void TPneuCnf::MoverPneuParaPneu(int pneu, int pneuDestino)
{
    TAmpulheta ampulheta;
    // Vehicle and position stay empty because the destination tyre already tells the place.
    if (AbrirMovimentacaoPneu(pneu, pneuDestino, QString::fromUtf8("Veículo"), 0, QString(), QString()) && aoMovimentar)
        aoMovimentar();
}

TPneuCnf *CriarConfiguracaoPneu(QWidget *dono, int configuracao)
{
    // Callers must be ready for null: a vehicle may have no layout number, or one outside the
    // range.
    if (configuracao < 1 || configuracao > 33)
        return nullptr;
    return new TPneuCnf(dono, configuracao);
}
