/*
 * Keeps a product's purchase price, discounts, margins and sale prices in step while it is edited,
 * and copies some of them to the same product in a second database. The formulas are plain
 * functions over TFormacaoDePreco, which TLigacaoDePrecos calls from the change events of the
 * editor's fields. The filler of the price tab also attaches the second database to the company
 * connection, which ReplicarPrecos relies on when AposGravarPrecos calls it.
 * PersonalizacaoCliente31() switches on the calculations, the copy and the lookup of the other
 * product, but not the price boxes.
 */
#include "PD/produto/PrecosDoProduto.h"

#include "PD/produto/AbasDoProduto.h"
#include "PD/produto/EdicaoProduto.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/core/ValorTemporario.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Session.h"

#include <QFormLayout>
#include <QLabel>
#include <QPointer>

namespace pd {

namespace {

// the money tolerance
constexpr double kPositivo = 0.0000004;

// One list drives the select, the comparison and the update of ReplicarPrecos, so a column added
// here must exist in both REF tables and hold a number. The wholesale price and margin are not
// copied.
const char *const kColunasReplicadas[] = {"PrecoCompra", "Desconto1", "Desconto2", "Desconto3", "Adicional", "MargemLucro", "VALORSERV"};

// A missing column and a null both count as 0, which the formulas take as no discount, addition or
// margin.
double ValorDe(const db::Dataset &d, const char *campo)
{
    const db::Field *f = d.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->value().toDouble() : 0.0;
}

TFormacaoDePreco FormacaoDe(const db::Dataset &d)
{
    TFormacaoDePreco f;
    f.compra = ValorDe(d, "PrecoCompra");
    f.desconto1 = ValorDe(d, "Desconto1");
    f.desconto2 = ValorDe(d, "Desconto2");
    f.desconto3 = ValorDe(d, "Desconto3");
    f.adicional = ValorDe(d, "Adicional");
    f.margem = ValorDe(d, "MargemLucro");
    f.margemAtacado = ValorDe(d, "MargemAtacado");
    return f;
}

}

double PrecoLiquidoDeCompra(const TFormacaoDePreco &f)
{
    // The discounts cascade, each on what the previous one left: 100 with 10 and 5 gives 90, then
    // 85.5, not 85.
    double liquido = f.compra;
    for (const double d : {f.desconto1, f.desconto2, f.desconto3})
        if (d > kPositivo)
            liquido -= liquido * d / 100.0;
    return liquido;
}

double MargemDoPreco(const TFormacaoDePreco &f, double preco)
{
    const double liquido = PrecoLiquidoDeCompra(f);
    // discounts of 100 % leave nothing to put a margin on
    if (f.compra <= kPositivo || preco <= kPositivo || liquido <= kPositivo)
        return 0.0;
    // Over a net price of 85.5, a sale price of 111.15 gives 25.65 / 85.5, a margin of 30.
    return ArredondarCasas((preco - liquido) / liquido * 100.0, 2);
}

TPrecosDaFormacao PrecosDasMargens(const TFormacaoDePreco &f)
{
    TPrecosDaFormacao p;
    // The addition is an amount, not a percentage, and goes on after the discounts: net 85.5 plus
    // 4.5 is a base of 90. A margin of 30 then gives a retail price of 117, while a wholesale
    // margin of 0 leaves 90. Both prices are rounded to whole units; the base is not.
    p.base = PrecoLiquidoDeCompra(f) + (f.adicional > kPositivo ? f.adicional : 0.0);
    p.varejo = ArredondarCasas(f.margem > kPositivo ? p.base * (1.0 + f.margem / 100.0) : p.base, 0);
    p.atacado = ArredondarCasas(f.margemAtacado > kPositivo ? p.base * (1.0 + f.margemAtacado / 100.0) : p.base, 0);
    return p;
}

bool LigarBaseIrma(db::Connection &empresa)
{
    // A failure to attach becomes false: the product lookup is then left out of its tab, while the
    // price tab ignores the result.
    try {
        empresa.session().attachDatabase(kBaseIrma);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool ReplicarPrecos(db::Connection &empresa, const QVariant &numref)
{
    const auto ler = [&](const QString &tabela) {
        auto d = std::make_unique<db::Dataset>(QStringLiteral("qryPrecosReplicados"));
        d->setConnection(&empresa);
        d->setLockType(db::LockType::ReadOnly);
        QStringList colunas;
        for (const char *c : kColunasReplicadas)
            colunas << QString::fromLatin1(c);
        d->setSql(QStringLiteral("select %1 from %2 where NUMREF = :NUMREF").arg(colunas.join(QStringLiteral(", ")), tabela));
        d->paramByName(QStringLiteral("NUMREF")).setValue(numref);
        d->open();
        return d;
    };
    const auto origem = ler(QStringLiteral("REF"));
    const auto irma = ler(kBaseIrma + QStringLiteral("..REF"));
    // The product must already have its row in the second database, since nothing is inserted
    // here.
    if (origem->isEmpty() || irma->isEmpty())
        return false;
    bool difere = false;
    for (const char *c : kColunasReplicadas) {
        const db::Field &o = origem->fieldByName(QString::fromLatin1(c));
        const db::Field &i = irma->fieldByName(QString::fromLatin1(c));
        difere = difere || o.isNull() != i.isNull() || std::abs(o.value().toDouble() - i.value().toDouble()) > kPositivo;
    }
    if (!difere)
        return false;
    QStringList atribuicoes;
    for (const char *c : kColunasReplicadas)
        atribuicoes << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(c));
    db::Dataset u(QStringLiteral("updPUD"));
    u.setConnection(&empresa);
    u.setSql(QStringLiteral("update %1..REF set %2 where NUMREF = :NUMREF").arg(kBaseIrma, atribuicoes.join(QStringLiteral(", "))));
    for (const char *c : kColunasReplicadas)
        u.paramByName(QString::fromLatin1(c)).setValue(origem->fieldByName(QString::fromLatin1(c)).value());
    u.paramByName(QStringLiteral("NUMREF")).setValue(numref);
    u.execSQL();
    return true;
}

namespace {

// The handlers of the tab's columns: a price typed gives its margin, a purchase price, discount,
// addition or margin typed gives both prices. A write of one handler does not start the other.
class TLigacaoDePrecos : public QObject {
public:
    TLigacaoDePrecos(TEdicaoProduto &editor) : QObject(&editor), editor_(editor) {}

    void Ligar(db::Dataset &d)
    {
        if (!PersonalizacaoCliente31())
            return;
        const auto ligar = [&](const char *campo, auto f) {
            if (db::Field *c = d.findField(QString::fromLatin1(campo)))
                c->onChange.chain([this, f](db::Field &x) { (this->*f)(x); });
        };
        for (const char *c : {"VALORSERV", "PrecoAtacado"})
            ligar(c, &TLigacaoDePrecos::CalcularMargem);
        for (const char *c : {"PrecoCompra", "MargemLucro", "MargemAtacado", "Desconto1", "Desconto2", "Desconto3", "Adicional"})
            ligar(c, &TLigacaoDePrecos::CalcularPrecos);
    }

private:
    // calculando_ breaks the circle: writing MargemLucro in CalcularMargem would otherwise start
    // CalcularPrecos, which would replace the price just typed with a rounded one.
    bool Reagir() const { return editor_.Interativo && !calculando_; }

    void CalcularMargem(db::Field &preco)
    {
        if (!Reagir())
            return;
        TValorTemporario calculando(calculando_, true);
        db::Dataset &d = editor_.TabelaEdicao;
        const bool atacado = preco.fieldName().compare(QStringLiteral("PrecoAtacado"), Qt::CaseInsensitive) == 0;
        // A cleared price is passed as 0, for which MargemDoPreco returns 0, so its margin becomes
        // 0 rather than null.
        d.fieldByName(atacado ? QStringLiteral("MargemAtacado") : QStringLiteral("MargemLucro"))
            .setValue(MargemDoPreco(FormacaoDe(d), preco.isNull() ? 0.0 : preco.value().toDouble()));
    }

    void CalcularPrecos(db::Field &)
    {
        if (!Reagir())
            return;
        TValorTemporario calculando(calculando_, true);
        db::Dataset &d = editor_.TabelaEdicao;
        // Both prices are worked out whichever column changed, so a new MargemLucro also rewrites
        // PrecoAtacado from MargemAtacado.
        const TPrecosDaFormacao p = PrecosDasMargens(FormacaoDe(d));
        d.fieldByName(QStringLiteral("VALORSERV")).setValue(p.varejo);
        d.fieldByName(QStringLiteral("PrecoAtacado")).setValue(p.atacado);
    }

    TEdicaoProduto &editor_;
    bool calculando_ = false;
};

void PreencherAbaDePrecos(TEdicaoProduto &editor, QWidget &pagina)
{
    auto *f = new QFormLayout(&pagina);
    const std::pair<const char *, const char *> caixas[] = {
        {"VALORSERV", "Preço de venda"},     {"PrecoCompra", "Preço de compra"}, {"Desconto1", "Desconto 1"},
        {"Desconto2", "Desconto 2"},         {"Desconto3", "Desconto 3"},        {"MargemLucro", "Margem de lucro"},
        {"Adicional", "Adicional"},          {"PrecoAtacado", "Preço de venda atacado"},
        {"MargemAtacado", "Margem de lucro atacado"}};
    for (const auto &[campo, rotulo] : caixas) {
        auto *e = new TDBEdicao(&pagina, QStringLiteral("edtPrecos") + QString::fromLatin1(campo), &editor.dtsTabelaEdicao,
                                QString::fromLatin1(campo));
        e->setMaximumWidth(120);
        f->addRow(QString::fromUtf8(rotulo), e);
    }
    auto *ligacao = new TLigacaoDePrecos(editor);
    // The editor owns ligacao as its QObject parent, but the handler stays with the dataset; the
    // pointer turns null when ligacao is deleted, and a later open then does nothing.
    QPointer<TLigacaoDePrecos> viva(ligacao);
    editor.TabelaEdicao.afterOpen.chain([viva](db::Dataset &d) {
        if (viva)
            viva->Ligar(d);
    });
    // A table already open has passed its afterOpen, so its fields are bound here.
    if (editor.TabelaEdicao.isActive())
        ligacao->Ligar(editor.TabelaEdicao);
    // the sister's products, for the product's link to its row there
    if (PersonalizacaoCliente31() && ModuloDados)
        LigarBaseIrma(ModuloDados->Empresa);
}

}

void RecusarProdutoNaBaseIrma(TEdicaoProduto &editor)
{
    // Only a record in insert state is refused, by throwing; editing an existing product passes.
    if (PersonalizacaoCliente32() && editor.TabelaEdicao.state() == db::DatasetState::Insert)
        throw EErro(QString::fromUtf8("Não é possível incluir produtos na base da PUD. Todos os produtos devem ser incluídos na base "
                                               "da QXW, de onde serão replicados automaticamente para a base da PUD."));
}

void AposGravarPrecos(TEdicaoProduto &editor)
{
    if (!PersonalizacaoCliente31() || !ModuloDados)
        return;
    // ReplicarPrecos reads the stored row by NUMREF, not the editor's values, so the save must
    // come first. Its result is ignored: false means equal prices or a row absent on either side.
    ReplicarPrecos(ModuloDados->Empresa, editor.TabelaEdicao.fieldByName(QStringLiteral("NUMREF")).value());
}

namespace {

// "Produto - Vestra": the product's number in the sister database, picked from its products
// (read on the administrator connection).
void PreencherProdutoDaBaseIrma(TEdicaoProduto &editor, QWidget &pagina)
{
    // The list reads through EmpresaAdm, so the second database is attached there too, apart from
    // the attachment the price tab makes on Empresa. If that fails, the tab goes without this
    // field.
    if (!PersonalizacaoCliente31() || !ModuloDados || !LigarBaseIrma(ModuloDados->EmpresaAdm))
        return;
    // the list lives with the tab
    struct TListaDaBaseIrma : QObject {
        using QObject::QObject;
        db::Dataset lista{QStringLiteral("qryProdutoPUD")};
    };
    db::Dataset *lista = &(new TListaDaBaseIrma(&pagina))->lista;
    lista->setConnection(&ModuloDados->EmpresaAdm);
    lista->setLockType(db::LockType::ReadOnly);
    lista->setSql(QStringLiteral("select ident, numref from %1..REF order by ident").arg(kBaseIrma));
    lista->open();
    auto *c = new TDBEdicaoPesquisa(&pagina);
    c->setObjectName(QStringLiteral("cbxProdutoPUD"));
    c->DefinirDataSource(&editor.dtsTabelaEdicao);
    c->DefinirDataField(QStringLiteral("ProdutoPUD"));
    c->LookupField = QStringLiteral("numref");
    c->Selected = {QStringLiteral("ident\t60\tProduto"), QStringLiteral("numref\t9\tNúmero")};
    c->CanBeBlank = true;
    c->DefinirLookupTable(lista);
    auto *linha = new QWidget(&pagina);
    auto *f = new QFormLayout(linha);
    f->setContentsMargins(0, 0, 0, 0);
    f->addRow(QStringLiteral("Produto - Vestra"), c);
    if (auto *layout = pagina.layout())
        layout->addWidget(linha);
}

}

void RegistrarPrecosDoProduto()
{
    // once per registry: a registry cleared since takes both fillers again
    if (!PreenchimentosDaAba(QString::fromUtf8("Preços")).empty())
        return;
    // The test above looks at this tab alone and answers for both fillers, so the two
    // registrations belong together.
    RegistrarAbaDoProduto(QString::fromUtf8("Preços"), PreencherAbaDePrecos);
    RegistrarAbaDoProduto(QStringLiteral("Complemento"), PreencherProdutoDaBaseIrma);
}

}
