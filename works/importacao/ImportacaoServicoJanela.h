#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;

// "Serviços para orçamento: Importação": format, folder and file mask, kept per user.
class TImportacaoServico : public QDialog {
    Q_OBJECT
public:
    explicit TImportacaoServico(QWidget *dono);
    ~TImportacaoServico() override;

    // The definition of the chosen format: the built-in text for the fixed one, else the stored
    // one (empty when none).
    QString Definicao() const;

    QComboBox *edtFormato = nullptr;
    QLineEdit *edtPasta = nullptr, *edtMascara = nullptr;
};

// Runs the import into the works and shows its summary and the lines that failed; true when
// something was imported.
bool ImportarServicosDaObra(QWidget *dono, int obra);
