#pragma once
#include <QChar>
#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QKeyEvent;
class QPushButton;
class QResizeEvent;
class QTableWidget;
namespace db {
class Dataset;
}

// A series: a list of values kept in one text column, elements joined by the separator. An
// element with a blank, a control character, a double quote or the separator goes in double
// quotes (those inside doubled); one empty element alone is written as two double quotes.
// The database's EstaContidoNaSerie reads the same form.
QString EscreverSerie(const QStringList &elementos, QChar separador = u',');
QStringList LerSerie(const QString &texto, QChar separador = u',');

// "Elementos da série": one element per row of a 99-row grid. OK checks the limits (an
// element's length, the whole series' length, each 0 for none) and stays open on a failure;
// Enter confirms at once without checking.
class TEdicaoSerie : public QDialog {
    Q_OBJECT
public:
    static constexpr int Linhas = 99;

    explicit TEdicaoSerie(QWidget *dono = nullptr);

    QTableWidget *grdSerie;
    QPushButton *btnOk, *btnCancelar;

    void DefinirLimites(int maxElemento, int tamanhoMaximo);
    void DefinirElementos(const QStringList &elementos);
    // The rows as elements, trailing empty rows dropped; empty rows between stay.
    QStringList Elementos() const;
    // Raises with the operator's message when a limit is passed.
    void ValidarSerie() const;
    void btnOkClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    int maxElemento_ = 0;
    int tamanhoMaximo_ = 0;
};

// "Elementos da série" over a set of allowed values (the first column of a dataset, read from
// its first row to its last): one element a row, each chosen from a list that takes nothing
// else; Insert adds a row, Ctrl+Delete removes the current one. OK and Enter in the grid check
// the series' length (0 for no limit) and stay open on a failure; Esc cancels.
class TEdicaoSeriePreDefinida : public QDialog {
    Q_OBJECT
public:
    explicit TEdicaoSeriePreDefinida(QWidget *dono = nullptr);

    QTableWidget *grdSerie;
    QPushButton *btnOk, *btnCancelar;

    void DefinirOpcoes(const QStringList &opcoes);
    QStringList Opcoes() const { return opcoes_; }
    void DefinirLimite(int tamanhoMaximo) { tamanhoMaximo_ = tamanhoMaximo; }
    void DefinirElementos(const QStringList &elementos);
    void AdicionarLinha();
    void RemoverLinha();
    // The rows' trimmed values, trailing empty ones dropped.
    QStringList Elementos() const;
    void ValidarSerie() const;
    void btnOkClick();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QComboBox *celula(int linha) const;
    QStringList opcoes_;
    int tamanhoMaximo_ = 0;
};

// The series in `texto` edited in the dialog; true with the new text after OK.
bool EditarSerie(QString &texto, int maxElemento, int tamanhoMaximo, QChar separador = u',');

// The same over the allowed values of the first column of `opcoes` (opened when closed).
bool EditarSeriePreDefinida(QString &texto, db::Dataset &opcoes, int tamanhoMaximo, QChar separador = u',');

// The drop-down of a control bound to a field (ui::FieldLink) opens the dialog on the field's
// series instead of a list; after OK the field takes the new text (its dataset put in edit)
// and the control's text is selected. Always ends with the silent abort that stops the
// control's own drop-down; another control does nothing but that.
[[noreturn]] void EditarElementosDaSerie(QWidget *controle, int maxElemento, QChar separador = u',');
[[noreturn]] void EditarElementosDaSeriePreDefinida(QWidget *controle, db::Dataset &opcoes, QChar separador = u',');
