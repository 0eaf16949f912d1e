#include "NFSENacional/municipal/EnvioDoLote.h"

#include "NFSENacional/municipal/EstadosDaNFSeMunicipal.h"
#include "NFSENacional/municipal/ResultadoDoLote.h"
#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"

namespace nfsenacional::municipal {

namespace {

struct LinhaDoLote {
    qint64 Id = 0;
    QString Status, Xml, Protocolo;
    QString Serie, SitPgto;
    qint64 Numdoc = 0;
    QDateTime Emissao;
};

LinhaDoLote linhaDoDocumento(db::Connection &c, qint64 numint)
{
    db::Dataset d(QStringLiteral("Lote"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    // every column named: an engine names two unnamed expressions alike
    d.setSql(QStringLiteral("select l.ID_DadosNFE, coalesce(l.StatusInterno, '0') as Status, l.XML_Envio, l.Protocolo, d.SERDOC, d.SITPGTO, "
                            "coalesce(d.NUMDOC, 0) as Numdoc, d.DATAEMI from DOCREC d "
                            "inner join LoteEnvioNFE l on l.ID_DadosNFE = d.ID_DADOSNFE where d.NUMINT = :Numint"));
    d.paramByName(QStringLiteral("Numint")).setValue(numint);
    d.open();
    LinhaDoLote l;
    if (d.eof())
        return l;
    l.Id = d.field(0).value().toLongLong();
    l.Status = d.field(1).asString().trimmed();
    const QVariant xml = d.field(2).value();
    l.Xml = xml.typeId() == QMetaType::QByteArray ? QString::fromUtf8(xml.toByteArray()) : xml.toString();
    l.Protocolo = d.field(3).asString().trimmed();
    l.Serie = d.field(4).asString().trimmed();
    l.SitPgto = d.field(5).asString().trimmed();
    l.Numdoc = d.field(6).value().toLongLong();
    l.Emissao = d.field(7).value().toDateTime();
    return l;
}

} // namespace

ResultadoDoPassoMunicipal EnviarLoteDoDocumento(db::Connection &empresa, const ServicoNFSeMunicipal &servico, qint64 numint, int ambiente)
{
    const LinhaDoLote linha = linhaDoDocumento(empresa, numint);
    if (linha.Status != u"3" || linha.Xml.isEmpty())
        throw EErro(QStringLiteral("O status atual desta NFSe não permite que o lote seja enviado"));
    const RespostaMunicipal r = servico.EnviarLote(ambiente, linha.Xml.toUtf8());
    ResultadoDoPassoMunicipal p;
    p.Status = linha.Status;
    p.Painel << r.MsgResultado;
    if (!r.Respondeu)
        return p;
    if (!r.Mensagens.isEmpty() || r.Protocolo.isEmpty()) {
        p.Painel << QStringLiteral("Ocorreram problemas com o lote enviado.") << r.Mensagens;
        return p;
    }
    db::TransactionGuard t(empresa);
    db::Params q;
    q.add(db::Param(QStringLiteral("Protocolo"))).setValue(r.Protocolo.left(kTamanhoDoProtocolo));
    q.add(db::Param(QStringLiteral("Id"))).setValue(linha.Id);
    if (empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '4', Protocolo = :Protocolo, "
                                       "Motivo = 'Lote enviado e protocolo gerado com sucesso' where ID_DadosNFE = :Id and StatusInterno = '3'"),
                        q) != 1)
        throw EErro(QStringLiteral("O lote mudou de status durante o envio. Pesquise novamente."));
    t.commit();
    p.Status = QStringLiteral("4");
    p.Painel << QStringLiteral("Lote enviado e protocolo gerado com sucesso") << QString::fromUtf8("Número do Protocolo: ") + r.Protocolo;
    return p;
}

ResultadoDoPassoMunicipal BuscarResultadoDoDocumento(db::Connection &empresa, const ServicoNFSeMunicipal &servico, qint64 numint, int ambiente)
{
    const LinhaDoLote linha = linhaDoDocumento(empresa, numint);
    if (linha.Status != u"4")
        throw EErro(QStringLiteral("O status atual desta NFSe não permite que o resultado seja buscado"));
    // the provider as the batch named it
    const QString cnpj = ValorDaTag(linha.Xml, QStringLiteral("Cnpj")), inscricao = ValorDaTag(linha.Xml, QStringLiteral("InscricaoMunicipal"));
    ResultadoDoPassoMunicipal p;
    p.Status = linha.Status;
    const RespostaMunicipal situacao = servico.ConsultarSituacaoDoLote(ambiente, cnpj, inscricao, linha.Protocolo);
    if (!situacao.Respondeu) {
        p.Painel << situacao.MsgResultado;
        return p;
    }
    RespostaDoResultado resposta{situacao.Situacao, situacao.Mensagens, {}};
    QString mensagem = situacao.MsgResultado;
    if (situacao.Situacao == 4) {
        const RespostaMunicipal lote = servico.ConsultarLote(ambiente, cnpj, inscricao, linha.Protocolo);
        mensagem = lote.MsgResultado;
        if (!lote.Respondeu) {
            p.Painel << mensagem;
            return p;
        }
        resposta.Mensagens = lote.Mensagens;
        resposta.XmlDoLote = lote.Xml;
    }
    const ResultadoDoResultado r = RegistrarResultadoDoLote(empresa, numint, resposta);
    p.Status = r.Status;
    p.Painel << mensagem << r.Painel;
    return p;
}

ResultadoDoPassoMunicipal ConsultarNfseDoDocumento(db::Connection &empresa, const ServicoNFSeMunicipal &servico, qint64 numint, int ambiente,
                                                   const QDateTime &agora)
{
    const LinhaDoLote linha = linhaDoDocumento(empresa, numint);
    if (linha.Status != u"5" && linha.Status != u"6")
        throw EErro(QStringLiteral("Somente uma NFSe gerada pode ser consultada"));
    const QString cnpj = ValorDaTag(linha.Xml, QStringLiteral("Cnpj")), inscricao = ValorDaTag(linha.Xml, QStringLiteral("InscricaoMunicipal"));
    const RespostaMunicipal r = servico.ConsultarNfsePorRps(ambiente, cnpj, inscricao, QString::number(numint), linha.Serie, QStringLiteral("1"));
    ResultadoDoPassoMunicipal p;
    p.Status = linha.Status;
    QString mensagem, detalhe;
    if (!r.Respondeu) {
        mensagem = r.MsgResultado;
    } else if (!r.Mensagens.isEmpty()) {
        mensagem = ValorDaTag(r.Xml, QStringLiteral("Descricao"));
        if (mensagem.isEmpty())
            mensagem = r.Mensagens;
    } else if (r.Xml.contains(QStringLiteral("<Nfse"))) {
        detalhe = QString::fromUtf8("Número: %1 - Código de Verificação: %2")
                      .arg(ValorDaTag(r.Xml, QStringLiteral("Numero")), ValorDaTag(r.Xml, QStringLiteral("CodigoVerificacao")));
        if (r.Xml.contains(QStringLiteral("<NfseCancelamento"))) {
            mensagem = QStringLiteral("Nota Fiscal encontra-se CANCELADA na base da Prefeitura");
            if (linha.Status == u"5") {
                db::TransactionGuard t(empresa);
                db::Params q;
                q.add(db::Param(QStringLiteral("Data"))).setValue(agora);
                q.add(db::Param(QStringLiteral("Justificativa"))).setValue(ValorDaTag(r.Xml, QStringLiteral("CodigoCancelamento")).left(256));
                q.add(db::Param(QStringLiteral("Id"))).setValue(linha.Id);
                if (empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '6', DataCancelamento = :Data, "
                                                   "JustificativaCancelamento = :Justificativa, Motivo = 'Nota Fiscal cancelada com sucesso' "
                                                   "where ID_DadosNFE = :Id and StatusInterno = '5'"),
                                    q) == 1) {
                    t.commit();
                    p.Status = QStringLiteral("6");
                }
            }
        } else {
            mensagem = QStringLiteral("Nota Fiscal encontra-se NORMAL na base da Prefeitura");
        }
    } else {
        mensagem = QString::fromUtf8("Código: %1 - Descrição: %2").arg(ValorDaTag(r.Xml, QStringLiteral("Codigo")), ValorDaTag(r.Xml, QStringLiteral("Descricao")));
    }
    p.Painel << r.MsgResultado << mensagem << detalhe;
    return p;
}

ResultadoDoPassoMunicipal CancelarNfseDoDocumento(db::Connection &empresa, const ServicoNFSeMunicipal &servico, qint64 numint, int ambiente,
                                                  const QString &codigoMunicipio, const QDateTime &agora)
{
    const LinhaDoLote linha = linhaDoDocumento(empresa, numint);
    if (linha.SitPgto != u"C")
        throw EErro(QString::fromUtf8("Para cancelar a Nota Fiscal Eletrônica o documento deverá estar previamente cancelado no Tessela"));
    if (linha.Status != u"5")
        throw EErro(QStringLiteral("Somente uma NFSe gerada pode ser cancelada"));
    const QString cnpj = ValorDaTag(linha.Xml, QStringLiteral("Cnpj")), inscricao = ValorDaTag(linha.Xml, QStringLiteral("InscricaoMunicipal"));
    // the year of issue and the number in 11 digits
    const QString numero = QString::number(linha.Emissao.date().year()) + QStringLiteral("%1").arg(linha.Numdoc, 11, 10, QLatin1Char('0'));
    const RespostaMunicipal r = servico.CancelarNfse(ambiente, cnpj, inscricao, numero, codigoMunicipio, QStringLiteral("2"));
    ResultadoDoPassoMunicipal p;
    p.Status = linha.Status;
    QString mensagem;
    if (!r.Respondeu) {
        mensagem = r.MsgResultado;
    } else if (!r.Mensagens.isEmpty()) {
        mensagem = QStringLiteral("Código: %1 - Mensagem: %2").arg(ValorDaTag(r.Xml, QStringLiteral("Codigo")), ValorDaTag(r.Xml, QStringLiteral("Mensagem")));
    } else {
        db::TransactionGuard t(empresa);
        db::Params q;
        q.add(db::Param(QStringLiteral("Data"))).setValue(agora);
        q.add(db::Param(QStringLiteral("Id"))).setValue(linha.Id);
        if (empresa.execute(QStringLiteral("update LoteEnvioNFE set StatusInterno = '6', DataCancelamento = :Data, JustificativaCancelamento = '2', "
                                           "Motivo = 'Nota Fiscal cancelada com sucesso' where ID_DadosNFE = :Id and StatusInterno = '5'"),
                            q) != 1)
            throw EErro(QStringLiteral("A NFSe mudou de status durante o cancelamento. Pesquise novamente."));
        t.commit();
        p.Status = QStringLiteral("6");
        mensagem = QString::fromUtf8("Nota Fiscal Eletrônica cancelada com sucesso");
    }
    p.Painel << r.MsgResultado << mensagem;
    return p;
}

} // namespace nfsenacional::municipal
