#pragma once
// Controls the record editors of registrations build the same way.
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "platform/db/DataSource.h"
#include "platform/ui/FieldLink.h"

#include <QComboBox>
#include <QHBoxLayout>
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

// A code box followed by the lookup combo of its table, in one line; the combo is bound to the
// code's column and shows the description first.
inline QWidget *LinhaDePesquisa(QWidget *dono, db::DataSource *fonte, TDBEdicao *codigo, const QString &nomeCombo,
                                const QString &coluna, db::Dataset &tabela, const QString &chave, const QString &descricao,
                                TDBEdicaoPesquisa **combo)
{
    auto *linha = new QWidget(dono);
    auto *h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    codigo->setMaximumWidth(110);
    auto *p = new TDBEdicaoPesquisa(dono);
    p->setObjectName(nomeCombo);
    p->DefinirDataSource(fonte);
    p->DefinirDataField(coluna);
    p->DefinirLookupTable(&tabela);
    p->LookupField = chave;
    p->Selected = {descricao + QStringLiteral("\t40\t") + descricao, chave + QStringLiteral("\t10\t") + chave};
    p->CanBeBlank = true;
    codigo->DefinirLinkCombo(p);
    h->addWidget(codigo);
    h->addWidget(p, 1);
    if (combo)
        *combo = p;
    return linha;
}

}
