#include "banking/cobranca/RemessaDeCobranca.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "banking/NomeDoArquivoGerado.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QFile>

namespace {

bool Igual(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    const QDateTime da = a.toDateTime(), db = b.toDateTime();
    if (da.isValid() && db.isValid())
        return da == db;
    return a.toString().trimmed() == b.toString().trimmed();
}

QString Texto(const QVariant &v)
{
    const QDateTime d = v.toDateTime();
    if (d.isValid() && (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QString))
        return d.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    return v.toString();
}

// The row must still be what the operator saw: another user may have sent or settled it since.
void ConferirDocumento(db::Connection &conexao, const TDocumentoDaRemessa &doc)
{
    db::Dataset d;
    d.setConnection(&conexao);
    d.setSql(QString::fromUtf8("select Ctrlbolprg, \"Conta Para Cobrança\", sitpgto from DOCFINO "
                               "where Tabela = :TABELA and Chave = :CHAVE"));
    d.paramByName(QStringLiteral("TABELA")).setValue(doc.Documento() ? QStringLiteral("DOCREC") : QStringLiteral("DOCRECVC"));
    d.paramByName(QStringLiteral("CHAVE")).setValue(doc.Chave);
    d.open();
    if (d.isEmpty())
        throw EErro(QString::fromUtf8("Documento %1 foi excluído por outro usuário. Refaça a pesquisa").arg(doc.Chave));
    const std::pair<const char *, const QVariant *> campos[] = {
        {"Ctrlbolprg", &doc.CtrlbolprgVisto}, {"Conta Para Cobrança", &doc.ContaVista}, {"Sitpgto", &doc.SitpgtoVisto}};
    for (const auto &[coluna, visto] : campos) {
        const QVariant atual = d.fieldByName(QString::fromUtf8(coluna)).value();
        if (!Igual(*visto, atual))
            throw EErro(QString::fromUtf8("Campo %1 foi alterado por outro usuário de '%2' para '%3'. Refaça a pesquisa")
                            .arg(QString::fromUtf8(coluna), Texto(*visto), Texto(atual)));
    }
}

}

QString GerarRemessaDeCobranca(db::Connection &conexao, const TRemessaDeCobranca &remessa, const QString &caminho,
                               const std::function<void(const QString &caminhoTemporario)> &escrever)
{
    const QString temporario = caminho + QStringLiteral(".tmp");
    bool algumMarcado = false;
    conexao.beginTransaction();
    try {
        for (const TDocumentoDaRemessa &doc : remessa.Documentos) {
            ConferirDocumento(conexao, doc);
            db::Params p;
            p.add(db::Param(QStringLiteral("I"))).setValue(doc.Chave);
            if (doc.Marcado) {
                algumMarcado = true;
                p.add(db::Param(QStringLiteral("G"))).setValue(remessa.DataGer);
                p.add(db::Param(QStringLiteral("C"))).setValue(remessa.Conta);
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
        if (algumMarcado) {
            db::Params p;
            p.add(db::Param(QStringLiteral("G"))).setValue(remessa.DataGer);
            p.add(db::Param(QStringLiteral("C"))).setValue(remessa.Conta);
            // Raised inside the transaction: two generations for one account never share a number.
            if (remessa.Carteira > 0) {
                p.add(db::Param(QStringLiteral("K"))).setValue(remessa.Carteira);
                if (conexao.execute(QStringLiteral("update CartCob set DataUltimoArquivo = :G, SeqGeracao = coalesce(SeqGeracao, 0) + 1 "
                                                   "where idCartCob = :K and idCONTA = :C"),
                                    p)
                    != 1)
                    throw EErro(QString::fromUtf8("Carteira de cobrança %1 não pertence à conta %2").arg(remessa.Carteira).arg(remessa.Conta));
            } else {
                conexao.execute(QStringLiteral("update CONTA set DataUltimoArquivo = :G, SeqGeracao = coalesce(SeqGeracao, 0) + 1 "
                                               "where CODCONTA = :C"),
                                p);
            }
            QFile::remove(temporario);
            escrever(temporario);
        }
        conexao.commit();
    } catch (...) {
        if (conexao.inTransaction())
            conexao.rollback();
        QFile::remove(temporario);
        throw;
    }
    if (!algumMarcado)
        return {};
    QFile::remove(caminho);
    if (!QFile::rename(temporario, caminho))
        throw EErro(QString::fromUtf8("Arquivo '%1' não pôde ser gravado; o lote foi gravado em '%2'").arg(caminho, temporario));
    return caminho;
}

void LiberarPendenciasDeCobranca(db::Connection &conexao, const std::vector<TDocumentoDaRemessa> &documentos)
{
    conexao.beginTransaction();
    try {
        for (const TDocumentoDaRemessa &doc : documentos) {
            if (!doc.Marcado)
                continue;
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

QString FormarNomeDoArquivo(const QString &expressao, const QDateTime &dataGer, int conta, const QVariant &seqGeracao)
{
    return banking::NomeDoArquivoPelaExpressao(
        expressao, conta, dataGer.toString(QStringLiteral("yyyyMMddHHmm")),
        {{QStringLiteral("Sequencia"), QString::number(seqGeracao.isNull() ? 0 : seqGeracao.toLongLong())}});
}
