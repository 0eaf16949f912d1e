#pragma once
#include "Repositorio/forms/controles/ControlesDados.h"

#include <QLineEdit>
#include <QPointer>

class TDBEdicaoPesquisa;
namespace db {
class DataSource;
}
namespace ui {
class FieldLink;
}

// Data-aware edit: validates the typed value against the table of its LinkCombo and can
// keep the last value for the next record ("Reter valor").
class TDBEdicao : public QLineEdit, public TControleComPesquisa {
    Q_OBJECT
public:
    explicit TDBEdicao(QWidget *parent = nullptr);
    // Named and bound to `campo` of `fonte`, as most windows make their boxes.
    TDBEdicao(QWidget *parent, const QString &nome, db::DataSource *fonte, const QString &campo);
    ~TDBEdicao() override;

    db::DataSource *DataSource() const;
    void DefinirDataSource(db::DataSource *fonte);
    QString DataField() const;
    void DefinirDataField(const QString &campo);
    ui::FieldLink *Link() const { return link_; }
    db::Field *Campo() const;

    // Comma list of fields of the chosen lookup row copied into the data field ("+" inserts).
    QString LinkFields;
    TDBEdicaoPesquisa *LinkCombo() const;
    void DefinirLinkCombo(TDBEdicaoPesquisa *combo);
    bool ReterValor = true;

    bool SomenteLeitura() const;
    void DefinirSomenteLeitura(bool r);

    TEventoNotificacao OnEnter, OnExit, OnChange;

    void Loaded();
    bool Carregado() const { return carregado_; }

    // The field's OnValidate: raises when the value must be filled or is not in the table.
    void VerificarDado(db::Field &campo);
    void ExecutarReterValor();
    bool Retendo() const { return retendo_; }

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    void Change();
    void LigarValidacao();
    void AoEntrar();
    void AoSair();
    ui::FieldLink *link_;
    QPointer<TDBEdicaoPesquisa> linkCombo_;
    std::shared_ptr<const std::function<void(db::Field &)>> validacao_;
    bool retendo_ = false;
    QString textoRetido_;
    bool carregado_ = false;
};
