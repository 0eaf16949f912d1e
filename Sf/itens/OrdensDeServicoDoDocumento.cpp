/*
 * Holds one replaceable opener for the service-order window and checks that no order the document
 * links is billed elsewhere. The opener sits in a single shared slot that one function fills and
 * another calls. The check gathers the orders from the editor's link rows, then locks and queries
 * each on the company connection, and throws at the first conflict.
 */
#include "Sf/itens/OrdensDeServicoDoDocumento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "mainwindow/servicos/ModoDoPedido.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QVariantList>

namespace sf {

namespace {

std::function<void(TEdicaoDocFinanceiro &)> &AberturaDasOrdensDeServico()
{
    // Built on the first call, so the setter may run before or after any other static is
    // initialised.
    static std::function<void(TEdicaoDocFinanceiro &)> abrir;
    return abrir;
}

}

void DefinirAbrirEdicaoDocFinanceirosOSs(std::function<void(TEdicaoDocFinanceiro &)> abrir)
{
    AberturaDasOrdensDeServico() = std::move(abrir);
}

void AbrirEdicaoDocFinanceirosOSs(TEdicaoDocFinanceiro &editor)
{
    if (!AberturaDasOrdensDeServico()) {
        AvisarJanelaAusente(QString::fromUtf8("Ordens de serviço abertas"));
        return;
    }
    AberturaDasOrdensDeServico()(editor);
}

void RecusarOrdensDeServicoJaVinculadas(TEdicaoDocFinanceiro &editor)
{
    db::Dataset *ligacoes = editor.Conjunto(QStringLiteral("qryDocrecos"));
    if (!ligacoes || !ligacoes->isActive() || ligacoes->isEmpty())
        return;
    QVariantList ordens;
    // The orders are copied out and the cursor put back before the first query, so a refusal
    // leaves the user's row current.
    const db::Bookmark marca = ligacoes->bookmark();
    for (ligacoes->first(); !ligacoes->eof(); ligacoes->next())
        if (!ligacoes->fieldByName(QStringLiteral("idOS")).isNull())
            ordens << ligacoes->fieldByName(QStringLiteral("idOS")).value();
    ligacoes->gotoBookmark(marca);
    const db::Field &numint = editor.TabelaEdicao.fieldByName(QStringLiteral("NUMINT"));
    // An unsaved document has no NUMINT; a null would make the inequality in the SQL true for no
    // row and hide every conflict, so 0 takes its place.
    const QVariant proprio = numint.isNull() ? QVariant(0) : numint.value();
    db::Connection &c = ModuloDados->Empresa;
    for (const QVariant &os : ordens) {
        // the lock makes another workstation linking the same order wait for this save
        db::Params trava;
        trava.add(db::Param(QStringLiteral("OS"))).setValue(os);
        c.execute(QStringLiteral("update OrdemServico set NumOS = NumOS where NumOS = :OS"), trava);
        db::Dataset outro(QStringLiteral("qryOSVinculada"));
        outro.setConnection(&c);
        outro.setLockType(db::LockType::ReadOnly);
        outro.setSql(QStringLiteral("select min(idDOCREC) from DOCRECos where idOS = :OS and idDOCREC <> :NUMINT"));
        outro.paramByName(QStringLiteral("OS")).setValue(os);
        outro.paramByName(QStringLiteral("NUMINT")).setValue(proprio);
        outro.open();
        // min returns one row even when nothing matches, so the null test is what tells that the
        // order is free.
        if (!outro.isEmpty() && !outro.field(0).isNull())
            throw EErro(QString::fromUtf8("A OS %1 já está vinculada ao documento %2.").arg(os.toString(), outro.field(0).asString()));
    }
}

}
