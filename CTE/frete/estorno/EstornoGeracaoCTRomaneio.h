#pragma once
// "Estorno de geração de documentos fiscais - Romaneio": the romaneios of a shipping period
// that billed documents (filter, a column's order and "Listar..." as on the generation desk),
// and below the documents of the current one; "Excluir documentos fiscais gerados" frees its
// items and deletes its documents in one transaction.
#include "CTE/frete/FiltroDaLista.h"
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

class QPlainTextEdit;
class QPushButton;
class TCampoDeData;
class TGradeEdicao;

namespace frete {
// The list's statement with the filter's condition (empty: none) and the order line; the
// period's end is taken whole (`< :DATAFIN`, the next day).
QString SqlDosRomaneiosGerados(const QString &condicao, const QString &ordem);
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
    QPlainTextEdit *memFiltro = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFiltrar = nullptr, *btnListar = nullptr, *btnAplicar = nullptr;

    // `coluna`: the order asked for (a title clicked), else the one kept
    void Pesquisar(const QString &coluna);
    void Pesquisar() { Pesquisar(ordem_); }
    void btnAplicarClick();

private:
    void AbrirVazia();
    QString ordem_;
    frete::FiltroDaLista filtroDaLista_;
};

namespace frete {
void AbrirEstornoGeracaoCTRomaneio(std::unique_ptr<TSolicitante> solicitante = {});
}
