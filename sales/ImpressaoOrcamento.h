#pragma once
// "Impressão de orçamentos": the quotes waiting to be printed (or, as a reprint, those printed),
// one document each, and afterwards the offer to record them as printed; and "Relação de
// orçamentos" ("Listagem de orçamentos" from the registrations' menu): the quotes with their
// items, instalments and sellers, optionally only those of one situation.
#include "Repositorio/reports/RelatorioFrp.h"
#include "sales/ImpressaoDeDocumentos.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"

#include <QList>

class QComboBox;

class TImpressaoOrcamentoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TImpressaoOrcamentoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Orcamentos{QStringLiteral("Orcamentos")};
    db::Dataset *Itens = nullptr, *Vencimentos = nullptr, *Vendedores = nullptr, *Contatos = nullptr, *Especificacao = nullptr;
};

class TImpressaoOrcamento : public TImpressaoDeDocumentos {
    Q_OBJECT
public:
    explicit TImpressaoOrcamento(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

protected:
    TVisualizacaoDeRelatorio *CriarTelaDosDocumentos() override;
    db::Dataset &Documentos() override;
};

class TRelacaoOrcamentoVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    explicit TRelacaoOrcamentoVisualizacao(QWidget *dono = nullptr);
    db::Dataset Orcamentos{QStringLiteral("Orcamentos")};
};

class TRelacaoOrcamento : public TRelatorioFrp {
    Q_OBJECT
public:
    TRelacaoOrcamento(QWidget *dono, bool listagem, std::unique_ptr<TSolicitante> solicitante = {});
    QComboBox *cbxImprimirOrcamentos = nullptr;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void AplicarFiltroNaQueryPrincipal() override;
    QString DescricaoDasOpcoes() override;
};

namespace sales {
// The specification of a quote item described by the columns the company added to REFESP.
QString ColunaDaEspecificacaoDoOrcamento(const QStringList &colunas);
// The situations "Imprimir orçamentos" offers, the first the default, and each one's condition.
const QStringList &SituacoesDaRelacaoDeOrcamentos();
QString CondicaoDaSituacaoDoOrcamento(const QString &situacao);
// The quotes marked printed, in one transaction: only those still "I".
void RegistrarImpressaoDosOrcamentos(const QList<int> &orcamentos);
void RegistrarImpressaoOrcamentoNoMenu();
}
