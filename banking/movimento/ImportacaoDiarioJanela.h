#pragma once
// "Diário: Importação": the account, the folder and the mask of the statement files, and the run
// that imports them listing every line it refused.
#include "Repositorio/forms/evolucao/Evolucao.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;
struct TImportacaoDeLancamentos;

class TImportacaoDiario : public QDialog {
    Q_OBJECT
public:
    explicit TImportacaoDiario(QWidget *dono);
    ~TImportacaoDiario() override;

    // The account typed, as a number; a blank or other text fails naming it.
    int Conta() const;
    // Opens the format's text for editing; what is saved goes to its row in `Opções`.
    void lblEditarClick();

    QLineEdit *edtConta = nullptr;
    QComboBox *cmbConta = nullptr;
    QLineEdit *edtPasta = nullptr;
    QLineEdit *edtMascara = nullptr;
    QLabel *lblEditar = nullptr;

private:
    void GravarEscolhas();
};

class TImportacaoDiarioEvolucao : public TEvolucao {
    Q_OBJECT
public:
    explicit TImportacaoDiarioEvolucao(QWidget *dono);
    void Importar(int conta, const QString &pasta, const QString &mascara, const QStringList &formato);
    void MostrarResultado(const TImportacaoDeLancamentos &r);
    void lblImprimirClick();

    QLabel *lblImprimir = nullptr;
    QTreeWidget *lstLctos = nullptr;
};

// The format's lines as stored in `Opções`.
QStringList FormatoDaImportacaoDiario();
void ImportarDiario(int conta, const QString &pasta, const QString &mascara, const QStringList &formato);
void AbrirImportacaoDiario();
