#pragma once
// "Consulta de clientes" of the sales menu: every customer with its payment form, price table
// and seller; below, the current customer's three latest receivables and the current one's
// items with the sales order and quote they came from.
#include "Repositorio/forms/consulta/ConsultaTabela.h"

class TConsultaClienteComVendas : public TConsultaTabela {
    Q_OBJECT
public:
    explicit TConsultaClienteComVendas(QWidget *dono = nullptr);
    ~TConsultaClienteComVendas() override;

    void Inicializar() override;

    // The sales follow the customer row by the parameter Numero, the items follow the sale by
    // NUMINT.
    db::Dataset qryVendas{QStringLiteral("qryVendas")};
    db::Dataset qryItens{QStringLiteral("qryItens")};
    db::DataSource dtsVendas, dtsItens;
    ui::DatasetGrid *grdVendas = nullptr;
    ui::DatasetGrid *grdItens = nullptr;

    static TConsultaClienteComVendas *Instancia();
};

namespace sales {
void AbrirConsultaClienteComVendas();
void RegistrarConsultaClienteComVendas();
}
