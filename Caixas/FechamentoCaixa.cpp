/*
 * Closes a cash desk and undoes its last closing. A closing reads the open entries up to a day,
 * splits them into expenses and transfers, saves the expenses as a settled payable through a
 * hidden document editor, posts the transfers as a pair of bank entries, marks the entries,
 * records the closing and moves the desk to its new date and balance. These writes share one
 * transaction whose commit is the last step. The payable's number ties entries, closing row and
 * document together, and the reversal starts from it.
 */
#include "Caixas/FechamentoCaixa.h"

#include "Repositorio/core/Excecoes.h"
#include "banking/movimento/LancamentoBancario.h"
#include "Caixas/SqlDoCaixa_p.h"
#include "Repositorio/core/ModuloDados.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"
#include "Sf/gravacao/ExclusaoDoDocumento.h"
#include "Sf/gravacao/TransferenciaAutomatica.h"
#include "platform/db/Field.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Transaction.h"
#include "Sf/editor/ConjuntosAbertos.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>
#include <algorithm>
#include <memory>
#include <vector>

namespace caixas {

namespace {

// Rounds to two decimals, halves away from zero: 10.126 gives 10.13. Sums of doubles pass through
// here before they are saved or compared, since 0.1 + 0.2 is not exactly 0.3.
double EmCentavos(double v) { return std::round(v * 100.0) / 100.0; }

// Blank or space-only text becomes a null variant, so the column is written as null and not as an
// empty string; other text is trimmed.
QVariant NuloSeVazio(const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

// One open entry of the desk. Valor carries no sign: the direction comes from Tipo, and for debits
// Situacao decides which total of the closing the value joins.
struct Lancamento {
    int Id = 0;
    QDate Data;
    double Valor = 0; // as typed, positive
    // First letters of the columns, null when blank. Tipo 'C' adds to the balance and anything
    // else subtracts; a 'D' goes to the payable with Situacao 'Q' and to the bank transfer with
    // 'T'.
    QChar Tipo, Situacao;
    QString Categoria, CentroCusto;
    int Obra = 0;
    // A single entry with false here stops the whole closing.
    bool Conferido = false;
};

// The desk as read at one moment. Its balance and date serve as the opening figures of the closing
// and, by default, as the values MoverCaixa expects to find still stored.
struct Desk {
    QString Nome;
    int Responsavel = 0;
    double Saldo = 0;
    // Kept as a variant because it can be null; MoverCaixa then has to compare with "is null".
    QVariant Data;
    // Account that receives the transfers, 0 when none is set.
    int ContaTrf = 0;
    // Account that belongs to the desk itself, 0 when none points to it.
    int Conta = 0;
};

// Throws when the desk does not exist, so callers can use the result without a check.
Desk LerCaixa(db::Connection &c, int idCaixa)
{
    auto d = Consulta(c, QStringLiteral("select Nome, \"Responsável\", coalesce(Saldo, 0) as Saldo, Data, coalesce(ContaTrf, 0) as ContaTrf "
                                        "from Caixa where idCaixa = :C"),
                      {idCaixa});
    if (d->isEmpty())
        throw EErro(QStringLiteral("Caixa %1 não encontrado").arg(idCaixa));
    Desk k;
    k.Nome = d->fieldByName(QStringLiteral("Nome")).asString().trimmed();
    k.Responsavel = d->fieldByName(QStringLiteral("Responsável")).value().toInt();
    k.Saldo = d->fieldByName(QStringLiteral("Saldo")).asFloat();
    k.Data = d->fieldByName(QStringLiteral("Data")).value();
    k.ContaTrf = d->fieldByName(QStringLiteral("ContaTrf")).value().toInt();
    // The link is stored on the account's side: the account names its desk, so it takes a second
    // query, and a desk without account is accepted here.
    auto conta = Consulta(c, QStringLiteral("select CODCONTA from CONTA where Caixa = :C"), {idCaixa});
    k.Conta = conta->isEmpty() ? 0 : conta->field(0).value().toInt();
    return k;
}

// Reduces a status column to its first letter, trimmed and in upper case, so that "Quitado" and
// "q" both compare as 'Q'. A null or blank column gives a null QChar, which equals none of the
// letters tested.
QChar Letra(const db::Dataset &d, const char *coluna)
{
    const QString t = d.fieldByName(QString::fromUtf8(coluna)).asString().trimmed().toUpper();
    return t.isEmpty() ? QChar() : t.at(0);
}

// Entries not yet billed, up to and including the day given, oldest first. FecharCaixa relies on
// that order: the last element gives the closing date and the first one the document's Obra.
std::vector<Lancamento> LancamentosAbertos(db::Connection &c, int idCaixa, const QDate &ate)
{
    // The limit is the start of the next day, exclusive, because Data may hold a time: for the
    // 10th, an entry of 18:30 on the 10th is in and one of 00:00 on the 11th is out. The updates
    // in FecharCaixa repeat this condition, and the two must change together or the entries marked
    // would differ from those summed.
    auto d = Consulta(c,
                      QStringLiteral("select idCaixaDocs, Data, coalesce(Valor, 0) as Valor, Tipo, \"Situação\", Categoria, "
                                     "\"Centro de custo\", coalesce(Obra, 0) as Obra, Conferido from CaixaDocs "
                                     "where idCaixa = :C and Pgto is null and Data < :Ate order by Data, idCaixaDocs"),
                      {idCaixa, ate.addDays(1).startOfDay()});
    std::vector<Lancamento> out;
    for (d->first(); !d->eof(); d->next()) {
        Lancamento l;
        l.Id = d->fieldByName(QStringLiteral("idCaixaDocs")).value().toInt();
        l.Data = d->fieldByName(QStringLiteral("Data")).value().toDateTime().date();
        l.Valor = d->fieldByName(QStringLiteral("Valor")).asFloat();
        l.Tipo = Letra(*d, "Tipo");
        l.Situacao = Letra(*d, "Situação");
        l.Categoria = d->fieldByName(QStringLiteral("Categoria")).asString().trimmed();
        l.CentroCusto = d->fieldByName(QStringLiteral("Centro de custo")).asString().trimmed();
        l.Obra = d->fieldByName(QStringLiteral("Obra")).value().toInt();
        l.Conferido = Letra(*d, "Conferido") == u'S';
        out.push_back(l);
    }
    return out;
}

// A running total for one line of the payable. The cost-centre lines use all four fields; the
// category lines leave CentroCusto and Obra empty.
struct Linha {
    QString Categoria, CentroCusto;
    double Valor = 0;
    int Obra = 0;
};

constexpr const char *ErroDoEditor = "Erro ao criar componente de inclusão de conta a pagar";

// A payable editor not shown, inside the caller's transaction, asking nothing.
std::unique_ptr<TEdicaoDocFinanceiro> EditorDoPagar(db::Connection &c, int modo)
{
    // the editor works on the data module's company connection: the closing's transaction must be that one
    if (!ModuloDados || &c != &ModuloDados->Empresa)
        throw EErro(QString::fromUtf8(ErroDoEditor));
    // Mode 1 is used here for a new document and mode 2 for one looked up by its key.
    auto e = std::make_unique<TEdicaoDocFinanceiro>(nullptr, 0, modo, QStringLiteral("DOCPAG"));
    if (e->NaoInicializado())
        throw EErro(QString::fromUtf8(ErroDoEditor));
    e->EmTransacaoExterna = true;
    e->Estado.GeracaoAutomatica = true;
    e->Interativo = false;
    return e;
}

// Sets a column only when the dataset has it; an absent column is skipped without an error, so a
// misspelt name would go unnoticed.
void Por(db::Dataset &d, const char *coluna, const QVariant &v)
{
    if (db::Field *f = d.findField(QString::fromUtf8(coluna)))
        f->setValue(v);
}

// Accepts null, because an editor may not have the dataset asked for.
void Esvaziar(db::Dataset *d)
{
    if (d)
        sf::RemoverTodasAsLinhas(*d);
}

// The payable typed into the document editor as an operator would, so that its instalment,
// settlement, bank entry, accounting lines and period check are the editor's own.
int GravarPagarPeloEditor(db::Connection &c, const Desk &k, const TResultadoFechamento &r, const TPropostaFatura &proposta, int fornecedor,
                          const QString &historico, int obra, const std::vector<Linha> &centros)
{
    // Two saves with two editors: the first enters the document as pending, the second finds it by
    // key and settles it. Returns the document's number, or throws if either save did not reach
    // the database.
    auto e = EditorDoPagar(c, 1);
    e->AbrirNovoregistro();
    db::Dataset &m = e->TabelaEdicao;
    if (!m.isEditing())
        m.edit();
    const QDateTime quando = r.Data.startOfDay();
    Por(m, "TIPO", QStringLiteral("Comum"));
    // Without a number in the proposal the field keeps whatever the new record already holds.
    if (proposta.NumeroDocumento > 0)
        Por(m, "NUMDOC", proposta.NumeroDocumento);
    Por(m, "DATAEMI", quando);
    // The total may be zero, when the closing has only credits or transfers. The document is saved
    // all the same, because its number is what marks the entries as closed.
    Por(m, "VALORLCTO", r.Despesas);
    Por(m, "VALOR", r.Despesas);
    Por(m, "DATAVENC", quando);
    Por(m, "HISTORICO", historico.left(100));
    if (fornecedor > 0)
        Por(m, "FORNECEDOR", fornecedor);
    Por(m, "LOCAL", NuloSeVazio(proposta.Local));
    Por(m, "CODCONTA", k.Conta > 0 ? QVariant(QString::number(k.Conta)) : QVariant());
    if (obra > 0)
        Por(m, "Obra", obra);
    Por(m, "SITPGTO", QStringLiteral("P"));

    db::Dataset *cc = e->Conjunto(QStringLiteral("qryDocpagcc"));
    db::Dataset *ev = e->Conjunto(QStringLiteral("qryDocpagev"));
    // Lines already present in the new record go first, so that only the closing's own lines add
    // up to the total.
    Esvaziar(cc);
    Esvaziar(ev);
    std::vector<Linha> categorias;
    // Writes the cost-centre lines and sums them by category in one pass. Lines A/X 10, A/Y 5 and
    // B/X 7 give three cost-centre lines and two category lines, A 15 and B 7.
    for (const Linha &l : centros) {
        auto x = std::find_if(categorias.begin(), categorias.end(), [&](const Linha &y) { return y.Categoria == l.Categoria; });
        if (x == categorias.end())
            x = categorias.insert(categorias.end(), Linha{l.Categoria, {}, 0, 0});
        x->Valor += l.Valor;
        // Tested after the sum, so the category totals stay complete even without a cost-centre
        // dataset.
        if (!cc)
            continue;
        cc->append();
        Por(*cc, "CONTAEV", NuloSeVazio(l.Categoria));
        Por(*cc, "CONTACC", NuloSeVazio(l.CentroCusto));
        Por(*cc, "VALOR", EmCentavos(l.Valor));
        if (l.Obra > 0)
            Por(*cc, "Obra", l.Obra);
        cc->post();
    }
    for (const Linha &l : categorias) {
        if (!ev)
            break;
        ev->append();
        Por(*ev, "CONTAEV", NuloSeVazio(l.Categoria));
        Por(*ev, "VALOR", EmCentavos(l.Valor));
        ev->post();
    }
    int numint = 0;
    sf::GravarEmTransacaoUnica(*e, &numint);
    // When the save hands back no number, the record itself is asked for it.
    if (numint < 1)
        numint = m.fieldByName(QStringLiteral("NUMINT")).value().toInt();
    // a save ended without a message was given up by the operator (an authoriser refused)
    if (numint < 1 || Consulta(c, QStringLiteral("select NUMINT from DOCPAG where NUMINT = :N"), {numint})->isEmpty())
        throw EAbort();

    // settled as a second save, as the operator settles a document entered: the editor builds
    // the settlement entry beside the provision it already holds
    auto q = EditorDoPagar(c, 2);
    q->DefinirTextoDaChave(QString::number(numint));
    q->BuscarRegistroDaChave();
    db::Dataset &d = q->TabelaEdicao;
    // The lookup must have landed on the document just saved; settling another row would pay the
    // wrong document.
    if (!d.isActive() || d.isEmpty() || d.fieldByName(QStringLiteral("NUMINT")).value().toInt() != numint)
        throw EErro(QString::fromUtf8(ErroDoEditor));
    if (!d.isEditing())
        d.edit();
    Por(d, "SITPGTO", QStringLiteral("Q"));
    Por(d, "DATAPGTO", quando);
    // the settlement's bank document, on the bank entry the editor keeps for it
    if (db::Dataset *diario = q->Conjunto(QStringLiteral("qryDiario"))) {
        if (!diario->isActive())
            diario->open();
        // Reuses the bank entry if there is one, so the document code does not create a second.
        if (diario->isEmpty())
            diario->append();
        else
            diario->edit();
        Por(*diario, "CODDOC", NuloSeVazio(proposta.Documento));
    }
    // the editor builds an entry only on the header its lines show: the settlement's is shown
    // empty, the provision's saved lines staying in the database
    db::Dataset *cabecalhos = q->Conjunto(QStringLiteral("qryLcba2hdr"));
    if (cabecalhos && !cabecalhos->isActive())
        cabecalhos->open();
    // The header is added only with accounting integration on and when no "Quitação" header exists
    // yet, so it is not duplicated.
    if (cabecalhos && q->IntegracaoContabil && !cabecalhos->locate(QStringLiteral("Tipo"), QString::fromUtf8("Quitação"))) {
        cabecalhos->append();
        cabecalhos->fieldByName(QStringLiteral("Tipo")).setValue(QString::fromUtf8("Quitação"));
        cabecalhos->post();
    }
    int chave = numint;
    sf::GravarEmTransacaoUnica(*q, &chave);
    // Success is judged by the stored row and not by the save call: unless the document now reads
    // 'Q', the closing is abandoned before its commit.
    auto gravado = Consulta(c, QStringLiteral("select SITPGTO from DOCPAG where NUMINT = :N"), {numint});
    if (gravado->isEmpty() || Letra(*gravado, "SITPGTO") != u'Q')
        throw EAbort();
    return numint;
}

// The closing's payable unsettled by the editor, which undoes its settlement, then deleted with
// the editor's own refusals.
void ExcluirPagarPeloEditor(db::Connection &c, int numint)
{
    // A settled document takes two steps, first back to pending with a save, then the deletion; a
    // pending one goes straight to the deletion.
    auto e = EditorDoPagar(c, 2);
    e->DefinirTextoDaChave(QString::number(numint));
    e->BuscarRegistroDaChave();
    db::Dataset &m = e->TabelaEdicao;
    if (!m.isActive() || m.isEmpty() || m.fieldByName(QStringLiteral("NUMINT")).value().toInt() != numint)
        throw EErro(QStringLiteral("Documento %1 não encontrado").arg(numint));
    // 'T' gets its own message, and a letter other than 'Q' or 'P' is refused before anything is
    // changed.
    const QChar situacao = Letra(m, "SITPGTO");
    if (situacao == u'T')
        throw EErro(QStringLiteral("Documento gerado pelo caixa foi faturado e está com situação de transferido"));
    if (situacao != u'Q' && situacao != u'P')
        throw EErro(QStringLiteral("Documento está com situação de quitação inválida"));
    if (situacao == u'Q') {
        if (!m.isEditing())
            m.edit();
        m.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("P"));
        // a pending document has no settlement entry: the editor keeps typed lines, so they go here
        db::Dataset *cabecalhos = e->Conjunto(QStringLiteral("qryLcba2hdr"));
        if (cabecalhos && !cabecalhos->isActive())
            cabecalhos->open();
        // The locate makes the settlement's header the current one; its lines are emptied before
        // the header itself is removed.
        if (cabecalhos && cabecalhos->locate(QStringLiteral("Tipo"), QString::fromUtf8("Quitação"))) {
            Esvaziar(e->Conjunto(QStringLiteral("qryLcba2")));
            cabecalhos->remove();
        }
        int chave = numint;
        sf::GravarEmTransacaoUnica(*e, &chave);
    }
    // Asked after the unsettling, so the refusal is judged on the document as pending. An empty
    // text means it may be deleted.
    if (const QString recusa = sf::RecusaDaExclusao(*e); !recusa.isEmpty())
        throw EErro(recusa);
    if (!sf::ExcluirDocumento(*e))
        throw EAbort();
}

// The desk moves on only from the date and balance this work read: another user's closing,
// reversal or edit in between changes no row here, and the whole work is given up.
void MoverCaixa(db::Connection &c, int idCaixa, const QVariant &dataLida, double saldoLido, const QVariant &data, const QVariant &saldo)
{
    // In SQL "Data = null" is never true, so a desk without a date needs its own condition.
    const bool semData = dataLida.isNull() || !dataLida.isValid();
    QVariantList valores{data, saldo, idCaixa, EmCentavos(saldoLido)};
    // The values follow the order of the markers in the statement; the date read is added only
    // when the statement contains :DL.
    if (!semData)
        valores << dataLida;
    // The balance matches within half a cent, as an exact comparison of floating values could fail
    // for equal amounts: 100.10 read against 100.1000001 stored passes, against 100.11 it does
    // not.
    const int linhas = Executar(c,
                                QStringLiteral("update Caixa set Data = :D, Saldo = :S where idCaixa = :C "
                                               "and abs(coalesce(Saldo, 0) - :SL) < 0.005 and %1")
                                    .arg(semData ? QStringLiteral("Data is null") : QStringLiteral("Data = :DL")),
                                valores);
    if (linhas != 1)
        throw EErro(QStringLiteral("O caixa %1 foi alterado por outro usuário desde que foi lido. Liste os lançamentos novamente.")
                        .arg(idCaixa));
}

}

// Builds the default text, such as "Faturamento do caixa 3 de Fulano (Loja)". The first word
// becomes "Fechamento" when the expenses are zero, and without a supplier the desk's responsible
// person is named.
QString HistoricoDoFechamento(db::Connection &conexao, int idCaixa, double despesas, int fornecedor)
{
    const Desk k = LerCaixa(conexao, idCaixa);
    if (fornecedor <= 0)
        fornecedor = k.Responsavel;
    auto nome = Consulta(conexao, QStringLiteral("select NOMECAD from CADASTRO where NUMCAD = :N"), {fornecedor});
    // The two names go in with one arg call, so a percent sign followed by a digit in the first
    // name is not taken as the place of the second.
    return QStringLiteral("%1 do caixa %2 de %3 (%4)")
        .arg(std::fabs(despesas) > 0.0000004 ? QStringLiteral("Faturamento") : QStringLiteral("Fechamento"))
        .arg(idCaixa)
        .arg(nome->isEmpty() ? QString() : nome->field(0).asString().trimmed(), k.Nome);
}

// Order matters: the payable and the transfer must exist before the entries can be marked with
// their numbers, and the desk moves last. An exception at any step leaves before the commit.
TResultadoFechamento FecharCaixa(db::Connection &conexao, int idCaixa, const QDate &dataLote, const TPropostaFatura &proposta)
{
    if (!dataLote.isValid())
        throw EErro(QStringLiteral("Data de fechamento deve ser definida"));
    // read inside the transaction, so that what is billed is what is marked
    db::TransactionGuard transacao(conexao);
    const std::vector<Lancamento> lancamentos = LancamentosAbertos(conexao, idCaixa, dataLote);
    if (lancamentos.empty())
        throw EErro(QStringLiteral("Nenhum lançamento foi listado para fechamento"));
    // The query returns nothing later than the lot date, so this leaves only one possibility: the
    // lot date equals the last entry's date. With the last entry on the 12th, closing on the 15th
    // is refused.
    if (dataLote > lancamentos.back().Data)
        throw EErro(QStringLiteral("Data de fechamento não pode ser maior que a data do último lançamento listado"));
    const Desk k = LerCaixa(conexao, idCaixa);

    TResultadoFechamento r;
    r.Saldo = k.Saldo;
    // one cost-centre line per category and cost centre; the editor's category lines follow them
    std::vector<Linha> centros;
    for (const Lancamento &l : lancamentos) {
        if (!l.Conferido)
            throw EErro(QStringLiteral("O lançamento nº %1 não está conferido, caixa não pode ser fechado").arg(l.Id));
        // From a balance of 100, a credit of 50, an expense of 30 and a transfer of 20 end at 100,
        // with Despesas 30 and Transferencias 20.
        r.Saldo += l.Tipo == u'C' ? l.Valor : -l.Valor;
        // Entries come in date order, so the last pass leaves the latest date.
        r.Data = l.Data;
        if (l.Tipo != u'D')
            continue;
        if (l.Situacao == u'T') {
            r.Transferencias += l.Valor;
            continue;
        }
        // A debit that is neither 'T' nor 'Q' has already lowered the balance but joins no total;
        // it is still marked as closed below.
        if (l.Situacao != u'Q')
            continue;
        r.Despesas += l.Valor;
        auto cc = std::find_if(centros.begin(), centros.end(),
                               [&](const Linha &x) { return x.Categoria == l.Categoria && x.CentroCusto == l.CentroCusto; });
        if (cc == centros.end())
            cc = centros.insert(centros.end(), Linha{l.Categoria, l.CentroCusto, 0, 0});
        cc->Valor += l.Valor;
        // When entries of one group name different values, the last one above zero stays on the
        // line.
        if (l.Obra > 0)
            cc->Obra = l.Obra;
    }
    // Rounded once after the sums, so that the drift of many additions does not reach the
    // document, the bank or the desk.
    r.Despesas = EmCentavos(r.Despesas);
    r.Transferencias = EmCentavos(r.Transferencias);
    r.Saldo = EmCentavos(r.Saldo);
    const int fornecedor = proposta.Fornecedor > 0 ? proposta.Fornecedor : k.Responsavel;
    const QString historico =
        proposta.Historico.trimmed().isEmpty() ? HistoricoDoFechamento(conexao, idCaixa, r.Despesas, fornecedor) : proposta.Historico.trimmed();
    const QDateTime quando = r.Data.startOfDay();

    r.Pgto = GravarPagarPeloEditor(conexao, k, r, proposta, fornecedor, historico, lancamentos.front().Obra, centros);

    if (r.Transferencias > 0) {
        // Checked only when there is something to transfer; a desk without this account can still
        // close its expenses.
        if (k.ContaTrf <= 0)
            throw EErro(QStringLiteral("O caixa %1 não tem conta para transferência").arg(idCaixa));
        TDadosLancamentoBancario b;
        // One structure serves both sides: 'S' on the desk's account, then 'E' on the transfer
        // account with the same date, value and text.
        b.Data = r.Data;
        b.Conta = k.Conta;
        b.CodigoDocumento = proposta.Documento;
        b.DebitoCredito = QStringLiteral("S");
        b.Valor = r.Transferencias;
        b.Historico = historico;
        r.Lcto = GravarLancamentoBancario(conexao, b);
        b.Conta = k.ContaTrf;
        b.DebitoCredito = QStringLiteral("E");
        const int destino = GravarLancamentoBancario(conexao, b);
        Executar(conexao, QStringLiteral("update DIARIO set TRANSF = 'S' where NUMLAN = :N"), {r.Lcto});
        // NUMLANORI on the receiving entry points to the outgoing one. The reversal has only the
        // outgoing number in the closing row and finds the other through this link.
        Executar(conexao, QStringLiteral("update DIARIO set TRANSF = 'N', NUMLANORI = :O where NUMLAN = :N"), {r.Lcto, destino});
    }

    // the entries read above, marked in two statements inside the same transaction
    const QVariant ate = dataLote.addDays(1).startOfDay();
    // Must run before the next update: that one fills Pgto, after which "Pgto is null" would no
    // longer find the transfers.
    if (r.Lcto > 0)
        Executar(conexao,
                 QStringLiteral("update CaixaDocs set Lcto = :L where idCaixa = :C and Pgto is null and Data < :Ate and Tipo = 'D' "
                                "and \"Situação\" = 'T'"),
                 {r.Lcto, idCaixa, ate});
    Executar(conexao, QStringLiteral("update CaixaDocs set Conferido = 'S', Pgto = :P where idCaixa = :C and Pgto is null and Data < :Ate"),
             {r.Pgto, idCaixa, ate});
    // The previous date and balance are kept beside the new ones, since the reversal restores the
    // desk from this row.
    Executar(conexao,
             QStringLiteral("insert into CaixaFechamento (idCaixa, DataAnterior, SaldoAnterior, Data, Saldo, Pgto, Lcto, Hora) "
                            "values (:C, :DA, :SA, :D, :S, :P, :L, :H)"),
             {idCaixa, k.Data, k.Saldo, quando, r.Saldo, r.Pgto, r.Lcto > 0 ? QVariant(r.Lcto) : QVariant(),
              QDateTime::currentDateTime()});
    // If the proposal carries the date and balance seen when the entries were listed, those are
    // compared, which also catches a change made between the listing and this call; otherwise the
    // values read above are used.
    MoverCaixa(conexao, idCaixa, proposta.DataLida.value_or(k.Data), proposta.SaldoLido.value_or(k.Saldo), quando, r.Saldo);
    transacao.commit();
    return r;
}

// The highest key is taken as the latest closing. Returns 0 for a desk never closed.
int FaturaDoUltimoFechamento(db::Connection &conexao, int idCaixa)
{
    auto d = Consulta(conexao,
                      QStringLiteral("select Pgto from CaixaFechamento where idCaixa = :C order by idCaixaFechamento desc"), {idCaixa});
    return d->isEmpty() ? 0 : d->field(0).value().toInt();
}

// Takes the payable's number, not the desk's. The refusals are checked before the transaction
// begins, then the entries, the desk, the document, the bank entries and the closing row are
// undone in turn.
void EstornarFechamentoCaixa(db::Connection &conexao, int numint)
{
    auto f = Consulta(conexao,
                      QStringLiteral("select idCaixaFechamento, idCaixa, DataAnterior, coalesce(SaldoAnterior, 0) as SaldoAnterior, "
                                     "coalesce(Lcto, 0) as Lcto, Data, coalesce(Saldo, 0) as Saldo from CaixaFechamento where Pgto = :P"),
                      {numint});
    if (f->isEmpty())
        throw EErro(QStringLiteral("O documento %1 não é o de um fechamento de caixa").arg(numint));
    const int fechamento = f->fieldByName(QStringLiteral("idCaixaFechamento")).value().toInt();
    const int idCaixa = f->fieldByName(QStringLiteral("idCaixa")).value().toInt();
    const int lcto = f->fieldByName(QStringLiteral("Lcto")).value().toInt();
    // An older closing's opening balance would ignore the closings made after it, so they are
    // undone one at a time from the newest.
    if (FaturaDoUltimoFechamento(conexao, idCaixa) != numint)
        throw EErro(QStringLiteral("Só o último fechamento do caixa pode ser estornado"));
    auto doc = Consulta(conexao, QStringLiteral("select SITPGTO, coalesce(NUMLANBCO, 0) as NUMLANBCO from DOCPAG where NUMINT = :N"), {numint});
    if (doc->isEmpty())
        throw EErro(QStringLiteral("Documento %1 não encontrado").arg(numint));
    const QChar situacao = Letra(*doc, "SITPGTO");
    if (situacao == u'T')
        throw EErro(QStringLiteral("Documento gerado pelo caixa foi faturado e está com situação de transferido"));
    if (situacao != u'Q' && situacao != u'P')
        throw EErro(QStringLiteral("Documento está com situação de quitação inválida"));
    const int quitacao = doc->fieldByName(QStringLiteral("NUMLANBCO")).value().toInt();
    // a reconciled entry is the bank's statement: the closing stays
    if (quitacao > 0)
        RecusarLancamentoConciliado(conexao, quitacao);
    int destino = 0;
    // A closing without transfers has no Lcto, and then there is no pair to look for.
    if (lcto > 0) {
        RecusarLancamentoConciliado(conexao, lcto);
        auto d = Consulta(conexao, QStringLiteral("select NUMLAN from DIARIO where NUMLANORI = :N"), {lcto});
        destino = d->isEmpty() ? 0 : d->field(0).value().toInt();
        if (destino > 0)
            RecusarLancamentoConciliado(conexao, destino);
    }

    db::TransactionGuard transacao(conexao);
    // Clearing Pgto makes the entries open again for LancamentosAbertos; they stay checked, so a
    // new closing does not stop at them.
    Executar(conexao, QStringLiteral("update CaixaDocs set Pgto = null, Lcto = null, Conferido = 'S' where Pgto = :P"), {numint});
    // the desk as the closing left it, or the reversal would overwrite what came after
    MoverCaixa(conexao, idCaixa, f->fieldByName(QStringLiteral("Data")).value(), f->fieldByName(QStringLiteral("Saldo")).asFloat(),
               f->fieldByName(QStringLiteral("DataAnterior")).value(), f->fieldByName(QStringLiteral("SaldoAnterior")).value());
    ExcluirPagarPeloEditor(conexao, numint);
    // the settlement's bank entry goes with the editor's unsettling; one left behind goes here
    if (quitacao > 0 && !Consulta(conexao, QStringLiteral("select NUMLAN from DIARIO where NUMLAN = :N"), {quitacao})->isEmpty())
        ExcluirLancamentoBancario(conexao, quitacao);
    // The receiving entry goes first because it refers to the outgoing one; a number of 0 means
    // there is no such entry.
    for (int n : {destino, lcto})
        if (n > 0)
            ExcluirLancamentoBancario(conexao, n);
    // With this row gone, the closing before it becomes the last one and can be reversed in its
    // turn.
    Executar(conexao, QStringLiteral("delete from CaixaFechamento where idCaixaFechamento = :F"), {fechamento});
    transacao.commit();
}

}
