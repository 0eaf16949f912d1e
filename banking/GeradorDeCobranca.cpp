/*
 * Produces the text file of a collection batch by running a stored report model over three
 * datasets: header, one row per receivable, and trailer. EscreverArquivoDeCobranca opens them on
 * the caller's connection with the same account, date and portfolio, so all three describe one
 * batch. It then binds them to the report, loads the model, prepares it and exports the text.
 */
#include "banking/GeradorDeCobranca.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/reports/ModelosRelatorio.h"
#include "banking/Carne.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/report/Error.h"
#include "platform/report/Report.h"
#include "platform/report/TextExporter.h"

void AbrirTraillerDaConta(db::Dataset &trailler, db::Connection &conexao, int conta, const QDateTime &datager, int carteira)
{
    const TTotaisDoLote totais = TotaisDoLote(conexao, conta, datager, carteira);
    trailler.setConnection(&conexao);
    // This select reads no table, so the casts are what give each column its type; the sum keeps
    // two decimals.
    trailler.setSql(QStringLiteral("select cast(:N as int) as \"Total de registros\", cast(:V as numeric(15,2)) as \"Valor total\", "
                                   "cast(:S as varchar(6)) as \"Sequencial\""));
    trailler.paramByName(QStringLiteral("N")).setValue(totais.Registros);
    trailler.paramByName(QStringLiteral("V")).setValue(totais.Valor);
    trailler.paramByName(QStringLiteral("S")).setValue(SequencialDoTrailler(totais.Registros));
    trailler.open();
}

void EscreverArquivoDeCobranca(db::Connection &conexao, int conta, const QDateTime &datager, const QByteArray &modelo,
                               const QString &caminho, int carteira)
{
    if (modelo.trimmed().isEmpty())
        throw EErro(QString::fromUtf8("O modelo do arquivo de cobrança da conta %1 não foi definido").arg(conta));
    // Declared before the report so that they are destroyed after it, as the report works on them
    // by reference.
    db::Dataset header{QStringLiteral("Header")}, registro{QStringLiteral("Registro")}, trailler{QStringLiteral("Trailler")};
    AbrirHeaderDaConta(header, conexao, conta, datager, carteira);
    AbrirRegistroDaConta(registro, conexao, conta, datager, carteira);
    AbrirTraillerDaConta(trailler, conexao, conta, datager, carteira);
    report::Report relatorio;
    relatorio.addDataset(QStringLiteral("frpCampos"), header);
    relatorio.addDataset(QStringLiteral("frpRegistro"), registro);
    relatorio.addDataset(QStringLiteral("frpTrailler"), trailler);
    // Each dataset is registered under its frp name and also aliased to the plain one. Both are
    // set before the model is loaded.
    relatorio.setDatasetAlias(QStringLiteral("Header"), QStringLiteral("frpCampos"));
    relatorio.setDatasetAlias(QStringLiteral("Registro"), QStringLiteral("frpRegistro"));
    relatorio.setDatasetAlias(QStringLiteral("Trailler"), QStringLiteral("frpTrailler"));
    CarregarModeloNoRelatorio(modelo, relatorio);
    // A report::Error leaves here as an EErro with the same message.
    try {
        if (!relatorio.prepare())
            throw EErro(QString::fromUtf8("O arquivo de cobrança não foi gerado"));
        report::TextExportOptions opcoes;
        opcoes.pageBreaks = false;
        report::TextExporter(opcoes).exportToFile(relatorio.prepared(), caminho);
    } catch (const report::Error &e) {
        throw EErro(e.message());
    }
}
