/*
 * Keeps quotation maps through their life: header, items, supplier bids and bid instalments are
 * created, priced, compared, won, released for authorisation and finally turned into the data of a
 * purchase order. Price changes pass through AlterarProposta, which derives value, amount to pay
 * and instalments in that order; present values are computed from those instalments, and the
 * choice of the best bid relies on them. DefinirVencedor keeps the winners of an item within its
 * quantity, which order building and checking then take as the limit. Methods that open a
 * transaction mostly join one already open, so nested calls succeed or fail together; the others
 * leave that to the caller.
 */
#include "CM/mapas/MapaCotacao.h"

#include "CM/pedidos/ContasDoPedido.h"
#include "CM/mapas/CotVenLiberar.h"
#include "CM/mapas/SqlDoMapa_p.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/parcelas/CalculaVencimentos.h"
#include "database/procedures/Compras.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Error.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <memory>
#include <map>
#include <set>

namespace cm {

namespace {

// A divisor so large that freight, other costs and discount add practically nothing to the unit
// price when a bid covers no quantity: 50 / 1.79e308 is zero for any comparison.
constexpr double kSemQuantidade = 1.79e308;
// The comparison key of a bid without any price; it ranks behind realistic prices, yet such a bid
// can still be picked when it is the item's only one.
constexpr double kSemValor = 99999999999999.0;

using namespace sqlmapa;

// A computed amount not above the tolerance is stored empty.
QVariant montante(double v)
{
    // The empty QVariant is written as null. Negative results end here too: a value of 10 with a
    // discount of 12 gives -2 and is stored empty.
    return v > Tolerancia ? QVariant(v) : QVariant();
}

// Begins a transaction only when none is open, and ends only the one it began.
class TransacaoPropria {
public:
    explicit TransacaoPropria(db::Connection &c)
    {
        // When ExcluirMapa calls ExcluirItem, which calls ExcluirProposta, only the outermost
        // object holds a guard, and not even that one if the caller had already begun a
        // transaction.
        if (!c.inTransaction())
            guarda_ = std::make_unique<db::TransactionGuard>(c);
    }
    void commit()
    {
        // Does nothing in a joined transaction: the work becomes permanent only when the owner
        // commits, so a later failure in the outer method can still undo it.
        if (guarda_)
            guarda_->commit();
    }

private:
    std::unique_ptr<db::TransactionGuard> guarda_;
};

QDate dataDoServidor()
{
    // Falls back on the workstation's date when no data module exists.
    return ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate();
}

}

// The part of an item that a bid can supply, never negative and never above the item: 7 available
// for 10 covers 7, 15 covers 10, -1 covers 0. The SQL in DefinirVencedor takes the same
// smaller-of-two per winner, so the two must stay in step.
double QtdeCoberta(double disponivel, double qtdeDoItem)
{
    return std::max(0.0, std::min(disponivel, qtdeDoItem));
}

// Freight, other costs and discount belong to the whole bid and are spread over the quantity it
// covers. With price 10, IPI 1, freight 20, discount 5, 5 available and 8 wanted, the result is 11
// + 15 / 5 = 14.
double ValorNominalUnitario(const PropostaComparada &p, double qtdeDoItem)
{
    double d = p.QtdeDisponivel < qtdeDoItem ? p.QtdeDisponivel : qtdeDoItem;
    // Written as a negation so that NaN is caught along with zero and negative quantities.
    if (!(d > 0))
        d = kSemQuantidade;
    return p.ValorUni + p.IPI + (p.Frete + p.Outros - p.Desconto) / d;
}

// Discounts each instalment from its due date back to `referencia` and adds them up;
// `totalNominal`, when given, receives the plain sum. At 1% a month, 101 due in 30 days is worth
// 100 today.
double ObterValorPresente(const QDate &referencia, double taxaMensal, const std::vector<ParcelaDaProposta> &parcelas,
                          double *totalNominal)
{
    const bool descontar = std::abs(taxaMensal) > Tolerancia;
    // The monthly percentage becomes a daily compound factor on a 30-day month, so 30 days give
    // exactly the monthly rate and 15 days its square root.
    const double fator = descontar ? std::pow(1 + taxaMensal * 0.01, 1.0 / 30) : 1;
    double presente = 0, nominal = 0;
    for (const ParcelaDaProposta &p : parcelas) {
        nominal += p.Valor;
        double v = p.Valor;
        if (descontar && p.Data.isValid()) {
            const qint64 dias = referencia.daysTo(p.Data);
            // Instalments due today or earlier, and those without a valid date, count at full
            // value instead of being raised or dropped.
            if (dias > 0)
                v /= std::pow(fator, double(dias));
        }
        presente += v;
    }
    if (totalNominal)
        *totalNominal = nominal;
    return presente;
}

// The share of the nominal total left after discounting: 100 present over 101 nominal gives about
// 0.990. With either total near zero the index is 1, which avoids the division and leaves prices
// unchanged.
double IndiceDeDeflacao(const QDate &referencia, double taxaMensal, const std::vector<ParcelaDaProposta> &parcelas)
{
    double nominal = 0;
    const double presente = ObterValorPresente(referencia, taxaMensal, parcelas, &nominal);
    return std::abs(presente) > Tolerancia && std::abs(nominal) > Tolerancia ? presente / nominal : 1;
}

// Lower is better. A bid without a present value, for instance one with no instalments yet,
// competes with its nominal unit price; both figures are per unit, so they can be compared with
// each other.
double ChaveDoVencedor(double valorPresente, double valorNominal)
{
    if (valorPresente > 0)
        return valorPresente;
    if (valorNominal > 0)
        return valorNominal;
    return kSemValor;
}

bool ReescalarParcelasDaProposta(std::vector<double> &parcelas, double pagar)
{
    double soma = 0;
    for (double v : parcelas)
        soma += v;
    // With nothing to scale, or nothing to pay, the list is emptied and false returned;
    // AlterarProposta takes that as the order to delete the stored instalments.
    if (parcelas.empty() || pagar < Tolerancia || soma < Tolerancia) {
        parcelas.clear();
        return false;
    }
    double nova = 0;
    for (double &v : parcelas) {
        v = Arredondar(v * pagar / soma);
        nova += v;
    }
    if (std::abs(nova - pagar) > Tolerancia)
        parcelas.back() = Arredondar(pagar - nova + parcelas.back());
    return true;
}

// Joins reference and brand pairs into one text, sorted by brand and then by reference. The pairs
// ("12", "Zeta"), ("7", "Alfa") and ("12 ", "Zeta") give "7 Alfa, 12 Zeta". The final cut at
// `largura` can fall in the middle of a pair.
QString MontarComplemento(std::vector<std::pair<QString, QString>> pares, int largura)
{
    for (auto &p : pares)
        p = {p.first.trimmed(), p.second.trimmed()};
    std::sort(pares.begin(), pares.end(), [](const auto &a, const auto &b) {
        const int marca = a.second.compare(b.second, Qt::CaseInsensitive);
        return marca != 0 ? marca < 0 : a.first.compare(b.first, Qt::CaseInsensitive) < 0;
    });
    QStringList partes;
    std::set<std::pair<QString, QString>> vistos;
    for (const auto &[referencia, marca] : pares) {
        if (referencia.isEmpty() && marca.isEmpty())
            continue;
        // Compared in upper case, so pairs that differ only in case or, after the trimming above,
        // in outer spaces appear once.
        if (!vistos.insert({referencia.toUpper(), marca.toUpper()}).second)
            continue;
        partes << referencia + u' ' + marca;
    }
    return partes.join(QStringLiteral(", ")).left(largura);
}

TMapaCotacao::TMapaCotacao(db::Connection &empresa) : c_(empresa) {}

// A number of zero or less asks the PrxNumMAPCOT procedure for the next one of the place; a
// positive number is taken as typed and refused if a map already has it. Returns the number in use
// either way.
int TMapaCotacao::CriarMapa(const DadosDoMapa &dados)
{
    int numero = dados.Numero;
    if (numero <= 0) {
        db::Dataset p;
        p.setConnection(&c_);
        p.setProcedureName(QStringLiteral("PrxNumMAPCOT"));
        p.params().add(db::Param(QStringLiteral("Local"), db::FieldType::String));
        const QString local = dados.Local.trimmed();
        p.paramByName(QStringLiteral("Local")).setValue(local.isEmpty() ? QVariant() : QVariant(local));
        p.params().add(db::Param(QStringLiteral("NUMMAP"), db::FieldType::Integer, db::ParamDirection::Output));
        p.execProc();
        numero = p.paramByName(QStringLiteral("NUMMAP")).value().toInt();
    } else if (!ler(c_, QStringLiteral("select NUMMAP from MAPCOT where NUMMAP = :N"), {{QStringLiteral("N"), numero}})->isEmpty()) {
        throw db::Error(QStringLiteral("Este número de mapa já existe"));
    }
    // Blank texts and invalid dates are stored as null and the remark is cut to 100 characters.
    // The type 'Comum' matters later, because LerMapa finds maps of that type only.
    executar(c_,
             QStringLiteral("insert into MAPCOT (NUMMAP, Tipo, DATINIMAP, DATFECMAP, LOCAL, OBSERVACAO, TAXA, \"NãoParcelar\", Obra)\n"
                            "values (:N, 'Comum', :DATA, :PREVISAO, :LOCAL, :OBS, :TAXA, :NP, :OBRA)"),
             {{QStringLiteral("N"), numero},
              {QStringLiteral("DATA"), dados.Data.isValid() ? QVariant(dados.Data.startOfDay()) : QVariant()},
              {QStringLiteral("PREVISAO"), dados.Previsao.isValid() ? QVariant(dados.Previsao.startOfDay()) : QVariant()},
              {QStringLiteral("LOCAL"), dados.Local.trimmed().isEmpty() ? QVariant() : QVariant(dados.Local.trimmed())},
              {QStringLiteral("OBS"), dados.Observacao.isEmpty() ? QVariant() : QVariant(dados.Observacao.left(100))},
              {QStringLiteral("TAXA"), dados.Taxa},
              {QStringLiteral("NP"), dados.NaoParcelar ? QStringLiteral("S") : QStringLiteral("N")},
              {QStringLiteral("OBRA"), dados.Obra}});
    return numero;
}

// Gives no value for a number that does not exist and equally for a map of another type, so
// callers cannot tell the two apart.
std::optional<DadosDoMapa> TMapaCotacao::LerMapa(int mapa)
{
    const auto m = ler(c_, QStringLiteral("select * from MAPCOT where NUMMAP = :N and Tipo = 'Comum'"), {{QStringLiteral("N"), mapa}});
    if (m->isEmpty())
        return std::nullopt;
    const auto data = [&](const char *c) {
        // A null date becomes an invalid QDate, which the writing methods turn back into null and
        // which compares equal to another empty date in AlterarCabecalho.
        const QVariant v = valor(*m, QString::fromLatin1(c));
        return v.isNull() ? QDate() : v.toDateTime().date();
    };
    DadosDoMapa d;
    d.Numero = mapa;
    d.Data = data("DATINIMAP");
    d.Previsao = data("DATFECMAP");
    d.Local = valor(*m, QStringLiteral("LOCAL")).toString().trimmed();
    d.Observacao = valor(*m, QStringLiteral("OBSERVACAO")).toString();
    d.Taxa = valor(*m, QStringLiteral("TAXA"));
    d.Obra = valor(*m, QStringLiteral("Obra"));
    d.NaoParcelar = valor(*m, QString::fromUtf8("NãoParcelar")).toString().trimmed().toUpper() == u"S";
    return d;
}

// `lido` is the header as the user loaded it. It is compared with a fresh reading before the
// update, so a change saved by someone else in between raises an error instead of being
// overwritten. The map number itself is not changed: dados.Numero is ignored.
void TMapaCotacao::AlterarCabecalho(int mapa, const DadosDoMapa &lido, const DadosDoMapa &dados)
{
    // An empty rate and a rate of 0 count as different, since null has a meaning of its own; two
    // filled rates may differ by less than the tolerance. The place is compared without outer
    // spaces, the remark exactly.
    const auto mesmo = [](const DadosDoMapa &a, const DadosDoMapa &b) {
        return a.Data == b.Data && a.Previsao == b.Previsao && a.Local.trimmed() == b.Local.trimmed() && a.Observacao == b.Observacao
               && a.Taxa.isNull() == b.Taxa.isNull() && (a.Taxa.isNull() || std::abs(a.Taxa.toDouble() - b.Taxa.toDouble()) < Tolerancia)
               && a.Obra.toString() == b.Obra.toString() && a.NaoParcelar == b.NaoParcelar;
    };
    TransacaoPropria t(c_);
    const std::optional<DadosDoMapa> agora = LerMapa(mapa);
    if (!agora)
        throw db::Error(QString::fromUtf8("Mapa de cotação %1 não encontrado").arg(mapa));
    if (!mesmo(*agora, lido))
        throw db::Error(QString::fromUtf8("O mapa de cotação %1 foi alterado por outro usuário. Carregue-o novamente.").arg(mapa));
    executar(c_,
             QString::fromUtf8("update MAPCOT set DATINIMAP = :DATA, DATFECMAP = :PREVISAO, LOCAL = :LOCAL, OBSERVACAO = :OBS, TAXA = :TAXA,\n"
                               "  \"NãoParcelar\" = :NP, Obra = :OBRA where NUMMAP = :N"),
             {{QStringLiteral("N"), mapa},
              {QStringLiteral("DATA"), dados.Data.isValid() ? QVariant(dados.Data.startOfDay()) : QVariant()},
              {QStringLiteral("PREVISAO"), dados.Previsao.isValid() ? QVariant(dados.Previsao.startOfDay()) : QVariant()},
              {QStringLiteral("LOCAL"), dados.Local.trimmed().isEmpty() ? QVariant() : QVariant(dados.Local.trimmed())},
              {QStringLiteral("OBS"), dados.Observacao.isEmpty() ? QVariant() : QVariant(dados.Observacao.left(100))},
              {QStringLiteral("TAXA"), dados.Taxa},
              {QStringLiteral("NP"), dados.NaoParcelar ? QStringLiteral("S") : QStringLiteral("N")},
              {QStringLiteral("OBRA"), dados.Obra}});
    t.commit();
}

// Suppliers come from active agreements, active manufacturer links and the product's group, and
// the grouping leaves one row for each. The last two sources have null prices, which min and max
// skip, so a supplier found in several places keeps the price and operation of the agreement. A
// null SITUACAO counts as active.
std::vector<CandidatoDoMapa> TMapaCotacao::CandidatosDoCatalogo(const QVariant &produto)
{
    std::vector<CandidatoDoMapa> r;
    if (produto.isNull())
        return r;
    const auto d = ler(c_, QStringLiteral(
        "select t.FORNECEDOR, min(t.VALOR) as VALOR, max(t.OPERACAO) as OPERACAO from (\n"
        "  select FORNECEDOR, VALOR, OPERACAO from REFFOR where NUMREF = :P and coalesce(SITUACAO, 'A') = 'A'\n"
        "  union all select FORNECEDOR, cast(null as float), cast(null as varchar(3)) from REFFORFAB\n"
        "    where NUMREF = :P and coalesce(SITUACAO, 'A') = 'A'\n"
        "  union all select g.fornecedor, cast(null as float), cast(null as varchar(3)) from grupfor g join REF r on r.TipRef = g.TIPREF where r.Numref = :P) t\n"
        "group by t.FORNECEDOR order by t.FORNECEDOR"), {{QStringLiteral("P"), produto}});
    // A missing price stays absent instead of becoming 0, because PreencherFornecedores prices a
    // bid only when there is a value.
    for (; !d->eof(); d->next())
        r.push_back({int(numero(*d, QStringLiteral("FORNECEDOR"))),
                     valor(*d, QStringLiteral("VALOR")).isNull() ? std::nullopt : std::optional<double>(numero(*d, QStringLiteral("VALOR"))),
                     valor(*d, QStringLiteral("OPERACAO")).toString().trimmed()});
    return r;
}

// Narrower than the catalogue list: manufacturer links are not consulted, and a group supplier is
// added only if it has no active agreement for the product. Agreements are not grouped, so a
// supplier with two active ones is returned twice.
std::vector<CandidatoDoMapa> TMapaCotacao::CandidatosDosAcordos(const QVariant &produto)
{
    std::vector<CandidatoDoMapa> r;
    if (produto.isNull())
        return r;
    const auto d = ler(c_, QStringLiteral(
        "select FORNECEDOR, VALOR, OPERACAO from REFFOR where NUMREF = :P and coalesce(SITUACAO, 'A') = 'A'\n"
        "union all select distinct g.fornecedor, cast(null as float), cast(null as varchar(3)) from grupfor g join REF r on r.TipRef = g.TIPREF\n"
        "where r.Numref = :P and not exists (select 1 from REFFOR a where a.NUMREF = :P and a.FORNECEDOR = g.fornecedor\n"
        "  and coalesce(a.SITUACAO, 'A') = 'A')\n"
        "order by 1"), {{QStringLiteral("P"), produto}});
    for (; !d->eof(); d->next())
        r.push_back({int(numero(*d, QStringLiteral("FORNECEDOR"))),
                     valor(*d, QStringLiteral("VALOR")).isNull() ? std::nullopt : std::optional<double>(numero(*d, QStringLiteral("VALOR"))),
                     valor(*d, QStringLiteral("OPERACAO")).toString().trimmed()});
    return r;
}

// One active agreement with a price settles the matter: it is returned alone, whichever list was
// asked for, and other suppliers are not invited. Among several the lowest ID is used. Without
// one, the whole list is returned.
std::vector<CandidatoDoMapa> TMapaCotacao::FornecedoresConvidados(const QVariant &produto, bool catalogo)
{
    std::vector<CandidatoDoMapa> candidatos = catalogo ? CandidatosDoCatalogo(produto) : CandidatosDosAcordos(produto);
    if (produto.isNull())
        return candidatos;
    const auto acordo = ler(c_, QStringLiteral("select top 1 FORNECEDOR, VALOR, OPERACAO from REFFOR where NUMREF = :P\n"
                                               "  and coalesce(SITUACAO, 'A') = 'A' and VALOR is not null order by ID"),
                            {{QStringLiteral("P"), produto}});
    if (acordo->isEmpty())
        return candidatos;
    return {{int(numero(*acordo, QStringLiteral("FORNECEDOR"))), numero(*acordo, QStringLiteral("VALOR")),
             valor(*acordo, QStringLiteral("OPERACAO")).toString().trimmed()}};
}

// The product's own reference counts only while it has an active agreement, and manufacturer
// references only while it has an active manufacturer link. Without a product, or with neither,
// the text is empty.
QString TMapaCotacao::ComplementoDoProduto(const QVariant &produto)
{
    if (produto.isNull())
        return {};
    const auto d = ler(c_, QStringLiteral(
        "select r.Reffor as REFERENCIA, r.MARCA from REF r where r.Numref = :P\n"
        "  and exists (select 1 from REFFOR a where a.NUMREF = :P and coalesce(a.SITUACAO, 'A') = 'A')\n"
        "union select b.REFERENCIA, b.MARCA from REFFAB b where b.NUMREF = :P\n"
        "  and exists (select 1 from REFFORFAB f where f.NUMREF = :P and coalesce(f.SITUACAO, 'A') = 'A')"),
                       {{QStringLiteral("P"), produto}});
    std::vector<std::pair<QString, QString>> pares;
    for (; !d->eof(); d->next())
        pares.emplace_back(valor(*d, QStringLiteral("REFERENCIA")).toString(), valor(*d, QStringLiteral("MARCA")).toString());
    return MontarComplemento(std::move(pares));
}

// Adds the item, then its bids, and returns its identity. `produtoDigitado` chooses the catalogue
// list of suppliers instead of the agreements. No transaction is opened here, so a caller wanting
// item and bids to stand or fall together must hold one.
qint64 TMapaCotacao::IncluirItem(int mapa, const QVariant &produto, double qtde, const QVariant &requisicaoIt,
                                 const QString &localIt, bool produtoDigitado)
{
    db::Dataset d;
    d.setConnection(&c_);
    // The condition is meant to match no row: the dataset opens with the table's fields only,
    // ready for an append whose generated key can be read back.
    d.setSql(QStringLiteral("select * from MapcotIt where NUMMAPIT = -1"));
    d.open();
    d.append();
    d.fieldByName(QStringLiteral("NUMMAP")).setValue(mapa);
    d.fieldByName(QStringLiteral("NUMREF")).setValue(produto);
    if (const QString complemento = ComplementoDoProduto(produto); !complemento.isEmpty())
        d.fieldByName(QStringLiteral("COMPLEMENT")).setValue(complemento);
    d.fieldByName(QStringLiteral("QTDE")).setValue(qtde);
    d.fieldByName(QString::fromUtf8("RequisiçãoIt")).setValue(requisicaoIt);
    if (!localIt.trimmed().isEmpty())
        d.fieldByName(QStringLiteral("LOCALIT")).setValue(localIt.trimmed());
    // 'N' keeps the item open to AtualizarValoresPresentes, which skips items in another state.
    d.fieldByName(QStringLiteral("SITAUT")).setValue(QStringLiteral("N"));
    d.post();
    const qint64 item = d.lastIdentity().toLongLong();
    // Must follow the post, since the bids are stored under the identity it generated.
    PreencherFornecedores(item, produtoDigitado);
    return item;
}

// The complement is rebuilt from the new product and cleared when that product has none, so text
// of the old one does not remain. The bids already on the item are not touched.
void TMapaCotacao::AlterarProdutoDoItem(qint64 item, const QVariant &produto)
{
    const QString complemento = ComplementoDoProduto(produto);
    executar(c_, QStringLiteral("update MapcotIt set NUMREF = :P, COMPLEMENT = :C where NUMMAPIT = :I"),
             {{QStringLiteral("P"), produto}, {QStringLiteral("C"), complemento.isEmpty() ? QVariant() : QVariant(complemento)},
              {QStringLiteral("I"), item}});
}

// Bids that offered the full old quantity follow the new one, while partial offers keep theirs.
// Going from 10 to 12, a bid with 10 available becomes 12 and one with 4 stays at 4.
void TMapaCotacao::AlterarQtdeDoItem(qint64 item, double qtde)
{
    const auto atual = ler(c_, QStringLiteral("select QTDE from MapcotIt where NUMMAPIT = :I"), {{QStringLiteral("I"), item}});
    const double antiga = numero(*atual, QStringLiteral("QTDE"));
    // The item is written before its bids because AlterarProposta reads this quantity to cap the
    // bid's; in the other order an increase to 12 would still be valued at 10.
    executar(c_, QStringLiteral("update MapcotIt set QTDE = :Q where NUMMAPIT = :I"), {{QStringLiteral("Q"), qtde}, {QStringLiteral("I"), item}});
    if (std::abs(qtde - antiga) < Tolerancia)
        return;
    const auto propostas = ler(c_, QString::fromUtf8("select NUMMAPSI, \"Qtde disponível\" from MapcotSI where NUMMAPIT = :I order by NUMMAPSI"),
                               {{QStringLiteral("I"), item}});
    std::vector<qint64> seguem;
    for (; !propostas->eof(); propostas->next())
        if (std::abs(numero(*propostas, QString::fromUtf8("Qtde disponível")) - antiga) < Tolerancia)
            seguem.push_back(qint64(numero(*propostas, QStringLiteral("NUMMAPSI"))));
    for (qint64 p : seguem)
        AlterarProposta(p, {{QString::fromUtf8("Qtde disponível"), qtde}});
}

// Works only on an item that has no bid yet, so calling it again neither duplicates suppliers nor
// disturbs typed prices.
void TMapaCotacao::PreencherFornecedores(qint64 item, bool catalogo)
{
    const auto i = ler(c_, QStringLiteral("select NUMREF, (select count(*) from MapcotSI s where s.NUMMAPIT = i.NUMMAPIT) as PROPOSTAS\n"
                                          "from MapcotIt i where i.NUMMAPIT = :I"), {{QStringLiteral("I"), item}});
    if (i->isEmpty() || numero(*i, QStringLiteral("PROPOSTAS")) > 0)
        return;
    for (const CandidatoDoMapa &c : FornecedoresConvidados(valor(*i, QStringLiteral("NUMREF")), catalogo)) {
        const qint64 proposta = IncluirProposta(item, c.Fornecedor);
        if (!c.Preco)
            continue;
        // The price goes through AlterarProposta instead of straight into the new row, so that
        // IPI, value, amount to pay and, given delivery and operation, instalments are derived as
        // for a typed price.
        QVariantMap colunas{{QStringLiteral("VALORUNI"), *c.Preco}};
        if (!c.Operacao.isEmpty())
            colunas.insert(QStringLiteral("OPERACAO"), c.Operacao);
        AlterarProposta(proposta, colunas);
    }
}

// A new bid offers the item's whole quantity and is not a winner. Because of that starting
// quantity it follows later changes made by AlterarQtdeDoItem, until someone edits it.
qint64 TMapaCotacao::IncluirProposta(qint64 item, int fornecedor)
{
    const auto i = ler(c_, QStringLiteral("select QTDE from MapcotIt where NUMMAPIT = :I"), {{QStringLiteral("I"), item}});
    if (i->isEmpty())
        throw db::Error(QStringLiteral("Item de mapa %1 não encontrado").arg(item));
    db::Dataset d;
    d.setConnection(&c_);
    d.setSql(QStringLiteral("select * from MapcotSI where NUMMAPSI = -1"));
    d.open();
    d.append();
    d.fieldByName(QStringLiteral("NUMMAPIT")).setValue(item);
    d.fieldByName(QStringLiteral("FORNECEDOR")).setValue(fornecedor);
    d.fieldByName(QString::fromUtf8("Qtde disponível")).setValue(numero(*i, QStringLiteral("QTDE")));
    d.fieldByName(QStringLiteral("VENCEDOR")).setValue(QStringLiteral("N"));
    d.post();
    return d.lastIdentity().toLongLong();
}

// Applies the given columns and everything that depends on them: term to delivery date, unit price
// to value, value to amount to pay, amount to pay to instalments. Several statements are run and
// no transaction is opened here, so a caller needing them to be atomic must hold one.
void TMapaCotacao::AlterarProposta(qint64 proposta, const QVariantMap &colunas)
{
    db::Dataset d;
    d.setConnection(&c_);
    d.setSql(QStringLiteral("select s.*, i.QTDE as QTDEITEM, i.NUMREF as PRODUTO from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
                            "where s.NUMMAPSI = :S"));
    atribuir(d, {{QStringLiteral("S"), proposta}});
    d.open();
    if (d.isEmpty())
        throw db::Error(QStringLiteral("Proposta %1 não encontrada").arg(proposta));
    QVariantMap novos;
    // Looks first among the values about to be written and then in the stored row, so each step
    // below sees what the step before it calculated.
    const auto antigo = [&](const QString &c) { return novos.contains(c) ? novos.value(c) : valor(d, c); };
    const auto num = [&](const QString &c) { const QVariant v = antigo(c); return v.isNull() ? 0.0 : v.toDouble(); };
    // True when the caller sent the column, even with its present value; sending it again is
    // enough to force the recalculation.
    const auto mudou = [&](const QString &c) { return colunas.contains(c); };
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        novos.insert(d.fieldByName(it.key()).fieldName(), it.value());
    const QString disp = QString::fromUtf8("Qtde disponível");
    // The delivery date is counted from the server's date, so a term of 10 set on 3 May gives 13
    // May, and it replaces a delivery date sent in the same call. Clearing the term leaves the
    // date as it was.
    if (mudou(QStringLiteral("PRAZO")) && !antigo(QStringLiteral("PRAZO")).isNull())
        novos.insert(QStringLiteral("ENTREGA"), dataDoServidor().addDays(antigo(QStringLiteral("PRAZO")).toInt()).startOfDay());
    bool valorMudou = mudou(QStringLiteral("VALOR"));
    if (mudou(QStringLiteral("VALORUNI")) || mudou(QStringLiteral("IPI")) || mudou(disp)) {
        // Only the quantity the item needs is valued: 8 available for an item of 5 counts as 5.
        const double q = std::min(num(disp), numero(d, QStringLiteral("QTDEITEM")));
        double ipi = num(QStringLiteral("IPI"));
        // An empty IPI is filled from the product's percentage as an amount per unit: 5% on 12.50
        // gives 0.625, cut to six decimals. A typed 0 is not empty and is respected. When the rate
        // gives nothing the column stays empty and is looked up again next time.
        if (antigo(QStringLiteral("IPI")).isNull() && !valor(d, QStringLiteral("PRODUTO")).isNull()) {
            const auto r = ler(c_, QStringLiteral("select ipi from REF where Numref = :P"), {{QStringLiteral("P"), valor(d, QStringLiteral("PRODUTO"))}});
            const double taxa = r->isEmpty() ? 0 : numero(*r, QStringLiteral("ipi"));
            ipi = Truncar(taxa * num(QStringLiteral("VALORUNI")) / 100, 6);
            if (ipi > Tolerancia)
                novos.insert(QStringLiteral("IPI"), ipi);
            else
                ipi = 0;
        }
        // Replaces a VALOR sent together with a price, IPI or quantity. With price 10, IPI 1 and
        // quantity 5 it becomes 55.
        novos.insert(QStringLiteral("VALOR"), montante((num(QStringLiteral("VALORUNI")) + ipi) * q));
        valorMudou = true;
    }
    bool pagarMudou = mudou(QStringLiteral("PAGAR"));
    if (valorMudou || mudou(QStringLiteral("FRETE")) || mudou(QStringLiteral("OUTROS")) || mudou(QStringLiteral("DESCONTO"))) {
        // Likewise replaces a PAGAR sent in the same call; an amount typed by hand survives only
        // when nothing it depends on is sent with it. 55 plus freight 20 minus discount 5 gives
        // 70.
        novos.insert(QStringLiteral("PAGAR"), montante(num(QStringLiteral("VALOR")) + num(QStringLiteral("FRETE")) + num(QStringLiteral("OUTROS"))
                                                       - num(QStringLiteral("DESCONTO"))));
        pagarMudou = true;
    }
    QStringList atribuicoes;
    QVariantMap parametros{{QStringLiteral("S"), proposta}};
    int n = 0;
    for (auto it = novos.cbegin(); it != novos.cend(); ++it) {
        // Parameters are numbered V0, V1 and so on because column names such as "Qtde disponível"
        // hold spaces and accents; the columns themselves are quoted for the same reason.
        const QString p = QStringLiteral("V%1").arg(n++);
        atribuicoes << u'"' + it.key() + QStringLiteral("\" = :") + p;
        parametros.insert(p, it.value());
    }
    if (!atribuicoes.isEmpty())
        executar(c_, QStringLiteral("update MapcotSI set %1 where NUMMAPSI = :S").arg(atribuicoes.join(QStringLiteral(", "))), parametros);
    // Instalments depend on amount, delivery and operation, so a change to other columns, the
    // seller for instance, ends here.
    if (!(pagarMudou || novos.contains(QStringLiteral("ENTREGA")) || mudou(QStringLiteral("OPERACAO"))))
        return;

    // The instalments follow the value to pay; their dates stay.
    const double pagar = num(QStringLiteral("PAGAR"));
    // Ids and amounts are read in the same order into two lists, and the update below pairs them
    // by position.
    const auto parcelas = ler(c_, QStringLiteral("select id, Valor from MapcotSIVC where NUMMAPSI = :S order by id"), {{QStringLiteral("S"), proposta}});
    std::vector<qint64> ids;
    std::vector<double> valores;
    for (; !parcelas->eof(); parcelas->next()) {
        ids.push_back(qint64(numero(*parcelas, QStringLiteral("id"))));
        valores.push_back(numero(*parcelas, QStringLiteral("Valor")));
    }
    // Existing instalments are only rescaled. A new operation or delivery date does not split them
    // again while they exist.
    if (!ids.empty()) {
        if (!ReescalarParcelasDaProposta(valores, pagar)) {
            // With nothing left to pay the instalments go, and a later call with an amount builds
            // them anew from the operation.
            executar(c_, QStringLiteral("delete from MapcotSIVC where NUMMAPSI = :S"), {{QStringLiteral("S"), proposta}});
            return;
        }
        for (size_t k = 0; k < ids.size(); ++k)
            executar(c_, QStringLiteral("update MapcotSIVC set Valor = :V where id = :ID"), {{QStringLiteral("V"), valores[k]}, {QStringLiteral("ID"), ids[k]}});
        return;
    }
    const QVariant entrega = antigo(QStringLiteral("ENTREGA"));
    const QString operacao = antigo(QStringLiteral("OPERACAO")).toString().trimmed();
    // A schedule needs an amount, a delivery date and an operation. Until all three are there the
    // bid has no instalments, and the call that supplies the last one creates them.
    if (pagar < Tolerancia || entrega.isNull() || operacao.isEmpty())
        return;
    const QDate base = entrega.toDateTime().date();
    std::vector<ParcelaDaProposta> novas;
    {
        TCalculaVencimentos calculo(nullptr);
        // Due dates are counted from the delivery date, not from today.
        calculo.DefinirDados(operacao, base, pagar, false, 0);
        calculo.CalcularParcelas();
        for (const itmVcto &v : calculo.Parcelas)
            novas.push_back({v.Vencimento, v.Valor});
    }
    // If the operation yields no instalment, the whole amount falls due on the delivery date, so a
    // bid with something to pay does not end up without any.
    if (novas.empty())
        novas.push_back({base, pagar});
    for (const ParcelaDaProposta &p : novas)
        executar(c_, QStringLiteral("insert into MapcotSIVC (NUMMAPSI, Data, Valor) values (:S, :D, :V)"),
                 {{QStringLiteral("S"), proposta}, {QStringLiteral("D"), p.Data.startOfDay()}, {QStringLiteral("V"), p.Valor}});
}

// Removes the instalments before the bid they refer to. Winning bids are not refused here; the
// check against purchase orders is made in ExcluirItem.
void TMapaCotacao::ExcluirProposta(qint64 proposta)
{
    TransacaoPropria t(c_);
    executar(c_, QStringLiteral("delete from MapcotSIVC where NUMMAPSI = :S"), {{QStringLiteral("S"), proposta}});
    executar(c_, QStringLiteral("delete from MapcotSI where NUMMAPSI = :S"), {{QStringLiteral("S"), proposta}});
    t.commit();
}

void TMapaCotacao::ExcluirItem(qint64 item)
{
    TransacaoPropria t(c_);
    // Purchase order lines point to the map item, so an item already ordered is refused before
    // anything of it is deleted.
    if (!ler(c_, QStringLiteral("select top 1 ID_ITEM from Pedidoit where NUMMAPIT = :I"), {{QStringLiteral("I"), item}})->isEmpty())
        throw db::Error(QStringLiteral("O item %1 do mapa já está em pedido de compra e não pode ser excluído.").arg(item));
    const auto propostas = ler(c_, QStringLiteral("select NUMMAPSI from MapcotSI where NUMMAPIT = :I order by NUMMAPSI"), {{QStringLiteral("I"), item}});
    std::vector<qint64> ids;
    for (; !propostas->eof(); propostas->next())
        ids.push_back(qint64(numero(*propostas, QStringLiteral("NUMMAPSI"))));
    for (qint64 p : ids)
        ExcluirProposta(p);
    executar(c_, QStringLiteral("delete from MapcotIt where NUMMAPIT = :I"), {{QStringLiteral("I"), item}});
    t.commit();
}

// All or nothing: one item already in a purchase order makes ExcluirItem raise, and as the items
// deleted before it share this transaction, it is not committed.
void TMapaCotacao::ExcluirMapa(int mapa)
{
    TransacaoPropria t(c_);
    const auto itens = ler(c_, QStringLiteral("select NUMMAPIT from MapcotIt where NUMMAP = :M order by NUMMAPIT"), {{QStringLiteral("M"), mapa}});
    std::vector<qint64> ids;
    for (; !itens->eof(); itens->next())
        ids.push_back(qint64(numero(*itens, QStringLiteral("NUMMAPIT"))));
    // Children go first at each level: instalments, bids, items and finally the header.
    for (qint64 i : ids)
        ExcluirItem(i);
    executar(c_, QStringLiteral("delete from MAPCOT where NUMMAP = :M"), {{QStringLiteral("M"), mapa}});
    t.commit();
}

namespace {

// An empty choice means every item of the map, ordered by product; callers cannot use it to say
// "none".
std::vector<qint64> itensDoMapa(db::Connection &c, int mapa, const std::vector<qint64> &escolhidos)
{
    std::vector<qint64> doMapa;
    const auto d = ler(c, QStringLiteral("select NUMMAPIT from MapcotIt where NUMMAP = :M order by NUMREF, NUMMAPIT"), {{QStringLiteral("M"), mapa}});
    for (; !d->eof(); d->next())
        doMapa.push_back(qint64(numero(*d, QStringLiteral("NUMMAPIT"))));
    if (escolhidos.empty())
        return doMapa;
    // the chosen ones in their order, those no longer in the map left out
    const std::set<qint64> existentes(doMapa.begin(), doMapa.end());
    std::vector<qint64> r;
    std::set<qint64> vistos;
    // Drops repeated ids and ids of other maps. With items 5 and 7 in the map, a choice of 5, 9, 5
    // leaves only 5.
    for (qint64 i : escolhidos)
        if (existentes.count(i) && vistos.insert(i).second)
            r.push_back(i);
    return r;
}

}

// Adds a bid for each supplier on each target item that does not have one from that supplier, so
// repeating the call adds nothing. The bids start without a price, since agreements are not
// consulted here.
void TMapaCotacao::AdicionarFornecedores(int mapa, const std::vector<int> &fornecedores, const std::vector<qint64> &itens)
{
    TransacaoPropria t(c_);
    const std::vector<qint64> alvo = itensDoMapa(c_, mapa, itens);
    for (int f : fornecedores) {
        // Zero and negative codes are passed over without an error.
        if (f <= 0)
            continue;
        for (qint64 item : alvo)
            if (ler(c_, QStringLiteral("select NUMMAPSI from MapcotSI where NUMMAPIT = :I and FORNECEDOR = :F"),
                    {{QStringLiteral("I"), item}, {QStringLiteral("F"), f}})->isEmpty())
                IncluirProposta(item, f);
    }
    t.commit();
}

void TMapaCotacao::RemoverFornecedor(int mapa, int fornecedor, const std::vector<qint64> &itens)
{
    TransacaoPropria t(c_);
    for (qint64 item : itensDoMapa(c_, mapa, itens)) {
        const auto s = ler(c_, QStringLiteral("select NUMMAPSI from MapcotSI where NUMMAPIT = :I and FORNECEDOR = :F order by NUMMAPSI"),
                           {{QStringLiteral("I"), item}, {QStringLiteral("F"), fornecedor}});
        // At most one bid per item is removed, the supplier's oldest by NUMMAPSI. Items without a
        // bid from the supplier are passed over.
        if (!s->isEmpty())
            ExcluirProposta(qint64(numero(*s, QStringLiteral("NUMMAPSI"))));
    }
    t.commit();
}

// The discounted instalments divided by the quantity the bid covers. One instalment of 70 due in
// 30 days at 1% is worth about 69.31, or 13.86 each for 5 units. Discounting starts from today's
// date, so the result moves from day to day.
double TMapaCotacao::CalcularValorPresenteUnitario(qint64 proposta)
{
    const auto d = ler(c_, QString::fromUtf8(
        "select s.\"Qtde disponível\" as DISP, i.QTDE, m.TAXA from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
        "join MAPCOT m on m.NUMMAP = i.NUMMAP where s.NUMMAPSI = :S"), {{QStringLiteral("S"), proposta}});
    if (d->isEmpty())
        return 0;
    double taxa = numero(*d, QStringLiteral("TAXA"));
    // A map without a rate, or with a rate of practically zero, uses the company's; if that is
    // missing too, nothing is discounted.
    if (std::abs(taxa) <= Tolerancia) {
        const auto e = ler(c_, QStringLiteral("select top 1 Taxa from PEMPRESA"));
        taxa = e->isEmpty() ? 0 : numero(*e, QStringLiteral("Taxa"));
    }
    const double disp = numero(*d, QStringLiteral("DISP")), qtde = numero(*d, QStringLiteral("QTDE"));
    const double q = disp < qtde ? disp : qtde;
    // Avoids the division when the bid covers nothing; the 0 is then stored as empty and the bid
    // competes by its nominal price.
    if (q < Tolerancia)
        return 0;
    const auto p = ler(c_, QStringLiteral("select Data, Valor from MapcotSIVC where NUMMAPSI = :S order by id"), {{QStringLiteral("S"), proposta}});
    std::vector<ParcelaDaProposta> parcelas;
    for (; !p->eof(); p->next())
        parcelas.push_back({valor(*p, QStringLiteral("Data")).toDateTime().date(), numero(*p, QStringLiteral("Valor"))});
    return ObterValorPresente(dataDoServidor(), taxa, parcelas) / q;
}

// Refreshes the stored figure of each bid, but only while the item's SITAUT is 'N'. In another
// state the present values stay as they were last calculated.
void TMapaCotacao::AtualizarValoresPresentes(qint64 item)
{
    const auto i = ler(c_, QStringLiteral("select SITAUT from MapcotIt where NUMMAPIT = :I"), {{QStringLiteral("I"), item}});
    if (i->isEmpty() || valor(*i, QStringLiteral("SITAUT")).toString().trimmed().toUpper() != u"N")
        return;
    const auto propostas = ler(c_, QStringLiteral("select NUMMAPSI from MapcotSI where NUMMAPIT = :I order by NUMMAPSI"), {{QStringLiteral("I"), item}});
    std::vector<qint64> ids;
    for (; !propostas->eof(); propostas->next())
        ids.push_back(qint64(numero(*propostas, QStringLiteral("NUMMAPSI"))));
    // An amount of zero is written as null, so an old figure does not survive once a bid has lost
    // its instalments.
    for (qint64 p : ids)
        executar(c_, QStringLiteral("update MapcotSI set VALPRESENT = :V where NUMMAPSI = :S"),
                 {{QStringLiteral("V"), montante(CalcularValorPresenteUnitario(p))}, {QStringLiteral("S"), p}});
}

// An item may have several winners as long as together they do not exceed its quantity. For an
// item of 10 with a winner covering 6, a bid covering 4 is accepted, while one covering 5 would
// make 11 and is refused. Taking the mark away needs no check.
void TMapaCotacao::DefinirVencedor(qint64 proposta, bool vencedor)
{
    TransacaoPropria t(c_);
    const auto s = ler(c_, QString::fromUtf8("select NUMMAPIT, \"Qtde disponível\" as DISP from MapcotSI where NUMMAPSI = :S"),
                       {{QStringLiteral("S"), proposta}});
    if (s->isEmpty())
        throw db::Error(QStringLiteral("Proposta %1 não encontrada").arg(proposta));
    const qint64 item = qint64(numero(*s, QStringLiteral("NUMMAPIT")));
    if (vencedor) {
        // The item's row is taken first, so a second workstation marking its bids waits here
        // and then reads the winners this one wrote.
        executar(c_, QStringLiteral("update MapcotIt set QTDE = QTDE where NUMMAPIT = :I"), {{QStringLiteral("I"), item}});
        // The bid itself is left out of the sum, so marking a bid that already wins does not count
        // it twice.
        const auto i = ler(c_, QString::fromUtf8(
            "select i.QTDE, (select sum(case when coalesce(v.\"Qtde disponível\", 0) < coalesce(i.QTDE, 0)\n"
            "  then coalesce(v.\"Qtde disponível\", 0) else coalesce(i.QTDE, 0) end) from MapcotSI v\n"
            "  where v.NUMMAPIT = i.NUMMAPIT and v.VENCEDOR = 'S' and v.NUMMAPSI <> :S) as COBERTA\n"
            "from MapcotIt i where i.NUMMAPIT = :I"), {{QStringLiteral("I"), item}, {QStringLiteral("S"), proposta}});
        const double qtde = numero(*i, QStringLiteral("QTDE"));
        if (numero(*i, QStringLiteral("COBERTA")) + QtdeCoberta(numero(*s, QStringLiteral("DISP")), qtde) > qtde + Tolerancia)
            throw db::Error(QStringLiteral("Produto já tem vencedor definido"));
    }
    executar(c_, QStringLiteral("update MapcotSI set VENCEDOR = :V where NUMMAPSI = :S"),
             {{QStringLiteral("V"), vencedor ? QStringLiteral("S") : QStringLiteral("N")}, {QStringLiteral("S"), proposta}});
    t.commit();
}

// Picks for each item the bid with the lowest key and marks it. Winners already there are not
// cleared: if another bid already covers the item, DefinirVencedor raises and nothing of the map
// is committed here.
void TMapaCotacao::MarcarMelhoresPropostas(int mapa)
{
    TransacaoPropria t(c_);
    const auto itens = ler(c_, QStringLiteral("select NUMMAPIT from MapcotIt where NUMMAP = :M order by NUMREF, NUMMAPIT"), {{QStringLiteral("M"), mapa}});
    std::vector<qint64> ids;
    for (; !itens->eof(); itens->next())
        ids.push_back(qint64(numero(*itens, QStringLiteral("NUMMAPIT"))));
    for (qint64 item : ids) {
        // Has to come before the bids are read, because the comparison uses the VALPRESENT written
        // here.
        AtualizarValoresPresentes(item);
        const auto p = ler(c_, QString::fromUtf8(
            "select s.*, i.QTDE as QTDEITEM from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT where s.NUMMAPIT = :I order by s.NUMMAPSI"),
                           {{QStringLiteral("I"), item}});
        qint64 melhor = 0;
        double chave = 0;
        for (; !p->eof(); p->next()) {
            // The values are given by position and must follow the order of the fields of
            // PropostaComparada.
            const PropostaComparada c{numero(*p, QStringLiteral("VALORUNI")), numero(*p, QStringLiteral("IPI")), numero(*p, QStringLiteral("FRETE")),
                                      numero(*p, QStringLiteral("OUTROS")), numero(*p, QStringLiteral("DESCONTO")),
                                      numero(*p, QString::fromUtf8("Qtde disponível"))};
            const double k = ChaveDoVencedor(numero(*p, QStringLiteral("VALPRESENT")), ValorNominalUnitario(c, numero(*p, QStringLiteral("QTDEITEM"))));
            // The strict comparison keeps the first bid on a tie, the one with the lower NUMMAPSI.
            // `melhor` at 0 marks that none was seen yet, so the initial key of 0 does not beat
            // real prices.
            if (melhor == 0 || k < chave) {
                melhor = qint64(numero(*p, QStringLiteral("NUMMAPSI")));
                chave = k;
            }
        }
        // An item without bids keeps `melhor` at 0 and is skipped, leaving it without a winner.
        if (melhor)
            DefinirVencedor(melhor, true);
    }
    t.commit();
}

namespace {

// What the winning bids cover of each item and what every order holds of it.
const char *const kCobertoEPedido =
    "select i.NUMMAPIT, i.NUMREF, i.QTDE,\n"
    "  (select sum(case when coalesce(v.\"Qtde disponível\", 0) < coalesce(i.QTDE, 0) then coalesce(v.\"Qtde disponível\", 0)\n"
    "     else coalesce(i.QTDE, 0) end) from MapcotSI v where v.NUMMAPIT = i.NUMMAPIT and v.VENCEDOR = 'S') as COBERTA,\n"
    "  (select sum(p.QTDE) from Pedidoit p where p.NUMMAPIT = i.NUMMAPIT) as PEDIDA\n"
    "from MapcotIt i\n";

}

void TMapaCotacao::MarcarFornecedorComoVencedor(int mapa, const QVariant &fornecedor)
{
    // Begins its own transaction without looking for an open one, unlike most methods here; the
    // DefinirVencedor calls below then join it. If one item is already covered by other winners,
    // none of the supplier's bids is marked.
    db::TransactionGuard t(c_);
    const auto lances = ler(c_, QStringLiteral("select s.NUMMAPSI from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
                                               "where i.NUMMAP = :NUMMAP and s.FORNECEDOR = :FORNECEDOR and coalesce(s.VENCEDOR, 'N') <> 'S'\n"
                                               "order by i.NUMREF, i.NUMMAPIT"),
                            {{QStringLiteral("NUMMAP"), mapa}, {QStringLiteral("FORNECEDOR"), fornecedor}});
    std::vector<qint64> ids;
    for (; !lances->eof(); lances->next())
        ids.push_back(lances->field(0).value().toLongLong());
    for (const qint64 id : ids)
        DefinirVencedor(id, true);
    t.commit();
}

// Only reads: collects what can still be ordered from one supplier's winning bids, with the
// header, delivery, charges and instalments an order needs. If nothing remains, the header fields
// are filled but Itens is empty, so the caller must look at that list.
PedidoDoMapa MontarPedidoDoMapa(db::Connection &c, int mapa, int fornecedor, bool autorizacaoDeCompra)
{
    PedidoDoMapa r;
    const auto m = ler(c, QStringLiteral("select * from MAPCOT where NUMMAP = :M"), {{QStringLiteral("M"), mapa}});
    if (m->isEmpty())
        throw db::Error(QString::fromUtf8("Não há mapa de cotação definido"));
    r.Local = valor(*m, QStringLiteral("LOCAL")).toString().trimmed();
    r.Observacao = valor(*m, QStringLiteral("OBSERVACAO")).toString();
    r.Obra = valor(*m, QStringLiteral("Obra"));
    r.NaoParcelar = valor(*m, QString::fromUtf8("NãoParcelar")).toString().trimmed().toUpper() == u"S";
    // PEDIDA adds up what orders to this same supplier already hold of the item; winners from
    // other suppliers have their own share. The item's place comes before the map's when looking
    // up the cost centre.
    const auto itens = ler(c, QString::fromUtf8(
        "select s.*, i.NUMREF as PRODUTO, i.COMPLEMENT as COMPLEMENTO, i.LOCALIT, i.SITAUT, i.QTDE as QTDEITEM,\n"
        "  coalesce((select sum(p.QTDE) from Pedidoit p join PEDIDO pe on pe.NUMPED = p.NUMPED\n"
        "            where p.NUMMAPIT = i.NUMMAPIT and pe.FORNECEDOR = s.FORNECEDOR), 0) as PEDIDA,\n"
        "  q.Categoria, q.CentroCusto, r.CategoriaDeCusto, l.CONTACC\n"
        "from MapcotSI s join MapcotIt i on i.NUMMAPIT = s.NUMMAPIT\n"
        "left join \"RequisiçãoIt\" q on q.\"Id_RequisiçãoIt\" = i.\"RequisiçãoIt\"\n"
        "left join REF r on r.Numref = i.NUMREF\n"
        "left join LOCAL l on l.LOCAL = coalesce(i.LOCALIT, :LOCAL)\n"
        "where i.NUMMAP = :M and s.FORNECEDOR = :F and s.VENCEDOR = 'S' and i.NUMREF is not null\n"
        "order by i.NUMREF, i.NUMMAPIT"),
                          {{QStringLiteral("M"), mapa}, {QStringLiteral("F"), fornecedor}, {QStringLiteral("LOCAL"), r.Local}});
    std::vector<qint64> propostas;
    bool primeira = true;
    QDate ultimaEntrega;
    for (; !itens->eof(); itens->next()) {
        const QString situacao = valor(*itens, QStringLiteral("SITAUT")).toString().trimmed().toUpper();
        // Where purchase authorisation is in use, only items with SITAUT P or L go into the order;
        // the others are left out without an error.
        if (autorizacaoDeCompra && situacao != u"P" && situacao != u"L")
            continue;
        // What the bid covers minus what was already ordered: a bid covering 6 with 4 in earlier
        // orders leaves 2, and a fully ordered item is skipped.
        const double resta = QtdeCoberta(numero(*itens, QString::fromUtf8("Qtde disponível")), numero(*itens, QStringLiteral("QTDEITEM")))
                             - numero(*itens, QStringLiteral("PEDIDA"));
        if (resta <= Tolerancia)
            continue;
        // An order has one operation, index and seller, taken from the first item that really goes
        // into it; items skipped above do not count, and those of later bids are not compared.
        if (primeira) {
            r.Operacao = valor(*itens, QStringLiteral("OPERACAO")).toString().trimmed();
            r.Indice = valor(*itens, QStringLiteral("INDEBASE")).toString().trimmed();
            r.Vendedor = valor(*itens, QStringLiteral("VENDEDOR")).toString().trimmed();
            primeira = false;
        }
        ItemDoPedidoDoMapa i;
        i.MapaItem = qint64(numero(*itens, QStringLiteral("NUMMAPIT")));
        i.Produto = valor(*itens, QStringLiteral("PRODUTO"));
        i.Qtde = resta;
        // Price and IPI are set only when above the tolerance; otherwise the item keeps the
        // initial value of its own type.
        if (numero(*itens, QStringLiteral("VALORUNI")) > Tolerancia)
            i.Valor = numero(*itens, QStringLiteral("VALORUNI"));
        if (numero(*itens, QStringLiteral("IPI")) > Tolerancia)
            i.IPI = numero(*itens, QStringLiteral("IPI"));
        i.Complemento = valor(*itens, QStringLiteral("COMPLEMENTO")).toString();
        i.LocalItem = valor(*itens, QStringLiteral("LOCALIT")).toString().trimmed();
        i.Entrega = valor(*itens, QStringLiteral("ENTREGA"));
        // The order as a whole is due with its last item: deliveries on 5 and 12 June give 12
        // June. Each item keeps its own date.
        if (!i.Entrega.isNull() && (!ultimaEntrega.isValid() || i.Entrega.toDateTime().date() > ultimaEntrega))
            ultimaEntrega = i.Entrega.toDateTime().date();
        const QString categoria = valor(*itens, QStringLiteral("Categoria")).toString().trimmed();
        // The requisition line decides the category and the cost centre. Failing that, the
        // category comes from the product and the cost centre from the place.
        i.Categoria = categoria.isEmpty() ? valor(*itens, QStringLiteral("CategoriaDeCusto")).toString().trimmed() : categoria;
        const QString centro = valor(*itens, QStringLiteral("CentroCusto")).toString().trimmed();
        i.CentroDeCusto = centro.isEmpty() ? valor(*itens, QStringLiteral("CONTACC")).toString().trimmed() : centro;
        r.Frete += numero(*itens, QStringLiteral("FRETE"));
        r.Outros += numero(*itens, QStringLiteral("OUTROS"));
        r.Desconto += numero(*itens, QStringLiteral("DESCONTO"));
        r.Itens.push_back(i);
        propostas.push_back(qint64(numero(*itens, QStringLiteral("NUMMAPSI"))));
    }
    if (ultimaEntrega.isValid())
        r.Entrega = ultimaEntrega.startOfDay();
    // The instalments of the winning bids ordered now, summed per due date.
    std::map<QDate, double> porData;
    // Instalments of different bids due on the same day become one: 50 and 30 due on 10 June give
    // 80. The map also leaves them in date order. Only bids that put an item in this order take
    // part.
    for (qint64 p : propostas) {
        const auto vc = ler(c, QStringLiteral("select Data, Valor from MapcotSIVC where NUMMAPSI = :S"), {{QStringLiteral("S"), p}});
        for (; !vc->eof(); vc->next())
            porData[valor(*vc, QStringLiteral("Data")).toDateTime().date()] += numero(*vc, QStringLiteral("Valor"));
    }
    for (const auto &[data, v] : porData)
        r.Parcelas.push_back({data, v});
    return r;
}

// Checks that the items of an order are not ordered beyond what their winners cover, counting
// every order that holds them. It reads Pedidoit, so the order's lines must already be stored,
// inside the transaction that an error is to undo.
void VerificarQuantidadesDoMapa(db::Connection &c, const QVariant &pedido)
{
    const QVariantMap n{{QStringLiteral("N"), pedido}};
    if (ler(c, QStringLiteral("select top 1 NUMMAPIT from Pedidoit where NUMPED = :N and NUMMAPIT is not null"), n)->isEmpty())
        return;
    // Changes no value: it takes the item rows, so another workstation ordering the same items
    // waits. The hold lasts only as long as the caller's transaction, as none is opened here.
    executar(c, QStringLiteral("update MapcotIt set QTDE = QTDE where NUMMAPIT in (select NUMMAPIT from Pedidoit where NUMPED = :N)"), n);
    const auto d = ler(c, QString::fromUtf8(kCobertoEPedido) + QStringLiteral("where i.NUMMAPIT in (select NUMMAPIT from Pedidoit where NUMPED = :N)\n"
                                                                               "order by i.NUMMAPIT"), n);
    for (; !d->eof(); d->next()) {
        const double coberta = numero(*d, QStringLiteral("COBERTA")), pedida = numero(*d, QStringLiteral("PEDIDA"));
        // With 10 covered and orders of 6 and 5, the sum of 11 raises the error; the tolerance
        // absorbs rounding. An item with no winner left counts as covered by 0.
        if (pedida > coberta + Tolerancia)
            throw db::Error(QString::fromUtf8("O produto %1 do mapa tem %2 coberto pelos vencedores e ficaria com %3 em pedidos.")
                                .arg(valor(*d, QStringLiteral("NUMREF")).toString(), QLocale(QLocale::Portuguese, QLocale::Brazil).toString(coberta),
                                     QLocale(QLocale::Portuguese, QLocale::Brazil).toString(pedida)));
    }
}

// Answers false when the parameters are not open or have no such column, so without configuration
// purchase authorisation is off.
bool UsarAutorizacaoCompra()
{
    if (!ModuloDados || !ModuloDados->ParametrosEmpresa.isActive())
        return false;
    const db::Field *f = ModuloDados->ParametrosEmpresa.findField(QStringLiteral("UsarAutorizacaoCompra"));
    return f && f->asString().trimmed().toUpper() == u"S";
}

// Concludes a map: it must exist, not be concluded yet, have an operator allowed to authorise and
// have winners on all its items. Concluido and the authoriser are written together, and
// EstornarLiberacao clears both.
void TMapaCotacao::LiberarParaAutorizacao(int mapa, const QVariant &autorizador)
{
    TransacaoPropria t(c_);
    const auto m = ler(c_, QStringLiteral("select NUMMAP, Tipo, Concluido from MAPCOT where NUMMAP = :M"), {{QStringLiteral("M"), mapa}});
    if (mapa <= 0 || m->isEmpty())
        throw db::Error(QString::fromUtf8("É necessário selecionar um mapa para executar esta função"));
    if (valor(*m, QStringLiteral("Concluido")).toString().trimmed().toUpper() == u"S")
        throw db::Error(QString::fromUtf8("Mapa já está liberado"));
    bool ok = false;
    // The value may arrive as text; blank or non-numeric input leaves `ok` false and ends in the
    // same error as an operator without the right.
    const int numero = autorizador.toString().trimmed().toInt(&ok);
    if (!ok || numero <= 0
        || ler(c_, QStringLiteral("select NUMERO from OPERADOR where NUMERO = :N and upper(coalesce(Autorizador, 'N')) = 'S'"),
               {{QStringLiteral("N"), numero}})->isEmpty())
        throw db::Error(QString::fromUtf8("O autorizador indicado não pode autorizar mapas de cotação."));
    // The map's row first, so a winner unmarked meanwhile on another workstation is seen.
    executar(c_, QStringLiteral("update MAPCOT set Concluido = Concluido where NUMMAP = :M"), {{QStringLiteral("M"), mapa}});
    const bool catalogo = valor(*m, QStringLiteral("Tipo")).toString().trimmed().compare(QString::fromUtf8("Catálogo"), Qt::CaseInsensitive) == 0;
    // Counted only after the map's row has been taken, and told whether the map is of the
    // catalogue type.
    if (ItensSemVencedorDoMapa(c_, mapa, catalogo) > 0)
        throw db::Error(QString::fromUtf8("Este mapa não está com todos os vencedores definidos"));
    executar(c_, QStringLiteral("update MAPCOT set Concluido = 'S', Autorizador = :A where NUMMAP = :M"),
             {{QStringLiteral("A"), numero}, {QStringLiteral("M"), mapa}});
    t.commit();
}

// Clears the authoriser with the flag so that the map can be released again, to another one if
// need be. Winners and Pronto stay as they are.
void TMapaCotacao::EstornarLiberacao(int mapa)
{
    executar(c_, QStringLiteral("update MAPCOT set Concluido = 'N', Autorizador = null where NUMMAP = :M"), {{QStringLiteral("M"), mapa}});
}

// Writes the same column as cm::LiberarMapaTecnicamente, but on this object's connection, so it
// takes part in a transaction open there.
void TMapaCotacao::DefinirLiberacaoTecnica(int mapa, bool liberado)
{
    executar(c_, QStringLiteral("update MAPCOT set Pronto = :P where NUMMAP = :M"),
             {{QStringLiteral("P"), liberado ? QStringLiteral("S") : QStringLiteral("N")}, {QStringLiteral("M"), mapa}});
}

// Ties a map to a service order, a sector or both through a purchase requisition, and returns that
// requisition's number. The order is found or created, then the requisition is updated or created,
// and last the items without a requisition line receive one; each step needs the key produced by
// the one before.
int TMapaCotacao::VincularMapaOS(int mapa, const VinculoDoMapa &v)
{
    const auto itens = ler(c_, QString::fromUtf8(
        "select i.NUMMAPIT, i.\"RequisiçãoIt\", i.NUMREF, i.COMPLEMENT, i.QTDE, m.LOCAL, m.DATFECMAP, q.\"Número\" as REQUISICAO\n"
        "from MapcotIt i join MAPCOT m on m.NUMMAP = i.NUMMAP\n"
        "left join \"RequisiçãoIt\" q on q.\"Id_RequisiçãoIt\" = i.\"RequisiçãoIt\"\n"
        "where i.NUMMAP = :M order by i.NUMMAPIT"), {{QStringLiteral("M"), mapa}});
    // The query starts from the items, so a map that exists but has none ends in this error too.
    if (itens->isEmpty())
        throw db::Error(QStringLiteral("Mapa %1 não encontrado").arg(mapa));
    const QString setor = v.Setor.trimmed(), codigo = v.CodigoOS.trimmed();
    if (v.OS.isNull() && codigo.isEmpty() && setor.isEmpty())
        throw db::Error(QStringLiteral("Você deve informar a OS e ou o setor"));
    int requisicao = 0;
    QVariant local, necessidade;
    struct SemLinha {
        qint64 Item;
        QVariant Produto, Complemento, Qtde;
    };
    std::vector<SemLinha> semLinha;
    for (; !itens->eof(); itens->next()) {
        local = valor(*itens, QStringLiteral("LOCAL"));
        necessidade = valor(*itens, QStringLiteral("DATFECMAP"));
        // If the items come from different requisitions, the last one in item order is used, the
        // same rule as in LerVinculoDoMapa.
        if (numero(*itens, QStringLiteral("REQUISICAO")) > 0)
            requisicao = int(numero(*itens, QStringLiteral("REQUISICAO")));
        if (valor(*itens, QString::fromUtf8("RequisiçãoIt")).isNull())
            semLinha.push_back({qint64(numero(*itens, QStringLiteral("NUMMAPIT"))), valor(*itens, QStringLiteral("NUMREF")),
                                valor(*itens, QStringLiteral("COMPLEMENT")), valor(*itens, QStringLiteral("QTDE"))});
    }
    TransacaoPropria t(c_);
    QVariant os = v.OS;
    // The number has precedence; the code is looked up only without it. Among orders with the same
    // code the lowest NUMOS is taken, and an unknown code creates an order.
    if (os.isNull() && !codigo.isEmpty()) {
        const auto existente = ler(c_, QStringLiteral("select NUMOS from OSINTERNASM where CODOS = :C order by NUMOS"), {{QStringLiteral("C"), codigo}});
        if (!existente->isEmpty()) {
            os = valor(*existente, QStringLiteral("NUMOS"));
        } else {
            db::Dataset nova;
            nova.setConnection(&c_);
            nova.setSql(QStringLiteral("select * from OSINTERNASM where NUMOS = -1"));
            nova.open();
            nova.append();
            nova.fieldByName(QStringLiteral("CODOS")).setValue(codigo.left(20));
            nova.post();
            os = nova.lastIdentity();
        }
    }
    // When details are given, all five columns are overwritten, and blank ones become null instead
    // of keeping the stored text.
    if (v.Ordem && !os.isNull()) {
        const DadosDaOS &o = *v.Ordem;
        const auto texto = [](const QString &x) { return x.trimmed().isEmpty() ? QVariant() : QVariant(x.trimmed()); };
        executar(c_, QStringLiteral("update OSINTERNASM set DATASOLIC = :D, EQUIPAMENTO = :E, OBS = :O, TIPOSV = :T, SUBTIPO = :S where NUMOS = :N"),
                 {{QStringLiteral("D"), o.DataSolicitacao.isValid() ? QVariant(o.DataSolicitacao.startOfDay()) : QVariant()},
                  {QStringLiteral("E"), texto(o.Equipamento)}, {QStringLiteral("O"), texto(o.Historico)},
                  {QStringLiteral("T"), texto(o.Tipo)}, {QStringLiteral("S"), texto(o.Subtipo)}, {QStringLiteral("N"), os}});
    }
    const QVariantMap dados{{QStringLiteral("SETOR"), setor.isEmpty() ? QVariant() : QVariant(setor)}, {QStringLiteral("OS"), os}};
    if (requisicao > 0) {
        // An empty sector or order keeps what the requisition already has, so one can be changed
        // without erasing the other.
        executar(c_, QString::fromUtf8("update \"Requisição\" set Setor = coalesce(:SETOR, Setor), OS = coalesce(:OS, OS) where \"Número\" = :N"),
                 {{QStringLiteral("SETOR"), dados.value(QStringLiteral("SETOR"))}, {QStringLiteral("OS"), os}, {QStringLiteral("N"), requisicao}});
    } else {
        db::Dataset r;
        r.setConnection(&c_);
        r.setSql(QString::fromUtf8("select * from \"Requisição\" where \"Número\" = -1"));
        r.open();
        r.append();
        // The new requisition takes its place and its need-by date from the map, and today from
        // the server as its own date.
        r.fieldByName(QStringLiteral("Data")).setValue(dataDoServidor().startOfDay());
        r.fieldByName(QStringLiteral("Local")).setValue(local);
        r.fieldByName(QStringLiteral("Necessidade")).setValue(necessidade);
        r.fieldByName(QStringLiteral("Setor")).setValue(dados.value(QStringLiteral("SETOR")));
        r.fieldByName(QStringLiteral("OS")).setValue(os);
        r.post();
        // The number of a new requisition is the identity generated by the post; the lines below
        // are attached to it.
        requisicao = r.lastIdentity().toInt();
    }
    db::Dataset linha;
    linha.setConnection(&c_);
    linha.setSql(QString::fromUtf8("select * from \"RequisiçãoIt\" where \"Id_RequisiçãoIt\" = -1"));
    linha.open();
    for (const SemLinha &s : semLinha) {
        linha.append();
        linha.fieldByName(QStringLiteral("Produto")).setValue(s.Produto);
        linha.fieldByName(QStringLiteral("Complemento")).setValue(s.Complemento);
        linha.fieldByName(QStringLiteral("Qtde")).setValue(s.Qtde);
        linha.fieldByName(QString::fromUtf8("Número")).setValue(requisicao);
        linha.post();
        // Linking the item at once means a second call finds it with a line and creates no other.
        executar(c_, QString::fromUtf8("update MapcotIt set \"RequisiçãoIt\" = :L where NUMMAPIT = :I"),
                 {{QStringLiteral("L"), linha.lastIdentity()}, {QStringLiteral("I"), s.Item}});
    }
    t.commit();
    return requisicao;
}

// The number decides when present; otherwise the code, and the lowest NUMOS if it repeats. Nothing
// given and nothing found both return no value.
std::optional<TMapaCotacao::VinculoAtual> TMapaCotacao::LerOrdemDeServico(const QVariant &numeroDaOS, const QString &codigo)
{
    if (numeroDaOS.isNull() && codigo.trimmed().isEmpty())
        return std::nullopt;
    const auto o = numeroDaOS.isNull()
                       ? ler(c_, QStringLiteral("select * from OSINTERNASM where CODOS = :C order by NUMOS"), {{QStringLiteral("C"), codigo.trimmed()}})
                       : ler(c_, QStringLiteral("select * from OSINTERNASM where NUMOS = :N"), {{QStringLiteral("N"), numeroDaOS}});
    if (o->isEmpty())
        return std::nullopt;
    VinculoAtual r;
    r.OS = valor(*o, QStringLiteral("NUMOS"));
    r.CodigoOS = valor(*o, QStringLiteral("CODOS")).toString().trimmed();
    const QVariant data = valor(*o, QStringLiteral("DATASOLIC"));
    r.Ordem.DataSolicitacao = data.isNull() ? QDate() : data.toDateTime().date();
    r.Ordem.Equipamento = valor(*o, QStringLiteral("EQUIPAMENTO")).toString().trimmed();
    r.Ordem.Historico = valor(*o, QStringLiteral("OBS")).toString();
    r.Ordem.Tipo = valor(*o, QStringLiteral("TIPOSV")).toString().trimmed();
    r.Ordem.Subtipo = valor(*o, QStringLiteral("SUBTIPO")).toString().trimmed();
    return r;
}

// Reads back what VincularMapaOS writes and returns as much as exists: without a requisition the
// result is empty, and without an order it still carries the sector.
TMapaCotacao::VinculoAtual TMapaCotacao::LerVinculoDoMapa(int mapa)
{
    const auto itens = ler(c_, QString::fromUtf8(
        "select i.NUMMAPIT, q.\"Número\" as REQUISICAO from MapcotIt i\n"
        "left join \"RequisiçãoIt\" q on q.\"Id_RequisiçãoIt\" = i.\"RequisiçãoIt\"\n"
        "where i.NUMMAP = :M order by i.NUMMAPIT"), {{QStringLiteral("M"), mapa}});
    if (itens->isEmpty())
        throw db::Error(QStringLiteral("Mapa %1 não encontrado").arg(mapa));
    VinculoAtual r;
    for (; !itens->eof(); itens->next())
        if (numero(*itens, QStringLiteral("REQUISICAO")) > 0)
            r.Requisicao = int(numero(*itens, QStringLiteral("REQUISICAO")));
    if (r.Requisicao <= 0)
        return r;
    const auto q = ler(c_, QString::fromUtf8("select Setor, OS from \"Requisição\" where \"Número\" = :N"), {{QStringLiteral("N"), r.Requisicao}});
    if (q->isEmpty())
        return r;
    r.Setor = valor(*q, QStringLiteral("Setor")).toString().trimmed();
    const QVariant os = valor(*q, QStringLiteral("OS"));
    if (const auto o = LerOrdemDeServico(os)) {
        r.OS = o->OS;
        r.CodigoOS = o->CodigoOS;
        r.Ordem = o->Ordem;
    } else {
        // The order's number is kept even when its row is not found, so the window can still show
        // what the requisition holds.
        r.OS = os;
    }
    return r;
}

int TMapaCotacao::GerarMapaDaRequisicao(int requisicao)
{
    return GerarMapaDasRequisicoes({requisicao});
}

// Builds one map from the pending lines of several requisitions, with their suppliers and prices,
// in a single transaction. An unknown requisition raises and nothing is created; if no line
// qualifies, the result is 0 and no map number is used up.
int TMapaCotacao::GerarMapaDasRequisicoes(const std::vector<int> &requisicoes)
{
    TransacaoPropria t(c_);
    struct Linha {
        qint64 Id;
        QVariant Produto;
        QString Complemento;
        double Pendente;
    };
    std::vector<Linha> linhas;
    // The header comes from the first requisition that gives the map a line.
    std::unique_ptr<db::Dataset> r;
    for (const int requisicao : requisicoes) {
        auto cabecalho = ler(c_, QString::fromUtf8("select * from \"Requisição\" where \"Número\" = :N"), {{QStringLiteral("N"), requisicao}});
        if (cabecalho->isEmpty())
            throw db::Error(QString::fromUtf8("Requisição %1 não encontrada").arg(requisicao));
        // Lines already in any map are left out, so running the same requisition again brings only
        // what is still missing.
        std::set<qint64> emMapas;
        const auto jaEmMapas = ler(c_, QString::fromUtf8("select m.\"RequisiçãoIt\" as ID from MapcotIt m\n"
                                                         "join \"RequisiçãoIt\" i on i.\"Id_RequisiçãoIt\" = m.\"RequisiçãoIt\" where i.\"Número\" = :N"),
                                   {{QStringLiteral("N"), requisicao}});
        for (; !jaEmMapas->eof(); jaEmMapas->next())
            emMapas.insert(qint64(numero(*jaEmMapas, QStringLiteral("ID"))));
        const size_t antes = linhas.size();
        const auto itens = ler(c_, database::ConsultaDasQuantidadesDaRequisicao(), {{QStringLiteral("Numero"), requisicao}});
        for (; !itens->eof(); itens->next()) {
            const qint64 id = qint64(numero(*itens, QString::fromUtf8("Id_RequisiçãoIt")));
            // Three conditions for a line: authorised, something left to supply, and not yet in a
            // map. Only the quantity left is quoted: 10 requested with 4 supplied puts 6 in the
            // map.
            if (valor(*itens, QStringLiteral("Autorizado")).toString().trimmed().toUpper() != u"S"
                || numero(*itens, QStringLiteral("QTDEFaltaAtender")) <= Tolerancia || emMapas.count(id))
                continue;
            linhas.push_back({id, valor(*itens, QStringLiteral("Produto")), valor(*itens, QStringLiteral("Complemento")).toString(),
                              numero(*itens, QStringLiteral("QTDEFaltaAtender"))});
        }
        // The size is compared because a requisition may contribute nothing, in which case its
        // place and remark must not head the map.
        if (!r && linhas.size() > antes)
            r = std::move(cabecalho);
    }
    if (linhas.empty()) {
        // Nothing was written, but a transaction begun here still has to be ended.
        t.commit();
        return 0;
    }
    DadosDoMapa dados;
    dados.Data = dataDoServidor();
    dados.Previsao = valor(*r, QStringLiteral("Necessidade")).toDateTime().date();
    dados.Local = valor(*r, QStringLiteral("Local")).toString();
    dados.Observacao = valor(*r, QStringLiteral("Obs")).toString();
    const int mapa = CriarMapa(dados);

    // The lines go in one by one through one statement; their candidates, complements and bids
    // are then written for the whole map at once, by the same rules as an item typed alone (the
    // agreement list, a priced agreement alone).
    db::Dataset item;
    item.setConnection(&c_);
    item.setSql(QString::fromUtf8("insert into MapcotIt (NUMMAP, NUMREF, COMPLEMENT, QTDE, \"RequisiçãoIt\", SITAUT)\n"
                                  "values (:M, :P, :C, :Q, :R, 'N')"));
    for (const Linha &l : linhas) {
        // The requisition's own complement, cut to 60 characters, is kept only for lines without a
        // product; lines with one get theirs from the references below.
        atribuir(item, {{QStringLiteral("M"), mapa},
                        {QStringLiteral("P"), l.Produto},
                        {QStringLiteral("C"), l.Produto.isNull() && !l.Complemento.isEmpty() ? QVariant(l.Complemento.left(60)) : QVariant()},
                        {QStringLiteral("Q"), l.Pendente},
                        {QStringLiteral("R"), l.Id}});
        item.execSQL();
    }

    std::map<qint64, std::vector<std::pair<QString, QString>>> pares;
    const auto referencias = ler(c_, QStringLiteral(
        "select r.Numref as P, r.Reffor as REFERENCIA, r.MARCA from REF r\n"
        "where r.Numref in (select i.NUMREF from MapcotIt i where i.NUMMAP = :M)\n"
        "  and exists (select 1 from REFFOR a where a.NUMREF = r.Numref and coalesce(a.SITUACAO, 'A') = 'A')\n"
        "union select b.NUMREF, b.REFERENCIA, b.MARCA from REFFAB b\n"
        "where b.NUMREF in (select i.NUMREF from MapcotIt i where i.NUMMAP = :M)\n"
        "  and exists (select 1 from REFFORFAB f where f.NUMREF = b.NUMREF and coalesce(f.SITUACAO, 'A') = 'A')"),
                                 {{QStringLiteral("M"), mapa}});
    for (; !referencias->eof(); referencias->next())
        pares[qint64(numero(*referencias, QStringLiteral("P")))].emplace_back(valor(*referencias, QStringLiteral("REFERENCIA")).toString(),
                                                                              valor(*referencias, QStringLiteral("MARCA")).toString());
    // One update per product covers all its lines in the map. Products without an active reference
    // have no entry here and keep an empty complement.
    for (auto &[produto, lista] : pares)
        if (const QString complemento = MontarComplemento(std::move(lista)); !complemento.isEmpty())
            executar(c_, QStringLiteral("update MapcotIt set COMPLEMENT = :C where NUMMAP = :M and NUMREF = :P"),
                     {{QStringLiteral("C"), complemento}, {QStringLiteral("M"), mapa}, {QStringLiteral("P"), produto}});

    // This condition refers to the alias i of the statement it is placed in, so both halves of the
    // union must go on naming the item that way.
    const QString comPreco = QStringLiteral("select 1 from REFFOR p where p.NUMREF = i.NUMREF and coalesce(p.SITUACAO, 'A') = 'A' and p.VALOR is not null");
    // Invites suppliers only for products without a priced agreement, each with the item's full
    // quantity and no price. The union also removes repeated rows, so a supplier with two
    // agreements gets one bid per item.
    executar(c_, QString::fromUtf8(
        "insert into MapcotSI (NUMMAPIT, FORNECEDOR, \"Qtde disponível\", VENCEDOR)\n"
        "select t.NUMMAPIT, t.FORNECEDOR, t.QTDE, 'N' from (\n"
        "  select i.NUMMAPIT, a.FORNECEDOR, i.QTDE from MapcotIt i join REFFOR a on a.NUMREF = i.NUMREF and coalesce(a.SITUACAO, 'A') = 'A'\n"
        "  where i.NUMMAP = :M and not exists (%1)\n"
        "  union select i.NUMMAPIT, g.fornecedor, i.QTDE from MapcotIt i join REF r on r.Numref = i.NUMREF join grupfor g on g.TIPREF = r.TipRef\n"
        "  where i.NUMMAP = :M and not exists (%1)\n"
        "    and not exists (select 1 from REFFOR a where a.NUMREF = i.NUMREF and a.FORNECEDOR = g.fornecedor and coalesce(a.SITUACAO, 'A') = 'A')\n"
        ") t order by t.NUMMAPIT, t.FORNECEDOR").arg(comPreco), {{QStringLiteral("M"), mapa}});
    // The counterpart of the insert above: a product with a priced agreement gets that supplier
    // alone, from the lowest ID as in FornecedoresConvidados. The two conditions exclude each
    // other, so an item is served by one of them at most.
    const auto precos = ler(c_, QStringLiteral(
        "select i.NUMMAPIT, a.FORNECEDOR, a.VALOR, a.OPERACAO from MapcotIt i\n"
        "join REFFOR a on a.ID = (select min(p.ID) from REFFOR p where p.NUMREF = i.NUMREF and coalesce(p.SITUACAO, 'A') = 'A' and p.VALOR is not null)\n"
        "where i.NUMMAP = :M order by i.NUMMAPIT"), {{QStringLiteral("M"), mapa}});
    struct Acordo {
        qint64 Item;
        int Fornecedor;
        double Preco;
        QString Operacao;
    };
    std::vector<Acordo> acordos;
    for (; !precos->eof(); precos->next())
        acordos.push_back({qint64(numero(*precos, QStringLiteral("NUMMAPIT"))), int(numero(*precos, QStringLiteral("FORNECEDOR"))),
                           numero(*precos, QStringLiteral("VALOR")), valor(*precos, QStringLiteral("OPERACAO")).toString().trimmed()});
    for (const Acordo &a : acordos) {
        QVariantMap colunas{{QStringLiteral("VALORUNI"), a.Preco}};
        if (!a.Operacao.isEmpty())
            colunas.insert(QStringLiteral("OPERACAO"), a.Operacao);
        // Priced bids are written one at a time because AlterarProposta derives their IPI, value
        // and amount to pay, which a bulk insert would leave empty.
        AlterarProposta(IncluirProposta(a.Item, a.Fornecedor), colunas);
    }
    t.commit();
    return mapa;
}

}
