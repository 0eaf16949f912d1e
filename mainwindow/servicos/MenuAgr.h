#pragma once
#include "Repositorio/forms/janela/Janela.h"
#include "platform/db/Dataset.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

// The editor of the user menu items ("Customização: Menu"): a tree that mirrors the main menu,
// one root per top-level item, each change written to MenuAgr at once, each in a transaction
// of its own: a change that fails is rolled back and the tree is loaded again from the table.
class TMenuAgr : public TJanela {
    Q_OBJECT
public:
    explicit TMenuAgr(QWidget *dono = nullptr);
    ~TMenuAgr() override;

    QTreeWidget *tvwMenu = nullptr;
    QSplitter *splDireito = nullptr;
    QWidget *pnlDireito = nullptr;
    QLabel *lblHint = nullptr;
    QPlainTextEdit *edtHint = nullptr;
    QCheckBox *cbxAparecerSempre = nullptr;
    QMenu *ppmMenu = nullptr;
    QAction *ipmMostrar = nullptr;
    QAction *ipmDefinirNome = nullptr;
    QAction *ipmSubitem = nullptr;
    QAction *ipmExcluir = nullptr;
    // "select * from MenuAgr where idMenuAgr=:id" on Empresa: every change goes through it.
    db::Dataset qryMenuAgrPorId;

    void CarregarArvore(QMenuBar *menu, const QString &sistema, const QString &descricao);
    // Some row was written since the main menu was last rebuilt.
    bool Alterado() const { return alterado_; }

    // Runs one user SQL report of RELGER by its number.
    static void ImprimirRelger(int numero);
    // The conversion of the former menus: one RELGER row (the current row of the conversion's
    // report dataset) hung under the last parent at its level, and one TabAgr row with its
    // three commands.
    static void ImportarOpcaoDeRelatorio(int pai, const QString &sistemaDoPai, int nivel);
    static void ImportarOpcaoDeEntidade();

protected:
    bool alterado_ = false;

public:
    // The data of an item node: "idMenuAgr=", "Modulo=", "Grupo=", "fkPrgAgr=" as comma text,
    // from the current row of `dados`. A root carries none.
    static void GravarDadosDoNo(QTreeWidgetItem *no, const db::Dataset &dados);
    // One value of a node's data; empty for a root or no node.
    static QString ObterValorDoNo(const QTreeWidgetItem *no, const QString &chave);
    // The idMenuAgr of a node; 0 for a root or no node.
    static int ObterChaveDoNo(const QTreeWidgetItem *no);
    // The caption of the node's root.
    static QString ObterGrupoDoNo(const QTreeWidgetItem *no);
    static bool EhRaiz(const QTreeWidgetItem *no);
    QTreeWidgetItem *ObterNoDaChave(int idMenuAgr) const;

    // Dragging inside the tree: Ctrl places the node right after the target, Shift right
    // before it, neither makes it the target's last child (on a root the modifiers do not
    // count). Ctrl wins over Shift.
    bool AceitarSoltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo, Qt::KeyboardModifiers modificadores) const;
    void Soltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo, Qt::KeyboardModifiers modificadores);
    // A node dragged in from the customisation repository's tree (`fonte`): only a screen
    // ("VCL"), onto a node that runs no routine. The drop adds an item running it, captioned
    // with the screen's title.
    bool AceitarDoRepositorio(const QObject *fonte, QTreeWidgetItem *alvo) const;
    void SoltarDoRepositorio(const QObject *fonte, QTreeWidgetItem *alvo);
    // The modifiers of the last mouse press on the tree, which a drop inside it uses.
    Qt::KeyboardModifiers ModificadoresDoArraste() const { return modificadores_; }
    void tvwMenuMouseDown(Qt::KeyboardModifiers modificadores);

    // Appends a row below `pai`, adds its node, selects it and starts editing its caption.
    void IncluirItem(QTreeWidgetItem *pai, const QString &legenda, int idPrgAgr);
    // The caption typed in place on a node.
    void tvwMenuEdited(QTreeWidgetItem *no, const QString &texto);
    void tvwMenuChange();
    void edtEnter();
    void edtChange();
    void edtExit();
    void cbxAparecerSempreClick();
    void ppmMenuPopup();
    void ipmMostrarClick();
    void ipmDefinirNomeClick();
    void ipmSubitemClick();
    void ipmExcluirClick();

protected:
    void FormShow() override;
    void FormClose(TAcaoFechamento &acao) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormHide();
    void AtualizarMenuSeAlterado();
    // Runs one change inside a transaction on Empresa; a failure rolls it back, loads the tree
    // again from the table and goes on to the caller's error boundary.
    void EmTransacao(const std::function<void()> &alteracao);
    void AbrirRegistro(int idMenuAgr);
    void AdicionarNivel(QTreeWidgetItem *pai, const QString &grupo, int idPai);
    void MostrarDetalhes();
    void HabilitarDetalhes();
    void PropagarGrupoEModulo(QTreeWidgetItem *no, const QString &grupo, const QVariant &modulo);
    void ExcluirItem(int idMenuAgr);
    void RenumerarNivel(QTreeWidgetItem *pai);
    QTreeWidgetItem *NovoNo(QTreeWidgetItem *pai, int posicao);
    void ExpandirEMostrarPrimeiro();

    bool carregando_ = false;
    Qt::KeyboardModifiers modificadores_;
    // The description as it was when the memo got the focus, and the node it belongs to.
    int chaveDaDescricao_ = 0;
    QTreeWidgetItem *noDaDescricao_ = nullptr;
    QString descricaoNaEntrada_;
    QString descricaoAtual_;
};

// Opens the single editor and selects that item (0: none).
void ExecutarMenuAgr(int idMenuAgr);
// Frees the editor when it exists (disconnection).
void FecharMenuAgr();
// The editor while it exists, else null.
TMenuAgr *JanelaMenuAgr();

// Whether a requester name can be stored: it becomes part of a component name, so only
// letters, digits and underscores, and not blank.
bool NomeDoSolicitanteValido(const QString &nome);

// How the editor rebuilds the main menu (AtualizarMenuAgregado by default); tests only.
using TAtualizacaoDoMenuAgregado = std::function<void(QMenuBar *, const QString &, const QString &)>;
void DefinirAtualizacaoDoMenuAgregado(TAtualizacaoDoMenuAgregado atualizar);
