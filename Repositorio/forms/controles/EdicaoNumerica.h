#pragma once
#include "Repositorio/forms/controles/ControlesDados.h"

#include <QLineEdit>
#include <QVariant>

// Number edit without button and without field: typed with the system's separators
// ("1.234,56" or "1234.56"), shown by DisplayFormat (",#0.00") while it is not being edited.
class TEdicaoNumerica : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdicaoNumerica(QWidget *parent = nullptr);

    QString DisplayFormat() const { return formato_; }
    void DefinirDisplayFormat(const QString &formato);
    // Null while empty or not a number.
    QVariant Valor() const { return valor_; }
    void DefinirValor(const QVariant &valor);

    TEventoNotificacao OnChange;

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void Mostrar();
    QString formato_;
    QVariant valor_;
    bool mostrando_ = false;
};
