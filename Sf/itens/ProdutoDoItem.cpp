/*
 * Fills an item from the product in its `NUMREF`: one query reads the product with its group's
 * defaults, then each rule tests the document's kind and side, or whether the item is goods,
 * before it writes. The item has to be in edit or insert already, otherwise nothing is done.
 * Nothing is posted here; that stays with the caller.
 */
#include "Sf/itens/ProdutoDoItem.h"

#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/Personalizacao.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/editor/TiposDeDocumento.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace sf {

namespace produtodoitem {

using sf::leitura::kTolerancia;

// A column the dataset lacks is skipped. Edit is entered only from browse, so an insert or edit in
// course goes on undisturbed.
void Por(db::Dataset &d, const char *coluna, const QVariant &v)
{
    db::Field *f = d.findField(QString::fromUtf8(coluna));
    if (!f)
        return;
    if (d.state() == db::DatasetState::Browse)
        d.edit();
    f->setValue(v);
}

// A missing column counts as empty, like null or blanks: a rule that fills empty columns passes
// this test and `Por` then drops the write.
bool Vazio(const db::Dataset &d, const char *coluna)
{
    const db::Field *f = d.findField(QString::fromUtf8(coluna));
    return !f || f->isNull() || f->asString().trimmed().isEmpty();
}

} // namespace produtodoitem

using namespace produtodoitem;

void CompletarItemDoProduto(TEdicaoDocFinanceiro &e)
{
    db::Dataset *conjunto = e.ItensDoDocumento();
    if (!conjunto || !conjunto->isActive() || !conjunto->isEditing() || !ModuloDados)
        return;
    db::Dataset &itens = *conjunto;
    const QVariant numref = leitura::Valor(itens, "NUMREF");
    if (numref.isNull())
        return;
    std::unique_ptr<db::Dataset> produto;
    try {
        // The left join keeps a product without a group, and each coalesce prefers the product's
        // own value: a null `CONTAEV` in REF with 31 in TIPREF gives 31.
        produto = leitura::Consulta(QStringLiteral("select r.PERCCOM, r.OBSERVACAO, r.CNAE, r.[ItemListaServiço], r.Tipo, "
                                                   "coalesce(r.CONTAEV, g.CONTAEV) as CategoriaDeVenda, "
                                                   "coalesce(r.CategoriaDeCusto, g.CategoriaDeCusto) as CategoriaDeCusto, "
                                                   "r.Codipi, coalesce(r.cClassTrib, g.cClassTrib) as cClassTrib "
                                                   "from REF r left join TIPREF g on g.TIPREF = r.TipRef where r.NUMREF = :N"),
                                    {numref});
    } catch (const std::exception &) {
        // A failed read ends the completion quietly; the item keeps what it has.
        return;
    }
    if (produto->isEmpty())
        return;
    const db::Dataset &p = *produto;
    const int tipo = e.TipoDocumento();
    const bool receber = e.Receber();
    const bool mercadoria = e.ItemDeMercadoria;

    // the product's IPI and service rates on the value the item already has
    const bool servico = ConjuntoDeTipos{1, 2, 4, 5}.Contem(tipo) || ((tipo == 42 || tipo == 47) && !mercadoria);
    // Called by hand because the value itself does not change here. Types 42 and 47 qualify either
    // way, as goods or as services.
    if (leitura::Numero(itens, "VALOR") > kTolerancia && (servico || mercadoria))
        e.qryDocfinitVALORChange(nullptr);

    if (receber && mercadoria && ConjuntoDeTipos{11, 14, 15, 19, 20, 28, 30, 33, 37, 42}.Contem(tipo) && Vazio(itens, "COMPLEMENT")
        && !Vazio(p, "OBSERVACAO"))
        Por(itens, "COMPLEMENT", leitura::Valor(p, "OBSERVACAO"));

    if (receber && (tipo == 14 || tipo == 30 || (tipo == 42 && mercadoria)) && !PersonalizacaoCliente15()
        && leitura::Nulo(itens, "PERCCOM") && leitura::Numero(p, "PERCCOM") > kTolerancia)
        Por(itens, "PERCCOM", leitura::Valor(p, "PERCCOM"));

    if (receber && (tipo == 1 || tipo == 2 || (tipo == 42 && !mercadoria)) && e.ISSDigitalBH
        && leitura::Texto(p, "Tipo").trimmed().toUpper() == u"S") {
        // The activity goes to the document, not the item, so each such service item overwrites
        // the one before it.
        Por(e.TabelaEdicao, "CNAE", leitura::Valor(p, "CNAE"));
        Por(itens, "ItemListaServiço", leitura::Valor(p, "ItemListaServiço"));
    }

    if (e.Estado.Parametros.UsarCategoriaPorItem) {
        // A receivable of type 28 takes the cost category although it is a receivable; payables
        // take it for every type.
        const bool venda = receber && !ConjuntoDeTipos{10, 13, 28, 45, 46}.Contem(tipo);
        Por(itens, "CategoriaIT", leitura::Valor(p, venda ? "CategoriaDeVenda" : "CategoriaDeCusto"));
    }

    // a lubrication note's item is consumed by the asset of the note's vehicle
    if (tipo == 46 && receber && !leitura::Nulo(e.TabelaEdicao, "Veículo") && itens.findField(QStringLiteral("BEM"))) {
        // A vehicle with assets 12 and 30 gives 12, the lowest number.
        const QVariant bem = leitura::PrimeiroValor(QStringLiteral("select NUMBEM from BENS where Veiculo = :V order by NUMBEM"),
                                                    {leitura::Valor(e.TabelaEdicao, "Veículo")});
        if (!bem.isNull())
            Por(itens, "BEM", bem);
    }

    if (PersonalizacaoCliente08() && !receber && ConjuntoDeTipos{7, 8, 9, 28, 30, 47}.Contem(tipo) && Vazio(p, "Codipi"))
        MensagemAdvertencia(QStringLiteral("O produto %1 não possui código NCM cadastrado").arg(numref.toString()));

    if (ConjuntoDeTipos{1, 2, 4, 7, 8, 9, 11, 14, 15, 19, 20, 28, 30, 37, 42, 47}.Contem(tipo) && !Vazio(p, "cClassTrib") && itens.findField(QStringLiteral("cClassTrib"))) {
        // The class is written first, so the base is worked out on an item that already carries
        // it.
        Por(itens, "cClassTrib", leitura::Valor(p, "cClassTrib"));
        e.CalcularBaseIBSCBSItem(itens);
    }
}

} // namespace sf
