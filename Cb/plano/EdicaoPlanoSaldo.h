#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QPushButton;
class TGradeEdicao;
class TDBEdicao;
class TDBEdicaoPesquisa;

// The opening balances of the working plan's analytic accounts, each row written as the operator
// leaves it, and the fetch of the balances a transfer from a former plan dated on the
// opening-balance date.
class TEdicaoPlanoSaldo : public TJanela {
    Q_OBJECT
public:
    explicit TEdicaoPlanoSaldo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoPlanoSaldo() override;

    int Plano() const { return plano_; }
    QDate DataDoSaldo() const { return data_; }

    QPushButton *lblLocalizar = nullptr;
    QLineEdit *edtConta = nullptr;
    TDBEdicaoPesquisa *cbxConta = nullptr; // the working plan's accounts by description
    QLabel *lblData = nullptr;
    TGradeEdicao *grdContas = nullptr;
    QPushButton *btnFechar = nullptr;
    QPushButton *btnCentrosDeCustos = nullptr;
    QPushButton *btnCadastro = nullptr;
    QPushButton *btnSCP = nullptr;
    QPushButton *btnBuscarTransferencias = nullptr;
    db::Dataset qryContas{QStringLiteral("qryContas")};
    db::DataSource dtsContas{&qryContas};

    void btnBuscarTransferenciasClick();
    void LocalizarConta();
    void btnFecharClick();

private:
    void AbrirDetalhe(int tipo);
    int plano_ = 0;
    QDate data_;
};

// The opening balances of one account of a plan by cost centre (0), person (1) or partnership (2).
class TEdicaoSaldoDetalhe : public TJanela {
    Q_OBJECT
public:
    TEdicaoSaldoDetalhe(QWidget *dono, int tipo);
    ~TEdicaoSaldoDetalhe() override;

    // The account list positioned on the account (columns A01_CODCTA and A01_DESCTA), the plan.
    void Preparar(db::Dataset &contas, int plano, const QString &codigoFormatado);

    TGradeEdicao *grdSaldos = nullptr;
    // the key's cell: the code typed (edtCONTACC, edtCadastro, edtSCP) or picked by its name
    TDBEdicao *edtChave = nullptr;
    TDBEdicaoPesquisa *cbxChave = nullptr;
    QPushButton *btnFechar = nullptr;
    db::Dataset qrySaldos{QStringLiteral("qrySaldos")};
    db::DataSource dtsSaldos{&qrySaldos};
    db::Dataset qryLookup{QStringLiteral("qryLookup")};

    void btnFecharClick();

private:
    int tipo_;
    QString conta_;
    int plano_ = 0;
};

void AbrirEdicaoPlanoSaldo(std::unique_ptr<TSolicitante> solicitante = {});
