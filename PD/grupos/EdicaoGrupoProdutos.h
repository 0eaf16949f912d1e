#pragma once
// "Grupo de produtos: Edição": one product group with its characteristics, production
// variables, ICMS exceptions by pair of states and CSTs by output CFOP, saved together. Any code
// of up to 10 characters is taken; the levelled window is the one that follows the mask.
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "Repositorio/forms/edicao/OpcoesCampoEdicao.h"

#include <QHash>

class QTabWidget;
class TChaveDeTexto;
class TDBEdicaoPesquisa;
class TGradeEdicao;

class TEdicaoGrupoProdutos : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoGrupoProdutos(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});
    ~TEdicaoGrupoProdutos() override;

    db::Dataset qryCaracGrupo{QStringLiteral("qryCaracGrupo")};
    db::Dataset qryVariavel{QStringLiteral("qryVariavel")};
    db::Dataset qryExcecaoICMS{QStringLiteral("qryExcecaoICMS")};
    db::Dataset qryTIPREFExcecoesCFOP{QStringLiteral("qryTIPREFExcecoesCFOP")};
    db::Dataset qryCaracteristicas{QStringLiteral("qryCaracteristicas")};
    // the distinct types in use, offered by "Tipo"
    db::Dataset qryTipo{QStringLiteral("qryTipo")};
    TDBEdicaoPesquisa *cbxTipo = nullptr;
    // "Não permitir mais opções" and "Editar opções..." of "Tipo"; the edit rewrites every group,
    // so only who may change the parameters may use it.
    TMenuOpcoesDoCampo MenuOpcoes{this, QStringLiteral("EdicaoGrupoProdutos"), QStringLiteral("TEdicaoGrupoProdutos")};
    bool AtualizarTipos = false;
    void AposIncluir() override;
    void AposAlterar() override;
    void AposExcluir() override;
    db::DataSource dtsCaracGrupo{&qryCaracGrupo}, dtsVariavel{&qryVariavel}, dtsExcecaoICMS{&qryExcecaoICMS},
        dtsTIPREFExcecoesCFOP{&qryTIPREFExcecoesCFOP};

    QTabWidget *pgcGrupo = nullptr;
    TChaveDeTexto *edtCodigo = nullptr;
    TGradeEdicao *grdCaracteristicas = nullptr, *grdVariaveis = nullptr, *grdExcecaoICMS = nullptr, *grdExcecoesCFOP = nullptr;
    QString SistemaSelecionado;
    bool ICMSPorEstados = false;
    bool ProducaoLigada() const { return SistemaSelecionado == u"PO"; }
    QWidget *Aba(const QString &legenda) const { return abas_.value(legenda); }
    bool AbaVisivel(const QString &legenda) const;

private:
    QWidget *NovaAba(const QString &legenda, const char *nome);
    QHash<QString, QWidget *> abas_;
};

namespace pd {
void AbrirEdicaoGrupoProdutos(std::unique_ptr<TSolicitante> solicitante = {});
// The message of an ICMS exception row whose ST rate changed, when the row leaves one state
// for another; empty otherwise. grupo: the group editor's wording, else the product's.
QString MensagemDaAliquotaST(const QString &ufOrigem, const QString &ufDestino, bool grupo);
}
