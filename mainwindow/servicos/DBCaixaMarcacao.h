#pragma once
#include <QCheckBox>

namespace db {
class DataSource;
}
namespace ui {
class FieldLink;
}

// Check box on a one-character flag: ticked writes ValorMarcado, unticked ValorDesmarcado
// (some captions say "Não pode...", so ticked is 'N' there).
// It is the system's "TDBCheckBox"; its read-only setting and values are properties the
// panel designer reads and writes by name.
class TDBCaixaMarcacao : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ ReadOnly WRITE DefinirReadOnly)
    Q_PROPERTY(QString valueChecked MEMBER ValorMarcado)
    Q_PROPERTY(QString valueUnchecked MEMBER ValorDesmarcado)
public:
    TDBCaixaMarcacao(const QString &texto, QWidget *parent = nullptr);

    void Ligar(db::DataSource *fonte, const QString &campo, bool invertido = false);
    ui::FieldLink *Link() const { return link_; }
    // A read-only box turns a click back.
    bool ReadOnly() const;
    void DefinirReadOnly(bool somenteLeitura);
    QString ValorMarcado = QStringLiteral("S");
    QString ValorDesmarcado = QStringLiteral("N");

private:
    ui::FieldLink *link_;
};
