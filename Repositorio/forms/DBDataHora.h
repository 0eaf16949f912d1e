#pragma once
#include "Repositorio/forms/ControlesDados.h"

#include <QLineEdit>

namespace db {
class DataSource;
}
namespace ui {
class FieldLink;
}
class QCalendarWidget;

// Data-aware date entry with the controls' popup: typed as dd/mm/yyyy (with the time for
// date-time fields unless DisplayFormat says otherwise), or picked from a calendar (F4).
class TDBDataHora : public QLineEdit, public TControleComPesquisa {
    Q_OBJECT
public:
    explicit TDBDataHora(QWidget *parent = nullptr);
    ~TDBDataHora() override;

    db::DataSource *DataSource() const;
    void DefinirDataSource(db::DataSource *fonte);
    QString DataField() const;
    void DefinirDataField(const QString &campo);
    ui::FieldLink *Link() const { return link_; }

    QString LinkFields;
    // "dd/mm/yyyy" or "dd/mm/yyyy hh:nn"; empty: by the field's type.
    QString DisplayFormat;

    TEventoNotificacao OnEnter, OnExit;

    void Loaded();
    bool Carregado() const { return carregado_; }

    // Shows the calendar below the control; a chosen day enters the field.
    void AbrirCalendario();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void AplicarMascara();
    bool ComHora() const;
    ui::FieldLink *link_;
    QCalendarWidget *calendario_ = nullptr;
    bool carregado_ = false;
};
