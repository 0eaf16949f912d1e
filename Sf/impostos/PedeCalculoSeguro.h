#pragma once
// "Notas fiscais transportadas - Dados para cálculo do seguro": the invoices a transport
// document carries (its origin documents) and the insurance percentage, edited on a copy of the
// editor's rows; on OK the rows go back over the editor's by position and their total is the
// goods' value the insurance is taken from.
#include <QDialog>

class QDoubleSpinBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableWidget;

namespace db {
class Dataset;
}

class TPedeCalculoSeguro : public QDialog {
    Q_OBJECT
public:
    explicit TPedeCalculoSeguro(QWidget *dono = nullptr);
    ~TPedeCalculoSeguro() override;

    // The editor's origin documents copied in, in order; the footer shows their total.
    void CarregarNotasTransportadas(db::Dataset &origens);
    // The rows written over the editor's in order (the first ones edited, extra ones appended,
    // the surplus deleted), each as typed: a value cleared is 0, a number or date cleared is
    // none. Returns the sum of the values written.
    double CalcularSeguroDasNotas(db::Dataset &origens) const;
    double Percentual() const;
    double Total() const;
    // A new row at the end; the current row deleted after the question.
    void IncluirNota();
    void ExcluirNota();

    QTableWidget *grdDocori = nullptr;
    QDoubleSpinBox *edtPercSeguro = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *btnIncluir = nullptr, *btnExcluir = nullptr;

protected:
    // Enter moves to the next control outside the grid; in the grid see EnterNaGrade.
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // On "Descrição" of a row without a document type it goes back to the first column and
    // leaves the grid; anywhere else it moves to the next column.
    void EnterNaGrade();
    void AtualizarTotal();
    void DescricaoDoDocumento(int linha);
};
