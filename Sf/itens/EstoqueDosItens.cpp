// The stock side of the items: the document's movement date, the stock of the item's product in
// its local, the warnings of a quantity, and the sale price a quantity asks for.
#include "Sf/itens/EstoqueDosItens.h"
#include "Sf/itens/ExtrasDosItens.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/itens/EstoqueDisponivel.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "Repositorio/forms/erro/Protegido.h"
#include "Sf/editor/LeituraDoDocumento_p.h"
#include "Sf/editor/TiposDeDocumento.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QAction>
#include <QPointer>
#include <QLocale>
#include <memory>
#include <optional>

#include <cmath>

using namespace sf::leitura;

namespace sf {

namespace {

// Fixed two decimals with Brazilian separators: 18 becomes "18,00" and 1234.5 becomes "1.234,50".
// Used for limits compared to the cent.
QString Numero2(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }
QString NumeroCurto(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'g', 15); }

} // namespace

// The test is on what is left after the movement, and landing exactly on the minimum already
// warns. With 10 in stock and a minimum of 4, a quantity of 5 leaves 5 and gives nothing, while 6
// leaves 4 and gives the text. Nothing is shown here: the caller decides what to do with the
// string.
QString AvisoDeEstoqueMinimo(double estoque, double estoqueMinimo, double quantidade)
{
    if (estoque - quantidade > estoqueMinimo)
        return {};
    return QStringLiteral("O estoque mínimo de %1 deste produto será atingido com esta movimentação neste local ")
        .arg(NumeroCurto(estoqueMinimo));
}

double LimiteDoCompartimento(double capacidade, double porcentagem)
{
    // the lubrication note's own limit L = C - P x C: a top-up stays below it, an exchange reaches it
    const double p = porcentagem * 0.01;
    // The percentage comes in whole points: a capacity of 20 with 10 gives 20 - 0.1 x 20 = 18.
    // Zero or a negative percentage leaves the full capacity as the limit.
    return p > 0 ? capacidade - p * capacidade : capacidade;
}

// The order of the tests decides the verdict. With capacity 20 and 10 percent the limit is 18: 21
// is Capacidade in either mode; 18 is Reposicao for a top-up and Nao for an exchange; 17.99 is Nao
// for a top-up and Troca for an exchange.
ForaDoCompartimento QuantidadeNoCompartimento(double capacidade, double porcentagem, double quantidade, const QString &modo)
{
    // Comes before the capacity is looked at, so zero, negative and very small quantities pass
    // even where the capacity is 0.
    if (quantidade <= 0.5)
        return ForaDoCompartimento::Nao;
    const double limite = LimiteDoCompartimento(capacidade, porcentagem);
    // compared as the operator reads them, to the cent
    const auto centavos = [](double v) { return std::llround(v * 100); };
    // Blanks and case are ignored, so " t " is an exchange. An empty or unknown mode is measured
    // as a top-up, with the stricter upper bound.
    const bool troca = modo.trimmed().toUpper() == u"T";
    // Tested first because a top-up above the capacity also reaches the limit below and would
    // otherwise get the Reposicao verdict. Both sides are whole cents, so 20.004 against a
    // capacity of 20 counts as equal and passes.
    if (centavos(quantidade) > centavos(capacidade))
        return ForaDoCompartimento::Capacidade;
    if (centavos(quantidade) >= centavos(limite) && !troca)
        return ForaDoCompartimento::Reposicao;
    if (centavos(quantidade) < centavos(limite) && troca)
        return ForaDoCompartimento::Troca;
    return ForaDoCompartimento::Nao;
}

// Words the verdict of QuantidadeNoCompartimento. The limit is worked out again by the same
// function the verdict used, so the number in the text is the one that was compared: capacity 20
// with 10 percent and a top-up of 19 ends in "18,00". An empty string means there is nothing to
// tell.
QString AvisoDeCapacidade(double capacidade, double porcentagem, double quantidade, const QString &modo)
{
    const QString limite = Numero2(LimiteDoCompartimento(capacidade, porcentagem));
    switch (QuantidadeNoCompartimento(capacidade, porcentagem, quantidade, modo)) {
    case ForaDoCompartimento::Capacidade:
        return QStringLiteral("A qtde colocada é maior que a capacidade do compartimento para este produto");
    case ForaDoCompartimento::Reposicao:
        return QStringLiteral("A qtde colocada é maior que o máximo permitido para reposição deste produto neste "
                              "compartimento. O máximo para reposição é ")
               + limite;
    case ForaDoCompartimento::Troca:
        return QStringLiteral("A qtde colocada é menor que a tolerância de 10% permitida para trocas abaixo da capacidade "
                              "deste produto neste compartimento. O mínimo para troca é ")
               + limite;
    case ForaDoCompartimento::Nao: break;
    }
    return {};
}

namespace {

using sf::leitura::Em;

} // namespace

// A plain table with no data access; PreencherDoProduto acts on the flags. They can combine: kind
// 46 sets both cost flags, which demands local and date but takes the last entry's value first.
// The side matters too: kind 30 looks up a sale price when receivable and a movement type when
// payable. A kind in none of the lists leaves all flags false.
RegrasDoProduto RegrasDoProdutoDoTipo(int tipo, bool receber)
{
    RegrasDoProduto r;
    r.CustoMedioComoValor = Em(tipo, {10, 11, 12, 13, 15, 16, 46}) || (receber && Em(tipo, {28, 29}));
    r.UltimaEntradaComoValor = Em(tipo, {45, 46});
    r.PrecoDeVenda = Em(tipo, {1, 2, 14, 37, 42}) || (receber && tipo == 30);
    r.EstoqueMinimo = Em(tipo, {45, 46});
    r.TipoDeMovimento = !receber && Em(tipo, {7, 8, 9, 28, 30, 47});
    return r;
}

// `eEstoque` has three states, and the first two are different: an invalid QVariant means no CFOP
// row was read and gives "N", a valid but null one counts as "S", and a text is compared trimmed
// and in capitals, with blank also counting as "S".
QString TipoDeMovimentoDoItem(bool documentoComItens, bool cancelado, int tipo, const QString &cfop,
                              const QVariant &eEstoque)
{
    if (!documentoComItens || cancelado || tipo == 30 || tipo == 43)
        return QStringLiteral("N");
    // Has to precede the validity test: without a CFOP nothing was looked up, so `eEstoque` is
    // invalid as well and the item would end as "N" instead of "E".
    if (cfop.trimmed().isEmpty())
        return QStringLiteral("E");
    if (!eEstoque.isValid())
        return QStringLiteral("N");
    const QString e = eEstoque.isNull() ? QStringLiteral("S") : eEstoque.toString().trimmed().toUpper();
    return e == u"S" || e.isEmpty() ? QStringLiteral("E") : QStringLiteral("N");
}

} // namespace sf

using namespace sf;

namespace {

// The item's own LOCALIT wins and the header's LOCAL stands in when it is blank. The stock,
// resupply, pending order, minimum and price lookups all go through here, so the window and the
// warnings speak of the same place.
QString LocalDoItem(const TEdicaoDocFinanceiro &e, const db::Dataset &itens)
{
    const QString local = Texto(itens, "LOCALIT").trimmed();
    return local.isEmpty() ? Texto(e.TabelaEdicao, "LOCAL") : local;
}

} // namespace

// The date at which the item's stock and cost are asked. The side chooses the field: DATSAI for a
// receivable, DATENT for a payable. Only a document still being inserted falls back on DATAEMI.
// The result can be invalid, without items, with the header closed or with no date filled, so
// callers that depend on it have to test it.
QDateTime TEdicaoDocFinanceiro::DataMovimento()
{
    if (!ItensDoDocumento() || !TabelaEdicao.isActive())
        return {};
    const db::Field *f = CampoDe(TabelaEdicao, Estado.Receber ? QStringLiteral("DATSAI") : QStringLiteral("DATENT"));
    const QDateTime data = f && !f->isNull() ? f->value().toDateTime() : QDateTime();
    // A saved document stops here even with the date blank: its emission date is not taken for a
    // movement date.
    if (data.isValid() || TabelaEdicao.state() != db::DatasetState::Insert)
        return data;
    const QDateTime emissao = Valor(TabelaEdicao, "DATAEMI").toDateTime();
    // a document of today moves its stock now; one dated before, on its day
    if (ModuloDados && emissao.isValid() && emissao.date() == ModuloDados->ObterDataServidor())
        return ModuloDados->ObterDataHoraServidor();
    return emissao;
}

// Asks the BuscarEstoqueNoLocal procedure for the stock of the current item's product at
// DataMovimento(). It runs on the database at each call and keeps nothing, so the answer follows
// the item's present values. A 0 may mean an empty stock, no item dataset or no data module.
double TEdicaoDocFinanceiro::EstoqueNoLocal()
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !ModuloDados)
        return 0;
    db::Dataset p(QStringLiteral("BuscarEstoqueNoLocal"));
    p.setConnection(&ModuloDados->Empresa);
    p.setProcedureName(QStringLiteral("BuscarEstoqueNoLocal"));
    const std::pair<const char *, QVariant> entradas[] = {
        {"LOCAL", LocalDoItem(*this, *itens)}, {"NUMREF", Numero(*itens, "NUMREF")}, {"DATA", DataMovimento()}};
    for (const auto &[n, v] : entradas) {
        p.params().add(db::Param(QString::fromLatin1(n), db::FieldType::Unknown));
        p.paramByName(QString::fromLatin1(n)).setValue(v);
    }
    // The output parameter is declared before execProc and read by the same name after it; a null
    // answer becomes 0.
    p.params().add(db::Param(QStringLiteral("ESTOQUE"), db::FieldType::Float, db::ParamDirection::Output));
    p.execProc();
    return p.paramByName(QStringLiteral("ESTOQUE")).value().toDouble();
}

double TEdicaoDocFinanceiro::RessuprimentoNoLocal()
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !ModuloDados)
        return 0;
    // The values are bound in the order in which the parameters appear in the statement, here
    // LOCAL and then NUMREF. A null answer reads as 0.
    return PrimeiroValor(QStringLiteral("select RESSUP from Estloc where LOCAL = :LOCAL and NUMREF = :NUMREF"),
                         {LocalDoItem(*this, *itens), Valor(*itens, "NUMREF")})
        .toDouble();
}

// Adds what is still to be delivered over all orders of the place that hold the product. The place
// compared is the order header's LOCAL. A sum over no rows is null in SQL and ends as 0.
double TEdicaoDocFinanceiro::PedidoAReceberNoLocal()
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !ModuloDados)
        return 0;
    return PrimeiroValor(QString::fromUtf8("select sum(a.\"Qtde a entregar\") from PEDIDO p inner join PEDIDOATD a on a.NUMPED = p.NUMPED"
                                           " where p.LOCAL = :LOCAL and a.NUMREF = :NUMREF"),
                         {LocalDoItem(*this, *itens), Valor(*itens, "NUMREF")})
        .toDouble();
}

// Brings the floating window in line with the menu's tick and the current item. The window is made
// the first time it is needed and reused from then on. Showing it costs three database lookups,
// which is why the cheap tests come first.
void TEdicaoDocFinanceiro::MostrarEstoqueDisponivel()
{
    // asked at every move of the items: the switch is looked at before anything is looked up
    const bool marcado = itmMostrarEstoque && itmMostrarEstoque->isChecked();
    // An unticked option with a window already made must go on, because that window still has to
    // be closed.
    if (!marcado && !JanelaEstoqueDisponivel)
        return;
    db::Dataset *itens = ItensDoDocumento();
    if (!itens)
        return;
    if (!JanelaEstoqueDisponivel)
        JanelaEstoqueDisponivel = new TEdicaoDocFinanceiroMostrarEstoque(this);
    // Closing is handled before the datasets are tested, so unticking works even while the items
    // or the header are closed.
    if (!marcado) {
        JanelaEstoqueDisponivel->close();
        return;
    }
    if (!itens->isActive() || !TabelaEdicao.isActive())
        return;
    JanelaEstoqueDisponivel->Mostrar(EstoqueNoLocal(), RessuprimentoNoLocal(), PedidoAReceberNoLocal());
}

// Makes the "Mostrar estoque" option, remembers its tick in Memoria and hooks the events after
// which the window is out of date. It has to run once per editor and before the items first open,
// since the field hooks are placed in afterOpen.
void TEdicaoDocFinanceiro::LigarEstoqueDisponivel()
{
    if (!ItensDoDocumento())
        return;
    itmMostrarEstoque = new QAction(QStringLiteral("Mostrar estoque"), this);
    itmMostrarEstoque->setObjectName(QStringLiteral("itmMostrarEstoque"));
    itmMostrarEstoque->setCheckable(true);
    for (TGradeEdicao *grade : {dbgDocfinit, dbgDocpagit})
        if (grade) {
            // With this policy Qt builds the grid's context menu from its actions. Both grids
            // share the one action, so there is a single tick to read and to store.
            grade->setContextMenuPolicy(Qt::ActionsContextMenu);
            grade->addAction(itmMostrarEstoque);
        }
    // The handlers below hold a bare `this`, and copies of them stay in the datasets and in
    // Memoria. The flag lives in shared memory of its own, so a copy called after the editor is
    // destroyed can still read it and do nothing.
    auto vivo = std::make_shared<bool>(true);
    connect(this, &QObject::destroyed, [vivo] { *vivo = false; });
    const auto mostrar = [this, vivo] {
        if (*vivo)
            ExecutarProtegido(this, QStringLiteral("TEdicaoDocFinanceiro::MostrarEstoqueDisponivel"), [this] { MostrarEstoqueDisponivel(); });
    };
    // `triggered` answers the user's click but is not emitted by setChecked, so restoring the
    // saved tick does not show the window by itself; the afterRestore hook below does that.
    connect(itmMostrarEstoque, &QAction::triggered, this, mostrar);
    Memoria.addBoolean(QStringLiteral("itmMostrarEstoque.Checked"), [this] { return itmMostrarEstoque->isChecked(); },
                       [this](bool marcado) { itmMostrarEstoque->setChecked(marcado); });
    // The earlier callback is copied before being replaced and runs first, so whatever was already
    // waiting for the restore still happens.
    const auto depois = Memoria.afterRestore;
    Memoria.afterRestore = [depois, mostrar] {
        if (depois)
            depois();
        mostrar();
    };
    // a new current item, its product or local, and the movement date show the window anew
    for (const char *nome : {"qryDocrecit", "qryDocpagit"}) {
        db::Dataset *d = Conjunto(QString::fromLatin1(nome));
        if (!d)
            continue;
        d->afterScroll.chain([mostrar](db::Dataset &) { mostrar(); });
        // Cancelling can put back another product or local without moving to another row, so
        // afterScroll alone would leave old figures on the window.
        d->afterCancel.chain([mostrar](db::Dataset &) { mostrar(); });
        // The fields are looked up once the dataset is open, and a dataset lacking one of the two
        // columns just goes without that hook.
        d->afterOpen.chain([mostrar](db::Dataset &d) {
            for (const char *campo : {"NUMREF", "LOCALIT"})
                if (db::Field *f = d.findField(QString::fromLatin1(campo)))
                    f->onChange.chain([mostrar](db::Field &) { mostrar(); });
        });
    }
}

// Wraps the header's change handlers for the two movement dates and the local, since all three
// change what EstoqueNoLocal answers. Call it once and after those handlers are set: a second call
// adds another layer and a second refresh, and a later assignment to a handler drops the wrapper.
void TEdicaoDocFinanceiro::LigarEstoqueAosCampos()
{
    if (!ItensDoDocumento())
        return;
    QPointer<TEdicaoDocFinanceiro> eu(this);
    for (std::function<void(db::Field &)> *manipulador : {&Manipuladores.DocfinDATSAIChange, &Manipuladores.DocfinDATENTChange,
                                                          &Manipuladores.DocfinLOCALChange}) {
        // Taken by value: the wrapper is stored in the very slot it reads, and through the pointer
        // it would call itself without end. The copy may be empty, and calling an empty
        // std::function throws, hence the test inside.
        const std::function<void(db::Field &)> anterior = *manipulador;
        *manipulador = [anterior, eu](db::Field &f) {
            if (anterior)
                anterior(f);
            if (eu)
                ExecutarProtegido(eu, QStringLiteral("TEdicaoDocFinanceiro::MostrarEstoqueDisponivel"), [eu] { eu->MostrarEstoqueDisponivel(); });
        };
    }
}

// Compares the current item's quantity with the place's Estmin and shows the warning at once. A
// null minimum reads as 0, so it then warns when the movement leaves nothing: stock 3 and quantity
// 3 leave 0, which is not above 0.
void TEdicaoDocFinanceiro::VerificarEstoqueMinimo()
{
    db::Dataset *itens = ItensDoDocumento();
    // Leaves before any lookup while the quantity is blank or when the "ManutençãoIntegrada"
    // parameter is "N".
    if (!itens || !ModuloDados || Nulo(*itens, "QTDE") || Parametro("ManutençãoIntegrada").toUpper() == u"N")
        return;
    const double minimo = PrimeiroValor(QStringLiteral("select Estmin from Estloc where NUMREF = :NUMREF and LOCAL = :LOCAL"),
                                   {Valor(*itens, "NUMREF"), LocalDoItem(*this, *itens)})
                              .toDouble();
    const QString aviso = AvisoDeEstoqueMinimo(EstoqueNoLocal(), minimo, Numero(*itens, "QTDE"));
    if (!aviso.isEmpty())
        MensagemAdvertencia(aviso);
}

void TEdicaoDocFinanceiro::VerificarCapacidadeDoCompartimento()
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !ModuloDados || Nulo(*itens, "QTDE"))
        return;
    const QVariant porcentagem = PrimeiroValor(QStringLiteral("select PorcMaxRepo from PARFROTA"), {});
    // A null percentage turns the check off altogether. A stored 0 does not: the limit is then the
    // full capacity, so a top-up must stay below it and an exchange must reach it.
    if (porcentagem.isNull())
        return;
    // the compartment is bound as a value: it was typed into the item
    const double capacidade = PrimeiroValor(QStringLiteral("select Qtde from COMPARTMODCP where NUMREF = :NUMREF and Id_COMPARTMOD = :C"),
                                       {Valor(*itens, "NUMREF"), Valor(*itens, "COMPARTIMENTO")})
                                  .toDouble();
    const QString aviso = AvisoDeCapacidade(capacidade, porcentagem.toDouble(), Numero(*itens, "QTDE"),
                                            Texto(*itens, "ModoDeLubrificação"));
    if (!aviso.isEmpty())
        MensagemAdvertencia(aviso);
}

// Fills the item's price from the BuscarPrecoVenda procedure, for receivables only. `campo` is the
// field whose change led here and may be null. The quantity is cut to a whole number for the
// lookup, so 12.7 asks for the price of 12.
void TEdicaoDocFinanceiro::BuscarPrecoDeVendaDoItem(db::Field *campo)
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !Estado.Receber || !ModuloDados)
        return;
    // an order's item keeps the order's price
    if (!Nulo(*itens, "PEDIDO"))
        return;
    const bool quantidade = campo && campo->fieldName().compare(u"QTDE", Qt::CaseInsensitive) == 0;
    // A price already there is kept when the product or another field changed; only a change of
    // QTDE asks again, because the price depends on the quantity.
    if (!Nulo(*itens, "VALOR") && !quantidade)
        return;
    db::Dataset p(QStringLiteral("stpBuscarPrecoVenda"));
    p.setConnection(&ModuloDados->Empresa);
    p.setProcedureName(QStringLiteral("BuscarPrecoVenda"));
    const std::pair<const char *, QVariant> entradas[] = {
        {"Numref", Valor(*itens, "NUMREF")},
        {"Data", DataMovimento()},
        {"Operacao", Valor(TabelaEdicao, "OPERACAO")},
        {"Cliente", Valor(TabelaEdicao, "CLIENTE")},
        // prices go by whole quantities
        {"Qtde", std::trunc(Numero(*itens, "QTDE"))},
        {"Local", LocalDoItem(*this, *itens)}};
    for (const auto &[n, v] : entradas) {
        p.params().add(db::Param(QString::fromLatin1(n), db::FieldType::Unknown));
        p.paramByName(QString::fromLatin1(n)).setValue(v);
    }
    // a sale with characteristics is priced by the item's colour and characteristics as well
    if (Estado.TipoDocumento == 14)
        if (db::Dataset *caracteristicas = sf::ListaDosItens(*this, "qryCaracteristicas");
            caracteristicas && caracteristicas->isActive() && !caracteristicas->isEmpty()) {
            // Colour and characteristics are sent only when the document lists characteristics;
            // otherwise the procedure gets just the six inputs above.
            p.params().add(db::Param(QStringLiteral("COR"), db::FieldType::String));
            p.paramByName(QStringLiteral("COR")).setValue(Texto(*itens, "COR"));
            for (caracteristicas->first(); !caracteristicas->eof(); caracteristicas->next()) {
                const QString modo = Texto(*caracteristicas, "Venda");
                if (modo == u"Não usar" || modo == u"Ocultar")
                    continue;
                db::Field *campo = itens->findField(Texto(*caracteristicas, "Nome").trimmed());
                // Skips a characteristic without a column in the items, and one whose name is
                // already a parameter, such as COR or one of the fixed inputs, so that the value
                // bound first is not replaced.
                if (!campo || p.params().find(campo->fieldName()))
                    continue;
                p.params().add(db::Param(campo->fieldName(), campo->dataType()));
                p.paramByName(campo->fieldName()).setValue(campo->value());
            }
            // The list is the editor's own dataset and not a copy, so it is put back on its first
            // row after the walk.
            caracteristicas->first();
        }
    p.params().add(db::Param(QStringLiteral("Preco"), db::FieldType::Float, db::ParamDirection::Output));
    p.execProc();
    const QVariant preco = p.paramByName(QStringLiteral("Preco")).value();
    // no price in force keeps the price the item has
    if (preco.isNull())
        return;
    const int tipo = Estado.TipoDocumento;
    // Service kinds take the price as the gross value, but only if the open items have that
    // column; otherwise VALOR receives it as for the other kinds.
    const bool servico = ConjuntoDeTipos{1, 14, 28, 29, 30, 42, 43}.Contem(tipo) && itens->findField(QStringLiteral("ValorBrutoSV"));
    if (!itens->isEditing())
        itens->edit();
    itens->fieldByName(servico ? QStringLiteral("ValorBrutoSV") : QStringLiteral("VALOR")).setValue(preco.toDouble());
    // while no handler turns the gross value into the unit value, the price is the unit value too
    if (servico && !Manipuladores.qryDocfinitValorBrutoSVChange)
        itens->fieldByName(QStringLiteral("VALOR")).setValue(preco.toDouble());
    if (tipo == 37)
        if (db::Field *f = itens->findField(QString::fromUtf8("ValorUnitárioSemIsenção")))
            f->setValue(Numero(*itens, "VALOR"));
}

// Asks the procedure for the average cost at the header's LOCAL, the same field PreencherDoProduto
// requires for the cost kinds, and not at the item's LOCALIT. A null answer or a missing dataset
// gives 0.
double TEdicaoDocFinanceiro::CustoMedioNoLocal()
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !ModuloDados)
        return 0;
    db::Dataset p(QStringLiteral("BuscarCustoMedioNoLocal"));
    p.setConnection(&ModuloDados->Empresa);
    p.setProcedureName(QStringLiteral("BuscarCustoMedioNoLocal"));
    const std::pair<const char *, QVariant> entradas[] = {
        {"Local", Valor(TabelaEdicao, "LOCAL")}, {"Numref", Valor(*itens, "NUMREF")}, {"Data", DataMovimento()}};
    for (const auto &[n, v] : entradas) {
        p.params().add(db::Param(QString::fromLatin1(n), db::FieldType::Unknown));
        p.paramByName(QString::fromLatin1(n)).setValue(v);
    }
    p.params().add(db::Param(QStringLiteral("CustoMedio"), db::FieldType::Float, db::ParamDirection::Output));
    p.execProc();
    return p.paramByName(QStringLiteral("CustoMedio")).value().toDouble();
}

// Works only on the payable side and only when the items have TIPMOVIT. It gathers the facts and
// leaves the decision to TipoDeMovimentoDoItem.
void TEdicaoDocFinanceiro::DefinirTipoMovimentoItem()
{
    db::Dataset *itens = Conjunto(QStringLiteral("qryDocpagit"));
    if (Estado.Receber || !itens || !itens->isActive() || !itens->findField(QStringLiteral("TIPMOVIT")))
        return;
    QString cfop = Texto(*itens, "CODFIS").trimmed();
    if (cfop.isEmpty())
        cfop = Texto(TabelaEdicao, "CODFIS").trimmed();
    // Stays invalid when there is no CFOP or no row for it, which is how "not registered" reaches
    // TipoDeMovimentoDoItem. A registered CFOP with a null EEstoque arrives as 'S' through the
    // coalesce.
    QVariant eEstoque;
    if (!cfop.isEmpty() && ModuloDados) {
        const auto d = Consulta(QStringLiteral("select coalesce(EEstoque, 'S') from CODFIS where CODFIS = :C"), {cfop});
        if (!d->isEmpty())
            eEstoque = d->field(0).value();
    }
    const QString tipmov = TipoDeMovimentoDoItem(ItensDoDocumento() != nullptr,
                                                 Texto(TabelaEdicao, "SITPGTO").trimmed().toUpper() == u"C",
                                                 Estado.TipoDocumento, cfop, eEstoque);
    // An equal value is not written again, so an item that needs no change is not put in edit.
    if (Texto(*itens, "TIPMOVIT") == tipmov)
        return;
    if (!itens->isEditing())
        itens->edit();
    itens->fieldByName(QStringLiteral("TIPMOVIT")).setValue(tipmov);
}

// Carries out the rules of the kind for the current item: unit value from cost or last entry, then
// CMV, sale price, movement type and stock warning. The requirements are tested before anything is
// written. Documents under automatic generation are left alone.
void TEdicaoDocFinanceiro::PreencherDoProduto(db::Field *campo)
{
    db::Dataset *itens = ItensDoDocumento();
    if (!itens || !itens->isActive() || Estado.GeracaoAutomatica)
        return;
    const RegrasDoProduto regras = RegrasDoProdutoDoTipo(Estado.TipoDocumento, Estado.Receber);
    // A column the items lack is passed over in silence, so the same steps serve both sides. The
    // item enters edit only when there is something to write.
    const auto escrever = [&](const char *coluna, const QVariant &v) {
        if (db::Field *f = itens->findField(QString::fromLatin1(coluna))) {
            if (!itens->isEditing())
                itens->edit();
            f->setValue(v);
        }
    };
    // the place's average cost asked once: the fuelling's value falls back on it
    std::optional<double> custoMedio;
    const auto custo = [&] {
        if (!custoMedio)
            custoMedio = CustoMedioNoLocal();
        return *custoMedio;
    };
    // Empty means that no rule gives a value and VALOR is left as it is, which is different from a
    // computed value of 0.
    std::optional<QVariant> valor;
    if (regras.CustoMedioComoValor) {
        const QDateTime data = DataMovimento();
        if (Texto(TabelaEdicao, "LOCAL").trimmed().isEmpty() || Numero(*itens, "NUMREF") == 0 || !data.isValid()) {
            // The item is cancelled before the throw, so the refused line does not stay half
            // filled in the grid.
            itens->cancel();
            throw EErro(QString::fromUtf8(MensagemLocalEDataAntesDosProdutos));
        }
        // Kind 46 has both flags: the average cost is not asked yet, because the last entry may
        // make it unnecessary.
        if (!regras.UltimaEntradaComoValor)
            valor = custo();
    }
    if (regras.UltimaEntradaComoValor) {
        // the last entry's value of the product; without one, its average cost here and now
        const QVariant ultima = PrimeiroValor(
            QStringLiteral("select top 1 i.VALOR from DOCPAGIT i inner join DOCPAG d on d.NUMINT = i.NUMINT where i.NUMREF = :N "
                           "and d.TIPMOV = 'E' and coalesce(d.SITPGTO, '') <> 'C' order by coalesce(d.DATENT, d.DATAEMI) desc, i.ID_ITEM desc"),
            {Valor(*itens, "NUMREF")});
        // A last value that ValorPositivo rejects gives way to the average cost. Kind 45 reaches
        // this without the local and date test above, which belongs to the other flag.
        valor = ValorPositivo(ultima.toDouble()) ? ultima.toDouble() : custo();
    }
    // written once: the average cost the last entry replaces would run the item's taxes for nothing
    if (valor)
        escrever("VALOR", *valor);
    // Only while the document is being inserted, so going back to the items of a saved one leaves
    // its recorded cost. When the average cost was already asked for VALOR, the same figure is
    // used.
    if (ContabilizaCMV && Estado.Receber && Estado.TipoDocumento != 19 && TabelaEdicao.state() == db::DatasetState::Insert)
        escrever("CMV", custo());
    // No kind has both a cost rule and the sale price rule, so this does not compete with the
    // value written above.
    if (regras.PrecoDeVenda)
        BuscarPrecoDeVendaDoItem(campo);
    if (regras.TipoDeMovimento)
        DefinirTipoMovimentoItem();
    if (regras.EstoqueMinimo)
        VerificarEstoqueMinimo();
}
