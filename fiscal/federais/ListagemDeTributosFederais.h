#pragma once
// "Listagem de tributos federais": the payables of withheld PIS, COFINS and CSLL (alone or joint),
// each followed by the service notes whose withholding its settlement collected.
#include "fiscal/declaracoes/Declaracoes.h"

namespace fiscal::federais {

QStringList ConsultaDosTributosFederais();

class TListagemDeTributosFederaisVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TListagemDeTributosFederaisVisualizacao(QWidget *dono = nullptr);
    void Calcular() override;
};

class TListagemDeTributosFederais : public TRelatorioDeDeclaracao {
    Q_OBJECT
public:
    explicit TListagemDeTributosFederais(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarOrdem() override;
};

void AbrirListagemDeTributosFederais(std::unique_ptr<TSolicitante> solicitante = {});

}
