#pragma once
// "Apuracao IRPJ" and "Apuracao CSLL": for a period the revenue of sales and of services, the
// presumption percentage and the rate of each line, and the tax to pay after the additional (IRPJ)
// and what customers withheld, over every branch.
#include "fiscal/declaracoes/Declaracoes.h"
#include "fiscal/federais/ApuracaoIRPJCSLL.h"

namespace fiscal::federais {

class TApuracaoPresumidaVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    TApuracaoPresumidaVisualizacao(QWidget *dono, TTributoPresumido tributo);
    void Calcular() override;

private:
    TTributoPresumido tributo_;
};

class TApuracaoPresumidaRelatorio : public TRelatorioDeDeclaracao {
    Q_OBJECT
public:
    TApuracaoPresumidaRelatorio(QWidget *dono, TTributoPresumido tributo, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;

private:
    TTributoPresumido tributo_;
};

void AbrirApuracaoIRPJ(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirApuracaoCSLL(std::unique_ptr<TSolicitante> solicitante = {});

}
