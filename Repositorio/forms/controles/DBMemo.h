/*
 * Declares a memo editor whose text and read-only state are kept in step with a dataset field by
 * its link.
 */
#pragma once
#include "Repositorio/forms/controles/ControlesDados.h"

#include <QPlainTextEdit>

namespace db {
class DataSource;
class Field;
}
namespace ui {
class FieldLink;
}

// Data-aware memo: the field's whole text, written back when the control is left.
class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ SomenteLeitura WRITE DefinirSomenteLeitura)
public:
    explicit TDBMemo(QWidget *parent = nullptr);

    db::DataSource *DataSource() const;
    void DefinirDataSource(db::DataSource *fonte);
    QString DataField() const;
    void DefinirDataField(const QString &campo);
    ui::FieldLink *Link() const { return link_; }
    db::Field *Campo() const;

    bool SomenteLeitura() const;
    // Sets the link as well as the editor, unlike the base setReadOnly.
    void DefinirSomenteLeitura(bool r);

    TEventoNotificacao OnChange;

private:
    ui::FieldLink *link_;
    // True while the field's text is being put in, so OnChange stays silent.
    bool mostrando_ = false;
};
