/*
 * Turns a set of loading orders into one financial document: it adds up their values, checks that
 * they share a sender, fills a new document in an editor and hands that editor to the caller's
 * `gravar`. The orders are tied to the document within the editor's save, so document and links
 * stand or fall together. The kind of order decides which fields are filled.
 */
#include "CTE/frete/geracao/FaturamentoDasOrdens.h"

#include "CTE/frete/geracao/GeracaoDoRomaneio.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/db/Transaction.h"

#include <memory>

namespace frete {

namespace {
// Puts the dataset into edit mode only when it is not there yet, so a record just inserted is not
// disturbed.
void definir(db::Dataset &d, const char *campo, const QVariant &v)
{
    if (!d.isEditing())
        d.edit();
    d.fieldByName(QString::fromUtf8(campo)).setValue(v);
}

// The orders are linked inside the editor's own save: a link refused fails the save, which
// rolls the document back and keeps what the operator typed on screen.
class TEditorDasOrdens : public TEdicaoDocFinanceiro {
public:
    TEditorDasOrdens(const TipoDeOrdem &tipo, std::vector<qint64> ordens)
        : TEdicaoDocFinanceiro(nullptr, tipo.TipoDoDocumento, 1, QStringLiteral("DOCREC")), tipo_(tipo), ordens_(std::move(ordens))
    {
    }
    // The base class goes first; NUMINT is then read from the saved record to link the orders to
    // it.
    void AposGravarRegistro() override
    {
        TEdicaoDocFinanceiro::AposGravarRegistro();
        VincularAoDocumento(ModuloDados->Empresa, QString::fromUtf8(tipo_.Tabela), QStringLiteral("Numord"), ordens_,
                            TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).value().toLongLong());
    }

private:
    const TipoDeOrdem &tipo_;
    std::vector<qint64> ordens_;
};
}

const TipoDeOrdem &OrdensIntermunicipais()
{
    static const TipoDeOrdem t{"OrdCarregamentoCT", 21, " (CT)"};
    return t;
}

const TipoDeOrdem &OrdensMunicipais()
{
    static const TipoDeOrdem t{"OrdCarregamentoNFS", 1, " (NFS)"};
    return t;
}

// Returns the NUMINT of the document, or 0 when the editor did not initialize or nothing was
// saved; broken rules are thrown as EErro.
qint64 FaturarOrdens(const TipoDeOrdem &tipo, const PedidoDeFaturamento &pedido, const std::function<bool(TEdicaoDocFinanceiro &)> &gravar)
{
    db::Connection &empresa = ModuloDados->Empresa;
    const QString tabela = QString::fromUtf8(tipo.Tabela);
    // the total and the sender as stored, not as the list showed them; with nothing marked, the
    // sender searched and a total of 0, a document that links nothing
    double total = 0;
    // pedido.Remetente counts only when no order is marked; otherwise the sender comes from the
    // orders.
    QVariant remetente;
    if (pedido.Ordens.empty() && pedido.Remetente > 0)
        remetente = pedido.Remetente;
    for (qint64 ordem : pedido.Ordens) {
        const QVariantList l =
            db::firstRow(empresa, QStringLiteral("select coalesce(Valor, 0), Remetente from %1 where Numord = :O").arg(tabela), {{"O", ordem}});
        if (l.isEmpty())
            throw EErro(QString::fromUtf8("O item %1 não existe mais").arg(ordem));
        // Orders of 100.00 and 250.50 from sender 7 give a total of 350.50; a third from sender 8
        // stops here, before any editor exists.
        if (remetente.isValid() && l.value(1).toLongLong() != remetente.toLongLong())
            throw EErro(QString::fromUtf8("As ordens de carregamento marcadas devem ser do mesmo remetente"));
        remetente = l.value(1);
        total += l.value(0).toDouble();
    }
    // Catches both an empty request without a sender and orders stored without one.
    if (!remetente.isValid() || remetente.toLongLong() <= 0)
        throw EErro(QStringLiteral("O remetente deve ser definido"));

    auto editor = std::make_unique<TEditorDasOrdens>(tipo, pedido.Ordens);
    if (editor->NaoInicializado())
        return 0;
    editor->Interativo = true;
    editor->AbrirNovoregistro();
    db::Dataset &m = editor->TabelaEdicao;
    definir(m, "DATAEMI", (pedido.Emissao.isValid() ? pedido.Emissao : ModuloDados->ObterDataServidor()).startOfDay());
    definir(m, "OPERACAO", pedido.Operacao.isEmpty() ? QVariant() : QVariant(pedido.Operacao));
    // Kind 21 carries the total in the document itself; the other kind carries it in a single
    // service item.
    if (tipo.TipoDoDocumento == 21) {
        definir(m, "REMETENTE", remetente);
        definir(m, "VALUNITRP", total);
        definir(m, "PESOLIQ", 1);
    } else {
        // the sender is the invoiced client
        definir(m, "CLIENTE", remetente);
        db::Dataset *itens = editor->ItensDoDocumento();
        if (!itens)
            throw EErro(QStringLiteral("Erro ao gerar documento") + QString::fromUtf8(tipo.Sufixo));
        if (!itens->isActive())
            itens->open();
        // The fields are set inside the callback, on the dataset the editor passes in.
        editor->AlterarItemDoDocumento(true, [&](db::Dataset &d) {
            definir(d, "NUMREF", pedido.Servico);
            definir(d, "QTDE", 1);
            definir(d, "VALOR", total);
        });
    }
    // `gravar` returning true is not enough: the editor must also report the save and still hold
    // the record, since NUMINT is read from it next.
    if (!gravar(*editor) || !editor->Gravou() || !editor->TabelaEdicao.isActive() || editor->TabelaEdicao.isEmpty())
        return 0;
    return editor->TabelaEdicao.fieldByName(QStringLiteral("NUMINT")).value().toLongLong();
}

}
