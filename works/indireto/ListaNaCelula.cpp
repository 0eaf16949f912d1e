/*
 * Lets a table cell be filled from a searchable list or by free typing, and supplies the expense
 * classifications for it. The delegate shows each entry's text but stores its key in the cell:
 * createEditor loads the pairs, setEditorData finds the entry for the stored key, and setModelData
 * turns the text back into a key.
 */
#include "works/indireto/ListaNaCelula.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/ControlesDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

TListaNaCelula::TListaNaCelula(QObject *dono, Linhas linhas) : QStyledItemDelegate(dono), linhas_(std::move(linhas)) {}

// Calls linhas_() for each editor opened, so the list is as fresh as its source. NoInsert keeps
// typed text from becoming an entry.
QWidget *TListaNaCelula::createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *lista = new QComboBox(pai);
    lista->setEditable(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    for (const auto &[chave, texto] : linhas_())
        lista->addItem(texto, chave);
    if (QCompleter *c = lista->completer()) {
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setFilterMode(Qt::MatchContains);
    }
    return lista;
}

// A value that is no key in the list is shown as plain text, so opening the editor does not lose
// it.
void TListaNaCelula::setEditorData(QWidget *editor, const QModelIndex &indice) const
{
    auto *lista = static_cast<QComboBox *>(editor);
    const QString atual = indice.data(Qt::EditRole).toString();
    const int i = lista->findData(atual);
    if (i >= 0)
        lista->setCurrentIndex(i);
    else
        lista->setEditText(atual);
}

// The match ignores case and needs the full text: "01 - aluguel" stores the key "01" of "01 -
// Aluguel", while a bare "01" matches no entry and is stored as typed.
void TListaNaCelula::setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const
{
    auto *lista = static_cast<QComboBox *>(editor);
    const QString texto = lista->currentText().trimmed();
    const int i = lista->findText(texto, Qt::MatchFixedString);
    modelo->setData(indice, i >= 0 ? lista->itemData(i).toString() : texto, Qt::EditRole);
}

std::vector<std::pair<QString, QString>> ClassificacoesDeDespesa(const QString &tipo)
{
    std::vector<std::pair<QString, QString>> linhas;
    if (!ModuloDados)
        return linhas;
    db::Dataset q(QStringLiteral("qryDespesaCls"));
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QString::fromUtf8("select [Código], [Descrição] from DespesaCls where (:Tipo = '' or Tipo = :Tipo) order by [Código]"));
    q.paramByName(QStringLiteral("Tipo")).setValue(tipo);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString codigo = q.field(0).asString().trimmed();
        linhas.emplace_back(codigo, codigo + QStringLiteral(" - ") + q.field(1).asString().trimmed());
    }
    return linhas;
}

// The main menu's item is looked up again on each trigger, but whether "Novo registro..." is
// enabled is decided once, here.
void OferecerNovaClassificacao(QAbstractItemView *vista)
{
    auto *novo = new QAction(QStringLiteral("Novo registro..."), vista);
    novo->setObjectName(QStringLiteral("_NovoRegistro_"));
    vista->setContextMenuPolicy(Qt::ActionsContextMenu);
    vista->addAction(novo);
    QObject::connect(novo, &QAction::triggered, vista, [] {
        if (QAction *a = ObterItemDoMenu(QStringLiteral("imtDespesaClsEdicao")))
            a->trigger();
    });
    if (const QAction *principal = ObterItemDoMenu(QStringLiteral("imtDespesaClsEdicao")); !principal || !principal->isEnabled())
        novo->setEnabled(false);
}
