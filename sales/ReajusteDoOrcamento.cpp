/*
 * Checks a quote's prices when it is opened for editing in the window and, if they are to be
 * adjusted, rewrites the item rows with current prices. The check takes two day limits from the
 * parameters and the quote's age from the server date, then either unlocks the window as it stands
 * or reprices first. After a repricing that changed rows it recalculates the totals, applies the
 * quote and lists the altered items.
 */
#include "sales/ReajusteDoOrcamento.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/MostraItensAlterados.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "sales/EdicaoOrcamento.h"

#include <QPushButton>

#include <cmath>

namespace sales {

namespace {

constexpr int SimDoReajuste = 6;

// The product's price is typed by hand; a database without the column has none so marked.
bool PrecoInformadoDoReajuste(const QVariant &numref)
{
    try {
        db::Dataset d;
        d.setLockType(db::LockType::ReadOnly);
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QString::fromUtf8("select \"PreçoInformado\" from REF where NUMREF = :N"));
        d.params()[0].setValue(numref);
        d.open();
        return !d.isEmpty() && d.field(0).asString().trimmed() == u"S";
    } catch (const std::exception &) {
        return false;
    }
}

void LiberarOrcamentoVerificado(TEdicaoOrcamento &e)
{
    e.btnAviso->hide();
    e.btnAplicar->show();
    e.grdItens->setEnabled(true);
    e.PrecosVerificados = true;
}

} // namespace

int ReajustarPrecosDoOrcamento(TEdicaoOrcamento &e)
{
    db::Dataset &itens = e.qryItens;
    // A pending row edit is posted first, because the loop below moves the cursor and opens edits
    // of its own.
    if (itens.isEditing())
        itens.post();
    if (itens.isEmpty())
        return 0;
    const int posicao = itens.recNo();
    const QDate hoje = ModuloDados->ObterDataServidor();
    int alterados = 0;
    itens.disableControls();
    try {
        for (itens.first(); !itens.eof(); itens.next()) {
            const double bruto = itens.fieldByName(QStringLiteral("ValorBruto")).asFloat();
            // A hand-typed price is kept only when it is positive; a marked product still without
            // a price gets the current one.
            if (ValorPositivo(bruto) && PrecoInformadoDoReajuste(itens.fieldByName(QStringLiteral("NUMREF")).value()))
                continue;
            const double preco = e.ObterPrecoAtual();
            if (std::fabs(preco - bruto) <= ToleranciaValor)
                continue;
            itens.edit();
            itens.fieldByName(QStringLiteral("PrecoAntigo")).setValue(bruto);
            itens.fieldByName(QStringLiteral("ValorBruto")).setValue(preco);
            itens.fieldByName(QStringLiteral("DataReajuste")).setValue(hoje.startOfDay());
            itens.post();
            ++alterados;
        }
    } catch (...) {
        // Drops the half-made edit before the cursor moves back. Rows already posted in this pass
        // keep their new prices.
        if (itens.isEditing())
            itens.cancel();
        itens.setRecNo(posicao);
        itens.enableControls();
        throw;
    }
    itens.setRecNo(posicao);
    itens.enableControls();
    return alterados;
}

void VerificarPrecosDoOrcamento(TEdicaoOrcamento &e)
{
    db::Dataset parametros;
    parametros.setConnection(&ModuloDados->Empresa);
    parametros.setLockType(db::LockType::ReadOnly);
    parametros.setSql(QStringLiteral("select ValidadeOrcamento, ReajusteOrcamento from parampi"));
    parametros.open();
    const int validade = parametros.isEmpty() ? 0 : parametros.field(0).asInteger();
    const int reajuste = parametros.isEmpty() ? 0 : parametros.field(1).asInteger();
    const QDate emissao = e.TabelaEdicao.fieldByName(QStringLiteral("DATAEMI")).value().toDate();
    // A quote without a valid issue date counts as 0 days old.
    const int dias = emissao.isValid() ? int(emissao.daysTo(ModuloDados->ObterDataServidor())) : 0;
    // The question is asked only below the limit: with `reajuste` 30, day 10 asks and day 30
    // reprices at once. Without a parameter row both limits are 0, so a quote issued today is
    // repriced unasked.
    if (dias < reajuste
        && MensagemPergunta(QStringLiteral("O Orçamento tem mais de %1 dias. Deseja reajustar os preços?").arg(validade), 4 | 0x100)
               != SimDoReajuste) {
        LiberarOrcamentoVerificado(e);
        return;
    }
    const int alterados = ReajustarPrecosDoOrcamento(e);
    // Runs even when no price changed, but not if the repricing throws, which leaves the quote
    // unverified.
    LiberarOrcamentoVerificado(e);
    if (alterados == 0)
        return;
    e.RecalcularTotaisDosItens();
    e.btnAplicarClick();
    // The window lists the stored items, so it opens once the quote is saved.
    if (!e.TabelaEdicao.isEditing())
        MostrarItensAlterados(e.TabelaEdicao.fieldByName(QStringLiteral("NUMORC")).asInteger());
}

} // namespace sales
