#pragma once
// "Razão" of the master-detail form: the general ledger's accounts, openings and lines (the same
// figures), each account under its parent account, its opening balance on a line of its own
// ("SALDO INICIAL", zero left blank), the pages numbered "Página: n" from the one chosen.
#include "Cb/relatorios/Razao.h"

struct TContaDoRazaoNovo {
    TContaDoRazao Conta;
    QString ContaSuperior, DescricaoSuperior;
};

// The ledger's accounts with their parents (ObterContaSuperior, ObterNomeContaSuperior).
std::vector<TContaDoRazaoNovo> CalcularRazaoNovo(db::Connection &conexao, const TPeriodoContabil &periodo, const TOpcoesContabeis &opcoes);

class TRazaoNovoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRazaoNovoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Razao{QStringLiteral("Razao")};
    QString Mascara;
    int PaginaInicial = 1;
    void Preencher(const std::vector<TContaDoRazaoNovo> &contas);
};

class TRazaoNovo : public TRelatorioContabil {
    Q_OBJECT
public:
    explicit TRazaoNovo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    void MontarTitulo() override;
};

void AbrirRazaoNovo(std::unique_ptr<TSolicitante> solicitante = {});
