#pragma once
// The read-only browse of one side's financial documents: the list above, and below it what the
// system holds about the document under the cursor. The header is the list's row and each other
// page reads only while it is shown, so walking the list runs the visible page's query, no other.
#include "Repositorio/forms/consulta/ConsultaTabela.h"

#include <vector>

class QLabel;
class QTabWidget;

// The caption and the list's row condition of a variant.
struct VarianteDaConsulta {
    QString Legenda;
    QString Condicao; // empty: every document of the side
};
VarianteDaConsulta VarianteDaConsultaDeDocumentos(bool receber, bool movimentos);

class TDocFinanceiroConsulta : public TConsultaTabela {
    Q_OBJECT
public:
    TDocFinanceiroConsulta(QWidget *dono, bool receber, bool movimentos, std::unique_ptr<TSolicitante> solicitante = {});
    ~TDocFinanceiroConsulta() override;

    void Inicializar() override;
    void pgcDocumentosChange();

    const bool Receber;
    const bool Movimentos;

    // The header is the list's own row; the other pages read only while shown.
    db::Dataset qryVencimentos{QStringLiteral("qryVencimentos")};
    db::Dataset qryCategorias{QStringLiteral("qryCategorias")};
    db::Dataset qryCentrosDeCusto{QStringLiteral("qryCentrosDeCusto")};
    db::Dataset qryItens{QStringLiteral("qryItens")};
    db::Dataset qryDocumentosOrigem{QStringLiteral("qryDocumentosOrigem")};
    db::Dataset qryDocumentosCobranca{QStringLiteral("qryDocumentosCobranca")};
    db::Dataset qryDespesas{QStringLiteral("qryDespesas")};
    db::DataSource dtsVencimentos, dtsCategorias, dtsCentrosDeCusto, dtsItens, dtsDocumentosOrigem,
        dtsDocumentosCobranca, dtsDespesas;

    QTabWidget *pgcDocumentos = nullptr;
    QWidget *tbsPrincipal = nullptr, *tbsVencimentos = nullptr, *tbsClassificacao = nullptr, *tbsItens = nullptr,
            *tbsFaturamento = nullptr, *tbsDespesas = nullptr;
    QLabel *lblSemFatura = nullptr;

    // The datasets a page opens on entry.
    std::vector<db::Dataset *> ConjuntosDaPagina(QWidget *pagina);

private:
    void MontarPaginas();
    void MostrarFaturamento();
    std::vector<ui::DatasetGrid *> grades_;
};

void AbrirDocFinanceiroConsulta(bool receber, bool movimentos, std::unique_ptr<TSolicitante> solicitante = {});
