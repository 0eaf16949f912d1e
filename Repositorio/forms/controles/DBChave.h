#pragma once
#include "Repositorio/forms/controles/ControlesDados.h"
#include "platform/db/DataSource.h"
#include "Repositorio/script/MetodosDoScript.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>

namespace db {
class DataSource;
}

// The key of the record an editing window shows. Not bound to a field: it shows the typed
// key, or "<Auto>"/"<Info>" while locked, and drives the dataset of its DataSource.
class TDBChave : public QLineEdit, public TMetodosDoScript {
    Q_OBJECT
public:
    explicit TDBChave(QWidget *parent = nullptr);
    ~TDBChave() override;

    TModoNumeracao ModoNumeracao = TModoNumeracao::mnAutoInc;
    QString SearchField;  // located when the dataset has no "CHAVE" parameter

    db::DataSource *DataSource() const { return fonte_.source(); }
    void DefinirDataSource(db::DataSource *fonte);

    TEventoNotificacao OnEnter, OnExit, OnChange;
    TEventoTecla OnKeyPress;
    // After BuscarRegistro, once the key's record is loaded or a new one started.
    TEventoNotificacao OnRegistroBuscado;

    QMenu *PopupMenu() const;
    void DefinirPopupMenu(QMenu *menu);

    int Tag() const;
    void DefinirTag(int tag);

    // Locks the control and shows the mode's word; run once (CarregarControlesDados, or
    // the first show).
    void Loaded();
    bool Carregado() const { return carregado_; }

    // Loads the record of the typed key, or starts a new record when there is none.
    void BuscarRegistro();
    // Shows the key of the record the dataset already holds as its key would load it (the
    // one a save has just stored), without starting a new one; OnRegistroBuscado follows.
    void MostrarRegistroCarregado(const QString &chave);

    // A routine's "BuscarRegistro(int)": the number typed in and its record loaded.
    QList<TMetodo> MetodosDoScript() override;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void Change();
    void AoEntrar();
    void AoSair();
    void AoDigitar(QChar &tecla);
    void Bloquear(const QString &palavra);
    db::Dataset *Tabela() const;

    db::SourceListener fonte_;
    db::Dataset *dataset_ = nullptr;  // followed through the source's notifications
    QPointer<QMenu> popup_;
    bool atualizando_ = false;
    bool carregado_ = false;
};
