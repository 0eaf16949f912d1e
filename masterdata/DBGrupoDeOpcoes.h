#pragma once
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
namespace db {
class DataSource;
}
namespace ui {
class FieldLink;
}

// A group of radio buttons bound to a one-letter column: each button stores its own value;
// a value that no button stores leaves none checked.
class TDBGrupoDeOpcoes : public QGroupBox {
    Q_OBJECT
public:
    explicit TDBGrupoDeOpcoes(const QString &titulo, QWidget *parent = nullptr);

    QRadioButton *AdicionarOpcao(const QString &legenda, const QString &valor);
    QRadioButton *Opcao(int indice) const;
    void DefinirDataSource(db::DataSource *fonte);
    void DefinirDataField(const QString &campo);
    ui::FieldLink *Link() const { return link_; }
    // The stored value of the checked button; empty when none is checked.
    QString Valor() const;

signals:
    // The operator chose a button and its value reached the field.
    void alterado();

private:
    void Mostrar(const QString &valor);
    void Escolhido(int indice);

    QButtonGroup *grupo_;
    QStringList valores_;
    ui::FieldLink *link_;
};
