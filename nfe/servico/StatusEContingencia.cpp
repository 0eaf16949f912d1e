#include "nfe/servico/StatusEContingencia.h"

#include "Repositorio/core/Excecoes.h"
#include "nfe/nota/LoteEnvioNFE.h"
#include "nfe/servico/WebServicesNFe.h"
#include "nfe/xml/LeituraNfe_p.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/os/AtomicFile.h"

namespace nfe {

const char *const kContingenciaNaoPermitida = "O status atual desta NFe não permite que a geração em contigência do xml seja executada";
const char *const kSvcInativo = "O SVC não se encontra ativo para esta UF";
const char *const kProcNFeDesatualizado =
    "O XML da tabela LoteEnvio está desatualizado. Clique em 'Buscar Resultado' para que o ProcNFe seja criado corretamente.";

namespace {

constexpr TipoDeContingencia kTipos[] = {
    {0, "2", ""},       // FS
    {1, "5", ""},       // FS-DA
    {2, "6", "SVC-AN"},
    {3, "7", "SVC-RS"},
    {9, "9", ""},       // NFC-e offline
};

}

Resposta ConsultarStatusDoServico(const ContextoDoServico &contexto, const CertificadoDigital *certificado, const QString &uf)
{
    bool numero = false;
    uf.trimmed().toInt(&numero);
    const QString cUF = numero ? uf.trimmed() : leitura::CodigoIBGEDoEstado(uf.trimmed().toUpper());
    // layout 2.00's desk asks in its own version; every other caller in the layout's
    const QByteArray versao = contexto.Versao == u"2.00" ? QByteArray("2.00") : QByteArray("4.00");
    const QByteArray mensagem = "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"" + versao + "\"><tpAmb>" + QByteArray::number(contexto.Ambiente) +
                                "</tpAmb><cUF>" + cUF.toLatin1() + "</cUF><xServ>STATUS</xServ></consStatServ>";
    const RespostaSoap soap = ChamarServicoWeb(ServicoWeb::StatusServico, contexto, certificado, mensagem);
    Resposta r;
    r.Requisicao = QString::fromUtf8(mensagem);
    if (!soap.Respondeu) {
        r.Codigo = soap.Ilegivel ? codigo::RespostaIlegivel : codigo::SemResposta;
        r.Mensagem = QStringLiteral("%1 - %2").arg(r.Codigo).arg(soap.Erro);
        return r;
    }
    r.Retorno = QString::fromUtf8(soap.Retorno);
    bool ok = false;
    const int cStat = PrimeiroValorDoXml(soap.Retorno, "cStat").toInt(&ok);
    r.Codigo = ok ? cStat : codigo::RespostaIlegivel;
    r.Mensagem = QStringLiteral("%1 - %2").arg(r.Codigo).arg(PrimeiroValorDoXml(soap.Retorno, "xMotivo"));
    return r;
}

bool ServicoEmOperacao(int cStat) { return cStat == codigo::EmOperacao || cStat == codigo::EmOperacaoComAtraso; }

std::span<const TipoDeContingencia> TiposDeContingencia() { return kTipos; }

const TipoDeContingencia *TipoDoIndice(int indice)
{
    for (const auto &t : kTipos)
        if (t.Indice == indice)
            return &t;
    return nullptr;
}

int TipoDeEmissaoDaMarca(const QString &marca)
{
    const QString m = marca.trimmed();
    if (m == u"S")
        return 2;
    for (const char *c : {"3", "5", "6", "7", "9"})
        if (m == QLatin1String(c))
            return m.toInt();
    return 1;
}

int IndiceDaMarca(const QString &marca)
{
    switch (TipoDeEmissaoDaMarca(marca)) {
    case 2: return 0;
    case 5: return 1;
    case 3:
    case 6: return 2;
    case 7: return 3;
    case 9: return 9;
    default: return -1;
    }
}

bool ContingenciaPermitida(int status, qint64 numdoc, bool numerarNotas, const QString &marca)
{
    if (marca.trimmed() == u"9")
        return true;
    if (status >= 4 && status != 9)
        return false;
    return numerarNotas || numdoc != 0;
}

ResultadoDoPasso AjustarRecibo(db::Connection &e, qint64 id, const QString &recibo)
{
    for (QChar c : recibo.trimmed())
        if (c < u'0' || c > u'9')
            throw EErro(QStringLiteral("Recibo deve ter 15 caracteres"));
    if (recibo.trimmed().size() != 15)
        throw EErro(QStringLiteral("Recibo deve ter 15 caracteres"));
    db::Params p;
    p.add(db::Param(QStringLiteral("Recibo"))).setValue(recibo.trimmed());
    p.add(db::Param(QStringLiteral("ID"))).setValue(id);
    if (e.execute(QStringLiteral("update LoteEnvioNFE set Recibo = :Recibo where ID_DadosNFE = :ID"), p) != 1)
        throw EErro(QStringLiteral("O registro %1 da NF-e não existe mais.").arg(id));
    ResultadoDoPasso r;
    r.Painel << QStringLiteral("Ajuste efetuado com sucesso. Busque o resultado novamente para gerar o ProcNFe");
    r.Log = r.Painel;
    return r;
}

ResultadoDoPasso RefazerProcNFe(db::Connection &e, const PedidoDoProcNFe &p)
{
    db::Dataset d(QStringLiteral("Lote"));
    d.setConnection(&e);
    d.setLockType(db::LockType::ReadOnly);
    d.setSql(QStringLiteral("select StatusSEFAZ, XML_Envio, Chave from LoteEnvioNFE where ID_DadosNFE = :ID"));
    d.paramByName(QStringLiteral("ID")).setValue(p.IdDadosNfe);
    d.open();
    ResultadoDoPasso r;
    if (d.eof())
        return r;
    bool ok = false;
    const int sefaz = d.field(0).asString().trimmed().toInt(&ok);
    if (!ok || sefaz != codigo::Autorizado)
        return r;
    const QString xml = d.field(1).asString();
    if (xml.contains(u"</enviNFe>") && !xml.contains(u"</nfeProc>"))
        throw EErro(QString::fromUtf8(kProcNFeDesatualizado));
    const QString pasta = p.TemPastaDasAutorizadasNFe ? p.PastaDasAutorizadas : p.PastaDasAssinadas;
    r.Arquivo = NomeDoArquivo(ArquivoDaNota::Autorizacao, p.NFCe, pasta, d.field(2).asString().trimmed());
    os::AtomicFile f(r.Arquivo);
    const QByteArray bytes = TextoDoAutorizado(xml).toUtf8();
    if (pasta.trimmed().isEmpty() || !f.open() || f.write(bytes) != bytes.size() || !f.commit())
        r.Painel << QStringLiteral("O arquivo XML com procNFe não foi gerado");
    else
        r.Painel << QStringLiteral("Arquivo XML com procNFe foi gerado com sucesso");
    r.Log = r.Painel;
    return r;
}

} // namespace nfe
