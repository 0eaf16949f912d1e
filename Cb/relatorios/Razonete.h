#pragma once
// "Razonete": one account's opening balance at the start of a period and every line of the period
// with its running balance, optionally for one branch and one person, on screen. The rows come from
// the database's procedure (Razonete, or RazonetePorLancamentoBancario for the bank entries'
// accounting); the window fills its parameters, formats the balance and describes the opening.
#include "Repositorio/forms/consulta/Consulta.h"


#include <QDate>

class TDBEdicaoPesquisa;
class QDateEdit;
class QLabel;
class QLineEdit;

class TRazoneteConsulta : public TConsulta {
    Q_OBJECT
public:
    explicit TRazoneteConsulta(QWidget *dono = nullptr);
    // Keeps the grid's column layout for the operator's next opening.
    ~TRazoneteConsulta() override;

    // The balance as the window prints it: the absolute value with two decimals, a blank, "DB"
    // above the tolerance, "CR" below minus it, else two blanks, then "*" when the side runs
    // against the nature ("Devedora"/"Credora"), else a blank.
    static QString FormatarSaldo(double valor, const QString &natureza);

    void ExecutarConsulta(bool inicial) override;
    // "Consultar" only with an account and both dates.
    void HabilitarConsulta();

    QLineEdit *edtConta, *edtFilial, *edtNumcad;
    TDBEdicaoPesquisa *cbxConta, *cbxFilial, *cbxNumcad;
    QDateEdit *edtDataini, *edtDatafin;
    QLabel *lblFilial, *lblNumcad, *lblRelatorio;
    // The procedure; its rows are shown in qryBase with the balance formatted.
    db::Dataset stpRazonete{QStringLiteral("stpRazonete")};

protected:
    TRazoneteConsulta(QWidget *dono, const QString &nome, const QString &titulo, const QString &procedimento);

private:
    void Montar(const QString &nome, const QString &titulo, const QString &procedimento);
    void Executar(const QString &conta, const QVariant &numcad, const QVariant &filial);
    QString Natureza(const QString &conta, int plano) const;
    // The grid's columns per user, "<window>\grdBase" under the product's key.
    QString ChaveDaGrade() const;
};

class TRazoneteConsultaPorLancamentoBancario : public TRazoneteConsulta {
    Q_OBJECT
public:
    explicit TRazoneteConsultaPorLancamentoBancario(QWidget *dono = nullptr);
};

void AbrirRazoneteConsulta();
void AbrirRazoneteConsultaPorLancamentoBancario();
