#pragma once
#include <QDialog>

class QPushButton;
class QTableWidget;

// "Atenção": the works whose purchases or paid labour no bulletin consumed yet, on top of the
// other windows, each leading to a new bulletin of that works.
class TNotasPendentes : public QDialog {
    Q_OBJECT
public:
    explicit TNotasPendentes(QWidget *dono);

    // The works listed, by number.
    int Obras() const;
    // Opens the bulletin editor for the selected works and closes the list.
    void LancarProducao();

    QTableWidget *grdObras = nullptr;
    QPushButton *btnLancar = nullptr, *btnFechar = nullptr;
};

// Lists the works with pending notes; shows nothing (and frees the list) when there is none.
// Returns the window shown, or null.
TNotasPendentes *VerificarNotasPendentesObra(QWidget *dono);
