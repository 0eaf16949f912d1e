/*
 * Settles, discounts, writes off, splits and reverses payable and receivable rows, keeping the
 * row, its retained taxes, the bank entry and the journal entry in step. Ordinary settlements pass
 * through Quitar, which checks the row, claims it with an update that succeeds only on a pending
 * row, and then writes what depends on it; EstornarQuitacao undoes this with the help of a
 * snapshot in QuitacaoAnterior. Settling, splitting and reversing expect the caller's open
 * transaction, save QuitarAutomaticamente, which opens one per row. A TExecucaoDeQuitacoes alive
 * on the thread lets Ler reuse its datasets and keeps the company settings.
 */
#include "Quitacao/Quitacao.h"

#include "Cb/Lancamentos.h"
#include "Cb/motor/Motor.h"
#include "Repositorio/core/ModuloDados.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QHash>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace {

// Amounts are doubles, so equality and sign are tested against this margin. It is far below one
// cent: 0.1 + 0.2 still counts as 0.3, while a difference of 0.01 is seen.
constexpr double kTolerancia = 0.0000004;

// Rounds to cents, halves away from zero: 3.333 gives 3.33 and -0.126 gives -0.13. Rounded parts
// can miss the rounded whole by some cents, which is why the functions that share an amount out
// give the rest to the last part.
double Arredondar(double v)
{
    return std::round(v * 100.0) / 100.0;
}

bool Positivo(double v)
{
    return v > kTolerancia;
}

QString Moeda(double v)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// The columns of a statement's rows by upper-case name, made once for a dataset kept open.
using TIndiceDeColunas = QHash<QString, int>;

// Names are upper-cased here and again at lookup, so the case used in the database or in the code
// does not matter. Should a statement return two columns of one name, the later position replaces
// the earlier one.
std::shared_ptr<const TIndiceDeColunas> IndiceDe(const db::Dataset &d)
{
    auto indice = std::make_shared<TIndiceDeColunas>();
    for (int i = 0; i < d.fieldCount(); ++i)
        indice->insert(d.field(i).fieldName().toUpper(), i);
    return indice;
}

// One row read whole, its columns by upper-case name.
class TLinha {
public:
    // False until Ler finds a record. The accessors look at this first, so a row that was not
    // found reads like one whose columns are null.
    bool Existe = false;
    // A missing row or column gives an invalid QVariant instead of an error. Numero and Inteiro
    // then give 0 and Texto an empty string, which lets one function read rows of tables that do
    // not share the same columns; Tem tells a missing column from a null one.
    QVariant operator[](const char *coluna) const
    {
        if (!Existe)
            return {};
        const auto it = indice_->constFind(QString::fromUtf8(coluna).toUpper());
        return it == indice_->cend() ? QVariant() : valores_.at(*it);
    }
    bool Tem(const char *coluna) const { return Existe && indice_->contains(QString::fromUtf8(coluna).toUpper()); }
    double Numero(const char *coluna) const { return (*this)[coluna].toDouble(); }
    int Inteiro(const char *coluna) const { return (*this)[coluna].toInt(); }
    QString Texto(const char *coluna) const { return (*this)[coluna].toString().trimmed(); }
    QVariant Primeira() const { return Existe && !valores_.isEmpty() ? valores_.first() : QVariant(); }
    // Copies the current record's values, so the row stays as read when the dataset moves, is
    // refreshed or is closed. With no record it sets Existe to false and leaves the old values,
    // which the accessors then hide. Passing the index kept with an open dataset saves building it
    // for each row.
    void Ler(db::Dataset &d, std::shared_ptr<const TIndiceDeColunas> indice = {})
    {
        Existe = !d.isEmpty();
        if (!Existe)
            return;
        indice_ = indice ? std::move(indice) : IndiceDe(d);
        valores_.clear();
        valores_.reserve(d.fieldCount());
        for (int i = 0; i < d.fieldCount(); ++i)
            valores_.append(d.field(i).value());
    }

private:
    std::shared_ptr<const TIndiceDeColunas> indice_;
    QVariantList valores_;
};

// Instalments are keyed by Id and whole documents by NUMINT, so a key means something only
// together with its table.
QString ColunaChave(const TChaveQuitacao &c)
{
    return c.Vencimento() ? QStringLiteral("Id") : QStringLiteral("NUMINT");
}

QString TabelaDoDocumento(const TChaveQuitacao &c)
{
    return c.Receber() ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
}

// The table name is put into SQL text, where it cannot be a bound parameter, so a name outside
// these four is refused. Case does not matter here, and the statements upper-case the name.
void ConferirTabela(const TChaveQuitacao &c)
{
    static const QStringList validas{QStringLiteral("DOCPAG"), QStringLiteral("DOCREC"), QStringLiteral("DOCPAGVC"), QStringLiteral("DOCRECVC")};
    if (!validas.contains(c.Tabela.toUpper()))
        throw EErro(QStringLiteral("Tabela de quitação inválida: %1").arg(c.Tabela));
}

}

// The run alive on a connection: its statements' datasets, kept open from row to row, and
// the company's settings, read once.
struct TExecucaoDeQuitacoes::Dados {
    db::Connection &conexao;
    // The run that was current when this one began, or null. These pointers form a stack on the
    // thread, innermost run first.
    Dados *anterior = nullptr;
    // Empty until LerParametrosDaQuitacao first reads them in this run; from then on the run keeps
    // using the same settings even if the tables change.
    std::optional<TParametrosDaQuitacao> parametros;
    struct Leitura {
        std::unique_ptr<db::Dataset> dataset;
        std::shared_ptr<const TIndiceDeColunas> indice;
        int campos = 0;  // the fields the index was made for
    };
    std::unordered_map<QString, Leitura> leituras;  // by statement text
};

namespace {

thread_local TExecucaoDeQuitacoes::Dados *execucaoAtual = nullptr;

// Finds the innermost run on this connection, passing over runs on other connections. Null means
// that none is open for it, and statements are then opened and closed one at a time.
TExecucaoDeQuitacoes::Dados *ExecucaoDe(const db::Connection &conexao)
{
    for (TExecucaoDeQuitacoes::Dados *e = execucaoAtual; e; e = e->anterior)
        if (&e->conexao == &conexao)
            return e;
    return nullptr;
}

// A statement of one row, its key in :K when it has one; inside a run its dataset stays open
// and is read again with the next key.
TLinha Ler(db::Connection &conexao, const QString &sql, const QVariant &chave = {})
{
    TLinha l;
    TExecucaoDeQuitacoes::Dados *execucao = ExecucaoDe(conexao);
    // Outside a run the dataset lives for this one read. TLinha copies the values, so the result
    // stays usable after it closes.
    if (!execucao) {
        db::Dataset d;
        d.setConnection(&conexao);
        d.setSql(sql);
        if (db::Param *k = d.params().find(QStringLiteral("K")))
            k->setValue(chave);
        d.open();
        l.Ler(d);
        return l;
    }
    auto it = execucao->leituras.find(sql);
    try {
        if (it == execucao->leituras.end()) {
            // First use of this text in the run: the dataset is opened with its key before it is
            // stored, so a statement that fails to open never enters the map.
            auto d = std::make_unique<db::Dataset>();
            d->setConnection(&conexao);
            d->setSql(sql);
            if (db::Param *k = d->params().find(QStringLiteral("K")))
                k->setValue(chave);
            d->open();
            auto indice = IndiceDe(*d);
            const int campos = d->fieldCount();
            it = execucao->leituras.emplace(sql, TExecucaoDeQuitacoes::Dados::Leitura{std::move(d), std::move(indice), campos}).first;
        } else {
            if (db::Param *k = it->second.dataset->params().find(QStringLiteral("K")))
                k->setValue(chave);
            // Same statement, next key: the refresh comes after the new value of :K is set and
            // fetches the row anew. What the run reuses is the dataset, not its data.
            it->second.dataset->refresh();
            // a statement whose columns changed was opened again with fields of its own
            if (it->second.dataset->fieldCount() != it->second.campos)
                it->second.indice = IndiceDe(*it->second.dataset);
            it->second.campos = it->second.dataset->fieldCount();
        }
    } catch (...) {
        // read afresh next time
        if (it != execucao->leituras.end())
            execucao->leituras.erase(it);
        throw;
    }
    // The caller gets a copy. A later call with the same text changes the dataset but not the rows
    // returned before.
    l.Ler(*it->second.dataset, it->second.indice);
    return l;
}

TLinha LerLinha(db::Connection &conexao, const TChaveQuitacao &c)
{
    return Ler(conexao, QStringLiteral("select * from %1 where %2 = :K").arg(c.Tabela.toUpper(), ColunaChave(c)), c.Chave);
}

// A whole document is its own document row, so `linha` is returned without a second query. For an
// instalment the parent is found through its NUMINT, and Existe is false if that is gone.
TLinha LerDocumento(db::Connection &conexao, const TChaveQuitacao &c, const TLinha &linha)
{
    if (!c.Vencimento())
        return linha;
    return Ler(conexao, QStringLiteral("select * from %1 where NUMINT = :K").arg(TabelaDoDocumento(c)), linha["NUMINT"]);
}

QString NomeDaLinha(const TChaveQuitacao &c)
{
    return c.Vencimento() ? QStringLiteral("Vencimento do documento") : QStringLiteral("Documento");
}

// Null, blank and P count as pending. kPendente states the rule in SQL for the guarded updates;
// the two have to be changed together, or a row could pass the check here and then be refused by
// its update.
bool Pendente(const QVariant &situacao)
{
    const QString s = situacao.toString().trimmed().toUpper();
    return s.isEmpty() || s == u"P";
}

// Pending is null, blank or 'P' everywhere.
const char *const kPendente = "coalesce(nullif(rtrim(SITPGTO),''),'P') = 'P'";

class TParametros {
public:
    db::Params p;
    // Returns itself so that parameters can be chained; the member p then holds the list that
    // execute takes.
    TParametros &operator()(const QString &nome, const QVariant &valor)
    {
        p.add(db::Param(nome)).setValue(valor);
        return *this;
    }
};

// Holds the forecast lookup that DefinirPrevisaoDoMes installs, one for the whole program. It is
// empty until then, so it has to be tested before it is called.
TPrevisaoDoMes &PrevisaoDoMes()
{
    static TPrevisaoDoMes localizar;
    return localizar;
}

QVariant NuloSeVazio(const QString &texto)
{
    return texto.trimmed().isEmpty() ? QVariant() : QVariant(texto.trimmed());
}

// Zero amounts are stored as null, so a row settled without surcharges has empty columns and not
// 0. Negative amounts are kept.
QVariant NuloSeZero(double v)
{
    return std::abs(v) <= kTolerancia ? QVariant() : QVariant(v);
}

// A settlement or reversal makes several writes that stand or fall together. Without a
// transaction, an exception halfway would leave the row settled and its entries missing.
void ExigirTransacao(db::Connection &conexao)
{
    if (!conexao.inTransaction())
        throw EErro(QStringLiteral("A quitação deve ser gravada dentro de uma transação"));
}

// The values of the row that the settlement writes, kept so that the reversal gives them back.
void GuardarValoresAnteriores(db::Connection &conexao, const TChaveQuitacao &c, const TLinha &linha)
{
    // `linha` has to be the row as read before the settlement's update. That update has already
    // run when this is called, so reading the table again would store the settled values.
    TParametros p;
    p(QStringLiteral("TABELA"), c.Tabela.toUpper())(QStringLiteral("CHAVE"), c.Chave);
    // The names double as parameter names in the insert below, so both lists change together. A
    // column the row's table lacks gives an invalid value and is stored as null.
    for (const char *coluna : {"SITPGTO", "DATAPGTO", "VALORPAGO", "ACRESCIMO", "DESCONTO", "OUTROS", "CONTAEVACR", "CONTAEVDES",
                               "CONTAEVOUT", "NUMLANBCO", "AutorizadorAcrescimos", "ACRESCIMOAAutorizar", "DESCONTOAAutorizar",
                               "ResponsavelQuitacao"})
        p(QString::fromLatin1(coluna), linha[coluna]);
    // An older snapshot of the same row is replaced, so that one is left per table and key; the
    // reversal reads it back by those two.
    conexao.execute(QStringLiteral("delete from QuitacaoAnterior where Tabela = :TABELA and Chave = :CHAVE"),
                    TParametros()(QStringLiteral("TABELA"), c.Tabela.toUpper())(QStringLiteral("CHAVE"), c.Chave).p);
    conexao.execute(QStringLiteral("insert into QuitacaoAnterior (Tabela, Chave, SITPGTO, DATAPGTO, VALORPAGO, ACRESCIMO, DESCONTO, OUTROS, "
                                   "CONTAEVACR, CONTAEVDES, CONTAEVOUT, NUMLANBCO, AutorizadorAcrescimos, ACRESCIMOAAutorizar, DESCONTOAAutorizar, "
                                   "ResponsavelQuitacao) values (:TABELA, :CHAVE, :SITPGTO, :DATAPGTO, :VALORPAGO, :ACRESCIMO, :DESCONTO, "
                                   ":OUTROS, :CONTAEVACR, :CONTAEVDES, :CONTAEVOUT, :NUMLANBCO, :AutorizadorAcrescimos, :ACRESCIMOAAutorizar, "
                                   ":DESCONTOAAutorizar, :ResponsavelQuitacao)"),
                    p.p);
}

void RecusarRetencaoDoDocumento(const TLinha &linha, const TLinha &documento)
{
    // The federal taxes a document retained are paid once, with the whole document; a row of
    // another value would pay the supplier without them or take them twice.
    const double retidos = documento.Numero("PISRetido") + documento.Numero("CSLLRetida") + documento.Numero("COFINSRetida");
    if (!Positivo(retidos) || !documento["FATURA"].isNull())
        return;
    // Example: a document of VALORLCTO 1000 with 46.50 retained may be settled by a row whose
    // VALOR is 1000. An instalment of 500 is refused, and so is a row of 1000 once the retention
    // has been marked.
    const bool inteiro = std::abs(linha.Numero("VALOR") - documento.Numero("VALORLCTO")) <= kTolerancia;
    // A receivable marks its retention by what it kept of it.
    const bool retido = (documento.Tem("DocumentoRetentorTF") && !documento["DocumentoRetentorTF"].isNull())
                        || Positivo(documento.Numero("CSLLRetidaNaQuitação") + documento.Numero("COFINSRetidaNaQuitação")
                                    + documento.Numero("PISRetidoNaQuitação"));
    if (!inteiro || retido)
        throw EErro(QStringLiteral("Parcela de documento com retenção de tributos federais só pode ser quitada pelo valor total do documento"));
}

// Gathers what AvaliarAcrescimos needs: the amounts asked for now, those authorised earlier on the
// row, and whether the operator himself has the right. A filled AutorizadorAcrescimos counts as an
// earlier authorisation; columns the table lacks read as 0.
TAcrescimosDaLinha AcrescimosDaLinha(db::Connection &conexao, const TPedidoDeQuitacao &pedido, const TLinha &linha)
{
    TAcrescimosDaLinha a;
    a.Valor = linha.Numero("VALOR");
    a.Acrescimo = pedido.Acrescimo;
    a.Desconto = pedido.Desconto;
    a.Outros = pedido.Outros;
    a.Autorizado = !linha.Texto("AutorizadorAcrescimos").isEmpty();
    a.AcrescimoAutorizado = linha.Numero("ACRESCIMOAAutorizar");
    a.DescontoAutorizado = linha.Numero("DESCONTOAAutorizar");
    a.OperadorPodeAutorizar = PodeAutorizarAcrescimos(conexao, pedido.Operador);
    return a;
}

// Returns quietly when the amounts are within the limit, were authorised before or fall under the
// operator's own right. In the remaining two cases a name must come with the request, and it must
// be that of another operator who holds the right.
void ConferirAcrescimos(db::Connection &conexao, const TParametrosDaQuitacao &par, const TPedidoDeQuitacao &pedido, const TLinha &linha)
{
    const QString autorizador = pedido.AutorizadorAcrescimos.trimmed();
    switch (AvaliarAcrescimos(par, AcrescimosDaLinha(conexao, pedido, linha))) {
    case TAcrescimosNoLimite::Livres:
    case TAcrescimosNoLimite::Autorizados:
    case TAcrescimosNoLimite::PeloOperador:
        return;
    case TAcrescimosNoLimite::SuperamOAutorizado:
        // an authoriser named with this request allows the new amounts in place of the old ones
        if (autorizador.isEmpty())
            throw EErro(QStringLiteral("Valor dos acréscimos/descontos supera o valor previamente autorizado"));
        break;
    case TAcrescimosNoLimite::ExigemAutorizador:
        if (autorizador.isEmpty())
            throw EErro(QStringLiteral("Valor dos acréscimos/descontos supera o limite permitido e precisa de um autorizador"));
        break;
    }
    // Names are compared without regard to case or outer spaces, so an operator cannot sign for
    // himself by typing his name another way.
    if (autorizador.compare(pedido.Operador.trimmed(), Qt::CaseInsensitive) == 0)
        throw EErro(QStringLiteral("O autorizador deve ser outro operador"));
    // the prompt checked his password; the right is checked here too, for callers without it
    if (!PodeAutorizarAcrescimos(conexao, autorizador))
        throw EErro(QStringLiteral("O autorizador %1 não tem permissão para autorizar acréscimos e descontos acima do limite").arg(autorizador));
}

int ContaDoDocumento(const TLinha &documento)
{
    return documento["CODCONTA"].toString().trimmed().toInt();
}

// Reads one column from the first row of a settings table; an empty table gives an invalid value,
// which reads as 0 or blank. In a run the statement is refreshed at each call, so these settings
// follow changes in the table, unlike those kept by LerParametrosDaQuitacao.
QVariant Parametro(db::Connection &conexao, const QString &tabela, const QString &coluna)
{
    const TLinha l = Ler(conexao, QStringLiteral("select %1 from %2").arg(coluna, tabela));
    return l.Primeira();
}

// The calendar of business days lives in the database: the procedure takes the date in Data and
// gives its answer in the output parameter DataUtil.
QDate DiaUtilAnterior(db::Connection &conexao, const QDate &data)
{
    db::Dataset anterior;
    anterior.setConnection(&conexao);
    anterior.setProcedureName(QStringLiteral("DiaUtilAnterior;1"));
    anterior.params().add(db::Param(QStringLiteral("Data"), db::FieldType::DateTime));
    anterior.params().add(db::Param(QStringLiteral("DataUtil"), db::FieldType::DateTime, db::ParamDirection::Output));
    anterior.paramByName(QStringLiteral("Data")).setValue(data.startOfDay());
    anterior.execProc();
    return anterior.paramByName(QStringLiteral("DataUtil")).asDateTime().date();
}

// The federal taxes a service payable retains at its settlement, when the company withholds
// them and their total reaches the minimum.
using TRetencao = TTributosRetidos;

// A service note, or a common document of an invoice that groups service notes.
bool DocumentoDeServico(db::Connection &conexao, const TChaveQuitacao &c, const TLinha &documento)
{
    const QString tipo = documento.Texto("Tipo");
    if (tipo.compare(u"Nota de serviço", Qt::CaseInsensitive) == 0)
        return true;
    if (tipo.compare(u"Comum", Qt::CaseInsensitive) != 0 || documento["FATURA"].isNull())
        return false;
    // From here the document is of type Comum and belongs to an invoice; one service note among
    // the invoice's documents in the same table is enough.
    return Ler(conexao, QStringLiteral("select count(*) as N from %1 where FATURA = :K and Tipo = 'Nota de serviço'").arg(TabelaDoDocumento(c)),
               documento["FATURA"])
               .Inteiro("N")
           > 0;
}

bool Sim(const QVariant &v)
{
    return v.toString().trimmed().toUpper() == u"S";
}

// Tells whether the taxes are handled at settlement, before looking at amounts. A payable depends
// on one company setting. A receivable is ruled out when TratarTributosFederais is E, and
// otherwise needs one of the three sale flags set to S.
bool RetencaoSeAplica(db::Connection &conexao, const TChaveQuitacao &c, const TLinha &documento)
{
    if (!DocumentoDeServico(conexao, c, documento))
        return false;
    if (!c.Receber())
        return Sim(Parametro(conexao, QStringLiteral("PARFN"), QStringLiteral("RetentorTributosContratacao")));
    if (Parametro(conexao, QStringLiteral("PARFN"), QStringLiteral("TratarTributosFederais")).toString().trimmed().toUpper() == u"E")
        return false;
    for (const char *p : {"RetemCSLLVenda", "RetemCOFINSVenda", "RetemPISVenda"})
        if (Sim(Parametro(conexao, QStringLiteral("PARFN"), QString::fromLatin1(p))))
            return true;
    return false;
}

// The amounts come from the document, not from the instalment, so the row being settled does not
// change them. If their total is below IRRFMin nothing is retained: with a minimum of 10, a total
// of 9.30 gives zeros, and a total of exactly 10 is retained.
TRetencao RetencaoDaQuitacao(db::Connection &conexao, const TChaveQuitacao &c, const TLinha &documento)
{
    if (!RetencaoSeAplica(conexao, c, documento))
        return {};
    TRetencao r{documento.Numero("CSLLRetida"), documento.Numero("COFINSRetida"), documento.Numero("PISRetido")};
    if (Parametro(conexao, QStringLiteral("PARFN"), QStringLiteral("IRRFMin")).toDouble() > r.Total())
        return {};
    return r;
}

// What the settlement of a receivable kept of the federal taxes the customer retained.
TRetencao RetencaoDeRecebimento(const TLinha &documento)
{
    return {documento.Numero("CSLLRetidaNaQuitação"), documento.Numero("COFINSRetidaNaQuitação"), documento.Numero("PISRetidoNaQuitação")};
}

// The payable of one retained tax (or of the three together) to the tax authority, due on the
// business day on or before the 20th of the next month, over the settled document's cost
// centres in their proportions.
void GerarDocumentoRetencao(db::Connection &conexao, const TDespesaDeRetencao &despesa, const TLinha &documento, const QDate &data)
{
    const QString &tipo = despesa.Tipo;
    const double valor = despesa.Valor;
    // The payable cannot be written without a creditor, a document code and a category. They are
    // checked together before the first insert.
    const int credor = Parametro(conexao, QStringLiteral("PEMPRESA"), QStringLiteral("ForIRRF")).toInt();
    const QString codigo = Parametro(conexao, QStringLiteral("PEMPRESA"), QStringLiteral("DocIRRF")).toString().trimmed();
    const QString categoria = despesa.Categoria.trimmed();
    if (codigo.isEmpty() || credor < 1 || categoria.isEmpty())
        throw EErro(QStringLiteral("Você deve definir o destino, a categoria e o tipo de documento a gerar para a despesa ") + tipo +
                    QStringLiteral(". Ir em Banco de Dados/Opções na guia de Serviços e preencher os dados solicitados"));
    if (!despesa.Vencimento.isValid())
        throw EErro(QStringLiteral("O vencimento da despesa ") + tipo + QStringLiteral(" deve ser informado"));
    db::Dataset novo(QStringLiteral("qryTF"));
    novo.setConnection(&conexao);
    novo.setSql(QStringLiteral("select * from DOCPAG where NUMINT = -1"));
    novo.open();
    novo.append();
    const auto f = [&](const char *c) -> db::Field & { return novo.fieldByName(QString::fromLatin1(c)); };
    f("Tipo").setValue(tipo);
    // Links the payable to the document that retained the tax. ExcluirDocumentosRetencao finds it
    // by this column when the settlement is reversed.
    f("DespesaPag").setValue(documento.Inteiro("NUMINT"));
    f("FORNECEDOR").setValue(credor);
    f("CODDOC").setValue(codigo);
    for (const char *c : {"OPERACAO", "FILIAL", "LOCAL", "Obra"})
        f(c).setValue(documento[c]);
    f("DATAEMI").setValue(data.startOfDay());
    for (const char *c : {"TOTITENS", "VALORLCTO", "VALOR"})
        f(c).setValue(Arredondar(valor));
    f("DATAVENC").setValue(despesa.Vencimento.startOfDay());
    f("SITPGTO").setValue(QStringLiteral("P"));
    // Where payments need authorisation, the default authoriser of expenses is put on the payable
    // if one is set; otherwise the column is not touched.
    if (Parametro(conexao, QStringLiteral("PEMPRESA"), QStringLiteral("UsarAutorizacaoPgto")).toString().trimmed().toUpper() == u"S") {
        const QVariant autorizador = Parametro(conexao, QStringLiteral("PARFN"), QStringLiteral("AutorizadorDespesas"));
        if (!autorizador.isNull() && autorizador.toInt() > 0)
            f("Autorizador").setValue(autorizador);
    }
    novo.post();
    // The number the server assigned, or the field itself when that comes back below 1. The
    // category and cost-centre rows below refer to it.
    int numint = novo.lastIdentity().toInt();
    if (numint < 1)
        numint = f("NUMINT").value().toInt();
    conexao.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (:N, :C, :V)"),
                    TParametros()(QStringLiteral("N"), numint)(QStringLiteral("C"), categoria)(QStringLiteral("V"), Arredondar(valor)).p);

    // Cost centres: the settled document's, summed per centre in the order each first appears.
    db::Dataset centros;
    centros.setConnection(&conexao);
    centros.setSql(QStringLiteral("SELECT NUMDOC, CONTACC, CONTAEV, VALOR FROM DOCPAGCC WHERE NUMDOC=:NUMERO order by id"));
    centros.paramByName(QStringLiteral("NUMERO")).setValue(documento.Inteiro("NUMINT"));
    centros.open();
    std::vector<std::pair<QString, double>> linhas;
    for (centros.first(); !centros.eof(); centros.next()) {
        const QString cc = centros.fieldByName(QStringLiteral("CONTACC")).value().toString();
        // A linear search keeps the order of first appearance, which decides the centre that takes
        // the rounding difference. Two rows of one centre with 100 and 50 become a single one of
        // 150.
        auto it = std::find_if(linhas.begin(), linhas.end(), [&](const auto &l) { return l.first == cc; });
        if (it == linhas.end())
            linhas.emplace_back(cc, centros.fieldByName(QStringLiteral("VALOR")).value().toDouble());
        else
            it->second += centros.fieldByName(QStringLiteral("VALOR")).value().toDouble();
    }
    const double total = Arredondar(valor);
    double soma = 0;
    for (const auto &l : linhas)
        soma += l.second;
    // The centres' sum follows the settled document, not the tax, so they are scaled. Example:
    // three centres of 100 and a tax of 10.00 give 3.33 each, 9.99 together, and the last becomes
    // 3.34. With centres summing to zero the tax is divided equally. A document without centres
    // gets no DOCPAGCC rows.
    if (!linhas.empty() && std::abs(soma - total) >= kTolerancia) {
        double nova = 0;
        for (auto &l : linhas) {
            l.second = soma > kTolerancia ? Arredondar(l.second * total / soma) : Arredondar(total / double(linhas.size()));
            nova += l.second;
        }
        if (std::abs(nova - total) > kTolerancia)
            linhas.back().second = Arredondar(linhas.back().second + total - nova);
    }
    // each row names the month's forecast of its category and cost centre, when forecasts are in use
    const bool comPrevisao = PrevisaoDoMes()
                             && Parametro(conexao, QStringLiteral("PARFN"), QString::fromUtf8("UsarPrevisão")).toString().trimmed().toUpper() == u"S";
    for (const auto &[cc, v] : linhas) {
        // A forecast number that is not above 0 is stored as null, so a row without a forecast
        // points to none.
        const int previsao = comPrevisao ? PrevisaoDoMes()(false, categoria, cc, despesa.Vencimento) : 0;
        conexao.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR, NUMPREV) values (:N, :CC, :C, :V, :P)"),
                        TParametros()(QStringLiteral("N"), numint)(QStringLiteral("CC"), cc)(QStringLiteral("C"), categoria)(QStringLiteral("V"), v)(
                            QStringLiteral("P"), previsao > 0 ? QVariant(previsao) : QVariant())
                            .p);
    }
}

void GerarDocumentosRetencao(db::Connection &conexao, const std::vector<TDespesaDeRetencao> &despesas, const TLinha &documento, const QDate &data)
{
    // Expenses of zero value write no payable, although the list may hold them: the operator's
    // dialog returns the lines in use whatever their value.
    for (const TDespesaDeRetencao &d : despesas)
        if (Positivo(d.Valor))
            GerarDocumentoRetencao(conexao, d, documento, data);
}

// The payables of what a service payable retains, as the company's settings make them.
std::vector<TDespesaDeRetencao> DespesasPropostas(db::Connection &conexao, const TRetencao &r, const TLinha &documento, const QDate &data)
{
    std::vector<TDespesaDeRetencao> despesas;
    if (!Positivo(r.Total()))
        return despesas;
    const TLinha fornecedor = Ler(conexao, QStringLiteral("select ETerceiro from FORNEC where FORNECEDOR = :K"), documento["FORNECEDOR"]);
    const bool terceiro = Sim(fornecedor["ETerceiro"]) && Sim(Parametro(conexao, QStringLiteral("PARFN"), QStringLiteral("UsarCategoriaTerceiros")));
    // Stays empty, with Existe false, unless the document names its own categorisation and the
    // company uses that. The lambda below tests this before letting it override a category.
    TLinha categorizacao;
    if (Sim(Parametro(conexao, QStringLiteral("PARFN"), QString::fromUtf8("UsarCategorizaçãoDespesasCS"))) && !documento["CategorizaçãoDespesas"].isNull())
        categorizacao = Ler(conexao, QString::fromUtf8("select * from \"CategorizaçãoDespesas\" where \"Número\" = :K"), documento["CategorizaçãoDespesas"]);
    // The month is moved first and the day set afterwards: a settlement on 31 January moves to the
    // end of February and gives 20 February, and one in December gives 20 January of the next
    // year.
    const QDate vinte(data.addMonths(1).year(), data.addMonths(1).month(), 20);
    const QDate vencimento = DiaUtilAnterior(conexao, vinte);
    // Picks the category in two steps: the company's setting, in its third-party variant if that
    // applies, then the document's categorisation where its column for this tax is not null. The
    // category may still be blank; GerarDocumentoRetencao is what refuses that.
    const auto despesa = [&](const char *tipo, double valor, const char *daEmpresa, const char *deTerceiro, const char *daCategorizacao) {
        QString categoria = Parametro(conexao, QStringLiteral("PARFN"), QString::fromLatin1(terceiro ? deTerceiro : daEmpresa)).toString().trimmed();
        if (categorizacao.Existe && !categorizacao[daCategorizacao].isNull())
            categoria = categorizacao.Texto(daCategorizacao);
        despesas.push_back({QString::fromUtf8(tipo), Arredondar(valor), vencimento, categoria});
    };
    // Three positive taxes go into one payable of their sum. If one of them is zero, the others
    // get a payable each: CSLL 10 and PIS 6.50 with no COFINS make two.
    if (Positivo(r.CSLL) && Positivo(r.COFINS) && Positivo(r.PIS)) {
        despesa("RetençãoCSLL_COFINS_PIS", r.Total(), "CatRetencaoTributosContratacao", "CatRetTributosContratacaoTerc", "CategoriaTF");
        return despesas;
    }
    if (Positivo(r.CSLL))
        despesa("RetençãoCSLL", r.CSLL, "CatRetencaoCSLLContratacao", "CatRetCSLLContratacaoTerc", "CategoriaCSLL");
    if (Positivo(r.COFINS))
        despesa("RetençãoCOFINS", r.COFINS, "CatRetencaoCOFINSContratacao", "CatRetCOFINSContratacaoTerc", "CategoriaCOFINS");
    if (Positivo(r.PIS))
        despesa("RetençãoPIS", r.PIS, "CatRetencaoPISContratacao", "CatRetPISContratacaoTerc", "CategoriaPIS");
    return despesas;
}

// What a payable's settlement retains: the payables the operator left, or those proposed.
std::vector<TDespesaDeRetencao> DespesasDaQuitacao(db::Connection &conexao, const TPedidoDeQuitacao &pedido, const TRetencao &r, const TLinha &documento)
{
    if (!Positivo(r.Total()))
        return {};
    // Payables left by the operator replace the proposal as a whole, even if the list is empty.
    if (!pedido.DespesasInformadas)
        return DespesasPropostas(conexao, r, documento, pedido.Data);
    for (const TDespesaDeRetencao &d : pedido.DespesasDeRetencao)
        if (d.Valor < -kTolerancia)
            throw EErro(QStringLiteral("Os tributos federais retidos não podem ser negativos"));
    return pedido.DespesasDeRetencao;
}

// Rounds each value before adding, as GerarDocumentoRetencao does when writing it, so that the
// amount taken off the payment is what the written payables hold: 3.334 twice gives 6.66, not
// 6.67.
double SomaDasDespesas(const std::vector<TDespesaDeRetencao> &despesas)
{
    double soma = 0;
    for (const TDespesaDeRetencao &d : despesas)
        soma += Arredondar(d.Valor);
    return soma;
}

// The retention payables a settlement of `numint` wrote, and the links to it, go with its
// reversal; one already paid stops the reversal.
void ExcluirDocumentosRetencao(db::Connection &conexao, int numint)
{
    db::Dataset vinculados;
    vinculados.setConnection(&conexao);
    vinculados.setSql(QStringLiteral("select NUMINT, SITPGTO from DOCPAG where DespesaPag = :N and (Tipo = 'RetençãoCSLL_COFINS_PIS' or "
                                     "Tipo = 'RetençãoCSLL' or Tipo = 'RetençãoCOFINS' or Tipo = 'RetençãoPIS')"));
    vinculados.paramByName(QStringLiteral("N")).setValue(numint);
    vinculados.open();
    // The numbers are collected and checked first, and the deletions follow in a second loop. One
    // settled payable therefore stops the reversal before the others are touched.
    QList<int> excluir;
    for (vinculados.first(); !vinculados.eof(); vinculados.next()) {
        const int n = vinculados.field(0).value().toInt();
        if (vinculados.field(1).value().toString().trimmed().toUpper() == u"Q")
            throw EErro(QStringLiteral("A despesa de tributos federais nº interno: %1, vinculada a nota de serviço nº interno %2, já está quitada. "
                                       "Para o estorno da quitação da nota de serviço a despesa de tributos federais deve ser estornada primeiramente.")
                            .arg(n)
                            .arg(numint));
        excluir << n;
    }
    vinculados.close();
    for (int n : excluir) {
        const auto p = TParametros()(QStringLiteral("N"), n).p;
        // The category and cost-centre rows refer to the document by NUMDOC, so they go before the
        // document itself.
        conexao.execute(QStringLiteral("delete from DOCPAGEV where NUMDOC = :N"), p);
        conexao.execute(QStringLiteral("delete from DOCPAGCC where NUMDOC = :N"), p);
        conexao.execute(QStringLiteral("delete from DOCPAG where NUMINT = :N"), p);
    }
    // Clears the mark Quitar set on the settled document, which RecusarRetencaoDoDocumento would
    // otherwise take as retention already done and refuse the next settlement.
    conexao.execute(QStringLiteral("update DOCPAG set DocumentoRetentorTF = null where DocumentoRetentorTF = :N"), TParametros()(QStringLiteral("N"), numint).p);
}
}

// Pushes this run on the thread's stack; the destructor puts the enclosing one back. Runs must
// therefore end in the reverse of the order they began, on the thread that began them, as scoped
// objects do. Ended otherwise, execucaoAtual could point to a run already destroyed.
TExecucaoDeQuitacoes::TExecucaoDeQuitacoes(db::Connection &conexao) : d(new Dados{conexao})
{
    d->anterior = execucaoAtual;
    execucaoAtual = d.get();
}

TExecucaoDeQuitacoes::~TExecucaoDeQuitacoes()
{
    // runs end in the order they began
    execucaoAtual = d->anterior;
}

// Reads the settings of both tables, once per run when one is open. A missing row leaves the
// defaults of TParametrosDaQuitacao. The fields are taken by position, so the order of the columns
// in the two selects has to follow the assignments.
TParametrosDaQuitacao LerParametrosDaQuitacao(db::Connection &conexao)
{
    TExecucaoDeQuitacoes::Dados *execucao = ExecucaoDe(conexao);
    if (execucao && execucao->parametros)
        return *execucao->parametros;
    TParametrosDaQuitacao p;
    db::Dataset e;
    e.setConnection(&conexao);
    e.setSql(QStringLiteral("select LANCARBCO, CtbIntegradaFin, UsarAutorizacaoPgto, UsarAutorizacaoParcelas from PEMPRESA"));
    e.open();
    if (!e.isEmpty()) {
        p.LancarBco = e.field(0).value().toString().trimmed().toUpper();
        p.CtbIntegradaFin = e.field(1).value().toString().trimmed().toUpper();
        p.UsarAutorizacaoPgto = e.field(2).value().toString().trimmed().toUpper() == u"S";
        p.UsarAutorizacaoParcelas = e.field(3).value().toString().trimmed().toUpper() == u"S";
    }
    db::Dataset f;
    f.setConnection(&conexao);
    f.setSql(QStringLiteral("select UsarLimiteMaximoDeAcrescimos, LimTolMaximoDeAcrescimos, ValorMaximoDeAcrescimos, "
                            "PercentualMximoaDeAcrescimos from PARFN"));
    f.open();
    if (!f.isEmpty()) {
        p.UsarLimiteMaximoDeAcrescimos = f.field(0).value().toString().trimmed().toUpper() == u"S";
        p.LimTolMaximoDeAcrescimos = f.field(1).value().toDouble();
        p.ValorMaximoDeAcrescimos = f.field(2).value().toDouble();
        p.PercentualMaximoDeAcrescimos = f.field(3).value().toDouble();
    }
    // Stored after both reads succeeded, so a failure does not leave half of the settings in the
    // run.
    if (execucao)
        execucao->parametros = p;
    return p;
}

namespace {

// PagamentoAutorizado over the row and its document as read in the caller's transaction.
bool Autorizado(db::Connection &conexao, const TParametrosDaQuitacao &p, const TChaveQuitacao &c, const TLinha &linha,
                const TLinha &documento)
{
    // Receivables need no authorisation, nor do payables when neither of the two settings is on.
    // With both on, the row must pass both tests below.
    if (c.Receber() || (!p.UsarAutorizacaoPgto && !p.UsarAutorizacaoParcelas))
        return true;
    if (!linha.Existe)
        return false;
    if (p.UsarAutorizacaoParcelas && linha.Texto("SITAUT").toUpper() != u"S")
        return false;
    if (!p.UsarAutorizacaoPgto)
        return true;
    // Outside an invoice the document's own SITAUTQUI decides, also when the row settled is one of
    // its instalments.
    if (documento["FATURA"].isNull())
        return documento.Texto("SITAUTQUI").toUpper() == u"S";
    // An invoice is paid as one: each of its destinations must be authorised.
    const TLinha destinos = Ler(conexao, QStringLiteral("select count(*) as N, sum(case when upper(rtrim(SITAUTQUI)) = 'S' then 1 else 0 end) as A "
                                                        "from DOCPAGOF where FATURA = :K"),
                                documento["FATURA"]);
    // With three destinations and two authorised, N is 3 and A is 2, and payment is refused. An
    // invoice with no destinations is refused too; without the first test, 0 equal to 0 would let
    // it through.
    return destinos.Inteiro("N") > 0 && destinos.Inteiro("N") == destinos.Inteiro("A");
}

}

// Answers the question for a key alone. The early return repeats the first test of Autorizado so
// that no row is read when nothing needs authorising. A row that no longer exists counts as not
// authorised.
bool PagamentoAutorizado(db::Connection &conexao, const TParametrosDaQuitacao &p, const TChaveQuitacao &c)
{
    if (c.Receber() || (!p.UsarAutorizacaoPgto && !p.UsarAutorizacaoParcelas))
        return true;
    ConferirTabela(c);
    const TLinha linha = LerLinha(conexao, c);
    if (!linha.Existe)
        return false;
    return Autorizado(conexao, p, c, linha, p.UsarAutorizacaoPgto ? LerDocumento(conexao, c, linha) : TLinha{});
}

// Two regimes split at LimTolMaximoDeAcrescimos: above it a fixed amount, up to and including it a
// percentage of the value. With a split at 1000, a fixed 50 and 5 per cent, a row of 800 allows 40
// and a row of 2000 allows 50.
double LimiteDeAcrescimos(const TParametrosDaQuitacao &p, double valor)
{
    return valor > p.LimTolMaximoDeAcrescimos ? p.ValorMaximoDeAcrescimos : valor * p.PercentualMaximoDeAcrescimos * 0.01;
}

// Sums the absolute amounts, so a discount does not offset a surcharge: under a limit of 40, a
// surcharge of 30 with a discount of 15 counts as 45 and needs an authoriser. Exactly 40 does not,
// and with the limit switched off nothing does.
bool ExigeAutorizadorDeAcrescimos(const TParametrosDaQuitacao &p, double valor, double acrescimo, double desconto, double outros)
{
    if (!p.UsarLimiteMaximoDeAcrescimos)
        return false;
    return std::abs(acrescimo) + std::abs(desconto) + std::abs(outros) - LimiteDeAcrescimos(p, valor) > kTolerancia;
}

// The tests run from the least demanding permission up: within the limit, then covered by an
// earlier authorisation, then the operator's own right. What is left needs somebody else, and the
// two last results tell whether an earlier authorisation was exceeded or there was none.
TAcrescimosNoLimite AvaliarAcrescimos(const TParametrosDaQuitacao &p, const TAcrescimosDaLinha &l)
{
    // amounts anyone may give need nobody, whatever was signed off before
    if (!ExigeAutorizadorDeAcrescimos(p, l.Valor, l.Acrescimo, l.Desconto, l.Outros))
        return TAcrescimosNoLimite::Livres;
    // Surcharge and discount are held to their authorised amounts separately: with 30 and 20
    // authorised, 35 and 10 exceeds although the sum is smaller.
    const bool superam = l.Autorizado
                         && (std::abs(l.Acrescimo) - std::abs(l.AcrescimoAutorizado) > kTolerancia
                             || std::abs(l.Desconto) - std::abs(l.DescontoAutorizado) > kTolerancia);
    if (l.Autorizado && !superam)
        return TAcrescimosNoLimite::Autorizados;
    if (l.OperadorPodeAutorizar)
        return TAcrescimosNoLimite::PeloOperador;
    return superam ? TAcrescimosNoLimite::SuperamOAutorizado : TAcrescimosNoLimite::ExigemAutorizador;
}

// A blank name has no right and causes no query. An operator not in the table, or with the column
// null, has none either: the answer has to be S.
bool PodeAutorizarAcrescimos(db::Connection &conexao, const QString &operador)
{
    if (operador.trimmed().isEmpty())
        return false;
    const TLinha o = Ler(conexao, QStringLiteral("select PodeAutorizarAcrescimosAcimaDoPermitido as DIREITO from OPERADOR where NOME = :K"),
                         operador.trimmed());
    return o.Existe && o.Texto("DIREITO").toUpper() == u"S";
}

// Tells beforehand what ConferirAcrescimos will find, by the same evaluation over the same row,
// without writing and without throwing for amounts over the limit.
TAcrescimosNoLimite AcrescimosDoPedido(db::Connection &conexao, const TPedidoDeQuitacao &pedido)
{
    ConferirTabela(pedido.Linha);
    const TLinha linha = LerLinha(conexao, pedido.Linha);
    if (!linha.Existe)
        return TAcrescimosNoLimite::Livres; // the settlement says the row has gone
    return AvaliarAcrescimos(LerParametrosDaQuitacao(conexao), AcrescimosDaLinha(conexao, pedido, linha));
}

// Gives the retention as the document and the settings make it; corrections an operator entered in
// a request are not considered here.
double ValorRetidoNaQuitacao(db::Connection &conexao, const TChaveQuitacao &chave)
{
    ConferirTabela(chave);
    const TLinha linha = LerLinha(conexao, chave);
    if (!linha.Existe)
        return 0;
    return RetencaoDaQuitacao(conexao, chave, LerDocumento(conexao, chave, linha)).Total();
}

TTributosRetidos TributosRetidosNaQuitacao(db::Connection &conexao, const TChaveQuitacao &chave)
{
    ConferirTabela(chave);
    const TLinha linha = LerLinha(conexao, chave);
    return linha.Existe ? RetencaoDaQuitacao(conexao, chave, LerDocumento(conexao, chave, linha)) : TTributosRetidos{};
}

// Computed by the same DespesasPropostas that Quitar falls back on when the operator leaves no
// payables. `dataPgto` matters because the due date is worked out from it. Receivables write no
// such payables, hence the empty list.
std::vector<TDespesaDeRetencao> DespesasDeRetencao(db::Connection &conexao, const TChaveQuitacao &chave, const QDate &dataPgto)
{
    ConferirTabela(chave);
    if (chave.Receber())
        return {};
    const TLinha linha = LerLinha(conexao, chave);
    if (!linha.Existe)
        return {};
    const TLinha documento = LerDocumento(conexao, chave, linha);
    return DespesasPropostas(conexao, RetencaoDaQuitacao(conexao, chave, documento), documento, dataPgto);
}

// Looks at the kind of document and the settings, not at the amounts, so it can be true where the
// taxes are zero or below the minimum.
bool TratarTributosFederais(db::Connection &conexao, const TChaveQuitacao &chave)
{
    ConferirTabela(chave);
    const TLinha linha = LerLinha(conexao, chave);
    return linha.Existe && RetencaoSeAplica(conexao, chave, LerDocumento(conexao, chave, linha));
}

namespace {

// VALOR × QTDE of the document's items that retain any of the three taxes.
double ItensQueRetem(db::Connection &conexao, const QString &lado, int numint)
{
    // `lado` is DOCREC or DOCPAG and becomes DOCRECIT or DOCPAGIT. A null quantity counts as 1. An
    // item enters with its whole value as soon as one of its three taxes is positive; with no such
    // item the sum is null and reads as 0.
    return Ler(conexao, QStringLiteral("select sum(VALOR * coalesce(QTDE, 1)) as B from %1IT where NUMINT = :K and "
                                       "(coalesce(CSLLRetida, 0) > 0 or coalesce(COFINSRetida, 0) > 0 or coalesce(PISRetido, 0) > 0)")
                              .arg(lado),
               numint)
        .Numero("B");
}

// The document's instalments paid by an advance settled in another month than `dataPgto`: they
// were part of that month's base.
double AdiantamentosDeOutroMes(db::Connection &conexao, const QString &lado, int numint, const QDate &dataPgto)
{
    db::Dataset adiantamentos;
    adiantamentos.setConnection(&conexao);
    // The instalment (v) with status A names its advance in NUMADT, and the advance (a) must
    // itself be settled. The value added up is the instalment's, the part of the advance used
    // here, while the month compared is that of the advance's payment.
    adiantamentos.setSql(QStringLiteral("select v.VALOR, a.DATAPGTO from %1VC v inner join %1 a on a.NUMINT = v.NUMADT "
                                        "where v.NUMINT = :K and v.SITPGTO = 'A' and a.SITPGTO = 'Q'")
                             .arg(lado));
    adiantamentos.paramByName(QStringLiteral("K")).setValue(numint);
    adiantamentos.open();
    double outroMes = 0;
    for (adiantamentos.first(); !adiantamentos.eof(); adiantamentos.next()) {
        const QDate pago = adiantamentos.field(1).value().toDateTime().date();
        // Year and month are both compared, or an advance paid in the same month of another year
        // would pass as this month's.
        if (pago.year() != dataPgto.year() || pago.month() != dataPgto.month())
            outroMes += adiantamentos.field(0).value().toDouble();
    }
    return outroMes;
}

}

// Works out two bases: MaisAdiantamento counts the retaining items whole, and MenosAdiantamento
// leaves out instalments paid by advances of another month. A document outside invoices uses its
// own items; inside them it takes a share per invoice. The sums are kept unrounded and rounded at
// the end.
TBaseDosTributos BuscaBaseDocumento(db::Connection &conexao, bool receber, int numint, const QDate &dataPgto)
{
    const QString lado = receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    const QString faturas = receber ? QStringLiteral("FATURARC") : QStringLiteral("FATURAPG");
    TBaseDosTributos b;
    // The document's place in invoices: the documents a bill was issued for, when it is an
    // invoice's bill, else its own row.
    const bool boleta = Ler(conexao, QStringLiteral("select FATURA from %1 where NUMINT = :K").arg(lado), numint).Inteiro("FATURA") > 0
                        && Ler(conexao, QStringLiteral("select count(*) as N from DOCFING where \"numint da boleta\" = :K and TABELA like '%1%'").arg(lado),
                               numint)
                                   .Inteiro("N")
                               > 0;
    // For an invoice's bill the rows are those that name it in "numint da boleta", possibly
    // several documents; otherwise they are the rows of the document itself. The invoice's value
    // comes by outer join and reads as 0 when that invoice is not found.
    db::Dataset grupo;
    grupo.setConnection(&conexao);
    grupo.setSql(QStringLiteral("select f.NUMINT, f.VALOR as ValorNaFatura, f.FATURA, i.VALOR as ValorDaFatura from DOCFING f left outer join %1 i on i.FATURA = f.FATURA "
                                "where f.TABELA like '%2%' and %3 = :K order by f.ID")
                     .arg(faturas, lado, boleta ? QStringLiteral("f.\"numint da boleta\"") : QStringLiteral("f.NUMINT")));
    grupo.paramByName(QStringLiteral("K")).setValue(numint);
    grupo.open();
    if (grupo.isEmpty()) {
        b.MaisAdiantamento = ItensQueRetem(conexao, lado, numint);
        // Taken from the unrounded sum, which is why the rounding of MaisAdiantamento waits for
        // the next line.
        b.MenosAdiantamento = Arredondar(b.MaisAdiantamento - AdiantamentosDeOutroMes(conexao, lado, numint, dataPgto));
        b.MaisAdiantamento = Arredondar(b.MaisAdiantamento);
        return b;
    }
    // In an invoice of some value, each document takes its share of what all of the invoice's
    // documents retain; each document counted once, however many items it has.
    for (grupo.first(); !grupo.eof(); grupo.next()) {
        const int documento = grupo.field(0).value().toInt();
        const double valorDaFatura = grupo.field(3).value().toDouble();
        // Without a value there is nothing to divide by. The document then counts with its own
        // items, and both bases grow by the same amount.
        if (!Positivo(valorDaFatura)) {
            const double itens = ItensQueRetem(conexao, lado, documento);
            b.MaisAdiantamento += itens;
            b.MenosAdiantamento += itens;
            continue;
        }
        db::Dataset daFatura;
        daFatura.setConnection(&conexao);
        daFatura.setSql(QStringLiteral("select distinct NUMINT from DOCFING where FATURA = :F and TABELA like '%1%'").arg(lado));
        daFatura.paramByName(QStringLiteral("F")).setValue(grupo.field(2).value());
        daFatura.open();
        double itens = 0;
        for (daFatura.first(); !daFatura.eof(); daFatura.next())
            itens += ItensQueRetem(conexao, lado, daFatura.field(0).value().toInt());
        // Example: an invoice of 1000 in which this row holds 250 gives 0.25; if the invoice's
        // documents have 800 in retaining items, the base grows by 200. With 100 of this
        // document's instalments paid by an advance of another month, the reduced base grows by
        // (800 - 100) × 0.25 = 175.
        const double parte = grupo.field(1).value().toDouble() / valorDaFatura;
        b.MaisAdiantamento += itens * parte;
        b.MenosAdiantamento += (itens - AdiantamentosDeOutroMes(conexao, lado, documento, dataPgto)) * parte;
    }
    b.MaisAdiantamento = Arredondar(b.MaisAdiantamento);
    b.MenosAdiantamento = Arredondar(b.MenosAdiantamento);
    return b;
}

// Falls back on the row's current value when VALORLCTO is empty, zero or negative.
double ObterValorDoDocumento(double valorlcto, double valor)
{
    return valorlcto < kTolerancia ? valor : valorlcto;
}

// Gives the day on which the money counts as settled: the due date plus the account's DIASLIB
// days, where DIAUTIL tells business days from calendar days. No account, or one that is inactive
// or missing, means 0 calendar days, so the due date comes back unchanged.
QDate ObterDataQuitacao(db::Connection &conexao, const QDate &vencimento, int conta)
{
    int dias = 0;
    bool util = false;
    if (conta > 0) {
        const TLinha c = Ler(conexao, QStringLiteral("select DIASLIB, DIAUTIL from CONTA where CODCONTA = :K and "
                                                     "coalesce(Inativa,'N') = 'N'"),
                             conta);
        if (c.Existe) {
            dias = c.Inteiro("DIASLIB");
            util = c.Texto("DIAUTIL").toUpper() == u"S";
        }
    }
    // Calendar days: due on the 10th with DIASLIB 2 gives the 12th. A negative DIASLIB counts as
    // 0.
    if (!util)
        return vencimento.addDays(std::max(dias, 0));
    db::Dataset proximo;
    proximo.setConnection(&conexao);
    proximo.setProcedureName(QStringLiteral("ProximoDiaUtil;1"));
    proximo.params().add(db::Param(QStringLiteral("Data"), db::FieldType::DateTime));
    proximo.params().add(db::Param(QStringLiteral("DataUtil"), db::FieldType::DateTime, db::ParamDirection::Output));
    const auto diaUtil = [&](const QDate &d) {
        proximo.paramByName(QStringLiteral("Data")).setValue(d.startOfDay());
        proximo.execProc();
        return proximo.paramByName(QStringLiteral("DataUtil")).asDateTime().date();
    };
    // The due date itself goes through the procedure first, then each DIASLIB step starts one day
    // after the last result. With DIASLIB 2 that is three calls; with 0 or a negative number the
    // first result stands.
    QDate d = diaUtil(vencimento);
    for (int i = 0; i < dias; ++i)
        d = diaUtil(d.addDays(1));
    return d;
}

namespace {

// The person on file for the bank account becomes the party of the 'Desconto' document. An account
// of 0 skips the query, and an account without a person stops the operation, since the document
// would have no customer or supplier.
int NumcadDaConta(db::Connection &conexao, int conta)
{
    const int numcad = conta > 0 ? Ler(conexao, QStringLiteral("select NUMCAD from CONTA where CODCONTA = :K"), conta).Inteiro("NUMCAD") : 0;
    if (numcad <= 0)
        throw EErro(QStringLiteral("O campo Cadastro deve ser informado na Tabela Conta Corrente da conta movimentada"));
    return numcad;
}

// The account's own category goes before the company's in PEMPRESA. If both are blank the reversal
// stops, because its payable needs a category row.
QString CategoriaDeEstornoDeDesconto(db::Connection &conexao, int conta)
{
    QString categoria = Ler(conexao, QStringLiteral("select CatEstornoDesconto from CONTA where CODCONTA = :K"), conta).Texto("CatEstornoDesconto");
    if (categoria.isEmpty()) {
        db::Dataset e;
        e.setConnection(&conexao);
        e.setSql(QStringLiteral("select CatEstornoDesconto from PEMPRESA"));
        e.open();
        if (!e.isEmpty())
            categoria = e.field(0).value().toString().trimmed();
    }
    if (categoria.isEmpty())
        throw EErro(QStringLiteral("Categoria para estorno de desconto não foi definida. Ir em Opções, na guia Financeiro, para defini-la"));
    return categoria;
}

// The amounts of one 'Desconto' document, either straight from the request or a group's share from
// ParteDoDesconto, which leaves Acrescimo at 0.
struct TValoresDoDesconto {
    double Acrescimo = 0, Desconto = 0, Outros = 0, Taxa = 0;
};

// What the 'Desconto' document that stands for `origem` at the bank holds, put on the row `novo`
// appended for it: a receivable for a discount, a payable for its reversal. `quitado` tells
// whether it is written settled.
void PreencherDocumentoDesconto(db::Dataset &novo, const TLinha &origem, bool desconto, const TPedidoDeQuitacao &pedido, const TValoresDoDesconto &v,
                                const TParametrosDaQuitacao &par, int numcad, bool &quitado, double &valorPago)
{
    // Sets fields on a row the caller has already appended, and does not post it. This lets
    // GerarDocumentoDesconto and DocumentosDeDescontoEmMemoria build the same document by the same
    // rules.
    const int conta = pedido.ContaBancaria;
    const auto f = [&](const char *c) -> db::Field & { return novo.fieldByName(QString::fromLatin1(c)); };
    const double valor = origem.Numero("VALOR");
    f("Tipo").setValue(QStringLiteral("Desconto"));
    f("DATAEMI").setValue(pedido.Data.startOfDay());
    f("DATAVENC").setValue(pedido.Data.startOfDay());
    for (const char *c : {"LOCAL", "FILIAL", "OPERACAO"})
        f(c).setValue(origem[c]);
    f("VALOR").setValue(valor);
    f("VALORLCTO").setValue(valor);
    f("CODCONTA").setValue(QString::number(conta));
    f(desconto ? "CLIENTE" : "FORNECEDOR").setValue(numcad);
    // The link back to the discounted receivable. ContabilizarBaixa uses it to find the bank
    // account at the write-off.
    f("NUMDESC").setValue(origem.Inteiro("NUMINT"));
    // A reversal waiting for payment authorisation stays pending until it is settled as a payable.
    quitado = desconto || !par.UsarAutorizacaoPgto;
    f("SITPGTO").setValue(quitado ? QStringLiteral("Q") : QStringLiteral("P"));
    // Both output arguments are set on either path; a document left pending reports 0 paid and
    // gets no payment columns.
    valorPago = 0;
    if (quitado) {
        const double acrescimo = Positivo(v.Acrescimo) ? Arredondar(v.Acrescimo) : 0;
        const double desc = Positivo(v.Desconto) ? Arredondar(v.Desconto) : 0;
        // The bank fee lowers what a discount brings in.
        const double outros = std::abs(v.Outros) > kTolerancia ? Arredondar(desconto ? -v.Outros : v.Outros) : 0;
        const double taxa = desconto && std::abs(v.Taxa) > kTolerancia ? Arredondar(v.Taxa) : 0;
        f("DATAPGTO").setValue(pedido.Data.startOfDay());
        if (acrescimo > 0) {
            f("ACRESCIMO").setValue(acrescimo);
            f("CONTAEVACR").setValue(NuloSeVazio(pedido.CategoriaAcrescimo));
        }
        if (desc > 0) {
            f("DESCONTO").setValue(desc);
            f("CONTAEVDES").setValue(NuloSeVazio(pedido.CategoriaDesconto));
        }
        if (outros != 0) {
            f("OUTROS").setValue(outros);
            f("CONTAEVOUT").setValue(NuloSeVazio(pedido.CategoriaOutros));
        }
        if (taxa != 0) {
            f("Taxa Financeira").setValue(taxa);
            f("CatTaxaFinanceiraDescDup").setValue(NuloSeVazio(pedido.CategoriaTaxaFinanceira));
        }
        // Example for a discount: a receivable of 1000 with a cost of 20, a fee of 5 and a charge
        // of 3 brings in 1000 - 20 - 5 - 3 = 972. `outros` already carries its sign, -5 here, and
        // is therefore added.
        valorPago = Arredondar(valor + acrescimo - desc + outros - taxa);
        f("VALORPAGO").setValue(valorPago);
    }
}

// The 'Desconto' document that stands for `origem` at the bank: a receivable for a discount, a
// payable for its reversal. Returns its NUMINT; `quitado` tells whether it was written settled.
int GerarDocumentoDesconto(db::Connection &conexao, const TLinha &origem, bool desconto, const TPedidoDeQuitacao &pedido,
                           const TValoresDoDesconto &v, const TParametrosDaQuitacao &par, bool &quitado, double &valorPago)
{
    const int conta = pedido.ContaBancaria;
    // The person and the category are looked up before the insert, so a missing setting is
    // reported before this function writes something.
    const int numcad = NumcadDaConta(conexao, conta);
    const QString categoriaEstorno = desconto ? QString() : CategoriaDeEstornoDeDesconto(conexao, conta);
    const QString tabela = desconto ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG");
    db::Dataset novo(QStringLiteral("qryDocfin"));
    novo.setConnection(&conexao);
    novo.setSql(QStringLiteral("select * from %1 where NUMINT = -1").arg(tabela));
    novo.open();
    novo.append();
    PreencherDocumentoDesconto(novo, origem, desconto, pedido, v, par, numcad, quitado, valorPago);
    const auto f = [&](const char *c) -> db::Field & { return novo.fieldByName(QString::fromLatin1(c)); };
    const double valor = origem.Numero("VALOR");
    novo.post();
    int numint = novo.lastIdentity().toInt();
    if (numint < 1)
        numint = f("NUMINT").value().toInt();

    const int origemNumint = origem.Inteiro("NUMINT");
    // A discount keeps the receivable's categories and centres as they are, row by row. A reversal
    // has one category, the charge-back's, for the full value, and sums the receivable's rows per
    // cost centre: a centre with 600 and 100 under two categories becomes one row of 700.
    if (desconto) {
        conexao.execute(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) select :N, CONTAEV, VALOR from DOCRECEV where NUMDOC = :O order by id"),
                        TParametros()(QStringLiteral("N"), numint)(QStringLiteral("O"), origemNumint).p);
        conexao.execute(QStringLiteral("insert into DOCRECCC (NUMDOC, CONTACC, CONTAEV, VALOR) select :N, CONTACC, CONTAEV, VALOR from DOCRECCC "
                                       "where NUMDOC = :O order by id"),
                        TParametros()(QStringLiteral("N"), numint)(QStringLiteral("O"), origemNumint).p);
    } else {
        conexao.execute(QStringLiteral("insert into DOCPAGEV (NUMDOC, CONTAEV, VALOR) values (:N, :C, :V)"),
                        TParametros()(QStringLiteral("N"), numint)(QStringLiteral("C"), categoriaEstorno)(QStringLiteral("V"), valor).p);
        conexao.execute(QStringLiteral("insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR) select :N, CONTACC, :C, sum(VALOR) from DOCRECCC "
                                       "where NUMDOC = :O group by CONTACC"),
                        TParametros()(QStringLiteral("N"), numint)(QStringLiteral("C"), categoriaEstorno)(QStringLiteral("O"), origemNumint).p);
    }
    return numint;
}

using TReverDesconto = std::function<std::vector<TLinhaContabil>(db::Dataset &)>;

// One of a discount's entries, posted by the engine over the row as it stands now. Lines the
// operator reviewed are posted instead of the engine's, held to the total of the engine's own;
// without them, `rever` (when given) builds them over the row, else the engine's stand.
int ContabilizarDescontoPeloMotor(db::Connection &conexao, const QString &tabela, int numint, std::vector<TLinhaContabil> revisadas,
                                  const std::function<void(db::Dataset &, db::Dataset &)> &gerar,
                                  const std::function<int(db::Dataset &, db::Dataset *)> &postar, const char *data = "DATAPGTO",
                                  const TReverDesconto &rever = {})
{
    // Outside a run the company parameters are opened again before posting. Inside one they stay
    // as the run found them and are not reopened for each document.
    if (!ExecucaoDe(conexao) && ModuloDados)
        ModuloDados->ReabrirParametrosEmpresa();
    db::Dataset linha(tabela);
    linha.setConnection(&conexao);
    linha.setSql(QStringLiteral("select * from %1 where NUMINT = :K").arg(tabela));
    linha.paramByName(QStringLiteral("K")).setValue(numint);
    linha.open();
    // The operator's lines win; the review callback is asked when there are none. If it also
    // returns nothing, the engine posts its own lines and no comparison is made.
    if (revisadas.empty() && rever)
        revisadas = rever(linha);
    if (revisadas.empty())
        return postar(linha, nullptr);
    ctb::TMDContabilizacao area(conexao);
    // The engine's lines are built even though they will not be posted: the sum of their credits
    // is the total the reviewed lines are held to.
    gerar(linha, area.qryLcba2);
    double total = 0;
    for (area.qryLcba2.first(); !area.qryLcba2.eof(); area.qryLcba2.next())
        if (area.qryLcba2.fieldByName(QStringLiteral("A02_D_C")).asString().trimmed() == u"C")
            total += area.qryLcba2.fieldByName(QStringLiteral("A02_VALOR")).asFloat();
    // a line the operator added names no kind: it stands for the settlement
    std::vector<TLinhaContabil> comTipo = revisadas;
    for (TLinhaContabil &l : comTipo)
        if (l.Tipo.trimmed().isEmpty())
            l.Tipo = QString::fromUtf8("Quitação");
    // The reviewed lines go to an area of their own and are validated there against the engine's
    // total and the date in the column named by `data`. The check comes before `postar`, so lines
    // it refuses leave no entry.
    ctb::TMDContabilizacao revisao(conexao);
    LinhasNoDataset(comTipo, revisao.qryLcba2);
    ctb::TContabilizacao::ValidarLancamento(revisao.qryLcba2, linha.fieldByName(QString::fromLatin1(data)).value().toDate(), total, true);
    return postar(linha, &revisao.qryLcba2);
}

// The charge-back's entry: the settled 'Desconto' payable against the bank.
int ContabilizarEstornoPeloMotor(db::Connection &conexao, int numint, int banco, const std::vector<TLinhaContabil> &revisadas,
                                 const TReverDesconto &rever = {})
{
    return ContabilizarDescontoPeloMotor(
        conexao, QStringLiteral("DOCPAG"), numint, revisadas,
        [&](db::Dataset &r, db::Dataset &l) { ctb::TContabilizacao::GerarLancamentosEstornoDup(r, l, false, banco); },
        [&](db::Dataset &r, db::Dataset *l) { return ctb::TContabilizacao::ContabilizarDescontoEstorno(r, banco, l); }, "DATAPGTO", rever);
}

// The lines the operator reviewed for the 'Desconto' document standing for `descontado`.
std::vector<TLinhaContabil> LinhasDoDesconto(const TPedidoDeQuitacao &pedido, int descontado)
{
    // Lines are kept per discounted receivable, not per new document, whose number does not exist
    // before it is posted. No entry in the map means an empty list.
    const auto it = pedido.LinhasDosDescontos.find(descontado);
    return it == pedido.LinhasDosDescontos.end() ? std::vector<TLinhaContabil>{} : it->second;
}

// The bank entry and the journal entry of a settled 'Desconto' document.
int LancarDocumentoDesconto(db::Connection &conexao, bool receber, int numint, int descontado, const TPedidoDeQuitacao &pedido,
                            const TParametrosDaQuitacao &par, double valorPago, int lancamento)
{
    // Links the bank entry first and posts the journal entry second, so the row the engine opens
    // already carries NUMLANBCO.
    const TChaveQuitacao c{receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"), numint};
    const TLinha documento = LerLinha(conexao, c);
    if (par.LancamentoBancario() && pedido.GerarLancamentoBancario && pedido.ContaBancaria > 0) {
        // A positive `lancamento` is the entry made for an earlier document of the group: this
        // document's amount is added to it, so that the group shares one entry. Otherwise a new
        // entry is made, E for a receivable and S for a payable.
        if (lancamento > 0) {
            SomarAoLancamentoBancario(conexao, lancamento, valorPago);
        } else {
            TDadosLancamentoBancario b;
            b.Data = pedido.Data;
            b.Conta = pedido.ContaBancaria;
            b.CodigoDocumento = pedido.CodigoDocumentoBancario;
            b.NumeroDocumento = pedido.NumeroDocumentoBancario;
            b.DebitoCredito = receber ? QStringLiteral("E") : QStringLiteral("S");
            b.Valor = valorPago;
            b.Favorecido = pedido.Favorecido;
            b.Historico = receber ? QStringLiteral("Desconto de Duplicata") : QStringLiteral("Estorno de Desconto de duplicata");
            lancamento = GravarLancamentoBancario(conexao, b);
        }
        conexao.execute(QStringLiteral("update %1 set NUMLANBCO = :L where NUMINT = :K").arg(c.Tabela),
                        TParametros()(QStringLiteral("L"), lancamento)(QStringLiteral("K"), numint).p);
    }
    if (par.Contabilizar()) {
        // an entry of the closed period only with the authoriser the window asked, logged
        RegistrarLancamentoEmPeriodoFechado(conexao, pedido.Data, pedido.AutorizadorContabil, c.Tabela, numint, pedido.Operador);
        const int banco = pedido.ContaBancaria;
        if (receber) {
            const double retido = RetencaoDeRecebimento(documento).Total();
            ContabilizarDescontoPeloMotor(
                conexao, c.Tabela, numint, LinhasDoDesconto(pedido, descontado),
                [&](db::Dataset &r, db::Dataset &l) { ctb::TContabilizacao::GerarLancamentosRecebimentoDup(r, l, banco, retido); },
                [&](db::Dataset &r, db::Dataset *l) { return ctb::TContabilizacao::ContabilizarDescontoRecebimento(r, banco, l, retido); });
        } else {
            ContabilizarEstornoPeloMotor(conexao, numint, banco, LinhasDoDesconto(pedido, descontado));
        }
    }
    // Handed back so that Descontar can pass it in for the next document; when no bank entry is
    // due, the argument comes back unchanged.
    return lancamento;
}

// The receivables a discount takes: the group, or the row alone.
std::vector<int> DocumentosDoDesconto(const TPedidoDeQuitacao &pedido)
{
    return pedido.Documentos.empty() ? std::vector<int>{pedido.Linha.Chave} : pedido.Documentos;
}

// The group's value the shares are taken of: the operator's, or the sum of its receivables.
double TotalDoDesconto(db::Connection &conexao, const TPedidoDeQuitacao &pedido)
{
    // The operator's total is used when positive. Otherwise a group's receivables are summed, with
    // one query each. A single document is not shared out and needs no total.
    double total = pedido.ValorTotal;
    if (!pedido.Documentos.empty() && !Positivo(total))
        for (int n : pedido.Documentos)
            total += Ler(conexao, QStringLiteral("select VALOR from DOCREC where NUMINT = :K"), n).Numero("VALOR");
    return total;
}

// One document, or the group whose cost, fee and charge the operator typed for all of it: each
// gets its share in proportion to its value `valor`, the last one the remainder; `dados` adds up
// the shares given.
TValoresDoDesconto ParteDoDesconto(const TPedidoDeQuitacao &pedido, double total, double valor, bool ultimo, TValoresDoDesconto &dados)
{
    if (pedido.Documentos.empty())
        return {0, pedido.Desconto, pedido.Outros, pedido.TaxaFinanceira};
    // Example: a cost of 10.00 over three receivables of 100 gives 3.33, 3.33 and, for the last,
    // 10.00 - 6.66 = 3.34, so the parts add up to what was typed. A total of zero gives 0 to the
    // earlier ones, and the last takes everything.
    const auto parte = [&](double grupoValor, double dado) {
        return ultimo ? Arredondar(grupoValor - dado) : Arredondar(valor * (Positivo(total) ? grupoValor / total : 0));
    };
    const TValoresDoDesconto v{0, parte(pedido.Desconto, dados.Desconto), parte(pedido.Outros, dados.Outros), parte(pedido.TaxaFinanceira, dados.Taxa)};
    // The running sums change after `v` is complete, and the documents must be taken in order with
    // `ultimo` true for the final one, or the remainder comes out wrong.
    dados.Desconto += v.Desconto;
    dados.Outros += v.Outros;
    dados.Taxa += v.Taxa;
    return v;
}

// Marks the receivables S and creates for each a settled 'Desconto' receivable that stands for the
// money from the bank. The group succeeds or fails as one in the caller's transaction: a
// receivable no longer pending throws and leaves the rollback to the caller.
TResultadoDaQuitacao Descontar(db::Connection &conexao, const TPedidoDeQuitacao &pedido, const TParametrosDaQuitacao &par)
{
    const bool grupo = !pedido.Documentos.empty();
    const std::vector<int> documentos = DocumentosDoDesconto(pedido);
    const double total = TotalDoDesconto(conexao, pedido);
    const QString naoPendente = grupo ? QStringLiteral("Documento não está mais pendente, portanto não pode ser descontado. É recomendável executar nova pesquisa")
                                      : QStringLiteral("Documento não está mais pendente, portanto não pode ser descontado, é recomendável executar nova pesquisa");
    TResultadoDaQuitacao r;
    TValoresDoDesconto dados{0, 0, 0, 0};
    for (size_t i = 0; i < documentos.size(); ++i) {
        const TLinha origem = LerLinha(conexao, {QStringLiteral("DOCREC"), documentos[i]});
        // This read answers the usual case; the update below repeats the condition, because
        // another station can change the row between the two, and then it changes 0 rows.
        if (!origem.Existe || !Pendente(origem["SITPGTO"]))
            throw ESituacaoMudou(naoPendente);
        const TValoresDoDesconto v = ParteDoDesconto(pedido, total, origem.Numero("VALOR"), i + 1 == documentos.size(), dados);
        const int mudou = conexao.execute(QStringLiteral("update DOCREC set SITPGTO = 'S' where NUMINT = :K and %1").arg(QString::fromLatin1(kPendente)),
                                          TParametros()(QStringLiteral("K"), documentos[i]).p);
        if (mudou != 1)
            throw ESituacaoMudou(naoPendente);
        bool quitado = false;
        double pago = 0;
        const int novo = GerarDocumentoDesconto(conexao, origem, true, pedido, v, par, quitado, pago);
        r.DocumentosDesconto.push_back(novo);
        r.ValorPago += pago;
        // The entry number goes in and comes out: the first document creates the bank entry, the
        // next ones add to it.
        r.Lancamento = LancarDocumentoDesconto(conexao, true, novo, documentos[i], pedido, par, pago, r.Lancamento);
    }
    return r;
}

// The three columns are overwritten together, zeros as null. EstornarQuitacao clears them, and
// RecusarRetencaoDoDocumento reads them as the mark that the retention was already taken.
void GravarRetencaoDeRecebimento(db::Connection &conexao, int numint, const TRetencao &r)
{
    conexao.execute(QString::fromUtf8("update DOCREC set \"CSLLRetidaNaQuitação\" = :C, "
                                      "\"COFINSRetidaNaQuitação\" = :F, \"PISRetidoNaQuitação\" = :P where NUMINT = :N"),
                    TParametros()(QStringLiteral("C"), NuloSeZero(r.CSLL))(QStringLiteral("F"), NuloSeZero(r.COFINS))(QStringLiteral("P"),
                                                                                                                   NuloSeZero(r.PIS))(
                        QStringLiteral("N"), numint)
                        .p);
}

// What the row's settlement withholds, as the posting engine takes it: the total and the three
// taxes with their categories. A receivable's customer withheld them, each on its own category;
// a payable's are the retention payables the settlement writes, each on the category of its own.
ctb::TContabilizacao::TValoresDaRevisao RetidoParaOMotor(db::Connection &conexao, const TChaveQuitacao &c, const TRetencao &retencao,
                                                         const std::vector<TDespesaDeRetencao> &despesas)
{
    ctb::TContabilizacao::TValoresDaRevisao v;
    if (c.Receber()) {
        if (!Positivo(retencao.Total()))
            return v;
        v.Tributos = retencao.Total();
        v.CSLL = retencao.CSLL;
        v.COFINS = retencao.COFINS;
        v.PIS = retencao.PIS;
        v.CategoriaCSLL = Parametro(conexao, QStringLiteral("PARFN"), QStringLiteral("CatRetencaoCSLLVenda")).toString().trimmed();
        v.CategoriaCOFINS = Parametro(conexao, QStringLiteral("PARFN"), QStringLiteral("CatRetencaoCOFINSVenda")).toString().trimmed();
        v.CategoriaPIS = Parametro(conexao, QStringLiteral("PARFN"), QStringLiteral("CatRetencaoPISVenda")).toString().trimmed();
        return v;
    }
    // The total is the sum of the payables after rounding, which is the amount Quitar takes off
    // the payment, and not the document's retention, which the operator may have changed.
    for (const TDespesaDeRetencao &d : despesas) {
        const double valor = Arredondar(d.Valor);
        v.Tributos += valor;
        if (d.Tipo == QString::fromUtf8("RetençãoCSLL")) {
            v.CSLL = valor;
            v.CategoriaCSLL = d.Categoria;
        } else if (d.Tipo == QString::fromUtf8("RetençãoCOFINS")) {
            v.COFINS = valor;
            v.CategoriaCOFINS = d.Categoria;
        } else if (d.Tipo == QString::fromUtf8("RetençãoPIS")) {
            v.PIS = valor;
            v.CategoriaPIS = d.Categoria;
        } else {
            // the three in one payable: one line of their total, the taxes in the document's
            // proportions so that they add up to what the payable holds
            v.CategoriaTributos = d.Categoria;
            // Example: the document has CSLL 1.00, COFINS 3.00 and PIS 0.65, 4.65 in all, and the
            // payable holds 9.30. CSLL becomes 2.00, COFINS 6.00, and PIS takes the rest, 1.30, so
            // no cent is lost to rounding.
            const double r = retencao.Total();
            v.CSLL = Positivo(r) ? Arredondar(retencao.CSLL * valor / r) : 0;
            v.COFINS = Positivo(r) ? Arredondar(retencao.COFINS * valor / r) : 0;
            v.PIS = Arredondar(valor - v.CSLL - v.COFINS);
        }
    }
    if (v.CategoriaTributos.isEmpty())
        v.CategoriaTributos = Parametro(conexao, QStringLiteral("PARFN"), QStringLiteral("CatRetencaoTributosContratacao")).toString().trimmed();
    return v;
}

// The settlement's entry, written by the posting engine over the row as this settlement left
// it: the lines the engine builds for it, merged (what the review shows), or the lines the
// operator confirmed there, held to the same total. A person who posts provisions has the
// settlement clear his account, so the document's categories are posted once, by the provision.
int ContabilizarPeloMotor(db::Connection &conexao, const TChaveQuitacao &c, int conta, const TPedidoDeQuitacao &pedido, const TRetencao &retencao,
                          const std::vector<TDespesaDeRetencao> &despesas, bool obrigatoria)
{
    // The engine reads the company's templates and default accounts from the data module's
    // parameters: as they stand now, or as a run over many rows began with them.
    if (!ExecucaoDe(conexao) && ModuloDados)
        ModuloDados->ReabrirParametrosEmpresa();
    // The row is opened after the settlement's update, in the same transaction, so the engine
    // works on the settled values. The dataset stays open because the engine takes it, not a copy.
    const QString tabela = c.Tabela.toUpper();
    db::Dataset linha(tabela);
    linha.setConnection(&conexao);
    linha.setSql(QStringLiteral("select * from %1 where %2 = :K").arg(tabela, ColunaChave(c)));
    linha.paramByName(QStringLiteral("K")).setValue(c.Chave);
    linha.open();
    const ctb::TContabilizacao::TValoresDaRevisao v = RetidoParaOMotor(conexao, c, retencao, despesas);
    ctb::TMDContabilizacao area(conexao);
    db::Dataset &geradas = area.qryLcba2;
    // The engine's own lines are generated in every case. They give the total for the check, show
    // whether there is a counterpart to the bank, and are what is posted when no reviewed lines
    // exist.
    ctb::TContabilizacao::GerarLancamentosDaRevisao(0, linha, geradas, conta, v);
    double total = 0;
    bool contrapartida = false;
    // The total is the sum of the credits (C). One line of a kind other than 'Banco na quitação'
    // is enough to count as something against the bank.
    for (geradas.first(); !geradas.eof(); geradas.next()) {
        if (geradas.fieldByName(QStringLiteral("A02_D_C")).asString().trimmed() == u"C")
            total += geradas.fieldByName(QStringLiteral("A02_VALOR")).asFloat();
        if (geradas.fieldByName(QStringLiteral("Tipo")).asString().trimmed() != QString::fromUtf8("Banco na quitação"))
            contrapartida = true;
    }
    // The settlement window's review builds the lines of the row as settled; what it holds is
    // what is posted, held to the same total. Empty, the posting rules' stand (an obligatory
    // posting refuses them below when they have nothing against the bank).
    std::vector<TLinhaContabil> revisadas = pedido.LinhasContabeis;
    if (revisadas.empty() && pedido.Revisao) {
        revisadas = pedido.Revisao(0, linha, conta, v);
        // An empty answer from the review means nothing to post. That is accepted for an optional
        // posting; an obligatory one goes on with the engine's lines.
        if (revisadas.empty() && !obrigatoria)
            return 0;
    }
    // Lines the operator confirmed skip this test; lines from the callback do not.
    if (!contrapartida && pedido.LinhasContabeis.empty()) {
        // Nothing stands against the bank (a document of no person and no categories): there is
        // no entry to post, which only an obligatory posting refuses.
        if (obrigatoria)
            throw EErro(QStringLiteral("A contabilização da quitação é obrigatória e não há contas contábeis definidas para a conta "
                                       "bancária, as categorias do documento e os acréscimos, descontos e outros valores"));
        return 0;
    }
    // Owns the area the reviewed lines live in. It is declared outside the block because `linhas`
    // points into it until ContabilizarQuitacao returns.
    std::unique_ptr<ctb::TMDContabilizacao> revisao;
    db::Dataset *linhas = &geradas;
    if (!revisadas.empty()) {
        // a line the operator added names no kind: it stands for the settlement
        std::vector<TLinhaContabil> comTipo = revisadas;
        for (TLinhaContabil &l : comTipo)
            if (l.Tipo.trimmed().isEmpty())
                l.Tipo = QString::fromUtf8("Quitação");
        revisao = std::make_unique<ctb::TMDContabilizacao>(conexao);
        LinhasNoDataset(comTipo, revisao->qryLcba2);
        linhas = &revisao->qryLcba2;
    }
    // Both sources go through the same check. For the engine's own lines the total is their own
    // credits; for reviewed ones it is what ties them to the settlement's amount.
    ctb::TContabilizacao::ValidarLancamento(*linhas, pedido.Data, total, true);
    return ctb::TContabilizacao::ContabilizarQuitacao(linha, conta, linhas, v.Tributos, v.CSLL, v.COFINS, v.PIS, v.CategoriaTributos,
                                                      v.CategoriaCSLL, v.CategoriaCOFINS, v.CategoriaPIS);
}

// The write-off's entry: the receivable's categories against the account of the bank that
// discounted it, which the customer has now paid.
int ContabilizarBaixa(db::Connection &conexao, int numint, const TPedidoDeQuitacao &pedido, const TParametrosDaQuitacao &,
                      const std::vector<TLinhaContabil> &revisadas)
{
    const TChaveQuitacao c{QStringLiteral("DOCREC"), numint};
    const TLinha documento = LerLinha(conexao, c);
    // The bank account is taken from the 'Desconto' receivable whose NUMDESC points at this one;
    // with none found, 0 is passed on.
    const int banco = Ler(conexao, QStringLiteral("select CODCONTA from DOCREC where NUMDESC = :K"), numint).Texto("CODCONTA").toInt();
    const ctb::TContabilizacao::TValoresDaRevisao v = RetidoParaOMotor(conexao, c, RetencaoDeRecebimento(documento), {});
    RegistrarLancamentoEmPeriodoFechado(conexao, pedido.Data, pedido.AutorizadorContabil, QStringLiteral("DOCREC"), numint, pedido.Operador);
    // DATASIT is given as the date column for the validation, because the write-off sets that date
    // and leaves DATAPGTO alone.
    return ContabilizarDescontoPeloMotor(
        conexao, QStringLiteral("DOCREC"), numint, revisadas,
        [&](db::Dataset &r, db::Dataset &l) {
            ctb::TContabilizacao::GerarLancamentosBaixaDup(r, l, banco, v.CSLL, v.COFINS, v.PIS, v.CategoriaCSLL, v.CategoriaCOFINS, v.CategoriaPIS);
        },
        [&](db::Dataset &r, db::Dataset *l) {
            return ctb::TContabilizacao::ContabilizarDescontoBaixa(r, banco, l, v.CSLL, v.COFINS, v.PIS, v.CategoriaCSLL, v.CategoriaCOFINS,
                                                                  v.CategoriaPIS);
        },
        "DATASIT");
}

// Moves receivables from S, discounted, to B, written off, once the customer has paid the bank.
// The write-off makes no bank entry and ValorPago stays 0; with a group, LancamentoContabil ends
// up with the entry of the last document.
TResultadoDaQuitacao BaixarDescontos(db::Connection &conexao, const TPedidoDeQuitacao &pedido, const TParametrosDaQuitacao &par)
{
    const std::vector<int> documentos = pedido.Documentos.empty() ? std::vector<int>{pedido.Linha.Chave} : pedido.Documentos;
    TResultadoDaQuitacao r;
    for (int n : documentos) {
        // The condition on S makes the update both check and claim: a row reversed or written off
        // by another station changes 0 rows and throws.
        const int mudou = conexao.execute(QStringLiteral("update DOCREC set SITPGTO = 'B', DATASIT = :D where NUMINT = :K and SITPGTO = 'S'"),
                                          TParametros()(QStringLiteral("D"), pedido.Data.startOfDay())(QStringLiteral("K"), n).p);
        if (mudou != 1)
            throw ESituacaoMudou(QStringLiteral("Documento não está mais descontado, portanto não pode ser baixado, é recomendável executar nova pesquisa"));
        // In a group the retention is neither worked out nor stored here; ContabilizarBaixa uses
        // what the receivables already hold. RetidoNaBaixa follows the same split.
        if (documentos.size() == 1) {
            // The customer who paid the bank withheld the service's taxes.
            const TChaveQuitacao c{QStringLiteral("DOCREC"), n};
            const TLinha documento = LerLinha(conexao, c);
            TRetencao retencao = RetencaoDaQuitacao(conexao, c, documento);
            if (pedido.RetencaoInformada && RetencaoSeAplica(conexao, c, documento))
                retencao = pedido.Retencao;
            if (Positivo(retencao.Total()))
                GravarRetencaoDeRecebimento(conexao, n, retencao);
        }
        // Reviewed lines belong to the row the window showed them for.
        if (par.Contabilizar())
            r.LancamentoContabil = ContabilizarBaixa(
                conexao, n, pedido, par, documentos.size() == 1 && !pedido.LinhasContabeis.empty() ? pedido.LinhasContabeis : LinhasDoDesconto(pedido, n));
    }
    return r;
}

// Undoes a discount the bank charges back. The receivable returns to pending, and a 'Desconto'
// payable is created for the bank. It is settled at once, or left pending when payments need
// authorisation, and Quitar then recognises it by its type and posts it as a charge-back.
TResultadoDaQuitacao EstornarDesconto(db::Connection &conexao, const TPedidoDeQuitacao &pedido, const TParametrosDaQuitacao &par)
{
    const QString naoDescontado = QStringLiteral("Documento não está mais descontado, portanto não pode ser estornado, é recomendável executar nova pesquisa");
    const TLinha origem = LerLinha(conexao, {QStringLiteral("DOCREC"), pedido.Linha.Chave});
    if (!origem.Existe || origem.Texto("SITPGTO").toUpper() != u"S")
        throw ESituacaoMudou(naoDescontado);
    // The row was read as S, and the update asks for S again, so of two stations reversing the
    // same discount one succeeds.
    if (conexao.execute(QStringLiteral("update DOCREC set SITPGTO = 'P' where NUMINT = :K and SITPGTO = 'S'"),
                        TParametros()(QStringLiteral("K"), pedido.Linha.Chave).p)
        != 1)
        throw ESituacaoMudou(naoDescontado);
    TResultadoDaQuitacao r;
    bool quitado = false;
    double pago = 0;
    const int novo = GerarDocumentoDesconto(conexao, origem, false, pedido,
                                            {pedido.Acrescimo, pedido.Desconto, pedido.Outros, 0}, par, quitado, pago);
    r.DocumentosDesconto.push_back(novo);
    if (!quitado)
        return r; // waits for payment authorisation: no bank entry, no journal entry
    r.ValorPago = pago;
    r.Lancamento = LancarDocumentoDesconto(conexao, false, novo, pedido.Linha.Chave, pedido, par, pago, 0);
    return r;
}

}

namespace {

// The row, its document and the withholding a settlement proposal and its review start from.
struct TLidoParaAQuitacao {
    // The row to be settled and, for an instalment, its parent in `documento`; for a whole
    // document both hold the same values.
    TLinha linha;
    TLinha documento;
    TRetencao retencao;
};

// The withholding the settlement starts from: the document's, or what the operator corrected of
// a receivable's.
void RetencaoDoLido(db::Connection &conexao, const TPedidoDeQuitacao &pedido, TLidoParaAQuitacao &l)
{
    // Follows the rule Quitar applies itself. If one is changed the other has to follow, or the
    // review would show other taxes than the settlement posts.
    const TChaveQuitacao &c = pedido.Linha;
    l.retencao = RetencaoDaQuitacao(conexao, c, l.documento);
    if (c.Receber() && pedido.RetencaoInformada && RetencaoSeAplica(conexao, c, l.documento))
        l.retencao = pedido.Retencao;
}

TLidoParaAQuitacao LerParaAQuitacao(db::Connection &conexao, const TPedidoDeQuitacao &pedido)
{
    const TChaveQuitacao &c = pedido.Linha;
    ConferirTabela(c);
    TLidoParaAQuitacao l{LerLinha(conexao, c), {}, {}};
    if (!l.linha.Existe)
        throw ESituacaoMudou(QStringLiteral("%1 com número interno %2 não foi encontrado, favor refazer pesquisa").arg(NomeDaLinha(c)).arg(c.Chave));
    l.documento = LerDocumento(conexao, c, l.linha);
    RetencaoDoLido(conexao, pedido, l);
    return l;
}

// Turns the withholding into the engine's values. A payable goes through DespesasDaQuitacao, so
// payables the operator left are used before the proposed ones; a receivable passes an empty list.
ctb::TContabilizacao::TValoresDaRevisao RetidoDoLido(db::Connection &conexao, const TPedidoDeQuitacao &pedido, const TLidoParaAQuitacao &l)
{
    const TChaveQuitacao &c = pedido.Linha;
    return RetidoParaOMotor(conexao, c, l.retencao,
                            c.Receber() ? std::vector<TDespesaDeRetencao>{} : DespesasDaQuitacao(conexao, pedido, l.retencao, l.documento));
}

} // namespace

ctb::TContabilizacao::TValoresDaRevisao RetidoNaRevisao(db::Connection &conexao, const TPedidoDeQuitacao &pedido)
{
    return RetidoDoLido(conexao, pedido, LerParaAQuitacao(conexao, pedido));
}

// Gives the same answer for a document already loaded, without reading its row again. The
// dataset's current record stands for both row and document, which an instalment does not allow,
// as its taxes are on its parent.
ctb::TContabilizacao::TValoresDaRevisao RetidoNaRevisao(db::Connection &conexao, const TPedidoDeQuitacao &pedido, db::Dataset &documento)
{
    if (pedido.Linha.Vencimento())
        throw EErro(QStringLiteral("Só o documento inteiro pode ser lido do que está na tela"));
    TLidoParaAQuitacao l;
    l.linha.Ler(documento);
    l.documento = l.linha;
    RetencaoDoLido(conexao, pedido, l);
    return RetidoDoLido(conexao, pedido, l);
}

ctb::TContabilizacao::TValoresDaRevisao RetidoNaBaixa(db::Connection &conexao, const TPedidoDeQuitacao &pedido, int numint)
{
    const TChaveQuitacao c{QStringLiteral("DOCREC"), numint};
    // The count decides as in BaixarDescontos: for one receivable the retention is worked out,
    // with the operator's corrections, and for a group the stored columns are read. The copy of
    // the request is pointed at `numint`, because Linha may name another row.
    if (DocumentosDoDesconto(pedido).size() == 1) {
        TPedidoDeQuitacao um = pedido;
        um.Linha = c;
        return RetidoNaRevisao(conexao, um);
    }
    return RetidoParaOMotor(conexao, c, RetencaoDeRecebimento(LerLinha(conexao, c)), {});
}

// Builds the 'Desconto' documents of mode 1 (discount) or 3 (reversal) as the settlement would,
// before it is carried out. It shares NumcadDaConta, ParteDoDesconto and
// PreencherDocumentoDesconto with the settlement, so the amounts come out the same. Other modes
// give an empty list.
std::vector<TDocumentoDeDescontoEmMemoria> DocumentosDeDescontoEmMemoria(db::Connection &conexao, const TPedidoDeQuitacao &pedido)
{
    if (pedido.Modo != 1 && pedido.Modo != 3)
        return {};
    const bool desconto = pedido.Modo == 1;
    const TParametrosDaQuitacao par = LerParametrosDaQuitacao(conexao);
    // the same account the settlement will read, and the same refusal when it has no person
    const int numcad = NumcadDaConta(conexao, pedido.ContaBancaria);
    const std::vector<int> documentos = desconto ? DocumentosDoDesconto(pedido) : std::vector<int>{pedido.Linha.Chave};
    const double total = desconto ? TotalDoDesconto(conexao, pedido) : 0;
    std::vector<TDocumentoDeDescontoEmMemoria> r;
    TValoresDoDesconto dados{0, 0, 0, 0};
    for (size_t i = 0; i < documentos.size(); ++i) {
        const TLinha origem = LerLinha(conexao, {QStringLiteral("DOCREC"), documentos[i]});
        if (!origem.Existe)
            throw ESituacaoMudou(QStringLiteral("Documento com número interno %1 não foi encontrado, favor refazer pesquisa").arg(documentos[i]));
        const TValoresDoDesconto v = desconto ? ParteDoDesconto(pedido, total, origem.Numero("VALOR"), i + 1 == documentos.size(), dados)
                                              : TValoresDoDesconto{pedido.Acrescimo, pedido.Desconto, pedido.Outros, 0};
        TDocumentoDeDescontoEmMemoria d;
        d.Tipo = desconto ? 1 : 3;
        d.Descontado = documentos[i];
        d.Conta = pedido.ContaBancaria;
        d.Linha = std::make_unique<db::Dataset>(desconto ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"));
        db::Dataset &novo = *d.Linha;
        novo.setConnection(&conexao);
        // The row is posted to a dataset with batch locking, and this function sends no batch
        // update. Descontado, the receivable the document stands for, is what identifies it.
        novo.setLockType(db::LockType::BatchOptimistic);
        novo.setSql(QStringLiteral("select * from %1 where NUMINT = -1").arg(desconto ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG")));
        novo.open();
        novo.append();
        bool quitado = false;
        double pago = 0;
        PreencherDocumentoDesconto(novo, origem, desconto, pedido, v, par, numcad, quitado, pago);
        novo.post();
        if (!quitado)
            return {}; // waits for payment authorisation: no entry yet
        if (desconto) {
            TLinha escrita;
            escrita.Ler(novo);
            d.Retido = RetencaoDeRecebimento(escrita).Total();
        }
        r.push_back(std::move(d));
    }
    return r;
}

namespace {

// QuitarDocumento; `lida` and `documentoLido`, when given, are the row and its document as the
// caller read them in this transaction.
TResultadoDaQuitacao Quitar(db::Connection &conexao, const TPedidoDeQuitacao &pedido, const TLinha *lida, const TLinha *documentoLido)
{
    // Three stages follow. The checks read and refuse without writing: date, state, authorisation,
    // retention, surcharges, payment forms. Then the guarded update claims the row. After it come
    // the snapshot, the retention, the bank entry and the journal entry, which rely on the row
    // being ours. An exception at a later stage leaves the undoing to the caller's transaction.
    ExigirTransacao(conexao);
    const TChaveQuitacao &c = pedido.Linha;
    ConferirTabela(c);
    // Modes 1 to 3 are the discount, its write-off and its reversal, and have functions of their
    // own. 0 and 4 go on with the ordinary settlement below.
    if (pedido.Modo < 0 || pedido.Modo > 4)
        throw EErro(QStringLiteral("Modo de quitação %1 não existe").arg(pedido.Modo));
    if (!pedido.Data.isValid())
        throw EErro(QStringLiteral("A data da quitação deve ser informada"));
    if (pedido.Modo >= 1 && pedido.Modo <= 3) {
        if (c.Tabela.toUpper() != u"DOCREC")
            throw EErro(QStringLiteral("Só documentos a receber inteiros podem ser descontados"));
        const TParametrosDaQuitacao par = LerParametrosDaQuitacao(conexao);
        return pedido.Modo == 1 ? Descontar(conexao, pedido, par) : pedido.Modo == 2 ? BaixarDescontos(conexao, pedido, par) : EstornarDesconto(conexao, pedido, par);
    }
    if (!pedido.Data.isValid())
        throw EErro(QStringLiteral("A data da quitação deve ser informada"));
    // Rows passed in must have been read in this same transaction; the guarded update still
    // catches a change of status made since.
    const TLinha linha = lida ? *lida : LerLinha(conexao, c);
    if (!linha.Existe)
        throw ESituacaoMudou(QStringLiteral("%1 com número interno %2 não foi encontrado, favor refazer pesquisa").arg(NomeDaLinha(c)).arg(c.Chave));
    const QString naoPendente = QStringLiteral("Documento não está mais pendente, portanto não pode ser quitado, é recomendável executar nova pesquisa");
    if (!Pendente(linha["SITPGTO"]))
        throw ESituacaoMudou(naoPendente);
    const TLinha documento = documentoLido ? *documentoLido : LerDocumento(conexao, c, linha);
    const TParametrosDaQuitacao par = LerParametrosDaQuitacao(conexao);

    // Thrown as a type of its own, which the automatic run counts apart from rows that failed.
    if (!Autorizado(conexao, par, c, linha, documento))
        throw ENaoAutorizado(QStringLiteral("Documento não está autorizado para pagamento"));
    RecusarRetencaoDoDocumento(linha, documento);
    ConferirAcrescimos(conexao, par, pedido, linha);

    const double valor = linha.Numero("VALOR");
    TRetencao retencao = RetencaoDaQuitacao(conexao, c, documento);
    if (c.Receber() && pedido.RetencaoInformada && RetencaoSeAplica(conexao, c, documento))
        retencao = pedido.Retencao;
    const std::vector<TDespesaDeRetencao> despesas = c.Receber() ? std::vector<TDespesaDeRetencao>{} : DespesasDaQuitacao(conexao, pedido, retencao, documento);
    // For a payable this is the sum of the payables to be written, not the document's columns, so
    // what the supplier does not get and what becomes due as tax are the same amount.
    const double retido = c.Receber() ? retencao.Total() : SomaDasDespesas(despesas);
    // Example: a row of 1000 with a surcharge of 10, a discount of 5 and 46.50 retained pays
    // 958.50. Outros may be negative; the result may be zero but not below.
    const double valorPago = Arredondar(valor + pedido.Acrescimo - pedido.Desconto + pedido.Outros - retido);
    if (valorPago < -kTolerancia)
        throw EErro(QStringLiteral("O valor pago não pode ser negativo"));
    if (!pedido.Formas.empty()) {
        double soma = 0;
        for (const TFormaDeQuitacao &f : pedido.Formas)
            soma += f.Valor;
        if (std::abs(soma - valorPago) > kTolerancia)
            throw EErro(QStringLiteral("Valor pago não confere com total das formas de quitação que é de ") + Moeda(soma));
    }
    const int conta = pedido.ContaBancaria > 0 ? pedido.ContaBancaria : 0;
    bool lancar = par.LancamentoBancario() && pedido.GerarLancamentoBancario && (conta > 0 || pedido.LancamentoCompartilhado > 0);
    // LancarBco O makes the entry obligatory, so a request that wants one but names no account and
    // no shared entry is refused; with other settings it is settled without an entry.
    if (par.LancarBco == u"O" && pedido.GerarLancamentoBancario && conta <= 0 && pedido.LancamentoCompartilhado <= 0)
        throw EErro(QStringLiteral("A conta bancária movimentada deve ser informada"));
    // Nothing paid, for instance when the discount equals the value, makes no entry of its own.
    // With a shared entry the row still goes through with 0 and keeps its link to that entry.
    if (lancar && !Positivo(valorPago) && pedido.LancamentoCompartilhado <= 0)
        lancar = false;

    TParametros p;
    p(QStringLiteral("K"), c.Chave)(QStringLiteral("DATAPGTO"), pedido.Data.startOfDay())(QStringLiteral("VALORPAGO"), valorPago);
    p(QStringLiteral("ACRESCIMO"), NuloSeZero(pedido.Acrescimo))(QStringLiteral("DESCONTO"), NuloSeZero(pedido.Desconto));
    p(QStringLiteral("OUTROS"), NuloSeZero(pedido.Outros));
    p(QStringLiteral("CONTAEVACR"), NuloSeVazio(pedido.CategoriaAcrescimo))(QStringLiteral("CONTAEVDES"), NuloSeVazio(pedido.CategoriaDesconto));
    p(QStringLiteral("CONTAEVOUT"), NuloSeVazio(pedido.CategoriaOutros));
    QString extras;
    // The responsible operator and the authorised amounts are written for whole documents; for an
    // instalment they are left out of the update.
    if (!c.Vencimento()) {
        extras = QStringLiteral(", ResponsavelQuitacao = :RESPONSAVEL");
        p(QStringLiteral("RESPONSAVEL"), NuloSeVazio(pedido.Operador));
        if (!pedido.AutorizadorAcrescimos.trimmed().isEmpty()) {
            // The authoriser and what he allowed stay with the row, so a later settlement of
            // the same row is held to them.
            extras += QStringLiteral(", AutorizadorAcrescimos = :AUTORIZADOR, ACRESCIMOAAutorizar = :ACRESCIMO, DESCONTOAAutorizar = :DESCONTO");
            p(QStringLiteral("AUTORIZADOR"), pedido.AutorizadorAcrescimos.trimmed());
        }
    }
    int mudou = 0;
    try {
        mudou = conexao.execute(QStringLiteral("update %1 set SITPGTO = 'Q', DATAPGTO = :DATAPGTO, VALORPAGO = :VALORPAGO, "
                                               "ACRESCIMO = :ACRESCIMO, DESCONTO = :DESCONTO, OUTROS = :OUTROS, CONTAEVACR = :CONTAEVACR, "
                                               "CONTAEVDES = :CONTAEVDES, CONTAEVOUT = :CONTAEVOUT%2 where %3 = :K and %4")
                                    .arg(c.Tabela.toUpper(), extras, ColunaChave(c), QString::fromLatin1(kPendente)),
                                p.p);
    } catch (const db::Error &e) {
        // This statement writes only this row, and nothing was written before it: a server that
        // undoes it because another station changed the row meanwhile (its settlement committed
        // while this one waited on the row) means the row read pending is no longer so.
        if (e.category() == db::ErrorCategory::Busy && e.number() == 1205)
            throw ESituacaoMudou(naoPendente);
        throw;
    }
    // The where clause repeats the pending test, so one station claims the row: zero rows changed
    // means that its status changed after the read above.
    if (mudou != 1)
        throw ESituacaoMudou(naoPendente);
    // Kept only once the row is ours: written before the guarded update, the loser of two
    // stations settling one row would meet the winner's key there instead of the clear refusal.
    GuardarValoresAnteriores(conexao, c, linha);

    if (Positivo(retido)) {
        if (c.Receber()) {
            // The customer withheld them: the document keeps what it retained.
            GravarRetencaoDeRecebimento(conexao, documento.Inteiro("NUMINT"), retencao);
        } else {
            // The document points at itself as the one that retained. EstornarQuitacao compares
            // this number with NUMINT to know that the retention payables are this settlement's to
            // delete.
            conexao.execute(QStringLiteral("update DOCPAG set DocumentoRetentorTF = NUMINT where NUMINT = :N"),
                            TParametros()(QStringLiteral("N"), documento.Inteiro("NUMINT")).p);
            GerarDocumentosRetencao(conexao, despesas, documento, pedido.Data);
        }
    }

    TResultadoDaQuitacao r;
    r.ValorPago = valorPago;
    if (lancar) {
        if (pedido.LancamentoCompartilhado > 0) {
            SomarAoLancamentoBancario(conexao, pedido.LancamentoCompartilhado, valorPago);
            r.Lancamento = pedido.LancamentoCompartilhado;
        } else {
            TDadosLancamentoBancario b;
            b.Data = pedido.Data;
            b.Conta = conta;
            b.CodigoDocumento = pedido.CodigoDocumentoBancario;
            b.NumeroDocumento = pedido.NumeroDocumentoBancario;
            b.DebitoCredito = c.Receber() ? QStringLiteral("E") : QStringLiteral("S");
            b.Valor = valorPago;
            b.Favorecido = pedido.Favorecido;
            b.Historico = pedido.Historico.isEmpty() ? documento.Texto("HISTORICO") : pedido.Historico;
            b.ChequeBanco = pedido.ChequeBanco;
            b.ChequeAgencia = pedido.ChequeAgencia;
            b.ChequeCompensacao = pedido.ChequeCompensacao;
            r.Lancamento = GravarLancamentoBancario(conexao, b);
        }
        // Set by a second update, since the entry number is not known when the row is claimed. The
        // reversal finds the entry by this column.
        conexao.execute(QStringLiteral("update %1 set NUMLANBCO = :N where %2 = :K").arg(c.Tabela.toUpper(), ColunaChave(c)),
                        TParametros()(QStringLiteral("N"), r.Lancamento)(QStringLiteral("K"), c.Chave).p);
        GravarFormasDeQuitacao(conexao, r.Lancamento, pedido.Formas);
    }
    // an optional posting the operator turned off is left out; an obligatory one never is
    if (par.Contabilizar() && (pedido.Contabilizar || par.CtbIntegradaFin == u"O")) {
        RegistrarLancamentoEmPeriodoFechado(conexao, pedido.Data, pedido.AutorizadorContabil, TabelaDoDocumento(c), documento.Inteiro("NUMINT"),
                                            pedido.Operador);
        // If the request has no account but an entry was used, as happens with a shared one, the
        // account is taken from that entry in DIARIO.
        int contaDoLancamento = conta;
        if (contaDoLancamento <= 0 && r.Lancamento > 0)
            contaDoLancamento = Ler(conexao, QStringLiteral("select CODCONTA from DIARIO where NUMLAN = :K"), r.Lancamento).Texto("CODCONTA").toInt();
        // A 'Desconto' payable to the bank is the reversal of a discount, posted as such.
        const bool estornoDeDesconto = !c.Receber() && !c.Vencimento() && documento.Texto("Tipo").compare(u"Desconto", Qt::CaseInsensitive) == 0;
        if (estornoDeDesconto) {
            // the window's review builds it as the charge-back it is, with the receivable's history
            TReverDesconto rever;
            if (pedido.Revisao)
                rever = [&](db::Dataset &l) { return pedido.Revisao(4, l, contaDoLancamento, {}); };
            r.LancamentoContabil =
                ContabilizarEstornoPeloMotor(conexao, documento.Inteiro("NUMINT"), contaDoLancamento, pedido.LinhasContabeis, rever);
        } else {
            // The last argument makes an entry with nothing against the bank an error when
            // accounting is obligatory, and a silent omission when it is not.
            r.LancamentoContabil = ContabilizarPeloMotor(conexao, c, contaDoLancamento, pedido, retencao, despesas, par.CtbIntegradaFin == u"O");
        }
    }
    return r;
}

}

TResultadoDaQuitacao QuitarDocumento(db::Connection &conexao, const TPedidoDeQuitacao &pedido)
{
    return Quitar(conexao, pedido, nullptr, nullptr);
}

// Settles by the amount that came in, putting the difference into Outros. Example: a row of 1000
// with 46.50 retained expects 953.50; if 955.00 was received, Outros grows by 1.50. `pedido` is a
// copy, so the caller's request keeps its figures.
TResultadoDaQuitacao QuitarPeloValorRecebido(db::Connection &conexao, TPedidoDeQuitacao pedido, double recebido)
{
    ExigirTransacao(conexao);
    const TChaveQuitacao &c = pedido.Linha;
    ConferirTabela(c);
    const TLinha linha = LerLinha(conexao, c);
    if (!linha.Existe)
        throw ESituacaoMudou(QStringLiteral("%1 com número interno %2 não foi encontrado, favor refazer pesquisa").arg(NomeDaLinha(c)).arg(c.Chave));
    const TLinha documento = LerDocumento(conexao, c, linha);
    const double retido = RetencaoDaQuitacao(conexao, c, documento).Total();
    const double diferenca = Arredondar(recebido - (linha.Numero("VALOR") + pedido.Acrescimo - pedido.Desconto + pedido.Outros - retido));
    if (std::abs(diferenca) > kTolerancia)
        pedido.Outros = Arredondar(pedido.Outros + diferenca);
    return Quitar(conexao, pedido, &linha, &documento);
}

// Status, used advances and the reconciled bank entry are tested before the first deletion. Then
// the journal entry and the retention go, the row gets its former values back, and the bank entry
// is reduced or deleted last, when the row no longer points at it. A refusal halfway relies on the
// caller's rollback.
void EstornarQuitacao(db::Connection &conexao, const TChaveEstornoQuitacao &c, const QString &operador, const QString &autorizadorContabil)
{
    ExigirTransacao(conexao);
    ConferirTabela(c);
    const TLinha linha = LerLinha(conexao, c);
    if (!linha.Existe)
        throw ESituacaoMudou(QStringLiteral("%1 com número interno %2 não foi encontrado, favor refazer pesquisa").arg(NomeDaLinha(c)).arg(c.Chave));
    const QString naoQuitado = QStringLiteral("%1 com número interno %2 não está mais registrado como quitado, favor refazer pesquisa")
                                   .arg(NomeDaLinha(c))
                                   .arg(c.Chave);
    if (linha.Texto("SITPGTO").toUpper() != u"Q")
        throw ESituacaoMudou(naoQuitado);
    const TLinha documento = LerDocumento(conexao, c, linha);
    const QString tipo = documento.Texto("Tipo");
    if (!c.Vencimento() && (tipo.compare(u"Adiantamento", Qt::CaseInsensitive) == 0 || tipo.compare(u"Credito", Qt::CaseInsensitive) == 0)) {
        // An advance or credit named in an instalment's NUMADT cannot lose its payment while that
        // instalment uses it.
        const TLinha usos = Ler(conexao, QStringLiteral("select count(*) as N from %1VC where NUMADT = :K").arg(TabelaDoDocumento(c)), c.Chave);
        if (usos.Inteiro("N") > 0)
            throw EErro(QStringLiteral("Adiantamento nº interno %1 já foi utilizado").arg(c.Chave));
    }
    const int numlan = linha.Inteiro("NUMLANBCO");
    if (numlan > 0)
        RecusarLancamentoConciliado(conexao, numlan);

    TChavesDoLancamento chaves;
    const int numint = documento.Inteiro("NUMINT");
    if (c.Receber()) {
        chaves.Docrec = numint;
        chaves.Docrecvc = c.Vencimento() ? c.Chave : 0;
    } else {
        chaves.Docpag = numint;
        chaves.Docpagvc = c.Vencimento() ? c.Chave : 0;
    }
    // The date is that of the settlement being reversed, not today's, since it is that period
    // whose entry is removed.
    if (LerParametrosDaQuitacao(conexao).Contabilizar())
        RegistrarLancamentoEmPeriodoFechado(conexao, linha["DATAPGTO"].toDateTime().date(), autorizadorContabil, TabelaDoDocumento(c), numint, operador);
    ExcluirLancamentoContabil(conexao, QStringLiteral("Quitação"), chaves);
    // Only a settlement that retained the taxes itself wrote retention payables.
    if (!c.Receber() && documento.Tem("DocumentoRetentorTF") && documento.Inteiro("DocumentoRetentorTF") == numint)
        ExcluirDocumentosRetencao(conexao, numint);
    // A receivable's retention was taken by the one row of the document's whole value.
    if (c.Receber() && Positivo(RetencaoDeRecebimento(documento).Total())
        && std::abs(linha.Numero("VALOR") - documento.Numero("VALORLCTO")) <= kTolerancia)
        conexao.execute(QString::fromUtf8("update DOCREC set \"CSLLRetidaNaQuitação\" = null, \"COFINSRetidaNaQuitação\" = null, "
                                          "\"PISRetidoNaQuitação\" = null where NUMINT = :N"),
                        TParametros()(QStringLiteral("N"), numint).p);

    // What the row held before its settlement; a row settled before these were kept goes back
    // to pending with its settlement columns empty.
    const TLinha anterior = Ler(conexao, QStringLiteral("select * from QuitacaoAnterior where Tabela = '%1' and Chave = :K").arg(c.Tabela.toUpper()),
                                c.Chave);
    // Without a snapshot `anterior` gives invalid values, which become nulls below, and the status
    // falls back to P.
    TParametros p;
    p(QStringLiteral("K"), c.Chave);
    p(QStringLiteral("SITPGTO"), anterior.Existe && !anterior.Texto("SITPGTO").isEmpty() ? anterior.Texto("SITPGTO") : QStringLiteral("P"));
    for (const char *coluna : {"DATAPGTO", "VALORPAGO", "ACRESCIMO", "DESCONTO", "OUTROS", "CONTAEVACR", "CONTAEVDES", "CONTAEVOUT", "NUMLANBCO"})
        p(QString::fromLatin1(coluna), anterior[coluna]);
    QString extras;
    // For an instalment, or without a snapshot, these columns stay out of the update and keep what
    // they hold.
    if (!c.Vencimento() && anterior.Existe) {
        extras = QStringLiteral(", AutorizadorAcrescimos = :AUTORIZADOR, ACRESCIMOAAutorizar = :ACRAUT, DESCONTOAAutorizar = :DESAUT, "
                                "ResponsavelQuitacao = :RESPONSAVEL");
        p(QStringLiteral("AUTORIZADOR"), anterior["AutorizadorAcrescimos"])(QStringLiteral("ACRAUT"), anterior["ACRESCIMOAAutorizar"]);
        p(QStringLiteral("DESAUT"), anterior["DESCONTOAAutorizar"])(QStringLiteral("RESPONSAVEL"), anterior["ResponsavelQuitacao"]);
    }
    // The condition on Q guards against two reversals at the same moment: the later one changes 0
    // rows and throws, and the caller's rollback brings back what was deleted above.
    const int mudou = conexao.execute(QStringLiteral("update %1 set SITPGTO = :SITPGTO, DATAPGTO = :DATAPGTO, VALORPAGO = :VALORPAGO, "
                                                     "ACRESCIMO = :ACRESCIMO, DESCONTO = :DESCONTO, OUTROS = :OUTROS, CONTAEVACR = :CONTAEVACR, "
                                                     "CONTAEVDES = :CONTAEVDES, CONTAEVOUT = :CONTAEVOUT, NUMLANBCO = :NUMLANBCO%2 "
                                                     "where %3 = :K and SITPGTO = 'Q'")
                                          .arg(c.Tabela.toUpper(), extras, ColunaChave(c)),
                                      p.p);
    if (mudou != 1)
        throw ESituacaoMudou(naoQuitado);
    conexao.execute(QStringLiteral("delete from QuitacaoAnterior where Tabela = :TABELA and Chave = :K"),
                    TParametros()(QStringLiteral("TABELA"), c.Tabela.toUpper())(QStringLiteral("K"), c.Chave).p);

    if (numlan > 0) {
        // Counted after the row got its old NUMLANBCO back, so its own link to the entry is not
        // counted as another's. Example: when an entry of 300 is shared by rows of 100 and 200,
        // reversing the first takes 100 off it. The amount comes from `linha`, read before the row
        // was cleared.
        const TLinha outros = Ler(conexao, QStringLiteral("select (select count(*) from DOCPAG where NUMLANBCO = :K) + "
                                                          "(select count(*) from DOCPAGVC where NUMLANBCO = :K) + "
                                                          "(select count(*) from DOCREC where NUMLANBCO = :K) + "
                                                          "(select count(*) from DOCRECVC where NUMLANBCO = :K) as N"),
                                  numlan);
        // The entry may already be gone from DIARIO, and then there is nothing to reduce or
        // delete.
        const TLinha entrada = Ler(conexao, QStringLiteral("select NUMLAN from DIARIO where NUMLAN = :K"), numlan);
        if (entrada.Existe) {
            // An entry other rows still point at only gives back this row's part.
            if (outros.Inteiro("N") > 0)
                SomarAoLancamentoBancario(conexao, numlan, -linha.Numero("VALORPAGO"));
            else
                ExcluirLancamentoBancario(conexao, numlan);
        }
    }
}

// Makes room for a partial settlement: the row keeps `novo`, a new pending instalment takes the
// rest, and its Id is returned. Splitting 1000 with `novo` 400 leaves the row at 400 and creates
// an instalment of 600. Nothing is settled here; the row kept at 400 is still pending.
int DividirParaQuitacaoParcial(db::Connection &conexao, const TChaveQuitacao &c, double novo)
{
    ExigirTransacao(conexao);
    ConferirTabela(c);
    const TLinha linha = LerLinha(conexao, c);
    if (!linha.Existe || !Pendente(linha["SITPGTO"]))
        throw ESituacaoMudou(QStringLiteral("Documento não está mais pendente, portanto não pode ser quitado, é recomendável executar nova pesquisa"));
    const double valor = linha.Numero("VALOR");
    novo = Arredondar(novo);
    // Both parts are rounded before the test, so 0.004 or 999.996 out of 1000 is refused, and the
    // two parts add up to the old value.
    const double resto = Arredondar(valor - novo);
    if (!Positivo(novo) || !Positivo(resto))
        throw EErro(QStringLiteral("O valor a ser quitado tem que ser menor que o valor do documento e maior que zero"));
    if (!c.Vencimento() && !linha["FATURA"].isNull())
        throw EErro(QStringLiteral("Destinos de fatura não podem ser quitados parcialmente. Para dividir um destino de fatura use a rotina de "
                                   "renegociação de faturas."));
    const QString tabela = c.Tabela.toUpper();
    const int mudou = conexao.execute(QStringLiteral("update %1 set VALOR = :V where %2 = :K and %3").arg(tabela, ColunaChave(c), QString::fromLatin1(kPendente)),
                                      TParametros()(QStringLiteral("V"), novo)(QStringLiteral("K"), c.Chave).p);
    if (mudou != 1)
        throw ESituacaoMudou(QStringLiteral("Documento não está mais pendente, portanto não pode ser quitado, é recomendável executar nova pesquisa"));

    // The remainder goes to the instalment table also when a whole document is split, and refers
    // to that document by NUMINT.
    const QString tabelaVc = TabelaDoDocumento(c) + QStringLiteral("VC");
    db::Dataset nova(QStringLiteral("qryParcialVc"));
    nova.setConnection(&conexao);
    nova.setSql(QStringLiteral("select * from %1 where Id is null").arg(tabelaVc));
    nova.open();
    nova.append();
    if (c.Vencimento()) {
        // The remainder copies the instalment, except its number and what a settlement writes.
        static const QStringList fora{QStringLiteral("ID"), QStringLiteral("VALOR"), QStringLiteral("SITPGTO"), QStringLiteral("DATAPGTO"),
                                      QStringLiteral("VALORPAGO"), QStringLiteral("ACRESCIMO"), QStringLiteral("DESCONTO"), QStringLiteral("OUTROS"),
                                      QStringLiteral("CONTAEVACR"), QStringLiteral("CONTAEVDES"), QStringLiteral("CONTAEVOUT"), QStringLiteral("NUMLANBCO")};
        // Columns are copied by name, so a column added to the table later is carried along unless
        // it is listed in `fora`.
        for (int i = 0; i < nova.fieldCount(); ++i) {
            const QString nome = nova.field(i).fieldName();
            if (!fora.contains(nome.toUpper()) && linha.Tem(nome.toLatin1().constData()))
                nova.field(i).setValue(linha[nome.toLatin1().constData()]);
        }
    } else {
        // From a whole document only its number, due date and document identification are carried
        // over; NUMDOC is left unset when it is not above 0.
        nova.fieldByName(QStringLiteral("NUMINT")).setValue(c.Chave);
        nova.fieldByName(QStringLiteral("DATAVENC")).setValue(linha["DATAVENC"]);
        nova.fieldByName(QStringLiteral("CODDOC")).setValue(linha["CODDOC"]);
        nova.fieldByName(QStringLiteral("SERDOC")).setValue(linha["SERDOC"]);
        if (linha.Inteiro("NUMDOC") > 0)
            nova.fieldByName(QStringLiteral("NUMDOC")).setValue(linha["NUMDOC"]);
    }
    nova.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("P"));
    nova.fieldByName(QStringLiteral("VALOR")).setValue(resto);
    nova.post();
    int id = nova.lastIdentity().toInt();
    if (id < 1)
        id = nova.fieldByName(QStringLiteral("Id")).value().toInt();
    return id;
}

namespace {

// The payee of an automatic settlement's bank entry.
QString FavorecidoAutomatico(db::Connection &conexao, const TChaveQuitacao &c, const TLinha &linha, const TLinha &documento,
                             bool historicoDaParcela)
{
    // A payable instalment's own history can serve as payee when the run asks for it. It is cut to
    // 60 characters, like the name below.
    if (historicoDaParcela && !c.Receber() && c.Vencimento() && !linha.Texto("HISTORICO").isEmpty())
        return linha.Texto("HISTORICO").left(60);
    QVariant parte = documento[c.Receber() ? "CLIENTE" : "FORNECEDOR"];
    // a discount document without a party names the receivable it discounted
    if ((parte.isNull() || parte.toInt() == 0) && documento.Texto("Tipo") == u"Desconto" && !documento["NUMDESC"].isNull())
        parte = Ler(conexao, QStringLiteral("select CLIENTE from DOCREC where NUMINT = :K"), documento["NUMDESC"])["CLIENTE"];
    if (!parte.isNull()) {
        const TLinha cadastro = Ler(conexao, QStringLiteral("select NOMECAD from CADASTRO where NUMCAD = :K"), parte);
        if (cadastro.Existe && !cadastro.Texto("NOMECAD").isEmpty())
            return cadastro.Texto("NOMECAD").left(60);
    }
    // Reached when there is no party, the party is not on file or its name is blank, so the entry
    // still gets a payee.
    return QStringLiteral("Indefinido");
}

}

// Settles a list of rows, each in a transaction of its own, so rows already committed stay settled
// if a later one fails or the run is stopped. `continuar` is asked before each row with its
// position, from 0, and the count; a false answer ends the run.
TResultadoAutomatico QuitarAutomaticamente(db::Connection &conexao, const TPedidoDeQuitacaoAutomatica &run, const std::function<bool(int, int)> &continuar)
{
    TResultadoAutomatico r;
    // Has to live for the whole loop: while it does, Ler reuses its datasets, the settings are
    // read once and the engine's parameters are not reopened for each row.
    const TExecucaoDeQuitacoes execucao(conexao);
    const TParametrosDaQuitacao par = LerParametrosDaQuitacao(conexao);
    const bool comLancamento = par.LancamentoBancario() && !run.CodigoDocumentoBancario.trimmed().isEmpty();
    const int total = int(run.Linhas.size());
    for (int i = 0; i < total; ++i) {
        if (continuar && !continuar(i, total)) {
            r.Cancelado = true;
            break;
        }
        const TChaveQuitacao &c = run.Linhas[size_t(i)];
        db::TransactionGuard transacao(conexao);
        try {
            const TLinha linha = LerLinha(conexao, c);
            // A row settled since the search is skipped and noted; it is not an error, and the run
            // goes on.
            if (!linha.Existe || !Pendente(linha["SITPGTO"])) {
                r.HouveNaoPendente = true;
                continue;
            }
            const TLinha documento = LerDocumento(conexao, c, linha);
            TPedidoDeQuitacao pedido;
            pedido.Linha = c;
            pedido.Operador = run.Operador;
            pedido.AutorizadorContabil = run.AutorizadorContabil;
            pedido.Contabilizar = run.Contabilizar;
            pedido.Revisao = run.Revisao;
            // The run's account goes before the document's own. 0 means that neither is known,
            // which is an error further down if a bank entry is due and no shared one exists yet.
            pedido.ContaBancaria = run.Conta > 0 ? run.Conta : ContaDoDocumento(documento);
            const QDate base = run.DataUnica.isValid() ? run.DataUnica : linha["DATAVENC"].toDateTime().date();
            // The base is the run's single date or the row's due date. The account's release days
            // are added for a receivable; passing account 0 for a payable leaves the date as it
            // is.
            pedido.Data = ObterDataQuitacao(conexao, base, c.Receber() ? pedido.ContaBancaria : 0);
            pedido.GerarLancamentoBancario = comLancamento;
            pedido.CodigoDocumentoBancario = run.CodigoDocumentoBancario;
            if (comLancamento && !run.LancamentoUnico)
                pedido.Favorecido = FavorecidoAutomatico(conexao, c, linha, documento, run.HistoricoComoFavorecido);
            if (comLancamento && pedido.ContaBancaria <= 0 && !(run.LancamentoUnico && r.LancamentoUnico > 0))
                throw EErro(QStringLiteral("Conta ficou indefinida para o documento número %1").arg(documento.Inteiro("NUMINT")));
            // Once a row has created the shared entry, its number is passed along and Quitar adds
            // to it instead of creating another.
            if (run.LancamentoUnico && r.LancamentoUnico > 0)
                pedido.LancamentoCompartilhado = r.LancamentoUnico;
            const TResultadoDaQuitacao q = Quitar(conexao, pedido, &linha, &documento);
            // The counters follow the commit, so they describe rows that are really settled.
            transacao.commit();
            ++r.Quitados;
            r.ValorTotal += q.ValorPago;
            // A new entry is counted once. In shared mode the row that creates it finds
            // LancamentoUnico at 0 and counts; later rows bring the same number and do not. In
            // separate mode it stays 0, so each entry counts.
            if (q.Lancamento > 0 && q.Lancamento != r.LancamentoUnico)
                ++r.Lancamentos;
            if (run.LancamentoUnico && r.LancamentoUnico == 0)
                r.LancamentoUnico = q.Lancamento;
        } catch (const ESituacaoMudou &) {
            // The specific types are caught before std::exception and let the run go on; the
            // general handler ends it and keeps the message.
            transacao.rollback();
            r.HouveNaoPendente = true;
        } catch (const ENaoAutorizado &) {
            // Its authorisation was withdrawn since the search listed it.
            transacao.rollback();
            ++r.NaoAutorizados;
        } catch (const std::exception &e) {
            transacao.rollback();
            r.Erro = MensagemDaExcecao(e);
            break;
        }
    }
    return r;
}

// Settles several rows in the caller's transaction under one bank entry. In contrast to the
// automatic run, an exception from one request leaves the function at once, and the caller has to
// roll back the lot. The result carries the shared entry's number and the sum paid, not the
// journal entries.
TResultadoDaQuitacao QuitarComLancamentoUnico(db::Connection &conexao, std::vector<TPedidoDeQuitacao> pedidos)
{
    ExigirTransacao(conexao);
    TResultadoDaQuitacao total;
    // one transaction, one run: the plan and the accounts read once for all the rows' entries
    ctb::TLoteDeLancamentos lote;
    for (TPedidoDeQuitacao &pedido : pedidos) {
        // 0 for the first request, which lets it create the entry; afterwards the number it
        // returned. If a request creates none, the next one gets 0 again and may create it.
        pedido.LancamentoCompartilhado = total.Lancamento;
        const TResultadoDaQuitacao r = QuitarDocumento(conexao, pedido);
        if (total.Lancamento == 0)
            total.Lancamento = r.Lancamento;
        total.ValorPago += r.ValorPago;
    }
    return total;
}

// Installs the lookup GerarDocumentoRetencao uses for forecasts. Settlements made before this
// call, or after passing an empty function, write their cost-centre rows without a forecast
// number.
void DefinirPrevisaoDoMes(TPrevisaoDoMes localizar) { PrevisaoDoMes() = std::move(localizar); }
