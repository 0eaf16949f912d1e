#pragma once
#include "masterdata/moedas/EdicaoMoedaBase.h"

// The headers of the economic indexes.
class TEdicaoIndice : public TEdicaoMoedaBase {
    Q_OBJECT
public:
    explicit TEdicaoIndice(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

protected:
    db::Dataset *ConsultaCompartilhada() const override;
};

void AbrirEdicaoIndice(std::unique_ptr<TSolicitante> solicitante = {});
