#pragma once
// "Cobrança bancária: Pendências": the receivables of one account sent to collection up to a
// date and still open, some of them released by the operator to go again in a new remittance.
#include "Repositorio/forms/janela/Janela.h"

#include <QString>
#include <memory>

class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

// The list's statement: open instalments of `:CONTA` bound to a batch on or before `:DATA`.
QString SqlDasPendenciasDeCobranca(const QString &condicao, const QString &ordem = {});

class TMontarPendenciaCobrancaBancaria : public TJanela {
    Q_OBJECT
public:
    explicit TMontarPendenciaCobrancaBancaria(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TMontarPendenciaCobrancaBancaria() override;

    QLineEdit *edtConta = nullptr;
    QDateEdit *edtData = nullptr;
    QPushButton *btnPesquisar = nullptr, *btnFiltrar = nullptr, *btnListar = nullptr;
    QPlainTextEdit *memFiltro = nullptr;
    ui::DatasetGrid *grdDocfinO = nullptr;
    QPushButton *btnAplicar = nullptr, *btnFechar = nullptr;
    db::Dataset &qryDocfinO() const { return *documentos_; }

    void Pesquisar();
    // Releases the marked rows ("Novo envio") in one transaction.
    void btnAplicarClick();

private:
    std::unique_ptr<db::Dataset> documentos_;
    std::unique_ptr<db::DataSource> fonte_;
    void Abrir(bool avisarVazia);
};

void AbrirMontarPendenciaCobrancaBancaria(std::unique_ptr<TSolicitante> solicitante = {});
