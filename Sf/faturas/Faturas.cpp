/*
 * Bills pending receivables or payables into one fatura and takes such a billing back, with
 * `receber` choosing the tables. The chosen document numbers go through `PrepararNumeros` into
 * #NumerosDaFatura, a temporary table of the connection's session, and `LerPendentes` and
 * `GerarFatura` select by it. The two `MontarCobranca...` functions work in memory alone, turning
 * the pending rows into proposed billing lines. `GerarFatura` then writes the fatura, marks its
 * origins 'T', writes the new documents and splits classification and withholdings over them.
 * `ExcluirFatura` runs the reverse path. Both writers join a transaction the caller has open, or
 * else open and commit their own.
 */
#include "Sf/faturas/Faturas.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/impostos/ConstantesFiscais.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace sf::faturas {

namespace {

// Opens a read-only dataset and hands its ownership to the caller. The cursor can be read straight
// after opening, which `Primeiro` relies on.
std::unique_ptr<db::Dataset> Ler(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    auto d = std::make_unique<db::Dataset>();
    d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&c);
    d->setSql(sql);
    // Values are bound by position, not by name, so their order must follow the order of the
    // parameters in the statement; the shorter of the two lists ends the loop.
    for (int i = 0; i < valores.size() && i < d->params().count(); ++i)
        d->params()[i].setValue(valores[i]);
    d->open();
    return d;
}

// First column of the first row. An empty result gives an invalid QVariant, which `isNull` reports
// in the same way as a database NULL, so callers needn't tell the two apart.
QVariant Primeiro(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    const auto d = Ler(c, sql, valores);
    return d->isEmpty() ? QVariant() : d->field(0).value();
}

// Runs a statement and returns the number of rows it touched. `MarcarOrigens` and `ExcluirFatura`
// compare that number with what they expect to notice changes made by another desk.
int Executar(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(sql);
    for (int i = 0; i < valores.size() && i < d.params().count(); ++i)
        d.params()[i].setValue(valores[i]);
    d.execSQL();
    return d.rowsAffected();
}

// Blank text is stored as NULL; other text goes in as it came, outer spaces included.
QVariant Texto(const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); }

// NULL, blank and 'P' all count as pending. %1 is an optional alias with its dot: "v." gives
// coalesce(rtrim(v.SITPGTO), '') in ('', 'P').
const QString kPendente = QStringLiteral("coalesce(rtrim(%1SITPGTO), '') in ('', 'P')");
QString Pendente(const QString &alias = {}) { return kPendente.arg(alias); }

// Subselect shared by the statements below. It works just on the connection where
// `PrepararNumeros` ran, since SQL Server keeps a # table private to its session.
const QString kLista = QStringLiteral("(select NUMINT from #NumerosDaFatura)");

} // namespace

// The satellite tables are named after the document table: for receivables DOCREC gives DOCRECVC,
// DOCRECEV, DOCRECCC and DOCRECOF. The values are positional and must keep the field order of the
// struct.
TTabelasDaFatura TabelasDaFatura(bool receber)
{
    const QString d = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    return {receber ? QStringLiteral("FATURARC") : QStringLiteral("FATURAPG"), d, d + QStringLiteral("VC"), d + QStringLiteral("EV"),
            d + QStringLiteral("CC"), d + QStringLiteral("OF"), receber ? QStringLiteral("CLIENTE") : QStringLiteral("FORNECEDOR")};
}

QString NomeDaSituacao(const QString &sitpgto)
{
    // Blank counts as 'P', as in the SQL test for pending rows. The first letter alone decides,
    // and a letter not in the table comes back as the trimmed, capitalised code itself.
    const QString s = sitpgto.trimmed().toUpper();
    const char letra = s.isEmpty() ? 'P' : char(s.at(0).unicode());
    for (const TNomeDaSituacao &n : NomesDasSituacoes)
        if (n.Letra == letra)
            return QString::fromUtf8(n.Nome);
    return s;
}

// Reads the document type used for billings generated from `codigoDeOrigem`, and how that type is
// numbered. A blank or unknown code returns the struct's defaults. `NumeracaoDerivada` isn't read
// here, yet both proposal functions consult it, so the caller has to fill it.
TNumeracaoDaCobranca LerNumeracao(db::Connection &geral, const QString &codigoDeOrigem)
{
    TNumeracaoDaCobranca n;
    if (codigoDeOrigem.trimmed().isEmpty())
        return n;
    // The left join keeps the row when the origin type names a billing type that isn't registered:
    // the code is still returned, with no numbering.
    const auto d = Ler(geral,
                       QStringLiteral("select d.CODDOCGER, g.NUMERACAO from DOCUMENT d left join DOCUMENT g on g.CODDOC = d.CODDOCGER "
                                      "where d.CODDOC = :CODDOC"),
                       {codigoDeOrigem.trimmed()});
    if (d->isEmpty())
        return n;
    n.CodDocGer = d->field(0).asString().trimmed();
    n.Numeracao = d->field(1).asString().trimmed().toUpper();
    return n;
}

namespace {

// The first document number above 0: of the own rows, or (receivable, derived numbering, the
// company's '2' aside) of the instalments when the own rows have none.
int PrimeiroNumero(bool receber, const std::vector<TPendente> &cabecalhos, const std::vector<TPendente> &parcelas,
                   const TNumeracaoDaCobranca &n, bool soCabecalhos)
{
    // 0 stands for "no number": `GravarDocumento` later replaces it with the fatura's number,
    // where the request asks for that, or stores NULL.
    if (!n.Derivada() || !receber)
        return 0;
    for (const TPendente &p : cabecalhos)
        if (p.Numdoc > 0)
            return p.Numdoc;
    if (!soCabecalhos)
        for (const TPendente &p : parcelas)
            if (p.Numdoc > 0)
                return p.Numdoc;
    return 0;
}

} // namespace

// Proposes one billing per distinct due date by merging two lists. Both must already be in due
// date order, as `LerPendentes` returns them, because the merge compares just the front row of
// each.
TProposta MontarCobrancasPorVencimento(bool receber, const std::vector<TPendente> &cabecalhos, const std::vector<TPendente> &parcelas,
                                       const TNumeracaoDaCobranca &n)
{
    TProposta r;
    // Taken once, before the merge, so that the lines of a derived numbering share the same number
    // and differ by their series letter.
    const int primeiro = n.NumeracaoDerivada == u"2" ? PrimeiroNumero(receber, cabecalhos, parcelas, n, false) : 0;
    char serie = 'A';
    int sequencia = 1;
    size_t i = 0, j = 0;
    // Own rows due on the 10th and 30th with an instalment due on the 20th are taken as 10, 20,
    // 30. When one list runs out, the rest of the other follows.
    while (i < cabecalhos.size() || j < parcelas.size()) {
        // the document's own row first on a tie
        const bool parcela = i >= cabecalhos.size() || (j < parcelas.size() && parcelas[j].Vencimento < cabecalhos[i].Vencimento);
        // The index moves on in the same step that picks the row, so the `continue` statements
        // below can't visit a row twice.
        const TPendente &p = parcela ? parcelas[j++] : cabecalhos[i++];
        // Rows below the tolerance, zero and negative ones among them, are dropped before the
        // total, so `Total` stays equal to the sum of the lines.
        if (p.Valor < kTolerancia)
            continue;
        r.Total += p.Valor;
        // Rows due on the same day share a line: an own row of 100 and an instalment of 50 become
        // one billing of 150 and use up one letter or sequence number.
        const auto mesma = std::find_if(r.Linhas.begin(), r.Linhas.end(), [&p](const TCobranca &c) { return c.DATAVENC == p.Vencimento; });
        if (mesma != r.Linhas.end()) {
            mesma->VALOR += p.Valor;
            continue;
        }
        // The letters A to Z allow 26 lines. The value of a 27th distinct date is added to the
        // last line, which keeps the total whole, and the flag tells the caller. `back()` is valid
        // here because the letter passes 'Z' only after 26 lines were added.
        if (n.Derivada() && serie > 'Z') {
            r.SeriesEsgotadas = true;
            r.Linhas.back().VALOR += p.Valor;
            continue;
        }
        TCobranca c;
        c.DATAVENC = p.Vencimento;
        c.VALOR = p.Valor;
        c.CODDOC = n.CodDocGer;
        // Derived numbering gives 1234 A, 1234 B, 1234 C when the first number found is 1234;
        // numbering 'S' gives 1, 2, 3 without a series; other numberings leave the number at its
        // default.
        if (n.Derivada()) {
            c.SERDOC = QString(QChar(serie++));
            c.NUMDOC = primeiro;
        } else if (n.Numeracao == u"S") {
            c.NUMDOC = sequencia++;
        }
        // The latest date is kept by comparison, so it doesn't depend on the order in which lines
        // are added.
        if (!r.UltimoVencimento.isValid() || c.DATAVENC > r.UltimoVencimento)
            r.UltimoVencimento = c.DATAVENC;
        r.Linhas.push_back(c);
    }
    return r;
}

// Proposes a single billing on `data` for the whole pending value, whatever the rows' own due
// dates. The line is added even when nothing is pending, so `Linhas` has exactly one element, then
// with value 0.
TProposta MontarCobrancaUnica(bool receber, const QDate &data, const std::vector<TPendente> &cabecalhos,
                              const std::vector<TPendente> &parcelas, const TNumeracaoDaCobranca &n)
{
    TProposta r;
    for (const auto *lista : {&cabecalhos, &parcelas})
        for (const TPendente &p : *lista)
            if (p.Valor > kTolerancia)
                r.Total += p.Valor;
    TCobranca c;
    c.DATAVENC = data;
    c.VALOR = r.Total;
    c.CODDOC = n.CodDocGer;
    // There is one line, so the series is always 'A' and a sequential number is always 1.
    if (n.Derivada()) {
        c.SERDOC = QStringLiteral("A");
        if (n.NumeracaoDerivada == u"2")
            c.NUMDOC = PrimeiroNumero(receber, cabecalhos, parcelas, n, false);
    } else if (n.Numeracao == u"S") {
        c.NUMDOC = 1;
    }
    r.UltimoVencimento = data;
    r.Linhas.push_back(c);
    return r;
}

// Accepts the 44 digits of a scanned bar code, or the 47 or 48 digits of the typed line of a bank
// bill or a utility bill. Another length throws, so an empty code does too.
TLeituraDoCodigo LerCodigoDeBarras(const QString &codigo, const QString &tipoCodigoDeBarras)
{
    const QString texto = codigo.trimmed();
    if (texto.size() != 44 && texto.size() != 47 && texto.size() != 48)
        throw EErro(QString::fromUtf8(TamanhoDoCodigo));
    TLeituraDoCodigo r;
    // The length tells how the code was entered: 44 characters give 'N' (not typed), 47 and 48
    // give 'S'. `ValorDoCodigoDeBarras` receives this along with the kind.
    r.CodBarraDigitado = texto.size() == 44 ? QStringLiteral("N") : QStringLiteral("S");
    // 'C' utility and tax bills; any other kind reads as a bank bill
    const QString tipo = tipoCodigoDeBarras.trimmed().toUpper() == u"C" ? QStringLiteral("C") : QString::fromLatin1(CodigoDeBarrasBancario);
    r.Valor = ValorDoCodigoDeBarras(texto, tipo, r.CodBarraDigitado);
    return r;
}

// Returns the warning text for the payable with the lowest internal number that carries this bar
// code, or an empty string when there is none. The left join lets a payable be found even if its
// supplier has no CADASTRO row.
QString DocumentoComOMesmoCodigo(db::Connection &empresa, const QString &codigo)
{
    const auto d = Ler(empresa,
                       QStringLiteral("select docpag.NUMINT, docpag.FORNECEDOR, cadastro.NOMECAD from DOCPAG docpag "
                                      "left join CADASTRO cadastro on cadastro.NUMCAD = docpag.FORNECEDOR "
                                      "where docpag.CODBARRAS = :CODBARRAS order by docpag.NUMINT"),
                       {codigo.trimmed()});
    if (d->isEmpty())
        return {};
    return QStringLiteral("O documento número interno ") + d->field(0).asString() + QStringLiteral(", pertencente ao fornecedor nº ")
           + d->field(1).asString() + QStringLiteral(" - ") + d->field(2).asString().trimmed()
           + QStringLiteral(", possui código de barras igual ao informado neste documento");
}

// Splits `valor` over the classification lines in proportion to their sums. With sums of 600 and
// 400 (total 1000), a billing of 500 gets 300 and 200. A total below the tolerance returns no
// lines, which also avoids dividing by zero.
std::vector<TLinhaDeClassificacao> Ratear(double valor, double total, const std::vector<TLinhaDeClassificacao> &somas)
{
    std::vector<TLinhaDeClassificacao> r;
    if (total < kTolerancia)
        return r;
    const double razao = valor / total;
    double resta = valor;
    for (const TLinhaDeClassificacao &s : somas) {
        const double parte = Arredondar(s.Valor * razao);
        // A share that rounds to nothing is skipped without being taken from `resta`, so its value
        // isn't lost but reaches the last line below.
        if (parte < kTolerancia)
            continue;
        resta -= parte;
        r.push_back({s.Conta, s.Categoria, parte});
    }
    // The last line absorbs the rounding difference so that the lines add up to `valor`. With
    // shares rounded to cents, 100 over three equal sums gives 33.33 three times, `resta` is 0.01,
    // and the last line becomes 33.34.
    if (std::abs(resta) > 0.009 && !r.empty())
        r.back().Valor = Arredondar(r.back().Valor + resta);
    return r;
}

// Returns the withholdings of the next billing. It accumulates what was already assigned, so it
// must be called once per billing, in order, with `ultimo` true on the last call.
TRetencoes TRateioDeRetencoes::Proximo(double valor, bool primeiro, bool ultimo)
{
    TRetencoes r;
    // Applied to each tax separately: `total` is the tax to distribute, `atribuida` its running
    // sum kept between calls, and `parte` this billing's share.
    const auto uma = [&](double total, double &atribuida, double &parte) {
        // In this mode the first billing carries the whole tax and the others get 0; the running
        // sums aren't used.
        if (naPrimeira_) {
            parte = primeiro && total > kTolerancia ? Arredondar(total, true) : 0;
            return;
        }
        if (total > kTolerancia && total_ > kTolerancia) {
            // A tax of 8 over billings totalling 200 gives a billing of 50 a share of 2.
            parte = Arredondar(total / total_ * valor, true);
            atribuida += parte;
        }
        // The running sum already includes this billing's own share, so what is left here is the
        // rounding remainder, which goes to the last billing.
        if (ultimo && total - atribuida > kTolerancia)
            parte = Arredondar(parte + (total - atribuida), true);
    };
    uma(totais_.CSLL, atribuidas_.CSLL, r.CSLL);
    uma(totais_.PIS, atribuidas_.PIS, r.PIS);
    uma(totais_.COFINS, atribuidas_.COFINS, r.COFINS);
    return r;
}

void PrepararNumeros(db::Connection &c, const QList<int> &numeros)
{
    // The table outlives a single run on the same connection, so it's created on the first use and
    // emptied on the later ones. Without the delete, numbers of an earlier selection would be
    // billed again.
    if (Primeiro(c, QStringLiteral("select object_id('tempdb..#NumerosDaFatura')")).isNull())
        c.execute(QStringLiteral("create table #NumerosDaFatura (NUMINT int)"));
    c.execute(QStringLiteral("delete from #NumerosDaFatura"));
    for (int n : numeros)
        Executar(c, QStringLiteral("insert into #NumerosDaFatura (NUMINT) values (:NUMINT)"), {n});
}

// Needs `PrepararNumeros` on the same connection first. Documents already in a fatura are left
// out, and both lists come ordered by due date, as `MontarCobrancasPorVencimento` requires.
void LerPendentes(db::Connection &c, bool receber, std::vector<TPendente> &cabecalhos, std::vector<TPendente> &parcelas)
{
    const TTabelasDaFatura t = TabelasDaFatura(receber);
    const auto ler = [&c](const QString &sql, std::vector<TPendente> &destino) {
        destino.clear();
        const auto d = Ler(c, sql);
        // The selected columns follow the field order of `TPendente`: internal number, due date,
        // value, document number.
        for (d->first(); !d->eof(); d->next())
            destino.push_back({d->field(0).asInteger(), d->field(1).asDateTime().date(), d->field(2).asFloat(), d->field(3).asInteger()});
    };
    ler(QStringLiteral("select NUMINT, DATAVENC, VALOR, NUMDOC from %1 where NUMINT in %2 and coalesce(FATURA, 0) = 0 and %3 "
                       "order by DATAVENC, NUMINT")
            .arg(t.Documento, kLista, Pendente()),
        cabecalhos);
    // An instalment has its own date, value and status, but its document number and fatura come
    // from the parent document.
    ler(QStringLiteral("select v.NUMINT, v.DATAVENC, v.VALOR, d.NUMDOC from %1 v join %2 d on d.NUMINT = v.NUMINT "
                       "where v.NUMINT in %3 and coalesce(d.FATURA, 0) = 0 and %4 order by v.DATAVENC, v.NUMINT")
            .arg(t.Parcelas, t.Documento, kLista, Pendente(QStringLiteral("v."))),
        parcelas);
}

namespace {

// The steps of one generation over the same connection, request and tables. It holds references,
// so it must not outlive the arguments of `GerarFatura`. The fatura comes first because its number
// goes into the origins and the new documents.
struct TGeracao {
    db::Connection &c;
    const TPedidoDeFatura &p;
    TTabelasDaFatura t;

    int GravarFatura()
    {
        // The highest number plus one, so an empty table starts at 1.
        const int numero = Primeiro(c, QStringLiteral("select coalesce(max(FATURA), 0) + 1 as PROXIMA from %1").arg(t.Fatura)).toInt();
        if (numero < 1)
            throw EErro(QString::fromUtf8(falhas::NumeracaoDaFatura));
        // The fatura's own due date is the latest among its billings, whatever their order.
        QDate ultimo;
        for (const TCobranca &cb : p.Cobrancas)
            if (!ultimo.isValid() || cb.DATAVENC > ultimo)
                ultimo = cb.DATAVENC;
        const TCabecalhoDaFatura &f = p.Cabecalho;
        // `colunas` and `valores` are matched by position, so an addition to one needs its
        // counterpart at the same place in the other. `t.Parte` is CLIENTE or FORNECEDOR.
        QStringList colunas{QStringLiteral("FATURA"), QStringLiteral("FILIAL"), QStringLiteral("LOCAL"), QStringLiteral("OPERACAO"),
                            t.Parte, QStringLiteral("BANCO"), QStringLiteral("MENSAGEM"), QStringLiteral("DATAEMI"),
                            QStringLiteral("DATAVENC"), QStringLiteral("VALOR"), QStringLiteral("[TipoTítulo]"),
                            QStringLiteral("[DescriçãoOutros]")};
        // The free description is stored for title type "99" alone; for other types it's NULL,
        // even if the header has text in it.
        QVariantList valores{numero, Texto(f.Filial), Texto(f.Local), Texto(f.Operacao), f.Parte, Texto(f.Banco), Texto(f.Mensagem),
                             f.DataEmi, ultimo, Arredondar(p.Total), Texto(f.TipoTitulo),
                             f.TipoTitulo == u"99" ? Texto(f.DescricaoOutros) : QVariant()};
        if (!p.Receber) {
            colunas << QStringLiteral("FATURAFOR") << QStringLiteral("FormaDePagamento");
            valores << Texto(f.FaturaFor) << (p.FormaDePagamento ? Texto(f.FormaDePagamento) : QVariant());
        }
        Inserir(t.Fatura, colunas, valores);
        return numero;
    }

    // Builds the insert with one marker per column, three columns giving values (:P0, :P1, :P2).
    // Both lists need the same length, because `Executar` stops binding when the values run out.
    void Inserir(const QString &tabela, const QStringList &colunas, const QVariantList &valores)
    {
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral(":P%1").arg(i);
        Executar(c, QStringLiteral("insert into %1 (%2) values (%3)").arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                 valores);
    }

    // Only the pending rows of documents in no fatura are marked: a desk that billed them first,
    // or a settlement in between, leaves less marked than was listed, and the whole run is refused.
    void MarcarOrigens(int numero)
    {
        Executar(c, QStringLiteral("update %1 set SITPGTO = 'T' where NUMINT in %2 and %3 and NUMINT in (select NUMINT from %4 where coalesce(FATURA, 0) = 0)")
                        .arg(t.Parcelas, kLista, Pendente(), t.Documento));
        // Both updates test that FATURA is still empty, so they, and the reading of the marked
        // values, have to come before the update that fills it.
        Executar(c, QStringLiteral("update %1 set SITPGTO = 'T' where NUMINT in %2 and %3 and coalesce(FATURA, 0) = 0").arg(t.Documento, kLista, Pendente()));
        const auto marcado = Ler(c, QStringLiteral("select d.NUMINT, case when d.SITPGTO = 'T' then coalesce(d.VALOR, 0) else 0 end "
                                                   "+ coalesce((select sum(v.VALOR) from %1 v where v.NUMINT = d.NUMINT and v.SITPGTO = 'T'), 0) as MARCADO "
                                                   "from %2 d where d.NUMINT in %3 and coalesce(d.FATURA, 0) = 0")
                                        .arg(t.Parcelas, t.Documento, kLista));
        // Value marked per document: the own row if it's 'T' plus its 'T' instalments. A document
        // that meanwhile entered another fatura has no entry here.
        std::map<int, double> marcados;
        for (marcado->first(); !marcado->eof(); marcado->next())
            marcados[marcado->field(0).asInteger()] = marcado->field(1).asFloat();
        for (int n : p.Numeros) {
            const auto listado = p.Pendentes.find(n);
            // With 200 listed as an own row of 100 and two instalments of 50, a settlement of one
            // instalment leaves 150 marked and the run is refused. A document with nothing listed
            // must have nothing marked.
            const double esperado = listado == p.Pendentes.end() ? 0 : listado->second;
            const auto m = marcados.find(n);
            if (m == marcados.end() || std::abs(Arredondar(m->second) - Arredondar(esperado)) > kTolerancia)
                throw EErro(QString::fromUtf8(falhas::JaFaturado).arg(n));
        }
        const int comFatura = Executar(c, QStringLiteral("update %1 set FATURA = :FATURA where NUMINT in %2 and coalesce(FATURA, 0) = 0")
                                              .arg(t.Documento, kLista),
                                       {numero});
        // The rows that received the number must be as many as the documents read above; a
        // difference means that one of them changed in between.
        if (comFatura != int(marcados.size()))
            throw EErro(QString::fromUtf8(falhas::JaFaturado).arg(p.Numeros.value(0)));
    }

    // Sums the withholdings of the origins, each scaled by the ratio of its own value plus
    // instalments to its entry value. An entry of 1000 with 500 in rows and 10 of CSLL contributes
    // 5.
    TRetencoes LerRetencoes()
    {
        TRetencoes r;
        // a cancelled document withholds nothing
        const auto d = Ler(c, QStringLiteral("select d.VALORLCTO, coalesce(d.CSLLRetida, 0) as CSLL, coalesce(d.PISRetido, 0) as PIS, coalesce(d.COFINSRetida, 0) as COFINS, "
                                             "coalesce(d.VALOR, 0) + coalesce((select sum(v.VALOR) from %1 v where v.NUMINT = d.NUMINT), 0) as PARCELAS "
                                             "from %2 d where d.NUMINT in %3 and coalesce(d.SITPGTO, '') <> 'C'")
                                  .arg(t.Parcelas, t.Documento, kLista));
        for (d->first(); !d->eof(); d->next()) {
            const double lancado = d->field(0).asFloat();
            // Skipping documents with no entry value keeps the division below from dividing by
            // zero.
            if (lancado < kTolerancia)
                continue;
            const double razao = d->field(4).asFloat() / lancado;
            r.CSLL += d->field(1).asFloat() * razao;
            r.PIS += d->field(2).asFloat() * razao;
            r.COFINS += d->field(3).asFloat() * razao;
        }
        return r;
    }

    // Writes one billing as a document of the fatura and returns its internal number, which the
    // classification lines need as their key.
    int GravarDocumento(int numero, const TCobranca &cb, const std::optional<TRetencoes> &retencoes)
    {
        const TCabecalhoDaFatura &f = p.Cabecalho;
        // On receivables, a line without a number takes the fatura's number if the request says
        // so. A number still below 1 is stored as NULL.
        int numdoc = cb.NUMDOC;
        if (p.Receber && numdoc < 1 && p.NumeroDaFaturaNosDocumentos)
            numdoc = numero;
        QStringList colunas{QStringLiteral("DATAVENC"), QStringLiteral("VALOR"), QStringLiteral("CODDOC"), QStringLiteral("SERDOC"),
                            QStringLiteral("NUMDOC"), QStringLiteral("DATAEMI"), QStringLiteral("FILIAL"), QStringLiteral("LOCAL"),
                            QStringLiteral("OPERACAO"), t.Parte, QStringLiteral("CODCONTA"), QStringLiteral("HISTORICO"),
                            QStringLiteral("SITPGTO"), QStringLiteral("FATURA"), QStringLiteral("VALORLCTO")};
        // New billings start as pending; a return negotiation alone may bring its own status, and
        // a blank one falls back to 'P'.
        const QString sit = p.NegociacaoDeDevolucao && !cb.Sitpgto.trimmed().isEmpty() ? cb.Sitpgto.trimmed() : QStringLiteral("P");
        QVariantList valores{cb.DATAVENC, Arredondar(cb.VALOR), Texto(cb.CODDOC), Texto(cb.SERDOC), numdoc > 0 ? QVariant(numdoc) : QVariant(),
                             f.DataEmi, Texto(f.Filial), Texto(f.Local), Texto(f.Operacao), f.Parte, Texto(f.Banco), Texto(f.Mensagem),
                             sit, numero, Arredondar(cb.VALOR)};
        // The portfolio and remittance data belong to the bank, so without a bank those columns
        // are left out of the insert.
        if (p.Receber && !f.Banco.trimmed().isEmpty()) {
            colunas << QStringLiteral("CodigoCarteira") << QStringLiteral("NumeroCarteira") << QStringLiteral("CodigoRemessa");
            valores << Texto(f.CodigoCarteira) << Texto(f.NumeroCarteira) << Texto(f.CodigoRemessa);
        }
        if (!p.Receber) {
            colunas << QStringLiteral("CodBarraDigitado") << QStringLiteral("TipoCodigoDeBarras") << QStringLiteral("CODBARRAS")
                    << QStringLiteral("SACAVAL");
            valores << Texto(cb.CodBarraDigitado) << Texto(cb.TipoCodigoDeBarras) << Texto(cb.CODBARRAS) << Texto(cb.SACAVAL);
            if (p.FormaDePagamento) {
                colunas << QStringLiteral("FormaDePagamento");
                valores << Texto(f.FormaDePagamento);
            }
        }
        // Without withholdings the three columns are omitted, not written as zero.
        if (retencoes) {
            colunas << QStringLiteral("CSLLRetida") << QStringLiteral("PISRetido") << QStringLiteral("COFINSRetida");
            valores << retencoes->CSLL << retencoes->PIS << retencoes->COFINS;
        }
        Inserir(t.Documento, colunas, valores);
        // the fatura is this transaction's alone: its newest row is the one just written
        const QVariant numint = Primeiro(c, QStringLiteral("select max(NUMINT) from %1 where FATURA = :FATURA").arg(t.Documento), {numero});
        // The origins already carry this fatura number as well, so the lookup relies on NUMINT
        // growing with each insert.
        const int n = numint.isNull() ? 0 : numint.toInt();
        if (n < 1)
            throw EErro(QString::fromUtf8(falhas::NumeracaoDoDestino));
        return n;
    }

    // Sums the origins' classification lines by the mode's columns and returns the grand total
    // through `total`, the base that `Ratear` divides by. NUMDOC in these tables holds the
    // document's internal number.
    std::vector<TLinhaDeClassificacao> Somas(const TModoDeClassificacao &modo, double &total)
    {
        std::vector<TLinhaDeClassificacao> r;
        total = 0;
        const QString colunas = QString::fromLatin1(modo.Colunas);
        const auto d = Ler(c, QStringLiteral("select %1, sum(coalesce(VALOR, 0)) as VALOR from %2%3 where NUMDOC in %4 group by %1 order by %1")
                                  .arg(colunas, t.Documento, QString::fromLatin1(modo.Sufixo), kLista));
        // A comma in the column list means account and category, which moves the sum from field 1
        // to field 2.
        const bool dois = colunas.contains(u',');
        for (d->first(); !d->eof(); d->next()) {
            TLinhaDeClassificacao l;
            l.Conta = d->field(0).asString();
            if (dois)
                l.Categoria = d->field(1).asString();
            l.Valor = d->field(dois ? 2 : 1).asFloat();
            total += l.Valor;
            r.push_back(l);
        }
        return r;
    }
};

} // namespace

// Runs the whole billing and returns the fatura and its new documents. Errors leave by exception
// and a cancellation by an empty result, both before the commit; when the caller opened the
// transaction, ending it is left to the caller.
TResultadoDaFatura GerarFatura(db::Connection &c, const TPedidoDeFatura &p, TAcompanhamento &acompanhamento)
{
    std::optional<db::TransactionGuard> transacao;
    if (!c.inTransaction())
        transacao.emplace(c);
    TGeracao g{c, p, TabelasDaFatura(p.Receber)};
    PrepararNumeros(c, p.Numeros);
    // every grouped document is the first one's party's
    const auto partes = Ler(c, QStringLiteral("select count(distinct coalesce(%1, 0)) as PARTES from %2 where NUMINT in %3").arg(g.t.Parte, g.t.Documento, kLista));
    // A document without a party counts as party 0, so mixing it with a customer's documents gives
    // 2 and is refused.
    if (partes->field(0).asInteger() > 1)
        throw EErro(p.Receber ? QStringLiteral("Os documentos a faturar não são do mesmo cliente: fature cada cliente em separado")
                              : QStringLiteral("Os documentos a faturar não são do mesmo fornecedor: fature cada fornecedor em separado"));

    TResultadoDaFatura r;
    const int numero = g.GravarFatura();
    g.MarcarOrigens(numero);

    // One classification mode during the run: the origins' sums, their total, and the lines to
    // insert, paired with the new document they belong to.
    struct TModo {
        const TModoDeClassificacao *Modo;
        std::vector<TLinhaDeClassificacao> Somas;
        double Total = 0;
        std::vector<std::pair<int, TLinhaDeClassificacao>> Linhas;
    };
    std::vector<TModo> modos;
    for (const TModoDeClassificacao &m : ModosDeClassificacao) {
        TModo modo{&m, {}, 0, {}};
        modo.Somas = g.Somas(m, modo.Total);
        // Origins without classification in a mode stop the run, since there would be nothing to
        // split the billings by.
        if (modo.Total < kTolerancia)
            throw EErro(QString::fromUtf8(m.SemLinhas));
        modos.push_back(std::move(modo));
    }
    const bool comRetencoes = (!p.Receber || p.RetencoesNoReceber) && p.Total > kTolerancia;
    // When withholdings don't apply, the totals are zero and `Proximo` isn't called, so the
    // documents are written without those columns.
    TRateioDeRetencoes rateio(comRetencoes ? g.LerRetencoes() : TRetencoes{}, p.Total, p.ReterNaPrimeira);

    const int n = int(p.Cobrancas.size());
    for (int i = 0; i < n; ++i) {
        // Asked before each billing, so a cancellation never leaves a document half written; the
        // return passes by the commit at the end.
        if (acompanhamento.Cancelado())
            return {};
        const TCobranca &cb = p.Cobrancas[size_t(i)];
        std::optional<TRetencoes> retencoes;
        if (comRetencoes)
            retencoes = rateio.Proximo(cb.VALOR, i == 0, i == n - 1);
        const int numint = g.GravarDocumento(numero, cb, retencoes);
        // Each mode splits the same billing by its own total, so the lines of every mode add up to
        // the billing's value.
        for (TModo &m : modos)
            for (const TLinhaDeClassificacao &l : Ratear(cb.VALOR, m.Total, m.Somas))
                m.Linhas.push_back({numint, l});
        r.Documentos << numint;
        acompanhamento.Documento(numint, cb.DATAVENC, cb.VALOR);
    }
    for (const TModo &m : modos)
        for (const auto &[numint, l] : m.Linhas) {
            // The address comparison works because `Modo` points into the constant array itself.
            // The first mode is stored by category alone, the others by cost centre and category.
            if (m.Modo == &ModosDeClassificacao[0])
                g.Inserir(g.t.Categorias, {QStringLiteral("NUMDOC"), QStringLiteral("CONTAEV"), QStringLiteral("VALOR")}, {numint, l.Conta, l.Valor});
            else
                g.Inserir(g.t.Centros, {QStringLiteral("NUMDOC"), QStringLiteral("CONTACC"), QStringLiteral("CONTAEV"), QStringLiteral("VALOR")},
                          {numint, l.Conta, l.Categoria, l.Valor});
        }
    if (transacao)
        transacao->commit();
    r.Fatura = numero;
    return r;
}

// Deletes a fatura with its billings and frees its origins. Every billing is checked before
// anything is deleted, and one that is no longer pending refuses the whole operation.
void ExcluirFatura(db::Connection &c, bool receber, int fatura)
{
    const TTabelasDaFatura t = TabelasDaFatura(receber);
    std::optional<db::TransactionGuard> transacao;
    if (!c.inTransaction())
        transacao.emplace(c);
    // the billing documents: the fatura's rows outside the register of its origins
    const auto destinos = Ler(c, QStringLiteral("select d.NUMINT, d.SITPGTO, d.NUMLANBCO, "
                                                "(select count(*) from %2 v where v.NUMINT = d.NUMINT and coalesce(rtrim(v.SITPGTO), '') not in ('', 'P')) as PARCELAS "
                                                "from %1 d where d.FATURA = :FATURA and d.NUMINT not in (select NUMINT from %3) order by d.NUMINT")
                                     .arg(t.Documento, t.Parcelas, t.Origens),
                              {fatura});
    QList<int> numeros;
    for (destinos->first(); !destinos->eof(); destinos->next()) {
        const QString sit = destinos->field(1).asString().trimmed().toUpper();
        // Status 'Q' or 'C' gets the message about the fatura as a whole; the other refusals below
        // name the document concerned.
        if (sit == u"Q" || sit == u"C")
            throw EErro(QString::fromUtf8(FaturaQuitada));
        // a discounted, banked or partly settled one is as good as settled
        if (!(sit.isEmpty() || sit == u"P") || destinos->field(2).asInteger() > 0 || destinos->field(3).asInteger() > 0)
            throw EErro(QString::fromUtf8(CobrancaNaoPendente).arg(destinos->field(0).asInteger()));
        numeros << destinos->field(0).asInteger();
    }
    // Dependents go before what they are found by: LCBA2 rows through LCBA2Hdr, the instalments'
    // headers through the instalments' Id, and the document itself last.
    for (int n : numeros) {
        const QString chave = receber ? QStringLiteral("ChaveDocrec") : QStringLiteral("ChaveDocpag");
        const QString chaveVc = receber ? QStringLiteral("ChaveDocrecvc") : QStringLiteral("ChaveDocpagvc");
        Executar(c, QStringLiteral("delete from LCBA2 where A02_NUMLCT in (select NUMLCT from LCBA2Hdr where %1 = :N)").arg(chave), {n});
        Executar(c, QStringLiteral("delete from LCBA2Hdr where %1 = :N").arg(chave), {n});
        Executar(c, QStringLiteral("delete from LCBA2 where A02_NUMLCT in (select NUMLCT from LCBA2Hdr where %1 in (select Id from %2 where NUMINT = :N))")
                        .arg(chaveVc, t.Parcelas),
                 {n});
        Executar(c, QStringLiteral("delete from LCBA2Hdr where %1 in (select Id from %2 where NUMINT = :N)").arg(chaveVc, t.Parcelas), {n});
        Executar(c, QStringLiteral("delete from %1 where NUMDOC = :N").arg(t.Categorias), {n});
        Executar(c, QStringLiteral("delete from %1 where NUMDOC = :N").arg(t.Centros), {n});
        Executar(c, QStringLiteral("delete from %1 where NUMINT = :N").arg(t.Parcelas), {n});
        // only while still pending and in this fatura: another desk's settlement refuses the whole deletion
        if (Executar(c, QStringLiteral("delete from %1 where NUMINT = :N and FATURA = :F and coalesce(rtrim(SITPGTO), '') in ('', 'P')").arg(t.Documento),
                     {n, fatura})
            != 1)
            throw EErro(QString::fromUtf8(CobrancaNaoPendente).arg(n));
    }
    // the origins: what went into the fatura is pending again; other states only lose the number
    Executar(c, QStringLiteral("update %1 set SITPGTO = 'P' where SITPGTO = 'T' and NUMINT in (select NUMINT from %2 where FATURA = :F)")
                    .arg(t.Parcelas, t.Documento),
             {fatura});
    Executar(c, QStringLiteral("update %1 set SITPGTO = 'P' where SITPGTO = 'T' and FATURA = :F").arg(t.Documento), {fatura});
    // FATURA is what finds the origins, so it's cleared only after both status updates; done
    // earlier, the 'T' rows would no longer be found and would stay billed.
    Executar(c, QStringLiteral("update %1 set FATURA = null where FATURA = :F").arg(t.Documento), {fatura});
    Executar(c, QStringLiteral("delete from %1 where FATURA = :F").arg(t.Fatura), {fatura});
    if (transacao)
        transacao->commit();
}

} // namespace sf::faturas
