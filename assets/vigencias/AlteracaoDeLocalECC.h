#pragma once
// "Bens - Alteração de Local e Centro de Custo ": an active asset moved to another cost centre or
// place from today, kept as today's BensContacc row (a second change of the day replaces it).
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/Dataset.h"

class QLineEdit;
class QPushButton;
class TDBEdicaoPesquisa;
class TEdicao;

class TBensAlteracaoDeLocalECC : public TJanela {
    Q_OBJECT
public:
    explicit TBensAlteracaoDeLocalECC(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TBensAlteracaoDeLocalECC() override;

    // The asset's current cost centre and place, shown in the two boxes to be typed over.
    void edtNumbemExit();
    // Aplicar on when a new cost centre or place differs from the current one.
    void AtualizarAplicar();
    void btnOKClick();
    void btnAplicarClick();
    bool HaAlteracao() const;

    // Each box beside its lookup: the active assets, the cost centres and the places.
    TEdicao *edtNumbem = nullptr;
    TEdicao *edtContacc = nullptr;
    TEdicao *edtLocal = nullptr;
    TDBEdicaoPesquisa *cbxNumbem = nullptr;
    TDBEdicaoPesquisa *cbxContacc = nullptr;
    TDBEdicaoPesquisa *cbxLocal = nullptr;
    db::Dataset qryBensAtivos{QStringLiteral("qryBensAtivos")};
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnAplicar = nullptr;

private:
    void GravarAlteracao();
    int bem() const;
    QString centroAtual_, localAtual_;
    int bemLido_ = 0;
};

void AbrirBensAlteracaoDeLocalECC(std::unique_ptr<TSolicitante> solicitante = {});
