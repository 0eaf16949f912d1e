#pragma once
#include <QDialog>

class QTableWidget;

// "Participação do insumo ... em ...": every item of one input in the works, auxiliary levels
// included, each with its spreadsheet row and the auxiliary rows between them.
class TAlterarValorUnitarioServicos : public QDialog {
    Q_OBJECT
public:
    TAlterarValorUnitarioServicos(QWidget *dono, int insumo, int obra);

    enum Coluna { Codigo, Descricao, Unidade, QtdeDoServico, Auxiliar, QtdeDoInsumo, ValorUnitario };
    QTableWidget *grdServicos = nullptr;
};

void AbrirAlterarValorUnitarioServicos(int insumo, int obra);
