#pragma once
// "Notas fiscais transportadas - Dados para cálculo do seguro": the documents a transport bill
// carries and the percentage of the insurance, edited on a copy of the bill's origin documents.
#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace db {
class Dataset;
}

class TPedeCalculoSeguro : public QDialog {
    Q_OBJECT
public:
    explicit TPedeCalculoSeguro(QWidget *dono = nullptr);

    // The origin documents copied in; the sum of their values.
    double CarregarDocumentos(db::Dataset &origens);
    // The rows written back over the origin documents, in order: the existing rows edited, the
    // extra ones appended, the surplus deleted; the sum of their values.
    double DevolverDocumentos(db::Dataset &origens) const;
    double Percentual() const;

    QTableWidget *grdDocumentos = nullptr;
    QLineEdit *edtPercSeguro = nullptr;
};
