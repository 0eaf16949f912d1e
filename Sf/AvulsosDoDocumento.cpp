/*
 * Connects the editor's field and dataset events to handlers that adjust the screen, check the
 * product and lock the instalment grid. RegistrarManipuladoresAvulsos installs them; the
 * instalment hooks go in only when Receber() is true and qryDocrecvc exists.
 */
#include "Sf/AvulsosDoDocumento.h"

#include "Sf/EdicaoDocFinanceiro.h"
#include "Repositorio/forms/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QPointer>

namespace sf {

void DocfinindFinalChange(TEdicaoDocFinanceiro &e)
{
    if (e.Receber())
        e.AjustarTela();
}

void qryDocfinitNUMREFValidate(TEdicaoDocFinanceiro &e, db::Field &campo)
{
    if (!e.Interativo || campo.isNull() || !MDConsultas)
        return;
    MDConsultas->VerificarProdutoAtivo(campo.asInteger());
}

void qryDocrecvcAfterScroll(TEdicaoDocFinanceiro &e)
{
    TGradeEdicao *grade = e.dbgVencimentos;
    db::Dataset *parcelas = e.Conjunto(QStringLiteral("qryDocrecvc"));
    if (!grade || !parcelas)
        return;
    // The grid's own triggers, kept the first time to give them back.
    const char *gatilhos = "GatilhosDeEdicaoDasParcelas";
    // A later call may find the triggers already at NoEditTriggers, so saving them again would
    // lose the originals.
    if (!grade->property(gatilhos).isValid())
        grade->setProperty(gatilhos, int(grade->editTriggers()));
    // The current row decides for the whole grid; a closed or empty dataset leaves it editable,
    // and its field is not read.
    const bool desconto = parcelas->isActive() && !parcelas->isEmpty()
                          && parcelas->fieldByName(QStringLiteral("Sitpgto")).asString().trimmed().toUpper() == u"R";
    grade->setEditTriggers(desconto ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::EditTriggers(grade->property(gatilhos).toInt()));
}

void RegistrarManipuladoresAvulsos(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    if (db::Dataset *parcelas = e.Receber() ? e.Conjunto(QStringLiteral("qryDocrecvc")) : nullptr) {
        // The dataset's callbacks hold the editor weakly and do nothing once it is gone.
        QPointer<TEdicaoDocFinanceiro> vivo(&e);
        const auto rolou = [vivo](db::Dataset &) {
            if (vivo)
                qryDocrecvcAfterScroll(*vivo);
        };
        parcelas->afterScroll.chain(rolou);
        parcelas->afterOpen.chain(rolou);
    }
    // These two capture a plain pointer and are stored in the editor itself; a copy of them must
    // not outlive it.
    e.Manipuladores.DocfinindFinalChange = [editor](db::Field &) { DocfinindFinalChange(*editor); };
    e.Manipuladores.qryDocfinitNUMREFValidate = [editor](db::Field &f) { qryDocfinitNUMREFValidate(*editor, f); };
}

} // namespace sf
