/*
 * Connects the financial document editor to a few small reactions that depend on the current row.
 * RegistrarManipuladoresAvulsos links the row handlers to dataset events and stores the two field
 * handlers in the editor's Manipuladores. Each handler takes the editor as an argument and rereads
 * what it needs, so nothing is cached between calls except the grid's original edit triggers, held
 * as a property on the grid itself.
 */
#include "Sf/impostos/AvulsosDoDocumento.h"

#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Sf/impostos/ConstantesFiscais.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

#include <QLabel>
#include <QPointer>

namespace sf {

void DocfinindFinalChange(TEdicaoDocFinanceiro &e)
{
    if (e.Receber())
        e.AjustarTela();
}

void qryDocfinitNUMREFValidate(TEdicaoDocFinanceiro &e, db::Field &campo)
{
    // Programmatic filling, an emptied product and a missing query module all skip the check
    // instead of failing.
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
    // Saved once only: on a later call the grid may already hold NoEditTriggers, and saving that
    // would lock it for good.
    if (!grade->property(gatilhos).isValid())
        grade->setProperty(gatilhos, int(grade->editTriggers()));
    // A closed or empty dataset short-circuits before the field is read and counts as no discount,
    // so the grid gets its own triggers back.
    const bool desconto = parcelas->isActive() && !parcelas->isEmpty()
                          && parcelas->fieldByName(QStringLiteral("Sitpgto")).asString().trimmed().toUpper() == u"R";
    grade->setEditTriggers(desconto ? QAbstractItemView::NoEditTriggers
                                    : QAbstractItemView::EditTriggers(grade->property(gatilhos).toInt()));
}

void DocrecAfterScroll(TEdicaoDocFinanceiro &e)
{
    if (!e.Receber())
        return;
    const int tipo = e.TipoDocumento();
    db::Dataset &m = e.TabelaEdicao;
    // Gives null for a closed dataset as well as for an absent column, so callers test the pointer
    // before reading.
    const auto coluna = [&m](const char *nome) -> const db::Field * {
        return m.isActive() ? m.findField(QString::fromLatin1(nome)) : nullptr;
    };
    const db::Field *cfop = coluna("CODFIS");
    // Kind 28 with CFOP 5929 enables the coupon edits; kind 14 with the same CFOP, or option 31
    // off, disables them.
    const bool cupom = PersonalizacaoCliente(31) && (tipo == 28 || tipo == 30) && cfop
                       && CFOPsDeCupom.Contem(cfop->asString().trimmed());
    for (QWidget *w : {static_cast<QWidget *>(e.edtCupomVinculado), e.FilhoPeloNome(QStringLiteral("edtEmissaoCupomVinculado"))})
        if (w)
            w->setEnabled(cupom);
    if (PersonalizacaoCliente(32) && tipo == 30) {
        const db::Field *numint = coluna("NUMINT");
        // Without a NUMINT column the row counts as not saved yet, as it does with zero or a
        // negative number.
        const bool novo = !numint || numint->asInteger() <= 0;
        for (const char *nome : {"lblImportaOrcamento", "lblImportarOrcamento"})
            if (auto *ligacao = e.findChild<QLabel *>(QString::fromLatin1(nome)))
                ligacao->setEnabled(novo);
    }
}

void RegistrarManipuladoresAvulsos(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    if (e.Receber()) {
        // The dataset events hold a guarded pointer, which turns null when the editor is
        // destroyed, so a late event does nothing.
        QPointer<TEdicaoDocFinanceiro> vivo(&e);
        const auto rolou = [vivo](db::Dataset &) {
            if (vivo)
                DocrecAfterScroll(*vivo);
        };
        for (db::Event<db::Dataset &> *evento : {&e.TabelaEdicao.afterScroll, &e.TabelaEdicao.afterOpen, &e.TabelaEdicao.afterInsert,
                                                 &e.TabelaEdicao.afterPost})
            evento->chain(rolou);
        // Run once now, so the controls match the current row before any event fires.
        DocrecAfterScroll(e);
    }
    if (db::Dataset *parcelas = e.Receber() ? e.Conjunto(QStringLiteral("qryDocrecvc")) : nullptr) {
        QPointer<TEdicaoDocFinanceiro> vivo(&e);
        const auto rolou = [vivo](db::Dataset &) {
            if (vivo)
                qryDocrecvcAfterScroll(*vivo);
        };
        parcelas->afterScroll.chain(rolou);
        parcelas->afterOpen.chain(rolou);
    }
    // Set for payables too, since DocfinindFinalChange tests the side itself.
    e.Manipuladores.DocfinindFinalChange = [editor](db::Field &) { DocfinindFinalChange(*editor); };
    e.Manipuladores.qryDocfinitNUMREFValidate = [editor](db::Field &f) { qryDocfinitNUMREFValidate(*editor, f); };
}

} // namespace sf
