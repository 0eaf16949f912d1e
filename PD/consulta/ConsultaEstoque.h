#pragma once
// "Estoque: Consulta": the products in the grid and, for the selected one, its stock and average
// cost in each branch where it has stock rows and, expanded under the branch's row, in each of
// that branch's places, at "Data base", asked of the database's procedures row by row.
#include "Repositorio/forms/consulta/Consulta.h"

#include <memory>

class QDateEdit;
class TExpansorDeGrade;
class TSolicitante;

namespace pd {

class TConsultaEstoque : public TConsulta {
    Q_OBJECT
public:
    explicit TConsultaEstoque(QWidget *dono = nullptr);
    ~TConsultaEstoque() override;

    // Without "Data base" nothing runs; otherwise the products are searched and the branch and
    // place grids follow the selected product and branch.
    void ExecutarConsulta(bool primeiraVez) override;
    // A changed date closes the three datasets; the operator runs the query again.
    void edtDataBaseChange();

    QDateEdit *edtDataBase = nullptr;
    db::Dataset qryEstoqueNaFilial{QStringLiteral("qryEstoqueNaFilial")};
    db::Dataset qryEstoque{QStringLiteral("qryEstoque")};
    db::DataSource dtsEstoqueNaFilial{&qryEstoqueNaFilial};
    db::DataSource dtsEstoque{&qryEstoque};
    ui::DatasetGrid *grdEstoqueNaFilial = nullptr, *grdEstoque = nullptr;
    // "Locais": the branch row's expand button; the place grid opens inside the branch grid,
    // under the selected branch's row, and opens so after each query.
    TExpansorDeGrade *exbLocais = nullptr;

private:
    double Perguntar(const char *procedimento, const char *lugar, const QVariant &valorDoLugar, const char *saida);
};

void AbrirConsultaEstoque();
// Gives the menu row its action.
void RegistrarConsultaEstoque();

}
