/*
 * Suggests stored descriptions while the history box is typed into. LigarSugestoesDeHistorico
 * comes first: it creates the key filter as a child of the editor and connects the box's
 * textChanged to edtHistoricoChange, which queries LCBA3, refills the list and shows or hides it.
 * The list is created on first need as a sibling of the box and found again by object name, so no
 * pointer to it is kept. Keys, loss of focus and double clicks then lead to
 * SelecionarHistoricoDaLista or simply hide the list.
 */
#include "Sf/editor/HistoricosDoEditor.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "platform/db/Field.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>

#include <memory>

namespace sf {

namespace {

// Creation and lookup must share this name; with a mismatch ListaDeHistoricos would find nothing
// and every change would create another list.
constexpr const char *NomeDaLista = "ListaDeHistoricos";

void EsconderLista(TEdicaoDocFinanceiro &e, bool focarHistorico)
{
    if (QListWidget *l = ListaDeHistoricos(e))
        l->hide();
    if (focarHistorico && e.edtHistorico)
        e.edtHistorico->setFocus();
}

// The keys of the box and of the list: Down into the list, Enter takes, Escape closes.
class TeclasDoHistorico : public QObject {
public:
    // The editor owns the filter. The life flag is held through a shared pointer, so it can still
    // be read while the editor is being torn down.
    explicit TeclasDoHistorico(TEdicaoDocFinanceiro &e) : QObject(&e), editor_(&e), vivo_(e.Vivo())
    {
        setObjectName(QStringLiteral("TeclasDoHistorico"));
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        const QEvent::Type tipo = evento->type();
        // the window being destroyed sends its last events to controls already gone
        if ((tipo != QEvent::KeyPress && tipo != QEvent::FocusOut) || !*vivo_)
            return false;
        TEdicaoDocFinanceiro *e = editor_;
        QListWidget *lista = e ? ListaDeHistoricos(*e) : nullptr;
        // With the list hidden every key passes through, so Escape, Enter and Down keep their
        // usual meaning in the box.
        if (!e || !lista || !lista->isVisible())
            return false;
        if (evento->type() == QEvent::KeyPress) {
            const int tecla = static_cast<QKeyEvent *>(evento)->key();
            if (tecla == Qt::Key_Escape) {
                EsconderLista(*e, true);
                return true;
            }
            // Down is taken only from the box and only with entries present, so row 0 exists.
            // Inside the list it moves the selection as usual.
            if (objeto == e->edtHistorico && tecla == Qt::Key_Down && lista->count() > 0) {
                lista->setCurrentRow(0);
                lista->setFocus();
                return true;
            }
            if (objeto == lista && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
                ExecutarProtegido(e, QStringLiteral("TEdicaoDocFinanceiro::SelecionarHistoricoDaLista"),
                                  [e] { SelecionarHistoricoDaLista(*e); });
                return true;
            }
        } else if (evento->type() == QEvent::FocusOut && objeto == lista) {
            // The event is not consumed, so the list still does its own focus handling.
            lista->hide();
        }
        return false;
    }

private:
    QPointer<TEdicaoDocFinanceiro> editor_;
    std::shared_ptr<const bool> vivo_;
};

// The list shares the box's parent, so the box's x and y can be used directly to place it. The key
// filter is looked up by name and must already exist, or the list would not react to Enter and
// Escape.
QListWidget *CriarLista(TEdicaoDocFinanceiro &e)
{
    TDBEdicao *h = e.edtHistorico;
    auto *lista = new QListWidget(h->parentWidget());
    lista->setObjectName(QString::fromLatin1(NomeDaLista));
    lista->hide();
    if (QObject *teclas = e.findChild<QObject *>(QStringLiteral("TeclasDoHistorico"), Qt::FindDirectChildrenOnly))
        lista->installEventFilter(teclas);
    TEdicaoDocFinanceiro *editor = &e;
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &e, [editor] {
        ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::lbxHistoricoDblClick"),
                          [editor] { SelecionarHistoricoDaLista(*editor); });
    });
    return lista;
}

} // namespace

// Typing alu searches for %alu%. An empty text gives %%, which matches every description that is
// not null; MostrarSugestoes then keeps the list hidden.
QStringList HistoricosPadrao(const QString &texto)
{
    QStringList r;
    if (!ModuloDados)
        return r;
    db::Dataset d(QStringLiteral("qryHistorico"));
    d.setConnection(&ModuloDados->Empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select A03_DESHST from LCBA3 where A03_DESHST like :TEXTO order by A03_DESHST"));
    d.paramByName(QStringLiteral("TEXTO")).setValue(u'%' + texto + u'%');
    d.open();
    for (d.first(); !d.eof(); d.next())
        r << d.field(0).asString();
    return r;
}

bool MostrarSugestoes(const QStringList &entradas, const QString &texto)
{
    // The comparison is case-sensitive: a single entry ALUGUEL is hidden for the text ALUGUEL but
    // shown for aluguel.
    return !entradas.isEmpty() && !texto.isEmpty() && !(entradas.size() == 1 && entradas.first() == texto);
}

QListWidget *ListaDeHistoricos(const TEdicaoDocFinanceiro &e)
{
    if (!e.edtHistorico || !e.edtHistorico->parentWidget())
        return nullptr;
    return e.edtHistorico->parentWidget()->findChild<QListWidget *>(QString::fromLatin1(NomeDaLista),
                                                                    Qt::FindDirectChildrenOnly);
}

void edtHistoricoChange(TEdicaoDocFinanceiro &e)
{
    TDBEdicao *h = e.edtHistorico;
    // a record loaded or shown changes the box without a list
    if (!h || !e.TabelaEdicao.isActive() || !e.TabelaEdicao.isEditing())
        return;
    QListWidget *lista = ListaDeHistoricos(e);
    if (!lista)
        lista = CriarLista(e);
    lista->clear();
    const QString texto = h->text();
    const QStringList entradas = HistoricosPadrao(texto);
    lista->addItems(entradas);
    if (!MostrarSugestoes(entradas, texto)) {
        lista->hide();
        return;
    }
    // Each entry gets 18 pixels plus 6 in all: 3 entries give 60, and 8 or more stay at 150 and
    // scroll.
    lista->setGeometry(h->x(), h->y() + h->height(), h->width(), qMin(8, int(entradas.size())) * 18 + 6);
    lista->raise();
    lista->show();
}

void SelecionarHistoricoDaLista(TEdicaoDocFinanceiro &e)
{
    QListWidget *lista = ListaDeHistoricos(e);
    if (!lista)
        return;
    const QListWidgetItem *item = lista->currentItem();
    // The text is copied before the field is written: if that write changes the box,
    // edtHistoricoChange clears the list and deletes the item.
    const QString escolhido = item ? item->text() : QString();
    if (item) {
        if (!e.TabelaEdicao.isEditing())
            e.TabelaEdicao.edit();
        e.TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).setValue(escolhido);
    }
    // Hiding comes last, so a list shown again by the field write is closed too. Without a current
    // item this is all that happens.
    EsconderLista(e, true);
}

void LigarSugestoesDeHistorico(TEdicaoDocFinanceiro &e)
{
    TDBEdicao *h = e.edtHistorico;
    if (!h)
        return;
    auto *teclas = new TeclasDoHistorico(e);
    h->installEventFilter(teclas);
    TEdicaoDocFinanceiro *editor = &e;
    QObject::connect(h, &QLineEdit::textChanged, &e, [editor] {
        ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::edtHistoricoChange"), [editor] { edtHistoricoChange(*editor); });
    });
}

} // namespace sf
