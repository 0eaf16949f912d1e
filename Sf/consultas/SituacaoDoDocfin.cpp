/*
 * Decides whether a receivable or payable document may pass from one situation to another, and
 * writes the change with its accounting effects. A flag picks DOCREC or DOCPAG, and much of the
 * SQL is built from that name. The rule functions work on plain values; situVerificar applies them
 * to a fresh read of the document, both for a refusal text and ahead of the change itself. The
 * authoriser is found first and handed in, so the headers it looks at and the headers the change
 * touches have to be chosen by the same conditions.
 */
#include "Sf/consultas/SituacaoDoDocfin.h"

#include "Cb/Lancamentos.h"
#include "Cb/motor/Motor.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

#include <QDateTime>

namespace sf {

namespace {

// Exact comparison, case and accents included: "Venda" does not match "Venda e Serviço". The
// literals are read as UTF-8 because several carry accents.
bool Um(const QString &tipo, std::initializer_list<const char *> lista)
{
    for (const char *t : lista)
        if (tipo == QString::fromUtf8(t))
            return true;
    return false;
}

// "Venda", "Entrada" and "Nota de serviço" are absent and take the general choices in
// SituacoesPermitidas: a cancelled "Venda" may go to P, R or D, while a cancelled "Saída" may go
// to I, R or D.
bool TipoInterno(const QString &tipo)
{
    return Um(tipo, {"Saída", "Simples remessa", "Simples remessa não tributada", "Transferência", "Ajuste", "Devolução", "Retorno",
                     "Entrada só fiscal", "Nota complementar", "Venda só fiscal", "Bloco", "Transferência só fiscal"});
}

// These four types are in TipoInterno as well, so SituacoesPermitidas has to test this list first;
// tested second, they would take the longer internal choices.
bool TipoDeCorrecaoDeEstoque(const QString &tipo)
{
    return Um(tipo, {"Transferência", "Ajuste", "Devolução", "Retorno"});
}

// Also the stem of the related tables: callers append VC for the instalments and IT for the items,
// as in DOCRECVC or DOCPAGIT.
QString Tabela(bool receber) { return receber ? QStringLiteral("DOCREC") : QStringLiteral("DOCPAG"); }
// The LCBA2Hdr column that ties an accounting header to its document. It has to follow the same
// flag as Tabela, since the header queries find the document by this column alone.
QString Chave(bool receber) { return receber ? QStringLiteral("ChaveDocrec") : QStringLiteral("ChaveDocpag"); }

// The parameters come from the SQL text, so each name in `valores` has to appear there. Callers
// here drop the returned count: clearing links on a document without items is no error.
int Executar(db::Connection &c, const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> valores)
{
    db::Params p;
    p.parseFrom(sql);
    for (const auto &[nome, valor] : valores)
        p.byName(QString::fromLatin1(nome)).setValue(valor);
    return c.execute(sql, p);
}

// Data is invalid when the stored date is null, and the period checks then skip the header.
struct TCabecalho {
    int Numlct = 0;
    QDate Data;
    QVariant Filial;
};

// The document's headers of one type; `origem` keeps only those of that writer.
std::vector<TCabecalho> Cabecalhos(db::Connection &c, bool receber, int numint, const QString &tipo, const QString &origem = {})
{
    db::Dataset d;
    d.setConnection(&c);
    d.setSql(QStringLiteral("select NUMLCT, Data, Filial from LCBA2Hdr where %1 = :NUMINT and Tipo = :TIPO%2 order by NUMLCT")
                 .arg(Chave(receber), origem.isEmpty() ? QString() : QStringLiteral(" and Origem = :ORIGEM")));
    d.paramByName(QStringLiteral("NUMINT")).setValue(numint);
    d.paramByName(QStringLiteral("TIPO")).setValue(tipo);
    // The clause and its parameter go together: without `origem` the SQL has no ORIGEM to bind.
    if (!origem.isEmpty())
        d.paramByName(QStringLiteral("ORIGEM")).setValue(origem);
    d.open();
    // The headers are copied out, so a caller can delete the same rows with no cursor open over
    // them.
    std::vector<TCabecalho> r;
    for (d.first(); !d.eof(); d.next())
        r.push_back({d.field(0).asInteger(), d.field(1).value().toDate(), d.field(2).value()});
    return r;
}

// What a change does to the entries of a closed period: the authoriser asked before the
// transaction, so no window waits under it, and every header checked and logged inside it.
struct TPeriodo {
    // Autorizador is the answer obtained before the transaction, empty when the change reaches no
    // dated header.
    QString Autorizador, Tabela, Operador;
    int Numint = 0;
};

// Runs ahead of ExcluirCabecalhos, so a header is registered while it still exists.
void VerificarPeriodo(db::Connection &c, const TPeriodo &periodo, const std::vector<TCabecalho> &cabecalhos)
{
    for (const TCabecalho &h : cabecalhos)
        if (h.Data.isValid())
            RegistrarLancamentoEmPeriodoFechado(c, h.Data, periodo.Autorizador, periodo.Tabela, periodo.Numint, periodo.Operador);
}

void ExcluirCabecalhos(db::Connection &c, const std::vector<TCabecalho> &cabecalhos)
{
    for (const TCabecalho &h : cabecalhos) {
        // The lines go before their header, so at no moment does a line point at a header already
        // deleted.
        Executar(c, QStringLiteral("delete from LCBA2 where A02_NUMLCT = :NUMLCT"), {{"NUMLCT", h.Numlct}});
        Executar(c, QStringLiteral("delete from LCBA2Hdr where NUMLCT = :NUMLCT"), {{"NUMLCT", h.Numlct}});
    }
}

// Each provision header gets a reversal of its own lines, debit and credit swapped.
void EstornarProvisao(db::Connection &c, bool receber, int numint, const TPeriodo &periodo)
{
    const std::vector<TCabecalho> provisoes = Cabecalhos(c, receber, numint, QStringLiteral("Provisão"));
    VerificarPeriodo(c, periodo, provisoes);
    // A second renegotiation replaces the reversal this dialog wrote before, never doubles it.
    const std::vector<TCabecalho> anteriores =
        Cabecalhos(c, receber, numint, QStringLiteral("EstornoProvisão"), QString::fromLatin1(kOrigemDaSituacao));
    VerificarPeriodo(c, periodo, anteriores);
    // This list holds just the headers marked with kOrigemDaSituacao. With two provisions and one
    // earlier renegotiation, the two old reversals go and two new ones are written below; with no
    // provision left, the old ones still go.
    ExcluirCabecalhos(c, anteriores);
    for (const TCabecalho &h : provisoes) {
        // Written by the posting engine: the provision's lines with their sides swapped, held to
        // the plan in force at the provision's date, that plan on every line.
        db::Dataset l;
        l.setConnection(&c);
        l.setSql(QStringLiteral("select A02_CODCTA, A02_D_C, A02_VALOR, A02_HISTOR, CONTACC, Tipo, NUMCAD, A02_CODDOC, Obra from LCBA2 "
                                "where A02_NUMLCT = :NUMLCT order by ID"));
        l.paramByName(QStringLiteral("NUMLCT")).setValue(h.Numlct);
        l.open();
        std::vector<TLinhaContabil> linhas;
        for (l.first(); !l.eof(); l.next()) {
            // Trimmed and upper-cased first, so a stored "d " still counts as D.
            const QString lado = l.field(1).asString().trimmed().toUpper();
            TLinhaContabil n;
            // A debit of 100.00 on one account and a credit of 100.00 on another come back as a
            // credit and a debit of the same amounts, so provision and reversal cancel out account
            // by account.
            n.Conta = l.field(0).asString().trimmed();
            // any other side is the engine's to refuse
            n.DebitoCredito = lado == u"D" ? QChar(u'C') : lado == u"C" ? QChar(u'D') : (lado.isEmpty() ? QChar(u' ') : lado.at(0));
            n.Valor = l.field(2).asFloat();
            n.Historico = l.field(3).asString();
            n.CentroDeCusto = l.field(4).asString().trimmed();
            n.Tipo = l.field(5).asString().trimmed();
            n.Cadastro = l.field(6).asInteger();
            n.Observacoes = l.field(7).asString().trimmed();
            n.Obra = l.field(8).asInteger();
            linhas.push_back(n);
        }
        ctb::TCabecalhoDoLancamento cabecalho;
        // The reversal takes the provision's own date, not today's. That is why the provisions
        // went through VerificarPeriodo above although they are not altered: a new entry falls in
        // their period.
        cabecalho.Data = h.Data;
        cabecalho.Filial = h.Filial.toString().trimmed();
        cabecalho.Tipo = QStringLiteral("EstornoProvisão");
        // This mark lets a later return from R to P, or a second renegotiation, find this reversal
        // and remove it.
        cabecalho.Origem = QString::fromLatin1(kOrigemDaSituacao);
        (receber ? cabecalho.ChaveDocrec : cabecalho.ChaveDocpag) = numint;
        GravarLancamentoContabil(c, cabecalho, linhas, 0, false);
    }
}

}

// Only the first letter counts, in either case: " q" gives Q and an empty string gives P.
QChar SituacaoNormalizada(const QString &sitpgto)
{
    const QString s = sitpgto.trimmed();
    return s.isEmpty() ? QChar(u'P') : s.at(0).toUpper();
}

// Each letter of the result is one allowed target. In P, a receivable or a payable with `emissao`
// "P" gets "CRD"; another payable gets "RD", or just "R" for an "Entrada" with the option on. A
// situation outside the five cases gives an empty text, which allows nothing.
QString SituacoesPermitidas(QChar atual, const QString &tipo, bool receber, const QString &emissao, bool personalizacao17)
{
    const bool correcao = TipoDeCorrecaoDeEstoque(tipo);
    const bool interno = TipoInterno(tipo);
    // Matters in P and R only, where it takes C out of the choices: "CRD" becomes "RD" and "PCD"
    // becomes "PD". A blank `emissao` on a payable counts as not "P".
    const bool deTerceiros = !receber && emissao.trimmed() != QLatin1String("P");
    switch (atual.unicode()) {
    case u'C':
        return correcao ? QStringLiteral("I") : interno ? QStringLiteral("IRD") : QStringLiteral("PRD");
    case u'D':
        return QStringLiteral("PCR");
    case u'I':
        return correcao ? QStringLiteral("C") : interno ? QStringLiteral("CD") : QStringLiteral("CPIRD");
    case u'P':
        if (deTerceiros)
            return personalizacao17 && tipo == QLatin1String("Entrada") ? QStringLiteral("R") : QStringLiteral("RD");
        return QStringLiteral("CRD");
    case u'R':
        return deTerceiros ? QStringLiteral("PD") : QStringLiteral("PCD");
    default:
        return {};
    }
}

// A document going to C or D, or one without a movement date, gets N whatever its type. A dated
// "Venda" among the receivables gets S when it goes to P and N when it goes to C; a payable can
// only get E or N.
QChar TipoDeMovimento(QChar nova, bool receber, const QString &tipo, bool temDataDeMovimento)
{
    if (nova == u'C' || nova == u'D' || !temDataDeMovimento)
        return u'N';
    if (!receber)
        return Um(tipo, {"Entrada", "Simples remessa", "Simples remessa não tributada"}) ? u'E' : u'N';
    if (Um(tipo, {"Saída", "Venda", "Venda e Serviço", "Simples remessa", "Simples remessa não tributada"}))
        return u'S';
    if (tipo == QString::fromUtf8("Transferência"))
        return u'T';
    if (tipo == QLatin1String("Ajuste"))
        return u'A';
    if (tipo == QString::fromUtf8("Devolução"))
        return u'D';
    if (tipo == QLatin1String("Retorno"))
        return u'R';
    return u'N';
}

// One instalment is enough to block the document: "P", "P", "Q" with P expected passes the
// comparison and is refused by the Q. The comparison comes first, so a document settled since it
// was shown is reported as changed by another user.
void VerificarSituacoes(const QStringList &situacoes, const QString &esperada)
{
    if (situacoes.isEmpty())
        throw EErro(QString::fromUtf8("Documento não encontrado, deve ter sido excluído por outro usuário"));
    if (SituacaoNormalizada(situacoes.first()) != SituacaoNormalizada(esperada))
        throw EErro(QString::fromUtf8("Documento com situação diferente, deve ter sido alterada por outro usuário"));
    for (const QString &s : situacoes) {
        switch (SituacaoNormalizada(s).unicode()) {
        case u'C':
        case u'D':
        case u'I':
        case u'P':
        case u'R':
            break;
        case u'Q':
            throw EErro(QString::fromUtf8("Documento está quitado ou possui parcela quitada e portanto sua situação não pode ser alterada"));
        case u'T':
            throw EErro(QString::fromUtf8("Documento está transferido e portanto sua situação não pode ser alterada"));
        case u'A':
            throw EErro(QString::fromUtf8("Documento está agrupado e portanto sua situação não pode ser alterada"));
        case u'S':
            throw EErro(QString::fromUtf8("Documento está descontado e portanto sua situação não pode ser alterada"));
        default:
            throw EErro(QString::fromUtf8("Situação deste documento é inválida"));
        }
    }
}

QStringList LerSituacoes(db::Connection &conexao, int numint, bool receber)
{
    db::Dataset d;
    d.setConnection(&conexao);
    // The constants '1' and '2' put the document's own row first, which VerificarSituacoes relies
    // on. `union` drops equal rows, so three pending instalments and one settled come back as two
    // entries.
    d.setSql(QStringLiteral("select '1' as ordem, SITPGTO from %1 where NUMINT = :NUMINT union "
                            "select '2' as ordem, SITPGTO from %1VC where NUMINT = :NUMINT order by ordem")
                 .arg(Tabela(receber)));
    d.paramByName(QStringLiteral("NUMINT")).setValue(numint);
    d.open();
    QStringList r;
    for (d.first(); !d.eof(); d.next())
        r << d.field(1).asString();
    return r;
}

// Gathers, case by case, the headers that AlterarSituacaoNaTransacao will delete or reverse. A
// case added there needs its headers here too, or its closed period is not asked about beforehand.
QString AutorizadorDaSituacao(db::Connection &c, int numint, bool receber, const QString &anterior, QChar nova)
{
    const QChar atual = SituacaoNormalizada(anterior);
    std::vector<TCabecalho> tocados;
    auto juntar = [&](const std::vector<TCabecalho> &h) { tocados.insert(tocados.end(), h.begin(), h.end()); };
    const QString nossa = QString::fromLatin1(kOrigemDaSituacao);
    if (nova == u'C') {
        juntar(Cabecalhos(c, receber, numint, QStringLiteral("Provisão")));
        juntar(Cabecalhos(c, receber, numint, QString::fromUtf8("Quitação")));
    } else if (nova == u'R') {
        juntar(Cabecalhos(c, receber, numint, QStringLiteral("Provisão")));
        juntar(Cabecalhos(c, receber, numint, QStringLiteral("EstornoProvisão"), nossa));
    } else if (atual == u'R' && nova == u'P') {
        juntar(Cabecalhos(c, receber, numint, QStringLiteral("EstornoProvisão"), nossa));
    }
    // One question stands for all the headers: with dates 10/02 and 05/03, the date checked is
    // 10/02. With no dated header the result is empty and nothing is asked.
    QDate primeira;
    for (const TCabecalho &h : tocados)
        if (h.Data.isValid() && (!primeira.isValid() || h.Data < primeira))
            primeira = h.Data;
    return primeira.isValid() ? VerificarFechamentoContabil(primeira) : QString();
}

namespace {

struct TDocumentoDaSituacao {
    QString Tipo;
    bool TemData = false;
};

// The rules read again from what the document is now, not from what a window showed.
TDocumentoDaSituacao situVerificar(db::Connection &c, int numint, bool receber, const QString &anterior, QChar nova)
{
    VerificarSituacoes(LerSituacoes(c, numint, receber), anterior);
    db::Dataset doc;
    doc.setConnection(&c);
    doc.setSql(QStringLiteral("select Tipo, %1 as DatMov, \"EmissãoNotaFiscal\" from %2 where NUMINT = :NUMINT")
                   .arg(receber ? QStringLiteral("DATSAI") : QStringLiteral("DATENT"), Tabela(receber)));
    doc.paramByName(QStringLiteral("NUMINT")).setValue(numint);
    doc.open();
    TDocumentoDaSituacao d{doc.field(0).asString(), !doc.field(1).isNull()};
    if (!SituacoesPermitidas(SituacaoNormalizada(anterior), d.Tipo, receber, doc.field(2).asString(), PersonalizacaoCliente17()).contains(nova))
        throw EErro(QStringLiteral("A situação escolhida não é permitida para este documento"));
    return d;
}

}

// Runs the same check as the change but writes nothing. Only an EErro becomes text; an exception
// of another type still reaches the caller.
QString RecusaDaSituacao(db::Connection &c, int numint, bool receber, const QString &anterior, QChar nova)
{
    try {
        situVerificar(c, numint, receber, anterior, nova);
    } catch (const EErro &e) {
        return e.Mensagem();
    }
    return {};
}

TResultadoDaSituacao AlterarSituacaoDoDocumento(db::Connection &c, int numint, bool receber, const QString &anterior, QChar nova)
{
    // The headers behind this answer are read again inside the transaction, where VerificarPeriodo
    // goes through each dated one, so a header written in between is not missed.
    const QString autorizador = AutorizadorDaSituacao(c, numint, receber, anterior, nova);
    db::TransactionGuard t(c);
    TResultadoDaSituacao r = AlterarSituacaoNaTransacao(c, numint, receber, anterior, nova, autorizador);
    t.commit();
    r.Gravado = true;
    return r;
}

TResultadoDaSituacao AlterarSituacaoNaTransacao(db::Connection &c, int numint, bool receber, const QString &anterior, QChar nova,
                                               const QString &autorizador)
{
    // The steps below touch several tables; without a transaction, a failure halfway would leave
    // the new situation beside the old accounting.
    if (!c.inTransaction())
        throw EErro(QStringLiteral("A situação do documento só muda dentro de uma transação"));
    TResultadoDaSituacao r;
    const QString tabela = Tabela(receber);
    const QChar atual = SituacaoNormalizada(anterior);
    const TPeriodo periodo{autorizador, tabela, ModuloDados ? ModuloDados->ObterNomeOperador() : QString(), numint};
    // Has to come before the updates: it compares `anterior` with the stored situation, which they
    // overwrite.
    const TDocumentoDaSituacao doc = situVerificar(c, numint, receber, anterior, nova);
    const QString tipo = doc.Tipo;
    const bool temData = doc.TemData;
    const QDateTime hoje(ModuloDados->ObterDataServidor(), QTime(0, 0));
    const QString tipmov(TipoDeMovimento(nova, receber, tipo, temData));
    // A receivable's change clears the transfer's destination CFOP and entry date; a payable has none.
    Executar(c,
             QStringLiteral("update %1 set SITPGTO = :SITPGTO, DATASIT = :DATASIT, TIPMOV = :TIPMOV%2 where NUMINT = :NUMINT")
                 .arg(tabela, receber ? QStringLiteral(", CODFISTRF = NULL, DATENTTRF = NULL") : QString()),
             {{"SITPGTO", QString(nova)}, {"DATASIT", hoje}, {"TIPMOV", tipmov}, {"NUMINT", numint}});
    // The instalments need no filter here, because situVerificar has already refused a document
    // with one in Q, T, A or S.
    Executar(c, QStringLiteral("update %1VC set SITPGTO = :SITPGTO where NUMINT = :NUMINT").arg(tabela),
             {{"SITPGTO", QString(nova)}, {"NUMINT", numint}});
    // Linked expense payables follow only from C, P, R or D, so a settled one keeps its Q. A "Nota
    // de serviço" going to R leaves its payables as they are.
    if (!(nova == u'R' && tipo == QString::fromUtf8("Nota de serviço")))
        Executar(c,
                 QStringLiteral("update DOCPAG set SITPGTO = :SITPGTO where %1 = :NUMINT and SITPGTO in ('C', 'P', 'R', 'D')")
                     .arg(receber ? QStringLiteral("DespesaRec") : QStringLiteral("DespesaPag")),
                 {{"SITPGTO", QString(nova)}, {"NUMINT", numint}});

    if (nova == u'C') {
        Executar(c, QStringLiteral("update Romaneioit set NUMINT = NULL where NUMINT = :NUMINT"), {{"NUMINT", numint}});
        // The links are cleared on the document's own side only.
        if (receber
            && Um(tipo, {"Saída", "Venda", "Venda e Serviço", "Orgão Público", "Ordem de produção", "Expedição", "Simples faturamento",
                         "Simples remessa", "Simples remessa não tributada", "Nota de serviço"}))
            Executar(c, QStringLiteral("update DOCRECIT set PEDIDO = NULL, PedVendaIt = NULL where NUMINT = :NUMINT"), {{"NUMINT", numint}});
        if (tipo == QString::fromUtf8("Devolução")) {
            if (receber)
                Executar(c, QStringLiteral("update DOCRECIT set DocEntradaEstornadoIT = NULL where NUMINT = :NUMINT"), {{"NUMINT", numint}});
            Executar(c, QStringLiteral("update %1 set DocEntradaEstornado = NULL where NUMINT = :NUMINT").arg(tabela), {{"NUMINT", numint}});
        } else if (tipo == QLatin1String("Retorno")) {
            Executar(c, QStringLiteral("update %1IT set DocSaidaEstornadoIT = NULL where NUMINT = :NUMINT").arg(tabela), {{"NUMINT", numint}});
            Executar(c, QStringLiteral("update %1 set DocSaidaEstornado = NULL where NUMINT = :NUMINT").arg(tabela), {{"NUMINT", numint}});
        } else if (tipo == QString::fromUtf8("Transferência") && receber) {
            Executar(c, QStringLiteral("update DOCRECIT set IEVinculado = NULL where NUMINT = :NUMINT"), {{"NUMINT", numint}});
        }
        // Both types are gathered in one list, so the whole of it is checked and registered before
        // the first delete.
        std::vector<TCabecalho> removidos = Cabecalhos(c, receber, numint, QStringLiteral("Provisão"));
        const std::vector<TCabecalho> quitacoes = Cabecalhos(c, receber, numint, QString::fromUtf8("Quitação"));
        removidos.insert(removidos.end(), quitacoes.begin(), quitacoes.end());
        VerificarPeriodo(c, periodo, removidos);
        ExcluirCabecalhos(c, removidos);
        r.OferecerCopia = receber && Um(tipo, {"Transferência", "Simples remessa"});
    } else if (nova == u'R') {
        EstornarProvisao(c, receber, numint, periodo);
    } else if (atual == u'R' && nova == u'P') {
        // Only the reversal this dialog wrote; an advance write-off's stays.
        const std::vector<TCabecalho> estornos =
            Cabecalhos(c, receber, numint, QStringLiteral("EstornoProvisão"), QString::fromLatin1(kOrigemDaSituacao));
        // Removing the reversal is enough to bring the provision back into effect, since going to
        // R never deleted it.
        VerificarPeriodo(c, periodo, estornos);
        ExcluirCabecalhos(c, estornos);
    }
    // Cancelling deleted the provision headers and nothing here writes them again, so the caller
    // is told. Going from C to another situation raises no such notice.
    r.AvisarContabilizacao = atual == u'C' && nova == u'P';
    // Here it means the statements ran; the commit still belongs to whoever opened the
    // transaction.
    r.Gravado = true;
    return r;
}

}
