#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
struct TInfoTabelaDicionario;
struct TTabelaAgregada;
class TFrameCamposAgregados;

// "Nova tabela": a new user table typed in a modal dialog (its name, title, description, the
// master it is an item of, the column holding the master's key, the mode and its index
// lines). OK makes the table and writes its TabAgr row together; a failure shows and the
// dialog stays open. "Aplicar" does the same and stays, the table then edited as an existing
// one. Below, the table's fields: added, edited and removed there once the table exists.
class TEdicaoTabagr : public QDialog {
    Q_OBJECT
public:
    // `itemDe`: the master of a new item table, or empty.
    TEdicaoTabagr(QWidget *dono, const QString &nome, const QString &itemDe);
    // An existing table: its name, key and master are shown, not changed.
    TEdicaoTabagr(QWidget *dono, const TTabelaAgregada &existente);

    // Makes the table, or stores the changes of an existing one; true when done (the dialog is
    // then accepted). Without a change it closes as accepted and stores nothing.
    bool Gravar();
    // Saves as Gravar does and stays open; true when saved.
    bool Aplicar();
    // "Definir índices": the index lines in the "Índices" memo; an existing table's indexes are
    // rebuilt from them at once.
    void lblIndicesClick();

    int Numero() const { return numero_; }
    QString Nome() const { return nome_; }
    QString Indices() const { return indices_; }
    // Set once "Aplicar" saved: the call that opened the dialog then reports a change even if
    // the dialog is cancelled later.
    bool Aplicado() const { return aplicado_; }
    // Something was stored by this dialog: its row (by OK or "Aplicar") or its index lines.
    bool Gravado() const { return gravado_; }
    // What enables "Aplicar" and makes OK store: a new row still under its preset name counts
    // only when linked to a master or given index lines.
    bool Modificado() const;

    QLineEdit *edtNome = nullptr, *edtTitulo = nullptr, *edtDescricao = nullptr, *edtChave = nullptr,
              *edtChaveEstrangeira = nullptr;
    QComboBox *cbxItemDe = nullptr, *edtItemModo = nullptr;
    QLabel *lblIndices = nullptr;
    QPushButton *btnAplicar = nullptr;
    TFrameCamposAgregados *frmCampos = nullptr;

    // A dictionary table's customisation row: name, key and master its own, no index lines.
    bool DoDicionario() const { return dicionario_; }

private:
    void edtNomeChange();
    void cbxItemDeChange();
    void AtualizarControles();
    void ValidarRegistro() const;
    bool Salvar();
    void PassarAExistente();
    void PrepararTabelaDoDicionario(const TInfoTabelaDicionario &info);

    QFormLayout *formulario_ = nullptr;
    bool existente_ = false;
    bool alterado_ = false;
    bool aplicado_ = false;
    bool gravado_ = false;
    bool dicionario_ = false;
    int numero_ = 0;
    QString nome_, nomeInicial_, tituloInicial_, itemDe_, indices_;
};

// A new user table (an item of `itemDe` when given); true when made, with its name.
// Administrators only.
bool NovaTabelaAgregada(QString &nome, const QString &itemDe);
// Edits the user table `nome`; true when its changes, or those of its fields, were stored. Administrators only.
bool EditarTabelaAgregadaExistente(const QString &nome);
// The customisation row of the dictionary table `nome`: edited when it has one, else made in
// "Nova tabela" with the name preset; true when the row or its fields were stored.
// Administrators only.
bool EditarTabelaDoDicionario(const QString &nome);
