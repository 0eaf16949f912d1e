#pragma once
// "Apuração de tributos de serviços: Listagem": the service notes with their service value, net
// value, the IRRF counted and the ISS, then the ISS and the IRRF by rate, over the items the
// operator's filter keeps.
#include "fiscal/declaracoes/Declaracoes.h"

class QCheckBox;

namespace fiscal::federais {

QStringList ConsultaDosTributosServicos();

class TRelatorioTributosServicosVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TRelatorioTributosServicosVisualizacao(QWidget *dono = nullptr);
    // The IRRF of every note, whether or not it was printed as withheld.
    bool ConsiderarNaoImpressas = false;
    void Calcular() override;
};

class TRelatorioTributosServicos : public TRelatorioDeDeclaracao {
    Q_OBJECT
public:
    explicit TRelatorioTributosServicos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QCheckBox *cbxConsiderarNaoImpressas = nullptr;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
};

void AbrirRelatorioTributosServicos(std::unique_ptr<TSolicitante> solicitante = {});

}
