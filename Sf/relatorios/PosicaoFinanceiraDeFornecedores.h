#pragma once
// "Posição financeira de fornecedores": the payables of registered suppliers still open at a
// position date, by supplier, with the supplier account of their provision entry (a fatura's
// billing document takes it from the documents the fatura grouped).
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"

#include <QDate>
#include <memory>

class QCheckBox;
class QDateEdit;

namespace sf {

// A payable is open at the date when its movement date (or, with `competencia`, its accrual
// date; else its issue date) is on or before the day and it was pending or paid on a later day.
// :Data is the day after the position date, so any hour of the position date counts.
QString SqlDaPosicaoFinanceira(bool competencia);
void PassarDataDaPosicao(db::Dataset &posicao, const QDate &data);

class TRelatorioPosicaoFinanceiraDeFornecedoresVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioPosicaoFinanceiraDeFornecedoresVisualizacao(QWidget *dono = nullptr);
    db::Dataset Posicao{QStringLiteral("Posicao")};
};

class TRelatorioPosicaoFinanceiraDeFornecedores : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TRelatorioPosicaoFinanceiraDeFornecedores(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtData;
    QCheckBox *cbxCompetencia;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void AbrirRelatorioPosicaoFinanceiraDeFornecedores(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
