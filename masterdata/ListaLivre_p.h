#pragma once
#include "platform/db/DataSource.h"
#include "platform/ui/FieldLink.h"

#include <QComboBox>
#include <QLineEdit>

namespace masterdata {

// An editable list bound to a text column: the list is a help, any text is kept as typed.
inline QComboBox *ListaLivre(QWidget *dono, db::DataSource *fonte, const QString &coluna, const QString &nome)
{
    auto *c = new QComboBox(dono);
    c->setObjectName(nome);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    auto *link = new ui::FieldLink(c);
    link->setAccess({[c] { return c->currentText(); },
                     [c](const QString &t) {
                         const QSignalBlocker b(c);
                         c->setEditText(t);
                     }});
    link->setDataSource(fonte);
    link->setFieldName(coluna);
    // Written as typed: the line edit inside the combo, not the combo, has the focus.
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [link] {
        if (!link->active() || !link->edit())
            return;
        link->setModified();
        link->commit();
    });
    QObject::connect(c, &QComboBox::activated, c, [c, link](int i) {
        if (!link->active() || !link->edit())
            return;
        {
            const QSignalBlocker b(c);
            c->setEditText(c->itemText(i));
        }
        link->setModified();
        link->commit();
    });
    return c;
}

}
