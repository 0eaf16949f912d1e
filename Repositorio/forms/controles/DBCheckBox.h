#pragma once
#include "Repositorio/forms/controles/ControlesDados.h"

#include <QCheckBox>

namespace db {
class DataSource;
class Field;
}
namespace ui {
class FieldLink;
}

// Data-aware check box: marked stores ValueChecked, unmarked ValueUnchecked; a field holding
// neither shows unmarked. A read-only box turns a click back.
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ SomenteLeitura WRITE DefinirSomenteLeitura)
    Q_PROPERTY(QString valueChecked MEMBER ValueChecked)
    Q_PROPERTY(QString valueUnchecked MEMBER ValueUnchecked)
public:
    explicit TDBCheckBox(QWidget *parent = nullptr);

    db::DataSource *DataSource() const;
    void DefinirDataSource(db::DataSource *fonte);
    QString DataField() const;
    void DefinirDataField(const QString &campo);
    ui::FieldLink *Link() const { return link_; }
    db::Field *Campo() const;

    QString ValueChecked = QStringLiteral("S");
    QString ValueUnchecked = QStringLiteral("N");
    bool SomenteLeitura() const;
    void DefinirSomenteLeitura(bool r);

    // After the operator's click has reached the field.
    TEventoNotificacao OnClick;

private:
    void Clicado();
    ui::FieldLink *link_;
};
