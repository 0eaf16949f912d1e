/*
 * Binds receivables to a remittance batch and writes the bank's file in step with the database, or
 * unbinds them so they can be sent again. GerarRemessaDeCobranca first publishes files left
 * pending, then in one transaction checks and updates the documents, raises the sequence, names
 * the file and has it written under a temporary name; the final name is given after the commit.
 * LiberarPendenciasDeCobranca just unbinds. Both put a document through ConferirDocumento before
 * touching it, and a failure there rolls back the whole batch.
 */
#include "banking/cobranca/RemessaDeCobranca.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "banking/ArquivosAposCommit.h"
#include "banking/NomeDoArquivoGerado.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Compares a listed value with the current one across differing types. Null equals only null, so
// an empty text against a null counts as a change. Two values that both read as dates are compared
// as moments; the rest as trimmed text, so "P " equals "P" and the number 12 equals "12".
bool Igual(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    const QDateTime da = a.toDateTime(), db = b.toDateTime();
    if (da.isValid() && db.isValid())
        return da == db;
    return a.toString().trimmed() == b.toString().trimmed();
}

// Formats a value for the operator's message: a text such as 2024-03-10T08:05:00 is shown as
// 10/03/2024 08:05:00, and a null as nothing between the quotes.
QString Texto(const QVariant &v)
{
    const QDateTime d = v.toDateTime();
    if (d.isValid() && (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QString))
        return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return v.toString();
}

// The row must still be what the operator saw: another user may have sent or settled it since.
// Returns how the operator knows the receivable.
QString ConferirDocumento(db::Connection &conexao, const TDocumentoDaRemessa &doc)
{
    db::Dataset d;
    d.setConnection(&conexao);
    // The key needs both columns: Chave holds NUMINT for a DOCREC row and Id for a DOCRECVC row,
    // so the number alone does not tell which receivable is meant. Both callers have begun their
    // transaction before this read.
    d.setSql(QString::fromUtf8("select Ctrlbolprg, \"Conta Para Cobrança\", sitpgto, NUMDOC, DATAVENC from DOCFINO "
                               "where Tabela = :TABELA and Chave = :CHAVE"));
    d.paramByName(QStringLiteral("TABELA")).setValue(doc.Documento() ? QStringLiteral("DOCREC") : QStringLiteral("DOCRECVC"));
    d.paramByName(QStringLiteral("CHAVE")).setValue(doc.Chave);
    d.open();
    if (d.isEmpty())
        throw EErro(QString::fromUtf8("Documento %1 foi excluído por outro usuário. Refaça a pesquisa").arg(doc.Chave));
    // The names serve both to find the field and to tell the operator which one changed.
    const std::pair<const char *, const QVariant *> campos[] = {
        {"Ctrlbolprg", &doc.CtrlbolprgVisto}, {"Conta Para Cobrança", &doc.ContaVista}, {"Sitpgto", &doc.SitpgtoVisto}};
    for (const auto &[coluna, visto] : campos) {
        const QVariant atual = d.fieldByName(QString::fromUtf8(coluna)).value();
        if (!Igual(*visto, atual))
            throw EErro(QString::fromUtf8("Campo %1 foi alterado por outro usuário de '%2' para '%3'. Refaça a pesquisa")
                            .arg(QString::fromUtf8(coluna), Texto(*visto), Texto(atual)));
    }
    // Builds the name used in the file's description: number 1234 due on 10 March 2024 gives "1234
    // de 10/03/2024". Without a number the table and key stand in, as in "DOCREC 77".
    const QString numero = d.fieldByName(QStringLiteral("NUMDOC")).asString().trimmed();
    const QDate vencimento = d.fieldByName(QStringLiteral("DATAVENC")).value().toDate();
    QString nome = numero.isEmpty() ? QStringLiteral("%1 %2").arg(doc.Documento() ? QStringLiteral("DOCREC") : QStringLiteral("DOCRECVC")).arg(doc.Chave)
                                    : numero;
    if (vencimento.isValid())
        nome += QStringLiteral(" de ") + vencimento.toString(QStringLiteral("dd/MM/yyyy"));
    return nome;
}

}

namespace {

// The temporary file's "<batch yyyyMMddHHmmss>-<account>-<portfolio>" before its run: telling
// whose a file left behind is.
const QRegularExpression &NomeTemporario()
{
    // Group 1 is the final file name, 2 the batch, 3 the account and 4 the portfolio.
    // COB.rem.20240310080500-12-0-1a2b3c4d.tmp gives account 12 and portfolio 0. The middle part
    // has to keep the form that Rotulo writes, or leftovers are no longer recognised.
    static const QRegularExpression r(QStringLiteral("^(.+)\\.([0-9]{14})-([0-9]+)-([0-9]+)-[0-9a-f]{8}\\.tmp$"));
    return r;
}

// A batch of 10/03/2024 08:05:00 for account 12 without a portfolio becomes 20240310080500-12-0.
QString Rotulo(const TRemessaDeCobranca &remessa)
{
    return QStringLiteral("%1-%2-%3").arg(remessa.DataGer.toString(QStringLiteral("yyyyMMddHHmmss"))).arg(remessa.Conta).arg(remessa.Carteira);
}

// With the account's (or portfolio's) row held: a temporary file of its runs that no committed
// run recorded is of a run that never committed, and must never go to the bank.
void RemoverTemporariosNaoConfirmados(db::Connection &conexao, const TRemessaDeCobranca &remessa, const QString &pasta)
{
    QDir dir(pasta);
    for (const QString &nome : dir.entryList({QStringLiteral("*.tmp")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = NomeTemporario().match(nome);
        // Files of other accounts or portfolios are passed over: the row held by this run does not
        // cover them, and their own run may still be writing.
        if (!m.hasMatch() || m.captured(3).toInt() != remessa.Conta || m.captured(4).toInt() != remessa.Carteira)
            continue;
        db::Dataset d;
        d.setConnection(&conexao);
        // The match is on the full path as text, so the path must be spelled as it was recorded; a
        // recorded file under another spelling would count 0 and be deleted.
        d.setSql(QStringLiteral("select count(*) from ArquivosAPublicar where Temporario = :T"));
        d.paramByName(QStringLiteral("T")).setValue(dir.absoluteFilePath(nome));
        d.open();
        if (d.field(0).value().toInt() == 0)
            QFile::remove(dir.absoluteFilePath(nome));
    }
}

}

QString GerarRemessaDeCobranca(db::Connection &conexao, const TRemessaDeCobranca &remessa, const QString &caminho,
                               const std::function<void(const QString &caminhoTemporario)> &escrever)
{
    // The fixed path ignores the sequence, but the counter is still raised, and notices about
    // pending files are not handed back.
    return GerarRemessaDeCobranca(conexao, remessa, [&](const QVariant &) { return caminho; }, escrever);
}

QString GerarRemessaDeCobranca(db::Connection &conexao, const TRemessaDeCobranca &remessa,
                               const std::function<QString(const QVariant &sequenciaAnterior)> &nomear,
                               const std::function<void(const QString &caminhoTemporario)> &escrever, QStringList *avisos)
{
    // files of earlier runs left unpublished (the program ended between a commit and its
    // rename) go out, or are told, before this one takes a name
    const QStringList pendentes = PublicarArquivosPendentes(conexao);
    if (avisos)
        *avisos << pendentes;
    QString caminho;
    QStringList recebiveis;
    bool algumMarcado = false;
    // Declared outside the try so that the catch can still discard the reserved file.
    TArquivosAposCommit arquivos(conexao);
    conexao.beginTransaction();
    try {
        // Marked documents are bound to this batch and unmarked ones released from whatever batch
        // they had, so the caller must pass just the rows it means to change either way.
        for (const TDocumentoDaRemessa &doc : remessa.Documentos) {
            const QString recebivel = ConferirDocumento(conexao, doc);
            db::Params p;
            p.add(db::Param(QStringLiteral("I"))).setValue(doc.Chave);
            if (doc.Marcado) {
                algumMarcado = true;
                recebiveis << recebivel;
                p.add(db::Param(QStringLiteral("G"))).setValue(remessa.DataGer);
                p.add(db::Param(QStringLiteral("C"))).setValue(remessa.Conta);
                // A blank code is stored as null and others are trimmed: " 17 " becomes "17".
                const auto codigo = [](const QString &t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); };
                p.add(db::Param(QStringLiteral("CC"))).setValue(codigo(remessa.CodigoCarteira));
                p.add(db::Param(QStringLiteral("NC"))).setValue(codigo(remessa.NumeroCarteira));
                p.add(db::Param(QStringLiteral("CR"))).setValue(codigo(remessa.CodigoRemessa));
                if (doc.Documento()) {
                    // the document's own account (text) follows the collection account
                    p.add(db::Param(QStringLiteral("CT"))).setValue(QString::number(remessa.Conta));
                    conexao.execute(QString::fromUtf8("update DOCREC set CTRLBOLPRG = :G, \"Conta Para Cobrança\" = :C, CODCONTA = :CT, "
                                                      "CodigoCarteira = :CC, NumeroCarteira = :NC, CodigoRemessa = :CR where NUMINT = :I"),
                                    p);
                } else {
                    conexao.execute(QString::fromUtf8("update DOCRECVC set CTRLBOLPRG = :G, \"Conta Para Cobrança\" = :C, CodigoCarteira = :CC, "
                                                      "NumeroCarteira = :NC, CodigoRemessa = :CR where Id = :I"),
                                    p);
                }
            } else if (doc.Documento()) {
                // the document's own account stays: it was its account before any remittance
                conexao.execute(QString::fromUtf8("update DOCREC set CTRLBOLPRG = NULL, \"Conta Para Cobrança\" = NULL, CodigoCarteira = NULL, "
                                                  "NumeroCarteira = NULL, CodigoRemessa = NULL where NUMINT = :I"),
                                p);
            } else {
                conexao.execute(QString::fromUtf8("update DOCRECVC set CTRLBOLPRG = NULL, \"Conta Para Cobrança\" = NULL, CodigoCarteira = NULL, "
                                                  "NumeroCarteira = NULL, CodigoRemessa = NULL where Id = :I"),
                                p);
            }
        }
        // With nothing marked the run only releases: the sequence stays, no file is written and
        // the result is an empty path.
        if (algumMarcado) {
            db::Params p;
            p.add(db::Param(QStringLiteral("G"))).setValue(remessa.DataGer);
            p.add(db::Param(QStringLiteral("C"))).setValue(remessa.Conta);
            // Raised inside the transaction, and read back after the write that holds the row:
            // two generations for one account never share a number, nor a name made of it.
            QString leitura;
            // A portfolio has its own counter in CartCob; without one the account's counter in
            // CONTA is used.
            if (remessa.Carteira > 0) {
                p.add(db::Param(QStringLiteral("K"))).setValue(remessa.Carteira);
                // The account in the where clause makes a portfolio of another account match no
                // row; the throw then undoes the document updates made above.
                if (conexao.execute(QStringLiteral("update CartCob set DataUltimoArquivo = :G, SeqGeracao = coalesce(SeqGeracao, 0) + 1 "
                                                   "where idCartCob = :K and idCONTA = :C"),
                                    p)
                    != 1)
                    throw EErro(QString::fromUtf8("Carteira de cobrança %1 não pertence à conta %2").arg(remessa.Carteira).arg(remessa.Conta));
                leitura = QStringLiteral("select SeqGeracao from CartCob where idCartCob = %1").arg(remessa.Carteira);
            } else {
                conexao.execute(QStringLiteral("update CONTA set DataUltimoArquivo = :G, SeqGeracao = coalesce(SeqGeracao, 0) + 1 "
                                               "where CODCONTA = :C"),
                                p);
                leitura = QStringLiteral("select SeqGeracao from CONTA where CODCONTA = %1").arg(remessa.Conta);
            }
            db::Dataset seq;
            seq.setConnection(&conexao);
            seq.setSql(leitura);
            seq.open();
            // nomear gets the number before the increase. A first generation goes from null to 1
            // and passes null; the next goes from 1 to 2 and passes 1.
            const qint64 depois = seq.isEmpty() ? 1 : seq.field(0).value().toLongLong();
            caminho = nomear(depois > 1 ? QVariant(depois - 1) : QVariant());
            // Stands after the update, which holds the row, and after nomear, since the folder to
            // sweep comes from the path. It also precedes Reservar, so this run's own temporary
            // file cannot be swept.
            RemoverTemporariosNaoConfirmados(conexao, remessa, QFileInfo(caminho).absolutePath());
            const QString conteudo = QString::fromUtf8("do lote de %1 da conta %2 (%3: %4)")
                                         .arg(remessa.DataGer.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")))
                                         .arg(remessa.Conta)
                                         .arg(Quantidade(recebiveis.size(), "recebível", "recebíveis"), recebiveis.join(QStringLiteral(", ")));
            // The file is written before the commit: if escrever throws, the bindings and the
            // raised sequence are rolled back with it.
            escrever(arquivos.Reservar(caminho, conteudo, Rotulo(remessa)));
        }
        conexao.commit();
    } catch (...) {
        // A failed commit may already have ended the transaction, so rollback is called only while
        // one is open.
        if (conexao.inTransaction())
            conexao.rollback();
        arquivos.Descartar();
        throw;
    }
    if (!algumMarcado)
        return {};
    // never over a file that appeared since: the next generation publishes or reports this one
    arquivos.Publicar();
    return caminho;
}



// Unlike in GerarRemessaDeCobranca, an unmarked document is left untouched here. The marked ones
// are released together or, if one fails its check, not at all.
void LiberarPendenciasDeCobranca(db::Connection &conexao, const std::vector<TDocumentoDaRemessa> &documentos)
{
    conexao.beginTransaction();
    try {
        for (const TDocumentoDaRemessa &doc : documentos) {
            if (!doc.Marcado)
                continue;
            // The returned name is not needed; the call is for its exception when the row was
            // deleted or changed since it was listed.
            ConferirDocumento(conexao, doc);
            db::Params p;
            p.add(db::Param(QStringLiteral("I"))).setValue(doc.Chave);
            if (doc.Documento())
                conexao.execute(QString::fromUtf8("update DOCREC set CTRLBOLPRG = NULL, \"Conta Para Cobrança\" = NULL, CODCONTA = NULL "
                                                  "where NUMINT = :I"),
                                p);
            else
                conexao.execute(QString::fromUtf8("update DOCRECVC set CTRLBOLPRG = NULL, \"Conta Para Cobrança\" = NULL where Id = :I"), p);
        }
        conexao.commit();
    } catch (...) {
        if (conexao.inTransaction())
            conexao.rollback();
        throw;
    }
}

// Seconds are left out of the date text: 10/03/2024 08:05:30 gives 202403100805, so two batches
// within a minute differ only by what else the expression uses, such as Sequencia. A null
// sequence, as on a first generation, becomes 0.
QString FormarNomeDoArquivo(const QString &expressao, const QDateTime &dataGer, int conta, const QVariant &seqGeracao)
{
    return banking::NomeDoArquivoPelaExpressao(
        expressao, conta, dataGer.toString(QStringLiteral("yyyyMMddHHmm")),
        {{QStringLiteral("Sequencia"), QString::number(seqGeracao.isNull() ? 0 : seqGeracao.toLongLong())}});
}
