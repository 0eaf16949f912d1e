#pragma once
// "Produtos similares: Edição": the similars of the spare parts (other makers' parts that replace
// a product, by make and reference, some genuine) with the suppliers of each, and the maker,
// reference and make of the product itself; and "Similares do componente", the similars one
// component of an equipment model must not use.
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/DataSource.h"
#include "platform/db/Dataset.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class TDBEdicao;
class TGradeEdicao;
class TTabelaEmGrid;
namespace db {
class Connection;
}

namespace pd {
// The group types whose products have similars.
const QStringList &TiposDeGrupoComSimilares();
// The statement of the product search: the products of those group types.
QString ConsultaDosProdutosComSimilares();
// A similar with its suppliers, in one transaction of `conexao`: all of it or nothing.
void ExcluirSimilar(db::Connection &conexao, int idRefSim);
// The similars a component excludes replaced by `excluidos`, in one transaction.
void GravarExclusoesDoComponente(db::Connection &conexao, int idComponente, const std::vector<int> &excluidos);
}

class TEdicaoSimilar : public TJanela {
    Q_OBJECT
public:
    explicit TEdicaoSimilar(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TTabelaEmGrid *Pesquisa = nullptr;
    db::Dataset qryRef{QStringLiteral("qryRef")};
    db::Dataset qryRefSim{QStringLiteral("qryRefSim")};
    db::Dataset qryRefSimFor{QStringLiteral("qryRefSimFor")};
    db::DataSource dtsRef{&qryRef}, dtsRefSim{&qryRefSim}, dtsRefSimFor{&qryRefSimFor};
    TDBEdicao *edtFornecedor = nullptr, *edtReffor = nullptr, *edtMarca = nullptr;
    QCheckBox *chkOriginal = nullptr;
    TGradeEdicao *grdRefSim = nullptr, *grdRefSimFor = nullptr;

    // The product chosen in the search: its row, its similars and the current similar's suppliers.
    void TrocarProduto(const QVariant &numref);
    void qryRefSimAfterScroll();
    // The current similar and its suppliers go in one transaction; a failure keeps them and says why.
    void ExcluirSimilarAtual();
    // Posts a pending edit of the product row (an error is shown) and closes.
    void btnFecharClick();

private:
    void GravarProduto();
    bool excluindo_ = false;
};

class TCompSimilares : public QDialog {
    Q_OBJECT
public:
    TCompSimilares(QWidget *dono, int idComponente);

    int IdComponente = 0;
    // The similars of the component's product with "Não usar" 1 where the component excludes it;
    // changed in memory only, written by "OK".
    db::Dataset qrySimilaresExc{QStringLiteral("qrySimilaresExc")};
    db::DataSource dtsSimilaresExc{&qrySimilaresExc};
    TGradeEdicao *grdSimilaresExc = nullptr;
    // False when the component's product has no similar.
    bool Abrir();
    // One transaction; on an error the window stays open and says why.
    void btnOkClick();
};

namespace pd {
void AbrirEdicaoSimilar(std::unique_ptr<TSolicitante> solicitante = {});
// True when the operator confirmed with OK and the exclusions were saved.
bool EditarSimilaresExcluidosDoComponente(int idComponente);
void RegistrarEdicaoSimilar();
}
