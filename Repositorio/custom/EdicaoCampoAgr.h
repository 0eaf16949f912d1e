#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;

// The definition of one aggregated field of a table (its CampoAgr row) and its column, typed in
// a modal dialog: a new field's legend follows its description and its name the legend until
// either is changed by hand; the size and mask follow the type. OK stores the row and makes the
// column together; a failure shows and the dialog stays open. In the remove mode everything is
// shown read-only and OK ("Excluir") removes the definition, never the column.
class TEdicaoCampoAgr : public QDialog {
    Q_OBJECT
public:
    // `campo` empty: a new field at `ordemBase` + 10.
    TEdicaoCampoAgr(QWidget *dono, const QString &tabela, const QString &campo, int ordemBase, bool remover = false);

    // Stores the field, or removes it in the remove mode; true when done (the dialog is then
    // accepted).
    bool Gravar();

    QSpinBox *edtOrdem = nullptr, *edtTamanho = nullptr, *edtDecimal = nullptr;
    QLineEdit *edtNome = nullptr, *edtDescricao = nullptr, *edtTitulo = nullptr, *edtMascara = nullptr,
              *edtValoresAssumidos = nullptr;
    QToolButton *btnValoresAssumidos = nullptr;
    QComboBox *cbxTipo = nullptr, *edtTabelaRelacionada = nullptr, *edtChaveEstrangeira = nullptr,
              *edtChaveAuxiliar = nullptr, *edtDescEstrangeira = nullptr;
    QTabWidget *pgcRelacionamento = nullptr;
    QPlainTextEdit *edtLookupQuery = nullptr, *edtLookupQueryAuxiliar = nullptr;
    QPushButton *btnOk = nullptr;

    QChar Tipo() const;
    void DefinirTipo(QChar tipo);
    // "Valores assumidos": the list window over the field's list, kept when left with OK.
    void EditarValoresAssumidos();
    // The lookup queries not yet written, from the relation typed.
    void MontarConsultas();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Ajustar();
    void AoMudarDescricao(const QString &texto);
    void AoMudarLegenda(const QString &texto);
    void AoMudarTipo();
    void AtualizarMascara();
    // The columns of the related table offered by a relation combo, its text kept.
    void PreencherColunas(QComboBox *combo, bool chavePrimeiro);

    QString tabela_;
    bool novo_ = true, remover_ = false, doDicionario_ = false;
    // The texts the derived ones were made from: a text changed by hand no longer follows.
    QString descricaoAnterior_, legendaAnterior_;
    bool ajustando_ = false;
};

// "Edição de lista": a comma list edited one item a row. Insert adds a row, Ctrl+Delete removes
// one, a click on the title sorts (ascending, then alternately).
class TEdicaoLista : public QDialog {
    Q_OBJECT
public:
    TEdicaoLista(QWidget *dono, const QString &lista, const QStringList &escolhas, const QString &titulo);
    QString Lista() const;

    QTableWidget *grdSerie = nullptr;
    // Its size and position, in "EdTab.ini" of the user's settings folder.
    static QString ArquivoDaPosicao();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void done(int resultado) override;

private:
    void Ordenar();
    QStringList escolhas_;
    Qt::SortOrder ordem_ = Qt::DescendingOrder;
};

// The list window over `lista`; the text is replaced only when left with OK.
void EditarLista(QString &lista, const QStringList &escolhas, const QString &titulo);

// The field editor for a field of the table (administrators only); true when it was stored.
bool EditarCampoDaTabela(const QString &tabela, const QString &campo);
bool AlterarCampoAgregado(const QString &tabela, const QString &campo);
// A new field after the order given; true when it was stored.
bool IncluirCampoAgregado(const QString &tabela, int ultimaOrdem);
// The field editor in the remove mode; true when the definition was removed.
bool RemoverCampoAgregado(const QString &tabela, const QString &campo);
