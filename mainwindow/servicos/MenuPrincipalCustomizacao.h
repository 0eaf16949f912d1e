#pragma once
#include "Repositorio/forms/janela/Janela.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QMenuBar;
class QTreeWidget;
class QTreeWidgetItem;
namespace db {
class Dataset;
}

// The standard items an administrator removed from the main menu, kept in one Opções row of
// the main window: hidden at every connection and change of system, shown again at
// disconnection.
void AbrirMenuPrincipalBaseCustomizacao(QMenuBar *menu, const QString &sistema, const QString &descricao);
void AplicarItensRemovidos(QMenuBar *menu, const QString &sistema, const QString &descricao);
void RestaurarItensRemovidos();
// Hides or shows one item of the main window's menu through the removed items' own hidden
// layer; its Tag is never touched, so showing it never brings back what the company or the
// installation switched off. A name that is no item changes nothing.
void AlterarVisibilidadeDoItem(const QString &nome, bool visivel);
// The Identificador of the main window's Opções row.
QString ObterIdentificadorDosItensRemovidos();

// Every menu of every system in one tree; a double click runs the item.
void AbrirMenuPrincipalCompleto();
void AtualizarMenuPrincipalCompleto();

// The tree of the main menu with a check box per item: a ticked item is removed.
class TMenuPrincipalBaseCustomizacao : public TJanela {
    Q_OBJECT
public:
    explicit TMenuPrincipalBaseCustomizacao(QWidget *dono);
    ~TMenuPrincipalBaseCustomizacao() override;

    void Carregar(QMenuBar *menu, const QString &sistema, const QString &descricao);
    void tvMenuToggleCheckbox(QTreeWidgetItem *no);

    // The node of an item (case ignored), or null.
    QTreeWidgetItem *ObterNo(const QString &nome) const;
    const QStringList &ItensRemovidos() const { return removidos_; }

    QTreeWidget *tvMenu = nullptr;
    std::unique_ptr<db::Dataset> qryOpcoes;

protected:
    void FormShow() override;

private:
    void MontarArvore();
    void AdicionarSubitens(QTreeWidgetItem *no, QAction *item, bool marcado);
    void RegistrarNo(QTreeWidgetItem *no);
    void PropagarParaBaixo(QTreeWidgetItem *no);
    void PropagarParaCima(QTreeWidgetItem *no);
    int EstadoDosFilhos(QTreeWidgetItem *no) const;
    void GravarItensRemovidos();

    QPointer<QMenuBar> menu_;
    QString sistema_;
    QString descricao_;
    QStringList removidos_;
    bool ocupado_ = false;
};
