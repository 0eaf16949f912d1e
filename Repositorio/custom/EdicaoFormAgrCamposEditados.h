#pragma once
#include "Repositorio/custom/LibCamposAgregados.h"
#include "platform/settings/FormStorage.h"
#include "platform/ui/Placement.h"

#include <QDialog>
#include <QPalette>
#include <QPointer>
#include <memory>

class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
namespace settings {
class RegistryStorage;
}

// "Campos para exibição em [<painel>]": which fields a panel of a customised screen shows, in
// which order and with which parameters. The fields the screen can show are a tree by table;
// one shown on another panel has no check box. Nothing is written until OK, which rewrites the
// panel's "Campo editado" rows and builds the panel again. The panel is yellow meanwhile.
class TEdicaoFormAgrCamposEditados : public QDialog {
    Q_OBJECT
public:
    TEdicaoFormAgrCamposEditados(TLibCamposAgregados *motor, QWidget *painel);
    ~TEdicaoFormAgrCamposEditados() override;

    // The chosen entries ("<tabela>.<campo>"), in display order.
    QStringList Escolhidos() const;
    // The field's node, null when the screen cannot show it.
    QTreeWidgetItem *NoDoCampo(const QString &chave) const;
    // The display parameters of the one selected entry through the parameter list editor;
    // true when they were accepted.
    bool EditarParametros();
    // Moves a chosen entry to the place of another, as a drop does.
    void MoverEscolhido(int de, int para);
    // Shows on the screen the control that shows the node's field (this panel when none).
    void MostrarCampo(QTreeWidgetItem *no);
    // The parameters chosen for an entry, as its row would take them.
    QStringList ParametrosDe(const QString &chave) const;
    // The choice stored as the panel's rows and the panel built again.
    void Aplicar();

    QTreeWidget *tvwEditaveis = nullptr;
    QListWidget *lbxDestePainel = nullptr;
    QLabel *lblDestePainel = nullptr;
    QSplitter *splitter = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
    QMenu *ppmDestePainel = nullptr;
    // The placement and the list's width, per user in the registry.
    settings::FormStorage Memoria;
    ui::FormPlacement Posicionamento;

protected:
    void done(int resultado) override;
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    using TCampo = TLibCamposAgregados::TCampoParaExibicao;
    TCampo *Campo(const QString &chave);
    const TCampo *Campo(const QString &chave) const;
    void MontarArvore();
    void AoMarcar(QTreeWidgetItem *no);
    void Alterou();
    void Destacar(QWidget *controle);
    void DevolverCor();

    TLibCamposAgregados *motor_ = nullptr;
    QPointer<QWidget> painel_;
    TLibCamposAgregados::TListaDeCamposParaExibicao infoCampos_;
    bool grade_ = false;
    QString tabelaDaGrade_;
    int marcadosNaGrade_ = 0;
    bool ignorar_ = false;
    std::shared_ptr<settings::RegistryStorage> registro_;
    // The control painted yellow and the look it had.
    QPointer<QWidget> destacado_;
    QPalette paletaAnterior_;
    bool paletaPropria_ = false, preenchia_ = false;
};

// "Definir campos para exibição" on a panel of the engine's screen; administrators only.
// True when a choice was stored.
bool DefinirCamposParaExibicao(TLibCamposAgregados *motor, QWidget *painel);
