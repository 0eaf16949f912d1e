#include "Repositorio/forms/imagens/DBImage.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/FieldLink.h"

#include <QMouseEvent>
#include <QPainter>

TDBImage::TDBImage(QWidget *parent) : QLabel(parent), link_(new ui::FieldLink(this))
{
    InstalarErrosDosControles();
    setFrameShape(QFrame::StyledPanel);
    setAlignment(Qt::AlignCenter);
    // the text the link hands over is not the picture: the field's bytes are read instead
    link_->setAccess({[] { return QString(); }, [this](const QString &) { CarregarImagem(); }});
    link_->setReadOnly(true);
    connect(link_, &ui::FieldLink::dataChanged, this, [this] { CarregarImagem(); });
}

db::DataSource *TDBImage::DataSource() const { return link_->dataSource(); }
void TDBImage::DefinirDataSource(db::DataSource *fonte) { link_->setDataSource(fonte); }
QString TDBImage::DataField() const { return link_->fieldName(); }
void TDBImage::DefinirDataField(const QString &campo) { link_->setFieldName(campo); }
db::Field *TDBImage::Campo() const { return link_->field(); }

void TDBImage::DefinirStretch(bool esticar)
{
    stretch_ = esticar;
    update();
}

void TDBImage::CarregarImagem()
{
    db::Field *f = link_->field();
    imagem_ = f && !f->isNull() ? QImage::fromData(f->asBytes()) : QImage();
    update();
}

void TDBImage::paintEvent(QPaintEvent *e)
{
    QLabel::paintEvent(e);
    if (imagem_.isNull())
        return;
    QPainter p(this);
    const QRect area = contentsRect();
    if (stretch_) {
        p.drawImage(area, imagem_);
        return;
    }
    const QSize tamanho = imagem_.size().boundedTo(area.size());
    p.drawImage(QRect(area.topLeft(), tamanho), imagem_, QRect(QPoint(0, 0), tamanho));
}

void TDBImage::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLabel::mouseDoubleClickEvent(e);
    OnDblClick(this);
}
