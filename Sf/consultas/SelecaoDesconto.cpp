/*
 * Lists receivables by discount step and carries the chosen step out. SITPGTO holds the state: a
 * receipt takes P to S and creates the discount document, a write-off takes S to B, and a
 * charge-back takes S to P with a payable in DOCPAG; three cancellations walk the same steps back.
 * The window searches, keeps the rows in Linhas beside the tree, and sends forward steps to
 * QuitarDocumento and cancellations to the functions here. Questions, passwords and accounting
 * reviews come before the transaction, and what was read earlier is checked again inside it, since
 * other users work on the same rows.
 */
#include "Sf/consultas/SelecaoDesconto.h"

#include "Cb/EdicaoContabilizacao.h"
#include "Cb/Lancamentos.h"
#include "platform/db/Dataset.h"
#include "platform/ui/Modal.h"
#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "banking/movimento/LancamentoBancario.h"
#include "banking/movimento/MovimentoBancario.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

// Midnight of the day, the form in which the period's limits are bound to the query.
QDateTime Dia(const QDate &d) { return QDateTime(d, QTime(0, 0)); }

// The receivable's columns every list shows, and the customer.
const char kSelectDosDescontos[] = "select d.CLIENTE, c.NOMECAD, d.NUMINT, d.CODDOC, d.NUMDOC, d.SERDOC, d.DATAEMI, d.VALOR, d.DATAVENC, d.HISTORICO, "
                        "d.SITPGTO, d.FILIAL, d.CODCONTA, d.Tipo";

// PesquisarDescontos reads the result by position, so the branches all return the same 22 columns
// in the same order: the 14 of the base and 8 for the discount, write-off and charge-back. A step
// without such data fills its places with NULL or 0. A column added to one branch has to be added
// to the others and to the reader.
QString SqlDoModo(TModoDesconto modo)
{
    // A receivable may have been discounted more than once, so the highest NUMINT picks its latest
    // discount document. NUMDESC in that document points back to the receivable.
    const QString desconto = QStringLiteral("(select max(x.NUMINT) from DOCREC x where x.Tipo = 'Desconto' and x.NUMDESC = d.NUMINT)");
    // The same pick among the payables: the latest charge-back document of the receivable.
    const QString estorno = QStringLiteral("(select max(y.NUMINT) from DOCPAG y where y.Tipo = 'Desconto' and y.NUMDESC = d.NUMINT)");
    const QString base = QString::fromLatin1(kSelectDosDescontos);
    switch (modo) {
    case TModoDesconto::Recebimento:
        // Open receivables by due date, leaving out those split into instalments in DOCRECVC,
        // forecasts and the discount documents themselves. The datediff pairs count whole days and
        // include both ends: with a period from the 10th to the 15th, a document due on the 12th
        // gives -2 and 3 and is listed, while one due on the 16th gives -1 at the second test and
        // is not.
        return base + QStringLiteral(", NULL as DataDesconto, 0 as ValorDesconto, 0 as InternoDesconto, 0 as Lcto, NULL as DataBaixa, NULL as DataEstorno, 0 as ValorEstorno, 0 as InternoEstorno from DOCREC d left join CADASTRO c on c.NUMCAD = d.CLIENTE "
                                     "where not exists (select 1 from DOCRECVC v where v.NUMINT = d.NUMINT) and d.SITPGTO = 'P' "
                                     "and coalesce(d.Tipo, '') <> 'Previsão' and coalesce(d.Tipo, '') <> 'Desconto' "
                                     "and datediff(day, d.DATAVENC, :DE) <= 0 and datediff(day, d.DATAVENC, :ATE) >= 0");
    case TModoDesconto::Baixa:
    case TModoDesconto::Estorno:
    case TModoDesconto::CancelamentoRecebimento:
        // These three steps start from the same place, a discounted receivable in state S, and
        // search by the day of the discount. The join to x is an inner one, so a receivable in S
        // without a discount document is not listed.
        return base + QStringLiteral(", x.DATAPGTO as DataDesconto, x.VALOR as ValorDesconto, x.NUMINT as InternoDesconto, x.NUMLANBCO as Lcto, NULL as DataBaixa, NULL as DataEstorno, 0 as ValorEstorno, 0 as InternoEstorno from DOCREC d "
                                     "left join CADASTRO c on c.NUMCAD = d.CLIENTE join DOCREC x on x.NUMINT = %1 "
                                     "where d.SITPGTO = 'S' and datediff(day, x.DATAPGTO, :DE) <= 0 and datediff(day, x.DATAPGTO, :ATE) >= 0")
            .arg(desconto);
    case TModoDesconto::CancelamentoBaixa:
        // Written-off receivables, searched by the day of the write-off, which DATASIT holds, and
        // not by that of the discount.
        return base + QStringLiteral(", x.DATAPGTO as DataDesconto, x.VALOR as ValorDesconto, x.NUMINT as InternoDesconto, x.NUMLANBCO as Lcto, d.DATASIT as DataBaixa, NULL as DataEstorno, 0 as ValorEstorno, 0 as InternoEstorno from DOCREC d "
                                     "left join CADASTRO c on c.NUMCAD = d.CLIENTE join DOCREC x on x.NUMINT = %1 "
                                     "where d.SITPGTO = 'B' and datediff(day, d.DATASIT, :DE) <= 0 and datediff(day, d.DATASIT, :ATE) >= 0")
            .arg(desconto);
    case TModoDesconto::CancelamentoEstorno:
        // A charged-back receivable is in P again, like one never discounted; what tells it apart
        // is the inner join to its payable. A payable without a payment date is dated by its
        // issue, both in the column and in the period.
        return base + QStringLiteral(", x.DATAPGTO as DataDesconto, x.VALOR as ValorDesconto, x.NUMINT as InternoDesconto, x.NUMLANBCO as Lcto, NULL as DataBaixa, "
                                     "coalesce(p.DATAPGTO, p.DATAEMI) as DataEstorno, p.VALOR as ValorEstorno, p.NUMINT as InternoEstorno "
                                     "from DOCREC d left join CADASTRO c on c.NUMCAD = d.CLIENTE join DOCREC x on x.NUMINT = %1 "
                                     "join DOCPAG p on p.NUMINT = %2 where d.SITPGTO = 'P' "
                                     "and datediff(day, coalesce(p.DATAPGTO, p.DATAEMI), :DE) <= 0 "
                                     "and datediff(day, coalesce(p.DATAPGTO, p.DATAEMI), :ATE) >= 0")
            .arg(desconto, estorno);
    }
    return {};
}

// The one refusal for a row that is no longer as it was listed. Inside a transaction it leaves
// before the commit, so the step is not half applied.
[[noreturn]] void SituacaoAlterada(int numint)
{
    throw EErro(QString::fromUtf8("Situação do documento %1 foi alterada por outro usuário. Refaça a pesquisa").arg(numint));
}

// Moves one receivable from the state it was listed in, or refuses.
void MudarSituacao(db::Connection &c, int numint, const char *de, const char *para, bool limparPago = false)
{
    db::Params p;
    p.add(db::Param(QStringLiteral("N"))).setValue(numint);
    // The expected state sits in the where clause, so the check and the change are one statement.
    // If another user has already taken the document from S to B, a change from S to P touches 0
    // rows and is refused below, instead of overwriting his work.
    const int linhas = c.execute(QStringLiteral("update DOCREC set SITPGTO = '%1'%2 where NUMINT = :N and SITPGTO = '%3'")
                                     .arg(QLatin1String(para), limparPago ? QStringLiteral(", VALORPAGO = NULL") : QString(), QLatin1String(de)),
                                 p);
    if (linhas != 1)
        SituacaoAlterada(numint);
}

// Runs a delete procedure on the caller's connection, so its work belongs to the transaction open
// there.
void Excluir(db::Connection &c, const char *procedimento, int numint)
{
    db::Dataset proc;
    proc.setConnection(&c);
    proc.setProcedureName(QLatin1String(procedimento));
    proc.params().add(db::Param(QStringLiteral("NUMINT"), db::FieldType::Integer));
    proc.paramByName(QStringLiteral("NUMINT")).setValue(numint);
    proc.execProc();
}

// The dates of the journal entries a document's delete takes with it, its instalments' too, as
// the delete procedure finds them.
std::vector<QDate> DatasDosLancamentos(db::Connection &c, const QString &tabela, int numint)
{
    // The table's name selects the key columns too: DOCPAG reads ChaveDocpag, ChaveDocpagvc and
    // DOCPAGVC. The column names take a Docrec key for another table name, so callers pass DOCREC
    // or DOCPAG.
    const QString lado = tabela == u"DOCPAG" ? QStringLiteral("Docpag") : QStringLiteral("Docrec");
    db::Dataset q;
    q.setConnection(&c);
    // The fixed order by entry number matters: RegistrarExclusoes compares a second reading with
    // the first, element by element.
    q.setSql(QStringLiteral("select Data from LCBA2Hdr where Chave%1 = :N or Chave%1vc in (select Id from %2VC where NUMINT = :M) "
                            "order by NUMLCT")
                 .arg(lado, tabela));
    q.paramByName(QStringLiteral("N")).setValue(numint);
    q.paramByName(QStringLiteral("M")).setValue(numint);
    q.open();
    std::vector<QDate> datas;
    for (; !q.eof(); q.next())
        datas.push_back(q.field(0).asDateTime().date());
    return datas;
}

// The leave to delete the entries of these documents: each entry with its date and the
// authoriser asked for it (once a date), before the transaction, so no row is held while he
// types his password.
struct TExclusaoAutorizada {
    QString Tabela;
    int Numint = 0;
    // Datas and Autorizadores run in parallel: the authoriser at an index answers for the date at
    // the same index.
    std::vector<QDate> Datas;
    std::vector<QString> Autorizadores;
};

// Gathers the leave for a list of documents, given as table and internal number. The result goes
// to RegistrarExclusoes once the transaction is open.
std::vector<TExclusaoAutorizada> AutorizarExclusoes(db::Connection &c, const std::vector<std::pair<QString, int>> &documentos)
{
    std::vector<TExclusaoAutorizada> r;
    std::map<QDate, QString> dados;
    for (const auto &[tabela, numint] : documentos) {
        TExclusaoAutorizada e{tabela, numint, DatasDosLancamentos(c, tabela, numint), {}};
        for (const QDate &data : e.Datas) {
            // The answers are kept by date across all the documents. With entries on the 5th, the
            // 5th and the 6th, VerificarFechamentoContabil runs twice, and both entries of the 5th
            // get the same authoriser.
            auto it = dados.find(data);
            if (it == dados.end())
                it = dados.emplace(data, VerificarFechamentoContabil(data)).first;
            e.Autorizadores.push_back(it->second);
        }
        r.push_back(std::move(e));
    }
    return r;
}

// Inside the transaction: the entries are still those the leave was asked for, and each one of
// the closed period is logged with its authoriser, or refused without one.
void RegistrarExclusoes(db::Connection &c, const std::vector<TExclusaoAutorizada> &exclusoes, int listado)
{
    // This must run before the documents are deleted: it reads their entries again, and after the
    // delete there would be none to compare. The refusal names listado, the receivable the
    // operator saw in the list, and not the discount document or payable being deleted.
    for (const TExclusaoAutorizada &e : exclusoes) {
        // An entry added, removed or moved to another date since the question changes this list,
        // and the leave no longer covers it.
        if (DatasDosLancamentos(c, e.Tabela, e.Numint) != e.Datas)
            SituacaoAlterada(listado);
        for (size_t i = 0; i < e.Datas.size(); ++i)
            RegistrarLancamentoEmPeriodoFechado(c, e.Datas[i], e.Autorizadores[i], e.Tabela, e.Numint, ModuloDados->ObterNomeOperador());
    }
}

// The discount documents of a bank entry: (discount document, discounted receivable).
std::vector<std::pair<int, int>> DescontosDoLancamento(db::Connection &c, int numlan)
{
    // One bank entry may hold the receipt of several discounts. The order by NUMINT lets
    // CancelarRecebimento compare two readings as whole vectors.
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("select NUMINT, NUMDESC from DOCREC where NUMLANBCO = :L and Tipo = 'Desconto' order by NUMINT"));
    q.paramByName(QStringLiteral("L")).setValue(numlan);
    q.open();
    std::vector<std::pair<int, int>> r;
    for (; !q.eof(); q.next())
        r.emplace_back(q.field(0).asInteger(), q.field(1).asInteger());
    return r;
}

// Brazilian notation with two decimals whatever the machine's locale: 1234.5 becomes 1.234,50.
QString EmReais(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

} // namespace

// The match is exact and case-sensitive after trimming. Text that matches none of the five names,
// an empty one included, falls to Recebimento.
TModoDesconto ModoDeDesconto(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t == u"Baixa")
        return TModoDesconto::Baixa;
    if (t == u"Estorno")
        return TModoDesconto::Estorno;
    if (t == u"CancelamentoRecebimento")
        return TModoDesconto::CancelamentoRecebimento;
    if (t == u"CancelamentoBaixa")
        return TModoDesconto::CancelamentoBaixa;
    if (t == u"CancelamentoEstorno")
        return TModoDesconto::CancelamentoEstorno;
    return TModoDesconto::Recebimento;
}

// Runs the step's query for a period that includes both days. The rows come by internal number,
// the order in which the window shows them.
std::vector<TLinhaDeDesconto> PesquisarDescontos(TModoDesconto modo, const QDate &de, const QDate &ate)
{
    db::Dataset q;
    q.setConnection(&ModuloDados->Empresa);
    q.setLockType(db::LockType::ReadOnly);
    q.setSql(SqlDoModo(modo) + QStringLiteral(" order by d.NUMINT"));
    q.paramByName(QStringLiteral("DE")).setValue(Dia(de));
    q.paramByName(QStringLiteral("ATE")).setValue(Dia(ate));
    q.open();
    std::vector<TLinhaDeDesconto> r;
    for (; !q.eof(); q.next()) {
        // Positions 0 to 13 are the base columns and 14 to 21 those added by the step, in the
        // order SqlDoModo writes them.
        TLinhaDeDesconto l;
        l.Cliente = q.field(0).asInteger();
        l.Nome = q.field(1).asString().trimmed();
        l.Interno = q.field(2).asInteger();
        l.Documento = q.field(3).asString().trimmed();
        l.Numero = q.field(4).asString().trimmed();
        l.Serie = q.field(5).asString().trimmed();
        l.Emissao = q.field(6).asDateTime().date();
        l.Valor = q.field(7).asFloat();
        l.Vencimento = q.field(8).asDateTime().date();
        l.Historico = q.field(9).asString().trimmed();
        l.Situacao = q.field(10).asString().trimmed();
        l.Filial = q.field(11).asString().trimmed();
        l.Conta = q.field(12).asInteger();
        l.Tipo = q.field(13).asString().trimmed();
        l.DataDoDesconto = q.field(14).asDateTime().date();
        l.ValorDoDesconto = q.field(15).asFloat();
        l.InternoDoDesconto = q.field(16).asInteger();
        l.LancamentoBancario = q.field(17).asInteger();
        l.DataDaBaixa = q.field(18).asDateTime().date();
        l.DataDoEstorno = q.field(19).asDateTime().date();
        l.ValorDoEstorno = q.field(20).asFloat();
        l.InternoDoEstorno = q.field(21).asInteger();
        r.push_back(l);
    }
    return r;
}

// Undoes the whole bank entry behind the line, not the line alone. If entry 50 holds discount
// documents 101 and 102, for receivables 90 and 91, cancelling from 90 returns both 90 and 91 to P
// and deletes 101 and 102 along with the entry. A no to the question leaves everything as it was.
void CancelarRecebimento(const TLinhaDeDesconto &linha, const std::function<bool(const QString &)> &confirmar)
{
    db::Connection &c = ModuloDados->Empresa;
    const int numlan = linha.LancamentoBancario;
    // the question comes before the transaction, so no row is held while the operator reads it
    const auto vistos = DescontosDoLancamento(c, numlan);
    // No discount document under the entry means the receipt was undone after the search.
    if (vistos.empty())
        SituacaoAlterada(linha.Interno);
    // With a single discount the operator has already picked it; the question is for the others
    // that would go with it. It lists the receivables, which he sees on screen, and not the
    // discount documents.
    if (vistos.size() > 1) {
        QStringList numeros;
        for (const auto &[documento, descontado] : vistos)
            numeros << QString::number(descontado);
        if (!confirmar(QString::fromUtf8("Serão cancelados os descontos dos seguintes documentos: ") + numeros.join(QStringLiteral(", "))
                       + QString::fromUtf8(". Você confirma ?")))
            return;
    }
    // the discount documents' entries go with them: in the closed period only with leave
    std::vector<std::pair<QString, int>> documentos;
    for (const auto &[documento, descontado] : vistos)
        documentos.emplace_back(QStringLiteral("DOCREC"), documento);
    const auto exclusoes = AutorizarExclusoes(c, documentos);
    // From here on the database is changed, and nothing more is asked of the operator.
    db::TransactionGuard t(c);
    if (numlan > 0)
        RecusarLancamentoConciliado(c, numlan);
    // The set is read again, because a document may have joined or left the entry while the
    // question or a password box was open. The operator agreed to the first list alone.
    if (DescontosDoLancamento(c, numlan) != vistos)
        SituacaoAlterada(linha.Interno);
    // Before the loop, while the journal entries still exist to be compared.
    RegistrarExclusoes(c, exclusoes, linha.Interno);
    db::Params p;
    p.add(db::Param(QStringLiteral("L"))).setValue(numlan);
    // The receivable goes back first, so a changed state stops the work before its discount
    // document is touched. The link to the bank entry is then cleared, and ExcluirDocrec gets a
    // document no longer tied to it.
    for (const auto &[documento, descontado] : vistos) {
        MudarSituacao(c, descontado, "S", "P");
        db::Params d;
        d.add(db::Param(QStringLiteral("N"))).setValue(documento);
        c.execute(QStringLiteral("update DOCREC set NUMLANBCO = NULL where NUMINT = :N"), d);
        Excluir(c, "ExcluirDocrec", documento);
    }
    // The bank entry itself goes after its documents are gone, and DIARIO last, after the rows of
    // the two other tables that carry its number. Without an entry number there is nothing to
    // remove here.
    if (numlan > 0) {
        c.execute(QString::fromUtf8("delete from \"FormaDeQuitação\" where NUMLANBCO = :L"), p);
        c.execute(QStringLiteral("delete from DIAEVENT where NUMLAN = :L"), p);
        c.execute(QStringLiteral("delete from DIARIO where NUMLAN = :L"), p);
    }
    t.commit();
}

// Takes a write-off back from B to S. The discount and its document stay; what goes is the amount
// paid and the journal entries of type Quitação.
void CancelarBaixa(const TLinhaDeDesconto &linha)
{
    db::Connection &c = ModuloDados->Empresa;
    db::Params p;
    p.add(db::Param(QStringLiteral("N"))).setValue(linha.Interno);
    std::vector<std::pair<int, QDate>> lancamentos;
    {
        // The block closes the query before the questions and the transaction below.
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QString::fromUtf8("select NUMLCT, Data from LCBA2Hdr where ChaveDocrec = :N and Tipo = 'Quitação'"));
        q.paramByName(QStringLiteral("N")).setValue(linha.Interno);
        q.open();
        for (; !q.eof(); q.next())
            lancamentos.emplace_back(q.field(0).asInteger(), q.field(1).asDateTime().date());
    }
    // an entry of the closed accounting period goes only with an authoriser's leave, logged
    std::vector<std::pair<QDate, QString>> autorizacoes;
    for (const auto &[numlct, data] : lancamentos)
        autorizacoes.emplace_back(data, VerificarFechamentoContabil(data));
    db::TransactionGuard t(c);
    // First of the changes, so if the document is no longer in B the entries are not touched. The
    // last argument clears VALORPAGO in the same update.
    MudarSituacao(c, linha.Interno, "B", "S", true);
    for (const auto &[numlct, data] : lancamentos) {
        db::Params l;
        l.add(db::Param(QStringLiteral("L"))).setValue(numlct);
        // The entry's lines go before the header they belong to.
        c.execute(QStringLiteral("delete from LCBA2 where A02_NUMLCT = :L"), l);
        c.execute(QStringLiteral("delete from LCBA2Hdr where NUMLCT = :L"), l);
    }
    // Logged in the same transaction as the deletes, so the log and the removal are committed
    // together.
    for (const auto &[data, autorizador] : autorizacoes)
        RegistrarLancamentoEmPeriodoFechado(c, data, autorizador, QStringLiteral("DOCREC"), linha.Interno,
                                            ModuloDados->ObterNomeOperador());
    t.commit();
}

// Takes a charge-back back: its payable is deleted and the receivable returns from P to S,
// discounted again. This works only while the payable is still unpaid.
void CancelarEstorno(const TLinhaDeDesconto &linha)
{
    db::Connection &c = ModuloDados->Empresa;
    // the charge-back's entry goes with its payable: in the closed period only with leave
    const auto exclusoes = AutorizarExclusoes(c, {{QStringLiteral("DOCPAG"), linha.InternoDoEstorno}});
    db::TransactionGuard t(c);
    // The payable's state is read inside the transaction, since it may have been paid or deleted
    // after the search. A missing row counts as a change by another user, while a state other than
    // P has its own message.
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("select SITPGTO from DOCPAG where NUMINT = :N"));
    q.paramByName(QStringLiteral("N")).setValue(linha.InternoDoEstorno);
    q.open();
    if (q.isEmpty())
        SituacaoAlterada(linha.Interno);
    if (q.field(0).asString().trimmed().toUpper() != u"P")
        throw EErro(QString::fromUtf8("Estorno já foi quitado e não pode ser cancelado"));
    q.close();
    MudarSituacao(c, linha.Interno, "P", "S");
    // Between the state change and the delete, since ExcluirDocpag takes along the entries
    // compared here.
    RegistrarExclusoes(c, exclusoes, linha.Interno);
    Excluir(c, "ExcluirDocpag", linha.InternoDoEstorno);
    t.commit();
}

// The window.

std::function<bool(QWidget *, TModoDesconto, QDate &, int &, QString &)> TSelecaoDesconto::PedirDadosDoPasso =
    [](QWidget *pai, TModoDesconto modo, QDate &data, int &conta, QString &documento) {
        // Data, conta and documento come in as suggestions and carry the answers out. On Cancel
        // they keep their values and the result is false. Being a std::function, the whole box can
        // be replaced by another way of answering.
        QDialog d(pai);
        d.setWindowTitle(QString::fromUtf8("Quitação"));
        auto *f = new QFormLayout(&d);
        auto *edtData = new QLineEdit(data.toString(QStringLiteral("dd/MM/yyyy")), &d);
        edtData->setInputMask(QStringLiteral("99/99/9999;_"));
        auto *edtConta = new QLineEdit(conta ? QString::number(conta) : QString(), &d);
        auto *edtDocumento = new QLineEdit(documento, &d);
        f->addRow(QStringLiteral("Data"), edtData);
        if (modo != TModoDesconto::Baixa) {
            f->addRow(QStringLiteral("Conta"), edtConta);
            f->addRow(QStringLiteral("Documento"), edtDocumento);
        }
        auto *botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        QObject::connect(botoes, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        QObject::connect(botoes, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        f->addRow(botoes);
        if (d.exec() != QDialog::Accepted)
            return false;
        // The mask lets through digits that are no date, such as 31/02/2024; the parse fails on
        // them and the step stops with a message.
        data = QDate::fromString(edtData->text(), QStringLiteral("dd/MM/yyyy"));
        if (!data.isValid())
            throw EErro(QString::fromUtf8("Data inválida: %1").arg(edtData->text()));
        // An empty or non-numeric account becomes 0.
        conta = edtConta->text().trimmed().toInt();
        documento = edtDocumento->text().trimmed().toUpper();
        return true;
    };

namespace {

// A full mask takes the keys from where the cursor stands: the date typed goes over the one shown.
void PreencherDataDoPeriodo(QLineEdit *e, const QString &data)
{
    // The text is set first, because setting it moves the cursor to the end.
    e->setText(data);
    e->setCursorPosition(0);
}

} // namespace

TSelecaoDesconto::TSelecaoDesconto(QWidget *dono, TModoDesconto modo, std::unique_ptr<TSolicitante> solicitante)
    : TJanela(dono, false, std::move(solicitante)), Modo(modo)
{
    // The row is picked by int(modo), so the table has to follow the order of TModoDesconto. A new
    // mode needs its row at the same position, or the window takes another step's captions and
    // name.
    const struct {
        const char *nome, *titulo, *data, *botao;
    } modos[] = {
        {"Recebimento", "Desconto: Recebimento", "Vencimento", "Receber..."},
        {"Baixa", "Desconto: Baixa", "Data do desconto", "Baixar..."},
        {"Estorno", "Desconto: Estorno", "Data do desconto", "Estornar..."},
        {"CancelamentoRecebimento", "Desconto: Cancelar recebimento", "Data do desconto", "Executar"},
        {"CancelamentoBaixa", "Desconto: Cancelar baixa", "Data da baixa", "Executar"},
        {"CancelamentoEstorno", "Desconto: Cancelar estorno", "Data do estorno", "Executar"},
    };
    const auto &m = modos[int(modo)];
    // each mode keeps its own period and placement
    setObjectName(QStringLiteral("SelecaoDesconto") + QLatin1String(m.nome));
    setWindowTitle(QString::fromUtf8(m.titulo));
    auto *layout = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    // Both ends of the period start on the server's date, so a workstation with a wrong clock does
    // not shift the search.
    const QString hoje = ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy"));
    const auto data = [this, &hoje](const char *nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        PreencherDataDoPeriodo(e, hoje);
        e->setMaximumWidth(110);
        return e;
    };
    edtDe = data("edtDe");
    edtAte = data("edtAte");
    topo->addWidget(new QLabel(QString::fromUtf8(m.data), this));
    auto *rDe = new QLabel(QStringLiteral("De:"), this);
    rDe->setBuddy(edtDe);
    auto *rAte = new QLabel(QString::fromUtf8("Até:"), this);
    rAte->setBuddy(edtAte);
    topo->addWidget(rDe);
    topo->addWidget(edtDe);
    topo->addWidget(rAte);
    topo->addWidget(edtAte);
    btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    topo->addWidget(btnPesquisar);
    topo->addStretch();
    layout->addLayout(topo);
    grdDocumentos = new QTreeWidget(this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setRootIsDecorated(false);
    // Pesquisar fills the cells in this same order and under the same conditions, so a column
    // changed here must be changed there. Baixa, for example, has the 14 common columns, 3 of the
    // discount and 1 of the bank entry: 18 in all.
    QStringList colunas{QStringLiteral("Cliente"), QStringLiteral("Nome"),     QStringLiteral("Interno"), QStringLiteral("Documento"),
                        QString::fromUtf8("Número"), QString::fromUtf8("Série"), QString::fromUtf8("Emissão"), QStringLiteral("Valor"),
                        QStringLiteral("Vencimento"), QString::fromUtf8("Histórico"), QString::fromUtf8("Situação"), QStringLiteral("Filial"),
                        QStringLiteral("Conta"),     QStringLiteral("Tipo")};
    if (modo != TModoDesconto::Recebimento)
        colunas << QStringLiteral("Data do desconto") << QStringLiteral("Valor do desconto") << QString::fromUtf8("Número interno do desconto");
    if (modo == TModoDesconto::Baixa || modo == TModoDesconto::Estorno || modo == TModoDesconto::CancelamentoRecebimento)
        colunas << QString::fromUtf8("Lcto bancário");
    if (modo == TModoDesconto::CancelamentoBaixa)
        colunas << QStringLiteral("Data da baixa");
    if (modo == TModoDesconto::CancelamentoEstorno)
        colunas << QStringLiteral("Data do estorno") << QStringLiteral("Valor do estorno") << QString::fromUtf8("Número interno do estorno");
    grdDocumentos->setHeaderLabels(colunas);
    // Receipts and write-offs can take several documents in one request; a charge-back or a
    // cancellation starts from one row.
    grdDocumentos->setSelectionMode(modo == TModoDesconto::Recebimento || modo == TModoDesconto::Baixa ? QAbstractItemView::MultiSelection
                                                                                                       : QAbstractItemView::SingleSelection);
    layout->addWidget(grdDocumentos);
    auto *base = new QHBoxLayout;
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    base->addWidget(lblTotal);
    base->addStretch();
    btnExecutar = new QPushButton(QString::fromUtf8(m.botao), this);
    btnExecutar->setObjectName(QStringLiteral("btnExecutar"));
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    base->addWidget(btnExecutar);
    base->addWidget(btnFechar);
    layout->addLayout(base);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { Pesquisar(true); });
    connect(btnExecutar, &QPushButton::clicked, this, &TSelecaoDesconto::btnExecutarClick);
    connect(grdDocumentos, &QTreeWidget::itemDoubleClicked, this, [this] { btnExecutarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // The total is summed afresh from the selection at each change, not adjusted by the row that
    // changed, so rounding does not build up. It does not go below zero: 100 and -150 selected
    // together show 0,00.
    connect(grdDocumentos, &QTreeWidget::itemSelectionChanged, this, [this] {
        TotalSelecionado = 0;
        for (const TLinhaDeDesconto *l : selecionadas())
            TotalSelecionado += l->Valor;
        TotalSelecionado = std::max(0.0, TotalSelecionado);
        lblTotal->setText(EmReais(TotalSelecionado));
    });
    // A restored date goes through PreencherDataDoPeriodo too, so that typing replaces it as it
    // does the initial one.
    Memoria.addText(QStringLiteral("edtDe.Date"), [this] { return edtDe->text(); }, [this](const QString &v) { PreencherDataDoPeriodo(edtDe, v); });
    Memoria.addText(QStringLiteral("edtAte.Date"), [this] { return edtAte->text(); }, [this](const QString &v) { PreencherDataDoPeriodo(edtAte, v); });
}

// A row's position in the tree is its index in Linhas. This holds because Pesquisar fills both in
// the same order and the tree is not sorted; turning sorting on would pair rows with the wrong
// documents. The pointers last until the next Pesquisar, which replaces Linhas.
std::vector<const TLinhaDeDesconto *> TSelecaoDesconto::selecionadas() const
{
    std::vector<const TLinhaDeDesconto *> r;
    for (QTreeWidgetItem *i : grdDocumentos->selectedItems())
        r.push_back(&Linhas[size_t(grdDocumentos->indexOfTopLevelItem(i))]);
    return r;
}

// Reads the list again for the period on screen. The button passes true to be told of an empty
// result; after a step the call passes false, since an empty list is then an ordinary outcome.
void TSelecaoDesconto::Pesquisar(bool avisar)
{
    TAmpulheta ampulheta;
    // The tree is emptied before Linhas changes, so no selected row is left with an index into the
    // old list.
    grdDocumentos->clear();
    Linhas = PesquisarDescontos(Modo, QDate::fromString(edtDe->text(), QStringLiteral("dd/MM/yyyy")),
                                QDate::fromString(edtAte->text(), QStringLiteral("dd/MM/yyyy")));
    const QString f = QStringLiteral("dd/MM/yyyy");
    for (const TLinhaDeDesconto &l : Linhas) {
        QStringList t{QString::number(l.Cliente), l.Nome, QString::number(l.Interno), l.Documento, l.Numero, l.Serie, l.Emissao.toString(f),
                      EmReais(l.Valor), l.Vencimento.toString(f), l.Historico, l.Situacao, l.Filial, QString::number(l.Conta), l.Tipo};
        if (Modo != TModoDesconto::Recebimento)
            t << l.DataDoDesconto.toString(f) << EmReais(l.ValorDoDesconto) << QString::number(l.InternoDoDesconto);
        if (Modo == TModoDesconto::Baixa || Modo == TModoDesconto::Estorno || Modo == TModoDesconto::CancelamentoRecebimento)
            t << QString::number(l.LancamentoBancario);
        if (Modo == TModoDesconto::CancelamentoBaixa)
            t << l.DataDaBaixa.toString(f);
        if (Modo == TModoDesconto::CancelamentoEstorno)
            t << l.DataDoEstorno.toString(f) << EmReais(l.ValorDoEstorno) << QString::number(l.InternoDoEstorno);
        // The parent in the constructor appends the item at the end and gives the tree its
        // ownership.
        new QTreeWidgetItem(grdDocumentos, t);
    }
    TotalSelecionado = 0;
    lblTotal->setText(EmReais(0));
    if (avisar && Linhas.empty())
        MensagemAdvertencia(QStringLiteral("Nenhum documento foi encontrado"));
}

// Turns the selection and the answers of the box into the request for QuitarDocumento. It reads
// Linhas, so it must run before the list is searched again.
TPedidoDeQuitacao TSelecaoDesconto::PedidoDoPasso(const QDate &data, int conta, const QString &documento) const
{
    std::vector<const TLinhaDeDesconto *> linhas = selecionadas();
    if (Modo == TModoDesconto::Estorno && linhas.size() > 1)
        linhas.resize(1);
    if (linhas.empty())
        throw EErro(QString::fromUtf8("Não há documento selecionado"));
    TPedidoDeQuitacao p;
    p.Linha = {QStringLiteral("DOCREC"), linhas.front()->Interno};
    // The step's number in the request: 1 for the receipt, 2 for the write-off, 3 for the
    // charge-back.
    p.Modo = Modo == TModoDesconto::Recebimento ? 1 : Modo == TModoDesconto::Baixa ? 2 : 3;
    p.Data = data;
    p.ContaBancaria = conta;
    p.CodigoDocumentoBancario = documento;
    p.Operador = ModuloDados->ObterNomeOperador();
    // Documentos is filled only for several rows. Two rows of 100 and 250 give two numbers and a
    // total of 350, with Linha on the first; a single row leaves Documentos empty and is known by
    // Linha alone, which is how RevisarBaixa tells the cases apart.
    if (linhas.size() > 1)
        for (const TLinhaDeDesconto *l : linhas) {
            p.Documentos.push_back(l->Interno);
            p.ValorTotal += l->Valor;
        }
    return p;
}

// A forward step goes through the box, the accounting review and one transaction; a cancellation
// goes straight to its function, which opens its own. Both end by reading the list again, as the
// documents have left the state it shows.
void TSelecaoDesconto::btnExecutarClick()
{
    if (Linhas.empty())
        throw EErro(QString::fromUtf8("Não há documento selecionado"));
    if (Modo == TModoDesconto::Recebimento || Modo == TModoDesconto::Baixa || Modo == TModoDesconto::Estorno) {
        if (selecionadas().empty())
            throw EErro(QString::fromUtf8("Não há documento selecionado"));
        // The suggestions: today by the server, and the account of the first document selected.
        // The operator may change them in the box.
        QDate data = ModuloDados->ObterDataServidor();
        int conta = selecionadas().front()->Conta;
        QString documento;
        if (!PedirDadosDoPasso(this, Modo, data, conta, documento))
            return;
        TPedidoDeQuitacao pedido = PedidoDoPasso(data, conta, documento);
        // asked and reviewed before the transaction: no box is shown while it holds the rows
        if (LerParametrosDaQuitacao(ModuloDados->Empresa).Contabilizar()) {
            pedido.AutorizadorContabil = VerificarFechamentoContabil(data);
            if (Modo == TModoDesconto::Baixa && !RevisarBaixa(pedido))
                return;
            if (Modo != TModoDesconto::Baixa && !RevisarDocumentosDeDesconto(pedido))
                return;
        }
        db::TransactionGuard t(ModuloDados->Empresa);
        QuitarDocumento(ModuloDados->Empresa, pedido);
        t.commit();
        Pesquisar(false);
        return;
    }
    // Cancellations work on the current row, and on the first one when no row is current. The
    // empty list was refused at the top, so index 0 exists.
    const auto atual = grdDocumentos->currentItem() ? grdDocumentos->indexOfTopLevelItem(grdDocumentos->currentItem()) : 0;
    // A copy, so the row stays whole when Pesquisar replaces Linhas.
    const TLinhaDeDesconto linha = Linhas[size_t(std::max(0, atual))];
    try {
        // The question counts as accepted only when the answer is 6; another answer makes
        // CancelarRecebimento return without changes.
        if (Modo == TModoDesconto::CancelamentoRecebimento)
            CancelarRecebimento(linha, [](const QString &pergunta) { return MensagemPergunta(pergunta, 4 | 0x100) == 6; });
        else if (Modo == TModoDesconto::CancelamentoBaixa)
            CancelarBaixa(linha);
        else
            CancelarEstorno(linha);
    } catch (...) {
        // A refusal often means the list is out of date, so it is read again before the error goes
        // on to be shown.
        Pesquisar(false);
        throw;
    }
    Pesquisar(false);
}

// Shows the accounting entry of each write-off before anything is saved and keeps the lines
// accepted, by the receivable's number. False means one of them was not accepted, and the request
// then keeps no reviewed lines.
bool TSelecaoDesconto::RevisarBaixa(TPedidoDeQuitacao &pedido)
{
    // the templates and default accounts as the posting will read them
    ModuloDados->ReabrirParametrosEmpresa();
    // A request for one document carries it only in Linha, so a list of one is made from it.
    const std::vector<int> documentos = pedido.Documentos.empty() ? std::vector<int>{pedido.Linha.Chave} : pedido.Documentos;
    std::map<int, std::vector<TLinhaContabil>> revisadas;
    for (const int n : documentos) {
        // The row in memory only, as the write-off will leave it.
        db::Dataset r(QStringLiteral("DOCREC"));
        r.setConnection(&ModuloDados->Empresa);
        // Batch mode is what keeps the edit in memory: post changes the local row, and no batch
        // update is sent, so the table still has the document in S while the operator reviews it.
        r.setLockType(db::LockType::BatchOptimistic);
        r.setSql(QStringLiteral("select * from DOCREC where NUMINT = :K"));
        r.paramByName(QStringLiteral("K")).setValue(n);
        r.open();
        if (r.isEmpty())
            throw EErro(QStringLiteral("Documento com número interno %1 não foi encontrado, favor refazer pesquisa").arg(n));
        r.edit();
        r.fieldByName(QStringLiteral("SITPGTO")).setValue(QStringLiteral("B"));
        r.fieldByName(QStringLiteral("DATASIT")).setValue(pedido.Data.startOfDay());
        r.post();
        db::Dataset banco;
        banco.setConnection(&ModuloDados->Empresa);
        // The discount document points to this receivable through NUMDESC, and its CODCONTA is the
        // account that received the money.
        banco.setSql(QStringLiteral("select CODCONTA from DOCREC where NUMDESC = :K"));
        banco.paramByName(QStringLiteral("K")).setValue(n);
        banco.open();
        TEdicaoContabilizacao revisao(this, 2);
        // The review works on r through a plain pointer. It is declared after r, so it is
        // destroyed first when the function returns early.
        revisao.DataSetQuitacao = &r;
        // the bank that discounted it, not the window's account
        revisao.CodConta = banco.isEmpty() ? 0 : banco.field(0).value().toString().trimmed().toInt();
        // The withheld taxes and their categories have to be in place before RefazerLctos, which
        // rebuilds the entry.
        const ctb::TContabilizacao::TValoresDaRevisao retido = RetidoNaBaixa(ModuloDados->Empresa, pedido, n);
        revisao.ValorCSLL = retido.CSLL;
        revisao.ValorCOFINS = retido.COFINS;
        revisao.ValorPIS = retido.PIS;
        revisao.CategoriaCSLL = retido.CategoriaCSLL;
        revisao.CategoriaCOFINS = retido.CategoriaCOFINS;
        revisao.CategoriaPIS = retido.CategoriaPIS;
        revisao.RefazerLctos();
        if (ui::runModal(&revisao) != int(ui::ModalResult::Ok))
            return false;
        revisadas[n] = revisao.Linhas();
        revisao.DataSetQuitacao = nullptr;
    }
    // Handed over only after the last document is accepted, so the request never holds part of the
    // reviews.
    pedido.LinhasDosDescontos = std::move(revisadas);
    return true;
}

// The counterpart of RevisarBaixa for receipts and charge-backs. Here the document to be posted
// does not exist yet, so DocumentosDeDescontoEmMemoria prepares it from the request, and the
// review runs on that row.
bool TSelecaoDesconto::RevisarDocumentosDeDesconto(TPedidoDeQuitacao &pedido)
{
    // the templates and default accounts as the posting will read them
    ModuloDados->ReabrirParametrosEmpresa();
    std::map<int, std::vector<TLinhaContabil>> revisadas;
    for (TDocumentoDeDescontoEmMemoria &d : DocumentosDeDescontoEmMemoria(ModuloDados->Empresa, pedido)) {
        TEdicaoContabilizacao revisao(this, d.Tipo);
        // The row belongs to d, which outlives the review within this turn of the loop.
        revisao.DataSetQuitacao = d.Linha.get();
        revisao.CodConta = d.Conta;
        // the receipt deducts what its entry takes as withheld on the document
        revisao.ValorTF = d.Retido;
        revisao.RefazerLctos();
        if (ui::runModal(&revisao) != int(ui::ModalResult::Ok))
            return false;
        // Keyed by the receivable being discounted, since that is the number the request already
        // knows.
        revisadas[d.Descontado] = revisao.Linhas();
        revisao.DataSetQuitacao = nullptr;
    }
    pedido.LinhasDosDescontos = std::move(revisadas);
    return true;
}

// The mode comes as text and goes through ModoDeDesconto, so an unknown name opens the receipt
// window.
void AbrirSelecaoDesconto(const QString &modo, std::unique_ptr<TSolicitante> solicitante)
{
    MostrarForm(new TSelecaoDesconto(ui::mainWindow(), ModoDeDesconto(modo), std::move(solicitante)));
}
