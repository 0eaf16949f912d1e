#include "NFSENacional/municipal/GeracaoDoLote.h"

#include "NFSENacional/municipal/LoteAbrasf.h"
#include "NFSENacional/rps/RegistroRPS.h"
#include "NFSENacional/xml/LeituraDPS.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/NamedValues.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/os/AtomicFile.h"

#include <QDir>

namespace nfsenacional::municipal {

const char *const kGeracaoDoLoteNaoPermitida = "O status atual desta NFSe não permite que o lote seja gerado";

namespace {

// The first row of a statement over the document `numint`.
QVariantList PrimeiraLinha(db::Connection &c, const QString &sql, qint64 numint)
{
    return db::firstRow(c, sql, {{"Numint", numint}}, QStringLiteral("qryGeracaoDoLote"));
}

const QString kStatusQueGeram = QStringLiteral("('0', '1', '3', '9')");

} // namespace

ResultadoDaGeracaoDoLote GerarLoteDoDocumento(db::Connection &empresa, const PedidoDeGeracaoDoLote &pedido)
{
    const QString sqlDoEstado = QStringLiteral("select coalesce(l.StatusInterno, '0') as Status, d.TIPO, coalesce(d.ID_DadosNFE, 0) as Id "
                                               "from DOCREC d left join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DadosNFE where d.NUMINT = :Numint");
    QVariantList estado = PrimeiraLinha(empresa, sqlDoEstado, pedido.Numint);
    if (estado.size() < 3 || !EhNotaDeServico(estado.at(1).toString()))
        throw EErro(QStringLiteral("A nota de serviço %1 não foi encontrada.").arg(pedido.Numint));
    const QString status = estado.at(0).toString().trimmed();
    if (!kStatusQueGeram.contains(u'\'' + (status.isEmpty() ? QStringLiteral("0") : status) + u'\''))
        throw EErro(QString::fromUtf8(kGeracaoDoLoteNaoPermitida));
    // the record and the batch first: a refusal leaves no row behind
    ResultadoDaGeracaoDoLote r;
    const ResultadoRPS rps = MontarRegistroRPS(empresa, pedido.Numint);
    if (!rps.Recusa.isEmpty())
        throw EErro(rps.Recusa);
    r.Registro = rps.Registro;

    qint64 id = estado.at(2).toLongLong();
    if (id == 0) {
        db::TransactionGuard t(empresa);
        db::Dataset proximo(QStringLiteral("qryNumeroDoLoteRPS"));
        proximo.setConnection(&empresa);
        proximo.setProcedureName(QStringLiteral("PrxNumLoteEnvioNFE"));
        proximo.params().add(db::Param(QStringLiteral("NUMERO"), db::FieldType::Integer, db::ParamDirection::Output));
        proximo.execProc();
        id = proximo.paramByName(QStringLiteral("NUMERO")).value().toLongLong();
        empresa.execute(QStringLiteral("insert into LoteEnvioNFE (ID_DadosNFE, StatusInterno, Chave) values (:Id, '1', :Chave)"),
                        db::namedParams({{"Id", id}, {"Chave", QStringLiteral("nfse_%1").arg(pedido.Numint)}}));
        if (empresa.execute(QStringLiteral("update DOCREC set ID_DadosNFE = :Id where NUMINT = :Numint and coalesce(ID_DadosNFE, 0) = 0"),
                            db::namedParams({{"Id", id}, {"Numint", pedido.Numint}})) != 1)
            throw EErro(QStringLiteral("Outra estação gerou este lote ao mesmo tempo. Pesquise novamente."));
        t.commit();
    }
    // the batch is numbered by the document's row: the same number every time it is made again
    const ResultadoDoLote lote = MontarLoteAbrasf(rps.Registro, id);
    if (!lote.Recusa.isEmpty())
        throw EErro(lote.Recusa);
    r.Xml = lote.Xml;

    db::TransactionGuard t(empresa);
    if (empresa.execute(QStringLiteral("update LoteEnvioNFE set XML_Envio = :Xml, StatusInterno = '3' where ID_DadosNFE = :Id "
                                       "and coalesce(StatusInterno, '0') in ") +
                            kStatusQueGeram,
                        db::namedParams({{"Xml", QString::fromUtf8(lote.Xml)}, {"Id", id}})) != 1)
        throw EErro(QString::fromUtf8(kGeracaoDoLoteNaoPermitida));
    r.Arquivo = QDir(pedido.Pasta).filePath(QString::number(pedido.Numint) + QStringLiteral("-env-lot.xml"));
    os::AtomicFile f(r.Arquivo);
    if (pedido.Pasta.trimmed().isEmpty() || !QDir(pedido.Pasta).exists() || !f.open() || f.write(lote.Xml) != lote.Xml.size() ||
        !f.failure().isEmpty())
        throw EErro(QStringLiteral("O arquivo %1 não pôde ser gravado: %2").arg(r.Arquivo, f.failure()));
    t.commit();
    if (!f.commit())
        throw EErro(QStringLiteral("O lote foi gravado, mas o arquivo %1 não pôde ser gravado: %2. Gere o lote novamente.").arg(r.Arquivo, f.failure()));
    r.IdDadosNfe = id;
    r.Painel = QStringList{QStringLiteral("Lote RPS gerado com sucesso"), QString(), QString::fromUtf8(lote.Xml)};
    return r;
}

} // namespace nfsenacional::municipal
