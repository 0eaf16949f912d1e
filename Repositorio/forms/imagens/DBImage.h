#pragma once
#include "Repositorio/forms/controles/ControlesDados.h"

#include <QImage>
#include <QLabel>

namespace db {
class DataSource;
class Field;
}
namespace ui {
class FieldLink;
}

// Data-aware picture of a blob field; Stretch fits the picture to the control. It is only
// shown here: the picture is changed through the image editor (OnDblClick).
class TDBImage : public QLabel {
    Q_OBJECT
public:
    explicit TDBImage(QWidget *parent = nullptr);

    db::DataSource *DataSource() const;
    void DefinirDataSource(db::DataSource *fonte);
    QString DataField() const;
    void DefinirDataField(const QString &campo);
    ui::FieldLink *Link() const { return link_; }
    db::Field *Campo() const;

    bool Stretch() const { return stretch_; }
    void DefinirStretch(bool esticar);
    // The picture of the current record; null when the field is empty or holds no picture.
    QImage Imagem() const { return imagem_; }

    TEventoNotificacao OnDblClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void CarregarImagem();
    ui::FieldLink *link_;
    QImage imagem_;
    bool stretch_ = false;
};
