#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QSpinBox;

// The definition of one aggregated field of a table (its CampoAgr row) and its column, typed in
// a modal dialog: a new field's legend follows its description and its name the legend until
// either is changed by hand; the size and mask follow the type. OK stores the row and makes the
// column together; a failure shows and the dialog stays open.
class TEdicaoCampoAgr : public QDialog {
    Q_OBJECT
public:
    // `campo` empty: a new field at `ordemBase` + 10.
    TEdicaoCampoAgr(QWidget *dono, const QString &tabela, const QString &campo, int ordemBase);

    // Stores the field; true when it was stored (the dialog is then accepted).
    bool Gravar();

    QSpinBox *edtOrdem = nullptr, *edtTamanho = nullptr, *edtDecimal = nullptr;
    QLineEdit *edtNome = nullptr, *edtDescricao = nullptr, *edtTitulo = nullptr, *edtMascara = nullptr;
    QComboBox *cbxTipo = nullptr, *edtTabelaRelacionada = nullptr, *edtChaveEstrangeira = nullptr;

    QChar Tipo() const;
    void DefinirTipo(QChar tipo);

private:
    void Ajustar();
    void AoMudarDescricao(const QString &texto);
    void AoMudarLegenda(const QString &texto);
    void AoMudarTipo();
    void AtualizarMascara();

    QString tabela_;
    bool novo_ = true;
    // The texts the derived ones were made from: a text changed by hand no longer follows.
    QString descricaoAnterior_, legendaAnterior_;
    bool ajustando_ = false;
};

// The field editor for a field of the table (administrators only); true when it was stored.
bool EditarCampoDaTabela(const QString &tabela, const QString &campo);
// A new field after the order given; true when it was stored.
bool IncluirCampoAgregado(const QString &tabela, int ultimaOrdem);
