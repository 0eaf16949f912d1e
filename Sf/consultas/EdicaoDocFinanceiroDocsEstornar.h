#pragma once
// "Documentos que podem ser estornados": the earlier documents a return or reversal may name,
// of the same place and counterpart and dated after the stock closing date, and the checks of
// a number typed directly.
#include <QDialog>
#include <QString>
#include <QVariant>

#include <memory>

class TEdicaoDocFinanceiro;
class QPushButton;

namespace db {
class Dataset;
class DataSource;
}
namespace ui {
class DatasetGrid;
}

class TEdicaoDocFinanceiroDocsEstornar : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoDocFinanceiroDocsEstornar(QWidget *owner);
    ~TEdicaoDocFinanceiroDocsEstornar() override;

    // Lists the entry documents (of "Simples remessa" with the flag, else "Entrada") and puts
    // the cursor on `numint` when it is listed.
    void MostrarDocumentosEntrada(int numint, const QString &local, const QVariant &fornecedor, bool simplesRemessa);
    // Lists the output documents; a customer of 0 or less lists those without one (and the
    // consumer notes, model 65, of any customer).
    void MostrarDocumentosSaida(int numint, const QString &local, const QVariant &cliente);
    // Raise when the number is not one the listing would offer.
    void ValidarDocumentoEntrada(int numint, const QString &local, const QVariant &fornecedor);
    // True when the document is a "Simples faturamento".
    bool ValidarDocumentoSaida(int numint, const QString &local, const QVariant &cliente);

    // The chosen row's internal number, 0 without one; closes the listing.
    int DocumentoEscolhido();

    db::Dataset &qryDocEntrada() const { return *entrada_; }
    db::Dataset &qryDocSaida() const { return *saida_; }
    ui::DatasetGrid *grdDocs = nullptr;
    QPushButton *btnOK = nullptr, *btnCancelar = nullptr;

private:
    void PrepararEntrada(int numint, const QString &local, const QVariant &fornecedor);
    void PrepararSaida(int numint, const QString &local, const QVariant &cliente);
    std::unique_ptr<db::Dataset> entrada_, saida_;
    std::unique_ptr<db::DataSource> fonte_;
    bool simplesRemessa_ = false;
};
