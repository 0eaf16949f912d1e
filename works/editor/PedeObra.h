#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;

// "Buscar composição deste serviço nesta obra": a works and one of its spreadsheet rows whose
// composition a row of the editor takes.
class TEdicaoObraPedeObra : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoObraPedeObra(QWidget *dono);

    QLineEdit *edtObra = nullptr, *edtServico = nullptr;
    QComboBox *cbxObra = nullptr, *cbxServico = nullptr;

    // The works typed (0 when it is not a number) and the row chosen (its Identificador).
    int Obra() const;
    int Servico() const;
    // The rows of the works typed, by description.
    void CarregarServicos();
};
