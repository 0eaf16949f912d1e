#pragma once
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"
#include "works/composicao/CustoUnitario.h"

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
namespace ui {
class DatasetGrid;
}

// "CUSTO UNITÁRIO: Composição": the composition of one works row in four grids by the input's
// kind, with how its unit price is built (A + B, D = (A + B) / C, D + E + F, the LDI and the
// price). The crew's production is typed here and written at once; a sundry item that stands
// for an auxiliary service opens its own composition, priced at factor 1.
class TEdicaoObraCustoUnitario : public QDialog {
    Q_OBJECT
public:
    TEdicaoObraCustoUnitario(QWidget *dono, int linha, bool editavel);

    db::Dataset qryServico{QStringLiteral("qryServico")};
    struct Grupo {
        db::Dataset itens;
        db::DataSource fonte{&itens};
        ui::DatasetGrid *grade = nullptr;
    };
    Grupo equipamentos, maoDeObra, materiais, diversos;
    QDoubleSpinBox *edtProducao = nullptr;
    QLabel *lblDescricao = nullptr, *lblAB = nullptr, *lblD = nullptr, *lblDireto = nullptr, *lblLDI = nullptr, *lblPreco = nullptr;
    TCustoUnitario Custo;
    bool Auxiliar = false, Editavel = true, Modificado = false;

    void Calcular();
    void GravarProducao();
    // The composition of the auxiliary row below the current sundry item.
    void AbrirServicoAuxiliar();
    // The hourly wage of the current labour item, by its charges.
    void CalcularMaoDeObra();

private:
    int linha_ = 0;
};

// Opens the composition of a works row modally; true when something was changed.
bool AbrirEdicaoObraCustoUnitario(QWidget *dono, int linha, bool editavel);
