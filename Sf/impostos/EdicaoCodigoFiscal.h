#pragma once
// The register of CFOPs the editor's checks read: the code, its description and nature, whether
// it serves operations inside the state only, the application of its goods, the matching code
// of the other direction and the two flags of finance and stock.
#include "Repositorio/forms/edicao/EdicaoBase.h"

class QLabel;
class TDBChave;
class TDBCheckBox;
class TDBEdicao;

class TEdicaoCodigoFiscal : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoCodigoFiscal(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBChave *edtCodfis = nullptr;
    TDBEdicao *edtDesccod = nullptr, *edtNatureza = nullptr, *edtDestorig = nullptr, *edtAplicacao = nullptr,
              *edtCodentsai = nullptr;
    TDBCheckBox *cbxFinanceiro = nullptr, *cbxEEstoque = nullptr;
};

void AbrirEdicaoCodigoFiscal(std::unique_ptr<TSolicitante> solicitante = {});
