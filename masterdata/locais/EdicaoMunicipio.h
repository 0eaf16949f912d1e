#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"

class TDBCaixaMarcacao;
class TDBEdicao;
class TDBEdicaoPesquisa;

// The cities by their IBGE code. A city abroad (state "EX") names its country and has no
// city hall; a Brazilian one the reverse.
class TEdicaoMunicipio : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoMunicipio(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    void TabelaEdicaoAfterOpen(db::Dataset &dataset);
    void cbxUFExit();

    TDBChave *edtCodigo = nullptr;
    TDBEdicao *edtCidade = nullptr;
    TDBEdicaoPesquisa *cbxUF = nullptr;
    TDBEdicaoPesquisa *cbxPais = nullptr;
    TDBEdicao *edtPrefeitura = nullptr;
    TDBEdicaoPesquisa *cbxPrefeitura = nullptr;
    TDBCaixaMarcacao *chkTemCTribMun = nullptr;

    db::Dataset qryEstados{QStringLiteral("qryEstados")};
};

void AbrirEdicaoMunicipio(std::unique_ptr<TSolicitante> solicitante = {});
