#pragma once
// "Apuração do Imposto Retido": the company's service notes from which customers withheld CSLL,
// COFINS and PIS, received in a period: a note settled by itself on its own payment, an invoiced
// note once per payment date of its invoice's settled charges, with what they withheld.
#include "fiscal/declaracoes/Declaracoes.h"

class QLineEdit;

namespace fiscal::federais {

QStringList ConsultaDoImpostoRetido();

class TApuracaoDoImpostoRetidoVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TApuracaoDoImpostoRetidoVisualizacao(QWidget *dono = nullptr);
    void Calcular() override;
};

class TApuracaoDoImpostoRetido : public TRelatorioDeDeclaracao {
    Q_OBJECT
public:
    explicit TApuracaoDoImpostoRetido(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QLineEdit *edtNome = nullptr;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
};

void AbrirApuracaoDoImpostoRetido(std::unique_ptr<TSolicitante> solicitante = {});

}
