#pragma once
// A combo box whose drop-down shows its model's columns side by side, one row selected whole,
// as wide as its columns.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

namespace sf {

inline void MostrarListaEmColunas(QComboBox *caixa, QAbstractItemModel *modelo)
{
    caixa->setModel(modelo);
    auto *lista = new QTableView(caixa);
    lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    lista->setSelectionMode(QAbstractItemView::SingleSelection);
    lista->verticalHeader()->hide();
    lista->horizontalHeader()->hide();
    lista->setShowGrid(false);
    caixa->setView(lista);
    lista->resizeColumnsToContents();
    lista->setMinimumWidth(lista->horizontalHeader()->length() + 4);
}

}
