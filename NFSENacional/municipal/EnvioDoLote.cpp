#include "NFSENacional/municipal/EnvioDoLote.h"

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
};

LinhaDoLote linhaDoDocumento(db::Connection &c, qint64 numint)
{
    db::Dataset d(QStringLiteral("Lote"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select l.ID_DadosNFE, coalesce(l.StatusInterno, '0'), l.XML_Envio, l.Protocolo from DOCREC d "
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
    q.add(db::Param(QStringLiteral("Protocolo"))).setValue(r.Protocolo.left(50));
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

} // namespace nfsenacional::municipal
