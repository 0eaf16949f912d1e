/*
 * Lets the operator type or pick a transfer's origin cost centre and carries over the category of
 * the matching line. Both controls end in edtCCOrigemChange, which reads the cost-centre lines
 * (qryDocpagcc) and writes to the transfer (qryDoctrf). The transfer must already be in edit when
 * that runs, so the list's handler opens and edits it first. Building the controls is deferred, so
 * callbacks check that the editor still exists.
 */
#include "Sf/editor/OrigemDaTransferencia.h"

#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Field.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace sf {

namespace {

// A missing column, a null and blanks all give an empty string, so callers need one test for "no
// value".
QString TextoDoCentro(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

db::Dataset *TransferenciaDoEditor(TEdicaoDocFinanceiro &e) { return e.Conjunto(QStringLiteral("qryDoctrf")); }
db::Dataset *CentrosDoEditor(TEdicaoDocFinanceiro &e) { return e.Conjunto(QStringLiteral("qryDocpagcc")); }

// The list follows the document's lines each time the operator opens it.
class ListaDeCentros : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<QStringList()> Centros;
    // Keeps the chosen text over the refill; if its line is gone, findText gives -1 and nothing
    // stays selected. Setting the index from code does not emit activated, so a refill never
    // writes to the transfer.
    void Atualizar()
    {
        const QString atual = currentText();
        clear();
        if (Centros)
            addItems(Centros());
        setCurrentIndex(findText(atual));
    }
    void showPopup() override
    {
        Atualizar();
        QComboBox::showPopup();
    }
};

} // namespace

// Walks the real data set, so the current line is bookmarked and restored and bound controls are
// held still meanwhile. Duplicates are judged after trimming but with case: "Adm" and "ADM" are
// both listed.
QStringList CentrosDeCustoDoDocumento(TEdicaoDocFinanceiro &e)
{
    QStringList r;
    db::Dataset *cc = CentrosDoEditor(e);
    if (!cc || !cc->isActive())
        return r;
    const db::Bookmark marca = cc->bookmark();
    cc->disableControls();
    for (cc->first(); !cc->eof(); cc->next())
        if (const QString c = TextoDoCentro(*cc, "CONTACC"); !c.isEmpty() && !r.contains(c))
            r << c;
    if (cc->bookmarkValid(marca))
        cc->gotoBookmark(marca);
    cc->enableControls();
    return r;
}

// Called for every edit of the text. Until the text equals some line's cost centre, apart from
// case, nothing changes, so a half-typed code is harmless. It also does nothing when the transfer
// is not in edit.
void edtCCOrigemChange(TEdicaoDocFinanceiro &e, const QString &centro)
{
    db::Dataset *trf = TransferenciaDoEditor(e);
    db::Dataset *cc = CentrosDoEditor(e);
    if (!trf || !trf->isEditing() || !cc || !cc->isActive() || centro.trimmed().isEmpty())
        return;
    // the line of that cost centre becomes the current one, as the list shows it
    if (TextoDoCentro(*cc, "CONTACC").compare(centro.trimmed(), Qt::CaseInsensitive) != 0
        && !cc->locate(QStringLiteral("CONTACC"), centro.trimmed(), int(db::LocateOption::CaseInsensitive)))
        return;
    // Read after the move, so it is the matched line's. If two lines share the centre and the
    // current one is among them, the test above kept it, and its category is the one used.
    const QString categoria = TextoDoCentro(*cc, "CONTAEV");
    if (!categoria.isEmpty())
        trf->fieldByName(QStringLiteral("contaev")).setValue(categoria);
}

namespace {

void MontarOrigem(TEdicaoDocFinanceiro &e, QWidget *pagina, QVBoxLayout *corpo, db::DataSource *fonte)
{
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    // Held by value in the callbacks, so the flag can still be read after the editor is gone. It
    // is tested before the guarded pointer.
    std::shared_ptr<const bool> vivo = e.Vivo();
    auto *linhas = new QFormLayout;
    auto *edt = new TDBEdicao(pagina, QStringLiteral("edtCCOrigem"), fonte, QStringLiteral("contacc"));
    auto *cbx = new ListaDeCentros(pagina);
    cbx->setObjectName(QStringLiteral("cbxCCOrigem"));
    auto *rotulo = new QLabel(QStringLiteral("Centro de custo origem"), pagina);
    rotulo->setObjectName(QStringLiteral("lblCCOrigem"));
    linhas->addRow(rotulo, edt);
    linhas->addRow(new QLabel(QStringLiteral("Centros de custo do documento:"), pagina), cbx);
    corpo->insertLayout(0, linhas);

    cbx->Centros = [editor, vivo] { return *vivo && editor ? CentrosDeCustoDoDocumento(*editor) : QStringList(); };
    // textEdited comes from typing and not from text set by code, so showing a stored origin does
    // not rewrite the category.
    QObject::connect(edt, &QLineEdit::textEdited, &e, [editor, vivo](const QString &texto) {
        if (*vivo && editor)
            ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::edtCCOrigemChange"), [&] { edtCCOrigemChange(*editor, texto); });
    });
    QObject::connect(cbx, &QComboBox::activated, &e, [editor, vivo, cbx](int indice) {
        if (!*vivo || !editor || indice < 0)
            return;
        ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::edtCCOrigemChange"), [&] {
            db::Dataset *t = TransferenciaDoEditor(*editor);
            if (!t)
                return;
            // The order matters: open, edit, write the origin, then look for the category, because
            // edtCCOrigemChange returns at once unless the transfer is in edit. It is called
            // directly since writing the field is not typing and would not trigger the edit's
            // handler.
            if (!t->isActive())
                t->open();
            // an empty transfer starts its row
            if (!t->isEditing())
                t->edit();
            const QString centro = cbx->itemText(indice);
            t->fieldByName(QStringLiteral("contacc")).setValue(centro);
            edtCCOrigemChange(*editor, centro);
        });
    });
}

} // namespace

// Needs the tab and a source for the transfer; an editor lacking either gets no controls.
void MontarOrigemDaTransferencia(TEdicaoDocFinanceiro &e)
{
    QWidget *pagina = e.tbsTransferencia;
    db::Dataset *trf = TransferenciaDoEditor(e);
    db::DataSource *fonte = trf ? e.FonteDoConjunto(QStringLiteral("qryDoctrf")) : nullptr;
    if (!pagina || !fonte)
        return;
    auto *corpo = qobject_cast<QVBoxLayout *>(pagina->layout());
    if (!corpo)
        corpo = new QVBoxLayout(pagina);
    // made with the rest of the tab, above what it holds whichever is made first
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    // Guards the page as well as the editor. The layout is captured as a plain pointer but belongs
    // to the page, so a live page means a live layout.
    QPointer<QWidget> alvo(pagina);
    // These names must match the object names given in MontarOrigem, as they stand for controls
    // that do not exist yet.
    e.AdiarConteudoDaPagina(pagina, {QStringLiteral("edtCCOrigem"), QStringLiteral("cbxCCOrigem"), QStringLiteral("lblCCOrigem")},
                            [editor, alvo, corpo, fonte] {
                                if (editor && alvo)
                                    MontarOrigem(*editor, alvo, corpo, fonte);
                            });
}

} // namespace sf
