#pragma once
// Two small record editors of the product tables: how one unit of measure turns into another
// ("Conversão de unidade: Edição", keyed by the pair of units) and the product lines ("Linha:
// Edição"). Everything they do is the editing base's; the operator types the key.
#include "Repositorio/forms/edicao/EdicaoBase.h"

class TDBEdicao;
class TDBEdicaoPesquisa;
class TwwDBComboBox;

class TEdicaoConversaoDeUnidade : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoConversaoDeUnidade(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    // The units by description, which both unit boxes pick from.
    db::Dataset qryUnidade{QStringLiteral("qryUnidade")};
    TDBEdicao *edtUnBase = nullptr;
    TDBEdicaoPesquisa *cbxUnBase = nullptr;
    TDBEdicao *edtUnResult = nullptr;
    TDBEdicaoPesquisa *cbxUnResult = nullptr;
    TDBEdicao *edtFormula = nullptr;
    TDBEdicao *edtObs = nullptr;
};

class TEdicaoLinha : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoLinha(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TDBEdicao *edtCodigo = nullptr;
    TDBEdicao *edtDescricao = nullptr;
    TwwDBComboBox *cbxAtivo = nullptr;
};

namespace pd {
void AbrirEdicaoConversaoDeUnidade(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoLinha(std::unique_ptr<TSolicitante> solicitante = {});
void RegistrarEdicoesDeTabelas();
}
