#pragma once
#include <QFrame>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QToolButton;

// A frame that splits a set of texts between two lists: the left one holds what is chosen,
// the right one what is available. The owning dialog fills both before showing it and, once
// it closed with OK, reads the left list in its order (texts, and the objects it stored in
// each item's PapelObjeto). It also carries the dialog's "OK" and "Cancelar".
class TDuplaLista : public QFrame {
    Q_OBJECT
public:
    explicit TDuplaLista(QWidget *dono = nullptr);

    // The role of an item's object; moves carry it with the text.
    static constexpr int PapelObjeto = Qt::UserRole;

    void Ajustar();
    void btnDireitaClick();
    void btnEsquerdaClick();
    void btnTodosDireitaClick();
    void btnTodosEsquerdaClick();

    static int ObterSelecionado(const QListWidget *lista);
    // From the last item to the first, so several selected items reach the end of `destino`
    // in reverse order.
    static void MoverSelecionados(QListWidget *origem, QListWidget *destino);
    void SelecionarItem(QListWidget *lista, int posicao);
    // With `sempre` false, a text the other list already holds is not added.
    void AdicionarAEsquerda(const QString &texto, bool sempre);
    void AdicionarADireita(const QString &texto, bool sempre);
    static bool ContemTexto(const QListWidget *lista, const QString &texto);

    // A drop on `lista` at `ponto` (in its viewport) of a drag that began in `origem`: within
    // the same list the dragged item moves to the place of the item under the point; drops
    // from elsewhere or off the items do nothing. True when an item moved.
    bool ListaDragDrop(QListWidget *lista, QObject *origem, const QPoint &ponto);
    // The right button adds the item under the point to the selection.
    void ListaMouseDown(QListWidget *lista, Qt::MouseButton botao, const QPoint &ponto);

    // The texts of the left list in their order.
    QStringList TextosDaEsquerda() const;

    QFrame *Painel = nullptr;
    QLabel *lblEsquerda = nullptr;
    QListWidget *lbxEsquerda = nullptr;
    QLabel *lblDireita = nullptr;
    QListWidget *lbxDireita = nullptr;
    QToolButton *btnDireita = nullptr;
    QToolButton *btnTodosDireita = nullptr;
    QToolButton *btnEsquerda = nullptr;
    QToolButton *btnTodosEsquerda = nullptr;
    QFrame *Panel1 = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FrameResize();
    void Fechar(int resultado);
};
