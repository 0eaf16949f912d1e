#pragma once
#include "Repositorio/forms/edicao/EdicaoBase.h"
#include "platform/db/Dataset.h"

class QGroupBox;
class QLabel;
class QRadioButton;
class TChaveDeTexto;
class TDBCheckBox;
class TDBEdicao;
class TDBEdicaoPesquisa;
class TDBMemo;
class TMenuOpcoesDoCampo;
class TwwDBComboBox;

// The maintenance services catalogue, one service by its code: group, kind, the classifications
// of its results, the product-group kinds it relates to and what is to be done. A service that
// plans, orders, pending services, compartments or subassemblies name is not deleted.
class TEdicaoServicoManutencao : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoServicoManutencao(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    db::Dataset qryGrupoServ{QStringLiteral("qryGrupoServ")};
    db::Dataset qryTipos{QStringLiteral("qryTipos")};
    db::Dataset qryTiposDeGrupo{QStringLiteral("qryTiposDeGrupo")};

    TDBCheckBox *chkUso = nullptr, *chkInativo = nullptr, *chkTrocaDeOleo = nullptr, *chkSubconjunto = nullptr;
    TChaveDeTexto *edtCodigo = nullptr;
    TDBEdicao *edtDescricao = nullptr, *edtGrupoServ = nullptr;
    TDBEdicaoPesquisa *cbxGrupoServ = nullptr;
    QGroupBox *grpTipoSubconjunto = nullptr;
    QRadioButton *rbtTroca = nullptr, *rbtRetirada = nullptr, *rbtColocacao = nullptr;
    // the kinds already used and the two of a meaning of their own; a new one is taken unless
    // the list was closed ("Não permitir mais opções")
    TDBEdicaoPesquisa *cbxTipo = nullptr;
    TMenuOpcoesDoCampo *menuOpcoes = nullptr;
    QGroupBox *grpResultado = nullptr;
    TwwDBComboBox *cbxResultado = nullptr;
    TDBMemo *memDetalhamento = nullptr;
    QLabel *lblTiposDeGrupo = nullptr;
    TwwDBComboBox *cbxTiposDeGrupo = nullptr;

    void AtualizarControles();

protected:
    void AntesDeExcluirRegistro() override;
    void AposIncluir() override;
    void AposAlterar() override;
    void AposExcluir() override;

private:
    void CarregarTipos();
    bool novoTipo_ = false;
    void MostrarTipoSubconjunto();
    void EscolherTipoSubconjunto(const QString &codigo);
    void chkSubconjuntoClick();
};

// The service groups, one by its code; a group that services or order items name is not deleted.
class TEdicaoGrupoServ : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoGrupoServ(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    TChaveDeTexto *edtCodigo = nullptr;
    TDBEdicao *edtDescricao = nullptr;

protected:
    void AntesDeExcluirRegistro() override;
};

void AbrirEdicaoServicoManutencao(std::unique_ptr<TSolicitante> solicitante = {});
void AbrirEdicaoGrupoServ(std::unique_ptr<TSolicitante> solicitante = {});

// Where a service or a group is in use, one text per kind of row that names it; empty when unused.
QStringList UsosDoServico(const QString &codigo);
QStringList UsosDoGrupoServ(const QString &codigo);
