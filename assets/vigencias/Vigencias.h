#pragma once
// The rows valid from a date of the fixed assets (depreciation rates, rate reductions, cost
// centres and places): windows that write each row as it is posted, and the check they share
// against the closing mark of the calculation.
#include "Repositorio/forms/janela/Janela.h"

#include <QDate>
#include <memory>

class QLineEdit;
class QPushButton;
class TGradeEdicao;

namespace db {
class DataSource;
class Dataset;
}

namespace assets {

// DataSaldoAtivo as the administrator connection reads it; null while no month was closed.
QDate LerDataSaldoAtivo();
// A start of validity before the closing mark is refused: a closed month keeps the rate and
// allocation it was calculated with. The mark's own day is accepted.
void VerificarVigencia(const QDate &data, const QDate &dataSaldo);

}

// "Taxas de depreciação" and "Manuteção de centros de custo e locais por bens": the rows of
// one asset, chosen by its number, each written as it is posted.
class TEdicaoVigenciasDoBem : public TJanela {
    Q_OBJECT
public:
    TEdicaoVigenciasDoBem(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome, const QString &titulo,
                          const QString &tabela, const QStringList &colunas);
    ~TEdicaoVigenciasDoBem() override;

    // Reopens the rows for the number typed (0 when it is not a number).
    void edtNumbemChange();

    QLineEdit *edtNumbem = nullptr;
    TGradeEdicao *grdVigencias = nullptr;
    std::unique_ptr<db::Dataset> qryVigencias;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    int numeroDigitado() const;
    db::DataSource *fonte_ = nullptr;
    QDate dataSaldo_;
};

// "Redução da taxa de depreciação: Edição": every REDTXDEP row, each written as it is posted.
class TEdicaoReducaoAtivo : public TJanela {
    Q_OBJECT
public:
    explicit TEdicaoReducaoAtivo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoReducaoAtivo() override;

    TGradeEdicao *grdReducao = nullptr;
    std::unique_ptr<db::Dataset> qryReducao;

private:
    db::DataSource *fonte_ = nullptr;
    QDate dataSaldo_;
};

void AbrirEdicaoTaxasDeDepreciacao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoContaccBens(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoReducaoAtivo(std::unique_ptr<TSolicitante> solicitante = {});
