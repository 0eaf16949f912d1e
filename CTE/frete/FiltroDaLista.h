#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QPlainTextEdit;
class QPushButton;
class TCampoDeData;
class QWidget;
namespace db {
class Dataset;
}
namespace settings {
class FormStorage;
}
namespace ui {
class DatasetModel;
}

namespace frete {

// The freight desks' list, filtered by "Mais filtros..." and ordered by a clicked column: the
// filter's labels and the order's columns are the list's own fields, so both are read from the
// list opened empty (AbrirVazia) when it has not been opened yet.
struct FiltroDaLista {
    QPlainTextEdit *Filtro = nullptr;
    QString SemFiltro; // the memo's text while no filter is set
    db::Dataset *Lista = nullptr;
    std::function<void()> AbrirVazia;

    // "Mais filtros...": the filter edited over the list's fields
    void Editar() const;
    // the statement's condition, empty while no filter is set
    QString Condicao() const;
    // the memo's text as kept, or the no-filter text
    void MostrarFiltro(const QString &texto) const;
    // "Listar...": the list as shown, its columns even while nothing was searched
    void Listar(const QString &titulo) const;
};

// the memo that shows the filter, read-only: it changes only through "Mais filtros..."
QPlainTextEdit *CriarMemoDoFiltro(QWidget *dono, const QString &semFiltro);

// the list's column names
QStringList ColunasDaLista(const db::Dataset &lista);
// the list's own name of a column, empty when the list has none: only such a name reaches the
// order line
QString ColunaDaLista(const QString &coluna, const QStringList &colunas);

// the title of the column the list is ordered by in the info colour, every other title in cream
void PintarTitulosDaOrdem(ui::DatasetModel &modelo, const QString &coluna);

// each user finds the period, the filter and the order as left; the order is kept as its column
// and checked against the list again before it reaches the statement
void GuardarFiltroOrdemEPeriodo(settings::FormStorage &memoria, const FiltroDaLista &filtro, QString &ordem, TCampoDeData *de,
                                TCampoDeData *ate);

}
