#pragma once
// "Estorno de geração de documentos fiscais - Romaneio": the romaneios of a shipping period
// that billed documents, and below the documents of the current one; "Excluir documentos
// fiscais gerados" frees its items and deletes its documents in one transaction.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QPushButton;
class TCampoDeData;
class TGradeEdicao;

namespace frete {
// The list's statement; the period's end is taken whole (`< :DATAFIN`, the next day).
QStringList SqlDosRomaneiosGerados();
}

class TEstornoGeracaoCTRomaneio : public TJanela {
    Q_OBJECT
public:
    explicit TEstornoGeracaoCTRomaneio(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qryRomaneio{QStringLiteral("qryRomaneio")};
    db::DataSource dtsRomaneio{&qryRomaneio};
    db::Dataset qryDoc{QStringLiteral("qryDoc")};
    db::DataSource dtsDoc{&qryDoc};
    TCampoDeData *edtDe = nullptr, *edtAte = nullptr;
    TGradeEdicao *grdRomaneio = nullptr, *grdDoc = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnAplicar = nullptr;

    void Pesquisar();
    void btnAplicarClick();
};

namespace frete {
void AbrirEstornoGeracaoCTRomaneio(std::unique_ptr<TSolicitante> solicitante = {});
}
