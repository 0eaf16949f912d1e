#pragma once
// "Razão - Saídas e contratações de serviço": for each document item that names an asset or a
// cost-centre split, the journal lines its category posted to the account of that cost centre,
// with the item's value (with IPI): per account with opening and running balance, or per category
// with a total.
#include "Cb/relatorios/RelatorioContabil.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <vector>

class QCheckBox;
namespace db {
class Connection;
}

struct TLinhaDaSaida {
    QString Conta, DescricaoDaConta, Natureza, Categoria, DescricaoDaCategoria, DescricaoDoBem, Produto, Historico, ContraPartida, Lado;
    int Bem = 0, Numref = 0, Lancamento = 0;
    QDate Data;
    double Valor = 0;        // the item's value with IPI, not the line's
    double SaldoDaConta = 0; // the account's balance at the day before the start
};

// The rows in the member's order (by account: account, asset, product, date; by category:
// category, asset, date, product). Without `genericos`, the service contracting of generic
// products is left out of the list by category.
std::vector<TLinhaDaSaida> CalcularSaidasEContratacoes(db::Connection &conexao, const QDate &inicio, const QDate &fim, const QString &filtro,
                                                       bool porCategoria, bool genericos);

class TRazaoSaidasEContratacoesVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRazaoSaidasEContratacoesVisualizacao(bool porCategoria, QWidget *dono = nullptr);
    db::Dataset Razao{QStringLiteral("Razao")};
    QString Mascara;
    const bool PorCategoria;
    void Preencher(const std::vector<TLinhaDaSaida> &linhas);
};

class TRazaoSaidasEContratacoes : public TRelatorioContabil {
    Q_OBJECT
public:
    explicit TRazaoSaidasEContratacoes(bool porCategoria = false, QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    const bool PorCategoria;
    QCheckBox *cbxGenerico = nullptr;
    QString DescricaoDasOpcoes() override;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
};

void AbrirRazaoSaidasEContratacoes(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirRazaoSaidasEContratacoesPorCategoria(std::unique_ptr<TSolicitante> solicitante = {});
