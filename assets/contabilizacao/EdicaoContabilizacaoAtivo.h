#pragma once
// "Contabilização do Ativo Imobilizado: Edição": the accounts an asset account's movements are
// posted to (TABCTA), a box of four accounts for each value group.
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <map>

class TChaveDeTexto;
class TDBEdicao;
class TDBEdicaoPesquisa;

class TEdicaoContabilizacaoAtivo : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoContabilizacaoAtivo(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoContabilizacaoAtivo() override;

    TChaveDeTexto *edtCodcta = nullptr;
    // The name of the asset account, shown, never picked: the key is typed.
    TDBEdicaoPesquisa *cbxCodcta = nullptr;
    // The other account boxes by their column.
    std::map<QString, TDBEdicao *> Contas;
    // The lookup beside each account box, by its column.
    std::map<QString, TDBEdicaoPesquisa *> Pesquisas;
    // The analytic accounts of the plan in force: all, of credit and of debit nature.
    db::Dataset qryContasAnaliticas{QStringLiteral("qryContasAnaliticas")};
    db::Dataset qryContasCredoras{QStringLiteral("qryContasCredoras")};
    db::Dataset qryContasDevedoras{QStringLiteral("qryContasDevedoras")};

    // The asset account must be an analytic account of the plan in force, and each account
    // typed one of the kind its box lists (credit for accumulated depreciation, debit for
    // expense and cost).
    void AntesDeGravarRegistro() override;
};

void AbrirEdicaoContabilizacaoAtivo(std::unique_ptr<TSolicitante> solicitante = {});
