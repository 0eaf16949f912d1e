#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>

class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DatasetGrid;
}

// "Troca de medidor": a vehicle's meter replaced. The removed meter's last reading gives the
// accumulated value the new meter carries on from; the exchange is one meter record and one
// reading "Troca de medidor" written together, dated, confirmed and logged.
class TMedidorTroca : public QDialog {
    Q_OBJECT
public:
    explicit TMedidorTroca(QWidget *dono = nullptr);

    db::Dataset qryVeiculo{QStringLiteral("qryVeiculo")};
    db::DataSource dtsVeiculo{&qryVeiculo};
    db::Dataset qryTrocaMarcador{QStringLiteral("qryTrocaMarcador")};
    db::Dataset qryRegMarcV{QStringLiteral("qryRegMarcV")};

    ui::DatasetGrid *grdVeiculo = nullptr;
    QLabel *lblVeiculo = nullptr;
    QLineEdit *edtVeiculo = nullptr, *edtUnidadedomedidor = nullptr;
    QDoubleSpinBox *edtMarcAnt = nullptr, *edtAcumulado = nullptr, *edtCapacidadeMedidor = nullptr, *edtMarcNovo = nullptr;
    QDateEdit *edtData = nullptr;
    QPushButton *btnOk = nullptr, *btnCancelar = nullptr;

    void SelecionarVeiculo(int veiculo);
    void CalcularAcumulado();
    void GravarTroca();
    void btnOkClick();
    // The date "Colocado em:", invalid while none is given.
    QDate DataColocado() const;
    void DefinirDataColocado(const QDate &data);

private:
    void edtVeiculoChange();
    void qryVeiculoAfterScroll();
    void edtMarcAntChange();
    void edtDataChange();
    QList<QLabel *> unidades_;
    bool preenchendo_ = false;
};

void AbrirMedidorTroca();
