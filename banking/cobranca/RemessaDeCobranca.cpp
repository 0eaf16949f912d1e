#include "banking/cobranca/RemessaDeCobranca.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Numeros.h"
#include "banking/NomeDoArquivoGerado.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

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

namespace {

// "<name>.<batch yyyyMMddHHmmss>-<account>-<portfolio>-<run>.tmp": unique to the run, so two
// stations never write one temporary file, and telling which batch a file left behind holds.
const QRegularExpression &NomeTemporario()
{
    static const QRegularExpression r(QStringLiteral("^(.+)\\.([0-9]{14})-([0-9]+)-([0-9]+)-[0-9a-f]{8}\\.tmp$"));
    return r;
}

QString Temporario(const QString &caminho, const TRemessaDeCobranca &remessa)
{
    return caminho + QStringLiteral(".%1-%2-%3-%4.tmp")
                         .arg(remessa.DataGer.toString(QStringLiteral("yyyyMMddHHmmss")))
                         .arg(remessa.Conta)
                         .arg(remessa.Carteira)
                         .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
}

// The receivables a batch of the account still binds: none means the batch was never committed
// (or was released since), and its file must not go to the bank.
int VinculadosAoLote(db::Connection &conexao, int conta, const QDateTime &lote)
{
    db::Dataset d;
    d.setConnection(&conexao);
    d.setSql(QString::fromUtf8("select count(*) from DOCFINO where \"Conta Para Cobrança\" = :C and Ctrlbolprg >= :G and Ctrlbolprg < :H"));
    d.paramByName(QStringLiteral("C")).setValue(conta);
    d.paramByName(QStringLiteral("G")).setValue(lote);
    d.paramByName(QStringLiteral("H")).setValue(lote.addSecs(1));
    d.open();
    return d.isEmpty() ? 0 : d.field(0).value().toInt();
}

}

QStringList PublicarRemessasPendentes(db::Connection &conexao, int conta, int carteira, const QString &pasta)
{
    QStringList avisos;
    QDir dir(pasta.isEmpty() ? QStringLiteral(".") : pasta);
    for (const QString &nome : dir.entryList({QStringLiteral("*.tmp")}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = NomeTemporario().match(nome);
        if (!m.hasMatch() || m.captured(3).toInt() != conta || m.captured(4).toInt() != carteira)
            continue;
        const QString temporario = dir.absoluteFilePath(nome);
        const QString destino = dir.absoluteFilePath(m.captured(1));
        const QDateTime lote = QDateTime::fromString(m.captured(2), QStringLiteral("yyyyMMddHHmmss"));
        const int vinculados = lote.isValid() ? VinculadosAoLote(conexao, conta, lote) : 0;
        if (vinculados == 0) {
            QFile::remove(temporario);
            continue;
        }
        const QString quando = lote.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        // a rename never replaces: a file of that name not yet collected holds other receivables
        if (!QFile::exists(destino) && QFile::rename(temporario, destino))
            avisos << QString::fromUtf8("Arquivo '%1' do lote de %2 (%3 documentos), gerado e não publicado, foi publicado agora")
                          .arg(destino, quando)
                          .arg(vinculados);
        else if (QFile::exists(temporario))
            avisos << QString::fromUtf8("Arquivo '%1' do lote de %2 (%3 documentos) não foi publicado: já existe um arquivo com este nome; "
                                        "seu conteúdo está em '%4'")
                          .arg(destino, quando)
                          .arg(vinculados)
                          .arg(temporario);
    }
    return avisos;
}

QString GerarRemessaDeCobranca(db::Connection &conexao, const TRemessaDeCobranca &remessa, const QString &caminho,
                               const std::function<void(const QString &caminhoTemporario)> &escrever)
{
    return GerarRemessaDeCobranca(conexao, remessa, [&](const QVariant &) { return caminho; }, escrever);
}

QString GerarRemessaDeCobranca(db::Connection &conexao, const TRemessaDeCobranca &remessa,
                               const std::function<QString(const QVariant &sequenciaAnterior)> &nomear,
                               const std::function<void(const QString &caminhoTemporario)> &escrever, QStringList *avisos)
{
    QString caminho, temporario;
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
            // Raised inside the transaction, and read back after the write that holds the row:
            // two generations for one account never share a number, nor a name made of it.
            QString leitura;
            if (remessa.Carteira > 0) {
                p.add(db::Param(QStringLiteral("K"))).setValue(remessa.Carteira);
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
            const qint64 depois = seq.isEmpty() ? 1 : seq.field(0).value().toLongLong();
            caminho = nomear(depois > 1 ? QVariant(depois - 1) : QVariant());
            // The account's row is held now: a file of an earlier run of this account left
            // unpublished (the program ended between its commit and its rename) is published or
            // reported before this one takes a name.
            const QStringList pendentes = PublicarRemessasPendentes(conexao, remessa.Conta, remessa.Carteira, QFileInfo(caminho).absolutePath());
            if (avisos)
                *avisos << pendentes;
            if (QFile::exists(caminho))
                throw EErro(QString::fromUtf8("Arquivo '%1' já existe e não será substituído: outro arquivo com este nome ainda não foi recolhido").arg(caminho));
            temporario = Temporario(caminho, remessa);
            escrever(temporario);
        }
        conexao.commit();
    } catch (...) {
        if (conexao.inTransaction())
            conexao.rollback();
        if (!temporario.isEmpty())
            QFile::remove(temporario);
        throw;
    }
    if (!algumMarcado)
        return {};
    // never over a file that appeared since: the next generation publishes or reports this one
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
