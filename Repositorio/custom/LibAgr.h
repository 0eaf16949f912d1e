#pragma once
#include "Repositorio/custom/ArvoreArrastavel.h"

#include <QPointer>
#include <QString>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QDialog;
namespace db {
class Dataset;
}
class QMenu;
class QTreeWidgetItem;
class TLibCamposAgregados;
class TLibAgr;

// The repository's tree: a drag of a node inside it asks the window where it may go and what
// the drop does; the tree never moves a node by itself.
class TArvoreDoRepositorio : public TArvoreArrastavel {
    Q_OBJECT
public:
    explicit TArvoreDoRepositorio(TLibAgr *janela);

protected:
    bool PodeSoltarAqui(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo) override;
    void SoltarAqui(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo) override;
    void AntesDoClique(QMouseEvent *evento) override;

private:
    TLibAgr *janela_;
};

// "Customização: Repositorio": the folders, screens and routines of the customisation as a
// tree, ordered by drag and drop, renamed in place, and their commands in the popup menu.
// Every command is an administrator's, checked again when it runs.
class TLibAgr : public QWidget {
    Q_OBJECT
public:
    explicit TLibAgr(QWidget *dono);
    ~TLibAgr() override;

    // Seeds an empty LibAgr, loads the tree and selects the routine (0: none).
    void Iniciar(int idPrgAgr);
    void Recarregar();
    bool SelecionarPrgAgr(int idPrgAgr);

    // The node's kind ("raiz", "LibAgr", "PrgAgr") and id.
    int ObterId(QTreeWidgetItem *no, QString &tipo) const;
    QString ObterTipoDoNo(QTreeWidgetItem *no) const;
    QString ObterLinguagemDoNo(QTreeWidgetItem *no) const;
    QString ObterDescricaoDoNo(QTreeWidgetItem *no) const;
    int ObterIconeDoNo(QTreeWidgetItem *no) const;
    QString ObterDica(QTreeWidgetItem *no) const;
    int ObterUltimaOrdemDaPasta(QTreeWidgetItem *no) const;
    // Ordem 10, 20, ... for the node and its siblings, in tree order.
    void Renumerar(QTreeWidgetItem *no);
    QTreeWidgetItem *Raiz() const { return raiz_; }
    QTreeWidgetItem *NoDaRotina(int idPrgAgr) const;

    // Drag and drop: Ctrl drops after the target, Shift before it, neither into it.
    bool InserirDepois = false;
    bool InserirAntes = false;
    bool PodeSoltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo) const;
    void Soltar(QTreeWidgetItem *arrastado, QTreeWidgetItem *alvo);

    // The next node after the selected one (depth first; the previous one going up) whose
    // caption, or routine's source, holds the text; it is selected. None: a beep and false.
    bool ProcurarProximo(const QString &texto, bool paraBaixo, bool diferenciarMaiusculas, bool palavraInteira);
    // Ctrl+F: the search dialog, kept open beside the tree.
    void AbrirLocalizar();
    QDialog *FindDialog = nullptr;

    // The popup's entries for the selected node, as it opens.
    void ppmMenuPopup();

    // Commands, on the selected node.
    void ipmNovaPastaClick();
    // `tipo`: "Edição", "Consulta", "Listagem", "Relatório", "Base", "SQL" or "Pascal".
    void NovoPrgAgr(const QString &tipo);
    void ipmEditarClick();
    void ipmEditarParametrosClick();
    // "Editar definição" of a report of the new kind: its definition in the report editor.
    void ipmEditarDefinicaoClick();
    // `minutos`: 0 at start, 5, 15, 60; the entry's mark toggles.
    void ExecutarAutomaticamente(int minutos);
    void ipmInativarClick();
    // "Abrir menu agregado" (0) or one of its sub-items (the item's id): the aggregated-menu window.
    void ipmMenuClick(int idMenuAgr);
    void ipmDuplicarClick();
    void ipmExcluirClick();

    TArvoreDoRepositorio *tvLibAgr = nullptr;
    QMenu *ppmMenu = nullptr;
    QAction *ipmEditar = nullptr;
    QAction *ipmEditarParametros = nullptr;
    QAction *ipmEditarFonte = nullptr;
    QAction *ipmEditarDefinicao = nullptr;
    QAction *ipmMenu = nullptr;
    // The aggregated-menu items that open the selected screen, one entry each.
    QMenu *ipmMenuItens = nullptr;
    QAction *ipmChamarDoMenuPrincipal = nullptr;
    QMenu *ipmExecutarAutomaticamente = nullptr;
    QAction *ipmExecutarAutomaticamenteIniciar = nullptr;
    QAction *ipmExecutarAutomaticamente5minutos = nullptr;
    QAction *ipmExecutarAutomaticamente15minutos = nullptr;
    QAction *ipmExecutarAutomaticamente60minutos = nullptr;
    QAction *ipmNovaPasta = nullptr;
    QMenu *ipmNovaTela = nullptr;
    QMenu *ipmNovaRotina = nullptr;
    QAction *ipmDuplicar = nullptr;
    QAction *ipmInativar = nullptr;
    QAction *ipmExcluir = nullptr;

    TLibCamposAgregados *Motor() const { return motor_; }
    // The routine's row (what a screen dropped on the aggregated menu is read from).
    const db::Dataset &AbrirPrgAgrPorId(int idPrgAgr);

protected:
    void closeEvent(QCloseEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CarregarPasta(QTreeWidgetItem *no, int idLibAgr);
    QTreeWidgetItem *AcrescentarPasta(QTreeWidgetItem *no, int idLibAgr, const QString &legenda);
    // As the node's last child, or right after it; with no node, placed by the caller.
    QTreeWidgetItem *AcrescentarPrgAgr(QTreeWidgetItem *no, int idPrgAgr, const QString &nome, const QString &tipo,
                                       const QString &status, const QString &linguagem, const QString &parametros,
                                       bool comoFilho);
    void DefinirIconeDoNo(QTreeWidgetItem *no, int icone);
    void AoEditarLegenda(QTreeWidgetItem *no);
    // The routine row of the selected node, as the menu opened on it.
    int RotinaSelecionada() const;
    void MostrarErro(const std::exception &e) const;

    TLibCamposAgregados *motor_ = nullptr;
    QTreeWidgetItem *raiz_ = nullptr;
    int idParaSelecionar_ = 0;
    bool carregando_ = false;
    // The routine row the menu was opened on.
    QString linguagemDoMenu_, tipoDoMenu_, statusDoMenu_;
    std::optional<int> timerDoMenu_;
    std::unique_ptr<db::Dataset> qryPrgAgrPorId_;
};

// The one repository of the main window, opened on a routine (0: none); for administrators.
void AbrirRepositorioDeCustomizacaoNaJanela(int idPrgAgr);
// The repository open, or null.
TLibAgr *RepositorioAberto();
// How "Editar" starts a screen on behalf of the repository; until set a screen is refused.
void DefinirExecutarTelaDoRepositorio(std::function<void(QObject *dono, int idPrgAgr)> executar);
// What the repository knows of the aggregated menu, which lives above it: the items that run
// a routine (a comma text of "idMenuAgr=caption", with their count), the window opened on an
// item (0: none) and the description of the system selected in the main window. Until set,
// "Abrir menu agregado" is disabled.
struct TMenuAgregadoDoRepositorio {
    std::function<QString(int idPrgAgr, int &quantidade)> Listar;
    std::function<void(int idMenuAgr)> Executar;
    std::function<QString()> DescricaoDoSistemaSelecionado;
};
void DefinirMenuAgregadoDoRepositorio(TMenuAgregadoDoRepositorio menu);
// The repository becomes what a customised window opens on its routine.
void RegistrarRepositorioDeCustomizacao();
