#pragma once
#include <QStyledItemDelegate>

#include <functional>
#include <utility>
#include <vector>

class QAbstractItemView;

// A table cell chosen from a list: its editor is a combo of the list's lines, read again every
// time it opens (a line another window just added is there); a line chosen stores its key. Any
// other text is stored as typed: the window checks it where it saves.
class TListaNaCelula : public QStyledItemDelegate {
public:
    // Each line: the key stored and the text shown ("A2 - AREIA").
    using Linhas = std::function<std::vector<std::pair<QString, QString>>()>;
    TListaNaCelula(QObject *dono, Linhas linhas);

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override;

private:
    Linhas linhas_;
};

// The expense classifications as lines of a cell's list, by code ("Código - Descrição"); with
// `tipo` only those of that kind.
std::vector<std::pair<QString, QString>> ClassificacoesDeDespesa(const QString &tipo = {});
// "Novo registro..." on the view's context menu: the expense classifications' editor.
void OferecerNovaClassificacao(QAbstractItemView *vista);
