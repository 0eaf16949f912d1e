/*
 * Looks for older open requisitions that an exit would overtake and asks for an authoriser before
 * letting it through. VerificarPrioridadeDeRequisicao gathers the requisition links of the
 * editor's items, RequisicoesComPrioridade queries each one, and a hit leads to the prompt
 * function held by pedido(). The outcome is an empty list when nothing is in the way, log lines
 * when a manager authorised, or an exception. The prompt function is shared by the whole process,
 * so a replacement stays until another is set.
 */
#include "CM/requisicoes/PrioridadeDeRequisicao.h"

#include "CM/pedidos/ContasDoPedido.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"

#include <QDialog>
#include <QMainWindow>

#include <set>

namespace cm {

namespace {

std::optional<AutorizadorDoAlmoxarifado> pedirPeloPrompt(const QString &mensagem)
{
    TPedeAutorizador prompt(ui::mainWindow());
    prompt.Direito = QString::fromUtf8("Prioridade de requisição");
    prompt.DefinirMensagem(mensagem);
    // An accepted dialog is not enough: the operator query must also be open and hold a row, or
    // the answer counts as no authoriser.
    if (prompt.exec() != QDialog::Accepted || !prompt.qryOperador.isActive() || prompt.qryOperador.isEmpty())
        return std::nullopt;
    // The column is optional here; if it is missing the operator is taken as not being a manager.
    const db::Field *gerente = prompt.qryOperador.findField(QStringLiteral("GerenteAlmoxarifado"));
    return AutorizadorDoAlmoxarifado{prompt.qryOperador.fieldByName(QStringLiteral("NOME")).asString().trimmed(),
                                     gerente && gerente->asString().trimmed().toUpper() == u"S"};
}

PedirAutorizadorDoAlmoxarifado &pedido()
{
    // Built on first use and returned by reference, so DefinirPedidoDeAutorizadorDoAlmoxarifado
    // can replace it in place.
    static PedirAutorizadorDoAlmoxarifado p = pedirPeloPrompt;
    return p;
}

}

void DefinirPedidoDeAutorizadorDoAlmoxarifado(PedirAutorizadorDoAlmoxarifado pedir)
{
    // An empty function brings back the default prompt, so the stored one can be called without a
    // test.
    pedido() = pedir ? std::move(pedir) : PedirAutorizadorDoAlmoxarifado(pedirPeloPrompt);
}

std::vector<int> RequisicoesComPrioridade(db::Connection &empresa, const std::vector<QVariant> &itensDeRequisicao,
                                          const QVariant &documento)
{
    db::Dataset q;
    q.setConnection(&empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(QString::fromUtf8(
        "select top 1 o.\"Número\" from \"RequisiçãoIt\" i\n"
        "join \"Requisição\" r on r.\"Número\" = i.\"Número\"\n"
        "join \"Requisição\" orq on orq.Local = r.Local and orq.Status = 'A'\n"
        "join \"RequisiçãoIt\" o on o.\"Número\" = orq.\"Número\" and o.Produto = i.Produto\n"
        "where i.\"Id_RequisiçãoIt\" = :ITEM and o.\"Id_RequisiçãoIt\" <> i.\"Id_RequisiçãoIt\"\n"
        "  and (orq.Data < r.Data or (orq.Data = r.Data and o.\"Id_RequisiçãoIt\" < i.\"Id_RequisiçãoIt\"))\n"
        "  and coalesce(o.Qtde, 0) - coalesce((select sum(d.QTDE) from DOCRECIT d where d.\"RequisiçãoIt\" = o.\"Id_RequisiçãoIt\"\n"
        "    and d.NUMINT <> :DOCUMENTO), 0) > 0.0000004\n"
        "order by orq.Data, o.\"Id_RequisiçãoIt\""));
    std::vector<int> r;
    for (const QVariant &item : itensDeRequisicao) {
        // An item with no usable link still gets an entry, which keeps the result aligned position
        // by position with the input.
        if (item.isNull() || item.toLongLong() <= 0) {
            r.push_back(0);
            continue;
        }
        q.close();
        q.paramByName(QStringLiteral("ITEM")).setValue(item);
        // A null here would make the comparison with NUMINT unknown for every exit, and the older
        // lines would all look unserved; 0 keeps the comparison valid.
        q.paramByName(QStringLiteral("DOCUMENTO")).setValue(documento.isNull() ? QVariant(0) : documento);
        q.open();
        r.push_back(q.isEmpty() ? 0 : q.field(0).asInteger());
    }
    return r;
}

QStringList VerificarPrioridadeDeRequisicao(TEdicaoDocFinanceiro &e)
{
    db::Dataset *itens = e.ItensDoDocumento();
    if (!itens || !itens->isActive() || !ModuloDados)
        return {};
    // Posts the row being typed first, so its link is part of the scan.
    if (itens->isEditing())
        itens->post();
    std::vector<QVariant> ligados;
    // The scan moves the dataset's cursor, so the position is kept and the bound controls are
    // frozen until it is restored.
    const db::Bookmark marca = itens->bookmark();
    itens->disableControls();
    for (itens->first(); !itens->eof(); itens->next())
        if (const db::Field *f = itens->findField(QString::fromUtf8("RequisiçãoIt")); f && !f->isNull())
            ligados.push_back(f->value());
    if (marca && itens->bookmarkValid(marca))
        itens->gotoBookmark(marca);
    itens->enableControls();

    const db::Field *numint = e.TabelaEdicao.findField(QStringLiteral("NUMINT"));
    // The set drops repeats and sorts: two items held back by requisition 12 produce one log line.
    std::set<int> anteriores;
    for (int n : RequisicoesComPrioridade(ModuloDados->Empresa, ligados, numint ? numint->value() : QVariant()))
        if (n > 0)
            anteriores.insert(n);
    if (anteriores.empty())
        return {};
    const std::optional<AutorizadorDoAlmoxarifado> autorizador = pedido()(QString::fromUtf8(
        "Existem outras requisições que possuem \n"
        "prioridade no atendimento porque foram \n"
        "solicitadas antes das requisições informadas. \n"
        "Para liberar a saída da nota, solicite a \n"
        "autorização do responsável ."));
    // Cancelling raises instead of returning an empty list, which the caller could not tell from
    // "no older requisition".
    if (!autorizador)
        throw EAbort();
    if (!autorizador->GerenteAlmoxarifado)
        throw EErro(QString::fromUtf8("Operador não tem permissão para este tipo de autorização!")
                    + u'\n' + OndeSeConcedeODireito(QStringLiteral("GerenteAlmoxarifado")));
    QStringList registros;
    for (int n : anteriores)
        registros << QStringLiteral("Autorizador=%1;Item de Requisicao=%2").arg(autorizador->Nome).arg(n);
    return registros;
}

}
