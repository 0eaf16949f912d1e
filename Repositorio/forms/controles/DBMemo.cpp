/*
 * Binds a plain text editor to a dataset field through a ui::FieldLink. The link's callbacks read
 * and set the text, other edits mark the link modified when there is a source and call OnChange,
 * and mostrando_ keeps text coming from the field out of that path.
 */
#include "Repositorio/forms/controles/DBMemo.h"

#include "Repositorio/core/ValorTemporario.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "platform/ui/FieldLink.h"

TDBMemo::TDBMemo(QWidget *parent) : QPlainTextEdit(parent), link_(new ui::FieldLink(this))
{
    InstalarErrosDosControles();
    link_->setAccess({[this] { return toPlainText(); },
                      [this](const QString &texto) {
                          // Setting the same text again would reset the cursor and the undo
                          // history.
                          if (texto == toPlainText())
                              return;
                          TValorTemporario mostrando(mostrando_, true);
                          setPlainText(texto);
                      }});
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (mostrando_)
            return;
        if (link_->dataSource())
            link_->setModified();
        OnChange(this);
    });
    // the field decides whether it may be changed
    connect(link_, &ui::FieldLink::stateChanged, this, [this] { QPlainTextEdit::setReadOnly(link_->dataSource() && !link_->canModify()); });
}

db::DataSource *TDBMemo::DataSource() const { return link_->dataSource(); }
void TDBMemo::DefinirDataSource(db::DataSource *fonte) { link_->setDataSource(fonte); }
QString TDBMemo::DataField() const { return link_->fieldName(); }
void TDBMemo::DefinirDataField(const QString &campo) { link_->setFieldName(campo); }
db::Field *TDBMemo::Campo() const { return link_->field(); }
bool TDBMemo::SomenteLeitura() const { return link_->readOnly(); }

void TDBMemo::DefinirSomenteLeitura(bool r)
{
    link_->setReadOnly(r);
    // The link's refusal adds to r when a source is given, so passing false may still leave the
    // memo locked.
    QPlainTextEdit::setReadOnly(r || (link_->dataSource() && !link_->canModify()));
}
