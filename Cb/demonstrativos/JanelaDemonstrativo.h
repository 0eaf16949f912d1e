#pragma once
// "Demonstrativo de resultados": the statement of one month, by the title chosen, under the
// branch, registration and partnership the company's accounting uses, with or without accumulated
// balances and the chart's tags; its data form lists the lines with their values.
#include "Cb/demonstrativos/Calculo.h"
#include "Cb/demonstrativos/Janelas.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Dataset.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class TDBEdicaoPesquisa;
class TEdicao;
class TTituloDoDemonstrativo;

class TDemonstrativoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TDemonstrativoVisualizacao(QWidget *dono = nullptr, const QString &dados = QStringLiteral("Demonstrativo"));
    db::Dataset Demonstrativo;
    QString Titulo;
    virtual void Preencher(const demonstrativo::TDemonstrativoCalculado &calculado);
};

// The grouped statement's data form: its lines as the month's, hidden ones printed too.
class TDemonstrativoCCVisualizacao : public TDemonstrativoVisualizacao {
    Q_OBJECT
public:
    explicit TDemonstrativoCCVisualizacao(QWidget *dono = nullptr);
};

// The monthly statement's data form: one row per printed line, its fourteen columns side by side
// (the label of each column as its title), in landscape.
class TDemonstrativoMensalVisualizacao : public TDemonstrativoVisualizacao {
    Q_OBJECT
public:
    TDemonstrativoMensalVisualizacao(QWidget *dono, int ano);
    void Preencher(const demonstrativo::TDemonstrativoCalculado &calculado) override;
};

class TDemonstrativo : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TDemonstrativo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TDemonstrativo() override;
    // The window's row of the statement windows' table.
    const demonstrativo::TJanelaDoDemonstrativo &Janela;

    QDateEdit *edtData = nullptr;
    QLabel *lblData = nullptr, *lblFilial = nullptr, *lblNumcad = nullptr, *lblSCP = nullptr;
    TEdicao *edtFilial = nullptr, *edtNumcad = nullptr, *edtSCP = nullptr;
    TDBEdicaoPesquisa *cbxFilial = nullptr, *cbxNumcad = nullptr, *cbxSCP = nullptr;
    QCheckBox *cbxSaldosAcumulados = nullptr, *cbxPadrao = nullptr;
    QSpinBox *edtPaginaInicial = nullptr;
    TTituloDoDemonstrativo *Titulo = nullptr;

    demonstrativo::TOpcoesDoDemonstrativo Opcoes() const;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    void AplicarFiltroNaQueryPrincipal() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;

protected:
    TDemonstrativo(const QString &classe, QWidget *dono, std::unique_ptr<TSolicitante> solicitante);
    // The window's computation and its data form.
    virtual demonstrativo::TDemonstrativoCalculado Calcular(db::Connection &conexao, const demonstrativo::TOpcoesDoDemonstrativo &opcoes);
    virtual TDemonstrativoVisualizacao *CriarTela();
};

// The statement of one month of the cost centres the framework's filter names ("Centro de
// custo"; every cost centre without one), without partnership and chart's tags.
class TDemonstrativoCC : public TDemonstrativo {
    Q_OBJECT
public:
    explicit TDemonstrativoCC(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

protected:
    demonstrativo::TDemonstrativoCalculado Calcular(db::Connection &conexao, const demonstrativo::TOpcoesDoDemonstrativo &opcoes) override;
    TDemonstrativoVisualizacao *CriarTela() override;
};

// The year of the date picked month by month ("Ano").
class TDemonstrativoMensal : public TDemonstrativo {
    Q_OBJECT
public:
    explicit TDemonstrativoMensal(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

protected:
    demonstrativo::TDemonstrativoCalculado Calcular(db::Connection &conexao, const demonstrativo::TOpcoesDoDemonstrativo &opcoes) override;
    TDemonstrativoVisualizacao *CriarTela() override;
};

void AbrirDemonstrativo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDemonstrativoCC(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDemonstrativoMensal(std::unique_ptr<TSolicitante> solicitante = {});

// The menu's statement items and the engine of the accounting book's J150.
void RegistrarDemonstrativos();
