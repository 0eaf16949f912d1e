#pragma once
#include "Repositorio/forms/controles/ControlesDados.h"

#include <QLineEdit>

namespace db {
class DataSource;
}
namespace ui {
class FieldLink;
}
class QAction;
class QCalendarWidget;

// Data-aware date entry with the controls' popup: typed as dd/mm/yyyy (with the time for
// date-time fields unless DisplayFormat says otherwise), or picked from a calendar (F4, or
// the calendar button when it is shown). A DisplayFormat without days ("mmmm/yyyy") makes it
// a month box: it shows the month so ("março/2024") and whatever is typed or picked there,
// "03/2024", "mar/24", "março/2024" or a whole date, enters the first day of that month.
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
    // "dd/mm/yyyy" or "dd/mm/yyyy hh:nn"; a month box by a format without days, such as
    // "mmmm/yyyy"; empty: by the field's type. Changed after the control shows a field, it
    // goes through DefinirDisplayFormat.
    QString DisplayFormat;
    void DefinirDisplayFormat(const QString &formato);
    bool MesEAno() const;

    // The calendar button at the right end of the box; hidden unless asked for.
    void DefinirBotaoCalendario(bool visivel);
    bool BotaoCalendario() const;
    QAction *AcaoCalendario() const { return acaoCalendario_; }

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
    void MostrarValor();
    bool ComHora() const;
    // The text a month box hands to its field: the first day of the month typed, or the text
    // as typed when it names no month (which the field then refuses).
    QString PrimeiroDiaDigitado(const QString &texto) const;
    ui::FieldLink *link_;
    QAction *acaoCalendario_ = nullptr;
    QCalendarWidget *calendario_ = nullptr;
    bool carregado_ = false;
};
