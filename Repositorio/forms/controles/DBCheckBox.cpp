/*
 * Keeps a check box and a dataset field in step through a field link, which reads and shows the
 * value by the two functions given to setAccess. Clicado carries the operator's click to the
 * field; without an active link the box works as a plain one.
 */
#include "Repositorio/forms/controles/DBCheckBox.h"

#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/FieldLink.h"

TDBCheckBox::TDBCheckBox(QWidget *parent) : QCheckBox(parent), link_(new ui::FieldLink(this))
{
    InstalarErrosDosControles();
    link_->setAccess({[this] { return isChecked() ? ValueChecked : ValueUnchecked; },
                      [this](const QString &valor) {
                          const QSignalBlocker bloqueio(this);
                          // Blanks and case are ignored, so " s " marks the box when ValueChecked
                          // is "S"; an empty value never does.
                          setChecked(!valor.trimmed().isEmpty()
                                     && valor.trimmed().compare(ValueChecked.trimmed(), Qt::CaseInsensitive) == 0);
                      }});
    // clicked, unlike toggled, is not emitted by setChecked, so showing a record never enters
    // Clicado.
    connect(this, &QCheckBox::clicked, this, [this] { Clicado(); });
}

db::DataSource *TDBCheckBox::DataSource() const { return link_->dataSource(); }
void TDBCheckBox::DefinirDataSource(db::DataSource *fonte) { link_->setDataSource(fonte); }
QString TDBCheckBox::DataField() const { return link_->fieldName(); }
void TDBCheckBox::DefinirDataField(const QString &campo) { link_->setFieldName(campo); }
db::Field *TDBCheckBox::Campo() const { return link_->field(); }
bool TDBCheckBox::SomenteLeitura() const { return link_->readOnly(); }
void TDBCheckBox::DefinirSomenteLeitura(bool r) { link_->setReadOnly(r); }

void TDBCheckBox::Clicado()
{
    if (!link_->active()) {
        if (link_->readOnly()) {
            const QSignalBlocker bloqueio(this);
            setChecked(!isChecked());
            return;
        }
        OnClick(this);
        return;
    }
    // Kept before edit(), which may put the field's old value back in the box.
    const bool marcado = isChecked();
    if (!link_->edit()) {
        link_->reset();
        return;
    }
    // edit() may have shown the field again
    {
        const QSignalBlocker bloqueio(this);
        setChecked(marcado);
    }
    link_->setModified();
    if (link_->commit())
        OnClick(this);
}
