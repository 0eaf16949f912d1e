#pragma once
// "Acompanhamento de obra": five months of a works from a first one, beside all that came before,
// each expense classification's budget against what the bulletins consumed, then billing and the
// chain from the operating result to the net profit through local taxes, overs and expenses.
#include "works/relatorios/RelatoriosDeAcompanhamento.h"

#include <array>

// The six columns: all before the first month, then the first month and the four after it.
inline constexpr int kColunasDoAcompanhamento = 6;
using TValoresDoAcompanhamento = std::array<double, kColunasDoAcompanhamento>;

// A row of a rate (a tax, an over, an expense) with what it takes in each column.
struct TTaxaDoAcompanhamento {
    QString conta, codigo, descricao;
    double taxa = 0;
    TValoresDoAcompanhamento valores{};
};

struct TClassificacaoDoAcompanhamento {
    QString codigo, conta, tipo, descricao;
    // null when nothing is budgeted under it
    QVariant orcamento;
    TValoresDoAcompanhamento valores{};
};

struct TAcompanhamentoDaObra {
    // keyed by their first day: the month before the first one stands for the accumulated column
    std::array<QDate, kColunasDoAcompanhamento> meses;
    QStringList textos;
    double faturamentoPrevisto = 0;
    std::vector<TClassificacaoDoAcompanhamento> insumos;
    TValoresDoAcompanhamento faturamento{}, operacional{}, margem{}, lucroBruto{}, lucroLiquido{};
    std::vector<TTaxaDoAcompanhamento> impostosLocais, over, despesas;
};

// The follow-up of `obra` for the five months from `mes`'s.
TAcompanhamentoDaObra AcompanhamentoDaObra(int obra, const QDate &mes);

class TRelatorioAcompanhamentoDeObras : public TRelatorioDeObraDoMes {
    Q_OBJECT
public:
    explicit TRelatorioAcompanhamentoDeObras(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
};

void AbrirRelatorioAcompanhamentoDeObras();
