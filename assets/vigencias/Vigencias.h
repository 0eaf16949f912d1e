#pragma once
// The rows valid from a date of the fixed assets (depreciation rates, rate reductions, cost
// centres and places): windows that write each row as it is posted, and the check they share
// against the closing mark of the calculation.
#include "Repositorio/forms/janela/Janela.h"

#include <QDate>
#include <memory>

class QLineEdit;
class QPushButton;
class TDBEdicaoPesquisa;
class TEdicao;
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
// Adds to the closed `alocacoes` (BensContacc rows) the column `coluna`, "A09_DESCST" or
// "DESCLOC": the description of the row's cost centre or place, looked up in `lista`, which it
// opens on every one the register holds.
void AdicionarDescricao(db::Dataset &alocacoes, db::Dataset &lista, const char *coluna);

}

// "Taxas de depreciação" and "Manuteção de centros de custo e locais por bens": the rows of
// one asset, chosen by its number or by its description, each written as it is posted. A
// column "A09_DESCST" or "DESCLOC" among `colunas` shows the description of the row's cost
// centre or place, of any the registers hold.
class TEdicaoVigenciasDoBem : public TJanela {
    Q_OBJECT
public:
    TEdicaoVigenciasDoBem(QWidget *dono, std::unique_ptr<TSolicitante> solicitante, const QString &nome, const QString &titulo,
                          const QString &tabela, const QStringList &colunas);
    ~TEdicaoVigenciasDoBem() override;

    // Reopens the rows for the number typed (0 when it is not a number).
    void edtNumbemChange();

    TEdicao *edtNumbem = nullptr;
    TDBEdicaoPesquisa *cbxNumbem = nullptr;
    TGradeEdicao *grdVigencias = nullptr;
    std::unique_ptr<db::Dataset> qryVigencias;
    // The assets of the lookup, and the registers the descriptions come from.
    db::Dataset qryBens{QStringLiteral("qryBens")};
    db::Dataset qryCentrosDeCusto{QStringLiteral("qryCentrosDeCusto")};
    db::Dataset qryLocais{QStringLiteral("qryLocais")};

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
