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
// transaction from the balance the database holds now (not a copy read before).
struct TSaldoParaAData {
    double Guardado = 0; // SALDO held now
    double NaData = 0;   // the balance at the date from it
    double Novo = 0;     // the SALDO to store
};
TSaldoParaAData SaldoParaADataDoCentro(db::Connection &conexao, const QString &centro, const QDate &data, double desejado);
// The database audits every change of SALDO itself (SaldoCentroCustoAlteracao); the editor
// notes on the rows written for a cost centre after `depoisDe` the date aimed at and the
// balance found there.
qint64 UltimaAlteracaoDoSaldo(db::Connection &conexao, const QString &centro);
void AnotarDataNaAlteracao(db::Connection &conexao, const QString &centro, qint64 depoisDe, const QDate &data, double saldoNaData);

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
    // what the save aimed at, noted on the database's audit row once the record is posted
    struct TAnotacao {
        QString Centro;
        qint64 DepoisDe = 0;
        QDate Data;
        double SaldoNaData = 0;
    };
    std::optional<TAnotacao> Anotacao;

    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void AntesDeGravarRegistro() override;
    void AoGravarRegistro() override;
    void AposGravarRegistro() override;
    void AposFalhaAoGravar() override;
};

void AbrirEdicaoSaldoCentroCusto(std::unique_ptr<TSolicitante> solicitante = {});

} // namespace sf
