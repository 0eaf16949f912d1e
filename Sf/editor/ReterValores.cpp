/*
 * Keeps the issue date, due date or value of one document and offers it when the same field is
 * entered empty in the next. LigarReter builds the menu and hooks the controls; ipmReterClick
 * flips a switch and takes the first value. The exit handlers then refresh the due date and the
 * value, and the enter handlers write them into an empty field. The state they share is a child
 * object of the editor, reached through Retidos.
 */
#include "Sf/editor/ReterValores.h"

#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <cmath>

namespace sf {

namespace {

// Amounts are doubles, so "nothing kept" is a distance from zero and not an exact comparison:
// 0.0000003 counts as nothing, 0.01 is kept.
constexpr double kToleranciaDoValorRetido = 0.0000004;

// Holds the switches as a child of the editor, which deletes it. The class has no Q_OBJECT, so
// findChild tells it from other children by its object name; no other direct child may use that
// name.
class EstadoDoReter : public QObject {
public:
    explicit EstadoDoReter(QObject *dono) : QObject(dono) { setObjectName(QStringLiteral("EstadoDoReter")); }
    ValoresRetidos Valores;
};

// Looked up afresh at each use, because the dataset may be closed between events. Callers must
// expect null.
db::Field *CampoRetido(TEdicaoDocFinanceiro &e, const char *nome)
{
    return e.TabelaEdicao.isActive() ? e.TabelaEdicao.findField(QString::fromLatin1(nome)) : nullptr;
}

bool CampoRetidoVazio(const db::Field *f) { return !f || f->isNull() || f->asString().trimmed().isEmpty(); }

// An empty field gives an invalid date, which DataRetidaAoEntrar reads as nothing kept.
QDate DataDoCampoRetido(const db::Field *f) { return CampoRetidoVazio(f) ? QDate() : f->value().toDate(); }

void PorNoCampoRetido(TEdicaoDocFinanceiro &e, db::Field &f, const QVariant &v)
{
    // The dataset must be in edit state before the write; an edit already under way is left as it
    // is.
    if (!e.TabelaEdicao.isEditing())
        e.TabelaEdicao.edit();
    f.setValue(v);
}

} // namespace

std::optional<QDate> DataRetidaAoEntrar(bool reter, const QDate &retida, bool campoVazio)
{
    if (!reter || !campoVazio || !retida.isValid())
        return std::nullopt;
    return retida;
}

std::optional<double> ValorRetidoAoEntrar(bool reter, double retido, bool campoVazio)
{
    // The absolute value lets negative amounts be kept. Written as a negated "greater than", the
    // test also refuses NaN.
    if (!reter || !campoVazio || !(std::abs(retido) > kToleranciaDoValorRetido))
        return std::nullopt;
    return retido;
}

ValoresRetidos &Retidos(TEdicaoDocFinanceiro &e)
{
    auto *s = e.findChild<EstadoDoReter *>(QStringLiteral("EstadoDoReter"), Qt::FindDirectChildrenOnly);
    // Created on first use, so any caller may come first. The reference holds as long as the
    // editor lives.
    return (s ? s : new EstadoDoReter(&e))->Valores;
}

void ipmReterClick(TEdicaoDocFinanceiro &e, QWidget *foco)
{
    ValoresRetidos &r = Retidos(e);
    // The null test matters because the editor's control pointers can be null too: without it, no
    // focus would match a missing control.
    if (foco && foco == e.edtDataemi) {
        r.ReterDataemi = !r.ReterDataemi;
        // Switching on an empty field keeps an invalid date, so nothing is offered yet. Switching
        // off leaves the kept date in place, unused while the switch is off.
        if (r.ReterDataemi)
            r.DataemiRetida = DataDoCampoRetido(CampoRetido(e, "DATAEMI"));
    } else if (foco && foco == e.edtDatavenc) {
        r.ReterDatavenc = !r.ReterDatavenc;
        if (r.ReterDatavenc)
            r.DatavencRetida = DataDoCampoRetido(CampoRetido(e, "DATAVENC"));
    } else if (foco && foco == e.edtValorlcto) {
        r.ReterValor = !r.ReterValor;
        if (r.ReterValor) {
            const db::Field *f = CampoRetido(e, "VALORLCTO");
            r.ValorRetido = CampoRetidoVazio(f) ? 0.0 : f->asFloat();
        }
    }
}

QDate VencimentoDaPrimeiraParcela(TEdicaoDocFinanceiro &e, const QDate &calculado)
{
    const ValoresRetidos &r = Retidos(e);
    return r.ReterDatavenc && r.DatavencRetida.isValid() ? r.DatavencRetida : calculado;
}

void LigarReter(TEdicaoDocFinanceiro &e, bool noValor)
{
    auto *menu = new QMenu(&e);
    menu->setObjectName(QStringLiteral("ppmReter"));
    auto *item = menu->addAction(QStringLiteral("Reter"));
    item->setObjectName(QStringLiteral("ipmReter"));
    item->setCheckable(true);
    // The handlers can hold a pointer to an editor that is already destroyed; QPointer turns null
    // then, and each handler tests it first.
    QPointer<TEdicaoDocFinanceiro> editor(&e);
    // the popup opens on the control that has the focus: its switch is the item's check
    QObject::connect(menu, &QMenu::aboutToShow, menu, [editor, item] {
        if (!editor)
            return;
        const ValoresRetidos &r = Retidos(*editor);
        QWidget *foco = editor->focusWidget();
        if (foco == editor->edtDataemi)
            item->setChecked(r.ReterDataemi);
        else if (foco == editor->edtDatavenc)
            item->setChecked(r.ReterDatavenc);
        else if (foco == editor->edtValorlcto)
            item->setChecked(r.ReterValor);
    });
    // The action's own check mark is not the state: the click handler flips the switch in Retidos,
    // and the mark is set from there when the menu next opens.
    QObject::connect(item, &QAction::triggered, &e, Protegido(&e, QStringLiteral("TEdicaoDocFinanceiro::ipmReterClick"), [editor] {
                         if (editor)
                             ipmReterClick(*editor, editor->focusWidget());
                     }));
    // One menu serves both dates. The issue date gets no enter or exit handler in this function.
    for (TDBDataHora *data : {e.edtDataemi, e.edtDatavenc})
        if (data)
            data->DefinirPopupMenu(menu);

    if (TDBDataHora *vencimento = e.edtDatavenc) {
        vencimento->OnEnter.chain([editor](QObject *) {
            if (!editor)
                return;
            ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::edtDatavencEnter"), [editor] {
                db::Field *f = CampoRetido(*editor, "DATAVENC");
                const ValoresRetidos &r = Retidos(*editor);
                if (f)
                    if (const auto d = DataRetidaAoEntrar(r.ReterDatavenc, r.DatavencRetida, CampoRetidoVazio(f)))
                        PorNoCampoRetido(*editor, *f, *d);
            });
        });
        vencimento->OnExit.chain([editor](QObject *) {
            if (!editor)
                return;
            ValoresRetidos &r = Retidos(*editor);
            // Leaving the field empty keeps an invalid date, so the next document is offered
            // nothing.
            if (r.ReterDatavenc)
                r.DatavencRetida = DataDoCampoRetido(CampoRetido(*editor, "DATAVENC"));
        });
    }
    // Kinds that do not keep the value stop here, with the menu on the dates alone.
    if (!noValor || !e.edtValorlcto)
        return;
    // the box's own "Reter valor" keeps text; the editor keeps the amount instead
    e.edtValorlcto->ReterValor = false;
    e.edtValorlcto->DefinirPopupMenu(menu);
    e.edtValorlcto->OnEnter.chain([editor](QObject *) {
        if (!editor)
            return;
        ExecutarProtegido(editor, QStringLiteral("TEdicaoDocFinanceiro::edtValorlctoEnter"), [editor] {
            db::Field *f = CampoRetido(*editor, "VALORLCTO");
            const ValoresRetidos &r = Retidos(*editor);
            // Only a null field counts as empty here, so a 0 already in the record is not
            // overwritten. With 150.00 kept and the switch on, a null field becomes 150.00.
            if (f)
                if (const auto v = ValorRetidoAoEntrar(r.ReterValor, r.ValorRetido, !f || f->isNull()))
                    PorNoCampoRetido(*editor, *f, *v);
        });
    });
    e.edtValorlcto->OnExit.chain([editor](QObject *) {
        if (!editor)
            return;
        ValoresRetidos &r = Retidos(*editor);
        if (r.ReterValor) {
            const db::Field *f = CampoRetido(*editor, "VALORLCTO");
            // An empty field is kept as 0.0, which falls within the tolerance and so offers
            // nothing on the next entry.
            r.ValorRetido = CampoRetidoVazio(f) ? 0.0 : f->asFloat();
        }
    });
}

} // namespace sf
