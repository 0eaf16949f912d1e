#pragma once
#include <QComboBox>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <span>

class QFormLayout;
class QWidget;
namespace db {
class DataSource;
}
namespace ui {
class FieldLink;
}

// A choice among shown texts each storing its own code ("Não" 'N', "Sim" 'S', ...), bound to a
// field; a stored code the list lacks shows no choice.
class TDBListaDeValores : public QComboBox {
    Q_OBJECT
public:
    explicit TDBListaDeValores(QWidget *parent = nullptr);
    // `valores` as "Texto=Código;Texto=Código"; a text alone stores itself.
    void Ligar(db::DataSource *fonte, const QString &campo, const QString &valores);
    ui::FieldLink *Link() const { return link_; }
    QString CodigoAtual() const;

private:
    QList<QPair<QString, QString>> valores_;
    ui::FieldLink *link_;
};

// How an option is edited.
enum class TTipoDeOpcao : unsigned char {
    Marca,          // 'S' ticked, 'N' not
    MarcaInvertida, // 'N' ticked
    Texto,
    Data,
    Lista,          // the values of TCampoDeOpcao::Valores
    Pesquisa,       // a row of TCampoDeOpcao::Pesquisa: its first column shown, Chave stored
    Hora,           // a time of day, kept on the date-time column's base date
};

// One option of a page: its column, the caption of its control, how it is edited and, for a
// list, its values ("Não=N;Sim=S;Obrigatório=O").
struct TCampoDeOpcao {
    const char *Coluna;
    const char *Legenda;
    TTipoDeOpcao Tipo = TTipoDeOpcao::Marca;
    const char *Valores = nullptr;
    // A lookup: its statement, on the connection of the options' table, and the column stored.
    const char *Pesquisa = nullptr;
    const char *Chave = nullptr;
    // The lookup's table lives in the general database (people, document types...).
    bool NoBancoGeral = false;
};

// The property set on a control left disabled because its lookup failed: enabling rules leave
// it disabled.
inline constexpr const char *kOpcaoIndisponivel = "opcaoIndisponivel";

// The name of an option's control: the column for a check box, "edt", "tme" or "cbx" before it
// for a text or date, a time, a list or lookup.
QString NomeDoControleDaOpcao(const TCampoDeOpcao &campo);

// Builds the controls of `campos` in `layout` (check boxes across both columns, the others with
// their caption beside), bound to `fonte`; the controls are named after their columns ("Coluna"
// for a check box, "edtColuna", "cbxColuna", "tmeColuna" for a time...). Returns them by column. A lookup's dataset is
// owned by its control; a lookup whose statement fails (its table comes with a later module)
// leaves only its control disabled, with the reason as its hint.
QHash<QString, QWidget *> MontarCamposDeOpcoes(QFormLayout *layout, db::DataSource *fonte,
                                               std::span<const TCampoDeOpcao> campos);
