/*
 * Declares three pairs of windows: one that holds the choices of a stock report and a preview that
 * prints it. The options window gathers its fields in Opcoes or Ordem, and CriarTelaDeVisualizacao
 * hands them to a preview, which stores its own copy. A preview fetches its rows through Linhas
 * when they are first needed and keeps them behind a flag, so TextoDasLinhas and other callers
 * share one read.
 */
#pragma once
// The reorder point's windows, by place and by branch: the options and a data form that
// computes the whole report before the layout prints it, one text line a printed line.
#include "PD/RelatorioDoEstoque.h"
#include "PD/ressuprimento/EstoqueMinimo.h"
#include "PD/ressuprimento/Ressuprimento.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;

namespace pd {

class TPontoDeRessuprimentoVisualizacao : public TVisualizacaoDoEstoque {
    Q_OBJECT
public:
    TPontoDeRessuprimentoVisualizacao(QWidget *dono, TVarianteDoRessuprimento variante, const TOpcoesDoRessuprimento &opcoes);
    db::Dataset Ressuprimento{QStringLiteral("Ressuprimento")};
    const std::vector<TLinhaDoRessuprimento> &Linhas();

protected:
    QStringList TextoDasLinhas() override;

private:
    TVarianteDoRessuprimento variante_;
    TOpcoesDoRessuprimento opcoes_;
    std::vector<TLinhaDoRessuprimento> linhas_;
    // A flag of its own, because a report without rows leaves linhas_ empty and would otherwise be
    // read again at each call.
    bool calculado_ = false;
};

class TPontoDeRessuprimento : public TRelatorioDoEstoque {
    Q_OBJECT
public:
    TPontoDeRessuprimento(QWidget *dono, TVarianteDoRessuprimento variante, std::unique_ptr<TSolicitante> solicitante = {});

    // Null by place: the constructor creates them only for the variant by branch, so test before
    // use.
    QCheckBox *cbxSoAtingidos = nullptr, *cbxOrdemAlfabetica = nullptr, *cbxSemLimites = nullptr;
    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr;

    TOpcoesDoRessuprimento Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }

private:
    // Set once at construction; the statement and the preview must both get this same value.
    TVarianteDoRessuprimento variante_;
};

// The minimum stock: the order chosen from its list, the filter over the computed shortfall too.
class TRelEstoqueMinimoVisualizacao : public TVisualizacaoDoEstoque {
    Q_OBJECT
public:
    TRelEstoqueMinimoVisualizacao(QWidget *dono, const QDateTime &agora, int ordem);
    db::Dataset EstoqueMinimo{QStringLiteral("EstoqueMinimo")};
    const std::vector<TLinhaDoEstoqueMinimo> &Linhas();

protected:
    QStringList TextoDasLinhas() override;

private:
    QDateTime agora_;
    // Index into OrdensDoEstoqueMinimo; it has to stay within that list.
    int ordem_;
    std::vector<TLinhaDoEstoqueMinimo> linhas_;
    bool calculado_ = false;
};

class TRelEstoqueMinimo : public TRelatorioDoEstoque {
    Q_OBJECT
public:
    explicit TRelEstoqueMinimo(QWidget *dono, std::unique_ptr<TSolicitante> solicitante = {});

    QButtonGroup *rgpOrdem = nullptr;

    int Ordem() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    QString DescricaoDaOrdem() override;
};

class TRelProdutosNaoMovimentadosVisualizacao : public TVisualizacaoDoEstoque {
    Q_OBJECT
public:
    TRelProdutosNaoMovimentadosVisualizacao(QWidget *dono, const TOpcoesSemSaida &opcoes);
    const std::vector<TLinhaSemSaida> &Linhas();

protected:
    QStringList TextoDasLinhas() override;

private:
    // Copied at construction: later edits in the options window do not reach this preview.
    TOpcoesSemSaida opcoes_;
    std::vector<TLinhaSemSaida> linhas_;
    bool calculado_ = false;
};

// The products without an exit: the period, the base date and a branch; no filter, no order.
class TRelProdutosNaoMovimentados : public TRelatorioDoEstoque {
    Q_OBJECT
public:
    explicit TRelProdutosNaoMovimentados(QWidget *dono, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDataini = nullptr, *edtDatafim = nullptr, *edtDataBase = nullptr;
    QLineEdit *edtFilial = nullptr;
    QComboBox *cbxFilial = nullptr;

    TOpcoesSemSaida Opcoes() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    // Empty because there is no filter to apply: the rows depend on Opcoes alone.
    void AplicarFiltroNaQueryPrincipal() override {}
    QString DescricaoDasOpcoes() override;
    QString DescricaoDaOrdem() override { return {}; }
};

void AbrirPontoDeRessuprimento(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelEstoqueMinimo(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRelProdutosNaoMovimentados(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirPontoDeRessuprimentoPorFilial(std::unique_ptr<TSolicitante> solicitante = {});
// Registers the four menu actions; the Abrir functions can also be called directly.
void RegistrarRessuprimento();

}
