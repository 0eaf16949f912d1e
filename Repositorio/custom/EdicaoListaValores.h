#pragma once
#include "Repositorio/core/ParametrosDaRotina.h" // SepararLinhasDeParametros
#include "Repositorio/custom/ListaDeParametros.h"
#include "Repositorio/custom/ModeloDeParametros.h"
#include "platform/settings/FormStorage.h"
#include "platform/ui/Placement.h"

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QListWidget;
class QPushButton;
class QToolButton;
namespace settings {
class RegistryStorage;
}
namespace ui {
class InspectorGrid;
class InspectorLine;
}

// A parameter list is the comma text of name=value entries. The value of an entry marked
// "<Lista de X>" is a table in one text: rows separated by "|", the columns of a row (in the
// order of the entries of X's template) by "~"; it cannot hold a double quote.

// Edits the list in `texto` against `modelo` in "Edição de campo com lista". After OK the text
// is the edited list and the result true; after Cancelar the text is left as it was. With
// `omitirPadroes`, entries left at their first choice, and blank ones, are not written.
bool EditarListaDeValores(QString &texto, const TModeloDeParametros &modelo, const QString &titulo,
                          bool omitirPadroes);

// Edits `linhas`, rows of the template kind `tipo`, in "Itens". The rows are changed as the
// operator works, Cancelar or not: keep them only when the result is true.
bool EditarListaDeItens(QStringList &linhas, const QString &tipo);

// The list dialogs' common part: their placement kept under the selected system and company
// database, restored when shown (centred on the owner the first time) and saved when closed;
// Escape is Cancel.
class TDialogoDeLista : public QDialog {
    Q_OBJECT
public:
    explicit TDialogoDeLista(QWidget *dono);
    ~TDialogoDeLista() override;

    settings::FormStorage Memoria;
    ui::FormPlacement Posicionamento;

    void reject() override;

protected:
    // Once the dialog has its name.
    void ConfigurarPosicionamento();
    void showEvent(QShowEvent *event) override;
    void done(int resultado) override;

private:
    std::shared_ptr<settings::RegistryStorage> registro_;
};

// One parameter list against its template: one inspector line per template entry.
class TEdicaoListaValores : public TDialogoDeLista {
    Q_OBJECT
public:
    explicit TEdicaoListaValores(QWidget *dono = nullptr);
    ~TEdicaoListaValores() override;

    void Preparar(const QString &texto, const TModeloDeParametros &modelo, const QString &titulo,
                  bool omitirPadroes);
    // The entries of the template, in its order, with the trimmed texts of their lines.
    QString ObterResultado() const;

    // Checks the current line and then every other; the first that fails becomes current,
    // with its message. "<Nome>" lines take their identifier form.
    bool ValidarItens();

    ui::InspectorGrid *edtDataInspector = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // The line the operator leaves is checked once the new one is current.
    void edtDataInspectorAfterSelectCell();
    void OnItemEditButtonClick(ui::InspectorLine &item);
    void btnOkClick();
    // False, with the message shown, when the line's text breaks its marker.
    bool ValidarItem(int indice);

    TModeloDeParametros modelo_;
    std::vector<QString> marcadores_;
    bool omitirPadroes_ = false;
    int ultimoItem_ = -1;
};

// The rows of a nested list, shown by their first column.
class TEdicaoListaItens : public TDialogoDeLista {
    Q_OBJECT
public:
    explicit TEdicaoListaItens(QWidget *dono = nullptr);
    ~TEdicaoListaItens() override;

    // The window works on `linhas` itself, which must outlive it.
    void Preparar(QStringList &linhas, const QString &tipo);
    void MostrarItens();

    void btnAdicionarClick();
    void btnRemoverClick();
    void lstItensDblClick();
    // Over a line of the list (viewport coordinates) a drag may drop; a drop there moves the
    // selected line, and its row, to that line's place.
    bool lstItensDragOver(const QPoint &posicao) const;
    void lstItensDragDrop(const QPoint &posicao);

    QToolButton *btnAdicionar = nullptr;
    QToolButton *btnRemover = nullptr;
    QListWidget *lstItens = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;
protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QStringList *linhas_ = nullptr;
    TModeloDeParametros modelo_;
};
