#pragma once
// "Demonstrativo de resultados": the statement of one month, by the title chosen, under the
// branch, registration and partnership the company's accounting uses, with or without accumulated
// balances and the chart's tags; its data form lists the lines with their values.
#include "Cb/demonstrativos/Calculo.h"
#include "Cb/demonstrativos/Janelas.h"
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Dataset.h"

#include <QHash>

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
    // Its default layout is the table's row of `visualizacao`.
    explicit TDemonstrativoVisualizacao(QWidget *dono = nullptr, const char *visualizacao = "TDemonstrativoVisualizacao");
    const demonstrativo::TLeiauteDoDemonstrativo &Leiaute;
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

// A statement in columns: one row per printed line, the columns side by side in landscape, each
// titled by its label. A computed line goes to the column of its month (OrdMes), else of its cost
// centre.
class TDemonstrativoEmColunas : public TDemonstrativoVisualizacao {
    Q_OBJECT
public:
    struct TColuna {
        QString chave, titulo;
    };
    TDemonstrativoEmColunas(QWidget *dono, const char *visualizacao, const std::vector<TColuna> &colunas);
    void Preencher(const demonstrativo::TDemonstrativoCalculado &calculado) override;
    // The field of a column's values.
    QString CampoDaColuna(const QString &chave) const { return campos_.value(chave); }

private:
    QHash<QString, QString> campos_;
};

// The year's fourteen columns; values printed without their sign.
class TDemonstrativoMensalVisualizacao : public TDemonstrativoEmColunas {
    Q_OBJECT
public:
    TDemonstrativoMensalVisualizacao(QWidget *dono, int ano, const char *visualizacao = "TDemonstrativoMensalVisualizacao");
};

// The cost centres in columns, by their names.
class TDemonstrativoPorCentroDeCustoVisualizacao : public TDemonstrativoEmColunas {
    Q_OBJECT
public:
    TDemonstrativoPorCentroDeCustoVisualizacao(QWidget *dono, const demonstrativo::TDemonstrativoCalculado &calculado);
};

// The year's fourteen columns of chosen cost centres, values with their sign.
class TDemonstrativoPorCentroDeCustoMensalVisualizacao : public TDemonstrativoMensalVisualizacao {
    Q_OBJECT
public:
    TDemonstrativoPorCentroDeCustoMensalVisualizacao(QWidget *dono, int ano)
        : TDemonstrativoMensalVisualizacao(dono, ano, "TDemonstrativoPorCentroDeCustoMensalVisualizacao")
    {
    }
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

// The month's cost centres in columns; computed before its data form, whose columns they are.
class TDemonstrativoPorCentroDeCusto : public TDemonstrativo {
    Q_OBJECT
public:
    explicit TDemonstrativoPorCentroDeCusto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

protected:
    demonstrativo::TDemonstrativoCalculado Calcular(db::Connection &conexao, const demonstrativo::TOpcoesDoDemonstrativo &opcoes) override;
    TDemonstrativoVisualizacao *CriarTela() override;

private:
    demonstrativo::TDemonstrativoCalculado calculado_;
};

// The year month by month of the cost centres the filter must name.
class TDemonstrativoPorCentroDeCustoMensal : public TDemonstrativo {
    Q_OBJECT
public:
    explicit TDemonstrativoPorCentroDeCustoMensal(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

protected:
    demonstrativo::TDemonstrativoCalculado Calcular(db::Connection &conexao, const demonstrativo::TOpcoesDoDemonstrativo &opcoes) override;
    TDemonstrativoVisualizacao *CriarTela() override;
};

void AbrirDemonstrativo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDemonstrativoPorCentroDeCusto(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDemonstrativoPorCentroDeCustoMensal(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDemonstrativoCC(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirDemonstrativoMensal(std::unique_ptr<TSolicitante> solicitante = {});

// The menu's statement items and the engine of the accounting book's J150.
void RegistrarDemonstrativos();
