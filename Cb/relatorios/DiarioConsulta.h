#pragma once
// "Diário: Consulta": the journal's lines between two dates, read-only, each account code printed
// with the mask of the plan of its line; the first run shows the server's month, from the current
// plan's first day at the earliest.
#include "Repositorio/forms/consulta/Consulta.h"

class QDateEdit;

class TDiarioConsulta : public TConsulta {
    Q_OBJECT
public:
    explicit TDiarioConsulta(QWidget *dono = nullptr);
    QDateEdit *edtDataini, *edtDatafin;
    void ExecutarConsulta(bool inicial) override;
    void PassarParametros() override;
};

void AbrirDiarioConsulta();
