#pragma once
#include <QChar>
#include <QDialog>
#include <QString>
#include <QStringList>

class QKeyEvent;
class QPushButton;
class QResizeEvent;
class QTableWidget;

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

// The series in `texto` edited in the dialog; true with the new text after OK.
bool EditarSerie(QString &texto, int maxElemento, int tamanhoMaximo, QChar separador = u',');

// The drop-down of a control bound to a field (ui::FieldLink) opens the dialog on the field's
// series instead of a list; after OK the field takes the new text (its dataset put in edit)
// and the control's text is selected. Always ends with the silent abort that stops the
// control's own drop-down; another control does nothing but that.
[[noreturn]] void EditarElementosDaSerie(QWidget *controle, int maxElemento, QChar separador = u',');
