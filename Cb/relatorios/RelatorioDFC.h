#pragma once
// "Relatório DFC": the journal entries the posting engine made for payables and receivables and
// their instalments, each with its accounting lines beside the document's classification by
// category and cost centre, so the two compare line by line.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QDate>
#include <vector>

namespace db {
class Connection;
}

struct TLinhaContabilDoDFC {
    QString Conta, Descricao, Lado, Centro;
    double Valor = 0;
};

struct TClassificacaoDoDFC {
    QString Categoria, DescricaoDaCategoria, Centro, DescricaoDoCentro;
    double Valor = 0;
};

struct TLancamentoDoDFC {
    QString Tabela;  // "Docpag" or "Docrec"
    int Numlct = 0;
    QDate Data;
    QString Tipo, TipoOrigem, Coddoc, Serdoc;
    int Numdoc = 0, Numint = 0;
    std::vector<TLinhaContabilDoDFC> Contabilidade;
    std::vector<TClassificacaoDoDFC> Classificacao;  // of the entry's own kind of document
};

// By date and internal number; `busca` over "Origem" (the kind of document), "Lançamento",
// "Data", "Tipo", "Tipo origem", "Código", "Número", "Série" and "Número interno", its values bound.
std::vector<TLancamentoDoDFC> CalcularRelatorioDFC(db::Connection &conexao, const QString &busca);

class TRelatorioDFCVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelatorioDFCVisualizacao(QWidget *dono = nullptr);
    // One row per printed line of an entry: its n-th accounting line beside its n-th
    // classification row.
    db::Dataset Lancamentos{QStringLiteral("Lancamentos")};
    void Preencher(const std::vector<TLancamentoDoDFC> &lancamentos);
};

class TRelatorioDFC : public TRelatorioFrp {
    Q_OBJECT
public:
    explicit TRelatorioDFC(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    QString Busca() const;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AbrirDataSets() override;
    QString DescricaoDaOrdem() override { return {}; }
    void AplicarOrdem() override {}
    // the search goes into the statement, bound
    void AplicarFiltroNaQueryPrincipal() override {}
};

void AbrirRelatorioDFC(std::unique_ptr<TSolicitante> solicitante = {});
