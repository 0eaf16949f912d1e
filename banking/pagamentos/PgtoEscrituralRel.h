#pragma once
// "Pagamento escritural: Listagem": every electronic supplier payment ever sent, confirmed or
// not, of the accounts of the fixed bank layout or of the accounts with a layout of their own;
// under each payment of the fixed layout, its categories and cost centres.
#include "Repositorio/reports/RelatorioFrp.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/DataSource.h"

#include <QString>

// The main statement: documents, instalments and transfers sent, with the columns of the listing.
// `bradesco` picks the accounts of the fixed layout and adds the kind of each payment.
QString SqlDaListagemDePagamentos(bool bradesco);

class TPgtoEscrituralRelVisualizacao : public TVisualizacaoDeRelatorio {
    Q_OBJECT
public:
    TPgtoEscrituralRelVisualizacao(QWidget *dono, bool bradesco);

    const bool Bradesco;
    db::Dataset PgtoEscritural{QStringLiteral("PgtoEscritural")};
    db::DataSource dtsPgtoEscritural{&PgtoEscritural};
    db::Dataset Categoria{QStringLiteral("Categoria")};
    db::Dataset CentroCusto{QStringLiteral("CentroCusto")};
};

class TPgtoEscrituralRel : public TRelatorioFrp {
    Q_OBJECT
public:
    TPgtoEscrituralRel(QWidget *dono, bool bradesco, std::unique_ptr<TSolicitante> solicitante = {});
    const bool Bradesco;
    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
};

void AbrirPgtoEscrituralRel(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirPgtoEscrituralBRRel(std::unique_ptr<TSolicitante> solicitante = {});
