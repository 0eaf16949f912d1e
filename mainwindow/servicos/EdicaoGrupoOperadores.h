#pragma once
#include "Repositorio/forms/controles/ChaveDeTexto.h"
#include "Repositorio/forms/edicao/EdicaoBase.h"

#include <QStringList>
#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;
class TDBCaixaMarcacao;
class TDBEdicao;

// A group of operators and its menu permissions: the main window's menu as a tree of check
// boxes, one PERMISS row per ticked command.
class TEdicaoGrupoOperador : public TEdicaoBase {
    Q_OBJECT
public:
    explicit TEdicaoGrupoOperador(QWidget *dono = nullptr, bool iniciar = true,
                                  std::unique_ptr<TSolicitante> solicitante = {});

    // The code is a name: the framework's key control takes numbers only. A stored group's
    // code is read-only; typed in a new row, an existing one loads that group.
    TChaveDeTexto *edtCodigo = nullptr;
    TDBEdicao *edtNome = nullptr;
    TDBCaixaMarcacao *chkSuspenso = nullptr;
    QGroupBox *grpPermissoes = nullptr;
    TDBCaixaMarcacao *chkAlteracao = nullptr;
    TDBCaixaMarcacao *chkExclusao = nullptr;
    QCheckBox *chkVincularGrupoDominio = nullptr;
    QTreeWidget *MenuEspelho = nullptr;
    // Entry n: the name of the menu item of the node whose absolute index is n.
    QStringList Codigos;

    db::Dataset qryPermissoes{QStringLiteral("qryPermissoes")};
    db::DataSource dtsPermissoes{&qryPermissoes};

    virtual bool DeveListarItem(QAction *item);
    virtual QString ObterSistema();
    // The system whose user menu items (with the generic ones) the tree lists.
    virtual QString SistemaDosItensDoUsuario();

    void MontarMenu();
    void MostrarAcesso();
    QTreeWidgetItem *ObterNo(const QString &codigo);
    int IndiceDoNo(QTreeWidgetItem *no) const;
    // Opens the group of the code typed in a new row, or gives the new one its defaults.
    void BuscarGrupo();

    void AposIncluir() override;
    void AposAlterar() override;
    void AposExcluir() override;

protected:
    void Iniciar();
    bool construido_ = false;

private:
    void MontarSubMenu(QAction *item, QTreeWidgetItem *no);
    void MontarItensDoUsuario(QTreeWidgetItem *no, const QString &grupo, int pai, int profundidade);
    QTreeWidgetItem *AdicionarNo(QTreeWidgetItem *pai, const QString &texto, const QString &codigo, const char *metodo);
    void AoAlternar(QTreeWidgetItem *no);
    void MarcarNosInferiores(QTreeWidgetItem *no);
    void AtualizarNosSuperiores(QTreeWidgetItem *no);
    void GerenciarLoginDoGrupo(bool excluido);
    QString codigoExcluido_;
    bool carregando_ = false;
    bool alternando_ = false;
};

// The group editor of this program: a list of the systems on the left picks the commands
// the tree shows; every row it writes carries the system 'SF'.
class TEdicaoGrupoOperadorSF : public TEdicaoGrupoOperador {
    Q_OBJECT
public:
    explicit TEdicaoGrupoOperadorSF(QWidget *dono = nullptr, std::unique_ptr<TSolicitante> solicitante = {});

    QListWidget *lstModulos = nullptr;
    TDBCaixaMarcacao *chkManutencao = nullptr;
    QString SistemaEscolhido;

    bool DeveListarItem(QAction *item) override;
    QString ObterSistema() override { return QStringLiteral("SF"); }
    QString SistemaDosItensDoUsuario() override { return SistemaEscolhido; }
    void SelecionarSistema(QListWidgetItem *item);
};

// The systems of the list, caption and code; captions without a code keep the last system.
QString CodigoDoSistema(const QString &legenda);

void AbrirEdicaoGrupoOperadorSF(std::unique_ptr<TSolicitante> solicitante = {});
