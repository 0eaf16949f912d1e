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
class TDBCaixaMarcacao : public QCheckBox {
    Q_OBJECT
public:
    TDBCaixaMarcacao(const QString &texto, QWidget *parent = nullptr);

    void Ligar(db::DataSource *fonte, const QString &campo, bool invertido = false);
    ui::FieldLink *Link() const { return link_; }
    QString ValorMarcado = QStringLiteral("S");
    QString ValorDesmarcado = QStringLiteral("N");

private:
    ui::FieldLink *link_;
};
