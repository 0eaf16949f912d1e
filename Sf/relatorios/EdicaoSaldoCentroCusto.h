#pragma once
// "Saldo de centro de custo: Edição": keeps the stored balance of a cost centre, typed as it
// is or so that the balance at a chosen date comes out as typed.
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QDate>
#include <optional>

class QLineEdit;
class TDBChave;
class TDBEdicao;

namespace db {
class Connection;
}

namespace sf {

// The SALDO to store so that the balance at `data` is `desejado`, read inside the caller's
// transaction from the balance the database holds now (not a copy read before), with one row
// of SaldoCentroCustoAlteracao telling the change. Returns the new SALDO.
double SaldoParaADataDoCentro(db::Connection &conexao, const QString &centro, const QDate &data, double desejado, const QString &operador);
// One audit row for a SALDO typed as it is.
void RegistrarAlteracaoDoSaldo(db::Connection &conexao, const QString &centro, double anterior, double novo,
                               std::optional<QDate> data, std::optional<double> saldoNaData, const QString &operador);

class TEdicaoSaldoCentroCusto : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoSaldoCentroCusto(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QLineEdit *edtContacc = nullptr;
    TDBEdicao *edtDescst = nullptr;
    TDBEdicao *edtSaldo = nullptr;
    QLineEdit *edtData = nullptr; // a date, or empty
    double SaldoArmazenado = 0; // SALDO as last read from or written to the database

    // the record of a code; one not in the table is a new record, refused on save
    void Carregar(const QString &codigo);
    // the date typed, none when empty or invalid
    std::optional<QDate> DataDigitada() const;
    void VerificarContaEmEdicao();
    void edtDataExit();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void AntesDeGravarRegistro() override;
    void AoGravarRegistro() override;
    void AposGravarRegistro() override;
    void AposFalhaAoGravar() override;
};

void AbrirEdicaoSaldoCentroCusto(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
