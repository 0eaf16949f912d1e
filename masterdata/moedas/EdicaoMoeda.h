#pragma once
#include "masterdata/moedas/EdicaoMoedaBase.h"

// The headers of the currencies (which also hold indexes used as currencies).
class TEdicaoMoeda : public TEdicaoMoedaBase {
    Q_OBJECT
public:
    explicit TEdicaoMoeda(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

protected:
    db::Dataset *ConsultaCompartilhada() const override;
};

void AbrirEdicaoMoeda(std::unique_ptr<TSolicitante> solicitante = {});
