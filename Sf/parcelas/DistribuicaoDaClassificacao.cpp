/*
 * Builds a document's cost-centre and category lines from its items. Item totals are first added
 * up per centre or category, then the sums are spread in proportion over the document's value, so
 * the items supply the weights and the document the amount. Two settings steer every run: whether
 * classification goes by category and whether each item carries its own category. The link clicks
 * and the grid-exit hook lead here, with datasets opened and pending rows posted before lines are
 * emptied. On payables a check is also attached to the cost-centre field.
 */
#include "Sf/parcelas/DistribuicaoDaClassificacao.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/ExtrasDosItens.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/parcelas/ParcelasDoDocumento.h"
#include "Sf/parcelas/QuitacaoNoEditor.h"
#include "Sf/parcelas/RateioDeClassificacao.h"
#include "Sf/parcelas/RotinasDaQuitacao.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"

#include <QPointer>

#include <algorithm>
#include <memory>

#include <vector>

using namespace sf::leitura;

namespace sf {

namespace {

using sf::leitura::kTolerancia;

// Gives the dataset ready for a rebuild, or null when the editor has none by that name, which
// callers must test.
db::Dataset *Aberto(TEdicaoDocFinanceiro &e, const char *componente)
{
    db::Dataset *d = e.Conjunto(QString::fromLatin1(componente));
    if (!d)
        return nullptr;
    if (!d->isActive())
        d->open();
    // A line still being typed is posted first, so that it counts in the tests for empty lines and
    // is not left pending.
    if (d->isEditing())
        d->post();
    return d;
}

void Esvaziar(db::Dataset &d)
{
    // A pending row is dropped, not posted, since it is about to be deleted anyway.
    if (d.isEditing())
        d.cancel();
    while (!d.isEmpty()) {
        d.first();
        d.remove();
    }
}

// The item's total with its IPI: the grid's "Valor Total" leaves the IPI out.
double TotalDoItem(const db::Dataset &item)
{
    // IPI is an amount per unit, and the two products are rounded apart: 3 units at 10.00 with
    // 0.333 of IPI give 30.00 plus 1.00, so 31.00.
    const double qtde = Numero(item, "QTDE");
    return Arredondar(qtde * Numero(item, "VALOR")) + Arredondar(qtde * Numero(item, "IPI"));
}

// The code that stands for no cost centre: the mask with its dots removed, as "XX.XXX" becomes
// "XXXXX". An empty mask gives "X", so the result is never blank.
QString SemPontos(const char *parametro)
{
    QString mascara = Parametro(parametro);
    mascara.remove(u'.');
    return mascara.isEmpty() ? QStringLiteral("X") : mascara;
}

bool Igual(const QString &a, const QString &b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// The line with that category (and cost centre, when given), appended with 0 when missing,
// grown by `valor`.
void Somar(db::Dataset &d, const QString &categoria, const QString *centro, double valor)
{
    // A null `centro` means category lines, matched by category alone; otherwise both codes must
    // match. The cursor stays on the row found, which edit() then changes.
    bool achou = false;
    for (d.first(); !d.eof(); d.next())
        if (Igual(Texto(d, "CONTAEV"), categoria) && (!centro || Igual(Texto(d, "CONTACC"), *centro))) {
            achou = true;
            break;
        }
    if (achou) {
        d.edit();
    } else {
        d.append();
        if (centro)
            d.fieldByName(QStringLiteral("CONTACC")).setValue(*centro);
        // A cost-centre line without category keeps the field unset, while a category line gets it
        // written even when blank.
        if (!categoria.isEmpty() || !centro)
            d.fieldByName(QStringLiteral("CONTAEV")).setValue(categoria);
        d.fieldByName(QStringLiteral("VALOR")).setValue(0.0);
    }
    d.fieldByName(QStringLiteral("VALOR")).setValue(Numero(d, "VALOR") + valor);
    d.post();
}

// Controls off while the lines are written, back on (and the datasets' handlers put back)
// whatever happens.
class Suspensao {
public:
    explicit Suspensao(std::initializer_list<db::Dataset *> d) : conjuntos_(d)
    {
        for (db::Dataset *c : conjuntos_)
            if (c)
                c->disableControls();
    }
    ~Suspensao()
    {
        for (db::Dataset *c : conjuntos_)
            if (c)
                c->enableControls();
    }

private:
    // Not owned; null entries are allowed and passed over.
    std::vector<db::Dataset *> conjuntos_;
};

// Prefers the receivable items when they are already open, then the payable ones, opened if
// needed, and last the editor's general item set. It may still return null, so the caller tests
// it.
db::Dataset *ItensDaDistribuicao(TEdicaoDocFinanceiro &e)
{
    db::Dataset *rec = e.Conjunto(QStringLiteral("qryDocrecit"));
    if (rec && rec->isActive())
        return rec;
    db::Dataset *pag = e.Conjunto(QStringLiteral("qryDocpagit"));
    if (pag && !pag->isActive())
        pag->open();
    return pag && pag->isActive() ? pag : e.ItensDoDocumento();
}

// Answers true only when the code is found in the list and its flag is not "S", a blank flag
// included. An empty or unknown code, or a list that is closed or lacks the field, counts as
// financial. The lookup moves the list's cursor.
bool CFOPNaoFinanceiro(TEdicaoDocFinanceiro &e, const QString &cfop)
{
    db::Dataset &lista = e.qryCodfis;
    if (cfop.isEmpty() || !lista.isActive() || !lista.findField(QStringLiteral("EFinanceiro"))
        || !lista.locate(QStringLiteral("CODFIS"), cfop))
        return false;
    return Texto(lista, "EFinanceiro").trimmed().toUpper() != u"S";
}

// The transfers, outputs and internal consumptions spread over their items' total; every
// other kind over its value.
double BaseDosProdutos(const TEdicaoDocFinanceiro &e)
{
    static constexpr int PeloTotalDosItens[] = {10, 11, 12, 13, 15, 16, 18, 31, 32, 45, 46};
    const bool pelosItens = std::find(std::begin(PeloTotalDosItens), std::end(PeloTotalDosItens), e.TipoDocumento())
                            != std::end(PeloTotalDosItens);
    return Numero(e.TabelaEdicao, pelosItens ? "TOTITENS" : "VALORLCTO");
}

} // namespace

// Adds up the items per cost centre, spreads the sums over `base` and then settles the categories.
// With categories per item they are rebuilt from the new centre lines; with only the category link
// on, those already typed are divided over the centres.
void DistribuirCentrosDeCustoConformeItens(TEdicaoDocFinanceiro &e, db::Dataset &centros, db::Dataset &itens, double base,
                                           db::Dataset &categorias)
{
    const bool vinculado = e.Estado.ClassificacaoPorCategoria;
    const bool porItem = e.Regras.UsarCategoriaPorItem;
    if (!categorias.isActive())
        categorias.open();
    // Leaves before anything is emptied, so the existing cost-centre lines survive when there is
    // no category to link.
    if (vinculado && categorias.isEmpty())
        return;
    Esvaziar(centros);
    if (porItem)
        Esvaziar(categorias);
    const QString semCentro = SemPontos("MASCCCUSTO");
    ParaCadaLinha(itens, [&](db::Dataset &item) {
        QString centro;
        if (porItem) {
            centro = Texto(item, "CentroCustoIT").trimmed();
        } else {
            // An item without an asset, null or 0, needs no query and falls to the no-centre code
            // below.
            const QVariant bem = Valor(item, "BEM");
            if (!bem.isNull() && bem.toInt() != 0)
                centro = PrimeiroValor(QStringLiteral("select CONTACC from BENS where NUMBEM=:B"), {bem}).toString().trimmed();
        }
        if (centro.isEmpty())
            centro = semCentro;
        if (porItem) {
            const QString categoria = Texto(item, "CategoriaIT").trimmed();
            // Lines are keyed by category and centre together, so one centre may have several
            // lines, one for each category.
            Somar(centros, categoria, &centro, TotalDoItem(item));
        } else {
            // Here the centre alone is the key. Somar would compare the category as well, so the
            // search is done separately.
            bool achou = false;
            for (centros.first(); !centros.eof(); centros.next())
                if (Igual(Texto(centros, "CONTACC"), centro)) {
                    achou = true;
                    break;
                }
            if (achou) {
                centros.edit();
            } else {
                centros.append();
                centros.fieldByName(QStringLiteral("CONTACC")).setValue(centro);
                centros.fieldByName(QStringLiteral("VALOR")).setValue(0.0);
            }
            centros.fieldByName(QStringLiteral("VALOR")).setValue(Numero(centros, "VALOR") + TotalDoItem(item));
            centros.post();
        }
    });
    // The sums become weights: centres holding 30.00 and 10.00 over a base of 80.00 end with 60.00
    // and 20.00.
    RatearValorProporcional(base, centros);
    if (porItem) {
        struct Linha {
            QString Categoria;
            double Valor;
        };
        std::vector<Linha> linhas;
        // Read after the spread, so the category lines add up amounts already fitted to the base
        // and need no spread of their own.
        ParaCadaLinha(centros, [&](db::Dataset &l) { linhas.push_back({Texto(l, "CONTAEV").trimmed(), Numero(l, "VALOR")}); });
        for (const Linha &l : linhas)
            Somar(categorias, l.Categoria, nullptr, l.Valor);
    } else if (vinculado) {
        RatearPorTabelaCategoria(e, centros, categorias);
        categorias.first();
    }
    AlternarAbaClassificacao(e);
}

// The refusal for missing categories comes before the rebuild, so the lines are untouched when it
// is raised.
void DistribuirConformeBens(TEdicaoDocFinanceiro &e)
{
    db::Dataset *centros = Aberto(e, "qryDocpagcc");
    db::Dataset *categorias = Aberto(e, "qryDocpagev");
    db::Dataset *itens = e.ItensDoDocumento();
    if (!centros || !categorias || !itens)
        return;
    if (e.Estado.ClassificacaoPorCategoria && categorias->isEmpty())
        throw EErro(QStringLiteral("Você deve informar as categorias antes de distribuir pelos Centros de Custos dos bens"));
    const db::Dataset &m = e.TabelaEdicao;
    // Only a null value falls back to the items' total; a value of 0 is used as it is.
    const double base = Nulo(m, "VALORLCTO") ? Numero(m, "TOTITENS") : Numero(m, "VALORLCTO");
    TAmpulheta ampulheta;
    Suspensao suspensa{centros, categorias};
    DistribuirCentrosDeCustoConformeItens(e, *centros, *itens, base, *categorias);
}

void DistribuirCategoriasConformeProdutos(TEdicaoDocFinanceiro &e)
{
    // Without an item set nothing happens and no error is raised.
    if (db::Dataset *itens = ItensDaDistribuicao(e))
        DistribuirCategoriasConformeProdutos(e, *itens);
}

// Adds each financial item to its category, spreads the sums over the base and, when centres are
// linked to categories, makes the centre lines from the result.
void DistribuirCategoriasConformeProdutos(TEdicaoDocFinanceiro &e, db::Dataset &itensDoDocumento)
{
    const int tipo = e.TipoDocumento();
    const db::Dataset &m = e.TabelaEdicao;
    const double base = BaseDosProdutos(e);
    // Raised before the lines are emptied, so a document without value keeps its classification.
    if (base < kTolerancia)
        throw EErro(QStringLiteral("Valor não foi definido"));
    db::Dataset *itens = &itensDoDocumento;
    db::Dataset *centros = Aberto(e, "qryDocpagcc");
    db::Dataset *categorias = Aberto(e, "qryDocpagev");
    if (!itens || !centros || !categorias)
        return;
    const bool vinculado = e.Estado.ClassificacaoPorCategoria;
    const bool porItem = e.Regras.UsarCategoriaPorItem;
    // kinds that take the cost category even on the receivable side
    const bool receita = e.Receber() && tipo != 10 && tipo != 13 && tipo != 45 && tipo != 46;
    TAmpulheta ampulheta;
    Suspensao suspensa{centros, categorias};
    // Item totals by category and work, gathered during the walk and used later to split each
    // category's value.
    ListaRateio obras;
    // Without the category link the centre lines are kept, and only their values are adjusted at
    // the end.
    if (vinculado)
        Esvaziar(*centros);
    Esvaziar(*categorias);
    // The document's own code and work stand in for items that name none.
    const QString cfopDoDocumento = Texto(m, "CODFIS").trimmed();
    const int obraDoDocumento = int(Numero(m, "Obra"));
    ParaCadaLinha(*itens, [&](db::Dataset &item) {
        QString cfop = Texto(item, "CODFIS").trimmed();
        if (cfop.isEmpty())
            cfop = cfopDoDocumento;
        // Leaves only this item out. The base is not reduced, so the remaining items carry the
        // whole value: with items of 60.00 and 40.00 over 100.00, skipping the second gives the
        // first's category 100.00.
        if (CFOPNaoFinanceiro(e, cfop))
            return;
        QString categoria;
        if (porItem) {
            categoria = Texto(item, "CategoriaIT").trimmed();
        } else {
            // The reference's own category wins over that of its type, column by column; the
            // type's is used only where the reference's is null, not where it is blank.
            const auto d = Consulta(QStringLiteral("select coalesce(r.CONTAEV, t.CONTAEV) as CONTAEV, "
                                                   "coalesce(r.CategoriaDeCusto, t.CategoriaDeCusto) as CategoriaDeCusto "
                                                   "from REF r left outer join TIPREF t on r.TIPREF=t.TIPREF where r.NUMREF=:N"),
                                    {Valor(item, "NUMREF")});
            if (!d->isEmpty())
                categoria = Texto(*d, receita ? "CONTAEV" : "CategoriaDeCusto").trimmed();
            categoria = e.CategoriaOuMascaraVazia(categoria);
        }
        const double total = TotalDoItem(item);
        const int obraDoItem = int(Numero(item, "Obra"));
        // An item's work 0 in a document of work 7 counts for work 7. If both are 0 the item adds
        // to its category but not to the list of works.
        const int obra = obraDoItem >= 1 ? obraDoItem : obraDoDocumento;
        if (obra > 0)
            AdicionarNaListaRateio(obras, categoria, obra, total);
        Somar(*categorias, categoria, nullptr, total);
    });
    RatearValorProporcional(base, *categorias);
    if (vinculado) {
        // each category over its own apportionment, split by the works its value came from
        struct Linha {
            QString Categoria;
            double Valor;
        };
        std::vector<Linha> linhas;
        // These values are already spread over the base, whereas `obras` still holds the raw item
        // totals, so the latter can serve only as proportions between works.
        ParaCadaLinha(*categorias, [&](db::Dataset &l) { linhas.push_back({Texto(l, "CONTAEV").trimmed(), Numero(l, "VALOR")}); });
        for (const Linha &l : linhas)
            RatearCentrosDeCusto(l.Categoria, l.Valor, *centros, QString(), nullptr, &obras);
    }
    // Runs in both cases: it fits the newly made lines to the base, and rescales the kept ones
    // when there is no category link.
    RatearValorProporcional(base, *centros);
    AlternarAbaClassificacao(e);
}

void LigarDistribuicaoDaClassificacao(TEdicaoDocFinanceiro &e)
{
    TEdicaoDocFinanceiro *editor = &e;
    // Run by the grid exit and by the programs that fill items: a document still without its
    // value has nothing to spread yet.
    e.NaSaidaDaGrade.DistribuirCategoriasConformeProdutos = [editor] {
        // Tested here because the routine itself raises an error on a missing value, which would
        // interrupt someone merely leaving the grid.
        if (BaseDosProdutos(*editor) >= kTolerancia)
            DistribuirCategoriasConformeProdutos(*editor);
    };
    const auto emEdicao = [editor] {
        if (!editor->TabelaEdicao.isEditing())
            editor->TabelaEdicao.edit();
    };
    // Both links do the same work, and the document is put into edit before the lines change.
    for (const char *nome : {"lblDistCCBem", "lblDistCCBemCls"})
        AoClicarNaLigacao(e, e.findChild<QWidget *>(QString::fromLatin1(nome)), QStringLiteral("TEdicaoDocFinanceiro::lblDistCCBemClick"),
                          [editor, emEdicao] {
                              emEdicao();
                              DistribuirConformeBens(*editor);
                          });
    AoClicarNaLigacao(e, e.findChild<QWidget *>(QStringLiteral("lblDistribuirCatConfProdutos")),
                      QStringLiteral("TEdicaoDocFinanceiro::lblDistribuirCatConfProdutosClick"), [editor, emEdicao] {
                          emEdicao();
                          DistribuirCategoriasConformeProdutos(*editor);
                      });
    // Runs the same routine as the link above; whether cost centres are made too depends on the
    // document's category link, not on which link was clicked.
    AoClicarNaLigacao(e, e.findChild<QWidget *>(QStringLiteral("lblDistribuirCatCCConfProdutos")),
                      QStringLiteral("TEdicaoDocFinanceiro::lblDistribuirCatCCConfProdutosClick"), [editor, emEdicao] {
                          emEdicao();
                          DistribuirCategoriasConformeProdutos(*editor);
                      });
    if (e.Receber())
        return;
    // A cost centre bound to a local is refused on the documents of another one.
    QPointer<TEdicaoDocFinanceiro> vivo(editor);
    // Remembers the handler last installed. It is shared because the opening handler runs `ligar`
    // long after this function has returned.
    auto nosso = std::make_shared<db::Event<db::Field &>::Handler>();
    const auto ligar = [vivo, nosso](db::Dataset &d) {
        db::Field *f = d.findField(QStringLiteral("CONTACC"));
        // once per field, however often the lines are opened again
        if (!f || (*nosso && f->onValidate.handler() == *nosso))
            return;
        f->onValidate.chain([vivo](db::Field &) {
            if (vivo)
                VerificarLocalDoCentroDeCusto(*vivo);
        });
        *nosso = f->onValidate.handler();
    };
    // reached through its source, so a line set the kind keeps closed is not opened here
    db::DataSource *fonte = e.FonteDoConjunto(QStringLiteral("qryDocpagcc"));
    if (db::Dataset *centros = fonte ? fonte->dataset() : nullptr) {
        // Covers later openings; a dataset that is already open will not raise the event now, so
        // it is bound directly below.
        centros->afterOpen.chain(ligar);
        if (centros->isActive())
            ligar(*centros);
    }
}

} // namespace sf
