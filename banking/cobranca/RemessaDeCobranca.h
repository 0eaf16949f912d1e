#pragma once
// Binding the listed receivables to a remittance batch and writing its file, all or nothing:
// a receivable sent twice is collected twice, so a file exists only for a committed batch.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

// An instalment as the search listed it; what was seen is checked again inside the transaction.
struct TDocumentoDaRemessa {
    qint64 Chave = 0;  // DOCRECVC.Id, or DOCREC.NUMINT for the document's own row
    bool Marcado = false;
    QVariant CtrlbolprgVisto, ContaVista, SitpgtoVisto;
    // the open item's table: a document's own row (its first instalment) is bound in DOCREC,
    // its account in CODCONTA; any other row is an instalment of DOCRECVC
    QString Tabela = QStringLiteral("DOCRECVC");
    bool Documento() const { return Tabela.compare(QLatin1String("DOCREC"), Qt::CaseInsensitive) == 0; }
};

struct TRemessaDeCobranca {
    int Conta = 0;
    QDateTime DataGer;
    std::vector<TDocumentoDaRemessa> Documentos;
    // The portfolio codes the marked rows are sent with; empty ones are stored as null.
    QString CodigoCarteira, NumeroCarteira, CodigoRemessa;
    // The portfolio whose file this is (its sequence and last date step); 0 the account's own.
    int Carteira = 0;
};

// Marked rows are bound to the batch, unmarked ones released (a document's own row keeps its
// account then); with any marked, the account's
// sequence is raised and `escrever` writes the file under a temporary name, renamed to `caminho`
// after the commit. Any failure rolls everything back and leaves no file. Returns the path
// written, empty when nothing was marked.
// The file's name is given by `nomear` from the sequence before this file's step (null when
// unset), read inside the transaction; a name that exists is refused before the commit, never
// replaced. The file is published by `TArquivosAposCommit`: its temporary name is unique to the
// run, and a file any earlier run left unpublished is published first, or reported in `avisos`
// with what it holds.
QString GerarRemessaDeCobranca(db::Connection &conexao, const TRemessaDeCobranca &remessa,
                               const std::function<QString(const QVariant &sequenciaAnterior)> &nomear,
                               const std::function<void(const QString &caminhoTemporario)> &escrever, QStringList *avisos = nullptr);
// The same with a name that does not depend on the sequence.
QString GerarRemessaDeCobranca(db::Connection &conexao, const TRemessaDeCobranca &remessa, const QString &caminho,
                               const std::function<void(const QString &caminhoTemporario)> &escrever);

// The pending window's release: each marked row, still as the operator saw it, loses its batch
// and its collection account (a document's own row its CODCONTA too; the portfolio codes stay),
// all in one transaction; any difference refuses them all.
void LiberarPendenciasDeCobranca(db::Connection &conexao, const std::vector<TDocumentoDaRemessa> &documentos);

// The file name a collection expression gives: variables `Data` ("yyyymmddhhnn" of the batch),
// `Código` (the account in three digits) and `Sequencia` (the sequence before this file's step,
// "0" when unset). Only a bare name is accepted: the folder is the account's, never the expression's.
QString FormarNomeDoArquivo(const QString &expressao, const QDateTime &dataGer, int conta, const QVariant &seqGeracao);
