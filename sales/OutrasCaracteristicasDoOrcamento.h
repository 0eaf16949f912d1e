#pragma once
// "Outras características": the characteristics of the current quote item that take no part in
// its price, edited in a data inspector straight into the item row.
#include <QDialog>

class QPushButton;
class TInspetorDeDados;
namespace db {
class DataSource;
class Dataset;
}

class TEdicaoOrcamentoOutrasCaracteristicas : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoOrcamentoOutrasCaracteristicas(QWidget *dono = nullptr);
    ~TEdicaoOrcamentoOutrasCaracteristicas() override;

    // One inspector line for each of `caracteristicas` the item has a field for.
    void Preparar(db::Dataset &caracteristicas, db::Dataset &item, db::DataSource &fonteDoItem);

    TInspetorDeDados *dtiCaracteristicas = nullptr;
    QPushButton *btnFechar = nullptr;
};

namespace sales {
// Under the hourglass: the window owned by the data source's window, prepared, modal, freed.
void MostrarOutrasCaracteristicas(db::Dataset &caracteristicas, db::Dataset &item, db::DataSource &fonteDoItem,
                                  QWidget *dono);
}
