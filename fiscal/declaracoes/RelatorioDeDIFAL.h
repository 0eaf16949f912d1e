#pragma once
// The DIFAL of a branch's exits in a period: each item line that owes the destination state's
// ICMS, with the poverty fund's, the origin's and the destination's shares, by origin state and
// destination state with their totals.
#include "fiscal/declaracoes/Declaracoes.h"

namespace fiscal {

// The items of the branch's active exits with destination ICMS, each once, in a derived table
// ("s") with its "/*WHERE*/" for the operator's filter, by origin and destination.
QStringList ConsultaDoDIFAL();

class TRelatorioDeDIFALVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TRelatorioDeDIFALVisualizacao(QWidget *dono = nullptr);
    void Calcular() override;
};

class TRelatorioDeDIFAL : public TRelatorioDeDeclaracao {
    Q_OBJECT
public:
    explicit TRelatorioDeDIFAL(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirRelatorioDeDIFAL(std::unique_ptr<TSolicitante> solicitante = {});

}
