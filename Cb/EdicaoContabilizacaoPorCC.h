#pragma once
// "Distribuição por Centro de Custo": a journal line the operator types, split into one line per
// cost centre and appended to an entry editor's lines. The split follows the document's own cost
// centres when the caller gives them, else the apportionment table typed in the window, else the
// table the account names in the chart of accounts, else the account's own percentages.
#include <QDialog>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

namespace db {
class Dataset;
}
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// A cost centre with its percentage, or its amount.
using CentroEValor = std::pair<QString, double>;

// Splits `valor` along `modelo`. In percent mode each share is the value times the row's
// percentage, to the cent; otherwise each row is an amount. A share of nothing, above what is
// left or of a blank cost centre is skipped; what remains goes to the model's last cost centre.
std::vector<CentroEValor> RatearPorModelo(double valor, const std::vector<CentroEValor> &modelo, bool porcentual);

// The split of `valor` on `conta`: over `origem` (the document's cost centres, taken as amounts
// when they add up to the value, else in their proportions), else over the table `codigo`, else
// over the table the account names in the chart of accounts, else over the account's own
// percentages. Reads the company connection.
std::vector<CentroEValor> RatearContaPorCC(const QString &conta, double valor, const std::vector<CentroEValor> &origem,
                                           const QString &codigo);

class TEdicaoContabilizacaoPorCC : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoContabilizacaoPorCC(QWidget *dono);

    // Binds the lines the split is appended to (`LCBA2` layout) and the document's cost
    // centres, and empties the window for a new line.
    void Preparar(db::Dataset *linhas, std::vector<CentroEValor> origem = {});
    // Fills an empty split from the line typed.
    void AtualizarDistribuicao();
    // Appends the split to the lines, all or none; false after an error, which is shown.
    bool Registrar();
    double TotalDistribuido() const;
    // The split as the grid holds it.
    std::vector<CentroEValor> Distribuicao() const;

    void btnRatearClick();
    void btnRegistrarClick();
    void btnOkClick();

    // Run before the first line is appended, so the owner knows it has a change to save.
    std::function<void()> AntesDeRegistrar;

    QComboBox *cbxDC = nullptr;
    QLineEdit *edtConta = nullptr;
    QLineEdit *edtValor = nullptr;
    QPlainTextEdit *edtHistorico = nullptr;
    QLineEdit *edtCadastro = nullptr;
    QLineEdit *edtObservacoes = nullptr;
    QLineEdit *edtRateio = nullptr;
    QPushButton *btnRatear = nullptr;
    QTableWidget *grdCC = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnRegistrar = nullptr;
    QPushButton *btnCancelar = nullptr;

    double Valor() const;
    QString Conta() const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void PreencherGrade(const std::vector<CentroEValor> &linhas);
    // Enter in the split: leaves it once the split reaches the value, or on an empty cost
    // centre; otherwise moves to the next cell, a new row after the last.
    void EnterNaGrade();
    void FocarOkQuandoFecha();
    db::Dataset *Linhas = nullptr;
    std::vector<CentroEValor> Origem;
    bool EnterNoEditor = false;
    const QEvent *EnterDoEditor = nullptr;
};
