#pragma once
// "Categorias por período": the classified values of the documents summed by side and category
// between two dates. "Categoria por quinzena": the expenses by category in the fortnight before
// a base date against the fortnight that starts on it.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"

#include <QDate>
#include <memory>

class QDateEdit;
class QRadioButton;

namespace sf {

// A row counts at its payment date when settled, else at its due date, with its paid value
// (its value when nothing was paid); the period holds every hour of its final day.
QString SqlDasCategoriasPorPeriodo();
// "Despesas" 0, "Receitas" 1, "Ambas" 2; descending or ascending by value inside each side.
QString SqlDasCategoriasPorPeriodo(int origem, bool decrescente);
void PassarPeriodoDasCategorias(db::Dataset &movimento, const QDate &inicio, const QDate &fim);

// The fortnights of a base date B: B − 15 to B − 1 and B to B + 14, both whole days.
QString SqlDaCategoriaPorQuinzena();
void PassarDataBaseDaQuinzena(db::Dataset &movimento, const QDate &base);

class TCategoriasPorPeriodoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TCategoriasPorPeriodoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Movimento{QStringLiteral("Movimento")};
};

class TCategoriasPorPeriodo : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TCategoriasPorPeriodo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataIni, *edtDataFim;
    QRadioButton *rdbOrdem[2];
    QRadioButton *rdbOrigem[3];

    int Origem() const;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PrepararTelaDeVisualizacao() override;
    void PassarParametros() override;
};

class TCategoriaPorQuinzenaVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TCategoriaPorQuinzenaVisualizacao(QWidget *dono = nullptr);
    db::Dataset Movimento{QStringLiteral("Movimento")};
};

class TCategoriaPorQuinzena : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TCategoriaPorQuinzena(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataBase;

    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void AbrirCategoriasPorPeriodo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirCategoriaPorQuinzena(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
