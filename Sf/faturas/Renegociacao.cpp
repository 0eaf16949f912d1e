/*
 * Redistributes the pending value of stored documents over a new set of lines, in two settings:
 * the documents of a fatura, and one returned document with its instalments. The reading functions
 * give the pending rows in a fixed order, a dialog changes them, and the matching Gravar function
 * reads the stored rows again, checks status and total, and writes inside a transaction. Its
 * pairing of lines with rows goes by position, so both sides must keep the same order.
 * RenegociarDevolvido drives the second setting through the callbacks it is given, and turns to a
 * credit when nothing is pending.
 */
#include "Sf/faturas/Renegociacao.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "Sf/faturas/Faturas.h"
#include "Sf/parcelas/ParcelasDoDocumento.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

#include <QLocale>

#include <cmath>
#include <memory>
#include <optional>

namespace sf::faturas {

namespace {

// Values are bound by position, not by name, so their order must follow the order of the
// parameters in the statement; surplus values or parameters are left alone. The dataset is
// read-only unless editavel is set, which the category and cost-centre queries need because their
// rows are handed on for apportioning.
std::unique_ptr<db::Dataset> Ler(db::Connection &c, const QString &sql, const QVariantList &valores = {}, bool editavel = false)
{
    auto d = std::make_unique<db::Dataset>();
    if (!editavel)
        d->setLockType(db::LockType::ReadOnly);
    d->setConnection(&c);
    d->setSql(sql);
    for (int i = 0; i < valores.size() && i < d->params().count(); ++i)
        d->params()[i].setValue(valores[i]);
    d->open();
    return d;
}

// First column of the first row, or an invalid QVariant when the statement returns no rows.
QVariant Primeiro(db::Connection &c, const QString &sql, const QVariantList &valores = {})
{
    const auto d = Ler(c, sql, valores);
    return d->isEmpty() ? QVariant() : d->field(0).value();
}

// The count of affected rows is how callers notice a change made in between: an update or delete
// that carries the pending condition touches fewer rows than expected, and the caller then throws.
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

// Builds one marker per column, so two columns give "values (:P0, :P1)", and valores must come in
// the order of colunas. Table and column names are pasted into the text as they are; the values
// travel as parameters.
void Inserir(db::Connection &c, const QString &tabela, const QStringList &colunas, const QVariantList &valores)
{
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
        marcas << QStringLiteral(":P%1").arg(i);
    Executar(c, QStringLiteral("insert into %1 (%2) values (%3)").arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))), valores);
}

// The new row's own number, from the insert itself: the highest of the table may be another
// desk's document saved in between.
int InserirNovo(db::Connection &c, const QString &tabela, const QStringList &colunas, const QVariantList &valores)
{
    // The condition NUMINT = -1 is there to open the table's columns without loading its
    // documents, so that append and post can do the insert. If no positive identity comes back,
    // the number is read from the posted row's NUMINT field. A column beyond the end of valores is
    // set to an invalid QVariant.
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(QStringLiteral("select * from %1 where NUMINT = -1").arg(tabela));
    d.open();
    d.append();
    for (int i = 0; i < colunas.size(); ++i)
        d.fieldByName(colunas[i]).setValue(valores.value(i));
    d.post();
    const int numero = d.lastIdentity().toInt();
    return numero > 0 ? numero : d.fieldByName(QStringLiteral("NUMINT")).asInteger();
}

// Blank text is stored as null; other text keeps its outer spaces, since the trim serves the test
// alone.
QVariant Texto(const QString &s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); }
// An invalid date becomes null in the same way.
QVariant Data(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

// Null, blank and 'P' all count as pending. Pendente below applies the same rule to a value
// already read, so the two must change together.
const QString kPendente = QStringLiteral("coalesce(rtrim(SITPGTO), '') in ('', 'P')");
// Reads the numbers from a temporary table, so PrepararNumeros has to run on the same connection
// before a statement that uses this.
const QString kLista = QStringLiteral("(select NUMINT from #NumerosDaFatura)");

bool Pendente(const QString &sit) { return sit.trimmed().isEmpty() || sit.trimmed().toUpper() == u"P"; }
// a discounted or written-off row is as good as settled: its money is no longer the document's to move
bool Quitada(const QString &sit)
{
    // 'D' is missing here and in Pendente too: such a row is neither settled nor pending, so it
    // adds nothing to a total and does not block a renegotiation by itself.
    const QString s = sit.trimmed().toUpper();
    return s == u"Q" || s == u"S" || s == u"B";
}

// Narrows a line's status to the two values that are written: 'D' stays, anything else, blank
// included, is saved as 'P'.
QString SituacaoDaLinha(const TParcelaRenegociada &l)
{
    return l.SITPGTO.trimmed().toUpper() == u"D" ? QStringLiteral("D") : QStringLiteral("P");
}

double Soma(const std::vector<TParcelaRenegociada> &linhas)
{
    double s = 0;
    for (const auto &l : linhas)
        s += l.VALOR;
    return s;
}

// comEmissao is false for a returned document because its instalment query selects no DATAEMI; the
// line's date then keeps its default. A blank status is turned into 'P', so the lines handed out
// do not carry an empty one.
TParcelaRenegociada LinhaDe(db::Dataset &d, bool comEmissao)
{
    TParcelaRenegociada l;
    l.CODDOC = d.fieldByName(QStringLiteral("CODDOC")).asString();
    l.NUMDOC = d.fieldByName(QStringLiteral("NUMDOC")).value();
    l.SERDOC = d.fieldByName(QStringLiteral("SERDOC")).asString();
    if (comEmissao)
        l.DATAEMI = d.fieldByName(QStringLiteral("DATAEMI")).asDateTime().date();
    l.DATAVENC = d.fieldByName(QStringLiteral("DATAVENC")).asDateTime().date();
    l.VALOR = d.fieldByName(QStringLiteral("VALOR")).asFloat();
    l.HISTORICO = d.fieldByName(QStringLiteral("HISTORICO")).asString();
    l.SITPGTO = d.fieldByName(QStringLiteral("SITPGTO")).asString().trimmed();
    if (l.SITPGTO.isEmpty())
        l.SITPGTO = QStringLiteral("P");
    return l;
}

// For cost centres the account is CONTACC and CONTAEV goes along as its category; for categories
// the account is CONTAEV and the second text stays empty. The dataset is left at its end.
std::vector<TLinhaDeClassificacao> LinhasDe(db::Dataset &d, bool centros)
{
    std::vector<TLinhaDeClassificacao> r;
    for (d.first(); !d.eof(); d.next())
        r.push_back({d.fieldByName(centros ? QStringLiteral("CONTACC") : QStringLiteral("CONTAEV")).asString(),
                     centros ? d.fieldByName(QStringLiteral("CONTAEV")).asString() : QString(), d.fieldByName(QStringLiteral("VALOR")).asFloat()});
    return r;
}

// Removes a document with what hangs on it. The LCBA2 rows go first because they are found through
// LCBA2Hdr, which the next statement empties. The document itself goes last and only while
// pending; if that fails, the exception comes after the other deletes, so the caller must hold a
// transaction to undo them.
void ExcluirDocumento(db::Connection &c, const TTabelasDaFatura &t, bool receber, int n)
{
    const QString chave = receber ? QStringLiteral("ChaveDocrec") : QStringLiteral("ChaveDocpag");
    Executar(c, QStringLiteral("delete from LCBA2 where A02_NUMLCT in (select NUMLCT from LCBA2Hdr where %1 = :N)").arg(chave), {n});
    Executar(c, QStringLiteral("delete from LCBA2Hdr where %1 = :N").arg(chave), {n});
    Executar(c, QStringLiteral("delete from %1 where NUMDOC = :N").arg(t.Categorias), {n});
    Executar(c, QStringLiteral("delete from %1 where NUMDOC = :N").arg(t.Centros), {n});
    Executar(c, QStringLiteral("delete from %1 where NUMINT = :N").arg(t.Parcelas), {n});
    if (Executar(c, QStringLiteral("delete from %1 where NUMINT = :N and %2").arg(t.Documento, kPendente), {n}) != 1)
        throw EErro(QString::fromUtf8(ParcelaNaoMaisPendente).arg(n));
}

} // namespace

// An empty result means the totals agree within kTolerancia; otherwise the text is ready to show,
// with amounts in Brazilian format, such as 1234.5 as "1.234,50".
QString ConferirTotal(double novo, double original)
{
    if (std::abs(novo - original) <= kTolerancia)
        return {};
    const QLocale l(QLocale::Portuguese, QLocale::Brazil);
    return QStringLiteral("Valor total de %1 após divisão não confere com valor original que é de %2")
        .arg(l.toString(novo, 'f', 2), l.toString(original, 'f', 2));
}

std::vector<TParcelaRenegociada> LerParcelasFaturadas(db::Connection &c, bool receber, const QList<int> &numeros)
{
    const TTabelasDaFatura t = TabelasDaFatura(receber);
    // Numbers that are no longer pending simply drop out of this list, while GravarRenegociacao
    // refuses them. The order by NUMINT is the one it uses to pair line i with document i.
    PrepararNumeros(c, numeros);
    const auto d = Ler(c, QStringLiteral("select CODDOC, NUMDOC, SERDOC, DATAEMI, VALOR, DATAVENC, HISTORICO, SITPGTO from %1 "
                                         "where NUMINT in %2 and %3 order by NUMINT")
                              .arg(t.Documento, kLista, kPendente));
    std::vector<TParcelaRenegociada> r;
    for (d->first(); !d->eof(); d->next())
        r.push_back(LinhaDe(*d, true));
    return r;
}

void GravarRenegociacao(db::Connection &c, bool receber, const QList<int> &numeros, const std::vector<TParcelaRenegociada> &linhas,
                        bool devolucao, bool retencoes)
{
    const TTabelasDaFatura t = TabelasDaFatura(receber);
    PrepararNumeros(c, numeros);
    // A transaction is opened only when the connection has none. Inside a caller's transaction
    // nothing is committed here, and the caller decides the outcome of the whole.
    std::optional<db::TransactionGuard> transacao;
    if (!c.inTransaction())
        transacao.emplace(c);
    // the stored documents by internal number, as the dialog listed them
    const auto docs = Ler(c, QStringLiteral("select NUMINT, SITPGTO, coalesce(VALOR, 0) as VALOR, coalesce(CSLLRetida, 0) as CSLL, "
                                            "coalesce(PISRetido, 0) as PIS, coalesce(COFINSRetida, 0) as COFINS, %1 as PARTE, FILIAL, LOCAL, FATURA "
                                            "from %2 where NUMINT in %3 order by NUMINT")
                                 .arg(t.Parte, t.Documento, kLista));
    QList<int> guardados;
    double total = 0;
    TRetencoes inicio;
    QVariant parte, filial, local, fatura;
    // Checks each stored document and adds up value and retentions. Party, branch, place and
    // fatura are taken from the lowest internal number and later given to the inserted documents.
    for (docs->first(); !docs->eof(); docs->next()) {
        const int n = docs->field(0).asInteger();
        if (!Pendente(docs->field(1).asString()))
            throw EErro(QString::fromUtf8(ParcelaNaoMaisPendente).arg(n));
        if (guardados.isEmpty()) {
            parte = docs->field(6).value();
            filial = docs->field(7).value();
            local = docs->field(8).value();
            fatura = docs->field(9).value();
        }
        guardados << n;
        total += docs->field(2).asFloat();
        inicio.CSLL += docs->field(3).asFloat();
        inicio.PIS += docs->field(4).asFloat();
        inicio.COFINS += docs->field(5).asFloat();
    }
    // A requested number that returned no row was deleted meanwhile; it is refused just like one
    // that is no longer pending.
    for (int n : numeros)
        if (!guardados.contains(n))
            throw EErro(QString::fromUtf8(ParcelaNaoMaisPendente).arg(n));
    if (const QString erro = ConferirTotal(Soma(linhas), total); !erro.isEmpty())
        throw EErro(erro);
    // Taken from the server once, so the updated and inserted documents share one DATAALT whatever
    // the clock of the desk.
    const QVariant agora = Primeiro(c, QStringLiteral("select getdate()"));
    const auto categorias = [&](int n) {
        return Ler(c, QStringLiteral("select * from %1 where NUMDOC = :N order by 1").arg(t.Categorias), {n}, true);
    };
    const auto centros = [&](int n) { return Ler(c, QStringLiteral("select * from %1 where NUMDOC = :N order by 1").arg(t.Centros), {n}, true); };
    std::vector<TLinhaDeClassificacao> ultimasCategorias, ultimosCentros;
    QList<int> restantes;
    // Lines and documents are matched by position. With 3 documents and 2 lines, two are updated
    // and the third is deleted; with 2 documents and 3 lines, two are updated and the third line
    // is inserted.
    const size_t pares = std::min(linhas.size(), size_t(guardados.size()));
    for (size_t i = 0; i < pares; ++i) {
        const TParcelaRenegociada &l = linhas[i];
        const int n = guardados[int(i)];
        // SITPGTO is written only for a return; otherwise the stored status, blank or 'P', stays
        // as it is.
        QString sql = QStringLiteral("update %1 set CODDOC = :CODDOC, NUMDOC = :NUMDOC, SERDOC = :SERDOC, DATAEMI = :DATAEMI, DATAVENC = :DATAVENC, "
                                     "VALOR = :VALOR, VALORLCTO = :VALORLCTO, HISTORICO = :HISTORICO, DATAALT = :DATAALT%2 "
                                     "where NUMINT = :NUMINT and %3")
                          .arg(t.Documento, devolucao ? QStringLiteral(", SITPGTO = :SITPGTO") : QString(), kPendente);
        QVariantList valores{Texto(l.CODDOC), l.NUMDOC, Texto(l.SERDOC), Data(l.DATAEMI), Data(l.DATAVENC), Arredondar(l.VALOR), Arredondar(l.VALOR),
                             Texto(l.HISTORICO), agora};
        // Binding is by position and the optional SITPGTO stands between DATAALT and the NUMINT of
        // the condition, so its value must be added before n.
        if (devolucao)
            valores << SituacaoDaLinha(l);
        valores << n;
        // only while still pending: a settlement at another desk refuses the whole renegotiation
        if (Executar(c, sql, valores) != 1)
            throw EErro(QString::fromUtf8(ParcelaNaoMaisPendente).arg(n));
        // The split is read back after the apportioning. Each pass overwrites the two lists, so
        // after the loop they hold the split of the last updated document, the model for the
        // inserted ones.
        const auto ev = categorias(n);
        RatearValorProporcional(Arredondar(l.VALOR), *ev);
        ultimasCategorias = LinhasDe(*ev, false);
        const auto cc = centros(n);
        RatearValorProporcional(Arredondar(l.VALOR), *cc);
        ultimosCentros = LinhasDe(*cc, true);
        restantes << n;
    }
    // Documents beyond the number of lines are removed, their value having been spread over the
    // lines by the total check above.
    for (int i = int(pares); i < guardados.size(); ++i)
        ExcluirDocumento(c, t, receber, guardados[i]);
    // Sum of the model split, passed to Ratear as the base to which its lines refer.
    const auto somar = [](const std::vector<TLinhaDeClassificacao> &v) {
        double s = 0;
        for (const auto &x : v)
            s += x.Valor;
        return s;
    };
    for (size_t i = pares; i < linhas.size(); ++i) {
        const TParcelaRenegociada &l = linhas[i];
        // a new document takes only whose it is, where and in which fatura, not the first one's codes
        const int n = InserirNovo(c, t.Documento,
                {t.Parte, QStringLiteral("FILIAL"), QStringLiteral("LOCAL"), QStringLiteral("FATURA"), QStringLiteral("SITPGTO"), QStringLiteral("CODDOC"),
                 QStringLiteral("NUMDOC"), QStringLiteral("SERDOC"), QStringLiteral("DATAEMI"), QStringLiteral("DATAVENC"), QStringLiteral("VALOR"),
                 QStringLiteral("VALORLCTO"), QStringLiteral("HISTORICO"), QStringLiteral("DATAALT")},
                {parte, filial, local, fatura, devolucao ? SituacaoDaLinha(l) : QStringLiteral("P"), Texto(l.CODDOC), l.NUMDOC, Texto(l.SERDOC),
                 Data(l.DATAEMI), Data(l.DATAVENC), Arredondar(l.VALOR), Arredondar(l.VALOR), Texto(l.HISTORICO), agora});
        for (const auto &x : Ratear(Arredondar(l.VALOR), somar(ultimasCategorias), ultimasCategorias))
            Inserir(c, t.Categorias, {QStringLiteral("NUMDOC"), QStringLiteral("CONTAEV"), QStringLiteral("VALOR")}, {n, x.Conta, x.Valor});
        for (const auto &x : Ratear(Arredondar(l.VALOR), somar(ultimosCentros), ultimosCentros))
            Inserir(c, t.Centros, {QStringLiteral("NUMDOC"), QStringLiteral("CONTACC"), QStringLiteral("CONTAEV"), QStringLiteral("VALOR")},
                    {n, x.Conta, x.Categoria, x.Valor});
        // Updated documents were added first and inserted ones follow, so restantes[i] is the
        // document of linhas[i]; the retention step below depends on that.
        restantes << n;
    }
    // The retentions of all the original documents are pooled and spread again over the resulting
    // ones. When none of the three sums exceeds kTolerancia, the stored columns are left
    // untouched.
    if (retencoes && (inicio.CSLL > kTolerancia || inicio.PIS > kTolerancia || inicio.COFINS > kTolerancia)) {
        TRateioDeRetencoes rateio(inicio, total, false);
        for (int i = 0; i < restantes.size(); ++i) {
            // The flags mark the first and the last document: with three they are true/false,
            // false/false and false/true, and a single document gets both true. The calls must
            // follow the order of the lines, as rateio is carried from one to the next.
            const TRetencoes r = rateio.Proximo(Arredondar(linhas[size_t(i)].VALOR), i == 0, i == restantes.size() - 1);
            Executar(c, QStringLiteral("update %1 set CSLLRetida = :C, PISRetido = :P, COFINSRetida = :F where NUMINT = :N").arg(t.Documento),
                     {r.CSLL, r.PIS, r.COFINS, restantes[i]});
        }
    }
    if (transacao)
        transacao->commit();
}

// --- A returned document.

std::vector<TParcelaRenegociada> LerPendentesDoDevolvido(db::Connection &c, bool receber, int numint)
{
    const TTabelasDaFatura t = TabelasDaFatura(receber);
    std::vector<TParcelaRenegociada> r;
    const auto d = Ler(c, QStringLiteral("select CODDOC, NUMDOC, SERDOC, DATAEMI, VALOR, DATAVENC, HISTORICO, SITPGTO from %1 where NUMINT = :N and %2")
                              .arg(t.Documento, kPendente),
                       {numint});
    for (d->first(); !d->eof(); d->next())
        r.push_back(LinhaDe(*d, false));
    const auto v = Ler(c, QStringLiteral("select CODDOC, NUMDOC, SERDOC, VALOR, DATAVENC, Historico as HISTORICO, SITPGTO from %1 "
                                         "where NUMINT = :N and %2 order by Id")
                              .arg(t.Parcelas, kPendente),
                       {numint});
    for (v->first(); !v->eof(); v->next())
        r.push_back(LinhaDe(*v, false));
    return r;
}

// The wording alone depends on the side: a receivable speaks of a "retorno", a payable of a
// "devolução".
QString ParcelaQuitadaNaDevolucao(bool receber)
{
    return receber ? QStringLiteral("Existe uma parcela quitada e o documento não pode ser renegociado. Exclua o retorno, fature a nota de origem "
                                    "em Financeiro / Movimento / Faturamento, e então refaça o lançamento do retorno.")
                   : QStringLiteral("Existe uma parcela quitada e o documento não pode ser renegociado. Exclua a devolução, fature a nota de origem "
                                    "em Financeiro / Movimento / Faturamento, e então refaça o lançamento da devolução.");
}

// Returns false, with nothing written, when neither the document nor an instalment is pending; the
// caller then offers a credit. It throws when settled and pending rows are mixed, when the total
// differs or when a row changed in between.
bool GravarRenegociacaoDaDevolucao(db::Connection &c, bool receber, int numint, const std::vector<TParcelaRenegociada> &linhas)
{
    const TTabelasDaFatura t = TabelasDaFatura(receber);
    std::optional<db::TransactionGuard> transacao;
    if (!c.inTransaction())
        transacao.emplace(c);
    const auto doc = Ler(c, QStringLiteral("select SITPGTO, coalesce(VALOR, 0) as VALOR from %1 where NUMINT = :N").arg(t.Documento), {numint});
    if (doc->isEmpty())
        throw EErro(QStringLiteral("O documento nº interno %1 não foi encontrado").arg(numint));
    // The document's value counts only while it is itself pending. For a pending document of 100
    // with instalments of 50 in 'P' and 30 in 'D', total is 150 and parcelasPendentes is 1, so the
    // new lines must add up to 150.
    const bool cabecalhoPendente = Pendente(doc->field(0).asString());
    bool quitado = Quitada(doc->field(0).asString()), pendente = cabecalhoPendente;
    double total = cabecalhoPendente ? doc->field(1).asFloat() : 0;
    int parcelasPendentes = 0;
    const auto vc = Ler(c, QStringLiteral("select SITPGTO, coalesce(VALOR, 0) as VALOR from %1 where NUMINT = :N order by Id").arg(t.Parcelas), {numint});
    for (vc->first(); !vc->eof(); vc->next()) {
        const QString s = vc->field(0).asString();
        quitado = quitado || Quitada(s);
        if (Pendente(s)) {
            pendente = true;
            total += vc->field(1).asFloat();
            ++parcelasPendentes;
        }
    }
    // Tested before the return below, so that a fully settled document gives false and only a
    // mixture is an error.
    if (quitado && pendente)
        throw EErro(ParcelaQuitadaNaDevolucao(receber));
    if (!pendente)
        return false;
    if (const QString erro = ConferirTotal(Soma(linhas), total); !erro.isEmpty())
        throw EErro(erro);
    size_t i = 0;
    if (cabecalhoPendente && !linhas.empty()) {
        const TParcelaRenegociada &l = linhas[0];
        if (Executar(c, QStringLiteral("update %1 set CODDOC = :CODDOC, NUMDOC = :NUMDOC, SERDOC = :SERDOC, DATAVENC = :DATAVENC, VALOR = :VALOR, "
                                       "HISTORICO = :HISTORICO, SITPGTO = :SITPGTO, DATAALT = getdate() where NUMINT = :N and %2")
                            .arg(t.Documento, kPendente),
                     {Texto(l.CODDOC), l.NUMDOC, Texto(l.SERDOC), Data(l.DATAVENC), Arredondar(l.VALOR), Texto(l.HISTORICO), SituacaoDaLinha(l), numint})
            != 1)
            throw EErro(QString::fromUtf8(ParcelaNaoMaisPendente).arg(numint));
        i = 1;
    }
    // only the pending instalments give way; a settlement in between refuses the whole
    if (Executar(c, QStringLiteral("delete from %1 where NUMINT = :N and %2").arg(t.Parcelas, kPendente), {numint}) != parcelasPendentes)
        throw EErro(QString::fromUtf8(ParcelaNaoMaisPendente).arg(numint));
    // The inserts must follow the delete: new instalments in 'P' would match its condition and be
    // removed too.
    for (; i < linhas.size(); ++i) {
        const TParcelaRenegociada &l = linhas[i];
        Inserir(c, t.Parcelas,
                {QStringLiteral("NUMINT"), QStringLiteral("CODDOC"), QStringLiteral("NUMDOC"), QStringLiteral("SERDOC"), QStringLiteral("DATAVENC"),
                 QStringLiteral("VALOR"), QStringLiteral("Historico"), QStringLiteral("SITPGTO")},
                {numint, Texto(l.CODDOC), l.NUMDOC, Texto(l.SERDOC), Data(l.DATAVENC), Arredondar(l.VALOR), Texto(l.HISTORICO), SituacaoDaLinha(l)});
    }
    if (transacao)
        transacao->commit();
    return true;
}

QString PerguntaDoCredito(bool receber)
{
    return receber ? QStringLiteral("A nota de saída está totalmente quitada, ou não tem financeiro, e não pode ser renegociada. Deseja criar crédito "
                                    "para o cliente no valor do retorno?")
                   : QStringLiteral("A nota de entrada está totalmente quitada, ou não tem financeiro, e não pode ser renegociada. Deseja criar crédito "
                                    "para o fornecedor no valor da devolução?");
}

TCreditoDaDevolucao LerCreditoDaDevolucao(db::Connection &c, bool receber, int numint, const QString &numdocDoDevolvido)
{
    const QString coluna = receber ? QStringLiteral("DocSaidaEstornado") : QStringLiteral("DocEntradaEstornado");
    const auto d = Ler(c, QStringLiteral("select CLIENTE, LOCAL, coalesce(VALORLCTO, 0) as VALORLCTO, coalesce(TOTITENS, 0) as TOTITENS, %1 from DOCREC where %1 = :N "
                                         "order by NUMINT desc")
                              .arg(coluna),
                       {numint});
    TCreditoDaDevolucao r;
    r.Receber = receber;
    r.Data = Primeiro(c, QStringLiteral("select getdate()")).toDateTime().date();
    // With no document found, only the side and the server's date are filled in.
    if (d->isEmpty())
        return r;
    r.Parte = d->field(0).value();
    r.Local = d->field(1).asString();
    // VALORLCTO is preferred and TOTITENS steps in when it is practically zero: 0 and 250 give a
    // credit of 250.
    r.Valor = d->field(2).asFloat() > kTolerancia ? d->field(2).asFloat() : d->field(3).asFloat();
    r.Historico = (receber ? QStringLiteral("Crédito gerado pelo retorno da nota ") : QStringLiteral("Crédito gerado pela devolução da nota "))
                  + numdocDoDevolvido + QStringLiteral(" número interno ") + d->field(4).asString();
    return r;
}

// True only when CriarCredito reports success; renegotiating, generating a fatura, cancelling and
// failing all end in false. Exceptions derived from std::exception are passed to ui.Erro as text
// instead of leaving the function.
bool RenegociarDevolvido(db::Connection &c, int numint, bool pagar, const TInterfaceDaDevolucao &ui)
{
    const bool receber = !pagar;
    const TTabelasDaFatura t = TabelasDaFatura(receber);
    const auto erro = [&](const QString &m) {
        if (ui.Erro)
            ui.Erro(m);
    };
    try {
        // For a receivable the third column is the constant 'N', so the SITAUTQUI test further
        // down can only divert payables.
        const auto doc = Ler(c, QStringLiteral("select FATURA, CODDOC, %1 from %2 where NUMINT = :N")
                                    .arg(receber ? QStringLiteral("'N'") : QStringLiteral("SITAUTQUI"), t.Documento),
                             {numint});
        if (doc->isEmpty())
            return false;
        const int fatura = doc->field(0).asInteger();
        const auto oferecer = [&](const QString &numdoc) {
            // Without a callback to ask, or with a refusal, no credit data is read.
            if (!ui.Perguntar || !ui.Perguntar(PerguntaDoCredito(receber)))
                return false;
            const TCreditoDaDevolucao credito = LerCreditoDaDevolucao(c, receber, numint, numdoc);
            // the credit's editor saves in its own transaction: none is held here while it is open
            return ui.CriarCredito && ui.CriarCredito(credito);
        };
        // Without a fatura the document is handled here; with one, the work passes to the fatura's
        // pending documents at the end.
        if (fatura <= 0) {
            if (doc->field(2).asString().trimmed().toUpper() != u"N") {
                if (ui.Faturar)
                    ui.Faturar(numint, receber, doc->field(1).asString());
                return false;
            }
            std::vector<TParcelaRenegociada> linhas = LerPendentesDoDevolvido(c, receber, numint);
            if (linhas.empty())
                return oferecer(QString());
            // Kept before the dialog receives the lines, because it may change them and the
            // credit's text needs the number of the stored document.
            const QString numdoc = linhas.front().NUMDOC.toString();
            if (!ui.NovosVencimentos || !ui.NovosVencimentos(receber, linhas))
                return false;
            try {
                // False here means that nothing was pending any more when the rows were read
                // again, for instance after a settlement while the dialog was open, so the credit
                // is offered after all.
                if (!GravarRenegociacaoDaDevolucao(c, receber, numint, linhas))
                    return oferecer(numdoc);
            } catch (const std::exception &e) {
                erro(MensagemDaExcecao(e));
            }
            return false;
        }
        QList<int> numeros;
        const auto d = Ler(c, QStringLiteral("select NUMINT from %1 where FATURA = :F and SITPGTO = 'P' order by NUMINT").arg(t.Documento), {fatura});
        for (d->first(); !d->eof(); d->next())
            numeros << d->field(0).asInteger();
        if (numeros.isEmpty()) {
            erro(QString::fromUtf8(SemPendentes));
            return false;
        }
        // The callback gets just the internal numbers, in ascending order, and its outcome does
        // not alter the result, as no credit was created.
        if (ui.RenegociarParcelas)
            ui.RenegociarParcelas(numeros, receber);
        return false;
    } catch (const std::exception &e) {
        erro(MensagemDaExcecao(e));
        return false;
    }
}

} // namespace sf::faturas
