#pragma once
// The accounting of the bank movement, as the entries a bank entry made: the ledger ("Razão por
// lançamento bancário", the general ledger's twin without partnership and works), the general
// journal ("Diário geral por lançamento bancário", any period, lines in entry order) and the
// journal query ("Diário: Consulta por lançamento bancário").
#include "Cb/relatorios/DiarioGeral.h"
#include "Cb/relatorios/Razao.h"
#include "Repositorio/forms/consulta/Consulta.h"

class TRazaoPorLancamentoBancario : public TRelatorioContabil {
    Q_OBJECT
public:
    explicit TRazaoPorLancamentoBancario(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

class TDiarioGeralPorLancamentoBancario : public TDiarioGeral {
    Q_OBJECT
public:
    explicit TDiarioGeralPorLancamentoBancario(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    // any period, either date empty
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

class TDiarioConsultaPorLancamentoBancario : public TConsulta {
    Q_OBJECT
public:
    explicit TDiarioConsultaPorLancamentoBancario(QWidget *dono = nullptr);
    // the grid's columns as the operator left them, kept per user under the window's name
    ~TDiarioConsultaPorLancamentoBancario() override;
    QDateEdit *edtDataini, *edtDatafin;
    void ExecutarConsulta(bool inicial) override;
    void PassarParametros() override;
};

void AbrirRazaoPorLancamentoBancario(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDiarioGeralPorLancamentoBancario(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDiarioConsultaPorLancamentoBancario();
