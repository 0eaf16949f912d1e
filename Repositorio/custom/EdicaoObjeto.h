#pragma once
#include "Repositorio/custom/ArvoreArrastavel.h"
#include "Repositorio/custom/ObjTabela.h"

#include <QPointer>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QTreeWidgetItem;
class TEdicaoObjeto;
class TInfoTab;
class TLibCamposAgregados;
namespace db {
class Dataset;
}

// The entity's tree: a field dragged onto a procedure asks the window whether it may bind it.
class TArvoreDaEntidade : public TArvoreArrastavel {
    Q_OBJECT
public:
    explicit TArvoreDaEntidade(TEdicaoObjeto *janela);

protected:
    bool PodeSoltarAqui(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo) override;
    void SoltarAqui(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo) override;

private:
    TEdicaoObjeto *janela_;
};

// "Customização: Entidades": one entity at a time as a tree of its fields, its item tables and
// the procedures bound to it, with the procedures' commands in the popup. Every command is an
// administrator's, checked again when it runs.
class TEdicaoObjeto : public QWidget {
    Q_OBJECT
public:
    explicit TEdicaoObjeto(QWidget *dono);
    ~TEdicaoObjeto() override;

    // Fills the entities' list; administrators only.
    void Iniciar();
    // The entity chosen: its title and the root with an expand button; loaded on expanding.
    void EscolherEntidade(const QString &tabela);
    void AbrirEntidade(const QString &tabela);
    void FecharEntidade();
    TObjTabela *Entidade() const { return entidade_; }
    QTreeWidgetItem *Raiz() const;

    // Keys are "<kind>=<value>" with the kinds "Tabela", "Campo", "PrgAgr", "PrgAgrPar"; grouping
    // nodes have none. A node is of the kind (and of the qualifier, when one is given).
    static bool EhNo(const QTreeWidgetItem *no, const QString &tipo, const QString &qualificador = {});
    // The number after the first "=" (0 when not a number, -1 without "=").
    static int IdDoNo(const QTreeWidgetItem *no);
    static QString ChaveDoNo(const QTreeWidgetItem *no);
    static QString QualificadorDoNo(const QTreeWidgetItem *no);
    static int IconeDoNo(const QTreeWidgetItem *no);
    QString MontarDica(QTreeWidgetItem *no) const;
    // The first node of that key, or null.
    QTreeWidgetItem *NoDaChave(const QString &chave) const;

    // The popup's items for the selected node, as it opens.
    void ppmObjTabelaPopup();

    // Commands, on the selected node.
    void NovoProcedimento(const QString &linguagem, const QString &tipo);
    bool PodeSoltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo) const;
    void Soltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo);
    void UsarComoParametro(int idPrgAgr);
    void ipmRetornarValorCalculadoClick();
    void ipmExcluirClick();
    void ipmEditarClick();
    void ipmAtivarClick();
    void ipmDepuracaoClick();
    void ipmDuplicarClick();
    // "Nova": a new user table, then chosen; "Nova tabela item": an item of the table node.
    void lblNovaTabelaClick();
    void ipmNovaTabelaItemClick();
    void ipmCopiarNomeClick();
    void ipmCopiarHintClick();
    // An SQL editor stored the routine: its nodes take its state.
    void AtualizarRotinaSalva(int idPrgAgr);

    QComboBox *edtNome = nullptr;
    QLineEdit *edtTitulo = nullptr;
    QLabel *lblNovaTabela = nullptr;
    TArvoreDaEntidade *tvObjTabela = nullptr;
    QMenu *ppmObjTabela = nullptr;
    QAction *ipmCopiarNome = nullptr, *ipmCopiarHint = nullptr, *ipmEditar = nullptr, *ipmExcluir = nullptr,
            *ipmDuplicar = nullptr, *ipmAtivar = nullptr, *ipmDepuracao = nullptr, *ipmRetornarValorCalculado = nullptr,
            *ipmNovaTabelaItem = nullptr;
    QMenu *ipmNovoProcedimento = nullptr;
    QMenu *ipmUsarComoParametro = nullptr;

    TLibCamposAgregados *Motor() const { return motor_; }

protected:
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void MontarTabela(QTreeWidgetItem *no, TInfoTab *info, db::Dataset *dados);
    int TamanhoSemDescritor(const QString &tabela, const QString &campo) const;
    // Adds what is missing of the table's procedures under its node; repeatable.
    void MontarProcedimentos(QTreeWidgetItem *noDaTabela);
    void MontarParametros(QTreeWidgetItem *noDoProcedimento);
    QTreeWidgetItem *Filho(QTreeWidgetItem *pai, const QString &texto, int icone, int posicao = -1);
    void DefinirNo(QTreeWidgetItem *no, const QString &texto, const QString &chave, const QString &qualificador, int icone);
    // The nearest table node at or above the node.
    static QTreeWidgetItem *TabelaDoNo(QTreeWidgetItem *no);
    // The kind node ("Cálculo", ...) above a procedure's node.
    static QString TipoDoProcedimento(const QTreeWidgetItem *noDoProcedimento);
    void AoEditarTexto(QTreeWidgetItem *no);
    void AtualizarVinculados();
    void EditarSQL(int idPrgAgr);
    void AtualizarEditorSQL(int idPrgAgr);

    TLibCamposAgregados *motor_ = nullptr;
    QPointer<TObjTabela> entidade_;
    QTreeWidgetItem *ultimoProcedimento_ = nullptr;
    bool montando_ = false;
    // The procedure or parameter row the popup was opened on.
    QString statusDoMenu_, depuracaoDoMenu_;
};

// "Customização: Entidades" in the main window; administrators only.
TEdicaoObjeto *AbrirEdicaoObjeto();
