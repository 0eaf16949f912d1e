#pragma once
#include "Repositorio/forms/controles/ControlesDados.h"

#include <QLineEdit>
#include <QPointer>

class TDBEdicaoPesquisa;

// Unbound code edit, usually followed by a description combo (LinkCombo): a code found
// in the combo's table shows its description; one that is not there is emptied on exit.
class TEdicao : public QLineEdit, public TControleComPesquisa {
    Q_OBJECT
public:
    explicit TEdicao(QWidget *parent = nullptr);
    ~TEdicao() override;

    // Field of the row chosen in the lookup copied into the text; "+" inserts at the caret.
    QString LinkField;
    TDBEdicaoPesquisa *LinkCombo() const;
    void DefinirLinkCombo(TDBEdicaoPesquisa *combo);

    TEventoNotificacao OnEnter, OnExit, OnChange;

    void Loaded();
    bool Carregado() const { return carregado_; }

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void Change();
    void AoSair();
    QPointer<TDBEdicaoPesquisa> linkCombo_;
    bool carregado_ = false;
};
