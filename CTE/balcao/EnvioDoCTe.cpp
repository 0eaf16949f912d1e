#include "CTE/balcao/EnvioDoCTe.h"
#include "platform/db/NamedValues.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Transaction.h"
#include "platform/os/AtomicFile.h"

#include <QDir>
#include <algorithm>

namespace cte {

namespace {

struct LinhaDoLote {
    QString Status, Chave, Marca, Recibo;
    QByteArray Xml;
};

LinhaDoLote lerLote(db::Connection &c, qint64 id)
{
    db::Dataset d(QStringLiteral("qryLoteCTe"));
    d.setConnection(&c);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QString::fromUtf8("select coalesce(StatusInterno, '0') as Status, Chave, [Contigência] as Marca, Recibo, XML_Envio from LoteEnvioNFE "
                               "where ID_DadosNFE = :Id"));
    d.paramByName(QStringLiteral("Id")).setValue(id);
    d.open();
    if (d.eof())
        throw EErro(QStringLiteral("O registro %1 do CT-e não foi encontrado.").arg(id));
    return {d.field(0).value().toString().trimmed(), d.field(1).value().toString().trimmed(), d.field(2).value().toString().trimmed(),
            d.field(3).value().toString().trimmed(), d.field(4).value().toString().toUtf8()};
}

// Moves the row from the status read; false when another desk moved it first.
bool mover(db::Connection &c, qint64 id, const QString &de, const QString &sets, db::NamedValues valores)
{
    db::Params p = db::namedParams(valores);
    p.add(db::Param(QStringLiteral("Id"))).setValue(id);
    p.add(db::Param(QStringLiteral("De"))).setValue(de);
    return c.execute(QStringLiteral("update LoteEnvioNFE set %1 where ID_DadosNFE = :Id and coalesce(StatusInterno, '0') = :De").arg(sets), p) == 1;
}

// The file, whole or not at all; why not, empty when written.
QString gravar(const QString &pasta, const QString &nome, const QByteArray &bytes, QString &arquivo)
{
    arquivo = QDir(pasta).filePath(nome);
    if (pasta.trimmed().isEmpty() || !QDir(pasta).exists())
        return QStringLiteral("a pasta \"%1\" não existe").arg(pasta);
    os::AtomicFile f(arquivo);
    if (!f.open() || f.write(bytes) != bytes.size() || !f.commit())
        return f.failure().isEmpty() ? QStringLiteral("falha na gravação") : f.failure();
    return {};
}

ContextoCTe contextoDaLinha(const PedidoDoPassoCTe &pedido, const LinhaDoLote &l)
{
    ContextoCTe c = pedido.Contexto;
    c.SiglaWS = SiglaDoDocumento(l.Marca, c.SiglaWS);
    return c;
}

bool chaveValidaParaArquivo(const QString &chave) { return ChaveValida(chave); }

}

ResultadoDoPassoCTe EnviarCTe(db::Connection &empresa, const ServicoCTe &servico, const PedidoDoPassoCTe &pedido)
{
    const LinhaDoLote l = lerLote(empresa, pedido.IdDadosNfe);
    if (l.Status != u"1" && l.Status != u"3")
        throw EErro(QStringLiteral("O status atual desta CTe não permite que o envio seja executado"));
    if (!chaveValidaParaArquivo(l.Chave))
        throw EErro(QStringLiteral("A chave \"%1\" do CT-e não é de 44 dígitos.").arg(l.Chave));
    const QByteArray assinado = l.Xml.contains("<Signature") ? l.Xml : servico.AssinarCTe(l.Xml);
    ResultadoDoPassoCTe r;
    // taken before the call, so a second desk is told and sends nothing
    if (!mover(empresa, pedido.IdDadosNfe, l.Status, QStringLiteral("StatusInterno = '4'"), {}))
        throw EErro(QStringLiteral("Outra estação está enviando este CT-e. Pesquise novamente."));
    RespostaCTe resposta;
    try {
        resposta = servico.EnviaCTe(contextoDaLinha(pedido, l), assinado, pedido.IdDadosNfe);
    } catch (...) {
        mover(empresa, pedido.IdDadosNfe, QStringLiteral("4"), QStringLiteral("StatusInterno = :Lido"), {{"Lido", l.Status}});
        throw;
    }
    r.Codigo = resposta.Codigo;
    r.Painel << resposta.Mensagem;
    if (!resposta.Enviado || resposta.Codigo == codigo::SemResposta || resposta.Codigo == codigo::RespostaIlegivel) {
        mover(empresa, pedido.IdDadosNfe, QStringLiteral("4"), QStringLiteral("StatusInterno = :Lido"), {{"Lido", l.Status}});
        r.StatusInterno = l.Status;
        return r;
    }
    const bool recebido = resposta.Codigo == codigo::LoteRecebido;
    const bool paralisado = resposta.Codigo == codigo::Paralisado || resposta.Codigo == codigo::ParalisadoSemPrevisao;
    r.StatusInterno = recebido ? QStringLiteral("4") : paralisado ? QStringLiteral("3") : QStringLiteral("9");
    // a refused batch has no receipt, whatever the answer carries
    r.Recibo = recebido ? resposta.Recibo : QString();
    QByteArray texto = assinado, procCTe;
    QString protocolo, codigoGravado = QString::number(resposta.Codigo);
    if (!recebido && !paralisado) {
        // the authority may hold this CT-e already: its query says how
        const RespostaCTe consulta = servico.ConsultaCT(contextoDaLinha(pedido, l), l.Chave);
        r.Painel << consulta.Mensagem;
        if (consulta.Codigo == codigo::Autorizado && !consulta.ProtCTe.isEmpty()) {
            r.StatusInterno = QStringLiteral("5");
            protocolo = consulta.Protocolo;
            codigoGravado = QStringLiteral("100");
            procCTe = ServicoCTe::CriaProcCTe(assinado, consulta.ProtCTe);
            texto = procCTe;
        } else if (consulta.Codigo == codigo::Denegado) {
            r.StatusInterno = QStringLiteral("7");
        }
    }
    r.Protocolo = protocolo;
    {
        db::TransactionGuard t(empresa);
        if (protocolo.isEmpty())
            mover(empresa, pedido.IdDadosNfe, QStringLiteral("4"),
                  QStringLiteral("StatusInterno = :Novo, Recibo = :Recibo, StatusSEFAZ = :Codigo, Motivo = :Motivo, XML_Envio = :Xml"),
                  {{"Novo", r.StatusInterno}, {"Recibo", r.Recibo.isEmpty() ? QVariant() : QVariant(r.Recibo)}, {"Codigo", codigoGravado},
                   {"Motivo", resposta.Mensagem.left(250)}, {"Xml", QString::fromUtf8(texto)}});
        else
            mover(empresa, pedido.IdDadosNfe, QStringLiteral("4"),
                  QStringLiteral("StatusInterno = :Novo, Protocolo = :Protocolo, StatusSEFAZ = :Codigo, Motivo = :Motivo, XML_Envio = :Xml"),
                  {{"Novo", r.StatusInterno}, {"Protocolo", protocolo}, {"Codigo", codigoGravado}, {"Motivo", resposta.Mensagem.left(250)},
                   {"Xml", QString::fromUtf8(texto)}});
        t.commit();
    }
    if (!procCTe.isEmpty()) {
        r.Painel << QStringLiteral("O CTe já está Autorizado, e o ProcCTe foi gerado com sucesso. Não haverá necessidade de Buscar Resultado");
        const QString falha = gravar(pedido.PastaDasAutorizadas, l.Chave + QStringLiteral("-procCTe.xml"), procCTe, r.Arquivo);
        if (!falha.isEmpty())
            r.Painel << QStringLiteral("O protocolo %1 foi registrado, mas o arquivo %2 não pôde ser gravado: %3").arg(protocolo, r.Arquivo, falha);
    }
    if (recebido) {
        const QString falha = gravar(pedido.PastaDasAssinadas, l.Chave + QStringLiteral("-env-lot.xml"), resposta.Requisicao, r.Arquivo);
        if (!falha.isEmpty())
            r.Painel << QStringLiteral("O recibo %1 foi registrado, mas o arquivo %2 não pôde ser gravado: %3").arg(r.Recibo, r.Arquivo, falha);
    }
    return r;
}

ResultadoDoPassoCTe BuscarResultadoCTe(db::Connection &empresa, const ServicoCTe &servico, const PedidoDoPassoCTe &pedido)
{
    const LinhaDoLote l = lerLote(empresa, pedido.IdDadosNfe);
    if (l.Status != u"4" || l.Recibo.isEmpty())
        throw EErro(QStringLiteral("O status atual desta CTe não permite que a busca do resultado seja executada"));
    const RespostaCTe resposta = servico.BuscaCTe(contextoDaLinha(pedido, l), l.Xml, l.Recibo);
    ResultadoDoPassoCTe r;
    r.Codigo = resposta.Codigo;
    r.Recibo = l.Recibo;
    r.Painel << resposta.Mensagem;
    int c = resposta.Codigo;
    if (!resposta.Enviado || c == codigo::SemResposta || c == codigo::RespostaIlegivel) {
        r.StatusInterno = QStringLiteral("4");
        return r;
    }
    RespostaCTe efetiva = resposta;
    if (c == codigo::Duplicidade) {
        // the authority holds it already: its query brings the protocol
        const RespostaCTe consulta = servico.ConsultaCT(contextoDaLinha(pedido, l), l.Chave);
        r.Painel << consulta.Mensagem;
        if (consulta.Codigo == codigo::Autorizado && !consulta.ProtCTe.isEmpty()) {
            efetiva = consulta;
            efetiva.ProcCTe = ServicoCTe::CriaProcCTe(l.Xml, consulta.ProtCTe);
            c = codigo::Autorizado;
            r.Painel << QStringLiteral("CTe em duplicidade. Protocolo e ProcCTe obtido através da consulta");
        }
    }
    // still in the authority's hands: waiting, paralysed, or a code outside its range of refusals
    const bool aguarda = c == codigo::LoteEmProcessamento || c == codigo::Paralisado || c == codigo::ParalisadoSemPrevisao ||
                         (c != codigo::Autorizado && c != codigo::Denegado && c != 106 && (c < 200 || c > 999));
    if (aguarda) {
        r.StatusInterno = QStringLiteral("4");
        mover(empresa, pedido.IdDadosNfe, QStringLiteral("4"), QStringLiteral("StatusSEFAZ = :Codigo, Motivo = :Motivo"),
              {{"Codigo", QString::number(c)}, {"Motivo", resposta.Mensagem.left(250)}});
        return r;
    }
    r.StatusInterno = c == codigo::Autorizado ? QStringLiteral("5") : c == codigo::Denegado ? QStringLiteral("7") : QStringLiteral("9");
    r.Protocolo = efetiva.Protocolo;
    {
        db::TransactionGuard t(empresa);
        // the authorised document takes the signed one's place in the record
        if (!mover(empresa, pedido.IdDadosNfe, QStringLiteral("4"),
                   QStringLiteral("StatusInterno = :Novo, Protocolo = :Protocolo, StatusSEFAZ = :Codigo, Motivo = :Motivo, XML_Envio = :Xml"),
                   {{"Novo", r.StatusInterno}, {"Protocolo", efetiva.Protocolo.isEmpty() ? QVariant() : QVariant(efetiva.Protocolo)},
                    {"Codigo", QString::number(c)}, {"Motivo", resposta.Mensagem.left(250)},
                    {"Xml", QString::fromUtf8(c == codigo::Autorizado ? efetiva.ProcCTe : l.Xml)}}))
            throw EErro(QStringLiteral("Outra estação mudou este CT-e. Pesquise novamente."));
        t.commit();
    }
    if (c == codigo::Autorizado) {
        const QString falha = gravar(pedido.PastaDasAutorizadas, l.Chave + QStringLiteral("-procCTe.xml"), efetiva.ProcCTe, r.Arquivo);
        if (!falha.isEmpty())
            r.Painel << QStringLiteral("O protocolo %1 foi registrado, mas o arquivo %2 não pôde ser gravado: %3").arg(r.Protocolo, r.Arquivo, falha);
    }
    return r;
}

ResultadoDoPassoCTe AjustarReciboCTe(db::Connection &empresa, qint64 idDadosNfe, const QString &recibo)
{
    // the receipt goes out again in the next fetch's request: only the authority's own form
    const QString r = recibo.trimmed();
    if (r.size() != 15 || !std::all_of(r.begin(), r.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        throw EErro(QStringLiteral("Recibo deve ter 15 caracteres"));
    db::Params p;
    p.add(db::Param(QStringLiteral("Recibo"))).setValue(r);
    p.add(db::Param(QStringLiteral("ID"))).setValue(idDadosNfe);
    if (empresa.execute(QStringLiteral("update LoteEnvioNFE set Recibo = :Recibo where ID_DadosNFE = :ID"), p) != 1)
        throw EErro(QStringLiteral("O registro %1 do CT-e não existe mais.").arg(idDadosNfe));
    ResultadoDoPassoCTe resultado;
    resultado.Recibo = r;
    resultado.Painel << QStringLiteral("Ajuste efetuado com sucesso. Busque o resultado novamente para gerar o ProcCTe");
    return resultado;
}

ResultadoDoPassoCTe GerarProcCTe(db::Connection &empresa, const PedidoDoPassoCTe &pedido)
{
    db::Dataset d(QStringLiteral("qryProcCTe"));
    d.setConnection(&empresa);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select StatusSEFAZ, Chave, XML_Envio from LoteEnvioNFE where ID_DadosNFE = :Id"));
    d.paramByName(QStringLiteral("Id")).setValue(pedido.IdDadosNfe);
    d.open();
    ResultadoDoPassoCTe r;
    bool ok = false;
    const int status = d.eof() ? -1 : d.field(0).asString().trimmed().toInt(&ok);
    if (!ok || status != codigo::Autorizado)
        return r;
    const QString chave = d.field(1).asString().trimmed();
    const QByteArray xml = d.field(2).asString().toUtf8();
    if (!xml.contains("</cteProc>"))
        throw EErro(QStringLiteral("O XML da tabela LoteEnvio está desatualizado. Clique em 'Buscar Resultado' para que o ProcCTe seja criado corretamente."));
    if (!chaveValidaParaArquivo(chave)) {
        r.Painel << QStringLiteral("O arquivo XML com procCTe não foi gerado");
        return r;
    }
    const QString pasta = pedido.PastaDasAutorizadas.trimmed().isEmpty() ? pedido.PastaDasAssinadas : pedido.PastaDasAutorizadas;
    const QString falha = gravar(pasta, chave + QStringLiteral("-procCTe.xml"), xml, r.Arquivo);
    r.Painel << (falha.isEmpty() ? QStringLiteral("Arquivo XML com procCTe foi gerado com sucesso") : QStringLiteral("O arquivo XML com procCTe não foi gerado"));
    return r;
}

} // namespace cte
