#pragma once
// "Listagem de adiantamentos": the advances of one side with, under each, its write-off
// schedule and the uses made of it (the instalments it paid and the balance written off).
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"
#include "platform/settings/FormStorage.h"

#include <QStringList>

class QGroupBox;
class QRadioButton;
namespace report {
class Memo;
}

class TListagemDeAdiantamentosVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TListagemDeAdiantamentosVisualizacao(QWidget *dono = nullptr);

    db::Dataset Adiantamentos{QStringLiteral("Adiantamentos")};
    db::DataSource dtsAdiantamentos{&Adiantamentos};
    db::Dataset Previsoes{QStringLiteral("Previsoes")};
    db::Dataset Baixas{QStringLiteral("Baixas")};
    // The statements `Baixas` takes for each side.
    const QStringList BaixaPagar, BaixaReceber;
    report::Memo *memOpcoes = nullptr;
};

class TListagemDeAdiantamentos : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TListagemDeAdiantamentos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QGroupBox *gbxTipo = nullptr;
    QRadioButton *rbPgto = nullptr, *rbRcto = nullptr;
    QGroupBox *rdbSituacao = nullptr;
    QRadioButton *rbTodos = nullptr, *rbNaoBaixados = nullptr, *rbSaldoParcial = nullptr, *rbBaixados = nullptr;
    settings::FormStorage MemoriaLocal;

    int Tipo() const;      // 0 "Pgto", 1 "Rcto"
    int Situacao() const;  // 0 all, 1 not written off, 2 partial balance, 3 written off

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    QString DescricaoDasOpcoes() override;
    void RestaurarMemorias() override;
    void GravarMemorias() override;

private:
    TListagemDeAdiantamentosVisualizacao *Tela() const;
};

void AbrirListagemDeAdiantamentos(std::unique_ptr<TSolicitante> solicitante = {});
