#pragma once
// "Diário: Consulta": the journal's lines between two dates, read-only, each account code printed
// with the mask of the plan of its line; the first run shows the server's month, from the current
// plan's first day at the earliest. The grid's column widths and order are kept per user.
#include "Repositorio/forms/consulta/Consulta.h"

class QDateEdit;

class TDiarioConsulta : public TConsulta {
    Q_OBJECT
public:
    explicit TDiarioConsulta(QWidget *dono = nullptr);
    // the grid's columns as the operator left them, kept per user under the window's name
    ~TDiarioConsulta() override;
    QDateEdit *edtDataini, *edtDatafin;
    void ExecutarConsulta(bool inicial) override;
    void PassarParametros() override;
};

void AbrirDiarioConsulta();

namespace db {
class Dataset;
}
// A calculated "Conta": each line's `A02_CODCTA` as the mask of the line's plan (`Mascara`) prints it.
void ContaPelaMascaraDoPlano(db::Dataset &qry);
