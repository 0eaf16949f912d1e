#pragma once
#include "platform/db/DataSource.h"
#include "platform/ui/InspectorGrid.h"

namespace db {
class Field;
}

// An inspector whose lines show and edit fields of a data source: a line named after a field
// follows the current row, and what is typed into it goes to the field (the dataset is put in
// edit state first). A line whose name names no field stays as plain text.
class TInspetorDeDados : public ui::InspectorGrid {
    Q_OBJECT
public:
    explicit TInspetorDeDados(QWidget *pai = nullptr);

    db::DataSource *DataSource() const { return ouvinte_.source(); }
    void DefinirDataSource(db::DataSource *fonte);

    ui::InspectorLine &AdicionarLinha(const QString &titulo, const QString &campo);
    db::Field *CampoDaLinha(int linha) const;
    // Shows the fields' values of the current row again.
    void MostrarValores();

private:
    void LinhaAlterada(int linha);
    db::SourceListener ouvinte_;
    bool mostrando_ = false;
};
