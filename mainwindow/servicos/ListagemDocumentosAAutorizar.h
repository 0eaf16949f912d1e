#pragma once
#include "Repositorio/reports/RelatorioFrp3.h"
#include "Repositorio/reports/VisualizacaoDeRelatorioFrp3.h"
#include "platform/settings/FormStorage.h"

class QDateEdit;

// The open payable instalments due in a period, pending and not yet authorised, with the
// supplier's bank data: Documentos (published as "frpCampos" and "Documentos", parameters
// DataIni and DataFim, both days included).
class TListagemDocumentosAAutorizarVisualizacao : public TVisualizacaoDeRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TListagemDocumentosAAutorizarVisualizacao(QWidget *dono = nullptr);
    db::Dataset Documentos{QStringLiteral("Documentos")};
};

// "Listagem de Documentos a Autorizar": the due dates' period.
class TListagemDocumentosAAutorizar : public TRelatorioFrp3 {
    Q_OBJECT
public:
    explicit TListagemDocumentosAAutorizar(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QDateEdit *edtDe = nullptr;
    QDateEdit *edtAte = nullptr;
    settings::FormStorage MemoriaLocal;

    TVisualizacaoDeRelatorio *CriarTelaDeVisualizacao() override;
    void PassarParametros() override;
    void GravarMemorias() override;
};

// Reads the view of every document's rows to settle (DOCFINO), payables only.
void AbrirListagemDocumentosAAutorizar(std::unique_ptr<TSolicitante> solicitante = {});
