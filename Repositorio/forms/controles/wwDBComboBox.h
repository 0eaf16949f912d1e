#pragma once
#include "Repositorio/forms/controles/ControlesDados.h"

#include <QComboBox>

class QAction;
namespace db {
class DataSource;
class Field;
}
namespace ui {
class FieldLink;
}

// Data-aware combo of items that show one text and store another: each item is
// "shown\tstored" (without a tab the text is both). The field's value picks the item whose
// stored text it is; a value of no item is shown as it is (a combo without a line to type in
// lists it as one more item while it is shown), and text typed that names no item is stored
// as typed. With the ellipsis button (a memo's combo) the button, or a drop-down
// without items, fires OnCustomDlg instead of a list.
class TwwDBComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ SomenteLeitura WRITE DefinirSomenteLeitura)
public:
    explicit TwwDBComboBox(QWidget *parent = nullptr);

    db::DataSource *DataSource() const;
    void DefinirDataSource(db::DataSource *fonte);
    QString DataField() const;
    void DefinirDataField(const QString &campo);
    ui::FieldLink *Link() const { return link_; }
    db::Field *Campo() const;

    QStringList Itens() const { return itens_; }
    void DefinirItens(const QStringList &itens);
    // The stored text of an item's shown text (exact, then without regard to case); the
    // text itself when no item shows it.
    QString ValorArmazenado(const QString &exibido) const;
    // -1 when no item stores it.
    int IndiceDoValor(const QString &armazenado) const;

    bool SomenteLeitura() const;
    void DefinirSomenteLeitura(bool r);

    void DefinirBotaoReticencias(bool visivel);
    bool BotaoReticencias() const;
    QAction *AcaoReticencias() const { return reticencias_; }

    TEventoNotificacao OnChange;
    TEventoNotificacao OnCustomDlg;

    void showPopup() override;

private:
    void MostrarValor(const QString &valor);
    ui::FieldLink *link_;
    QStringList itens_;
    QAction *reticencias_ = nullptr;
    bool mostrando_ = false;
    // the last item is the value of no item being shown
    bool avulso_ = false;
};
