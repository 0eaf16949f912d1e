#pragma once
// "Saldos: Edição": the base balances of an existing bank account (CONTA.SALDO_N and SALDO_T),
// typed as such or, with a date, as the balances the account must show at that date: the
// save then moves the stored base by the difference, so that another desk's adjustment made
// meanwhile is kept too.
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QLineEdit;
class TDBEdicao;

class TEdicaoSaldos : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoSaldos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBChave *edtCodconta = nullptr;
    TDBEdicao *edtNomebanco = nullptr;
    TDBEdicao *edtSaldo = nullptr;
    TDBEdicao *edtSaldoTicado = nullptr;
    QLineEdit *edtData = nullptr;

    // The date typed: the record shows the balances the service gives at that date.
    void DataMudou();
    // The date box's date, invalid while blank.
    QDate Data() const;

protected:
    void AntesDeGravarRegistro() override;
    void AoGravarRegistro() override;
    void AposGravarRegistro() override;
    void AposFalhaAoGravar() override;
    void AposAlterar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void LimparData();
    void Lembrar();
    double saldo_ = 0, saldoTicado_ = 0;   // the base balances as read
    bool ajustou_ = false;
    bool limpando_ = false;
    bool avisado_ = false;   // the missing account told once until one is typed
};

void AbrirEdicaoSaldos(std::unique_ptr<TSolicitante> solicitante = {});
