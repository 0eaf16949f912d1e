#pragma once
// The statement of the services taken in a month from which the branch withheld ISS at source:
// one section per rate, the providers' documents, the guide's block with the typed values and
// the declarant's signature block.
#include "fiscal/declaracoes/Declaracoes.h"

class QDateEdit;
class QDoubleSpinBox;
class QLineEdit;

namespace fiscal {

// The items of service notes and RPAs of the branch issued in [:INICIO, :FIM) with ISS, by rate.
QStringList ConsultaDaRetencaoISS();
// The item's rate: ISS over value, 0 for an item without value.
double AliquotaDoISS(double iss, double valor);

class TRelatorioRetencaoISSVisualizacao : public TLivroFiscalVisualizacao {
    Q_OBJECT
public:
    explicit TRelatorioRetencaoISSVisualizacao(QWidget *dono = nullptr);
    db::Dataset Filial{QStringLiteral("Filial")};
    void Calcular() override;
};

class TRelatorioRetencaoISS : public TRelatorioDeDeclaracao {
    Q_OBJECT
public:
    explicit TRelatorioRetencaoISS(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QDateEdit *edtData = nullptr, *edtDataPgto = nullptr;
    QDoubleSpinBox *edtValor = nullptr;
    QLineEdit *edtBanco = nullptr, *edtDeclarante = nullptr, *edtIdentidade = nullptr;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
    QString DescricaoDasOpcoes() override;
};

void AbrirRelatorioRetencaoISS(std::unique_ptr<TSolicitante> solicitante = {});

}
