#pragma once
#include "Repositorio/forms/controles/ControlesDados.h"

#include <QComboBox>
#include <QPointer>

class TEdicao;
namespace db {
class DataSource;
class Dataset;
}
namespace ui {
class FieldLink;
}

// Lookup combo: shows the description of the lookup table's row whose LookupField equals
// the data field, and stores LookupField of the row chosen. Refuses text outside the list.
class TDBEdicaoPesquisa : public QComboBox, public TControleComPesquisa {
    Q_OBJECT
public:
    explicit TDBEdicaoPesquisa(QWidget *parent = nullptr);
    ~TDBEdicaoPesquisa() override;

    db::DataSource *DataSource() const;
    void DefinirDataSource(db::DataSource *fonte);
    QString DataField() const;
    void DefinirDataField(const QString &campo);
    ui::FieldLink *Link() const { return link_; }

    db::Dataset *LookupTable() const;
    void DefinirLookupTable(db::Dataset *tabela);
    QString LookupField;
    // Display list, one "FIELD\twidth\ttitle" per line; the first field is the text shown.
    // With more than one line the drop-down lists them all as columns under their titles.
    QStringList Selected;
    // Reloads the items from the lookup table (the table must be open).
    void CarregarLista();

    TDBEdicaoPesquisa *LinkCombo() const;
    void DefinirLinkCombo(TDBEdicaoPesquisa *combo);
    TEdicao *LinkEdit() const;
    void DefinirLinkEdit(TEdicao *edicao);
    bool CanBeBlank = false;
    bool ShowMatchText = true;
    // Replaces the refusal of a text outside the list; the text is accepted when it sets aceitar.
    db::Event<QObject *, const QString &, bool &> OnNotInList;
    TEventoNotificacao OnExit, OnChange;

    // The lookup value (LookupField of the row shown), null when none.
    QVariant Valor() const;
    // Whether the operator changed the choice since the record was shown.
    bool Modificado() const { return modificado_; }

    void Loaded();
    bool Carregado() const { return carregado_; }
    void VerificarDado(db::Field &campo);
    // The lookup check of `campo` against this combo's table, for a control with `tag`.
    void ValidarNaPesquisa(db::Field &campo, int tag);

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;

private:
    friend class TEdicao;
    void Change();
    void LigarValidacao();
    void AoSair();
    void ForaDaLista(const QString &texto, bool &aceitar);
    void MostrarValor();
    // Fills an empty list from a list table opened after the combo was given it; false when
    // there was nothing to fill.
    bool CarregarListaVazia();
    QString CampoExibido() const;
    void MontarColunasDaLista();
    int IndiceDoValor(const QVariant &valor) const;
    db::Dataset *ValidacaoTabela() const;

    ui::FieldLink *link_;
    db::Dataset *lookupTable_ = nullptr;
    QPointer<TDBEdicaoPesquisa> linkCombo_;
    QPointer<TEdicao> linkEdit_;
    std::shared_ptr<const std::function<void(db::Field &)>> validacao_;
    bool modificado_ = false;
    bool mostrando_ = false;
    bool carregado_ = false;
};
