#pragma once
#include "works/composicao/CustoUnitario.h"

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QTreeWidget;

// "Cálculo: Mão de Obra": the hourly wage of one labour item of a works composition, its base
// (the item's own, else the input's table price) raised by the social charges of the input's
// table unless they are left out. OK writes the wage, the base and its date on the item.
class TEdicaoObraCustoUnitarioEncargosSociais : public QDialog {
    Q_OBJECT
public:
    TEdicaoObraCustoUnitarioEncargosSociais(QWidget *dono, int item);

    // the items of the input's charge table, and its groups with their sums
    QTreeWidget *grdEncargos = nullptr, *lstGrupos = nullptr;
    QLabel *lblTotal = nullptr, *lblSalario = nullptr;
    QDoubleSpinBox *edtValorBase = nullptr;
    QCheckBox *chkSemEncargos = nullptr;
    TEncargosDoInsumo Encargos;

    void Calcular();
    void btnOkClick();
    double SalarioHora() const;

private:
    int item_ = 0;
    bool baseDaTabela_ = false;
    double valorDeTabela_ = 0;
    QVariant dataDeTabela_;
};

// True when the item was priced.
bool AbrirEdicaoObraCustoUnitarioEncargosSociais(QWidget *dono, int item);
