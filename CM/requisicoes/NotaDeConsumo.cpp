/*
 * Turns the lines of a requisition that can be served into a new document in the financial
 * document editor, then offers to mark the requisition 'Baixada'. MontarNotaSaida drives it:
 * ItensDaNotaDeConsumo works out lines and quantities, they are copied into the editor's datasets,
 * and the modal run leaves saving to the operator. ItensNaoAtendidos then counts from the database
 * again, so the offer depends on what was really recorded and not on what was prefilled.
 */
#include "CM/requisicoes/NotaDeConsumo.h"

#include "CM/pedidos/ContasDoPedido.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "database/procedures/Compras.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Presenter.h"

#include <QMainWindow>

namespace cm {

namespace {

// Yields a null variant when the query has no such column, so callers treat a missing column and a
// null value alike.
QVariant campo(const db::Dataset &d, const QString &nome)
{
    const db::Field *f = d.findField(nome);
    return f ? f->value() : QVariant();
}

}

std::vector<ItemDaNotaDeConsumo> ItensDaNotaDeConsumo(db::Connection &c, int requisicao)
{
    db::Dataset itens;
    itens.setConnection(&c);
    itens.setLockType(db::LockType::ReadOnly);
    itens.setSql(database::ConsultaDasQuantidadesDaRequisicao());
    itens.paramByName(QStringLiteral("Numero")).setValue(requisicao);
    itens.open();
    // One asset query is prepared once and reopened with a new product for each line.
    db::Dataset bem;
    bem.setConnection(&c);
    bem.setLockType(db::LockType::ReadOnly);
    bem.setSql(QStringLiteral("select NUMBEM from BENS where NUMREF = :PRODUTO order by NUMBEM"));
    std::vector<ItemDaNotaDeConsumo> r;
    for (; !itens.eof(); itens.next()) {
        // A null quantity, or one not above Tolerancia, means there is nothing to serve now; such
        // a line is left out instead of becoming an item of zero.
        const QVariant atender = campo(itens, QStringLiteral("QTDEAtender"));
        if (atender.isNull() || atender.toDouble() <= Tolerancia)
            continue;
        ItemDaNotaDeConsumo i;
        i.ItemDaRequisicao = campo(itens, QString::fromUtf8("Id_RequisiçãoIt")).toLongLong();
        i.Produto = campo(itens, QStringLiteral("Produto"));
        i.Complemento = campo(itens, QStringLiteral("Complemento")).toString();
        i.Qtde = atender.toDouble();
        // The query is ordered by NUMBEM, so the row taken is the lowest number. Without a product
        // or a registered asset Bem stays null, which MontarNotaSaida reads as "leave the field
        // alone".
        if (!i.Produto.isNull()) {
            bem.close();
            bem.paramByName(QStringLiteral("PRODUTO")).setValue(i.Produto);
            bem.open();
            if (!bem.isEmpty())
                i.Bem = bem.field(0).asString();
        }
        r.push_back(i);
    }
    return r;
}

// A line with no exits sums to 0 through coalesce, and the small margin absorbs rounding: for a
// quantity of 10, a served 9.9999999 is not below 9.9999996 and counts as complete, while 9.5 is
// counted as unserved.
int ItensNaoAtendidos(db::Connection &c, int requisicao)
{
    db::Dataset d;
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QString::fromUtf8("select count(*) as ItensNaoAtendidos from \"RequisiçãoIt\" i\n"
                               "where i.\"Número\" = :NUMERO and coalesce((select sum(d.QTDE) from DOCRECIT d\n"
                               "  where d.\"RequisiçãoIt\" = i.\"Id_RequisiçãoIt\"), 0) < coalesce(i.Qtde, 0) - 0.0000004"));
    d.paramByName(QStringLiteral("NUMERO")).setValue(requisicao);
    d.open();
    return d.field(0).asInteger();
}

void MontarNotaSaida(int requisicao)
{
    std::vector<ItemDaNotaDeConsumo> itens;
    {
        TAmpulheta ampulheta;
        itens = ItensDaNotaDeConsumo(ModuloDados->Empresa, requisicao);
    }
    // With nothing to serve the editor is skipped but the check below still runs, so a requisition
    // completed by earlier notes can be closed from here too.
    if (!itens.empty()) {
        db::Dataset r;
        r.setConnection(&ModuloDados->Empresa);
        r.setLockType(db::LockType::ReadOnly);
        r.setSql(QString::fromUtf8("select * from \"Requisição\" where \"Número\" = :N"));
        r.paramByName(QStringLiteral("N")).setValue(requisicao);
        r.open();
        TEdicaoDocFinanceiro editor(ui::mainWindow(), 10, 1, QStringLiteral("DOCREC"));
        if (editor.NaoInicializado())
            throw EErro(QString::fromUtf8("Erro ao abrir tela para inclusão da nota de saída"));
        editor.setWindowTitle(QStringLiteral("Nota de consumo"));
        editor.AbrirNovoregistro();
        db::Dataset &m = editor.TabelaEdicao;
        if (!m.isEditing())
            m.edit();
        // A requisition without a date leaves DATAEMI as the new record has it; the other header
        // fields are copied even when null.
        if (!campo(r, QStringLiteral("Data")).isNull())
            m.fieldByName(QStringLiteral("DATAEMI")).setValue(campo(r, QStringLiteral("Data")));
        m.fieldByName(QStringLiteral("LOCAL")).setValue(campo(r, QStringLiteral("Local")));
        m.fieldByName(QStringLiteral("CLIENTE")).setValue(campo(r, QStringLiteral("Requisitante")));
        m.fieldByName(QStringLiteral("HISTORICO")).setValue(campo(r, QStringLiteral("Obs")));
        db::Dataset *d = editor.ItensDoDocumento();
        if (!d)
            throw EErro(QString::fromUtf8("Erro ao abrir tela para inclusão da nota de saída"));
        if (!d->isActive())
            d->open();
        for (const ItemDaNotaDeConsumo &i : itens) {
            d->append();
            // The two editor hooks bracket the field writes, and the second runs while the row is
            // still unposted, so whatever it changes goes into the same post.
            editor.ExecutarAntesDeAlterarItem();
            d->fieldByName(QStringLiteral("NUMREF")).setValue(i.Produto);
            d->fieldByName(QStringLiteral("QTDE")).setValue(i.Qtde);
            // This link is what ItensNaoAtendidos sums exits by; without it the note would not
            // count towards the requisition.
            d->fieldByName(QString::fromUtf8("RequisiçãoIt")).setValue(i.ItemDaRequisicao);
            if (!i.Bem.isNull())
                if (db::Field *f = d->findField(QStringLiteral("BEM")))
                    f->setValue(i.Bem);
            // An empty complement is stored as null, not as an empty string.
            if (db::Field *f = d->findField(QStringLiteral("COMPLEMENTO")))
                f->setValue(i.Complemento.isEmpty() ? QVariant() : QVariant(i.Complemento));
            editor.ExecutarDepoisDeAlterarItem();
            d->post();
        }
        ui::runModal(&editor);
    }
    if (ItensNaoAtendidos(ModuloDados->Empresa, requisicao) != 0)
        return;
    ui::Message pergunta;
    pergunta.icon = ui::Icon::Question;
    pergunta.caption = QString::fromUtf8("Atenção");
    pergunta.text = QStringLiteral("A requisição foi totalmente atendida, deseja baixar?");
    pergunta.buttons = {ui::ButtonSpec{ui::ModalResult::Yes, {}}, ui::ButtonSpec{ui::ModalResult::No, {}}};
    // The default answer is No, so closing the requisition takes a deliberate choice.
    pergunta.defaultButton = ui::ModalResult::No;
    if (ui::presenter().show(pergunta) != ui::ModalResult::Yes)
        return;
    db::Dataset u;
    u.setConnection(&ModuloDados->Empresa);
    u.setSql(QString::fromUtf8("update \"Requisição\" set Status = 'Baixada' where \"Número\" = :N"));
    u.paramByName(QStringLiteral("N")).setValue(requisicao);
    u.execSQL();
}

}
